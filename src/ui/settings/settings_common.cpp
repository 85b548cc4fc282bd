/*
 * Shared building blocks for the settings dialogs: message prompts, cancel handling, button rows,
 * grid filling and tab pages. The free functions keep no state and work on the windows passed to
 * them, which own the controls created here. Lookups by index check the range first, so a missing
 * selection gives an empty result. SettingsTabs does keep state: a page list parallel to its tabs,
 * which decides the page to show when the tab changes.
 */
#include "ui/settings/settings_common.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "client/client.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/msgbox.h"

namespace vkt::ui {

CXResBase* SettingsRoot() { return Solution_rootNode(GetSolutionHandle()); }

// The returned function keeps the bare owner pointer, so it must not be called after that window
// is gone. For a yes/no question only Yes gives true; a plain message gives true whatever closes
// it.
SettingsPrompt WindowPrompt(wxWindow* owner) {
  return [owner](const std::wstring& text, const std::wstring& caption, bool yesNo) {
    if (yesNo) return ShowMessageBox(text, caption, wxYES_NO | wxICON_WARNING, owner) == wxYES;
    // The icon follows the exact caption text, so a caption such as L"error" gets the information
    // icon.
    const long icon = caption == L"Error"     ? wxICON_ERROR
                      : caption == L"Warning" ? wxICON_WARNING
                                              : wxICON_INFORMATION;
    ShowMessageBox(text, caption, wxOK | icon, owner);
    return true;
  };
}

wxTextCtrl* ReadOnlyBox(wxWindow* parent, wxWindowID id, long extraStyle) {
  return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(320, -1), wxTE_READONLY | extraStyle);
}

void BindSettingsCancel(CAPDialog* dialog, std::function<void()> onCancel) {
  dialog->SetEscapeId(wxID_NONE);
  dialog->Bind(wxEVT_CHAR_HOOK, [onCancel](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_ESCAPE) {
      onCancel();
      return;
    }
    // Without Skip, no other key would reach the focused control.
    e.Skip();
  });
  // The event is not skipped, so the default close handling does not run and onCancel must end the
  // dialog itself.
  dialog->Bind(wxEVT_CLOSE_WINDOW, [onCancel](wxCloseEvent&) { onCancel(); });
}

wxBoxSizer* SettingsButtons(wxWindow* parent, int orient,
                            std::initializer_list<std::pair<wxWindowID, const char*>> buttons, bool trailingGap) {
  auto* sizer = new wxBoxSizer(orient);
  const int gapSide = orient == wxHORIZONTAL ? wxRIGHT : wxBOTTOM;
  std::size_t left = buttons.size();
  for (const auto& [id, label] : buttons) {
    // The countdown comes first in the condition so that it runs for each button. With three
    // buttons left becomes 2, 1, 0, so only the last goes without a gap unless trailingGap is set.
    const bool gap = --left > 0 || trailingGap;
    sizer->Add(new wxButton(parent, id, label), 0, gap ? gapSide : 0, gap ? 4 : 0);
  }
  return sizer;
}

void AddSettingsEndButton(wxWindow* dialog, wxSizer* top, const wxString& label) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->AddStretchSpacer();
  auto* button = new wxButton(dialog, wxID_OK, label);
  button->SetDefault();
  row->Add(button);
  top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
}

void SettingsFillRows(CGridList* grid, const std::vector<std::vector<wxString>>& rows, int selected, bool scroll) {
  grid->DeleteAllItems();
  long n = 0;
  for (const std::vector<wxString>& cells : rows) {
    // A row without cells is still inserted, which keeps grid rows in step with the indices of
    // rows.
    grid->InsertItem(n, cells.empty() ? wxString() : cells[0]);
    for (std::size_t c = 1; c < cells.size(); ++c) grid->SetItem(n, static_cast<int>(c), cells[c]);
    ++n;
  }
  SettingsSelectRow(grid, selected, scroll);
}

void SettingsSelectRow(CGridList* list, int row, bool scroll) {
  // After a refill with fewer rows the old index may be out of range, say 5 of 3; then nothing is
  // selected.
  if (row < 0 || row >= list->GetItemCount()) return;
  if (scroll) list->EnsureVisible(row);
  constexpr long kSelected = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
  list->SetItemState(row, kSelected, kSelected);
}

std::optional<std::wstring> SettingsCheckedEntry(wxCheckListBox* list, int index) {
  if (index < 0 || static_cast<unsigned>(index) >= list->GetCount()) return std::nullopt;
  list->SetSelection(index);
  return list->GetString(static_cast<unsigned>(index)).ToStdWstring();
}

std::optional<std::wstring> SettingsChoiceText(const wxChoice* choice) {
  const int at = choice->GetSelection();
  if (at == wxNOT_FOUND) return std::nullopt;
  return choice->GetString(static_cast<unsigned>(at)).ToStdWstring();
}

SettingsTabs::SettingsTabs(wxWindow* parent, wxWindowID id) : wxNotebook(parent, id) {
  Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
    // Page change events travel up from child windows, so a notebook nested in a page would
    // otherwise trigger this too.
    if (e.GetEventObject() == this) ShowCurrent();
    e.Skip();
  });
}

wxPanel* SettingsTabs::NewHolder() { return new wxPanel(this); }

void SettingsTabs::AddTab(wxPanel* holder, wxWindow* page, const wxString& label) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // A hidden page is laid out with its holder all the same, so it shows
  // laid out when its tab is first chosen, and the tab control is as big as
  // its biggest page.
  sizer->Add(page, 1, wxEXPAND | wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 3);
  holder->SetSizer(sizer);
  // Stored before AddPage, which may report a page change while selecting the first tab;
  // ShowCurrent then already finds the page.
  pages_.push_back(page);
  AddPage(holder, label, pages_.size() == 1);
}

void SettingsTabs::ShowCurrent() {
  const int current = GetSelection();
  // Page and tab indices must match, so add tabs only through AddTab. With no tab selected,
  // current is -1 and every page is hidden.
  for (std::size_t i = 0; i < pages_.size(); ++i) pages_[i]->Show(static_cast<int>(i) == current);
}

}  // namespace vkt::ui
