/*
 * Runs a setting category through its whole life on real files: load, save, lookup and error
 * reports. Each file-based test writes a category file, and often the item files under setting/,
 * into a temporary directory before calling Load, because Load follows the item list and opens
 * what it finds there. The string builders at the top give the exact layout that a save must
 * reproduce, so tests can compare files byte for byte. The category tree declares the type S and
 * the item trees hold initializers of it, which makes the lookup test cross from one tree to
 * another.
 */
#include "model/setting/xsettingcate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "setting_test_nodes.h"
#include "support/file_stamps.h"
#include "support/temp_dir.h"

using namespace setting_test;

namespace {

// Each entry in items must bring its own line break, since none is added before the closing tag;
// the tree gets one added after it. Line ends are CR LF throughout because the results are
// compared with saved bytes.
std::string settingCateText(const std::string& items, const std::string& tree) {
  return "<xsetting_cate>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n<item_list>\r\n" + items +
         "</item_list>\r\n<node_list>\r\n" + tree + "\r\n</node_list>\r\n</xdata>\r\n</xsetting_cate>";
}

// Empty ranges still give an open and a close range_list line. That is also the layout a save
// writes for an item that has no ranges.
std::string itemText(const std::string& ranges, const std::string& tree) {
  return "<xsetting>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n<wpb>\r\n\t<range_list>\r\n" + ranges +
         "\t</range_list>\r\n</wpb>\r\n<node_list>\r\n" + tree + "\r\n</node_list>\r\n</xdata>\r\n</xsetting>";
}

// Declares S with the member b and also an initializer value named b. The lookup test relies on
// both: the first is what an item's value resolves to, the second is a value that lies in the
// category's own tree.
const std::string kCateTree =
    "\t<node class=\"file\" filename=\"glob.h\" path=\".\">\r\n"
    "\t\t<node class=\"struct\" declarator=\"S\">\r\n"
    "\t\t\t<node class=\"declarator\" type=\"u8\" name=\"b\">\r\n\r\n\t\t\t</node>\r\n"
    "\t\t</node>\r\n"
    "\t\t<node class=\"initializer\" type=\"S\" name=\"own\">\r\n"
    "\t\t\t<node class=\"value\" name=\"b\" value=\"0\">\r\n\r\n\t\t\t</node>\r\n"
    "\t\t</node>\r\n"
    "\t</node>";

const std::string kRangesA =
    "\t\t<range start=\"0x10\" end=\"0x20\"/>\r\n"
    "\t\t<range start=\"0x30\" end=\"0x40\"/>\r\n";

// The type S of cfg is not declared here but in kCateTree, so finding the declaration of b from
// this tree has to go through the category.
const std::string kTreeA =
    "\t<node class=\"file\" filename=\"a.c\" path=\".\">\r\n"
    "\t\t<node class=\"initializer\" type=\"S\" name=\"cfg\">\r\n"
    "\t\t\t<node class=\"value\" name=\"b\" value=\"1\">\r\n\r\n\t\t\t</node>\r\n"
    "\t\t</node>\r\n"
    "\t</node>";

// Nests inner in outer so that a member path has more than one step. The outer value carries no
// value attribute, and a save must not add one.
const std::string kTreeB =
    "\t<node class=\"file\" filename=\"b.c\" path=\".\">\r\n"
    "\t\t<node class=\"initializer\" type=\"S\" name=\"cfg2\">\r\n"
    "\t\t\t<node class=\"value\" name=\"outer\">\r\n"
    "\t\t\t\t<node class=\"value\" name=\"inner\" value=\"2\">\r\n\r\n\t\t\t\t</node>\r\n"
    "\t\t\t</node>\r\n"
    "\t\t</node>\r\n"
    "\t</node>";

class SettingCate : public ::testing::Test {
 protected:
  // Built before the kinds are replaced in SetUp and destroyed after the other members.
  setting_test::KindTableGuard kindTable_;  // first in, last out
  void SetUp() override { installTestKinds(); }

  // Writes the category file and items; answers the category file's path.
  std::wstring writeCategory(const std::string& items) {
    return dir.write(L"setting.xml", settingCateText(items, kCateTree));
  }
  // Item files go into the folder setting beside setting.xml, and name must be the text used in
  // the item element, including a dot if it has one.
  void writeItem(const std::wstring& name, const std::string& text) { dir.write(L"setting/" + name + L".xml", text); }
  std::unique_ptr<CXSettingCate> category() {
    // The path given here becomes the front part of the full names of the items: item a answers
    // this path followed by \a. The category gets a pointer to the fixture's context, so it must
    // not outlive the fixture.
    return std::make_unique<CXSettingCate>(L"\\Solution\\system\\global\\setting", &context);
  }
  CXSettingNode* valueNamed(CXSettingNode* from, const std::wstring& name) {
    // Tests the node itself before its children, so the first match in document order wins. The
    // kind check matters in kCateTree: the struct's declarator b comes before the initializer's
    // value b and would otherwise be returned.
    if (from->GetType() == VKT_SETTING_NODE_VALUE && from->GetText(CXSettingNode::Text::kName) == name) return from;
    for (std::size_t i = 0; i < from->GetChildCount(); ++i)
      if (CXSettingNode* found = valueNamed(from->GetChild(i), name)) return found;
    return nullptr;
  }

  vkt_test::TempDir dir;
  _VKT_FILE_CONTEXT context{};
};

TEST_F(SettingCate, CategoryAndItemsLoadAndSaveBackByteForByte) {
  // Kept in a variable because the same bytes are expected again after each kind of save below.
  const std::string cate = settingCateText("<item>a</item>\r\n<item>b</item>\r\n", kCateTree);
  const std::wstring file = dir.write(L"setting.xml", cate);
  writeItem(L"a", itemText(kRangesA, kTreeA));
  writeItem(L"b", itemText("", kTreeB));
  auto settings = category();
  ASSERT_EQ(settings->Load(file), VKT_SUCCESS);
  // Items keep the order of the list, so index 0 is a and index 1 is b.
  ASSERT_EQ(settings->GetItems().size(), 2u);
  CXSettingItem* a = settings->GetItems()[0];
  EXPECT_EQ(a->GetDisplayName(), L"a");
  EXPECT_EQ(a->GetFullName(), L"\\Solution\\system\\global\\setting\\a");
  ASSERT_EQ(a->GetRanges().size(), 2u);
  // Range ends stay text as written, here 0x40 with its prefix, and are not turned into numbers.
  EXPECT_EQ(a->GetRanges()[1].second, L"0x40");

  // An unchanged save writes nothing: the files keep their old times.
  const auto old = vkt_test::longAgo();
  // The stamps are pushed far back so that a rewrite shows in the file time, even when it writes
  // the same bytes moments after the load.
  for (const wchar_t* name : {L"setting.xml", L"setting/a.xml", L"setting/b.xml"}) vkt_test::makeOld(dir.file(name));
  ASSERT_EQ(settings->Save(), VKT_SUCCESS);
  for (const wchar_t* name : {L"setting.xml", L"setting/a.xml", L"setting/b.xml"})
    EXPECT_EQ(std::filesystem::last_write_time(std::filesystem::path(dir.file(name))), old);
  // The contents are compared as well as the times. Item b has no ranges, so its empty range_list
  // must survive too.
  EXPECT_EQ(dir.read(L"setting.xml"), cate);
  EXPECT_EQ(dir.read(L"setting/a.xml"), itemText(kRangesA, kTreeA));
  EXPECT_EQ(dir.read(L"setting/b.xml"), itemText("", kTreeB));

  // A save with a file argument still writes the base file (here gone,
  // so even the unchanged category writes it).
  std::filesystem::remove(std::filesystem::path(dir.file(L"setting.xml")));
  ASSERT_EQ(settings->Save(dir.file(L"other.xml").c_str()), VKT_SUCCESS);
  EXPECT_EQ(dir.read(L"setting.xml"), cate);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.file(L"other.xml"))));
  // Unlike Save with an argument, this call does write to the path it is given.
  ASSERT_EQ(settings->_SaveActive(dir.file(L"active.xml")), VKT_SUCCESS);
  EXPECT_EQ(dir.read(L"active.xml"), cate);
}

// An item's name ends at the dot, while its file and its list entry keep the full text. With
// cfg.v2 listed, GetName answers cfg; writing that name to the list would make the next load look
// for another file.
TEST_F(SettingCate, AnItemListedWithADottedNameSavesUnderThatName) {
  const std::wstring file = writeCategory("<item>cfg.v2</item>\r\n");
  writeItem(L"cfg.v2", itemText("", kTreeA));
  auto settings = category();
  ASSERT_EQ(settings->Load(file), VKT_SUCCESS);
  ASSERT_EQ(settings->GetItems().size(), 1u);
  EXPECT_EQ(settings->GetItems()[0]->GetName(), L"cfg");
  ASSERT_EQ(settings->Save(), VKT_SUCCESS);
  EXPECT_NE(dir.read(L"setting.xml").find("<item>cfg.v2</item>"), std::string::npos);
  // A second category reads the saved list from disk, which shows that the entry still leads to
  // the item's file.
  auto again = category();
  ASSERT_EQ(again->Load(file), VKT_SUCCESS);
  EXPECT_EQ(again->GetItems().size(), 1u);
}

TEST_F(SettingCate, ItemFilesAreFoundWithoutRegardToCase) {
  const std::wstring file = writeCategory("<item>a</item>\r\n");
  // List entry a must lead to Setting/A.XML, although folder, name and extension all differ in
  // case. On a file system that tells case apart, a plain open of setting/a.xml would not find it.
  dir.write(L"Setting/A.XML", itemText("", kTreeA));
  auto settings = category();
  ASSERT_EQ(settings->Load(file), VKT_SUCCESS);
  EXPECT_EQ(settings->GetItems().size(), 1u);
}

TEST_F(SettingCate, BadItemListsAreReported) {
  struct Case {
    const char* name;
    std::string items;
    VKT_RESULT result;
    // Number of items held after the load, which can be above zero even when the load fails.
    std::size_t loaded;
    // Null when the case expects no particular message.
    const wchar_t* message;
  };
  // A duplicate, a file that is not there, a path leading out of the folder and a rejected tree
  // are skipped with a message, and the load still succeeds. Empty text is different: it ends the
  // load with an error. In that case a is already loaded and b, which follows, is not reached, so
  // one item remains. In the outside path case b comes after the refused entry and is loaded,
  // which shows that the load goes on.
  const Case cases[] = {
      {"listed twice", "<item>a</item>\r\n<item>a</item>\r\n", VKT_SUCCESS, 1, L"[Error]: Duplicate item a.\r\n"},
      {"empty text", "<item>a</item>\r\n<item></item>\r\n<item>b</item>\r\n", VKT_ERR_UNSUCCESSFUL, 1, nullptr},
      {"missing file", "<item>a</item>\r\n<item>c</item>\r\n", VKT_SUCCESS, 1, L"[Error]: Load item c fail!\r\n"},
      {"path outside", "<item>..\\a</item>\r\n<item>b</item>\r\n", VKT_SUCCESS, 1,
       L"[Error]: Load item ..\\a fail!\r\n"},
      {"rejected tree", "<item>bad</item>\r\n", VKT_SUCCESS, 0, L"[Error]: Load item bad fail!\r\n"},
  };
  // The item files are shared by the cases; just setting.xml is rewritten for each one.
  writeItem(L"a", itemText("", kTreeA));
  writeItem(L"b", itemText("", kTreeB));
  // An else node directly under the node list is not accepted, so this file exists and can be read
  // but its tree does not load.
  writeItem(L"bad", itemText("", "<node class=\"else\"/>"));
  for (const Case& c : cases) {
    // Made before the Load whose messages it is asked about, and new for each case.
    vkt_test::UiMessages messages;
    auto settings = category();
    EXPECT_EQ(settings->Load(writeCategory(c.items)), c.result) << c.name;
    EXPECT_EQ(settings->GetItems().size(), c.loaded) << c.name;
    if (c.message) {
      EXPECT_TRUE(messages.Has(c.message)) << c.name;
    }
  }
}

// The node list here is valid by itself, yet without an item list the load fails and the category
// is left with no tree rather than half loaded.
TEST_F(SettingCate, ACategoryFileWithoutItemListKeepsNoTree) {
  const std::wstring file = dir.write(
      L"setting.xml", "<xsetting_cate>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n<node_list>\r\n" + kCateTree +
                          "\r\n</node_list>\r\n</xdata>\r\n</xsetting_cate>");
  auto settings = category();
  EXPECT_EQ(settings->Load(file), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(settings->GetTree(), nullptr);
  vkt_test::UiMessages messages;
  // The root element is not closed, so this load fails at the XML itself, and that failure is
  // reported to the user.
  EXPECT_EQ(settings->Load(dir.write(L"broken.xml", "<xsetting_cate>")), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"[Error] Load category file "));
}

TEST_F(SettingCate, ItemRangesKeepWhatWasReadAndNothingElse) {
  struct Case {
    const char* name;
    std::string file;
    std::string savedRanges;
  };
  const std::string longStart(40, '1');
  // Reading stops at the first range that lacks an end: of 1-2, 3 and 5-6 just 1-2 is kept,
  // although 5-6 is complete. A start of 40 characters is cut to 31. An item without a wpb element
  // loads with no ranges and is saved in the full layout with an empty range_list.
  const Case cases[] = {
      {"range without end",
       itemText("\t\t<range start=\"1\" end=\"2\"/>\r\n\t\t<range start=\"3\"/>\r\n\t\t<range start=\"5\" end=\"6\"/>\r\n",
                kTreeA),
       "\t\t<range start=\"1\" end=\"2\"/>\r\n"},
      {"long start", itemText("\t\t<range start=\"" + longStart + "\" end=\"2\"/>\r\n", kTreeA),
       "\t\t<range start=\"" + std::string(31, '1') + "\" end=\"2\"/>\r\n"},
      {"no wpb", "<xsetting><xdata><node_list>" + kTreeA + "</node_list></xdata></xsetting>", ""},
  };
  for (const Case& c : cases) {
    const std::wstring file = dir.write(L"setting/x.xml", c.file);
    // The item is loaded by itself, with null as its last argument, so loading and saving ranges
    // needs no category.
    CXSettingItem item(L"\\S\\setting\\x", &context, nullptr);
    ASSERT_EQ(item.Load(file), VKT_SUCCESS) << c.name;
    ASSERT_EQ(item.Save(), VKT_SUCCESS) << c.name;
    EXPECT_EQ(dir.read(L"setting/x.xml"), itemText(c.savedRanges, kTreeA)) << c.name;
  }
  // An ifdef needs its def attribute, so this tree is rejected. The item then holds no tree, and
  // Save answers an error because there is nothing to write.
  const std::wstring rejected = dir.write(L"setting/y.xml", itemText("", "<node class=\"ifdef\"/>"));
  CXSettingItem item(L"\\S\\setting\\y", &context, nullptr);
  EXPECT_EQ(item.Load(rejected), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(item.GetTree(), nullptr);
  EXPECT_EQ(item.Save(), VKT_ERR_UNSUCCESSFUL);
}

TEST_F(SettingCate, LookupsSearchTheCategoryAndItsItems) {
  const std::wstring file = writeCategory("<item>a</item>\r\n<item>b</item>\r\n");
  writeItem(L"a", itemText("", kTreeA));
  writeItem(L"b", itemText("", kTreeB));
  auto settings = category();
  ASSERT_EQ(settings->Load(file), VKT_SUCCESS);
  CXSettingTree* treeB = settings->GetItems()[1]->GetTree();
  CXSettingNode* inner = valueNamed(treeB->GetRoot(), L"inner");
  ASSERT_NE(inner, nullptr);
  // The category's GetNode also searches the item trees, while GetNode of its own tree does not
  // see their nodes.
  EXPECT_EQ(settings->GetNode(inner->GetId()), inner);
  EXPECT_EQ(settings->GetTree()->GetNode(inner->GetId()), nullptr);
  EXPECT_NE(settings->GetDataTypeNode(L"S"), nullptr);

  _VKT_SETTING_INITVALUEINFO info{};
  CXSettingNode* own = valueNamed(settings->GetTree()->GetRoot(), L"b");
  // The value exists, but it belongs to an initializer in the category's tree; the call answers
  // false for it and true for the values in the item trees.
  EXPECT_FALSE(settings->GetInitializerValueInfo(own->GetId(), info));
  ASSERT_TRUE(settings->GetInitializerValueInfo(inner->GetId(), info));
  // The path runs from the value outwards: inner comes first, then the outer value that holds it.
  EXPECT_EQ(plat::fromField(info.memberPath, 260), L"\\inner\\outer");

  CXSettingNode* valueA = valueNamed(settings->GetItems()[0]->GetTree()->GetRoot(), L"b");
  // The info describes b in cfg, whose type is S. FindMemberDeclarator takes it from there to the
  // declarator b inside the struct in the category's tree.
  ASSERT_TRUE(settings->GetInitializerValueInfo(valueA->GetId(), info));
  CXSettingNode* member = settings->FindMemberDeclarator(info);
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(member->GetText(CXSettingNode::Text::kName), L"b");
  EXPECT_EQ(member->GetParent(), settings->GetDataTypeNode(L"S"));
  // Just the member path is emptied; without one no member can be named, so the answer is null.
  plat::copyToField(info.memberPath, 260, L"");
  EXPECT_EQ(settings->FindMemberDeclarator(info), nullptr);

  // No id is shared between the trees, and a deleted node is never found again.
  const std::uint32_t innerId = inner->GetId();
  EXPECT_EQ(settings->GetItems()[0]->GetNode(innerId), nullptr);
  ASSERT_TRUE(settings->DeleteNode(innerId));
  EXPECT_EQ(settings->GetNode(innerId), nullptr);
  EXPECT_EQ(CXSettingNode::FindLive(innerId), nullptr);
  EXPECT_FALSE(settings->DeleteNode(innerId));

  // A node given a parent in an item's tree is added there.
  CXSettingNode* outer = valueNamed(treeB->GetRoot(), L"outer");
  // The parent passed to the constructor is what tells AddNode which tree the node belongs to; the
  // call itself names no tree.
  auto* added = new TestNode(VKT_SETTING_NODE_VALUE, outer, nullptr);
  ASSERT_TRUE(settings->AddNode(added));
  EXPECT_EQ(treeB->GetNode(added->GetId()), added);
}

TEST_F(SettingCate, TheSlotsOfTheCategoryAnswerAsTheKindDoes) {
  auto settings = category();
  EXPECT_EQ(settings->GetLevel(), VKT_LEVEL_CATEGORY);
  EXPECT_EQ(settings->GetCateType(), VKT_CATE_SETTING);
  // The file is not created by this test; the call succeeds and the path can be read back as the
  // delta side.
  EXPECT_EQ(settings->_LoadDelta(L"/x/delta.xml"), VKT_SUCCESS);
  EXPECT_EQ(settings->GetFilePath(Side::Delta), L"/x/delta.xml");
  EXPECT_EQ(settings->Import(L"/x"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(settings->ExportTW3Delta(L"/x"), VKT_SUCCESS);
  // The flag is static and shared by all categories, so it is set back to 0 below to keep it from
  // reaching later tests.
  CXSettingCate::SetWPBBuilding(1);
  EXPECT_EQ(CXSettingCate::GetWPBBuilding(), 1);
  CXSettingCate::SetWPBBuilding(0);
  EXPECT_EQ(settings->Save(), VKT_ERR_UNSUCCESSFUL);  // no tree yet
}

}  // namespace
