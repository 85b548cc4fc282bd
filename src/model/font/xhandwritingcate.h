// CXHandwritingCate: the handwriting category of a project (category type
// 10). Items are handwriting engines (CXHandwritingItem) in the
// "handwriting" folder; the category file holds the vendor table. The build
// brings every listed engine's data up to date, then writes the handwriting
// data file (VKT.INI HW_NAME): one 8-byte entry per engine, then their data.
#pragma once

#include "model/core/vkt_command_words.h"
#include "model/font/xenginecate.h"
#include "model/font/xhandwritingitem.h"

class CXHandwritingCate : public CXItemListCateOf<CXHandwritingItem, CXEngineCate> {
 public:
  CXHandwritingCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext);

  using CXEngineCate::BuildAll;
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT _WriteCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>& names);
};
