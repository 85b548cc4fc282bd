// The imaging kit's TGA decoder: colour-mapped, true-colour and grey
// pictures, plain or run-length encoded, either origin. 32-bit pixels give
// the alpha plane when the descriptor declares alpha bits.
#include <algorithm>

#include "libcommon/imagekit_codecs.h"

namespace {

// Checks the header, loads or skips the colour map, and unpacks plain or run-length data into one
// buffer of pixels in stored order. A final loop then places each pixel according to the origin
// bits and converts its colour, using the same helper that reads the map entries. Everything that
// can be wrong with the input is found before the picture is begun.
VktRgb colourOf(const std::uint8_t* p, unsigned bits) {
  if (bits == 15 || bits == 16) {
    const std::uint16_t v = vktLe16(p);
    // Repeats the top bits at the bottom so the range is filled: 31 becomes 255 and 16 becomes
    // 132.
    auto five = [](unsigned c) { return std::uint8_t((c << 3) | (c >> 2)); };
    return VktRgb{five((v >> 10) & 31), five((v >> 5) & 31), five(v & 31)};
  }
  return VktRgb{p[2], p[1], p[0]};
}

}  // namespace

bool vktDecodeTga(const std::uint8_t* data, std::size_t size, VktImage& image) {
  if (size < 18) return false;
  const unsigned idLength = data[0], mapType = data[1], type = data[2];
  const unsigned mapFirst = vktLe16(data + 3), mapLength = vktLe16(data + 5), mapBits = data[7];
  const std::uint32_t width = vktLe16(data + 12), height = vktLe16(data + 14);
  const unsigned bits = data[16], descriptor = data[17];
  // The low bits give the kind (1 mapped, 2 true colour, 3 grey) and the 8 adds run-length
  // encoding, so type 10 is encoded true colour.
  const unsigned base = type & 7;
  const bool rle = (type & 8) != 0;
  if (type != 1 && type != 2 && type != 3 && type != 9 && type != 10 && type != 11) return false;
  if (mapType > 1 || (base == 1 && mapType != 1)) return false;
  if (base == 1 && bits != 8) return false;
  if (base == 2 && bits != 15 && bits != 16 && bits != 24 && bits != 32) return false;
  if (base == 3 && bits != 8) return false;
  if (mapType == 1 && mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32) return false;
  if (!vktImageSizeAcceptable(width, height)) return false;

  // The identification field is skipped unread. It may reach past the end of the file, which is
  // why the map check uses std::min and pos is tested again afterwards.
  std::size_t pos = 18 + idLength;
  std::vector<VktRgb> palette;
  if (mapType == 1) {
    const std::size_t entry = (mapBits + 7) / 8;
    if (std::uint64_t(mapLength) * entry > size - std::min(pos, size)) return false;
    // Slots below mapFirst are filled with black so that pixel values index the palette directly:
    // with mapFirst 16, the first stored colour lands at 16. Pixels are 8 bits, so 256 slots are
    // enough.
    if (base == 1)
      for (unsigned i = 0; i < mapFirst + mapLength && i < 256; ++i)
        palette.push_back(i < mapFirst ? kVktBlack : colourOf(data + pos + (i - mapFirst) * entry, mapBits));
    // A map in a true-colour or grey file is not used, but its bytes still have to be stepped
    // over.
    pos += mapLength * entry;
  }
  if (pos > size) return false;
  const std::size_t pixelBytes = (bits + 7) / 8;
  const std::uint64_t count = std::uint64_t(width) * height;
  // Unpack to one run of count pixels.
  std::vector<std::uint8_t> pixels;
  if (!rle) {
    if (count * pixelBytes > size - pos) return false;
    pixels.assign(data + pos, data + pos + count * pixelBytes);
  } else {
    // A run-length packet holds at most 128 pixels in 1 + pixelBytes bytes.
    if ((size - pos) * 128 < count) return false;
    pixels.reserve(count * pixelBytes);
    while (pixels.size() < count * pixelBytes) {
      if (pos >= size) return false;
      const unsigned head = data[pos++];
      const unsigned n = (head & 0x7F) + 1;
      // A head of 0x83 repeats the next pixel four times, while 0x03 is followed by four separate
      // pixels.
      if (head & 0x80) {
        if (size - pos < pixelBytes) return false;
        for (unsigned i = 0; i < n; ++i) pixels.insert(pixels.end(), data + pos, data + pos + pixelBytes);
        pos += pixelBytes;
      } else {
        if ((size - pos) / pixelBytes < n) return false;
        pixels.insert(pixels.end(), data + pos, data + pos + n * pixelBytes);
        pos += n * pixelBytes;
      }
    }
    // The last packet may hold more pixels than remain; the excess is cut off here.
    pixels.resize(count * pixelBytes);
  }

  if (!VktImageAccess::Begin(image, width, height, base == 2 ? 24 : 8)) return false;
  const bool topDown = (descriptor & 0x20) != 0;
  const bool rightToLeft = (descriptor & 0x10) != 0;
  const bool alpha = bits == 32 && (descriptor & 0x0F) != 0;
  for (std::uint32_t row = 0; row < height; ++row) {
    // Without the top-down bit the first stored row is the lowest: in a picture 10 high it goes to
    // y = 9.
    const std::uint32_t y = topDown ? row : height - 1 - row;
    std::uint8_t* a = alpha ? VktImageAccess::AlphaRowFromTop(image, y) : nullptr;
    for (std::uint32_t col = 0; col < width; ++col) {
      const std::uint32_t x = rightToLeft ? width - 1 - col : col;
      // The source is addressed by stored row and column, the target by the flipped x and y.
      const std::uint8_t* p = pixels.data() + (std::size_t(row) * width + col) * pixelBytes;
      VktRgb c;
      // An index beyond the loaded map gives black.
      if (base == 1) c = p[0] < palette.size() ? palette[p[0]] : kVktBlack;
      else if (base == 3) c = VktRgb{p[0], p[0], p[0]};
      else c = colourOf(p, bits);
      VktImageAccess::PutTop(image, x, y, c);
      // The fourth byte exists here because the alpha row is requested only for 32-bit pixels.
      if (a != nullptr) a[x] = p[3];
    }
  }
  VktImageAccess::SetPalette(image, base == 1 ? std::move(palette) : base == 3 ? vktGreyPalette(8) : std::vector<VktRgb>());
  return true;
}
