// The flat calls of the solution, the resource groups and the projects: node
// information and child names, theme packs, theme categories and groupings,
// new groups and projects, saving, building, cleaning and linking, language
// packs, reports, exports and the project settings.
//
// Every call sends one command record to the root (the handle Solution_create
// gave) and answers the model's result code unless its comment says
// otherwise. Texts the system kept in caller buffers come back as
// std::wstring; lists are appended to, never emptied first. An empty node
// path stands for the default path where a comment names one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "libcommon/side.h"
#include "libcommon/vkt_result.h"
#include "model/core/vkt_node_paths.h"
#include "model/core/vkt_records.h"

class CXResBase;

// VKT_PATH_GLOBAL_PROJECT (model/core/vkt_node_paths.h) is the default target
// of the project calls.
inline constexpr std::wstring_view VKT_PATH_DEFAULT_GROUP = L"\\Solution\\default";
inline constexpr std::wstring_view VKT_PATH_SYSTEM_GROUP = L"\\Solution\\system";
// The automatic language pack.
inline constexpr std::wstring_view VKT_LANGPACK_AUTOMAX = L"VKT_AUTOMAX";
// Grouping entries the common 65,536-byte reply buffer holds (1,624 bytes each).
inline constexpr std::size_t VKT_GROUPING_ENTRIES_PER_REPLY = 40;

struct XmlDoc;

// A file of the solution read as the model reads it (XmlDom_loadFile), a
// narrow file that is not valid UTF-8 named once per open as read as
// Windows-1252 (model/core/xmodel_xml.h).
XmlDoc* Solution_loadXmlFile(const std::wstring& file, int keepWhiteSpace, std::wstring* errorText);

// ===== the solution ==========================================================================
VKT_RESULT Solution_getInfo(CXResBase* root, _VKT_NODE_INFO& info);
// The resource group names in child order.
VKT_RESULT Solution_getChildrenName(CXResBase* root, std::vector<std::wstring>& names);
// The customer groups only: "system" and "default" (any case) are skipped.
VKT_RESULT Solution_getChildrenName_Customer(CXResBase* root, std::vector<std::wstring>& names);
// A new customer resource group.
VKT_RESULT Solution_newItem(CXResBase* root, std::wstring_view groupName);
// Every resource group saves itself and its projects, then the solution.
VKT_RESULT Solution_saveAll(CXResBase* root, std::wstring_view path = L"\\Solution");
// The second saving pass.
VKT_RESULT Solution_saveAllGroups(CXResBase* root);
VKT_RESULT Solution_BuildAll(CXResBase* root, const _VKT_BUILD_CONTEXT& context);
VKT_RESULT Solution_Clean(CXResBase* root, const _VKT_BUILD_CONTEXT& context);
// Clears the enabled packs, enables `packName` (generating the automatic pack
// first for "VKT_AUTOMAX"), builds the solution and deletes the automatic pack
// again. Stops at the first failure and answers it.
VKT_RESULT Solution_buildWithLangPack(CXResBase* root, const _VKT_BUILD_CONTEXT& context,
                                      std::wstring_view packName);

VKT_RESULT Solution_GetActiveTheme(CXResBase* root, std::wstring& theme);
VKT_RESULT Solution_GetActiveThemePack(CXResBase* root, std::wstring& pack);
VKT_RESULT Solution_SetActiveThemePack(CXResBase* root, std::wstring_view pack);
VKT_RESULT Solution_GetThemePackDirectory(CXResBase* root, std::wstring& folder);
VKT_RESULT Solution_GetThemePacks(CXResBase* root, std::vector<std::wstring>& packs);
// Only the first entry (name -> value) is sent; the model is told the count.
VKT_RESULT Solution_AddThemePack(CXResBase* root, const std::map<std::wstring, std::wstring>& packs);
VKT_RESULT Solution_DeleteThemePack(CXResBase* root, const std::map<std::wstring, std::wstring>& packs);
VKT_RESULT Solution_getThemeCategory(CXResBase* root, std::vector<std::wstring>& names);
VKT_RESULT Solution_setThemeCategory(CXResBase* root, const std::vector<std::wstring>& names);

// Groupings. The path argument of the first two is not used.
VKT_RESULT Solution_getGroupingList(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& groups);
// item -> angle of each entry (a later entry of the same item wins); the
// theme type of the last entry.
VKT_RESULT Solution_getGroupingItems(CXResBase* root, std::wstring_view path, std::wstring_view groupName,
                                     std::map<std::wstring, std::wstring>& itemToAngle,
                                     std::wstring& themeType);
VKT_RESULT Solution_clearGrouping(CXResBase* root, std::wstring_view path = L"\\Solution");
// One grouping entry per map entry (angle -> item). VKT_ERR_UNSUCCESSFUL
// without sending for an empty map; a map of more than 40 entries is sent in
// a reply buffer sized for it.
VKT_RESULT Solution_AddThemeGroups(CXResBase* root, std::wstring_view path, std::wstring_view groupName,
                                   const std::map<std::wstring, std::wstring>& angleToItem,
                                   std::wstring_view themeType);

// Language packs (answered by the solution, sent with the global project's path).
// The folder of the packs; `maxChars` is the size of the system's buffer
// (at most maxChars - 1 characters come back).
VKT_RESULT Solution_getLangPackDir(CXResBase* root, Side kind, std::wstring& folder, std::size_t maxChars = 260);
VKT_RESULT Solution_getLangPackList(CXResBase* root, std::vector<std::wstring>& packs);
VKT_RESULT Solution_enableLangPack(CXResBase* root, std::wstring_view pack);
VKT_RESULT Solution_disableLangPack(CXResBase* root, std::wstring_view pack);
VKT_RESULT Solution_deleteLangPack(CXResBase* root, std::wstring_view pack);
VKT_RESULT Solution_renameLangPack(CXResBase* root, std::wstring_view oldName, std::wstring_view newName);
VKT_RESULT Solution_switchLangPack(CXResBase* root, std::wstring_view fontKind);
VKT_RESULT Solution_genLangPack_AutoMax(CXResBase* root);
VKT_RESULT Solution_delLangPack_AutoMax(CXResBase* root);

// ===== resource groups (the path names the group) =============================================
VKT_RESULT ResGroup_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info);
VKT_RESULT ResGroup_getChildrenName(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& names);
VKT_RESULT ResGroup_getThemeCategory(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& names);
VKT_RESULT ResGroup_setThemeCategory(CXResBase* root, std::wstring_view path,
                                     const std::vector<std::wstring>& names);
// A new base project. Only "\Solution\default" (any case; empty = it) takes
// one: any other path answers VKT_ERR_UNSUCCESSFUL without sending.
VKT_RESULT ResGroup_NewAP(CXResBase* root, std::wstring_view path, std::wstring_view projectName);
// A customer project over the base project of that name in "\Solution\default".
VKT_RESULT ResGroup_NewCustomizationAP(CXResBase* root, std::wstring_view path, std::wstring_view projectName);
VKT_RESULT ResGroup_BuildAll(CXResBase* root, const _VKT_BUILD_CONTEXT& context);
VKT_RESULT ResGroup_clean(CXResBase* root, const _VKT_BUILD_CONTEXT& context);

// ===== projects (empty path = the global project where noted) =====================================
VKT_RESULT Project_getInfo(CXResBase* root, _VKT_NODE_INFO& info, std::wstring_view path = {});  // any success code
VKT_RESULT Project_getContext(CXResBase* root, _VKT_FILE_CONTEXT& context, std::wstring_view path = {});
VKT_RESULT Project_saveAll(CXResBase* root, std::wstring_view path);
// The new category's node information (read on any success code).
VKT_RESULT Project_CreateCate(CXResBase* root, std::wstring_view path, std::wstring_view categoryName,
                              _VKT_NODE_INFO& info);
// Takes back the category at `path` that Project_CreateCate made and no saved
// project file lists yet, with the files its creation wrote (while still as
// written): a command that made it was refused further on. False, changing
// nothing, for any other node.
bool Project_takeBackNewCate(CXResBase* root, std::wstring_view path);
VKT_RESULT Project_BuildAll(CXResBase* root, const _VKT_BUILD_CONTEXT& context);
// One category of the global project by its type, sent with the build word
// of that kind's row; a type without a row, or whose row has no single build,
// answers VKT_ERR_UNSUCCESSFUL without sending.
VKT_RESULT Project_buildCategory(CXResBase* root, std::uint32_t categoryType, const _VKT_BUILD_CONTEXT& context);
VKT_RESULT Project_BuildCUS(CXResBase* root, const _VKT_BUILD_CONTEXT& context);
VKT_RESULT Project_BuildOneVDF(CXResBase* root, const _VKT_BUILD_CONTEXT& context);
VKT_RESULT Project_buildWPB(CXResBase* root, const _VKT_BUILD_CONTEXT& context);
VKT_RESULT Project_Link(CXResBase* root, const _VKT_BUILD_CONTEXT& context);
VKT_RESULT Project_clean(CXResBase* root, const _VKT_BUILD_CONTEXT& context);
VKT_RESULT Project_genReport(CXResBase* root);
// VKT_SUCCESS once the page is written (it lists the IDs that fail, if any).
VKT_RESULT Project_genReportVerifyStringTable(CXResBase* root, std::wstring& reportFile);
VKT_RESULT Project_genReportVerifyStringLength(CXResBase* root, std::wstring& reportFile);
VKT_RESULT Project_exportBaseProject(CXResBase* root, std::wstring_view targetFolder);
VKT_RESULT Project_exportDeltaProject(CXResBase* root, std::wstring_view targetFolder);
// `packSwitch` "1" exports the project as a TW3 pack.
VKT_RESULT Project_exportTW3Project(CXResBase* root, std::wstring_view targetPath, std::wstring_view packSwitch);
VKT_RESULT Project_exportTranlationVersion(CXResBase* root, std::wstring_view targetFolder);
// Switches the process-wide TW3 mode on (never off).
VKT_RESULT Project_setTW3Mode(CXResBase* root);
// True when the global project has a delta file.
bool Project_hasDeltaFile(CXResBase* root);
// VKT_SUCCESS_YES or VKT_SUCCESS_NO (or a failure).
VKT_RESULT Project_hasDeltaFile_ByPath(CXResBase* root, std::wstring_view path);
VKT_RESULT Project_getPrjSettingFullFileName(CXResBase* root, std::wstring& file);
VKT_RESULT Project_setPrjSettingFullFileName(CXResBase* root, std::wstring_view file);
VKT_RESULT Project_getProduct(CXResBase* root, std::wstring& product);
VKT_RESULT Project_getAppendDataFullFileName(CXResBase* root, std::wstring_view path, std::wstring& file);
VKT_RESULT Project_setAppendDataFullFileName(CXResBase* root, std::wstring_view path, std::wstring_view file);
VKT_RESULT Project_getPavoStudioFullFileName(CXResBase* root, std::wstring& file);
VKT_RESULT Project_setPavoStudioFullFileName(CXResBase* root, std::wstring_view file);
VKT_RESULT Project_getCOReadmeFullFileName(CXResBase* root, std::wstring& file);
VKT_RESULT Project_setCOReadmeFullFileName(CXResBase* root, std::wstring_view file);
VKT_RESULT Project_getCOFullFileName(CXResBase* root, std::wstring& file);
VKT_RESULT Project_getCOBuildPath(CXResBase* root, std::wstring& folder);
VKT_RESULT Project_setCOBuildPath(CXResBase* root, std::wstring_view folder);
VKT_RESULT Project_getCOBuildList(CXResBase* root, std::vector<std::wstring>& list);
VKT_RESULT Project_getCOInputPath(CXResBase* root, std::wstring& folder);
VKT_RESULT Project_getCOInputComment(CXResBase* root, std::wstring_view option, std::wstring& comment);
VKT_RESULT Project_getOptionMakList(CXResBase* root, std::vector<std::wstring>& list, std::wstring_view path = {});
VKT_RESULT Project_GetCompileOptions(CXResBase* root, std::wstring_view path, Side mode,
                                     std::vector<std::wstring>& options);
VKT_RESULT Project_AddCompileOption(CXResBase* root, std::wstring_view path, Side mode, std::wstring_view option);
VKT_RESULT Project_DeleteCompileOption(CXResBase* root, std::wstring_view path, Side mode, std::wstring_view option);
VKT_RESULT Project_getCUSAlignmentSize(CXResBase* root, std::uint32_t& alignment);
VKT_RESULT Project_getImageRowPaddingFlag(CXResBase* root, std::uint8_t& flag);
VKT_RESULT Project_getOutCUSPath(CXResBase* root, std::wstring_view path, std::wstring& folder);
VKT_RESULT Project_setOutCUSPath(CXResBase* root, std::wstring_view path, std::wstring_view folder);
VKT_RESULT Project_getOutDataPath(CXResBase* root, std::wstring_view path, std::wstring& folder);
VKT_RESULT Project_setOutDataPath(CXResBase* root, std::wstring_view path, std::wstring_view folder);
// The project's folder of that kind; at most maxChars - 1 characters.
VKT_RESULT Project_getResBaseDirectory(CXResBase* root, Side kind, std::wstring& folder, std::size_t maxChars,
                                       std::wstring_view path = {});
// Makes the resource folder `folder` (absolute; every missing folder along
// it, the last one when it ends with "/") in which the dialogs of the node
// `path` choose a file. What it makes for a new node that no saved file
// lists yet goes again with that node when the solution closes without the
// save, while it is still empty. False when the folder is not there after.
bool Project_makeResFolder(CXResBase* root, std::wstring_view path, const std::wstring& folder);
// The 16,384-byte block of hook commands and arguments (read on any success code).
inline constexpr std::size_t VKT_CUSTOMIZE_INFO_SIZE = 16384;
VKT_RESULT Project_getCustomizeInformation(CXResBase* root, std::vector<std::uint8_t>& block);
VKT_RESULT Project_getValidImageExt(CXResBase* root, std::wstring& extensions);
VKT_RESULT Project_getValidMelodyExt(CXResBase* root, std::wstring& extensions);
VKT_RESULT Project_getActiveMResLabel(CXResBase* root, std::wstring& label, std::size_t maxChars,
                                      std::wstring_view path = {});
VKT_RESULT Project_getActiveMResLabelList(CXResBase* root, std::vector<std::wstring>& labels);
VKT_RESULT Project_setActiveMResLabel(CXResBase* root, std::wstring_view label);
VKT_RESULT Project_addMResLabel(CXResBase* root, std::wstring_view name, std::wstring_view width,
                                std::wstring_view height);
VKT_RESULT Project_getMResLabelAttr(CXResBase* root, std::wstring_view name, std::wstring& width,
                                    std::wstring& height);
VKT_RESULT Project_deleteMResLabel(CXResBase* root, std::wstring_view name);
// Rebuilds the compile-option set of a project object (the address that
// Base_getObjectPointer answers for a project path); VKT_ERR_UNSUCCESSFUL for
// a null object or one that is not a project.
VKT_RESULT Project_reloadCompileOptions(CXResBase* project);
