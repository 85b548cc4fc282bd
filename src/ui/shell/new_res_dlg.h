// The two dialogs of new resources: CAPMainNewResDlg, the File > New chooser
// "Create a new resource" that answers the category type to create, and
// CAPNewResDlg, the base of every category's new-resource dialog, which holds
// the results the document manager reads after the dialog was confirmed.
#pragma once

#include <functional>
#include <string>

#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace vkt::ui {

class CAPNewResDlg : public wxDialog {
 public:
  // A derived dialog builds its own controls (and may bind the two edits);
  // BuildBaseForm makes the base's own form.
  CAPNewResDlg(wxWindow* parent, int templateId, const wxString& caption = "Dialog");

  // Whether an item of that name or ID exists in the category. The base
  // answers true; the dialogs that can ask their category override them.
  virtual bool IsNameExisted(const wxString& name) { return true; }
  virtual bool IsIDExisted(const wxString& id) { return true; }

  // Before the document manager shows the dialog for New: `active` is the
  // active editor's document (or null). False: the dialog cannot serve now.
  virtual bool PrepareForManager(wxDocument* active) { return true; }
  // After it was confirmed for New: true when the dialog handed its result
  // to an open document itself (no new document is made).
  virtual bool CommitToDocument() { return false; }

  // The document manager keeps each of these dialogs, hidden and without a
  // parent, from its first use to the end of the program: such a window must
  // not count as one that keeps the program running once the main window
  // has closed (the main loop would never return).
  bool ShouldPreventAppExit() const override { return false; }

  // Results, set by the derived dialog before it ends with wxID_OK.
  const std::wstring& GetFilePath() const { return filePath_; }
  const std::wstring& GetNodePath() const { return nodePath_; }
  int GetFirstResult() const { return result1_; }
  int GetSecondResult() const { return result2_; }
  int GetTemplateId() const { return templateId_; }
  // The code the dialog ended with (0 while open).
  int GetEndCode() const { return endCode_; }

 protected:
  // OK (running `onOK`) and Cancel at the bottom right of `top`, then the
  // dialog's sizer.
  void AddOKCancelAndFit(wxBoxSizer* top, std::function<void()> onOK);
  // Ends with `code`, modal or not (tests drive the dialogs without a loop).
  void Finish(int code);
  // The base form: "File Name:" (read-only, disabled) and "ID:" (upper case).
  void BuildBaseForm();
  void SetResults(const std::wstring& file, const std::wstring& node) {
    filePath_ = file;
    nodePath_ = node;
    result1_ = 0;
    result2_ = 0;
  }

  wxTextCtrl* fileEdit_ = nullptr;
  wxTextCtrl* idEdit_ = nullptr;
  wxStaticText* fileLabel_ = nullptr;
  wxStaticText* idLabel_ = nullptr;
  std::wstring filePath_;
  std::wstring nodePath_;
  int result1_ = 0;
  int result2_ = 0;
  int endCode_ = 0;

 private:
  int templateId_;
};

class CAPMainNewResDlg : public wxDialog {
 public:
  // fullOffer 1: no delta file in the global project; 0: the delta offer.
  CAPMainNewResDlg(wxWindow* parent, int fullOffer);

  // The chosen category type (15 while none).
  int GetChosenType() const { return chosen_; }
  wxListCtrl* GetList() const { return list_; }
  wxWindow* GetOkButton() const { return ok_; }
  // A selection change of the list, by mouse or keyboard alike.
  void OnItemState(int entry, bool selected);

 private:
  void OnSelected(wxListEvent& event);
  void OnDeselected(wxListEvent& event);

  wxListCtrl* list_ = nullptr;
  wxWindow* ok_ = nullptr;
  int chosen_ = 15;
  bool fullOffer_;
};

}  // namespace vkt::ui
