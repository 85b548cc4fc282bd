// The flat calls of the font (type 5) and DRU-font (type 14) categories and
// items: items and their names, node information, font types and the fonts
// of each type, a font item's data block and languages, and a DRU-font
// item's data.
//
// "true on success" means exactly VKT_SUCCESS. Out arguments change only on
// success; lists are appended to, never emptied first.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "client/client_calls_font_records.h"
#include "libcommon/vkt_result.h"
#include "model/core/vkt_records.h"

class CXResBase;

// The calls both font categories answer, per kind (Font, DRUFont):
// <Kind>Cate_getChildrenName, _deleteItem (`itemPath` names the item to
// delete), _existedItemName and _existedItemDisplayName (compared without
// regard to case), _moveItem, _getInfo, _GetItemNodes, _saveAll.
#define VKT_FONT_CATE_CALLS(PREFIX)                                                                                 \
  bool PREFIX##Cate_getChildrenName(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& names);      \
  bool PREFIX##Cate_deleteItem(CXResBase* root, std::wstring_view itemPath);                                        \
  bool PREFIX##Cate_existedItemName(CXResBase* root, std::wstring_view path, std::wstring_view name);               \
  bool PREFIX##Cate_existedItemDisplayName(CXResBase* root, std::wstring_view path, std::wstring_view displayName); \
  bool PREFIX##Cate_moveItem(CXResBase* root, std::wstring_view path, std::wstring_view itemPath,                   \
                             std::wstring_view afterPath);                                                          \
  bool PREFIX##Cate_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info);                         \
  bool PREFIX##Cate_GetItemNodes(CXResBase* root, std::wstring_view path, std::vector<_VKT_NODE_INFO>& nodes);      \
  bool PREFIX##Cate_saveAll(CXResBase* root, std::wstring_view path);

VKT_FONT_CATE_CALLS(Font)
VKT_FONT_CATE_CALLS(DRUFont)
#undef VKT_FONT_CATE_CALLS

// ===== font category (level 4, type 5) ===========================================================
bool FontCate_NewItem(CXResBase* root, std::wstring_view path, const _VKT_FONT_NEWITEM& item);
// Empty path: "\Solution\system\global\font".
bool FontCate_GetFontTypeList(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& types);
// A list with a name the category cannot keep (longer than
// kVktFontTypeNameUnits, or with a character its file could not be read back
// with) is refused whole by name, nothing changed: false.
bool FontCate_SetFontTypeList(CXResBase* root, std::wstring_view path, const std::deque<std::wstring>& types);
// The font types whose lists hold the font item at `itemPath`.
bool FontCate_GetSupportFontType(CXResBase* root, std::wstring_view itemPath, std::deque<std::wstring>& types);
bool FontCate_GetSupportFont(CXResBase* root, std::wstring_view path, std::wstring_view type,
                             std::deque<std::wstring>& fonts);
// Replaces the fonts of that type.
bool FontCate_SetSupportFont(CXResBase* root, std::wstring_view path, std::wstring_view type,
                             const std::deque<std::wstring>& fonts);

// ===== DRU-font category (level 4, type 14) =======================================================
// The new item's name in the record's `name`.
bool DRUFontCate_NewItem(CXResBase* root, std::wstring_view path, const _VKT_DRUFONT_ITEMDATA& item);

// ===== font item (level 5, type 5) ================================================================
// True unless the answer is VKT_ERR_UNSUCCESSFUL.
bool FontItem_Reload(CXResBase* root, std::wstring_view path);
bool FontItem_Save(CXResBase* root, std::wstring_view path);
// The item's file (its delta file when it has one), at most 1,023 characters.
bool FontItem_getFilePath(CXResBase* root, std::wstring_view path, std::wstring& file);
bool FontItem_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info);
bool FontItem_GetDataBlock(CXResBase* root, std::wstring_view path, _VKT_FONT_DATABLOCK& block);
bool FontItem_SetDataBlock(CXResBase* root, std::wstring_view path, const _VKT_FONT_DATABLOCK& block);
bool FontItem_getFontFullPath(CXResBase* root, std::wstring_view path, std::wstring& file);
bool FontItem_GetFontLang(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& languages);
bool FontItem_SetFontLang(CXResBase* root, std::wstring_view path, const std::deque<std::wstring>& languages);
// Commands the font item does not handle: each of these answers false.
bool FontItem_getStringList(CXResBase* root, std::wstring_view path, std::vector<_VKT_STRING_RECORD>& list);
bool FontItem_setStringList(CXResBase* root, std::wstring_view path, const std::vector<_VKT_STRING_RECORD>& list);
bool FontItem_setStringList2(CXResBase* root, std::wstring_view path, const std::vector<_VKT_STRING_RECORD>& list);
bool FontItem_setNumbers(CXResBase* root, std::uint32_t first, std::uint32_t second, std::wstring_view path);
bool FontItem_setNumbers2(CXResBase* root, std::uint32_t first, std::uint32_t second, std::wstring_view path);

// ===== DRU-font item (level 5, type 14) ===========================================================
bool DRUFontItem_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info);
VKT_RESULT DRUFontItem_Save(CXResBase* root, std::wstring_view path);
// Texts replaced; source files and their data arrays appended / set per source.
VKT_RESULT DRUFontItem_getData(CXResBase* root, std::wstring_view path, _VKT_DRUFONT_ITEMINFO& info);
// Sends width, height, the source files and one pair per data array.
VKT_RESULT DRUFontItem_setData(CXResBase* root, std::wstring_view path, const _VKT_DRUFONT_ITEMINFO& info);
bool DRUFontItem_getFilePath(CXResBase* root, std::wstring_view path, std::wstring& file);
