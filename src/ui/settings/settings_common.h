// What the settings dialogs share: the solution's root node they send to,
// the message boxes of their logic, a read-only text box, their rows of
// buttons, the filling of their grids, and tab pages that are shown and
// hidden as the tab control switches (each page sits in a holder of its own,
// so hiding a page never hides its tab).
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/sizer.h>

#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "ui/controls/ap_dialog.h"
#include "ui/controls/grid_list.h"
#include "ui/logic/prj_setting_logic.h"

class CXResBase;

namespace vkt::ui {

// The root node of the open solution (null without one).
CXResBase* SettingsRoot();
// The logic's messages as the studio's message boxes owned by `owner`.
SettingsPrompt WindowPrompt(wxWindow* owner);
wxTextCtrl* ReadOnlyBox(wxWindow* parent, wxWindowID id, long extraStyle = 0);
// Esc and the close box end the dialog through `onCancel` (never through its
// OK, which the toolkit would otherwise take for Esc in a dialog without a
// Cancel button).
void BindSettingsCancel(CAPDialog* dialog, std::function<void()> onCancel);
// Buttons side by side (wxHORIZONTAL) or one under the other (wxVERTICAL),
// 4 pixels apart; with `trailingGap` the last keeps its gap too.
wxBoxSizer* SettingsButtons(wxWindow* parent, int orient,
                            std::initializer_list<std::pair<wxWindowID, const char*>> buttons,
                            bool trailingGap = false);
// The row under a dialog with its one default button (wxID_OK) at the right.
void AddSettingsEndButton(wxWindow* dialog, wxSizer* top, const wxString& label);
// Selects and focuses the row while there is such a row (scrolled into view
// with `scroll`).
void SettingsSelectRow(CGridList* list, int row, bool scroll = false);
// Fills a grid with rows of cells and selects the row `selected` again.
void SettingsFillRows(CGridList* grid, const std::vector<std::vector<wxString>>& rows, int selected,
                      bool scroll = false);
// The entry whose check box was clicked, selected first; none for an index
// outside the list.
std::optional<std::wstring> SettingsCheckedEntry(wxCheckListBox* list, int index);
// The text chosen in a choice; none when nothing is chosen.
std::optional<std::wstring> SettingsChoiceText(const wxChoice* choice);

// A tab control whose pages are shown and hidden by the current tab.
class SettingsTabs : public wxNotebook {
 public:
  SettingsTabs(wxWindow* parent, wxWindowID id);
  // A holder for the next page: create the page as its child, then AddTab.
  wxPanel* NewHolder();
  void AddTab(wxPanel* holder, wxWindow* page, const wxString& label);
  // The page shown by each tab.
  wxWindow* Page(std::size_t tab) const { return pages_.at(tab); }
  // Shows the current tab's page and hides the others.
  void ShowCurrent();

 private:
  std::vector<wxWindow*> pages_;
};

}  // namespace vkt::ui
