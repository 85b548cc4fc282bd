// The documents of the IME, handwriting and DRU-font editors: each holds its
// window-free item document and keeps the frame's "*" in step with it.
#pragma once

#include "ui/logic/engine_item_docs.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/ap_doc.h"

namespace vkt::ui {

// The shared frame of the item documents over their window-free `Model`
// (Load, Save, Clear, IsModified, SetModified, onModified).
template <typename Model>
class CXEngineDoc : public CAPDoc {
 public:
  CXEngineDoc() {
    model_.onModified = [this](bool modified) { CAPDoc::Modify(modified); };
  }
  bool OnLoadDocument(const std::wstring&, const std::wstring& node) override {
    return model_.Load(GetSolutionHandle(), node);
  }
  bool OnNewDocument(const std::wstring& file, const std::wstring& node, int c, int d) override {
    return CAPDoc::OnNewDocument(file, node, c, d) && OnLoadDocument(file, node);
  }
  bool OnSaveDocument(const wxString&) override { return model_.Save(GetSolutionHandle()); }
  bool OnCloseDocument() override {
    model_.Clear();
    return CAPDoc::OnCloseDocument();
  }
  void Modify(bool modified) override {
    CAPDoc::Modify(modified);
    if (model_.IsModified() != modified) model_.SetModified(modified);
  }
  Model& GetModel() { return model_; }

 private:
  Model model_;
};

class CXIMEDoc : public CXEngineDoc<ImeItemDoc> {
  wxDECLARE_DYNAMIC_CLASS(CXIMEDoc);
};

class CXHandwritingDoc : public CXEngineDoc<HandwritingItemDoc> {
  wxDECLARE_DYNAMIC_CLASS(CXHandwritingDoc);
};

class CXDRUFontDoc : public CXEngineDoc<DruFontItemDoc> {
  wxDECLARE_DYNAMIC_CLASS(CXDRUFontDoc);
};

}  // namespace vkt::ui
