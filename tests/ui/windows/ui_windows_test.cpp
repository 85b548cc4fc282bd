// The studio's windows under an X server: one application object for the
// whole run, started as the program starts (program folder = a temporary
// folder with VKT.INI, the user's home another). Without a display every test
// skips itself.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include "client/client.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"
#include "ui/editors/lang/xlang_form_view.h"
#include "ui/logic/commands.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ui_client.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/ms_frame.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/progress_window.h"
#include "ui/shell/ws_frame.h"
#include "ui/studio/studio_app.h"
#include "exit_road.h"
#include "real_input.h"
#include "studio_fixture.h"

namespace vkt_ui_test {
CVKTApp* g_app = nullptr;
}  // namespace vkt_ui_test

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;

vkt_test::TempDir* g_programDir = nullptr;
// The toolkit's failed checks while no test ran.
int g_assertsOutsideTests = 0;

// Points the user's folders (HOME and the XDG base folders) into `home` for
// the whole run. Set before the toolkit starts, which reads them once: what
// GTK and the web engine keep for the user (the web view's storage and cache,
// the recently used files) then stays out of the real home of whoever runs
// the tests. The runtime folder (XDG_RUNTIME_DIR, the session's sockets)
// stays as it is.
void useTemporaryHome(const vkt_test::TempDir& home) {
  const std::pair<const char*, const wchar_t*> folders[] = {
      {"HOME", L""},
      {"XDG_DATA_HOME", L"/.local/share"},
      {"XDG_STATE_HOME", L"/.local/state"},
      {"XDG_CONFIG_HOME", L"/.config"},
      {"XDG_CACHE_HOME", L"/.cache"},
  };
  for (const auto& [variable, folder] : folders) {
    const std::wstring path = home.path() + folder;
    plat::createDirectories(path);
    ::setenv(variable, plat::toUtf8(path).c_str(), 1);
  }
}

TEST_F(StudioTest, StartsMaximisedWithoutASolution) {
  CMainFrame* frame = GetMainFrame();
  ASSERT_NE(frame, nullptr);
  pumpFor(50);
  EXPECT_TRUE(frame->IsShown());
  EXPECT_TRUE(frame->IsMaximized());
  EXPECT_EQ(GetSolutionHandle(), nullptr);
  wxToolBar* tb = frame->GetToolBar();
  ASSERT_NE(tb, nullptr);
  EXPECT_EQ(tb->GetToolsCount(), 2u);
  EXPECT_NE(tb->FindById(ID_OPEN_SOLUTION), nullptr);
  EXPECT_NE(tb->FindById(ID_APP_ABOUT), nullptr);
  wxMenuBar* bar = frame->GetMenuBar();
  EXPECT_FALSE(bar->IsEnabled(ID_CLOSE_SOLUTION));
  EXPECT_FALSE(bar->IsEnabled(ID_SAVE_SOLUTION));
  EXPECT_FALSE(bar->IsEnabled(ID_BUILD_ALL));
  EXPECT_TRUE(bar->IsEnabled(ID_OPEN_SOLUTION));
  EXPECT_TRUE(frame->IsPaneShown("Workspace"));
  EXPECT_TRUE(frame->IsPaneShown("Message"));
  EXPECT_EQ(wxDocManager::GetDocumentManager()->GetTemplates().GetCount(), 16u);
}

TEST_F(StudioTest, OpensTheExampleSolutionIntoTheTree) {
  openDemo();
  CCusTreeCtrl* tree = GetWorkspaceWnd()->GetTree();
  // Down to the categories; the items below them come from the category model.
  std::wstring upper;
  std::wstring all = treeText(tree, tree->GetRootItem());
  for (std::size_t start = 0; start < all.size();) {
    const std::size_t end = all.find(L'\n', start);
    const std::wstring line = all.substr(start, end - start + 1);
    if (line.rfind(L"        ", 0) != 0) upper += line;
    start = end + 1;
  }
  EXPECT_EQ(upper, L"Solution (demo)\n  system\n    global\n      String Table\n      PLMN Table\n      Setting\n      Menu\n      IME\n      Handwriting\n      Font\n      VDF\n      DRU Font\n  default\n    Common\n"
                   L"      Image\n      Melody\n      RS\n      VDF\n    Phone\n      Third Party\n  Gold\n    Common\n      Image\n"
                   L"      Melody\n      RS\n      VDF\n");
  EXPECT_TRUE(tree->IsExpanded(tree->GetRootItem()));
  const std::wstring pane = GetMessageWnd()->GetText();
  EXPECT_EQ(pane.rfind(L"====== Load solution started ======\r\nLoading ...\r\n", 0), 0u) << pane;
  EXPECT_NE(pane.find(L"Load finished.\r\n"), std::wstring::npos);
  wxMenuBar* bar = GetMainFrame()->GetMenuBar();
  EXPECT_TRUE(bar->IsEnabled(ID_SAVE_SOLUTION));
  EXPECT_TRUE(bar->IsEnabled(ID_CLOSE_SOLUTION));
  EXPECT_EQ(g_app->GetRecentList().entries().front(), solution);
  EXPECT_TRUE(boxes.empty());

  // The README's picture: the whole main window, the global English string
  // table open in an editor on a chosen row.
  const std::wstring english = L"\\Solution\\system\\global\\lang\\ENGLISH";
  auto* strings = OpenItemView<CXLangFormView>(english);
  ASSERT_NE(strings, nullptr);
  tree->SelectItem(GetWorkspaceWnd()->GetTreeWrapper()->GetItemByPath(english));
  ASSERT_TRUE(strings->GetList(CXLangFormView::LIST_FIRST)->SelectItem("TXT_LIL_N_HELLO"));
  ASSERT_TRUE(strings->OnSelChange(L"TXT_LIL_N_HELLO"));
  EXPECT_TRUE(saveMainWindowShot("main.png"));
  GetAPDocManager()->CloseDocuments(true);

  // Save and Close Solution.
  Solution_setModified(1);
  g_app->OnSaveSolution();
  EXPECT_EQ(Solution_isModified(), 0);
  g_app->OnCloseSolution();
  EXPECT_EQ(GetSolutionHandle(), nullptr);
  EXPECT_FALSE(tree->GetRootItem().IsOk());
  EXPECT_FALSE(bar->IsEnabled(ID_SAVE_SOLUTION));
}

TEST_F(StudioTest, MissingSolutionFileChangesNothing) {
  const auto recentBefore = g_app->GetRecentList().entries();
  EXPECT_EQ(GetMainFrame()->OpenSolution(dir.file(L"missing.xml")), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Project file not exist.");
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(GetSolutionHandle(), nullptr);
  EXPECT_FALSE(GetWorkspaceWnd()->GetTree()->GetRootItem().IsOk());
  EXPECT_EQ(g_app->GetRecentList().entries(), recentBefore);
  EXPECT_FALSE(g_app->IsSolutionUIEnabled());
}

TEST_F(StudioTest, BuildAllWithNothingSelected) {
  openDemo();
  GetWorkspaceWnd()->GetTree()->UnselectAll();
  std::vector<std::pair<std::uint32_t, std::wstring>> sent;
  client::setCommandObserver([&](std::uint32_t word, const std::wstring&, const _VKT_BUILD_CONTEXT& c) {
    sent.emplace_back(word, plat::fromField(c.nodePath, 260));
  });
  wxCommandEvent f5(wxEVT_MENU, ID_BUILD_ALL);
  GetMainFrame()->GetEventHandler()->ProcessEvent(f5);
  ASSERT_TRUE(pumpUntil([] {
    return GetMessageWnd()->GetText().find(L"Not support this feature.\r\n") != std::wstring::npos;
  }));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, 0x01000002u);
  EXPECT_EQ(sent[0].second, L"\\Solution");
  const std::wstring pane = GetMessageWnd()->GetText();
  EXPECT_EQ(pane.rfind(L"====== Build all ======\r\nCompling ...\r\n", 0), 0u) << pane;
}

TEST_F(StudioTest, ProgressWindowStepsTheBarAndCancels) {
  std::atomic<std::uint32_t> answerAfterCancel{0};
  ProgressParam param;
  param.title = L"Test...";
  param.message = GetMessageWnd();
  CProgressWindow dlg(GetMainFrame(), param,
                      [&](ProgressThreadParam* p) {
                        RegisterUICallback(p);
                        for (int i = 0; i < 150; ++i) p->progress->postText(L"text " + std::to_wstring(i));
                        _VKT_UI_MESSAGE quiet{};
                        quiet.severity = 1;
                        std::uint32_t a = 0;
                        while ((a = Client_callUICallback(7, &quiet)) != 2) {
                          std::this_thread::sleep_for(std::chrono::milliseconds(2));
                        }
                        answerAfterCancel = a;
                        p->progress->postDone(0);
                        Client_clearUICallback();
                        return -1;
                      });
  int barSeen = -1;
  wxString statusSeen;
  // Pressing Cancel once the 150 texts are shown.
  std::function<void()> pressCancel = [&] {
    if (dlg.GetBarPosition() < 50 && barSeen < 0) {
      dlg.CallAfter(pressCancel);
      return;
    }
    barSeen = dlg.GetBarPosition();
    statusSeen = dlg.GetStatusText();
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    dlg.GetCancelButton()->GetEventHandler()->ProcessEvent(click);
  };
  dlg.CallAfter(pressCancel);
  EXPECT_EQ(dlg.ShowModal(), -1);
  EXPECT_EQ(barSeen, 50);
  EXPECT_EQ(statusSeen, "text 149");
  EXPECT_EQ(answerAfterCancel.load(), 2u);
  EXPECT_TRUE(IsProgressCancelled());
}

TEST_F(StudioTest, CloseQuestionCancelKeepsTheProgramRunning) {
  openDemo();
  // A project's preload argument, set as its Setting dialog sets it, not saved.
  ASSERT_EQ(Base_setPreloadArgs(Solution_rootNode(GetSolutionHandle()), L"\\Solution\\Gold\\Common", L"-v"),
            VKT_SUCCESS);
  Solution_setModified(1);
  answer = wxCANCEL;
  EXPECT_FALSE(GetMainFrame()->Close(false));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Workspace has been modified. Do you want to save worksapce ?");
  EXPECT_EQ(boxes[0].caption, "Message");
  EXPECT_TRUE(GetMainFrame()->IsShown());
  EXPECT_NE(GetSolutionHandle(), nullptr);
}

// The fault pinned: a box with a short text was as narrow as its text, and
// the window manager cut its caption in the title bar ("Save fail!" showed
// "W…", "Rename fail!" "Wa…ng"). A title bar gives its caption what its
// buttons and margins leave, at least 100 pixels less than the window; the
// caption is drawn in the bold form of the system's font.
TEST_F(StudioTest, AMessageBoxIsWideEnoughForItsCaption) {
  const struct {
    const char* text;
    const char* caption;
    long style;
  } rows[] = {
      {"Save fail!", "Warning", wxOK | wxICON_WARNING},
      {"Rename fail!", "Warning", wxOK | wxICON_WARNING},
      {"OK?", "Language Pack Manager (DRUFont)", wxYES_NO | wxICON_QUESTION},
      {"", "", wxOK},
  };
  wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  bold.MakeBold();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.caption);
    std::unique_ptr<wxDialog> box = MakeMessageBox(row.text, row.caption, row.style, GetMainFrame());
    box->Show();
    pumpFor(20);
    int width = 0, height = 0;
    box->GetTextExtent(box->GetTitle(), &width, &height, nullptr, nullptr, &bold);
    EXPECT_EQ(box->GetTitle(), *row.caption != 0 ? wxString(row.caption) : wxString("VKT"));
    EXPECT_GE(box->GetSize().x, width + 100) << "the caption needs " << width;
    box->Hide();
  }
  // The keys, pressed once the box is up: Enter answers its first button
  // (Yes, OK), Escape a question without Cancel No, a box with Cancel
  // Cancel, a notice OK; also where the text is too long for the screen and
  // shows in an area that scrolls.
  wxString tall;
  for (int line = 0; line < 200; ++line) tall += "A line of a text taller than the screen.\n";
  const struct {
    long style;
    int key;
    int answer;
  } keys[] = {
      {wxYES_NO | wxICON_QUESTION, WXK_ESCAPE, wxID_NO},
      {wxYES_NO | wxCANCEL | wxICON_QUESTION, WXK_ESCAPE, wxID_CANCEL},
      {wxOK | wxCANCEL, WXK_ESCAPE, wxID_CANCEL},
      {wxOK, WXK_ESCAPE, wxID_OK},
      {wxYES_NO | wxICON_QUESTION, WXK_RETURN, wxID_YES},
      {wxYES_NO | wxCANCEL | wxICON_QUESTION, WXK_RETURN, wxID_YES},
      {wxOK | wxCANCEL, WXK_RETURN, wxID_OK},
      {wxOK | wxICON_WARNING, WXK_RETURN, wxID_OK},
  };
  for (const wxString& text : {wxString("Go on?"), tall}) {
    for (const auto& row : keys) {
      SCOPED_TRACE(std::to_string(row.style) + (row.key == WXK_ESCAPE ? " Escape" : " Enter") +
                   (text == tall ? " tall" : ""));
      std::unique_ptr<wxDialog> box = MakeMessageBox(text, "Message", row.style, GetMainFrame());
      EXPECT_EQ(RunModalWith(*box, [&row] { wxUIActionSimulator().Char(row.key); }, -1, 5000), row.answer);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const bool listing = ::testing::GTEST_FLAG(list_tests);
  const char* display = std::getenv("DISPLAY");
  std::unique_ptr<vkt_test::TempDir> home;
  std::unique_ptr<vkt_test::TempDir> programDir;
  const char* exitRoad = std::getenv(kExitRoadVariable);
  if (!listing && display != nullptr && *display != 0) {
    home = std::make_unique<vkt_test::TempDir>();
    useTemporaryHome(*home);
    programDir = std::make_unique<vkt_test::TempDir>();
    g_programDir = programDir.get();
    if (exitRoad != nullptr) {
      // A road of the exit test: the program's own folder, and the
      // parent's screenshots stay.
      vkt_test::copyProgramFiles(std::filesystem::path(plat::toUtf8(programDir->path())));
    } else {
      // This run's screenshots only: a stale one would pass for a new one.
      // A part of a run in parts keeps the other parts' shots (ctest empties
      // the folder once, before the first part).
      if (std::getenv("GTEST_TOTAL_SHARDS") == nullptr) {
        std::error_code ignored;
        std::filesystem::remove_all(VKT_UI_SCREENSHOT_DIR, ignored);
      }
      programDir->write(L"VKT.INI", "[DEBUG]\r\nLOGGER=0\r\n");
    }
    programDir->write(L"left.vdf.xml", "<x/>");
    plat::setProgramDirOverride(programDir->path());
    // The studio as its entry point starts it: without arguments (it refuses
    // a file argument before the toolkit starts: headless_options.sh).
    static char arg0[] = "vkt";
    static char* args[] = {arg0, nullptr};
    int n = 1;
    // A failed toolkit check must fail the run, not wait in a dialog.
    // One outside any test (at start-up or exit) fails the run too.
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                          const wxString& msg) {
      ADD_FAILURE() << "wx assert " << cond.utf8_string() << " " << msg.utf8_string() << " at "
                    << file.utf8_string() << ":" << line << " " << func.utf8_string();
      if (::testing::UnitTest::GetInstance()->current_test_info() == nullptr) {
        std::fprintf(stderr, "wx assert outside a test: %s %s at %s:%d\n", cond.utf8_string().c_str(),
                     msg.utf8_string().c_str(), file.utf8_string().c_str(), line);
        ++g_assertsOutsideTests;
      }
    });
    auto* app = new CStudioApp;
    wxApp::SetInstance(app);
    if (wxEntryStart(n, args)) {
      delete wxLog::SetActiveTarget(new wxLogStderr);
      wxInitAllImageHandlers();
      if (app->CallOnInit()) g_app = app;
    }
    if (exitRoad != nullptr) {
      if (g_app == nullptr) return 2;
      const int road = RunExitRoadChild(g_app);
      plat::setProgramDirOverride(L"");
      return road;
    }
  }
  const int result = RUN_ALL_TESTS();
  if (g_app != nullptr) {
    SetMessageBoxHandler([](const wxString&, const wxString&, long) { return wxNO; });
    Solution_setModified(0);
    GetMainFrame()->Close(true);
    pumpFor(50);
    g_app->OnExit();
    const bool vdfGone = !plat::exists(g_programDir->file(L"left.vdf.xml"));
    wxEntryCleanup();
    plat::setProgramDirOverride(L"");
    if (!vdfGone) {
      std::fprintf(stderr, "left.vdf.xml was not deleted at exit\n");
      return 1;
    }
  }
  if (g_assertsOutsideTests > 0) return 1;
  return result;
}
