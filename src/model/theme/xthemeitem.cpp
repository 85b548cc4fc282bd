// CXThemeItem: the item file in its base and customize forms, loading,
// saving, the empty customize file and the record queries of the build.
#include "model/theme/xthemeitem.h"

#include "libcommon/client_state.h"
#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/solution/xsourcexml.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

CXThemeItem::CXThemeItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext)
    : CXSourceItem(VKT_CATE_THEME, fullName, parentContext) {}

CXThemeGroup* CXThemeItem::GetGroup(const std::wstring& theme) {
  auto it = m_themeMap.find(theme);
  return it == m_themeMap.end() ? nullptr : it->second.get();
}

CXThemeGroup& CXThemeItem::_GroupFor(const std::wstring& theme) {
  if (CXThemeGroup* group = GetGroup(theme)) return *group;
  auto group = std::make_unique<CXThemeGroup>();
  CXThemeGroup& ref = *group;
  m_themeMap.emplace(theme, std::move(group));
  m_themeList.push_back(theme);
  return ref;
}

std::wstring CXThemeItem::_BaseFolder() const {
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  return context ? plat::toNativeSeparators(plat::fromField(context->baseFolder, 1024)) : std::wstring();
}

std::wstring CXThemeItem::_AbsoluteName(const std::wstring& folder, const std::wstring& file) const {
  if (folder.empty()) return {};
  std::wstring absolute;
  if (!commMakeAbsolutePathW(_BaseFolder(), folder, absolute, 1024)) return {};
  return absolute + L"/" + file;
}

// ----- loading ---------------------------------------------------------------------------------

VKT_RESULT CXThemeItem::_ReadFile(const std::wstring& file, bool delta) {
  VKT_LOG(VKT_LOG_DEBUG, delta ? L"CXThemeItem::_LoadDelta()" : L"CXThemeItem::_LoadBase()", L"Load %ws", file);
  if (OutputMessage(VKT_MSG_LOAD, 0, file, true) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
  std::wstring reason;
  XmlDocHolder doc;
  doc.doc = XmlDom_loadFile(plat::resolvePath(file), 1, &reason);
  if (!doc.doc) {
    _PostLoadError(vkt::wformat(L"[Error] Load item file %s fail!\r\n%s", file, plat::cutUtf16(reason, 1023)));
    return VKT_ERR_UNSUCCESSFUL;
  }
  if (delta)
    SetDeltaFile(file);
  else
    SetBaseFile(file);
  XmlListHolder lists;
  long count = 0;
  bool ok = XmlDom_selectNodes(doc.doc, L"/xtheme/xdata/record_list", &lists.list, &count);
  for (long i = 0; ok && i < count; ++i) {
    XmlNodeHolder list;
    std::wstring theme;
    std::wstring build;
    if (!XmlDom_getListItem(lists.list, i, &list.node) || !list.node ||
        !XmlDom_getAttribute(list.node, L"theme", theme) || !XmlDom_getAttribute(list.node, L"build", build)) {
      ok = false;
      break;
    }
    CXThemeGroup* group = GetGroup(theme);
    if (delta && !group) {
      // Customize data only overlays the themes of the base file.
      if (!_PostLoadError(vkt::wformat(L"[Error][%s]: : Can not find theme resource %s.\r\n", GetName(), theme)))
        return VKT_ERR_USER_CANCEL;
      if (Client_isStopOnError()) return VKT_ERR_UNSUCCESSFUL;
      continue;
    }
    if (delta) {
      group->SetAttribute(XREC_MODE_DELTA, L"option", build);
    } else if (!group) {
      // A theme read twice merges into its first group, which keeps its flag.
      group = &_GroupFor(theme);
      group->SetAttribute(XREC_MODE_BASE, L"name", theme);
      group->SetAttribute(XREC_MODE_BASE, L"option", build);
    }
    XmlListHolder records;
    long recordCount = 0;
    ok = XmlDom_getChildNodes(list.node, &records.list, &recordCount);
    for (long r = 0; ok && r < recordCount; ++r) {
      XmlNodeHolder record;
      std::wstring name;
      if (!XmlDom_getListItem(records.list, r, &record.node) || !record.node ||
          !XmlDom_getNodeName(record.node, name)) {
        ok = false;
        break;
      }
      if (name != L"record") continue;
      const VKT_RESULT loaded = delta ? _LoadDeltaRecord(record.node, *group) : _LoadRecord(record.node, *group);
      if (loaded == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
      ok = loaded == VKT_SUCCESS;
    }
  }
  if (ok) return VKT_SUCCESS;
  return _PostLoadError(file) ? VKT_ERR_UNSUCCESSFUL : VKT_ERR_USER_CANCEL;
}

VKT_RESULT CXThemeItem::_LoadRecord(XmlNode* element, CXThemeGroup& group) {
  if (!_HasChildren(element)) return VKT_SUCCESS;
  std::wstring id;
  if (!_ChildText(element, L"id", id)) return VKT_ERR_UNSUCCESSFUL;
  if (group.HasRecord(id)) {
    const std::wstring message = vkt::wformat(L"[Error][%s]: : Duplicate resource %s.\r\n", GetName(), id);
    if (!_PostLoadError(message)) return VKT_ERR_USER_CANCEL;
    return Client_isStopOnError() ? VKT_ERR_UNSUCCESSFUL : VKT_SUCCESS;
  }
  auto record = std::make_unique<CXThemeRecord>();
  record->SetAttribute(XREC_MODE_BASE, L"id", id);
  if (!_ReadValues(element, *record, XREC_MODE_BASE)) return VKT_ERR_UNSUCCESSFUL;
  _ReadOptions(element, *record, HasDeltaFile() ? XREC_MODE_DELTA : XREC_MODE_BASE);
  // A record with an empty ID is refused by the group and dropped.
  if (group.AddRecord(std::move(record))) group.SortRecordIDs();
  return VKT_SUCCESS;
}

VKT_RESULT CXThemeItem::_LoadDeltaRecord(XmlNode* element, CXThemeGroup& group) {
  if (!_HasChildren(element)) return VKT_SUCCESS;
  std::wstring id;
  if (!_ChildText(element, L"id", id)) return VKT_ERR_UNSUCCESSFUL;
  const wchar_t* problem = nullptr;
  if (!group.HasRecord(id))
    problem = L"[Error][%s]: : Can not find rs resource %s.\r\n";
  else if (group.RecordHasDelta(id))
    problem = L"[Error][%s]: : Duplicate customization rs %s.\r\n";
  if (problem) {
    if (!_PostLoadError(vkt::wformat(problem, GetName(), id))) return VKT_ERR_USER_CANCEL;
    return Client_isStopOnError() ? VKT_ERR_UNSUCCESSFUL : VKT_SUCCESS;
  }
  CXThemeRecord* record = group.GetRecord(id);
  if (!_ReadValues(element, *record, XREC_MODE_DELTA)) return VKT_ERR_UNSUCCESSFUL;
  _ReadOptions(element, *record, XREC_MODE_DELTA);
  return VKT_SUCCESS;
}

// ----- writing ---------------------------------------------------------------------------------

std::string CXThemeItem::BuildFileText(Form form) const {
  std::string text;
  _AppendThe1stLine(text);
  text += "<xtheme>\r\n<xheader>\r\n</xheader>\r\n";
  if (form != Form::kBase) text += "<xdelta/>\r\n";
  text += "<xdata>\r\n";
  if (form != Form::kEmptyDelta) {
    const int mode = form == Form::kBase ? XREC_MODE_BASE : XREC_MODE_DELTA;
    for (const std::wstring& theme : m_themeList) {
      auto it = m_themeMap.find(theme);
      if (it == m_themeMap.end()) continue;
      const CXThemeGroup& group = *it->second;
      std::wstring build;
      if (!group.GetAttribute(mode, L"option", build)) build = L"true";
      text += "\t<record_list theme=\"" + ToModelAttribute(theme) + "\" build=\"" + ToModelAttribute(build) +
              "\">\r\n";
      for (const std::wstring& id : group.GetRecordIDList()) {
        if (form == Form::kBase ? !group.RecordHasBase(id) : !group.RecordHasDelta(id)) continue;
        std::wstring values[4];
        for (int i = 0; i < 4; ++i) group.GetRecordAttribute(id, mode, kValueNames[i], values[i]);
        std::vector<std::wstring> options;
        group.GetRecordCompileOptionList(id, mode, options);
        text += "\t\t<record>\r\n";
        _AppendRecordBody(text, id, values, options);
      }
      text += "\t</record_list>\r\n";
    }
  }
  text += "</xdata>\r\n</xtheme>\r\n";
  return text;
}

VKT_RESULT CXThemeItem::_SaveBase(const std::wstring& file) {
  return _SaveFileText(false, file, BuildFileText(Form::kBase));
}

VKT_RESULT CXThemeItem::_SaveDelta(const std::wstring& file) { return _SaveDeltaEx(file, 0); }

VKT_RESULT CXThemeItem::_SaveDeltaEx(const std::wstring& file, int) {
  return _SaveFileText(true, file, BuildFileText(Form::kDelta));
}

VKT_RESULT CXThemeItem::ExportDelta(const std::wstring& file) {
  if (file.empty()) return VKT_ERR_UNSUCCESSFUL;
  return _WriteFile(plat::toNativeSeparators(file), BuildFileText(Form::kEmptyDelta), true) ? VKT_SUCCESS
                                                                                             : VKT_ERR_UNSUCCESSFUL;
}

bool CXThemeItem::CreateEmptyDelta(const std::wstring& file) {
  if (ExportDelta(file) != VKT_SUCCESS) return false;
  OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, vkt::wformat(L": Create customize item %s file.\r\n", file),
                false);
  return true;
}

int CXThemeItem::Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase,
                        bool wholeWord, int) {
  return CXResBase::Search(pattern, output, matchCase, wholeWord, 0);
}

// ----- queries of the build ----------------------------------------------------------------------

VKT_RESULT CXThemeItem::GetMediaFullFileName(int mode, const std::wstring& id, std::wstring& out) const {
  out.clear();
  const CXThemeGroup* found = nullptr;
  for (const auto& [theme, group] : m_themeMap)
    if (group->HasRecord(id)) {
      found = group.get();
      break;
    }
  if (!found) return VKT_ERR_UNSUCCESSFUL;
  std::wstring projectPath;
  commGetParentPathW(m_fullName, projectPath);
  commGetParentPathW(std::wstring(projectPath), projectPath);
  if (!CXSolution::GetProject(projectPath.c_str())) return VKT_ERR_UNSUCCESSFUL;
  std::wstring path;
  std::wstring file;
  if (!found->GetRecordAttribute(id, mode, L"path", path) || !found->GetRecordAttribute(id, mode, L"file", file))
    return VKT_ERR_UNSUCCESSFUL;
  const std::wstring relative = plat::cutUtf16(path.empty() ? file : path + L"\\" + file, 259);
  if (!commMakeAbsolutePathW(_BaseFolder(), relative, out, 1024)) return VKT_ERR_UNSUCCESSFUL;
  return commIsFileExistW(out) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXThemeItem::GetRecordIDList(int mode, std::vector<std::wstring>& list) const {
  for (const auto& [theme, group] : m_themeMap) {
    std::wstring option;
    if (!group->GetAttribute(XREC_MODE_BASE, L"option", option, false) || option != L"true") continue;
    for (const std::wstring& id : group->GetRecordIDList()) {
      if (!group->HasRecord(id)) {
        list.clear();
        return VKT_ERR_UNSUCCESSFUL;
      }
      if (!group->IsRecordDisabled(id) || mode == XREC_MODE_BASE) list.push_back(id);
    }
  }
  return VKT_SUCCESS;
}

void CXThemeItem::_GetRecordCusFileName(const std::wstring& folder, const std::wstring& source, std::wstring& out) {
  std::wstring name = source;
  const std::wstring base = commGetBaseNameW(name);
  out = plat::cutUtf16(folder + L"/THEME/" + base + L".cus", 1023);
}
