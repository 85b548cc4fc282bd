// The boot item's record .cus data: the picture file copied behind an 8-byte
// header, its pixels as ARGB8888, ARGB4444 or RGB565 with an alpha plane
// behind a 24-byte header, or (with QUBMP_FORMAT) the 16-bit picture block
// of a BMP.
#include <cstring>

#include "libcommon/comm_bytes.h"
#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/media/xbootitem.h"
#include "model/media/ximagegencus.h"
#include "model/solution/xproject.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

const wchar_t* const kBootCusSubject = L"Boot";


// Bytes needed to reach the next multiple of `m`. The outer modulo turns a full `m` into 0: with m
// = 4, size 10 gives 2 and size 12 gives 0.
std::uint64_t tailPadding(std::uint64_t size, std::uint32_t m) { return (m - size % m) % m; }

// One plane of values of `bytes` bytes per pixel, rows from the top, each
// row followed by its padding: copies of the top-left value as written (or
// zeros for the one-byte alpha plane).
struct PlaneWriter {
  std::string& data;
  // Moves on with every byte written, so a second write() on the same writer puts its plane right
  // behind the first. The buffer must already be large enough for all planes.
  std::size_t at;
  bool bigEndian;

  // Each row is padded to a multiple of `m`. Three pixels of 2 bytes with m = 4 make 6 bytes, so 2
  // more follow, which is one whole copy of the first pixel.
  void write(const VktImage& picture, unsigned bytes, bool padding, std::uint32_t m,
             std::uint32_t (*value)(VktRgb, std::uint8_t)) {
    const std::uint32_t w = picture.GetWidth(), h = picture.GetHeight();
    const std::uint64_t rowBytes = std::uint64_t(w) * bytes;
    const std::uint64_t pad = padding ? (m - rowBytes % m) % m : 0;
    std::uint8_t first[4] = {0, 0, 0, 0};
    for (std::uint32_t line = 0; line < h; ++line) {
      // The picture counts its rows from the bottom, so the top row, written first, is h - 1.
      const std::uint32_t y = h - 1 - line;
      for (std::uint32_t x = 0; x < w; ++x) {
        const std::uint32_t v = value(picture.GetPixelColor(x, y), picture.GetPixelAlpha(x, y));
        for (unsigned i = 0; i < bytes; ++i) {
          // The byte order applies to one whole value. For 0xF800 in 2 bytes, little endian writes
          // 00 F8 and big endian F8 00.
          const unsigned shift = 8 * (bigEndian ? bytes - 1 - i : i);
          data[at + i] = char((v >> shift) & 0xFF);
        }
        // Taken from the buffer after the write, so the padding copies already have the chosen
        // byte order.
        if (line == 0 && x == 0) std::memcpy(first, data.data() + at, bytes);
        at += bytes;
      }
      for (std::uint64_t i = 0; i < pad; ++i) data[at++] = bytes == 1 ? '\0' : char(first[i % bytes]);
    }
  }
};

std::uint32_t argb8888(VktRgb c, std::uint8_t a) {
  return std::uint32_t(c.b) | (std::uint32_t(c.g) << 8) | (std::uint32_t(c.r) << 16) | (std::uint32_t(a) << 24);
}
// Keeps the high 4 bits of each part. Alpha 255, red 128, green 64 and blue 32 give 0xF842.
std::uint32_t argb4444(VktRgb c, std::uint8_t a) {
  return std::uint32_t(c.b >> 4) | (std::uint32_t(c.g >> 4) << 4) | (std::uint32_t(c.r >> 4) << 8) |
         (std::uint32_t(a >> 4) << 12);
}
// Keeps 5 bits of red, 6 of green and 5 of blue. Red 255, green 128 and blue 0 give 0xF800 +
// 0x0400 = 0xFC00. Alpha is dropped here and goes into its own plane.
std::uint32_t rgb565(VktRgb c, std::uint8_t) {
  return std::uint32_t(c.b >> 3) | (std::uint32_t(c.g >> 2) << 5) | (std::uint32_t(c.r >> 3) << 11);
}
std::uint32_t alphaOnly(VktRgb, std::uint8_t a) { return a; }

}  // namespace

// Always answers VKT_ERR_UNSUCCESSFUL, so callers can return the call itself. The error text is
// cut to 1023 units, while the log line gets the full text. `log` is false for a decode failure,
// as _ImageDecode writes log lines of its own.
VKT_RESULT CXBootItem::_FailRecord(const std::wstring& text, bool log) {
  SetBuildErrorText(plat::cutUtf16(text, 1023).c_str());
  if (log) VKT_LOG(VKT_LOG_DEBUG, L"CXBootItem::_CreateResCus", L"%s", text);
  return VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXBootItem::_RecordMedia(const CXBootRecord& record, const std::wstring& outFile,
                                    const wchar_t* invalidName, std::wstring& id, std::wstring& media) {
  record.GetAttribute(Side::Active, L"id", id);
  if (outFile.empty() || !XIsValidNodeName(id)) return _FailRecord(vkt::wformat(invalidName, kBootCusSubject, id));
  if (GetMediaFullFileName(Side::Active, id, media) != VKT_SUCCESS)
    return _FailRecord(vkt::wformat(L"[%s]: [%s]: Get media file fail.\r\n", kBootCusSubject, id));
  return VKT_SUCCESS;
}

// Only a project that says 8 gives 8. Any other setting, or no project at all, gives 4, so the
// modulo sums that use it never divide by zero.
std::uint32_t CXBootItem::_Alignment() const {
  const auto* project = dynamic_cast<const CXProject*>(_GlobalProject());
  return project && project->GetCUSAlignmentSize() == 8 ? 8 : 4;
}

// The picture is emptied first, so one from an earlier record is not taken for this one when the
// file is refused. The format comes from the text after the last dot, in any letter case; "jpeg"
// is not among the accepted spellings.
VKT_RESULT CXBootItem::_ImageDecode(VktImage& picture, const std::wstring& file) {
  picture.Destroy();
  const std::size_t dot = file.rfind(L'.');
  if (dot == std::wstring::npos || dot + 1 == file.size()) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring ext = file.substr(dot + 1);
  int format = VKT_IMAGE_FORMAT_UNKNOWN;
  if (plat::equalsNoCase(ext, L"bmp")) format = VKT_IMAGE_FORMAT_BMP;
  else if (plat::equalsNoCase(ext, L"png")) format = VKT_IMAGE_FORMAT_PNG;
  else if (plat::equalsNoCase(ext, L"jpg")) format = VKT_IMAGE_FORMAT_JPG;
  if (format == VKT_IMAGE_FORMAT_UNKNOWN) {
    VKT_LOG(VKT_LOG_DEBUG, L"CXBootItem::_ImageDecode", L"[%s]: Not support %s conversion.\r\n", kBootCusSubject, ext);
    return VKT_ERR_UNSUCCESSFUL;
  }
  std::string bytes;
  if (!plat::readFile(file, bytes)) {
    VKT_LOG(VKT_LOG_DEBUG, L"CXBootItem::_ImageDecode", L"[%s]: Open file %s fail.\r\n", kBootCusSubject, file);
    return VKT_ERR_UNSUCCESSFUL;
  }
  if (!picture.Decode(bytes.data(), bytes.size(), format)) {
    VKT_LOG(VKT_LOG_DEBUG, L"CXBootItem::_ImageDecode", L"[%s]: Can't decode file %s\r\n", kBootCusSubject, file);
    return VKT_ERR_UNSUCCESSFUL;
  }
  return VKT_SUCCESS;
}

// Without "rd_flag" the media file is copied as it is behind an 8-byte header; with it the picture
// is decoded and written as raw pixels behind a 24-byte header. Both build the whole file in
// `data` first, so the output is touched only once the content is complete.
VKT_RESULT CXBootItem::_CreateResCus(const CXBootRecord& record, const std::wstring& outFile) {
  std::wstring value;
  // Row padding is on unless the setting reads exactly "0"; a missing or different value keeps it
  // on. It affects the raw pixel form only.
  const bool padding = !(ReadIniValue(nullptr, L"BOOT_RES", L"PADDING", value) == VKT_SUCCESS && value == L"0");
  std::wstring id, media;
  const VKT_RESULT found =
      _RecordMedia(record, outFile, L"[%s]: [%s] Invalid file name for linking record.\r\n", id, media);
  if (found != VKT_SUCCESS) return found;
  const std::uint32_t m = _Alignment();
  std::wstring flag;
  record.GetAttribute(Side::Active, L"rd_flag", flag);

  std::string data;
  if (flag.empty()) {
    std::uint16_t kind = 0;
    if (GetMediaType(media.c_str(), kind) != VKT_SUCCESS)
      return _FailRecord(vkt::wformat(L"[%s]: [%s]: Invalid media file.\r\n", kBootCusSubject, id));
    const auto size = plat::fileSize(media);
    // The header stores the size in 32 bits, so a larger file is refused. The message is the same
    // as for a missing one.
    if (!size || *size > 0xFFFFFFFFull)
      return _FailRecord(vkt::wformat(L"[%s]: [%s] File %s not exist.\r\n", kBootCusSubject, id, media));
    std::string bytes;
    if (!plat::readFile(media, bytes) || bytes.size() != *size)
      return _FailRecord(vkt::wformat(L"[%s]: [%s] Can't read file %s.\r\n", kBootCusSubject, id, media));
    // The size field counts the media bytes without the tail padding. A 21-byte file with
    // alignment 4 takes 8 + 21 + 3 = 32 bytes, with 21 in the field.
    data.assign(8 + bytes.size() + tailPadding(bytes.size(), m), '\0');
    commPutLe16(data, 2, kind);
    commPutLe32(data, 4, std::uint32_t(bytes.size()));
    std::memcpy(data.data() + 8, bytes.data(), bytes.size());
  } else {
    if (_ImageDecode(m_picture, media) != VKT_SUCCESS)
      return _FailRecord(vkt::wformat(L"[%s]: [%s] Can't decode image file %s\r\n", kBootCusSubject, id, media), false);
    std::uint16_t code = 0;
    if (flag == L"ARGB8888") code = VKT_BOOT_RAW_ARGB8888;
    else if (flag == L"ARGB4444") code = VKT_BOOT_RAW_ARGB4444;
    else if (flag == L"RGB565_A8") code = VKT_BOOT_RAW_RGB565_A8;
    if (code == 0) {
      // m_picture is a member and would keep its pixels after the return, so this way out frees
      // them as the normal end does.
      m_picture.Destroy();
      return _FailRecord(vkt::wformat(L"[%s]: [%s] Raw data flag %s not exist.\r\n", kBootCusSubject, id, flag));
    }
    const std::uint64_t w = m_picture.GetWidth(), h = m_picture.GetHeight();
    // Must follow the same padding rule as PlaneWriter::write, which writes into this space
    // without a bounds check. Change both together.
    auto planeSize = [&](unsigned bytes) {
      const std::uint64_t row = w * bytes;
      return (row + (padding ? (m - row % m) % m : 0)) * h;
    };
    // RGB565_A8 holds a 2-byte colour plane and a 1-byte alpha plane, each with its own row
    // padding. A 3 by 2 picture with alignment 4 has rows of 6 + 2 and 3 + 1 bytes, so n = 16 + 8
    // = 24.
    const std::uint64_t n = code == VKT_BOOT_RAW_ARGB8888   ? planeSize(4)
                            : code == VKT_BOOT_RAW_ARGB4444 ? planeSize(2)
                                                            : planeSize(2) + planeSize(1);
    // With row padding on, n is already a multiple of `m` and the tail is empty. With it off, a 3
    // by 1 RGB565_A8 picture has n = 9 and gets 3 tail bytes, which the size field does not count.
    data.assign(24 + n + tailPadding(n, m), '\0');
    commPutLe16(data, 2, code);
    commPutLe32(data, 4, std::uint32_t(n));
    commPutLe32(data, 8, std::uint32_t(w));
    commPutLe32(data, 12, std::uint32_t(h));
    // Bit 0 says the picture has alpha, bit 1 that it has a transparent colour. Without the latter
    // the three colour bytes after it stay zero.
    data[16] = char((m_picture.HasAlpha() ? 1 : 0) | (m_picture.HasTransparentColor() ? 2 : 0));
    if (m_picture.HasTransparentColor()) {
      const VktRgb t = m_picture.GetTransparentColor();
      data[17] = char(t.r), data[18] = char(t.g), data[19] = char(t.b);
    }
    // "BIG" turns round the pixel values only; the header fields are little endian either way.
    const bool big = ReadIniValue(nullptr, L"BOOT_RES", L"ENDIAN", value) == VKT_SUCCESS && value == L"BIG";
    PlaneWriter writer{data, 24, big};
    if (code == VKT_BOOT_RAW_ARGB8888) {
      writer.write(m_picture, 4, padding, m, argb8888);
    } else if (code == VKT_BOOT_RAW_ARGB4444) {
      writer.write(m_picture, 2, padding, m, argb4444);
    } else {
      // The colour plane comes from the pixels' colours for every source
      // (palettes expanded), so a palette picture is not written black.
      writer.write(m_picture, 2, padding, m, rgb565);
      // A picture without alpha still has the plane counted in n. Its bytes stay zero from the
      // fill above.
      if (m_picture.HasAlpha()) writer.write(m_picture, 1, padding, m, alphaOnly);
    }
    m_picture.Destroy();
  }
  if (commWriteCusToFile(outFile, data.data(), data.size()) != VKT_SUCCESS)
    return _FailRecord(vkt::wformat(L"[%s]: [%s] Can't write file %s.\r\n", kBootCusSubject, id, outFile));
  return VKT_SUCCESS_REBUILT;
}

// Leaves the pixel work to CXBmpGenCus and writes the buffer it returns. The name and header
// values are set before the conversion that produces the buffer.
VKT_RESULT CXBootItem::_CreateResBmpCus(const CXBootRecord& record, const std::wstring& outFile,
                                        const std::wstring& format) {
  std::wstring id, media;
  const VKT_RESULT found =
      _RecordMedia(record, outFile, L"[%s]: [%s]: Invalid file name for linking record.\r\n", id, media);
  if (found != VKT_SUCCESS) return found;
  std::uint16_t kind = 0;
  if (GetMediaType(media.c_str(), kind) != VKT_SUCCESS)
    return _FailRecord(vkt::wformat(L"[%s]: [%s]: Invalid media file.\r\n", kBootCusSubject, id));
  CXBmpGenCus converter;
  if (!SetQubmpFormat(format))
    return _FailRecord(vkt::wformat(L"[%s]: [%s]: Invalid QUBMP format %s.\r\n", kBootCusSubject, id, format));
  converter.SetName(id);
  converter.SetHeaderInfo(0, kind);
  std::string buffer;
  std::uint64_t total = 0;
  const VKT_RESULT converted = converter.ConvertImageToCus(media, buffer, total);
  // Any result but success becomes one of the two codes that _GenResCus and GenCus stop on, so an
  // unusual converter code cannot pass as a built record.
  if (converted != VKT_SUCCESS) return converted == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
  if (commWriteCusToFile(outFile, buffer.data(), buffer.size()) != VKT_SUCCESS)
    return _FailRecord(vkt::wformat(L"[%s]: [%s] Can't write file %s.\r\n", kBootCusSubject, id, outFile));
  return VKT_SUCCESS_REBUILT;
}
