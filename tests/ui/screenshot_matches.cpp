// Tells whether the README's picture of the studio, docs/studio.png, still
// shows the studio as the window tests draw it (<build>/ui-screenshots/
// main.png: the whole main window, menu bar and toolbar included, with the
// example open and its English string table in an editor). The two are
// compared in tiles of 16 x 16 pixels: they must have the same size, no tile
// of the menu bar and toolbar at the top may differ (nothing there changes by
// itself, so a changed icon shows), and elsewhere only the few tiles that the
// message pane's clock times ("Load time start: hh:mm:ss") and the selected
// rows (drawn in the focused or the unfocused colour, as the window manager
// of the moment decides) cover may differ. A pane, splitter, tree or editor
// that moves, grows or shows other content changes many more. When the
// change is meant, the picture is taken again: copy main.png over
// docs/studio.png.
//
// Usage: screenshot_matches COMMITTED FRESH
// Exit codes: 0 alike, 1 different, 2 unreadable, 77 no fresh screenshot
// (the window tests ran without a display and took none).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "libcommon/imagekit.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

constexpr int kTile = 16;
// Differences up to this much in a colour channel are the same colour.
constexpr int kChannelTolerance = 16;
// The clock times of two load lines (each about 60 x 14 pixels, so at most
// 5 x 2 tiles wherever they fall on the tile grid) and the selected row
// (about 110 x 20 pixels: 8 x 2 tiles), with room to spare; a dialog over
// the window changes about a thousand tiles, a moved pane or splitter
// hundreds.
constexpr int kTilesAllowed = 64;
// The menu bar and the toolbar fill the picture's top rows at least this far.
constexpr int kStillTop = 64;

bool sameColour(const VktRgb& a, const VktRgb& b) {
  return std::abs(a.r - b.r) <= kChannelTolerance && std::abs(a.g - b.g) <= kChannelTolerance &&
         std::abs(a.b - b.b) <= kChannelTolerance;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: screenshot_matches COMMITTED FRESH\n", stderr);
    return 2;
  }
  const std::wstring committedFile = plat::fromUtf8(argv[1]);
  const std::wstring freshFile = plat::fromUtf8(argv[2]);
  if (!plat::isRegularFile(freshFile)) {
    std::printf("no screenshot %s: the window tests took none (no display)\n", argv[2]);
    return 77;
  }
  VktImage committed, fresh;
  if (!committed.Decode(committedFile, VKT_IMAGE_FORMAT_PNG) || !fresh.Decode(freshFile, VKT_IMAGE_FORMAT_PNG)) {
    std::fprintf(stderr, "screenshot_matches: cannot read %s or %s as PNG\n", argv[1], argv[2]);
    return 2;
  }
  const std::string retake = std::string("If the studio's main window is meant to look so now, take the picture again: cp ") +
                             argv[2] + " " + argv[1] + "\n";
  if (committed.GetWidth() != fresh.GetWidth() || committed.GetHeight() != fresh.GetHeight()) {
    std::fprintf(stderr,
                 "screenshot_matches: %s is %u x %u, the screenshot %u x %u (the window tests run on a screen of "
                 "1600 x 1200: xvfb-run -s \"-screen 0 1600x1200x24\")\n%s",
                 argv[1], committed.GetWidth(), committed.GetHeight(), fresh.GetWidth(), fresh.GetHeight(),
                 retake.c_str());
    return 1;
  }
  const int width = static_cast<int>(fresh.GetWidth());
  const int height = static_cast<int>(fresh.GetHeight());
  int differing = 0, tiles = 0, differingAtTop = 0;
  std::string where;
  for (int top = 0; top < height; top += kTile) {
    for (int left = 0; left < width; left += kTile) {
      ++tiles;
      bool differs = false;
      for (int y = top; y < top + kTile && y < height && !differs; ++y) {
        // Rows of the kit count from the bottom.
        const int row = height - 1 - y;
        for (int x = left; x < left + kTile && x < width && !differs; ++x)
          differs = !sameColour(committed.GetPixelColor(x, row), fresh.GetPixelColor(x, row));
      }
      if (!differs) continue;
      if (top + kTile <= kStillTop) ++differingAtTop;
      if (++differing <= 8) where += " (" + std::to_string(left) + "," + std::to_string(top) + ")";
    }
  }
  if (differingAtTop > 0) {
    std::fprintf(stderr,
                 "screenshot_matches: %d tiles of the menu bar and toolbar (the top %d rows) differ, the first at "
                 "(x,y)%s\n%s",
                 differingAtTop, kStillTop, where.c_str(), retake.c_str());
    return 1;
  }
  if (differing > kTilesAllowed) {
    std::fprintf(stderr,
                 "screenshot_matches: %d of %d tiles of %d x %d pixels differ (at most %d may: the clock times and the selected row), "
                 "the first at (x,y)%s\n%s",
                 differing, tiles, kTile, kTile, kTilesAllowed, where.c_str(), retake.c_str());
    return 1;
  }
  std::printf("screenshot_matches: %d of %d tiles differ\n", differing, tiles);
  return 0;
}
