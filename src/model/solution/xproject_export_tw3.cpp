// CXProject: the TW3 export. A TW3 base project, a TW3 delta project over
// it, the program folder's module files beside the program folder, the
// project's .cus files, the generated setting headers and the [TW3] keys of
// the program's VKT.INI; in the packed form everything is then moved under
// one pack folder.
#include <algorithm>
#include <array>

#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/vkt_ini.h"
#include "libcommon/wformat.h"
#include "model/solution/xcategory_factory.h"
#include "model/solution/xproject.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "platform/text.h"

namespace {

// The kinds whose customize files the TW3 delta export writes.
bool inTW3Delta(std::uint32_t type) { return XCateTakesPart(type, XCateExport::TW3Delta); }

std::wstring withSlash(std::wstring folder) {
  if (folder.empty() || folder.back() != L'/') folder += L'/';
  return folder;
}

std::wstring withoutSlash(std::wstring folder) {
  while (folder.size() > 1 && folder.back() == L'/') folder.pop_back();
  return folder;
}

// The program folder and its parent (the folder the module files go to).
std::wstring tw3ProgramFolder() { return withoutSlash(plat::toNativeSeparators(plat::programDir())); }

std::wstring programParent() {
  const std::wstring program = tw3ProgramFolder();
  const std::size_t sep = program.rfind(L'/');
  return sep == std::wstring::npos || sep == 0 ? std::wstring(L"/") : program.substr(0, sep);
}

// Where the module folders go: beside the program folder, or, when the
// program folder is read-only (an installed program), in the user's folder
// that stands in for it (plat::programWriteDir).
std::wstring moduleParent() {
  return plat::programDirWritable() ? programParent() : withoutSlash(plat::programWriteDir());
}

std::wstring joinFolder(const std::wstring& folder, const std::wstring& name) {
  return folder == L"/" ? L"/" + name : folder + L"/" + name;
}

// Replaces the last occurrence of the placeholder.
void replaceLast(std::string& text, const std::string& placeholder, const std::string& value) {
  const std::size_t pos = text.rfind(placeholder);
  if (pos != std::string::npos) text.replace(pos, placeholder.size(), value);
}

// The part after the last separator; empty when there is none.
std::wstring namePart(const std::wstring& path) {
  const std::size_t sep = path.find_last_of(L"\\/");
  return sep == std::wstring::npos ? std::wstring() : path.substr(sep + 1);
}

// The length of the leading folders two paths share, compared without case,
// up to and including the last separator they share.
std::size_t commonFolderLength(const std::wstring& a, const std::wstring& b) {
  std::size_t length = 0;
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (plat::foldCase(static_cast<char32_t>(a[i])) != plat::foldCase(static_cast<char32_t>(b[i]))) break;
    if (a[i] == L'/') length = i + 1;
  }
  return length;
}

}  // namespace

// ----- entries -------------------------------------------------------------------------------------

VKT_RESULT CXProject::_exportTW3Project(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring target = plat::fromField(vktArgText(*request), 1024);
  const std::wstring packSwitch = plat::fromField(vktArgText(*request) + 1024, 1024);
  return ExportTW3Project(target, packSwitch == L"1");
}

VKT_RESULT CXProject::ExportTW3(const std::wstring& target) { return ExportTW3Project(target, false); }

VKT_RESULT CXProject::ExportTW3Project(const std::wstring& target, bool packed) {
  const std::wstring path = plat::toNativeSeparators(target);
  const std::wstring name = lastPathComponent(path);
  // The name becomes a folder beside the program folder, which is removed
  // again when the export fails: it must be one plain folder name.
  if (!plat::isAbsolutePath(path) || !XIsValidNodeName(name)) {
    exportMessage(vkt::wformat(L"[Error]: Invalid TW3 project name (%s).\r\n", target));
    return VKT_ERR_UNSUCCESSFUL;
  }
  const std::wstring parent = moduleParent();
  if (_CheckDuplicateFolder(parent, name) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  if (packed && plat::findExisting(joinFolder(parent, L"TW3Pack/" + name))) {
    exportMessage(vkt::wformat(
        L"[Error]: This project name (%s) has been created. Please have another name for your TW3 project.\r\n",
        name));
    return VKT_ERR_UNSUCCESSFUL;
  }
  if (refuseUnexportable(nullptr) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  // Every folder the export writes, checked before the first write.
  std::vector<std::wstring> targets = {path + L"_TW3Base", path + L"_TW3Base_Res", path + L"_TW3Delta",
                                       path + L"_TW3Delta_Res", joinFolder(parent, name)};
  if (packed) targets.push_back(joinFolder(parent, L"TW3Pack/" + name));
  if (refuseExportTargets(targets, true) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;

  struct ClearState {
    CXProject& project;
    ~ClearState() {
      for (std::wstring& text : project.m_exportTexts) text.clear();
      project.m_tw3ModuleFolderCreated = false;
    }
  } clearState{*this};
  m_tw3ModuleFolderCreated = false;
  m_exportTexts[kExportTW3BaseFolder] = path + L"_TW3Base/";
  m_exportTexts[kExportTW3BaseResFolder] = path + L"_TW3Base_Res/";
  m_exportTexts[kExportTW3DeltaFolder] = path + L"_TW3Delta/";
  m_exportTexts[kExportTW3DeltaResFolder] = path + L"_TW3Delta_Res/";

  exportMessage(L"[Export TW3 Project]: Export TW3 Base project...... \r\n");
  const std::wstring baseTitle = plat::fromField(m_context->baseTitle, 260);
  if (_ExportTW3Base(path + L"_TW3Base/" + baseTitle + L".xml", L"") != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;

  exportMessage(L"[Export TW3 Project]: Export TW3 Delta project...... \r\n");
  const std::wstring deltaFile = path + L"_TW3Delta/" + name + L".xml";
  if (_exportTW3Delta(deltaFile) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;

  exportMessage(L"[Export TW3 Project]: Export VKT.INI...... \r\n");
  // The keys go into the program's own VKT.INI, which the module files then
  // copy; a read-only program folder is left alone and they go into the copy.
  if (plat::programDirWritable()) _ExportTW3Ini(deltaFile, tw3ProgramFolder());

  if (_ExportTW3Files(name, packed, deltaFile) != VKT_SUCCESS) {
    // Only the module folder this export made goes; nothing else is touched.
    if (m_tw3ModuleFolderCreated) commDeleteFolderW(joinFolder(parent, name), true);
    return VKT_ERR_UNSUCCESSFUL;
  }
  if (packed) {
    const std::wstring link = joinFolder(parent, L"TW3Pack");
    exportMessage(vkt::wformat(L"[Export TW3 Project]: Export %s TW3 Pack (%s/%s) finished.\r\n", name, link, name));
  } else if (const auto client = plat::resolveProgram(m_exportTexts[kExportLinkFolder] + L"VKTClient.exe")) {
    // The client came with the module files (as "VKTClient.exe" or, the way
    // this platform names programs, "VKTClient").
    exportMessage(vkt::wformat(L"[Export TW3 Project]: Please use this link to open TW3 project. (%s)\r\n", *client));
  } else {
    // No link to a file that is not there: the program folder has no client.
    exportMessage(vkt::wformat(L"[Export TW3 Project]: The client program VKTClient is not installed (%s/VKTClient "
                               L"does not exist), so there is no link to open the TW3 project.\r\n",
                               tw3ProgramFolder()));
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXProject::_CheckDuplicateFolder(const std::wstring& folder, const std::wstring& name) {
  std::vector<plat::DirEntry> entries;
  bool duplicate = !plat::listDirectory(folder, entries);
  // The file layer finds an existing name without regard to case when the
  // exact one is missing, so a folder differing only in case would be
  // written into (and removed on failure): it counts as the same name.
  for (const plat::DirEntry& entry : entries)
    if (entry.name == name || plat::equalsNoCase(entry.name, name)) duplicate = true;
  if (!duplicate) return VKT_SUCCESS;
  exportMessage(vkt::wformat(
      L"[Error]: This project name (%s) has been created. Please have another name for your TW3 project.\r\n", name));
  return VKT_ERR_UNSUCCESSFUL;
}

// ----- the TW3 delta project -------------------------------------------------------------------------

VKT_RESULT CXProject::_exportTW3Delta(const std::wstring& target) {
  const std::wstring path = plat::toNativeSeparators(target);
  const std::wstring last = lastPathComponent(path);
  const bool fileForm = last.size() > 4 && last.compare(last.size() - 4, 4, L".xml") == 0;
  const std::wstring name = fileForm ? last.substr(0, last.size() - 4) : last;
  const std::wstring file = fileForm ? path : path + L"/" + name + L".xml";
  const std::wstring folder = parentFolder(file);
  if (!plat::isAbsolutePath(path) || !XIsValidNodeName(name) || !XIsValidNodeName(lastPathComponent(folder))) {
    exportMessage(vkt::wformat(L"[Error]: Invalid export target (%s).\r\n", target));
    return VKT_ERR_UNSUCCESSFUL;
  }
  const VKT_RESULT refused = refuseUnexportable(&inTW3Delta);
  if (refused != VKT_SUCCESS) return refused;
  commCreateDirectoryW(folder + L"/");
  commCreateDirectoryW(folder + L"_Res/");
  VKT_RESULT result = _SaveTW3Delta(file);
  if (result != VKT_SUCCESS) return result;

  const std::wstring packs = GetProjectFolder() + L"_Res/lang_pack/";
  commCreateDirectoryW(folder + L"_Res/lang_pack/");
  if (plat::isDirectory(packs)) commCopyFilesW(packs, folder + L"_Res/lang_pack/", L"ini");

  for (CXResBase* child : m_children) {
    if (!inTW3Delta(child->GetCateType())) continue;
    result = child->ExportTW3Delta(folder);
    if (result != VKT_SUCCESS) return result;
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXProject::_SaveTW3Delta(const std::wstring& target) {
  if (target.empty()) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring file = plat::toNativeSeparators(target);
  std::wstring deltaFolder = m_exportTexts[kExportTW3DeltaFolder];
  if (deltaFolder.empty()) deltaFolder = withSlash(parentFolder(file));

  std::string text;
  appendExportDeltaHead(text, m_exportTexts[kExportBaseFileRef],
                        m_prjSetting.empty() ? std::wstring() : std::wstring(L"tw3_prj_setting.ini"));

  // The project setting file of the delivery, from the program's template.
  std::string setting;
  if (!plat::readFile(commGetTemplateDirW() + L"/tw3_project_setting.tmp", setting)) setting.clear();
  std::wstring coFile, coReadme;
  GetCOFullFileName(coFile);
  GetCOReadmeFullFileName(coReadme);
  if (m_coReadme.empty()) coReadme.clear();
  replaceLast(setting, "####VKT_PRJSETTING_SECTION_NAME####", plat::toUtf8(m_sectionName));
  replaceLast(setting, "####VKT_PRJSETTING_CO_FILENAME####", plat::toUtf8(namePart(coFile)));
  replaceLast(setting, "####VKT_PRJSETTING_CO_README_FILENAME####", plat::toUtf8(namePart(coReadme)));
  commCreateDirectoryW(deltaFolder);
  if (!_WriteFile(deltaFolder + L"tw3_prj_setting.ini", setting, true)) return VKT_ERR_UNSUCCESSFUL;
  if (!namePart(coFile).empty() && plat::isRegularFile(coFile))
    plat::copyFile(coFile, deltaFolder + namePart(coFile), true);
  if (!namePart(coReadme).empty() && plat::isRegularFile(coReadme))
    plat::copyFile(coReadme, deltaFolder + namePart(coReadme), true);

  _AppendHookContent(text);
  text += "</xdelta>\r\n";
  text += "<xdata>\r\n";
  for (CXResBase* child : m_children) {
    const std::uint32_t type = child->GetCateType();
    if (!XCateTakesPart(type, XCateExport::TW3DeltaLine)) continue;
    text += categoryLine(XCateTypeName(type), exportedCategoryText(*child));
  }
  text += "</xdata>\r\n";
  text += "</xproject>\r\n";
  return _WriteFile(file, text, true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXProject::_ExportTW3Ini(const std::wstring& deltaFile, const std::wstring& folder) {
  std::wstring relative;
  if (!commMakeRelativePathW(folder, deltaFile, relative, kCommPathChars)) relative = deltaFile;
  const std::wstring ini = vkt::vktIniIn(folder);
  WriteIniValue(ini.c_str(), L"TW3", L"PRODUCT", m_sectionName);
  WriteIniValue(ini.c_str(), L"TW3", L"PROJECT_PATH", relative);
  return VKT_SUCCESS;
}

// ----- module files, .cus files, headers and the pack -------------------------------------------------

bool CXProject::IsTW3ExcludedFile(const std::wstring& name) {
  // The studio's own programs (their Windows and Linux names) and the
  // translation tool; the client program is part of the delivery.
  static const std::array<const wchar_t*, 10> kExcluded = {
      L"VKT.exe", L"VKTConsole.exe", L"VKTTranslation.exe", L"Tolvaran.exe", L"VKTConsole",
      L"VKTTranslation", L"Tolvaran", L"vkt", L"vkt_gen_solution", L"VKT"};
  for (const wchar_t* excluded : kExcluded)
    if (name == excluded) return true;
  return name.rfind(L"vkt_bench_", 0) == 0;
}

VKT_RESULT CXProject::_CopyTW3FolderFiles(const std::wstring& source, const std::wstring& target) {
  const std::wstring from = withSlash(plat::toNativeSeparators(source));
  const std::wstring to = withSlash(plat::toNativeSeparators(target));
  std::vector<plat::DirEntry> entries;
  if (!plat::listDirectory(from, entries)) {
    const VKT_RESULT answer = exportMessage(vkt::wformat(L"Find first file %s failed!\r\n", from + L"*"));
    return answer == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
  }
  for (const plat::DirEntry& entry : entries) {
    if (entry.isDirectory) {
      if (entry.name == L"VKT") continue;  // the log folder
      const std::wstring sub = to + entry.name + L"/";
      commCreateDirectoryW(sub);
      const VKT_RESULT r = _CopyTW3FolderFiles(from + entry.name + L"/", sub);
      if (r != VKT_SUCCESS) return r;
    } else if (!IsTW3ExcludedFile(entry.name)) {
      plat::copyFile(from + entry.name, to + entry.name, true);
    }
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXProject::_ExportTW3Files(const std::wstring& name, bool packed, const std::wstring& deltaFile) {
  const std::wstring parent = moduleParent();
  const std::wstring packRoot = withSlash(joinFolder(parent, L"TW3Pack/" + name));

  exportMessage(L"[Export TW3 Project]: Export TW3 module files......\r\n");
  const std::wstring modules = withSlash(joinFolder(parent, name));
  if (!plat::findExisting(modules)) {
    commCreateDirectoryW(modules);
    m_tw3ModuleFolderCreated = plat::isDirectory(modules);
  }
  if (!m_tw3ModuleFolderCreated) return VKT_ERR_UNSUCCESSFUL;
  if (_CopyTW3FolderFiles(withSlash(tw3ProgramFolder()), modules) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  if (!plat::programDirWritable()) _ExportTW3Ini(deltaFile, withoutSlash(modules));
  m_exportTexts[kExportLinkFolder] = modules;

  // The project's built .cus files, from where the build puts them.
  std::wstring cusTarget;
  const OutputFolders folders = GetOutputFolders();
  if (!folders.cusFolder.empty() && plat::isAbsolutePath(folders.cusFolder)) {
    cusTarget = withSlash(folders.sectionCusFolder + L"/" + name);
    commCreateDirectoryW(cusTarget);
    exportMessage(L"[Export TW3 Project]: Export TW3 CUS files......\r\n");
    if (_CopyTW3FolderFiles(withSlash(folders.projectCusFolder), cusTarget) != VKT_SUCCESS)
      return VKT_ERR_UNSUCCESSFUL;
  }

  exportMessage(L"[Export TW3 Project]: Export TW3 header files......\r\n");
  if (CXCategory* setting = GetCategory(VKT_CATE_SETTING))
    if (setting->ExportTW3HFile(modules) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;

  if (packed) {
    exportMessage(L"[Export TW3 Project]: Export TW3 Package files......\r\n");
    if (packTW3Files(packRoot, cusTarget) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
    m_exportTexts[kExportLinkFolder] = withSlash(joinFolder(parent, L"TW3Pack"));
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXProject::packTW3Files(const std::wstring& packRoot, const std::wstring& cusTarget) {
  // Each source keeps the folders below those it shares with the pack root.
  auto placeOf = [&](const std::wstring& source) {
    return withSlash(packRoot + source.substr(commonFolderLength(packRoot, source)));
  };
  const std::wstring baseFolder = m_exportTexts[kExportTW3BaseFolder];
  const std::wstring basePlace = placeOf(baseFolder);
  const std::wstring toolsPlace = packRoot + L"tools/VKT/";
  std::vector<std::pair<std::wstring, std::wstring>> moves;
  if (!cusTarget.empty()) moves.emplace_back(cusTarget, placeOf(cusTarget));
  moves.emplace_back(baseFolder, basePlace);
  for (ExportText which : {kExportTW3BaseResFolder, kExportTW3DeltaFolder, kExportTW3DeltaResFolder})
    moves.emplace_back(m_exportTexts[which], placeOf(m_exportTexts[which]));
  moves.emplace_back(m_exportTexts[kExportLinkFolder], toolsPlace);

  for (const auto& move : moves) commCreateDirectoryW(move.second);
  commCreateDirectoryW(packRoot + L"proj/sc/application/mmi/srv/mmi_cfgsrv/inc/common/");
  commCreateDirectoryW(packRoot + L"proj/sc/application/mmi/srv/mmi_cfgsrv/src/");

  // One file that the base project names, copied to the same place below
  // the base's pack place; a name that would leave the pack is refused.
  auto copyNamed = [&](const std::wstring& sourceFolder, const std::wstring& targetFolder, const std::wstring& text,
                       const wchar_t* failure, std::wstring* copiedSource) -> VKT_RESULT {
    std::wstring source, target;
    if (!commMakeAbsolutePathW(sourceFolder, text, source, kCommPathChars) ||
        !commMakeAbsolutePathW(targetFolder, text, target, kCommPathChars) || !isInsideFolder(packRoot, target)) {
      exportMessage(vkt::wformat(L"[Error]: The path %s leaves the TW3 pack folder %s; refused.\r\n", text, packRoot));
      return VKT_ERR_UNSUCCESSFUL;
    }
    if (!plat::isRegularFile(source)) {
      // The pack would be delivered without a file its project names.
      exportMessage(vkt::wformat(L"[Export TW3 Project]: File %s not exist.\r\n", source));
      return VKT_ERR_UNSUCCESSFUL;
    }
    commCreateDirectoryW(target);
    if (!plat::copyFile(source, target, true)) {
      exportMessage(vkt::wformat(failure, source));
      return VKT_ERR_UNSUCCESSFUL;
    }
    if (copiedSource) *copiedSource = source;
    return VKT_SUCCESS;
  };

  for (const auto& [source, place] : moves) {
    if (source == baseFolder && !m_prjSetting.empty()) {
      // The base step copied the setting file into the base folder; where it
      // has no copy (the project has none), the pack looks for the
      // project's own file (and the option files beside it). Only a file
      // that is found nowhere fails.
      std::wstring settingFolder = baseFolder, inBase;
      if (!commMakeAbsolutePathW(baseFolder, m_prjSetting, inBase, kCommPathChars) || !plat::isRegularFile(inBase))
        settingFolder = GetProjectFolder();
      std::wstring settingFile;
      if (copyNamed(settingFolder, basePlace, m_prjSetting, L"[Export TW3 Project]: Export TW3 Package file %s fail.\r\n",
                    &settingFile) != VKT_SUCCESS)
        return VKT_ERR_UNSUCCESSFUL;
      if (!settingFile.empty()) {
        std::wstring placed;
        commMakeAbsolutePathW(basePlace, m_prjSetting, placed, kCommPathChars);
        const std::wstring from = parentFolder(settingFile);
        const std::wstring to = parentFolder(placed);
        const std::pair<const wchar_t*, const wchar_t*> keys[] = {
            {L"RTE_FILE", L"[Export TW3 Project]: Export RTE file %s fail.\r\n"},
            {L"RTE_README", L"[Export TW3 Project]: Export CO readme file %s fail.\r\n"}};
        for (const auto& [key, failure] : keys) {
          std::wstring value;
          if (VKT_FAILED(ReadIniValue(settingFile.c_str(), L"COMPILE_OPTION", key, value)) || value.empty()) continue;
          if (copyNamed(from, to, value, failure, nullptr) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
        }
      }
    }
    commCopyFolderW(source, place);
    commRemoveFolderW(withoutSlash(source));
  }
  return VKT_SUCCESS;
}
