// The imaging kit's PNM decoder: P1 to P6 (bitmap, grey and colour, as text
// or binary); samples above 8 bits keep their high byte's worth.
#include <algorithm>
#include <cctype>

#include "libcommon/imagekit_codecs.h"

namespace {

// Reads the header and text samples through a forward-only cursor, while binary samples are
// addressed directly from the position where the header ended. The header numbers must be taken in
// file order: width, height, then the maximum value for kinds other than bitmaps. The amount of
// data is checked before the picture is begun, yet a malformed text sample can still end the
// decoding with the picture partly filled.
struct PnmReader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos = 0;

  void skipSpace() {
    while (pos < size) {
      // Stops at the line end, which the next round skips as white space.
      if (data[pos] == '#') {
        while (pos < size && data[pos] != '\n' && data[pos] != '\r') ++pos;
      } else if (std::isspace(data[pos])) {
        ++pos;
      } else {
        break;
      }
    }
  }
  bool number(std::uint64_t& value, std::uint64_t limit) {
    skipSpace();
    if (pos >= size || !std::isdigit(data[pos])) return false;
    value = 0;
    while (pos < size && std::isdigit(data[pos])) {
      // Testing the limit after each digit stops a long number before it can overflow.
      value = value * 10 + (data[pos++] - '0');
      if (value > limit) return false;
    }
    return true;
  }
  // One bit of a P1 file: the digits may stand without spaces between them.
  bool bit(std::uint64_t& value) {
    // The text 1011 gives four pixels here, where number() would take it as one value.
    skipSpace();
    if (pos >= size || (data[pos] != '0' && data[pos] != '1')) return false;
    value = std::uint64_t(data[pos++] - '0');
    return true;
  }
};

}  // namespace

bool vktDecodePnm(const std::uint8_t* data, std::size_t size, VktImage& image) {
  if (size < 2 || data[0] != 'P' || data[1] < '1' || data[1] > '6') return false;
  const int kind = data[1] - '0';
  PnmReader in{data, size, 2};
  std::uint64_t width = 0, height = 0, maxval = 1;
  if (!in.number(width, kVktImageMaxSide) || !in.number(height, kVktImageMaxSide)) return false;
  const bool bitmap = kind == 1 || kind == 4;
  // Zero is refused because scale divides by the maximum; bitmaps store none and keep 1.
  if (!bitmap && (!in.number(maxval, 65535) || maxval == 0)) return false;
  if (!vktImageSizeAcceptable(width, height)) return false;
  const bool binary = kind >= 4;
  const unsigned channels = (kind == 3 || kind == 6) ? 3 : 1;
  const unsigned sampleBytes = maxval > 255 ? 2 : 1;
  if (binary) {
    // Exactly one white-space byte separates the header from the samples.
    if (in.pos >= size || !std::isspace(data[in.pos])) return false;
    ++in.pos;
    // Binary bitmap rows are padded to whole bytes, so 10 pixels take 2 bytes.
    const std::uint64_t need = bitmap ? (width + 7) / 8 * height : width * height * channels * sampleBytes;
    if (need > size - in.pos) return false;
  } else if (width * height * channels > size - in.pos) {
    // Each text sample takes at least one digit.
    return false;
  }
  if (!VktImageAccess::Begin(image, width, height, bitmap ? 1 : channels == 1 ? 8 : 24)) return false;
  // A set bit is black in PNM, so white comes first in the palette.
  if (bitmap) VktImageAccess::SetPalette(image, {kVktWhite, kVktBlack});
  else if (channels == 1) VktImageAccess::SetPalette(image, vktGreyPalette(8));
  // Samples above the maximum are clamped: with a maximum of 15, 7 becomes 119 and 20 becomes 255.
  auto scale = [&](std::uint64_t v) { return std::uint8_t(std::min<std::uint64_t>(v, maxval) * 255 / maxval); };
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      std::uint64_t v[3] = {0, 0, 0};
      if (kind == 4) {
        // With a width of 10, pixel x = 10 cannot occur; x = 9 in row 1 is bit 6 of byte 3.
        v[0] = (data[in.pos + (width + 7) / 8 * y + x / 8] >> (7 - x % 8)) & 1;
      } else if (binary) {
        for (unsigned c = 0; c < channels; ++c) {
          // Two-byte samples have their high byte first. In a colour file with them, the green of
          // the second pixel starts at byte 4 * 2 = 8.
          const std::uint8_t* p = data + in.pos + ((std::uint64_t(y) * width + x) * channels + c) * sampleBytes;
          v[c] = sampleBytes == 2 ? (p[0] << 8) | p[1] : p[0];
        }
      } else {
        // Text has no fixed positions, so samples must be consumed strictly in row, column and
        // channel order.
        for (unsigned c = 0; c < channels; ++c)
          if (!(kind == 1 ? in.bit(v[c]) : in.number(v[c], 65535))) return false;
      }
      if (bitmap) {
        VktImageAccess::PutTop(image, x, y, v[0] ? kVktBlack : kVktWhite);
      } else if (channels == 1) {
        const std::uint8_t g = scale(v[0]);
        VktImageAccess::PutTop(image, x, y, VktRgb{g, g, g});
      } else {
        VktImageAccess::PutTop(image, x, y, VktRgb{scale(v[0]), scale(v[1]), scale(v[2])});
      }
    }
  }
  return true;
}
