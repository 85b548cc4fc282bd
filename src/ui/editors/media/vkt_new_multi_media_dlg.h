// "Melody Multiple Add" (dialog 253) and "Image Multiple Add" (dialog 251):
// the media files below a scan root in a check-box tree, one record type and
// one text ID for all of them (images: one image type too). OK marks the
// ticked files' units as selected; the view turns them into records.
#pragma once

#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/combobox.h>

#include "ui/controls/ap_dialog.h"
#include "ui/controls/multi_sel_tree_list.h"
#include "ui/logic/media_editor_logic.h"

namespace vkt::ui {

class CVKTNewMultiMediaDlg : public CAPDialog {
 public:
  CVKTNewMultiMediaDlg(wxWindow* parent, MediaKind kind, const std::wstring& itemPath);

  void SetLastFile(const std::wstring& file) { lastFile_ = file; }
  // What showing the dialog does: the lists, the scan and the tree.
  void Prepare();
  int ShowModal() override;
  void OnTypeChanged();
  // OK: the ticked files become the selected units; a blank in a path
  // cancels the dialog.
  void OnOkButton();

  int GetType() const { return type_; }
  std::wstring GetTextID() const { return textId_; }
  std::wstring GetImageType() const { return imageType_; }
  const std::vector<_MULTIADD_UNIT>& GetUnits() const { return units_; }
  std::vector<_MULTIADD_UNIT> GetSelectedUnits() const;
  std::wstring GetScanRoot() const { return root_; }

  wxChoice* GetTypeList() const { return typeList_; }
  wxComboBox* GetTextIdList() const { return textIdList_; }
  CMultiSelTreeList* GetFileTree() const { return tree_; }

 private:
  void fillTypeList();
  void buildFileTree();

  MediaKind kind_;
  std::wstring itemPath_;
  std::wstring lastFile_;
  std::wstring root_;
  int type_ = 1;
  std::wstring textId_, imageType_;
  std::vector<DeltaListRecord> entries_;
  std::vector<_MULTIADD_UNIT> units_;
  wxChoice* typeList_ = nullptr;
  wxComboBox* textIdList_ = nullptr;
  CMultiSelTreeList* tree_ = nullptr;
};

}  // namespace vkt::ui
