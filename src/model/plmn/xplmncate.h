// CXPLMNCate: the PLMN category of a project (category type 1). Its file and
// items are the item-list frame's (flat file with the first line, items in
// the "plmn" folder); it adds the build: every item's operator table brought
// up to date, then the tables joined in child order, unchanged and without a
// header, into the category data file (VKT.INI PLMN_NAME) in the CUS work
// folder, which the project links as its PLMN block.
#pragma once

#include "model/core/vkt_command_words.h"
#include "model/plmn/xplmnitem.h"
#include "model/solution/xitemlistcate.h"

class CXPLMNCate : public CXItemListCateOf<CXPLMNItem> {
 public:
  CXPLMNCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext);

  Layout FileLayout() const override { return Layout::kFlatWithFirstLine; }

  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  std::optional<XCommandInfo> CommandChange(std::uint32_t op) const override;
  std::vector<std::uint32_t> CommandOps() const override;
  // The command table the dispatcher runs on.
  static XNodeCommands<CXPLMNCate> Commands();

  using CXItemListCate::BuildAll;
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT Link(_VKT_BUILD_CONTEXT* context, const std::wstring& target,
                  const std::vector<std::wstring>* names) override;
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  VKT_RESULT GenReport(std::wstring& outFile) override;
  VKT_RESULT GenReportCusSize(std::ostream& stream, const std::wstring& cusFolder) override;

  VKT_RESULT _buildItemCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names);
  // The category data file of the context (the name VKT.INI [CATAGORY_CUS_NAME]
  // PLMN_NAME gives when the context has none); empty without a name.
  static std::wstring DataFile(const _VKT_BUILD_CONTEXT* context);

 private:
  VKT_RESULT _FailBuild(const std::wstring& text);
};
