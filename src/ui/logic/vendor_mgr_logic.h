// The vendor manager's table without a window: the engine vendors of one IME
// or handwriting category as the grid shows them, the vendor editor's checks,
// the clash checks of Add and Edit, the in-use check of Delete, row drags and
// OK, which replaces the category's table and saves it. Nothing reaches the
// model before OK; Cancel simply drops the logic.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui/logic/grid_logic.h"
#include "ui/logic/prj_setting_logic.h"

class CXResBase;

namespace vkt::ui {

struct VendorRow {
  std::wstring code, name, id;
  bool operator==(const VendorRow&) const = default;
};

// The vendor editor's OK: the first failing check's message (shown with the
// caption "Error"), or empty when the trimmed values pass. The code is "0x"
// and hexadecimal digits read up to the first other character, 1 to 255;
// it holds at most 31 characters (its record field).
std::wstring checkVendorValues(const std::wstring& code, const std::wstring& name, const std::wstring& id);

class VendorManagerLogic : private SettingsNodeLogic {
 public:
  enum Mode { Ime = 0, Handwriting = 1 };
  VendorManagerLogic(CXResBase* root, Mode mode, std::wstring categoryPath, SettingsPrompt prompt);

  // "IME Vendor Manager" or "Handwriting Vendor Manager".
  std::wstring Caption() const;
  // Reads the category's table (a failed read leaves the grid empty).
  void Open();
  // Only a category of a base group (three levels up is "\Solution",
  // "\Solution\system" or "\Solution\default") is edited.
  bool Editable() const { return editable_; }
  const std::vector<VendorRow>& Rows() const { return rows_; }

  // The editor's values for a new row: false, with the clash shown, when a
  // row has the code or the ID (texts compared exactly): the editor opens
  // again with them. True: appended.
  bool Add(const VendorRow& values);
  // The same for row `row`, whose own code and ID never clash; the old and
  // the new name join the rename list.
  bool Edit(int row, const VendorRow& values);
  // Delete: refused with the list of the items whose vendor is the row's
  // code (case ignored); else asks. True when the row is gone.
  bool Delete(int row);
  void Move(int dragged, int target) { moveDraggedRow(rows_, dragged, target); }

  // OK: replaces the category's table with the rows top to bottom and saves
  // the category. False (nothing shown) when either fails: the dialog stays.
  bool OK();
  // The renames of the accepted edits, in order, for the open editors.
  const std::vector<std::pair<std::wstring, std::wstring>>& Renames() const { return renames_; }
  // The category type of the editors that get the renames.
  std::uint32_t EditorType() const;

 private:
  bool clashes(const VendorRow& values, int skipRow) const;

  Mode mode_;
  bool editable_ = false;
  std::vector<VendorRow> rows_;
  std::vector<std::pair<std::wstring, std::wstring>> renames_;
};

}  // namespace vkt::ui
