// The settings package of an item: the generator compiled for the target
// layout and run, RAI records, packing and the refusals, on a category and
// its item in a temporary program folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "libcommon/comm_process.h"
#include "model/core/xresbase.h"
#include "model/setting/isettinglookup.h"
#include "model/setting/xsettingcate.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/build_context.h"
#include "support/hex_bytes.h"
#include "support/solution_dir.h"
#include "support/temp_dir.h"
#include "support/ui_messages.h"

namespace {

namespace fs = std::filesystem;

// One category with the single item cfg.v2 and a header g.h that defines S. The members mix u8,
// double and u32, so alignment gaps appear in the binary and a wrong layout shows up.
const std::string kWpbCategory =
    "<xsetting_cate>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n<item_list>\r\n<item>cfg.v2</item>\r\n</item_list>\r\n"
    "<node_list>\r\n<node class=\"file\" filename=\"g.h\" path=\".\">"
    "<node class=\"text\"><node class=\"text_line\">typedef unsigned char u8;</node>"
    "<node class=\"text_line\">typedef unsigned long u32;</node></node>"
    "<node class=\"struct\" tag=\"tS\" declarator=\"S\"><node class=\"declarator\" type=\"u8\" name=\"a\"/>"
    "<node class=\"declarator\" type=\"double\" name=\"d\"/><node class=\"declarator\" type=\"u8\" name=\"b\"/>"
    "<node class=\"declarator\" type=\"u32\" name=\"n\"/></node>"
    "</node>\r\n</node_list>\r\n</xdata>\r\n</xsetting_cate>";

// Wraps ranges and file nodes into an item document. Empty ranges make an item whose binary is
// generated but not packed.
std::string item(const std::string& ranges, const std::string& files) {
  return "<xsetting>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n<wpb>\r\n\t<range_list>\r\n" + ranges +
         "\t</range_list>\r\n</wpb>\r\n<node_list>\r\n" + files + "\r\n</node_list>\r\n</xdata>\r\n</xsetting>";
}

// The value names must match the members of S in the category, and the include of g.h brings in
// the type.
std::string sourceFile(const std::string& name) {
  return "<node class=\"file\" filename=\"" + name + "\" path=\".\"><node class=\"include\" file=\"g.h\"/>"
         "<node class=\"initializer\" type=\"S\" name=\"cfg\"><node class=\"value\" name=\"a\">1</node>"
         "<node class=\"value\" name=\"d\">2.5</node><node class=\"value\" name=\"b\">3</node>"
         "<node class=\"value\" name=\"n\">4</node></node></node>";
}

std::string range(const std::string& start, const std::string& end) {
  return "\t\t<range start=\"" + start + "\" end=\"" + end + "\"/>\r\n";
}

class SettingWPB : public ::testing::Test {
 protected:
  // dir is declared ahead of program and tmp, so it exists when both are set up from it.
  SettingWPB() : program(dir.path()), tmp(dir) {}
  void SetUp() override {
    CXSettingNode::InitTypeMaps();
    vkt_test::copyProgramFiles(fs::path(plat::toUtf8(dir.path())));
    plat::copyToField(context.baseFolder, 1024, dir.path());
    build = vkt_test::buildContext(L"\\Solution\\system\\global");
    // Build outputs go below out, which lets a test wipe the results of one case without touching
    // the settings or tools.
    plat::copyToField(build.projectCusFolder, 512, dir.file(L"out"));
  }
  void TearDown() override {
    // These three settings outlive a single test. TearDown runs before the fixture's members are
    // destroyed, so the lookup and the runner are cleared while the category and the string they
    // point to still exist.
    XSettingSetLookup(nullptr);
    commSetEnvironmentOverlay({});
    commSetTargetRunnerForTesting(nullptr);
  }
  CXSettingItem* load(const std::string& itemText) {
    const std::wstring file = dir.write(L"setting.xml", kWpbCategory);
    dir.write(L"setting/cfg.v2.xml", itemText);
    category = std::make_unique<CXSettingCate>(L"\\Solution\\system\\global\\setting", &context);
    // The assignment above destroys the category of an earlier load(), so the lookup is moved to
    // the new one before loading goes on.
    XSettingSetLookup(category.get());
    EXPECT_EQ(category->Load(file), VKT_SUCCESS);
    category->InitializerValueAfterLoad();
    // The category's own files, as its WPB build writes them first.
    EXPECT_TRUE(category->GetTree()->GenFiles(&build, false));
    // The pointer comes from the category that the fixture holds; after another load() use the
    // newly returned one. Null means the category listed no item that was loaded.
    return category->GetItems().empty() ? nullptr : category->GetItems()[0];
  }
  void ini(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
    CXResBase::WriteIniValue(nullptr, section, key, value);
  }
  // The compiler stand-in writes a generator that copies `bytes` out.
  void standInGenerator(const std::string& bytes) {
    // The TOOL/CL setting makes the build call this script instead of a real compiler. Its input
    // and its log file are passed through the environment.
    install(L"cc.sh", L"cc.sh");
    ini(L"TOOL", L"CL", dir.file(L"cc.sh"));
    commSetEnvironmentOverlay({{L"VKT_STUB_PROGRAM", dir.write(L"binary.bin", bytes)},
                               {L"VKT_STUB_LOG", dir.file(L"stub.log")}});
    commSetTargetRunnerForTesting(&kNoRunner);
  }
  void install(const std::wstring& tool, const std::wstring& as) {
    // Overwriting is needed because some tests install the same tool again for every case.
    fs::copy_file(fs::path(VKT_TEST_TOOLS_DIR) / plat::toUtf8(tool), fs::path(plat::toUtf8(dir.file(as))),
                  fs::copy_options::overwrite_existing);
  }
  bool exists(const std::wstring& relative) { return fs::exists(fs::path(plat::toUtf8(dir.file(relative)))); }
  std::vector<std::string> stubCalls() {
    // The log has one line per argument, so an argument that was split or joined shows up as a
    // shifted line.
    std::ifstream in(plat::toUtf8(dir.file(L"stub.log")));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static std::string joined(const vkt_test::UiMessages& messages) {
    std::string text;
    for (const std::wstring& line : messages.lines) text += plat::toUtf8(line) + "|";
    return text;
  }
  // The generator's private folders left in the temporary folder (the
  // test's own, through TMPDIR).
  std::size_t workFolders() {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(plat::toUtf8(tmp.path()))))
      if (entry.path().filename().string().rfind("vkt_settinggen_", 0) == 0) ++count;
    return count;
  }

  // The runner is set by address, so the string is a member and lives until TearDown clears the
  // pointer.
  const std::wstring kNoRunner;
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope program;
  // Every build's working folder goes to dir/tmp (a failed one keeps it).
  vkt_test::TempDirScope tmp;
  _VKT_FILE_CONTEXT context{};
  _VKT_BUILD_CONTEXT build{};
  std::unique_ptr<CXSettingCate> category;
};

TEST_F(SettingWPB, TheGeneratorWritesTheVariableInTheTargetLayout) {
  CXSettingItem* settings = load(item("", sourceFile("cfg.v2.c")));
  ASSERT_NE(settings, nullptr);
  // A file under the source's ordinary name shows that the build writes its package form elsewhere
  // and leaves this one alone.
  dir.write(L"cfg.v2.c", "untouched");
  vkt_test::UiMessages messages;
  CXSettingCate::SetWPBBuilding(1);
  std::vector<std::wstring> packed;
  ASSERT_EQ(settings->GenWPB(&build, packed), VKT_SUCCESS) << joined(messages);
  CXSettingCate::SetWPBBuilding(0);
  std::string binary;
  ASSERT_TRUE(plat::readFile(dir.file(L"out/RAI/cfg"), binary));
  // The 24 bytes are the layout of S: a=1 at offset 0, seven bytes of padding, d=2.5 as a
  // little-endian double at 8, b=3 at 16, three bytes of padding, and n=4 in four bytes at 20. The
  // file is named cfg although item and source are both called cfg.v2.
  EXPECT_EQ(vkt_test::hexBytes(binary), "01 00 00 00 00 00 00 00 00 00 00 00 00 00 04 40 03 00 00 00 04 00 00 00");
  EXPECT_EQ(dir.read(L"cfg.v2.c"), "untouched");
  EXPECT_FALSE(exists(L"cfg.v2.w"));  // the WPB-form source is deleted after the run
  EXPECT_EQ(workFolders(), 0u);
  EXPECT_TRUE(packed.empty());  // no range: nothing packed
  EXPECT_FALSE(exists(L"out/cfg.rai"));
  EXPECT_FALSE(exists(L"out/cfg.wpb"));
}

TEST_F(SettingWPB, TheCompilerGetsOneArgumentPerSwitchAndNoShellReadsThem) {
  CXSettingItem* settings = load(item("", sourceFile("cfg.c")));
  ASSERT_NE(settings, nullptr);
  standInGenerator("0123");
  std::vector<std::wstring> packed;
  {
    // The inner block ends this collector before the failing run below sets up its own.
    vkt_test::UiMessages lines;
    ASSERT_EQ(settings->GenWPB(&build, packed), VKT_SUCCESS) << joined(lines);
  }
  const std::vector<std::string> calls = stubCalls();
  ASSERT_GE(calls.size(), 9u);
  // Walks the log by position: target flags, the source, two defines, the include folder, then -o
  // and the program name.
  std::size_t at = 0;
  for (const std::wstring& flag : commTargetCFlags()) EXPECT_EQ(calls[at++], plat::toUtf8(flag));
  EXPECT_NE(calls[at++].find("GenSettingBin.c"), std::string::npos);
  EXPECT_EQ(calls[at++], "-D_WIN32");
  EXPECT_EQ(calls[at++], "-D__SDK_SIMULATION__");
  // The index stays put here, because the next line checks the same argument: -I and its folder
  // are one.
  EXPECT_EQ(calls[at].rfind("-I", 0), 0u);
  EXPECT_NE(calls[at++].find("wpb_include"), std::string::npos);
  EXPECT_EQ(calls[at++], "-o");
  EXPECT_EQ(calls[at++], "SettingGen.exe");
  std::string binary;
  ASSERT_TRUE(plat::readFile(dir.file(L"out/RAI/cfg"), binary));
  EXPECT_EQ(binary, "0123");

  // A failing compile keeps no include copies and says which step failed.
  commSetEnvironmentOverlay({{L"VKT_STUB_FAIL", L"1"}});
  vkt_test::UiMessages messages;
  EXPECT_EQ(settings->GenWPB(&build, packed), VKT_ERR_UNSUCCESSFUL);
  // Two lines are expected, the step that failed and then the generation as a whole.
  EXPECT_TRUE(messages.Has(L"[cfg]: : Execute GenSettingBin.bat fail.\r\n"));
  EXPECT_TRUE(messages.Has(L"[cfg]: : Generate setting binary fail.\r\n"));
  EXPECT_EQ(workFolders(), 1u);  // the failed generator's files stay for a look
}

TEST_F(SettingWPB, RAIRecordsCarryTheBinaryInBlocksForEveryRange) {
  struct Case {
    const char* what;
    std::string ranges;
    std::size_t bytes;
    std::vector<std::string> blockFiles;
    // Each block adds six bytes to its data, four for the id and two for the length. With a block
    // size of 4, ten bytes make blocks of 4, 4 and 2, so 10 + 3 * 6 = 28, and two ranges double
    // that to 56. Eight bytes fill two blocks exactly: 8 + 2 * 6 = 20.
    std::size_t wholeSize;
  };
  const std::vector<Case> cases = {
      {"three blocks", range("0x20", "0x23"), 10, {"0x00000020.rai", "0x00000021.rai", "0x00000022.rai"}, 28},
      {"two ranges", range("0x20", "0x23") + range("0x40", "0x43"), 10, {"0x00000040.rai", "0x00000042.rai"}, 56},
      {"no empty last block", range("0x20", "0x23"), 8, {"0x00000020.rai", "0x00000021.rai"}, 20},
      {"an empty binary", range("0x20", "0x23"), 0, {}, 0},
  };
  for (const Case& c : cases) {
    // Otherwise block files of the previous case could satisfy the exists checks.
    fs::remove_all(fs::path(plat::toUtf8(dir.file(L"out"))));
    CXSettingItem* settings = load(item(c.ranges, sourceFile("cfg.c")));
    ASSERT_NE(settings, nullptr) << c.what;
    standInGenerator(std::string("ABCDEFGHIJ").substr(0, c.bytes));
    ini(L"RAI", L"SIZE", L"4");
    install(L"trovik.sh", L"trovik");
    std::vector<std::wstring> packed;
    vkt_test::UiMessages messages;
    ASSERT_EQ(settings->GenWPB(&build, packed), VKT_SUCCESS) << c.what << joined(messages);
    for (const std::string& block : c.blockFiles)
      EXPECT_TRUE(exists(L"out/RAI/" + plat::fromUtf8(block))) << c.what << " " << block;
    std::string whole;
    ASSERT_TRUE(plat::readFile(dir.file(L"out/cfg.rai"), whole)) << c.what;
    EXPECT_EQ(whole.size(), c.wholeSize) << c.what;
    EXPECT_EQ(dir.read(L"out/cfg.wpb"), whole) << c.what;  // the packer's copy
    // cfg_0.rai holds the records of the first range. The division counts the ranges by text
    // length, which works because each range here has the same length, so new cases need bounds of
    // four characters too.
    EXPECT_EQ(dir.read(L"out/RAI/cfg_0.rai").size() * (c.ranges.size() / range("0x20", "0x23").size()), c.wholeSize);
    // One package is reported however many ranges there are, and an empty binary still yields one.
    ASSERT_EQ(packed.size(), 1u);
  }
}

TEST_F(SettingWPB, TheFirstBlockRecordIsIdLengthAndData) {
  CXSettingItem* settings = load(item(range("0x20", "0x23"), sourceFile("cfg.c")));
  ASSERT_NE(settings, nullptr);
  standInGenerator("ABCDEFGHIJ");
  ini(L"RAI", L"SIZE", L"4");
  install(L"trovik.sh", L"trovik");
  std::vector<std::wstring> packed;
  ASSERT_EQ(settings->GenWPB(&build, packed), VKT_SUCCESS);
  // The third block has id 0x22 and length 2, followed by the last two letters, I (49) and J (4A).
  // Id and length are little-endian.
  EXPECT_EQ(vkt_test::hexBytes(dir.read(L"out/RAI/0x00000022.rai")), "22 00 00 00 02 00 49 4A");
  // The explicit length of 10 is needed, since the literal contains zero bytes and would otherwise
  // end at the first one.
  EXPECT_EQ(dir.read(L"out/RAI/cfg_0.rai").substr(0, 10), std::string("\x20\0\0\0\x04\0ABCD", 10));
}

TEST_F(SettingWPB, RefusalsNameTheirReason) {
  struct Case {
    const char* what;
    std::string itemText;
    std::string binary;
    std::wstring size;
    const wchar_t* line;
  };
  const std::string ok = sourceFile("cfg.c");
  // Bounds are inclusive: 0x20 - 0x23 has four ids and 0x40 - 0x42 three, so the second range is
  // the one reported. Thirteen bytes in blocks of 4 need four ids, but 0x20 - 0x22 offers three. A
  // size of 70000 does not fit the two-byte length, whose largest value is 65535.
  const std::vector<Case> cases = {
      {"an end below its start", item(range("0x23", "0x20"), ok), "AB", L"4",
       L"[cfg]: : Invalid range: 0x23 - 0x20.\r\n"},
      {"ranges of different sizes", item(range("0x20", "0x23") + range("0x40", "0x42"), ok), "AB", L"4",
       L"[cfg]: : Invalid range: 0x40 - 0x42.\r\n"},
      {"overlapping ranges", item(range("0x20", "0x23") + range("0x22", "0x25"), ok), "AB", L"4",
       L"[cfg]: : Invalid range: 0x22 - 0x25.\r\n"},
      {"too many blocks", item(range("0x20", "0x22"), ok), "ABCDEFGHIJKLM", L"4",
       L"[cfg]: : Not enough RAI block for 4 RAI objects. (0x20 - 0x22)\r\n"},
      {"a block size beyond the length field", item(range("0x20", "0x23"), ok), "AB", L"70000", L"70000"},
      {"two file nodes", item("", ok + sourceFile("other.c")), "AB", L"4", L"exactly one file node"},
      {"a header as the only file", item("", sourceFile("cfg.h")), "AB", L"4", L"is a header"},
  };
  for (const Case& c : cases) {
    fs::remove_all(fs::path(plat::toUtf8(dir.file(L"out"))));
    CXSettingItem* settings = load(c.itemText);
    ASSERT_NE(settings, nullptr) << c.what;
    standInGenerator(c.binary);
    ini(L"RAI", L"SIZE", c.size);
    vkt_test::UiMessages messages;
    std::vector<std::wstring> packed;
    EXPECT_EQ(settings->GenWPB(&build, packed), VKT_ERR_UNSUCCESSFUL) << c.what;
    EXPECT_TRUE(messages.Has(c.line)) << c.what << joined(messages);
    EXPECT_FALSE(exists(L"out/cfg.wpb")) << c.what;
  }
  // A binary the generator did not write is no empty package.
  CXSettingItem* settings = load(item(range("0x20", "0x23"), ok));
  ASSERT_NE(settings, nullptr);
  // Removes the output folder and then calls the record step directly, without the generator, so
  // the binary is certain to be absent.
  fs::remove_all(fs::path(plat::toUtf8(dir.file(L"out"))));
  vkt_test::UiMessages messages;
  std::vector<std::wstring> list;
  EXPECT_EQ(settings->_GenRAIFile(&build, list), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"[cfg]: : Open setting binary file "));
  EXPECT_TRUE(list.empty());
}

TEST_F(SettingWPB, TheConverterRunsOnlyWhenSwitchedOnAndItsFailureFails) {
  struct Case {
    const wchar_t* converter;
    const wchar_t* fail;
    VKT_RESULT answer;
    bool converted;
  };
  // Of the settings tried, "1" switches the converter on, while "0", an empty text and "abc" leave
  // it off and the build still succeeds.
  const Case cases[] = {
      {L"0", L"", VKT_SUCCESS, false},   {L"", L"", VKT_SUCCESS, false},
      {L"abc", L"", VKT_SUCCESS, false}, {L"1", L"", VKT_SUCCESS, true},
      {L"1", L"-bnew", VKT_ERR_UNSUCCESSFUL, false},
  };
  for (const Case& c : cases) {
    fs::remove_all(fs::path(plat::toUtf8(dir.file(L"out"))));
    CXSettingItem* settings = load(item(range("0x20", "0x23"), sourceFile("cfg.c")));
    ASSERT_NE(settings, nullptr);
    standInGenerator("ABCD");
    // Sets the overlay anew to add the case's failure text, and names the binary again alongside
    // it.
    commSetEnvironmentOverlay({{L"VKT_STUB_PROGRAM", dir.write(L"binary.bin", "ABCD")}, {L"VKT_STUB_FAIL", c.fail}});
    install(L"trovik.sh", L"trovik");
    install(L"dalvex.sh", L"Dalvex");
    ini(L"CUS_EXTENDED_HEADER", L"CUS_CONVERTER", c.converter);
    vkt_test::UiMessages messages;
    std::vector<std::wstring> packed;
    EXPECT_EQ(settings->GenWPB(&build, packed), c.answer) << plat::toUtf8(c.converter) << joined(messages);
    // The .bak file is the sign that a conversion went through; it is missing both when the
    // converter is off and when it fails.
    EXPECT_EQ(exists(L"out/cfg.wpb.bak"), c.converted) << plat::toUtf8(c.converter);
    if (c.answer != VKT_SUCCESS) {
      EXPECT_TRUE(messages.Has(L": Dalvex.exe fail!\r\n"));
      EXPECT_TRUE(messages.Has(L"[cfg]: : Dalvex fail.\r\n"));
    }
  }
}

TEST_F(SettingWPB, TW3ModeCompilesAgainstTheProgramsIncludeFolderAndCopiesNothing) {
  CXSettingItem* settings = load(item("", sourceFile("cfg.c")));
  ASSERT_NE(settings, nullptr);
  standInGenerator("0123");
  // The program folder apart from the build's outputs, the stand-in's log
  // and the temporary folder.
  auto programFolder = [this] {
    auto contents = vkt_test::treeContents(dir.path());
    for (auto it = contents.begin(); it != contents.end();) {
      const std::string& name = it->first;
      const bool skipped = name.rfind("out", 0) == 0 || name.rfind("tmp", 0) == 0 || name == "stub.log";
      it = skipped ? contents.erase(it) : std::next(it);
    }
    return contents;
  };
  const auto before = programFolder();
  CXSolution::SetTW3Mode(true);
  std::vector<std::wstring> packed;
  // Declared outside the block so that the static mode can be switched back before the first
  // ASSERT, which would leave the test early and let the mode reach later tests.
  VKT_RESULT result;
  {
    vkt_test::UiMessages lines;
    result = settings->GenWPB(&build, packed);
  }
  CXSolution::SetTW3Mode(false);
  ASSERT_EQ(result, VKT_SUCCESS);
  const std::vector<std::string> calls = stubCalls();
  // The program's own include folder is passed as it stands, and the count below shows that no
  // argument mentions the copied wpb_include folder.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "-I" + plat::toUtf8(dir.file(L"include"))), calls.end());
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const std::string& call) { return call.find("wpb_include") != std::string::npos; }),
            0);
  // Equal contents mean the build left neither a source nor an include copy in the program folder.
  EXPECT_EQ(programFolder(), before);
  EXPECT_EQ(workFolders(), 0u);
}

}  // namespace
