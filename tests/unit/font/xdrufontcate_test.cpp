// The DRU font category and its items inside the example solution: the item
// file's languages, new items whose source must lie in the DRU source folder,
// the get and set commands, the export, the category's type table that never
// reaches its file, the clean and the report.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "client/client.h"
#include "client/client_calls_font.h"
#include "client/client_calls_solution.h"
#include "client/client_solution.h"
#include "libcommon/langcode.h"
#include "model/font/xdrufontcate.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/build_context.h"
#include "support/example_solution.h"
#include "support/requests.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

namespace fs = std::filesystem;

// Node paths name a place in the solution tree and use backslashes, each doubled here by the C++
// escape. They are not disk paths: this category's items lie on disk under
// demo/system/global_Res/drufont.
constexpr const wchar_t* kCate = L"\\Solution\\system\\global\\drufont";
constexpr const wchar_t* kItem = L"\\Solution\\system\\global\\drufont\\DRU_00";

class DRUFontDemo : public vkt_test::ExampleSolutionTest {
 protected:
  // The path is resolved because the item's folder is compared with it as text, and it ends in a
  // slash so that a test can append a file name directly, as in sources() + L"a.c".
  std::wstring sources() const { return plat::resolvePath(dir.file(L"demo/system/global_Res/drufont")) + L"/"; }
  std::string itemFile(const std::wstring& name) const {
    return dir.read(L"demo/system/global_Res/drufont/" + name + L".xml");
  }
  // Looks the category up anew on each call. The object belongs to the open solution, so a pointer
  // kept across open() would refer to the tree that was open before. The result is null when the
  // child is absent or of another type, and the callers here use it without a check.
  CXDRUFontCate* cate() const {
    return dynamic_cast<CXDRUFontCate*>(CXSolution::GetProject(nullptr)->GetChildByName(L"drufont"));
  }
  // Asks through the category's command entry rather than a client call and turns the reply into a
  // list: the header's recordCount gives the number of names, and record i holds the i-th. An
  // empty table gives an empty vector.
  std::vector<std::wstring> types() const {
    std::vector<std::uint8_t> reply(65536);
    auto request = vkt_test::makeRequest(VKT_CMD_DRUFONTCATE_GET_TYPES, kCate);
    EXPECT_EQ(cate()->ExcueteCMD(request.get(), reply.data(), static_cast<std::uint32_t>(reply.size())),
              VKT_SUCCESS);
    std::vector<std::wstring> names;
    for (std::uint64_t i = 0; i < vktReplyHeader(reply.data())->recordCount; ++i)
      names.push_back(vkt_test::replyText(reply, i));
    return names;
  }
  // The new-item command with one source (none when empty) and a language.
  bool newItem(const std::wstring& name, const std::wstring& source, const std::wstring& language = L"") {
    // The record only points at this array, so it has to stay alive until DRUFontCate_NewItem
    // returns. One row is enough because at most one source is passed.
    WCHAR list[1][1024] = {};
    plat::copyToField(list[0], 1024, source);
    auto record = std::make_unique<_VKT_DRUFONT_ITEMDATA>();
    std::memset(record.get(), 0, sizeof *record);
    plat::copyToField(record->name, 260, name);
    plat::copyToField(record->language, 256, language);
    // An empty source becomes a null pointer with a count of 0, which is how the "none" case below
    // asks for an item without any source.
    record->sources = source.empty() ? nullptr : list;
    record->sourceCount = source.empty() ? 0 : 1;
    return DRUFontCate_NewItem(solution, kCate, *record);
  }
  vkt_test::UiMessages messages;
};

TEST_F(DRUFontDemo, TheExampleSavesUnchangedAndItsItemAnswersTheGetAndSet) {
  // The snapshot is taken before the save, so an empty list of changed files means that loading
  // and saving the example loses and reorders nothing in it.
  const auto before = vkt_test::snapshot(dir.file(L"demo"));
  ASSERT_EQ(Solution_saveAll(solution, L"\\Solution"), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.file(L"demo"))), std::vector<std::string>{});

  _VKT_DRUFONT_ITEMINFO info;
  ASSERT_EQ(DRUFontItem_getData(solution, kItem, info), VKT_SUCCESS);
  EXPECT_EQ(info.folder, sources());
  EXPECT_EQ(info.language, L"ENGLISH");
  EXPECT_EQ(info.width, L"16");
  EXPECT_EQ(info.sources, std::deque<std::wstring>{L"dru_demo.c"});
  EXPECT_EQ(info.dataArrays[L"dru_demo.c"], std::deque<std::wstring>{L"dru_demo_glyphs"});

  // The set takes width, height and the sources; the languages stay.
  info.width = L"24";
  info.height = L"20";
  // The source list and the array map go together: each file named here has its array names in
  // dataArrays under the same file name.
  info.sources = {L"dru_demo.c", L"more.c"};
  info.dataArrays[L"more.c"] = {L"more_glyphs"};
  // Set and save are two steps. The file is read back only after the save, so the text checked
  // below is what the item wrote from the values just set.
  ASSERT_EQ(DRUFontItem_setData(solution, kItem, info), VKT_SUCCESS);
  ASSERT_EQ(DRUFontItem_Save(solution, kItem), VKT_SUCCESS);
  const std::string text = itemFile(L"DRU_00");
  // One search string covers the languages, the width and the height, so it proves their order,
  // the tab depth and the CRLF line ends as well as the values. ENGLISH must still be there
  // although the set changed the other fields.
  EXPECT_NE(text.find("\t\t<lang_list>\r\n\t\t\t<lang>ENGLISH</lang>\r\n\t\t</lang_list>\r\n\t\t<width>24</width>\r\n"
                      "\t\t<height>20</height>\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<source file=\"more.c\">"), std::string::npos) << text;
  std::wstring file;
  ASSERT_TRUE(DRUFontItem_getFilePath(solution, kItem, file));
  EXPECT_EQ(file, plat::resolvePath(dir.file(L"demo/system/global_Res/drufont/DRU_00.xml")));
}

// Goes from an item loaded by hand, through the new-item command with good and bad sources, to
// files with empty or absent elements. The items built by hand are never added to the category;
// they only borrow its parent context.
TEST_F(DRUFontDemo, LanguagesLoadOnceInOrderAndANewItemNeedsItsSourceInTheFolder) {
  dir.write(L"demo/system/global_Res/drufont/x.xml",
            "<xdrufont><xdata><lang_list><lang>fr</lang><lang>en</lang><lang>fr</lang></lang_list>"
            "<width>1</width><height>2</height><source_list/></xdata></xdrufont>");
  CXDRUFontItem item(L"\\Solution\\system\\global\\drufont\\x", cate()->GetParentContext());
  ASSERT_EQ(item.Load(dir.file(L"demo/system/global_Res/drufont/x.xml")), VKT_SUCCESS);
  // The file lists fr, en, fr, so the repeated fr must fall away and leave two.
  EXPECT_EQ(item.Languages().size(), 2u);
  // Saving without a path goes back to the file the item was loaded from. The languages come out
  // as en, fr although the file had fr first, so the order is the sorted one and not that of the
  // file.
  ASSERT_EQ(item.Save(nullptr), VKT_SUCCESS);
  EXPECT_NE(itemFile(L"x").find("\t\t\t<lang>en</lang>\r\n\t\t\t<lang>fr</lang>\r\n\t\t</lang_list>"), std::string::npos);

  struct Case {
    const wchar_t* name;
    std::wstring source;
    bool made;
  };
  // The same folder as sources(), but with every slash turned into a backslash, the leading one
  // included. The command has to recognise it as the DRU source folder all the same.
  std::wstring windowsForm = sources() + L"b.c";
  for (wchar_t& c : windowsForm)
    if (c == L'/') c = L'\\';
  // "outside" uses a folder named drufont2, whose text begins with the right folder's path, so a
  // comparison of bare prefixes without the separator would let it in. "folder" is the right
  // folder with no file name after it.
  const std::vector<Case> cases = {
      {L"inside", sources() + L"a.c", true},
      {L"backslashes", windowsForm, true},
      {L"outside", plat::resolvePath(dir.file(L"demo/system/global_Res")) + L"/drufont2/a.c", false},
      {L"folder", sources(), false},
      {L"none", L"", false},
  };
  for (const Case& c : cases) {
    // The answer and the disk have to agree: an accepted item has its file at once, without a
    // separate save, and a refused one leaves no file behind.
    EXPECT_EQ(newItem(c.name, c.source, L"de"), c.made) << plat::toUtf8(c.name);
    EXPECT_EQ(fs::exists(plat::toUtf8(dir.file(L"demo/system/global_Res/drufont/" + std::wstring(c.name) + L".xml"))),
              c.made)
        << plat::toUtf8(c.name);
  }
  // Only the file name is stored, not the full path given to the command. For "backslashes" the
  // name is cut out correctly as well, giving b.c.
  EXPECT_NE(itemFile(L"inside").find("<source file=\"a.c\">"), std::string::npos) << itemFile(L"inside");
  EXPECT_NE(itemFile(L"backslashes").find("<source file=\"b.c\">"), std::string::npos);
  _VKT_DRUFONT_ITEMINFO info;
  // newItem fills in the language but neither width nor height, so the language comes back as
  // given and the width as an empty text.
  ASSERT_EQ(DRUFontItem_getData(solution, kCate + std::wstring(L"\\inside"), info), VKT_SUCCESS);
  EXPECT_EQ(info.language, L"de");
  EXPECT_EQ(info.width, L"");

  // An item without languages answers an empty language; with de and en, "de".
  dir.write(L"demo/system/global_Res/drufont/y.xml",
            "<xdrufont><xdata><lang_list/><width/><height/><source_list/></xdata></xdrufont>");
  // In this file the elements are present but empty. That is enough for a successful load and
  // leaves the item with no languages.
  CXDRUFontItem none(L"\\Solution\\system\\global\\drufont\\y", cate()->GetParentContext());
  ASSERT_EQ(none.Load(dir.file(L"demo/system/global_Res/drufont/y.xml")), VKT_SUCCESS);
  EXPECT_TRUE(none.Languages().empty());
  // A missing width does not load.
  dir.write(L"demo/system/global_Res/drufont/z.xml", "<xdrufont><xdata><height/><source_list/></xdata></xdrufont>");
  CXDRUFontItem broken(L"\\Solution\\system\\global\\drufont\\z", cate()->GetParentContext());
  EXPECT_EQ(broken.Load(dir.file(L"demo/system/global_Res/drufont/z.xml")), VKT_ERR_UNSUCCESSFUL);
}

TEST_F(DRUFontDemo, TheTypeTableLivesOnlyWithTheObjectAndTheReportHasEmptyCells) {
  // The file written here does hold a type "t" with a font. After reopening the table must still
  // be empty, which shows that the load passes over the type list.
  dir.write(L"demo/system/global_Res/drufont.xml",
            "<xdrufont_cate><xdata><type_list><type name=\"t\"><font_list><font>DRU_00</font></font_list></type>"
            "</type_list><item_list><item>DRU_00</item></item_list></xdata></xdrufont_cate>");
  open();
  EXPECT_TRUE(types().empty());
  auto request = vkt_test::makeRequest(VKT_CMD_DRUFONTCATE_SET_TYPES, kCate);
  WCHAR names[1][1024] = {};
  plat::copyToField(names[0], 1024, L"t");
  request->argCount = 1;
  // The request carries a pointer to the rows and argCount tells how many there are, so names must
  // outlive the call. No reply is expected, hence the null buffer of size 0 below.
  vktSetArgPointer(*request, names);
  ASSERT_EQ(cate()->ExcueteCMD(request.get(), nullptr, 0), VKT_SUCCESS);
  EXPECT_EQ(types(), std::vector<std::wstring>{L"t"});
  // The code the font category leaves empty answers a silent failure.
  auto nothing = vkt_test::makeRequest(0x040E0001, kCate);
  EXPECT_EQ(cate()->ExcueteCMD(nothing.get(), nullptr, 0), VKT_ERR_UNSUCCESSFUL);
  // The types are not written: the unchanged category leaves its file as
  // it is, and the next open reads no types from it.
  const std::string before = dir.read(L"demo/system/global_Res/drufont.xml");
  // The save answers success although it has nothing to write, and the file keeps even the type
  // list the load passed over.
  ASSERT_TRUE(DRUFontCate_saveAll(solution, kCate));
  EXPECT_EQ(dir.read(L"demo/system/global_Res/drufont.xml"), before);
  open();
  EXPECT_TRUE(types().empty());

  // Two items: two rows with "Unknown" and empty data cells. The category
  // file written for the new item holds no type list.
  ASSERT_TRUE(newItem(L"DRU_01", sources() + L"a.c"));
  // The new item is a real change, so this time the file is written, and the type list that stood
  // in it until now disappears.
  ASSERT_TRUE(DRUFontCate_saveAll(solution, kCate));
  const std::string file = dir.read(L"demo/system/global_Res/drufont.xml");
  EXPECT_EQ(file.find("type_list"), std::string::npos) << file;
  // The project's report writes the page and links it under "Font".
  std::wstring indexFile;
  // Reports go to the project folder demo/system/global, while the category files and sources lie
  // in global_Res beside it. The index page has to link the category's page by its file name.
  ASSERT_EQ(CXSolution::GetProject(nullptr)->GenReport(indexFile), VKT_SUCCESS);
  const std::string index = dir.read(L"demo/system/global/index.html");
  EXPECT_NE(index.find("drufonts.html\">Font</a>"), std::string::npos) << index;
  const std::string html = dir.read(L"demo/system/global/drufonts.html");
  EXPECT_NE(html.find("<title>DRUFont</title>\n"), std::string::npos);
  EXPECT_NE(html.find("<h2>DRUFont</h2>\n"), std::string::npos);
  // No "drufonts" folder: the link cell stays empty rather than lead nowhere.
  const std::string cells = "</td>\n<td></td>\n<td></td>\n<td>Unknown</td>\n<td></td>\n<td></td>\n<td></td>\n<td></td>\n";
  std::size_t rows = 0;
  // The search text starts at the end of the name cell, so it matches a row whatever its item is
  // called. Going on from at + 1 finds the next match; DRU_00 and DRU_01 give two.
  for (std::size_t at = html.find(cells); at != std::string::npos; at = html.find(cells, at + 1)) ++rows;
  EXPECT_EQ(rows, 2u) << html;
  // Once the folder is there, each row links it.
  ASSERT_TRUE(plat::createDirectories(dir.file(L"demo/system/global_Res/drufonts")));
  std::wstring page;
  // The category can write its page again alone, without the project's index. The anchor has an
  // empty text, and its target is the folder with a closing slash rather than a file.
  ASSERT_EQ(cate()->GenReport(page), VKT_SUCCESS);
  const std::string linked = dir.read(L"demo/system/global/drufonts.html");
  EXPECT_NE(linked.find("<td>DRU_01</td>\n<td><a href=\"file://" +
                        plat::toUtf8(plat::resolvePath(dir.file(L"demo/system/global_Res/drufonts"))) + "/\"></a></td>\n"),
            std::string::npos)
      << linked;
}

// The block edits the project file and reopens the solution, so the exports after it run on a
// solution whose global project has no font category.
TEST_F(DRUFontDemo, TheCleanRemovesTheFontDataFileAndTheExportsWriteTheSavedText) {
  {
    // The clean of a project with a DRU font category and no font category
    // still takes the FONT_NAME file.
    const std::wstring project = L"demo/system/global/global.xml";
    std::string text = dir.read(project);
    const std::string line = "\t<category type=\"font\">..\\global_Res\\font</category>\r\n";
    ASSERT_NE(text.find(line), std::string::npos);
    // The category is taken out of the project file as text, with its line end, and only open()
    // makes the model see it. The null check below confirms that the edit took effect before the
    // clean is judged.
    text.erase(text.find(line), line.size());
    dir.write(project, text);
    open();
    auto* global = dynamic_cast<CXProject*>(CXSolution::GetProject(nullptr));
    ASSERT_EQ(global->GetCategory(VKT_CATE_FONT), nullptr);
    const std::wstring font = global->GetOutputFolders().projectCusFolder + L"/FONT.CUS";
    // Nothing has been built in this test, so the output folder may not exist yet and has to be
    // made before the dummy data file can be written there.
    std::filesystem::create_directories(plat::toUtf8(global->GetOutputFolders().projectCusFolder));
    ASSERT_TRUE(plat::writeFileAtomic(font, "x"));
    EXPECT_EQ(Project_clean(solution, vkt_test::buildContext(L"\\Solution\\system\\global")), VKT_SUCCESS);
    EXPECT_FALSE(plat::exists(font));
  }

  auto* item = dynamic_cast<CXDRUFontItem*>(cate()->GetChildByName(L"DRU_00"));
  ASSERT_NE(item, nullptr);
  // The first path is the item file itself. The second is a project base to which "_Res" is added
  // for the sources: out/global leads to out/global_Res/drufont/dru_demo.c.
  ASSERT_EQ(item->_SaveActive(dir.file(L"out/DRU_00.xml"), dir.file(L"out/global")), VKT_SUCCESS);
  EXPECT_EQ(dir.read(L"out/DRU_00.xml"), itemFile(L"DRU_00"));
  EXPECT_EQ(dir.read(L"out/global_Res/drufont/dru_demo.c"), dir.read(L"demo/system/global_Res/drufont/dru_demo.c"));

  // The translation version takes the category file with the item it names
  // (the category file alone would not open).
  ASSERT_EQ(cate()->ExportTranlationVersion(dir.file(L"tv"), L"x"), VKT_SUCCESS);
  EXPECT_EQ(dir.read(L"tv/project/drufont.xml"), dir.read(L"demo/system/global_Res/drufont.xml"));
  EXPECT_EQ(dir.read(L"tv/project/drufont/DRU_00.xml"), itemFile(L"DRU_00"));
  EXPECT_EQ(dir.read(L"tv_Res/drufont/dru_demo.c"), dir.read(L"demo/system/global_Res/drufont/dru_demo.c"));

  // The base export of the global project carries the category and its item.
  ASSERT_EQ(Project_exportBaseProject(solution, dir.file(L"export/global2")), VKT_SUCCESS);
  EXPECT_EQ(dir.read(L"export/global2/project/drufont/DRU_00.xml"), itemFile(L"DRU_00"));
  EXPECT_EQ(dir.read(L"export/global2_Res/drufont/dru_demo.c"), dir.read(L"demo/system/global_Res/drufont/dru_demo.c"));
}

TEST_F(DRUFontDemo, TheCategoryCallsOfTheStudioAnswerEndToEnd) {
  ASSERT_TRUE(newItem(L"DRU_01", sources() + L"second.c"));
  EXPECT_FALSE(newItem(L"DRU_01", sources() + L"second.c"));  // a second item of that name
  // The lower-case dru_01 is found although the item is DRU_01, so the name check ignores case.
  EXPECT_TRUE(DRUFontCate_existedItemName(solution, kCate, L"dru_01"));
  EXPECT_TRUE(DRUFontCate_existedItemDisplayName(solution, kCate, L"DRU_01"));
  EXPECT_FALSE(DRUFontCate_existedItemName(solution, kCate, L"DRU_02"));
  const std::wstring second = kCate + std::wstring(L"\\DRU_01");
  // An empty last argument names no item to stand behind and puts the moved one first: DRU_00,
  // DRU_01 becomes DRU_01, DRU_00.
  ASSERT_TRUE(DRUFontCate_moveItem(solution, kCate, second, L""));
  std::deque<std::wstring> names;
  ASSERT_TRUE(DRUFontCate_getChildrenName(solution, kCate, names));
  EXPECT_EQ(names, (std::deque<std::wstring>{L"DRU_01", L"DRU_00"}));
  _VKT_NODE_INFO info{};
  EXPECT_TRUE(DRUFontCate_getInfo(solution, kCate, info));
  EXPECT_TRUE(DRUFontItem_getInfo(solution, second, info));
  std::vector<_VKT_NODE_INFO> nodes;
  ASSERT_TRUE(DRUFontCate_GetItemNodes(solution, kCate, nodes));
  EXPECT_EQ(nodes.size(), 2u);
  ASSERT_TRUE(DRUFontCate_saveAll(solution, kCate));
  // The order made by the move has to reach the category file too, or the next open would bring
  // the old one back.
  EXPECT_NE(dir.read(L"demo/system/global_Res/drufont.xml").find("<item>DRU_01</item>\r\n\t\t\t<item>DRU_00</item>"),
            std::string::npos);
  // Deleting also removes the item's own file from disk, without a save of the category in
  // between.
  ASSERT_TRUE(DRUFontCate_deleteItem(solution, second));
  EXPECT_FALSE(fs::exists(plat::toUtf8(dir.file(L"demo/system/global_Res/drufont/DRU_01.xml"))));
  names.clear();
  ASSERT_TRUE(DRUFontCate_getChildrenName(solution, kCate, names));
  EXPECT_EQ(names, std::deque<std::wstring>{L"DRU_00"});
}

}  // namespace
