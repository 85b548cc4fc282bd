/*
 * Keeps a copy of each command request sent to the root, then lets the test's script answer it.
 * The accessors of Sent decode the copied request later, by byte offset into its arguments.
 */
#include "support/recording_root.h"

#include <cstring>

#include "platform/text.h"

namespace vkt_test {

std::wstring Sent::path() const { return plat::fromField(request->nodePath, 260); }

std::uint32_t Sent::arg32(std::size_t at) const {
  std::uint32_t v;
  // Copied bytewise, so `at` needn't be aligned; four bytes from it must lie within the arguments.
  std::memcpy(&v, request->args + at, 4);
  return v;
}

std::wstring Sent::argText(std::size_t at) const {
  std::u16string units;
  // Reads low byte first and stops at a zero unit or the end of the arguments.
  for (std::size_t i = at; i + 1 < sizeof request->args; i += 2) {
    const char16_t c = static_cast<char16_t>(request->args[i] | (request->args[i + 1] << 8));
    if (c == 0) break;
    units.push_back(c);
  }
  return plat::fromUtf16(units);
}

RecordingRoot::RecordingRoot() : QuietRoot(VKT_LEVEL_SOLUTION, L"\\Solution") {}

VKT_RESULT RecordingRoot::ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  Sent s;
  s.request = std::make_unique<_VKT_CMD_REQUEST>(*request);
  s.replySize = replySize;
  s.hadReply = reply != nullptr;
  if (reply) {
    auto* bytes = static_cast<std::uint8_t*>(reply);
    s.replyStart.assign(bytes, bytes + (replySize < 64 ? replySize : 64));
  }
  // Recorded before the script runs, so the script already finds its own request last in `sent`.
  sent.push_back(std::move(s));
  return script ? script(*request, static_cast<std::uint8_t*>(reply), replySize) : VKT_SUCCESS;
}

}  // namespace vkt_test
