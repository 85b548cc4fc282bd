// CXSourceItem: rename, record value lines, list replies and build stand-ins
// shared by the theme and VDD items.
#include "model/solution/xsourceitem.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "libcommon/client_state.h"
#include "libcommon/comm_paths.h"
#include "libcommon/comm_process.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/solution/xsourcexml.h"
#include "model/solution/xcategory.h"
#include "model/solution/xcategory_factory.h"
#include "model/solution/xsourcecate.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// Units of a text record of the list replies (its terminator included).
constexpr std::size_t kTextRecordUnits = 1024;

}  // namespace

// Carries the work that theme and VDD items share. For a build, the category hands over its lists,
// the compare-list methods gather the files whose times decide a rebuild, _StartRebuild removes
// old output, _IsRecordToBuild picks the records and _AfterLink turns the link result into the
// answer. For the item file, helpers read and write records, and a record kept as raw markup is
// merged back at its place among the loaded ones. A rename has to move file, full name and display
// name together. This array's order is the order in which a record's values are read and written.
const wchar_t* const CXSourceItem::kValueNames[4] = {L"path", L"file", L"hpath", L"hfile"};

CXSourceItem::CXSourceItem(std::uint32_t cateType, const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext)
    : CXResBase(VKT_LEVEL_ITEM, cateType, fullName, parentContext, 0) {}

CXSourceItem::~CXSourceItem() = default;

VKT_RESULT CXSourceItem::New(const std::wstring&, const std::wstring&, const std::wstring&, const std::wstring&) {
  return VKT_ERR_UNSUCCESSFUL;
}

// Moves the file before any name in memory changes, so a refused move leaves the item as it was.
// When the later Save fails, UndoRename takes back both the file and the names.
VKT_RESULT CXSourceItem::Rename(const std::wstring& newName) {
  if (!XIsValidNodeName(newName) || m_baseFile.empty()) return VKT_ERR_UNSUCCESSFUL;
  // Copies are needed because the members change below, and UndoRename must still get the old
  // values.
  const std::wstring oldFile = m_baseFile;
  const std::wstring oldName = GetName();
  const std::size_t cut = oldFile.find_last_of(L"/\\");
  // Keeps the folder and replaces the whole file name: "work/Old.xml" with the new name "New"
  // becomes "work/New.xml", and a path without any separator becomes just "New.xml". Both kinds of
  // slash count as the cut.
  const std::wstring newFile =
      (cut == std::wstring::npos ? std::wstring() : oldFile.substr(0, cut + 1)) + newName + L".xml";
  // The new name never replaces a file that exists already.
  std::wstring why;
  if (!plat::renameNoReplace(plat::resolvePath(oldFile), plat::toNativeSeparators(newFile), &why)) {
    OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
                  L"[Error]: Rename fail! The file " + oldFile + L" could not be renamed to " +
                      plat::toNativeSeparators(newFile) + L": " + why,
                  true);
    return VKT_ERR_UNSUCCESSFUL;
  }
  SetBaseFile(newFile);
  const std::size_t nameCut = m_fullName.rfind(L'\\');
  // Replaces only the part after the last backslash, so "A\B\Old" becomes "A\B\New"; the result is
  // capped at 259 units.
  m_fullName = plat::cutUtf16(m_fullName.substr(0, nameCut == std::wstring::npos ? 0 : nameCut + 1) + newName, 259);
  SetDisplayName(newName);
  if (VKT_FAILED(Save(nullptr))) {
    UndoRename(oldName, oldFile);
    return VKT_ERR_UNSUCCESSFUL;
  }
  return VKT_SUCCESS;
}

// Expects m_baseFile to name the new file already, since it moves from there back to `oldFile`.
// The names in memory are restored even when the file cannot be moved; the answer tells whether
// the move worked.
bool CXSourceItem::UndoRename(const std::wstring& oldName, const std::wstring& oldFile) {
  const bool moved = plat::renameNoReplace(plat::resolvePath(m_baseFile), plat::toNativeSeparators(oldFile));
  SetBaseFile(oldFile);
  const std::size_t nameCut = m_fullName.rfind(L'\\');
  m_fullName = m_fullName.substr(0, nameCut == std::wstring::npos ? 0 : nameCut + 1) + oldName;
  SetDisplayName(oldName);
  return moved;
}

bool CXSourceItem::_IsPAVOStudioBuildEnabled() {
  std::wstring value;
  // A setting that cannot be read counts as off. So does text that is not a number, since wcstol
  // then gives 0; "1" turns it on and "-1" does not.
  if (ReadIniValue(nullptr, L"PAVOSTUDIO", L"ENABLE_PAVOSTUIDO_BUILD", value) != VKT_SUCCESS) return false;
  return std::wcstol(value.c_str(), nullptr, 10) > 0;
}

// Fills `related` in a fixed order: the category's related files, the item's base file, its
// customize file if there is one, and on request the source file of each active record. Any
// failure of the category's collection ends it before the item's own files are added.
VKT_RESULT CXSourceItem::_StartCompareList(CXSourceCate& category, _VKT_BUILD_CONTEXT* context,
                                           const wchar_t* function, std::vector<std::wstring>& related,
                                           bool withSources) {
  const VKT_RESULT collected = category._CollectRelativeFileList(context, related);
  if (collected == VKT_ERR_UNSUCCESSFUL)
    VKT_LOG(VKT_LOG_DEBUG, function, L"categeoy_ptr->CollectRelativeFileList return  VKT_ERR_UNSUCCESSFUL.");
  if (VKT_FAILED(collected)) return collected;
  related.push_back(GetFilePath(Side::Base));
  VKT_LOG(VKT_LOG_DEBUG, function, L"Push into %ws compare List", GetFilePath(Side::Base));
  if (HasDeltaFile()) {
    VKT_LOG(VKT_LOG_DEBUG, function, L"HasDelta=1. Push into %ws compare List", GetFilePath(Side::Delta));
    related.push_back(GetFilePath(Side::Delta));
  }
  if (!withSources) return collected;
  std::vector<std::wstring> ids;
  GetRecordIDList(Side::Active, ids);
  for (const std::wstring& id : ids) {
    std::wstring source;
    // A record with an empty ID or a source that cannot be resolved is left out of the list and
    // does not fail the whole collection.
    if (!id.empty() && GetMediaFullFileName(Side::Active, id, source) == VKT_SUCCESS) related.push_back(source);
  }
  return collected;
}

VKT_RESULT CXSourceItem::_StartOwnCompareList(CXResBase* (*found)(const wchar_t*), const wchar_t* missing,
                                              _VKT_BUILD_CONTEXT* context, const wchar_t* function,
                                              std::vector<std::wstring>& related, bool withSources) {
  std::wstring catePath;
  commGetParentPathW(m_fullName, catePath);
  // `found` looks the category up by path, and the cast also turns away a node that is not a
  // source category. Both cases end in the `missing` text in the log and a failure.
  auto* category = dynamic_cast<CXSourceCate*>(found(catePath.c_str()));
  if (!category) {
    VKT_LOG(VKT_LOG_DEBUG, function, L"%ws", std::wstring(missing));
    return VKT_ERR_UNSUCCESSFUL;
  }
  return _StartCompareList(*category, context, function, related, withSources);
}

VKT_RESULT CXSourceItem::_PostBuild(std::uint32_t severity, const std::wstring& text) {
  return OutputMessage(VKT_MSG_BUILD, severity, plat::cutUtf16(text, VKT_MESSAGE_UNITS), true);
}

// False means just that the user cancelled; any other answer of the message call counts as posted.
bool CXSourceItem::_PostLoadError(const std::wstring& text) {
  return OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR, plat::cutUtf16(text, VKT_MESSAGE_UNITS), true) !=
         VKT_ERR_USER_CANCEL;
}

// Maps a load error to one of three answers: cancel when the user cancels the message, failure
// when the client stops on errors, and otherwise success, so that loading can go on past the
// reported error.
VKT_RESULT CXSourceItem::_Report(const std::wstring& text) {
  if (!_PostLoadError(text)) return VKT_ERR_USER_CANCEL;
  return Client_isStopOnError() ? VKT_ERR_UNSUCCESSFUL : VKT_SUCCESS;
}

VKT_RESULT CXSourceItem::_KeepRecord(const std::wstring& list, XmlNode* element, std::wstring& previous,
                                     const std::wstring& repeats) {
  // When the markup cannot be copied nothing is kept and `previous` is unchanged, so the caller
  // must treat the failure as a lost record.
  std::string markup;
  if (!XKeptMarkupOf(element, markup)) return VKT_ERR_UNSUCCESSFUL;
  // Loaded records are written in ID order: a second record of an ID that
  // followed a record sorting before the first one would be written ahead
  // of it and become the loaded one at the next open.
  std::wstring after = previous;
  // A leading NUL marks the key of a kept record. In that case the new record simply follows it,
  // because the earlier one has already been given its place.
  const bool afterKept = !after.empty() && after.front() == L'\0';
  // Takes the later of the two IDs as the anchor. With `previous` "10" and `repeats` "20" the
  // record is placed after "20"; with `previous` "30" it stays after "30".
  if (!repeats.empty() && !afterKept && XUtf16Less(after, repeats)) after = repeats;
  const std::wstring key = _KeptKey(m_keptRecords.Entries().size());
  m_keptRecords.Keep(list, after, key, std::move(markup));
  // The next record in the file now follows this one, so several kept records in a row hold their
  // order.
  previous = key;
  return VKT_SUCCESS;
}

// The kept lists of a customize file are named "delta" (and the theme's
// after a NUL); those of the base file "base".
bool CXSourceItem::_KeepsCustomizeRecords() const {
  const auto& kept = m_keptRecords.Entries();
  // rfind from position 0 is a starts-with test, so a group named "delta" followed by a NUL and
  // more text counts as well. Kept customize records matter only while the item has a customize
  // file.
  return HasDeltaFile() &&
         std::any_of(kept.begin(), kept.end(), [](const auto& entry) { return entry.group.rfind(L"delta", 0) == 0; });
}

void CXSourceItem::ListUnread(XUnread& into) const {
  const std::vector<std::wstring> folders = _KeptRecordFolders();
  for (const auto& entry : m_keptRecords.Entries())
    into.Add(
        XUnread::Record{this, entry.group.rfind(L"delta", 0) == 0 ? Side::Delta : Side::Base, entry.text, folders});
}

// `write` has to append to the same `text`: kept markup goes straight into it between the calls,
// and the order of records in the file comes from that interleaving.
void CXSourceItem::_AppendWithKept(std::string& text, const std::wstring& list, const std::vector<std::wstring>& ids,
                                   const std::function<void(const std::wstring&)>& write) const {
  m_keptRecords.Merge(
      list, ids.size(), [&](std::size_t i) { return ids[i]; }, [&](std::size_t i) { write(ids[i]); },
      [&](const std::string& markup) { text += "\t\t" + markup + "\r\n"; });
}

// Never answers success, so a caller can return the result directly; a cancel stays distinct from
// an ordinary failure.
VKT_RESULT CXSourceItem::_BuildFailed(const wchar_t* function, const std::wstring& text) {
  VKT_LOG(VKT_LOG_DEBUG, function, L"%s", text);
  return _PostBuild(VKT_SEVERITY_ERROR, text) == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
}

// Posts the message only when the link really produced a new file. Otherwise the link's own answer
// passes through, so the caller can still tell VKT_SUCCESS_REBUILT from plain success.
VKT_RESULT CXSourceItem::_AfterLink(VKT_RESULT linked, const std::wstring& itemData) {
  if (VKT_FAILED(linked)) return linked;
  if (linked == VKT_SUCCESS_REBUILT &&
      _PostBuild(VKT_SEVERITY_INFO, vkt::wformat(L": Generate cus file %s.\r\n", itemData)) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  return linked;
}

VKT_RESULT CXSourceItem::_CheckFileType(const std::wstring& file) {
  return _ProbeDeltaForm(file, XCateRootOf(GetCateType(), XCateFile::Item));
}

bool CXSourceItem::_StartRebuild(const std::vector<std::wstring>& related, const std::wstring& itemData,
                                 bool oneRecord, const std::wstring& oneCusFile,
                                 const std::function<void()>& cleanAll, const wchar_t* function,
                                 const wchar_t* oneWord, const wchar_t* oneFlag) {
  // Only VKT_SUCCESS_NEWER starts a rebuild; with any other answer no output is removed.
  const bool rebuild = _compareRelativeFileMTime(related, itemData) == VKT_SUCCESS_NEWER;
  if (rebuild) {
    if (!oneRecord) {
      cleanAll();
    } else {
      // A one-record build removes just that record's output, so the files of the item's other
      // records stay for the link.
      plat::removeFile(plat::resolvePath(oneCusFile));
      VKT_LOG(VKT_LOG_DEBUG, function, L"Build One %ws, force delete cus file %ws", oneWord, oneCusFile);
    }
  }
  VKT_LOG(VKT_LOG_DEBUG, function, L"bBuild=%d bLink=%d, bGenOne%ws=%d,bCleanUpResource=%d", rebuild ? 1 : 0,
          rebuild ? 1 : 0, oneFlag, oneRecord ? 1 : 0, rebuild ? 1 : 0);
  return rebuild;
}

// Answers false both for a record that is merely not wanted and for one that is missing or carries
// another ID; only the last two are logged as errors.
bool CXSourceItem::_IsRecordToBuild(const CXResRecord* record, const std::wstring& id, bool oneRecord,
                                    const std::wstring& oneId, const wchar_t* function,
                                    const wchar_t* kindWord) const {
  VKT_LOG(VKT_LOG_DEBUG, function, L"Build %ws strResID=%ws,", kindWord, id);
  if (!record) {
    VKT_LOG(VKT_LOG_ERROR, function, L"record_ptr==NULL strResID=%ws,", id);
    return false;
  }
  std::wstring recordId;
  record->GetAttribute(Side::Active, L"id", recordId);
  if (recordId != id) {
    VKT_LOG(VKT_LOG_ERROR, function, L"strData !=strResID strResID=%ws,", id);
    return false;
  }
  // The requested ID is compared without regard to case, unlike the exact check above: asking for
  // "main" builds the record "MAIN".
  return !oneRecord || plat::equalsNoCase(id, oneId);
}

// Tells the user that nothing is built and still answers success, so _buildItems goes on to the
// next item. A cancelled message is the one case that ends the run.
VKT_RESULT CXSourceItem::_PostNotBuilt(CXResBase& node) {
  const wchar_t* name = XCateTypeName(node.GetCateType());
  const VKT_RESULT answer = node.OutputMessage(
      VKT_MSG_BUILD, VKT_SEVERITY_INFO,
      vkt::wformat(L"[Info]: The %s category is not built by this version; its data is left out of the link.",
                   std::wstring(name ? name : L"unknown")),
      true);
  return answer == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_SUCCESS;
}

VKT_RESULT CXSourceItem::GenCus(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) { return _PostNotBuilt(*this); }

VKT_RESULT CXSourceItem::GenOneCus(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) {
  return _PostNotBuilt(*this);
}

VKT_RESULT CXSourceItem::CleanCus(_VKT_BUILD_CONTEXT*) { return VKT_SUCCESS; }

// ----- lists of the build and related files ------------------------------------------------

VKT_RESULT CXSourceItem::SetIncludeFile(const std::vector<std::wstring>& files) {
  m_incFiles = files;
  return VKT_SUCCESS;
}

VKT_RESULT CXSourceItem::SetComplierOpt(const std::vector<std::wstring>& options) {
  m_clOptions = options;
  return VKT_SUCCESS;
}

VKT_RESULT CXSourceItem::SetIncudePath(const std::vector<std::wstring>& paths) {
  // The list is rebuilt from scratch, so repeated builds do not make it grow. `paths` must not be
  // this item's own list, since that is emptied before `paths` is read.
  m_incPaths.clear();
  std::wstring dataFolder;
  if (auto* global = dynamic_cast<CXProject*>(CXSolution::GetProject(nullptr)))
    global->GetOutDataPath(dataFolder);
  // The data folder goes first, ahead of the category's paths: "out" with {"a", "b"} gives {"out",
  // "a", "b"}. Without a project or a data path only the category's paths remain.
  if (!dataFolder.empty()) m_incPaths.push_back(dataFolder);
  m_incPaths.insert(m_incPaths.end(), paths.begin(), paths.end());
  return VKT_SUCCESS;
}

// Relative record paths resolve against this folder. An item with a customize file uses the
// customize folder, and without a parent context the answer is empty.
std::wstring CXSourceItem::_ItemFolder() const {
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  if (!context) return {};
  return plat::toNativeSeparators(plat::fromField(HasDeltaFile() ? context->deltaFolder : context->baseFolder, 1024));
}

namespace {

// `value` made absolute against `folder` (at most `units` - 1 units); empty
// when it is empty or cannot be resolved.
std::wstring resolvedFolder(const std::wstring& folder, const std::wstring& value, std::size_t units) {
  std::wstring resolved;
  if (value.empty() || !commMakeAbsolutePathW(folder, value, resolved, units)) return {};
  return resolved;
}

std::wstring activeValue(const CXResRecord& record, const wchar_t* name) {
  std::wstring value;
  record.GetAttribute(Side::Active, name, value);
  return value;
}

}  // namespace

// An empty answer tells callers that there is no second folder to search; this is so for an item
// without a customize file.
std::wstring CXSourceItem::_CustomizedBaseFolder() const {
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  if (!context || !HasDeltaFile()) return {};
  return plat::toNativeSeparators(plat::fromField(context->baseFolder, 1024));
}

// Lists the folders by priority: all `names` resolved in the item's own folder, then the same
// names in the base folder of a customized item. For the value "src" with customize folder "D" and
// base folder "B" that means D's "src" before B's.
std::vector<std::wstring> CXSourceItem::_RecordFolders(const CXResRecord& record,
                                                       std::initializer_list<const wchar_t*> names,
                                                       std::size_t units) const {
  std::vector<std::wstring> folders;
  const std::wstring own = _ItemFolder();
  for (const wchar_t* name : names)
    if (std::wstring folder = resolvedFolder(own, activeValue(record, name), units); !folder.empty())
      folders.push_back(std::move(folder));
  const std::wstring base = _CustomizedBaseFolder();
  if (base.empty()) return folders;
  for (const wchar_t* name : names) {
    std::wstring folder = resolvedFolder(base, activeValue(record, name), units);
    // A value that resolves to the same folder from both starting points is listed once, at its
    // earlier place.
    if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(std::move(folder));
  }
  return folders;
}

// Prefers the header in the item's own folder and turns to the base folder only when the file is
// missing there and exists in the base. If neither exists, the own path is returned, so a returned
// path does not prove that the file is there.
std::wstring CXSourceItem::_RecordHeaderFile(const CXResRecord& record) const {
  const std::wstring hpath = activeValue(record, L"hpath");
  const std::wstring hfile = activeValue(record, L"hfile");
  const auto header = [&](const std::wstring& folder) {
    const std::wstring resolved = resolvedFolder(folder, hpath, 260);
    return hfile.empty() ? resolved : resolved + L"/" + hfile;
  };
  const std::wstring own = header(_ItemFolder());
  const std::wstring base = _CustomizedBaseFolder();
  if (base.empty() || hfile.empty() || plat::findExisting(own)) return own;
  const std::wstring fromBase = header(base);
  return plat::findExisting(fromBase) ? fromBase : own;
}

VKT_RESULT CXSourceItem::_CollectRelativeFileList(const std::wstring& key, const std::wstring& startFile,
                                                  std::vector<std::wstring>& out, std::wstring*) {
  // Searches with the paths last stored by SetIncudePath, so a build has to hand them over before
  // it asks for related files.
  return XRelatedFiles(*this, XRelatedFiles::Form::kItem, m_incPaths, _ItemFolder())
      .CollectStartFile(key, startFile, out);
}

VKT_RESULT CXSourceItem::ParserFile(const std::wstring& file, XRelatedFileMap& map) {
  return XRelatedFiles(*this, XRelatedFiles::Form::kItem, m_incPaths, _ItemFolder()).ParserFile(file, map);
}

VKT_RESULT CXSourceItem::_SearchAndCheckFilePath(const std::wstring& name, std::wstring& out) {
  return XRelatedFiles(*this, XRelatedFiles::Form::kItem, m_incPaths, _ItemFolder())
      .SearchAndCheckFilePath(name, out);
}

VKT_RESULT CXSourceItem::_extractIncludeFile(const char* line, std::size_t length, std::wstring& name) {
  return XRelatedFiles::ExtractIncludeFile(line, length, name);
}

// ----- record file helpers --------------------------------------------------------------------

bool CXSourceItem::_HasChildren(XmlNode* element) {
  XmlListHolder children;
  long count = 0;
  // A child list that cannot be read counts as no children.
  return XmlDom_getChildNodes(element, &children.list, &count) && count > 0;
}

bool CXSourceItem::_ChildText(XmlNode* element, const wchar_t* name, std::wstring& text) {
  XmlNodeHolder child;
  // Emptied before the search, so a missing child never leaves an older value in the caller's
  // string.
  text.clear();
  if (!XmlDom_findChildByName(element, name, &child.node) || !child.node) return false;
  return XmlDom_getText(child.node, text);
}

std::wstring CXSourceItem::_LeavingSourceRecord(XmlNode* element, const std::wstring& file, bool delta) {
  std::wstring leaves = _LeavingRecordValue(element, file,
                                            {{L"id", XPathPart::kName},
                                             {L"path", XPathPart::kBelow, _FolderClimb(L"path")},
                                             {L"file", XPathPart::kBelow, 0, true},
                                             {L"hpath", XPathPart::kBelow, _FolderClimb(L"hpath")},
                                             {L"hfile", XPathPart::kBelow, 0, true}});
  std::wstring id;
  // Only a base record that leaves adds its ID to m_leavingIds; a customize record with the same
  // problem does not.
  if (!delta && !leaves.empty() && _ChildText(element, L"id", id)) m_leavingIds.insert(id);
  return leaves;
}

std::size_t CXSourceItem::_SolutionDepthOf(const std::wstring& folder) {
  const CXSolution* solution = CXSolution::GetSolution();
  const std::wstring top = solution ? solution->GetSolutionFolder() : std::wstring();
  // Without a solution folder, or for an empty folder, the depth is 0.
  return top.empty() || folder.empty() ? 0 : XFolderDepthBelow(folder, top);
}

// A missing ID needs its own sentence, because there is then no ID to name the record by.
std::wstring CXSourceItem::_RecordLacks(const std::wstring& id, const wchar_t* element) {
  if (std::wstring(element) == L"id") return L"A <record> has no <id>.";
  return vkt::wformat(L"Its record %s has no <%s>.", id, std::wstring(element));
}

// Checks the caller's names together with the record's active file and hfile, and returns the
// message for the first one that does not fit. An empty answer means that all fit. `names` is
// taken by value because the two are appended to it.
std::wstring CXSourceItem::_UnquotableName(const wchar_t* kind, const std::wstring& id, std::vector<std::wstring> names,
                                           const CXResRecord& record) {
  for (const wchar_t* value : {L"file", L"hfile"}) {
    names.emplace_back();
    record.GetAttribute(Side::Active, value, names.back());
  }
  for (const std::wstring& name : names)
    if (!commFitIncludeLines({name}))
      return vkt::wformat(L"[%s]: [%s]: The file name %s holds a double quote or a line break, which a line of the "
                          L"generated program cannot hold.",
                          std::wstring(kind), id, name);
  return {};
}

bool CXSourceItem::_ReadValues(XmlNode* element, CXResRecord& record, Side side, const wchar_t** missing) {
  for (const wchar_t* name : kValueNames) {
    std::wstring value;
    if (!_ChildText(element, name, value)) {
      // Points into the static kValueNames, so it stays valid after the call. Values ahead of the
      // missing one are already set: without <hpath>, path and file have been stored, so on false
      // the record is only partly filled.
      if (missing) *missing = name;
      return false;
    }
    record.SetAttribute(side, name, value);
  }
  return true;
}

bool CXSourceItem::_ReadOptions(XmlNode* element, CXResRecord& record, Side side) {
  XmlNodeHolder options;
  // The options are optional: a record without <compile_option> reads as success, and only options
  // that are present but unreadable give false.
  if (!XmlDom_findChildByName(element, L"compile_option", &options.node) || !options.node) return true;
  return record.ReadCompileOptions(side, options.node);
}

// Closes </record> but does not open it, so the caller must have written the opening tag first.
// `values` must be in the order of kValueNames, and <compile_option> is written even when there
// are no options.
void CXSourceItem::_AppendRecordBody(std::string& text, const std::wstring& id, const std::wstring (&values)[4],
                                     const std::vector<std::wstring>& options) {
  text += "\t\t\t<id>" + ToModelText(id) + "</id>\r\n";
  for (int i = 0; i < 4; ++i) {
    const std::string name = plat::toUtf8(kValueNames[i]);
    text += "\t\t\t<" + name + ">" + ToModelText(values[i]) + "</" + name + ">\r\n";
  }
  text += "\t\t\t<compile_option>\r\n";
  for (const std::wstring& option : options) text += "\t\t\t\t<option>" + ToModelAttribute(option) + "</option>\r\n";
  text += "\t\t\t</compile_option>\r\n";
  text += "\t\t</record>\r\n";
}

VKT_RESULT CXSourceItem::_WriteTextList(void* reply, std::uint32_t replySize, const std::vector<std::wstring>& texts) {
  // Each text gets a fixed record of 1024 units, however short it is, so three texts take 3072
  // units of the reply.
  return _WriteNameFields(reply, replySize, texts, kTextRecordUnits) ? VKT_SUCCESS : VKT_ERR_BUFFER_TOO_SMALL;
}
