// The example solution's boot category: the global project builds both
// record files and the item file, and its .CUS holds the item file as the
// boot block (kind 14).
#include <gtest/gtest.h>

#include "client/client.h"
#include "client/client_solution.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/ui_messages.h"
#include "unit/media/media_demo_support.h"

namespace {

using BootDemo = media_test::DemoSolution;

TEST_F(BootDemo, GlobalProjectBuildsItsBootBlock) {
  vkt_test::UiMessages messages;
  root = Solution_create();
  ASSERT_EQ(Solution_open(root, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
  const VKT_RESULT built = Build(L"\\Solution\\system\\global");
  std::wstring log;
  for (const std::wstring& line : messages.lines) log += line;
  ASSERT_TRUE(built == VKT_SUCCESS || built == VKT_SUCCESS_REBUILT) << plat::toUtf8(log);
  auto* global = dynamic_cast<CXProject*>(CXSolution::GetProject(L"\\Solution\\system\\global"));
  ASSERT_NE(global, nullptr);
  const std::wstring folder = global->GetOutputFolders().projectCusFolder;
  std::string logo, splash, item, pack;
  ASSERT_TRUE(plat::readFile(folder + L"/BOOT_LOGO.cus", logo)) << plat::toUtf8(folder);
  ASSERT_TRUE(plat::readFile(folder + L"/BOOT_SPLASH.cus", splash));
  ASSERT_TRUE(plat::readFile(folder + L"/BOOT.CUS", item));
  EXPECT_EQ(logo[2], 1);     // a BMP copied as it is
  EXPECT_EQ(splash[2], 26);  // ARGB8888
  EXPECT_EQ(splash[16], 1);  // the PNG's alpha plane
  ASSERT_TRUE(plat::readFile(folder + L"/global" + VKT_CUS_EXT, pack));
  const std::size_t at = pack.find(item);
  ASSERT_NE(at, std::string::npos);
  ASSERT_GE(at, 16u);
  EXPECT_EQ(pack[at - 16 + 6], 14);
}

}  // namespace
