// The documents of the melody and image editors: one media item copied into
// a CXMediaDocModel, saved through it. CXMelodyDoc and CXImageDoc only fix
// the kind.
#pragma once

#include "ui/logic/media_doc_model.h"
#include "ui/editors/ed_model_doc.h"

namespace vkt::ui {

class CXMediaDoc : public CXModelDocOf<CXMediaDocModel> {
 public:
  explicit CXMediaDoc(MediaKind kind);

  // The item kind is fixed and the records are read.
  bool OnLoadDocument(const std::wstring& file, const std::wstring& node) override;
  // The workspace registers the new item; no editor stays open for it.
  bool OnNewDocument(const std::wstring& file, const std::wstring& node, int c, int d) override;
  bool OnSaveDocument(const wxString& path) override;
  bool OnCloseDocument() override;

  // A record described by a new-record dialog: added on the side of its add
  // mode (the base for a new base record, the delta for the others); the views are
  // told. False when the document refused it.
  bool AddRecordOfDialog(int addMode, const MediaRecordData& data);

 private:
  wxDECLARE_ABSTRACT_CLASS(CXMediaDoc);
};

}  // namespace vkt::ui
