// The imaging kit: image object, BMP codec, crop, resampling and mixing.
#include "libcommon/comm_bytes.h"
#include "libcommon/imagekit.h"

#include "libcommon/imagekit_codecs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/fs.h"

namespace {

// Keeps a picture as bottom-up rows of unpadded blue, green, red bytes, with an optional alpha
// plane of one byte per pixel; the depth and palette merely describe the source. Decode empties
// the image, sends the bytes to DecodeBmp or a codec by format, and keeps the result only when it
// is valid. Encode writes BMP here and passes GIF to its codec. Crop and Resample build complete
// new planes before replacing the old ones, whereas Mix changes pixels in place. The size check
// precedes the plane allocations made here from given or decoded dimensions.
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiAlphaBitfields = 6;

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;

// Both readers assemble little-endian bytes one by one, so the address needs no alignment. They
// check no bounds; the caller must have done so.
std::uint16_t rd16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
// Each byte is widened to unsigned before shifting, because a byte of 128 or more shifted by 24
// would not fit a signed int.
std::uint32_t rd32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}

bool sizeAcceptable(std::uint64_t width, std::uint64_t height) {
  return vktImageSizeAcceptable(width, height);
}

// One colour channel described by a bit mask of a 16- or 32-bit pixel.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;  // mask >> shift

  explicit Channel(std::uint32_t m) : mask(m) {
    // A zero mask would give a shift of 32, which is undefined for a 32-bit value, so shift and
    // max stay 0.
    if (mask != 0) {
      shift = std::countr_zero(mask);
      max = mask >> shift;
    }
  }
  // Scales the channel to 0..255, rounding to the nearest value.
  std::uint8_t value(std::uint32_t pixel) const {
    // An absent channel reads as 0, and the division below never sees a zero divisor.
    if (max == 0) return 0;
    std::uint64_t v = (pixel & mask) >> shift;
    // Adding half of max before dividing does the rounding. For mask 0x7C00 max is 31, so a
    // channel value of 16 gives (4080 + 15) / 31 = 132, and 31 gives 255. The 64-bit type leaves
    // room for a wide mask times 255.
    return std::uint8_t((v * 255 + max / 2) / max);
  }
};

}  // namespace

bool vktImageSizeAcceptable(std::uint64_t width, std::uint64_t height) {
  // The side limits are tested first, so the product is formed from bounded values.
  return width > 0 && height > 0 && width <= kVktImageMaxSide && height <= kVktImageMaxSide &&
         width * height <= kVktPixelCap;
}

// Spreads the levels evenly from black to white: 2 bits give 0, 85, 170 and 255. bits must be at
// least 1, since one single level would make the divisor zero.
std::vector<VktRgb> vktGreyPalette(unsigned bits) {
  const unsigned levels = 1u << bits;
  std::vector<VktRgb> palette(levels);
  for (unsigned i = 0; i < levels; ++i) {
    const auto v = std::uint8_t(i * 255 / (levels - 1));
    palette[i] = VktRgb{v, v, v};
  }
  return palette;
}

// Rounds up to a depth of 1, 4 or 8: 2 becomes 4, 5 becomes 8, and larger values stay at 8.
std::uint32_t vktIndexedDepth(unsigned bits) { return bits <= 1 ? 1 : bits <= 4 ? 4 : 8; }

bool VktImageAccess::Begin(VktImage& image, std::uint64_t width, std::uint64_t height,
                           std::uint32_t bpp) {
  // Emptied before the size test, so a refused size leaves an invalid image and not the previous
  // picture. The depth is stored without a check, unlike in Create.
  image.Destroy();
  if (!vktImageSizeAcceptable(width, height)) return false;
  image.m_width = std::uint32_t(width);
  image.m_height = std::uint32_t(height);
  image.m_bpp = bpp;
  image.m_pixels.assign(std::size_t(width) * height * 3, 0);
  return true;
}

std::uint8_t* VktImageAccess::AlphaRowFromTop(VktImage& image, std::uint32_t y) {
  // The plane is made on first use and starts fully opaque, so rows the caller does not fill stay
  // opaque.
  if (image.m_alpha.empty()) image.AlphaCreate();
  return image.m_alpha.data() + std::size_t(image.m_height - 1 - y) * image.m_width;
}

void VktImageAccess::DropOpaqueAlpha(VktImage& image) {
  // An empty plane passes the test as well and simply stays empty. Afterwards a plane that remains
  // has at least one value below 255.
  if (std::all_of(image.m_alpha.begin(), image.m_alpha.end(), [](std::uint8_t a) { return a == 255; }))
    image.m_alpha.clear();
}

// ----- basics -------------------------------------------------------------------

bool VktImage::Create(std::uint32_t width, std::uint32_t height, std::uint32_t bpp, VktRgb fill) {
  // Comes before the checks, so a refused size or depth leaves the image empty.
  Destroy();
  if (!sizeAcceptable(width, height)) return false;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
  m_width = width;
  m_height = height;
  m_bpp = bpp;
  m_pixels.resize(std::size_t(width) * height * 3);
  for (std::size_t i = 0; i < m_pixels.size(); i += 3) {
    m_pixels[i] = fill.b;
    m_pixels[i + 1] = fill.g;
    m_pixels[i + 2] = fill.r;
  }
  return true;
}

void VktImage::Destroy() {
  m_width = m_height = m_bpp = 0;
  m_type = VKT_IMAGE_FORMAT_UNKNOWN;
  m_palette.clear();
  m_pixels.clear();
  // clear alone keeps the capacity; this asks for the memory of a large picture to be given back.
  m_pixels.shrink_to_fit();
  m_alpha.clear();
  m_alpha.shrink_to_fit();
  m_hasTransparent = false;
  m_transparent = VktRgb{};
  m_frames.clear();
  m_delays.clear();
}

bool VktImage::AlphaCreate() {
  if (!IsValid()) return false;
  // An existing plane is reset as well, so earlier alpha values are lost.
  m_alpha.assign(std::size_t(m_width) * m_height, 255);
  return true;
}

std::uint8_t VktImage::GetPixelAlpha(std::int64_t x, std::int64_t y) const {
  // The answer 0 covers three cases: no alpha plane, a position outside the image, and a pixel
  // whose alpha really is 0.
  if (m_alpha.empty() || !IsInside(x, y)) return 0;
  return m_alpha[std::size_t(y) * m_width + std::size_t(x)];
}

std::uint32_t VktImage::GetFrameCount() const {
  if (!IsValid()) return 0;
  // The image itself is frame 0; m_frames holds those from frame 1 on.
  return std::uint32_t(1 + m_frames.size());
}

int VktImage::GetFrameDelay(std::uint32_t index) const {
  return index < m_delays.size() ? m_delays[index] : 0;
}

// Copies the description only. Size, pixels, alpha, frames and delays are left to the caller,
// which has to set a size that matches its planes.
void VktImage::CopyFormatTo(VktImage& out) const {
  out.m_bpp = m_bpp;
  out.m_type = m_type;
  out.m_palette = m_palette;
  out.m_hasTransparent = m_hasTransparent;
  out.m_transparent = m_transparent;
}

bool VktImage::GetFrame(std::uint32_t index, VktImage& out) const {
  if (!IsValid() || index >= GetFrameCount()) return false;
  if (index == 0) {
    // Frame 0 is already in place, so nothing changes and the further frames stay.
    if (&out == this) return true;
    VktImage copy;
    copy.m_width = m_width;
    copy.m_height = m_height;
    CopyFormatTo(copy);
    copy.m_pixels = m_pixels;
    copy.m_alpha = m_alpha;
    // The result is a single picture, so it keeps one delay and none of the other frames.
    copy.m_delays.assign(1, GetFrameDelay(0));
    out = std::move(copy);
    return true;
  }
  // Copied before out is assigned, because out may be this very image, and assigning to it
  // replaces the m_frames that holds the source. Index 1 is m_frames[0].
  VktImage copy = m_frames[index - 1];
  copy.m_delays.assign(1, GetFrameDelay(index));
  out = std::move(copy);
  return true;
}

VktRgb VktImage::GetPixelColor(std::int64_t x, std::int64_t y) const {
  if (!IsInside(x, y)) return kVktBlack;
  const std::uint8_t* p = m_pixels.data() + (std::size_t(y) * m_width + std::size_t(x)) * 3;
  // Stored order is blue, green, red, hence the reversed indices.
  return VktRgb{p[2], p[1], p[0]};
}

void VktImage::SetPixelColor(std::int64_t x, std::int64_t y, VktRgb color) {
  if (!IsInside(x, y)) return;
  std::uint8_t* p = m_pixels.data() + (std::size_t(y) * m_width + std::size_t(x)) * 3;
  p[0] = color.b;
  p[1] = color.g;
  p[2] = color.r;
}

// ----- decoding ------------------------------------------------------------------

bool VktImage::Decode(std::wstring_view file, int format) {
  // Emptied before the file is read, so a failed read does not leave an older picture behind.
  Destroy();
  std::string bytes;
  if (!plat::readFile(file, bytes)) return false;
  return Decode(bytes.data(), bytes.size(), format);
}

bool VktImage::Decode(const void* data, std::size_t size, int format) {
  Destroy();
  // Null is accepted with size 0 alone; DecodeBmp then refuses on the size before touching the
  // data.
  if (data == nullptr && size != 0) return false;
  bool ok = false;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  switch (format) {
    case VKT_IMAGE_FORMAT_BMP: ok = DecodeBmp(bytes, size); break;
    case VKT_IMAGE_FORMAT_PNG: ok = vktDecodePng(bytes, size, *this); break;
    case VKT_IMAGE_FORMAT_JPG: ok = vktDecodeJpg(bytes, size, *this); break;
    case VKT_IMAGE_FORMAT_GIF: ok = vktDecodeGif(bytes, size, *this); break;
    case VKT_IMAGE_FORMAT_TIF: ok = vktDecodeTif(bytes, size, *this); break;
    case VKT_IMAGE_FORMAT_JP2:
    case VKT_IMAGE_FORMAT_J2K:
    case VKT_IMAGE_FORMAT_JPC: ok = vktDecodeJpeg2000(bytes, size, format, *this); break;
    case VKT_IMAGE_FORMAT_ICO: ok = vktDecodeIco(bytes, size, *this); break;
    case VKT_IMAGE_FORMAT_TGA: ok = vktDecodeTga(bytes, size, *this); break;
    case VKT_IMAGE_FORMAT_PCX: ok = vktDecodePcx(bytes, size, *this); break;
    case VKT_IMAGE_FORMAT_WBMP: ok = vktDecodeWbmp(bytes, size, *this); break;
    case VKT_IMAGE_FORMAT_PNM: ok = vktDecodePnm(bytes, size, *this); break;
    case VKT_IMAGE_FORMAT_RAS: ok = vktDecodeRas(bytes, size, *this); break;
    default:
      ok = false;
      break;
  }
  // A decoder may fail after filling part of the image, or report success without a valid one;
  // both end as an empty image.
  if (!ok || !IsValid()) {
    Destroy();
    return false;
  }
  // Set after decoding, because Destroy, which VktImageAccess::Begin also calls, resets the type.
  m_type = format;
  for (VktImage& frame : m_frames) frame.m_type = format;
  return true;
}

bool VktImage::DecodeBmp(const std::uint8_t* data, std::size_t size) {
  // The size test stands first, so the signature and the four-byte header size can be read.
  if (size < kFileHeaderSize + 4 || data[0] != 'B' || data[1] != 'M') return false;
  const std::uint64_t offBits = rd32(data + 10);
  const std::uint8_t* info = data + kFileHeaderSize;
  const std::uint32_t headerSize = rd32(info);
  // 12 is the short core header with 16-bit sizes; the other accepted headers have at least the 40
  // bytes of the info header.
  if (headerSize != 12 && headerSize < kInfoHeaderSize) return false;
  // Added in 64 bits, so a huge header size cannot wrap around. Once this holds, fields inside the
  // declared header can be read without further checks.
  if (kFileHeaderSize + std::uint64_t(headerSize) > size) return false;

  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint32_t bpp = 0;
  std::uint32_t compression = kBiRgb;
  std::uint32_t colorsUsed = 0;
  std::size_t paletteEntrySize = 4;
  std::uint64_t paletteStart = kFileHeaderSize + headerSize;
  std::uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha

  if (headerSize == 12) {
    width = rd16(info + 4);
    height = rd16(info + 6);
    bpp = rd16(info + 10);
    paletteEntrySize = 3;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24) return false;
  } else {
    width = std::int32_t(rd32(info + 4));
    height = std::int32_t(rd32(info + 8));
    bpp = rd16(info + 14);
    compression = rd32(info + 16);
    colorsUsed = rd32(info + 32);
    if (compression == kBiBitfields || compression == kBiAlphaBitfields) {
      if (bpp != 16 && bpp != 32) return false;
      // From 52 bytes on, the header itself contains the colour masks, and from 56 also the alpha
      // mask.
      if (headerSize >= 52) {
        masks[0] = rd32(info + 40);
        masks[1] = rd32(info + 44);
        masks[2] = rd32(info + 48);
        if (headerSize >= 56) masks[3] = rd32(info + 52);
      } else {
        // The masks follow a plain info header.
        const std::uint64_t count = compression == kBiAlphaBitfields ? 4 : 3;
        if (paletteStart + count * 4 > size) return false;
        masks[0] = rd32(data + paletteStart);
        masks[1] = rd32(data + paletteStart + 4);
        masks[2] = rd32(data + paletteStart + 8);
        if (count == 4) masks[3] = rd32(data + paletteStart + 12);
        // The palette, and the lowest allowed pixel offset, move past the masks.
        paletteStart += count * 4;
      }
    } else if (compression == kBiRle8) {
      if (bpp != 8) return false;
    } else if (compression == kBiRle4) {
      if (bpp != 4) return false;
    } else if (compression != kBiRgb) {
      return false;
    } else if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
      return false;
    }
  }

  const bool topDown = height < 0;
  if (topDown) {
    // A negative height marks rows stored top-down. The 64-bit type allows even -2147483648 to be
    // negated.
    height = -height;
    // Run-length data is always stored bottom-up.
    if (compression == kBiRle8 || compression == kBiRle4) return false;
  }
  if (width <= 0 || height <= 0 || !sizeAcceptable(std::uint64_t(width), std::uint64_t(height)))
    return false;
  // The pixel data may neither start inside the headers nor outside the file.
  if (offBits < paletteStart || offBits >= size) return false;

  // Without masks, 16-bit pixels have five bits per colour and the top bit is ignored.
  if (compression == kBiRgb && bpp == 16) {
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  } else if (compression == kBiRgb && bpp == 32) {
    // The fourth byte is alpha only when some pixel sets it: files written
    // with a zero reserved byte stay opaque.
    masks[0] = 0x00FF0000;
    masks[1] = 0x0000FF00;
    masks[2] = 0x000000FF;
    masks[3] = 0xFF000000;
  }

  // Palette: as many entries as declared (all 2^bpp when 0) and as fit
  // between the headers and the pixel data.
  std::vector<VktRgb> palette;
  if (bpp <= 8) {
    std::uint64_t declared = colorsUsed == 0 ? (1u << bpp) : colorsUsed;
    declared = std::min<std::uint64_t>(declared, 1u << bpp);
    // Cannot go below zero, since offBits was checked against paletteStart. With the palette at 54
    // and pixels at 78, four-byte entries leave room for 6, even when a 4-bit file declares 16.
    const std::uint64_t room = (offBits - paletteStart) / paletteEntrySize;
    const std::uint64_t count = std::min(declared, room);
    if (count == 0) return false;
    palette.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
      const std::uint8_t* e = data + paletteStart + i * paletteEntrySize;
      palette.push_back(VktRgb{e[2], e[1], e[0]});
    }
  }

  const std::uint32_t w = std::uint32_t(width);
  const std::uint32_t h = std::uint32_t(height);
  const std::uint8_t* bits = data + offBits;
  const std::size_t available = size - std::size_t(offBits);

  // Indexed sources are decoded to indices first, then mapped to colours.
  std::vector<std::uint8_t> indices;
  std::vector<std::uint8_t> pixels;
  std::vector<std::uint8_t> alpha;
  bool anyAlpha = false;

  if (compression == kBiRle8 || compression == kBiRle4) {
    // Pixels that the data skips, by a delta or an early end of line, keep index 0.
    indices.assign(std::size_t(w) * h, 0);
    const bool rle4 = compression == kBiRle4;
    std::size_t pos = 0;
    std::uint64_t x = 0;
    std::uint64_t y = 0;  // from the bottom
    // Positions outside the picture are dropped but still advance x, so a run that is too long
    // does not wrap into the next line.
    auto put = [&](std::uint8_t index) {
      if (x < w && y < h) indices[std::size_t(y) * w + std::size_t(x)] = index;
      ++x;
    };
    bool ended = false;
    while (!ended) {
      // pos never exceeds available, so the subtraction cannot wrap; every step below keeps to
      // this.
      if (available - pos < 2) {
        // Out of data before the end-of-bitmap mark: acceptable only when
        // every line has been given.
        if (y >= h) break;
        return false;
      }
      const std::uint8_t count = bits[pos];
      const std::uint8_t value = bits[pos + 1];
      pos += 2;
      if (count > 0) {
        // A 4-bit run alternates the two halves of its byte: count 5 with value 0x12 gives 1, 2,
        // 1, 2, 1.
        for (unsigned i = 0; i < count; ++i)
          put(rle4 ? std::uint8_t((i % 2 == 0) ? (value >> 4) : (value & 0x0F)) : value);
        continue;
      }
      switch (value) {
        case 0:  // end of line
          x = 0;
          ++y;
          break;
        case 1:  // end of bitmap
          ended = true;
          break;
        case 2:  // delta
          // The two offset bytes need their own check, as the one at the top of the loop covered
          // just the code pair.
          if (available - pos < 2) return false;
          x += bits[pos];
          y += bits[pos + 1];
          pos += 2;
          break;
        default: {  // absolute run of `value` pixels, padded to a 16-bit word
          // In 4-bit data two pixels share a byte: 5 pixels take 3 bytes, padded to 4. In 8-bit
          // data 5 pixels take 5 bytes, padded to 6.
          std::size_t bytes = rle4 ? (std::size_t(value) + 1) / 2 : value;
          std::size_t padded = (bytes + 1) & ~std::size_t(1);
          if (available - pos < bytes) return false;
          for (unsigned i = 0; i < value; ++i) {
            std::uint8_t b = bits[pos + (rle4 ? i / 2 : i)];
            put(rle4 ? std::uint8_t((i % 2 == 0) ? (b >> 4) : (b & 0x0F)) : b);
          }
          // The final run may lack its padding byte, so the step is limited to what is left.
          pos += std::min(padded, available - pos);
          break;
        }
      }
    }
  } else {
    // Rows are padded to four bytes: 3 pixels of 24 bits make 72 bits, so the stride is 12 and the
    // last row needs 9. 64-bit arithmetic keeps the products exact.
    const std::uint64_t stride = ((std::uint64_t(w) * bpp + 31) / 32) * 4;
    // Together with the test below this is the bounds check for all uncompressed rows; the loops
    // rely on it and do not test src again.
    const std::uint64_t lastRow = (std::uint64_t(w) * bpp + 7) / 8;
    // The last line may come without its padding.
    if (stride * (h - 1) + lastRow > available) return false;
    if (bpp <= 8) indices.resize(std::size_t(w) * h);
    else pixels.resize(std::size_t(w) * h * 3);
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]), alphaChannel(masks[3]);
    if (bpp > 8 && bpp != 24 && masks[3] != 0) alpha.resize(std::size_t(w) * h);
    for (std::uint32_t row = 0; row < h; ++row) {
      const std::uint8_t* src = bits + stride * row;
      // Brings both orders to bottom-up storage: in a top-down file of 4 rows, row 0 goes to y 3.
      const std::uint32_t y = topDown ? h - 1 - row : row;
      if (bpp <= 8) {
        std::uint8_t* dst = indices.data() + std::size_t(y) * w;
        for (std::uint32_t x = 0; x < w; ++x) {
          if (bpp == 8) {
            dst[x] = src[x];
          } else if (bpp == 4) {
            std::uint8_t b = src[x / 2];
            // The high half of the byte is the left pixel.
            dst[x] = (x % 2 == 0) ? (b >> 4) : (b & 0x0F);
          } else {
            // The highest bit is the leftmost pixel: x 10 reads byte 1, shifted right by 5.
            dst[x] = (src[x / 8] >> (7 - x % 8)) & 1;
          }
        }
      } else {
        std::uint8_t* dst = pixels.data() + std::size_t(y) * w * 3;
        for (std::uint32_t x = 0; x < w; ++x, dst += 3) {
          if (bpp == 24) {
            dst[0] = src[x * 3];
            dst[1] = src[x * 3 + 1];
            dst[2] = src[x * 3 + 2];
          } else {
            std::uint32_t v = bpp == 16 ? rd16(src + x * 2) : rd32(src + x * 4);
            dst[0] = blue.value(v);
            dst[1] = green.value(v);
            dst[2] = red.value(v);
            if (!alpha.empty()) {
              const std::uint8_t a = alphaChannel.value(v);
              alpha[std::size_t(y) * w + x] = a;
              // Stays false when every alpha value is 0; the plane is then thrown away below and
              // the picture counts as having none.
              anyAlpha = anyAlpha || a != 0;
            }
          }
        }
      }
    }
  }

  if (!indices.empty()) {
    // Every possible index has an entry; one past the palette reads as
    // black. A few bytes of run-length data may describe a large picture, so
    // this loop stays branch-free.
    VktRgb colours[256];
    // Filling all 256 slots lets any index byte be looked up without a range test.
    for (std::size_t i = 0; i < 256; ++i) colours[i] = i < palette.size() ? palette[i] : kVktBlack;
    pixels.resize(indices.size() * 3);
    for (std::size_t i = 0; i < indices.size(); ++i) {
      const VktRgb c = colours[indices[i]];
      pixels[i * 3] = c.b;
      pixels[i * 3 + 1] = c.g;
      pixels[i * 3 + 2] = c.r;
    }
  }

  // Members are set after the last check, so the early returns above leave the image as empty as
  // Decode made it.
  m_width = w;
  m_height = h;
  // Every truecolour source reports 24, its alpha in the alpha plane.
  m_bpp = bpp <= 8 ? bpp : 24;
  m_palette = std::move(palette);
  m_pixels = std::move(pixels);
  if (anyAlpha) m_alpha = std::move(alpha);
  return true;
}

// ----- encoding ------------------------------------------------------------------

bool VktImage::EncodeGifFrames(const std::vector<VktImage>& frames, const std::vector<int>& delays,
                               std::string& bytes) {
  // Borrows pointers into frames, valid while that vector is unchanged, which covers the call
  // below.
  std::vector<const VktImage*> list;
  for (const VktImage& frame : frames) list.push_back(&frame);
  return vktEncodeGif(list, delays, bytes);
}

bool VktImage::Encode(std::string& bytes, int format) const {
  // Passes this image as the single list entry, with its first delay; several frames go through
  // EncodeGifFrames.
  if (IsValid() && format == VKT_IMAGE_FORMAT_GIF) return vktEncodeGif({this}, {GetFrameDelay(0)}, bytes);
  if (!IsValid() || format != VKT_IMAGE_FORMAT_BMP) return false;
  // The output is 24-bit whatever m_bpp says, and neither palette nor alpha is written. Width 3
  // gives a stride of 12, of which 3 bytes are padding.
  const std::uint32_t stride = ((m_width * 24 + 31) / 32) * 4;
  const std::uint32_t imageSize = stride * m_height;
  const std::uint32_t offBits = std::uint32_t(kFileHeaderSize + kInfoHeaderSize);
  std::string out;
  out.reserve(offBits + imageSize);
  out += "BM";
  // The fields must be appended exactly in header order. A 2 by 1 picture has a stride of 8 and a
  // total size of 54 + 8 = 62.
  commAppendLe32(out, offBits + imageSize);
  commAppendLe32(out, 0);
  commAppendLe32(out, offBits);
  commAppendLe32(out, std::uint32_t(kInfoHeaderSize));
  commAppendLe32(out, m_width);
  commAppendLe32(out, m_height);  // positive: bottom-up rows
  commAppendLe16(out, 1);
  commAppendLe16(out, 24);
  commAppendLe32(out, kBiRgb);
  commAppendLe32(out, imageSize);
  // The last four fields are the two resolutions and the two colour counts, where zero means
  // unspecified.
  commAppendLe32(out, 0);
  commAppendLe32(out, 0);
  commAppendLe32(out, 0);
  commAppendLe32(out, 0);
  // Empty when the width is a multiple of 4, as the stride then equals the row length.
  const std::string padding(stride - m_width * 3, '\0');
  for (std::uint32_t y = 0; y < m_height; ++y) {
    // Stored rows already have the file's bottom-up order and blue, green, red bytes, so they are
    // copied as they are.
    out.append(reinterpret_cast<const char*>(GetRow(y)), std::size_t(m_width) * 3);
    out += padding;
  }
  bytes = std::move(out);
  return true;
}

bool VktImage::Save(std::wstring_view file, int format) const {
  std::string bytes;
  // Encoding finishes in memory first, so an unsupported format or an empty image does not touch
  // the target file.
  if (!Encode(bytes, format)) return false;
  return plat::writeFileAtomic(file, bytes);
}

// ----- crop, resample, mix ---------------------------------------------------------

bool VktImage::Crop(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                    VktImage& out) const {
  // right and bottom are exclusive. A rectangle that reaches outside the image is refused, not
  // clipped.
  if (!IsValid() || left < 0 || top < 0 || right <= left || bottom <= top || right > m_width ||
      bottom > m_height)
    return false;
  const std::uint32_t w = std::uint32_t(right - left);
  const std::uint32_t h = std::uint32_t(bottom - top);
  std::vector<std::uint8_t> pixels(std::size_t(w) * h * 3);
  // Lines counted from the top become bottom-up rows.
  const std::uint32_t firstRow = m_height - std::uint32_t(bottom);
  for (std::uint32_t y = 0; y < h; ++y)
    std::memcpy(pixels.data() + std::size_t(y) * w * 3, GetRow(firstRow + y) + left * 3,
                std::size_t(w) * 3);
  std::vector<std::uint8_t> alpha;
  if (!m_alpha.empty()) {
    alpha.resize(std::size_t(w) * h);
    for (std::uint32_t y = 0; y < h; ++y)
      std::memcpy(alpha.data() + std::size_t(y) * w,
                  m_alpha.data() + std::size_t(firstRow + y) * m_width + left, w);
  }
  // Nothing in out changes before both new planes are complete, so out may be this image.
  out.m_pixels = std::move(pixels);
  out.m_alpha = std::move(alpha);
  // Further frames would still have the uncropped size, so they go, along with their delays.
  out.m_frames.clear();
  out.m_delays.clear();
  if (&out != this) CopyFormatTo(out);
  out.m_width = w;
  out.m_height = h;
  return true;
}

bool VktImage::Resample(std::uint32_t newWidth, std::uint32_t newHeight, int mode) {
  // A refused size or mode leaves the image unchanged.
  if (!IsValid() || !sizeAcceptable(newWidth, newHeight)) return false;
  if (mode != VKT_RESAMPLE_NEAREST && mode != VKT_RESAMPLE_SMOOTH) return false;
  std::vector<std::uint8_t> pixels(std::size_t(newWidth) * newHeight * 3);
  const std::uint64_t sw = m_width, sh = m_height;
  for (std::uint32_t y = 0; y < newHeight; ++y) {
    std::uint8_t* dst = pixels.data() + std::size_t(y) * newWidth * 3;
    for (std::uint32_t x = 0; x < newWidth; ++x, dst += 3) {
      if (mode == VKT_RESAMPLE_NEAREST) {
        // The source pixel under the centre of the new pixel.
        const std::uint64_t sx = ((2 * std::uint64_t(x) + 1) * sw) / (2 * std::uint64_t(newWidth));
        const std::uint64_t sy = ((2 * std::uint64_t(y) + 1) * sh) / (2 * std::uint64_t(newHeight));
        std::memcpy(dst, GetRow(std::uint32_t(sy)) + sx * 3, 3);
        continue;
      }
      // Bilinear over pixel centres, clamped at the edges.
      double fx = (x + 0.5) * double(sw) / newWidth - 0.5;
      double fy = (y + 0.5) * double(sh) / newHeight - 0.5;
      fx = std::clamp(fx, 0.0, double(sw - 1));
      fy = std::clamp(fy, 0.0, double(sh - 1));
      const std::uint32_t x0 = std::uint32_t(fx), y0 = std::uint32_t(fy);
      // At the last column both neighbours are the same pixel, so the read stays inside the row;
      // y1 does the same for rows.
      const std::uint32_t x1 = std::min<std::uint32_t>(x0 + 1, m_width - 1);
      const std::uint32_t y1 = std::min<std::uint32_t>(y0 + 1, m_height - 1);
      const double ax = fx - x0, ay = fy - y0;
      for (int c = 0; c < 3; ++c) {
        const double top = GetRow(y0)[x0 * 3 + c] * (1 - ax) + GetRow(y0)[x1 * 3 + c] * ax;
        const double bot = GetRow(y1)[x0 * 3 + c] * (1 - ax) + GetRow(y1)[x1 * 3 + c] * ax;
        // The weights add up to 1, so the rounded blend stays within 0..255.
        dst[c] = std::uint8_t(std::lround(top * (1 - ay) + bot * ay));
      }
    }
  }
  if (!m_alpha.empty()) {
    // The alpha plane follows the nearest source pixel in both modes, so an
    // edge never invents half-transparent pixels.
    std::vector<std::uint8_t> alpha(std::size_t(newWidth) * newHeight);
    for (std::uint32_t y = 0; y < newHeight; ++y) {
      const std::uint64_t sy = ((2 * std::uint64_t(y) + 1) * sh) / (2 * std::uint64_t(newHeight));
      for (std::uint32_t x = 0; x < newWidth; ++x) {
        const std::uint64_t sx = ((2 * std::uint64_t(x) + 1) * sw) / (2 * std::uint64_t(newWidth));
        // Still indexes the old plane with the old m_width, which is why the size members are
        // changed only after this block.
        alpha[std::size_t(y) * newWidth + x] = m_alpha[std::size_t(sy) * m_width + std::size_t(sx)];
      }
    }
    m_alpha = std::move(alpha);
  }
  m_frames.clear();
  m_delays.clear();
  m_width = newWidth;
  m_height = newHeight;
  m_pixels = std::move(pixels);
  return true;
}

// Lays src over this image with its stored origin at the offset. Rows count from the bottom, so a
// positive yOffset moves src upwards. Alpha planes are neither used nor changed.
bool VktImage::Mix(const VktImage& src, int op, std::int64_t xOffset, std::int64_t yOffset) {
  if (!IsValid() || !src.IsValid()) return false;
  if (op != VKT_MIX_COPY && op != VKT_MIX_DARKEN) return false;
  // Mixing an image into itself needs a copy: shifted rows may overlap, which memcpy does not
  // allow, and later rows would read pixels already changed.
  const VktImage copy = (&src == this) ? src : VktImage();
  const VktImage& s = (&src == this) ? copy : src;
  // The bounds are source coordinates whose target lies inside this image. With target width 10
  // and source width 6, offset 7 uses columns 0 to 2, landing at 7 to 9; offset -2 uses columns 2
  // to 5, landing at 0 to 3.
  const std::int64_t x0 = std::max<std::int64_t>(0, -xOffset);
  const std::int64_t y0 = std::max<std::int64_t>(0, -yOffset);
  const std::int64_t x1 = std::min<std::int64_t>(s.m_width, std::int64_t(m_width) - xOffset);
  const std::int64_t y1 = std::min<std::int64_t>(s.m_height, std::int64_t(m_height) - yOffset);
  // No overlap counts as success with nothing to do.
  if (x1 <= x0 || y1 <= y0) return true;
  for (std::int64_t y = y0; y < y1; ++y) {
    const std::uint8_t* sp = s.GetRow(std::uint32_t(y)) + x0 * 3;
    std::uint8_t* dp = m_pixels.data() + (std::size_t(y + yOffset) * m_width + std::size_t(x0 + xOffset)) * 3;
    if (op == VKT_MIX_COPY) {
      std::memcpy(dp, sp, std::size_t(x1 - x0) * 3);
    } else {
      // The darker value is taken per channel: (200, 10, 30) with (100, 50, 30) gives (100, 10,
      // 30), a colour that may occur in neither picture.
      for (std::int64_t i = 0; i < (x1 - x0) * 3; ++i) dp[i] = std::min(dp[i], sp[i]);
    }
  }
  return true;
}
