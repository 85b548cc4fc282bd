// Edits of the example made as a person makes them in the running studio,
// for the window tests that need an unsaved edit to work with: a string of
// ENGLISH changed in the string editor, and the RS or VDF Setting dialog of
// a category opened from the workspace tree and worked by its buttons.
#pragma once

#include <functional>
#include <string>

#include <wx/button.h>

#include "grid_clicks.h"
#include "studio_fixture.h"
#include "ui/editors/lang/xlang_form_view.h"
#include "ui/editors/vdd/cate_setting_dlg.h"
#include "ui/logic/ws_popup.h"

namespace vkt_ui_test {

inline const std::wstring kEnglishTable = L"\\Solution\\system\\global\\lang\\ENGLISH";

// ENGLISH open with OK's string changed to `text`, not saved.
inline vkt::ui::CXLangFormView* EditEnglishOk(const wxString& text) {
  auto* view = OpenItemView<vkt::ui::CXLangFormView>(kEnglishTable);
  if (view == nullptr) return nullptr;
  EXPECT_TRUE(view->GetList(vkt::ui::CXLangFormView::LIST_FIRST)->SelectItem("TXT_LIL_N_OK"));
  EXPECT_TRUE(view->OnSelChange(L"TXT_LIL_N_OK"));
  view->GetStringEdit()->ChangeValue(text);
  EXPECT_TRUE(view->CommitEdit(-1));
  EXPECT_TRUE(view->GetDocument()->IsModified());
  return view;
}

// A press of the dialog's button with this label, as a click sends it.
inline void PressButton(wxDialog& dlg, const char* label) {
  wxWindow* button = nullptr;
  for (wxWindow* w : dlg.GetChildren())
    if (dynamic_cast<wxButton*>(w) != nullptr && w->GetLabel() == label) button = w;
  ASSERT_NE(button, nullptr) << label;
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->ProcessWindowEvent(click);
}

// Open... on the category node; `drive` works the setting dialog shown; the
// Value Editor answers `value()` each time it opens (Cancel when empty).
// Whether the dialog showed.
inline bool RunCategorySetting(const std::wstring& cate, const std::function<wxString()>& value,
                               const std::function<void(vkt::ui::CSourceCateDlg&)>& drive) {
  using namespace vkt::ui;
  const wxTreeItemId item = GetWorkspaceWnd()->GetTreeWrapper()->GetItemByPath(cate);
  EXPECT_TRUE(item.IsOk()) << plat::toUtf8(cate);
  if (!item.IsOk()) return false;
  GetWorkspaceWnd()->GetTree()->SelectItem(item);
  bool shown = false;
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    if (auto* editor = dynamic_cast<CVddCateEditDlgDlg*>(&d)) {
      const wxString typed = value();
      if (typed.empty()) return static_cast<int>(wxID_CANCEL);
      editor->GetEdit()->SetValue(typed);
      editor->OnOK();
      return static_cast<int>(wxID_OK);
    }
    auto* dlg = dynamic_cast<CSourceCateDlg*>(&d);
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    shown = true;
    dlg->Show();
    pumpFor(20);
    drive(*dlg);
    dlg->Hide();
    return dlg->GetFinishCode() == wxID_OK ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
  });
  GetWorkspaceWnd()->OnTreeCommand(WSCMD_OPEN_VDF);
  CWSFrame::SetDialogRunner({});
  return shown;
}

// The RS or VDF Setting of a category opened from the tree: `value` added
// before the first row (a click on the grid, Add Before), OK; no save.
inline void AddCategorySettingValue(const std::wstring& cate, const wxString& value) {
  EXPECT_TRUE(RunCategorySetting(
      cate, [&] { return value; },
      [](vkt::ui::CSourceCateDlg& dlg) {
        ClickGrid(dlg.GetGrid(), -1);
        PressButton(dlg, "Add Before");
        PressButton(dlg, "OK");
      }));
}

}  // namespace vkt_ui_test
