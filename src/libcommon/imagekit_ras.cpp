// The imaging kit's Sun raster decoder: depths 1, 8, 24 and 32, plain,
// byte-encoded or RGB-ordered, with or without an RGB colour map.
#include <algorithm>

#include "libcommon/imagekit_codecs.h"

// Reads a header of big-endian 32-bit words, then the optional colour map, then the pixel rows.
// Byte-encoded data is first expanded into a buffer of its own, so one pixel loop serves every
// type through a pointer to either the file or that buffer. All checks on the input come before
// the picture is begun; after that the loop cannot fail.
bool vktDecodeRas(const std::uint8_t* data, std::size_t size, VktImage& image) {
  if (size < 32 || vktBe32(data) != 0x59A66A95u) return false;
  const std::uint32_t width = vktBe32(data + 4), height = vktBe32(data + 8), depth = vktBe32(data + 12);
  const std::uint32_t type = vktBe32(data + 20), mapType = vktBe32(data + 24), mapLength = vktBe32(data + 28);
  if (depth != 1 && depth != 8 && depth != 24 && depth != 32) return false;
  if (type > 3 || mapType > 1 || (mapType == 0 && mapLength != 0)) return false;
  if (!vktImageSizeAcceptable(width, height)) return false;
  if (mapLength > size - 32) return false;
  std::vector<VktRgb> palette;
  if (mapType == 1) {
    // The map stores all reds, then all greens, then all blues, each a third of its length.
    // Entries past 256 are ignored because an 8-bit pixel cannot reach them.
    const std::uint32_t n = std::min<std::uint32_t>(mapLength / 3, 256);
    for (std::uint32_t i = 0; i < n; ++i)
      palette.push_back(VktRgb{data[32 + i], data[32 + mapLength / 3 + i], data[32 + 2 * (mapLength / 3) + i]});
  } else if (depth == 1) {
    palette = {kVktWhite, kVktBlack};
  } else if (depth == 8) {
    palette = vktGreyPalette(8);
  }
  // A map shorter than three bytes yields no colours, and the 1-bit lookup below needs at least
  // one for its palette.size() - 1.
  if (depth <= 8 && palette.empty()) return false;
  const std::size_t start = 32 + std::size_t(mapLength);
  // Lines are padded to 16 bits.
  const std::uint64_t stride = ((std::uint64_t(width) * depth + 15) / 16) * 2;
  // For 5 pixels of 24 bits the stride is (120 + 15) / 16 * 2 = 16 bytes, one of them padding.
  const std::uint64_t need = stride * height;
  std::vector<std::uint8_t> decoded;
  const std::uint8_t* bits = data + start;
  if (type == 2) {
    // 0x80 n v: n + 1 copies of v; 0x80 0: one 0x80.
    if ((size - start) * 128 < need) return false;
    decoded.reserve(need);
    std::size_t pos = start;
    // The encoding is treated as one stream, so a run may cross line ends. The last run may also
    // go past need; the surplus is never read.
    while (decoded.size() < need && pos < size) {
      const std::uint8_t b = data[pos++];
      if (b != 0x80) {
        decoded.push_back(b);
      } else {
        if (pos >= size) return false;
        const unsigned n = data[pos++];
        if (n == 0) {
          decoded.push_back(0x80);
        } else {
          // For example, 0x80 0x04 0x07 gives five bytes of 0x07.
          if (pos >= size) return false;
          decoded.insert(decoded.end(), n + 1, data[pos++]);
        }
      }
    }
    if (decoded.size() < need) return false;
    bits = decoded.data();
  } else if (need > size - start) {
    return false;
  }
  if (!VktImageAccess::Begin(image, width, height, depth <= 8 ? depth : 24)) return false;
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint8_t* row = bits + stride * y;
    for (std::uint32_t x = 0; x < width; ++x) {
      VktRgb c;
      if (depth == 1) {
        // The clamp lets a map with a single colour serve both bit values.
        c = palette[std::min<std::size_t>((row[x / 8] >> (7 - x % 8)) & 1, palette.size() - 1)];
      } else if (depth == 8) {
        c = row[x] < palette.size() ? palette[row[x]] : kVktBlack;
      } else {
        // A 32-bit pixel has an unused byte in front of its three colour bytes.
        const std::uint8_t* p = row + std::size_t(x) * (depth / 8) + (depth == 32 ? 1 : 0);
        // Only type 3 stores red first; the others store blue first.
        c = type == 3 ? VktRgb{p[0], p[1], p[2]} : VktRgb{p[2], p[1], p[0]};
      }
      VktImageAccess::PutTop(image, x, y, c);
    }
  }
  VktImageAccess::SetPalette(image, std::move(palette));
  return true;
}
