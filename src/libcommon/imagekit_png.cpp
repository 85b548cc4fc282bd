// The imaging kit's PNG decoder (libpng). Palette sources keep their depth
// and palette, a palette's transparency table becomes the alpha plane; an
// RGB or grey source's colour key becomes the transparent colour; 16-bit
// channels keep their high byte.
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "libcommon/imagekit_codecs.h"

namespace {

// Decodes a PNG held in memory by feeding it to libpng through a cursor that the read callback
// advances. The outer function checks the signature and owns the libpng structures, the row buffer
// and the row pointers; the inner one does the work that may fail. A libpng error jumps back to
// the inner function's setjmp, which returns false, so the same cleanup runs after success and
// failure. Rows are first read whole with one byte per sample, and only then is the picture begun
// and filled.
struct PngSource {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
};

void pngRead(png_structp png, png_bytep out, png_size_t count) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  // The position never passes the size, so the subtraction cannot wrap. png_error does not return,
  // so the copy runs only when all the bytes are there.
  if (src->size - src->pos < count) png_error(png, "truncated");
  std::memcpy(out, src->data + src->pos, count);
  src->pos += count;
}

// libpng requires that an error handler never returns; the jump lands at the setjmp in readPng.
[[noreturn]] void pngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngQuiet(png_structp, png_const_charp) {}

// Stretches a sample of fewer than 8 bits to the full range: the 2-bit value 2 becomes 2 * 255 / 3
// = 170.
std::uint8_t scaleLevel(unsigned value, unsigned bits) {
  if (bits >= 8) return std::uint8_t(value);
  return std::uint8_t(value * 255 / ((1u << bits) - 1));
}

// Reads the whole picture into `rows` (one pointer per line into `buffer`),
// everything libpng may jump out of. False on any error.
bool readPng(png_structp png, png_infop info, PngSource& src, VktImage& image,
             std::vector<std::uint8_t>& buffer, std::vector<png_bytep>& rows) {
  // Must be armed before the libpng calls below, since each may jump here. The buffer and row
  // pointers belong to the caller, so they are still released normally after a jump.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &src, pngRead);
  png_set_user_limits(png, kVktImageMaxSide, kVktImageMaxSide);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int bitDepth = png_get_bit_depth(png, info);
  const int colorType = png_get_color_type(png, info);
  if (!vktImageSizeAcceptable(width, height)) return false;
  if (bitDepth == 16) png_set_strip_16(png);
  // Packing spreads samples of 1, 2 or 4 bits to one byte each without scaling them, so palette
  // indices stay usable and grey levels still need scaleLevel.
  if (bitDepth < 8) png_set_packing(png);
  // Lets png_read_image run all the passes of an interlaced file; it has to be set before the info
  // is updated.
  png_set_interlace_handling(png);
  // From here the row size and channel count describe the transformed rows, while bitDepth still
  // holds the file's own depth.
  png_read_update_info(png, info);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  const int channels = png_get_channels(png, info);
  // Guarantees that the pixel loop's index of x * channels plus a channel stays inside the row.
  if (rowBytes < std::size_t(width) * channels) return false;
  buffer.resize(rowBytes * height);
  rows.resize(height);
  // The pointers hold only while the buffer is not resized again.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = buffer.data() + rowBytes * y;
  png_read_image(png, rows.data());

  const unsigned depth = unsigned(bitDepth);
  const bool palette = colorType == PNG_COLOR_TYPE_PALETTE;
  const bool grey = (colorType & PNG_COLOR_MASK_COLOR) == 0;
  if (!VktImageAccess::Begin(image, width, height, palette || grey ? vktIndexedDepth(depth) : 24))
    return false;

  png_bytep transAlpha = nullptr;
  int transCount = 0;
  png_color_16p transColor = nullptr;
  const bool hasTrns = png_get_tRNS(png, info, &transAlpha, &transCount, &transColor) != 0;
  // The bits left in a sample after the transforms: 16 becomes 8, other depths stay.
  const unsigned key = depth == 16 ? 8 : depth;
  // The colour key takes the same path as the samples so that the two can match: a 4-bit grey key
  // of 9 becomes 153, and a 16-bit 0x1234 becomes 0x12.
  auto keyValue = [&](png_uint_16 v) { return scaleLevel(depth == 16 ? v >> 8 : v & ((1u << key) - 1), key); };

  std::vector<VktRgb> colours;
  if (palette) {
    png_colorp plte = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &plte, &count) == 0) return false;
    for (int i = 0; i < count; ++i) colours.push_back(VktRgb{plte[i].red, plte[i].green, plte[i].blue});
  } else if (grey) {
    colours = vktGreyPalette(key);
    if (hasTrns && transColor != nullptr) {
      const std::uint8_t g = keyValue(transColor->gray);
      VktImageAccess::SetTransparent(image, VktRgb{g, g, g});
    }
  } else if (hasTrns && transColor != nullptr) {
    VktImageAccess::SetTransparent(image, VktRgb{keyValue(transColor->red), keyValue(transColor->green),
                                                 keyValue(transColor->blue)});
  }

  // A colour key alone creates no alpha plane; that takes an alpha channel or a palette with a
  // transparency table.
  const bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || (palette && hasTrns && transAlpha != nullptr);
  for (png_uint_32 y = 0; y < height; ++y) {
    const std::uint8_t* s = rows[y];
    std::uint8_t* a = alpha ? VktImageAccess::AlphaRowFromTop(image, y) : nullptr;
    for (png_uint_32 x = 0; x < width; ++x) {
      VktRgb c;
      std::uint8_t av = 255;
      if (palette) {
        const unsigned index = s[x];
        c = index < colours.size() ? colours[index] : kVktBlack;
        // The table may be shorter than the palette; with three entries, indices from 3 up stay
        // opaque.
        if (transAlpha != nullptr && int(index) < transCount) av = transAlpha[index];
      } else if (grey) {
        const std::uint8_t g = scaleLevel(s[x * channels], key);
        c = VktRgb{g, g, g};
        if (channels == 2) av = s[x * 2 + 1];
      } else {
        c = VktRgb{s[x * channels], s[x * channels + 1], s[x * channels + 2]};
        if (channels == 4) av = s[x * 4 + 3];
      }
      VktImageAccess::PutTop(image, x, y, c);
      if (a != nullptr) a[x] = av;
    }
  }
  VktImageAccess::SetPalette(image, std::move(colours));
  return true;
}

}  // namespace

bool vktDecodePng(const std::uint8_t* data, std::size_t size, VktImage& image) {
  // The size test comes first because the signature check reads eight bytes.
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngQuiet);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  PngSource src{data, size, 0};
  std::vector<std::uint8_t> buffer;
  std::vector<png_bytep> rows;
  const bool ok = readPng(png, info, src, image, buffer, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  return ok;
}
