// CXResBase: the sixteen hook texts, running hooks, and the environment that
// the model gives every hook and outside tool per stage.
//
// The environment lives in the model's overlay of comm_process (every child
// receives it on top of this process's own environment, which is never
// changed). Hook programs are started directly with an argument vector: the
// resolved program path, then the stored argument text split by the Windows
// command-line rules, so a path with blanks names the right program and no
// shell ever reads the text.
#include <sys/stat.h>

#include <algorithm>

#include "libcommon/comm_paths.h"
#include "libcommon/comm_process.h"
#include "model/core/vkt_node_paths.h"
#include "model/core/xresbase.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "platform/text.h"

namespace {

bool endsWithNoCase(const std::wstring& text, std::wstring_view suffix) {
  return text.size() >= suffix.size() &&
         plat::equalsNoCase(std::wstring_view(text).substr(text.size() - suffix.size()), suffix);
}

// The existing regular file a hook program name stands for: the name
// itself; for "X.bat" or "X.cmd" that is missing, "X.sh", then "X".
std::optional<std::wstring> findHookProgram(const std::wstring& program) {
  auto regular = [](const std::wstring& name) -> std::optional<std::wstring> {
    auto found = plat::findExisting(name);
    if (found && plat::isRegularFile(*found)) return found;
    return std::nullopt;
  };
  if (auto found = regular(program)) return found;
  if (endsWithNoCase(program, L".bat") || endsWithNoCase(program, L".cmd")) {
    const std::wstring stem = program.substr(0, program.size() - 4);
    if (auto found = regular(stem + L".sh")) return found;
    if (auto found = regular(stem)) return found;
  }
  return std::nullopt;
}

bool isExecutable(const std::wstring& path) {
  struct stat st {};
  if (::stat(plat::narrowPath(path).c_str(), &st) != 0) return false;
  return (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

}  // namespace

// ----- stored texts -----------------------------------------------------------------------

std::wstring CXResBase::_HookFolder(Side kind) const {
  return GetContextFolder(kind == Side::Delta ? Side::Delta : Side::Base);
}

const std::wstring& CXResBase::GetRawHookCommand(Hook hook, Side kind) const {
  return m_hooks[kind == Side::Delta ? 1 : 0][hook * 2];
}
const std::wstring& CXResBase::GetRawHookArgs(Hook hook, Side kind) const {
  return m_hooks[kind == Side::Delta ? 1 : 0][hook * 2 + 1];
}
void CXResBase::SetRawHookCommand(Hook hook, Side kind, const std::wstring& text) {
  m_hooks[kind == Side::Delta ? 1 : 0][hook * 2] = text;
}
void CXResBase::SetRawHookArgs(Hook hook, Side kind, const std::wstring& text) {
  m_hooks[kind == Side::Delta ? 1 : 0][hook * 2 + 1] = text;
}

VKT_RESULT CXResBase::GetHookFile(Hook hook, std::wstring& out, Side kind, bool raw) const {
  if (kind != Side::Base && kind != Side::Delta) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring& stored = GetRawHookCommand(hook, kind);
  if (raw || !commMakeAbsolutePathW(_HookFolder(kind), stored, out, kCommPathChars)) out = stored;
  return VKT_SUCCESS;
}

VKT_RESULT CXResBase::SetHookFile(Hook hook, const std::wstring& text, Side kind) {
  if (kind != Side::Base && kind != Side::Delta) return VKT_ERR_UNSUCCESSFUL;
  std::wstring relative;
  if (!commMakeRelativePathW(_HookFolder(kind), text, relative, kCommPathChars)) return VKT_ERR_UNSUCCESSFUL;
  SetRawHookCommand(hook, kind, relative);
  return VKT_SUCCESS;
}

VKT_RESULT CXResBase::GetHookCommand(Hook hook, std::wstring& out, bool raw, Side kind) const {
  return GetHookFile(hook, out, kind == Side::Active ? GetCurrentKind() : kind, raw);
}

VKT_RESULT CXResBase::SetHookCommand(Hook hook, const std::wstring& text, Side kind) {
  return SetHookFile(hook, text, kind == Side::Active ? GetCurrentKind() : kind);
}

VKT_RESULT CXResBase::GetHookArgs(Hook hook, std::wstring& out, Side kind) const {
  if (kind == Side::Active) kind = GetCurrentKind();
  out = GetRawHookArgs(hook, kind);
  return VKT_SUCCESS;
}

VKT_RESULT CXResBase::SetHookArgs(Hook hook, const std::wstring& text, Side kind) {
  if (kind == Side::Active) kind = GetCurrentKind();
  SetRawHookArgs(hook, kind, text);
  return VKT_SUCCESS;
}

// ----- running --------------------------------------------------------------------------------

VKT_RESULT CXResBase::RunHookCommand(const std::wstring& command, const std::wstring& args) {
  if (command.empty()) return VKT_SUCCESS;
  std::vector<std::wstring> argv;
  const auto program = findHookProgram(command);
  if (program && !isExecutable(*program)) {
    argv = {L"/bin/sh", *program};
  } else {
    argv = {program ? *program : plat::toNativeSeparators(command)};
  }
  if (!args.empty()) {
    // The arguments are split as a Windows program splits its command line
    // after the program name.
    std::vector<std::wstring> split = plat::splitWindowsCommandLine(L"x " + args);
    if (!split.empty()) split.erase(split.begin());
    argv.insert(argv.end(), split.begin(), split.end());
  }
  // A hook is the user's program: what it leaves running (a server, a
  // watcher) must not hold the build's lock.
  CommProcessOptions options;
  options.userProgram = true;
  return commExecuteExternalProcess(argv, true, VKT_WAIT_INFINITE, false, options);
}

// Sets the stage's environment, then runs the base set and the delta set
// when the node has a delta file. A failing hook has already shown its
// output; only a cancel is passed on.
VKT_RESULT CXResBase::RunHook(Hook hook) {
  switch (hook) {
    case kPreload: _SetPreloadEnv(); break;
    case kPostload: _SetPostloadEnv(); break;
    case kPrebuild: _SetPrebuildEnv(); break;
    case kPostbuild: _SetPostbuildEnv(); break;
  }
  for (Side kind : {Side::Base, Side::Delta}) {
    if (kind == Side::Delta && !HasDeltaFile()) break;
    std::wstring command, args;
    GetHookFile(hook, command, kind, false);
    GetHookArgs(hook, args, kind);
    if (RunHookCommand(command, args) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
  }
  return VKT_SUCCESS;
}

// ----- environment -------------------------------------------------------------------------------

void CXResBase::SetEnvironmentVariable(const std::wstring& name, const std::wstring& value) {
  CommEnvironment overlay = commGetEnvironmentOverlay();
  auto it = std::find_if(overlay.begin(), overlay.end(), [&](const auto& p) { return p.first == name; });
  if (it != overlay.end())
    it->second = value;
  else
    overlay.emplace_back(name, value);
  commSetEnvironmentOverlay(std::move(overlay));
}

IXGlobalProject* CXResBase::_GetGlobalProject() {
  if (CXResBase* global = FindNode(VKT_PATH_GLOBAL_PROJECT)) {
    if (IXGlobalProject* project = global->AsGlobalProject()) return project;
  }
  return m_level == VKT_LEVEL_PROJECT ? AsGlobalProject() : nullptr;
}

VKT_RESULT CXResBase::_SetPreloadEnv() {
  SetEnvironmentVariable(L"VKT_MOD_PATH", plat::programDir());
  return VKT_SUCCESS;
}

VKT_RESULT CXResBase::_SetPostloadEnv() {
  SetEnvironmentVariable(L"VKT_MOD_PATH", plat::programDir());
  if (IXGlobalProject* global = _GetGlobalProject())
    SetEnvironmentVariable(L"VKT_SECTION", global->GetSectionName());
  return VKT_SUCCESS;
}

VKT_RESULT CXResBase::_SetPrebuildEnv() {
  if (IXGlobalProject* global = _GetGlobalProject()) {
    SetEnvironmentVariable(L"VKT_CUSOUT_PATH", global->GetOutCUSPath());
    SetEnvironmentVariable(L"VKT_DATAOUT_PATH", global->GetOutDataPath());
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXResBase::_SetPostbuildEnv() { return _SetPrebuildEnv(); }

VKT_RESULT CXResBase::GetEnvironmentList(CommEnvironment& list, std::uint32_t stage) {
  if (stage == VKT_STAGE_PRELOAD) {
    list.emplace_back(L"VKT_MOD_PATH", plat::programDir());
    return VKT_SUCCESS;
  }
  if (stage == VKT_STAGE_POSTLOAD) {
    GetEnvironmentList(list, VKT_STAGE_PRELOAD);
    if (IXGlobalProject* global = _GetGlobalProject()) list.emplace_back(L"VKT_SECTION", global->GetSectionName());
    return VKT_SUCCESS;
  }
  GetEnvironmentList(list, VKT_STAGE_POSTLOAD);
  if (IXGlobalProject* global = _GetGlobalProject()) {
    list.emplace_back(L"VKT_CUSOUT_PATH", global->GetOutCUSPath());
    list.emplace_back(L"VKT_DATAOUT_PATH", global->GetOutDataPath());
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXResBase::_getEnvironmentCMD(std::wstring& text, std::uint32_t stage) {
  CommEnvironment list;
  GetEnvironmentList(list, stage);
  for (const auto& [name, value] : list) text += name + L": " + value + L"\r\n";
  return VKT_SUCCESS;
}

VKT_RESULT CXResBase::_SyncHookSettings() {
  if (m_level != VKT_LEVEL_PROJECT || HasDeltaFile()) return VKT_SUCCESS;
  CXResBase* group = m_parent;
  CXResBase* solution = group ? group->m_parent : nullptr;
  if (!solution) return VKT_SUCCESS;
  const std::wstring name = GetName();
  const std::wstring solutionName = solution->GetName();
  for (CXResBase* g : solution->m_children) {
    CXResBase* project = FindNode(L"\\" + solutionName + L"\\" + g->GetName() + L"\\" + name);
    if (project) project->CopyHookSettings(this);
  }
  return VKT_SUCCESS;
}
