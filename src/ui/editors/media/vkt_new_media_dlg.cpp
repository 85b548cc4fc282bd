/*
 * Gathers the data of one new melody or image in record_ and hands it on once the checks accept
 * it. Values set beforehand wait in record_ until Prepare resets the controls from it; OnOkButton
 * goes the other way and copies the controls back. ShowModal runs Prepare by itself. A manager
 * instead calls PrepareForManager, which binds the dialog to the active document and starts a
 * blank record, and after OK calls CommitToDocument to add the result there.
 */
#include "ui/editors/media/vkt_new_media_dlg.h"

#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "client/client.h"
#include "ui/editors/media/xmedia_doc.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/choosers.h"
#include "ui/shell/msgbox.h"

namespace vkt::ui {

CVKTNewMediaDlg::CVKTNewMediaDlg(wxWindow* parent, int templateId, MediaKind kind, const Ids& ids,
                                 const std::wstring& itemPath)
    : CAPNewResDlg(parent, templateId, kind == MediaKind::Melody ? "Create a new Melody" : "Create a new Image"),
      kind_(kind),
      itemPath_(itemPath) {
  record_.type = MEDIA_TYPE_SYSTEM;
  const bool melody = kind == MediaKind::Melody;
  auto* grid = new wxFlexGridSizer(3, 6, 6);
  grid->AddGrowableCol(1);
  auto row = [&](const wxString& label, wxWindow* control, wxWindow* extra = nullptr) {
    grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 1, wxEXPAND);
    if (extra != nullptr) {
      grid->Add(extra);
    } else {
      // The grid has three columns, so a row without an extra control must still fill its third
      // cell; otherwise the next label would move up into it.
      grid->AddSpacer(0);
    }
  };
  idEdit_ = new wxTextCtrl(this, ids.id, wxEmptyString, wxDefaultPosition, wxSize(260, -1), wxTE_READONLY);
  fileEdit_ = new wxTextCtrl(this, ids.file, wxEmptyString, wxDefaultPosition, wxSize(260, -1), wxTE_READONLY);
  // As wide as its label needs: a fixed narrow button showed no "..." at all.
  browse_ = new wxButton(this, ids.browse, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  typeList_ = new wxChoice(this, ids.type);
  textIdList_ = new wxComboBox(this, ids.textId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                               wxCB_DROPDOWN);
  descEdit_ = new wxTextCtrl(this, ids.description);
  row("ID:", idEdit_);
  row(melody ? "Melody File:" : "Image File:", fileEdit_, browse_);
  row("Type:", typeList_);
  row("Text ID:", textIdList_);
  row("Description:", descEdit_);
  // Only the image form creates this list, so code using convertList_ has to consider the kind
  // first.
  if (!melody) {
    convertList_ = new wxChoice(this, ids.convert);
    row("Convert format:", convertList_);
  }
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 1, wxEXPAND | wxALL, 10);
  AddOKCancelAndFit(top, [this] { OnOkButton(); });
  browse_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
  typeList_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnTypeSelected(); });
}

// A null document is accepted: OnOkButton then checks as for a base item and finds no record mode
// for any id.
bool CVKTNewMediaDlg::SetDocument(CXMediaDoc* doc) {
  doc_ = doc;
  return true;
}

bool CVKTNewMediaDlg::SetID(const std::wstring& id) {
  record_.id = id;
  return true;
}

// The value is stored unchecked; Prepare brings it into range.
bool CVKTNewMediaDlg::SetType(int type) {
  record_.type = type;
  return true;
}

bool CVKTNewMediaDlg::SetTextID(const std::wstring& textId) {
  record_.textId = textId;
  return true;
}

bool CVKTNewMediaDlg::SetDescription(const std::wstring& description) {
  record_.description = description;
  return true;
}

// Returns true when there was a refusal and the user has been told, so callers stop on true. The
// caption selects the icon, with information as the fallback.
bool CVKTNewMediaDlg::refuse(const MediaRefusal& refusal) {
  if (!refusal) return false;
  const long icon = refusal.caption == L"Error" ? wxICON_ERROR : refusal.caption == L"Warning" ? wxICON_WARNING
                                                                                                : wxICON_INFORMATION;
  ShowMessageBox(refusal.text, refusal.caption, wxOK | icon, this);
  return true;
}

// Brings the controls back to a starting state, so one dialog object can be used repeatedly. It
// reads record_, hence the setters must be called before it.
void CVKTNewMediaDlg::Prepare() {
  endCode_ = 0;
  const bool melody = kind_ == MediaKind::Melody;
  // Types run from 1 to 3; anything else, such as 0 or 7, becomes 1.
  if (record_.type != 2 && record_.type != 3) record_.type = 1;
  if (!record_.id.empty()) {
    idEdit_->ChangeValue(record_.id);
    // A melody whose id was given in advance has its ID and description locked. The enabled state
    // of the ID field is also an input of the check in OnOkButton, so it is more than appearance.
    if (melody) {
      idEdit_->Disable();
      descEdit_->Disable();
    } else {
      descEdit_->SetEditable(true);
    }
  } else {
    idEdit_->ChangeValue(wxEmptyString);
    if (melody) {
      // Undoes the lock that an earlier run with a given id may have left.
      idEdit_->Enable();
      descEdit_->Enable();
    }
  }
  fileEdit_->ChangeValue(wxEmptyString);
  SetTitle(melody ? "Create a new MELODY" : "Create a new IMAGE");
  textIdList_->Clear();
  std::vector<std::wstring> labels;
  // The melody dialog shows labels and the description only when the global
  // labels could be read.
  const bool read = MediaLabelIds(GetSolutionHandle(), itemPath_, melody, false, labels);
  if (read || !melody) {
    for (const std::wstring& label : labels) textIdList_->Append(label);
    descEdit_->ChangeValue(record_.description);
  }
  FillTypeList();
  PrepareExtra();
}

int CVKTNewMediaDlg::ShowModal() {
  Prepare();
  return CAPNewResDlg::ShowModal();
}

// Only the second entry, index 1, which OnOkButton stores as type 2, goes with a text ID. For the
// others the box is emptied as well as disabled, so that OK does not store a leftover label.
void FollowMediaType(wxChoice* types, wxComboBox* textIds) {
  if (types->GetSelection() == 1) {
    textIds->Enable();
  } else {
    textIds->Disable();
    textIds->ChangeValue(wxEmptyString);
  }
}

void CVKTNewMediaDlg::OnTypeSelected() { FollowMediaType(typeList_, textIdList_); }

void CVKTNewMediaDlg::OnBrowse() {
  CXSolutionRoot* root = GetSolutionHandle();
  MediaResourceFolder folder;
  // Without a resource folder for the item there is nowhere to browse, and the chooser does not
  // open.
  if (!MediaResourceFolderOf(root, kind_, itemPath_, folder)) return;
  std::wstring extensions;
  if (kind_ == MediaKind::Melody) {
    Project_getValidMelodyExt(Solution_rootNode(root), extensions);
  } else {
    Project_getValidImageExt(Solution_rootNode(root), extensions);
  }
  const std::wstring path =
      ChooseFile(this, "Open", MediaFileFilter(kind_, extensions), wxFD_OPEN | wxFD_FILE_MUST_EXIST, folder.folder)
          .ToStdWstring();
  // An empty path means the chooser was cancelled. This and the two tests after it return before
  // either field is touched, so the previous choice stays.
  if (path.empty()) return;
  if (refuse(MediaFolderRefusal(folder, path, addMode_))) return;
  if (!AcceptChosenFile(path)) return;
  // The ID field is read-only and takes its value from the file name. A delta on a base record
  // keeps the ID it already shows.
  if (addMode_ != MEDIA_ADD_DELTA_ON_BASE) idEdit_->ChangeValue(MediaIdFromFile(path));
  fileEdit_->ChangeValue(path);
}

// Passes the input and two lookups to MediaCheckNewRecord. record_ and resultName_ change only
// after the check raised no refusal, so a refused OK leaves them as they were and the dialog open.
void CVKTNewMediaDlg::OnOkButton() {
  MediaOkInput in;
  in.kind = kind_;
  in.itemKind = doc_ != nullptr ? doc_->Model().GetItemKind() : kMediaItemBase;
  in.addMode = addMode_;
  in.idEditEnabled = idEdit_->IsEnabled();
  in.id = idEdit_->GetValue().ToStdWstring();
  in.file = fileEdit_->GetValue().ToStdWstring();
  in.typeSelected = typeList_->GetSelection() != wxNOT_FOUND;
  in.recordMode = [this](const std::wstring& id) {
    return doc_ != nullptr ? doc_->Model().GetRecordMode(id) : std::nullopt;
  };
  const MediaKind kind = kind_;
  in.existsInGroups = [kind](const std::wstring& id) {
    CXResBase* node = Solution_rootNode(GetSolutionHandle());
    return kind == MediaKind::Melody ? ResGroup_existedMelody(node, id) : ResGroup_existedImage(node, id);
  };
  const MediaOkOutcome out = MediaCheckNewRecord(in);
  if (refuse(out.refusal)) return;
  record_.id = in.id;
  record_.file = in.file;
  resultName_ = out.resultName;
  // List indices start at 0 and types at 1, so the third entry gives 3. No selection would be -1
  // and give 0, a case the check is told of through typeSelected.
  record_.type = typeList_->GetSelection() + 1;
  record_.textId = textIdList_->GetValue().ToStdWstring();
  record_.description = descEdit_->GetValue().ToStdWstring();
  TakeExtraResults();
  // The second result is a node path: item path "A\B" and result name "x" give "A\B\x".
  SetResults(record_.file, itemPath_ + L"\\" + resultName_);
  Finish(wxID_OK);
}

bool CVKTNewMediaDlg::PrepareForManager(wxDocument* active) {
  // The dialog serves the active editor of its kind; without one there is no
  // item to add a record to.
  auto* doc = dynamic_cast<CXMediaDoc*>(active);
  // The cast yields null for a missing document or one of another class. Clearing doc_ makes a
  // later CommitToDocument return false instead of adding to the document of an earlier run.
  if (doc == nullptr || doc->Model().Kind() != kind_) {
    doc_ = nullptr;
    return false;
  }
  doc_ = doc;
  itemPath_ = doc->Model().NodePath();
  addMode_ = doc->Model().GetItemKind() == kMediaItemBase ? MEDIA_ADD_BASE : MEDIA_ADD_PURE_DELTA;
  // Prepare would show the previous id and description again if they stayed. The empty id also
  // unlocks the melody fields.
  record_.id.clear();
  record_.textId.clear();
  record_.description.clear();
  record_.type = 1;
  Prepare();
  return true;
}

// Does not look at how the dialog ended, so call it only after OK and while the document from
// PrepareForManager still exists. False means there is no document to add to.
bool CVKTNewMediaDlg::CommitToDocument() {
  if (doc_ == nullptr) return false;
  doc_->AddRecordOfDialog(addMode_, GetRecordData());
  return true;
}

}  // namespace vkt::ui
