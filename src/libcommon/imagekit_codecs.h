// What the codec sources of the imaging kit share: the size check, the way
// they fill an image, and one decoder function per codec.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "libcommon/imagekit.h"

// The pixel cap the kit applies. The fuzzing build lowers it (to a million
// pixels) so that a few bytes describing a huge picture cost milliseconds.
#ifdef VKT_FUZZ_IMAGE_MAX_PIXELS
inline constexpr std::uint64_t kVktPixelCap = VKT_FUZZ_IMAGE_MAX_PIXELS;
#else
inline constexpr std::uint64_t kVktPixelCap = kVktImageMaxPixels;
#endif

// True for a size the kit accepts (both sides 1..32767, at most 64 Mi pixels).
bool vktImageSizeAcceptable(std::uint64_t width, std::uint64_t height);

// The one door through which codecs fill an image.
struct VktImageAccess {
  // Empties the image and gives it width x height black pixels and the
  // source depth. False (image empty) for a size the kit refuses.
  static bool Begin(VktImage& image, std::uint64_t width, std::uint64_t height, std::uint32_t bpp);
  // Row y counted from the top line: width x 3 bytes, B, G, R per pixel.
  static std::uint8_t* RowFromTop(VktImage& image, std::uint32_t y) {
    return image.m_pixels.data() + std::size_t(image.m_height - 1 - y) * image.m_width * 3;
  }
  // Alpha row y counted from the top line; makes the plane (all opaque) first.
  static std::uint8_t* AlphaRowFromTop(VktImage& image, std::uint32_t y);
  // Drops an alpha plane in which every pixel is opaque.
  static void DropOpaqueAlpha(VktImage& image);
  static void SetPalette(VktImage& image, std::vector<VktRgb> palette) { image.m_palette = std::move(palette); }
  static void SetTransparent(VktImage& image, VktRgb color) {
    image.m_hasTransparent = true;
    image.m_transparent = color;
  }
  // GIF: the first frame's delay and every further frame with its delay.
  static void SetFirstDelay(VktImage& image, int delay) { image.m_delays.assign(1, delay); }
  static void AddFrame(VktImage& image, VktImage&& frame, int delay) {
    image.m_frames.push_back(std::move(frame));
    image.m_delays.push_back(delay);
  }
  // Writes one pixel by its row counted from the top.
  static void PutTop(VktImage& image, std::uint32_t x, std::uint32_t y, VktRgb c) {
    std::uint8_t* p = RowFromTop(image, y) + std::size_t(x) * 3;
    p[0] = c.b;
    p[1] = c.g;
    p[2] = c.r;
  }
};

inline std::uint16_t vktLe16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
inline std::uint32_t vktLe32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
inline std::uint32_t vktBe32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

// A grey ramp of 2^bits levels (1, 2, 4 or 8 bits), black to white.
std::vector<VktRgb> vktGreyPalette(unsigned bits);
// The depth a palette or grey source of `bits` per sample reports: 1, 4 or 8.
std::uint32_t vktIndexedDepth(unsigned bits);

// Decoders: the whole file in memory; on false the caller empties the image.
bool vktDecodePng(const std::uint8_t* data, std::size_t size, VktImage& image);
bool vktDecodeJpg(const std::uint8_t* data, std::size_t size, VktImage& image);
bool vktDecodeGif(const std::uint8_t* data, std::size_t size, VktImage& image);
bool vktDecodeTif(const std::uint8_t* data, std::size_t size, VktImage& image);
// format: VKT_IMAGE_FORMAT_JP2, _J2K or _JPC.
bool vktDecodeJpeg2000(const std::uint8_t* data, std::size_t size, int format, VktImage& image);
bool vktDecodeIco(const std::uint8_t* data, std::size_t size, VktImage& image);
bool vktDecodeTga(const std::uint8_t* data, std::size_t size, VktImage& image);
bool vktDecodePcx(const std::uint8_t* data, std::size_t size, VktImage& image);
bool vktDecodeWbmp(const std::uint8_t* data, std::size_t size, VktImage& image);
bool vktDecodePnm(const std::uint8_t* data, std::size_t size, VktImage& image);
bool vktDecodeRas(const std::uint8_t* data, std::size_t size, VktImage& image);

// GIF encoding of frames of one size.
bool vktEncodeGif(const std::vector<const VktImage*>& frames, const std::vector<int>& delays,
                  std::string& bytes);
