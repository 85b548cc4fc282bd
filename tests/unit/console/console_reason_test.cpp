// A failed build says why before its last line, also without -d: the
// example with a language pack that lists a string table the global
// project no longer has.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/console_build.h"
#include "libcommon/langcode.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/solution_dir.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(ConsoleReason, AFailedBuildPrintsItsReasonBeforeTheLastLineWithoutDetail) {
  vkt_test::TempDir dir;
  const fs::path program = plat::toUtf8(dir.path());
  vkt_test::copyProgramFiles(program);
  // Destroyed last: the language table of the folder before comes back.
  struct ReloadLanguages {
    ~ReloadLanguages() { LangCode_load(); }
  } reload;
  vkt_test::ProgramDirScope scope(dir.path());
  LangCode_load();
  const fs::path demo = program / "demo";
  vkt_test::copyExampleSolution(demo);
  // CHINESE leaves the global string table (its line and its file); the
  // pack still lists it.
  const fs::path category = demo / "system" / "global_Res" / "lang.xml";
  std::string text;
  ASSERT_TRUE(plat::readFile(plat::fromUtf8(category.string()), text));
  const std::size_t line = text.find(">CHINESE<");
  ASSERT_NE(line, std::string::npos);
  const std::size_t from = text.rfind('\n', line) + 1;
  text.erase(from, text.find('\n', line) + 1 - from);
  std::ofstream(category, std::ios::binary) << text;
  fs::remove(demo / "system" / "global_Res" / "lang" / "CHINESE.xml");

  std::ostringstream out, err;
  EXPECT_EQ(vkt::console::run({"-build", "-Project", (demo / "demo.xml").string(), "-ap", "global"}, out, err),
            vkt::console::kExitBuildFailed)
      << err.str();
  std::string shown = out.str();
  while (!shown.empty() && shown.back() == '\n') shown.pop_back();
  const std::size_t last = shown.rfind('\n');
  ASSERT_NE(last, std::string::npos) << shown;
  EXPECT_EQ(shown.substr(last + 1), "Build failed !");
  const std::size_t before = shown.rfind('\n', last - 1);
  const std::string reason = shown.substr(before == std::string::npos ? 0 : before + 1, last - before - 1);
  EXPECT_NE(reason.find("CHINESE"), std::string::npos) << shown;
  EXPECT_NE(reason.find("[String Table]"), std::string::npos) << shown;
}

}  // namespace
