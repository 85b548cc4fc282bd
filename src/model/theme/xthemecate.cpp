// CXThemeCate: item creation, the empty customize files and the global RS
// setting file of the theme category.
#include "model/theme/xthemecate.h"

#include <memory>

#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/xmodel_xml.h"
#include "model/solution/xsolution.h"
#include "model/solution/xsourcexml.h"
#include "model/theme/xthemeitem.h"
#include "platform/fs.h"
#include "platform/text.h"

// Creates theme items, writes the category's customize files and keeps two global include lists
// for the builds. An item gets its base file on disk before it joins the category, so a failed
// write leaves no child behind. The include lists travel from the setting file through
// _LoadGloalRSSetting into the two members, and _HandGlobalLists passes them on to an item. A
// refresh therefore has to come before the handing over, or the item gets the lists of the earlier
// load.
CXThemeCate::CXThemeCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext)
    : CXSourceCateOf(VKT_CATE_THEME, XListKind{L"theme", L"CXThemeCate", true, false}, fullName, ownerContext) {}

CXResBase* CXThemeCate::CreateItem(const std::wstring& name, const std::wstring&) {
  if (_RefuseChildName(L"Create", name) || GetChildByName(name) || _IsKept(name)) return nullptr;
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  const std::wstring base = context ? plat::toNativeSeparators(plat::fromField(context->baseFolder, 1024)) : L"";
  const std::wstring file = _NewItemFile(base + L"/project", name);
  auto item = std::make_unique<CXThemeItem>((m_fullName + L"\\" + name).c_str(), GetParentContext());
  if (VKT_FAILED(item->_SaveBase(file))) return nullptr;
  // The plain pointer is taken first because release() empties the unique_ptr, which until then
  // deletes the item on an early return.
  CXResBase* created = item.get();
  AddChild(item.release(), name);
  return created;
}

// The item files go into a "theme" folder beside the category file: for "cus/t.xml" an item with
// file title "a" gets "cus/theme/a.xml". The first item that fails ends the run before the
// category file is written, and files already made stay.
bool CXThemeCate::CreateEmptyDelta(const std::wstring& file) {
  if (!file.empty()) {
    const std::wstring itemFolder = plat::toNativeSeparators(XSourceFolderOf(file)) + L"/theme/";
    commCreateDirectoryW(itemFolder);
    for (CXResBase* child : GetChildren()) {
      std::wstring title;
      child->GetFileTitle(title);
      if (!child->CreateEmptyDelta(itemFolder + title + L".xml")) return false;
    }
  }
  if (ExportDelta(file) != VKT_SUCCESS) return false;
  OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, vkt::wformat(L": Create customize category %s file.\r\n", file),
                false);
  return true;
}

VKT_RESULT CXThemeCate::RefuseBaseExport() {
  if (m_children.empty()) return VKT_SUCCESS;
  const std::wstring text = vkt::wformat(
      L"[Error]: The theme category %s holds theme items, which have no base export; the project cannot be exported.",
      GetFullName());
  return OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, text, true) == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL
                                                                                           : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXThemeCate::ExportBase(const std::wstring& folder) {
  // Checked here too, so a direct call on a category with items stops before the shared export
  // starts.
  if (const VKT_RESULT refused = RefuseBaseExport(); refused != VKT_SUCCESS) return refused;
  return CXSourceCate::ExportBase(folder);
}

VKT_RESULT CXThemeCate::_LoadGloalRSSetting(const std::wstring& file) {
  VKT_LOG(VKT_LOG_DEBUG, L"CXThemeCate::_LoadGloalRSSetting", L"Load %s", file);
  std::wstring reason;
  XmlDocHolder doc;
  doc.doc = XLoadModelFile(plat::resolvePath(file), 1, &reason, ReadTexts());
  if (!doc.doc) {
    const VKT_RESULT answer =
        OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR,
                      plat::cutUtf16(vkt::wformat(L"[Error] Load global RS setting file %s fail!\r\n%s", file,
                                                  plat::cutUtf16(reason, 1023)),
                                     16383),
                      true);
    return answer == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
  }
  // The helper below only appends, so without clearing, each reload would repeat the entries.
  // Clearing waits until the document has parsed.
  m_globalIncPaths.clear();
  m_globalIncFiles.clear();
  const std::wstring folder = XSourceFolderOf(file);
  std::vector<std::wstring> paths;
  XSourceAppendTexts(doc.doc, L"/xtheme_cate/xdata/incpath_list/item", paths);
  for (const std::wstring& text : paths) {
    // A text that does not resolve (a drive form, a path too long) is kept as it stands.
    std::wstring resolved;
    // Relative paths count from the setting file's own folder: "inc" in "D:/s/rs.xml" becomes
    // "D:/s/inc".
    m_globalIncPaths.push_back(commMakeAbsolutePathW(folder, text, resolved, 512) ? resolved : text);
  }
  // File names are taken as written, without resolving them against a folder.
  XSourceAppendTexts(doc.doc, L"/xtheme_cate/xdata/incfile_list/item", m_globalIncFiles);
  return VKT_SUCCESS;
}

// The load's answer is dropped: after a failure the previous lists stay in use. Without a solution
// nothing is loaded.
void CXThemeCate::_RefreshGlobalLists() {
  const CXSolution* solution = CXSolution::GetSolution();
  const std::wstring file = solution ? solution->GetGlobalRSSettingFile() : std::wstring();
  // A name that is a folder (the "." of a new solution) names no setting file.
  if (!file.empty() && plat::isRegularFile(plat::resolvePath(file))) _LoadGloalRSSetting(file);
}

void CXThemeCate::_HandGlobalLists(CXSourceItem& item) {
  item.SetGlobalIncludeFile(m_globalIncFiles);
  item.SetGlobalIncudePath(m_globalIncPaths);
}
