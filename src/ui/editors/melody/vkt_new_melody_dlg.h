// "Create a new Melody" (dialog 164).
#pragma once

#include "ui/editors/media/vkt_new_media_dlg.h"

namespace vkt::ui {

// Differs from its base in the control ids and the type list. The text ID box is always disabled
// here, so a melody's text ID is only shown.
class CVKTNewMelodyDlg : public CVKTNewMediaDlg {
 public:
  enum {
    IDC_MELODY_ID = 1177,
    IDC_MELODY_FILE = 1178,
    IDC_MELODY_BROWSE = 1179,
    IDC_MELODY_TEXT_ID = 1180,
    IDC_MELODY_TYPE = 1181,
    IDC_MELODY_DESCRIPTION = 1501,
  };
  explicit CVKTNewMelodyDlg(wxWindow* parent = nullptr, int templateId = 164, const std::wstring& itemPath = {});

 protected:
  void FillTypeList() override;
};

}  // namespace vkt::ui
