// The fixture of the window tests: one application object for the whole run
// (made by main() in ui_windows_test.cpp), message boxes answered by the
// test, and helpers that pump the event loop and open the example solution.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "client/client.h"
#include "libcommon/langcode.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"
#include "ui/logic/report_workers.h"
#include "ui/logic/ui_callback.h"
#include "ui/logic/ui_client.h"
#include "ui/shell/ap_doc.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/ms_frame.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/vkt_app.h"
#include "ui/shell/ws_frame.h"
#include "ui/shell/ws_tree.h"
#include "pump.h"
#include "window_shot.h"

namespace vkt_ui_test {

using namespace vkt::ui;

// Set by main() once the studio has started; null without a display.
extern CVKTApp* g_app;

struct Box {
  wxString text, caption;
};

inline std::wstring copyDemo(const vkt_test::TempDir& dir) {
  namespace fs = std::filesystem;
  const fs::path to = fs::path(plat::toUtf8(dir.path())) / "demo";
  vkt_test::copyExampleSolution(to);
  return plat::fromUtf8((to / "demo.xml").string());
}

inline std::wstring treeText(CCusTreeCtrl* tree, const wxTreeItemId& item, int depth = 0) {
  std::wstring out = std::wstring(2 * depth, L' ') + tree->GetItemText(item).ToStdWstring() + L"\n";
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk(); c = tree->GetNextChild(item, cookie)) {
    out += treeText(tree, c, depth + 1);
  }
  return out;
}

// Saves the whole main window (menu bar and toolbar too) as
// <build>/ui-screenshots/<name>, for a reviewer; `onTop` (a dialog) is shown
// over it where it stands.
inline bool saveMainWindowShot(const char* name, wxWindow* onTop = nullptr) {
  return saveShot(name, grabFrameWithTop(GetMainFrame(), onTop));
}

// Shows a dialog, lets it paint and saves it as <build>/ui-screenshots/<name>.
inline bool saveDialogShot(const char* name, wxDialog& dlg) {
  dlg.Show();
  const bool saved = saveShot(name, grabWindow(&dlg));
  dlg.Hide();
  return saved;
}

// The workspace tree's item of the node at `path`; invalid when none.
inline wxTreeItemId FindWorkspaceItem(const std::wstring& path) {
  CCusTreeCtrl* tree = GetWorkspaceWnd()->GetTree();
  std::function<wxTreeItemId(const wxTreeItemId&)> find = [&](const wxTreeItemId& item) -> wxTreeItemId {
    if (const WSNodeRecord* node = NodeOfItem(tree, item); node != nullptr && node->nodePath == path) return item;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk(); c = tree->GetNextChild(item, cookie))
      if (const wxTreeItemId found = find(c); found.IsOk()) return found;
    return {};
  };
  return find(tree->GetRootItem());
}

// Waits, up to two minutes, until the message pane shows "Build succeeded !"
// or "Build failed !" and no window is left beyond the `windows` top-level
// windows there were before the build (its progress window has gone); the
// pane's text.
inline std::wstring WaitForBuildEnd(std::size_t windows) {
  EXPECT_TRUE(pumpUntil(
      [&] {
        const std::wstring text = GetMessageWnd()->GetText();
        return (text.find(L"Build succeeded !\r\n") != std::wstring::npos ||
                text.find(L"Build failed !\r\n") != std::wstring::npos) &&
               wxTopLevelWindows.GetCount() == windows;
      },
      120000))
      << plat::toUtf8(GetMessageWnd()->GetText());
  return GetMessageWnd()->GetText();
}

// Sends the main frame's command `id` (a build) from an empty message pane
// and waits for the build's end (WaitForBuildEnd); the pane's text.
inline std::wstring RunBuildCommand(int id) {
  GetMessageWnd()->ClearText();
  const std::size_t windows = wxTopLevelWindows.GetCount();
  wxCommandEvent command(wxEVT_MENU, id);
  GetMainFrame()->GetEventHandler()->ProcessEvent(command);
  return WaitForBuildEnd(windows);
}

// The first item at or below `from` with this text; invalid when none.
inline wxTreeItemId TreeItemNamed(wxTreeCtrl* tree, const wxTreeItemId& from, const wxString& text) {
  if (tree->GetItemText(from) == text) return from;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = tree->GetFirstChild(from, cookie); c.IsOk(); c = tree->GetNextChild(from, cookie))
    if (const wxTreeItemId found = TreeItemNamed(tree, c, text); found.IsOk()) return found;
  return {};
}

// The document open for a node path; null when none is.
inline CAPDoc* OpenDocOf(const std::wstring& nodePath) {
  for (wxDocument* d : GetAPDocManager()->GetDocumentsVector()) {
    auto* doc = dynamic_cast<CAPDoc*>(d);
    if (doc != nullptr && doc->GetNodePath() == nodePath) return doc;
  }
  return nullptr;
}

// A double-click on the node's item in the workspace tree; the editor's view
// once its document is open (null when it did not open as a View).
template <class View>
View* OpenItemView(const std::wstring& nodePath) {
  CCusTreeCtrl* tree = GetWorkspaceWnd()->GetTree();
  const wxTreeItemId item = GetWorkspaceWnd()->GetTreeWrapper()->GetItemByPath(nodePath);
  EXPECT_TRUE(item.IsOk()) << plat::toUtf8(nodePath);
  if (!item.IsOk()) return nullptr;
  wxTreeEvent activated(wxEVT_TREE_ITEM_ACTIVATED, tree, item);
  tree->GetEventHandler()->ProcessEvent(activated);
  EXPECT_TRUE(pumpUntil([&] { return OpenDocOf(nodePath) != nullptr; }, 5000)) << plat::toUtf8(nodePath);
  CAPDoc* doc = OpenDocOf(nodePath);
  return doc == nullptr ? nullptr : dynamic_cast<View*>(doc->GetFirstView());
}

// The program folder of a build for as long as the scope lives: a temporary
// copy of the shipped templates, its language tables read as the program
// reads them at start; the previous folder afterwards.
struct ProgramFilesScope {
  vkt_test::TempDir folder;
  std::wstring previous = plat::programDir();
  ProgramFilesScope() {
    vkt_test::copyProgramFiles(plat::toUtf8(folder.path()));
    plat::setProgramDirOverride(folder.path());
    LangCode_load();
  }
  ~ProgramFilesScope() {
    plat::setProgramDirOverride(previous);
    LangCode_load();
  }
};

class StudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (g_app == nullptr) {
      GTEST_SKIP() << "no display (DISPLAY is unset): the window tests need an X server; run them under "
                      "xvfb-run (scripts/test.sh does)";
    }
    SetUICallbackPauseMs(0);
    // No test hands a page to the desktop by chance: a test of the opener
    // sets its own.
    SetReportOpener([](const std::wstring&) { return std::wstring(); });
    answerBoxes();
  }
  // The message boxes are noted in `boxes` and answered with `answer`
  // instead of being shown.
  void answerBoxes() {
    SetMessageBoxHandler([this](const wxString& text, const wxString& caption, long style) {
      boxes.push_back({text, caption});
      if (style & wxCANCEL) return answer;
      if (style & wxYES_NO) return answer == wxCANCEL ? wxNO : answer;
      return wxOK;
    });
  }
  void TearDown() override {
    if (g_app == nullptr) return;
    SetMessageBoxHandler({});
    client::setCommandObserver({});
    Solution_setModified(0);
    g_app->OnCloseSolution();
    pumpFor(20);
  }

  // Opens the demo copy and waits for the tree.
  void openDemo() {
    solution = copyDemo(dir);
    openSolution();
  }
  // Opens `solution` (a copy the test prepared) and waits for the tree.
  void openSolution() {
    // The pane may still hold an earlier open's "Load finished.": the wait
    // is for this open's line.
    GetMessageWnd()->ClearText();
    ASSERT_EQ(GetMainFrame()->OpenSolution(solution), 1);
    g_app->EnableSolutionUI();
    ASSERT_TRUE(pumpUntil([] {
      return GetWorkspaceWnd()->GetTree()->GetRootItem().IsOk() &&
             GetMessageWnd()->GetText().find(L"Load finished.\r\n") != std::wstring::npos;
    }));
  }

  // Closes the open solution, its changes dropped, and opens a fresh copy
  // of the example, kept until the test ends.
  void openFreshCopy() {
    Solution_setModified(0);
    g_app->OnCloseSolution();
    pumpFor(20);
    copies_.push_back(std::make_unique<vkt_test::TempDir>());
    solution = copyDemo(*copies_.back());
    openSolution();
  }

  // Closes the editors (their changes dropped) and the solution, and opens
  // the copy again, as the next session would.
  void reopen() {
    GetAPDocManager()->CloseDocuments(true);
    Solution_setModified(0);
    g_app->OnCloseSolution();
    pumpFor(20);
    openSolution();
  }

  std::vector<Box> boxes;
  int answer = wxCANCEL;
  vkt_test::TempDir dir;
  std::wstring solution;

 private:
  std::vector<std::unique_ptr<vkt_test::TempDir>> copies_;
};

// The studio with the program's own files; the editors a test opened are
// closed and the tree's dialog runner put back afterwards.
class ProgramStudioTest : public StudioTest {
 protected:
  void SetUp() override {
    StudioTest::SetUp();
    if (g_app == nullptr) return;
    programFiles_.emplace();
  }
  void TearDown() override {
    if (g_app == nullptr) return;
    GetAPDocManager()->CloseDocuments(true);
    CWSFrame::SetDialogRunner({});
    StudioTest::TearDown();
    programFiles_.reset();
  }

 private:
  std::optional<ProgramFilesScope> programFiles_;
};

// The same with a copy of the example open.
class ExampleStudioTest : public ProgramStudioTest {
 protected:
  void SetUp() override {
    ProgramStudioTest::SetUp();
    if (g_app == nullptr) return;
    openDemo();
  }
};

}  // namespace vkt_ui_test
