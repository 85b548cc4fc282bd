/*
 * Keeps a category's declarations in a table keyed by model node, each row naming the zone (file
 * node) it sits in, and edits defines, typedefs, enums and structs through one editor class per
 * kind. Load reads the model into that table, and the other library calls keep table, zones and
 * modified flag in step with it. An editor's Open copies a record into plain fields, and OK checks
 * those fields, writes the record back and syncs the uses where needed, so Open must run before
 * OK. Member edits of a stored enum or struct reach the model at once, while those of a new one
 * wait in the editor until OK creates it.
 */
#include "ui/logic/setting_library.h"

#include <algorithm>
#include <cwctype>
#include <memory>
#include <utility>

#include "platform/text.h"
#include "libcommon/comm_record_fields.h"
#include "ui/logic/setting_decl_lists.h"

namespace vkt::ui {

namespace {

constexpr std::uint32_t kFile = VKT_SETTING_NODE_FILE;
constexpr std::uint32_t kDefine = VKT_SETTING_NODE_DEFINE;
constexpr std::uint32_t kTypedef = VKT_SETTING_NODE_TYPEDEF;
constexpr std::uint32_t kStruct = VKT_SETTING_NODE_STRUCT;
constexpr std::uint32_t kEnum = VKT_SETTING_NODE_ENUM;
constexpr std::uint32_t kUnion = VKT_SETTING_NODE_UNION;
constexpr std::uint32_t kText = VKT_SETTING_NODE_TEXT;
constexpr std::uint32_t kDeclarator = VKT_SETTING_NODE_DECLARATOR;

// The node a sync record carries depends on the operation: the member's own node for kOpDelete,
// kOpChange and kOpMember, the owning struct for kOpAdd, and the declaration itself for kOpRename
// and kOpDefine.
constexpr std::uint32_t kOpDelete = 1, kOpRename = 2, kOpAdd = 3, kOpChange = 4, kOpDefine = 5, kOpMember = 6;

const wchar_t* const kSelectZone = L"Please select a library zone!";
const wchar_t* const kSetFailed = L"Set setting data failed!";
const wchar_t* const kSyncFailed = L"Sync setting data failed!";
const wchar_t* const kNoDeclarator = L"Declarator can not be empty!";

using vkt_record_fields::field;
using vkt_record_fields::setField;
std::wstring cut(const std::wstring& text, std::size_t chars) { return text.substr(0, chars); }

// Unions are left out on purpose, which keeps them out of the table and the name check.
// declarationsOf adds them back, because deleting a zone affects them too.
bool isDeclaration(std::uint32_t kind) { return kind == kDefine || kind == kTypedef || kind == kStruct || kind == kEnum; }

std::wstring lower(std::wstring s) {
  for (wchar_t& c : s) c = static_cast<wchar_t>(std::towlower(c));
  return s;
}

// Clears the record before the call, so a buffer reused from node to node carries nothing over.
// The record travels as raw bytes and a size, so the Record type has to be the one that belongs to
// `kind`.
template <class Record>
bool readRecord(ISettingCalls& calls, const std::wstring& category, std::uint32_t node, std::uint32_t kind,
                Record& record) {
  record = Record{};
  return calls.cateGetValue(category, node, kind, &record, sizeof(Record));
}

// Reads the record of a declaration node of the kind (define, typedef,
// struct or enum) and hands it to `take`; false for another kind or when
// the record cannot be read.
template <class Take>
bool visitDeclaration(ISettingCalls& calls, const std::wstring& category, std::uint32_t node, std::uint32_t kind,
                      Take&& take) {
  // Instantiated once per record type, so `take` must accept all four of them; callers pass a
  // generic lambda or rely on overloads. The record lives on the heap and only until `take`
  // returns, so `take` has to copy what it wants to keep.
  const auto read = [&](auto record) {
    if (!readRecord(calls, category, node, kind, *record)) return false;
    take(*record);
    return true;
  };
  switch (kind) {
    case kDefine: return read(std::make_unique<_VKT_SETTING_DEFINE_NODEVALUE>());
    case kTypedef: return read(std::make_unique<_VKT_SETTING_TYPEDEF_NODEVALUE>());
    case kStruct: return read(std::make_unique<_VKT_SETTING_STRUCT_NODEVALUE>());
    case kEnum: return read(std::make_unique<_VKT_SETTING_ENUM_NODEVALUE>());
    default: return false;
  }
}

// A declaration's coding name: a define's ID, else its declarator.
std::wstring codingNameOf(const _VKT_SETTING_DEFINE_NODEVALUE& r) { return field(r.id); }
// Serves typedef, struct and enum records. For a define the plain overload above wins, being an
// exact match that is not a template.
template <class Record>
std::wstring codingNameOf(const Record& r) {
  return field(r.declarator);
}
// The name the library's list shows: a define's ID, else the display name
// or, when that is empty, the declarator.
std::wstring shownNameOf(const _VKT_SETTING_DEFINE_NODEVALUE& r) { return field(r.id); }
template <class Record>
std::wstring shownNameOf(const Record& r) {
  const std::wstring display = field(r.display);
  return display.empty() ? field(r.declarator) : display;
}
// What else the list shows of a declaration: a define's string, a
// typedef's type, whether a struct has compile options.
void takeListed(const _VKT_SETTING_DEFINE_NODEVALUE& r, SettingLibInfo& info) { info.value = field(r.tokenString); }
void takeListed(const _VKT_SETTING_TYPEDEF_NODEVALUE& r, SettingLibInfo& info) { info.value = field(r.type); }
// Testing the first character is enough to tell whether the option text is empty, without
// converting it.
void takeListed(const _VKT_SETTING_STRUCT_NODEVALUE& r, SettingLibInfo& info) {
  info.compileOption = r.compileOptions[0] != 0;
}
// Adds nothing, but must exist: settingLibInfoOf calls takeListed for each record type
// visitDeclaration can hand over, the enum included.
void takeListed(const _VKT_SETTING_ENUM_NODEVALUE&, SettingLibInfo&) {}

bool sync(ISettingCalls& calls, const std::wstring& category, const _VKT_SETTING_SYNCINFO& record) {
  return calls.cateSync(category, {record});
}

// True needs both a successful call and at least one entry in `out`, so a caller that gets true
// always has something to list in its message.
bool uses(ISettingCalls& calls, const std::wstring& category, std::uint32_t node,
          std::vector<_VKT_SETTING_REFINFO>& out) {
  return calls.cateGetReference(category, node, out) && !out.empty();
}

// A member's display name is stored in the record's comment field, and SettingLibEnumEditor::Open
// reads it back from there. The two places must change together.
_VKT_SETTING_DECLARATOR_NODEVALUE enumMemberRecord(const SettingLibEnumRow& row) {
  _VKT_SETTING_DECLARATOR_NODEVALUE record{};
  setField(record.type, L"enum");
  setField(record.name, row.name);
  setField(record.enumValue, row.value);
  setField(record.comment, row.display);
  record.inputModule = VKT_SETTING_VALUEKIND_NONE;
  return record;
}

// The names of an editor's member rows, in row order.
template <typename Row>
std::vector<std::wstring> settingRowNames(const std::vector<Row>& rows) {
  std::vector<std::wstring> out;
  for (const Row& r : rows) out.push_back(r.name);
  return out;
}

}  // namespace

// The order matters beyond display: CheckName goes through the groups in this order, so a name
// held by both a define and a struct is reported for the define zone.
const std::array<SettingLibGroup, 4>& settingLibGroups() {
  static const std::array<SettingLibGroup, 4> groups{
      {{L"Define", kDefine}, {L"Enum", kEnum}, {L"Struct", kStruct}, {L"Typedef", kTypedef}}};
  return groups;
}

_VKT_SETTING_SYNCINFO settingSyncRecord(std::uint32_t operation, std::uint32_t node, const std::wstring& oldName,
                                        const std::wstring& newName, const std::wstring& value) {
  auto record = std::make_unique<_VKT_SETTING_SYNCINFO>();
  *record = {};
  record->operation = operation;
  record->handle = node;
  setField(record->oldName, oldName);
  setField(record->newName, newName);
  setField(record->value, value);
  return *record;
}

// `info` is overwritten before the read, so after a false return it holds node, zone and kind but
// no name. Callers that must keep an existing row read into a local first, as UpdateLibInfo does.
bool settingLibInfoOf(ISettingCalls& calls, const std::wstring& category, std::uint32_t node, std::uint32_t zone,
                      std::uint32_t kind, SettingLibInfo& info) {
  info = SettingLibInfo{node, zone, kind, {}, {}, false};
  return visitDeclaration(calls, category, node, kind, [&info](const auto& r) {
    info.name = shownNameOf(r);
    takeListed(r, info);
  });
}

// Answers an empty name when the record cannot be read or the kind is not a declaration; CheckName
// skips such names.
std::wstring settingLibCodingName(ISettingCalls& calls, const std::wstring& category, std::uint32_t node,
                                  std::uint32_t kind) {
  std::wstring name;
  visitDeclaration(calls, category, node, kind, [&name](const auto& r) { name = codingNameOf(r); });
  return name;
}

// One numbered line per use, with empty parts left out together with their separator: first "A",
// second empty and third "C" give "[1] A :: C". The numbering starts at 1 in each message.
std::wstring settingReferenceMessage(const std::wstring& head, const std::vector<_VKT_SETTING_REFINFO>& uses) {
  std::wstring text = head;
  int number = 0;
  for (const _VKT_SETTING_REFINFO& use : uses) {
    text += L"[" + std::to_wstring(++number) + L"] " + field(use.first);
    const std::wstring second = field(use.second), third = field(use.third);
    if (!second.empty()) text += L" :: " + second;
    if (!third.empty()) text += L" :: " + third;
    text += L"\n";
  }
  return text + L"\nPlease delete the item(s) first!";
}

std::wstring settingUsesHead(const std::wstring& name) {
  return L"Following item(s) use this type (" + name + L")\n\n";
}

// Zone 0, kind -1 and empty texts each mean "do not filter". The texts match as case-sensitive
// substrings, the name against the shown name. Enum and struct rows have no value text, so a
// condition with a value finds only defines and typedefs.
bool settingLibMatchItem(const LIB_FIND_CONDITION& c, const SettingLibInfo& info) {
  if (c.zone != 0 && c.zone != info.zone) return false;
  if (c.kind != -1 && static_cast<std::uint32_t>(c.kind) != info.kind) return false;
  if (!c.name.empty() && info.name.find(c.name) == std::wstring::npos) return false;
  if (!c.value.empty() && info.value.find(c.value) == std::wstring::npos) return false;
  return true;
}

// ----- the library -----------------------------------------------------------------------------------

SettingLibrary::SettingLibrary(ISettingCalls& calls, std::wstring category)
    : calls_(calls), category_(std::move(category)) {}

// The old rows go first, so a failed Load leaves an empty library rather than the rows of an
// earlier state. Pointers obtained from Info, Zone or Group before the call are no longer valid
// after it.
bool SettingLibrary::Load() {
  zones_.clear();
  table_.clear();
  modified_ = false;
  root_ = calls_.cateGetRoot(category_);
  if (root_ == 0) return false;
  std::vector<_VKT_SETTING_NODEDATA> children;
  calls_.cateGetChildren(category_, root_, children);
  for (const _VKT_SETTING_NODEDATA& c : children)
    if (c.kind == kFile) zones_.push_back({c.id, field(c.name)});
  // The walk starts with zone 0, so a declaration placed directly under the root gets a row that
  // belongs to no zone.
  walk(root_, 0);
  return true;
}

// Going down into a file switches the zone to that file's id, which is how each row learns where
// it belongs. A declaration's own children are not visited; the editors read members when they
// open.
void SettingLibrary::walk(std::uint32_t node, std::uint32_t zone) {
  std::vector<_VKT_SETTING_NODEDATA> children;
  if (!calls_.cateGetChildren(category_, node, children)) return;
  for (const _VKT_SETTING_NODEDATA& c : children) {
    if (c.kind == kFile) {
      walk(c.id, c.id);
    } else if (isDeclaration(c.kind)) {
      AddLibInfo(c.id, zone, c.kind);
    }
    // A union is not shown; the declarations after it still are.
  }
}

const SettingLibInfo* SettingLibrary::Info(std::uint32_t node) const {
  auto it = table_.find(node);
  return it == table_.end() ? nullptr : &it->second;
}

const SettingLibZone* SettingLibrary::Zone(std::uint32_t node) const {
  for (const SettingLibZone& z : zones_)
    if (z.node == node) return &z;
  return nullptr;
}

// The pointers lead into table_ and hold only until the row is deleted or the library loaded
// again. Sorting ignores case, and the stable sort leaves names that differ only in case in the
// table's order.
std::vector<const SettingLibInfo*> SettingLibrary::Group(std::uint32_t kind) const {
  std::vector<const SettingLibInfo*> out;
  for (const auto& [node, info] : table_)
    if (info.kind == kind) out.push_back(&info);
  std::stable_sort(out.begin(), out.end(),
                   [](const SettingLibInfo* a, const SettingLibInfo* b) { return lower(a->name) < lower(b->name); });
  return out;
}

// The table is touched only after a successful read, so nullptr means nothing was added. walk
// calls this during Load, so setting modified_ here would make a freshly loaded library look
// changed.
const SettingLibInfo* SettingLibrary::AddLibInfo(std::uint32_t node, std::uint32_t zone, std::uint32_t kind) {
  SettingLibInfo info;
  if (!settingLibInfoOf(calls_, category_, node, zone, kind, info)) return nullptr;
  return &(table_[node] = std::move(info));
}

// Zone and kind come from the existing row, since an edit changes neither. When the record cannot
// be read the old row stays and is returned; nullptr means only that the node has no row.
const SettingLibInfo* SettingLibrary::UpdateLibInfo(std::uint32_t node) {
  auto it = table_.find(node);
  if (it == table_.end()) return nullptr;
  SettingLibInfo info;
  if (!settingLibInfoOf(calls_, category_, node, it->second.zone, it->second.kind, info)) return &it->second;
  it->second = std::move(info);
  return &it->second;
}

// The name is derived from the record's full path here, while Load takes it from the child's node
// data. The returned pointer leads into zones_, so adding or deleting a zone can invalidate it.
const SettingLibZone* SettingLibrary::AddZone(std::uint32_t node) {
  auto record = std::make_unique<_VKT_SETTING_FILE_NODEVALUE>();
  readRecord(calls_, category_, node, kFile, *record);
  zones_.push_back({node, settingFileNameOf(field(record->fullPath))});
  modified_ = true;
  return &zones_.back();
}

// The first text node directly under the zone counts as its head code; 0 means the zone has none.
std::uint32_t SettingLibrary::HeadCode(std::uint32_t zone) const {
  std::vector<_VKT_SETTING_NODEDATA> children;
  calls_.cateGetChildren(category_, zone, children);
  for (const _VKT_SETTING_NODEDATA& c : children)
    if (c.kind == kText) return c.id;
  return 0;
}

// Includes unions, unlike the table. DeleteZone removes the whole file node, so uses of a union in
// it must count as well.
std::vector<std::uint32_t> SettingLibrary::declarationsOf(std::uint32_t zone) const {
  std::vector<std::uint32_t> out;
  std::vector<_VKT_SETTING_NODEDATA> children;
  calls_.cateGetChildren(category_, zone, children);
  for (const _VKT_SETTING_NODEDATA& c : children)
    if (isDeclaration(c.kind) || c.kind == kUnion) out.push_back(c.id);
  return out;
}

// The order keeps model and table in step: uses are looked up first, then the model deletes, and
// the row goes only when that succeeded. An unknown node fails with an empty message, as there is
// nothing to tell the user.
SettingOutcome SettingLibrary::DeleteData(std::uint32_t node) {
  const SettingLibInfo* info = Info(node);
  if (info == nullptr) return SettingOutcome::fail({});
  std::vector<_VKT_SETTING_REFINFO> found;
  if (uses(calls_, category_, node, found))
    return SettingOutcome::fail(settingReferenceMessage(settingUsesHead(info->name), found));
  if (!calls_.cateDeleteNode(category_, node)) return SettingOutcome::fail(L"Delete setting data failed!");
  table_.erase(node);
  modified_ = true;
  return SettingOutcome::done();
}

// Collects the uses of all the zone's declarations before refusing, so the user gets one complete
// list instead of one item per attempt. The list is not filtered by where a use sits, so a
// reported use from within the same zone blocks the deletion too.
SettingOutcome SettingLibrary::DeleteZone(std::uint32_t zone) {
  const SettingLibZone* z = Zone(zone);
  if (z == nullptr) return SettingOutcome::fail(L"Please select a library zone");
  std::vector<_VKT_SETTING_REFINFO> all;
  for (std::uint32_t node : declarationsOf(zone)) {
    std::vector<_VKT_SETTING_REFINFO> found;
    if (calls_.cateGetReference(category_, node, found)) all.insert(all.end(), found.begin(), found.end());
  }
  if (!all.empty())
    return SettingOutcome::fail(
        settingReferenceMessage(L"Following item(s) in this library zone (" + z->name + L")\n\n", all));
  if (!calls_.cateDeleteNode(category_, zone)) return SettingOutcome::fail(L"Delete setting data failed!");
  // erase returns the iterator after the removed row, so the loop steps forward only when it keeps
  // a row; incrementing an erased iterator would be undefined.
  for (auto it = table_.begin(); it != table_.end();) it = it->second.zone == zone ? table_.erase(it) : std::next(it);
  zones_.erase(std::remove_if(zones_.begin(), zones_.end(), [zone](const SettingLibZone& x) { return x.node == zone; }),
               zones_.end());
  modified_ = true;
  return SettingOutcome::done();
}

// A failed save leaves modified_ set, so settingLibClose still asks about the changes.
SettingOutcome SettingLibrary::Save() {
  if (!calls_.cateSave(category_)) return SettingOutcome::fail(L"Save fail!");
  modified_ = false;
  return SettingOutcome::done();
}

// Only the model and the flag change here. table_ and zones_ keep their rows until Load runs
// again.
bool SettingLibrary::Reload() {
  if (!calls_.cateReload(category_)) return false;
  modified_ = false;
  return true;
}

// In edit mode an unchanged name passes at once; without that the declaration would collide with
// its own entry. A new or changed name is compared with all four kinds, not only its own.
SettingOutcome SettingLibrary::CheckName(bool add, const std::wstring& oldName, const std::wstring& newName) const {
  if (!add && newName == oldName) return SettingOutcome::done();
  // Coding names from the model, not the shown names: a display name must
  // not let a duplicate type name through.
  std::map<std::uint32_t, std::vector<std::wstring>> names;
  for (const SettingLibZone& zone : zones_) {
    std::vector<_VKT_SETTING_NODEDATA> children;
    calls_.cateGetChildren(category_, zone.node, children);
    for (const _VKT_SETTING_NODEDATA& c : children)
      if (isDeclaration(c.kind)) names[c.kind].push_back(settingLibCodingName(calls_, category_, c.id, c.kind));
  }
  for (const SettingLibGroup& group : settingLibGroups()) {
    const std::wstring message = L"The name existed in " + lower(group.name) + L" zone!";
    for (const std::wstring& name : names[group.kind]) {
      // An unreadable record gives an empty name. Without the skip such a struct would reserve the
      // name "_", through the prefix test below.
      if (name.empty()) continue;
      // A struct also occupies its tag, which its editor writes as "_" plus the name. An existing
      // struct "Point" therefore refuses both "Point" and "_Point" as a new name of whatever kind.
      if (name == newName || (group.kind == kStruct && L"_" + name == newName))
        return SettingOutcome::fail(message, L"Error");
    }
  }
  return SettingOutcome::done();
}

// Position 0 is the root and never a hit, and the start position itself is not tested, so
// repeating the search from a hit moves on. From 3, a backward search tests 2 and 1 and then
// answers -1; a negative start going forward begins at 1. Entries that are 0 or have no row are
// stepped over, and the search does not wrap around.
int settingLibFindItem(const SettingLibrary& library, const std::vector<std::uint32_t>& order, int start, bool next,
                       const LIB_FIND_CONDITION& condition) {
  const int count = static_cast<int>(order.size());
  int at = start < 0 ? 0 : start;
  for (;;) {
    at += next ? 1 : -1;
    if (at <= 0 || at >= count) return -1;  // the root, or nothing further
    const SettingLibInfo* info = order[static_cast<std::size_t>(at)] ? library.Info(order[static_cast<std::size_t>(at)])
                                                                    : nullptr;
    if (info != nullptr && settingLibMatchItem(condition, *info)) return at;
  }
}

// True means the window may close. A yes to the question tries to save; a no, or a save that
// failed and was shown, goes on to the reload step, which discards the changes. If that fails as
// well, the window stays open with the library still modified.
bool settingLibClose(SettingLibrary& library, const SettingLibCloseSteps& steps) {
  if (!library.IsModified()) return true;
  if (steps.ask()) {
    const SettingOutcome saved = library.Save();
    if (saved.ok) return true;
    steps.show(saved);
  }
  // The reload is the caller's step and need not go through SettingLibrary::Reload, so the flag is
  // cleared here explicitly.
  if (steps.reload()) {
    library.SetModified(false);
    return true;
  }
  steps.show(SettingOutcome::fail(L"Reload setting failed!", L"Message"));
  return false;
}

// ----- define --------------------------------------------------------------------------------------

bool settingNumericText(const std::wstring& text) {
  // `at` is the position of the first digit, 1 after a sign. "0x1F", "-12" and "+7" pass; "", "+",
  // "0x", "1.5" and "-0x1F" fail, because a sign is allowed only before decimal digits and "0x"
  // alone falls through to the decimal test. Only the form is checked, not the size of the number.
  std::size_t at = 0;
  if (text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) {
    return std::all_of(text.begin() + 2, text.end(), [](wchar_t c) { return std::iswxdigit(c) != 0; });
  }
  if (!text.empty() && (text[0] == L'+' || text[0] == L'-')) at = 1;
  if (at >= text.size()) return false;
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(),
                     [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

// The last entry doubles as the fallback that Open takes for an unknown format, so a new format
// belongs before "macro".
const std::vector<std::wstring>& SettingLibDefineEditor::Formats() {
  static const std::vector<std::wstring> formats{L"string", L"wstring", L"char", L"wchar", L"numeric", L"macro"};
  return formats;
}

SettingLibDefineEditor::SettingLibDefineEditor(const SettingLibrary& library, std::uint32_t node, bool add)
    : SettingLibNodeEditor(library, node, add) {}

// When adding, nothing is read: the zeroed record yields empty texts, and the empty format becomes
// "macro".
void SettingLibDefineEditor::Open() {
  auto r = std::make_unique<_VKT_SETTING_DEFINE_NODEVALUE>();
  *r = {};
  if (!add_) readRecord(library_.Calls(), library_.Category(), node_, kDefine, *r);
  id = field(r->id);
  text = field(r->tokenString);
  const std::wstring stored = field(r->tokenFormat);
  format = std::find(Formats().begin(), Formats().end(), stored) != Formats().end() ? stored : Formats().back();
  // The values as stored. OK compares against them to decide what the uses must follow, and
  // ChangeFormat to see whether the define was numeric when it was opened.
  oldId_ = id;
  oldText_ = text;
  oldFormat_ = format;
  changed = false;
}

// A define that was numeric when opened may not stop being so while something uses it. On refusal
// `format` is set back to "numeric", so the editor's field agrees with the stored record again. A
// new define has no uses and takes whatever format it is given.
SettingOutcome SettingLibDefineEditor::ChangeFormat(const std::wstring& newFormat) {
  if (!add_ && oldFormat_ == L"numeric" && newFormat != L"numeric") {
    std::vector<_VKT_SETTING_REFINFO> found;
    if (uses(library_.Calls(), library_.Category(), node_, found)) {
      format = L"numeric";
      return SettingOutcome::fail(settingReferenceMessage(L"Following item(s) use this type\n\n", found));
    }
  }
  format = newFormat;
  changed = true;
  return SettingOutcome::done();
}

// `addMembers` may be empty, as it is for defines and typedefs. If it reports a failure, the node
// just created is deleted again, and node_ is set only once everything is in, so a failed add can
// be repeated from the same editor.
SettingOutcome SettingLibNodeEditor::addNode(std::uint32_t zone, std::uint32_t kind, const void* record,
                                             std::size_t size,
                                             const std::function<bool(std::uint32_t created)>& addMembers) {
  ISettingCalls& calls = library_.Calls();
  const std::uint32_t created = calls.cateAddSubNode(library_.Category(), zone, kind, record, size);
  if (created == 0) return SettingOutcome::fail(kSetFailed, L"Message");
  if (addMembers && !addMembers(created)) {
    calls.cateDeleteNode(library_.Category(), created);
    return SettingOutcome::fail(kSetFailed, L"Message");
  }
  node_ = created;
  return SettingOutcome::done();
}

// One buffer serves all members, so the reference given to `take` is valid only during that call.
// Children that are not declarators or cannot be read are left out without a message, so there can
// be fewer rows than child nodes.
void SettingLibNodeEditor::eachMember(
    const std::function<void(const _VKT_SETTING_DECLARATOR_NODEVALUE& record, std::uint32_t id)>& take) const {
  ISettingCalls& calls = library_.Calls();
  std::vector<_VKT_SETTING_NODEDATA> members;
  calls.cateGetChildren(library_.Category(), node_, members);
  auto d = std::make_unique<_VKT_SETTING_DECLARATOR_NODEVALUE>();
  for (const _VKT_SETTING_NODEDATA& m : members) {
    if (m.kind != kDeclarator || !readRecord(calls, library_.Category(), m.id, kDeclarator, *d)) continue;
    take(*d, m.id);
  }
}

// The order of the checks decides which message the user sees first: zone, type, missing name,
// name in use. `type` is null for declarations without that check (define and struct). `newName`
// is what callers must store, and it is set only when the earlier checks pass.
SettingOutcome SettingLibNodeEditor::checkDeclaration(std::uint32_t zone, const std::wstring* type,
                                                      const std::wstring& name, const wchar_t* nameMissing,
                                                      const std::wstring& oldName, std::wstring& newName) const {
  if (zone == 0) return SettingOutcome::fail(kSelectZone);
  if (type != nullptr && type->empty()) return SettingOutcome::fail(L"Type can not be empty!");
  if (name.empty()) return SettingOutcome::fail(nameMissing);
  // Cut before the name check, so that the compared name is the one to be stored: two long names
  // that differ only after character 259 count as the same.
  newName = cut(name, 259);
  return library_.CheckName(add_, oldName, newName);
}

SettingOutcome SettingLibDefineEditor::OK(std::uint32_t zone) {
  std::wstring newId;
  if (SettingOutcome check = checkDeclaration(zone, nullptr, id, L"ID can not be empty!", oldId_, newId); !check.ok)
    return check;
  auto r = std::make_unique<_VKT_SETTING_DEFINE_NODEVALUE>();
  *r = {};
  setField(r->id, newId);
  setField(r->tokenString, text);
  setField(r->tokenFormat, format);
  // The text is read back from the record, so the check sees what will be stored, even if setField
  // shortened it.
  if (lower(format) == L"numeric" && !settingNumericText(field(r->tokenString)))
    return SettingOutcome::fail(L"The value in string can not convert to a number!");
  if (add_) return addNode(zone, kDefine, r.get(), sizeof(*r));
  ISettingCalls& calls = library_.Calls();
  // Arrays sized by the define follow its new String, or its new ID where
  // something uses it (an unused define has nothing to follow it).
  const std::wstring newText = field(r->tokenString);
  std::uint32_t operation = 0;
  std::vector<_VKT_SETTING_REFINFO> found;
  // With ID "N" and text "4", a change to text "8" gives kOpDefine. A new ID "M" gives kOpRename
  // if something uses the define and 0 if not, and it takes precedence when the text changed too.
  if (newId != oldId_) operation = uses(calls, library_.Category(), node_, found) ? kOpRename : 0;
  else if (newText != oldText_) operation = kOpDefine;
  // Read before the write, because this copy is what a failed sync puts back.
  auto before = std::make_unique<_VKT_SETTING_DEFINE_NODEVALUE>();
  readRecord(calls, library_.Category(), node_, kDefine, *before);
  if (!calls.cateSetValue(library_.Category(), node_, kDefine, r.get(), sizeof(*r)))
    return SettingOutcome::fail(kSetFailed, L"Message");
  if (operation != 0 && !sync(calls, library_.Category(), settingSyncRecord(operation, node_, oldId_, newId))) {
    // The define keeps what it was rather than leave its users behind.
    calls.cateSetValue(library_.Category(), node_, kDefine, before.get(), sizeof(*before));
    return SettingOutcome::fail(kSyncFailed, L"Message");
  }
  changed = true;
  // The saved values become the new baseline, so another OK in the same editor does not sync the
  // same change twice.
  oldId_ = newId;
  oldText_ = newText;
  return SettingOutcome::done();
}

// ----- typedef -------------------------------------------------------------------------------------

SettingLibTypedefEditor::SettingLibTypedefEditor(const SettingLibrary& library, std::uint32_t node, bool add)
    : SettingLibNodeEditor(library, node, add) {}

// The type list is fetched on each opening, so it includes data types added to the category since
// the last one.
void SettingLibTypedefEditor::Open() {
  types = SettingTypeList(library_.Calls(), library_.Category());
  auto r = std::make_unique<_VKT_SETTING_TYPEDEF_NODEVALUE>();
  *r = {};
  if (!add_) readRecord(library_.Calls(), library_.Category(), node_, kTypedef, *r);
  type = field(r->type);
  name = field(r->declarator);
  display = field(r->display);
  oldName_ = name;
  changed = false;
}

SettingOutcome SettingLibTypedefEditor::OK(std::uint32_t zone) {
  std::wstring newName;
  // Passing the type makes an empty one fail before the name is looked at.
  if (SettingOutcome check = checkDeclaration(zone, &type, name, kNoDeclarator, oldName_, newName); !check.ok)
    return check;
  auto r = std::make_unique<_VKT_SETTING_TYPEDEF_NODEVALUE>();
  *r = {};
  setField(r->type, type);
  setField(r->declarator, newName);
  setField(r->display, display);
  if (add_) {
    if (SettingOutcome added = addNode(zone, kTypedef, r.get(), sizeof(*r)); !added.ok) return added;
  } else if (!library_.Calls().cateSetValue(library_.Category(), node_, kTypedef, r.get(), sizeof(*r))) {
    return SettingOutcome::fail(kSetFailed, L"Message");
  }
  // The row and the editor's modified flag follow an edited typedef.
  changed = true;
  return SettingOutcome::done();
}

// ----- enum ----------------------------------------------------------------------------------------

SettingOutcome settingLibCheckMember(const std::vector<std::wstring>& rowNames, const std::wstring& oldName,
                                     const std::wstring& newName, const wchar_t* emptyMessage,
                                     const wchar_t* existedMessage) {
  // The old name is exempt, since an edited member's own row is still among the names. The
  // comparison is exact, so names differing only in case can stand side by side.
  if (newName.empty()) return SettingOutcome::fail(emptyMessage);
  if (newName != oldName && std::find(rowNames.begin(), rowNames.end(), newName) != rowNames.end())
    return SettingOutcome::fail(existedMessage, L"Error");
  return SettingOutcome::done();
}

const std::vector<std::wstring>& SettingLibEnumEditor::Types() {
  // Starts at the second basic type, so the first is left out of an enum's types. The list is
  // built once, on first use.
  static const std::vector<std::wstring> types(settingBasicTypes().begin() + 1, settingBasicTypes().end());
  return types;
}

SettingLibEnumEditor::SettingLibEnumEditor(const SettingLibrary& library, std::uint32_t node, bool add)
    : SettingLibNodeEditor(library, node, add) {}

void SettingLibEnumEditor::Open() {
  auto r = std::make_unique<_VKT_SETTING_ENUM_NODEVALUE>();
  *r = {};
  rows.clear();
  ISettingCalls& calls = library_.Calls();
  if (!add_) {
    readRecord(calls, library_.Category(), node_, kEnum, *r);
    // Each row keeps its member's node id, which later edits and deletions address. A row with
    // node 0 exists only in the editor.
    eachMember([&](const _VKT_SETTING_DECLARATOR_NODEVALUE& d, std::uint32_t id) {
      rows.push_back({field(d.name), field(d.comment), field(d.enumValue), id});
    });
  }
  type = field(r->storageType);
  name = field(r->declarator);
  display = field(r->display);
  oldName_ = name;
  changed = false;
}

std::vector<std::wstring> SettingLibEnumEditor::RowNames() const { return settingRowNames(rows); }

std::uint32_t SettingLibEnumEditor::addMemberNode(std::uint32_t parent, const SettingLibEnumRow& row) const {
  auto record = std::make_unique<_VKT_SETTING_DECLARATOR_NODEVALUE>(enumMemberRecord(row));
  return library_.Calls().cateAddSubNode(library_.Category(), parent, kDeclarator, record.get(), sizeof(*record));
}

// For a stored enum the member is created in the model right away, and the row is added only if
// that succeeded. For a new enum the row waits with node 0 until OK. Duplicate names are not
// checked here; settingLibCheckMember does that.
SettingOutcome SettingLibEnumEditor::AddMember(const std::wstring& memberName, const std::wstring& value,
                                               const std::wstring& memberDisplay) {
  SettingLibEnumRow row{memberName, memberDisplay, value, 0};
  if (!add_) {
    row.node = addMemberNode(node_, row);
    if (row.node == 0) return SettingOutcome::fail(kSetFailed, L"Message");
    changed = true;
  }
  rows.push_back(row);
  return SettingOutcome::done();
}

// Only a stored member can have uses, so a new enum's row is simply removed. For a stored one the
// row goes last, after the model has deleted the node.
SettingOutcome SettingLibEnumEditor::DeleteMember(std::size_t row) {
  if (row >= rows.size() || rows[row].name.empty()) return SettingOutcome::fail({});
  if (!add_) {
    ISettingCalls& calls = library_.Calls();
    std::vector<_VKT_SETTING_REFINFO> found;
    if (uses(calls, library_.Category(), rows[row].node, found))
      return SettingOutcome::fail(settingReferenceMessage(settingUsesHead(rows[row].name), found));
    if (!calls.cateDeleteNode(library_.Category(), rows[row].node))
      return SettingOutcome::fail(L"Delete setting data failed!");
    changed = true;
  }
  rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(row));
  return SettingOutcome::done();
}

// `memberChanged` false updates the row but leaves the model alone. The row is changed first and
// put back from `before` if the model refuses the write.
SettingOutcome SettingLibEnumEditor::EditMember(std::size_t row, const std::wstring& memberName,
                                                const std::wstring& value, const std::wstring& memberDisplay,
                                                bool memberChanged) {
  if (row >= rows.size()) return SettingOutcome::fail({});
  SettingLibEnumRow& r = rows[row];
  const SettingLibEnumRow before = r;
  r.name = memberName;
  r.value = value;
  r.display = memberDisplay;
  if (add_ || !memberChanged) return SettingOutcome::done();
  ISettingCalls& calls = library_.Calls();
  auto record = std::make_unique<_VKT_SETTING_DECLARATOR_NODEVALUE>();
  // The stored record is read again and only three of its fields replaced, so whatever else the
  // member's record holds survives the edit.
  readRecord(calls, library_.Category(), r.node, kDeclarator, *record);
  setField(record->name, r.name);
  setField(record->enumValue, r.value);
  setField(record->comment, r.display);
  if (!calls.cateSetValue(library_.Category(), r.node, kDeclarator, record.get(), sizeof(*record))) {
    r = before;
    return SettingOutcome::fail(kSetFailed, L"Message");
  }
  // The write has gone through at this point, so the flag is set even if the sync below fails. The
  // sync runs only for a new name or value; a changed display name alone does not need one.
  changed = true;
  if ((before.name != r.name || before.value != r.value) &&
      !sync(calls, library_.Category(), settingSyncRecord(kOpMember, r.node, before.name, r.name, r.value)))
    return SettingOutcome::fail(L"Failed to sync commands to Setting items!", L"Message");
  return SettingOutcome::done();
}

// Rows can be reordered only while the enum is new, when their order becomes the order in which OK
// creates the members. For a stored enum the answer is false and nothing moves.
bool SettingLibEnumEditor::Drop(std::size_t from, std::size_t to) {
  if (!add_ || from == to) return false;
  return settingMoveRow(rows, from, to);
}

SettingOutcome SettingLibEnumEditor::OK(std::uint32_t zone) {
  std::wstring newName;
  if (SettingOutcome check = checkDeclaration(zone, &type, name, kNoDeclarator, oldName_, newName); !check.ok)
    return check;
  auto r = std::make_unique<_VKT_SETTING_ENUM_NODEVALUE>();
  *r = {};
  // The tag is always derived from the name, so "Color" gets "_Color" and a rename changes both.
  setField(r->tag, L"_" + newName);
  setField(r->storageType, type);
  setField(r->declarator, newName);
  setField(r->display, display);
  if (add_) {
    // all_of stops at the first member that cannot be added, and the false result makes addNode
    // delete the new enum again.
    return addNode(zone, kEnum, r.get(), sizeof(*r), [&](std::uint32_t created) {
      return std::all_of(rows.begin(), rows.end(),
                         [&](const SettingLibEnumRow& row) { return addMemberNode(created, row) != 0; });
    });
  }
  ISettingCalls& calls = library_.Calls();
  if (!calls.cateSetValue(library_.Category(), node_, kEnum, r.get(), sizeof(*r)))
    return SettingOutcome::fail(kSetFailed, L"Message");
  changed = true;
  SettingOutcome out = SettingOutcome::done();
  if (newName != oldName_ &&
      !sync(calls, library_.Category(), settingSyncRecord(kOpRename, node_, oldName_, newName))) {
    // The dialog closes all the same: the message only reports it.
    out.message = L"Failed to sync commands to Setting items!";
    out.caption = L"Message";
  }
  // Moves on even when the sync failed, because the model already holds the new name.
  oldName_ = newName;
  return out;
}

// ----- struct --------------------------------------------------------------------------------------

_VKT_SETTING_DECLARATOR_NODEVALUE settingLibMakeMemberRecord(const SettingLibMemberFields& f) {
  auto r = std::make_unique<_VKT_SETTING_DECLARATOR_NODEVALUE>();
  *r = {};
  setField(r->type, f.type);
  setField(r->name, f.name);
  setField(r->comment, f.display);
  // No entry chosen (a struct member's list is disabled) stores "none".
  r->inputModule = f.inputType < 0 ? VKT_SETTING_VALUEKIND_NONE : static_cast<std::uint32_t>(f.inputType);
  setField(r->inputParam, f.inputParam);
  setField(r->minimum, f.minimum);
  setField(r->maximum, f.maximum);
  r->isStatic = f.isStatic ? 1 : 0;
  r->isConst = f.isConst ? 1 : 0;
  r->isMacro = f.isMacro ? 1 : 0;
  r->isPointer = f.isPointer ? 1 : 0;
  setField(r->dimension1, f.dim1);
  setField(r->dimension2, f.dim2);
  setField(r->compileOptions, f.compileOptions);
  // Derived from the dimension texts instead of being set by the user: "4" and "" give 1, two
  // empty texts give 0.
  r->isArray = (!f.dim1.empty() || !f.dim2.empty()) ? 1 : 0;
  return *r;
}

// The reverse of settingLibMakeMemberRecord. The assignment through the base class fills the
// shared fields, and the four flags are added after it.
SettingLibMemberFields settingLibMemberFieldsOf(const _VKT_SETTING_DECLARATOR_NODEVALUE& r) {
  SettingLibMemberFields f;
  static_cast<SettingDeclaratorFields&>(f) = settingDeclaratorFieldsOf(r);
  f.isStatic = r.isStatic != 0;
  f.isConst = r.isConst != 0;
  f.isPointer = r.isPointer != 0;
  f.isMacro = r.isMacro != 0;
  return f;
}

// Tells the dialog how to react to a chosen type, without touching any control itself. A position
// outside the list gives the default effect. A basic type (positions 0 to 8) only selects the
// input type of the same name, if the list has one.
SettingLibTypeEffect settingLibTypeChanged(ISettingCalls& calls, const std::wstring& category,
                                           const std::vector<std::wstring>& types, int position,
                                           const std::vector<std::wstring>& inputTypes) {
  SettingLibTypeEffect e;
  if (position < 0 || static_cast<std::size_t>(position) >= types.size()) return e;
  const std::wstring& type = types[static_cast<std::size_t>(position)];
  if (static_cast<std::size_t>(position) < kSettingBasicTypeCount) {
    auto it = std::find(inputTypes.begin(), inputTypes.end(), type);
    if (it != inputTypes.end()) e.inputSelection = static_cast<int>(it - inputTypes.begin());
    return e;
  }
  const std::uint32_t kind = SettingTypeKind(calls, category, type);
  // For a struct this leaves the first dimension usable and clears the second; for an enum both
  // are disabled and cleared; for a typedef both stay usable.
  const SettingDimensionUse use = SettingDimensionsOf(kind);
  e.dim1Enabled = use.dim1;
  e.dim2Enabled = use.dim2;
  e.clearDim1 = !use.dim1;
  e.clearDim2 = !use.dim2;
  if (kind == kStruct) e.inputEnabled = false;
  if (kind == kEnum) e.inputSelection = 7;
  return e;
}

SettingLibStructEditor::SettingLibStructEditor(const SettingLibrary& library, std::uint32_t node, bool add)
    : SettingLibNodeEditor(library, node, add) {}

// record_ keeps the whole stored record, not just the fields shown, because OK builds the new
// record from it and falls back to it when a sync fails.
void SettingLibStructEditor::Open() {
  record_ = {};
  rows.clear();
  kept.clear();
  ISettingCalls& calls = library_.Calls();
  if (!add_) {
    readRecord(calls, library_.Category(), node_, kStruct, record_);
    eachMember([&](const _VKT_SETTING_DECLARATOR_NODEVALUE& d, std::uint32_t id) {
      rows.push_back({field(d.type), field(d.name), d.compileOptions[0] != 0, id});
    });
  }
  compileOptions = field(record_.compileOptions);
  name = field(record_.declarator);
  display = field(record_.display);
  oldName_ = name;
  changed = false;
}

std::vector<std::wstring> SettingLibStructEditor::RowNames() const { return settingRowNames(rows); }

// A row holds only part of a member, so for a new struct the full record goes into `kept` until
// OK. For a stored struct the node is created first and deleted again if the sync fails, leaving
// model and rows as they were.
SettingOutcome SettingLibStructEditor::AddMember(const _VKT_SETTING_DECLARATOR_NODEVALUE& record) {
  SettingLibStructRow row{field(record.type), field(record.name), record.compileOptions[0] != 0, 0};
  if (add_) {
    kept.push_back(record);
    rows.push_back(row);
    return SettingOutcome::done();
  }
  ISettingCalls& calls = library_.Calls();
  row.node = calls.cateAddSubNode(library_.Category(), node_, kDeclarator, &record, sizeof(record));
  if (row.node == 0) return SettingOutcome::fail(kSyncFailed);
  // Uses oldName_, the name the model knows, because `name` may already hold an edit that OK has
  // not stored yet.
  if (!sync(calls, library_.Category(), settingSyncRecord(kOpAdd, node_, oldName_, row.name))) {
    calls.cateDeleteNode(library_.Category(), row.node);
    return SettingOutcome::fail(kSyncFailed);
  }
  rows.push_back(row);
  changed = true;
  return SettingOutcome::done();
}

// Unlike an enum member, a struct member in use is not refused: its uses are synced first, while
// the node still exists, and only then is it deleted. A failed sync leaves the member in place.
SettingOutcome SettingLibStructEditor::DeleteMember(std::size_t row) {
  if (row >= rows.size() || rows[row].name.empty()) return SettingOutcome::fail({});
  const SettingLibStructRow& r = rows[row];
  if (add_) {
    // Found by name, not by position, because Drop reorders the rows but not `kept`. This relies
    // on member names being unique within the struct.
    auto it = std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return field(k.name) == r.name; });
    if (it != kept.end()) kept.erase(it);
  } else {
    ISettingCalls& calls = library_.Calls();
    if (!sync(calls, library_.Category(), settingSyncRecord(kOpDelete, r.node, r.name, r.name)))
      return SettingOutcome::fail(L"Delete sync failed!");
    if (!calls.cateDeleteNode(library_.Category(), r.node)) return SettingOutcome::fail(L"Delete setting data failed!");
    changed = true;
  }
  rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(row));
  return SettingOutcome::done();
}

// A member with a node is read from the model, so the caller gets its current state; one of a new
// struct comes from `kept`. The name on the row is the only link to that copy, so an unnamed row
// answers false.
bool SettingLibStructEditor::MemberRecord(std::size_t row, _VKT_SETTING_DECLARATOR_NODEVALUE& record) const {
  if (row >= rows.size() || rows[row].name.empty()) return false;
  const SettingLibStructRow& r = rows[row];
  if (r.node != 0) return readRecord(library_.Calls(), library_.Category(), r.node, kDeclarator, record);
  if (!add_) return false;
  auto it = std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return field(k.name) == r.name; });
  if (it == kept.end()) return false;
  record = *it;
  return true;
}

SettingOutcome SettingLibStructEditor::EditMember(std::size_t row, const _VKT_SETTING_DECLARATOR_NODEVALUE& record) {
  if (row >= rows.size()) return SettingOutcome::fail({});
  SettingLibStructRow& r = rows[row];
  if (add_) {
    auto it = std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return field(k.name) == r.name; });
    if (it != kept.end()) *it = record;
  } else {
    ISettingCalls& calls = library_.Calls();
    auto before = std::make_unique<_VKT_SETTING_DECLARATOR_NODEVALUE>();
    // The old record has to be read before the write, to have something to put back if the sync
    // fails.
    readRecord(calls, library_.Category(), r.node, kDeclarator, *before);
    if (!calls.cateSetValue(library_.Category(), r.node, kDeclarator, &record, sizeof(record)))
      return SettingOutcome::fail(L"Setting data sync failed!");
    if (!sync(calls, library_.Category(), settingSyncRecord(kOpChange, r.node, r.name, field(record.name)))) {
      // The member keeps what it was, in the model as on the row.
      calls.cateSetValue(library_.Category(), r.node, kDeclarator, before.get(), sizeof(*before));
      return SettingOutcome::fail(L"Setting data sync failed!");
    }
    changed = true;
  }
  // The row changes last, since the lookup in `kept` and the sync both need the member's old name.
  r.type = field(record.type);
  r.name = field(record.name);
  r.compileOption = record.compileOptions[0] != 0;
  return SettingOutcome::done();
}

// Both positions are checked before a row is read. Dropping a row on itself counts as success
// without calling the model. For a stored struct the model moves first, so a refused move leaves
// the rows in the model's order.
bool SettingLibStructEditor::Drop(std::size_t from, std::size_t to) {
  if (from >= rows.size() || to >= rows.size()) return false;
  if (from == to) return true;
  if (!add_) {
    if (!library_.Calls().cateMove(library_.Category(), rows[from].node, rows[to].node, node_)) return false;
    changed = true;
  }
  return settingMoveRow(rows, from, to);
}

SettingOutcome SettingLibStructEditor::OK(std::uint32_t zone) {
  std::wstring newName;
  if (SettingOutcome check = checkDeclaration(zone, nullptr, name, kNoDeclarator, oldName_, newName); !check.ok)
    return check;
  // Starts from the record read by Open, so fields the editor does not show keep their stored
  // values. Only a new struct gets an empty mappingIdStart.
  auto r = std::make_unique<_VKT_SETTING_STRUCT_NODEVALUE>(record_);
  setField(r->tag, L"_" + newName);
  setField(r->declarator, newName);
  if (add_) setField(r->mappingIdStart, L"");
  setField(r->display, display);
  setField(r->compileOptions, compileOptions);
  ISettingCalls& calls = library_.Calls();
  if (add_) {
    // The members in the rows' order, drags included.
    SettingOutcome added = addNode(zone, kStruct, r.get(), sizeof(*r), [&](std::uint32_t created) {
      // `kept` is still in the order the members were entered, so each row looks up its record by
      // name. A false result makes addNode delete the new struct.
      for (const SettingLibStructRow& row : rows) {
        auto it = std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return field(k.name) == row.name; });
        if (it == kept.end()) continue;
        if (calls.cateAddSubNode(library_.Category(), created, kDeclarator, &*it, sizeof(*it)) == 0) return false;
      }
      return true;
    });
    // Kept after a failure, so the user can press OK again without entering the members a second
    // time.
    if (added.ok) kept.clear();
    return added;
  }
  // The record (display name, compile options, name) first: the model
  // renames the uses only to a type that exists.
  if (!calls.cateSetValue(library_.Category(), node_, kStruct, r.get(), sizeof(*r)))
    return SettingOutcome::fail(kSetFailed, L"Message");
  if (newName != oldName_ &&
      !sync(calls, library_.Category(), settingSyncRecord(kOpRename, node_, oldName_, newName))) {
    // record_ is still the record from before this OK, as it is replaced only at the very end, so
    // writing it back undoes the rename.
    calls.cateSetValue(library_.Category(), node_, kStruct, &record_, sizeof(record_));
    return SettingOutcome::fail(kSyncFailed, L"Message");
  }
  // The flag is only ever raised here, so an OK that changes nothing in the struct's own record
  // does not hide member edits made earlier.
  const bool recordChanged = field(record_.display) != display || field(record_.compileOptions) != compileOptions ||
                             newName != oldName_;
  if (recordChanged) changed = true;
  record_ = *r;
  oldName_ = newName;
  return SettingOutcome::done();
}

}  // namespace vkt::ui
