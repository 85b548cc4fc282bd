// Tiny picture files made by the tests through the codec libraries (or field
// by field for BMP), so the kit's readers are checked against files it did
// not write itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vkt_test {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// A PNG: colorType as libpng counts it (0 grey, 2 RGB, 3 palette, 4 grey +
// alpha, 6 RGBA); `samples` holds the rows from the top, each sample in
// bitDepth bits (16-bit samples as two bytes, high first; packed depths one
// value per entry). `trns` is the palette's alpha table (colorType 3) or the
// colour key (R, G, B or grey).
struct PngSpec {
  std::uint32_t width = 1;
  std::uint32_t height = 1;
  int colorType = 2;
  int bitDepth = 8;
  std::vector<std::uint16_t> samples;
  std::vector<Rgba> palette;
  std::vector<std::uint16_t> trns;
};
std::string pngFile(const PngSpec& spec);

// A baseline JPEG of the given pixels (rows from the top), quality 100.
std::string jpegFile(std::uint32_t width, std::uint32_t height, const std::vector<Rgba>& pixels);

// A GIF of frames placed on a screen: each frame with its own offset,
// pixels (rows from the top, indices into the global palette), delay and an
// optional transparent index (-1 none).
struct GifFrameSpec {
  int left = 0, top = 0, width = 1, height = 1;
  std::vector<std::uint8_t> indices;
  int delay = 0;
  int transparent = -1;
};
std::string gifFile(int screenWidth, int screenHeight, const std::vector<Rgba>& palette,
                    const std::vector<GifFrameSpec>& frames);

// A BMP of 24 or 32 bits per pixel (rows from the top; the fourth byte of a
// 32-bit pixel is its alpha), or of 8 bits with a palette (pixels hold
// indices in `r`).
std::string bmpFile(std::uint32_t width, std::uint32_t height, int bpp, const std::vector<Rgba>& pixels,
                    const std::vector<Rgba>& palette = {});

}  // namespace vkt_test
