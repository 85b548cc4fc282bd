// The records of the setting tree that travel between the settings editor
// and the setting model: node listings, declarator and value data, enum
// members, references, initializer values, change lists and the creation of
// initializers. Their byte layout is the system's own (4-byte packing, UTF-16
// fields, little-endian numbers); every size and offset is pinned below.
//
// Wide fields are filled with plat::copyToField and read with
// plat::fromField. Node handles are 32-bit ids handed out by the setting
// nodes themselves (CXSettingNode::GetId); 0 is none.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

// Node kinds 0 .. 18 (CXSettingNode).
inline constexpr std::int32_t VKT_SETTING_NODE_ROOT = 0;
inline constexpr std::int32_t VKT_SETTING_NODE_BASICTYPE = 1;
inline constexpr std::int32_t VKT_SETTING_NODE_FILE = 2;
inline constexpr std::int32_t VKT_SETTING_NODE_INCLUDE = 3;
inline constexpr std::int32_t VKT_SETTING_NODE_DEFINE = 4;
inline constexpr std::int32_t VKT_SETTING_NODE_IFDEF = 5;
inline constexpr std::int32_t VKT_SETTING_NODE_IFNDEF = 6;
inline constexpr std::int32_t VKT_SETTING_NODE_ELSE = 7;
inline constexpr std::int32_t VKT_SETTING_NODE_TYPEDEF = 8;
inline constexpr std::int32_t VKT_SETTING_NODE_STRUCT = 9;
inline constexpr std::int32_t VKT_SETTING_NODE_ENUM = 10;
inline constexpr std::int32_t VKT_SETTING_NODE_UNION = 11;
inline constexpr std::int32_t VKT_SETTING_NODE_INITIALIZER = 12;
inline constexpr std::int32_t VKT_SETTING_NODE_TEXT = 13;
inline constexpr std::int32_t VKT_SETTING_NODE_DECLARATOR = 14;
inline constexpr std::int32_t VKT_SETTING_NODE_ARRAY = 15;
inline constexpr std::int32_t VKT_SETTING_NODE_VALUE = 16;
inline constexpr std::int32_t VKT_SETTING_NODE_ARRAYVALUE = 17;
inline constexpr std::int32_t VKT_SETTING_NODE_TEXTLINE = 18;
inline constexpr std::int32_t VKT_SETTING_NODE_KINDS = 19;

// Value kinds 0 .. 13 name an input module; 14 is none.
inline constexpr std::uint32_t VKT_SETTING_VALUEKIND_NONE = 14;

// Value modes of the value record: the value, the default client value, the
// customer's client value.
inline constexpr std::uint32_t VKT_SETTING_MODE_VALUE = 0;
inline constexpr std::uint32_t VKT_SETTING_MODE_DEFAULT = 1;
inline constexpr std::uint32_t VKT_SETTING_MODE_CUSTOMER = 2;

#pragma pack(push, 4)

// One node as the editor lists it.
struct _VKT_SETTING_NODEDATA {
  std::uint32_t kind;
  std::uint32_t id;
  std::uint32_t parentId;
  WCHAR name[260];
  std::uint8_t hasChildren;
  std::uint8_t reserved[3];
  std::uint32_t childCount;
};

// The data of one declarator node.
struct _VKT_SETTING_DECLARATOR_NODEVALUE {
  WCHAR type[260];
  WCHAR name[260];
  WCHAR enumValue[260];
  WCHAR comment[256];
  std::uint32_t inputModule;
  WCHAR inputParam[260];
  WCHAR groupId[260];
  WCHAR minimum[32];
  WCHAR maximum[32];
  WCHAR mappingId[260];
  std::uint8_t isStatic;
  std::uint8_t isConst;
  std::uint8_t isMacro;
  std::uint8_t isPointer;
  WCHAR dimension1[260];
  WCHAR dimension2[260];
  WCHAR compileOptions[1024];
  std::uint8_t isArray;
  std::uint8_t reserved[3];
};

// One member of an enum type.
struct _VKT_SETTING_ENUMLIST_NODEVALUE {
  WCHAR name[260];
  WCHAR comment[256];
};

// One place that refers to a declaration: kind 8 typedef, 9 struct member,
// 11 union member, 16 value.
struct _VKT_SETTING_REFINFO {
  std::uint32_t kind;
  WCHAR first[260];
  WCHAR second[260];
  WCHAR third[260];
};

// One value below an initializer: the initializer, its data type and the
// member path ("\" + name per value, innermost first).
struct _VKT_SETTING_INITVALUEINFO {
  std::uint32_t initializer;
  WCHAR dataType[260];
  WCHAR memberPath[260];
};

// One change of a declaration (the list of the category's sync command).
// `text` and `value` belong to the editors; the model reads the operation,
// the handle, the old name and the new name (up to its terminator).
struct _VKT_SETTING_SYNCINFO {
  std::uint32_t operation;
  std::uint32_t handle;
  WCHAR text[256];
  WCHAR oldName[1024];
  WCHAR newName[1024];
  WCHAR value[1024];
};


// The data record of a value node; `mode` selects which of its texts the
// record carries.
struct VKT_SETTING_VALUE_DATA {
  WCHAR name[260];
  WCHAR value[1024];
  WCHAR display[256];
  std::uint32_t valueKind;
  WCHAR inputParam[260];
  std::uint8_t visible;
  std::uint8_t reserved[3];
  std::uint32_t mode;
};

// The data record of an initializer node.
struct VKT_SETTING_INITIALIZER_DATA {
  WCHAR type[260];
  WCHAR name[260];
  WCHAR wpbFile[512];
  WCHAR mappingType[260];
  WCHAR mappingName[260];
  WCHAR mappingMacro[260];
  WCHAR mappingStart[260];
  WCHAR mappingEnd[260];
  WCHAR outputFile[512];
  std::uint8_t constFlag;
  std::uint8_t pointerFlag;
  std::uint8_t spareFlag;
  std::uint8_t reserved;
};

// What an initializer is created from: the parent node, then the
// initializer's data record (so its const flag is byte 5,692).
struct _VKT_SETTING_INITIALIZERINFO {
  std::uint32_t node;
  VKT_SETTING_INITIALIZER_DATA data;
};

// The data records of the declaration node kinds.
struct _VKT_SETTING_FILE_NODEVALUE {
  WCHAR fullPath[512];
  std::uint8_t wrapper;
  std::uint8_t reserved;
};
struct _VKT_SETTING_INCLUDE_NODEVALUE {
  WCHAR file[512];
};
struct _VKT_SETTING_DEFINE_NODEVALUE {
  WCHAR id[260];
  WCHAR tokenString[1024];
  WCHAR tokenFormat[32];
};
struct _VKT_SETTING_IFDEF_NODEVALUE {
  WCHAR def[1024];
};
struct _VKT_SETTING_TEXT_NODEVALUE {
  WCHAR text[16384];
};
struct _VKT_SETTING_TYPEDEF_NODEVALUE {
  WCHAR type[260];
  WCHAR declarator[260];
  WCHAR display[256];
};
struct _VKT_SETTING_STRUCT_NODEVALUE {
  WCHAR tag[260];
  WCHAR declarator[260];
  WCHAR mappingIdStart[256];
  WCHAR display[256];
  WCHAR compileOptions[1024];
};
struct _VKT_SETTING_ENUM_NODEVALUE {
  WCHAR tag[260];
  WCHAR storageType[260];
  WCHAR declarator[260];
  WCHAR display[256];
};
struct _VKT_SETTING_UNION_NODEVALUE {
  WCHAR declarator[260];
  WCHAR display[256];
};

#pragma pack(pop)

using _VKT_SETTING_VALUEDATA = VKT_SETTING_VALUE_DATA;

static_assert(sizeof(_VKT_SETTING_NODEDATA) == 540);
static_assert(offsetof(_VKT_SETTING_NODEDATA, id) == 4);
static_assert(offsetof(_VKT_SETTING_NODEDATA, parentId) == 8);
static_assert(offsetof(_VKT_SETTING_NODEDATA, name) == 12);
static_assert(offsetof(_VKT_SETTING_NODEDATA, hasChildren) == 532);
static_assert(offsetof(_VKT_SETTING_NODEDATA, childCount) == 536);

static_assert(sizeof(_VKT_SETTING_DECLARATOR_NODEVALUE) == 6860);
static_assert(offsetof(_VKT_SETTING_DECLARATOR_NODEVALUE, name) == 520);
static_assert(offsetof(_VKT_SETTING_DECLARATOR_NODEVALUE, enumValue) == 1040);
static_assert(offsetof(_VKT_SETTING_DECLARATOR_NODEVALUE, comment) == 1560);
static_assert(offsetof(_VKT_SETTING_DECLARATOR_NODEVALUE, inputModule) == 2072);
static_assert(offsetof(_VKT_SETTING_DECLARATOR_NODEVALUE, inputParam) == 2076);
static_assert(offsetof(_VKT_SETTING_DECLARATOR_NODEVALUE, groupId) == 2596);
static_assert(offsetof(_VKT_SETTING_DECLARATOR_NODEVALUE, minimum) == 3116);
static_assert(offsetof(_VKT_SETTING_DECLARATOR_NODEVALUE, maximum) == 3180);
static_assert(offsetof(_VKT_SETTING_DECLARATOR_NODEVALUE, mappingId) == 3244);
static_assert(offsetof(_VKT_SETTING_DECLARATOR_NODEVALUE, isStatic) == 3764);
static_assert(offsetof(_VKT_SETTING_DECLARATOR_NODEVALUE, isPointer) == 3767);
static_assert(offsetof(_VKT_SETTING_DECLARATOR_NODEVALUE, dimension1) == 3768);
static_assert(offsetof(_VKT_SETTING_DECLARATOR_NODEVALUE, dimension2) == 4288);
static_assert(offsetof(_VKT_SETTING_DECLARATOR_NODEVALUE, compileOptions) == 4808);
static_assert(offsetof(_VKT_SETTING_DECLARATOR_NODEVALUE, isArray) == 6856);

static_assert(sizeof(_VKT_SETTING_ENUMLIST_NODEVALUE) == 1032);
static_assert(offsetof(_VKT_SETTING_ENUMLIST_NODEVALUE, comment) == 520);

static_assert(sizeof(_VKT_SETTING_REFINFO) == 1564);
static_assert(offsetof(_VKT_SETTING_REFINFO, first) == 4);
static_assert(offsetof(_VKT_SETTING_REFINFO, second) == 524);
static_assert(offsetof(_VKT_SETTING_REFINFO, third) == 1044);

static_assert(sizeof(_VKT_SETTING_INITVALUEINFO) == 1044);
static_assert(offsetof(_VKT_SETTING_INITVALUEINFO, dataType) == 4);
static_assert(offsetof(_VKT_SETTING_INITVALUEINFO, memberPath) == 524);

static_assert(sizeof(_VKT_SETTING_SYNCINFO) == 6664);
static_assert(offsetof(_VKT_SETTING_SYNCINFO, handle) == 4);
static_assert(offsetof(_VKT_SETTING_SYNCINFO, text) == 8);
static_assert(offsetof(_VKT_SETTING_SYNCINFO, oldName) == 520);
static_assert(offsetof(_VKT_SETTING_SYNCINFO, newName) == 2568);
static_assert(offsetof(_VKT_SETTING_SYNCINFO, value) == 4616);

static_assert(sizeof(_VKT_SETTING_INITIALIZERINFO) == 5696);
static_assert(offsetof(_VKT_SETTING_INITIALIZERINFO, data) == 4);
static_assert(offsetof(_VKT_SETTING_INITIALIZERINFO, data.constFlag) == 5692);

static_assert(sizeof(VKT_SETTING_VALUE_DATA) == 3612);
static_assert(offsetof(VKT_SETTING_VALUE_DATA, value) == 520);
static_assert(offsetof(VKT_SETTING_VALUE_DATA, display) == 2568);
static_assert(offsetof(VKT_SETTING_VALUE_DATA, valueKind) == 3080);
static_assert(offsetof(VKT_SETTING_VALUE_DATA, inputParam) == 3084);
static_assert(offsetof(VKT_SETTING_VALUE_DATA, visible) == 3604);
static_assert(offsetof(VKT_SETTING_VALUE_DATA, mode) == 3608);

static_assert(sizeof(_VKT_SETTING_FILE_NODEVALUE) == 1026);
static_assert(offsetof(_VKT_SETTING_FILE_NODEVALUE, wrapper) == 1024);
static_assert(sizeof(_VKT_SETTING_INCLUDE_NODEVALUE) == 1024);
static_assert(sizeof(_VKT_SETTING_DEFINE_NODEVALUE) == 2632);
static_assert(offsetof(_VKT_SETTING_DEFINE_NODEVALUE, tokenString) == 520);
static_assert(offsetof(_VKT_SETTING_DEFINE_NODEVALUE, tokenFormat) == 2568);
static_assert(sizeof(_VKT_SETTING_IFDEF_NODEVALUE) == 2048);
static_assert(sizeof(_VKT_SETTING_TEXT_NODEVALUE) == 32768);
static_assert(sizeof(_VKT_SETTING_TYPEDEF_NODEVALUE) == 1552);
static_assert(offsetof(_VKT_SETTING_TYPEDEF_NODEVALUE, declarator) == 520);
static_assert(offsetof(_VKT_SETTING_TYPEDEF_NODEVALUE, display) == 1040);
static_assert(sizeof(_VKT_SETTING_STRUCT_NODEVALUE) == 4112);
static_assert(offsetof(_VKT_SETTING_STRUCT_NODEVALUE, declarator) == 520);
static_assert(offsetof(_VKT_SETTING_STRUCT_NODEVALUE, mappingIdStart) == 1040);
static_assert(offsetof(_VKT_SETTING_STRUCT_NODEVALUE, display) == 1552);
static_assert(offsetof(_VKT_SETTING_STRUCT_NODEVALUE, compileOptions) == 2064);
static_assert(sizeof(_VKT_SETTING_ENUM_NODEVALUE) == 2072);
static_assert(offsetof(_VKT_SETTING_ENUM_NODEVALUE, storageType) == 520);
static_assert(offsetof(_VKT_SETTING_ENUM_NODEVALUE, declarator) == 1040);
static_assert(offsetof(_VKT_SETTING_ENUM_NODEVALUE, display) == 1560);
static_assert(sizeof(_VKT_SETTING_UNION_NODEVALUE) == 1032);
static_assert(offsetof(_VKT_SETTING_UNION_NODEVALUE, display) == 520);

static_assert(sizeof(VKT_SETTING_INITIALIZER_DATA) == 5692);
static_assert(offsetof(VKT_SETTING_INITIALIZER_DATA, wpbFile) == 1040);
static_assert(offsetof(VKT_SETTING_INITIALIZER_DATA, mappingType) == 2064);
static_assert(offsetof(VKT_SETTING_INITIALIZER_DATA, mappingName) == 2584);
static_assert(offsetof(VKT_SETTING_INITIALIZER_DATA, mappingMacro) == 3104);
static_assert(offsetof(VKT_SETTING_INITIALIZER_DATA, mappingStart) == 3624);
static_assert(offsetof(VKT_SETTING_INITIALIZER_DATA, mappingEnd) == 4144);
static_assert(offsetof(VKT_SETTING_INITIALIZER_DATA, outputFile) == 4664);
static_assert(offsetof(VKT_SETTING_INITIALIZER_DATA, constFlag) == 5688);
