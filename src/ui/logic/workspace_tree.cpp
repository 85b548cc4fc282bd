/*
 * Turns the model's nodes into what a tree shows and fills a tree through a sink. loadToTree reads
 * the children of a node, offers each to the sink and goes down into those it takes.
 * makeNodeRecord builds the stored record of one node, taking its name and state from the helpers
 * here. nodeImage needs the state that nodeState gave for the same node. No function keeps
 * anything between calls.
 */
#include "ui/logic/workspace_tree.h"

#include "libcommon/comm_paths.h"
#include "platform/text.h"
#include "ui/logic/category_kinds.h"
#include "ui/logic/ui_client.h"

namespace vkt::ui {

std::wstring categoryDisplayName(std::uint32_t t) {
  const CategoryUi* kind = categoryUiOf(t);
  return kind != nullptr ? kind->treeName : L"";
}

std::wstring parentNodePath(const std::wstring& nodePath) {
  const auto pos = nodePath.rfind(L'\\');
  if (pos == std::wstring::npos) return L"";
  return nodePath.substr(0, pos);
}

std::wstring nodeDisplayName(std::uint32_t level, std::uint32_t cateType, const std::wstring& nodePath) {
  if (level == VKT_LEVEL_CATEGORY) return categoryDisplayName(cateType);
  const auto pos = nodePath.rfind(L'\\');
  return pos == std::wstring::npos ? nodePath : nodePath.substr(pos + 1);
}

std::uint32_t nodeState(const _VKT_NODE_INFO& info) {
  const std::wstring path = plat::fromField(info.fullName, 260);
  if (info.level == VKT_LEVEL_GROUP) {
    // The two built-in groups count as base, any other group as base and delta, whatever its
    // files: "\Solution\default" gives 1, "\Solution\Gold" gives 2. The compare is with case.
    return (path == L"\\Solution\\system" || path == L"\\Solution\\default") ? 1 : 2;
  }
  // Tested first, because a node with both files would also pass either single test below.
  if (info.hasBase && info.hasDelta) return 2;
  if (info.hasDelta) return 3;
  if (info.hasBase) return 1;
  return 0;
}

int nodeImage(const _VKT_NODE_INFO& info, std::uint32_t state) {
  switch (info.level) {
    case VKT_LEVEL_SOLUTION: return 0;
    case VKT_LEVEL_GROUP: return 1;
    case VKT_LEVEL_PROJECT: return info.active == 1 ? 2 : 3;
    case VKT_LEVEL_CATEGORY: {
      const CategoryUi* kind = categoryUiOf(info.cateType);
      return kind != nullptr ? kind->treeImage : 0;
    }
    case VKT_LEVEL_ITEM:
      if (state == 2) return 17;
      if (state == 3) return 18;
      if (state == 1) return 20;
      return -1;
    default: return 0;
  }
}

bool isShownNode(const _VKT_NODE_INFO& info) {
  const CategoryUi* kind = categoryUiOf(info.cateType);
  // A kind without a row in the table hides nothing.
  if (kind == nullptr) return true;
  if (info.level == VKT_LEVEL_CATEGORY) return kind->shownInTree;
  if (info.level == VKT_LEVEL_ITEM) return kind->itemsShownInTree;
  return true;
}

WSNodeRecord makeNodeRecord(const _VKT_NODE_INFO& info, std::uint32_t colour) {
  WSNodeRecord r;
  r.level = info.level;
  r.cateType = info.cateType;
  r.nodePath = plat::cutUtf16(plat::fromField(info.fullName, 260), 1023);
  r.filePath = plat::cutUtf16(plat::fromField(info.file, 1024), 1023);
  r.displayName = plat::cutUtf16(nodeDisplayName(info.level, info.cateType, r.nodePath), 255);
  r.textColour = colour;
  r.state = nodeState(info);
  return r;
}

std::wstring rootTextWithTitle(const std::wstring& text, const std::wstring& solutionFile) {
  std::wstring copy = solutionFile;
  const std::wstring title = commGetFileTitleW(copy);
  return text + L" (" + title + L")";
}

bool loadToTree(CXSolutionRoot* root, const std::wstring& path, std::uint32_t level, std::uint32_t cateType,
                IWorkspaceTreeSink& sink, std::uint32_t colour) {
  std::vector<_VKT_NODE_INFO> children;
  // A failed read returns true, so the caller goes on with the next sibling.
  if (VKT_FAILED(client::getChildrenInfo(root, path, level, cateType, children))) return true;
  for (const auto& child : children) {
    // A node the sink refuses takes its whole subtree with it: its children are never read.
    if (!sink.insertNode(child, colour)) continue;
    if (!loadToTree(root, plat::fromField(child.fullName, 260), child.level, child.cateType, sink, colour)) {
      return false;
    }
  }
  return true;
}

}  // namespace vkt::ui
