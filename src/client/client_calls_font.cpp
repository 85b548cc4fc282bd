// The flat calls of the font and DRU-font categories and items.
#include "client/client_calls_font.h"

#include "client/client_calls_common.h"
#include "client/client_calls_itemdata.h"
#include "client/client_frame.h"

using namespace vkt::client;

namespace {

constexpr std::uint32_t fontCate(std::uint32_t type, std::uint32_t code) { return VKT_MAKE_CMD(4, type, code); }
constexpr std::uint32_t fontItem(std::uint32_t code) { return VKT_MAKE_CMD(5, VKT_CATE_FONT, code); }
constexpr std::uint32_t druItem(std::uint32_t code) { return VKT_MAKE_CMD(5, VKT_CATE_DRUFONT, code); }

bool setStringList(CXResBase* root, std::uint32_t word, std::wstring_view path,
                   const std::vector<_VKT_STRING_RECORD>& list) {
  Command cmd(word, path);
  cmd.recordArray(list);
  cmd.request().argSize = static_cast<std::uint64_t>(list.size()) * sizeof(_VKT_STRING_RECORD);
  return cmd.send(root) == VKT_SUCCESS;
}

bool setNumbers(CXResBase* root, std::uint32_t word, std::uint32_t first, std::uint32_t second,
                std::wstring_view path) {
  Command cmd(word, path);
  cmd.argValue32(0, first).argValue32(4, second);
  return cmd.send(root) != VKT_ERR_UNSUCCESSFUL;
}

}  // namespace

// ===== the category calls shared by both types ======================================================

#define VKT_FONT_CATE(PREFIX, TYPE)                                                                       \
  bool PREFIX##Cate_getChildrenName(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& names) { \
    return getTexts(root, fontCate(TYPE, 0x0002), path, names) == VKT_SUCCESS;                                \
  }                                                                                                       \
  bool PREFIX##Cate_deleteItem(CXResBase* root, std::wstring_view itemPath) {                             \
    return sendPath(root, fontCate(TYPE, 0x0004), itemPath) == VKT_SUCCESS;                                   \
  }                                                                                                       \
  bool PREFIX##Cate_existedItemName(CXResBase* root, std::wstring_view path, std::wstring_view name) {    \
    return sendText(root, fontCate(TYPE, 0x0005), path, name, Copy::Bounded) == VKT_SUCCESS;                  \
  }                                                                                                       \
  bool PREFIX##Cate_existedItemDisplayName(CXResBase* root, std::wstring_view path,                       \
                                           std::wstring_view displayName) {                               \
    return sendText(root, fontCate(TYPE, 0x0006), path, displayName, Copy::Bounded) == VKT_SUCCESS;           \
  }                                                                                                       \
  bool PREFIX##Cate_moveItem(CXResBase* root, std::wstring_view path, std::wstring_view itemPath,         \
                             std::wstring_view afterPath) {                                               \
    return moveItem(root, fontCate(TYPE, 0x0007), path, itemPath, afterPath) == VKT_SUCCESS;                  \
  }                                                                                                       \
  bool PREFIX##Cate_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info) {              \
    return getRecord(root, fontCate(TYPE, 0x0008), path, info) == VKT_SUCCESS;                                \
  }                                                                                                       \
  bool PREFIX##Cate_GetItemNodes(CXResBase* root, std::wstring_view path, std::vector<_VKT_NODE_INFO>& nodes) { \
    return getRecords(root, fontCate(TYPE, 0x0009), path, nodes) == VKT_SUCCESS;                              \
  }                                                                                                       \
  bool PREFIX##Cate_saveAll(CXResBase* root, std::wstring_view path) {                                    \
    return sendPath(root, fontCate(TYPE, 0x000B), path) == VKT_SUCCESS;                                       \
  }

VKT_FONT_CATE(Font, VKT_CATE_FONT)
VKT_FONT_CATE(DRUFont, VKT_CATE_DRUFONT)
#undef VKT_FONT_CATE

bool FontCate_NewItem(CXResBase* root, std::wstring_view path, const _VKT_FONT_NEWITEM& item) {
  return isSuccess(sendRecord(root, fontCate(VKT_CATE_FONT, 0x0003), path, item));
}

bool DRUFontCate_NewItem(CXResBase* root, std::wstring_view path, const _VKT_DRUFONT_ITEMDATA& item) {
  return isSuccess(sendRecord(root, fontCate(VKT_CATE_DRUFONT, 0x0003), path, item));
}

bool FontCate_GetFontTypeList(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& types) {
  return getTexts(root, fontCate(VKT_CATE_FONT, 0x000C), pathOr(path, L"\\Solution\\system\\global\\font"), types) ==
         VKT_SUCCESS;
}

bool FontCate_SetFontTypeList(CXResBase* root, std::wstring_view path, const std::deque<std::wstring>& types) {
  return sendTexts(root, fontCate(VKT_CATE_FONT, 0x000D), path, types) == VKT_SUCCESS;
}

bool FontCate_GetSupportFontType(CXResBase* root, std::wstring_view itemPath, std::deque<std::wstring>& types) {
  return getTexts(root, fontCate(VKT_CATE_FONT, 0x000E), itemPath, types) == VKT_SUCCESS;
}

bool FontCate_GetSupportFont(CXResBase* root, std::wstring_view path, std::wstring_view type,
                             std::deque<std::wstring>& fonts) {
  Command cmd(fontCate(VKT_CATE_FONT, 0x000F), path);
  cmd.text(type);
  if (cmd.sendGrow(root) != VKT_SUCCESS) return false;
  appendTexts(cmd, fonts);
  return true;
}

bool FontCate_SetSupportFont(CXResBase* root, std::wstring_view path, std::wstring_view type,
                             const std::deque<std::wstring>& fonts) {
  Command cmd(fontCate(VKT_CATE_FONT, 0x0010), path);
  // Slot 0 holds the type, the fonts follow; the count is that of the fonts.
  cmd.recordArray(fonts.size() + 1, sizeof(_VKT_STRING_RECORD), [&](std::size_t i, void* slot) {
    writeField(slot, 0, kTextUnits, i == 0 ? type : std::wstring_view(fonts[i - 1]));
  });
  cmd.argCount(static_cast<std::uint32_t>(fonts.size()));
  return cmd.send(root) == VKT_SUCCESS;
}

// ===== font item ==================================================================================

bool FontItem_Reload(CXResBase* root, std::wstring_view path) {
  return sendPath(root, fontItem(0x0001), path) != VKT_ERR_UNSUCCESSFUL;
}

bool FontItem_Save(CXResBase* root, std::wstring_view path) {
  return sendPath(root, fontItem(0x0005), path) == VKT_SUCCESS;
}

bool FontItem_getFilePath(CXResBase* root, std::wstring_view path, std::wstring& file) {
  return getFile(root, fontItem(0x0006), path, file);
}

bool FontItem_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info) {
  return getRecord(root, fontItem(0x0007), path, info) == VKT_SUCCESS;
}

bool FontItem_GetDataBlock(CXResBase* root, std::wstring_view path, _VKT_FONT_DATABLOCK& block) {
  return getRecord(root, fontItem(0x000A), path, block) == VKT_SUCCESS;
}

bool FontItem_SetDataBlock(CXResBase* root, std::wstring_view path, const _VKT_FONT_DATABLOCK& block) {
  return isSuccess(sendRecord(root, fontItem(0x000B), path, block));
}

bool FontItem_getFontFullPath(CXResBase* root, std::wstring_view path, std::wstring& file) {
  return getFile(root, fontItem(0x000C), path, file);
}

bool FontItem_GetFontLang(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& languages) {
  return getTexts(root, fontItem(0x000D), path, languages) == VKT_SUCCESS;
}

bool FontItem_SetFontLang(CXResBase* root, std::wstring_view path, const std::deque<std::wstring>& languages) {
  return sendTexts(root, fontItem(0x000E), path, languages) == VKT_SUCCESS;
}

bool FontItem_getStringList(CXResBase* root, std::wstring_view path, std::vector<_VKT_STRING_RECORD>& list) {
  return getRecords(root, fontItem(0x0002), path, list) == VKT_SUCCESS;
}

bool FontItem_setStringList(CXResBase* root, std::wstring_view path, const std::vector<_VKT_STRING_RECORD>& list) {
  return setStringList(root, fontItem(0x0003), path, list);
}

bool FontItem_setStringList2(CXResBase* root, std::wstring_view path, const std::vector<_VKT_STRING_RECORD>& list) {
  return setStringList(root, fontItem(0x0004), path, list);
}

bool FontItem_setNumbers(CXResBase* root, std::uint32_t first, std::uint32_t second, std::wstring_view path) {
  return setNumbers(root, fontItem(0x0008), first, second, path);
}

bool FontItem_setNumbers2(CXResBase* root, std::uint32_t first, std::uint32_t second, std::wstring_view path) {
  return setNumbers(root, fontItem(0x0009), first, second, path);
}

// ===== DRU-font item ==============================================================================

bool DRUFontItem_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info) {
  return getRecord(root, druItem(0x0002), path, info) == VKT_SUCCESS;
}

VKT_RESULT DRUFontItem_Save(CXResBase* root, std::wstring_view path) { return sendPath(root, druItem(0x0003), path); }

VKT_RESULT DRUFontItem_getData(CXResBase* root, std::wstring_view path, _VKT_DRUFONT_ITEMINFO& info) {
  return getItemData(root, druItem(0x0004), path, info);
}

VKT_RESULT DRUFontItem_setData(CXResBase* root, std::wstring_view path, const _VKT_DRUFONT_ITEMINFO& info) {
  return setItemData(root, druItem(0x0005), path, info);
}

bool DRUFontItem_getFilePath(CXResBase* root, std::wstring_view path, std::wstring& file) {
  return getFile(root, druItem(0x0006), path, file);
}
