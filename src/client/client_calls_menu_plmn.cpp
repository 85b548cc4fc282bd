// The flat calls of the menu and PLMN editors.
#include "client/client_calls_menu_plmn.h"

#include <cstring>

#include "client/client_calls_common.h"
#include "client/client_frame.h"
#include "model/menu/menutree.h"

using namespace vkt::client;

namespace {

constexpr std::uint32_t menuCate(std::uint32_t code) { return VKT_MAKE_CMD(4, VKT_CATE_MENU, code); }
constexpr std::uint32_t menuItem(std::uint32_t code) { return VKT_MAKE_CMD(5, VKT_CATE_MENU, code); }
constexpr std::uint32_t plmnCate(std::uint32_t code) { return VKT_MAKE_CMD(4, VKT_CATE_PLMN, code); }
constexpr std::uint32_t plmnItem(std::uint32_t code) { return VKT_MAKE_CMD(5, VKT_CATE_PLMN, code); }

// The node updates: the node handle, then the new value in a field of 1,024.
VKT_RESULT updateNode(CXResBase* root, std::uint32_t code, std::wstring_view path, std::uint32_t node,
                      std::wstring_view text) {
  Command cmd(menuItem(code), path);
  cmd.value32(node).argText(4, kTextUnits, text);
  return cmd.send(root);
}

// Creation of a node: the handle is the first value of the reply. The reply
// starts zeroed and a failed creation answers 0, never a stale value.
std::uint32_t newNode(CXResBase* root, std::uint32_t code, std::wstring_view path, const _VKT_MENU_NEWNODE& node) {
  Command cmd(menuItem(code), path);
  cmd.record(node);
  if (cmd.send(root) != VKT_SUCCESS) return 0;
  return cmd.outValue32();
}

}  // namespace

// ===== menu category ============================================================================

VKT_RESULT MenuCate_getSKFunNameList(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& names) {
  return getTexts(root, menuCate(0x0002), path, names);
}

VKT_RESULT MenuCate_getSKFunList(CXResBase* root, std::wstring_view path, std::vector<_VKT_MENU_SKINFO>& list) {
  return getRecords(root, menuCate(0x0003), path, list);
}

VKT_RESULT MenuCate_setSKFunList(CXResBase* root, std::wstring_view path,
                                 const std::vector<_VKT_MENU_SKINFO>& list) {
  Command cmd(menuCate(0x0004), path);
  cmd.recordArray(list.size(), sizeof(_VKT_MENU_SKINFO), [&](std::size_t i, void* slot) {
    writeField(slot, offsetof(_VKT_MENU_SKINFO, name), 256, plat::fromField(list[i].name, 256));
    writeField(slot, offsetof(_VKT_MENU_SKINFO, value), 256, plat::fromField(list[i].value, 256));
  });
  return cmd.send(root);
}

bool MenuCate_moveItem(CXResBase* root, std::wstring_view path, std::wstring_view itemPath,
                       std::wstring_view afterPath) {
  return moveItem(root, menuCate(0x0005), path, itemPath, afterPath) == VKT_SUCCESS;
}

// ===== menu item ================================================================================

std::wstring MenuItem_makeLabelID(std::wstring_view ap, std::wstring_view name) { return MenuLabelID(ap, name); }

VKT_RESULT MenuItem_getRoot(CXResBase* root, std::wstring_view path, std::uint32_t& node) {
  Command cmd(menuItem(0x0001), path);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (r == VKT_SUCCESS) node = cmd.outValue32();
  return r;
}

VKT_RESULT MenuItem_getNodeData(CXResBase* root, std::wstring_view path, std::uint32_t node,
                                _VKT_MENU_NODEDATA& data) {
  Command cmd(menuItem(0x0002), path);
  cmd.value32(node);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (r == VKT_SUCCESS) cmd.outRecord(data);
  return r;
}

VKT_RESULT MenuItem_getChildrenList(CXResBase* root, std::wstring_view path, std::uint32_t node,
                                    std::vector<std::uint32_t>& children) {
  Command cmd(menuItem(0x0003), path);
  cmd.value32(node);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (r == VKT_SUCCESS) cmd.outRecordList(children);
  return r;
}

VKT_RESULT MenuItem_getAPList(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& names) {
  return getTexts(root, menuItem(0x0014), path, names);
}

VKT_RESULT MenuItem_Save(CXResBase* root, std::wstring_view path) { return sendPath(root, menuItem(0x0004), path); }

VKT_RESULT MenuItem_Reload(CXResBase* root, std::wstring_view path) {
  return sendPath(root, menuItem(0x0011), path);
}

VKT_RESULT MenuItem_UpdateName(CXResBase* root, std::wstring_view path, std::uint32_t node, std::wstring_view text) {
  return updateNode(root, 0x0005, path, node, text);
}
VKT_RESULT MenuItem_UpdateSKL(CXResBase* root, std::wstring_view path, std::uint32_t node, std::wstring_view text) {
  return updateNode(root, 0x0006, path, node, text);
}
VKT_RESULT MenuItem_UpdateSKM(CXResBase* root, std::wstring_view path, std::uint32_t node, std::wstring_view text) {
  return updateNode(root, 0x0007, path, node, text);
}
VKT_RESULT MenuItem_UpdateSKR(CXResBase* root, std::wstring_view path, std::uint32_t node, std::wstring_view text) {
  return updateNode(root, 0x0008, path, node, text);
}
VKT_RESULT MenuItem_UpdateTextID(CXResBase* root, std::wstring_view path, std::uint32_t node,
                                 std::wstring_view text) {
  return updateNode(root, 0x0009, path, node, text);
}
VKT_RESULT MenuItem_UpdateAP(CXResBase* root, std::wstring_view path, std::uint32_t node, std::wstring_view text) {
  return updateNode(root, 0x000A, path, node, text);
}

VKT_RESULT MenuItem_Move(CXResBase* root, std::wstring_view path, const _VKT_MENU_MOVEINFO& move) {
  Command cmd(menuItem(0x000B), path);
  cmd.record(move);
  return cmd.send(root);
}

std::uint32_t MenuItem_New(CXResBase* root, std::wstring_view path, const _VKT_MENU_NEWNODE& node) {
  return newNode(root, 0x000C, path, node);
}

std::uint32_t MenuItem_NewSub(CXResBase* root, std::wstring_view path, const _VKT_MENU_NEWNODE& node) {
  return newNode(root, 0x000E, path, node);
}

VKT_RESULT MenuItem_Delete(CXResBase* root, std::wstring_view path, std::uint32_t node) {
  Command cmd(menuItem(0x000D), path);
  cmd.value32(node);
  return cmd.send(root);
}

VKT_RESULT MenuItem_Lock(CXResBase* root, std::wstring_view path, const _VKT_MENU_LOCKINFO& lock) {
  Command cmd(menuItem(0x000F), path);
  cmd.record(lock);
  return cmd.send(root);
}

VKT_RESULT MenuItem_getLockInfo(CXResBase* root, std::wstring_view path, std::uint32_t node,
                                _VKT_MENU_LOCKINFO& lock) {
  Command cmd(menuItem(0x0010), path);
  cmd.value32(node);
  const VKT_RESULT r = cmd.send(root);
  if (r == VKT_SUCCESS) cmd.outRecord(lock);
  return r;
}

bool MenuItem_ExistedMenuAPNameID(CXResBase* root, std::wstring_view path, std::wstring_view nameId) {
  return sendText(root, menuItem(0x0012), path, nameId, Copy::Bounded) == VKT_SUCCESS;
}

VKT_RESULT MenuItem_renameAP(CXResBase* root, std::wstring_view path, std::wstring_view oldName,
                             std::wstring_view newName) {
  Command cmd(menuItem(0x0013), path);
  cmd.value32(0).argText(4, kPathUnits, oldName).argText(4 + kPathUnits * sizeof(WCHAR), kPathUnits, newName);
  return cmd.send(root);
}

VKT_RESULT MenuItem_getNodeCode(CXResBase* root, std::wstring_view path, const _VKT_MENU_NODECODE& request,
                                std::wstring& code) {
  Command cmd(menuItem(0x0015), path);
  cmd.record(request);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (r == VKT_SUCCESS) code = cmd.outText();
  return r;
}

// ===== PLMN =====================================================================================

VKT_RESULT PLMNCate_save(CXResBase* root, std::wstring_view path) { return sendPath(root, plmnCate(0x0003), path); }

bool PLMNCate_moveItem(CXResBase* root, std::wstring_view path, std::wstring_view itemPath,
                       std::wstring_view afterPath) {
  return moveItem(root, plmnCate(0x0004), path, itemPath, afterPath) == VKT_SUCCESS;
}

VKT_RESULT PLMNItem_getItemAll(CXResBase* root, std::wstring_view path, std::vector<_VKT_PLMN_ITEMINFO>& entries) {
  return getRecords(root, plmnItem(0x0001), path, entries);
}

VKT_RESULT PLMNItem_setItemAll(CXResBase* root, std::wstring_view path,
                               const std::vector<_VKT_PLMN_ITEMINFO>& entries) {
  Command cmd(plmnItem(0x0002), path);
  cmd.recordArray(entries);
  return cmd.send(root);
}

VKT_RESULT PLMNItem_save(CXResBase* root, std::wstring_view path) { return sendPath(root, plmnItem(0x0003), path); }
