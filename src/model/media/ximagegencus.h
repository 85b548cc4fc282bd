// Picture-to-.cus converters: one picture file becomes one self-contained
// `.cus` data block. CXImageGenCus copies the file's bytes behind a 10-byte
// block header; CXBmpGenCus decodes a BMP picture and stores it as a 16-bit
// picture block (RGB565, ARGB1555 or ARGB4444, the last dithered).
//
// The converters know nothing of records or projects: the caller gives a
// file, a name for the messages and the two header values. Errors go to the
// user-interface callback as build error lines whose first word is "Image".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "libcommon/imagekit.h"
#include "libcommon/vkt_result.h"

// Pixel format codes of the 16-bit picture block.
inline constexpr std::uint8_t VKT_QUBMP_RGB565 = 8;
inline constexpr std::uint8_t VKT_QUBMP_ARGB1555 = 9;
inline constexpr std::uint8_t VKT_QUBMP_ARGB4444 = 10;

// Selects the process-wide pixel format by the first of "ARGB4444",
// "ARGB1555", "RGB565" found in the text (case matters). False, and the
// current format kept, when none is found. The format starts as RGB565 and
// nothing resets it.
bool SetQubmpFormat(std::wstring_view format);
// The current process-wide pixel format code.
std::uint8_t GetQubmpFormat();

class CXImageGenCus {
 public:
  CXImageGenCus() = default;
  virtual ~CXImageGenCus() = default;
  CXImageGenCus(const CXImageGenCus&) = delete;
  CXImageGenCus& operator=(const CXImageGenCus&) = delete;

  // The whole conversion: the block header, the data and the tail padding
  // in `buffer`, its size in `totalSize`. On failure the buffer is empty and
  // `totalSize` is the computed size (0 when the sizes failed); the error
  // line has been sent. VKT_ERR_USER_CANCEL when the callback cancelled.
  virtual VKT_RESULT ConvertImageToCus(const std::wstring& file, std::string& buffer, std::uint64_t& totalSize);
  // The output's total size and data size N (either may be null).
  virtual VKT_RESULT GetCusSize(const std::wstring& file, std::uint64_t* totalSize, std::uint64_t* dataSize);
  // Writes the data part at `dataPos`; the error text is also sent at once.
  virtual VKT_RESULT FillCusData(const std::wstring& file, std::string& buffer, std::size_t dataPos,
                                 std::uint64_t dataSize, std::wstring& errorText);

  void SetName(const std::wstring& name) { m_name = name; }
  void SetHeaderInfo(std::uint32_t reserved, std::uint16_t mediaKind);
  // Copies the header to the start of the buffer, zeroes the tail padding
  // behind the data and answers the position just behind the header.
  void WriteCusHeader(std::string& buffer, std::size_t& dataPos) const;

  // Tail padding behind N data bytes: 1 to 4, never 0.
  static std::uint64_t TailPadding(std::uint64_t dataSize) { return 4 - dataSize % 4; }

 protected:
  static constexpr std::size_t kHeaderSize = 10;
  // Sends an error line (kind 1, severity 3); VKT_ERR_USER_CANCEL when the
  // callback answered cancel, else VKT_ERR_UNSUCCESSFUL.
  static VKT_RESULT SendError(const std::wstring& text);
  // "[Image]: [<name>] " followed by the format's rest.
  std::wstring ErrorText(const wchar_t* rest, const std::wstring& file) const;

  std::uint32_t m_dataSize = 0;
  std::uint32_t m_reserved = 0;
  std::uint16_t m_mediaKind = 0;
  std::wstring m_name;
};

class CXBmpGenCus : public CXImageGenCus {
 public:
  VKT_RESULT GetCusSize(const std::wstring& file, std::uint64_t* totalSize, std::uint64_t* dataSize) override;
  VKT_RESULT FillCusData(const std::wstring& file, std::string& buffer, std::size_t dataPos,
                         std::uint64_t dataSize, std::wstring& errorText) override;

  // One pixel as a 16-bit word of the format (channels truncated).
  static std::uint16_t PackPixel(std::uint8_t format, std::uint8_t a, std::uint8_t r, std::uint8_t g,
                                 std::uint8_t b);
  // ARGB4444 only: raises R, G and B by 16 (capped) where the ordered
  // threshold table says so for the pixel's position; x from the left, y
  // from the bottom.
  static void DitherPixel(std::uint8_t format, std::uint32_t x, std::uint32_t y, std::uint8_t& r,
                          std::uint8_t& g, std::uint8_t& b);
  static std::uint32_t GetBitsPerPixel() { return 16; }

 private:
  VktImage m_image;
  std::uint16_t m_headerPadding = 4;
};
