// Deleting what a customer project customizes, and changing the ID of a
// base record it customizes, on the example, through the commands the
// editors and the workspace tree send: a base record, item or string table
// that a customer project customizes is refused with one line that names
// it, the customer projects, their customize file and the way to let go,
// and no file of the solution changes, then or at the next Save Solution.
// The customer group Gold switches IMG_BUSY off and changes IMG_LOGO and
// MELODY_HELLO; the theme and view-definition records are customized by a
// customer group "Silver" the test adds as the studio does; the string
// tables by Gold once the test gave default\Common and Gold\Common a
// category of strings. What nobody customizes still goes or takes its new
// ID, and so does a record whose customization was let go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client/client.h"
#include "model/media/vkt_media_sync.h"
#include "model/solution/xcategory.h"
#include "support/build_context.h"
#include "support/example_solution.h"
#include "support/record_edits.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

using Contents = std::map<std::string, std::string>;

const std::wstring kImage = L"\\Solution\\default\\Common\\image\\image_list";
const std::wstring kMelody = L"\\Solution\\default\\Common\\melody\\melody_list";
const std::wstring kTheme = L"\\Solution\\default\\Common\\theme\\rs_list";
const std::wstring kVdd = L"\\Solution\\default\\Common\\vdd\\vdf_list";

// The theme and view-definition change lists' delete and ID change.
constexpr std::uint32_t kSourceDelete = 3;
constexpr std::uint32_t kSourceRename = 6;

// One base-side entry of an image or melody change list: `action` on record
// `id` with the value `text`.
struct MediaChange {
  std::uint32_t action;
  std::wstring id;
  std::wstring text;
};

// The entries of an image or melody change list (`value` and `side` are the
// entry's fields of the value and the side).
template <class Entry>
std::vector<Entry> entriesOf(const std::vector<MediaChange>& list, WCHAR (Entry::*value)[256],
                             WCHAR (Entry::*side)[256]) {
  std::vector<Entry> changes;
  for (const MediaChange& c : list) {
    Entry change{};
    change.action = c.action;
    plat::copyToField(change.id, 256, c.id);
    plat::copyToField(change.*value, 256, c.text);
    plat::copyToField(change.*side, 256, L"1");
    changes.push_back(change);
  }
  return changes;
}

// The change list of the image or melody item at `path`.
VKT_RESULT syncMedia(CXResBase* root, const std::wstring& path, const std::vector<MediaChange>& list) {
  if (path.find(L"\\image\\") != std::wstring::npos)
    return ImageItem_syncRecord(root, path, entriesOf(list, &_VKT_IMAGE_SYNCINFO::text1, &_VKT_IMAGE_SYNCINFO::text3));
  return MelodyItem_syncRecord(root, path, entriesOf(list, &_VKT_MELODY_SYNCINFO::value, &_VKT_MELODY_SYNCINFO::mode));
}

// The image or melody change list that deletes base records `ids`.
VKT_RESULT removeMedia(CXResBase* root, const std::wstring& path, const std::vector<std::wstring>& ids) {
  std::vector<MediaChange> list;
  for (const std::wstring& id : ids) list.push_back({SYNC_REMOVE, id, {}});
  return syncMedia(root, path, list);
}

// The record IDs the item at `path` holds now, in its order; none when it
// is gone.
std::vector<std::wstring> recordsOf(CXResBase* root, const std::wstring& path) {
  std::vector<std::wstring> ids;
  VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
  if (path.find(L"\\image\\") != std::wstring::npos)
    answer = ImageItem_getRecordList(root, path, ids);
  else if (path.find(L"\\melody\\") != std::wstring::npos)
    answer = MelodyItem_getRecordList(root, path, ids);
  else if (path.find(L"\\theme\\") != std::wstring::npos)
    answer = ThemeItem_getRecordList(root, path, L"", ids);
  else
    answer = VDDItem_getList(root, path, ids);
  if (VKT_FAILED(answer)) ids.clear();
  return ids;
}

class CustomizedDelete : public vkt_test::ExampleSolutionTest {
 protected:
  std::wstring folder() const { return dir.file(L"demo"); }
  CXResBase* root() const { return Solution_rootNode(solution); }
  // A customer group "Silver" with a customer project Common, made and saved
  // as the studio's Add Theme (Customization) and Add AP (Customization) do,
  // whose theme and view-definition items then change RS_DEMO_MAIN and
  // VDD_DEMO_MAIN; the copy is opened again.
  void addSilver() {
    makeSilver();
    vkt_test::customizeExampleSources(solution, L"Silver", L"SILVER_OPTION");
    open();
  }
  // The same group, its customize files as Add AP (Customization) made
  // them: a customize item of every base item, customizing nothing.
  void makeSilver() {
    ASSERT_EQ(Solution_newItem(root(), L"Silver"), VKT_SUCCESS);
    ASSERT_EQ(ResGroup_NewCustomizationAP(root(), L"\\Solution\\Silver", L"Common"), VKT_SUCCESS);
    ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
    open();
  }
  // `change` (true when the model took it) of the records of `item`: with
  // `says`, refused with one error line that holds each of them; without,
  // taken without a line. Either way the item's records and every file of
  // the copy stay as `before` holds them, also after Save Solution.
  void expectNothingChanges(const Contents& before, const std::wstring& item, const std::function<bool()>& change,
                            const std::vector<std::wstring>& says) {
    const std::vector<std::wstring> held = recordsOf(root(), item);
    ASSERT_FALSE(held.empty());
    {
      vkt_test::UiMessages messages;
      EXPECT_EQ(change(), says.empty());
      ASSERT_EQ(messages.entries.size(), says.empty() ? 0u : 1u);
      for (const std::wstring& part : says) {
        EXPECT_EQ(messages.entries[0].severity, 3u);
        EXPECT_NE(messages.entries[0].text.find(part), std::wstring::npos) << plat::toUtf8(part) << "\n"
                                                                           << plat::toUtf8(messages.entries[0].text);
      }
    }
    EXPECT_EQ(recordsOf(root(), item), held);
    EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(folder())), std::vector<std::string>{});
    EXPECT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
    EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(folder())), std::vector<std::string>{});
  }
};

TEST_F(CustomizedDelete, ACustomizedBaseRecordOrItemIsRefusedByNameAndNoFileChanges) {
  addSilver();
  const Contents before = vkt_test::treeContents(folder());
  // clang-format off
  struct Case {
    const char* what;
    std::function<bool(CXSolutionRoot*)> remove;  // true when the command answered success
    std::wstring item;                            // whose records stay
    std::vector<std::wstring> says;               // the refusal's line holds each
  } cases[] = {
      {"an image record Gold switches off",
       [](CXSolutionRoot* r) { return !VKT_FAILED(removeMedia(r, kImage, {L"IMG_BUSY"})); }, kImage,
       {L"Cannot delete the record IMG_BUSY of image_list: the customer project(s) Gold\\Common customize it",
        L"/Gold/Common/project/image/image_list.xml", L"Remove those customizations first"}},
      {"a melody record Gold changes",
       [](CXSolutionRoot* r) { return !VKT_FAILED(removeMedia(r, kMelody, {L"MELODY_HELLO"})); }, kMelody,
       {L"Cannot delete the record MELODY_HELLO of melody_list: the customer project(s) Gold\\Common",
        L"/Gold/Common/project/melody/melody_list.xml"}},
      {"a list of two image records, one of them customized",
       [](CXSolutionRoot* r) { return !VKT_FAILED(removeMedia(r, kImage, {L"IMG_SETUP", L"IMG_BUSY"})); }, kImage,
       {L"Cannot delete the record IMG_BUSY of image_list:"}},
      {"two image records Gold customizes",
       [](CXSolutionRoot* r) { return !VKT_FAILED(removeMedia(r, kImage, {L"IMG_LOGO", L"IMG_BUSY"})); }, kImage,
       {L"Cannot delete the records IMG_LOGO, IMG_BUSY of image_list: the customer project(s) Gold\\Common "
        L"customize them"}},
      {"a theme record Silver changes",
       [](CXSolutionRoot* r) {
         return !VKT_FAILED(vkt_test::syncSourceRecord(r, kTheme, kSourceDelete, L"RS_DEMO_MAIN", L"", Side::Base));
       },
       kTheme,
       {L"Cannot delete the record RS_DEMO_MAIN of rs_list: the customer project(s) Silver\\Common customize it",
        L"/Silver/Common/project/theme/rs_list.xml"}},
      {"a view-definition record Silver changes",
       [](CXSolutionRoot* r) {
         return !VKT_FAILED(vkt_test::syncSourceRecord(r, kVdd, kSourceDelete, L"VDD_DEMO_MAIN", L"", Side::Base));
       },
       kVdd,
       {L"Cannot delete the record VDD_DEMO_MAIN of vdf_list: the customer project(s) Silver\\Common customize it",
        L"/Silver/Common/project/vdd/vdf_list.xml"}},
      {"the image item Gold customizes",
       [](CXSolutionRoot* r) { return ImageCate_deleteItem(r, kImage); }, kImage,
       {L"Cannot delete image_list: the customer project(s) Gold\\Common customize it, and would no longer find "
        L"their base item. Remove those customizations first: delete image_list of those customer projects in the "
        L"workspace tree (its Delete takes their customizations, the customize file(s) ",
        L"/Gold/Common/project/image/image_list.xml)"}},
      {"the melody item Gold customizes",
       [](CXSolutionRoot* r) { return MelodyCate_deleteItem(r, kMelody); }, kMelody,
       {L"Cannot delete melody_list: the customer project(s) Gold\\Common customize it",
        L"/Gold/Common/project/melody/melody_list.xml)"}},
      {"the theme item Silver customizes",
       [](CXSolutionRoot* r) { return ThemeCate_deleteItem(r, kTheme); }, kTheme,
       {L"Cannot delete rs_list: the customer project(s) Silver\\Common customize it",
        L"/Silver/Common/project/theme/rs_list.xml)"}},
      {"the view-definition item Silver customizes",
       [](CXSolutionRoot* r) { return VDDCate_deleteItem(r, kVdd); }, kVdd,
       {L"Cannot delete vdf_list: the customer project(s) Silver\\Common customize it",
        L"/Silver/Common/project/vdd/vdf_list.xml)"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectNothingChanges(
        before, c.item, [&] { return c.remove(solution); }, c.says);
  }
}

// A base item whose customer items customize nothing (Silver's, as Add AP
// (Customization) made them) goes with them, of every kind a customer
// project customizes: their customize files and lines go, the solution
// opens again without an error line, and Silver builds without the theme
// and image items. Default's image and melody items, which Gold
// customizes, are refused naming Gold alone, every file staying; Gold's
// own item goes by its Delete (the way the refusal names), and then
// default's goes with Silver's.
TEST_F(CustomizedDelete, ABaseItemGoesWithTheCustomerItemsThatCustomizeNothing) {
  // A second theme and image item in default\Common (records of other IDs),
  // so that those categories keep an item to build.
  for (const auto& [category, item, from, to] :
       {std::tuple{"Themes.xml", "theme/rs_list.xml", "RS_DEMO_", "RS_MORE_"},
        std::tuple{"Images.xml", "image/image_list.xml", "<id>IMG_", "<id>IMG_MORE_"}}) {
    const std::wstring project = L"demo/default/Common/project/";
    std::string list = dir.read(project + plat::fromUtf8(category));
    std::string records = dir.read(project + plat::fromUtf8(item));
    const std::string name = std::filesystem::path(item).stem().string();
    for (std::size_t at = 0; (at = records.find(from, at)) != std::string::npos; at += std::strlen(to))
      records.replace(at, std::strlen(from), to);
    list.replace(list.find("<item>" + name + "</item>"), 0, "<item>" + name + "_more</item>\r\n\t\t");
    dir.write(project + plat::fromUtf8(std::filesystem::path(item).parent_path().string() + "/" + name + "_more.xml"),
              records);
    dir.write(project + plat::fromUtf8(category), list);
  }
  // Gold customizes images: its customize item of the new one changes
  // nothing, as Add AP (Customization) writes one.
  const std::wstring gold = L"demo/Gold/Common/project/";
  std::string empty = dir.read(gold + L"image/image_list.xml");
  const std::size_t records = empty.find("\t\t<record ");
  ASSERT_NE(records, std::string::npos);
  empty.erase(records, empty.find("\t</record_list>") - records);
  dir.write(gold + L"image/image_list_more.xml", empty);
  std::string goldList = dir.read(gold + L"Images.xml");
  goldList.replace(goldList.find("<item>image_list</item>"), 0, "<item>image_list_more</item>\r\n\t\t");
  dir.write(gold + L"Images.xml", goldList);
  open();
  _VKT_NODE_INFO info{};
  ASSERT_EQ(Project_CreateCate(solution, L"\\Solution\\default\\Common", L"lang", info), VKT_SUCCESS);
  ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
  open();
  makeSilver();
  struct Case {
    const char* what;
    std::wstring item;
    bool (*remove)(CXResBase* root, std::wstring_view itemPath);
    const char* itemFile;    // below each project's "project" folder
    std::wstring goldFirst;  // Gold's item, which customizes it, let go first
  } cases[] = {
      {"theme", kTheme, &ThemeCate_deleteItem, "theme/rs_list.xml", {}},
      {"image", kImage, &ImageCate_deleteItem, "image/image_list.xml", L"\\Solution\\Gold\\Common\\image\\image_list"},
      {"view definitions", kVdd, &VDDCate_deleteItem, "vdd/vdf_list.xml", {}},
      {"melody", kMelody, &MelodyCate_deleteItem, "melody/melody_list.xml",
       L"\\Solution\\Gold\\Common\\melody\\melody_list"},
      {"string table", L"\\Solution\\default\\Common\\lang\\ENGLISH", &LangCate_deleteItem, "lang/ENGLISH.xml", {}},
  };
  // Deletes the case's base item, saves and opens the copy again.
  auto deleteAndReopen = [&](const Case& c) {
    SCOPED_TRACE(c.what);
    const std::wstring silver = L"\\Solution\\Silver" + c.item.substr(std::wstring(L"\\Solution\\default").size());
    ASSERT_NE(root()->FindNode(silver), nullptr);
    ASSERT_TRUE(root()->FindNode(silver)->HasDeltaFile());
    if (!c.goldFirst.empty()) {
      const Contents before = vkt_test::treeContents(folder());
      {
        vkt_test::UiMessages messages;
        EXPECT_FALSE(c.remove(root(), c.item));
        ASSERT_EQ(messages.entries.size(), 1u);
        EXPECT_NE(messages.entries[0].text.find(L"the customer project(s) Gold\\Common customize it"),
                  std::wstring::npos)
            << plat::toUtf8(messages.entries[0].text);
        EXPECT_EQ(messages.entries[0].text.find(L"Silver"), std::wstring::npos);
      }
      EXPECT_NE(root()->FindNode(silver), nullptr);
      EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(folder())), std::vector<std::string>{});
      ASSERT_TRUE(c.remove(root(), c.goldFirst));
    }
    {
      vkt_test::UiMessages messages;
      EXPECT_TRUE(c.remove(root(), c.item));
      for (const std::wstring& line : messages.lines)
        EXPECT_EQ(line.find(L"[Error]"), std::wstring::npos) << plat::toUtf8(line);
    }
    EXPECT_EQ(root()->FindNode(c.item), nullptr);
    EXPECT_EQ(root()->FindNode(silver), nullptr);
    ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
    const Contents after = vkt_test::treeContents(folder());
    for (const char* project : {"default/Common/project/", "Silver/Common/project/", "Gold/Common/project/"})
      EXPECT_EQ(after.count(project + std::string(c.itemFile)), 0u) << project;
    const std::string line = "<item>" + std::filesystem::path(c.itemFile).stem().string() + "</item>";
    for (const auto& [file, bytes] : after) {
      if (file.rfind("Silver/", 0) == 0 || file.rfind("default/", 0) == 0) {
        EXPECT_EQ(bytes.find(line), std::string::npos) << file;
      }
    }
    vkt_test::UiMessages messages;
    open();
    for (const std::wstring& text : messages.lines)
      EXPECT_EQ(text.find(L"[Error]"), std::wstring::npos) << plat::toUtf8(text);
    EXPECT_EQ(root()->FindNode(silver), nullptr);
  };
  for (const Case& c : cases) {
    deleteAndReopen(c);
    // Silver builds without them.
    if (&c == &cases[1]) {
      EXPECT_EQ(Project_BuildAll(root(), vkt_test::buildContext(L"\\Solution\\Silver\\Common")), VKT_SUCCESS);
    }
  }
}

// What the delete of a base category takes with it, as its question names
// it: the customize files of each customer project's category over it that
// has one (Gold customizes images and melodies; Silver, as Add AP
// (Customization) made it, every kind). A customer project's category, one
// without a file of its own among them, takes nothing of another project.
// A base project's delete takes the customer projects of its name.
TEST_F(CustomizedDelete, ABaseCategorysDeleteNamesTheCustomizeFilesThatGoWithIt) {
  makeSilver();
  const auto file = [this](const wchar_t* relative) { return folder() + L"/" + relative; };
  const struct {
    std::wstring category;
    std::vector<CustomerFile> files;
  } cases[] = {
      {L"\\Solution\\default\\Common\\image",
       {{L"Gold\\Common", file(L"Gold/Common/project/Images.xml")},
        {L"Gold\\Common", file(L"Gold/Common/project/image/image_list.xml")},
        {L"Silver\\Common", file(L"Silver/Common/project/Images.xml")},
        {L"Silver\\Common", file(L"Silver/Common/project/image/image_list.xml")}}},
      {L"\\Solution\\default\\Common\\theme",
       {{L"Silver\\Common", file(L"Silver/Common/project/Themes.xml")},
        {L"Silver\\Common", file(L"Silver/Common/project/theme/rs_list.xml")}}},
      {L"\\Solution\\Gold\\Common\\image", {}},
      {L"\\Solution\\Gold\\Common\\theme", {}},
      {L"\\Solution\\default\\Common\\image\\image_list", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Category_customerFiles(root(), c.category), c.files) << plat::toUtf8(c.category);
  // A base project's delete takes the customer projects over it, with their folders.
  const struct {
    std::wstring project;
    std::vector<CustomerFile> projects;
  } projects[] = {
      {L"\\Solution\\default\\Common",
       {{L"Gold\\Common", file(L"Gold/Common")}, {L"Silver\\Common", file(L"Silver/Common")}}},
      {L"\\Solution\\default\\Phone", {}},
      {L"\\Solution\\Gold\\Common", {}},
      {L"\\Solution\\default\\Common\\image", {}},
  };
  for (const auto& c : projects)
    EXPECT_EQ(Project_customerProjects(root(), c.project), c.projects) << plat::toUtf8(c.project);
}

// The one rule of a customer project's delete, as the tree asks it before
// it offers the delete: a customer category or item with a customize file
// of its own may go; one that shows its base project's file is refused
// with the line its delete posts; a base project's node is not its to
// decide. The delete answers as the query said.
TEST_F(CustomizedDelete, TheCustomerDeleteQueryAnswersAsTheDeleteDoes) {
  const struct {
    std::wstring node;
    const wchar_t* refusal;  // null: it may go
  } cases[] = {
      {L"\\Solution\\Gold\\Common\\theme", L"Gold\\Common has no customize file of it"},
      {L"\\Solution\\Gold\\Common\\vdd\\vdf_list", L"Gold\\Common has no customize file of it"},
      {L"\\Solution\\Gold\\Common\\image", nullptr},
      {L"\\Solution\\Gold\\Common\\image\\image_list", nullptr},
      {L"\\Solution\\default\\Common\\theme", nullptr},
      {L"\\Solution\\Gold\\Common\\nothing", nullptr},
  };
  for (const auto& c : cases) {
    const std::wstring said = Node_customerDeleteRefusal(root(), c.node);
    if (c.refusal == nullptr) {
      EXPECT_EQ(said, L"") << plat::toUtf8(c.node);
    } else {
      EXPECT_NE(said.find(c.refusal), std::wstring::npos) << plat::toUtf8(c.node) << ": " << plat::toUtf8(said);
    }
  }
  const Contents before = vkt_test::treeContents(folder());
  {
    vkt_test::UiMessages messages;
    EXPECT_NE(Base_deleteItem(root(), L"\\Solution\\Gold\\Common\\theme"), VKT_SUCCESS);
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_NE(messages.entries[0].text.find(Node_customerDeleteRefusal(root(), L"\\Solution\\Gold\\Common\\theme")),
              std::wstring::npos);
  }
  EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(folder())), std::vector<std::string>{});
}

// A customer item's delete takes its customizations: the base item it
// customized is what the customer project shows in its place at once, as
// after Save Solution and the next open; default's files stay byte for byte.
TEST_F(CustomizedDelete, ACustomerItemsDeleteShowsTheBaseItemInItsPlace) {
  const std::wstring gold = L"\\Solution\\Gold\\Common\\image\\image_list";
  Contents base = vkt_test::treeContents(folder());
  std::erase_if(base, [](const auto& file) { return !file.first.starts_with("default/"); });
  ASSERT_TRUE(root()->FindNode(gold)->HasDeltaFile());
  ASSERT_TRUE(ImageCate_deleteItem(root(), gold));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "at once" : "after the next open");
    const CXResBase* shown = root()->FindNode(gold);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->HasDeltaFile());
    EXPECT_EQ(recordsOf(root(), gold), recordsOf(root(), kImage));
    ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
    Contents after = vkt_test::treeContents(folder());
    EXPECT_EQ(after.count("Gold/Common/project/image/image_list.xml"), 0u);
    std::erase_if(after, [](const auto& file) { return !file.first.starts_with("default/"); });
    EXPECT_EQ(vkt_test::changedContents(base, after), std::vector<std::string>{});
    open();
  }
}

// A customer project whose customize file of the image item, or of its
// category, did not load at the open (cut in half, empty, missing) shows
// base content only, so nothing tells what it customizes: deleting or
// renaming a record of default's item, or the item itself, is refused with
// one line naming Gold and the file, and no file changes, then or at the
// next Save Solution.
TEST_F(CustomizedDelete, WhatACustomerProjectThatDidNotLoadMayCustomizeIsNotChanged) {
  const std::wstring goldItem = L"demo/Gold/Common/project/image/image_list.xml";
  const std::wstring goldCate = L"demo/Gold/Common/project/Images.xml";
  const std::string item = dir.read(goldItem), cate = dir.read(goldCate);
  struct Break {
    const char* what;
    std::wstring file;
    std::optional<std::string> bytes;  // none: the file is missing
  } breaks[] = {
      {"Gold's item file cut in half", goldItem, item.substr(0, item.size() / 2)},
      {"Gold's item file empty", goldItem, std::string()},
      {"Gold's item file missing", goldItem, std::nullopt},
      {"Gold's category file cut in half", goldCate, cate.substr(0, cate.size() / 2)},
      {"Gold's category file empty", goldCate, std::string()},
      {"Gold's category file missing", goldCate, std::nullopt},
  };
  struct Change {
    const char* what;
    std::function<bool(CXSolutionRoot*)> change;  // true when the model took it
    const wchar_t* says;
  } changes[] = {
      {"IMG_BUSY deleted", [](CXSolutionRoot* r) { return !VKT_FAILED(removeMedia(r, kImage, {L"IMG_BUSY"})); },
       L"Cannot delete the record IMG_BUSY of image_list: cannot tell whether Gold\\Common customizes it: "},
      {"IMG_BUSY's ID changed",
       [](CXSolutionRoot* r) {
         return !VKT_FAILED(syncMedia(r, kImage, {{SYNC_SET_ID, L"IMG_BUSY", L"IMG_IDLE"}}));
       },
       L"Cannot rename the record IMG_BUSY of image_list: cannot tell whether Gold\\Common customizes it: "},
      {"image_list deleted", [](CXSolutionRoot* r) { return ImageCate_deleteItem(r, kImage); },
       L"Cannot delete image_list: cannot tell whether Gold\\Common customizes it: "},
      {"image_list renamed",
       [](CXSolutionRoot* r) {
         return ImageCate_renameItem(r, L"\\Solution\\default\\Common\\image", L"image_list", L"IMAGE_ALL");
       },
       L"Cannot rename image_list: cannot tell whether Gold\\Common customizes it: "},
  };
  for (const Break& b : breaks) {
    SCOPED_TRACE(b.what);
    dir.write(goldItem, item);
    dir.write(goldCate, cate);
    if (b.bytes)
      dir.write(b.file, *b.bytes);
    else
      ASSERT_TRUE(plat::removeFile(dir.file(b.file)));
    open();
    const Contents before = vkt_test::treeContents(folder());
    for (const Change& c : changes) {
      SCOPED_TRACE(c.what);
      expectNothingChanges(before, kImage, [&] { return c.change(solution); },
                           {c.says, b.file.substr(std::wstring(L"demo").size()) + L" did not load"});
    }
  }
}

// A customize record kept as read tells its ID as the readers read one:
// trimmed of the line breaks and tabs around it (kept for it: no base record
// has that ID as written), from CDATA or beside a comment (kept because its
// file would leave its folder). Deleting the base record of that ID, or
// changing its ID, is refused naming Gold's file; a record no kept record
// may be (IMG_SETUP beside the first, and beside a kept record of another
// ID) goes; a kept record without an <id> may be any record.
TEST_F(CustomizedDelete, AKeptCustomizeRecordsIdIsReadAsTheReaderReadsIt) {
  const std::wstring goldItem = L"demo/Gold/Common/project/image/image_list.xml";
  const std::string item = dir.read(goldItem);
  const std::string list = "<record_list type=\"install\" start=\"3000\">\r\n";
  ASSERT_NE(item.find(list), std::string::npos);
  const std::string busy = "<id>IMG_BUSY</id>";
  ASSERT_NE(item.find(busy), std::string::npos);
  // Gold's file with a customize record of IMG_SETUP whose <id> holds `id`.
  const auto keptSetup = [&](const std::string& id) {
    return std::string(item).insert(
        item.find(list) + list.size(),
        "\t\t<record flag=\"delta\" insert_after=\"\">\r\n\t\t\t<id>" + id +
            "</id>\r\n\t\t\t<file_list>\r\n\t\t\t\t<file>..\\..\\..\\..\\outside.png</file>\r\n\t\t\t"
            "</file_list>\r\n\t\t\t<text_id></text_id>\r\n\t\t\t<description></description>\r\n\t\t\t"
            "<ec>false</ec>\r\n\t\t\t<compile_option>\r\n\t\t\t</compile_option>\r\n\t\t</record>\r\n");
  };
  struct Case {
    const char* what;
    std::string file;     // Gold's item file
    const wchar_t* kept;  // the base record refused; null: none
    const wchar_t* goes;  // a base record that goes; null: none
  } cases[] = {
      {"the ID between line breaks and tabs",
       std::string(item).replace(item.find(busy), busy.size(), "<id>\r\n\t\t\t\tIMG_BUSY\r\n\t\t\t</id>"), L"IMG_BUSY",
       L"IMG_SETUP"},
      {"the ID in CDATA", keptSetup("<![CDATA[IMG_SETUP]]>"), L"IMG_SETUP", nullptr},
      {"the ID beside a comment", keptSetup("IMG_SETUP<!-- kept -->"), L"IMG_SETUP", nullptr},
      {"another ID in CDATA", keptSetup("<![CDATA[IMG_OTHER]]>"), nullptr, L"IMG_SETUP"},
      // A kept record without an <id> may be any record.
      {"no <id>",
       [&] {
         std::string file = keptSetup("IMG_SETUP");
         const std::string id = "<id>IMG_SETUP</id>";
         return file.erase(file.find(id), id.size());
       }(),
       L"IMG_SETUP", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write(goldItem, c.file);
    open();
    const Contents before = vkt_test::treeContents(folder());
    if (c.kept) {
      const std::wstring id = c.kept;
      const std::wstring says =
          L"cannot tell whether Gold\\Common customizes it: " + dir.file(goldItem) + L" did not load";
      expectNothingChanges(before, kImage, [&] { return !VKT_FAILED(removeMedia(root(), kImage, {id})); },
                           {L"Cannot delete the record " + id + L" of image_list: " + says});
      expectNothingChanges(before, kImage,
                           [&] {
                             return !VKT_FAILED(syncMedia(root(), kImage, {{SYNC_SET_ID, id, L"IMG_IDLE"}}));
                           },
                           {L"Cannot rename the record " + id + L" of image_list: " + says});
    }
    if (c.goes) {
      vkt_test::UiMessages messages;
      EXPECT_EQ(removeMedia(root(), kImage, {c.goes}), VKT_SUCCESS);
      EXPECT_TRUE(messages.entries.empty());
    }
  }
}

// The editors ask before they change their lists or a record's ID: the
// answer names the same records, and says nothing of records nobody
// customizes.
TEST_F(CustomizedDelete, TheEditorsQuestionAnswersAsTheChangeListWould) {
  struct Case {
    const char* what;
    std::wstring item;
    std::vector<std::wstring> ids;
    const wchar_t* says;  // null: the records may go
    bool rename = false;  // the question before an ID change (of the one record)
  } cases[] = {
      {"IMG_BUSY", kImage, {L"IMG_BUSY"}, L"Cannot delete the record IMG_BUSY of image_list"},
      {"IMG_SETUP and IMG_LOGO", kImage, {L"IMG_SETUP", L"IMG_LOGO"}, L"Cannot delete the record IMG_LOGO of"},
      {"IMG_SETUP", kImage, {L"IMG_SETUP"}, nullptr},
      {"a record the item does not hold", kImage, {L"IMG_NEW"}, nullptr},
      // Gold's theme category shows default's file: it customizes nothing.
      {"RS_DEMO_MAIN", kTheme, {L"RS_DEMO_MAIN"}, nullptr},
      // A customer project's own item takes back its customizations.
      {"Gold's IMG_BUSY", L"\\Solution\\Gold\\Common\\image\\image_list", {L"IMG_BUSY"}, nullptr},
      {"IMG_BUSY's ID", kImage, {L"IMG_BUSY"}, L"Cannot rename the record IMG_BUSY of image_list", true},
      {"MELODY_HELLO's ID", kMelody, {L"MELODY_HELLO"}, L"Cannot rename the record MELODY_HELLO of melody_list", true},
      {"IMG_SETUP's ID", kImage, {L"IMG_SETUP"}, nullptr, true},
      {"Gold's IMG_LOGO's ID", L"\\Solution\\Gold\\Common\\image\\image_list", {L"IMG_LOGO"}, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vkt_test::UiMessages messages;
    const VKT_RESULT answer = c.rename ? Item_checkRecordRename(root(), c.item, L"", c.ids.at(0))
                                       : Item_checkRecordDelete(root(), c.item, L"", c.ids);
    if (c.says == nullptr) {
      EXPECT_EQ(answer, VKT_SUCCESS);
      EXPECT_TRUE(messages.entries.empty());
      continue;
    }
    EXPECT_EQ(answer, VKT_ERR_UNSUCCESSFUL);
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_NE(messages.entries[0].text.find(c.says), std::wstring::npos) << plat::toUtf8(messages.entries[0].text);
  }
}

// A record or item nobody customizes goes; so does IMG_BUSY once Gold's
// editor switched it on again (the way the refusal names), and the solution
// opens again without a customize record that lost its base record.
TEST_F(CustomizedDelete, WhatNobodyCustomizesGoesAndSoDoesACustomizationLetGo) {
  const std::wstring gold = L"\\Solution\\Gold\\Common\\image\\image_list";
  EXPECT_EQ(removeMedia(root(), kImage, {L"IMG_SETUP"}), VKT_SUCCESS);
  EXPECT_EQ(ImageItem_save(root(), kImage), VKT_SUCCESS);
  // Gold's view-definition category shows default's file: nobody customizes it.
  EXPECT_TRUE(VDDCate_deleteItem(root(), kVdd));

  _VKT_IMAGE_SYNCINFO enable{};
  enable.action = SYNC_ENABLE;
  plat::copyToField(enable.id, 256, L"IMG_BUSY");
  ASSERT_EQ(ImageItem_syncRecord(root(), gold, std::vector{enable}), VKT_SUCCESS);
  ASSERT_EQ(ImageItem_save(root(), gold), VKT_SUCCESS);
  EXPECT_EQ(removeMedia(root(), kImage, {L"IMG_BUSY"}), VKT_SUCCESS);
  EXPECT_EQ(ImageItem_save(root(), kImage), VKT_SUCCESS);
  ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);

  const Contents after = vkt_test::treeContents(folder());
  const std::string& base = after.at("default/Common/project/image/image_list.xml");
  EXPECT_EQ(base.find("IMG_SETUP"), std::string::npos);
  EXPECT_EQ(base.find("IMG_BUSY"), std::string::npos);
  EXPECT_NE(base.find("IMG_LOGO"), std::string::npos);
  EXPECT_EQ(after.at("Gold/Common/project/image/image_list.xml").find("IMG_BUSY"), std::string::npos);
  EXPECT_EQ(after.at("default/Common/project/VDFs.xml").find("<item>vdf_list</item>"), std::string::npos);

  vkt_test::UiMessages messages;
  open();
  EXPECT_FALSE(messages.Has(L"Logic error")) << plat::toUtf8(messages.lines.empty() ? L"" : messages.lines[0]);
  EXPECT_FALSE(messages.Has(L"IMG_BUSY"));
}

// The ID of a base record a customer project customizes stays: its
// customize record names the record by it, and would no longer load. The
// change list that would change it is refused whole, with one line, and no
// file changes. The theme change list changes no ID at all.
TEST_F(CustomizedDelete, ACustomizedBaseRecordKeepsItsIdAndNoFileChanges) {
  addSilver();
  const Contents before = vkt_test::treeContents(folder());
  // clang-format off
  struct Case {
    const char* what;
    std::function<VKT_RESULT(CXSolutionRoot*)> change;
    std::wstring item;              // whose records stay
    std::vector<std::wstring> says;  // the refusal's line holds each; none: taken without a change
  } cases[] = {
      {"an image record Gold switches off",
       [](CXSolutionRoot* r) { return syncMedia(r, kImage, {{SYNC_SET_ID, L"IMG_BUSY", L"IMG_IDLE"}}); }, kImage,
       {L"Cannot rename the record IMG_BUSY of image_list: the customer project(s) Gold\\Common customize it, and "
        L"would no longer find its base record. Remove those customizations first: in the customer project's editor "
        L"of image_list, delete the customization or enable the record again, and save (the customize file(s) ",
        L"/Gold/Common/project/image/image_list.xml)"}},
      {"a melody record Gold changes",
       [](CXSolutionRoot* r) { return syncMedia(r, kMelody, {{SYNC_SET_ID, L"MELODY_HELLO", L"MELODY_HI"}}); },
       kMelody,
       {L"Cannot rename the record MELODY_HELLO of melody_list: the customer project(s) Gold\\Common customize it",
        L"/Gold/Common/project/melody/melody_list.xml"}},
      {"a view-definition record Silver changes",
       [](CXSolutionRoot* r) {
         return vkt_test::syncSourceRecord(r, kVdd, kSourceRename, L"VDD_DEMO_MAIN", L"VDD_DEMO_HOME", Side::Base);
       },
       kVdd,
       {L"Cannot rename the record VDD_DEMO_MAIN of vdf_list: the customer project(s) Silver\\Common customize it",
        L"/Silver/Common/project/vdd/vdf_list.xml"}},
      {"a list that renames IMG_SETUP, then IMG_LOGO",
       [](CXSolutionRoot* r) {
         return syncMedia(r, kImage,
                          {{SYNC_SET_ID, L"IMG_SETUP", L"IMG_SETUP_2"}, {SYNC_SET_ID, L"IMG_LOGO", L"IMG_HEAD"}});
       },
       kImage, {L"Cannot rename the record IMG_LOGO of image_list:"}},
      {"a list that deletes IMG_SETUP and renames IMG_BUSY",
       [](CXSolutionRoot* r) {
         return syncMedia(r, kImage, {{SYNC_REMOVE, L"IMG_SETUP", {}}, {SYNC_SET_ID, L"IMG_BUSY", L"IMG_IDLE"}});
       },
       kImage, {L"Cannot rename the record IMG_BUSY of image_list:"}},
      {"a theme record Silver changes",
       [](CXSolutionRoot* r) {
         return vkt_test::syncSourceRecord(r, kTheme, kSourceRename, L"RS_DEMO_MAIN", L"RS_DEMO_HOME", Side::Base);
       },
       kTheme, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectNothingChanges(
        before, c.item, [&] { return !VKT_FAILED(c.change(solution)); }, c.says);
  }
}

// A record nobody customizes takes its new ID, one of each kind that
// changes IDs (Gold's view-definition category shows default's file), and
// the solution opens again under the new IDs without an error line.
TEST_F(CustomizedDelete, ARecordNobodyCustomizesTakesItsNewId) {
  EXPECT_EQ(syncMedia(root(), kImage, {{SYNC_SET_ID, L"IMG_SETUP", L"IMG_INSTALLED"}}), VKT_SUCCESS);
  EXPECT_EQ(syncMedia(root(), kMelody, {{SYNC_SET_ID, L"MELODY_CHIME", L"MELODY_BELL"}}), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::syncSourceRecord(solution, kVdd, kSourceRename, L"VDD_DEMO_MAIN", L"VDD_DEMO_HOME", Side::Base),
            VKT_SUCCESS);
  ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
  vkt_test::UiMessages messages;
  open();
  for (const std::wstring& line : messages.lines)
    EXPECT_EQ(line.find(L"[Error]"), std::wstring::npos) << plat::toUtf8(line);
  struct Case {
    std::wstring item;
    const wchar_t* gone;
    const wchar_t* now;
  } cases[] = {{kImage, L"IMG_SETUP", L"IMG_INSTALLED"},
               {kMelody, L"MELODY_CHIME", L"MELODY_BELL"},
               {kVdd, L"VDD_DEMO_MAIN", L"VDD_DEMO_HOME"}};
  for (const Case& c : cases) {
    const std::vector<std::wstring> ids = recordsOf(root(), c.item);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), c.gone), 0) << plat::toUtf8(c.item);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), c.now), 1) << plat::toUtf8(c.item);
  }
}

// A customer project's category of strings keeps a customize item of every
// string table of its base project: deleting the base table alone left
// Gold's customize line without its base item ("Do not support pure
// customize item"), kept for a build of Gold\Common to be refused over. The
// delete is refused by name on both of the category's delete commands; the
// way it names (the customer project's table first, as the global project's
// Delete does) deletes both, and the solution opens again with nothing kept.
TEST_F(CustomizedDelete, AStringTableACustomerProjectCustomizesIsNotDeletedAlone) {
  const std::wstring defaultLang = L"\\Solution\\default\\Common\\lang";
  const std::wstring goldLang = L"\\Solution\\Gold\\Common\\lang";
  _VKT_NODE_INFO info{};
  ASSERT_EQ(Project_CreateCate(solution, L"\\Solution\\default\\Common", L"lang", info), VKT_SUCCESS);
  ASSERT_EQ(Project_CreateCate(solution, L"\\Solution\\Gold\\Common", L"lang", info), VKT_SUCCESS);
  vkt_test::addLabel(solution, defaultLang, L"TXT_DEMO_TITLE");
  ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
  open();
  const std::wstring gold = L"\\x90\\x00\\x01\\x00\\x47";  // "G"
  ASSERT_EQ(LangItem_setStringByLabel(solution, goldLang + L"\\ENGLISH", L"TXT_DEMO_TITLE", gold), VKT_SUCCESS);
  ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
  open();
  const Contents before = vkt_test::treeContents(folder());
  struct Road {
    const char* name;
    bool (*remove)(CXResBase* root, std::wstring_view itemPath);
  } roads[] = {{"delete", &LangCate_deleteItem}, {"delete of a common item", &LangCate_deleteItemCommon}};
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    {
      vkt_test::UiMessages messages;
      EXPECT_FALSE(road.remove(root(), defaultLang + L"\\ENGLISH"));
      ASSERT_EQ(messages.entries.size(), 1u);
      EXPECT_EQ(messages.entries[0].severity, 3u);
      for (const std::wstring part :
           {L"Cannot delete ENGLISH: the customer project(s) Gold\\Common customize it, and would no longer find their "
            L"base item. Remove those customizations first: delete the string table ENGLISH of the global project in "
            L"the workspace tree, which deletes it in the customer projects first (with their customize file(s) ",
            L"/Gold/Common/project/lang/ENGLISH.xml)"})
        EXPECT_NE(messages.entries[0].text.find(part), std::wstring::npos) << plat::toUtf8(messages.entries[0].text);
    }
    EXPECT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
    EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(folder())), std::vector<std::string>{});
  }

  ASSERT_TRUE(LangCate_deleteItem(root(), goldLang + L"\\ENGLISH"));
  ASSERT_TRUE(LangCate_deleteItem(root(), defaultLang + L"\\ENGLISH"));
  ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
  vkt_test::UiMessages messages;
  open();
  for (const std::wstring& line : messages.lines)
    EXPECT_EQ(line.find(L"[Error]"), std::wstring::npos) << plat::toUtf8(line);
  EXPECT_FALSE(messages.Has(L"pure customize item"));
  EXPECT_EQ(root()->FindNode(goldLang + L"\\ENGLISH"), nullptr);
  EXPECT_NE(root()->FindNode(goldLang + L"\\CHINESE"), nullptr);
  // Nothing kept that a build of Gold\\Common would be refused over.
  const auto* goldCategory = dynamic_cast<const CXCategory*>(root()->FindNode(goldLang));
  ASSERT_NE(goldCategory, nullptr);
  EXPECT_EQ(goldCategory->GetUnloadedItems(), std::vector<std::wstring>{});
}

}  // namespace
