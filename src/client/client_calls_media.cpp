// The flat calls of the image and melody categories and items.
#include "client/client_calls_media.h"

#include <cwchar>

#include "client/client.h"
#include "client/client_calls_arrays.h"
#include "client/client_calls_common.h"
#include "client/client_frame.h"

using namespace vkt::client;

namespace {

// Reads the compile-option array of a reply record into `options` and
// releases it: the array belongs to the receiver once answered.
template <typename Data>
void takeOptions(const std::uint8_t* record, std::deque<std::wstring>* options) {
  // The record carries the address of a separate block, not the texts themselves, so the pointer
  // must be valid in this process. Pointer and count are read by offset because the record arrives
  // as plain bytes.
  void* array = readValue<void*>(record, offsetof(Data, options));
  const auto count = readValue<std::uint32_t>(record, offsetof(Data, optionCount));
  // With a null `options` the texts are dropped, but control still reaches the release below, so
  // the block does not outlive the record.
  if (array != nullptr && options != nullptr) {
    // Each option fills a slot of 2,048 bytes whatever its length: option 0 starts at byte 0,
    // option 3 at byte 6,144. The deque holds its own strings, so they stay valid once the block
    // is gone.
    for (std::uint32_t i = 0; i < count; ++i) options->push_back(readField(array, i * 2048, kTextUnits));
  }
  // This must come after the loop, which still reads from the block. It is reached with a null
  // array too, when the record has no options.
  vktFreeReplyArray(array);
}

// The record copy from an item-info record into a record object: the fields
// both kinds share, then the image's own.
template <typename D, typename R>
void copyShared(const std::uint8_t* p, R& r) {
  // The last two numbers are the field's size in characters and the most that are kept, so a field
  // of 256 gives at most 255 characters. They must agree with the field sizes of both record
  // layouts, since this template serves both.
  r.id = readField(p, offsetof(D, id), 256, 255);
  r.disabled = p[offsetof(D, disabled)];
  r.file = readField(p, offsetof(D, file), 512, 511);
  r.text_id = readField(p, offsetof(D, text_id), 256, 255);
  r.description = readField(p, offsetof(D, description), 1024, 1023);
  // This step hands over ownership: it frees the option array the record points to, so a record's
  // bytes may be copied only once. A second copy would read and free the same block again. It also
  // appends, so an object that is filled twice keeps its earlier options while its other fields
  // are replaced.
  takeOptions<D>(p, &r.compileOptions);
  r.type = readValue<std::uint32_t>(p, offsetof(D, type));
  r.ec = p[offsetof(D, ec)];
}

// The type of the object selects this overload, which is how the two templates below handle both
// kinds. The overload names its own record layout, so a caller's `Data` must be the same kind as
// its `Object`.
void copyRecord(const std::uint8_t* p, CVKTMelodyRecord& r) { copyShared<_VKT_MELODY_ITEMDATA>(p, r); }

void copyRecord(const std::uint8_t* p, CVKTImageRecord& r) {
  using D = _VKT_IMAGE_ITEMDATA;
  copyShared<D>(p, r);
  // These two fields exist only in the image layout, which is why they are read here and not in
  // the shared copy.
  r.rd_flag = readField(p, offsetof(D, rd_flag), 256, 255);
  r.typeName = readField(p, offsetof(D, typeName), 256, 255);
}

// The record commands answer one side each; there is none for both.
bool validMode(Side mode) { return mode != Side::Both; }

// `Data` gives the step from one record to the next and `Object` chooses the copyRecord overload.
// Only `Object` can be deduced from the arguments, so callers spell out `Data` and have to pair
// the two correctly.
template <typename Data, typename Object>
VKT_RESULT getRecordAll(CXResBase* root, std::uint32_t type, std::wstring_view path, Side mode,
                        std::deque<std::unique_ptr<Object>>& records) {
  // The test stands before the command is built because the side's number becomes part of the
  // command word. Side::Both would give a word that belongs to no record list.
  if (!validMode(mode)) return VKT_ERR_UNSUCCESSFUL;
  // The operation code is a base plus the side's number, so side 2 asks for
  // VKT_OP_MEDIAITEM_RECORD_LIST + 2. The codes of the sides must therefore stay in side order
  // behind the base.
  Command cmd(vktItemWord(type, VKT_OP_MEDIAITEM_RECORD_LIST + SideNumber(mode)), path);
  const VKT_RESULT r = cmd.sendGrow(root);
  // Only exactly VKT_SUCCESS goes on to the records. Any other code, even one that is not a
  // failure, returns with `records` unchanged.
  if (r != VKT_SUCCESS) return r;
  cmd.forEachRecord(sizeof(Data), [&](const std::uint8_t* p) {
    auto object = std::make_unique<Object>();
    copyRecord(p, *object);
    // The deque holds pointers, so an object keeps its address when more are appended or the deque
    // itself is moved.
    records.push_back(std::move(object));
  });
  return r;
}

template <typename Data, typename Object>
VKT_RESULT getOneRecord(CXResBase* root, std::uint32_t type, std::wstring_view path, std::wstring_view recordId,
                        Side mode, Object* record) {
  if (record == nullptr || !validMode(mode)) return VKT_ERR_UNSUCCESSFUL;
  // The codes for fetching one record are counted from VKT_OP_MEDIAITEM_SYNC: side 1 is the code
  // right after it, side 3 the third. Renumbering that operation moves these three as well.
  Command cmd(vktItemWord(type, VKT_OP_MEDIAITEM_SYNC + SideNumber(mode)), path);
  cmd.text(recordId);
  const VKT_RESULT r = cmd.send(root);
  // The size test keeps copyRecord from reading past a short reply and from freeing a pointer made
  // of stray bytes. A success with less than one full record leaves `*record` untouched, so the
  // result code alone does not prove that it was filled.
  if (VKT_SUCCEEDED(r) && cmd.reply().recordBytes() >= sizeof(Data)) copyRecord(cmd.reply().records(), *record);
  return r;
}

// The three texts after the ID of a change entry, in entry order.
const WCHAR* const* syncTexts(const _VKT_MELODY_SYNCINFO& c, const WCHAR* (&out)[3]) {
  // syncRecords places the texts by index, so this order is the layout: `value` goes to byte 516,
  // `reserved` to 1,028 and `mode` to 1,540. The pointers refer into `c` and are good only while
  // it lives.
  out[0] = c.value;
  out[1] = c.reserved;
  out[2] = c.mode;
  return out;
}
const WCHAR* const* syncTexts(const _VKT_IMAGE_SYNCINFO& c, const WCHAR* (&out)[3]) {
  // The image entry's texts take the same three positions, which lets one writer serve both kinds.
  out[0] = c.text1;
  out[1] = c.text2;
  out[2] = c.text3;
  return out;
}

// The sync entries, built field by field into 2,052-byte entries (texts cut
// at 255); both entry kinds share that layout.
template <typename Sync>
VKT_RESULT syncRecords(CXResBase* root, std::uint32_t word, std::wstring_view path, const std::vector<Sync>& changes,
                       std::uint32_t follow) {
  // The size is 4 bytes of action plus four text fields of 512 bytes: 4 + 4 * 512 = 2,052. The
  // offsets below are written as numbers, so this check is what stops the build when an entry
  // changes size. It does not notice fields that swap places.
  static_assert(sizeof(Sync) == 2052);
  Command cmd(word, path);
  // Zero means a plain sync, and the second mode is then not set at all.
  if (follow != 0) cmd.mode2(follow);
  cmd.recordArray(changes.size(), sizeof(Sync), [&](std::size_t i, void* slot) {
    const Sync& c = changes[i];
    writeValue(slot, 0, c.action);
    writeField(slot, 4, 256, plat::fromField(c.id, 256));
    const WCHAR* texts[3];
    syncTexts(c, texts);
    // The texts follow the action (4 bytes) and the ID (512 bytes), so they start at 516, 1,028
    // and 1,540, and the last one ends at 2,052, the end of the entry.
    for (std::size_t t = 0; t < 3; ++t) writeField(slot, 516 + t * 512, 256, plat::fromField(texts[t], 256));
  });
  return cmd.send(root);
}

// Any code that is not a failure counts as an answer here, which is looser than the comparison
// with VKT_SUCCESS in ImageCate_getInfo. `info` is written only in that case.
bool getInfoNotNegative(CXResBase* root, std::uint32_t word, std::wstring_view path, _VKT_NODE_INFO& info) {
  Command cmd(word, path);
  const VKT_RESULT r = cmd.send(root);
  if (VKT_FAILED(r)) return false;
  cmd.outRecord(info);
  return true;
}

// Asks the system group, then (unless it said yes) the default group.
bool recordIdTaken(CXResBase* root, std::uint32_t word, std::wstring_view recordId) {
  for (const std::wstring& group : {Path_getSystem(), std::wstring(L"\\Solution\\default")}) {
    Command cmd(word, group);
    cmd.text(recordId, Copy::Whole);
    // A group whose command does not end in VKT_SUCCESS counts as a no and the loop goes on. False
    // therefore means that neither group confirmed the ID, not that both were searched with
    // success.
    if (cmd.send(root) == VKT_SUCCESS && cmd.outByte() != 0) return true;
  }
  return false;
}

// The decimal start code of a type-map entry, as the system's reading of it:
// leading blanks, a sign and digits; 0 when there are none.
long parseStartCode(const std::wstring& text) { return std::wcstol(text.c_str(), nullptr, 10); }

}  // namespace

// ===== categories ===============================================================================

#define VKT_MEDIA_CATE(PREFIX, TYPE)                                                                                \
  VKT_RESULT PREFIX##Cate_save(CXResBase* root, std::wstring_view path) {                                           \
    return sendPath(root, vktCateWord(TYPE, VKT_OP_MEDIACATE_SAVE), path);                                          \
  }                                                                                                                 \
  bool PREFIX##Cate_deleteItem(CXResBase* root, std::wstring_view itemPath) {                                       \
    return sendPath(root, vktCateWord(TYPE, VKT_OP_MEDIACATE_DELETE), itemPath) == VKT_SUCCESS;                     \
  }                                                                                                                 \
  bool PREFIX##Cate_moveItem(CXResBase* root, std::wstring_view path, std::wstring_view itemPath,                   \
                             std::wstring_view afterPath) {                                                         \
    return moveItem(root, vktCateWord(TYPE, VKT_OP_MEDIACATE_MOVE), path, itemPath, afterPath) == VKT_SUCCESS;      \
  }                                                                                                                 \
  bool PREFIX##Cate_renameItem(CXResBase* root, std::wstring_view path, std::wstring_view oldName,                  \
                               std::wstring_view newName) {                                                         \
    return renameItem(root, vktCateWord(TYPE, VKT_OP_MEDIACATE_RENAME), path, oldName, newName) == VKT_SUCCESS;     \
  }                                                                                                                 \
  VKT_RESULT PREFIX##Cate_getRecordIDList(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& ids) { \
    return getTexts(root, vktCateWord(TYPE, VKT_OP_MEDIACATE_RECORD_IDS), path, ids);                               \
  }

// Each line defines the five category calls of one kind, and their signatures must match those of
// VKT_MEDIA_CATE_CALLS in the header. The calls that return bool compare with VKT_SUCCESS, so
// other success codes give false.
VKT_MEDIA_CATE(Melody, VKT_CATE_MELODY)
VKT_MEDIA_CATE(Image, VKT_CATE_IMAGE)
#undef VKT_MEDIA_CATE

bool ImageCate_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info) {
  // This stands outside the macro because the header declares it for the image category alone.
  return getRecord(root, VKT_CMD_IMAGECATE_NODE_INFO, path, info) == VKT_SUCCESS;
}

// ===== items ====================================================================================

#define VKT_MEDIA_ITEM(PREFIX, KIND)                                                                                \
  VKT_RESULT PREFIX##Item_getData(CXResBase* root, std::wstring_view path, _VKT_##KIND##_ITEMDATA& data) {          \
    return getRecord(root, VKT_CMD_##KIND##ITEM_GET_DATA, path, data);                                              \
  }                                                                                                                 \
  VKT_RESULT PREFIX##Item_save(CXResBase* root, std::wstring_view path) {                                           \
    return sendPath(root, VKT_CMD_##KIND##ITEM_SAVE, path);                                                         \
  }                                                                                                                 \
  VKT_RESULT PREFIX##Item_getRecordList(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& ids) {  \
    return getTexts(root, VKT_CMD_##KIND##ITEM_RECORD_LIST, path, ids);                                             \
  }                                                                                                                 \
  VKT_RESULT PREFIX##Item_getRecordAll(CXResBase* root, std::wstring_view path, Side mode,                          \
                                       std::deque<std::unique_ptr<CVKT##PREFIX##Record>>& records) {                \
    return getRecordAll<_VKT_##KIND##_ITEMDATA>(root, VKT_CATE_##KIND, path, mode, records);                        \
  }                                                                                                                 \
  VKT_RESULT PREFIX##Item_syncRecord(CXResBase* root, std::wstring_view path,                                       \
                                     const std::vector<_VKT_##KIND##_SYNCINFO>& changes, std::uint32_t follow) {    \
    return syncRecords(root, VKT_CMD_##KIND##ITEM_SYNC, path, changes, follow);                                     \
  }                                                                                                                 \
  VKT_RESULT PREFIX##Item_getRecord(CXResBase* root, std::wstring_view path, std::wstring_view recordId, Side mode, \
                                    CVKT##PREFIX##Record* record) {                                                 \
    return getOneRecord<_VKT_##KIND##_ITEMDATA>(root, VKT_CATE_##KIND, path, recordId, mode, record);               \
  }                                                                                                                 \
  bool PREFIX##Item_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info) {                        \
    return getInfoNotNegative(root, VKT_CMD_##KIND##ITEM_NODE_INFO, path, info);                                    \
  }

// The first argument forms the function and record object names, the second the command words and
// structures. Melody with MELODY gives MelodyItem_getData, which sends VKT_CMD_MELODYITEM_GET_DATA
// and fills a _VKT_MELODY_ITEMDATA. Both arguments must name the same kind.
VKT_MEDIA_ITEM(Melody, MELODY)
VKT_MEDIA_ITEM(Image, IMAGE)
#undef VKT_MEDIA_ITEM

VKT_RESULT MelodyItem_syncRecord(CXResBase* root, std::wstring_view path,
                                 const std::vector<_VKT_IMAGE_SYNCINFO>& changes, std::uint32_t follow) {
  // Image entries can go out under the melody command because both kinds are written to the same
  // 2,052-byte layout: `text1` lands where a melody entry has `value`, `text2` where it has
  // `reserved`, and `text3` where it has `mode`.
  return syncRecords(root, VKT_CMD_MELODYITEM_SYNC, path, changes, follow);
}

VKT_RESULT ImageItem_getStartCodeList(CXResBase* root, std::wstring_view path,
                                      std::map<std::wstring, long>& startCodes) {
  Command cmd(VKT_CMD_IMAGEITEM_START_CODES, path);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (r != VKT_SUCCESS) return r;
  // Each reply record is a pair of 2,048-byte text fields, the type name at byte 0 and its start
  // code as decimal text at byte 2,048. A name "A" with the text "42" becomes startCodes["A"] =
  // 42. If a name comes twice, the later record wins.
  cmd.forEachRecord(4096, [&](const std::uint8_t* p) {
    startCodes[readField(p, 0, kTextUnits)] = parseStartCode(readField(p, 2048, kTextUnits));
  });
  return r;
}

VKT_RESULT ImageItem_addTypeMap(CXResBase* root, std::wstring_view path,
                                const std::vector<_VKT_IMAGE_TYPEINFO>& types) {
  Command cmd(VKT_CMD_IMAGEITEM_ADD_TYPES, path);
  cmd.recordArray(types.size(), sizeof(_VKT_IMAGE_TYPEINFO), [&](std::size_t i, void* slot) {
    writeField(slot, offsetof(_VKT_IMAGE_TYPEINFO, typeName), 256, plat::fromField(types[i].typeName, 256));
    // The start code is sent as a value here, although ImageItem_getStartCodeList receives it as
    // text.
    writeValue(slot, offsetof(_VKT_IMAGE_TYPEINFO, startCode), types[i].startCode);
  });
  return cmd.send(root);
}

VKT_RESULT ImageItem_updateTypeMap(CXResBase* root, std::wstring_view path, const _VKT_IMAGE_TYPEUPDATE& update) {
  Command cmd(VKT_CMD_IMAGEITEM_UPDATE_TYPE, path);
  // A single change still travels as an array of one entry. It carries the old name beside the new
  // one, so an entry can be renamed and given its start code in one command.
  cmd.recordArray(1, sizeof(_VKT_IMAGE_TYPEUPDATE), [&](std::size_t, void* slot) {
    writeField(slot, offsetof(_VKT_IMAGE_TYPEUPDATE, oldTypeName), 256, plat::fromField(update.oldTypeName, 256));
    writeField(slot, offsetof(_VKT_IMAGE_TYPEUPDATE, newTypeName), 256, plat::fromField(update.newTypeName, 256));
    writeValue(slot, offsetof(_VKT_IMAGE_TYPEUPDATE, startCode), update.startCode);
  });
  return cmd.send(root);
}

VKT_RESULT ImageItem_deleteTypeMap(CXResBase* root, std::wstring_view path, std::wstring_view typeName) {
  Command cmd(VKT_CMD_IMAGEITEM_DELETE_TYPE, path);
  // The entry is just the type name: 256 characters of 2 bytes make the 512 bytes. It is written
  // straight from the view, which already knows its length.
  cmd.recordArray(1, 512, [&](std::size_t, void* slot) { writeField(slot, 0, 256, typeName); });
  return cmd.send(root);
}

// ===== record-ID checks =========================================================================

bool ResGroup_existedMelody(CXResBase* root, std::wstring_view recordId) {
  // The melody and image checks differ only in the command word. The groups asked, their order and
  // the handling of failures come from recordIdTaken.
  return recordIdTaken(root, VKT_GROUP_HAS_MELODY_ID, recordId);
}

bool ResGroup_existedImage(CXResBase* root, std::wstring_view recordId) {
  return recordIdTaken(root, VKT_GROUP_HAS_IMAGE_ID, recordId);
}
