// Closing the main window ends the program: the road runs in a copy of this
// test program (the shared application of the other tests cannot end), whose
// real main loop must return once the window is gone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <wx/app.h>

#include "client/client.h"
#include "exit_road.h"
#include "platform/process.h"
#include "platform/text.h"
#include "studio_fixture.h"
#include "support/solution_dir.h"
#include "ui/editors/lang/vkt_new_lang_dlg.h"
#include "ui/editors/plmn/xplmn_form_view.h"
#include "ui/logic/ws_popup.h"
#include "ui/shell/ap_doc.h"

namespace vkt_ui_test {

namespace {

using namespace vkt::ui;

bool openAndWait(const std::wstring& solution) {
  GetMessageWnd()->ClearText();
  if (GetMainFrame()->OpenSolution(solution) != 1) return false;
  g_app->EnableSolutionUI();
  return pumpUntil([] {
    return GetWorkspaceWnd()->GetTree()->GetRootItem().IsOk() &&
           GetMessageWnd()->GetText().find(L"Load finished.\r\n") != std::wstring::npos;
  });
}

// String Table > New… on the global string-table category: FRENCH, which
// then opens in a tab.
bool newStringTable() {
  const wxTreeItemId lang = FindWorkspaceItem(L"\\Solution\\system\\global\\lang");
  if (!lang.IsOk()) return false;
  GetWorkspaceWnd()->GetTree()->SelectItem(lang);
  CWSFrame::SetDialogRunner([](wxDialog& d) {
    auto* dlg = dynamic_cast<CVKTNewLangDlg*>(&d);
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    dlg->Prepare();
    if (auto* combo = dynamic_cast<wxComboBox*>(dlg->FindWindow(CVKTNewLangDlg::IDC_LANGUAGE_ID)))
      combo->SetValue("FRENCH");
    dlg->OnOK();
    return dlg->GetEndCode();
  });
  GetWorkspaceWnd()->OnTreeCommand(WSCMD_NEW);
  CWSFrame::SetDialogRunner({});
  for (wxDocument* doc : GetAPDocManager()->GetDocumentsVector()) {
    if (auto* ap = dynamic_cast<CAPDoc*>(doc); ap != nullptr && ap->GetNodePath().find(L"FRENCH") != std::wstring::npos)
      return true;
  }
  return false;
}

// PLMN_00 opened and a cell changed, not saved.
bool editPlmn() {
  auto* view = OpenItemView<CXPLMNFormView>(L"\\Solution\\system\\global\\plmn\\PLMN_00");
  if (view == nullptr) return false;
  view->OnBeginEdit(1, 4);
  if (view->GetGrid()->GetEditor() == nullptr) return false;
  view->GetGrid()->GetEditor()->SetValue("Chunghwa Mobile");
  view->OnEditEnded();
  return view->GetDocument()->IsModified();
}

int runRoad(const std::string& road, const std::wstring& solution) {
  if (!openAndWait(solution)) return 10;
  if (road == "close-modified") {
    if (!editPlmn()) return 14;
    GetMainFrame()->Close();
    return 0;
  }
  if (!newStringTable()) return 11;
  if (road == "close-solution") {
    g_app->OnCloseSolution();
  } else if (road == "open-other") {
    const std::filesystem::path other = std::filesystem::path(plat::toUtf8(solution)).parent_path().parent_path() /
                                        "other" / "demo.xml";
    if (!openAndWait(plat::fromUtf8(other.string()))) return 12;
  } else {
    return 13;
  }
  pumpFor(50);
  GetMainFrame()->Close();
  return 0;
}

}  // namespace

int RunExitRoadChild(CVKTApp* app) {
  const std::string road = std::getenv(kExitRoadVariable);
  const char* solution = std::getenv(kExitRoadSolutionVariable);
  g_app = app;
  SetUICallbackPauseMs(0);
  // Every question is answered No, every notice OK.
  SetMessageBoxHandler([](const wxString& text, const wxString&, long style) {
    std::fprintf(stderr, "box: %s\n", text.utf8_string().c_str());
    return (style & wxYES_NO) != 0 ? wxNO : wxOK;
  });
  int roadResult = -1;
  app->CallAfter([&] {
    roadResult = runRoad(road, solution != nullptr ? plat::fromUtf8(solution) : std::wstring());
    std::fprintf(stderr, "road ended: %d\n", roadResult);
    if (roadResult != 0) GetMainFrame()->Close(true);
  });
  app->OnRun();
  std::printf("main loop returned\n");
  std::fflush(stdout);
  app->OnExit();
  wxEntryCleanup();
  return roadResult;
}

namespace {

// The fault pinned: a new string table opened in a tab, then the solution
// closed (or another one opened), then the main window closed: the window
// went, but a new-resource dialog kept without a parent was still a
// top-level window, so the process stayed in its event loop for ever.
TEST(MainFrameExit, ClosingTheMainWindowEndsTheMainLoopAfterANewTableAndAClosedSolution) {
  if (g_app == nullptr) GTEST_SKIP() << "no display";
  const char* roads[] = {"close-solution", "open-other"};
  for (const char* road : roads) {
    vkt_test::TempDir dir;
    const std::filesystem::path base(plat::toUtf8(dir.path()));
    vkt_test::copyExampleSolution(base / "demo");
    vkt_test::copyExampleSolution(base / "other");
    plat::Process child;
    plat::ProcessOptions options;
    options.environment = {plat::fromUtf8(std::string(kExitRoadVariable) + "=" + road),
                           plat::fromUtf8(std::string(kExitRoadSolutionVariable) + "=" +
                                          (base / "demo" / "demo.xml").string())};
    const std::wstring self = plat::fromUtf8(std::filesystem::read_symlink("/proc/self/exe").string());
    ASSERT_TRUE(child.start({self}, options)) << road << " errno " << child.startError();
    const bool ended = child.wait(60000);
    if (!ended) {
      child.kill();
      child.wait();
    }
    EXPECT_TRUE(ended) << road << ": the process stayed in its event loop after the main window closed\n"
                       << child.output();
    EXPECT_EQ(child.exitCode(), 0) << road << "\n" << child.output();
    EXPECT_NE(child.output().find("main loop returned"), std::string::npos) << road << "\n" << child.output();
  }
}

// The main window closed with an editor's change not saved: the question
// is asked, No closes the editor and the studio, and nothing is written.
TEST(MainFrameExit, NoToTheEditorsQuestionClosesTheStudioAndWritesNothing) {
  if (g_app == nullptr) GTEST_SKIP() << "no display";
  vkt_test::TempDir dir;
  const std::filesystem::path base(plat::toUtf8(dir.path()));
  vkt_test::copyExampleSolution(base / "demo");
  const auto before = vkt_test::treeContents(dir.path());
  plat::Process child;
  plat::ProcessOptions options;
  options.environment = {plat::fromUtf8(std::string(kExitRoadVariable) + "=close-modified"),
                         plat::fromUtf8(std::string(kExitRoadSolutionVariable) + "=" +
                                        (base / "demo" / "demo.xml").string())};
  const std::wstring self = plat::fromUtf8(std::filesystem::read_symlink("/proc/self/exe").string());
  ASSERT_TRUE(child.start({self}, options));
  const bool ended = child.wait(60000);
  if (!ended) {
    child.kill();
    child.wait();
  }
  EXPECT_TRUE(ended) << child.output();
  EXPECT_EQ(child.exitCode(), 0) << child.output();
  EXPECT_NE(child.output().find("box: Do you want to save changes to PLMN_00.xml?"), std::string::npos)
      << child.output();
  EXPECT_NE(child.output().find("main loop returned"), std::string::npos) << child.output();
  EXPECT_TRUE(vkt_test::changedContents(before, vkt_test::treeContents(dir.path())).empty());
}

}  // namespace

}  // namespace vkt_ui_test
