#include "ui/logic/message_text.h"

#include "platform/text.h"

namespace vkt::ui {

namespace {
std::size_t unitsOf(wchar_t c) { return static_cast<std::uint32_t>(c) > 0xFFFF ? 2 : 1; }
}  // namespace

std::wstring appendMessageText(const std::wstring& current, const std::wstring& added, bool trim) {
  std::wstring all = current + added;
  if (!trim) return all;
  // Walk back from the end until the limit is reached; a character that
  // would need two units where one is left is dropped whole.
  std::size_t units = 0;
  std::size_t start = all.size();
  while (start > 0) {
    const std::size_t u = unitsOf(all[start - 1]);
    if (units + u > kMessagePaneLimit) break;
    units += u;
    --start;
  }
  if (start == 0) return all;
  return all.substr(start);
}

std::wstring paneLinesOf(const std::wstring& boxText) {
  std::wstring lines;
  std::size_t start = 0;
  while (start < boxText.size()) {
    std::size_t end = boxText.find_first_of(L"\r\n", start);
    if (end == std::wstring::npos) end = boxText.size();
    if (end > start) lines += boxText.substr(start, end - start) + L"\r\n";
    start = end + 1;
  }
  return lines;
}

std::wstring progressStatusText(const std::optional<std::wstring>& text) {
  if (text) return *text;
  return L"Process ...";
}

std::wstring progressTitle(const std::wstring& title) { return plat::cutUtf16(title, 259); }

}  // namespace vkt::ui
