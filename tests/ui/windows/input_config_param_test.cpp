// Input Config on a value of the example's setting item, as a user runs it:
// the Param box, which takes no input, shows the parameter OK will write
// for the chosen type, and the save writes exactly that (with the value's
// text carried into the reference of a predefined kind) and nothing else.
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

TEST_F(InputConfigParamTest, TheParamBoxShowsWhatOKWritesForEachType) {
  const fs::path demo = fs::path(plat::toUtf8(solution)).parent_path();
  auto* view = OpenSettingItemView<CXSettingFormView>("demo");
  ASSERT_NE(view, nullptr);
  const auto before = vkt_test::treeContents(plat::fromUtf8(demo.string()));
  CXSettingTreeCtrl* tree = view->GetTree();
  const wxTreeItemId volume = TreeItemNamed(tree, tree->GetRootItem(), "volume");
  ASSERT_TRUE(volume.IsOk());
  tree->SelectItem(volume);

  // What the Param box shows after each pick, the last pick then confirmed.
  struct Pick {
    const char* type;
    const char* param;  // "" when the box shows nothing
  } picks[] = {{"predefine_image_url", "image"},
               {"numeric", ""},
               {"predefine_melody_hash", "melody"},
               {"predefine_melody_url", "melody"}};
  bool shown = false;
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    auto* dlg = dynamic_cast<XSettingInputCfgDlg*>(&d);
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    shown = true;
    wxChoice* param = dlg->GetParamList();
    EXPECT_FALSE(param->IsEnabled());
    EXPECT_EQ(param->GetStringSelection(), "");  // "volume" opens as numeric
    auto* type = ControlOf<wxChoice>(*dlg, XSettingInputCfgDlg::IDC_TYPE);
    for (const Pick& p : picks) {
      SCOPED_TRACE(p.type);
      EXPECT_TRUE(type->SetStringSelection(p.type));
      wxCommandEvent pick(wxEVT_CHOICE, type->GetId());
      pick.SetInt(type->GetSelection());
      pick.SetEventObject(type);
      type->ProcessWindowEvent(pick);
      EXPECT_EQ(param->GetStringSelection(), p.param);
      EXPECT_FALSE(param->IsEnabled());
    }
    dlg->OnOK();
    return dlg->GetFinishCode();
  });
  view->OnCommand(SCMD_INPUT_CONFIG);
  CWSFrame::SetDialogRunner({});
  ASSERT_TRUE(shown);
  view->GetDocument()->Modify(true);
  ASSERT_TRUE(view->GetDocument()->Save());

  // Only the item file changed, and its "volume" line holds the type chosen,
  // the parameter the dialog showed and the value's text as the reference.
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
