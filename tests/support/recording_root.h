// A solution root that records every command record sent to it and answers
// by a script: the client tests check what each call sends, and the UI tests
// install it as the solution handle to script the model's answers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/core/xsolution_root.h"

namespace vkt_test {

// One request as the root received it.
struct Sent {
  std::unique_ptr<_VKT_CMD_REQUEST> request;
  std::uint32_t replySize = 0;
  bool hadReply = false;
  std::vector<std::uint8_t> replyStart;  // the first bytes of the reply buffer as it went out
  std::wstring path() const;
  std::uint32_t word() const { return request->command; }
  std::uint32_t arg32(std::size_t at) const;
  // The wide text at byte offset `at` of the arguments.
  std::wstring argText(std::size_t at) const;
};

// A root whose builds, exports, loads, saves and imports do nothing and
// succeed: the base of the stand-in roots of the tests.
class QuietRoot : public CXSolutionRoot {
 public:
  QuietRoot(std::uint32_t level, const std::wstring& fullName)
      : CXSolutionRoot(level, VKT_CATE_NONE, fullName.c_str(), nullptr, 0) {}

  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) override { return VKT_SUCCESS; }
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT*) override { return VKT_SUCCESS; }
  VKT_RESULT ExportBase(const std::wstring&) override { return VKT_SUCCESS; }
  VKT_RESULT ExportTW3Delta(const std::wstring&) override { return VKT_SUCCESS; }
  VKT_RESULT _LoadBase(const std::wstring&) override { return VKT_SUCCESS; }
  VKT_RESULT _LoadDelta(const std::wstring&) override { return VKT_SUCCESS; }
  VKT_RESULT _SaveBase(const std::wstring&) override { return VKT_SUCCESS; }
  VKT_RESULT _SaveDelta(const std::wstring&) override { return VKT_SUCCESS; }
  VKT_RESULT Import(const std::wstring&) override { return VKT_SUCCESS; }
  VKT_RESULT _ImportBase(const std::wstring&) override { return VKT_SUCCESS; }
  VKT_RESULT _ImportDelta(const std::wstring&) override { return VKT_SUCCESS; }
};

// Records every request and answers by its script (VKT_SUCCESS when no
// script is set).
class RecordingRoot : public QuietRoot {
 public:
  RecordingRoot();

  using Script = std::function<VKT_RESULT(const _VKT_CMD_REQUEST&, std::uint8_t* reply, std::uint32_t size)>;
  Script script;
  std::vector<Sent> sent;

  VKT_RESULT ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;

  VKT_RESULT Open(const std::wstring&) override { return VKT_SUCCESS; }
  const _VKT_FILE_CONTEXT& GetGlobalContext() const override { return context_; }
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST*, void*, std::uint32_t) override { return VKT_ERR_UNSUCCESSFUL; }

 private:
  _VKT_FILE_CONTEXT context_{};
};

}  // namespace vkt_test
