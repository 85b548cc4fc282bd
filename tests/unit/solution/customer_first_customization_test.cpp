// A customer project's first customization and its customize files on the
// roads that used to lose or hide a change: a customize file that did not
// load takes no change, a first customization that cannot write one of its
// files leaves nothing, one whose listing failed is taken back at the close
// and can be made again, a customer category's file lists exactly the items
// that have a customize file, at every save and after every reopen, and the
// files made for a change that did not take are said to go again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_calls_unsaved.h"
#include "support/build_context.h"
#include "support/customer_gate.h"
#include "support/record_edits.h"

namespace customer_first_customization_test {

using vkt_test::gate::Walk;
using Contents = std::map<std::string, std::string>;

constexpr const wchar_t* kOption = L"CUSTOMER_OPTION";
constexpr std::uint32_t kAddOption = 10;

// A customize-side option on the record `id` of the item `item`, as the
// item's editor sends it.
VKT_RESULT customizeOption(CXSolutionRoot* solution, const std::wstring& item, const wchar_t* id) {
  const bool source = item.find(L"\\theme\\") != std::wstring::npos || item.find(L"\\vdd\\") != std::wstring::npos;
  return source ? vkt_test::syncSourceRecord(solution, item, kAddOption, id, kOption, Side::Delta)
                : vkt_test::syncMediaRecord(solution, item, SYNC_ADD_OPTION, id, kOption, Side::Delta);
}

VKT_RESULT saveItem(CXResBase* root, const std::wstring& item) {
  if (item.find(L"\\theme\\") != std::wstring::npos) return ThemeItem_save(root, item);
  if (item.find(L"\\vdd\\") != std::wstring::npos) return VDDItem_save(root, item);
  if (item.find(L"\\image\\") != std::wstring::npos) return ImageItem_save(root, item);
  return MelodyItem_save(root, item);
}

// Whether the customize side of record `id` of `item` holds the option.
bool holdsOption(CXResBase* root, const std::wstring& item, const wchar_t* id) {
  std::deque<std::wstring> options;
  if (item.find(L"\\theme\\") != std::wstring::npos) {
    ThemeItem_getRecordCO(root, item, Side::Delta, L"default", id, options);
  } else if (item.find(L"\\vdd\\") != std::wstring::npos) {
    VDDItem_getRecordCO(root, item, Side::Delta, id, options);
  } else {
    CVKTImageRecord picture;
    CVKTMelodyRecord melody;
    const bool image = item.find(L"\\image\\") != std::wstring::npos;
    if (VKT_FAILED(image ? ImageItem_getRecord(root, item, id, Side::Active, &picture)
                         : MelodyItem_getRecord(root, item, id, Side::Active, &melody)))
      return false;
    options = image ? picture.compileOptions : melody.compileOptions;
  }
  return std::find(options.begin(), options.end(), kOption) != options.end();
}

class FirstCustomization : public Walk {
 protected:
  void SetUp() override {
    Walk::SetUp();
    freshCopy();
    reopen();
  }
  // The error lines the open posts.
  std::vector<std::wstring> reopenErrors() {
    vkt_test::UiMessages messages;
    reopen();
    std::vector<std::wstring> errors;
    for (const std::wstring& line : messages.lines)
      if (line.find(L"[Error]") != std::wstring::npos || line.find(L"fail") != std::wstring::npos)
        errors.push_back(line);
    return errors;
  }
  // `relative`'s first half kept.
  void cutInHalf(const std::wstring& relative) {
    std::string bytes;
    ASSERT_TRUE(plat::readFile(at(relative), bytes));
    ASSERT_TRUE(plat::writeFileAtomic(at(relative), bytes.substr(0, bytes.size() / 2)));
  }
  void write(const std::wstring& relative, const std::string& bytes) {
    plat::createDirectories(at(relative).substr(0, at(relative).rfind(L'/')));
    ASSERT_TRUE(plat::writeFileAtomic(at(relative), bytes));
  }
  std::string read(const std::wstring& relative) {
    std::string bytes;
    plat::readFile(at(relative), bytes);
    return bytes;
  }
};

// Silver's customize file of an item or of its category cut in half: the
// open names it, and then every customize-side change of that item is
// refused naming the file; no file changes, not even at Save Solution.
TEST_F(FirstCustomization, ACustomerItemWhoseCustomizeFileDidNotLoadTakesNoChange) {
  struct Case {
    const wchar_t* item;
    const wchar_t* record;
    const wchar_t* file;  // below Silver/Common/project
  } cases[] = {
      {L"image\\image_list", L"IMG_SETUP", L"image/image_list.xml"},
      {L"melody\\melody_list", L"MELODY_CHIME", L"melody/melody_list.xml"},
      {L"theme\\rs_list", L"RS_DEMO_MAIN", L"theme/rs_list.xml"},
      {L"vdd\\vdf_list", L"VDD_DEMO_MAIN", L"vdd/vdf_list.xml"},
      {L"image\\image_list", L"IMG_SETUP", L"Images.xml"},
      {L"theme\\rs_list", L"RS_DEMO_MAIN", L"Themes.xml"},
      {L"vdd\\vdf_list", L"VDD_DEMO_MAIN", L"VDFs.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::toUtf8(c.file));
    freshCopy();
    reopen();
    addSilver();
    const std::wstring damaged = std::wstring(L"Silver/Common/project/") + c.file;
    Solution_close(&solution);
    cutInHalf(damaged);
    const std::vector<std::wstring> opened = reopenErrors();
    EXPECT_NE(opened, std::vector<std::wstring>{});
    const Contents before = files();
    const std::wstring item = std::wstring(L"\\Solution\\Silver\\Common\\") + c.item;
    {
      vkt_test::UiMessages messages;
      EXPECT_TRUE(VKT_FAILED(customizeOption(solution, item, c.record)));
      ASSERT_FALSE(messages.lines.empty());
      const std::wstring& line = messages.lines.back();
      EXPECT_NE(line.find(plat::toNativeSeparators(at(damaged))), std::wstring::npos) << plat::toUtf8(line);
      EXPECT_NE(line.find(L"did not load"), std::wstring::npos) << plat::toUtf8(line);
    }
    EXPECT_FALSE(VKT_FAILED(saveItem(rootNode(), item)));
    Solution_saveAll(solution);
    EXPECT_EQ(vkt_test::changedContents(before, files()), std::vector<std::string>{});
  }
}

// Gold's first view-definition customization where its customize item
// cannot be written (a file named "vdd" where the item folder goes, or the
// item file refused): refused whole, nothing of it left, and Gold still
// loads, shows default's category and builds.
TEST_F(FirstCustomization, AFirstCustomizationThatCannotWriteAnItemFileLeavesNothing) {
  const std::wstring item = L"\\Solution\\Gold\\Common\\vdd\\vdf_list";
  for (const bool folderIsAFile : {true, false}) {
    SCOPED_TRACE(folderIsAFile ? "a file named vdd" : "the item file refused");
    freshCopy();
    if (folderIsAFile) write(L"Gold/Common/project/vdd", "not a folder\n");
    reopen();
    const Contents before = files();
    if (!folderIsAFile)
      plat::setWriteFaultForTesting([file = at(L"Gold/Common/project/vdd/vdf_list.xml")](std::wstring_view path) {
        return plat::isSamePath(path, file);
      });
    {
      vkt_test::UiMessages messages;
      EXPECT_TRUE(VKT_FAILED(customizeOption(solution, item, L"VDD_DEMO_MAIN")));
      bool named = false;
      for (const std::wstring& line : messages.lines) named |= line.find(L"first customization") != std::wstring::npos;
      EXPECT_TRUE(named);
    }
    plat::setWriteFaultForTesting({});
    EXPECT_EQ(vkt_test::changedContents(before, files()), std::vector<std::string>{});
    EXPECT_FALSE(rootNode()->FindNode(L"\\Solution\\Gold\\Common\\vdd")->HasDeltaFile());
    EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
    EXPECT_EQ(vkt_test::changedContents(before, files()), std::vector<std::string>{});
    EXPECT_EQ(reopenErrors(), std::vector<std::wstring>{});
    EXPECT_EQ(Project_BuildAll(rootNode(), vkt_test::buildContext(L"\\Solution\\Gold\\Common")), VKT_SUCCESS);
  }
}

// A first customization whose command fails (a record the item does not
// hold) leaves no file and the category its base's.
TEST_F(FirstCustomization, AFirstCustomizationWhoseCommandFailsIsTakenBackAtOnce) {
  const Contents before = files();
  EXPECT_TRUE(VKT_FAILED(customizeOption(solution, L"\\Solution\\Gold\\Common\\vdd\\vdf_list", L"NO_SUCH_RECORD")));
  EXPECT_EQ(vkt_test::changedContents(before, files()), std::vector<std::string>{});
  EXPECT_FALSE(rootNode()->FindNode(L"\\Solution\\Gold\\Common\\vdd")->HasDeltaFile());
  EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::changedContents(before, files()), std::vector<std::string>{});
}

// The save of a first customization whose line cannot be written into the
// project's file answers failure; the close takes its files back, although
// the item's save wrote one of them; after a reopen the same customization
// lands.
TEST_F(FirstCustomization, OneWhoseListingFailedIsTakenBackAtTheCloseAndCanBeMadeAgain) {
  const std::wstring item = L"\\Solution\\Gold\\Common\\theme\\rs_list";
  const Contents before = files();
  ASSERT_EQ(customizeOption(solution, item, L"RS_DEMO_MAIN"), VKT_SUCCESS);
  plat::setWriteFaultForTesting(
      [file = at(L"Gold/Common/Common.xml")](std::wstring_view path) { return plat::isSamePath(path, file); });
  EXPECT_TRUE(VKT_FAILED(ThemeItem_save(rootNode(), item)));
  plat::setWriteFaultForTesting({});
  Solution_close(&solution);
  EXPECT_EQ(vkt_test::changedContents(before, files()), std::vector<std::string>{});
  reopen();
  EXPECT_FALSE(rootNode()->FindNode(L"\\Solution\\Gold\\Common\\theme")->HasDeltaFile());
  ASSERT_EQ(customizeOption(solution, item, L"RS_DEMO_MAIN"), VKT_SUCCESS);
  ASSERT_EQ(ThemeItem_save(rootNode(), item), VKT_SUCCESS);
  EXPECT_EQ(reopenErrors(), std::vector<std::wstring>{});
  EXPECT_TRUE(holdsOption(rootNode(), item, L"RS_DEMO_MAIN"));
}

// A customer category's file lists exactly the items with a customize file
// of their own: Silver's theme category after its rs_list was deleted (the
// base's shows again) saved by another item's delete and by its RS
// Setting; Gold's image category, whose base gained an item after Gold was
// made, saved by its own item's delete. Each loads after every step, with
// every customization that was saved, and Gold still builds.
TEST_F(FirstCustomization, ACustomerCategoryListsExactlyTheItemsWithACustomizeFile) {
  // default's second theme item, before Silver is made.
  Solution_close(&solution);
  std::string item = read(L"default/Common/project/theme/rs_list.xml");
  item.replace(item.find("RS_DEMO_MAIN"), 12, "RS_DEMO_TWO");
  write(L"default/Common/project/theme/rs_list_two.xml", item);
  std::string themes = read(L"default/Common/project/Themes.xml");
  const std::string line = "\t\t<item>rs_list</item>\r\n";
  themes.insert(themes.find(line) + line.size(), "\t\t<item>rs_list_two</item>\r\n");
  write(L"default/Common/project/Themes.xml", themes);
  reopen();
  addSilver();

  const std::wstring silver = L"\\Solution\\Silver\\Common\\theme";
  ASSERT_TRUE(ThemeCate_deleteItem(rootNode(), silver + L"\\rs_list"));
  saveAllAndReopen();
  EXPECT_EQ(read(L"Silver/Common/project/Themes.xml").find("<item>rs_list</item>"), std::string::npos);
  // Another customization, then the category's own save (its RS Setting).
  ASSERT_EQ(customizeOption(solution, silver + L"\\rs_list_two", L"RS_DEMO_TWO"), VKT_SUCCESS);
  ASSERT_EQ(ThemeItem_save(rootNode(), silver + L"\\rs_list_two"), VKT_SUCCESS);
  ASSERT_EQ(ThemeCate_setIncPath(rootNode(), silver, {L".\\silver_inc"}), VKT_SUCCESS);
  ASSERT_EQ(ThemeCate_save(rootNode(), silver), VKT_SUCCESS);
  EXPECT_EQ(read(L"Silver/Common/project/Themes.xml").find("<item>rs_list</item>"), std::string::npos);
  EXPECT_EQ(reopenErrors(), std::vector<std::wstring>{});
  EXPECT_TRUE(holdsOption(rootNode(), silver + L"\\rs_list_two", L"RS_DEMO_TWO"));
  std::deque<std::wstring> paths;
  ASSERT_EQ(ThemeCate_getIncPath(rootNode(), silver, paths), VKT_SUCCESS);
  EXPECT_EQ(paths, std::deque<std::wstring>{L".\\silver_inc"});
  // The other item's delete saves the category again.
  ASSERT_TRUE(ThemeCate_deleteItem(rootNode(), silver + L"\\rs_list_two"));
  saveAllAndReopen();
  EXPECT_EQ(read(L"Silver/Common/project/Themes.xml").find("<item>rs_list"), std::string::npos);
  EXPECT_EQ(reopenErrors(), std::vector<std::wstring>{});

  // default's image category gains an item Gold's category does not list.
  Solution_close(&solution);
  write(L"default/Common/project/image/image_list_two.xml", read(L"default/Common/project/image/image_list.xml"));
  std::string images = read(L"default/Common/project/Images.xml");
  const std::string imageLine = "\t\t<item>image_list</item>\r\n";
  images.insert(images.find(imageLine) + imageLine.size(), "\t\t<item>image_list_two</item>\r\n");
  write(L"default/Common/project/Images.xml", images);
  // Its records are another item's: their IDs must differ from image_list's.
  std::string two = read(L"default/Common/project/image/image_list_two.xml");
  for (const char* id : {"IMG_LOGO", "IMG_BUSY", "IMG_SETUP"})
    for (std::size_t at = two.find(id); at != std::string::npos; at = two.find(id, at + 1)) two.insert(at + 4, "T_");
  write(L"default/Common/project/image/image_list_two.xml", two);
  reopen();
  ASSERT_TRUE(ImageCate_deleteItem(rootNode(), L"\\Solution\\Gold\\Common\\image\\image_list"));
  EXPECT_EQ(read(L"Gold/Common/project/Images.xml").find("image_list_two"), std::string::npos);
  saveAllAndReopen();
  EXPECT_EQ(reopenErrors(), std::vector<std::wstring>{});
  EXPECT_EQ(Project_BuildAll(rootNode(), vkt_test::buildContext(L"\\Solution\\Gold\\Common")), VKT_SUCCESS);
  // The base's new item customized in Gold: its item save writes its line
  // into Gold's category file, which then holds nothing unsaved.
  const std::wstring gold = L"\\Solution\\Gold\\Common\\image\\image_list_two";
  ASSERT_EQ(customizeOption(solution, gold, L"IMG_T_LOGO"), VKT_SUCCESS);
  ASSERT_EQ(ImageItem_save(rootNode(), gold), VKT_SUCCESS);
  EXPECT_NE(read(L"Gold/Common/project/Images.xml").find("<item>image_list_two</item>"), std::string::npos);
  EXPECT_FALSE(Node_holdsUnsaved(rootNode(), L"\\Solution"));
  EXPECT_EQ(reopenErrors(), std::vector<std::wstring>{});
  EXPECT_TRUE(holdsOption(rootNode(), gold, L"IMG_T_LOGO"));
}

// A customer project's own category deleted goes with its items' customize
// files; after a reopen the category is its base's, and its first
// customization makes them again and lands.
TEST_F(FirstCustomization, ACustomerCategoryDeletedLeavesNothingInTheWayOfItsNextFirstCustomization) {
  const std::wstring item = L"\\Solution\\Gold\\Common\\image\\image_list";
  ASSERT_EQ(Base_deleteItem(rootNode(), L"\\Solution\\Gold\\Common\\image"), VKT_SUCCESS);
  EXPECT_FALSE(plat::exists(at(L"Gold/Common/project/image/image_list.xml")));
  saveAllAndReopen();
  EXPECT_EQ(read(L"Gold/Common/Common.xml").find("type=\"image\""), std::string::npos);
  ASSERT_FALSE(rootNode()->FindNode(L"\\Solution\\Gold\\Common\\image")->HasDeltaFile());
  ASSERT_EQ(customizeOption(solution, item, L"IMG_SETUP"), VKT_SUCCESS);
  ASSERT_EQ(ImageItem_save(rootNode(), item), VKT_SUCCESS);
  EXPECT_EQ(reopenErrors(), std::vector<std::wstring>{});
  EXPECT_TRUE(holdsOption(rootNode(), item, L"IMG_SETUP"));
}

// Every road that saves the project lists a first customization once its
// files are written, and only then: the project's own Save All, and an
// item's save after a Save Solution that could not write the project file.
TEST_F(FirstCustomization, EveryProjectSaveListsAFirstCustomizationOnceItsFilesAreWritten) {
  const std::wstring item = L"\\Solution\\Gold\\Common\\theme\\rs_list";
  // The project's Save All.
  ASSERT_EQ(customizeOption(solution, item, L"RS_DEMO_MAIN"), VKT_SUCCESS);
  ASSERT_EQ(Project_saveAll(rootNode(), L"\\Solution\\Gold\\Common"), VKT_SUCCESS);
  EXPECT_EQ(reopenErrors(), std::vector<std::wstring>{});
  EXPECT_TRUE(holdsOption(rootNode(), item, L"RS_DEMO_MAIN"));

  // Save Solution fails at the project file; the item's own save then lists it.
  freshCopy();
  reopen();
  ASSERT_EQ(customizeOption(solution, item, L"RS_DEMO_MAIN"), VKT_SUCCESS);
  plat::setWriteFaultForTesting(
      [file = at(L"Gold/Common/Common.xml")](std::wstring_view path) { return plat::isSamePath(path, file); });
  EXPECT_TRUE(VKT_FAILED(Solution_saveAll(solution)));
  plat::setWriteFaultForTesting({});
  // The item's file is written, but no line names its category yet: the
  // solution, the project, the category and the item count as unsaved, so a
  // close asks before it takes them back.
  for (const wchar_t* path : {L"\\Solution", L"\\Solution\\Gold", L"\\Solution\\Gold\\Common",
                              L"\\Solution\\Gold\\Common\\theme", item.c_str()})
    EXPECT_TRUE(Node_holdsUnsaved(rootNode(), path)) << plat::toUtf8(path);
  EXPECT_FALSE(Node_holdsUnsaved(rootNode(), L"\\Solution\\Silver"));
  ASSERT_EQ(ThemeItem_save(rootNode(), item), VKT_SUCCESS);
  EXPECT_FALSE(Node_holdsUnsaved(rootNode(), L"\\Solution"));
  EXPECT_NE(read(L"Gold/Common/Common.xml").find("type=\"theme\""), std::string::npos);
  Solution_close(&solution);
  EXPECT_EQ(reopenErrors(), std::vector<std::wstring>{});
  EXPECT_TRUE(holdsOption(rootNode(), item, L"RS_DEMO_MAIN"));
}

// A customer category one of whose item customize files did not load is
// not deleted: what that file holds is not known, and nothing would name it.
TEST_F(FirstCustomization, ACustomerCategoryWithAnItemFileThatDidNotLoadIsNotDeleted) {
  addSilver();
  Solution_close(&solution);
  cutInHalf(L"Silver/Common/project/vdd/vdf_list.xml");
  reopenErrors();
  const Contents before = files();
  {
    vkt_test::UiMessages messages;
    EXPECT_TRUE(VKT_FAILED(Base_deleteItem(rootNode(), L"\\Solution\\Silver\\Common\\vdd")));
    ASSERT_FALSE(messages.lines.empty());
    EXPECT_NE(messages.lines.back().find(plat::toNativeSeparators(at(L"Silver/Common/project/vdd/vdf_list.xml"))),
              std::wstring::npos)
        << plat::toUtf8(messages.lines.back());
  }
  Solution_saveAll(solution);
  EXPECT_EQ(vkt_test::changedContents(before, files()), std::vector<std::string>{});
}

// A first customization whose change does not take goes whole, and the pane
// says so: a line that said a customize file was made is followed by one
// that says it was removed again, and no file changed. Its item's own
// customize file (the customer item deleted) and its category's with the
// item's (the customer category deleted), for a melody and an image item.
TEST_F(FirstCustomization, AFileSaidToBeMadeForAChangeThatDidNotTakeIsSaidToGoAgain) {
  const std::wstring melody = L"\\Solution\\Gold\\Common\\melody\\melody_list";
  const std::wstring image = L"\\Solution\\Gold\\Common\\image\\image_list";
  struct Case {
    const char* name;
    std::wstring item;
    std::function<bool(CXResBase*)> remove;  // the customer node's delete, before
  } cases[] = {
      {"melody item", melody, [&](CXResBase* root) { return MelodyCate_deleteItem(root, melody); }},
      {"melody category", melody,
       [](CXResBase* root) { return Base_deleteItem(root, L"\\Solution\\Gold\\Common\\melody") == VKT_SUCCESS; }},
      {"image item", image, [&](CXResBase* root) { return ImageCate_deleteItem(root, image); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshCopy();
    reopen();
    ASSERT_TRUE(c.remove(rootNode()));
    saveAllAndReopen();
    const Contents before = files();
    std::vector<std::wstring> lines;
    {
      vkt_test::UiMessages messages;
      EXPECT_TRUE(VKT_FAILED(customizeOption(solution, c.item, L"NO_SUCH_RECORD")));
      lines = messages.lines;
    }
    EXPECT_EQ(vkt_test::changedContents(before, files()), std::vector<std::string>{});
    const std::wregex said(L": Create customize \\w+ (.*) file\\.");
    std::size_t made = 0;
    for (auto line = lines.begin(); line != lines.end(); ++line) {
      std::wsmatch match;
      if (!std::regex_search(*line, match, said)) continue;
      ++made;
      const std::wstring file = match[1];
      EXPECT_FALSE(plat::exists(file)) << plat::toUtf8(file);
      EXPECT_TRUE(std::any_of(line + 1, lines.end(), [&](const std::wstring& later) {
        return later.find(L"The file " + file + L" made for this change is removed again") != std::wstring::npos;
      })) << plat::toUtf8(*line);
    }
    EXPECT_GT(made, 0u);
  }
}

}  // namespace customer_first_customization_test
