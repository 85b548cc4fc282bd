// The small shared dialogs, created without a modal loop: the test calls
// their handlers and reads their controls.
#include <cstdint>
#include <map>

#include <wx/uiaction.h>

#include "control_test_frame.h"
#include "pump.h"
#include "window_shot.h"
#include "ui/controls/control_of.h"
#include "ui/controls/ap_menu_add_dlg.h"
#include "ui/controls/ap_multi_select_dlg.h"
#include "ui/controls/combo_dlg.h"
#include "ui/controls/find_res_dlg.h"
#include "ui/controls/input_dlg.h"
#include "ui/controls/input_mres_dlg.h"
#include "ui/shell/about_dlg.h"

namespace {

using namespace vkt::ui;

using SmallDialogsTest = vkt_test::ControlTest;

TEST_F(SmallDialogsTest, InputDlgKeepsOKDisabledUntilAnEditAndCutsTheResult) {
  wxString result;
  CInputDlg dlg(frame, "Rename", "initial", &result, 10, false, false, true);
  EXPECT_FALSE(dlg.GetOKButton()->IsEnabled());
  dlg.GetEdit()->SetValue("abcdefghijklmnopqrst");
  EXPECT_TRUE(dlg.GetOKButton()->IsEnabled());
  dlg.OnOK();
  EXPECT_EQ(result, "abcdefghi");
  EXPECT_EQ(dlg.GetFinishCode(), wxID_OK);
  dlg.GetEdit()->SetValue("");
  EXPECT_FALSE(dlg.GetOKButton()->IsEnabled());
}

TEST_F(SmallDialogsTest, LayoutDlgNamesTheFirstEmptyFieldOnly) {
  CInputMResDlg dlg(frame);
  dlg.OnOK();
  EXPECT_EQ(boxes, (std::vector<std::wstring>{L"Warning: Layout can not be empty!"}));
  EXPECT_EQ(dlg.GetFinishCode(), 0);
  ControlOf<wxTextCtrl>(dlg, CInputMResDlg::IDC_LAYOUT)->SetValue("main");
  ControlOf<wxTextCtrl>(dlg, CInputMResDlg::IDC_WIDTH)->SetValue("240");
  dlg.OnOK();
  EXPECT_EQ(boxes.back(), L"Warning: Hright can not be empty!");
  ControlOf<wxTextCtrl>(dlg, CInputMResDlg::IDC_HEIGHT)->SetValue("320");
  dlg.OnOK();
  EXPECT_EQ(dlg.GetFinishCode(), wxID_OK);
  EXPECT_EQ(dlg.GetLayoutName(), "main");
  EXPECT_EQ(dlg.GetHeightText(), "320");
}

TEST_F(SmallDialogsTest, MultiSelectToggleTwiceThenOKAsksForAChoice) {
  CAPMultiSelectDlg dlg(frame, "Projects", {L"ap1", L"ap2"});
  dlg.GetPanel()->OnSelectAll();
  EXPECT_EQ(dlg.GetPanel()->GetSelectAllButton()->GetLabel(), "Unselect All");
  dlg.GetPanel()->OnSelectAll();
  EXPECT_EQ(dlg.GetPanel()->GetSelectAllButton()->GetLabel(), "Select All");
  dlg.OnOK();
  EXPECT_EQ(boxes, (std::vector<std::wstring>{L"Message: Please select one or more item!"}));
  EXPECT_EQ(dlg.GetFinishCode(), 0);
  dlg.GetPanel()->GetList()->Check(1, true);
  dlg.OnOK();
  EXPECT_EQ(dlg.GetFinishCode(), wxID_OK);
  std::list<std::wstring> chosen{L"kept"};
  EXPECT_EQ(dlg.GetSelectedItems(chosen), 2);
  EXPECT_EQ(chosen.back(), L"ap2");

  CAPMultiSelectExDlg ex(frame, {L"a", L"b", L"c"}, {L"b", L"C"});
  std::list<std::wstring> checked;
  EXPECT_EQ(ex.GetSelectedItems(checked), 1);
  EXPECT_EQ(checked, (std::list<std::wstring>{L"b"}));
}

TEST_F(SmallDialogsTest, MenuAddLocksPresentNamesAndAnswersOnlyNewOnes) {
  const std::list<std::wstring> candidates{L"Zulu", L"alpha", L"beta"};
  const std::list<std::wstring> present{L"ALPHA"};
  CAPMenuAddDlg dlg(frame);
  dlg.SetTitle("Add Language");
  dlg.SetItemList(&candidates);
  dlg.SetExistList(&present);
  dlg.OnInitDialog();
  ASSERT_EQ(dlg.GetList()->GetCount(), 3u);
  EXPECT_EQ(dlg.GetList()->GetString(0), "alpha");
  EXPECT_TRUE(dlg.GetList()->IsChecked(0));
  EXPECT_TRUE(dlg.IsLocked(0));
  dlg.OnOK();
  EXPECT_TRUE(dlg.GetAddedItems().empty());
  dlg.GetList()->Check(2, true);
  dlg.OnOK();
  EXPECT_EQ(dlg.GetAddedItems(), (std::list<std::wstring>{L"Zulu"}));
}

TEST_F(SmallDialogsTest, ComboPreselectsTheFirstSortedChoice) {
  const std::list<std::wstring> choices{L"theme", L"font", L"image"};
  wxString result = "unchanged";
  CComboDlg dlg(frame, "Add a resource category", "", &result, 4, &choices, false, "Category:");
  EXPECT_EQ(dlg.GetList()->GetStringSelection(), "font");
  dlg.OnOK();
  EXPECT_EQ(result, "fon");
}

// Enter takes the name in the field, else the first name (in the order the
// completion list offers them) that begins with it, case aside; a text no
// name begins with ends OK without an item.
TEST_F(SmallDialogsTest, FindResourceTakesTheNameOrTheFirstNameThatBeginsWithTheText) {
  const auto id = [](std::uintptr_t n) { return wxTreeItemId(reinterpret_cast<void*>(n)); };
  const std::map<std::wstring, wxTreeItemId> names{
      {L"logo   [Image]", id(1)},     {L"long   [Image]", id(2)},      {L"Main   [Menu]", id(3)},
      {L"main_menu   [Menu]", id(4)}, {L"main_menu   [Menu]x", id(5)}, {L"Ab", id(7)},
      {L"ab", id(8)}};
  const struct {
    const char* typed;
    std::uintptr_t item;  // 0: none
  } cases[] = {
      {"logo   [Image]", 1},
      {"lo", 1},
      {"lon", 2},
      {"LONG", 2},
      {"main", 3},  // "Main" comes first
      {"main_", 4},
      {"main_menu   [menu]", 4},
      {"main_menu   [Menu]", 4},
      {"ab", 8},  // the name itself before an earlier one that begins with it
      {"AB", 7},
      {"nothing", 0},
      {"", 0},
      {"logo   [Image] ", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    CFindResDlg dlg(frame, &names);
    dlg.GetCombo()->SetValue(c.typed);
    dlg.OnOK();
    EXPECT_EQ(dlg.GetFinishCode(), wxID_OK);
    EXPECT_TRUE(dlg.GetResult() == (c.item == 0 ? wxTreeItemId() : id(c.item)));
  }
}

// Typing goes on in the field while the names that go on from it are
// offered: no list takes the keyboard after the first letter.
TEST_F(SmallDialogsTest, FindResourceKeepsTheKeyboardWhileTyping) {
  std::map<std::wstring, wxTreeItemId> names{{L"logo", wxTreeItemId(reinterpret_cast<void*>(0x10))},
                                             {L"long", wxTreeItemId(reinterpret_cast<void*>(0x20))}};
  CFindResDlg dlg(frame, &names);
  dlg.Show();
  dlg.Raise();
  dlg.GetCombo()->SetFocus();
  vkt_ui_test::pumpFor(300);
  wxUIActionSimulator sim;
  sim.Text("lon");
  vkt_ui_test::pumpFor(300);
  EXPECT_EQ(dlg.GetCombo()->GetValue().Left(3), "lon");
  EXPECT_TRUE(dlg.GetCombo()->GetValue() == "lon" || dlg.GetCombo()->GetValue() == "long")
      << dlg.GetCombo()->GetValue();
  dlg.Hide();
}

// The About box is as wide as its caption needs beside the title bar's
// buttons, and its text shows whole.
TEST_F(SmallDialogsTest, TheAboutBoxShowsItsCaptionAndTextWhole) {
  vkt::ui::CAboutDlg dlg(frame);
  EXPECT_GE(dlg.GetClientSize().x, dlg.GetTextExtent(dlg.GetTitle()).x + 120);
  for (wxWindow* child : dlg.GetChildren()) {
    EXPECT_GE(child->GetSize().x, child->GetBestSize().x) << child->GetLabel();
  }
  dlg.Show();
  EXPECT_TRUE(vkt_ui_test::saveShot("about.png", vkt_ui_test::grabWindow(&dlg)));
  dlg.Hide();
}

}  // namespace
