/*
 * Fills command requests and extracts texts from reply buffers.
 */
#include "support/requests.h"

#include <cstring>

#include "platform/text.h"

namespace vkt_test {

std::unique_ptr<_VKT_CMD_REQUEST> makeRequest(std::uint32_t word, const std::wstring& path) {
  auto r = std::make_unique<_VKT_CMD_REQUEST>();
  std::memset(r.get(), 0, sizeof(*r));
  r->command = word;
  plat::copyToField(r->nodePath, 260, path);
  return r;
}

void setArgText(_VKT_CMD_REQUEST& request, const std::wstring& text) {
  plat::copyToField(vktArgText(request), 1024, text);
}

std::wstring replyText(const std::vector<std::uint8_t>& reply, std::size_t index, std::size_t units) {
  std::vector<WCHAR> field(units);
  // The reply must reach to 32 + (index + 1) * units * 2 bytes, as its size isn't checked. Text 1
  // of 1,024 units starts at 32 + 2048 = 2080.
  std::memcpy(field.data(), reply.data() + 32 + index * units * 2, units * 2);
  return plat::fromField(field.data(), units);
}

}  // namespace vkt_test
