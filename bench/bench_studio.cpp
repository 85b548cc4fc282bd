// vkt_bench_studio: the whole studio on a solution, once: starts the
// application as the program does, opens the solution through the main
// window's open (the loading progress window, then the workspace tree), and
// stops when the tree is shown (its root carries the solution's title).
// Needs an X display (bench/run.sh runs it under xvfb-run).
//
//   vkt_bench_studio SOLUTION.xml
//
// Prints the seconds from the open to the tree shown and the tree's items;
// exit code 1 when the studio cannot start or the tree does not come.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "client/client.h"
#include "platform/heap.h"
#include "platform/text.h"
#include "ui/logic/ui_callback.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/ws_frame.h"
#include "ui/shell/ws_tree.h"
#include "ui/studio/studio_app.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs the event loop until `done` holds or `seconds` pass.
template <typename Done>
bool pumpUntil(Done done, double seconds) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (Clock::now() > end) return false;
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    wxMilliSleep(1);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The heap as the program's own (src/ui/main.cpp).
  plat::restartWithHeapSettings(argv);
  plat::applyHeapSettings();
  if (argc != 2) {
    std::fputs("usage: vkt_bench_studio SOLUTION.xml\n", stderr);
    return 2;
  }
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == 0) {
    std::fputs("vkt_bench_studio: no X display (run it under xvfb-run)\n", stderr);
    return 1;
  }
  const std::wstring solution = plat::fromUtf8(argv[1]);
  static char arg0[] = "vkt";
  static char* args[] = {arg0, nullptr};
  int n = 1;
  auto* app = new vkt::ui::CStudioApp;
  wxApp::SetInstance(app);
  if (!wxEntryStart(n, args)) {
    std::fputs("vkt_bench_studio: the toolkit did not start\n", stderr);
    return 1;
  }
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxInitAllImageHandlers();
  if (!app->CallOnInit()) {
    std::fputs("vkt_bench_studio: the studio did not start\n", stderr);
    wxEntryCleanup();
    return 1;
  }
  // A message box would wait for a user: each is answered and reported.
  int boxes = 0;
  vkt::ui::SetMessageBoxHandler([&boxes](const wxString& text, const wxString& caption, long style) {
    ++boxes;
    std::fprintf(stderr, "message box \"%s\": %s\n", caption.utf8_string().c_str(), text.utf8_string().c_str());
    return (style & wxYES_NO) ? wxNO : wxOK;
  });
  vkt::ui::SetUICallbackPauseMs(0);
  pumpUntil([] { return false; }, 0.3);  // the main window shown and idle

  vkt::ui::CCusTreeCtrl* tree = vkt::ui::GetWorkspaceWnd()->GetTree();
  const auto start = Clock::now();
  int exitCode = 0;
  if (vkt::ui::GetMainFrame()->OpenSolution(solution) != 1) {
    std::fputs("vkt_bench_studio: the open was refused\n", stderr);
    exitCode = 1;
  } else {
    app->EnableSolutionUI();
    // BuildWorkspaceTree gives the root the solution's title last.
    const bool shown = pumpUntil(
        [tree] {
          const wxTreeItemId root = tree->GetRootItem();
          return root.IsOk() && tree->GetItemText(root).Find(" (") != wxNOT_FOUND;
        },
        600);
    tree->Update();  // painted
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!shown) {
      std::fputs("vkt_bench_studio: no tree within ten minutes\n", stderr);
      exitCode = 1;
    } else {
      std::printf("studio: open to tree shown %.3f s, %u tree items, %d message boxes\n", seconds,
                  static_cast<unsigned>(tree->GetCount()), boxes);
    }
  }
  Solution_setModified(0);
  vkt::ui::GetMainFrame()->Close(true);
  pumpUntil([] { return false; }, 0.1);
  app->OnExit();
  wxEntryCleanup();
  return exitCode;
}
