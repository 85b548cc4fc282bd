// The PLMN table editor without windows: keys, cell rules, Add, Delete,
// Find and the save through the client calls on the example's PLMN item.
#include "ui/logic/plmn_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/client.h"
#include "demo_solution.h"
#include "libcommon/langcode.h"
#include "platform/text.h"
#include "support/temp_dir.h"
#include "ui/logic/solution_handle.h"

namespace {

using namespace vkt::ui;
namespace fs = std::filesystem;

const std::wstring kPlmn = L"\\Solution\\system\\global\\plmn\\PLMN_00";

TEST(PlmnTableRules, KeysReadTheLeadingNumber) {
  struct Case {
    std::wstring mcc, mnc;
    std::int32_t key;
  };
  const std::vector<Case> cases = {
      {L"460", L"00", 460000}, {L"460", L"1", 460001}, {L"460", L"001", 460001},
      {L" 262x", L"", 262000}, {L"", L"", 0},          {L"-1", L"5", -995},
  };
  for (const Case& c : cases) EXPECT_EQ(PlmnKey(c.mcc, c.mnc), c.key) << plat::toUtf8(c.mcc + L"/" + c.mnc);
}

TEST(PlmnTableRules, CellEditorsFollowTheLanguageColumns) {
  PlmnTable t;
  PlmnRow empty, withLanguage;
  withLanguage.cells[6] = L"ENGLISH";
  t.SetRows({empty, withLanguage});
  struct Case {
    int row, column;
    PlmnEditor editor;
  };
  const std::vector<Case> cases = {
      {0, 0, PlmnEditor::None},  {0, 1, PlmnEditor::Text},     {0, 2, PlmnEditor::Digits},
      {0, 6, PlmnEditor::Language}, {0, 7, PlmnEditor::None},  {0, 9, PlmnEditor::None},
      {1, 7, PlmnEditor::Text},  {1, 9, PlmnEditor::Language}, {1, 10, PlmnEditor::None},
  };
  for (const Case& c : cases) EXPECT_EQ(t.EditorFor(c.row, c.column), c.editor) << c.row << "," << c.column;
  t.SetEditMode(Side::Delta);
  EXPECT_EQ(t.EditorFor(0, 1), PlmnEditor::None);
}

class PlmnDemo : public vkt_ui_test::ProgramDemo {};

TEST_F(PlmnDemo, EditsChecksAndTheSaveOfTheExampleTable) {
  PlmnTable t;
  ASSERT_TRUE(t.Load(GetSolutionHandle(), kPlmn));
  EXPECT_EQ(t.EditMode(), Side::Base);
  ASSERT_EQ(t.Rows().size(), 2u);
  EXPECT_EQ(t.Rows()[0].cells[4], L"China Mobile");
  EXPECT_EQ(t.Rows()[0].key, 460000);
  EXPECT_EQ(t.Rows()[1].key, 466092);
  // A clean table sends nothing.
  EXPECT_TRUE(t.Save(GetSolutionHandle()));

  // Add, and Add again before the new row has numbers.
  EXPECT_EQ(t.Add(), L"");
  EXPECT_EQ(t.Add(), L"Please modify new data MCC/MNC, before add!");
  ASSERT_EQ(t.Rows().size(), 3u);
  // MCC 460 with MNC "0" is China Mobile's key: refused, old text kept, modified.
  t.SetModified(false);
  EXPECT_EQ(t.ApplyEdit(2, 2, L"460"), L"MCC + MNC existed!");
  EXPECT_EQ(t.Rows()[2].cells[2], L"0");
  EXPECT_TRUE(t.IsModified());
  EXPECT_EQ(t.ApplyEdit(2, 2, L"262"), L"");
  EXPECT_EQ(t.Rows()[2].key, 262000);
  EXPECT_EQ(t.ApplyEdit(2, 3, L"01"), L"");
  EXPECT_EQ(t.ApplyEdit(2, 4, L"Demo Net"), L"");
  EXPECT_EQ(t.ApplyEdit(2, 6, L"ENGLISH"), L"");
  EXPECT_EQ(t.ApplyEdit(2, 7, std::wstring(31, L'n')), L"");
  EXPECT_EQ(t.Rows()[2].cells[7], std::wstring(30, L'n'));
  EXPECT_EQ(t.ApplyEdit(2, 8, L"\u00e9t\u00e9"), L"");
  EXPECT_EQ(t.ApplyEdit(2, 9, L"FRENCH"), L"");
  EXPECT_EQ(t.ApplyEdit(2, 10, L"x"), L"");
  // " " in column 9 empties 9 to 11, in column 6 the whole local part.
  EXPECT_EQ(t.ApplyEdit(2, 9, L" "), L"");
  EXPECT_EQ(t.Rows()[2].cells[9], L"");
  EXPECT_EQ(t.Rows()[2].cells[10], L"");
  EXPECT_EQ(t.Rows()[2].cells[7], std::wstring(30, L'n'));
  // Delete asks with MCC and MNC.
  EXPECT_EQ(t.DeletePrompt(1), L"Delete 466 - 92 ?");
  EXPECT_EQ(t.DeletePrompt(7), L"");
  t.Delete(1);
  ASSERT_TRUE(t.Save(GetSolutionHandle()));
  EXPECT_FALSE(t.IsModified());

  // Read back: the new operator in key order, its names decoded, its language coded.
  PlmnTable back;
  ASSERT_TRUE(back.Load(GetSolutionHandle(), kPlmn));
  ASSERT_EQ(back.Rows().size(), 2u);
  EXPECT_EQ(back.Rows()[0].cells[4], L"Demo Net");
  EXPECT_EQ(back.Rows()[0].cells[6], L"ENGLISH");
  EXPECT_EQ(back.Rows()[0].cells[8], L"\u00e9t\u00e9");
  EXPECT_EQ(back.Rows()[1].cells[4], L"China Mobile");
  const std::vector<_VKT_PLMN_ITEMINFO> entries = back.BuildEntries();
  EXPECT_EQ(plat::fromField(entries[0].local_info[0].code_iso639, 32), L"0x0409");
  EXPECT_EQ(plat::fromField(entries[0].local_info[0].lname_short, 256).rfind(L"\\x90", 0), 0u);
}

// A language code the language table does not list (the example's "0x04")
// shows as the code, keeps its names editable and is stored back unchanged;
// choosing a listed language replaces it.
TEST_F(PlmnDemo, ALanguageTheTableDoesNotListIsShownAsItsCodeAndKept) {
  PlmnTable t;
  ASSERT_TRUE(t.Load(GetSolutionHandle(), kPlmn));
  ASSERT_EQ(t.Rows()[0].cells[4], L"China Mobile");
  EXPECT_EQ(t.Rows()[0].cells[6], L"0x04");
  EXPECT_EQ(t.EditorFor(0, 7), PlmnEditor::Text);
  auto codeOf = [&t](std::size_t row) { return plat::fromField(t.BuildEntries()[row].local_info[0].code_iso639, 32); };
  EXPECT_EQ(codeOf(0), L"0x04");
  EXPECT_EQ(codeOf(1), L"");
  EXPECT_EQ(t.ApplyEdit(0, 6, L"CHINESE"), L"");
  EXPECT_EQ(codeOf(0), L"0x0804");
}

}  // namespace
