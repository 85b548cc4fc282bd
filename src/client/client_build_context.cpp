#include "client/client_build_context.h"

#include <cstring>

#include "libcommon/vkt_ini.h"
#include "model/solution/xcategory_factory.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kNameUnits = 512;

// The kind's name in VKT.INI [CATAGORY_CUS_NAME] of the program folder (the
// kind rows' cus column, XCateKind::cus).
std::wstring cusName(const wchar_t* key) { return vkt::readVktIni(L"CATAGORY_CUS_NAME", key, 260); }

void zeroContext(_VKT_BUILD_CONTEXT& context) {
  std::memset(&context, 0, sizeof context);
  context.buildFlag = 1;
  context.link = 1;
}

}  // namespace

void Client_fillBuildContext(_VKT_BUILD_CONTEXT& context, const std::wstring& nodePath) {
  zeroContext(context);
  plat::copyToField(context.nodePath, 260, nodePath);
  for (const XCateKind& kind : XCateKinds())
    if (kind.cus.field != nullptr) plat::copyToField(context.*kind.cus.field, kNameUnits, cusName(kind.cus.iniKey));
}

void Client_fillLinkContext(_VKT_BUILD_CONTEXT& context) {
  zeroContext(context);
  for (const XCateKind& kind : XCateKinds()) {
    // Kept as it was: the third party name stays empty here (from the days
    // when no third party category built a file), so the link of a project
    // with one reports it has no .cus name for it.
    if (kind.cus.field == nullptr || kind.type == VKT_CATE_3RD) continue;
    plat::copyToField(context.*kind.cus.field, kNameUnits, cusName(kind.cus.iniKey));
  }
}

ClientBuildLock::ClientBuildLock(const std::wstring& solutionFile)
    : lock_(solutionFile, plat::ExclusiveLock::Children::kShare) {
  const std::wstring file = plat::toNativeSeparators(solutionFile);
  if (lock_.state() == plat::ExclusiveLock::State::kBusy) refusal_ = L"Another build of " + file + L" is running.";
  if (lock_.state() == plat::ExclusiveLock::State::kFailed)
    warning_ = L"No build lock could be taken on " + file + L" (" + lock_.failure() +
               L"): another build of it is not kept out.";
}
