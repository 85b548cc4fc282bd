// The String ID Manager's document: the string IDs of one string-table
// category copied into a CXLangCateDocModel. It has no frame or view; the
// manager dialog embeds it, loads it, and on OK saves it through the model.
#pragma once

#include "ui/logic/lang_cate_doc_model.h"
#include "ui/shell/ap_doc.h"

namespace vkt::ui {

class CXLangCateDoc : public CAPDoc {
 public:
  CXLangCateDoc();

  // The category's node path; no file. True whatever loaded.
  bool OnLoadDocument(const std::wstring& file, const std::wstring& node) override;
  bool OnNewDocument(const std::wstring& file, const std::wstring& node, int c, int d) override;
  // Sends the change lists (the path is not used); false when a step failed.
  bool OnSaveDocument(const wxString& path) override;
  // Empties the records and the change lists.
  bool OnCloseDocument() override;

  CXLangCateDocModel& Model() { return model_; }
  const CXLangCateDocModel& Model() const { return model_; }

 private:
  CXLangCateDocModel model_;
};

}  // namespace vkt::ui
