// "Create a new Melody" (dialog 164) and "Create a new Image" (dialog 163):
// one new record of an open melody or image item. The chosen media file gives
// the ID; the user adds the type, a text ID, a description and, for images,
// the image type and a convert format. The dialogs check the ID against the
// document and the model and hand the values back; they change nothing.
//
// The views make one per use (SetDocument, add mode, presets, ShowModal, the
// getters); the document manager keeps one of each for New, which serves the
// active editor of its kind and adds the record to that document.
#pragma once

#include <string>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "ui/logic/media_new_record.h"
#include "ui/shell/new_res_dlg.h"

namespace vkt::ui {

class CXMediaDoc;

class CVKTNewMediaDlg : public CAPNewResDlg {
 public:
  // Control numbers of one dialog.
  struct Ids {
    int id, file, browse, type, textId, description, convert;
  };
  CVKTNewMediaDlg(wxWindow* parent, int templateId, MediaKind kind, const Ids& ids, const std::wstring& itemPath);

  bool SetDocument(CXMediaDoc* doc);
  bool SetID(const std::wstring& id);
  bool SetType(int type);
  bool SetTextID(const std::wstring& textId);
  bool SetDescription(const std::wstring& description);
  void SetAddMode(int mode) { addMode_ = mode; }
  int GetAddMode() const { return addMode_; }
  std::wstring GetID() const { return record_.id; }
  std::wstring GetFile() const { return record_.file; }
  std::wstring GetTextID() const { return record_.textId; }
  std::wstring GetDescription() const { return record_.description; }
  int GetType() const { return record_.type; }
  std::wstring GetResultName() const { return resultName_; }
  // The values as a record for the document.
  MediaRecordData GetRecordData() const { return record_; }

  // What showing the dialog does (caption, lists, presets).
  void Prepare();
  int ShowModal() override;
  // Browse: the file chooser in the resource folder, then the checks.
  void OnBrowse();
  void OnTypeSelected();
  // OK: the checks in order; a refusal leaves the dialog open.
  void OnOkButton();

  bool PrepareForManager(wxDocument* active) override;
  bool CommitToDocument() override;

 protected:
  virtual void FillTypeList() = 0;
  // Image: the conversion rule on a chosen GIF; true when the file is taken.
  virtual bool AcceptChosenFile(const std::wstring&) { return true; }
  virtual void PrepareExtra() {}
  // Image: image type, type 1 and the convert format taken at OK.
  virtual void TakeExtraResults() {}
  bool refuse(const MediaRefusal& refusal);

  MediaKind kind_;
  CXMediaDoc* doc_ = nullptr;
  std::wstring itemPath_;
  std::wstring resultName_;
  // What OK took, as the document adds it (type name and convert format:
  // image only); the type of a new record starts as a system one.
  MediaRecordData record_;
  int addMode_ = MEDIA_ADD_BASE;
  wxChoice* typeList_ = nullptr;
  wxComboBox* textIdList_ = nullptr;
  wxTextCtrl* descEdit_ = nullptr;
  wxButton* browse_ = nullptr;
  wxChoice* convertList_ = nullptr;  // image only
};

// The item type and text-ID pair of the media dialogs: the text-ID list is
// open only while the second type (the predefined one) is chosen, and
// emptied when it closes.
void FollowMediaType(wxChoice* types, wxComboBox* textIds);

}  // namespace vkt::ui
