// The tree's new-item roads on a copy of the example, then Close Solution.
// A new string table is listed by its category at once; a new font,
// customer group or project is listed in its parent's file at the parent's
// next save, with the parent's other changes: No to that save takes back
// every file and folder written for them and leaves their parents' files
// byte for byte; Yes writes both, and the solution opens again with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <wx/checklst.h>
#include <wx/combobox.h>

#include "studio_fixture.h"
#include "support/solution_dir.h"
#include "ui/controls/ap_multi_select_dlg.h"
#include "ui/controls/ap_multi_select_ex_dlg.h"
#include "ui/controls/input_dlg.h"
#include "ui/editors/font/vkt_new_font_dlg.h"
#include "ui/editors/lang/vkt_new_lang_dlg.h"
#include "ui/logic/commands.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ws_popup.h"
#include "ui/settings/sol_setting_dlg.h"
#include "ui/shell/choosers.h"

namespace new_items_decline {

using namespace vkt::ui;
using namespace vkt_ui_test;
namespace fs = std::filesystem;

const std::wstring kLangCate = L"\\Solution\\system\\global\\lang";
const std::wstring kFontCate = L"\\Solution\\system\\global\\font";

class NewItemsDeclineTest : public ExampleStudioTest {
 protected:
  void TearDown() override {
    SetFileChooserHandler({});
    ExampleStudioTest::TearDown();
  }
  // The tree's command on the node at `path`, its dialog answered by `reply`.
  static void run(const std::wstring& path, int command, const std::function<int(wxDialog&)>& reply) {
    const wxTreeItemId item = FindWorkspaceItem(path);
    ASSERT_TRUE(item.IsOk()) << plat::toUtf8(path);
    GetWorkspaceWnd()->GetTree()->SelectItem(item);
    CWSFrame::SetDialogRunner(reply);
    GetWorkspaceWnd()->OnTreeCommand(command);
    CWSFrame::SetDialogRunner({});
    pumpFor(20);
  }
  // File > Close Solution, `reply` to every question; waits for the close.
  void closeSolution(int reply) {
    answer = reply;
    wxCommandEvent close(wxEVT_MENU, ID_CLOSE_SOLUTION);
    close.SetEventObject(GetMainFrame());
    GetMainFrame()->ProcessWindowEvent(close);
    ASSERT_TRUE(pumpUntil([] { return GetSolutionHandle() == nullptr; }));
    pumpFor(20);
  }
  static std::function<int(wxDialog&)> typeName(const wxString& name) {
    return [name](wxDialog& d) {
      auto* input = dynamic_cast<CInputDlg*>(&d);
      if (input == nullptr) return static_cast<int>(wxID_CANCEL);
      input->GetEdit()->ChangeValue(name);
      input->OnOK();
      return static_cast<int>(wxID_OK);
    };
  }
};

TEST_F(NewItemsDeclineTest, NoTakesBackEveryNewItemButTheStringTable) {
  const std::wstring folder = dir.file(L"demo");
  const auto before = vkt_test::treeContents(folder);
  const fs::path bdf = fs::path(plat::toUtf8(dir.file(L"outside"))) / "tour.bdf";
  fs::create_directories(bdf.parent_path());
  fs::copy_file(fs::path(plat::toUtf8(vkt_test::fixturesDir())) / "font" / "tour.bdf", bdf);

  // String Table > New...: the language typed, OK.
  run(kLangCate, WSCMD_NEW, [](wxDialog& d) {
    auto* dlg = dynamic_cast<CVKTNewLangDlg*>(&d);
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    dlg->Prepare();
    static_cast<wxComboBox*>(dlg->FindWindow(CVKTNewLangDlg::IDC_LANGUAGE_ID))->SetValue("FRENCH");
    dlg->OnOK();
    return dlg->GetEndCode();
  });
  ASSERT_NE(OpenDocOf(kLangCate + L"\\FRENCH"), nullptr);
  // Font > New...: the file chosen with "...", OK.
  SetFileChooserHandler([&](const wxString&, const wxString&, long, const wxString&) { return wxString(bdf.string()); });
  run(kFontCate, WSCMD_NEW, [](wxDialog& d) {
    auto* dlg = dynamic_cast<CVKTNewFontDlg*>(&d);
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    dlg->Prepare();
    wxCommandEvent browse(wxEVT_BUTTON, CVKTNewFontDlg::IDC_BROWSE);
    dlg->FindWindow(CVKTNewFontDlg::IDC_BROWSE)->GetEventHandler()->ProcessEvent(browse);
    dlg->OnOK();
    return dlg->GetEndCode();
  });
  ASSERT_NE(OpenDocOf(kFontCate + L"\\TOUR"), nullptr);
  run(L"\\Solution", WSCMD_ADD_THEME, typeName("Silver"));
  run(L"\\Solution\\default", WSCMD_NEW_AP, typeName("TourAP"));
  run(L"\\Solution\\Gold", WSCMD_NEW_AP, [](wxDialog& d) {
    auto* multi = dynamic_cast<CAPMultiSelectDlg*>(&d);
    if (multi == nullptr) return static_cast<int>(wxID_CANCEL);
    wxCheckListBox* list = multi->GetPanel()->GetList();
    const int phone = list->FindString("Phone");
    if (phone == wxNOT_FOUND) return static_cast<int>(wxID_CANCEL);
    list->Check(static_cast<unsigned>(phone));
    multi->OnOK();
    return static_cast<int>(wxID_OK);
  });
  const std::vector<std::wstring> declined = {kFontCate + L"\\TOUR", L"\\Solution\\Silver",
                                              L"\\Solution\\default\\TourAP", L"\\Solution\\Gold\\Phone"};
  for (const std::wstring& node : declined) ASSERT_TRUE(FindWorkspaceItem(node).IsOk()) << plat::toUtf8(node);
  // Only the string table is listed yet.
  std::vector<std::string> changed = vkt_test::changedContents(before, vkt_test::treeContents(folder));
  for (const char* listing : {"demo.xml", "default/default.xml", "Gold/Gold.xml", "system/global_Res/font.xml"})
    EXPECT_EQ(std::count(changed.begin(), changed.end(), listing), 0) << listing;

  closeSolution(wxNO);
  const auto after = vkt_test::treeContents(folder);
  changed = vkt_test::changedContents(before, after);
  std::sort(changed.begin(), changed.end());
  EXPECT_EQ(changed, (std::vector<std::string>{"system/global_Res/lang.xml", "system/global_Res/lang/FRENCH.xml"}));
  ASSERT_TRUE(after.count("system/global_Res/lang.xml"));
  const std::vector<std::string> lines =
      vkt_test::addedLines(before.at("system/global_Res/lang.xml"), after.at("system/global_Res/lang.xml"));
  ASSERT_EQ(lines.size(), 1u) << after.at("system/global_Res/lang.xml");
  EXPECT_EQ(lines[0], "\t\t<item type=\"common\" native=\"false\">FRENCH</item>");

  // Opened again, the solution shows the string table alone and says nothing is wrong.
  GetMessageWnd()->ClearText();
  openSolution();
  EXPECT_TRUE(FindWorkspaceItem(kLangCate + L"\\FRENCH").IsOk());
  for (const std::wstring& node : declined) EXPECT_FALSE(FindWorkspaceItem(node).IsOk()) << plat::toUtf8(node);
  EXPECT_EQ(GetMessageWnd()->GetText().find(L"rror"), std::wstring::npos) << GetMessageWnd()->GetText();
  // Their names can be used again.
  run(L"\\Solution\\default", WSCMD_NEW_AP, typeName("TourAP"));
  EXPECT_TRUE(FindWorkspaceItem(L"\\Solution\\default\\TourAP").IsOk());
}

// The default group's Name ID chosen in its Setting dialog, which is then
// cancelled (the choice stays in the model, unsaved), then New AP...: the
// answer to Close Solution decides for both.
class NewAPBesideAnUnsavedGroupTest : public NewItemsDeclineTest {
 protected:
  void chooseNameIdThenAddTourAP() {
    before = vkt_test::treeContents(dir.file(L"demo"));
    run(L"\\Solution\\default", WSCMD_GROUP_SETTING, [this](wxDialog& d) {
      auto* dlg = dynamic_cast<CAPRGSettingDlg*>(&d);
      if (dlg == nullptr || dlg->GetNameIdList()->GetCount() == 0) return static_cast<int>(wxID_CANCEL);
      dlg->GetNameIdList()->SetSelection(0);
      nameId = dlg->GetNameIdList()->GetString(0).ToStdString();
      dlg->OnNameIdChange();
      return static_cast<int>(wxID_CANCEL);
    });
    ASSERT_FALSE(nameId.empty());
    run(L"\\Solution\\default", WSCMD_NEW_AP, typeName("TourAP"));
    ASSERT_TRUE(FindWorkspaceItem(kTourAP).IsOk());
    // The group's file is left as it is.
    EXPECT_EQ(dir.read(L"demo/default/default.xml"), before.at("default/default.xml"));
  }

  const std::wstring kTourAP = L"\\Solution\\default\\TourAP";
  std::map<std::string, std::string> before;
  std::string nameId;
};

TEST_F(NewAPBesideAnUnsavedGroupTest, NoLeavesTheGroupFileAndNothingOfTheProject) {
  chooseNameIdThenAddTourAP();
  closeSolution(wxNO);
  EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(dir.file(L"demo"))), std::vector<std::string>{});
}

TEST_F(NewAPBesideAnUnsavedGroupTest, YesWritesTheNameIdAndTheProject) {
  chooseNameIdThenAddTourAP();
  closeSolution(wxYES);
  std::vector<std::string> changed = vkt_test::changedContents(before, vkt_test::treeContents(dir.file(L"demo")));
  std::sort(changed.begin(), changed.end());
  EXPECT_EQ(changed, (std::vector<std::string>{"default/TourAP/", "default/TourAP/TourAP.xml", "default/TourAP_Res/",
                                               "default/default.xml"}));
  std::string expected = before.at("default/default.xml");
  const std::pair<std::string, std::string> edits[] = {
      {"<name_id></name_id>", "<name_id>" + nameId + "</name_id>"},
      {"<ap name=\"Phone\">.\\Phone</ap>\r\n", "<ap name=\"Phone\">.\\Phone</ap>\r\n\t\t\t<ap name=\"TourAP\">.\\TourAP</ap>\r\n"},
  };
  for (const auto& [from, to] : edits) {
    const std::size_t at = expected.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    expected.replace(at, from.size(), to);
  }
  EXPECT_EQ(dir.read(L"demo/default/default.xml"), expected);

  openSolution();
  EXPECT_TRUE(FindWorkspaceItem(kTourAP).IsOk());
  std::wstring stored;
  ASSERT_EQ(ResGroup_getNameID(Solution_rootNode(GetSolutionHandle()), L"\\Solution\\default", stored), VKT_SUCCESS);
  EXPECT_EQ(plat::toUtf8(stored), nameId);
}

}  // namespace new_items_decline
