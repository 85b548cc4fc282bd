// The String ID Manager opened as the user opens it: a right click on the
// string category in the workspace tree and "String ID Manager..." chosen;
// the test's script runs inside the dialog's modal loop.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "real_input.h"
#include "studio_fixture.h"
#include "ui/editors/lang/lang_cate_dlg.h"

namespace vkt_ui_test {

// The manager of `category` with `script` run in it once it is up; the
// dialog's code, or -1 when no manager opened.
inline int RunStringIdManager(const std::wstring& category, const std::function<void(vkt::ui::CLangCateDlg&)>& script) {
  using namespace vkt::ui;
  bool ran = false;
  int code = -1;
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    auto* manager = dynamic_cast<CLangCateDlg*>(&d);
    if (ran || manager == nullptr) return static_cast<int>(wxID_CANCEL);
    ran = true;
    code = RunModalWith(*manager, [&] { script(*manager); });
    return code;
  });
  ChooseFromTreeMenu(GetWorkspaceWnd()->GetTree(), FindWorkspaceItem(category), "String ID Manager...");
  CWSFrame::SetDialogRunner({});
  EXPECT_TRUE(ran) << "the manager did not open";
  return code;
}

}  // namespace vkt_ui_test
