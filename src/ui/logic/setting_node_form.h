// The node dialogs of the settings editor, window-free: for each node kind
// with editable data the controls of its dialog (id, label, control, the
// record field each fills), its checks in order, and the procedure that
// reads the node's record, checks the typed texts and stores the record or
// creates the node. The dialog window only shows the controls and hands
// their texts to SettingNodeEditor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/logic/setting_calls.h"

namespace vkt::ui {

enum class SettingControl {
  Edit,           // one-line edit
  ReadOnly,       // read-only edit (filled by a "..." chooser)
  MultiLine,      // multi-line edit, Enter makes new lines
  Combo,          // combo box with an edit
  DropList,       // drop-down list
  Check,          // check box
  CheckDisabled,  // check box the user cannot change
  Dims,           // the declarator's dimension grid
};

struct SettingField {
  int id = 0;
  std::wstring label;
  SettingControl control = SettingControl::Edit;
  std::size_t offset = 0;  // byte offset of the field in the record
  std::size_t units = 0;   // UTF-16 units of a text field (a text keeps units - 1)
  std::wstring chooserFilter;  // "...": the file filter, empty without a chooser
};

struct SettingNodeForm {
  int kind = 0;
  int dialogId = 0;
  std::wstring caption;
  std::size_t recordSize = 0;
  std::vector<SettingField> fields;
  // Checks in order: the control whose empty text shows the message.
  std::vector<std::pair<int, std::wstring>> emptyChecks;
};

// The form of a node kind; null for kinds without a dialog.
const SettingNodeForm* settingNodeForm(int kind);

// The nine basic types at positions 0 to 8.
const std::vector<std::wstring>& settingBasicTypes();

// What a check or a store answered: ok, or a message for a box (empty: the
// dialog stays open without a message).
struct SettingOutcome {
  bool ok = false;
  std::wstring message;
  std::wstring caption;
  static SettingOutcome done() { return {true, {}, {}}; }
  static SettingOutcome fail(std::wstring text, std::wstring caption = L"Warning") {
    return {false, std::move(text), std::move(caption)};
  }
};

// Control ids the procedure treats apart.
inline constexpr int kSettingFilePath = 1278;
inline constexpr int kSettingDeclInputType = 1305;
inline constexpr int kSettingDeclDims = 1308;
inline constexpr int kSettingDeclStatic = 1302;
inline constexpr int kSettingDeclConst = 1301;
inline constexpr int kSettingInitType = 1347;
inline constexpr int kSettingInitWpb = 1349;
inline constexpr int kSettingInitConst = 1355;

// One opening of a node dialog: in edit mode (add = false) on `node`, in add
// mode under the parent `node`. With an empty item path the category's own
// tree is used (SettingCate_ calls on `category`).
class SettingNodeEditor {
 public:
  SettingNodeEditor(ISettingCalls& calls, int kind, std::uint32_t node, bool add, std::wstring item,
                    std::wstring category);

  // Reads the record (edit mode) and fills texts, checks, dims and lists.
  void Open();

  const SettingNodeForm& Form() const { return *form_; }
  bool IsAdd() const { return add_; }
  // The node handle the dialog holds: after a successful add, the new one.
  std::uint32_t GetNode() const { return node_; }

  // The controls' contents by control id (the window reads and writes them).
  std::map<int, std::wstring> texts;
  std::map<int, bool> checks;
  std::vector<std::wstring> dims;  // the declarator's grid rows
  // The entries of a combo or drop-down list by control id.
  std::map<int, std::vector<std::wstring>> lists;

  // OK: checks in order, fills the record and stores or creates the node.
  SettingOutcome OK();

  // The declarator grid's Add: "Max dim is 2" with two rows; else the row
  // is inserted at `at` (clamped); an empty text adds nothing.
  SettingOutcome AddDim(std::size_t at, const std::wstring& text);

 private:
  SettingOutcome checkFile();
  void fill(std::vector<unsigned char>& record) const;
  bool readRecord(std::vector<unsigned char>& record);

  ISettingCalls& calls_;
  const SettingNodeForm* form_;
  std::uint32_t node_;
  bool add_;
  std::wstring item_, category_;
  std::vector<unsigned char> record_;
  std::wstring rememberedPath_;
  bool rememberedStatic_ = false, rememberedConst_ = false;
};

// The fields of a declarator record that each of its editors shows (the
// library's struct member, the rule editor's data dialog and its wizard):
// type, coding and display name, input module and its parameter, bounds,
// dimensions and compile options.
struct SettingDeclaratorFields {
  std::wstring type, name, display;
  int inputType = -1;
  std::wstring inputParam, minimum, maximum, dim1, dim2, compileOptions;
};
SettingDeclaratorFields settingDeclaratorFieldsOf(const _VKT_SETTING_DECLARATOR_NODEVALUE& record);

// A row dragged in one of the settings editor's grids: row `from` goes to
// `to`, or one above it when it came from above. False for a row outside.
template <class Row>
bool settingMoveRow(std::vector<Row>& rows, std::size_t from, std::size_t to) {
  if (from >= rows.size() || to >= rows.size()) return false;
  if (from == to) return true;
  Row moved = std::move(rows[from]);
  rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(from));
  rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(from < to ? to - 1 : to), std::move(moved));
  return true;
}

// Where the declarator grid's Add puts a row: at the end before any click on
// the grid, at index 1 after a click on no row (`row` -1), just after the
// clicked row; nothing when that row's text is empty.
std::optional<std::size_t> settingDimInsertIndex(const std::vector<std::wstring>& dims, bool clicked, int row);

// The file name of a path: the text after the last "\" or "/".
std::wstring settingFileNameOf(const std::wstring& path);

}  // namespace vkt::ui
