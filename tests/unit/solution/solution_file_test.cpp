// The solution file: loading, its failures, and writing it back.
#include <gtest/gtest.h>

#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "support/requests.h"
#include "support/solution_dir.h"

namespace {

using vkt_test::makeRequest;

const std::string kHead = "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xsolution>\r\n";

// `base` lands inside <xbase>, `groups` inside the group list and `data` after that list but still
// inside <xdata>. Callers bring their own tabs and line ends, because the result is also compared
// byte for byte with what a save leaves.
std::string solutionFile(const std::string& base, const std::string& groups, const std::string& data = "") {
  return kHead + "<xbase>\r\n" + base + "</xbase>\r\n\t<xdata>\r\n\t\t<res_group_list>\r\n" + groups +
         "\t\t</res_group_list>\r\n" + data + "\t</xdata>\r\n</xsolution>\r\n";
}

// The smallest group file with a base part. The tests use it for system and default, while
// customer groups get the form below with <xdelta> and an empty <base>.
const std::string kGroupBase =
    "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xres_group>\r\n\t<xbase>\r\n\t</xbase>\r\n\t<xdata>\r\n"
    "\t\t<name_id></name_id>\r\n\t\t<ap_list>\r\n\t\t</ap_list>\r\n\t</xdata>\r\n</xres_group>\r\n";
const std::string kGroupDelta =
    "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xres_group>\r\n\t<xdelta>\r\n\t<base></base>\r\n"
    "\t</xdelta>\r\n\t<xdata>\r\n\t\t<name_id></name_id>\r\n\t\t<ap_list>\r\n\t\t</ap_list>\r\n\t</xdata>\r\n"
    "</xres_group>\r\n";

std::vector<std::wstring> childNames(CXResBase& node) {
  std::vector<std::wstring> names;
  node.GetChildNameList(names);
  return names;
}

// The file name has two dots on purpose: just the last extension is cut off, so My.Sol.xml gives
// the title My.Sol.
TEST(SolutionFile, MissingSettingsReadAsDotAndAreWrittenBack) {
  vkt_test::SolutionDir dir;
  const std::wstring file = dir.write(L"My.Sol.xml", solutionFile("", ""));
  CXSolution solution;
  ASSERT_EQ(solution.Open(file), VKT_SUCCESS);
  EXPECT_EQ(solution.GetResBase(), L".");
  EXPECT_EQ(solution.GetStringIDBase(), L".");
  EXPECT_EQ(solution.GetGlobalRSSetting(), L".");
  EXPECT_EQ(solution.GetRSSettingFile(), L"");
  EXPECT_EQ(plat::fromField(CXSolution::GlobalContext().baseTitle, 260), L"My.Sol");
  EXPECT_EQ(plat::fromField(CXSolution::GlobalContext().baseFolder, 1024), dir.path());
  // Unchanged, the solution leaves its file as it is; a file written for
  // another change holds "." for each.
  ASSERT_EQ(solution.Save(), VKT_SUCCESS);
  EXPECT_EQ(dir.read(L"My.Sol.xml"), solutionFile("", ""));
  // Changes a list that has nothing to do with the three settings, so that the next save has a
  // reason to write the file and their "." values appear in it.
  solution.ThemeCategoryList().push_back(L"Blue");
  ASSERT_EQ(solution.Save(), VKT_SUCCESS);
  const std::string text = dir.read(L"My.Sol.xml");
  EXPECT_NE(text.find("\t<res_base>.</res_base>\r\n\t<string_id_base>.</string_id_base>\r\n"
                      "\t<global_rs_setting>.</global_rs_setting>\r\n"),
            std::string::npos);
  // A second save with no change writes nothing.
  const auto before = vkt_test::snapshot(dir.path());
  ASSERT_EQ(solution.Save(), VKT_SUCCESS);
  EXPECT_TRUE(vkt_test::changedFiles(before, vkt_test::snapshot(dir.path())).empty());
}

// Each row runs in a folder of its own, with its own VKT.INI text. Besides the answer it checks
// that no half-loaded solution remains: no current solution, no children and no changed file.
TEST(SolutionFile, LoadFailuresSayWhyAndWriteNothing) {
  struct Case {
    const char* name;
    std::string vktIni;
    std::string file;
    std::wstring message;
  } cases[] = {
      {"not xml", "", "this is not <xml", L"[Solution]: Load solution file "},
      {"default_L rule", "[FEATURE]\r\nDEFAULT_L_RULE=1\r\n",
       solutionFile("", "\t\t\t<res_group name=\"default\">.\\default</res_group>\r\n"
                        "\t\t\t<res_group name=\"Default_L\">.\\Default_L</res_group>\r\n"),
       L"[Solution]: The solution dose not have the default_L theme!\r\n"},
      {"missing group file", "", solutionFile("", "\t\t\t<res_group name=\"system\">.\\system</res_group>\r\n"),
       L"system.xml does not exist!"},
      {"group name leaving the folder", "",
       solutionFile("", "\t\t\t<res_group name=\"..\">.\\x</res_group>\r\n"), L"Invalid resource group name"},
  };
  for (const Case& c : cases) {
    vkt_test::SolutionDir dir(c.vktIni);
    const std::wstring file = dir.write(L"s.xml", c.file);
    const auto before = vkt_test::snapshot(dir.path());
    vkt_test::UiMessages messages;
    {
      // The solution is destroyed at the end of this block, before the files are compared, so a
      // write made on destruction would be caught as well.
      CXSolution solution;
      EXPECT_EQ(solution.Open(file), VKT_ERR_UNSUCCESSFUL) << c.name;
      EXPECT_EQ(CXSolution::GetSolution(), nullptr) << c.name;
      EXPECT_TRUE(childNames(solution).empty()) << c.name;
    }
    EXPECT_TRUE(messages.Has(c.message)) << c.name;
    EXPECT_TRUE(vkt_test::changedFiles(before, vkt_test::snapshot(dir.path())).empty()) << c.name;
  }
}

TEST(SolutionFile, CancelAnsweredToAnErrorCancelsTheLoad) {
  vkt_test::SolutionDir dir("[FEATURE]\r\nDEFAULT_L_RULE=1\r\n");
  const std::wstring file = dir.write(L"s.xml", solutionFile("", "\t\t\t<res_group name=\"default\">.</res_group>\r\n"));
  vkt_test::UiMessages messages;
  // This answer to the error message is what turns the VKT_ERR_UNSUCCESSFUL of the failed loads
  // above into VKT_ERR_USER_CANCEL.
  messages.answer = 2;
  CXSolution solution;
  EXPECT_EQ(solution.Open(file), VKT_ERR_USER_CANCEL);
}

// The list is shuffled on purpose. system and default come first whatever their place, then the
// customers by character code: 'B' is 66, 'G' is 71 and 'a' is 97, so alpha follows Gold although
// a sort without regard to case would put it first.
TEST(SolutionFile, GroupsLoadSystemDefaultThenCustomersByName) {
  vkt_test::SolutionDir dir;
  dir.write(L"system/system.xml", kGroupBase);
  dir.write(L"default/default.xml", kGroupBase);
  for (const wchar_t* name : {L"Gold", L"Blue", L"alpha"})
    dir.write(std::wstring(name) + L"/" + name + L".xml", kGroupDelta);
  // Gold is listed twice, and both folders hold a good group file. The choice between them
  // therefore rests on the order of the lines and not on one of the files being missing.
  dir.write(L"old/Gold.xml", kGroupDelta);
  const std::wstring file = dir.write(
      L"s.xml", solutionFile("\t<res_base>.</res_base>\r\n",
                             "\t\t\t<res_group name=\"Gold\">.\\old</res_group>\r\n"
                             "\t\t\t<res_group name=\"alpha\">.\\alpha</res_group>\r\n"
                             "\t\t\t<res_group name=\"system\">.\\system</res_group>\r\n"
                             "\t\t\t<res_group name=\"Blue\">.\\Blue</res_group>\r\n"
                             "\t\t\t<res_group name=\"default\">.\\default</res_group>\r\n"
                             "\t\t\t<res_group name=\"Gold\">.\\Gold</res_group>\r\n"));
  CXSolution solution;
  ASSERT_EQ(solution.Open(file), VKT_SUCCESS);
  EXPECT_EQ(childNames(solution), (std::vector<std::wstring>{L"system", L"default", L"Blue", L"Gold", L"alpha"}));
  // The later element of a name wins; saving writes the child order.
  EXPECT_EQ(CXSolution::GetResGroup(L"\\Solution\\Gold")->GetFilePath(Side::Active), dir.file(L"Gold/Gold.xml"));
  // The text has a single Gold line, with the folder of the element that won, between Blue and
  // alpha.
  const std::string text = solution.BuildFileText();
  EXPECT_NE(text.find("\t\t\t<res_group name=\"system\">.\\system</res_group>\r\n"
                      "\t\t\t<res_group name=\"default\">.\\default</res_group>\r\n"
                      "\t\t\t<res_group name=\"Blue\">.\\Blue</res_group>\r\n"
                      "\t\t\t<res_group name=\"Gold\">.\\Gold</res_group>\r\n"
                      "\t\t\t<res_group name=\"alpha\">.\\alpha</res_group>\r\n"),
            std::string::npos)
      << text;
}

TEST(SolutionFile, ValuesAreEscapedAndReadBackUnchanged) {
  vkt_test::SolutionDir dir;
  dir.write(L"system/system.xml", kGroupBase);
  // The input holds é as the two UTF-8 bytes C3 A9 although its header says ascii. Loading has to
  // accept that, while saving writes the character reference &#233;, since é is U+00E9, or 233.
  const std::wstring file = dir.write(
      L"s.xml", solutionFile("\t<res_base>r&amp;d \xc3\xa9t\xc3\xa9</res_base>\r\n"
                             "\t<theme_category>\r\n\t\t<name>Icons</name>\r\n\t\t<name>Wall&lt;1&gt;</name>\r\n"
                             "\t</theme_category>\r\n",
                             "\t\t\t<res_group name=\"system\">.\\system</res_group>\r\n",
                             "\t\t<grouping>\r\n\t\t\t<group name=\"a&quot;b\">\r\n"
                             "\t\t\t\t<item angle=\"9&quot;0\">system</item>\r\n\t\t\t</group>\r\n\t\t</grouping>\r\n"
                             "\t<xlangpack_list>\r\n\t\t<xlangpack>LP&amp;1</xlangpack>\r\n\t</xlangpack_list>\r\n"));
  CXSolution solution;
  ASSERT_EQ(solution.Open(file), VKT_SUCCESS);
  EXPECT_EQ(solution.GetResBase(), L"r&d \u00e9t\u00e9");
  // Gives the save something to write and puts quotes, angle brackets and an ampersand through the
  // escaping at the same time.
  ASSERT_EQ(solution.SetPostbuildArgs(L"-o \"a b\" <x> & y"), VKT_SUCCESS);
  ASSERT_EQ(solution.Save(), VKT_SUCCESS);
  const std::string text = dir.read(L"s.xml");
  for (unsigned char c : text) ASSERT_LT(c, 128u) << "the narrow file must stay ASCII";
  EXPECT_NE(text.find("<res_base>r&amp;d &#233;t&#233;</res_base>"), std::string::npos) << text;

  CXSolution again;
  ASSERT_EQ(again.Open(file), VKT_SUCCESS);
  EXPECT_EQ(again.GetResBase(), L"r&d \u00e9t\u00e9");
  EXPECT_EQ(again.ThemeCategoryList(), (std::vector<std::wstring>{L"Icons", L"Wall<1>"}));
  std::wstring args;
  again.GetPostbuildArgs(args);
  EXPECT_EQ(args, L"-o \"a b\" <x> & y");
  std::vector<std::wstring> packs;
  again.GetLangPackList(packs);
  EXPECT_EQ(packs, (std::vector<std::wstring>{L"LP&1"}));
  // Starts at 1 because the expected position is 0; a call that never set it would otherwise pass
  // unnoticed.
  std::size_t position = 1;
  int angle = 0;
  ASSERT_TRUE(again.GetGroupingOf(L"system", position, angle));
  EXPECT_EQ(position, 0u);
  // The stored angle is 9"0, and the number ends at the quote: the result is 9, not 90 and not an
  // error.
  EXPECT_EQ(angle, 9);
  // Building the text from the reloaded solution gives the same bytes again, so saving and loading
  // in turn does not escape a value twice.
  EXPECT_EQ(again.BuildFileText(), text);
}

TEST(SolutionFile, NewGroupRefusesExistingAndUnsafeNames) {
  vkt_test::SolutionDir dir;
  dir.write(L"system/system.xml", kGroupBase);
  const std::wstring file =
      dir.write(L"s.xml", solutionFile("", "\t\t\t<res_group name=\"system\">.\\system</res_group>\r\n"));
  CXSolution solution;
  ASSERT_EQ(solution.Open(file), VKT_SUCCESS);
  std::vector<std::uint8_t> reply(65536);
  // SYSTEM collides with the existing system group because names are compared without regard to
  // case. The others are refused because a group's name also becomes a folder and a file name, and
  // an empty name, dots or a separator would lead elsewhere.
  const std::pair<const wchar_t*, VKT_RESULT> refused[] = {
      {L"SYSTEM", VKT_ERR_EXISTS}, {L"", VKT_ERR_UNSUCCESSFUL},    {L".", VKT_ERR_UNSUCCESSFUL},
      {L"..", VKT_ERR_UNSUCCESSFUL}, {L"a/b", VKT_ERR_UNSUCCESSFUL}, {L"a\\b", VKT_ERR_UNSUCCESSFUL}};
  const auto before = vkt_test::snapshot(dir.path());
  for (const auto& [name, expected] : refused) {
    auto request = makeRequest(VKT_SOL_NEW_GROUP);
    vkt_test::setArgText(*request, name);
    EXPECT_EQ(solution.ExcueteCMD(request.get(), reply.data(), reply.size()), expected) << name;
  }
  EXPECT_EQ(childNames(solution), std::vector<std::wstring>{L"system"});
  EXPECT_TRUE(vkt_test::changedFiles(before, vkt_test::snapshot(dir.path())).empty());
  // For "a/b" and "a\b" a folder "a" could have been made before the refusal, so its absence is
  // checked on its own.
  EXPECT_FALSE(plat::exists(dir.file(L"a")));

  // The same command with a plain name goes through, which shows that the refusals above came from
  // the names and not from the way the request is built.
  auto request = makeRequest(VKT_SOL_NEW_GROUP);
  vkt_test::setArgText(*request, L"Gold");
  ASSERT_EQ(solution.ExcueteCMD(request.get(), reply.data(), reply.size()), VKT_SUCCESS);
  EXPECT_EQ(childNames(solution), (std::vector<std::wstring>{L"system", L"Gold"}));
  // The group's file exists as soon as the command returns, with no Save call in between.
  EXPECT_TRUE(plat::isRegularFile(dir.file(L"Gold/Gold.xml")));
}

}  // namespace
