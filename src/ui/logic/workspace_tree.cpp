#include "ui/logic/workspace_tree.h"

#include "libcommon/comm_paths.h"
#include "platform/text.h"
#include "ui/logic/ui_client.h"

namespace vkt::ui {

std::wstring categoryDisplayName(std::uint32_t t) {
  switch (t) {
    case 1: return L"PLMN Table";
    case 2: return L"String Table";
    case 3: return L"Image";
    case 4: return L"Melody";
    case 5: return L"Font";
    case 6: return L"Menu";
    case 7: return L"VDF";
    case 8: return L"Setting";
    case 9: return L"IME";
    case 10: return L"Handwriting";
    case 11: return L"RS";
    case 13: return L"Third Party";
    case 14: return L"DRU Font";
    default: return L"";
  }
}

std::wstring parentNodePath(const std::wstring& nodePath) {
  const auto pos = nodePath.rfind(L'\\');
  if (pos == std::wstring::npos) return L"";
  return nodePath.substr(0, pos);
}

std::wstring nodeDisplayName(std::uint32_t level, std::uint32_t cateType, const std::wstring& nodePath) {
  if (level == 4) return categoryDisplayName(cateType);
  const auto pos = nodePath.rfind(L'\\');
  return pos == std::wstring::npos ? nodePath : nodePath.substr(pos + 1);
}

std::uint32_t nodeState(const _VKT_NODE_INFO& info) {
  const std::wstring path = plat::fromField(info.fullName, 260);
  if (info.level == 2) {
    return (path == L"\\Solution\\system" || path == L"\\Solution\\default") ? 1 : 2;
  }
  if (info.hasBase && info.hasDelta) return 2;
  if (info.hasDelta) return 3;
  if (info.hasBase) return 1;
  return 0;
}

int nodeImage(const _VKT_NODE_INFO& info, std::uint32_t state) {
  switch (info.level) {
    case 1: return 0;
    case 2: return 1;
    case 3: return info.active == 1 ? 2 : 3;
    case 4:
      switch (info.cateType) {
        case 1: return 4;
        case 2: return 5;
        case 3: return 6;
        case 4: return 7;
        case 5: case 14: return 8;
        case 7: return 9;
        case 8: return 10;
        case 6: return 11;
        case 9: return 12;
        case 10: return 13;
        case 11: return 14;
        case 13: return 16;
        default: return 0;
      }
    case 5:
      if (state == 2) return 17;
      if (state == 3) return 18;
      if (state == 1) return 20;
      return -1;
    default: return 0;
  }
}

bool isShownNode(const _VKT_NODE_INFO& info) {
  if (info.level == 4 && info.cateType == 12) return false;
  if (info.level == 5 && info.cateType == 8) return false;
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
  if (VKT_FAILED(client::getChildrenInfo(root, path, level, cateType, children))) return true;
  for (const auto& child : children) {
    if (!sink.insertNode(child, colour)) continue;
    if (!loadToTree(root, plat::fromField(child.fullName, 260), child.level, child.cateType, sink, colour)) {
      return false;
    }
  }
  return true;
}

}  // namespace vkt::ui
