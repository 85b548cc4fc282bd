// Cancel in "Do you want to save changes to ENGLISH.xml?" while the solution
// closes (File > Close Solution) or another one opens (File > Open Solution,
// Ctrl+O): the solution, the editor and its unsaved edit stay, nothing is
// written, and no other solution opens. No and Yes still go on. Every road
// that closes the editors (those two, Close All Documents and the main
// window's close) asks about all of them before it closes any: a Cancel
// for the second keeps the first, answered No, open with its edit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/uiaction.h>

#include "../logic/lang_fake_model.h"
#include "example_edits.h"
#include "studio_fixture.h"
#include "support/solution_dir.h"
#include "ui/editors/lang/xlang_form_view.h"
#include "ui/editors/plmn/xplmn_form_view.h"
#include "ui/logic/commands.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/choosers.h"

namespace close_cancel {

using namespace vkt::ui;
using namespace vkt_ui_test;

const std::wstring kEnglish = L"\\Solution\\system\\global\\lang\\ENGLISH";
const wxString kAsked = "Do you want to save changes to ENGLISH.xml?";

class CloseCancelTest : public ExampleStudioTest {
 protected:
  void SetUp() override {
    ExampleStudioTest::SetUp();
    if (g_app == nullptr) return;
    other = plat::fromUtf8((std::filesystem::path(plat::toUtf8(dir.path())) / "other" / "demo.xml").string());
    vkt_test::copyExampleSolution(std::filesystem::path(plat::toUtf8(dir.path())) / "other");
    SetFileChooserHandler([this](const wxString&, const wxString&, long, const wxString&) { return wxString(other); });
  }
  void TearDown() override {
    if (g_app != nullptr) SetFileChooserHandler({});
    ExampleStudioTest::TearDown();
  }

  // ENGLISH open with OK's string changed to "Fine", not saved.
  static CXLangFormView* editEnglish() { return EditEnglishOk("Fine"); }
  static void menu(int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(GetMainFrame());
    GetMainFrame()->ProcessWindowEvent(command);
  }
  // What the user sees once the road ran: the open solution's file, whether
  // ENGLISH is open with its edit, and the questions asked.
  void expectKept(const char* road, CXSolutionRoot* handle, const std::vector<wxString>& questions = {kAsked}) {
    SCOPED_TRACE(road);
    pumpFor(50);
    std::vector<wxString> asked;
    for (const Box& b : boxes) asked.push_back(b.text);
    EXPECT_EQ(asked, questions);
    EXPECT_EQ(GetSolutionHandle(), handle);
    EXPECT_EQ(OpenSolutionFile(), solution);
    EXPECT_TRUE(g_app->IsSolutionUIEnabled());
    CAPDoc* doc = OpenDocOf(kEnglish);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsModified());
    auto* view = dynamic_cast<CXLangFormView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->OnSelChange(L"TXT_LIL_N_OK"));
    EXPECT_EQ(view->GetStringEdit()->GetValue(), "Fine");
  }

  std::wstring other;
};

TEST_F(CloseCancelTest, CancelInTheDocumentsQuestionKeepsTheSolutionAndTheEdit) {
  const auto before = vkt_test::treeContents(dir.path());
  ASSERT_NE(editEnglish(), nullptr);
  CXSolutionRoot* handle = GetSolutionHandle();
  struct Road {
    const char* name;
    int command;
  } roads[] = {{"File > Close Solution", ID_CLOSE_SOLUTION}, {"File > Open Solution", ID_OPEN_SOLUTION}};
  for (const Road& road : roads) {
    boxes.clear();
    answer = wxCANCEL;
    menu(road.command);
    expectKept(road.name, handle);
  }
  EXPECT_TRUE(vkt_test::changedContents(before, vkt_test::treeContents(dir.path())).empty());

  // No lets the solution close and drops the edit.
  boxes.clear();
  answer = wxNO;
  menu(ID_CLOSE_SOLUTION);
  pumpFor(20);
  EXPECT_EQ(GetSolutionHandle(), nullptr);
  EXPECT_TRUE(GetAPDocManager()->GetDocumentsVector().empty());
  EXPECT_TRUE(vkt_test::changedContents(before, vkt_test::treeContents(dir.path())).empty());
}

TEST_F(CloseCancelTest, YesSavesTheEditBeforeTheOtherSolutionOpens) {
  ASSERT_NE(editEnglish(), nullptr);
  answer = wxYES;
  GetMessageWnd()->ClearText();
  menu(ID_OPEN_SOLUTION);
  ASSERT_TRUE(pumpUntil([this] {
    return OpenSolutionFile() == other &&
           GetMessageWnd()->GetText().find(L"Load finished.\r\n") != std::wstring::npos;
  }));
  EXPECT_TRUE(GetAPDocManager()->GetDocumentsVector().empty());
  EXPECT_NE(dir.read(L"demo/system/global_Res/lang/ENGLISH.xml").find(plat::toUtf8(escText(L"Fine"))),
            std::string::npos);
}

TEST_F(CloseCancelTest, CtrlOCancelKeepsTheSolutionAndTheEdit) {
  ASSERT_NE(editEnglish(), nullptr);
  CXSolutionRoot* handle = GetSolutionHandle();
  GetMainFrame()->Raise();
  GetWorkspaceWnd()->GetTree()->SetFocus();
  pumpFor(100);
  if (wxGetTopLevelParent(wxWindow::FindFocus()) != GetMainFrame()) {
    GTEST_SKIP() << "the main window did not get the keyboard focus";
  }
  boxes.clear();
  answer = wxCANCEL;
  wxUIActionSimulator keys;
  keys.Char('O', wxMOD_CONTROL);
  ASSERT_TRUE(pumpUntil([this] { return !boxes.empty(); }, 5000));
  expectKept("Ctrl+O", handle);
}

// The fault pinned: the main window's close closed the editors one by one
// as each was answered (the toolkit's own close of every document), so a
// Cancel for the second came after the first had gone; Close Solution,
// Open Solution and Close All Documents dropped the first's edit at its No
// and kept it open without it.
TEST_F(CloseCancelTest, NoThenCancelKeepsEveryEditorWithItsEditOnEveryRoad) {
  const auto before = vkt_test::treeContents(dir.path());
  ASSERT_NE(editEnglish(), nullptr);
  auto* plmn = OpenItemView<CXPLMNFormView>(L"\\Solution\\system\\global\\plmn\\PLMN_00");
  ASSERT_NE(plmn, nullptr);
  plmn->OnBeginEdit(1, 4);
  ASSERT_NE(plmn->GetGrid()->GetEditor(), nullptr);
  plmn->GetGrid()->GetEditor()->SetValue("Chunghwa Mobile");
  plmn->OnEditEnded();
  CAPDoc* plmnDoc = OpenDocOf(L"\\Solution\\system\\global\\plmn\\PLMN_00");
  ASSERT_NE(plmnDoc, nullptr);
  ASSERT_TRUE(plmnDoc->IsModified());
  CXSolutionRoot* handle = GetSolutionHandle();
  // ENGLISH (opened first) is answered No, PLMN_00 Cancel.
  SetMessageBoxHandler([this](const wxString& text, const wxString& caption, long) {
    boxes.push_back({text, caption});
    return text.Contains("ENGLISH") ? wxNO : wxCANCEL;
  });
  struct Road {
    const char* name;
    std::function<void()> run;
  } roads[] = {
      {"the main window's close", [] { GetMainFrame()->Close(); }},
      {"File > Close Solution", [] { menu(ID_CLOSE_SOLUTION); }},
      {"File > Open Solution", [] { menu(ID_OPEN_SOLUTION); }},
      {"Window > Close All Documents", [] { menu(ID_CLOSE_ALL_DOCUMENTS); }},
  };
  for (const Road& road : roads) {
    boxes.clear();
    road.run();
    // ENGLISH keeps its edit, in the editor and in the model (a save below
    // writes it), and PLMN_00 its own.
    expectKept(road.name, handle, {kAsked, "Do you want to save changes to PLMN_00.xml?"});
    ASSERT_EQ(GetAPDocManager()->GetDocumentsVector().size(), 2u) << road.name;
    EXPECT_TRUE(plmnDoc->IsModified()) << road.name;
    EXPECT_EQ(plmn->GetGrid()->GetItemText(1, 4), "Chunghwa Mobile") << road.name;
  }
  EXPECT_TRUE(vkt_test::changedContents(before, vkt_test::treeContents(dir.path())).empty());
  ASSERT_TRUE(OpenDocOf(kEnglish)->DoFileSave());
  EXPECT_NE(dir.read(L"demo/system/global_Res/lang/ENGLISH.xml").find(plat::toUtf8(escText(L"Fine"))),
            std::string::npos);
  plmnDoc->Modify(false);
}

}  // namespace close_cancel
