// The managers a user opens from the workspace tree of the example: the IME
// vendor manager and the theme pack manager, driven through the tree's
// commands with their dialogs answered by the workspace's dialog runner, and
// what they changed read back from the reopened dialogs and the files.
#include <string>
#include <vector>

#include "studio_fixture.h"
#include "platform/fs.h"
#include "support/temp_dir.h"
#include "ui/shell/ap_doc.h"
#include "ui/logic/commands.h"
#include "ui/logic/ws_popup.h"
#include "ui/settings/image_type_group_dlg.h"
#include "ui/settings/lang_pack_mgr_dlg.h"
#include "ui/settings/theme_pack_mgr_dlg.h"
#include "ui/settings/vendor_mgr_dlg.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/ws_frame.h"

namespace {

using namespace vkt_ui_test;
using namespace vkt::ui;

constexpr wchar_t kImeCate[] = L"\\Solution\\system\\global\\ime";

// The dialog runner is static state of CWSFrame, shared by all tests in the process, so this
// fixture puts it back after each test.
class ManagersTest : public StudioTest {
 protected:
  // The runners below capture locals of the test body by reference, and those are gone by now. The
  // runner is emptied before the base class tears down, so a dialog opened during that teardown
  // cannot reach them.
  void TearDown() override {
    CWSFrame::SetDialogRunner({});
    StudioTest::TearDown();
  }
  // Selects through the tree itself, because the commands sent afterwards act on the current
  // selection. ASSERT_TRUE ends only this helper, not the test that called it.
  void select(const std::wstring& path) {
    CWSFrame* ws = GetWorkspaceWnd();
    const wxTreeItemId item = ws->GetTreeWrapper()->GetItemByPath(path);
    ASSERT_TRUE(item.IsOk()) << plat::toUtf8(path);
    ws->GetTree()->SelectItem(item);
  }
  // Reads from the demo folder in the test's temporary directory, so checks see what the managers
  // wrote to disk rather than what their dialogs hold in memory.
  std::string read(const std::wstring& relative) const {
    std::string bytes;
    plat::readFile(dir.path() + L"/demo/" + relative, bytes);
    return bytes;
  }
};

TEST_F(ManagersTest, VendorAndThemePackManagersKeepTheirEditsFromTheTree) {
  openDemo();
  CWSFrame* ws = GetWorkspaceWnd();

  // IME Vendor Manager: rename the example's vendor, add a second one.
  std::vector<VendorRow> typed = {{L"0x01", L"Demo Keys", L"VENDOR_DEMO_INPUT"},
                                  {L"0x03", L"Demo Two", L"VENDOR_DEMO_TWO"}};
  // Overwritten each time the manager runs. The first run stores the rows before the edits, the
  // second the rows after reopening, and only the latter are compared.
  std::vector<VendorRow> shown;
  bool shot = false;
  CWSFrame::SetDialogRunner([&](wxDialog& d) -> int {
    // The editor comes through the same runner while the manager's branch is still inside OnEdit
    // or OnAdd. Each editor takes the front row of typed: 0x01 goes to OnEdit, 0x03 to OnAdd.
    if (auto* editor = dynamic_cast<CAPVendorEditorDlg*>(&d)) {
      if (typed.empty()) return wxID_CANCEL;
      editor->SetValues(typed.front());
      typed.erase(typed.begin());
      editor->OnOK();
      return editor->GetFinishCode();
    }
    if (auto* manager = dynamic_cast<CAPVendorMgrDlg*>(&d)) {
      EXPECT_EQ(manager->GetTitle(), "IME Vendor Manager");
      shown = manager->Logic().Rows();
      // An empty typed marks the second run, which only looks at the rows and changes nothing.
      if (!typed.empty()) {
        // The first row is pressed before OnEdit so that the edit has a row to work on.
        manager->GetGrid()->HandleLeftDown(0, 0, true, true);
        manager->OnEdit();
        manager->OnAdd();
        shot = saveDialogShot("vendor-manager.png", *manager);
        manager->OnOK();
      }
      // When the manager was not ended by OnOK, as on the second run, its finish code is expected
      // to be 0, and the runner reports a cancel instead.
      return manager->GetFinishCode() != 0 ? manager->GetFinishCode() : wxID_CANCEL;
    }
    return wxID_CANCEL;
  });
  select(kImeCate);
  ws->OnTreeCommand(WSCMD_IME_VENDOR_MANAGER);
  // Empty only if both editors really opened; without this check a manager that ignored OnEdit or
  // OnAdd would be noticed later and less clearly.
  EXPECT_TRUE(typed.empty());
  EXPECT_TRUE(shot);
  ws->OnTreeCommand(WSCMD_IME_VENDOR_MANAGER);  // opened again: both edits are there
  EXPECT_EQ(shown, (std::vector<VendorRow>{{L"0x01", L"Demo Keys", L"VENDOR_DEMO_INPUT"},
                                           {L"0x03", L"Demo Two", L"VENDOR_DEMO_TWO"}}));
  const std::string ime = read(L"system/global_Res/ime.xml");
  EXPECT_NE(ime.find("VENDOR_DEMO_TWO"), std::string::npos);

  // Theme Pack Manager: the example's Standard pack becomes the solution's.
  bool checked = false;
  CWSFrame::SetDialogRunner([&](wxDialog& d) -> int {
    auto* manager = dynamic_cast<CAPThemePackMgrDlg*>(&d);
    if (manager == nullptr) return wxID_CANCEL;
    wxCheckListBox* packs = manager->GetPackList();
    const int at = packs->FindString("Standard");
    // ASSERT macros return void and cannot stand in a lambda that returns int, so the missing
    // entry is reported here and left by hand on the next line.
    EXPECT_NE(at, wxNOT_FOUND);
    if (at == wxNOT_FOUND) return wxID_CANCEL;
    // Taken before the change below: false on the first run, true on the second if the pack was
    // kept.
    checked = packs->IsChecked(static_cast<unsigned>(at));
    if (!checked) {
      packs->Check(static_cast<unsigned>(at), true);
      // wxCheckListBox::Check sends no event, so the handler a user's click would reach is called
      // directly.
      manager->OnPackChecked(at);
      saveDialogShot("theme-pack-manager.png", *manager);
    }
    manager->OnClose();
    return manager->GetFinishCode();
  });
  select(L"\\Solution");
  ws->OnTreeCommand(WSCMD_THEME_PACK_MANAGER);
  EXPECT_FALSE(checked);
  ws->OnTreeCommand(WSCMD_THEME_PACK_MANAGER);
  EXPECT_TRUE(checked);
  EXPECT_NE(read(L"demo.xml").find("Standard.ini"), std::string::npos);
}

TEST_F(ManagersTest, OpenOnACategoryWithoutAManagerOpensNothing) {
  openDemo();
  CWSFrame* ws = GetWorkspaceWnd();
  // Counts every dialog the workspace tries to run, whatever its type.
  int runs = 0;
  CWSFrame::SetDialogRunner([&](wxDialog&) {
    ++runs;
    return wxID_CANCEL;
  });
  const std::size_t documents = GetAPDocManager()->GetDocumentsVector().size();
  for (const wchar_t* path : {L"\\Solution\\system\\global\\plmn", L"\\Solution\\default\\Common\\image",
                              L"\\Solution\\system\\global\\setting"}) {
    select(path);
    ws->OnAPOpenNode(ws->GetTree()->GetSelection());
  }
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(GetAPDocManager()->GetDocumentsVector().size(), documents);
  // The image type groups of an image item open from its command.
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    if (auto* groups = dynamic_cast<CAPImageTypeGroupDlg*>(&d)) {
      // The counter is expected to be still 0 from the categories above, so 1 at the end means the
      // command opened this dialog once.
      ++runs;
      EXPECT_EQ(groups->GetGrid()->GetItemCount(), 2);
    }
    return wxID_OK;
  });
  select(L"\\Solution\\default\\Common\\image\\image_list");
  ws->OnTreeCommand(WSCMD_IMAGE_TYPE_GROUP);
  EXPECT_EQ(runs, 1);
}

TEST_F(ManagersTest, LanguagePackManagerOpensFromTheMenuAndEditsTheExamplesPack) {
  openDemo();
  bool ran = false;
  CWSFrame::SetDialogRunner([&](wxDialog& d) -> int {
    auto* manager = dynamic_cast<CAPLangPackMgrDlg*>(&d);
    if (manager == nullptr) return wxID_CANCEL;
    ran = true;
    EXPECT_EQ(manager->GetTitle(), "Language Pack Manager");
    EXPECT_EQ(manager->GetPackList()->GetCount(), 1u);
    EXPECT_TRUE(manager->GetPackList()->IsChecked(0));
    EXPECT_EQ(manager->GetTableList()->GetStringSelection(), "ENGLISH");
    EXPECT_EQ(manager->GetSortList()->GetItemCount(), 2);
    // Unchecking the Chinese string table in the tree reaches the pack file.
    const LpmTree& tree = manager->Logic().Tree();
    const LpmTree::Node* chinese = nullptr;
    for (const LpmTree::Node* n : tree.Nodes()) {
      // The kind is tested first, so parent is read only for string table nodes. The parent's text
      // tells the Chinese table from those of other languages.
      if (n->kind == LPM_STRING_TABLE && n->parent->text == L"CHINESE") chinese = n;
    }
    EXPECT_NE(chinese, nullptr);
    if (chinese != nullptr) manager->GetTree()->ClickNode(chinese);
    EXPECT_EQ(manager->GetSortList()->GetItemCount(), 2);  // the list shows the pack as it was shown
    saveDialogShot("language-pack-manager.png", *manager);
    manager->OnOK();
    return manager->GetFinishCode();
  });
  wxCommandEvent menu(wxEVT_MENU, ID_LANGPACK_REGULAR);
  GetMainFrame()->GetEventHandler()->ProcessEvent(menu);
  // The event loop is pumped because the manager may open only after ProcessEvent has returned.
  EXPECT_TRUE(pumpUntil([&] { return ran; }, 5000));
  EXPECT_EQ(read(L"lang_pack/demo/LP_Default.ini").find("CHINESE"), std::string::npos);
}

}  // namespace
