#include "ui/settings/settings_common.h"

#include <wx/sizer.h>

#include "client/client.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/msgbox.h"

namespace vkt::ui {

CXResBase* SettingsRoot() { return Solution_rootNode(GetSolutionHandle()); }

SettingsPrompt WindowPrompt(wxWindow* owner) {
  return [owner](const std::wstring& text, const std::wstring& caption, bool yesNo) {
    if (yesNo) return ShowMessageBox(text, caption, wxYES_NO | wxICON_WARNING, owner) == wxYES;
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
    e.Skip();
  });
  dialog->Bind(wxEVT_CLOSE_WINDOW, [onCancel](wxCloseEvent&) { onCancel(); });
}

SettingsTabs::SettingsTabs(wxWindow* parent, wxWindowID id) : wxNotebook(parent, id) {
  Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
    if (e.GetEventObject() == this) ShowCurrent();
    e.Skip();
  });
}

wxPanel* SettingsTabs::NewHolder() { return new wxPanel(this); }

void SettingsTabs::AddTab(wxPanel* holder, wxWindow* page, const wxString& label) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(page, 1, wxEXPAND | wxALL, 3);
  holder->SetSizer(sizer);
  pages_.push_back(page);
  AddPage(holder, label, pages_.size() == 1);
}

void SettingsTabs::ShowCurrent() {
  const int current = GetSelection();
  for (std::size_t i = 0; i < pages_.size(); ++i) pages_[i]->Show(static_cast<int>(i) == current);
}

}  // namespace vkt::ui
