// CXSolution: Build All through the console build tool, the solution clean
// and the size-report command that runs both once per language pack.
//
// Build All does not build inside this process: the console build tool named
// by VKT.INI [VKT2] VKT2_CONSOLE builds the solution file as it lies on disk.
// The tool is started with an argument vector, so neither the solution path
// nor a project name can ever be read as more than one argument.
#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>

#include "libcommon/comm_paths.h"
#include "libcommon/comm_process.h"
#include "libcommon/commlog.h"
#include "libcommon/str_util.h"
#include "libcommon/vkt_ini.h"
#include "libcommon/wformat.h"
#include "model/core/vkt_node_paths.h"
#include "model/solution/xproject.h"
#include "model/solution/xresgroup.h"
#include "model/solution/xsolution.h"
#include "libcommon/xthemepack.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kSolutionBuildFolderUnits = 512;

const wchar_t* const kNotSupported =
    L"Not support VKT build. Please switch back to VKT2. (.\\tools\\VKT\\VKT.INI [VKT2_BUILD=1])";
const wchar_t* const kConsoleStatus =
    L"VKT2 build (Detailed information please see .\\proj\\build\\VKT2Consolexxxxxxxx_xx.log)...... ";

std::wstring readVkt2(const wchar_t* key) { return vkt::readVktIni(L"VKT2", key, 260); }

// The build context of a request, copied out of the byte area.
_VKT_BUILD_CONTEXT solutionContextOf(const _VKT_CMD_REQUEST& request) {
  _VKT_BUILD_CONTEXT context;
  std::memcpy(&context, request.args, sizeof(context));
  return context;
}

std::wstring solutionField(const WCHAR* text) { return plat::fromField(text, kSolutionBuildFolderUnits); }

void setSolutionField(WCHAR* target, const std::wstring& text) { plat::copyToField(target, kSolutionBuildFolderUnits, text); }

std::wstring parentOf(const std::wstring& path) {
  std::wstring out = path;
  commRemoveFileSpecW(out);
  return out;
}

std::wstring nameOf(const std::wstring& path) {
  const std::size_t cut = path.find_last_of(L"/\\");
  return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

void logTime(CXSolution& solution, const wchar_t* format, std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  const std::wstring line = vkt::wformat(format, tm.tm_hour, tm.tm_min, tm.tm_sec);
  VKT_LOG(VKT_LOG_DEBUG, L"CXSolution::_BuildAllCMD", L"%s", line);
  solution.OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO, line, true);
}

}  // namespace

// ----- Build All ------------------------------------------------------------------------------

VKT_RESULT CXSolution::_BuildAllCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  const std::time_t start = std::time(nullptr);
  const bool consoleBuild = readVkt2(L"VKT2_BUILD") == L"1";
  const _VKT_BUILD_CONTEXT context = solutionContextOf(*request);
  const std::wstring project = GetPathPart(plat::fromField(context.nodePath, 260), 2);

  if (!consoleBuild) {
    OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO, kNotSupported, true);
    return VKT_ERR_NOT_SUPPORTED;
  }
  OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, kConsoleStatus, true);

  const std::wstring toolText = readVkt2(L"VKT2_CONSOLE");
  std::wstring tool;
  if (!commMakeAbsolutePathW(plat::programDir(), toolText, tool, kCommPathChars)) tool = toolText;
  const std::optional<std::wstring> found = tool.empty() ? std::nullopt : plat::resolveProgram(tool);
  if (!found) {
    OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, L"VKTConsole.exe does not exist:" + tool, true);
    return VKT_ERR_UNSUCCESSFUL;
  }

  std::vector<std::wstring> argv = {tool, L"-build", L"-Project", GetFilePath(Side::Base), L"-d"};
  if (!project.empty()) {
    argv.push_back(L"-ap");
    argv.push_back(project);
    // A project name that more than one resource group holds (the example's
    // "Common") names no one project: the group of the chosen node goes with
    // it. A name that one group holds keeps the line as it always was.
    const auto holders = std::count_if(GetChildren().begin(), GetChildren().end(), [&](const CXResBase* group) {
      return group->GetChildByName(project) != nullptr;
    });
    if (holders > 1) {
      argv.push_back(L"-group");
      argv.push_back(GetPathPart(plat::fromField(context.nodePath, 260), 1));
    }
  }

  if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_STATUS, plat::cutUtf16(kConsoleStatus, 16383), true) ==
      VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;

  const VKT_RESULT result = commExecuteExternalProcess(argv, true, VKT_WAIT_INFINITE, false);
  // A cancel while the tool's output is shown is the user's answer, not a
  // finished build.
  if (result == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
  if (VKT_FAILED(result)) {
    OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, L"Execute VKTConsole.exe error.", true);
    return VKT_ERR_UNSUCCESSFUL;
  }
  logTime(*this, L"Build time start: %02d:%02d:%02d", start);
  logTime(*this, L"Build time end: %02d:%02d:%02d", std::time(nullptr));
  return VKT_SUCCESS;
}

// ----- clean ----------------------------------------------------------------------------------

VKT_RESULT CXSolution::_CleanCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  _VKT_BUILD_CONTEXT context = solutionContextOf(*request);

  auto systemIt = m_childMap.find(L"system");
  if (systemIt == m_childMap.end()) return VKT_ERR_UNSUCCESSFUL;
  // The global project decides where every output of the solution lies;
  // without it there is nothing to know the folders by.
  auto* global = dynamic_cast<CXProject*>(systemIt->second->FindChild(std::wstring(VKT_PATH_GLOBAL_PROJECT)));
  if (!global) {
    OutputMessage(VKT_MSG_CLEAN, VKT_SEVERITY_ERROR,
                  vkt::wformat(L"Cannot clean: the solution has no project %s.", VKT_PATH_GLOBAL_PROJECT), true);
    return VKT_ERR_UNSUCCESSFUL;
  }

  // The groups add their own names and the projects theirs below the
  // solution's level of the .cus tree; it is the level the builds write to
  // (section folder + the solution folder's name), so the clean removes
  // exactly what the builds made.
  const bool projectFolderGiven = context.projectCusFolder[0] != 0;
  global->_FillBuildContext(&context);
  const CXProject::OutputFolders folders = global->GetOutputFolders();
  const std::wstring solutionLevel = parentOf(folders.groupCusFolder);
  if (projectFolderGiven)
    setSolutionField(context.projectCusFolder, solutionField(context.projectCusFolder) + L"/" + nameOf(solutionLevel));
  else
    setSolutionField(context.projectCusFolder, solutionLevel);

  auto groupRequest = std::make_unique<_VKT_CMD_REQUEST>();
  for (CXResBase* group : m_children) {
    std::memset(groupRequest.get(), 0, sizeof(_VKT_CMD_REQUEST));
    groupRequest->command = VKT_GROUP_CLEAN;
    plat::copyToField(groupRequest->nodePath, 260, group->GetFullName());
    groupRequest->argSize = sizeof(context);
    std::memcpy(groupRequest->args, &context, sizeof(context));
    if (VKT_FAILED(group->ExcueteCMD(groupRequest.get(), reply, replySize))) return VKT_ERR_UNSUCCESSFUL;
  }

  const std::wstring dataFolder = solutionField(context.dataFolder);
  const std::wstring projectCus = solutionField(context.projectCusFolder);
  const std::wstring cusFolder = solutionField(context.cusFolder);
  DeleteFileNormal(dataFolder + L"/res_group_data.h");
  DeleteFileNormal(projectCus + L"/res_group_data.h");
  const std::wstring format = dataFolder + L"/res_format.h";
  if (plat::exists(format) && !DeleteFileForce(format, true))
    OutputMessage(VKT_MSG_CLEAN, VKT_SEVERITY_ERROR,
                  L"Cannot delete file: " + format + L". This file might be read-only", true);

  std::vector<std::wstring> packs;
  GetLangPackList(packs);
  if (!packs.empty()) {
    std::vector<CXThemePack> themePacks;
    _GetThemePacks(themePacks);  // the packs found before a failure still count
    if (themePacks.empty()) {
      CXThemePack unnamed;
      std::vector<std::wstring> themes;
      for (const CXResBase* group : m_children) themes.push_back(group->GetName());
      unnamed.SetThemes(themes);
      unnamed.SetActive(L"default");
      themePacks.push_back(unnamed);
    }
    for (const CXThemePack& pack : themePacks) {
      const std::wstring prefix = pack.GetName();
      for (const std::wstring& name : packs) {
        DeleteFileNormal(projectCus + L"/" + prefix + name + L".cus");
        DeleteFileNormal(cusFolder + L"/" + prefix + name + L".cus");
      }
    }
  }
  DeleteFileNormal(projectCus + L"/VKT_AUTOMAX.CUS");
  DeleteFileNormal(cusFolder + L"/VKT_AUTOMAX.CUS");
  DeleteFileNormal(plat::programDir() + L"/build.ini");
  return VKT_SUCCESS;
}

// ----- size report ----------------------------------------------------------------------------

VKT_RESULT CXSolution::_genReportCusSize(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  std::vector<std::wstring> packs;
  GetLangPackList(packs);
  bool failed = false;
  for (std::size_t i = 0; i < packs.size(); ++i) {
    _CleanCMD(request, reply, replySize);
    // A failed build does not end the report, the user's cancel does; the
    // report still answers the failure, so it never ends as a success.
    const VKT_RESULT built = _BuildAllCMD(request, reply, replySize);
    if (built == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
    if (VKT_FAILED(built)) failed = true;
  }
  // The builds only make the files; the report is what tells their sizes.
  return failed ? VKT_ERR_UNSUCCESSFUL : _WriteCusSizeReport();
}
