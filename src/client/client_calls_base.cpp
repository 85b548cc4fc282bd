// The flat calls of the base commands.
#include "client/client_calls_base.h"

#include "client/client.h"
#include "client/client_calls_common.h"
#include "client/client_calls_solution.h"
#include "client/client_frame.h"
#include "libcommon/comm_folder_of.h"
#include "model/core/xresbase.h"
#include "model/core/xsearch.h"
#include "model/solution/xcategory.h"
#include "model/solution/xcategory_factory.h"
#include "model/solution/xlistcate.h"
#include "model/solution/xproject.h"
#include "platform/text.h"

using vkt::client::baseWord;
using vkt::client::Command;
using vkt::client::Copy;
using vkt::client::pathOr;

namespace {

// Node path for the solution calls below that take no path of their own; it supplies both the
// level in the command word and the address of the send.
constexpr std::wstring_view kSolution = L"\\Solution";

// One path serves twice: baseWord takes the word's level from it and the send is routed by it, so
// a caller with a default path must put that in before calling. `out` keeps its old text unless
// the send succeeds.
VKT_RESULT getText(CXResBase* root, std::uint32_t code, std::wstring_view path, std::wstring& out) {
  return vkt::client::getOutText(root, baseWord(code, path), path, out);
}

// The counterpart of getText for calls that send a text and get only a status back. The text goes
// out whole unless the caller asks for another copy rule, as ResGroup_setNameID does.
VKT_RESULT setText(CXResBase* root, std::uint32_t code, std::wstring_view path, std::wstring_view text,
                   Copy copy = Copy::Whole) {
  Command cmd(baseWord(code, path), path);
  cmd.text(text, copy);
  return cmd.send(root);
}

}  // namespace

// ===== any node =================================================================================

VKT_RESULT Base_getChildrenInfo(CXResBase* root, std::wstring_view path, std::uint32_t level,
                                std::uint32_t cateType, std::vector<_VKT_NODE_INFO>& children) {
  // The word is built from the caller's level and type instead of by baseWord, which would set
  // category type 0 and so never reach a category or an item.
  Command cmd(VKT_MAKE_CMD(level, cateType, VKT_OP_CHILD_INFO), path);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (r == VKT_SUCCESS) {
    // outRecordList appends, so without this a refreshed list would still hold the children of the
    // previous call in front. Clearing only after a successful send leaves the caller's old list
    // whole on failure.
    children.clear();
    cmd.outRecordList(children);
  }
  return r;
}

VKT_RESULT Base_getContext(CXResBase* root, _VKT_FILE_CONTEXT& context, std::wstring_view path) {
  // The default has to be in place before the word is built, because the level is read from the
  // path; an empty path would otherwise give the word the wrong level.
  path = pathOr(path, VKT_PATH_GLOBAL_PROJECT);
  Command cmd(baseWord(VKT_BASE_GET_CONTEXT, path), path);
  const VKT_RESULT r = cmd.send(root);
  if (r == VKT_SUCCESS) cmd.outRecord(context);
  return r;
}

VKT_RESULT Base_getObjectPointer(CXResBase* root, CXResBase*& object, std::wstring_view path) {
  Command cmd(baseWord(VKT_BASE_GET_OBJECT, path), path);
  const VKT_RESULT r = cmd.send(root);
  // The reply holds a bare address, so the cast relies on the handler having stored it as a
  // CXResBase pointer, not as a pointer to a derived class. Success does not rule out null;
  // Solution_search tests for both.
  if (r == VKT_SUCCESS) object = static_cast<CXResBase*>(cmd.outPointer());
  return r;
}

VKT_RESULT Base_save(CXResBase* root, std::wstring_view path) {
  Command cmd(baseWord(VKT_BASE_SAVE, path), path);
  return cmd.send(root);
}

VKT_RESULT Base_deleteItem(CXResBase* root, std::wstring_view path) {
  std::wstring parent;
  Path_getParent(path, parent);
  // Word and path differ here on purpose: for "\Solution\default\Common" the word gets the level
  // of "\Solution\default", while the full path is still sent so that the group can tell which
  // child to remove.
  Command cmd(Cmd_makeWord(VKT_BASE_DELETE_ITEM, Path_getLevel(parent)), path);
  return cmd.send(root);
}

VKT_RESULT Base_getFolder(CXResBase* root, std::wstring_view path, std::wstring& folder) {
  return getText(root, VKT_BASE_GET_ABSOLUTE_FOLDER, path, folder);
}

VKT_RESULT Base_getEnvironmentText(CXResBase* root, std::wstring_view path, std::uint32_t stage,
                                   std::wstring& text) {
  path = pathOr(path, VKT_PATH_GLOBAL_PROJECT);
  Command cmd(baseWord(VKT_BASE_GET_ENVIRONMENT, path), path);
  // The stage travels beside the path as a mode value, so one command code covers every hook
  // stage.
  cmd.mode1(stage);
  const VKT_RESULT r = cmd.send(root);
  if (r == VKT_SUCCESS) text = cmd.outText();
  return r;
}

#define VKT_HOOK_GETTER(NAME, CODE)                                                  \
  VKT_RESULT NAME(CXResBase* root, std::wstring_view path, std::wstring& out) {      \
    return getText(root, CODE, path, out);                                           \
  }
#define VKT_HOOK_SETTER(NAME, CODE)                                                  \
  VKT_RESULT NAME(CXResBase* root, std::wstring_view path, std::wstring_view text) { \
    return setText(root, CODE, path, text);                                          \
  }

// Every getter, and likewise every setter, has the same signature, so a name paired with the wrong
// code would still compile and would quietly read or write another hook.
VKT_HOOK_GETTER(Base_getPreloadFullFileName, VKT_BASE_GET_PRELOAD_FILE)
VKT_HOOK_GETTER(Base_getPreloadArgs, VKT_BASE_GET_PRELOAD_ARGS)
VKT_HOOK_GETTER(Base_getPostloadFullFileName, VKT_BASE_GET_POSTLOAD_FILE)
VKT_HOOK_GETTER(Base_getPostloadArgs, VKT_BASE_GET_POSTLOAD_ARGS)
VKT_HOOK_GETTER(Base_getPrebuildFullFileName, VKT_BASE_GET_PREBUILD_FILE)
VKT_HOOK_GETTER(Base_getPrebuildArgs, VKT_BASE_GET_PREBUILD_ARGS)
VKT_HOOK_GETTER(Base_getPostbuildFullFileName, VKT_BASE_GET_POSTBUILD_FILE)
VKT_HOOK_GETTER(Base_getPostbuildArgs, VKT_BASE_GET_POSTBUILD_ARGS)
VKT_HOOK_SETTER(Base_setPreloadFullFileName, VKT_BASE_SET_PRELOAD_FILE)
VKT_HOOK_SETTER(Base_setPreloadArgs, VKT_BASE_SET_PRELOAD_ARGS)
VKT_HOOK_SETTER(Base_setPostloadFullFileName, VKT_BASE_SET_POSTLOAD_FILE)
VKT_HOOK_SETTER(Base_setPostloadArgs, VKT_BASE_SET_POSTLOAD_ARGS)
VKT_HOOK_SETTER(Base_setPrebuildFullFileName, VKT_BASE_SET_PREBUILD_FILE)
VKT_HOOK_SETTER(Base_setPrebuildArgs, VKT_BASE_SET_PREBUILD_ARGS)
VKT_HOOK_SETTER(Base_setPostbuildFullFileName, VKT_BASE_SET_POSTBUILD_FILE)
VKT_HOOK_SETTER(Base_setPostbuildArgs, VKT_BASE_SET_POSTBUILD_ARGS)

#undef VKT_HOOK_GETTER
#undef VKT_HOOK_SETTER

// ===== an item of records ==========================================================================

namespace {

// The answer of a record check of the list category's item at `path`.
VKT_RESULT checkRecords(CXResBase* root, std::wstring_view path, std::wstring_view list,
                        const std::vector<std::wstring>& ids,
                        bool (*refuse)(const CXResBase&, const std::wstring&, const std::vector<std::wstring>&)) {
  // The tree is asked directly here, without a command. The kind of the node found is not tested,
  // so `refuse` must cope with any node, not just an item of a list category.
  const CXResBase* item = root != nullptr ? root->FindNode(path) : nullptr;
  if (item == nullptr) return VKT_SUCCESS;
  // `refuse` answers true when the change must not happen, which is the reverse of a success flag.
  return refuse(*item, std::wstring(list), ids) ? VKT_ERR_UNSUCCESSFUL : VKT_SUCCESS;
}

}  // namespace

VKT_RESULT Item_checkRecordDelete(CXResBase* root, std::wstring_view path, std::wstring_view list,
                                  const std::vector<std::wstring>& ids) {
  return checkRecords(root, path, list, ids, &CXListCate::RefuseRecordDelete);
}

VKT_RESULT Item_checkRecordRename(CXResBase* root, std::wstring_view path, std::wstring_view list,
                                  std::wstring_view id) {
  // The single ID is wrapped in a list of one so that rename and delete checks can share one
  // function signature.
  return checkRecords(root, path, list, {std::wstring(id)}, &CXListCate::RefuseRecordRename);
}

// ===== a category ================================================================================

std::vector<CustomerFile> Category_customerFiles(CXResBase* root, std::wstring_view path) {
  std::vector<CustomerFile> files;
  // dynamic_cast of null gives null, so a null root, an unknown path and a node of another kind
  // all end in the one test below with an empty list.
  const auto* category = dynamic_cast<const CXCategory*>(root != nullptr ? root->FindNode(path) : nullptr);
  if (category == nullptr) return files;
  for (const CXCategory::Customization& c : category->CustomerFilesOver()) files.push_back({c.project, c.file});
  return files;
}

std::vector<CustomerFile> Project_customerProjects(CXResBase* root, std::wstring_view path) {
  std::vector<CustomerFile> projects;
  auto* project = dynamic_cast<CXProject*>(root != nullptr ? root->FindNode(path) : nullptr);
  // Climbs from the project to its group and on to the solution, carrying null upwards as soon as
  // a step fails.
  CXResBase* group = project != nullptr ? project->GetParent() : nullptr;
  CXResBase* solution = group != nullptr ? group->GetParent() : nullptr;
  // A solution that is not null proves that project and group are not null either, so this test
  // must stay in front of the call on project.
  if (solution == nullptr || project->IsCustomizeGroup()) return projects;
  // Looks in every group but the project's own for a project of the same name. For a base project
  // "Common", a customer project "Common" in group "Gold" is listed as "Gold\Common"; a group
  // without that name, or whose project of that name is a base project, adds nothing.
  for (CXResBase* other : solution->GetChildren())
    if (auto* over = other != group ? dynamic_cast<CXProject*>(other->GetChildByName(project->GetName())) : nullptr;
        over != nullptr && over->IsCustomizeGroup())
      projects.push_back({other->GetName() + L"\\" + over->GetName(), commFolderOfW(over->GetFilePath(Side::Active))});
  return projects;
}

namespace {

// The project of the category or item at `path`, with that node; null when
// no node has the path or it is no node below a project.
CXProject* projectAbove(CXResBase* root, std::wstring_view path, CXResBase*& node) {
  // `node` is set even when the function answers null, so callers must go by the returned project
  // before they use it.
  node = root != nullptr ? root->FindNode(path) : nullptr;
  CXResBase* above = node;
  while (above != nullptr && dynamic_cast<CXProject*>(above) == nullptr) above = above->GetParent();
  // The climb starts at the node itself, so a project finds itself and is turned down by above ==
  // node. For a group or the solution the climb runs out at null, which the cast passes on as
  // null.
  return node == nullptr || above == node ? nullptr : static_cast<CXProject*>(above);
}

}  // namespace

std::wstring Node_customerDeleteRefusal(CXResBase* root, std::wstring_view path) {
  CXResBase* node = nullptr;
  const CXProject* project = projectAbove(root, path, node);
  // A project that is not null implies a node that is not null, which is what allows *node here
  // and in the next function.
  return project != nullptr ? project->CustomerDeleteRefusal(*node) : std::wstring();
}

VKT_RESULT Node_refuseDeleteOverUnread(CXResBase* root, std::wstring_view path) {
  CXResBase* node = nullptr;
  CXProject* project = projectAbove(root, path, node);
  return project != nullptr ? project->RefuseDeleteOverUnread(*node) : VKT_SUCCESS;
}

bool Category_kindHasCustomize(std::uint32_t cateType) { return XCateHasCustomize(cateType); }

// ===== the solution =============================================================================

VKT_RESULT Solution_genReportSummary(CXResBase* root, std::wstring_view path, std::wstring& reportFile) {
  return getText(root, VKT_SOL_REPORT_SUMMARY, path, reportFile);
}

VKT_RESULT Solution_genReportCusSize(CXResBase* root, const _VKT_BUILD_CONTEXT& context, std::wstring_view path) {
  // The path is left empty because buildContext brings the context's node path. `path` only sets
  // the level, so it should name a node of the same level as the context's.
  Command cmd(baseWord(VKT_SOL_REPORT_CUS_SIZE, path), L"");
  cmd.buildContext(context);
  return cmd.send(root);
}

VKT_RESULT Solution_setResBase(CXResBase* root, std::wstring_view folder) {
  return setText(root, VKT_SOL_SET_RES_BASE, kSolution, folder);
}

VKT_RESULT Solution_getGlobalRSSetting(CXResBase* root, std::wstring_view path, std::wstring& file) {
  return getText(root, VKT_SOL_GET_RS_SETTING, path, file);
}

VKT_RESULT Solution_setGlobalRSSetting(CXResBase* root, std::wstring_view file) {
  return setText(root, VKT_SOL_SET_RS_SETTING, kSolution, file);
}

VKT_RESULT Solution_setStringIDBase(CXResBase* root, std::wstring_view folder) {
  return setText(root, VKT_SOL_SET_STRING_ID_BASE, kSolution, folder);
}

VKT_RESULT Solution_getStringIDBase(CXResBase* root, std::wstring& folder) {
  return getText(root, VKT_SOL_GET_STRING_ID_BASE, kSolution, folder);
}

VKT_RESULT Solution_search(CXResBase* root, std::wstring_view pattern, XSearch::IXSearchOutput* output,
                           bool matchCase, bool wholeWord) {
  CXResBase* object = nullptr;
  // A failed lookup and a null object both end the search without hits, yet still answer success;
  // a caller cannot tell them from a search that found nothing.
  if (Base_getObjectPointer(root, object, kSolution) != VKT_SUCCESS || object == nullptr) return VKT_SUCCESS;
  // Folded once here, so without matchCase "Label" reaches Search as "label"; Search gets the flag
  // too and must not expect the pattern as typed.
  const std::wstring text = matchCase ? std::wstring(pattern) : plat::foldCase(pattern);
  object->Search(text, output, matchCase, wholeWord, -1);
  return VKT_SUCCESS;
}

// ===== the resource groups ========================================================================

VKT_RESULT ResGroup_setNameID(CXResBase* root, std::wstring_view path, std::wstring_view nameId) {
  path = pathOr(path, VKT_PATH_DEFAULT_GROUP);
  // The group writes no reply, but a size without a buffer would invite a
  // write through null: the frame's own buffer goes out with its size.
  return setText(root, VKT_CMD_CODE(VKT_GROUP_SET_NAME_ID), path, nameId, Copy::Bounded);
}

VKT_RESULT ResGroup_getNameID(CXResBase* root, std::wstring_view path, std::wstring& nameId) {
  // VKT_CMD_CODE reduces the group's command word to its bare code, since getText has baseWord add
  // the level again from the path.
  return getText(root, VKT_CMD_CODE(VKT_GROUP_GET_NAME_ID), pathOr(path, VKT_PATH_DEFAULT_GROUP), nameId);
}

bool ResGroup_findLabelID(CXResBase* root, std::wstring_view labelId, std::wstring& stringTablePath) {
  // The order decides the answer: a label held in both groups is reported from the system group.
  for (std::wstring_view group : {VKT_PATH_SYSTEM_GROUP, VKT_PATH_DEFAULT_GROUP}) {
    // This constant is used as a complete word, level included, which fits both paths because the
    // two groups stand at the same depth.
    Command cmd(VKT_GROUP_FIND_LABEL_PROJECT, group);
    cmd.text(labelId, Copy::Whole);
    // A failed send counts as not found, so the loop goes on to the next group. Unlike the getters
    // above, this overwrites the caller's text, which is empty whenever the function answers
    // false.
    stringTablePath = cmd.send(root) == VKT_SUCCESS ? cmd.outText() : std::wstring();
    if (!stringTablePath.empty()) return true;
  }
  return false;
}
