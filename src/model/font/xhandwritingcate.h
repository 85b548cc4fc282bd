// CXHandwritingCate: the handwriting category of a project (category type
// 10). Items are handwriting engines (CXHandwritingItem) in the
// "handwriting" folder; the category file holds the vendor table. The build
// brings every listed engine's data up to date, then writes the handwriting
// data file (VKT.INI HW_NAME): one 8-byte entry per engine, then their data.
#pragma once

#include "model/core/vkt_command_words.h"
#include "model/font/xenginecate.h"
#include "model/font/xhandwritingitem.h"

class CXHandwritingCate : public CXEngineCate {
 public:
  CXHandwritingCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext);
  ~CXHandwritingCate() override;

  CXItemListItem* _CreateItemObject(const std::wstring& fullName, const std::wstring& shortName) override;
  const wchar_t* KindLabel() const override { return L"Handwriting"; }
  const wchar_t* CusNameKey() const override { return L"HW_NAME"; }
  const wchar_t* FixedCusName() const override { return L"HANDWRITING.cus"; }
  std::wstring ContextCusName(const _VKT_BUILD_CONTEXT* context) const override;

  using CXEngineCate::BuildAll;
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT _WriteCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>& names);
};
