/*
 * Links the string editor's document to its model: loading fills the model, saving sends it and
 * then clears the views' marks, and closing empties it.
 */
#include "ui/editors/lang/xlang_doc.h"

#include "ui/editors/lang/xlang_form_view.h"
#include "ui/logic/solution_handle.h"

namespace vkt::ui {

wxIMPLEMENT_DYNAMIC_CLASS(CXLangDoc, CAPDoc);

bool CXLangDoc::OnLoadDocument(const std::wstring&, const std::wstring& node) {
  // The editor opens with whatever loaded.
  model_.Load(GetSolutionHandle(), node);
  return true;
}

bool CXLangDoc::OnNewDocument(const std::wstring& file, const std::wstring& node, int c, int d) {
  if (!CAPDoc::OnNewDocument(file, node, c, d)) return false;
  return OnLoadDocument(file, node);
}

bool CXLangDoc::OnSaveDocument(const wxString&) {
  // A failed save returns here, so the rows keep their modified marks.
  if (!model_.Save(GetSolutionHandle())) return false;
  for (wxView* view : GetViewsVector()) {
    if (auto* lang = dynamic_cast<CXLangFormView*>(view)) lang->ClearModifiedMarks();
  }
  return true;
}

bool CXLangDoc::OnCloseDocument() {
  const bool closed = CAPDoc::OnCloseDocument();
  // The model is emptied even when the base class answers false.
  model_.DeleteAllRecords();
  model_.ClearChanges();
  return closed;
}

}  // namespace vkt::ui
