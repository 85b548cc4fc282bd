// The flat client calls against a recording root: every wrapper builds the
// request it must (word, node path, argument bytes at their offsets,
// argument count), and the calls with a logic of their own (refusals,
// second sends, arrays, grown buffers, reply reading) behave.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_calls_arrays.h"
#include "client/client_calls_base.h"
#include "client/client_calls_engine.h"
#include "client/client_calls_font.h"
#include "client/client_calls_media.h"
#include "client/client_calls_menu_plmn.h"
#include "client/client_calls_setting.h"
#include "client/client_calls_solution.h"
#include "client/client_calls_vdd_theme.h"
#include "model/core/xsolution_root.h"
#include "model/solution/xgrouping.h"
#include "platform/text.h"
#include "support/recording_root.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

using vkt_test::RecordingRoot;
using vkt_test::Sent;

// Expected argument bytes.
Bytes u32(std::uint32_t v) { return Bytes{std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)}; }
Bytes u16(std::uint16_t v) { return Bytes{std::uint8_t(v), std::uint8_t(v >> 8)}; }
// A text as UTF-16LE with its terminator.
Bytes txt(const std::wstring& t) {
  Bytes b;
  for (char16_t c : plat::toUtf16(t)) {
    b.push_back(std::uint8_t(c));
    b.push_back(std::uint8_t(c >> 8));
  }
  b.push_back(0);
  b.push_back(0);
  return b;
}

struct Arg {
  std::size_t offset;
  Bytes bytes;
};

struct Row {
  const char* name;
  std::function<void(CXResBase*)> call;
  std::uint32_t word;
  std::wstring path;
  std::uint32_t argCount;
  std::vector<Arg> args;
};

// Out arguments the rows write into.
_VKT_NODE_INFO gInfo;
_VKT_FILE_CONTEXT gContext;
std::vector<std::wstring> gList;
std::deque<std::wstring> gDeque;
std::wstring gText;
std::map<std::wstring, std::wstring> gMap;
std::uint32_t g32;
std::uint8_t g8;
std::int32_t gInt;
long gLong;
std::vector<std::uint8_t> gBlock;
_VKT_BUILD_CONTEXT gBuild;
CXResBase* gObject;

const std::wstring G = L"\\Solution\\system\\global";
const std::wstring CAT = L"\\Solution\\system\\global\\cat";
const std::wstring ITEM = L"\\Solution\\system\\global\\cat\\item";

std::vector<Row> solutionRows() {
  return {
      {"Solution_getInfo", [](CXResBase* r) { Solution_getInfo(r, gInfo); }, 0x01000001, L"\\Solution", 0, {}},
      {"Solution_getChildrenName", [](CXResBase* r) { Solution_getChildrenName(r, gList); }, 0x01000005, L"\\Solution", 0, {}},
      {"Solution_getChildrenName_Customer", [](CXResBase* r) { Solution_getChildrenName_Customer(r, gList); }, 0x01000005, L"\\Solution", 0, {}},
      {"Solution_newItem", [](CXResBase* r) { Solution_newItem(r, L"Gold"); }, 0x01000006, L"\\Solution", 0, {{0, txt(L"Gold")}}},
      {"Solution_saveAll", [](CXResBase* r) { Solution_saveAll(r, L"\\Solution"); }, 0x01000003, L"\\Solution", 0, {}},
      {"Solution_saveAllGroups", [](CXResBase* r) { Solution_saveAllGroups(r); }, 0x0100001B, L"\\Solution", 0, {}},
      {"Solution_BuildAll", [](CXResBase* r) { Solution_BuildAll(r, gBuild); }, 0x01000002, L"\\Solution\\Gold", 1, {{0, u32(1)}, {12, txt(L"\\Solution\\Gold")}}},
      {"Solution_Clean", [](CXResBase* r) { Solution_Clean(r, gBuild); }, 0x01000004, L"\\Solution\\Gold", 1, {{12, txt(L"\\Solution\\Gold")}}},
      {"Solution_GetActiveTheme", [](CXResBase* r) { Solution_GetActiveTheme(r, gText); }, 0x0100000D, L"\\Solution", 0, {}},
      {"Solution_GetActiveThemePack", [](CXResBase* r) { Solution_GetActiveThemePack(r, gText); }, 0x0100000B, L"\\Solution", 0, {}},
      {"Solution_SetActiveThemePack", [](CXResBase* r) { Solution_SetActiveThemePack(r, L"blue"); }, 0x01000011, L"\\Solution", 1, {}},
      {"Solution_GetThemePackDirectory", [](CXResBase* r) { Solution_GetThemePackDirectory(r, gText); }, 0x0100000E, L"\\Solution", 0, {}},
      {"Solution_GetThemePacks", [](CXResBase* r) { Solution_GetThemePacks(r, gList); }, 0x0100000C, L"\\Solution", 0, {}},
      {"Solution_AddThemePack", [](CXResBase* r) { Solution_AddThemePack(r, {{L"a", L"1"}, {L"b", L"2"}, {L"c", L"3"}}); }, 0x0100000F, L"\\Solution", 3, {}},
      {"Solution_DeleteThemePack", [](CXResBase* r) { Solution_DeleteThemePack(r, {{L"a", L"1"}}); }, 0x01000010, L"\\Solution", 1, {}},
      {"Solution_getThemeCategory", [](CXResBase* r) { Solution_getThemeCategory(r, gList); }, 0x0100001C, L"\\Solution", 0, {}},
      {"Solution_setThemeCategory", [](CXResBase* r) { Solution_setThemeCategory(r, {L"a", L"b"}); }, 0x0100001D, L"\\Solution", 2, {}},
      {"Solution_getGroupingList", [](CXResBase* r) { Solution_getGroupingList(r, L"\\x", gList); }, 0x01000007, L"\\Solution", 0, {}},
      {"Solution_getGroupingItems", [](CXResBase* r) { Solution_getGroupingItems(r, L"\\x", L"grp", gMap, gText); }, 0x01000008, L"\\Solution", 0, {{0, txt(L"grp")}}},
      {"Solution_clearGrouping", [](CXResBase* r) { Solution_clearGrouping(r, L"\\Solution"); }, 0x01000009, L"\\Solution", 0, {}},
      {"Solution_AddThemeGroups", [](CXResBase* r) { Solution_AddThemeGroups(r, L"\\Solution", L"g", {{L"90", L"Gold"}}, L"t"); }, 0x0100000A, L"\\Solution", 1, {}},
      {"Solution_getLangPackDir", [](CXResBase* r) { Solution_getLangPackDir(r, 2, gText, 260); }, 0x01000012, G, 0, {{0, u16(2)}}},
      {"Solution_getLangPackList", [](CXResBase* r) { Solution_getLangPackList(r, gList); }, 0x01000013, G, 0, {}},
      {"Solution_enableLangPack", [](CXResBase* r) { Solution_enableLangPack(r, L"EN"); }, 0x01000014, G, 0, {{0, txt(L"EN")}}},
      {"Solution_disableLangPack", [](CXResBase* r) { Solution_disableLangPack(r, L"EN"); }, 0x01000015, G, 0, {{0, txt(L"EN")}}},
      {"Solution_deleteLangPack", [](CXResBase* r) { Solution_deleteLangPack(r, L"EN"); }, 0x01000017, G, 0, {{0, txt(L"EN")}}},
      {"Solution_renameLangPack", [](CXResBase* r) { Solution_renameLangPack(r, L"A", L"B"); }, 0x01000016, G, 0, {{0, txt(L"A")}, {2048, txt(L"B")}}},
      {"Solution_switchLangPack", [](CXResBase* r) { Solution_switchLangPack(r, L"dru"); }, 0x0100001E, G, 0, {{0, txt(L"dru")}}},
      {"Solution_genLangPack_AutoMax", [](CXResBase* r) { Solution_genLangPack_AutoMax(r); }, 0x01000019, G, 0, {}},
      {"Solution_delLangPack_AutoMax", [](CXResBase* r) { Solution_delLangPack_AutoMax(r); }, 0x0100001A, G, 0, {}},
      {"ResGroup_getInfo", [](CXResBase* r) { ResGroup_getInfo(r, L"\\Solution\\Gold", gInfo); }, 0x02000001, L"\\Solution\\Gold", 0, {}},
      {"ResGroup_getChildrenName", [](CXResBase* r) { ResGroup_getChildrenName(r, L"\\Solution\\Gold", gList); }, 0x02000005, L"\\Solution\\Gold", 0, {}},
      {"ResGroup_getThemeCategory", [](CXResBase* r) { ResGroup_getThemeCategory(r, L"\\Solution\\Gold", gList); }, 0x02000008, L"\\Solution\\Gold", 0, {}},
      {"ResGroup_setThemeCategory", [](CXResBase* r) { ResGroup_setThemeCategory(r, L"\\Solution\\Gold", {L"x"}); }, 0x02000009, L"\\Solution\\Gold", 1, {}},
      {"ResGroup_NewAP", [](CXResBase* r) { ResGroup_NewAP(r, L"", L"Phone"); }, 0x02000006, L"\\Solution\\default", 0, {{0, txt(L"Phone")}}},
      {"ResGroup_NewCustomizationAP", [](CXResBase* r) { ResGroup_NewCustomizationAP(r, L"\\Solution\\Gold", L"Phone"); }, 0x02000007, L"\\Solution\\Gold", 0, {{0, txt(L"Phone")}}},
      {"ResGroup_BuildAll", [](CXResBase* r) { ResGroup_BuildAll(r, gBuild); }, 0x02000002, L"\\Solution\\Gold", 1, {}},
      {"ResGroup_clean", [](CXResBase* r) { ResGroup_clean(r, gBuild); }, 0x02000004, L"\\Solution\\Gold", 1, {}},
      {"Project_getInfo", [](CXResBase* r) { Project_getInfo(r, gInfo); }, 0x03000001, G, 0, {}},
      {"Project_getContext", [](CXResBase* r) { Project_getContext(r, gContext, L"\\Solution\\Gold\\Common"); }, 0x03000004, L"\\Solution\\Gold\\Common", 0, {}},
      {"Project_saveAll", [](CXResBase* r) { Project_saveAll(r, G); }, 0x03000002, G, 0, {}},
      {"Project_CreateCate", [](CXResBase* r) { Project_CreateCate(r, G, L"menu", gInfo); }, 0x0300005B, G, 0, {{0, txt(L"menu")}}},
      {"Project_BuildAll", [](CXResBase* r) { Project_BuildAll(r, gBuild); }, 0x03000003, L"\\Solution\\Gold", 1, {}},
      {"Project_buildCategory", [](CXResBase* r) { Project_buildCategory(r, 2, gBuild); }, 0x03000007, G, 1, {{12, txt(L"\\Solution\\Gold")}}},
      {"Project_BuildCUS", [](CXResBase* r) { Project_BuildCUS(r, gBuild); }, 0x03000011, G, 1, {}},
      {"Project_BuildOneVDF", [](CXResBase* r) { Project_BuildOneVDF(r, gBuild); }, 0x03000054, G, 1, {}},
      {"Project_buildWPB", [](CXResBase* r) { Project_buildWPB(r, gBuild); }, 0x0300002B, G, 1, {}},
      {"Project_Link", [](CXResBase* r) { Project_Link(r, gBuild); }, 0x0300000E, G, 1, {}},
      {"Project_clean", [](CXResBase* r) { Project_clean(r, gBuild); }, 0x03000005, G, 1, {}},
      {"Project_genReport", [](CXResBase* r) { Project_genReport(r); }, 0x0300001A, G, 0, {}},
      {"Project_genReportVerifyStringTable", [](CXResBase* r) { Project_genReportVerifyStringTable(r, gText); }, 0x03000023, G, 0, {}},
      {"Project_genReportVerifyStringLength", [](CXResBase* r) { Project_genReportVerifyStringLength(r, gText); }, 0x03000024, G, 0, {}},
      {"Project_exportBaseProject", [](CXResBase* r) { Project_exportBaseProject(r, L"/t"); }, 0x03000028, G, 0, {{0, txt(L"/t")}}},
      {"Project_exportDeltaProject", [](CXResBase* r) { Project_exportDeltaProject(r, L"/t"); }, 0x03000052, G, 0, {{0, txt(L"/t")}}},
      {"Project_exportTW3Project", [](CXResBase* r) { Project_exportTW3Project(r, L"/t/P", L"1"); }, 0x03000029, G, 0, {{0, txt(L"/t/P")}, {2048, txt(L"1")}}},
      {"Project_exportTranlationVersion", [](CXResBase* r) { Project_exportTranlationVersion(r, L"/t"); }, 0x0300002C, G, 0, {{0, txt(L"/t")}}},
      {"Project_setTW3Mode", [](CXResBase* r) { Project_setTW3Mode(r); }, 0x03000027, G, 0, {}},
      {"Project_hasDeltaFile", [](CXResBase* r) { Project_hasDeltaFile(r); }, 0x03000022, G, 0, {}},
      {"Project_hasDeltaFile_ByPath", [](CXResBase* r) { Project_hasDeltaFile_ByPath(r, L"\\Solution\\Gold\\P"); }, 0x03000022, L"\\Solution\\Gold\\P", 0, {}},
      {"Project_getPrjSettingFullFileName", [](CXResBase* r) { Project_getPrjSettingFullFileName(r, gText); }, 0x03000036, G, 0, {}},
      {"Project_setPrjSettingFullFileName", [](CXResBase* r) { Project_setPrjSettingFullFileName(r, L"f"); }, 0x03000043, G, 0, {{0, txt(L"f")}}},
      {"Project_getProduct", [](CXResBase* r) { Project_getProduct(r, gText); }, 0x03000021, G, 0, {}},
      {"Project_getAppendDataFullFileName", [](CXResBase* r) { Project_getAppendDataFullFileName(r, L"\\Solution\\a\\b", gText); }, 0x03000012, L"\\Solution\\a\\b", 0, {}},
      {"Project_setAppendDataFullFileName", [](CXResBase* r) { Project_setAppendDataFullFileName(r, L"\\Solution\\a\\b", L"f"); }, 0x03000013, L"\\Solution\\a\\b", 0, {{0, txt(L"f")}}},
      {"Project_getPavoStudioFullFileName", [](CXResBase* r) { Project_getPavoStudioFullFileName(r, gText); }, 0x03000055, G, 0, {}},
      {"Project_setPavoStudioFullFileName", [](CXResBase* r) { Project_setPavoStudioFullFileName(r, L"f"); }, 0x03000056, G, 0, {{0, txt(L"f")}}},
      {"Project_getCOReadmeFullFileName", [](CXResBase* r) { Project_getCOReadmeFullFileName(r, gText); }, 0x03000037, G, 0, {}},
      {"Project_setCOReadmeFullFileName", [](CXResBase* r) { Project_setCOReadmeFullFileName(r, L"f"); }, 0x03000044, G, 0, {{0, txt(L"f")}}},
      {"Project_getCOFullFileName", [](CXResBase* r) { Project_getCOFullFileName(r, gText); }, 0x03000038, G, 0, {}},
      {"Project_getCOBuildPath", [](CXResBase* r) { Project_getCOBuildPath(r, gText); }, 0x0300001B, G, 0, {}},
      {"Project_setCOBuildPath", [](CXResBase* r) { Project_setCOBuildPath(r, L"d"); }, 0x0300001C, G, 0, {{0, txt(L"d")}}},
      {"Project_getCOBuildList", [](CXResBase* r) { Project_getCOBuildList(r, gList); }, 0x0300001D, G, 0, {}},
      {"Project_getCOInputPath", [](CXResBase* r) { Project_getCOInputPath(r, gText); }, 0x0300001E, G, 0, {}},
      {"Project_getCOInputComment", [](CXResBase* r) { Project_getCOInputComment(r, L"OPT", gText); }, 0x03000020, G, 0, {{0, txt(L"OPT")}}},
      {"Project_getOptionMakList", [](CXResBase* r) { Project_getOptionMakList(r, gList); }, 0x0300001F, G, 0, {}},
      {"Project_GetCompileOptions", [](CXResBase* r) { Project_GetCompileOptions(r, L"\\Solution\\a\\b", 2, gList); }, 0x0300005D, L"\\Solution\\a\\b", 0, {{0, u32(2)}}},
      {"Project_AddCompileOption", [](CXResBase* r) { Project_AddCompileOption(r, L"\\Solution\\a\\b", 2, L"O"); }, 0x0300005E, L"\\Solution\\a\\b", 0, {{0, txt(L"O")}}},
      {"Project_DeleteCompileOption", [](CXResBase* r) { Project_DeleteCompileOption(r, L"\\Solution\\a\\b", 2, L"O"); }, 0x0300005F, L"\\Solution\\a\\b", 0, {{0, txt(L"O")}}},
      {"Project_getCUSAlignmentSize", [](CXResBase* r) { Project_getCUSAlignmentSize(r, g32); }, 0x03000058, G, 0, {}},
      {"Project_getImageRowPaddingFlag", [](CXResBase* r) { Project_getImageRowPaddingFlag(r, g8); }, 0x03000059, G, 0, {}},
      {"Project_getOutCUSPath", [](CXResBase* r) { Project_getOutCUSPath(r, L"", gText); }, 0x03000039, G, 0, {}},
      {"Project_setOutCUSPath", [](CXResBase* r) { Project_setOutCUSPath(r, G, L"o"); }, 0x03000045, G, 0, {{0, txt(L"o")}}},
      {"Project_getOutDataPath", [](CXResBase* r) { Project_getOutDataPath(r, L"", gText); }, 0x0300003A, G, 0, {}},
      {"Project_setOutDataPath", [](CXResBase* r) { Project_setOutDataPath(r, G, L"o"); }, 0x03000046, G, 0, {{0, txt(L"o")}}},
      {"Project_getResBaseDirectory", [](CXResBase* r) { Project_getResBaseDirectory(r, 3, gText, 260); }, 0x03000014, G, 0, {{0, u16(3)}}},
      {"Project_getCustomizeInformation", [](CXResBase* r) { Project_getCustomizeInformation(r, gBlock); }, 0x03000053, G, 0, {}},
      {"Project_getValidImageExt", [](CXResBase* r) { Project_getValidImageExt(r, gText); }, 0x03000025, G, 0, {}},
      {"Project_getValidMelodyExt", [](CXResBase* r) { Project_getValidMelodyExt(r, gText); }, 0x03000026, G, 0, {}},
      {"Project_getActiveMResLabel", [](CXResBase* r) { Project_getActiveMResLabel(r, gText, 64); }, 0x03000015, G, 0, {}},
      {"Project_getActiveMResLabelList", [](CXResBase* r) { Project_getActiveMResLabelList(r, gList); }, 0x03000017, G, 0, {}},
      {"Project_setActiveMResLabel", [](CXResBase* r) { Project_setActiveMResLabel(r, L"L"); }, 0x03000016, G, 0, {{0, txt(L"L")}}},
      {"Project_addMResLabel", [](CXResBase* r) { Project_addMResLabel(r, L"L", L"1", L"2"); }, 0x03000018, G, 0, {}},
      {"Project_getMResLabelAttr", [](CXResBase* r) { Project_getMResLabelAttr(r, L"L", gText, gText); }, 0x0300002A, G, 0, {{0, txt(L"L")}}},
      {"Project_deleteMResLabel", [](CXResBase* r) { Project_deleteMResLabel(r, L"L"); }, 0x03000019, G, 0, {{0, txt(L"L")}}},
  };
}

std::vector<Row> baseRows() {
  const std::wstring prj = L"\\Solution\\default\\Common";
  return {
      {"Base_getChildrenInfo", [](CXResBase* r) { std::vector<_VKT_NODE_INFO> v; Base_getChildrenInfo(r, CAT, 4, 2, v); }, 0x04020000, CAT, 0, {}},
      {"Base_getContext", [](CXResBase* r) { Base_getContext(r, gContext); }, 0x03008010, G, 0, {}},
      {"Base_getObjectPointer", [](CXResBase* r) { Base_getObjectPointer(r, gObject, L"\\Solution"); }, 0x01008015, L"\\Solution", 0, {}},
      {"Base_save", [](CXResBase* r) { Base_save(r, G); }, 0x03008013, G, 0, {}},
      {"Base_deleteItem", [](CXResBase* r) { Base_deleteItem(r, L"\\Solution\\default\\Common"); }, 0x02008014, L"\\Solution\\default\\Common", 0, {}},
      {"Base_getFolder", [](CXResBase* r) { Base_getFolder(r, L"\\Solution\\Gold", gText); }, 0x0200801D, L"\\Solution\\Gold", 0, {}},
      {"Base_getEnvironmentText", [](CXResBase* r) { Base_getEnvironmentText(r, L"", 3, gText); }, 0x03008016, G, 0, {}},
      {"Base_getPreloadFullFileName", [](CXResBase* r) { Base_getPreloadFullFileName(r, G, gText); }, 0x03008000, G, 0, {}},
      {"Base_getPreloadArgs", [](CXResBase* r) { Base_getPreloadArgs(r, G, gText); }, 0x03008001, G, 0, {}},
      {"Base_getPostloadFullFileName", [](CXResBase* r) { Base_getPostloadFullFileName(r, G, gText); }, 0x03008002, G, 0, {}},
      {"Base_getPostloadArgs", [](CXResBase* r) { Base_getPostloadArgs(r, G, gText); }, 0x03008003, G, 0, {}},
      {"Base_getPrebuildFullFileName", [](CXResBase* r) { Base_getPrebuildFullFileName(r, G, gText); }, 0x03008004, G, 0, {}},
      {"Base_getPrebuildArgs", [](CXResBase* r) { Base_getPrebuildArgs(r, G, gText); }, 0x03008005, G, 0, {}},
      {"Base_getPostbuildFullFileName", [](CXResBase* r) { Base_getPostbuildFullFileName(r, G, gText); }, 0x03008006, G, 0, {}},
      {"Base_getPostbuildArgs", [](CXResBase* r) { Base_getPostbuildArgs(r, G, gText); }, 0x03008007, G, 0, {}},
      {"Base_setPreloadFullFileName", [](CXResBase* r) { Base_setPreloadFullFileName(r, G, L"h"); }, 0x03008008, G, 0, {{0, txt(L"h")}}},
      {"Base_setPreloadArgs", [](CXResBase* r) { Base_setPreloadArgs(r, G, L"h"); }, 0x03008009, G, 0, {{0, txt(L"h")}}},
      {"Base_setPostloadFullFileName", [](CXResBase* r) { Base_setPostloadFullFileName(r, G, L"h"); }, 0x0300800A, G, 0, {{0, txt(L"h")}}},
      {"Base_setPostloadArgs", [](CXResBase* r) { Base_setPostloadArgs(r, G, L"h"); }, 0x0300800B, G, 0, {{0, txt(L"h")}}},
      {"Base_setPrebuildFullFileName", [](CXResBase* r) { Base_setPrebuildFullFileName(r, G, L"h"); }, 0x0300800C, G, 0, {{0, txt(L"h")}}},
      {"Base_setPrebuildArgs", [](CXResBase* r) { Base_setPrebuildArgs(r, G, L"h"); }, 0x0300800D, G, 0, {{0, txt(L"h")}}},
      {"Base_setPostbuildFullFileName", [](CXResBase* r) { Base_setPostbuildFullFileName(r, G, L"h"); }, 0x0300800E, G, 0, {{0, txt(L"h")}}},
      {"Base_setPostbuildArgs", [](CXResBase* r) { Base_setPostbuildArgs(r, G, L"h"); }, 0x0300800F, G, 0, {{0, txt(L"h")}}},
      {"Solution_genReportSummary", [](CXResBase* r) { Solution_genReportSummary(r, L"\\Solution", gText); }, 0x0100801A, L"\\Solution", 0, {}},
      {"Solution_genReportCusSize", [](CXResBase* r) { Solution_genReportCusSize(r, gBuild, L"\\Solution"); }, 0x0100801B, L"\\Solution\\Gold", 1, {}},
      {"Solution_setResBase", [](CXResBase* r) { Solution_setResBase(r, L"res"); }, 0x0100801C, L"\\Solution", 0, {{0, txt(L"res")}}},
      {"Solution_getGlobalRSSetting", [](CXResBase* r) { Solution_getGlobalRSSetting(r, L"\\Solution", gText); }, 0x0100801E, L"\\Solution", 0, {}},
      {"Solution_setGlobalRSSetting", [](CXResBase* r) { Solution_setGlobalRSSetting(r, L"rs"); }, 0x0100801F, L"\\Solution", 0, {{0, txt(L"rs")}}},
      {"Solution_setStringIDBase", [](CXResBase* r) { Solution_setStringIDBase(r, L"sid"); }, 0x01008020, L"\\Solution", 0, {{0, txt(L"sid")}}},
      {"Solution_getStringIDBase", [](CXResBase* r) { Solution_getStringIDBase(r, gText); }, 0x01008021, L"\\Solution", 0, {}},
      {"ResGroup_setNameID", [](CXResBase* r) { ResGroup_setNameID(r, L"", L"N"); }, 0x02008011, L"\\Solution\\default", 0, {{0, txt(L"N")}}},
      {"ResGroup_getNameID", [](CXResBase* r) { ResGroup_getNameID(r, L"\\Solution\\Gold", gText); }, 0x02008012, L"\\Solution\\Gold", 0, {}},
      {"ResGroup_findLabelID", [](CXResBase* r) { ResGroup_findLabelID(r, L"TXT_A", gText); }, 0x02008017, L"\\Solution\\system", 0, {{0, txt(L"TXT_A")}}},
  };
}

std::vector<Row> menuPlmnRows() {
  return {
      {"MenuCate_getSKFunNameList", [](CXResBase* r) { MenuCate_getSKFunNameList(r, CAT, gList); }, 0x04060002, CAT, 0, {}},
      {"MenuCate_getSKFunList", [](CXResBase* r) { std::vector<_VKT_MENU_SKINFO> v; MenuCate_getSKFunList(r, CAT, v); }, 0x04060003, CAT, 0, {}},
      {"MenuCate_setSKFunList", [](CXResBase* r) { MenuCate_setSKFunList(r, CAT, std::vector<_VKT_MENU_SKINFO>(2)); }, 0x04060004, CAT, 2, {}},
      {"MenuCate_moveItem", [](CXResBase* r) { MenuCate_moveItem(r, CAT, L"\\a", L"\\b"); }, 0x04060005, CAT, 0, {{0, txt(L"\\a")}, {520, txt(L"\\b")}}},
      {"MenuItem_getRoot", [](CXResBase* r) { MenuItem_getRoot(r, ITEM, g32); }, 0x05060001, ITEM, 0, {}},
      {"MenuItem_getNodeData", [](CXResBase* r) { _VKT_MENU_NODEDATA d; MenuItem_getNodeData(r, ITEM, 7, d); }, 0x05060002, ITEM, 0, {{0, u32(7)}}},
      {"MenuItem_getChildrenList", [](CXResBase* r) { std::vector<std::uint32_t> v; MenuItem_getChildrenList(r, ITEM, 7, v); }, 0x05060003, ITEM, 0, {{0, u32(7)}}},
      {"MenuItem_getAPList", [](CXResBase* r) { MenuItem_getAPList(r, ITEM, gList); }, 0x05060014, ITEM, 0, {}},
      {"MenuItem_Save", [](CXResBase* r) { MenuItem_Save(r, ITEM); }, 0x05060004, ITEM, 0, {}},
      {"MenuItem_Reload", [](CXResBase* r) { MenuItem_Reload(r, ITEM); }, 0x05060011, ITEM, 0, {}},
      {"MenuItem_UpdateName", [](CXResBase* r) { MenuItem_UpdateName(r, ITEM, 7, L"n"); }, 0x05060005, ITEM, 0, {{0, u32(7)}, {4, txt(L"n")}}},
      {"MenuItem_UpdateSKL", [](CXResBase* r) { MenuItem_UpdateSKL(r, ITEM, 7, L"n"); }, 0x05060006, ITEM, 0, {{0, u32(7)}, {4, txt(L"n")}}},
      {"MenuItem_UpdateSKM", [](CXResBase* r) { MenuItem_UpdateSKM(r, ITEM, 7, L"n"); }, 0x05060007, ITEM, 0, {{0, u32(7)}, {4, txt(L"n")}}},
      {"MenuItem_UpdateSKR", [](CXResBase* r) { MenuItem_UpdateSKR(r, ITEM, 7, L"n"); }, 0x05060008, ITEM, 0, {{0, u32(7)}, {4, txt(L"n")}}},
      {"MenuItem_UpdateTextID", [](CXResBase* r) { MenuItem_UpdateTextID(r, ITEM, 7, L"n"); }, 0x05060009, ITEM, 0, {{0, u32(7)}, {4, txt(L"n")}}},
      {"MenuItem_UpdateAP", [](CXResBase* r) { MenuItem_UpdateAP(r, ITEM, 7, L"n"); }, 0x0506000A, ITEM, 0, {{0, u32(7)}, {4, txt(L"n")}}},
      {"MenuItem_Move", [](CXResBase* r) { MenuItem_Move(r, ITEM, {1, 2, 3}); }, 0x0506000B, ITEM, 0, {{0, u32(1)}, {4, u32(2)}, {8, u32(3)}}},
      {"MenuItem_New", [](CXResBase* r) { MenuItem_New(r, ITEM, _VKT_MENU_NEWNODE{}); }, 0x0506000C, ITEM, 0, {}},
      {"MenuItem_NewSub", [](CXResBase* r) { MenuItem_NewSub(r, ITEM, _VKT_MENU_NEWNODE{}); }, 0x0506000E, ITEM, 0, {}},
      {"MenuItem_Delete", [](CXResBase* r) { MenuItem_Delete(r, ITEM, 9); }, 0x0506000D, ITEM, 0, {{0, u32(9)}}},
      {"MenuItem_Lock", [](CXResBase* r) { _VKT_MENU_LOCKINFO l{}; l.hNode = 9; l.lock = 1; l.lockinfo[0] = u'p'; MenuItem_Lock(r, ITEM, l); }, 0x0506000F, ITEM, 0, {{0, u32(9)}, {4, Bytes{1}}, {6, txt(L"p")}}},
      {"MenuItem_getLockInfo", [](CXResBase* r) { _VKT_MENU_LOCKINFO l; MenuItem_getLockInfo(r, ITEM, 9, l); }, 0x05060010, ITEM, 0, {{0, u32(9)}}},
      {"MenuItem_ExistedMenuAPNameID", [](CXResBase* r) { MenuItem_ExistedMenuAPNameID(r, ITEM, L"ID"); }, 0x05060012, ITEM, 0, {{0, txt(L"ID")}}},
      {"MenuItem_renameAP", [](CXResBase* r) { MenuItem_renameAP(r, ITEM, L"A", L"B"); }, 0x05060013, ITEM, 0, {{0, u32(0)}, {4, txt(L"A")}, {524, txt(L"B")}}},
      {"MenuItem_getNodeCode", [](CXResBase* r) { MenuItem_getNodeCode(r, ITEM, {9, 2}, gText); }, 0x05060015, ITEM, 0, {{0, u32(9)}, {4, u32(2)}}},
      {"PLMNCate_save", [](CXResBase* r) { PLMNCate_save(r, CAT); }, 0x04010003, CAT, 0, {}},
      {"PLMNCate_moveItem", [](CXResBase* r) { PLMNCate_moveItem(r, CAT, L"\\a", L""); }, 0x04010004, CAT, 0, {{0, txt(L"\\a")}, {520, txt(L"")}}},
      {"PLMNItem_getItemAll", [](CXResBase* r) { std::vector<_VKT_PLMN_ITEMINFO> v; PLMNItem_getItemAll(r, ITEM, v); }, 0x05010001, ITEM, 0, {}},
      {"PLMNItem_setItemAll", [](CXResBase* r) { PLMNItem_setItemAll(r, ITEM, {}); }, 0x05010002, ITEM, 0, {}},
      {"PLMNItem_save", [](CXResBase* r) { PLMNItem_save(r, ITEM); }, 0x05010003, ITEM, 0, {}},
  };
}

std::vector<Row> mediaRows() {
  return {
      {"MelodyCate_save", [](CXResBase* r) { MelodyCate_save(r, CAT); }, 0x04040003, CAT, 0, {}},
      {"MelodyCate_deleteItem", [](CXResBase* r) { MelodyCate_deleteItem(r, ITEM); }, 0x04040004, ITEM, 0, {}},
      {"MelodyCate_moveItem", [](CXResBase* r) { MelodyCate_moveItem(r, CAT, L"\\a", L"\\b"); }, 0x04040005, CAT, 0, {{0, txt(L"\\a")}, {520, txt(L"\\b")}}},
      {"MelodyCate_renameItem", [](CXResBase* r) { MelodyCate_renameItem(r, CAT, L"a", L"b"); }, 0x04040006, CAT, 0, {{0, txt(L"a")}, {2048, txt(L"b")}}},
      {"MelodyCate_getRecordIDList", [](CXResBase* r) { MelodyCate_getRecordIDList(r, CAT, gDeque); }, 0x04040009, CAT, 0, {}},
      {"ImageCate_save", [](CXResBase* r) { ImageCate_save(r, CAT); }, 0x04030003, CAT, 0, {}},
      {"ImageCate_deleteItem", [](CXResBase* r) { ImageCate_deleteItem(r, ITEM); }, 0x04030004, ITEM, 0, {}},
      {"ImageCate_moveItem", [](CXResBase* r) { ImageCate_moveItem(r, CAT, L"\\a", L"\\b"); }, 0x04030005, CAT, 0, {{0, txt(L"\\a")}, {520, txt(L"\\b")}}},
      {"ImageCate_renameItem", [](CXResBase* r) { ImageCate_renameItem(r, CAT, L"a", L"b"); }, 0x04030006, CAT, 0, {{0, txt(L"a")}, {2048, txt(L"b")}}},
      {"ImageCate_getRecordIDList", [](CXResBase* r) { ImageCate_getRecordIDList(r, CAT, gDeque); }, 0x04030009, CAT, 0, {}},
      {"ImageCate_getInfo", [](CXResBase* r) { ImageCate_getInfo(r, CAT, gInfo); }, 0x04030008, CAT, 0, {}},
      {"MelodyItem_getData", [](CXResBase* r) { _VKT_MELODY_ITEMDATA d; MelodyItem_getData(r, ITEM, d); }, 0x05040001, ITEM, 0, {}},
      {"MelodyItem_save", [](CXResBase* r) { MelodyItem_save(r, ITEM); }, 0x05040003, ITEM, 0, {}},
      {"MelodyItem_getRecordList", [](CXResBase* r) { MelodyItem_getRecordList(r, ITEM, gList); }, 0x05040005, ITEM, 0, {}},
      {"MelodyItem_getRecordAll", [](CXResBase* r) { std::deque<std::unique_ptr<CVKTMelodyRecord>> d; MelodyItem_getRecordAll(r, ITEM, 1, d); }, 0x05040006, ITEM, 0, {}},
      {"MelodyItem_syncRecord", [](CXResBase* r) { MelodyItem_syncRecord(r, ITEM, std::vector<_VKT_MELODY_SYNCINFO>(3)); }, 0x05040009, ITEM, 3, {}},
      {"MelodyItem_getRecord", [](CXResBase* r) { CVKTMelodyRecord o; MelodyItem_getRecord(r, ITEM, L"M1", 3, &o); }, 0x0504000C, ITEM, 0, {{0, txt(L"M1")}}},
      {"MelodyItem_getInfo", [](CXResBase* r) { MelodyItem_getInfo(r, ITEM, gInfo); }, 0x0504000D, ITEM, 0, {}},
      {"ImageItem_getData", [](CXResBase* r) { _VKT_IMAGE_ITEMDATA d; ImageItem_getData(r, ITEM, d); }, 0x05030001, ITEM, 0, {}},
      {"ImageItem_save", [](CXResBase* r) { ImageItem_save(r, ITEM); }, 0x05030003, ITEM, 0, {}},
      {"ImageItem_getRecordList", [](CXResBase* r) { ImageItem_getRecordList(r, ITEM, gList); }, 0x05030005, ITEM, 0, {}},
      {"ImageItem_getRecordAll", [](CXResBase* r) { std::deque<std::unique_ptr<CVKTImageRecord>> d; ImageItem_getRecordAll(r, ITEM, 2, d); }, 0x05030007, ITEM, 0, {}},
      {"ImageItem_syncRecord", [](CXResBase* r) { ImageItem_syncRecord(r, ITEM, std::vector<_VKT_IMAGE_SYNCINFO>(1)); }, 0x05030009, ITEM, 1, {}},
      {"ImageItem_getRecord", [](CXResBase* r) { CVKTImageRecord o; ImageItem_getRecord(r, ITEM, L"I1", 1, &o); }, 0x0503000A, ITEM, 0, {{0, txt(L"I1")}}},
      {"ImageItem_getInfo", [](CXResBase* r) { ImageItem_getInfo(r, ITEM, gInfo); }, 0x0503000D, ITEM, 0, {}},
      {"ImageItem_getStartCodeList", [](CXResBase* r) { std::map<std::wstring, long> m; ImageItem_getStartCodeList(r, ITEM, m); }, 0x0503000E, ITEM, 0, {}},
      {"ImageItem_addTypeMap", [](CXResBase* r) { ImageItem_addTypeMap(r, ITEM, std::vector<_VKT_IMAGE_TYPEINFO>(2)); }, 0x0503000F, ITEM, 2, {}},
      {"ImageItem_updateTypeMap", [](CXResBase* r) { ImageItem_updateTypeMap(r, ITEM, _VKT_IMAGE_TYPEUPDATE{}); }, 0x05030010, ITEM, 1, {}},
      {"ImageItem_deleteTypeMap", [](CXResBase* r) { ImageItem_deleteTypeMap(r, ITEM, L"menu"); }, 0x05030011, ITEM, 1, {}},
      {"ResGroup_existedMelody", [](CXResBase* r) { ResGroup_existedMelody(r, L"M1"); }, 0x02008019, L"\\Solution\\system", 0, {{0, txt(L"M1")}}},
      {"ResGroup_existedImage", [](CXResBase* r) { ResGroup_existedImage(r, L"I1"); }, 0x02008018, L"\\Solution\\system", 0, {{0, txt(L"I1")}}},
  };
}

std::vector<Row> fontEngineRows() {
  return {
      {"FontCate_getChildrenName", [](CXResBase* r) { FontCate_getChildrenName(r, CAT, gDeque); }, 0x04050002, CAT, 0, {}},
      {"FontCate_NewItem", [](CXResBase* r) { FontCate_NewItem(r, CAT, _VKT_FONT_NEWITEM{}); }, 0x04050003, CAT, 0, {}},
      {"FontCate_deleteItem", [](CXResBase* r) { FontCate_deleteItem(r, ITEM); }, 0x04050004, ITEM, 0, {}},
      {"FontCate_existedItemName", [](CXResBase* r) { FontCate_existedItemName(r, CAT, L"f"); }, 0x04050005, CAT, 0, {{0, txt(L"f")}}},
      {"FontCate_existedItemDisplayName", [](CXResBase* r) { FontCate_existedItemDisplayName(r, CAT, L"f"); }, 0x04050006, CAT, 0, {{0, txt(L"f")}}},
      {"FontCate_moveItem", [](CXResBase* r) { FontCate_moveItem(r, CAT, L"\\a", L"\\b"); }, 0x04050007, CAT, 0, {{0, txt(L"\\a")}, {520, txt(L"\\b")}}},
      {"FontCate_getInfo", [](CXResBase* r) { FontCate_getInfo(r, CAT, gInfo); }, 0x04050008, CAT, 0, {}},
      {"FontCate_GetItemNodes", [](CXResBase* r) { std::vector<_VKT_NODE_INFO> v; FontCate_GetItemNodes(r, CAT, v); }, 0x04050009, CAT, 0, {}},
      {"FontCate_saveAll", [](CXResBase* r) { FontCate_saveAll(r, CAT); }, 0x0405000B, CAT, 0, {}},
      {"FontCate_GetFontTypeList", [](CXResBase* r) { FontCate_GetFontTypeList(r, L"", gDeque); }, 0x0405000C, L"\\Solution\\system\\global\\font", 0, {}},
      {"FontCate_SetFontTypeList", [](CXResBase* r) { FontCate_SetFontTypeList(r, CAT, {L"a", L"b"}); }, 0x0405000D, CAT, 2, {}},
      {"FontCate_GetSupportFontType", [](CXResBase* r) { FontCate_GetSupportFontType(r, ITEM, gDeque); }, 0x0405000E, ITEM, 0, {}},
      {"FontCate_GetSupportFont", [](CXResBase* r) { FontCate_GetSupportFont(r, CAT, L"T", gDeque); }, 0x0405000F, CAT, 0, {{0, txt(L"T")}}},
      {"FontCate_SetSupportFont", [](CXResBase* r) { FontCate_SetSupportFont(r, CAT, L"T", {L"a", L"b"}); }, 0x04050010, CAT, 2, {}},
      {"DRUFontCate_getChildrenName", [](CXResBase* r) { DRUFontCate_getChildrenName(r, CAT, gDeque); }, 0x040E0002, CAT, 0, {}},
      {"DRUFontCate_NewItem", [](CXResBase* r) { DRUFontCate_NewItem(r, CAT, _VKT_DRUFONT_ITEMDATA{}); }, 0x040E0003, CAT, 0, {}},
      {"DRUFontCate_deleteItem", [](CXResBase* r) { DRUFontCate_deleteItem(r, ITEM); }, 0x040E0004, ITEM, 0, {}},
      {"DRUFontCate_existedItemName", [](CXResBase* r) { DRUFontCate_existedItemName(r, CAT, L"f"); }, 0x040E0005, CAT, 0, {{0, txt(L"f")}}},
      {"DRUFontCate_existedItemDisplayName", [](CXResBase* r) { DRUFontCate_existedItemDisplayName(r, CAT, L"f"); }, 0x040E0006, CAT, 0, {{0, txt(L"f")}}},
      {"DRUFontCate_moveItem", [](CXResBase* r) { DRUFontCate_moveItem(r, CAT, L"\\a", L"\\b"); }, 0x040E0007, CAT, 0, {{520, txt(L"\\b")}}},
      {"DRUFontCate_getInfo", [](CXResBase* r) { DRUFontCate_getInfo(r, CAT, gInfo); }, 0x040E0008, CAT, 0, {}},
      {"DRUFontCate_GetItemNodes", [](CXResBase* r) { std::vector<_VKT_NODE_INFO> v; DRUFontCate_GetItemNodes(r, CAT, v); }, 0x040E0009, CAT, 0, {}},
      {"DRUFontCate_saveAll", [](CXResBase* r) { DRUFontCate_saveAll(r, CAT); }, 0x040E000B, CAT, 0, {}},
      {"FontItem_Reload", [](CXResBase* r) { FontItem_Reload(r, ITEM); }, 0x05050001, ITEM, 0, {}},
      {"FontItem_Save", [](CXResBase* r) { FontItem_Save(r, ITEM); }, 0x05050005, ITEM, 0, {}},
      {"FontItem_getFilePath", [](CXResBase* r) { FontItem_getFilePath(r, ITEM, gText); }, 0x05050006, ITEM, 0, {}},
      {"FontItem_getInfo", [](CXResBase* r) { FontItem_getInfo(r, ITEM, gInfo); }, 0x05050007, ITEM, 0, {}},
      {"FontItem_GetDataBlock", [](CXResBase* r) { _VKT_FONT_DATABLOCK b; FontItem_GetDataBlock(r, ITEM, b); }, 0x0505000A, ITEM, 0, {}},
      {"FontItem_SetDataBlock", [](CXResBase* r) { _VKT_FONT_DATABLOCK b{}; b.pad = 0x5A; FontItem_SetDataBlock(r, ITEM, b); }, 0x0505000B, ITEM, 0, {{5313, {0x5A}}}},
      {"FontItem_getFontFullPath", [](CXResBase* r) { FontItem_getFontFullPath(r, ITEM, gText); }, 0x0505000C, ITEM, 0, {}},
      {"FontItem_GetFontLang", [](CXResBase* r) { FontItem_GetFontLang(r, ITEM, gDeque); }, 0x0505000D, ITEM, 0, {}},
      {"FontItem_SetFontLang", [](CXResBase* r) { FontItem_SetFontLang(r, ITEM, {L"EN"}); }, 0x0505000E, ITEM, 1, {}},
      {"FontItem_getStringList", [](CXResBase* r) { std::vector<_VKT_STRING_RECORD> v; FontItem_getStringList(r, ITEM, v); }, 0x05050002, ITEM, 0, {}},
      {"FontItem_setStringList", [](CXResBase* r) { FontItem_setStringList(r, ITEM, std::vector<_VKT_STRING_RECORD>(2)); }, 0x05050003, ITEM, 2, {}},
      {"FontItem_setStringList2", [](CXResBase* r) { FontItem_setStringList2(r, ITEM, std::vector<_VKT_STRING_RECORD>(1)); }, 0x05050004, ITEM, 1, {}},
      {"FontItem_setNumbers", [](CXResBase* r) { FontItem_setNumbers(r, 5, 6, ITEM); }, 0x05050008, ITEM, 0, {{0, u32(5)}, {4, u32(6)}}},
      {"FontItem_setNumbers2", [](CXResBase* r) { FontItem_setNumbers2(r, 5, 6, ITEM); }, 0x05050009, ITEM, 0, {{0, u32(5)}, {4, u32(6)}}},
      {"DRUFontItem_getInfo", [](CXResBase* r) { DRUFontItem_getInfo(r, ITEM, gInfo); }, 0x050E0002, ITEM, 0, {}},
      {"DRUFontItem_Save", [](CXResBase* r) { DRUFontItem_Save(r, ITEM); }, 0x050E0003, ITEM, 0, {}},
      {"DRUFontItem_getData", [](CXResBase* r) { _VKT_DRUFONT_ITEMINFO i; DRUFontItem_getData(r, ITEM, i); }, 0x050E0004, ITEM, 0, {}},
      {"DRUFontItem_setData", [](CXResBase* r) { _VKT_DRUFONT_ITEMINFO i; i.width = L"16"; DRUFontItem_setData(r, ITEM, i); }, 0x050E0005, ITEM, 0, {{2056, txt(L"16")}}},
      {"DRUFontItem_getFilePath", [](CXResBase* r) { DRUFontItem_getFilePath(r, ITEM, gText); }, 0x050E0006, ITEM, 0, {}},
      {"IMECate_getChildrenName", [](CXResBase* r) { IMECate_getChildrenName(r, CAT, gDeque); }, 0x04090002, CAT, 0, {}},
      {"IMECate_NewItem", [](CXResBase* r) { IMECate_NewItem(r, CAT, _VKT_IME_ITEMDATA{}); }, 0x04090003, CAT, 0, {}},
      {"IMECate_deleteItem", [](CXResBase* r) { IMECate_deleteItem(r, ITEM); }, 0x04090004, ITEM, 0, {}},
      {"IMECate_Save", [](CXResBase* r) { IMECate_Save(r, CAT); }, 0x0409000A, CAT, 0, {{0, txt(L"")}}},
      {"IMECate_GetVendorItem", [](CXResBase* r) { std::vector<_VKT_VENDOR_INFO> v; IMECate_GetVendorItem(r, CAT, v); }, 0x0409000C, CAT, 0, {}},
      {"IMECate_SetVendorItem", [](CXResBase* r) { IMECate_SetVendorItem(r, CAT, std::vector<_VKT_VENDOR_INFO>(2)); }, 0x0409000D, CAT, 2, {}},
      {"HandwritingCate_getChildrenName", [](CXResBase* r) { HandwritingCate_getChildrenName(r, CAT, gDeque); }, 0x040A0002, CAT, 0, {}},
      {"HandwritingCate_NewItem", [](CXResBase* r) { HandwritingCate_NewItem(r, CAT, _VKT_HANDWRITING_ITEMDATA{}); }, 0x040A0003, CAT, 0, {}},
      {"HandwritingCate_deleteItem", [](CXResBase* r) { HandwritingCate_deleteItem(r, ITEM); }, 0x040A0004, ITEM, 0, {}},
      {"HandwritingCate_Save", [](CXResBase* r) { HandwritingCate_Save(r, CAT, L"hw.xml"); }, 0x040A000A, CAT, 0, {{0, txt(L"hw.xml")}}},
      {"HandwritingCate_GetVendorItem", [](CXResBase* r) { std::vector<_VKT_VENDOR_INFO> v; HandwritingCate_GetVendorItem(r, CAT, v); }, 0x040A000C, CAT, 0, {}},
      {"HandwritingCate_SetVendorItem", [](CXResBase* r) { HandwritingCate_SetVendorItem(r, CAT, {}); }, 0x040A000D, CAT, 0, {}},
      {"IMEItem_getInfo", [](CXResBase* r) { IMEItem_getInfo(r, ITEM, gInfo); }, 0x05090002, ITEM, 0, {}},
      {"IMEItem_Save", [](CXResBase* r) { IMEItem_Save(r, ITEM); }, 0x05090003, ITEM, 0, {}},
      {"IMEItem_getData", [](CXResBase* r) { _VKT_IME_ITEMINFO i; IMEItem_getData(r, ITEM, i); }, 0x05090004, ITEM, 0, {}},
      {"IMEItem_setData", [](CXResBase* r) { _VKT_IME_ITEMINFO i; i.vendor = L"V"; i.folder = L"F"; IMEItem_setData(r, ITEM, i); }, 0x05090005, ITEM, 0, {{1040, txt(L"V")}, {4112, txt(L"F")}}},
      {"IMEItem_getFilePath", [](CXResBase* r) { IMEItem_getFilePath(r, ITEM, gText); }, 0x05090006, ITEM, 0, {}},
      {"HandwritingItem_getInfo", [](CXResBase* r) { HandwritingItem_getInfo(r, ITEM, gInfo); }, 0x050A0002, ITEM, 0, {}},
      {"HandwritingItem_Save", [](CXResBase* r) { HandwritingItem_Save(r, ITEM); }, 0x050A0003, ITEM, 0, {}},
      {"HandwritingItem_getData", [](CXResBase* r) { _VKT_HANDWRITING_ITEMINFO i; HandwritingItem_getData(r, ITEM, i); }, 0x050A0004, ITEM, 0, {}},
      {"HandwritingItem_setData", [](CXResBase* r) { _VKT_HANDWRITING_ITEMINFO i; i.description = L"D"; HandwritingItem_setData(r, ITEM, i); }, 0x050A0005, ITEM, 0, {{1552, txt(L"D")}}},
      {"HandwritingItem_getFilePath", [](CXResBase* r) { HandwritingItem_getFilePath(r, ITEM, gText); }, 0x050A0006, ITEM, 0, {}},
      {"ThirdCate_getChildrenName", [](CXResBase* r) { ThirdCate_getChildrenName(r, CAT, gDeque); }, 0x040D0002, CAT, 0, {}},
      {"ThirdCate_NewItem", [](CXResBase* r) { ThirdCate_NewItem(r, CAT, _VKT_THIRD_ITEMDATA{}); }, 0x040D0003, CAT, 0, {}},
      {"ThirdCate_deleteItem", [](CXResBase* r) { ThirdCate_deleteItem(r, ITEM); }, 0x040D0004, ITEM, 0, {}},
      {"ThirdItem_getInfo", [](CXResBase* r) { ThirdItem_getInfo(r, ITEM, gInfo); }, 0x050D0001, ITEM, 0, {}},
      {"ThirdItem_getData", [](CXResBase* r) { _VKT_THIRD_ITEMINFO i; ThirdItem_getData(r, ITEM, i); }, 0x050D0002, ITEM, 0, {}},
      {"ThirdItem_setData", [](CXResBase* r) { _VKT_THIRD_ITEMINFO i; i.id = L"ID"; i.source = L"s.c"; i.compileOptions = {L"A", L"B"}; ThirdItem_setData(r, ITEM, i); },
       0x050D0003, ITEM, 0, {{0, u32(0)}, {512, txt(L"s.c")}, {3588 + sizeof(void*) - 4, u32(2)}}},
      {"ThirdItem_Save", [](CXResBase* r) { ThirdItem_Save(r, ITEM); }, 0x050D0004, ITEM, 0, {}},
      {"ThirdItem_getFilePath", [](CXResBase* r) { ThirdItem_getFilePath(r, ITEM, gText); }, 0x050D0005, ITEM, 0, {}},
  };
}

std::vector<Row> vddThemeSettingRows() {
  return {
      {"VDDCate_newItem", [](CXResBase* r) { VDDCate_newItem(r, CAT, L"n", L"a", L"b", L"c"); }, 0x04070001, CAT, 0, {}},
      {"VDDCate_save", [](CXResBase* r) { VDDCate_save(r, CAT); }, 0x04070002, CAT, 0, {}},
      {"VDDCate_deleteItem", [](CXResBase* r) { VDDCate_deleteItem(r, ITEM); }, 0x04070003, ITEM, 0, {}},
      {"VDDCate_getIncPath", [](CXResBase* r) { VDDCate_getIncPath(r, CAT, gDeque); }, 0x04070005, CAT, 0, {}},
      {"VDDCate_setIncPath", [](CXResBase* r) { VDDCate_setIncPath(r, CAT, {L"i"}); }, 0x04070006, CAT, 1, {}},
      {"VDDCate_getIncFile", [](CXResBase* r) { VDDCate_getIncFile(r, CAT, gDeque); }, 0x04070007, CAT, 0, {}},
      {"VDDCate_setIncFile", [](CXResBase* r) { VDDCate_setIncFile(r, CAT, {L"i", L"j"}); }, 0x04070008, CAT, 2, {}},
      {"VDDCate_getClOpt", [](CXResBase* r) { VDDCate_getClOpt(r, CAT, gDeque); }, 0x04070009, CAT, 0, {}},
      {"VDDCate_setClOpt", [](CXResBase* r) { VDDCate_setClOpt(r, CAT, {}); }, 0x0407000A, CAT, 0, {}},
      {"VDDCate_moveItem", [](CXResBase* r) { VDDCate_moveItem(r, CAT, L"\\a", L"\\b"); }, 0x0407000B, CAT, 0, {{0, txt(L"\\a")}, {520, txt(L"\\b")}}},
      {"VDDCate_CleanCus", [](CXResBase* r) { VDDCate_CleanCus(r, CAT, gBuild); }, 0x0407000C, CAT, 1, {{12, txt(L"\\Solution\\Gold")}}},
      {"VDDCate_renameItem", [](CXResBase* r) { VDDCate_renameItem(r, CAT, L"a", L"b"); }, 0x0407000D, CAT, 0, {{0, txt(L"a")}, {2048, txt(L"b")}}},
      {"ThemeCate_newItem", [](CXResBase* r) { ThemeCate_newItem(r, CAT, L"n", L"a", L"b", L"c"); }, 0x040B0001, CAT, 0, {}},
      {"ThemeCate_save", [](CXResBase* r) { ThemeCate_save(r, CAT); }, 0x040B0002, CAT, 0, {}},
      {"ThemeCate_deleteItem", [](CXResBase* r) { ThemeCate_deleteItem(r, ITEM); }, 0x040B0003, ITEM, 0, {}},
      {"ThemeCate_getIncPath", [](CXResBase* r) { ThemeCate_getIncPath(r, CAT, gDeque); }, 0x040B0005, CAT, 0, {}},
      {"ThemeCate_setIncPath", [](CXResBase* r) { ThemeCate_setIncPath(r, CAT, {L"i"}); }, 0x040B0006, CAT, 1, {}},
      {"ThemeCate_getIncFile", [](CXResBase* r) { ThemeCate_getIncFile(r, CAT, gDeque); }, 0x040B0007, CAT, 0, {}},
      {"ThemeCate_setIncFile", [](CXResBase* r) { ThemeCate_setIncFile(r, CAT, {L"i"}); }, 0x040B0008, CAT, 1, {}},
      {"ThemeCate_getClOpt", [](CXResBase* r) { ThemeCate_getClOpt(r, CAT, gDeque); }, 0x040B0009, CAT, 0, {}},
      {"ThemeCate_setClOpt", [](CXResBase* r) { ThemeCate_setClOpt(r, CAT, {L"o"}); }, 0x040B000A, CAT, 1, {}},
      {"ThemeCate_moveItem", [](CXResBase* r) { ThemeCate_moveItem(r, CAT, L"\\a", L"\\b"); }, 0x040B000B, CAT, 0, {{520, txt(L"\\b")}}},
      {"ThemeCate_CleanCus", [](CXResBase* r) { ThemeCate_CleanCus(r, CAT, gBuild); }, 0x040B000C, CAT, 1, {}},
      {"ThemeCate_renameItem", [](CXResBase* r) { ThemeCate_renameItem(r, CAT, L"a", L"b"); }, 0x040B000D, CAT, 0, {{2048, txt(L"b")}}},
      {"VDDItem_sendRecord", [](CXResBase* r) { VDDItem_sendRecord(r, ITEM, _VKT_VDD_RECORD{}); }, 0x05070001, ITEM, 0, {}},
      {"VDDItem_save", [](CXResBase* r) { VDDItem_save(r, ITEM); }, 0x05070002, ITEM, 0, {}},
      {"VDDItem_getFilePath", [](CXResBase* r) { VDDItem_getFilePath(r, ITEM, gText); }, 0x05070003, ITEM, 0, {}},
      {"VDDItem_getList", [](CXResBase* r) { VDDItem_getList(r, ITEM, gList); }, 0x05070004, ITEM, 0, {}},
      {"VDDItem_getRecord", [](CXResBase* r) { _VKT_VDD_RECORD rec{}; rec.id[0] = u'V'; VDDItem_getRecord(r, ITEM, rec); }, 0x05070005, ITEM, 0, {{0, txt(L"V")}}},
      {"VDDItem_getRecordCO", [](CXResBase* r) { VDDItem_getRecordCO(r, ITEM, 7, L"V", gDeque); }, 0x05070007, ITEM, 0, {{0, txt(L"V")}}},
      {"VDDItem_syncRecord", [](CXResBase* r) { VDDItem_syncRecord(r, ITEM, std::vector<_VKT_VDD_SYNCINFO>(2)); }, 0x05070008, ITEM, 2, {}},
      {"ThemeItem_sendRecord", [](CXResBase* r) { ThemeItem_sendRecord(r, ITEM, _VKT_THEME_RECORD{}); }, 0x050B0001, ITEM, 0, {}},
      {"ThemeItem_save", [](CXResBase* r) { ThemeItem_save(r, ITEM); }, 0x050B0002, ITEM, 0, {}},
      {"ThemeItem_getFilePath", [](CXResBase* r) { ThemeItem_getFilePath(r, ITEM, gText); }, 0x050B0003, ITEM, 0, {}},
      {"ThemeItem_getRecordList", [](CXResBase* r) { ThemeItem_getRecordList(r, ITEM, L"", gList); }, 0x050B0004, ITEM, 0, {{0, txt(L"")}}},
      {"ThemeItem_getRecord", [](CXResBase* r) { _VKT_THEME_RECORD rec{}; rec.id[0] = u'R'; ThemeItem_getRecord(r, ITEM, L"T", rec); }, 0x050B0005, ITEM, 0, {{0, txt(L"T")}, {2048, txt(L"R")}}},
      {"ThemeItem_getRecordCO", [](CXResBase* r) { ThemeItem_getRecordCO(r, ITEM, 1, L"T", L"R", gDeque); }, 0x050B0006, ITEM, 0, {{0, txt(L"T")}, {2048, txt(L"R")}}},
      {"ThemeItem_syncRecord", [](CXResBase* r) { ThemeItem_syncRecord(r, ITEM, L"T", {}); }, 0x050B0008, ITEM, 0, {{2048, txt(L"T")}}},
      {"ThemeItem_getThemeList", [](CXResBase* r) { ThemeItem_getThemeList(r, ITEM, gList); }, 0x050B0009, ITEM, 0, {}},
      {"ThemeItem_getInfo", [](CXResBase* r) { ThemeItem_getInfo(r, ITEM, gInfo); }, 0x050B000A, ITEM, 0, {}},
      {"SettingCate_getRoot", [](CXResBase* r) { SettingCate_getRoot(r, CAT); }, 0x04080001, CAT, 0, {}},
      {"SettingCate_getNodeData", [](CXResBase* r) { _VKT_SETTING_NODEDATA d; SettingCate_getNodeData(r, CAT, 4, d); }, 0x04080002, CAT, 0, {{0, u32(4)}}},
      {"SettingCate_getChildren", [](CXResBase* r) { std::vector<_VKT_SETTING_NODEDATA> v; SettingCate_getChildren(r, CAT, 4, v); }, 0x04080003, CAT, 0, {{0, u32(4)}}},
      {"SettingCate_getNodeCodeData", [](CXResBase* r) { SettingCate_getNodeCodeData(r, CAT, 4, gText); }, 0x04080005, CAT, 0, {{0, u32(4)}}},
      {"SettingCate_moveItem", [](CXResBase* r) { SettingCate_moveItem(r, CAT, L"\\a", L"\\b"); }, 0x04080006, CAT, 0, {{520, txt(L"\\b")}}},
      {"SettingCate_getValue", [](CXResBase* r) { char b[4]; SettingCate_getValue(r, CAT, 4, 16, b, 4); }, 0x04080007, CAT, 0, {{0, u32(16)}, {4, u32(4)}}},
      {"SettingCate_setValue", [](CXResBase* r) { SettingCate_setValue(r, CAT, 4, 1, "ab", 2); }, 0x04080008, CAT, 0, {{0, u32(1)}, {4, u32(4)}, {8, {'a', 'b'}}}},
      {"SettingCate_save", [](CXResBase* r) { SettingCate_save(r, CAT); }, 0x0408000B, CAT, 0, {}},
      {"SettingCate_addSubNode", [](CXResBase* r) { SettingCate_addSubNode(r, CAT, 4, 3, "x", 1); }, 0x0408000C, CAT, 0, {{0, u32(3)}, {4, u32(4)}, {8, {'x'}}}},
      {"SettingCate_deleteNode", [](CXResBase* r) { SettingCate_deleteNode(r, CAT, 4); }, 0x0408000D, CAT, 0, {{0, u32(0)}, {4, u32(4)}}},
      {"SettingCate_getInputModuleString", [](CXResBase* r) { SettingCate_getInputModuleString(r, CAT, gList); }, 0x0408000E, CAT, 0, {}},
      {"SettingCate_getDataTypeList", [](CXResBase* r) { SettingCate_getDataTypeList(r, CAT, gDeque); }, 0x0408000F, CAT, 0, {}},
      {"SettingCate_getEnumTypeList", [](CXResBase* r) { std::vector<_VKT_SETTING_ENUMLIST_NODEVALUE> v; SettingCate_getEnumTypeList(r, CAT, L"e", v); }, 0x04080010, CAT, 0, {{0, txt(L"e")}}},
      {"SettingCate_calculateStatementValue", [](CXResBase* r) { SettingCate_calculateStatementValue(r, CAT, L"1+2", gLong); }, 0x04080012, CAT, 0, {{0, txt(L"1+2")}}},
      {"SettingCate_reload", [](CXResBase* r) { SettingCate_reload(r, CAT, 1); }, 0x04080013, CAT, 0, {{0, {1}}}},
      {"SettingCate_sync", [](CXResBase* r) { SettingCate_sync(r, CAT, std::vector<_VKT_SETTING_SYNCINFO>(2)); }, 0x04080014, CAT, 2, {}},
      {"SettingCate_getInfo", [](CXResBase* r) { SettingCate_getInfo(r, CAT, gInfo); }, 0x04080015, CAT, 0, {}},
      {"SettingCate_findInitializerValueNode", [](CXResBase* r) { _VKT_SETTING_VALUEINFO v{}; v.initializer = 8; SettingCate_findInitializerValueNode(r, CAT, v); }, 0x04080A02, CAT, 0, {{0, u32(8)}}},
      {"SettingCate_gGetDeclaratorInfo", [](CXResBase* r) { _VKT_SETTING_DECLARATORINFO d; SettingCate_gGetDeclaratorInfo(r, CAT, 4, d); }, 0x04080A03, CAT, 0, {{0, u32(4)}}},
      {"SettingCate_getDataTypeNodeData", [](CXResBase* r) { _VKT_SETTING_NODEDATA d; SettingCate_getDataTypeNodeData(r, CAT, L"T", d); }, 0x04080A04, CAT, 0, {{0, txt(L"T")}}},
      {"SettingCate_getDeclaratorDimNB", [](CXResBase* r) { SettingCate_getDeclaratorDimNB(r, CAT, 4, gInt); }, 0x04080A05, CAT, 0, {{0, u32(4)}}},
      {"SettingCate_getValueDim", [](CXResBase* r) { SettingCate_getValueDim(r, CAT, 4, gInt); }, 0x04080A06, CAT, 0, {{0, u32(4)}}},
      {"SettingCate_getValueDimIndex", [](CXResBase* r) { SettingCate_getValueDimIndex(r, CAT, 4, gInt); }, 0x04080A07, CAT, 0, {{0, u32(4)}}},
      {"SettingCate_getValueDeclarator", [](CXResBase* r) { SettingCate_getValueDeclarator(r, CAT, 4); }, 0x04080A08, CAT, 0, {{0, u32(4)}}},
      {"SettingCate_getInitializerValue", [](CXResBase* r) { SettingCate_getInitializerValue(r, CAT, 4, L"a\\b"); }, 0x04080A09, CAT, 0, {{0, u32(4)}, {4, txt(L"a\\b")}}},
      {"SettingCate_getReference", [](CXResBase* r) { std::vector<_VKT_SETTING_REFINFO> v; SettingCate_getReference(r, CAT, 4, v); }, 0x04080A0A, CAT, 0, {{0, u32(4)}}},
      {"SettingCate_move", [](CXResBase* r) { SettingCate_move(r, CAT, 1, 2, 3); }, 0x04080A0B, CAT, 0, {{0, u32(1)}, {4, u32(2)}, {8, u32(3)}}},
      {"SettingCate_existedDataZone", [](CXResBase* r) { SettingCate_existedDataZone(r, CAT, L"Z"); }, 0x04080A0C, CAT, 0, {{0, txt(L"Z")}}},
      {"SettingItem_save", [](CXResBase* r) { SettingItem_save(r, ITEM); }, 0x05080001, ITEM, 0, {}},
      {"SettingItem_getRoot", [](CXResBase* r) { SettingItem_getRoot(r, ITEM); }, 0x05080004, ITEM, 0, {}},
      {"SettingItem_getNodeData", [](CXResBase* r) { _VKT_SETTING_NODEDATA d; SettingItem_getNodeData(r, ITEM, 4, d); }, 0x05080005, ITEM, 0, {{0, u32(4)}}},
      {"SettingItem_getChildren", [](CXResBase* r) { std::vector<_VKT_SETTING_NODEDATA> v; SettingItem_getChildren(r, ITEM, 4, v); }, 0x05080006, ITEM, 0, {{0, u32(4)}}},
      {"SettingItem_getNodeCodeData", [](CXResBase* r) { SettingItem_getNodeCodeData(r, ITEM, 4, gText); }, 0x05080007, ITEM, 0, {{0, u32(4)}}},
      {"SettingItem_getValue", [](CXResBase* r) { char b[2] = {}; SettingItem_getValue(r, ITEM, 4, 1, b, 2); }, 0x05080008, ITEM, 0, {{0, u32(1)}, {4, u32(4)}}},
      {"SettingItem_setValue", [](CXResBase* r) { SettingItem_setValue(r, ITEM, 4, 16, "q", 1); }, 0x05080009, ITEM, 0, {{0, u32(16)}, {4, u32(4)}, {8, {'q'}}}},
      {"SettingItem_addSubNode", [](CXResBase* r) { SettingItem_addSubNode(r, ITEM, 4, 3, nullptr, 0); }, 0x0508000C, ITEM, 0, {{0, u32(3)}, {4, u32(4)}}},
      {"SettingItem_deleteNode", [](CXResBase* r) { SettingItem_deleteNode(r, ITEM, 4); }, 0x0508000D, ITEM, 0, {{4, u32(4)}}},
      {"SettingItem_getArrayValue", [](CXResBase* r) { SettingItem_getArrayValue(r, ITEM, 4, gList, 9); }, 0x0508000E, ITEM, 0, {{4, u32(4)}, {3616, u32(9)}}},
      {"SettingItem_setArrayValue", [](CXResBase* r) { SettingItem_setArrayValue(r, ITEM, 4, {L"1", L"2"}, 9); }, 0x0508000F, ITEM, 2, {{0, u32(0)}, {4, u32(4)}, {3616, u32(9)}}},
      {"SettingItem_sync", [](CXResBase* r) { SettingItem_sync(r, ITEM, {}); }, 0x05080010, ITEM, 0, {}},
      {"SettingItem_getMainStructId", [](CXResBase* r) { SettingItem_getMainStructId(r, ITEM); }, 0x05080011, ITEM, 0, {}},
      {"SettingItem_getMainInitializerId", [](CXResBase* r) { SettingItem_getMainInitializerId(r, ITEM); }, 0x05080012, ITEM, 0, {}},
      {"SettingItem_getHeadTextId", [](CXResBase* r) { SettingItem_getHeadTextId(r, ITEM); }, 0x05080013, ITEM, 0, {}},
      {"SettingItem_getTailTextId", [](CXResBase* r) { SettingItem_getTailTextId(r, ITEM); }, 0x05080014, ITEM, 0, {}},
      {"SettingItem_getInitializerValueInfo", [](CXResBase* r) { _VKT_SETTING_VALUEINFO v; SettingItem_getInitializerValueInfo(r, ITEM, 4, v); }, 0x05080A0E, ITEM, 0, {{0, u32(4)}}},
      {"SettingItem_createInitializer", [](CXResBase* r) { _VKT_SETTING_INITIALIZERINFO i{}; i.node = 6; SettingItem_createInitializer(r, ITEM, i); }, 0x05080A0F, ITEM, 0, {{0, u32(6)}}},
  };
}

class CallTable : public ::testing::Test {
 protected:
  void SetUp() override {
    gBuild = {};
    gBuild.buildFlag = 1;
    plat::copyToField(gBuild.nodePath, 260, L"\\Solution\\Gold");
  }
  void check(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      RecordingRoot root;
      row.call(&root);
      ASSERT_FALSE(root.sent.empty());
      const Sent& s = root.sent.front();
      EXPECT_EQ(s.request->command, row.word) << std::hex << s.request->command;
      EXPECT_EQ(s.path(), row.path);
      EXPECT_EQ(s.request->argCount, row.argCount);
      for (const Arg& arg : row.args) {
        EXPECT_EQ(Bytes(s.request->args + arg.offset, s.request->args + arg.offset + arg.bytes.size()), arg.bytes)
            << "at +" << arg.offset;
      }
    }
  }
};

TEST_F(CallTable, SolutionGroupAndProjectCalls) { check(solutionRows()); }
TEST_F(CallTable, BaseCommandCalls) { check(baseRows()); }
TEST_F(CallTable, MenuAndPlmnCalls) { check(menuPlmnRows()); }
TEST_F(CallTable, ImageAndMelodyCalls) { check(mediaRows()); }
TEST_F(CallTable, FontAndEngineCalls) { check(fontEngineRows()); }
TEST_F(CallTable, ViewDefinitionThemeAndSettingCalls) { check(vddThemeSettingRows()); }

// ----- calls with a logic of their own ---------------------------------------------------------

// Writes `count` text records into a reply, or asks for the room they need.
VKT_RESULT answerTexts(std::uint8_t* reply, std::uint32_t size, const std::vector<std::wstring>& texts) {
  auto* header = vktReplyHeader(reply);
  header->bytesNeeded = vktReplyBytesNeeded(texts.size(), sizeof(_VKT_STRING_RECORD));
  if (header->bytesNeeded > size) return VKT_ERR_BUFFER_TOO_SMALL;
  header->recordCount = texts.size();
  for (std::size_t i = 0; i < texts.size(); ++i)
    plat::copyToField(reinterpret_cast<WCHAR*>(vktReplyRecords(reply) + i * 2048), 1024, texts[i]);
  return VKT_SUCCESS;
}

TEST(CallLogic, RefusalsSendNothing) {
  RecordingRoot root;
  _VKT_BUILD_CONTEXT context{};
  EXPECT_EQ(Project_buildCategory(&root, VKT_CATE_IME, context), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(ResGroup_NewAP(&root, L"\\Solution\\system", L"P"), VKT_ERR_UNSUCCESSFUL);
  std::deque<std::unique_ptr<CVKTMelodyRecord>> records;
  EXPECT_EQ(MelodyItem_getRecordAll(&root, ITEM, 4, records), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(ImageItem_getRecord(&root, ITEM, L"I", 1, nullptr), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(Solution_AddThemeGroups(&root, L"\\Solution", L"g", {}, L"t"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_FALSE(SettingCate_setValue(&root, CAT, 1, 1, std::vector<char>(VKT_ARG_AREA_SIZE).data(), VKT_ARG_AREA_SIZE));
  std::vector<std::wstring> items;
  EXPECT_FALSE(SettingCate_getItemList(&root, CAT, items));
  EXPECT_TRUE(root.sent.empty());

  // The DRU-font type has a word the project does not know, but it is sent;
  // "\Solution\default" is taken in any case.
  EXPECT_EQ(Project_buildCategory(&root, VKT_CATE_DRUFONT, context), VKT_SUCCESS);
  ASSERT_EQ(root.sent.size(), 1u);
  EXPECT_EQ(root.sent[0].request->command, 0x03000060u);
  EXPECT_FALSE(root.sent[0].hadReply);
  EXPECT_EQ(ResGroup_NewAP(&root, L"\\SOLUTION\\Default", L"P"), VKT_SUCCESS);
  EXPECT_EQ(root.sent.size(), 2u);
}

TEST(CallLogic, RecordIdCheckAsksSystemThenDefault) {
  RecordingRoot root;
  bool systemHas = false;
  root.script = [&](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t) {
    const bool system = plat::fromField(r.nodePath, 260) == L"\\Solution\\system";
    vktReplyRecords(reply)[0] = system ? systemHas : 0;
    return VKT_SUCCESS;
  };
  EXPECT_FALSE(ResGroup_existedImage(&root, L"IMG_A"));
  ASSERT_EQ(root.sent.size(), 2u);
  EXPECT_EQ(root.sent[0].path(), L"\\Solution\\system");
  EXPECT_EQ(root.sent[1].path(), L"\\Solution\\default");
  EXPECT_EQ(root.sent[1].request->command, 0x02008018u);

  root.sent.clear();
  systemHas = true;
  EXPECT_TRUE(ResGroup_existedImage(&root, L"IMG_A"));
  EXPECT_EQ(root.sent.size(), 1u);

  // A failing system group is asked past as well.
  root.sent.clear();
  root.script = [](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t) {
    if (plat::fromField(r.nodePath, 260) == L"\\Solution\\system") return VKT_ERR_UNSUCCESSFUL;
    vktReplyRecords(reply)[0] = 1;
    return VKT_SUCCESS;
  };
  EXPECT_TRUE(ResGroup_existedMelody(&root, L"MEL_A"));
  EXPECT_EQ(root.sent.size(), 2u);
}

TEST(CallLogic, ItemDataSetSendsSenderOwnedArrays) {
  RecordingRoot root;
  std::vector<std::wstring> sources, pairs;
  std::uint32_t sourceCount = 99, pairCount = 99;
  root.script = [&](const _VKT_CMD_REQUEST& r, std::uint8_t*, std::uint32_t) {
    using D = _VKT_DRUFONT_ITEMDATA;
    D data;
    std::memcpy(&data, r.args, sizeof data);
    sourceCount = data.sourceCount;
    pairCount = data.pairCount;
    for (std::uint32_t i = 0; i < data.sourceCount; ++i) sources.push_back(plat::fromField(data.sources[i], 1024));
    for (std::uint32_t i = 0; i < data.pairCount; ++i)
      pairs.push_back(plat::fromField(data.pairs[i].source, 1024) + L":" + plat::fromField(data.pairs[i].dataArray, 1024));
    EXPECT_EQ(data.folder[0], 0);    // not sent
    EXPECT_EQ(data.language[0], 0);  // not sent
    EXPECT_EQ(plat::fromField(data.height, 256), L"24");
    return VKT_SUCCESS;
  };
  _VKT_DRUFONT_ITEMINFO info;
  info.folder = L"/res/drufont/";
  info.language = L"ENGLISH";
  info.width = L"16";
  info.height = L"24";
  info.sources = {L"a.c"};
  info.dataArrays[L"a.c"] = {L"x", L"y", L"z"};
  info.dataArrays[L"unlisted.c"] = {L"w"};  // no source of that name: not sent
  EXPECT_EQ(DRUFontItem_setData(&root, ITEM, info), VKT_SUCCESS);
  EXPECT_EQ(sourceCount, 1u);
  EXPECT_EQ(pairCount, 3u);
  EXPECT_EQ(sources, std::vector<std::wstring>{L"a.c"});
  EXPECT_EQ(pairs, (std::vector<std::wstring>{L"a.c:x", L"a.c:y", L"a.c:z"}));
}

TEST(CallLogic, ItemDataGetTakesAndReleasesReplyArrays) {
  RecordingRoot root;
  root.script = [](const _VKT_CMD_REQUEST&, std::uint8_t* reply, std::uint32_t) {
    _VKT_HANDWRITING_ITEMDATA data{};
    plat::copyToField(data.vendor, 256, L"V");
    auto* languages = static_cast<WCHAR(*)[1024]>(vktAllocReplyArray(1, 2048));
    plat::copyToField(languages[0], 1024, L"ENGLISH");
    auto* sources = static_cast<WCHAR(*)[1024]>(vktAllocReplyArray(2, 2048));
    plat::copyToField(sources[0], 1024, L"a.c");
    plat::copyToField(sources[1], 1024, L"b.c");
    auto* pairs = static_cast<_VKT_DATAARRAY_PAIR*>(vktAllocReplyArray(2, sizeof(_VKT_DATAARRAY_PAIR)));
    plat::copyToField(pairs[0].source, 1024, L"a.c");
    plat::copyToField(pairs[0].dataArray, 1024, L"x");
    plat::copyToField(pairs[1].source, 1024, L"other.c");  // names no source: dropped
    plat::copyToField(pairs[1].dataArray, 1024, L"y");
    data.languages = languages;
    data.languageCount = 1;
    data.sources = sources;
    data.sourceCount = 2;
    data.pairs = pairs;
    data.pairCount = 2;
    std::memcpy(vktReplyRecords(reply), &data, sizeof data);
    return VKT_SUCCESS;
  };
  _VKT_HANDWRITING_ITEMINFO info;
  info.languages = {L"FRENCH"};
  EXPECT_EQ(HandwritingItem_getData(&root, ITEM, info), VKT_SUCCESS);
  EXPECT_EQ(info.vendor, L"V");
  EXPECT_EQ(info.languages, (std::deque<std::wstring>{L"FRENCH", L"ENGLISH"}));
  EXPECT_EQ(info.sources, (std::deque<std::wstring>{L"a.c", L"b.c"}));
  EXPECT_EQ(info.dataArrays[L"a.c"], std::deque<std::wstring>{L"x"});
  EXPECT_TRUE(info.dataArrays[L"b.c"].empty());
  EXPECT_EQ(info.dataArrays.count(L"other.c"), 0u);
}

TEST(CallLogic, ThemeGroupsBeyondTheCommonBufferGetABufferOfTheirOwn) {
  RecordingRoot root;
  std::uint32_t seen = 0;
  std::wstring lastItem;
  root.script = [&](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t size) {
    // As the solution reads them: argCount entries from the reply's start.
    if (std::uint64_t{r.argCount} * sizeof(_VKT_GROUPING_ENTRY) > size) return VKT_ERR_UNSUCCESSFUL;
    seen = r.argCount;
    _VKT_GROUPING_ENTRY last;
    std::memcpy(&last, reply + (r.argCount - 1) * sizeof last, sizeof last);
    lastItem = plat::fromField(last.item, 260);
    return VKT_SUCCESS;
  };
  std::map<std::wstring, std::wstring> entries;
  for (int i = 0; i < 100; ++i) entries[std::to_wstring(1000 + i)] = L"G" + std::to_wstring(i);
  EXPECT_EQ(Solution_AddThemeGroups(&root, L"\\Solution", L"grp", entries, L"type"), VKT_SUCCESS);
  EXPECT_EQ(seen, 100u);
  EXPECT_EQ(lastItem, L"G99");
  EXPECT_GE(root.sent[0].replySize, 100 * sizeof(_VKT_GROUPING_ENTRY));
}

TEST(CallLogic, HandlesAreZeroUnlessTheModelAnswered) {
  RecordingRoot root;
  VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
  bool write = true;
  root.script = [&](const _VKT_CMD_REQUEST&, std::uint8_t* reply, std::uint32_t) {
    if (write) {
      std::uint32_t handle = 77;
      std::memcpy(vktReplyRecords(reply), &handle, 4);
      std::memcpy(reply + 8, &handle, 4);
    }
    return answer;
  };
  _VKT_MENU_NEWNODE node{};
  EXPECT_EQ(MenuItem_New(&root, ITEM, node), 0u);
  EXPECT_EQ(MenuItem_NewSub(&root, ITEM, node), 0u);
  EXPECT_EQ(SettingCate_getValueDeclarator(&root, CAT, 5), 0u);
  EXPECT_EQ(SettingItem_addSubNode(&root, ITEM, 1, 2, nullptr, 0), 0u);
  std::int32_t dim = 5;
  EXPECT_FALSE(SettingCate_getDeclaratorDimNB(&root, CAT, 5, dim));
  EXPECT_EQ(dim, -1);
  dim = 5;
  EXPECT_FALSE(SettingCate_getValueDim(&root, CAT, 5, dim));
  EXPECT_EQ(dim, 5);

  answer = VKT_SUCCESS;
  EXPECT_EQ(MenuItem_New(&root, ITEM, node), 77u);
  EXPECT_EQ(SettingItem_addSubNode(&root, ITEM, 1, 2, nullptr, 0), 77u);  // read at +8
  EXPECT_EQ(SettingCate_getValueDeclarator(&root, CAT, 5), 77u);
  // A node that is not a value node: success without a handle reads 0.
  write = false;
  EXPECT_EQ(SettingCate_getValueDeclarator(&root, CAT, 5), 0u);
}

TEST(CallLogic, ListsGrowOnceAndAppend) {
  RecordingRoot root;
  std::vector<std::wstring> many;
  for (int i = 0; i < 40; ++i) many.push_back(L"pack" + std::to_wstring(i));  // 40 x 2,048 + 40 > 65,536
  root.script = [&](const _VKT_CMD_REQUEST&, std::uint8_t* reply, std::uint32_t size) {
    return answerTexts(reply, size, many);
  };
  std::vector<std::wstring> packs{L"kept"};
  EXPECT_EQ(Solution_GetThemePacks(&root, packs), VKT_SUCCESS);
  EXPECT_EQ(root.sent.size(), 2u);
  ASSERT_EQ(packs.size(), 41u);
  EXPECT_EQ(packs.front(), L"kept");
  EXPECT_EQ(packs.back(), L"pack39");

  root.sent.clear();
  many = {L"system", L"default", L"Gold", L"SYSTEM"};
  std::vector<std::wstring> groups;
  EXPECT_EQ(Solution_getChildrenName_Customer(&root, groups), VKT_SUCCESS);
  EXPECT_EQ(groups, std::vector<std::wstring>{L"Gold"});
}

TEST(CallLogic, GroupingItemsKeepTheLaterEntry) {
  RecordingRoot root;
  root.script = [](const _VKT_CMD_REQUEST&, std::uint8_t* reply, std::uint32_t) {
    const wchar_t* rows[][3] = {{L"0", L"Gold", L"t1"}, {L"90", L"Gold", L"t2"}, {L"180", L"Blue", L"t3"}};
    for (int i = 0; i < 3; ++i) {
      _VKT_GROUPING_ENTRY e{};
      plat::copyToField(e.angle, 32, rows[i][0]);
      plat::copyToField(e.item, 260, rows[i][1]);
      plat::copyToField(e.themeType, 260, rows[i][2]);
      std::memcpy(vktReplyRecords(reply) + i * sizeof e, &e, sizeof e);
    }
    vktReplyHeader(reply)->recordCount = 3;
    return VKT_SUCCESS;
  };
  std::map<std::wstring, std::wstring> items;
  std::wstring type;
  EXPECT_EQ(Solution_getGroupingItems(&root, L"", L"grp", items, type), VKT_SUCCESS);
  EXPECT_EQ(items, (std::map<std::wstring, std::wstring>{{L"Gold", L"90"}, {L"Blue", L"180"}}));
  EXPECT_EQ(type, L"t3");
}

TEST(CallLogic, BuildWithTheAutomaticPack) {
  RecordingRoot root;
  _VKT_BUILD_CONTEXT context{};
  plat::copyToField(context.nodePath, 260, L"\\Solution\\Gold");
  EXPECT_EQ(Solution_buildWithLangPack(&root, context, L"vkt_automax"), VKT_SUCCESS);
  std::vector<std::uint32_t> words;
  for (const Sent& s : root.sent) words.push_back(s.request->command);
  EXPECT_EQ(words, (std::vector<std::uint32_t>{0x01000018, 0x01000019, 0x01000014, 0x01000002, 0x0100001A}));

  // A failing build stops there: the automatic pack stays.
  root.sent.clear();
  root.script = [](const _VKT_CMD_REQUEST& r, std::uint8_t*, std::uint32_t) {
    return r.command == 0x01000002 ? VKT_ERR_NOT_SUPPORTED : VKT_SUCCESS;
  };
  EXPECT_EQ(Solution_buildWithLangPack(&root, context, L"VKT_AUTOMAX"), VKT_ERR_NOT_SUPPORTED);
  EXPECT_EQ(root.sent.back().request->command, 0x01000002u);
}

TEST(CallLogic, ArraysAndInputsAtTheirPlaces) {
  RecordingRoot root;
  std::vector<std::wstring> seen;
  root.script = [&](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t) {
    const std::uint32_t code = VKT_CMD_CODE(r.command);
    if (r.command == 0x04050010) {  // type-and-fonts: slot 0 the type, count the fonts
      const auto* slots = static_cast<const _VKT_STRING_RECORD*>(vktGetArgPointer(r));
      for (std::uint32_t i = 0; i <= r.argCount; ++i) seen.push_back(plat::fromField(slots[i].text, 1024));
    } else if (r.command == 0x0508000F) {  // array value: the block at +8
      void* block;
      std::memcpy(&block, r.args + 8, sizeof block);
      const auto* slots = static_cast<const _VKT_STRING_RECORD*>(block);
      for (std::uint32_t i = 0; i < r.argCount; ++i) seen.push_back(plat::fromField(slots[i].text, 1024));
    } else if (code == 0x0008) {  // item value get, kind 16: the input stands at reply +32
      seen.push_back(std::wstring(reinterpret_cast<const char*>(vktReplyRecords(reply)),
                                  reinterpret_cast<const char*>(vktReplyRecords(reply)) + 3));
      std::memcpy(vktReplyRecords(reply), "out", 3);
    }
    return VKT_SUCCESS;
  };
  EXPECT_TRUE(FontCate_SetSupportFont(&root, CAT, L"Small", {}));
  EXPECT_EQ(seen, std::vector<std::wstring>{L"Small"});
  seen.clear();
  EXPECT_TRUE(SettingItem_setArrayValue(&root, ITEM, 4, {L"1", L"2"}, 0));
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"1", L"2"}));
  seen.clear();
  char value[3] = {'i', 'n', '!'};
  EXPECT_TRUE(SettingItem_getValue(&root, ITEM, 4, VKT_SETTING_KIND_VALUE, value, 3));
  EXPECT_EQ(seen, std::vector<std::wstring>{L"in!"});
  EXPECT_EQ(std::string(value, 3), "out");
  seen.clear();
  EXPECT_TRUE(SettingItem_getValue(&root, ITEM, 4, 1, value, 3));  // kind 1: no input
  EXPECT_EQ(seen, std::vector<std::wstring>{std::wstring(3, L'\0')});

  // Base_deleteItem: the parent's level, the child's path.
  root.sent.clear();
  Base_deleteItem(&root, L"\\Solution\\default\\Phone");
  EXPECT_EQ(root.sent[0].request->command, 0x02008014u);
  EXPECT_EQ(root.sent[0].path(), L"\\Solution\\default\\Phone");
}

}  // namespace
