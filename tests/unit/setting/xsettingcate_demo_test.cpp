// The example solution's setting category, through the client: it opens
// loaded and bound, an unchanged save writes nothing, the global project's
// build writes the setting files and the mapping header and runs the
// settings generator, and the project's clean removes the outputs.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/client_calls_setting.h"
#include "client/client_calls_solution.h"
#include "libcommon/comm_process.h"
#include "model/core/xresbase.h"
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

// Everything not set here is zero. The output folder is among it, so a test that calls a build
// step of the category directly has to fill that in itself.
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
  // The category is reached through the open solution, so this only works after Solution_open. The
  // cast gives null if another kind of object is registered.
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

  // Taken before the save and compared after it, so a file that is rewritten with other contents,
  // added or lost would be listed.
  const auto before = vkt_test::snapshot(dir.file(L"demo"));
  ASSERT_EQ(Solution_saveAll(root, L"\\Solution"), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.file(L"demo"))), std::vector<std::string>{});

  // Must exist before the build starts, since it gathers the build's messages; they are shown when
  // an expectation fails.
  vkt_test::UiMessages messages;
  const VKT_RESULT built = Project_BuildAll(root, globalBuild());
  std::string log;
  for (const std::wstring& line : messages.lines) log += plat::toUtf8(line);
  ASSERT_TRUE(built == VKT_SUCCESS || built == VKT_SUCCESS_REBUILT) << log;
  auto* project = dynamic_cast<CXProject*>(CXSolution::GetProject(L"\\Solution\\system\\global"));
  ASSERT_NE(project, nullptr);
  const std::wstring out = project->GetOutputFolders().projectCusFolder;
  // Numbers are stored with the low byte first: timeout 300 is 1 * 256 + 44, which gives the bytes
  // 2c 01. It is two bytes wide, so one padding byte follows volume to put it at an even offset.
  // The expected string needs its explicit length of 8, because the zero byte would otherwise end
  // it.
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
  // The build must leave no demo_cfg.w beside the generated sources.
  EXPECT_FALSE(plat::isRegularFile(dir.file(L"demo/system/global/demo_cfg.w")));
  // The building state is back at zero once the build has returned.
  EXPECT_EQ(CXSettingCate::GetWPBBuilding(), 0);

  ASSERT_EQ(Project_clean(root, globalBuild()), VKT_SUCCESS);
  EXPECT_FALSE(plat::isRegularFile(out + L"/RAI/demo"));
}

namespace {

// Searches depth first, the node itself before its children, and gives the first match or null.
// The kind matters because a declarator and the values bound to it share a name, such as volume.
// The starting node must not be null.
CXSettingNode* named(CXSettingNode* from, std::int32_t kind, const std::wstring& name) {
  if (from->GetType() == kind && from->GetText(CXSettingNode::Text::kName) == name) return from;
  for (std::size_t i = 0; i < from->GetChildCount(); ++i)
    if (CXSettingNode* found = named(from->GetChild(i), kind, name)) return found;
  return nullptr;
}

}  // namespace

TEST_F(SettingDemo, TheEditorsCallsCreateReloadAndDeleteOnTheOpenSolution) {
  root = Solution_create();
  ASSERT_EQ(Solution_open(root, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
  auto* settings = dynamic_cast<CXSettingCate*>(CXSolution::GetSettingCate());
  ASSERT_NE(settings, nullptr);
  const std::wstring catePath = settings->GetFullName();
  const std::wstring itemPath = catePath + L"\\demo";

  // A second initializer of the demo struct, listed and saved with the item.
  CXSettingItem* demo = settings->GetItems()[0];
  _VKT_SETTING_INITIALIZERINFO info{};
  // The new initializer is placed below the file node, which is the first child of the item's
  // root.
  info.node = demo->GetTree()->GetRoot()->GetChild(0)->GetId();  // demo_cfg.c
  plat::copyToField(info.data.type, 260, L"demo_cfg_struct");
  plat::copyToField(info.data.name, 260, L"demo_spare");
  // The call answers the id of the new node, or 0 if none was made.
  const std::uint32_t made = SettingItem_createInitializer(root, itemPath, info);
  ASSERT_NE(made, 0u);
  std::vector<_VKT_SETTING_NODEDATA> children;
  ASSERT_TRUE(SettingItem_getChildren(root, itemPath, made, children));
  // Only the type and the name were given, so the three values came from the struct's members:
  // volume, timeout and, at index 2, ring.
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(plat::fromField(children[2].name, 260), L"ring");
  ASSERT_EQ(SettingItem_save(root, itemPath), VKT_SUCCESS);
  std::string saved;
  ASSERT_TRUE(plat::readFile(dir.file(L"demo/system/global_Res/setting/demo.xml"), saved));
  EXPECT_NE(saved.find("name=\"demo_spare\""), std::string::npos);

  // After a reload the values answer the reloaded declarators.
  ASSERT_TRUE(SettingCate_reload(root, catePath, 1));
  // The reload reads the item again, so the item and its nodes are looked up anew; no pointer
  // taken before it is used after it.
  demo = settings->GetItems()[0];
  CXSettingNode* volume = named(demo->GetTree()->GetRoot(), VKT_SETTING_NODE_VALUE, L"volume");
  CXSettingNode* declarator = named(settings->GetTree()->GetRoot(), VKT_SETTING_NODE_DECLARATOR, L"volume");
  ASSERT_TRUE(volume && declarator);
  // The value lives in the item's tree and its declarator in the category's, yet the question goes
  // to the category, which must find the value among its items.
  EXPECT_EQ(SettingCate_getValueDeclarator(root, catePath, volume->GetId()), declarator->GetId());

  // A deleted declarator leaves its values unbound.
  CXSettingNode* timeout = named(demo->GetTree()->GetRoot(), VKT_SETTING_NODE_VALUE, L"timeout");
  // Kept as an id and not as a pointer, because the node itself is deleted below.
  const std::uint32_t timeoutMember =
      named(settings->GetTree()->GetRoot(), VKT_SETTING_NODE_DECLARATOR, L"timeout")->GetId();
  // Shows that the value was bound before the deletion, so the 0 answered afterwards comes from
  // the deletion alone.
  ASSERT_EQ(SettingCate_getValueDeclarator(root, catePath, timeout->GetId()), timeoutMember);
  ASSERT_TRUE(SettingCate_deleteNode(root, catePath, timeoutMember));
  EXPECT_EQ(SettingCate_getValueDeclarator(root, catePath, timeout->GetId()), 0u);
}

TEST_F(SettingDemo, CompileOptionsReachTheGeneratorCompilerAsSingleArgumentsThatNoShellReads) {
  // The global project's options, one of them written to run a command.
  const std::wstring pwned = dir.file(L"pwned");
  // The option holds a shell command substitution. Any shell that read it would run touch and
  // create the file, so the missing file at the end shows that none did. The space inside it also
  // shows whether the option stays one argument.
  const std::string hostile = "X$(touch " + plat::toUtf8(pwned) + ")";
  dir.write(L"demo/system/global/demo_options.rte", "\"A\"\r\n\"B\"\r\n\"" + hostile + "\"\r\n");
  const std::wstring compiler = dir.file(L"cc.sh");
  std::filesystem::copy_file(std::filesystem::path(VKT_TEST_TOOLS_DIR) / "cc.sh", plat::toUtf8(compiler));
  // Names the copied script as the compiler. This is set before the solution is opened and built.
  CXResBase::WriteIniValue(nullptr, L"TOOL", L"CL", compiler);
  const std::wstring log = dir.file(L"cc.log");
  // The script gets its settings through the environment: the program it hands out as the compiled
  // result and the log that receives its arguments.
  commSetEnvironmentOverlay({{L"VKT_STUB_PROGRAM", dir.write(L"binary.bin", "0123")}, {L"VKT_STUB_LOG", log}});
  const std::wstring noRunner;
  // The hook is given the address of this local string, so it is reset with a null pointer before
  // the function ends.
  commSetTargetRunnerForTesting(&noRunner);

  root = Solution_create();
  ASSERT_EQ(Solution_open(root, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
  // The settings-package step of the global project's build.
  auto* settings = dynamic_cast<CXSettingCate*>(CXSolution::GetSettingCate());
  auto* project = dynamic_cast<CXProject*>(CXSolution::GetProject(L"\\Solution\\system\\global"));
  ASSERT_TRUE(settings && project);
  _VKT_BUILD_CONTEXT build = globalBuild();
  // Here the category's step runs on its own, without the project's build around it, so the
  // project's output folder is copied in by hand.
  plat::copyToField(build.projectCusFolder, 512, project->GetOutputFolders().projectCusFolder);
  vkt_test::UiMessages messages;
  const VKT_RESULT built = settings->BuildWPB(&build, nullptr);
  // The environment and the runner are settings of the whole process. They are put back right
  // after the build, before any expectation on its result.
  commSetEnvironmentOverlay({});
  commSetTargetRunnerForTesting(nullptr);
  std::string lines;
  for (const std::wstring& line : messages.lines) lines += plat::toUtf8(line);
  EXPECT_EQ(built, VKT_SUCCESS) << lines;

  std::string arguments;
  ASSERT_TRUE(plat::readFile(log, arguments));
  // The log has one argument per line. The three quoted lines of the options file must appear as
  // -D arguments in the same order, the last one with its dollar sign, brackets and space
  // unchanged on a single line.
  const std::string expected =
      "-D_WIN32\n-DA\n-DB\n-D" + hostile + "\n-D__SDK_SIMULATION__\n-I";
  EXPECT_NE(arguments.find(expected), std::string::npos) << arguments;
  EXPECT_FALSE(plat::isRegularFile(pwned));
}

// A value whose literal does not fit the integer type of its field used to
// reach the C source as it stands (the compiler then cut it): the project's
// build refuses it naming the item, the field and its type, and writes no
// source. A literal that fits the type's bits as a signed or an unsigned
// number, and any text that is no plain literal (a name, an expression),
// builds as before.
TEST_F(SettingDemo, AValueOutsideTheTypeOfItsFieldRefusesTheBuildNamingItemFieldAndType) {
  struct Case {
    const char* from;  // the value's text in the example
    const char* to;
    const wchar_t* refusal;  // empty: the build succeeds
  };
  // A u8 has 8 bits, so 256 and 0x100 are one too large, while -1 fits as a signed number. 0xFFFFu
  // is 65535, the largest u16. The ring holds 1 2 3 4, so replacing the 3 concerns index 2,
  // counted from zero. The product with DEMO_RING_LEN is an expression, not a literal, so its size
  // is not judged.
  const Case cases[] = {
      {">300</node>", ">99999999999999999999</node>",
       L"[Error]: [demo]: The value 99999999999999999999 of timeout does not fit its type u16; the setting item is "
       L"not built."},
      {">5</node>", ">256</node>", L"The value 256 of volume does not fit its type u8"},
      {">3</node>", ">0x100</node>", L"The value 0x100 of ring[2] does not fit its type u8"},
      {">300</node>", ">0xFFFFu</node>", L""},
      {">5</node>", ">-1</node>", L""},
      {">300</node>", ">DEMO_RING_LEN * 99999</node>", L""},
  };
  const std::wstring item = dir.file(L"demo/system/global_Res/setting/demo.xml");
  std::string original;
  // Read once, so every case starts from the unchanged item and differs from it in a single value.
  ASSERT_TRUE(plat::readFile(item, original));
  const std::wstring source = dir.file(L"demo/system/global/demo_cfg.c");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    std::string text = original;
    ASSERT_NE(text.find(c.from), std::string::npos);
    text.replace(text.find(c.from), std::strlen(c.from), c.to);
    ASSERT_TRUE(plat::writeFileAtomic(item, text));
    // Removes what an earlier round left, so the file's presence afterwards tells whether this
    // round's build wrote it.
    plat::removeFile(source);
    root = Solution_create();
    ASSERT_EQ(Solution_open(root, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
    vkt_test::UiMessages messages;
    const VKT_RESULT built = Project_BuildAll(root, globalBuild());
    // The solution is closed in every round, so the next one opens it again and reads the
    // rewritten item.
    Solution_close(&root);
    std::string log;
    for (const std::wstring& line : messages.lines) log += plat::toUtf8(line);
    if (std::wstring(c.refusal).empty()) {
      EXPECT_TRUE(built == VKT_SUCCESS || built == VKT_SUCCESS_REBUILT) << log;
      EXPECT_TRUE(plat::isRegularFile(source));
    } else {
      EXPECT_EQ(built, VKT_ERR_UNSUCCESSFUL);
      // The first row gives the message in full with its item, the other two only the part that
      // names value, field and type.
      EXPECT_TRUE(messages.Has(c.refusal)) << log;
      EXPECT_FALSE(plat::isRegularFile(source));
    }
  }
}
