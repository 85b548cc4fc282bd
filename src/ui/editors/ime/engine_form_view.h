// The lower half shared by the IME, handwriting and DRU-font editors: the
// "Data Array List" group with the full path of the current source, the
// source grid and the data-array grid (rows dragged to reorder), their Add
// and Remove buttons. A derived view builds and lays out its properties in
// the upper half and names the control numbers of its dialog.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/controls/grid_list.h"
#include "ui/editors/ed_panel_view.h"
#include "ui/logic/engine_source_doc.h"

namespace vkt::ui {

class CXEngineFormView : public CXPanelFormView {
 public:
  // The control numbers of the lower half in one editor's dialog.
  struct ListIds {
    int group, pathLabel, pathEdit, sourceLabel, sourceGrid, sourceAdd, sourceRemove, arrayLabel, arrayGrid, arrayAdd,
        arrayRemove;
  };

  void OnUpdate(wxView*, wxObject*) override;

  // The user's actions, reached by the window events and by tests.
  void OnClickSourceList(int row);
  void OnClickDataArrayList(int row);
  void OnAddSource();
  void OnRemoveSource();
  void OnAddDataArray();
  void OnRemoveDataArray();
  // A row drop of a grid; applied only after a notification of the
  // data-array grid.
  void OnGridListDrop(int dragged, int target);

  CGridList* GetSourceGrid() const { return sourceGrid_; }
  CGridList* GetDataArrayGrid() const { return arrayGrid_; }
  int GetCurrentSourceRow() const { return sourceRow_; }
  int GetCurrentDataArrayRow() const { return arrayRow_; }
  bool IsReady() const { return ready_; }

 protected:
  CXEngineFormView() = default;

  virtual EngineSourceDoc* SourceDoc() const = 0;
  virtual ListIds Ids() const = 0;
  // The file chooser's filter of a source file.
  virtual wxString SourceFilter() const { return "Source Code Files (*.*)|*"; }
  // The upper half's controls; its fill after the grids were set up (false
  // ends the first fill); its layout.
  virtual void BuildProperties() = 0;
  virtual bool FillProperties() = 0;
  virtual void LayoutProperties(int x, int y, int w, int h) = 0;

  void FillSourceList();
  void FillDataArrayList();
  void ShowSourceFullPath();
  std::wstring CurrentSource() const;
  // The current source; none: the data-array buttons go off and a warning
  // says to choose one, and the answer is empty.
  std::wstring ChosenSource();
  void Warn(const wxString& text);
  void BuildControls() override;
  void LayoutControls() override;
  // After a click on a row of the source grid (true) or the data-array grid.
  void EnableRowButtons(bool sourceRow);

  CGridList* sourceGrid_ = nullptr;
  CGridList* arrayGrid_ = nullptr;
  wxTextCtrl* pathEdit_ = nullptr;
  int sourceRow_ = -1;
  int arrayRow_ = -1;
  int lastNotifier_ = 0;
  bool ready_ = false;
  bool tried_ = false;

 private:
  void buildLists();
  bool initialUpdate();
  static void fillGrid(CGridList* grid, const std::deque<std::wstring>& names);
  static void selectRow(CGridList* grid, int row);
};

// The Add Language dialog of the item editors: the supported languages the
// item lacks, for the user to check. The chosen ones; empty when nothing was
// added (when no language is left to add, the user is told so).
std::vector<std::wstring> AskLanguagesToAdd(wxWindow* parent, const std::deque<std::wstring>& have);

// An engine editor over its document `Doc` (whose model is the editor's
// source document) in a frame of at least minWidth x minHeight: what every
// engine editor writes alike.
template <typename Doc, int MinWidth, int MinHeight>
class CXEngineFormViewOf
    : public CXPanelFormViewOf<Doc, CAPMDIFrmOf<MinWidth, MinHeight>, CXEngineFormView> {
 protected:
  EngineSourceDoc* SourceDoc() const override {
    Doc* doc = this->GetDocument();
    return doc == nullptr ? nullptr : &doc->GetModel();
  }
};

// The engine editors whose item has a vendor (IME, handwriting): a
// read-only vendor field that follows the vendor's rename, and the editable
// description, whose user edits reach the model once the view is filled.
template <typename Doc, int MinWidth, int MinHeight>
class CXVendorFormViewOf : public CXEngineFormViewOf<Doc, MinWidth, MinHeight> {
 public:
  void RenameVendor(const std::wstring& oldName, const std::wstring& newName) override {
    Doc* doc = this->GetDocument();
    if (doc != nullptr && doc->GetModel().RenameVendor(oldName, newName)) vendor_->ChangeValue(newName);
  }
  wxTextCtrl* GetVendorEdit() const { return vendor_; }

 protected:
  void AddVendorEdit(int id) { vendor_ = this->AddReadOnlyEdit(id); }
  void AddDescriptionEdit(int id) {
    CXPanelFormView::AddDescriptionEdit(id, [this](const std::wstring& text) {
      if (this->ready_) this->GetDocument()->GetModel().SetDescription(text);
    });
  }
  // The vendor's name and the description of the item.
  void FillVendorAndDescription() {
    const auto& model = this->GetDocument()->GetModel();
    vendor_->ChangeValue(model.VendorName());
    this->description_->ChangeValue(model.Description());
  }

  wxTextCtrl* vendor_ = nullptr;
};

}  // namespace vkt::ui
