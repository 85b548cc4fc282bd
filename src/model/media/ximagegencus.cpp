// CXImageGenCus and CXBmpGenCus: the picture-to-.cus converters.
#include "model/media/ximagegencus.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>

#include "libcommon/client_state.h"
#include "libcommon/comm_bytes.h"
#include "libcommon/wformat.h"
#include "model/core/xresbase.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// Read by a conversion while it fills, set by SetQubmpFormat in the same
// (build) thread just before.
std::uint8_t g_qubmpFormat = VKT_QUBMP_RGB565;


// The ordered-dither thresholds: for each level (the low four bits of a
// channel) the 16 positions, 1 where the channel is raised by 16.
constexpr std::array<std::uint16_t, 16> kDitherRows = [] {
  // Each row ends at -1. The longest holds 15 positions, so the end mark still fits in 16 columns.
  // Level 0 has no positions, and position 0 occurs in no row, so neither leads to a raise.
  constexpr int positions[16][16] = {
      {-1},
      {12, -1},
      {12, 14, -1},
      {6, 12, 14, -1},
      {4, 6, 12, 14, -1},
      {4, 6, 9, 12, 14, -1},
      {3, 4, 6, 12, 14, -1},
      {3, 4, 6, 9, 11, 12, 14, -1},
      {1, 3, 4, 6, 9, 11, 12, 14, -1},
      {1, 3, 4, 6, 9, 11, 12, 13, 14, -1},
      {1, 3, 4, 6, 7, 9, 11, 12, 13, 14, -1},
      {1, 3, 4, 6, 7, 9, 11, 12, 13, 14, 15, -1},
      {1, 3, 4, 5, 6, 7, 9, 11, 12, 13, 14, 15, -1},
      {1, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, -1},
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, -1},
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, -1},
  };
  std::array<std::uint16_t, 16> rows{};
  // Packs each row into a mask with bit p set for position p, so DitherPixel needs one shift per
  // channel. Level 2 has positions 12 and 14 and becomes 0x5000.
  for (int f = 0; f < 16; ++f)
    for (int i = 0; positions[f][i] >= 0; ++i) rows[f] |= std::uint16_t(1u << positions[f][i]);
  return rows;
}();

}  // namespace

bool SetQubmpFormat(std::wstring_view format) {
  // The order matters only for a text with several names: "RGB565,ARGB4444" selects ARGB4444.
  if (format.find(L"ARGB4444") != std::wstring_view::npos) g_qubmpFormat = VKT_QUBMP_ARGB4444;
  else if (format.find(L"ARGB1555") != std::wstring_view::npos) g_qubmpFormat = VKT_QUBMP_ARGB1555;
  else if (format.find(L"RGB565") != std::wstring_view::npos) g_qubmpFormat = VKT_QUBMP_RGB565;
  else return false;
  return true;
}

std::uint8_t GetQubmpFormat() { return g_qubmpFormat; }

// ----- CXImageGenCus ------------------------------------------------------------------------

void CXImageGenCus::SetHeaderInfo(std::uint32_t reserved, std::uint16_t mediaKind) {
  // Only stored here; WriteCusHeader puts the values into the block, so they must be set before
  // the conversion or zeros are written.
  m_reserved = reserved;
  m_mediaKind = mediaKind;
}

VKT_RESULT CXImageGenCus::SendError(const std::wstring& text) {
  auto message = std::make_unique<_VKT_UI_MESSAGE>();  // zeroed
  message->severity = VKT_SEVERITY_ERROR;
  // Cutting at 16383 units leaves the last place of the field for the terminator.
  plat::copyToField(message->text, 16384, plat::cutUtf16(text, 16383));
  // The answer 2 from the callback means cancel; any other answer is an ordinary failure.
  return Client_callUICallback(VKT_MSG_BUILD, message.get()) == 2 ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
}

std::wstring CXImageGenCus::ErrorText(const wchar_t* rest, const std::wstring& file) const {
  // The prefix uses up the first two arguments, so `rest` must hold exactly one %s, for the file.
  return vkt::wformat(std::wstring(L"[%s]: [%s] ") + rest, std::wstring(L"Image"), m_name, file);
}

void CXImageGenCus::WriteCusHeader(std::string& buffer, std::size_t& dataPos) const {
  // The header is little-endian: N at byte 0, the reserved value at 4, the media kind at 8.
  // m_dataSize must be set and the buffer must hold at least these 10 bytes.
  commPutLe32(buffer, 0, m_dataSize);
  commPutLe32(buffer, 4, m_reserved);
  commPutLe16(buffer, 8, m_mediaKind);
  const std::size_t tail = kHeaderSize + m_dataSize;
  // With N = 5 the buffer has 10 + 5 + 3 = 18 bytes and this clears bytes 15 to 17.
  if (tail < buffer.size()) std::memset(buffer.data() + tail, 0, buffer.size() - tail);
  dataPos = kHeaderSize;
}

VKT_RESULT CXImageGenCus::GetCusSize(const std::wstring& file, std::uint64_t* totalSize, std::uint64_t* dataSize) {
  const std::optional<std::uint64_t> size = plat::isRegularFile(file) ? plat::fileSize(file) : std::nullopt;
  // The block header holds N in 32 bits.
  if (!size || *size > 0xFFFFFFFFull - kHeaderSize - 4) return VKT_ERR_UNSUCCESSFUL;
  if (dataSize) *dataSize = *size;
  if (totalSize) *totalSize = kHeaderSize + *size + TailPadding(*size);
  return VKT_SUCCESS;
}

VKT_RESULT CXImageGenCus::FillCusData(const std::wstring& file, std::string& buffer, std::size_t dataPos,
                                      std::uint64_t dataSize, std::wstring& errorText) {
  std::string bytes;
  if (!plat::readFile(file, bytes)) {
    errorText = ErrorText(plat::isRegularFile(file) ? L"Can't read file %s.\r\n" : L"Can't open %s.\r\n", file);
    return SendError(errorText);
  }
  // The file is read anew after GetCusSize measured it. If it has shrunk, the conversion fails; if
  // it has grown, only the measured bytes are copied, which keeps the data in step with N in the
  // header.
  if (bytes.size() < dataSize || dataPos + dataSize > buffer.size()) {
    errorText = ErrorText(L"Can't read file %s.\r\n", file);
    return SendError(errorText);
  }
  std::memcpy(buffer.data() + dataPos, bytes.data(), std::size_t(dataSize));
  return VKT_SUCCESS;
}

VKT_RESULT CXImageGenCus::ConvertImageToCus(const std::wstring& file, std::string& buffer,
                                            std::uint64_t& totalSize) {
  buffer.clear();
  totalSize = 0;
  std::uint64_t dataSize = 0;
  std::wstring errorText;
  VKT_RESULT filled = VKT_SUCCESS;
  // This call must come first. Besides the sizes, the BMP converter's override decodes the picture
  // and sets the header padding that its FillCusData relies on.
  if (GetCusSize(file, &totalSize, &dataSize) != VKT_SUCCESS) {
    totalSize = 0;
    errorText = ErrorText(L"File %s not exist.\r\n", file);
  } else {
    // Has to be set before WriteCusHeader, which takes N and the start of the tail from it.
    m_dataSize = std::uint32_t(dataSize);
    std::string out;
    try {
      out.resize(std::size_t(totalSize));
    } catch (const std::bad_alloc&) {
      errorText = vkt::wformat(L"[%s]: [%s] Create CUS buffer fail.\r\n", std::wstring(L"Image"), m_name);
    }
    if (errorText.empty()) {
      std::size_t dataPos = 0;
      WriteCusHeader(out, dataPos);
      filled = FillCusData(file, out, dataPos, dataSize, errorText);
      if (filled == VKT_SUCCESS) {
        // The caller's buffer is filled only here, after every step has succeeded, so each failure
        // leaves it empty.
        buffer = std::move(out);
        return VKT_SUCCESS;
      }
    }
  }
  const VKT_RESULT sent = SendError(errorText);
  // FillCusData has already sent its error text once. A cancel answered then is kept, even if the
  // callback does not cancel this second send.
  return filled == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : sent;
}

// ----- CXBmpGenCus --------------------------------------------------------------------------

VKT_RESULT CXBmpGenCus::GetCusSize(const std::wstring& file, std::uint64_t* totalSize, std::uint64_t* dataSize) {
  // The decoded picture stays in m_image for FillCusData, which ignores its own file argument.
  if (file.empty() || !m_image.Decode(file, VKT_IMAGE_FORMAT_BMP)) return VKT_ERR_UNSUCCESSFUL;
  // FillCusData asks for the alpha of every pixel, so a picture without an alpha channel is given
  // one.
  if (!m_image.HasAlpha()) m_image.AlphaCreate();
  // 10 + 10 bytes come before the padding, which makes it 4 - 20 % 4 = 4; the pixels then start at
  // byte 24 of the block, a multiple of 4.
  m_headerPadding = std::uint16_t(4 - (kHeaderSize + 10) % 4);
  // The kit's limits keep W and H within their 16-bit fields and N within 32 bits.
  const std::uint64_t n = 10 + m_headerPadding + std::uint64_t(m_image.GetWidth()) * m_image.GetHeight() *
                                                      GetBitsPerPixel() / 8;
  if (dataSize) *dataSize = n;
  // A picture of 3 by 2 pixels has N = 10 + 4 + 12 = 26, a tail of 2 and a total of 38.
  if (totalSize) *totalSize = kHeaderSize + n + TailPadding(n);
  return VKT_SUCCESS;
}

VKT_RESULT CXBmpGenCus::FillCusData(const std::wstring&, std::string& buffer, std::size_t dataPos, std::uint64_t,
                                    std::wstring&) {
  const std::uint32_t w = m_image.GetWidth(), h = m_image.GetHeight();
  // Read once, so that the format byte and all pixels of the block agree.
  const std::uint8_t format = g_qubmpFormat;
  std::size_t at = dataPos;
  buffer[at] = 0x51;  // "QU"
  buffer[at + 1] = 0x55;
  commPutLe16(buffer, at + 2, std::uint16_t(w));
  commPutLe16(buffer, at + 4, std::uint16_t(h));
  buffer[at + 6] = char(GetBitsPerPixel());
  buffer[at + 7] = char(format);
  // The distance from the start of the data part to the first pixel, 14 with a padding of 4.
  commPutLe16(buffer, at + 8, std::uint16_t(10 + m_headerPadding));
  at += 10;
  std::memset(buffer.data() + at, 0, m_headerPadding);
  at += m_headerPadding;
  // Top row first; the kit counts rows from the bottom.
  for (std::uint32_t y = h; y-- > 0;) {
    // With h = 2 the rows are y = 1, then 0. The test comes before the decrement, so the unsigned
    // counter ends the loop without a wrapped row being read. Rows follow each other without
    // padding, as N assumes.
    for (std::uint32_t x = 0; x < w; ++x, at += 2) {
      VktRgb c = m_image.GetPixelColor(x, y);
      const std::uint8_t a = m_image.GetPixelAlpha(x, y);
      // Dithering must come before packing, because it looks at the low four bits that PackPixel
      // cuts off.
      DitherPixel(format, x, y, c.r, c.g, c.b);
      commPutLe16(buffer, at, PackPixel(format, a, c.r, c.g, c.b));
    }
  }
  return VKT_SUCCESS;
}

std::uint16_t CXBmpGenCus::PackPixel(std::uint8_t format, std::uint8_t a, std::uint8_t r, std::uint8_t g,
                                     std::uint8_t b) {
  switch (format) {
    // White with alpha 255 gives 0x7FFF, with alpha 127 it gives 0xFFFF.
    case VKT_QUBMP_ARGB1555:
      // Bit 15 marks a transparent pixel.
      return std::uint16_t((a < 128 ? 0x8000 : 0) | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
    case VKT_QUBMP_ARGB4444:
      return std::uint16_t(((a >> 4) << 12) | ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
    // RGB565 and any unknown code end here. Alpha is dropped and green keeps six bits: pure red
    // gives 0xF800.
    default:
      return std::uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
  }
}

void CXBmpGenCus::DitherPixel(std::uint8_t format, std::uint32_t x, std::uint32_t y, std::uint8_t& r,
                              std::uint8_t& g, std::uint8_t& b) {
  if (format != VKT_QUBMP_ARGB4444) return;
  // Gives a position in a 4 by 4 cell whose odd and even places swap in neighbouring cells, so the
  // pattern repeats every 8 pixels. Pixel (1, 0) has position 1, while (1, 4) has position 0.
  const std::uint32_t ix = (x & 2) | (((y >> 2) & 1) ^ (x & 1));
  const std::uint32_t iy = (y & 2) | (((x >> 2) & 1) ^ (y & 1));
  const std::uint32_t p = ix + 4 * iy;
  // At position 3 a channel of 0x47 has level 7, whose row contains 3, so it becomes 0x57 and
  // packs to 5 instead of 4. The cap keeps 0xF8 from wrapping to a dark value.
  for (std::uint8_t* c : {&r, &g, &b})
    if ((kDitherRows[*c & 0x0F] >> p) & 1) *c = std::uint8_t(std::min(255, *c + 16));
}
