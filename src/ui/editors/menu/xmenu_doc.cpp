/*
 * Joins the menu model to the document framework: new and load hand it the node path, saving is
 * left to it, and the modified state is passed both ways.
 */
#include "ui/editors/menu/xmenu_doc.h"

#include "client/client.h"

namespace vkt::ui {

wxIMPLEMENT_DYNAMIC_CLASS(CXMenuDoc, CAPDoc);

CXMenuDoc::CXMenuDoc() {
  cateType_ = VKT_CATE_MENU;
  model_.SetProjectMode(MenuProjectMode());
  // Calls the base method, not the override, so the model's report is not sent back to it.
  model_.onModified = [this](bool modified) { CAPDoc::Modify(modified); };
}

bool CXMenuDoc::OnNewDocument(const std::wstring& file, const std::wstring& node, int c, int d) {
  if (!CAPDoc::OnNewDocument(file, node, c, d)) return false;
  model_.SetNodePath(node);
  return true;
}

bool CXMenuDoc::OnLoadDocument(const std::wstring&, const std::wstring& node) {
  model_.SetNodePath(node);
  return true;
}

bool CXMenuDoc::OnSaveDocument(const wxString&) { return model_.Save(); }

void CXMenuDoc::Modify(bool modified) {
  CAPDoc::Modify(modified);
  if (model_.IsModified() != modified) model_.SetModified(modified);
}

}  // namespace vkt::ui
