/*
 * Checks the text, path and file helpers. The text and path tests are mostly tables of inputs and
 * expected results, with in-place and copying forms run on the same rows so that they cannot drift
 * apart. The file tests work in a temporary folder and use a write-fault hook to imitate a
 * platform that refuses to touch read-only files.
 */
#include "libcommon/str_util.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fs.h"
#include "support/temp_dir.h"

namespace {

// Narrows each character on its own, which keeps the text intact only for ASCII. The path rows
// passed to it hold nothing else.
std::string ascii(std::wstring_view text) { return std::string(text.begin(), text.end()); }

TEST(MatchSearchText, Cases) {
  const struct {
    const wchar_t* text;
    const wchar_t* pattern;
    bool matchCase;
    bool wholeWord;
    bool expected;
  } cases[] = {
      {L"", L"", false, false, false},           // an empty text never matches
      {L"", L"", true, true, false},
      {L"abc", L"", false, false, true},          // an empty pattern matches any text
      {L"abc", L"", false, true, false},
      {L"Hello World", L"world", false, false, true},
      {L"Hello World", L"world", true, false, false},
      {L"Hello World", L"World", true, false, true},
      {L"Hello World", L"world", false, true, false},  // whole word = the whole text
      {L"HELLO", L"hello", false, true, true},
      {L"HELLO", L"hello", true, true, false},
      {L"\u00C9T\u00C9", L"\u00E9t\u00E9", false, false, false},  // only A-Z fold
      {L"\u00C9T\u00C9", L"\u00C9t\u00C9", false, false, true},
  };
  // With wholeWord the pattern must equal the entire text, which is why an empty pattern matches
  // "abc" only without it.
  for (const auto& c : cases) {
    EXPECT_EQ(MatchSearchText(c.text, c.pattern, c.matchCase, c.wholeWord), c.expected)
        << c.text << " / " << c.pattern << " case=" << c.matchCase << " whole=" << c.wholeWord;
  }
}

TEST(WStringToString, KeepsTheLowByteOfEveryUtf16Unit) {
  EXPECT_EQ(WStringToString(L"res\\base"), "res\\base");
  // U+00E9 keeps E9 and U+4E2D keeps 2D, so the conversion loses data outside Latin-1. The
  // explicit length of 2 matters for the surrogate pair below, whose second byte is zero and would
  // otherwise end the expected string.
  EXPECT_EQ(WStringToString(L"\u00E9\u4E2D"), std::string("\xE9\x2D", 2));
  // U+1F600 is the pair D83D DE00.
  EXPECT_EQ(WStringToString(L"\U0001F600"), std::string("\x3D\x00", 2));
}

TEST(PathTexts, GetFileNameFromPath) {
  EXPECT_EQ(GetFileNameFromPath("\\Solution\\sys\\global"), "global");
  EXPECT_EQ(GetFileNameFromPath("/tmp/a.cus"), "a.cus");
  EXPECT_EQ(GetFileNameFromPath("plain"), "plain");
  // A trailing separator means an empty name, not the name of the folder before it.
  EXPECT_EQ(GetFileNameFromPath("folder\\"), "");
}

TEST(PathTexts, GetPathTail) {
  const struct {
    const wchar_t* path;
    int count;
    const wchar_t* expected;
  } cases[] = {
      {L"\\Solution\\system\\global", 1, L"global"},
      {L"\\Solution\\system\\global", 2, L"system\\global"},
      {L"\\Solution\\system\\global", 3, L"Solution\\system\\global"},
      {L"/home/u/res/a.bmp", 2, L"res/a.bmp"},
      {L"\\Solution\\system\\global", 9, L"\\Solution\\system\\global"},  // count too large
      {L"\\Solution\\system\\global", 0, L""},
      {L"", 1, L""},
  };
  // The count runs from the end, and the tail starts after a separator: three names of a
  // three-name path lose the leading backslash. Only a count beyond the names returns the path
  // unchanged, backslash included.
  for (const auto& c : cases) EXPECT_EQ(GetPathTail(c.path, c.count), c.expected) << c.count;
}

TEST(PathTexts, TextPart) {
  const struct {
    const wchar_t* text;
    wchar_t separator;
    int index;
    bool ok;
    const wchar_t* part;
  } cases[] = {
      {L"0.5.6.9a", L'.', 0, true, L"0"},     {L"0.5.6.9a", L'.', 1, true, L"5"},
      {L"0.5.6.9a", L'.', 3, true, L"9a"},    {L"0.5.6.9a", L'.', 4, false, nullptr},
      {L"0.5.6.9a", L'.', -1, false, nullptr}, {L"a\\b.c", L'.', 0, true, L"a\\b"},  // other separators are text
      {L"a..b", L'.', 1, true, L""},          {L"", L'.', 0, true, L""},
  };
  for (const auto& c : cases) {
    // Preset so that a refused index can be told apart from a part that is really empty, such as
    // index 1 of "a..b". Refused rows never use their null part.
    std::wstring out = L"untouched";
    EXPECT_EQ(commTextPart(c.text, c.separator, c.index, out), c.ok) << c.text << " " << c.index;
    EXPECT_EQ(out, c.ok ? c.part : L"untouched") << c.text << " " << c.index;
  }
}

TEST(PathTexts, RemovePathHead) {
  const struct {
    const wchar_t* path;
    int count;
    const wchar_t* expected;
  } cases[] = {
      {L"\\Solution\\system\\global", 1, L"\\system\\global"},
      {L"\\Solution\\system\\global", 2, L"\\global"},
      {L"\\Solution\\system\\global", 3, L""},  // nothing left to keep
      {L"\\Solution\\system\\global", 0, L"\\Solution\\system\\global"},
      {L"Solution\\system", 1, L"\\system"},
      {L"/a/b/c", 1, L"/b/c"},
      {L"", 1, L""},
  };
  for (const auto& c : cases) {
    std::wstring path = c.path;
    // Removing the head leaves the separator before the next name in place, so "Solution\system"
    // with count 1 becomes "\system", whether or not the path began with a separator.
    RemovePathHead(path, c.count);
    EXPECT_EQ(path, c.expected) << c.count;
    EXPECT_EQ(RemovePathHeadCopy(c.path, c.count), c.expected);
  }
}

TEST(PathTexts, StripPathNodes) {
  const struct {
    const wchar_t* path;
    int count;
    const wchar_t* expected;
    int removed;
  } cases[] = {
      {L"\\Solution\\default\\AP", 2, L"\\Solution", 2},
      {L"\\Solution", 1, L"", 1},
      {L"\\Solution\\", 1, L"\\Solution", 1},  // a trailing separator is an empty last node
      {L"/home/u/a.xml", 1, L"/home/u", 1},
      {L"C:\\res\\a.bmp", 1, L"C:\\res", 1},
      {L"\\Solution\\x", 0, L"\\Solution\\x", 0},
      {L"a.bmp", 1, L"", 1},  // no separator: the whole text is the last node
      {L"\\a", 5, L"", 1},     // count too large: stops when empty
  };
  for (const auto& c : cases) {
    std::wstring wide = c.path;
    // The return value is the number of nodes really removed, which can be less than asked: "\a"
    // with count 5 is empty after one step and returns 1.
    EXPECT_EQ(commStripPathNodes(wide, c.count), c.removed) << c.count;
    EXPECT_EQ(wide, c.expected);
    EXPECT_EQ(commGetStrippedPath(c.path, c.count), c.expected);

    std::string narrow = ascii(c.path);
    const std::string expected = ascii(c.expected);
    // The copying form runs first because the next call changes narrow itself.
    EXPECT_EQ(commGetStrippedPathA(narrow, c.count), expected);
    EXPECT_EQ(commStripPathNodesA(narrow, c.count), c.removed);
    EXPECT_EQ(narrow, expected);
  }
}

class FileHelpers : public ::testing::Test {
 protected:
  // The hook is global to the platform layer, so it would reach later tests if it stayed set.
  // Clearing it here also covers a test that an ASSERT ends early.
  void TearDown() override { plat::setWriteFaultForTesting(nullptr); }
  // Root deletes read-only files anyway: make the platform refuse them.
  static void refuseReadOnly() {
    // Returning true refuses the operation. The flag is looked up at each call, so a forced delete
    // passes once it has cleared the flag.
    plat::setWriteFaultForTesting([](std::wstring_view path) { return plat::isReadOnly(path); });
  }
  vkt_test::TempDir dir;
};

TEST_F(FileHelpers, DeleteFileForceClearsReadOnlyOnlyWhenForced) {
  refuseReadOnly();
  const std::wstring file = dir.write(L"ro.txt", "x");
  ASSERT_TRUE(plat::setReadOnly(file, true));

  EXPECT_FALSE(DeleteFileNormal(file));
  EXPECT_FALSE(DeleteFileForce(file, false));
  EXPECT_TRUE(plat::exists(file));
  // A refused delete without force must not have cleared the flag on the way.
  EXPECT_TRUE(plat::isReadOnly(file));

  EXPECT_TRUE(DeleteFileForce(file, true));
  EXPECT_FALSE(plat::exists(file));
  EXPECT_FALSE(DeleteFileForce(file, true));  // already gone
}

TEST_F(FileHelpers, DeleteFileAcceptsBackslashesAndOtherCase) {
  const std::wstring file = dir.write(L"Sub/File.TXT", "x");
  // Both the separators and the letter case differ from the file as written, so the helper has to
  // resolve the path to the real name even where the file system is case-sensitive.
  std::wstring stored = plat::toStoredSeparators(dir.path() + L"/sub/file.txt");
  EXPECT_TRUE(DeleteFileForce(stored, false));
  EXPECT_FALSE(plat::exists(file));
}

TEST_F(FileHelpers, CreateFolderMakesOneFolderOnly) {
  EXPECT_TRUE(CreateFolder(dir.file(L"a")));
  EXPECT_FALSE(CreateFolder(dir.file(L"a")));  // exists
  EXPECT_FALSE(CreateFolder(dir.file(L"x/y")));  // parent missing
  EXPECT_TRUE(plat::isDirectory(dir.file(L"a")));
  // The failed call must not leave the missing parent behind.
  EXPECT_FALSE(plat::exists(dir.file(L"x")));
}

TEST_F(FileHelpers, CreateFolderTreeCreatesEveryPrefixButNotTheLastComponent) {
  // The last component counts as a file name, so only Abc and Abc\B are to be made. A path ending
  // in a separator, as with D/ below, has its last named folder created too.
  const std::wstring path = plat::toStoredSeparators(dir.path()) + L"\\Abc\\B\\c.xml";
  EXPECT_TRUE(CreateFolderTree(path));
  EXPECT_TRUE(plat::isDirectory(dir.file(L"Abc/B")));
  EXPECT_FALSE(plat::exists(dir.file(L"Abc/B/c.xml")));

  // Again, with everything there: true, nothing changes.
  EXPECT_TRUE(CreateFolderTree(path));
  std::vector<plat::DirEntry> entries;
  ASSERT_TRUE(plat::listDirectory(dir.file(L"Abc/B"), entries));
  EXPECT_TRUE(entries.empty());

  // An existing folder in another case is used, not doubled.
  EXPECT_TRUE(CreateFolderTree(dir.path() + L"/abc/b/D/"));
  EXPECT_TRUE(plat::isDirectory(dir.file(L"Abc/B/D")));
  ASSERT_TRUE(plat::listDirectory(dir.path(), entries));
  // On a case-sensitive disk, a second folder "abc" beside "Abc" would make this 2.
  EXPECT_EQ(entries.size(), 1u);
}

}  // namespace
