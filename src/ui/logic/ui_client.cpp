/*
 * Forwards the shell's requests to the client calls, handing them the root node behind the
 * solution handle. Build, link and clean requests first tell one process-wide observer their
 * command word, path and context, and only then test the handle, so the observer sees a request
 * even when a null root makes it fail. Calls that depend on a category type take their build word
 * or item function from the record categoryUiOf finds. Failures come back as result codes or
 * false; reportCustomerNotWritten also posts a line through the registered UI callback.
 */
#include "ui/logic/ui_client.h"

#include <iterator>

#include "client/client.h"
#include "client/client_calls_base.h"
#include "client/client_calls_solution.h"
#include "client/client_command_words.h"
#include "libcommon/client_state.h"
#include "libcommon/wformat.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "ui/logic/category_kinds.h"

namespace vkt::ui::client {

namespace {

// Told to the observer as the path of category, WPB, CUS and link requests, and used to find the
// project whose compile options are reloaded.
const std::wstring kGlobal(VKT_PATH_GLOBAL_PROJECT);

// Holds the one observer in a function static, built at first use. Nothing locks it, so it must be
// set while no request is running.
CommandObserver& observer() {
  static CommandObserver o;
  return o;
}

void observe(std::uint32_t word, const std::wstring& path, const _VKT_BUILD_CONTEXT& context) {
  // With no observer set the request goes on unseen; calling the empty function would throw.
  if (observer()) observer()(word, path, context);
}

// The 260 stands where other reads here pass std::size of the field, so it has to follow the
// declared length of nodePath.
std::wstring contextPath(const _VKT_BUILD_CONTEXT& context) { return plat::fromField(context.nodePath, 260); }

}  // namespace

void setCommandObserver(CommandObserver o) { observer() = std::move(o); }

VKT_RESULT solutionGetInfo(CXSolutionRoot* root, _VKT_NODE_INFO& info) {
  return Solution_getInfo(Solution_rootNode(root), info);
}

VKT_RESULT getChildrenInfo(CXSolutionRoot* root, const std::wstring& path, std::uint32_t level,
                           std::uint32_t cateType, std::vector<_VKT_NODE_INFO>& out) {
  if (root == nullptr) return VKT_ERR_UNSUCCESSFUL;
  // Collected apart from `out`, so a failed call leaves the caller's list as it was and a
  // successful one keeps the entries already in it.
  std::vector<_VKT_NODE_INFO> children;
  const VKT_RESULT r = Base_getChildrenInfo(Solution_rootNode(root), path, level, cateType, children);
  if (VKT_FAILED(r)) return r;
  out.insert(out.end(), children.begin(), children.end());
  return r;
}

bool sameNodeFile(const _VKT_NODE_INFO& a, const _VKT_NODE_INFO& b) {
  const std::wstring fileA = plat::fromField(a.file, std::size(a.file));
  const std::wstring fileB = plat::fromField(b.file, std::size(b.file));
  // Two records without a file are not the same file, so the empty name is ruled out before the
  // paths are compared.
  return !fileA.empty() && plat::isSamePath(fileA, fileB);
}

// Builds one text, posts it and returns it. With base file "a" and customer file "b" it names
// "file b"; if the customer's file is empty or is also "a", it names "node " and customerPath
// instead.
std::wstring reportCustomerNotWritten(const _VKT_NODE_INFO& base, const _VKT_NODE_INFO& customer,
                                      const std::wstring& customerPath) {
  const std::wstring customerFile = plat::fromField(customer.file, std::size(customer.file));
  // A customer node without a file of its own reads the base's: it is named
  // by its node.
  const std::wstring notWritten =
      customerFile.empty() || sameNodeFile(base, customer) ? L"node " + customerPath : L"file " + customerFile;
  const std::wstring text = vkt::wformat(
      L"[Error]: The base project's file %s was written, but the customer project's %s was not: the "
      L"change is on disk in the base project only.",
      plat::fromField(base.file, std::size(base.file)), notWritten);
  _VKT_UI_MESSAGE message{};
  message.severity = 3;  // an error line
  // The posted copy is bound by the size of the message field; the returned string is not.
  plat::copyToField(message.text, std::size(message.text), text);
  // Goes to whichever callback is registered: VKTUICallback appends severity 3 on this channel to
  // the pane, a ModelErrorCapture collects it. `message` is a local, so a callback must copy the
  // text before it returns, as both do.
  Client_callUICallback(3, &message);  // a save's line
  return text;
}

VKT_RESULT solutionSaveAll(CXSolutionRoot* root, const std::wstring& path) {
  if (root == nullptr) return VKT_ERR_UNSUCCESSFUL;
  return Solution_saveAll(Solution_rootNode(root), path);
}

VKT_RESULT solutionBuildAll(CXSolutionRoot* root, _VKT_BUILD_CONTEXT& context) {
  // The path comes out of the context here, as for the group build, the project build and the
  // clean; the observer is told before the null test.
  observe(VKT_SOL_BUILD_ALL, contextPath(context), context);
  return root == nullptr ? VKT_ERR_UNSUCCESSFUL : Solution_BuildAll(Solution_rootNode(root), context);
}
VKT_RESULT resGroupBuildAll(CXSolutionRoot* root, _VKT_BUILD_CONTEXT& context) {
  observe(VKT_GROUP_BUILD_ALL, contextPath(context), context);
  return root == nullptr ? VKT_ERR_UNSUCCESSFUL : ResGroup_BuildAll(Solution_rootNode(root), context);
}
VKT_RESULT projectBuildAll(CXSolutionRoot* root, _VKT_BUILD_CONTEXT& context) {
  observe(VKT_PRJ_BUILD_ALL, contextPath(context), context);
  return root == nullptr ? VKT_ERR_UNSUCCESSFUL : Project_BuildAll(Solution_rootNode(root), context);
}

VKT_RESULT projectReloadCompileOptions(CXSolutionRoot* root) {
  if (root == nullptr) return VKT_ERR_UNSUCCESSFUL;
  CXResBase* project = nullptr;
  const VKT_RESULT r = Base_getObjectPointer(Solution_rootNode(root), project, kGlobal);
  // A failed lookup and one that succeeds without an object get the same error; the lookup's own
  // code is not passed on.
  if (VKT_FAILED(r) || project == nullptr) return VKT_ERR_UNSUCCESSFUL;
  return Project_reloadCompileOptions(project);
}

namespace {
// The build command word of each category type; 0: the type has none.
std::uint32_t categoryBuildWord(std::uint32_t cateType) {
  // An unknown type and a known one with no build word both give 0, so hasCategoryBuild and
  // projectBuildCategory agree on what can be built.
  const CategoryUi* kind = categoryUiOf(cateType);
  return kind != nullptr ? kind->buildWord : 0;
}
}  // namespace

bool hasCategoryBuild(std::uint32_t cateType) { return categoryBuildWord(cateType) != 0; }

VKT_RESULT projectBuildCategory(CXSolutionRoot* root, std::uint32_t cateType, _VKT_BUILD_CONTEXT& context) {
  const std::uint32_t word = categoryBuildWord(cateType);
  // A type without a build word is refused before the observer is told, so no request with word 0
  // is ever observed.
  if (word == 0) return VKT_ERR_UNSUCCESSFUL;
  observe(word, kGlobal, context);
  return root == nullptr ? VKT_ERR_UNSUCCESSFUL : Project_buildCategory(Solution_rootNode(root), cateType, context);
}

VKT_RESULT projectBuildWPB(CXSolutionRoot* root, _VKT_BUILD_CONTEXT& context) {
  observe(VKT_PRJ_BUILD_WPB, kGlobal, context);
  return root == nullptr ? VKT_ERR_UNSUCCESSFUL : Project_buildWPB(Solution_rootNode(root), context);
}
VKT_RESULT projectBuildCUS(CXSolutionRoot* root, _VKT_BUILD_CONTEXT& context) {
  observe(VKT_PRJ_BUILD_CUS, kGlobal, context);
  return root == nullptr ? VKT_ERR_UNSUCCESSFUL : Project_BuildCUS(Solution_rootNode(root), context);
}
VKT_RESULT projectLink(CXSolutionRoot* root, _VKT_BUILD_CONTEXT& context) {
  // The observer is given the global project's path, whatever path the context holds.
  observe(VKT_PRJ_LINK, kGlobal, context);
  return root == nullptr ? VKT_ERR_UNSUCCESSFUL : Project_Link(Solution_rootNode(root), context);
}
VKT_RESULT solutionClean(CXSolutionRoot* root, _VKT_BUILD_CONTEXT& context) {
  observe(VKT_SOL_CLEAN, contextPath(context), context);
  return root == nullptr ? VKT_ERR_UNSUCCESSFUL : Solution_Clean(Solution_rootNode(root), context);
}

VKT_RESULT projectGetContext(CXSolutionRoot* root, _VKT_FILE_CONTEXT& context, const std::wstring& path) {
  if (root == nullptr) return VKT_ERR_UNSUCCESSFUL;
  return Project_getContext(Solution_rootNode(root), context, path);
}

VKT_RESULT solutionGetActiveTheme(CXSolutionRoot* root, std::wstring& name) {
  if (root == nullptr) return VKT_ERR_UNSUCCESSFUL;
  return Solution_GetActiveTheme(Solution_rootNode(root), name);
}

bool projectHasDeltaFile(CXSolutionRoot* root) {
  // A null root also answers false, so the caller cannot tell "no solution" from "no delta file".
  return root != nullptr && Project_hasDeltaFile(Solution_rootNode(root));
}

VKT_RESULT solutionSearch(CXSolutionRoot* root, const std::wstring& text, XSearch::IXSearchOutput* output,
                          bool matchCase, bool wholeWord) {
  return Solution_search(Solution_rootNode(root), text, output, matchCase, wholeWord);
}

bool newItemInfo(CXSolutionRoot* root, std::uint32_t cateType, const std::wstring& path, _VKT_NODE_INFO& info) {
  const CategoryUi* kind = categoryUiOf(cateType);
  // The record must be known before its operations are read, so the order of the tests matters. A
  // refusal here leaves `info` untouched.
  if (root == nullptr || kind == nullptr || kind->ops.itemInfo == nullptr) return false;
  return kind->ops.itemInfo(Solution_rootNode(root), path, info);
}

}  // namespace vkt::ui::client
