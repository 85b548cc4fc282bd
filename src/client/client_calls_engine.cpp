// The flat calls of the IME, handwriting and third party categories and items.
#include "client/client_calls_engine.h"

#include <cstring>
#include <memory>

#include "client/client_calls_common.h"
#include "client/client_calls_itemdata.h"
#include "client/client_frame.h"

using namespace vkt::client;

namespace {

// The vendor list, built entry by entry.
VKT_RESULT setVendors(CXResBase* root, std::uint32_t word, std::wstring_view path,
                      const std::vector<_VKT_VENDOR_INFO>& vendors) {
  // The command word carries both the category type and the operation, so this one helper serves
  // every type whose macro expansion passes its own word.
  Command cmd(word, path);
  // The array gets one slot per vendor, each the size of the whole record, and the callback fills
  // slot i from vendors[i].
  cmd.recordArray(vendors.size(), sizeof(_VKT_VENDOR_INFO), [&](std::size_t i, void* slot) {
    const _VKT_VENDOR_INFO& v = vendors[i];
    // Each field is written at its own offset and the width is given twice, once for reading the
    // source field and once for writing the slot. The two must agree with each other and with the
    // record: 32, 1024 and 256 units.
    writeField(slot, offsetof(_VKT_VENDOR_INFO, code), 32, plat::fromField(v.code, 32));
    writeField(slot, offsetof(_VKT_VENDOR_INFO, name), 1024, plat::fromField(v.name, 1024));
    writeField(slot, offsetof(_VKT_VENDOR_INFO, id), 256, plat::fromField(v.id, 256));
  });
  // The result is passed on as it came, since the SetVendorItem calls return VKT_RESULT and not a
  // bool.
  return cmd.send(root);
}

}  // namespace

// Defines the calls that differ between the two categories only in the type inside the command
// word. The bool calls turn each answer other than VKT_SUCCESS into false, while the vendor calls
// keep the result code. NewItem stays outside because its record type and its command differ per
// category.
#define VKT_ENGINE_CATE(PREFIX, TYPE)                                                                             \
  bool PREFIX##Cate_getChildrenName(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& names) {   \
    return getTexts(root, vktCateWord(TYPE, VKT_OP_ENGINECATE_NAMES), path, names) == VKT_SUCCESS;                \
  }                                                                                                               \
  bool PREFIX##Cate_deleteItem(CXResBase* root, std::wstring_view itemPath) {                                     \
    return sendPath(root, vktCateWord(TYPE, VKT_OP_ENGINECATE_DELETE), itemPath) == VKT_SUCCESS;                  \
  }                                                                                                               \
  bool PREFIX##Cate_Save(CXResBase* root, std::wstring_view path, std::wstring_view fileName) {                   \
    return sendText(root, vktCateWord(TYPE, VKT_OP_ENGINECATE_SAVE), path, fileName, Copy::Whole) == VKT_SUCCESS; \
  }                                                                                                               \
  VKT_RESULT PREFIX##Cate_GetVendorItem(CXResBase* root, std::wstring_view path,                                  \
                                        std::vector<_VKT_VENDOR_INFO>& vendors) {                                 \
    return getRecords(root, vktCateWord(TYPE, VKT_OP_ENGINECATE_GET_VENDORS), path, vendors);                     \
  }                                                                                                               \
  VKT_RESULT PREFIX##Cate_SetVendorItem(CXResBase* root, std::wstring_view path,                                  \
                                        const std::vector<_VKT_VENDOR_INFO>& vendors) {                           \
    return setVendors(root, vktCateWord(TYPE, VKT_OP_ENGINECATE_SET_VENDORS), path, vendors);                     \
  }

bool IMECate_NewItem(CXResBase* root, std::wstring_view path, const _VKT_IME_ITEMDATA& item) {
  // The answer is judged by isSuccess, as in the other NewItem calls, where most bool calls here
  // compare with VKT_SUCCESS directly.
  return isSuccess(sendRecord(root, VKT_CMD_IMECATE_NEW_ITEM, path, item));
}

// The handwriting record travels in an argument area of the IME record's
// size, as the category reads it.
bool HandwritingCate_NewItem(CXResBase* root, std::wstring_view path, const _VKT_HANDWRITING_ITEMDATA& item) {
  // The area lives on the heap because the engine records are large, and unique_ptr frees it on
  // return.
  auto area = std::make_unique<_VKT_IME_ITEMDATA>();
  // The bytes behind the handwriting record stay zero after the copy below, so the category finds
  // no leftover memory when it reads the full area.
  std::memset(area.get(), 0, sizeof *area);
  // This needs a handwriting record no larger than the IME record. Array pointers are copied as
  // pointers, so the arrays remain the caller's and must live until the call returns.
  std::memcpy(area.get(), &item, sizeof item);
  // Passing the area and not the item is what makes the IME record's size travel with the command.
  return isSuccess(sendRecord(root, VKT_CMD_HWCATE_NEW_ITEM, path, *area));
}

// The prefix becomes the start of each function name, so it must match the declarations in the
// header, or callers fail to link.
VKT_ENGINE_CATE(IME, VKT_CATE_IME)
VKT_ENGINE_CATE(Handwriting, VKT_CATE_HANDWRITING)
#undef VKT_ENGINE_CATE

#define VKT_ENGINE_ITEM(PREFIX, TYPE, INFO)                                                       \
  bool PREFIX##Item_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info) {      \
    return getRecord(root, vktItemWord(TYPE, VKT_OP_ENGINEITEM_INFO), path, info) == VKT_SUCCESS; \
  }                                                                                               \
  VKT_RESULT PREFIX##Item_Save(CXResBase* root, std::wstring_view path) {                         \
    return sendPath(root, vktItemWord(TYPE, VKT_OP_ENGINEITEM_SAVE), path);                       \
  }                                                                                               \
  VKT_RESULT PREFIX##Item_getData(CXResBase* root, std::wstring_view path, INFO& info) {          \
    return getItemData(root, vktItemWord(TYPE, VKT_OP_ENGINEITEM_GET_DATA), path, info);          \
  }                                                                                               \
  VKT_RESULT PREFIX##Item_setData(CXResBase* root, std::wstring_view path, const INFO& info) {    \
    return setItemData(root, vktItemWord(TYPE, VKT_OP_ENGINEITEM_SET_DATA), path, info);          \
  }                                                                                               \
  bool PREFIX##Item_getFilePath(CXResBase* root, std::wstring_view path, std::wstring& file) {    \
    return getFile(root, vktItemWord(TYPE, VKT_OP_ENGINEITEM_FILE), path, file);                  \
  }

VKT_ENGINE_ITEM(IME, VKT_CATE_IME, _VKT_IME_ITEMINFO)
VKT_ENGINE_ITEM(Handwriting, VKT_CATE_HANDWRITING, _VKT_HANDWRITING_ITEMINFO)
#undef VKT_ENGINE_ITEM

// ===== third party ===============================================================================

bool ThirdCate_getChildrenName(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& names) {
  // The third party calls use fixed command words, as they serve a single type and need none
  // composed from a type and an operation.
  return getTexts(root, VKT_CMD_THIRDCATE_NAMES, path, names) == VKT_SUCCESS;
}

bool ThirdCate_NewItem(CXResBase* root, std::wstring_view path, const _VKT_THIRD_ITEMDATA& item) {
  // The record goes out under its own type, without the larger area that the handwriting item
  // needs.
  return isSuccess(sendRecord(root, VKT_CMD_THIRDCATE_NEW_ITEM, path, item));
}

bool ThirdCate_deleteItem(CXResBase* root, std::wstring_view itemPath) {
  // The path is that of the item to delete, not of its category.
  return sendPath(root, VKT_CMD_THIRDCATE_DELETE, itemPath) == VKT_SUCCESS;
}

bool ThirdItem_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info) {
  return getRecord(root, VKT_CMD_THIRDITEM_INFO, path, info) == VKT_SUCCESS;
}

VKT_RESULT ThirdItem_getData(CXResBase* root, std::wstring_view path, _VKT_THIRD_ITEMINFO& info) {
  // The type of info selects the getItemData overload, which knows the record layout for this
  // command.
  return getItemData(root, VKT_CMD_THIRDITEM_GET_DATA, path, info);
}

VKT_RESULT ThirdItem_setData(CXResBase* root, std::wstring_view path, const _VKT_THIRD_ITEMINFO& info) {
  // The matching overload leaves out info.id, so changing the ID in info has no effect on what is
  // sent.
  return setItemData(root, VKT_CMD_THIRDITEM_SET_DATA, path, info);
}

VKT_RESULT ThirdItem_Save(CXResBase* root, std::wstring_view path) {
  return sendPath(root, VKT_CMD_THIRDITEM_SAVE, path);
}

bool ThirdItem_getFilePath(CXResBase* root, std::wstring_view path, std::wstring& file) {
  return getFile(root, VKT_CMD_THIRDITEM_FILE, path, file);
}
