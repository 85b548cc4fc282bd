// The flat calls of the base commands (the VKT_BASE_* codes, and the base
// range codes of VKT_SOL_* and VKT_GROUP_*): what every solution,
// resource-group and project node answers (children, context, object
// address, save, delete, folder, environment, hooks) and the codes that only
// the solution or the resource groups know. Their word is built
// from the code and the level of the node path (category type 0), so they
// reach the solution, the groups and the projects; a category or item path
// is answered VKT_ERR_UNSUCCESSFUL by the routing. Base_getChildrenInfo takes
// the level and the type from the caller and reaches any node.
//
// Every call answers the model's result code unless its comment says
// otherwise; out texts and records are changed only on VKT_SUCCESS.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "libcommon/vkt_result.h"
#include "model/core/vkt_records.h"

class CXResBase;
namespace XSearch {
class IXSearchOutput;
}

// ===== any solution, group or project node ====================================================
// The node information of each child of the node at `path`, which has that
// level and category type. On VKT_SUCCESS `children` is emptied first.
VKT_RESULT Base_getChildrenInfo(CXResBase* root, std::wstring_view path, std::uint32_t level,
                                std::uint32_t cateType, std::vector<_VKT_NODE_INFO>& children);
// Empty path: the global project.
VKT_RESULT Base_getContext(CXResBase* root, _VKT_FILE_CONTEXT& context, std::wstring_view path = {});
// The node object itself.
VKT_RESULT Base_getObjectPointer(CXResBase* root, CXResBase*& object, std::wstring_view path);
VKT_RESULT Base_save(CXResBase* root, std::wstring_view path);
// Deletes the node at `path`: its parent handles the command (the word has the
// parent's level) and removes the child named by the last part of the path.
VKT_RESULT Base_deleteItem(CXResBase* root, std::wstring_view path);
// The node's folder made absolute.
VKT_RESULT Base_getFolder(CXResBase* root, std::wstring_view path, std::wstring& folder);
// One "NAME: value" line per environment variable the node sets for the hook
// stage. Empty path: the global project.
VKT_RESULT Base_getEnvironmentText(CXResBase* root, std::wstring_view path, std::uint32_t stage,
                                   std::wstring& text);

// Hook commands and arguments.
VKT_RESULT Base_getPreloadFullFileName(CXResBase* root, std::wstring_view path, std::wstring& file);
VKT_RESULT Base_getPreloadArgs(CXResBase* root, std::wstring_view path, std::wstring& args);
VKT_RESULT Base_getPostloadFullFileName(CXResBase* root, std::wstring_view path, std::wstring& file);
VKT_RESULT Base_getPostloadArgs(CXResBase* root, std::wstring_view path, std::wstring& args);
VKT_RESULT Base_getPrebuildFullFileName(CXResBase* root, std::wstring_view path, std::wstring& file);
VKT_RESULT Base_getPrebuildArgs(CXResBase* root, std::wstring_view path, std::wstring& args);
VKT_RESULT Base_getPostbuildFullFileName(CXResBase* root, std::wstring_view path, std::wstring& file);
VKT_RESULT Base_getPostbuildArgs(CXResBase* root, std::wstring_view path, std::wstring& args);
VKT_RESULT Base_setPreloadFullFileName(CXResBase* root, std::wstring_view path, std::wstring_view file);
VKT_RESULT Base_setPreloadArgs(CXResBase* root, std::wstring_view path, std::wstring_view args);
VKT_RESULT Base_setPostloadFullFileName(CXResBase* root, std::wstring_view path, std::wstring_view file);
VKT_RESULT Base_setPostloadArgs(CXResBase* root, std::wstring_view path, std::wstring_view args);
VKT_RESULT Base_setPrebuildFullFileName(CXResBase* root, std::wstring_view path, std::wstring_view file);
VKT_RESULT Base_setPrebuildArgs(CXResBase* root, std::wstring_view path, std::wstring_view args);
VKT_RESULT Base_setPostbuildFullFileName(CXResBase* root, std::wstring_view path, std::wstring_view file);
VKT_RESULT Base_setPostbuildArgs(CXResBase* root, std::wstring_view path, std::wstring_view args);

// ===== an item of records ==========================================================================
// Asked before an editor deletes the base records `ids` of the item at
// `path` (`list`: a theme record's theme; empty for the other kinds), before
// anything changes: VKT_ERR_UNSUCCESSFUL, with an error line that names the
// records, the customer projects that customize them and the way to let go,
// when a customer project customizes one of them (the item's change list
// would be refused alike); VKT_SUCCESS when they may go, or no item of a
// list category has the path.
VKT_RESULT Item_checkRecordDelete(CXResBase* root, std::wstring_view path, std::wstring_view list,
                                  const std::vector<std::wstring>& ids);
// The same before an editor changes the ID of the base record `id`: the
// item's change list would refuse the ID change alike, for a customize
// record names its base record by that ID.
VKT_RESULT Item_checkRecordRename(CXResBase* root, std::wstring_view path, std::wstring_view list,
                                  std::wstring_view id);

// ===== a category ================================================================================
// A customer project ("Gold\Common") and one of its customize files.
struct CustomerFile {
  std::wstring project;
  std::wstring file;
  bool operator==(const CustomerFile&) const = default;
};
// What the delete of the base category at `path` takes with it: the
// customize files of every customer project's category of its kind that
// has one of its own (the category's customize file, then its items'), in
// the solution's group order. None for a customer project's category, or
// when no category has the path.
std::vector<CustomerFile> Category_customerFiles(CXResBase* root, std::wstring_view path);
// What the delete of the base project at `path` takes with it: the
// customer project of its name in every customer group, each with its
// folder (`file`), in the solution's group order. None for a customer
// project, or when no project has the path.
std::vector<CustomerFile> Project_customerProjects(CXResBase* root, std::wstring_view path);

// Why the customer project's delete of its category or item at `path` is
// refused (the model's own rule, the line the delete would post); empty
// when it may go, and for a node of a base project or a path no node has.
std::wstring Node_customerDeleteRefusal(CXResBase* root, std::wstring_view path);
// The delete of the customer project's category or item at `path` refused,
// its line posted as the delete would post it, when a customize file of it
// (or of an item below a category) did not load; VKT_SUCCESS otherwise, and
// for a node of a base project or a path no node has. Nothing changes.
VKT_RESULT Node_refuseDeleteOverUnread(CXResBase* root, std::wstring_view path);
// Whether a customer project keeps customize files of categories of the
// kind (the kind's row names a customize category file): a kind without
// them cannot be changed from a customer project.
bool Category_kindHasCustomize(std::uint32_t cateType);

// ===== the solution =============================================================================
// The summary report file (path "\Solution").
VKT_RESULT Solution_genReportSummary(CXResBase* root, std::wstring_view path, std::wstring& reportFile);
// The word's level comes from `path`; the node path sent is the context's.
VKT_RESULT Solution_genReportCusSize(CXResBase* root, const _VKT_BUILD_CONTEXT& context, std::wstring_view path);
VKT_RESULT Solution_setResBase(CXResBase* root, std::wstring_view folder);
VKT_RESULT Solution_getGlobalRSSetting(CXResBase* root, std::wstring_view path, std::wstring& file);
VKT_RESULT Solution_setGlobalRSSetting(CXResBase* root, std::wstring_view file);
VKT_RESULT Solution_setStringIDBase(CXResBase* root, std::wstring_view folder);
VKT_RESULT Solution_getStringIDBase(CXResBase* root, std::wstring& folder);
// Searches the whole tree for `pattern` (lower-cased unless matchCase) and
// reports each hit to `output`. Always VKT_SUCCESS.
VKT_RESULT Solution_search(CXResBase* root, std::wstring_view pattern, XSearch::IXSearchOutput* output,
                           bool matchCase, bool wholeWord);

// ===== the resource groups (empty path: "\Solution\default") ==========================================
VKT_RESULT ResGroup_setNameID(CXResBase* root, std::wstring_view path, std::wstring_view nameId);
VKT_RESULT ResGroup_getNameID(CXResBase* root, std::wstring_view path, std::wstring& nameId);
// The string-table path of the first project of "\Solution\system", then of
// "\Solution\default", that holds the label ID; true when one was found.
bool ResGroup_findLabelID(CXResBase* root, std::wstring_view labelId, std::wstring& stringTablePath);
