// The imaging kit's JPEG decoder (libjpeg-turbo): the accurate integer IDCT
// and the default upsampling, so a file decodes to the same bytes on every
// machine. Grey files report 8 bits with a grey palette; CMYK files are not
// decoded.
#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

#include <csetjmp>

#include "libcommon/imagekit_codecs.h"

namespace {

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

[[noreturn]] void jpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void jpegQuiet(j_common_ptr) {}

// Everything libjpeg may jump out of; `info` is set up by the caller.
bool readJpeg(jpeg_decompress_struct& info, JpegError& err, const std::uint8_t* data, std::size_t size,
              VktImage& image) {
  if (setjmp(err.jump)) return false;
  jpeg_create_decompress(&info);
  // Big progressive pictures keep their coefficients in memory; past this
  // the library fails instead of growing further.
  info.mem->max_memory_to_use = 512L * 1024 * 1024;
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
  if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) return false;
  if (!vktImageSizeAcceptable(info.image_width, info.image_height)) return false;
  const bool grey = info.jpeg_color_space == JCS_GRAYSCALE;
  info.out_color_space = JCS_EXT_BGR;
  info.dct_method = JDCT_ISLOW;
  jpeg_start_decompress(&info);
  if (info.output_width != info.image_width || info.output_height != info.image_height ||
      info.output_components != 3)
    return false;
  if (!VktImageAccess::Begin(image, info.output_width, info.output_height, grey ? 8 : 24)) return false;
  if (grey) VktImageAccess::SetPalette(image, vktGreyPalette(8));
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = VktImageAccess::RowFromTop(image, info.output_scanline);
    if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

bool vktDecodeJpg(const std::uint8_t* data, std::size_t size, VktImage& image) {
  if (size < 2 || data[0] != 0xFF || data[1] != 0xD8) return false;
  jpeg_decompress_struct info{};
  JpegError err{};
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegFail;
  err.mgr.output_message = jpegQuiet;
  const bool ok = readJpeg(info, err, data, size, image);
  jpeg_destroy_decompress(&info);
  return ok;
}
