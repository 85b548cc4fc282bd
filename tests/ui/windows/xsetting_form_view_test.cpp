// The setting item editor in the running studio on a copy of the example:
// opened from the Setting category's menu, a value and a new define edited
// through their dialogs, saved, reopened and built.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>

#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "support/build_context.h"
#include "studio_fixture.h"
#include "ui/controls/control_of.h"
#include "ui/controls/combo_dlg.h"
#include "ui/editors/setting/xsetting_form_view.h"
#include "ui/editors/setting/xsetting_node_dlg.h"
#include "ui/editors/setting/xsetting_value_dlg.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ws_popup.h"
#include "ui/shell/ws_tree.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;

// Tree path of the category node, and also the prefix of item paths: the round-trip test appends
// "\\demo" to it to address the opened item.
const std::wstring kCategory = L"\\Solution\\system\\global\\setting";

// Drives the real main window. Each modal dialog is answered by a runner callback that receives
// the dialog, works its controls and returns the modal result, so a runner has to be installed
// before the command that opens the dialog.
class SettingEditorTest : public StudioTest {
 protected:
  // The runners capture test locals by reference, so the last one is dropped before anything else
  // runs. Documents are then force-closed, which discards edits left by a test that stopped
  // halfway, and only after that does the base fixture tear down. With no application object there
  // is nothing to clean here.
  void TearDown() override {
    if (g_app != nullptr) {
      CWSFrame::SetDialogRunner({});
      GetAPDocManager()->CloseDocuments(true);
    }
    StudioTest::TearDown();
  }

  // A failed ASSERT returns from this helper only. The caller carries on, so a missing item is
  // recorded as a failure while the next statement still runs.
  void selectPath(const std::wstring& path) {
    const wxTreeItemId item = FindWorkspaceItem(path);
    ASSERT_TRUE(item.IsOk());
    GetWorkspaceWnd()->GetTree()->SelectItem(item);
  }

  // "Open Item..." on the Setting category, choosing `demo`.
  CXSettingFormView* openDemoItem() {
    selectPath(kCategory);
    // Any dialog other than the item chooser is cancelled, so an unexpected one cannot block the
    // test waiting for a user.
    CWSFrame::SetDialogRunner([](wxDialog& d) {
      auto* combo = dynamic_cast<CComboDlg*>(&d);
      if (combo == nullptr) return static_cast<int>(wxID_CANCEL);
      combo->GetList()->SetStringSelection("demo");
      combo->OnOK();
      return static_cast<int>(wxID_OK);
    });
    GetWorkspaceWnd()->OnTreeCommand(WSCMD_OPEN_SETTING_ITEM);
    CWSFrame::SetDialogRunner({});
    // The command hands back no view, so the result is found by scanning the open documents for
    // the first one with a setting view. Callers must check for null, which is what a cancelled or
    // failed open gives.
    for (wxDocument* doc : GetAPDocManager()->GetDocumentsVector()) {
      if (auto* view = dynamic_cast<CXSettingFormView*>(doc->GetFirstView())) return view;
    }
    return nullptr;
  }

  // Binary mode keeps line endings as stored, so two reads compare byte for byte. A file that
  // cannot be opened reads as an empty string.
  std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

// Input Config's OK with the type left as it opened used to write the value
// back with a parameter and a reference nobody chose, and mark the item
// modified; now it writes nothing and a save leaves every file as it was.
TEST_F(SettingEditorTest, InputConfigWithNothingChosenChangesNoFile) {
  openDemo();
  const std::filesystem::path demo = std::filesystem::path(plat::toUtf8(solution)).parent_path();
  auto snapshot = [&] {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(demo))
      if (e.is_regular_file()) files[e.path().string()] = readFile(e.path());
    return files;
  };
  CXSettingFormView* view = openDemoItem();
  ASSERT_NE(view, nullptr);
  // Taken after the item is open, so that only what the dialog and the save do to the files is
  // compared.
  const auto before = snapshot();
  CXSettingTreeCtrl* tree = view->GetTree();
  const wxTreeItemId volume = TreeItemNamed(tree, tree->GetRootItem(), "volume");
  ASSERT_TRUE(volume.IsOk());
  tree->SelectItem(volume);
  bool shown = false;
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    auto* dlg = dynamic_cast<XSettingInputCfgDlg*>(&d);
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    shown = true;
    // The user picks the entry already shown, which enables OK.
    auto* type = ControlOf<wxChoice>(*dlg, XSettingInputCfgDlg::IDC_TYPE);
    // Setting a selection from code sends no event in wxWidgets, so the choice event is built by
    // hand and carries the index already selected.
    wxCommandEvent pick(wxEVT_CHOICE, type->GetId());
    pick.SetInt(type->GetSelection());
    pick.SetEventObject(type);
    type->ProcessWindowEvent(pick);
    dlg->OnOK();
    return dlg->GetFinishCode();
  });
  view->OnCommand(SCMD_INPUT_CONFIG);
  CWSFrame::SetDialogRunner({});
  EXPECT_TRUE(shown);
  EXPECT_FALSE(view->GetDocument()->IsModified());
  // wxDocument::Save returns early with success for an unmodified document. The flag is forced on,
  // after the check that the dialog left it off, so that the save really writes.
  view->GetDocument()->Modify(true);
  ASSERT_TRUE(view->GetDocument()->Save());
  const auto after = snapshot();
  for (const auto& [path, bytes] : before) {
    auto it = after.find(path);
    if (it == after.end()) continue;
    EXPECT_EQ(it->second, bytes) << path;
  }
}

TEST_F(SettingEditorTest, DemoItemOpensFromTheCategoryAndKeepsValueAndDefineEditsThroughSaveAndBuild) {
  openDemo();
  CXSettingFormView* view = openDemoItem();
  ASSERT_NE(view, nullptr);
  CXSettingTreeCtrl* tree = view->GetTree();
  const wxTreeItemId root = tree->GetRootItem();
  ASSERT_TRUE(root.IsOk());
  EXPECT_EQ(tree->GetItemText(root), "Settings");
  EXPECT_TRUE(tree->IsExpanded(root));

  // A click on the initializer shows its C text.
  const wxTreeItemId volume = TreeItemNamed(tree, root, "volume");
  ASSERT_TRUE(volume.IsOk()) << treeText(tree, root);
  const wxTreeItemId init = tree->GetItemParent(volume);
  view->OnTreeClick(init);
  EXPECT_NE(view->GetCodePane()->GetValue().Find("demo_cfg"), wxNOT_FOUND) << view->GetCodePane()->GetValue();

  // The value `volume` through its value dialog ("No" to the client default).
  CWSFrame::SetDialogRunner([](wxDialog& d) {
    auto* dlg = dynamic_cast<CXSettingValueNodeDlg*>(&d);
    if (dlg == nullptr || dlg->GetTextEdit() == nullptr) return static_cast<int>(wxID_CANCEL);
    EXPECT_EQ(dlg->GetTextEdit()->GetValue(), "5");
    dlg->GetTextEdit()->SetValue("7");
    dlg->OnUpdate();
    return dlg->GetFinishCode();
  });
  // Answers the yes/no question that OnUpdate raises. It has to be set before the double click,
  // because the runner above executes inside that call.
  answer = wxNO;
  view->OnTreeDblClick(volume);
  EXPECT_TRUE(view->GetDocument()->IsModified());

  // A define added to the file node demo_cfg.c, then changed in its dialog.
  const wxTreeItemId file = TreeItemNamed(tree, root, "demo_cfg.c");
  ASSERT_TRUE(file.IsOk());
  tree->SelectItem(file);
  // Captured by reference: the same runner serves both the adding of the define with "1" and the
  // later double click, which types "2".
  wxString setString = "1";
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    auto* dlg = dynamic_cast<CXSettingNodeDlg*>(&d);
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    static_cast<wxComboBox*>(dlg->Control(1282))->SetValue("numeric");
    static_cast<wxTextCtrl*>(dlg->Control(1280))->SetValue("DEMO_CFG_VERSION");
    static_cast<wxTextCtrl*>(dlg->Control(1281))->SetValue(setString);
    dlg->OnOK();
    return dlg->GetFinishCode();
  });
  view->OnCommand(SCMD_ADD_DEFINE);
  wxTreeItemIdValue cookie;
  wxTreeItemId define;
  // Keeps the last child, since the new define is expected at the end of the file node's children.
  // With no children the id stays invalid and the next assertion stops the test.
  for (wxTreeItemId c = tree->GetFirstChild(file, cookie); c.IsOk(); c = tree->GetNextChild(file, cookie)) define = c;
  ASSERT_TRUE(define.IsOk());
  EXPECT_NE(tree->GetItemText(define).Find("DEMO_CFG_VERSION"), wxNOT_FOUND) << treeText(tree, root);
  setString = "2";
  view->OnTreeDblClick(define);
  CWSFrame::SetDialogRunner({});

  // A drop moves nothing.
  boxes.clear();
  CusTreeCtrlEvent drop(EVT_CUS_TREECTRL_END_DRAG);
  drop.dragged = define;
  drop.newParent = root;
  // The event goes to the tree's parent, where the drop is handled. The refusal is then read from
  // the event object itself, and boxes was emptied first so that exactly one message can be
  // counted.
  view->GetTree()->GetParent()->ProcessWindowEvent(drop);
  EXPECT_FALSE(drop.IsAllowed());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Not finish yet, rollback the action!");
  EXPECT_TRUE(saveMainWindowShot("setting-item.png"));

  // Ctrl+S writes the item; reopened, both edits are there.
  ASSERT_TRUE(view->GetDocument()->OnSaveDocument(wxEmptyString));
  EXPECT_FALSE(view->GetDocument()->IsModified());
  const std::filesystem::path demo = std::filesystem::path(plat::toUtf8(solution)).parent_path();
  const std::string item = readFile(demo / "system" / "global_Res" / "setting" / "demo.xml");
  EXPECT_NE(item.find("DEMO_CFG_VERSION"), std::string::npos);
  // Closing ends the life of the view and its tree, so the pointers and item ids gathered so far
  // must not be used again. That is why the view is reassigned and "volume" is looked up a second
  // time.
  GetAPDocManager()->CloseDocuments(true);
  view = openDemoItem();
  ASSERT_NE(view, nullptr);
  EXPECT_NE(treeText(view->GetTree(), view->GetTree()->GetRootItem()).find(L"DEMO_CFG_VERSION"), std::wstring::npos);
  VKT_SETTING_VALUE_DATA record{};
  // The mode is filled in before the call because it selects which of the node's values is read
  // into the record.
  record.mode = VKT_SETTING_MODE_VALUE;
  const wxTreeItemId volumeAgain = TreeItemNamed(view->GetTree(), view->GetTree()->GetRootItem(), "volume");
  ASSERT_TRUE(GetSettingCalls().itemGetValue(kCategory + L"\\demo", view->GetTree()->NodeOf(volumeAgain),
                                             VKT_SETTING_NODE_VALUE, &record, sizeof(record)));
  EXPECT_EQ(plat::fromField(record.value, 1024), L"7");

  _VKT_BUILD_CONTEXT context = vkt_test::buildContext(L"\\Solution\\system\\global");
  ASSERT_EQ(client::projectBuildCategory(GetSolutionHandle(), VKT_CATE_SETTING, context), VKT_SUCCESS)
      << GetMessageWnd()->GetText();
  const std::string source = readFile(demo / "system" / "global" / "demo_cfg.c");
  EXPECT_NE(source.find("DEMO_CFG_VERSION"), std::string::npos) << source;
  EXPECT_NE(source.find("2"), std::string::npos);
  EXPECT_NE(source.find("7"), std::string::npos);
  // First and last position agree only if "300" is not repeated: a second copy in the generated
  // source would make find and rfind differ.
  EXPECT_EQ(source.find("300"), source.rfind("300"));
}

}  // namespace

#include "../logic/setting_fake_calls.h"

namespace {

// The value dialogs over a scripted value 5 below a main initializer.
class SettingValueDialogTest : public StudioTest {
 protected:
  void SetUp() override {
    StudioTest::SetUp();
    // Arguments are parent, node type, name and id, giving the chain 100, 1, 5 from root to value.
    calls.add(0, VKT_SETTING_NODE_ROOT, L"Settings", 100);
    calls.add(100, VKT_SETTING_NODE_INITIALIZER, L"init", 1);
    calls.add(1, VKT_SETTING_NODE_VALUE, L"v", 5);
    calls.mainInitializer = 1;
    plat::copyToField(calls.value(5).name, 260, L"v");
    calls.value(5, VKT_SETTING_MODE_DEFAULT);
    SetSettingCalls(&calls);
  }
  void TearDown() override {
    // The dialogs reach the fake through a pointer to a fixture member, so it is withdrawn before
    // the fixture goes away.
    SetSettingCalls(nullptr);
    StudioTest::TearDown();
  }
  // Puts the same text in the normal and the default record, then answers the modal run with
  // cancel so that DoModal returns. The test gets the dialog back and works its controls and
  // OnUpdate directly.
  std::unique_ptr<CXSettingValueNodeDlg> open(std::uint32_t kind, const std::wstring& text, bool clientDefault = false) {
    plat::copyToField(calls.value(5).value, 1024, text);
    plat::copyToField(calls.value(5, VKT_SETTING_MODE_DEFAULT).value, 1024, text);
    auto dlg = CXSettingValueNodeDlg::Create(GetMainFrame(), kind);
    dlg->SetNode(5, 9, L"\\Solution\\system\\global\\setting\\demo", true, clientDefault);
    CWSFrame::SetDialogRunner([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
    dlg->DoModal();
    CWSFrame::SetDialogRunner({});
    return dlg;
  }
  // Reads node 5 back from the fake, showing what the dialog really wrote.
  std::wstring stored(std::uint32_t mode = 0) { return plat::fromField(calls.value(5, mode).value, 1024); }

  vkt_ui_test::FakeSettingCalls calls;
};

TEST_F(SettingValueDialogTest, BooleanKeepsAnUntouchedTextAndReadsTrueInAnyCase) {
  answer = wxNO;
  auto dlg = open(SVK_BOOL, L"true");
  EXPECT_EQ(dlg->GetList()->GetStringSelection(), "TRUE");
  ControlOf<wxTextCtrl>(*dlg, CXSettingValueNodeDlg::IDC_DISPLAY)->SetValue("Shown");
  dlg->OnUpdate();
  EXPECT_EQ(dlg->GetFinishCode(), wxID_OK);
  // The list shows "TRUE" for the stored "true". Editing only the display text must not rewrite
  // the value in the list's spelling.
  EXPECT_EQ(stored(), L"true");
  EXPECT_EQ(plat::fromField(calls.value(5).display, 256), L"Shown");
}

TEST_F(SettingValueDialogTest, DatesOutsideTheRangeAreRefusedAndLateDatesStayPositive) {
  answer = wxNO;
  auto dlg = open(SVK_DATETIME, L"0");
  dlg->GetDatePicker()->SetValue(wxDateTime(1, wxDateTime::Jan, 2040));
  dlg->OnUpdate();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "Year must be between 1970 and 2039");
  EXPECT_TRUE(calls.writes.empty());
  // 03:14:08 UTC on this day is 2147483648 seconds after 1970, one more than a signed 32-bit
  // integer holds; such a type would wrap to a negative number.
  dlg->GetDatePicker()->SetValue(wxDateTime(19, wxDateTime::Jan, 2038));
  dlg->GetTimePicker()->SetValue(wxDateTime(19, wxDateTime::Jan, 2038, 3, 14, 8));
  dlg->OnUpdate();
  EXPECT_EQ(stored(), L"2147483648");
}

TEST_F(SettingValueDialogTest, StringArrayAsksBeforeCuttingAndTheClientDefaultCaptionShowsOnce) {
  _VKT_SETTING_DECLARATORINFO decl{};
  decl.isArray = 1;
  plat::copyToField(decl.dimension1, 260, L"4");
  // Key 9 matches the second id that open() passes to SetNode, and the dimension text "4" is
  // resolved to the number 4 through statements.
  calls.declarators[9] = decl;
  calls.statements[L"4"] = 4;
  // 0x41 is the letter A and the zeros end the string, so the edit box shows "A".
  calls.arrays[{5, 1}] = {L"0x41", L"0x00", L"0x00", L"0x00"};
  auto dlg = open(SVK_STRING, L"", true);
  EXPECT_EQ(dlg->GetTitle(), "String Value Dialog (Client Default)");
  EXPECT_EQ(dlg->GetTextEdit()->GetValue(), "A");
  dlg->GetTextEdit()->SetValue("Hello");
  answer = wxNO;
  dlg->OnUpdate();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "The length of string is too long, max is 4\nForce to write the data?");
  EXPECT_TRUE(calls.writes.empty());
  // Checked again after the refused update, so that the suffix is not appended a second time.
  EXPECT_EQ(dlg->GetTitle(), "String Value Dialog (Client Default)");
  answer = wxYES;
  dlg->OnUpdate();
  const std::vector<std::wstring> written = calls.arrays[{5, 1}];
  // Four elements hold three letters and the terminating zero, so "Hello" is cut to "Hel": 0x48,
  // 0x65, 0x6c, then 0x00.
  EXPECT_EQ(written, (std::vector<std::wstring>{L"0x48", L"0x65", L"0x6c", L"0x00"}));
}

}  // namespace
