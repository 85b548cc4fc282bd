// The common ground of the editors whose controls stand on one panel in their
// frame (a tab of the main frame): the frame of the view's least size with the
// panel in it, the typed document, the placement of a control by its number
// and the labelled rows of a "Properties" group. A derived view builds its
// controls on `panel_` in BuildControls and places them in LayoutControls,
// which runs on every size change of the panel.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/shell/ap_doc.h"

namespace vkt::ui {

// The panel an editor's controls stand on, filling the editor's frame (its
// sizer is made here). The panel is never smaller than `least` nor than what
// its own sizer needs: a smaller frame scrolls it instead of squeezing its
// lists and fields. A panel whose controls are placed by hand (no sizer of
// its own) needs a whole `least`: its size otherwise follows where its
// controls stand, and a control placed past the edge widens it for the next
// placement, without end.
// A control of the panel that takes the keyboard is scrolled into sight.
wxPanel* MakeScrolledPanel(wxWindow* frame, const wxSize& least = wxDefaultSize);

class CXPanelFormView : public CAPFormView {
 public:
  // The frame and its panel, BuildControls, and the frame shown; false (no
  // frame made) without a main frame.
  bool OnCreate(wxDocument* doc, long flags) override;
  wxPanel* GetPanel() const { return panel_; }
  // The editable description; null in an editor without one.
  wxTextCtrl* GetDescriptionEdit() const { return description_; }
  // The line stands above the panel; every text field of the panel is read
  // only and every other control that acts is greyed, also when the view
  // would enable it later.
  void ShowReadOnly(const std::wstring& line) override;
  // The read-only line; null while the editor takes edits.
  wxStaticText* GetReadOnlyLine() const { return readOnlyLine_; }

 protected:
  CXPanelFormView() = default;

  virtual void BuildControls() {}
  virtual void LayoutControls() {}
  // LayoutControls, then every text given too little room grows to it.
  void Relayout();

  // The new frame with the editor's least size.
  virtual CAPMDIFrm* MakeFrame(wxDocument* doc) = 0;
  // The studio's main frame, the parent of the editors' frames.
  static wxAuiMDIParentFrame* MainFrame();
  // The frame and `panel_` in it; null (nothing made) without a main frame.
  CAPMDIFrm* OpenFrame(wxDocument* doc);
  // Moves and sizes the panel's control `id`; nothing when there is none.
  void Place(int id, int x, int y, int w, int h);
  // Enables or disables the panel's control `id`; nothing when there is none.
  void EnableButton(int id, bool enable);
  // A label (100 wide) at x + 15 and its field at x + 115, both 20 high.
  void PlaceLabelled(int labelId, int fieldId, int x, int y, int fieldWidth);
  // A label of the panel: its control number and text.
  struct LabelRow {
    int id;
    const char* text;
  };
  // The "Properties" group box `boxId` and its labels, made in this order.
  void AddPropertyLabels(int boxId, std::initializer_list<LabelRow> labels);
  // A read-only text field of the panel.
  wxTextCtrl* AddReadOnlyEdit(int id);
  // The editable description `description_` (at most 1023 units); each
  // change of its text goes to `onEdit`, which decides whether it is the
  // user's.
  void AddDescriptionEdit(int id, std::function<void(const std::wstring&)> onEdit);

  // The view goes before its windows (the frame is destroyed later): a
  // handler of its windows bound through Guarded acts only while the view
  // is alive.
  template <typename F>
  auto Guarded(F f) const {
    return [alive = std::weak_ptr<int>(alive_), f](auto& e) {
      if (alive.expired()) {
        e.Skip();
        return;
      }
      f(e);
    };
  }

  wxPanel* panel_ = nullptr;
  wxTextCtrl* description_ = nullptr;

 private:
  wxStaticText* readOnlyLine_ = nullptr;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// A panel editor over its document `Doc` in its frame `Frame` (a
// CAPMDIFrmOf of the editor's least size); `Base` is CXPanelFormView or a
// view derived from it.
template <typename Doc, typename Frame, typename Base = CXPanelFormView>
class CXPanelFormViewOf : public Base {
 public:
  Doc* GetDocument() const { return dynamic_cast<Doc*>(wxView::GetDocument()); }

 protected:
  CAPMDIFrm* MakeFrame(wxDocument* doc) override {
    return new Frame(doc, this, Base::MainFrame(), doc->GetUserReadableName());
  }
};

}  // namespace vkt::ui
