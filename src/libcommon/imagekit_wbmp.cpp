// The imaging kit's WBMP decoder: type 0 only, one bit per pixel, rows
// padded to a byte, a set bit white.
#include "libcommon/imagekit_codecs.h"

namespace {

// A multi-byte integer: 7 bits per byte, high bit set on every byte but the last.
bool readUint(const std::uint8_t* data, std::size_t size, std::size_t& pos, std::uint64_t& value) {
  value = 0;
  for (int i = 0; i < 5; ++i) {
    if (pos >= size) return false;
    const std::uint8_t b = data[pos++];
    value = (value << 7) | (b & 0x7F);
    if ((b & 0x80) == 0) return true;
  }
  return false;
}

}  // namespace

bool vktDecodeWbmp(const std::uint8_t* data, std::size_t size, VktImage& image) {
  std::size_t pos = 0;
  std::uint64_t type = 0, width = 0, height = 0;
  if (!readUint(data, size, pos, type) || type != 0) return false;
  // The fixed header byte; extension headers are not used by type 0.
  if (pos >= size || (data[pos++] & 0x80) != 0) return false;
  if (!readUint(data, size, pos, width) || !readUint(data, size, pos, height)) return false;
  if (!vktImageSizeAcceptable(width, height)) return false;
  const std::uint64_t stride = (width + 7) / 8;
  if (stride * height > size - pos) return false;
  if (!VktImageAccess::Begin(image, width, height, 1)) return false;
  VktImageAccess::SetPalette(image, {kVktBlack, kVktWhite});
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint8_t* row = data + pos + stride * y;
    for (std::uint32_t x = 0; x < width; ++x)
      VktImageAccess::PutTop(image, x, y, (row[x / 8] >> (7 - x % 8)) & 1 ? kVktWhite : kVktBlack);
  }
  return true;
}
