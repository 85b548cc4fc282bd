// The flat calls of the solution, the resource groups and the projects.
#include "client/client_calls_solution.h"

#include <algorithm>
#include <cstring>

#include "client/client.h"
#include "client/client_calls_common.h"
#include "client/client_frame.h"
#include "libcommon/comm_paths.h"
#include "model/core/xmodel_xml.h"
#include "model/core/xsolution_root.h"
#include "model/solution/xcategory_factory.h"
#include "model/solution/xgrouping.h"
#include "model/solution/xproject.h"
#include "platform/text.h"

using vkt::client::Command;
using vkt::client::Copy;
using vkt::client::getOutText;
using vkt::client::getRecord;
using vkt::client::getTexts;
using vkt::client::pathOr;
using vkt::client::sendPath;
using vkt::client::sendText;
using vkt::client::sendTexts;

namespace {

// The views cover string literals, so they stay valid for the whole run and can be handed to any
// command. This path addresses the calls that the solution node answers, and callers never pass it
// themselves.
constexpr std::wstring_view kSolutionNodeName = L"\\Solution";
// Target of the language pack commands and of project calls that take no path. It is also what
// pathOr puts in when a project call that accepts an empty path gets one.
constexpr std::wstring_view kGlobal = VKT_PATH_GLOBAL_PROJECT;

// InBuildContext + NoReply; `path` replaces the context's own path when given.
VKT_RESULT sendContext(CXResBase* root, std::uint32_t word, const _VKT_BUILD_CONTEXT& context,
                       std::wstring_view path = {}) {
  // An empty view means the caller gave no path, so an explicitly empty path cannot be told from a
  // missing one; both leave the target to the context's own path.
  if (path.empty()) {
    Command cmd(word, L"");
    // The command starts with an empty path and buildContext fills in the rest from the context.
    // The caller must therefore have set the path inside the context, as this branch has no
    // default for it.
    cmd.buildContext(context);
    return cmd.sendNoReply(root);
  }
  // Here the explicit path goes in at construction and buildContext is not used, so the record,
  // the argument count and the argument size are set one by one. All three must stay in step with
  // _VKT_BUILD_CONTEXT.
  Command cmd(word, path);
  cmd.record(context);
  cmd.argCount(1);
  cmd.request().argSize = sizeof(_VKT_BUILD_CONTEXT);
  return cmd.sendNoReply(root);
}

// The theme-pack entry of the add and delete commands: the first entry of
// the map at the start of the reply buffer, its key in a field of 32.
VKT_RESULT sendThemePack(CXResBase* root, std::uint32_t word, const std::map<std::wstring, std::wstring>& packs) {
  Command cmd(word, kSolutionNodeName);
  // An empty map still sends the command, with no text written and a count of 0; the model decides
  // what to answer.
  if (!packs.empty()) {
    // std::map is sorted, so the first entry is the one with the smallest key, not the one
    // inserted first. A map of "b" and "a" sends "a".
    const auto& first = *packs.begin();
    cmd.replyText(0, 32, first.first);
    // The value starts at byte 64, right after the key's 32 characters of two bytes each, and may
    // use the rest of the buffer. With a 65,536-byte buffer that is 32,768 - 32 = 32,736
    // characters. Changing the key width means changing the 32 in both calls and the 64 together.
    cmd.replyText(64, vkt::client::kReplySize / sizeof(WCHAR) - 32, first.second);
  }
  cmd.argCount(static_cast<std::uint32_t>(packs.size()));
  return cmd.send(root);
}

}  // namespace

// ===== the solution ==========================================================================

VKT_RESULT Solution_getInfo(CXResBase* root, _VKT_NODE_INFO& info) {
  return getRecord(root, VKT_SOL_GET_NODE_INFO, kSolutionNodeName, info);
}

VKT_RESULT Solution_getChildrenName(CXResBase* root, std::vector<std::wstring>& names) {
  return getTexts(root, VKT_SOL_GET_CHILD_NAMES, kSolutionNodeName, names);
}

// Asks for the full child list with the same command as Solution_getChildrenName and filters it on
// this side, so the order of the remaining groups is the model's. The names go first to a local
// list, which keeps the caller's vector untouched when the call fails.
VKT_RESULT Solution_getChildrenName_Customer(CXResBase* root, std::vector<std::wstring>& names) {
  std::vector<std::wstring> all;
  const VKT_RESULT r = getTexts(root, VKT_SOL_GET_CHILD_NAMES, kSolutionNodeName, all);
  // Tests for plain VKT_SUCCESS, not just for any success code; another success code is returned
  // as it is, with no names added.
  if (r != VKT_SUCCESS) return r;
  for (auto& name : all) {
    if (plat::equalsNoCase(name, L"system") || plat::equalsNoCase(name, L"default")) continue;
    // The local list is dropped on return, so its strings can be moved out instead of copied; that
    // is why the loop variable is not const.
    names.push_back(std::move(name));
  }
  return r;
}

VKT_RESULT Solution_newItem(CXResBase* root, std::wstring_view groupName) {
  return sendText(root, VKT_SOL_NEW_GROUP, kSolutionNodeName, groupName, Copy::Bounded);
}

VKT_RESULT Solution_saveAll(CXResBase* root, std::wstring_view path) { return sendPath(root, VKT_SOL_SAVE_ALL, path); }

VKT_RESULT Solution_saveAllGroups(CXResBase* root) { return sendPath(root, VKT_SOL_SAVE_TREE, kSolutionNodeName); }

// Passes no path to sendContext, so the target is the path held in the context and not
// kSolutionNodeName. Solution_Clean and the two resource group calls work the same way.
VKT_RESULT Solution_BuildAll(CXResBase* root, const _VKT_BUILD_CONTEXT& context) {
  return sendContext(root, VKT_SOL_BUILD_ALL, context);
}

VKT_RESULT Solution_Clean(CXResBase* root, const _VKT_BUILD_CONTEXT& context) {
  return sendContext(root, VKT_SOL_CLEAN, context);
}

// The order of the steps matters: the old packs are cleared first so that only the requested one
// is enabled, and the automatic pack has to be generated before it can be enabled and may be
// deleted only after the build has used it.
VKT_RESULT Solution_buildWithLangPack(CXResBase* root, const _VKT_BUILD_CONTEXT& context,
                                      std::wstring_view packName) {
  // Clearing goes out without waiting for reply data, and its result is still checked: going on
  // after a failure could build with packs left over from an earlier call.
  Command clear(VKT_SOL_CLEAR_LANGPACKS, kGlobal);
  VKT_RESULT r = clear.sendNoReply(root);
  if (VKT_FAILED(r)) return r;
  // Kept in a variable because the same answer decides both the generation before the build and
  // the deletion after it. The comparison ignores case, so "vkt_automax" also selects the
  // automatic pack, and it is passed on to the enable step as the caller spelled it.
  const bool automatic = plat::equalsNoCase(packName, VKT_LANGPACK_AUTOMAX);
  if (automatic) {
    r = Solution_genLangPack_AutoMax(root);
    if (VKT_FAILED(r)) return r;
  }
  r = Solution_enableLangPack(root, packName);
  if (VKT_FAILED(r)) return r;
  r = Solution_BuildAll(root, context);
  if (VKT_FAILED(r)) return r;
  if (automatic) {
    // Uses a result of its own so that r keeps the build's answer. A failed deletion is reported
    // in its place, while a deletion that works leaves the build's success code for the caller.
    const VKT_RESULT removed = Solution_delLangPack_AutoMax(root);
    if (VKT_FAILED(removed)) return removed;
  }
  return r;
}

VKT_RESULT Solution_GetActiveTheme(CXResBase* root, std::wstring& theme) {
  return getOutText(root, VKT_SOL_GET_ACTIVE_THEME, kSolutionNodeName, theme);
}

VKT_RESULT Solution_GetActiveThemePack(CXResBase* root, std::wstring& pack) {
  return getOutText(root, VKT_SOL_GET_ACTIVE_THEME_PACK, kSolutionNodeName, pack);
}

VKT_RESULT Solution_SetActiveThemePack(CXResBase* root, std::wstring_view pack) {
  Command cmd(VKT_SOL_SET_ACTIVE_THEME_PACK, kSolutionNodeName);
  // The name travels in the reply buffer, not in the request text, and may fill the whole buffer:
  // the limit is the buffer's byte size divided by the character size.
  cmd.replyText(0, vkt::client::kReplySize / sizeof(WCHAR), pack);
  cmd.argCount(1);
  return cmd.send(root);
}

VKT_RESULT Solution_GetThemePackDirectory(CXResBase* root, std::wstring& folder) {
  return getOutText(root, VKT_SOL_GET_THEME_PACK_DIR, kSolutionNodeName, folder);
}

VKT_RESULT Solution_GetThemePacks(CXResBase* root, std::vector<std::wstring>& packs) {
  return getTexts(root, VKT_SOL_GET_THEME_PACKS, kSolutionNodeName, packs);
}

VKT_RESULT Solution_AddThemePack(CXResBase* root, const std::map<std::wstring, std::wstring>& packs) {
  return sendThemePack(root, VKT_SOL_ADD_THEME_PACK, packs);
}

// Sends the same layout as Solution_AddThemePack, key and value both, and differs from it only in
// the command word. A change to sendThemePack therefore changes both commands.
VKT_RESULT Solution_DeleteThemePack(CXResBase* root, const std::map<std::wstring, std::wstring>& packs) {
  return sendThemePack(root, VKT_SOL_DELETE_THEME_PACK, packs);
}

VKT_RESULT Solution_getThemeCategory(CXResBase* root, std::vector<std::wstring>& names) {
  return getTexts(root, VKT_SOL_GET_THEME_CATEGORY, kSolutionNodeName, names);
}

VKT_RESULT Solution_setThemeCategory(CXResBase* root, const std::vector<std::wstring>& names) {
  return sendTexts(root, VKT_SOL_SET_THEME_CATEGORY, kSolutionNodeName, names);
}

VKT_RESULT Solution_getGroupingList(CXResBase* root, std::wstring_view, std::vector<std::wstring>& groups) {
  Command cmd(VKT_SOL_GET_GROUPING_LIST, kSolutionNodeName);
  const VKT_RESULT r = cmd.sendGrow(root);
  // The list is read on any success code, not just on VKT_SUCCESS; on a failure the caller's list
  // keeps what it had.
  if (VKT_SUCCEEDED(r)) cmd.outTextList(groups);
  return r;
}

// The group name goes out in the request and the entries come back as fixed-size records in the
// reply. The caller's map is not emptied first, so entries from an earlier call remain unless the
// same item comes up again.
VKT_RESULT Solution_getGroupingItems(CXResBase* root, std::wstring_view, std::wstring_view groupName,
                                     std::map<std::wstring, std::wstring>& itemToAngle,
                                     std::wstring& themeType) {
  Command cmd(VKT_SOL_GET_GROUPING_ITEMS, kSolutionNodeName);
  cmd.text(groupName, Copy::Whole);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (VKT_FAILED(r)) return r;
  cmd.forEachRecord(sizeof(_VKT_GROUPING_ENTRY), [&](const std::uint8_t* p) {
    _VKT_GROUPING_ENTRY entry;
    // The record is copied into a local before its fields are read, because a byte position inside
    // the buffer need not be aligned for the structure.
    std::memcpy(&entry, p, sizeof entry);
    itemToAngle[plat::fromField(entry.item, 260)] = plat::fromField(entry.angle, 32);
    // Written anew for each record, so one value stands for the whole group. With no records in
    // the reply the caller's themeType stays as it was.
    themeType = plat::fromField(entry.themeType, 260);
  });
  return r;
}

VKT_RESULT Solution_clearGrouping(CXResBase* root, std::wstring_view path) {
  return sendPath(root, VKT_SOL_CLEAR_GROUPING, path);
}

// Takes the map the other way round from Solution_getGroupingItems: here the angle is the key, so
// a group can hold one item per angle. A map read by that call has to be inverted before it is
// passed in.
VKT_RESULT Solution_AddThemeGroups(CXResBase* root, std::wstring_view path, std::wstring_view groupName,
                                   const std::map<std::wstring, std::wstring>& angleToItem,
                                   std::wstring_view themeType) {
  if (angleToItem.empty()) return VKT_ERR_UNSUCCESSFUL;
  Command cmd(VKT_SOL_ADD_THEME_GROUPS, path);
  // The entries travel at the start of the reply buffer: size it to hold them
  // all rather than write past its end.
  const std::uint64_t bytes = static_cast<std::uint64_t>(angleToItem.size()) * sizeof(_VKT_GROUPING_ENTRY);
  // The byte count is worked out in 64 bits so that a huge map cannot wrap round to a small size;
  // past 32 bits it is refused, since grow takes a 32-bit size. The same check keeps the entry
  // count below within its 32-bit cast.
  if (bytes > 0xFFFFFFFFu) return VKT_ERR_UNSUCCESSFUL;
  // An entry takes 1,624 bytes. Forty of them need 64,960 bytes and fit the usual 65,536;
  // forty-one need 66,584, so the buffer grows first. When it cannot grow, nothing is sent.
  if (bytes > cmd.reply().size() && !cmd.reply().grow(static_cast<std::uint32_t>(bytes)))
    return VKT_ERR_UNSUCCESSFUL;
  // Fetched only after the possible grow, since growing may move the buffer and leave an earlier
  // pointer dangling.
  std::uint8_t* out = cmd.replyInput();
  std::size_t i = 0;
  // Entries go out in the map's order, which compares the angles as text: "180" comes before "90".
  for (const auto& [angle, item] : angleToItem) {
    // Starts zeroed for each entry, so the unused part of every field goes out as zeros and not as
    // leftovers from the entry before.
    _VKT_GROUPING_ENTRY entry{};
    plat::copyToField(entry.groupName, 260, groupName);
    plat::copyToField(entry.angle, 32, angle);
    plat::copyToField(entry.item, 260, item);
    plat::copyToField(entry.themeType, 260, themeType);
    // Entries are packed without gaps, the third one starting at byte 3,248. The reader can only
    // step through them while both sides agree on the size of _VKT_GROUPING_ENTRY.
    std::memcpy(out + i * sizeof entry, &entry, sizeof entry);
    ++i;
  }
  cmd.argCount(static_cast<std::uint32_t>(angleToItem.size()));
  return cmd.send(root);
}

// ----- language packs ------------------------------------------------------------------------

VKT_RESULT Solution_getLangPackDir(CXResBase* root, Side kind, std::wstring& folder, std::size_t maxChars) {
  Command cmd(VKT_SOL_GET_LANGPACK_DIR, kGlobal);
  // The side goes out as a 16-bit number here and in Project_getResBaseDirectory, while
  // Project_GetCompileOptions sends it as 32 bits. The width belongs to the command, so the calls
  // are not interchangeable.
  cmd.value16(static_cast<std::uint16_t>(SideNumber(kind)));
  const VKT_RESULT r = cmd.send(root);
  // The folder is written only on plain VKT_SUCCESS; with any other code the caller's string keeps
  // its old content.
  if (r == VKT_SUCCESS) folder = cmd.outText(maxChars);
  return r;
}

VKT_RESULT Solution_getLangPackList(CXResBase* root, std::vector<std::wstring>& packs) {
  return getTexts(root, VKT_SOL_GET_LANGPACK_LIST, kGlobal, packs);
}

VKT_RESULT Solution_enableLangPack(CXResBase* root, std::wstring_view pack) {
  return sendText(root, VKT_SOL_ENABLE_LANGPACK, kGlobal, pack);
}

VKT_RESULT Solution_disableLangPack(CXResBase* root, std::wstring_view pack) {
  return sendText(root, VKT_SOL_DISABLE_LANGPACK, kGlobal, pack);
}

VKT_RESULT Solution_deleteLangPack(CXResBase* root, std::wstring_view pack) {
  return sendText(root, VKT_SOL_DELETE_LANGPACK, kGlobal, pack);
}

VKT_RESULT Solution_renameLangPack(CXResBase* root, std::wstring_view oldName, std::wstring_view newName) {
  Command cmd(VKT_SOL_RENAME_LANGPACK, kGlobal);
  cmd.twoTexts(oldName, newName, 1024, Copy::Whole);
  return cmd.send(root);
}

VKT_RESULT Solution_switchLangPack(CXResBase* root, std::wstring_view fontKind) {
  return sendText(root, VKT_SOL_SWITCH_LANGPACK, kGlobal, fontKind);
}

VKT_RESULT Solution_genLangPack_AutoMax(CXResBase* root) { return sendPath(root, VKT_SOL_GEN_AUTOMAX, kGlobal); }

VKT_RESULT Solution_delLangPack_AutoMax(CXResBase* root) { return sendPath(root, VKT_SOL_DEL_AUTOMAX, kGlobal); }

// ===== resource groups ==========================================================================

VKT_RESULT ResGroup_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info) {
  return getRecord(root, VKT_GROUP_GET_NODE_INFO, path, info);
}

VKT_RESULT ResGroup_getChildrenName(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& names) {
  return getTexts(root, VKT_GROUP_GET_CHILD_NAMES, path, names);
}

VKT_RESULT ResGroup_getThemeCategory(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& names) {
  return getTexts(root, VKT_GROUP_GET_THEME_CATEGORY, path, names);
}

VKT_RESULT ResGroup_setThemeCategory(CXResBase* root, std::wstring_view path,
                                     const std::vector<std::wstring>& names) {
  return sendTexts(root, VKT_GROUP_SET_THEME_CATEGORY, path, names);
}

VKT_RESULT ResGroup_NewAP(CXResBase* root, std::wstring_view path, std::wstring_view projectName) {
  // Has to come before the comparison: an empty path must already have become the default group
  // there, or it would be refused.
  path = pathOr(path, VKT_PATH_DEFAULT_GROUP);
  // New base projects live in the default group only.
  if (!plat::equalsNoCase(path, VKT_PATH_DEFAULT_GROUP)) return VKT_ERR_UNSUCCESSFUL;
  // The path is sent as the caller spelled it. The check above ignored case, so
  // "\SOLUTION\DEFAULT" gets this far and is not rewritten.
  return sendText(root, VKT_GROUP_NEW_AP, path, projectName, Copy::Bounded);
}

VKT_RESULT ResGroup_NewCustomizationAP(CXResBase* root, std::wstring_view path, std::wstring_view projectName) {
  return sendText(root, VKT_GROUP_NEW_CUSTOMIZATION_AP, path, projectName, Copy::Bounded);
}

VKT_RESULT ResGroup_BuildAll(CXResBase* root, const _VKT_BUILD_CONTEXT& context) {
  return sendContext(root, VKT_GROUP_BUILD_ALL, context);
}

VKT_RESULT ResGroup_clean(CXResBase* root, const _VKT_BUILD_CONTEXT& context) {
  return sendContext(root, VKT_GROUP_CLEAN, context);
}

// ===== projects =================================================================================

VKT_RESULT Project_getInfo(CXResBase* root, _VKT_NODE_INFO& info, std::wstring_view path) {
  // Only an empty path is replaced by the global project; a path that names no node is sent as it
  // is, and the model answers for it.
  Command cmd(VKT_PRJ_GET_NODE_INFO, pathOr(path, kGlobal));
  const VKT_RESULT r = cmd.send(root);
  if (VKT_SUCCEEDED(r)) cmd.outRecord(info);
  return r;
}

VKT_RESULT Project_getContext(CXResBase* root, _VKT_FILE_CONTEXT& context, std::wstring_view path) {
  return getRecord(root, VKT_PRJ_GET_CONTEXT, pathOr(path, kGlobal), context);
}

VKT_RESULT Project_saveAll(CXResBase* root, std::wstring_view path) { return sendPath(root, VKT_PRJ_SAVE_ALL, path); }

VKT_RESULT Project_CreateCate(CXResBase* root, std::wstring_view path, std::wstring_view categoryName,
                              _VKT_NODE_INFO& info) {
  Command cmd(VKT_PRJ_CREATE_CATE, path);
  cmd.text(categoryName);
  const VKT_RESULT r = cmd.send(root);
  // The record is filled on any success code and left alone on a failure, so the caller must look
  // at the result before using info.
  if (VKT_SUCCEEDED(r)) cmd.outRecord(info);
  return r;
}

// Sends no command: it finds the project object in the tree and calls it directly. The path is
// split in two, so for "\Solution\default\P\C" the project is looked up at "\Solution\default\P"
// and asked to take back "C".
bool Project_takeBackNewCate(CXResBase* root, std::wstring_view path) {
  if (root == nullptr) return false;
  std::wstring projectPath;
  commGetParentPathW(path, projectPath);
  // One cast covers two cases: a parent that was not found and a parent that is not a project both
  // end as null, and the function answers false.
  auto* project = dynamic_cast<CXProject*>(root->FindNode(projectPath));
  return project != nullptr && project->TakeBackNewCategory(CXResBase::GetFileNameOfPath(path));
}

// The only project build here that follows the path in the context. The calls below pass kGlobal,
// which replaces that path, so they work on the global project whatever the context names.
VKT_RESULT Project_BuildAll(CXResBase* root, const _VKT_BUILD_CONTEXT& context) {
  return sendContext(root, VKT_PRJ_BUILD_ALL, context);
}

VKT_RESULT Project_buildCategory(CXResBase* root, std::uint32_t categoryType, const _VKT_BUILD_CONTEXT& context) {
  // The word is the kind row's; a kind without one has no single build.
  const XCateKind* kind = XCateKindOf(categoryType);
  // The null test must stay first, as the build word is read through the same pointer.
  if (kind == nullptr || kind->build.word == 0) return VKT_ERR_UNSUCCESSFUL;
  return sendContext(root, kind->build.word, context, kGlobal);
}

VKT_RESULT Project_BuildCUS(CXResBase* root, const _VKT_BUILD_CONTEXT& context) {
  return sendContext(root, VKT_PRJ_BUILD_CUS, context, kGlobal);
}

VKT_RESULT Project_BuildOneVDF(CXResBase* root, const _VKT_BUILD_CONTEXT& context) {
  return sendContext(root, VKT_PRJ_BUILD_ONE_VDF, context, kGlobal);
}

VKT_RESULT Project_buildWPB(CXResBase* root, const _VKT_BUILD_CONTEXT& context) {
  return sendContext(root, VKT_PRJ_BUILD_WPB, context, kGlobal);
}

VKT_RESULT Project_Link(CXResBase* root, const _VKT_BUILD_CONTEXT& context) {
  return sendContext(root, VKT_PRJ_LINK, context, kGlobal);
}

// Unlike Solution_Clean and ResGroup_clean, this does not follow the context's path; cleaning goes
// to the global project.
VKT_RESULT Project_clean(CXResBase* root, const _VKT_BUILD_CONTEXT& context) {
  return sendContext(root, VKT_PRJ_CLEAN, context, kGlobal);
}

VKT_RESULT Project_genReport(CXResBase* root) { return sendPath(root, VKT_PRJ_GEN_REPORT, kGlobal); }

VKT_RESULT Project_genReportVerifyStringTable(CXResBase* root, std::wstring& reportFile) {
  return getOutText(root, VKT_PRJ_VERIFY_STRING_TABLE, kGlobal, reportFile);
}

VKT_RESULT Project_genReportVerifyStringLength(CXResBase* root, std::wstring& reportFile) {
  return getOutText(root, VKT_PRJ_VERIFY_STRING_LENGTH, kGlobal, reportFile);
}

VKT_RESULT Project_exportBaseProject(CXResBase* root, std::wstring_view targetFolder) {
  return sendText(root, VKT_PRJ_EXPORT_BASE, kGlobal, targetFolder);
}

VKT_RESULT Project_exportDeltaProject(CXResBase* root, std::wstring_view targetFolder) {
  return sendText(root, VKT_PRJ_EXPORT_DELTA, kGlobal, targetFolder, Copy::Bounded);
}

VKT_RESULT Project_exportTW3Project(CXResBase* root, std::wstring_view targetPath, std::wstring_view packSwitch) {
  Command cmd(VKT_PRJ_EXPORT_TW3, kGlobal);
  cmd.twoTexts(targetPath, packSwitch, 1024);
  return cmd.send(root);
}

VKT_RESULT Project_exportTranlationVersion(CXResBase* root, std::wstring_view targetFolder) {
  return sendText(root, VKT_PRJ_EXPORT_TRANSLATION, kGlobal, targetFolder);
}

VKT_RESULT Project_setTW3Mode(CXResBase* root) { return sendPath(root, VKT_PRJ_SET_TW3_MODE, kGlobal); }

// Folds three outcomes into two: "no" and every failure both come back as false. A caller that has
// to tell them apart needs the result code of Project_hasDeltaFile_ByPath.
bool Project_hasDeltaFile(CXResBase* root) {
  return sendPath(root, VKT_PRJ_HAS_DELTA_FILE, kGlobal) == VKT_SUCCESS_YES;
}

// The path is sent unchanged; an empty one does not stand for the global project here.
VKT_RESULT Project_hasDeltaFile_ByPath(CXResBase* root, std::wstring_view path) {
  return sendPath(root, VKT_PRJ_HAS_DELTA_FILE, path);
}

VKT_RESULT Project_getPrjSettingFullFileName(CXResBase* root, std::wstring& file) {
  return getOutText(root, VKT_PRJ_GET_PRJ_SETTING_FILE, kGlobal, file);
}

VKT_RESULT Project_setPrjSettingFullFileName(CXResBase* root, std::wstring_view file) {
  return sendText(root, VKT_PRJ_SET_PRJ_SETTING_FILE, kGlobal, file);
}

VKT_RESULT Project_getProduct(CXResBase* root, std::wstring& product) {
  return getOutText(root, VKT_PRJ_GET_PRODUCT, kGlobal, product);
}

VKT_RESULT Project_getAppendDataFullFileName(CXResBase* root, std::wstring_view path, std::wstring& file) {
  return getOutText(root, VKT_PRJ_GET_APPEND_DATA_FILE, path, file);
}

VKT_RESULT Project_setAppendDataFullFileName(CXResBase* root, std::wstring_view path, std::wstring_view file) {
  return sendText(root, VKT_PRJ_SET_APPEND_DATA_FILE, path, file);
}

VKT_RESULT Project_getPavoStudioFullFileName(CXResBase* root, std::wstring& file) {
  return getOutText(root, VKT_PRJ_GET_STUDIO_FILE, kGlobal, file);
}

VKT_RESULT Project_setPavoStudioFullFileName(CXResBase* root, std::wstring_view file) {
  return sendText(root, VKT_PRJ_SET_STUDIO_FILE, kGlobal, file);
}

VKT_RESULT Project_getCOReadmeFullFileName(CXResBase* root, std::wstring& file) {
  return getOutText(root, VKT_PRJ_GET_CO_README_FILE, kGlobal, file);
}

VKT_RESULT Project_setCOReadmeFullFileName(CXResBase* root, std::wstring_view file) {
  return sendText(root, VKT_PRJ_SET_CO_README_FILE, kGlobal, file);
}

VKT_RESULT Project_getCOFullFileName(CXResBase* root, std::wstring& file) {
  return getOutText(root, VKT_PRJ_GET_CO_FILE, kGlobal, file);
}

VKT_RESULT Project_getCOBuildPath(CXResBase* root, std::wstring& folder) {
  return getOutText(root, VKT_PRJ_GET_CO_BUILD_PATH, kGlobal, folder);
}

VKT_RESULT Project_setCOBuildPath(CXResBase* root, std::wstring_view folder) {
  return sendText(root, VKT_PRJ_SET_CO_BUILD_PATH, kGlobal, folder);
}

VKT_RESULT Project_getCOBuildList(CXResBase* root, std::vector<std::wstring>& list) {
  return getTexts(root, VKT_PRJ_GET_CO_BUILD_LIST, kGlobal, list);
}

VKT_RESULT Project_getCOInputPath(CXResBase* root, std::wstring& folder) {
  return getOutText(root, VKT_PRJ_GET_CO_INPUT_PATH, kGlobal, folder);
}

VKT_RESULT Project_getCOInputComment(CXResBase* root, std::wstring_view option, std::wstring& comment) {
  Command cmd(VKT_PRJ_GET_CO_INPUT_COMMENT, kGlobal);
  cmd.text(option, Copy::Whole);
  const VKT_RESULT r = cmd.send(root);
  // Read only on plain VKT_SUCCESS, so the caller's string is kept otherwise.
  if (r == VKT_SUCCESS) comment = cmd.outText();
  return r;
}

VKT_RESULT Project_getOptionMakList(CXResBase* root, std::vector<std::wstring>& list, std::wstring_view path) {
  return getTexts(root, VKT_PRJ_GET_OPTION_MAK_LIST, pathOr(path, kGlobal), list);
}

VKT_RESULT Project_GetCompileOptions(CXResBase* root, std::wstring_view path, Side mode,
                                     std::vector<std::wstring>& options) {
  Command cmd(VKT_PRJ_GET_COMPILE_OPTIONS, path);
  cmd.value32(static_cast<std::uint32_t>(SideNumber(mode)));
  const VKT_RESULT r = cmd.sendGrow(root);
  // Stricter than Solution_getGroupingList: only plain VKT_SUCCESS fills the list, and another
  // success code leaves it as it was.
  if (r == VKT_SUCCESS) cmd.outTextList(options);
  return r;
}

VKT_RESULT Project_AddCompileOption(CXResBase* root, std::wstring_view path, Side mode, std::wstring_view option) {
  Command cmd(VKT_PRJ_ADD_COMPILE_OPTION, path);
  // Side and option text travel in one request. Project_DeleteCompileOption builds the same layout
  // under its own command word, so a change to one has to be made in the other.
  cmd.mode2(static_cast<std::uint32_t>(SideNumber(mode))).text(option, Copy::Whole);
  return cmd.send(root);
}

VKT_RESULT Project_DeleteCompileOption(CXResBase* root, std::wstring_view path, Side mode, std::wstring_view option) {
  Command cmd(VKT_PRJ_DELETE_COMPILE_OPTION, path);
  cmd.mode2(static_cast<std::uint32_t>(SideNumber(mode))).text(option, Copy::Whole);
  return cmd.send(root);
}

VKT_RESULT Project_getCUSAlignmentSize(CXResBase* root, std::uint32_t& alignment) {
  Command cmd(VKT_PRJ_GET_CUS_ALIGNMENT, kGlobal);
  const VKT_RESULT r = cmd.send(root);
  // On any other code the caller's value is not touched; give it a sensible start value or check
  // the result.
  if (r == VKT_SUCCESS) alignment = cmd.outValue32();
  return r;
}

VKT_RESULT Project_getImageRowPaddingFlag(CXResBase* root, std::uint8_t& flag) {
  Command cmd(VKT_PRJ_GET_IMAGE_ROW_PADDING, kGlobal);
  const VKT_RESULT r = cmd.send(root);
  if (r == VKT_SUCCESS) flag = cmd.outByte();
  return r;
}

// Reading accepts an empty path and falls back to the global project, but Project_setOutCUSPath
// sends its path as given, so a caller that writes has to name the project. The pair for the data
// path behaves the same way.
VKT_RESULT Project_getOutCUSPath(CXResBase* root, std::wstring_view path, std::wstring& folder) {
  return getOutText(root, VKT_PRJ_GET_OUT_CUS_PATH, pathOr(path, kGlobal), folder);
}

VKT_RESULT Project_setOutCUSPath(CXResBase* root, std::wstring_view path, std::wstring_view folder) {
  return sendText(root, VKT_PRJ_SET_OUT_CUS_PATH, path, folder);
}

VKT_RESULT Project_getOutDataPath(CXResBase* root, std::wstring_view path, std::wstring& folder) {
  return getOutText(root, VKT_PRJ_GET_OUT_DATA_PATH, pathOr(path, kGlobal), folder);
}

VKT_RESULT Project_setOutDataPath(CXResBase* root, std::wstring_view path, std::wstring_view folder) {
  return sendText(root, VKT_PRJ_SET_OUT_DATA_PATH, path, folder);
}

VKT_RESULT Project_getResBaseDirectory(CXResBase* root, Side kind, std::wstring& folder, std::size_t maxChars,
                                       std::wstring_view path) {
  Command cmd(VKT_PRJ_GET_RES_BASE_DIR, pathOr(path, kGlobal));
  cmd.value16(static_cast<std::uint16_t>(SideNumber(kind)));
  const VKT_RESULT r = cmd.send(root);
  if (r == VKT_SUCCESS) folder = cmd.outText(maxChars);
  return r;
}

// Works on the solution object itself instead of sending a command. The cast makes a null root, or
// a node that is not the solution, answer false before anything is made.
bool Project_makeResFolder(CXResBase* root, std::wstring_view path, const std::wstring& folder) {
  auto* solution = dynamic_cast<CXSolutionRoot*>(root);
  return solution != nullptr && solution->MakeFolderFor(std::wstring(path), folder);
}

VKT_RESULT Project_getCustomizeInformation(CXResBase* root, std::vector<std::uint8_t>& block) {
  Command cmd(VKT_PRJ_GET_CUSTOMIZE_INFO, kGlobal);
  const VKT_RESULT r = cmd.send(root);
  if (VKT_SUCCEEDED(r)) {
    // The block must have its full size before the copy, which gets only a raw pointer and a
    // length. Unlike the lists, earlier content is replaced, not added to; on a failure the vector
    // is left alone.
    block.resize(VKT_CUSTOMIZE_INFO_SIZE);
    cmd.outRecord(block.data(), block.size());
  }
  return r;
}

VKT_RESULT Project_getValidImageExt(CXResBase* root, std::wstring& extensions) {
  return getOutText(root, VKT_PRJ_GET_IMAGE_EXT, kGlobal, extensions);
}

VKT_RESULT Project_getValidMelodyExt(CXResBase* root, std::wstring& extensions) {
  return getOutText(root, VKT_PRJ_GET_MELODY_EXT, kGlobal, extensions);
}

VKT_RESULT Project_getActiveMResLabel(CXResBase* root, std::wstring& label, std::size_t maxChars,
                                      std::wstring_view path) {
  return getOutText(root, VKT_PRJ_GET_ACTIVE_MRES_LABEL, pathOr(path, kGlobal), label, maxChars);
}

VKT_RESULT Project_getActiveMResLabelList(CXResBase* root, std::vector<std::wstring>& labels) {
  return getTexts(root, VKT_PRJ_GET_MRES_LABELS, kGlobal, labels);
}

VKT_RESULT Project_setActiveMResLabel(CXResBase* root, std::wstring_view label) {
  return sendText(root, VKT_PRJ_SET_ACTIVE_MRES_LABEL, kGlobal, label);
}

VKT_RESULT Project_addMResLabel(CXResBase* root, std::wstring_view name, std::wstring_view width,
                                std::wstring_view height) {
  Command cmd(VKT_PRJ_ADD_MRES_LABEL, kGlobal);
  // The three texts travel in the reply buffer, whose address is the argument.
  cmd.replyText(0, 1024, name);
  // The offsets count bytes and the lengths count characters: 1,024 characters of two bytes fill
  // 2,048 bytes, so the name takes bytes 0 to 2,047, the width 2,048 to 4,095 and the height
  // starts at 4,096.
  cmd.replyText(2048, 1024, width);
  cmd.replyText(4096, 1024, height);
  // The request carries only the address, so the texts must still be in place while the command
  // runs. They are, because the buffer belongs to cmd, which lives until this function returns.
  vktSetArgPointer(cmd.request(), cmd.replyInput());
  return cmd.send(root);
}

VKT_RESULT Project_getMResLabelAttr(CXResBase* root, std::wstring_view name, std::wstring& width,
                                    std::wstring& height) {
  Command cmd(VKT_PRJ_GET_MRES_LABEL_ATTR, kGlobal);
  cmd.text(name, Copy::Whole);
  const VKT_RESULT r = cmd.send(root);
  if (r == VKT_SUCCESS) {
    // Written at the very start of the buffer, without a header.
    width = vkt::client::readField(cmd.reply().data(), 0, 1024);
    // Fields have the same 2,048-byte spacing as in Project_addMResLabel, but the reply has no
    // name in front: width is the first field here and height the second.
    height = vkt::client::readField(cmd.reply().data(), 2048, 1024);
  }
  return r;
}

VKT_RESULT Project_deleteMResLabel(CXResBase* root, std::wstring_view name) {
  return sendText(root, VKT_PRJ_DELETE_MRES_LABEL, kGlobal, name);
}

// Takes the project object itself, not the root, and calls it without a command. The cast turns
// both a null pointer and another kind of node into null, which the next line refuses.
VKT_RESULT Project_reloadCompileOptions(CXResBase* project) {
  auto* p = dynamic_cast<CXProject*>(project);
  if (p == nullptr) return VKT_ERR_UNSUCCESSFUL;
  return p->ReloadCompileOptions();
}

// Needs no root and sends no command, so it does not depend on an open solution being passed in;
// the file, the white space setting and the error text pointer go straight to the model's loader.
XmlDoc* Solution_loadXmlFile(const std::wstring& file, int keepWhiteSpace, std::wstring* errorText) {
  return XLoadModelFile(file, keepWhiteSpace, errorText, nullptr);
}
