// The imaging kit's icon decoder: the first picture of an icon or cursor
// file, stored either as a PNG or as a BMP without its file header (double
// height: the colour rows, then a one-bit mask whose set bits are
// transparent).
#include <cstring>

#include "libcommon/imagekit_codecs.h"

bool vktDecodeIco(const std::uint8_t* data, std::size_t size, VktImage& image) {
  if (size < 6 + 16 || vktLe16(data) != 0 || (vktLe16(data + 2) != 1 && vktLe16(data + 2) != 2) ||
      vktLe16(data + 4) == 0)
    return false;
  const std::uint32_t length = vktLe32(data + 6 + 8);
  const std::uint32_t offset = vktLe32(data + 6 + 12);
  if (offset >= size || length > size - offset || length < 40) return false;
  const std::uint8_t* dib = data + offset;
  if (length >= 8 && std::memcmp(dib, "\x89PNG\r\n\x1a\n", 8) == 0) return image.Decode(dib, length, VKT_IMAGE_FORMAT_PNG);

  const std::uint32_t headerSize = vktLe32(dib);
  if (headerSize < 40 || headerSize > length) return false;
  const std::int32_t width = std::int32_t(vktLe32(dib + 4));
  const std::int32_t doubled = std::int32_t(vktLe32(dib + 8));
  const unsigned bpp = vktLe16(dib + 14);
  const std::uint32_t compression = vktLe32(dib + 16);
  const std::uint32_t colorsUsed = vktLe32(dib + 32);
  if (width <= 0 || doubled <= 1 || compression != 0) return false;
  const std::uint32_t height = std::uint32_t(doubled) / 2;
  if (!vktImageSizeAcceptable(std::uint32_t(width), height)) return false;
  std::uint64_t paletteBytes = 0;
  if (bpp <= 8) paletteBytes = std::uint64_t(colorsUsed != 0 && colorsUsed < (1u << bpp) ? colorsUsed : 1u << bpp) * 4;
  const std::uint64_t colourStart = headerSize + paletteBytes;
  const std::uint64_t colourBytes = ((std::uint64_t(width) * bpp + 31) / 32) * 4 * height;
  if (colourStart > length) return false;

  // The colour rows become a BMP file of half the height.
  std::string bmp = "BM";
  const std::uint32_t fileSize = std::uint32_t(14 + length);
  const std::uint32_t offBits = std::uint32_t(14 + colourStart);
  bmp.append(reinterpret_cast<const char*>(&fileSize), 4);  // the kit runs little-endian only
  bmp.append(4, '\0');
  bmp.append(reinterpret_cast<const char*>(&offBits), 4);
  bmp.append(reinterpret_cast<const char*>(dib), length);
  const std::uint32_t half = height;
  std::memcpy(bmp.data() + 14 + 8, &half, 4);
  if (!image.Decode(bmp.data(), bmp.size(), VKT_IMAGE_FORMAT_BMP)) return false;

  // The mask decides transparency unless the colours carry their own alpha.
  const std::uint64_t maskStart = colourStart + colourBytes;
  const std::uint64_t maskStride = ((std::uint64_t(width) + 31) / 32) * 4;
  if (image.HasAlpha() || maskStart + maskStride * height > length) return true;
  const std::uint8_t* mask = dib + maskStart;
  bool any = false;
  for (std::uint64_t i = 0; i < maskStride * height && !any; ++i) any = mask[i] != 0;
  if (!any) return true;
  for (std::uint32_t y = 0; y < height; ++y) {  // mask rows are bottom-up too
    std::uint8_t* a = VktImageAccess::AlphaRowFromTop(image, height - 1 - y);
    for (std::uint32_t x = 0; x < std::uint32_t(width); ++x)
      a[x] = ((mask[maskStride * y + x / 8] >> (7 - x % 8)) & 1) != 0 ? 0 : 255;
  }
  return true;
}
