/*
 * Holds the logic behind the rule editor: a tree of rows over the values of a category's data
 * zones, the checks and records of its data dialogs, and the texts its cells show. Load walks each
 * zone from its root down to the initializers, and AddDataRow turns every value found there into a
 * record in records_, keyed by value node, and a row in rows_, indexed by row number. Edits go to
 * the store through ISettingCalls, a sync passes structural changes on to the category, and the
 * row is then refreshed or rebuilt from the store. Declarators are looked up in the zone first and
 * in the category second, for reading as for writing. Row numbers stay reserved after a row is
 * removed, so callers can hold them and ask Alive.
 */
#include "ui/logic/setting_rule.h"

#include <algorithm>
#include <ctime>
#include <cwchar>

#include "libcommon/comm_text.h"
#include "libcommon/wformat.h"
#include "platform/text.h"
#include "libcommon/comm_record_fields.h"
#include "ui/logic/setting_decl_lists.h"
#include "ui/logic/setting_values.h"

namespace vkt::ui {

namespace {

constexpr std::uint32_t kValue = VKT_SETTING_NODE_VALUE;
constexpr std::uint32_t kRuleDeclarator = VKT_SETTING_NODE_DECLARATOR;

// The limit counts UTF-16 units, not wchar_t elements. Callers pass one less than the capacity
// they cut for, such as 259 for 260 or 1023 for 1024.
std::wstring ruleCut(const std::wstring& text, std::size_t units) { return plat::cutUtf16(text, units); }

using vkt_record_fields::field;
using vkt_record_fields::setField;

bool equalNoCase(const std::wstring& a, const std::wstring& b) { return plat::foldCase(a) == plat::foldCase(b); }

// The text after the last "\" (the whole text without one).
std::wstring lastPart(const std::wstring& path) {
  // Only "\" separates here, unlike settingFileNameOf, which also takes "/". A path that ends in
  // "\" gives an empty text.
  const std::size_t at = path.find_last_of(L'\\');
  return at == std::wstring::npos ? path : path.substr(at + 1);
}

// Empty parts are kept: "\Speed" gives "" and "Speed", and an empty path gives one empty part. The
// result thus has at least one element, which makeFolderPath needs for its parts.back().
std::vector<std::wstring> splitPath(const std::wstring& path) {
  std::vector<std::wstring> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = path.find(L'\\', start);
    parts.push_back(path.substr(start, at == std::wstring::npos ? std::wstring::npos : at - start));
    if (at == std::wstring::npos) break;
    start = at + 1;
  }
  return parts;
}

// Column texts of types 0 and 1 longer than capacity - 4 end in "...".
std::wstring ellipsis(const std::wstring& text, std::size_t capacity) {
  // Four units are held back for the three dots and the end mark: with capacity 260 a text of 256
  // units stays whole, a longer one becomes 256 units plus "...", 259 in all. The subtraction is
  // unsigned, so capacity must be at least 4.
  if (plat::utf16Length(text) <= capacity - 4) return text;
  return ruleCut(text, capacity - 4) + L"...";
}

// Local time in the seconds of commDateTimeToSeconds. The year stays counted from 1900 as in
// std::tm, the same base that the date formats below undo with + 1900, while the month moves from
// 0..11 to 1..12.
std::uint32_t localSeconds() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  CommDateRecord r{};
  r.year = static_cast<std::uint8_t>(local.tm_year);
  r.month = static_cast<std::uint8_t>(local.tm_mon + 1);
  r.day = static_cast<std::uint8_t>(local.tm_mday);
  r.hour = static_cast<std::uint8_t>(local.tm_hour);
  r.minute = static_cast<std::uint8_t>(local.tm_min);
  r.second = static_cast<std::uint8_t>(local.tm_sec);
  return commDateTimeToSeconds(r);
}

}  // namespace

// A user who is not an engineer can only edit values, and only on rows that show one. For an
// engineer a scalar row is a data row and a value row in one, so its list joins those of SRK_DATA
// and SRK_ELEMENT. Kinds not named here, such as the element folders, get an empty list.
std::vector<int> SettingRulePopup(bool engineer, int rowKind) {
  if (!engineer) {
    if (rowKind == SRK_ELEMENT || rowKind == SRK_SCALAR) return {SRC_EDIT_VALUE};
    return {};
  }
  switch (rowKind) {
    case SRK_ROOT: return {SRC_ADD_FOLDER};
    case SRK_FOLDER: return {SRC_ADD_FOLDER, SRC_DELETE_FOLDER, SRC_EDIT_FOLDER, 0, SRC_ADD_DATA};
    case SRK_DATA: return {SRC_ADD_DATA, SRC_DELETE_DATA, SRC_EDIT_DATA};
    case SRK_ELEMENT: return {SRC_EDIT_VALUE, SRC_EDIT_DEFAULT, SRC_INPUT_TYPE};
    case SRK_SCALAR:
      return {SRC_ADD_DATA, SRC_DELETE_DATA, SRC_EDIT_DATA, 0, SRC_EDIT_VALUE, SRC_EDIT_DEFAULT, SRC_INPUT_TYPE};
    default: return {};
  }
}

std::wstring SettingRuleFormatValue(ISettingCalls& calls, const std::wstring& category,
                                    const _VKT_SETTING_CLIENTINFO& record, const std::wstring& text,
                                    bool clientDefault, bool engineer, std::size_t capacity) {
  // Whether the value is an array comes from its declarator in the category; a failed lookup
  // counts as no array, and the stored text is then used as it is.
  const auto isArray = [&] {
    _VKT_SETTING_DECLARATORINFO decl{};
    return calls.cateGetDeclaratorInfo(category, record.declaratorId, decl) && decl.isArray != 0;
  };
  const auto elements = [&](std::vector<std::wstring>& out) {
    // The elements have to come from the same layer as the text beside them: the default for the
    // default column, otherwise the engineer's or the customer's value.
    const std::uint32_t mode = clientDefault ? VKT_SETTING_MODE_DEFAULT
                                             : (engineer ? VKT_SETTING_MODE_VALUE : VKT_SETTING_MODE_CUSTOMER);
    return calls.itemGetArrayValue(record.dataZone, record.nodeId, out, mode);
  };
  const auto dateOf = [&text] { return settingDateOf(text); };
  std::vector<std::wstring> items;
  switch (record.valueType) {
    case SVK_STRING:
      if (!isArray() || !elements(items)) return text;
      return ellipsis(settingStringOfElements(items, static_cast<int>(items.size())), capacity);
    case SVK_NUMERIC: {
      if (!isArray() || !elements(items)) return text;
      std::wstring joined = L"{";
      // Elements 1, 2 and 3 become "{1, 2, 3}"; an array without elements becomes "{}".
      for (std::size_t i = 0; i < items.size(); ++i) joined += (i ? L", " : L"") + items[i];
      return ellipsis(joined + L"}", capacity);
    }
    case SVK_ENUM: {
      std::vector<_VKT_SETTING_ENUMLIST_NODEVALUE> members;
      if (!calls.cateGetEnumTypeList(category, record.typeName, members)) return text;
      // The store keeps the member's name while the cell shows the member's comment. A text that
      // matches no offered member is shown unchanged, so an unknown value stays visible.
      for (const auto& m : settingEnumOffered(members)) {
        if (equalNoCase(field(m.name), text)) return ruleCut(field(m.comment), capacity - 1);
      }
      return text;
    }
    case SVK_DATE: {
      const CommDateRecord d = dateOf();
      // The widths pad with spaces, not zeros: year 124, month 3, day 5 shows as "2024/ 3/ 5".
      return wformat(L"%4d/%2d/%2d", d.year + 1900, int{d.month}, int{d.day});
    }
    case SVK_TIME: {
      const CommDateRecord d = dateOf();
      return wformat(L"%2d:%2d:%2d", int{d.hour}, int{d.minute}, int{d.second});
    }
    case SVK_DATETIME: {
      const CommDateRecord d = dateOf();
      return wformat(L"%4d/%2d/%2d %2d:%2d:%2d", d.year + 1900, int{d.month}, int{d.day}, int{d.hour},
                     int{d.minute}, int{d.second});
    }
    case SVK_PASSWORD: {
      // The digits stay hidden: one "*" per character.
      if (!isArray() || !elements(items)) return std::wstring(text.size(), L'*');
      // The elements are put together only to learn the length of the password; the text itself is
      // not returned.
      return std::wstring(settingPasswordOfElements(items, settingPasswordKey()).size(), L'*');
    }
    default: return text;
  }
}

bool SettingRuleIsBasicType(ISettingCalls& calls, const std::wstring& category, const std::wstring& zone,
                            const std::wstring& type) {
  static const wchar_t* const kBasic[] = {L"u8", L"u16", L"u32", L"u64", L"s8", L"s16", L"s32", L"s64",
                                          L"boolean", L"enum"};
  // Follows typedefs until a name settles the question. With A a typedef of B and B a typedef of
  // u8, the rounds look at A, B and u8, and the answer is true. An enum counts as basic, while a
  // struct, an unknown name or an unreadable typedef does not.
  std::wstring traced = type;
  std::vector<std::wstring> seen;
  for (;;) {
    for (const wchar_t* b : kBasic) {
      if (equalNoCase(traced, b)) return true;
    }
    // A typedef chain that comes back to a name already traced never ends.
    if (std::find(seen.begin(), seen.end(), traced) != seen.end()) return false;
    seen.push_back(traced);
    _VKT_SETTING_NODEDATA data{};
    if (!calls.cateGetDataTypeNodeData(category, traced, data)) return false;
    if (data.kind == static_cast<std::uint32_t>(VKT_SETTING_NODE_ENUM)) return true;
    if (data.kind != static_cast<std::uint32_t>(VKT_SETTING_NODE_TYPEDEF)) return false;
    _VKT_SETTING_TYPEDEF_NODEVALUE typedefRecord{};
    // A typedef the zone declares itself takes precedence; the category is asked only when the
    // zone has no record for the node.
    if (!calls.itemGetValue(zone, data.id, data.kind, &typedefRecord, sizeof typedefRecord) &&
        !calls.cateGetValue(category, data.id, data.kind, &typedefRecord, sizeof typedefRecord)) {
      return false;
    }
    traced = field(typedefRecord.type);
  }
}

SettingMainStruct SettingRuleMainStruct(ISettingCalls& calls, const std::wstring& category, const std::wstring& zone) {
  // A zone may declare its main struct itself. Otherwise the struct is the type of the zone's main
  // initializer, which is looked up in the category. The flag records which of the two it was,
  // because later calls on the id must go to the same side. An id of 0 tells callers that there is
  // no main struct.
  if (const std::uint32_t own = calls.itemGetMainStructId(zone); own != 0) return {own, false};
  const std::uint32_t initializer = calls.itemGetMainInitializerId(zone);
  if (initializer == 0) return {};
  VKT_SETTING_INITIALIZER_DATA data{};
  if (!calls.itemGetValue(zone, initializer, VKT_SETTING_NODE_INITIALIZER, &data, sizeof data)) return {};
  _VKT_SETTING_NODEDATA type{};
  if (!calls.cateGetDataTypeNodeData(category, field(data.type), type) ||
      type.kind != static_cast<std::uint32_t>(VKT_SETTING_NODE_STRUCT)) {
    return {};
  }
  return {type.id, true};
}

std::vector<std::pair<std::uint32_t, _VKT_SETTING_DECLARATOR_NODEVALUE>> SettingRuleDeclarators(
    ISettingCalls& calls, const std::wstring& category, const std::wstring& zone, const SettingMainStruct& main) {
  std::vector<std::pair<std::uint32_t, _VKT_SETTING_DECLARATOR_NODEVALUE>> out;
  if (main.id == 0) return out;
  std::vector<_VKT_SETTING_NODEDATA> children;
  // The struct's id is asked for on the side that owns it, as inCategory says. An empty result
  // stands alike for no main struct, a failed read and a struct without readable declarators.
  const bool ok = main.inCategory ? calls.cateGetChildren(category, main.id, children)
                                  : calls.itemGetChildren(zone, main.id, children);
  if (!ok) return out;
  for (const _VKT_SETTING_NODEDATA& child : children) {
    if (child.kind != kRuleDeclarator) continue;
    _VKT_SETTING_DECLARATOR_NODEVALUE record{};
    if (SettingRuleReadDeclarator(calls, category, zone, child.id, record)) out.emplace_back(child.id, record);
  }
  return out;
}

bool SettingRuleReadDeclarator(ISettingCalls& calls, const std::wstring& category, const std::wstring& zone,
                               std::uint32_t declarator, _VKT_SETTING_DECLARATOR_NODEVALUE& record) {
  // The category is read only when the zone does not answer, so a zone's own declarator hides one
  // with the same id in the category.
  return calls.itemGetValue(zone, declarator, kRuleDeclarator, &record, sizeof record) ||
         calls.cateGetValue(category, declarator, kRuleDeclarator, &record, sizeof record);
}

bool SettingRuleWriteDeclarator(ISettingCalls& calls, const std::wstring& category, const std::wstring& zone,
                                std::uint32_t declarator, const _VKT_SETTING_DECLARATOR_NODEVALUE& record) {
  // The probe finds out where SettingRuleReadDeclarator would take the record from, and the write
  // goes to that same place. Writing to the category while the zone has its own record would leave
  // the next read with the old data.
  _VKT_SETTING_DECLARATOR_NODEVALUE probe{};
  if (calls.itemGetValue(zone, declarator, kRuleDeclarator, &probe, sizeof probe)) {
    return calls.itemSetValue(zone, declarator, kRuleDeclarator, &record, sizeof record);
  }
  return calls.cateSetValue(category, declarator, kRuleDeclarator, &record, sizeof record);
}

std::wstring SettingRuleNodeName(ISettingCalls& calls, const std::wstring& category, const std::wstring& zone,
                                 std::uint32_t node) {
  _VKT_SETTING_NODEDATA data{};
  if (calls.itemGetNodeData(zone, node, data) || calls.cateGetNodeData(category, node, data)) return field(data.name);
  return {};
}

// The operation codes used below are 1 for a deletion, with the declarator's handle, 3 for a new
// member, with the handle of the struct that got it, and 4 for a changed declarator. A deletion
// also fills oldName, which stays empty for the other two.
_VKT_SETTING_SYNCINFO SettingSyncRecord(std::uint32_t operation, std::uint32_t handle, const std::wstring& third) {
  _VKT_SETTING_SYNCINFO record{};
  record.operation = operation;
  record.handle = handle;
  setField(record.newName, third);
  return record;
}

// ----- the wizard -----

std::wstring SettingWizardStep1Check(ISettingCalls& calls, const std::wstring& category, const SettingWizardFields& f) {
  if (f.dataZone.empty()) return L"Please select a data zone!";
  if (f.type.empty()) return L"Please select a type!";
  return SettingCheckDimensions(calls, category, f.dim1, f.dim2);
}

SettingOutcome SettingWizardStep2Check(ISettingCalls& calls, const std::wstring& category, const std::wstring& zone,
                                       const std::wstring& codingName, bool next) {
  // An empty name stops the user only on the way forward; otherwise the page may be left with the
  // name still missing.
  if (codingName.empty()) {
    return next ? SettingOutcome::fail(L"Name can not be empty!") : SettingOutcome::done();
  }
  const SettingMainStruct main = SettingRuleMainStruct(calls, category, zone);
  for (const auto& [id, record] : SettingRuleDeclarators(calls, category, zone, main)) {
    // Coding names are compared with case, so "Speed" and "speed" can stand side by side.
    if (field(record.name) == codingName) return SettingOutcome::fail(L"The name existed in this data zone!", L"Error");
  }
  return SettingOutcome::done();
}

_VKT_SETTING_DECLARATOR_NODEVALUE SettingWizardRecord(const SettingWizardFields& f) {
  const bool structType = f.typeKind == static_cast<std::uint32_t>(VKT_SETTING_NODE_STRUCT);
  _VKT_SETTING_DECLARATOR_NODEVALUE r{};
  setField(r.type, f.type);
  setField(r.name, f.name);
  setField(r.comment, f.display);
  // A struct has no input module of its own, and a negative inputType means that none was chosen.
  // Both store VKT_SETTING_VALUEKIND_NONE, which typeOf later reads as no kind. For a struct the
  // parameter and the bounds below stay empty as well.
  r.inputModule = structType || f.inputType < 0 ? VKT_SETTING_VALUEKIND_NONE : static_cast<std::uint32_t>(f.inputType);
  if (!structType) {
    setField(r.inputParam, f.inputParam);
    setField(r.minimum, f.minimum);
    setField(r.maximum, f.maximum);
  }
  setField(r.groupId, f.groupId);
  setField(r.mappingId, f.cfgItemId);
  // The first dimension decides whether the member is an array. A second dimension without a first
  // is dropped, so a record never has dimension2 with isArray 0.
  if (!f.dim1.empty()) {
    setField(r.dimension1, f.dim1);
    setField(r.dimension2, f.dim2);
    r.isArray = 1;
  }
  setField(r.compileOptions, f.compileOptions);
  return r;
}

// ----- Edit Data -----

bool SettingEditDataOpen(ISettingCalls& calls, const std::wstring& category, const std::wstring& zone,
                         std::uint32_t declarator, SettingEditDataFields& f) {
  _VKT_SETTING_DECLARATOR_NODEVALUE r{};
  if (!SettingRuleReadDeclarator(calls, category, zone, declarator, r)) return false;
  // The cast assigns only the base part, the fields shared with the other declarator editors. The
  // members that belong to this dialog alone are filled by the lines below.
  static_cast<SettingDeclaratorFields&>(f) = settingDeclaratorFieldsOf(r);
  f.dataZone = SettingRuleModel::ZoneName(zone);
  f.groupId = field(r.groupId);
  f.cfgItemId = field(r.mappingId);
  // Only a dimension the record already has is enabled. SettingEditDataUpdate then refuses to have
  // an enabled one emptied.
  f.dim1Enabled = !f.dim1.empty();
  f.dim2Enabled = !f.dim2.empty();
  return true;
}

SettingOutcome SettingEditDataUpdate(ISettingCalls& calls, const std::wstring& category, const std::wstring& zone,
                                     std::uint32_t declarator, const SettingEditDataFields& f) {
  // The checks run before anything is read or written, and the first that fails decides the
  // message. A failure with an empty message, as for an unreadable record further down, keeps the
  // dialog open without a box.
  if (f.dim1Enabled && f.dim1.empty()) return SettingOutcome::fail(L"Dim 1 can not be empty!");
  if (f.dim2Enabled && f.dim2.empty()) return SettingOutcome::fail(L"Dim 2 can not be empty!");
  if (f.name.empty()) return SettingOutcome::fail(L"Name can not be empty!");
  _VKT_SETTING_DECLARATOR_NODEVALUE old{};
  if (!SettingRuleReadDeclarator(calls, category, zone, declarator, old)) return SettingOutcome::fail({});
  // The name is checked only when it changed: the declarator is itself in the list, so an
  // unchanged name would collide with its own record.
  if (f.name != field(old.name)) {
    const SettingMainStruct main = SettingRuleMainStruct(calls, category, zone);
    for (const auto& [id, record] : SettingRuleDeclarators(calls, category, zone, main)) {
      if (field(record.name) == f.name) {
        return SettingOutcome::fail(L"The name existed in this data zone!", L"Error");
      }
    }
  }
  // Starting from the old record keeps what this dialog does not write, among it the type and
  // isArray. The old record itself is needed untouched for the way back after a failed sync.
  _VKT_SETTING_DECLARATOR_NODEVALUE r = old;
  setField(r.name, f.name);
  setField(r.comment, f.display);
  r.inputModule = f.inputType < 0 ? VKT_SETTING_VALUEKIND_NONE : static_cast<std::uint32_t>(f.inputType);
  setField(r.inputParam, settingInputParamFor(f.type, f.inputParam));
  setField(r.groupId, f.groupId);
  setField(r.mappingId, f.cfgItemId);
  setField(r.minimum, f.minimum);
  setField(r.maximum, f.maximum);
  setField(r.compileOptions, f.compileOptions);
  setField(r.dimension1, f.dim1);
  setField(r.dimension2, f.dim2);
  if (!SettingRuleWriteDeclarator(calls, category, zone, declarator, r)) return SettingOutcome::fail({});
  // The name is asked for after the write, so the sync carries the name the store has at that
  // point.
  const std::vector<_VKT_SETTING_SYNCINFO> changes = {
      SettingSyncRecord(4, declarator, SettingRuleNodeName(calls, category, zone, declarator))};
  if (!calls.cateSync(category, changes)) {
    // The other zones did not follow: the declarator goes back to what they
    // still agree with.
    SettingRuleWriteDeclarator(calls, category, zone, declarator, old);
    return SettingOutcome::fail(L"Sync setting data failed!", L"Message");
  }
  return SettingOutcome::done();
}

// ----- the editor -----

SettingRuleModel::SettingRuleModel(ISettingCalls& calls, std::wstring category, bool engineer)
    : now(&localSeconds), calls_(calls), category_(std::move(category)), engineer_(engineer) {
  editingMode_ = calls_.globalIsCustomize() ? 2 : 1;
  // The root row is always number 0 and has no parent. A removed row is also marked by parent -1,
  // which is why Alive treats row 0 apart.
  rows_.push_back({SRK_ROOT, L"Setting", -1, {}, 0, {}, true});
}

std::wstring SettingRuleModel::ZoneName(const std::wstring& path) { return lastPart(path); }

std::vector<std::wstring> SettingRuleModel::ZoneNames() const {
  std::vector<std::wstring> names;
  for (const std::wstring& z : zones_) names.push_back(ZoneName(z));
  return names;
}

std::wstring SettingRuleModel::ZonePathOf(const std::wstring& name) const {
  for (const std::wstring& z : zones_) {
    if (ZoneName(z) == name) return z;
  }
  return {};
}

bool SettingRuleModel::Alive(int row) const {
  // Rows are not taken out of rows_, since that would shift the numbers held in parent, in
  // children and by callers. A removed row keeps its place with parent -1.
  return row == 0 || (row > 0 && static_cast<std::size_t>(row) < rows_.size() && rows_[row].parent >= 0);
}

const _VKT_SETTING_CLIENTINFO* SettingRuleModel::RecordOf(int row) const {
  // Node 0 marks a row without a value, such as a folder. The pointer leads into records_ and ends
  // with the record, so code that removes the record first copies what it still needs.
  if (!Alive(row) || rows_[row].node == 0) return nullptr;
  const auto it = records_.find(rows_[row].node);
  return it == records_.end() ? nullptr : &it->second;
}

std::wstring SettingRuleModel::Cell(int row, int column) const {
  if (!Alive(row)) return {};
  if (column == 0) return rows_[row].text;
  const auto& cells = rows_[row].cells;
  // Column 0 is the tree text, so column n lies in cells[n - 1]. A column below 0 turns into a
  // huge index in the cast and gives an empty text like one past the end.
  return static_cast<std::size_t>(column - 1) < cells.size() ? cells[column - 1] : std::wstring();
}

int SettingRuleModel::FindRow(const std::vector<std::wstring>& path) const {
  // Walks down from the root by text; among siblings with equal texts the first is taken. An empty
  // path gives the root, and one missing part gives -1.
  int at = 0;
  for (const std::wstring& part : path) {
    int found = -1;
    for (int c : rows_[at].children) {
      if (rows_[c].text == part) {
        found = c;
        break;
      }
    }
    if (found < 0) return -1;
    at = found;
  }
  return at;
}

int SettingRuleModel::FindRowOfNode(std::uint32_t node) const {
  for (std::size_t i = 1; i < rows_.size(); ++i) {
    // The parent test matters after RebuildRow: the dead row still carries the same node as the
    // new one and has the lower number.
    if (rows_[i].parent >= 0 && rows_[i].node == node) return static_cast<int>(i);
  }
  return -1;
}

int SettingRuleModel::newRow(int parent, int kind, const std::wstring& text, bool sorted) {
  SettingRuleRow row;
  row.kind = kind;
  row.text = text;
  row.parent = parent;
  // One cell fewer than there are columns, because column 0 is the row's text.
  row.cells.assign(static_cast<std::size_t>(ColumnCount() - 1), std::wstring());
  const int id = static_cast<int>(rows_.size());
  rows_.push_back(std::move(row));
  // The reference may be taken only after the push_back above, which can move all rows to new
  // storage.
  auto& siblings = rows_[parent].children;
  if (!sorted) {
    siblings.push_back(id);
    return id;
  }
  // After the last sibling whose text sorts before this one (no case).
  const std::wstring key = plat::foldCase(text);
  // With "Apple" and "cat" present, "bear" gets index 1: "apple" sorts before it and "cat" does
  // not. A text equal to an existing one goes in front of it, because only smaller texts move the
  // place on.
  std::size_t at = 0;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (plat::foldCase(rows_[siblings[i]].text) < key) at = i + 1;
  }
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), id);
  return id;
}

void SettingRuleModel::detach(int row) {
  if (row <= 0 || !Alive(row)) return;
  // Works on a copy, since each call removes its row from this very list. The records are left
  // alone here; removeDataRow has to run before, because RecordOf finds nothing for a detached
  // row.
  for (int c : std::vector<int>(rows_[row].children)) detach(c);
  auto& siblings = rows_[rows_[row].parent].children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), row), siblings.end());
  rows_[row].parent = -1;
  rows_[row].children.clear();
}

bool SettingRuleModel::Load() {
  // Expects a model with only its root row: the zone list is emptied here, the rows are not. On a
  // failure the rows of the zones read before it remain.
  zones_.clear();
  if (!calls_.cateDataZones(category_, zones_)) return false;
  for (const std::wstring& zone : zones_) {
    const std::uint32_t root = calls_.itemGetRoot(zone);
    _VKT_SETTING_NODEDATA data{};
    if (root == 0 || !calls_.itemGetNodeData(zone, root, data)) return false;
    addNodeChildren(zone, data);
  }
  rows_[0].expanded = true;
  modified = false;
  return true;
}

void SettingRuleModel::addNodeChildren(const std::wstring& zone, const _VKT_SETTING_NODEDATA& node) {
  if (node.hasChildren == 0) return;
  std::vector<_VKT_SETTING_NODEDATA> children;
  if (!calls_.itemGetChildren(zone, node.id, children)) return;
  for (const _VKT_SETTING_NODEDATA& child : children) {
    // Children of an initializer are the data values, and each gets its row from AddDataRow. Other
    // nodes are only searched further down for initializers; an unnamed value without children is
    // passed over.
    if (node.kind == static_cast<std::uint32_t>(VKT_SETTING_NODE_INITIALIZER)) {
      AddDataRow(child.id, zone);
    } else if (child.kind != kValue || child.hasChildren != 0 || !field(child.name).empty()) {
      addNodeChildren(zone, child);
    }
  }
}

bool SettingRuleModel::readValue(const std::wstring& zone, std::uint32_t value, std::uint32_t mode,
                                 VKT_SETTING_VALUE_DATA& out) {
  out = {};
  // The mode is an input of the call: it tells which layer of the value to read. It must be set
  // after the record is cleared and before the record is handed over.
  out.mode = mode;
  return calls_.itemGetValue(zone, value, kValue, &out, sizeof out);
}

void SettingRuleModel::typeOf(const VKT_SETTING_VALUE_DATA& value, const _VKT_SETTING_DECLARATOR_NODEVALUE& decl,
                              _VKT_SETTING_CLIENTINFO& record) const {
  // Kind and parameter are always taken from the same source. A value with a kind of its own
  // overrides its declarator; otherwise both come from the declarator, with
  // VKT_SETTING_VALUEKIND_NONE stored as 0.
  if (value.valueKind != VKT_SETTING_VALUEKIND_NONE) {
    record.valueType = value.valueKind;
    record.inputParam = ruleCut(field(value.inputParam), 259);
    return;
  }
  record.valueType = decl.inputModule == VKT_SETTING_VALUEKIND_NONE ? 0 : decl.inputModule;
  record.inputParam = ruleCut(field(decl.inputParam), 259);
}

int SettingRuleModel::makeFolderPath(const _VKT_SETTING_CLIENTINFO& record, int kind, std::wstring& last) {
  // Group "Net\Port" and display name "Speed" give the folders Net and Port, with "Speed" handed
  // back as the text for the row. A "\" inside the display name makes further folders, and an
  // empty group makes a folder with an empty text.
  const std::vector<std::wstring> parts = splitPath(record.groupPath + L"\\" + record.displayName);
  int at = 0;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    int found = -1;
    for (int c : rows_[at].children) {
      // Only the text counts, not the kind. This is how element rows land below their data row:
      // their path contains its text, so the walk goes through the data row instead of making a
      // folder beside it.
      if (rows_[c].text == parts[i]) {
        found = c;
        break;
      }
    }
    // Only real folders are sorted among their siblings; element folders stay in the order of the
    // members.
    at = found >= 0 ? found : newRow(at, kind, parts[i], kind == SRK_FOLDER);
  }
  last = parts.back();
  return at;
}

void SettingRuleModel::fillCells(int row, std::size_t capacity) {
  const _VKT_SETTING_CLIENTINFO* record = RecordOf(row);
  if (record == nullptr) return;
  auto& cells = rows_[row].cells;
  const auto set = [&cells](int column, const std::wstring& text) {
    // A column outside the row's cells is ignored, so no caller needs to know how many columns
    // this editor shows.
    if (column >= 1 && static_cast<std::size_t>(column - 1) < cells.size()) cells[column - 1] = text;
  };
  set(ValueColumn(), SettingRuleFormatValue(calls_, category_, *record, ruleCut(record->valueText, capacity - 1), false,
                                            engineer_, capacity));
  if (!engineer_) return;
  set(DefaultColumn(), SettingRuleFormatValue(calls_, category_, *record, ruleCut(record->clientDefaultText, capacity - 1),
                                              true, engineer_, capacity));
  set(1, record->typeName);
  set(2, record->codingName);
  set(3, record->displayName);
  // The record does not hold the visible flag, so the value is read again for column 4.
  VKT_SETTING_VALUE_DATA value{};
  set(4, readValue(record->dataZone, record->nodeId, VKT_SETTING_MODE_VALUE, value) && value.visible == 1 ? L"v" : L"");
}

int SettingRuleModel::AddDataRow(std::uint32_t value, const std::wstring& zone) {
  _VKT_SETTING_VALUEINFO info{};
  if (!calls_.itemGetInitializerValueInfo(zone, value, info)) return -1;
  VKT_SETTING_VALUE_DATA r{};
  // Returns -1 without a trace in the model whenever the value cannot be read, is not meant for
  // this user or has no declarator. An engineer sees the engineer's layer, a customer the
  // customer's layer and only what is visible.
  if (!readValue(zone, value, engineer_ ? VKT_SETTING_MODE_VALUE : VKT_SETTING_MODE_CUSTOMER, r)) return -1;
  if (!engineer_ && r.visible == 0) return -1;
  const std::wstring name = field(r.name);
  // These three names are left out for engineers too, in any case of letters.
  for (const wchar_t* hidden : {L"Version", L"FileSize", L"LastItemID"}) {
    if (equalNoCase(name, hidden)) return -1;
  }
  const std::uint32_t declarator = calls_.cateGetValueDeclarator(category_, value);
  _VKT_SETTING_DECLARATORINFO decl{};
  if (declarator == 0 || !calls_.cateGetDeclaratorInfo(category_, declarator, decl)) return -1;

  _VKT_SETTING_CLIENTINFO rec;
  rec.dataZone = ruleCut(zone, 259);
  rec.nodeId = value;
  rec.declaratorId = declarator;
  typeOf(r, decl, rec);
  rec.groupPath = ruleCut(field(decl.groupId), 259);
  rec.typeName = ruleCut(field(decl.type), 259);
  rec.codingName = ruleCut(field(decl.name), 259);
  rec.valueText = ruleCut(field(r.value), 1023);
  rec.hasCompileOptions = field(decl.compileOptions).empty() ? 0 : 1;
  VKT_SETTING_VALUE_DATA d{};
  if (readValue(zone, value, VKT_SETTING_MODE_DEFAULT, d)) rec.clientDefaultText = ruleCut(field(d.value), 1023);

  // Bit 0x10 marks a value shown in a single row. It is set when there are no children, or when
  // the first child has no name and the value is no array or one of a basic type. An array of u8
  // is thus one row like "{1, 2}", while an array of structs gets rows for its elements. If the
  // children cannot be read, the bit stays off.
  rec.rowFlags = 4;
  std::vector<_VKT_SETTING_NODEDATA> children;
  if (calls_.itemGetChildren(zone, value, children)) {
    if (children.empty()) {
      rec.rowFlags = 0x14;
    } else if (field(children.front().name).empty() &&
               (decl.isArray == 0 || SettingRuleIsBasicType(calls_, category_, zone, rec.typeName))) {
      rec.rowFlags = 0x14;
    }
  }
  const bool scalar = (rec.rowFlags & 0x10) != 0;
  const std::wstring display = field(r.display);
  // The value's own display text counts only for a single row; otherwise the declarator's comment
  // names it, and without one its coding name.
  rec.displayName = ruleCut(!display.empty() && scalar     ? display
                            : !field(decl.comment).empty() ? field(decl.comment)
                                                           : field(decl.name),
                            259);
  // The record has to be in place before fillCells, which finds it through the row's node.
  records_[value] = rec;

  std::wstring text;
  const int parent = makeFolderPath(rec, SRK_FOLDER, text);
  const int row = newRow(parent, scalar ? SRK_SCALAR : SRK_DATA, text, true);
  rows_[row].node = value;
  if (scalar) fillCells(row, 260);
  if (engineer_) rows_[row].cells[6] = rec.hasCompileOptions ? L"v" : L"";
  if (!scalar) {
    for (std::size_t i = 0; i < children.size(); ++i) {
      // For group "Net", display name "Ports" and the third child the path is "Net\Ports\[02]".
      // Using the display name just stored lets makeFolderPath find the row made above. Without an
      // array the members go directly below the data row.
      const std::wstring path = decl.isArray != 0
                                    ? wformat(L"%s\\%s\\[%02d]", rec.groupPath, rec.displayName, static_cast<int>(i))
                                    : rec.groupPath + L"\\" + rec.displayName;
      addElementRows(children[i].id, zone, path, static_cast<int>(i));
    }
  }
  return row;
}

std::wstring SettingRuleModel::displayTextOf(const _VKT_SETTING_CLIENTINFO& record) {
  // The first text that is not empty wins: the value's own display text, its declarator's comment,
  // then the value's name. When the value cannot be read and there is no comment either, the
  // result is empty.
  VKT_SETTING_VALUE_DATA r{};
  const bool read = readValue(record.dataZone, record.nodeId, VKT_SETTING_MODE_VALUE, r);
  if (read && !field(r.display).empty()) return field(r.display);
  _VKT_SETTING_DECLARATORINFO decl{};
  const std::uint32_t d = calls_.cateGetValueDeclarator(category_, record.nodeId);
  if (d != 0 && calls_.cateGetDeclaratorInfo(category_, d, decl) && !field(decl.comment).empty()) {
    return field(decl.comment);
  }
  return read ? field(r.name) : std::wstring();
}

void SettingRuleModel::addElementRows(std::uint32_t value, const std::wstring& zone, const std::wstring& path,
                                      int index) {
  int element = -1;
  std::wstring shortened;
  _VKT_SETTING_NODEDATA node{};
  const bool known = calls_.itemGetNodeData(zone, value, node);
  // A node with children first sends them down, each with its own path. A named node adds its
  // display text, and an unnamed child adds its index, as in "Net\Ports\[02]". An unnamed node is
  // an array element whose path already ends in its index, so its named members use that path as
  // it is.
  if (known && node.hasChildren != 0) {
    std::vector<_VKT_SETTING_NODEDATA> children;
    if (!calls_.itemGetChildren(zone, value, children)) return;
    _VKT_SETTING_CLIENTINFO probe;
    probe.dataZone = zone;
    probe.nodeId = value;
    for (std::size_t j = 0; j < children.size(); ++j) {
      const bool named = !field(children[j].name).empty();
      std::wstring sub;
      if (!field(node.name).empty()) {
        const std::wstring t = displayTextOf(probe);
        sub = named ? path + L"\\" + t : wformat(L"%s\\%s\\[%02d]", path, t, static_cast<int>(j));
      } else if (named) {
        sub = path;
      } else {
        // Neither the node nor its child has a name, so the element is shown as one row instead of
        // being opened. Path "Net\Ports\[02]" with index 2 is split into the group "Net\Ports" and
        // the text "[02]" for the row.
        const std::size_t at = path.find_last_of(L'\\');
        shortened = at == std::wstring::npos ? std::wstring() : path.substr(0, at);
        element = index;
        break;
      }
      addElementRows(children[j].id, zone, sub, static_cast<int>(j));
    }
  }
  _VKT_SETTING_VALUEINFO info{};
  if (!calls_.itemGetInitializerValueInfo(zone, value, info)) return;
  VKT_SETTING_VALUE_DATA r{};
  if (!readValue(zone, value, engineer_ ? VKT_SETTING_MODE_VALUE : VKT_SETTING_MODE_CUSTOMER, r)) return;
  if (!engineer_ && r.visible != 1) return;
  std::uint32_t declarator = calls_.cateGetValueDeclarator(category_, value);
  // An unnamed array element may have no declarator of its own; then the one of its parent node
  // describes it.
  if (declarator == 0 && element != -1 && known) declarator = calls_.cateGetValueDeclarator(category_, node.parentId);
  _VKT_SETTING_DECLARATORINFO decl{};
  if (declarator == 0 || !calls_.cateGetDeclaratorInfo(category_, declarator, decl)) return;

  _VKT_SETTING_CLIENTINFO rec;
  rec.dataZone = ruleCut(zone, 259);
  rec.nodeId = value;
  rec.declaratorId = declarator;
  typeOf(r, decl, rec);
  rec.groupPath = ruleCut(element == -1 ? path : shortened, 259);
  rec.typeName = ruleCut(field(decl.type), 259);
  rec.codingName = ruleCut(field(decl.name), 259);
  rec.valueText = ruleCut(field(r.value), 1023);
  VKT_SETTING_VALUE_DATA d{};
  if (readValue(zone, value, VKT_SETTING_MODE_DEFAULT, d)) rec.clientDefaultText = ruleCut(field(d.value), 1023);
  const std::wstring display = field(r.display);
  rec.displayName = ruleCut(element != -1                  ? wformat(L"[%02d]", element)
                            : !display.empty()             ? display
                            : !field(decl.comment).empty() ? field(decl.comment)
                                                           : field(decl.name),
                            259);
  rec.rowFlags = 0x10;
  // The record is kept even when no row follows below, so ResetOrExport, which goes through the
  // records, reaches this value too.
  records_[value] = rec;

  std::wstring text;
  const int parent = makeFolderPath(rec, SRK_ELEMENT_FOLDER, text);
  // A named node with members comes here after its members have made a folder with its text; this
  // check keeps it from appearing a second time beside that folder.
  for (int c : rows_[parent].children) {
    if (rows_[c].text == text) return;  // the first of equal texts is shown
  }
  const int row = newRow(parent, SRK_ELEMENT, text, false);
  rows_[row].node = value;
  fillCells(row, 260);
}

void SettingRuleModel::RefreshRow(int row) {
  const _VKT_SETTING_CLIENTINFO* found = RecordOf(row);
  if (found == nullptr) return;
  // RecordOf gives a const record, so the one to change is fetched again by its node.
  _VKT_SETTING_CLIENTINFO& rec = records_[found->nodeId];
  const std::wstring shown = ruleCut(displayTextOf(rec), 1023);
  rows_[row].text = shown.empty() ? rec.displayName : shown;
  VKT_SETTING_VALUE_DATA r{};
  if (readValue(rec.dataZone, rec.nodeId, VKT_SETTING_MODE_VALUE, r)) {
    _VKT_SETTING_DECLARATORINFO decl{};
    if (r.valueKind != VKT_SETTING_VALUEKIND_NONE) {
      rec.valueType = r.valueKind;
      rec.inputParam = ruleCut(field(r.inputParam), 259);
    } else if (calls_.cateGetDeclaratorInfo(category_, rec.declaratorId, decl)) {
      rec.valueType = decl.inputModule;
      rec.inputParam = ruleCut(field(decl.inputParam), 259);
    }
  }
  // After a refresh a cell can hold up to 1023 units, where the first fill in AddDataRow stopped
  // at 259.
  fillCells(row, 1024);
  if (engineer_) {
    // Must follow fillCells, which has just written the declarator's names: a value with a name of
    // its own shows that name, and the row's text, in the two name columns. When the read above
    // failed, r is still empty and the declarator's names stay.
    if (!field(r.name).empty()) {
      rows_[row].cells[1] = field(r.name);
      rows_[row].cells[2] = rows_[row].text;
    }
    if (rows_[row].kind == SRK_SCALAR) rows_[row].cells[6] = rec.hasCompileOptions ? L"v" : L"";
  }
}

void SettingRuleModel::AfterValueEdit(int row, bool clientDefault, const std::wstring& text) {
  const _VKT_SETTING_CLIENTINFO* found = RecordOf(row);
  if (found == nullptr) return;
  _VKT_SETTING_CLIENTINFO& rec = records_[found->nodeId];
  // Only the record and the row are brought up to date here; the value itself is not written to
  // the store. A changed value also reads its default again and stamps the zone, while a changed
  // default only replaces its own text.
  if (clientDefault) {
    rec.clientDefaultText = ruleCut(text, 1023);
  } else {
    rec.valueText = ruleCut(text, 1023);
    VKT_SETTING_VALUE_DATA d{};
    if (readValue(rec.dataZone, rec.nodeId, VKT_SETTING_MODE_DEFAULT, d))
      rec.clientDefaultText = ruleCut(field(d.value), 1023);
    UpdateFileVersion(rec.dataZone);
  }
  RefreshRow(row);
  modified = true;
}

void SettingRuleModel::AfterInputType(int row) {
  RefreshRow(row);
  modified = true;
}

// ----- folders -----

int SettingRuleModel::AddSubFolder(int row, const std::wstring& name) {
  // A new folder exists only as a row. The store knows folders just through the group paths of
  // declarators, so a folder that gets no data is not there after the next load.
  if (!Alive(row)) return -1;
  modified = true;
  return newRow(row, SRK_FOLDER, name, true);
}

bool SettingRuleModel::IsFolderEmpty(int row) const {
  // Subfolders do not count as content unless data lies somewhere below them, so a tree of bare
  // folders is empty.
  for (int c : rows_[row].children) {
    if (rows_[c].kind == SRK_DATA || rows_[c].kind == SRK_SCALAR) return false;
    if (rows_[c].kind == SRK_FOLDER && !IsFolderEmpty(c)) return false;
  }
  return true;
}

bool SettingRuleModel::DeleteFolder(int row) {
  // Nothing has to be removed from the store or from records_, because the folder was found to
  // hold no data.
  if (!Alive(row) || row == 0 || !IsFolderEmpty(row)) return false;
  detach(row);
  modified = true;
  return true;
}

void SettingRuleModel::setGroupPath(int row, const std::wstring& group) {
  SettingRuleRow& r = rows_[row];
  if (r.kind == SRK_FOLDER) {
    // A folder passes its own text on: group "Net" and folder "Port" give "Net\Port" to everything
    // inside. The recursion ends at data rows, where the path goes into the record and into the
    // declarator's groupId.
    for (int c : std::vector<int>(r.children)) setGroupPath(c, group + L"\\" + r.text);
    return;
  }
  if (r.kind != SRK_DATA && r.kind != SRK_SCALAR) return;
  const _VKT_SETTING_CLIENTINFO* found = RecordOf(row);
  if (found == nullptr) return;
  _VKT_SETTING_CLIENTINFO& rec = records_[found->nodeId];
  rec.groupPath = ruleCut(group, 259);
  _VKT_SETTING_DECLARATOR_NODEVALUE decl{};
  if (SettingRuleReadDeclarator(calls_, category_, rec.dataZone, rec.declaratorId, decl)) {
    setField(decl.groupId, group);
    SettingRuleWriteDeclarator(calls_, category_, rec.dataZone, rec.declaratorId, decl);
  }
}

void SettingRuleModel::EditFolder(int row, const std::wstring& name) {
  if (!Alive(row) || row == 0) return;
  std::vector<std::wstring> above;
  // Collects the folder names from the top down, without the root. For "Old" below "Net", renamed
  // to "New", the group becomes "Net\New".
  for (int p = rows_[row].parent; p > 0; p = rows_[p].parent) above.insert(above.begin(), rows_[p].text);
  std::wstring group;
  for (const std::wstring& part : above) group += part + L"\\";
  group += name;
  // The children are passed, not the folder itself, since setGroupPath would add the folder's old
  // text to the path. The row keeps its place among its siblings and is not sorted again.
  for (int c : std::vector<int>(rows_[row].children)) setGroupPath(c, group);
  rows_[row].text = name;
  modified = true;
}

std::wstring SettingRuleModel::GroupPathOf(int row) const {
  if (!Alive(row)) return {};
  // A data row answers with the path in its record, a folder with the texts from the top down to
  // itself. The root gives an empty path, and so does a path with an unnamed folder in it.
  if (rows_[row].kind == SRK_DATA || rows_[row].kind == SRK_SCALAR) {
    const _VKT_SETTING_CLIENTINFO* rec = RecordOf(row);
    return rec != nullptr ? rec->groupPath : std::wstring();
  }
  std::wstring path;
  for (int p = row; p > 0; p = rows_[p].parent) {
    if (rows_[p].text.empty()) return {};
    path = path.empty() ? rows_[p].text : rows_[p].text + L"\\" + path;
  }
  return path;
}

// ----- data -----

SettingOutcome SettingRuleModel::AddData(const _VKT_SETTING_DECLARATOR_NODEVALUE& record, const std::wstring& zone,
                                         int& row) {
  // The caller gets -1 unless a row was really made. Success with row -1 is possible: the member
  // was added and synced, but no value for it was found or AddDataRow left it out.
  row = -1;
  const SettingMainStruct main = SettingRuleMainStruct(calls_, category_, zone);
  std::uint32_t added = 0;
  if (main.id != 0) {
    added = main.inCategory ? calls_.cateAddSubNode(category_, main.id, kRuleDeclarator, &record, sizeof record)
                            : calls_.itemAddSubNode(zone, main.id, kRuleDeclarator, &record, sizeof record);
  }
  if (added == 0) return SettingOutcome::fail(L"Add Data failed!", L"Error");
  const std::vector<_VKT_SETTING_SYNCINFO> changes = {
      SettingSyncRecord(3, main.id, SettingRuleNodeName(calls_, category_, zone, main.id))};
  if (!calls_.cateSync(category_, changes)) {
    // The zones did not take the new member: the declarator goes again.
    if (main.inCategory) {
      calls_.cateDeleteNode(category_, added);
    } else {
      calls_.itemDeleteNode(zone, added);
    }
    return SettingOutcome::fail(L"Sync command failed!", L"Error");
  }
  // The sync comes before this search because the new member's value is looked for among the
  // initializer's children, by the declarator it belongs to.
  const std::uint32_t initializer = calls_.itemGetMainInitializerId(zone);
  UpdateFileVersion(zone);
  std::vector<_VKT_SETTING_NODEDATA> values;
  if (initializer != 0 && calls_.itemGetChildren(zone, initializer, values)) {
    for (const _VKT_SETTING_NODEDATA& v : values) {
      if (calls_.cateGetValueDeclarator(category_, v.id) == added) {
        row = AddDataRow(v.id, zone);
        break;
      }
    }
  }
  modified = true;
  return SettingOutcome::done();
}

std::wstring SettingRuleModel::DeleteQuestion(int row) const {
  std::wstring text = ruleCut(Alive(row) ? rows_[row].text : std::wstring(), 1023);
  // Only the part before the first tab is shown; without a tab find gives npos and the whole text
  // stays.
  text = text.substr(0, text.find(L'\t'));
  return wformat(L"Delete %s ?", text);
}

SettingOutcome SettingRuleModel::DeleteData(int row) {
  const _VKT_SETTING_CLIENTINFO* found = RecordOf(row);
  if (found == nullptr) return SettingOutcome::fail({});
  // A copy, because removeDataRow erases the record that found points to while the zone is still
  // needed.
  const _VKT_SETTING_CLIENTINFO rec = *found;
  // The name must be read while the declarator still exists. The sync also comes before the
  // deletion, so when it is refused the declarator and the row are still there.
  const std::wstring name = SettingRuleNodeName(calls_, category_, rec.dataZone, rec.declaratorId);
  _VKT_SETTING_SYNCINFO change = SettingSyncRecord(1, rec.declaratorId, name);
  setField(change.oldName, name);
  if (!calls_.cateSync(category_, {change})) return SettingOutcome::fail(L"Delete sync fail!");
  if (!calls_.itemDeleteNode(rec.dataZone, rec.declaratorId) && !calls_.cateDeleteNode(category_, rec.declaratorId)) {
    return SettingOutcome::fail(L"Delete fail!");
  }
  UpdateFileVersion(rec.dataZone);
  // The order matters: removeDataRow reaches the records through the living rows, and detach ends
  // those rows.
  removeDataRow(row);
  detach(row);
  modified = true;
  return SettingOutcome::done();
}

void SettingRuleModel::removeDataRow(int row) {
  // The children go first, so the records of element rows below element folders are erased too. A
  // folder has no record and returns just after that.
  for (int c : std::vector<int>(rows_[row].children)) removeDataRow(c);
  const _VKT_SETTING_CLIENTINFO* rec = RecordOf(row);
  if (rec == nullptr) return;
  // Copied because the erase below ends the record that holds the text.
  const std::wstring zone = rec->dataZone;
  records_.erase(rec->nodeId);
  UpdateFileVersion(zone);
}

int SettingRuleModel::RebuildRow(int row) {
  const _VKT_SETTING_CLIENTINFO* found = RecordOf(row);
  if (found == nullptr) return -1;
  // Both are copied before the record goes. The rebuilt row has a new number, which callers must
  // use from then on, or -1 when the value no longer gets a row.
  const std::uint32_t node = found->nodeId;
  const std::wstring zone = found->dataZone;
  removeDataRow(row);
  detach(row);
  const int rebuilt = AddDataRow(node, zone);
  if (rebuilt >= 0) {
    if (rows_[rebuilt].kind == SRK_SCALAR) {
      RefreshRow(rebuilt);
    } else {
      for (int c : std::vector<int>(rows_[rebuilt].children)) RefreshRow(c);
    }
  }
  modified = true;
  return rebuilt;
}

SettingRuleModel::Drop SettingRuleModel::DropOn(int dragged, int target) {
  // A read-only editor must not rewrite the global data.
  if (!engineer_ || !Editable() || !Alive(dragged) || !Alive(target)) return Drop::Refused;
  const _VKT_SETTING_CLIENTINFO* found = RecordOf(dragged);
  const int kind = rows_[dragged].kind;
  if (found == nullptr || (kind != SRK_DATA && kind != SRK_SCALAR)) return Drop::Refused;
  const _VKT_SETTING_CLIENTINFO rec = *found;
  std::wstring group;
  const int targetKind = rows_[target].kind;
  // Dropping on data means joining that data's group; dropping on a folder means going into the
  // folder.
  if (targetKind == SRK_DATA || targetKind == SRK_SCALAR) {
    const _VKT_SETTING_CLIENTINFO* t = RecordOf(target);
    if (t == nullptr) return Drop::Refused;
    group = t->groupPath;
  } else if (targetKind == SRK_FOLDER) {
    group = GroupPathOf(target);
  } else {
    UpdateFileVersion(rec.dataZone);
    modified = true;
    return Drop::Changed;
  }
  // Group paths that differ only in case count as the same, and nothing is written.
  if (equalNoCase(group, rec.groupPath)) return Drop::Unchanged;
  // The declarator must have the new group before AddDataRow runs, since that reads the group from
  // the declarator to choose the folder. The old record and row are removed in between, or the
  // data would show twice.
  setGroupPath(dragged, group);
  removeDataRow(dragged);
  detach(dragged);
  AddDataRow(rec.nodeId, rec.dataZone);
  UpdateFileVersion(rec.dataZone);
  modified = true;
  return Drop::Changed;
}

int SettingRuleModel::Find(const RULE_FIND_CONDITION& condition, bool next, int from) {
  // The row the search starts from is not tested itself, so calling again with the last hit moves
  // on. A dead row number starts at the root.
  int at = Alive(from) ? from : 0;
  for (;;) {
    if (next) {
      const SettingRuleRow& r = rows_[at];
      if (!r.children.empty()) {
        rows_[at].expanded = true;
        at = r.children.front();
      } else {
        // Without children the next row is the nearest following sibling of the row or of one of
        // its ancestors. With A holding a1 and a2, and B after A, the step from a2 climbs to A and
        // then goes to B. Past the last row the search ends and does not wrap around.
        int climb = at;
        at = -1;
        while (climb > 0) {
          const auto& siblings = rows_[rows_[climb].parent].children;
          const auto it = std::find(siblings.begin(), siblings.end(), climb);
          if (it + 1 != siblings.end()) {
            at = *(it + 1);
            break;
          }
          climb = rows_[climb].parent;
        }
        if (at < 0) return -1;
      }
    } else {
      if (at == 0) return -1;
      const auto& siblings = rows_[rows_[at].parent].children;
      const auto it = std::find(siblings.begin(), siblings.end(), at);
      // The same order backwards: a first child steps to its parent, any other row to the last and
      // deepest row below its previous sibling. From B in that tree the steps are a2, a1, A. Rows
      // passed through are expanded so that a hit can be seen.
      if (it == siblings.begin()) {
        at = rows_[at].parent;
      } else {
        at = *(it - 1);
        while (!rows_[at].children.empty()) {
          rows_[at].expanded = true;
          at = rows_[at].children.back();
        }
      }
    }
    if (at == 0) return -1;
    if (MatchRow(condition, at)) return at;
  }
}

bool SettingRuleModel::MatchRow(const RULE_FIND_CONDITION& c, int row) const {
  const _VKT_SETTING_CLIENTINFO* rec = RecordOf(row);
  if (rec == nullptr) return false;
  const auto holds = [](const std::wstring& text, const std::wstring& what) {
    return what.empty() || text.find(what) != std::wstring::npos;
  };
  // All conditions must hold, with case, and an empty one matches everything. The "\" in front
  // ties the zone condition to the start of a path part: "Main" fits "Data\Main.xml" but not
  // "Data\OldMain.xml". Folders have no record and never match.
  return (c.dataZone.empty() || holds(rec->dataZone, L"\\" + c.dataZone)) && holds(rec->typeName, c.type) &&
         holds(rec->codingName, c.codingName) && holds(rec->displayName, c.displayName) &&
         holds(rec->valueText, c.value) && holds(rec->clientDefaultText, c.clientDefault);
}

void SettingRuleModel::UpdateFileVersion(const std::wstring& zone) {
  // Only an engineer's changes stamp a zone. The stamp is a define named FileVersion directly
  // below the first child of the zone's root; a zone without it is left as it is.
  if (!engineer_) return;
  const std::uint32_t root = calls_.itemGetRoot(zone);
  std::vector<_VKT_SETTING_NODEDATA> top, children;
  if (root == 0 || !calls_.itemGetChildren(zone, root, top) || top.empty()) return;
  if (!calls_.itemGetChildren(zone, top.front().id, children)) return;
  for (const _VKT_SETTING_NODEDATA& child : children) {
    if (child.kind != static_cast<std::uint32_t>(VKT_SETTING_NODE_DEFINE)) continue;
    _VKT_SETTING_DEFINE_NODEVALUE define{};
    if (!calls_.itemGetValue(zone, child.id, child.kind, &define, sizeof define)) continue;
    if (!equalNoCase(field(define.id), L"FileVersion")) continue;
    // The time is written as eight hex digits, so 255 becomes "0x000000FF". The clock is a
    // replaceable member, and 0 is written when it is empty.
    setField(define.tokenString, wformat(L"0x%08X", now ? now() : 0u));
    calls_.itemSetValue(zone, child.id, child.kind, &define, sizeof define);
    return;
  }
}

bool SettingRuleModel::SaveDataZones() {
  for (const std::wstring& zone : zones_) {
    // Stops at the first zone that fails: the zones before it are saved by then, the later ones
    // and the category are not.
    if (!calls_.itemSave(zone)) return false;
  }
  // The shared declarations the zones' data stand for live in the category.
  return calls_.cateSave(category_);
}

// Reloads the category alone; rows_ and records_ keep what they held.
bool SettingRuleModel::Reload() { return calls_.cateReload(category_); }

bool SettingRuleModel::ResetOrExport() {
  for (auto& [node, rec] : records_) {
    VKT_SETTING_VALUE_DATA v{};
    // The default record serves as the base for the write in both directions, so a value without a
    // readable default is skipped.
    if (!readValue(rec.dataZone, node, VKT_SETTING_MODE_DEFAULT, v)) continue;
    // The direction depends on the user: an engineer makes the current values the new defaults, a
    // customer takes the defaults back as values. The mode is changed last so that the write goes
    // to the layer being replaced. The cells are not refreshed here.
    if (engineer_) {
      rec.clientDefaultText = rec.valueText;
      setField(v.value, rec.valueText);
      v.mode = VKT_SETTING_MODE_DEFAULT;
    } else {
      rec.valueText = rec.clientDefaultText;
      setField(v.value, rec.clientDefaultText);
      v.mode = VKT_SETTING_MODE_CUSTOMER;
    }
    calls_.itemSetValue(rec.dataZone, node, kValue, &v, sizeof v);
  }
  return SaveDataZones();
}

}  // namespace vkt::ui
