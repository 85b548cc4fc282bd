// The project, solution and resource-group setting dialogs and the theme
// group manager on the example solution: created without a modal loop, their
// handlers called, their controls read, and what they sent read from a
// recording root in front of the real model.
#include <cstring>

#include <wx/dcclient.h>
#include <wx/notebook.h>

#include "studio_fixture.h"
#include "support/forwarding_root.h"
#include "support/solution_dir.h"
#include "ui/controls/control_of.h"
#include "ui/controls/input_mres_dlg.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ws_popup.h"
#include "ui/settings/prj_setting_dlg.h"
#include "ui/settings/sol_setting_dlg.h"
#include "ui/shell/choosers.h"

namespace {

using namespace vkt_ui_test;
using namespace vkt::ui;

// The project the setting dialogs open in most of these tests. Saving it also saves
// \Solution\system\global, so save checks expect both paths.
constexpr wchar_t kCommon[] = L"\\Solution\\default\\Common";

// Tests call adoptDemo (or install a root of their own) before building a dialog, because the
// dialogs talk to the adopted solution handle. The dialogs are built on the stack and their
// handlers called directly, so a test reads the outcome from GetFinishCode: 0 means the dialog is
// still open.
class SettingsDialogsTest : public StudioTest {
 protected:
  // The example behind a recording root, installed as the solution handle.
  vkt_test::ForwardingRoot* adoptDemo() {
    // The copy lives in the test's own folder, so saves may change it freely. The returned root
    // belongs to the solution handle until TearDown releases it; tests use the pointer to read
    // `sent` and to set `fail`, and must not delete it.
    solution = copyDemo(dir);
    auto* root = new vkt_test::ForwardingRoot(solution);
    EXPECT_TRUE(root->Opened());
    AdoptSolutionHandle(root);
    return root;
  }
  // The chooser handlers outlive a test body and may hold references to its locals, so they are
  // cleared first. The solution handle goes last, which leaves it in place while the base class
  // tears down.
  void TearDown() override {
    SetFileChooserHandler({});
    SetFolderChooserHandler({});
    StudioTest::TearDown();
    ReleaseSolutionHandle();
  }
  std::wstring demoFolder() const { return dir.path() + L"/demo"; }
  // Each box becomes "caption: text", in the order shown. The list grows through a test, so a
  // check on the whole vector needs boxes.clear() first when earlier boxes are not meant to count.
  std::vector<std::wstring> boxTexts() const {
    std::vector<std::wstring> out;
    for (const Box& b : boxes) out.push_back(b.caption.ToStdWstring() + L": " + b.text.ToStdWstring());
    return out;
  }
};

// The key goes straight to the dialog's event handler, so no focus or shown window is needed.
// ProcessEvent returns after the handlers ran, so the finish code can be read on the next line.
void pressEscape(wxWindow* dialog) {
  wxKeyEvent esc(wxEVT_CHAR_HOOK);
  esc.m_keyCode = WXK_ESCAPE;
  esc.SetEventObject(dialog);
  dialog->GetEventHandler()->ProcessEvent(esc);
}

// Runs `answer` on the first top-level dialog of type T once a modal loop runs.
template <typename T>
void whenShown(std::function<void(T&)> answer) {
  // CallAfter only queues the lambda, so whenShown must come before the call that opens the modal
  // dialog; the dialog's own loop then runs it. It runs once: if no modal T is up at that moment,
  // `answer` is not called. The lambda keeps a copy of `answer`, but what `answer` holds by
  // reference must live until the dialog closes.
  wxTheApp->CallAfter([answer] {
    for (wxWindow* w : wxTopLevelWindows) {
      if (auto* dlg = dynamic_cast<T*>(w); dlg != nullptr && dlg->IsModal()) {
        answer(*dlg);
        return;
      }
    }
  });
}

TEST_F(SettingsDialogsTest, ProjectSettingShowsTheFileAndSwitchesPagesByTab) {
  vkt_test::ForwardingRoot* root = adoptDemo();
  CAPPrjSettingDlg dlg(kCommon, GetMainFrame());
  EXPECT_EQ(ControlOf<wxTextCtrl>(dlg, CAPPrjSettingDlg::IDC_FILE)->GetValue().ToStdWstring(),
            demoFolder() + L"/default/Common/Common.xml");
  ASSERT_EQ(ControlOf<SettingsTabs>(dlg, CAPPrjSettingDlg::IDC_TABS)->GetPageCount(), 5u);
  EXPECT_EQ(ControlOf<SettingsTabs>(dlg, CAPPrjSettingDlg::IDC_TABS)->GetPageText(0), "Input");
  EXPECT_EQ(ControlOf<SettingsTabs>(dlg, CAPPrjSettingDlg::IDC_TABS)->GetPageText(4), "Compile Option");
  EXPECT_TRUE(dlg.GetInputPage()->IsShown());
  EXPECT_FALSE(dlg.GetOutputPage()->IsShown());
  // Page 1 is Output and page 0 is Input. Going there and back checks that each switch hides the
  // page left as well as showing the page chosen; pumpFor lets pending events run before the pages
  // are read.
  ControlOf<SettingsTabs>(dlg, CAPPrjSettingDlg::IDC_TABS)->SetSelection(1);
  pumpFor(20);
  EXPECT_TRUE(dlg.GetOutputPage()->IsShown());
  EXPECT_FALSE(dlg.GetInputPage()->IsShown());
  ControlOf<SettingsTabs>(dlg, CAPPrjSettingDlg::IDC_TABS)->SetSelection(0);
  pumpFor(20);
  EXPECT_TRUE(dlg.GetInputPage()->IsShown());
  EXPECT_FALSE(dlg.GetOutputPage()->IsShown());

  // Esc ends the dialog and writes nothing.
  root->clearSent();
  pressEscape(&dlg);
  EXPECT_EQ(dlg.GetFinishCode(), wxID_CANCEL);
  EXPECT_TRUE(root->pathsOf(VKT_BASE_SAVE).empty());
}

TEST_F(SettingsDialogsTest, ProjectSettingOKSavesAndAsksWhenASaveFails) {
  vkt_test::ForwardingRoot* root = adoptDemo();
  {
    CAPPrjSettingDlg dlg(kCommon, GetMainFrame());
    root->clearSent();
    dlg.OnOK();
    // The vector comparison fixes the order too: the project is saved first, then the global
    // project.
    EXPECT_EQ(root->pathsOf(VKT_BASE_SAVE), (std::vector<std::wstring>{kCommon, L"\\Solution\\system\\global"}));
    EXPECT_EQ(dlg.GetFinishCode(), wxID_OK);
  }
  CAPPrjSettingDlg dlg(kCommon, GetMainFrame());
  // The mask keeps the low 16 bits of the command, the part that is compared with the request
  // code. Every save fails for as long as this predicate stays set.
  root->fail = [](const _VKT_CMD_REQUEST& r) { return (r.command & 0xFFFF) == VKT_BASE_SAVE; };
  // `answer` is what the message box returns. With No the finish code stays 0, so the same dialog
  // can take a second OK; with Yes it ends with wxID_OK although the save failed again.
  answer = wxNO;
  dlg.OnOK();
  EXPECT_EQ(boxTexts(), (std::vector<std::wstring>{L"Warning: Can not save project\nExit project setting?"}));
  EXPECT_EQ(dlg.GetFinishCode(), 0);
  answer = wxYES;
  dlg.OnOK();
  EXPECT_EQ(dlg.GetFinishCode(), wxID_OK);

  // The predicate has to be set before the dialog is built, because the constructor reads the
  // context. When that read fails the dialog still opens, but with "(N/A)" as its file, no tabs
  // and null page pointers, so callers must check GetInputPage before using it.
  root->fail = [](const _VKT_CMD_REQUEST& r) { return (r.command & 0xFFFF) == VKT_BASE_GET_CONTEXT; };
  CAPPrjSettingDlg unreadable(kCommon, GetMainFrame());
  EXPECT_EQ(ControlOf<wxTextCtrl>(unreadable, CAPPrjSettingDlg::IDC_FILE)->GetValue(), "(N/A)");
  EXPECT_EQ(ControlOf<SettingsTabs>(unreadable, CAPPrjSettingDlg::IDC_TABS)->GetPageCount(), 0u);
  EXPECT_EQ(unreadable.GetInputPage(), nullptr);
}

TEST_F(SettingsDialogsTest, HookPagesSendTypedArgumentsAndShowTheEnvironment) {
  vkt_test::ForwardingRoot* root = adoptDemo();
  root->clearSent();
  CAPPrjSettingDlg dlg(kCommon, GetMainFrame());
  // Filling the boxes while the dialog is built must not send their values back as edits, which
  // would mark an untouched solution modified. The loop relies on the hook codes being
  // consecutive, from the preload file to the postbuild arguments.
  for (std::uint32_t code = VKT_BASE_SET_PRELOAD_FILE; code <= VKT_BASE_SET_POSTBUILD_ARGS; ++code) {
    EXPECT_TRUE(root->pathsOf(code).empty()) << code;
  }
  CAPPrjSettingBuildProcDlg* build = dlg.GetBuildPage();
  EXPECT_FALSE(build->GetBaseLabel(0)->IsShown());
  EXPECT_FALSE(dlg.GetLoadPage()->GetBaseBox(1)->IsShown());
  root->clearSent();
  // SetValue raises a text event, so each call sends the whole text: "a" first, then "ab". That
  // makes sent[1] the second request, and it holds "ab" rather than just the added letter.
  build->GetArgsBox(0)->SetValue("a");
  build->GetArgsBox(0)->SetValue("ab");
  ASSERT_EQ(root->pathsOf(VKT_BASE_SET_PREBUILD_ARGS), (std::vector<std::wstring>{kCommon, kCommon}));
  EXPECT_EQ(root->sent[1].argText(0), L"ab");
  EXPECT_EQ(Solution_isModified(), 1);

  root->clearSent();
  // Index 0 stands for prebuild and 1 for postbuild on this page. Reset sends an empty file name
  // for the hook instead of sending nothing.
  build->OnResetFile(1);
  ASSERT_EQ(root->pathsOf(VKT_BASE_SET_POSTBUILD_FILE).size(), 1u);
  EXPECT_EQ(root->sent[0].argText(0), L"");

  // A chosen file is sent at once; a cancelled chooser sends nothing.
  SetFileChooserHandler([](const wxString&, const wxString&, long, const wxString&) { return wxString(); });
  root->clearSent();
  build->OnChooseFile(0);
  EXPECT_TRUE(root->sent.empty());
  // The path is returned only for the exact wildcard. With another filter the handler would act as
  // a cancelled chooser and the file box check below would fail.
  SetFileChooserHandler([](const wxString&, const wxString& wildcard, long, const wxString&) {
    return wildcard == "Project Prebuild File (*.*)|*" ? wxString("/bin/true") : wxString();
  });
  build->OnChooseFile(0);
  EXPECT_EQ(build->GetFileBox(0)->GetValue(), "/bin/true");

  wxString caption, text;
  // This is queued before OnEnvironment, which does not return until the viewer closes. The title
  // and text are copied out while the viewer exists, and Finish ends its modal loop.
  whenShown<CMsgCommon>([&](CMsgCommon& viewer) {
    caption = viewer.GetTitle();
    text = viewer.GetTextBox()->GetValue();
    viewer.Finish(wxID_OK);
  });
  build->OnEnvironment(1);
  EXPECT_EQ(caption, "Setting Postbuild Environment Variable(s)");
  std::wstring expected;
  // The expected text is asked from the model directly, so the test does not depend on the
  // machine's environment. The final check that it is not empty keeps two empty texts from passing
  // as a match.
  Base_getEnvironmentText(root, kCommon, 3, expected);
  EXPECT_EQ(text.ToStdWstring(), expected);
  EXPECT_FALSE(expected.empty());
}

TEST_F(SettingsDialogsTest, InputPageAddsALayoutRowThroughTheLayoutDialog) {
  adoptDemo();
  CAPPrjSettingDlg dlg(kCommon, GetMainFrame());
  CAPPrjSettingInputDlg* input = dlg.GetInputPage();
  EXPECT_TRUE(input->GetButton(CAPPrjSettingInputDlg::IDC_ADD)->IsEnabled());
  EXPECT_TRUE(input->GetButton(CAPPrjSettingInputDlg::IDC_RESET)->IsEnabled());
  const int rows = input->GetLayoutList()->GetItemCount();
  // Columns of the layout list are name, active mark, width and height, so these entries are
  // expected as "QVGA", "", "176", "220". A new layout is added without becoming the active one.
  whenShown<CInputMResDlg>([](CInputMResDlg& layout) {
    ControlOf<wxTextCtrl>(layout, CInputMResDlg::IDC_LAYOUT)->SetValue("QVGA");
    ControlOf<wxTextCtrl>(layout, CInputMResDlg::IDC_WIDTH)->SetValue("176");
    ControlOf<wxTextCtrl>(layout, CInputMResDlg::IDC_HEIGHT)->SetValue("220");
    layout.OnOK();
  });
  input->OnAddLayout();
  CGridList* list = input->GetLayoutList();
  ASSERT_EQ(list->GetItemCount(), rows + 1);
  const int row = rows;
  EXPECT_EQ(list->GetItemText(row, 0), "QVGA");
  EXPECT_EQ(list->GetItemText(row, 1), "");
  EXPECT_EQ(list->GetItemText(row, 2), "176");
  EXPECT_EQ(list->GetItemText(row, 3), "220");
  // OnSetActive and OnDeleteLayout take no row and work on the selected one, so the new row is
  // selected and focused first. Once it carries the "*" it can no longer be deleted.
  list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  input->OnSetActive();
  EXPECT_EQ(list->GetItemText(row, 1), "*");
  input->OnDeleteLayout();
  EXPECT_EQ(boxTexts().back(), L"Warning: Can not delete the active layout!");
}

TEST_F(SettingsDialogsTest, CompileOptionPageGreysBaseOptionsOfADeltaProject) {
  auto* root = new vkt_test::RecordingRoot;
  // No solution file is opened here: the script answers each request itself, which allows a delta
  // project with chosen base options. Commands it does not know succeed with the reply left as it
  // was.
  root->script = [](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t) -> VKT_RESULT {
    auto texts = [reply](std::vector<std::wstring> list) {
      auto* header = vktReplyHeader(reply);
      header->recordCount = list.size();
      header->bytesNeeded = vktReplyBytesNeeded(list.size(), sizeof(_VKT_STRING_RECORD));
      for (std::size_t i = 0; i < list.size(); ++i) {
        // Each record is a fixed field of 1024 two-byte characters, 2048 bytes, zero-filled so
        // that short texts end properly. Record i starts at i * 2048, so "B" in {"A", "B"} lands
        // at byte 2048.
        std::vector<WCHAR> field(1024, 0);
        plat::copyToField(field.data(), 1024, list[i]);
        std::memcpy(vktReplyRecords(reply) + i * 2048, field.data(), 2048);
      }
      return VKT_SUCCESS;
    };
    if (r.command == VKT_MAKE_CMD(3, 0, 0x0004)) {  // every project has a delta folder
      _VKT_FILE_CONTEXT c{};
      plat::copyToField(c.deltaFolder, 1024, L"/d");
      std::memcpy(vktReplyRecords(reply), &c, sizeof c);
      return VKT_SUCCESS;
    }
    if (r.command == VKT_MAKE_CMD(3, 0, 0x001F)) return texts({L"A", L"B"});
    // The first four argument bytes select the list: mode 1 gives the inherited option B, any
    // other mode gives the project's own option D. Together they make the two assigned rows, while
    // A and B are the options on offer.
    if (r.command == VKT_MAKE_CMD(3, 0, 0x005D)) {
      std::uint32_t mode = 0;
      std::memcpy(&mode, r.args, 4);
      return texts(mode == 1 ? std::vector<std::wstring>{L"B"} : std::vector<std::wstring>{L"D"});
    }
    return VKT_SUCCESS;
  };
  AdoptSolutionHandle(root);
  CAPPrjSettingCODlg page(GetMainFrame(), L"\\Solution\\Gold\\AP1");
  CGridList* assigned = ControlOf<CGridList>(page, CAPPrjSettingCODlg::IDC_ASSIGNED);
  auto* result = ControlOf<wxTextCtrl>(page, CAPPrjSettingCODlg::IDC_RESULT);
  CompileOptionPanel& options = page.GetOptionPanel();
  ASSERT_EQ(assigned->GetItemCount(), 2);
  // Row 0 is B, taken from the base and therefore grey; row 1 is D, the project's own, in black.
  // The result box stays empty until the list is changed.
  EXPECT_EQ(assigned->GetItemTextColour(0), wxColour(0x77, 0x77, 0x77));
  EXPECT_EQ(assigned->GetItemTextColour(1), *wxBLACK);
  EXPECT_EQ(result->GetValue(), "");
  options.OnAssignedClick(0);
  // An inherited option cannot be removed in the delta project, so selecting row 0 leaves Remove
  // disabled. Row 1 enables it.
  EXPECT_FALSE(ControlOf<wxButton>(page, CAPPrjSettingCODlg::IDC_REMOVE)->IsEnabled());
  EXPECT_FALSE(ControlOf<wxButton>(page, CAPPrjSettingCODlg::IDC_ASSIGN)->IsEnabled());
  options.OnAssignedClick(1);
  EXPECT_TRUE(ControlOf<wxButton>(page, CAPPrjSettingCODlg::IDC_REMOVE)->IsEnabled());
  // Removing D leaves B alone, so the result becomes "(B)". Assigning A then appends it, giving
  // "(B) || (A)": one bracketed term for each assigned row, in list order, inherited ones
  // included.
  options.OnRemove();
  EXPECT_EQ(assigned->GetItemCount(), 1);
  EXPECT_EQ(result->GetValue(), "(B)");

  // The row is selected before OnAvailableClick because setting the state and handling the click
  // are separate steps here; OnAssign takes the selected option, A.
  ControlOf<CGridList>(page, CAPPrjSettingCODlg::IDC_AVAILABLE)->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  options.OnAvailableClick(0);
  options.OnAssign();
  ASSERT_EQ(assigned->GetItemCount(), 2);
  EXPECT_EQ(assigned->GetItemText(1), "A");
  EXPECT_EQ(assigned->GetItemTextColour(1), *wxBLACK);
  EXPECT_EQ(result->GetValue(), "(B) || (A)");
  // A is still selected, so a second Assign meets an option already in the list: a box names it
  // and no row is added.
  options.OnAssign();
  EXPECT_EQ(boxTexts(), (std::vector<std::wstring>{L"Confirm: A has been in assigned list already."}));
}

// OK's save writes what the dialog sent to the solution's file and leaves
// the solution's modified flag alone; only a value the model took and no save
// wrote (Cancel, or leaving after a failed save) marks the solution
// modified, so closing the studio asks before dropping it. Driven by the
// dialog's buttons and Esc.
TEST_F(SettingsDialogsTest, SolutionSettingOKSavesWithoutMarkingTheSolutionAndLeavingUnsavedMarksIt) {
  vkt_test::ForwardingRoot* root = adoptDemo();
  // The file is read afresh on each call, so each check sees what is on disk at that moment.
  auto fileText = [&] { return dir.read(L"demo/demo.xml"); };
  // Opens the dialog, adds `category` (none: nothing) on its theme page.
  auto open = [&](const char* category) {
    // Each call builds a new dialog over the same model, so what an earlier block left in the
    // model is still there for the next one.
    auto dlg = std::make_unique<CAPSolSettingDlg>(L"\\Solution", GetMainFrame());
    if (category != nullptr) {
      dlg->GetThemePage()->GetNameBox()->SetValue(category);
      pressButton(dlg->GetThemePage()->FindWindow(CSolSettingThmCate::IDC_ADD));
    }
    return dlg;
  };
  auto pressOK = [](CAPSolSettingDlg& dlg) { pressButton(dlg.FindWindow(wxID_OK)); };
  // The flag starts from a known 0, so each later reading shows only what the dialogs did.
  Solution_setModified(0);

  // Nothing changed: OK saves, the file keeps its bytes.
  const std::string before = fileText();
  {
    auto dlg = open(nullptr);
    pressOK(*dlg);
    EXPECT_EQ(dlg->GetFinishCode(), wxID_OK);
  }
  EXPECT_EQ(fileText(), before);
  EXPECT_EQ(Solution_isModified(), 0);

  // A category added: the file holds it and the solution stays unmarked.
  {
    auto dlg = open("Extra");
    pressOK(*dlg);
    EXPECT_EQ(dlg->GetFinishCode(), wxID_OK);
  }
  EXPECT_NE(fileText().find("Extra"), std::string::npos);
  EXPECT_EQ(Solution_isModified(), 0);
  EXPECT_TRUE(boxes.empty());

  // Nothing changed, Esc: nothing to keep.
  {
    auto dlg = open(nullptr);
    pressEscape(dlg.get());
    EXPECT_EQ(dlg->GetFinishCode(), wxID_CANCEL);
  }
  EXPECT_EQ(Solution_isModified(), 0);

  // A category added and the resource folder refused: the category is in
  // the model, not in the file; Esc marks the solution.
  {
    auto dlg = open("Later");
    // 0x801C is the resource folder request, which OK sends after its other settings and just
    // before the save. Refusing it stops OK with the earlier values already in the model and the
    // file untouched. The predicate is lifted right after, so Esc runs against a working model.
    root->fail = [](const _VKT_CMD_REQUEST& r) { return (r.command & 0xFFFF) == 0x801C; };
    pressOK(*dlg);
    root->fail = nullptr;
    EXPECT_EQ(boxTexts(), (std::vector<std::wstring>{L"Warning: The selected folder is invalid!"}));
    EXPECT_EQ(dlg->GetFinishCode(), 0);
    // A refused OK does not mark the solution by itself, since the user may still correct the
    // folder and save. The mark is set only when the dialog is left.
    EXPECT_EQ(Solution_isModified(), 0);
    pressEscape(dlg.get());
    EXPECT_EQ(dlg->GetFinishCode(), wxID_CANCEL);
  }
  EXPECT_EQ(fileText().find("Later"), std::string::npos);
  EXPECT_EQ(Solution_isModified(), 1);

  // A category added and the save failing: leaving with Yes marks the
  // solution.
  Solution_setModified(0);
  boxes.clear();
  answer = wxYES;
  {
    auto dlg = open("Unsaved");
    root->fail = [](const _VKT_CMD_REQUEST& r) { return (r.command & 0xFFFF) == VKT_BASE_SAVE; };
    pressOK(*dlg);
    root->fail = nullptr;
    EXPECT_EQ(boxTexts(), (std::vector<std::wstring>{L"Warning: Can not save solution\nExit solution setting?"}));
    // wxID_OK means only that the dialog was left with Yes, not that anything was saved; the
    // modified flag is what tells the two apart.
    EXPECT_EQ(dlg->GetFinishCode(), wxID_OK);
  }
  EXPECT_EQ(fileText().find("Unsaved"), std::string::npos);
  EXPECT_EQ(Solution_isModified(), 1);
}

TEST_F(SettingsDialogsTest, SolutionSettingChecksCategoriesAndStoresInOrder) {
  vkt_test::ForwardingRoot* root = adoptDemo();
  CAPSolSettingDlg dlg(L"\\Solution", GetMainFrame());
  EXPECT_EQ(ControlOf<wxTextCtrl>(dlg, CAPSolSettingDlg::IDC_FILE)->GetValue().ToStdWstring(), solution);
  ASSERT_EQ(ControlOf<SettingsTabs>(dlg, CAPSolSettingDlg::IDC_TABS)->GetPageCount(), 3u);
  EXPECT_TRUE(dlg.GetLoadPage()->IsShown());
  ControlOf<SettingsTabs>(dlg, CAPSolSettingDlg::IDC_TABS)->SetSelection(2);
  pumpFor(20);
  EXPECT_TRUE(dlg.GetThemePage()->IsShown());
  EXPECT_FALSE(dlg.GetLoadPage()->IsShown());
  EXPECT_FALSE(dlg.GetBuildPage()->IsShown());

  CSolSettingThmCate* themes = dlg.GetThemePage();
  // "a-b" is refused for its hyphen, the first "Main" is added, the second is refused as a
  // duplicate, and "main" is added because names are compared with case. That gives two boxes and
  // two rows.
  for (const char* name : {"a-b", "Main", "Main", "main"}) {
    themes->GetNameBox()->SetValue(name);
    themes->OnAdd();
  }
  EXPECT_EQ(boxTexts(), (std::vector<std::wstring>{L"Error: Invalid characters in Theme Category Name.",
                                                    L"Error: Main has been in assigned list already."}));
  EXPECT_EQ(themes->GetList()->GetItemCount(), 2);
  EXPECT_EQ(themes->GetNameBox()->GetValue(), "");

  // A refused resource folder: a warning, the dialog stays, no folder moves.
  SetFolderChooserHandler([](const wxString& title, const wxString&) {
    return title == "Select a Folder" ? wxString("/nonexistent/elsewhere") : wxString();
  });
  const wxString before = dlg.GetBox(CAPSolSettingDlg::IDC_RES)->GetValue();
  // Browsing only fills the box. The model learns of the folder at OK, which is why it still
  // reports the old one after the refusal below.
  dlg.OnBrowseFolder(true);
  EXPECT_EQ(dlg.GetBox(CAPSolSettingDlg::IDC_RES)->GetValue(), "/nonexistent/elsewhere");
  root->fail = [](const _VKT_CMD_REQUEST& r) { return (r.command & 0xFFFF) == 0x801C; };
  boxes.clear();
  dlg.OnOK();
  EXPECT_EQ(boxTexts(), (std::vector<std::wstring>{L"Warning: The selected folder is invalid!"}));
  EXPECT_EQ(dlg.GetFinishCode(), 0);
  std::wstring folder;
  // The predicate is removed before the model is asked, so the folder read back is the model's own
  // and not the effect of a failing request.
  root->fail = nullptr;
  Base_getFolder(root, L"\\Solution", folder);
  EXPECT_EQ(folder, before.ToStdWstring());

  SetFolderChooserHandler([&](const wxString&, const wxString&) { return before; });
  dlg.OnBrowseFolder(true);
  root->clearSent();
  dlg.OnOK();
  EXPECT_EQ(dlg.GetFinishCode(), wxID_OK);
  std::vector<std::uint32_t> steps;
  // Requests outside these five are left out, so the check is about their relative order only. The
  // save must come last: sent earlier, it would write the file without the settings that follow
  // it.
  for (std::uint32_t code : root->codes()) {
    if (code == 0x8020 || code == 0x801F || code == 0x001D || code == 0x801C || code == VKT_BASE_SAVE) {
      steps.push_back(code);
    }
  }
  EXPECT_EQ(steps, (std::vector<std::uint32_t>{0x8020, 0x801F, 0x001D, 0x801C, VKT_BASE_SAVE}));

  // With the context unreadable OK is disabled, so a dialog that never loaded the settings cannot
  // write them back.
  root->fail = [](const _VKT_CMD_REQUEST& r) { return (r.command & 0xFFFF) == VKT_BASE_GET_CONTEXT; };
  CAPSolSettingDlg unreadable(L"\\Solution", GetMainFrame());
  EXPECT_EQ(ControlOf<wxTextCtrl>(unreadable, CAPSolSettingDlg::IDC_FILE)->GetValue(), "(N/A)");
  EXPECT_FALSE(ControlOf<wxButton>(unreadable, wxID_OK)->IsEnabled());
}

TEST_F(SettingsDialogsTest, GroupSettingListsNameIdsAndNeedsACategory) {
  vkt_test::ForwardingRoot* root = adoptDemo();
  // The two lists are the categories on offer and those already chosen: {"Main", "Sub"} with
  // {"Sub"} checks row 1 and leaves row 0 clear.
  CAPRGSettingDlg dlg(L"\\Solution\\default", {L"Main", L"Sub"}, {L"Sub"}, GetMainFrame());
  wxChoice* ids = dlg.GetNameIdList();
  ASSERT_EQ(ids->GetCount(), 4u);
  EXPECT_EQ(ids->GetString(0), "TXT_LIL_N_EXTRA");
  EXPECT_EQ(ids->GetString(3), "TXT_LIL_N_OK");
  EXPECT_EQ(ids->GetSelection(), wxNOT_FOUND);  // the group names no ID
  EXPECT_TRUE(dlg.GetThemePage()->GetList()->IsChecked(1));
  root->clearSent();
  // wxChoice::SetSelection raises no event, so the change handler is called by hand. It sends the
  // chosen ID at once, without waiting for OK.
  ids->SetSelection(1);
  dlg.OnNameIdChange();
  ASSERT_EQ(root->pathsOf(0x8011), (std::vector<std::wstring>{L"\\Solution\\default"}));
  EXPECT_EQ(root->sent[0].argText(0), L"TXT_LIL_N_FEATURE");

  // Row 1 was the only one checked, so the group now has no category. OK must refuse this before
  // sending anything, and the dialog stays open for another try.
  dlg.GetThemePage()->GetList()->Check(1, false);
  root->clearSent();
  dlg.OnOK();
  EXPECT_EQ(boxTexts(), (std::vector<std::wstring>{L"Message: Please select one or more item!"}));
  EXPECT_TRUE(root->sent.empty());
  EXPECT_EQ(dlg.GetFinishCode(), 0);
  dlg.GetThemePage()->GetList()->Check(0, true);
  dlg.OnOK();
  EXPECT_EQ(dlg.GetFinishCode(), wxID_OK);
  EXPECT_EQ(root->pathsOf(VKT_BASE_SAVE), (std::vector<std::wstring>{L"\\Solution\\default", L"\\Solution\\system"}));
}

// The groups of the example through the tree's "Setting ..." command: the
// solution has no theme category, so the page offers no row, and OK closes
// the dialog and changes no file (it once asked for a row that could not
// exist). The name ID list shows nothing, as the group's file names none.
TEST_F(SettingsDialogsTest, GroupSettingOfTheExampleClosesWithOKAndChangesNoFile) {
  openDemo();
  for (const wchar_t* group : {L"\\Solution\\system", L"\\Solution\\default"}) {
    SCOPED_TRACE(plat::toUtf8(group));
    boxes.clear();
    const auto before = vkt_test::snapshot(demoFolder());
    bool ran = false;
    // The runner stands in for the modal loop: it works the dialog and returns its finish code to
    // the command. `ran` proves that the group dialog was really reached, since another dialog
    // would just be cancelled and no dialog at all would leave every other check passing.
    CWSFrame::SetDialogRunner([&](wxDialog& d) {
      auto* dlg = dynamic_cast<CAPRGSettingDlg*>(&d);
      if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
      ran = true;
      EXPECT_EQ(dlg->GetThemePage()->GetList()->GetCount(), 0u);
      EXPECT_EQ(dlg->GetNameIdList()->GetSelection(), wxNOT_FOUND);
      dlg->OnOK();
      return dlg->GetFinishCode();
    });
    GetWorkspaceWnd()->GetTree()->SelectItem(FindWorkspaceItem(group));
    GetWorkspaceWnd()->OnTreeCommand(WSCMD_GROUP_SETTING);
    // The runner refers to `ran`, which ends with this pass of the loop, so it is removed before
    // then.
    CWSFrame::SetDialogRunner({});
    EXPECT_TRUE(ran);
    EXPECT_EQ(boxTexts(), std::vector<std::wstring>{});
    EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(demoFolder())), std::vector<std::string>{});
  }
}

TEST_F(SettingsDialogsTest, ThemeGroupManagerEditsCellsInPlaceAndReplacesTheTable) {
  vkt_test::ForwardingRoot* root = adoptDemo();
  CAPSolThemeGroupManagerDlg dlg(GetMainFrame());
  // The cell editors are child windows of the grid, so the dialog is shown and its events are
  // pumped before any cell is opened.
  dlg.Show();
  pumpFor(50);
  CGridList* grid = dlg.GetGrid();
  dlg.OnNew();
  ASSERT_EQ(grid->GetItemCount(), 1);
  EXPECT_EQ(grid->GetItemText(0, 0), "Group_0");
  EXPECT_EQ(grid->GetCurCell(), 0);

  dlg.OnBeginEdit(0, 1);
  ASSERT_NE(grid->GetCombo(), nullptr);
  const wxArrayString choices = grid->GetCombo()->GetStrings();
  // The first choice is blanks, which lets a cell be left without a theme; the others are the
  // solution's resource groups, without system.
  EXPECT_EQ(std::vector<wxString>(choices.begin(), choices.end()), (std::vector<wxString>{"      ", "Gold", "default"}));
  grid->GetCombo()->SetStringSelection("Gold");
  dlg.OnEditEnded();
  EXPECT_EQ(grid->GetItemText(0, 1), "Gold");

  dlg.OnBeginEdit(0, 0);
  ASSERT_NE(grid->GetEditor(), nullptr);
  grid->GetEditor()->SetValue("Night");
  dlg.OnEditEnded();
  EXPECT_EQ(grid->GetItemText(0, 0), "Night");

  // Row 0 is called "Night" by now, so "Group_0" is free again and the new row gets it. Renaming
  // that row to "Night" is refused, and the cell returns to "Group_0".
  dlg.OnNew();
  dlg.OnBeginEdit(1, 0);
  grid->GetEditor()->SetValue("Night");
  dlg.OnEditEnded();
  EXPECT_EQ(boxTexts(), (std::vector<std::wstring>{L"Error: Duplicated group ID!"}));
  EXPECT_EQ(grid->GetItemText(1, 0), "Group_0");

  // OnDelete removes the selected row. Row 1 goes, so the "Night" row with its "Gold" cell is what
  // OK sends.
  grid->SetItemState(1, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  dlg.OnDelete();
  ASSERT_EQ(grid->GetItemCount(), 1);
  EXPECT_EQ(grid->GetCurCell(), 0);

  // OK takes the cell still open.
  dlg.OnBeginEdit(0, 3);
  ASSERT_NE(grid->GetCombo(), nullptr);
  grid->GetCombo()->SetStringSelection("portable");
  root->clearSent();
  dlg.OnOK();
  EXPECT_EQ(dlg.GetFinishCode(), wxID_OK);
  std::map<std::wstring, std::wstring> themes;
  std::wstring type;
  // The group is read back from the model, not from the grid. "portable" was chosen in a combo
  // that never got OnEditEnded, so finding it here shows that OK ended the edit before sending the
  // table.
  ASSERT_EQ(Solution_getGroupingItems(root, L"\\Solution", L"Night", themes, type), VKT_SUCCESS);
  EXPECT_EQ(themes[L"Gold"], L"0");
  EXPECT_EQ(type, L"portable");
}

// Pictures for a reviewer: each dialog with the example open in the studio.
TEST_F(SettingsDialogsTest, SettingsDialogsOverTheExampleSolution) {
  openDemo();
  {
    CAPPrjSettingDlg dlg(kCommon, GetMainFrame());
    EXPECT_TRUE(saveDialogShot("project-setting.png", dlg));
  }
  {
    CAPSolSettingDlg dlg(L"\\Solution", GetMainFrame());
    ControlOf<SettingsTabs>(dlg, CAPSolSettingDlg::IDC_TABS)->SetSelection(2);
    EXPECT_TRUE(saveDialogShot("solution-setting.png", dlg));
  }
  {
    CAPSolThemeGroupManagerDlg dlg(GetMainFrame());
    dlg.OnNew();
    // Each header is as wide as its title.
    for (int c = 0; c < dlg.GetGrid()->GetColumnCount(); ++c) {
      wxListItem column;
      // The mask asks GetColumn to fill in the title, which is then measured in the grid's own
      // font. The width must be strictly greater than the text, as the header also needs some
      // margin.
      column.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH);
      ASSERT_TRUE(dlg.GetGrid()->GetColumn(c, column));
      EXPECT_GT(dlg.GetGrid()->GetColumnWidth(c), dlg.GetGrid()->GetTextExtent(column.GetText()).x)
          << column.GetText();
    }
    EXPECT_TRUE(saveDialogShot("theme-group-manager.png", dlg));
  }
}

}  // namespace
