// "Font Type Manager" (dialog 272): the font types of the global font
// category, the fonts available and those assigned to the selected type.
// Everything stays in the dialog's document until OK, which sends the types,
// refreshes the open font editors and saves the category.
#pragma once

#include <string>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "ui/controls/ap_dialog.h"
#include "ui/controls/grid_list.h"
#include "ui/logic/font_docs.h"
#include "ui/logic/sent_changes.h"

namespace vkt::ui {

// The dialog's own document: it has no window and no template.
using CXFontCateDoc = FontCateDoc;

class CXFontCateDlg : public CAPDialog {
 public:
  enum {
    IDC_TYPE_LIST = 1647,
    IDC_AVAILABLE = 1648,
    IDC_ASSIGNED = 1649,
    IDC_ADD = 1651,
    IDC_UNASSIGN = 1652,
    IDC_ASSIGN = 1653,
    IDC_REMOVE = 1654,
    IDC_CURRENT = 1655,
  };
  CXFontCateDlg(wxWindow* parent, const std::wstring& categoryPath);

  // The user's actions, reached by the window events and by tests.
  void OnClickTypeList(int row);
  void OnClickAvailable(int row);
  void OnClickAssigned(int row);
  void OnAdd();
  void OnRemove();
  void OnAssign();
  void OnUnassign();
  void OnDrop(int dragged, int target);
  void OnOK();
  void OnCancel();

  CGridList* GetTypeList() const { return types_; }
  CGridList* GetAvailableList() const { return available_; }
  CGridList* GetAssignedList() const { return assigned_; }
  const CXFontCateDoc& GetDoc() const { return doc_; }

 private:
  void fillTypes();
  void fillAssigned();
  void enable(int id, bool on);
  // Assigns (true) or unassigns the font of `row` of `list` to or from the
  // current type, when editable and the check passes.
  void moveFont(CGridList* list, int row, bool assign);
  // The message of a check, owned by the dialog.
  bool refused(const FontTypeMessage& m);

  std::wstring category_;
  CXFontCateDoc doc_;
  // What a failed OK left in the category, for Cancel to take back.
  SentChanges sent_;
  CGridList *types_, *available_, *assigned_;
  wxTextCtrl* current_;
  wxButton* ok_ = nullptr;
  int selType_ = -1, selAvailable_ = -1, selAssigned_ = -1;
};

}  // namespace vkt::ui
