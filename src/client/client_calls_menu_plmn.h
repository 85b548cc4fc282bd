// The flat calls of the menu editor (the VKT_CMD_MENUCATE_* and
// VKT_CMD_MENUITEM_* words) and of the PLMN editor (VKT_CMD_PLMNCATE_* and
// VKT_CMD_PLMNITEM_*), with the records they exchange.
//
// A menu item holds a tree of nodes that the user interface names by 32-bit
// node handles the item hands out (0 is no node); they stay valid while the
// item is loaded. Calls answer the model's result code unless their comment
// says otherwise; out arguments change only on VKT_SUCCESS and lists are
// appended to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "libcommon/vkt_result.h"
#include "model/core/vkt_menu_plmn_records.h"  // _VKT_MENU_*, _VKT_PLMN_ITEMINFO
#include "model/core/vkt_records.h"
#include "platform/types.h"

class CXResBase;

// ===== menu category ============================================================================
VKT_RESULT MenuCate_getSKFunNameList(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& names);
VKT_RESULT MenuCate_getSKFunList(CXResBase* root, std::wstring_view path, std::vector<_VKT_MENU_SKINFO>& list);
// Replaces the soft-key function list (names and values cut to 255 characters).
VKT_RESULT MenuCate_setSKFunList(CXResBase* root, std::wstring_view path, const std::vector<_VKT_MENU_SKINFO>& list);
// Moves the item behind `afterPath` (empty: to the front). True on success.
bool MenuCate_moveItem(CXResBase* root, std::wstring_view path, std::wstring_view itemPath,
                       std::wstring_view afterPath);

// ===== menu item ================================================================================
// The label ID a node of that AP and name has ("MNU_" + AP + "_" + name,
// a-z upper-cased, blanks to "_"); empty when both are empty.
std::wstring MenuItem_makeLabelID(std::wstring_view ap, std::wstring_view name);
VKT_RESULT MenuItem_getRoot(CXResBase* root, std::wstring_view path, std::uint32_t& node);
VKT_RESULT MenuItem_getNodeData(CXResBase* root, std::wstring_view path, std::uint32_t node,
                                _VKT_MENU_NODEDATA& data);
VKT_RESULT MenuItem_getChildrenList(CXResBase* root, std::wstring_view path, std::uint32_t node,
                                    std::vector<std::uint32_t>& children);
// The distinct AP names of the top-level nodes, "MAIN" left out.
VKT_RESULT MenuItem_getAPList(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& names);
VKT_RESULT MenuItem_Save(CXResBase* root, std::wstring_view path);
VKT_RESULT MenuItem_Reload(CXResBase* root, std::wstring_view path);
VKT_RESULT MenuItem_UpdateName(CXResBase* root, std::wstring_view path, std::uint32_t node, std::wstring_view text);
VKT_RESULT MenuItem_UpdateSKL(CXResBase* root, std::wstring_view path, std::uint32_t node, std::wstring_view text);
VKT_RESULT MenuItem_UpdateSKM(CXResBase* root, std::wstring_view path, std::uint32_t node, std::wstring_view text);
VKT_RESULT MenuItem_UpdateSKR(CXResBase* root, std::wstring_view path, std::uint32_t node, std::wstring_view text);
VKT_RESULT MenuItem_UpdateTextID(CXResBase* root, std::wstring_view path, std::uint32_t node, std::wstring_view text);
VKT_RESULT MenuItem_UpdateAP(CXResBase* root, std::wstring_view path, std::uint32_t node, std::wstring_view text);
VKT_RESULT MenuItem_Move(CXResBase* root, std::wstring_view path, const _VKT_MENU_MOVEINFO& move);
// The handle of the new node (new child node); 0 when the creation failed.
std::uint32_t MenuItem_New(CXResBase* root, std::wstring_view path, const _VKT_MENU_NEWNODE& node);
std::uint32_t MenuItem_NewSub(CXResBase* root, std::wstring_view path, const _VKT_MENU_NEWNODE& node);
VKT_RESULT MenuItem_Delete(CXResBase* root, std::wstring_view path, std::uint32_t node);
VKT_RESULT MenuItem_Lock(CXResBase* root, std::wstring_view path, const _VKT_MENU_LOCKINFO& lock);
VKT_RESULT MenuItem_getLockInfo(CXResBase* root, std::wstring_view path, std::uint32_t node,
                                _VKT_MENU_LOCKINFO& lock);
// True when a node of the menu already uses the name ID.
bool MenuItem_ExistedMenuAPNameID(CXResBase* root, std::wstring_view path, std::wstring_view nameId);
VKT_RESULT MenuItem_renameAP(CXResBase* root, std::wstring_view path, std::wstring_view oldName,
                             std::wstring_view newName);
// The code generated for the node (emptied when the node has none).
VKT_RESULT MenuItem_getNodeCode(CXResBase* root, std::wstring_view path, const _VKT_MENU_NODECODE& request,
                                std::wstring& code);

// ===== PLMN =====================================================================================
VKT_RESULT PLMNCate_save(CXResBase* root, std::wstring_view path);
bool PLMNCate_moveItem(CXResBase* root, std::wstring_view path, std::wstring_view itemPath,
                       std::wstring_view afterPath);
VKT_RESULT PLMNItem_getItemAll(CXResBase* root, std::wstring_view path, std::vector<_VKT_PLMN_ITEMINFO>& entries);
// Replaces every operator entry of the item.
VKT_RESULT PLMNItem_setItemAll(CXResBase* root, std::wstring_view path,
                               const std::vector<_VKT_PLMN_ITEMINFO>& entries);
VKT_RESULT PLMNItem_save(CXResBase* root, std::wstring_view path);
