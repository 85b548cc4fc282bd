// The flat calls of the view-definition (VDD, type 7) and theme (type 11)
// categories and items: include paths, include files and compiler options of
// the generated programs, cleaning, items, records and their compile
// options, and the editors' change lists. Theme items hold their records per
// theme, so their record calls also carry a theme name.
//
// Calls answer the model's result code, or a bool as their comment says
// ("true on success": exactly VKT_SUCCESS). Out arguments change only on
// success; lists are appended to, never emptied first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "libcommon/side.h"
#include "libcommon/vkt_result.h"
#include "model/core/vkt_records.h"
#include "model/theme/vkt_theme_records.h"
#include "model/vdd/vkt_vdd_records.h"
#include "platform/types.h"

class CXResBase;

// The records live with their models; their client names (_VKT_VDD_RECORD,
// _VKT_THEME_RECORD) stay as aliases there.

// ===== VDD and theme categories (level 4) ===========================================================
// Per kind (VDD, Theme): <Kind>Cate_newItem (the item name and three further
// texts, at most 1,023 characters each), _save, _deleteItem, _getIncPath,
// _setIncPath, _getIncFile, _setIncFile, _getClOpt, _setClOpt, _moveItem,
// _CleanCus (sent to `path`, whatever path the context holds), _renameItem.
// The set calls hand every value over whole: the category refuses a list
// with a value it cannot keep (over kVktSettingValueUnits, or a character
// its file could not be read back with) by name, nothing changed.
#define VKT_SOURCE_CATE_CALLS(PREFIX)                                                                                \
  VKT_RESULT PREFIX##Cate_newItem(CXResBase* root, std::wstring_view path, std::wstring_view name,                   \
                                  std::wstring_view text1, std::wstring_view text2, std::wstring_view text3);        \
  VKT_RESULT PREFIX##Cate_save(CXResBase* root, std::wstring_view path);                                             \
  bool PREFIX##Cate_deleteItem(CXResBase* root, std::wstring_view itemPath);                                         \
  VKT_RESULT PREFIX##Cate_getIncPath(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& list);       \
  VKT_RESULT PREFIX##Cate_setIncPath(CXResBase* root, std::wstring_view path, const std::deque<std::wstring>& list); \
  VKT_RESULT PREFIX##Cate_getIncFile(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& list);       \
  VKT_RESULT PREFIX##Cate_setIncFile(CXResBase* root, std::wstring_view path, const std::deque<std::wstring>& list); \
  VKT_RESULT PREFIX##Cate_getClOpt(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& list);         \
  VKT_RESULT PREFIX##Cate_setClOpt(CXResBase* root, std::wstring_view path, const std::deque<std::wstring>& list);   \
  bool PREFIX##Cate_moveItem(CXResBase* root, std::wstring_view path, std::wstring_view itemPath,                    \
                             std::wstring_view afterPath);                                                           \
  bool PREFIX##Cate_CleanCus(CXResBase* root, std::wstring_view path, const _VKT_BUILD_CONTEXT& context);            \
  bool PREFIX##Cate_renameItem(CXResBase* root, std::wstring_view path, std::wstring_view oldName,                   \
                               std::wstring_view newName);

VKT_SOURCE_CATE_CALLS(VDD)
VKT_SOURCE_CATE_CALLS(Theme)
#undef VKT_SOURCE_CATE_CALLS

// ===== VDD item (level 5, type 7) ===================================================================
// Not handled by the VDD item: always VKT_ERR_UNSUCCESSFUL.
VKT_RESULT VDDItem_sendRecord(CXResBase* root, std::wstring_view path, const _VKT_VDD_RECORD& record);
VKT_RESULT VDDItem_save(CXResBase* root, std::wstring_view path);
// At most 511 characters.
VKT_RESULT VDDItem_getFilePath(CXResBase* root, std::wstring_view path, std::wstring& file);
VKT_RESULT VDDItem_getList(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& ids);
// `record` holds the ID at its start; on success the whole record is replaced.
VKT_RESULT VDDItem_getRecord(CXResBase* root, std::wstring_view path, _VKT_VDD_RECORD& record);
// Mode 1 the base compile options, any other mode the delta ones.
VKT_RESULT VDDItem_getRecordCO(CXResBase* root, std::wstring_view path, Side mode, std::wstring_view recordId,
                               std::deque<std::wstring>& options);
// `follow` VKT_SYNC_FOLLOWS_BASE: a customer item follows the base-side
// changes its base project's item took; VKT_SYNC_FOLLOWS_BASE_CHECK asks it
// first whether it would (nothing changes). The same for the theme item.
VKT_RESULT VDDItem_syncRecord(CXResBase* root, std::wstring_view path, const std::vector<_VKT_VDD_SYNCINFO>& changes,
                              std::uint32_t follow = 0);

// ===== theme item (level 5, type 11) ================================================================
VKT_RESULT ThemeItem_sendRecord(CXResBase* root, std::wstring_view path, const _VKT_THEME_RECORD& record);
VKT_RESULT ThemeItem_save(CXResBase* root, std::wstring_view path);
VKT_RESULT ThemeItem_getFilePath(CXResBase* root, std::wstring_view path, std::wstring& file);
VKT_RESULT ThemeItem_getRecordList(CXResBase* root, std::wstring_view path, std::wstring_view theme,
                                   std::vector<std::wstring>& ids);
VKT_RESULT ThemeItem_getRecord(CXResBase* root, std::wstring_view path, std::wstring_view theme,
                               _VKT_THEME_RECORD& record);
VKT_RESULT ThemeItem_getRecordCO(CXResBase* root, std::wstring_view path, Side mode, std::wstring_view theme,
                                 std::wstring_view recordId, std::deque<std::wstring>& options);
VKT_RESULT ThemeItem_syncRecord(CXResBase* root, std::wstring_view path, std::wstring_view theme,
                                const std::vector<_VKT_THEME_SYNCINFO>& changes, std::uint32_t follow = 0);
VKT_RESULT ThemeItem_getThemeList(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& themes);
// True when not negative.
bool ThemeItem_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info);
