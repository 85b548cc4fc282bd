// The document of the string editor: one string table (a language item of
// a string category) copied into a CXLangDocModel, saved through it.
#pragma once

#include "ui/logic/lang_doc_model.h"
#include "ui/editors/ed_model_doc.h"

namespace vkt::ui {

class CXLangDoc : public CXModelDocOf<CXLangDocModel> {
 public:
  bool OnLoadDocument(const std::wstring& file, const std::wstring& node) override;
  bool OnNewDocument(const std::wstring& file, const std::wstring& node, int c, int d) override;
  bool OnSaveDocument(const wxString& path) override;
  bool OnCloseDocument() override;

 private:
  wxDECLARE_DYNAMIC_CLASS(CXLangDoc);
};

}  // namespace vkt::ui
