// The fixed records of the command interface between the client and the
// model: the request, the reply header, node information, file contexts,
// text records and the build context. Their byte layout is the system's
// own and must not change (the client and the model exchange them as raw
// bytes): wide fields are UTF-16 arrays, 4-byte packing, every size and
// offset pinned below.
//
// Wide fields are read and written only through plat::fromField and
// plat::copyToField. A list argument is a native pointer stored in the
// argument area; read and write it with vktGetArgPointer/vktSetArgPointer
// (memcpy, the area is only 4-byte aligned).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "libcommon/client_state.h"  // _VKT_UI_MESSAGE
#include "libcommon/vkt_result.h"
#include "platform/types.h"

// --- command word -----------------------------------------------------------------
// level << 24 | category type << 16 | operation code
constexpr std::uint32_t VKT_MAKE_CMD(std::uint32_t level, std::uint32_t cateType, std::uint32_t code) {
  return (level << 24) | ((cateType & 0xFFu) << 16) | (code & 0xFFFFu);
}
constexpr std::uint32_t VKT_CMD_LEVEL(std::uint32_t cmd) { return cmd >> 24; }
constexpr std::uint32_t VKT_CMD_CATE_TYPE(std::uint32_t cmd) { return (cmd >> 16) & 0xFFu; }
constexpr std::uint32_t VKT_CMD_CODE(std::uint32_t cmd) { return cmd & 0xFFFFu; }

// Node levels.
inline constexpr std::uint32_t VKT_LEVEL_SOLUTION = 1;
inline constexpr std::uint32_t VKT_LEVEL_GROUP = 2;
inline constexpr std::uint32_t VKT_LEVEL_PROJECT = 3;
inline constexpr std::uint32_t VKT_LEVEL_CATEGORY = 4;
inline constexpr std::uint32_t VKT_LEVEL_ITEM = 5;

// Category types.
inline constexpr std::uint32_t VKT_CATE_NONE = 0;
inline constexpr std::uint32_t VKT_CATE_PLMN = 1;
inline constexpr std::uint32_t VKT_CATE_LANG = 2;
inline constexpr std::uint32_t VKT_CATE_IMAGE = 3;
inline constexpr std::uint32_t VKT_CATE_MELODY = 4;
inline constexpr std::uint32_t VKT_CATE_FONT = 5;
inline constexpr std::uint32_t VKT_CATE_MENU = 6;
inline constexpr std::uint32_t VKT_CATE_VDD = 7;
inline constexpr std::uint32_t VKT_CATE_SETTING = 8;
inline constexpr std::uint32_t VKT_CATE_IME = 9;
inline constexpr std::uint32_t VKT_CATE_HANDWRITING = 10;
inline constexpr std::uint32_t VKT_CATE_THEME = 11;
inline constexpr std::uint32_t VKT_CATE_BOOT = 12;
inline constexpr std::uint32_t VKT_CATE_3RD = 13;
inline constexpr std::uint32_t VKT_CATE_DRUFONT = 14;
// The first and the last kind: tables keyed by the kinds are walked over this
// range, so a new kind moves VKT_CATE_LAST and its missing rows show at once.
inline constexpr std::uint32_t VKT_CATE_FIRST = VKT_CATE_PLMN;
inline constexpr std::uint32_t VKT_CATE_LAST = VKT_CATE_DRUFONT;

// Base command codes (the low 16 bits of the word).
inline constexpr std::uint32_t VKT_BASE_GET_PRELOAD_FILE = 0x8000;
inline constexpr std::uint32_t VKT_BASE_GET_PRELOAD_ARGS = 0x8001;
inline constexpr std::uint32_t VKT_BASE_GET_POSTLOAD_FILE = 0x8002;
inline constexpr std::uint32_t VKT_BASE_GET_POSTLOAD_ARGS = 0x8003;
inline constexpr std::uint32_t VKT_BASE_GET_PREBUILD_FILE = 0x8004;
inline constexpr std::uint32_t VKT_BASE_GET_PREBUILD_ARGS = 0x8005;
inline constexpr std::uint32_t VKT_BASE_GET_POSTBUILD_FILE = 0x8006;
inline constexpr std::uint32_t VKT_BASE_GET_POSTBUILD_ARGS = 0x8007;
inline constexpr std::uint32_t VKT_BASE_SET_PRELOAD_FILE = 0x8008;
inline constexpr std::uint32_t VKT_BASE_SET_PRELOAD_ARGS = 0x8009;
inline constexpr std::uint32_t VKT_BASE_SET_POSTLOAD_FILE = 0x800A;
inline constexpr std::uint32_t VKT_BASE_SET_POSTLOAD_ARGS = 0x800B;
inline constexpr std::uint32_t VKT_BASE_SET_PREBUILD_FILE = 0x800C;
inline constexpr std::uint32_t VKT_BASE_SET_PREBUILD_ARGS = 0x800D;
inline constexpr std::uint32_t VKT_BASE_SET_POSTBUILD_FILE = 0x800E;
inline constexpr std::uint32_t VKT_BASE_SET_POSTBUILD_ARGS = 0x800F;
inline constexpr std::uint32_t VKT_BASE_GET_CONTEXT = 0x8010;
inline constexpr std::uint32_t VKT_BASE_SAVE = 0x8013;
inline constexpr std::uint32_t VKT_BASE_DELETE_ITEM = 0x8014;
inline constexpr std::uint32_t VKT_BASE_GET_OBJECT = 0x8015;
inline constexpr std::uint32_t VKT_BASE_GET_ENVIRONMENT = 0x8016;
inline constexpr std::uint32_t VKT_BASE_GET_ABSOLUTE_FOLDER = 0x801D;

// Sizes and places of the request and the reply.
inline constexpr std::size_t VKT_REQUEST_SIZE = 66108;
inline constexpr std::size_t VKT_ARG_OFFSET = 544;         // argument area in the request
inline constexpr std::size_t VKT_ARG_AREA_SIZE = 65564;
inline constexpr std::size_t VKT_ARG_SECOND_TEXT = 260;    // second inline text, in WCHARs from the first
inline constexpr std::size_t VKT_REPLY_DEFAULT_SIZE = 65536;
inline constexpr std::size_t VKT_REPLY_RECORDS_OFFSET = 32;  // records (or a one-text reply) start here
inline constexpr std::size_t VKT_REPLY_OVERHEAD = 40;        // counted in "bytes needed" for the header

#pragma pack(push, 4)

// `mode2` of a record change list sent to an item of a customer project:
// the base-side changes the base project's editor saved in its own item,
// which the customer item's copy of the base records follows (the customer
// item's save writes only its customize file). Without it a base-side change
// sent to a customer item is refused.
// The mark passes only with entries the same node of the customer project's
// base project took (CXProject keeps them): a list of the customer's own
// editor cannot claim it.
inline constexpr std::uint32_t VKT_SYNC_FOLLOWS_BASE = 1;
// The same list sent before the base project's node takes it: the customer
// node answers whether it would follow it (a refusal says why), and nothing
// changes anywhere. A base project's own road asks every customer node so
// before it writes anything.
inline constexpr std::uint32_t VKT_SYNC_FOLLOWS_BASE_CHECK = 2;

// One command. A handler reads only the fields its command uses.
struct _VKT_CMD_REQUEST {
  std::uint32_t command;              // level, category type, operation code
  WCHAR nodePath[260];                // full path of the target node
  std::uint32_t argCount;             // records of a list argument
  std::uint64_t argSize;              // bytes of a record or list argument (informational)
  std::uint32_t mode1;                // small argument (stage of 0x8016)
  std::uint32_t mode2;                // small argument of some class commands
  std::uint8_t args[VKT_ARG_AREA_SIZE];  // inline text(s), inline record or a list pointer
};

// The header of a reply buffer; records follow at offset 32.
struct _VKT_CMD_REPLY {
  std::uint32_t command;      // echo of the request's word (only some handlers write it)
  std::uint32_t reserved;     // written 0 with the echo
  std::uint8_t spare[8];      // never written
  std::uint64_t bytesNeeded;  // record count x record size + 40
  std::uint64_t recordCount;
};

// The description of one node.
struct _VKT_NODE_INFO {
  std::uint8_t hasBase;
  std::uint8_t hasDelta;
  std::uint8_t active;
  std::uint8_t reserved;
  std::uint32_t level;
  std::uint32_t cateType;
  WCHAR fullName[260];
  WCHAR file[1024];  // the delta file when there is one, else the base file
};

// The folders and titles of a node's two files. Folders are native paths.
struct _VKT_FILE_CONTEXT {
  WCHAR baseFolder[1024];
  WCHAR baseTitle[260];
  WCHAR deltaFolder[1024];
  WCHAR deltaTitle[260];
};

// The element of list arguments and list replies.
struct _VKT_STRING_RECORD {
  WCHAR text[1024];
};
// The longest value of a theme or VDD category's setting lists (include
// paths, include files, compiler options), in UTF-16 units: what one
// record holds before its terminator.
inline constexpr std::size_t kVktSettingValueUnits = 1023;

// The argument of every build, clean and link command.
struct _VKT_BUILD_CONTEXT {
  std::uint32_t buildFlag;  // set to 1 by the user interface; the model does not read it
  std::uint32_t link;       // 1: the project link writes the .CUS blocks
  // Two readers give this one word two meanings:
  // - the resource-group build reads it as `defaultProjects`: nonzero makes a
  //   customer group also build the default group's projects it does not
  //   override;
  // - the string-table item .cus data read it as the active-values flag:
  //   nonzero takes each string's active value and keeps strings of
  //   customer-group items without customize data;
  // - the theme item link reads it as the placeholder rule: 0 gives a record
  //   whose compile options do not hold, in an item with a customize file,
  //   a placeholder entry instead of none.
  // The user interface's builds leave it 0.
  std::uint32_t defaultProjects;
  WCHAR nodePath[260];            // the node the user chose
  WCHAR dataSectionFolder[512];   // data output folder with the section level
  WCHAR dataFolder[512];          // data output folder
  WCHAR projectCusFolder[512];    // .cus output folder of the project being built
  WCHAR cusFolder[512];           // .cus output folder without the section level
  // Names of the category .cus files, VKT.INI [CATAGORY_CUS_NAME].
  WCHAR imageCusName[512];
  WCHAR melodyCusName[512];
  WCHAR fontCusName[512];
  WCHAR languageCusName[512];
  WCHAR vdfCusName[512];
  WCHAR themeCusName[512];
  WCHAR plmnCusName[512];
  WCHAR menuCusName[512];
  WCHAR imeCusName[512];
  WCHAR hwCusName[512];
  WCHAR bootCusName[512];
  WCHAR thirdCusName[512];
  // The ID of the one record that a one-record theme or view-definition
  // build makes (compared without regard to case); the full builds do not read it.
  WCHAR oneResourceId[768];
};

#pragma pack(pop)

// The active-values flag is the third word (see _VKT_BUILD_CONTEXT).
inline std::uint32_t vktActiveValuesFlag(const _VKT_BUILD_CONTEXT& context) {
  return context.defaultProjects;
}

static_assert(sizeof(_VKT_CMD_REQUEST) == VKT_REQUEST_SIZE);
static_assert(offsetof(_VKT_CMD_REQUEST, command) == 0);
static_assert(offsetof(_VKT_CMD_REQUEST, nodePath) == 4);
static_assert(offsetof(_VKT_CMD_REQUEST, argCount) == 524);
static_assert(offsetof(_VKT_CMD_REQUEST, argSize) == 528);
static_assert(offsetof(_VKT_CMD_REQUEST, mode1) == 536);
static_assert(offsetof(_VKT_CMD_REQUEST, mode2) == 540);
static_assert(offsetof(_VKT_CMD_REQUEST, args) == VKT_ARG_OFFSET);

static_assert(sizeof(_VKT_CMD_REPLY) == 32);
static_assert(offsetof(_VKT_CMD_REPLY, command) == 0);
static_assert(offsetof(_VKT_CMD_REPLY, reserved) == 4);
static_assert(offsetof(_VKT_CMD_REPLY, spare) == 8);
static_assert(offsetof(_VKT_CMD_REPLY, bytesNeeded) == 16);
static_assert(offsetof(_VKT_CMD_REPLY, recordCount) == 24);

static_assert(sizeof(_VKT_NODE_INFO) == 2580);
static_assert(offsetof(_VKT_NODE_INFO, hasBase) == 0);
static_assert(offsetof(_VKT_NODE_INFO, hasDelta) == 1);
static_assert(offsetof(_VKT_NODE_INFO, active) == 2);
static_assert(offsetof(_VKT_NODE_INFO, reserved) == 3);
static_assert(offsetof(_VKT_NODE_INFO, level) == 4);
static_assert(offsetof(_VKT_NODE_INFO, cateType) == 8);
static_assert(offsetof(_VKT_NODE_INFO, fullName) == 12);
static_assert(offsetof(_VKT_NODE_INFO, file) == 532);

static_assert(sizeof(_VKT_FILE_CONTEXT) == 5136);
static_assert(offsetof(_VKT_FILE_CONTEXT, baseFolder) == 0);
static_assert(offsetof(_VKT_FILE_CONTEXT, baseTitle) == 2048);
static_assert(offsetof(_VKT_FILE_CONTEXT, deltaFolder) == 2568);
static_assert(offsetof(_VKT_FILE_CONTEXT, deltaTitle) == 4616);

static_assert(sizeof(_VKT_STRING_RECORD) == 2048);

static_assert(sizeof(_VKT_BUILD_CONTEXT) == 18452);
static_assert(offsetof(_VKT_BUILD_CONTEXT, buildFlag) == 0);
static_assert(offsetof(_VKT_BUILD_CONTEXT, link) == 4);
static_assert(offsetof(_VKT_BUILD_CONTEXT, defaultProjects) == 8);
static_assert(offsetof(_VKT_BUILD_CONTEXT, nodePath) == 12);
static_assert(offsetof(_VKT_BUILD_CONTEXT, dataSectionFolder) == 532);
static_assert(offsetof(_VKT_BUILD_CONTEXT, dataFolder) == 1556);
static_assert(offsetof(_VKT_BUILD_CONTEXT, projectCusFolder) == 2580);
static_assert(offsetof(_VKT_BUILD_CONTEXT, cusFolder) == 3604);
static_assert(offsetof(_VKT_BUILD_CONTEXT, imageCusName) == 4628);
static_assert(offsetof(_VKT_BUILD_CONTEXT, melodyCusName) == 5652);
static_assert(offsetof(_VKT_BUILD_CONTEXT, fontCusName) == 6676);
static_assert(offsetof(_VKT_BUILD_CONTEXT, languageCusName) == 7700);
static_assert(offsetof(_VKT_BUILD_CONTEXT, vdfCusName) == 8724);
static_assert(offsetof(_VKT_BUILD_CONTEXT, themeCusName) == 9748);
static_assert(offsetof(_VKT_BUILD_CONTEXT, plmnCusName) == 10772);
static_assert(offsetof(_VKT_BUILD_CONTEXT, menuCusName) == 11796);
static_assert(offsetof(_VKT_BUILD_CONTEXT, imeCusName) == 12820);
static_assert(offsetof(_VKT_BUILD_CONTEXT, hwCusName) == 13844);
static_assert(offsetof(_VKT_BUILD_CONTEXT, bootCusName) == 14868);
static_assert(offsetof(_VKT_BUILD_CONTEXT, thirdCusName) == 15892);
static_assert(offsetof(_VKT_BUILD_CONTEXT, oneResourceId) == 16916);
static_assert(sizeof(_VKT_BUILD_CONTEXT) - offsetof(_VKT_BUILD_CONTEXT, oneResourceId) == 1536);
static_assert(sizeof(_VKT_BUILD_CONTEXT) <= VKT_ARG_AREA_SIZE);

// --- argument area helpers ----------------------------------------------------------

// The list pointer at the start of the argument area.
inline void* vktGetArgPointer(const _VKT_CMD_REQUEST& request) {
  void* p = nullptr;
  std::memcpy(&p, request.args, sizeof(p));
  return p;
}
inline void vktSetArgPointer(_VKT_CMD_REQUEST& request, const void* pointer) {
  std::memcpy(request.args, &pointer, sizeof(pointer));
}
// The first inline text (WCHARs from offset 544); `units` counts what the area
// holds from there.
inline const WCHAR* vktArgText(const _VKT_CMD_REQUEST& request) {
  return reinterpret_cast<const WCHAR*>(request.args);
}
inline WCHAR* vktArgText(_VKT_CMD_REQUEST& request) { return reinterpret_cast<WCHAR*>(request.args); }
inline constexpr std::size_t VKT_ARG_TEXT_UNITS = VKT_ARG_AREA_SIZE / 2;
// The second inline text at offset 1064.
inline const WCHAR* vktArgText2(const _VKT_CMD_REQUEST& request) {
  return vktArgText(request) + VKT_ARG_SECOND_TEXT;
}
inline WCHAR* vktArgText2(_VKT_CMD_REQUEST& request) { return vktArgText(request) + VKT_ARG_SECOND_TEXT; }
inline constexpr std::size_t VKT_ARG_TEXT2_UNITS = VKT_ARG_TEXT_UNITS - VKT_ARG_SECOND_TEXT;

// --- reply helpers -------------------------------------------------------------------

inline _VKT_CMD_REPLY* vktReplyHeader(void* reply) { return static_cast<_VKT_CMD_REPLY*>(reply); }
// The first record (or a one-text reply) at offset 32.
inline std::uint8_t* vktReplyRecords(void* reply) {
  return static_cast<std::uint8_t*>(reply) + VKT_REPLY_RECORDS_OFFSET;
}
// Bytes a reply of `count` records of `recordSize` needs.
constexpr std::uint64_t vktReplyBytesNeeded(std::uint64_t count, std::uint64_t recordSize) {
  return count * recordSize + VKT_REPLY_OVERHEAD;
}
