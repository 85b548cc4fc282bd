// Every command word of the client and the model, named once. A word is
// the node level, the category kind and the operation (VKT_MAKE_CMD); the
// builders below are the only place a level is written, and each name
// below is the one both sides use: the client's flat calls send it, the
// model's dispatchers answer it. The numbers are the system's own and never
// change (the client's calls table test pins each one).
//
// Words whose kind is a parameter (the image and melody records, the IME
// and handwriting engines, the view-definition and theme sources) are built
// with vktCateWord / vktItemWord from the kind and the operation code.
#pragma once

#include <cstdint>

#include "model/core/vkt_records.h"

// Packs a node level, a category kind and an operation code into one 32-bit command word and gives
// the words in use their names. Five small builders, one per node level, supply the level. The
// solution, group and project builders also fix the kind to VKT_CATE_NONE, while the category and
// item builders take it from the caller. Everything is constexpr, so a word can serve as a case
// label, and two equal words in one switch do not compile. An operation code means something only
// together with its level and kind: the same number is reused freely from one list to the next.
constexpr std::uint32_t vktSolutionWord(std::uint32_t op) {
  return VKT_MAKE_CMD(VKT_LEVEL_SOLUTION, VKT_CATE_NONE, op);
}
// Groups have no category kind, so the kind slot is filled with VKT_CATE_NONE, as for the solution
// and projects. Only the level keeps equal operation codes apart: operation 0x0006 is
// VKT_GROUP_NEW_AP here and VKT_SOL_NEW_GROUP when built by vktSolutionWord.
constexpr std::uint32_t vktGroupWord(std::uint32_t op) { return VKT_MAKE_CMD(VKT_LEVEL_GROUP, VKT_CATE_NONE, op); }
// Project operation codes are numbered on their own, not in step with the solution or group lists.
// Moving a code from one of those builders to this one compiles but names another operation:
// 0x0002 is "build all" there and "save all" here.
constexpr std::uint32_t vktProjectWord(std::uint32_t op) { return VKT_MAKE_CMD(VKT_LEVEL_PROJECT, VKT_CATE_NONE, op); }
// The kind comes first and the operation second. Both are plain std::uint32_t, so exchanged
// arguments compile without a diagnostic and yield a different word.
constexpr std::uint32_t vktCateWord(std::uint32_t type, std::uint32_t op) {
  return VKT_MAKE_CMD(VKT_LEVEL_CATEGORY, type, op);
}
// Takes the same arguments as vktCateWord but addresses a single item. The level decides the
// meaning: with VKT_CATE_LANG and 0x0005 this gives VKT_CMD_LANGITEM_SAVE, while vktCateWord gives
// VKT_CMD_LANGCATE_ROW_BY_LAYOUT.
constexpr std::uint32_t vktItemWord(std::uint32_t type, std::uint32_t op) {
  return VKT_MAKE_CMD(VKT_LEVEL_ITEM, type, op);
}

// Every node answers operation 0 with the records of its children.
inline constexpr std::uint32_t VKT_OP_CHILD_INFO = 0x0000;

// Operations that several kinds share: a word of these is
// vktCateWord(kind, op) or vktItemWord(kind, op), and the named words of
// each such kind below are built from them.
// The media categories (image, melody, boot).
inline constexpr std::uint32_t VKT_OP_MEDIACATE_CHILD_INFO = 0x0000;
// This number is taken in the media list, so the real operations start at 0x0002. The source
// categories use the same 0x0001 for creating an item, which is why the VKT_OP_ sets must not be
// mixed between kinds.
inline constexpr std::uint32_t VKT_OP_MEDIACATE_NOTHING = 0x0001;
inline constexpr std::uint32_t VKT_OP_MEDIACATE_NEW_ITEM = 0x0002;
// The save code differs between the families: 0x0003 here, 0x000A for the engine categories and
// 0x0002 for the source categories. Combined with an engine kind such as VKT_CATE_IME, this
// constant would build the word for VKT_OP_ENGINECATE_NEW_ITEM.
inline constexpr std::uint32_t VKT_OP_MEDIACATE_SAVE = 0x0003;
inline constexpr std::uint32_t VKT_OP_MEDIACATE_DELETE = 0x0004;
inline constexpr std::uint32_t VKT_OP_MEDIACATE_MOVE = 0x0005;
inline constexpr std::uint32_t VKT_OP_MEDIACATE_RENAME = 0x0006;
// The numbering steps from 0x0006 to 0x0008. VKT_CMD_IMAGECATE_NODE_INFO is built from this
// constant, so changing it changes that word too.
inline constexpr std::uint32_t VKT_OP_MEDIACATE_NODE_INFO = 0x0008;
inline constexpr std::uint32_t VKT_OP_MEDIACATE_RECORD_IDS = 0x0009;

// The image and melody items (a record mode 1 base, 2 delta, 3 active is added to RECORD_LIST and SYNC).
inline constexpr std::uint32_t VKT_OP_MEDIAITEM_RECORD_LIST = 0x0005;
// Adding the record mode gives the three words that follow the base code: 0x0009 + 1, 2, 3 =
// 0x000A, 0x000B, 0x000C, the RECORD_BASE, RECORD_DELTA and RECORD_ACTIVE words of image and
// melody items. RECORD_LIST works alike, 0x0005 + 1 to 3 = 0x0006 to 0x0008. The mode must stay
// within 1 to 3: 0x0005 + 4 is already 0x0009, the sync code itself, and 0x0009 + 4 is the node
// info code.
inline constexpr std::uint32_t VKT_OP_MEDIAITEM_SYNC = 0x0009;

// The IME and handwriting categories.
inline constexpr std::uint32_t VKT_OP_ENGINECATE_CHILD_INFO = 0x0000;
// The engine categories share codes 0x0002, 0x0003, 0x0004, 0x0008 and 0x0009 with the font
// category for names, new item, delete, node info and item nodes. The agreement ends at saving, so
// the two lists cannot stand in for each other as a whole.
inline constexpr std::uint32_t VKT_OP_ENGINECATE_NAMES = 0x0002;
inline constexpr std::uint32_t VKT_OP_ENGINECATE_NEW_ITEM = 0x0003;
inline constexpr std::uint32_t VKT_OP_ENGINECATE_DELETE = 0x0004;
inline constexpr std::uint32_t VKT_OP_ENGINECATE_NODE_INFO = 0x0008;
inline constexpr std::uint32_t VKT_OP_ENGINECATE_ITEM_NODES = 0x0009;
// One below the font category's save code, which is 0x000B. Building a font category word from
// this constant therefore does not give VKT_CMD_FONTCATE_SAVE_ALL.
inline constexpr std::uint32_t VKT_OP_ENGINECATE_SAVE = 0x000A;
// The numbers 0x000C and 0x000D are the vendor pair for the IME and handwriting categories only.
// The font and DRU font categories use the same two numbers for GET_TYPES and SET_TYPES, so the
// kind has to be known before the code is read.
inline constexpr std::uint32_t VKT_OP_ENGINECATE_GET_VENDORS = 0x000C;
inline constexpr std::uint32_t VKT_OP_ENGINECATE_SET_VENDORS = 0x000D;

// The IME, handwriting and DRU font items.
inline constexpr std::uint32_t VKT_OP_ENGINEITEM_CHILD_INFO = 0x0000;
// The item codes step from 0x0000 to 0x0002 here, whereas a third party item has its INFO word at
// 0x0001. That shift is one reason the third party item words are written with their own numbers
// instead of these constants.
inline constexpr std::uint32_t VKT_OP_ENGINEITEM_INFO = 0x0002;
inline constexpr std::uint32_t VKT_OP_ENGINEITEM_SAVE = 0x0003;
// Saving comes before the data pair in this set: 0x0003 save, 0x0004 get, 0x0005 set. On a third
// party item 0x0004 is the save word, so a read built from this constant with VKT_CATE_3RD would
// ask for a save.
inline constexpr std::uint32_t VKT_OP_ENGINEITEM_GET_DATA = 0x0004;
inline constexpr std::uint32_t VKT_OP_ENGINEITEM_SET_DATA = 0x0005;
inline constexpr std::uint32_t VKT_OP_ENGINEITEM_FILE = 0x0006;

// The view-definition and theme categories.
inline constexpr std::uint32_t VKT_OP_SOURCECATE_CHILD_INFO = 0x0000;
// The source categories begin creating, saving and deleting at 0x0001, one lower than the media
// categories. The shift makes 0x0003 a delete here and a save there, so a wrong prefix changes a
// harmless-looking request into a destructive one.
inline constexpr std::uint32_t VKT_OP_SOURCECATE_NEW_ITEM = 0x0001;
inline constexpr std::uint32_t VKT_OP_SOURCECATE_SAVE = 0x0002;
inline constexpr std::uint32_t VKT_OP_SOURCECATE_DELETE = 0x0003;
inline constexpr std::uint32_t VKT_OP_SOURCECATE_BUILD_ALL = 0x0004;
// From here the include paths, include files and compiler options each take two neighbouring
// codes, the getter first: 0x0005 and 0x0006, 0x0007 and 0x0008, 0x0009 and 0x000A.
inline constexpr std::uint32_t VKT_OP_SOURCECATE_GET_INC_PATHS = 0x0005;
inline constexpr std::uint32_t VKT_OP_SOURCECATE_SET_INC_PATHS = 0x0006;
inline constexpr std::uint32_t VKT_OP_SOURCECATE_GET_INC_FILES = 0x0007;
inline constexpr std::uint32_t VKT_OP_SOURCECATE_SET_INC_FILES = 0x0008;
inline constexpr std::uint32_t VKT_OP_SOURCECATE_GET_CL_OPTIONS = 0x0009;
inline constexpr std::uint32_t VKT_OP_SOURCECATE_SET_CL_OPTIONS = 0x000A;
// Moving and renaming are not neighbours in this list: 0x000B and 0x000D, with CLEAN_CUS between
// them. In the media list they are 0x0005 and 0x0006.
inline constexpr std::uint32_t VKT_OP_SOURCECATE_MOVE = 0x000B;
inline constexpr std::uint32_t VKT_OP_SOURCECATE_CLEAN_CUS = 0x000C;
inline constexpr std::uint32_t VKT_OP_SOURCECATE_RENAME = 0x000D;

// The solution.
// Base-range operations the solution answers itself (besides VKT_BASE_*).
inline constexpr std::uint32_t VKT_SOL_REPORT_SUMMARY = 0x801A;
// Like the other constants of this short run, a bare operation code without level or kind,
// although it carries the VKT_SOL_ prefix. The VKT_SOL_ names from VKT_SOL_GET_CHILD_INFO on are
// complete words, so compare these with an operation code and those with a whole command word.
inline constexpr std::uint32_t VKT_SOL_REPORT_CUS_SIZE = 0x801B;
inline constexpr std::uint32_t VKT_SOL_SET_RES_BASE = 0x801C;
// The numbering steps from 0x801C to 0x801E, and this pair has the getter first, 0x801E, then the
// setter, 0x801F.
inline constexpr std::uint32_t VKT_SOL_GET_RS_SETTING = 0x801E;
inline constexpr std::uint32_t VKT_SOL_SET_RS_SETTING = 0x801F;
// Here the setter has the lower number, 0x8020, and the getter the higher, 0x8021, the reverse of
// the RS_SETTING pair just above. Deriving one from the other by adding 1 to a getter would give
// the wrong code.
inline constexpr std::uint32_t VKT_SOL_SET_STRING_ID_BASE = 0x8020;
inline constexpr std::uint32_t VKT_SOL_GET_STRING_ID_BASE = 0x8021;

// From here on the solution constants are complete words, ready to be sent or used as case labels.
// Its operation is 0x0000, the value of VKT_OP_CHILD_INFO.
inline constexpr std::uint32_t VKT_SOL_GET_CHILD_INFO = vktSolutionWord(0x0000);
inline constexpr std::uint32_t VKT_SOL_GET_NODE_INFO = vktSolutionWord(0x0001);
// The solution and group lists agree on 0x0002 for building everything, but the project list has
// VKT_PRJ_SAVE_ALL at 0x0002 and VKT_PRJ_BUILD_ALL at 0x0003. Code that works on several levels
// has to pick the named word and not reuse the number.
inline constexpr std::uint32_t VKT_SOL_BUILD_ALL = vktSolutionWord(0x0002);
inline constexpr std::uint32_t VKT_SOL_SAVE_ALL = vktSolutionWord(0x0003);
// Cleaning is 0x0004 for the solution and for a group, but 0x0005 for a project, where 0x0004 is
// VKT_PRJ_GET_CONTEXT.
inline constexpr std::uint32_t VKT_SOL_CLEAN = vktSolutionWord(0x0004);
inline constexpr std::uint32_t VKT_SOL_GET_CHILD_NAMES = vktSolutionWord(0x0005);
inline constexpr std::uint32_t VKT_SOL_NEW_GROUP = vktSolutionWord(0x0006);
inline constexpr std::uint32_t VKT_SOL_GET_GROUPING_LIST = vktSolutionWord(0x0007);
inline constexpr std::uint32_t VKT_SOL_GET_GROUPING_ITEMS = vktSolutionWord(0x0008);
inline constexpr std::uint32_t VKT_SOL_CLEAR_GROUPING = vktSolutionWord(0x0009);
inline constexpr std::uint32_t VKT_SOL_ADD_THEME_GROUPS = vktSolutionWord(0x000A);
// The matching setter is not the next number: reading is 0x000B and writing is
// VKT_SOL_SET_ACTIVE_THEME_PACK at 0x0011, with the other theme pack words in between.
inline constexpr std::uint32_t VKT_SOL_GET_ACTIVE_THEME_PACK = vktSolutionWord(0x000B);
inline constexpr std::uint32_t VKT_SOL_GET_THEME_PACKS = vktSolutionWord(0x000C);
// Separate from VKT_SOL_GET_ACTIVE_THEME_PACK: the active theme and the active theme pack are
// asked with two words, 0x000D and 0x000B, and the list has a setter for the pack alone.
inline constexpr std::uint32_t VKT_SOL_GET_ACTIVE_THEME = vktSolutionWord(0x000D);
inline constexpr std::uint32_t VKT_SOL_GET_THEME_PACK_DIR = vktSolutionWord(0x000E);
inline constexpr std::uint32_t VKT_SOL_ADD_THEME_PACK = vktSolutionWord(0x000F);
inline constexpr std::uint32_t VKT_SOL_DELETE_THEME_PACK = vktSolutionWord(0x0010);
inline constexpr std::uint32_t VKT_SOL_SET_ACTIVE_THEME_PACK = vktSolutionWord(0x0011);
inline constexpr std::uint32_t VKT_SOL_GET_LANGPACK_DIR = vktSolutionWord(0x0012);
inline constexpr std::uint32_t VKT_SOL_GET_LANGPACK_LIST = vktSolutionWord(0x0013);
// Enabling and disabling are two words and not one word with a flag, so a dispatcher needs a
// branch for each.
inline constexpr std::uint32_t VKT_SOL_ENABLE_LANGPACK = vktSolutionWord(0x0014);
inline constexpr std::uint32_t VKT_SOL_DISABLE_LANGPACK = vktSolutionWord(0x0015);
inline constexpr std::uint32_t VKT_SOL_RENAME_LANGPACK = vktSolutionWord(0x0016);
inline constexpr std::uint32_t VKT_SOL_DELETE_LANGPACK = vktSolutionWord(0x0017);
inline constexpr std::uint32_t VKT_SOL_CLEAR_LANGPACKS = vktSolutionWord(0x0018);
inline constexpr std::uint32_t VKT_SOL_GEN_AUTOMAX = vktSolutionWord(0x0019);
inline constexpr std::uint32_t VKT_SOL_DEL_AUTOMAX = vktSolutionWord(0x001A);
inline constexpr std::uint32_t VKT_SOL_SAVE_TREE = vktSolutionWord(0x001B);
// The theme category pair has other numbers on a group, 0x0008 and 0x0009, where the solution has
// VKT_SOL_GET_GROUPING_ITEMS and VKT_SOL_CLEAR_GROUPING.
inline constexpr std::uint32_t VKT_SOL_GET_THEME_CATEGORY = vktSolutionWord(0x001C);
inline constexpr std::uint32_t VKT_SOL_SET_THEME_CATEGORY = vktSolutionWord(0x001D);
// Stands apart from the other language pack words, which run from 0x0012 to 0x0018. A test on that
// number range would miss it. The solution words themselves run without a gap from 0x0000 to
// 0x001E.
inline constexpr std::uint32_t VKT_SOL_SWITCH_LANGPACK = vktSolutionWord(0x001E);

// A resource group.
inline constexpr std::uint32_t VKT_GROUP_GET_CHILD_INFO = vktGroupWord(0x0000);
inline constexpr std::uint32_t VKT_GROUP_GET_NODE_INFO = vktGroupWord(0x0001);
inline constexpr std::uint32_t VKT_GROUP_BUILD_ALL = vktGroupWord(0x0002);
// The group list goes from 0x0002 to 0x0004. It keeps the solution's numbers for cleaning and
// child names, while 0x0003, the solution's save-all code, has no group word.
inline constexpr std::uint32_t VKT_GROUP_CLEAN = vktGroupWord(0x0004);
inline constexpr std::uint32_t VKT_GROUP_GET_CHILD_NAMES = vktGroupWord(0x0005);
inline constexpr std::uint32_t VKT_GROUP_NEW_AP = vktGroupWord(0x0006);
inline constexpr std::uint32_t VKT_GROUP_NEW_CUSTOMIZATION_AP = vktGroupWord(0x0007);
// Getter and setter are neighbours, 0x0008 and 0x0009. After them the group list leaves the low
// numbers and continues at 0x8011.
inline constexpr std::uint32_t VKT_GROUP_GET_THEME_CATEGORY = vktGroupWord(0x0008);
inline constexpr std::uint32_t VKT_GROUP_SET_THEME_CATEGORY = vktGroupWord(0x0009);
// A complete word in spite of its high operation number, unlike the solution's 0x80xx constants,
// which are bare codes. The setter comes first here: 0x8011 writes and 0x8012 reads.
inline constexpr std::uint32_t VKT_GROUP_SET_NAME_ID = vktGroupWord(0x8011);
inline constexpr std::uint32_t VKT_GROUP_GET_NAME_ID = vktGroupWord(0x8012);
// The numbers 0x8017 to 0x8019 hold the three lookup words of a group. They sit directly below the
// solution's bare codes, which start at 0x801A, so the two runs do not overlap even when the level
// is left out.
inline constexpr std::uint32_t VKT_GROUP_FIND_LABEL_PROJECT = vktGroupWord(0x8017);
inline constexpr std::uint32_t VKT_GROUP_HAS_IMAGE_ID = vktGroupWord(0x8018);
inline constexpr std::uint32_t VKT_GROUP_HAS_MELODY_ID = vktGroupWord(0x8019);

// A project.
inline constexpr std::uint32_t VKT_PRJ_GET_CHILD_INFO = vktProjectWord(0x0000);
inline constexpr std::uint32_t VKT_PRJ_GET_NODE_INFO = vktProjectWord(0x0001);
// Saving comes before building on a project, 0x0002 and 0x0003, the opposite of the solution's
// order. Confusing the numbers would start a build where a save was meant.
inline constexpr std::uint32_t VKT_PRJ_SAVE_ALL = vktProjectWord(0x0002);
inline constexpr std::uint32_t VKT_PRJ_BUILD_ALL = vktProjectWord(0x0003);
inline constexpr std::uint32_t VKT_PRJ_GET_CONTEXT = vktProjectWord(0x0004);
inline constexpr std::uint32_t VKT_PRJ_CLEAN = vktProjectWord(0x0005);
// Start of the build words for single resource kinds. They are not one closed range: the first run
// is 0x0006 to 0x0009, the next 0x000B to 0x000D, and further ones stand at 0x0010, 0x0011,
// 0x002B, 0x0054, 0x0057, 0x005A, 0x005C and 0x0060. Test for the named words and not for a number
// range.
inline constexpr std::uint32_t VKT_PRJ_BUILD_PLMN = vktProjectWord(0x0006);
inline constexpr std::uint32_t VKT_PRJ_BUILD_LANG = vktProjectWord(0x0007);
inline constexpr std::uint32_t VKT_PRJ_BUILD_IMAGE = vktProjectWord(0x0008);
inline constexpr std::uint32_t VKT_PRJ_BUILD_MELODY = vktProjectWord(0x0009);
// The run skips 0x000A, so a build word cannot be found by counting on from VKT_PRJ_BUILD_PLMN.
inline constexpr std::uint32_t VKT_PRJ_BUILD_MENU = vktProjectWord(0x000B);
inline constexpr std::uint32_t VKT_PRJ_BUILD_VDD = vktProjectWord(0x000C);
inline constexpr std::uint32_t VKT_PRJ_BUILD_FONT = vktProjectWord(0x000D);
// Linking has a word of its own, next to the build words but not one of them, and is therefore
// requested separately from a build of a single kind.
inline constexpr std::uint32_t VKT_PRJ_LINK = vktProjectWord(0x000E);
inline constexpr std::uint32_t VKT_PRJ_BUILD_SETTING = vktProjectWord(0x0010);
inline constexpr std::uint32_t VKT_PRJ_BUILD_CUS = vktProjectWord(0x0011);
inline constexpr std::uint32_t VKT_PRJ_GET_APPEND_DATA_FILE = vktProjectWord(0x0012);
inline constexpr std::uint32_t VKT_PRJ_SET_APPEND_DATA_FILE = vktProjectWord(0x0013);
inline constexpr std::uint32_t VKT_PRJ_GET_RES_BASE_DIR = vktProjectWord(0x0014);
// The getter and setter of the active label are neighbours, 0x0015 and 0x0016. The words for the
// list of labels, for adding and for deleting follow directly, but the label attribute was given
// 0x002A, outside this run.
inline constexpr std::uint32_t VKT_PRJ_GET_ACTIVE_MRES_LABEL = vktProjectWord(0x0015);
inline constexpr std::uint32_t VKT_PRJ_SET_ACTIVE_MRES_LABEL = vktProjectWord(0x0016);
inline constexpr std::uint32_t VKT_PRJ_GET_MRES_LABELS = vktProjectWord(0x0017);
inline constexpr std::uint32_t VKT_PRJ_ADD_MRES_LABEL = vktProjectWord(0x0018);
inline constexpr std::uint32_t VKT_PRJ_DELETE_MRES_LABEL = vktProjectWord(0x0019);
inline constexpr std::uint32_t VKT_PRJ_GEN_REPORT = vktProjectWord(0x001A);
// The CO_BUILD and CO_INPUT words do not alternate between reading and writing: only the build
// path has a setter, at 0x001C. The words after it, up to 0x001E and again at 0x0020, are getters.
inline constexpr std::uint32_t VKT_PRJ_GET_CO_BUILD_PATH = vktProjectWord(0x001B);
inline constexpr std::uint32_t VKT_PRJ_SET_CO_BUILD_PATH = vktProjectWord(0x001C);
inline constexpr std::uint32_t VKT_PRJ_GET_CO_BUILD_LIST = vktProjectWord(0x001D);
inline constexpr std::uint32_t VKT_PRJ_GET_CO_INPUT_PATH = vktProjectWord(0x001E);
inline constexpr std::uint32_t VKT_PRJ_GET_OPTION_MAK_LIST = vktProjectWord(0x001F);
inline constexpr std::uint32_t VKT_PRJ_GET_CO_INPUT_COMMENT = vktProjectWord(0x0020);
inline constexpr std::uint32_t VKT_PRJ_GET_PRODUCT = vktProjectWord(0x0021);
inline constexpr std::uint32_t VKT_PRJ_HAS_DELTA_FILE = vktProjectWord(0x0022);
// Table and length are verified by two words, 0x0023 and 0x0024, so asking for one does not ask
// for the other.
inline constexpr std::uint32_t VKT_PRJ_VERIFY_STRING_TABLE = vktProjectWord(0x0023);
inline constexpr std::uint32_t VKT_PRJ_VERIFY_STRING_LENGTH = vktProjectWord(0x0024);
inline constexpr std::uint32_t VKT_PRJ_GET_IMAGE_EXT = vktProjectWord(0x0025);
inline constexpr std::uint32_t VKT_PRJ_GET_MELODY_EXT = vktProjectWord(0x0026);
inline constexpr std::uint32_t VKT_PRJ_SET_TW3_MODE = vktProjectWord(0x0027);
// The three export words for base, TW3 and delta are not neighbours: 0x0028 and 0x0029 stand here,
// and VKT_PRJ_EXPORT_DELTA is 0x0052.
inline constexpr std::uint32_t VKT_PRJ_EXPORT_BASE = vktProjectWord(0x0028);
inline constexpr std::uint32_t VKT_PRJ_EXPORT_TW3 = vktProjectWord(0x0029);
inline constexpr std::uint32_t VKT_PRJ_GET_MRES_LABEL_ATTR = vktProjectWord(0x002A);
inline constexpr std::uint32_t VKT_PRJ_BUILD_WPB = vktProjectWord(0x002B);
inline constexpr std::uint32_t VKT_PRJ_EXPORT_TRANSLATION = vktProjectWord(0x002C);
// The path getters take 0x0036 to 0x003A and their setters 0x0043 to 0x0046, with no constant
// distance between them. The setting file goes from 0x0036 to 0x0043, a step of 0x0D, but the CUS
// output path goes from 0x0039 to 0x0045, a step of 0x0C, because VKT_PRJ_GET_CO_FILE has no
// setter. Never compute a setter from its getter.
inline constexpr std::uint32_t VKT_PRJ_GET_PRJ_SETTING_FILE = vktProjectWord(0x0036);
inline constexpr std::uint32_t VKT_PRJ_GET_CO_README_FILE = vktProjectWord(0x0037);
inline constexpr std::uint32_t VKT_PRJ_GET_CO_FILE = vktProjectWord(0x0038);
inline constexpr std::uint32_t VKT_PRJ_GET_OUT_CUS_PATH = vktProjectWord(0x0039);
inline constexpr std::uint32_t VKT_PRJ_GET_OUT_DATA_PATH = vktProjectWord(0x003A);
// First of the four path setters. They follow the order of the getters with VKT_PRJ_GET_CO_FILE
// left out, so the last two pairs lie one number closer together than the first two.
inline constexpr std::uint32_t VKT_PRJ_SET_PRJ_SETTING_FILE = vktProjectWord(0x0043);
inline constexpr std::uint32_t VKT_PRJ_SET_CO_README_FILE = vktProjectWord(0x0044);
inline constexpr std::uint32_t VKT_PRJ_SET_OUT_CUS_PATH = vktProjectWord(0x0045);
inline constexpr std::uint32_t VKT_PRJ_SET_OUT_DATA_PATH = vktProjectWord(0x0046);
inline constexpr std::uint32_t VKT_PRJ_EXPORT_DELTA = vktProjectWord(0x0052);
inline constexpr std::uint32_t VKT_PRJ_GET_CUSTOMIZE_INFO = vktProjectWord(0x0053);
// Shares nothing with VKT_PRJ_BUILD_VDD except the purpose of building: that word is 0x000C and
// this one 0x0054, and a dispatcher must handle both.
inline constexpr std::uint32_t VKT_PRJ_BUILD_ONE_VDF = vktProjectWord(0x0054);
// Back to the pattern of neighbouring numbers, getter 0x0055 and setter 0x0056, unlike the path
// words at 0x0036 and 0x0043.
inline constexpr std::uint32_t VKT_PRJ_GET_STUDIO_FILE = vktProjectWord(0x0055);
inline constexpr std::uint32_t VKT_PRJ_SET_STUDIO_FILE = vktProjectWord(0x0056);
inline constexpr std::uint32_t VKT_PRJ_BUILD_UNKNOWN_KIND = vktProjectWord(0x0057);
inline constexpr std::uint32_t VKT_PRJ_GET_CUS_ALIGNMENT = vktProjectWord(0x0058);
inline constexpr std::uint32_t VKT_PRJ_GET_IMAGE_ROW_PADDING = vktProjectWord(0x0059);
inline constexpr std::uint32_t VKT_PRJ_BUILD_THEME = vktProjectWord(0x005A);
inline constexpr std::uint32_t VKT_PRJ_CREATE_CATE = vktProjectWord(0x005B);
inline constexpr std::uint32_t VKT_PRJ_BUILD_3RD = vktProjectWord(0x005C);
// Reading the list, adding one option and deleting one option are three words, 0x005D to 0x005F.
// There is no word here that replaces the list as a whole.
inline constexpr std::uint32_t VKT_PRJ_GET_COMPILE_OPTIONS = vktProjectWord(0x005D);
inline constexpr std::uint32_t VKT_PRJ_ADD_COMPILE_OPTION = vktProjectWord(0x005E);
inline constexpr std::uint32_t VKT_PRJ_DELETE_COMPILE_OPTION = vktProjectWord(0x005F);
inline constexpr std::uint32_t VKT_PRJ_BUILD_DRUFONT = vktProjectWord(0x0060);
// Set far from the rest of the project list, which ends at 0x0060. The jump to 0x0099 is part of
// the fixed numbering, so the number cannot be closed up.
inline constexpr std::uint32_t VKT_PRJ_CONVERT_NEXT_PHASE = vktProjectWord(0x0099);

// The PLMN category.
inline constexpr std::uint32_t VKT_CMD_PLMNCATE_CHILD_INFO = vktCateWord(VKT_CATE_PLMN, 0x0000);
// Operation 0x0001 builds when sent to the category, but on a PLMN item the same kind and number
// is VKT_CMD_PLMNITEM_GET_ALL. Only the level in the word separates the two.
inline constexpr std::uint32_t VKT_CMD_PLMNCATE_BUILD = vktCateWord(VKT_CATE_PLMN, 0x0001);
// Saving is 0x0003 on the category and on the item alike. The category numbering steps over
// 0x0002, which the item list uses for VKT_CMD_PLMNITEM_SET_ALL.
inline constexpr std::uint32_t VKT_CMD_PLMNCATE_SAVE = vktCateWord(VKT_CATE_PLMN, 0x0003);
inline constexpr std::uint32_t VKT_CMD_PLMNCATE_MOVE = vktCateWord(VKT_CATE_PLMN, 0x0004);

// The language category.
inline constexpr std::uint32_t VKT_CMD_LANGCATE_CHILD_INFO = vktCateWord(VKT_CATE_LANG, 0x0000);
// Many language category operations come as a COMMON word directly followed by its NT word: 0x0001
// and 0x0002, 0x0008 and 0x0009, 0x000E and 0x000F, 0x0012 and 0x0013, 0x0018 and 0x0019, 0x0020
// and 0x0021. Adding 1 is still no general rule, since VKT_CMD_LANGCATE_DELETE_ITEM_COMMON and
// VKT_CMD_LANGCATE_LANG_COMMON are followed by unrelated words.
inline constexpr std::uint32_t VKT_CMD_LANGCATE_LABEL_COMMON_ALL = vktCateWord(VKT_CATE_LANG, 0x0001);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_LABEL_NT_ALL = vktCateWord(VKT_CATE_LANG, 0x0002);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_LAYOUT_LIST = vktCateWord(VKT_CATE_LANG, 0x0003);
// The setters for the fonts and rows of layouts are not neighbours of the getters. Both pairs lie
// 7 apart: 0x0004 and 0x000B for fonts, 0x0005 and 0x000C for rows.
inline constexpr std::uint32_t VKT_CMD_LANGCATE_FONT_BY_LAYOUT = vktCateWord(VKT_CATE_LANG, 0x0004);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_ROW_BY_LAYOUT = vktCateWord(VKT_CATE_LANG, 0x0005);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_BUILD_ALL = vktCateWord(VKT_CATE_LANG, 0x0006);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_REF_OBJ_NAME = vktCateWord(VKT_CATE_LANG, 0x0007);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_SYNC_COMMON = vktCateWord(VKT_CATE_LANG, 0x0008);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_SYNC_NT = vktCateWord(VKT_CATE_LANG, 0x0009);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_SUPPORT_ISO639 = vktCateWord(VKT_CATE_LANG, 0x000A);
// The plural in the name matches no getter of the same spelling; its reading counterpart by
// subject is VKT_CMD_LANGCATE_FONT_BY_LAYOUT, which asks by layout.
inline constexpr std::uint32_t VKT_CMD_LANGCATE_SET_LAYOUT_FONTS = vktCateWord(VKT_CATE_LANG, 0x000B);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_SET_ROWS = vktCateWord(VKT_CATE_LANG, 0x000C);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_SAVE_ALL = vktCateWord(VKT_CATE_LANG, 0x000D);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_NEW_ITEM_COMMON = vktCateWord(VKT_CATE_LANG, 0x000E);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_NEW_ITEM_NT = vktCateWord(VKT_CATE_LANG, 0x000F);
// Has no NT partner behind it: 0x0011 reloads an item. The delete word without a table in its name
// is a separate one, VKT_CMD_LANGCATE_DELETE_ITEM at 0x001C.
inline constexpr std::uint32_t VKT_CMD_LANGCATE_DELETE_ITEM_COMMON = vktCateWord(VKT_CATE_LANG, 0x0010);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_RELOAD_ITEM = vktCateWord(VKT_CATE_LANG, 0x0011);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_STR_PARAM_COMMON = vktCateWord(VKT_CATE_LANG, 0x0012);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_STR_PARAM_NT = vktCateWord(VKT_CATE_LANG, 0x0013);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_LANG_COMMON = vktCateWord(VKT_CATE_LANG, 0x0014);
// Reads the reference language although the name has no GET; the setter follows at 0x0016. Other
// getters in this list, such as the layout and label words, omit the GET in the same way.
inline constexpr std::uint32_t VKT_CMD_LANGCATE_REF_LANG = vktCateWord(VKT_CATE_LANG, 0x0015);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_SET_REF_LANG = vktCateWord(VKT_CATE_LANG, 0x0016);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_MOVE_ITEM = vktCateWord(VKT_CATE_LANG, 0x0017);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_COMMON_BY_REF_ID = vktCateWord(VKT_CATE_LANG, 0x0018);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_NT_BY_REF_ID = vktCateWord(VKT_CATE_LANG, 0x0019);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_LAYOUT_RECORDS = vktCateWord(VKT_CATE_LANG, 0x001A);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_SYNC_LAYOUT = vktCateWord(VKT_CATE_LANG, 0x001B);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_DELETE_ITEM = vktCateWord(VKT_CATE_LANG, 0x001C);
// The node info code is particular to each list. For the language kind it is 0x001D on the
// category and 0x000A on an item, while the media, font and engine categories use 0x0008.
inline constexpr std::uint32_t VKT_CMD_LANGCATE_NODE_INFO = vktCateWord(VKT_CATE_LANG, 0x001D);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_EXPORT_CSV = vktCateWord(VKT_CATE_LANG, 0x001E);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_IMPORT_CSV = vktCateWord(VKT_CATE_LANG, 0x001F);
// Distinct from VKT_CMD_LANGCATE_LABEL_COMMON_ALL at 0x0001. The pair without ALL closes the list
// at 0x0020 and 0x0021, and the language category numbers run up to there without a gap.
inline constexpr std::uint32_t VKT_CMD_LANGCATE_LABEL_COMMON = vktCateWord(VKT_CATE_LANG, 0x0020);
inline constexpr std::uint32_t VKT_CMD_LANGCATE_LABEL_NT = vktCateWord(VKT_CATE_LANG, 0x0021);

// The image category.
inline constexpr std::uint32_t VKT_CMD_IMAGECATE_NODE_INFO = vktCateWord(VKT_CATE_IMAGE, VKT_OP_MEDIACATE_NODE_INFO);

// The font category.
inline constexpr std::uint32_t VKT_CMD_FONTCATE_CHILD_INFO = vktCateWord(VKT_CATE_FONT, 0x0000);
// Holds 0x0001, as VKT_OP_MEDIACATE_NOTHING does in the media set. On a font item the same number
// reloads, so the level must be right.
inline constexpr std::uint32_t VKT_CMD_FONTCATE_NOTHING = vktCateWord(VKT_CATE_FONT, 0x0001);
inline constexpr std::uint32_t VKT_CMD_FONTCATE_NAMES = vktCateWord(VKT_CATE_FONT, 0x0002);
inline constexpr std::uint32_t VKT_CMD_FONTCATE_NEW_ITEM = vktCateWord(VKT_CATE_FONT, 0x0003);
inline constexpr std::uint32_t VKT_CMD_FONTCATE_DELETE = vktCateWord(VKT_CATE_FONT, 0x0004);
// The plain name and the display name are checked by two words, 0x0005 and 0x0006. A name found by
// one says nothing about the other.
inline constexpr std::uint32_t VKT_CMD_FONTCATE_HAS_NAME = vktCateWord(VKT_CATE_FONT, 0x0005);
inline constexpr std::uint32_t VKT_CMD_FONTCATE_HAS_DISPLAY_NAME = vktCateWord(VKT_CATE_FONT, 0x0006);
inline constexpr std::uint32_t VKT_CMD_FONTCATE_MOVE = vktCateWord(VKT_CATE_FONT, 0x0007);
inline constexpr std::uint32_t VKT_CMD_FONTCATE_NODE_INFO = vktCateWord(VKT_CATE_FONT, 0x0008);
inline constexpr std::uint32_t VKT_CMD_FONTCATE_ITEM_NODES = vktCateWord(VKT_CATE_FONT, 0x0009);
// The step from 0x0009 to 0x000B keeps this word off 0x000A, the save code of the engine
// categories. Use this name and not VKT_OP_ENGINECATE_SAVE for fonts.
inline constexpr std::uint32_t VKT_CMD_FONTCATE_SAVE_ALL = vktCateWord(VKT_CATE_FONT, 0x000B);
// The list of types has the same two numbers, 0x000C and 0x000D, in the DRU font category. Only
// the kind in the word tells which category is meant.
inline constexpr std::uint32_t VKT_CMD_FONTCATE_GET_TYPES = vktCateWord(VKT_CATE_FONT, 0x000C);
inline constexpr std::uint32_t VKT_CMD_FONTCATE_SET_TYPES = vktCateWord(VKT_CATE_FONT, 0x000D);
// The two lookups run in opposite directions: 0x000E goes from a font to its types and 0x000F from
// a type to its fonts. The setter at 0x0010 follows the second.
inline constexpr std::uint32_t VKT_CMD_FONTCATE_TYPES_OF_FONT = vktCateWord(VKT_CATE_FONT, 0x000E);
inline constexpr std::uint32_t VKT_CMD_FONTCATE_FONTS_OF_TYPE = vktCateWord(VKT_CATE_FONT, 0x000F);
inline constexpr std::uint32_t VKT_CMD_FONTCATE_SET_FONTS = vktCateWord(VKT_CATE_FONT, 0x0010);

// The menu category.
inline constexpr std::uint32_t VKT_CMD_MENUCATE_CHILD_INFO = vktCateWord(VKT_CATE_MENU, 0x0000);
inline constexpr std::uint32_t VKT_CMD_MENUCATE_BUILD = vktCateWord(VKT_CATE_MENU, 0x0001);
inline constexpr std::uint32_t VKT_CMD_MENUCATE_GET_SK_NAMES = vktCateWord(VKT_CATE_MENU, 0x0002);
// The SK list is read and written with neighbouring words, 0x0003 and 0x0004, whereas the names
// word before it has no setter in this list.
inline constexpr std::uint32_t VKT_CMD_MENUCATE_GET_SK_LIST = vktCateWord(VKT_CATE_MENU, 0x0003);
inline constexpr std::uint32_t VKT_CMD_MENUCATE_SET_SK_LIST = vktCateWord(VKT_CATE_MENU, 0x0004);
inline constexpr std::uint32_t VKT_CMD_MENUCATE_MOVE = vktCateWord(VKT_CATE_MENU, 0x0005);

// The setting category.
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_CHILD_INFO = vktCateWord(VKT_CATE_SETTING, 0x0000);
// The setting category and a setting item both have words for root, node data, children, code and
// values, but with shifted numbers. Root, node data and children are 0x0001 to 0x0003 here and
// 0x0004 to 0x0006 on the item, the node code is 0x0005 against 0x0007, and the value pair is
// 0x0007 and 0x0008 against 0x0008 and 0x0009. Changing the level of a word therefore does not
// carry the operation over.
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_ROOT = vktCateWord(VKT_CATE_SETTING, 0x0001);
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_NODE_DATA = vktCateWord(VKT_CATE_SETTING, 0x0002);
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_CHILDREN = vktCateWord(VKT_CATE_SETTING, 0x0003);
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_ITEM_LIST = vktCateWord(VKT_CATE_SETTING, 0x0004);
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_NODE_CODE = vktCateWord(VKT_CATE_SETTING, 0x0005);
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_MOVE_ITEM = vktCateWord(VKT_CATE_SETTING, 0x0006);
// The shift between the levels matters most here: sent to a setting item, operation 0x0008 is the
// getter VKT_CMD_SETTINGITEM_GET_VALUE, while on the category it is the setter.
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_GET_VALUE = vktCateWord(VKT_CATE_SETTING, 0x0007);
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_SET_VALUE = vktCateWord(VKT_CATE_SETTING, 0x0008);
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_SAVE = vktCateWord(VKT_CATE_SETTING, 0x000B);
// Adding a sub node and deleting a node are the exception to the shifted numbering: 0x000C and
// 0x000D hold on the category and on the item.
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_ADD_SUB_NODE = vktCateWord(VKT_CATE_SETTING, 0x000C);
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_DELETE_NODE = vktCateWord(VKT_CATE_SETTING, 0x000D);
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_INPUT_MODULES = vktCateWord(VKT_CATE_SETTING, 0x000E);
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_DATA_TYPES = vktCateWord(VKT_CATE_SETTING, 0x000F);
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_ENUM_VALUES = vktCateWord(VKT_CATE_SETTING, 0x0010);
// The numbering steps from 0x0010 to 0x0012. On a setting item 0x0012 is
// VKT_CMD_SETTINGITEM_MAIN_INITIALIZER.
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_CALCULATE = vktCateWord(VKT_CATE_SETTING, 0x0012);
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_RELOAD = vktCateWord(VKT_CATE_SETTING, 0x0013);
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_SYNC = vktCateWord(VKT_CATE_SETTING, 0x0014);
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_NODE_INFO = vktCateWord(VKT_CATE_SETTING, 0x0015);
// Second run of the setting category, 0x0A02 to 0x0A0C. The operation needs more than its low byte
// here: cut to 8 bits, 0x0A02 would become 0x0002, which is VKT_CMD_SETTINGCATE_NODE_DATA.
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_MEMBER_DECLARATOR = vktCateWord(VKT_CATE_SETTING, 0x0A02);
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_DECLARATOR_INFO = vktCateWord(VKT_CATE_SETTING, 0x0A03);
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_DATA_TYPE_NODE_DATA = vktCateWord(VKT_CATE_SETTING, 0x0A04);
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_DIMENSION_COUNT = vktCateWord(VKT_CATE_SETTING, 0x0A05);
// A value is asked for by dimension, by index and by declarator with three separate words, 0x0A06
// to 0x0A08.
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_VALUE_DIM = vktCateWord(VKT_CATE_SETTING, 0x0A06);
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_VALUE_INDEX = vktCateWord(VKT_CATE_SETTING, 0x0A07);
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_VALUE_DECLARATOR = vktCateWord(VKT_CATE_SETTING, 0x0A08);
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_INITIALIZER_VALUE = vktCateWord(VKT_CATE_SETTING, 0x0A09);
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_REFERENCES = vktCateWord(VKT_CATE_SETTING, 0x0A0A);
// Not the same operation code as VKT_CMD_SETTINGCATE_MOVE_ITEM, which is 0x0006; the setting
// category has both words.
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_MOVE = vktCateWord(VKT_CATE_SETTING, 0x0A0B);
inline constexpr std::uint32_t VKT_CMD_SETTINGCATE_DATA_ZONE = vktCateWord(VKT_CATE_SETTING, 0x0A0C);

// The IME category.
inline constexpr std::uint32_t VKT_CMD_IMECATE_NEW_ITEM = vktCateWord(VKT_CATE_IME, VKT_OP_ENGINECATE_NEW_ITEM);
// Takes its number, 0x000A, from the shared engine set. The handwriting word below uses the same
// constant, so an edit to the constant moves both categories at once.
inline constexpr std::uint32_t VKT_CMD_IMECATE_SAVE = vktCateWord(VKT_CATE_IME, VKT_OP_ENGINECATE_SAVE);
inline constexpr std::uint32_t VKT_CMD_IMECATE_GET_VENDORS = vktCateWord(VKT_CATE_IME, VKT_OP_ENGINECATE_GET_VENDORS);
inline constexpr std::uint32_t VKT_CMD_IMECATE_SET_VENDORS = vktCateWord(VKT_CATE_IME, VKT_OP_ENGINECATE_SET_VENDORS);

// The handwriting category.
inline constexpr std::uint32_t VKT_CMD_HWCATE_NEW_ITEM = vktCateWord(VKT_CATE_HANDWRITING, VKT_OP_ENGINECATE_NEW_ITEM);
inline constexpr std::uint32_t VKT_CMD_HWCATE_SAVE = vktCateWord(VKT_CATE_HANDWRITING, VKT_OP_ENGINECATE_SAVE);
// Differs from the IME vendor word in the kind alone; the operation is 0x000C in both. A handler
// shared by the two engine categories can work on the operation code once the kind is taken out.
inline constexpr std::uint32_t VKT_CMD_HWCATE_GET_VENDORS =
    vktCateWord(VKT_CATE_HANDWRITING, VKT_OP_ENGINECATE_GET_VENDORS);
inline constexpr std::uint32_t VKT_CMD_HWCATE_SET_VENDORS =
    vktCateWord(VKT_CATE_HANDWRITING, VKT_OP_ENGINECATE_SET_VENDORS);

// The third party category.
inline constexpr std::uint32_t VKT_CMD_THIRDCATE_CHILD_INFO = vktCateWord(VKT_CATE_3RD, 0x0000);
// Node info is 0x0001 here, not the 0x0008 of the engine and font categories. Names, new item and
// delete do match those lists at 0x0002 to 0x0004.
inline constexpr std::uint32_t VKT_CMD_THIRDCATE_NODE_INFO = vktCateWord(VKT_CATE_3RD, 0x0001);
inline constexpr std::uint32_t VKT_CMD_THIRDCATE_NAMES = vktCateWord(VKT_CATE_3RD, 0x0002);
inline constexpr std::uint32_t VKT_CMD_THIRDCATE_NEW_ITEM = vktCateWord(VKT_CATE_3RD, 0x0003);
inline constexpr std::uint32_t VKT_CMD_THIRDCATE_DELETE = vktCateWord(VKT_CATE_3RD, 0x0004);

// The DRU font category.
inline constexpr std::uint32_t VKT_CMD_DRUFONTCATE_NEW_ITEM = vktCateWord(VKT_CATE_DRUFONT, 0x0003);
// The DRU font category is written with literal numbers. New item and delete agree with the engine
// category set, but 0x000C and 0x000D mean types here and vendors there, so that set cannot be
// applied to this kind as a whole.
inline constexpr std::uint32_t VKT_CMD_DRUFONTCATE_DELETE = vktCateWord(VKT_CATE_DRUFONT, 0x0004);
inline constexpr std::uint32_t VKT_CMD_DRUFONTCATE_GET_TYPES = vktCateWord(VKT_CATE_DRUFONT, 0x000C);
inline constexpr std::uint32_t VKT_CMD_DRUFONTCATE_SET_TYPES = vktCateWord(VKT_CATE_DRUFONT, 0x000D);

// A PLMN item.
inline constexpr std::uint32_t VKT_CMD_PLMNITEM_CHILD_INFO = vktItemWord(VKT_CATE_PLMN, 0x0000);
// A PLMN item is read and written whole, with one getter and one setter for all its data. Saving
// is a third word, so setting and saving are requested separately.
inline constexpr std::uint32_t VKT_CMD_PLMNITEM_GET_ALL = vktItemWord(VKT_CATE_PLMN, 0x0001);
inline constexpr std::uint32_t VKT_CMD_PLMNITEM_SET_ALL = vktItemWord(VKT_CATE_PLMN, 0x0002);
inline constexpr std::uint32_t VKT_CMD_PLMNITEM_SAVE = vktItemWord(VKT_CATE_PLMN, 0x0003);

// A language item.
inline constexpr std::uint32_t VKT_CMD_LANGITEM_CHILD_INFO = vktItemWord(VKT_CATE_LANG, 0x0000);
// The getter and setter of a string are not neighbours: 0x0001 reads and 0x0004 writes, with
// GET_TYPE at 0x0003 between them.
inline constexpr std::uint32_t VKT_CMD_LANGITEM_GET_STRING = vktItemWord(VKT_CATE_LANG, 0x0001);
inline constexpr std::uint32_t VKT_CMD_LANGITEM_GET_TYPE = vktItemWord(VKT_CATE_LANG, 0x0003);
inline constexpr std::uint32_t VKT_CMD_LANGITEM_SET_STRING = vktItemWord(VKT_CATE_LANG, 0x0004);
// Saving is 0x0005 on a language item, while PLMN, image and melody items use 0x0003, which is
// GET_TYPE here.
inline constexpr std::uint32_t VKT_CMD_LANGITEM_SAVE = vktItemWord(VKT_CATE_LANG, 0x0005);
inline constexpr std::uint32_t VKT_CMD_LANGITEM_FILE_PATH = vktItemWord(VKT_CATE_LANG, 0x0007);
inline constexpr std::uint32_t VKT_CMD_LANGITEM_SYNC = vktItemWord(VKT_CATE_LANG, 0x0008);
inline constexpr std::uint32_t VKT_CMD_LANGITEM_HAS_DELTA = vktItemWord(VKT_CATE_LANG, 0x0009);
inline constexpr std::uint32_t VKT_CMD_LANGITEM_NODE_INFO = vktItemWord(VKT_CATE_LANG, 0x000A);
inline constexpr std::uint32_t VKT_CMD_LANGITEM_IMPORT = vktItemWord(VKT_CATE_LANG, 0x000B);
// Asks for the item's code, a different question from VKT_CMD_LANGITEM_GET_TYPE at 0x0003; both
// stay available as separate words.
inline constexpr std::uint32_t VKT_CMD_LANGITEM_GET_CODE = vktItemWord(VKT_CATE_LANG, 0x000C);

// A image item.
inline constexpr std::uint32_t VKT_CMD_IMAGEITEM_CHILD_INFO = vktItemWord(VKT_CATE_IMAGE, 0x0000);
// Image and melody items share the numbers 0x0000 to 0x000D with the same meanings, so a routine
// for both can take the kind as its parameter. The image item alone goes on to 0x0011.
inline constexpr std::uint32_t VKT_CMD_IMAGEITEM_GET_DATA = vktItemWord(VKT_CATE_IMAGE, 0x0001);
inline constexpr std::uint32_t VKT_CMD_IMAGEITEM_SET_DATA = vktItemWord(VKT_CATE_IMAGE, 0x0002);
inline constexpr std::uint32_t VKT_CMD_IMAGEITEM_SAVE = vktItemWord(VKT_CATE_IMAGE, 0x0003);
inline constexpr std::uint32_t VKT_CMD_IMAGEITEM_FILE_PATH = vktItemWord(VKT_CATE_IMAGE, 0x0004);
inline constexpr std::uint32_t VKT_CMD_IMAGEITEM_RECORD_LIST =
    vktItemWord(VKT_CATE_IMAGE, VKT_OP_MEDIAITEM_RECORD_LIST);
// Equals VKT_OP_MEDIAITEM_RECORD_LIST plus record mode 1. The number is written out here and not
// computed, so it has to stay in step with that constant, as do the delta and active words after
// it.
inline constexpr std::uint32_t VKT_CMD_IMAGEITEM_RECORDS_BASE = vktItemWord(VKT_CATE_IMAGE, 0x0006);
inline constexpr std::uint32_t VKT_CMD_IMAGEITEM_RECORDS_DELTA = vktItemWord(VKT_CATE_IMAGE, 0x0007);
inline constexpr std::uint32_t VKT_CMD_IMAGEITEM_RECORDS_ACTIVE = vktItemWord(VKT_CATE_IMAGE, 0x0008);
inline constexpr std::uint32_t VKT_CMD_IMAGEITEM_SYNC = vktItemWord(VKT_CATE_IMAGE, VKT_OP_MEDIAITEM_SYNC);
// Equals VKT_OP_MEDIAITEM_SYNC plus record mode 1, 0x0009 + 1 = 0x000A. The singular RECORD words
// belong to the sync code and the plural RECORDS words to the list code; the names differ by one
// letter.
inline constexpr std::uint32_t VKT_CMD_IMAGEITEM_RECORD_BASE = vktItemWord(VKT_CATE_IMAGE, 0x000A);
inline constexpr std::uint32_t VKT_CMD_IMAGEITEM_RECORD_DELTA = vktItemWord(VKT_CATE_IMAGE, 0x000B);
inline constexpr std::uint32_t VKT_CMD_IMAGEITEM_RECORD_ACTIVE = vktItemWord(VKT_CATE_IMAGE, 0x000C);
inline constexpr std::uint32_t VKT_CMD_IMAGEITEM_NODE_INFO = vktItemWord(VKT_CATE_IMAGE, 0x000D);
inline constexpr std::uint32_t VKT_CMD_IMAGEITEM_START_CODES = vktItemWord(VKT_CATE_IMAGE, 0x000E);
// The type words exist for images only. Adding has a plural name, while updating and deleting name
// a single type.
inline constexpr std::uint32_t VKT_CMD_IMAGEITEM_ADD_TYPES = vktItemWord(VKT_CATE_IMAGE, 0x000F);
inline constexpr std::uint32_t VKT_CMD_IMAGEITEM_UPDATE_TYPE = vktItemWord(VKT_CATE_IMAGE, 0x0010);
inline constexpr std::uint32_t VKT_CMD_IMAGEITEM_DELETE_TYPE = vktItemWord(VKT_CATE_IMAGE, 0x0011);

// A melody item.
inline constexpr std::uint32_t VKT_CMD_MELODYITEM_CHILD_INFO = vktItemWord(VKT_CATE_MELODY, 0x0000);
inline constexpr std::uint32_t VKT_CMD_MELODYITEM_GET_DATA = vktItemWord(VKT_CATE_MELODY, 0x0001);
inline constexpr std::uint32_t VKT_CMD_MELODYITEM_SET_DATA = vktItemWord(VKT_CATE_MELODY, 0x0002);
inline constexpr std::uint32_t VKT_CMD_MELODYITEM_SAVE = vktItemWord(VKT_CATE_MELODY, 0x0003);
inline constexpr std::uint32_t VKT_CMD_MELODYITEM_FILE_PATH = vktItemWord(VKT_CATE_MELODY, 0x0004);
inline constexpr std::uint32_t VKT_CMD_MELODYITEM_RECORD_LIST =
    vktItemWord(VKT_CATE_MELODY, VKT_OP_MEDIAITEM_RECORD_LIST);
// Written out as 0x0006, the list code 0x0005 plus mode 1, in parallel with the image item. Both
// kinds rely on the same sum.
inline constexpr std::uint32_t VKT_CMD_MELODYITEM_RECORDS_BASE = vktItemWord(VKT_CATE_MELODY, 0x0006);
inline constexpr std::uint32_t VKT_CMD_MELODYITEM_RECORDS_DELTA = vktItemWord(VKT_CATE_MELODY, 0x0007);
inline constexpr std::uint32_t VKT_CMD_MELODYITEM_RECORDS_ACTIVE = vktItemWord(VKT_CATE_MELODY, 0x0008);
inline constexpr std::uint32_t VKT_CMD_MELODYITEM_SYNC = vktItemWord(VKT_CATE_MELODY, VKT_OP_MEDIAITEM_SYNC);
// Sync code plus mode 1 for melodies. Since the sum depends on the operation alone,
// vktItemWord(kind, VKT_OP_MEDIAITEM_SYNC + mode) reaches this word with VKT_CATE_MELODY and the
// image word with VKT_CATE_IMAGE.
inline constexpr std::uint32_t VKT_CMD_MELODYITEM_RECORD_BASE = vktItemWord(VKT_CATE_MELODY, 0x000A);
inline constexpr std::uint32_t VKT_CMD_MELODYITEM_RECORD_DELTA = vktItemWord(VKT_CATE_MELODY, 0x000B);
inline constexpr std::uint32_t VKT_CMD_MELODYITEM_RECORD_ACTIVE = vktItemWord(VKT_CATE_MELODY, 0x000C);
inline constexpr std::uint32_t VKT_CMD_MELODYITEM_NODE_INFO = vktItemWord(VKT_CATE_MELODY, 0x000D);

// A font item.
inline constexpr std::uint32_t VKT_CMD_FONTITEM_CHILD_INFO = vktItemWord(VKT_CATE_FONT, 0x0000);
inline constexpr std::uint32_t VKT_CMD_FONTITEM_RELOAD = vktItemWord(VKT_CATE_FONT, 0x0001);
inline constexpr std::uint32_t VKT_CMD_FONTITEM_STRING_LIST = vktItemWord(VKT_CATE_FONT, 0x0002);
// One getter, VKT_CMD_FONTITEM_STRING_LIST, stands against two setters, this one and
// SET_STRING_LIST2. They are separate words, so a dispatcher has to answer each.
inline constexpr std::uint32_t VKT_CMD_FONTITEM_SET_STRING_LIST = vktItemWord(VKT_CATE_FONT, 0x0003);
inline constexpr std::uint32_t VKT_CMD_FONTITEM_SET_STRING_LIST2 = vktItemWord(VKT_CATE_FONT, 0x0004);
inline constexpr std::uint32_t VKT_CMD_FONTITEM_SAVE = vktItemWord(VKT_CATE_FONT, 0x0005);
inline constexpr std::uint32_t VKT_CMD_FONTITEM_FILE_PATH = vktItemWord(VKT_CATE_FONT, 0x0006);
inline constexpr std::uint32_t VKT_CMD_FONTITEM_NODE_INFO = vktItemWord(VKT_CATE_FONT, 0x0007);
inline constexpr std::uint32_t VKT_CMD_FONTITEM_SET_NUMBERS = vktItemWord(VKT_CATE_FONT, 0x0008);
inline constexpr std::uint32_t VKT_CMD_FONTITEM_SET_NUMBERS2 = vktItemWord(VKT_CATE_FONT, 0x0009);
inline constexpr std::uint32_t VKT_CMD_FONTITEM_GET_DATA = vktItemWord(VKT_CATE_FONT, 0x000A);
inline constexpr std::uint32_t VKT_CMD_FONTITEM_SET_DATA = vktItemWord(VKT_CATE_FONT, 0x000B);
// Not the same as VKT_CMD_FONTITEM_FILE_PATH at 0x0006: a font item has one word for its file path
// and another for its font file.
inline constexpr std::uint32_t VKT_CMD_FONTITEM_FONT_FILE = vktItemWord(VKT_CATE_FONT, 0x000C);
inline constexpr std::uint32_t VKT_CMD_FONTITEM_GET_LANGS = vktItemWord(VKT_CATE_FONT, 0x000D);
inline constexpr std::uint32_t VKT_CMD_FONTITEM_SET_LANGS = vktItemWord(VKT_CATE_FONT, 0x000E);

// A menu item.
inline constexpr std::uint32_t VKT_CMD_MENUITEM_CHILD_INFO = vktItemWord(VKT_CATE_MENU, 0x0000);
// Root, node data and children are 0x0001 to 0x0003, the same numbers as in the setting category
// but not as on a setting item, where they start at 0x0004.
inline constexpr std::uint32_t VKT_CMD_MENUITEM_GET_ROOT = vktItemWord(VKT_CATE_MENU, 0x0001);
inline constexpr std::uint32_t VKT_CMD_MENUITEM_GET_NODE_DATA = vktItemWord(VKT_CATE_MENU, 0x0002);
inline constexpr std::uint32_t VKT_CMD_MENUITEM_GET_CHILDREN = vktItemWord(VKT_CATE_MENU, 0x0003);
inline constexpr std::uint32_t VKT_CMD_MENUITEM_SAVE = vktItemWord(VKT_CATE_MENU, 0x0004);
// From here to 0x000A each editable field of a menu node has an update word of its own, so
// changing several fields takes several commands.
inline constexpr std::uint32_t VKT_CMD_MENUITEM_UPDATE_NAME = vktItemWord(VKT_CATE_MENU, 0x0005);
inline constexpr std::uint32_t VKT_CMD_MENUITEM_UPDATE_SKL = vktItemWord(VKT_CATE_MENU, 0x0006);
inline constexpr std::uint32_t VKT_CMD_MENUITEM_UPDATE_SKM = vktItemWord(VKT_CATE_MENU, 0x0007);
inline constexpr std::uint32_t VKT_CMD_MENUITEM_UPDATE_SKR = vktItemWord(VKT_CATE_MENU, 0x0008);
inline constexpr std::uint32_t VKT_CMD_MENUITEM_UPDATE_TEXTID = vktItemWord(VKT_CATE_MENU, 0x0009);
inline constexpr std::uint32_t VKT_CMD_MENUITEM_UPDATE_AP = vktItemWord(VKT_CATE_MENU, 0x000A);
inline constexpr std::uint32_t VKT_CMD_MENUITEM_MOVE = vktItemWord(VKT_CATE_MENU, 0x000B);
inline constexpr std::uint32_t VKT_CMD_MENUITEM_NEW = vktItemWord(VKT_CATE_MENU, 0x000C);
inline constexpr std::uint32_t VKT_CMD_MENUITEM_DELETE = vktItemWord(VKT_CATE_MENU, 0x000D);
inline constexpr std::uint32_t VKT_CMD_MENUITEM_NEW_SUB = vktItemWord(VKT_CATE_MENU, 0x000E);
// The lock is changed with 0x000F and read with 0x0010; here the changing word comes first and
// carries no SET in its name.
inline constexpr std::uint32_t VKT_CMD_MENUITEM_LOCK = vktItemWord(VKT_CATE_MENU, 0x000F);
inline constexpr std::uint32_t VKT_CMD_MENUITEM_GET_LOCK = vktItemWord(VKT_CATE_MENU, 0x0010);
inline constexpr std::uint32_t VKT_CMD_MENUITEM_RELOAD = vktItemWord(VKT_CATE_MENU, 0x0011);
inline constexpr std::uint32_t VKT_CMD_MENUITEM_LABEL_USED = vktItemWord(VKT_CATE_MENU, 0x0012);
inline constexpr std::uint32_t VKT_CMD_MENUITEM_RENAME_AP = vktItemWord(VKT_CATE_MENU, 0x0013);
inline constexpr std::uint32_t VKT_CMD_MENUITEM_GET_AP_LIST = vktItemWord(VKT_CATE_MENU, 0x0014);
inline constexpr std::uint32_t VKT_CMD_MENUITEM_GET_MODEL_CODE = vktItemWord(VKT_CATE_MENU, 0x0015);

// A view definition item.
inline constexpr std::uint32_t VKT_CMD_VDDITEM_CHILD_INFO = vktItemWord(VKT_CATE_VDD, 0x0000);
// View definition and theme items use the same numbers with the same names from 0x0000 to 0x0008,
// so the kind can be a parameter for these. The theme item adds 0x0009 and 0x000A.
inline constexpr std::uint32_t VKT_CMD_VDDITEM_SEND_RECORD = vktItemWord(VKT_CATE_VDD, 0x0001);
inline constexpr std::uint32_t VKT_CMD_VDDITEM_SAVE = vktItemWord(VKT_CATE_VDD, 0x0002);
inline constexpr std::uint32_t VKT_CMD_VDDITEM_FILE_PATH = vktItemWord(VKT_CATE_VDD, 0x0003);
inline constexpr std::uint32_t VKT_CMD_VDDITEM_RECORD_LIST = vktItemWord(VKT_CATE_VDD, 0x0004);
// One record, against the whole list at 0x0004. The base and delta options that follow are
// likewise two words and not one word with a record mode added.
inline constexpr std::uint32_t VKT_CMD_VDDITEM_RECORD = vktItemWord(VKT_CATE_VDD, 0x0005);
inline constexpr std::uint32_t VKT_CMD_VDDITEM_BASE_OPTIONS = vktItemWord(VKT_CATE_VDD, 0x0006);
inline constexpr std::uint32_t VKT_CMD_VDDITEM_DELTA_OPTIONS = vktItemWord(VKT_CATE_VDD, 0x0007);
inline constexpr std::uint32_t VKT_CMD_VDDITEM_SYNC = vktItemWord(VKT_CATE_VDD, 0x0008);

// A setting item.
inline constexpr std::uint32_t VKT_CMD_SETTINGITEM_CHILD_INFO = vktItemWord(VKT_CATE_SETTING, 0x0000);
// The setting item saves at 0x0001, the number that asks for the root when sent to the setting
// category, where saving is 0x000B.
inline constexpr std::uint32_t VKT_CMD_SETTINGITEM_SAVE = vktItemWord(VKT_CATE_SETTING, 0x0001);
inline constexpr std::uint32_t VKT_CMD_SETTINGITEM_NODE_INFO = vktItemWord(VKT_CATE_SETTING, 0x0002);
// The numbering steps from 0x0002 to 0x0004. From here root, node data and children lie 3 above
// their setting category numbers.
inline constexpr std::uint32_t VKT_CMD_SETTINGITEM_ROOT = vktItemWord(VKT_CATE_SETTING, 0x0004);
inline constexpr std::uint32_t VKT_CMD_SETTINGITEM_NODE_DATA = vktItemWord(VKT_CATE_SETTING, 0x0005);
inline constexpr std::uint32_t VKT_CMD_SETTINGITEM_CHILDREN = vktItemWord(VKT_CATE_SETTING, 0x0006);
inline constexpr std::uint32_t VKT_CMD_SETTINGITEM_NODE_CODE = vktItemWord(VKT_CATE_SETTING, 0x0007);
inline constexpr std::uint32_t VKT_CMD_SETTINGITEM_GET_VALUE = vktItemWord(VKT_CATE_SETTING, 0x0008);
inline constexpr std::uint32_t VKT_CMD_SETTINGITEM_SET_VALUE = vktItemWord(VKT_CATE_SETTING, 0x0009);
inline constexpr std::uint32_t VKT_CMD_SETTINGITEM_ADD_SUB_NODE = vktItemWord(VKT_CATE_SETTING, 0x000C);
inline constexpr std::uint32_t VKT_CMD_SETTINGITEM_DELETE_NODE = vktItemWord(VKT_CATE_SETTING, 0x000D);
// Arrays are read and written with a pair of their own, 0x000E and 0x000F, apart from the single
// value pair at 0x0008 and 0x0009.
inline constexpr std::uint32_t VKT_CMD_SETTINGITEM_GET_ARRAY = vktItemWord(VKT_CATE_SETTING, 0x000E);
inline constexpr std::uint32_t VKT_CMD_SETTINGITEM_SET_ARRAY = vktItemWord(VKT_CATE_SETTING, 0x000F);
inline constexpr std::uint32_t VKT_CMD_SETTINGITEM_SYNC = vktItemWord(VKT_CATE_SETTING, 0x0010);
inline constexpr std::uint32_t VKT_CMD_SETTINGITEM_MAIN_STRUCT = vktItemWord(VKT_CATE_SETTING, 0x0011);
inline constexpr std::uint32_t VKT_CMD_SETTINGITEM_MAIN_INITIALIZER = vktItemWord(VKT_CATE_SETTING, 0x0012);
inline constexpr std::uint32_t VKT_CMD_SETTINGITEM_HEAD_TEXT = vktItemWord(VKT_CATE_SETTING, 0x0013);
inline constexpr std::uint32_t VKT_CMD_SETTINGITEM_TAIL_TEXT = vktItemWord(VKT_CATE_SETTING, 0x0014);
// The 0x0A numbers of the setting kind continue here past the category's last one, 0x0A0C, so no
// number of that run is used on both levels.
inline constexpr std::uint32_t VKT_CMD_SETTINGITEM_INIT_VALUE_INFO = vktItemWord(VKT_CATE_SETTING, 0x0A0E);
inline constexpr std::uint32_t VKT_CMD_SETTINGITEM_CREATE_INITIALIZER = vktItemWord(VKT_CATE_SETTING, 0x0A0F);

// A IME item.
inline constexpr std::uint32_t VKT_CMD_IMEITEM_CHILD_INFO = vktItemWord(VKT_CATE_IME, VKT_OP_ENGINEITEM_CHILD_INFO);
// IME items name all six codes of the shared engine item set. A handwriting or DRU font word built
// from the same constant differs from these only in its kind.
inline constexpr std::uint32_t VKT_CMD_IMEITEM_INFO = vktItemWord(VKT_CATE_IME, VKT_OP_ENGINEITEM_INFO);
inline constexpr std::uint32_t VKT_CMD_IMEITEM_SAVE = vktItemWord(VKT_CATE_IME, VKT_OP_ENGINEITEM_SAVE);
inline constexpr std::uint32_t VKT_CMD_IMEITEM_GET_DATA = vktItemWord(VKT_CATE_IME, VKT_OP_ENGINEITEM_GET_DATA);
inline constexpr std::uint32_t VKT_CMD_IMEITEM_SET_DATA = vktItemWord(VKT_CATE_IME, VKT_OP_ENGINEITEM_SET_DATA);
inline constexpr std::uint32_t VKT_CMD_IMEITEM_FILE = vktItemWord(VKT_CATE_IME, VKT_OP_ENGINEITEM_FILE);

// A handwriting item.
inline constexpr std::uint32_t VKT_CMD_HWITEM_SAVE = vktItemWord(VKT_CATE_HANDWRITING, VKT_OP_ENGINEITEM_SAVE);
// A handwriting item has the same data pair as an IME item, 0x0004 and 0x0005. Codes of the shared
// set without a handwriting name can be built with vktItemWord.
inline constexpr std::uint32_t VKT_CMD_HWITEM_GET_DATA = vktItemWord(VKT_CATE_HANDWRITING, VKT_OP_ENGINEITEM_GET_DATA);
inline constexpr std::uint32_t VKT_CMD_HWITEM_SET_DATA = vktItemWord(VKT_CATE_HANDWRITING, VKT_OP_ENGINEITEM_SET_DATA);

// A theme item.
inline constexpr std::uint32_t VKT_CMD_THEMEITEM_CHILD_INFO = vktItemWord(VKT_CATE_THEME, 0x0000);
inline constexpr std::uint32_t VKT_CMD_THEMEITEM_SEND_RECORD = vktItemWord(VKT_CATE_THEME, 0x0001);
inline constexpr std::uint32_t VKT_CMD_THEMEITEM_SAVE = vktItemWord(VKT_CATE_THEME, 0x0002);
inline constexpr std::uint32_t VKT_CMD_THEMEITEM_FILE_PATH = vktItemWord(VKT_CATE_THEME, 0x0003);
inline constexpr std::uint32_t VKT_CMD_THEMEITEM_RECORD_LIST = vktItemWord(VKT_CATE_THEME, 0x0004);
inline constexpr std::uint32_t VKT_CMD_THEMEITEM_RECORD = vktItemWord(VKT_CATE_THEME, 0x0005);
inline constexpr std::uint32_t VKT_CMD_THEMEITEM_BASE_OPTIONS = vktItemWord(VKT_CATE_THEME, 0x0006);
inline constexpr std::uint32_t VKT_CMD_THEMEITEM_DELTA_OPTIONS = vktItemWord(VKT_CATE_THEME, 0x0007);
inline constexpr std::uint32_t VKT_CMD_THEMEITEM_SYNC = vktItemWord(VKT_CATE_THEME, 0x0008);
// The theme item's own additions start here. Code shared with view definition items must stop at
// 0x0008, the sync word.
inline constexpr std::uint32_t VKT_CMD_THEMEITEM_THEME_LIST = vktItemWord(VKT_CATE_THEME, 0x0009);
inline constexpr std::uint32_t VKT_CMD_THEMEITEM_NODE_INFO = vktItemWord(VKT_CATE_THEME, 0x000A);

// A third party item.
inline constexpr std::uint32_t VKT_CMD_THIRDITEM_CHILD_INFO = vktItemWord(VKT_CATE_3RD, 0x0000);
// Third party items keep their own numbers, with the data pair at 0x0002 and 0x0003 and saving
// after it at 0x0004. The engine item set saves at 0x0003, which would be SET_DATA on this kind.
inline constexpr std::uint32_t VKT_CMD_THIRDITEM_INFO = vktItemWord(VKT_CATE_3RD, 0x0001);
inline constexpr std::uint32_t VKT_CMD_THIRDITEM_GET_DATA = vktItemWord(VKT_CATE_3RD, 0x0002);
inline constexpr std::uint32_t VKT_CMD_THIRDITEM_SET_DATA = vktItemWord(VKT_CATE_3RD, 0x0003);
inline constexpr std::uint32_t VKT_CMD_THIRDITEM_SAVE = vktItemWord(VKT_CATE_3RD, 0x0004);
inline constexpr std::uint32_t VKT_CMD_THIRDITEM_FILE = vktItemWord(VKT_CATE_3RD, 0x0005);

// A DRU font item.
inline constexpr std::uint32_t VKT_CMD_DRUFONTITEM_CHILD_INFO =
    vktItemWord(VKT_CATE_DRUFONT, VKT_OP_ENGINEITEM_CHILD_INFO);
// The DRU font items take their codes from the shared engine item set, although the words of the
// DRU font category are written with literal numbers. A change to the VKT_OP_ENGINEITEM_ constants
// thus reaches the IME, handwriting and DRU font items together.
inline constexpr std::uint32_t VKT_CMD_DRUFONTITEM_INFO = vktItemWord(VKT_CATE_DRUFONT, VKT_OP_ENGINEITEM_INFO);
inline constexpr std::uint32_t VKT_CMD_DRUFONTITEM_SAVE = vktItemWord(VKT_CATE_DRUFONT, VKT_OP_ENGINEITEM_SAVE);
inline constexpr std::uint32_t VKT_CMD_DRUFONTITEM_GET_DATA = vktItemWord(VKT_CATE_DRUFONT, VKT_OP_ENGINEITEM_GET_DATA);
inline constexpr std::uint32_t VKT_CMD_DRUFONTITEM_SET_DATA = vktItemWord(VKT_CATE_DRUFONT, VKT_OP_ENGINEITEM_SET_DATA);
inline constexpr std::uint32_t VKT_CMD_DRUFONTITEM_FILE = vktItemWord(VKT_CATE_DRUFONT, VKT_OP_ENGINEITEM_FILE);
