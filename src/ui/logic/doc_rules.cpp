/*
 * Pure functions that turn paths, tree node paths, key codes and the category table into the
 * titles, messages, commands and lists an editor shows or acts on. They keep no state, so results
 * depend on the arguments, the category table and, for open requests, the file system. Node paths
 * are backslash separated, and the read-only message and saved name build on the same tree-name
 * conversion. The new-resource functions share one list, whose row order gives a selected index
 * its meaning.
 */
#include "ui/logic/doc_rules.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/text.h"
#include "ui/logic/category_kinds.h"
#include "ui/logic/workspace_tree.h"
#include "ui/logic/ws_popup.h"

namespace vkt::ui {

// Only a star at the very end counts as the mark, but clearing it removes every star in the title:
// "a*b*" becomes "ab". An empty title never gets a mark.
std::wstring TitleWithModifiedMark(const std::wstring& title, bool modified) {
  if (title.empty()) return title;
  const bool starred = title.back() == L'*';
  if (modified && !starred) return title + L"*";
  if (!modified && starred) {
    std::wstring out = title;
    out.erase(std::remove(out.begin(), out.end(), L'*'), out.end());
    return out;
  }
  return title;
}

std::wstring ProjectNameOfNodePath(const std::wstring& nodePath) {
  std::size_t pos = 0;
  // Steps past three backslashes, so "\Solution\default\P1\Menu" gives "P1". A path with fewer
  // than three gives an empty name.
  for (int i = 0; i < 3; ++i) {
    pos = nodePath.find(L'\\', pos);
    if (pos == std::wstring::npos) return L"";
    ++pos;
  }
  const std::size_t end = nodePath.find(L'\\', pos);
  return nodePath.substr(pos, end == std::wstring::npos ? std::wstring::npos : end - pos);
}

std::wstring TreeNameOfNode(const std::wstring& nodePath, std::uint32_t cateType) {
  std::wstring name;
  for (int at = 2;; ++at) {
    std::wstring part = nodePathPart(nodePath, at);
    if (part.empty()) break;
    // Part 4 is the category, shown under its display name; without one the raw path part stays.
    // The loop ends at the first empty part.
    if (at == 4) {
      const std::wstring shown = categoryDisplayName(cateType);
      if (!shown.empty()) part = shown;
    }
    name += (name.empty() ? L"" : L" > ") + part;
  }
  return name;
}

std::optional<std::wstring> CustomerReadOnlyLine(const std::wstring& nodePath, std::uint32_t cateType,
                                                 bool kindHasCustomize) {
  if (kindHasCustomize || !isCustomerNodePath(nodePath)) return std::nullopt;
  const std::wstring group = nodePathPart(nodePath, 2);
  // Swaps the group for "default" and keeps the rest: in "\Solution\CusA\P1\Menu" the cut falls at
  // 10 + 4 = 14, leaving "\P1\Menu" to append. This relies on the path starting with "\Solution\"
  // and the group.
  const std::wstring base =
      L"\\Solution\\default" + nodePath.substr(std::wstring(L"\\Solution\\").size() + group.size());
  std::wstring kind = categoryDisplayName(cateType);
  if (kind.empty()) kind = nodePathPart(nodePath, 4);
  return L"Read only: " + group + L"\\" + nodePathPart(nodePath, 3) + L" shows its base project's " + kind +
         L" and a customer project cannot change items of this kind (it keeps no customize file of them). Change it "
         L"in the base project: " +
         TreeNameOfNode(base, cateType) + L".";
}

std::wstring SavedDocumentName(const std::wstring& file, const std::wstring& nodePath, std::uint32_t cateType) {
  return isCustomerNodePath(nodePath) ? TreeNameOfNode(nodePath, cateType) : file;
}

std::optional<std::wstring> EditorFrameCaption(const std::wstring& pathName, const std::wstring& title,
                                               const std::wstring& nodePath) {
  const std::size_t dot = pathName.rfind(L'.');
  if (dot == std::wstring::npos) return std::nullopt;
  const std::wstring extension = pathName.substr(dot);
  // A title without the file's extension is kept as it is. Otherwise the node path replaces it,
  // "\Solution\default" becoming "::Solution::default", and the modified star is carried over
  // because the node path has none of its own.
  if (title.find(extension) == std::wstring::npos) return title;
  std::wstring caption;
  for (wchar_t c : nodePath) {
    if (c == L'\\') {
      caption += L"::";
    } else {
      caption += c;
    }
  }
  if (title.find(L'*') != std::wstring::npos) caption += L'*';
  return caption;
}

std::wstring DocumentTitleOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"/\\");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::optional<std::wstring> OpenRequestFullPath(const std::wstring& requested) {
  namespace fs = std::filesystem;
  std::wstring path = requested;
  // The opening quote must go before the search for the last quote below; with only an opening
  // quote, that search would find it and erase the whole path. Text after a closing quote is
  // dropped, so "/p/a.x" -n in quotes as written leaves /p/a.x.
  if (!path.empty() && path.front() == L'"') path.erase(0, 1);
  path = plat::cutUtf16(path, 259);
  const std::size_t quote = path.rfind(L'"');
  if (quote != std::wstring::npos) path.erase(quote);
  if (path.empty()) return std::nullopt;
  std::error_code ec;
  fs::path full = fs::absolute(fs::path(plat::toUtf8(path)), ec);
  if (ec) return std::nullopt;
  // The Linux form of a shell shortcut is a symbolic link: open its target.
  fs::path resolved = fs::weakly_canonical(full, ec);
  if (ec) resolved = full.lexically_normal();
  return plat::fromUtf8(resolved.string());
}

bool SameDocumentPath(const std::wstring& a, const std::wstring& b) {
  return plat::foldCase(a) == plat::foldCase(b);
}

bool SameOpenDocument(const std::wstring& docFile, const std::wstring& docNode, const std::wstring& file,
                      const std::wstring& node) {
  // An empty node on either side matches any node of the same file, so two different nodes can
  // both match a nodeless request. Nodes compare exactly, while file paths ignore case.
  return SameDocumentPath(docFile, file) && (docNode.empty() || node.empty() || docNode == node);
}

EditorKey EditorKeyOf(int key, bool ctrl, bool alt) {
  // Alt is decided first, so Alt with a function key, Tab or S does nothing here, even with Ctrl
  // held. Without Alt, the function keys work with or without Ctrl.
  if (alt) {
    if (key == 'M') return {EditorKeyAction::ToggleMessagePane};
    if (key == 'W') return {EditorKeyAction::ToggleWorkspacePane};
    return {};
  }
  switch (key) {
    case kVkTab: return ctrl ? EditorKey{EditorKeyAction::NextWindow} : EditorKey{};
    case 'S': return ctrl ? EditorKey{EditorKeyAction::Save} : EditorKey{};
    case kVkF5: return {EditorKeyAction::PostWorkspace, {WS_BUILD, VKT_LEVEL_SOLUTION, VKT_CATE_NONE, {}}};
    case kVkF6: return {EditorKeyAction::PostWorkspace, {WS_BUILD_CUS, VKT_LEVEL_SOLUTION, VKT_CATE_NONE, {}}};
    case kVkF7: return {EditorKeyAction::PostWorkspace, {WS_BUILD, VKT_LEVEL_CATEGORY, VKT_CATE_SETTING, {}}};
    case kVkF8: return {EditorKeyAction::PostWorkspace, {WS_BUILD_WPB, VKT_LEVEL_CATEGORY, VKT_CATE_SETTING, {}}};
    default: return {};
  }
}

std::vector<NewResEntry> NewResEntries() {
  std::vector<const CategoryUi*> listed;
  for (const CategoryUi& kind : categoryKinds())
    if (kind.newResource.order > 0) listed.push_back(&kind);
  // The sort is stable, so kinds with an equal order keep their table sequence and row indexes
  // stay predictable.
  std::stable_sort(listed.begin(), listed.end(), [](const CategoryUi* a, const CategoryUi* b) {
    return a->newResource.order < b->newResource.order;
  });
  // Row 0 is the project itself; its type -1 belongs to no category.
  std::vector<NewResEntry> entries = {{L"Project", -1, 0x3060C0}};
  for (const CategoryUi* kind : listed)
    entries.push_back({kind->treeName, static_cast<int>(kind->type), kind->newResource.colour});
  return entries;
}

bool IsNewResTypeOffered(int type, bool fullOffer) {
  // The sign is checked before the cast, since -1 would otherwise turn into a huge unsigned type.
  const CategoryUi* kind = type > 0 ? categoryUiOf(static_cast<std::uint32_t>(type)) : nullptr;
  if (kind == nullptr || kind->newResource.order <= 0) return false;
  return fullOffer ? kind->newResource.full : kind->newResource.delta;
}

bool NewResEntryEnablesOk(int entry, bool fullOffer) {
  const std::vector<NewResEntry> entries = NewResEntries();
  // Refuses row 0 (the project), a negative index and one past the end. The index must come from a
  // list in the order NewResEntries returns.
  if (entry <= 0 || entry >= static_cast<int>(entries.size())) return false;
  return IsNewResTypeOffered(entries[static_cast<std::size_t>(entry)].type, fullOffer);
}

}  // namespace vkt::ui
