// Find in the image and melody editors of the example starts at the selected
// record: with none selected it asks for a start point and searches nothing,
// while the string editor, with no selection either, searches from the top.
#include <gtest/gtest.h>

#include "studio_fixture.h"
#include "ui/editors/lang/xlang_form_view.h"
#include "ui/editors/media/xmedia_form_view.h"

namespace {

using namespace vkt_ui_test;

const std::wstring kStartCommon = L"\\Solution\\default\\Common";

class MediaFindStartPointTest : public StudioTest {
 protected:
  void TearDown() override {
    if (g_app != nullptr) GetAPDocManager()->CloseDocuments(true);
    StudioTest::TearDown();
  }
};

wxString selectedRecord(CDeltaTreeList* list) {
  wxString name;
  list->GetSelectedItemName(name);
  return name;
}

TEST_F(MediaFindStartPointTest, WithoutASelectedRecordFindAsksForAStartPointAndSearchesNothing) {
  openDemo();
  struct Case {
    const char* editor;
    std::wstring node;
    const char* shown;  // the record shown before Find
    const char* keyword;
    const char* hit;  // what a search from the shown record finds
  } cases[] = {
      {"image", kStartCommon + L"\\image\\image_list", "IMG_LOGO", "busy", "IMG_BUSY"},
      {"melody", kStartCommon + L"\\melody\\melody_list", "MELODY_HELLO", "chime", "MELODY_CHIME"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.editor);
    auto* view = OpenItemView<CXMediaFormView>(c.node);
    ASSERT_NE(view, nullptr);
    CDeltaTreeList* list = view->GetList(MEDIA_TAB_DEFAULT);
    ASSERT_TRUE(list->SelectItem(c.shown));
    view->OnDeltaListSelChange(wxString(c.shown).ToStdWstring());
    list->GetTreeCtrl()->UnselectAll();
    boxes.clear();

    EXPECT_EQ(view->Find(c.keyword, false, false, true), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Please select an item as a start point!");
    EXPECT_EQ(boxes[0].caption, "Warning");
    EXPECT_EQ(selectedRecord(list), "");
    EXPECT_EQ(view->ShownId(), wxString(c.shown).ToStdWstring());

    // With the record selected again the same search finds the hit.
    boxes.clear();
    ASSERT_TRUE(list->SelectItem(c.shown));
    EXPECT_EQ(view->Find(c.keyword, false, false, true), 1);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    EXPECT_EQ(selectedRecord(list), c.hit);
    EXPECT_EQ(view->ShownId(), wxString(c.hit).ToStdWstring());
    GetAPDocManager()->CloseDocuments(true);
  }

  // The string editor is no such editor: without a selection it searches
  // from the top.
  auto* strings = OpenItemView<CXLangFormView>(L"\\Solution\\system\\global\\lang\\ENGLISH");
  ASSERT_NE(strings, nullptr);
  strings->GetList(0)->GetTreeCtrl()->UnselectAll();
  boxes.clear();
  EXPECT_EQ(strings->Find("N_EXTRA", false, false, true), 1);
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  EXPECT_TRUE(selectedRecord(strings->GetList(0)).StartsWith("TXT_LIL_N_EXTRA"));
}

}  // namespace
