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

// ===== melody category (level 4, type 4) ============================================================
VKT_RESULT MelodyCate_save(CXResBase* root, std::wstring_view path);
// `itemPath` names the item to delete. True on success.
bool MelodyCate_deleteItem(CXResBase* root, std::wstring_view itemPath);
bool MelodyCate_moveItem(CXResBase* root, std::wstring_view path, std::wstring_view itemPath,
                         std::wstring_view afterPath);
bool MelodyCate_renameItem(CXResBase* root, std::wstring_view path, std::wstring_view oldName,
                           std::wstring_view newName);
VKT_RESULT MelodyCate_getRecordIDList(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& ids);

// ===== image category (level 4, type 3) =============================================================
VKT_RESULT ImageCate_save(CXResBase* root, std::wstring_view path);
bool ImageCate_deleteItem(CXResBase* root, std::wstring_view itemPath);
bool ImageCate_moveItem(CXResBase* root, std::wstring_view path, std::wstring_view itemPath,
                        std::wstring_view afterPath);
bool ImageCate_renameItem(CXResBase* root, std::wstring_view path, std::wstring_view oldName,
                          std::wstring_view newName);
VKT_RESULT ImageCate_getRecordIDList(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& ids);
bool ImageCate_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info);

// ===== melody item (level 5, type 4) ================================================================
VKT_RESULT MelodyItem_getData(CXResBase* root, std::wstring_view path, _VKT_MELODY_ITEMDATA& data);
VKT_RESULT MelodyItem_save(CXResBase* root, std::wstring_view path);
VKT_RESULT MelodyItem_getRecordList(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& ids);
// One new record object per record of the mode; the caller owns them. A mode
// other than 1, 2 or 3 answers VKT_ERR_UNSUCCESSFUL without sending.
VKT_RESULT MelodyItem_getRecordAll(CXResBase* root, std::wstring_view path, std::uint32_t mode,
                                   std::deque<std::unique_ptr<CVKTMelodyRecord>>& records);
VKT_RESULT MelodyItem_syncRecord(CXResBase* root, std::wstring_view path,
                                 const std::vector<_VKT_MELODY_SYNCINFO>& changes);
VKT_RESULT MelodyItem_syncRecord(CXResBase* root, std::wstring_view path,
                                 const std::vector<_VKT_IMAGE_SYNCINFO>& changes);
// Fills `record` (read on any success code); VKT_ERR_UNSUCCESSFUL unsent for
// a null record or a bad mode.
VKT_RESULT MelodyItem_getRecord(CXResBase* root, std::wstring_view path, std::wstring_view recordId,
                                std::uint32_t mode, CVKTMelodyRecord* record);
// True when not negative.
bool MelodyItem_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info);

// ===== image item (level 5, type 3) =================================================================
VKT_RESULT ImageItem_getData(CXResBase* root, std::wstring_view path, _VKT_IMAGE_ITEMDATA& data);
VKT_RESULT ImageItem_save(CXResBase* root, std::wstring_view path);
VKT_RESULT ImageItem_getRecordList(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& ids);
VKT_RESULT ImageItem_getRecordAll(CXResBase* root, std::wstring_view path, std::uint32_t mode,
                                  std::deque<std::unique_ptr<CVKTImageRecord>>& records);
VKT_RESULT ImageItem_syncRecord(CXResBase* root, std::wstring_view path,
                                const std::vector<_VKT_IMAGE_SYNCINFO>& changes);
VKT_RESULT ImageItem_getRecord(CXResBase* root, std::wstring_view path, std::wstring_view recordId,
                               std::uint32_t mode, CVKTImageRecord* record);
bool ImageItem_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info);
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
