// The media editors' rows of labelled fields with the toolkit's choices and
// buttons taller than the form's 20 pixels: they take the toolkit's height
// (a choice given less draws its text cut), no row covers the next, and
// what lies below moves down as far as the rows need.
#include <gtest/gtest.h>

#include <vector>

#include "ui/logic/media_editor_logic.h"

namespace {

using namespace vkt::ui;

TEST(MediaRows, FieldsTakeTheToolkitsHeightAndTheRowsBelowMoveDown) {
  const struct {
    const char* layout;
    MediaKind kind;
    MediaLayout (*make)(int fieldHeight);
    std::vector<MediaCtl> rows;   // top to bottom, one control of each row
    std::vector<MediaCtl> grown;  // the choices, buttons and fields
  } layouts[] = {
      {"melody", MediaKind::Melody, [](int h) { return MelodyLayout(700, 600, 60, 20, h); },
       {MC_TYPE, MC_ID, MC_FILE, MC_TEXT_ID, MC_DESC, MC_PLAY},
       {MC_TYPE, MC_RENAME, MC_BROWSE, MC_TEXT_ID, MC_DESC, MC_PLAY}},
      {"image", MediaKind::Image, [](int h) { return ImageLayout(1200, 700, 1204, 60, 20, h); },
       {MC_TYPE, MC_ID, MC_FILE, MC_TEXT_ID, MC_DESC, MC_CONVERT, MC_CLIENT},
       {MC_TYPE, MC_RENAME, MC_BROWSE, MC_TEXT_ID, MC_DESC, MC_CONVERT, MC_ZOOM, MC_PLAY}},
  };
  for (const auto& l : layouts) {
    const MediaLayout form = l.make(20);
    for (const int h : {20, 34, 41}) {
      SCOPED_TRACE(std::string(l.layout) + " " + std::to_string(h));
      const MediaLayout grown = l.make(h);
      int bottom = 0;
      for (const MediaCtl role : l.rows) {
        const MediaRect& r = grown.at(role);
        EXPECT_GE(r.y, bottom) << role << " covers the row above";
        bottom = r.y + r.height;
      }
      // The choices, buttons and fields take the toolkit's height.
      for (const MediaCtl role : l.grown) EXPECT_EQ(grown.at(role).height, h) << role;
      if (h == 20) {
        EXPECT_EQ(grown, form) << "the form's own places";
      }
      // The option group starts below the rows, the option lists with it,
      // and the lists end where they did.
      const int down = grown.at(MC_CO_GROUP).y - form.at(MC_CO_GROUP).y;
      EXPECT_GE(grown.at(MC_CO_GROUP).y, bottom);
      EXPECT_EQ(down > 0, h > 20);
      for (const MediaCtl list : {MC_AVAIL, MC_ASSIGNED}) {
        EXPECT_EQ(grown.at(list).y, form.at(list).y + down) << list;
        EXPECT_EQ(grown.at(list).y + grown.at(list).height, form.at(list).y + form.at(list).height) << list;
      }
      if (l.kind == MediaKind::Image) {
        // The wide preview of a picture no higher than the form's preview
        // moves the option lists alike.
        EXPECT_EQ(ImageWideLayout(1200, 700, 1204, 500, 100, 60, 20, h).at(MC_AVAIL).y, grown.at(MC_AVAIL).y);
        // The zoom row stays above the picture.
        EXPECT_LE(grown.at(MC_ZOOM).y + grown.at(MC_ZOOM).height, grown.at(MC_PREVIEW).y);
      }
    }
  }
}

}  // namespace
