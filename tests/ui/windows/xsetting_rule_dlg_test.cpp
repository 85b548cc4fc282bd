// The data rule editor in the running studio on a copy of the example:
// opened from the workspace tree in engineer and client mode, a value
// edited, data added through the wizard and renamed through Edit Data,
// saved, reopened and built.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <wx/combobox.h>
#include <wx/dataview.h>
#include <wx/uiaction.h>
#include <wx/textctrl.h>

#include "record_rows.h"
#include "studio_fixture.h"
#include "support/build_context.h"
#include "ui/controls/control_of.h"
#include "ui/editors/setting/xsetting_rule_dlg.h"
#include "ui/editors/setting/xsetting_value_dlg.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ws_popup.h"
#include "ui/shell/ws_tree.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;

// Opens the rule editor in engineer and client mode, makes the handler calls and dialog answers a
// user would, and checks the rows of its model. On the copied example an edit goes from a dialog
// into the model and is written by OnSave; a fresh editor, the XML files or the built sources then
// show whether it lasted. The scripted tests create the editors directly over FakeSettingCalls, to
// reach a read-only category or a refused reload. Rows are looked up by group and name with
// FindRow, where a negative result means that there is no such row.
const std::wstring kRuleCategory = L"\\Solution\\system\\global\\setting";

class SettingRuleEditorTest : public StudioTest {
 protected:
  void TearDown() override {
    if (g_app != nullptr) CWSFrame::SetDialogRunner({});
    StudioTest::TearDown();
  }

  // OnTreeCommand is given no item, only the command, so the category has to be the tree's
  // selection beforehand.
  void selectCategory() {
    const wxTreeItemId item = FindWorkspaceItem(kRuleCategory);
    ASSERT_TRUE(item.IsOk());
    GetWorkspaceWnd()->GetTree()->SelectItem(item);
  }

  // Runs a workspace mode command; `drive` acts on the editor, `dialogs`
  // answers the dialogs the editor opens.
  void runMode(int command, const std::function<void(CXSettingRuleExDlg&)>& drive) {
    selectCategory();
    bool opened = false;
    CWSFrame::SetDialogRunner([&](wxDialog& d) {
      // The editor's own dialogs come through this same runner while `drive` is still running;
      // they are not editors and so go to `dialogs`, or are cancelled if it is empty.
      if (auto* editor = dynamic_cast<CXSettingRuleExDlg*>(&d)) {
        opened = true;
        drive(*editor);
        // The editor is closed here, after `drive` has returned. Unsaved changes therefore raise
        // the save question at this point, and it gets whatever `answer` the drive left behind.
        editor->OnClose();
        return editor->GetFinishCode();
      }
      return dialogs ? dialogs(d) : static_cast<int>(wxID_CANCEL);
    });
    GetWorkspaceWnd()->OnTreeCommand(command);
    CWSFrame::SetDialogRunner({});
    EXPECT_TRUE(opened);
  }

  // Stays set from one runMode to the next until it is replaced, so it must not be called after
  // the locals it refers to are gone.
  std::function<int(wxDialog&)> dialogs;

  // A file that cannot be read gives an empty string, on which a check that some text is absent
  // passes. Pair such a check with one for text that must be there.
  static std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

// A value dialog's answer: the new text, visible to the client, then Update.
int answerValue(wxDialog& d, const wxString& text) {
  auto* dlg = dynamic_cast<CXSettingValueNodeDlg*>(&d);
  // Other dialogs, and value dialogs without a text field, are cancelled, so nothing is changed
  // through them.
  if (dlg == nullptr || dlg->GetTextEdit() == nullptr) return wxID_CANCEL;
  dlg->GetTextEdit()->SetValue(text);
  // The tick is what later brings the value into client mode; values not edited through this
  // function keep the state they had.
  if (auto* visible = ControlOf<wxCheckBox>(*dlg, CXSettingValueNodeDlg::IDC_VISIBLE)) visible->SetValue(true);
  dlg->OnUpdate();
  return dlg->GetFinishCode();
}

// Client Mode on the example opened an empty tree without a word: nothing
// there is marked Visible yet. The editor now says so above the tree, and
// the line goes once a value is visible.
TEST_F(SettingRuleEditorTest, ClientModeSaysWhyItsTreeIsEmpty) {
  openDemo();
  runMode(WSCMD_CLIENT_MODE, [&](CXSettingRuleExDlg& editor) {
    ASSERT_TRUE(editor.GetEmptyNote()->IsShown());
    EXPECT_TRUE(editor.GetEmptyNote()->GetLabel().StartsWith("No value of this setting category is marked Visible"))
        << editor.GetEmptyNote()->GetLabel();
  });
  runMode(WSCMD_ENGINEER_MODE, [&](CXSettingRuleExDlg& editor) {
    EXPECT_FALSE(editor.GetEmptyNote()->IsShown());
    dialogs = [](wxDialog& d) { return answerValue(d, "7"); };
    editor.EditValue(editor.Model().FindRow({L"", L"volume"}), false);
    // Back to cancelling, so the client run that follows has no dialog answer left over.
    dialogs = nullptr;
    // The next run opens a new editor, which can show the value only if it has been written.
    editor.OnSave();
  });
  runMode(WSCMD_CLIENT_MODE, [&](CXSettingRuleExDlg& editor) { EXPECT_FALSE(editor.GetEmptyNote()->IsShown()); });
}

TEST_F(SettingRuleEditorTest, EngineerEditsSurviveSaveReopenClientModeAndBuild) {
  openDemo();
  answer = wxNO;  // no "Write the value for client default?"

  runMode(WSCMD_ENGINEER_MODE, [&](CXSettingRuleExDlg& editor) {
    SettingRuleModel& m = editor.Model();
    EXPECT_EQ(editor.GetTitle(), "Setting - Engineer Mode");
    const int volume = m.FindRow({L"", L"volume"});
    ASSERT_GE(volume, 0);
    EXPECT_EQ(m.Cell(volume, m.ValueColumn()), L"5");
    EXPECT_EQ(m.Row(m.FindRow({L"", L"ring"})).kind, SRK_SCALAR);
    EXPECT_FALSE(editor.GetSaveButton()->IsEnabled());

    // Edit Value on `volume`.
    editor.SelectRow(volume);
    dialogs = ([&](wxDialog& d) { return answerValue(d, "7"); });
    editor.OnCommand(SRC_EDIT_VALUE);
    EXPECT_EQ(m.Cell(volume, m.ValueColumn()), L"7");
    EXPECT_TRUE(editor.GetSaveButton()->IsEnabled());

    // Add Data: a u8 member `brightness` of demo_cfg_struct, then its value.
    dialogs = ([&](wxDialog& d) {
      if (auto* p1 = dynamic_cast<CXSettingRuleAddTypeWiz01Dlg*>(&d)) {
        ControlOf<wxChoice>(*p1, CXSettingRuleAddTypeWiz01Dlg::IDC_ZONE)->SetStringSelection("demo");
        ControlOf<wxChoice>(*p1, CXSettingRuleAddTypeWiz01Dlg::IDC_TYPE)->SetStringSelection("u8");
        p1->OnTypeChanged();
        p1->OnNext();
        return p1->GetFinishCode();
      }
      if (auto* p2 = dynamic_cast<CXSettingRuleAddTypeWiz02Dlg*>(&d)) {
        // A plain u8 has a third step, so the button reads Next. For a struct type the second step
        // is the last and it reads Finish.
        EXPECT_EQ(ControlOf<wxButton>(*p2, kWizardNext)->GetLabel(), "Next");
        ControlOf<wxTextCtrl>(*p2, CXSettingRuleAddTypeWiz02Dlg::IDC_CODING)->SetValue("volume");  // taken
        // The taken name is refused with a box and the finish code stays 0, meaning that the step
        // is still open. The second try with "brightness" then goes through.
        p2->OnNext();
        EXPECT_EQ(p2->GetFinishCode(), 0);
        ControlOf<wxTextCtrl>(*p2, CXSettingRuleAddTypeWiz02Dlg::IDC_CODING)->SetValue("brightness");
        p2->OnNext();
        return p2->GetFinishCode();
      }
      if (auto* p3 = dynamic_cast<CXSettingRuleAddTypeWiz03Dlg*>(&d)) {
        EXPECT_EQ(p3->GetInputType()->GetStringSelection(), "numeric");
        p3->OnNext();
        return p3->GetFinishCode();
      }
      return static_cast<int>(wxID_CANCEL);
    });
    // Emptied so that the box about the taken name is the only one and has index 0.
    boxes.clear();
    editor.OnCommand(SRC_ADD_DATA);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The name existed in this data zone!");
    const int added = m.FindRow({L"", L"brightness"});
    ASSERT_GE(added, 0) << "no row for the new member";
    // The wizard leaves the new row selected, which is why the Edit Value below needs no
    // SelectRow.
    EXPECT_EQ(editor.SelectedRow(), added);
    dialogs = ([&](wxDialog& d) { return answerValue(d, "9"); });
    editor.OnCommand(SRC_EDIT_VALUE);
    EXPECT_EQ(m.Cell(added, m.ValueColumn()), L"9");

    // Edit Data: `timeout` becomes `delay`.
    editor.SelectRow(m.FindRow({L"", L"timeout"}));
    dialogs = ([&](wxDialog& d) {
      auto* dlg = dynamic_cast<CXSettingRuleEditTypeDlg*>(&d);
      if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
      // Nothing differs from the stored data yet, so there is nothing to update.
      EXPECT_FALSE(dlg->GetUpdateButton()->IsEnabled());
      dlg->Edit(CXSettingRuleEditTypeDlg::IDC_CODING)->SetValue("delay");
      dlg->OnUpdate();
      return dlg->GetFinishCode();
    });
    editor.OnCommand(SRC_EDIT_DATA);
    EXPECT_GE(m.FindRow({L"", L"delay"}), 0);
    // The old name must be gone as well; otherwise the edit would have made a copy, not a rename.
    EXPECT_LT(m.FindRow({L"", L"timeout"}), 0);

    // Find: Ctrl+F shows the dialog; Next with "bright" selects the new row.
    TreeListEvent ctrlF(EVT_TREELIST_FIND);
    // Sent to the tree's parent and handled before the call returns, so the dialog can be checked
    // on the next line.
    editor.GetTree()->GetParent()->ProcessWindowEvent(ctrlF);
    ASSERT_TRUE(editor.GetFindDialog()->IsShown());
    static_cast<wxTextCtrl*>(editor.GetFindDialog()->Text(2))->SetValue("bright");
    // Moves off the new row first, so that only the search can bring the selection back to it.
    // "bright" also shows that part of a name is enough.
    editor.SelectRow(0);
    editor.GetFindDialog()->Search(true);
    EXPECT_EQ(editor.SelectedRow(), added);
    editor.GetFindDialog()->Hide();

    editor.Show();
    EXPECT_TRUE(saveDialogShot("setting-rule-engineer.png", editor));
    // Needed before `drive` ends: the close in runMode would otherwise ask about saving, and with
    // `answer` still wxNO the edits would be dropped.
    editor.OnSave();
    EXPECT_FALSE(editor.GetSaveButton()->IsEnabled());
  });

  // Engineer mode again: the three edits are there.
  runMode(WSCMD_ENGINEER_MODE, [&](CXSettingRuleExDlg& editor) {
    SettingRuleModel& m = editor.Model();
    EXPECT_EQ(m.Cell(m.FindRow({L"", L"volume"}), m.ValueColumn()), L"7");
    EXPECT_EQ(m.Cell(m.FindRow({L"", L"brightness"}), m.ValueColumn()), L"9");
    EXPECT_GE(m.FindRow({L"", L"delay"}), 0);
  });

  // Client mode shows only what the engineer made visible, with the
  // customer's own value (`volume` kept its client value).
  runMode(WSCMD_CLIENT_MODE, [&](CXSettingRuleExDlg& editor) {
    SettingRuleModel& m = editor.Model();
    EXPECT_EQ(editor.GetTitle(), "Setting - Client Mode");
    EXPECT_EQ(m.ColumnCount(), 2);
    EXPECT_EQ(m.Cell(m.FindRow({L"", L"volume"}), 1), L"5");
    // The 9 went into the engineer's value alone. With the client default question answered no,
    // the client side still holds 0, just as `volume` has 5 here and 7 in engineer mode.
    EXPECT_EQ(m.Cell(m.FindRow({L"", L"brightness"}), 1), L"0");
    // `delay` was renamed but its value was not edited through answerValue, so it was not ticked
    // Visible and has no row here.
    EXPECT_LT(m.FindRow({L"", L"delay"}), 0);
  });

  const std::filesystem::path demo = std::filesystem::path(plat::toUtf8(solution)).parent_path();
  _VKT_BUILD_CONTEXT context = vkt_test::buildContext(L"\\Solution\\system\\global");
  ASSERT_EQ(client::projectBuildCategory(GetSolutionHandle(), VKT_CATE_SETTING, context), VKT_SUCCESS)
      << GetMessageWnd()->GetText();
  const std::string header = readFile(demo / "system" / "global" / "demo_cfg.h");
  EXPECT_NE(header.find("brightness"), std::string::npos) << header;
  EXPECT_NE(header.find("delay"), std::string::npos) << header;
  EXPECT_EQ(header.find("timeout"), std::string::npos) << header;
  const std::string source = readFile(demo / "system" / "global" / "demo_cfg.c");
  EXPECT_NE(source.find("7"), std::string::npos) << source;
  EXPECT_NE(source.find("9"), std::string::npos) << source;
}

// A real double-click on a row's "Value (Client Default)" cell opens the
// value dialog on the client default, one on its "Value" cell on the value
// (the activation carries no column, and every double-click once edited the
// value).
TEST_F(SettingRuleEditorTest, ADoubleClickEditsTheColumnUnderThePointer) {
  openDemo();
  std::vector<std::uint32_t> modes;  // the record mode each value dialog opened in
  dialogs = [&](wxDialog& d) {
    // Records the mode and cancels, so the first double-click leaves the value unchanged for the
    // second.
    if (auto* value = dynamic_cast<CXSettingValueNodeDlg*>(&d)) modes.push_back(value->Editor().Mode());
    return static_cast<int>(wxID_CANCEL);
  };
  runMode(WSCMD_ENGINEER_MODE, [&](CXSettingRuleExDlg& editor) {
    SettingRuleModel& m = editor.Model();
    const int volume = m.FindRow({L"", L"volume"});
    ASSERT_GE(volume, 0);
    // The simulator moves the real pointer, so the window has to be on screen, in front and laid
    // out before positions are taken.
    editor.Show();
    editor.Raise();
    pumpFor(300);
    wxDataViewCtrl* view = editor.GetTree()->GetDataView();
    const wxDataViewItem item(editor.ItemOf(volume).GetID());
    view->EnsureVisible(item);
    for (int column : {m.DefaultColumn(), m.ValueColumn()}) {
      SCOPED_TRACE(column);
      wxDataViewColumn* cell = nullptr;
      for (unsigned i = 0; i < view->GetColumnCount(); ++i)
        if (static_cast<int>(view->GetColumn(i)->GetModelColumn()) == column) cell = view->GetColumn(i);
      ASSERT_NE(cell, nullptr);
      const wxRect rect = LaidOutRowRect(view, item, cell);
      ASSERT_FALSE(rect.IsEmpty());
      // The middle of the cell, turned into screen coordinates for the simulator. A cell at (100,
      // 40) of size 80 by 20 gives (140, 50) inside the view.
      const wxPoint centre = view->ClientToScreen(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2));
      // Tests the lookup from point to column on its own, so a failure here can be told from a
      // double-click that did not arrive.
      EXPECT_EQ(editor.ColumnAt(editor.ItemOf(volume), centre), column);
      modes.clear();
      wxUIActionSimulator sim;
      sim.MouseMove(centre);
      pumpFor(100);
      sim.MouseDblClick();
      // The dialog opens while events are being pumped, so the test waits for the record to
      // appear, for up to 3000 milliseconds.
      ASSERT_TRUE(pumpUntil([&] { return !modes.empty(); }, 3000));
      // Mode 1 is the client default and mode 0 the value, so the pass over DefaultColumn expects
      // 1 and the one over ValueColumn expects 0.
      EXPECT_EQ(modes.front(), column == m.DefaultColumn() ? 1u : 0u);
      pumpFor(300);  // the click's events settle before the next one
    }
    editor.Hide();
  });
}

TEST_F(SettingRuleEditorTest, AModifiedEditorAsksOnCloseAndReloadsOnNo) {
  openDemo();
  runMode(WSCMD_ENGINEER_MODE, [&](CXSettingRuleExDlg& editor) {
    SettingRuleModel& m = editor.Model();
    const int folder = m.AddSubFolder(0, L"Extra");
    ASSERT_GE(folder, 0);
    // A drop of `volume` onto the new folder moves it there.
    ASSERT_TRUE(editor.OnDrop(m.FindRow({L"", L"volume"}), folder));
    // The folder is part of a row's key, so the move shows as a change from an empty group to
    // "Extra".
    EXPECT_GE(m.FindRow({L"Extra", L"volume"}), 0);
    EXPECT_TRUE(editor.GetSaveButton()->IsEnabled());
    boxes.clear();
    // Set for the close that runMode performs after this lambda; that is where the save question
    // appears and is answered with no.
    answer = wxNO;
  });
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].text, "Do you want to save setting data?");
  // The reload dropped the move.
  runMode(WSCMD_ENGINEER_MODE, [&](CXSettingRuleExDlg& editor) {
    EXPECT_GE(editor.Model().FindRow({L"", L"volume"}), 0);
    EXPECT_LT(editor.Model().FindRow({L"Extra", L"volume"}), 0);
  });
}

}  // namespace

namespace {

TEST_F(SettingRuleEditorTest, DeleteDataRemovesTheDeclaratorAndItsValuesFromTheFiles) {
  openDemo();
  runMode(WSCMD_ENGINEER_MODE, [&](CXSettingRuleExDlg& editor) {
    SettingRuleModel& m = editor.Model();
    editor.SelectRow(m.FindRow({L"", L"ring"}));
    answer = wxOK;
    boxes.clear();
    editor.OnCommand(SRC_DELETE_DATA);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].text, "Delete ring ?");
    EXPECT_LT(m.FindRow({L"", L"ring"}), 0);
    editor.OnSave();
  });
  const std::filesystem::path demo = std::filesystem::path(plat::toUtf8(solution)).parent_path();
  const std::string item = readFile(demo / "system" / "global_Res" / "setting" / "demo.xml");
  const std::string category = readFile(demo / "system" / "global_Res" / "setting.xml");
  // Searches for the name with its quotes, since the bare letters also occur inside words such as
  // "string".
  EXPECT_EQ(item.find("\"ring\""), std::string::npos) << item;
  EXPECT_EQ(category.find("\"ring\""), std::string::npos) << category;
  // Shows that the item file was really read; on an empty string the search for "ring" would find
  // nothing either.
  EXPECT_NE(item.find("\"volume\""), std::string::npos);
}

}  // namespace

#include "../logic/setting_fake_calls.h"

namespace {

// The editor over a scripted category: one zone, one visible value.
class SettingRuleFakeTest : public StudioTest {
 protected:
  void SetUp() override {
    StudioTest::SetUp();
    const std::wstring zone = kRuleCategory + L"\\demo";
    calls.zonePaths = {zone};
    const std::uint32_t root = calls.add(0, VKT_SETTING_NODE_ROOT, L"root", 100);
    const std::uint32_t file = calls.add(root, VKT_SETTING_NODE_FILE, L"f", 101);
    const std::uint32_t init = calls.add(file, VKT_SETTING_NODE_INITIALIZER, L"init", 102);
    // The declarator stands outside the tree of root 100, file 101 and initializer 102. Value 300
    // hangs below the initializer and is tied to declarator 200 through `valueDeclarators`.
    const std::uint32_t decl = calls.add(0, VKT_SETTING_NODE_DECLARATOR, L"volume", 200);
    calls.root = root;
    _VKT_SETTING_DECLARATOR_NODEVALUE r{};
    plat::copyToField(r.name, 260, L"volume");
    plat::copyToField(r.type, 260, L"u8");
    // The group becomes the first part of the row's key, so the tests look for {"Sound",
    // "volume"}.
    plat::copyToField(r.groupId, 260, L"Sound");
    r.inputModule = 1;
    calls.declarators[decl] = r;
    const std::uint32_t v = calls.add(init, VKT_SETTING_NODE_VALUE, L"volume", 300);
    calls.valueDeclarators[v] = decl;
    // The three modes get the same visible 5, so the row appears in the engineer's editor and in
    // the client's.
    for (std::uint32_t mode : {0u, 1u, 2u}) {
      plat::copyToField(calls.value(v, mode).name, 260, L"volume");
      plat::copyToField(calls.value(v, mode).value, 1024, L"5");
      calls.value(v, mode).visible = 1;
      calls.value(v, mode).valueKind = 1;
    }
    SetSettingCalls(&calls);
  }
  void TearDown() override {
    SetSettingCalls(nullptr);
    CWSFrame::SetDialogRunner({});
    StudioTest::TearDown();
  }
  vkt_ui_test::FakeSettingCalls calls;
};

TEST_F(SettingRuleFakeTest, ReadOnlyEditorOffersNoEditingAndRefusesDrops) {
  calls.customize = true;
  CXSettingRdExDlg editor(kRuleCategory);
  ASSERT_TRUE(editor.Open());
  SettingRuleModel& m = editor.Model();
  const int row = m.FindRow({L"Sound", L"volume"});
  ASSERT_GE(row, 0);
  editor.OnRightClick(row);
  EXPECT_TRUE(editor.LastPopup().empty());
  // Turns an unexpected dialog into a test failure. ADD_FAILURE does not return, so the cancel
  // after it lets the editor carry on.
  CWSFrame::SetDialogRunner([](wxDialog&) -> int {
    ADD_FAILURE() << "a read-only editor opened a dialog";
    return wxID_CANCEL;
  });
  editor.OnDblClk(row, m.ValueColumn());
  editor.OnHeadTailCode(true);
  EXPECT_FALSE(editor.OnDrop(row, 0));
  EXPECT_FALSE(editor.GetSaveButton()->IsEnabled());
  EXPECT_FALSE(editor.FindWindow(CXSettingRuleExDlg::IDC_RESET)->IsEnabled());
  // Checked last, so it covers the right-click, the double-click, the head and tail code and the
  // drop together.
  EXPECT_FALSE(m.modified);
}

TEST_F(SettingRuleFakeTest, AFailedReloadKeepsTheEditorOpenAndModified) {
  CXSettingRdExDlg editor(kRuleCategory);
  ASSERT_TRUE(editor.Open());
  // The result is not looked at here; the ASSERT on `modified` that follows shows whether the drop
  // took effect.
  editor.OnDrop(editor.Model().FindRow({L"Sound", L"volume"}), 0);  // marks the editor modified
  ASSERT_TRUE(editor.Model().modified);
  calls.refuseReload = true;
  answer = wxNO;
  EXPECT_FALSE(editor.OnClose());
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Do you want to save setting data?");
  EXPECT_EQ(boxes[1].text, "Reload setting failed!");
  EXPECT_EQ(boxes[1].caption, "Message");
  EXPECT_TRUE(editor.Model().modified);
  // A finish code of 0 means that the editor has not been closed, so the second OnClose starts
  // from the same state and asks again.
  EXPECT_EQ(editor.GetFinishCode(), 0);
  calls.refuseReload = false;
  EXPECT_TRUE(editor.OnClose());
  // Both attempts are counted, the refused one and the one that worked.
  EXPECT_EQ(calls.reloads, 2);
}

TEST_F(SettingRuleFakeTest, FindDialogTicksByChoiceAndHidesEngineerCriteriaInClientMode) {
  CXSettingClientExDlg editor(kRuleCategory);
  ASSERT_TRUE(editor.Open());
  TreeListEvent ctrlF(EVT_TREELIST_FIND);
  editor.GetTree()->GetParent()->ProcessWindowEvent(ctrlF);
  CXSettingRuleFindDlg* find = editor.GetFindDialog();
  ASSERT_TRUE(find->IsShown());
  EXPECT_FALSE(find->Check(0)->IsEnabled());  // data zone
  EXPECT_FALSE(find->Text(3)->IsEnabled());   // display name
  EXPECT_TRUE(find->Check(2)->IsEnabled());   // coding name
  auto* coding = static_cast<wxTextCtrl*>(find->Text(2));
  // SetValue on a text field sends a text event, and the box beside it becomes ticked through
  // that.
  coding->SetValue("vol");
  EXPECT_TRUE(find->Check(2)->GetValue());
  auto* zone = static_cast<wxComboBox*>(find->Text(0));
  zone->SetValue("demo");  // typed: not ticked
  EXPECT_FALSE(find->Check(0)->GetValue());
  const RULE_FIND_CONDITION c = find->GetCondition();
  EXPECT_EQ(c.codingName, L"vol");
  // The zone field holds "demo", but its box is not ticked, so the condition leaves it empty. With
  // it the search would have a second criterion.
  EXPECT_EQ(c.dataZone, L"");
  find->Search(true);
  EXPECT_EQ(editor.SelectedRow(), editor.Model().FindRow({L"Sound", L"volume"}));
  find->Hide();
}

TEST_F(SettingRuleFakeTest, WizardForAStructTypeKeepsOnlyDim1AndFinishesOnStep2) {
  calls.dataTypes = {L"cfg_t"};
  // The type is listed for the choice through `dataTypes`, and its node is found through
  // `typeNodes`; the wizard gets the struct kind from that node.
  _VKT_SETTING_NODEDATA type = calls.dataOf(calls.add(0, VKT_SETTING_NODE_STRUCT, L"cfg_t", 400));
  calls.typeNodes[L"cfg_t"] = type;
  std::vector<std::string> pages;
  CWSFrame::SetDialogRunner([&](wxDialog& d) -> int {
    if (auto* p1 = dynamic_cast<CXSettingRuleAddTypeWiz01Dlg*>(&d)) {
      pages.push_back("1");
      // False on the first visit, when nothing has been chosen. On the second the type is still
      // cfg_t, and the second dimension must already be disabled before OnTypeChanged is called
      // again.
      if (ControlOf<wxChoice>(*p1, CXSettingRuleAddTypeWiz01Dlg::IDC_TYPE)->GetStringSelection() ==
          "cfg_t") {  // back from Step 2: kept
        EXPECT_FALSE(ControlOf<wxTextCtrl>(*p1, CXSettingRuleAddTypeWiz01Dlg::IDC_DIM2)->IsEnabled());
      }
      ControlOf<wxChoice>(*p1, CXSettingRuleAddTypeWiz01Dlg::IDC_ZONE)->SetStringSelection("demo");
      ControlOf<wxChoice>(*p1, CXSettingRuleAddTypeWiz01Dlg::IDC_TYPE)->SetStringSelection("cfg_t");
      p1->OnTypeChanged();
      EXPECT_TRUE(ControlOf<wxTextCtrl>(*p1, CXSettingRuleAddTypeWiz01Dlg::IDC_DIM1)->IsEnabled());
      EXPECT_FALSE(ControlOf<wxTextCtrl>(*p1, CXSettingRuleAddTypeWiz01Dlg::IDC_DIM2)->IsEnabled());
      p1->OnNext();
      return p1->GetFinishCode();
    }
    if (auto* p2 = dynamic_cast<CXSettingRuleAddTypeWiz02Dlg*>(&d)) {
      pages.push_back("2");
      EXPECT_EQ(ControlOf<wxButton>(*p2, kWizardNext)->GetLabel(), "Finish");
      EXPECT_EQ(ControlOf<wxTextCtrl>(*p2, CXSettingRuleAddTypeWiz02Dlg::IDC_GROUP)->GetValue(), "Sound");
      // `pages` holds "1", "2" on the first visit to this step, so the size is 2 and the test goes
      // back. On the second visit it is 4, and the name is entered.
      if (pages.size() == 2) {
        p2->OnPrevious();  // an empty name may go back without a word
        return p2->GetFinishCode();
      }
      ControlOf<wxTextCtrl>(*p2, CXSettingRuleAddTypeWiz02Dlg::IDC_CODING)->SetValue("sub");
      p2->OnNext();
      return p2->GetFinishCode();
    }
    return wxID_CANCEL;
  });
  SettingWizardFields fields;
  fields.groupId = L"Sound";
  ASSERT_TRUE(RunAddDataWizard(kRuleCategory, calls.zonePaths, fields));
  // No third step is recorded: after the way back, the second step completes the wizard.
  EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "1", "2"}));
  EXPECT_TRUE(boxes.empty());
  // The record is made from `fields` alone, so it shows what the steps left there: the name and
  // type entered, and the group given at the start.
  const _VKT_SETTING_DECLARATOR_NODEVALUE r = SettingWizardRecord(fields);
  EXPECT_EQ(r.inputModule, 14u);
  EXPECT_EQ(plat::fromField(r.name, 260), L"sub");
  EXPECT_EQ(plat::fromField(r.type, 260), L"cfg_t");
  EXPECT_EQ(plat::fromField(r.groupId, 260), L"Sound");
}

}  // namespace

