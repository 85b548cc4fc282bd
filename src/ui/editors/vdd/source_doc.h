// The documents of the VDF and theme editors: one VDD item (CXVDDDoc) or
// theme item (CXThemeDoc) copied into a CSourceRecordDoc and saved through
// it. Both share CSourceDoc; the view's hooks (commit the shown text, clear
// the list marks) run around the save.
#pragma once

#include "ui/logic/source_record_doc.h"
#include "ui/shell/ap_doc.h"

namespace vkt::ui {

class CSourceFormView;

class CSourceDoc : public CAPDoc {
 public:
  explicit CSourceDoc(SourceDocKind kind = SourceDocKind::Vdd);

  bool OnLoadDocument(const std::wstring& file, const std::wstring& node) override;
  bool OnNewDocument(const std::wstring& file, const std::wstring& node, int c, int d) override;
  bool OnSaveDocument(const wxString& path) override;
  bool OnCloseDocument() override;

  CSourceRecordDoc& Model() { return model_; }
  const CSourceRecordDoc& Model() const { return model_; }
  CSourceFormView* FirstView() const;

  // The single build of a record (after a successful save); the build's
  // result.
  bool BuildOne(const std::wstring& id);

 protected:
  CSourceRecordDoc model_;
};

VKT_KIND_DOC_CLASS(CXVDDDoc, CSourceDoc, SourceDocKind::Vdd);

}  // namespace vkt::ui
