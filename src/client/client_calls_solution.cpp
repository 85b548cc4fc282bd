// The flat calls of the solution, the resource groups and the projects.
#include "client/client_calls_solution.h"

#include <algorithm>
#include <cstring>

#include "client/client.h"
#include "client/client_calls_common.h"
#include "client/client_frame.h"
#include "model/solution/xgrouping.h"
#include "model/solution/xproject.h"
#include "platform/text.h"

using vkt::client::Command;
using vkt::client::Copy;
using vkt::client::pathOr;
using vkt::client::sendText;

namespace {

constexpr std::wstring_view kSolutionNodeName = L"\\Solution";
constexpr std::wstring_view kGlobal = VKT_PATH_GLOBAL_PROJECT;

constexpr std::uint32_t sol(std::uint32_t code) { return VKT_MAKE_CMD(1, 0, code); }
constexpr std::uint32_t grp(std::uint32_t code) { return VKT_MAKE_CMD(2, 0, code); }
constexpr std::uint32_t prj(std::uint32_t code) { return VKT_MAKE_CMD(3, 0, code); }

// PathOnly + StatusOnly.
VKT_RESULT sendStatus(CXResBase* root, std::uint32_t word, std::wstring_view path) {
  Command cmd(word, path);
  return cmd.send(root);
}

// PathOnly + OutText (on VKT_SUCCESS).
VKT_RESULT solutionGetText(CXResBase* root, std::uint32_t word, std::wstring_view path, std::wstring& out,
                   std::size_t maxChars = static_cast<std::size_t>(-1)) {
  Command cmd(word, path);
  const VKT_RESULT r = cmd.send(root);
  if (r == VKT_SUCCESS) out = cmd.outText(maxChars);
  return r;
}

// PathOnly + OutTextList (grow-and-retry, on VKT_SUCCESS).
VKT_RESULT getList(CXResBase* root, std::uint32_t word, std::wstring_view path, std::vector<std::wstring>& list) {
  Command cmd(word, path);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (r == VKT_SUCCESS) cmd.outTextList(list);
  return r;
}

// InTextArray + StatusOnly.
VKT_RESULT setList(CXResBase* root, std::uint32_t word, std::wstring_view path,
                   const std::vector<std::wstring>& texts) {
  Command cmd(word, path);
  cmd.textArray(texts);
  return cmd.send(root);
}

// OutRecord(N) with grow-and-retry on VKT_SUCCESS.
template <typename Record>
VKT_RESULT getRecordGrow(CXResBase* root, std::uint32_t word, std::wstring_view path, Record& out) {
  Command cmd(word, path);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (r == VKT_SUCCESS) cmd.outRecord(out);
  return r;
}

// InBuildContext + NoReply; `path` replaces the context's own path when given.
VKT_RESULT sendContext(CXResBase* root, std::uint32_t word, const _VKT_BUILD_CONTEXT& context,
                       std::wstring_view path = {}) {
  if (path.empty()) {
    Command cmd(word, L"");
    cmd.buildContext(context);
    return cmd.sendNoReply(root);
  }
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
  if (!packs.empty()) {
    const auto& first = *packs.begin();
    cmd.replyText(0, 32, first.first);
    cmd.replyText(64, vkt::client::kReplySize / sizeof(WCHAR) - 32, first.second);
  }
  cmd.argCount(static_cast<std::uint32_t>(packs.size()));
  return cmd.send(root);
}

}  // namespace

// ===== the solution ==========================================================================

VKT_RESULT Solution_getInfo(CXResBase* root, _VKT_NODE_INFO& info) {
  return getRecordGrow(root, sol(0x0001), kSolutionNodeName, info);
}

VKT_RESULT Solution_getChildrenName(CXResBase* root, std::vector<std::wstring>& names) {
  return getList(root, sol(0x0005), kSolutionNodeName, names);
}

VKT_RESULT Solution_getChildrenName_Customer(CXResBase* root, std::vector<std::wstring>& names) {
  std::vector<std::wstring> all;
  const VKT_RESULT r = getList(root, sol(0x0005), kSolutionNodeName, all);
  if (r != VKT_SUCCESS) return r;
  for (auto& name : all) {
    if (plat::equalsNoCase(name, L"system") || plat::equalsNoCase(name, L"default")) continue;
    names.push_back(std::move(name));
  }
  return r;
}

VKT_RESULT Solution_newItem(CXResBase* root, std::wstring_view groupName) {
  return sendText(root, sol(0x0006), kSolutionNodeName, groupName, Copy::Bounded);
}

VKT_RESULT Solution_saveAll(CXResBase* root, std::wstring_view path) { return sendStatus(root, sol(0x0003), path); }

VKT_RESULT Solution_saveAllGroups(CXResBase* root) { return sendStatus(root, sol(0x001B), kSolutionNodeName); }

VKT_RESULT Solution_BuildAll(CXResBase* root, const _VKT_BUILD_CONTEXT& context) {
  return sendContext(root, sol(0x0002), context);
}

VKT_RESULT Solution_Clean(CXResBase* root, const _VKT_BUILD_CONTEXT& context) {
  return sendContext(root, sol(0x0004), context);
}

VKT_RESULT Solution_buildWithLangPack(CXResBase* root, const _VKT_BUILD_CONTEXT& context,
                                      std::wstring_view packName) {
  Command clear(sol(0x0018), kGlobal);
  VKT_RESULT r = clear.sendNoReply(root);
  if (VKT_FAILED(r)) return r;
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
    const VKT_RESULT removed = Solution_delLangPack_AutoMax(root);
    if (VKT_FAILED(removed)) return removed;
  }
  return r;
}

VKT_RESULT Solution_GetActiveTheme(CXResBase* root, std::wstring& theme) {
  return solutionGetText(root, sol(0x000D), kSolutionNodeName, theme);
}

VKT_RESULT Solution_GetActiveThemePack(CXResBase* root, std::wstring& pack) {
  return solutionGetText(root, sol(0x000B), kSolutionNodeName, pack);
}

VKT_RESULT Solution_SetActiveThemePack(CXResBase* root, std::wstring_view pack) {
  Command cmd(sol(0x0011), kSolutionNodeName);
  cmd.replyText(0, vkt::client::kReplySize / sizeof(WCHAR), pack);
  cmd.argCount(1);
  return cmd.send(root);
}

VKT_RESULT Solution_GetThemePackDirectory(CXResBase* root, std::wstring& folder) {
  return solutionGetText(root, sol(0x000E), kSolutionNodeName, folder);
}

VKT_RESULT Solution_GetThemePacks(CXResBase* root, std::vector<std::wstring>& packs) {
  return getList(root, sol(0x000C), kSolutionNodeName, packs);
}

VKT_RESULT Solution_AddThemePack(CXResBase* root, const std::map<std::wstring, std::wstring>& packs) {
  return sendThemePack(root, sol(0x000F), packs);
}

VKT_RESULT Solution_DeleteThemePack(CXResBase* root, const std::map<std::wstring, std::wstring>& packs) {
  return sendThemePack(root, sol(0x0010), packs);
}

VKT_RESULT Solution_getThemeCategory(CXResBase* root, std::vector<std::wstring>& names) {
  return getList(root, sol(0x001C), kSolutionNodeName, names);
}

VKT_RESULT Solution_setThemeCategory(CXResBase* root, const std::vector<std::wstring>& names) {
  return setList(root, sol(0x001D), kSolutionNodeName, names);
}

VKT_RESULT Solution_getGroupingList(CXResBase* root, std::wstring_view, std::vector<std::wstring>& groups) {
  Command cmd(sol(0x0007), kSolutionNodeName);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (VKT_SUCCEEDED(r)) cmd.outTextList(groups);
  return r;
}

VKT_RESULT Solution_getGroupingItems(CXResBase* root, std::wstring_view, std::wstring_view groupName,
                                     std::map<std::wstring, std::wstring>& itemToAngle,
                                     std::wstring& themeType) {
  Command cmd(sol(0x0008), kSolutionNodeName);
  cmd.text(groupName, Copy::Whole);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (VKT_FAILED(r)) return r;
  cmd.forEachRecord(sizeof(_VKT_GROUPING_ENTRY), [&](const std::uint8_t* p) {
    _VKT_GROUPING_ENTRY entry;
    std::memcpy(&entry, p, sizeof entry);
    itemToAngle[plat::fromField(entry.item, 260)] = plat::fromField(entry.angle, 32);
    themeType = plat::fromField(entry.themeType, 260);
  });
  return r;
}

VKT_RESULT Solution_clearGrouping(CXResBase* root, std::wstring_view path) {
  return sendStatus(root, sol(0x0009), path);
}

VKT_RESULT Solution_AddThemeGroups(CXResBase* root, std::wstring_view path, std::wstring_view groupName,
                                   const std::map<std::wstring, std::wstring>& angleToItem,
                                   std::wstring_view themeType) {
  if (angleToItem.empty()) return VKT_ERR_UNSUCCESSFUL;
  Command cmd(sol(0x000A), path);
  // The entries travel at the start of the reply buffer: size it to hold them
  // all rather than write past its end.
  const std::uint64_t bytes = static_cast<std::uint64_t>(angleToItem.size()) * sizeof(_VKT_GROUPING_ENTRY);
  if (bytes > 0xFFFFFFFFu) return VKT_ERR_UNSUCCESSFUL;
  if (bytes > cmd.reply().size() && !cmd.reply().grow(static_cast<std::uint32_t>(bytes)))
    return VKT_ERR_UNSUCCESSFUL;
  std::uint8_t* out = cmd.replyInput();
  std::size_t i = 0;
  for (const auto& [angle, item] : angleToItem) {
    _VKT_GROUPING_ENTRY entry{};
    plat::copyToField(entry.groupName, 260, groupName);
    plat::copyToField(entry.angle, 32, angle);
    plat::copyToField(entry.item, 260, item);
    plat::copyToField(entry.themeType, 260, themeType);
    std::memcpy(out + i * sizeof entry, &entry, sizeof entry);
    ++i;
  }
  cmd.argCount(static_cast<std::uint32_t>(angleToItem.size()));
  return cmd.send(root);
}

// ----- language packs ------------------------------------------------------------------------

VKT_RESULT Solution_getLangPackDir(CXResBase* root, std::uint16_t kind, std::wstring& folder, std::size_t maxChars) {
  Command cmd(sol(0x0012), kGlobal);
  cmd.value16(kind);
  const VKT_RESULT r = cmd.send(root);
  if (r == VKT_SUCCESS) folder = cmd.outText(maxChars);
  return r;
}

VKT_RESULT Solution_getLangPackList(CXResBase* root, std::vector<std::wstring>& packs) {
  return getList(root, sol(0x0013), kGlobal, packs);
}

VKT_RESULT Solution_enableLangPack(CXResBase* root, std::wstring_view pack) {
  return sendText(root, sol(0x0014), kGlobal, pack);
}

VKT_RESULT Solution_disableLangPack(CXResBase* root, std::wstring_view pack) {
  return sendText(root, sol(0x0015), kGlobal, pack);
}

VKT_RESULT Solution_deleteLangPack(CXResBase* root, std::wstring_view pack) {
  return sendText(root, sol(0x0017), kGlobal, pack);
}

VKT_RESULT Solution_renameLangPack(CXResBase* root, std::wstring_view oldName, std::wstring_view newName) {
  Command cmd(sol(0x0016), kGlobal);
  cmd.twoTexts(oldName, newName, 1024, Copy::Whole);
  return cmd.send(root);
}

VKT_RESULT Solution_switchLangPack(CXResBase* root, std::wstring_view fontKind) {
  return sendText(root, sol(0x001E), kGlobal, fontKind);
}

VKT_RESULT Solution_genLangPack_AutoMax(CXResBase* root) { return sendStatus(root, sol(0x0019), kGlobal); }

VKT_RESULT Solution_delLangPack_AutoMax(CXResBase* root) { return sendStatus(root, sol(0x001A), kGlobal); }

// ===== resource groups ==========================================================================

VKT_RESULT ResGroup_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info) {
  return getRecordGrow(root, grp(0x0001), path, info);
}

VKT_RESULT ResGroup_getChildrenName(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& names) {
  return getList(root, grp(0x0005), path, names);
}

VKT_RESULT ResGroup_getThemeCategory(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& names) {
  return getList(root, grp(0x0008), path, names);
}

VKT_RESULT ResGroup_setThemeCategory(CXResBase* root, std::wstring_view path,
                                     const std::vector<std::wstring>& names) {
  return setList(root, grp(0x0009), path, names);
}

VKT_RESULT ResGroup_NewAP(CXResBase* root, std::wstring_view path, std::wstring_view projectName) {
  path = pathOr(path, VKT_PATH_DEFAULT_GROUP);
  // New base projects live in the default group only.
  if (!plat::equalsNoCase(path, VKT_PATH_DEFAULT_GROUP)) return VKT_ERR_UNSUCCESSFUL;
  return sendText(root, grp(0x0006), path, projectName, Copy::Bounded);
}

VKT_RESULT ResGroup_NewCustomizationAP(CXResBase* root, std::wstring_view path, std::wstring_view projectName) {
  return sendText(root, grp(0x0007), path, projectName, Copy::Bounded);
}

VKT_RESULT ResGroup_BuildAll(CXResBase* root, const _VKT_BUILD_CONTEXT& context) {
  return sendContext(root, grp(0x0002), context);
}

VKT_RESULT ResGroup_clean(CXResBase* root, const _VKT_BUILD_CONTEXT& context) {
  return sendContext(root, grp(0x0004), context);
}

// ===== projects =================================================================================

VKT_RESULT Project_getInfo(CXResBase* root, _VKT_NODE_INFO& info, std::wstring_view path) {
  Command cmd(prj(0x0001), pathOr(path, kGlobal));
  const VKT_RESULT r = cmd.send(root);
  if (VKT_SUCCEEDED(r)) cmd.outRecord(info);
  return r;
}

VKT_RESULT Project_getContext(CXResBase* root, _VKT_FILE_CONTEXT& context, std::wstring_view path) {
  return getRecordGrow(root, prj(0x0004), pathOr(path, kGlobal), context);
}

VKT_RESULT Project_saveAll(CXResBase* root, std::wstring_view path) { return sendStatus(root, prj(0x0002), path); }

VKT_RESULT Project_CreateCate(CXResBase* root, std::wstring_view path, std::wstring_view categoryName,
                              _VKT_NODE_INFO& info) {
  Command cmd(prj(0x005B), path);
  cmd.text(categoryName);
  const VKT_RESULT r = cmd.send(root);
  if (VKT_SUCCEEDED(r)) cmd.outRecord(info);
  return r;
}

VKT_RESULT Project_BuildAll(CXResBase* root, const _VKT_BUILD_CONTEXT& context) {
  return sendContext(root, prj(0x0003), context);
}

VKT_RESULT Project_buildCategory(CXResBase* root, std::uint32_t categoryType, const _VKT_BUILD_CONTEXT& context) {
  std::uint32_t code = 0;
  switch (categoryType) {
    case VKT_CATE_PLMN: code = 0x0006; break;
    case VKT_CATE_LANG: code = 0x0007; break;
    case VKT_CATE_IMAGE: code = 0x0008; break;
    case VKT_CATE_MELODY: code = 0x0009; break;
    case VKT_CATE_FONT: code = 0x000D; break;
    case VKT_CATE_MENU: code = 0x000B; break;
    case VKT_CATE_VDD: code = 0x000C; break;
    case VKT_CATE_SETTING: code = 0x0010; break;
    case VKT_CATE_DRUFONT: code = 0x0060; break;
    default: return VKT_ERR_UNSUCCESSFUL;
  }
  return sendContext(root, prj(code), context, kGlobal);
}

VKT_RESULT Project_BuildCUS(CXResBase* root, const _VKT_BUILD_CONTEXT& context) {
  return sendContext(root, prj(0x0011), context, kGlobal);
}

VKT_RESULT Project_BuildOneVDF(CXResBase* root, const _VKT_BUILD_CONTEXT& context) {
  return sendContext(root, prj(0x0054), context, kGlobal);
}

VKT_RESULT Project_buildWPB(CXResBase* root, const _VKT_BUILD_CONTEXT& context) {
  return sendContext(root, prj(0x002B), context, kGlobal);
}

VKT_RESULT Project_Link(CXResBase* root, const _VKT_BUILD_CONTEXT& context) {
  return sendContext(root, prj(0x000E), context, kGlobal);
}

VKT_RESULT Project_clean(CXResBase* root, const _VKT_BUILD_CONTEXT& context) {
  return sendContext(root, prj(0x0005), context, kGlobal);
}

VKT_RESULT Project_genReport(CXResBase* root) { return sendStatus(root, prj(0x001A), kGlobal); }

VKT_RESULT Project_genReportVerifyStringTable(CXResBase* root, std::wstring& reportFile) {
  return solutionGetText(root, prj(0x0023), kGlobal, reportFile);
}

VKT_RESULT Project_genReportVerifyStringLength(CXResBase* root, std::wstring& reportFile) {
  return solutionGetText(root, prj(0x0024), kGlobal, reportFile);
}

VKT_RESULT Project_exportBaseProject(CXResBase* root, std::wstring_view targetFolder) {
  return sendText(root, prj(0x0028), kGlobal, targetFolder);
}

VKT_RESULT Project_exportDeltaProject(CXResBase* root, std::wstring_view targetFolder) {
  return sendText(root, prj(0x0052), kGlobal, targetFolder, Copy::Bounded);
}

VKT_RESULT Project_exportTW3Project(CXResBase* root, std::wstring_view targetPath, std::wstring_view packSwitch) {
  Command cmd(prj(0x0029), kGlobal);
  cmd.twoTexts(targetPath, packSwitch, 1024);
  return cmd.send(root);
}

VKT_RESULT Project_exportTranlationVersion(CXResBase* root, std::wstring_view targetFolder) {
  return sendText(root, prj(0x002C), kGlobal, targetFolder);
}

VKT_RESULT Project_setTW3Mode(CXResBase* root) { return sendStatus(root, prj(0x0027), kGlobal); }

bool Project_hasDeltaFile(CXResBase* root) { return sendStatus(root, prj(0x0022), kGlobal) == VKT_SUCCESS_YES; }

VKT_RESULT Project_hasDeltaFile_ByPath(CXResBase* root, std::wstring_view path) {
  return sendStatus(root, prj(0x0022), path);
}

VKT_RESULT Project_getPrjSettingFullFileName(CXResBase* root, std::wstring& file) {
  return solutionGetText(root, prj(0x0036), kGlobal, file);
}

VKT_RESULT Project_setPrjSettingFullFileName(CXResBase* root, std::wstring_view file) {
  return sendText(root, prj(0x0043), kGlobal, file);
}

VKT_RESULT Project_getProduct(CXResBase* root, std::wstring& product) {
  return solutionGetText(root, prj(0x0021), kGlobal, product);
}

VKT_RESULT Project_getAppendDataFullFileName(CXResBase* root, std::wstring_view path, std::wstring& file) {
  return solutionGetText(root, prj(0x0012), path, file);
}

VKT_RESULT Project_setAppendDataFullFileName(CXResBase* root, std::wstring_view path, std::wstring_view file) {
  return sendText(root, prj(0x0013), path, file);
}

VKT_RESULT Project_getPavoStudioFullFileName(CXResBase* root, std::wstring& file) {
  return solutionGetText(root, prj(0x0055), kGlobal, file);
}

VKT_RESULT Project_setPavoStudioFullFileName(CXResBase* root, std::wstring_view file) {
  return sendText(root, prj(0x0056), kGlobal, file);
}

VKT_RESULT Project_getCOReadmeFullFileName(CXResBase* root, std::wstring& file) {
  return solutionGetText(root, prj(0x0037), kGlobal, file);
}

VKT_RESULT Project_setCOReadmeFullFileName(CXResBase* root, std::wstring_view file) {
  return sendText(root, prj(0x0044), kGlobal, file);
}

VKT_RESULT Project_getCOFullFileName(CXResBase* root, std::wstring& file) {
  return solutionGetText(root, prj(0x0038), kGlobal, file);
}

VKT_RESULT Project_getCOBuildPath(CXResBase* root, std::wstring& folder) {
  return solutionGetText(root, prj(0x001B), kGlobal, folder);
}

VKT_RESULT Project_setCOBuildPath(CXResBase* root, std::wstring_view folder) {
  return sendText(root, prj(0x001C), kGlobal, folder);
}

VKT_RESULT Project_getCOBuildList(CXResBase* root, std::vector<std::wstring>& list) {
  return getList(root, prj(0x001D), kGlobal, list);
}

VKT_RESULT Project_getCOInputPath(CXResBase* root, std::wstring& folder) {
  return solutionGetText(root, prj(0x001E), kGlobal, folder);
}

VKT_RESULT Project_getCOInputComment(CXResBase* root, std::wstring_view option, std::wstring& comment) {
  Command cmd(prj(0x0020), kGlobal);
  cmd.text(option, Copy::Whole);
  const VKT_RESULT r = cmd.send(root);
  if (r == VKT_SUCCESS) comment = cmd.outText();
  return r;
}

VKT_RESULT Project_getOptionMakList(CXResBase* root, std::vector<std::wstring>& list, std::wstring_view path) {
  return getList(root, prj(0x001F), pathOr(path, kGlobal), list);
}

VKT_RESULT Project_GetCompileOptions(CXResBase* root, std::wstring_view path, std::uint32_t mode,
                                     std::vector<std::wstring>& options) {
  Command cmd(prj(0x005D), path);
  cmd.value32(mode);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (r == VKT_SUCCESS) cmd.outTextList(options);
  return r;
}

VKT_RESULT Project_AddCompileOption(CXResBase* root, std::wstring_view path, std::uint32_t mode,
                                    std::wstring_view option) {
  Command cmd(prj(0x005E), path);
  cmd.mode2(mode).text(option, Copy::Whole);
  return cmd.send(root);
}

VKT_RESULT Project_DeleteCompileOption(CXResBase* root, std::wstring_view path, std::uint32_t mode,
                                       std::wstring_view option) {
  Command cmd(prj(0x005F), path);
  cmd.mode2(mode).text(option, Copy::Whole);
  return cmd.send(root);
}

VKT_RESULT Project_getCUSAlignmentSize(CXResBase* root, std::uint32_t& alignment) {
  Command cmd(prj(0x0058), kGlobal);
  const VKT_RESULT r = cmd.send(root);
  if (r == VKT_SUCCESS) alignment = cmd.outValue32();
  return r;
}

VKT_RESULT Project_getImageRowPaddingFlag(CXResBase* root, std::uint8_t& flag) {
  Command cmd(prj(0x0059), kGlobal);
  const VKT_RESULT r = cmd.send(root);
  if (r == VKT_SUCCESS) flag = cmd.outByte();
  return r;
}

VKT_RESULT Project_getOutCUSPath(CXResBase* root, std::wstring_view path, std::wstring& folder) {
  return solutionGetText(root, prj(0x0039), pathOr(path, kGlobal), folder);
}

VKT_RESULT Project_setOutCUSPath(CXResBase* root, std::wstring_view path, std::wstring_view folder) {
  return sendText(root, prj(0x0045), path, folder);
}

VKT_RESULT Project_getOutDataPath(CXResBase* root, std::wstring_view path, std::wstring& folder) {
  return solutionGetText(root, prj(0x003A), pathOr(path, kGlobal), folder);
}

VKT_RESULT Project_setOutDataPath(CXResBase* root, std::wstring_view path, std::wstring_view folder) {
  return sendText(root, prj(0x0046), path, folder);
}

VKT_RESULT Project_getResBaseDirectory(CXResBase* root, std::uint16_t kind, std::wstring& folder,
                                       std::size_t maxChars, std::wstring_view path) {
  Command cmd(prj(0x0014), pathOr(path, kGlobal));
  cmd.value16(kind);
  const VKT_RESULT r = cmd.send(root);
  if (r == VKT_SUCCESS) folder = cmd.outText(maxChars);
  return r;
}

VKT_RESULT Project_getCustomizeInformation(CXResBase* root, std::vector<std::uint8_t>& block) {
  Command cmd(prj(0x0053), kGlobal);
  const VKT_RESULT r = cmd.send(root);
  if (VKT_SUCCEEDED(r)) {
    block.resize(VKT_CUSTOMIZE_INFO_SIZE);
    cmd.outRecord(block.data(), block.size());
  }
  return r;
}

VKT_RESULT Project_getValidImageExt(CXResBase* root, std::wstring& extensions) {
  return solutionGetText(root, prj(0x0025), kGlobal, extensions);
}

VKT_RESULT Project_getValidMelodyExt(CXResBase* root, std::wstring& extensions) {
  return solutionGetText(root, prj(0x0026), kGlobal, extensions);
}

VKT_RESULT Project_getActiveMResLabel(CXResBase* root, std::wstring& label, std::size_t maxChars,
                                      std::wstring_view path) {
  return solutionGetText(root, prj(0x0015), pathOr(path, kGlobal), label, maxChars);
}

VKT_RESULT Project_getActiveMResLabelList(CXResBase* root, std::vector<std::wstring>& labels) {
  return getList(root, prj(0x0017), kGlobal, labels);
}

VKT_RESULT Project_setActiveMResLabel(CXResBase* root, std::wstring_view label) {
  return sendText(root, prj(0x0016), kGlobal, label);
}

VKT_RESULT Project_addMResLabel(CXResBase* root, std::wstring_view name, std::wstring_view width,
                                std::wstring_view height) {
  Command cmd(prj(0x0018), kGlobal);
  // The three texts travel in the reply buffer, whose address is the argument.
  cmd.replyText(0, 1024, name);
  cmd.replyText(2048, 1024, width);
  cmd.replyText(4096, 1024, height);
  vktSetArgPointer(cmd.request(), cmd.replyInput());
  return cmd.send(root);
}

VKT_RESULT Project_getMResLabelAttr(CXResBase* root, std::wstring_view name, std::wstring& width,
                                    std::wstring& height) {
  Command cmd(prj(0x002A), kGlobal);
  cmd.text(name, Copy::Whole);
  const VKT_RESULT r = cmd.send(root);
  if (r == VKT_SUCCESS) {
    // Written at the very start of the buffer, without a header.
    width = vkt::client::readField(cmd.reply().data(), 0, 1024);
    height = vkt::client::readField(cmd.reply().data(), 2048, 1024);
  }
  return r;
}

VKT_RESULT Project_deleteMResLabel(CXResBase* root, std::wstring_view name) {
  return sendText(root, prj(0x0019), kGlobal, name);
}

VKT_RESULT Project_reloadCompileOptions(CXResBase* project) {
  auto* p = dynamic_cast<CXProject*>(project);
  if (p == nullptr) return VKT_ERR_UNSUCCESSFUL;
  return p->ReloadCompileOptions();
}
