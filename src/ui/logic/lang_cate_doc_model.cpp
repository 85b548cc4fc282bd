// The String ID Manager's window-free document: records, change lists,
// save, list rows, edit-zone rules, the multiple compile-option edit and
// the batch editor's collect.
#include "ui/logic/lang_cate_doc_model.h"

#include <algorithm>
#include <cwctype>
#include <iterator>

#include "client/client.h"
#include "client/client_comm.h"
#include "platform/text.h"
#include "ui/logic/lang_editor_registry.h"
#include "ui/logic/ui_client.h"

namespace vkt::ui {

namespace {

// Limits in wchar_t units for IDs and reference IDs, and for descriptions. A text of exactly the
// limit is kept whole, since cut shortens only longer ones.
constexpr std::size_t kIdChars = 255;
constexpr std::size_t kDescChars = 1023;

std::wstring cut(const std::wstring& text, std::size_t n) { return text.size() > n ? text.substr(0, n) : text; }

// Orders by UTF-16 units, which differs from code point order where wchar_t is wider: U+1F600
// starts with the unit D83D and so sorts before U+FF5E. Sorting and FindInsertAfter must share
// this order, or the search would stop at the wrong place.
bool lessUtf16(const std::wstring& a, const std::wstring& b) { return plat::toUtf16(a) < plat::toUtf16(b); }

bool contains(const std::deque<std::wstring>& list, const std::wstring& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

std::wstring cateUpper(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return text;
}

// Puts the entries of a before those of b and keeps duplicates; a record's base and delta options
// are tested together this way.
std::vector<std::wstring> joined(const std::deque<std::wstring>& a, const std::deque<std::wstring>& b) {
  std::vector<std::wstring> out(a.begin(), a.end());
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

}  // namespace

// ---- the document -------------------------------------------------------------------------------

CXLangCateDocModel::CXLangCateDocModel(bool sort) : sort_(sort) {}

// Takes part 3 of the node path stored by Load. Save builds the customer paths from it, and
// PushChangesToEditors uses it to pick the editors.
std::wstring CXLangCateDocModel::ProjectName() const {
  std::wstring project;
  commGetPathPartW(nodePath_, 3, project);
  return project;
}

// Adds to the records already held, because LoadRecords skips an ID that is present. Call Clear
// first when the document is to show another node or fresh data; pending changes are dropped here
// in either case.
bool CXLangCateDocModel::Load(CXSolutionRoot* root, const std::wstring& nodePath) {
  nodePath_ = nodePath;
  _VKT_FILE_CONTEXT context{};
  // A result of VKT_ERR_UNSUCCESSFUL leaves the edit mode as it was. With other results the mode
  // is Delta when the project context names a delta folder and Base when it does not.
  if (Project_getContext(Solution_rootNode(root), context) != VKT_ERR_UNSUCCESSFUL) {
    editMode_ = plat::fromField(context.deltaFolder, 1024).empty() ? Side::Base : Side::Delta;
  }
  LoadRecords(root);
  ClearChangeLists();
  return true;
}

bool CXLangCateDocModel::LoadRecords(CXSolutionRoot* root) {
  // NT is read first, so an ID found in both groups keeps its NT record and the common one is
  // skipped below.
  for (const int group : {LANGCATE_GROUP_NT, LANGCATE_GROUP_COMMON}) {
    std::vector<CVKTLangLabel> labels;
    const VKT_RESULT r = group == LANGCATE_GROUP_NT
                             ? LangCate_getLabelRecordsNT(Solution_rootNode(root), nodePath_, labels)
                             : LangCate_getLabelRecordsCommon(Solution_rootNode(root), nodePath_, labels);
    // Records read before the failure stay, and the final sort is not reached.
    if (r != VKT_SUCCESS) return false;
    for (CVKTLangLabel& label : labels) {
      LangCateRecord rec;
      rec.ID = std::move(label.id);
      rec.group = group;
      rec.disabled = label.disabled;
      rec.refID = std::move(label.refId);
      rec.baseDescription = std::move(label.baseDescription);
      rec.deltaDescription = std::move(label.deltaDescription);
      rec.baseOptions.assign(std::make_move_iterator(label.baseOptions.begin()),
                             std::make_move_iterator(label.baseOptions.end()));
      rec.deltaOptions.assign(std::make_move_iterator(label.deltaOptions.begin()),
                              std::make_move_iterator(label.deltaOptions.end()));
      std::vector<std::wstring> params;
      if (group == LANGCATE_GROUP_NT) {
        LangCate_getStrParamNT(Solution_rootNode(root), nodePath_, rec.ID, params);
      } else {
        LangCate_getStrParamCommon(Solution_rootNode(root), nodePath_, rec.ID, params);
      }
      rec.params.assign(params.begin(), params.end());
      if (records_.count(rec.ID) != 0) continue;  // one record per ID
      ids_.push_back(rec.ID);
      // The map's key is copied from rec.ID before the record itself is moved, because a pair
      // builds its first member before its second.
      records_.emplace(rec.ID, std::move(rec));
    }
  }
  if (sort_) std::stable_sort(ids_.begin(), ids_.end(), lessUtf16);
  return true;
}

// Drops the records only. Pending changes and the sent positions stay until ClearChangeLists.
void CXLangCateDocModel::Clear() {
  ids_.clear();
  records_.clear();
}

// sent_ holds positions in common_ and nt_, so the three must be emptied together. A position of 5
// left over against a new list of 2 changes would make sendTo believe that everything had been
// sent.
void CXLangCateDocModel::ClearChangeLists() {
  common_.clear();
  nt_.clear();
  sent_.clear();
}

// The callback runs on every call, even when the flag keeps its value, so a listener must accept
// repeats.
void CXLangCateDocModel::SetModified(bool modified) {
  modified_ = modified;
  if (onModified) onModified(modified);
}

void CXLangCateDocModel::insertId(const std::wstring& id) {
  ids_.push_back(id);
  if (sort_) std::stable_sort(ids_.begin(), ids_.end(), lessUtf16);
}

void CXLangCateDocModel::eraseId(const std::wstring& id) {
  auto it = std::find(ids_.begin(), ids_.end(), id);
  if (it != ids_.end()) ids_.erase(it);
}

// NT has its own list, and every other group value lands in the common one. The order of calls is
// the order in which the changes are later sent.
bool CXLangCateDocModel::AppendChange(const LangChange& change, int group) {
  (group != LANGCATE_GROUP_NT ? common_ : nt_).push_back(change);
  return true;
}

// Edits made by this class are queued through here, with the ID and the text cut to their limits.
// A mode of nullopt marks a change that belongs to neither side, as enabling and disabling do.
void CXLangCateDocModel::append(int group, std::uint32_t action, const std::wstring& id, const std::wstring& text,
                                std::optional<Side> mode) {
  AppendChange({action, cut(id, kIdChars), cut(text, kDescChars), mode}, group);
}

bool CXLangCateDocModel::GetRecord(const std::wstring& id, LangCateRecord& out) const {
  const LangCateRecord* rec = FindRecord(id);
  if (rec == nullptr) return false;
  // The caller's own modified flag survives the copy; all other fields are replaced. For an
  // unknown ID the output is not touched.
  const bool modified = out.modified;
  out = *rec;
  out.modified = modified;
  return true;
}

// The pointer leads into records_ and must not be used after the record is erased or renamed,
// since a rename moves the record to a new entry.
const LangCateRecord* CXLangCateDocModel::FindRecord(const std::wstring& id) const {
  auto it = records_.find(id);
  return it == records_.end() ? nullptr : &it->second;
}

// The state is worked out from the record at each call, not stored. Disabled is tested first and
// hides the descriptions; after that, a base text alone gives base, a delta text alone pure delta,
// and both delta on base. An unknown ID and a record with neither text give the same folder value.
int CXLangCateDocModel::GetRecordState(const std::wstring& id) const {
  const LangCateRecord* rec = FindRecord(id);
  if (rec == nullptr) return REC_IMAGE_FOLDER;
  if (rec->disabled) return REC_IMAGE_DISABLED_BASE;
  const bool base = !rec->baseDescription.empty();
  const bool delta = !rec->deltaDescription.empty();
  if (base && delta) return REC_IMAGE_DELTA_ON_BASE;
  if (delta) return REC_IMAGE_PURE_DELTA;
  if (base) return REC_IMAGE_BASE;
  return REC_IMAGE_FOLDER;
}

// Compares without regard to case, unlike the exact lookup by ID. Records without a reference are
// passed over, so an empty refId finds nothing.
std::vector<std::wstring> CXLangCateDocModel::FindRecordsByRefID(const std::wstring& refId) const {
  std::vector<std::wstring> out;
  for (const auto& [id, rec] : records_) {
    if (!rec.refID.empty() && plat::equalsNoCase(rec.refID, refId)) out.push_back(id);
  }
  return out;
}

// One call queues three changes: the add, which names the neighbour and carries the new ID as its
// text, then the description and the reference through ModifyRecord. The add has to come first
// because the other two address the new ID. The neighbour affects only the queued change; in ids_
// a new ID goes to the end or to its sorted place.
bool CXLangCateDocModel::AddRecord(const std::wstring& neighbour, Side mode, const LangCateLabel& label, int group,
                                   bool after) {
  const std::wstring id = cut(label.id, kIdChars);
  if (mode != Side::Base && mode != Side::Delta) return false;
  const bool base = mode == Side::Base;
  const std::wstring description = cut(base ? label.baseDescription : label.deltaDescription, kDescChars);
  LangCateRecord* rec = nullptr;
  auto it = records_.find(id);
  if (it != records_.end()) {
    // A base record exists once; a delta label over a record takes it back.
    if (base) return false;
    // An existing record keeps its base text, its options and its place in ids_. Enabling it again
    // matters because GetRecordState reports a disabled record as disabled whatever its
    // descriptions are.
    rec = &it->second;
    rec->disabled = false;
    rec->deltaDescription = description;
  } else {
    LangCateRecord r;
    r.ID = id;
    r.group = group;
    r.refID = cut(label.refId, kIdChars);
    (base ? r.baseDescription : r.deltaDescription) = description;
    rec = &records_.emplace(id, std::move(r)).first->second;
    insertId(id);
  }
  rec->modified = true;
  append(group, after ? LANG_ACT_ADD_AFTER : LANG_ACT_ADD_BEFORE, neighbour, id, mode);
  ModifyRecord(id, mode, LANGCATE_FIELD_DESCRIPTION,
               mode == Side::Base ? label.baseDescription : label.deltaDescription);
  ModifyRecord(id, mode, LANGCATE_FIELD_REFID, label.refId);
  SetModified(true);
  return true;
}

// On the base side the whole record goes, its delta part included. On the delta side only the
// delta part goes: a record with both texts falls back to the base state, and a pure delta record
// disappears. Disabled, plain base and unknown records are refused there, and a refusal queues
// nothing.
bool CXLangCateDocModel::DeleteRecord(const std::wstring& id, Side mode, int group) {
  if (mode == Side::Base) {
    eraseId(id);
    if (records_.erase(id) == 0) return false;
  } else if (mode == Side::Delta) {
    const int state = GetRecordState(id);
    if (state == REC_IMAGE_DELTA_ON_BASE) {
      LangCateRecord& rec = records_.at(id);
      rec.deltaDescription.clear();
      rec.deltaOptions.clear();
    } else if (state == REC_IMAGE_PURE_DELTA) {
      eraseId(id);
      records_.erase(id);
    } else {
      return false;
    }
  } else {
    return false;
  }
  append(group, LANG_ACT_DELETE, id, {}, mode);
  SetModified(true);
  return true;
}

// Delta options are dropped in both directions, while the descriptions stay, so after enabling the
// state again follows from the texts. The change is queued without a side.
bool CXLangCateDocModel::SetRecordDisabled(const std::wstring& id, bool disabled) {
  auto it = records_.find(id);
  if (it == records_.end()) return false;
  it->second.deltaOptions.clear();
  it->second.disabled = disabled;
  it->second.modified = true;
  append(it->second.group, disabled ? LANG_ACT_DISABLE : LANG_ACT_ENABLE, id, {}, std::nullopt);
  SetModified(true);
  return true;
}

// Each case edits the record and picks the matching action; the shared end marks the record,
// queues the change and raises the modified flag. An early false return skips that end, so an
// unknown ID or field, or a rename to an ID already in use, queues nothing.
bool CXLangCateDocModel::ModifyRecord(const std::wstring& id, Side mode, int field, const std::wstring& text) {
  auto it = records_.find(id);
  if (it == records_.end()) return false;
  std::uint32_t action = 0;
  std::wstring sent = text;
  switch (field) {
    case LANGCATE_FIELD_RENAME: {
      const std::wstring newId = cut(text, kIdChars);
      if (HasRecord(newId)) return false;
      // The ID is the map key, so the record is taken out and stored again, and the iterator is
      // renewed for the code after the switch. The queued change still carries the old ID with the
      // new one as text. For that reason id must not refer to a string inside records_ or ids_,
      // which is destroyed here.
      LangCateRecord rec = std::move(it->second);
      records_.erase(it);
      rec.ID = newId;
      it = records_.emplace(newId, std::move(rec)).first;
      eraseId(id);
      insertId(newId);
      action = LANG_ACT_RENAME;
      break;
    }
    case LANGCATE_FIELD_DESCRIPTION:
      (mode == Side::Base ? it->second.baseDescription : it->second.deltaDescription) = cut(text, kDescChars);
      action = LANG_ACT_DESCRIPTION;
      break;
    case LANGCATE_FIELD_REFID:
      it->second.refID = cut(text, kIdChars);
      action = LANG_ACT_REFID;
      break;
    case LANGCATE_FIELD_CLEAR_PARAMS:
      it->second.params.clear();
      action = LANG_ACT_CLEAR_PARAMS;
      break;
    case LANGCATE_FIELD_ADD_PARAM:
      it->second.params.push_back(text);
      action = LANG_ACT_ADD_PARAM;
      break;
    case LANGCATE_FIELD_ADD_OPTION:
      (mode == Side::Base ? it->second.baseOptions : it->second.deltaOptions).push_back(text);
      action = LANG_ACT_ADD_OPTION;
      break;
    case LANGCATE_FIELD_REMOVE_OPTION: {
      auto& list = mode == Side::Base ? it->second.baseOptions : it->second.deltaOptions;
      auto pos = std::find(list.begin(), list.end(), text);
      // Removes the first match only. An option that is not in the list still queues a change, so
      // callers that want none must check first, as ApplyLangCateCOUnits does.
      if (pos != list.end()) list.erase(pos);
      action = LANG_ACT_REMOVE_OPTION;
      break;
    }
    case LANGCATE_FIELD_CLEAR_STRINGS:
      // Nothing in the record's texts changes here; the work is left to the queued action, which
      // carries no text.
      action = LANG_ACT_CLEAR_STRING;
      sent.clear();
      break;
    default:
      return false;
  }
  it->second.modified = true;
  append(it->second.group, action, id, sent, mode);
  SetModified(true);
  return true;
}

// Looks for the ID that a new one should follow, and needs ids_ in sorted order. With A, C and E
// in one group, D stops the scan at E, steps back and returns C. Neighbours of another group are
// passed over on the way back. The result is false when every ID sorts before newId.
bool CXLangCateDocModel::FindInsertAfter(const std::wstring& newId, std::wstring& out, int group) const {
  if (ids_.empty()) {
    out.clear();
    return true;
  }
  std::size_t pos = 0;
  while (pos < ids_.size() && lessUtf16(ids_[pos], newId)) ++pos;
  if (pos == ids_.size()) return false;
  if (pos != 0) --pos;
  for (; pos != 0; --pos) {
    const LangCateRecord* rec = FindRecord(ids_[pos]);
    if (rec == nullptr) return false;
    if (rec->group == group) {
      out = ids_[pos];
      return true;
    }
  }
  out.clear();
  return true;
}

// ---- the save -----------------------------------------------------------------------------------

bool CXLangCateDocModel::sendTo(CXSolutionRoot* root, const std::wstring& path, bool common, bool nt,
                                std::uint32_t follow) {
  // sent_ remembers for each path how much of both lists it has taken. If 5 common changes went
  // through and a later step failed, a retry after 2 more edits starts at position 5 and does not
  // apply the first 5 twice.
  LangCateSent& s = sent_[path];
  if (common && s.common < common_.size()) {
    // Cleared before the call, so whatever fails from here on, the next try still reaches saveAll
    // even if it has nothing new to send.
    s.saved = false;
    if (VKT_FAILED(
            LangCate_syncLangCommonAll(Solution_rootNode(root), path, LangSyncList(common_, s.common), follow))) {
      return false;
    }
    // The position moves only after success; a failed list is offered again from the same place.
    s.common = common_.size();
  }
  if (nt && s.nt < nt_.size()) {
    s.saved = false;
    if (VKT_FAILED(LangCate_syncLangNTAll(Solution_rootNode(root), path, LangSyncList(nt_, s.nt), follow)))
      return false;
    s.nt = nt_.size();
  }
  // Also true for a path whose changes were all taken earlier but whose save failed; then only the
  // save is repeated.
  if (!s.saved) {
    if (VKT_FAILED(LangCate_saveAll(Solution_rootNode(root), path))) return false;
    s.saved = true;
  }
  return true;
}

std::vector<std::wstring> CXLangCateDocModel::customerCategories(CXSolutionRoot* root, const std::wstring& project) {
  std::vector<std::wstring> categories;
  // A delta project's IDs are the customer group's own: nothing to replay.
  if (editMode_ == Side::Delta || plat::equalsNoCase(project, L"global")) return categories;
  std::vector<std::wstring> groups;
  if (VKT_FAILED(Solution_getChildrenName_Customer(Solution_rootNode(root), groups))) return categories;
  for (const std::wstring& name : groups) {
    // The category sits at the same project name under each customer group, for example
    // \Solution\G\P\lang for group G and project P. Groups for which LangCate_getInfo finds no
    // such node are left out.
    const std::wstring path = L"\\Solution\\" + name + L"\\" + project + L"\\lang";
    _VKT_NODE_INFO info{};
    if (LangCate_getInfo(Solution_rootNode(root), path, info)) categories.push_back(path);
  }
  return categories;
}

bool CXLangCateDocModel::checkCustomerGroups(CXSolutionRoot* root, const std::vector<std::wstring>& categories) {
  // Each customer category says whether it would follow what it has not
  // taken yet, before the base category takes anything: a refusal leaves
  // every file as it was.
  for (const std::wstring& path : categories) {
    // Works on a copy, so that asking adds no entry to sent_. The positions are the ones sendTo
    // will start from, which makes the check cover the same changes as the later replay.
    const LangCateSent s = sent_.count(path) != 0 ? sent_.at(path) : LangCateSent{};
    if (s.common < common_.size() &&
        VKT_FAILED(LangCate_syncLangCommonAll(Solution_rootNode(root), path, LangSyncList(common_, s.common),
                                              VKT_SYNC_FOLLOWS_BASE_CHECK)))
      return false;
    if (s.nt < nt_.size() && VKT_FAILED(LangCate_syncLangNTAll(Solution_rootNode(root), path, LangSyncList(nt_, s.nt),
                                                               VKT_SYNC_FOLLOWS_BASE_CHECK)))
      return false;
  }
  return true;
}

// Passes one of the two lists to the customer categories in turn and stops at the first failure.
// Categories already served keep their positions in sent_, so the next Save skips them and goes on
// with the rest.
bool CXLangCateDocModel::replayToCustomerGroups(CXSolutionRoot* root, const std::vector<std::wstring>& categories,
                                                int group) {
  if (group != LANGCATE_GROUP_NT && group != LANGCATE_GROUP_COMMON) return false;
  const bool common = group == LANGCATE_GROUP_COMMON;
  for (const std::wstring& path : categories) {
    auto done = sent_.find(path);
    if (done != sent_.end() && done->second.saved &&
        (common ? done->second.common == common_.size() : done->second.nt == nt_.size())) {
      continue;  // took this list in an earlier try
    }
    // The base category's own lists, passed on: what the customer group
    // shows of its base follows them.
    if (!sendTo(root, path, common, !common, VKT_SYNC_FOLLOWS_BASE)) {
      // Both nodes are read only for the report, which is given the base category and the customer
      // category that could not be written.
      _VKT_NODE_INFO base{}, customer{};
      LangCate_getInfo(Solution_rootNode(root), nodePath_, base);
      LangCate_getInfo(Solution_rootNode(root), path, customer);
      client::reportCustomerNotWritten(base, customer, path);
      return false;
    }
  }
  return true;
}

// The order is check, own category, customer categories, open editors, clean-up. After a failure
// at any step before the editors, modified_, the change lists and sent_ are kept, and the next
// Save resumes from them. The editors must be served before ClearChangeLists, because they are
// handed those same lists.
bool CXLangCateDocModel::Save(CXSolutionRoot* root) {
  if (!modified_) return true;
  const std::vector<std::wstring> categories = customerCategories(root, ProjectName());
  if (!checkCustomerGroups(root, categories)) return false;
  if (!sendTo(root, nodePath_, true, true)) return false;
  if (!common_.empty() && !replayToCustomerGroups(root, categories, LANGCATE_GROUP_COMMON)) return false;
  if (!nt_.empty() && !replayToCustomerGroups(root, categories, LANGCATE_GROUP_NT)) return false;
  // Only a saved list reaches the open editors, and only once.
  PushChangesToEditors();
  for (auto& [id, rec] : records_) rec.modified = false;
  ClearChangeLists();
  SetModified(false);
  return true;
}

// Returns the first customer category that holds the ID in either group, or an empty path. In
// Delta mode and for the project "global" the list of categories is empty, so the answer is empty
// too.
std::wstring CXLangCateDocModel::CustomerCategoryHolding(CXSolutionRoot* root, const std::wstring& id) {
  for (const std::wstring& path : customerCategories(root, ProjectName())) {
    for (auto* get : {&LangCate_getLabelCommon, &LangCate_getLabelNT}) {
      _VKT_LANG_LABELINFO label{};
      if (VKT_FAILED(get(Solution_rootNode(root), path, id, label))) continue;
      // A label that was read successfully has to be released before the early return; only its
      // existence matters here.
      LangCate_freeLabel(label);
      return path;
    }
  }
  return {};
}

bool CXLangCateDocModel::PushChangesToEditors() const {
  const std::wstring project = ProjectName();
  for (ILangEditor* editor : LangEditorRegistry::Editors()) {
    // Project names must match exactly, including case. The editor receives both lists, even when
    // one is empty.
    if (editor->EditorInfo().project == project) editor->ApplyChanges(common_, nt_);
  }
  return true;
}

// ---- the edit zone ------------------------------------------------------------------------------

std::wstring LangCateComposeID(int format, const std::wstring& name) {
  // Format 0 with the name OK gives TXT_LIL_N_OK, and format 1 gives TXT_LIL_P_OK. The empty
  // result for another format or an empty name is what LangBatchCollect uses to skip a row.
  if ((format != 0 && format != 1) || name.empty()) return {};
  return std::wstring(L"TXT_LIL_") + (format == 0 ? L"N" : L"P") + L"_" + name;
}

// Cuts at the first three underscores, and the name keeps any later ones: TXT_LIL_N_MY_OK gives
// layout LIL, kind 0 and name MY_OK. Only the first letter of the third part decides the kind,
// with 2 for anything but N or P. With fewer than three underscores the outputs stay untouched.
bool LangCateSplitID(const std::wstring& id, std::wstring& layout, int& kind, std::wstring& name) {
  const std::size_t first = id.find(L'_');
  if (first == std::wstring::npos) return false;
  const std::size_t second = id.find(L'_', first + 1);
  if (second == std::wstring::npos) return false;
  const std::size_t third = id.find(L'_', second + 1);
  if (third == std::wstring::npos) return false;
  layout = id.substr(first + 1, second - first - 1);
  const wchar_t k = second + 1 < id.size() ? id[second + 1] : L'\0';
  kind = k == L'N' ? 0 : k == L'P' ? 1 : 2;
  name = id.substr(third + 1);
  return true;
}

// A missing underscore carries npos through to third, so one test covers all three. The kind is
// compared as a whole here, so TXT_LIL_NX_A is an error although LangCateSplitID reads it as kind
// 0.
std::wstring LangCateIDFormatError(const std::wstring& id) {
  const std::size_t first = id.find(L'_');
  const std::size_t second = first == std::wstring::npos ? first : id.find(L'_', first + 1);
  const std::size_t third = second == std::wstring::npos ? second : id.find(L'_', second + 1);
  if (third == std::wstring::npos) return L"ID Error: can not parse the ID";
  if (id.compare(0, 4, L"TXT_") != 0) return L"ID Error: prefix should be TXT_";
  const std::wstring kind = id.substr(second + 1, third - second - 1);
  if (kind != L"N" && kind != L"P") return L"ID Error: format should be N or P";
  return {};
}

// Keeps references one level deep: the target may not have a reference of its own, and an ID that
// others refer to may not get one. If A refers to B, then B can not be made to refer to C. A
// target that the document does not hold passes the second-level check.
std::wstring LangCateRefIDError(const CXLangCateDocModel& doc, const LangCateRefQuery& q) {
  if (q.refId.empty()) return {};
  if (q.refId == q.shownId) return L"Ref ID can not be the itself ID";
  if (q.shownGroup != q.refGroup) return L"Ref ID can not be the different type (Common/NT)";
  if (const LangCateRecord* ref = doc.FindRecord(q.refId); ref != nullptr && !ref->refID.empty()) {
    return q.refId + L" has a Ref ID (" + ref->refID + L")";
  }
  const std::vector<std::wstring> naming = doc.FindRecordsByRefID(q.shownId);
  if (naming.empty()) return {};
  std::wstring text = std::to_wstring(naming.size()) + L" ID(s) set Ref ID (" + q.shownId + L")";
  // The message names at most ten: with 12 referring IDs it gives the count 12, ten lines and a
  // closing "...".
  for (std::size_t i = 0; i < naming.size() && i < 10; ++i) text += L"\n" + naming[i];
  if (naming.size() > 10) text += L"\n...";
  return text;
}

// Only the first problem found is reported, in the order length, description, duplicate. heldBy
// counts only for a rename, because an unchanged ID is naturally held already.
std::wstring LangCateCommitError(const std::wstring& newId, const std::wstring& description, bool renamed,
                                 const std::wstring& heldBy) {
  if (newId.size() > kLangCateMaxIdChars) {
    return L"Invalid ID! The ID length is over " + std::to_wstring(kLangCateMaxIdChars) + L" characters.";
  }
  if (description.empty()) return L"Description can not be empty";
  if (renamed && !heldBy.empty()) return L"Update fail: Duplicate Label ID with " + heldBy;
  return {};
}

// Chooses the side whose options an edit changes. nullopt means that no side can be edited, which
// happens for a disabled base record on tab 1. On later tabs a plain base record is edited on the
// base side and the other states on the delta side.
std::optional<Side> LangCateOptionEditMode(Side editMode, int tab, int recordState) {
  if (editMode != Side::Delta || tab == 0) return Side::Base;
  if (tab == 1) {
    if (recordState == REC_IMAGE_DISABLED_BASE) return std::nullopt;
    return Side::Delta;
  }
  return recordState == REC_IMAGE_BASE ? Side::Base : Side::Delta;
}

std::vector<std::wstring> LangCateDropRow(std::vector<std::wstring> rows, int from, int to) {
  if (from < 0 || to < 0 || from >= static_cast<int>(rows.size()) || to > static_cast<int>(rows.size()) ||
      from == to) {
    return rows;
  }
  const std::wstring moved = rows[static_cast<std::size_t>(from)];
  rows.insert(rows.begin() + to, moved);
  // The insertion pushes the old entry down by one when it lands above it. Moving D from 3 to 1 in
  // A B C D gives A D B C D, so index 4 must be erased. Moving A from 0 to 2 gives A B A C D, and
  // index 0 is still right.
  if (to < from) ++from;
  rows.erase(rows.begin() + from);
  return rows;
}

// ---- the lists ----------------------------------------------------------------------------------

bool LangCateOptionsHoldForProject(const std::vector<std::wstring>& options) {
  return commCheckCompileOptions(options);
}

std::wstring LangCatePathOf(int group, const std::wstring& id) {
  return std::wstring(group == LANGCATE_GROUP_NT ? kLangCateNT : kLangCateCommon) + L"\\" + id;
}

// Reads the group back from a path made by LangCatePathOf; a path without the NT name counts as
// common.
int LangCateGroupOfPath(const std::wstring& path) {
  return path.find(kLangCateNT) != std::wstring::npos ? LANGCATE_GROUP_NT : LANGCATE_GROUP_COMMON;
}

// Decides both whether a record belongs in the given list and how it looks there. The output is
// reset as soon as the record is found, so it must not be used after a false result. hold is asked
// whether the options apply, and a no selects the crossed image.
bool BuildLangCateRow(const CXLangCateDocModel& doc, const std::wstring& id, int listMode, LangCateRow& out,
                      const LangCateOptionsHold& hold) {
  const LangCateRecord* rec = doc.FindRecord(id);
  if (rec == nullptr) return false;
  const int state = doc.GetRecordState(id);
  out = {};
  out.id = id;
  out.path = LangCatePathOf(rec->group, id);
  out.state.modified = rec->modified;
  out.refId = rec->refID;
  out.description = rec->baseDescription;
  const auto baseImage = [&] {
    return hold(std::vector<std::wstring>(rec->baseOptions.begin(), rec->baseOptions.end()))
               ? REC_IMAGE_BASE
               : REC_IMAGE_BASE_CROSSED;
  };
  // A delta on base depends on both option lists, so they are tested as one set, whereas the base
  // image looks at the base options alone.
  const auto deltaImage = [&] {
    return hold(joined(rec->baseOptions, rec->deltaOptions)) ? REC_IMAGE_DELTA_ON_BASE
                                                             : REC_IMAGE_DELTA_ON_BASE_CROSSED;
  };
  switch (listMode) {
    case REC_MODE_BASE:
    case REC_MODE_BASE_OF_DELTA:
      // Disabled records and those with a delta still show here as base rows; only a record
      // without a base side is left out.
      if (state == REC_IMAGE_PURE_DELTA) return false;
      out.state.image = baseImage();
      return true;
    case REC_MODE_DELTA:
      if (state == REC_IMAGE_DELTA_ON_BASE) {
        out.state.image = deltaImage();
      } else if (state == REC_IMAGE_PURE_DELTA) {
        out.state.image = REC_IMAGE_PURE_DELTA;
        out.description = rec->deltaDescription;
      } else if (state == REC_IMAGE_DISABLED_BASE) {
        out.state.image = REC_IMAGE_DISABLED_BASE;
        // A disabled row shows its ID without the base text and reference that were filled in
        // above.
        out.description.clear();
        out.refId.clear();
      } else {
        return false;
      }
      return true;
    case REC_MODE_ACTIVE:
      if (state == REC_IMAGE_DISABLED_BASE) return false;
      if (state == REC_IMAGE_PURE_DELTA) {
        out.state.image = REC_IMAGE_PURE_DELTA;
        out.description = rec->deltaDescription;
      } else if (state == REC_IMAGE_BASE) {
        out.state.image = baseImage();
      } else if (state == REC_IMAGE_DELTA_ON_BASE) {
        out.state.image = deltaImage();
      } else {
        // Only the folder state is left at this point, a record with neither description.
        out.state.image = state;
      }
      return true;
    default:
      return false;
  }
}

bool BuildLangCateRows(const CXLangCateDocModel& doc, const std::wstring& filter, int listMode,
                       std::vector<LangCateRow>& out, const LangCateOptionsHold& hold) {
  out.clear();
  // Relies on the list mode values being consecutive from REC_MODE_BASE to REC_MODE_ACTIVE.
  if (listMode < REC_MODE_BASE || listMode > REC_MODE_ACTIVE) return false;
  const std::wstring key = plat::foldCase(filter);
  for (const std::wstring& id : doc.Ids()) {
    const LangCateRecord* rec = doc.FindRecord(id);
    if (rec == nullptr) continue;
    // A lone star is a command, not a search text: it keeps the records changed since the last
    // save.
    if (filter == L"*") {
      if (!rec->modified) continue;
    } else if (!filter.empty()) {
      // The delta text is searched in place of the base text when there is one, whichever list is
      // built. Escaped text is decoded first so that a search matches readable characters; if
      // decoding fails, the stored form is searched.
      std::wstring description = rec->deltaDescription.empty() ? rec->baseDescription : rec->deltaDescription;
      if (Text_isEscaped(description)) {
        std::wstring decoded;
        if (Text_decodeEscaped(description, decoded) == VKT_SUCCESS) description = decoded;
      }
      if (plat::foldCase(id).find(key) == std::wstring::npos &&
          plat::foldCase(description).find(key) == std::wstring::npos) {
        continue;
      }
    }
    LangCateRow row;
    if (BuildLangCateRow(doc, id, listMode, row, hold)) out.push_back(std::move(row));
  }
  return true;
}

std::vector<RecordMenuEntry> BuildLangCateMenu(int listMode, const std::wstring& title, int state, int selected,
                                               bool isRoot) {
  if (isRoot) return {};
  // An empty selection counts as single too, so the entries below that need one record also rely
  // on state.
  const bool single = selected <= 1;
  switch (listMode) {
    case REC_MODE_BASE: {
      const bool one = state != REC_IMAGE_FOLDER && single;
      return {{ID_DELTALIST_ADD, L"Single", true, L"Add"},
              {ID_DELTALIST_ADD_MULTI, L"Multiple", title != L"VDF", L"Add"},
              {ID_DELTALIST_EDIT_CO, L"Compile Options Edit", true, {}},
              {0, {}, true, {}},
              {ID_DELTALIST_DELETE, L"Delete", true, {}},
              {ID_LANGCATE_CLEAR_STRING, L"Clear String", one, {}},
              {ID_LANGCATE_QUERY_STRING, L"Query String", one, {}}};
    }
    case REC_MODE_DELTA:
      return {{ID_DELTALIST_ENABLE_BASE, L"Enable Base", state == REC_IMAGE_DISABLED_BASE && single, {}}};
    case REC_MODE_ACTIVE: {
      // A record with neither description is treated like a delta one: it can be deleted as a
      // delta but can not take a delta on base.
      const bool delta =
          state == REC_IMAGE_DELTA_ON_BASE || state == REC_IMAGE_PURE_DELTA || state == REC_IMAGE_FOLDER;
      return {{ID_DELTALIST_ADD_DELTA_ON_BASE, L"Add Delta (On Base)", !delta, {}},
              {ID_DELTALIST_ADD_DELTA_PURE, L"Single", true, L"Add Delta (Pure)"},
              {ID_DELTALIST_ADD_DELTA_PURE_MULTI, L"Multiple", title != L"VDF" && title != kLangCateTitle,
               L"Add Delta (Pure)"},
              {ID_DELTALIST_DELETE, L"Delete Delta", delta, {}},
              {ID_DELTALIST_EDIT_CO, L"Compile Options Edit", true, {}},
              {0, {}, true, {}},
              {ID_DELTALIST_DISABLE_BASE, L"Disable Base", state == REC_IMAGE_BASE && single, {}},
              {ID_LANGCATE_CLEAR_STRING, L"Clear String", single, {}},
              {ID_LANGCATE_QUERY_STRING, L"Query String", true, {}}};
    }
    default:
      return {};
  }
}

std::vector<LangCateTab> LangCateTabsOf(Side editMode, const std::wstring& group) {
  if (editMode != Side::Delta) return {{L"Default", REC_MODE_BASE, true}};
  return {{L"Default", REC_MODE_BASE_OF_DELTA, false},
          {group, REC_MODE_DELTA, false},
          {L"Active", REC_MODE_ACTIVE, true}};
}

// ---- the multiple compile-option edit ---------------------------------------------------------

int ComputeMultiCOState(Side editMode, int b, int d, int n) {
  // b counts the selected records with the option on the base side, d those with it only on the
  // delta side, n the selection. 6 means that none has it. In Delta mode with n = 3, b = 2 and d =
  // 1 give 2 (all, mixed), b = 3 gives 1, d = 3 gives 0, b = 1 alone 4, d = 2 alone 3, and one of
  // each 5.
  if (editMode != Side::Delta) {
    if (b == 0) return 6;
    return b == n ? 0 : 3;
  }
  const int s = b + d;
  if (s == 0) return 6;
  if (s >= n) {
    if (d == 0) return 1;
    return b == 0 ? 0 : 2;
  }
  if (d == 0) return 4;
  return b == 0 ? 3 : 5;
}

bool BuildLangCateCOUnits(const CXLangCateDocModel& doc, const std::vector<std::wstring>& selected,
                          const std::vector<std::wstring>& projectOptions, MultiCOUnitMap& units,
                          const std::function<std::wstring(const std::wstring&)>& describe) {
  // Project options come first, then options found only in the selected records, so one that the
  // project no longer lists can still be seen and removed.
  std::vector<std::wstring> options = projectOptions;
  const auto add = [&](const std::wstring& o) {
    if (std::find(options.begin(), options.end(), o) == options.end()) options.push_back(o);
  };
  for (const std::wstring& id : selected) {
    const LangCateRecord* rec = doc.FindRecord(id);
    if (rec == nullptr) continue;
    for (const std::wstring& o : rec->baseOptions) add(o);
    for (const std::wstring& o : rec->deltaOptions) add(o);
  }
  const int n = static_cast<int>(selected.size());
  for (const std::wstring& option : options) {
    auto unit = std::make_unique<_MULTI_CO_UNIT>();
    unit->option = option;
    if (describe) unit->description = describe(option);
    // 2 means leave as it is; ApplyLangCateCOUnits skips such a unit when it keeps the original
    // actions.
    unit->action = 2;
    int b = 0, d = 0;
    for (const std::wstring& id : selected) {
      const LangCateRecord* rec = doc.FindRecord(id);
      // An unknown ID ends the pass for the first option, before a unit is stored, so units is
      // left as it came.
      if (rec == nullptr) return false;
      const bool inBase = contains(rec->baseOptions, option);
      for (const std::wstring& o : rec->baseOptions) {
        if (o != option) continue;
        unit->items.push_back(id);
        unit->baseItems.push_back(id);
        ++b;
      }
      // An option present on both sides counts as base only; otherwise the record would be counted
      // twice and a partial selection could look complete.
      if (!inBase && contains(rec->deltaOptions, option)) {
        unit->items.push_back(id);
        ++d;
      }
    }
    unit->state = unit->originalState = ComputeMultiCOState(doc.GetEditMode(), b, d, n);
    units[option] = std::move(unit);
  }
  return true;
}

// Turns the units back into single edits through ModifyRecord, so each one is queued for the save.
// Action 0 adds, 1 removes and 2 does nothing. IDs are added to changed once each and its earlier
// entries stay. An unknown ID stops the work, but edits made before it remain.
bool ApplyLangCateCOUnits(CXLangCateDocModel& doc, const std::vector<std::wstring>& selected,
                          const MultiCOUnitMap& units, bool keepOriginal, std::vector<std::wstring>& changed) {
  const Side mode = doc.GetEditMode();
  const auto mark = [&](const std::wstring& id) {
    if (std::find(changed.begin(), changed.end(), id) == changed.end()) changed.push_back(id);
  };
  for (const auto& [option, unit] : units) {
    int action = unit->action;
    // Without the original actions the shown state decides: 6 removes the option from the selected
    // records, and any other state gives it to those that lack it.
    if (!keepOriginal) action = unit->state == 6 ? 1 : 0;
    if (action == 2) continue;
    for (const std::wstring& id : selected) {
      const LangCateRecord* rec = doc.FindRecord(id);
      if (rec == nullptr) return false;
      if (action == 0) {
        // In Delta mode an option inherited from the base is not repeated in the delta list.
        if (contains(rec->baseOptions, option) || (mode == Side::Delta && contains(rec->deltaOptions, option))) {
          continue;
        }
        doc.ModifyRecord(id, mode, LANGCATE_FIELD_ADD_OPTION, option);
        mark(id);
      } else {
        // Removal touches only the side being edited, so in Delta mode a base option stays in
        // place.
        const bool has = mode == Side::Delta ? contains(rec->deltaOptions, option) : contains(rec->baseOptions, option);
        if (!has) continue;
        doc.ModifyRecord(id, mode, LANGCATE_FIELD_REMOVE_OPTION, option);
        mark(id);
      }
    }
  }
  return true;
}

// ---- list commands ------------------------------------------------------------------------------

std::wstring LangCateProposeID(const CXLangCateDocModel& doc, const std::wstring& project, int& counter) {
  std::wstring id;
  // The counter moves past each number tried and is left for the next call. With project abc and
  // counter 1, TXT_LIL_N_ABC_NEW_STRING_1 is tried; if taken, number 2 is returned and the counter
  // stands at 3.
  do {
    const std::wstring name =
        cateUpper((project.empty() ? std::wstring() : project + L"_") + L"NEW_STRING_" + std::to_wstring(counter));
    ++counter;
    id = LangCateComposeID(0, name);
  } while (doc.HasRecord(id));
  return id;
}

// Collects the referring IDs before changing them, so clearing a reference can not disturb the
// search. Only the stored references are compared, so this also works when the deleted record is
// already gone. The result tells the caller which records changed.
std::vector<std::wstring> LangCateClearRefsTo(CXLangCateDocModel& doc, const std::wstring& deleted, Side mode) {
  const std::vector<std::wstring> naming = doc.FindRecordsByRefID(deleted);
  for (const std::wstring& id : naming) doc.ModifyRecord(id, mode, LANGCATE_FIELD_REFID, {});
  return naming;
}

// Builds one line per language table: a single one for NT, and one for each name the category
// lists for common. A non-empty delta string is shown in place of the base string.
std::wstring LangCateQueryString(CXSolutionRoot* root, const std::wstring& categoryPath, const std::wstring& id,
                                 int group) {
  std::vector<std::pair<std::wstring, std::wstring>> tables;  // shown name, node path
  if (group == LANGCATE_GROUP_NT) {
    tables.emplace_back(L"Language_NT", categoryPath + L"\\Language_NT");
  } else {
    std::vector<std::wstring> names;
    if (LangCate_getLangCommon(Solution_rootNode(root), categoryPath, names) == VKT_SUCCESS) {
      for (const std::wstring& name : names) tables.emplace_back(name, categoryPath + L"\\" + name);
    }
  }
  std::wstring text;
  for (const auto& [name, path] : tables) {
    std::wstring base, delta;
    if (LangItem_getStringByID(Solution_rootNode(root), path, id, base, delta) != VKT_SUCCESS) base.clear();
    text += name + L": " + LangReadable(delta.empty() ? base : delta) + L"\n";
  }
  return text;
}

// ---- the batch editor ---------------------------------------------------------------------------

void LangBatchCollect(const std::vector<LangBatchRow>& rows, int group, std::map<std::wstring, LangCateRecord>& out) {
  for (const LangBatchRow& row : rows) {
    const std::wstring id = LangCateComposeID(row.format, row.name);
    if (id.empty()) continue;
    LangCateRecord rec;
    rec.ID = cut(id, kIdChars);
    rec.group = group;
    rec.refID = cut(row.refId, kIdChars);
    rec.baseDescription = cut(row.description, kDescChars);
    // Of two rows that form the same ID the later one wins, and entries already in out are kept
    // unless a row replaces them. The key is still intact here, because the record is moved only
    // by the assignment itself.
    out[rec.ID] = std::move(rec);
  }
}

}  // namespace vkt::ui
