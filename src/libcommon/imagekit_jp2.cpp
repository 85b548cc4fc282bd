// The imaging kit's JPEG 2000 decoder (OpenJPEG): jp2 files and bare
// codestreams (j2k, jpc). One or two components are grey (with alpha),
// three or four colour (with alpha); samples of other precisions are scaled
// to 8 bits.
#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "libcommon/imagekit_codecs.h"

namespace {

struct Jp2Source {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
};

OPJ_SIZE_T jp2Read(void* out, OPJ_SIZE_T count, void* user) {
  auto* src = static_cast<Jp2Source*>(user);
  if (src->pos >= src->size) return OPJ_SIZE_T(-1);
  const std::size_t n = std::min<std::size_t>(count, src->size - src->pos);
  std::memcpy(out, src->data + src->pos, n);
  src->pos += n;
  return n;
}
OPJ_OFF_T jp2Skip(OPJ_OFF_T count, void* user) {
  auto* src = static_cast<Jp2Source*>(user);
  if (count < 0 || std::uint64_t(count) > src->size - src->pos) return -1;
  src->pos += std::size_t(count);
  return count;
}
OPJ_BOOL jp2Seek(OPJ_OFF_T offset, void* user) {
  auto* src = static_cast<Jp2Source*>(user);
  if (offset < 0 || std::uint64_t(offset) > src->size) return OPJ_FALSE;
  src->pos = std::size_t(offset);
  return OPJ_TRUE;
}
void jp2Quiet(const char*, void*) {}

std::uint8_t sample(const opj_image_comp_t& comp, std::uint32_t x, std::uint32_t y) {
  const std::uint32_t cx = std::min<std::uint32_t>(x / std::max<OPJ_UINT32>(comp.dx, 1), comp.w - 1);
  const std::uint32_t cy = std::min<std::uint32_t>(y / std::max<OPJ_UINT32>(comp.dy, 1), comp.h - 1);
  std::int64_t v = comp.data[std::size_t(cy) * comp.w + cx];
  if (comp.sgnd) v += std::int64_t(1) << (comp.prec - 1);
  if (comp.prec > 8) v >>= (comp.prec - 8);
  else if (comp.prec < 8) v = v * 255 / ((std::int64_t(1) << comp.prec) - 1);
  return std::uint8_t(std::clamp<std::int64_t>(v, 0, 255));
}

// True when the codestream's size marker (SOC then SIZ, bare or inside the
// jp2c box) declares a picture the kit can take: a size within the cap, one
// to four components, and tiles averaging 64 x 64 pixels or more (any
// picture may have 64). OpenJPEG sets up every tile and component while it
// reads the header, so a few bytes declaring tens of thousands of tiny tiles
// or thousands of components cost seconds and hundreds of megabytes before
// a single sample is decoded. Without a size marker OpenJPEG refuses alone.
bool declaredSizeAcceptable(const std::uint8_t* data, std::size_t size) {
  static const std::uint8_t kStart[] = {0xFF, 0x4F, 0xFF, 0x51};
  const std::uint8_t* at = std::search(data, data + size, std::begin(kStart), std::end(kStart));
  // Lsiz, Rsiz, eight 32-bit fields and Csiz follow the two markers.
  if (std::size_t(data + size - at) < 4 + 2 + 2 + 32 + 2) return true;
  const std::uint8_t* p = at + 8;
  const std::uint64_t xsiz = vktBe32(p), ysiz = vktBe32(p + 4), x0 = vktBe32(p + 8), y0 = vktBe32(p + 12);
  const std::uint64_t xt = vktBe32(p + 16), yt = vktBe32(p + 20), xt0 = vktBe32(p + 24), yt0 = vktBe32(p + 28);
  const unsigned components = (unsigned(p[32]) << 8) | p[33];
  if (xsiz <= x0 || ysiz <= y0 || xt == 0 || yt == 0 || xt0 > x0 || yt0 > y0) return false;
  if (!vktImageSizeAcceptable(xsiz - x0, ysiz - y0) || components < 1 || components > 4) return false;
  const std::uint64_t tiles = ((xsiz - xt0 + xt - 1) / xt) * ((ysiz - yt0 + yt - 1) / yt);
  return tiles <= std::max<std::uint64_t>(64, (xsiz - x0) * (ysiz - y0) / (64 * 64));
}

bool readJp2(opj_codec_t* codec, opj_stream_t* stream, opj_image_t*& picture, VktImage& image) {
  opj_dparameters_t params;
  opj_set_default_decoder_parameters(&params);
  if (!opj_setup_decoder(codec, &params)) return false;
  if (!opj_read_header(stream, codec, &picture) || picture == nullptr) return false;
  if (picture->x1 <= picture->x0 || picture->y1 <= picture->y0) return false;
  const std::uint64_t width = picture->x1 - picture->x0;
  const std::uint64_t height = picture->y1 - picture->y0;
  if (!vktImageSizeAcceptable(width, height)) return false;
  if (picture->numcomps < 1 || picture->numcomps > 4) return false;
  if (!opj_decode(codec, stream, picture) || !opj_end_decompress(codec, stream)) return false;
  for (OPJ_UINT32 i = 0; i < picture->numcomps; ++i) {
    const opj_image_comp_t& comp = picture->comps[i];
    if (comp.data == nullptr || comp.w == 0 || comp.h == 0 || comp.prec < 1 || comp.prec > 31) return false;
  }
  const bool grey = picture->numcomps <= 2;
  const bool alpha = picture->numcomps == 2 || picture->numcomps == 4;
  if (!VktImageAccess::Begin(image, width, height, grey ? 8 : 24)) return false;
  if (grey) VktImageAccess::SetPalette(image, vktGreyPalette(8));
  const opj_image_comp_t* c = picture->comps;
  for (std::uint32_t y = 0; y < height; ++y) {
    std::uint8_t* a = alpha ? VktImageAccess::AlphaRowFromTop(image, y) : nullptr;
    for (std::uint32_t x = 0; x < width; ++x) {
      if (grey) {
        const std::uint8_t g = sample(c[0], x, y);
        VktImageAccess::PutTop(image, x, y, VktRgb{g, g, g});
      } else {
        VktImageAccess::PutTop(image, x, y, VktRgb{sample(c[0], x, y), sample(c[1], x, y), sample(c[2], x, y)});
      }
      if (a != nullptr) a[x] = sample(c[picture->numcomps - 1], x, y);
    }
  }
  return true;
}

}  // namespace

bool vktDecodeJpeg2000(const std::uint8_t* data, std::size_t size, int format, VktImage& image) {
  if (size < 4 || !declaredSizeAcceptable(data, size)) return false;
  opj_codec_t* codec = opj_create_decompress(format == VKT_IMAGE_FORMAT_JP2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
  if (codec == nullptr) return false;
  opj_set_info_handler(codec, jp2Quiet, nullptr);
  opj_set_warning_handler(codec, jp2Quiet, nullptr);
  opj_set_error_handler(codec, jp2Quiet, nullptr);
  // The whole file is in memory: a read buffer larger than the file (the
  // library's default is a megabyte) only costs its allocation.
  opj_stream_t* stream = opj_stream_create(std::min<std::size_t>(size, OPJ_J2K_STREAM_CHUNK_SIZE), OPJ_TRUE);
  if (stream == nullptr) {
    opj_destroy_codec(codec);
    return false;
  }
  Jp2Source src{data, size, 0};
  opj_stream_set_user_data(stream, &src, nullptr);
  opj_stream_set_user_data_length(stream, size);
  opj_stream_set_read_function(stream, jp2Read);
  opj_stream_set_skip_function(stream, jp2Skip);
  opj_stream_set_seek_function(stream, jp2Seek);
  opj_image_t* picture = nullptr;
  const bool ok = readJp2(codec, stream, picture, image);
  if (picture != nullptr) opj_image_destroy(picture);
  opj_stream_destroy(stream);
  opj_destroy_codec(codec);
  return ok;
}
