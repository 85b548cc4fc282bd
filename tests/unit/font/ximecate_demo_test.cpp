// The IME and handwriting categories of the example solution, through the
// client: the solution opens and saves back unchanged, the item data comes
// back and goes in through the item commands, the vendor table through the
// category commands, and the project build writes the IME and handwriting
// data files and the vendor header and links them as blocks 12 and 13.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>

#include "client/client.h"
#include "client/client_calls_engine.h"
#include "client/client_calls_solution.h"
#include "client/client_solution.h"
#include "libcommon/comm_process.h"
#include "libcommon/langcode.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/cus_blocks.h"
#include "support/hex_bytes.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

namespace fs = std::filesystem;

// The client calls address a node by its full path: a category path is the item path without its
// last part. These are plain wide literals, so where an item name is joined on below, one side is
// wrapped in std::wstring to make the plus work.
constexpr const wchar_t* kImeCate = L"\\Solution\\system\\global\\ime";
constexpr const wchar_t* kIme = L"\\Solution\\system\\global\\ime\\IME_00";
constexpr const wchar_t* kHwCate = L"\\Solution\\system\\global\\handwriting";
constexpr const wchar_t* kHw = L"\\Solution\\system\\global\\handwriting\\HW_00";

// Runs each test on a fresh copy of the example solution in a temporary folder, so a test may
// save, delete or build without touching the source tree. The body gets an open solution from
// SetUp and works only through that pointer, and TearDown closes whichever solution the pointer
// holds at the end.
class EngineDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path root = plat::toUtf8(dir.path());
    vkt_test::copyExampleSolution(root / "demo");
    vkt_test::copyProgramFiles(root);
    // The program files are copied and the language table is loaded before the solution is opened.
    // The table is shared by the whole process, which is why TearDown clears it again.
    LangCode_load();
    solution = Solution_create();
    // A failed ASSERT here makes gtest skip the test body but still run TearDown.
    ASSERT_EQ(Solution_open(solution, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
  }
  void TearDown() override {
    // The pointer is still null when SetUp stopped before Solution_create, so the close is
    // guarded.
    if (solution) Solution_close(&solution);
    LangCode_clear();
  }
  // Builds the global project with linking on and returns the result of the whole build. The
  // context is a plain record on the heap. It is zeroed first so that each field not set here
  // reads as zero or as an empty text.
  VKT_RESULT build() {
    auto context = std::make_unique<_VKT_BUILD_CONTEXT>();
    std::memset(context.get(), 0, sizeof *context);
    context->buildFlag = 1;
    context->link = 1;
    plat::copyToField(context->nodePath, 260, L"\\Solution\\system\\global");
    return Project_BuildAll(solution, *context);
  }
  // The order of these members matters: scope is initialised from dir.path(), so dir must be
  // declared first. Destruction runs the other way, so the scope ends before the temporary folder
  // goes.
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope{dir.path()};
  CXSolutionRoot* solution = nullptr;
};

TEST_F(EngineDemo, AnUnchangedSaveWritesNothingAndTheItemsAnswerThroughTheClient) {
  // The snapshot is taken after the open and before the save, so the comparison would also show a
  // file that the save rewrote with different contents or added.
  const auto before = vkt_test::snapshot(dir.file(L"demo"));
  ASSERT_EQ(Solution_saveAll(solution, L"\\Solution"), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.file(L"demo"))), std::vector<std::string>{});

  _VKT_IME_ITEMINFO ime;
  ASSERT_EQ(IMEItem_getData(solution, kIme, ime), VKT_SUCCESS);
  EXPECT_EQ(ime.vendor, L"0x01");
  EXPECT_EQ(ime.lang_type, L"0x0409");
  // The folder comes back as an absolute path with a closing slash, made of the resource folder,
  // the category name and the item's own subfolder.
  EXPECT_EQ(ime.folder, plat::resolvePath(dir.file(L"demo/system/global_Res")) + L"/ime/demo_input/");
  EXPECT_EQ(ime.sources, std::deque<std::wstring>{L"demo_ime.c"});
  // The arrays are kept per source file, in the order of the item file, so both names sit under
  // the one key demo_ime.c.
  EXPECT_EQ(ime.dataArrays[L"demo_ime.c"], (std::deque<std::wstring>{L"demo_ime_keys", L"demo_ime_words"}));

  _VKT_HANDWRITING_ITEMINFO hw;
  ASSERT_EQ(HandwritingItem_getData(solution, kHw, hw), VKT_SUCCESS);
  EXPECT_EQ(hw.languages, std::deque<std::wstring>{L"ENGLISH"});
  EXPECT_EQ(hw.vendor, L"0x02");

  // A set takes the description, the languages and the sources; the save
  // command writes them.
  hw.description = L"Latin & digits";
  hw.languages = {L"ENGLISH", L"FRENCH"};
  hw.sources = {L"demo_hw.c", L"extra.c"};
  // A new source needs its own entry in the map. The entry for demo_hw.c is still there because hw
  // was filled by the get above and is sent back changed, not built anew.
  hw.dataArrays[L"extra.c"] = {L"extra_data"};
  ASSERT_EQ(HandwritingItem_setData(solution, kHw, hw), VKT_SUCCESS);
  ASSERT_EQ(HandwritingItem_Save(solution, kHw), VKT_SUCCESS);
  _VKT_HANDWRITING_ITEMINFO back;
  ASSERT_EQ(HandwritingItem_getData(solution, kHw, back), VKT_SUCCESS);
  EXPECT_EQ(back.description, L"Latin & digits");
  EXPECT_EQ(back.languages, (std::deque<std::wstring>{L"ENGLISH", L"FRENCH"}));
  EXPECT_EQ(back.sources, (std::deque<std::wstring>{L"demo_hw.c", L"extra.c"}));
  // The file is read raw, so the ampersand must appear in its escaped XML form, while the get
  // above returned it plain.
  EXPECT_NE(dir.read(L"demo/system/global_Res/handwriting/HW_00.xml").find("<description>Latin &amp; digits</description>"),
            std::string::npos);

  std::vector<_VKT_VENDOR_INFO> vendors;
  ASSERT_EQ(IMECate_GetVendorItem(solution, kImeCate, vendors), VKT_SUCCESS);
  ASSERT_EQ(vendors.size(), 1u);
  EXPECT_EQ(plat::fromField(vendors[0].id, 256), L"VENDOR_DEMO_INPUT");
  EXPECT_EQ(plat::fromField(vendors[0].code, 32), L"0x01");
  std::deque<std::wstring> names;
  ASSERT_TRUE(HandwritingCate_getChildrenName(solution, kHwCate, names));
  EXPECT_EQ(names, std::deque<std::wstring>{L"HW_00"});
}

TEST_F(EngineDemo, NewItemsAndVendorsMadeThroughTheClientLoadBackAfterASave) {
  // The records below hold pointers to these rows, not copies, so the arrays must outlive both
  // NewItem calls. The IME and the handwriting record share the one source row.
  WCHAR sources[1][1024] = {};
  plat::copyToField(sources[0], 1024, L"new.c");
  WCHAR languages[1][1024] = {};
  plat::copyToField(languages[0], 1024, L"FRENCH");
  auto ime = std::make_unique<_VKT_IME_ITEMDATA>();
  std::memset(ime.get(), 0, sizeof *ime);
  plat::copyToField(ime->name, 260, L"IME_01");
  plat::copyToField(ime->lang_type, 256, L"0x040C");
  ime->sources = sources;
  ime->sourceCount = 1;
  ASSERT_TRUE(IMECate_NewItem(solution, kImeCate, *ime));
  auto hw = std::make_unique<_VKT_HANDWRITING_ITEMDATA>();
  std::memset(hw.get(), 0, sizeof *hw);
  plat::copyToField(hw->name, 260, L"HW_01");
  plat::copyToField(hw->vendor, 256, L"0x02");
  hw->sources = sources;
  hw->sourceCount = 1;
  hw->languages = languages;
  hw->languageCount = 1;
  ASSERT_TRUE(HandwritingCate_NewItem(solution, kHwCate, *hw));
  // Taking HW_00 out here is what leaves HW_01 as the only handwriting name after the reload.
  EXPECT_TRUE(HandwritingCate_deleteItem(solution, kHw));

  // The existing vendor is sent again together with the new one, and the reload below expects
  // exactly these two.
  std::vector<_VKT_VENDOR_INFO> vendors(2);
  for (int i = 0; i < 2; ++i) {
    plat::copyToField(vendors[i].code, 32, i == 0 ? L"0x01" : L"0x07");
    plat::copyToField(vendors[i].name, 1024, i == 0 ? L"Demo Input" : L"Seven");
    plat::copyToField(vendors[i].id, 256, i == 0 ? L"VENDOR_DEMO_INPUT" : L"VENDOR_SEVEN");
  }
  ASSERT_EQ(IMECate_SetVendorItem(solution, kImeCate, vendors), VKT_SUCCESS);
  // Saving the two categories is the only save in this test, so the items and vendors found after
  // the reopening must come from these two calls.
  ASSERT_TRUE(IMECate_Save(solution, kImeCate));
  ASSERT_TRUE(HandwritingCate_Save(solution, kHwCate));
  std::wstring file;
  ASSERT_TRUE(HandwritingItem_getFilePath(solution, kHwCate + std::wstring(L"\\HW_01"), file));
  EXPECT_EQ(file, plat::resolvePath(dir.file(L"demo/system/global_Res/handwriting/HW_01.xml")));

  // Closing and opening again drops everything held in memory, so the checks from here on read
  // what reached the files. TearDown then closes this second solution.
  Solution_close(&solution);
  solution = Solution_create();
  ASSERT_EQ(Solution_open(solution, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
  std::deque<std::wstring> names;
  ASSERT_TRUE(IMECate_getChildrenName(solution, kImeCate, names));
  // The second call adds to the names of the first instead of replacing them, hence one list with
  // the two IME items followed by HW_01.
  ASSERT_TRUE(HandwritingCate_getChildrenName(solution, kHwCate, names));
  EXPECT_EQ(names, (std::deque<std::wstring>{L"IME_00", L"IME_01", L"HW_01"}));
  _VKT_HANDWRITING_ITEMINFO made;
  ASSERT_EQ(HandwritingItem_getData(solution, kHwCate + std::wstring(L"\\HW_01"), made), VKT_SUCCESS);
  EXPECT_EQ(made.languages, std::deque<std::wstring>{L"FRENCH"});
  EXPECT_EQ(made.sources, std::deque<std::wstring>{L"new.c"});
  std::vector<_VKT_VENDOR_INFO> back;
  ASSERT_EQ(IMECate_GetVendorItem(solution, kImeCate, back), VKT_SUCCESS);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(plat::fromField(back[1].id, 256), L"VENDOR_SEVEN");
  _VKT_NODE_INFO info{};
  EXPECT_TRUE(IMEItem_getInfo(solution, kImeCate + std::wstring(L"\\IME_01"), info));
}

TEST_F(EngineDemo, TheBuildWritesBothDataFilesAndTheHeaderAndLinksThem) {
  ASSERT_EQ(build(), VKT_SUCCESS);
  // The cast gives null for a node that is not a project, and the ASSERT stops the test before the
  // pointer is used.
  auto* project = dynamic_cast<CXProject*>(CXSolution::GetProject(L"\\Solution\\system\\global"));
  ASSERT_NE(project, nullptr);
  const std::wstring cus = project->GetOutputFolders().projectCusFolder;
  std::string ime, hw, linked, item;
  ASSERT_TRUE(plat::readFile(cus + L"/IME.CUS", ime));
  ASSERT_TRUE(plat::readFile(cus + L"/HW.CUS", hw));
  ASSERT_TRUE(plat::readFile(cus + L"/LP_DEFAULT.CUS", linked));
  ASSERT_TRUE(plat::readFile(cus + L"/IME_00.bin", item));
  // Two pieces: ten 16-bit keys, then the word list "a\0an\0and\0" with its end.
  ASSERT_EQ(item.size(), 6u + 20 + 6 + 10);
  // A piece starts with six bytes: two index bytes, then the length as a 32-bit little-endian
  // number. Here 14 00 00 00 is 20, the ten 16-bit keys, and 30 00 is the first key, 0x0030.
  EXPECT_EQ(vkt_test::hexBytes(item.substr(0, 8)), "00 00 14 00 00 00 30 00");
  // One vendor 0x01 with one English engine of two arrays; its data follows.
  EXPECT_EQ(vkt_test::hexBytes(ime.substr(0, 14)), "01 01 00 01 09 04 01 00 00 00 00 00 00 00");
  // The item file goes into the category file whole, piece headers included, and as the last thing
  // in it.
  EXPECT_EQ(ime.substr(ime.size() - item.size()), item);
  // After two leading bytes comes the engine entry: index 00, vendor 02, one array as 01 00, and
  // data offset 0 in four bytes.
  EXPECT_EQ(vkt_test::hexBytes(hw.substr(0, 10)), "01 02 00 02 01 00 00 00 00 00");
  for (const auto& [kind, data] : {std::pair<std::uint8_t, std::string>{12, ime}, {13, hw}}) {
    const auto found = vkt_test::linkedBlock(linked, kind);
    ASSERT_TRUE(found.has_value()) << int(kind);
    // Only the front of the block is compared, so bytes after the data in the linked block do not
    // matter.
    EXPECT_EQ(found->substr(0, data.size()), data);
  }
  std::string header;
  ASSERT_TRUE(plat::readFile(cus + L"/global_ime_vendor.h", header));
  EXPECT_NE(header.find("VENDOR_DEMO_INPUT, \r\n"), std::string::npos);
  EXPECT_NE(header.find("#define IME_VENDOR_NUM 1\r\n"), std::string::npos);
  EXPECT_EQ(header.find("####"), std::string::npos);
}

TEST_F(EngineDemo, TheAutoLanguagePackListsTheEngines) {
  ASSERT_EQ(Solution_genLangPack_AutoMax(solution), VKT_SUCCESS);
  const std::string pack = dir.read(L"demo/lang_pack/demo/VKT_AutoMax.ini");
  // One search covers both sections, so their order, the CRLF line ends and the absence of other
  // lines between them are all checked together.
  EXPECT_NE(pack.find("[IME]\r\nDefault_Writing_Language=ENGLISH\r\nIME_00=IME_00\r\n[Handwriting]\r\nHandwriting_00=HW_00\r\n"),
            std::string::npos)
      << pack;
}

}  // namespace
