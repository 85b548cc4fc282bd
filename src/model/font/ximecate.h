// CXIMECate: the IME category of a project (category type 9). Items are IME
// engines (CXIMEItem) in the "ime" folder; the category file holds the
// vendor table. The build brings every listed engine's data up to date, then
// writes the IME data file (VKT.INI IME_NAME): a table of vendors and engines
// with their display names, then the engines' data; and the vendor header
// "<project>_ime_vendor.h" from the template "ime_vendor_H.tmp".
#pragma once

#include "model/core/vkt_command_words.h"
#include "model/font/xenginecate.h"
#include "model/font/ximeitem.h"

class CXIMECate : public CXItemListCateOf<CXIMEItem, CXEngineCate> {
 public:
  CXIMECate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext);

  using CXEngineCate::BuildAll;
  using CXEngineCate::GenCus;
  // The listed engines for the writing language (a language code).
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const std::wstring& languageCode,
                      const std::vector<std::wstring>* names) override;
  VKT_RESULT GenHeader(_VKT_BUILD_CONTEXT* context);
  // Posts a warning naming both vendors of every two whose codes give one
  // code in the IME data file (the build would not tell them apart);
  // VKT_ERR_USER_CANCEL on a cancel answer, else VKT_SUCCESS.
  VKT_RESULT WarnVendorsOfOneCode();
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::wstring& languageCode,
                    const std::vector<std::wstring>& names);
  VKT_RESULT _WriteCus(_VKT_BUILD_CONTEXT* context, const std::wstring& languageCode,
                       const std::vector<std::wstring>& names);
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  bool GetFirstItemLangCode(std::wstring& code) const override;

  // "<project title>_ime_vendor.h".
  std::wstring HeaderName() const;

 protected:
  std::wstring EntryName(const std::wstring& entry) const override;
};
