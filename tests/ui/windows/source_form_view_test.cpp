// The VDF and theme editors in the running studio: the example's items
// opened from the workspace tree, edited, saved, closed and opened again;
// the record list's refusals, Find and the new-record dialog's checks.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fs.h"
#include "platform/text.h"
#include "studio_fixture.h"
#include "window_shot.h"
#include "ui/controls/input_dlg.h"
#include "ui/editors/theme/xtheme_view.h"
#include "ui/editors/vdd/cate_setting_dlg.h"
#include "ui/editors/vdd/new_record_dlg.h"
#include "ui/logic/ws_popup.h"
#include "ui/logic/solution_handle.h"
#include "ui/editors/vdd/source_form_view.h"
#include "ui/shell/ws_tree.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;

const std::wstring kVdf = L"\\Solution\\system\\global\\vdd\\vdf_list";
const std::wstring kRs = L"\\Solution\\default\\Common\\theme\\rs_list";

class SourceEditorTest : public StudioTest {
 protected:
  void TearDown() override {
    if (g_app != nullptr) {
      CWSFrame::SetDialogRunner({});
      GetAPDocManager()->CloseDocuments(true);
    }
    StudioTest::TearDown();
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

  void closeAll() {
    GetAPDocManager()->CloseDocuments(true);
    pumpFor(50);
  }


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
  // The example's option file lists no option names for "Available": the
  // row goes in as ">>" records it.
  const std::wstring option = L"DEMO_FEATURE";
  ASSERT_TRUE(rs->AddAssignedOption(option, true));
  rs->UpdateAssignedResult();
  EXPECT_EQ(rs->AssignedRows(), std::vector<std::wstring>{option});
  EXPECT_EQ(rs->GetResultEdit()->GetValue(), "(" + option + ")");
  EXPECT_TRUE(rs->GetDocument()->IsModified());
  EXPECT_TRUE(saveWindowShot("theme-editor.png", rs->GetFrame()));
  ASSERT_TRUE(rs->GetDocument()->DoFileSave());
  EXPECT_FALSE(rs->GetDocument()->IsModified());
  closeAll();
  rs = open(kRs);
  ASSERT_NE(rs, nullptr);
  ASSERT_TRUE(rs->SelectAndShow(L"RS_DEMO_MAIN"));
  EXPECT_EQ(rs->AssignedRows(), std::vector<std::wstring>{option});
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
}

TEST_F(SourceEditorTest, FindDragAndTheNewRecordDialogRefuse) {
  openDemo();
  CSourceFormView* vdf = open(kVdf);
  ASSERT_NE(vdf, nullptr);
  vdf->SetFocusList(CSourceFormView::LIST_BASE);
  boxes.clear();
  EXPECT_EQ(vdf->Find("VDD", false, false, true), 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Search Down: No data found!");
  EXPECT_EQ(boxes[0].caption, "Warning");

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
    const CateSettingLists before = dlg->Lists();
    dlg->OnAddBefore();  // no row clicked yet: nothing
    EXPECT_EQ(dlg->Lists(), before);
    EXPECT_FALSE(dlg->GetOKButton()->IsEnabled());
    dlg->OnGridClick(-1);
    dlg->OnAddBefore();
    EXPECT_EQ(dlg->Lists()[0].front(), L"inc/extra");
    EXPECT_TRUE(dlg->GetOKButton()->IsEnabled());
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
