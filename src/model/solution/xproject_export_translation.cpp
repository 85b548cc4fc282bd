// CXProject: the translation version, a reduced copy of the project (the
// MRes labels and the string-table and font categories) for the separate
// translation tool, written to <program folder>/Translation/<name>/ with the
// tool and a copy of VKT.INI that points to the project.
#include <algorithm>

#include "libcommon/comm_paths.h"
#include "libcommon/vkt_ini.h"
#include "libcommon/wformat.h"
#include "model/solution/xcategory_factory.h"
#include "model/solution/xproject.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

std::wstring programFolder() {
  std::wstring folder = plat::toNativeSeparators(plat::programDir());
  while (folder.size() > 1 && folder.back() == L'/') folder.pop_back();
  return folder;
}

// The translation tool in the program folder: its Linux name or the
// Windows one, whichever is there; the Windows name when neither is.
std::wstring translationTool() {
  for (const wchar_t* name : {L"Tolvaran", L"Tolvaran.exe"})
    if (plat::isRegularFile(programFolder() + L"/" + name)) return name;
  return L"Tolvaran.exe";
}

// The kinds the translation version carries.
bool inTranslation(std::uint32_t type) { return XCateTakesPart(type, XCateExport::Translation); }

}  // namespace

VKT_RESULT CXProject::_exportTranlationVersion(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  return ExportTranslation(plat::cutUtf16(plat::fromField(vktArgText(*request), 1024), 255));
}

VKT_RESULT CXProject::ExportTranslation(const std::wstring& exportName) {
  const std::wstring name = plat::cutUtf16(exportName, 255);
  // The name becomes a folder of the program folder (of the user's folder
  // that stands in for it when the program folder is read-only).
  if (!XIsValidNodeName(name)) {
    exportMessage(vkt::wformat(L"[Error]: Invalid translation version name (%s).\r\n", exportName));
    return VKT_ERR_UNSUCCESSFUL;
  }
  const VKT_RESULT refused = refuseUnexportable(&inTranslation);
  if (refused != VKT_SUCCESS) return refused;

  exportMessage(L"[Export Translation Version]: Export project xml...... \r\n");
  const bool iniBesideProgram = plat::programDirWritable();
  const std::wstring exportFolder = plat::programWriteDir() + L"/Translation/" + name;
  const bool delta = m_context->deltaTitle[0] != 0;
  const std::wstring projectName = lastPathComponent(GetContextFolder(delta ? Side::Delta : Side::Base));
  const std::wstring title = plat::fromField(delta ? m_context->deltaTitle : m_context->baseTitle, 260);
  if (!XIsValidNodeName(projectName) || !XIsValidNodeName(title)) return VKT_ERR_UNSUCCESSFUL;
  if (refuseExportTargets({exportFolder}, false) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;

  commCreateDirectoryW(exportFolder);
  const std::wstring projectFolder = exportFolder + L"/" + projectName;
  // The resource folder where the project's relative folder puts it; a
  // relative folder that climbs out of the export gets the folder beside
  // the project instead, so nothing is written outside the export.
  std::wstring resFolder;
  if (!commMakeAbsolutePathW(projectFolder, GetRelativeFolder(Side::Active), resFolder, kCommPathChars) ||
      !isInsideFolder(exportFolder, resFolder))
    resFolder = projectFolder + L"_Res";
  commCreateDirectoryW(projectFolder + L"/");
  commCreateDirectoryW(resFolder + L"/");

  VKT_RESULT result = _SaveTranslationVersion(projectFolder + L"/" + title + L".xml");
  if (result != VKT_SUCCESS) return result;
  for (CXResBase* child : m_children) {
    auto* category = dynamic_cast<CXCategory*>(child);
    if (!category || !inTranslation(category->GetCateType())) continue;
    result = category->ExportTranlationVersion(projectFolder, name);
    if (result != VKT_SUCCESS) return result;
  }

  // The key goes into the program's own VKT.INI, which is then copied; a
  // read-only program folder is left alone and the key goes into the copy.
  const std::wstring projectPath = L"./" + projectName + L"/" + title + L".xml";
  exportMessage(L"[Export Translation Version]: Export VKT.INI...... \r\n");
  if (iniBesideProgram) _ExportTranslationVersionIni(projectPath, programFolder());
  exportMessage(L"[Export Translation Version]: Copy corresponding files...... \r\n");
  if (_ExportTranslationVersionFiles(exportFolder) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  if (!iniBesideProgram) _ExportTranslationVersionIni(projectPath, exportFolder);
  exportMessage(vkt::wformat(
      L"[Export Translation Version]: Please use this link to open translation version project. (%s)\r\n",
      exportFolder + L"/" + translationTool()));
  return VKT_SUCCESS;
}

VKT_RESULT CXProject::_SaveTranslationVersion(const std::wstring& file) {
  if (file.empty()) return VKT_ERR_UNSUCCESSFUL;
  std::string text;
  appendExportHeader(text);
  text += "<xbase>\r\n";
  text += "\t<mres_label_active>" + ToModelText(m_activeMResLabel) + "</mres_label_active>\r\n";
  appendMResLabels(text);
  text += "</xbase>\r\n";
  text += "<xdata>\r\n";
  text += "\t<xlangpack_list>\r\n";
  text += "\t</xlangpack_list>\r\n";
  for (CXResBase* child : m_children) {
    const std::uint32_t type = child->GetCateType();
    if (!inTranslation(type)) continue;
    text += categoryLine(XCateTypeName(type), exportedCategoryText(*child));
  }
  text += "</xdata>\r\n";
  text += "</xproject>\r\n";
  return _WriteFile(plat::toNativeSeparators(file), text, true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXProject::_ExportTranslationVersionIni(const std::wstring& projectPath, const std::wstring& folder) {
  const std::wstring ini = vkt::vktIniIn(folder);
  WriteIniValue(ini.c_str(), L"TRANSLATION", L"PROJECT_PATH", projectPath);
  return VKT_SUCCESS;
}

VKT_RESULT CXProject::_ExportTranslationVersionFiles(const std::wstring& folder) {
  const std::wstring program = programFolder();
  const std::wstring target = plat::toNativeSeparators(folder);
  const std::wstring tool = translationTool();
  for (const std::wstring& name : {tool, std::wstring(vkt::kVktIniName)}) {
    const std::wstring source = program + L"/" + name;
    if (!plat::isRegularFile(source) || !plat::copyFile(source, target + L"/" + name, true)) {
      exportMessage(vkt::wformat(L"Copy %s file failed!\r\n", source));
      return VKT_ERR_UNSUCCESSFUL;
    }
  }
  return VKT_SUCCESS;
}
