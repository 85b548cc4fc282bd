// The image type groups of an image item (dialog 309 "Image Type Groupe") and
// the input of one type (313 "Type / Start"). The rules and model calls live
// in ui/logic/image_type_group_logic.h; every change is saved at once, so OK
// only closes the list.
#pragma once

#include <optional>
#include <string>

#include <wx/textctrl.h>

#include "ui/controls/ap_dialog.h"
#include "ui/controls/grid_list.h"
#include "ui/logic/image_type_group_logic.h"

namespace vkt::ui {

class CAPImageTypeGroupInputDlg : public CAPDialog {
 public:
  enum { IDC_TYPE = 1704, IDC_START = 1904, IDC_OK = 1905, IDC_CANCEL = 1906 };
  // `mode` "ADD" or "UPDATE"; in UPDATE the boxes show the old type and start.
  CAPImageTypeGroupInputDlg(wxWindow* parent, ImageTypeGroupLogic& logic, const std::wstring& mode,
                            const std::wstring& oldType = {}, const std::wstring& startText = {});
  void OnOK();
  wxTextCtrl* GetTypeBox() const { return type_; }

 private:
  ImageTypeGroupLogic& logic_;
  bool update_;
  std::wstring oldType_;
  wxTextCtrl* type_;
  wxTextCtrl* start_;
};

class CAPImageTypeGroupDlg : public CAPDialog {
 public:
  enum { IDC_DELETE = 1584, IDC_OK = 1607, IDC_GRID = 1901, IDC_ADD = 1902, IDC_UPDATE = 1903 };
  CAPImageTypeGroupDlg(wxWindow* parent, const std::wstring& itemPath);
  ImageTypeGroupLogic& Logic() { return logic_; }
  CGridList* GetGrid() const { return grid_; }
  void OnAdd();
  void OnUpdate();
  void OnDelete();

 private:
  void fillGrid();
  // The current row's type (column 0), none without a current row.
  std::optional<std::wstring> currentType() const;
  ImageTypeGroupLogic logic_;
  CGridList* grid_;
};

}  // namespace vkt::ui
