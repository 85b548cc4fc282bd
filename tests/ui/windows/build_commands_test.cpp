// Every build command of the studio on a copy of the example, run as a user
// runs it (menu id or tree command with a node selected), compared with the
// same operation sent through the client calls. The program folder holds
// what ships beside the program; the build information and the group
// identifier come from injected sources so both roads write the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "client/client.h"
#include "client/client_calls_solution.h"
#include "client/client_solution.h"
#include "libcommon/client_state.h"
#include "libcommon/langcode.h"
#include "model/core/layout_renderer.h"
#include "model/core/xcompileoption.h"
#include "model/solution/xproject.h"
#include "model/solution/xresgroup.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/build_context.h"
#include "support/build_outputs.h"
#include "support/fixed_build_stamp.h"
#include "support/temp_dir.h"
#include "ui/logic/commands.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/ms_frame.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/vkt_app.h"
#include "ui/shell/ws_frame.h"
#include "pump.h"
#include "window_shot.h"

namespace {

namespace fs = std::filesystem;
using namespace vkt::ui;
using Files = std::map<std::string, std::string>;

constexpr int kTreeBuild = 32884;  // a tree "Build" command
const std::wstring kGlobal = L"\\Solution\\system\\global";

// Every file below the outputs of a copy of the example, by relative path.
Files outputs(const std::wstring& demo) { return vkt_test::buildOutputs(plat::toUtf8(demo)); }

std::vector<std::string> names(const Files& files) {
  std::vector<std::string> out;
  for (const auto& [name, bytes] : files) out.push_back(name);
  return out;
}

// What the example has: the global project with its string table.
bool isStringTable(const WSNodeRecord& node) {
  return node.level == VKT_LEVEL_CATEGORY && node.cateType == VKT_CATE_LANG &&
         node.nodePath.rfind(kGlobal + L"\\", 0) == 0;
}

class BuildCommands : public ::testing::Test {
 public:
  void SetUp() override {
    if (GetVKTApp() == nullptr || GetMainFrame() == nullptr) {
      GTEST_SKIP() << "no display: the window tests need an X server (xvfb-run)";
    }
    previousProgramDir_ = plat::programDir();
    vkt_test::copyProgramFiles(plat::toUtf8(dir.path()));
    fs::create_directories(plat::toUtf8(dir.file(L"tools")));
    fs::copy_file(plat::toUtf8(vkt_test::toolsDir() + L"/console_build.sh"),
                  plat::toUtf8(dir.file(L"tools/console_build.sh")));
    plat::setProgramDirOverride(dir.path());
    // The language table of this program folder, as the program reads it at start.
    LangCode_load();
    setVkt2(false);
    SetUICallbackPauseMs(0);
    SetMessageBoxHandler([](const wxString&, const wxString&, long) { return wxNO; });
    stamp_ = std::make_unique<vkt_test::FixedBuildStamp>();
  }
  void TearDown() override {
    if (previousProgramDir_.empty()) return;
    plat::setWriteFaultForTesting({});
    Solution_setModified(0);
    GetVKTApp()->OnCloseSolution();
    vkt_ui_test::pumpFor(20);
    SetMessageBoxHandler({});
    stamp_.reset();
    plat::setProgramDirOverride(previousProgramDir_);
    LangCode_load();
  }

  void setVkt2(bool on) {
    Ini_setString(dir.file(L"VKT.INI"), L"VKT2", L"VKT2_BUILD", on ? L"1" : L"0");
    Ini_setString(dir.file(L"VKT.INI"), L"VKT2", L"VKT2_CONSOLE", L".\\tools\\console_build.sh");
  }

  std::wstring copyDemo(const std::wstring& name) {
    fs::create_directories(plat::toUtf8(dir.file(name)));
    vkt_test::copyExampleSolution(plat::toUtf8(dir.file(name + L"/demo")));
    return dir.file(name + L"/demo");
  }

  // The client calls on their own copy, before the studio opens its copy
  // (one solution is open at a time).
  Files modelRun(const std::function<void(CXSolutionRoot*)>& steps) {
    const std::wstring demo = copyDemo(L"model");
    vkt_test::UiMessages quiet;
    CXSolutionRoot* root = Solution_create();
    EXPECT_EQ(Solution_open(root, demo + L"/demo.xml"), VKT_SUCCESS);
    steps(root);
    Solution_close(&root);
    return outputs(demo);
  }

  void openStudio() {
    studio = copyDemo(L"studio");
    GetMessageWnd()->ClearText();
    ASSERT_EQ(GetMainFrame()->OpenSolution(studio + L"/demo.xml"), 1);
    GetVKTApp()->EnableSolutionUI();
    ASSERT_TRUE(vkt_ui_test::pumpUntil([] {
      return GetWorkspaceWnd()->GetTree()->GetRootItem().IsOk() &&
             GetMessageWnd()->GetText().find(L"Load finished.\r\n") != std::wstring::npos;
    }));
  }

  void select(const std::function<bool(const WSNodeRecord&)>& which) {
    CCusTreeCtrl* tree = GetWorkspaceWnd()->GetTree();
    std::function<wxTreeItemId(const wxTreeItemId&)> find = [&](const wxTreeItemId& item) -> wxTreeItemId {
      if (const WSNodeRecord* node = NodeOfItem(tree, item); node != nullptr && which(*node)) return item;
      wxTreeItemIdValue cookie;
      for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk(); c = tree->GetNextChild(item, cookie))
        if (const wxTreeItemId found = find(c); found.IsOk()) return found;
      return {};
    };
    const wxTreeItemId item = find(tree->GetRootItem());
    ASSERT_TRUE(item.IsOk());
    tree->SelectItem(item);
  }
  void selectPath(const std::wstring& path) {
    select([&](const WSNodeRecord& node) { return node.nodePath == path; });
  }

  // Sends the command as the menu or the tree sends it and waits until the
  // pane shows `finalLine` and the progress windows are gone; answers the
  // pane's text.
  std::wstring run(int systemCommand, const std::wstring& finalLine) {
    GetMessageWnd()->ClearText();
    const std::size_t windows = wxTopLevelWindows.GetCount();
    wxCommandEvent command(wxEVT_MENU, toWxId(systemCommand));
    GetMainFrame()->GetEventHandler()->ProcessEvent(command);
    EXPECT_TRUE(vkt_ui_test::pumpUntil([&] {
      return GetMessageWnd()->GetText().find(finalLine) != std::wstring::npos &&
             wxTopLevelWindows.GetCount() == windows;
    })) << plat::toUtf8(GetMessageWnd()->GetText());
    return GetMessageWnd()->GetText();
  }

  vkt_test::TempDir dir;
  std::wstring studio;
  std::wstring previousProgramDir_;
  std::unique_ptr<vkt_test::FixedBuildStamp> stamp_;
};

struct CommandCase {
  const char* what;
  std::function<void(BuildCommands&)> select;  // null: nothing selected
  std::vector<int> commands;                   // run in order; the last one's final line is checked
  std::wstring finalLine;
  std::function<void(CXSolutionRoot*)> model;  // the same operation through the client calls
  const char* written;                         // one output both roads write (below system/global)
};

TEST_F(BuildCommands, EachCommandWritesWhatTheClientCallsWrite) {
  const auto global = [](BuildCommands& t) { t.selectPath(kGlobal); };
  const auto group = [](BuildCommands& t) { t.selectPath(L"\\Solution\\default"); };
  const auto stringTable = [](BuildCommands& t) { t.select(isStringTable); };
  const auto systemGroup = [](BuildCommands& t) { t.selectPath(L"\\Solution\\system"); };
  const CommandCase cases[] = {
      {"build of a group", group, {kTreeBuild}, L"Build succeeded !\r\n",
       [](CXSolutionRoot* r) {
         EXPECT_EQ(ResGroup_BuildAll(r, vkt_test::buildContext(L"\\Solution\\default")), VKT_SUCCESS);
       },
       "out_data/default_ap_data.h"},
      {"build of a project", global, {kTreeBuild}, L"Build succeeded !\r\n",
       [](CXSolutionRoot* r) { EXPECT_EQ(Project_BuildAll(r, vkt_test::buildContext(kGlobal)), VKT_SUCCESS); },
       "out_cus/default_section/demo/system/global/global.CUS"},
      {"category build of the string table", stringTable, {kTreeBuild}, L"Build succeeded !\r\n",
       [](CXSolutionRoot* r) {
         EXPECT_TRUE(VKT_SUCCEEDED(Project_buildCategory(r, VKT_CATE_LANG, vkt_test::buildContext(kGlobal))));
       },
       "out_cus/default_section/demo/system/global/LANGUAGE.CUS"},
      {"build .cus (F6)", global, {32983}, L"Build succeeded !\r\n",
       [](CXSolutionRoot* r) {
         EXPECT_TRUE(VKT_SUCCEEDED(Project_BuildCUS(r, vkt_test::buildContext(kGlobal))));
       },
       "out_cus/default_section/demo/system/global/ENGLISH.cus"},
      // The group build writes the group and project .CUS files, the link
      // writes the project's again from the category files.
      {"link after a build of the system group", systemGroup, {kTreeBuild, 32893}, L"Link succeeded !\r\n",
       [](CXSolutionRoot* r) {
         EXPECT_EQ(ResGroup_BuildAll(r, vkt_test::buildContext(L"\\Solution\\system")), VKT_SUCCESS);
         EXPECT_EQ(Project_Link(r, vkt_test::buildContext(L"")), VKT_SUCCESS);
       },
       "out_cus/default_section/demo/system/global/global.CUS"},
      {"clean after a group build", group, {kTreeBuild, 32804}, L"Clean finished.\r\n",
       [](CXSolutionRoot* r) {
         EXPECT_EQ(ResGroup_BuildAll(r, vkt_test::buildContext(L"\\Solution\\default")), VKT_SUCCESS);
         EXPECT_EQ(Solution_Clean(r, vkt_test::buildContext(L"\\Solution")), VKT_SUCCESS);
       },
       nullptr},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(plat::toUtf8(dir.file(L"model")));
    const Files expected = modelRun(c.model);
    openStudio();
    c.select(*this);
    for (std::size_t i = 0; i < c.commands.size(); ++i) {
      const bool last = i + 1 == c.commands.size();
      const std::wstring pane = run(c.commands[i], last ? c.finalLine : std::wstring(L"succeeded !\r\n"));
      if (last) {
        EXPECT_NE(pane.find(c.finalLine), std::wstring::npos) << plat::toUtf8(pane);
      }
    }
    const Files got = outputs(studio);
    if (c.written != nullptr) {
      EXPECT_EQ(expected.count(c.written), 1u) << c.written;
    }
    EXPECT_EQ(names(got), names(expected));
    for (const auto& [name, bytes] : expected) {
      // The generated engine-data programs and scripts name the sources by
      // their absolute paths, which differ between the two solution copies.
      if (name.find("/xiGenBin_") != std::string::npos) continue;
      auto it = got.find(name);
      if (it != got.end()) {
        EXPECT_TRUE(it->second == bytes) << name;
      }
    }
    GetVKTApp()->OnCloseSolution();
    fs::remove_all(plat::toUtf8(studio));
  }
}

TEST_F(BuildCommands, CommandsWithNothingToBuildSayWhy) {
  const auto item = [](BuildCommands& t) {
    t.select([](const WSNodeRecord& node) { return node.level == VKT_LEVEL_ITEM; });
  };
  struct Case {
    const char* what;
    bool vkt2;
    std::function<void(BuildCommands&)> select;  // null: nothing selected
    int command;
    std::vector<std::wstring> lines;  // in this order, the last one the final line
  } cases[] = {
      {"Build All without the console builder", false, nullptr, 32802, {L"Not support this feature.\r\n"}},
      {"Build All through the stand-in console", true, nullptr, 32802,
       {L"====== Build all ======\r\n", L"Build succeeded !\r\n"}},
      // The clean keeps the pane, the build that follows clears it.
      {"Rebuild All", true, nullptr, 32803, {L"====== Build all ======\r\n", L"Build succeeded !\r\n"}},
      {"F7: the example's setting category builds its files", false, nullptr, 32982,
       {L"====== Build setting ======\r\n", L"demo_cfg_map.h", L"Build succeeded !\r\n"}},
      {"F8: the example's settings package builds", false, nullptr, 33112, {L"Build succeeded !\r\n"}},
      {"tree Build on an item", false, item, kTreeBuild,
       {L"Nothing to build for the selected node (node kind 5).", L"Build failed !\r\n"}},
  };
  openStudio();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setVkt2(c.vkt2);
    GetWorkspaceWnd()->GetTree()->UnselectAll();
    if (c.select) c.select(*this);
    const std::wstring pane = run(c.command, c.lines.back());
    std::size_t at = 0;
    for (const std::wstring& line : c.lines) {
      at = pane.find(line, at);
      ASSERT_NE(at, std::wstring::npos) << plat::toUtf8(line) << " in " << plat::toUtf8(pane);
    }
  }
}

TEST_F(BuildCommands, AFailedBuildShowsItsReasonBeforeTheLastLine) {
  struct Case {
    const char* what;
    std::function<void(BuildCommands&)> fault;
    std::wstring reason;
  } cases[] = {
      {"missing template",
       [](BuildCommands& t) { fs::remove(plat::toUtf8(t.dir.file(L"Template/zel_textlabel_H.tmp"))); },
       L"zel_textlabel_H.tmp"},
      {"unwritable output folder",
       [](BuildCommands& t) {
         const std::wstring out = t.studio + L"/system/global/out_cus";
         plat::setWriteFaultForTesting([out](std::wstring_view path) { return path.rfind(out, 0) == 0; });
       },
       L"out_cus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vkt_test::copyProgramFiles(plat::toUtf8(dir.path()));
    openStudio();
    c.fault(*this);
    select(isStringTable);
    const std::wstring pane = run(kTreeBuild, L"Build failed !\r\n");
    plat::setWriteFaultForTesting({});
    const std::size_t reason = pane.find(c.reason);
    ASSERT_NE(reason, std::wstring::npos) << plat::toUtf8(pane);
    EXPECT_LT(reason, pane.find(L"Build failed !\r\n"));
    GetVKTApp()->OnCloseSolution();
    fs::remove_all(plat::toUtf8(studio));
  }
}

TEST_F(BuildCommands, TheRunningStudioInstallsTheModelsLookups) {
  // Started as the program starts: the layout questions have their answerer.
  EXPECT_NE(commGetLayoutQueries(), nullptr);
  EXPECT_FALSE(CXCompileOption().Evaluate(L"DEMO_FEATURE"));
  openStudio();
  // Opened through the studio's own worker: the example's option holds.
  EXPECT_TRUE(CXCompileOption().Evaluate(L"DEMO_FEATURE"));
  EXPECT_FALSE(CXCompileOption().Evaluate(L"DEMO_EXTRA"));
  // A worker's callback is gone once its command ended.
  EXPECT_EQ(Client_getUICallback(), nullptr);
  GetVKTApp()->OnCloseSolution();
  EXPECT_FALSE(CXCompileOption().Evaluate(L"DEMO_FEATURE"));
}

// Every command clears the pane first, so the picture holds the main
// window's panes twice: after Build All (above) and after the link (below).
TEST_F(BuildCommands, ScreenshotAfterBuildAllAndLink) {
  const auto shot = [] { return vkt_ui_test::grabWholeFrame(GetMainFrame()); };
  setVkt2(true);
  openStudio();
  run(32802, L"Build succeeded !\r\n");
  const wxImage afterBuild = shot();
  selectPath(L"\\Solution\\system");
  run(kTreeBuild, L"Build succeeded !\r\n");
  const std::wstring pane = run(32893, L"Link succeeded !\r\n");
  EXPECT_NE(pane.find(L"====== Link started ======"), std::wstring::npos);
  EXPECT_TRUE(plat::isRegularFile(studio + L"/system/global/out_cus/default_section/demo/system/global/global.CUS"));
  const wxImage afterLink = shot();

  wxImage both(std::max(afterBuild.GetWidth(), afterLink.GetWidth()), afterBuild.GetHeight() + afterLink.GetHeight());
  both.Paste(afterBuild, 0, 0);
  both.Paste(afterLink, 0, afterBuild.GetHeight());
  fs::create_directories(VKT_UI_SCREENSHOT_DIR);
  EXPECT_TRUE(both.SaveFile(VKT_UI_SCREENSHOT_DIR "/build-link.png", wxBITMAP_TYPE_PNG));
}

}  // namespace
