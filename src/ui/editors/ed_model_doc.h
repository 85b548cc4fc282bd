// The document over a window-free model `M` that reports its modified state
// through `onModified` and answers IsModified and SetModified: the frame's
// "*" follows the model, and a change of the document's flag (a save, the
// discard of a close) reaches the model. The derived document loads, saves
// and closes its model itself.
#pragma once

#include <utility>

#include "ui/shell/ap_doc.h"

namespace vkt::ui {

template <typename M>
class CXModelDocOf : public CAPDoc {
 public:
  template <typename... Args>
  explicit CXModelDocOf(Args&&... args) : model_(std::forward<Args>(args)...) {
    model_.onModified = [this](bool modified) { CAPDoc::Modify(modified); };
  }
  void Modify(bool modified) override {
    CAPDoc::Modify(modified);
    if (model_.IsModified() != modified) model_.SetModified(modified);
  }
  M& Model() { return model_; }
  const M& Model() const { return model_; }

 protected:
  M model_;
};

}  // namespace vkt::ui
