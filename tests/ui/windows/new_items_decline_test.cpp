// The tree's new-item roads on a copy of the example (String Table > New
// FRENCH, Font > New... with a BDF file, Add Theme (Customization)..., New
// AP... on the default group and on Gold), then Close Solution and No to
// saving: each new item's files are written when it is made, so the file
// that lists it is written then too.
// The folder holds the new files and, in each listing, the one line that
// names the new item; the solution opens again with every new item.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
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
#include "ui/logic/ws_popup.h"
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

TEST_F(NewItemsDeclineTest, NewItemsStayListedWhenTheSaveIsDeclined) {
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
  const std::vector<std::wstring> added = {kLangCate + L"\\FRENCH", kFontCate + L"\\TOUR", L"\\Solution\\Silver",
                                           L"\\Solution\\default\\TourAP", L"\\Solution\\Gold\\Phone"};
  for (const std::wstring& node : added) ASSERT_TRUE(FindWorkspaceItem(node).IsOk()) << plat::toUtf8(node);

  // File > Close Solution, No to every question.
  answer = wxNO;
  wxCommandEvent close(wxEVT_MENU, ID_CLOSE_SOLUTION);
  close.SetEventObject(GetMainFrame());
  GetMainFrame()->ProcessWindowEvent(close);
  pumpFor(20);
  ASSERT_EQ(GetSolutionHandle(), nullptr);

  const auto after = vkt_test::treeContents(folder);
  std::vector<std::string> changed = vkt_test::changedContents(before, after);
  std::sort(changed.begin(), changed.end());
  EXPECT_EQ(changed,
            (std::vector<std::string>{"Gold/Gold.xml", "Gold/Phone/", "Gold/Phone/Phone.xml", "Gold/Phone_Res/",
                                      "Silver/", "Silver/Silver.xml", "default/TourAP/", "default/TourAP/TourAP.xml",
                                      "default/TourAP_Res/", "default/default.xml", "demo.xml",
                                      "system/global_Res/font.xml", "system/global_Res/font/TOUR.xml",
                                      "system/global_Res/fonts/tour.bdf", "system/global_Res/lang.xml",
                                      "system/global_Res/lang/FRENCH.xml"}));
  // Each listing gained the one line that names its new item.
  const std::pair<const char*, const char*> listings[] = {
      {"system/global_Res/lang.xml", "\t\t<item type=\"common\" native=\"false\">FRENCH</item>"},
      {"system/global_Res/font.xml", "\t\t\t<item>TOUR</item>"},
      {"demo.xml", "\t\t\t<res_group name=\"Silver\">.\\Silver</res_group>"},
      {"default/default.xml", "\t\t\t<ap name=\"TourAP\">.\\TourAP</ap>"},
      {"Gold/Gold.xml", "\t\t\t<ap name=\"Phone\">.\\Phone</ap>"},
  };
  for (const auto& [listing, line] : listings) {
    SCOPED_TRACE(listing);
    ASSERT_TRUE(before.count(listing) && after.count(listing));
    const std::vector<std::string> lines = vkt_test::addedLines(before.at(listing), after.at(listing));
    ASSERT_EQ(lines.size(), 1u) << after.at(listing);
    EXPECT_EQ(lines[0], line);
  }

  // Opened again, the solution shows every new item and says nothing is wrong.
  GetMessageWnd()->ClearText();
  openSolution();
  for (const std::wstring& node : added) EXPECT_TRUE(FindWorkspaceItem(node).IsOk()) << plat::toUtf8(node);
  EXPECT_EQ(GetMessageWnd()->GetText().find(L"rror"), std::wstring::npos) << GetMessageWnd()->GetText();
}

}  // namespace new_items_decline
