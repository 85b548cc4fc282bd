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

namespace {

// "Another build of <file> is running (<holder>)." for the lock `busy`
// refused: the file is the solution file of `folder` its holder holds, or
// `file` where that cannot be told and the folder lock is not the one held.
std::wstring refusalOf(const plat::ExclusiveLock& busy, const std::wstring& folder, const std::wstring& file,
                       bool folderHeld) {
  const plat::LockHolder& holder = busy.holder();
  std::wstring building;
  for (const std::wstring& locked : holder.lockedFiles) {
    const std::size_t cut = locked.find_last_of(L'/');
    // This file is not it where the folder is refused: its lock was this
    // build's own.
    if (cut != std::wstring::npos && cut > 0 && plat::isSamePath(locked.substr(0, cut), folder) &&
        !(folderHeld && plat::isSamePath(locked, file)))
      building = locked;
  }
  std::wstring line = building.empty() && folderHeld ? L"Another build in " + folder
                                                     : L"Another build of " + (building.empty() ? file : building);
  const std::wstring who = holder.describe();
  // A build that was killed: the program of it that still writes its
  // outputs holds the lock until it ends.
  if (holder.takerEnded && !who.empty()) return line + L" was stopped; a program it started still runs (" + who + L").";
  line += L" is running";
  if (!who.empty()) line += L" (" + who + L")";
  return line + L".";
}

}  // namespace

ClientBuildLock::ClientBuildLock(const std::wstring& solutionFile) {
  using State = plat::ExclusiveLock::State;
  const std::wstring file = plat::toNativeSeparators(solutionFile);
  const std::size_t cut = file.find_last_of(L'/');
  const std::wstring folder = cut == std::wstring::npos ? L"." : cut == 0 ? L"/" : file.substr(0, cut);
  // The file first: whoever holds the folder then holds its file already,
  // and a refusal can name it.
  file_.emplace(file, plat::ExclusiveLock::Children::kShare);
  if (file_->state() == State::kBusy) {
    refusal_ = refusalOf(*file_, folder, file, false);
    return;
  }
  folder_.emplace(folder, plat::ExclusiveLock::Children::kShare);
  if (folder_->state() == State::kBusy) {
    file_.reset();
    refusal_ = refusalOf(*folder_, folder, file, true);
    return;
  }
  const plat::ExclusiveLock& failed = file_->state() == State::kFailed ? *file_ : *folder_;
  if (failed.state() == State::kFailed)
    warning_ = L"No build lock could be taken on " + file + L" (" + failed.failure() +
               L"): another build of it is not kept out.";
  hooks_.emplace();
}

std::wstring ClientBuildLock::hookProgramsLeft() {
  if (!hooks_ || !hooks_->leftRunning()) return {};
  hooks_.reset();
  return L"A program a hook of this build started is still running; it does not keep the next build out.";
}
