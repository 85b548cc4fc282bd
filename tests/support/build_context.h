// The build context a test sends with a build, link or clean command: the
// two leading integers 1, the node path and the category .cus names as the
// shipped VKT.INI gives them; output folders empty, so the model derives them.
#pragma once

#include <cstring>
#include <string>
#include <utility>

#include "model/core/vkt_records.h"
#include "platform/text.h"

namespace vkt_test {

inline _VKT_BUILD_CONTEXT buildContext(const std::wstring& nodePath) {
  _VKT_BUILD_CONTEXT context;
  std::memset(&context, 0, sizeof context);
  context.buildFlag = 1;
  context.link = 1;
  plat::copyToField(context.nodePath, 260, nodePath);
  const std::pair<WCHAR*, const wchar_t*> names[] = {
      {context.imageCusName, L"IMAGE.CUS"}, {context.melodyCusName, L"MELODY.CUS"}, {context.fontCusName, L"FONT.CUS"},
      {context.languageCusName, L"LANGUAGE.CUS"}, {context.vdfCusName, L"VDF.CUS"},
      {context.themeCusName, L"THEME.CUS"}, {context.plmnCusName, L"PLMN.CUS"}, {context.menuCusName, L"MENU.CUS"},
      {context.imeCusName, L"IME.CUS"}, {context.hwCusName, L"HW.CUS"}, {context.bootCusName, L"BOOT.CUS"},
      {context.thirdCusName, L"THIRD.CUS"}};
  for (const auto& [field, name] : names) plat::copyToField(field, 512, name);
  return context;
}

}  // namespace vkt_test
