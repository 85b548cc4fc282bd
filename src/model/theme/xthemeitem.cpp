// CXThemeItem: the item file in its base and customize forms, loading,
// saving, the empty customize file and the record queries of the build.
#include "model/theme/xthemeitem.h"

#include <algorithm>

#include "libcommon/client_state.h"
#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/xmodel_xml.h"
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

// The scan cannot stop at the first theme that holds the ID. Duplicates are refused within one
// group, so two themes may hold the same ID and just one of them may have a customize form.
bool CXThemeItem::CustomizesRecord(const std::wstring& list, const std::wstring& id) const {
  for (const auto& [theme, group] : m_themeMap)
    if ((list.empty() || theme == list) && group->RecordHasDelta(id)) return true;
  return false;
}

// Without a customize file the answer is false at once. Kept records and kept lists count as
// customizing because a save writes them back, and so does a record that is merely disabled and
// changes no value.
bool CXThemeItem::CustomizesAnything() const {
  if (!HasDeltaFile()) return false;
  if (_KeepsCustomizeRecords() || !m_keptLists.Empty()) return true;
  for (const auto& [theme, group] : m_themeMap)
    for (const std::wstring& id : group->GetRecordIDList())
      if (group->RecordHasDelta(id) || group->IsRecordDisabled(id)) return true;
  return false;
}

// `m_themeMap` and `m_themeList` have to grow together: the map finds a group and is ordered by
// name, while the list holds the order in which themes were first read, which is the order a save
// writes. The returned reference outlives the move into the map, since the map owns a pointer and
// the group itself stays where it is.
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

// Gives how many levels a folder value may climb. With the base folder 3 levels deep and the
// customize folder 2 levels deep, `path` may climb 3 and `hpath` just 2. Without a customize
// folder both get the base depth.
std::size_t CXThemeItem::_FolderClimb(const wchar_t* field) const {
  const std::size_t base = _SolutionDepthOf(_BaseFolder());
  if (std::wstring_view(field) != L"hpath") return base;
  // A base record's header folder is resolved from the customize folder
  // once the item has one: it must stay inside from either.
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  const std::wstring delta =
      context ? plat::toNativeSeparators(plat::fromField(context->deltaFolder, 1024)) : std::wstring();
  return delta.empty() ? base : std::min(base, _SolutionDepthOf(delta));
}

// An empty result stands for both an empty folder value and one that cannot be resolved within
// 1024 units. Without these checks the file name would be put behind a bare "/" and point at the
// file-system root.
std::wstring CXThemeItem::_AbsoluteName(const std::wstring& folder, const std::wstring& file) const {
  if (folder.empty()) return {};
  std::wstring absolute;
  if (!commMakeAbsolutePathW(_BaseFolder(), folder, absolute, 1024)) return {};
  return absolute + L"/" + file;
}

void CXThemeItem::ListNamedFiles(bool base, bool customize, std::vector<XNamedFile>& out) {
  const std::wstring itemFolder = _ItemFolder();
  for (const auto& [theme, group] : m_themeMap)
    for (const std::wstring& id : group->GetRecordIDList())
      for (Side side : {Side::Base, Side::Delta}) {
        // The conditional reads as: on the base side take `base`, on the customize side take
        // `customize && RecordHasDelta(id)`. A record without a customize form therefore adds no
        // entries for that side.
        if (!(side == Side::Base ? base : customize && group->RecordHasDelta(id))) continue;
        std::wstring path, file, hpath, hfile, header;
        group->GetRecordAttribute(id, side, L"path", path);
        group->GetRecordAttribute(id, side, L"file", file);
        group->GetRecordAttribute(id, side, L"hpath", hpath);
        group->GetRecordAttribute(id, side, L"hfile", hfile);
        // Both names are listed even when `_AbsoluteName` gives an empty one, so a reader of the
        // list has to expect empty paths.
        out.push_back({id, _AbsoluteName(path, file)});
        out.push_back({id, _AbsoluteName(hpath, hfile)});
        // The build looks for the header in the item's own folder first.
        if (!hpath.empty() && commMakeAbsolutePathW(itemFolder, hpath, header, 1024))
          out.push_back({id, header + L"/" + hfile});
      }
}

// ----- loading ---------------------------------------------------------------------------------

std::wstring CXThemeItem::_KeptList(bool delta, const std::wstring& theme) {
  // The zero character separates the form from the theme name. It cannot occur in XML text, so no
  // theme name can produce the key of another list, and the base and customize records of one
  // theme stay apart.
  return std::wstring(delta ? L"delta" : L"base") + L'\0' + theme;
}

// Reads one form of the item file. The base read creates the groups and records; the customize
// read lays values over them and creates neither. The base form therefore has to be read first, or
// every customize list would be kept as one with an unknown theme.
VKT_RESULT CXThemeItem::_ReadFile(const std::wstring& file, bool delta) {
  VKT_LOG(VKT_LOG_DEBUG, delta ? L"CXThemeItem::_LoadDelta()" : L"CXThemeItem::_LoadBase()", L"Load %ws", file);
  // The user can cancel on this message, before the file is opened and before any state of the
  // item changes.
  if (OutputMessage(VKT_MSG_LOAD, 0, file, true) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
  std::wstring reason;
  XmlDocHolder doc;
  doc.doc = XLoadModelFile(plat::resolvePath(file), 1, &reason, ReadTexts());
  if (!doc.doc) {
    _PostLoadError(vkt::wformat(L"[Error] Load item file %s fail!\r\n%s", file, plat::cutUtf16(reason, 1023)));
    return VKT_ERR_UNSUCCESSFUL;
  }
  if (delta) {
    SetDeltaFile(file);
  } else {
    SetBaseFile(file);
    // The base read starts the kept entries afresh for both forms. A customize read adds to them,
    // so running the base read after it would drop what it kept.
    m_keptRecords.Clear();
    m_keptLists.Clear();
    m_leavingIds.clear();
  }
  // Each group's IDs are sorted once the whole file is read, however the
  // read ends: sorting after every record made a large item's load grow
  // with the square of its records.
  struct SortOnExit {
    CXThemeItem& item;
    bool base;
    ~SortOnExit() {
      // A customize read adds no record to a group, so the ID lists stay sorted and need no second
      // pass.
      if (base)
        for (auto& [theme, group] : item.m_themeMap) group->SortRecordIDs();
    }
  } sortOnExit{*this, !delta};
  std::wstring missing;  // what a record or list lacks, for the failure line
  XmlListHolder lists;
  long count = 0;
  bool ok = XmlDom_selectNodes(doc.doc, L"/xtheme/xdata/record_list", &lists.list, &count);
  std::wstring previousList;  // the theme (or kept list) before, for a kept list
  for (long i = 0; ok && i < count; ++i) {
    XmlNodeHolder list;
    std::wstring theme;
    std::wstring build;
    if (!XmlDom_getListItem(lists.list, i, &list.node) || !list.node) {
      ok = false;
      break;
    }
    if (!XmlDom_getAttribute(list.node, L"theme", theme) || !XmlDom_getAttribute(list.node, L"build", build)) {
      // `theme` is asked for a second time to tell which attribute is lacking. A list with
      // theme="A" and no build flag passes that test, so the message names "build"; when both are
      // missing it names "theme".
      missing = vkt::wformat(L"A <record_list> has no \"%s\" attribute.",
                             std::wstring(XmlDom_getAttribute(list.node, L"theme", theme) ? L"build" : L"theme"));
      ok = false;
      break;
    }
    CXThemeGroup* group = GetGroup(theme);
    if (delta && !group) {
      // Customize data only overlays the themes of the base file; the list
      // is kept as read, so it applies again once the theme is back.
      std::string markup;
      if (!XKeptMarkupOf(list.node, markup)) return VKT_ERR_UNSUCCESSFUL;
      // The key is made from the number of lists kept so far, so each kept list gets its own and
      // the next one can be anchored to it. With theme A in the base and the customize file
      // listing A, X, Y, X is kept after "A" and Y after the key of X, which preserves their order
      // on a save.
      const std::wstring key = _KeptKey(m_keptLists.Entries().size());
      m_keptLists.Keep({}, previousList, key, std::move(markup));
      previousList = key;
      // The load goes on past an unknown theme as long as the report succeeds; another result,
      // such as a cancel, ends the read here.
      const VKT_RESULT reported =
          _Report(vkt::wformat(L"[Error][%s]: : Can not find theme resource %s.\r\n", GetName(), theme));
      if (reported != VKT_SUCCESS) return reported;
      continue;
    }
    previousList = theme;
    if (delta) {
      // The build flag of the customize file goes to the customize side and leaves the base flag
      // as it was, so each form is saved with its own flag.
      group->SetAttribute(Side::Delta, L"option", build);
    } else if (!group) {
      // A theme read twice merges into its first group, which keeps its flag.
      group = &_GroupFor(theme);
      group->SetAttribute(Side::Base, L"name", theme);
      group->SetAttribute(Side::Base, L"option", build);
    }
    std::wstring previous;  // the record before in this list, loaded or kept
    bool cancelled = false;
    // Children other than `record` are passed over. A false return stops the walk, and `cancelled`
    // remembers whether the user was the reason, because `ok` alone cannot tell a cancel from a
    // bad record.
    ok = XmlForEachChild(list.node, [&](XmlNode* record, const std::wstring& name) {
      if (name != L"record") return true;
      const VKT_RESULT loaded = delta ? _LoadDeltaRecord(record, theme, *group, previous, missing)
                                      : _LoadRecord(record, theme, *group, previous, missing);
      cancelled = loaded == VKT_ERR_USER_CANCEL;
      return loaded == VKT_SUCCESS;
    });
    if (cancelled) return VKT_ERR_USER_CANCEL;
  }
  if (ok) return VKT_SUCCESS;
  // A lacking attribute or value is reported by its name. Other failures get the general load
  // error, and the answer to that message decides between failure and cancel.
  if (!missing.empty()) return _ItemFileFault(file, missing);
  return _PostLoadError(file) ? VKT_ERR_UNSUCCESSFUL : VKT_ERR_USER_CANCEL;
}

std::wstring CXThemeItem::_ReadRecordId(XmlNode* element) {
  std::wstring id;
  _ChildText(element, L"id", id);
  return id;
}

VKT_RESULT CXThemeItem::_KeepNameless(bool delta, const std::wstring& theme, XmlNode* element, std::wstring& previous) {
  // The record is stored before the message is posted, so it is kept whatever the report returns.
  // A record that cannot be kept fails the load, as a save would otherwise lose it.
  if (_KeepRecord(_KeptList(delta, theme), element, previous) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  return _Report(vkt::wformat(L"[Error][%s]: : Resource without ID in %s.\r\n", GetName(),
                              GetFilePath(delta ? Side::Delta : Side::Base)));
}

VKT_RESULT CXThemeItem::_LoadRecord(XmlNode* element, const std::wstring& theme, CXThemeGroup& group,
                                    std::wstring& previous, std::wstring& missing) {
  if (!_HasChildren(element)) return VKT_SUCCESS;
  const std::wstring id = _ReadRecordId(element);
  if (id.empty()) return _KeepNameless(false, theme, element, previous);
  // A non-empty text means the record must not be loaded, and the text itself is the message. This
  // check comes before the duplicate check, so such a record does not take up its ID.
  if (const std::wstring leaves = _LeavingSourceRecord(element, GetFilePath(Side::Base), false); !leaves.empty())
    return _KeepRecord(_KeptList(false, theme), element, previous) == VKT_SUCCESS ? _Report(leaves)
                                                                                  : VKT_ERR_UNSUCCESSFUL;
  if (group.HasRecord(id)) {
    // Kept as read: a save writes it back, and the item does not build
    // until the user resolves it.
    if (_KeepRecord(_KeptList(false, theme), element, previous, id) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
    return _Report(vkt::wformat(L"[Error][%s]: : Duplicate resource %s.\r\n", GetName(), id));
  }
  auto record = std::make_unique<CXThemeRecord>();
  record->SetAttribute(Side::Base, L"id", id);
  const wchar_t* lacking = nullptr;
  // The record is filled on its own and joins the group only after its values were read. A record
  // lacking a value is dropped with the `unique_ptr` and the group stays unchanged.
  if (!_ReadValues(element, *record, Side::Base, &lacking)) {
    missing = _RecordLacks(id, lacking);
    return VKT_ERR_UNSUCCESSFUL;
  }
  _ReadOptions(element, *record, HasDeltaFile() ? Side::Delta : Side::Base);
  group.AddRecord(std::move(record));
  // `previous` moves on once the record is in the group, so a record kept next is written back
  // right after this one.
  previous = id;
  return VKT_SUCCESS;
}

VKT_RESULT CXThemeItem::_LoadDeltaRecord(XmlNode* element, const std::wstring& theme, CXThemeGroup& group,
                                         std::wstring& previous, std::wstring& missing) {
  if (!_HasChildren(element)) return VKT_SUCCESS;
  const std::wstring id = _ReadRecordId(element);
  if (id.empty()) return _KeepNameless(true, theme, element, previous);
  if (const std::wstring leaves = _LeavingSourceRecord(element, GetFilePath(Side::Delta), true); !leaves.empty())
    return _KeepRecord(_KeptList(true, theme), element, previous) == VKT_SUCCESS ? _Report(leaves)
                                                                                 : VKT_ERR_UNSUCCESSFUL;
  // With base records 1 and 2 and customize records 1, 1, 3, the first 1 is applied, the second is
  // kept as a duplicate under ID 1, and 3 is kept without an ID because its base record is gone.
  const bool gone = !group.HasRecord(id);
  if (gone || group.RecordHasDelta(id)) {
    // A customize record whose base record is gone, or a second one of an
    // ID, is kept as read, not dropped or laid over the first.
    if (_KeepRecord(_KeptList(true, theme), element, previous, gone ? std::wstring() : id) != VKT_SUCCESS)
      return VKT_ERR_UNSUCCESSFUL;
    return _Report(vkt::wformat(gone ? L"[Error][%s]: : Can not find rs resource %s.\r\n"
                                     : L"[Error][%s]: : Duplicate customization rs %s.\r\n",
                                GetName(), id));
  }
  CXThemeRecord* record = group.GetRecord(id);
  const wchar_t* lacking = nullptr;
  // Unlike the base load, this fills the customize side of the record already in the group, so the
  // base values stay readable beside it.
  if (!_ReadValues(element, *record, Side::Delta, &lacking)) {
    missing = _RecordLacks(id, lacking);
    return VKT_ERR_UNSUCCESSFUL;
  }
  _ReadOptions(element, *record, Side::Delta);
  previous = id;
  return VKT_SUCCESS;
}

// ----- writing ---------------------------------------------------------------------------------

std::string CXThemeItem::BuildFileText(Form form) const {
  // The three forms differ in two places: both customize forms carry the `<xdelta/>` mark, and the
  // empty one has no lists in `<xdata>`. Lines end in CR LF.
  std::string text;
  _AppendThe1stLine(text);
  text += "<xtheme>\r\n<xheader>\r\n</xheader>\r\n";
  if (form != Form::kBase) text += "<xdelta/>\r\n";
  text += "<xdata>\r\n";
  if (form != Form::kEmptyDelta) {
    const bool delta = form == Form::kDelta;
    const Side mode = delta ? Side::Delta : Side::Base;
    auto writeList = [&](std::size_t index) {
      const std::wstring& theme = m_themeList[index];
      auto it = m_themeMap.find(theme);
      if (it == m_themeMap.end()) return;
      const CXThemeGroup& group = *it->second;
      std::wstring build;
      // A group without a flag on the side being written is saved as built, "true".
      if (!group.GetAttribute(mode, L"option", build)) build = L"true";
      text += "\t<record_list theme=\"" + ToModelAttribute(theme) + "\" build=\"" + ToModelAttribute(build) +
              "\">\r\n";
      // Collects the IDs that have the form being written. The record list is written even when
      // this stays empty, so a customize file still carries the theme and its build flag. Kept
      // records are woven in between these IDs by `_AppendWithKept`.
      std::vector<std::wstring> written;
      for (const std::wstring& id : group.GetRecordIDList())
        if (delta ? group.RecordHasDelta(id) : group.RecordHasBase(id)) written.push_back(id);
      _AppendWithKept(text, _KeptList(delta, theme), written, [&](const std::wstring& id) {
        std::wstring values[4];
        for (int i = 0; i < 4; ++i) group.GetRecordAttribute(id, mode, kValueNames[i], values[i]);
        std::vector<std::wstring> options;
        group.GetRecordCompileOptionList(id, mode, options);
        text += "\t\t<record>\r\n";
        _AppendRecordBody(text, id, values, options);
      });
      text += "\t</record_list>\r\n";
    };
    if (delta) {
      // Lists can be kept from the customize file alone, so the base form needs no merge. The
      // empty first argument is the same list name under which `_ReadFile` kept them.
      m_keptLists.Merge(
          {}, m_themeList.size(), [&](std::size_t i) { return m_themeList[i]; }, writeList,
          [&](const std::string& markup) { text += "\t" + markup + "\r\n"; });
    } else {
      for (std::size_t i = 0; i < m_themeList.size(); ++i) writeList(i);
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
  // The caller's depth is not passed on; the base search runs with 0.
  return CXResBase::Search(pattern, output, matchCase, wholeWord, 0);
}

// ----- queries of the build ----------------------------------------------------------------------

VKT_RESULT CXThemeItem::GetMediaFullFileName(Side mode, const std::wstring& id, std::wstring& out) const {
  out.clear();
  const CXThemeGroup* found = nullptr;
  // The first group holding the ID wins. The map is sorted by theme name, so with one ID in two
  // themes the name decides, not the order in the file.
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
  // A path of "..\src" and a file of "a.rs" give "..\src\a.rs"; an empty path leaves just "a.rs".
  // The text is cut to 259 units, and either mode resolves it from the base folder.
  const std::wstring relative = plat::cutUtf16(path.empty() ? file : path + L"\\" + file, 259);
  if (!commMakeAbsolutePathW(_BaseFolder(), relative, out, 1024)) return VKT_ERR_UNSUCCESSFUL;
  return commIsFileExistW(out) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXThemeItem::GetRecordIDList(Side mode, std::vector<std::wstring>& list) const {
  for (const auto& [theme, group] : m_themeMap) {
    std::wstring option;
    // The base flag decides whatever `mode` is, so a build flag in the customize file has no
    // influence on this list.
    if (!group->GetAttribute(Side::Base, L"option", option, false) || option != L"true") continue;
    for (const std::wstring& id : group->GetRecordIDList()) {
      // IDs are appended to what the caller passed in, but this failure empties the whole list,
      // including entries that were there before the call.
      if (!group->HasRecord(id)) {
        list.clear();
        return VKT_ERR_UNSUCCESSFUL;
      }
      if (!group->IsRecordDisabled(id) || mode == Side::Base) list.push_back(id);
    }
  }
  return VKT_SUCCESS;
}

void CXThemeItem::_GetRecordCusFileName(const std::wstring& folder, const std::wstring& source, std::wstring& out) {
  std::wstring name = source;
  const std::wstring base = commGetBaseNameW(name);
  // With the folder "out" and the source "IDX" the name is "out/THEME/IDX.cus". The build passes
  // the record's ID as the source. The result is cut to 1023 units.
  out = plat::cutUtf16(folder + L"/THEME/" + base + L".cus", 1023);
}
