// The documents of the IME, handwriting and DRU-font editors: each holds its
// window-free item document and keeps the frame's "*" in step with it.
#pragma once

#include "ui/editors/ed_model_doc.h"
#include "ui/logic/engine_item_docs.h"
#include "ui/logic/solution_handle.h"

namespace vkt::ui {

// The shared frame of the item documents over their window-free `Model`
// (Load, Save, Clear and the modified state of CXModelDocOf).
template <typename Model>
class CXEngineDoc : public CXModelDocOf<Model> {
 public:
  bool OnLoadDocument(const std::wstring&, const std::wstring& node) override {
    return this->model_.Load(GetSolutionHandle(), node);
  }
  bool OnNewDocument(const std::wstring& file, const std::wstring& node, int c, int d) override {
    return CAPDoc::OnNewDocument(file, node, c, d) && OnLoadDocument(file, node);
  }
  bool OnSaveDocument(const wxString&) override { return this->model_.Save(GetSolutionHandle()); }
  bool OnCloseDocument() override {
    this->model_.Clear();
    return CAPDoc::OnCloseDocument();
  }
  Model& GetModel() { return this->model_; }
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
