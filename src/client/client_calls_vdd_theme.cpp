// The flat calls of the view-definition and theme categories and items.
#include "client/client_calls_vdd_theme.h"

#include "client/client_calls_common.h"
#include "client/client_frame.h"
#include "platform/text.h"

using namespace vkt::client;

namespace {

// The ID at the start of a record buffer (up to its terminator).
template <typename Record>
std::wstring recordId(const Record& record) {
  // The ID has to sit at offset 0 of the record. The read is bounded by the size of the whole
  // record counted in WCHARs, not by the ID field's own length, so one template serves both the
  // VDD and the theme record without naming a field of either.
  return readField(&record, 0, sizeof(Record) / sizeof(WCHAR));
}

// Shared by both kinds' newItem calls, which differ only in the command word they pass in. The
// name and the three texts travel as four records of one command, told apart by position alone.
VKT_RESULT newItem(CXResBase* root, std::uint32_t word, std::wstring_view path, std::wstring_view name,
                   std::wstring_view text1, std::wstring_view text2, std::wstring_view text3) {
  Command cmd(word, path);
  const std::wstring_view texts[4] = {name, text1, text2, text3};
  // Slot 0 takes the name and slots 1 to 3 take text1 to text3, so the order of `texts` is part of
  // the request. An empty text still takes its slot; leaving it out would move the later texts
  // forward.
  cmd.recordArray(4, sizeof(_VKT_STRING_RECORD), [&](std::size_t i, void* slot) {
    writeField(slot, 0, kTextUnits, texts[i]);
  });
  // Set after the array is filled, so that zero is the last count given before the send.
  cmd.argCount(0);  // the four slots are fixed, no count travels
  return cmd.send(root);
}

// The context is one whole record here, unlike the text lists of the setting calls. Only an answer
// of exactly VKT_SUCCESS gives true; the caller doesn't learn which other code came back.
bool cleanCus(CXResBase* root, std::uint32_t word, std::wstring_view path, const _VKT_BUILD_CONTEXT& context) {
  Command cmd(word, path);
  cmd.record(context);
  cmd.argCount(1);
  // The size is written straight into the request, after the record and the count, so the request
  // states one record of exactly sizeof(_VKT_BUILD_CONTEXT) bytes whatever the calls before it put
  // there.
  cmd.request().argSize = sizeof(_VKT_BUILD_CONTEXT);
  return cmd.send(root) == VKT_SUCCESS;
}

// A category's setting list goes as it is, never cut: a value too long for
// the record field that carries it fills the field, and the category's rule
// refuses the list by name.
VKT_RESULT sendSettingList(CXResBase* root, std::uint32_t word, std::wstring_view path,
                           const std::deque<std::wstring>& list) {
  return sendTexts(root, word, path, list, Overlong::Fill);
}

}  // namespace

// ===== categories ===============================================================================

#define VKT_VDD_CATE(PREFIX, TYPE)                                                                                    \
  VKT_RESULT PREFIX##Cate_newItem(CXResBase* root, std::wstring_view path, std::wstring_view name,                    \
                                  std::wstring_view text1, std::wstring_view text2, std::wstring_view text3) {        \
    return newItem(root, vktCateWord(TYPE, VKT_OP_SOURCECATE_NEW_ITEM), path, name, text1, text2, text3);             \
  }                                                                                                                   \
  VKT_RESULT PREFIX##Cate_save(CXResBase* root, std::wstring_view path) {                                             \
    return sendPath(root, vktCateWord(TYPE, VKT_OP_SOURCECATE_SAVE), path);                                           \
  }                                                                                                                   \
  bool PREFIX##Cate_deleteItem(CXResBase* root, std::wstring_view itemPath) {                                         \
    return sendPath(root, vktCateWord(TYPE, VKT_OP_SOURCECATE_DELETE), itemPath) == VKT_SUCCESS;                      \
  }                                                                                                                   \
  VKT_RESULT PREFIX##Cate_getIncPath(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& list) {       \
    return getTexts(root, vktCateWord(TYPE, VKT_OP_SOURCECATE_GET_INC_PATHS), path, list);                            \
  }                                                                                                                   \
  VKT_RESULT PREFIX##Cate_setIncPath(CXResBase* root, std::wstring_view path, const std::deque<std::wstring>& list) { \
    return sendSettingList(root, vktCateWord(TYPE, VKT_OP_SOURCECATE_SET_INC_PATHS), path, list);                     \
  }                                                                                                                   \
  VKT_RESULT PREFIX##Cate_getIncFile(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& list) {       \
    return getTexts(root, vktCateWord(TYPE, VKT_OP_SOURCECATE_GET_INC_FILES), path, list);                            \
  }                                                                                                                   \
  VKT_RESULT PREFIX##Cate_setIncFile(CXResBase* root, std::wstring_view path, const std::deque<std::wstring>& list) { \
    return sendSettingList(root, vktCateWord(TYPE, VKT_OP_SOURCECATE_SET_INC_FILES), path, list);                     \
  }                                                                                                                   \
  VKT_RESULT PREFIX##Cate_getClOpt(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& list) {         \
    return getTexts(root, vktCateWord(TYPE, VKT_OP_SOURCECATE_GET_CL_OPTIONS), path, list);                           \
  }                                                                                                                   \
  VKT_RESULT PREFIX##Cate_setClOpt(CXResBase* root, std::wstring_view path, const std::deque<std::wstring>& list) {   \
    return sendSettingList(root, vktCateWord(TYPE, VKT_OP_SOURCECATE_SET_CL_OPTIONS), path, list);                    \
  }                                                                                                                   \
  bool PREFIX##Cate_moveItem(CXResBase* root, std::wstring_view path, std::wstring_view itemPath,                     \
                             std::wstring_view afterPath) {                                                           \
    return moveItem(root, vktCateWord(TYPE, VKT_OP_SOURCECATE_MOVE), path, itemPath, afterPath) == VKT_SUCCESS;       \
  }                                                                                                                   \
  bool PREFIX##Cate_CleanCus(CXResBase* root, std::wstring_view path, const _VKT_BUILD_CONTEXT& context) {            \
    return cleanCus(root, vktCateWord(TYPE, VKT_OP_SOURCECATE_CLEAN_CUS), path, context);                             \
  }                                                                                                                   \
  bool PREFIX##Cate_renameItem(CXResBase* root, std::wstring_view path, std::wstring_view oldName,                    \
                               std::wstring_view newName) {                                                           \
    return renameItem(root, vktCateWord(TYPE, VKT_OP_SOURCECATE_RENAME), path, oldName, newName) == VKT_SUCCESS;      \
  }

// Each use defines the twelve category calls of one kind; the type argument goes into every
// command word and is all that separates the VDD calls from the theme ones. The signatures must
// stay in step with VKT_SOURCE_CATE_CALLS in the header, which declares them separately. Note that
// deleteItem addresses the item's own path, while moveItem and renameItem take the category path
// together with the items concerned.
VKT_VDD_CATE(VDD, VKT_CATE_VDD)
VKT_VDD_CATE(Theme, VKT_CATE_THEME)
#undef VKT_VDD_CATE

// ===== VDD item =================================================================================

VKT_RESULT VDDItem_sendRecord(CXResBase* root, std::wstring_view path, const _VKT_VDD_RECORD& record) {
  // Nothing is refused on this side: the request is sent like any other and the item's answer is
  // passed back.
  return sendRecord(root, VKT_CMD_VDDITEM_SEND_RECORD, path, record);
}

VKT_RESULT VDDItem_save(CXResBase* root, std::wstring_view path) { return sendPath(root, VKT_CMD_VDDITEM_SAVE, path); }

VKT_RESULT VDDItem_getFilePath(CXResBase* root, std::wstring_view path, std::wstring& file) {
  // 512 units are 511 characters and the terminator, which is where the header's limit comes from.
  return getOutText(root, VKT_CMD_VDDITEM_FILE_PATH, path, file, 512);
}

VKT_RESULT VDDItem_getList(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& ids) {
  // A second call with the same vector leaves the IDs in it twice, so a caller refreshing a list
  // clears it first.
  return getTexts(root, VKT_CMD_VDDITEM_RECORD_LIST, path, ids);
}

// `record` is both input and output. Its ID is read out before the send and the record is
// overwritten only after VKT_SUCCESS, so after a failed lookup it still holds the ID that was
// asked for.
VKT_RESULT VDDItem_getRecord(CXResBase* root, std::wstring_view path, _VKT_VDD_RECORD& record) {
  Command cmd(VKT_CMD_VDDITEM_RECORD, path);
  cmd.text(recordId(record), Copy::Whole);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (r == VKT_SUCCESS) cmd.outRecord(record);
  return r;
}

// The side is chosen by the command word, not by an argument: Side::Base takes the base options
// and every other value the delta ones. The parameter `recordId` hides the helper template of the
// same name, so that helper can't be called by its plain name in here.
VKT_RESULT VDDItem_getRecordCO(CXResBase* root, std::wstring_view path, Side mode, std::wstring_view recordId,
                               std::deque<std::wstring>& options) {
  Command cmd(mode == Side::Base ? VKT_CMD_VDDITEM_BASE_OPTIONS : VKT_CMD_VDDITEM_DELTA_OPTIONS, path);
  cmd.text(recordId, Copy::Whole);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (r == VKT_SUCCESS) appendTexts(cmd, options);
  return r;
}

VKT_RESULT VDDItem_syncRecord(CXResBase* root, std::wstring_view path, const std::vector<_VKT_VDD_SYNCINFO>& changes,
                              std::uint32_t follow) {
  Command cmd(VKT_CMD_VDDITEM_SYNC, path);
  // A plain change list leaves the mode untouched; only a nonzero `follow` is put into the
  // request.
  if (follow != 0) cmd.mode2(follow);
  using S = _VKT_VDD_SYNCINFO;
  // One slot per change, in the order of the vector. An empty vector is not cut short here: the
  // command is still sent, with no slots.
  cmd.recordArray(changes.size(), sizeof(S), [&](std::size_t i, void* slot) {
    const S& c = changes[i];
    writeValue(slot, offsetof(S, action), c.action);
    // The slot is untyped memory, so each field is placed by its offset in the struct. Offsets
    // follow the struct by themselves, but the lengths don't: 256 is given once for reading the
    // field and once for writing it, and both must change if the field's size does.
    writeField(slot, offsetof(S, id), 256, plat::fromField(c.id, 256));
    writeField(slot, offsetof(S, text1), 256, plat::fromField(c.text1, 256));
    writeField(slot, offsetof(S, text2), 256, plat::fromField(c.text2, 256));
    writeField(slot, offsetof(S, text3), 256, plat::fromField(c.text3, 256));
  });
  return cmd.send(root);
}

// ===== theme item ===============================================================================

VKT_RESULT ThemeItem_sendRecord(CXResBase* root, std::wstring_view path, const _VKT_THEME_RECORD& record) {
  // Unlike the other record calls of the theme item, this one takes no theme argument; the record
  // is all that travels besides the path.
  return sendRecord(root, VKT_CMD_THEMEITEM_SEND_RECORD, path, record);
}

VKT_RESULT ThemeItem_save(CXResBase* root, std::wstring_view path) {
  return sendPath(root, VKT_CMD_THEMEITEM_SAVE, path);
}

VKT_RESULT ThemeItem_getFilePath(CXResBase* root, std::wstring_view path, std::wstring& file) {
  return getOutText(root, VKT_CMD_THEMEITEM_FILE_PATH, path, file, 512);
}

VKT_RESULT ThemeItem_getRecordList(CXResBase* root, std::wstring_view path, std::wstring_view theme,
                                   std::vector<std::wstring>& ids) {
  Command cmd(VKT_CMD_THEMEITEM_RECORD_LIST, path);
  // The theme name goes alone and without Copy::Whole, which the lookups of a single record ask
  // for.
  cmd.text(theme);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (r == VKT_SUCCESS) appendTexts(cmd, ids);
  return r;
}

VKT_RESULT ThemeItem_getRecord(CXResBase* root, std::wstring_view path, std::wstring_view theme,
                               _VKT_THEME_RECORD& record) {
  Command cmd(VKT_CMD_THEMEITEM_RECORD, path);
  // The theme comes first and the record ID second. Both are plain text views, so swapping them
  // would compile and ask for the wrong record.
  cmd.twoTexts(theme, recordId(record), kTextUnits, Copy::Whole);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (r == VKT_SUCCESS) cmd.outRecord(record);
  return r;
}

VKT_RESULT ThemeItem_getRecordCO(CXResBase* root, std::wstring_view path, Side mode, std::wstring_view theme,
                                 std::wstring_view recordId, std::deque<std::wstring>& options) {
  // The word is put together from the theme type and an operation number, 0x0006 for Side::Base
  // and 0x0007 for any other side, where the VDD call picks between two named words.
  Command cmd(vktItemWord(VKT_CATE_THEME, mode == Side::Base ? 0x0006 : 0x0007), path);
  cmd.twoTexts(theme, recordId, kTextUnits, Copy::Whole);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (r == VKT_SUCCESS) appendTexts(cmd, options);
  return r;
}

VKT_RESULT ThemeItem_syncRecord(CXResBase* root, std::wstring_view path, std::wstring_view theme,
                                const std::vector<_VKT_THEME_SYNCINFO>& changes, std::uint32_t follow) {
  Command cmd(VKT_CMD_THEMEITEM_SYNC, path);
  if (follow != 0) cmd.mode2(follow);
  using S = _VKT_THEME_SYNCINFO;
  cmd.recordArray(changes.size(), sizeof(S), [&](std::size_t i, void* slot) {
    const S& c = changes[i];
    writeValue(slot, offsetof(S, action), c.action);
    writeField(slot, offsetof(S, id), 256, plat::fromField(c.id, 256));
    // `value` is 1024 units long, four times the other text fields, so the lengths can't be folded
    // into one constant.
    writeField(slot, offsetof(S, value), 1024, plat::fromField(c.value, 1024));
    writeField(slot, offsetof(S, text2), 256, plat::fromField(c.text2, 256));
    writeField(slot, offsetof(S, text3), 256, plat::fromField(c.text3, 256));
  });
  // No slot filled above is given the theme, so its name has to travel beside the array for the
  // item to know which theme the changes belong to. It is placed at 2048 and not at the start of
  // the argument, and its room is kTextUnits less than the full VKT_ARG_TEXT_UNITS.
  cmd.argText(2048, VKT_ARG_TEXT_UNITS - kTextUnits, theme);
  return cmd.send(root);
}

VKT_RESULT ThemeItem_getThemeList(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& themes) {
  return getTexts(root, VKT_CMD_THEMEITEM_THEME_LIST, path, themes);
}

// The test is looser than in the category calls that answer a bool: a code that is not negative
// but differs from VKT_SUCCESS gives true here and false there. `info` is filled in that case too,
// and stays as it was when the code is a failure.
bool ThemeItem_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info) {
  Command cmd(VKT_CMD_THEMEITEM_NODE_INFO, path);
  const VKT_RESULT r = cmd.send(root);
  if (VKT_FAILED(r)) return false;
  cmd.outRecord(info);
  return true;
}
