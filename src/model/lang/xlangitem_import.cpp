// CXLangItem: taking over strings from outside. An item file of the same
// language (another project's, or a translator's copy) is read into a
// temporary item restricted to this item's labels and copied over; the rows
// of a translation CSV come in as one text per label ID.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "libcommon/wformat.h"
#include "model/lang/lang_text.h"
#include "model/lang/xlangcate_csv.h"
#include "model/lang/xlangitem.h"

VKT_RESULT CXLangItem::_ImportItemFile(const std::wstring& file, bool delta) {
  std::int32_t type = VKT_LANG_TYPE_COMMON;
  const VKT_RESULT probe = IsNTFile(file);
  if (VKT_FAILED(probe)) return VKT_ERR_UNSUCCESSFUL;
  if (probe == VKT_SUCCESS_YES) {
    type = VKT_LANG_TYPE_NT;
  } else {
    std::wstring code;
    const VKT_RESULT read = ReadFileLangCode(file, code);
    if (read != VKT_SUCCESS) {
      OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR, vkt::wformat(L"[%s]:  Invalid import file!\r\n", GetName()),
                    true);
      return VKT_FAILED(read) ? read : VKT_ERR_UNSUCCESSFUL;
    }
    if (code != m_langCode) {
      OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR,
                    vkt::wformat(L"[%s]:  Error language code in import file!\r\n", GetName()), true);
      return VKT_ERR_UNSUCCESSFUL;
    }
  }

  auto source = std::make_unique<CXLangItem>(L"\\project\\lang\\import", GetParentContext(), type, m_native);
  const std::vector<std::wstring> ids = GetIdList();
  if (source->Load(file, &ids) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;

  for (const std::wstring& id : ids) {
    std::wstring text;
    if (!source->GetLabelAttribute(delta ? Side::Active : Side::Base, id, L"string", text)) continue;
    if (LangText_isEmpty(text)) continue;
    if (m_wcCode && !LangText_isEscaped(text))
      text = LangText_encode(text);
    else if (!m_wcCode && LangText_isEscaped(text))
      text = LangText_decode(text);

    if (!delta) {
      SetLabelString(Side::Base, id, text);
      continue;
    }
    CLabelRecord* record = GetLabelRecord(id);
    if (!record) continue;
    if (record->HasDelta()) {
      record->SetAttribute(Side::Delta, L"string", text);
      continue;
    }
    // A text equal to the base one is no customer change.
    std::wstring base;
    record->GetAttribute(Side::Base, L"string", base, false);
    if (base != text) record->SetAttribute(Side::Delta, L"string", text);
  }
  return VKT_SUCCESS;
}

namespace {

// g_ImportMissingIDs as a set: an item's failures are looked up in it instead
// of the list being walked once for every item of every project of an import.
// Only ImportCSV appends to the list; the user interface empties it between
// the passes of an import, which the index tells by the list's size and last
// ID, and then starts over.
struct MissingIdIndex {
  std::unordered_set<std::wstring> ids;
  std::size_t indexed = 0;  // the first `indexed` IDs of the list are in `ids`
  std::wstring last;        // the last of them
};

MissingIdIndex& missingIdIndex() {
  static MissingIdIndex index;
  if (g_ImportMissingIDs.size() < index.indexed ||
      (index.indexed > 0 && g_ImportMissingIDs[index.indexed - 1] != index.last)) {
    index.ids.clear();
    index.indexed = 0;
  }
  for (; index.indexed < g_ImportMissingIDs.size(); ++index.indexed) index.ids.insert(g_ImportMissingIDs[index.indexed]);
  if (index.indexed > 0) index.last = g_ImportMissingIDs[index.indexed - 1];
  return index;
}

}  // namespace

// An item over a base table saves only its customize side, and its export
// leaves the cell of a label it does not customize empty: a label shown from
// the base takes a cell's text as its customize text when it changes what
// the label shows; an empty cell or the base text itself changes nothing.
void CXLangItem::_ImportCustomizeCell(CLabelRecord& record, std::wstring_view cell, bool escape) {
  if (cell.empty()) return;
  if (escape)
    record.SetStringAsEscape(Side::Delta, cell);
  else
    record.SetAttribute(Side::Delta, L"string", cell);
  std::wstring base, delta;
  record.GetAttribute(Side::Base, L"string", base, false);
  record.GetAttribute(Side::Delta, L"string", delta, false);
  if (delta == base) record.RemoveAttribute(Side::Delta, L"string");
}

VKT_RESULT CXLangItem::ImportCSV(const std::vector<std::wstring>& ids,
                                  const std::vector<std::optional<std::wstring_view>>& cells, bool escape) {
  std::vector<const std::wstring*> failed;
  // The rows of an exported table come in the order of the item's labels
  // (one record per ID): the label after the last one met in that order is
  // tried first, so such a table walks the labels in order instead of one
  // look-up each, which costs more, per label, the more labels the solution
  // holds. A row out of that order is looked up.
  std::string key;
  std::size_t next = 0;
  const bool customize = HasDeltaFile();
  for (std::size_t i = 0; i < ids.size() && i < cells.size(); ++i) {
    if (!cells[i]) continue;
    const std::string_view wanted = CLabelRecord::KeyOf(ids[i], key);
    CLabelRecord* record = nullptr;
    if (next < m_records.size() && m_records[next]->Key() == wanted)
      record = m_records[next++];
    else
      record = _FindKey(wanted);
    if (!record) {
      failed.push_back(&ids[i]);
      continue;
    }
    if (customize && !record->HasDelta()) {
      _ImportCustomizeCell(*record, *cells[i], escape);
      continue;
    }
    // An empty cell clears the label's string.
    if (cells[i]->empty())
      record->SetAttribute(Side::Active, L"string", kLangEmptyText);
    else if (escape)
      record->SetStringAsEscape(Side::Active, *cells[i]);
    else
      record->SetAttribute(Side::Active, L"string", *cells[i]);
  }
  // The IDs this item lacks join the missing list once each, in order. The
  // list grows over every item and project of an import: each failure is one
  // look-up in its index, and the list is never walked or copied.
  if (!failed.empty()) {
    MissingIdIndex& index = missingIdIndex();
    for (const std::wstring* id : failed) {
      if (!index.ids.insert(*id).second) continue;
      g_ImportMissingIDs.push_back(*id);
      index.indexed = g_ImportMissingIDs.size();
      index.last = *id;
    }
  }
  // A save that fails is the answer: the strings are in memory only.
  const VKT_RESULT saved = Save(nullptr);
  return VKT_FAILED(saved) ? saved : VKT_SUCCESS;
}
