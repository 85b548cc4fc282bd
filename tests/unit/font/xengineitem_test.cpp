// The engine-data generator: the pieces of the 32-bit layout made by the real
// compiler, the up-to-date checks, failures of the compiler stand-in, array
// names that are no C identifiers, placeholders, the selection flag and the
// merge order.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <filesystem>

#include "libcommon/comm_process.h"
#include "model/font/ximeitem.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/file_stamps.h"
#include "support/hex_bytes.h"
#include "support/requests.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

namespace fs = std::filesystem;

const std::wstring kNoRunner;

// An IME item of this test: its sources lie in <dir>/src/ime/.
class TestEngineItem : public CXIMEItem {
 public:
  TestEngineItem(const std::wstring& fullName, std::wstring folder)
      : CXIMEItem(fullName.c_str(), nullptr), folder_(std::move(folder)) {}
  // The item has a null parent context and so no project that could name the folder. The fixed
  // answer stands in for it, and the sources are found in the ime folder below.
  bool SourceFolder(std::wstring& folder) override {
    folder = folder_;
    return true;
  }

 private:
  std::wstring folder_;
};

using vkt_test::hexBytes;

class EngineGenerator : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(build.get(), 0, sizeof *build);
    plat::copyToField(build->projectCusFolder, 512, dir.file(L"cus"));
    // Each array would come out differently on a 64-bit Linux host: long takes 8 bytes instead of
    // 4, and wchar_t 4 instead of 2. The struct shows that the double is aligned to 8.
    dir.write(L"src/ime/v.c",
              "#include <stddef.h>\n"
              "long lv[2] = {1, 2};\n"
              "wchar_t wv[] = L\"AB\";\n"
              "struct { char c; double d; } sv[1] = {{7, 0}};\n");
    item.SetBaseFile(dir.write(L"prj/ime/IME_00.xml", "<xime/>"));
    // The item file is made old so that it never counts as newer than the generated data, which
    // would force a rebuild in the up-to-date check.
    vkt_test::makeOld(item.GetFilePath(Side::Base));
    item.Sources() = {L"v.c"};
    item.DataMap()[L"v.c"] = {L"lv", L"wv", L"sv"};
  }
  // The overlay and the runner belong to the process and not to the fixture, so they would leak
  // into the next test if they stayed set.
  void TearDown() override {
    commSetEnvironmentOverlay({});
    commSetTargetRunnerForTesting(nullptr);
  }
  // The compiler stand-in as "gcc", put first on PATH by the toolchain script.
  void useStandIn(const std::vector<std::pair<std::wstring, std::wstring>>& env) {
    // A test may call this more than once, hence overwrite_existing. Each call builds the overlay
    // from the start, so settings of an earlier call, such as VKT_STUB_PROGRAM, are gone unless
    // they are passed again.
    fs::create_directories(plat::toUtf8(dir.file(L"stub")));
    fs::copy_file(fs::path(VKT_TEST_TOOLS_DIR) / "cc.sh", plat::toUtf8(dir.file(L"stub/gcc")),
                  fs::copy_options::overwrite_existing);
    ::chmod(plat::toUtf8(dir.file(L"stub/gcc")).c_str(), 0755);
    dir.write(L"gnu/setvar.sh", "PATH='" + plat::toUtf8(dir.file(L"stub")) + "':\"$PATH\"\nexport PATH\n");
    CommEnvironment overlay = {{L"VKT_STUB_LOG", dir.file(L"stub.log")}};
    overlay.insert(overlay.end(), env.begin(), env.end());
    commSetEnvironmentOverlay(overlay);
  }
  std::string read(const std::wstring& relative) {
    std::string bytes;
    // The result is not checked, so a missing file reads as an empty string. The second-build test
    // relies on that when it expects an empty stub.log.
    plat::readFile(dir.file(relative), bytes);
    return bytes;
  }
  vkt_test::SolutionDir dir;
  std::unique_ptr<_VKT_BUILD_CONTEXT> build = std::make_unique<_VKT_BUILD_CONTEXT>();
  // Declared after dir because its initialiser calls dir.file, and members are built in the order
  // of their declaration.
  TestEngineItem item{L"\\Solution\\system\\global\\ime\\IME_00", dir.file(L"src")};
  vkt_test::UiMessages messages;
};

TEST_F(EngineGenerator, PiecesHaveTheTargetLayoutAndASecondBuildRunsNothing) {
  ASSERT_EQ(item.GenCus(build.get(), nullptr), VKT_SUCCESS);
  // Each entry is a 16-bit index, a 32-bit length and the bytes. lv has 8 bytes for two 4-byte
  // longs, wv 6 for A, B and the end mark. sv has 16: the char 7, seven bytes of padding and the
  // 8-byte double.
  EXPECT_EQ(hexBytes(read(L"cus/IME_00.bin")),
            "00 00 08 00 00 00 01 00 00 00 02 00 00 00 "
            "01 00 06 00 00 00 41 00 42 00 00 00 "
            "02 00 10 00 00 00 07 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
  // The generated source declares what it calls and includes the item's
  // source by its full path.
  const std::string program = read(L"cus/IME_00/xiGenBin_wv.c");
  EXPECT_EQ(program.rfind("#include <stdio.h>\n#include <string.h>\n#include \"" +
                              plat::toUtf8(plat::resolvePath(dir.file(L"src/ime/v.c"))) + "\"\n\n",
                          0),
            0u)
      << program;

  useStandIn({});
  const std::size_t before = messages.lines.size();
  EXPECT_EQ(item.GenCus(build.get(), nullptr), VKT_SUCCESS_NOT_NEWER);
  EXPECT_EQ(read(L"stub.log"), "");
  for (std::size_t i = before; i < messages.lines.size(); ++i)
    EXPECT_EQ(messages.lines[i].find(L"Generate file"), std::wstring::npos);
}

TEST_F(EngineGenerator, ACompilerFailureKeepsThePreviousDataFile) {
  commSetTargetRunnerForTesting(&kNoRunner);  // the stand-in's programs are scripts
  // The length 7 is given because the text holds zero bytes, at which a plain C string would end.
  // It reads as index 9, length 1 and the byte 2A; the 9 is what the generator has to replace with
  // 0, 1 and 2.
  dir.write(L"piece.bin", std::string("\x09\x00\x01\x00\x00\x00\x2A", 7));
  useStandIn({{L"VKT_STUB_PROGRAM", dir.file(L"piece.bin")}});
  ASSERT_EQ(item.GenCus(build.get(), nullptr), VKT_SUCCESS);
  // Stale index words are replaced by each entry's position.
  EXPECT_EQ(hexBytes(read(L"cus/IME_00.bin")), "00 00 01 00 00 00 2A 01 00 01 00 00 00 2A 02 00 01 00 00 00 2A");
  EXPECT_NE(read(L"stub.log").find("-m32\n-malign-double\n-fshort-wchar\n"), std::string::npos);

  // Newer than the data file, however long the first build took.
  vkt_test::makeNewerThan(dir.file(L"src/ime/v.c"), {dir.file(L"cus/IME_00.bin")});
  useStandIn({{L"VKT_STUB_FAIL", L"1"}});
  // Clears what earlier builds may have collected, so that the text can be compared as a whole. It
  // names only lv, the first array: the build stops there and does not try wv and sv.
  CXResBase::SetBuildErrorText(nullptr);
  const std::string previous = read(L"cus/IME_00.bin");
  EXPECT_EQ(item.GenCus(build.get(), nullptr), VKT_ERR_UNSUCCESSFUL);
  std::wstring error;
  CXResBase::GetBuildErrorText(error);
  EXPECT_EQ(error, L"[IME][IME_00] Cannot create xiGenBin.exe for lv\r\n");
  EXPECT_EQ(read(L"cus/IME_00.bin"), previous);
}

TEST_F(EngineGenerator, NamesPlaceholdersAndTheSelectionFlag) {
  commSetTargetRunnerForTesting(&kNoRunner);
  useStandIn({{L"VKT_STUB_PROGRAM", dir.write(L"piece.bin", std::string(6, '\0'))}});
  struct Case {
    const char* name;
    std::vector<std::wstring> arrays;
    std::vector<std::wstring> selection;
    VKT_RESULT result;
    const char* data;  // null: no item data file
    bool compiled;
  };
  const std::vector<Case> cases = {
      {"not an identifier", {L"x;y"}, {}, VKT_ERR_UNSUCCESSFUL, nullptr, false},
      {"placeholder only", {L"NULL"}, {}, VKT_SUCCESS, "00 00 00 00 00 00", false},
      {"flag N", {L"lv"}, {L"other:Y", L"IME_00:N"}, VKT_SUCCESS, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts without output or log, so a data file or a log found afterwards comes from
    // this case alone.
    fs::remove_all(plat::toUtf8(dir.file(L"cus")));
    plat::removeFile(dir.file(L"stub.log"));
    item.DataMap()[L"v.c"] = c.arrays;
    EXPECT_EQ(item.GenCus(build.get(), &c.selection), c.result);
    if (c.data)
      EXPECT_EQ(hexBytes(read(L"cus/IME_00.bin")), c.data);
    else
      EXPECT_FALSE(plat::exists(dir.file(L"cus/IME_00.bin")));
    EXPECT_EQ(plat::exists(dir.file(L"stub.log")), c.compiled);
  }
  // The two later cases succeed and add nothing, so the text still tells of the first one, whose
  // name was turned down before any compiler ran.
  std::wstring error;
  CXResBase::GetBuildErrorText(error);
  EXPECT_EQ(error, L"[IME][IME_00] Invalid data array name x;y\r\n");
}

}  // namespace
