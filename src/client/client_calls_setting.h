// The flat calls of the setting category (type 8) and the setting items,
// whose data is a tree of C-declaration nodes. The user interface names a
// node by a 32-bit handle the model hands out (0 is none) and gives it back
// in later calls.
//
// "true on success" means exactly VKT_SUCCESS; calls that answer a handle
// answer 0 unless the model answered VKT_SUCCESS. Out arguments change only
// on success; lists are appended to, never emptied first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "libcommon/vkt_result.h"
#include "model/core/vkt_records.h"
#include "model/setting/setting_records.h"
#include "platform/types.h"

class CXResBase;

// Value kinds named by the calls (the setting model owns the full list).
inline constexpr std::uint32_t VKT_SETTING_KIND_DECLARATOR = 14;
inline constexpr std::uint32_t VKT_SETTING_KIND_VALUE = 16;

// The records of the setting tree belong to the setting model; the names
// the calls used before stay as aliases.
using _VKT_SETTING_DECLARATORINFO = _VKT_SETTING_DECLARATOR_NODEVALUE;
// An initializer value: the initializer node, its data type and the member
// path below it (components separated by backslashes).
using _VKT_SETTING_VALUEINFO = _VKT_SETTING_INITVALUEINFO;

// ===== setting category (level 4, type 8) ===========================================================
std::uint32_t SettingCate_getRoot(CXResBase* root, std::wstring_view path);
bool SettingCate_getNodeData(CXResBase* root, std::wstring_view path, std::uint32_t node, _VKT_SETTING_NODEDATA& data);
bool SettingCate_getChildren(CXResBase* root, std::wstring_view path, std::uint32_t node,
                             std::vector<_VKT_SETTING_NODEDATA>& children);
// The C text of the node.
bool SettingCate_getNodeCodeData(CXResBase* root, std::wstring_view path, std::uint32_t node, std::wstring& code);
bool SettingCate_moveItem(CXResBase* root, std::wstring_view path, std::wstring_view itemPath,
                          std::wstring_view afterPath);
// Exactly `size` bytes of the value into `buffer`.
bool SettingCate_getValue(CXResBase* root, std::wstring_view path, std::uint32_t node, std::uint32_t kind,
                          void* buffer, std::size_t size);
// `size` value bytes inline; false without sending when they do not fit the
// argument area.
bool SettingCate_setValue(CXResBase* root, std::wstring_view path, std::uint32_t node, std::uint32_t kind,
                          const void* data, std::size_t size);
VKT_RESULT SettingCate_save(CXResBase* root, std::wstring_view path);
// The new node's handle.
std::uint32_t SettingCate_addSubNode(CXResBase* root, std::wstring_view path, std::uint32_t parent, std::uint32_t kind,
                                     const void* data, std::size_t size);
bool SettingCate_deleteNode(CXResBase* root, std::wstring_view path, std::uint32_t node);
bool SettingCate_getInputModuleString(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& texts);
bool SettingCate_getDataTypeList(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& types);
bool SettingCate_getEnumTypeList(CXResBase* root, std::wstring_view path, std::wstring_view text,
                                 std::vector<_VKT_SETTING_ENUMLIST_NODEVALUE>& enums);
// The value of a constant expression.
VKT_RESULT SettingCate_calculateStatementValue(CXResBase* root, std::wstring_view path, std::wstring_view statement,
                                               long& value);
bool SettingCate_reload(CXResBase* root, std::wstring_view path, std::uint8_t flag);
bool SettingCate_sync(CXResBase* root, std::wstring_view path, const std::vector<_VKT_SETTING_SYNCINFO>& changes);
bool SettingCate_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info);
std::uint32_t SettingCate_findInitializerValueNode(CXResBase* root, std::wstring_view path,
                                                   const _VKT_SETTING_VALUEINFO& value);
bool SettingCate_gGetDeclaratorInfo(CXResBase* root, std::wstring_view path, std::uint32_t node,
                                    _VKT_SETTING_DECLARATORINFO& info);
bool SettingCate_getDataTypeNodeData(CXResBase* root, std::wstring_view path, std::wstring_view typeName,
                                     _VKT_SETTING_NODEDATA& data);
// -1 in `value` on failure.
bool SettingCate_getDeclaratorDimNB(CXResBase* root, std::wstring_view path, std::uint32_t node, std::int32_t& value);
// `value` untouched on failure.
bool SettingCate_getValueDim(CXResBase* root, std::wstring_view path, std::uint32_t node, std::int32_t& value);
// -1 in `value` on failure.
bool SettingCate_getValueDimIndex(CXResBase* root, std::wstring_view path, std::uint32_t node, std::int32_t& value);
// The declarator of a value node; 0 for any other node.
std::uint32_t SettingCate_getValueDeclarator(CXResBase* root, std::wstring_view path, std::uint32_t node);
std::uint32_t SettingCate_getInitializerValue(CXResBase* root, std::wstring_view path, std::uint32_t node,
                                              std::wstring_view pathText);
bool SettingCate_getReference(CXResBase* root, std::wstring_view path, std::uint32_t node,
                              std::vector<_VKT_SETTING_REFINFO>& references);
// Moves `node` to the place of `next` within `parent`.
bool SettingCate_move(CXResBase* root, std::wstring_view path, std::uint32_t node, std::uint32_t next,
                      std::uint32_t parent);
bool SettingCate_existedDataZone(CXResBase* root, std::wstring_view path, std::wstring_view zone);
// Sends nothing: false.
bool SettingCate_getItemList(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& items);

// ===== setting item (level 5, type 8) ===============================================================
VKT_RESULT SettingItem_save(CXResBase* root, std::wstring_view path);
std::uint32_t SettingItem_getRoot(CXResBase* root, std::wstring_view path);
bool SettingItem_getNodeData(CXResBase* root, std::wstring_view path, std::uint32_t node, _VKT_SETTING_NODEDATA& data);
bool SettingItem_getChildren(CXResBase* root, std::wstring_view path, std::uint32_t node,
                             std::vector<_VKT_SETTING_NODEDATA>& children);
bool SettingItem_getNodeCodeData(CXResBase* root, std::wstring_view path, std::uint32_t node, std::wstring& code);
// For value kind 16 the buffer's `size` bytes are the model's input too.
bool SettingItem_getValue(CXResBase* root, std::wstring_view path, std::uint32_t node, std::uint32_t kind,
                          void* buffer, std::size_t size);
bool SettingItem_setValue(CXResBase* root, std::wstring_view path, std::uint32_t node, std::uint32_t kind,
                          const void* data, std::size_t size);
std::uint32_t SettingItem_addSubNode(CXResBase* root, std::wstring_view path, std::uint32_t parent, std::uint32_t kind,
                                     const void* data, std::size_t size);
bool SettingItem_deleteNode(CXResBase* root, std::wstring_view path, std::uint32_t node);
bool SettingItem_getArrayValue(CXResBase* root, std::wstring_view path, std::uint32_t node,
                               std::vector<std::wstring>& values, std::uint32_t extra);
bool SettingItem_setArrayValue(CXResBase* root, std::wstring_view path, std::uint32_t node,
                               const std::vector<std::wstring>& values, std::uint32_t extra);
// The setting item does not apply change lists: false.
bool SettingItem_sync(CXResBase* root, std::wstring_view path, const std::vector<_VKT_SETTING_SYNCINFO>& changes);
std::uint32_t SettingItem_getMainStructId(CXResBase* root, std::wstring_view path);
std::uint32_t SettingItem_getMainInitializerId(CXResBase* root, std::wstring_view path);
std::uint32_t SettingItem_getHeadTextId(CXResBase* root, std::wstring_view path);
std::uint32_t SettingItem_getTailTextId(CXResBase* root, std::wstring_view path);
bool SettingItem_getInitializerValueInfo(CXResBase* root, std::wstring_view path, std::uint32_t node,
                                         _VKT_SETTING_VALUEINFO& value);
std::uint32_t SettingItem_createInitializer(CXResBase* root, std::wstring_view path,
                                            const _VKT_SETTING_INITIALIZERINFO& info);
