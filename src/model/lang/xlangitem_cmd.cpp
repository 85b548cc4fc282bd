// CXLangItem: the item's commands (0x0502xxxx) and the change lists that
// the string editors and the category hand to it.
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/core/xchange_sides.h"
#include "model/lang/lang_text.h"
#include "model/lang/xlabellist.h"
#include "model/lang/xlangitem.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kLabelIdUnits = 256;  // the first text of InTwoTexts(256)

// Has no size check of its own, so callers first test that the reply reaches
// VKT_REPLY_RECORDS_OFFSET.
void setReplyCount(void* reply, std::uint64_t count) { vktReplyHeader(reply)->recordCount = count; }

// The needed size is stored only when the reply has at least 24 bytes; a shorter one gets nothing
// but the status code. Handlers return this before they look anything up or change anything, so a
// caller can repeat the command with a larger buffer.
VKT_RESULT tooSmall(void* reply, std::uint32_t replySize, std::uint64_t needed) {
  if (replySize >= 24) vktReplyHeader(reply)->bytesNeeded = needed;
  return VKT_ERR_BUFFER_TOO_SMALL;
}

}  // namespace

XNodeCommands<CXLangItem> CXLangItem::Commands() {
  using C = CXLangItem;
  using Call = XCommandCall;
  // Each row ties a command code to the kind of change it makes and to its handler. A new command
  // that alters the item needs a change kind other than kNothing here, because the row is where
  // its effect is declared. The array is static, so the rows outlive the call that returns them.
  static constexpr XNodeCommand<C> kRows[] = {
      {VKT_CMD_CODE(VKT_CMD_LANGITEM_CHILD_INFO), XChange::kNothing, &XForwardCommand<C, &C::_getChildNodeInfoCMD>},
      {VKT_CMD_CODE(VKT_CMD_LANGITEM_GET_STRING), XChange::kNothing, &XForwardCommand<C, &C::_getStringByID>},
      {VKT_CMD_CODE(VKT_CMD_LANGITEM_GET_TYPE), XChange::kNothing, &XForwardCommand<C, &C::_getLangType>},
      // One string, on the customize side of a customer table (SidesOfChange).
      {VKT_CMD_CODE(VKT_CMD_LANGITEM_SET_STRING), XChange::kRecords, &XForwardCommand<C, &C::_setStringByLabel>},
      {VKT_CMD_CODE(VKT_CMD_LANGITEM_SAVE), XChange::kSave, &XForwardCommand<C, &C::_save>},
      {VKT_CMD_CODE(VKT_CMD_LANGITEM_FILE_PATH), XChange::kNothing, &XForwardCommand<C, &C::_getFilePathCMD>},
      {VKT_CMD_CODE(VKT_CMD_LANGITEM_SYNC), XChange::kRecords, &XForwardCommand<C, &C::_syncLangItemCMD>},
      {VKT_CMD_CODE(VKT_CMD_LANGITEM_HAS_DELTA), XChange::kNothing,
       [](C& c, const Call&) { return c.HasDeltaFile() ? VKT_SUCCESS_YES : VKT_SUCCESS_NO; }},
      {VKT_CMD_CODE(VKT_CMD_LANGITEM_NODE_INFO), XChange::kNothing, &XForwardCommand<C, &C::_getNodeInfoCMD>},
      {VKT_CMD_CODE(VKT_CMD_LANGITEM_IMPORT), XChange::kCustomize,
       [](C& c, const Call& call) { return c.Import(plat::fromField(vktArgText(*call.request), VKT_ARG_TEXT_UNITS)); }},
      {VKT_CMD_CODE(VKT_CMD_LANGITEM_GET_CODE), XChange::kNothing, &XForwardCommand<C, &C::_getLangCode>},
  };
  return kRows;
}

VKT_RESULT CXLangItem::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  return XDispatch(Commands(), *this, {request, reply, replySize}, L"CXLangItem::_ExcueteCMD()");
}
std::optional<XCommandInfo> CXLangItem::CommandChange(std::uint32_t op) const {
  return XCommandChange<CXResBase>(*this, op);
}
std::vector<std::uint32_t> CXLangItem::CommandOps() const { return XCommandOps<CXResBase>(*this); }

VKT_RESULT CXLangItem::_getStringByID(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  // The count goes in before the size test, so a reply that is too small for the strings but holds
  // the header still says that there are two records.
  if (replySize >= VKT_REPLY_RECORDS_OFFSET) setReplyCount(reply, 2);
  if (replySize < VKT_LANGITEM_GET_STRING_BYTES) return tooSmall(reply, replySize, VKT_LANGITEM_GET_STRING_BYTES);
  const std::wstring id = plat::fromField(vktArgText(*request), VKT_ARG_TEXT_UNITS);
  const CLabelRecord* record = GetLabelRecord(id);
  if (!record) return VKT_ERR_UNSUCCESSFUL;
  std::wstring base;
  record->GetAttribute(Side::Base, L"string", base, false);
  std::wstring delta;
  // The reply has two records in a fixed order, base string and then customize string. Without
  // customize data the second stays an empty string; the count remains 2, so a reader can go by
  // position.
  if (record->HasDelta()) record->GetAttribute(Side::Delta, L"string", delta, true);
  auto* first = reinterpret_cast<WCHAR*>(vktReplyRecords(reply));
  auto* second = reinterpret_cast<WCHAR*>(vktReplyRecords(reply) + VKT_LANGITEM_STRING_RECORD_BYTES);
  plat::copyToField(first, VKT_LANG_TEXT_UNITS, base);
  plat::copyToField(second, VKT_LANG_TEXT_UNITS, delta);
  return VKT_SUCCESS;
}

VKT_RESULT CXLangItem::_getLangType(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  if (replySize >= VKT_REPLY_RECORDS_OFFSET) setReplyCount(reply, 1);
  if (replySize < VKT_LANGITEM_GET_TYPE_BYTES) return tooSmall(reply, replySize, VKT_LANGITEM_GET_TYPE_BYTES);
  // The local fixes the width at 32 bits, and memcpy writes exactly these four bytes whatever the
  // alignment of the records area.
  const std::int32_t type = m_langType;
  std::memcpy(vktReplyRecords(reply), &type, sizeof(type));
  return VKT_SUCCESS;
}

VKT_RESULT CXLangItem::_setStringByLabel(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  // A successful call writes nothing to the reply, yet its size is still demanded. The test comes
  // first so that a call refused for its buffer has not already changed the string.
  if (replySize < VKT_LANGITEM_TEXT_REPLY_BYTES) {
    if (replySize >= VKT_REPLY_RECORDS_OFFSET) setReplyCount(reply, ~std::uint64_t{0});
    return tooSmall(reply, replySize, VKT_LANGITEM_TEXT_REPLY_BYTES);
  }
  // One argument text carries both values: units 0 to 255 are the label ID and the string starts
  // at unit 256. SidesOfChange splits the request in the same way, so the two have to change
  // together.
  const std::wstring id = plat::fromField(vktArgText(*request), kLabelIdUnits);
  const std::wstring text =
      plat::fromField(vktArgText(*request) + kLabelIdUnits, VKT_ARG_TEXT_UNITS - kLabelIdUnits);
  // An item over a base table (a customer project's) writes only its
  // customize side: a label it shows from the base takes the text there, as
  // the string editor gives it, and so joins the customize file. On the base
  // side no save of this item would ever write it.
  return SetLabelString(HasDeltaFile() ? Side::Delta : Side::Active, id, text) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXLangItem::_save(_VKT_CMD_REQUEST*, void*, std::uint32_t) { return Save(nullptr); }

VKT_RESULT CXLangItem::_syncLangItemCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  const auto* records = static_cast<const _VKT_LANG_SYNCINFO*>(vktGetArgPointer(*request));
  // Without a record pointer the count is forced to 0, whatever argCount says, and SyncRecords
  // then returns success without touching the item.
  return SyncRecords(records, records ? request->argCount : 0);
}

VKT_RESULT CXLangItem::_getLangCode(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  if (replySize >= VKT_REPLY_RECORDS_OFFSET) setReplyCount(reply, 1);
  if (replySize < VKT_LANGITEM_TEXT_REPLY_BYTES) return tooSmall(reply, replySize, VKT_LANGITEM_TEXT_REPLY_BYTES);
  // The 1024 units given to the copy have to fit behind the records offset within
  // VKT_LANGITEM_TEXT_REPLY_BYTES, the size tested above; raise one only with the other.
  plat::copyToField(reinterpret_cast<WCHAR*>(vktReplyRecords(reply)), 1024, m_langCode);
  return VKT_SUCCESS;
}

// ----- change lists -----------------------------------------------------------------------

bool CXLangItem::EmptyTextHidesBase(const CLabelRecord& record) {
  // True only when the base side has a string and that string is not empty. With the base text
  // "OK" an empty customize string would be hiding something; with no base string, or an empty
  // one, it hides nothing and may be stored.
  std::wstring base;
  return record.GetAttribute(Side::Base, L"string", base, false) && !LangText_isEmpty(base);
}

std::wstring CXLangItem::EmptyTextRefusal(const std::wstring& id, const std::wstring& where) {
  return plat::cutUtf16(
      vkt::wformat(L"[Error]: Cannot empty the string of the label %s in %s on the customize side: a customize file "
                   L"holds no empty string, so the base text would show again after the next open. Nothing was "
                   L"changed.",
                   id, where),
      VKT_MESSAGE_UNITS);
}

// Tells which sides a request would reach, or why it is refused, without applying it. Its tests
// mirror the skip conditions in SyncRecords, so a new action or condition there needs its
// counterpart here. As nothing is applied, look-ups see the records as they stand before the list
// runs.
CXResBase::ChangeSides CXLangItem::SidesOfChange(const _VKT_CMD_REQUEST& request) const {
  if (request.command == VKT_CMD_LANGITEM_SET_STRING) {
    // The string lands on the customize side of a customer table.
    ChangeSides sides;
    const std::wstring id = plat::fromField(vktArgText(request), kLabelIdUnits);
    const std::wstring text = plat::fromField(vktArgText(request) + kLabelIdUnits, VKT_ARG_TEXT_UNITS - kLabelIdUnits);
    const CLabelRecord* record = GetLabelRecord(id);
    // An unknown label yields neither a side nor a refusal.
    if (!record) return sides;
    if (LangText_isEmpty(text) && EmptyTextHidesBase(*record))
      sides.refusal = EmptyTextRefusal(id, m_fullName);
    else
      sides.customize = true;
    return sides;
  }
  std::wstring refusal;
  ChangeSides sides =
      XSidesOfList<_VKT_LANG_SYNCINFO>(request, VKT_CMD_LANGITEM_SYNC, [&](const _VKT_LANG_SYNCINFO& entry) {
        using Change = std::pair<std::optional<Side>, std::wstring>;
        const std::wstring id = plat::fromField(entry.id, 256);
        const std::wstring text = plat::fromField(entry.text, VKT_LANG_TEXT_UNITS);
        std::optional<Side> side = SideFromNumber(entry.labelSide[0]);
        if (side == Side::Both) side.reset();
        const CLabelRecord* record = GetLabelRecord(id);
        switch (entry.action) {
          case VKT_LANG_ACT_ADD_BEFORE:
          case VKT_LANG_ACT_ADD_AFTER:
            // A new record holds no customize data yet.
            if (text.empty() || GetLabelRecord(text)) return Change{std::nullopt, text};
            return Change{side == Side::Delta ? Side::Delta : Side::Base, text};
          // Removing or renaming a label changes the table's label list,
          // which a customer table's save writes only for the labels its
          // customer project added itself: any other label is the base
          // table's.
          case VKT_LANG_ACT_REMOVE:
          case VKT_LANG_ACT_RENAME:
            // A rename counts as no change under the same conditions that make SyncRecords skip
            // it: the label is missing, or the new ID is empty, unchanged or already taken.
            if (!record ||
                (entry.action == VKT_LANG_ACT_RENAME && (text.empty() || text == id || GetLabelRecord(text))))
              return Change{std::nullopt, id};
            // A label with customize data and no base data belongs to the customize side. One that
            // has both, or only base data, counts as a base change even if the entry names the
            // customize side.
            return Change{record->HasDelta() && !record->HasBase() ? Side::Delta : Side::Base, id};
          case VKT_LANG_ACT_SET_STRING:
          case VKT_LANG_ACT_SET_REFERENCE:
          case VKT_LANG_ACT_CLEAR_TRANSLATION: {
            const bool clear = entry.action == VKT_LANG_ACT_CLEAR_TRANSLATION;
            if (!record || !side || (clear && m_native) || (entry.action == VKT_LANG_ACT_SET_REFERENCE && text.empty()))
              return Change{std::nullopt, id};
            // Active stands for the side whose data the record shows: Delta if it has customize
            // data, otherwise Base. A side named outright is taken as it is.
            const Side reached = side == Side::Active ? (record->HasDelta() ? Side::Delta : Side::Base) : *side;
            // An empty text takes a customize text back: none, nothing changes.
            std::wstring customized;
            if (entry.action == VKT_LANG_ACT_SET_STRING && text.empty() && reached == Side::Delta &&
                record->GetAttribute(Side::Delta, L"string", customized, false) && LangText_isEmpty(customized))
              return Change{std::nullopt, id};
            // An empty text takes the customize text back; the empty string
            // itself does not stand over a base text.
            const bool emptied =
                clear || (entry.action == VKT_LANG_ACT_SET_STRING && !text.empty() && LangText_isEmpty(text));
            // Take a label whose base text is "OK", with the customize side reached. A clear
            // action, or a text that is not zero-length but means the empty string, is refused. A
            // zero-length text leaves emptied false and is reported as a customize change, because
            // SyncRecords then removes the customize string instead of storing an empty one.
            if (reached == Side::Delta && emptied && EmptyTextHidesBase(*record)) {
              // Only the first refusal of a list is kept, so the message names the first label
              // that cannot be emptied.
              if (refusal.empty()) refusal = EmptyTextRefusal(id, m_fullName);
              return Change{std::nullopt, id};
            }
            return Change{reached, id};
          }
          default: return Change{std::nullopt, id};
        }
      });
  // A refusal that XSidesOfList set itself takes precedence over the one collected from the
  // entries.
  if (sides.refusal.empty()) sides.refusal = refusal;
  return sides;
}

// Applies the entries in order to the live list, so each one sees the results of those before it:
// a label added by one entry can be given its string by the next. An entry that cannot apply is
// skipped and the rest still run. The result is success either way, so callers learn nothing about
// skipped entries from it.
VKT_RESULT CXLangItem::SyncRecords(const _VKT_LANG_SYNCINFO* records, std::uint32_t count) {
  if (!records) return VKT_SUCCESS;
  for (std::uint32_t n = 0; n < count; ++n) {
    const _VKT_LANG_SYNCINFO& entry = records[n];
    // An entry whose number names no side sets no side's string.
    const std::optional<Side> side = SideFromNumber(entry.labelSide[0]);
    const std::wstring id = plat::fromField(entry.id, 256);
    const std::wstring text = plat::fromField(entry.text, VKT_LANG_TEXT_UNITS);
    switch (entry.action) {
      case VKT_LANG_ACT_ADD_BEFORE:
      case VKT_LANG_ACT_ADD_AFTER: {
        // A new ID that the item holds already would replace that label's strings.
        if (text.empty() || GetLabelRecord(text)) break;
        // For an add, id is the neighbour and text is the new label's ID. With the neighbour at
        // index 2, adding before inserts at 2 and adding after at 3. An empty or unknown neighbour
        // gives -1, and the new label goes to the end.
        std::ptrdiff_t at = id.empty() ? -1 : _IndexOf(id);
        std::size_t position = m_records.size();
        if (at >= 0) position = static_cast<std::size_t>(at) + (entry.action == VKT_LANG_ACT_ADD_AFTER ? 1 : 0);
        _AddRecord(text, side, position);
        break;
      }
      case VKT_LANG_ACT_REMOVE: {
        const std::ptrdiff_t at = _IndexOf(id);
        if (at < 0) break;
        _RemoveRecord(static_cast<std::size_t>(at));
        break;
      }
      case VKT_LANG_ACT_RENAME: {
        const std::ptrdiff_t at = _IndexOf(id);
        if (at < 0 || text == id) break;
        if (text.empty() || GetLabelRecord(text)) break;  // never overwrite a label
        // Renamed labels go to the end; with SORT_RESOURCE the list is sorted
        // once after the whole change list (_FollowCategoryOrder).
        _RenameRecord(static_cast<std::size_t>(at), text);
        // The list holds pointers, so only the pointer moves and the record stays where it is.
        // Renaming A to D in [A, B, C] gives [B, C, D]. The rename has to come first, since the
        // erase makes the index point at another label.
        CLabelRecord* record = m_records[static_cast<std::size_t>(at)];
        m_records.erase(m_records.begin() + at);
        m_records.push_back(record);
        break;
      }
      case VKT_LANG_ACT_SET_STRING: {
        CLabelRecord* record = GetLabelRecord(id);
        if (!record || !side) break;
        // A zero-length text removes the string from that side, whereas clearing a translation
        // stores kLangEmptyText, which leaves a string in place.
        if (text.empty())
          record->RemoveAttribute(*side, L"string");
        else
          record->SetAttribute(*side, L"string", text);
        break;
      }
      case VKT_LANG_ACT_SET_REFERENCE: {
        if (text.empty() || !side) break;
        CLabelRecord* record = GetLabelRecord(id);
        if (!record) break;
        std::wstring value;
        // Here text is the ID of another label, whose string on the same side is copied once;
        // later edits of that label do not carry over. If no such label exists, value stays empty
        // and is written as it is.
        if (const CLabelRecord* source = GetLabelRecord(text)) source->GetAttribute(*side, L"string", value, true);
        record->SetAttribute(*side, L"string", value);
        break;
      }
      case VKT_LANG_ACT_CLEAR_TRANSLATION: {
        // The native language's strings are not cleared by this action; SidesOfChange reports no
        // change for the same case.
        if (m_native || !side) break;
        if (CLabelRecord* record = GetLabelRecord(id)) record->SetAttribute(*side, L"string", kLangEmptyText);
        break;
      }
      default:
        break;
    }
  }
  // Runs once after the whole list, because the entries above place labels only provisionally, and
  // it runs even if every entry was skipped.
  _FollowCategoryOrder();
  return VKT_SUCCESS;
}

// Rearranges the record pointers without adding or losing any. For records [C, A, X, B] and the
// category order [A, B, C] the result is [A, B, C, X]. Without a category the list is sorted by ID
// if m_sortResource is set, and otherwise left alone.
void CXLangItem::_FollowCategoryOrder() {
  IXLangCategory* category = GetCategory();
  if (!category) {
    if (m_sortResource) std::stable_sort(m_records.begin(), m_records.end(), _IdLessHeld);
    return;
  }
  std::vector<std::wstring> order;
  category->GetLabelOrder(m_langType, order);
  // The category's labels first, in its order; IDs it does not know (none
  // after a consistent change list) keep their order behind them.
  std::unordered_map<const CLabelRecord*, std::size_t> at;
  at.reserve(m_records.size());
  for (std::size_t i = 0; i < m_records.size(); ++i) at.emplace(m_records[i], i);
  std::vector<CLabelRecord*> records;
  records.reserve(m_records.size());
  for (const std::wstring& id : order) {
    // The category may list labels that this item does not hold; they are passed over.
    const CLabelRecord* record = GetLabelRecord(id);
    if (!record) continue;
    auto it = at.find(record);
    if (it == at.end()) continue;  // placed already
    records.push_back(m_records[it->second]);
    // The empty slot marks the record as placed, so the last loop picks up only the remaining
    // ones. Erasing it from the map keeps an ID that occurs twice in the order from placing its
    // record twice.
    m_records[it->second] = nullptr;
    at.erase(it);
  }
  for (CLabelRecord* record : m_records) {
    if (record) records.push_back(record);
  }
  m_records.swap(records);
}

// Renames labels where they stand: positions do not change and the category order is not applied
// again. A label whose new ID is taken keeps its old one, and the result is still true. Earlier
// renames in the loop count when later IDs are tested for a clash.
bool CXLangItem::ReplaceIdSegment(const std::wstring& oldName, const std::wstring& newName) {
  for (std::size_t i = 0; i < m_records.size(); ++i) {
    const std::wstring id = m_records[i]->GetID();
    if (!LangId_hasSegment(id, oldName)) continue;
    const std::wstring renamed = LangId_replaceSegment(id, oldName, newName);
    if (renamed == id || GetLabelRecord(renamed)) continue;  // never overwrite another label's strings
    _RenameRecord(i, renamed);
  }
  return true;
}

bool CXLangItem::RemoveIdSegment(const std::wstring& name) {
  std::vector<CLabelRecord*> kept;
  kept.reserve(m_records.size());
  for (CLabelRecord* record : m_records) {
    // The ID is read before the record is dropped. Until the swap below m_records still lists the
    // dropped pointers, so nothing in this loop may search labels through it. The kept labels stay
    // in their order.
    if (LangId_hasSegment(record->GetID(), name))
      m_store.Drop(record);
    else
      kept.push_back(record);
  }
  m_records.swap(kept);
  return true;
}
