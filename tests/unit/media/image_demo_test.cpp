// The example solution's image category: the Gold item answers merged
// records with their type names, a change list and a save rewrite only its
// delta file, and the project builds and links without an image block.
#include <gtest/gtest.h>

#include "client/client_calls_media.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "unit/media/media_demo_support.h"
#include "support/requests.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

using ImageDemo = media_test::DemoSolution;

// Reads the merged records, changes one, saves, and then builds, in that order, so the builds work
// on the file the save wrote.
TEST_F(ImageDemo, GoldItemMergesAndSavesOnlyItsDeltaFile) {
  vkt_test::UiMessages messages;
  root = Solution_create();
  ASSERT_EQ(Solution_open(root, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
  const std::wstring item = L"\\Solution\\Gold\\Common\\image\\image_list";
  std::deque<std::unique_ptr<CVKTImageRecord>> records;
  ASSERT_EQ(ImageItem_getRecordAll(root, item, Side::Active, records), VKT_SUCCESS);
  ASSERT_EQ(records.size(), 2u);  // IMG_BUSY is switched off in Gold
  EXPECT_EQ(records[0]->id, L"IMG_LOGO");
  // The answer is a full path, and it points into Gold's own resource folder, not the default one.
  EXPECT_EQ(records[0]->file, dir.file(L"demo/Gold/Common_Res/image/gold_logo.png"));
  EXPECT_EQ(records[0]->rd_flag, L"RGB565");
  EXPECT_EQ(records[1]->typeName, L"install");
  // Asked of the whole solution by ID alone, without naming an item.
  EXPECT_TRUE(ResGroup_existedImage(root, L"IMG_SETUP"));

  // Taken before the change is sent, so a file written by either the change or the save would
  // count as changed.
  const auto before = vkt_test::snapshot(dir.file(L"demo"));
  // Zeroed first, so the text fields not set below are empty strings.
  _VKT_IMAGE_SYNCINFO change{};
  change.action = 10;
  plat::copyToField(change.id, 256, L"IMG_SETUP");
  plat::copyToField(change.text1, 256, L"Gold picture");
  plat::copyToField(change.text3, 256, L"2");
  ASSERT_EQ(ImageItem_syncRecord(root, item, std::vector{change}), VKT_SUCCESS);
  ASSERT_EQ(ImageItem_save(root, item), VKT_SUCCESS);
  const auto changed = vkt_test::changedFiles(before, vkt_test::snapshot(dir.file(L"demo")));
  // Exactly one changed file proves that the base file in the default group was left as it was.
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_NE(changed[0].find("Gold/Common/project/image/image_list.xml"), std::string::npos);

  // The default project is built before Gold. The messages object collects lines over both builds,
  // so a failure in Gold prints the default build's lines as well.
  for (const wchar_t* project : {L"\\Solution\\default\\Common", L"\\Solution\\Gold\\Common"}) {
    const VKT_RESULT built = Build(project);
    std::wstring log;
    for (const auto& line : messages.lines) log += line;
    EXPECT_TRUE(built == VKT_SUCCESS || built == VKT_SUCCESS_REBUILT) << plat::toUtf8(log);
  }
  // The lookup returns a more general node; the cast gives null if the name is unknown or belongs
  // to something that is not a project, and the test ends there.
  auto* common = dynamic_cast<CXProject*>(CXSolution::GetProject(L"\\Solution\\default\\Common"));
  ASSERT_NE(common, nullptr);
  // The build succeeded although the project has images, so the absent file shows that no image
  // block was written, not that the build stopped early.
  EXPECT_FALSE(plat::exists(common->GetOutputFolders().projectCusFolder + L"/IMAGE.CUS"));
}

}  // namespace
