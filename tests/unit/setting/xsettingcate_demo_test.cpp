// The example solution's setting category, through the client: it opens
// loaded and bound, an unchanged save writes nothing, the global project's
// build writes the setting files and the mapping header and runs the
// settings generator, and the project's clean removes the outputs.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/client_calls_solution.h"
#include "model/setting/xsettingcate.h"
#include "model/setting/xsettingvaluenode.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"
#include "unit/media/media_demo_support.h"

namespace {

using SettingDemo = media_test::DemoSolution;

_VKT_BUILD_CONTEXT globalBuild() {
  _VKT_BUILD_CONTEXT context;
  std::memset(&context, 0, sizeof context);
  context.buildFlag = 1;
  context.link = 1;
  plat::copyToField(context.nodePath, 260, L"\\Solution\\system\\global");
  plat::copyToField(context.languageCusName, 512, L"LANGUAGE.CUS");
  plat::copyToField(context.plmnCusName, 512, L"PLMN.CUS");
  return context;
}

}  // namespace

TEST_F(SettingDemo, OpensBoundSavesUnchangedBuildsAndCleans) {
  root = Solution_create();
  ASSERT_EQ(Solution_open(root, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
  auto* settings = dynamic_cast<CXSettingCate*>(CXSolution::GetSettingCate());
  ASSERT_NE(settings, nullptr);
  ASSERT_EQ(settings->GetItems().size(), 1u);
  std::vector<CXSettingNode*> initializers;
  settings->GetItems()[0]->GetTree()->GetInitializerNodes(initializers);
  ASSERT_EQ(initializers.size(), 1u);
  auto* volume = dynamic_cast<CXSettingValueNode*>(initializers[0]->GetChild(0));
  ASSERT_NE(volume, nullptr);
  ASSERT_NE(volume->GetDeclarator(), nullptr);  // bound after the project loaded the category
  EXPECT_EQ(volume->GetDeclarator()->GetText(CXSettingNode::Text::kName), L"volume");

  const auto before = vkt_test::snapshot(dir.file(L"demo"));
  ASSERT_EQ(Solution_saveAll(root, L"\\Solution"), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.file(L"demo"))), std::vector<std::string>{});

  vkt_test::UiMessages messages;
  const VKT_RESULT built = Project_BuildAll(root, globalBuild());
  std::string log;
  for (const std::wstring& line : messages.lines) log += plat::toUtf8(line);
  ASSERT_TRUE(built == VKT_SUCCESS || built == VKT_SUCCESS_REBUILT) << log;
  auto* project = dynamic_cast<CXProject*>(CXSolution::GetProject(L"\\Solution\\system\\global"));
  ASSERT_NE(project, nullptr);
  const std::wstring out = project->GetOutputFolders().projectCusFolder;
  std::string binary;
  ASSERT_TRUE(plat::readFile(out + L"/RAI/demo", binary)) << log;
  // volume 5, a padding byte, timeout 300, ring 1 2 3 4.
  EXPECT_EQ(binary, std::string("\x05\x00\x2c\x01\x01\x02\x03\x04", 8));
  std::string map;
  ASSERT_TRUE(plat::readFile(dir.file(L"demo/system/global/demo_cfg_map.h"), map)) << log;
  EXPECT_NE(map.find("CFG_ID_START=10, \r\nCFG_ID_VOLUME, \r\n"), std::string::npos) << map;
  std::string source;
  ASSERT_TRUE(plat::readFile(dir.file(L"demo/system/global/demo_cfg.c"), source));
  EXPECT_NE(source.find("CFGSRV_ITEM(CFG_ID_TIMEOUT, timeout), \r\n"), std::string::npos) << source;
  EXPECT_TRUE(plat::isRegularFile(dir.file(L"demo/system/global/demo_cfg.h")));
  EXPECT_FALSE(plat::isRegularFile(dir.file(L"demo/system/global/demo_cfg.w")));
  EXPECT_EQ(CXSettingCate::GetWPBBuilding(), 0);

  ASSERT_EQ(Project_clean(root, globalBuild()), VKT_SUCCESS);
  EXPECT_FALSE(plat::isRegularFile(out + L"/RAI/demo"));
}
