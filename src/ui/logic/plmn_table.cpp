/*
 * Turns a node's operator entries into rows of text cells, applies in-place edits to them and
 * builds entries from them again. Load fills the rows and clears the modified flag; ApplyEdit, Add
 * and Delete change rows and raise the flag through SetModified; Save does its work while the flag
 * is up. Each row carries a key computed from its MCC and MNC cells, which serves both for sorting
 * and for refusing duplicates, so an edit of either cell has to renew it. Cells 6 to 8 and 9 to 11
 * are two local blocks of language, long name and short name.
 */
#include "ui/logic/plmn_table.h"

#include <algorithm>
#include <cwctype>

#include "client/client.h"
#include "libcommon/langcode.h"
#include "platform/text.h"
#include "ui/logic/stringutllib.h"

namespace vkt::ui {

namespace {

// Cuts the text to N - 1 characters, which keeps one place of the field for the terminator.
template <std::size_t N>
void plmnPut(WCHAR (&field)[N], const std::wstring& text) {
  plat::copyToField(field, N, text.substr(0, N - 1));
}

template <std::size_t N>
std::wstring get(const WCHAR (&field)[N]) {
  return plat::fromField(field, N);
}

// A code the language table does not list gives an empty string, which Load takes as the sign to
// show the code itself.
std::wstring languageIdOf(const std::wstring& code) {
  std::wstring id;
  return LangCode_getCodeByName(code, id) == VKT_SUCCESS ? id : std::wstring();
}

std::wstring languageCodeOf(const std::wstring& id) {
  std::wstring code;
  return LangCode_getNameByCode(id, code) == VKT_SUCCESS ? code : std::wstring();
}

}  // namespace

const std::array<PlmnColumn, kPlmnColumns>& PlmnColumns() {
  static const std::array<PlmnColumn, kPlmnColumns> columns = {{
      {L"Format", 50},
      {L"Country Init", 40},
      {L"MCC", 38},
      {L"MNC", 38},
      {L"Default Name (long)", 115},
      {L"Default Name (short)", 115},
      {L"Local Language ID 1", 115},
      {L"Local Name (long) 1", 115},
      {L"Local Name (short) 1", 115},
      {L"Local Language ID 2", 115},
      {L"Local Name (long) 2", 115},
      {L"Local Name (short) 2", 115},
  }};
  return columns;
}

// Skips leading blanks, takes one sign and stops at the first character that is not a digit: "
// 12ab" gives 12, "-5" gives -5, and a text without digits gives 0.
std::int32_t PlmnNumber(const std::wstring& text) {
  std::size_t i = 0;
  while (i < text.size() && std::iswspace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    value = value * 10 + (text[i] - L'0');
    // Holding the value at the 32-bit maximum in each round also keeps the next multiplication by
    // 10 within 64 bits, however long the text is.
    if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;  // far beyond any operator number
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

// MCC 460 with MNC 01 gives 460 x 1000 + 1 = 460001. Leading zeros do not count, so MNC 1 and 01
// make the same key. The sum is done in 64 bits because the product can exceed 32.
std::int32_t PlmnKey(const std::wstring& mcc, const std::wstring& mnc) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(PlmnNumber(mcc)) * 1000 + PlmnNumber(mnc));
}

Side PlmnTable::ReadEditMode(CXSolutionRoot* root) {
  _VKT_FILE_CONTEXT context{};
  if (Project_getContext(Solution_rootNode(root), context) != VKT_SUCCESS) return Side::Base;
  return get(context.deltaFolder).empty() ? Side::Base : Side::Delta;
}

bool PlmnTable::Load(CXSolutionRoot* root, const std::wstring& node) {
  node_ = node;
  editMode_ = ReadEditMode(root);
  rows_.clear();
  // Set directly and not through SetModified, so loading does not call onModified.
  modified_ = false;
  std::vector<_VKT_PLMN_ITEMINFO> entries;
  if (PLMNItem_getItemAll(Solution_rootNode(root), node, entries) != VKT_SUCCESS) return true;  // an empty table
  CStringUtlLib esc;
  for (const _VKT_PLMN_ITEMINFO& e : entries) {
    PlmnRow row;
    // Fills cells 0 to 5; the other six start out empty and are filled by the loop over the two
    // local blocks.
    row.cells = {kPlmnFormat, get(e.country_init), get(e.mcc), get(e.mnc), get(e.ename_long), get(e.ename_short)};
    for (int b = 0; b < 2; ++b) {
      const _VKT_PLMN_LOCALINFO& local = e.local_info[b];
      const std::wstring code = get(local.code_iso639);
      // Block 0 starts at cell 6 and block 1 at cell 9; the names follow at +1 and +2.
      std::wstring& language = row.cells[static_cast<std::size_t>(6 + 3 * b)];
      language = languageIdOf(code);
      // Keeps the raw code both in the cell and in unlistedCodes, so BuildEntries can recognise it
      // and write it back unchanged.
      if (language.empty() && !code.empty()) language = row.unlistedCodes[static_cast<std::size_t>(b)] = code;
      esc.EscStrToUnicode(row.cells[7 + 3 * b], get(local.lname_long));
      esc.EscStrToUnicode(row.cells[8 + 3 * b], get(local.lname_short));
    }
    row.key = PlmnKey(row.cells[2], row.cells[3]);
    rows_.push_back(std::move(row));
  }
  Sort();
  return true;
}

void PlmnTable::Sort() {
  // The sort is stable, so loaded rows that share a key keep their order.
  std::stable_sort(rows_.begin(), rows_.end(), [](const PlmnRow& a, const PlmnRow& b) { return a.key < b.key; });
}

void PlmnTable::SetModified(bool modified) {
  modified_ = modified;
  // Runs on each call, also when the flag already had this value.
  if (onModified) onModified(modified);
}

// The cells open in a chain: a local name needs the language of its block, and the second language
// needs the first. ApplyEdit clears the dependent cells to match. Column 0 has no editor.
PlmnEditor PlmnTable::EditorFor(int row, int column) const {
  if (editMode_ == Side::Delta || row < 0 || row >= static_cast<int>(rows_.size())) return PlmnEditor::None;
  const auto& cells = rows_[static_cast<std::size_t>(row)].cells;
  switch (column) {
    case 1: case 4: case 5: return PlmnEditor::Text;
    case 2: case 3: return PlmnEditor::Digits;
    case 6: return PlmnEditor::Language;
    case 7: case 8: return cells[6].empty() ? PlmnEditor::None : PlmnEditor::Text;
    case 9: return cells[6].empty() ? PlmnEditor::None : PlmnEditor::Language;
    case 10: case 11: return cells[9].empty() ? PlmnEditor::None : PlmnEditor::Text;
    default: return PlmnEditor::None;
  }
}

std::vector<std::wstring> PlmnTable::LanguageChoices() {
  std::vector<std::wstring> list;
  LangCode_getList(list);
  // A list this long gives no choices at all, not even the blank.
  if (list.size() > 1024) return {};
  list.push_back(L" ");
  return list;
}

bool PlmnTable::keyUsedByOther(int row, std::int32_t key) const {
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
    if (i != row && rows_[static_cast<std::size_t>(i)].key == key) return true;
  }
  return false;
}

std::wstring PlmnTable::ApplyEdit(int row, int column, std::wstring text) {
  if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 || column >= kPlmnColumns) return {};
  PlmnRow& r = rows_[static_cast<std::size_t>(row)];
  // Cut before the comparison below, so a text that differs from the cell only after the 30th
  // character is no change.
  if (column == 7 || column == 8 || column == 10 || column == 11) text = text.substr(0, kPlmnLocalNameChars);
  if (text == r.cells[static_cast<std::size_t>(column)].substr(0, 1023)) return {};
  SetModified(true);
  switch (column) {
    case 2:
    case 3: {
      // Combines the new text with the row's other cell. With MCC 460, changing the MNC from 01 to
      // 02 gives 460002; if another row has that key, the return leaves cells and key as they
      // were. The row stays in its place until the next Sort.
      const std::int32_t key = column == 2 ? PlmnKey(text, r.cells[3]) : PlmnKey(r.cells[2], text);
      if (keyUsedByOther(row, key)) return L"MCC + MNC existed!";
      r.cells[0] = kPlmnFormat;
      r.key = key;
      break;
    }
    case 6:
      if (text == L" ") text.clear();
      // Goes on through cell 11 because the second block may not be filled without a first
      // language; any change of the first language therefore empties both blocks' names.
      for (int c = 7; c <= 11; ++c) r.cells[static_cast<std::size_t>(c)].clear();
      break;
    case 9:
      if (text == L" ") text.clear();
      r.cells[10].clear();
      r.cells[11].clear();
      break;
    default:
      break;
  }
  r.cells[static_cast<std::size_t>(column)] = std::move(text);
  return {};
}

std::wstring PlmnTable::Add() {
  // A new row has MCC and MNC "0" and so key 0. Refusing while such a row exists allows one
  // unedited row at a time and keeps keys from colliding.
  if (std::any_of(rows_.begin(), rows_.end(), [](const PlmnRow& r) { return r.key == 0; })) {
    return L"Please modify new data MCC/MNC, before add!";
  }
  PlmnRow row;
  row.cells[0] = kPlmnFormat;
  row.cells[1] = row.cells[2] = row.cells[3] = L"0";
  rows_.push_back(std::move(row));
  SetModified(true);
  return {};
}

std::wstring PlmnTable::DeletePrompt(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
  const PlmnRow& r = rows_[static_cast<std::size_t>(row)];
  if (r.cells[2].empty()) return {};
  return L"Delete " + r.cells[2] + L" - " + r.cells[3] + L" ?";
}

void PlmnTable::Delete(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  rows_.erase(rows_.begin() + row);
  SetModified(true);
}

// The reverse of Load: languages go back to codes and names back to escape text, in the current
// row order.
std::vector<_VKT_PLMN_ITEMINFO> PlmnTable::BuildEntries() const {
  CStringUtlLib esc;
  std::vector<_VKT_PLMN_ITEMINFO> entries;
  for (const PlmnRow& r : rows_) {
    _VKT_PLMN_ITEMINFO e{};
    plmnPut(e.country_init, r.cells[1]);
    plmnPut(e.mcc, r.cells[2]);
    plmnPut(e.mnc, r.cells[3]);
    plmnPut(e.ename_long, r.cells[4]);
    plmnPut(e.ename_short, r.cells[5]);
    const bool unicode = plat::equalsNoCase(r.cells[0].substr(0, 31), kPlmnFormat);
    for (int b = 0; b < 2; ++b) {
      _VKT_PLMN_LOCALINFO& local = e.local_info[b];
      const std::wstring& language = r.cells[static_cast<std::size_t>(6 + 3 * b)];
      std::wstring code = languageCodeOf(language);
      // No listed language matched; if the cell still shows the code that Load kept for this
      // block, that code is stored as it was.
      if (code.empty() && language == r.unlistedCodes[static_cast<std::size_t>(b)]) code = language;
      plmnPut(local.code_iso639, code);
      for (int n = 0; n < 2; ++n) {
        const std::wstring& cell = r.cells[static_cast<std::size_t>(7 + 3 * b + n)];
        std::wstring stored = cell;
        // Names are escaped only in rows whose format cell matches kPlmnFormat, ignoring case;
        // other rows store them as typed.
        if (unicode && !cell.empty()) esc.UnicodeToEscStr(cell, stored, 256);
        plmnPut(n == 0 ? local.lname_long : local.lname_short, stored);
      }
    }
    entries.push_back(e);
  }
  return entries;
}

bool PlmnTable::Save(CXSolutionRoot* root) {
  if (!modified_) return true;
  // Sorted first so that the entries go out in key order. If either call below fails, the flag
  // stays up and a later Save sends everything again.
  Sort();
  if (PLMNItem_setItemAll(Solution_rootNode(root), node_, BuildEntries()) != VKT_SUCCESS) return false;
  if (PLMNItem_save(Solution_rootNode(root), node_) != VKT_SUCCESS) return false;
  SetModified(false);
  return true;
}

}  // namespace vkt::ui
