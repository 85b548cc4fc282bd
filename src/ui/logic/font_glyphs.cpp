/*
 * Sorts font source files by extension, builds the row and glyph texts, has BDF sources converted
 * to a font-row bitmap, and reads or edits that bitmap. The file readers go through one open
 * helper, which sorts failures into missing, denied or other so that callers can word their own
 * messages. A merge first checks the glyph's size, then decodes the font-row bitmap for its
 * colours and also parses its raw bytes. Where the raw layout is one that can be patched, only the
 * cell's pixels change; otherwise the decoded image is edited and encoded again. Image calls that
 * take a pixel count y from the bottom line, while cells and bands count from the top, hence the
 * repeated height - 1 - y.
 */
#include "ui/logic/font_glyphs.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <memory>

#include "libcommon/comm_files.h"
#include "libcommon/comm_ini.h"
#include "libcommon/comm_process.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "ui/logic/stringutllib.h"

namespace vkt::ui {

namespace {

std::wstring upper(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

// The width in the format is a minimum, so "0x%02x" gives 0x05 for 5 but 0x100 for 256.
std::wstring hexText(const wchar_t* format, int value) {
  wchar_t text[32];
  std::swprintf(text, 32, format, static_cast<unsigned>(value));
  return text;
}

// Closes the handle on every return path; unique_ptr does not call it for a null pointer.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Why a file could not be opened: missing, access denied, anything else.
enum class OpenFailure { Missing, Denied, Other };

// `failure` is written only when the open fails, so callers give it a starting value.
File openFile(const std::wstring& path, const char* mode, OpenFailure& failure) {
  // Cleared first so that a value left by an earlier call cannot be taken for the reason of this
  // failure.
  errno = 0;
  std::FILE* f = std::fopen(plat::narrowPath(plat::resolvePath(path)).c_str(), mode);
  if (f != nullptr) return File(f);
  // A read-only file system counts as denied, which matters for the "r+b" open in MergeGlyph.
  failure = errno == ENOENT                                     ? OpenFailure::Missing
            : errno == EACCES || errno == EPERM || errno == EROFS ? OpenFailure::Denied
                                                                  : OpenFailure::Other;
  return nullptr;
}

// The whole file through an open handle; false with the failure's message.
bool readWhole(const std::wstring& path, const char* mode, std::string& bytes, std::wstring& error,
               const std::wstring& missing, const std::wstring& denied, const std::wstring& other) {
  OpenFailure failure = OpenFailure::Other;
  File f = openFile(path, mode, failure);
  if (!f) {
    error = failure == OpenFailure::Missing ? missing : failure == OpenFailure::Denied ? denied : other;
    return false;
  }
  // Data is appended in pieces of up to 64 KB, so `bytes` must come in empty. An empty file gives
  // true with no bytes, and it is the decoder that then has to refuse it.
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) bytes.append(buffer, n);
  return true;
}

// Negative results become 0, so the size comparisons in MergeGlyph never see a negative number.
std::int32_t hexValue(const std::wstring& text) {
  const std::int32_t v = CStringUtlLib().HexStrToInt(text);
  return v < 0 ? 0 : v;
}

// ----- the raw BMP layout of the font-row bitmap -------------------------------------------------

std::uint32_t le32(const std::string& b, std::size_t at) {
  // Each byte goes through unsigned char, since a plain char of 0x80 or more could be
  // sign-extended and spoil the higher bits. The caller must make sure that at + 3 lies inside the
  // string.
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t le16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// An uncompressed BMP whose pixels can be written in place.
struct RawBmp {
  // `bits` is the file offset of the first stored line and `stride` the bytes per line with
  // padding. The values hold only after Parse has returned true.
  std::size_t bits = 0, stride = 0;
  std::int64_t width = 0, height = 0;
  bool topDown = false;
  unsigned bpp = 0;
  std::vector<VktRgb> palette;

  // Accepts only layouts that Set can patch and checks that the whole pixel area lies inside the
  // file, because Set itself checks no bounds. The palette is appended to, so each object is
  // parsed once.
  bool Parse(const std::string& b) {
    // 54 bytes are the file header of 14 and the smallest accepted info header of 40, which covers
    // each fixed offset read below.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
    const std::uint32_t headerSize = le32(b, 14);
    if (headerSize < 40 || 14 + static_cast<std::size_t>(headerSize) > b.size()) return false;
    width = static_cast<std::int32_t>(le32(b, 18));
    const std::int32_t h = static_cast<std::int32_t>(le32(b, 22));
    topDown = h < 0;
    // A negative height marks lines stored from the top. It is widened before the sign changes, as
    // the smallest 32-bit value has no positive counterpart in 32 bits.
    height = topDown ? -static_cast<std::int64_t>(h) : h;
    bpp = le16(b, 28);
    if (le32(b, 30) != 0 || width <= 0 || height <= 0) return false;  // compressed or bit fields
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
    bits = le32(b, 10);
    // Lines are padded to a multiple of 4 bytes: 10 pixels at 24 bits need 30 bytes, and (240 +
    // 31) / 32 * 4 gives 32.
    stride = (static_cast<std::size_t>(width) * bpp + 31) / 32 * 4;
    // Testing `bits` first keeps the subtraction from wrapping below zero.
    if (bits > b.size() || stride * static_cast<std::size_t>(height) > b.size() - bits) return false;
    if (bpp <= 8) {
      std::size_t count = le32(b, 46);
      // A count of 0 stands for the full table, 256 colours at 8 bits; a larger count than the
      // depth can index is cut to the same size. The palette is therefore never empty at these
      // depths.
      if (count == 0 || count > (1u << bpp)) count = 1u << bpp;
      const std::size_t at = 14 + headerSize;
      if (at + 4 * count > bits) return false;
      for (std::size_t i = 0; i < count; ++i) {
        // File entries are four bytes in the order blue, green, red and one unused, hence the
        // reversed offsets.
        palette.push_back({static_cast<std::uint8_t>(b[at + 4 * i + 2]), static_cast<std::uint8_t>(b[at + 4 * i + 1]),
                           static_cast<std::uint8_t>(b[at + 4 * i])});
      }
    }
    return true;
  }

  // Picks the palette entry with the smallest squared RGB distance. On a tie the lower index
  // stays, because only a strictly smaller distance replaces it.
  unsigned nearest(VktRgb c) const {
    unsigned best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < palette.size(); ++i) {
      const long dr = long(palette[i].r) - c.r, dg = long(palette[i].g) - c.g, db = long(palette[i].b) - c.b;
      const long d = dr * dr + dg * dg + db * db;
      if (bestDistance < 0 || d < bestDistance) {
        best = static_cast<unsigned>(i);
        bestDistance = d;
      }
    }
    return best;
  }

  // Pixel (x, y) counted from the top line.
  void Set(std::string& b, std::int64_t x, std::int64_t yTop, VktRgb c) const {
    // Files with a positive height store the bottom line first, so the top line is the last one in
    // the file.
    const std::int64_t line = topDown ? yTop : height - 1 - yTop;
    const std::size_t row = bits + static_cast<std::size_t>(line) * stride;
    auto* p = reinterpret_cast<unsigned char*>(b.data()) + row;
    switch (bpp) {
      case 1:
      case 4:
      case 8: {
        const unsigned index = nearest(c);
        const std::size_t bit = static_cast<std::size_t>(x) * bpp;
        // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 2 starts at bit 8
        // and gets shift 4, mask 0xF0 in byte 1; x = 3 gets shift 0, mask 0x0F in the same byte.
        // The mask keeps the neighbouring pixels.
        const unsigned shift = 8 - bpp - static_cast<unsigned>(bit % 8);
        const unsigned mask = ((1u << bpp) - 1) << shift;
        p[bit / 8] = static_cast<unsigned char>((p[bit / 8] & ~mask) | ((index << shift) & mask));
        break;
      }
      case 16: {
        // Parse lets only uncompressed files through, where 16 bits mean five per channel with red
        // on top: pure red becomes 0x7C00, stored as 00 7C.
        const unsigned v = (c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3);
        p[2 * x] = static_cast<unsigned char>(v & 0xFF);
        p[2 * x + 1] = static_cast<unsigned char>(v >> 8);
        break;
      }
      default: {
        // Serves 24 and 32 bits; at 32 the fourth byte of the pixel keeps its value.
        const std::size_t at = static_cast<std::size_t>(x) * (bpp / 8);
        p[at] = c.b;
        p[at + 1] = c.g;
        p[at + 2] = c.r;
        break;
      }
    }
  }
};

}  // namespace

std::wstring NoGlyphPreviewText(FontSourceKind kind) {
  const wchar_t* name = kind == FontSourceKind::Ftg        ? L"An FTG font"
                        : kind == FontSourceKind::Vux      ? L"A VUX vector font"
                        : kind == FontSourceKind::TrueType ? L"A TrueType font"
                        : kind == FontSourceKind::Fnt      ? L"An FNT vector font"
                                                           : nullptr;
  // None, Bdf and Bitmap all end here with an empty text, so an empty result alone does not mean
  // that there are glyphs to show.
  if (name == nullptr) return {};
  return std::wstring(name) +
         L" has no preview: it goes into the phone as it is and the phone's font engine draws it; only bitmap and "
         L"BDF fonts have glyphs to show here.";
}

FontSourceKind FontSourceKindOf(const std::wstring& fileName) {
  const std::size_t dot = fileName.rfind(L'.');
  if (dot == std::wstring::npos) return FontSourceKind::None;
  const std::wstring ext = upper(fileName.substr(dot));
  if (ext == L".BDF") return FontSourceKind::Bdf;
  if (ext == L".FTG") return FontSourceKind::Ftg;
  if (ext == L".VUX") return FontSourceKind::Vux;
  if (ext == L".TTF") return FontSourceKind::TrueType;
  if (ext == L".FNT") return FontSourceKind::Fnt;
  // Any other extension counts as a bitmap; whether it really is one shows only when it is
  // decoded.
  return FontSourceKind::Bitmap;
}

std::wstring FontBitmapPathOf(const std::wstring& fontFullPath) {
  std::size_t at = fontFullPath.rfind(L".bdf");
  if (at == std::wstring::npos) at = fontFullPath.rfind(L".BDF");
  if (at == std::wstring::npos) return fontFullPath;
  // The text after the extension is kept: "a.bdf.old" becomes "a.bmp.old".
  return fontFullPath.substr(0, at) + L".bmp" + fontFullPath.substr(at + 4);
}

std::vector<std::wstring> FontRowTexts(int rowStart, int rowCount) {
  std::vector<std::wstring> out;
  for (int i = 0; i < rowCount; ++i) out.push_back(hexText(L"0x%02x", rowStart + i));
  return out;
}

std::vector<std::wstring> GlyphTexts(int row) {
  std::vector<std::wstring> out;
  out.reserve(256);
  // Row 0x4e with i = 5 gives 0x4e05.
  for (int i = 0; i < 256; ++i) out.push_back(hexText(L"0x%04x", row * 256 + i));
  return out;
}

BdfConversion ConvertBdfToBitmap(const std::wstring& bdfPath, const std::wstring& bitmapPath) {
  // `bitmapPath` serves only this age test; the converter is given the BDF path alone.
  if (!commIsFileNewerW(bdfPath, bitmapPath)) return BdfConversion::UpToDate;
  std::wstring folder;
  commGetModuleDirW(folder);
  const std::vector<std::wstring> argv = {folder + L"/Ostrel.exe", L"-f", bdfPath};
  if (commExecuteExternalProcess(argv, true, VKT_WAIT_INFINITE, false) != VKT_SUCCESS) return BdfConversion::Failed;
  const std::size_t dot = bdfPath.rfind(L'.');
  // The stem keeps its dot, so "a.bdf" leads to "a.map" and "a.wid". These are removed only after
  // a successful run.
  const std::wstring stem = dot == std::wstring::npos ? bdfPath + L"." : bdfPath.substr(0, dot + 1);
  plat::removeFile(stem + L"map");
  plat::removeFile(stem + L"wid");
  return BdfConversion::Converted;
}

bool LoadFontRowImage(const std::wstring& bitmapPath, int row, int rowStart, int height, VktImage& out,
                      std::wstring& error) {
  // Dropped before anything can fail, so a false return never leaves the previous font's picture
  // in `out`.
  out.Destroy();
  if (bitmapPath.empty()) {
    // An empty path fails with an empty message, which lets the caller tell it from a real read
    // error.
    error.clear();
    return false;
  }
  std::string bytes;
  if (!readWhole(bitmapPath, "rb", bytes, error, L"Cannot find file " + bitmapPath,
                 L"Permission denied! Cannot open file " + bitmapPath, L"Cannot open file " + bitmapPath)) {
    return false;
  }
  if (!out.Decode(bytes.data(), bytes.size(), VKT_IMAGE_FORMAT_BMP)) {
    error = L"Cannot decode file " + bitmapPath;
    return false;
  }
  // A row outside the bands (below the starting row too) keeps the image.
  const std::int64_t top = static_cast<std::int64_t>(row - rowStart) * height;
  if (height <= 0 || row < rowStart || top + height > out.GetHeight() || top == 0) return true;
  VktImage band;
  if (!out.Crop(0, top, out.GetWidth(), top + height, band)) return true;
  // Crop takes lines from the top, but Mix places the band counted from the bottom, so this offset
  // puts it at the upper edge.
  out.Mix(band, VKT_MIX_COPY, 0, static_cast<std::int64_t>(out.GetHeight()) - height);
  return true;
}

bool MergeGlyph(const GlyphMerge& m, std::wstring& error, const FontFileWriter& writer) {
  std::string sourceBytes;
  const std::wstring openFail = L"Open file " + m.sourcePath + L" fail!";
  if (!readWhole(m.sourcePath, "rb", sourceBytes, error, L"Cannot find file " + m.sourcePath, openFail, openFail)) {
    return false;
  }
  VktImage source;
  if (!source.Decode(sourceBytes.data(), sourceBytes.size(), VKT_IMAGE_FORMAT_BMP)) {
    error = L"Decode file " + m.sourcePath + L" fail!";
    return false;
  }
  // The font's size texts are hexadecimal. Once both tests pass, the source's size is the cell
  // size, which the cell position below relies on.
  if (static_cast<std::int32_t>(source.GetHeight()) != hexValue(m.heightText)) {
    error = L"Character height miss match! The character height of font is " + m.heightText + L".";
    return false;
  }
  if (static_cast<std::int32_t>(source.GetWidth()) != hexValue(m.widthText)) {
    error = L"Character width miss match! The character width of font is " + m.widthText + L".";
    return false;
  }
  std::string bytes;
  // Nothing is written through this handle; "r+b" makes a file without write permission fail here,
  // before any merging. The handle is closed again before the new content is written.
  if (!readWhole(m.bitmapPath, "r+b", bytes, error, L"Cannot find file " + m.bitmapPath,
                 L"Permission denied! Cannot write file " + m.bitmapPath, L"Open file " + m.bitmapPath + L" fail!")) {
    return false;
  }
  // Needed even when the raw bytes are patched, since blending reads the old colours from it.
  VktImage dest;
  if (!dest.Decode(bytes.data(), bytes.size(), VKT_IMAGE_FORMAT_BMP)) {
    error = L"Decode file " + m.bitmapPath + L" fail!";
    return false;
  }
  const std::int64_t w = source.GetWidth(), h = source.GetHeight();
  const std::int64_t left = static_cast<std::int64_t>(m.cell) * w, top = static_cast<std::int64_t>(m.band) * h;
  // The source pixel over the destination's, weighted by its alpha.
  const auto pixel = [&](std::int64_t x, std::int64_t y) {
    const VktRgb s = source.GetPixelColor(x, h - 1 - y);
    if (!source.HasAlpha()) return s;
    const unsigned a = source.GetPixelAlpha(x, h - 1 - y);
    const VktRgb d = dest.GetPixelColor(left + x, static_cast<std::int64_t>(dest.GetHeight()) - 1 - (top + y));
    const auto mix = [a](std::uint8_t sv, std::uint8_t dv) {
      // Alpha 255 gives the source and 0 the destination; alpha 128 over 200 and 100 gives (25600
      // + 12700) / 255 = 150.
      return static_cast<std::uint8_t>((sv * a + dv * (255 - a)) / 255);
    };
    return VktRgb{mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b)};
  };
  RawBmp raw;
  std::string written;
  if (raw.Parse(bytes)) {
    // Works on a copy, so headers, palette and the other cells stay byte for byte as they were.
    written = bytes;
    for (std::int64_t y = 0; y < h; ++y) {
      for (std::int64_t x = 0; x < w; ++x) {
        // Set does not check its coordinates, so the parts of a cell beyond the bitmap are skipped
        // here.
        if (left + x < 0 || left + x >= raw.width || top + y < 0 || top + y >= raw.height) continue;
        raw.Set(written, left + x, top + y, pixel(x, y));
      }
    }
  } else {
    // A compressed bitmap is written anew as 24-bit BMP.
    for (std::int64_t y = 0; y < h; ++y) {
      for (std::int64_t x = 0; x < w; ++x) {
        // pixel() reads the old destination colour before this call replaces it, and each pixel is
        // visited once, so nothing is blended twice.
        dest.SetPixelColor(left + x, static_cast<std::int64_t>(dest.GetHeight()) - 1 - (top + y), pixel(x, y));
      }
    }
    if (!dest.Encode(written, VKT_IMAGE_FORMAT_BMP)) {
      error = L"Write file " + m.bitmapPath + L" fail!";
      return false;
    }
  }
  const std::wstring target = plat::resolvePath(m.bitmapPath);
  // An empty function object tests false, so the default argument selects the atomic write. Both
  // ways receive the complete file content.
  const bool ok = writer ? writer(target, written) : plat::writeFileAtomic(target, written);
  if (!ok) {
    error = L"Write file " + m.bitmapPath + L" fail!";
    return false;
  }
  return true;
}

bool ReadBDFBoundingBox(const std::wstring& path, BdfBox& box, std::wstring& error) {
  // Cleared at the start because an empty text together with false is how a file without the
  // keyword is reported.
  error.clear();
  if (path.empty()) {
    error = L"Null BDF file!";
    return false;
  }
  OpenFailure failure = OpenFailure::Other;
  File f = openFile(path, "rb", failure);
  if (!f) {
    error = (failure == OpenFailure::Missing  ? L"Cannot find BDF file "
             : failure == OpenFailure::Denied ? L"Permission denied! Cannot open BDF file "
                                              : L"Cannot open BDF file ") +
            path;
    return false;
  }
  char token[1024];
  // Reads one whitespace-separated word, line breaks included. The limit of 1023 leaves room for
  // the terminator, and a longer word arrives in several pieces.
  const auto next = [&]() { return std::fscanf(f.get(), "%1023s", token) == 1; };
  while (true) {
    if (!next()) return false;
    if (plat::equalsNoCase(std::string_view(token), std::string_view("FONTBOUNDINGBOX"))) break;
  }
  int values[4] = {0, 0, 0, 0};
  // Values that are absent or not numeric become 0 rather than an error. "FONTBOUNDINGBOX 16 16 0
  // -2" gives {16, 16, 0, -2}.
  for (int& v : values) v = next() ? std::atoi(token) : 0;
  box = {values[0], values[1], values[2], values[3]};
  return true;
}

}  // namespace vkt::ui
