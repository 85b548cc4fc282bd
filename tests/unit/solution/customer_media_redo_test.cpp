// Gold's customization of a media record deleted ("Delete Gold") and made
// again ("Add Gold (On Default)") with a file of the base project's, through
// the calls the image and melody editors send and a reopen: the first
// delete's save takes the customization's file, and the new customization
// names only the file chosen, which is there after the reopen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/client.h"
#include "model/media/vkt_media_sync.h"
#include "support/customer_gate.h"
#include "support/record_edits.h"

namespace customer_media_redo_test {

using vkt_test::gate::Walk;

class CustomerMediaRedo : public Walk {
 protected:
  void SetUp() override {
    Walk::SetUp();
    freshCopy();
    reopen();
  }
  std::string read(const std::wstring& relative) {
    std::string bytes;
    plat::readFile(at(relative), bytes);
    return bytes;
  }
};

// The <file_list> of record `id` in the item file's text.
std::string fileListOf(const std::string& item, const std::string& id) {
  const std::size_t record = item.find("<id>" + id + "</id>");
  if (record == std::string::npos) return {};
  const std::size_t from = item.find("<file_list>", record), to = item.find("</file_list>", record);
  if (from == std::string::npos || to == std::string::npos) return {};
  return item.substr(from, to - from);
}

TEST_F(CustomerMediaRedo, ACustomizationMadeAgainNamesOnlyTheFileChosen) {
  struct Case {
    const char* name;
    std::wstring item, id;
    std::wstring gone, chosen, copied;  // below the copy
  } cases[] = {
      {"image", L"\\Solution\\Gold\\Common\\image\\image_list", L"IMG_LOGO", L"Gold/Common_Res/image/gold_logo.png",
       L"default/Common_Res/image/logo.bmp", L"Gold/Common_Res/image/logo.bmp"},
      {"melody", L"\\Solution\\Gold\\Common\\melody\\melody_list", L"MELODY_HELLO",
       L"Gold/Common_Res/melody/gold_hello.mid", L"Gold/Common_Res/melody/gold_tune.mid",
       L"Gold/Common_Res/melody/gold_tune.mid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool image = std::string(c.name) == "image";
    const std::wstring file =
        image ? L"Gold/Common/project/image/image_list.xml" : L"Gold/Common/project/melody/melody_list.xml";
    const auto save = [&] { return image ? ImageItem_save(rootNode(), c.item) : MelodyItem_save(rootNode(), c.item); };
    ASSERT_TRUE(plat::exists(at(c.gone)));
    // The melody editor takes a file of the customer project's melody folder.
    if (!image) {
      ASSERT_TRUE(plat::copyFile(at(L"default/Common_Res/melody/hello.mid"), at(c.chosen), true));
    }
    // Delete Gold, Yes, Ctrl+S.
    ASSERT_EQ(vkt_test::syncMediaRecord(solution, c.item, SYNC_REMOVE, c.id.c_str(), L"", Side::Delta), VKT_SUCCESS);
    ASSERT_EQ(save(), VKT_SUCCESS);
    EXPECT_FALSE(plat::exists(at(c.gone)));
    // Add Gold (On Default) with the base project's file, Ctrl+S.
    ASSERT_EQ(
        vkt_test::syncMediaRecord(solution, c.item, SYNC_SET_FILE, c.id.c_str(), at(c.chosen).c_str(), Side::Delta),
        VKT_SUCCESS);
    ASSERT_EQ(save(), VKT_SUCCESS);
    const std::string name = plat::toUtf8(c.copied.substr(c.copied.rfind(L'/') + 1));
    EXPECT_EQ(fileListOf(read(file), plat::toUtf8(c.id)), "<file_list>\r\n\t\t\t\t<file>" + name + "</file>\r\n\t\t\t")
        << read(file);
    reopen();
    EXPECT_TRUE(plat::exists(at(c.copied)));
    std::wstring shown;
    if (image) {
      CVKTImageRecord record;
      ASSERT_FALSE(VKT_FAILED(ImageItem_getRecord(rootNode(), c.item, c.id, Side::Delta, &record)));
      shown = record.file;
    } else {
      CVKTMelodyRecord record;
      ASSERT_FALSE(VKT_FAILED(MelodyItem_getRecord(rootNode(), c.item, c.id, Side::Delta, &record)));
      shown = record.file;
    }
    EXPECT_NE(shown.find(plat::fromUtf8(name)), std::wstring::npos) << plat::toUtf8(shown);
  }
}

// Gold's image category taken from default (its line and files gone):
// "Add Gold (On Default)" on IMG_LOGO with default's picture is Gold's
// first customization, which copies the picture into Gold's folder. Closed
// without a save, it leaves nothing: neither its customize files nor the
// copy.
TEST_F(CustomerMediaRedo, AFirstCustomizationClosedWithoutASaveLeavesNoCopy) {
  Solution_close(&solution);
  const std::wstring project = at(L"Gold/Common/Common.xml");
  std::string text;
  ASSERT_TRUE(plat::readFile(project, text));
  const std::string line = "\t<category type=\"image\">.\\project\\Images</category>\r\n";
  ASSERT_NE(text.find(line), std::string::npos);
  text.erase(text.find(line), line.size());
  ASSERT_TRUE(plat::writeFileAtomic(project, text));
  ASSERT_TRUE(plat::removeFile(at(L"Gold/Common/project/Images.xml")));
  plat::removeTree(at(L"Gold/Common/project/image"));
  ASSERT_TRUE(plat::removeFile(at(L"Gold/Common_Res/image/gold_logo.png")));
  reopen();
  const auto before = files();
  const std::wstring item = L"\\Solution\\Gold\\Common\\image\\image_list";
  ASSERT_EQ(vkt_test::syncMediaRecord(solution, item, SYNC_SET_FILE, L"IMG_LOGO",
                                      at(L"default/Common_Res/image/logo.bmp").c_str(), Side::Delta),
            VKT_SUCCESS);
  EXPECT_TRUE(plat::exists(at(L"Gold/Common_Res/image/logo.bmp")));
  EXPECT_TRUE(plat::exists(at(L"Gold/Common/project/image/image_list.xml")));
  Solution_close(&solution);
  EXPECT_EQ(vkt_test::changedContents(before, files()), std::vector<std::string>{});
}

}  // namespace customer_media_redo_test
