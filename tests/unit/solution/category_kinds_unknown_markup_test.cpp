// Markup no reader knows is never dropped in silence: every file a category
// kind owns in the example (found through the kind table, so a new kind row
// is covered without an edit here) gets an attribute and an element of no
// reader, on its root and on its deepest entry. Per row the open names both
// in a warning on the file, or an unchanged Save All keeps every byte.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_solution.h"
#include "libcommon/langcode.h"
#include "model/solution/xcategory_factory.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/kind_files.h"
#include "support/solution_dir.h"
#include "support/temp_dir.h"
#include "support/ui_messages.h"

namespace {

// The start tag where the unknown markup goes: [open, close] are its "<"
// and its ">", of an element that holds elements.
struct StartTag {
  std::size_t open = std::string::npos, close = std::string::npos;
};

// The root's start tag, and the first of the deepest elements that hold
// elements (a menu node below nodes, a theme record, an operator row).
bool markupPlaces(const std::string& bytes, StartTag& root, StartTag& deepest) {
  std::vector<StartTag> open;
  std::size_t deepestDepth = 0;
  for (std::size_t at = bytes.find('<'); at != std::string::npos; at = bytes.find('<', at + 1)) {
    const char next = at + 1 < bytes.size() ? bytes[at + 1] : '\0';
    if (next == '?' || next == '!') continue;
    const std::size_t end = bytes.find('>', at);
    if (end == std::string::npos) return false;
    if (next == '/') {
      if (!open.empty()) open.pop_back();
      continue;
    }
    // The parent holds an element: the deepest such parent below the root so far.
    if (open.size() > 1 && open.size() > deepestDepth) {
      deepestDepth = open.size();
      deepest = open.back();
    }
    if (open.empty()) root = {at, end};
    if (bytes[end - 1] != '/') open.push_back({at, end});
  }
  return root.open != std::string::npos && deepest.open != std::string::npos;
}

// `note="keep"` on the tag and `<note>keep</note>` as the element's first child.
void addUnknownMarkup(std::string& bytes, const StartTag& tag) {
  const std::size_t nameEnd = bytes.find_first_of(" \t\r\n>", tag.open);
  bytes.insert(tag.close + 1, "<note>keep</note>");
  bytes.insert(nameEnd, " note=\"keep\"");
}

using CategoryKindsUnknownMarkup = vkt_test::KindFilesTest;

TEST_F(CategoryKindsUnknownMarkup, EveryKindNamesOrKeepsMarkupNoReaderKnows) {
  const std::vector<vkt_test::KindFile> files = exampleKindFiles();
  std::set<std::uint32_t> kinds;
  for (const vkt_test::KindFile& f : files) kinds.insert(f.type);
  for (const XCateKind& kind : XCateKinds())
    EXPECT_TRUE(kinds.count(kind.type)) << plat::toUtf8(kind.name) << " has no file in the example";

  for (const vkt_test::KindFile& f : files) {
    for (const bool deep : {false, true}) {
      freshCopy();
      std::string bytes;
      ASSERT_TRUE(plat::readFile(at(f.relative), bytes));
      StartTag rootTag, deepestTag;
      ASSERT_TRUE(markupPlaces(bytes, rootTag, deepestTag)) << plat::toUtf8(f.relative);
      addUnknownMarkup(bytes, deep ? deepestTag : rootTag);
      SCOPED_TRACE(plat::toUtf8(f.relative) + (deep ? ": in the deepest entry" : ": on the root"));
      ASSERT_TRUE(plat::writeFileAtomic(at(f.relative), bytes));
      const auto marked = vkt_test::treeContents(root);

      vkt_test::UiMessages messages;
      CXSolutionRoot* solution = Solution_create();
      ASSERT_EQ(Solution_open(solution, at(L"demo.xml")), VKT_SUCCESS);
      bool named = false;
      for (const std::wstring& line : messages.lines)
        named = named || (line.find(L"will not be kept") != std::wstring::npos &&
                          line.find(plat::toNativeSeparators(f.relative)) != std::wstring::npos &&
                          line.find(L"/note") != std::wstring::npos && line.find(L"/@note") != std::wstring::npos);
      EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
      Solution_close(&solution);
      if (!named) {
        EXPECT_EQ(vkt_test::changedContents(marked, vkt_test::treeContents(root)), std::vector<std::string>{})
            << "the open did not name the markup, and the save dropped it";
      }
    }
  }
}

// The example as shipped: every reader knows all its markup, so the open
// warns about none of it.
TEST_F(CategoryKindsUnknownMarkup, TheExampleOpensWithoutAMarkupWarning) {
  freshCopy();
  vkt_test::UiMessages messages;
  CXSolutionRoot* solution = Solution_create();
  ASSERT_EQ(Solution_open(solution, at(L"demo.xml")), VKT_SUCCESS);
  Solution_close(&solution);
  for (const std::wstring& line : messages.lines)
    EXPECT_EQ(line.find(L"will not be kept"), std::wstring::npos) << plat::toUtf8(line);
}

}  // namespace
