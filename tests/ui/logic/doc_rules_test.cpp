/*
 * Checks the rules behind the editor frames: how a title, a caption, a read-only notice or a key
 * action follows from a node path, a file path or a key. The tests call free functions of vkt::ui
 * and compare the values returned, mostly row by row from a local table, with no solution opened.
 * They share no state and can run in any order. The open-request test alone needs the disk,
 * because it follows a real link in a temporary folder of its own.
 */
#include "ui/logic/doc_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/text.h"
#include "support/temp_dir.h"

namespace {

using namespace vkt::ui;

TEST(DocRulesTest, TheModifiedMarkFollowsTheFlag) {
  struct Case {
    const wchar_t* title;
    bool modified;
    const wchar_t* expected;
  };
  // Clearing is not limited to the last star: "a*b*" has a trailing mark, so the inner star goes
  // too and "ab" is left. An empty title stays empty even when modified, so no lone "*" appears.
  const Case cases[] = {
      {L"ab.xml", true, L"ab.xml*"},  {L"ab.xml*", true, L"ab.xml*"},  // twice gives one "*"
      {L"a*b*", false, L"ab"},        {L"a*b", false, L"a*b"},         // only a trailing "*" clears
      {L"", true, L""},               {L"ab", false, L"ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(TitleWithModifiedMark(c.title, c.modified), c.expected) << c.title;
}

TEST(DocRulesTest, TheProjectIsThePartAfterTheThirdBackslash) {
  // Counted by backslashes: the first precedes "Solution", the second the group, the third the
  // project, and the part ends at the next one. A path with fewer than three gives an empty name,
  // not the group's.
  EXPECT_EQ(ProjectNameOfNodePath(L"\\Solution\\default\\ap1\\image\\logo"), L"ap1");
  EXPECT_EQ(ProjectNameOfNodePath(L"\\Solution\\system\\global"), L"global");
  EXPECT_EQ(ProjectNameOfNodePath(L"\\Solution"), L"");
  EXPECT_EQ(ProjectNameOfNodePath(L"\\Solution\\default"), L"");
}

// The editor of a customer node of a kind without customize files is read
// only and names the base project's node; a base node's editor, and a
// customer node of a kind it customizes, take edits.
TEST(DocRulesTest, OnlyACustomerNodeOfAKindWithoutCustomizeFilesIsReadOnly) {
  // The saved name does not depend on hasCustomize: the Gold image node may be edited, yet a
  // failed save still names it by its node. Nodes under default and System fall back to the file
  // path.
  struct Case {
    const wchar_t* node;
    std::uint32_t type;
    bool hasCustomize;
    const wchar_t* line;   // what the line names; null: no line
    const wchar_t* saved;  // what a failed save names
  } cases[] = {
      {L"\\Solution\\Copper\\Phone\\3rd\\THIRD_TONE", VKT_CATE_3RD, false,
       L"Copper\\Phone shows its base project's Third Party", L"Copper > Phone > Third Party > THIRD_TONE"},
      {L"\\Solution\\Gold\\Common\\ime\\IME_00", VKT_CATE_IME, false,
       L"Change it in the base project: default > "
       L"Common > IME > IME_00.",
       L"Gold > Common > IME > IME_00"},
      {L"\\Solution\\Gold\\Common\\image\\image_list", VKT_CATE_IMAGE, true, nullptr,
       L"Gold > Common > Image > image_list"},
      {L"\\Solution\\default\\Phone\\3rd\\THIRD_TONE", VKT_CATE_3RD, false, nullptr, L"/f.xml"},
      {L"\\Solution\\System\\global\\3rd\\T", VKT_CATE_3RD, false, nullptr, L"/f.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::toUtf8(c.node));
    const auto line = CustomerReadOnlyLine(c.node, c.type, c.hasCustomize);
    // The assertion stops the test on a mismatch, so a row without an expected line never reaches
    // the search below with a null pointer.
    ASSERT_EQ(line.has_value(), c.line != nullptr);
    if (line) {
      // A substring search, since the rows give just the telling part of a longer sentence.
      EXPECT_NE(line->find(c.line), std::wstring::npos) << plat::toUtf8(*line);
    }
    EXPECT_EQ(SavedDocumentName(L"/f.xml", c.node, c.type), c.saved);
  }
}

TEST(DocRulesTest, TheCaptionIsTheNodePathWhenTheTitleHoldsTheExtension) {
  const std::wstring node = L"\\Solution\\default\\ap1\\lang\\english";
  struct Case {
    const wchar_t* path;
    const wchar_t* title;
    const wchar_t* expected;  // null: no caption
  };
  // With the path's extension found in the title, the caption is the node path with each backslash
  // written as "::", and a trailing "*" of the title is carried over. A path without any dot gives
  // no caption at all.
  const Case cases[] = {
      {L"/s/lang/english.xml", L"english.xml*", L"::Solution::default::ap1::lang::english*"},
      {L"/s/lang/english.xml", L"english.xml", L"::Solution::default::ap1::lang::english"},
      // The last dot lies in a folder name: the title does not hold that
      // "extension" and stands unchanged.
      {L"/s/v1.2/english", L"english", L"english"},
      {L"/s/lang/english", L"english", nullptr},
  };
  for (const Case& c : cases) {
    const auto caption = EditorFrameCaption(c.path, c.title, node);
    if (c.expected == nullptr) {
      EXPECT_FALSE(caption.has_value()) << c.path;
    } else {
      ASSERT_TRUE(caption.has_value()) << c.path;
      EXPECT_EQ(*caption, c.expected);
    }
  }
}

TEST(DocRulesTest, ADocumentTitleKeepsTheExtension) {
  EXPECT_EQ(DocumentTitleOf(L"/a/b/english.xml"), L"english.xml");
  EXPECT_EQ(DocumentTitleOf(L"english.xml"), L"english.xml");
}

TEST(DocRulesTest, OpenRequestPathsAreUnquotedCutAndResolved) {
  vkt_test::TempDir dir;
  dir.write(L"real.xml", "<x/>");
  namespace fs = std::filesystem;
  const fs::path real = fs::path(plat::toUtf8(dir.path())) / "real.xml";
  const fs::path link = fs::path(plat::toUtf8(dir.path())) / "link.xml";
  fs::create_symlink(real, link);
  // The expected path is made canonical as well, because the temporary folder may itself lie
  // behind a link, and a plain comparison with the unresolved path would then fail.
  const std::wstring expected = plat::fromUtf8(fs::canonical(real).string());
  const std::wstring linkPath = plat::fromUtf8(link.string());

  EXPECT_EQ(OpenRequestFullPath(L"\"" + linkPath + L"\""), expected);  // quoted, and a link to its target
  // Text after the closing quote is dropped, so an open request may carry further arguments.
  EXPECT_EQ(OpenRequestFullPath(L"\"" + linkPath + L"\" extra"), expected);
  EXPECT_EQ(OpenRequestFullPath(linkPath), expected);
  // A lone quote encloses nothing and gives no path.
  EXPECT_FALSE(OpenRequestFullPath(L"\"").has_value());
  // At most 259 characters are taken.
  const std::wstring longPath = L"/x/" + std::wstring(300, L'a');
  // The input has 3 + 300 = 303 characters. The cut path names no existing file and is still
  // returned, so resolving does not require the file to exist.
  EXPECT_EQ(OpenRequestFullPath(longPath)->size(), 259u);
}

TEST(DocRulesTest, PathsOfOneDocumentDifferOnlyInCase) {
  EXPECT_TRUE(SameDocumentPath(L"/s/Lang/English.xml", L"/s/lang/english.XML"));
  EXPECT_FALSE(SameDocumentPath(L"/s/lang/english.xml", L"/s/lang/english2.xml"));
}

TEST(DocRulesTest, EditorKeys) {
  struct Case {
    int key;
    bool ctrl, alt;
    EditorKeyAction action;
    int message;
    long w, l;
  };
  // F5 and F7 post the same message 0x05 and differ in the two values sent with it, 1 and 0
  // against 4 and 8. Ctrl leaves F5 as it is, while Alt takes it away.
  const Case cases[] = {
      {kVkF5, false, false, EditorKeyAction::PostWorkspace, 0x05, 1, 0},
      {kVkF6, false, false, EditorKeyAction::PostWorkspace, 0x06, 1, 0},
      {kVkF7, false, false, EditorKeyAction::PostWorkspace, 0x05, 4, 8},
      {kVkF8, false, false, EditorKeyAction::PostWorkspace, 0x07, 4, 8},
      {kVkF5, true, false, EditorKeyAction::PostWorkspace, 0x05, 1, 0},
      {kVkF5, false, true, EditorKeyAction::None, 0, 0, 0},  // a system key
      {'S', true, false, EditorKeyAction::Save, 0, 0, 0},
      {'S', false, false, EditorKeyAction::None, 0, 0, 0},
      {kVkTab, true, false, EditorKeyAction::NextWindow, 0, 0, 0},
      {kVkTab, false, false, EditorKeyAction::None, 0, 0, 0},
      {'M', false, true, EditorKeyAction::ToggleMessagePane, 0, 0, 0},
      {'W', false, true, EditorKeyAction::ToggleWorkspacePane, 0, 0, 0},
      {'M', false, false, EditorKeyAction::None, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const EditorKey k = EditorKeyOf(c.key, c.ctrl, c.alt);
    EXPECT_EQ(k.action, c.action) << c.key << " ctrl " << c.ctrl << " alt " << c.alt;
    // The request has a meaning for posted keys alone; the zeros in the other rows are fillers and
    // are not compared.
    if (c.action == EditorKeyAction::PostWorkspace) {
      EXPECT_EQ(k.request.message, c.message);
      EXPECT_EQ(k.request.nodeLevel, static_cast<std::uint32_t>(c.w));
      EXPECT_EQ(k.request.cateType, static_cast<std::uint32_t>(c.l));
    }
  }
}

TEST(DocRulesTest, NewResourceOffers) {
  // Per entry: whether OK is enabled in the full offer and in the delta offer.
  struct Case {
    const wchar_t* name;
    bool full, delta;
  };
  const Case cases[] = {
      {L"Project", false, false},     {L"PLMN Table", false, false}, {L"String Table", true, true},
      {L"Image", false, false},       {L"Melody", false, false},     {L"Font", true, false},
      {L"VDF", false, false},         {L"Setting", false, false},    {L"Menu", false, false},
      {L"IME", true, false},          {L"Handwriting", true, false}, {L"Third Party", true, true},
      {L"DRU Font", true, false},
  };
  const std::vector<NewResEntry> entries = NewResEntries();
  // The order of the entries matters as well as their number, because a row's index is what
  // NewResEntryEnablesOk receives.
  ASSERT_EQ(std::size(cases), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(std::wstring(entries[i].name), cases[i].name);
    EXPECT_EQ(NewResEntryEnablesOk(static_cast<int>(i), true), cases[i].full) << cases[i].name;
    EXPECT_EQ(NewResEntryEnablesOk(static_cast<int>(i), false), cases[i].delta) << cases[i].name;
  }
  EXPECT_EQ(entries[5].type, 5);
  // Valid indexes run from 0 to 12 for the 13 entries, so -1 (no selection) and 13 both keep OK
  // disabled.
  EXPECT_FALSE(NewResEntryEnablesOk(-1, true));
  EXPECT_FALSE(NewResEntryEnablesOk(13, true));
}

}  // namespace
