// The Theme Pack Manager changes the solution's active theme while the
// image, melody and theme (RS) editors of a customer group are open: they
// show the new theme's records over theirs at once, without being reopened.
// On a copy of the example with a second customer group, Silver, whose set
// adds an option to the records the Gold group's editors show.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/choice.h>

#include "media_fixture.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "ui/editors/media/xmedia_form_view.h"
#include "ui/editors/vdd/source_doc.h"
#include "ui/editors/vdd/source_form_view.h"
#include "ui/logic/commands.h"
#include "ui/settings/theme_pack_mgr_dlg.h"

namespace vkt_ui_test {
namespace {

using namespace vkt::ui;

class ActiveThemeTest : public MediaTest {
 protected:
  // The example with the group Silver (Gold's copy), the theme (RS)
  // category in both groups' Common, and the Standard pack the solution's
  // active pack with "default" its active theme.
  void openDemoWithSilver() {
    solution = copyDemo(dir);
    const fs::path demo = demoFolder();
    fs::copy(demo / "Gold", demo / "Silver", fs::copy_options::recursive);
    fs::rename(demo / "Silver" / "Gold.xml", demo / "Silver" / "Silver.xml");
    edit(demo / "demo.xml", "<res_group name=\"Gold\">.\\Gold</res_group>",
         "<res_group name=\"Silver\">.\\Silver</res_group>");
    edit(demo / "demo.xml", "<pack_list>", "<pack active=\"true\">Standard.ini</pack>");
    write(demo / "theme_pack" / "demo" / "Standard.ini",
          "[ATTRI]\r\nACTIVE=default\r\n[THM_LIST]\r\nTHM_00=default\r\nTHM_01=Gold\r\nTHM_02=Silver\r\n");
    // Silver adds an option to the records Gold changes.
    const fs::path silver = demo / "Silver" / "Common" / "project";
    edit(silver / "image" / "image_list.xml", "<compile_option>", "<option>SILVER_IMAGE</option>");
    edit(silver / "melody" / "melody_list.xml", "<compile_option>", "<option>SILVER_MELODY</option>");
    const std::map<std::string, std::string> rsRecords{
        {"Gold", ""},
        {"Silver", "<record>\n<id>RS_DEMO_MAIN</id>\n<path>.\\rs</path>\n<file>silver_main.rs</file>\n"
                   "<hpath>.\\rs</hpath>\n<hfile>silver_main_rs.h</hfile>\n<compile_option>\n"
                   "<option>SILVER_RS</option>\n</compile_option>\n</record>\n"}};
    for (const auto& [group, record] : rsRecords) {
      const fs::path common = demo / group / "Common";
      edit(common / "Common.xml", "<category type=\"melody\">.\\project\\Melodies</category>",
           "<category type=\"theme\">.\\project\\Themes</category>");
      write(common / "project" / "Themes.xml",
            "<?xml version=\"1.0\" encoding=\"ascii\"?>\n<xtheme_cate>\n<xheader>\n</xheader>\n<xdelta>\n</xdelta>\n"
            "<xdata>\n<item_list>\n<item>rs_list</item>\n</item_list>\n</xdata>\n</xtheme_cate>\n");
      write(common / "project" / "theme" / "rs_list.xml",
            "<?xml version=\"1.0\" encoding=\"ascii\"?>\n<xtheme>\n<xheader>\n</xheader>\n<xdelta/>\n<xdata>\n"
            "<record_list theme=\"default\" build=\"true\">\n" +
                record + "</record_list>\n</xdata>\n</xtheme>\n");
    }
    GetMessageWnd()->ClearText();
    ASSERT_EQ(GetMainFrame()->OpenSolution(solution), 1);
    g_app->EnableSolutionUI();
    ASSERT_TRUE(pumpUntil([] {
      return GetWorkspaceWnd()->GetTree()->GetRootItem().IsOk() &&
             GetMessageWnd()->GetText().find(L"Load finished.\r\n") != std::wstring::npos;
    }));
  }
  static void edit(const fs::path& file, const std::string& after, const std::string& added) {
    std::string text;
    ASSERT_TRUE(plat::readFile(plat::fromUtf8(file.string()), text));
    ASSERT_NE(text.find(after), std::string::npos) << after;
    text.insert(text.find(after) + after.size(), added);
    ASSERT_TRUE(plat::writeFileAtomic(plat::fromUtf8(file.string()), text));
  }
  static void write(const fs::path& file, const std::string& text) {
    plat::createDirectories(plat::fromUtf8(file.parent_path().string()));
    ASSERT_TRUE(plat::writeFileAtomic(plat::fromUtf8(file.string()), text));
  }
  // Build > Theme Pack Manager, where the user picks `theme` as the active
  // pack's active theme.
  static void chooseActiveTheme(const wxString& theme) {
    bool ran = false;
    CWSFrame::SetDialogRunner([&](wxDialog& d) -> int {
      auto* manager = dynamic_cast<CAPThemePackMgrDlg*>(&d);
      if (manager == nullptr) return wxID_CANCEL;
      ran = true;
      auto* active = dynamic_cast<wxChoice*>(manager->FindWindow(CAPThemePackMgrDlg::IDC_ACTIVE_THEME));
      EXPECT_NE(active, nullptr);
      if (active == nullptr || !active->SetStringSelection(theme)) return wxID_CANCEL;
      manager->OnActiveThemeChosen();
      manager->OnClose();
      return manager->GetFinishCode();
    });
    wxCommandEvent command(wxEVT_MENU, ID_THEMEPACK_MANAGER);
    GetMainFrame()->GetEventHandler()->ProcessEvent(command);
    EXPECT_TRUE(pumpUntil([&] { return ran; }, 5000));
    pumpFor(50);
    CWSFrame::SetDialogRunner({});
  }
  static bool has(const std::vector<std::wstring>& rows, const std::wstring& row) {
    return std::find(rows.begin(), rows.end(), row) != rows.end();
  }
};

// The fault pinned: the open editors kept the active theme they read when
// they opened, so after the Theme Pack Manager they showed the old theme's
// records until they were closed and opened again.
TEST_F(ActiveThemeTest, OpenImageMelodyAndThemeEditorsFollowTheNewActiveTheme) {
  openDemoWithSilver();
  CXMediaDoc* image = openFromTree(L"\\Solution\\Gold\\Common\\image\\image_list");
  CXMediaDoc* melody = openFromTree(L"\\Solution\\Gold\\Common\\melody\\melody_list");
  ASSERT_NE(image, nullptr);
  ASSERT_NE(melody, nullptr);
  const std::wstring rsNode = L"\\Solution\\Gold\\Common\\theme\\rs_list";
  ASSERT_EQ(GetWorkspaceWnd()->OnAPOpenNode(FindWorkspaceItem(rsNode)), 1);
  pumpFor(50);
  CSourceFormView* rs = nullptr;
  for (wxDocument* d : GetAPDocManager()->GetDocumentsVector()) {
    if (auto* source = dynamic_cast<CSourceDoc*>(d); source != nullptr && source->GetNodePath() == rsNode)
      rs = source->FirstView();
  }
  ASSERT_NE(rs, nullptr);

  // What each editor shows of its record on the Active tab: the options of
  // the image and melody records Gold changes, the RS record's options and
  // source file.
  auto* imageView = dynamic_cast<CXMediaFormView*>(image->GetFirstView());
  auto* melodyView = dynamic_cast<CXMediaFormView*>(melody->GetFirstView());
  ASSERT_TRUE(imageView->GetList(MEDIA_TAB_ACTIVE)->SelectItem("IMG_LOGO"));
  imageView->OnDeltaListSelChange(L"IMG_LOGO");
  ASSERT_TRUE(melodyView->GetList(MEDIA_TAB_ACTIVE)->SelectItem("MELODY_HELLO"));
  melodyView->OnDeltaListSelChange(L"MELODY_HELLO");
  ASSERT_TRUE(rs->SelectAndShow(L"RS_DEMO_MAIN"));
  EXPECT_FALSE(has(imageView->AssignedRows(), L"SILVER_IMAGE"));
  EXPECT_FALSE(has(melodyView->AssignedRows(), L"SILVER_MELODY"));
  EXPECT_FALSE(has(rs->AssignedRows(), L"SILVER_RS"));
  EXPECT_EQ(rs->GetSourceEdit()->GetValue().Find("silver_main.rs"), wxNOT_FOUND);

  chooseActiveTheme("Silver");
  EXPECT_TRUE(has(imageView->AssignedRows(), L"SILVER_IMAGE"));
  EXPECT_TRUE(has(melodyView->AssignedRows(), L"SILVER_MELODY"));
  EXPECT_TRUE(has(rs->AssignedRows(), L"SILVER_RS"));
  EXPECT_NE(rs->GetSourceEdit()->GetValue().Find("silver_main.rs"), wxNOT_FOUND) << rs->GetSourceEdit()->GetValue();
  EXPECT_FALSE(image->IsModified());
  EXPECT_FALSE(melody->IsModified());
  EXPECT_FALSE(rs->GetDocument()->IsModified());

  // And back: "default" overlays nothing.
  chooseActiveTheme("default");
  EXPECT_FALSE(has(imageView->AssignedRows(), L"SILVER_IMAGE"));
  EXPECT_FALSE(has(melodyView->AssignedRows(), L"SILVER_MELODY"));
  EXPECT_FALSE(has(rs->AssignedRows(), L"SILVER_RS"));
}

}  // namespace
}  // namespace vkt_ui_test
