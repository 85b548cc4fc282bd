// CXPlaceholderCate: a temporary stand-in for the category kinds whose
// subsystem is not built yet. It exists so that a project that names such a
// category loads, keeps the category in the tree and writes its reference
// back unchanged, without touching the category's data:
//   - Load checks that the file parses and keeps its name (base, or
//     customize when the file has an "xdelta" part); items are not read;
//   - nothing is ever written or deleted: Save, SaveAll and the writers
//     answer VKT_SUCCESS without writing, CreateEmptyDelta refuses;
//   - builds build nothing (VKT_SUCCESS, so the project build goes on) and
//     say so in the message pane,
//     clean removes nothing, the link writes no block for it;
//   - exports refuse with a message that names the kind.
// Each subsystem replaces its placeholder by registering its own class in
// CXCategoryFactory; this class goes away with the last of them.
#pragma once

#include <string>

#include "model/solution/xcategory.h"

// The line an export posts when a category kind cannot be exported:
// "[Error]: The <type name> category is not supported by this version; it
// cannot be exported."
std::wstring XCateUnexportableText(std::uint32_t type);

class CXPlaceholderCate : public CXCategory {
 public:
  CXPlaceholderCate(std::uint32_t cateType, const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext);
  ~CXPlaceholderCate() override;

  bool IsPlaceholder() const override { return true; }
  bool HasLinkBlock() const override { return false; }

  VKT_RESULT Load(const std::wstring& file) override;
  VKT_RESULT Save(const wchar_t* file = nullptr) override;
  VKT_RESULT SaveAll() override;
  VKT_RESULT _SaveBase(const std::wstring& file) override;
  VKT_RESULT _SaveDelta(const std::wstring& file) override;
  VKT_RESULT _LoadBase(const std::wstring& file) override;
  VKT_RESULT _LoadDelta(const std::wstring& file) override;
  VKT_RESULT _CheckFileType(const std::wstring& file) override;
  VKT_RESULT _DeleteItemCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;

  using CXCategory::BuildAll;
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names,
                      const std::wstring& defaultStringTable) override;
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const std::wstring& languageCode,
                      const std::vector<std::wstring>* names) override;
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names,
                      CXCategory* languageCategory) override;
  VKT_RESULT BuildWPB(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT BuildOneVDF(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT _BuildTextIDMap() override;
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;

  bool CreateEmptyDelta(const std::wstring& file) override;
  VKT_RESULT ExportDelta(const std::wstring& target) override;
  VKT_RESULT ExportBase(const std::wstring& target) override;
  VKT_RESULT ExportTW3Delta(const std::wstring& target) override;
  VKT_RESULT ExportTranlationVersion(const std::wstring& folder, const std::wstring& exportName) override;
  VKT_RESULT ExportTW3HFile(const std::wstring& target) override;
  VKT_RESULT ConvertToNextPhase(const std::wstring& argument) override;

  // The message an export of this kind answers with (it names the kind).
  std::wstring UnsupportedText() const;

 private:
  VKT_RESULT refuseExport();
  // Says in the message pane that the kind builds nothing; VKT_SUCCESS (or
  // VKT_ERR_USER_CANCEL on a cancel answer).
  VKT_RESULT notBuilt();
};
