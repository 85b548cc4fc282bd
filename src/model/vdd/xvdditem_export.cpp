// CXVDDItem: delivery copies and studio solutions. A base export writes the
// merged item file and copies every enabled record's VDF source (or studio
// project with its compile items) below "<export folder>_Res/vdf"; in studio
// mode it also lists the projects in a studio solution file there. The
// studio converter turns a project into the VDF the record build parses.
//
// Copies never leave the export's resource folder: a stored name that is
// absolute or climbs out of it is skipped with a warning, and a media file
// that is missing or cannot be copied is posted and fails the item's export
// once all its records are written, so a delivery copy that lacks a file is
// never reported as complete.
#include <map>

#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/comm_process.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/xmodel_xml.h"
#include "model/solution/xsourcexml.h"
#include "model/vdd/xvdditem.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kExportMessageUnits = 16383;

// The project-type GUID of a studio project entry.
constexpr const wchar_t* kStudioProjectType = L"{FB0E6E50-0206-4304-A282-808DF45C702C}";

// True for a relative name that names a file inside the folder it is
// joined to: the one rule of values read from files (XStaysInFolder), with
// a file name at its end (a copy needs one: not empty, "." or "..").
bool staysInside(const std::wstring& name) {
  const std::size_t cut = name.find_last_of(L"/\\");
  return XStaysInFolder(name, XPathPart::kBelow) &&
         XIsValidNodeName(cut == std::wstring::npos ? name : name.substr(cut + 1));
}

// Copies `from` over `to` (folders made first); a file onto itself is left alone.
bool copyOver(const std::wstring& from, const std::wstring& to) {
  if (plat::isSamePath(from, to)) return true;
  commCreateDirectoryW(to);
  return plat::copyFile(from, to, true);
}

void replaceFirst(std::wstring& text, const std::wstring& placeholder, const std::wstring& value) {
  const std::size_t at = text.find(placeholder);
  if (at != std::wstring::npos) text.replace(at, placeholder.size(), value);
}

}  // namespace

// ----- exports -----------------------------------------------------------------------------------

std::wstring CXVDDItem::_ExportItemFile(const std::wstring& folder) const {
  const std::wstring current = plat::cutUtf16(GetFilePath(Side::Active), 255);
  const std::wstring file =
      plat::cutUtf16(plat::toNativeSeparators(folder) + L"/project/vdd/" + _FileTitle(current) + L".xml", 1023);
  commCreateDirectoryW(file);
  return file;
}

VKT_RESULT CXVDDItem::ExportBase(const std::wstring& folder) {
  VKT_RESULT result = _SaveActive(_ExportItemFile(folder), folder);
  if (!VKT_FAILED(result) && _IsPAVOStudioBuildEnabled())
    result =
        _ExportPAVOStduioSln(Side::Active, plat::cutUtf16(plat::toNativeSeparators(folder), 1023) + L"_Res/vdf", L"");
  return result;
}

VKT_RESULT CXVDDItem::ExportTW3Delta(const std::wstring& folder) {
  return _SaveTW3Delta(plat::cutUtf16(_ExportItemFile(folder), 511), folder);
}

bool CXVDDItem::_ExportMedia(const std::wstring& id, const std::wstring& folder, const std::wstring& file,
                             const std::wstring& exportFolder) {
  auto post = [&](const std::wstring& text, std::uint32_t severity) {
    OutputMessage(VKT_MSG_BUILD, severity, plat::cutUtf16(text, kExportMessageUnits), true);
  };
  const std::wstring relative = folder.empty() ? file : folder + L"\\" + file;
  if (!staysInside(relative)) {
    post(vkt::wformat(L"[Warning][%s]: : The VDF file %s of %s leaves the export folder; it is not copied.", GetName(),
                      relative, id),
         VKT_SEVERITY_INFO);
    return true;
  }
  std::wstring source;
  if (GetMediaFullFileName(Side::Active, id, source) != VKT_SUCCESS || !plat::isRegularFile(source)) {
    post(vkt::wformat(L"[Error][%s]: : The VDF file %s of %s is not found; it is not exported.", GetName(),
                      source.empty() ? relative : source, id),
         VKT_SEVERITY_ERROR);
    return false;
  }
  const std::wstring target =
      plat::cutUtf16(plat::toNativeSeparators(exportFolder) + L"_Res/vdf/" + plat::toNativeSeparators(relative), 1023);
  if (!copyOver(source, target)) {
    post(vkt::wformat(L"[Error][%s]: : Copy file %s to %s fail!", GetName(), source, target), VKT_SEVERITY_ERROR);
    return false;
  }
  // A studio project takes its compile items along, at the same relative names.
  std::vector<std::wstring> includes;
  XReadModelAttributeList(source, L"/Project/ItemGroup/Compile", L"Include", includes);
  const std::wstring sourceFolder = XSourceFolderOf(source);
  const std::wstring targetFolder = XSourceFolderOf(target);
  bool copied = true;
  for (const std::wstring& include : includes) {
    if (!staysInside(include)) {
      post(vkt::wformat(L"[Warning][%s]: : The compile item %s of %s leaves the project folder; it is not copied.",
                        GetName(), include, source),
           VKT_SEVERITY_INFO);
      continue;
    }
    const std::wstring name = plat::toNativeSeparators(include);
    const std::wstring from = plat::resolvePath(sourceFolder + L"/" + name);
    if (!plat::isRegularFile(from) || !copyOver(from, targetFolder + L"/" + name)) {
      post(vkt::wformat(L"[Error][%s]: : Copy file %s to %s fail!", GetName(), from, targetFolder + L"/" + name),
           VKT_SEVERITY_ERROR);
      copied = false;
    }
  }
  return copied;
}

VKT_RESULT CXVDDItem::_SaveActive(const std::wstring& file, const std::wstring& exportFolder) {
  _SortOrder();
  std::string text;
  _AppendThe1stLine(text);
  text += "<xvdd>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n\t<record_list>\r\n";
  bool complete = true;
  for (const std::wstring& id : m_order) {
    const CXVDDRecord* record = GetRecord(id);
    if (!record || record->IsDisabled()) continue;
    std::wstring values[4];
    for (int i = 0; i < 4; ++i) record->GetAttribute(Side::Active, kValueNames[i], values[i]);
    if (!_ExportMedia(id, values[0], values[1], exportFolder)) complete = false;
    std::vector<std::wstring> options;
    record->GetCompileOptionList(Side::Active, options);
    text += "\t\t<record>\r\n";
    _AppendRecordBody(text, id, values, options);
  }
  text += "\t</record_list>\r\n</xdata>\r\n</xvdd>\r\n";
  if (!_WriteFile(file, text, true)) return VKT_ERR_UNSUCCESSFUL;
  return complete ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXVDDItem::_SaveTW3Delta(const std::wstring& file, const std::wstring& exportFolder) {
  std::vector<std::wstring> ids(m_order.begin(), m_order.end());
  std::stable_sort(ids.begin(), ids.end(), [](const std::wstring& a, const std::wstring& b) { return XUtf16Less(a, b); });
  std::string text;
  _AppendThe1stLine(text);
  text += "<xvdd>\r\n<xheader>\r\n</xheader>\r\n<xdelta>\r\n</xdelta>\r\n<xdata>\r\n\t<record_list>\r\n";
  bool complete = true;
  const std::wstring resources = plat::toNativeSeparators(exportFolder) + L"_Res/vdf/";
  for (const std::wstring& id : ids) {
    const CXVDDRecord* record = GetRecord(id);
    if (!record) continue;
    std::wstring values[4];
    for (int i = 0; i < 4; ++i) record->GetAttribute(Side::Active, kValueNames[i], values[i]);
    const std::wstring relative = values[0].empty() ? values[1] : values[0] + L"\\" + values[1];
    if (staysInside(relative)) commCreateDirectoryW(plat::cutUtf16(resources + plat::toNativeSeparators(relative), 511));
    // A record goes into a TW3 package only when marked "ec"; no file form
    // or command of the item sets that mark, so today the list stays empty.
    std::wstring mark;
    record->GetAttribute(Side::Active, L"ec", mark);
    if (mark != L"true" || record->IsDisabled()) continue;
    text += "\t\t<record flag=\"delta\" insert_after=\"" + ToModelAttribute(record->GetInsertAfter()) + "\">\r\n";
    if (!_ExportMedia(id, values[0], values[1], exportFolder)) complete = false;
    _AppendRecordBody(text, id, values, {});
  }
  text += "\t</record_list>\r\n</xdata>\r\n</xvdd>\r\n";
  if (!_WriteFile(file, text, true)) return VKT_ERR_UNSUCCESSFUL;
  return complete ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

bool CXVDDItem::CreateEmptyDelta(const std::wstring& file) {
  // Written, not taken as this item's own customize file: the new customer
  // project loads it as its own.
  const bool saved = !file.empty() && _WriteFile(plat::toNativeSeparators(file), BuildFileText(true), true);
  OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR,
                vkt::wformat(saved ? L": Create delta item %s file.\r\n" : L": Create delta item %s file fail.\r\n", file),
                false);
  if (!saved) return false;
  // A base project making its customize project has no customize folder
  // yet: the item file lies in "<new project folder>/project/vdd".
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  std::wstring customize =
      context ? plat::toNativeSeparators(plat::fromField(context->deltaFolder, 1024)) : std::wstring();
  if (customize.empty())
    customize = XSourceFolderOf(XSourceFolderOf(XSourceFolderOf(plat::toNativeSeparators(file))));
  if (customize.empty()) return false;
  // A customer project whose studio project is there already (made with the
  // project, before its customer item of this was deleted) keeps it: the
  // first customization of the item makes its customize file alone.
  const std::wstring studio = plat::cutUtf16(customize + L"_Res/vdf", 1023);
  if (plat::exists(studio + L"/pavostudio.pavosln")) return true;
  return !VKT_FAILED(_ExportPAVOStduioSln(Side::Delta, studio, L""));
}

// ----- studio projects -----------------------------------------------------------------------------

VKT_RESULT CXVDDItem::GetPAVOProjGUID(const std::wstring& projectFile, std::wstring& guid) {
  std::wstring reason;
  XmlDocHolder doc;
  doc.doc = XLoadModelFile(plat::resolvePath(projectFile), 1, &reason, nullptr);
  if (!doc.doc) return VKT_ERR_UNSUCCESSFUL;
  XmlListHolder groups;
  long count = 0;
  if (!XmlDom_selectNodesQuiet(doc.doc, L"/Project/PropertyGroup", &groups.list, &count)) return VKT_ERR_UNSUCCESSFUL;
  for (long i = 0; i < count; ++i) {
    XmlNodeHolder group;
    if (!XmlDom_getListItem(groups.list, i, &group.node) || !group.node) break;
    std::map<std::wstring, std::wstring> children;
    XmlDom_getChildMap(group.node, children);
    const auto found = children.find(L"ProjectGuid");
    if (found != children.end()) {
      guid = found->second;
      return VKT_SUCCESS;
    }
  }
  return VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXVDDItem::_DorletToVdf(_VKT_BUILD_CONTEXT*, const std::wstring& project, const std::wstring& converter,
                                   const std::wstring& temporaryVdf, const std::wstring& studioVdf) {
  static const wchar_t* const kFunction = L"CXVDDItem::_DorletToVdf()";
  const std::wstring program = _RunnableProgram(converter);
  const std::vector<std::wstring> argv = {program, L"-p", project, L"-f", temporaryVdf};
  const std::wstring commandLine =
      L"\"" + program + L"\" -p \"" + project + L"\" -f \"" + temporaryVdf + L"\"";
  VKT_LOG(VKT_LOG_DEBUG, kFunction, L"wzCmdLineBuffer==%ws,", commandLine);
  // An earlier run's output must never pass for this one's.
  if (const auto stale = plat::findExisting(temporaryVdf)) plat::removeFile(*stale);
  const VKT_RESULT ran = _ExecuteExternalProcess(argv, true, true);
  auto post = [&](const std::wstring& text) {
    return OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO, plat::cutUtf16(text, kExportMessageUnits), true);
  };
  if (ran == VKT_ERR_USER_CANCEL) return ran;
  if (ran != VKT_SUCCESS) {
    VKT_LOG(VKT_LOG_DEBUG, kFunction, L"[%s]: Generate VDF file %s failed. CmdLine=%ws,", L"VDF", studioVdf,
            commandLine);
    post(vkt::wformat(L"\r\n[%s]: Generate VDF file failed. [%s]. CmdLine=%ws \r\n", L"VDF", studioVdf, commandLine));
    return VKT_ERR_UNSUCCESSFUL;
  }
  if (!plat::isRegularFile(temporaryVdf)) {
    VKT_LOG(VKT_LOG_DEBUG, kFunction, L"[%s]: Generate VDF file failed. Can't find file %ws. ", L"VDF", studioVdf);
    post(vkt::wformat(L"[%s]: Generate VDF file failed. Can't find file %ws\r\n", L"VDF", temporaryVdf));
    return VKT_ERR_UNSUCCESSFUL;
  }
  VKT_RESULT posted;
  if (commIsFileDifferentW(studioVdf, temporaryVdf)) {
    std::string bytes;
    commCreateDirectoryW(studioVdf);
    if (!plat::readFile(temporaryVdf, bytes) || !plat::writeFileAtomic(studioVdf, bytes)) {
      post(vkt::wformat(L"[%s]: Generate VDF file failed. Can't find file %ws\r\n", L"VDF", studioVdf));
      return VKT_ERR_UNSUCCESSFUL;
    }
    posted = post(vkt::wformat(L"[%s]: Generate VDF file %ws success.\r\n", L"VDF", studioVdf));
  } else {
    posted = post(vkt::wformat(L"[%s]: Generate VDF file success. Skip file %ws\r\n", L"VDF", studioVdf));
  }
  return posted == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_SUCCESS;
}

VKT_RESULT CXVDDItem::_ExportPAVOStduioSln(Side kind, const std::wstring& folder, const std::wstring& name) {
  static const wchar_t* const kFunction = L"CXVDDItem::_ExportPAVOStduioSln()";
  std::wstring projects;
  std::wstring configurations;
  for (const std::wstring& id : m_order) {
    const CXVDDRecord* record = GetRecord(id);
    if (!record) continue;
    const bool listed = (kind == Side::Base && record->HasBase()) || (kind == Side::Delta && record->HasDelta()) ||
                        kind == Side::Active;
    if (!listed) continue;
    std::wstring project;
    GetMediaFullFileName(Side::Active, id, project);
    std::wstring guid;
    const VKT_RESULT read = GetPAVOProjGUID(plat::cutUtf16(project, 1023), guid);
    if (read != VKT_SUCCESS) return read;
    std::wstring recordId, path, file;
    record->GetAttribute(Side::Active, L"id", recordId);
    record->GetAttribute(Side::Active, L"path", path);
    record->GetAttribute(Side::Active, L"file", file);
    projects += L"Project(\"" + std::wstring(kStudioProjectType) + L"\") = \"" + recordId + L"\", \"" +
                (path.empty() ? std::wstring() : path + L"\\") + file + L"\", \"" + guid + L"\"\r\nEndProject\r\n";
    for (const wchar_t* configuration :
         {L".Debug|Any CPU.ActiveCfg = Debug|Any CPU\r\n", L".Debug|Any CPU.Build.0 = Debug|Any CPU\r\n",
          L".Release|Any CPU.ActiveCfg = Release|Any CPU\r\n", L".Release|Any CPU.Build.0 = Release|Any CPU\r\n"})
      configurations += L"\t\t" + guid + configuration;
  }
  const std::wstring solution =
      plat::toNativeSeparators(folder) + L"/" + (name.empty() ? std::wstring(L"pavostudio") : name) + L".pavosln";
  commCreateDirectoryW(solution);
  auto report = [&](const std::wstring& text) { return _BuildError(kFunction, text); };
  const std::wstring templateFile = commGetTemplateDirW() + L"/pavo_studio_sln_exp.tmp";
  std::string templateText;
  if (!plat::isRegularFile(templateFile) || !commReadTemplateHeaderW(templateFile, templateText))
    return report(vkt::wformat(L"[%s]: [%s]: VDF sln template file %s not exist.", L"VDF", GetName(), templateFile));
  std::wstring text = plat::fromUtf8(templateText);
  replaceFirst(text, L"######PAVO_STUDIO_PROJS######", projects);
  replaceFirst(text, L"######BUILD_DEBUG_RELEASE_CONFIG######", configurations);
  if (!plat::writeFileAtomic(solution, "\xEF\xBB\xBF" + plat::toUtf8(text)))
    return report(vkt::wformat(L"[%s]: [%s]: Create file %s fail.\r\n", L"VDF", GetName(), solution));
  return VKT_SUCCESS;
}
