/*
 * Builds the two export dialogs and collects the user's choice; the export itself is left to the
 * caller. Each Make first reads the project's file context and answers null after a warning if
 * that fails, which is why the constructors are private. A confirmed dialog stores its result in a
 * member before Finish ends it, so the getters hold that result once the dialog has closed with
 * wxID_OK.
 */
#include "ui/shell/export_prj_dlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/text.h"
#include "ui/logic/export_names.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ui_client.h"
#include "ui/shell/msgbox.h"

namespace vkt::ui {

namespace {

// The global project's file context; false (after the warning) without one.
bool ReadExportContext(_VKT_FILE_CONTEXT& context) {
  // The handle is tested first, so the client is not asked for a context when no solution is open.
  if (GetSolutionHandle() != nullptr && client::projectGetContext(GetSolutionHandle(), context) != VKT_ERR_UNSUCCESSFUL) {
    return true;
  }
  ShowMessageBox("You have to open Base/Delta project before create aciton!", "Warning", wxOK | wxICON_WARNING,
                 nullptr);
  return false;
}

wxTextCtrl* AddReadOnly(wxWindow* parent, wxSizer* sizer, int labelId, const char* label, int id,
                        const std::wstring& text) {
  sizer->Add(new wxStaticText(parent, labelId, label), 0, wxLEFT | wxRIGHT | wxTOP, 8);
  auto* edit = new wxTextCtrl(parent, id, text, wxDefaultPosition, wxSize(420, -1), wxTE_READONLY);
  sizer->Add(edit, 0, wxEXPAND | wxALL, 8);
  return edit;
}

}  // namespace

// ----- Export Project -----------------------------------------------------------------------

std::unique_ptr<CVKTExportPrjDlg> CVKTExportPrjDlg::Make(wxWindow* parent, bool tw3) {
  _VKT_FILE_CONTEXT context{};
  if (!ReadExportContext(context)) return nullptr;
  return std::unique_ptr<CVKTExportPrjDlg>(new CVKTExportPrjDlg(parent, context, tw3));
}

CVKTExportPrjDlg::CVKTExportPrjDlg(wxWindow* parent, const _VKT_FILE_CONTEXT& context, bool tw3)
    : CAPDialog(parent, 258, "Export Project") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  // Folder "/w/demo" with title "demo" shows "/w/demo/demo.xml". This text is more than display:
  // OnBnClickedExport reads it back from the field as the base path for the name check, so its
  // form must suit checkExportProjectName.
  const std::wstring baseLocation =
      plat::fromField(context.baseFolder, 1024) + L"/" + plat::fromField(context.baseTitle, 260) + L".xml";
  const std::wstring deltaFolder = plat::fromField(context.deltaFolder, 1024);
  // An empty delta folder means there is no delta project, and a sentence takes the place of the
  // path. The export handler does not read this field.
  const std::wstring deltaLocation = deltaFolder.empty()
                                         ? std::wstring(L"No delta project to export.")
                                         : deltaFolder + L"/" + plat::fromField(context.deltaTitle, 260) + L".xml";
  base_ = AddReadOnly(this, top, 1608, "Your Base project location:", IDC_BASE_LOCATION, baseLocation);
  delta_ = AddReadOnly(this, top, 1609, "Your Delta project location:", IDC_DELTA_LOCATION, deltaLocation);
  top->Add(new wxStaticText(this, 1610, "Please setup your new project name:"), 0, wxLEFT | wxRIGHT, 8);
  name_ = new wxTextCtrl(this, IDC_NEW_NAME, wxEmptyString, wxDefaultPosition, wxSize(420, -1));
  top->Add(name_, 0, wxEXPAND | wxALL, 8);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  packBox_ = new wxCheckBox(this, IDC_PACK, "Pack TW3 Files");
  // The box is created in both modes and only hidden outside TW3 mode, so GetPackBox never answers
  // null and pack_ stays false while the user cannot reach the box.
  packBox_->Show(tw3);
  packBox_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnBnClickedPack(); });
  row->Add(packBox_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
  row->AddStretchSpacer();
  auto* exportButton = new wxButton(this, IDC_EXPORT, "Export");
  // The name field does not process Enter itself, so Enter there presses this default button.
  exportButton->SetDefault();
  exportButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedExport(); });
  row->Add(exportButton, 0);
  top->Add(row, 0, wxEXPAND | wxALL, 8);
  SetEscapeId(wxID_CANCEL);
  SetSizerAndFit(top);
  name_->SetFocus();
}

void CVKTExportPrjDlg::OnBnClickedExport() {
  // On a refusal the dialog stays open with the typed name intact and target_ unchanged, so the
  // user can correct the name and try again.
  const NameCheck check = checkExportProjectName(base_->GetValue().ToStdWstring(), name_->GetValue().ToStdWstring());
  if (!check.refusal.empty()) {
    ShowMessageBox(check.refusal, "Warning", wxOK | wxICON_WARNING, this);
    return;
  }
  target_ = check.path;
  Finish(wxID_OK);
}

// Flips the flag instead of reading the box. The two agree because both start off and each click
// toggles both once; setting the box with SetValue sends no event and would put them out of step.
void CVKTExportPrjDlg::OnBnClickedPack() { pack_ = !pack_; }

// ----- Export Translation Version -----------------------------------------------------------

std::vector<std::wstring> TranslationLanguages() {
  CXResBase* root = Solution_rootNode(GetSolutionHandle());
  const std::wstring cate = Path_getGlobalCategory(VKT_CATE_LANG);
  std::vector<std::wstring> names;
  std::wstring reference;
  // Either failure gives up the whole list: without the reference name it could not be left out of
  // the offer.
  if (VKT_FAILED(LangCate_getLangCommon(root, cate, names)) || VKT_FAILED(LangCate_getRefLang(root, cate, reference))) {
    return {};
  }
  std::vector<std::wstring> offered;
  for (const std::wstring& name : names) {
    // With names de, en, fr and reference en, the offer is de, fr. The comparison is exact,
    // including case.
    if (name != reference) offered.push_back(name);
  }
  return offered;
}

std::unique_ptr<CVKTExportTranslationVersionDlg> CVKTExportTranslationVersionDlg::Make(wxWindow* parent) {
  _VKT_FILE_CONTEXT context{};
  // The context serves only as the test for an open project; its contents are not passed on.
  if (!ReadExportContext(context)) return nullptr;
  return std::unique_ptr<CVKTExportTranslationVersionDlg>(new CVKTExportTranslationVersionDlg(parent));
}

CVKTExportTranslationVersionDlg::CVKTExportTranslationVersionDlg(wxWindow* parent)
    : CAPDialog(parent, 269, "Export Translation Version") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, "Please select one or more languags to export:"), 0,
           wxLEFT | wxRIGHT | wxTOP, 8);
  // Because wxLB_SORT may reorder the names, a row number is no index into TranslationLanguages().
  // OnBnClickedOk therefore takes the strings from the list itself.
  list_ = new wxListBox(this, IDC_LANGUAGES, wxDefaultPosition, wxSize(320, 220), 0, nullptr,
                        wxLB_SORT | wxLB_EXTENDED);
  for (const std::wstring& name : TranslationLanguages()) list_->Append(wxString(name));
  top->Add(list_, 1, wxEXPAND | wxALL, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedOk(); });
  buttons->Add(ok, 0, wxRIGHT, 8);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
  SetEscapeId(wxID_CANCEL);
  SetSizerAndFit(top);
  FitCaption(*this);
}

void CVKTExportTranslationVersionDlg::OnBnClickedOk() {
  // Clearing first keeps a repeated confirmation from adding names twice. With nothing selected
  // the dialog still ends with wxID_OK, so callers must expect an empty list.
  chosen_.clear();
  for (unsigned i = 0; i < list_->GetCount(); ++i) {
    if (list_->IsSelected(static_cast<int>(i))) chosen_.push_back(list_->GetString(i).ToStdWstring());
  }
  Finish(wxID_OK);
}

}  // namespace vkt::ui
