// The theme (RS) editor: the document of one theme item and its view, the
// VDF editor's record view without code page, with the active theme's
// options shown over the base records.
#pragma once

#include "ui/editors/vdd/source_form_view.h"

namespace vkt::ui {

class CXThemeDoc : public CSourceDoc {
 public:
  CXThemeDoc();

 private:
  wxDECLARE_DYNAMIC_CLASS(CXThemeDoc);
};

using CXThemeMDIFrm = CAPMDIFrmOf<500, 475>;

class CXThemeFormView : public CSourceFormView {
 public:
  // Another theme document saved entries into this view's item: the view
  // reads its records again (asking first when it has unsaved changes).
  bool SyncBaseRecord();
  // The item of the same name in the active theme's group; empty when the
  // active theme is "default", "system" or the item's own group.
  std::wstring OverridePath() const;
  // The solution's active theme changed: it is read again and the shown
  // record shows the new theme's record over it.
  void ReloadActiveTheme() override;

 protected:
  wxString ListTitle() const override { return "RS"; }
  wxString IdCaption() const override { return "RS ID"; }
  CAPMDIFrm* MakeFrame(wxDocument* doc, wxAuiMDIParentFrame* parent) override;
  bool OverrideOptions(const std::wstring& id, std::optional<Side> side, std::vector<std::wstring>& options,
                       SourceDocRecord* record) override;

 private:
  wxDECLARE_DYNAMIC_CLASS(CXThemeFormView);
};

}  // namespace vkt::ui
