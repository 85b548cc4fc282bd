// The setting library editor in the running studio on a copy of the example:
// opened with "Library Mode" on the Setting category, a define changed, a
// member added to the struct and moved, a new define added, saved, reopened
// and built.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <wx/combobox.h>

#include "../logic/setting_fake_calls.h"
#include "studio_fixture.h"
#include "support/build_context.h"
#include "ui/controls/control_of.h"
#include "ui/controls/input_dlg.h"
#include "ui/editors/setting/xsetting_lib_dlg.h"
#include "ui/editors/setting/xsetting_node_dlg.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ws_popup.h"
#include "ui/shell/ws_tree.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;

// Drives the library editor and the declarator dialog through their own handlers, while a runner
// set with CWSFrame::SetDialogRunner answers dialogs in place of a user. The first test edits the
// copied example, saves, reopens and builds, then reads the result from the generated header and
// source. The other two install a FakeSettingCalls with SetSettingCalls, so that nodes, references
// and a failing reload can be scripted. Runner and fake stay in place until they are cleared,
// which is why the fixtures also clean up in TearDown.
const std::wstring kLibCategory = L"\\Solution\\system\\global\\setting";

// Reads the bytes unchanged. A file that cannot be opened gives an empty string and no error, so
// the searches for expected text have to catch it.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Selects the library tree's item of that name, as a click does.
void select(CXSettingLibExDlg& editor, const wxString& name) {
  CCusTreeListCtrl* tree = editor.GetTree();
  wxTreeListItem found;
  for (wxTreeListItem i = tree->GetFirstItem(); i.IsOk(); i = tree->GetNextItem(i))
    if (tree->GetItemText(i) == name) found = i;
  // A failed ASSERT leaves this helper only; the calling test goes on with the selection it had.
  ASSERT_TRUE(found.IsOk()) << "no item " << name;
  tree->Select(found);
  editor.OnTreeSelection();
}

class SettingLibraryTest : public StudioTest {
 protected:
  void TearDown() override {
    // The runner's lambda refers to locals of runLibrary, so it must not remain after a test that
    // ended early.
    if (g_app != nullptr) CWSFrame::SetDialogRunner({});
    StudioTest::TearDown();
  }

  // "Library Mode" on the Setting category; `script` drives the editor, and
  // `inner` answers the dialogs the editor opens.
  void runLibrary(const std::function<void(CXSettingLibExDlg&)>& script) {
    const wxTreeItemId item = FindWorkspaceItem(kLibCategory);
    ASSERT_TRUE(item.IsOk());
    GetWorkspaceWnd()->GetTree()->SelectItem(item);
    bool ran = false;
    CWSFrame::SetDialogRunner([&](wxDialog& d) {
      // `ran` gives the script the first editor only. Dialogs the editor opens arrive here while
      // the script is still running and fall through to `inner`.
      if (auto* editor = dynamic_cast<CXSettingLibExDlg*>(&d); editor != nullptr && !ran) {
        ran = true;
        script(*editor);
        // A script that did not close the editor leaves finish code 0, which is passed on as a
        // cancel.
        return editor->GetFinishCode() != 0 ? editor->GetFinishCode() : static_cast<int>(wxID_CANCEL);
      }
      return inner ? inner(d) : static_cast<int>(wxID_CANCEL);
    });
    GetWorkspaceWnd()->OnTreeCommand(WSCMD_LIBRARY_MODE);
    CWSFrame::SetDialogRunner({});
    EXPECT_TRUE(ran);
  }

  // Looked up anew for each dialog, so a script sets it just before the call that opens one. While
  // it is empty, such dialogs are cancelled.
  std::function<int(wxDialog&)> inner;
};

TEST_F(SettingLibraryTest, DemoLibraryTakesADefineAStructMemberAndANewDefineThroughSaveReopenAndBuild) {
  openDemo();
  runLibrary([&](CXSettingLibExDlg& editor) {
    CCusTreeListCtrl* tree = editor.GetTree();
    EXPECT_EQ(tree->GetItemText(tree->GetFirstItem()), "Library");
    EXPECT_EQ(editor.GetZoneList()->GetCount(), 2u);
    EXPECT_FALSE(editor.GetSaveButton()->IsEnabled());

    // DEMO_RING_LEN in demo_cfg.h: 4 becomes 5.
    select(editor, "DEMO_RING_LEN");
    EXPECT_EQ(editor.GetZoneList()->GetStringSelection(), "demo_cfg.h");
    inner = [](wxDialog& d) {
      auto* dlg = dynamic_cast<CXSettingLibDefineDlg*>(&d);
      if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
      EXPECT_EQ(ControlOf<wxChoice>(*dlg, CXSettingLibDefineDlg::IDC_FORMAT)->GetStringSelection(), "numeric");
      EXPECT_FALSE(dlg->GetZoneList()->IsEnabled());
      ControlOf<wxTextCtrl>(*dlg, CXSettingLibDefineDlg::IDC_STRING)->SetValue("5");
      dlg->OnOK();
      return dlg->GetFinishCode();
    };
    editor.OnEditData();
    // Goes from the selected item to its node, to the library's entry and back to an item, so the
    // mapping is checked in both directions; column 1 shows the value.
    EXPECT_EQ(tree->GetItemText(editor.ItemOf(editor.Library().Info(editor.NodeOf(tree->GetSelection()))->node), 1),
              "5");

    // A u8 member "level" added to demo_cfg_struct and dragged to the top.
    select(editor, "demo_cfg_struct");
    // Answers two nested dialogs: OnAddMember opens the member dialog from inside the struct
    // branch, so this function is entered a second time before the first call has returned.
    inner = [&](wxDialog& d) {
      if (auto* member = dynamic_cast<CXSettingLibStructMemberDlg*>(&d)) {
        member->GetType()->SetStringSelection("u8");
        // Selecting by code sends no event, so the handler for a changed type is called here.
        member->OnTypeChanged();
        member->GetNameEdit()->SetValue("level");
        member->OnOK();
        return member->GetFinishCode();
      }
      auto* dlg = dynamic_cast<CXSettingLibStructDlg*>(&d);
      if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
      EXPECT_EQ(dlg->GetMembers()->GetItemCount(), 3);
      dlg->OnAddMember();
      EXPECT_EQ(dlg->GetMembers()->GetItemCount(), 4);
      // The struct had three members, so the added one is row 3; dropping it on row 0 puts it
      // ahead of the others.
      EXPECT_TRUE(dlg->OnGridListDrop(3, 0));
      EXPECT_EQ(dlg->GetMembers()->GetItemText(0, 1), "level");
      dlg->OnOK();
      return dlg->GetFinishCode();
    };
    editor.OnEditData();

    // A new define in the Define group.
    select(editor, "Define");
    inner = [](wxDialog& d) {
      auto* dlg = dynamic_cast<CXSettingLibDefineDlg*>(&d);
      if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
      EXPECT_EQ(ControlOf<wxChoice>(*dlg, CXSettingLibDefineDlg::IDC_FORMAT)->GetStringSelection(), "macro");
      dlg->GetZoneList()->SetStringSelection("demo_cfg.h");
      ControlOf<wxTextCtrl>(*dlg, CXSettingLibDefineDlg::IDC_ID)->SetValue("DEMO_NEW_LEN");
      ControlOf<wxTextCtrl>(*dlg, CXSettingLibDefineDlg::IDC_STRING)->SetValue("8");
      dlg->OnOK();
      return dlg->GetFinishCode();
    };
    editor.OnAddData();
    inner = {};
    EXPECT_TRUE(editor.ItemOf(editor.NodeOf(tree->GetSelection())).IsOk());
    EXPECT_EQ(tree->GetItemText(tree->GetSelection()), "DEMO_NEW_LEN");
    EXPECT_TRUE(editor.GetSaveButton()->IsEnabled());

    editor.Show();
    EXPECT_TRUE(saveMainWindowShot("setting-library.png", &editor));
    editor.Hide();

    editor.OnSave();
    EXPECT_FALSE(editor.GetSaveButton()->IsEnabled());
    // Closes without a question because OnSave cleared the changes; the check for empty `boxes`
    // after the run relies on it.
    EXPECT_TRUE(editor.OnClose());
  });
  EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text);

  // Reopened, the three edits are there.
  runLibrary([&](CXSettingLibExDlg& editor) {
    const SettingLibInfo* ring = nullptr;
    bool added = false;
    for (const auto& [node, info] : editor.Library().Table()) {
      if (info.name == L"DEMO_RING_LEN") ring = &info;
      added = added || info.name == L"DEMO_NEW_LEN";
    }
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->value, L"5");
    EXPECT_TRUE(added);
    EXPECT_TRUE(editor.OnClose());
  });

  const std::filesystem::path demo = std::filesystem::path(plat::toUtf8(solution)).parent_path();
  _VKT_BUILD_CONTEXT context = vkt_test::buildContext(L"\\Solution\\system\\global");
  ASSERT_EQ(client::projectBuildCategory(GetSolutionHandle(), VKT_CATE_SETTING, context), VKT_SUCCESS)
      << GetMessageWnd()->GetText();
  const std::string header = readFile(demo / "system" / "global" / "demo_cfg.h");
  // DEMO_RING_LEN was edited as numeric and comes out in brackets, (5); DEMO_NEW_LEN was left as
  // macro and comes out bare, 8.
  EXPECT_NE(header.find("DEMO_RING_LEN (5)"), std::string::npos) << header;
  EXPECT_NE(header.find("DEMO_NEW_LEN 8"), std::string::npos) << header;
  EXPECT_NE(header.find("level"), std::string::npos) << header;
  // Compares first positions, which shows that the drag reached the header. If "level" were
  // missing, find would give npos, the largest value, and the check would fail too.
  EXPECT_LT(header.find("level"), header.find("volume")) << header;
  const std::string source = readFile(demo / "system" / "global" / "demo_cfg.c");
  // The length went from 4 to 5: the four old values stay and the new fifth element is filled with
  // 0.
  EXPECT_NE(source.find("{1,2,3,4,0}"), std::string::npos) << source;  // the ring has five values
  EXPECT_LT(source.find("level"), source.find("volume")) << source;
}

// The declarator dialog's dimensions: a grid whose rows are added after the
// clicked row, limited to two, and dragged into another order.
class DeclaratorDimsTest : public StudioTest {
 protected:
  void SetUp() override {
    StudioTest::SetUp();
    calls.add(0, VKT_SETTING_NODE_ROOT, L"Settings", 100);
    // The last argument fixes the node's number: the struct is node 1 under root 100, and the test
    // hands that 1 to SetNode.
    calls.add(100, VKT_SETTING_NODE_STRUCT, L"s", 1);
    SetSettingCalls(&calls);
  }
  void TearDown() override {
    // Done here because `calls` dies with the fixture and the installed pointer must not outlast
    // it.
    SetSettingCalls(nullptr);
    if (g_app != nullptr) CWSFrame::SetDialogRunner({});
    StudioTest::TearDown();
  }
  vkt_ui_test::FakeSettingCalls calls;
};

TEST_F(DeclaratorDimsTest, DeclaratorDimensionsAreAGridWithRowDrag) {
  std::unique_ptr<CXSettingNodeDlg> dlg = CXSettingNodeDlg::Create(GetMainFrame(), VKT_SETTING_NODE_DECLARATOR);
  ASSERT_TRUE(dlg);
  dlg->SetNode(1, 1, L"\\Solution\\system\\global\\setting\\demo");
  // DoModal runs once under a runner that cancels at once, so the test gets control back and can
  // work on the dialog directly.
  CWSFrame::SetDialogRunner([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
  dlg->DoModal();
  wxString typed;
  // `typed` is captured by reference, so this one runner enters whatever text was set before each
  // OnAddDim.
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    auto* input = dynamic_cast<CInputDlg*>(&d);
    if (input == nullptr) return static_cast<int>(wxID_CANCEL);
    input->GetEdit()->SetValue(typed);
    input->OnOK();
    return static_cast<int>(wxID_OK);
  });
  CSettingRowGrid* grid = dlg->GetDims();
  ASSERT_NE(grid, nullptr);
  typed = "4";
  dlg->OnAddDim();
  // The next row goes in after the clicked one, which gives 4 in row 0 and N in row 1.
  grid->SetClicked(0);
  typed = "N";
  dlg->OnAddDim();
  ASSERT_EQ(grid->GetItemCount(), 2);
  EXPECT_EQ(grid->GetItemText(1), "N");
  dlg->OnAddDim();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Max dim is 2");

  EXPECT_TRUE(dlg->OnDimDrop(1, 0));
  EXPECT_EQ(grid->GetItemText(0), "N");
  EXPECT_EQ(grid->Clicked(), 0);
  // Two rows have indexes 0 and 1, so a drag from row 2 is refused.
  EXPECT_FALSE(dlg->OnDimDrop(2, 0));
  CWSFrame::SetDialogRunner({});

  static_cast<wxComboBox*>(dlg->Control(1298))->SetValue("u8");
  static_cast<wxTextCtrl*>(dlg->Control(1297))->SetValue("m");
  dlg->OnOK();
  EXPECT_EQ(dlg->GetFinishCode(), wxID_OK);
  // The fake keeps a node's value as raw bytes under the node's number, hence the cast. N before 4
  // shows that the grid's order is stored, not the order of typing.
  const auto* stored = reinterpret_cast<const _VKT_SETTING_DECLARATOR_NODEVALUE*>(calls.records[dlg->GetNode()].data());
  EXPECT_EQ(plat::fromField(stored->dimension1, 260), L"N");
  EXPECT_EQ(plat::fromField(stored->dimension2, 260), L"4");
}

// The editor over a scripted category: find, a refused delete, and a close
// whose reload fails; a customize global project makes it read-only.
class SettingLibraryFakeTest : public StudioTest {
 protected:
  void SetUp() override {
    StudioTest::SetUp();
    calls.add(0, VKT_SETTING_NODE_ROOT, L"Settings", 100);
    zone = calls.add(100, VKT_SETTING_NODE_FILE, L"lib.h");
    for (const wchar_t* id : {L"USED_LEN", L"FREE_LEN"}) {
      const std::uint32_t h = calls.add(zone, VKT_SETTING_NODE_DEFINE, id);
      _VKT_SETTING_DEFINE_NODEVALUE d{};
      plat::copyToField(d.id, 260, id);
      plat::copyToField(d.tokenString, 1024, L"3");
      // `&d + 1` is the end of the struct, so the whole of it is copied as bytes.
      calls.records[h].assign(reinterpret_cast<unsigned char*>(&d), reinterpret_cast<unsigned char*>(&d + 1));
      defines.push_back(h);
    }
    _VKT_SETTING_REFINFO use{};
    plat::copyToField(use.first, 260, L"demo");
    // Only USED_LEN, the first of the two defines, gets a reference; that is what separates the
    // refused delete from the one that works.
    calls.references[defines[0]] = {use};
    SetSettingCalls(&calls);
  }
  void TearDown() override {
    SetSettingCalls(nullptr);
    StudioTest::TearDown();
  }
  vkt_ui_test::FakeSettingCalls calls;
  std::uint32_t zone = 0;
  std::vector<std::uint32_t> defines;
};

TEST_F(SettingLibraryFakeTest, FindDeleteAndCloseAnswerAsTheEditorShould) {
  CXSettingLibExDlg editor(GetMainFrame(), kLibCategory);
  ASSERT_TRUE(editor.Open());
  CCusTreeListCtrl* tree = editor.GetTree();

  CXSettingLibFindDlg* find = editor.GetFindDialog();
  ASSERT_NE(find, nullptr);
  find->GetNameEdit()->SetValue("FREE");
  find->Search(true);
  EXPECT_EQ(tree->GetItemText(tree->GetSelection()), "FREE_LEN");
  EXPECT_EQ(editor.GetZoneList()->GetStringSelection(), "lib.h");
  find->GetNameEdit()->SetValue("free");  // letter case counts
  // Moves the selection away from FREE_LEN, so that a search without a match can be seen to leave
  // it alone, forward and backward.
  select(editor, "Define");
  find->Search(true);
  EXPECT_EQ(tree->GetItemText(tree->GetSelection()), "Define");
  find->Search(false);
  EXPECT_EQ(tree->GetItemText(tree->GetSelection()), "Define");

  answer = wxYES;
  select(editor, "USED_LEN");
  editor.OnDeleteData();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "Following item(s) use this type (USED_LEN)\n\n[1] demo\n\nPlease delete the item(s) first!");
  EXPECT_TRUE(editor.ItemOf(defines[0]).IsOk());
  EXPECT_FALSE(editor.GetSaveButton()->IsEnabled());
  select(editor, "FREE_LEN");
  editor.OnDeleteData();
  EXPECT_FALSE(editor.ItemOf(defines[1]).IsOk());
  EXPECT_TRUE(editor.GetSaveButton()->IsEnabled());

  boxes.clear();
  // No means discard, which needs a reload. While that is refused the editor stays open and
  // modified, so the changes are kept and closing can be tried again.
  answer = wxNO;
  calls.refuseReload = true;
  EXPECT_FALSE(editor.OnClose());
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Do you want to save setting library?");
  EXPECT_EQ(boxes[1].text, "Reload setting failed!");
  EXPECT_TRUE(editor.Library().IsModified());
  calls.refuseReload = false;
  EXPECT_TRUE(editor.OnClose());
  // The refused attempt counts as well: one failed and one successful reload make 2.
  EXPECT_EQ(calls.reloads, 2);
  EXPECT_EQ(editor.GetFinishCode(), wxID_OK);

  calls.customize = true;
  CXSettingLibExDlg readOnly(GetMainFrame(), kLibCategory);
  ASSERT_TRUE(readOnly.Open());
  EXPECT_TRUE(readOnly.IsReadOnly());
  EXPECT_FALSE(readOnly.FindWindow(CXSettingLibExDlg::IDC_ADD_ZONE)->IsEnabled());
}

}  // namespace
