/*
 * Asks for the ID, source file and header file of a new record and checks them before the dialog
 * may end with OK. In theme mode the source is an RS file, otherwise a VDF file or a PAVO project.
 * A preset ID in delta mode means customizing an existing base record, and copyOverBase then
 * copies the chosen file into the delta resource folder. What those copies create is noted in
 * made_, and the destructor removes it unless the dialog finished with OK. The caller's document
 * is only read here; the record itself is not created in this code.
 */
#include "ui/editors/vdd/new_record_dlg.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/stattext.h>

#include "libcommon/comm_paths.h"
#include "libcommon/wformat.h"
#include "platform/fs.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/choosers.h"
#include "ui/shell/msgbox.h"

namespace vkt::ui {

namespace {
CXResBase* newRecordRootNode() { return Solution_rootNode(GetSolutionHandle()); }
}  // namespace

CVKTNewRecordDlg::CVKTNewRecordDlg(wxWindow* parent, const CSourceRecordDoc& doc, const std::wstring& presetId,
                                   const std::wstring& presetHeader)
    : CAPDialog(parent, doc.IsTheme() ? 297 : 166, wxEmptyString),
      doc_(doc),
      theme_(doc.IsTheme()),
      fixedId_(!presetId.empty()),
      id_(presetId),
      header_(presetHeader) {
  wxString title;
  if (theme_) {
    title = "Add a RS for an application";
  } else {
    // The side is shown in the title only for a free ID, since a preset one customizes a record
    // that already exists.
    title = doc.IsPavoMode() ? "Select a PAVO Studio Project File " : "Create a new VDF ";
    if (!fixedId_) title += doc.GetProjectMode() == Side::Base ? "(Base)" : "(Pure Delta)";
  }
  SetTitle(title);
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(3, 4, 4);
  grid->AddGrowableCol(1);
  grid->Add(new wxStaticText(this, wxID_ANY, "ID:"), 0, wxALIGN_CENTER_VERTICAL);
  idEdit_ = new wxTextCtrl(this, wxID_ANY, presetId, wxDefaultPosition, wxSize(320, -1));
  idEdit_->Enable(!fixedId_);
  grid->Add(idEdit_, 1, wxEXPAND);
  grid->AddSpacer(0);
  const wxString fileLabel = theme_ ? "RS File" : doc.IsPavoMode() ? "PAVO Studio Project File:" : "VDF File:";
  grid->Add(new wxStaticText(this, wxID_ANY, fileLabel), 0, wxALIGN_CENTER_VERTICAL);
  fileEdit_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  grid->Add(fileEdit_, 1, wxEXPAND);
  auto* browseFile = new wxButton(this, wxID_ANY, "...", wxDefaultPosition, wxSize(40, -1));
  grid->Add(browseFile);
  grid->Add(new wxStaticText(this, wxID_ANY, "Header File:"), 0, wxALIGN_CENTER_VERTICAL);
  headerEdit_ = new wxTextCtrl(this, wxID_ANY, presetHeader, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  grid->Add(headerEdit_, 1, wxEXPAND);
  auto* browseHeader = new wxButton(this, wxID_ANY, "...", wxDefaultPosition, wxSize(40, -1));
  // When a VDF record is customized, its header is the preset one and can't be changed. The RS
  // dialog leaves the button enabled even with a preset ID.
  browseHeader->Enable(!(fixedId_ && !theme_));
  grid->Add(browseHeader);
  top->Add(grid, 1, wxEXPAND | wxALL, 10);
  AddOKCancel(top, [this] { OnOK(); });
  SetSizerAndFit(top);
  browseFile->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseSource(); });
  browseHeader->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseHeader(); });
}

CVKTNewRecordDlg::~CVKTNewRecordDlg() {
  // Closed without OK: the copies it made go, while they are as made.
  if (GetFinishCode() != wxID_OK) plat::removeCreated(made_);
}

// Always returns false, so a check can show its message and fail in one statement. The caption
// also picks the icon: "Error" gives the error icon, anything else the warning icon.
bool CVKTNewRecordDlg::refuse(const wxString& text, const wxString& caption) {
  ShowMessageBox(text, caption, wxOK | (caption == "Error" ? wxICON_ERROR : wxICON_WARNING), this);
  return false;
}

void CVKTNewRecordDlg::OnOK() {
  // The members are read from the controls on each attempt, so a refused OK can be corrected and
  // pressed again.
  id_ = idEdit_->GetValue().ToStdWstring();
  file_ = fileEdit_->GetValue().ToStdWstring();
  header_ = headerEdit_->GetValue().ToStdWstring();
  if (id_.empty()) {
    refuse("ID can not be empty!", "Error");
    return;
  }
  if (theme_) {
    if (file_.empty()) {
      refuse("RS file can not be empty!", "Error");
      return;
    }
  } else {
    // An empty side means the ID is not in use. Base mode refuses an ID found on either side.
    // Delta mode refuses one found in Delta here, and one found only in Base further down unless
    // the ID was preset. Typing the ID of a base record is therefore refused, while customizing it
    // through a preset ID goes on.
    const std::optional<Side> side = doc_.GetTextSide(id_);
    if (doc_.GetProjectMode() == Side::Base && side) {
      refuse("ID existed!", "Warning");
      return;
    }
    if (doc_.GetProjectMode() == Side::Delta && side == Side::Delta) {
      refuse("ID existed in Delta, or disabled in Base!", "Warning");
      return;
    }
    if (file_.empty()) {
      refuse(doc_.IsPavoMode() ? "PAVO Studio Project file can not be empty!" : "VDF file can not be empty!", "Error");
      return;
    }
    if (doc_.GetProjectMode() == Side::Delta && !fixedId_ && side) {
      refuse("ID existed!", "Warning");
      return;
    }
    // The copies are made before the header and the final check, either of which can still refuse.
    // The dialog then stays open with file_ naming the copy, and the next OK finds the source and
    // the target to be the same file and copies nothing.
    if (doc_.GetProjectMode() == Side::Delta && fixedId_ && !copyOverBase()) return;
  }
  if (header_.empty()) {
    refuse("Header file can not be empty!", "Error");
    return;
  }
  // What the item would refuse on its next open is refused here, before
  // the record exists.
  if (const std::wstring fault = doc_.NewRecordFault(doc_.GetProjectMode(), id_, file_, header_); !fault.empty()) {
    refuse(fault, "Warning");
    return;
  }
  Finish(wxID_OK);
}

bool CVKTNewRecordDlg::copyOverBase() {
  // The copy lies where the item looks for the customization's file: below
  // its own project's resource folder, as the base file lies below the
  // base project's.
  const std::wstring& baseFolder = doc_.MediaFolder(Side::Base);
  const std::wstring& deltaFolder = doc_.MediaFolder(Side::Delta);
  if (baseFolder.empty() || deltaFolder.empty()) return refuse("Can not read the item's resource folders.", "Error");
  // The target keeps the base file's place below its folder. With base folder /w/base/res, base
  // file /w/base/res/img/a.vdf and delta folder /w/cust/res, the target is /w/cust/res/img/a.vdf.
  // The name of the file the user picked plays no part.
  SourceDocRecord base;
  if (!doc_.GetRecord(id_, base)) return false;
  std::wstring relative;
  if (!commMakeRelativePathW(baseFolder, plat::toNativeSeparators(base.baseFile), relative, 512)) return false;
  std::wstring target;
  if (!commMakeAbsolutePathW(deltaFolder, relative, target, 512)) return false;
  target = plat::toNativeSeparators(target);
  // A base file outside the base folder gives a relative path that climbs with "..", which could
  // lead out of the delta folder. Such a target is refused before anything is written.
  if (!IsInFolderNoCase(deltaFolder, target)) {
    return refuse(wxString(vkt::wformat(L"The target is outside the delta resource folder:\n\n%s", target)), "Error");
  }
  const std::wstring chosen = plat::toNativeSeparators(file_);
  // The user picked the file already in its place, so there is nothing to copy and file_ stays as
  // it is.
  if (plat::isSamePath(chosen, target)) return true;
  if (plat::exists(target) &&
      ShowMessageBox(wxString(vkt::wformat(L"Copy the file user selected:\n\n%s\n\nTo the path on delta:\n\n%s",
                                           chosen, target)),
                     "Confirm", wxYES_NO | wxICON_QUESTION, this) != wxYES) {
    return false;
  }
  // The project is parsed before the first copy, so an invalid one is refused while an existing
  // target is still untouched.
  std::vector<std::wstring> chosenCode;
  if (doc_.IsPavoMode() && CSourceRecordDoc::ParsePavoProject(chosen, chosenCode) != 0) {
    return refuse(wxString(vkt::wformat(L"Invalid project file %s", chosen)), "Error");
  }
  // What the copies create is noted: a customization that is not taken (the
  // dialog closed without OK, the save refused) leaves none of it.
  plat::CreationJournal journal;
  // Hands the journal's entries to made_ when the function ends, on the early error returns as
  // well as on success. kept must be declared after journal: locals are destroyed in reverse
  // order, so the journal still exists when this destructor runs.
  struct KeepMade {
    plat::CreationJournal& journal;
    std::vector<plat::CreationJournal::Entry>& into;
    ~KeepMade() {
      for (plat::CreationJournal::Entry& entry : journal.handOver()) into.push_back(std::move(entry));
    }
  } kept{journal, made_};
  if (!plat::createDirectories(target.substr(0, target.rfind(L'/'))) || !plat::copyFile(chosen, target, true)) {
    return refuse(wxString(vkt::wformat(L"Can not copy the file to:\n\n%s", target)), "Error");
  }
  // Each copy is noted as a source and target pair as soon as it succeeds, so copies_ lists only
  // files that were really copied.
  copies_.push_back({chosen, target});
  if (doc_.IsPavoMode()) {
    std::vector<std::wstring> copiedCode;
    // The copied project is parsed at its new place to learn where its code files belong. The two
    // lists are paired by position, and the loop stops at the shorter one.
    if (CSourceRecordDoc::ParsePavoProject(target, copiedCode) != 0) {
      return refuse(wxString(vkt::wformat(L"Invalid project file %s", target)), "Error");
    }
    for (std::size_t i = 0; i < chosenCode.size() && i < copiedCode.size(); ++i) {
      // Each code file's target is checked just before its own copy, so earlier files may already
      // be copied when a later one is refused. Those are covered by made_.
      if (!IsInFolderNoCase(deltaFolder, copiedCode[i])) {
        return refuse(wxString(vkt::wformat(L"The target is outside the delta resource folder:\n\n%s", copiedCode[i])),
                      "Error");
      }
      if (!plat::createDirectories(copiedCode[i].substr(0, copiedCode[i].rfind(L'/'))) ||
          !plat::copyFile(chosenCode[i], copiedCode[i], true)) {
        return refuse(wxString(vkt::wformat(L"Can not copy the file to:\n\n%s", copiedCode[i])), "Error");
      }
      copies_.push_back({chosenCode[i], copiedCode[i]});
    }
  }
  // Member and field change only after all copies succeeded. After a failure the field still shows
  // the file the user picked.
  file_ = target;
  fileEdit_->ChangeValue(target);
  return true;
}

// Returns true when path names an existing file, and may lengthen path on the way. The suffix is
// added only after the user agrees: "logo" with ".h" becomes "logo.h", while "logo.H" stays as
// typed. A new file is created empty.
bool CVKTNewRecordDlg::createIfAsked(std::wstring& path, const std::wstring& suffix) {
  if (plat::exists(path)) return true;
  if (ShowMessageBox("The file does not existed\nDo you want to create it?", "Confirm", wxYES_NO | wxICON_QUESTION,
                     this) != wxYES) {
    return false;
  }
  if (!EndsWithNoCase(path, suffix)) path += suffix;
  // An existing file of that name is kept as it is.
  if (!plat::exists(path) && !plat::writeFileAtomic(path, "")) {
    return refuse(wxString(vkt::wformat(L"Can not create the file:\n\n%s", path)), "Error");
  }
  return true;
}

void CVKTNewRecordDlg::OnBrowseSource() {
  if (theme_) {
    const wxString chosen = ChooseFile(this, "Open", "RS Files (*.rs)|*.rs", wxFD_OPEN, rsStartFolder());
    if (chosen.empty()) return;
    if (!plat::exists(chosen.ToStdWstring())) {
      ShowMessageBox("The file does not exist. Please select again.", "Confirm", wxOK, this);
    }
    fileEdit_->ChangeValue(chosen);
    return;
  }
  std::wstring folder;
  Side kind = Side::Base;
  if (!GlobalResourceFolder(newRecordRootNode(), std::nullopt, true, folder, &kind)) return;
  const wxString filter = doc_.IsPavoMode() ? "PAVO Stduio Project Files (*.pavoproj)|*.pavoproj"
                                            : "VDF Files (*.vdf)|*.vdf";
  const wxString chosen = ChooseFile(this, "Open", filter, wxFD_OPEN, folder);
  if (chosen.empty()) return;
  std::wstring path = plat::toNativeSeparators(chosen.ToStdWstring());
  // The file must normally lie below the resource folder. The exception is a preset ID with a
  // folder that is not the base one: there the file may come from anywhere, because copyOverBase
  // brings it into the delta folder on OK.
  if ((kind == Side::Base || !fixedId_) && !IsInFolderNoCase(folder, path)) {
    refuse(wxString(vkt::wformat(L"It is not the correct resource folder, please select a valid path in the "
                                 L"following folder:\n\n%s",
                                 folder)),
           "Warning");
    return;
  }
  // Only VDF files are offered for creation. An empty file would not do as a PAVO project, which
  // has content to be parsed.
  if (!doc_.IsPavoMode() && !createIfAsked(path, L".vdf")) return;
  fileEdit_->ChangeValue(path);
}

wxString CVKTNewRecordDlg::rsStartFolder() const {
  const std::wstring start = RsPickerStartFolder(newRecordRootNode());
  // The slash is added only to a real folder. Alone it would name the root instead of leaving the
  // chooser without a start folder.
  return start.empty() ? wxString() : wxString(start + L"/");
}

void CVKTNewRecordDlg::OnBrowseHeader() {
  // The VDF dialog's header picker has no start folder; the RS dialog's
  // starts where its source picker does.
  const wxString chosen =
      ChooseFile(this, "Open", "Header Files (*.h)|*.h", wxFD_OPEN, theme_ ? rsStartFolder() : wxString());
  if (chosen.empty()) return;
  std::wstring path = plat::toNativeSeparators(chosen.ToStdWstring());
  if (theme_) {
    if (!plat::exists(path)) ShowMessageBox("The file does not exist. Please select again.", "Confirm", wxOK, this);
  } else if (!createIfAsked(path, L".h")) {
    return;
  }
  headerEdit_->ChangeValue(path);
}

}  // namespace vkt::ui
