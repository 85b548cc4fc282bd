/*
 * Answers the record list's questions from plain values, without a window or stored state. The
 * name path helpers cut paths at backslashes, and the menu builder copies a template for the list
 * mode, then switches entries on or off by title, record state and selection. It takes states, not
 * raw images, so a crossed image has to be converted first.
 */
#include "ui/logic/record_list_logic.h"

#include <algorithm>

namespace vkt::ui {

int ImageToState(int image) {
  if (image == REC_IMAGE_BASE_CROSSED) return REC_IMAGE_BASE;
  if (image == REC_IMAGE_DELTA_ON_BASE_CROSSED) return REC_IMAGE_DELTA_ON_BASE;
  return image;
}

std::vector<std::wstring> SplitNamePath(std::wstring_view path) {
  constexpr std::size_t kPartMax = 1023;
  std::vector<std::wstring> parts;
  std::size_t from = 0;
  // The loop ends only after storing the part behind the last backslash, so an empty path gives
  // one empty part and a trailing backslash gives an empty leaf.
  for (;;) {
    const std::size_t at = path.find(L'\\', from);
    std::wstring_view part = path.substr(from, at == std::wstring_view::npos ? std::wstring_view::npos : at - from);
    parts.emplace_back(part.substr(0, kPartMax));
    if (at == std::wstring_view::npos) break;
    from = at + 1;
  }
  return parts;
}

std::wstring LeafOfNamePath(std::wstring_view path) {
  const std::size_t at = path.rfind(L'\\');
  return std::wstring(at == std::wstring_view::npos ? path : path.substr(at + 1));
}

bool RemovesEmptiedFolder(bool parentIsRoot, std::wstring_view parentText, std::size_t childrenLeft) {
  static const wchar_t* const kHeadings[] = {L"IMAGE",    L"MELODY",       L"VDF",          L"String Table",
                                             L"RS",       L"1. System",    L"2. Predefine", L"3. Theme"};
  if (parentIsRoot || childrenLeft != 0) return false;
  // The match is exact and by text alone, so a folder at any depth that bears a heading's text
  // stays too.
  return std::none_of(std::begin(kHeadings), std::end(kHeadings),
                      [&](const wchar_t* h) { return parentText == h; });
}

std::optional<std::pair<std::wstring, std::wstring>> OrderRangeEnds(std::wstring_view parentA,
                                                                    std::wstring_view parentB,
                                                                    std::wstring_view a, std::wstring_view b) {
  if (parentA != parentB) return std::nullopt;
  // Only the views are swapped; the result holds its own copies. The order is by character code,
  // so "Z" comes before "a".
  if (a.compare(b) > 0) std::swap(a, b);
  return std::make_pair(std::wstring(a), std::wstring(b));
}

std::wstring GroupOfNodePath(std::wstring_view nodePath) {
  // A leading backslash is skipped, or the empty text before it would count as the first part. For
  // \Solution\default\ap1 the search starts at 1, finds backslashes at 9 and 17, and takes the 7
  // characters from 10.
  std::size_t from = nodePath.empty() || nodePath[0] != L'\\' ? 0 : 1;
  const std::size_t first = nodePath.find(L'\\', from);
  if (first == std::wstring_view::npos) return {};
  const std::size_t second = nodePath.find(L'\\', first + 1);
  return std::wstring(nodePath.substr(first + 1, second == std::wstring_view::npos ? std::wstring_view::npos
                                                                                   : second - first - 1));
}

namespace {

// The pointer goes into the vector, so it must not be used after entries are erased. Searching for
// command 0 would give the first separator.
RecordMenuEntry* find(std::vector<RecordMenuEntry>& menu, int command) {
  for (auto& e : menu) {
    if (e.command == command) return &e;
  }
  return nullptr;
}

// A command the menu lacks is ignored, so callers may pass one that a template does not hold.
void enable(std::vector<RecordMenuEntry>& menu, int command, bool on) {
  if (RecordMenuEntry* e = find(menu, command)) e->enabled = on;
}

std::vector<RecordMenuEntry> basePopup() {
  return {{ID_DELTALIST_ADD, L"Single", true, L"Add"},
          {ID_DELTALIST_ADD_MULTI, L"Multiple", true, L"Add"},
          {ID_DELTALIST_EDIT_CO, L"Compile Options Edit"},
          {0, L""},
          {ID_DELTALIST_DELETE, L"Delete"},
          {0, L""},
          {ID_DELTALIST_BUILD_ONE, L"Single Build"}};
}

std::vector<RecordMenuEntry> activePopup() {
  return {{ID_DELTALIST_ADD_DELTA_ON_BASE, L"Add Delta (On Base)"},
          {ID_DELTALIST_DELETE, L"Delete Delta"},
          {ID_DELTALIST_EDIT_CO, L"Compile Options Edit"},
          {0, L""},
          {ID_DELTALIST_DISABLE_BASE, L"Disable Base", false},
          {ID_DELTALIST_SCAN, L"Scan Resource", false},
          {0, L""},
          {ID_DELTALIST_BUILD_ONE, L"Single Build"}};
}

}  // namespace

std::vector<RecordMenuEntry> BuildRecordListMenu(const RecordMenuQuery& q) {
  if (q.state == REC_IMAGE_FOLDER) return {};
  const std::wstring& t = q.title;
  std::vector<RecordMenuEntry> menu;
  switch (q.mode) {
    case REC_MODE_BASE:
      menu = basePopup();
      enable(menu, ID_DELTALIST_ADD_MULTI, true);
      enable(menu, ID_DELTALIST_BUILD_ONE, false);
      if (t == L"VDF") {
        enable(menu, ID_DELTALIST_ADD_MULTI, false);
        enable(menu, ID_DELTALIST_BUILD_ONE, true);
      } else if (t == L"String Table") {
        enable(menu, ID_DELTALIST_ADD_MULTI, false);
      } else if (t == L"RS") {
        // The count includes the root, so Add is on only while the list holds no record.
        if (q.state == 0 || q.state == 1) enable(menu, ID_DELTALIST_ADD, q.itemCount <= 1);
        for (int c : {ID_DELTALIST_DELETE, ID_DELTALIST_EDIT_CO, ID_DELTALIST_ADD_MULTI, ID_DELTALIST_BUILD_ONE}) {
          enable(menu, c, false);
        }
      }
      return menu;
    case REC_MODE_DELTA:
      if (t == L"RS" || q.state != REC_IMAGE_DISABLED_BASE) return {};
      return {{ID_DELTALIST_ENABLE_BASE, L"Enable Base", q.selected <= 1}};
    case REC_MODE_ACTIVE: {
      menu = activePopup();
      const std::wstring group = GroupOfNodePath(q.nodePath);
      // Both results are used without a null check, so activePopup must keep these two commands.
      find(menu, ID_DELTALIST_ADD_DELTA_ON_BASE)->text = L"Add " + group + L" (On Default)";
      find(menu, ID_DELTALIST_DELETE)->text = L"Delete " + group;
      // The separator before this entry stays and now stands directly above the scan entry.
      menu.erase(std::remove_if(menu.begin(), menu.end(),
                                [](const RecordMenuEntry& e) { return e.command == ID_DELTALIST_DISABLE_BASE; }),
                 menu.end());
      if (t == L"RS") {
        // State 1 allows adding, state 3 allows deleting, and state 0 allows neither. The
        // selection count plays no part for this title.
        const bool add = q.state != 0 && q.state != 3;
        enable(menu, ID_DELTALIST_ADD_DELTA_ON_BASE, add);
        enable(menu, ID_DELTALIST_DELETE, q.state == 3);
        for (int c : {ID_DELTALIST_EDIT_CO, ID_DELTALIST_SCAN, ID_DELTALIST_BUILD_ONE}) enable(menu, c, false);
        return menu;
      }
      // A record that already has a delta can only lose it; another can gain one, but only with a
      // single record selected.
      if (q.state == 3 || q.state == 5 || q.state == 7) {
        enable(menu, ID_DELTALIST_ADD_DELTA_ON_BASE, false);
        enable(menu, ID_DELTALIST_DELETE, true);
      } else {
        enable(menu, ID_DELTALIST_ADD_DELTA_ON_BASE, q.selected <= 1);
        enable(menu, ID_DELTALIST_DELETE, false);
      }
      enable(menu, ID_DELTALIST_SCAN, t != L"String Table");
      enable(menu, ID_DELTALIST_BUILD_ONE, t == L"VDF");
      return menu;
    }
    default:
      return {};
  }
}

}  // namespace vkt::ui
