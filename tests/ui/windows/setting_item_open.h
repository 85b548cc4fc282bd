// Opening a setting item's editor as a user does, for the window tests of
// the setting editor.
#pragma once

#include <wx/string.h>

#include "studio_fixture.h"
#include "ui/controls/combo_dlg.h"
#include "ui/logic/ws_popup.h"

namespace vkt_ui_test {

// "Open Item..." on the global project's Setting category, choosing the
// item `name`; the editor's view once its document is open (null else).
template <class View>
View* OpenSettingItemView(const wxString& name) {
  const wxTreeItemId category = FindWorkspaceItem(L"\\Solution\\system\\global\\setting");
  EXPECT_TRUE(category.IsOk());
  if (!category.IsOk()) return nullptr;
  GetWorkspaceWnd()->GetTree()->SelectItem(category);
  CWSFrame::SetDialogRunner([name](wxDialog& d) {
    auto* combo = dynamic_cast<CComboDlg*>(&d);
    if (combo == nullptr) return static_cast<int>(wxID_CANCEL);
    combo->GetList()->SetStringSelection(name);
    combo->OnOK();
    return static_cast<int>(wxID_OK);
  });
  GetWorkspaceWnd()->OnTreeCommand(WSCMD_OPEN_SETTING_ITEM);
  CWSFrame::SetDialogRunner({});
  for (wxDocument* doc : GetAPDocManager()->GetDocumentsVector())
    if (auto* view = dynamic_cast<View*>(doc->GetFirstView())) return view;
  return nullptr;
}

}  // namespace vkt_ui_test
