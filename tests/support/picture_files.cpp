/*
 * Encodes small images in memory and returns each finished file as a byte string. The PNG and GIF
 * writers give their library a pointer to the result string and a callback that appends to it, so
 * the bytes arrive as the library emits them. The JPEG writer lets the library fill its own buffer
 * and copies that at the end, and the BMP writer lays out headers and rows by hand with put16 and
 * put32. Pixels come in with the top row first, and BMP alone turns them over.
 */
#include "support/picture_files.h"

#include <cstdio>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include <stdexcept>

namespace vkt_test {

namespace {

void pngWrite(png_structp png, png_bytep data, png_size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}
void pngFlush(png_structp) {}

// Low byte first, the byte order of BMP fields: 0x0102 is written as 02 01. Bits above the
// sixteenth are dropped.
void put16(std::string& s, std::uint32_t v) {
  s.push_back(char(v & 0xFF));
  s.push_back(char((v >> 8) & 0xFF));
}
void put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::string pngFile(const PngSpec& spec) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // An error libpng raises in a later call jumps back to this line and leaves as an exception.
  if (setjmp(png_jmpbuf(png))) throw std::runtime_error("png fixture");
  png_set_write_fn(png, &out, pngWrite, pngFlush);
  png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colorType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> plte;
  for (const Rgba& c : spec.palette) plte.push_back(png_color{c.r, c.g, c.b});
  if (!plte.empty()) png_set_PLTE(png, info, plte.data(), int(plte.size()));
  std::vector<png_byte> alphas;
  png_color_16 key{};
  if (!spec.trns.empty()) {
    // A palette image gets one alpha per palette entry, while the other types get a single colour
    // key. Every type but 0 and 3 reads three entries, so `trns` must hold R, G and B there.
    if (spec.colorType == 3) {
      for (std::uint16_t a : spec.trns) alphas.push_back(png_byte(a));
      png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
    } else {
      if (spec.colorType == 0) key.gray = spec.trns[0];
      else key.red = spec.trns[0], key.green = spec.trns[1], key.blue = spec.trns[2];
      png_set_tRNS(png, info, nullptr, 0, &key);
    }
  }
  // Writes the chunks that precede the pixels, so the header, palette and transparency must be set
  // by now.
  png_write_info(png, info);
  const int channels = spec.colorType == 2 ? 3 : spec.colorType == 4 ? 2 : spec.colorType == 6 ? 4 : 1;
  const std::size_t perRow = std::size_t(spec.width) * channels;
  for (std::uint32_t y = 0; y < spec.height; ++y) {
    // Bits are rounded up to whole bytes, plus one spare: 3 samples of 4 bits take (12 + 7) / 8 =
    // 2 bytes, so the row has 3 and libpng reads the first 2.
    std::vector<png_byte> row((perRow * spec.bitDepth + 7) / 8 + 1, 0);
    for (std::size_t i = 0; i < perRow; ++i) {
      // `samples` must hold width * channels * height entries, as the index isn't checked.
      const std::uint16_t v = spec.samples[y * perRow + i];
      if (spec.bitDepth == 16) {
        row[i * 2] = png_byte(v >> 8);
        row[i * 2 + 1] = png_byte(v & 0xFF);
      } else if (spec.bitDepth == 8) {
        row[i] = png_byte(v);
      } else {
        const std::size_t bit = i * spec.bitDepth;
        // Packed samples fill a byte from its high bits. At depth 2, sample 1 starts at bit 2 and
        // is shifted by 8 - 2 - 2 = 4, so the value 3 becomes 0x30. A value wider than the depth
        // would spill into the sample before it.
        row[bit / 8] |= png_byte(v << (8 - spec.bitDepth - bit % 8));
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string jpegFile(std::uint32_t width, std::uint32_t height, const std::vector<Rgba>& pixels) {
  jpeg_compress_struct info{};
  jpeg_error_mgr err{};
  // The error handler has to be in place before jpeg_create_compress, which may already report
  // through it.
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  // A null buffer of size 0 makes libjpeg allocate the memory itself; the caller then owns it and
  // frees it below.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set first; the quality follows
  // because this call would reset it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(std::size_t(width) * 3);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const Rgba& c = pixels[std::size_t(y) * width + x];
      row[x * 3] = c.r, row[x * 3 + 1] = c.g, row[x * 3 + 2] = c.b;
    }
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&info, &p, 1);
  }
  jpeg_finish_compress(&info);
  // Buffer and size are final only after jpeg_finish_compress, and the bytes are copied before the
  // buffer is freed.
  std::string out(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

namespace {
int gifWrite(GifFileType* gif, const GifByteType* data, int size) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), std::size_t(size));
  // giflib takes any count other than `size` as a failed write.
  return size;
}
}  // namespace

std::string gifFile(int screenWidth, int screenHeight, const std::vector<Rgba>& palette,
                    const std::vector<GifFrameSpec>& frames) {
  std::string out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, gifWrite, &error);
  std::vector<GifColorType> colours;
  for (const Rgba& c : palette) colours.push_back(GifColorType{c.r, c.g, c.b});
  // giflib makes a map only for a colour count that is a power of two, so the palette must have 2,
  // 4, 8 ... 256 entries.
  ColorMapObject* map = GifMakeMapObject(int(colours.size()), colours.data());
  // Graphics control extensions belong to GIF89a. The version goes out with the screen descriptor,
  // so it is chosen before that call.
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, map);
  for (const GifFrameSpec& f : frames) {
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.DelayTime = f.delay;
    gcb.TransparentColor = f.transparent;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    // The extension applies to the image that follows it, so it is written before each frame's
    // descriptor.
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
    EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, false, nullptr);
    // EGifPutLine wants writable pixels, hence the copy of the frame's indices.
    std::vector<GifPixelType> line(f.indices);
    for (int y = 0; y < f.height; ++y) EGifPutLine(gif, line.data() + y * f.width, f.width);
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

std::string bmpFile(std::uint32_t width, std::uint32_t height, int bpp, const std::vector<Rgba>& pixels,
                    const std::vector<Rgba>& palette) {
  // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits give (72 + 31) / 32 = 3 words,
  // so 12 bytes for 9 bytes of colour.
  const std::uint32_t stride = ((width * bpp + 31) / 32) * 4;
  // The pixels start after the 14-byte file header, the 40-byte info header and 4 bytes per
  // palette entry.
  const std::uint32_t offBits = 14 + 40 + std::uint32_t(palette.size()) * 4;
  std::string out = "BM";
  put32(out, offBits + stride * height);
  put32(out, 0);
  put32(out, offBits);
  put32(out, 40);
  put32(out, width);
  // A positive height declares the rows bottom-up, which the row loop below must match.
  put32(out, height);
  put16(out, 1);
  put16(out, std::uint32_t(bpp));
  put32(out, 0);
  put32(out, stride * height);
  put32(out, 0);
  put32(out, 0);
  put32(out, std::uint32_t(palette.size()));
  put32(out, 0);
  for (const Rgba& c : palette) {
    out.push_back(char(c.b));
    out.push_back(char(c.g));
    out.push_back(char(c.r));
    out.push_back('\0');
  }
  for (std::uint32_t line = 0; line < height; ++line) {
    const std::uint32_t y = height - 1 - line;  // bottom-up
    std::string row;
    for (std::uint32_t x = 0; x < width; ++x) {
      const Rgba& c = pixels[std::size_t(y) * width + x];
      if (bpp == 8) {
        row.push_back(char(c.r));
        continue;
      }
      row.push_back(char(c.b));
      row.push_back(char(c.g));
      row.push_back(char(c.r));
      if (bpp == 32) row.push_back(char(c.a));
    }
    row.resize(stride, '\0');
    out += row;
  }
  return out;
}

}  // namespace vkt_test
