// Input Config on a value of the example's setting item, as a user runs it:
// the Param box stays greyed and empty whatever type is picked, OK writes
// the parameter the type's name gives (with the value's text carried into
// the reference of a predefined kind), and the save writes that and nothing
// else.
#include <gtest/gtest.h>

#include <filesystem>

#include "setting_item_open.h"
#include "studio_fixture.h"
#include "support/solution_dir.h"
#include "ui/controls/control_of.h"
#include "ui/editors/setting/xsetting_form_view.h"
#include "ui/logic/ws_popup.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;
namespace fs = std::filesystem;

// The example open with the program's own files.
class InputConfigParamTest : public ExampleStudioTest {};

TEST_F(InputConfigParamTest, TheParamBoxStaysEmptyAndOKWritesTheParameterOfTheTypesName) {
  const fs::path demo = fs::path(plat::toUtf8(solution)).parent_path();
  auto* view = OpenSettingItemView<CXSettingFormView>("demo");
  ASSERT_NE(view, nullptr);
  const auto before = vkt_test::treeContents(plat::fromUtf8(demo.string()));
  CXSettingTreeCtrl* tree = view->GetTree();
  const wxTreeItemId volume = TreeItemNamed(tree, tree->GetRootItem(), "volume");
  ASSERT_TRUE(volume.IsOk());
  tree->SelectItem(volume);

  // Picks of types with and without a parameter in their names; the last
  // pick is confirmed.
  const char* picks[] = {"predefine_image_url", "numeric", "predefine_melody_hash", "predefine_melody_url"};
  bool shown = false;
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    auto* dlg = dynamic_cast<XSettingInputCfgDlg*>(&d);
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    shown = true;
    auto* param = ControlOf<wxChoice>(*dlg, XSettingInputCfgDlg::IDC_PARAM);
    const auto greyedAndEmpty = [param] {
      EXPECT_FALSE(param->IsEnabled());
      EXPECT_EQ(param->GetCount(), 0u);
      EXPECT_EQ(param->GetStringSelection(), "");
    };
    greyedAndEmpty();
    auto* type = ControlOf<wxChoice>(*dlg, XSettingInputCfgDlg::IDC_TYPE);
    for (const char* name : picks) {
      SCOPED_TRACE(name);
      EXPECT_TRUE(type->SetStringSelection(name));
      wxCommandEvent pick(wxEVT_CHOICE, type->GetId());
      pick.SetInt(type->GetSelection());
      pick.SetEventObject(type);
      type->ProcessWindowEvent(pick);
      greyedAndEmpty();
    }
    wxButton* ok = dlg->GetOKButton();
    EXPECT_TRUE(ok->IsEnabled());
    wxCommandEvent press(wxEVT_BUTTON, ok->GetId());
    press.SetEventObject(ok);
    ok->ProcessWindowEvent(press);
    return dlg->GetFinishCode();
  });
  view->OnCommand(SCMD_INPUT_CONFIG);
  CWSFrame::SetDialogRunner({});
  ASSERT_TRUE(shown);
  view->GetDocument()->Modify(true);
  ASSERT_TRUE(view->GetDocument()->Save());

  // Only the item file changed, and its "volume" line holds the type chosen,
  // the parameter of its name and the value's text as the reference.
  const auto after = vkt_test::treeContents(plat::fromUtf8(demo.string()));
  const std::vector<std::string> changed = vkt_test::changedContents(before, after);
  EXPECT_EQ(changed, std::vector<std::string>{"system/global_Res/setting/demo.xml"});
  const std::string& item = after.at("system/global_Res/setting/demo.xml");
  const std::size_t at = item.find("name=\"volume\"");
  ASSERT_NE(at, std::string::npos);
  const std::string line = item.substr(at, item.find('\n', at) - at);
  EXPECT_NE(line.find("input_module=\"predefine_melody_url\" input_param=\"melody\""), std::string::npos) << line;
  EXPECT_NE(line.find("ref=\"5\""), std::string::npos) << line;
}

}  // namespace
