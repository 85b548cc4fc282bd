// The flat calls of the image (type 3) and melody (type 4) categories and
// items, and the record-ID checks of the resource groups, with the records
// they exchange and the user interface's record objects they fill.
//
// Calls answer the model's result code, or a bool as their comment says
// ("true on success": exactly VKT_SUCCESS). Out arguments change only on
// success; lists and option deques are appended to, never emptied first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "libcommon/side.h"
#include "libcommon/vkt_result.h"
#include "model/core/vkt_records.h"
#include "model/media/vkt_image_records.h"
#include "model/media/vkt_melody_records.h"
#include "platform/types.h"

class CXResBase;

// The user interface's object of one melody record. Texts keep the limits of
// the system's fields (255, 511 and 1,023 characters).
class CVKTMelodyRecord {
 public:
  std::wstring id;
  std::uint8_t disabled = 0;
  std::wstring file;
  std::wstring text_id;
  std::wstring description;
  std::deque<std::wstring> compileOptions;
  std::uint32_t type = 0;
  std::uint8_t ec = 0;
};

// The user interface's object of one image record.
class CVKTImageRecord {
 public:
  std::wstring id;
  std::uint8_t disabled = 0;
  std::wstring rd_flag;
  std::wstring file;
  std::wstring text_id;
  std::wstring description;
  std::deque<std::wstring> compileOptions;
  std::uint32_t type = 0;
  std::wstring typeName;
  std::uint8_t ec = 0;
};

// Record modes: 1 base, 2 delta, 3 active.

// ===== melody and image categories =================================================================
// Per kind: <Kind>Cate_save, _deleteItem (`itemPath` names the item to delete;
// true on success), _moveItem, _renameItem, _getRecordIDList.
#define VKT_MEDIA_CATE_CALLS(PREFIX)                                                               \
  VKT_RESULT PREFIX##Cate_save(CXResBase* root, std::wstring_view path);                           \
  bool PREFIX##Cate_deleteItem(CXResBase* root, std::wstring_view itemPath);                       \
  bool PREFIX##Cate_moveItem(CXResBase* root, std::wstring_view path, std::wstring_view itemPath,  \
                             std::wstring_view afterPath);                                         \
  bool PREFIX##Cate_renameItem(CXResBase* root, std::wstring_view path, std::wstring_view oldName, \
                               std::wstring_view newName);                                         \
  VKT_RESULT PREFIX##Cate_getRecordIDList(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& ids);

VKT_MEDIA_CATE_CALLS(Melody)  // level 4, type 4
VKT_MEDIA_CATE_CALLS(Image)   // level 4, type 3
#undef VKT_MEDIA_CATE_CALLS

bool ImageCate_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info);

// ===== melody and image items ======================================================================
// Per kind: <Kind>Item_getData, _save, _getRecordList, _getRecordAll, _syncRecord, _getRecord, _getInfo.
// syncRecord with `follow` VKT_SYNC_FOLLOWS_BASE sends a customer item the
// base-side changes its base project's item took; VKT_SYNC_FOLLOWS_BASE_CHECK
// asks it first whether it would follow them (nothing changes).
// getRecordAll makes one new record object per record of the mode (the caller
// owns them); a mode other than 1, 2 or 3 answers VKT_ERR_UNSUCCESSFUL without
// sending. getRecord fills `record` (read on any success code), and answers
// VKT_ERR_UNSUCCESSFUL unsent for a null record or a bad mode. getInfo is true
// when the answer is not negative.
#define VKT_MEDIA_ITEM_CALLS(PREFIX, KIND)                                                                          \
  VKT_RESULT PREFIX##Item_getData(CXResBase* root, std::wstring_view path, _VKT_##KIND##_ITEMDATA& data);           \
  VKT_RESULT PREFIX##Item_save(CXResBase* root, std::wstring_view path);                                            \
  VKT_RESULT PREFIX##Item_getRecordList(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& ids);   \
  VKT_RESULT PREFIX##Item_getRecordAll(CXResBase* root, std::wstring_view path, Side mode,                          \
                                       std::deque<std::unique_ptr<CVKT##PREFIX##Record>>& records);                 \
  VKT_RESULT PREFIX##Item_syncRecord(CXResBase* root, std::wstring_view path,                                       \
                                     const std::vector<_VKT_##KIND##_SYNCINFO>& changes, std::uint32_t follow = 0); \
  VKT_RESULT PREFIX##Item_getRecord(CXResBase* root, std::wstring_view path, std::wstring_view recordId, Side mode, \
                                    CVKT##PREFIX##Record* record);                                                  \
  bool PREFIX##Item_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info);

VKT_MEDIA_ITEM_CALLS(Melody, MELODY)  // level 5, type 4
VKT_MEDIA_ITEM_CALLS(Image, IMAGE)    // level 5, type 3
#undef VKT_MEDIA_ITEM_CALLS

// A melody item also takes the image item's change records.
VKT_RESULT MelodyItem_syncRecord(CXResBase* root, std::wstring_view path,
                                 const std::vector<_VKT_IMAGE_SYNCINFO>& changes, std::uint32_t follow = 0);

// type name -> start code; an existing key is overwritten.
VKT_RESULT ImageItem_getStartCodeList(CXResBase* root, std::wstring_view path,
                                      std::map<std::wstring, long>& startCodes);
VKT_RESULT ImageItem_addTypeMap(CXResBase* root, std::wstring_view path,
                                const std::vector<_VKT_IMAGE_TYPEINFO>& types);
VKT_RESULT ImageItem_updateTypeMap(CXResBase* root, std::wstring_view path, const _VKT_IMAGE_TYPEUPDATE& update);
VKT_RESULT ImageItem_deleteTypeMap(CXResBase* root, std::wstring_view path, std::wstring_view typeName);

// ===== record-ID checks of "\Solution\system", then "\Solution\default" ==================================
bool ResGroup_existedMelody(CXResBase* root, std::wstring_view recordId);
bool ResGroup_existedImage(CXResBase* root, std::wstring_view recordId);
