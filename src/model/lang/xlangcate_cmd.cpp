// CXLangCate: the dispatcher of the string category's commands
// (VKT_CMD_LANGCATE_*) and the handlers that answer queries: labels,
// layouts, rows, string parameters, reference IDs, the items' languages and
// the reference language.
//
// List answers need count x record size + 40 bytes; a smaller reply gets the
// bytes needed at +16 and VKT_ERR_BUFFER_TOO_SMALL, and nothing is allocated
// for it. Label and layout records carry heap arrays (compile options with
// malloc, row widths with new[]) that belong to the receiver.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "libcommon/commlog.h"
#include "model/core/vkt_command_words.h"
#include "model/lang/xlangcate.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kTextUnits = 1024;     // one _VKT_STRING_RECORD
constexpr std::size_t kLabelUnits = 256;     // the text fields of a label or layout record
// Field size for the names of the reference table. _replyRefItemName cuts the text to 259 units,
// so the last unit of the field stays zero.
constexpr std::size_t kNodePathUnits = 260;

// The inline text at +544, at most `maxUnits` characters of it.
std::wstring argText(const _VKT_CMD_REQUEST& request, std::size_t maxUnits = kTextUnits - 1) {
  // Reading stops at VKT_ARG_TEXT_UNITS whatever the request holds; the cut comes second. The
  // default of 1023 units leaves one unit free for the end of the text in a 1024-unit record.
  return plat::cutUtf16(plat::fromField(vktArgText(request), VKT_ARG_TEXT_UNITS), maxUnits);
}

// A text field written at the first record; false when the reply cannot hold the field.
bool writeReplyText(void* reply, std::uint32_t replySize, std::wstring_view text, std::size_t units) {
  // The test covers the header area and this one field, and nothing is written when it fails. The
  // header is not filled in here either way: a caller that wants to report the bytes needed has to
  // do so itself.
  if (!reply || replySize < VKT_REPLY_RECORDS_OFFSET + units * sizeof(WCHAR)) return false;
  // The whole field is copied, not just the text, so it is built in a zeroed buffer first: the
  // units after a short text reach the receiver as zeros instead of what the reply held before.
  std::u16string field(units, u'\0');
  plat::copyToField(field.data(), units, text);
  std::memcpy(vktReplyRecords(reply), field.data(), units * sizeof(WCHAR));
  return true;
}

// The caller must have passed the size test for more than `index` records, as nothing is checked
// here. The record goes over byte by byte, so the reply needs no special alignment, and heap
// pointers in the record are copied as they are: from then on the reply's copy is the one that
// owns the arrays.
template <typename Record>
void writeRecord(void* reply, std::size_t index, const Record& record) {
  std::memcpy(vktReplyRecords(reply) + index * sizeof(Record), &record, sizeof(Record));
}

// A list of texts as _VKT_STRING_RECORD, with the size test of every list answer.
VKT_RESULT replyTexts(void* reply, std::uint32_t replySize, const std::vector<std::wstring>& texts) {
  // An empty list is a valid answer and still needs the 40 bytes before the records. Three texts
  // need 3 x 2048 + 40 = 6184 bytes.
  if (!CXResBase::_WriteReplyCount(reply, replySize, texts.size(), sizeof(_VKT_STRING_RECORD)))
    return VKT_ERR_BUFFER_TOO_SMALL;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    _VKT_STRING_RECORD record{};
    plat::copyToField(record.text, kTextUnits, texts[i]);
    writeRecord(reply, i, record);
  }
  return VKT_SUCCESS;
}

// The texts of some items: the room asked for counts every child, the
// record count only the texts written.
VKT_RESULT replyItemTexts(void* reply, std::uint32_t replySize, std::size_t children,
                          const std::vector<std::wstring>& texts) {
  // `children` must be at least the number of texts; then the second size test, in replyTexts,
  // cannot fail after this one has passed. With five children of which four give a text, the reply
  // needs room for five records and reports four.
  if (!CXResBase::_WriteReplyCount(reply, replySize, children, sizeof(_VKT_STRING_RECORD))) {
    // A reply too short for the records may still hold the header. Its record count is set to 0 so
    // that the receiver reads no records that were never written.
    if (reply && replySize >= sizeof(_VKT_CMD_REPLY)) vktReplyHeader(reply)->recordCount = 0;
    return VKT_ERR_BUFFER_TOO_SMALL;
  }
  const VKT_RESULT result = replyTexts(reply, replySize, texts);
  // Has to come after replyTexts, which does its own count call with the number of texts alone.
  // This puts back the size that was really asked for, so the answer names the same size whether
  // the reply was large enough or not.
  vktReplyHeader(reply)->bytesNeeded = vktReplyBytesNeeded(children, sizeof(_VKT_STRING_RECORD));
  return result;
}

// Compile options as a malloc'ed array of WCHAR[1024]; null for none.
WCHAR (*optionArray(const std::vector<std::wstring>& options))[1024] {
  if (options.empty()) return nullptr;
  // One zeroed block holds all the options in a row, so the receiver releases them with a single
  // free, not one per option. An allocation that fails looks the same to the caller as no options.
  auto* array = static_cast<WCHAR(*)[1024]>(std::calloc(options.size(), sizeof(WCHAR[1024])));
  if (!array) return nullptr;
  for (std::size_t i = 0; i < options.size(); ++i) plat::copyToField(array[i], kTextUnits, options[i]);
  return array;
}

// Each call can allocate two option arrays that nothing here releases. Call it only once the reply
// is known to have room, and write the record to the reply afterwards, or the arrays are lost.
void fillLabel(const CLabelList& list, const std::wstring& id, _VKT_LANG_LABELINFO& record) {
  // The callers pass a record that was never initialised. Clearing it all, padding included, keeps
  // stray bytes out of the reply and gives each pointer and count a defined start.
  std::memset(&record, 0, sizeof record);
  plat::copyToField(record.id, kLabelUnits, id);
  std::wstring text;
  list.GetDescription(Side::Base, id, text);
  plat::copyToField(record.baseDescription, kLabelUnits, text);
  record.disabled = list.IsLabelDisabled(id) ? 1 : 0;
  list.GetRefId(id, text);
  plat::copyToField(record.refId, kLabelUnits, text);
  // `text` still holds the reference ID here. Without the clear, a label that has no delta would
  // report that ID as its delta description.
  text.clear();
  if (list.LabelHasDelta(id)) list.GetDescription(Side::Delta, id, text);
  plat::copyToField(record.deltaDescription, kLabelUnits, text);

  std::vector<std::wstring> options;
  list.GetCompileOptionList(Side::Base, id, options);
  record.baseOptions = optionArray(options);
  // The count follows the array and not the list: when the allocation failed, the receiver sees
  // null with 0 and never walks a missing array.
  record.baseOptionCount = record.baseOptions ? static_cast<std::uint32_t>(options.size()) : 0;
  // The vector is used again for the other side, so the base options must not be left in it for a
  // label without delta options.
  options.clear();
  list.GetCompileOptionList(Side::Delta, id, options);
  record.deltaOptions = optionArray(options);
  record.deltaOptionCount = record.deltaOptions ? static_cast<std::uint32_t>(options.size()) : 0;
}

// Records come in the order of GetIds; nothing is sorted here, unlike in labelsByRefId.
VKT_RESULT replyLabelList(const CLabelList& list, void* reply, std::uint32_t replySize) {
  const std::vector<std::wstring>& ids = list.GetIds();
  if (!CXResBase::_WriteReplyCount(reply, replySize, ids.size(), sizeof(_VKT_LANG_LABELINFO)))
    return VKT_ERR_BUFFER_TOO_SMALL;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // Left uninitialised because fillLabel clears it. The pointers of the pass before are dropped
    // without a free on purpose: the record already written to the reply holds them.
    _VKT_LANG_LABELINFO record;
    fillLabel(list, ids[i], record);
    writeRecord(reply, i, record);
  }
  return VKT_SUCCESS;
}

VKT_RESULT replyOneLabel(const CLabelList& list, const _VKT_CMD_REQUEST& request, void* reply,
                         std::uint32_t replySize) {
  const std::wstring id = argText(request);
  // The label is checked before the size, so an empty or unknown ID is answered with
  // VKT_ERR_UNSUCCESSFUL even when the reply is too short, and the reply stays untouched.
  if (id.empty() || !list.HasLabel(id)) return VKT_ERR_UNSUCCESSFUL;
  // The system wrote this record without a size test; a short reply gets the
  // size it needs instead of an overrun.
  if (!CXResBase::_WriteReplyCount(reply, replySize, 1, sizeof(_VKT_LANG_LABELINFO)))
    return VKT_ERR_BUFFER_TOO_SMALL;
  _VKT_LANG_LABELINFO record;
  fillLabel(list, id, record);
  writeRecord(reply, 0, record);
  return VKT_SUCCESS;
}

// Both the lists and the look-up by name take a layout's name from here, so a name that was listed
// is one that can be looked up.
std::wstring layoutName(const CLangLayout& layout) {
  std::wstring name;
  layout.GetAttribute(Side::Active, L"id", name, true);
  return name;
}

// The first layout whose name equals `name` without regard to case.
const CLangLayout* findLayoutNoCase(const std::vector<CLangLayout>& layouts, const std::wstring& name) {
  // The result points into the vector and is good only while the layouts stay unchanged. An empty
  // `name` is not refused: it matches a layout whose own name is empty.
  for (const CLangLayout& layout : layouts)
    if (plat::equalsNoCase(layoutName(layout), name)) return &layout;
  return nullptr;
}

// A row as its pixel width: leading blanks and a sign, then digits up to the
// first other character; no digits give 0.
std::int32_t rowWidth(const std::wstring& row) {
  std::size_t i = 0;
  while (i < row.size() && (row[i] == L' ' || row[i] == L'\t')) ++i;
  bool negative = false;
  // The sign is compared first and then stepped over, plus as well as minus. Only one is taken: "
  // -12px" gives -12, while "+-5" stops at the second sign and gives 0.
  if (i < row.size() && (row[i] == L'+' || row[i] == L'-')) negative = row[i++] == L'-';
  std::int64_t value = 0;
  for (; i < row.size() && row[i] >= L'0' && row[i] <= L'9'; ++i) {
    value = value * 10 + (row[i] - L'0');
    // Clamping after each digit keeps the next multiplication by ten far inside 64 bits, however
    // long the row is. "99999999999" ends as 2147483647, and with a minus as -2147483647.
    if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;  // saturate like the C library
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t* rowArray(const CLangLayout& layout, Side side, std::uint32_t& count) {
  // The count stays 0 until the array is filled, so each early return gives null together with 0.
  count = 0;
  const std::size_t n = layout.GetRowCount(side);
  if (n == 0) return nullptr;
  // A failed allocation must not throw here: the records before this one are already in the reply
  // with their arrays. The layout is then reported without row widths and the answer goes on.
  auto* widths = new (std::nothrow) std::int32_t[n];
  if (!widths) return nullptr;
  for (std::size_t i = 0; i < n; ++i) {
    // A fresh string for each row, so a row that yields no text counts as width 0 instead of
    // repeating the one before.
    std::wstring row;
    layout.GetRow(side, i, row);
    widths[i] = rowWidth(row);
  }
  count = static_cast<std::uint32_t>(n);
  return widths;
}

// The IDs of the labels whose reference ID is `refId`, in ID order.
std::vector<std::wstring> labelsByRefId(const CLabelList& list, const std::wstring& refId) {
  std::vector<std::wstring> ids;
  for (const std::wstring& id : list.GetIds()) {
    const CLabelData* label = list.GetLabel(id);
    // The comparison is exact, case included. An empty `refId` is no special case: it selects the
    // labels that have no reference ID.
    if (label && label->refId == refId) ids.push_back(id);
  }
  std::sort(ids.begin(), ids.end(), CXUtf16Less());
  return ids;
}

}  // namespace

XNodeCommands<CXLangCate> CXLangCate::Commands() {
  using C = CXLangCate;
  using Call = XCommandCall;
  // One row per command: its code, what it changes, the handler and, for the kBaseOnly rows, a
  // phrase that names the action. The kind of change is declared here apart from the handler, so a
  // handler that starts to write something else needs its row changed too. The table is static
  // because the returned value is used after this function has ended.
  static constexpr XNodeCommand<C> kRows[] = {
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_CHILD_INFO), XChange::kNothing, &XForwardCommand<C, &C::_getChildNodeInfoCMD>},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_LABEL_COMMON_ALL), XChange::kNothing, &XForwardCommand<C, &C::_getLabelCommonAll>},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_LABEL_NT_ALL), XChange::kNothing, &XForwardCommand<C, &C::_getLabelNTAll>},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_LAYOUT_LIST), XChange::kNothing, &XForwardCommand<C, &C::_getLayoutList>},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_FONT_BY_LAYOUT), XChange::kNothing, &XForwardCommand<C, &C::_getFontByLayoutName>},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_ROW_BY_LAYOUT), XChange::kNothing, &XForwardCommand<C, &C::_getRowByLayoutName>},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_BUILD_ALL), XChange::kNothing,
       [](C& c, const Call& call) {
         // The record sits in the argument area, which is only 4-byte aligned.
         _VKT_BUILD_CONTEXT context;
         // BuildAll works on this local copy, so what it changes in the context does not travel
         // back to the request.
         std::memcpy(&context, call.request->args, sizeof context);
         return c.BuildAll(&context, nullptr);
       }},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_REF_OBJ_NAME), XChange::kNothing, &XForwardCommand<C, &C::_getRefObjName>},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_SYNC_COMMON), XChange::kRecords, &XForwardCommand<C, &C::_syncLangCommonAll>},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_SYNC_NT), XChange::kRecords, &XForwardCommand<C, &C::_syncLangNTAll>},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_SUPPORT_ISO639), XChange::kNothing, &XForwardCommand<C, &C::_getSupportISO639>},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_SET_LAYOUT_FONTS), XChange::kBaseOnly,
       &XForwardCommand<C, &C::_setLayoutNameFontList>, L"replace the layouts"},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_SET_ROWS), XChange::kBaseOnly, &XForwardCommand<C, &C::_setRowByLayoutName>,
       L"replace the rows of a layout"},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_SAVE_ALL), XChange::kSave, &XForwardCommand<C, &C::_saveAll>},
      // A customize file adds no language: a table the base project does not
      // hold would not load from it. A new table of the base project gives
      // every customer project over it its customize file at its next open.
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_NEW_ITEM_COMMON), XChange::kBaseOnly, &XForwardCommand<C, &C::_newItemCommon>,
       L"add a string table"},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_NEW_ITEM_NT), XChange::kBaseOnly, &XForwardCommand<C, &C::_newItemNT>,
       L"add the no-translation string table"},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_DELETE_ITEM_COMMON), XChange::kDelete, &XForwardCommand<C, &C::_deleteItemCommon>},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_RELOAD_ITEM), XChange::kNothing, &XForwardCommand<C, &C::_reloadItem>},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_STR_PARAM_COMMON), XChange::kNothing, &XForwardCommand<C, &C::_getStrParamCommon>},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_STR_PARAM_NT), XChange::kNothing, &XForwardCommand<C, &C::_getStrParamNT>},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_LANG_COMMON), XChange::kNothing, &XForwardCommand<C, &C::_getLangCommon>},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_REF_LANG), XChange::kNothing, &XForwardCommand<C, &C::_getRefLang>},
      // The native flag is read from the base file's item line only.
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_SET_REF_LANG), XChange::kBaseOnly, &XForwardCommand<C, &C::_setRefLang>,
       L"choose the reference string table"},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_MOVE_ITEM), XChange::kBaseOnly, &XForwardCommand<C, &C::_MoveItemCMD>,
       L"move a string table"},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_COMMON_BY_REF_ID), XChange::kNothing,
       &XForwardCommand<C, &C::_getLabelCommonListByRefID>},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_NT_BY_REF_ID), XChange::kNothing, &XForwardCommand<C, &C::_getLabelNTListByRefID>},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_LAYOUT_RECORDS), XChange::kNothing, &XForwardCommand<C, &C::_getLayoutRecords>},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_SYNC_LAYOUT), XChange::kRecords, &XForwardCommand<C, &C::_syncLangLayout>},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_DELETE_ITEM), XChange::kDelete, &XForwardCommand<C, &C::_DeleteItemCMD>},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_NODE_INFO), XChange::kNothing, &XForwardCommand<C, &C::_getNodeInfoCMD>},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_EXPORT_CSV), XChange::kNothing, &XForwardCommand<C, &C::_exportCSV>},
      // The cells land in every table's customize strings, each table saved.
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_IMPORT_CSV), XChange::kCustomize, &XForwardCommand<C, &C::_importCSV>},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_LABEL_COMMON), XChange::kNothing, &XForwardCommand<C, &C::_getLabelCommon>},
      {VKT_CMD_CODE(VKT_CMD_LANGCATE_LABEL_NT), XChange::kNothing, &XForwardCommand<C, &C::_getLabelNT>},
  };
  return kRows;
}

VKT_RESULT CXLangCate::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  // The handler comes from the table by the command's code. Handlers with arguments dereference
  // the request without a test of their own, so they rely on being called with one.
  return XDispatch(Commands(), *this, {request, reply, replySize}, L"CXLangCate::_ExcueteCMD()");
}
std::optional<XCommandInfo> CXLangCate::CommandChange(std::uint32_t op) const {
  return XCommandChange<CXCategory>(*this, op);
}
std::vector<std::uint32_t> CXLangCate::CommandOps() const { return XCommandOps<CXCategory>(*this); }

// ----- labels -------------------------------------------------------------------------------

VKT_RESULT CXLangCate::_getLabelCommonAll(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  // Common and no-translation labels are two separate lists, and an ID of one is not found through
  // the commands of the other. The paired handlers below differ only in the list they pass on.
  return replyLabelList(m_commonLabels, reply, replySize);
}

VKT_RESULT CXLangCate::_getLabelNTAll(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  return replyLabelList(m_ntLabels, reply, replySize);
}

VKT_RESULT CXLangCate::_getLabelCommon(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  return replyOneLabel(m_commonLabels, *request, reply, replySize);
}

VKT_RESULT CXLangCate::_getLabelNT(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  return replyOneLabel(m_ntLabels, *request, reply, replySize);
}

VKT_RESULT CXLangCate::_getStrParamCommon(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  std::vector<std::wstring> params;
  // An ID that yields no parameters is answered with success and an empty list, where the handlers
  // for a single label refuse an unknown ID.
  m_commonLabels.GetStringParams(argText(*request), params);
  return replyTexts(reply, replySize, params);
}

VKT_RESULT CXLangCate::_getStrParamNT(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  std::vector<std::wstring> params;
  m_ntLabels.GetStringParams(argText(*request), params);
  return replyTexts(reply, replySize, params);
}

VKT_RESULT CXLangCate::_getLabelCommonListByRefID(_VKT_CMD_REQUEST* request, void* reply,
                                                  std::uint32_t replySize) {
  // No match is no error: the answer is then a list of zero records.
  return replyTexts(reply, replySize, labelsByRefId(m_commonLabels, argText(*request)));
}

VKT_RESULT CXLangCate::_getLabelNTListByRefID(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  return replyTexts(reply, replySize, labelsByRefId(m_ntLabels, argText(*request)));
}

// ----- layouts -------------------------------------------------------------------------------

VKT_RESULT CXLangCate::_getLayoutList(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  // The names keep the order of m_layouts, as _getLayoutRecords does, so the same index means the
  // same layout in both answers until the layouts change.
  std::vector<std::wstring> names;
  names.reserve(m_layouts.size());
  for (const CLangLayout& layout : m_layouts) names.push_back(layoutName(layout));
  return replyTexts(reply, replySize, names);
}

VKT_RESULT CXLangCate::_getFontByLayoutName(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  // Writing an empty text first tests the size and clears the field in one step: an unknown layout
  // then leaves an empty font in the reply. The reply needs 40 + 2048 bytes, and here a short
  // reply is reported before an unknown layout.
  if (!writeReplyText(reply, replySize, L"", kTextUnits)) {
    // Called only to report the size of one 2048-byte record; its result does not matter, since
    // the answer is already decided.
    CXResBase::_WriteReplyCount(reply, replySize, 1, 2 * kTextUnits);
    return VKT_ERR_BUFFER_TOO_SMALL;
  }
  const CLangLayout* layout = findLayoutNoCase(m_layouts, argText(*request));
  if (!layout) return VKT_ERR_UNSUCCESSFUL;
  std::wstring font;
  // The font comes from the base side alone, while _getRowByLayoutName reads the active side. A
  // delta font is answered by _getLayoutRecords.
  layout->GetAttribute(Side::Base, L"font", font, false);
  writeReplyText(reply, replySize, font, kTextUnits);
  return VKT_SUCCESS;
}

VKT_RESULT CXLangCate::_getRowByLayoutName(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  const CLangLayout* layout = findLayoutNoCase(m_layouts, argText(*request));
  if (!layout) return VKT_ERR_UNSUCCESSFUL;
  // The rows go out as their text, not as the numbers rowWidth makes of them. A layout without
  // rows gives success and zero records, which tells it apart from an unknown layout.
  std::vector<std::wstring> rows(layout->GetRowCount(Side::Active));
  for (std::size_t i = 0; i < rows.size(); ++i) layout->GetRow(Side::Active, i, rows[i]);
  return replyTexts(reply, replySize, rows);
}

VKT_RESULT CXLangCate::_getLayoutRecords(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  if (!CXResBase::_WriteReplyCount(reply, replySize, m_layouts.size(), sizeof(_VKT_LANGLAYOUT_RECORD)))
    return VKT_ERR_BUFFER_TOO_SMALL;
  for (std::size_t i = 0; i < m_layouts.size(); ++i) {
    const CLangLayout& layout = m_layouts[i];
    _VKT_LANGLAYOUT_RECORD record;
    std::memset(&record, 0, sizeof record);
    plat::copyToField(record.name, kLabelUnits, layoutName(layout));
    std::wstring font;
    // A layout may lack either side. The fields of a missing side keep the zeros of the memset: an
    // empty font, a null array and a count of 0.
    if (layout.HasBase()) {
      layout.GetAttribute(Side::Base, L"font", font, false);
      plat::copyToField(record.baseFont, kLabelUnits, font);
      record.baseRowWidths = rowArray(layout, Side::Base, record.baseRowCount);
    }
    if (layout.HasDelta()) {
      // Keeps the base font from showing up as the delta font when the delta gives none.
      font.clear();
      layout.GetAttribute(Side::Delta, L"font", font, false);
      plat::copyToField(record.deltaFont, kLabelUnits, font);
      record.deltaRowWidths = rowArray(layout, Side::Delta, record.deltaRowCount);
    }
    writeRecord(reply, i, record);
  }
  return VKT_SUCCESS;
}

// ----- items and the reference language --------------------------------------------------------

std::vector<const CXLangItem*> CXLangCate::_CommonItems() const {
  // The children can be of other classes too, which the cast filters out. The pointers are
  // borrowed from m_children and must not outlive a change to it.
  std::vector<const CXLangItem*> items;
  for (CXResBase* child : m_children) {
    const auto* item = dynamic_cast<const CXLangItem*>(child);
    if (item && item->GetLangType() == VKT_LANG_TYPE_COMMON) items.push_back(item);
  }
  return items;
}

VKT_RESULT CXLangCate::_getSupportISO639(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  // Codes here and names in _getLangCommon both follow the order of _CommonItems, so record i of
  // one answer belongs to record i of the other.
  std::vector<std::wstring> codes;
  for (const CXLangItem* item : _CommonItems()) codes.push_back(item->GetLangCode());
  return replyItemTexts(reply, replySize, m_children.size(), codes);
}

VKT_RESULT CXLangCate::_getLangCommon(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  std::vector<std::wstring> names;
  for (const CXLangItem* item : _CommonItems()) names.push_back(item->GetName());
  return replyItemTexts(reply, replySize, m_children.size(), names);
}

VKT_RESULT CXLangCate::_replyRefItemName(bool fullName, void* reply, std::uint32_t replySize) const {
  const CXLangItem* flagged = nullptr;
  for (CXResBase* child : m_children) {
    const auto* item = dynamic_cast<const CXLangItem*>(child);
    // The loop does not stop at the first hit: if several items carry the flag, the last child
    // wins. The language type is not tested, so a no-translation table with the flag counts as
    // well.
    if (item && item->IsNative()) flagged = item;
  }
  if (!flagged) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring name = fullName ? flagged->GetFullName() : flagged->GetName();
  // The reply needs 40 + 260 x 2 = 560 bytes even for a short name, because the whole field is
  // written.
  if (!writeReplyText(reply, replySize, plat::cutUtf16(name, kNodePathUnits - 1), kNodePathUnits))
    return VKT_ERR_BUFFER_TOO_SMALL;
  return VKT_SUCCESS;
}

VKT_RESULT CXLangCate::_getRefObjName(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  return _replyRefItemName(true, reply, replySize);
}

VKT_RESULT CXLangCate::_getRefLang(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  return _replyRefItemName(false, reply, replySize);
}
