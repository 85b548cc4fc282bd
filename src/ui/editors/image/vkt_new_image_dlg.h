// "Create a new Image" (dialog 163): the media dialog with the item's image
// types and the convert format.
#pragma once

#include "ui/editors/media/vkt_new_media_dlg.h"

namespace vkt::ui {

class CVKTNewImageDlg : public CVKTNewMediaDlg {
 public:
  enum {
    IDC_IMAGE_BROWSE = 1166,
    IDC_IMAGE_FILE = 1173,
    IDC_IMAGE_ID = 1174,
    IDC_IMAGE_TEXT_ID = 1175,
    IDC_IMAGE_TYPE = 1176,
    IDC_IMAGE_DESCRIPTION = 1502,
    IDC_IMAGE_CONVERT = 1505,
  };
  explicit CVKTNewImageDlg(wxWindow* parent = nullptr, int templateId = 163, const std::wstring& itemPath = {});

  bool SetImageType(const std::wstring& type) {
    record_.typeName = type;
    return true;
  }
  std::wstring GetImageType() const { return record_.typeName; }
  std::wstring GetConvertFormat() const { return record_.convertFormat; }
  wxChoice* GetConvertList() const { return convertList_; }
  // A new convert format chosen: a GIF of more than one frame goes back to
  // "No convert".
  void OnConvertChanged();

 protected:
  void FillTypeList() override;
  bool AcceptChosenFile(const std::wstring& path) override;
  void PrepareExtra() override;
  void TakeExtraResults() override;
};

}  // namespace vkt::ui
