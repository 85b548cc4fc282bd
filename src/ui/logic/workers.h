// The progress workers of the shell: loading and saving the solution and the
// build, link, rebuild and clean commands. Each runs on the progress
// window's worker thread with a ProgressThreadParam: it registers the UI
// callback, posts its banner lines to the message pane, calls the model once
// through the client interface, posts "done" to the progress window and its
// final line, clears the callback and answers 0 or -1 (the dialog's result).
// They touch no window, so tests run them with stand-in targets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/client.h"
#include "ui/logic/ui_callback.h"

namespace vkt::ui {

// The request of a build command.
struct WSBuildParam {
  std::uint32_t nodeKind = VKT_LEVEL_SOLUTION;  // VKT_LEVEL_SOLUTION to VKT_LEVEL_CATEGORY
  std::uint32_t cateType = VKT_CATE_NONE;       // VKT_CATE_*
  int wpb = 0;                                  // 1 for the WPB build of the setting category
  std::wstring nodePath = L"\\Solution";
};

// The banner line of a build request.
std::wstring buildBanner(const WSBuildParam& request);

// The final line of a build and how it is shown.
struct BuildEnd {
  int done;            // 1 success, 0 failure (to the progress window)
  std::wstring line;
  bool trim;           // false: appended without trimming
  int exitCode;
};
BuildEnd buildEnd(VKT_RESULT result);

// The build and link contexts as the client fills them for every caller
// (client_build_context.h), so the studio and the console build the same.
inline void fillBuildContext(_VKT_BUILD_CONTEXT& context, const std::wstring& nodePath) {
  Client_fillBuildContext(context, nodePath);
}
inline void fillLinkContext(_VKT_BUILD_CONTEXT& context) { Client_fillLinkContext(context); }

// The line a build command posts for a node kind it does not build.
std::wstring nothingToBuild(int nodeKind);

// The path of VKT.INI in the program folder, read anew on every call.
std::wstring vktIniPath();
// A VKT.INI value (buffer of `size` characters); empty when missing.
std::wstring readVktIni(const std::wstring& section, const std::wstring& key, std::uint32_t size = 1024);

// A caller hands the progress window a callable that captures its request:
//   CProgressWindow dlg(parent, param, [request](ProgressThreadParam* p) { return BuildWorker(p, request); });
// `keepPane`: the message pane keeps what it shows (the lines of an open that
// failed just before) instead of being cleared first.
int LoadSolutionWorker(ProgressThreadParam* param, const std::wstring& solutionFile, bool keepPane = false);
int SaveSolutionWorker(ProgressThreadParam* param);
int BuildWorker(ProgressThreadParam* param, const WSBuildParam& request);
int BuildCUSWorker(ProgressThreadParam* param, const WSBuildParam& request);
int LinkWorker(ProgressThreadParam* param);
int CleanWorker(ProgressThreadParam* param);
// Imports a resource file into a string-table item.
int ImportResourceWorker(ProgressThreadParam* param, const std::wstring& itemPath, const std::wstring& file);
// Creates the chosen customization projects of a customer group and collects
// their node records (the UI thread shows them after the progress window
// ended). A box text and caption for the first failure go to `failure`.
struct CustomizationResult {
  std::vector<_VKT_NODE_INFO> created;
  std::wstring failure, failureCaption;
};
int CreateCustomizationProjectsWorker(ProgressThreadParam* param, const std::wstring& groupPath,
                                      const std::vector<std::wstring>& names, CustomizationResult& result);

}  // namespace vkt::ui
