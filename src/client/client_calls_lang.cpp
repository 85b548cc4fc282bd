// The flat calls of the string categories and their language items.
#include "client/client_calls_lang.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "client/client_calls_common.h"
#include "client/client_frame.h"
#include "platform/text.h"

using namespace vkt::client;

namespace {

// Length in UTF-16 units, terminator included, of the id, text2 and labelSide fields of a
// change-list entry, so an ID has room for 255 units.
constexpr std::size_t kSyncIdUnits = 256;
// Length in units of both halves of a name and font pair. With 2-byte units a pair takes 2 * 256 *
// 2 = 1024 bytes, the name at byte 0 and the font at byte 512.
constexpr std::size_t kLayoutPairUnits = 256;
constexpr std::size_t kItemStringUnits = VKT_LANG_TEXT_UNITS;  // one string of the getStringByID reply

// A change list as the model reads it: each entry copied field by field, each
// text cut to its limit and terminated; layoutSide only for layout lists.
VKT_RESULT sendChanges(CXResBase* root, std::uint32_t word, std::wstring_view path,
                       const std::deque<_VKT_LANG_SYNCINFO>& changes, bool withLayoutSide, std::uint32_t follow = 0) {
  Command cmd(word, path);
  // A zero follow leaves the second mode word untouched, so a plain sync and the layout sync,
  // which has no follow argument, go out without it.
  if (follow != 0) cmd.mode2(follow);
  cmd.recordArray(changes.size(), sizeof(_VKT_LANG_SYNCINFO), [&](std::size_t i, void* slot) {
    const _VKT_LANG_SYNCINFO& from = changes[i];
    auto* to = static_cast<_VKT_LANG_SYNCINFO*>(slot);
    to->action = from.action;
    // For the other lists the slot's layoutSide is not written here, so a value set in the
    // caller's entry does not reach the model.
    if (withLayoutSide) to->layoutSide = from.layoutSide;
    plat::copyToField(to->id, kSyncIdUnits, plat::fromField(from.id, kSyncIdUnits));
    // The source is read to its full field length, but the slot takes at most 32780 characters;
    // the added unit is the terminator. A text of 33000 characters would therefore arrive as its
    // first 32780.
    plat::copyToField(to->text, VKT_LANG_SYNC_TEXT_CHARS + 1, plat::fromField(from.text, VKT_LANG_TEXT_UNITS));
    plat::copyToField(to->text2, kSyncIdUnits, plat::fromField(from.text2, kSyncIdUnits));
    // The first unit of labelSide is a number, not a character: copied as it is.
    std::memcpy(to->labelSide, from.labelSide, sizeof to->labelSide);
    // The raw copy above does not guarantee a terminator, so the last unit, index 255, is forced
    // to zero. Unit 0, the number, is not affected.
    to->labelSide[kSyncIdUnits - 1] = 0;
  });
  return cmd.send(root);
}

// InText (whole) + OutTextList, read on any success code.
VKT_RESULT getTextsFor(CXResBase* root, std::uint32_t word, std::wstring_view path, std::wstring_view text,
                       std::vector<std::wstring>& list, bool anySuccess = false) {
  Command cmd(word, path);
  cmd.text(text, Copy::Whole);
  const VKT_RESULT r = cmd.sendGrow(root);
  // VKT_SUCCESS is the normal condition for taking the list. With anySuccess set, other
  // non-negative codes count too, which LangCate_getRowByLayoutName relies on. On a failure the
  // list stays as the caller passed it.
  if (r == VKT_SUCCESS || (anySuccess && !VKT_FAILED(r))) appendTexts(cmd, list);
  return r;
}

VKT_RESULT getLabels(CXResBase* root, std::uint32_t word, std::wstring_view path,
                     std::vector<_VKT_LANG_LABELINFO>& labels) {
  Command cmd(word, path);
  const VKT_RESULT r = cmd.sendGrow(root);
  // The test is for exactly VKT_SUCCESS: with another non-negative code the caller gets that code
  // and an unchanged list. getLabel below is wider and takes its record on those codes as well.
  if (r == VKT_SUCCESS) cmd.outRecordList(labels);
  return r;
}

VKT_RESULT getLabel(CXResBase* root, std::uint32_t word, std::wstring_view path, std::wstring_view labelId,
                    _VKT_LANG_LABELINFO& label) {
  Command cmd(word, path);
  cmd.text(labelId, Copy::Whole);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (!VKT_FAILED(r)) cmd.outRecord(label);
  return r;
}

// Shared by the category and the language item, which differ in the command word. It fills info on
// any non-negative code, so a caller that accepts nothing but VKT_SUCCESS has to shield its own
// record, as LangItem_getInfo does.
VKT_RESULT getNodeInfo(CXResBase* root, std::uint32_t word, std::wstring_view path, _VKT_NODE_INFO& info) {
  Command cmd(word, path);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (!VKT_FAILED(r)) cmd.outRecord(info);
  return r;
}

}  // namespace

// ===== string category ===========================================================================

bool LangCate_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info) {
  // Any non-negative code counts as true here, and info has been filled in just those cases.
  // LangItem_getInfo is stricter and wants VKT_SUCCESS itself.
  return !VKT_FAILED(getNodeInfo(root, VKT_CMD_LANGCATE_NODE_INFO, path, info));
}

VKT_RESULT LangCate_getLabelCommonAll(CXResBase* root, std::wstring_view path,
                                      std::vector<_VKT_LANG_LABELINFO>& labels) {
  return getLabels(root, VKT_CMD_LANGCATE_LABEL_COMMON_ALL, path, labels);
}

VKT_RESULT LangCate_getLabelNTAll(CXResBase* root, std::wstring_view path,
                                  std::vector<_VKT_LANG_LABELINFO>& labels) {
  return getLabels(root, VKT_CMD_LANGCATE_LABEL_NT_ALL, path, labels);
}

VKT_RESULT LangCate_getLabelCommon(CXResBase* root, std::wstring_view path, std::wstring_view labelId,
                                   _VKT_LANG_LABELINFO& label) {
  return getLabel(root, VKT_CMD_LANGCATE_LABEL_COMMON, path, labelId, label);
}

VKT_RESULT LangCate_getLabelNT(CXResBase* root, std::wstring_view path, std::wstring_view labelId,
                               _VKT_LANG_LABELINFO& label) {
  return getLabel(root, VKT_CMD_LANGCATE_LABEL_NT, path, labelId, label);
}

// The arrays are released with std::free, so whatever fills these fields must allocate with malloc
// or its relatives, not new. The count decides whether a pointer is freed, so count and pointer
// must be set together. Both are reset, which makes a second call on the same record do nothing. A
// plain copy of the record shares the arrays, so free one of the copies and drop the other.
VKT_RESULT LangCate_freeLabel(_VKT_LANG_LABELINFO& label) {
  if (label.baseOptionCount > 0) {
    label.baseOptionCount = 0;
    std::free(label.baseOptions);
    label.baseOptions = nullptr;
  }
  if (label.deltaOptionCount > 0) {
    label.deltaOptionCount = 0;
    std::free(label.deltaOptions);
    label.deltaOptions = nullptr;
  }
  return VKT_SUCCESS;
}

VKT_RESULT LangCate_freeLabelList(std::vector<_VKT_LANG_LABELINFO>& labels) {
  // The loop works on references, so the counts and pointers are reset in the caller's own
  // records. The vector keeps its size and the records keep their texts.
  for (_VKT_LANG_LABELINFO& label : labels) LangCate_freeLabel(label);
  return VKT_SUCCESS;
}

// The label ID goes out as the request's single input text and the parameters come back as a text
// list. The reference ID calls below take the same route through getTextsFor, with other command
// words.
VKT_RESULT LangCate_getStrParamCommon(CXResBase* root, std::wstring_view path, std::wstring_view labelId,
                                      std::vector<std::wstring>& params) {
  return getTextsFor(root, VKT_CMD_LANGCATE_STR_PARAM_COMMON, path, labelId, params);
}

VKT_RESULT LangCate_getStrParamNT(CXResBase* root, std::wstring_view path, std::wstring_view labelId,
                                  std::vector<std::wstring>& params) {
  return getTextsFor(root, VKT_CMD_LANGCATE_STR_PARAM_NT, path, labelId, params);
}

VKT_RESULT LangCate_getLabelCommonListByRefID(CXResBase* root, std::wstring_view path, std::wstring_view refId,
                                              std::vector<std::wstring>& ids) {
  return getTextsFor(root, VKT_CMD_LANGCATE_COMMON_BY_REF_ID, path, refId, ids);
}

VKT_RESULT LangCate_getLabelNTListByRefID(CXResBase* root, std::wstring_view path, std::wstring_view refId,
                                          std::vector<std::wstring>& ids) {
  return getTextsFor(root, VKT_CMD_LANGCATE_NT_BY_REF_ID, path, refId, ids);
}

VKT_RESULT LangCate_getRefObjName(CXResBase* root, std::wstring_view path, std::wstring& objectPath) {
  Command cmd(VKT_CMD_LANGCATE_REF_OBJ_NAME, path);
  const VKT_RESULT r = cmd.sendGrow(root);
  // The text is read up to the path length limit and assigned on VKT_SUCCESS alone; otherwise
  // objectPath keeps its former value.
  if (r == VKT_SUCCESS) objectPath = cmd.outText(kPathUnits);
  return r;
}

VKT_RESULT LangCate_getSupportISO639(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& codes) {
  return getTexts(root, VKT_CMD_LANGCATE_SUPPORT_ISO639, path, codes);
}

VKT_RESULT LangCate_getLangCommon(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& names) {
  return getTexts(root, VKT_CMD_LANGCATE_LANG_COMMON, path, names);
}

VKT_RESULT LangCate_getRefLang(CXResBase* root, std::wstring_view path, std::wstring& name) {
  return getOutText(root, VKT_CMD_LANGCATE_REF_LANG, path, name);
}

VKT_RESULT LangCate_setRefLang(CXResBase* root, std::wstring_view itemPath) {
  return sendPath(root, VKT_CMD_LANGCATE_SET_REF_LANG, itemPath);
}

VKT_RESULT LangCate_newItemCommon(CXResBase* root, std::wstring_view path, std::wstring_view itemName,
                                  std::wstring_view langCode) {
  Command cmd(VKT_CMD_LANGCATE_NEW_ITEM_COMMON, path);
  // The position in the array tells the two texts apart: the item name first, the language code
  // second. Swapping them would still compile.
  cmd.textArray({std::wstring(itemName), std::wstring(langCode)});
  return cmd.send(root);
}

VKT_RESULT LangCate_newItemNT(CXResBase* root, std::wstring_view path) {
  return sendPath(root, VKT_CMD_LANGCATE_NEW_ITEM_NT, path);
}

bool LangCate_deleteItemCommon(CXResBase* root, std::wstring_view itemPath) {
  return isSuccess(sendPath(root, VKT_CMD_LANGCATE_DELETE_ITEM_COMMON, itemPath));
}

bool LangCate_deleteItem(CXResBase* root, std::wstring_view itemPath) {
  return isSuccess(sendPath(root, VKT_CMD_LANGCATE_DELETE_ITEM, itemPath));
}

bool LangCate_moveItem(CXResBase* root, std::wstring_view path, std::wstring_view itemPath,
                       std::wstring_view afterPath) {
  return isSuccess(moveItem(root, VKT_CMD_LANGCATE_MOVE_ITEM, path, itemPath, afterPath));
}

VKT_RESULT LangCate_reloadItem(CXResBase* root, std::wstring_view itemPath) {
  return sendPath(root, VKT_CMD_LANGCATE_RELOAD_ITEM, itemPath);
}

VKT_RESULT LangCate_saveAll(CXResBase* root, std::wstring_view path) {
  return sendPath(root, VKT_CMD_LANGCATE_SAVE_ALL, path);
}

// Passes false for the layout side, since these entries describe labels; the No-Translation list
// below does the same under its own command word.
VKT_RESULT LangCate_syncLangCommonAll(CXResBase* root, std::wstring_view path,
                                      const std::deque<_VKT_LANG_SYNCINFO>& changes, std::uint32_t follow) {
  return sendChanges(root, VKT_CMD_LANGCATE_SYNC_COMMON, path, changes, false, follow);
}

VKT_RESULT LangCate_syncLangNTAll(CXResBase* root, std::wstring_view path,
                                  const std::deque<_VKT_LANG_SYNCINFO>& changes, std::uint32_t follow) {
  return sendChanges(root, VKT_CMD_LANGCATE_SYNC_NT, path, changes, false, follow);
}

VKT_RESULT LangCate_syncLangLayout(CXResBase* root, std::wstring_view path,
                                   const std::deque<_VKT_LANG_SYNCINFO>& changes) {
  // This is the one sync that sends layoutSide. It leaves follow at its default of 0.
  return sendChanges(root, VKT_CMD_LANGCATE_SYNC_LAYOUT, path, changes, true);
}

VKT_RESULT LangCate_getLayoutList(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& names) {
  // The one call in these functions that replaces an empty path; the others hand the path on as
  // they get it.
  return getTexts(root, VKT_CMD_LANGCATE_LAYOUT_LIST, pathOr(path, VKT_PATH_GLOBAL_LANG), names);
}

VKT_RESULT LangCate_getLayoutRecords(CXResBase* root, std::wstring_view path,
                                     std::deque<_VKT_LANGLAYOUT_RECORD>& layouts) {
  Command cmd(VKT_CMD_LANGCATE_LAYOUT_RECORDS, path);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (r == VKT_SUCCESS) {
    cmd.forEachRecord(sizeof(_VKT_LANGLAYOUT_RECORD), [&](const std::uint8_t* p) {
      _VKT_LANGLAYOUT_RECORD record;
      // The reply is raw bytes, so the record is copied into a typed local before use. The copy
      // includes the pointers to the row arrays, not the arrays themselves: the entry pushed to
      // layouts is what the caller later frees through.
      std::memcpy(&record, p, sizeof record);
      layouts.push_back(record);
    });
  }
  return r;
}

// Uses delete[], so the row arrays must come from new[]; label option arrays use std::free, and
// the two must not be mixed. No count is tested because delete[] accepts null, and resetting the
// pointers makes a repeated call harmless. The records stay in the deque.
VKT_RESULT LangCate_freeLayoutRecords(std::deque<_VKT_LANGLAYOUT_RECORD>& layouts) {
  for (_VKT_LANGLAYOUT_RECORD& layout : layouts) {
    delete[] layout.baseRowWidths;
    layout.baseRowWidths = nullptr;
    layout.baseRowCount = 0;
    delete[] layout.deltaRowWidths;
    layout.deltaRowWidths = nullptr;
    layout.deltaRowCount = 0;
  }
  return VKT_SUCCESS;
}

VKT_RESULT LangCate_getFontByLayoutName(CXResBase* root, std::wstring_view path, std::wstring_view layoutName,
                                        std::wstring& font) {
  Command cmd(VKT_CMD_LANGCATE_FONT_BY_LAYOUT, path);
  cmd.text(layoutName, Copy::Whole);
  const VKT_RESULT r = cmd.sendGrow(root);
  // Unlike most text getters here, this takes the font on any non-negative code, not just
  // VKT_SUCCESS.
  if (!VKT_FAILED(r)) font = cmd.outText(kTextUnits);
  return r;
}

VKT_RESULT LangCate_getRowByLayoutName(CXResBase* root, std::wstring_view path, std::wstring_view layoutName,
                                       std::vector<std::wstring>& rows) {
  return getTextsFor(root, VKT_CMD_LANGCATE_ROW_BY_LAYOUT, path, layoutName, rows, true);
}

VKT_RESULT LangCate_setLayoutNameFontList(CXResBase* root, std::wstring_view path,
                                          const std::vector<std::wstring>& names,
                                          const std::vector<std::wstring>& fonts) {
  Command cmd(VKT_CMD_LANGCATE_SET_LAYOUT_FONTS, path);
  cmd.recordArray(names.size(), 2 * kLayoutPairUnits * sizeof(WCHAR), [&](std::size_t i, void* slot) {
    writeField(slot, 0, kLayoutPairUnits, names[i]);
    // The name list sets the number of pairs. With three names and one font, pairs 1 and 2 get an
    // empty font; fonts beyond the last name are not sent.
    writeField(slot, kLayoutPairUnits * sizeof(WCHAR), kLayoutPairUnits, i < fonts.size() ? fonts[i] : L"");
  });
  return cmd.send(root);
}

VKT_RESULT LangCate_setRowByLayoutName(CXResBase* root, std::wstring_view path, std::wstring_view layoutName,
                                       const std::vector<std::wstring>& rows) {
  Command cmd(VKT_CMD_LANGCATE_SET_ROWS, path);
  // Slot 0 carries the layout name and slot i carries rows[i - 1], hence one record more than
  // there are rows. For 4 rows, 5 records are built while the count given below is 4.
  cmd.recordArray(rows.size() + 1, sizeof(_VKT_STRING_RECORD), [&](std::size_t i, void* slot) {
    writeField(slot, 0, kTextUnits, i == 0 ? std::wstring(layoutName) : rows[i - 1]);
  });
  cmd.argCount(static_cast<std::uint32_t>(rows.size()));  // the rows after the name
  return cmd.send(root);
}

VKT_RESULT LangCate_exportCSV(CXResBase* root, std::wstring_view path, const std::vector<std::wstring>& texts) {
  Command cmd(VKT_CMD_LANGCATE_EXPORT_CSV, path);
  cmd.textArray(texts);
  return cmd.send(root);
}

VKT_RESULT LangCate_importCSV(CXResBase* root, std::wstring_view path, std::wstring_view file) {
  return sendText(root, VKT_CMD_LANGCATE_IMPORT_CSV, path, file, Copy::Bounded);
}

// ===== language item =============================================================================

bool LangItem_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info) {
  // getNodeInfo fills its record on any non-negative code, but this function answers false for all
  // except VKT_SUCCESS. The local copy keeps info unchanged whenever the answer is false.
  _VKT_NODE_INFO copy{};
  if (getNodeInfo(root, VKT_CMD_LANGITEM_NODE_INFO, path, copy) != VKT_SUCCESS) return false;
  info = copy;
  return true;
}

VKT_RESULT LangItem_getStringByID(CXResBase* root, std::wstring_view path, std::wstring_view labelId,
                                  std::wstring& baseString, std::wstring& deltaString) {
  Command cmd(VKT_CMD_LANGITEM_GET_STRING, path);
  cmd.text(labelId, Copy::Whole);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (r != VKT_SUCCESS) return r;
  // The reply must hold both full-length string fields before either is read. The check comes
  // before the first assignment, so a short reply turns into an error with both output strings
  // untouched.
  if (cmd.reply().recordBytes() < 2 * kItemStringUnits * sizeof(WCHAR)) return VKT_ERR_BUFFER_TOO_SMALL;
  baseString = readField(cmd.reply().records(), 0, kItemStringUnits);
  // The offset is in bytes and the length in units, so the customize string starts right after the
  // kItemStringUnits units of the base string.
  deltaString = readField(cmd.reply().records(), kItemStringUnits * sizeof(WCHAR), kItemStringUnits);
  return r;
}

// Lengths are counted in UTF-16 units, so a character outside the basic plane counts as two. An ID
// of 255 units passes because the terminator fills unit 256; an ID of 256 is refused.
VKT_RESULT LangItem_setStringByLabel(CXResBase* root, std::wstring_view path, std::wstring_view labelId,
                                     std::wstring_view text) {
  // The label ID has a field of 256 and the string the rest of the argument
  // area; a text that does not fit would reach the model cut.
  if (plat::utf16Length(labelId) >= 256 || plat::utf16Length(text) > VKT_LANGITEM_SET_STRING_CHARS)
    return VKT_ERR_UNSUCCESSFUL;
  Command cmd(VKT_CMD_LANGITEM_SET_STRING, path);
  // The 256 is the width of the label ID's field and must agree with the check above and with
  // VKT_LANGITEM_SET_STRING_CHARS, which subtracts the same 256 and one terminator.
  cmd.twoTexts(labelId, text, 256, Copy::Whole);
  return cmd.sendGrow(root);
}

VKT_RESULT LangItem_getLangType(CXResBase* root, std::wstring_view path, std::int32_t& langType) {
  Command cmd(VKT_CMD_LANGITEM_GET_TYPE, path);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (r == VKT_SUCCESS) langType = static_cast<std::int32_t>(cmd.outValue32());
  return r;
}

VKT_RESULT LangItem_getLangCode(CXResBase* root, std::wstring_view path, std::wstring& code) {
  return getOutText(root, VKT_CMD_LANGITEM_GET_CODE, path, code);
}

VKT_RESULT LangItem_getFilePath(CXResBase* root, std::wstring_view path, std::wstring& file,
                                std::size_t maxChars) {
  return getOutText(root, VKT_CMD_LANGITEM_FILE_PATH, path, file, maxChars);
}

VKT_RESULT LangItem_syncLangItem(CXResBase* root, std::wstring_view path, const std::deque<_VKT_LANG_SYNCINFO>& changes,
                                 std::uint32_t follow) {
  return sendChanges(root, VKT_CMD_LANGITEM_SYNC, path, changes, false, follow);
}

VKT_RESULT LangItem_save(CXResBase* root, std::wstring_view path) {
  return sendPath(root, VKT_CMD_LANGITEM_SAVE, path);
}

VKT_RESULT LangItem_import(CXResBase* root, std::wstring_view path, std::wstring_view file) {
  return sendText(root, VKT_CMD_LANGITEM_IMPORT, path, file, Copy::Whole);
}

// ===== a whole table at once =====================================================================

namespace {

// Each option is a fixed row of 1024 units, so options[i] steps a whole row. A null array gives no
// options whatever the count says. The source array is not released here; that is left to the
// caller.
void copyOptions(const WCHAR (*options)[1024], std::uint32_t count, std::vector<std::wstring>& out) {
  if (options == nullptr) return;
  out.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) out.push_back(plat::fromField(options[i], 1024));
}

VKT_RESULT getLabelRecords(CXResBase* root, std::uint32_t word, std::wstring_view path,
                           std::vector<CVKTLangLabel>& labels) {
  Command cmd(word, path);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (r != VKT_SUCCESS) return r;
  // Labels already in the vector are kept, so the room asked for is theirs plus the reply's: with
  // 10 held and 200 arriving, 210. This spares moving the labels while the loop appends.
  labels.reserve(labels.size() + cmd.recordCount(sizeof(_VKT_LANG_LABELINFO)));
  cmd.forEachRecord(sizeof(_VKT_LANG_LABELINFO), [&](const std::uint8_t* p) {
    // The records are packed (their option pointers unaligned): each read through a local copy.
    _VKT_LANG_LABELINFO info;
    std::memcpy(&info, p, sizeof info);
    // The reference is good until the next emplace_back, so it must not be kept beyond this
    // record.
    CVKTLangLabel& label = labels.emplace_back();
    label.id = plat::fromField(info.id, 256);
    label.disabled = info.disabled != 0;
    label.refId = plat::fromField(info.refId, 256);
    label.baseDescription = plat::fromField(info.baseDescription, 256);
    label.deltaDescription = plat::fromField(info.deltaDescription, 256);
    copyOptions(info.baseOptions, info.baseOptionCount, label.baseOptions);
    copyOptions(info.deltaOptions, info.deltaOptionCount, label.deltaOptions);
    // Must come after both copyOptions calls, which read the arrays freed here. It resets the
    // local copy alone; the reply bytes still hold the old pointers, so the records must not be
    // walked a second time for their options.
    LangCate_freeLabel(info);
  });
  return r;
}

}  // namespace

// Sends the same command word as LangCate_getLabelCommonAll, so a change to that reply's record
// layout concerns both readers.
VKT_RESULT LangCate_getLabelRecordsCommon(CXResBase* root, std::wstring_view path, std::vector<CVKTLangLabel>& labels) {
  return getLabelRecords(root, VKT_CMD_LANGCATE_LABEL_COMMON_ALL, path, labels);
}

VKT_RESULT LangCate_getLabelRecordsNT(CXResBase* root, std::wstring_view path, std::vector<CVKTLangLabel>& labels) {
  return getLabelRecords(root, VKT_CMD_LANGCATE_LABEL_NT_ALL, path, labels);
}

VKT_RESULT LangItem_getStringsByIDs(CXResBase* root, std::wstring_view path, const std::vector<std::wstring_view>& ids,
                                    std::vector<CVKTLangStrings>& strings) {
  // One request and one reply for every ID: the reply grows once to the two
  // string fields, and each request rewrites only the units of its ID, its
  // terminator and what is left of the ID before it, so the argument area
  // reads as the whole-area copy of LangItem_getStringByID would leave it.
  Command cmd(VKT_CMD_LANGITEM_GET_STRING, path);
  auto* area = reinterpret_cast<WCHAR*>(cmd.request().args);  // 2-byte units in an area aligned to 4
  std::size_t used = 0;  // units of the area that may hold a former ID
  VKT_RESULT overall = VKT_SUCCESS;
  // Entries already present are kept. With no IDs the loop does not run: nothing is sent and the
  // answer is VKT_SUCCESS.
  strings.reserve(strings.size() + ids.size());
  for (std::wstring_view id : ids) {
    // One unit is held back for the terminator, so an ID longer than the area is cut here rather
    // than refused.
    const std::size_t units = std::min(plat::utf16Length(id), VKT_ARG_TEXT_UNITS - 1);
    plat::copyToField(area, units + 1, id);
    // Clears what a longer former ID left behind. After an ID of 10 units, used is 11; a following
    // ID of 4 writes units 0 to 4, then units 5 to 10 are zeroed and used becomes 5. A longer ID
    // overwrites the old one by itself.
    if (used > units + 1) std::fill(area + units + 1, area + used, WCHAR{0});
    used = units + 1;
    // The entry is added before sending, so an ID that fails still has its place and the new
    // entries line up with ids.
    CVKTLangStrings& out = strings.emplace_back();
    out.result = cmd.sendGrow(root);
    // A success with too short a reply is turned into an error first, so the branch below skips
    // the fields and overall records it like any other failure.
    if (out.result == VKT_SUCCESS && cmd.reply().recordBytes() < 2 * kItemStringUnits * sizeof(WCHAR))
      out.result = VKT_ERR_BUFFER_TOO_SMALL;
    if (out.result == VKT_SUCCESS) {
      // The records start 32 bytes into the buffer: the fields are read in place.
      const auto* fields = reinterpret_cast<const WCHAR*>(cmd.reply().records());
      out.base = plat::fromField(fields, kItemStringUnits);
      // The pointer counts in units, so no sizeof is needed here, unlike the byte offset in
      // LangItem_getStringByID. Both strings must be taken before the next pass, which receives
      // its reply in the same buffer.
      out.delta = plat::fromField(fields + kItemStringUnits, kItemStringUnits);
    } else if (overall == VKT_SUCCESS) {
      // A failed ID does not stop the loop, and later failures do not replace the first. If the
      // second and fourth of four IDs fail, the second's code is returned and the third still has
      // its strings.
      overall = out.result;
    }
  }
  return overall;
}
