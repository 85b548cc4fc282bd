// CXProject: the empty delta project of a new customer project, the delta
// file, the delta-project and base-project exports and the merged
// ("active") project file they write.
#include <algorithm>
#include <functional>
#include <set>

#include "libcommon/comm_ascii.h"
#include "libcommon/comm_folder_of.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/str_util.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/xwrite_scope.h"
#include "model/solution/export_target_rule.h"
#include "model/solution/xcategory_factory.h"
#include "model/solution/xproject.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

std::string valueText(std::wstring_view text) { return CXResBase::ToModelText(text); }

std::string attributeText(std::wstring_view text) { return CXResBase::ToModelAttribute(text); }

std::string leaf(const char* tabs, const char* name, const std::wstring& value) {
  return std::string(tabs) + "<" + name + ">" + valueText(value) + "</" + name + ">\r\n";
}

std::vector<std::wstring> components(const std::wstring& path) {
  std::vector<std::wstring> parts;
  std::wstring part;
  for (wchar_t c : path) {
    if (c == L'/' || c == L'\\') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}


bool endsWithXml(const std::wstring& name) {
  return name.size() > 4 && plat::equalsNoCase(std::wstring_view(name).substr(name.size() - 4), L".xml");
}

const wchar_t* const kHookNames[4] = {L"pre-load", L"post-load", L"pre-build", L"post-build"};

}  // namespace

// ----- helpers -------------------------------------------------------------------------------------

bool CXProject::isInsideFolder(const std::wstring& folder, const std::wstring& path) {
  std::wstring root, target;
  // Joining with "." resolves "." and ".." of an absolute path.
  if (!plat::isAbsolutePath(folder) || !plat::isAbsolutePath(path)) return false;
  const std::vector<std::wstring> rootParts = components(folder);
  std::vector<std::wstring> parts;
  for (const std::wstring& part : components(path)) {
    if (part == L".") continue;
    if (part == L"..") {
      if (parts.empty()) return false;
      parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::vector<std::wstring> cleanRoot;
  for (const std::wstring& part : rootParts) {
    if (part == L".") continue;
    if (part == L"..") {
      if (!cleanRoot.empty()) cleanRoot.pop_back();
      continue;
    }
    cleanRoot.push_back(part);
  }
  if (parts.size() < cleanRoot.size()) return false;
  return std::equal(cleanRoot.begin(), cleanRoot.end(), parts.begin());
}

std::wstring CXProject::lastPathComponent(const std::wstring& path) {
  const std::size_t sep = path.find_last_of(L"\\/");
  return sep == std::wstring::npos ? path : path.substr(sep + 1);
}

std::wstring CXProject::parentFolder(const std::wstring& path) {
  const std::size_t sep = path.find_last_of(L"\\/");
  return sep == std::wstring::npos ? std::wstring() : plat::toNativeSeparators(path.substr(0, sep));
}

std::wstring CXProject::fileTitleOf(const std::wstring& path) {
  std::wstring name = lastPathComponent(path);
  if (const std::size_t dot = name.rfind(L'.'); dot != std::wstring::npos) name.resize(dot);
  return name;
}

std::wstring CXProject::exportedCategoryText(const CXResBase& category) {
  return L"project\\" + fileTitleOf(plat::cutUtf16(category.GetFilePath(Side::Active), 259));
}

std::string CXProject::categoryLine(const wchar_t* type, const std::wstring& path) {
  return "\t<category type=\"" + attributeText(type) + "\">" + valueText(path) + "</category>\r\n";
}

VKT_RESULT CXProject::exportMessage(const std::wstring& text) {
  return OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, plat::cutUtf16(text, 16383), true);
}

VKT_RESULT CXProject::refuseUnexportable(bool (*takesPart)(std::uint32_t type), bool copiesItems) {
  auto refuse = [&](const std::wstring& text) {
    return exportMessage(text) == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_NOT_SUPPORTED;
  };
  for (CXResBase* child : m_children) {
    auto* category = dynamic_cast<CXCategory*>(child);
    if (!category || (takesPart && !takesPart(category->GetCateType()))) continue;
    // The exported category file would name an item the export cannot write.
    const std::vector<std::wstring> unloaded = copiesItems ? category->GetUnloadedItems() : std::vector<std::wstring>{};
    if (!unloaded.empty())
      return refuse(vkt::wformat(L"[Error]: Item %s of the %s category of this project did not load; the project "
                                 L"cannot be exported.",
                                 unloaded.front(), category->GetName()));
  }
  // A reference the program kept without loading it has no data here to
  // export; leaving it out would lose it.
  for (const auto* kept : {&m_keptBase, &m_keptDelta}) {
    for (const KeptCategoryLine& line : *kept) {
      const std::uint32_t type = XCateTypeFromName(line.type);
      if (takesPart && !takesPart(type)) continue;
      return refuse(vkt::wformat(L"[Error]: The %s category (%s) of this project is not loaded; it cannot be exported.",
                                 line.type, line.text));
    }
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXProject::refuseExportTargets(const std::vector<std::wstring>& targets, bool mustBeNew) {
  // Every folder that holds a file of the tree, or that a node resolves its
  // files against (resource base, resource folders). The solution's and the
  // groups' folders only hold their own files and the trees below them, so
  // a new folder beside a project's folder is fine; what a project and its
  // categories use is read whole.
  XExportSources sources;
  std::set<std::wstring> seen;
  auto add = [&](const std::wstring& path, bool readWhole) {
    if (path.empty() || !plat::isAbsolutePath(path)) return;
    const std::wstring native = plat::toNativeSeparators(path);
    // A folder that resolved to the file-system root is no source folder:
    // taking it would refuse every target.
    if (plat::identityPath(native) == L"/" || !seen.insert(native).second) return;
    (readWhole ? sources.read : sources.held).push_back(native);
  };
  std::function<void(CXResBase&)> collect = [&](CXResBase& node) {
    const bool readWhole = node.GetLevel() != VKT_LEVEL_SOLUTION && node.GetLevel() != VKT_LEVEL_GROUP;
    for (Side kind : {Side::Base, Side::Delta}) {
      const std::wstring& file = node.GetFilePath(kind);
      if (file.empty()) continue;
      add(file, false);
      add(parentFolder(file), readWhole);
      const std::wstring relative = node.GetRelativeFolder(kind);
      std::wstring resolved;
      if (!relative.empty() &&
          commMakeAbsolutePathW(node.GetContextFolder(kind), relative, resolved, kCommPathChars))
        add(resolved, readWhole);
    }
    for (CXResBase* child : node.GetChildren())
      if (child) collect(*child);
  };
  collect(*GetRoot());
  for (const std::wstring& target : targets) {
    const std::wstring refusal = XExportTargetRefusal(target, sources, mustBeNew);
    if (refusal.empty()) continue;
    return exportMessage(refusal) == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
  }
  // The targets are the user's choice (the folder the export dialog chose,
  // where the export makes them): the export may write there, wherever it lies.
  for (const std::wstring& target : targets) XSolutionWriteScope::AllowChosen(parentFolder(target));
  return VKT_SUCCESS;
}

void CXProject::appendExportHeader(std::string& text) const {
  _AppendThe1stLine(text);
  text += "<xproject>\r\n";
  text += "<xheader>\r\n";
  text += "\t<ver>\r\n";
  text += leaf("\t\t", "major", m_baseVersion.major);
  text += leaf("\t\t", "minor", m_baseVersion.minor);
  text += leaf("\t\t", "build", m_baseVersion.build);
  text += leaf("\t\t", "reserved", m_baseVersion.reserved);
  text += "\t</ver>\r\n";
  text += "\t<in_dir type=\"theme\">" + valueText(m_appendData) + "</in_dir>\r\n";
  text += "</xheader>\r\n";
}

void CXProject::appendExportDeltaHead(std::string& text, const std::wstring& baseRef,
                                      const std::wstring& prjSetting) const {
  appendExportHeader(text);
  text += "<xdelta>\r\n";
  text += leaf("\t", "mres_label_active", m_activeMResLabel);
  text += leaf("\t", "base", baseRef);
  text += leaf("\t", "out_cus_dir", m_outCusDir);
  text += leaf("\t", "out_data_dir", m_outDataDir);
  text += leaf("\t", "prj_setting", prjSetting);
  text += leaf("\t", "pavo_studio", m_pavoStudio);
}

void CXProject::appendMResLabels(std::string& text) const {
  text += "\t<mres_label_list>\r\n";
  for (const auto& [name, pair] : m_mresLabels) {
    text += "\t\t<mres_label width=\"" + attributeText(plat::fromField(pair.width, 32)) + "\" height=\"" +
            attributeText(plat::fromField(pair.height, 32)) + "\">" + valueText(name) + "</mres_label>\r\n";
  }
  text += "\t</mres_label_list>\r\n";
}

// ----- empty delta project and the delta file ------------------------------------------------------

bool CXProject::CreateEmptyDelta(const std::wstring& file) {
  if (file.empty()) return false;
  // Every kind with customize files gets an empty one. Checked first, so a
  // kind that cannot write its customize file leaves no half-made project
  // behind. The empty customize files name only the items that loaded.
  if (refuseUnexportable(&XCateHasCustomize, false) != VKT_SUCCESS) return false;
  const std::wstring folder = parentFolder(file);
  for (const XCateKind& kind : XCateKinds()) {
    if (!XCateHasCustomize(kind.type)) continue;
    CXCategory* category = GetCategory(kind.type);
    if (!category || category->HasDeltaFile()) continue;
    const std::wstring path = emptyDeltaFileOf(folder, *category);
    commCreateDirectoryW(path);
    if (!category->CreateEmptyDelta(path)) return false;
  }
  return ExportDelta(file) == VKT_SUCCESS;
}

std::wstring CXProject::emptyDeltaFileOf(const std::wstring& folder, const CXResBase& category) const {
  const std::uint32_t type = category.GetCateType();
  if (!XCateHasCustomize(type)) return {};
  const std::wstring title = fileTitleOf(plat::cutUtf16(category.GetFilePath(Side::Active), 259));
  if (type != VKT_CATE_LANG) return folder + L"/project/" + title + L".xml";
  std::wstring root;
  if (!commMakeAbsolutePathW(folder, m_relativeRoot, root, kCommPathChars)) root = folder;
  return root + L"/" + plat::toNativeSeparators(GetPathTail(folder, 2)) + L"/project/" + title + L".xml";
}

VKT_RESULT CXProject::ExportDelta(const std::wstring& target) {
  if (target.empty()) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring file = plat::toNativeSeparators(target);
  const std::wstring folder = parentFolder(file);
  std::wstring base;
  if (!commMakeRelativePathW(folder, GetFilePath(Side::Active), base, kCommPathChars))
    base = GetFilePath(Side::Active);
  std::string text;
  appendExportDeltaHead(text, base, m_prjSetting);
  _AppendHookContent(text);
  text += "</xdelta>\r\n";
  text += "<xdata>\r\n";
  // The string table's customize file lies below the relative root, in the
  // folders named by the new project's group and project, at
  // project\<title> as every category's customize file.
  const std::vector<std::wstring> parts = components(file);
  std::wstring projectPart;
  if (parts.size() >= 3) projectPart = parts[parts.size() - 3] + L"\\" + parts[parts.size() - 2];
  const std::wstring projectFolder = GetProjectFolder();
  for (CXResBase* child : m_children) {
    const std::uint32_t type = child->GetCateType();
    // A kind an exported project file cannot name (third party data) is left out.
    if (!XCateTakesPart(type, XCateExport::ProjectLine)) continue;
    const wchar_t* word = XCateTypeName(type);
    if (!word) return VKT_ERR_UNSUCCESSFUL;
    std::wstring path;
    if (type == VKT_CATE_LANG) {
      // The place CreateEmptyDelta gives the string table's customize file.
      path = m_relativeRoot + L"\\" + projectPart + L"\\" + exportedCategoryText(*child);
    } else {
      path = CategoryPathText(projectFolder, child->GetFilePath(Side::Active));
    }
    if (!child->HasDeltaFile()) {
      // The new customer project names the customize file made for it, where
      // it was made (a base category's file may lie outside its project's
      // folder, where the customer project has none). A category it has no
      // customize file of (a kind without them, or one that makes none)
      // shows its base project's, which no line of its own names: a line
      // would name a file that does not exist, a load failure at every open.
      const std::wstring made = emptyDeltaFileOf(folder, *child);
      if (made.empty() || !plat::isRegularFile(made)) continue;
      if (type != VKT_CATE_LANG) path = CategoryPathText(folder, made);
    }
    text += categoryLine(word, path);
  }
  text += "</xdata>\r\n";
  text += "</xproject>\r\n";
  return _WriteFile(file, text, true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

// ----- the delta-project export -----------------------------------------------------------------------

VKT_RESULT CXProject::_exportDeltaProject(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  return ExportDeltaProject(plat::fromField(vktArgText(*request), 1024));
}

VKT_RESULT CXProject::ExportDeltaProject(const std::wstring& name) {
  VKT_LOG(VKT_LOG_DEBUG, L"CXProject::_exportDeltaProject", L"Creat Delta Project Start:");
  if (!XIsValidNodeName(name)) {
    exportMessage(vkt::wformat(L"[Error]: Invalid project name (%s).\r\n", name));
    return VKT_ERR_UNSUCCESSFUL;
  }
  const std::wstring baseTitle = plat::fromField(m_context->baseTitle, 260);
  if (commUpperAscii(baseTitle) == commUpperAscii(name)) {
    exportMessage(vkt::wformat(L"[Error]: The delta project needs a name other than its base project (%s).\r\n", name));
    return VKT_ERR_UNSUCCESSFUL;
  }
  const VKT_RESULT refused = refuseUnexportable(nullptr);
  if (refused != VKT_SUCCESS) return refused;

  std::wstring parent = GetContextFolder(Side::Base);
  if (const std::wstring up = parentFolder(parent); !up.empty()) parent = up;
  const std::wstring target = parent + L"/" + name;
  // Another project's folder is never written into.
  if (plat::findExisting(target)) {
    std::vector<plat::DirEntry> entries;
    if (!plat::isDirectory(target) || !plat::listDirectory(target, entries) || !entries.empty()) {
      exportMessage(vkt::wformat(L"[Error]: The folder %s exists already.\r\n", target));
      return VKT_ERR_UNSUCCESSFUL;
    }
  }
  commCreateDirectoryW(target + L"/");
  commCreateDirectoryW(parent + L"/" + name + L"_Res/");
  commCreateDirectoryW(target + L"/project/");

  std::wstring base;
  if (!commMakeRelativePathW(target, GetContextFolder(Side::Base), base, kCommPathChars))
    base = GetContextFolder(Side::Base);
  std::string text;
  appendExportDeltaHead(text, base + L"\\" + baseTitle + L".xml", m_prjSetting);
  _AppendHookContent(text);
  text += "</xdelta>\r\n";
  text += "<xdata>\r\n";
  for (CXResBase* child : m_children) {
    const std::uint32_t type = child->GetCateType();
    const wchar_t* word = XCateTypeName(type);
    if (!word) return VKT_ERR_UNSUCCESSFUL;
    // Each category gets its own file, the one its line names.
    const std::wstring shortName = child->GetName();
    const std::wstring categoryFile = target + L"/project/" + shortName + L".xml";
    const VKT_RESULT r = child->ExportDelta(categoryFile);
    if (r == VKT_SUCCESS) {
      // The category file names its items' customize files: without them
      // the new project would not open.
      auto* category = dynamic_cast<CXCategory*>(child);
      if (category && category->ExportDeltaItems(categoryFile) != VKT_SUCCESS) {
        exportMessage(vkt::wformat(L"[Error]: Export customize items of category %s fail.\r\n", shortName));
        return VKT_ERR_UNSUCCESSFUL;
      }
      text += categoryLine(word, L"project\\" + shortName);
    } else if (child->HasDeltaFile()) {
      // Its customize data would be lost with the line.
      exportMessage(vkt::wformat(L"[Error]: Export customize category %s fail.\r\n", shortName));
      return VKT_ERR_UNSUCCESSFUL;
    }
    // A category without customize data comes from the base project.
  }
  text += "</xdata>\r\n";
  text += "</xproject>\r\n";
  return _WriteFile(target + L"/" + name + L".xml", text, true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

// ----- the base-project export ------------------------------------------------------------------------

VKT_RESULT CXProject::_exportBaseProject(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  return ExportBaseProject(plat::fromField(vktArgText(*request), 1024));
}

VKT_RESULT CXProject::ExportBaseProject(const std::wstring& target) { return exportBase(target, false); }

VKT_RESULT CXProject::_ExportTW3Base(const std::wstring& target, const std::wstring&) { return exportBase(target, true); }

VKT_RESULT CXProject::exportBase(const std::wstring& target, bool strict) {
  auto failed = [strict](VKT_RESULT r) { return strict ? r != VKT_SUCCESS : VKT_FAILED(r); };
  const std::wstring path = plat::toNativeSeparators(target);
  const std::wstring last = lastPathComponent(path);
  const bool fileForm = endsWithXml(last);
  const std::wstring name = fileForm ? last.substr(0, last.size() - 4) : last;
  const std::wstring projectFile = fileForm ? path : path + L"/" + name + L".xml";
  const std::wstring folder = parentFolder(projectFile);
  const std::wstring folderName = lastPathComponent(folder);
  if (!plat::isAbsolutePath(path) || !XIsValidNodeName(name) || !XIsValidNodeName(folderName)) {
    exportMessage(vkt::wformat(L"[Error]: Invalid export target (%s).\r\n", target));
    return VKT_ERR_UNSUCCESSFUL;
  }
  const VKT_RESULT refused = refuseUnexportable(nullptr);
  if (refused != VKT_SUCCESS) return refused;
  if (const VKT_RESULT r = refuseExportTargets({folder, folder + L"_Res"}, true); r != VKT_SUCCESS) return r;
  // Third party data has no base export and the project file cannot name it:
  // its category refuses (and says why) before anything is written.
  if (CXCategory* third = GetCategory(VKT_CATE_3RD)) {
    const VKT_RESULT r = third->ExportBase(folder);
    if (failed(r)) return r;
  }
  // So does every other category whose base export could not succeed.
  for (CXResBase* child : m_children) {
    auto* category = dynamic_cast<CXCategory*>(child);
    if (!category) continue;
    if (const VKT_RESULT r = category->RefuseBaseExport(); r != VKT_SUCCESS) return r;
  }
  // The exported project file names the setting file as the project does:
  // without a copy in its place the new project would not open cleanly.
  std::vector<std::pair<std::wstring, std::wstring>> settingCopies;
  if (const VKT_RESULT r = settingFileCopies(folder, settingCopies); r != VKT_SUCCESS) return r;

  m_exportTexts[kExportResRef] = L"..\\" + folderName + L"_Res";
  m_exportTexts[kExportBaseFileRef] = L"..\\" + folderName + L"\\" + name + L".xml";
  const std::wstring resFolder = folder + L"_Res";
  commCreateDirectoryW(folder + L"/");
  commCreateDirectoryW(resFolder + L"/");

  struct ClearResRef {
    std::wstring& ref;
    ~ClearResRef() { ref.clear(); }
  } clearRef{m_exportTexts[kExportResRef]};

  VKT_RESULT result = _SaveActive(projectFile, folder);
  if (failed(result)) return result;
  for (const auto& [from, to] : settingCopies) {
    commCreateDirectoryW(to);
    if (!plat::copyFile(from, to, true)) {
      exportMessage(vkt::wformat(L"Copy %s file failed!\r\n", from));
      return VKT_ERR_UNSUCCESSFUL;
    }
  }

  const std::wstring packs = GetProjectFolder() + L"_Res/lang_pack/";
  commCreateDirectoryW(resFolder + L"/lang_pack/");
  if (plat::isDirectory(packs)) commCopyFilesW(packs, resFolder + L"/lang_pack/", L"ini");

  if (!HasDeltaFile()) {
    const VKT_RESULT hooks = exportHookFiles(folder, resFolder);
    if (hooks != VKT_SUCCESS) return hooks;
  }

  for (CXResBase* child : m_children) {
    const std::uint32_t type = child->GetCateType();
    if (XCateKindOf(type) == nullptr) break;
    CXCategory* category = GetCategory(type);
    if (!category) continue;
    result = category->ExportBase(folder);
    if (failed(result)) break;
  }
  return result;
}

VKT_RESULT CXProject::settingFileCopies(const std::wstring& folder,
                                        std::vector<std::pair<std::wstring, std::wstring>>& copies) {
  copies.clear();
  if (m_prjSetting.empty()) return VKT_SUCCESS;
  // `text` as the project resolves it against `fromFolder` (the source) and
  // as the exported project resolves it against `toFolder` (the target). An
  // absolute text names the same file from the export: no copy (target
  // empty).
  auto place = [&](const std::wstring& fromFolder, const std::wstring& toFolder, const std::wstring& text,
                   std::wstring& source, std::wstring& target) {
    if (!commMakeAbsolutePathW(fromFolder, text, source, kCommPathChars)) source.clear();
    target.clear();
    if (plat::isAbsolutePath(text)) return VKT_SUCCESS;
    if (commMakeAbsolutePathW(toFolder, text, target, kCommPathChars) && isInsideFolder(folder, target))
      return VKT_SUCCESS;
    const VKT_RESULT answer = exportMessage(vkt::wformat(
        L"[Error]: The file %s (%s) of the project setting lies outside the project's folder; the export cannot carry "
        L"it.\r\n",
        text, source));
    return answer == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
  };
  std::wstring setting, settingCopy;
  if (const VKT_RESULT r = place(GetProjectFolder(), folder, m_prjSetting, setting, settingCopy); r != VKT_SUCCESS)
    return r;
  if (settingCopy.empty() || !plat::isRegularFile(setting)) return VKT_SUCCESS;
  copies.emplace_back(setting, settingCopy);
  for (const wchar_t* key : {L"RTE_FILE", L"RTE_README"}) {
    std::wstring value, source, target;
    if (VKT_FAILED(ReadIniValue(setting.c_str(), L"COMPILE_OPTION", key, value)) || value.empty()) continue;
    if (const VKT_RESULT r = place(commFolderOfW(setting), commFolderOfW(settingCopy), value, source, target);
        r != VKT_SUCCESS)
      return r;
    if (!target.empty() && plat::isRegularFile(source)) copies.emplace_back(source, target);
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXProject::exportHookFiles(const std::wstring& projectFolder, const std::wstring& resFolder) {
  const std::wstring ownFolder = GetProjectFolder() + L"/";
  std::wstring baseRes;
  if (!commMakeAbsolutePathW(GetContextFolder(Side::Base), GetRelativeFolder(Side::Base), baseRes,
                             kCommPathChars))
    baseRes.clear();
  for (int hook = kPreload; hook <= kPostbuild; ++hook) {
    std::wstring file;
    GetHookFile(static_cast<Hook>(hook), file, Side::Base, false);
    if (file.empty()) continue;
    file = plat::toNativeSeparators(file);
    const std::wstring& stored = GetRawHookCommand(static_cast<Hook>(hook), Side::Base);
    std::wstring copy, root;
    if (file.compare(0, ownFolder.size(), ownFolder) == 0) {
      root = projectFolder;
      if (!commMakeAbsolutePathW(projectFolder, stored, copy, kCommPathChars)) copy.clear();
    } else if (!baseRes.empty() && file.compare(0, baseRes.size() + 1, baseRes + L"/") == 0) {
      // The project's resource folder maps onto the export's.
      root = resFolder;
      copy = resFolder + L"/" + file.substr(baseRes.size() + 1);
    } else {
      exportMessage(vkt::wformat(L": Export %s %s is not copied: the file lies outside the project's folders.\r\n",
                                 std::wstring(kHookNames[hook]), file));
      continue;
    }
    if (copy.empty() || !isInsideFolder(root, copy)) {
      exportMessage(vkt::wformat(L"[Error]: Export %s %s refused: the path (%s) leaves the export folder %s.\r\n",
                                 std::wstring(kHookNames[hook]), file, stored, root));
      return VKT_ERR_UNSUCCESSFUL;
    }
    if (plat::isRegularFile(file)) {
      commCreateDirectoryW(copy);
      plat::copyFile(file, copy, true);
      exportMessage(vkt::wformat(L"Export " + std::wstring(kHookNames[hook]) + L" to %s file.\r\n", copy));
    } else {
      exportMessage(
          vkt::wformat(L": Export " + std::wstring(kHookNames[hook]) + L" %s failed, the file not exists.\r\n", file));
    }
  }
  return VKT_SUCCESS;
}

// ----- the active project file -------------------------------------------------------------------------

VKT_RESULT CXProject::_SaveActive(const std::wstring& file, const std::wstring& exportFolder) {
  if (file.empty()) return VKT_ERR_UNSUCCESSFUL;
  std::string text;
  appendExportHeader(text);
  text += "<xbase>\r\n";
  text += leaf("\t", "mres_label_active", m_activeMResLabel);
  appendMResLabels(text);
  text += leaf("\t", "out_cus_dir", m_outCusDir);
  text += leaf("\t", "out_data_dir", m_outDataDir);
  text += leaf("\t", "prj_setting", m_prjSetting);
  text += leaf("\t", "pavo_studio", m_pavoStudio);
  _AppendHookContent(text);
  text += "</xbase>\r\n";
  text += "<xdata>\r\n";
  std::vector<std::wstring> options;
  m_compileOptions.GetCompileOptionList(Side::Both, options);
  if (!options.empty()) {
    text += "\t<compile_option>\r\n";
    for (const std::wstring& option : options) {
      std::wstring escaped;
      XmlDom_escapeW(escaped, option, 1);
      text += "\t\t<option>" + XmlDom_toAsciiText(escaped) + "</option>\r\n";
    }
    text += "\t</compile_option>\r\n";
  }
  for (CXResBase* child : m_children) {
    const std::uint32_t type = child->GetCateType();
    const wchar_t* word = XCateTakesPart(type, XCateExport::ProjectLine) ? XCateTypeName(type) : nullptr;
    if (!word) return VKT_ERR_UNSUCCESSFUL;
    std::wstring path;
    if (!exportFolder.empty()) {
      path = exportedCategoryText(*child);
    } else {
      const std::wstring folder =
          child->HasDeltaFile() ? GetContextFolder(Side::Delta) : GetContextFolder(Side::Base);
      path = CategoryPathText(folder, child->GetFilePath(Side::Active));
    }
    text += categoryLine(word, path);
  }
  text += "</xdata>\r\n";
  text += "</xproject>\r\n";
  return _WriteFile(plat::toNativeSeparators(file), text, true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}
