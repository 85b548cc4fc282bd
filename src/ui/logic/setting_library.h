// The setting library editor, window-free: the declarations of the setting
// category's library zones (defines, enums, structs and typedefs of the file
// nodes under the category's root), the table the editor shows them from,
// the name check that keeps them unique, the reference message that lists
// the uses of a declaration, the find criteria, and the procedures of the
// declaration dialogs (define, typedef, enum, struct and their members).
// Everything reaches the model through ISettingCalls on the category path.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/logic/setting_calls.h"
#include "ui/logic/setting_node_form.h"

namespace vkt::ui {

// One declaration as the library tree shows it.
struct SettingLibInfo {
  std::uint32_t node = 0;
  std::uint32_t zone = 0;
  std::uint32_t kind = 0;
  std::wstring name;   // display name, else coding name; a define's ID
  std::wstring value;  // a define's String, a typedef's type
  bool compileOption = false;  // a struct with compile options
};

struct SettingLibZone {
  std::uint32_t node = 0;
  std::wstring name;
};

// The four groups of the tree in their order: Define, Enum, Struct, Typedef.
struct SettingLibGroup {
  const wchar_t* name;
  std::uint32_t kind;
};
const std::array<SettingLibGroup, 4>& settingLibGroups();

// The record texts of a declaration node by its kind; false for kinds the
// library does not show (a union among them) and unreadable records.
bool settingLibInfoOf(ISettingCalls& calls, const std::wstring& category, std::uint32_t node, std::uint32_t zone,
                      std::uint32_t kind, SettingLibInfo& info);

// The coding name of a declaration: a define's ID, else its declarator.
std::wstring settingLibCodingName(ISettingCalls& calls, const std::wstring& category, std::uint32_t node,
                                  std::uint32_t kind);

// `head` followed by one numbered line per use and the closing request.
std::wstring settingReferenceMessage(const std::wstring& head, const std::vector<_VKT_SETTING_REFINFO>& uses);
std::wstring settingUsesHead(const std::wstring& name);  // "Following item(s) use this type (" name ")\n\n"

// The find dialog's criteria: zone 0 and kind -1 match any.
struct LIB_FIND_CONDITION {
  std::uint32_t zone = 0;
  int kind = -1;
  std::wstring name;   // at most 259 characters
  std::wstring value;  // at most 259 characters
};
bool settingLibMatchItem(const LIB_FIND_CONDITION& condition, const SettingLibInfo& info);

// The library of one setting category: zones, the declaration table and the
// modified flag; every change goes to the model at once.
class SettingLibrary {
 public:
  SettingLibrary(ISettingCalls& calls, std::wstring category);

  // The zone walk from the category's root; false when the root cannot be had.
  bool Load();

  ISettingCalls& Calls() const { return calls_; }
  const std::wstring& Category() const { return category_; }
  std::uint32_t Root() const { return root_; }
  // Delta (read-only) when the global project is a customize project, else base.
  Side EditingMode() const { return calls_.globalIsCustomize() ? Side::Delta : Side::Base; }
  const std::vector<SettingLibZone>& Zones() const { return zones_; }
  const std::map<std::uint32_t, SettingLibInfo>& Table() const { return table_; }
  const SettingLibInfo* Info(std::uint32_t node) const;
  const SettingLibZone* Zone(std::uint32_t node) const;
  // The declarations of a kind in the tree's order (names without regard to case).
  std::vector<const SettingLibInfo*> Group(std::uint32_t kind) const;

  // A declaration the dialogs added or changed: its record read again.
  const SettingLibInfo* AddLibInfo(std::uint32_t node, std::uint32_t zone, std::uint32_t kind);
  const SettingLibInfo* UpdateLibInfo(std::uint32_t node);

  // A new library zone (its file node): appended with the path's file name.
  const SettingLibZone* AddZone(std::uint32_t node);
  // The zone's first text child (its head code); 0 when it has none.
  std::uint32_t HeadCode(std::uint32_t zone) const;
  // Refused with the reference message while the declaration is used.
  SettingOutcome DeleteData(std::uint32_t node);
  // Refused while any declaration child of the zone in the model is used,
  // shown or not; otherwise the zone goes with its declarations.
  SettingOutcome DeleteZone(std::uint32_t zone);

  // "Save fail!" when the category could not be saved.
  SettingOutcome Save();
  bool Reload();

  bool IsModified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }

  // Whether a declaration may take `name`: passes unchanged in edit mode,
  // else no coding name of the library's declarations (define IDs,
  // declarators, "_" + a struct's declarator) may equal it.
  SettingOutcome CheckName(bool add, const std::wstring& oldName, const std::wstring& newName) const;

 private:
  void walk(std::uint32_t node, std::uint32_t zone);
  std::vector<std::uint32_t> declarationsOf(std::uint32_t zone) const;

  ISettingCalls& calls_;
  std::wstring category_;
  std::uint32_t root_ = 0;
  std::vector<SettingLibZone> zones_;
  std::map<std::uint32_t, SettingLibInfo> table_;
  bool modified_ = false;
};

// Find over the tree's items in depth-first order (`order`: the node handle
// of each item, 0 for the root and the groups; the root first). From `start`
// one step at a time, stopping at the root or the end; the index of the
// first match, -1 for none.
int settingLibFindItem(const SettingLibrary& library, const std::vector<std::uint32_t>& order, int start, bool next,
                       const LIB_FIND_CONDITION& condition);

// Close of a modified editor: Yes saves (a failed save reloads), No reloads;
// a failed reload shows "Reload setting failed!" and the editor stays.
// `ask` answers whether the user chose Yes; `reload` runs the reload.
struct SettingLibCloseSteps {
  std::function<bool()> ask;
  std::function<bool()> reload;
  std::function<void(const SettingOutcome&)> show;
};
bool settingLibClose(SettingLibrary& library, const SettingLibCloseSteps& steps);

// ----- the declaration dialogs ---------------------------------------------------------------------

// A numeric define's String: decimal digits with an optional sign, or "0x"
// followed by hexadecimal digits.
bool settingNumericText(const std::wstring& text);

// What every dialog of a library node keeps: the library, the node it edits
// (or, adding, the node it adds under), and whether OK changed the library.
class SettingLibNodeEditor {
 public:
  std::uint32_t GetNode() const { return node_; }
  bool IsAdd() const { return add_; }
  bool changed = false;

 protected:
  SettingLibNodeEditor(const SettingLibrary& library, std::uint32_t node, bool add)
      : library_(library), node_(node), add_(add) {}

  // Adds the node of `kind` below `zone` with the record, then has
  // `addMembers` (when given) add its members below it; a member that fails
  // takes the node away again, nothing half written. The editor then shows
  // the new node.
  SettingOutcome addNode(std::uint32_t zone, std::uint32_t kind, const void* record, std::size_t size,
                         const std::function<bool(std::uint32_t created)>& addMembers = {});
  // Each declarator member of the edited node with its record, in the
  // model's order; a member whose record cannot be read is left out.
  void eachMember(
      const std::function<void(const _VKT_SETTING_DECLARATOR_NODEVALUE& record, std::uint32_t id)>& take) const;
  // The checks a declaration's OK starts with, in order: a zone chosen, the
  // type given where the declaration has one (`type` null: none), the name
  // given (else `nameMissing`), then the name cut to 259 units against the
  // library's names; `newName` takes the cut name.
  SettingOutcome checkDeclaration(std::uint32_t zone, const std::wstring* type, const std::wstring& name,
                                  const wchar_t* nameMissing, const std::wstring& oldName, std::wstring& newName) const;

  const SettingLibrary& library_;
  std::uint32_t node_;
  bool add_;
};

// The define dialog: ID, String and Format.
class SettingLibDefineEditor : public SettingLibNodeEditor {
 public:
  static const std::vector<std::wstring>& Formats();  // "string" ... "macro"
  SettingLibDefineEditor(const SettingLibrary& library, std::uint32_t node, bool add);
  void Open();
  std::wstring id, text, format;
  // A new format chosen: refused (with the reference message, the format
  // back at "numeric") when an existing numeric define in use leaves it.
  SettingOutcome ChangeFormat(const std::wstring& newFormat);
  SettingOutcome OK(std::uint32_t zone);

 private:
  std::wstring oldId_, oldText_, oldFormat_;
};

// The typedef dialog: Type, Coding Name, Display Name.
class SettingLibTypedefEditor : public SettingLibNodeEditor {
 public:
  SettingLibTypedefEditor(const SettingLibrary& library, std::uint32_t node, bool add);
  void Open();
  std::vector<std::wstring> types;  // the nine basic types, then the data types sorted
  std::wstring type, name, display;
  SettingOutcome OK(std::uint32_t zone);

 private:
  std::wstring oldName_;
};

struct SettingLibEnumRow {
  std::wstring name, display, value;
  std::uint32_t node = 0;
};

// The member dialog's check: a name, not another row's.
SettingOutcome settingLibCheckMember(const std::vector<std::wstring>& rowNames, const std::wstring& oldName,
                                     const std::wstring& newName, const wchar_t* emptyMessage,
                                     const wchar_t* existedMessage);

// The enum dialog: Type, Coding Name, Display Name and the member rows.
class SettingLibEnumEditor : public SettingLibNodeEditor {
 public:
  static const std::vector<std::wstring>& Types();  // "u8" ... "s64"
  SettingLibEnumEditor(const SettingLibrary& library, std::uint32_t node, bool add);
  void Open();
  std::wstring type, name, display;
  std::vector<SettingLibEnumRow> rows;
  std::vector<std::wstring> RowNames() const;

  SettingOutcome AddMember(const std::wstring& memberName, const std::wstring& value, const std::wstring& memberDisplay);
  SettingOutcome DeleteMember(std::size_t row);
  SettingOutcome EditMember(std::size_t row, const std::wstring& memberName, const std::wstring& value,
                            const std::wstring& memberDisplay, bool memberChanged);
  // A dragged row; false when refused (an existing enum, a row outside).
  bool Drop(std::size_t from, std::size_t to);
  SettingOutcome OK(std::uint32_t zone);

 private:
  std::uint32_t addMemberNode(std::uint32_t parent, const SettingLibEnumRow& row) const;
  std::wstring oldName_;
};

struct SettingLibStructRow {
  std::wstring type, name;
  bool compileOption = false;
  std::uint32_t node = 0;
};

// The struct dialog: Coding Name, Display Name, compile options and the
// member rows; a new struct keeps its member records until OK.
class SettingLibStructEditor : public SettingLibNodeEditor {
 public:
  SettingLibStructEditor(const SettingLibrary& library, std::uint32_t node, bool add);
  void Open();
  std::wstring name, display, compileOptions;
  std::vector<SettingLibStructRow> rows;
  std::deque<_VKT_SETTING_DECLARATOR_NODEVALUE> kept;
  std::vector<std::wstring> RowNames() const;

  SettingOutcome AddMember(const _VKT_SETTING_DECLARATOR_NODEVALUE& record);
  SettingOutcome DeleteMember(std::size_t row);
  // The record the member dialog edits; false when there is none.
  bool MemberRecord(std::size_t row, _VKT_SETTING_DECLARATOR_NODEVALUE& record) const;
  SettingOutcome EditMember(std::size_t row, const _VKT_SETTING_DECLARATOR_NODEVALUE& record);
  bool Drop(std::size_t from, std::size_t to);
  SettingOutcome OK(std::uint32_t zone);
  void Cancel() { kept.clear(); }

 private:
  std::wstring oldName_;
  _VKT_SETTING_STRUCT_NODEVALUE record_{};
};

// The member dialog's fields as MakeMemberRecord turns them into a record.
struct SettingLibMemberFields : SettingDeclaratorFields {
  bool isStatic = false, isConst = false, isPointer = false, isMacro = false;
};
_VKT_SETTING_DECLARATOR_NODEVALUE settingLibMakeMemberRecord(const SettingLibMemberFields& fields);
SettingLibMemberFields settingLibMemberFieldsOf(const _VKT_SETTING_DECLARATOR_NODEVALUE& record);

// What a type chosen in the member dialog does to the other controls.
struct SettingLibTypeEffect {
  bool dim1Enabled = true, dim2Enabled = true;
  bool clearDim1 = false, clearDim2 = false;
  bool inputEnabled = true;
  int inputSelection = -1;  // -1: none
};
SettingLibTypeEffect settingLibTypeChanged(ISettingCalls& calls, const std::wstring& category,
                                           const std::vector<std::wstring>& types, int position,
                                           const std::vector<std::wstring>& inputTypes);

// A sync record of the library dialogs (names cut to the record's fields).
_VKT_SETTING_SYNCINFO settingSyncRecord(std::uint32_t operation, std::uint32_t node, const std::wstring& oldName,
                                        const std::wstring& newName, const std::wstring& value = {});

}  // namespace vkt::ui
