// The workspace tree's structure edits as a user makes them, for the window
// tests: F2 on an item with a new name typed, and Delete chosen from a
// node's menu.
#pragma once

#include <string>

#include <wx/uiaction.h>

#include "platform/text.h"
#include "real_input.h"
#include "studio_fixture.h"
#include "ui/controls/input_dlg.h"

namespace vkt_ui_test {

// F2 on the item, clicked first, the new name typed into the rename dialog
// and Enter: the user's own clicks and keys.
inline void RenameWithF2(const std::wstring& path, const wxString& typed) {
  using namespace vkt::ui;
  bool asked = false;
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    auto* in = dynamic_cast<CInputDlg*>(&d);
    if (in == nullptr) return static_cast<int>(wxID_CANCEL);
    asked = true;
    return RunModalWith(*in, [&] {
      ASSERT_TRUE(FocusWindow(in->GetEdit()));
      wxUIActionSimulator sim;
      sim.Text(typed.utf8_str());
      sim.Char(WXK_RETURN);
    });
  });
  CCusTreeCtrl* tree = GetWorkspaceWnd()->GetTree();
  const wxTreeItemId item = FindWorkspaceItem(path);
  ASSERT_TRUE(item.IsOk()) << plat::toUtf8(path);
  ClickTreeItem(tree, item);
  ASSERT_TRUE(pumpUntil([&] { return tree->GetSelection() == item && wxWindow::FindFocus() == tree; }, 3000));
  wxUIActionSimulator().Char(WXK_F2);
  EXPECT_TRUE(pumpUntil([&] { return asked; }, 5000)) << "F2 asked no new name";
  pumpFor(100);
  CWSFrame::SetDialogRunner({});
}

// A right click on the node and "Delete" chosen in its menu; waits until
// the node has left the tree, or (a customer item whose customizations
// went) shows its base project's item (the test answers the question Yes).
inline void DeleteFromTreeMenu(const std::wstring& path) {
  using namespace vkt::ui;
  const wxTreeItemId item = FindWorkspaceItem(path);
  ASSERT_TRUE(item.IsOk()) << plat::toUtf8(path);
  const std::uint32_t state = GetWorkspaceWnd()->GetTreeWrapper()->GetNode(path)->state;
  ChooseFromTreeMenu(GetWorkspaceWnd()->GetTree(), item, "Delete");
  EXPECT_TRUE(pumpUntil(
      [&] {
        const WSNodeRecord* now = GetWorkspaceWnd()->GetTreeWrapper()->GetNode(path);
        return now == nullptr || (state != 1 && now->state == 1);
      },
      5000))
      << plat::toUtf8(path);
}

}  // namespace vkt_ui_test
