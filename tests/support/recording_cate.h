// The one recording category: a category of any kind that records what the
// project asks of it, for the tests of the project's build, link, reports and
// exports.
//   - builds: each build call is logged as "<type name>" (the WPB build as
//     "<type name>:wpb") into the log it was given, the names it was handed
//     are kept, `onBuild` runs, and the category writes `size` bytes as its
//     .cus file (named by the build context) unless the file holds them;
//     the build answers `answer`;
//   - exports: each export is recorded in `calls` and writes a small base or
//     customize file (kBase, kDelta);
//   - files: a file without an "xdelta" part is a base file; loads keep the
//     file name, saves write nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/solution/xcategory.h"
#include "model/solution/xproject.h"

namespace vkt_test {

// The build-context field that names the .cus file of a category type; null
// for the types without one.
WCHAR* cusNameField(_VKT_BUILD_CONTEXT& context, std::uint32_t type);

class RecordingCate : public CXCategory {
 public:
  // A category of `type` under its node path and context.
  RecordingCate(std::uint32_t type, const wchar_t* fullName, _VKT_FILE_CONTEXT* context);
  // A category of `type` below `project` (its type name as node name) that
  // logs its builds into `log` (may be null) and writes `size` bytes.
  RecordingCate(CXProject& project, std::uint32_t type, std::vector<std::wstring>* log, std::size_t size = 3);

  using CXCategory::BuildAll;
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* c, const std::vector<std::wstring>* names) override;
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* c, const std::vector<std::wstring>* names, const std::wstring&) override;
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* c, const std::wstring&, const std::vector<std::wstring>* names) override;
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* c, const std::vector<std::wstring>* names, CXCategory*) override;
  VKT_RESULT BuildWPB(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) override;

  VKT_RESULT _CheckFileType(const std::wstring& file) override;
  VKT_RESULT _LoadBase(const std::wstring& file) override;
  VKT_RESULT _LoadDelta(const std::wstring& file) override;
  VKT_RESULT _SaveBase(const std::wstring&) override { return VKT_SUCCESS; }
  VKT_RESULT _SaveDelta(const std::wstring&) override { return VKT_SUCCESS; }

  VKT_RESULT ExportBase(const std::wstring& target) override;
  VKT_RESULT ExportDelta(const std::wstring& target) override;
  bool CreateEmptyDelta(const std::wstring& file) override { return ExportDelta(file) == VKT_SUCCESS; }
  VKT_RESULT ExportTW3Delta(const std::wstring& target) override;
  // The project's resource reference of the export in progress ("?" without a project).
  std::wstring resRef() const;

  VKT_RESULT answer = VKT_SUCCESS;
  std::vector<std::wstring> lastNames;
  std::function<void(_VKT_BUILD_CONTEXT*)> onBuild;
  std::vector<std::wstring> calls;

  static constexpr const char* kBase =
      "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<ximage_cate>\r\n<xbase>\r\n</xbase>\r\n</ximage_cate>\r\n";
  static constexpr const char* kDelta =
      "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<ximage_cate>\r\n<xdelta>\r\n</xdelta>\r\n</ximage_cate>\r\n";

 private:
  VKT_RESULT built(_VKT_BUILD_CONTEXT* c, const std::vector<std::wstring>* names);
  std::vector<std::wstring>* log_ = nullptr;
  std::size_t size_ = 3;
};

}  // namespace vkt_test
