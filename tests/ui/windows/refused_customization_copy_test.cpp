// Silver's view-definition editor over a customize item file that did not
// load (cut in half): "Add Silver (On Default)" on VDD_DEMO_MAIN copies the
// base record's source into Silver's resource folder; Ctrl+S is refused
// (the box names the file that did not load) and the copy is gone; after
// the editor is closed without a save, nothing in the folder changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <wx/uiaction.h>

#include "customer_group_road.h"
#include "menu_choice.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "real_input.h"
#include "record_rows.h"
#include "studio_fixture.h"
#include "tree_edits.h"
#include "ui/editors/vdd/new_record_dlg.h"
#include "ui/editors/vdd/source_form_view.h"

namespace refused_customization_copy {

using namespace vkt::ui;
using namespace vkt_ui_test;
namespace fs = std::filesystem;

class RefusedCustomizationCopyTest : public ExampleStudioTest {};

TEST_F(RefusedCustomizationCopyTest, ACopyMadeForARefusedFirstCustomizationIsGone) {
  makeCustomerGroup(L"Silver", "Common");
  const fs::path demo = fs::path(plat::toUtf8(solution)).parent_path();
  const std::wstring damaged = plat::fromUtf8((demo / "Silver/Common/project/vdd/vdf_list.xml").string());
  std::string bytes;
  ASSERT_TRUE(plat::readFile(damaged, bytes));
  ASSERT_TRUE(plat::writeFileAtomic(damaged, bytes.substr(0, bytes.size() / 2)));
  reopen();
  const auto before = vkt_test::treeContents(plat::fromUtf8(demo.string()));

  const std::wstring node = L"\\Solution\\Silver\\Common\\vdd\\vdf_list";
  const wxTreeItemId item = FindWorkspaceItem(node);
  ASSERT_TRUE(item.IsOk());
  DoubleClickTreeItem(GetWorkspaceWnd()->GetTree(), item);
  ASSERT_TRUE(pumpUntil([&] { return OpenDocOf(node) != nullptr; }, 5000));
  pumpFor(100);
  auto* view = dynamic_cast<CSourceFormView*>(OpenDocOf(node)->GetFirstView());
  ASSERT_NE(view, nullptr);
  SourceDocRecord base;
  ASSERT_TRUE(view->Doc().GetRecord(L"VDD_DEMO_MAIN", base));
  // "Add Silver (On Default)" with the base record's own source: the
  // dialog copies it into Silver's resource folder.
  std::wstring copy;
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    auto* dlg = dynamic_cast<CVKTNewRecordDlg*>(&d);
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    dlg->GetFileEdit()->SetValue(plat::toNativeSeparators(base.baseFile));
    dlg->OnOK();
    copy = dlg->GetFile();
    return dlg->GetFinishCode();
  });
  {
    MenuChoice popup(ID_DELTALIST_ADD_DELTA_ON_BASE);
    ClickRecordRow(view->GetList(CSourceFormView::LIST_ACTIVE), "VDD_DEMO_MAIN", wxMOUSE_BTN_RIGHT);
  }
  CWSFrame::SetDialogRunner({});
  ASSERT_EQ(view->Doc().GetRecordState(L"VDD_DEMO_MAIN"), SRC_STATE_DELTA_ON_BASE);
  ASSERT_TRUE(copy.find(L"/Silver/") != std::wstring::npos) << plat::toUtf8(copy);
  ASSERT_TRUE(plat::exists(copy));

  boxes.clear();
  ASSERT_TRUE(FocusWindow(view->GetFilterEdit()));
  wxUIActionSimulator().Char('s', wxMOD_CONTROL);
  ASSERT_TRUE(pumpUntil([&] { return !boxes.empty(); }, 5000));
  EXPECT_NE(boxes.back().text.ToStdWstring().find(plat::toNativeSeparators(damaged)), std::wstring::npos)
      << boxes.back().text;
  EXPECT_FALSE(plat::exists(copy));
  EXPECT_TRUE(view->GetDocument()->IsModified());

  GetAPDocManager()->CloseDocuments(true);
  pumpFor(50);
  Solution_setModified(0);
  g_app->OnCloseSolution();
  pumpFor(20);
  EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(plat::fromUtf8(demo.string()))),
            std::vector<std::string>{});
}

}  // namespace refused_customization_copy
