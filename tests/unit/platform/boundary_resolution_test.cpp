// Code under test: where plat::WriteBoundary judges a change to land
// (plat::identityPath): each link followed where it is met, names compared
// exactly once resolved, the boundary's folders as they were resolved, and
// the folders a chosen folder needs made on the way to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using vkt_test::TempDir;

// A solution "sol" with a group "G"; beside it "SOL" (only the case
// differs) and "outside", each holding a victim. Inside the solution: a
// file linked to SOL's victim, a folder linked to outside/deep, and a link
// that points at itself.
struct LinkedTree {
  TempDir dir;
  std::wstring sol = dir.file(L"sol");
  LinkedTree() {
    dir.write(L"sol/G/item.xml", "item");
    dir.write(L"SOL/victim.xml", "SOL victim");
    dir.write(L"SOL/G/item.xml", "SOL item");
    dir.write(L"outside/victim.xml", "outside victim");
    dir.write(L"outside/deep/victim.xml", "deep victim");
    fs::create_symlink("../SOL/victim.xml", plat::toUtf8(sol + L"/linked.xml"));
    fs::create_directory_symlink(plat::toUtf8(dir.file(L"outside/deep")), plat::toUtf8(sol + L"/link"));
    fs::create_symlink("loop", plat::toUtf8(sol + L"/loop"));
  }
  // Every victim, as the layout made it.
  std::vector<std::string> victims() const {
    return {dir.read(L"SOL/victim.xml"), dir.read(L"SOL/G/item.xml"), dir.read(L"outside/victim.xml"),
            dir.read(L"outside/deep/victim.xml")};
  }
};

const std::vector<std::string> kLinkedTreeVictims = {"SOL victim", "SOL item", "outside victim", "deep victim"};

TEST(BoundaryResolution, EachChangeIsJudgedWhereTheKernelPutsIt) {
  struct Case {
    const char* what;
    // Changes what the boundary is for; `opened` are the solution's folders
    // resolved before it ran (as an open resolves them).
    std::function<bool(LinkedTree&, plat::WriteBoundary&)> change;
    bool passes;
    // What the change made (below the temporary folder), or must not have
    // made; null where a victim's bytes tell.
    const wchar_t* landed;
  };
  const std::vector<Case> cases = {
      {"a folder beside the solution whose name differs only in case",
       [](LinkedTree& l, plat::WriteBoundary&) { return plat::writeFileAtomic(l.sol + L"/../SOL/victim.xml", "x"); },
       false, nullptr},
      {"a file linked into that folder",
       [](LinkedTree& l, plat::WriteBoundary&) { return plat::writeFileAtomic(l.sol + L"/linked.xml", "x"); }, false,
       nullptr},
      {"that link replaced at its own name, what it names left as it is",
       [](LinkedTree& l, plat::WriteBoundary&) {
         return plat::replaceFileAtomic(l.sol + L"/linked.xml", "x") && !plat::isSymbolicLink(l.sol + L"/linked.xml");
       },
       true, L"sol/linked.xml"},
      {"but not in a folder linked to outside",
       [](LinkedTree& l, plat::WriteBoundary&) { return plat::replaceFileAtomic(l.sol + L"/link/victim.xml", "x"); },
       false, nullptr},
      {"a folder made there by a climb through a folder not made yet",
       [](LinkedTree& l, plat::WriteBoundary&) { return plat::createDirectories(l.sol + L"/new/../../SOL/made"); },
       false, L"SOL/made"},
      {"a \"..\" after a link climbs from where the link leads",
       [](LinkedTree& l, plat::WriteBoundary&) { return plat::writeFileAtomic(l.sol + L"/link/../x.xml", "x"); }, false,
       L"outside/x.xml"},
      {"and comes back into the solution when it climbs further",
       [](LinkedTree& l, plat::WriteBoundary&) { return plat::writeFileAtomic(l.sol + L"/link/../../sol/x.xml", "x"); },
       true, L"sol/x.xml"},
      {"a link that leads round in a loop",
       [](LinkedTree& l, plat::WriteBoundary&) { return plat::writeFileAtomic(l.sol + L"/loop/x.xml", "x"); }, false,
       L"sol/x.xml"},
      {"a group folder swapped for a link to outside after the open",
       [](LinkedTree& l, plat::WriteBoundary&) {
         fs::rename(plat::toUtf8(l.sol + L"/G"), plat::toUtf8(l.dir.file(L"outside/G")));
         fs::create_directory_symlink(plat::toUtf8(l.dir.file(L"outside/G")), plat::toUtf8(l.sol + L"/G"));
         return plat::writeFileAtomic(l.sol + L"/G/item.xml", "x") || plat::removeFile(l.sol + L"/G/item.xml");
       },
       false, nullptr},
      {"a folder the user chose outside, with the folders it needs",
       [](LinkedTree& l, plat::WriteBoundary& boundary) {
         boundary.allow(l.dir.file(L"outside/ids/base"));
         return plat::createDirectory(l.dir.file(L"outside/ids")) &&
                plat::createDirectory(l.dir.file(L"outside/ids/base")) &&
                plat::createDirectories(l.dir.file(L"outside/ids/base/G/lang")) &&
                plat::writeFileAtomic(l.dir.file(L"outside/ids/base/G/lang/ENGLISH.xml"), "x");
       },
       true, L"outside/ids/base/G/lang/ENGLISH.xml"},
      {"but nothing else in the folders made on the way to it",
       [](LinkedTree& l, plat::WriteBoundary& boundary) {
         boundary.allow(l.dir.file(L"outside/a/b/export"));
         return plat::createDirectory(l.dir.file(L"outside/a")) &&
                plat::writeFileAtomic(l.dir.file(L"outside/a/x.xml"), "x");
       },
       false, L"outside/a/x.xml"},
      {"nor beside the folder the user chose",
       [](LinkedTree& l, plat::WriteBoundary& boundary) {
         boundary.allow(l.dir.file(L"outside/chosen"));
         return plat::writeFileAtomic(l.dir.file(L"outside/victim.xml"), "x");
       },
       false, nullptr},
      {"an export target whose parent folders do not exist yet",
       [](LinkedTree& l, plat::WriteBoundary& boundary) {
         // The target's folder as the export allows it: the parent of the target.
         boundary.allow(l.dir.file(L"outside/a/b"));
         const std::wstring target = l.dir.file(L"outside/a/b/Cust1");
         for (const wchar_t* folder : {L"outside/a", L"outside/a/b", L"outside/a/b/Cust1"})
           if (!plat::createDirectory(l.dir.file(folder))) return false;
         return plat::writeFileAtomic(target + L"/Cust1.xml", "x");
       },
       true, L"outside/a/b/Cust1/Cust1.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LinkedTree layout;
    std::vector<std::wstring> reported;
    const std::vector<plat::BoundaryFolder> opened = {{plat::identityPath(layout.sol), true},
                                                      {plat::identityPath(layout.sol + L"/G"), true}};
    {
      plat::WriteBoundary boundary([&] { return opened; },
                                   [&](std::wstring_view path, plat::WriteAction) { reported.emplace_back(path); });
      EXPECT_EQ(c.change(layout, boundary), c.passes);
      EXPECT_EQ(boundary.refused() == 0, c.passes);
    }
    if (c.landed != nullptr) {
      EXPECT_EQ(plat::exists(layout.dir.file(c.landed)), c.passes);
    }
    if (!c.passes) {
      // The refusal names where the change would have landed, outside the solution.
      EXPECT_FALSE(reported.empty());
      for (const std::wstring& path : reported)
        EXPECT_FALSE(plat::isSameOrInside(layout.sol, path)) << plat::toUtf8(path);
    }
    EXPECT_EQ(layout.victims(), kLinkedTreeVictims);
    if (plat::exists(layout.dir.file(L"outside/G/item.xml"))) {
      EXPECT_EQ(layout.dir.read(L"outside/G/item.xml"), "item");
    }
  }
}

// A folder the boundary resolves itself (an output folder the user chose)
// is written where it leads when the change comes, a link followed; one not
// made yet is made, with the folders above it, and written after.
TEST(BoundaryResolution, AFolderGivenUnresolvedIsWrittenWhereItLeads) {
  LinkedTree layout;
  plat::WriteBoundary boundary(
      [&] {
        return std::vector<plat::BoundaryFolder>{{layout.sol + L"/link"}, {layout.dir.file(L"outside/Out/cus")}};
      },
      nullptr);
  EXPECT_TRUE(plat::writeFileAtomic(layout.sol + L"/link/out.bin", "out"));
  EXPECT_EQ(layout.dir.read(L"outside/deep/out.bin"), "out");
  EXPECT_TRUE(plat::createDirectory(layout.dir.file(L"outside/Out")));
  EXPECT_TRUE(plat::createDirectories(layout.dir.file(L"outside/Out/cus/THEME")));
  EXPECT_TRUE(plat::writeFileAtomic(layout.dir.file(L"outside/Out/cus/THEME/a.bin"), "a"));
  EXPECT_FALSE(plat::writeFileAtomic(layout.dir.file(L"outside/Out/a.bin"), "a"));
  EXPECT_FALSE(plat::writeFileAtomic(layout.sol + L"/G/item.xml", "x"));
  EXPECT_EQ(layout.victims(), kLinkedTreeVictims);
}

// How two paths compare once resolved: the existing spelling of a name
// found without regard to case, then existing names compared exactly.
TEST(BoundaryResolution, PathsCompareAsResolved) {
  LinkedTree layout;
  layout.dir.write(L"only/Lower/file.xml", "");
  const std::wstring base = layout.dir.path();
  struct Case {
    std::wstring a, b;
    bool same;
  } cases[] = {
      {base + L"/only/LOWER/FILE.xml", base + L"/only/Lower/file.xml", true},
      {base + L"/sol/G/item.xml", base + L"/SOL/G/item.xml", false},
      {base + L"/sol/link/..", base + L"/outside", true},
      {base + L"/sol/link/../victim.xml", base + L"/sol/victim.xml", false},
      {base + L"/sol/missing/../G", base + L"/sol/G", true},
      // Names not made yet: the lookup finds whichever spelling is made first.
      {base + L"/sol/New/X.xml", base + L"/sol/new/x.xml", true},
      {base + L"/SOL/new/x.xml", base + L"/sol/new/x.xml", false},
      {base + L"/sol/loop", base + L"/sol/loop", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::toUtf8(c.a + L" / " + c.b));
    EXPECT_EQ(plat::isSamePath(c.a, c.b), c.same);
  }
  EXPECT_TRUE(plat::isSameOrInside(base + L"/outside", base + L"/sol/link/x"));
  EXPECT_FALSE(plat::isSameOrInside(base + L"/sol", base + L"/sol/link/x"));
  EXPECT_FALSE(plat::isSameOrInside(base + L"/sol", base + L"/SOL/x"));
}

}  // namespace
