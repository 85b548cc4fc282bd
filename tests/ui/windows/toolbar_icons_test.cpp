// The tool bar's icons: the studio's own drawings (resources/icons, built
// into the program), not the toolkit's stock art.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include <wx/artprov.h>
#include <wx/bmpbndl.h>
#include <wx/image.h>
#include <wx/toolbar.h>

#include "ui/logic/command_table.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/toolbar_icons.h"
#include "studio_fixture.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;

const wxSize kToolIconSize(16, 16);

// Same size, same colours and same transparency.
bool samePicture(const wxBitmap& a, const wxBitmap& b) {
  if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return false;
  const wxImage ia = a.ConvertToImage();
  const wxImage ib = b.ConvertToImage();
  const std::size_t pixels = static_cast<std::size_t>(ia.GetWidth()) * static_cast<std::size_t>(ia.GetHeight());
  if (std::memcmp(ia.GetData(), ib.GetData(), pixels * 3) != 0) return false;
  if (ia.HasAlpha() != ib.HasAlpha()) return false;
  return !ia.HasAlpha() || std::memcmp(ia.GetAlpha(), ib.GetAlpha(), pixels) == 0;
}

// Something was drawn: at least one pixel is not transparent.
bool drawsSomething(const wxBitmap& bitmap) {
  const wxImage image = bitmap.ConvertToImage();
  if (!image.HasAlpha()) return image.IsOk();
  const int pixels = image.GetWidth() * image.GetHeight();
  for (int i = 0; i < pixels; ++i) {
    if (image.GetAlpha()[i] != 0) return true;
  }
  return false;
}

TEST(ToolbarIconSet, EveryDrawingLoadsIsBuiltInAndEveryToolHasOne) {
  // Every file of the folder loads, draws something, and is the built-in set.
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(VKT_SOURCE_DIR "/resources/icons")) {
    if (entry.path().extension() != ".svg") continue;
    files.insert(entry.path().stem().string());
    const wxBitmapBundle bundle = wxBitmapBundle::FromSVGFile(entry.path().string(), kToolIconSize);
    ASSERT_TRUE(bundle.IsOk()) << entry.path();
    EXPECT_TRUE(drawsSomething(bundle.GetBitmap(kToolIconSize))) << entry.path();
  }
  std::set<std::string> built;
  for (const EmbeddedIcon& icon : embeddedIcons()) built.insert(icon.name);
  EXPECT_EQ(built, files);

  // Every tool of both tool bars has its drawing.
  for (const bool open : {false, true}) {
    for (const int id : toolbarLayout(open)) {
      if (id == 0) continue;
      const char* name = toolbarIconName(id);
      ASSERT_NE(name, nullptr) << "command " << id;
      EXPECT_EQ(files.count(name), 1u) << name;
      EXPECT_TRUE(toolbarIcon(id, kToolIconSize).IsOk()) << name;
    }
  }
  // A command with no tool has no drawing.
  EXPECT_EQ(toolbarIconName(ID_VIEW_TOOLBAR), nullptr);
  EXPECT_FALSE(toolbarIcon(ID_VIEW_TOOLBAR, kToolIconSize).IsOk());
}

// Each tool of the frame's tool bar shows the set's drawing of its command.
void expectOwnIcons(wxToolBar* tb, std::size_t tools) {
  std::size_t seen = 0;
  for (std::size_t pos = 0; pos < tb->GetToolsCount(); ++pos) {
    const wxToolBarToolBase* tool = tb->GetToolByPos(static_cast<int>(pos));
    if (tool->IsSeparator()) continue;
    ++seen;
    const wxString label = tool->GetLabel();
    const wxBitmap shown = tool->GetNormalBitmapBundle().GetBitmap(kToolIconSize);
    EXPECT_TRUE(samePicture(shown, toolbarIcon(tool->GetId(), kToolIconSize).GetBitmap(kToolIconSize))) << label;
    const CommandRow* row = commandRow(tool->GetId());
    ASSERT_NE(row, nullptr) << label;
    const wxBitmap stock = wxArtProvider::GetBitmap(wxString(row->art), wxART_TOOLBAR, kToolIconSize);
    EXPECT_FALSE(samePicture(shown, stock)) << label;
  }
  EXPECT_EQ(seen, tools);
}

TEST_F(StudioTest, EveryToolShowsTheStudiosOwnIcon) {
  wxToolBar* tb = GetMainFrame()->GetToolBar();
  ASSERT_NE(tb, nullptr);
  expectOwnIcons(tb, 2);  // Open Solution, About
  openDemo();
  expectOwnIcons(GetMainFrame()->GetToolBar(), 8);
}

}  // namespace
