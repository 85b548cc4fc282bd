/*
 * Shows one third party item and writes the user's edits straight into its document model.
 * BuildControls creates the controls and joins the compile option panel to the document through
 * hooks, then the first OnUpdate fills the fields and the option lists. Description edits, option
 * changes and a newly chosen file each go to the document through its setters. The flags tried_
 * and filled_ hold the order: the fill runs once, and description changes count only after the
 * fields are filled.
 */
#include "ui/editors/third/xthird_form_view.h"

#include <algorithm>

#include <wx/filedlg.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "client/client.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/choosers.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/msgbox.h"

namespace vkt::ui {

wxIMPLEMENT_DYNAMIC_CLASS(CXThirdDoc, CAPDoc);
wxIMPLEMENT_DYNAMIC_CLASS(CXThirdFormView, CAPFormView);

void CXThirdFormView::BuildControls() {
  wxPanel* p = panel_;
  AddPropertyLabels(IDC_PROPERTIES,
                    {{IDC_ID_LABEL, "ID:"}, {IDC_FILE_LABEL, "File:"}, {IDC_DESCRIPTION_LABEL, "Description:"}});
  id_ = AddReadOnlyEdit(IDC_ID);
  file_ = AddReadOnlyEdit(IDC_FILE);
  // No pointer is kept to this button. Its click is bound on the panel by ID at the end of this
  // method.
  new wxButton(p, IDC_BROWSE, "...");
  AddDescriptionEdit(IDC_DESCRIPTION, [this](const std::wstring& text) {
    // The fill's own change is not an edit.
    if (filled_) Doc().SetDescription(text);
  });
  new wxStaticBox(p, IDC_OPTIONS, "Compile Options");
  new wxStaticText(p, IDC_AVAILABLE_LABEL, "Available");
  new wxStaticText(p, IDC_ASSIGNED_LABEL, "Assigned");
  CompileOptionPanel::Parts parts;
  // The available list sorts its rows and allows several to be selected, while the assigned list
  // is limited to a single selection.
  parts.available = new CGridList(p, IDC_AVAILABLE, wxLC_REPORT | wxLC_SORT_ASCENDING | wxLC_HRULES | wxLC_VRULES);
  parts.assigned = new CGridList(p, IDC_ASSIGNED, wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
  parts.assign = new wxButton(p, IDC_ASSIGN, ">>");
  parts.remove = new wxButton(p, IDC_UNASSIGN, "<<");
  parts.statement = new wxTextCtrl(p, IDC_EXPRESSION);
  parts.arrow = new wxButton(p, IDC_ADD_EXPRESSION, "-->");
  new wxStaticText(p, IDC_COMMENT_LABEL, "Description:");
  new wxStaticText(p, IDC_RESULT_LABEL, "Assigned Result:");
  parts.description = AddReadOnlyEdit(IDC_COMMENT);
  parts.result = AddReadOnlyEdit(IDC_RESULT);
  // The hooks are the panel's way to the item. take and giveUp change the document and report
  // success each time, so this editor never turns down an option itself. They capture the view,
  // which is sound because the view owns the panel through options_.
  CompileOptionHooks hooks;
  hooks.describe = [](const std::wstring& option) {
    return ProjectOptionComment(Solution_rootNode(GetSolutionHandle()), option);
  };
  hooks.take = [this](const std::wstring& entry) {
    Doc().AddOption(entry);
    return OptionTake::Taken;
  };
  hooks.giveUp = [this](const std::wstring& entry) {
    Doc().RemoveOption(entry);
    return OptionGiveUp::Removed;
  };
  hooks.warn = [this](const CompileOptionRefusal& r) { warn(r.text, r.caption); };
  options_ = std::make_unique<CompileOptionPanel>(CompileOptionHost::Third, parts, std::move(hooks));

  p->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseFile(); }, IDC_BROWSE);
}

void CXThirdFormView::OnUpdate(wxView*, wxObject*) {
  // Later updates do nothing, so they can't overwrite what the user has typed. tried_ is set
  // before the fill, so a failed fill is not repeated either.
  if (tried_ || GetDocument() == nullptr) return;
  tried_ = true;
  id_->ChangeValue(Doc().GetID());
  file_->ChangeValue(Doc().GetFile());
  description_->ChangeValue(Doc().GetDescription());
  // Set only after the fields have their text. From here on the description callback writes to the
  // document.
  filled_ = true;
  if (!fillOptionLists()) return;
  EnableButton(IDC_ASSIGN, false);
  EnableButton(IDC_UNASSIGN, false);
  EnableButton(IDC_ADD_EXPRESSION, false);
  Relayout();
}

bool CXThirdFormView::fillOptionLists() {
  const CompileOptionPanel::Parts& parts = options_->GetParts();
  for (CGridList* list : {parts.available, parts.assigned}) {
    // ClearAll drops the columns along with the rows, so the single column is added again each
    // time.
    list->ClearAll();
    list->AppendColumn("Option", wxLIST_FORMAT_CENTRE, 500);
  }
  std::vector<std::wstring> names;
  // On failure both lists keep their column but stay empty, and OnUpdate ends early.
  if (Project_getOptionMakList(Solution_rootNode(GetSolutionHandle()), names) != VKT_SUCCESS) return false;
  std::sort(names.begin(), names.end());
  options_->ShowAvailable(names);
  // A copy is sorted for display, so the order held by the document stays as it is.
  std::vector<std::wstring> options(Doc().GetAssignedOptions().begin(), Doc().GetAssignedOptions().end());
  std::sort(options.begin(), options.end());
  options_->ShowAssigned(options_->Logic().MergeRows(options, {}, false), false);
  options_->ShowResult();
  return true;
}

void CXThirdFormView::warn(const std::wstring& text, const std::wstring& caption) {
  ShowMessageBox(text, caption, wxOK, panel_);
}

void CXThirdFormView::OnBrowseFile() {
  const std::wstring current = file_->GetValue().ToStdWstring();
  const std::size_t cut = current.find_last_of(L"/\\");
  // The chooser starts in the current file's folder: "D:/sdk/a.dll" gives "D:/sdk". A bare file
  // name or an empty field gives no start folder.
  const std::wstring folder = cut == std::wstring::npos ? std::wstring() : current.substr(0, cut);
  const wxString chosen =
      ChooseFile(panel_, "Open", "Third Party Files (*.*)|*", wxFD_OPEN | wxFD_FILE_MUST_EXIST, folder);
  if (chosen.empty()) return;
  // The check gets both the old and the new path and runs before anything is stored, so a refused
  // file leaves the document and the field unchanged.
  if (const NewItemRefusal r = CheckOtherThirdFile(current, chosen.ToStdWstring())) {
    warn(r.text, r.caption);
    return;
  }
  Doc().SetFile(chosen.ToStdWstring());
  file_->ChangeValue(chosen);
}

void CXThirdFormView::LayoutControls() {
  if (panel_ == nullptr) return;
  const wxSize client = panel_->GetClientSize();
  // The properties box takes the top 140 pixels and the option area starts at Z, 160 below Y. For
  // a client area of 900 by 450, W is 880, H is 430 and Z is 170. The available list is then 300
  // by 90 and ends at x 325, just left of the arrow buttons at 330, and the assigned list starts
  // at 445. The offsets depend on each other, so a moved row needs its neighbours checked.
  const int X = 10, Y = 10, W = client.x - 20, H = client.y - 20, Z = Y + 160;
  Place(IDC_PROPERTIES, X, Y, W, 140);
  PlaceLabelled(IDC_ID_LABEL, IDC_ID, X, Y + 15, W - 150);
  PlaceLabelled(IDC_FILE_LABEL, IDC_FILE, X, Y + 55, W - 250);
  Place(IDC_BROWSE, X + W - 130, Y + 55, 100, 20);
  PlaceLabelled(IDC_DESCRIPTION_LABEL, IDC_DESCRIPTION, X, Y + 95, W - 150);
  Place(IDC_OPTIONS, X, Z, W, H - 160);
  Place(IDC_AVAILABLE_LABEL, X + 15, Z + 25, 150, 20);
  Place(IDC_AVAILABLE, X + 15, Z + 45, W / 2 - 140, H - 340);
  Place(IDC_EXPRESSION, X + 15, Z + H - 275, W / 2 - 140, 20);
  Place(IDC_ADD_EXPRESSION, X + W / 2 - 120, Z + H - 275, 100, 20);
  Place(IDC_ASSIGN, X + W / 2 - 120, Z + 70, 100, 20);
  Place(IDC_UNASSIGN, X + W / 2 - 120, Z + 95, 100, 20);
  Place(IDC_ASSIGNED_LABEL, X + W / 2 - 5, Z + 25, 150, 20);
  Place(IDC_ASSIGNED, X + W / 2 - 5, Z + 45, W / 2 - 35, H - 300);
  PlaceLabelled(IDC_COMMENT_LABEL, IDC_COMMENT, X, Z + H - 230, W - 150);
  PlaceLabelled(IDC_RESULT_LABEL, IDC_RESULT, X, Z + H - 190, W - 150);
}

}  // namespace vkt::ui
