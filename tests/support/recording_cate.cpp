/*
 * Stands in for a real category when a project builds or exports. The BuildAll overloads all end
 * in built(), which logs the call, keeps the names, runs the hook and then writes a filler file
 * where the build context says. The exports note their target in `calls` and write one of two
 * fixed XML texts, which _CheckFileType can tell apart again by the "<xdelta" marker.
 */
#include "support/recording_cate.h"

#include "model/solution/xcategory_factory.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace vkt_test {

namespace {

void writeText(const std::wstring& file, const std::string& text) {
  // `file` must contain a "/", since the part before the last one is the folder created.
  plat::createDirectories(file.substr(0, file.rfind(L'/')));
  plat::writeFileAtomic(file, text);
}

}  // namespace

// The kind table holds a pointer to a member, applied here to `c`. The result therefore points
// into the context and is valid only as long as that is. An unknown type gives null, as does a
// kind without a field.
WCHAR* cusNameField(_VKT_BUILD_CONTEXT& c, std::uint32_t type) {
  const XCateKind* kind = XCateKindOf(type);
  return kind != nullptr && kind->cus.field != nullptr ? c.*kind->cus.field : nullptr;
}

// Without a log, builds still keep the names, run the hook and write the default 3 bytes.
RecordingCate::RecordingCate(std::uint32_t type, const wchar_t* fullName, _VKT_FILE_CONTEXT* context)
    : CXCategory(type, fullName, context) {}

RecordingCate::RecordingCate(CXProject& project, std::uint32_t type, std::vector<std::wstring>* log,
                             std::size_t size)
    : CXCategory(type, (project.GetFullName() + L"\\" + XCateTypeName(type)).c_str(), project.GetContext()),
      log_(log),
      size_(size) {}

VKT_RESULT RecordingCate::BuildAll(_VKT_BUILD_CONTEXT* c, const std::vector<std::wstring>* names) {
  return built(c, names);
}
VKT_RESULT RecordingCate::BuildAll(_VKT_BUILD_CONTEXT* c, const std::vector<std::wstring>* names,
                                   const std::wstring&) {
  return built(c, names);
}
VKT_RESULT RecordingCate::BuildAll(_VKT_BUILD_CONTEXT* c, const std::wstring&,
                                   const std::vector<std::wstring>* names) {
  return built(c, names);
}
VKT_RESULT RecordingCate::BuildAll(_VKT_BUILD_CONTEXT* c, const std::vector<std::wstring>* names, CXCategory*) {
  return built(c, names);
}

VKT_RESULT RecordingCate::BuildWPB(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) {
  if (log_) log_->push_back(std::wstring(XCateTypeName(GetCateType())) + L":wpb");
  return VKT_SUCCESS;
}

VKT_RESULT RecordingCate::built(_VKT_BUILD_CONTEXT* c, const std::vector<std::wstring>* names) {
  if (log_) log_->push_back(XCateTypeName(GetCateType()));
  // A null list and an empty one both end up as an empty `lastNames`.
  lastNames = names ? *names : std::vector<std::wstring>{};
  // Runs before the folder and file name are read, so a hook can still change them in the context.
  if (onBuild) onBuild(c);
  if (WCHAR* name = cusNameField(*c, GetCateType())) {
    const std::wstring file = plat::fromField(c->projectCusFolder, 512) + L"/" + plat::fromField(name, 512);
    std::string bytes(size_, 'x');
    std::string old;
    // A file that already holds these bytes is left untouched, so a repeated build doesn't rewrite
    // it.
    if (!plat::readFile(file, old) || old != bytes) plat::writeFileAtomic(file, bytes);
  }
  return answer;
}

VKT_RESULT RecordingCate::_CheckFileType(const std::wstring& file) {
  std::string bytes;
  plat::readFile(file, bytes);
  return bytes.find("<xdelta") == std::string::npos ? VKT_SUCCESS_YES : VKT_SUCCESS_NO;
}

VKT_RESULT RecordingCate::_LoadBase(const std::wstring& file) {
  SetBaseFile(file);
  return VKT_SUCCESS;
}

VKT_RESULT RecordingCate::_LoadDelta(const std::wstring& file) {
  SetDeltaFile(file);
  return VKT_SUCCESS;
}

// `target` is a folder here and in ExportTW3Delta, but the file itself in ExportDelta.
VKT_RESULT RecordingCate::ExportBase(const std::wstring& target) {
  calls.push_back(L"base " + target + L" " + resRef());
  writeText(target + L"/project/image.xml", kBase);
  return VKT_SUCCESS;
}

VKT_RESULT RecordingCate::ExportDelta(const std::wstring& target) {
  calls.push_back(L"delta " + target);
  writeText(target, kDelta);
  return VKT_SUCCESS;
}

VKT_RESULT RecordingCate::ExportTW3Delta(const std::wstring& target) {
  calls.push_back(L"tw3 " + target);
  writeText(target + L"/project/image.xml", kDelta);
  return VKT_SUCCESS;
}

std::wstring RecordingCate::resRef() const {
  // A missing parent, or one that isn't a project, makes the cast null and the answer "?".
  auto* project = dynamic_cast<CXProject*>(GetParent());
  return project ? project->GetExportText(CXProject::kExportResRef) : L"?";
}

}  // namespace vkt_test
