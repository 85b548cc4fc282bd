// The client calls the shell sends, in one place: every request of the
// studio's shell goes through these to the client interface, with the one
// solution handle of the process. They forward to the client calls and add
// only a null-handle check and, for tests, an observer of the build requests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/client.h"

namespace vkt::ui::client {

// The solution's own node record (VKT_SOL_GET_NODE_INFO).
VKT_RESULT solutionGetInfo(CXSolutionRoot* root, _VKT_NODE_INFO& info);
// The child records of a node (level << 24 | type << 16), appended.
VKT_RESULT getChildrenInfo(CXSolutionRoot* root, const std::wstring& path, std::uint32_t level,
                           std::uint32_t cateType, std::vector<_VKT_NODE_INFO>& out);
// True when the two node records name one file (as the file system finds
// it): a customer project without a category file of its own holds a
// second node of each of the base project's items, and the model loads it
// again whenever the other writes their file.
bool sameNodeFile(const _VKT_NODE_INFO& a, const _VKT_NODE_INFO& b);
// After a base project's save wrote the file of its node `base` and the
// customer node `customer` over it (their records; `customerPath` its node
// path) could not take or write the change passed on: posts one error line,
// for the box and the message pane, naming both files and that only the
// base's was written, and answers it.
std::wstring reportCustomerNotWritten(const _VKT_NODE_INFO& base, const _VKT_NODE_INFO& customer,
                                      const std::wstring& customerPath);
// Every resource group, then the solution file (VKT_SOL_SAVE_ALL).
VKT_RESULT solutionSaveAll(CXSolutionRoot* root, const std::wstring& path);
VKT_RESULT solutionBuildAll(CXSolutionRoot* root, _VKT_BUILD_CONTEXT& context);
VKT_RESULT resGroupBuildAll(CXSolutionRoot* root, _VKT_BUILD_CONTEXT& context);
VKT_RESULT projectBuildAll(CXSolutionRoot* root, _VKT_BUILD_CONTEXT& context);
VKT_RESULT projectReloadCompileOptions(CXSolutionRoot* root);
// True when the category type has a build command (projectBuildCategory sends one).
bool hasCategoryBuild(std::uint32_t cateType);
VKT_RESULT projectBuildCategory(CXSolutionRoot* root, std::uint32_t cateType, _VKT_BUILD_CONTEXT& context);
VKT_RESULT projectBuildWPB(CXSolutionRoot* root, _VKT_BUILD_CONTEXT& context);
VKT_RESULT projectBuildCUS(CXSolutionRoot* root, _VKT_BUILD_CONTEXT& context);
VKT_RESULT projectLink(CXSolutionRoot* root, _VKT_BUILD_CONTEXT& context);
VKT_RESULT solutionClean(CXSolutionRoot* root, _VKT_BUILD_CONTEXT& context);
// The file context of a project; an empty path means the global project.
VKT_RESULT projectGetContext(CXSolutionRoot* root, _VKT_FILE_CONTEXT& context,
                             const std::wstring& path = {});
// Whether the global project has a delta file.
bool projectHasDeltaFile(CXSolutionRoot* root);
// The model's search of the whole tree (depth -1); every match goes to
// `output`. A null root finds nothing.
VKT_RESULT solutionSearch(CXSolutionRoot* root, const std::wstring& text, XSearch::IXSearchOutput* output,
                          bool matchCase, bool wholeWord);
// The record of a new item for the workspace tree, by its category type:
// string table, font, IME, handwriting, third party and DRU font items.
// False for any other type or when the model does not answer.
bool newItemInfo(CXSolutionRoot* root, std::uint32_t cateType, const std::wstring& path, _VKT_NODE_INFO& info);
VKT_RESULT solutionGetActiveTheme(CXSolutionRoot* root, std::wstring& name);

// Sees every build, link and clean request before it is sent (word, the
// addressed node path and the context), so tests can check what a command
// sends. An empty observer sees nothing.
using CommandObserver =
    std::function<void(std::uint32_t word, const std::wstring& path, const _VKT_BUILD_CONTEXT& context)>;
void setCommandObserver(CommandObserver observer);

}  // namespace vkt::ui::client
