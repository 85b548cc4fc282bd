// The imaging kit's PCX decoder: run-length encoded scan lines of 1, 2, 4 or
// 8 bits in one plane, 1 bit in four planes (16 colours) or 8 bits in three
// or four planes (true colour).
#include <algorithm>

#include "libcommon/imagekit_codecs.h"

// Validates the 128-byte header, builds the palette, then unpacks one scan line at a time into a
// buffer that holds its planes one after another, and turns that buffer into pixels before reading
// the next line. The header, size and palette checks run before the picture is begun, but a
// run-length stream that ends early is only noticed later, so false can come back with the picture
// partly filled. The local palette serves the pixel lookups and is moved into the image last.
bool vktDecodePcx(const std::uint8_t* data, std::size_t size, VktImage& image) {
  if (size < 128 || data[0] != 0x0A || data[2] != 1) return false;
  const unsigned bits = data[3];
  const std::uint32_t xmin = vktLe16(data + 4), ymin = vktLe16(data + 6);
  const std::uint32_t xmax = vktLe16(data + 8), ymax = vktLe16(data + 10);
  const unsigned planes = data[65];
  const std::uint32_t bytesPerLine = vktLe16(data + 66);
  if (xmax < xmin || ymax < ymin) return false;
  const std::uint64_t width = std::uint64_t(xmax) - xmin + 1, height = std::uint64_t(ymax) - ymin + 1;
  if (!vktImageSizeAcceptable(width, height)) return false;
  const bool indexed = planes == 1 && (bits == 1 || bits == 2 || bits == 4 || bits == 8);
  const bool sixteen = planes == 4 && bits == 1;
  const bool truecolour = (planes == 3 || planes == 4) && bits == 8;
  if (!indexed && !sixteen && !truecolour) return false;
  // Keeps the pixel loop inside its plane: 10 pixels of 4 bits need 40 bits, so at least 5 bytes
  // per line.
  if (std::uint64_t(bytesPerLine) * 8 < width * bits) return false;
  // Every encoded byte gives at most 63 bytes of a line.
  const std::uint64_t lineBytes = std::uint64_t(bytesPerLine) * planes;
  if (lineBytes * height > (size - 128) * 63) return false;

  std::vector<VktRgb> palette;
  if (indexed && bits == 8) {
    // The 256-colour palette closes the file behind a 0x0C byte.
    if (size < 128 + 769 || data[size - 769] != 0x0C) return false;
    for (int i = 0; i < 256; ++i) {
      const std::uint8_t* e = data + size - 768 + i * 3;
      palette.push_back(VktRgb{e[0], e[1], e[2]});
    }
  } else if (indexed && bits == 1) {
    palette = {kVktBlack, kVktWhite};
  } else if (!truecolour) {
    // The header's palette starts at byte 16 with three bytes per colour; even 16 colours end at
    // byte 63, inside the checked header.
    for (unsigned i = 0; i < (sixteen ? 16u : 1u << bits); ++i)
      palette.push_back(VktRgb{data[16 + i * 3], data[17 + i * 3], data[18 + i * 3]});
  }
  if (!VktImageAccess::Begin(image, width, height, truecolour ? 24 : sixteen ? 4 : vktIndexedDepth(bits)))
    return false;
  std::vector<std::uint8_t> line(lineBytes);
  std::size_t pos = 128;
  for (std::uint32_t y = 0; y < height; ++y) {
    std::size_t filled = 0;
    while (filled < line.size()) {
      if (pos >= size) return false;
      std::uint8_t b = data[pos++];
      std::size_t run = 1;
      // Two set top bits mark a run with its length in the low six: 0xC5 0x07 gives five bytes of
      // 0x07. A run of zero adds nothing.
      if ((b & 0xC0) == 0xC0) {
        run = b & 0x3F;
        if (pos >= size) return false;
        b = data[pos++];
      }
      // A run is cut at the end of the line and its rest dropped, so the next line starts with a
      // new packet.
      for (; run > 0 && filled < line.size(); --run) line[filled++] = b;
    }
    for (std::uint32_t x = 0; x < width; ++x) {
      VktRgb c;
      if (truecolour) {
        c = VktRgb{line[x], line[bytesPerLine + x], line[2 * bytesPerLine + x]};
      } else if (sixteen) {
        unsigned index = 0;
        // Plane p supplies bit p of the index; for x = 10 that is bit 5 of byte 1 in each plane.
        for (unsigned p = 0; p < 4; ++p) index |= ((line[p * bytesPerLine + x / 8] >> (7 - x % 8)) & 1) << p;
        c = palette[index];
      } else {
        const unsigned perByte = 8 / bits;
        // The leftmost pixel sits in the highest bits: with 2 bits, x = 5 is in byte 1 with a
        // shift of 4.
        const unsigned shift = 8 - bits * (x % perByte + 1);
        const unsigned index = (line[x / perByte] >> shift) & ((1u << bits) - 1);
        c = index < palette.size() ? palette[index] : kVktBlack;
      }
      VktImageAccess::PutTop(image, x, y, c);
    }
  }
  VktImageAccess::SetPalette(image, std::move(palette));
  return true;
}
