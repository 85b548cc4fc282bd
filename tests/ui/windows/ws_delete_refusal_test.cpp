// A node the model keeps when the tree's Delete asks for it (Delete, Yes):
// the message pane says why in one line naming the file, a box tells it
// too, and the tree still shows the node. Gold's copy of the shared theme
// item after default's copy saved their category file over Gold's own
// change, an item whose file is
// read-only, a base category whose project file is read-only (the customer
// category that shows it stays shown too), and a base category whose
// customer category over it cannot go (it could not load without it).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client/client.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ws_popup.h"
#include "studio_fixture.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;

class WsDeleteRefusal : public StudioTest {};

TEST_F(WsDeleteRefusal, TheMessagePaneSaysWhyTheNodeStays) {
  if (g_app == nullptr) return;
  const std::wstring gold = L"\\Solution\\Gold\\Common\\theme";
  struct Case {
    const char* what;
    std::wstring node;
    // Readies the case in the open solution (`folder` is the solution's);
    // answers the file whose bytes stay.
    std::function<std::wstring(CXResBase*, const std::wstring& folder)> ready;
    // The pane's line, from the solution's folder.
    std::function<std::wstring(const std::wstring& folder)> line;
    std::vector<std::string> boxes;
    // Another node the tree still shows: a customer project's category that
    // showed the kept base category.
    std::wstring alsoShown = {};
  };
  // The case's file below the solution's folder made read-only; its line
  // says so ("<prefix><file> fail! It is read-only.<suffix>").
  const auto readOnly = [](const wchar_t* relative) {
    return [relative](CXResBase*, const std::wstring& folder) {
      const std::wstring file = folder + L"/" + relative;
      EXPECT_TRUE(plat::setReadOnly(file, true));
      return file;
    };
  };
  const auto failLine = [](const wchar_t* prefix, const wchar_t* relative, const wchar_t* suffix) {
    return [=](const std::wstring& folder) {
      return prefix + folder + L"/" + relative + L" fail! It is read-only." + suffix + L"\r\n";
    };
  };
  const Case cases[] = {
      // Gold takes its theme category from default: the item it shows is
      // default's, and deleting it would delete default's file.
      {"a customer project's item shown from its base project",
       gold + L"\\rs_list",
       [&](CXResBase*, const std::wstring& folder) { return folder + L"/default/Common/project/theme/rs_list.xml"; },
       [&](const std::wstring& folder) {
         return L"[::Solution::Gold::Common] [Error]: Cannot delete " + gold +
                L"\\rs_list: the customer project Gold\\Common has no customize file of it, so it shows the base "
                L"project's (" +
                folder +
                L"/default/Common/project/theme/rs_list.xml), which every customer project over it reads. Delete it "
                L"in the base project. Nothing was changed.\r\n";
       },
       // The refusal is told in a box too.
       {"Delete rs_list ?",
        "[::Solution::Gold::Common] [Error]: Cannot delete \\Solution\\Gold\\Common\\theme\\rs_list: "
        "the customer project Gold\\Common has no customize file of it, so it shows the base "
        "project's ("}},
      {"a read-only item file",
       L"\\Solution\\system\\global\\vdd\\vdf_list",
       readOnly(L"system/global_Res/vdd/vdf_list.xml"),
       failLine(L"[::Solution::system::global::vdd] [Error]: Delete file ", L"system/global_Res/vdd/vdf_list.xml",
                L" vdf_list stays."),
       // A view definition's failed delete is told in a box too.
       {"Delete vdf_list ?", "Can not delete resource!"}},
      // The base project's file cannot take the delete: its category stays,
      // and so does Gold's, which shows it.
      {"a base category whose project file is read-only",
       L"\\Solution\\default\\Common\\theme",
       readOnly(L"default/Common/Common.xml"),
       failLine(L"[::Solution::default::Common] Write file ", L"default/Common/Common.xml", L""),
       {"Delete RS ?", "[::Solution::default::Common] Write file "},
       gold},
      // Gold's project file cannot take the delete of Gold's image category:
      // default's, which Gold's could not load without, stays too.
      {"a base category a customer category over it keeps",
       L"\\Solution\\default\\Common\\image",
       readOnly(L"Gold/Common/Common.xml"),
       failLine(L"[::Solution::Gold::Common] Write file ", L"Gold/Common/Common.xml", L""),
       {"Delete Image ?", "[::Solution::Gold::Common] Write file "},
       L"\\Solution\\Gold\\Common\\image"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vkt_test::TempDir where;
    const std::wstring file = copyDemo(where);
    const std::wstring folder = file.substr(0, file.rfind(L'/'));
    // The pane may still hold the last test's "Load finished.": the wait is
    // for this open's tree and line.
    GetMessageWnd()->ClearText();
    solution = file;
    openSolution();
    const std::wstring kept = c.ready(Solution_rootNode(GetSolutionHandle()), folder);
    std::string before;
    ASSERT_TRUE(plat::readFile(kept, before));
    GetMessageWnd()->ClearText();

    CWSFrame* ws = GetWorkspaceWnd();
    ws->GetTree()->SelectItem(ws->GetTreeWrapper()->GetItemByPath(c.node));
    pumpFor(20);
    answer = wxYES;
    ws->OnTreeCommand(WSCMD_DELETE);
    pumpFor(50);
    std::vector<std::string> shown;
    // Each box by its first line (a question may go on to name files).
    for (const Box& b : boxes) shown.push_back(b.text.BeforeFirst('\n').ToStdString());
    // Each box begins with its case's words (a refusal goes on to name the
    // solution's files).
    ASSERT_EQ(shown.size(), c.boxes.size());
    for (std::size_t at = 0; at < shown.size(); ++at) EXPECT_EQ(shown[at].rfind(c.boxes[at], 0), 0u) << shown[at];
    EXPECT_EQ(GetMessageWnd()->GetText(), c.line(folder));
    EXPECT_TRUE(ws->GetTreeWrapper()->HasNode(c.node));
    if (!c.alsoShown.empty()) {
      EXPECT_TRUE(ws->GetTreeWrapper()->HasNode(c.alsoShown));
    }
    std::string after;
    ASSERT_TRUE(plat::readFile(kept, after));
    EXPECT_EQ(after, before);

    plat::setReadOnly(kept, false);
    boxes.clear();
    Solution_setModified(0);
    g_app->OnCloseSolution();
    pumpFor(20);
  }
}

}  // namespace
