// The flat calls of the font and DRU-font categories and items.
#include "client/client_calls_font.h"

#include "client/client_calls_common.h"
#include "client/client_calls_itemdata.h"
#include "client/client_frame.h"
#include "model/core/vkt_node_paths.h"

using namespace vkt::client;

namespace {

// Shared by the two string list setters, which differ only in the command word. The list is laid
// out as a record array, the argument size is stated in bytes, and just VKT_SUCCESS counts as
// true.
bool setStringList(CXResBase* root, std::uint32_t word, std::wstring_view path,
                   const std::vector<_VKT_STRING_RECORD>& list) {
  Command cmd(word, path);
  cmd.recordArray(list);
  // The count is widened to 64 bits before the multiplication, so the product is formed in 64
  // bits. It is set after the array is laid out, so this value stands whatever recordArray left
  // there.
  cmd.request().argSize = static_cast<std::uint64_t>(list.size()) * sizeof(_VKT_STRING_RECORD);
  return cmd.send(root) == VKT_SUCCESS;
}

// Shared by the two number setters. Unlike setStringList, it returns false for one result code
// only.
bool setNumbers(CXResBase* root, std::uint32_t word, std::uint32_t first, std::uint32_t second,
                std::wstring_view path) {
  Command cmd(word, path);
  // Two 32-bit values lie side by side: the first fills argument bytes 0 to 3, the second bytes 4
  // to 7.
  cmd.argValue32(0, first).argValue32(4, second);
  // Any answer other than VKT_ERR_UNSUCCESSFUL gives true, other error codes included.
  return cmd.send(root) != VKT_ERR_UNSUCCESSFUL;
}

}  // namespace

// ===== the category calls shared by both types ======================================================

#define VKT_FONT_CATE(PREFIX, TYPE)                                                                                    \
  bool PREFIX##Cate_getChildrenName(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& names) {        \
    return getTexts(root, vktCateWord(TYPE, VKT_CMD_CODE(VKT_CMD_FONTCATE_NAMES)), path, names) == VKT_SUCCESS;        \
  }                                                                                                                    \
  bool PREFIX##Cate_deleteItem(CXResBase* root, std::wstring_view itemPath) {                                          \
    return sendPath(root, vktCateWord(TYPE, VKT_CMD_CODE(VKT_CMD_FONTCATE_DELETE)), itemPath) == VKT_SUCCESS;          \
  }                                                                                                                    \
  bool PREFIX##Cate_existedItemName(CXResBase* root, std::wstring_view path, std::wstring_view name) {                 \
    return sendText(root, vktCateWord(TYPE, VKT_CMD_CODE(VKT_CMD_FONTCATE_HAS_NAME)), path, name, Copy::Bounded) ==    \
           VKT_SUCCESS;                                                                                                \
  }                                                                                                                    \
  bool PREFIX##Cate_existedItemDisplayName(CXResBase* root, std::wstring_view path, std::wstring_view displayName) {   \
    return sendText(root, vktCateWord(TYPE, VKT_CMD_CODE(VKT_CMD_FONTCATE_HAS_DISPLAY_NAME)), path, displayName,       \
                    Copy::Bounded) == VKT_SUCCESS;                                                                     \
  }                                                                                                                    \
  bool PREFIX##Cate_moveItem(CXResBase* root, std::wstring_view path, std::wstring_view itemPath,                      \
                             std::wstring_view afterPath) {                                                            \
    return moveItem(root, vktCateWord(TYPE, VKT_CMD_CODE(VKT_CMD_FONTCATE_MOVE)), path, itemPath, afterPath) ==        \
           VKT_SUCCESS;                                                                                                \
  }                                                                                                                    \
  bool PREFIX##Cate_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info) {                           \
    return getRecord(root, vktCateWord(TYPE, VKT_CMD_CODE(VKT_CMD_FONTCATE_NODE_INFO)), path, info) == VKT_SUCCESS;    \
  }                                                                                                                    \
  bool PREFIX##Cate_GetItemNodes(CXResBase* root, std::wstring_view path, std::vector<_VKT_NODE_INFO>& nodes) {        \
    return getRecords(root, vktCateWord(TYPE, VKT_CMD_CODE(VKT_CMD_FONTCATE_ITEM_NODES)), path, nodes) == VKT_SUCCESS; \
  }                                                                                                                    \
  bool PREFIX##Cate_saveAll(CXResBase* root, std::wstring_view path) {                                                 \
    return sendPath(root, vktCateWord(TYPE, VKT_CMD_CODE(VKT_CMD_FONTCATE_SAVE_ALL)), path) == VKT_SUCCESS;            \
  }

// Both kinds share the operation codes of the font category: VKT_CMD_CODE takes the code out of
// the font command word, and vktCateWord combines it with the type given here. A changed font
// category code therefore changes the DRU-font calls too.
VKT_FONT_CATE(Font, VKT_CATE_FONT)
VKT_FONT_CATE(DRUFont, VKT_CATE_DRUFONT)
#undef VKT_FONT_CATE

bool FontCate_NewItem(CXResBase* root, std::wstring_view path, const _VKT_FONT_NEWITEM& item) {
  // The font record has its own type and command, so this call cannot come from the shared macro;
  // the same holds for the DRU-font one below.
  return isSuccess(sendRecord(root, VKT_CMD_FONTCATE_NEW_ITEM, path, item));
}

bool DRUFontCate_NewItem(CXResBase* root, std::wstring_view path, const _VKT_DRUFONT_ITEMDATA& item) {
  return isSuccess(sendRecord(root, VKT_CMD_DRUFONTCATE_NEW_ITEM, path, item));
}

bool FontCate_GetFontTypeList(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& types) {
  // An empty path is replaced by that of the global font category before the command is built, so
  // callers can ask for the global types without naming it.
  return getTexts(root, VKT_CMD_FONTCATE_GET_TYPES, pathOr(path, VKT_PATH_GLOBAL_FONT), types) == VKT_SUCCESS;
}

// An empty path is not replaced here as it is in FontCate_GetFontTypeList, so the caller has to
// name the category.
bool FontCate_SetFontTypeList(CXResBase* root, std::wstring_view path, const std::deque<std::wstring>& types) {
  // Overlong::Fill is chosen for this list alone; FontItem_SetFontLang takes the default of
  // sendTexts. A refused list comes back as a result other than VKT_SUCCESS and so as false.
  return sendTexts(root, VKT_CMD_FONTCATE_SET_TYPES, path, types, Overlong::Fill) == VKT_SUCCESS;
}

bool FontCate_GetSupportFontType(CXResBase* root, std::wstring_view itemPath, std::deque<std::wstring>& types) {
  // The path sent is that of a font item, although the command belongs to the category.
  return getTexts(root, VKT_CMD_FONTCATE_TYPES_OF_FONT, itemPath, types) == VKT_SUCCESS;
}

bool FontCate_GetSupportFont(CXResBase* root, std::wstring_view path, std::wstring_view type,
                             std::deque<std::wstring>& fonts) {
  // Built by hand because the request carries a text and the reply a list, while getTexts takes no
  // text to send.
  Command cmd(VKT_CMD_FONTCATE_FONTS_OF_TYPE, path);
  cmd.text(type);
  // Returning before appendTexts is what keeps the caller's list unchanged on failure. sendGrow is
  // used because the length of the font list is not known beforehand.
  if (cmd.sendGrow(root) != VKT_SUCCESS) return false;
  appendTexts(cmd, fonts);
  return true;
}

// The type and its fonts travel in one array of equal slots, so the receiver must know that the
// first slot is not a font.
bool FontCate_SetSupportFont(CXResBase* root, std::wstring_view path, std::wstring_view type,
                             const std::deque<std::wstring>& fonts) {
  Command cmd(VKT_CMD_FONTCATE_SET_FONTS, path);
  // Slot 0 holds the type, the fonts follow; the count is that of the fonts.
  cmd.recordArray(fonts.size() + 1, sizeof(_VKT_STRING_RECORD), [&](std::size_t i, void* slot) {
    // Slot i holds font i - 1, and the test for slot 0 keeps the index from going below zero. With
    // the fonts A and B, slot 0 is the type, slot 1 is A and slot 2 is B.
    writeField(slot, 0, kTextUnits, i == 0 ? type : std::wstring_view(fonts[i - 1]));
  });
  // Called after recordArray, which was given one slot more. Three fonts make four slots but a
  // count of 3, and an empty list still sends the type's slot with a count of 0.
  cmd.argCount(static_cast<std::uint32_t>(fonts.size()));
  return cmd.send(root) == VKT_SUCCESS;
}

// ===== font item ==================================================================================

bool FontItem_Reload(CXResBase* root, std::wstring_view path) {
  // Reload reports false for one code only, so true does not prove that the answer was
  // VKT_SUCCESS.
  return sendPath(root, VKT_CMD_FONTITEM_RELOAD, path) != VKT_ERR_UNSUCCESSFUL;
}

bool FontItem_Save(CXResBase* root, std::wstring_view path) {
  // Stricter than FontItem_Reload: an answer other than VKT_SUCCESS is a failed save.
  return sendPath(root, VKT_CMD_FONTITEM_SAVE, path) == VKT_SUCCESS;
}

bool FontItem_getFilePath(CXResBase* root, std::wstring_view path, std::wstring& file) {
  return getFile(root, VKT_CMD_FONTITEM_FILE_PATH, path, file);
}

bool FontItem_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info) {
  return getRecord(root, VKT_CMD_FONTITEM_NODE_INFO, path, info) == VKT_SUCCESS;
}

bool FontItem_GetDataBlock(CXResBase* root, std::wstring_view path, _VKT_FONT_DATABLOCK& block) {
  // The block is a single record of fixed layout, so it is fetched through getRecord and needs
  // none of the array handling of the DRU-font item data.
  return getRecord(root, VKT_CMD_FONTITEM_GET_DATA, path, block) == VKT_SUCCESS;
}

bool FontItem_SetDataBlock(CXResBase* root, std::wstring_view path, const _VKT_FONT_DATABLOCK& block) {
  // The block is sent whole, and nothing in the call tells which fields the caller changed.
  return isSuccess(sendRecord(root, VKT_CMD_FONTITEM_SET_DATA, path, block));
}

bool FontItem_getFontFullPath(CXResBase* root, std::wstring_view path, std::wstring& file) {
  // A separate command from the one behind FontItem_getFilePath, so the two answers must not be
  // taken for the same file.
  return getFile(root, VKT_CMD_FONTITEM_FONT_FILE, path, file);
}

bool FontItem_GetFontLang(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& languages) {
  // Languages are added behind what the caller's list already holds, so a caller that wants just
  // this item's languages passes an empty one.
  return getTexts(root, VKT_CMD_FONTITEM_GET_LANGS, path, languages) == VKT_SUCCESS;
}

bool FontItem_SetFontLang(CXResBase* root, std::wstring_view path, const std::deque<std::wstring>& languages) {
  return sendTexts(root, VKT_CMD_FONTITEM_SET_LANGS, path, languages) == VKT_SUCCESS;
}

bool FontItem_getStringList(CXResBase* root, std::wstring_view path, std::vector<_VKT_STRING_RECORD>& list) {
  return getRecords(root, VKT_CMD_FONTITEM_STRING_LIST, path, list) == VKT_SUCCESS;
}

bool FontItem_setStringList(CXResBase* root, std::wstring_view path, const std::vector<_VKT_STRING_RECORD>& list) {
  // The two setters differ only in the command word, and setStringList does the rest for both.
  return setStringList(root, VKT_CMD_FONTITEM_SET_STRING_LIST, path, list);
}

bool FontItem_setStringList2(CXResBase* root, std::wstring_view path, const std::vector<_VKT_STRING_RECORD>& list) {
  return setStringList(root, VKT_CMD_FONTITEM_SET_STRING_LIST2, path, list);
}

bool FontItem_setNumbers(CXResBase* root, std::uint32_t first, std::uint32_t second, std::wstring_view path) {
  // The path comes last in these two calls, after the numbers, unlike in the other calls here.
  return setNumbers(root, VKT_CMD_FONTITEM_SET_NUMBERS, first, second, path);
}

bool FontItem_setNumbers2(CXResBase* root, std::uint32_t first, std::uint32_t second, std::wstring_view path) {
  return setNumbers(root, VKT_CMD_FONTITEM_SET_NUMBERS2, first, second, path);
}

// ===== DRU-font item ==============================================================================

bool DRUFontItem_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info) {
  return getRecord(root, VKT_CMD_DRUFONTITEM_INFO, path, info) == VKT_SUCCESS;
}

VKT_RESULT DRUFontItem_Save(CXResBase* root, std::wstring_view path) {
  // The result code is returned unchanged, where FontItem_Save reduces it to a bool.
  return sendPath(root, VKT_CMD_DRUFONTITEM_SAVE, path);
}

VKT_RESULT DRUFontItem_getData(CXResBase* root, std::wstring_view path, _VKT_DRUFONT_ITEMINFO& info) {
  // The type of info picks the getItemData overload that reads the DRU-font record. That overload
  // also takes over and frees the arrays of the reply.
  return getItemData(root, VKT_CMD_DRUFONTITEM_GET_DATA, path, info);
}

VKT_RESULT DRUFontItem_setData(CXResBase* root, std::wstring_view path, const _VKT_DRUFONT_ITEMINFO& info) {
  // The overload for this type sends no folder and no language, so changes to those two fields of
  // info stay with the caller.
  return setItemData(root, VKT_CMD_DRUFONTITEM_SET_DATA, path, info);
}

bool DRUFontItem_getFilePath(CXResBase* root, std::wstring_view path, std::wstring& file) {
  return getFile(root, VKT_CMD_DRUFONTITEM_FILE, path, file);
}
