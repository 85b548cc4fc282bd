// The string editor's window-free document: records, change list, save,
// list rows and edit-zone rules.
#include "ui/logic/lang_doc_model.h"

#include <algorithm>

#include "client/client.h"
#include "client/client_comm.h"
#include "libcommon/lang_id.h"
#include "libcommon/vkt_ini.h"
#include "platform/text.h"
#include "ui/logic/lang_editor_registry.h"
#include "ui/logic/stringutllib.h"
#include "ui/logic/ui_client.h"
#include "ui/logic/workers.h"

namespace vkt::ui {

namespace {

// LoadRecords and GetRecordOfItem have a reader for these two language types. With another value
// in langType_ both return false, and LoadRecords leaves the document empty.
constexpr std::uint32_t kLangCommon = 1;
constexpr std::uint32_t kLangNT = 0;

// Filters ignore case (simple case folding on both sides).
bool contains(const std::wstring& text, const std::wstring& foldedKey) {
  // Just the text is folded here. The key must arrive folded, as matchesFilter does once before
  // its five lookups.
  return plat::foldCase(text).find(foldedKey) != std::wstring::npos;
}

// Copies the label's fields into strings of the record, so the caller can free the label right
// afterwards. Strings, reference text and compile options are left as they are in `r`.
void fillFromLabel(const _VKT_LANG_LABELINFO& label, LangDocRecord& r) {
  r.ID = plat::fromField(label.id, 256);
  r.disabled = label.disabled != 0;
  r.refID = plat::fromField(label.refId, 256);
  r.baseDescription = plat::fromField(label.baseDescription, 256);
  r.deltaDescription = plat::fromField(label.deltaDescription, 256);
}

// The reference text of an ID: the reference table's delta when not empty, else its base.
bool readRefString(CXSolutionRoot* root, const std::wstring& refPath, const std::wstring& id, std::wstring& out) {
  std::wstring base, delta;
  if (LangItem_getStringByID(Solution_rootNode(root), refPath, id, base, delta) != VKT_SUCCESS) return false;
  out = delta.empty() ? base : delta;
  return true;
}

// Group names are compared without case here, so "Default" and "SYSTEM" are no customer groups
// either.
bool isCustomerGroup(const std::wstring& name) {
  return !name.empty() && !plat::equalsNoCase(name, L"default") && !plat::equalsNoCase(name, L"system");
}

}  // namespace

// The change list reaches the model with the editors' action numbers as they
// stand: each must be the number the model reads under that name.
static_assert(LANG_ACT_ADD_BEFORE == VKT_LANG_ACT_ADD_BEFORE && LANG_ACT_ADD_AFTER == VKT_LANG_ACT_ADD_AFTER &&
              LANG_ACT_DELETE == VKT_LANG_ACT_REMOVE && LANG_ACT_ENABLE == VKT_LANG_ACT_ENABLE &&
              LANG_ACT_DISABLE == VKT_LANG_ACT_DISABLE && LANG_ACT_RENAME == VKT_LANG_ACT_RENAME &&
              LANG_ACT_DESCRIPTION == VKT_LANG_ACT_DESCRIPTION && LANG_ACT_STRING == VKT_LANG_ACT_SET_STRING &&
              LANG_ACT_REFID == VKT_LANG_ACT_SET_REFERENCE && LANG_ACT_CLEAR_PARAMS == VKT_LANG_ACT_CLEAR_PARAMS &&
              LANG_ACT_ADD_PARAM == VKT_LANG_ACT_ADD_PARAM && LANG_ACT_ADD_OPTION == VKT_LANG_ACT_ADD_OPTION &&
              LANG_ACT_REMOVE_OPTION == VKT_LANG_ACT_REMOVE_OPTION &&
              LANG_ACT_CLEAR_STRING == VKT_LANG_ACT_CLEAR_TRANSLATION &&
              LANG_ACT_LAYOUT_ADD == VKT_LANG_ACT_LAYOUT_SET && LANG_ACT_LAYOUT_DELETE == VKT_LANG_ACT_LAYOUT_DELETE &&
              LANG_ACT_LAYOUT_RENAME == VKT_LANG_ACT_LAYOUT_RENAME &&
              LANG_ACT_LAYOUT_FONT == VKT_LANG_ACT_LAYOUT_FONT && LANG_ACT_LAYOUT_APPEND_ROW == VKT_LANG_ACT_ROW_ADD &&
              LANG_ACT_LAYOUT_DELETE_ROW == VKT_LANG_ACT_ROW_REMOVE &&
              LANG_ACT_LAYOUT_SET_ROW == VKT_LANG_ACT_ROW_REPLACE);

// `from` must not exceed changes.size(), since the unsigned subtraction would wrap to a huge
// count. With 5 changes and `from` 3 the list has 2 entries, and out[0] comes from changes[3].
std::deque<_VKT_LANG_SYNCINFO> LangSyncList(const LangChangeList& changes, std::size_t from) {
  std::deque<_VKT_LANG_SYNCINFO> out(changes.size() - from);
  for (std::size_t i = from; i < changes.size(); ++i) {
    _VKT_LANG_SYNCINFO& s = out[i - from];
    s = {};
    s.action = changes[i].action;
    plat::copyToField(s.id, 256, changes[i].id);
    plat::copyToField(s.text, kLangChangeTextChars + 1, changes[i].text);
    // The side travels as a number in the first character of the label field. The rest of that
    // field stays zero from the reset above.
    s.labelSide[0] = static_cast<WCHAR>(SideNumber(changes[i].mode));
  }
  return out;
}

// ---- helpers ------------------------------------------------------------------------------------

LangTablePath LangTablePath::Of(const std::wstring& nodePath) {
  // Path parts count from 1: in "\Solution\G\P\lang\T" part 2 is the group G, 3 the project P and
  // 5 the table T. Part 4 is the fixed "lang". The category is the parent path
  // "\Solution\G\P\lang".
  LangTablePath p;
  commGetPathPartW(nodePath, 2, p.group);
  commGetPathPartW(nodePath, 3, p.project);
  commGetPathPartW(nodePath, 5, p.table);
  commGetParentPathW(nodePath, p.category);
  return p;
}

bool LangSortResource() { return readVktIni(L"FEATURE", L"SORT_RESOURCE") == L"1"; }

// The two switches lean opposite ways: any value but "0" leaves escape mode on, while sorting
// needs an exact "1".
bool LangEscapeMode() { return readVktIni(L"LANG", L"WCCODE") != L"0"; }

// Texts that are not escaped pass through, so a table that mixes both forms can be shown and
// filtered through this one call.
std::wstring LangReadable(const std::wstring& stored) {
  if (!Text_isEscaped(stored)) return stored;
  std::wstring out;
  CStringUtlLib().EscStrToUnicode(out, stored);
  return out;
}

std::wstring LangStoredForm(const std::wstring& typed, bool escape) {
  if (escape) {
    std::wstring out;
    CStringUtlLib().UnicodeToEscStr(typed, out, kLangChangeTextChars + 1);
    return out;
  }
  // An empty text is stored as the marker because recordState reads an empty deltaString as "no
  // delta". With the marker the record still counts as having a string on that side.
  if (typed.empty()) return kLangEmptyEscText;
  return plat::cutUtf16(typed, kLangChangeTextChars);
}

// For "IDS_MAIN_TITLE" the underscores are at 3 and 8, so 4 characters from position 4 give
// "MAIN". "IDS_MAIN" has no second underscore and gives the rest, again "MAIN". An ID without any
// underscore gives an empty name.
std::wstring LangLayoutOf(const std::wstring& id) {
  const std::size_t first = id.find(L'_');
  if (first == std::wstring::npos) return {};
  const std::size_t second = id.find(L'_', first + 1);
  return id.substr(first + 1, second == std::wstring::npos ? std::wstring::npos : second - first - 1);
}

std::wstring LangCutForFit(const std::wstring& text, const wchar_t* tail) {
  // A text of exactly 256 characters loses nothing but still gets the tail; one of 255 is returned
  // as it is.
  if (text.size() < 256) return text;
  return text.substr(0, 256) + tail;
}

// ---- the document -------------------------------------------------------------------------------

CXLangDocModel::CXLangDocModel(bool sort) : sort_(sort) {}

// Sets the path and the language type before LoadRecords, which reads the path and picks its
// reader by the type. The result of LoadRecords is dropped on purpose of the contract in the
// header, so a caller that must know whether records came in has to look at Ids().
bool CXLangDocModel::Load(CXSolutionRoot* root, const std::wstring& nodePath) {
  nodePath_ = nodePath;
  editMode_ = commIsBaseGroupPath(nodePath) ? Side::Base : Side::Delta;
  // When the type cannot be read, langType_ keeps its earlier value, which is kLangCommon for a
  // new document.
  std::int32_t type = 0;
  if (LangItem_getLangType(Solution_rootNode(root), nodePath, type) == VKT_SUCCESS)
    langType_ = static_cast<std::uint32_t>(type);
  LoadRecords(root);
  ClearChanges();
  return true;
}

// ids_ holds the display order and records_ the contents, and both must name the same IDs. Change
// them together: BuildLangItemRows stops at the first ID that has no record.
void CXLangDocModel::DeleteAllRecords() {
  ids_.clear();
  records_.clear();
}

// Works in two passes: labels first, which create the records and the order, then the strings for
// all of them at once. The old records go first, so every early return leaves an empty document
// rather than the previous table's rows.
bool CXLangDocModel::LoadRecords(CXSolutionRoot* root) {
  DeleteAllRecords();
  CXResBase* node = Solution_rootNode(root);
  std::vector<CVKTLangLabel> labels;
  VKT_RESULT r = VKT_ERR_UNSUCCESSFUL;
  if (langType_ == kLangCommon) {
    r = LangCate_getLabelRecordsCommon(node, nodePath_, labels);
  } else if (langType_ == kLangNT) {
    r = LangCate_getLabelRecordsNT(node, nodePath_, labels);
  } else {
    return false;
  }
  if (r != VKT_SUCCESS) return false;
  std::wstring refPath;
  if (LangCate_getRefObjName(node, nodePath_, refPath) != VKT_SUCCESS) return false;
  // When the table is its own reference, the second string read is skipped and each refString is
  // taken from the strings just read.
  refLang_ = refPath == nodePath_;
  // The label texts move into the records; the strings of all records are
  // then read in one pass (the reference table's in a second when it is
  // another table).
  records_.reserve(labels.size());
  // These pointers stay valid while records_ grows, because an unordered_map does not move its
  // elements on a rehash. Position i in `loaded` and in `loadedIds` is the same record.
  std::vector<LangDocRecord*> loaded;
  std::vector<std::wstring_view> loadedIds;
  loaded.reserve(labels.size());
  loadedIds.reserve(labels.size());
  for (CVKTLangLabel& label : labels) {
    // One record per ID, the first: a later one is not read at all.
    auto [slot, fresh] = records_.try_emplace(label.id);
    if (!fresh) continue;
    LangDocRecord& rec = slot->second;
    // try_emplace copied label.id into the map's key, so moving it out here leaves the key intact.
    rec.ID = std::move(label.id);
    rec.disabled = label.disabled;
    rec.refID = std::move(label.refId);
    rec.baseDescription = std::move(label.baseDescription);
    rec.deltaDescription = std::move(label.deltaDescription);
    rec.baseCompileOptions = std::move(label.baseOptions);
    rec.deltaCompileOptions = std::move(label.deltaOptions);
    ids_.push_back(rec.ID);
    loaded.push_back(&rec);
    loadedIds.push_back(slot->first);  // the map's key: its node never moves
  }
  // Destroys the used labels and any skipped duplicates before the strings of the whole table are
  // read into memory.
  labels = {};
  std::vector<CVKTLangStrings> own, ref;
  // The loop below takes own[i] and ref[i] for loaded[i], so it relies on one answer per ID in the
  // order of loadedIds. Success is judged per string: an ID whose read failed keeps empty texts
  // and the load goes on.
  LangItem_getStringsByIDs(node, nodePath_, loadedIds, own);
  if (!refLang_) LangItem_getStringsByIDs(node, refPath, loadedIds, ref);
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    LangDocRecord& rec = *loaded[i];
    if (own[i].result == VKT_SUCCESS) {
      rec.baseString = std::move(own[i].base);
      rec.deltaString = std::move(own[i].delta);
      // The reference table is most often this one: its string is the one just read.
      if (refLang_) rec.refString = rec.deltaString.empty() ? rec.baseString : rec.deltaString;
    }
    // The reference text: the reference table's delta when not empty, else its base.
    if (!refLang_ && ref[i].result == VKT_SUCCESS)
      rec.refString = std::move(ref[i].delta.empty() ? ref[i].base : ref[i].delta);
  }
  if (sort_) sortIds();
  return true;
}

// The form matters for rare characters: U+1F600 is the pair D83D DE00 in UTF-16 and therefore
// sorts before U+FF01, although its code point is higher.
void CXLangDocModel::sortIds() {
  // Plain UTF-16 unit order: on Linux wide characters are UTF-32, so compare
  // the UTF-16 forms where a character lies beyond the BMP.
  std::stable_sort(ids_.begin(), ids_.end(),
                   [](const std::wstring& a, const std::wstring& b) { return plat::toUtf16(a) < plat::toUtf16(b); });
}

// Without sorting a new ID goes to the end of the list. The record must be in records_ as well,
// which the callers see to before they call this.
void CXLangDocModel::insertId(const std::wstring& id) {
  ids_.push_back(id);
  if (sort_) sortIds();
}

// The hook runs on each call, also when the flag already had this value.
void CXLangDocModel::SetModified(bool modified) {
  modified_ = modified;
  if (onModified) onModified(modified);
}

// Does not mark the document modified. Save returns at once while modified_ is false, so whoever
// adds an entry directly must also call SetModified(true) for it to be written.
bool CXLangDocModel::AddChange(const LangChange& change) {
  changes_.push_back(change);
  // A grown list goes to every table again (its entries set strings, so a
  // table that took the earlier entries takes them unchanged once more).
  sent_.clear();
  return true;
}

// Both go together, because sent_ names the tables that took exactly the list in changes_.
bool CXLangDocModel::ClearChanges() {
  changes_.clear();
  sent_.clear();
  return true;
}

// Edits the records in memory. LANG_OP_SET_STRING alone also adds a change-list entry; the other
// operations leave the list and the document's modified flag untouched. The meaning of `id`
// depends on the operation: ignored for an add, where `text` is the new ID, and the layout name
// for the two layout operations.
bool CXLangDocModel::ChangeRecord(const std::wstring& id, std::optional<Side> mode, int op, const std::wstring& text,
                                  bool quiet) {
  // An empty optional compares unequal to Side::Base, so a change of no side falls to the delta
  // fields.
  const bool base = mode == Side::Base;
  if (op == LANG_OP_ADD) {
    if (text.empty() || records_.count(text) != 0) return false;
    LangDocRecord rec;
    rec.ID = text;
    rec.modified = true;
    (base ? rec.baseDescription : rec.deltaDescription) = L"No description.";
    (base ? rec.baseString : rec.deltaString) = kLangEmptyEscText;
    records_.emplace(text, std::move(rec));
    insertId(text);
    return true;
  }
  if (op == LANG_OP_DELETE_LAYOUT) {
    // Whole-segment match, as the model deletes the labels of a layout.
    for (std::size_t i = 0; i < ids_.size();) {
      auto it = records_.find(ids_[i]);
      if (it == records_.end()) return false;
      // Records that stay lose their reference into the deleted layout, so no refID is left
      // pointing at a removed label.
      if (LangId_hasSegment(it->second.refID, id)) it->second.refID.clear();
      if (LangId_hasSegment(ids_[i], id)) {
        records_.erase(it);
        ids_.erase(ids_.begin() + static_cast<std::ptrdiff_t>(i));
        // After the erase the next ID has moved to index i, so the index must not advance or that
        // ID would be skipped.
        continue;
      }
      ++i;
    }
    return true;
  }
  if (op == LANG_OP_RENAME_LAYOUT) {
    for (std::wstring& entry : ids_) {
      auto it = records_.find(entry);
      if (it == records_.end()) continue;
      LangDocRecord& rec = it->second;
      // The reference is updated even when the record's own ID keeps its name, for example because
      // the new one is taken.
      if (LangId_hasSegment(rec.refID, id)) rec.refID = LangId_replaceSegment(rec.refID, id, text);
      if (LangId_hasSegment(entry, id)) {
        std::wstring renamed = LangId_replaceSegment(entry, id, text);
        if (renamed == entry || records_.count(renamed) != 0) continue;  // never replace another record
        // The record is moved out before its old map entry is erased, since `rec` refers into that
        // entry. The new name then takes the old one's place in ids_, so an unsorted list keeps
        // its order.
        LangDocRecord moved = std::move(rec);
        records_.erase(it);
        moved.ID = renamed;
        records_.emplace(renamed, std::move(moved));
        entry = renamed;
      }
    }
    // Sorted once at the end: sorting inside the loop would shift the entries that it is walking
    // through.
    if (sort_) sortIds();
    return true;
  }
  // The operations from here on need an existing record.
  auto it = records_.find(id);
  if (it == records_.end()) return false;
  LangDocRecord& rec = it->second;
  switch (op) {
    case LANG_OP_SET_STRING: {
      (base ? rec.baseString : rec.deltaString) = text;
      rec.modified = true;
      LangChange change;
      change.action = LANG_ACT_STRING;
      // The cut leaves room in the 256-character ID field of the sync record. The record above
      // keeps the full text; just the change entry is shortened.
      change.id = plat::cutUtf16(id, 255);
      change.text = plat::cutUtf16(text, kLangChangeTextChars);
      change.mode = mode;
      AddChange(change);
      // With `quiet` the record's mark and the change entry are still made, but the document flag
      // and its hook are left to the caller.
      if (!quiet) SetModified(true);
      return true;
    }
    case LANG_OP_DELETE: {
      auto pos = std::find(ids_.begin(), ids_.end(), id);
      if (pos != ids_.end()) ids_.erase(pos);
      // Erases through the iterator rather than by `id`, which may refer to the very entry just
      // removed from ids_.
      records_.erase(it);
      return true;
    }
    case LANG_OP_DISABLE: rec.disabled = true; return true;
    case LANG_OP_ENABLE: rec.disabled = false; return true;
    // Refuses an empty or already used name before touching anything. In an unsorted list the
    // renamed ID moves to the end, unlike a layout rename, which keeps each place.
    case LANG_OP_RENAME: {
      if (text.empty() || records_.count(text) != 0) return false;
      auto pos = std::find(ids_.begin(), ids_.end(), id);
      if (pos != ids_.end()) ids_.erase(pos);
      LangDocRecord moved = std::move(rec);
      records_.erase(it);
      moved.ID = text;
      records_.emplace(text, std::move(moved));
      insertId(text);
      return true;
    }
    case LANG_OP_SET_DESCRIPTION: (base ? rec.baseDescription : rec.deltaDescription) = text; return true;
    // The new refID is kept even when this table has no such ID and the result is false. Otherwise
    // the referenced text is copied to the side of the document's edit mode, not that of `mode`.
    // In delta mode a reference with base "A" and no delta sets deltaString to "A".
    case LANG_OP_SET_REFID: {
      rec.refID = text;
      auto ref = records_.find(text);
      if (ref == records_.end()) return false;
      if (editMode_ == Side::Base) {
        rec.baseString = ref->second.baseString;
      } else {
        rec.deltaString = ref->second.deltaString.empty() ? ref->second.baseString : ref->second.deltaString;
      }
      return true;
    }
    case LANG_OP_SET_REFSTRING: rec.refString = text; return true;
    // Writes the marker instead of an empty string, so the cleared side still counts as present in
    // recordState.
    case LANG_OP_CLEAR_STRING: (base ? rec.baseString : rec.deltaString) = kLangEmptyEscText; return true;
    default: return false;
  }
}

// Copies identity, texts and the disabled flag. The modified mark, fit-check results and compile
// options of `out` are not written and keep what the caller had in them.
bool CXLangDocModel::GetRecord(const std::wstring& id, LangDocRecord& out) const {
  const LangDocRecord* rec = FindRecord(id);
  if (rec == nullptr) return false;
  out.ID = rec->ID;
  out.disabled = rec->disabled;
  out.refString = rec->refString;
  out.refID = rec->refID;
  out.baseDescription = rec->baseDescription;
  out.deltaDescription = rec->deltaDescription;
  out.baseString = rec->baseString;
  out.deltaString = rec->deltaString;
  return true;
}

// The pointer leads into records_. It stays good while other records are added, but not after this
// one is deleted or renamed or the table is reloaded.
const LangDocRecord* CXLangDocModel::FindRecord(const std::wstring& id) const {
  auto it = records_.find(id);
  return it == records_.end() ? nullptr : &it->second;
}

// Reads fresh from the model with this document's language type, and just for IDs this document
// has too. Where that first test fails `out` is untouched; on later failures it may be partly
// filled, so use it only on true.
bool CXLangDocModel::GetRecordOfItem(CXSolutionRoot* root, const std::wstring& id, const std::wstring& itemPath,
                                     LangDocRecord& out) const {
  if (FindRecord(id) == nullptr) return false;
  out = LangDocRecord{};
  _VKT_LANG_LABELINFO label{};
  VKT_RESULT r = VKT_ERR_UNSUCCESSFUL;
  if (langType_ == kLangCommon) {
    r = LangCate_getLabelCommon(Solution_rootNode(root), itemPath, id, label);
  } else if (langType_ == kLangNT) {
    r = LangCate_getLabelNT(Solution_rootNode(root), itemPath, id, label);
  } else {
    return false;
  }
  if (VKT_FAILED(r)) return false;
  fillFromLabel(label, out);
  // Freed once its fields are copied, and before the further reads, so the later early return
  // needs no cleanup.
  LangCate_freeLabel(label);
  LangItem_getStringByID(Solution_rootNode(root), itemPath, id, out.baseString, out.deltaString);
  std::wstring refPath;
  if (LangCate_getRefObjName(Solution_rootNode(root), itemPath, refPath) != VKT_SUCCESS) return false;
  readRefString(root, refPath, id, out.refString);
  return true;
}

namespace {

// The states are: 6 disabled, 3 base and delta, 5 delta alone, 1 base alone, 7 neither. Disabled
// is tested first, so a disabled record with both strings is 6, not 3. Rows, the edit side and the
// item menu all depend on these numbers.
int recordState(const LangDocRecord& rec) {
  if (rec.disabled) return 6;
  if (!rec.deltaString.empty() && !rec.baseString.empty()) return 3;
  if (!rec.deltaString.empty()) return 5;
  if (!rec.baseString.empty()) return 1;
  return 7;
}

}  // namespace

int CXLangDocModel::GetRecordState(const std::wstring& id) const {
  const LangDocRecord* rec = FindRecord(id);
  return rec == nullptr ? 7 : recordState(*rec);
}

// The fit result lives in the record alone and makes no change entry, so it does not lead to a
// save.
bool CXLangDocModel::SetOverLength(const std::wstring& id, bool flag, int width) {
  auto it = records_.find(id);
  if (it == records_.end()) return false;
  it->second.overLength = flag;
  it->second.measuredWidth = width;
  return true;
}

// Width 120 gives "120", or "! 120" when over length. Width -1 gives "!" or an empty cell.
std::wstring LangLengthText(bool overLength, int width) {
  if (width < 0) return overLength ? L"!" : L"";
  return overLength ? L"! " + std::to_wstring(width) : std::to_wstring(width);
}

bool CXLangDocModel::GetLangCode(CXSolutionRoot* root, std::wstring& out) const {
  return LangItem_getLangCode(Solution_rootNode(root), nodePath_, out) == VKT_SUCCESS;
}

// ---- the save -----------------------------------------------------------------------------------

bool CXLangDocModel::sendTo(CXSolutionRoot* root, const std::wstring& tablePath, bool followsBase) {
  // Makes a repeated Save skip tables that already took this list.
  if (sent_.count(tablePath) != 0) return true;
  const std::deque<_VKT_LANG_SYNCINFO> list = LangSyncList(changes_);
  if (LangItem_syncLangItem(Solution_rootNode(root), tablePath, list, followsBase ? VKT_SYNC_FOLLOWS_BASE : 0) !=
      VKT_SUCCESS)
    return false;
  if (VKT_FAILED(LangItem_save(Solution_rootNode(root), tablePath))) return false;
  // Noted after both the sync and the file save went through, so a table whose file could not be
  // written gets the list again next time.
  sent_.insert(tablePath);
  return true;
}

// The order matters: customer tables are asked first, then the own table is written, then the
// customer tables, then open editors are refreshed. The change list is cleared last because the
// replay and propagateRefStrings still read it. Every false return leaves changes_ and the
// modified flag in place for another try.
bool CXLangDocModel::Save(CXSolutionRoot* root) {
  if (!modified_) return true;
  const LangTablePath own = Path();
  // Base tables outside the "default" group are saved alone.
  const bool replays = editMode_ == Side::Base && plat::equalsNoCase(own.group, L"default");
  std::vector<CustomerTable> customers;
  if (replays) {
    if (!customerTables(root, customers)) return false;
    // Each customer table says whether it would follow before the own
    // table takes anything: a refusal leaves every file as it was.
    const std::deque<_VKT_LANG_SYNCINFO> list = LangSyncList(changes_);
    // The question is asked while the own table has not taken the list. On a retry after that
    // point a refusal could no longer leave all files unchanged, so the check is skipped and
    // sendTo decides.
    for (const auto& [group, path] : customers)
      if (sent_.count(nodePath_) == 0 && sent_.count(path) == 0 &&
          LangItem_syncLangItem(Solution_rootNode(root), path, list, VKT_SYNC_FOLLOWS_BASE_CHECK) != VKT_SUCCESS)
        return false;
  }
  if (!sendTo(root, nodePath_)) return false;
  if (replays && !replayToCustomerProjects(root, customers)) return false;
  for (auto& [id, rec] : records_) rec.modified = false;
  propagateRefStrings(root);
  if (editMode_ == Side::Delta) {
    std::wstring theme;
    // Editors of the same table in other groups can overlay the active theme's texts in their
    // Active list. When this table belongs to that theme, its saved strings make those lists
    // stale, so they are reloaded.
    if (Solution_GetActiveTheme(Solution_rootNode(root), theme) == VKT_SUCCESS && theme == own.group) {
      for (ILangEditor* editor : LangEditorRegistry::Editors()) {
        const LangEditorInfo info = editor->EditorInfo();
        const bool self = info.group == own.group && info.project == own.project && info.table == own.table;
        if (!self && info.project == own.project && info.table == own.table) editor->ReloadActiveThemeList();
      }
    }
  }
  ClearChanges();
  SetModified(false);
  return true;
}

// Builds the matching path in each customer group: for group G, project P and table T it is
// "\Solution\G\P\lang\T". A group for which LangItem_getInfo finds nothing is left out and is no
// failure.
bool CXLangDocModel::customerTables(CXSolutionRoot* root, std::vector<CustomerTable>& tables) const {
  const LangTablePath own = Path();
  std::vector<std::wstring> groups;
  if (Solution_getChildrenName_Customer(Solution_rootNode(root), groups) != VKT_SUCCESS) return false;
  for (const std::wstring& group : groups) {
    const std::wstring path = L"\\Solution\\" + group + L"\\" + own.project + L"\\lang\\" + own.table;
    _VKT_NODE_INFO info{};
    if (LangItem_getInfo(Solution_rootNode(root), path, info)) tables.push_back({group, path});
  }
  return true;
}

bool CXLangDocModel::replayToCustomerProjects(CXSolutionRoot* root, const std::vector<CustomerTable>& tables) {
  const LangTablePath own = Path();
  for (const auto& [group, path] : tables) {
    // Skips the editors too: they were given these entries in the attempt that sent the list, and
    // would otherwise get them twice.
    if (sent_.count(path) != 0) continue;
    if (!sendTo(root, path, true)) {
      _VKT_NODE_INFO base{}, customer{};
      LangItem_getInfo(Solution_rootNode(root), nodePath_, base);
      LangItem_getInfo(Solution_rootNode(root), path, customer);
      client::reportCustomerNotWritten(base, customer, path);
      // Stops at the first table that fails. Those before it stay in sent_, so the next Save
      // resumes here.
      return false;
    }
    // The open editors of that table see the entries as their own unsaved edits.
    for (ILangEditor* editor : LangEditorRegistry::Editors()) {
      const LangEditorInfo e = editor->EditorInfo();
      if (e.group != group || e.project != own.project || e.table != own.table) continue;
      // ApplyChanges takes two lists, and the language type of the receiving editor decides which
      // of them carries the entries.
      if (e.langType == kLangCommon) {
        editor->ApplyChanges(changes_, {});
      } else {
        editor->ApplyChanges({}, changes_);
      }
    }
  }
  return true;
}

// Does something just when this table is the reference language of its category, judged by the
// last part of its path. The string changes are then passed on as reference-string changes, so
// that open editors show the new reference text without a reload. The change list must still be
// filled.
void CXLangDocModel::propagateRefStrings(CXSolutionRoot* root) {
  const LangTablePath own = Path();
  std::wstring refLang;
  if (LangCate_getRefLang(Solution_rootNode(root), own.category, refLang) != VKT_SUCCESS) return;
  std::wstring title = nodePath_;
  title = commGetFileTitleW(title);
  if (!plat::equalsNoCase(refLang, title)) return;
  LangChangeList list;
  for (const LangChange& c : changes_) {
    if (c.action != LANG_ACT_STRING) continue;
    list.push_back({LANG_ACT_REFSTRING, c.id, c.text, c.mode});
  }
  if (list.empty()) return;
  for (ILangEditor* editor : LangEditorRegistry::Editors()) {
    const LangEditorInfo e = editor->EditorInfo();
    if (!plat::equalsNoCase(e.project, own.project)) continue;
    // A customer group's reference strings stay within that group.
    if (editMode_ == Side::Delta && e.group != own.group) continue;
    // A base table's strings reach all open editors of the project, whatever their mode; a delta
    // table's reach delta editors of its own group.
    if (editMode_ == Side::Base || e.editMode == Side::Delta) editor->ApplyChanges(list, {});
  }
}

// ---- rows -----------------------------------------------------------------------------------------

LangDocRecord LangOverlayTheme(const LangDocRecord& own, const LangDocRecord& theme) {
  // The own delta texts stay, so they still win wherever delta goes before base. Clearing the
  // options does not affect a row's image, since makeRow checks the options of the own record.
  LangDocRecord out = own;
  out.disabled = theme.disabled;
  if (!theme.deltaDescription.empty()) out.baseDescription = theme.deltaDescription;
  if (!theme.deltaString.empty()) out.baseString = theme.deltaString;
  if (!theme.refString.empty()) out.refString = theme.refString;
  out.baseCompileOptions.clear();
  out.deltaCompileOptions.clear();
  return out;
}

namespace {

// "*" keeps modified rows and "!" over-length ones. "?" passes here and is decided at the end of
// makeRow, once the string cell is known. Other text is searched in the IDs, the reference and the
// text in effect, so a base string hidden by a delta does not match.
bool matchesFilter(const LangDocRecord& r, const std::wstring& filter) {
  if (filter.empty() || filter == L"?") return true;
  if (filter == L"*") return r.modified;
  if (filter == L"!") return r.overLength;
  const std::wstring key = plat::foldCase(filter);
  return contains(r.ID, key) || contains(r.refID, key) || contains(LangReadable(r.refString), key) ||
         contains(LangReadable(r.deltaString.empty() ? r.baseString : r.deltaString), key) ||
         contains(LangReadable(r.deltaDescription.empty() ? r.baseDescription : r.deltaDescription), key);
}

// The compile options of a row hold: the base options alone, or with the delta options after them.
bool optionsHold(const LangDocRecord& own, bool withDelta) {
  if (!withDelta || own.deltaCompileOptions.empty()) return commCheckCompileOptions(own.baseCompileOptions);
  std::vector<std::wstring> joined;
  joined.reserve(own.baseCompileOptions.size() + own.deltaCompileOptions.size());
  joined.insert(joined.end(), own.baseCompileOptions.begin(), own.baseCompileOptions.end());
  joined.insert(joined.end(), own.deltaCompileOptions.begin(), own.deltaCompileOptions.end());
  return commCheckCompileOptions(joined);
}

// Base lists leave out records that have a delta alone (5) but do show disabled ones. The delta
// list shows disabled ones as nearly blank rows, and the active list drops them.
bool listsState(int listMode, int state) {
  switch (listMode) {
    case LANG_LIST_BASE:
    case LANG_LIST_BASE_OF_DELTA: return state != 5;
    case LANG_LIST_DELTA: return state == 3 || state == 5 || state == 6;
    case LANG_LIST_ACTIVE: return state != 6;
    default: return false;
  }
}

// Chooses by state, overlays the theme, filters, then fills the cells. State and image come from
// the own record, texts from the overlaid one, so a filter finds what the user sees.
bool makeRow(const CXLangDocModel& doc, const LangDocRecord& own, int listMode, const LangThemeLookup& theme,
             const std::wstring& filter, LangItemRow& row) {
  // The state is the own record's, whatever a theme overlays.
  const int state = recordState(own);
  if (!listsState(listMode, state)) return false;
  // The record as shown: the own one, or a copy with the theme's texts over it.
  const LangDocRecord* shown = &own;
  LangDocRecord overlaid;
  if (theme) {
    LangDocRecord other;
    if (theme(own.ID, other)) {
      overlaid = LangOverlayTheme(own, other);
      shown = &overlaid;
    }
  }
  const LangDocRecord& rec = *shown;
  if (!matchesFilter(rec, filter)) return false;
  row = LangItemRow{};
  row.id = own.ID;
  const std::size_t slash = own.ID.rfind(L'\\');
  // Shows the last part alone: "Menu\File\IDS_OPEN" becomes "IDS_OPEN", while row.id keeps the
  // full ID for lookups.
  row.cols[LANG_COL_ID] = slash == std::wstring::npos ? own.ID : own.ID.substr(slash + 1);
  if (rec.modified) row.cols[LANG_COL_MODIFIED] = L"*";
  row.cols[LANG_COL_LENGTH] = LangLengthText(rec.overLength, rec.measuredWidth);
  row.cols[LANG_COL_DESCRIPTION] = rec.deltaDescription.empty() ? rec.baseDescription : rec.deltaDescription;
  // In the reference table itself refString prefers the delta. The base list of a customer project
  // shows the base string instead, so that its reference matches the side it lists.
  if (listMode == LANG_LIST_BASE_OF_DELTA && doc.IsRefLang() && !rec.baseString.empty()) {
    row.cols[LANG_COL_REFERENCE] = LangReadable(rec.baseString);
  } else {
    row.cols[LANG_COL_REFERENCE] = LangReadable(rec.refString);
  }
  row.cols[LANG_COL_REFID] = rec.refID;
  switch (listMode) {
    case LANG_LIST_BASE:
    case LANG_LIST_BASE_OF_DELTA:
      row.cols[LANG_COL_STRING] = LangReadable(rec.baseString);
      row.image = optionsHold(own, false) ? 1 : 2;
      break;
    case LANG_LIST_DELTA:
      if (state == 6) {
        for (int c : {LANG_COL_DESCRIPTION, LANG_COL_REFERENCE, LANG_COL_STRING, LANG_COL_REFID}) row.cols[c].clear();
        row.image = 6;
      } else {
        row.cols[LANG_COL_STRING] = LangReadable(rec.deltaString);
        // With state 3 the image is 3 when base and delta options hold together and 4 when not; a
        // delta without a base has image 5 whatever its options.
        row.image = state == 5 ? 5 : (optionsHold(own, true) ? 3 : 4);
      }
      break;
    default:  // active
      if (state == 3 || state == 5) {
        row.cols[LANG_COL_STRING] = LangReadable(rec.deltaString);
        row.image = state == 5 ? 5 : (optionsHold(own, true) ? 3 : 4);
      } else {
        row.cols[LANG_COL_STRING] = LangReadable(rec.baseString);
        // State 6 is not listed in this mode, so the remaining value passed on as the image is 7.
        row.image = state == 1 ? (optionsHold(own, false) ? 1 : 2) : state;
      }
      break;
  }
  // Tested on the finished cell, so the same filter finds missing delta strings in the delta list
  // and missing base strings in the base lists.
  if (filter == L"?" && !row.cols[LANG_COL_STRING].empty()) return false;
  return true;
}

}  // namespace

std::vector<LangItemRow> BuildLangItemRows(const CXLangDocModel& doc, const std::wstring& filter, int listMode,
                                           const LangThemeLookup& theme) {
  std::vector<LangItemRow> rows;
  rows.reserve(doc.Ids().size());
  for (const std::wstring& id : doc.Ids()) {
    const LangDocRecord* rec = doc.FindRecord(id);
    if (rec == nullptr) break;
    LangItemRow row;
    if (makeRow(doc, *rec, listMode, theme, filter, row)) rows.push_back(std::move(row));
  }
  return rows;
}

bool BuildLangItemRow(const CXLangDocModel& doc, const std::wstring& id, int listMode, const LangThemeLookup& theme,
                      LangItemRow& out) {
  // With the empty filter a row is refused by the list mode alone, before makeRow writes to it, so
  // `out` is unchanged on false.
  const LangDocRecord* rec = doc.FindRecord(id);
  return rec != nullptr && makeRow(doc, *rec, listMode, theme, {}, out);
}

// ---- edit zone ------------------------------------------------------------------------------------

std::optional<Side> LangEditSide(Side editMode, int tab, int recordState) {
  // Tab numbers follow the order in LangTabsOf: 0 Default, 1 the group, 2 Active. On Active a
  // record with a base string alone (state 1) is edited on the base side, the others on the delta
  // side. A disabled record cannot be edited on the group's tab.
  if (editMode == Side::Base) return Side::Base;
  switch (tab) {
    case 0: return Side::Base;
    case 1:
      if (recordState == 6) return std::nullopt;
      return Side::Delta;
    case 2: return recordState == 1 ? Side::Base : Side::Delta;
    default: return std::nullopt;
  }
}

// An empty result means there is nothing to overlay. The own group is compared with exact case,
// unlike "default" and "system".
std::wstring LangThemeTablePath(const std::wstring& theme, const LangTablePath& table, bool excludeOwn) {
  if (!isCustomerGroup(theme)) return {};
  if (excludeOwn && theme == table.group) return {};
  return L"\\Solution\\" + theme + L"\\" + table.project + L"\\lang\\" + table.table;
}

// ---- tabs and menu ----------------------------------------------------------------------------------

LangTabPlan LangTabsOf(Side editMode, const std::wstring& group) {
  LangTabPlan plan;
  if (editMode == Side::Base) {
    plan.tabs = {{L"Default", LANG_LIST_BASE}};
    return plan;
  }
  // Keep this order: LangEditSide takes the position of a tab as its number, and `selected` 2 is
  // the Active tab.
  plan.tabs = {{L"Default", LANG_LIST_BASE_OF_DELTA}, {group, LANG_LIST_DELTA}, {L"Active", LANG_LIST_ACTIVE}};
  plan.selected = 2;
  return plan;
}

// The other two modes give an empty name, for which BuildLangItemMenu returns no entries.
std::wstring LangItemMenuPopup(int listMode) {
  if (listMode == LANG_LIST_BASE) return L"ITEM_BASE";
  if (listMode == LANG_LIST_ACTIVE) return L"ITEM_DELTA_ACTIVE";
  return {};
}

std::vector<RecordMenuEntry> BuildLangItemMenu(const std::wstring& popup, int state, const std::wstring& group) {
  // The popups of menu 250 by name.
  static const std::map<std::wstring, std::vector<RecordMenuEntry>> kMenu250 = {
      {L"ITEM_BASE",
       {{ID_LANG_CHECK_LENGTH, L"Check Length", true, {}}, {ID_LANG_CHECK_REFID, L"Check Ref ID", true, {}}}},
      {L"ITEM_DELTA_ACTIVE",
       {{ID_DELTALIST_ADD_DELTA_ON_BASE, L"Add", true, {}},
        {ID_DELTALIST_DELETE, L"Delete", true, {}},
        {0, L"", true, {}},
        {ID_LANG_CHECK_LENGTH, L"Check Length", true, {}},
        {ID_LANG_CHECK_REFID, L"Check Ref ID", true, {}}}},
  };
  auto it = kMenu250.find(popup);
  if (it == kMenu250.end()) return {};
  // Works on a copy, because the static table is shared by all calls and must keep its plain
  // texts.
  std::vector<RecordMenuEntry> entries = it->second;
  for (RecordMenuEntry& e : entries) {
    if (e.command == ID_DELTALIST_ADD_DELTA_ON_BASE) {
      e.text = L"Add " + group + L" (On Default)";
      // Adding needs a base string without a delta (state 1), deleting needs both (state 3). For a
      // delta without a base (state 5) both entries are grey.
      e.enabled = state == 1;
    } else if (e.command == ID_DELTALIST_DELETE) {
      e.text = L"Delete " + group;
      e.enabled = state == 3;
    }
  }
  return entries;
}

}  // namespace vkt::ui
