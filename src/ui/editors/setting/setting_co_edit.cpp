/*
 * Runs the multiple compile option dialog for one named declaration and turns its outcome into the
 * caller's yes or no.
 */
#include "ui/editors/setting/setting_co_edit.h"

#include "ui/controls/multi_co_dlg.h"
#include "ui/logic/setting_decl_lists.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

bool RunSettingCompileOptionEdit(wxWindow* parent, const std::wstring& name, std::wstring& text) {
  // The edit logic gets the dialog as a callback and supplies the units. keepOriginal has to be
  // copied out here, because dlg is gone once the callback returns.
  const auto run = [](const std::wstring& item, MultiCOUnitMap& units, bool& keepOriginal) {
    CMultiCODlg dlg(nullptr);
    dlg.SetProjectMode(MULTI_CO_MODE_PLAIN);
    dlg.SetSelectedItems({item});
    dlg.SetOptionUnits(units);
    const bool ok = CWSFrame::RunDialog(dlg) == wxID_OK;
    keepOriginal = dlg.IsKeepOriginal();
    return ok;
  };
  switch (EditSettingCompileOptions(GetSettingCalls(), run, name, text)) {
    case SettingCOEdit::Changed:
      return true;
    case SettingCOEdit::TooLong:
      ShowMessageBox("The compile options are too long!", "Warning", wxOK | wxICON_WARNING, parent);
      return false;
    case SettingCOEdit::Unchanged:
      break;
  }
  return false;
}

}  // namespace vkt::ui
