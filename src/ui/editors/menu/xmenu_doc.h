// The document of the menu editor: one menu item of the model, named by its
// node path. It keeps no copy of the menu tree: every read and change goes to
// the model at once (MenuDocModel); the document tracks the unsaved changes,
// saves the item and drops the changes when it is closed unsaved.
#pragma once

#include "ui/logic/menu_editor.h"
#include "ui/shell/ap_doc.h"

namespace vkt::ui {

class CXMenuDoc : public CAPDoc {
 public:
  CXMenuDoc();

  MenuDocModel& Model() { return model_; }
  const MenuDocModel& Model() const { return model_; }
  Side GetProjectMode() const { return model_.ProjectMode(); }

  bool OnNewDocument(const std::wstring& file, const std::wstring& node, int c, int d) override;
  // Nothing is read here: the view reads the model when it is first shown.
  bool OnLoadDocument(const std::wstring& file, const std::wstring& node) override;
  // Writes the item when modified.
  bool OnSaveDocument(const wxString& path) override;
  // The item reads its file again, so the unsaved edits are dropped.
  bool OnCloseModified() override { return model_.Reload(); }
  void Modify(bool modified) override;

 private:
  MenuDocModel model_;

  wxDECLARE_DYNAMIC_CLASS(CXMenuDoc);
};

}  // namespace vkt::ui
