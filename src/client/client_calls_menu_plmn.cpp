// The flat calls of the menu and PLMN editors.
#include "client/client_calls_menu_plmn.h"

#include <cstring>

#include "client/client_calls_common.h"
#include "client/client_frame.h"
#include "model/menu/menutree.h"

using namespace vkt::client;

namespace {

// The node updates: the node handle, then the new value in a field of 1,024.
VKT_RESULT updateNode(CXResBase* root, std::uint32_t word, std::wstring_view path, std::uint32_t node,
                      std::wstring_view text) {
  Command cmd(word, path);
  // The handle takes bytes 0 to 3, so the text field starts at byte 4. The field has a fixed
  // width, and the six update calls rely on this one layout.
  cmd.value32(node).argText(4, kTextUnits, text);
  return cmd.send(root);
}

// Creation of a node: the handle is the first value of the reply. The reply
// starts zeroed and a failed creation answers 0, never a stale value.
std::uint32_t newNode(CXResBase* root, std::uint32_t word, std::wstring_view path, const _VKT_MENU_NEWNODE& node) {
  Command cmd(word, path);
  cmd.record(node);
  // Every code other than VKT_SUCCESS becomes 0, so callers must test for 0 before using the
  // handle, and they cannot learn the reason from it.
  if (cmd.send(root) != VKT_SUCCESS) return 0;
  return cmd.outValue32();
}

}  // namespace

// ===== menu category ============================================================================

VKT_RESULT MenuCate_getSKFunNameList(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& names) {
  return getTexts(root, VKT_CMD_MENUCATE_GET_SK_NAMES, path, names);
}

VKT_RESULT MenuCate_getSKFunList(CXResBase* root, std::wstring_view path, std::vector<_VKT_MENU_SKINFO>& list) {
  return getRecords(root, VKT_CMD_MENUCATE_GET_SK_LIST, path, list);
}

VKT_RESULT MenuCate_setSKFunList(CXResBase* root, std::wstring_view path,
                                 const std::vector<_VKT_MENU_SKINFO>& list) {
  Command cmd(VKT_CMD_MENUCATE_SET_SK_LIST, path);
  // The entries are written field by field at the structure's own offsets, with both texts bounded
  // by their 256-character fields. An empty list is still sent, as an array of no entries.
  cmd.recordArray(list.size(), sizeof(_VKT_MENU_SKINFO), [&](std::size_t i, void* slot) {
    writeField(slot, offsetof(_VKT_MENU_SKINFO, name), 256, plat::fromField(list[i].name, 256));
    writeField(slot, offsetof(_VKT_MENU_SKINFO, value), 256, plat::fromField(list[i].value, 256));
  });
  return cmd.send(root);
}

bool MenuCate_moveItem(CXResBase* root, std::wstring_view path, std::wstring_view itemPath,
                       std::wstring_view afterPath) {
  // The result code is reduced to a bool here: only exactly VKT_SUCCESS gives true.
  return moveItem(root, VKT_CMD_MENUCATE_MOVE, path, itemPath, afterPath) == VKT_SUCCESS;
}

// ===== menu item ================================================================================

std::wstring MenuItem_makeLabelID(std::wstring_view ap, std::wstring_view name) { return MenuLabelID(ap, name); }

// This is where a walk through the tree begins: the root handle goes to MenuItem_getChildrenList,
// and each handle from there can go to MenuItem_getNodeData or back in for the next level down.
VKT_RESULT MenuItem_getRoot(CXResBase* root, std::wstring_view path, std::uint32_t& node) {
  Command cmd(VKT_CMD_MENUITEM_GET_ROOT, path);
  const VKT_RESULT r = cmd.sendGrow(root);
  // `node` is written only on VKT_SUCCESS, so a caller must check the result before using a
  // variable it did not set itself.
  if (r == VKT_SUCCESS) node = cmd.outValue32();
  return r;
}

VKT_RESULT MenuItem_getNodeData(CXResBase* root, std::wstring_view path, std::uint32_t node,
                                _VKT_MENU_NODEDATA& data) {
  Command cmd(VKT_CMD_MENUITEM_GET_NODE_DATA, path);
  // The handle is the command's only argument besides the path. The path names the item and the
  // handle a node within it, so the two must belong together.
  cmd.value32(node);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (r == VKT_SUCCESS) cmd.outRecord(data);
  return r;
}

VKT_RESULT MenuItem_getChildrenList(CXResBase* root, std::wstring_view path, std::uint32_t node,
                                    std::vector<std::uint32_t>& children) {
  Command cmd(VKT_CMD_MENUITEM_GET_CHILDREN, path);
  cmd.value32(node);
  const VKT_RESULT r = cmd.sendGrow(root);
  // The reply is a plain list of 32-bit handles. On any other code the list is not touched, so it
  // may still hold what the caller had in it.
  if (r == VKT_SUCCESS) cmd.outRecordList(children);
  return r;
}

VKT_RESULT MenuItem_getAPList(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& names) {
  return getTexts(root, VKT_CMD_MENUITEM_GET_AP_LIST, path, names);
}

VKT_RESULT MenuItem_Save(CXResBase* root, std::wstring_view path) {
  return sendPath(root, VKT_CMD_MENUITEM_SAVE, path);
}

VKT_RESULT MenuItem_Reload(CXResBase* root, std::wstring_view path) {
  return sendPath(root, VKT_CMD_MENUITEM_RELOAD, path);
}

VKT_RESULT MenuItem_UpdateName(CXResBase* root, std::wstring_view path, std::uint32_t node, std::wstring_view text) {
  // The six update calls differ only in their command word; updateNode builds the same request for
  // all of them. A new text property of a node needs just another word and a call like this one.
  return updateNode(root, VKT_CMD_MENUITEM_UPDATE_NAME, path, node, text);
}
VKT_RESULT MenuItem_UpdateSKL(CXResBase* root, std::wstring_view path, std::uint32_t node, std::wstring_view text) {
  return updateNode(root, VKT_CMD_MENUITEM_UPDATE_SKL, path, node, text);
}
VKT_RESULT MenuItem_UpdateSKM(CXResBase* root, std::wstring_view path, std::uint32_t node, std::wstring_view text) {
  return updateNode(root, VKT_CMD_MENUITEM_UPDATE_SKM, path, node, text);
}
VKT_RESULT MenuItem_UpdateSKR(CXResBase* root, std::wstring_view path, std::uint32_t node, std::wstring_view text) {
  return updateNode(root, VKT_CMD_MENUITEM_UPDATE_SKR, path, node, text);
}
VKT_RESULT MenuItem_UpdateTextID(CXResBase* root, std::wstring_view path, std::uint32_t node,
                                 std::wstring_view text) {
  return updateNode(root, VKT_CMD_MENUITEM_UPDATE_TEXTID, path, node, text);
}
VKT_RESULT MenuItem_UpdateAP(CXResBase* root, std::wstring_view path, std::uint32_t node, std::wstring_view text) {
  return updateNode(root, VKT_CMD_MENUITEM_UPDATE_AP, path, node, text);
}

VKT_RESULT MenuItem_Move(CXResBase* root, std::wstring_view path, const _VKT_MENU_MOVEINFO& move) {
  Command cmd(VKT_CMD_MENUITEM_MOVE, path);
  // The whole structure is sent as the argument and no handle goes beside it, so the caller must
  // fill in everything the move needs.
  cmd.record(move);
  return cmd.send(root);
}

// The new node's handle is the return value and 0 means that nothing was created, unlike the
// neighbouring calls, where a result code is returned.
std::uint32_t MenuItem_New(CXResBase* root, std::wstring_view path, const _VKT_MENU_NEWNODE& node) {
  return newNode(root, VKT_CMD_MENUITEM_NEW, path, node);
}

std::uint32_t MenuItem_NewSub(CXResBase* root, std::wstring_view path, const _VKT_MENU_NEWNODE& node) {
  // The request is the same as for MenuItem_New, and the command word alone tells the two kinds of
  // creation apart.
  return newNode(root, VKT_CMD_MENUITEM_NEW_SUB, path, node);
}

VKT_RESULT MenuItem_Delete(CXResBase* root, std::wstring_view path, std::uint32_t node) {
  Command cmd(VKT_CMD_MENUITEM_DELETE, path);
  cmd.value32(node);
  return cmd.send(root);
}

VKT_RESULT MenuItem_Lock(CXResBase* root, std::wstring_view path, const _VKT_MENU_LOCKINFO& lock) {
  Command cmd(VKT_CMD_MENUITEM_LOCK, path);
  // As with the move, the record is the only argument, whereas MenuItem_getLockInfo asks by handle
  // and gets the same structure back.
  cmd.record(lock);
  return cmd.send(root);
}

VKT_RESULT MenuItem_getLockInfo(CXResBase* root, std::wstring_view path, std::uint32_t node,
                                _VKT_MENU_LOCKINFO& lock) {
  Command cmd(VKT_CMD_MENUITEM_GET_LOCK, path);
  cmd.value32(node);
  const VKT_RESULT r = cmd.send(root);
  // `lock` keeps its old content on any other code, so it must not be read as the node's state
  // without checking the result.
  if (r == VKT_SUCCESS) cmd.outRecord(lock);
  return r;
}

bool MenuItem_ExistedMenuAPNameID(CXResBase* root, std::wstring_view path, std::wstring_view nameId) {
  // The result code itself is the answer, and no reply data is read. A command that fails for some
  // other reason also gives false, so false does not prove that the label is free.
  return sendText(root, VKT_CMD_MENUITEM_LABEL_USED, path, nameId, Copy::Bounded) == VKT_SUCCESS;
}

VKT_RESULT MenuItem_renameAP(CXResBase* root, std::wstring_view path, std::wstring_view oldName,
                             std::wstring_view newName) {
  Command cmd(VKT_CMD_MENUITEM_RENAME_AP, path);
  // The request starts with a 32-bit 0 where the node calls put a handle. The old name follows at
  // byte 4 and the new one directly after the old name's full field, so its position does not
  // depend on how long the old name is. Swapping the two offsets would reverse the rename.
  cmd.value32(0).argText(4, kPathUnits, oldName).argText(4 + kPathUnits * sizeof(WCHAR), kPathUnits, newName);
  return cmd.send(root);
}

VKT_RESULT MenuItem_getNodeCode(CXResBase* root, std::wstring_view path, const _VKT_MENU_NODECODE& request,
                                std::wstring& code) {
  Command cmd(VKT_CMD_MENUITEM_GET_MODEL_CODE, path);
  // The request goes out as a structure but the answer comes back as one text. `code` is replaced
  // only on VKT_SUCCESS.
  cmd.record(request);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (r == VKT_SUCCESS) code = cmd.outText();
  return r;
}

// ===== PLMN =====================================================================================

VKT_RESULT PLMNCate_save(CXResBase* root, std::wstring_view path) {
  return sendPath(root, VKT_CMD_PLMNCATE_SAVE, path);
}

bool PLMNCate_moveItem(CXResBase* root, std::wstring_view path, std::wstring_view itemPath,
                       std::wstring_view afterPath) {
  // True means exactly VKT_SUCCESS, as in MenuCate_moveItem, and the code itself is not passed on.
  return moveItem(root, VKT_CMD_PLMNCATE_MOVE, path, itemPath, afterPath) == VKT_SUCCESS;
}

VKT_RESULT PLMNItem_getItemAll(CXResBase* root, std::wstring_view path, std::vector<_VKT_PLMN_ITEMINFO>& entries) {
  // The entries have the same type that PLMNItem_setItemAll takes, so a caller can read the list,
  // edit it and send it back.
  return getRecords(root, VKT_CMD_PLMNITEM_GET_ALL, path, entries);
}

VKT_RESULT PLMNItem_setItemAll(CXResBase* root, std::wstring_view path,
                               const std::vector<_VKT_PLMN_ITEMINFO>& entries) {
  Command cmd(VKT_CMD_PLMNITEM_SET_ALL, path);
  // The vector is handed over whole, without a writer for the single fields as in
  // MenuCate_setSKFunList, so callers should have every field of each entry set. An empty vector
  // is not held back here either.
  cmd.recordArray(entries);
  return cmd.send(root);
}

VKT_RESULT PLMNItem_save(CXResBase* root, std::wstring_view path) {
  return sendPath(root, VKT_CMD_PLMNITEM_SAVE, path);
}
