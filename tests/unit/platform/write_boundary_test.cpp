// Code under test: plat::WriteBoundary and the platform's writers, copies,
// renames and removals that it bounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"

namespace {

using vkt_test::TempDir;

// A solution folder with a file, a victim folder beside it, and inside the
// solution a symbolic link to the victim folder.
struct Layout {
  // Declared first because the two paths below are initialised from it, and members are set up in
  // the order of their declaration.
  TempDir dir;
  std::wstring inside = dir.file(L"solution");
  std::wstring outside = dir.file(L"outside");
  Layout() {
    dir.write(L"solution/out/kept.txt", "kept");
    dir.write(L"outside/victim.h", "victim");
    // Made last, as the solution folder has to exist by then to hold it. A path such as
    // solution/link/victim.h lies inside by its spelling and outside once the link is followed.
    std::filesystem::create_directory_symlink(plat::toUtf8(outside), plat::toUtf8(inside + L"/link"));
  }
};

// The boundary is in force from its constructor to its destructor, so the changes below take no
// argument for it: the plain plat functions consult it themselves.
TEST(WriteBoundary, EveryChangeOutsideItsFoldersIsRefusedAndReported) {
  Layout layout;
  // Stands before the boundary so that it outlives the callback that appends to it.
  std::vector<std::pair<std::wstring, plat::WriteAction>> reported;
  plat::WriteBoundary boundary([&] { return std::vector<plat::BoundaryFolder>{{layout.inside}}; },
                               [&](std::wstring_view path, plat::WriteAction action) {
                                 reported.emplace_back(std::wstring(path), action);
                               });
  const std::wstring victim = layout.outside + L"/victim.h";
  struct Case {
    const char* what;
    // Held as a function so that the change runs inside the loop, after the old reports have been
    // cleared, and not while the table is built.
    std::function<bool()> change;
    plat::WriteAction action;
  } cases[] = {
      {"climbing write", [&] { return plat::writeFileAtomic(layout.inside + L"/out/../../outside/victim.h", "x"); },
       plat::WriteAction::kWrite},
      {"write through a linked folder", [&] { return plat::writeFileAtomic(layout.inside + L"/link/victim.h", "x"); },
       plat::WriteAction::kWrite},
      {"backslashed climb", [&] { return plat::writeFileAtomic(layout.inside + L"\\out\\..\\..\\outside\\victim.h", "x"); },
       plat::WriteAction::kWrite},
      {"copy", [&] { return plat::copyFile(layout.inside + L"/out/kept.txt", victim, true); },
       plat::WriteAction::kCopy},
      {"remove", [&] { return plat::removeFile(layout.inside + L"/link/victim.h"); }, plat::WriteAction::kRemove},
      {"rename out", [&] { return plat::renameFile(layout.inside + L"/out/kept.txt", layout.outside + L"/new.txt"); },
       plat::WriteAction::kRename},
      {"rename in over", [&] { return plat::renameFile(victim, layout.inside + L"/out/taken.h"); },
       plat::WriteAction::kRename},
      {"make folder", [&] { return plat::createDirectories(layout.inside + L"/link/made"); },
       plat::WriteAction::kMakeFolder},
      {"remove tree", [&] { return plat::removeTree(layout.outside); }, plat::WriteAction::kRemove},
  };
  // rfind with position 0 is a starts-with test. The reported path has to be the resolved one:
  // solution/link/victim.h must show up under the outside folder and not as it was spelled. A
  // rename has two ends, and the one that lies outside is reported, be it the target ("rename
  // out") or the source ("rename in over").
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reported.clear();
    EXPECT_FALSE(c.change());
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].second, c.action);
    EXPECT_EQ(reported[0].first.rfind(plat::identityPath(layout.outside), 0), 0u) << plat::toUtf8(reported[0].first);
  }
  // One count per refused call, nine here. The same number after the permitted changes below shows
  // that those add nothing.
  EXPECT_EQ(boundary.refused(), std::size(cases));
  EXPECT_EQ(layout.dir.read(L"outside/victim.h"), "victim");
  EXPECT_FALSE(plat::exists(layout.outside + L"/made"));
  // Inside, everything goes on as before.
  EXPECT_TRUE(plat::writeFileAtomic(layout.inside + L"/out/new.h", "new"));
  // Takes the file written just before, and the removal takes the renamed one, so the three steps
  // depend on their order.
  EXPECT_TRUE(plat::renameFile(layout.inside + L"/out/new.h", layout.inside + L"/out/moved.h"));
  EXPECT_TRUE(plat::removeFile(layout.inside + L"/out/moved.h"));
  EXPECT_EQ(boundary.refused(), std::size(cases));
}

TEST(WriteBoundary, AllowedFoldersNestingAndOtherThreads) {
  Layout layout;
  // Writing a file makes the folder that the inner boundary will name.
  layout.dir.write(L"other/x", "");
  const std::wstring victim = layout.outside + L"/victim.h";
  {
    plat::WriteBoundary outer([&] { return std::vector<plat::BoundaryFolder>{{layout.inside}}; }, nullptr);
    {
      // An inner boundary's folders add to the outer's; a refusal counts in both.
      plat::WriteBoundary inner([&] { return std::vector<plat::BoundaryFolder>{{layout.dir.file(L"other")}}; },
                                nullptr);
      EXPECT_TRUE(plat::writeFileAtomic(layout.inside + L"/out/a.h", "a"));
      EXPECT_TRUE(plat::writeFileAtomic(layout.dir.file(L"other/b.h"), "b"));
      EXPECT_FALSE(plat::writeFileAtomic(victim, "x"));
      EXPECT_EQ(inner.refused(), 1u);
      EXPECT_EQ(outer.refused(), 1u);
      // A folder allowed while it lives (a target the user chose).
      inner.allow(layout.outside);
      EXPECT_TRUE(plat::insideWriteBoundary(victim, plat::WriteAction::kWrite));
    }
    // The inner boundary has ended and its allowed folder with it; the outer one was given the
    // solution folder alone.
    EXPECT_FALSE(plat::insideWriteBoundary(victim, plat::WriteAction::kWrite));
    // Another thread is not bounded.
    bool written = false;
    // The outer boundary is alive here, so the write succeeds because a boundary holds for the
    // thread that made it. join() ends the thread before its result is read.
    std::thread([&] { written = plat::writeFileAtomic(layout.outside + L"/thread.h", "t"); }).join();
    EXPECT_TRUE(written);
    // A folder made for the work alone is the work's own.
    const std::wstring work = plat::makePrivateTempFolder("vkt_boundary_");
    ASSERT_FALSE(work.empty());
    // This folder is not in the outer boundary's list; both calls succeed because it came from
    // makePrivateTempFolder.
    EXPECT_TRUE(plat::writeFileAtomic(work + L"/w.txt", "w"));
    EXPECT_TRUE(plat::removeTree(work));
  }
  // Without a boundary nothing is judged.
  EXPECT_TRUE(plat::insideWriteBoundary(victim, plat::WriteAction::kWrite));
  // insideWriteBoundary just answers and writes nothing, so the victim still has its first
  // content.
  EXPECT_EQ(layout.dir.read(L"outside/victim.h"), "victim");
}

}  // namespace
