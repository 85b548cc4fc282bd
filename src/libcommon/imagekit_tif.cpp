// The imaging kit's TIFF decoder (libtiff): the first directory, through the
// library's RGBA reader so every photometric form it knows is served.
// Palette and grey sources keep their depth; extra samples give the alpha
// plane.
#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "libcommon/imagekit_codecs.h"

namespace {

// The bytes are borrowed, not copied, so they must outlive the TIFF handle that reads through
// this. pos may lie beyond size after a seek; tifRead then answers 0.
struct TifSource {
  const std::uint8_t* data;
  std::size_t size;
  std::uint64_t pos;
};

tmsize_t tifRead(thandle_t handle, void* out, tmsize_t count) {
  auto* src = static_cast<TifSource*>(handle);
  if (count <= 0 || src->pos >= src->size) return 0;
  // The test above leaves at least one byte, so the subtraction cannot wrap. With size 100, pos 90
  // and count 16, 10 bytes are copied and libtiff sees a short read.
  const std::size_t n = std::min<std::uint64_t>(std::uint64_t(count), src->size - src->pos);
  std::memcpy(out, src->data + src->pos, n);
  src->pos += n;
  return tmsize_t(n);
}
tmsize_t tifWrite(thandle_t, void*, tmsize_t) { return 0; }
toff_t tifSeek(thandle_t handle, toff_t offset, int whence) {
  auto* src = static_cast<TifSource*>(handle);
  std::uint64_t base = whence == SEEK_CUR ? src->pos : whence == SEEK_END ? src->size : 0;
  // Refuses a sum that would wrap past 64 bits and leaves pos as it was: base 10 with offset
  // UINT64_MAX - 9 fails.
  if (offset > UINT64_MAX - base) return toff_t(-1);
  src->pos = base + offset;
  return src->pos;
}
int tifClose(thandle_t) { return 0; }
toff_t tifSize(thandle_t handle) { return static_cast<TifSource*>(handle)->size; }
// Answering 0 tells libtiff that no mapping is available, so it fetches data through tifRead and
// tifSeek.
int tifMap(thandle_t, void**, toff_t*) { return 0; }
void tifUnmap(thandle_t, void*, toff_t) {}

bool readTif(TIFF* tif, VktImage& image) {
  std::uint32_t width = 0, height = 0;
  std::uint16_t bits = 1, samples = 1, photometric = PHOTOMETRIC_MINISWHITE, extra = 0;
  std::uint16_t* extraTypes = nullptr;
  if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height))
    return false;
  // Must come before the raster is allocated, because both numbers come straight from the file.
  if (!vktImageSizeAcceptable(width, height)) return false;
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extra, &extraTypes);
  // A file without this tag keeps the MINISWHITE set above, so a single-channel one still counts
  // as grey.
  TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
  char message[1024] = {};
  if (!TIFFRGBAImageOK(tif, message)) return false;
  const bool palette = photometric == PHOTOMETRIC_PALETTE;
  // Extra samples are left out of the count: grey plus alpha has samples 2 and extra 1, which
  // gives 1 and stays grey.
  const bool grey = (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE) &&
                    samples - extra == 1;
  std::vector<VktRgb> colours;
  if (palette) {
    std::uint16_t *r = nullptr, *g = nullptr, *b = nullptr;
    // The colour map holds 2^bits entries per channel, 256 at 8 bits. Its values are 16 bits wide
    // and the loop keeps the high byte, so 0xFFFF becomes 255.
    if (bits > 8 || !TIFFGetField(tif, TIFFTAG_COLORMAP, &r, &g, &b)) return false;
    for (unsigned i = 0; i < (1u << bits); ++i)
      colours.push_back(VktRgb{std::uint8_t(r[i] >> 8), std::uint8_t(g[i] >> 8), std::uint8_t(b[i] >> 8)});
  } else if (grey) {
    // Depths without a palette of their own are rounded: 16-bit grey uses the 8-bit one, 3 to 7
    // bits use the 4-bit one.
    colours = vktGreyPalette(bits >= 8 ? 8 : bits == 1 ? 1 : bits == 2 ? 2 : 4);
  }
  // Widened before multiplying, so the product is not cut to 32 bits where size_t is larger.
  std::vector<std::uint32_t> raster(std::size_t(width) * height);
  // Top-left orientation puts the top row first, so row y of the raster is the y that PutTop
  // takes. The final 0 asks libtiff to carry on after a read error instead of stopping at the
  // first.
  if (!TIFFReadRGBAImageOriented(tif, width, height, raster.data(), ORIENTATION_TOPLEFT, 0)) return false;
  if (!VktImageAccess::Begin(image, width, height, palette || grey ? vktIndexedDepth(std::min<unsigned>(bits, 8)) : 24))
    return false;
  const bool alpha = extra > 0;
  for (std::uint32_t y = 0; y < height; ++y) {
    std::uint8_t* a = alpha ? VktImageAccess::AlphaRowFromTop(image, y) : nullptr;
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::uint32_t p = raster[std::size_t(y) * width + x];
      VktImageAccess::PutTop(image, x, y,
                             VktRgb{std::uint8_t(TIFFGetR(p)), std::uint8_t(TIFFGetG(p)), std::uint8_t(TIFFGetB(p))});
      if (a != nullptr) a[x] = std::uint8_t(TIFFGetA(p));
    }
  }
  VktImageAccess::SetPalette(image, std::move(colours));
  return true;
}

}  // namespace

bool vktDecodeTif(const std::uint8_t* data, std::size_t size, VktImage& image) {
  if (size < 8) return false;
  // libtiff reports through process-wide handlers; the kit answers false
  // instead of printing.
  static std::once_flag quiet;
  std::call_once(quiet, [] {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
  });
  // Lives on this stack frame; that is enough because the handle is closed before returning.
  TifSource src{data, size, 0};
  TIFF* tif = TIFFClientOpen("memory", "rm", &src, tifRead, tifWrite, tifSeek, tifClose, tifSize, tifMap, tifUnmap);
  if (tif == nullptr) return false;
  // readTif returns early in many places and never closes the handle, so the single TIFFClose
  // below serves success and failure alike.
  const bool ok = readTif(tif, image);
  TIFFClose(tif);
  return ok;
}
