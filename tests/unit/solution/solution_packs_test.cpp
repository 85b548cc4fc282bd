// The language-pack and theme-pack commands of the solution.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/solution/xsolution.h"
#include "libcommon/xthemepack.h"
#include "platform/fs.h"
#include "support/requests.h"
#include "support/solution_dir.h"
#include "unit/core/xresbase_test_node.h"

namespace {

namespace fs = std::filesystem;
using vkt_test::makeRequest;

// Checks the pack commands against a real solution folder: the example is copied and opened for
// each test, commands go through ExcueteCMD, and the results are read from the reply, the
// solution's lists and the files on disk. The language-pack commands take their names from the
// request's text area. The theme-pack commands that change the register take a record from the
// reply buffer instead, so that buffer is input as well as output and has to be refilled after a
// reply has overwritten it.
class SolutionPacks : public ::testing::Test {
 protected:
  void SetUp() override {
    vkt_test::copyExampleSolution(plat::toUtf8(folder.file(L"demo")));
    ASSERT_EQ(solution.Open(folder.file(L"demo/demo.xml")), VKT_SUCCESS);
  }
  // Sends one command with up to two texts. The second starts 1024 characters after the first in
  // the same argument area, which is where the rename command finds the new name.
  VKT_RESULT send(std::uint32_t word, const std::wstring& text = L"", const std::wstring& text2 = L"") {
    auto request = makeRequest(word, L"\\Solution\\system\\global");
    vkt_test::setArgText(*request, text);
    plat::copyToField(vktArgText(*request) + 1024, 1024, text2);
    return solution.ExcueteCMD(request.get(), reply.data(), reply.size());
  }
  std::vector<std::wstring> enabled() {
    std::vector<std::wstring> names;
    solution.GetLangPackList(names);
    return names;
  }
  std::wstring packFolder() { return folder.file(L"demo/lang_pack/demo"); }

  // Declared before the solution, so it is destroyed after it and the folder object outlives the
  // solution opened in it.
  vkt_test::SolutionDir folder;
  CXSolution solution;
  std::vector<std::uint8_t> reply = std::vector<std::uint8_t>(65536);
};

TEST_F(SolutionPacks, EnableDisableRenameDelete) {
  folder.write(L"demo/lang_pack/demo/ENGLISH.ini", "[Build]\r\nCUS_File=EN\r\n");
  // Empties the list that came with the example, so the exact comparisons of enabled() below hold
  // just what this test enables.
  ASSERT_EQ(send(VKT_SOL_CLEAR_LANGPACKS), VKT_SUCCESS);
  EXPECT_EQ(send(VKT_SOL_ENABLE_LANGPACK, L"missing"), VKT_ERR_UNSUCCESSFUL);
  // This path would lead back to the ENGLISH.ini written above, so it is refused for being a path
  // and not because the file is missing.
  EXPECT_EQ(send(VKT_SOL_ENABLE_LANGPACK, L"../demo/ENGLISH"), VKT_ERR_UNSUCCESSFUL);
  ASSERT_EQ(send(VKT_SOL_ENABLE_LANGPACK, L"ENGLISH"), VKT_SUCCESS);
  // Pack names are compared without regard to case, so this counts as enabling ENGLISH twice.
  EXPECT_EQ(send(VKT_SOL_ENABLE_LANGPACK, L"english"), VKT_ERR_UNSUCCESSFUL);
  ASSERT_EQ(send(VKT_SOL_ENABLE_LANGPACK, L"LP_Default"), VKT_SUCCESS);
  EXPECT_EQ(enabled(), (std::vector<std::wstring>{L"ENGLISH", L"LP_Default"}));

  ASSERT_EQ(send(VKT_SOL_GET_LANGPACK_LIST), VKT_SUCCESS);
  // 40 bytes of header and 2048 bytes per name: 2 * 2048 + 40 = 4136.
  EXPECT_EQ(vktReplyHeader(reply.data())->bytesNeeded, 2u * 2048 + 40);
  EXPECT_EQ(vkt_test::replyText(reply, 1), L"LP_Default");

  // The old name is found in any case, and the new one is stored as written.
  EXPECT_EQ(send(VKT_SOL_RENAME_LANGPACK, L"lp_default", L"LP_Two"), VKT_SUCCESS);
  EXPECT_EQ(send(VKT_SOL_RENAME_LANGPACK, L"nothing", L"x"), VKT_ERR_UNSUCCESSFUL);
  // Disabling takes the pack off the list but leaves its file, which the delete step below still
  // finds.
  EXPECT_EQ(send(VKT_SOL_DISABLE_LANGPACK, L"english"), VKT_SUCCESS);
  EXPECT_EQ(enabled(), std::vector<std::wstring>{L"LP_Two"});

  // Deleting moves the file aside, replacing an older copy.
  folder.write(L"demo/lang_pack/demo/ENGLISH.ini.delete", "old");
  EXPECT_EQ(send(VKT_SOL_DELETE_LANGPACK, L"ENGLISH"), VKT_SUCCESS);
  EXPECT_FALSE(plat::exists(packFolder() + L"/ENGLISH.ini"));
  EXPECT_EQ(folder.read(L"demo/lang_pack/demo/ENGLISH.ini.delete"), "[Build]\r\nCUS_File=EN\r\n");

  ASSERT_EQ(send(VKT_SOL_GET_LANGPACK_DIR), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::replyText(reply), packFolder());
  std::vector<std::wstring> files;
  solution.GetBuildContext(files);
  // The build gets full file paths of the enabled packs, so the renamed pack appears under its new
  // name and ENGLISH is gone.
  EXPECT_EQ(files, std::vector<std::wstring>{packFolder() + L"/LP_Two.ini"});
}

TEST_F(SolutionPacks, DruPacksLiveInTheirOwnFolder) {
  folder.write(L"demo/lang_pack/demo/dru/D1.ini", "[Build]\r\nCUS_File=D\r\n");
  // D1.ini lies in the dru subfolder, so it cannot be enabled until the switch to DRU makes the
  // solution look there.
  EXPECT_EQ(send(VKT_SOL_ENABLE_LANGPACK, L"D1"), VKT_ERR_UNSUCCESSFUL);
  ASSERT_EQ(send(VKT_SOL_SWITCH_LANGPACK, L"DRU"), VKT_SUCCESS);
  EXPECT_EQ(send(VKT_SOL_ENABLE_LANGPACK, L"D1"), VKT_SUCCESS);
  std::vector<std::wstring> files;
  solution.GetBuildContext(files);
  // The list was not cleared in this test, so packs enabled by the example may come first; the
  // newly enabled one is last.
  EXPECT_EQ(files.back(), packFolder() + L"/D1.ini");
}

TEST_F(SolutionPacks, AutoPackListsTheGlobalLanguagesButTheNoTranslationOne) {
  // The example's global string table holds ENGLISH, CHINESE and LANGUAGE_NT.
  ASSERT_NE(CXSolution::GetLangCate(), nullptr);
  ASSERT_EQ(send(VKT_SOL_GEN_AUTOMAX), VKT_SUCCESS);
  const std::string text = folder.read(L"demo/lang_pack/demo/VKT_AutoMax.ini");
  // The text is matched without a gap from CUS_File to [Font], so a String_Table_02 line for
  // LANGUAGE_NT would break the match.
  EXPECT_NE(text.find("CUS_File=VKT_AUTOMAX\r\n[String_Table]\r\nDefault_String_Table=ENGLISH\r\n"
                      "String_Table_00=ENGLISH\r\nString_Table_01=CHINESE\r\n[Font]\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("[IME]\r\nDefault_Writing_Language=ENGLISH\r\nIME_00=IME_00\r\n[Handwriting]\r\n"
                      "Handwriting_00=HW_00\r\n"),
            std::string::npos);
  ASSERT_EQ(send(VKT_SOL_DEL_AUTOMAX), VKT_SUCCESS);
  EXPECT_FALSE(plat::exists(packFolder() + L"/VKT_AutoMax.ini"));
}

TEST_F(SolutionPacks, ThemePackRegister) {
  // Lays out one theme-pack record at the start of the buffer: the active flag in 32 characters,
  // which take 64 bytes, then the name from byte 64. The buffer is cleared first so that nothing
  // of an earlier reply is read as part of the record.
  auto entry = [this](const wchar_t* active, const wchar_t* name) {
    std::fill(reply.begin(), reply.end(), 0);
    plat::copyToField(reinterpret_cast<WCHAR*>(reply.data()), 32, active);
    plat::copyToField(reinterpret_cast<WCHAR*>(reply.data() + 64), 1024, name);
  };
  // The record count travels in argCount; the records themselves are whatever the buffer holds at
  // that moment.
  auto sendCount = [this](std::uint32_t word, std::uint32_t count) {
    auto request = makeRequest(word);
    request->argCount = count;
    return solution.ExcueteCMD(request.get(), reply.data(), reply.size());
  };
  ASSERT_EQ(send(VKT_SOL_GET_ACTIVE_THEME), VKT_SUCCESS);
  // With no theme pack registered, the active theme is "default".
  EXPECT_EQ(vkt_test::replyText(reply), L"default");

  entry(L"true", L"a.ini");
  ASSERT_EQ(sendCount(VKT_SOL_ADD_THEME_PACK, 1), VKT_SUCCESS);
  entry(L"true", L"b.ini");
  ASSERT_EQ(sendCount(VKT_SOL_ADD_THEME_PACK, 1), VKT_SUCCESS);
  entry(L"true", L"../x.ini");
  EXPECT_EQ(sendCount(VKT_SOL_ADD_THEME_PACK, 1), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(sendCount(VKT_SOL_ADD_THEME_PACK, 0), VKT_ERR_UNSUCCESSFUL);
  // Both packs were added as "true", but the first one keeps the active place; a later add does
  // not take it over.
  EXPECT_EQ(solution.GetActiveThemePack(), L"a.ini");
  // The active pack's file is missing: its active theme cannot be answered.
  EXPECT_EQ(send(VKT_SOL_GET_ACTIVE_THEME), VKT_ERR_UNSUCCESSFUL);

  folder.write(L"demo/theme_pack/demo/b.ini", "[ATTRI]\r\nACTIVE=Gold\r\n[THM_LIST]\r\nTHM_00=default\r\nTHM_01=Gold\r\n");
  entry(L"", L"");
  // This command reads the pack name from the very start of the buffer and not from byte 64, so
  // the name is written over the cleared flag field.
  plat::copyToField(reinterpret_cast<WCHAR*>(reply.data()), 1024, L"b.ini");
  ASSERT_EQ(sendCount(VKT_SOL_SET_ACTIVE_THEME_PACK, 1), VKT_SUCCESS);
  EXPECT_EQ(solution.GetActiveThemePack(), L"b.ini");
  ASSERT_EQ(send(VKT_SOL_GET_ACTIVE_THEME), VKT_SUCCESS);
  // The theme now comes from the ACTIVE line of b.ini, the pack just made active.
  EXPECT_EQ(vkt_test::replyText(reply), L"Gold");
  ASSERT_EQ(send(VKT_SOL_GET_THEME_PACKS), VKT_SUCCESS);
  EXPECT_EQ(vktReplyHeader(reply.data())->recordCount, 2u);

  entry(L"", L"a.ini");
  EXPECT_EQ(sendCount(VKT_SOL_DELETE_THEME_PACK, 1), VKT_SUCCESS);
  // The same record again fails because the first call already removed a.ini from the register.
  EXPECT_EQ(sendCount(VKT_SOL_DELETE_THEME_PACK, 1), VKT_ERR_UNSUCCESSFUL);

  std::vector<CXThemePack> packs;
  EXPECT_TRUE(solution._GetThemePacks(packs));
  ASSERT_EQ(packs.size(), 1u);
  EXPECT_EQ(packs[0].GetActive(), L"Gold");

  // The register goes into the solution file and comes back.
  ASSERT_EQ(solution.Save(), VKT_SUCCESS);
  // A second solution object reads the file afresh, so the map it shows can come from the saved
  // file alone.
  CXSolution again;
  ASSERT_EQ(again.Open(folder.file(L"demo/demo.xml")), VKT_SUCCESS);
  EXPECT_EQ(again.GetThemePackMap(), (CXSolution::ThemePackMap{{L"b.ini", L"true"}}));
}

TEST(SolutionPackFile, OnlyTheFirstActivePackAndFirstOfANameCount) {
  vkt_test::SolutionDir dir;
  // The solution file below lists a group in .\system, so that group's own file has to exist for
  // the open to succeed.
  dir.write(L"system/system.xml",
            "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xres_group>\r\n\t<xbase>\r\n\t</xbase>\r\n\t<xdata>\r\n"
            "\t\t<ap_list>\r\n\t\t</ap_list>\r\n\t</xdata>\r\n</xres_group>\r\n");
  const std::wstring file = dir.write(
      L"s.xml",
      "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xsolution>\r\n<xbase>\r\n</xbase>\r\n<xdata>\r\n"
      "<res_group_list><res_group name=\"system\">.\\system</res_group></res_group_list>\r\n"
      "<pack_list><pack active=\"false\">c.ini</pack><pack active=\"true\">b.ini</pack>"
      "<pack active=\"true\">a.ini</pack><pack active=\"true\">c.ini</pack><pack active=\"True\">d.ini</pack>"
      "</pack_list>\r\n</xdata>\r\n</xsolution>\r\n");
  CXSolution solution;
  ASSERT_EQ(solution.Open(file), VKT_SUCCESS);
  // Read in file order: c.ini is false, b.ini becomes the active one, a.ini comes too late and
  // turns false, the second c.ini is ignored although it says true, and d.ini ends as false too.
  EXPECT_EQ(solution.GetThemePackMap(), (CXSolution::ThemePackMap{
                                            {L"a.ini", L"false"}, {L"b.ini", L"true"}, {L"c.ini", L"false"},
                                            {L"d.ini", L"false"}}));
}

}  // namespace
