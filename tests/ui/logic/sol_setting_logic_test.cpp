/*
 * Runs the logic behind the solution, group and theme group settings without windows, calling it
 * as a dialog would: open, edit, then OK. Some tests work on a copy of the example solution behind
 * a forwarding root, which logs the commands sent and can make chosen ones fail; others use a bare
 * recording root. A recorder takes the place of the message box: it keeps the texts shown and
 * supplies the Yes or No that decides whether a failed save still closes. The recorders add up
 * over a test, so the log or the messages are cleared before a step whose output is compared
 * exactly.
 */
#include "ui/logic/sol_setting_logic.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "client/client.h"
#include "demo_solution.h"
#include "settings_model.h"
#include "support/forwarding_root.h"
#include "support/recording_root.h"

namespace {

using namespace vkt::ui;
using vkt_ui_test::DemoRoot;
using vkt_ui_test::Prompts;

// The codes of `root` that are among `wanted`, in order.
std::vector<std::uint32_t> codesAmong(const vkt_test::ForwardingRoot& root, std::set<std::uint32_t> wanted) {
  std::vector<std::uint32_t> out;
  for (std::uint32_t code : root.codes()) {
    // Order and repeats survive the filter, so a caller can check both the sequence and how often
    // a command went out, while other commands, such as reads in between, do not disturb the
    // comparison.
    if (wanted.count(code) != 0) out.push_back(code);
  }
  return out;
}

TEST(SolSettingLogic, ThemeCategoryNamesAreCheckedAndRemovedFromTheSelectedRow) {
  vkt_test::RecordingRoot root;
  Prompts prompts;
  ThemeCategoryLogic page(&root, prompts.prompt());
  page.Open();
  // The cases build on one another, because an accepted name stays on the page: the second "Main"
  // is refused just because the first went in. "main" passes, so the comparison minds case. An
  // empty name is refused without a message, and a hyphen is invalid while blanks, parentheses and
  // a bar are accepted.
  const struct {
    const wchar_t* name;
    bool added;
    const wchar_t* message;
  } cases[] = {
      {L"", false, nullptr},
      {L"a-b", false, L"Error: Invalid characters in Theme Category Name."},
      {L"Main", true, nullptr},
      {L"Main", false, L"Error: Main has been in assigned list already."},
      {L"main", true, nullptr},
      {L"Big (x)|y", true, nullptr},
  };
  for (const auto& c : cases) {
    prompts.shown.clear();
    EXPECT_EQ(page.Add(c.name), c.added) << c.name;
    EXPECT_EQ(prompts.shown, c.message ? std::vector<std::wstring>{c.message} : std::vector<std::wstring>{}) << c.name;
  }
  ASSERT_EQ(page.Names(), (std::vector<std::wstring>{L"Main", L"main", L"Big (x)|y"}));
  // No row has been clicked yet, so there is nothing to remove although the list holds three
  // names.
  EXPECT_FALSE(page.Remove());
  page.Click(0);
  // One click serves three removals: a row stays selected as long as the list has one. The call
  // after the loop fails on the empty list.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(page.Remove()) << i;
  EXPECT_TRUE(page.Names().empty());
  EXPECT_FALSE(page.Remove());
}

TEST(SolSettingLogic, OKStoresTheResourceFolderLastAndSaves) {
  DemoRoot demo;
  Prompts prompts;
  SolSettingLogic dlg(&demo.root, L"\\Solution", prompts.prompt());
  ASSERT_TRUE(dlg.Open());
  EXPECT_EQ(dlg.FileText(), demo.file);
  const std::wstring folder = dlg.ResFolder();
  EXPECT_FALSE(folder.empty());
  // As a set this gives no order; it just picks the commands to watch. The expected vectors below
  // carry the order, with the resource folder (0x801C) right before the save.
  const std::set<std::uint32_t> steps{0x8020, 0x801F, 0x001D, 0x801C, VKT_BASE_SAVE};

  // Opening the dialog sends commands of its own, so the log is emptied to leave those of OK.
  demo.root.clearSent();
  EXPECT_TRUE(dlg.OK({L"Main"}));
  EXPECT_EQ(codesAmong(demo.root, steps), (std::vector<std::uint32_t>{0x8020, 0x801F, 0x001D, 0x801C, VKT_BASE_SAVE}));
  std::vector<std::wstring> categories;
  Solution_getThemeCategory(&demo.root, categories);
  EXPECT_EQ(categories, (std::vector<std::wstring>{L"Main"}));

  // A refused resource folder: the others are stored, nothing is saved and
  // the folder stays.
  demo.root.clearSent();
  // The code sits in the low 16 bits of the command word, hence the mask before comparing.
  demo.root.fail = [](const _VKT_CMD_REQUEST& r) { return (r.command & 0xFFFF) == 0x801C; };
  dlg.SetResFolder(L"/somewhere/else");
  EXPECT_FALSE(dlg.OK({}));
  EXPECT_EQ(prompts.shown, (std::vector<std::wstring>{L"Warning: The selected folder is invalid!"}));
  EXPECT_EQ(codesAmong(demo.root, steps), (std::vector<std::uint32_t>{0x8020, 0x801F, 0x001D, 0x801C}));
  std::wstring now;
  demo.root.fail = nullptr;
  ASSERT_EQ(Base_getFolder(&demo.root, L"\\Solution", now), VKT_SUCCESS);
  EXPECT_EQ(now, folder);

  // The save fails: Yes closes, No stays.
  dlg.SetResFolder(folder);
  // The stored folder is set again first, so the folder step passes and OK gets as far as the
  // failing save.
  demo.root.fail = [](const _VKT_CMD_REQUEST& r) { return (r.command & 0xFFFF) == VKT_BASE_SAVE; };
  prompts.shown.clear();
  prompts.yes = false;
  EXPECT_FALSE(dlg.OK({}));
  prompts.yes = true;
  EXPECT_TRUE(dlg.OK({}));
  EXPECT_EQ(prompts.shown.back(), L"Warning: Can not save solution\nExit solution setting?");
}

// A String ID folder the string tables cannot move to: the warning names the
// file in the way, nothing after it is sent and the file keeps its bytes.
TEST(SolSettingLogic, AStringIdFolderTheTablesCannotMoveToIsRefusedNamingTheFile) {
  DemoRoot demo;
  Prompts prompts;
  SolSettingLogic dlg(&demo.root, L"\\Solution", prompts.prompt());
  ASSERT_TRUE(dlg.Open());
  // The file must exist before OK runs: it occupies the place where the ENGLISH table of system's
  // global project would go below the new folder.
  const std::wstring inTheWay = demo.dir.write(L"ids/system/global_Res/lang/ENGLISH.xml", "not a table");
  dlg.SetStringIdFolder(demo.dir.path() + L"/ids");
  demo.root.clearSent();
  EXPECT_FALSE(dlg.OK({}));
  ASSERT_EQ(prompts.shown.size(), 1u);
  // A search from the end limited to position 0 can match only at the start, so this compares a
  // prefix and leaves the rest of the message open.
  EXPECT_EQ(
      prompts.shown[0].rfind(L"Warning: The selected folder is invalid!\n\n[::Solution::system::global::lang::ENGLISH] "
                             L"[Error]: The file " +
                                 inTheWay + L" is there already",
                             0),
      0u)
      << plat::toUtf8(prompts.shown[0]);
  EXPECT_EQ(codesAmong(demo.root, {0x8020, 0x801F, 0x001D, 0x801C, VKT_BASE_SAVE}), std::vector<std::uint32_t>{0x8020});
  EXPECT_EQ(demo.dir.read(L"ids/system/global_Res/lang/ENGLISH.xml"), "not a table");
}

TEST(SolSettingLogic, UnreadableSolutionShowsNotAvailableAndOKSendsNothing) {
  DemoRoot demo;
  demo.root.fail = [](const _VKT_CMD_REQUEST& r) { return (r.command & 0xFFFF) == VKT_BASE_GET_CONTEXT; };
  SolSettingLogic dlg(&demo.root, L"\\Solution", nullptr);
  EXPECT_FALSE(dlg.Open());
  EXPECT_EQ(dlg.FileText(), L"(N/A)");
  EXPECT_TRUE(dlg.ResFolder().empty());
  // Drops what the failed opening sent, so an empty log afterwards is the doing of OK alone.
  demo.root.clearSent();
  EXPECT_FALSE(dlg.OK({}));
  EXPECT_TRUE(demo.root.sent.empty());
}

TEST(SolSettingLogic, GroupNameIdsAreSortedAndTheGroupsIdIsFoundWithoutCase) {
  DemoRoot demo;
  Prompts prompts;
  // Stored in lower case while the label is in upper case, so the lookup below succeeds only if it
  // ignores case.
  ASSERT_EQ(ResGroup_setNameID(&demo.root, L"\\Solution\\default", L"txt_lil_n_hello"), VKT_SUCCESS);
  RGSettingLogic dlg(&demo.root, L"\\Solution\\default", prompts.prompt());
  ASSERT_TRUE(dlg.Open());
  EXPECT_EQ(dlg.NameIds(), (std::vector<std::wstring>{L"TXT_LIL_N_EXTRA", L"TXT_LIL_N_FEATURE", L"TXT_LIL_N_HELLO", L"TXT_LIL_N_OK"}));
  // The index counts in the sorted list: EXTRA is 0, FEATURE 1, HELLO 2 and OK 3.
  EXPECT_EQ(dlg.SelectedNameId(), 2);

  demo.root.clearSent();
  // A choice is sent to the model at once; no OK is needed for it.
  dlg.ChooseNameId(3);
  ASSERT_EQ(demo.root.pathsOf(0x8011), (std::vector<std::wstring>{L"\\Solution\\default"}));
  EXPECT_EQ(demo.root.sent[0].argText(0), L"TXT_LIL_N_OK");
  EXPECT_EQ(Solution_isModified(), 1);

  // A name ID that is no label is not shown as another one.
  ASSERT_EQ(ResGroup_setNameID(&demo.root, L"\\Solution\\default", L"GONE"), VKT_SUCCESS);
  RGSettingLogic again(&demo.root, L"\\Solution\\default", nullptr);
  ASSERT_TRUE(again.Open());
  EXPECT_EQ(again.SelectedNameId(), -1);
}

TEST(SolSettingLogic, GroupOKNeedsACategoryAndSavesTheSystemGroup) {
  DemoRoot demo;
  Prompts prompts;
  RGSettingLogic dlg(&demo.root, L"\\Solution\\system", prompts.prompt());
  ASSERT_TRUE(dlg.Open());
  demo.root.clearSent();
  EXPECT_FALSE(dlg.OK({}));
  EXPECT_EQ(prompts.shown, (std::vector<std::wstring>{L"Message: Please select one or more item!"}));
  EXPECT_TRUE(demo.root.sent.empty());
  EXPECT_TRUE(dlg.OK({L"Main"}));
  // One OK saves the system group twice, so both entries carry the same path.
  EXPECT_EQ(demo.root.pathsOf(VKT_BASE_SAVE),
            (std::vector<std::wstring>{L"\\Solution\\system", L"\\Solution\\system"}));
  // Without a theme category in the solution there is nothing to check.
  prompts.shown.clear();
  // The second argument turns the category check off, so the same empty selection that was refused
  // above now passes.
  EXPECT_TRUE(dlg.OK({}, false));
  EXPECT_TRUE(prompts.shown.empty());
}

TEST(SolSettingLogic, ThemeGroupChoicesOfferEachThemeOnceAndNeverSystem) {
  DemoRoot demo;
  Prompts prompts;
  ThemeGroupLogic groups(&demo.root, prompts.prompt());
  groups.Open();
  EXPECT_TRUE(groups.Rows().empty());
  EXPECT_EQ(groups.New(), 0);
  EXPECT_EQ(groups.New(), 1);
  bool text = false;
  std::vector<std::wstring> choices;
  ASSERT_TRUE(groups.BeginEdit(0, ThemeGroupLogic::PortraitCol, text, choices));
  EXPECT_FALSE(text);
  EXPECT_EQ(choices, (std::vector<std::wstring>{ThemeGroupLogic::kBlank, L"Gold", L"default"}));
  ASSERT_TRUE(groups.EndEdit(0, ThemeGroupLogic::PortraitCol, L"Gold"));
  groups.BeginEdit(1, ThemeGroupLogic::LandscapeCol, text, choices);
  // Gold is used in row 0's portrait cell, so it is missing here: a theme counts as taken across
  // rows and across both orientation columns. A cell still offers its own value, as the next check
  // of row 0 shows.
  EXPECT_EQ(choices, (std::vector<std::wstring>{ThemeGroupLogic::kBlank, L"default"}));
  groups.BeginEdit(0, ThemeGroupLogic::PortraitCol, text, choices);
  EXPECT_EQ(choices, (std::vector<std::wstring>{ThemeGroupLogic::kBlank, L"Gold", L"default"}));
  // Freed by the blank choice, then by deleting the row.
  ASSERT_TRUE(groups.EndEdit(0, ThemeGroupLogic::PortraitCol, ThemeGroupLogic::kBlank));
  groups.BeginEdit(1, ThemeGroupLogic::LandscapeCol, text, choices);
  // Three choices again: the blank, Gold and default.
  EXPECT_EQ(choices.size(), 3u);
  ASSERT_TRUE(groups.EndEdit(0, ThemeGroupLogic::LandscapeCol, L"default"));
  EXPECT_EQ(groups.Delete(0), 0);
  // Row 0 is now the former second row, and default, taken by the deleted row, is on offer again.
  groups.BeginEdit(0, ThemeGroupLogic::PortraitCol, text, choices);
  EXPECT_EQ(choices.size(), 3u);
  ASSERT_TRUE(groups.BeginEdit(0, ThemeGroupLogic::TypeCol, text, choices));
  EXPECT_EQ(choices, (std::vector<std::wstring>{L"internal", L"portable"}));
  ASSERT_TRUE(groups.BeginEdit(0, ThemeGroupLogic::GroupCol, text, choices));
  EXPECT_TRUE(text);
}

TEST(SolSettingLogic, ThemeGroupNamesStayUniqueAndNewFillsTheFirstGap) {
  vkt_test::RecordingRoot root;
  Prompts prompts;
  ThemeGroupLogic groups(&root, prompts.prompt());
  groups.Open();
  for (int i = 0; i < 3; ++i) groups.New();
  // Group_0 and Group_2 remain, and the returned index is the row that moved up. The next new row
  // goes to the end but takes the free name Group_1; the one after it finds 0 to 2 in use and
  // becomes Group_3.
  EXPECT_EQ(groups.Delete(1), 1);
  EXPECT_EQ(groups.New(), 2);
  EXPECT_EQ(groups.Rows()[2][0], L"Group_1");
  groups.New();
  EXPECT_EQ(groups.Rows()[3][0], L"Group_3");

  // Row 0 starts as Group_0 and the cases run in order. A change of case alone is refused
  // silently, as are an empty name and one of 260 characters; 259 is the longest accepted. The
  // last case is a real change because the row then bears the long name.
  const struct {
    const std::wstring text;
    bool changed;
    const wchar_t* message;
  } renames[] = {
      {L"Group_2", false, L"Error: Duplicated group ID!"},
      {L"GROUP_0", false, nullptr},
      {L"", false, nullptr},
      {std::wstring(260, L'g'), false, nullptr},
      {std::wstring(259, L'g'), true, nullptr},
      {L"Group_0", true, nullptr},
  };
  for (const auto& r : renames) {
    prompts.shown.clear();
    EXPECT_EQ(groups.EndEdit(0, ThemeGroupLogic::GroupCol, r.text), r.changed) << r.text;
    EXPECT_EQ(prompts.shown, r.message ? std::vector<std::wstring>{r.message} : std::vector<std::wstring>{});
  }
  EXPECT_EQ(groups.Rows()[0][0], L"Group_0");
  // The long name left the set when it was replaced.
  EXPECT_TRUE(groups.EndEdit(1, ThemeGroupLogic::GroupCol, std::wstring(259, L'g')));
}

TEST(SolSettingLogic, ThemeGroupOKReplacesTheGroupingTable) {
  DemoRoot demo;
  Prompts prompts;
  {
    ThemeGroupLogic groups(&demo.root, prompts.prompt());
    groups.Open();
    groups.New();
    groups.EndEdit(0, ThemeGroupLogic::PortraitCol, L"default");
    groups.EndEdit(0, ThemeGroupLogic::LandscapeCol, ThemeGroupLogic::kBlank);
    groups.EndEdit(0, ThemeGroupLogic::TypeCol, L"portable");
    groups.New();
    groups.EndEdit(1, ThemeGroupLogic::LandscapeCol, L"Gold");
    demo.root.clearSent();
    ASSERT_TRUE(groups.OK());
    // The table is saved, reset by 0x0009, filled with one 0x000A for each of the two rows, and
    // saved again.
    EXPECT_EQ(codesAmong(demo.root, {VKT_BASE_SAVE, 0x0009, 0x000A}),
              (std::vector<std::uint32_t>{VKT_BASE_SAVE, 0x0009, 0x000A, 0x000A, VKT_BASE_SAVE}));
  }
  ThemeGroupLogic reread(&demo.root, prompts.prompt());
  reread.Open();
  ASSERT_EQ(reread.Rows().size(), 2u);
  // The blank choice is stored as an empty text, so it reads back as empty and not as the label
  // shown in the list.
  EXPECT_EQ(reread.Rows()[0], (ThemeGroupLogic::Row{L"Group_0", L"default", L"", L"portable"}));
  EXPECT_EQ(reread.Rows()[1], (ThemeGroupLogic::Row{L"Group_1", L"", L"Gold", L""}));

  // The first save fails: the question; Yes closes with nothing sent.
  demo.root.fail = [](const _VKT_CMD_REQUEST& r) { return (r.command & 0xFFFF) == VKT_BASE_SAVE; };
  demo.root.clearSent();
  prompts.yes = false;
  EXPECT_FALSE(reread.OK());
  prompts.yes = true;
  EXPECT_TRUE(reread.OK());
  const std::wstring question = L"Warning: Can not save solution\nExit Theme Group Manager?";
  EXPECT_EQ(prompts.shown, (std::vector<std::wstring>{question, question}));
  // The log is compared unfiltered: each of the two calls sent its first save and nothing more, so
  // the grouping table was not touched.
  EXPECT_EQ(demo.root.codes(), (std::vector<std::uint32_t>{VKT_BASE_SAVE, VKT_BASE_SAVE}));
}

}  // namespace
