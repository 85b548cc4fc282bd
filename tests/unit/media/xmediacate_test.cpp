// The media categories: their files, item loading, commands, builds and
// the boot-image rules, over melody items and small test items.
#include <gtest/gtest.h>

#include <cstring>

#include "melody_test_support.h"
#include "model/media/xbootcate.h"
#include "model/media/ximagecate.h"
#include "model/media/xmelodycate.h"

namespace xmediacate_test {

using namespace melody_test;

const std::string kCateHead = "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n";

// Builds a category file both as input for loads and as the expected text of saves, so its line
// ends and tabs must match what the category writes. The delta form differs by an empty xdelta
// block ahead of xdata. Item names go in unescaped and must be plain text.
std::string CateFile(const std::string& root, const std::vector<std::string>& items, bool delta = false) {
  std::string text = kCateHead + "<" + root + ">\r\n<xheader>\r\n</xheader>\r\n" +
                     (delta ? "<xdelta>\r\n</xdelta>\r\n" : "") + "<xdata>\r\n\t<item_list>\r\n";
  for (const auto& item : items) text += "\t\t<item>" + item + "</item>\r\n";
  return text + "\t</item_list>\r\n</xdata>\r\n</" + root + ">\r\n";
}

// An item of the image or boot kind for the category tests: any XML file
// loads, its records are a fixed list, its build answers what it is told.
class TestMediaItem : public core_test::TestNode, public IXMediaItem {
 public:
  TestMediaItem(const wchar_t* fullName, _VKT_FILE_CONTEXT*) : TestNode(5, 0, fullName) {}
  // IDs are compared exactly, including case.
  bool HasMediaRecord(const std::wstring& id) const override {
    return std::find(records.begin(), records.end(), id) != records.end();
  }
  void AddCategoryRecordIDs(IdSet& ids) const override { ids.insert(records.begin(), records.end()); }
  // Renaming and asking for a media folder fail on purpose; the tests that use this item do not
  // depend on either.
  VKT_RESULT Rename(const std::wstring&) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT GetMediaFolder(Side, std::wstring&) const override { return VKT_ERR_UNSUCCESSFUL; }
  // Both overloads give the same preset answer, so it does not matter which one the category's
  // build calls.
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*, CXCategory*) override { return answer; }
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) override { return answer; }
  // The IDs are stored out of order, so a reply that lists A1 first shows that the category sorted
  // them.
  std::vector<std::wstring> records = {L"B2", L"A1"};
  VKT_RESULT answer = VKT_SUCCESS;
};

// The image and boot categories receive this function and call it to create their items, which
// lets the tests run them without real picture files.
CXResBase* MakeTestItem(const wchar_t* name, _VKT_FILE_CONTEXT* context) { return new TestMediaItem(name, context); }

// A project folder <dir>/p with its category below \Solution\default\Common.
struct CateTree {
  // The order of these members matters: scope is built from dir and is destroyed before it, so the
  // program folder setting ends while the folder still exists.
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope{dir.path()};
  core_test::TestNode root{1, 0, L"\\Solution"};
  core_test::TestNode* project = nullptr;
  _VKT_FILE_CONTEXT context{};
  CXMediaCate* cate = nullptr;

  // The settings file is written before the category is created, with sorting off, so children
  // keep the order of the file. The type must be one of the three handled below; with another,
  // cate would still be null when its name is read.
  explicit CateTree(std::uint32_t type = VKT_CATE_MELODY) {
    dir.write(L"VKT.INI", "[FEATURE]\r\nSORT_RESOURCE=0\r\n");
    project = root.Add(L"default")->Add(L"Common");
    // The path is relative to the project folder p, so media files belong in p_Res beside it.
    project->SetBaseFolder(L"..\\p_Res");
    plat::copyToField(context.baseFolder, 1024, dir.file(L"p"));
    plat::copyToField(context.deltaFolder, 1024, dir.file(L"d"));
    const std::wstring path = project->GetFullName();
    if (type == VKT_CATE_MELODY) cate = new CXMelodyCate((path + L"\\melody").c_str(), &context);
    if (type == VKT_CATE_IMAGE) cate = new CXImageCate((path + L"\\image").c_str(), &context, MakeTestItem);
    if (type == VKT_CATE_BOOT) cate = new CXBootCate((path + L"\\boot").c_str(), &context, MakeTestItem);
    project->AddChild(cate, cate->GetName());
  }
  // Writes into the melody folder only; tests of the other categories place their files
  // themselves.
  std::wstring WriteItem(const std::wstring& name, const std::string& text = File(List("common"))) {
    return dir.write(L"p/project/melody/" + name + L".xml", text);
  }
  std::vector<std::wstring> Children() const {
    std::vector<std::wstring> names;
    for (const CXResBase* child : cate->GetChildren()) names.push_back(child->GetName());
    return names;
  }
  // Sends a category command with up to two texts. Each has 1024 characters of room, so the second
  // starts at offset 1024. The size of the reply vector is passed on as the buffer size, which
  // lets a test pass in one that is too small.
  VKT_RESULT Command(std::uint32_t code, const std::wstring& first = {}, const std::wstring& second = {},
                     std::vector<std::uint8_t>* reply = nullptr) {
    auto request = core_test::MakeRequest(VKT_MAKE_CMD(4, cate->GetCateType(), code), cate->GetFullName());
    plat::copyToField(vktArgText(*request), 1024, first);
    plat::copyToField(vktArgText(*request) + 1024, 1024, second);
    std::vector<std::uint8_t> local(65536);
    std::vector<std::uint8_t>& out = reply ? *reply : local;
    return cate->ExcueteCMD(request.get(), out.data(), static_cast<std::uint32_t>(out.size()));
  }
};

// The list holds a duplicate a and an x without a file. Each gives its own message and is passed
// over, and the load goes on to later and succeeds.
TEST(MediaCateFiles, ItemsLoadFromTheFolderBesideTheCategoryFile) {
  CateTree tree;
  tree.WriteItem(L"ringtones", File(List("common", Record("R1", "r.mid"))));
  tree.WriteItem(L"a");
  tree.WriteItem(L"later");
  const std::wstring file =
      tree.dir.write(L"p/project/Melodies.xml", CateFile("xmelody_cate", {"ringtones", "a", "a", "x", "later"}));
  vkt_test::UiMessages messages;
  ASSERT_EQ(tree.cate->Load(file), VKT_SUCCESS);
  EXPECT_EQ(tree.Children(), (std::vector<std::wstring>{L"ringtones", L"a", L"later"}));
  EXPECT_EQ(tree.cate->GetChildByName(L"ringtones")->GetFullName(), L"\\Solution\\default\\Common\\melody\\ringtones");
  EXPECT_TRUE(messages.Has(L"[Error]: Duplicate item a.\r\n"));
  EXPECT_TRUE(messages.Has(L"[Error]: Load item x fail!\r\n"));
  // R1 is found through the loaded item ringtones, and the lookup is case-sensitive.
  EXPECT_TRUE(tree.cate->HasRecord(L"R1"));
  EXPECT_FALSE(tree.cate->HasRecord(L"r1"));

  // The entries that did not load (the second "a" too) go back in their
  // places; a second unchanged save writes nothing.
  ASSERT_EQ(tree.cate->Save(), VKT_SUCCESS);
  EXPECT_EQ(tree.dir.read(L"p/project/Melodies.xml"),
            CateFile("xmelody_cate", {"ringtones", "a", "a", "x", "later"}));
  // The file was just saved, so its time and text are the reference for the next save, which has
  // nothing to write.
  const auto time = plat::modificationTime(file);
  const std::string before = tree.dir.read(L"p/project/Melodies.xml");
  ASSERT_EQ(tree.cate->Save(), VKT_SUCCESS);
  EXPECT_EQ(plat::modificationTime(file), time);
  EXPECT_EQ(tree.dir.read(L"p/project/Melodies.xml"), before);
}

// An empty name stops the load with an error in each of the three categories, even after a valid
// entry such as a. An empty list, in contrast, is a valid category.
TEST(MediaCateFiles, LoadStopsAndMessagesAsTheEntriesSay) {
  struct Case {
    std::string root;
    std::uint32_t type;
    std::vector<std::string> items;
    VKT_RESULT result;
    std::wstring message;
  } cases[] = {
      {"xmelody_cate", VKT_CATE_MELODY, {"a", ""}, VKT_ERR_UNSUCCESSFUL, L"[Error]: Invalid item data!\r\n"},
      {"ximage_cate", VKT_CATE_IMAGE, {""}, VKT_ERR_UNSUCCESSFUL, L"[Error]: Invalid item data!\r\n"},
      {"xboot_cate", VKT_CATE_BOOT, {"a", ""}, VKT_ERR_UNSUCCESSFUL, L"[Error]: Invalid item data!\r\n"},
      {"xmelody_cate", VKT_CATE_MELODY, {}, VKT_SUCCESS, {}},
  };
  for (const Case& c : cases) {
    CateTree tree(c.type);
    // The folder name comes from the category's own kind, so a.xml lands where that category looks
    // for it. Without the file, the load would report a missing item before it reached the empty
    // entry.
    const std::wstring folder = tree.cate->GetKind().itemFolder;
    tree.dir.write(L"p/project/" + folder + L"/a.xml", File(List("common")));
    vkt_test::UiMessages messages;
    EXPECT_EQ(tree.cate->Load(tree.dir.write(L"p/project/C.xml", CateFile(c.root, c.items))), c.result) << c.root;
    if (!c.message.empty()) {
      EXPECT_TRUE(messages.Has(c.message)) << c.root;
    }
  }
}

// The same Load takes base and customize files. The customize category must come second, because
// its entries are matched by name against items that are already loaded.
TEST(MediaCateFiles, CustomizeFilesLayOverTheBaseItems) {
  CateTree tree;
  tree.WriteItem(L"a", File(List("common", Record("A1", "a.mid"))));
  tree.WriteItem(L"b");
  ASSERT_EQ(tree.cate->Load(tree.dir.write(L"p/project/Melodies.xml", CateFile("xmelody_cate", {"a", "b"}))),
            VKT_SUCCESS);
  // This file must be in place before the customize category is loaded, as the category loads the
  // files of its entries as well.
  tree.dir.write(L"d/project/melody/a.xml",
                 File(List("common", Record("A1", "d.mid", "true", "\t\t<record flag=\"delta\">\r\n")), List("install"),
                      List("theme"), true));
  vkt_test::UiMessages messages;
  ASSERT_EQ(tree.cate->Load(tree.dir.write(L"d/project/Melodies.xml", CateFile("xmelody_cate", {"a", "x"}, true))),
            VKT_SUCCESS);
  // x is in the customize list but not in the base. That is only reported: the load still succeeds
  // and a gets its delta.
  EXPECT_TRUE(messages.Has(L"Cannot find base item x."));
  EXPECT_TRUE(tree.cate->GetChildByName(L"a")->HasDeltaFile());

  // A base file given as an item's customize file stops the load.
  CateTree other;
  other.WriteItem(L"a");
  ASSERT_EQ(other.cate->Load(other.dir.write(L"p/project/Melodies.xml", CateFile("xmelody_cate", {"a"}))),
            VKT_SUCCESS);
  // The category file here is a proper customize file; only the item's file lacks the delta block.
  // The load must then return that error instead of laying base data over a.
  other.dir.write(L"d/project/melody/a.xml", File(List("common")));
  EXPECT_EQ(other.cate->Load(other.dir.write(L"d/project/M.xml", CateFile("xmelody_cate", {"a"}, true))),
            VKT_ERR_LENGTH_MISMATCH);
}

// Command 6 renames an item and 7 is a word that the category refuses.
TEST(MediaCateCommands, RenameDeleteAndUnknownWords) {
  CateTree tree;
  tree.WriteItem(L"a");
  tree.WriteItem(L"b");
  ASSERT_EQ(tree.cate->Load(tree.dir.write(L"p/project/Melodies.xml", CateFile("xmelody_cate", {"a", "b"}))),
            VKT_SUCCESS);
  EXPECT_EQ(tree.Command(7), VKT_ERR_UNSUCCESSFUL);
  // One rename has to change three things together: the child's name at its old position, the
  // entry in the category file and the item's own file. The file is rewritten at once, without a
  // separate save.
  ASSERT_EQ(tree.Command(6, L"a", L"c"), VKT_SUCCESS);
  EXPECT_EQ(tree.Children(), (std::vector<std::wstring>{L"c", L"b"}));
  EXPECT_NE(tree.cate->GetChildByName(L"c"), nullptr);
  EXPECT_EQ(tree.dir.read(L"p/project/Melodies.xml"), CateFile("xmelody_cate", {"c", "b"}));
  EXPECT_TRUE(plat::exists(tree.dir.file(L"p/project/melody/c.xml")));
  // c is taken by the item just renamed, so b must keep its name.
  EXPECT_EQ(tree.Command(6, L"b", L"c"), VKT_ERR_UNSUCCESSFUL);

  // With a customize category file a rename is refused.
  tree.cate->SetDeltaFile(tree.dir.file(L"d/project/Melodies.xml"));
  EXPECT_EQ(tree.Command(6, L"b", L"e"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(tree.Children(), (std::vector<std::wstring>{L"c", L"b"}));
}

// The item holds B2 before A1, but the reply starts with A1. The second half checks what sets the
// boot category apart from the others: it does not write and does not delete.
TEST(MediaCateCommands, RecordIdsOfEveryItemInCodeUnitOrder) {
  CateTree tree(VKT_CATE_BOOT);
  tree.dir.write(L"p/project/boot/logo.xml", "<x/>");
  ASSERT_EQ(tree.cate->Load(tree.dir.write(L"p/project/Boot.xml", CateFile("xboot_cate", {"logo"}))), VKT_SUCCESS);
  // Each ID takes 1024 two-byte characters, or 2048 bytes. Two IDs and 40 more bytes give 4136,
  // the smallest buffer that fits.
  std::vector<std::uint8_t> reply(2 * 2048 + 40);
  ASSERT_EQ(tree.Command(9, {}, {}, &reply), VKT_SUCCESS);
  ASSERT_EQ(vktReplyHeader(reply.data())->recordCount, 2u);
  EXPECT_EQ(plat::fromField(reinterpret_cast<const WCHAR*>(vktReplyRecords(reply.data())), 1024), L"A1");
  std::vector<std::uint8_t> small(2 * 2048 + 39);
  EXPECT_EQ(tree.Command(9, {}, {}, &small), VKT_ERR_BUFFER_TOO_SMALL);
  // One byte less is refused, but the header still names the 4136 bytes that are needed.
  EXPECT_EQ(vktReplyHeader(small.data())->bytesNeeded, 2 * 2048 + 40u);

  // The boot category writes none of its files and refuses a delete.
  const auto before = plat::modificationTime(tree.dir.file(L"p/project/Boot.xml"));
  EXPECT_EQ(tree.cate->Save(), VKT_SUCCESS);
  EXPECT_EQ(tree.cate->SaveAll(), VKT_SUCCESS);
  EXPECT_EQ(plat::modificationTime(tree.dir.file(L"p/project/Boot.xml")), before);
  // Command 4 is addressed to the item below the category, not to the category itself, so the
  // request is built here instead of through Command, which uses the category's name.
  auto request = core_test::MakeRequest(VKT_MAKE_CMD(4, VKT_CATE_BOOT, 4), tree.cate->GetFullName() + L"\\logo");
  std::vector<std::uint8_t> out(65536);
  EXPECT_EQ(tree.cate->ExcueteCMD(request.get(), out.data(), 65536), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(plat::exists(tree.dir.file(L"p/project/boot/logo.xml")));
  EXPECT_TRUE(tree.cate->HasLinkBlock());
}

// A rebuilt item turns the category's answer into rebuilt even when the other one had nothing to
// do. A cancel or a failure of the first item is passed on although the second would succeed.
TEST(MediaCateBuild, ItemAnswersDecideTheCategorysAnswer) {
  struct Case {
    VKT_RESULT first;
    VKT_RESULT second;
    VKT_RESULT result;
  } cases[] = {
      {VKT_SUCCESS_REBUILT, VKT_SUCCESS, VKT_SUCCESS_REBUILT},
      {VKT_SUCCESS, VKT_SUCCESS, VKT_SUCCESS},
      {VKT_ERR_USER_CANCEL, VKT_SUCCESS, VKT_ERR_USER_CANCEL},
      {VKT_ERR_UNSUCCESSFUL, VKT_SUCCESS, VKT_ERR_UNSUCCESSFUL},
  };
  for (const Case& c : cases) {
    CateTree tree(VKT_CATE_IMAGE);
    tree.dir.write(L"p/project/image/a.xml", "<x/>");
    tree.dir.write(L"p/project/image/b.xml", "<x/>");
    ASSERT_EQ(tree.cate->Load(tree.dir.write(L"p/project/Images.xml", CateFile("ximage_cate", {"a", "b"}))),
              VKT_SUCCESS);
    EXPECT_FALSE(tree.cate->HasLinkBlock());
    // The answers are set after the load, because the load creates the items. The cast relies on
    // MakeTestItem having made them.
    dynamic_cast<TestMediaItem*>(tree.cate->GetChildByName(L"a"))->answer = c.first;
    dynamic_cast<TestMediaItem*>(tree.cate->GetChildByName(L"b"))->answer = c.second;
    // The error text is static and shared, so it is cleared first; a text left by the cancel case
    // would otherwise show up in the next one.
    CXResBase::SetBuildErrorText(nullptr);
    // The cast of the null pointer picks the overload that takes a category.
    EXPECT_EQ(tree.cate->BuildAll(nullptr, nullptr, static_cast<CXCategory*>(nullptr)), c.result);
    std::wstring text;
    CXResBase::GetBuildErrorText(text);
    // Only a cancel leaves a text. A plain failure returns its code without adding one at this
    // level.
    EXPECT_EQ(text, c.result == VKT_ERR_USER_CANCEL ? L"[Image]: [Images]: User cancel.\r\n" : L"");
  }
}

// Items are created through the category and not loaded from a file. A name in use and .. both
// give null, and neither may end up in the customize list checked below.
TEST(MediaCateFiles, EmptyCustomizeSetAndNewItems) {
  CateTree tree;
  ASSERT_NE(tree.cate->CreateItem(L"one"), nullptr);
  ASSERT_NE(tree.cate->CreateItem(L"two"), nullptr);
  EXPECT_EQ(tree.cate->CreateItem(L"one"), nullptr);
  EXPECT_EQ(tree.cate->CreateItem(L".."), nullptr);
  // Creating items also makes the media folder, so pictures or sounds can be placed there straight
  // away.
  EXPECT_TRUE(plat::isDirectory(tree.dir.file(L"p_Res/melody")));
  // One call writes the category's customize file, with the items in the order they were created,
  // and one file for each item.
  ASSERT_TRUE(tree.cate->CreateEmptyDelta(tree.dir.file(L"d/project/Melodies.xml")));
  EXPECT_EQ(tree.dir.read(L"d/project/Melodies.xml"), CateFile("xmelody_cate", {"one", "two"}, true));
  for (const wchar_t* name : {L"one", L"two"}) {
    const std::string text = tree.dir.read(std::wstring(L"d/project/melody/") + name + L".xml");
    std::size_t count = 0;
    // The search resumes one character after the start of each hit. DUMMY_ID cannot overlap
    // itself, so each occurrence is counted once.
    for (std::size_t at = text.find("DUMMY_ID"); at != std::string::npos; at = text.find("DUMMY_ID", at + 1)) ++count;
    EXPECT_EQ(count, 78u);
  }
}

}  // namespace xmediacate_test
