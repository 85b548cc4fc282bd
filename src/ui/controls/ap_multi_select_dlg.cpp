/*
 * Puts the check-list panel into a dialog of its own with OK and Cancel. OnOK copies the panel's
 * checked names into result_, which GetSelectedItems hands out afterwards.
 */
#include "ui/controls/ap_multi_select_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "ui/shell/msgbox.h"

namespace vkt::ui {

CAPMultiSelectDlg::CAPMultiSelectDlg(wxWindow* parent, const wxString& caption, const std::list<std::wstring>& items)
    : CAPDialog(parent, 304, caption.Left(259)) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  panel_ = new CAPMultiSelectExDlg(this, items, {});
  top->Add(panel_, 1, wxEXPAND | wxALL, 4);
  AddOKCancel(top, [this] { OnOK(); });
  SetSizerAndFit(top);
  FitCaption(*this);
}

void CAPMultiSelectDlg::OnOK() {
  // The panel appends and counts the whole list, so names left from an earlier OK would let an
  // empty choice pass.
  result_.clear();
  if (panel_->GetSelectedItems(result_) > 0) Finish(wxID_OK);
}

int CAPMultiSelectDlg::GetSelectedItems(std::list<std::wstring>& out) const {
  out.insert(out.end(), result_.begin(), result_.end());
  return static_cast<int>(out.size());
}

}  // namespace vkt::ui
