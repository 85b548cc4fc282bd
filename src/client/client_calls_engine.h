// The flat calls of the IME (type 9), handwriting (type 10) and third party
// (type 13) categories and items: items and their names, node information
// and files, the item data (texts, source files and their data arrays, or a
// third party item's source file and compile options), the category save
// under a file name, and the engine-vendor lists.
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

// ===== IME and handwriting categories (level 4, types 9 and 10) ======================================
bool IMECate_getChildrenName(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& names);
// The new item's name in the record's `name`.
bool IMECate_NewItem(CXResBase* root, std::wstring_view path, const _VKT_IME_ITEMDATA& item);
bool IMECate_deleteItem(CXResBase* root, std::wstring_view itemPath);
// A non-empty file name first becomes the category's file; empty keeps its own.
bool IMECate_Save(CXResBase* root, std::wstring_view path, std::wstring_view fileName = {});
VKT_RESULT IMECate_GetVendorItem(CXResBase* root, std::wstring_view path, std::vector<_VKT_VENDOR_INFO>& vendors);
VKT_RESULT IMECate_SetVendorItem(CXResBase* root, std::wstring_view path,
                                 const std::vector<_VKT_VENDOR_INFO>& vendors);

bool HandwritingCate_getChildrenName(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& names);
// The new item's name in the record's `name`.
bool HandwritingCate_NewItem(CXResBase* root, std::wstring_view path, const _VKT_HANDWRITING_ITEMDATA& item);
bool HandwritingCate_deleteItem(CXResBase* root, std::wstring_view itemPath);
bool HandwritingCate_Save(CXResBase* root, std::wstring_view path, std::wstring_view fileName = {});
VKT_RESULT HandwritingCate_GetVendorItem(CXResBase* root, std::wstring_view path,
                                         std::vector<_VKT_VENDOR_INFO>& vendors);
VKT_RESULT HandwritingCate_SetVendorItem(CXResBase* root, std::wstring_view path,
                                         const std::vector<_VKT_VENDOR_INFO>& vendors);

// ===== IME and handwriting items (level 5) ============================================================
bool IMEItem_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info);
VKT_RESULT IMEItem_Save(CXResBase* root, std::wstring_view path);
VKT_RESULT IMEItem_getData(CXResBase* root, std::wstring_view path, _VKT_IME_ITEMINFO& info);
VKT_RESULT IMEItem_setData(CXResBase* root, std::wstring_view path, const _VKT_IME_ITEMINFO& info);
// The item's file (its delta file when it has one), at most 1,023 characters.
bool IMEItem_getFilePath(CXResBase* root, std::wstring_view path, std::wstring& file);

bool HandwritingItem_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info);
VKT_RESULT HandwritingItem_Save(CXResBase* root, std::wstring_view path);
VKT_RESULT HandwritingItem_getData(CXResBase* root, std::wstring_view path, _VKT_HANDWRITING_ITEMINFO& info);
VKT_RESULT HandwritingItem_setData(CXResBase* root, std::wstring_view path, const _VKT_HANDWRITING_ITEMINFO& info);
bool HandwritingItem_getFilePath(CXResBase* root, std::wstring_view path, std::wstring& file);

// ===== third party (category level 4, item level 5, type 13) ===========================================
bool ThirdCate_getChildrenName(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& names);
bool ThirdCate_NewItem(CXResBase* root, std::wstring_view path, const _VKT_THIRD_ITEMDATA& item);
bool ThirdCate_deleteItem(CXResBase* root, std::wstring_view itemPath);
bool ThirdItem_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info);
VKT_RESULT ThirdItem_getData(CXResBase* root, std::wstring_view path, _VKT_THIRD_ITEMINFO& info);
// Sends the source file, the description and the compile options (not the ID).
VKT_RESULT ThirdItem_setData(CXResBase* root, std::wstring_view path, const _VKT_THIRD_ITEMINFO& info);
VKT_RESULT ThirdItem_Save(CXResBase* root, std::wstring_view path);
bool ThirdItem_getFilePath(CXResBase* root, std::wstring_view path, std::wstring& file);
