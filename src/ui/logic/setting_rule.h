// The data rule editor without its window: the rows of the category's data
// (folders by group path, data items, element rows) built from the data
// zones, their column texts, the folder, data and value commands, drops,
// find, the save stamp, saving, reset and export; and the checks and records
// of the Add Data Wizard and the Edit Data dialog.
//
// A data zone is one setting item of the category. The declarators the
// values stand for may live in the zone's own tree or in the category's; the
// editor reads and writes a declarator where it lives.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/logic/setting_calls.h"
#include "ui/logic/setting_node_form.h"

namespace vkt::ui {

// The record of one data or element row (cut to the field lengths less one).
struct _VKT_SETTING_CLIENTINFO {
  std::wstring dataZone;  // 259
  std::uint32_t nodeId = 0;
  std::uint32_t declaratorId = 0;
  std::uint32_t valueType = 0;
  std::wstring inputParam, groupPath, typeName, codingName, displayName;  // 259 each
  std::wstring valueText, clientDefaultText;                              // 1023 each
  std::uint32_t hasCompileOptions = 0;
  std::uint32_t rowFlags = 0;  // 4 item with sub-values, 0x14 scalar item, 0x10 element
};

// The find dialog's criteria; an empty text is not used.
struct RULE_FIND_CONDITION {
  std::wstring dataZone, type, codingName, displayName, value, clientDefault;  // 259 each
};

enum SettingRowKind : int {
  SRK_ROOT = 0,
  SRK_FOLDER = 1,
  SRK_DATA = 3,
  SRK_ELEMENT_FOLDER = 5,
  SRK_ELEMENT = 6,
  SRK_SCALAR = 7,
};

// Context-menu commands.
enum SettingRuleCommand : int {
  SRC_ADD_FOLDER = 32955,
  SRC_DELETE_FOLDER = 32957,
  SRC_EDIT_FOLDER = 32958,
  SRC_ADD_DATA = 32971,
  SRC_DELETE_DATA = 32972,
  SRC_EDIT_DATA = 32973,
  SRC_EDIT_VALUE = 32961,
  SRC_EDIT_DEFAULT = 32980,
  SRC_INPUT_TYPE = 32967,
};
// The popup of a row kind: its commands, 0 standing for a separator; empty
// for no menu (client mode offers only Edit Value on value rows).
std::vector<int> SettingRulePopup(bool engineer, int rowKind);

struct SettingRuleRow {
  int kind = SRK_ROOT;
  std::wstring text;
  int parent = -1;
  std::vector<int> children;
  std::uint32_t node = 0;           // the record's value node; 0 for none
  std::vector<std::wstring> cells;  // columns 1.. (column 0 is the text)
  bool expanded = false;
};

// The model's text of a value as a column shows it (value kinds 0, 1, 7 to
// 11 change it); `capacity` as the row holds it (260 built, 1024 refreshed).
std::wstring SettingRuleFormatValue(ISettingCalls& calls, const std::wstring& category,
                                    const _VKT_SETTING_CLIENTINFO& record, const std::wstring& text,
                                    bool clientDefault, bool engineer, std::size_t capacity);

// True for an enum and for types that lead, through typedefs, to a basic
// type; false for a struct, any other kind, an unreadable node or a loop.
bool SettingRuleIsBasicType(ISettingCalls& calls, const std::wstring& category, const std::wstring& zone,
                            const std::wstring& type);

// Where a zone's declarators are added: the zone's main structure, else the
// category's structure the zone's main initializer is of.
struct SettingMainStruct {
  std::uint32_t id = 0;
  bool inCategory = false;
};
SettingMainStruct SettingRuleMainStruct(ISettingCalls& calls, const std::wstring& category, const std::wstring& zone);
// The declarators below a main structure (records that cannot be read are
// skipped).
std::vector<std::pair<std::uint32_t, _VKT_SETTING_DECLARATOR_NODEVALUE>> SettingRuleDeclarators(
    ISettingCalls& calls, const std::wstring& category, const std::wstring& zone, const SettingMainStruct& main);
// A declarator record read or written where it lives.
bool SettingRuleReadDeclarator(ISettingCalls& calls, const std::wstring& category, const std::wstring& zone,
                               std::uint32_t declarator, _VKT_SETTING_DECLARATOR_NODEVALUE& record);
bool SettingRuleWriteDeclarator(ISettingCalls& calls, const std::wstring& category, const std::wstring& zone,
                                std::uint32_t declarator, const _VKT_SETTING_DECLARATOR_NODEVALUE& record);
// The display name of a node where it lives.
std::wstring SettingRuleNodeName(ISettingCalls& calls, const std::wstring& category, const std::wstring& zone,
                                 std::uint32_t node);
// One change record.
_VKT_SETTING_SYNCINFO SettingSyncRecord(std::uint32_t operation, std::uint32_t handle, const std::wstring& third);

// ----- the Add Data Wizard -----
// Step 1: data zone, type (and its kind), dimensions; step 2: names, group,
// config item and compile options; step 3: input type and parameter, bounds.
struct SettingWizardFields : SettingDeclaratorFields {
  SettingWizardFields() { inputType = 14; }
  std::wstring dataZone;
  std::uint32_t typeKind = 1;
  std::wstring groupId, cfgItemId;
};
// Step 1's Next: the first failing check's message, or empty.
std::wstring SettingWizardStep1Check(ISettingCalls& calls, const std::wstring& category, const SettingWizardFields& f);
// Step 2's check for Next (`next`) or Previous; ok for Previous whatever it
// found, the message shown all the same.
SettingOutcome SettingWizardStep2Check(ISettingCalls& calls, const std::wstring& category, const std::wstring& zone,
                                       const std::wstring& codingName, bool next);
// The record of the new declarator.
_VKT_SETTING_DECLARATOR_NODEVALUE SettingWizardRecord(const SettingWizardFields& f);

// ----- the Edit Data dialog -----
struct SettingEditDataFields : SettingDeclaratorFields {
  std::wstring dataZone, groupId, cfgItemId;
  bool dim1Enabled = false, dim2Enabled = false;
};
// The fields of a declarator; false when its record cannot be read.
bool SettingEditDataOpen(ISettingCalls& calls, const std::wstring& category, const std::wstring& zone,
                         std::uint32_t declarator, SettingEditDataFields& f);
// Update: the checks, the write and the sync; when the sync fails the old
// record is written back. ok when the dialog may close.
SettingOutcome SettingEditDataUpdate(ISettingCalls& calls, const std::wstring& category, const std::wstring& zone,
                                     std::uint32_t declarator, const SettingEditDataFields& f);

// ----- the editor -----
class SettingRuleModel {
 public:
  // `category`: the setting category's node path.
  SettingRuleModel(ISettingCalls& calls, std::wstring category, bool engineer);

  ISettingCalls& Calls() const { return calls_; }
  const std::wstring& Category() const { return category_; }
  bool Engineer() const { return engineer_; }
  // 1 editable, 2 read-only (the global project is a customize project).
  int EditingMode() const { return editingMode_; }
  bool Editable() const { return editingMode_ == 1; }
  bool modified = false;

  // The data zones (node paths) and their names (the text after the last "\").
  const std::vector<std::wstring>& Zones() const { return zones_; }
  std::vector<std::wstring> ZoneNames() const;
  std::wstring ZonePathOf(const std::wstring& name) const;
  static std::wstring ZoneName(const std::wstring& path);

  // Columns: engineer tree 0, type 1, name 2, display 3, visible 4, value 5,
  // client default 6, compile options 7; client tree 0, value 1.
  int ColumnCount() const { return engineer_ ? 8 : 2; }
  int ValueColumn() const { return engineer_ ? 5 : 1; }
  int DefaultColumn() const { return engineer_ ? 6 : 2; }

  // Rows: 0 is "Setting". Removed rows stay as dead entries (parent -1).
  bool Load();
  const SettingRuleRow& Row(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
  std::size_t RowCount() const { return rows_.size(); }
  bool Alive(int row) const;
  void SetExpanded(int row, bool expanded) { rows_.at(static_cast<std::size_t>(row)).expanded = expanded; }
  const _VKT_SETTING_CLIENTINFO* RecordOf(int row) const;
  std::wstring Cell(int row, int column) const;
  // The first live row whose path of texts below "Setting" is `path`.
  int FindRow(const std::vector<std::wstring>& path) const;
  int FindRowOfNode(std::uint32_t node) const;

  // Data rows for a value node; the row or -1.
  int AddDataRow(std::uint32_t value, const std::wstring& zone);
  void RefreshRow(int row);
  // After a value dialog's OK on the row (column value or client default).
  void AfterValueEdit(int row, bool clientDefault, const std::wstring& text);
  void AfterInputType(int row);

  // Folders.
  int AddSubFolder(int row, const std::wstring& name);
  bool IsFolderEmpty(int row) const;
  // False: "The folder is not empty!".
  bool DeleteFolder(int row);
  void EditFolder(int row, const std::wstring& name);
  // The group path a folder row stands for (empty when an empty text is on
  // the way) or a data row's record's group path.
  std::wstring GroupPathOf(int row) const;

  // Add Data's end: adds the declarator, syncs and builds its row.
  SettingOutcome AddData(const _VKT_SETTING_DECLARATOR_NODEVALUE& record, const std::wstring& zone, int& newRow);
  // The question "Delete %s ?" text and the deletion.
  std::wstring DeleteQuestion(int row) const;
  SettingOutcome DeleteData(int row);
  // After Edit Data's OK: the row rebuilt; the new row.
  int RebuildRow(int row);

  enum class Drop { Refused, Unchanged, Changed };
  Drop DropOn(int dragged, int target);

  // Find from `from` (-1: the root); the matching row, or -1.
  int Find(const RULE_FIND_CONDITION& condition, bool next, int from);
  bool MatchRow(const RULE_FIND_CONDITION& condition, int row) const;

  void UpdateFileVersion(const std::wstring& zone);
  // Saves every zone; false with "Save fail!".
  bool SaveDataZones();
  bool Reload();
  // Client Reset / engineer Export: every record's value to the client value
  // (client) or client default (engineer). Saves the zones afterwards so
  // memory and files agree; false when that failed.
  bool ResetOrExport();

  // The clock of the save stamp (tests fix it).
  std::function<std::uint32_t()> now;

 private:
  int newRow(int parent, int kind, const std::wstring& text, bool sorted);
  int makeFolderPath(const _VKT_SETTING_CLIENTINFO& record, int kind, std::wstring& last);
  void addNodeChildren(const std::wstring& zone, const _VKT_SETTING_NODEDATA& node);
  void addElementRows(std::uint32_t value, const std::wstring& zone, const std::wstring& path, int index);
  bool readValue(const std::wstring& zone, std::uint32_t value, std::uint32_t mode, VKT_SETTING_VALUE_DATA& out);
  void typeOf(const VKT_SETTING_VALUE_DATA& value, const _VKT_SETTING_DECLARATOR_NODEVALUE& decl,
              _VKT_SETTING_CLIENTINFO& record) const;
  std::wstring displayTextOf(const _VKT_SETTING_CLIENTINFO& record);
  void fillCells(int row, std::size_t capacity);
  void removeDataRow(int row);
  void setGroupPath(int row, const std::wstring& group);
  void detach(int row);

  ISettingCalls& calls_;
  std::wstring category_;
  bool engineer_;
  int editingMode_ = 1;
  std::vector<std::wstring> zones_;
  std::vector<SettingRuleRow> rows_;
  std::map<std::uint32_t, _VKT_SETTING_CLIENTINFO> records_;
};

}  // namespace vkt::ui
