// The dialogs that ask for a new record's ID, source file and header file:
// "Create a new VDF" of the VDF editor (its ID checked against the document,
// its source file inside the project's resource folder, missing files made
// on request, a delta over a base record copied into the delta resource
// folder) and "Add a RS for an application" of the theme editor (the three
// fields filled). One class serves both; the document's kind decides.
#pragma once

#include <string>
#include <vector>

#include <wx/textctrl.h>

#include "ui/controls/ap_dialog.h"
#include "ui/logic/source_record_doc.h"

namespace vkt::ui {

class CVKTNewRecordDlg : public CAPDialog {
 public:
  // `presetId` non-empty: a delta over that base record (ID fixed, header
  // preset and fixed).
  CVKTNewRecordDlg(wxWindow* parent, const CSourceRecordDoc& doc, const std::wstring& presetId,
                   const std::wstring& presetHeader);

  void OnOK();
  void OnBrowseSource();
  void OnBrowseHeader();

  // The copies OK made of a base record's source for a customization, and
  // what they created; a dialog that ends without OK removes them itself.
  ~CVKTNewRecordDlg() override;
  const std::vector<CSourceRecordDoc::MadeCopy>& MadeCopies() const { return copies_; }
  std::vector<plat::CreationJournal::Entry> HandOverMade() { return std::move(made_); }

  const std::wstring& GetID() const { return id_; }
  const std::wstring& GetFile() const { return file_; }
  const std::wstring& GetHeader() const { return header_; }
  wxTextCtrl* GetIdEdit() const { return idEdit_; }
  wxTextCtrl* GetFileEdit() const { return fileEdit_; }
  wxTextCtrl* GetHeaderEdit() const { return headerEdit_; }

 private:
  bool refuse(const wxString& text, const wxString& caption);
  bool copyOverBase();
  // A chosen file that does not exist: asked, then made empty with `suffix`.
  bool createIfAsked(std::wstring& path, const std::wstring& suffix);
  // The RS pickers' start folder with its trailing "/", empty for none.
  wxString rsStartFolder() const;

  const CSourceRecordDoc& doc_;
  bool theme_;
  bool fixedId_;
  std::wstring id_, file_, header_;
  std::vector<CSourceRecordDoc::MadeCopy> copies_;
  std::vector<plat::CreationJournal::Entry> made_;
  wxTextCtrl *idEdit_ = nullptr, *fileEdit_ = nullptr, *headerEdit_ = nullptr;
};

}  // namespace vkt::ui
