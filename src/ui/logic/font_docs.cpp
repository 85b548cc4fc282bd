/*
 * Holds the editable copies behind the font item editor and the Font Type Manager. Load fills a
 * copy through the FontItem and FontCate calls, the edit methods change only that copy and mark it
 * modified, and Save writes it back. In the category document the Check methods change nothing and
 * the edit methods do not repeat the checks, so a caller runs the matching check first. Saving the
 * category also builds a map of types per font, in the form that the font item's RefreshFontTypes
 * takes.
 */
#include "ui/logic/font_docs.h"

#include <algorithm>
#include <cwctype>

#include "client/client.h"
#include "libcommon/comm_record_fields.h"
#include "libcommon/xmldom.h"
#include "platform/text.h"
#include "ui/logic/engine_item_docs.h"
#include "ui/logic/font_glyphs.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/stringutllib.h"

namespace vkt::ui {

namespace {

using vkt_record_fields::field;

bool fontHasNoCase(const std::deque<std::wstring>& list, const std::wstring& name) {
  return std::any_of(list.begin(), list.end(), [&](const std::wstring& s) { return plat::equalsNoCase(s, name); });
}

std::wstring cut255(const std::wstring& text) { return text.substr(0, 255); }

std::wstring nameAfterLastBackslash(const std::wstring& path) {
  const std::size_t at = path.rfind(L'\\');
  return at == std::wstring::npos ? path : path.substr(at + 1);
}

}  // namespace

std::optional<Side> ReadFontEditMode(CXSolutionRoot* root) {
  _VKT_FILE_CONTEXT context{};
  if (Project_getContext(Solution_rootNode(root), context) != VKT_SUCCESS) return std::nullopt;
  return field(context.deltaFolder).empty() ? Side::Base : Side::Delta;
}

// ----- font item ---------------------------------------------------------------------------------

FontFormat ParseFontFormat(const std::wstring& text) {
  FontFormat f;
  std::int32_t value = CStringUtlLib().HexStrToInt(text);
  // Both kinds end in the bits 01, so adding one for auto-blank sets bit 2 and clears bit 1. Thus
  // 0x12 is read as auto-blank and taken back to 0x11, proportional, and 0x02 goes back to 0x01,
  // fixed.
  if (value > 0 && (value & 2) != 0) {
    f.autoBlank = true;
    value -= 1;
  }
  f.proportional = value == 0x11;
  f.fixed = value == 0x01;
  return f;
}

std::wstring FontFormatText(bool fixed, bool proportional, bool autoBlank) {
  std::int32_t value = 0xF0;
  if (fixed) value = 0x01;
  // Tested second, so proportional wins if both flags are set.
  if (proportional) value = 0x11;
  // The value for neither kind stays untouched, since one more would no longer read back as that
  // value.
  if (value != 0xF0 && autoBlank) value += 1;
  std::wstring out;
  CStringUtlLib().IntToHexStr(value, out, 16);
  return out;
}

bool FontItemDoc::Load(CXSolutionRoot* root, const std::wstring& node) {
  node_ = node;
  editMode_ = ReadFontEditMode(root);
  modified_ = false;
  languages_.clear();
  fontTypes_.clear();
  CXResBase* base = Solution_rootNode(root);
  // The calls stop at the first failure, which leaves the parts after it unread. The lists were
  // emptied above, but the data block is not, so it can still hold the previous item's values.
  return FontItem_GetDataBlock(base, node, block_) && FontItem_GetFontLang(base, node, languages_) &&
         FontCate_GetSupportFontType(base, node, fontTypes_);
}

bool FontItemDoc::Save(CXSolutionRoot* root) {
  if (!modified_) return true;
  CXResBase* base = Solution_rootNode(root);
  // A failure part way does not undo the earlier calls: the model may already hold the new block
  // or languages while the document stays modified, so a later Save sends everything again.
  if (!FontItem_SetDataBlock(base, node_, block_) || !FontItem_SetFontLang(base, node_, languages_) ||
      !FontItem_Save(base, node_)) {
    return false;
  }
  SetModified(false);
  return true;
}

void FontItemDoc::Clear() {
  languages_.clear();
  fontTypes_.clear();
}

void FontItemDoc::SetModified(bool modified) {
  // The callback runs only when the state flips, so a run of edits reports a single change.
  const bool changed = modified_ != modified;
  modified_ = modified;
  if (changed && onModified) onModified(modified);
}

void FontItemDoc::modify() { SetModified(true); }

void FontItemDoc::SetDataBlock(const _VKT_FONT_DATABLOCK& block) {
  block_ = block;
  modify();
}

std::wstring FontItemDoc::Field(const WCHAR* field, std::size_t units) const { return plat::fromField(field, units); }

void FontItemDoc::CollectProperties(const std::wstring& description, bool fixed, bool proportional, bool clientMode,
                                    bool autoBlank) {
  // The edits go into a copy of the whole block, so fields without a control keep their values.
  // The document becomes modified even if the controls hold what was read.
  _VKT_FONT_DATABLOCK block = block_;
  // The cut to 1023 units leaves room for the terminator in the field of 1024.
  plat::copyToField(block.Description, 1024, description.substr(0, 1023));
  // A format of neither kind (empty, 0x00, 0xf0) checks no spacing button
  // and stays as it was read until the user picks one.
  if (fixed || proportional) plat::copyToField(block.format, 32, FontFormatText(fixed, proportional, autoBlank));
  block.ec = clientMode ? 1 : 0;
  SetDataBlock(block);
}

void FontItemDoc::AddLanguages(const std::vector<std::wstring>& names) {
  for (const std::wstring& name : names) {
    // The list grows as the loop runs, so a name given twice in one call is also added once.
    if (fontHasNoCase(languages_, name)) continue;
    languages_.push_back(name);
    modify();
  }
}

std::wstring FontItemDoc::RemoveLanguage(const std::wstring& name, std::size_t count) {
  // The last entry is judged by the number the caller shows, not by the size of languages_. A name
  // that is not found also returns the empty text, without marking the document.
  if (count == 1) return kLastLanguageText;
  const auto it = std::find_if(languages_.begin(), languages_.end(),
                               [&](const std::wstring& s) { return plat::equalsNoCase(s, name); });
  if (it != languages_.end()) {
    languages_.erase(it);
    modify();
  }
  return {};
}

bool FontItemDoc::RefreshFontTypes(const FontTypeMap& map) {
  const auto entry = map.find(nameAfterLastBackslash(node_));
  if (entry == map.end()) return false;
  const std::deque<std::wstring>& types = entry->second;
  // The lists differ when their sizes do or when an old type is gone. Order alone is no change: A,
  // B against B, A keeps the old list and returns false.
  const bool changed = types.size() != fontTypes_.size() ||
                       std::any_of(fontTypes_.begin(), fontTypes_.end(), [&](const std::wstring& old) {
                         return std::find(types.begin(), types.end(), old) == types.end();
                       });
  // Types belong to the category: taking them never makes the item modified.
  if (changed) fontTypes_ = types;
  return changed;
}

std::wstring FontItemDoc::FontBitmapPath(CXSolutionRoot* root) const {
  std::wstring full;
  if (!FontItem_getFontFullPath(Solution_rootNode(root), node_, full)) return {};
  return FontBitmapPathOf(full);
}

// ----- font types -----------------------------------------------------------------------------------

bool FontCateDoc::Load(CXSolutionRoot* root, const std::wstring& category) {
  category_ = category;
  CXResBase* base = Solution_rootNode(root);
  typeList_.clear();
  if (!FontCate_GetFontTypeList(base, category, typeList_)) return false;
  types_.clear();
  for (const std::wstring& type : typeList_) {
    std::deque<std::wstring> fonts;
    if (!FontCate_GetSupportFont(base, category, type, fonts)) return false;
    for (std::wstring& f : fonts) f = cut255(f);
    // The map key is cut to 255 units, while typeList_ keeps the name as the model gave it.
    types_[cut255(type)] = std::move(fonts);
  }
  std::vector<_VKT_NODE_INFO> nodes;
  if (!FontCate_GetItemNodes(base, category, nodes)) return false;
  fonts_.clear();
  CStringUtlLib hex;
  for (const _VKT_NODE_INFO& node : nodes) {
    const std::wstring full = field(node.fullName);
    _VKT_FONT_DATABLOCK block{};
    if (!FontItem_GetDataBlock(base, full, block)) return false;
    // A node whose full name has no "\" is not listed as a font, although its data block must
    // still be readable for the load to succeed.
    if (full.find(L'\\') == std::wstring::npos) continue;
    FontDocInfo info;
    info.name = cut255(nameAfterLastBackslash(full));
    const std::wstring width = field(block.width), height = field(block.height);
    if (!width.empty() || !height.empty()) {
      info.width = width;
      info.height = height;
    }
    const std::wstring start = field(block.row_start), count = field(block.row_cont_num);
    if (!start.empty() || !count.empty()) {
      info.firstRow = cut255(start);
      hex.IntToHexStr(hex.HexStrToInt(start) + hex.HexStrToInt(count), info.lastRow, 16);
    }
    // The move is only a cast until the assignment runs, so info.name is still intact when it is
    // used as the key.
    fonts_[info.name] = std::move(info);
  }
  return true;
}

bool FontCateDoc::Save(CXSolutionRoot* root, const std::function<void(const FontTypeMap&)>& refresh) {
  if (!modified_) return true;
  CXResBase* base = Solution_rootNode(root);
  if (!FontCate_SetFontTypeList(base, category_, typeList_)) return false;
  for (const auto& [type, fonts] : types_) {
    if (!FontCate_SetSupportFont(base, category_, type, fonts)) return false;
  }
  // The refresh comes before the category's file is written, so its receiver already has the new
  // types if that last step fails; the document then stays modified.
  if (refresh) refresh(BuildFontTypeMap());
  if (!FontCate_saveAll(base, category_)) return false;
  modified_ = false;
  return true;
}

// Only the lists are emptied; the category name and the modified state remain as they were.
void FontCateDoc::Close() {
  typeList_.clear();
  fonts_.clear();
  types_.clear();
}

std::deque<std::wstring> FontCateDoc::FontsOf(const std::wstring& type) const {
  const auto it = types_.find(type);
  return it == types_.end() ? std::deque<std::wstring>{} : it->second;
}

// The ID must have passed CheckNewType: a name already present would get a second list entry and
// lose its assigned fonts.
bool FontCateDoc::AddFontType(const std::wstring& type) {
  typeList_.push_back(type);
  types_[cut255(type)] = {};
  modified_ = true;
  return true;
}

// CheckRemove has to come first, because nothing here stops a font from losing its last type.
bool FontCateDoc::RemoveFontType(const std::wstring& type) {
  const auto it = std::find(typeList_.begin(), typeList_.end(), type);
  if (it != typeList_.end()) typeList_.erase(it);
  types_.erase(type);
  modified_ = true;
  return true;
}

bool FontCateDoc::AssignFont(const std::wstring& type, const std::wstring& font) {
  const auto it = types_.find(type);
  // An unknown type receives nothing, yet the document still becomes modified. A font already in
  // the list would be entered twice, which CheckAssign prevents.
  if (it != types_.end()) it->second.push_back(cut255(font));
  modified_ = true;
  return true;
}

bool FontCateDoc::UnassignFont(const std::wstring& type, const std::wstring& font) {
  const auto it = types_.find(type);
  if (it != types_.end()) {
    const auto f = std::find(it->second.begin(), it->second.end(), font);
    if (f != it->second.end()) it->second.erase(f);
  }
  modified_ = true;
  return true;
}

bool FontCateDoc::MoveFontType(int from, int to) {
  const int count = static_cast<int>(typeList_.size());
  if (from < 0 || to < 0 || from >= count || to >= count) return false;
  const std::wstring name = typeList_[static_cast<std::size_t>(from)];
  typeList_.erase(typeList_.begin() + from);
  // Erasing an earlier row shifts the target up by one. With A, B, C, D, moving 0 to 2 erases A,
  // lowers the target to 1 and gives B, A, C, D: the name lands just before the row it was dropped
  // on. Since `to` must be an existing row, an upper row cannot be moved behind the last one.
  if (to > from) --to;
  typeList_.insert(typeList_.begin() + to, name);
  modified_ = true;
  return true;
}

// The pointer leads into fonts_, so it must not be kept across Load or Close.
const FontDocInfo* FontCateDoc::FindFont(const std::wstring& font) const {
  const auto it = fonts_.find(font);
  return it == fonts_.end() ? nullptr : &it->second;
}

bool FontCateDoc::HasOtherFontType(const std::wstring& font) const {
  // A font the category does not know has no other type here, even if several type lists name it.
  if (!HasFont(font)) return false;
  int holders = 0;
  for (const auto& [type, fonts] : types_) {
    if (std::find(fonts.begin(), fonts.end(), font) != fonts.end()) ++holders;
  }
  return holders >= 2;
}

FontTypeMessage FontCateDoc::CheckNewType(const std::wstring& typed, std::wstring& id) const {
  std::size_t first = 0, last = typed.size();
  while (first < last && std::iswspace(typed[first])) ++first;
  while (last > first && std::iswspace(typed[last - 1])) --last;
  // The trimmed text is handed back before any check, so `id` is set on a refusal too.
  id = typed.substr(first, last - first);
  if (id.empty()) return {L"Font Type ID can not be empty!", L"Warning"};
  const auto allowed = [](wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'_';
  };
  if (!std::all_of(id.begin(), id.end(), allowed)) return {L"Font Type ID only contains [A-Z,a-z,0-9,'_'].", L"Warning"};
  // The category keeps no longer name (its rule refuses the whole list at
  // OK): said here, by the name's beginning and the limit.
  if (const std::wstring fault = XmlDom_listValueFault(id, kVktFontTypeNameUnits); !fault.empty())
    return {L"The Font Type ID \"" + XmlDom_valueForMessage(id) + L"\" cannot be used: " + fault + L".", L"Warning"};
  // IDs that differ only in case count as the same, so "Main" is refused beside "MAIN".
  if (fontHasNoCase(typeList_, id)) return {L"This Font Type ID has been used!", L"Error"};
  return {};
}

FontTypeMessage FontCateDoc::CheckRemove(const std::wstring& type) const {
  std::wstring lines;
  for (const std::wstring& font : FontsOf(type)) {
    // The type itself is among the holders counted, so a font blocks the removal unless at least
    // one further type holds it. All blocking fonts are gathered into one message.
    if (!HasOtherFontType(font)) lines += L"\n" + font;
  }
  if (lines.empty()) return {};
  return {L"This font type is the only one for the following font:" + lines + L"\n\nThus you can not remove it!",
          L"Information"};
}

FontTypeMessage FontCateDoc::CheckAssign(const std::wstring& type, const std::wstring& font) const {
  const std::deque<std::wstring> assigned = FontsOf(type);
  if (!assigned.empty()) {
    const FontDocInfo* first = FindFont(assigned.front());
    const FontDocInfo* added = FindFont(font);
    // Fonts with and without a size may not share a type. Comparing with the first assigned font
    // is enough as long as each addition passed this check; if either font is unknown, the
    // comparison is skipped.
    if (first != nullptr && added != nullptr && first->Unsized() != added->Unsized()) {
      return {L"Invalid font type for " + font + L".", L"Error"};
    }
  }
  if (std::find(assigned.begin(), assigned.end(), font) != assigned.end()) {
    return {L"This Font has been assigned to current Font Type already!", L"Error"};
  }
  return {};
}

FontTypeMessage FontCateDoc::CheckUnassign(const std::wstring& type, const std::wstring& font) const {
  // Unlike in CheckRemove, a font unknown to the category is let through, so a stale name can be
  // taken off a type.
  if (HasFont(font) && !HasOtherFontType(font)) {
    return {L"One font must have at least one font type!\n" + font + L" only have " + type +
                L".\nThus remove action is failed.",
            L"Information"};
  }
  return {};
}

FontTypeMap FontCateDoc::BuildFontTypeMap() const {
  FontTypeMap map;
  for (const auto& [font, info] : fonts_) {
    // The entry is made before any type is looked at, so a font without types gets an empty list.
    // RefreshFontTypes can then tell "no types" from a font missing in the map. The types follow
    // the sorted order of types_, not the order set in the manager.
    std::deque<std::wstring>& holders = map[font];
    for (const auto& [type, fonts] : types_) {
      if (std::find(fonts.begin(), fonts.end(), font) != fonts.end()) holders.push_back(type);
    }
  }
  return map;
}

}  // namespace vkt::ui
