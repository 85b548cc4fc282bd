// The record editors of a customer project beside its base project's, as a
// user works them with the pointer and the keys on a copy of the example:
// which editor the tree opens for a customer item over its base's file, a
// theme record the customize side cannot hold, the code page's element list
// when its editor is left, Ctrl+S right after "Enable Base", the
// Description box of a record that cannot change it, and "Add Gold (On
// Default)" with a file from anywhere, for a picture and for a tune.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "customer_group_road.h"
#include "menu_choice.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "real_input.h"
#include "record_rows.h"
#include "studio_fixture.h"
#include "tree_edits.h"
#include "ui/editors/image/vkt_new_image_dlg.h"
#include "ui/editors/media/vkt_new_media_dlg.h"
#include "ui/editors/media/xmedia_doc.h"
#include "ui/editors/media/xmedia_form_view.h"
#include "ui/editors/melody/vkt_new_melody_dlg.h"
#include "ui/editors/vdd/new_record_dlg.h"
#include "ui/editors/vdd/source_form_view.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/choosers.h"
#include "ui/shell/msgbox.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;
namespace fs = std::filesystem;

const std::wstring kBaseVdf = L"\\Solution\\default\\Common\\vdd\\vdf_list";
const std::wstring kGoldVdf = L"\\Solution\\Gold\\Common\\vdd\\vdf_list";
const std::wstring kBaseRs = L"\\Solution\\default\\Common\\theme\\rs_list";
const std::wstring kGoldRs = L"\\Solution\\Gold\\Common\\theme\\rs_list";
const std::wstring kBaseImage = L"\\Solution\\default\\Common\\image\\image_list";
const std::wstring kGoldImage = L"\\Solution\\Gold\\Common\\image\\image_list";

class CustomerEditorsTest : public ExampleStudioTest {
 protected:
  fs::path demo() const { return fs::path(plat::toUtf8(solution)).parent_path(); }
  std::string read(const std::string& relative) const {
    std::string bytes;
    plat::readFile(plat::fromUtf8((demo() / relative).string()), bytes);
    return bytes;
  }
  static std::size_t openDocuments() { return GetAPDocManager()->GetDocumentsVector().size(); }
  // The item's editor opened with a double click on its node in the tree,
  // or with the node's menu's "Open"; its view.
  template <class View>
  static View* openByClicks(const std::wstring& node, bool byMenu) {
    const wxTreeItemId item = FindWorkspaceItem(node);
    EXPECT_TRUE(item.IsOk()) << plat::toUtf8(node);
    if (!item.IsOk()) return nullptr;
    if (byMenu) {
      ChooseFromTreeMenu(GetWorkspaceWnd()->GetTree(), item, "Open");
    } else {
      DoubleClickTreeItem(GetWorkspaceWnd()->GetTree(), item);
    }
    pumpUntil([&] { return OpenDocOf(node) != nullptr; }, 5000);
    pumpFor(100);
    CAPDoc* doc = OpenDocOf(node);
    return doc == nullptr ? nullptr : dynamic_cast<View*>(doc->GetFirstView());
  }
  // Ctrl+S as the keyboard gives it, wherever the focus is now.
  static void pressCtrlS() {
    wxUIActionSimulator().Char('s', wxMOD_CONTROL);
    pumpFor(100);
  }
};

// While it lives, message boxes are the studio's own, shown modally, and the
// first one is answered with Return on its Yes button once it is up, as a
// user's key answers it; its caption is kept. The boxes of the test's
// fixture are answered again afterwards.
class RealBoxAnsweredWithReturn {
 public:
  explicit RealBoxAnsweredWithReturn(std::function<void()> restore) : restore_(std::move(restore)) {
    SetMessageBoxHandler({});
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      if (answered_) return;
      for (wxWindow* w : wxTopLevelWindows) {
        auto* box = dynamic_cast<wxDialog*>(w);
        wxWindow* yes = box != nullptr && box->IsModal() ? box->FindWindow(wxID_YES) : nullptr;
        if (yes == nullptr) continue;
        if (wxWindow::FindFocus() != yes) {
          box->Raise();
          yes->SetFocus();
          return;
        }
        answered_ = true;
        caption = box->GetTitle();
        wxUIActionSimulator().Char(WXK_RETURN);
        return;
      }
    });
    timer_.Start(100);
  }
  ~RealBoxAnsweredWithReturn() {
    timer_.Stop();
    restore_();
  }
  wxString caption;

 private:
  std::function<void()> restore_;
  wxTimer timer_;
  bool answered_ = false;
};

// A customer item over a category its project takes from the base project
// (Gold's vdf_list and rs_list read default's files) is an editor of its
// own: opened while the base item's editor is open, or before it, each
// click opens or brings up the editor of the node clicked.
TEST_F(CustomerEditorsTest, ACustomerItemOpensItsOwnEditorBesideItsBaseItemsEditor) {
  struct Road {
    const char* name;
    std::wstring first, second;
    bool byMenu;
  };
  const std::vector<Road> roads = {
      {"default's vdf_list, then Gold's, by double clicks", kBaseVdf, kGoldVdf, false},
      {"Gold's vdf_list, then default's, by the menu's Open", kGoldVdf, kBaseVdf, true},
      {"default's rs_list, then Gold's, by the menu's Open", kBaseRs, kGoldRs, true},
      {"Gold's rs_list, then default's, by double clicks", kGoldRs, kBaseRs, false},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    CSourceFormView* first = openByClicks<CSourceFormView>(road.first, road.byMenu);
    ASSERT_NE(first, nullptr);
    CSourceFormView* second = openByClicks<CSourceFormView>(road.second, road.byMenu);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(openDocuments(), 2u);
    EXPECT_EQ(second->Doc().GetProjectMode(),
              road.second.find(L"\\Gold\\") != std::wstring::npos ? Side::Delta : Side::Base);
    EXPECT_EQ(GetMainFrame()->GetActiveChild(), second->GetFrame());
    // The first one's node again brings its editor up; nothing more opens.
    EXPECT_EQ(openByClicks<CSourceFormView>(road.first, road.byMenu), first);
    EXPECT_EQ(openDocuments(), 2u);
    EXPECT_EQ(GetMainFrame()->GetActiveChild(), first->GetFrame());
    GetAPDocManager()->CloseDocuments(true);
    pumpFor(50);
  }
}

// default's item renamed while its editor and the editor of Gold's item
// over it (which reads the same file) are open: both close, none is left on
// a node that is gone, and the tree shows both items by the new name.
TEST_F(CustomerEditorsTest, RenamingABaseItemClosesTheCustomerItemsEditorOverItToo) {
  struct Road {
    const char* name;
    const wchar_t* from;
    const wchar_t* to;
    bool goldFirst;
  } roads[] = {
      {"Gold's editor opened first", L"vdf_list", L"RENAMED_ONE", true},
      {"default's editor opened first", L"RENAMED_ONE", L"RENAMED_TWO", false},
  };
  const std::wstring defaultVdd = L"\\Solution\\default\\Common\\vdd\\";
  const std::wstring goldVdd = L"\\Solution\\Gold\\Common\\vdd\\";
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    const std::wstring base = defaultVdd + road.from, gold = goldVdd + road.from;
    ASSERT_NE(openByClicks<CSourceFormView>(road.goldFirst ? gold : base, false), nullptr);
    ASSERT_NE(openByClicks<CSourceFormView>(road.goldFirst ? base : gold, false), nullptr);
    ASSERT_EQ(openDocuments(), 2u);
    RenameWithF2(base, road.to);
    pumpFor(100);
    EXPECT_EQ(openDocuments(), 0u);
    EXPECT_TRUE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(defaultVdd + road.to));
    EXPECT_TRUE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(goldVdd + road.to));
  }
}

// Silver's theme item over default's: an option on the customize side of
// RS_DEMO_MAIN, then the record list's command for a record of Silver's own:
// the box refuses it at the add and names it (the customize file cannot
// hold it), nothing is left to take back, and Ctrl+S saves the option,
// which is there after a reopen.
TEST_F(CustomerEditorsTest, AThemeRecordOfTheCustomerProjectsOwnIsRefusedAtTheAddAndTheOptionIsSaved) {
  makeCustomerGroup(L"Silver", "Common");
  const std::wstring silver = L"\\Solution\\Silver\\Common\\theme\\rs_list";
  CSourceFormView* rs = openByClicks<CSourceFormView>(silver, false);
  ASSERT_NE(rs, nullptr);
  ASSERT_EQ(rs->Doc().GetProjectMode(), Side::Delta);
  CDeltaTreeList* active = rs->GetList(CSourceFormView::LIST_ACTIVE);
  const std::string rsFile = (demo() / "default/Common/rs/demo_main.rs").string();
  // "Add Silver (On Default)" on the base record, with its RS file.
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    auto* dlg = dynamic_cast<CVKTNewRecordDlg*>(&d);
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    dlg->GetFileEdit()->SetValue(rsFile);
    dlg->OnOK();
    return static_cast<int>(wxID_OK);
  });
  {
    MenuChoice popup(ID_DELTALIST_ADD_DELTA_ON_BASE);
    ClickRecordRow(active, "RS_DEMO_MAIN", wxMOUSE_BTN_RIGHT);
  }
  ASSERT_EQ(rs->Doc().GetRecordState(L"RS_DEMO_MAIN"), SRC_STATE_DELTA_ON_BASE);
  ASSERT_TRUE(rs->SelectAndShow(L"RS_DEMO_MAIN"));
  rs->GetOptionPanel().AssignEntry(L"DEMO_FEATURE");
  ASSERT_EQ(rs->GetOptionPanel().AssignedRows(), std::vector<std::wstring>{L"DEMO_FEATURE"});

  // A record of Silver's own.
  boxes.clear();
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    auto* dlg = dynamic_cast<CVKTNewRecordDlg*>(&d);
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    dlg->GetIdEdit()->SetValue("RS_SILVER_OWN");
    dlg->GetFileEdit()->SetValue(rsFile);
    dlg->GetHeaderEdit()->SetValue((demo() / "default/Common/rs/demo_main_rs.h").string());
    dlg->OnOK();
    return dlg->GetFinishCode();
  });
  // The list's command of a record of the customer's own, on the row
  // clicked (the theme list's menu does not show it; the list sends it as
  // its menu would).
  ClickRecordRow(active, "RS_DEMO_MAIN");
  active->HandleCommand(ID_DELTALIST_ADD_DELTA_PURE);
  CWSFrame::SetDialogRunner({});
  ASSERT_EQ(boxes.size(), 1u) << (boxes.empty() ? wxString("no box") : boxes.front().text);
  EXPECT_NE(boxes[0].text.Find("RS_SILVER_OWN"), wxNOT_FOUND) << boxes[0].text;
  EXPECT_NE(boxes[0].text.Find("a theme customize file can only change records of its base file"), wxNOT_FOUND)
      << boxes[0].text;
  EXPECT_FALSE(active->FindItem("RS_SILVER_OWN", true).IsOk());
  EXPECT_EQ(rs->Doc().Find(L"RS_SILVER_OWN"), nullptr);

  boxes.clear();
  ASSERT_TRUE(FocusWindow(rs->GetFilterEdit()));
  pressCtrlS();
  EXPECT_TRUE(pumpUntil([&] { return !rs->GetDocument()->IsModified(); }, 5000));
  EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? wxString() : boxes[0].text);
  reopen();
  EXPECT_NE(read("Silver/Common/project/theme/rs_list.xml").find("<option>DEMO_FEATURE</option>"), std::string::npos)
      << read("Silver/Common/project/theme/rs_list.xml");
  rs = openByClicks<CSourceFormView>(silver, true);
  ASSERT_NE(rs, nullptr);
  std::vector<std::wstring> options;
  ASSERT_TRUE(rs->Doc().GetRecordCOs(L"RS_DEMO_MAIN", Side::Delta, options));
  EXPECT_EQ(options, std::vector<std::wstring>{L"DEMO_FEATURE"});
  EXPECT_EQ(rs->Doc().Find(L"RS_SILVER_OWN"), nullptr);
}

// Gold's view-definition editor on the base record's Code page: "<" opens
// the element list, a window of its own over the others. Leaving the page
// for the Preview, another editor's tab coming to the front (Ctrl+Tab or a
// click on it) or a click in the workspace tree closes it.
TEST_F(CustomerEditorsTest, TheCodePagesElementListClosesWhenItsEditorIsLeft) {
  CXMediaFormView* image = openByClicks<CXMediaFormView>(kBaseImage, false);
  ASSERT_NE(image, nullptr);
  CSourceFormView* vdf = openByClicks<CSourceFormView>(kGoldVdf, false);
  ASSERT_NE(vdf, nullptr);
  ClickRecordRow(vdf->GetList(CSourceFormView::LIST_ACTIVE), "VDD_DEMO_MAIN");
  CVddPageCode* page = vdf->GetCodePanel();
  ASSERT_NE(page, nullptr);
  wxStyledTextCtrl* code = page->GetEditor();
  wxNotebook* pages = dynamic_cast<wxNotebook*>(page->GetParent());
  ASSERT_NE(pages, nullptr);
  // The list opened with the user's "<" in the code, the editor in front.
  auto openList = [&] {
    GetMainFrame()->SetActiveChild(dynamic_cast<wxAuiMDIChildFrame*>(vdf->GetFrame()));
    dynamic_cast<wxAuiMDIChildFrame*>(vdf->GetFrame())->Activate();
    pumpFor(50);
    pages->SetSelection(CSourceFormView::PAGE_CODE);
    pumpFor(50);
    ClickWithPointer(code);
    wxUIActionSimulator().Char(WXK_END, wxMOD_CONTROL);
    wxUIActionSimulator().Char('<');
    return pumpUntil([&] { return code->AutoCompActive(); }, 3000);
  };
  struct Leave {
    const char* name;
    std::function<void()> act;
  };
  const std::vector<Leave> leaves = {
      {"the Preview page", [&] { pages->SetSelection(CSourceFormView::PAGE_PREVIEW); }},
      {"Ctrl+Tab", [] { wxUIActionSimulator().Char(WXK_TAB, wxMOD_CONTROL); }},
      {"a click on the other editor's tab",
       [&] {
         wxAuiMDIClientWindow* tabs = GetMainFrame()->GetClientWindow();
         wxAuiTabCtrl* strip = nullptr;
         int index = -1;
         ASSERT_TRUE(tabs->FindTab(image->GetFrame(), &strip, &index));
         wxAuiNotebookPage& tab = strip->GetPage(static_cast<std::size_t>(index));
         wxUIActionSimulator sim;
         sim.MouseMove(strip->ClientToScreen(tab.rect.GetPosition() + tab.rect.GetSize() / 2));
         pumpFor(30);
         sim.MouseClick();
       }},
      {"a click in the workspace tree",
       [] { ClickTreeItem(GetWorkspaceWnd()->GetTree(), FindWorkspaceItem(L"\\Solution\\Gold")); }},
  };
  for (const Leave& leave : leaves) {
    SCOPED_TRACE(leave.name);
    ASSERT_TRUE(openList());
    leave.act();
    pumpFor(200);
    EXPECT_FALSE(code->AutoCompActive());
  }
  vdf->GetDocument()->Modify(false);
}

// Gold disables the base record IMG_BUSY. With IMG_LOGO shown in Gold's
// tab and the keyboard in one of its fields, "Enable Base" from IMG_BUSY's
// row's menu (a right click leaves the keyboard where it is), Yes in the
// box with Return, then Ctrl+S at once: the field went grey with the
// record's fields, and the record list took the keyboard, so the key
// saves; the record is enabled in Gold's file, and after a reopen.
TEST_F(CustomerEditorsTest, CtrlSRightAfterEnableBaseSavesIt) {
  ASSERT_NE(read("Gold/Common/project/image/image_list.xml").find("<record flag=\"disable\">"), std::string::npos);
  CXMediaFormView* view = openByClicks<CXMediaFormView>(kGoldImage, false);
  ASSERT_NE(view, nullptr);
  auto* tabs = dynamic_cast<wxNotebook*>(view->GetControl(MC_TABS));
  ASSERT_NE(tabs, nullptr);
  tabs->SetSelection(MEDIA_TAB_DELTA);
  pumpFor(50);
  CDeltaTreeList* gold = view->GetList(MEDIA_TAB_DELTA);
  ClickRecordRow(gold, "IMG_LOGO");
  ASSERT_TRUE(FocusWindow(view->GetControl(MC_CONVERT)));
  {
    RealBoxAnsweredWithReturn yes([this] { answerBoxes(); });
    MenuChoice popup(ID_DELTALIST_ENABLE_BASE);
    ClickRecordRow(gold, "IMG_BUSY", wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(pumpUntil([&] { return view->GetDocument()->IsModified(); }, 5000));
    EXPECT_EQ(yes.caption, "Confirm");
  }
  pressCtrlS();
  EXPECT_TRUE(pumpUntil([&] { return !view->GetDocument()->IsModified(); }, 5000));
  EXPECT_EQ(read("Gold/Common/project/image/image_list.xml").find("<record flag=\"disable\">"), std::string::npos)
      << read("Gold/Common/project/image/image_list.xml");
  reopen();
  view = openByClicks<CXMediaFormView>(kGoldImage, true);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Doc().GetRecordState(L"IMG_BUSY"), MEDIA_STATE_BASE);
}

// The Description box of the image editor: where the record can change it
// (a record of the base project's own editor) the user's typing goes in and
// Ctrl+S saves it; where it cannot (a base record and a customized one in
// Gold's editor, and "Add Gold (On Default)", which keeps the base's
// description) the box is greyed and takes no focus.
TEST_F(CustomerEditorsTest, TheImageDescriptionIsEditableWhereTheRecordChangesItElseGreyed) {
  struct Shown {
    const char* name;
    std::wstring item;
    int tab;
    const char* record;
    bool editable;
  };
  const std::vector<Shown> shown = {
      {"a record of default's editor", kBaseImage, MEDIA_TAB_DEFAULT, "IMG_LOGO", true},
      {"a base record in Gold's editor", kGoldImage, MEDIA_TAB_ACTIVE, "IMG_SETUP", false},
      {"Gold's customization of IMG_LOGO", kGoldImage, MEDIA_TAB_ACTIVE, "IMG_LOGO", false},
      {"Gold's customization in Gold's tab", kGoldImage, MEDIA_TAB_DELTA, "IMG_LOGO", false},
  };
  for (const Shown& c : shown) {
    SCOPED_TRACE(c.name);
    auto* view = openByClicks<CXMediaFormView>(c.item, false);
    ASSERT_NE(view, nullptr);
    auto* tabs = dynamic_cast<wxNotebook*>(view->GetControl(MC_TABS));
    tabs->SetSelection(c.tab);
    pumpFor(50);
    ClickRecordRow(view->GetList(c.tab), c.record);
    auto* description = dynamic_cast<wxTextCtrl*>(view->GetControl(MC_DESC));
    ASSERT_NE(description, nullptr);
    const wxString before = description->GetValue();
    if (!c.editable) {
      // Greyed, and a click does not give it the keyboard.
      EXPECT_FALSE(description->IsEnabled());
      wxUIActionSimulator sim;
      sim.MouseMove(description->GetScreenRect().GetPosition() + description->GetSize() / 2);
      pumpFor(30);
      sim.MouseClick();
      pumpFor(100);
      EXPECT_NE(wxWindow::FindFocus(), description);
      EXPECT_FALSE(view->GetDocument()->IsModified());
      GetAPDocManager()->CloseDocuments(true);
      pumpFor(50);
      continue;
    }
    ASSERT_TRUE(TypeAtEnd(description, " typed"));
    EXPECT_TRUE(view->GetDocument()->IsModified());
    pressCtrlS();
    EXPECT_TRUE(pumpUntil([&] { return !view->GetDocument()->IsModified(); }, 5000));
    EXPECT_NE(read("default/Common/project/image/image_list.xml").find((before + " typed").utf8_string()),
              std::string::npos);
    GetAPDocManager()->CloseDocuments(true);
    pumpFor(50);
  }

  // "Add Gold (On Default)" on IMG_SETUP: the dialog shows the base's
  // description greyed.
  auto* gold = openByClicks<CXMediaFormView>(kGoldImage, false);
  ASSERT_NE(gold, nullptr);
  bool looked = false;
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    auto* dlg = dynamic_cast<CVKTNewImageDlg*>(&d);
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    dlg->Prepare();
    auto* description = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CVKTNewImageDlg::IDC_IMAGE_DESCRIPTION));
    looked = description != nullptr;
    EXPECT_TRUE(description == nullptr || !description->IsEnabled());
    return static_cast<int>(wxID_CANCEL);
  });
  {
    MenuChoice popup(ID_DELTALIST_ADD_DELTA_ON_BASE);
    ClickRecordRow(gold->GetList(MEDIA_TAB_ACTIVE), "IMG_SETUP", wxMOUSE_BTN_RIGHT);
  }
  CWSFrame::SetDialogRunner({});
  EXPECT_TRUE(looked);
}

}  // namespace

namespace {

// "Add Gold (On Default)" in Gold's editor, as the user takes it: a right
// click on a base record of the Active tab, "..." choosing a file from
// outside the solution, OK, Ctrl+S. The picture and the tune take the same
// road: the file is copied into Gold's own media folder, the record names
// the copy after a reopen, no box is shown and default's files stay byte for
// byte.
TEST_F(CustomerEditorsTest, AddOnDefaultTakesAFileFromAnywhereForAPictureAndForATune) {
  struct Twin {
    const char* kind;
    std::wstring item;
    const char* record;
    const char* from;  // default's file the chosen one is a copy of
    const char* chosen;
    const char* customizeFile;  // Gold's customize file of the item
    int fileField;              // the dialog's file field
  };
  const std::vector<Twin> twins = {
      {"image", kGoldImage, "IMG_SETUP", "default/Common_Res/image/logo.bmp", "outside_picture.bmp",
       "Gold/Common/project/image/image_list.xml", CVKTNewImageDlg::IDC_IMAGE_FILE},
      {"melody", L"\\Solution\\Gold\\Common\\melody\\melody_list", "MELODY_CHIME",
       "default/Common_Res/melody/hello.mid", "outside_tune.mid", "Gold/Common/project/melody/melody_list.xml",
       CVKTNewMelodyDlg::IDC_MELODY_FILE},
  };
  const fs::path elsewhere = demo().parent_path() / "elsewhere";
  for (const Twin& twin : twins) {
    SCOPED_TRACE(twin.kind);
    fs::create_directories(elsewhere);
    const fs::path chosen = elsewhere / twin.chosen;
    fs::copy_file(demo() / twin.from, chosen, fs::copy_options::overwrite_existing);
    const auto defaults = vkt_test::treeContents(plat::fromUtf8((demo() / "default").string()));

    auto* view = openByClicks<CXMediaFormView>(twin.item, false);
    ASSERT_NE(view, nullptr);
    dynamic_cast<wxNotebook*>(view->GetControl(MC_TABS))->SetSelection(MEDIA_TAB_ACTIVE);
    pumpFor(50);
    SetFileChooserHandler([&](const wxString&, const wxString&, long, const wxString&) {
      return wxString(plat::fromUtf8(chosen.string()));
    });
    bool asked = false;
    CWSFrame::SetDialogRunner([&](wxDialog& d) {
      auto* dlg = dynamic_cast<CVKTNewMediaDlg*>(&d);
      if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
      asked = true;
      // Shown as the user sees it: the file comes from "..." only, and the
      // field looks it.
      RunModalWith(*dlg, [&] {
        auto* field = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(twin.fileField));
        ASSERT_NE(field, nullptr);
        EXPECT_FALSE(field->IsEditable());
        EXPECT_EQ(field->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
        dlg->OnBrowse();
        dlg->OnOkButton();
      });
      return dlg->GetEndCode();
    });
    {
      MenuChoice popup(ID_DELTALIST_ADD_DELTA_ON_BASE);
      ClickRecordRow(view->GetList(MEDIA_TAB_ACTIVE), twin.record, wxMOUSE_BTN_RIGHT);
    }
    CWSFrame::SetDialogRunner({});
    SetFileChooserHandler({});
    ASSERT_TRUE(asked);
    EXPECT_EQ(view->Doc().GetRecordState(plat::fromUtf8(twin.record)), MEDIA_STATE_DELTA_ON_BASE);
    boxes.clear();
    ClickRecordRow(view->GetList(MEDIA_TAB_ACTIVE), twin.record);
    pressCtrlS();
    EXPECT_TRUE(pumpUntil([&] { return !view->GetDocument()->IsModified(); }, 5000));
    for (const Box& box : boxes) ADD_FAILURE() << "a box: " << box.text;
    GetAPDocManager()->CloseDocuments(true);
    pumpFor(50);

    reopen();
    const fs::path copy = demo() / "Gold/Common_Res" / twin.kind / twin.chosen;
    EXPECT_EQ(read(fs::relative(copy, demo()).string()), read(twin.from));
    EXPECT_NE(read(twin.customizeFile).find(twin.chosen), std::string::npos);
    EXPECT_EQ(
        vkt_test::changedContents(defaults, vkt_test::treeContents(plat::fromUtf8((demo() / "default").string()))),
        std::vector<std::string>{});
  }
  fs::remove_all(elsewhere);
}

}  // namespace
