// The font category and its items inside the example solution (its global
// project gives the fonts folder): the type commands and the type list in
// the category file, new fonts and the shared fonts folder, the conversion
// through the converter stand-ins, the "MFCF" data file, fonts.html, and the
// example's own font opening, saving unchanged and linking as block 11.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "client/client.h"
#include "client/client_calls_font.h"
#include "client/client_calls_solution.h"
#include "client/client_solution.h"
#include "libcommon/comm_process.h"
#include "libcommon/langcode.h"
#include "model/font/xfontcate.h"
#include "model/lang/xlangcate.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/file_stamps.h"
#include "support/cus_blocks.h"
#include "support/hex_bytes.h"
#include "support/picture_files.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

namespace fs = std::filesystem;

// The categories that loadCate builds carry this name as well, although they are separate objects
// outside the solution tree. Client calls with this path reach the example's own category, and
// direct method calls reach the test's.
constexpr const wchar_t* kFontCateName = L"\\Solution\\system\\global\\font";

// One font item of a test category: its name, file, kind fields and languages.
struct Font {
  // Serves as the file name under cat/font, as the <item> entry and as the name by which a type's
  // font list refers to the font.
  std::string name;
  std::string file;        // FRFile
  std::string fields;      // the other elements
  std::string languages;   // <lang> elements
};

std::string ftgFields() { return "<path>.</path><width>0x08</width><height>0x10</height>"; }
// The row fields show up again in the results: row_start 0x4e becomes the converter's start code
// 0x4e00 and, with row_cont_num 2, the values 4E 00 02 00 in the data file's index. Width and
// height 0x10 become the size 16x16.
std::string bitmapFields(const std::string& format = "0x01") {
  return "<format>" + format +
         "</format><path>.</path><row_start>0x4e</row_start><row_cont_num>0x02</row_cont_num><width>0x10</width>"
         "<height>0x10</height><ascent>1</ascent><xheight>1</xheight><space_width>1</space_width>";
}

class FontDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path root = plat::toUtf8(dir.path());
    vkt_test::copyExampleSolution(root / "demo");
    vkt_test::copyProgramFiles(root);
    for (const char* tool : {"ulvane", "yarrick"}) {
      std::string name = tool;
      // Turns the first letter into a capital, so ulvane.sh is installed as Ulvane and yarrick.sh
      // as Yarrick. The file system may tell the two spellings apart.
      name[0] = static_cast<char>(name[0] - 'a' + 'A');
      fs::copy_file(fs::path(VKT_TEST_TOOLS_DIR) / (std::string(tool) + ".sh"), root / name);
      ::chmod((root / name).c_str(), 0755);
    }
    fs::create_directories(root / "console");
    fs::copy_file(fs::path(VKT_TEST_TOOLS_DIR) / "font_compress.sh", root / "console" / "fontcmp");
    ::chmod((root / "console" / "fontcmp").c_str(), 0755);
    commSetEnvironmentOverlay({{L"VKT_STUB_LOG", dir.file(L"stub.log")}});
    LangCode_load();
    solution = Solution_create();
    ASSERT_EQ(Solution_open(solution, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
    std::memset(&context, 0, sizeof context);
    // The base folder is that of the example's global project, which is how a category made by
    // loadCate comes to use the example's fonts folder although its own files lie under cat.
    plat::copyToField(context.baseFolder, 1024, dir.file(L"demo/system/global"));
    std::memset(build.get(), 0, sizeof *build);
    // Output of the test's categories goes to a folder of its own. The whole-project build in the
    // first test does not use this context but the project's own output folder.
    plat::copyToField(build->projectCusFolder, 512, dir.file(L"cus"));
    plat::copyToField(build->fontCusName, 512, L"FONT.CUS");
  }
  // The environment overlay, the mode flag and the language codes are shared by the process, so
  // they are reset here. The solution closes before the codes are cleared, the reverse of SetUp,
  // and the null check covers a SetUp that stopped before creating it.
  void TearDown() override {
    commSetEnvironmentOverlay({});
    CXSolution::SetTW3Mode(false);
    if (solution) Solution_close(&solution);
    LangCode_clear();
  }
  std::wstring fonts(const std::wstring& file = L"") const {
    return dir.file(L"demo/system/global_Res/fonts") + (file.empty() ? L"" : L"/" + file);
  }
  // A category of its own (beside the example's) over the example's fonts folder.
  std::unique_ptr<CXFontCate> loadCate(const std::vector<Font>& items, const std::string& types,
                                       VKT_RESULT expected = VKT_SUCCESS) {
    // The item files and the <item> list come from the same vector, so the order given by the test
    // is the item order, on which the order of the linked chunks depends.
    std::string list;
    for (const Font& f : items) {
      dir.write(L"cat/font/" + plat::fromUtf8(f.name) + L".xml",
                "<xfont><xdata><lang_list>" + f.languages + "</lang_list><file>" + f.file + "</file>" + f.fields +
                    "</xdata></xfont>");
      list += "<item>" + f.name + "</item>";
    }
    dir.write(L"cat/font.xml", "<xfont_cate><xdata><type_list>" + types + "</type_list><item_list>" + list +
                                   "</item_list></xdata></xfont_cate>");
    auto cate = std::make_unique<CXFontCate>(kFontCateName, &context);
    // This is an EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
    // A category whose load failed is handed back too, so that a test can look at what was left in
    // it.
    EXPECT_EQ(cate->Load(dir.file(L"cat/font.xml")), expected);
    return cate;
  }
  static std::string type(const std::string& name, const std::vector<std::string>& fonts) {
    std::string text = "<type name=\"" + name + "\"><font_list>";
    for (const std::string& f : fonts) text += "<font>" + f + "</font>";
    return text + "</font_list></type>";
  }
  std::string read(const std::wstring& file) const {
    std::string bytes;
    plat::readFile(file, bytes);
    return bytes;
  }
  std::string stubLog() const { return read(dir.file(L"stub.log")); }
  std::wstring buildError() const {
    std::wstring text;
    CXResBase::GetBuildErrorText(text);
    return text;
  }

  // Declared before the scope that takes its path, so the folder exists when the scope is set up
  // and is removed only after the scope has ended.
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope{dir.path()};
  CXSolutionRoot* solution = nullptr;
  _VKT_FILE_CONTEXT context;
  std::unique_ptr<_VKT_BUILD_CONTEXT> build = std::make_unique<_VKT_BUILD_CONTEXT>();
  vkt_test::UiMessages messages;
};

// ----- the example ---------------------------------------------------------------------------------

TEST_F(FontDemo, TheExampleSavesUnchangedBuildsItsFontAndLinksBlock11) {
  const auto before = vkt_test::snapshot(dir.file(L"demo"));
  ASSERT_EQ(Solution_saveAll(solution, L"\\Solution"), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.file(L"demo"))), std::vector<std::string>{});

  // A whole-project build needs a context that names the project node and asks for the link. The
  // fixture's context has neither and serves only for calls straight to a category.
  auto project = std::make_unique<_VKT_BUILD_CONTEXT>();
  std::memset(project.get(), 0, sizeof *project);
  project->buildFlag = 1;
  project->link = 1;
  plat::copyToField(project->nodePath, 260, L"\\Solution\\system\\global");
  ASSERT_EQ(Project_BuildAll(solution, *project), VKT_SUCCESS);
  auto* global = dynamic_cast<CXProject*>(CXSolution::GetProject(L"\\Solution\\system\\global"));
  ASSERT_NE(global, nullptr);
  const std::wstring cus = global->GetOutputFolders().projectCusFolder;
  const std::string data = read(cus + L"/FONT.CUS");
  // The length in each header leaves out its own first eight bytes. The file has 16 + 20 + 24 = 60
  // bytes and says 52; the font chunk has 24 and says 16, which is a 4-byte index field and 12
  // bytes of font.
  EXPECT_EQ(vkt_test::hexBytes(data),
            "4D 46 43 46 34 00 00 00 01 00 00 00 01 00 00 00 "             // MFCF, 52, one type, one font
            "46 43 41 54 0C 00 00 00 00 00 01 00 00 00 00 00 00 00 01 00 "  // FCAT main: FONT_00, an FTG font
            "46 4F 4E 54 10 00 00 00 00 00 00 00 "                        // FONT, 16, index 0
            "46 6F 4E 74 01 00 08 10 64 65 6D 6F");                       // the font's bytes
  const auto block = vkt_test::linkedBlock(read(cus + L"/LP_DEFAULT.CUS"), 11);
  ASSERT_TRUE(block.has_value());
  // Only the first data.size() bytes are compared, so the linked block may be longer than the font
  // file but has to begin with it.
  EXPECT_EQ(block->substr(0, data.size()), data);

  ASSERT_EQ(Solution_genLangPack_AutoMax(solution), VKT_SUCCESS);
  EXPECT_NE(dir.read(L"demo/lang_pack/demo/VKT_AutoMax.ini").find("[Font]\r\nFont_00=FONT_00\r\n[IME]"),
            std::string::npos);
}

// ----- types --------------------------------------------------------------------------------------

TEST_F(FontDemo, TheTypeCommandsEditTheTableAndTheSaveWritesIt) {
  std::deque<std::wstring> types;
  // Type names are told apart by case: "small" stays beside "Small", while the exact repeat of
  // "Small" falls away.
  ASSERT_TRUE(FontCate_SetFontTypeList(solution, kFontCateName, {L"Small", L"small", L"Small"}));
  ASSERT_TRUE(FontCate_GetFontTypeList(solution, kFontCateName, types));
  EXPECT_EQ(types, (std::deque<std::wstring>{L"Small", L"small"}));
  // Unlike the type names, a type's font list keeps repeats, and both entries reach the file.
  // Asked the other way round, the font still names its type only once.
  ASSERT_TRUE(FontCate_SetSupportFont(solution, kFontCateName, L"Small", {L"FONT_00", L"FONT_00"}));
  // An unknown type answers success but is not created: neither the list of the font's types nor
  // the saved file shows "nope".
  ASSERT_TRUE(FontCate_SetSupportFont(solution, kFontCateName, L"nope", {L"FONT_00"}));
  types.clear();
  ASSERT_TRUE(FontCate_GetSupportFontType(solution, kFontCateName + std::wstring(L"\\FONT_00"), types));
  EXPECT_EQ(types, std::deque<std::wstring>{L"Small"});
  std::deque<std::wstring> fontsOf;
  ASSERT_TRUE(FontCate_GetSupportFont(solution, kFontCateName, L"Small", fontsOf));
  EXPECT_EQ(fontsOf, (std::deque<std::wstring>{L"FONT_00", L"FONT_00"}));
  ASSERT_TRUE(FontCate_saveAll(solution, kFontCateName));
  EXPECT_NE(dir.read(L"demo/system/global_Res/font.xml")
                .find("\t\t<type_list>\r\n\t\t\t<type name=\"Small\">\r\n\t\t\t\t<font_list>\r\n"
                      "\t\t\t\t\t<font>FONT_00</font>\r\n\t\t\t\t\t<font>FONT_00</font>\r\n\t\t\t\t</font_list>\r\n"
                      "\t\t\t</type>\r\n\t\t\t<type name=\"small\">\r\n\t\t\t\t<font_list>\r\n\t\t\t\t</font_list>\r\n"
                      "\t\t\t</type>\r\n\t\t</type_list>\r\n\t\t<item_list>\r\n"),
            std::string::npos)
      << dir.read(L"demo/system/global_Res/font.xml");

  // A new type list empties every type.
  ASSERT_TRUE(FontCate_SetFontTypeList(solution, kFontCateName, {L"Small"}));
  fontsOf.clear();
  ASSERT_TRUE(FontCate_GetSupportFont(solution, kFontCateName, L"Small", fontsOf));
  EXPECT_TRUE(fontsOf.empty());

  // Unknown and placeholder codes fail; only the unknown one is logged as such.
  auto* cate = dynamic_cast<CXFontCate*>(CXSolution::GetProject(nullptr)->GetChildByName(L"font"));
  ASSERT_NE(cate, nullptr);
  for (std::uint32_t word : {0x04050001u, 0x0405000Au}) {
    _VKT_CMD_REQUEST request{};
    request.command = word;
    EXPECT_EQ(cate->ExcueteCMD(&request, nullptr, 0), VKT_ERR_UNSUCCESSFUL);
  }
}

TEST_F(FontDemo, ATypeWithoutNameFailsTheLoadAndASecondTypeOfANameIsDropped) {
  // The nameless type stands between two good ones to show where the load ends: "a" was already
  // taken in, "b" is never reached, and no item is loaded because the items follow the types.
  auto bad = loadCate({{"f1", "a.vux", "<path>.</path>", ""}}, type("a", {"f1"}) + "<type><font_list/></type>" +
                                                                 type("b", {}),
                      VKT_ERR_UNSUCCESSFUL);
  std::vector<std::wstring> types;
  bad->Types().GetFontTypeList(types);
  EXPECT_EQ(types, std::vector<std::wstring>{L"a"});
  EXPECT_TRUE(bad->GetChildren().empty());

  // The second "a" has an empty font list. If it replaced the first one or emptied it, f1 would be
  // missing below.
  auto cate = loadCate({{"f1", "a.vux", "<path>.</path>", ""}}, type("a", {"f1"}) + type("a", {}));
  std::vector<std::wstring> fonts;
  cate->Types().GetFontList(L"a", fonts);
  EXPECT_EQ(fonts, std::vector<std::wstring>{L"f1"});
}

TEST_F(FontDemo, DeletingAFontTakesItOutOfEveryTypeBeforeTheFileIsSaved) {
  auto cate = loadCate({{"f1", "a.vux", "<path>.</path>", ""}, {"f2", "b.vux", "<path>.</path>", ""}},
                       type("a", {"f1", "f2"}) + type("b", {"f1"}));
  _VKT_CMD_REQUEST request{};
  // The delete command takes the path of the item and not of the category, but it is executed by
  // the category, which also owns the type table.
  request.command = VKT_CMD_FONTCATE_DELETE;
  plat::copyToField(request.nodePath, 260, kFontCateName + std::wstring(L"\\f1"));
  ASSERT_EQ(cate->ExcueteCMD(&request, nullptr, 0), VKT_SUCCESS);
  std::vector<std::wstring> a, b;
  cate->Types().GetFontList(L"a", a);
  cate->Types().GetFontList(L"b", b);
  EXPECT_EQ(a, std::vector<std::wstring>{L"f2"});
  EXPECT_TRUE(b.empty());
  // The file is read without a save call in between, so the delete command itself wrote it, and
  // the types in it no longer name f1.
  const std::string file = dir.read(L"cat/font.xml");
  EXPECT_EQ(file.find("<font>f1</font>"), std::string::npos) << file;
  EXPECT_NE(file.find("<font>f2</font>"), std::string::npos) << file;
}

// ----- new fonts ---------------------------------------------------------------------------------------

TEST_F(FontDemo, ANewFontIsCopiedIntoTheSharedFontsFolderOnlyWhenItIsNotThere) {
  dir.write(L"outside/n1.vux", "one");
  // The four sources cover the ways a file can lie: outside the folder, in a subfolder of it, in a
  // folder whose name merely begins the same, and outside with a name already taken by other
  // content.
  dir.write(L"demo/system/global_Res/fonts/sub/n2.vux", "two");
  dir.write(L"demo/system/global_Res/fonts2/n3.vux", "three");
  dir.write(L"demo/system/global_Res/fonts/n4.vux", "old");
  dir.write(L"other/n4.vux", "new");
  struct Case {
    const wchar_t* name;
    std::wstring source;
    bool made;
    const wchar_t* path;
  };
  const std::vector<Case> cases = {
      {L"n1", dir.file(L"outside/n1.vux"), true, L"."},
      {L"n2", fonts(L"sub/n2.vux"), true, L".\\sub"},
      {L"n3", dir.file(L"demo/system/global_Res/fonts2/n3.vux"), true, L"."},
      {L"n4", dir.file(L"other/n4.vux"), false, nullptr},
  };
  for (const Case& c : cases) {
    _VKT_FONT_NEWITEM item{};
    plat::copyToField(item.name, 260, c.name);
    plat::copyToField(item.id, 256, std::wstring(L"ID ") + c.name);
    plat::copyToField(item.source, 256, c.source);
    // Taken anew in each round, because the accepted fonts before it have already changed the demo
    // folder. For the refused font the comparison then shows that nothing at all was written.
    const auto before = vkt_test::snapshot(dir.file(L"demo"));
    EXPECT_EQ(FontCate_NewItem(solution, kFontCateName, item), c.made) << c.name;
    if (!c.made) {
      EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.file(L"demo"))), std::vector<std::string>{});
      continue;
    }
    _VKT_FONT_DATABLOCK data{};
    ASSERT_TRUE(FontItem_GetDataBlock(solution, kFontCateName + std::wstring(L"\\") + c.name, data));
    // The stored path is relative to the fonts folder and uses backslashes: a font copied there
    // gets ".", one already in a subfolder keeps its place as ".\sub".
    EXPECT_EQ(plat::fromField(data.Path, 1024), c.path) << c.name;
  }
  EXPECT_EQ(read(fonts(L"n1.vux")), "one");
  // n2 already lay inside the shared folder, so no second copy may appear at its top level. Its
  // full path below is put together from the fonts folder, the relative path and the file name.
  EXPECT_FALSE(fs::exists(plat::toUtf8(fonts(L"n2.vux"))));
  EXPECT_EQ(read(fonts(L"n3.vux")), "three");
  // The existing file wins: a font with the same file name is refused rather than overwriting
  // content that other items may use.
  EXPECT_EQ(read(fonts(L"n4.vux")), "old");
  std::wstring file;
  ASSERT_TRUE(FontItem_getFontFullPath(solution, kFontCateName + std::wstring(L"\\n2"), file));
  EXPECT_EQ(file, plat::resolvePath(fonts(L"sub/n2.vux")));
}

// ----- conversion and link -------------------------------------------------------------------------------

TEST_F(FontDemo, CopiedAndConvertedFontsBecomeChunksTheDataFileIndexes) {
  dir.write(L"demo/system/global_Res/fonts/ten.ftg", "FoNt012345");
  dir.write(L"demo/system/global_Res/fonts/Abc.Bdf", "bdf");
  dir.write(L"demo/system/global_Res/fonts/row.bmp", "bmp");
  auto cate = loadCate({{"ten", "ten.ftg", ftgFields(), ""},
                        {"abc", "Abc.Bdf", bitmapFields("0x11"), ""},
                        {"row", "row.bmp", bitmapFields(), ""}},
                       type("t", {"ten", "abc", "row"}));
  // The link list differs from the items on purpose: ROW has another case than row, ten comes
  // twice and abc is not named. abc still gets its chunk file, but only the named fonts go into
  // FONT.CUS.
  const std::vector<std::wstring> names = {L"ten", L"ROW", L"ten"};
  ASSERT_EQ(cate->BuildAll(build.get(), &names), VKT_SUCCESS_REBUILT);
  // A .ftg font is taken over as it is: the tag, the length 14 for the 4-byte index field and ten
  // bytes of font, the index, then the file's own bytes.
  EXPECT_EQ(vkt_test::hexBytes(read(dir.file(L"cus/ten.cus"))),
            "46 4F 4E 54 0E 00 00 00 00 00 00 00 46 6F 4E 74 30 31 32 33 34 35");
  EXPECT_EQ(read(dir.file(L"cus/abc.cus")).substr(12), "YRK!bdf");
  EXPECT_EQ(read(dir.file(L"cus/row.cus")).substr(8), std::string("\x02\x00\x00\x00", 4) + "ULV!bmp");
  // The .Bdf converter is given only the path, and its ending is recognised in mixed case. The
  // .bmp converter also gets the size 16x16 and the start code 0x4e00, made from row 0x4e.
  EXPECT_EQ(stubLog(), plat::toUtf8(fonts(L"Abc.Bdf")) + "\n\n" + plat::toUtf8(fonts(L"row.bmp")) +
                           "\n-f\n-d\n16x16\n-s\n0x4e00\n\n");
  // The converters' side files and the binaries are gone.
  for (const wchar_t* left : {L"Abc.wid", L"Abc.map", L"Abc.qad", L"row.qad", L"row.bmp.bmp", L"row.bmp.txt"})
    EXPECT_FALSE(fs::exists(plat::toUtf8(fonts(left)))) << plat::toUtf8(left);

  // Items in item order, each once per name it matches: ten, ten, row.
  const std::string data = read(dir.file(L"cus/FONT.CUS"));
  // The index part has one 8-byte entry per linked font after the type's index and count: 12 + 3 *
  // 8 = 36 bytes, of which 28 are stated. The last entry carries the rows of the bitmap font; the
  // two for ten have none.
  EXPECT_EQ(vkt_test::hexBytes(data.substr(0, 52)),
            "4D 46 43 46 6B 00 00 00 01 00 00 00 03 00 00 00 "
            "46 43 41 54 1C 00 00 00 00 00 03 00 "
            "00 00 00 00 00 00 01 00 01 00 00 00 00 00 01 00 02 00 4E 00 02 00 00 00");
  // The chunks follow with their index words 0, 1, 2.
  ASSERT_EQ(data.size(), 16u + 36 + 22 + 22 + 19);
  EXPECT_EQ(data.substr(52 + 8, 2), std::string("\x00\x00", 2));
  EXPECT_EQ(data.substr(52 + 22 + 8, 2), std::string("\x01\x00", 2));
  EXPECT_EQ(data.substr(52 + 44 + 8, 2), std::string("\x02\x00", 2));

  // Nothing changed: no conversion, no "Generate cus" line, the file as before.
  messages.lines.clear();
  // The plain success code, in contrast to the rebuilt one of the first run, tells the caller that
  // nothing had to be made again.
  ASSERT_EQ(cate->BuildAll(build.get(), &names), VKT_SUCCESS);
  EXPECT_FALSE(messages.Has(L": Generate cus"));
  EXPECT_EQ(read(dir.file(L"cus/FONT.CUS")), data);
}

TEST_F(FontDemo, ALinkWithoutTypesOrItemsAndTheLinkNameChecks) {
  auto cate = loadCate({{"font1", "f.vux", "<path>.</path>", ""}}, type("main", {"font1"}));
  dir.write(L"demo/system/global_Res/fonts/f.vux", "v");
  const std::vector<std::wstring> none;
  // This overwrites cat/font.xml, but the category loaded before it works from what it has in
  // memory and is not affected.
  auto empty = loadCate({}, "");
  ASSERT_EQ(empty->BuildAll(build.get(), &none), VKT_SUCCESS_REBUILT);
  // Without types and fonts only the 16-byte header remains: the tag, the length 8 for the two
  // counts, and both counts zero.
  EXPECT_EQ(vkt_test::hexBytes(read(dir.file(L"cus/FONT.CUS"))), "4D 46 43 46 08 00 00 00 00 00 00 00 00 00 00 00");

  const std::vector<std::wstring> missing = {L"font1", L"x"};
  messages.lines.clear();
  // The names are checked before anything is converted, so even the known font1 gets no chunk when
  // another name in the list is not found.
  EXPECT_EQ(cate->BuildAll(build.get(), &missing), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L": x not found. Please update language packs.\r\n"));
  EXPECT_FALSE(fs::exists(plat::toUtf8(dir.file(L"cus/font1.cus"))));

  const std::vector<std::wstring> upper = {L"Font1"};
  ASSERT_EQ(cate->BuildAll(build.get(), &upper), VKT_SUCCESS_REBUILT);
  // The header, an index of 8 + 4 + 8 bytes for one type with one font, and a chunk of 12 bytes
  // plus the single byte "v". The name Font1 was matched to the item font1 without regard to case.
  EXPECT_EQ(read(dir.file(L"cus/FONT.CUS")).size(), 16u + 20 + 13);

  // The type exists but lists only "other", so font1 belongs to no type and could not be indexed.
  // The message shows the name as the link list spells it, not as the item does.
  auto untyped = loadCate({{"font1", "f.vux", "<path>.</path>", ""}}, type("main", {"other"}));
  messages.lines.clear();
  EXPECT_EQ(untyped->BuildAll(build.get(), &upper), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"[Font1]: : Lose of font type. Please assign font type in Font-Type Manager.\r\n"));
}

TEST_F(FontDemo, AFailingConverterStopsTheBuildAndKeepsTheDataFile) {
  dir.write(L"demo/system/global_Res/fonts/f.bmp", "bmp");
  dir.write(L"cus/FONT.CUS", "previous");
  dir.write(L"cus/f.cus", "stale");
  auto cate = loadCate({{"f", "f.bmp", bitmapFields(), ""}}, type("t", {"f"}));
  // The stale chunk is older than the font, so the font converts.
  vkt_test::makeOld(dir.file(L"cus/f.cus"));
  // Setting an overlay replaces the one from SetUp, so the log variable has to be given again
  // beside the failure switch.
  commSetEnvironmentOverlay({{L"VKT_STUB_LOG", dir.file(L"stub.log")}, {L"VKT_STUB_FAIL", L"1"}});
  CXResBase::SetBuildErrorText(nullptr);
  const std::vector<std::wstring> names = {L"f"};
  EXPECT_EQ(cate->BuildAll(build.get(), &names), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(buildError(), L"[Font]: [f] Generate QAD fail!\r\n");
  // The old chunk is gone after the failure, so the next build cannot take it for a finished one.
  // The linked data file, in contrast, stays as it was until a link succeeds.
  EXPECT_FALSE(fs::exists(plat::toUtf8(dir.file(L"cus/f.cus"))));
  EXPECT_EQ(read(dir.file(L"cus/FONT.CUS")), "previous");

  // A converter that writes nothing: the binary is missing.
  commSetEnvironmentOverlay({{L"VKT_STUB_LOG", dir.file(L"stub.log")}, {L"VKT_STUB_NOOUT", L"1"}});
  EXPECT_EQ(cate->BuildAll(build.get(), &names), VKT_ERR_UNSUCCESSFUL);
  // The converter reported success here, so the missing output is noticed by looking for the file.
  // The exact comparison also shows that the text of the first failure does not carry over into
  // the second build.
  EXPECT_EQ(buildError(), L"[Font]: [f] " + plat::resolvePath(fonts(L"f.qad")) + L" QAD not exist!\r\n");
}

TEST_F(FontDemo, BitmapBinariesAreCompressedFromTheSizeLimitInTheConsolesFolder) {
  auto ini = read(dir.file(L"VKT.INI"));
  const auto at = ini.find("FONT_CO=");
  // The replaced stretch runs from FONT_CO= through the 13 characters of FONT_CONSOLE=, with
  // whatever stood between them. It relies on the keys coming in this order; FONT_CO= itself
  // cannot match inside FONT_CONSOLE=.
  ini.replace(at, ini.find("FONT_CONSOLE=", at) - at + 13,
              "FONT_CO=DEMO_FEATURE\r\nQAD_SIZE_LIMIT=4096\r\nFONT_CONSOLE=console/fontcmp");
  dir.write(L"VKT.INI", ini);
  // The bitmap stand-in adds four bytes.
  dir.write(L"demo/system/global_Res/fonts/small.bmp", std::string(3996, 's'));
  dir.write(L"demo/system/global_Res/fonts/large.bmp", std::string(4996, 'l'));
  auto cate = loadCate({{"small", "small.bmp", bitmapFields(), ""}, {"large", "large.bmp", bitmapFields(), ""}},
                       type("t", {"small", "large"}));
  const std::vector<std::wstring> names = {L"small", L"large"};
  ASSERT_EQ(cate->BuildAll(build.get(), &names), VKT_SUCCESS_REBUILT);
  EXPECT_EQ(read(dir.file(L"cus/small.cus")).size(), 12u + 4000);
  // The marks show the order of the steps: the converter's ULV! is inside what the compressor
  // received, and its own CMP! stands in front.
  EXPECT_EQ(read(dir.file(L"cus/large.cus")).substr(12, 8), "CMP!ULV!");
  const std::string log = stubLog();
  // The compressor gets the full path of the binary because it runs with its own folder as the
  // working directory, where a relative path would lead elsewhere.
  EXPECT_NE(log.find(plat::toUtf8(plat::resolvePath(fonts(L"large.qad"))) + "\ncwd=" +
                     plat::toUtf8(plat::resolvePath(dir.file(L"console"))) + "\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find(plat::toUtf8(fonts(L"small.qad"))), std::string::npos);

  // Without the console the build goes on uncompressed with a warning.
  fs::remove(plat::toUtf8(dir.file(L"console/fontcmp")));
  // Without this clean the chunks would count as up to date, no font would be converted, and the
  // missing console would go unnoticed.
  cate->CleanCus(build.get());
  messages.lines.clear();
  ASSERT_EQ(cate->BuildAll(build.get(), &names), VKT_SUCCESS_REBUILT);
  EXPECT_TRUE(messages.Has(L"[Warning]: Can not find font compress file console ("));
  EXPECT_EQ(read(dir.file(L"cus/large.cus")).substr(12, 4), "ULV!");
}

// ----- clean and translation export ------------------------------------------------------------------

TEST_F(FontDemo, TheCleanKeepsTheEncryptedFontWhichTheTranslationExportNeeds) {
  auto* cate = dynamic_cast<CXFontCate*>(CXSolution::GetProject(nullptr)->GetChildByName(L"font"));
  ASSERT_NE(cate, nullptr);
  // Dummy outputs under the names the clean looks for. It goes by name and does not need a build
  // before it.
  dir.write(L"cus/FONT_00.cus", "x");
  dir.write(L"cus/FONT.CUS", "x");
  ASSERT_EQ(cate->CleanCus(build.get()), VKT_SUCCESS);
  EXPECT_FALSE(fs::exists(plat::toUtf8(dir.file(L"cus/FONT_00.cus"))));
  EXPECT_FALSE(fs::exists(plat::toUtf8(dir.file(L"cus/FONT.CUS"))));
  ASSERT_TRUE(fs::exists(plat::toUtf8(fonts(L"demo.enc"))));

  // The translation version carries the encrypted file, while its item file still names demo.ftg.
  // This is why the clean above has to leave demo.enc alone: the export only copies it.
  ASSERT_EQ(cate->ExportTranlationVersion(dir.file(L"tv"), L"x"), VKT_SUCCESS);
  EXPECT_EQ(dir.read(L"tv_Res/fonts/demo.enc"), read(fonts(L"demo.enc")));
  EXPECT_NE(dir.read(L"tv/project/font/FONT_00.xml").find("<file>demo.ftg</file>"), std::string::npos);
  EXPECT_EQ(dir.read(L"tv/project/font/FONT_00.xml").find("description"), std::string::npos);

  fs::remove(plat::toUtf8(fonts(L"demo.enc")));
  // Removes the result of the first export, so that a FONT_00.xml found afterwards could only come
  // from the failed one.
  fs::remove_all(plat::toUtf8(dir.file(L"tv")));
  EXPECT_EQ(cate->ExportTranlationVersion(dir.file(L"tv"), L"x"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"[Font]: [FONT_00] " + fonts(L"demo.enc") + L" not exist!\r\n"));
  EXPECT_FALSE(fs::exists(plat::toUtf8(dir.file(L"tv/project/font/FONT_00.xml"))));
}

// ----- report --------------------------------------------------------------------------------------------

TEST_F(FontDemo, TheReportNamesFormatsAndEscapesItsCells) {
  // The formats are given without the 0x prefix and are still read as hex, as F0 shows. One font
  // per format name is enough; the 7 fits none of them and has to come out as Unknown.
  auto cate = loadCate({{"p", "p.bmp", bitmapFields("11"), "<lang>a&lt;b</lang>"},
                        {"c", "c.bmp", bitmapFields("F0"), ""},
                        {"x", "x.bmp", bitmapFields("01"), ""},
                        {"u", "u.bmp", bitmapFields("7"), ""}},
                       "");
  // A font file that is there is linked, one that is missing only named.
  dir.write(L"demo/system/global_Res/fonts/p.bmp", "BM");
  std::wstring file;
  ASSERT_EQ(cate->GenReport(file), VKT_SUCCESS);
  EXPECT_EQ(file, dir.file(L"demo/system/global") + L"/fonts.html");
  const std::string html = read(file);
  // The language reaches the item as a<b, since the XML reader resolves the entity, and must be
  // escaped again for the page. Each language is followed by a <br>, and the numbers appear as
  // written in the item file.
  EXPECT_NE(html.find("<tr>\n<td>p</td>\n<td><a href=\"file://" + plat::toUtf8(fonts(L"p.bmp")) +
                      "\">p.bmp</a></td>\n<td>a&lt;b<br></td>\n<td>Propotional</td>\n<td>0x4e</td>\n<td>0x02</td>\n"
                      "<td>0x10</td>\n<td>0x10</td>\n</tr>\n"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<tr>\n<td>c</td>\n<td>c.bmp</td>\n"), std::string::npos) << html;
  EXPECT_NE(html.find("<td>Cursor</td>"), std::string::npos);
  EXPECT_NE(html.find("<td>Fixed</td>"), std::string::npos);
  EXPECT_NE(html.find("<td>Unknown</td>"), std::string::npos);
}

// ----- the string-length check ----------------------------------------------------------------------------

// A string as the language files hold it: 0x90, the length and the UTF-16
// units, each as two "\xHH" bytes, high first.
std::string escaped(const std::string& ascii) {
  // Writes one byte as text with two hex digits: the letter H, 0x48, becomes \x48.
  auto hex = [](unsigned v) {
    const char* digits = "0123456789ABCDEF";
    return std::string("\\x") + digits[(v >> 4) & 0xF] + digits[v & 0xF];
  };
  // "Hi" becomes \x90\x00\x02\x00\x48\x00\x69. The high byte of the length is fixed at zero, so
  // the helper is good for up to 255 characters.
  std::string text = "\\x90" + hex(0) + hex(static_cast<unsigned>(ascii.size()));
  for (char c : ascii) text += hex(0) + hex(static_cast<unsigned char>(c));
  return text;
}

TEST_F(FontDemo, TheStringLengthCheckMeasuresWithTheGlyphSheetBesideTheBDFFont) {
  // The files are edited on disk from here on, so the open solution is closed first. Otherwise its
  // model would keep the old content and could write it back.
  Solution_close(&solution);
  // Layout L: font type "main", one row of 40 pixels.
  std::string lang = dir.read(L"demo/system/global_Res/lang.xml");
  const std::string layoutsEnd = "\t</layout_list>";
  ASSERT_NE(lang.find(layoutsEnd), std::string::npos);
  lang.insert(lang.find(layoutsEnd),
              "\t\t<layout>\r\n\t\t\t<name>L</name>\r\n\t\t\t<font>main</font>\r\n"
              "\t\t\t<row_list>\r\n\t\t\t\t<row>40</row>\r\n\t\t\t</row_list>\r\n\t\t</layout>\r\n");
  const std::size_t common = lang.find("<id_list type=\"common\"");
  ASSERT_NE(common, std::string::npos);
  // The new identifiers go right after the opening line of the common list. The strings for them
  // are added to ENGLISH.xml below under the same two names.
  lang.insert(lang.find('\n', common) + 1,
              "\t\t\t<id_item>\r\n\t\t\t\t<id>TXT_L_LONG</id>\r\n\t\t\t\t<description>d</description>\r\n"
              "\t\t\t</id_item>\r\n\t\t\t<id_item>\r\n\t\t\t\t<id>TXT_L_SHORT</id>\r\n"
              "\t\t\t\t<description>d</description>\r\n\t\t\t</id_item>\r\n");
  dir.write(L"demo/system/global_Res/lang.xml", lang);
  std::string english = dir.read(L"demo/system/global_Res/lang/ENGLISH.xml");
  english.insert(english.find("\t\t<label>"), "\t\t<label>\r\n\t\t\t<id>TXT_L_LONG</id>\r\n\t\t\t<string>" +
                                                   escaped("WWWWWW") + "</string>\r\n\t\t</label>\r\n" +
                                                   "\t\t<label>\r\n\t\t\t<id>TXT_L_SHORT</id>\r\n\t\t\t<string>" +
                                                   escaped("Hi") + "</string>\r\n\t\t</label>\r\n");
  dir.write(L"demo/system/global_Res/lang/ENGLISH.xml", english);
  // A fixed 8 x 8 font of the codes 0 to 255: its sheet is 256 cells in one row.
  dir.write(L"demo/system/global_Res/fonts/main.bdf", "STARTFONT 2.1\n");
  // The sheet has the same name as the .bdf file and lies beside it. It is 256 * 8 = 2048 pixels
  // wide and 8 high, one cell for each code.
  dir.write(L"demo/system/global_Res/fonts/main.bmp",
            vkt_test::bmpFile(256 * 8, 8, 24, std::vector<vkt_test::Rgba>(256 * 8 * 8, vkt_test::Rgba{0, 0, 0, 255})));
  dir.write(L"demo/system/global_Res/font/MAIN.xml",
            "<xfont><xdata><lang_list/><file>main.bdf</file><format>0x01</format><path>.</path>"
            "<row_start>0x00</row_start><row_cont_num>0x01</row_cont_num><width>0x08</width><height>0x08</height>"
            "<ascent>7</ascent><xheight>4</xheight><space_width>4</space_width></xdata></xfont>");
  std::string cateFile = dir.read(L"demo/system/global_Res/font.xml");
  // The 20 characters are the length of the replaced element. The example's type "main" now leads
  // to MAIN instead of FONT_00, and the layout asks for just that type; the font also has to be
  // listed as an item to be loaded.
  cateFile.replace(cateFile.find("<font>FONT_00</font>"), 20, "<font>MAIN</font>");
  cateFile.insert(cateFile.find("\t\t</item_list>"), "\t\t\t<item>MAIN</item>\r\n");
  dir.write(L"demo/system/global_Res/font.xml", cateFile);
  solution = Solution_create();
  ASSERT_EQ(Solution_open(solution, dir.file(L"demo/demo.xml")), VKT_SUCCESS);

  auto* lang_cate = dynamic_cast<CXLangCate*>(CXSolution::GetLangCate());
  ASSERT_NE(lang_cate, nullptr);
  std::wstring file;
  lang_cate->GenReportVerifyStringLength(file);
  const std::string bytes = read(dir.file(L"demo/system/global/ENGLISH_verifystringlength.html"));
  // Stops the test if the page is missing or empty, because substr(2) on a shorter string throws.
  // The two bytes skipped are the byte order mark in front of the UTF-16 text.
  ASSERT_GT(bytes.size(), 2u);
  const std::wstring page = plat::fromUtf16LEBytes(bytes.substr(2));
  // With cells 8 pixels wide, six letters W need 48 pixels and exceed the row of 40, while "Hi"
  // needs 16. Only strings that are too long are listed, so the short one must not appear at all.
  EXPECT_NE(page.find(L"<td>TXT_L_LONG</td>\n<td>WWWWWW</td>\n<td>over length</td>"), std::wstring::npos) << plat::toUtf8(page);
  EXPECT_EQ(page.find(L"TXT_L_SHORT"), std::wstring::npos) << plat::toUtf8(page);
}

}  // namespace
