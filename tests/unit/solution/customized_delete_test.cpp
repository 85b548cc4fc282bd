// Deleting what a customer project customizes, on the example, through the
// commands the editors and the workspace tree send: a base record or item
// that a customer project customizes is refused with one line that names
// it, the customer projects, their customize file and the way to let go,
// and no file of the solution changes, then or at the next Save Solution.
// The customer group Gold switches IMG_BUSY off and changes IMG_LOGO and
// MELODY_HELLO; the theme and view-definition records are customized by a
// customer group "Silver" the test adds as the studio does. What nobody
// customizes still goes, and so does a record whose customization was let go.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "client/client.h"
#include "model/media/vkt_media_sync.h"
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

// The theme and view-definition change lists' delete.
constexpr std::uint32_t kSourceDelete = 3;

// The entries of an image or melody change list that delete base records
// `ids` (`side` is the entry's field of the side).
template <class Entry>
std::vector<Entry> removals(const std::vector<std::wstring>& ids, WCHAR (Entry::*side)[256]) {
  std::vector<Entry> changes;
  for (const std::wstring& id : ids) {
    Entry change{};
    change.action = SYNC_REMOVE;
    plat::copyToField(change.id, 256, id);
    plat::copyToField(change.*side, 256, L"1");
    changes.push_back(change);
  }
  return changes;
}

// The image or melody change list that deletes base records `ids`.
VKT_RESULT removeMedia(CXResBase* root, const std::wstring& path, const std::vector<std::wstring>& ids) {
  if (path.find(L"\\image\\") != std::wstring::npos)
    return ImageItem_syncRecord(root, path, removals(ids, &_VKT_IMAGE_SYNCINFO::text3));
  return MelodyItem_syncRecord(root, path, removals(ids, &_VKT_MELODY_SYNCINFO::mode));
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
    ASSERT_EQ(Solution_newItem(root(), L"Silver"), VKT_SUCCESS);
    ASSERT_EQ(ResGroup_NewCustomizationAP(root(), L"\\Solution\\Silver", L"Common"), VKT_SUCCESS);
    ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
    open();
    vkt_test::customizeExampleSources(solution, L"Silver", L"SILVER_OPTION");
    open();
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
       {L"Cannot delete image_list: the customer project(s) Gold\\Common, Silver\\Common customize it",
        L"take the line <item>image_list</item> out of ", L"/Gold/Common/project/Images.xml"}},
      {"the melody item Gold customizes",
       [](CXSolutionRoot* r) { return MelodyCate_deleteItem(r, kMelody); }, kMelody,
       {L"Cannot delete melody_list: the customer project(s) Gold\\Common, Silver\\Common customize it",
        L"/Silver/Common/project/Melodies.xml"}},
      {"the theme item Silver customizes",
       [](CXSolutionRoot* r) { return ThemeCate_deleteItem(r, kTheme); }, kTheme,
       {L"Cannot delete rs_list: the customer project(s) Silver\\Common customize it",
        L"/Silver/Common/project/Themes.xml"}},
      {"the view-definition item Silver customizes",
       [](CXSolutionRoot* r) { return VDDCate_deleteItem(r, kVdd); }, kVdd,
       {L"Cannot delete vdf_list: the customer project(s) Silver\\Common customize it",
        L"/Silver/Common/project/VDFs.xml"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::wstring> held = recordsOf(root(), c.item);
    ASSERT_FALSE(held.empty());
    {
      vkt_test::UiMessages messages;
      EXPECT_FALSE(c.remove(solution));
      ASSERT_EQ(messages.entries.size(), 1u);
      EXPECT_EQ(messages.entries[0].severity, 3u);
      for (const std::wstring& part : c.says)
        EXPECT_NE(messages.entries[0].text.find(part), std::wstring::npos) << plat::toUtf8(part) << "\n"
                                                                           << plat::toUtf8(messages.entries[0].text);
    }
    EXPECT_EQ(recordsOf(root(), c.item), held);
    EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(folder())), std::vector<std::string>{});
    EXPECT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
    EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(folder())), std::vector<std::string>{});
  }
}

// The editors ask before they change their lists: the answer names the same
// records, and says nothing of records nobody customizes.
TEST_F(CustomizedDelete, TheEditorsQuestionAnswersAsTheChangeListWould) {
  struct Case {
    const char* what;
    std::wstring item;
    std::vector<std::wstring> ids;
    const wchar_t* says;  // null: the records may go
  } cases[] = {
      {"IMG_BUSY", kImage, {L"IMG_BUSY"}, L"Cannot delete the record IMG_BUSY of image_list"},
      {"IMG_SETUP and IMG_LOGO", kImage, {L"IMG_SETUP", L"IMG_LOGO"}, L"Cannot delete the record IMG_LOGO of"},
      {"IMG_SETUP", kImage, {L"IMG_SETUP"}, nullptr},
      {"a record the item does not hold", kImage, {L"IMG_NEW"}, nullptr},
      // Gold's theme category shows default's file: it customizes nothing.
      {"RS_DEMO_MAIN", kTheme, {L"RS_DEMO_MAIN"}, nullptr},
      // A customer project's own item takes back its customizations.
      {"Gold's IMG_BUSY", L"\\Solution\\Gold\\Common\\image\\image_list", {L"IMG_BUSY"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vkt_test::UiMessages messages;
    const VKT_RESULT answer = Item_checkRecordDelete(root(), c.item, L"", c.ids);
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

}  // namespace
