// A customer group made as a user makes it with the workspace tree's own
// commands: a right click on the solution, "Add Theme (Customization) ...",
// the name typed; a right click on the new group, "Add AP (Customization)
// ...", the project ticked; then Save Solution. Answers the pane's text
// after the Add AP.
#pragma once

#include <functional>
#include <string>

#include <wx/checklst.h>
#include <wx/uiaction.h>

#include "platform/text.h"
#include "real_input.h"
#include "studio_fixture.h"
#include "ui/controls/ap_multi_select_dlg.h"
#include "ui/controls/combo_dlg.h"
#include "ui/controls/input_dlg.h"
#include "ui/controls/popup_menu.h"
#include "ui/logic/commands.h"

namespace vkt_ui_test {

// While it lives, a context menu shown is answered by choosing its item of
// that label, as a click on it would.
class ChooseFromPopups {
 public:
  explicit ChooseFromPopups(const wxString& label) {
    vkt::ui::SetPopupMenuRunner([this, label](wxWindow& window, wxMenu& menu) {
      const int id = menu.FindItem(label);
      chosen = id != wxNOT_FOUND && vkt::ui::ChoosePopupMenuItem(window, menu, id);
    });
  }
  ~ChooseFromPopups() { vkt::ui::SetPopupMenuRunner({}); }
  ChooseFromPopups(const ChooseFromPopups&) = delete;
  ChooseFromPopups& operator=(const ChooseFromPopups&) = delete;
  bool chosen = false;
};

// A right click on the node and its menu's item chosen; the dialog it shows
// answered by `reply`.
inline void chooseFromNodeMenu(const std::wstring& path, const wxString& label,
                               const std::function<int(wxDialog&)>& reply) {
  bool asked = false;
  vkt::ui::CWSFrame::SetDialogRunner([&](wxDialog& d) {
    asked = true;
    return reply(d);
  });
  ChooseFromPopups choose(label);
  const wxTreeItemId item = FindWorkspaceItem(path);
  ASSERT_TRUE(item.IsOk()) << plat::toUtf8(path);
  ClickTreeItem(vkt::ui::GetWorkspaceWnd()->GetTree(), item, wxMOUSE_BTN_RIGHT);
  EXPECT_TRUE(pumpUntil([&] { return choose.chosen && asked; }, 5000)) << plat::toUtf8(label.ToStdWstring());
  pumpFor(100);
  vkt::ui::CWSFrame::SetDialogRunner({});
}

// A right click on the project, "Add Resource Category ...", `category`
// chosen in the dialog's list and its OK clicked.
inline void addCategoryFromMenu(const std::wstring& project, const wxString& category) {
  vkt::ui::GetMainFrame()->Raise();
  chooseFromNodeMenu(project, "Add Resource Category ...", [&](wxDialog& d) {
    auto* combo = dynamic_cast<vkt::ui::CComboDlg*>(&d);
    if (combo == nullptr) return static_cast<int>(wxID_CANCEL);
    return RunModalWith(*combo, [combo, &category] {
      combo->GetList()->SetStringSelection(category);
      ClickWithPointer(combo->FindWindow(wxID_OK));
    });
  });
}

// The project's string category, added as the user adds it.
inline void addStringTableCategory(const std::wstring& project) { addCategoryFromMenu(project, "String Table"); }

inline std::wstring makeCustomerGroup(const std::wstring& group, const wxString& project) {
  using namespace vkt::ui;
  GetMainFrame()->Raise();
  chooseFromNodeMenu(L"\\Solution", "Add Theme (Customization) ...", [&](wxDialog& d) {
    auto* input = dynamic_cast<CInputDlg*>(&d);
    if (input == nullptr) return static_cast<int>(wxID_CANCEL);
    return RunModalWith(*input, [&] {
      ASSERT_TRUE(FocusWindow(input->GetEdit()));
      wxUIActionSimulator keys;
      keys.Text(plat::toUtf8(group).c_str());
      keys.Char(WXK_RETURN);
    });
  });
  EXPECT_TRUE(FindWorkspaceItem(L"\\Solution\\" + group).IsOk());
  GetMessageWnd()->ClearText();
  chooseFromNodeMenu(L"\\Solution\\" + group, "Add AP (Customization) ...", [&](wxDialog& d) {
    auto* multi = dynamic_cast<CAPMultiSelectDlg*>(&d);
    if (multi == nullptr) return static_cast<int>(wxID_CANCEL);
    wxCheckListBox* list = multi->GetPanel()->GetList();
    const int found = list->FindString(project);
    if (found == wxNOT_FOUND) return static_cast<int>(wxID_CANCEL);
    list->Check(static_cast<unsigned>(found));
    multi->OnOK();
    return static_cast<int>(wxID_OK);
  });
  const std::wstring added = GetMessageWnd()->GetText();
  wxCommandEvent save(wxEVT_MENU, ID_SAVE_SOLUTION);
  GetMainFrame()->GetEventHandler()->ProcessEvent(save);
  pumpFor(100);
  return added;
}

}  // namespace vkt_ui_test
