// CXSettingCate: the category's part of the project build, clean and export.
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/setting/xsettingcate.h"
#include "model/setting/xsettingfilenode.h"
#include "model/setting/xsettinginitializernode.h"
#include "platform/fs.h"
#include "platform/text.h"

// Runs the category's part of build, clean and export as a chain: its own tree goes first, then
// the items in GetItems order, and the first failure ends the chain without undoing earlier steps.
// GenCus writes the mapping header and goes on into BuildAll, while BuildWPB generates the same
// tree files but takes the items through GenWPB under a process-wide flag. ExportTW3HFile
// generates the tree's files before it copies them, so that the sources exist. Without a tree the
// build and export steps fail at once, whereas CleanCus still does its other work and reports the
// failure last.
std::wstring XSettingFileTitle(const std::wstring& file) {
  std::wstring title = plat::toNativeSeparators(file);
  const std::size_t slash = title.rfind(L'/');
  if (slash != std::wstring::npos) title.erase(0, slash + 1);
  // The folder is already cut off here, so a dot in a folder name cannot shorten the title:
  // "a.b\set.v1.xml" gives "set.v1".
  const std::size_t dot = title.rfind(L'.');
  if (dot != std::wstring::npos) title.erase(dot);
  return title;
}

VKT_RESULT CXSettingCate::BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) {
  if (!m_tree || !m_tree->GenFiles(context, false)) return VKT_ERR_UNSUCCESSFUL;
  for (CXSettingItem* item : GetItems())
    if (item->GenCus(context, names) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  return VKT_SUCCESS;
}

VKT_RESULT CXSettingCate::GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) {
  if (!m_tree) return VKT_ERR_UNSUCCESSFUL;
  // The cast gives null for a missing node or one of another kind; the header is then skipped and
  // the build goes on.
  if (auto* main = dynamic_cast<CXSettingInitializerNode*>(m_tree->GetNode(m_tree->GetMainInitializerId())))
    if (!main->GenMappingHeaderFile()) return VKT_ERR_UNSUCCESSFUL;
  return BuildAll(context, names);
}

VKT_RESULT CXSettingCate::CleanCus(_VKT_BUILD_CONTEXT* context) {
  // A category whose tree did not load still cleans its items and RAI.
  if (m_tree && !m_tree->DeleteBackups(context)) return VKT_ERR_UNSUCCESSFUL;
  for (CXSettingItem* item : GetItems())
    if (item->CleanCus(context) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  if (context) {
    const std::wstring out = plat::toNativeSeparators(plat::fromField(context->projectCusFolder, 512));
    // An empty folder field must not reach the removal, since the path would then be "/RAI" at the
    // file system's root.
    if (!out.empty()) commRemoveFolderW(out + L"/RAI");
  }
  return m_tree ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXSettingCate::ExportBase(const std::wstring& target) {
  if (!m_tree) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring folder = plat::toNativeSeparators(target) + L"/project/";
  commCreateDirectoryW(folder);
  const std::wstring file = folder + XSettingFileTitle(GetFilePath(Side::Active)) + L".xml";
  if (const VKT_RESULT saved = _SaveActive(file); saved != VKT_SUCCESS) return saved;
  for (CXSettingItem* item : GetItems())
    if (const VKT_RESULT exported = item->ExportBase(target); exported != VKT_SUCCESS) return exported;
  return VKT_SUCCESS;
}

void CXSettingCate::GetFileNameList(std::vector<std::wstring>& list) const {
  // Emptied before the tree is tested, so a category without a tree does not leave the caller its
  // old entries.
  list.clear();
  if (!m_tree) return;
  std::vector<CXSettingNode*> files;
  m_tree->GetFileNodes(files);
  for (CXSettingNode* node : files)
    if (auto* file = dynamic_cast<CXSettingFileNode*>(node)) {
      std::wstring name;
      file->GetRelativePath(name);
      list.push_back(name);
    }
}

VKT_RESULT CXSettingCate::BuildWPB(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) {
  if (!m_tree || !m_tree->GenFiles(context, false)) return VKT_ERR_UNSUCCESSFUL;
  // _WPBLink still runs with the flag raised, because the destructor runs only after the return
  // value has been computed.
  struct Flag {
    Flag() { SetWPBBuilding(1); }
    ~Flag() { SetWPBBuilding(0); }
    Flag(const Flag&) = delete;
    Flag& operator=(const Flag&) = delete;
  } flag;
  for (CXSettingItem* item : GetItems()) {
    std::vector<std::wstring> packed;
    if (item->GenWPB(context, packed) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  }
  return _WPBLink(context, names);
}

VKT_RESULT CXSettingCate::_WPBLink(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) { return VKT_SUCCESS; }

VKT_RESULT CXSettingCate::ExportTW3HFile(const std::wstring& target) {
  if (!m_tree) return VKT_ERR_UNSUCCESSFUL;
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  const std::wstring base =
      context ? plat::fromField(HasDeltaFile() ? context->deltaFolder : context->baseFolder, 1024) : L"";
  std::wstring include = plat::toNativeSeparators(target);
  // empty() is tested first because back() on an empty string is undefined.
  if (include.empty() || include.back() != L'/') include += L'/';
  include += L"include/";
  commCreateDirectoryW(include);
  // A project exported before it was ever built has no generated files yet;
  // unchanged files are not rewritten.
  if (!m_tree->GenFiles(nullptr, false)) return VKT_ERR_UNSUCCESSFUL;
  std::vector<std::wstring> names;
  GetFileNameList(names);
  std::string list;
  for (const std::wstring& name : names) {
    std::wstring source;
    const bool made = commMakeAbsolutePathW(base, name, source, 260);
    // Folders are dropped from the copy's name: "drv\io.h" is copied to include/io.h.
    const std::wstring stored = plat::toStoredSeparators(name);
    const std::size_t slash = stored.rfind(L'\\');
    const std::wstring fileName = slash == std::wstring::npos ? stored : stored.substr(slash + 1);
    if (!made || !plat::isRegularFile(source) || !plat::copyFile(source, include + fileName, true)) {
      OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR,
                    vkt::wformat(L": Cannot export %s file.\r\n", made ? source : name), false);
      return VKT_ERR_UNSUCCESSFUL;
    }
    list += plat::toUtf8(source) + "\r\n";
  }
  // A failed copy returns before this point, so the list is written only when each file was
  // copied.
  if (!_WriteFile(include + L"HFileList.txt", list, true)) {
    const std::wstring text = vkt::wformat(L"[%s]: Create file %s failed.", L"Setting", L".\\HFileList.txt");
    SetBuildErrorText(text.c_str());
    VKT_LOG(VKT_LOG_DEBUG, L"CXSettingCate::ExportTW3HFile()", L"%ws", text);
    return VKT_ERR_UNSUCCESSFUL;
  }
  return VKT_SUCCESS;
}
