// The theme editor on a copy of the example refuses, at the edit, a source
// file picked outside the item's project folder (the item would refuse the
// record on its next open): in the record dialog's OK and in the record's
// file picker, with a box naming the file and the folder; nothing changes.
#include <gtest/gtest.h>

#include "platform/fs.h"
#include "studio_fixture.h"
#include "ui/editors/vdd/new_record_dlg.h"
#include "ui/editors/vdd/source_doc.h"
#include "ui/editors/vdd/source_form_view.h"
#include "ui/shell/choosers.h"
#include "ui/shell/ws_tree.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;

const std::wstring kLeavingRs = L"\\Solution\\default\\Common\\theme\\rs_list";

TEST_F(ExampleStudioTest, TheThemeEditorRefusesAFileOutsideItsProject) {
  const wxTreeItemId node = GetWorkspaceWnd()->GetTreeWrapper()->GetItemByPath(kLeavingRs);
  ASSERT_TRUE(node.IsOk());
  ASSERT_EQ(GetWorkspaceWnd()->OnAPOpenNode(node), 1);
  pumpFor(50);
  CSourceFormView* rs = nullptr;
  for (wxDocument* doc : GetAPDocManager()->GetDocumentsVector()) {
    auto* source = dynamic_cast<CSourceDoc*>(doc);
    if (source != nullptr && source->GetNodePath() == kLeavingRs) rs = source->FirstView();
  }
  ASSERT_NE(rs, nullptr);
  ASSERT_TRUE(rs->SelectAndShow(L"RS_DEMO_MAIN"));
  const wxString file = rs->GetSourceEdit()->GetValue();
  const wxString header = rs->GetHeaderEdit()->GetValue();
  const std::wstring outside = dir.write(L"victim.rs", "x");

  // The record dialog's OK.
  boxes.clear();
  CVKTNewRecordDlg dlg(nullptr, rs->GetDocument()->Model(), {}, {});
  dlg.GetIdEdit()->SetValue("RS_NEW");
  dlg.GetFileEdit()->SetValue(outside);
  dlg.GetHeaderEdit()->SetValue(header);
  dlg.OnOK();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.Find(outside), wxNOT_FOUND);
  EXPECT_NE(boxes[0].text.Find("outside the folder"), wxNOT_FOUND);
  EXPECT_EQ(dlg.GetFinishCode(), 0);
  dlg.Destroy();

  // The record's file picker.
  boxes.clear();
  SetFileChooserHandler([&](const wxString&, const wxString&, long, const wxString&) { return wxString(outside); });
  EXPECT_FALSE(rs->OnBrowseSourceFile());
  SetFileChooserHandler({});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.Find(outside), wxNOT_FOUND);
  EXPECT_EQ(rs->GetSourceEdit()->GetValue(), file);
  EXPECT_FALSE(rs->GetDocument()->IsModified());
  EXPECT_TRUE(rs->GetDocument()->Model().Changes().empty());
}

}  // namespace
