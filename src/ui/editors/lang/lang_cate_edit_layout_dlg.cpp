/*
 * Edits one layout's name, font type and GIF picture, and touches the template under the final
 * name only when OK succeeds. The constructor copies the given data and shows the template already
 * stored under that name. Two paths carry the picture from there: imagePath_ is the picture OK
 * will use, empty for none, and temporary_ is a converted file that this dialog owns and must
 * delete or move. OnSetImage sets both and OnClearImage empties only the first. OnOK checks the
 * input before it changes any file.
 */
#include "ui/editors/lang/lang_cate_edit_layout_dlg.h"

#include <unistd.h>

#include <atomic>

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "client/client.h"
#include "libcommon/comm_paths.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "ui/controls/x_static.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/choosers.h"
#include "ui/shell/msgbox.h"

namespace vkt::ui {

namespace {

// A file of the template folder no layout can be named after.
std::wstring temporaryTemplate() {
  // The process ID keeps two running programs apart and the counter keeps calls within one apart:
  // process 4711 gets ".layout-edit-4711-1.gif" first, then "-2.gif".
  static std::atomic<int> counter{0};
  return LayoutTemplateDir() + L"/.layout-edit-" + std::to_wstring(::getpid()) + L"-" +
         std::to_wstring(++counter) + L".gif";
}

}  // namespace

CLangCateEditLayoutDlg::CLangCateEditLayoutDlg(wxWindow* parent, int mode, const LayoutData* data,
                                               const std::vector<std::wstring>& layoutList)
    : CAPDialog(parent, 156, "Layout Editor"), mode_(mode), layoutList_(layoutList) {
  if (data != nullptr) {
    data_.name = data->name.substr(0, kLayoutFieldChars);
    data_.fontType = data->fontType.substr(0, kLayoutFieldChars);
  }
  // Taken after the cut to kLayoutFieldChars. It stays empty without data, and then OnOK refuses
  // every name in layoutList_.
  initialName_ = data_.name;

  auto* grid = new wxFlexGridSizer(2, 4, 8);
  grid->Add(new wxStaticText(this, wxID_ANY, "Name:"), 0, wxALIGN_CENTER_VERTICAL);
  nameEdit_ = new wxTextCtrl(this, IDC_NAME, wxEmptyString, wxDefaultPosition, wxSize(200, -1));
  grid->Add(nameEdit_, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_ANY, "Font Type:"), 0, wxALIGN_CENTER_VERTICAL);
  fontCombo_ = new wxChoice(this, IDC_FONT, wxDefaultPosition, wxSize(200, -1), 0, nullptr, wxCB_SORT);
  grid->Add(fontCombo_, 1, wxEXPAND);

  auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, "Layout");
  preview_ = new CxStatic(group->GetStaticBox(), IDC_PREVIEW);
  preview_->SetImageWidth(static_cast<int>(kTemplateSide));
  preview_->SetImageHeight(static_cast<int>(kTemplateSide));
  group->Add(preview_, 0, wxALL, 4);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  auto* setImage = new wxButton(group->GetStaticBox(), IDC_SET_IMAGE, "Set Image");
  auto* clearImage = new wxButton(group->GetStaticBox(), IDC_CLEAR_IMAGE, "Clear Image");
  buttons->Add(setImage, 0, wxALL, 4);
  buttons->Add(clearImage, 0, wxALL, 4);
  group->Add(buttons);
  setImage->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSetImage(); });
  clearImage->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnClearImage(); });

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxEXPAND | wxALL, 8);
  top->Add(group, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  AddOKCancel(top, [this] { OnOK(); });
  SetSizerAndFit(top);

  // The font types of the global project's font category, in the model's order.
  std::deque<std::wstring> types;
  FontCate_GetFontTypeList(Solution_rootNode(GetSolutionHandle()), Path_getGlobalCategory(VKT_CATE_FONT), types);
  for (const std::wstring& t : types) fontCombo_->Append(t);
  nameEdit_->ChangeValue(data_.name);
  // The choice sorts its entries, so the index must come from the control and not from types. With
  // no match nothing is selected, and OnOK asks for a font type.
  for (unsigned i = 0; i < fontCombo_->GetCount(); ++i) {
    if (plat::equalsNoCase(fontCombo_->GetString(i).ToStdWstring(), data_.fontType)) {
      fontCombo_->SetSelection(static_cast<int>(i));
      break;
    }
  }
  // The name is checked before a path is built from it. Without a stored template imagePath_ stays
  // empty and the preview blank.
  if (!data_.name.empty() && XIsValidNodeName(data_.name) && plat::isRegularFile(LayoutTemplatePath(data_.name))) {
    imagePath_ = LayoutTemplatePath(data_.name);
  }
  loadPreview();
  if (mode_ == 3) {
    nameEdit_->SetEditable(false);
    fontCombo_->SetFocus();
  }
}

// Covers every way of closing, so Cancel needs no code of its own. After a successful move in OnOK
// temporary_ is empty and nothing is removed.
CLangCateEditLayoutDlg::~CLangCateEditLayoutDlg() { dropTemporary(); }

void CLangCateEditLayoutDlg::dropTemporary() {
  if (!temporary_.empty()) plat::removeFile(temporary_);
  temporary_.clear();
}

// Leaves imagePath_ set only if the preview could load the file, so an empty path means "no
// picture" to OnOK as well.
void CLangCateEditLayoutDlg::loadPreview() {
  preview_->Stop();
  if (!imagePath_.empty() && preview_->LoadFile(imagePath_)) {
    preview_->Play();
  } else {
    preview_->ClearImage();
    imagePath_.clear();
  }
  preview_->Refresh();
}

void CLangCateEditLayoutDlg::OnSetImage() {
  const std::wstring name = nameEdit_->GetValue().ToStdWstring();
  if (name.empty()) {
    ShowMessageBox("Layout name can not be empty!", "Warning", wxOK | wxICON_WARNING, this);
    return;
  }
  const wxString source = ChooseFile(this, "Open", "Image Files (*.gif;)|*.gif;", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (source.empty()) return;
  preview_->ClearImage();
  const std::wstring target = LayoutTemplatePath(name);
  if (!XIsValidNodeName(name)) {
    ShowMessageBox(L"Write file " + target + L" fail!", "Error", wxOK | wxICON_ERROR, this);
    return;
  }
  const std::wstring temporary = temporaryTemplate();
  const TemplateResult r = ConvertLayoutTemplate(source.ToStdWstring(), temporary);
  if (!r.ok()) {
    // The image path keeps its previous value: OK never touches the chosen file.
    const std::wstring text = TemplateFailureText(r, source.ToStdWstring(), target, true);
    if (!text.empty()) ShowMessageBox(text, "Error", wxOK | wxICON_ERROR, this);
    return;
  }
  // The previous conversion is dropped only now that the new one has succeeded, and before
  // temporary_ is overwritten, or its file name would be lost and the file left behind.
  dropTemporary();
  temporary_ = temporary;
  imagePath_ = temporary;
  loadPreview();
}

void CLangCateEditLayoutDlg::OnClearImage() {
  // No file is deleted here: a stored template goes at OK, a converted one with the next
  // successful Set Image or the destructor.
  imagePath_.clear();
  preview_->Stop();
  preview_->ClearImage();
  preview_->Refresh();
}

void CLangCateEditLayoutDlg::OnOK() {
  const std::wstring name = nameEdit_->GetValue().ToStdWstring();
  if (name.empty()) {
    ShowMessageBox("Layout name can not be empty!", "Warning", wxOK | wxICON_WARNING, this);
    return;
  }
  data_.name = name.substr(0, kLayoutFieldChars);
  data_.fontType = fontCombo_->GetStringSelection().ToStdWstring().substr(0, kLayoutFieldChars);
  // Keeping the initial name is no duplicate. With initial name "A" and the list "A", "B", the
  // names "A" and "C" pass and "B" is refused.
  if (name != initialName_ && std::find(layoutList_.begin(), layoutList_.end(), name) != layoutList_.end()) {
    ShowMessageBox("Existed Layout!", "Error", wxOK | wxICON_ERROR, this);
    return;
  }
  if (fontCombo_->GetSelection() == wxNOT_FOUND) {
    ShowMessageBox("Please select a Font-Category.", "Error", wxOK | wxICON_ERROR, nullptr);
    return;
  }
  // The template follows the final name; a name that cannot be a file name gets none.
  if (XIsValidNodeName(name)) {
    const std::wstring target = LayoutTemplatePath(name);
    if (imagePath_.empty()) {
      plat::removeFile(target);
    } else if (!plat::equalsNoCase(imagePath_, target)) {
      if (imagePath_ == temporary_) {
        // If the move fails, temporary_ keeps its value and the destructor removes the file.
        if (plat::renameFile(imagePath_, target)) temporary_.clear();
      } else if (plat::copyFile(imagePath_, target, true)) {
        plat::removeFile(imagePath_);
      }
    }
  }
  Finish(wxID_OK);
}

}  // namespace vkt::ui
