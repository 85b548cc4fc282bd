/*
 * Formats and runs the searches of the Find dialog. A Solution search reports through a CLogger,
 * whose lifetime frames the output: the constructor writes the heading, each match adds a line and
 * the destructor writes the total. The tree search keeps no state of its own; it continues from
 * the last hit that the caller hands back on the next call.
 */
#include "ui/logic/find_rules.h"

#include "platform/text.h"
#include "ui/logic/tree_logic.h"

namespace vkt::ui {

std::wstring SearchMatchLine(const std::wstring& p, const std::wstring& text) {
  std::wstring line = L"[";
  std::size_t pos = p.find(L'\\');
  if (pos == std::wstring::npos) {
    line += L"::" + p;
  } else {
    // Each turn writes one part: "Root\A\B" gives "[::A::B]", and the text before the first
    // separator is dropped. The next separator is sought from pos + 2, so a second "\" directly
    // after the first counts as part of the name.
    while (pos != std::wstring::npos && pos < p.size()) {
      const std::size_t start = pos + 1;
      const std::size_t next = pos + 2 <= p.size() ? p.find(L'\\', pos + 2) : std::wstring::npos;
      line += L"::";
      if (next == std::wstring::npos) {
        line += p.substr(start);
        break;
      }
      line += p.substr(start, next - start);
      pos = next;
    }
  }
  return line + L"] " + text + L"\r\n";
}

CLogger::CLogger(const std::wstring& text, IMessageTarget* pane) : text_(text) {
  context_.message = pane;
  WriteLine(L"Finding " + text_ + L"...\r\n");
}

CLogger::~CLogger() { WriteLine(L"Matched items: " + std::to_wstring(count_) + L"\r\n"); }

void CLogger::Output(const std::wstring& path, const std::wstring& text) {
  ++count_;
  WriteLine(SearchMatchLine(path, text));
}

void CLogger::WriteLine(const std::wstring& line) {
  _VKT_UI_MESSAGE report{};
  plat::copyToField(report.text, 16384, line);  // cut to 16,383 units
  VKTUICallback(5, &report, &context_);
}

void* FindTreeText(const ITreeSearchNav& tree, void* selected, void* root, void*& lastHit,
                   const std::wstring& text, bool matchCase, bool down) {
  void* item = selected != nullptr ? selected : root;
  if (item == nullptr) {
    lastHit = nullptr;
    return nullptr;
  }
  const std::wstring wanted = matchCase ? text : plat::foldCase(text);
  while (item != nullptr) {
    // Only a start item that is itself the last hit is stepped over. The caller therefore has to
    // select the returned item for a repeated search to move on; from another selection the old
    // hit is forgotten and that item is tested too.
    if (item == lastHit) {
      item = tree.Step(item, down);
      if (item == nullptr) break;
    } else {
      lastHit = nullptr;
    }
    const std::wstring itemText = matchCase ? tree.Text(item) : plat::foldCase(tree.Text(item));
    if (itemText.find(wanted) != std::wstring::npos) {
      lastHit = item;
      return item;
    }
    item = tree.Step(item, down);
  }
  // After a miss the selected item counts as the last hit, so the next call from the same
  // selection begins at its neighbour.
  lastHit = selected;
  return nullptr;
}

bool FindRowHolds(const std::wstring& text, const FindQuery& query) {
  return TreeTextMatches(text, query.keyword, query.matchCase, false);
}

const char* FindRanOutText(bool down) { return down ? "Search Down: No data found!" : "Search Up: No data found!"; }

}  // namespace vkt::ui
