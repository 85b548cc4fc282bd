// The String ID Manager of the base project with a customer group over it,
// worked with the pointer as a user does: default > Common > Add Resource
// Category > String Table, Save Solution; default's String ID Manager,
// Add > Single on the Common row, OK. The manager closes without a box and
// Gold's string editor shows the new ID: the base's change passed on to the
// customer group is the base's own, not a customer's change of its base.
// And a stray file that keeps the new category from being made is named in
// the box that refuses it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "customer_group_road.h"
#include "menu_choice.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "real_input.h"
#include "record_rows.h"
#include "studio_fixture.h"
#include "ui/editors/lang/lang_cate_dlg.h"
#include "ui/editors/lang/xlang_form_view.h"
#include "ui/logic/ws_popup.h"

namespace string_id_replay_window {

using namespace vkt::ui;
using namespace vkt_ui_test;

const std::wstring kDefaultLang = L"\\Solution\\default\\Common\\lang";
const std::wstring kGoldLang = L"\\Solution\\Gold\\Common\\lang";
const wchar_t* kNewId = L"TXT_LIL_N_COMMON_NEW_STRING_1";

class StringIdReplayWindowTest : public ExampleStudioTest {
 protected:
  // default > Common > Add Resource Category ..., "String Table", OK.
  static void addStringTableCategory() { addCategoryFromMenu(L"\\Solution\\default\\Common", "String Table"); }
};

// A file of the new category's name that no category lists keeps it from
// being made: the box names that file, which stays as it was.
TEST_F(StringIdReplayWindowTest, AStrayFileThatKeepsANewCategoryOutIsNamedInTheBox) {
  if (g_app == nullptr) GTEST_SKIP() << "no display";
  const std::wstring stray = plat::fromUtf8(
      (std::filesystem::path(plat::toUtf8(solution)).parent_path() / "default/Common/project/Languages.xml").string());
  ASSERT_TRUE(plat::writeFileAtomic(stray, "stray"));
  boxes.clear();
  addStringTableCategory();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.StartsWith("Add resource category fail!")) << boxes[0].text;
  EXPECT_TRUE(boxes[0].text.Contains(wxString(stray))) << boxes[0].text;
  EXPECT_FALSE(FindWorkspaceItem(kDefaultLang).IsOk());
  std::string bytes;
  EXPECT_TRUE(plat::readFile(stray, bytes));
  EXPECT_EQ(bytes, "stray");
}

TEST_F(StringIdReplayWindowTest, AddSingleInDefaultsManagerReachesGoldsStringEditorWithoutABox) {
  if (g_app == nullptr) GTEST_SKIP() << "no display";
  addStringTableCategory();
  ASSERT_TRUE(FindWorkspaceItem(kDefaultLang).IsOk());
  ASSERT_TRUE(FindWorkspaceItem(kGoldLang).IsOk());
  wxCommandEvent save(wxEVT_MENU, ID_SAVE_SOLUTION);
  GetMainFrame()->GetEventHandler()->ProcessEvent(save);
  pumpFor(100);

  boxes.clear();
  GetMessageWnd()->ClearText();
  bool ran = false;
  int code = 0;
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    auto* manager = dynamic_cast<CLangCateDlg*>(&d);
    if (ran || manager == nullptr) return static_cast<int>(wxID_CANCEL);
    ran = true;
    code = RunModalWith(*manager, [manager] {
      CDeltaTreeList* list = manager->GetList(0);
      MenuChoice add(ID_DELTALIST_ADD);
      ClickRecordRow(list, "Common", wxMOUSE_BTN_RIGHT);
      ASSERT_TRUE(pumpUntil([&] { return manager->GetCurrentId() == kNewId; }, 3000)) << manager->GetCurrentId();
      ClickWithPointer(manager->FindWindow(CLangCateDlg::IDC_OK));
    });
    return code;
  });
  ChooseFromTreeMenu(GetWorkspaceWnd()->GetTree(), FindWorkspaceItem(kDefaultLang), "String ID Manager...");
  CWSFrame::SetDialogRunner({});
  ASSERT_TRUE(ran) << "the manager did not open";
  EXPECT_EQ(code, wxID_OK);
  for (const Box& box : boxes) ADD_FAILURE() << box.text;
  const std::wstring pane = GetMessageWnd()->GetText();
  EXPECT_EQ(pane.find(L"[Error]"), std::wstring::npos) << plat::toUtf8(pane);

  // Gold's string editor of a common table of its string category (not
  // the no-translation one) shows the ID.
  const wxTreeItemId gold = FindWorkspaceItem(kGoldLang);
  ASSERT_TRUE(gold.IsOk());
  wxTreeCtrl* tree = GetWorkspaceWnd()->GetTree();
  wxTreeItemIdValue cookie;
  std::wstring tablePath;
  for (wxTreeItemId t = tree->GetFirstChild(gold, cookie); t.IsOk() && tablePath.empty();
       t = tree->GetNextChild(gold, cookie))
    if (tree->GetItemText(t) != "LANGUAGE_NT") tablePath = kGoldLang + L"\\" + tree->GetItemText(t).ToStdWstring();
  ASSERT_FALSE(tablePath.empty()) << "Gold's string category shows no common table";
  auto* view = OpenItemView<CXLangFormView>(tablePath);
  ASSERT_NE(view, nullptr) << plat::toUtf8(tablePath);
  EXPECT_TRUE(view->GetList(0)->FindItem(kNewId, true).IsOk()) << plat::toUtf8(tablePath);
}

}  // namespace string_id_replay_window
