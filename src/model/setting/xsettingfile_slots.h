// CXSettingFileSlots: what a setting category and a setting item answer
// alike as nodes of the resource tree. Each keeps one whole file of its own
// (loaded and saved by its Load and Save), so the frame's base and delta
// slots load and save nothing, the file type is not checked and there is no
// delta to export; a delta file's name is kept.
#pragma once

#include <cstddef>
#include <string>

#include "libcommon/vkt_result.h"
#include "platform/text.h"

template <typename Frame>
class CXSettingFileSlots : public Frame {
 public:
  using Frame::Frame;

  // The units a base or delta file's name keeps.
  static constexpr std::size_t kFileUnits = 1023;

  // A setting file has one form, the base form.
  bool HasCustomizeForm() const override { return false; }
  VKT_RESULT ExportTW3Delta(const std::wstring&) override { return VKT_SUCCESS; }
  VKT_RESULT _CheckFileType(const std::wstring&) override { return VKT_SUCCESS; }
  VKT_RESULT _LoadBase(const std::wstring&) override { return VKT_SUCCESS; }
  // Stores the file as the delta file; loads nothing.
  VKT_RESULT _LoadDelta(const std::wstring& file) override {
    this->SetDeltaFile(plat::cutUtf16(file, kFileUnits));
    return VKT_SUCCESS;
  }
  VKT_RESULT _SaveBase(const std::wstring&) override { return VKT_SUCCESS; }
  VKT_RESULT _SaveDelta(const std::wstring&) override { return VKT_SUCCESS; }
};
