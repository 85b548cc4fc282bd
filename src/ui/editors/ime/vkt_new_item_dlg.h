// The common ground of the new-item dialogs of the engine-data and third
// party kinds: the inputs are reset each time the dialog is shown (the
// document manager keeps one dialog per kind), OK and Cancel buttons, and
// an end that works with and without a modal loop.
#pragma once

#include <string>

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "ui/logic/engine_item_docs.h"
#include "ui/shell/new_res_dlg.h"

namespace vkt::ui {

class CVKTNewItemDlg : public CAPNewResDlg {
 public:
  int ShowModal() override {
    Prepare();
    return CAPNewResDlg::ShowModal();
  }
  // Clears the inputs and refills the lists.
  virtual void Prepare() = 0;
  virtual void OnOK() = 0;
  // The "..." button of the file row.
  virtual void OnBrowse() = 0;
  // What the file chooser answered: the dialog checks the file and takes it.
  virtual void TakeFile(const std::wstring& chosen) = 0;

 protected:
  using CAPNewResDlg::CAPNewResDlg;
  // OK and Cancel at the bottom right of `top`, then the dialog's sizer.
  void AddButtonsAndFit(wxBoxSizer* top) {
    AddOKCancelAndFit(top, [this] { OnOK(); });
  }
  // The chooser over the global engine folder named by `folderWord` (nothing
  // happens without that folder); a chosen file goes to TakeFile.
  void BrowseEngineFile(const std::wstring& folderWord, const wxString& filter);
  // Takes the chosen file when it lies below the global engine folder named
  // by `folderWord` (see SplitNewItemSource): it goes to `file`, its sub-folder
  // and name to `sub` and `name`. Else a warning names the folder, nothing
  // changes and the answer is false.
  bool TakeEngineFile(const std::wstring& folderWord, bool leadingSeparator, const std::wstring& chosen,
                      wxTextCtrl* file, std::wstring& sub, std::wstring& name);
  // A row of a three-column grid: `label` and the edit `id` (`width` wide, -1
  // for the default, at most `maxLength` units), the third column empty.
  wxTextCtrl* AddEditRow(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label, int id, int width,
                         unsigned long maxLength);
  // The first rows of a three-column grid for an item named after its file:
  // "File Name:" (label `fileLabelId`), the read-only `fileEdit_` (number
  // `fileNameId`, `fileWidth` wide) and ".xml"; "ID:" (label `idLabelId`) and
  // the read-only `idEdit_` (number `idId`).
  void AddFileNameAndIdRows(wxWindow* parent, wxFlexGridSizer* grid, int fileNameId, int fileWidth, int idId,
                            int fileLabelId = wxID_ANY, int idLabelId = wxID_ANY);
  // A row of a three-column grid: `label`, the read-only file text `fileId`
  // and the "..." button `browseId`, which runs OnBrowse.
  wxTextCtrl* AddFileRow(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label, int fileId, int browseId);
  // The "Language" box at the end of `top`: the sorted choice `id`.
  wxChoice* AddLanguageBox(wxBoxSizer* top, int id);
  // Refills the choice with the supported languages, the usual one chosen.
  static void FillLanguages(wxChoice* language);
  // The end of OK after the create: a refusal shows its message (when it has
  // one) and the dialog stays; else the new item's file and node become the
  // results and the dialog ends.
  void EndCreated(const NewItemRefusal& refusal, const std::wstring& file, const std::wstring& node);
};

}  // namespace vkt::ui
