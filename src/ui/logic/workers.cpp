#include "ui/logic/workers.h"

#include <cstring>
#include <functional>
#include <iterator>
#include <optional>

#include "libcommon/comm_paths.h"
#include "libcommon/wformat.h"
#include "platform/text.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ui_client.h"

namespace vkt::ui {

namespace {

void paneClear(ProgressThreadParam* p) {
  if (p->message != nullptr) p->message->postClear();
}
void paneLine(ProgressThreadParam* p, const std::wstring& line, bool trim = true) {
  if (p->message != nullptr) p->message->postAppend(line, trim);
}
void done(ProgressThreadParam* p, int success) {
  if (p->progress != nullptr) p->progress->postDone(success);
}

// The open solution's build lock (see ClientBuildLock): a build, link or
// clean starts only while no other one of a solution file of its folder
// runs, in this studio, another or the console; else the pane says so and nothing starts.
// Where no lock can be taken, the pane says the build runs unguarded.
bool takeBuildLock(ProgressThreadParam* p, std::optional<ClientBuildLock>& lock) {
  _VKT_NODE_INFO info{};
  if (VKT_FAILED(client::solutionGetInfo(GetSolutionHandle(), info))) return true;
  lock.emplace(plat::fromField(info.file, std::size(info.file)));
  if (!lock->warning().empty()) paneLine(p, L"[Warning]: " + lock->warning() + L"\r\n");
  if (lock->refusal().empty()) return true;
  paneLine(p, L"[Error]: " + lock->refusal() + L"\r\n");
  return false;
}

// The line that says a program a hook started still runs, once the build
// (link, clean) that holds `lock` is done.
void hookProgramsLeft(ProgressThreadParam* p, std::optional<ClientBuildLock>& lock) {
  if (!lock) return;
  if (const std::wstring left = lock->hookProgramsLeft(); !left.empty()) paneLine(p, L"[Warning]: " + left + L"\r\n");
}

}  // namespace

std::wstring nothingToBuild(int nodeKind) {
  return vkt::wformat(L"Nothing to build for the selected node (node kind %d).\r\n", nodeKind);
}

std::wstring buildBanner(const WSBuildParam& r) {
  if (r.nodeKind == VKT_LEVEL_SOLUTION) return L"====== Build all ======\r\n";
  if (r.nodeKind == VKT_LEVEL_GROUP) return L"====== Build resource group ======\r\n";
  if (r.nodeKind == VKT_LEVEL_CATEGORY && r.cateType == VKT_CATE_SETTING) {
    return r.wpb == 1 ? L"====== Build WPB ======\r\n" : L"====== Build setting ======\r\n";
  }
  return L"====== Build resource ======\r\n";
}

BuildEnd buildEnd(VKT_RESULT result) {
  if (result == VKT_ERR_NOT_SUPPORTED) return {0, L"Not support this feature.\r\n", false, -1};
  if (result == VKT_SUCCESS || result == VKT_SUCCESS_REBUILT) return {1, L"Build succeeded !\r\n", true, 0};
  return {0, L"Build failed !\r\n", false, -1};
}

namespace {

// A load-like run: the pane cleared, the banner and "Loading ...", the call,
// then its one-word outcome ("<what> finished." or "<what> failed!").
int runLoading(ProgressThreadParam* p, const wchar_t* banner, const wchar_t* what,
               const std::function<VKT_RESULT()>& call, bool keepPane = false) {
  RegisterUICallback(p);
  if (!keepPane) paneClear(p);
  paneLine(p, banner);
  paneLine(p, L"Loading ...\r\n");
  const bool ok = call() == VKT_SUCCESS;
  done(p, ok ? 1 : 0);
  Client_clearUICallback();
  paneLine(p, std::wstring(what) + (ok ? L" finished.\r\n" : L" failed!\r\n"));
  return ok ? 0 : -1;
}

}  // namespace

int LoadSolutionWorker(ProgressThreadParam* p, const std::wstring& path, bool keepPane) {
  return runLoading(
      p, L"====== Load solution started ======\r\n", L"Load", [&] { return Solution_open(GetSolutionHandle(), path); },
      keepPane);
}

int SaveSolutionWorker(ProgressThreadParam* p) {
  RegisterUICallback(p);
  const VKT_RESULT r = client::solutionSaveAll(GetSolutionHandle(), L"\\Solution");
  if (VKT_FAILED(r)) {
    // The model named each file it could not write; the edits stay unsaved.
    done(p, 0);
    Client_clearUICallback();
    paneLine(p, L"Save failed! Files above could not be written; the solution keeps its unsaved changes.\r\n");
    return -1;
  }
  done(p, 1);
  Client_clearUICallback();
  return 0;
}

int BuildWorker(ProgressThreadParam* p, const WSBuildParam& request) {
  RegisterUICallback(p);
  paneClear(p);
  paneLine(p, buildBanner(request));
  paneLine(p, L"Compling ...\r\n");
  _VKT_BUILD_CONTEXT context;
  fillBuildContext(context, request.nodePath);
  CXSolutionRoot* root = GetSolutionHandle();
  VKT_RESULT r = VKT_ERR_UNSUCCESSFUL;
  std::optional<ClientBuildLock> lock;
  // Another build that runs makes this one fail; the pane said why. Build
  // All runs the console build tool, which takes the lock itself (and says
  // so when another build holds it): the studio leaves it to that program.
  const bool consoleRuns = static_cast<std::uint32_t>(request.nodeKind) == VKT_LEVEL_SOLUTION;
  if (consoleRuns || takeBuildLock(p, lock)) switch (static_cast<std::uint32_t>(request.nodeKind)) {
      case VKT_LEVEL_SOLUTION: r = client::solutionBuildAll(root, context); break;
      case VKT_LEVEL_GROUP: r = client::resGroupBuildAll(root, context); break;
      case VKT_LEVEL_PROJECT: r = client::projectBuildAll(root, context); break;
      case VKT_LEVEL_CATEGORY:
        if (request.wpb != 1 && !client::hasCategoryBuild(static_cast<std::uint32_t>(request.cateType))) {
          paneLine(p, vkt::wformat(L"The category type %d has no build command.\r\n", request.cateType));
        } else if (client::projectReloadCompileOptions(root) != VKT_SUCCESS) {
          paneLine(p, L"The compile options of the global project could not be read.\r\n");
        } else {
          const auto type = static_cast<std::uint32_t>(request.cateType);
          r = request.wpb == 1 ? client::projectBuildWPB(root, context)
                               : client::projectBuildCategory(root, type, context);
        }
        break;
      default: paneLine(p, nothingToBuild(request.nodeKind)); break;
    }
  hookProgramsLeft(p, lock);
  const BuildEnd end = buildEnd(r);
  done(p, end.done);
  paneLine(p, end.line, end.trim);
  Client_clearUICallback();
  return end.exitCode;
}

int BuildCUSWorker(ProgressThreadParam* p, const WSBuildParam& request) {
  RegisterUICallback(p);
  paneClear(p);
  paneLine(p, L"====== Build CUS ======\r\n");
  paneLine(p, L"Compling ...\r\n");
  VKT_RESULT r = VKT_ERR_UNSUCCESSFUL;
  // The key sends the solution's kind: the .cus build goes to the global
  // project either way, so both kinds build.
  const auto kind = static_cast<std::uint32_t>(request.nodeKind);
  std::optional<ClientBuildLock> lock;
  if (!takeBuildLock(p, lock)) {
    // another build runs: the pane said so, and this one fails
  } else if (kind == VKT_LEVEL_SOLUTION || kind == VKT_LEVEL_PROJECT) {
    _VKT_BUILD_CONTEXT context;
    fillBuildContext(context, request.nodePath);
    r = client::projectBuildCUS(GetSolutionHandle(), context);
  } else {
    paneLine(p, nothingToBuild(request.nodeKind));
  }
  hookProgramsLeft(p, lock);
  const bool ok = r == VKT_SUCCESS || r == VKT_SUCCESS_REBUILT;
  done(p, ok ? 1 : 0);
  paneLine(p, ok ? L"Build succeeded !\r\n" : L"Build failed !\r\n");
  Client_clearUICallback();
  return ok ? 0 : -1;
}

namespace {

// Link and clean start only when the global project answers.
bool globalProjectReadable() {
  _VKT_FILE_CONTEXT fc;
  std::memset(&fc, 0, sizeof fc);
  return !VKT_FAILED(client::projectGetContext(GetSolutionHandle(), fc));
}

// Runs `send` when the global project can be read; else the pane says so
// and the answer is a failure.
template <typename Send>
VKT_RESULT onGlobalProject(ProgressThreadParam* p, Send send) {
  std::optional<ClientBuildLock> lock;
  if (!takeBuildLock(p, lock)) return VKT_ERR_UNSUCCESSFUL;
  if (!globalProjectReadable()) {
    paneLine(p, vkt::wformat(L"The global project %s cannot be read.\r\n", VKT_PATH_GLOBAL_PROJECT));
    return VKT_ERR_UNSUCCESSFUL;
  }
  const VKT_RESULT result = send();
  hookProgramsLeft(p, lock);
  return result;
}
}  // namespace

int LinkWorker(ProgressThreadParam* p) {
  RegisterUICallback(p);
  paneClear(p);
  paneLine(p, L"====== Link started ======\r\n");
  paneLine(p, L"Linking ...\r\n");
  const VKT_RESULT r = onGlobalProject(p, [] {
    _VKT_BUILD_CONTEXT context;
    fillLinkContext(context);
    return client::projectLink(GetSolutionHandle(), context);
  });
  const bool ok = r == VKT_SUCCESS;
  done(p, ok ? 1 : 0);
  paneLine(p, ok ? L"Link succeeded !\r\n" : L"Link failed !\r\n");
  Client_clearUICallback();
  return ok ? 0 : -1;
}

int CleanWorker(ProgressThreadParam* p) {
  RegisterUICallback(p);
  // The clean keeps what the pane shows (a rebuild's clean and build share it).
  paneLine(p, L"====== Clean started ======\r\n");
  paneLine(p, L"Cleaning...\r\n");
  const VKT_RESULT r = onGlobalProject(p, [] {
    _VKT_BUILD_CONTEXT context;
    fillBuildContext(context, L"\\Solution");
    return client::solutionClean(GetSolutionHandle(), context);
  });
  const bool ok = r == VKT_SUCCESS;
  paneLine(p, ok ? L"Clean finished.\r\n" : L"Clean failed!\r\n");
  done(p, ok ? 1 : 0);
  Client_clearUICallback();
  return ok ? 0 : -1;
}

int ImportResourceWorker(ProgressThreadParam* p, const std::wstring& itemPath, const std::wstring& file) {
  return runLoading(p, L"====== Import resource started ======\r\n", L"Import",
                    [&] { return LangItem_import(Solution_rootNode(GetSolutionHandle()), itemPath, file); });
}

int CreateCustomizationProjectsWorker(ProgressThreadParam* p, const std::wstring& groupPath,
                                      const std::vector<std::wstring>& names, CustomizationResult& result) {
  RegisterUICallback(p);
  paneClear(p);
  paneLine(p, L"====== Creating Customize Project(s) ======\r\n");
  CXResBase* base = Solution_rootNode(GetSolutionHandle());
  for (const auto& name : names) {
    if (VKT_FAILED(ResGroup_NewCustomizationAP(base, groupPath, name))) {
      result.failure = L"Add customization application fail!";
      result.failureCaption = L"Error";
    } else {
      _VKT_NODE_INFO info{};
      if (VKT_FAILED(Project_getInfo(base, info, groupPath + L"\\" + name))) {
        result.failure = L"Get new project information fail!";
        result.failureCaption = L"Error";
      } else {
        result.created.push_back(info);
        continue;
      }
    }
    done(p, 0);
    Client_clearUICallback();
    return -1;
  }
  done(p, 1);
  Client_clearUICallback();
  paneLine(p, L"Create customize project(s) finish.\r\n");
  return 0;
}

}  // namespace vkt::ui
