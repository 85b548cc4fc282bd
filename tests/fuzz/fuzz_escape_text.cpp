// The "\x90" escape-text decoder on any text, and the codec's promise: what
// the encoder writes decodes back to the text it was given.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "libcommon/comm_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring text = plat::fromUtf8(vkt_fuzz::bytesOf(data, size));
  std::wstring decoded;
  if (commIsEscapeStringW(text)) commDecodeEscapeStringW(text, decoded);
  commDecodeEscapeStringW(text, decoded);

  // A text without U+0000 (the decoder stops there) must survive a round trip.
  if (text.size() <= 65535 && text.find(L'\0') == std::wstring::npos) {
    std::wstring encoded, back;
    commEncodeEscapeStringW(text, encoded);
    commDecodeEscapeStringW(encoded, back);
    if (back != text) std::abort();
  }
  return 0;
}
