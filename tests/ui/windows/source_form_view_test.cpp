// The VDF and theme editors in the running studio: the example's items
// opened from the workspace tree, edited, saved, closed and opened again;
// the record list's refusals, Find and the new-record dialog's checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include <wx/clipbrd.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

#include "libcommon/comm_ini.h"
#include "libcommon/comm_process.h"
#include "libcommon/langcode.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "customer_group_road.h"
#include "menu_choice.h"
#include "studio_fixture.h"
#include "support/desktop_opener.h"
#include "ui/shell/choosers.h"
#include "window_shot.h"
#include "ui/controls/input_dlg.h"
#include "ui/editors/theme/xtheme_view.h"
#include "ui/editors/vdd/cate_setting_dlg.h"
#include "ui/editors/vdd/new_record_dlg.h"
#include "ui/logic/ws_popup.h"
#include "ui/logic/commands.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/vdf_code_logic.h"
#include "ui/editors/vdd/source_form_view.h"
#include "ui/shell/find_dlg.h"
#include "ui/shell/ws_tree.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;

const std::wstring kVdf = L"\\Solution\\system\\global\\vdd\\vdf_list";
const std::wstring kRs = L"\\Solution\\default\\Common\\theme\\rs_list";

namespace fs = std::filesystem;

class SourceEditorTest : public StudioTest {
 protected:
  // The program folder as it ships (its DTD, the studio page, the INI
  // files and templates), with the stand-in of the ID converter.
  void SetUp() override {
    StudioTest::SetUp();
    if (g_app == nullptr) return;
    previousProgramDir_ = plat::programDir();
    const fs::path to = plat::toUtf8(program_.path());
    vkt_test::copyProgramFiles(to);
    const fs::path resources = fs::path(plat::toUtf8(vkt_test::toolsDir())) / "../../resources";
    for (const char* file : {"ViewDefinitionLanguage.dtd", "VKTVDD.html"}) fs::copy_file(resources / file, to / file);
    fs::create_directories(to / "Morvic");
    fs::copy_file(plat::toUtf8(vkt_test::toolsDir() + L"/kelvash.sh"), to / "Morvic" / "Kelvash");
    Ini_setString(program_.file(L"VKT.INI"), L"VKT2", L"VKT2_BUILD", L"0");
    plat::setProgramDirOverride(program_.path());
    LangCode_load();
  }
  void TearDown() override {
    if (g_app != nullptr) {
      CWSFrame::SetDialogRunner({});
      GetAPDocManager()->CloseDocuments(true);
    }
    StudioTest::TearDown();
    if (g_app == nullptr) return;
    plat::setProgramDirOverride(previousProgramDir_);
    LangCode_load();
  }

  // Selects the node in the workspace tree and runs its "Build"; answers the
  // message pane's text once the build has ended.
  std::wstring buildNode(const std::wstring& node) {
    const wxTreeItemId item = GetWorkspaceWnd()->GetTreeWrapper()->GetItemByPath(node);
    EXPECT_TRUE(item.IsOk());
    GetWorkspaceWnd()->GetTree()->SelectItem(item);
    GetMessageWnd()->ClearText();
    const std::size_t windows = wxTopLevelWindows.GetCount();
    wxCommandEvent command(wxEVT_MENU, toWxId(32884));
    GetMainFrame()->GetEventHandler()->ProcessEvent(command);
    EXPECT_TRUE(pumpUntil([&] {
      const std::wstring text = GetMessageWnd()->GetText();
      return (text.find(L"Build succeeded !") != std::wstring::npos ||
              text.find(L"Build failed !") != std::wstring::npos) &&
             wxTopLevelWindows.GetCount() == windows;
    }, 120000));
    return GetMessageWnd()->GetText();
  }
  // The first file of that name below the open solution's folder whose
  // path holds `part`.
  std::string readOutput(const std::string& name, const std::string& part = {}) const {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(plat::toUtf8(solution)).parent_path())) {
      if (entry.path().filename() == name && entry.path().string().find(part) != std::string::npos) {
        std::string bytes;
        plat::readFile(plat::fromUtf8(entry.path().string()), bytes);
        return bytes;
      }
    }
    return {};
  }

  // Opens the item as a double-click in the workspace tree does.
  CSourceFormView* open(const std::wstring& node) {
    const wxTreeItemId item = GetWorkspaceWnd()->GetTreeWrapper()->GetItemByPath(node);
    EXPECT_TRUE(item.IsOk());
    if (!item.IsOk() || GetWorkspaceWnd()->OnAPOpenNode(item) != 1) return nullptr;
    pumpFor(50);
    for (wxDocument* doc : GetAPDocManager()->GetDocumentsVector()) {
      auto* source = dynamic_cast<CSourceDoc*>(doc);
      if (source != nullptr && source->GetNodePath() == node) return source->FirstView();
    }
    return nullptr;
  }

  // The item's editor with the record shown; null when either fails.
  CSourceFormView* openShowing(const std::wstring& node, const std::wstring& id) {
    CSourceFormView* view = open(node);
    return view != nullptr && view->SelectAndShow(id) ? view : nullptr;
  }

  void closeAll() {
    GetAPDocManager()->CloseDocuments(true);
    pumpFor(50);
  }

  // "Add <group> (On Default)" on the base record `id` in `view`'s Active
  // tab with `file` given in the new-record dialog, its OK, a real Ctrl+S,
  // then the solution closed and opened again; the boxes the dialog's OK
  // showed are `refusals`.
  void customizeOnDefaultAndReopen(CSourceFormView* view, const char* id, const std::string& file,
                                   std::vector<std::string>& refusals) {
    view->GetTabs()->SetSelection(CSourceFormView::LIST_ACTIVE);
    CWSFrame::SetDialogRunner([&](wxDialog& d) {
      auto* dlg = dynamic_cast<CVKTNewRecordDlg*>(&d);
      if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
      dlg->GetFileEdit()->SetValue(file);
      const std::size_t before = boxes.size();
      dlg->OnOK();
      for (std::size_t i = before; i < boxes.size(); ++i) refusals.push_back(boxes[i].text.ToStdString());
      return boxes.size() == before ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
    });
    {
      MenuChoice popup(ID_DELTALIST_ADD_DELTA_ON_BASE);
      CDeltaTreeList* active = view->GetList(CSourceFormView::LIST_ACTIVE);
      active->HandleRightClick(active->FindItem(id, true));
    }
    CWSFrame::SetDialogRunner({});
    ASSERT_EQ(refusals, std::vector<std::string>{});
    ASSERT_EQ(view->Doc().GetRecordState(plat::fromUtf8(id)), SRC_STATE_DELTA_ON_BASE);
    ASSERT_TRUE(view->GetDocument()->IsModified());
    wxUIActionSimulator keys;
    ASSERT_TRUE(FocusWindow(view->GetFilterEdit()));
    keys.Char('s', wxMOD_CONTROL);
    ASSERT_TRUE(pumpUntil([&] { return !view->GetDocument()->IsModified(); }, 5000));
    closeAll();
    g_app->OnCloseSolution();
    pumpFor(20);
    openSolution();
  }

  vkt_test::TempDir program_;
  std::wstring previousProgramDir_;


};

TEST_F(SourceEditorTest, BothEditorsOpenFromTheTreeEditSaveAndReopen) {
  openDemo();

  // Theme: assign a compile option to RS_DEMO_MAIN and save with the editor's save.
  CSourceFormView* rs = open(kRs);
  ASSERT_NE(rs, nullptr);
  EXPECT_EQ(rs->GetTabs()->GetPageCount(), 1u);
  EXPECT_EQ(rs->GetTabs()->GetPageText(0), "Default");
  EXPECT_EQ(rs->GetCodePage(), nullptr);
  ASSERT_TRUE(rs->SelectAndShow(L"RS_DEMO_MAIN"));
  // The row goes in as ">>" records it.
  const std::wstring option = L"DEMO_FEATURE";
  rs->GetOptionPanel().AssignEntry(option);
  EXPECT_EQ(rs->GetOptionPanel().AssignedRows(), std::vector<std::wstring>{option});
  EXPECT_EQ(rs->GetResultEdit()->GetValue(), "(" + option + ")");
  EXPECT_TRUE(rs->GetDocument()->IsModified());
  EXPECT_TRUE(saveWindowShot("theme-editor.png", rs->GetFrame()));
  ASSERT_TRUE(rs->GetDocument()->DoFileSave());
  EXPECT_FALSE(rs->GetDocument()->IsModified());
  closeAll();
  rs = open(kRs);
  ASSERT_NE(rs, nullptr);
  ASSERT_TRUE(rs->SelectAndShow(L"RS_DEMO_MAIN"));
  EXPECT_EQ(rs->GetOptionPanel().AssignedRows(), std::vector<std::wstring>{option});
  closeAll();

  // VDF: change the code page's text, rename the record, save, reopen.
  CSourceFormView* vdf = open(kVdf);
  ASSERT_NE(vdf, nullptr);
  ASSERT_TRUE(vdf->SelectAndShow(L"VDD_DEMO_MAIN"));
  wxStyledTextCtrl* code = vdf->GetCodePage();
  ASSERT_NE(code, nullptr);
  EXPECT_NE(code->GetText().Find("DemoMain"), wxNOT_FOUND);
  const std::wstring file = plat::toNativeSeparators(vdf->GetSourceEdit()->GetValue().ToStdWstring());
  code->AppendText("<!-- edited -->\n");
  EXPECT_TRUE(vdf->GetDocument()->IsModified());
  CWSFrame::SetDialogRunner([](wxDialog& d) {
    auto* input = dynamic_cast<CInputDlg*>(&d);
    if (input == nullptr) return static_cast<int>(wxID_CANCEL);
    input->GetEdit()->SetValue("VDD_DEMO_HOME");
    input->OnOK();
    return static_cast<int>(wxID_OK);
  });
  ASSERT_TRUE(vdf->OnRename());
  EXPECT_EQ(vdf->ShownId(), L"VDD_DEMO_HOME");
  EXPECT_TRUE(saveWindowShot("vdf-editor.png", vdf->GetFrame()));
  ASSERT_TRUE(vdf->GetDocument()->DoFileSave());
  std::string bytes;
  ASSERT_TRUE(plat::readFile(file, bytes));
  EXPECT_NE(bytes.find("<!-- edited -->\n"), std::string::npos);
  closeAll();
  vdf = open(kVdf);
  ASSERT_NE(vdf, nullptr);
  EXPECT_FALSE(vdf->GetList(CSourceFormView::LIST_BASE)->FindItem("VDD_DEMO_MAIN", true).IsOk());
  ASSERT_TRUE(vdf->SelectAndShow(L"VDD_DEMO_HOME"));
  EXPECT_NE(vdf->GetCodePage()->GetText().Find("<!-- edited -->"), wxNOT_FOUND);
  closeAll();

  // The builds take what the editors saved: the theme's data of Common, and
  // the global project's view list under the record's new name.
  std::wstring pane = buildNode(L"\\Solution\\default\\Common");
  EXPECT_NE(pane.find(L"Build succeeded !"), std::wstring::npos) << plat::toUtf8(pane);
  EXPECT_FALSE(readOutput("THEME.CUS").empty());
  pane = buildNode(L"\\Solution\\system\\global");
  EXPECT_NE(pane.find(L"Build succeeded !"), std::wstring::npos) << plat::toUtf8(pane);
  const std::string header = readOutput("vdf_data.h", "system/global/out_data");
  EXPECT_NE(header.find("#if defined(VKT_DEMO_VDF_PARSER)\r\nVDD_DEMO_HOME, \r\n#endif\r\n"), std::string::npos)
      << header;
  EXPECT_EQ(header.find("VDD_DEMO_MAIN"), std::string::npos);
}

// The fault pinned: on the example the theme editor's Available list was
// empty, so ">>" could never be pressed: the global project named no option
// readme, the one source of the options offered for assignment. The
// example now names one; the theme editor, opened with the workspace's
// command, offers its options, enables the record's commands and saves
// the assignment into the item file, while a save without a change leaves
// the file as it was.
TEST_F(SourceEditorTest, TheExamplesThemeEditorOffersTheProjectsOptionsAndSavesAnAssignment) {
  openDemo();
  const std::wstring item = fs::path(plat::toUtf8(solution)).parent_path().wstring() +
                            L"/default/Common/project/theme/rs_list.xml";
  std::string before;
  ASSERT_TRUE(plat::readFile(item, before));

  // The workspace's open command on the selected item, as a double click
  // in the tree posts it.
  const wxTreeItemId node = GetWorkspaceWnd()->GetTreeWrapper()->GetItemByPath(kRs);
  ASSERT_TRUE(node.IsOk());
  GetWorkspaceWnd()->GetTree()->SelectItem(node);
  GetWorkspaceWnd()->Post(WorkspaceRequest{WS_OPEN_NODE});
  CSourceFormView* rs = nullptr;
  ASSERT_TRUE(pumpUntil([&] {
    for (wxDocument* doc : GetAPDocManager()->GetDocumentsVector()) {
      if (auto* source = dynamic_cast<CSourceDoc*>(doc); source != nullptr && source->GetNodePath() == kRs) {
        rs = source->FirstView();
      }
    }
    return rs != nullptr;
  }));

  // A save without a change writes the item file as it was.
  ASSERT_TRUE(rs->GetDocument()->DoFileSave());
  std::string after;
  ASSERT_TRUE(plat::readFile(item, after));
  EXPECT_EQ(after, before);

  ASSERT_TRUE(rs->SelectAndShow(L"RS_DEMO_MAIN"));
  // The record's commands of a base project: the two file pickers; the
  // theme form has no "Rename" or "Open File".
  std::vector<wxButton*> buttons;
  std::function<void(wxWindow*)> collect = [&](wxWindow* w) {
    if (auto* b = dynamic_cast<wxButton*>(w); b != nullptr && b->IsShown()) buttons.push_back(b);
    for (wxWindow* child : w->GetChildren()) collect(child);
  };
  collect(rs->GetFrame());
  std::vector<std::pair<std::string, bool>> states;
  for (wxButton* b : buttons) states.emplace_back(b->GetLabel().ToStdString(), b->IsEnabled());
  EXPECT_EQ(states, (std::vector<std::pair<std::string, bool>>{
                        {"Submit", true}, {"...", true}, {"...", true}, {">>", false}, {"<<", false}}));

  // Available: the options the global project's readme offers, in name order.
  const CompileOptionPanel::Parts& parts = rs->GetOptionPanel().GetParts();
  std::vector<std::wstring> available;
  for (int i = 0; i < parts.available->GetItemCount(); ++i) available.push_back(parts.available->GetItemText(i).ToStdWstring());
  EXPECT_EQ(available, (std::vector<std::wstring>{L"DEMO_EXTRA", L"DEMO_EXTRA_TUNES", L"DEMO_FEATURE"}));

  // The user clicks DEMO_FEATURE: its comment shows and ">>" comes on; ">>"
  // assigns it.
  const long row = parts.available->FindItem(-1, "DEMO_FEATURE");
  ASSERT_GE(row, 0);
  parts.available->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  rs->GetOptionPanel().OnAvailableClick(static_cast<int>(row));
  EXPECT_NE(rs->GetDescriptionEdit()->GetValue().Find("the demo feature"), wxNOT_FOUND);
  ASSERT_TRUE(parts.assign->IsEnabled());
  wxCommandEvent press(wxEVT_BUTTON, parts.assign->GetId());
  press.SetEventObject(parts.assign);
  parts.assign->GetEventHandler()->ProcessEvent(press);
  EXPECT_EQ(rs->GetOptionPanel().AssignedRows(), std::vector<std::wstring>{L"DEMO_FEATURE"});
  EXPECT_EQ(rs->GetResultEdit()->GetValue(), "(DEMO_FEATURE)");
  EXPECT_TRUE(rs->GetDocument()->IsModified());

  ASSERT_TRUE(rs->GetDocument()->DoFileSave());
  ASSERT_TRUE(plat::readFile(item, after));
  EXPECT_NE(after.find("<option>DEMO_FEATURE</option>"), std::string::npos) << after;
  closeAll();
}

// A customer group made with the tree's commands: its view-definition
// editor opens in the customer's mode and shows the base project's record
// read-only on the base side: ">>" and "<<" stay off for it.
TEST_F(SourceEditorTest, ACustomerProjectsVdfEditorLeavesTheBaseRecordsAlone) {
  openDemo();
  const std::wstring silver = L"\\Solution\\Silver\\Common\\vdd\\vdf_list";
  makeCustomerGroup(L"Silver", "Common");
  ASSERT_TRUE(FindWorkspaceItem(silver).IsOk());
  CSourceFormView* vdf = openShowing(silver, L"VDD_DEMO_MAIN");
  ASSERT_NE(vdf, nullptr);
  EXPECT_EQ(vdf->Doc().GetProjectMode(), Side::Delta);
  const CompileOptionPanel::Parts& parts = vdf->GetOptionPanel().GetParts();
  const long row = parts.available->FindItem(-1, "DEMO_FEATURE");
  ASSERT_GE(row, 0);
  parts.available->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  vdf->GetOptionPanel().OnAvailableClick(static_cast<int>(row));
  EXPECT_FALSE(parts.assign->IsEnabled());
  EXPECT_FALSE(parts.remove->IsEnabled());
  EXPECT_FALSE(vdf->GetDocument()->IsModified());

  // The customer customizes it on side 2: "Add Silver (On Default)" with
  // the base record's VDF file takes a copy of it into Silver's own folder;
  // Ctrl+S writes Silver's customize file, and after a reopen the record is
  // Silver's while the base project's files keep every byte.
  const fs::path demo = fs::path(plat::toUtf8(solution)).parent_path();
  const std::string baseVdf = (demo / "system/global_Res/vdf/main/demo_main.vdf").string();
  std::map<std::string, std::string> base;
  for (const char* file : {"default/Common/project/vdd/vdf_list.xml", "system/global_Res/vdd/vdf_list.xml"})
    ASSERT_TRUE(plat::readFile(plat::fromUtf8((demo / file).string()), base[file]));
  ASSERT_TRUE(plat::readFile(plat::fromUtf8(baseVdf), base["vdf"]));
  std::vector<std::string> refusals;
  customizeOnDefaultAndReopen(vdf, "VDD_DEMO_MAIN", baseVdf, refusals);
  if (HasFatalFailure()) return;

  std::string own;
  ASSERT_TRUE(plat::readFile(plat::fromUtf8((demo / "Silver/Common/project/vdd/vdf_list.xml").string()), own));
  EXPECT_NE(own.find("<id>VDD_DEMO_MAIN</id>"), std::string::npos) << own;
  EXPECT_NE(own.find("<file>demo_main.vdf</file>"), std::string::npos) << own;
  for (const auto& [file, bytes] : base) {
    std::string after;
    ASSERT_TRUE(plat::readFile(plat::fromUtf8(file == "vdf" ? baseVdf : (demo / file).string()), after));
    EXPECT_EQ(after, bytes) << file;
  }
  vdf = openShowing(silver, L"VDD_DEMO_MAIN");
  ASSERT_NE(vdf, nullptr);
  EXPECT_EQ(vdf->Doc().GetRecordState(L"VDD_DEMO_MAIN"), SRC_STATE_DELTA_ON_BASE);
  SourceDocRecord read;
  ASSERT_TRUE(vdf->Doc().GetRecord(L"VDD_DEMO_MAIN", read));
  EXPECT_TRUE(plat::exists(read.deltaFile)) << plat::toUtf8(read.deltaFile);
  EXPECT_NE(plat::toUtf8(read.deltaFile).find("Silver"), std::string::npos) << plat::toUtf8(read.deltaFile);
  closeAll();
}

// Gold takes its theme category from its base project without a file of
// its own: "Add Gold (On Default)" on RS_DEMO_MAIN in the Active tab with an
// RS file, OK and Ctrl+S make Gold's theme customize files and list them in
// Gold's project file; after a reopen the record is Gold's, and the base
// project's file keeps every byte.
TEST_F(SourceEditorTest, TheFirstCustomizationOfACustomerThemeIsWrittenIntoFilesOfItsOwn) {
  openDemo();
  const fs::path demo = fs::path(plat::toUtf8(solution)).parent_path();
  const std::wstring gold = L"\\Solution\\Gold\\Common\\theme\\rs_list";
  std::string base;
  ASSERT_TRUE(plat::readFile(plat::fromUtf8((demo / "default/Common/project/theme/rs_list.xml").string()), base));
  CSourceFormView* rs = open(gold);
  ASSERT_NE(rs, nullptr);
  EXPECT_EQ(rs->Doc().GetProjectMode(), Side::Delta);
  std::vector<std::string> refusals;
  customizeOnDefaultAndReopen(rs, "RS_DEMO_MAIN", plat::toUtf8((demo / "default/Common/rs/demo_main.rs").wstring()),
                              refusals);
  if (HasFatalFailure()) return;

  std::string project, own, after;
  ASSERT_TRUE(plat::readFile(plat::fromUtf8((demo / "Gold/Common/Common.xml").string()), project));
  EXPECT_NE(project.find("<category type=\"theme\">.\\project\\Themes</category>"), std::string::npos) << project;
  ASSERT_TRUE(plat::readFile(plat::fromUtf8((demo / "Gold/Common/project/theme/rs_list.xml").string()), own));
  EXPECT_NE(own.find("<id>RS_DEMO_MAIN</id>"), std::string::npos) << own;
  ASSERT_TRUE(plat::readFile(plat::fromUtf8((demo / "default/Common/project/theme/rs_list.xml").string()), after));
  EXPECT_EQ(after, base);
  rs = open(gold);
  ASSERT_NE(rs, nullptr);
  EXPECT_EQ(rs->Doc().GetRecordState(L"RS_DEMO_MAIN"), SRC_STATE_DELTA_ON_BASE);
  closeAll();
}

TEST_F(SourceEditorTest, TheCodePageOffersNamesTemplatesIdListsAndFind) {
  openDemo();
  CSourceFormView* vdf = openShowing(kVdf, L"VDD_DEMO_MAIN");
  ASSERT_NE(vdf, nullptr);
  CVddPageCode* page = vdf->GetCodePanel();
  ASSERT_NE(page, nullptr);
  wxStyledTextCtrl* e = page->GetEditor();
  EXPECT_TRUE(page->GetViewList()->IsShown());
  EXPECT_EQ(e->GetLexer(), wxSTC_LEX_XML);
  EXPECT_EQ(e->StyleGetForeground(wxSTC_H_TAG), wxColour(0, 0, 255));
  EXPECT_EQ(e->StyleGetForeground(wxSTC_H_DOUBLESTRING), wxColour(0xFF, 0x80, 0x40));
  EXPECT_FALSE(vdf->GetDocument()->IsModified());

  // "<" offers the element names; they narrow without regard to case.
  e->DocumentEnd();
  e->AddText("\n<");
  page->OnCharAdded('<');
  EXPECT_TRUE(e->AutoCompActive());
  e->AutoCompSelect("vi");
  EXPECT_EQ(e->AutoCompGetCurrent(), 9);  // "View"
  e->AutoCompCancel();
  // Typing marks the document and the record.
  EXPECT_TRUE(vdf->GetDocument()->IsModified());
  CDeltaTreeList* list = vdf->GetList(CSourceFormView::LIST_BASE);
  EXPECT_EQ(list->GetTreeCtrl()->GetItemText(list->FindItem("VDD_DEMO_MAIN", true), 1), "*");

  // "<Image" and a blank show the tip; Tab completes the line.
  e->AddText("Image ");
  page->OnCharAdded(' ');
  EXPECT_TRUE(e->CallTipActive());
  ASSERT_TRUE(page->IsTipPending());
  e->AddText("\t");
  page->InsertTemplateRest();
  EXPECT_FALSE(page->IsTipPending());
  EXPECT_EQ(e->GetCurLine(), "<Image Id=\"\"/>");
  // "View" and a blank at a line start, then Enter: the rest from "ClsID".
  e->AddText("\nView ");
  page->OnCharAdded(' ');
  e->AddText("\n");
  page->OnCharAdded('\n');
  EXPECT_TRUE(e->GetText().EndsWith("<Image Id=\"\"/>\nView ClsID=\"\" Id=\"\" LayoutType=\"\">\n</View>"))
      << e->GetText();
  // No tip for "view ", nor beyond the part of a line the page reads.
  for (const std::string& line : {std::string("view "), std::string(1019, ' ') + "<View "}) {
    e->DocumentEnd();
    e->AddText("\n" + line);
    page->OnCharAdded(' ');
    EXPECT_FALSE(page->IsTipPending()) << line.size();
  }

  // The ID lists and the jump.
  e->DocumentEnd();
  e->AddText("\n<View ClsID=\"C\" Id=\" V_HOME \" LayoutType=\"\">\n</View>\n<Model ClsID=\"M\" Id=\"M_ONE\">\n</Model>\n");
  page->FillIdList(page->GetViewList(), "View");
  EXPECT_NE(page->GetViewList()->FindString("V_HOME"), wxNOT_FOUND);
  page->FillIdList(page->GetModelList(), "Model");
  ASSERT_EQ(page->GetModelList()->GetCount(), 1u);
  EXPECT_EQ(page->GetModelList()->GetString(0), "M_ONE");
  e->GotoPos(0);
  page->GotoId("View", "V_HOME");
  EXPECT_EQ(e->GetSelectedText(), "View");
  EXPECT_NE(e->GetLine(e->LineFromPosition(e->GetSelectionStart())).Find("V_HOME"), wxNOT_FOUND);

  // With the code page focused, Find searches the text.
  vdf->SetFocusList(CSourceFormView::FOCUS_CODE);
  e->GotoPos(0);
  EXPECT_EQ(vdf->Find("M_ONE", true, false, true), 1);
  EXPECT_EQ(e->GetSelectedText(), "M_ONE");
  // Ctrl+F hands Find the focused page's selection ("M_ONE" now), unless it
  // holds 1,024 bytes or more.
  wxString given;
  e->SetFocus();
  pumpFor(100);
  if (wxWindow::FindFocus() == e) {
    EXPECT_TRUE(vdf->FindDialogText(given));
    EXPECT_EQ(given, "M_ONE");
    if (GetMainFrame()->GetFindDialog() == nullptr) {
      wxUIActionSimulator keys;
      keys.Char('F', wxMOD_CONTROL);
      pumpFor(200);
      ASSERT_NE(GetMainFrame()->GetFindDialog(), nullptr);
      EXPECT_EQ(GetMainFrame()->GetFindDialog()->GetFindString(), "M_ONE");
    }
  }
  e->SetSelection(0, 1023);
  EXPECT_EQ(page->FindText().length(), 1023u);
  e->SetSelection(0, 1024);
  EXPECT_EQ(page->FindText(), "");
  vdf->GetList(CSourceFormView::LIST_BASE)->SetFocus();
  pumpFor(50);
  EXPECT_FALSE(vdf->FindDialogText(given));
  if (GetMainFrame()->GetFindDialog() != nullptr) GetMainFrame()->GetFindDialog()->Hide();
  EXPECT_TRUE(saveWindowShot("vdf-code.png", vdf->GetFrame()));

  // Studio mode hides the two lists.
  auto* studio = new CVddPageCode(vdf->GetFrame(), true);
  EXPECT_FALSE(studio->GetViewList()->IsShown());
  EXPECT_FALSE(studio->GetModelList()->IsShown());
  studio->Destroy();
}

TEST_F(SourceEditorTest, ThePreviewChecksTheTextAndIdEnumFillsTheClipboard) {
  openDemo();
  CSourceFormView* vdf = openShowing(kVdf, L"VDD_DEMO_MAIN");
  ASSERT_NE(vdf, nullptr);
  const std::wstring n = plat::toNativeSeparators(vdf->GetSourceEdit()->GetValue().ToStdWstring());
  wxNotebook* pages = vdf->GetRightTabs();
  ASSERT_EQ(pages->GetPageCount(), 3u);
  EXPECT_EQ(pages->GetPageText(CSourceFormView::PAGE_PREVIEW), "Preview");
  // Without a record shown the preview checks nothing and writes nothing.
  vdf->ClearRecordDisplay();
  EXPECT_FALSE(vdf->PreviewStep());
  EXPECT_FALSE(plat::exists(L".vdf"));
  ASSERT_TRUE(vdf->SelectAndShow(L"VDD_DEMO_MAIN"));

  // A valid text: the preview shows a page of it written under the system's
  // temporary folder. It used to write N.xml beside the source and leave it
  // there; now no file at all is left beside the source.
  std::vector<plat::DirEntry> before, after;
  const std::wstring sourceDir = n.substr(0, n.rfind(L'/'));
  ASSERT_TRUE(plat::listDirectory(sourceDir, before));
  boxes.clear();
  pages->SetSelection(CSourceFormView::PAGE_PREVIEW);
  pumpFor(50);
  EXPECT_TRUE(boxes.empty());
  const std::wstring page = vdf->GetBrowserPage()->GetLastTarget();
  const std::wstring folder = vdf->GetBrowserPage()->GetPreviewFolder();
  EXPECT_EQ(page, folder + L"/demo_main.vdf.html");
  EXPECT_EQ(plat::toUtf8(folder).rfind(std::filesystem::temp_directory_path().string() + "/vkt-preview-", 0), 0u);
  std::string shown;
  ASSERT_TRUE(plat::readFile(page, shown));
  EXPECT_NE(shown.find("&lt;App name=&quot;DemoMain&quot;&gt;"), std::string::npos) << shown;
  EXPECT_FALSE(vdf->GetBrowserPage()->GetNoteLine()->IsShown());
  // The page is drawn: without a GPU the web view used to stay an empty box.
  for (wxWindow* w : vdf->GetBrowserPage()->GetChildren()) {
    auto* web = dynamic_cast<wxWebView*>(w);
    if (web == nullptr) continue;
    wxString drawn;
    for (int i = 0; i < 100 && !drawn.Contains("<App name=\"DemoMain\">"); ++i) {
      pumpFor(100);
      if (!web->RunScript("document.body.innerText", &drawn)) drawn.clear();
    }
    EXPECT_TRUE(drawn.Contains("<App name=\"DemoMain\">")) << drawn;
  }
  EXPECT_TRUE(saveWindowShot("vdf-preview.png", vdf->GetFrame()));
  ASSERT_TRUE(plat::listDirectory(sourceDir, after));
  EXPECT_EQ(after.size(), before.size());
  EXPECT_FALSE(plat::exists(n + L".xml"));
  EXPECT_FALSE(plat::exists(n + L".vdf"));
  EXPECT_FALSE(plat::exists(n + L".log"));
  // Switching to "Code" never checks.
  pages->SetSelection(CSourceFormView::PAGE_CODE);
  pumpFor(20);
  EXPECT_TRUE(boxes.empty());

  // An element the DTD does not declare: the log in the pane, the warning,
  // and "Code" again; the working copy and the log stay.
  wxString text = vdf->GetCodePage()->GetText();
  text.Replace("</App>", "<Bogus/>\n</App>");
  vdf->GetCodePage()->SetText(text);
  GetMessageWnd()->ClearText();
  pages->SetSelection(CSourceFormView::PAGE_PREVIEW);
  pumpFor(50);
  EXPECT_EQ(pages->GetSelection(), CSourceFormView::PAGE_CODE);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "DTD Checking Error!\nPlease see the log in Message Window");
  EXPECT_EQ(boxes[0].caption, "Warning");
  const std::wstring pane = GetMessageWnd()->GetText();
  EXPECT_NE(pane.find(L"====== DTD Checking ======"), std::wstring::npos);
  EXPECT_NE(pane.find(L"Bogus"), std::wstring::npos) << plat::toUtf8(pane);
  EXPECT_TRUE(plat::exists(n + L".vdf"));
  EXPECT_TRUE(plat::exists(n + L".log"));

  // "ID Enum": the converter's enumerations on the clipboard and in the box.
  boxes.clear();
  ASSERT_TRUE(vdf->OnGenerateIdEnum());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Result");
  EXPECT_TRUE(boxes[0].text.StartsWith("The following result copy to the clipboard:\n\nenum\n{\n"));
  auto clipboardText = [] {
    wxTextDataObject data;
    if (!wxTheClipboard->Open()) return wxString();
    wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    return data.GetText();
  };
  EXPECT_NE(clipboardText().Find("VIEW_ID_DEMO_MAIN,"), wxNOT_FOUND);
  // A failing converter: a warning, and the clipboard keeps what it held.
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(new wxTextDataObject("kept"));
  wxTheClipboard->Close();
  const CommEnvironment saved = commGetEnvironmentOverlay();
  CommEnvironment failing = saved;
  failing.emplace_back(L"VKT_STUB_FAIL", L"1");
  commSetEnvironmentOverlay(failing);
  boxes.clear();
  EXPECT_FALSE(vdf->OnGenerateIdEnum());
  commSetEnvironmentOverlay(saved);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Warning");
  EXPECT_EQ(clipboardText(), "kept");

  // A page that is missing says so in one line instead of an empty page.
  vdf->GetBrowserPage()->Navigate(L"/nowhere/VKTVDD.html");
  ASSERT_TRUE(vdf->GetBrowserPage()->GetNoteLine()->IsShown());
  EXPECT_EQ(vdf->GetBrowserPage()->GetNoteLine()->GetLabel(), "No preview: /nowhere/VKTVDD.html does not exist.");
  // Closing the editor removes the preview's temporary folder.
  ASSERT_TRUE(plat::exists(folder));
  closeAll();
  EXPECT_FALSE(plat::exists(folder));
}

TEST_F(SourceEditorTest, ADeltaProjectShowsItsThreeListsAndMovesOnlyPureDeltas) {
  // A customize set of the theme category in the Gold group's Common, and a
  // second customer group, Silver, whose set customises RS_DEMO_MAIN and
  // which the solution's theme pack makes the active theme.
  const std::wstring file = copyDemo(dir);
  const fs::path demo = fs::path(plat::toUtf8(file)).parent_path();
  fs::copy(demo / "Gold", demo / "Silver", fs::copy_options::recursive);
  fs::rename(demo / "Silver" / "Gold.xml", demo / "Silver" / "Silver.xml");
  auto edit = [](const fs::path& path, const std::string& after, const std::string& added) {
    std::string text;
    ASSERT_TRUE(plat::readFile(plat::fromUtf8(path.string()), text));
    ASSERT_NE(text.find(after), std::string::npos) << after;
    text.insert(text.find(after) + after.size(), added);
    ASSERT_TRUE(plat::writeFileAtomic(plat::fromUtf8(path.string()), text));
  };
  edit(demo / "demo.xml", "<res_group name=\"Gold\">.\\Gold</res_group>",
       "<res_group name=\"Silver\">.\\Silver</res_group>");
  edit(demo / "demo.xml", "<pack_list>", "<pack active=\"true\">Standard.ini</pack>");
  ASSERT_TRUE(plat::writeFileAtomic(plat::fromUtf8((demo / "theme_pack" / "demo" / "Standard.ini").string()),
                                    "[ATTRI]\r\nACTIVE=Silver\r\n[THM_LIST]\r\nTHM_00=default\r\nTHM_01=Gold\r\n"
                                    "THM_02=Silver\r\n"));
  const std::map<std::string, std::string> records{
      {"Gold", ""},
      {"Silver", "<record>\n<id>RS_DEMO_MAIN</id>\n<path>.\\rs</path>\n<file>silver_main.rs</file>\n"
                 "<hpath>.\\rs</hpath>\n<hfile>silver_main_rs.h</hfile>\n<compile_option>\n"
                 "<option>SILVER_OPT</option>\n</compile_option>\n</record>\n"}};
  for (const auto& [group, record] : records) {
    const fs::path common = demo / group / "Common";
    edit(common / "Common.xml", "<category type=\"melody\">.\\project\\Melodies</category>",
         "<category type=\"theme\">.\\project\\Themes</category>");
    ASSERT_TRUE(plat::writeFileAtomic(plat::fromUtf8((common / "project" / "Themes.xml").string()),
                                      "<?xml version=\"1.0\" encoding=\"ascii\"?>\n<xtheme_cate>\n<xheader>\n</xheader>\n"
                                      "<xdelta>\n</xdelta>\n<xdata>\n<item_list>\n<item>rs_list</item>\n</item_list>\n"
                                      "</xdata>\n</xtheme_cate>\n"));
    plat::createDirectories(plat::fromUtf8((common / "project" / "theme").string()));
    ASSERT_TRUE(plat::writeFileAtomic(plat::fromUtf8((common / "project" / "theme" / "rs_list.xml").string()),
                                      "<?xml version=\"1.0\" encoding=\"ascii\"?>\n<xtheme>\n<xheader>\n</xheader>\n"
                                      "<xdelta/>\n<xdata>\n<record_list theme=\"default\" build=\"true\">\n" +
                                          record + "</record_list>\n</xdata>\n</xtheme>\n"));
  }
  solution = file;
  GetMessageWnd()->ClearText();
  ASSERT_EQ(GetMainFrame()->OpenSolution(solution), 1);
  g_app->EnableSolutionUI();
  ASSERT_TRUE(pumpUntil([] {
    return GetWorkspaceWnd()->GetTree()->GetRootItem().IsOk() &&
           GetMessageWnd()->GetText().find(L"Load finished.\r\n") != std::wstring::npos;
  }));

  CSourceFormView* rs = open(L"\\Solution\\Gold\\Common\\theme\\rs_list");
  ASSERT_NE(rs, nullptr);
  wxNotebook* tabs = rs->GetTabs();
  ASSERT_EQ(tabs->GetPageCount(), 3u);
  EXPECT_EQ(tabs->GetPageText(0), "Default");
  EXPECT_EQ(tabs->GetPageText(1), "Gold");
  EXPECT_EQ(tabs->GetPageText(2), "Active");
  EXPECT_EQ(tabs->GetSelection(), CSourceFormView::LIST_ACTIVE);
  EXPECT_EQ(rs->GetFocusList(), CSourceFormView::LIST_ACTIVE);

  // A base record shown on "Active" shows the active theme's record: its
  // files and its options.
  ASSERT_TRUE(rs->SelectAndShow(L"RS_DEMO_MAIN"));
  EXPECT_NE(rs->GetSourceEdit()->GetValue().Find("silver_main.rs"), wxNOT_FOUND) << rs->GetSourceEdit()->GetValue();
  EXPECT_NE(rs->GetHeaderEdit()->GetValue().Find("silver_main_rs.h"), wxNOT_FOUND);
  EXPECT_EQ(rs->GetOptionPanel().AssignedRows(), std::vector<std::wstring>{L"SILVER_OPT"});

  // A record of the base cannot move.
  boxes.clear();
  EXPECT_FALSE(rs->OnTreeListDrop("RS_DEMO_MAIN", "RS_DEMO_MAIN"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Can not drag and drop the record based on Base");
  EXPECT_FALSE(rs->GetDocument()->IsModified());
  // Nor does a theme item's customize side take a record of its own (its
  // customize file only changes the records of its base file): the add is
  // refused by name, and nothing changes.
  SourceDocRecord added;
  added.id = L"RS_GOLD_EXTRA";
  added.deltaFile = plat::fromUtf8((demo / "default" / "Common" / "rs" / "extra.rs").string());
  std::wstring refusal;
  EXPECT_FALSE(rs->Doc().AddRecord(L"RS_DEMO_MAIN", Side::Delta, added, &refusal));
  EXPECT_EQ(refusal, ThemeCustomizeAddRefusal(L"RS_GOLD_EXTRA"));
  EXPECT_EQ(rs->Doc().Find(L"RS_GOLD_EXTRA"), nullptr);
  EXPECT_TRUE(rs->Doc().Changes().empty());

  // A customer project's view-definition item holds records of its own,
  // and such a record can move.
  CSourceFormView* vdf = open(L"\\Solution\\Gold\\Common\\vdd\\vdf_list");
  ASSERT_NE(vdf, nullptr);
  ASSERT_EQ(vdf->GetTabs()->GetSelection(), CSourceFormView::LIST_ACTIVE);
  SourceDocRecord own;
  own.id = L"VDD_GOLD_EXTRA";
  own.deltaFile = plat::fromUtf8((demo / "system" / "global_Res" / "vdf" / "main" / "extra.vdf").string());
  std::wstring fault;
  ASSERT_TRUE(vdf->Doc().AddRecord(L"VDD_DEMO_MAIN", Side::Delta, own, &fault)) << plat::toUtf8(fault);
  vdf->ReloadRecordLists();
  EXPECT_EQ(vdf->Doc().GetRecordState(L"VDD_GOLD_EXTRA"), SRC_STATE_PURE_DELTA);
  boxes.clear();
  EXPECT_TRUE(vdf->OnTreeListDrop("VDD_GOLD_EXTRA", "VDD_DEMO_MAIN"));
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(vdf->GetDocument()->IsModified());
  EXPECT_TRUE(vdf->GetList(CSourceFormView::LIST_ACTIVE)->FindItem("VDD_GOLD_EXTRA", true).IsOk());

  // The filter runs under its progress window and fills the three lists.
  vdf->GetFilterEdit()->SetValue("gold");
  vdf->OnSubmitFilter();
  EXPECT_TRUE(vdf->GetList(CSourceFormView::LIST_ACTIVE)->FindItem("VDD_GOLD_EXTRA", true).IsOk());
  EXPECT_FALSE(vdf->GetList(CSourceFormView::LIST_ACTIVE)->FindItem("VDD_DEMO_MAIN", true).IsOk());
  EXPECT_TRUE(vdf->GetList(CSourceFormView::LIST_DELTA)->FindItem("VDD_GOLD_EXTRA", true).IsOk());
  EXPECT_FALSE(vdf->GetList(CSourceFormView::LIST_BASE)->FindItem("VDD_DEMO_MAIN", true).IsOk());
  vdf->GetDocument()->Modify(false);
}

TEST_F(SourceEditorTest, FindDragAndTheNewRecordDialogRefuse) {
  openDemo();
  CSourceFormView* vdf = open(kVdf);
  ASSERT_NE(vdf, nullptr);
  vdf->SetFocusList(CSourceFormView::LIST_BASE);
  vdf->GetList(CSourceFormView::LIST_BASE)->GetTreeCtrl()->UnselectAll();
  boxes.clear();
  // With nothing selected there is no record to step from: nothing is found.
  EXPECT_EQ(vdf->Find("VDD", false, false, true), 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Search Down: No data found!");
  EXPECT_EQ(vdf->ShownId(), L"");

  // Dropping a record on the list's root changes nothing.
  EXPECT_FALSE(vdf->OnTreeListDrop("VDD_DEMO_MAIN", "VDF"));
  EXPECT_FALSE(vdf->GetDocument()->IsModified());

  boxes.clear();
  CVKTNewRecordDlg dlg(nullptr, vdf->GetDocument()->Model(), {}, {});
  EXPECT_EQ(dlg.GetTitle(), "Create a new VDF (Base)");
  dlg.GetIdEdit()->SetValue("VDD_DEMO_MAIN");
  dlg.OnOK();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "ID existed!");
  dlg.GetIdEdit()->SetValue("VDD_NEW");
  dlg.OnOK();
  EXPECT_EQ(boxes.back().text, "VDF file can not be empty!");
  EXPECT_EQ(dlg.GetFinishCode(), 0);
  dlg.Destroy();

  // Adding a record through the dialog puts it into the list and the item.
  vdf->SelectAndShow(L"VDD_DEMO_MAIN");
  const std::wstring source = vdf->GetSourceEdit()->GetValue().ToStdWstring();
  const std::wstring header = vdf->GetHeaderEdit()->GetValue().ToStdWstring();
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    auto* add = dynamic_cast<CVKTNewRecordDlg*>(&d);
    if (add == nullptr) return static_cast<int>(wxID_CANCEL);
    add->GetIdEdit()->SetValue("VDD_DEMO_NEW");
    add->GetFileEdit()->SetValue(source);
    add->GetHeaderEdit()->SetValue(header);
    add->OnOK();
    return add->GetFinishCode();
  });
  ASSERT_TRUE(vdf->OnDeltaListAdd(L"VDD_DEMO_MAIN"));
  EXPECT_TRUE(vdf->GetList(CSourceFormView::LIST_BASE)->FindItem("VDD_DEMO_NEW", true).IsOk());
  EXPECT_TRUE(vdf->GetDocument()->IsModified());
  ASSERT_TRUE(vdf->GetDocument()->DoFileSave());
  std::vector<std::wstring> ids;
  ASSERT_EQ(VDDItem_getList(Solution_rootNode(GetSolutionHandle()), kVdf, ids), VKT_SUCCESS);
  EXPECT_EQ(ids, (std::vector<std::wstring>{L"VDD_DEMO_MAIN", L"VDD_DEMO_NEW"}));
}

// "Open File" beside a record's header hands the header to the desktop;
// on a desktop without an opener it once did nothing and said nothing: the
// pane now names the file and says why.
TEST_F(SourceEditorTest, AHeaderThatDoesNotOpenIsNamedInThePane) {
  openDemo();
  CSourceFormView* vdf = openShowing(kVdf, L"VDD_DEMO_MAIN");
  ASSERT_NE(vdf, nullptr);
  const std::wstring header = plat::toNativeSeparators(vdf->GetHeaderEdit()->GetValue().ToStdWstring());
  ASSERT_FALSE(header.empty());
  SetReportOpener({});
  vkt_test::DesktopOpenerScope noOpener("");
  GetMessageWnd()->ClearText();
  vdf->OnOpenHeaderFile();
  EXPECT_EQ(GetMessageWnd()->GetText(),
            L"Cannot open " + header + L": no program opens files here: neither xdg-open nor gio is installed.\r\n");
  EXPECT_TRUE(boxes.empty());
}

// The RS dialog's two pickers start in the application folder of the tree
// the global project lies in (<...>/proj/sc/application/mmi/app); outside
// such a tree they have no start folder. (They once opened without one.)
TEST_F(SourceEditorTest, TheRsPickersStartInTheApplicationFolderOfTheProjectsTree) {
  struct Case {
    const wchar_t* below;  // where the example's copy lies in the test folder
    std::wstring start;
  } cases[] = {{L"proj/sc/res", dir.file(L"proj/sc/application/mmi/app/")}, {L"plain", L""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::toUtf8(c.below));
    const std::wstring folder = dir.file(std::wstring(c.below) + L"/demo");
    fs::create_directories(plat::toUtf8(dir.file(c.below)));
    vkt_test::copyExampleSolution(plat::toUtf8(folder));
    solution = folder + L"/demo.xml";
    GetMessageWnd()->ClearText();
    ASSERT_EQ(GetMainFrame()->OpenSolution(solution), 1);
    g_app->EnableSolutionUI();
    ASSERT_TRUE(pumpUntil([] {
      return GetWorkspaceWnd()->GetTree()->GetRootItem().IsOk() &&
             GetMessageWnd()->GetText().find(L"Load finished.\r\n") != std::wstring::npos;
    }));
    CSourceFormView* rs = open(kRs);
    ASSERT_NE(rs, nullptr);
    std::vector<std::wstring> starts;
    SetFileChooserHandler([&](const wxString&, const wxString&, long, const wxString& defaultPath) {
      starts.push_back(defaultPath.ToStdWstring());
      return wxString();
    });
    CWSFrame::SetDialogRunner([&](wxDialog& d) {
      auto* add = dynamic_cast<CVKTNewRecordDlg*>(&d);
      if (add == nullptr) return static_cast<int>(wxID_CANCEL);
      add->OnBrowseSource();
      add->OnBrowseHeader();
      return static_cast<int>(wxID_CANCEL);
    });
    rs->OnDeltaListAdd(L"RS_DEMO_MAIN");
    SetFileChooserHandler({});
    EXPECT_EQ(starts, (std::vector<std::wstring>{c.start, c.start}));
    closeAll();
    g_app->OnCloseSolution();
    pumpFor(20);
  }
}

TEST_F(SourceEditorTest, TheVdfCategoryOpensItsSettingDialog) {
  openDemo();
  const std::wstring cate = L"\\Solution\\system\\global\\vdd";
  const wxTreeItemId item = GetWorkspaceWnd()->GetTreeWrapper()->GetItemByPath(cate);
  ASSERT_TRUE(item.IsOk());
  GetWorkspaceWnd()->GetTree()->SelectItem(item);
  bool shown = false;
  CateSettingLists written;
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    if (auto* editor = dynamic_cast<CVddCateEditDlgDlg*>(&d)) {
      EXPECT_TRUE(editor->GetBrowseButton()->IsShown());
      editor->GetEdit()->SetValue("inc/extra");
      editor->OnOK();
      return static_cast<int>(wxID_OK);
    }
    auto* dlg = dynamic_cast<CVddCateDlg*>(&d);
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    shown = true;
    EXPECT_EQ(dlg->GetTitle(), "VDF Setting");
    // The example's list is empty: nothing is added before the grid was
    // clicked, and Add After adds nothing on an empty list.
    EXPECT_TRUE(dlg->Lists()[0].empty());
    EXPECT_FALSE(dlg->GetOKButton()->IsEnabled());
    auto pressButton = [dlg](const char* label) {
      wxWindow* b = nullptr;
      for (wxWindow* w : dlg->GetChildren())
        if (dynamic_cast<wxButton*>(w) != nullptr && w->GetLabel() == label) b = w;
      ASSERT_NE(b, nullptr) << label;
      wxCommandEvent click(wxEVT_BUTTON, b->GetId());
      click.SetEventObject(b);
      b->ProcessWindowEvent(click);
    };
    pressButton("Add After");
    EXPECT_TRUE(dlg->Lists()[0].empty());
    dlg->OnGridClick(-1);  // beside the rows
    pressButton("Add After");
    EXPECT_TRUE(dlg->Lists()[0].empty());
    EXPECT_FALSE(dlg->GetOKButton()->IsEnabled());
    pressButton("Add Before");
    EXPECT_EQ(dlg->Lists()[0], (std::deque<std::wstring>{L"inc/extra"}));
    EXPECT_TRUE(dlg->GetOKButton()->IsEnabled());
    pressButton("Add After");  // beside the rows: after the first value
    EXPECT_EQ(dlg->Lists()[0].size(), 2u);
    dlg->OnOK();
    written = dlg->Lists();
    return dlg->GetFinishCode();
  });
  GetWorkspaceWnd()->OnTreeCommand(WSCMD_OPEN_VDF);
  EXPECT_TRUE(shown);
  std::deque<std::wstring> paths;
  ASSERT_EQ(VDDCate_getIncPath(Solution_rootNode(GetSolutionHandle()), cate, paths), VKT_SUCCESS);
  EXPECT_EQ(paths, written[0]);
  EXPECT_EQ(Solution_isModified(), 1);
}

}  // namespace
