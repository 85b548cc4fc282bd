// The one builder of command records for tests that send to a node directly,
// and the readers of the reply texts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/client.h"

namespace vkt_test {

// A zeroed request with its command word and node path.
std::unique_ptr<_VKT_CMD_REQUEST> makeRequest(std::uint32_t word, const std::wstring& path = L"\\Solution");
// Puts a text into the request's first argument text (1,024 units).
void setArgText(_VKT_CMD_REQUEST& request, const std::wstring& text);
// The text at reply offset 32 + index * units * 2 (units of UTF-16).
std::wstring replyText(const std::vector<std::uint8_t>& reply, std::size_t index = 0, std::size_t units = 1024);

}  // namespace vkt_test
