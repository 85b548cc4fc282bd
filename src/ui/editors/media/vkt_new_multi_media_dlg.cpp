/*
 * Lets the user tick many media files under one folder and hands them back as units that share one
 * type and one text ID. ShowModal fills the lists and scans the folder through Prepare, so a
 * preset file has to be set before it. The scan yields two lists: entries_ feeds the check-box
 * tree and units_ keeps the data of the files. OK matches the ticked paths to units_ and flags the
 * hits, and GetSelectedUnits copies the flagged ones out once the dialog has closed.
 */
#include "ui/editors/media/vkt_new_multi_media_dlg.h"

#include <map>

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "client/client.h"
#include "ui/editors/media/vkt_new_media_dlg.h"
#include "platform/fs.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/msgbox.h"

namespace vkt::ui {

CVKTNewMultiMediaDlg::CVKTNewMultiMediaDlg(wxWindow* parent, MediaKind kind, const std::wstring& itemPath)
    : CAPDialog(parent, kind == MediaKind::Melody ? 253 : 251,
                kind == MediaKind::Melody ? "Melody Multiple Add" : "Image Multiple Add"),
      kind_(kind),
      itemPath_(itemPath) {
  const bool melody = kind == MediaKind::Melody;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 6, 6);
  grid->AddGrowableCol(1);
  typeList_ = new wxChoice(this, melody ? 1032 : 1024);
  textIdList_ = new wxComboBox(this, melody ? 1030 : 1022, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                               nullptr, wxCB_DROPDOWN);
  grid->Add(new wxStaticText(this, wxID_ANY, "Type:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(typeList_, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_ANY, "Text ID:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(textIdList_, 1, wxEXPAND);
  top->Add(grid, 0, wxEXPAND | wxALL, 8);
  top->Add(new wxStaticText(this, wxID_ANY, melody ? "Melody File:" : "Image File:"), 0, wxLEFT, 8);
  tree_ = new CMultiSelTreeList(this, melody ? 1573 : 1576);
  tree_->SetMinSize(wxSize(520, 320));
  top->Add(tree_, 1, wxEXPAND | wxALL, 8);
  AddOKCancel(top, [this] { OnOkButton(); });
  SetSizerAndFit(top);
  typeList_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnTypeChanged(); });
}

void CVKTNewMultiMediaDlg::fillTypeList() {
  typeList_->Clear();
  if (kind_ == MediaKind::Melody) {
    typeList_->Append("System Melody");
    typeList_->Append("Predefine Melody");
  } else {
    std::map<std::wstring, long> codes;
    ImageItem_getStartCodeList(Solution_rootNode(GetSolutionHandle()), itemPath_, codes);
    for (const auto& entry : codes) typeList_->Append(entry.first);
  }
  // A selection set from code sends no choice event, hence the direct call of OnTypeChanged, which
  // brings the text-ID box into line with the type.
  typeList_->SetSelection(typeList_->GetCount() > 0 ? 0 : wxNOT_FOUND);
  OnTypeChanged();
}

void CVKTNewMultiMediaDlg::Prepare() {
  textIdList_->Clear();
  std::vector<std::wstring> labels;
  MediaLabelIds(GetSolutionHandle(), itemPath_, false, false, labels);
  for (const std::wstring& label : labels) textIdList_->Append(label);
  fillTypeList();
  buildFileTree();
}

int CVKTNewMultiMediaDlg::ShowModal() {
  Prepare();
  return CAPDialog::ShowModal();
}

void CVKTNewMultiMediaDlg::OnTypeChanged() { FollowMediaType(typeList_, textIdList_); }

void CVKTNewMultiMediaDlg::buildFileTree() {
  entries_.clear();
  units_.clear();
  root_.clear();
  // The project's melody folder, for images the project's whole resource
  // folder; or the folder of the preset file.
  if (kind_ == MediaKind::Melody) {
    MediaResourceFolder folder;
    if (MediaResourceFolderOf(GetSolutionHandle(), kind_, itemPath_, folder)) root_ = folder.folder;
  } else {
    root_ = MediaImageScanRoot(GetSolutionHandle(), itemPath_);
  }
  // A preset file's folder wins over the project's. Trailing slashes then go, but a lone "/"
  // stays: "/res/img//" becomes "/res/img".
  if (const std::wstring last = MediaFolderOfFile(lastFile_); !last.empty()) root_ = last;
  while (root_.size() > 1 && root_.back() == L'/') root_.pop_back();
  std::wstring extensions;
  CXResBase* node = Solution_rootNode(GetSolutionHandle());
  if (kind_ == MediaKind::Melody) {
    Project_getValidMelodyExt(node, extensions);
  } else {
    Project_getValidImageExt(node, extensions);
  }
  // With no folder known the scan is skipped and the tree is loaded from the emptied entries_.
  if (!root_.empty()) MediaScanFolder(root_, extensions, entries_, units_);
  tree_->ResetList();
  tree_->SetTitle(root_);
  tree_->ResetList();
  tree_->LoadItems(entries_);
}

std::vector<_MULTIADD_UNIT> CVKTNewMultiMediaDlg::GetSelectedUnits() const {
  std::vector<_MULTIADD_UNIT> out;
  for (const _MULTIADD_UNIT& u : units_) {
    if (u.selected) out.push_back(u);
  }
  return out;
}

void CVKTNewMultiMediaDlg::OnOkButton() {
  if (kind_ == MediaKind::Image) {
    if (typeList_->GetSelection() == wxNOT_FOUND) {
      ShowMessageBox("Please select an image type!", "Message", wxOK | wxICON_INFORMATION, this);
      return;
    }
    // Images are always of type 1; what tells them apart is the type name kept in imageType_.
    type_ = 1;
    imageType_ = typeList_->GetStringSelection().ToStdWstring();
  } else {
    // The list counts from 0 and the types from 1: "Predefine Melody" at position 1 gives type 2.
    type_ = typeList_->GetSelection() + 1;
  }
  textId_ = textIdList_->GetValue().ToStdWstring();
  std::vector<CheckedFileRecord> checked;
  if (!tree_->GetCheckedFiles(checked)) {
    ShowMessageBox("Multiple add fail: get selected item list fail!", "Warning", wxOK | wxICON_WARNING, this);
    Finish(wxID_CANCEL);
    return;
  }
  // Marks left from an earlier OK go first, so the flags describe this selection alone.
  for (_MULTIADD_UNIT& u : units_) u.selected = 0;
  for (const CheckedFileRecord& c : checked) {
    // The paths are compared as plain text, so the tree's path takes the native separators before
    // the search.
    const std::wstring path = plat::toNativeSeparators(c.fullPath);
    for (_MULTIADD_UNIT& u : units_) {
      if (u.path != path) continue;
      u.selected = 1;
      // One blank in a ticked path rejects the whole selection: the flags set so far are cleared
      // again, so GetSelectedUnits returns nothing, even for files that had passed.
      if (u.path.find(L' ') != std::wstring::npos) {
        ShowMessageBox(kMediaBlankInPath, "Error", wxOK | wxICON_ERROR, this);
        for (_MULTIADD_UNIT& v : units_) v.selected = 0;
        Finish(wxID_CANCEL);
        return;
      }
      break;
    }
  }
  Finish(wxID_OK);
}

}  // namespace vkt::ui
