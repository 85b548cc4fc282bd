// Nothing a file holds is dropped in silence, and an unchanged item leaves
// its file byte for byte: every file a category kind owns in the example
// (found through the kind table, so a new kind row is covered without an
// edit here) gets an attribute and an element of no reader, on its root and
// on its deepest entry, or is written in forms the writer does not write (a
// processing instruction, a document type whose entity a value uses,
// comments, text in the root, a second header, a CDATA section, character
// references). Another program changes the file after the open. An
// unchanged Save All keeps every byte; the open names what a save of an
// edit would drop in a warning on the file, unless no save ever writes it.
#include <gtest/gtest.h>

#include <cstdio>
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

// The text values of a file: [begin, end) of non-blank text between a
// start tag and the end tag that closes it.
std::vector<std::pair<std::size_t, std::size_t>> textValues(const std::string& bytes) {
  std::vector<std::pair<std::size_t, std::size_t>> values;
  for (std::size_t at = bytes.find('>'); at != std::string::npos; at = bytes.find('>', at + 1)) {
    const std::size_t end = bytes.find('<', at);
    if (end == std::string::npos || bytes.compare(end, 2, "</") != 0) continue;
    if (bytes.find_first_not_of(" \t\r\n", at + 1) < end) values.emplace_back(at + 1, end);
  }
  return values;
}

std::string hexReference(char c) {
  char text[16];
  std::snprintf(text, sizeof text, "&#x%X;", static_cast<unsigned>(static_cast<unsigned char>(c)));
  return text;
}

// The forms the writer writes no file in, each around what the reader reads
// the same: the document type (with an entity that stands for the first
// character of a value), a processing instruction and comments before and
// inside the root, text in the root, a second header, a CDATA section
// around a value, character references in a value and in an attribute.
std::string inOtherForms(std::string bytes) {
  std::vector<std::pair<std::size_t, std::size_t>> values = textValues(bytes);
  // From the last value back, so the earlier places stay where they are.
  std::string entity;
  for (std::size_t i = values.size(); i-- > 0;) {
    const auto [begin, end] = values[i];
    const char first = bytes[begin];
    if (first == '&' || first == ' ' || first == '\t') continue;
    if (i % 3 == 0) {
      if (bytes.find_first_of("&]", begin) >= end)
        bytes.replace(begin, end - begin, "<![CDATA[" + bytes.substr(begin, end - begin) + "]]>");
    } else if (i % 3 == 1) {
      bytes.replace(begin, 1, hexReference(first));
    } else if (entity.empty()) {
      entity = std::string(1, first);
      bytes.replace(begin, 1, "&vkt;");
    }
  }
  // The root's start tag.
  std::size_t root = 0;
  while ((root = bytes.find('<', root)) != std::string::npos && (bytes[root + 1] == '?' || bytes[root + 1] == '!'))
    ++root;
  // A character reference in the first attribute value of the elements.
  const std::size_t quote = bytes.find("=\"", root);
  if (quote != std::string::npos && bytes[quote + 2] != '"' && bytes[quote + 2] != '&')
    bytes.replace(quote + 2, 1, hexReference(bytes[quote + 2]));
  const std::string name = bytes.substr(root + 1, bytes.find_first_of(" \t\r\n>", root) - root - 1);
  bytes.insert(bytes.find('>', root) + 1, "<!-- kept as it is -->a note");
  // A second header, which the writer writes once.
  const std::size_t header = bytes.find("</xheader>");
  if (header != std::string::npos) bytes.insert(header + 10, "<xheader></xheader>");
  const std::size_t prolog = bytes.rfind("<?xml", 0) == 0 ? bytes.find("?>") + 2 : 0;
  bytes.insert(prolog, "\r\n<?vkt-note keep?>\r\n<!DOCTYPE " + name + " [<!ENTITY vkt \"" +
                           (entity.empty() ? std::string("x") : entity) + "\">]>\r\n<!-- a comment -->\r\n");
  return bytes;
}

using CategoryKindsUnknownMarkup = vkt_test::KindFilesTest;

// Where the markup goes; one entry each, so the sanitizer build's longest
// entry stays well inside its limit on a loaded machine.
enum UnknownMarkupPlace { kOnTheRoot, kInTheDeepestEntry, kInOtherForms };

class CategoryKindsUnknownMarkupAt : public vkt_test::KindFilesTest,
                                     public ::testing::WithParamInterface<UnknownMarkupPlace> {};

TEST_P(CategoryKindsUnknownMarkupAt, EveryKindKeepsAnUnchangedFileAndNamesWhatAnEditWouldDrop) {
  const std::vector<vkt_test::KindFile> files = exampleKindFiles();
  std::set<std::uint32_t> kinds;
  for (const vkt_test::KindFile& f : files) kinds.insert(f.type);
  for (const XCateKind& kind : XCateKinds())
    EXPECT_TRUE(kinds.count(kind.type)) << plat::toUtf8(kind.name) << " has no file in the example";

  const UnknownMarkupPlace variant = GetParam();
  for (const vkt_test::KindFile& f : files) {
    freshCopy();
    std::string bytes;
    ASSERT_TRUE(plat::readFile(at(f.relative), bytes));
    StartTag rootTag, deepestTag;
    ASSERT_TRUE(markupPlaces(bytes, rootTag, deepestTag)) << plat::toUtf8(f.relative);
    if (variant == kInOtherForms)
      bytes = inOtherForms(bytes);
    else
      addUnknownMarkup(bytes, variant == kInTheDeepestEntry ? deepestTag : rootTag);
    SCOPED_TRACE(plat::toUtf8(f.relative) + (variant == kOnTheRoot           ? ": on the root"
                                             : variant == kInTheDeepestEntry ? ": in the deepest entry"
                                                                             : ": in other forms"));
    ASSERT_TRUE(plat::writeFileAtomic(at(f.relative), bytes));

    vkt_test::UiMessages messages;
    CXSolutionRoot* solution = Solution_create();
    ASSERT_EQ(Solution_open(solution, at(L"demo.xml")), VKT_SUCCESS)
        << (messages.lines.empty() ? "" : plat::toUtf8(messages.lines.back()));
    const std::vector<std::wstring> parts = variant == kInOtherForms ? std::vector<std::wstring>{L"#comment"}
                                                                     : std::vector<std::wstring>{L"/note", L"/@note"};
    bool named = false;
    for (const std::wstring& line : messages.lines) {
      bool all = line.find(L"will not be kept") != std::wstring::npos &&
                 line.find(plat::toNativeSeparators(f.relative)) != std::wstring::npos;
      for (const std::wstring& part : parts) all = all && line.find(part) != std::wstring::npos;
      named = named || all;
    }
    // Another program changes the file after the open: the unchanged
    // save leaves that too.
    bytes += "<!-- changed after the open -->\r\n";
    ASSERT_TRUE(plat::writeFileAtomic(at(f.relative), bytes));
    const auto marked = vkt_test::treeContents(root);
    EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
    EXPECT_EQ(vkt_test::changedContents(marked, vkt_test::treeContents(root)), std::vector<std::string>{})
        << "an unchanged save rewrote the file";
    if (!named) {
      // Nothing named: no save may write the file (a save writes a file
      // that is gone, in its writer's form).
      plat::removeFile(at(f.relative));
      EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
      EXPECT_FALSE(plat::isRegularFile(at(f.relative))) << "the open did not name the markup, and a save drops it";
    }
    Solution_close(&solution);
  }
}

INSTANTIATE_TEST_SUITE_P(Each, CategoryKindsUnknownMarkupAt,
                         ::testing::Values(kOnTheRoot, kInTheDeepestEntry, kInOtherForms),
                         [](const ::testing::TestParamInfo<UnknownMarkupPlace>& info) {
                           return std::string(info.param == kOnTheRoot           ? "OnTheRoot"
                                              : info.param == kInTheDeepestEntry ? "InTheDeepestEntry"
                                                                                 : "InOtherForms");
                         });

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
