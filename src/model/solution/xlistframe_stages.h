// XListFrameStages: the file stages of the item-list frame's nodes, its
// categories and their items alike. The frame reads and writes its files
// itself (Load, Save), so the stages only answer a code. The engine-data
// kinds (IME, handwriting, third party: IsDataKind) take an import and keep
// no customize file name; the others refuse an import and keep the
// customize file name _LoadDelta is given.
#pragma once

#include <string>

#include "model/core/xresbase.h"

template <class Base>
class XListFrameStages : public Base {
 public:
  using Base::Base;

  virtual bool IsDataKind() const { return false; }
  // The frame reads its files in the base form only.
  bool HasCustomizeForm() const override { return false; }

  VKT_RESULT ExportTW3Delta(const std::wstring&) override { return VKT_SUCCESS; }
  VKT_RESULT _CheckFileType(const std::wstring&) override { return VKT_SUCCESS; }
  VKT_RESULT _LoadBase(const std::wstring&) override { return VKT_SUCCESS; }
  VKT_RESULT _LoadDelta(const std::wstring& file) override {
    if (!IsDataKind()) this->SetDeltaFile(file);
    return VKT_SUCCESS;
  }
  VKT_RESULT _SaveBase(const std::wstring&) override { return VKT_SUCCESS; }
  VKT_RESULT _SaveDelta(const std::wstring&) override { return VKT_SUCCESS; }
  VKT_RESULT Import(const std::wstring&) override { return _ImportAnswer(); }
  VKT_RESULT _ImportBase(const std::wstring&) override { return _ImportAnswer(); }
  VKT_RESULT _ImportDelta(const std::wstring&) override { return _ImportAnswer(); }

 private:
  VKT_RESULT _ImportAnswer() const { return IsDataKind() ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL; }
};
