// The console build tool builds what the studio's tree builds: on two copies
// of the example, the console's run writes the same output tree, byte for
// byte, as the studio's build worker does with Build on each resource group
// (build time, adapter address and group identifier fixed on both roads).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "client/client.h"
#include "console/console_build.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/build_outputs.h"
#include "support/fixed_build_stamp.h"
#include "support/temp_dir.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/workers.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

Files outputs(const fs::path& demo) { return vkt_test::buildOutputs(demo); }

class PaneText : public vkt::ui::IMessageTarget {
 public:
  void postClear() override {}
  void postAppend(const std::wstring& text, bool) override { text_ += text; }
  std::wstring text_;
};

TEST(ConsoleAndStudio, TheConsoleWritesWhatBuildOnEachGroupWrites) {
  vkt_test::TempDir dir;
  vkt_test::copyProgramFiles(plat::toUtf8(dir.path()));
  vkt_test::ProgramDirScope scope(dir.path());
  vkt::ui::SetUICallbackPauseMs(0);
  vkt_test::FixedBuildStamp stamp;

  // The studio: open through its worker, then the tree's Build on each group.
  const fs::path studio = fs::path(plat::toUtf8(dir.path())) / "studio" / "demo";
  fs::create_directories(studio.parent_path());
  vkt_test::copyExampleSolution(studio);
  Client_init(0, 0);
  vkt::ui::CreateSolutionHandle();
  PaneText pane;
  vkt::ui::ProgressThreadParam param;
  param.message = &pane;
  ASSERT_EQ(vkt::ui::LoadSolutionWorker(&param, plat::fromUtf8((studio / "demo.xml").string())), 0);
  std::vector<std::wstring> groups;
  ASSERT_EQ(Solution_getChildrenName(Solution_rootNode(vkt::ui::GetSolutionHandle()), groups), VKT_SUCCESS);
  ASSERT_EQ(groups.size(), 3u);
  for (const std::wstring& group : groups) {
    vkt::ui::WSBuildParam request;
    request.nodeKind = VKT_LEVEL_GROUP;
    request.nodePath = L"\\Solution\\" + group;
    EXPECT_EQ(vkt::ui::BuildWorker(&param, request), 0) << plat::toUtf8(pane.text_);
  }
  vkt::ui::ReleaseSolutionHandle();
  Client_term();

  // The console on its own copy.
  const fs::path console = fs::path(plat::toUtf8(dir.path())) / "console" / "demo";
  fs::create_directories(console.parent_path());
  vkt_test::copyExampleSolution(console);
  std::ostringstream out, err;
  EXPECT_EQ(vkt::console::run({"-build", "-Project", (console / "demo.xml").string(), "-d"}, out, err), 0)
      << out.str() << err.str();

  vkt::ui::SetUICallbackPauseMs(30);
  LangCode_load();

  const Files expected = outputs(studio);
  const Files got = outputs(console);
  ASSERT_FALSE(expected.empty());
  std::vector<std::string> expectedNames, gotNames;
  for (const auto& [name, bytes] : expected) expectedNames.push_back(name);
  for (const auto& [name, bytes] : got) gotNames.push_back(name);
  EXPECT_EQ(gotNames, expectedNames);
  for (const auto& [name, bytes] : expected) {
    // The generated engine-data programs and scripts name their sources by
    // absolute paths, which differ between the two copies.
    if (name.find("/xiGenBin_") != std::string::npos) continue;
    const auto it = got.find(name);
    if (it != got.end()) {
      EXPECT_TRUE(it->second == bytes) << name;
    }
  }
}

}  // namespace
