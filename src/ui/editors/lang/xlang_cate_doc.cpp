/*
 * Passes the load, save and close calls of a string category's document on to its model, emptying
 * the model before each load so that no earlier records remain.
 */
#include "ui/editors/lang/xlang_cate_doc.h"

#include "ui/logic/solution_handle.h"

namespace vkt::ui {

CXLangCateDoc::CXLangCateDoc() {
  SetCategoryType(2);
  SetTitle("String Table");
  // The handler holds this pointer, so the model must not outlive the document.
  model_.onModified = [this](bool modified) { CAPDoc::Modify(modified); };
}

bool CXLangCateDoc::OnLoadDocument(const std::wstring&, const std::wstring& node) {
  SetNodePath(node);
  model_.Clear();
  model_.Load(GetSolutionHandle(), node);
  return true;
}

bool CXLangCateDoc::OnNewDocument(const std::wstring&, const std::wstring& node, int, int) {
  model_.Clear();
  model_.Load(GetSolutionHandle(), node);
  return true;
}

bool CXLangCateDoc::OnSaveDocument(const wxString&) { return model_.Save(GetSolutionHandle()); }

bool CXLangCateDoc::OnCloseDocument() {
  model_.Clear();
  model_.ClearChangeLists();
  return true;
}

}  // namespace vkt::ui
