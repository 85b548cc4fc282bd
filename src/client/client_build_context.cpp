#include "client/client_build_context.h"

#include <cstring>

#include "libcommon/vkt_ini.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kNameUnits = 512;
constexpr int kThirdName = 11;

// The order of the context's name fields and their VKT.INI keys.
WCHAR* nameField(_VKT_BUILD_CONTEXT& c, int i) {
  WCHAR* fields[12] = {c.imageCusName, c.melodyCusName, c.fontCusName, c.languageCusName,
                       c.vdfCusName,   c.themeCusName,  c.plmnCusName, c.menuCusName,
                       c.imeCusName,   c.hwCusName,     c.bootCusName, c.thirdCusName};
  return fields[i];
}
const wchar_t* const kNameKeys[12] = {L"IMAGE_NAME", L"MELODY_NAME", L"FONT_NAME", L"LANGUAGE_NAME",
                                      L"VDF_NAME",   L"THEME_NAME",  L"PLMN_NAME", L"MENU_NAME",
                                      L"IME_NAME",   L"HW_NAME",     L"BOOT_NAME", L"THIRD_NAME"};

std::wstring cusName(int i) { return vkt::readVktIni(L"CATAGORY_CUS_NAME", kNameKeys[i], 260); }

void zeroContext(_VKT_BUILD_CONTEXT& context) {
  std::memset(&context, 0, sizeof context);
  context.buildFlag = 1;
  context.link = 1;
}

}  // namespace

void Client_fillBuildContext(_VKT_BUILD_CONTEXT& context, const std::wstring& nodePath) {
  zeroContext(context);
  plat::copyToField(context.nodePath, 260, nodePath);
  for (int i = 0; i < 12; ++i) plat::copyToField(nameField(context, i), kNameUnits, cusName(i));
}

void Client_fillLinkContext(_VKT_BUILD_CONTEXT& context) {
  zeroContext(context);
  for (int i = 0; i < 12; ++i) {
    // The boot item file is linked by its name like the others (a project
    // with boot pictures would otherwise fail its link); no third-party
    // category builds a file.
    if (i == kThirdName) continue;
    plat::copyToField(nameField(context, i), kNameUnits, cusName(i));
  }
}
