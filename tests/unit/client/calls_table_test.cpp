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
#include "model/core/vkt_command_words.h"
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
// Low byte first, so u16(2) is 02 00. Rows use it where the request holds a two-byte number and
// u32 where it holds four: the side of Solution_getLangPackDir is checked as u16(2), while that of
// Project_GetCompileOptions is checked as u32(2).
Bytes u16(std::uint16_t v) { return Bytes{std::uint8_t(v), std::uint8_t(v >> 8)}; }
// A text as UTF-16LE with its terminator.
Bytes txt(const std::wstring& t) {
  // Built from UTF-16 units and not from wchar_t, because wchar_t is four bytes wide on some
  // platforms while the request holds two bytes per unit. For "EN" the result is 45 00 4E 00 00
  // 00.
  Bytes b;
  for (char16_t c : plat::toUtf16(t)) {
    b.push_back(std::uint8_t(c));
    b.push_back(std::uint8_t(c >> 8));
  }
  // The terminator is part of the expectation. Without these two bytes a request carrying "Golden"
  // would satisfy a row that expects "Gold", since the comparison looks at no more bytes than the
  // row lists.
  b.push_back(0);
  b.push_back(0);
  return b;
}

// One stretch of argument bytes a row insists on. The offset counts from the start of the
// request's args, and the length is that of bytes. What lies before or after the stretch is not
// compared, so a row can pin a single field of a large struct.
struct Arg {
  std::size_t offset;
  Bytes bytes;
};

// One wrapper call and the first request it must produce. The rows are plain data built by the
// functions below, and CallTable::check runs them one after the other. A new wrapper is covered by
// adding a row, with no new test code.
struct Row {
  // Appears in the trace of a failing check. It is the one thing that tells which row of a long
  // table went wrong, so it has to be kept in step with the call beside it.
  const char* name;
  // Takes the root as its base class, just as a client would pass it. The wrapper's own result is
  // dropped inside the lambda, so a row says nothing about return values.
  std::function<void(CXResBase*)> call;
  std::uint32_t word;
  std::wstring path;
  // The number of array elements the request announces, not the number of entries in args.
  // Solution_newItem sends a name at offset 0 and still has 0 here, while Solution_AddThemePack
  // with three pairs has 3. The build calls announce their one context as 1.
  std::uint32_t argCount;
  // An empty list means that the argument bytes are left unchecked, not that the request has to be
  // without arguments. MenuItem_New, for instance, sends a node struct and lists nothing here.
  std::vector<Arg> args;
};

// The words are the system's own numbers and never change: every name the
// rows send stands for its number here.
struct Pinned {
  // The value as the header defines it, either a named word or one composed by a helper such as
  // vktProjectWord or vktCateWord. It must be a constant expression, since the table is constexpr.
  std::uint32_t word;
  // Written out as a literal on purpose. Deriving it from the same helpers would let a change in a
  // helper move both sides together and go unnoticed.
  std::uint32_t number;
};
// The numbers read in fields. The top byte is the level: 01 solution, 02 group, 03 project, 04
// category, 05 item. For categories and items the next byte is the type, and the low 16 bits are
// the code. VKT_CMD_LANGCATE_SAVE_ALL, 0x0402000D, is thus level 4, type 2, code 0x000D. Words
// composed with vktSolutionWord, vktGroupWord or vktProjectWord have codes from 0x8000 up, so
// VKT_BASE_GET_CONTEXT becomes 0x03008010 for a project.
constexpr Pinned kPinned[] = {
    {VKT_SOL_GET_CHILD_INFO, 0x01000000},
    {VKT_SOL_GET_NODE_INFO, 0x01000001},
    {VKT_SOL_BUILD_ALL, 0x01000002},
    {VKT_SOL_SAVE_ALL, 0x01000003},
    {VKT_SOL_CLEAN, 0x01000004},
    {VKT_SOL_GET_CHILD_NAMES, 0x01000005},
    {VKT_SOL_NEW_GROUP, 0x01000006},
    {VKT_SOL_GET_GROUPING_LIST, 0x01000007},
    {VKT_SOL_GET_GROUPING_ITEMS, 0x01000008},
    {VKT_SOL_CLEAR_GROUPING, 0x01000009},
    {VKT_SOL_ADD_THEME_GROUPS, 0x0100000A},
    {VKT_SOL_GET_ACTIVE_THEME_PACK, 0x0100000B},
    {VKT_SOL_GET_THEME_PACKS, 0x0100000C},
    {VKT_SOL_GET_ACTIVE_THEME, 0x0100000D},
    {VKT_SOL_GET_THEME_PACK_DIR, 0x0100000E},
    {VKT_SOL_ADD_THEME_PACK, 0x0100000F},
    {VKT_SOL_DELETE_THEME_PACK, 0x01000010},
    {VKT_SOL_SET_ACTIVE_THEME_PACK, 0x01000011},
    {VKT_SOL_GET_LANGPACK_DIR, 0x01000012},
    {VKT_SOL_GET_LANGPACK_LIST, 0x01000013},
    {VKT_SOL_ENABLE_LANGPACK, 0x01000014},
    {VKT_SOL_DISABLE_LANGPACK, 0x01000015},
    {VKT_SOL_RENAME_LANGPACK, 0x01000016},
    {VKT_SOL_DELETE_LANGPACK, 0x01000017},
    {VKT_SOL_CLEAR_LANGPACKS, 0x01000018},
    {VKT_SOL_GEN_AUTOMAX, 0x01000019},
    {VKT_SOL_DEL_AUTOMAX, 0x0100001A},
    {VKT_SOL_SAVE_TREE, 0x0100001B},
    {VKT_SOL_GET_THEME_CATEGORY, 0x0100001C},
    {VKT_SOL_SET_THEME_CATEGORY, 0x0100001D},
    {VKT_SOL_SWITCH_LANGPACK, 0x0100001E},
    {vktSolutionWord(VKT_BASE_GET_OBJECT), 0x01008015},
    {vktSolutionWord(VKT_SOL_REPORT_SUMMARY), 0x0100801A},
    {vktSolutionWord(VKT_SOL_REPORT_CUS_SIZE), 0x0100801B},
    {vktSolutionWord(VKT_SOL_SET_RES_BASE), 0x0100801C},
    {vktSolutionWord(VKT_SOL_GET_RS_SETTING), 0x0100801E},
    {vktSolutionWord(VKT_SOL_SET_RS_SETTING), 0x0100801F},
    {vktSolutionWord(VKT_SOL_SET_STRING_ID_BASE), 0x01008020},
    {vktSolutionWord(VKT_SOL_GET_STRING_ID_BASE), 0x01008021},
    {VKT_GROUP_GET_CHILD_INFO, 0x02000000},
    {VKT_GROUP_GET_NODE_INFO, 0x02000001},
    {VKT_GROUP_BUILD_ALL, 0x02000002},
    {VKT_GROUP_CLEAN, 0x02000004},
    {VKT_GROUP_GET_CHILD_NAMES, 0x02000005},
    {VKT_GROUP_NEW_AP, 0x02000006},
    {VKT_GROUP_NEW_CUSTOMIZATION_AP, 0x02000007},
    {VKT_GROUP_GET_THEME_CATEGORY, 0x02000008},
    {VKT_GROUP_SET_THEME_CATEGORY, 0x02000009},
    {VKT_GROUP_SET_NAME_ID, 0x02008011},
    {VKT_GROUP_GET_NAME_ID, 0x02008012},
    {vktGroupWord(VKT_BASE_DELETE_ITEM), 0x02008014},
    {VKT_GROUP_FIND_LABEL_PROJECT, 0x02008017},
    {VKT_GROUP_HAS_IMAGE_ID, 0x02008018},
    {VKT_GROUP_HAS_MELODY_ID, 0x02008019},
    {vktGroupWord(VKT_BASE_GET_ABSOLUTE_FOLDER), 0x0200801D},
    {VKT_PRJ_GET_CHILD_INFO, 0x03000000},
    {VKT_PRJ_GET_NODE_INFO, 0x03000001},
    {VKT_PRJ_SAVE_ALL, 0x03000002},
    {VKT_PRJ_BUILD_ALL, 0x03000003},
    {VKT_PRJ_GET_CONTEXT, 0x03000004},
    {VKT_PRJ_CLEAN, 0x03000005},
    {VKT_PRJ_BUILD_PLMN, 0x03000006},
    {VKT_PRJ_BUILD_LANG, 0x03000007},
    {VKT_PRJ_BUILD_IMAGE, 0x03000008},
    {VKT_PRJ_BUILD_MELODY, 0x03000009},
    {VKT_PRJ_BUILD_MENU, 0x0300000B},
    {VKT_PRJ_BUILD_VDD, 0x0300000C},
    {VKT_PRJ_BUILD_FONT, 0x0300000D},
    {VKT_PRJ_LINK, 0x0300000E},
    {VKT_PRJ_BUILD_SETTING, 0x03000010},
    {VKT_PRJ_BUILD_CUS, 0x03000011},
    {VKT_PRJ_GET_APPEND_DATA_FILE, 0x03000012},
    {VKT_PRJ_SET_APPEND_DATA_FILE, 0x03000013},
    {VKT_PRJ_GET_RES_BASE_DIR, 0x03000014},
    {VKT_PRJ_GET_ACTIVE_MRES_LABEL, 0x03000015},
    {VKT_PRJ_SET_ACTIVE_MRES_LABEL, 0x03000016},
    {VKT_PRJ_GET_MRES_LABELS, 0x03000017},
    {VKT_PRJ_ADD_MRES_LABEL, 0x03000018},
    {VKT_PRJ_DELETE_MRES_LABEL, 0x03000019},
    {VKT_PRJ_GEN_REPORT, 0x0300001A},
    {VKT_PRJ_GET_CO_BUILD_PATH, 0x0300001B},
    {VKT_PRJ_SET_CO_BUILD_PATH, 0x0300001C},
    {VKT_PRJ_GET_CO_BUILD_LIST, 0x0300001D},
    {VKT_PRJ_GET_CO_INPUT_PATH, 0x0300001E},
    {VKT_PRJ_GET_OPTION_MAK_LIST, 0x0300001F},
    {VKT_PRJ_GET_CO_INPUT_COMMENT, 0x03000020},
    {VKT_PRJ_GET_PRODUCT, 0x03000021},
    {VKT_PRJ_HAS_DELTA_FILE, 0x03000022},
    {VKT_PRJ_VERIFY_STRING_TABLE, 0x03000023},
    {VKT_PRJ_VERIFY_STRING_LENGTH, 0x03000024},
    {VKT_PRJ_GET_IMAGE_EXT, 0x03000025},
    {VKT_PRJ_GET_MELODY_EXT, 0x03000026},
    {VKT_PRJ_SET_TW3_MODE, 0x03000027},
    {VKT_PRJ_EXPORT_BASE, 0x03000028},
    {VKT_PRJ_EXPORT_TW3, 0x03000029},
    {VKT_PRJ_GET_MRES_LABEL_ATTR, 0x0300002A},
    {VKT_PRJ_BUILD_WPB, 0x0300002B},
    {VKT_PRJ_EXPORT_TRANSLATION, 0x0300002C},
    {VKT_PRJ_GET_PRJ_SETTING_FILE, 0x03000036},
    {VKT_PRJ_GET_CO_README_FILE, 0x03000037},
    {VKT_PRJ_GET_CO_FILE, 0x03000038},
    {VKT_PRJ_GET_OUT_CUS_PATH, 0x03000039},
    {VKT_PRJ_GET_OUT_DATA_PATH, 0x0300003A},
    {VKT_PRJ_SET_PRJ_SETTING_FILE, 0x03000043},
    {VKT_PRJ_SET_CO_README_FILE, 0x03000044},
    {VKT_PRJ_SET_OUT_CUS_PATH, 0x03000045},
    {VKT_PRJ_SET_OUT_DATA_PATH, 0x03000046},
    {VKT_PRJ_EXPORT_DELTA, 0x03000052},
    {VKT_PRJ_GET_CUSTOMIZE_INFO, 0x03000053},
    {VKT_PRJ_BUILD_ONE_VDF, 0x03000054},
    {VKT_PRJ_GET_STUDIO_FILE, 0x03000055},
    {VKT_PRJ_SET_STUDIO_FILE, 0x03000056},
    {VKT_PRJ_BUILD_UNKNOWN_KIND, 0x03000057},
    {VKT_PRJ_GET_CUS_ALIGNMENT, 0x03000058},
    {VKT_PRJ_GET_IMAGE_ROW_PADDING, 0x03000059},
    {VKT_PRJ_BUILD_THEME, 0x0300005A},
    {VKT_PRJ_CREATE_CATE, 0x0300005B},
    {VKT_PRJ_BUILD_3RD, 0x0300005C},
    {VKT_PRJ_GET_COMPILE_OPTIONS, 0x0300005D},
    {VKT_PRJ_ADD_COMPILE_OPTION, 0x0300005E},
    {VKT_PRJ_DELETE_COMPILE_OPTION, 0x0300005F},
    {VKT_PRJ_BUILD_DRUFONT, 0x03000060},
    {VKT_PRJ_CONVERT_NEXT_PHASE, 0x03000099},
    {vktProjectWord(VKT_BASE_GET_PRELOAD_FILE), 0x03008000},
    {vktProjectWord(VKT_BASE_GET_PRELOAD_ARGS), 0x03008001},
    {vktProjectWord(VKT_BASE_GET_POSTLOAD_FILE), 0x03008002},
    {vktProjectWord(VKT_BASE_GET_POSTLOAD_ARGS), 0x03008003},
    {vktProjectWord(VKT_BASE_GET_PREBUILD_FILE), 0x03008004},
    {vktProjectWord(VKT_BASE_GET_PREBUILD_ARGS), 0x03008005},
    {vktProjectWord(VKT_BASE_GET_POSTBUILD_FILE), 0x03008006},
    {vktProjectWord(VKT_BASE_GET_POSTBUILD_ARGS), 0x03008007},
    {vktProjectWord(VKT_BASE_SET_PRELOAD_FILE), 0x03008008},
    {vktProjectWord(VKT_BASE_SET_PRELOAD_ARGS), 0x03008009},
    {vktProjectWord(VKT_BASE_SET_POSTLOAD_FILE), 0x0300800A},
    {vktProjectWord(VKT_BASE_SET_POSTLOAD_ARGS), 0x0300800B},
    {vktProjectWord(VKT_BASE_SET_PREBUILD_FILE), 0x0300800C},
    {vktProjectWord(VKT_BASE_SET_PREBUILD_ARGS), 0x0300800D},
    {vktProjectWord(VKT_BASE_SET_POSTBUILD_FILE), 0x0300800E},
    {vktProjectWord(VKT_BASE_SET_POSTBUILD_ARGS), 0x0300800F},
    {vktProjectWord(VKT_BASE_GET_CONTEXT), 0x03008010},
    {vktProjectWord(VKT_BASE_SAVE), 0x03008013},
    {vktProjectWord(VKT_BASE_GET_ENVIRONMENT), 0x03008016},
    {VKT_CMD_PLMNCATE_CHILD_INFO, 0x04010000},
    {VKT_CMD_PLMNCATE_BUILD, 0x04010001},
    {VKT_CMD_PLMNCATE_SAVE, 0x04010003},
    {VKT_CMD_PLMNCATE_MOVE, 0x04010004},
    {VKT_CMD_LANGCATE_CHILD_INFO, 0x04020000},
    {VKT_CMD_LANGCATE_LABEL_COMMON_ALL, 0x04020001},
    {VKT_CMD_LANGCATE_LABEL_NT_ALL, 0x04020002},
    {VKT_CMD_LANGCATE_LAYOUT_LIST, 0x04020003},
    {VKT_CMD_LANGCATE_FONT_BY_LAYOUT, 0x04020004},
    {VKT_CMD_LANGCATE_ROW_BY_LAYOUT, 0x04020005},
    {VKT_CMD_LANGCATE_BUILD_ALL, 0x04020006},
    {VKT_CMD_LANGCATE_REF_OBJ_NAME, 0x04020007},
    {VKT_CMD_LANGCATE_SYNC_COMMON, 0x04020008},
    {VKT_CMD_LANGCATE_SYNC_NT, 0x04020009},
    {VKT_CMD_LANGCATE_SUPPORT_ISO639, 0x0402000A},
    {VKT_CMD_LANGCATE_SET_LAYOUT_FONTS, 0x0402000B},
    {VKT_CMD_LANGCATE_SET_ROWS, 0x0402000C},
    {VKT_CMD_LANGCATE_SAVE_ALL, 0x0402000D},
    {VKT_CMD_LANGCATE_NEW_ITEM_COMMON, 0x0402000E},
    {VKT_CMD_LANGCATE_NEW_ITEM_NT, 0x0402000F},
    {VKT_CMD_LANGCATE_DELETE_ITEM_COMMON, 0x04020010},
    {VKT_CMD_LANGCATE_RELOAD_ITEM, 0x04020011},
    {VKT_CMD_LANGCATE_STR_PARAM_COMMON, 0x04020012},
    {VKT_CMD_LANGCATE_STR_PARAM_NT, 0x04020013},
    {VKT_CMD_LANGCATE_LANG_COMMON, 0x04020014},
    {VKT_CMD_LANGCATE_REF_LANG, 0x04020015},
    {VKT_CMD_LANGCATE_SET_REF_LANG, 0x04020016},
    {VKT_CMD_LANGCATE_MOVE_ITEM, 0x04020017},
    {VKT_CMD_LANGCATE_COMMON_BY_REF_ID, 0x04020018},
    {VKT_CMD_LANGCATE_NT_BY_REF_ID, 0x04020019},
    {VKT_CMD_LANGCATE_LAYOUT_RECORDS, 0x0402001A},
    {VKT_CMD_LANGCATE_SYNC_LAYOUT, 0x0402001B},
    {VKT_CMD_LANGCATE_DELETE_ITEM, 0x0402001C},
    {VKT_CMD_LANGCATE_NODE_INFO, 0x0402001D},
    {VKT_CMD_LANGCATE_EXPORT_CSV, 0x0402001E},
    {VKT_CMD_LANGCATE_IMPORT_CSV, 0x0402001F},
    {VKT_CMD_LANGCATE_LABEL_COMMON, 0x04020020},
    {VKT_CMD_LANGCATE_LABEL_NT, 0x04020021},
    {vktCateWord(VKT_CATE_IMAGE, VKT_OP_MEDIACATE_SAVE), 0x04030003},
    {vktCateWord(VKT_CATE_IMAGE, VKT_OP_MEDIACATE_DELETE), 0x04030004},
    {vktCateWord(VKT_CATE_IMAGE, VKT_OP_MEDIACATE_MOVE), 0x04030005},
    {vktCateWord(VKT_CATE_IMAGE, VKT_OP_MEDIACATE_RENAME), 0x04030006},
    {VKT_CMD_IMAGECATE_NODE_INFO, 0x04030008},
    {vktCateWord(VKT_CATE_IMAGE, VKT_OP_MEDIACATE_RECORD_IDS), 0x04030009},
    {vktCateWord(VKT_CATE_MELODY, VKT_OP_MEDIACATE_SAVE), 0x04040003},
    {vktCateWord(VKT_CATE_MELODY, VKT_OP_MEDIACATE_DELETE), 0x04040004},
    {vktCateWord(VKT_CATE_MELODY, VKT_OP_MEDIACATE_MOVE), 0x04040005},
    {vktCateWord(VKT_CATE_MELODY, VKT_OP_MEDIACATE_RENAME), 0x04040006},
    {vktCateWord(VKT_CATE_MELODY, VKT_OP_MEDIACATE_RECORD_IDS), 0x04040009},
    {VKT_CMD_FONTCATE_CHILD_INFO, 0x04050000},
    {VKT_CMD_FONTCATE_NOTHING, 0x04050001},
    {VKT_CMD_FONTCATE_NAMES, 0x04050002},
    {VKT_CMD_FONTCATE_NEW_ITEM, 0x04050003},
    {VKT_CMD_FONTCATE_DELETE, 0x04050004},
    {VKT_CMD_FONTCATE_HAS_NAME, 0x04050005},
    {VKT_CMD_FONTCATE_HAS_DISPLAY_NAME, 0x04050006},
    {VKT_CMD_FONTCATE_MOVE, 0x04050007},
    {VKT_CMD_FONTCATE_NODE_INFO, 0x04050008},
    {VKT_CMD_FONTCATE_ITEM_NODES, 0x04050009},
    {VKT_CMD_FONTCATE_SAVE_ALL, 0x0405000B},
    {VKT_CMD_FONTCATE_GET_TYPES, 0x0405000C},
    {VKT_CMD_FONTCATE_SET_TYPES, 0x0405000D},
    {VKT_CMD_FONTCATE_TYPES_OF_FONT, 0x0405000E},
    {VKT_CMD_FONTCATE_FONTS_OF_TYPE, 0x0405000F},
    {VKT_CMD_FONTCATE_SET_FONTS, 0x04050010},
    {VKT_CMD_MENUCATE_CHILD_INFO, 0x04060000},
    {VKT_CMD_MENUCATE_BUILD, 0x04060001},
    {VKT_CMD_MENUCATE_GET_SK_NAMES, 0x04060002},
    {VKT_CMD_MENUCATE_GET_SK_LIST, 0x04060003},
    {VKT_CMD_MENUCATE_SET_SK_LIST, 0x04060004},
    {VKT_CMD_MENUCATE_MOVE, 0x04060005},
    {vktCateWord(VKT_CATE_VDD, VKT_OP_SOURCECATE_NEW_ITEM), 0x04070001},
    {vktCateWord(VKT_CATE_VDD, VKT_OP_SOURCECATE_SAVE), 0x04070002},
    {vktCateWord(VKT_CATE_VDD, VKT_OP_SOURCECATE_DELETE), 0x04070003},
    {vktCateWord(VKT_CATE_VDD, VKT_OP_SOURCECATE_GET_INC_PATHS), 0x04070005},
    {vktCateWord(VKT_CATE_VDD, VKT_OP_SOURCECATE_SET_INC_PATHS), 0x04070006},
    {vktCateWord(VKT_CATE_VDD, VKT_OP_SOURCECATE_GET_INC_FILES), 0x04070007},
    {vktCateWord(VKT_CATE_VDD, VKT_OP_SOURCECATE_SET_INC_FILES), 0x04070008},
    {vktCateWord(VKT_CATE_VDD, VKT_OP_SOURCECATE_GET_CL_OPTIONS), 0x04070009},
    {vktCateWord(VKT_CATE_VDD, VKT_OP_SOURCECATE_SET_CL_OPTIONS), 0x0407000A},
    {vktCateWord(VKT_CATE_VDD, VKT_OP_SOURCECATE_MOVE), 0x0407000B},
    {vktCateWord(VKT_CATE_VDD, VKT_OP_SOURCECATE_CLEAN_CUS), 0x0407000C},
    {vktCateWord(VKT_CATE_VDD, VKT_OP_SOURCECATE_RENAME), 0x0407000D},
    {VKT_CMD_SETTINGCATE_CHILD_INFO, 0x04080000},
    {VKT_CMD_SETTINGCATE_ROOT, 0x04080001},
    {VKT_CMD_SETTINGCATE_NODE_DATA, 0x04080002},
    {VKT_CMD_SETTINGCATE_CHILDREN, 0x04080003},
    {VKT_CMD_SETTINGCATE_ITEM_LIST, 0x04080004},
    {VKT_CMD_SETTINGCATE_NODE_CODE, 0x04080005},
    {VKT_CMD_SETTINGCATE_MOVE_ITEM, 0x04080006},
    {VKT_CMD_SETTINGCATE_GET_VALUE, 0x04080007},
    {VKT_CMD_SETTINGCATE_SET_VALUE, 0x04080008},
    {VKT_CMD_SETTINGCATE_SAVE, 0x0408000B},
    {VKT_CMD_SETTINGCATE_ADD_SUB_NODE, 0x0408000C},
    {VKT_CMD_SETTINGCATE_DELETE_NODE, 0x0408000D},
    {VKT_CMD_SETTINGCATE_INPUT_MODULES, 0x0408000E},
    {VKT_CMD_SETTINGCATE_DATA_TYPES, 0x0408000F},
    {VKT_CMD_SETTINGCATE_ENUM_VALUES, 0x04080010},
    {VKT_CMD_SETTINGCATE_CALCULATE, 0x04080012},
    {VKT_CMD_SETTINGCATE_RELOAD, 0x04080013},
    {VKT_CMD_SETTINGCATE_SYNC, 0x04080014},
    {VKT_CMD_SETTINGCATE_NODE_INFO, 0x04080015},
    {VKT_CMD_SETTINGCATE_MEMBER_DECLARATOR, 0x04080A02},
    {VKT_CMD_SETTINGCATE_DECLARATOR_INFO, 0x04080A03},
    {VKT_CMD_SETTINGCATE_DATA_TYPE_NODE_DATA, 0x04080A04},
    {VKT_CMD_SETTINGCATE_DIMENSION_COUNT, 0x04080A05},
    {VKT_CMD_SETTINGCATE_VALUE_DIM, 0x04080A06},
    {VKT_CMD_SETTINGCATE_VALUE_INDEX, 0x04080A07},
    {VKT_CMD_SETTINGCATE_VALUE_DECLARATOR, 0x04080A08},
    {VKT_CMD_SETTINGCATE_INITIALIZER_VALUE, 0x04080A09},
    {VKT_CMD_SETTINGCATE_REFERENCES, 0x04080A0A},
    {VKT_CMD_SETTINGCATE_MOVE, 0x04080A0B},
    {VKT_CMD_SETTINGCATE_DATA_ZONE, 0x04080A0C},
    {vktCateWord(VKT_CATE_IME, VKT_OP_ENGINECATE_NAMES), 0x04090002},
    {VKT_CMD_IMECATE_NEW_ITEM, 0x04090003},
    {vktCateWord(VKT_CATE_IME, VKT_OP_ENGINECATE_DELETE), 0x04090004},
    {VKT_CMD_IMECATE_SAVE, 0x0409000A},
    {VKT_CMD_IMECATE_GET_VENDORS, 0x0409000C},
    {VKT_CMD_IMECATE_SET_VENDORS, 0x0409000D},
    {vktCateWord(VKT_CATE_HANDWRITING, VKT_OP_ENGINECATE_NAMES), 0x040A0002},
    {VKT_CMD_HWCATE_NEW_ITEM, 0x040A0003},
    {vktCateWord(VKT_CATE_HANDWRITING, VKT_OP_ENGINECATE_DELETE), 0x040A0004},
    {VKT_CMD_HWCATE_SAVE, 0x040A000A},
    {VKT_CMD_HWCATE_GET_VENDORS, 0x040A000C},
    {VKT_CMD_HWCATE_SET_VENDORS, 0x040A000D},
    {vktCateWord(VKT_CATE_THEME, VKT_OP_SOURCECATE_NEW_ITEM), 0x040B0001},
    {vktCateWord(VKT_CATE_THEME, VKT_OP_SOURCECATE_SAVE), 0x040B0002},
    {vktCateWord(VKT_CATE_THEME, VKT_OP_SOURCECATE_DELETE), 0x040B0003},
    {vktCateWord(VKT_CATE_THEME, VKT_OP_SOURCECATE_GET_INC_PATHS), 0x040B0005},
    {vktCateWord(VKT_CATE_THEME, VKT_OP_SOURCECATE_SET_INC_PATHS), 0x040B0006},
    {vktCateWord(VKT_CATE_THEME, VKT_OP_SOURCECATE_GET_INC_FILES), 0x040B0007},
    {vktCateWord(VKT_CATE_THEME, VKT_OP_SOURCECATE_SET_INC_FILES), 0x040B0008},
    {vktCateWord(VKT_CATE_THEME, VKT_OP_SOURCECATE_GET_CL_OPTIONS), 0x040B0009},
    {vktCateWord(VKT_CATE_THEME, VKT_OP_SOURCECATE_SET_CL_OPTIONS), 0x040B000A},
    {vktCateWord(VKT_CATE_THEME, VKT_OP_SOURCECATE_MOVE), 0x040B000B},
    {vktCateWord(VKT_CATE_THEME, VKT_OP_SOURCECATE_CLEAN_CUS), 0x040B000C},
    {vktCateWord(VKT_CATE_THEME, VKT_OP_SOURCECATE_RENAME), 0x040B000D},
    {VKT_CMD_THIRDCATE_CHILD_INFO, 0x040D0000},
    {VKT_CMD_THIRDCATE_NODE_INFO, 0x040D0001},
    {VKT_CMD_THIRDCATE_NAMES, 0x040D0002},
    {VKT_CMD_THIRDCATE_NEW_ITEM, 0x040D0003},
    {VKT_CMD_THIRDCATE_DELETE, 0x040D0004},
    {vktCateWord(VKT_CATE_DRUFONT, VKT_CMD_CODE(VKT_CMD_FONTCATE_NAMES)), 0x040E0002},
    {VKT_CMD_DRUFONTCATE_NEW_ITEM, 0x040E0003},
    {VKT_CMD_DRUFONTCATE_DELETE, 0x040E0004},
    {vktCateWord(VKT_CATE_DRUFONT, VKT_CMD_CODE(VKT_CMD_FONTCATE_HAS_NAME)), 0x040E0005},
    {vktCateWord(VKT_CATE_DRUFONT, VKT_CMD_CODE(VKT_CMD_FONTCATE_HAS_DISPLAY_NAME)), 0x040E0006},
    {vktCateWord(VKT_CATE_DRUFONT, VKT_CMD_CODE(VKT_CMD_FONTCATE_MOVE)), 0x040E0007},
    {vktCateWord(VKT_CATE_DRUFONT, VKT_CMD_CODE(VKT_CMD_FONTCATE_NODE_INFO)), 0x040E0008},
    {vktCateWord(VKT_CATE_DRUFONT, VKT_CMD_CODE(VKT_CMD_FONTCATE_ITEM_NODES)), 0x040E0009},
    {vktCateWord(VKT_CATE_DRUFONT, VKT_CMD_CODE(VKT_CMD_FONTCATE_SAVE_ALL)), 0x040E000B},
    {VKT_CMD_DRUFONTCATE_GET_TYPES, 0x040E000C},
    {VKT_CMD_DRUFONTCATE_SET_TYPES, 0x040E000D},
    {VKT_CMD_PLMNITEM_CHILD_INFO, 0x05010000},
    {VKT_CMD_PLMNITEM_GET_ALL, 0x05010001},
    {VKT_CMD_PLMNITEM_SET_ALL, 0x05010002},
    {VKT_CMD_PLMNITEM_SAVE, 0x05010003},
    {VKT_CMD_LANGITEM_CHILD_INFO, 0x05020000},
    {VKT_CMD_LANGITEM_GET_STRING, 0x05020001},
    {VKT_CMD_LANGITEM_GET_TYPE, 0x05020003},
    {VKT_CMD_LANGITEM_SET_STRING, 0x05020004},
    {VKT_CMD_LANGITEM_SAVE, 0x05020005},
    {VKT_CMD_LANGITEM_FILE_PATH, 0x05020007},
    {VKT_CMD_LANGITEM_SYNC, 0x05020008},
    {VKT_CMD_LANGITEM_HAS_DELTA, 0x05020009},
    {VKT_CMD_LANGITEM_NODE_INFO, 0x0502000A},
    {VKT_CMD_LANGITEM_IMPORT, 0x0502000B},
    {VKT_CMD_LANGITEM_GET_CODE, 0x0502000C},
    {VKT_CMD_IMAGEITEM_CHILD_INFO, 0x05030000},
    {VKT_CMD_IMAGEITEM_GET_DATA, 0x05030001},
    {VKT_CMD_IMAGEITEM_SET_DATA, 0x05030002},
    {VKT_CMD_IMAGEITEM_SAVE, 0x05030003},
    {VKT_CMD_IMAGEITEM_FILE_PATH, 0x05030004},
    {VKT_CMD_IMAGEITEM_RECORD_LIST, 0x05030005},
    {VKT_CMD_IMAGEITEM_RECORDS_BASE, 0x05030006},
    {VKT_CMD_IMAGEITEM_RECORDS_DELTA, 0x05030007},
    {VKT_CMD_IMAGEITEM_RECORDS_ACTIVE, 0x05030008},
    {VKT_CMD_IMAGEITEM_SYNC, 0x05030009},
    {VKT_CMD_IMAGEITEM_RECORD_BASE, 0x0503000A},
    {VKT_CMD_IMAGEITEM_RECORD_DELTA, 0x0503000B},
    {VKT_CMD_IMAGEITEM_RECORD_ACTIVE, 0x0503000C},
    {VKT_CMD_IMAGEITEM_NODE_INFO, 0x0503000D},
    {VKT_CMD_IMAGEITEM_START_CODES, 0x0503000E},
    {VKT_CMD_IMAGEITEM_ADD_TYPES, 0x0503000F},
    {VKT_CMD_IMAGEITEM_UPDATE_TYPE, 0x05030010},
    {VKT_CMD_IMAGEITEM_DELETE_TYPE, 0x05030011},
    {VKT_CMD_MELODYITEM_CHILD_INFO, 0x05040000},
    {VKT_CMD_MELODYITEM_GET_DATA, 0x05040001},
    {VKT_CMD_MELODYITEM_SET_DATA, 0x05040002},
    {VKT_CMD_MELODYITEM_SAVE, 0x05040003},
    {VKT_CMD_MELODYITEM_FILE_PATH, 0x05040004},
    {VKT_CMD_MELODYITEM_RECORD_LIST, 0x05040005},
    {VKT_CMD_MELODYITEM_RECORDS_BASE, 0x05040006},
    {VKT_CMD_MELODYITEM_RECORDS_DELTA, 0x05040007},
    {VKT_CMD_MELODYITEM_RECORDS_ACTIVE, 0x05040008},
    {VKT_CMD_MELODYITEM_SYNC, 0x05040009},
    {VKT_CMD_MELODYITEM_RECORD_BASE, 0x0504000A},
    {VKT_CMD_MELODYITEM_RECORD_DELTA, 0x0504000B},
    {VKT_CMD_MELODYITEM_RECORD_ACTIVE, 0x0504000C},
    {VKT_CMD_MELODYITEM_NODE_INFO, 0x0504000D},
    {VKT_CMD_FONTITEM_CHILD_INFO, 0x05050000},
    {VKT_CMD_FONTITEM_RELOAD, 0x05050001},
    {VKT_CMD_FONTITEM_STRING_LIST, 0x05050002},
    {VKT_CMD_FONTITEM_SET_STRING_LIST, 0x05050003},
    {VKT_CMD_FONTITEM_SET_STRING_LIST2, 0x05050004},
    {VKT_CMD_FONTITEM_SAVE, 0x05050005},
    {VKT_CMD_FONTITEM_FILE_PATH, 0x05050006},
    {VKT_CMD_FONTITEM_NODE_INFO, 0x05050007},
    {VKT_CMD_FONTITEM_SET_NUMBERS, 0x05050008},
    {VKT_CMD_FONTITEM_SET_NUMBERS2, 0x05050009},
    {VKT_CMD_FONTITEM_GET_DATA, 0x0505000A},
    {VKT_CMD_FONTITEM_SET_DATA, 0x0505000B},
    {VKT_CMD_FONTITEM_FONT_FILE, 0x0505000C},
    {VKT_CMD_FONTITEM_GET_LANGS, 0x0505000D},
    {VKT_CMD_FONTITEM_SET_LANGS, 0x0505000E},
    {VKT_CMD_MENUITEM_CHILD_INFO, 0x05060000},
    {VKT_CMD_MENUITEM_GET_ROOT, 0x05060001},
    {VKT_CMD_MENUITEM_GET_NODE_DATA, 0x05060002},
    {VKT_CMD_MENUITEM_GET_CHILDREN, 0x05060003},
    {VKT_CMD_MENUITEM_SAVE, 0x05060004},
    {VKT_CMD_MENUITEM_UPDATE_NAME, 0x05060005},
    {VKT_CMD_MENUITEM_UPDATE_SKL, 0x05060006},
    {VKT_CMD_MENUITEM_UPDATE_SKM, 0x05060007},
    {VKT_CMD_MENUITEM_UPDATE_SKR, 0x05060008},
    {VKT_CMD_MENUITEM_UPDATE_TEXTID, 0x05060009},
    {VKT_CMD_MENUITEM_UPDATE_AP, 0x0506000A},
    {VKT_CMD_MENUITEM_MOVE, 0x0506000B},
    {VKT_CMD_MENUITEM_NEW, 0x0506000C},
    {VKT_CMD_MENUITEM_DELETE, 0x0506000D},
    {VKT_CMD_MENUITEM_NEW_SUB, 0x0506000E},
    {VKT_CMD_MENUITEM_LOCK, 0x0506000F},
    {VKT_CMD_MENUITEM_GET_LOCK, 0x05060010},
    {VKT_CMD_MENUITEM_RELOAD, 0x05060011},
    {VKT_CMD_MENUITEM_LABEL_USED, 0x05060012},
    {VKT_CMD_MENUITEM_RENAME_AP, 0x05060013},
    {VKT_CMD_MENUITEM_GET_AP_LIST, 0x05060014},
    {VKT_CMD_MENUITEM_GET_MODEL_CODE, 0x05060015},
    {VKT_CMD_VDDITEM_CHILD_INFO, 0x05070000},
    {VKT_CMD_VDDITEM_SEND_RECORD, 0x05070001},
    {VKT_CMD_VDDITEM_SAVE, 0x05070002},
    {VKT_CMD_VDDITEM_FILE_PATH, 0x05070003},
    {VKT_CMD_VDDITEM_RECORD_LIST, 0x05070004},
    {VKT_CMD_VDDITEM_RECORD, 0x05070005},
    {VKT_CMD_VDDITEM_BASE_OPTIONS, 0x05070006},
    {VKT_CMD_VDDITEM_DELTA_OPTIONS, 0x05070007},
    {VKT_CMD_VDDITEM_SYNC, 0x05070008},
    {VKT_CMD_SETTINGITEM_CHILD_INFO, 0x05080000},
    {VKT_CMD_SETTINGITEM_SAVE, 0x05080001},
    {VKT_CMD_SETTINGITEM_NODE_INFO, 0x05080002},
    {VKT_CMD_SETTINGITEM_ROOT, 0x05080004},
    {VKT_CMD_SETTINGITEM_NODE_DATA, 0x05080005},
    {VKT_CMD_SETTINGITEM_CHILDREN, 0x05080006},
    {VKT_CMD_SETTINGITEM_NODE_CODE, 0x05080007},
    {VKT_CMD_SETTINGITEM_GET_VALUE, 0x05080008},
    {VKT_CMD_SETTINGITEM_SET_VALUE, 0x05080009},
    {VKT_CMD_SETTINGITEM_ADD_SUB_NODE, 0x0508000C},
    {VKT_CMD_SETTINGITEM_DELETE_NODE, 0x0508000D},
    {VKT_CMD_SETTINGITEM_GET_ARRAY, 0x0508000E},
    {VKT_CMD_SETTINGITEM_SET_ARRAY, 0x0508000F},
    {VKT_CMD_SETTINGITEM_SYNC, 0x05080010},
    {VKT_CMD_SETTINGITEM_MAIN_STRUCT, 0x05080011},
    {VKT_CMD_SETTINGITEM_MAIN_INITIALIZER, 0x05080012},
    {VKT_CMD_SETTINGITEM_HEAD_TEXT, 0x05080013},
    {VKT_CMD_SETTINGITEM_TAIL_TEXT, 0x05080014},
    {VKT_CMD_SETTINGITEM_INIT_VALUE_INFO, 0x05080A0E},
    {VKT_CMD_SETTINGITEM_CREATE_INITIALIZER, 0x05080A0F},
    {VKT_CMD_IMEITEM_CHILD_INFO, 0x05090000},
    {VKT_CMD_IMEITEM_INFO, 0x05090002},
    {VKT_CMD_IMEITEM_SAVE, 0x05090003},
    {VKT_CMD_IMEITEM_GET_DATA, 0x05090004},
    {VKT_CMD_IMEITEM_SET_DATA, 0x05090005},
    {VKT_CMD_IMEITEM_FILE, 0x05090006},
    {vktItemWord(VKT_CATE_HANDWRITING, VKT_OP_ENGINEITEM_INFO), 0x050A0002},
    {VKT_CMD_HWITEM_SAVE, 0x050A0003},
    {VKT_CMD_HWITEM_GET_DATA, 0x050A0004},
    {VKT_CMD_HWITEM_SET_DATA, 0x050A0005},
    {vktItemWord(VKT_CATE_HANDWRITING, VKT_OP_ENGINEITEM_FILE), 0x050A0006},
    {VKT_CMD_THEMEITEM_CHILD_INFO, 0x050B0000},
    {VKT_CMD_THEMEITEM_SEND_RECORD, 0x050B0001},
    {VKT_CMD_THEMEITEM_SAVE, 0x050B0002},
    {VKT_CMD_THEMEITEM_FILE_PATH, 0x050B0003},
    {VKT_CMD_THEMEITEM_RECORD_LIST, 0x050B0004},
    {VKT_CMD_THEMEITEM_RECORD, 0x050B0005},
    {VKT_CMD_THEMEITEM_BASE_OPTIONS, 0x050B0006},
    {VKT_CMD_THEMEITEM_DELTA_OPTIONS, 0x050B0007},
    {VKT_CMD_THEMEITEM_SYNC, 0x050B0008},
    {VKT_CMD_THEMEITEM_THEME_LIST, 0x050B0009},
    {VKT_CMD_THEMEITEM_NODE_INFO, 0x050B000A},
    {VKT_CMD_THIRDITEM_CHILD_INFO, 0x050D0000},
    {VKT_CMD_THIRDITEM_INFO, 0x050D0001},
    {VKT_CMD_THIRDITEM_GET_DATA, 0x050D0002},
    {VKT_CMD_THIRDITEM_SET_DATA, 0x050D0003},
    {VKT_CMD_THIRDITEM_SAVE, 0x050D0004},
    {VKT_CMD_THIRDITEM_FILE, 0x050D0005},
    {VKT_CMD_DRUFONTITEM_CHILD_INFO, 0x050E0000},
    {VKT_CMD_DRUFONTITEM_INFO, 0x050E0002},
    {VKT_CMD_DRUFONTITEM_SAVE, 0x050E0003},
    {VKT_CMD_DRUFONTITEM_GET_DATA, 0x050E0004},
    {VKT_CMD_DRUFONTITEM_SET_DATA, 0x050E0005},
    {VKT_CMD_DRUFONTITEM_FILE, 0x050E0006},
};
// Compares each pair and stops at the first mismatch. Being constexpr it can run inside the
// static_assert below, so a renumbered word breaks the build before a test is started.
constexpr bool allPinned() {
  for (const Pinned& pin : kPinned)
    if (pin.word != pin.number) return false;
  return true;
}
// The message does not name the word that moved, because a static_assert text is fixed. To find
// it, look at the header constant changed last and compare it with its literal in the table.
static_assert(allPinned(), "a command word moved from its number");

// Out arguments the rows write into.
_VKT_NODE_INFO gInfo;
// This and the globals around it are shared by the rows and are not cleared between them, so their
// contents after a call mean nothing. They exist so that a one-line lambda has something to pass
// for an out argument. Tests that look at results use locals of their own.
_VKT_FILE_CONTEXT gContext;
std::vector<std::wstring> gList;
std::deque<std::wstring> gDeque;
std::wstring gText;
// Filled by Solution_getGroupingItems, which needs a map and a text at once. The text goes to
// gText.
std::map<std::wstring, std::wstring> gMap;
std::uint32_t g32;
std::uint8_t g8;
// Signed, unlike g32, because the dimension calls can report -1.
// HandlesAreZeroUnlessTheModelAnswered shows that case.
std::int32_t gInt;
long gLong;
std::vector<std::uint8_t> gBlock;
// Unlike its neighbours this one is an input. CallTable::SetUp fills it before each test, and the
// build and clean rows rely on its flag of 1 and its path \Solution\Gold. A row that changed it
// would change what the rows after it in the same table send.
_VKT_BUILD_CONTEXT gBuild;
CXResBase* gObject;

// The global project. Many project calls that are given no path are expected to address it, and so
// are the language pack calls, although these carry solution words.
const std::wstring G = L"\\Solution\\system\\global";
// A made-up category path. The recording root only notes what it receives, so the node does not
// have to exist. The path goes into the request unchanged, which is what the rows check.
const std::wstring CAT = L"\\Solution\\system\\global\\cat";
// An item below the same made-up category. Some category words are also sent with this path:
// deleting an item is an operation of its category, while the request names the item itself.
const std::wstring ITEM = L"\\Solution\\system\\global\\cat\\item";

// The first request of the solution, group and project wrappers. The paths show where each call
// gets its node from. Solution calls without a path address \Solution. Solution_getGroupingList is
// given \x and still addresses \Solution. The build calls take their path either from the context,
// as in Solution_BuildAll and Project_BuildAll, or go to the global project, as in
// Project_buildCategory and Project_Link.
std::vector<Row> solutionRows() {
  // Offsets come from fixed-width text fields of two-byte units. In Solution_renameLangPack the
  // second name stands at 2048, which is 1024 units after the first. A build context has its flag
  // at 0 and its path at 12. Project_buildCategory shows that the two paths are separate: the
  // request goes to the global project, while the context inside it still says \Solution\Gold. Its
  // type 2 selects VKT_PRJ_BUILD_LANG.
  return {
      {"Solution_getInfo", [](CXResBase* r) { Solution_getInfo(r, gInfo); }, VKT_SOL_GET_NODE_INFO, L"\\Solution", 0, {}},
      {"Solution_getChildrenName", [](CXResBase* r) { Solution_getChildrenName(r, gList); }, VKT_SOL_GET_CHILD_NAMES, L"\\Solution", 0, {}},
      {"Solution_getChildrenName_Customer", [](CXResBase* r) { Solution_getChildrenName_Customer(r, gList); }, VKT_SOL_GET_CHILD_NAMES, L"\\Solution", 0, {}},
      {"Solution_newItem", [](CXResBase* r) { Solution_newItem(r, L"Gold"); }, VKT_SOL_NEW_GROUP, L"\\Solution", 0, {{0, txt(L"Gold")}}},
      {"Solution_saveAll", [](CXResBase* r) { Solution_saveAll(r, L"\\Solution"); }, VKT_SOL_SAVE_ALL, L"\\Solution", 0, {}},
      {"Solution_saveAllGroups", [](CXResBase* r) { Solution_saveAllGroups(r); }, VKT_SOL_SAVE_TREE, L"\\Solution", 0, {}},
      {"Solution_BuildAll", [](CXResBase* r) { Solution_BuildAll(r, gBuild); }, VKT_SOL_BUILD_ALL, L"\\Solution\\Gold", 1, {{0, u32(1)}, {12, txt(L"\\Solution\\Gold")}}},
      {"Solution_Clean", [](CXResBase* r) { Solution_Clean(r, gBuild); }, VKT_SOL_CLEAN, L"\\Solution\\Gold", 1, {{12, txt(L"\\Solution\\Gold")}}},
      {"Solution_GetActiveTheme", [](CXResBase* r) { Solution_GetActiveTheme(r, gText); }, VKT_SOL_GET_ACTIVE_THEME, L"\\Solution", 0, {}},
      {"Solution_GetActiveThemePack", [](CXResBase* r) { Solution_GetActiveThemePack(r, gText); }, VKT_SOL_GET_ACTIVE_THEME_PACK, L"\\Solution", 0, {}},
      {"Solution_SetActiveThemePack", [](CXResBase* r) { Solution_SetActiveThemePack(r, L"blue"); }, VKT_SOL_SET_ACTIVE_THEME_PACK, L"\\Solution", 1, {}},
      {"Solution_GetThemePackDirectory", [](CXResBase* r) { Solution_GetThemePackDirectory(r, gText); }, VKT_SOL_GET_THEME_PACK_DIR, L"\\Solution", 0, {}},
      {"Solution_GetThemePacks", [](CXResBase* r) { Solution_GetThemePacks(r, gList); }, VKT_SOL_GET_THEME_PACKS, L"\\Solution", 0, {}},
      {"Solution_AddThemePack", [](CXResBase* r) { Solution_AddThemePack(r, {{L"a", L"1"}, {L"b", L"2"}, {L"c", L"3"}}); }, VKT_SOL_ADD_THEME_PACK, L"\\Solution", 3, {}},
      {"Solution_DeleteThemePack", [](CXResBase* r) { Solution_DeleteThemePack(r, {{L"a", L"1"}}); }, VKT_SOL_DELETE_THEME_PACK, L"\\Solution", 1, {}},
      {"Solution_getThemeCategory", [](CXResBase* r) { Solution_getThemeCategory(r, gList); }, VKT_SOL_GET_THEME_CATEGORY, L"\\Solution", 0, {}},
      {"Solution_setThemeCategory", [](CXResBase* r) { Solution_setThemeCategory(r, {L"a", L"b"}); }, VKT_SOL_SET_THEME_CATEGORY, L"\\Solution", 2, {}},
      {"Solution_getGroupingList", [](CXResBase* r) { Solution_getGroupingList(r, L"\\x", gList); }, VKT_SOL_GET_GROUPING_LIST, L"\\Solution", 0, {}},
      {"Solution_getGroupingItems", [](CXResBase* r) { Solution_getGroupingItems(r, L"\\x", L"grp", gMap, gText); }, VKT_SOL_GET_GROUPING_ITEMS, L"\\Solution", 0, {{0, txt(L"grp")}}},
      {"Solution_clearGrouping", [](CXResBase* r) { Solution_clearGrouping(r, L"\\Solution"); }, VKT_SOL_CLEAR_GROUPING, L"\\Solution", 0, {}},
      {"Solution_AddThemeGroups", [](CXResBase* r) { Solution_AddThemeGroups(r, L"\\Solution", L"g", {{L"90", L"Gold"}}, L"t"); }, VKT_SOL_ADD_THEME_GROUPS, L"\\Solution", 1, {}},
      {"Solution_getLangPackDir", [](CXResBase* r) { Solution_getLangPackDir(r, Side::Delta, gText, 260); }, VKT_SOL_GET_LANGPACK_DIR, G, 0, {{0, u16(2)}}},
      {"Solution_getLangPackList", [](CXResBase* r) { Solution_getLangPackList(r, gList); }, VKT_SOL_GET_LANGPACK_LIST, G, 0, {}},
      {"Solution_enableLangPack", [](CXResBase* r) { Solution_enableLangPack(r, L"EN"); }, VKT_SOL_ENABLE_LANGPACK, G, 0, {{0, txt(L"EN")}}},
      {"Solution_disableLangPack", [](CXResBase* r) { Solution_disableLangPack(r, L"EN"); }, VKT_SOL_DISABLE_LANGPACK, G, 0, {{0, txt(L"EN")}}},
      {"Solution_deleteLangPack", [](CXResBase* r) { Solution_deleteLangPack(r, L"EN"); }, VKT_SOL_DELETE_LANGPACK, G, 0, {{0, txt(L"EN")}}},
      {"Solution_renameLangPack", [](CXResBase* r) { Solution_renameLangPack(r, L"A", L"B"); }, VKT_SOL_RENAME_LANGPACK, G, 0, {{0, txt(L"A")}, {2048, txt(L"B")}}},
      {"Solution_switchLangPack", [](CXResBase* r) { Solution_switchLangPack(r, L"dru"); }, VKT_SOL_SWITCH_LANGPACK, G, 0, {{0, txt(L"dru")}}},
      {"Solution_genLangPack_AutoMax", [](CXResBase* r) { Solution_genLangPack_AutoMax(r); }, VKT_SOL_GEN_AUTOMAX, G, 0, {}},
      {"Solution_delLangPack_AutoMax", [](CXResBase* r) { Solution_delLangPack_AutoMax(r); }, VKT_SOL_DEL_AUTOMAX, G, 0, {}},
      {"ResGroup_getInfo", [](CXResBase* r) { ResGroup_getInfo(r, L"\\Solution\\Gold", gInfo); }, VKT_GROUP_GET_NODE_INFO, L"\\Solution\\Gold", 0, {}},
      {"ResGroup_getChildrenName", [](CXResBase* r) { ResGroup_getChildrenName(r, L"\\Solution\\Gold", gList); }, VKT_GROUP_GET_CHILD_NAMES, L"\\Solution\\Gold", 0, {}},
      {"ResGroup_getThemeCategory", [](CXResBase* r) { ResGroup_getThemeCategory(r, L"\\Solution\\Gold", gList); }, VKT_GROUP_GET_THEME_CATEGORY, L"\\Solution\\Gold", 0, {}},
      {"ResGroup_setThemeCategory", [](CXResBase* r) { ResGroup_setThemeCategory(r, L"\\Solution\\Gold", {L"x"}); }, VKT_GROUP_SET_THEME_CATEGORY, L"\\Solution\\Gold", 1, {}},
      {"ResGroup_NewAP", [](CXResBase* r) { ResGroup_NewAP(r, L"", L"Phone"); }, VKT_GROUP_NEW_AP, L"\\Solution\\default", 0, {{0, txt(L"Phone")}}},
      {"ResGroup_NewCustomizationAP", [](CXResBase* r) { ResGroup_NewCustomizationAP(r, L"\\Solution\\Gold", L"Phone"); }, VKT_GROUP_NEW_CUSTOMIZATION_AP, L"\\Solution\\Gold", 0, {{0, txt(L"Phone")}}},
      {"ResGroup_BuildAll", [](CXResBase* r) { ResGroup_BuildAll(r, gBuild); }, VKT_GROUP_BUILD_ALL, L"\\Solution\\Gold", 1, {}},
      {"ResGroup_clean", [](CXResBase* r) { ResGroup_clean(r, gBuild); }, VKT_GROUP_CLEAN, L"\\Solution\\Gold", 1, {}},
      {"Project_getInfo", [](CXResBase* r) { Project_getInfo(r, gInfo); }, VKT_PRJ_GET_NODE_INFO, G, 0, {}},
      {"Project_getContext", [](CXResBase* r) { Project_getContext(r, gContext, L"\\Solution\\Gold\\Common"); }, VKT_PRJ_GET_CONTEXT, L"\\Solution\\Gold\\Common", 0, {}},
      {"Project_saveAll", [](CXResBase* r) { Project_saveAll(r, G); }, VKT_PRJ_SAVE_ALL, G, 0, {}},
      {"Project_CreateCate", [](CXResBase* r) { Project_CreateCate(r, G, L"menu", gInfo); }, VKT_PRJ_CREATE_CATE, G, 0, {{0, txt(L"menu")}}},
      {"Project_BuildAll", [](CXResBase* r) { Project_BuildAll(r, gBuild); }, VKT_PRJ_BUILD_ALL, L"\\Solution\\Gold", 1, {}},
      {"Project_buildCategory", [](CXResBase* r) { Project_buildCategory(r, 2, gBuild); }, VKT_PRJ_BUILD_LANG, G, 1, {{12, txt(L"\\Solution\\Gold")}}},
      {"Project_BuildCUS", [](CXResBase* r) { Project_BuildCUS(r, gBuild); }, VKT_PRJ_BUILD_CUS, G, 1, {}},
      {"Project_BuildOneVDF", [](CXResBase* r) { Project_BuildOneVDF(r, gBuild); }, VKT_PRJ_BUILD_ONE_VDF, G, 1, {}},
      {"Project_buildWPB", [](CXResBase* r) { Project_buildWPB(r, gBuild); }, VKT_PRJ_BUILD_WPB, G, 1, {}},
      {"Project_Link", [](CXResBase* r) { Project_Link(r, gBuild); }, VKT_PRJ_LINK, G, 1, {}},
      {"Project_clean", [](CXResBase* r) { Project_clean(r, gBuild); }, VKT_PRJ_CLEAN, G, 1, {}},
      {"Project_genReport", [](CXResBase* r) { Project_genReport(r); }, VKT_PRJ_GEN_REPORT, G, 0, {}},
      {"Project_genReportVerifyStringTable", [](CXResBase* r) { Project_genReportVerifyStringTable(r, gText); }, VKT_PRJ_VERIFY_STRING_TABLE, G, 0, {}},
      {"Project_genReportVerifyStringLength", [](CXResBase* r) { Project_genReportVerifyStringLength(r, gText); }, VKT_PRJ_VERIFY_STRING_LENGTH, G, 0, {}},
      {"Project_exportBaseProject", [](CXResBase* r) { Project_exportBaseProject(r, L"/t"); }, VKT_PRJ_EXPORT_BASE, G, 0, {{0, txt(L"/t")}}},
      {"Project_exportDeltaProject", [](CXResBase* r) { Project_exportDeltaProject(r, L"/t"); }, VKT_PRJ_EXPORT_DELTA, G, 0, {{0, txt(L"/t")}}},
      {"Project_exportTW3Project", [](CXResBase* r) { Project_exportTW3Project(r, L"/t/P", L"1"); }, VKT_PRJ_EXPORT_TW3, G, 0, {{0, txt(L"/t/P")}, {2048, txt(L"1")}}},
      {"Project_exportTranlationVersion", [](CXResBase* r) { Project_exportTranlationVersion(r, L"/t"); }, VKT_PRJ_EXPORT_TRANSLATION, G, 0, {{0, txt(L"/t")}}},
      {"Project_setTW3Mode", [](CXResBase* r) { Project_setTW3Mode(r); }, VKT_PRJ_SET_TW3_MODE, G, 0, {}},
      {"Project_hasDeltaFile", [](CXResBase* r) { Project_hasDeltaFile(r); }, VKT_PRJ_HAS_DELTA_FILE, G, 0, {}},
      {"Project_hasDeltaFile_ByPath", [](CXResBase* r) { Project_hasDeltaFile_ByPath(r, L"\\Solution\\Gold\\P"); }, VKT_PRJ_HAS_DELTA_FILE, L"\\Solution\\Gold\\P", 0, {}},
      {"Project_getPrjSettingFullFileName", [](CXResBase* r) { Project_getPrjSettingFullFileName(r, gText); }, VKT_PRJ_GET_PRJ_SETTING_FILE, G, 0, {}},
      {"Project_setPrjSettingFullFileName", [](CXResBase* r) { Project_setPrjSettingFullFileName(r, L"f"); }, VKT_PRJ_SET_PRJ_SETTING_FILE, G, 0, {{0, txt(L"f")}}},
      {"Project_getProduct", [](CXResBase* r) { Project_getProduct(r, gText); }, VKT_PRJ_GET_PRODUCT, G, 0, {}},
      {"Project_getAppendDataFullFileName", [](CXResBase* r) { Project_getAppendDataFullFileName(r, L"\\Solution\\a\\b", gText); }, VKT_PRJ_GET_APPEND_DATA_FILE, L"\\Solution\\a\\b", 0, {}},
      {"Project_setAppendDataFullFileName", [](CXResBase* r) { Project_setAppendDataFullFileName(r, L"\\Solution\\a\\b", L"f"); }, VKT_PRJ_SET_APPEND_DATA_FILE, L"\\Solution\\a\\b", 0, {{0, txt(L"f")}}},
      {"Project_getPavoStudioFullFileName", [](CXResBase* r) { Project_getPavoStudioFullFileName(r, gText); }, VKT_PRJ_GET_STUDIO_FILE, G, 0, {}},
      {"Project_setPavoStudioFullFileName", [](CXResBase* r) { Project_setPavoStudioFullFileName(r, L"f"); }, VKT_PRJ_SET_STUDIO_FILE, G, 0, {{0, txt(L"f")}}},
      {"Project_getCOReadmeFullFileName", [](CXResBase* r) { Project_getCOReadmeFullFileName(r, gText); }, VKT_PRJ_GET_CO_README_FILE, G, 0, {}},
      {"Project_setCOReadmeFullFileName", [](CXResBase* r) { Project_setCOReadmeFullFileName(r, L"f"); }, VKT_PRJ_SET_CO_README_FILE, G, 0, {{0, txt(L"f")}}},
      {"Project_getCOFullFileName", [](CXResBase* r) { Project_getCOFullFileName(r, gText); }, VKT_PRJ_GET_CO_FILE, G, 0, {}},
      {"Project_getCOBuildPath", [](CXResBase* r) { Project_getCOBuildPath(r, gText); }, VKT_PRJ_GET_CO_BUILD_PATH, G, 0, {}},
      {"Project_setCOBuildPath", [](CXResBase* r) { Project_setCOBuildPath(r, L"d"); }, VKT_PRJ_SET_CO_BUILD_PATH, G, 0, {{0, txt(L"d")}}},
      {"Project_getCOBuildList", [](CXResBase* r) { Project_getCOBuildList(r, gList); }, VKT_PRJ_GET_CO_BUILD_LIST, G, 0, {}},
      {"Project_getCOInputPath", [](CXResBase* r) { Project_getCOInputPath(r, gText); }, VKT_PRJ_GET_CO_INPUT_PATH, G, 0, {}},
      {"Project_getCOInputComment", [](CXResBase* r) { Project_getCOInputComment(r, L"OPT", gText); }, VKT_PRJ_GET_CO_INPUT_COMMENT, G, 0, {{0, txt(L"OPT")}}},
      {"Project_getOptionMakList", [](CXResBase* r) { Project_getOptionMakList(r, gList); }, VKT_PRJ_GET_OPTION_MAK_LIST, G, 0, {}},
      {"Project_GetCompileOptions", [](CXResBase* r) { Project_GetCompileOptions(r, L"\\Solution\\a\\b", Side::Delta, gList); }, VKT_PRJ_GET_COMPILE_OPTIONS, L"\\Solution\\a\\b", 0, {{0, u32(2)}}},
      {"Project_AddCompileOption", [](CXResBase* r) { Project_AddCompileOption(r, L"\\Solution\\a\\b", Side::Delta, L"O"); }, VKT_PRJ_ADD_COMPILE_OPTION, L"\\Solution\\a\\b", 0, {{0, txt(L"O")}}},
      {"Project_DeleteCompileOption", [](CXResBase* r) { Project_DeleteCompileOption(r, L"\\Solution\\a\\b", Side::Delta, L"O"); }, VKT_PRJ_DELETE_COMPILE_OPTION, L"\\Solution\\a\\b", 0, {{0, txt(L"O")}}},
      {"Project_getCUSAlignmentSize", [](CXResBase* r) { Project_getCUSAlignmentSize(r, g32); }, VKT_PRJ_GET_CUS_ALIGNMENT, G, 0, {}},
      {"Project_getImageRowPaddingFlag", [](CXResBase* r) { Project_getImageRowPaddingFlag(r, g8); }, VKT_PRJ_GET_IMAGE_ROW_PADDING, G, 0, {}},
      {"Project_getOutCUSPath", [](CXResBase* r) { Project_getOutCUSPath(r, L"", gText); }, VKT_PRJ_GET_OUT_CUS_PATH, G, 0, {}},
      {"Project_setOutCUSPath", [](CXResBase* r) { Project_setOutCUSPath(r, G, L"o"); }, VKT_PRJ_SET_OUT_CUS_PATH, G, 0, {{0, txt(L"o")}}},
      {"Project_getOutDataPath", [](CXResBase* r) { Project_getOutDataPath(r, L"", gText); }, VKT_PRJ_GET_OUT_DATA_PATH, G, 0, {}},
      {"Project_setOutDataPath", [](CXResBase* r) { Project_setOutDataPath(r, G, L"o"); }, VKT_PRJ_SET_OUT_DATA_PATH, G, 0, {{0, txt(L"o")}}},
      {"Project_getResBaseDirectory", [](CXResBase* r) { Project_getResBaseDirectory(r, Side::Active, gText, 260); }, VKT_PRJ_GET_RES_BASE_DIR, G, 0, {{0, u16(3)}}},
      {"Project_getCustomizeInformation", [](CXResBase* r) { Project_getCustomizeInformation(r, gBlock); }, VKT_PRJ_GET_CUSTOMIZE_INFO, G, 0, {}},
      {"Project_getValidImageExt", [](CXResBase* r) { Project_getValidImageExt(r, gText); }, VKT_PRJ_GET_IMAGE_EXT, G, 0, {}},
      {"Project_getValidMelodyExt", [](CXResBase* r) { Project_getValidMelodyExt(r, gText); }, VKT_PRJ_GET_MELODY_EXT, G, 0, {}},
      {"Project_getActiveMResLabel", [](CXResBase* r) { Project_getActiveMResLabel(r, gText, 64); }, VKT_PRJ_GET_ACTIVE_MRES_LABEL, G, 0, {}},
      {"Project_getActiveMResLabelList", [](CXResBase* r) { Project_getActiveMResLabelList(r, gList); }, VKT_PRJ_GET_MRES_LABELS, G, 0, {}},
      {"Project_setActiveMResLabel", [](CXResBase* r) { Project_setActiveMResLabel(r, L"L"); }, VKT_PRJ_SET_ACTIVE_MRES_LABEL, G, 0, {{0, txt(L"L")}}},
      {"Project_addMResLabel", [](CXResBase* r) { Project_addMResLabel(r, L"L", L"1", L"2"); }, VKT_PRJ_ADD_MRES_LABEL, G, 0, {}},
      {"Project_getMResLabelAttr", [](CXResBase* r) { Project_getMResLabelAttr(r, L"L", gText, gText); }, VKT_PRJ_GET_MRES_LABEL_ATTR, G, 0, {{0, txt(L"L")}}},
      {"Project_deleteMResLabel", [](CXResBase* r) { Project_deleteMResLabel(r, L"L"); }, VKT_PRJ_DELETE_MRES_LABEL, G, 0, {{0, txt(L"L")}}},
  };
}

// The calls that work on nodes of several levels, and those whose codes start at 0x8000. For these
// the path decides the level put into the word. Base_save on the global project sends a project
// word, Base_getFolder on \Solution\Gold a group word and Base_getObjectPointer on \Solution a
// solution word. Base_deleteItem is the exception: given a project path it sends the word of the
// group above, because the parent does the deleting.
std::vector<Row> baseRows() {
  const std::wstring prj = L"\\Solution\\default\\Common";
  // Base_getChildrenInfo composes its word from the level and type passed in: 4 and 2 give
  // 0x04020000. The sixteen hook calls share one request shape, so the word alone tells them
  // apart. Each setter's code is its getter's plus 8, for example 0x8000 and 0x8008 for the
  // preload file. Solution_genReportCusSize is given \Solution but addresses \Solution\Gold, the
  // path in the build context.
  return {
      {"Base_getChildrenInfo", [](CXResBase* r) { std::vector<_VKT_NODE_INFO> v; Base_getChildrenInfo(r, CAT, 4, 2, v); }, VKT_CMD_LANGCATE_CHILD_INFO, CAT, 0, {}},
      {"Base_getContext", [](CXResBase* r) { Base_getContext(r, gContext); }, vktProjectWord(VKT_BASE_GET_CONTEXT), G, 0, {}},
      {"Base_getObjectPointer", [](CXResBase* r) { Base_getObjectPointer(r, gObject, L"\\Solution"); }, vktSolutionWord(VKT_BASE_GET_OBJECT), L"\\Solution", 0, {}},
      {"Base_save", [](CXResBase* r) { Base_save(r, G); }, vktProjectWord(VKT_BASE_SAVE), G, 0, {}},
      {"Base_deleteItem", [](CXResBase* r) { Base_deleteItem(r, L"\\Solution\\default\\Common"); }, vktGroupWord(VKT_BASE_DELETE_ITEM), L"\\Solution\\default\\Common", 0, {}},
      {"Base_getFolder", [](CXResBase* r) { Base_getFolder(r, L"\\Solution\\Gold", gText); }, vktGroupWord(VKT_BASE_GET_ABSOLUTE_FOLDER), L"\\Solution\\Gold", 0, {}},
      {"Base_getEnvironmentText", [](CXResBase* r) { Base_getEnvironmentText(r, L"", 3, gText); }, vktProjectWord(VKT_BASE_GET_ENVIRONMENT), G, 0, {}},
      {"Base_getPreloadFullFileName", [](CXResBase* r) { Base_getPreloadFullFileName(r, G, gText); }, vktProjectWord(VKT_BASE_GET_PRELOAD_FILE), G, 0, {}},
      {"Base_getPreloadArgs", [](CXResBase* r) { Base_getPreloadArgs(r, G, gText); }, vktProjectWord(VKT_BASE_GET_PRELOAD_ARGS), G, 0, {}},
      {"Base_getPostloadFullFileName", [](CXResBase* r) { Base_getPostloadFullFileName(r, G, gText); }, vktProjectWord(VKT_BASE_GET_POSTLOAD_FILE), G, 0, {}},
      {"Base_getPostloadArgs", [](CXResBase* r) { Base_getPostloadArgs(r, G, gText); }, vktProjectWord(VKT_BASE_GET_POSTLOAD_ARGS), G, 0, {}},
      {"Base_getPrebuildFullFileName", [](CXResBase* r) { Base_getPrebuildFullFileName(r, G, gText); }, vktProjectWord(VKT_BASE_GET_PREBUILD_FILE), G, 0, {}},
      {"Base_getPrebuildArgs", [](CXResBase* r) { Base_getPrebuildArgs(r, G, gText); }, vktProjectWord(VKT_BASE_GET_PREBUILD_ARGS), G, 0, {}},
      {"Base_getPostbuildFullFileName", [](CXResBase* r) { Base_getPostbuildFullFileName(r, G, gText); }, vktProjectWord(VKT_BASE_GET_POSTBUILD_FILE), G, 0, {}},
      {"Base_getPostbuildArgs", [](CXResBase* r) { Base_getPostbuildArgs(r, G, gText); }, vktProjectWord(VKT_BASE_GET_POSTBUILD_ARGS), G, 0, {}},
      {"Base_setPreloadFullFileName", [](CXResBase* r) { Base_setPreloadFullFileName(r, G, L"h"); }, vktProjectWord(VKT_BASE_SET_PRELOAD_FILE), G, 0, {{0, txt(L"h")}}},
      {"Base_setPreloadArgs", [](CXResBase* r) { Base_setPreloadArgs(r, G, L"h"); }, vktProjectWord(VKT_BASE_SET_PRELOAD_ARGS), G, 0, {{0, txt(L"h")}}},
      {"Base_setPostloadFullFileName", [](CXResBase* r) { Base_setPostloadFullFileName(r, G, L"h"); }, vktProjectWord(VKT_BASE_SET_POSTLOAD_FILE), G, 0, {{0, txt(L"h")}}},
      {"Base_setPostloadArgs", [](CXResBase* r) { Base_setPostloadArgs(r, G, L"h"); }, vktProjectWord(VKT_BASE_SET_POSTLOAD_ARGS), G, 0, {{0, txt(L"h")}}},
      {"Base_setPrebuildFullFileName", [](CXResBase* r) { Base_setPrebuildFullFileName(r, G, L"h"); }, vktProjectWord(VKT_BASE_SET_PREBUILD_FILE), G, 0, {{0, txt(L"h")}}},
      {"Base_setPrebuildArgs", [](CXResBase* r) { Base_setPrebuildArgs(r, G, L"h"); }, vktProjectWord(VKT_BASE_SET_PREBUILD_ARGS), G, 0, {{0, txt(L"h")}}},
      {"Base_setPostbuildFullFileName", [](CXResBase* r) { Base_setPostbuildFullFileName(r, G, L"h"); }, vktProjectWord(VKT_BASE_SET_POSTBUILD_FILE), G, 0, {{0, txt(L"h")}}},
      {"Base_setPostbuildArgs", [](CXResBase* r) { Base_setPostbuildArgs(r, G, L"h"); }, vktProjectWord(VKT_BASE_SET_POSTBUILD_ARGS), G, 0, {{0, txt(L"h")}}},
      {"Solution_genReportSummary", [](CXResBase* r) { Solution_genReportSummary(r, L"\\Solution", gText); }, vktSolutionWord(VKT_SOL_REPORT_SUMMARY), L"\\Solution", 0, {}},
      {"Solution_genReportCusSize", [](CXResBase* r) { Solution_genReportCusSize(r, gBuild, L"\\Solution"); }, vktSolutionWord(VKT_SOL_REPORT_CUS_SIZE), L"\\Solution\\Gold", 1, {}},
      {"Solution_setResBase", [](CXResBase* r) { Solution_setResBase(r, L"res"); }, vktSolutionWord(VKT_SOL_SET_RES_BASE), L"\\Solution", 0, {{0, txt(L"res")}}},
      {"Solution_getGlobalRSSetting", [](CXResBase* r) { Solution_getGlobalRSSetting(r, L"\\Solution", gText); }, vktSolutionWord(VKT_SOL_GET_RS_SETTING), L"\\Solution", 0, {}},
      {"Solution_setGlobalRSSetting", [](CXResBase* r) { Solution_setGlobalRSSetting(r, L"rs"); }, vktSolutionWord(VKT_SOL_SET_RS_SETTING), L"\\Solution", 0, {{0, txt(L"rs")}}},
      {"Solution_setStringIDBase", [](CXResBase* r) { Solution_setStringIDBase(r, L"sid"); }, vktSolutionWord(VKT_SOL_SET_STRING_ID_BASE), L"\\Solution", 0, {{0, txt(L"sid")}}},
      {"Solution_getStringIDBase", [](CXResBase* r) { Solution_getStringIDBase(r, gText); }, vktSolutionWord(VKT_SOL_GET_STRING_ID_BASE), L"\\Solution", 0, {}},
      {"ResGroup_setNameID", [](CXResBase* r) { ResGroup_setNameID(r, L"", L"N"); }, VKT_GROUP_SET_NAME_ID, L"\\Solution\\default", 0, {{0, txt(L"N")}}},
      {"ResGroup_getNameID", [](CXResBase* r) { ResGroup_getNameID(r, L"\\Solution\\Gold", gText); }, VKT_GROUP_GET_NAME_ID, L"\\Solution\\Gold", 0, {}},
      {"ResGroup_findLabelID", [](CXResBase* r) { ResGroup_findLabelID(r, L"TXT_A", gText); }, VKT_GROUP_FIND_LABEL_PROJECT, L"\\Solution\\system", 0, {{0, txt(L"TXT_A")}}},
  };
}

// Menu and PLMN calls, mostly requests that begin with a four-byte node handle. The six
// MenuItem_Update calls have an identical layout, the handle at 0 and the text at 4, so a mix-up
// between two of them shows up in the word and nowhere else. Each therefore needs its own row even
// though the arguments repeat.
std::vector<Row> menuPlmnRows() {
  // The odd offsets follow from the struct layouts. MenuItem_Lock has the handle at 0 and the
  // one-byte flag at 4. Its text begins at 6, because two-byte units must start on an even offset.
  // MenuItem_renameAP has a zero number at 0, the old name at 4 and the new one at 524, which is 4
  // plus 260 units of two bytes. The move calls put their second path at 520 for the same reason,
  // with nothing ahead of the first path.
  return {
      {"MenuCate_getSKFunNameList", [](CXResBase* r) { MenuCate_getSKFunNameList(r, CAT, gList); }, VKT_CMD_MENUCATE_GET_SK_NAMES, CAT, 0, {}},
      {"MenuCate_getSKFunList", [](CXResBase* r) { std::vector<_VKT_MENU_SKINFO> v; MenuCate_getSKFunList(r, CAT, v); }, VKT_CMD_MENUCATE_GET_SK_LIST, CAT, 0, {}},
      {"MenuCate_setSKFunList", [](CXResBase* r) { MenuCate_setSKFunList(r, CAT, std::vector<_VKT_MENU_SKINFO>(2)); }, VKT_CMD_MENUCATE_SET_SK_LIST, CAT, 2, {}},
      {"MenuCate_moveItem", [](CXResBase* r) { MenuCate_moveItem(r, CAT, L"\\a", L"\\b"); }, VKT_CMD_MENUCATE_MOVE, CAT, 0, {{0, txt(L"\\a")}, {520, txt(L"\\b")}}},
      {"MenuItem_getRoot", [](CXResBase* r) { MenuItem_getRoot(r, ITEM, g32); }, VKT_CMD_MENUITEM_GET_ROOT, ITEM, 0, {}},
      {"MenuItem_getNodeData", [](CXResBase* r) { _VKT_MENU_NODEDATA d; MenuItem_getNodeData(r, ITEM, 7, d); }, VKT_CMD_MENUITEM_GET_NODE_DATA, ITEM, 0, {{0, u32(7)}}},
      {"MenuItem_getChildrenList", [](CXResBase* r) { std::vector<std::uint32_t> v; MenuItem_getChildrenList(r, ITEM, 7, v); }, VKT_CMD_MENUITEM_GET_CHILDREN, ITEM, 0, {{0, u32(7)}}},
      {"MenuItem_getAPList", [](CXResBase* r) { MenuItem_getAPList(r, ITEM, gList); }, VKT_CMD_MENUITEM_GET_AP_LIST, ITEM, 0, {}},
      {"MenuItem_Save", [](CXResBase* r) { MenuItem_Save(r, ITEM); }, VKT_CMD_MENUITEM_SAVE, ITEM, 0, {}},
      {"MenuItem_Reload", [](CXResBase* r) { MenuItem_Reload(r, ITEM); }, VKT_CMD_MENUITEM_RELOAD, ITEM, 0, {}},
      {"MenuItem_UpdateName", [](CXResBase* r) { MenuItem_UpdateName(r, ITEM, 7, L"n"); }, VKT_CMD_MENUITEM_UPDATE_NAME, ITEM, 0, {{0, u32(7)}, {4, txt(L"n")}}},
      {"MenuItem_UpdateSKL", [](CXResBase* r) { MenuItem_UpdateSKL(r, ITEM, 7, L"n"); }, VKT_CMD_MENUITEM_UPDATE_SKL, ITEM, 0, {{0, u32(7)}, {4, txt(L"n")}}},
      {"MenuItem_UpdateSKM", [](CXResBase* r) { MenuItem_UpdateSKM(r, ITEM, 7, L"n"); }, VKT_CMD_MENUITEM_UPDATE_SKM, ITEM, 0, {{0, u32(7)}, {4, txt(L"n")}}},
      {"MenuItem_UpdateSKR", [](CXResBase* r) { MenuItem_UpdateSKR(r, ITEM, 7, L"n"); }, VKT_CMD_MENUITEM_UPDATE_SKR, ITEM, 0, {{0, u32(7)}, {4, txt(L"n")}}},
      {"MenuItem_UpdateTextID", [](CXResBase* r) { MenuItem_UpdateTextID(r, ITEM, 7, L"n"); }, VKT_CMD_MENUITEM_UPDATE_TEXTID, ITEM, 0, {{0, u32(7)}, {4, txt(L"n")}}},
      {"MenuItem_UpdateAP", [](CXResBase* r) { MenuItem_UpdateAP(r, ITEM, 7, L"n"); }, VKT_CMD_MENUITEM_UPDATE_AP, ITEM, 0, {{0, u32(7)}, {4, txt(L"n")}}},
      {"MenuItem_Move", [](CXResBase* r) { MenuItem_Move(r, ITEM, {1, 2, 3}); }, VKT_CMD_MENUITEM_MOVE, ITEM, 0, {{0, u32(1)}, {4, u32(2)}, {8, u32(3)}}},
      {"MenuItem_New", [](CXResBase* r) { MenuItem_New(r, ITEM, _VKT_MENU_NEWNODE{}); }, VKT_CMD_MENUITEM_NEW, ITEM, 0, {}},
      {"MenuItem_NewSub", [](CXResBase* r) { MenuItem_NewSub(r, ITEM, _VKT_MENU_NEWNODE{}); }, VKT_CMD_MENUITEM_NEW_SUB, ITEM, 0, {}},
      {"MenuItem_Delete", [](CXResBase* r) { MenuItem_Delete(r, ITEM, 9); }, VKT_CMD_MENUITEM_DELETE, ITEM, 0, {{0, u32(9)}}},
      {"MenuItem_Lock", [](CXResBase* r) { _VKT_MENU_LOCKINFO l{}; l.hNode = 9; l.lock = 1; l.lockinfo[0] = u'p'; MenuItem_Lock(r, ITEM, l); }, VKT_CMD_MENUITEM_LOCK, ITEM, 0, {{0, u32(9)}, {4, Bytes{1}}, {6, txt(L"p")}}},
      {"MenuItem_getLockInfo", [](CXResBase* r) { _VKT_MENU_LOCKINFO l; MenuItem_getLockInfo(r, ITEM, 9, l); }, VKT_CMD_MENUITEM_GET_LOCK, ITEM, 0, {{0, u32(9)}}},
      {"MenuItem_ExistedMenuAPNameID", [](CXResBase* r) { MenuItem_ExistedMenuAPNameID(r, ITEM, L"ID"); }, VKT_CMD_MENUITEM_LABEL_USED, ITEM, 0, {{0, txt(L"ID")}}},
      {"MenuItem_renameAP", [](CXResBase* r) { MenuItem_renameAP(r, ITEM, L"A", L"B"); }, VKT_CMD_MENUITEM_RENAME_AP, ITEM, 0, {{0, u32(0)}, {4, txt(L"A")}, {524, txt(L"B")}}},
      {"MenuItem_getNodeCode", [](CXResBase* r) { MenuItem_getNodeCode(r, ITEM, {9, 2}, gText); }, VKT_CMD_MENUITEM_GET_MODEL_CODE, ITEM, 0, {{0, u32(9)}, {4, u32(2)}}},
      {"PLMNCate_save", [](CXResBase* r) { PLMNCate_save(r, CAT); }, VKT_CMD_PLMNCATE_SAVE, CAT, 0, {}},
      {"PLMNCate_moveItem", [](CXResBase* r) { PLMNCate_moveItem(r, CAT, L"\\a", L""); }, VKT_CMD_PLMNCATE_MOVE, CAT, 0, {{0, txt(L"\\a")}, {520, txt(L"")}}},
      {"PLMNItem_getItemAll", [](CXResBase* r) { std::vector<_VKT_PLMN_ITEMINFO> v; PLMNItem_getItemAll(r, ITEM, v); }, VKT_CMD_PLMNITEM_GET_ALL, ITEM, 0, {}},
      {"PLMNItem_setItemAll", [](CXResBase* r) { PLMNItem_setItemAll(r, ITEM, {}); }, VKT_CMD_PLMNITEM_SET_ALL, ITEM, 0, {}},
      {"PLMNItem_save", [](CXResBase* r) { PLMNItem_save(r, ITEM); }, VKT_CMD_PLMNITEM_SAVE, ITEM, 0, {}},
  };
}

// Melody and image calls. The category operations are common to both: vktCateWord joins one
// operation code with the type, so saving is 0x04040003 for melodies and 0x04030003 for images.
// The rows run the same calls for both types, to catch a wrapper that passes the wrong one.
std::vector<Row> mediaRows() {
  // The side argument does not travel in the request but picks the word. MelodyItem_getRecordAll
  // with Side::Base sends VKT_CMD_MELODYITEM_RECORDS_BASE, and MelodyItem_getRecord with
  // Side::Active sends VKT_CMD_MELODYITEM_RECORD_ACTIVE. The plural words fetch the records of a
  // side and the singular ones a single record, whose id is sent at 0. Arrays are announced by
  // their length, and ImageItem_updateTypeMap and ImageItem_deleteTypeMap count their single entry
  // as 1.
  return {
      {"MelodyCate_save", [](CXResBase* r) { MelodyCate_save(r, CAT); }, vktCateWord(VKT_CATE_MELODY, VKT_OP_MEDIACATE_SAVE), CAT, 0, {}},
      {"MelodyCate_deleteItem", [](CXResBase* r) { MelodyCate_deleteItem(r, ITEM); }, vktCateWord(VKT_CATE_MELODY, VKT_OP_MEDIACATE_DELETE), ITEM, 0, {}},
      {"MelodyCate_moveItem", [](CXResBase* r) { MelodyCate_moveItem(r, CAT, L"\\a", L"\\b"); }, vktCateWord(VKT_CATE_MELODY, VKT_OP_MEDIACATE_MOVE), CAT, 0, {{0, txt(L"\\a")}, {520, txt(L"\\b")}}},
      {"MelodyCate_renameItem", [](CXResBase* r) { MelodyCate_renameItem(r, CAT, L"a", L"b"); }, vktCateWord(VKT_CATE_MELODY, VKT_OP_MEDIACATE_RENAME), CAT, 0, {{0, txt(L"a")}, {2048, txt(L"b")}}},
      {"MelodyCate_getRecordIDList", [](CXResBase* r) { MelodyCate_getRecordIDList(r, CAT, gDeque); }, vktCateWord(VKT_CATE_MELODY, VKT_OP_MEDIACATE_RECORD_IDS), CAT, 0, {}},
      {"ImageCate_save", [](CXResBase* r) { ImageCate_save(r, CAT); }, vktCateWord(VKT_CATE_IMAGE, VKT_OP_MEDIACATE_SAVE), CAT, 0, {}},
      {"ImageCate_deleteItem", [](CXResBase* r) { ImageCate_deleteItem(r, ITEM); }, vktCateWord(VKT_CATE_IMAGE, VKT_OP_MEDIACATE_DELETE), ITEM, 0, {}},
      {"ImageCate_moveItem", [](CXResBase* r) { ImageCate_moveItem(r, CAT, L"\\a", L"\\b"); }, vktCateWord(VKT_CATE_IMAGE, VKT_OP_MEDIACATE_MOVE), CAT, 0, {{0, txt(L"\\a")}, {520, txt(L"\\b")}}},
      {"ImageCate_renameItem", [](CXResBase* r) { ImageCate_renameItem(r, CAT, L"a", L"b"); }, vktCateWord(VKT_CATE_IMAGE, VKT_OP_MEDIACATE_RENAME), CAT, 0, {{0, txt(L"a")}, {2048, txt(L"b")}}},
      {"ImageCate_getRecordIDList", [](CXResBase* r) { ImageCate_getRecordIDList(r, CAT, gDeque); }, vktCateWord(VKT_CATE_IMAGE, VKT_OP_MEDIACATE_RECORD_IDS), CAT, 0, {}},
      {"ImageCate_getInfo", [](CXResBase* r) { ImageCate_getInfo(r, CAT, gInfo); }, VKT_CMD_IMAGECATE_NODE_INFO, CAT, 0, {}},
      {"MelodyItem_getData", [](CXResBase* r) { _VKT_MELODY_ITEMDATA d; MelodyItem_getData(r, ITEM, d); }, VKT_CMD_MELODYITEM_GET_DATA, ITEM, 0, {}},
      {"MelodyItem_save", [](CXResBase* r) { MelodyItem_save(r, ITEM); }, VKT_CMD_MELODYITEM_SAVE, ITEM, 0, {}},
      {"MelodyItem_getRecordList", [](CXResBase* r) { MelodyItem_getRecordList(r, ITEM, gList); }, VKT_CMD_MELODYITEM_RECORD_LIST, ITEM, 0, {}},
      {"MelodyItem_getRecordAll", [](CXResBase* r) { std::deque<std::unique_ptr<CVKTMelodyRecord>> d; MelodyItem_getRecordAll(r, ITEM, Side::Base, d); }, VKT_CMD_MELODYITEM_RECORDS_BASE, ITEM, 0, {}},
      {"MelodyItem_syncRecord", [](CXResBase* r) { MelodyItem_syncRecord(r, ITEM, std::vector<_VKT_MELODY_SYNCINFO>(3)); }, VKT_CMD_MELODYITEM_SYNC, ITEM, 3, {}},
      {"MelodyItem_getRecord", [](CXResBase* r) { CVKTMelodyRecord o; MelodyItem_getRecord(r, ITEM, L"M1", Side::Active, &o); }, VKT_CMD_MELODYITEM_RECORD_ACTIVE, ITEM, 0, {{0, txt(L"M1")}}},
      {"MelodyItem_getInfo", [](CXResBase* r) { MelodyItem_getInfo(r, ITEM, gInfo); }, VKT_CMD_MELODYITEM_NODE_INFO, ITEM, 0, {}},
      {"ImageItem_getData", [](CXResBase* r) { _VKT_IMAGE_ITEMDATA d; ImageItem_getData(r, ITEM, d); }, VKT_CMD_IMAGEITEM_GET_DATA, ITEM, 0, {}},
      {"ImageItem_save", [](CXResBase* r) { ImageItem_save(r, ITEM); }, VKT_CMD_IMAGEITEM_SAVE, ITEM, 0, {}},
      {"ImageItem_getRecordList", [](CXResBase* r) { ImageItem_getRecordList(r, ITEM, gList); }, VKT_CMD_IMAGEITEM_RECORD_LIST, ITEM, 0, {}},
      {"ImageItem_getRecordAll", [](CXResBase* r) { std::deque<std::unique_ptr<CVKTImageRecord>> d; ImageItem_getRecordAll(r, ITEM, Side::Delta, d); }, VKT_CMD_IMAGEITEM_RECORDS_DELTA, ITEM, 0, {}},
      {"ImageItem_syncRecord", [](CXResBase* r) { ImageItem_syncRecord(r, ITEM, std::vector<_VKT_IMAGE_SYNCINFO>(1)); }, VKT_CMD_IMAGEITEM_SYNC, ITEM, 1, {}},
      {"ImageItem_getRecord", [](CXResBase* r) { CVKTImageRecord o; ImageItem_getRecord(r, ITEM, L"I1", Side::Base, &o); }, VKT_CMD_IMAGEITEM_RECORD_BASE, ITEM, 0, {{0, txt(L"I1")}}},
      {"ImageItem_getInfo", [](CXResBase* r) { ImageItem_getInfo(r, ITEM, gInfo); }, VKT_CMD_IMAGEITEM_NODE_INFO, ITEM, 0, {}},
      {"ImageItem_getStartCodeList", [](CXResBase* r) { std::map<std::wstring, long> m; ImageItem_getStartCodeList(r, ITEM, m); }, VKT_CMD_IMAGEITEM_START_CODES, ITEM, 0, {}},
      {"ImageItem_addTypeMap", [](CXResBase* r) { ImageItem_addTypeMap(r, ITEM, std::vector<_VKT_IMAGE_TYPEINFO>(2)); }, VKT_CMD_IMAGEITEM_ADD_TYPES, ITEM, 2, {}},
      {"ImageItem_updateTypeMap", [](CXResBase* r) { ImageItem_updateTypeMap(r, ITEM, _VKT_IMAGE_TYPEUPDATE{}); }, VKT_CMD_IMAGEITEM_UPDATE_TYPE, ITEM, 1, {}},
      {"ImageItem_deleteTypeMap", [](CXResBase* r) { ImageItem_deleteTypeMap(r, ITEM, L"menu"); }, VKT_CMD_IMAGEITEM_DELETE_TYPE, ITEM, 1, {}},
      {"ResGroup_existedMelody", [](CXResBase* r) { ResGroup_existedMelody(r, L"M1"); }, VKT_GROUP_HAS_MELODY_ID, L"\\Solution\\system", 0, {{0, txt(L"M1")}}},
      {"ResGroup_existedImage", [](CXResBase* r) { ResGroup_existedImage(r, L"I1"); }, VKT_GROUP_HAS_IMAGE_ID, L"\\Solution\\system", 0, {{0, txt(L"I1")}}},
  };
}

// Font, DRU font, input method, handwriting and third-party calls. Several DRU font words are the
// font category's codes under another type: VKT_CMD_CODE takes the low half of
// VKT_CMD_FONTCATE_NAMES, 0x04050002, and vktCateWord turns it into 0x040E0002. Renumbering a font
// code therefore moves its DRU font counterpart as well. Creating and deleting DRU fonts have
// named words of their own.
std::vector<Row> fontEngineRows() {
  // The set-data rows pin a few fields deep inside large structs, so an inserted or resized member
  // shows up as moved bytes. FontItem_SetDataBlock marks a single byte, 0x5A at 5313.
  // ThirdItem_setData expects zero at 0 although an id was given, so the id is not sent. Its
  // option count follows a pointer, which explains the offset: 3588 with four-byte pointers and
  // 3588 + 8 - 4 = 3592 with eight-byte ones.
  return {
      {"FontCate_getChildrenName", [](CXResBase* r) { FontCate_getChildrenName(r, CAT, gDeque); }, VKT_CMD_FONTCATE_NAMES, CAT, 0, {}},
      {"FontCate_NewItem", [](CXResBase* r) { FontCate_NewItem(r, CAT, _VKT_FONT_NEWITEM{}); }, VKT_CMD_FONTCATE_NEW_ITEM, CAT, 0, {}},
      {"FontCate_deleteItem", [](CXResBase* r) { FontCate_deleteItem(r, ITEM); }, VKT_CMD_FONTCATE_DELETE, ITEM, 0, {}},
      {"FontCate_existedItemName", [](CXResBase* r) { FontCate_existedItemName(r, CAT, L"f"); }, VKT_CMD_FONTCATE_HAS_NAME, CAT, 0, {{0, txt(L"f")}}},
      {"FontCate_existedItemDisplayName", [](CXResBase* r) { FontCate_existedItemDisplayName(r, CAT, L"f"); }, VKT_CMD_FONTCATE_HAS_DISPLAY_NAME, CAT, 0, {{0, txt(L"f")}}},
      {"FontCate_moveItem", [](CXResBase* r) { FontCate_moveItem(r, CAT, L"\\a", L"\\b"); }, VKT_CMD_FONTCATE_MOVE, CAT, 0, {{0, txt(L"\\a")}, {520, txt(L"\\b")}}},
      {"FontCate_getInfo", [](CXResBase* r) { FontCate_getInfo(r, CAT, gInfo); }, VKT_CMD_FONTCATE_NODE_INFO, CAT, 0, {}},
      {"FontCate_GetItemNodes", [](CXResBase* r) { std::vector<_VKT_NODE_INFO> v; FontCate_GetItemNodes(r, CAT, v); }, VKT_CMD_FONTCATE_ITEM_NODES, CAT, 0, {}},
      {"FontCate_saveAll", [](CXResBase* r) { FontCate_saveAll(r, CAT); }, VKT_CMD_FONTCATE_SAVE_ALL, CAT, 0, {}},
      {"FontCate_GetFontTypeList", [](CXResBase* r) { FontCate_GetFontTypeList(r, L"", gDeque); }, VKT_CMD_FONTCATE_GET_TYPES, L"\\Solution\\system\\global\\font", 0, {}},
      {"FontCate_SetFontTypeList", [](CXResBase* r) { FontCate_SetFontTypeList(r, CAT, {L"a", L"b"}); }, VKT_CMD_FONTCATE_SET_TYPES, CAT, 2, {}},
      {"FontCate_GetSupportFontType", [](CXResBase* r) { FontCate_GetSupportFontType(r, ITEM, gDeque); }, VKT_CMD_FONTCATE_TYPES_OF_FONT, ITEM, 0, {}},
      {"FontCate_GetSupportFont", [](CXResBase* r) { FontCate_GetSupportFont(r, CAT, L"T", gDeque); }, VKT_CMD_FONTCATE_FONTS_OF_TYPE, CAT, 0, {{0, txt(L"T")}}},
      {"FontCate_SetSupportFont", [](CXResBase* r) { FontCate_SetSupportFont(r, CAT, L"T", {L"a", L"b"}); }, VKT_CMD_FONTCATE_SET_FONTS, CAT, 2, {}},
      {"DRUFontCate_getChildrenName", [](CXResBase* r) { DRUFontCate_getChildrenName(r, CAT, gDeque); }, vktCateWord(VKT_CATE_DRUFONT, VKT_CMD_CODE(VKT_CMD_FONTCATE_NAMES)), CAT, 0, {}},
      {"DRUFontCate_NewItem", [](CXResBase* r) { DRUFontCate_NewItem(r, CAT, _VKT_DRUFONT_ITEMDATA{}); }, VKT_CMD_DRUFONTCATE_NEW_ITEM, CAT, 0, {}},
      {"DRUFontCate_deleteItem", [](CXResBase* r) { DRUFontCate_deleteItem(r, ITEM); }, VKT_CMD_DRUFONTCATE_DELETE, ITEM, 0, {}},
      {"DRUFontCate_existedItemName", [](CXResBase* r) { DRUFontCate_existedItemName(r, CAT, L"f"); }, vktCateWord(VKT_CATE_DRUFONT, VKT_CMD_CODE(VKT_CMD_FONTCATE_HAS_NAME)), CAT, 0, {{0, txt(L"f")}}},
      {"DRUFontCate_existedItemDisplayName", [](CXResBase* r) { DRUFontCate_existedItemDisplayName(r, CAT, L"f"); }, vktCateWord(VKT_CATE_DRUFONT, VKT_CMD_CODE(VKT_CMD_FONTCATE_HAS_DISPLAY_NAME)), CAT, 0, {{0, txt(L"f")}}},
      {"DRUFontCate_moveItem", [](CXResBase* r) { DRUFontCate_moveItem(r, CAT, L"\\a", L"\\b"); }, vktCateWord(VKT_CATE_DRUFONT, VKT_CMD_CODE(VKT_CMD_FONTCATE_MOVE)), CAT, 0, {{520, txt(L"\\b")}}},
      {"DRUFontCate_getInfo", [](CXResBase* r) { DRUFontCate_getInfo(r, CAT, gInfo); }, vktCateWord(VKT_CATE_DRUFONT, VKT_CMD_CODE(VKT_CMD_FONTCATE_NODE_INFO)), CAT, 0, {}},
      {"DRUFontCate_GetItemNodes", [](CXResBase* r) { std::vector<_VKT_NODE_INFO> v; DRUFontCate_GetItemNodes(r, CAT, v); }, vktCateWord(VKT_CATE_DRUFONT, VKT_CMD_CODE(VKT_CMD_FONTCATE_ITEM_NODES)), CAT, 0, {}},
      {"DRUFontCate_saveAll", [](CXResBase* r) { DRUFontCate_saveAll(r, CAT); }, vktCateWord(VKT_CATE_DRUFONT, VKT_CMD_CODE(VKT_CMD_FONTCATE_SAVE_ALL)), CAT, 0, {}},
      {"FontItem_Reload", [](CXResBase* r) { FontItem_Reload(r, ITEM); }, VKT_CMD_FONTITEM_RELOAD, ITEM, 0, {}},
      {"FontItem_Save", [](CXResBase* r) { FontItem_Save(r, ITEM); }, VKT_CMD_FONTITEM_SAVE, ITEM, 0, {}},
      {"FontItem_getFilePath", [](CXResBase* r) { FontItem_getFilePath(r, ITEM, gText); }, VKT_CMD_FONTITEM_FILE_PATH, ITEM, 0, {}},
      {"FontItem_getInfo", [](CXResBase* r) { FontItem_getInfo(r, ITEM, gInfo); }, VKT_CMD_FONTITEM_NODE_INFO, ITEM, 0, {}},
      {"FontItem_GetDataBlock", [](CXResBase* r) { _VKT_FONT_DATABLOCK b; FontItem_GetDataBlock(r, ITEM, b); }, VKT_CMD_FONTITEM_GET_DATA, ITEM, 0, {}},
      {"FontItem_SetDataBlock", [](CXResBase* r) { _VKT_FONT_DATABLOCK b{}; b.pad = 0x5A; FontItem_SetDataBlock(r, ITEM, b); }, VKT_CMD_FONTITEM_SET_DATA, ITEM, 0, {{5313, {0x5A}}}},
      {"FontItem_getFontFullPath", [](CXResBase* r) { FontItem_getFontFullPath(r, ITEM, gText); }, VKT_CMD_FONTITEM_FONT_FILE, ITEM, 0, {}},
      {"FontItem_GetFontLang", [](CXResBase* r) { FontItem_GetFontLang(r, ITEM, gDeque); }, VKT_CMD_FONTITEM_GET_LANGS, ITEM, 0, {}},
      {"FontItem_SetFontLang", [](CXResBase* r) { FontItem_SetFontLang(r, ITEM, {L"EN"}); }, VKT_CMD_FONTITEM_SET_LANGS, ITEM, 1, {}},
      {"FontItem_getStringList", [](CXResBase* r) { std::vector<_VKT_STRING_RECORD> v; FontItem_getStringList(r, ITEM, v); }, VKT_CMD_FONTITEM_STRING_LIST, ITEM, 0, {}},
      {"FontItem_setStringList", [](CXResBase* r) { FontItem_setStringList(r, ITEM, std::vector<_VKT_STRING_RECORD>(2)); }, VKT_CMD_FONTITEM_SET_STRING_LIST, ITEM, 2, {}},
      {"FontItem_setStringList2", [](CXResBase* r) { FontItem_setStringList2(r, ITEM, std::vector<_VKT_STRING_RECORD>(1)); }, VKT_CMD_FONTITEM_SET_STRING_LIST2, ITEM, 1, {}},
      {"FontItem_setNumbers", [](CXResBase* r) { FontItem_setNumbers(r, 5, 6, ITEM); }, VKT_CMD_FONTITEM_SET_NUMBERS, ITEM, 0, {{0, u32(5)}, {4, u32(6)}}},
      {"FontItem_setNumbers2", [](CXResBase* r) { FontItem_setNumbers2(r, 5, 6, ITEM); }, VKT_CMD_FONTITEM_SET_NUMBERS2, ITEM, 0, {{0, u32(5)}, {4, u32(6)}}},
      {"DRUFontItem_getInfo", [](CXResBase* r) { DRUFontItem_getInfo(r, ITEM, gInfo); }, VKT_CMD_DRUFONTITEM_INFO, ITEM, 0, {}},
      {"DRUFontItem_Save", [](CXResBase* r) { DRUFontItem_Save(r, ITEM); }, VKT_CMD_DRUFONTITEM_SAVE, ITEM, 0, {}},
      {"DRUFontItem_getData", [](CXResBase* r) { _VKT_DRUFONT_ITEMINFO i; DRUFontItem_getData(r, ITEM, i); }, VKT_CMD_DRUFONTITEM_GET_DATA, ITEM, 0, {}},
      {"DRUFontItem_setData", [](CXResBase* r) { _VKT_DRUFONT_ITEMINFO i; i.width = L"16"; DRUFontItem_setData(r, ITEM, i); }, VKT_CMD_DRUFONTITEM_SET_DATA, ITEM, 0, {{2056, txt(L"16")}}},
      {"DRUFontItem_getFilePath", [](CXResBase* r) { DRUFontItem_getFilePath(r, ITEM, gText); }, VKT_CMD_DRUFONTITEM_FILE, ITEM, 0, {}},
      {"IMECate_getChildrenName", [](CXResBase* r) { IMECate_getChildrenName(r, CAT, gDeque); }, vktCateWord(VKT_CATE_IME, VKT_OP_ENGINECATE_NAMES), CAT, 0, {}},
      {"IMECate_NewItem", [](CXResBase* r) { IMECate_NewItem(r, CAT, _VKT_IME_ITEMDATA{}); }, VKT_CMD_IMECATE_NEW_ITEM, CAT, 0, {}},
      {"IMECate_deleteItem", [](CXResBase* r) { IMECate_deleteItem(r, ITEM); }, vktCateWord(VKT_CATE_IME, VKT_OP_ENGINECATE_DELETE), ITEM, 0, {}},
      {"IMECate_Save", [](CXResBase* r) { IMECate_Save(r, CAT); }, VKT_CMD_IMECATE_SAVE, CAT, 0, {{0, txt(L"")}}},
      {"IMECate_GetVendorItem", [](CXResBase* r) { std::vector<_VKT_VENDOR_INFO> v; IMECate_GetVendorItem(r, CAT, v); }, VKT_CMD_IMECATE_GET_VENDORS, CAT, 0, {}},
      {"IMECate_SetVendorItem", [](CXResBase* r) { IMECate_SetVendorItem(r, CAT, std::vector<_VKT_VENDOR_INFO>(2)); }, VKT_CMD_IMECATE_SET_VENDORS, CAT, 2, {}},
      {"HandwritingCate_getChildrenName", [](CXResBase* r) { HandwritingCate_getChildrenName(r, CAT, gDeque); }, vktCateWord(VKT_CATE_HANDWRITING, VKT_OP_ENGINECATE_NAMES), CAT, 0, {}},
      {"HandwritingCate_NewItem", [](CXResBase* r) { HandwritingCate_NewItem(r, CAT, _VKT_HANDWRITING_ITEMDATA{}); }, VKT_CMD_HWCATE_NEW_ITEM, CAT, 0, {}},
      {"HandwritingCate_deleteItem", [](CXResBase* r) { HandwritingCate_deleteItem(r, ITEM); }, vktCateWord(VKT_CATE_HANDWRITING, VKT_OP_ENGINECATE_DELETE), ITEM, 0, {}},
      {"HandwritingCate_Save", [](CXResBase* r) { HandwritingCate_Save(r, CAT, L"hw.xml"); }, VKT_CMD_HWCATE_SAVE, CAT, 0, {{0, txt(L"hw.xml")}}},
      {"HandwritingCate_GetVendorItem", [](CXResBase* r) { std::vector<_VKT_VENDOR_INFO> v; HandwritingCate_GetVendorItem(r, CAT, v); }, VKT_CMD_HWCATE_GET_VENDORS, CAT, 0, {}},
      {"HandwritingCate_SetVendorItem", [](CXResBase* r) { HandwritingCate_SetVendorItem(r, CAT, {}); }, VKT_CMD_HWCATE_SET_VENDORS, CAT, 0, {}},
      {"IMEItem_getInfo", [](CXResBase* r) { IMEItem_getInfo(r, ITEM, gInfo); }, VKT_CMD_IMEITEM_INFO, ITEM, 0, {}},
      {"IMEItem_Save", [](CXResBase* r) { IMEItem_Save(r, ITEM); }, VKT_CMD_IMEITEM_SAVE, ITEM, 0, {}},
      {"IMEItem_getData", [](CXResBase* r) { _VKT_IME_ITEMINFO i; IMEItem_getData(r, ITEM, i); }, VKT_CMD_IMEITEM_GET_DATA, ITEM, 0, {}},
      {"IMEItem_setData", [](CXResBase* r) { _VKT_IME_ITEMINFO i; i.vendor = L"V"; i.folder = L"F"; IMEItem_setData(r, ITEM, i); }, VKT_CMD_IMEITEM_SET_DATA, ITEM, 0, {{1040, txt(L"V")}, {4112, txt(L"F")}}},
      {"IMEItem_getFilePath", [](CXResBase* r) { IMEItem_getFilePath(r, ITEM, gText); }, VKT_CMD_IMEITEM_FILE, ITEM, 0, {}},
      {"HandwritingItem_getInfo", [](CXResBase* r) { HandwritingItem_getInfo(r, ITEM, gInfo); }, vktItemWord(VKT_CATE_HANDWRITING, VKT_OP_ENGINEITEM_INFO), ITEM, 0, {}},
      {"HandwritingItem_Save", [](CXResBase* r) { HandwritingItem_Save(r, ITEM); }, VKT_CMD_HWITEM_SAVE, ITEM, 0, {}},
      {"HandwritingItem_getData", [](CXResBase* r) { _VKT_HANDWRITING_ITEMINFO i; HandwritingItem_getData(r, ITEM, i); }, VKT_CMD_HWITEM_GET_DATA, ITEM, 0, {}},
      {"HandwritingItem_setData", [](CXResBase* r) { _VKT_HANDWRITING_ITEMINFO i; i.description = L"D"; HandwritingItem_setData(r, ITEM, i); }, VKT_CMD_HWITEM_SET_DATA, ITEM, 0, {{1552, txt(L"D")}}},
      {"HandwritingItem_getFilePath", [](CXResBase* r) { HandwritingItem_getFilePath(r, ITEM, gText); }, vktItemWord(VKT_CATE_HANDWRITING, VKT_OP_ENGINEITEM_FILE), ITEM, 0, {}},
      {"ThirdCate_getChildrenName", [](CXResBase* r) { ThirdCate_getChildrenName(r, CAT, gDeque); }, VKT_CMD_THIRDCATE_NAMES, CAT, 0, {}},
      {"ThirdCate_NewItem", [](CXResBase* r) { ThirdCate_NewItem(r, CAT, _VKT_THIRD_ITEMDATA{}); }, VKT_CMD_THIRDCATE_NEW_ITEM, CAT, 0, {}},
      {"ThirdCate_deleteItem", [](CXResBase* r) { ThirdCate_deleteItem(r, ITEM); }, VKT_CMD_THIRDCATE_DELETE, ITEM, 0, {}},
      {"ThirdItem_getInfo", [](CXResBase* r) { ThirdItem_getInfo(r, ITEM, gInfo); }, VKT_CMD_THIRDITEM_INFO, ITEM, 0, {}},
      {"ThirdItem_getData", [](CXResBase* r) { _VKT_THIRD_ITEMINFO i; ThirdItem_getData(r, ITEM, i); }, VKT_CMD_THIRDITEM_GET_DATA, ITEM, 0, {}},
      {"ThirdItem_setData", [](CXResBase* r) { _VKT_THIRD_ITEMINFO i; i.id = L"ID"; i.source = L"s.c"; i.compileOptions = {L"A", L"B"}; ThirdItem_setData(r, ITEM, i); },
       VKT_CMD_THIRDITEM_SET_DATA, ITEM, 0, {{0, u32(0)}, {512, txt(L"s.c")}, {3588 + sizeof(void*) - 4, u32(2)}}},
      {"ThirdItem_Save", [](CXResBase* r) { ThirdItem_Save(r, ITEM); }, VKT_CMD_THIRDITEM_SAVE, ITEM, 0, {}},
      {"ThirdItem_getFilePath", [](CXResBase* r) { ThirdItem_getFilePath(r, ITEM, gText); }, VKT_CMD_THIRDITEM_FILE, ITEM, 0, {}},
  };
}

// VDD, theme and setting calls. VDD and theme categories share one set of source operations under
// types 7 and 0B, so renaming is 0x0407000D for one and 0x040B000D for the other. Theme items need
// two names, the theme at 0 and the record id at 2048. VDDItem_getRecord and ThemeItem_getRecord
// take the id from the record that is passed in to be filled, so a caller has to set it first.
std::vector<Row> vddThemeSettingRows() {
  // Setting requests put the kind at 0 and the node at 4, the reverse of the parameter order:
  // SettingCate_getValue is called with node 4 and kind 16 and expects 16 first. Value bytes
  // follow at 8 without a terminator. The array calls hold their last number at 3616.
  // VDDItem_getRecordCO with Side::Active sends the delta options word, while
  // ThemeItem_getRecordCO with Side::Base sends the base options word.
  return {
      {"VDDCate_newItem", [](CXResBase* r) { VDDCate_newItem(r, CAT, L"n", L"a", L"b", L"c"); }, vktCateWord(VKT_CATE_VDD, VKT_OP_SOURCECATE_NEW_ITEM), CAT, 0, {}},
      {"VDDCate_save", [](CXResBase* r) { VDDCate_save(r, CAT); }, vktCateWord(VKT_CATE_VDD, VKT_OP_SOURCECATE_SAVE), CAT, 0, {}},
      {"VDDCate_deleteItem", [](CXResBase* r) { VDDCate_deleteItem(r, ITEM); }, vktCateWord(VKT_CATE_VDD, VKT_OP_SOURCECATE_DELETE), ITEM, 0, {}},
      {"VDDCate_getIncPath", [](CXResBase* r) { VDDCate_getIncPath(r, CAT, gDeque); }, vktCateWord(VKT_CATE_VDD, VKT_OP_SOURCECATE_GET_INC_PATHS), CAT, 0, {}},
      {"VDDCate_setIncPath", [](CXResBase* r) { VDDCate_setIncPath(r, CAT, {L"i"}); }, vktCateWord(VKT_CATE_VDD, VKT_OP_SOURCECATE_SET_INC_PATHS), CAT, 1, {}},
      {"VDDCate_getIncFile", [](CXResBase* r) { VDDCate_getIncFile(r, CAT, gDeque); }, vktCateWord(VKT_CATE_VDD, VKT_OP_SOURCECATE_GET_INC_FILES), CAT, 0, {}},
      {"VDDCate_setIncFile", [](CXResBase* r) { VDDCate_setIncFile(r, CAT, {L"i", L"j"}); }, vktCateWord(VKT_CATE_VDD, VKT_OP_SOURCECATE_SET_INC_FILES), CAT, 2, {}},
      {"VDDCate_getClOpt", [](CXResBase* r) { VDDCate_getClOpt(r, CAT, gDeque); }, vktCateWord(VKT_CATE_VDD, VKT_OP_SOURCECATE_GET_CL_OPTIONS), CAT, 0, {}},
      {"VDDCate_setClOpt", [](CXResBase* r) { VDDCate_setClOpt(r, CAT, {}); }, vktCateWord(VKT_CATE_VDD, VKT_OP_SOURCECATE_SET_CL_OPTIONS), CAT, 0, {}},
      {"VDDCate_moveItem", [](CXResBase* r) { VDDCate_moveItem(r, CAT, L"\\a", L"\\b"); }, vktCateWord(VKT_CATE_VDD, VKT_OP_SOURCECATE_MOVE), CAT, 0, {{0, txt(L"\\a")}, {520, txt(L"\\b")}}},
      {"VDDCate_CleanCus", [](CXResBase* r) { VDDCate_CleanCus(r, CAT, gBuild); }, vktCateWord(VKT_CATE_VDD, VKT_OP_SOURCECATE_CLEAN_CUS), CAT, 1, {{12, txt(L"\\Solution\\Gold")}}},
      {"VDDCate_renameItem", [](CXResBase* r) { VDDCate_renameItem(r, CAT, L"a", L"b"); }, vktCateWord(VKT_CATE_VDD, VKT_OP_SOURCECATE_RENAME), CAT, 0, {{0, txt(L"a")}, {2048, txt(L"b")}}},
      {"ThemeCate_newItem", [](CXResBase* r) { ThemeCate_newItem(r, CAT, L"n", L"a", L"b", L"c"); }, vktCateWord(VKT_CATE_THEME, VKT_OP_SOURCECATE_NEW_ITEM), CAT, 0, {}},
      {"ThemeCate_save", [](CXResBase* r) { ThemeCate_save(r, CAT); }, vktCateWord(VKT_CATE_THEME, VKT_OP_SOURCECATE_SAVE), CAT, 0, {}},
      {"ThemeCate_deleteItem", [](CXResBase* r) { ThemeCate_deleteItem(r, ITEM); }, vktCateWord(VKT_CATE_THEME, VKT_OP_SOURCECATE_DELETE), ITEM, 0, {}},
      {"ThemeCate_getIncPath", [](CXResBase* r) { ThemeCate_getIncPath(r, CAT, gDeque); }, vktCateWord(VKT_CATE_THEME, VKT_OP_SOURCECATE_GET_INC_PATHS), CAT, 0, {}},
      {"ThemeCate_setIncPath", [](CXResBase* r) { ThemeCate_setIncPath(r, CAT, {L"i"}); }, vktCateWord(VKT_CATE_THEME, VKT_OP_SOURCECATE_SET_INC_PATHS), CAT, 1, {}},
      {"ThemeCate_getIncFile", [](CXResBase* r) { ThemeCate_getIncFile(r, CAT, gDeque); }, vktCateWord(VKT_CATE_THEME, VKT_OP_SOURCECATE_GET_INC_FILES), CAT, 0, {}},
      {"ThemeCate_setIncFile", [](CXResBase* r) { ThemeCate_setIncFile(r, CAT, {L"i"}); }, vktCateWord(VKT_CATE_THEME, VKT_OP_SOURCECATE_SET_INC_FILES), CAT, 1, {}},
      {"ThemeCate_getClOpt", [](CXResBase* r) { ThemeCate_getClOpt(r, CAT, gDeque); }, vktCateWord(VKT_CATE_THEME, VKT_OP_SOURCECATE_GET_CL_OPTIONS), CAT, 0, {}},
      {"ThemeCate_setClOpt", [](CXResBase* r) { ThemeCate_setClOpt(r, CAT, {L"o"}); }, vktCateWord(VKT_CATE_THEME, VKT_OP_SOURCECATE_SET_CL_OPTIONS), CAT, 1, {}},
      {"ThemeCate_moveItem", [](CXResBase* r) { ThemeCate_moveItem(r, CAT, L"\\a", L"\\b"); }, vktCateWord(VKT_CATE_THEME, VKT_OP_SOURCECATE_MOVE), CAT, 0, {{520, txt(L"\\b")}}},
      {"ThemeCate_CleanCus", [](CXResBase* r) { ThemeCate_CleanCus(r, CAT, gBuild); }, vktCateWord(VKT_CATE_THEME, VKT_OP_SOURCECATE_CLEAN_CUS), CAT, 1, {}},
      {"ThemeCate_renameItem", [](CXResBase* r) { ThemeCate_renameItem(r, CAT, L"a", L"b"); }, vktCateWord(VKT_CATE_THEME, VKT_OP_SOURCECATE_RENAME), CAT, 0, {{2048, txt(L"b")}}},
      {"VDDItem_sendRecord", [](CXResBase* r) { VDDItem_sendRecord(r, ITEM, _VKT_VDD_RECORD{}); }, VKT_CMD_VDDITEM_SEND_RECORD, ITEM, 0, {}},
      {"VDDItem_save", [](CXResBase* r) { VDDItem_save(r, ITEM); }, VKT_CMD_VDDITEM_SAVE, ITEM, 0, {}},
      {"VDDItem_getFilePath", [](CXResBase* r) { VDDItem_getFilePath(r, ITEM, gText); }, VKT_CMD_VDDITEM_FILE_PATH, ITEM, 0, {}},
      {"VDDItem_getList", [](CXResBase* r) { VDDItem_getList(r, ITEM, gList); }, VKT_CMD_VDDITEM_RECORD_LIST, ITEM, 0, {}},
      {"VDDItem_getRecord", [](CXResBase* r) { _VKT_VDD_RECORD rec{}; rec.id[0] = u'V'; VDDItem_getRecord(r, ITEM, rec); }, VKT_CMD_VDDITEM_RECORD, ITEM, 0, {{0, txt(L"V")}}},
      {"VDDItem_getRecordCO", [](CXResBase* r) { VDDItem_getRecordCO(r, ITEM, Side::Active, L"V", gDeque); }, VKT_CMD_VDDITEM_DELTA_OPTIONS, ITEM, 0, {{0, txt(L"V")}}},
      {"VDDItem_syncRecord", [](CXResBase* r) { VDDItem_syncRecord(r, ITEM, std::vector<_VKT_VDD_SYNCINFO>(2)); }, VKT_CMD_VDDITEM_SYNC, ITEM, 2, {}},
      {"ThemeItem_sendRecord", [](CXResBase* r) { ThemeItem_sendRecord(r, ITEM, _VKT_THEME_RECORD{}); }, VKT_CMD_THEMEITEM_SEND_RECORD, ITEM, 0, {}},
      {"ThemeItem_save", [](CXResBase* r) { ThemeItem_save(r, ITEM); }, VKT_CMD_THEMEITEM_SAVE, ITEM, 0, {}},
      {"ThemeItem_getFilePath", [](CXResBase* r) { ThemeItem_getFilePath(r, ITEM, gText); }, VKT_CMD_THEMEITEM_FILE_PATH, ITEM, 0, {}},
      {"ThemeItem_getRecordList", [](CXResBase* r) { ThemeItem_getRecordList(r, ITEM, L"", gList); }, VKT_CMD_THEMEITEM_RECORD_LIST, ITEM, 0, {{0, txt(L"")}}},
      {"ThemeItem_getRecord", [](CXResBase* r) { _VKT_THEME_RECORD rec{}; rec.id[0] = u'R'; ThemeItem_getRecord(r, ITEM, L"T", rec); }, VKT_CMD_THEMEITEM_RECORD, ITEM, 0, {{0, txt(L"T")}, {2048, txt(L"R")}}},
      {"ThemeItem_getRecordCO", [](CXResBase* r) { ThemeItem_getRecordCO(r, ITEM, Side::Base, L"T", L"R", gDeque); }, VKT_CMD_THEMEITEM_BASE_OPTIONS, ITEM, 0, {{0, txt(L"T")}, {2048, txt(L"R")}}},
      {"ThemeItem_syncRecord", [](CXResBase* r) { ThemeItem_syncRecord(r, ITEM, L"T", {}); }, VKT_CMD_THEMEITEM_SYNC, ITEM, 0, {{2048, txt(L"T")}}},
      {"ThemeItem_getThemeList", [](CXResBase* r) { ThemeItem_getThemeList(r, ITEM, gList); }, VKT_CMD_THEMEITEM_THEME_LIST, ITEM, 0, {}},
      {"ThemeItem_getInfo", [](CXResBase* r) { ThemeItem_getInfo(r, ITEM, gInfo); }, VKT_CMD_THEMEITEM_NODE_INFO, ITEM, 0, {}},
      {"SettingCate_getRoot", [](CXResBase* r) { SettingCate_getRoot(r, CAT); }, VKT_CMD_SETTINGCATE_ROOT, CAT, 0, {}},
      {"SettingCate_getNodeData", [](CXResBase* r) { _VKT_SETTING_NODEDATA d; SettingCate_getNodeData(r, CAT, 4, d); }, VKT_CMD_SETTINGCATE_NODE_DATA, CAT, 0, {{0, u32(4)}}},
      {"SettingCate_getChildren", [](CXResBase* r) { std::vector<_VKT_SETTING_NODEDATA> v; SettingCate_getChildren(r, CAT, 4, v); }, VKT_CMD_SETTINGCATE_CHILDREN, CAT, 0, {{0, u32(4)}}},
      {"SettingCate_getNodeCodeData", [](CXResBase* r) { SettingCate_getNodeCodeData(r, CAT, 4, gText); }, VKT_CMD_SETTINGCATE_NODE_CODE, CAT, 0, {{0, u32(4)}}},
      {"SettingCate_moveItem", [](CXResBase* r) { SettingCate_moveItem(r, CAT, L"\\a", L"\\b"); }, VKT_CMD_SETTINGCATE_MOVE_ITEM, CAT, 0, {{520, txt(L"\\b")}}},
      {"SettingCate_getValue", [](CXResBase* r) { char b[4]; SettingCate_getValue(r, CAT, 4, 16, b, 4); }, VKT_CMD_SETTINGCATE_GET_VALUE, CAT, 0, {{0, u32(16)}, {4, u32(4)}}},
      {"SettingCate_setValue", [](CXResBase* r) { SettingCate_setValue(r, CAT, 4, 1, "ab", 2); }, VKT_CMD_SETTINGCATE_SET_VALUE, CAT, 0, {{0, u32(1)}, {4, u32(4)}, {8, {'a', 'b'}}}},
      {"SettingCate_save", [](CXResBase* r) { SettingCate_save(r, CAT); }, VKT_CMD_SETTINGCATE_SAVE, CAT, 0, {}},
      {"SettingCate_addSubNode", [](CXResBase* r) { SettingCate_addSubNode(r, CAT, 4, 3, "x", 1); }, VKT_CMD_SETTINGCATE_ADD_SUB_NODE, CAT, 0, {{0, u32(3)}, {4, u32(4)}, {8, {'x'}}}},
      {"SettingCate_deleteNode", [](CXResBase* r) { SettingCate_deleteNode(r, CAT, 4); }, VKT_CMD_SETTINGCATE_DELETE_NODE, CAT, 0, {{0, u32(0)}, {4, u32(4)}}},
      {"SettingCate_getInputModuleString", [](CXResBase* r) { SettingCate_getInputModuleString(r, CAT, gList); }, VKT_CMD_SETTINGCATE_INPUT_MODULES, CAT, 0, {}},
      {"SettingCate_getDataTypeList", [](CXResBase* r) { SettingCate_getDataTypeList(r, CAT, gDeque); }, VKT_CMD_SETTINGCATE_DATA_TYPES, CAT, 0, {}},
      {"SettingCate_getEnumTypeList", [](CXResBase* r) { std::vector<_VKT_SETTING_ENUMLIST_NODEVALUE> v; SettingCate_getEnumTypeList(r, CAT, L"e", v); }, VKT_CMD_SETTINGCATE_ENUM_VALUES, CAT, 0, {{0, txt(L"e")}}},
      {"SettingCate_calculateStatementValue", [](CXResBase* r) { SettingCate_calculateStatementValue(r, CAT, L"1+2", gLong); }, VKT_CMD_SETTINGCATE_CALCULATE, CAT, 0, {{0, txt(L"1+2")}}},
      {"SettingCate_reload", [](CXResBase* r) { SettingCate_reload(r, CAT, 1); }, VKT_CMD_SETTINGCATE_RELOAD, CAT, 0, {{0, {1}}}},
      {"SettingCate_sync", [](CXResBase* r) { SettingCate_sync(r, CAT, std::vector<_VKT_SETTING_SYNCINFO>(2)); }, VKT_CMD_SETTINGCATE_SYNC, CAT, 2, {}},
      {"SettingCate_getInfo", [](CXResBase* r) { SettingCate_getInfo(r, CAT, gInfo); }, VKT_CMD_SETTINGCATE_NODE_INFO, CAT, 0, {}},
      {"SettingCate_findInitializerValueNode", [](CXResBase* r) { _VKT_SETTING_VALUEINFO v{}; v.initializer = 8; SettingCate_findInitializerValueNode(r, CAT, v); }, VKT_CMD_SETTINGCATE_MEMBER_DECLARATOR, CAT, 0, {{0, u32(8)}}},
      {"SettingCate_gGetDeclaratorInfo", [](CXResBase* r) { _VKT_SETTING_DECLARATORINFO d; SettingCate_gGetDeclaratorInfo(r, CAT, 4, d); }, VKT_CMD_SETTINGCATE_DECLARATOR_INFO, CAT, 0, {{0, u32(4)}}},
      {"SettingCate_getDataTypeNodeData", [](CXResBase* r) { _VKT_SETTING_NODEDATA d; SettingCate_getDataTypeNodeData(r, CAT, L"T", d); }, VKT_CMD_SETTINGCATE_DATA_TYPE_NODE_DATA, CAT, 0, {{0, txt(L"T")}}},
      {"SettingCate_getDeclaratorDimNB", [](CXResBase* r) { SettingCate_getDeclaratorDimNB(r, CAT, 4, gInt); }, VKT_CMD_SETTINGCATE_DIMENSION_COUNT, CAT, 0, {{0, u32(4)}}},
      {"SettingCate_getValueDim", [](CXResBase* r) { SettingCate_getValueDim(r, CAT, 4, gInt); }, VKT_CMD_SETTINGCATE_VALUE_DIM, CAT, 0, {{0, u32(4)}}},
      {"SettingCate_getValueDimIndex", [](CXResBase* r) { SettingCate_getValueDimIndex(r, CAT, 4, gInt); }, VKT_CMD_SETTINGCATE_VALUE_INDEX, CAT, 0, {{0, u32(4)}}},
      {"SettingCate_getValueDeclarator", [](CXResBase* r) { SettingCate_getValueDeclarator(r, CAT, 4); }, VKT_CMD_SETTINGCATE_VALUE_DECLARATOR, CAT, 0, {{0, u32(4)}}},
      {"SettingCate_getInitializerValue", [](CXResBase* r) { SettingCate_getInitializerValue(r, CAT, 4, L"a\\b"); }, VKT_CMD_SETTINGCATE_INITIALIZER_VALUE, CAT, 0, {{0, u32(4)}, {4, txt(L"a\\b")}}},
      {"SettingCate_getReference", [](CXResBase* r) { std::vector<_VKT_SETTING_REFINFO> v; SettingCate_getReference(r, CAT, 4, v); }, VKT_CMD_SETTINGCATE_REFERENCES, CAT, 0, {{0, u32(4)}}},
      {"SettingCate_move", [](CXResBase* r) { SettingCate_move(r, CAT, 1, 2, 3); }, VKT_CMD_SETTINGCATE_MOVE, CAT, 0, {{0, u32(1)}, {4, u32(2)}, {8, u32(3)}}},
      {"SettingCate_existedDataZone", [](CXResBase* r) { SettingCate_existedDataZone(r, CAT, L"Z"); }, VKT_CMD_SETTINGCATE_DATA_ZONE, CAT, 0, {{0, txt(L"Z")}}},
      {"SettingItem_save", [](CXResBase* r) { SettingItem_save(r, ITEM); }, VKT_CMD_SETTINGITEM_SAVE, ITEM, 0, {}},
      {"SettingItem_getRoot", [](CXResBase* r) { SettingItem_getRoot(r, ITEM); }, VKT_CMD_SETTINGITEM_ROOT, ITEM, 0, {}},
      {"SettingItem_getNodeData", [](CXResBase* r) { _VKT_SETTING_NODEDATA d; SettingItem_getNodeData(r, ITEM, 4, d); }, VKT_CMD_SETTINGITEM_NODE_DATA, ITEM, 0, {{0, u32(4)}}},
      {"SettingItem_getChildren", [](CXResBase* r) { std::vector<_VKT_SETTING_NODEDATA> v; SettingItem_getChildren(r, ITEM, 4, v); }, VKT_CMD_SETTINGITEM_CHILDREN, ITEM, 0, {{0, u32(4)}}},
      {"SettingItem_getNodeCodeData", [](CXResBase* r) { SettingItem_getNodeCodeData(r, ITEM, 4, gText); }, VKT_CMD_SETTINGITEM_NODE_CODE, ITEM, 0, {{0, u32(4)}}},
      {"SettingItem_getValue", [](CXResBase* r) { char b[2] = {}; SettingItem_getValue(r, ITEM, 4, 1, b, 2); }, VKT_CMD_SETTINGITEM_GET_VALUE, ITEM, 0, {{0, u32(1)}, {4, u32(4)}}},
      {"SettingItem_setValue", [](CXResBase* r) { SettingItem_setValue(r, ITEM, 4, 16, "q", 1); }, VKT_CMD_SETTINGITEM_SET_VALUE, ITEM, 0, {{0, u32(16)}, {4, u32(4)}, {8, {'q'}}}},
      {"SettingItem_addSubNode", [](CXResBase* r) { SettingItem_addSubNode(r, ITEM, 4, 3, nullptr, 0); }, VKT_CMD_SETTINGITEM_ADD_SUB_NODE, ITEM, 0, {{0, u32(3)}, {4, u32(4)}}},
      {"SettingItem_deleteNode", [](CXResBase* r) { SettingItem_deleteNode(r, ITEM, 4); }, VKT_CMD_SETTINGITEM_DELETE_NODE, ITEM, 0, {{4, u32(4)}}},
      {"SettingItem_getArrayValue", [](CXResBase* r) { SettingItem_getArrayValue(r, ITEM, 4, gList, 9); }, VKT_CMD_SETTINGITEM_GET_ARRAY, ITEM, 0, {{4, u32(4)}, {3616, u32(9)}}},
      {"SettingItem_setArrayValue", [](CXResBase* r) { SettingItem_setArrayValue(r, ITEM, 4, {L"1", L"2"}, 9); }, VKT_CMD_SETTINGITEM_SET_ARRAY, ITEM, 2, {{0, u32(0)}, {4, u32(4)}, {3616, u32(9)}}},
      {"SettingItem_sync", [](CXResBase* r) { SettingItem_sync(r, ITEM, {}); }, VKT_CMD_SETTINGITEM_SYNC, ITEM, 0, {}},
      {"SettingItem_getMainStructId", [](CXResBase* r) { SettingItem_getMainStructId(r, ITEM); }, VKT_CMD_SETTINGITEM_MAIN_STRUCT, ITEM, 0, {}},
      {"SettingItem_getMainInitializerId", [](CXResBase* r) { SettingItem_getMainInitializerId(r, ITEM); }, VKT_CMD_SETTINGITEM_MAIN_INITIALIZER, ITEM, 0, {}},
      {"SettingItem_getHeadTextId", [](CXResBase* r) { SettingItem_getHeadTextId(r, ITEM); }, VKT_CMD_SETTINGITEM_HEAD_TEXT, ITEM, 0, {}},
      {"SettingItem_getTailTextId", [](CXResBase* r) { SettingItem_getTailTextId(r, ITEM); }, VKT_CMD_SETTINGITEM_TAIL_TEXT, ITEM, 0, {}},
      {"SettingItem_getInitializerValueInfo", [](CXResBase* r) { _VKT_SETTING_VALUEINFO v; SettingItem_getInitializerValueInfo(r, ITEM, 4, v); }, VKT_CMD_SETTINGITEM_INIT_VALUE_INFO, ITEM, 0, {{0, u32(4)}}},
      {"SettingItem_createInitializer", [](CXResBase* r) { _VKT_SETTING_INITIALIZERINFO i{}; i.node = 6; SettingItem_createInitializer(r, ITEM, i); }, VKT_CMD_SETTINGITEM_CREATE_INITIALIZER, ITEM, 0, {{0, u32(6)}}},
  };
}

// Runs the row tables. Each table has a test of its own, so a row that stops one table leaves the
// others to run, and each begins with a freshly set build context.
class CallTable : public ::testing::Test {
 protected:
  void SetUp() override {
    // gBuild is global, so it is wiped before the fields are set. Leftovers from an earlier test
    // would otherwise travel inside the context bytes of the build requests.
    gBuild = {};
    // Gives the context a non-zero start, so that the Solution_BuildAll row can tell from u32(1)
    // at offset 0 that the context was really copied into the request.
    gBuild.buildFlag = 1;
    // Serves two checks: the path that some build calls address, and the text at offset 12 of the
    // context that they send along.
    plat::copyToField(gBuild.nodePath, 260, L"\\Solution\\Gold");
  }
  // Plays each row against a recorder and compares the first request with the row. Mismatches in
  // word, path, count or bytes are reported and the loop goes on, so one run lists the deviating
  // rows together. Only a row that sends nothing ends the loop early.
  void check(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      // Adds the wrapper's name to each failure reported in this pass of the loop. The checks
      // below are shared by the rows, so their own position would not tell which call failed.
      SCOPED_TRACE(row.name);
      // A new recorder per row, so the front of sent is this row's request and not one left by the
      // row before.
      RecordingRoot root;
      row.call(&root);
      // Has to be an ASSERT. Calling front() on an empty vector is undefined, so check returns
      // here and the remaining rows of this table are not run.
      ASSERT_FALSE(root.sent.empty());
      // Calls that send more than once are judged here by their first request alone.
      // ResGroup_existedImage, for example, is expected at \Solution\system, and its second
      // question to \Solution\default is covered further down.
      const Sent& s = root.sent.front();
      // The streamed copy repeats the word that was sent in hexadecimal, since the default message
      // prints both numbers in decimal, where level, type and code cannot be read off.
      EXPECT_EQ(s.request->command, row.word) << std::hex << s.request->command;
      EXPECT_EQ(s.path(), row.path);
      // Matters for the array calls: the receiver learns from this count how many elements to
      // read. A wrapper that sends the right array with a wrong count would otherwise pass.
      EXPECT_EQ(s.request->argCount, row.argCount);
      for (const Arg& arg : row.args) {
        // Copies as many bytes from the argument area as the row expects and compares them as a
        // whole. For {2048, txt(L"B")} these are the four bytes 2048 to 2051: 42 00 00 00. The
        // offset goes into the message because a row may list several stretches.
        EXPECT_EQ(Bytes(s.request->args + arg.offset, s.request->args + arg.offset + arg.bytes.size()), arg.bytes)
            << "at +" << arg.offset;
      }
    }
  }
};

// The rows are built when the test runs and handed over by reference, so the temporary vector
// lives until check has returned.
TEST_F(CallTable, SolutionGroupAndProjectCalls) { check(solutionRows()); }
TEST_F(CallTable, BaseCommandCalls) { check(baseRows()); }
TEST_F(CallTable, MenuAndPlmnCalls) { check(menuPlmnRows()); }
TEST_F(CallTable, ImageAndMelodyCalls) { check(mediaRows()); }
TEST_F(CallTable, FontAndEngineCalls) { check(fontEngineRows()); }
// The largest group of fixed offsets after the font table. When a setting struct changes its
// layout, this is the test expected to fail first.
TEST_F(CallTable, ViewDefinitionThemeAndSettingCalls) { check(vddThemeSettingRows()); }

// ----- calls with a logic of their own ---------------------------------------------------------

// Writes `count` text records into a reply, or asks for the room they need.
VKT_RESULT answerTexts(std::uint8_t* reply, std::uint32_t size, const std::vector<std::wstring>& texts) {
  // The header sits at the front of the reply buffer and the records behind it. Helpers find both
  // places, so the scripts do not depend on the header's size.
  auto* header = vktReplyHeader(reply);
  // Set before the size check, because the caller needs this number exactly when the answer does
  // not fit. It is what a second send with a larger buffer is based on.
  header->bytesNeeded = vktReplyBytesNeeded(texts.size(), sizeof(_VKT_STRING_RECORD));
  // Leaves before a record is written. The buffer is smaller than the texts need, so copying them
  // would run past its end.
  if (header->bytesNeeded > size) return VKT_ERR_BUFFER_TOO_SMALL;
  // Tells the reader how many records are valid. With an empty list it is 0 and the loop below
  // does not run, which makes an empty answer a success.
  header->recordCount = texts.size();
  // Record i begins i * 2048 bytes into the record area, since each holds 1024 units of two bytes.
  // Record 3, for instance, starts at 6144.
  for (std::size_t i = 0; i < texts.size(); ++i)
    plat::copyToField(reinterpret_cast<WCHAR*>(vktReplyRecords(reply) + i * 2048), 1024, texts[i]);
  return VKT_SUCCESS;
}

// Bad input has to be turned away in the client, before a request is sent. The refusals share one
// recorder, and a single check afterwards covers them together. The second half holds the
// counterparts: similar looking calls that have to go through.
TEST(CallLogic, RefusalsSendNothing) {
  RecordingRoot root;
  _VKT_BUILD_CONTEXT context{};
  // The input method type is refused here, while the DRU font type below is accepted. Together
  // they show that the call decides by type and not simply by whether the project can handle the
  // word.
  EXPECT_EQ(Project_buildCategory(&root, VKT_CATE_IME, context), VKT_ERR_UNSUCCESSFUL);
  // A new application is refused under the system group. The accepted counterpart at the end of
  // the test uses the default group.
  EXPECT_EQ(ResGroup_NewAP(&root, L"\\Solution\\system", L"P"), VKT_ERR_UNSUCCESSFUL);
  std::deque<std::unique_ptr<CVKTMelodyRecord>> records;
  // The side picks one of three words, for base, delta or active records. Both sides at once has
  // no word, so there is nothing that could be sent.
  EXPECT_EQ(MelodyItem_getRecordAll(&root, ITEM, Side::Both, records), VKT_ERR_UNSUCCESSFUL);
  // Without an object to fill the answer would have nowhere to go, so the null is caught before
  // the model is asked.
  EXPECT_EQ(ImageItem_getRecord(&root, ITEM, L"I", Side::Base, nullptr), VKT_ERR_UNSUCCESSFUL);
  // Otherwise valid arguments with an empty map: adding no groups counts as a failure, not as a
  // success that did nothing.
  EXPECT_EQ(Solution_AddThemeGroups(&root, L"\\Solution", L"g", {}, L"t"), VKT_ERR_UNSUCCESSFUL);
  // The value alone is as long as the whole argument area, and the kind and the node already take
  // its first 8 bytes, so it cannot fit. Copying it would write past the request. The temporary
  // vector lives until the end of the full expression, so the pointer is valid during the call.
  EXPECT_FALSE(SettingCate_setValue(&root, CAT, 1, 1, std::vector<char>(VKT_ARG_AREA_SIZE).data(), VKT_ARG_AREA_SIZE));
  std::vector<std::wstring> items;
  // A word for the item list is pinned in the table above, yet this call answers false without
  // sending it.
  EXPECT_FALSE(SettingCate_getItemList(&root, CAT, items));
  // Checked once for all the refusals above. A call that sent its request first and failed
  // afterwards would return the right value and still be caught here.
  EXPECT_TRUE(root.sent.empty());

  // The DRU-font type has a word the project does not know, but it is sent;
  // "\Solution\default" is taken in any case.
  EXPECT_EQ(Project_buildCategory(&root, VKT_CATE_DRUFONT, context), VKT_SUCCESS);
  // An ASSERT, because the next lines index the first element.
  ASSERT_EQ(root.sent.size(), 1u);
  EXPECT_EQ(root.sent[0].request->command, VKT_PRJ_BUILD_DRUFONT);
  // A category build is sent without a reply buffer. A handler for this word can therefore report
  // through its result code but has nowhere to write records.
  EXPECT_FALSE(root.sent[0].hadReply);
  EXPECT_EQ(ResGroup_NewAP(&root, L"\\SOLUTION\\Default", L"P"), VKT_SUCCESS);
  // Exactly one more than before, so the differently cased path was accepted and sent once.
  EXPECT_EQ(root.sent.size(), 2u);
}

// An id counts as existing if either the system or the default group has it. The test covers the
// three ways through: neither has it, system has it, and system fails while default has it.
TEST(CallLogic, RecordIdCheckAsksSystemThenDefault) {
  RecordingRoot root;
  // Captured by reference, so changing it later alters the script's answers without installing a
  // new script.
  bool systemHas = false;
  root.script = [&](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t) {
    // The script tells the two questions apart by path, since the command word is the same for
    // both groups.
    const bool system = plat::fromField(r.nodePath, 260) == L"\\Solution\\system";
    // The answer is the first byte of the record area, 1 for present and 0 for absent. The default
    // group is made to say no throughout this script, so a true result can only come from system.
    vktReplyRecords(reply)[0] = system ? systemHas : 0;
    return VKT_SUCCESS;
  };
  EXPECT_FALSE(ResGroup_existedImage(&root, L"IMG_A"));
  // Fixes the number of questions before they are indexed: with no hit the search ends after two
  // groups.
  ASSERT_EQ(root.sent.size(), 2u);
  EXPECT_EQ(root.sent[0].path(), L"\\Solution\\system");
  // The order matters as much as the pair. System is asked first, so a hit there saves the second
  // request, as the next block shows.
  EXPECT_EQ(root.sent[1].path(), L"\\Solution\\default");
  EXPECT_EQ(root.sent[1].request->command, VKT_GROUP_HAS_IMAGE_ID);

  root.sent.clear();
  systemHas = true;
  EXPECT_TRUE(ResGroup_existedImage(&root, L"IMG_A"));
  // One request: the positive answer from system ends the search and default is not asked.
  EXPECT_EQ(root.sent.size(), 1u);

  // A failing system group is asked past as well.
  root.sent.clear();
  // System now fails outright instead of saying no. The error must not end the search or become
  // the result, because default still knows the id.
  root.script = [](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t) {
    if (plat::fromField(r.nodePath, 260) == L"\\Solution\\system") return VKT_ERR_UNSUCCESSFUL;
    vktReplyRecords(reply)[0] = 1;
    return VKT_SUCCESS;
  };
  // Uses the melody call where the blocks above use the image call, so both wrappers are seen to
  // go on to the second group.
  EXPECT_TRUE(ResGroup_existedMelody(&root, L"MEL_A"));
  // Both groups were asked. With one request the true result could not have come from default.
  EXPECT_EQ(root.sent.size(), 2u);
}

// Setting item data sends a struct that holds pointers to arrays instead of the arrays themselves.
// The test plays the receiver, reads the arrays through these pointers and checks which parts of
// the caller's info are sent and which are left out.
TEST(CallLogic, ItemDataSetSendsSenderOwnedArrays) {
  RecordingRoot root;
  // Text is copied out into these while the script runs. The arrays belong to the sender, so their
  // pointers must not be kept for a look after the call has returned.
  std::vector<std::wstring> sources, pairs;
  // 99 is a value that the call cannot produce from this input. If the script were not run at all,
  // the count checks would fail instead of passing on a default of 0.
  std::uint32_t sourceCount = 99, pairCount = 99;
  root.script = [&](const _VKT_CMD_REQUEST& r, std::uint8_t*, std::uint32_t) {
    using D = _VKT_DRUFONT_ITEMDATA;
    D data;
    // The argument area is a plain run of bytes, so the struct is copied out instead of being read
    // through a cast pointer. The copy is shallow: its array members still point into the sender's
    // memory.
    std::memcpy(&data, r.args, sizeof data);
    sourceCount = data.sourceCount;
    pairCount = data.pairCount;
    // Reading through data.sources is valid here, because the wrapper has not returned and still
    // owns the array.
    for (std::uint32_t i = 0; i < data.sourceCount; ++i) sources.push_back(plat::fromField(data.sources[i], 1024));
    // Each pair repeats the name of its source. Joining both names with a colon lets one list
    // comparison check contents, pairing and order.
    for (std::uint32_t i = 0; i < data.pairCount; ++i)
      pairs.push_back(plat::fromField(data.pairs[i].source, 1024) + L":" + plat::fromField(data.pairs[i].dataArray, 1024));
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
    // compile in a lambda that returns a result.
    EXPECT_EQ(data.folder[0], 0);    // not sent
    EXPECT_EQ(data.language[0], 0);  // not sent
    // Height was set to 24 and width to 16, so a swap of the two fields would show up here.
    EXPECT_EQ(plat::fromField(data.height, 256), L"24");
    return VKT_SUCCESS;
  };
  _VKT_DRUFONT_ITEMINFO info;
  info.folder = L"/res/drufont/";
  info.language = L"ENGLISH";
  info.width = L"16";
  info.height = L"24";
  info.sources = {L"a.c"};
  // One source with three data arrays. The map entry is flattened into three pairs, a.c with x, y
  // and z, because the request has no nested lists.
  info.dataArrays[L"a.c"] = {L"x", L"y", L"z"};
  info.dataArrays[L"unlisted.c"] = {L"w"};  // no source of that name: not sent
  EXPECT_EQ(DRUFontItem_setData(&root, ITEM, info), VKT_SUCCESS);
  // Sources are counted from the sources list alone. The extra key in dataArrays does not add a
  // second one.
  EXPECT_EQ(sourceCount, 1u);
  // Three and not four: the w that belongs to unlisted.c is left out when the pairs are counted as
  // well as when they are written.
  EXPECT_EQ(pairCount, 3u);
  EXPECT_EQ(sources, std::vector<std::wstring>{L"a.c"});
  EXPECT_EQ(pairs, (std::vector<std::wstring>{L"a.c:x", L"a.c:y", L"a.c:z"}));
}

// The way back: the model answers with arrays it has allocated, and the client turns them into
// containers. The test checks how the lists are merged into an info that already has content, and
// how pairs are sorted under their sources.
TEST(CallLogic, ItemDataGetTakesAndReleasesReplyArrays) {
  RecordingRoot root;
  root.script = [](const _VKT_CMD_REQUEST&, std::uint8_t* reply, std::uint32_t) {
    // Zeroed, so the fields that the script does not set arrive as empty texts and null pointers
    // with a count of 0.
    _VKT_HANDWRITING_ITEMDATA data{};
    plat::copyToField(data.vendor, 256, L"V");
    // Allocated with the reply allocator and not freed in this script: ownership goes to the
    // receiver with the reply. A model handler has to use the same allocator, since the client
    // releases what it receives. Each element is 2048 bytes, that is 1024 two-byte units, which
    // the cast expresses as an array type.
    auto* languages = static_cast<WCHAR(*)[1024]>(vktAllocReplyArray(1, 2048));
    plat::copyToField(languages[0], 1024, L"ENGLISH");
    auto* sources = static_cast<WCHAR(*)[1024]>(vktAllocReplyArray(2, 2048));
    plat::copyToField(sources[0], 1024, L"a.c");
    plat::copyToField(sources[1], 1024, L"b.c");
    // Pairs are two texts side by side, so the element size is taken from the struct and not
    // written as a number.
    auto* pairs = static_cast<_VKT_DATAARRAY_PAIR*>(vktAllocReplyArray(2, sizeof(_VKT_DATAARRAY_PAIR)));
    plat::copyToField(pairs[0].source, 1024, L"a.c");
    plat::copyToField(pairs[0].dataArray, 1024, L"x");
    plat::copyToField(pairs[1].source, 1024, L"other.c");  // names no source: dropped
    plat::copyToField(pairs[1].dataArray, 1024, L"y");
    // Pointer and count belong together. The receiver sees nothing but these two, so a count
    // larger than the allocation would make it read past the array.
    data.languages = languages;
    data.languageCount = 1;
    data.sources = sources;
    data.sourceCount = 2;
    data.pairs = pairs;
    data.pairCount = 2;
    // Only the struct with its pointers goes into the reply buffer. The arrays stay where they
    // were allocated, so a long list does not make the reply larger.
    std::memcpy(vktReplyRecords(reply), &data, sizeof data);
    return VKT_SUCCESS;
  };
  _VKT_HANDWRITING_ITEMINFO info;
  // Filled beforehand to show what happens to existing content: new entries are appended.
  info.languages = {L"FRENCH"};
  EXPECT_EQ(HandwritingItem_getData(&root, ITEM, info), VKT_SUCCESS);
  EXPECT_EQ(info.vendor, L"V");
  // FRENCH was there before the call and stays in front. A caller that reuses an info object must
  // clear its lists to avoid collecting entries.
  EXPECT_EQ(info.languages, (std::deque<std::wstring>{L"FRENCH", L"ENGLISH"}));
  EXPECT_EQ(info.sources, (std::deque<std::wstring>{L"a.c", L"b.c"}));
  // The pair a.c with x is filed under its source, the reverse of the flattening done when data is
  // set.
  EXPECT_EQ(info.dataArrays[L"a.c"], std::deque<std::wstring>{L"x"});
  // b.c is a source without pairs. Reading it with operator[] also works for a missing key, so
  // this checks that there are no arrays, not that the key exists.
  EXPECT_TRUE(info.dataArrays[L"b.c"].empty());
  // Uses count, because operator[] would insert the missing key and hide the difference between
  // dropped and present but empty.
  EXPECT_EQ(info.dataArrays.count(L"other.c"), 0u);
}

// Here the reply buffer carries input: the entries are written to it before the send. Each entry
// has at least an angle of 32, an item of 260 and a theme type of 260 two-byte units, 1,104 bytes
// together. A hundred of them need 110,400 bytes or more, beyond the 65,536 that the list test
// below starts from.
TEST(CallLogic, ThemeGroupsBeyondTheCommonBufferGetABufferOfTheirOwn) {
  RecordingRoot root;
  // Stays 0 when the script turns the request down for lack of room, so the later check for 100
  // also proves that the entries fitted.
  std::uint32_t seen = 0;
  std::wstring lastItem;
  root.script = [&](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t size) {
    // As the solution reads them: argCount entries from the reply's start.
    if (std::uint64_t{r.argCount} * sizeof(_VKT_GROUPING_ENTRY) > size) return VKT_ERR_UNSUCCESSFUL;
    // Recorded after the size check, so it is the count of a request that can be read in full.
    seen = r.argCount;
    _VKT_GROUPING_ENTRY last;
    // Entry argCount - 1 is the last one, number 99 here. Looking at the last one tests the far
    // end of the buffer. The offset starts at the reply itself and not at vktReplyRecords, because
    // the entries stand where a reply would have its header.
    std::memcpy(&last, reply + (r.argCount - 1) * sizeof last, sizeof last);
    lastItem = plat::fromField(last.item, 260);
    return VKT_SUCCESS;
  };
  std::map<std::wstring, std::wstring> entries;
  // The keys run from 1000 to 1099. With the same number of digits throughout, the text order of
  // the map equals the number order, so the last entry is key 1099 with item G99.
  for (int i = 0; i < 100; ++i) entries[std::to_wstring(1000 + i)] = L"G" + std::to_wstring(i);
  EXPECT_EQ(Solution_AddThemeGroups(&root, L"\\Solution", L"grp", entries, L"type"), VKT_SUCCESS);
  EXPECT_EQ(seen, 100u);
  EXPECT_EQ(lastItem, L"G99");
  // The size announced with the buffer must cover the entries as well. The script checks against
  // that number, not against the memory really allocated.
  EXPECT_GE(root.sent[0].replySize, 100 * sizeof(_VKT_GROUPING_ENTRY));
}

// Calls that return a handle have no separate error result, so 0 must mean failure. The script
// deliberately leaves a handle in the reply while reporting an error, to show that the result code
// is looked at before the reply.
TEST(CallLogic, HandlesAreZeroUnlessTheModelAnswered) {
  RecordingRoot root;
  // Both this and write are captured by reference. The test changes them between calls and keeps
  // one script.
  VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
  bool write = true;
  root.script = [&](const _VKT_CMD_REQUEST&, std::uint8_t* reply, std::uint32_t) {
    if (write) {
      std::uint32_t handle = 77;
      // The same 77 is placed in two spots, because the calls differ in where they read it: at the
      // start of the record area or at byte 8 of the reply. One script can then serve them all.
      std::memcpy(vktReplyRecords(reply), &handle, 4);
      // The spot that SettingItem_addSubNode reads.
      std::memcpy(reply + 8, &handle, 4);
    }
    return answer;
  };
  _VKT_MENU_NEWNODE node{};
  // The reply holds 77 and the result is an error. Returning 77 here would hand the caller a
  // handle to a node that was not created.
  EXPECT_EQ(MenuItem_New(&root, ITEM, node), 0u);
  EXPECT_EQ(MenuItem_NewSub(&root, ITEM, node), 0u);
  EXPECT_EQ(SettingCate_getValueDeclarator(&root, CAT, 5), 0u);
  EXPECT_EQ(SettingItem_addSubNode(&root, ITEM, 1, 2, nullptr, 0), 0u);
  // 5 marks the variable, so that a write by the call can be told from no write.
  std::int32_t dim = 5;
  EXPECT_FALSE(SettingCate_getDeclaratorDimNB(&root, CAT, 5, dim));
  // On failure this call sets the number to -1. SettingCate_getValueDim below leaves its argument
  // alone instead. Callers have to go by the returned bool, as the two do not agree on the number.
  EXPECT_EQ(dim, -1);
  dim = 5;
  EXPECT_FALSE(SettingCate_getValueDim(&root, CAT, 5, dim));
  // Still the 5 put in above: nothing was written after the failure.
  EXPECT_EQ(dim, 5);

  // The reply bytes stay as they were and just the result changes, so the 77 seen from here on is
  // due to the result code alone.
  answer = VKT_SUCCESS;
  EXPECT_EQ(MenuItem_New(&root, ITEM, node), 77u);
  EXPECT_EQ(SettingItem_addSubNode(&root, ITEM, 1, 2, nullptr, 0), 77u);  // read at +8
  EXPECT_EQ(SettingCate_getValueDeclarator(&root, CAT, 5), 77u);
  // A node that is not a value node: success without a handle reads 0.
  write = false;
  // The result still says success, but this time the script writes nothing. The call has to give 0
  // and not a handle left from the request before it.
  EXPECT_EQ(SettingCate_getValueDeclarator(&root, CAT, 5), 0u);
}

// A list call first tries a buffer of common size. If the answer is too large, it sends again with
// the size the model asked for. The second half reuses the script for a short answer, to check how
// the customer groups are filtered.
TEST(CallLogic, ListsGrowOnceAndAppend) {
  RecordingRoot root;
  std::vector<std::wstring> many;
  for (int i = 0; i < 40; ++i) many.push_back(L"pack" + std::to_wstring(i));  // 40 x 2,048 + 40 > 65,536
  // many is captured by reference, so assigning a new list further down changes the answers of the
  // same script.
  root.script = [&](const _VKT_CMD_REQUEST&, std::uint8_t* reply, std::uint32_t size) {
    return answerTexts(reply, size, many);
  };
  // One entry ahead of the call, to tell appending from replacing.
  std::vector<std::wstring> packs{L"kept"};
  EXPECT_EQ(Solution_GetThemePacks(&root, packs), VKT_SUCCESS);
  // Two sends: the first is answered with VKT_ERR_BUFFER_TOO_SMALL and the size needed, the second
  // fits. A call that guessed its way up in steps would show more.
  EXPECT_EQ(root.sent.size(), 2u);
  // 1 + 40. Had the failed first attempt added anything, the list would be longer. An ASSERT,
  // because front() and back() need a list that is not empty.
  ASSERT_EQ(packs.size(), 41u);
  EXPECT_EQ(packs.front(), L"kept");
  EXPECT_EQ(packs.back(), L"pack39");

  root.sent.clear();
  // SYSTEM in capitals is there to show that the built-in names are recognized in any case. An
  // exact comparison would have kept it beside Gold.
  many = {L"system", L"default", L"Gold", L"SYSTEM"};
  std::vector<std::wstring> groups;
  EXPECT_EQ(Solution_getChildrenName_Customer(&root, groups), VKT_SUCCESS);
  // Three of the four names are filtered out in the client. The word sent is the same one that
  // Solution_getChildrenName uses, so the model does not know about the filter.
  EXPECT_EQ(groups, std::vector<std::wstring>{L"Gold"});
}

// The records come as angle, item and theme type, and the call returns them as a map from item to
// angle. That is the reverse of the map Solution_AddThemeGroups takes, where the angle is the key.
// Turning it round loses entries when an item occurs twice.
TEST(CallLogic, GroupingItemsKeepTheLaterEntry) {
  RecordingRoot root;
  root.script = [](const _VKT_CMD_REQUEST&, std::uint8_t* reply, std::uint32_t) {
    // Gold appears at 0 and again at 90, and the three theme types differ, so both the map and the
    // single type text have a conflict to settle.
    const wchar_t* rows[][3] = {{L"0", L"Gold", L"t1"}, {L"90", L"Gold", L"t2"}, {L"180", L"Blue", L"t3"}};
    for (int i = 0; i < 3; ++i) {
      // Cleared for each record, so nothing of the previous row is left behind a shorter text.
      _VKT_GROUPING_ENTRY e{};
      plat::copyToField(e.angle, 32, rows[i][0]);
      plat::copyToField(e.item, 260, rows[i][1]);
      plat::copyToField(e.themeType, 260, rows[i][2]);
      std::memcpy(vktReplyRecords(reply) + i * sizeof e, &e, sizeof e);
    }
    // Without the count the reader would have no way to know that three records follow.
    vktReplyHeader(reply)->recordCount = 3;
    return VKT_SUCCESS;
  };
  std::map<std::wstring, std::wstring> items;
  std::wstring type;
  EXPECT_EQ(Solution_getGroupingItems(&root, L"", L"grp", items, type), VKT_SUCCESS);
  // Gold keeps 90, the later of its two angles, so three records end up as two entries.
  EXPECT_EQ(items, (std::map<std::wstring, std::wstring>{{L"Gold", L"90"}, {L"Blue", L"180"}}));
  // There is one text for the type of the whole grouping, and it holds what the last record said,
  // t3.
  EXPECT_EQ(type, L"t3");
}

// The automatic pack is made for one build and removed after it. The test fixes the order of the
// five requests and then shows what happens when the build fails.
TEST(CallLogic, BuildWithTheAutomaticPack) {
  RecordingRoot root;
  _VKT_BUILD_CONTEXT context{};
  // The build needs a node to address. The language pack requests before it go to the global
  // project, as the solution rows above show.
  plat::copyToField(context.nodePath, 260, L"\\Solution\\Gold");
  // Written in small letters here and in capitals below. The generate request in the list shows
  // that this spelling is recognized as the automatic pack.
  EXPECT_EQ(Solution_buildWithLangPack(&root, context, L"vkt_automax"), VKT_SUCCESS);
  std::vector<std::uint32_t> words;
  for (const Sent& s : root.sent) words.push_back(s.request->command);
  // Each step depends on the one before: old packs are cleared first, a pack must be generated
  // before it can be enabled, and it must be enabled before the build can use it. Deleting comes
  // last, because the build still needs the pack.
  EXPECT_EQ(words, (std::vector<std::uint32_t>{VKT_SOL_CLEAR_LANGPACKS, VKT_SOL_GEN_AUTOMAX, VKT_SOL_ENABLE_LANGPACK, VKT_SOL_BUILD_ALL, VKT_SOL_DEL_AUTOMAX}));

  // A failing build stops there: the automatic pack stays.
  root.sent.clear();
  // Only the build fails, so the three steps before it run as in the first half and the sequence
  // is cut at a known point.
  root.script = [](const _VKT_CMD_REQUEST& r, std::uint8_t*, std::uint32_t) {
    return r.command == VKT_SOL_BUILD_ALL ? VKT_ERR_NOT_SUPPORTED : VKT_SUCCESS;
  };
  // The caller receives the build's own error code, not a general failure.
  EXPECT_EQ(Solution_buildWithLangPack(&root, context, L"VKT_AUTOMAX"), VKT_ERR_NOT_SUPPORTED);
  // The build is the last request, so no delete follows it. After a failed build a caller has to
  // expect the generated pack to be still there.
  EXPECT_EQ(root.sent.back().request->command, VKT_SOL_BUILD_ALL);
}

// Three ways of passing data beside the plain argument bytes: an array whose first slot has a
// special meaning, an array behind a pointer at a fixed offset, and input placed in the reply
// buffer. The script recognizes the command and records what it finds at each place.
TEST(CallLogic, ArraysAndInputsAtTheirPlaces) {
  RecordingRoot root;
  std::vector<std::wstring> seen;
  root.script = [&](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t) {
    // The low half of the word without level and type. The last branch compares just this code,
    // the other two the full word.
    const std::uint32_t code = VKT_CMD_CODE(r.command);
    if (r.command == VKT_CMD_FONTCATE_SET_FONTS) {  // type-and-fonts: slot 0 the type, count the fonts
      // The array itself is not in the argument area. The helper gets its address from the
      // request, and it may be read as long as the call is running.
      const auto* slots = static_cast<const _VKT_STRING_RECORD*>(vktGetArgPointer(r));
      // Runs one step further than the count, because slot 0 holds the type and argCount counts
      // the fonts alone. With no fonts the count is 0 and the type is still read.
      for (std::uint32_t i = 0; i <= r.argCount; ++i) seen.push_back(plat::fromField(slots[i].text, 1024));
    } else if (r.command == VKT_CMD_SETTINGITEM_SET_ARRAY) {  // array value: the block at +8
      // The pointer is copied out byte by byte, so neither its alignment at offset 8 nor its width
      // on the platform matters.
      void* block;
      std::memcpy(&block, r.args + 8, sizeof block);
      const auto* slots = static_cast<const _VKT_STRING_RECORD*>(block);
      // Here the bound is strict: there is no leading slot, and the count covers the whole array.
      for (std::uint32_t i = 0; i < r.argCount; ++i) seen.push_back(plat::fromField(slots[i].text, 1024));
    } else if (code == 0x0008) {  // item value get, kind 16: the input stands at reply +32
      // Widens the three input bytes one by one into a text, so that they fit into the same list
      // as the other findings. The length is fixed, since the value has no terminator.
      seen.push_back(std::wstring(reinterpret_cast<const char*>(vktReplyRecords(reply)),
                                  reinterpret_cast<const char*>(vktReplyRecords(reply)) + 3));
      // Overwrites the input in place. The same bytes serve as input and output, so the wrapper
      // has to copy them back after the send.
      std::memcpy(vktReplyRecords(reply), "out", 3);
    }
    return VKT_SUCCESS;
  };
  // An empty font list is valid: it takes all fonts away from the type. That differs from
  // Solution_AddThemeGroups, which refuses an empty map.
  EXPECT_TRUE(FontCate_SetSupportFont(&root, CAT, L"Small", {}));
  EXPECT_EQ(seen, std::vector<std::wstring>{L"Small"});
  seen.clear();
  // The values 1 and 2 must arrive in order and without a slot in front of them, unlike the fonts
  // above.
  EXPECT_TRUE(SettingItem_setArrayValue(&root, ITEM, 4, {L"1", L"2"}, 0));
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"1", L"2"}));
  seen.clear();
  // Filled before the call because this kind sends the buffer's content along. There is no
  // terminator, so the length 3 is passed separately.
  char value[3] = {'i', 'n', '!'};
  EXPECT_TRUE(SettingItem_getValue(&root, ITEM, 4, VKT_SETTING_KIND_VALUE, value, 3));
  // The input reached the model before the answer replaced it.
  EXPECT_EQ(seen, std::vector<std::wstring>{L"in!"});
  // The string is built with an explicit length, because the three bytes are not terminated.
  EXPECT_EQ(std::string(value, 3), "out");
  seen.clear();
  // The buffer holds "out" from the call before, so if the input were sent for this kind as well,
  // the script would see those letters.
  EXPECT_TRUE(SettingItem_getValue(&root, ITEM, 4, 1, value, 3));  // kind 1: no input
  // Three zero characters: the wrapper passed a cleared record area. The length must be given,
  // since a plain literal would end at the first zero.
  EXPECT_EQ(seen, std::vector<std::wstring>{std::wstring(3, L'\0')});

  // Base_deleteItem: the parent's level, the child's path.
  root.sent.clear();
  Base_deleteItem(&root, L"\\Solution\\default\\Phone");
  // The path has three parts, which would make it a project, but the word is that of a group, the
  // level one above.
  EXPECT_EQ(root.sent[0].request->command, vktGroupWord(VKT_BASE_DELETE_ITEM));
  // The path still names the child. It is how the group learns which of its projects to delete.
  EXPECT_EQ(root.sent[0].path(), L"\\Solution\\default\\Phone");
}

}  // namespace
