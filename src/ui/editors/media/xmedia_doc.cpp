/*
 * Ties the media record model to the document framework: opening reads the records from the
 * solution into the model, saving writes them through it, and closing drops them.
 */
#include "ui/editors/media/xmedia_doc.h"

#include "ui/logic/media_new_record.h"
#include "ui/logic/solution_handle.h"

namespace vkt::ui {

wxIMPLEMENT_ABSTRACT_CLASS(CXMediaDoc, CAPDoc);

CXMediaDoc::CXMediaDoc(MediaKind kind) : CXModelDocOf(kind) {}

bool CXMediaDoc::OnLoadDocument(const std::wstring&, const std::wstring& node) {
  model_.Open(node);
  // The editor opens with whatever loaded.
  model_.LoadRecords(GetSolutionHandle());
  return true;
}

bool CXMediaDoc::OnNewDocument(const std::wstring& file, const std::wstring& node, int c, int d) {
  CAPDoc::OnNewDocument(file, node, c, d);
  return false;
}

bool CXMediaDoc::OnSaveDocument(const wxString&) { return model_.Save(GetSolutionHandle()); }

bool CXMediaDoc::OnCloseDocument() {
  model_.ClearRecords();
  MediaDocRegistry::Remove(&model_);
  return CAPDoc::OnCloseDocument();
}

bool CXMediaDoc::AddRecordOfDialog(int addMode, const MediaRecordData& data) {
  if (!model_.AddRecord(addMode == MEDIA_ADD_BASE ? Side::Base : Side::Delta, data)) return false;
  // Reached only when the model took the record; the update makes an open CXMediaFormView rebuild
  // its lists.
  UpdateAllViews();
  return true;
}

}  // namespace vkt::ui
