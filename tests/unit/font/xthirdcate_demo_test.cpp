// The third party category of the example solution's project Phone, driven
// as the studio drives it: the solution opens through the client, the items
// answer the client calls, and the project build writes the items' .3rd
// files, the THIRD_NAME data file and 3rd_data.h and links the data file as
// block 15. The base export stops at the category with its refusal line.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "client/client.h"
#include "client/client_calls_engine.h"
#include "client/client_calls_solution.h"
#include "client/client_solution.h"
#include "libcommon/langcode.h"
#include "model/font/xthirdcate.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/build_context.h"
#include "support/cus_blocks.h"
#include "support/example_solution.h"
#include "support/hex_bytes.h"
#include "support/requests.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

namespace fs = std::filesystem;
using vkt_test::hexBytes;

// Node paths use backslashes, and an item's path is its category's path plus its name. The same
// strings serve the client calls and the direct FindNode lookups.
constexpr const wchar_t* kPhone = L"\\Solution\\default\\Phone";
constexpr const wchar_t* kThirdCateName = L"\\Solution\\default\\Phone\\3rd";
constexpr const wchar_t* kTable = L"\\Solution\\default\\Phone\\3rd\\THIRD_TABLE";
constexpr const wchar_t* kTone = L"\\Solution\\default\\Phone\\3rd\\THIRD_TONE";

// The tests drive the example solution along two routes: build() goes through the client like the
// studio, while cate()->BuildAll with categoryContext() runs the category alone. The base fixture
// supplies solution, dir and open(). A test that edits project, item or settings files through dir
// calls open() afterwards, so that the model is loaded from the changed files.
class ThirdPartyDemo : public vkt_test::ExampleSolutionTest {
 protected:
  // The context names just the project; the output folders are not filled in here, unlike in
  // categoryContext().
  VKT_RESULT build() {
    const _VKT_BUILD_CONTEXT context = vkt_test::buildContext(kPhone);
    return Project_BuildAll(solution, context);
  }
  // The project is looked up at each call instead of being kept, so a test may call open() in
  // between without holding a stale pointer.
  CXProject* phone() { return dynamic_cast<CXProject*>(CXSolution::GetProject(kPhone)); }
  // Needs phone() to succeed, since its result is dereferenced without a check. A category of
  // another type would come back as null from the cast.
  CXThirdCate* cate() { return dynamic_cast<CXThirdCate*>(phone()->GetCategory(VKT_CATE_3RD)); }
  std::wstring cus(const std::wstring& name) { return phone()->GetOutputFolders().projectCusFolder + L"/" + name; }
  // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value. An
  // unreadable file therefore marks the test failed, and the caller still goes on to compare what
  // was returned.
  std::string read(const std::wstring& file) {
    std::string bytes;
    EXPECT_TRUE(plat::readFile(file, bytes)) << plat::toUtf8(file);
    return bytes;
  }
  // Resolved to the form in which the model reports paths, because the tests compare it as exact
  // text with item sources and build messages.
  std::wstring thirdFolder() { return plat::resolvePath(dir.file(L"demo/system/global_Res/3rd")); }
  // A build context of the project's own folders for a direct category build.
  std::unique_ptr<_VKT_BUILD_CONTEXT> categoryContext() {
    auto context = std::make_unique<_VKT_BUILD_CONTEXT>(vkt_test::buildContext(kPhone));
    // A direct category build skips the project build, so the folders it writes to have to be
    // filled in first.
    phone()->FillOutputFolders(*context);
    return context;
  }
};

TEST_F(ThirdPartyDemo, TheBuildWritesTheItemFilesTheDataFileAndTheHeaderAndLinksBlock15) {
  // The recorder has to exist before the build, or the messages posted during it would be missed.
  vkt_test::UiMessages messages;
  ASSERT_EQ(build(), VKT_SUCCESS);
  // THIRD_TONE: 3 bytes and one 0xFF; THIRD_TABLE: the unconditioned 6
  // bytes, its guarded source left out (DEMO_EXTRA is not defined), padded.
  EXPECT_EQ(hexBytes(read(cus(L"THIRD_TONE.3rd"))), "11 22 33 FF");
  EXPECT_EQ(hexBytes(read(cus(L"THIRD_TABLE.3rd"))), "A0 A1 A2 A3 A4 A5 FF FF");
  const std::string data = read(cus(L"THIRD.CUS"));
  // The last twelve bytes are the two item files end to end, THIRD_TONE first, which is the order
  // the category lists its items in.
  EXPECT_EQ(hexBytes(data),
            "03 00 00 00 04 00 00 00 08 00 00 00 10 00 00 00 FF FF FF FF "
            "11 22 33 FF A0 A1 A2 A3 A4 A5 FF FF");
  const std::string header = read(phone()->GetOutputFolders().dataFolder + L"/3rd_data.h");
  // The items appear in the header in the same order as their data in THIRD.CUS. The header text
  // is printed if the search fails.
  EXPECT_NE(header.find("THIRD_TONE, \r\nTHIRD_TABLE, \r\n"), std::string::npos) << header;
  EXPECT_NE(header.find("3rd_data.h"), std::string::npos);
  // Template placeholders are wrapped in these marks, so none may be left once the header has been
  // filled in.
  EXPECT_EQ(header.find("####"), std::string::npos);
  // The header is written to two folders, and both copies must hold the same bytes.
  EXPECT_EQ(read(cus(L"3rd_data.h")), header);
  EXPECT_TRUE(messages.Has(L"[THIRD_TABLE]:  Generate file "));

  // Without this flag the test would pass when no file held the block, because the comparison
  // inside the loop would never run.
  bool linked = false;
  for (const auto& entry : fs::directory_iterator(plat::toUtf8(phone()->GetOutputFolders().projectCusFolder))) {
    std::string bytes;
    // The linked file's name is not assumed: every other .CUS file in the folder is searched.
    // THIRD.CUS is the input of the link and is skipped.
    if (entry.path().extension() != ".CUS" || entry.path().filename() == "THIRD.CUS") continue;
    ASSERT_TRUE(plat::readFile(plat::fromUtf8(entry.path().string()), bytes));
    if (const auto block = vkt_test::linkedBlock(bytes, 15)) {
      // Just the leading bytes are compared, so the block may be longer than the data file.
      EXPECT_EQ(block->substr(0, data.size()), data);
      linked = true;
    }
  }
  EXPECT_TRUE(linked);
}

TEST_F(ThirdPartyDemo, ASecondBuildRewritesOnlyWhatTheCompileOptionsChanged) {
  ASSERT_EQ(build(), VKT_SUCCESS);
  const std::wstring header = phone()->GetOutputFolders().dataFolder + L"/3rd_data.h";
  // Both snapshots are taken after the first build, so they are the baseline for what the second
  // build touches.
  const auto before = vkt_test::snapshot(phone()->GetOutputFolders().dataFolder);
  const auto cusBefore = vkt_test::snapshot(phone()->GetOutputFolders().projectCusFolder);
  {
    // The inner scope gives the second build a recorder of its own, separate from the one made for
    // the third build below.
    vkt_test::UiMessages messages;
    ASSERT_EQ(build(), VKT_SUCCESS);
    // No item name is given in the search, so a message for either item file would fail here.
    EXPECT_FALSE(messages.Has(L"Generate file"));
    EXPECT_FALSE(messages.Has(header));
  }
  // An empty list means that no file in the data folder changed, the generated header included.
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(phone()->GetOutputFolders().dataFolder)),
            std::vector<std::string>{});
  // In this folder the check is narrower than above: the two item files are compared, not the
  // whole folder. The at() call throws if a file has vanished, so a missing file cannot pass as
  // unchanged.
  const auto cusAfter = vkt_test::snapshot(phone()->GetOutputFolders().projectCusFolder);
  for (const wchar_t* name : {L"THIRD_TONE.3rd", L"THIRD_TABLE.3rd"})
    EXPECT_EQ(cusAfter.at(plat::toUtf8(cus(name))), cusBefore.at(plat::toUtf8(cus(name))));

  // Defining the option that guards the extension changes the item's data at
  // the next build, though no item or source file changed.
  dir.write(L"demo/system/global/demo_options.rte", "\"DEMO_FEATURE\"\r\n\"DEMO_EXTRA\"\r\n");
  // The build works with the options already loaded, so the rewritten file has to be read again
  // first. DEMO_FEATURE stays defined and DEMO_EXTRA is new.
  ASSERT_EQ(dynamic_cast<CXProject*>(CXSolution::GetProject(nullptr))->ReloadCompileOptions(), VKT_SUCCESS);
  vkt_test::UiMessages messages;
  ASSERT_EQ(build(), VKT_SUCCESS);
  // The guarded source now adds E0 E1 to the six bytes, which makes eight, so no padding follows.
  // In the first build the same two places held FF FF.
  EXPECT_EQ(hexBytes(read(cus(L"THIRD_TABLE.3rd"))), "A0 A1 A2 A3 A4 A5 E0 E1");
  EXPECT_TRUE(messages.Has(L"[THIRD_TABLE]:  Generate file "));
  // THIRD_TONE does not depend on the new option, so its file must be left alone while its
  // neighbour is rewritten.
  EXPECT_FALSE(messages.Has(L"[THIRD_TONE]:  Generate file "));
  // These eight bytes are the same as after the first build, because THIRD_TABLE is still eight
  // bytes long: real data has replaced its padding.
  EXPECT_EQ(hexBytes(read(cus(L"THIRD.CUS")).substr(8, 8)), "08 00 00 00 10 00 00 00");
}

TEST_F(ThirdPartyDemo, AMissingSourceFailsTheBuildAndLeavesNoItemFile) {
  // A good build comes first so that THIRD_TABLE.3rd exists. The last check then shows that the
  // failing build took the old file away, not merely that it wrote none.
  ASSERT_EQ(build(), VKT_SUCCESS);
  // The guarded source is not selected, but it must still exist.
  const std::wstring extra = thirdFolder() + L"/table/extra.bin";
  ASSERT_TRUE(plat::removeFile(extra));
  vkt_test::UiMessages messages;
  // Any failure code is accepted here; the message below pins down the cause.
  EXPECT_TRUE(VKT_FAILED(build()));
  // The message must carry the full path of the missing file. The lambda is run just when the
  // check fails, and it then prints every recorded message.
  EXPECT_TRUE(messages.Has(L"[Third Party]: [THIRD_TABLE] Can't open " + extra + L" file.")) << [&] {
    std::string all;
    for (const auto& line : messages.lines) all += plat::toUtf8(line) + "\n";
    return all;
  }();
  EXPECT_FALSE(plat::exists(cus(L"THIRD_TABLE.3rd")));
}

TEST_F(ThirdPartyDemo, TheCategoryBuildWritesTheEmptyTableAndHonoursTheModes) {
  auto context = categoryContext();
  // Both items are deleted from the loaded model, and the category build that follows works on
  // that model without open().
  ASSERT_TRUE(ThirdCate_deleteItem(solution, kTone));
  ASSERT_TRUE(ThirdCate_deleteItem(solution, kTable));
  ASSERT_EQ(cate()->BuildAll(context.get(), nullptr), VKT_SUCCESS);
  // A category without items still yields a data file of twelve bytes, neither an empty file nor a
  // missing one.
  EXPECT_EQ(hexBytes(read(cus(L"THIRD.CUS"))), "01 00 00 00 04 00 00 00 FF FF FF FF");
  const std::string header = read(phone()->GetOutputFolders().dataFolder + L"/3rd_data.h");
  // The end mark follows the opening brace directly, so the enumeration has no item entries.
  EXPECT_NE(header.find("{\r\n    THIRD_DATA_END"), std::string::npos) << header;

  // TW3 mode: the data file is built, the header is not.
  plat::removeFile(phone()->GetOutputFolders().dataFolder + L"/3rd_data.h");
  // Both outputs of the build above are removed, so the two existence checks below speak for the
  // TW3 build alone.
  plat::removeFile(cus(L"THIRD.CUS"));
  // The mode is set through a static call and is not tied to this test's objects, so it has to be
  // switched off again before the next build.
  CXSolution::SetTW3Mode(true);
  ASSERT_EQ(cate()->BuildAll(context.get(), nullptr), VKT_SUCCESS);
  EXPECT_TRUE(plat::exists(cus(L"THIRD.CUS")));
  EXPECT_FALSE(plat::exists(phone()->GetOutputFolders().dataFolder + L"/3rd_data.h"));
  CXSolution::SetTW3Mode(false);

  // No THIRD_NAME: the build fails with the message and writes nothing.
  plat::removeFile(cus(L"THIRD.CUS"));
  // Zeroing the field leaves an empty THIRD_NAME while the rest of the context, folders included,
  // stays as it was for the builds that succeeded.
  std::memset(context->thirdCusName, 0, sizeof context->thirdCusName);
  // The error text is held by the class and not by one build. It is reset here because the whole
  // text is compared below.
  CXResBase::SetBuildErrorText(nullptr);
  EXPECT_EQ(cate()->BuildAll(context.get(), nullptr), VKT_ERR_UNSUCCESSFUL);
  std::wstring error;
  CXResBase::GetBuildErrorText(error);
  // The comparison is exact, so the two spaces before "file" and the closing line break are part
  // of the expected text.
  EXPECT_EQ(error, L"[Third Party] Cannot create CUS  file.\r\n");
  EXPECT_FALSE(plat::exists(cus(L"THIRD.CUS")));
}

TEST_F(ThirdPartyDemo, OnlyTheLastCopyOfAPlaceholderIsReplaced) {
  // The template is replaced after the solution was opened and without another open(), so the
  // build has to read it from disk when it writes the header.
  dir.write(L"Template/3rd_data_H.tmp", "A ####VKT_THIRD_DATA_ENUM####|B ####VKT_THIRD_DATA_ENUM####|####HEADER_FILE_NAME####");
  auto context = categoryContext();
  ASSERT_EQ(cate()->BuildAll(context.get(), nullptr), VKT_SUCCESS);
  // The first copy of the enumeration placeholder stays as plain text and the second takes both
  // item lines. The file name placeholder occurs once and is replaced as usual.
  EXPECT_EQ(read(phone()->GetOutputFolders().dataFolder + L"/3rd_data.h"),
            "A ####VKT_THIRD_DATA_ENUM####|B THIRD_TONE, \r\nTHIRD_TABLE, \r\n|3rd_data.h");
}

TEST_F(ThirdPartyDemo, TheItemsAnswerTheClientAndAGetSentBackLeavesThemUnchanged) {
  const auto before = vkt_test::snapshot(dir.file(L"demo"));
  // Saving a solution that was just loaded must not change a file; later checks use the same
  // baseline.
  ASSERT_EQ(Solution_saveAll(solution, L"\\Solution"), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.file(L"demo"))), std::vector<std::string>{});

  std::deque<std::wstring> names;
  ASSERT_TRUE(ThirdCate_getChildrenName(solution, kThirdCateName, names));
  EXPECT_EQ(names, (std::deque<std::wstring>{L"THIRD_TONE", L"THIRD_TABLE"}));
  _VKT_THIRD_ITEMINFO info;
  ASSERT_EQ(ThirdItem_getData(solution, kTable, info), VKT_SUCCESS);
  EXPECT_EQ(info.id, L"THIRD_TABLE");
  // The client gets the full path of the first source, although the item file stores a path
  // relative to the 3rd folder.
  EXPECT_EQ(info.source, thirdFolder() + L"/table.bin");
  EXPECT_EQ(info.description, L"Lookup table and its extension");
  // The item has a guarded second source, but its condition does not show here: the record
  // describes the first source.
  EXPECT_TRUE(info.compileOptions.empty());

  // Sent back unchanged, then saved: the file stays as it was.
  ASSERT_EQ(ThirdItem_setData(solution, kTable, info), VKT_SUCCESS);
  ASSERT_EQ(ThirdItem_Save(solution, kTable), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.file(L"demo"))), std::vector<std::string>{});

  // A set changes the first source only; options come back sorted and cut.
  info.source = thirdFolder() + L"/sub/new.bin";
  info.description = L"Changed";
  // One option is out of order and the other is too long, so a single set covers both rules: the
  // 1100 characters come back as 1023, and the A text sorts before ZED.
  info.compileOptions = {L"ZED", std::wstring(1100, L'A')};
  ASSERT_EQ(ThirdItem_setData(solution, kTable, info), VKT_SUCCESS);
  _VKT_THIRD_ITEMINFO back;
  ASSERT_EQ(ThirdItem_getData(solution, kTable, back), VKT_SUCCESS);
  EXPECT_EQ(back.source, thirdFolder() + L"/sub/new.bin");
  EXPECT_EQ(back.description, L"Changed");
  EXPECT_EQ(back.compileOptions, (std::deque<std::wstring>{std::wstring(1023, L'A'), L"ZED"}));
  ASSERT_EQ(ThirdItem_Save(solution, kTable), VKT_SUCCESS);
  const std::string file = dir.read(L"demo/default/Phone/project/3rd/THIRD_TABLE.xml");
  EXPECT_NE(file.find("<source file=\"sub\\new.bin\">"), std::string::npos) << file;
  // The second source is not part of the client's record, so a set followed by a save must carry
  // it over untouched.
  EXPECT_NE(file.find("<source file=\"table\\extra.bin\">"), std::string::npos) << file;

  std::wstring path;
  ASSERT_TRUE(ThirdItem_getFilePath(solution, kTone, path));
  EXPECT_EQ(path, plat::resolvePath(dir.file(L"demo/default/Phone/project/3rd/THIRD_TONE.xml")));
  _VKT_NODE_INFO node{};
  EXPECT_TRUE(ThirdItem_getInfo(solution, kTone, node));
}

TEST_F(ThirdPartyDemo, NewItemsAreMadeOnceAndLoadBackAfterASave) {
  // Zero initialisation matters: the description is not filled in for the first attempt and must
  // read as empty text.
  _VKT_THIRD_ITEMDATA record{};
  plat::copyToField(record.id, 256, L"THIRD_TONE");
  plat::copyToField(record.source, 512, thirdFolder() + L"/other.bin");
  const auto before = vkt_test::snapshot(dir.file(L"demo"));
  // The id of an existing item: refused, nothing written.
  auto request = vkt_test::makeRequest(0x040D0003, kThirdCateName);
  std::memcpy(request->args, &record, sizeof record);
  CXResBase* node = CXSolution::GetProject(kPhone)->FindNode(kThirdCateName);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->ExcueteCMD(request.get(), nullptr, 0), VKT_ERR_EXISTS);
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.file(L"demo"))), std::vector<std::string>{});

  // The record is used again with a free id. Its source is still other.bin, which appears in the
  // file below without its folder.
  plat::copyToField(record.id, 256, L"THIRD_NEW");
  plat::copyToField(record.description, 1024, L"New data");
  ASSERT_TRUE(ThirdCate_NewItem(solution, kThirdCateName, record));
  // The item file is read before any save, so creating the item has to write it at once. A source
  // without conditions still gets an empty compile_option element.
  EXPECT_EQ(dir.read(L"demo/default/Phone/project/3rd/THIRD_NEW.xml"),
            "<x3rd>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xdata>\r\n\t\t<id>THIRD_NEW</id>\r\n"
            "\t\t<description>New data</description>\r\n\t\t<source_list>\r\n"
            "\t\t\t<source file=\"other.bin\">\r\n\t\t\t\t<compile_option>\r\n\t\t\t\t</compile_option>\r\n"
            "\t\t\t</source>\r\n\t\t</source_list>\r\n\t</xdata>\r\n</x3rd>");
  // The save has to come before open(), which loads the solution again from disk. The new item
  // then stands last in the list.
  ASSERT_EQ(Solution_saveAll(solution, L"\\Solution"), VKT_SUCCESS);
  open();
  std::deque<std::wstring> names;
  ASSERT_TRUE(ThirdCate_getChildrenName(solution, kThirdCateName, names));
  EXPECT_EQ(names, (std::deque<std::wstring>{L"THIRD_TONE", L"THIRD_TABLE", L"THIRD_NEW"}));
}

TEST_F(ThirdPartyDemo, TheBaseExportOfPhoneStopsAtTheCategoryAndTheGlobalProjectStillExports) {
  vkt_test::UiMessages messages;
  const std::wstring target = dir.file(L"export/Phone2");
  EXPECT_EQ(phone()->ExportBaseProject(target), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"[Error]: The 3rd category is not supported by this version; it cannot be exported."));
  // The parent folder is checked, not just the target, so the refusal must come before anything is
  // created. This has to run before the global export below, which writes into that folder.
  EXPECT_FALSE(plat::exists(dir.file(L"export")));
  EXPECT_EQ(Project_exportBaseProject(solution, dir.file(L"export/global2")), VKT_SUCCESS);

  // A customize project of Phone lists no third party category (it has no
  // customize side) and is made whole.
  fs::create_directories(plat::toUtf8(dir.file(L"demo/Gold/Phone")));
  ASSERT_TRUE(phone()->CreateEmptyDelta(dir.file(L"demo/Gold/Phone/Phone.xml")));
  const std::string delta = dir.read(L"demo/Gold/Phone/Phone.xml");
  EXPECT_NE(delta.find("<xdelta>"), std::string::npos);
  EXPECT_EQ(delta.find("3rd"), std::string::npos) << delta;
}

TEST_F(ThirdPartyDemo, ABaseProjectMakesItsCategoryAndTheProjectFileNamesIt) {
  _VKT_NODE_INFO info{};
  ASSERT_EQ(Project_CreateCate(solution, L"\\Solution\\default\\Common", L"3rd", info), VKT_SUCCESS);
  // Creating the category writes its file at once, before the save. This file ends with a line
  // break, while a saved item file ends right after its closing tag.
  EXPECT_EQ(dir.read(L"demo/default/Common/project/3rd.xml"),
            "<x3rd_cate>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xdata>\r\n\t\t<item_list>\r\n\t\t</item_list>\r\n"
            "\t</xdata>\r\n</x3rd_cate>\r\n");
  ASSERT_EQ(Solution_saveAll(solution, L"\\Solution"), VKT_SUCCESS);
  // The project file is checked after the save, and it names the category by a path relative to
  // the project's own folder.
  EXPECT_NE(dir.read(L"demo/default/Common/Common.xml").find("<category type=\"3rd\">.\\project\\3rd</category>"),
            std::string::npos);
  open();
  auto* common = dynamic_cast<CXProject*>(CXSolution::GetProject(L"\\Solution\\default\\Common"));
  ASSERT_NE(common, nullptr);
  EXPECT_NE(dynamic_cast<CXThirdCate*>(common->GetCategory(VKT_CATE_3RD)), nullptr);
}

TEST_F(ThirdPartyDemo, SelectedSourcesJoinInListOrderAndAnItemWithoutOneIsLeftOut) {
  // Builds the smallest item file the loader takes: there is no xheader element, and the sources
  // are passed in as ready XML.
  auto item = [](const std::string& id, const std::string& sources) {
    return "<x3rd><xdata><id>" + id + "</id><description/><source_list>" + sources + "</source_list></xdata></x3rd>";
  };
  // A source with two conditions is selected when either holds.
  dir.write(L"demo/default/Phone/project/3rd/THIRD_MIX.xml",
            item("THIRD_MIX",
                 "<source file=\"tone.bin\"/>"
                 "<source file=\"table.bin\"><compile_option><option>NOPE</option><option>DEMO_FEATURE</option>"
                 "</compile_option></source>"
                 "<source file=\"table\\extra.bin\"><compile_option><option>NOPE</option><option>NOPE2</option>"
                 "</compile_option></source>"));
  dir.write(L"demo/default/Phone/project/3rd/THIRD_OFF.xml",
            item("THIRD_OFF", "<source file=\"tone.bin\"><compile_option><option>NOPE</option></compile_option></source>"));
  // The new list replaces the example's two items, so the data file below holds nothing of
  // THIRD_TONE or THIRD_TABLE.
  dir.write(L"demo/default/Phone/project/3rd.xml",
            "<x3rd_cate><xdata><item_list><item>THIRD_MIX</item><item>THIRD_OFF</item></item_list></xdata></x3rd_cate>");
  open();
  ASSERT_EQ(build(), VKT_SUCCESS);
  // Three bytes of tone.bin and six of table.bin make nine, padded with three 0xFF to twelve.
  // Padding follows the joined data, not each source.
  EXPECT_EQ(hexBytes(read(cus(L"THIRD_MIX.3rd"))), "11 22 33 A0 A1 A2 A3 A4 A5 FF FF FF");
  // An item with no selected source still gets a file, but an empty one; read() would fail the
  // test if the file were missing.
  EXPECT_EQ(read(cus(L"THIRD_OFF.3rd")), "");
  EXPECT_EQ(hexBytes(read(cus(L"THIRD.CUS"))),
            "02 00 00 00 04 00 00 00 10 00 00 00 FF FF FF FF 11 22 33 A0 A1 A2 A3 A4 A5 FF FF FF");
  const std::string header = read(phone()->GetOutputFolders().dataFolder + L"/3rd_data.h");
  EXPECT_NE(header.find("THIRD_MIX, \r\n"), std::string::npos);
  // The item is missing from the header as well as from the data file, so the names and the data
  // stay in step.
  EXPECT_EQ(header.find("THIRD_OFF"), std::string::npos);

  // The get answers the bytes it needs when the reply is too small.
  CXResBase* node = CXSolution::GetProject(kPhone)->FindNode(kThirdCateName + std::wstring(L"\\THIRD_MIX"));
  ASSERT_NE(node, nullptr);
  // Too small for the item's record, yet large enough for the reply header, which is read below
  // even though the call fails.
  std::vector<std::uint8_t> reply(64);
  auto request = vkt_test::makeRequest(VKT_CMD_THIRDITEM_GET_DATA, node->GetFullName());
  EXPECT_EQ(node->ExcueteCMD(request.get(), reply.data(), static_cast<std::uint32_t>(reply.size())),
            VKT_ERR_BUFFER_TOO_SMALL);
  EXPECT_EQ(vktReplyHeader(reply.data())->bytesNeeded, sizeof(_VKT_THIRD_ITEMDATA) + 32);
}

TEST_F(ThirdPartyDemo, TheGlobalProjectsAlignmentPadsEachItem) {
  const std::string setting = dir.read(L"demo/system/global/global_setting.ini");
  // The section is appended to the existing text, so the project's other settings stay in force.
  dir.write(L"demo/system/global/global_setting.ini", setting + "[CUS_ALIGNMENT]\r\nSIZE=8\r\n");
  open();
  ASSERT_EQ(build(), VKT_SUCCESS);
  // Three data bytes are filled up to eight, where the build without this setting stops at four.
  // THIRD_TABLE has six bytes and comes to eight in both cases.
  EXPECT_EQ(hexBytes(read(cus(L"THIRD_TONE.3rd"))), "11 22 33 FF FF FF FF FF");
  EXPECT_EQ(hexBytes(read(cus(L"THIRD_TABLE.3rd"))), "A0 A1 A2 A3 A4 A5 FF FF");
}

}  // namespace

