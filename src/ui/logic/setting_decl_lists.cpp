/*
 * Prepares what a declaration editor offers and checks: type and input module lists, default input
 * types, array dimensions and compile options. Model data comes through the ISettingCalls that the
 * caller passes in, so a fake can stand behind nearly all of it. For compile options,
 * EditSettingCompileOptions turns the text into units, lets a dialog callback change them, and
 * merges the outcome back into the text.
 */
#include "ui/logic/setting_decl_lists.h"

#include <algorithm>
#include <deque>

#include "client/client_comm.h"
#include "platform/text.h"

namespace vkt::ui {

namespace {

// Position matters: SettingInputTypeList uses entry k to fill place k, so a new name in the middle
// would shift those after it.
constexpr std::array<const wchar_t*, 14> kInputModuleNames = {
    L"string", L"numeric",  L"bool",     L"languageid", L"textid",             L"predefine_image_hash",
    L"predefine_melody_hash", L"enum",  L"date",       L"time",               L"datetime",
    L"password",              L"predefine_image_url",  L"predefine_melody_url",
};

// The option list of a text: blanks removed, split at commas, empty pieces
// dropped; nothing for an empty text.
std::vector<std::wstring> splitOptions(const std::wstring& text) {
  std::vector<std::wstring> list;
  commSplitCompileOptionText(text, list);
  // Without this an empty piece would become a unit with an empty option name.
  list.erase(std::remove(list.begin(), list.end(), std::wstring()), list.end());
  return list;
}

}  // namespace

// Returns the same array each time, which lets SettingTypeList take begin and end from separate
// calls.
const std::array<const wchar_t*, kSettingBasicTypeCount>& SettingBasicTypes() {
  static const std::array<const wchar_t*, kSettingBasicTypeCount> types = {
      L"boolean", L"u8", L"u16", L"u32", L"u64", L"s8", L"s16", L"s32", L"s64"};
  return types;
}

// Matches exact case, so "U8" is not a basic type.
bool IsSettingBasicTypeName(const std::wstring& type) {
  const auto& basic = SettingBasicTypes();
  return std::find(basic.begin(), basic.end(), type) != basic.end();
}

std::vector<std::wstring> SettingTypeList(ISettingCalls& calls, const std::wstring& category) {
  std::vector<std::wstring> list(SettingBasicTypes().begin(), SettingBasicTypes().end());
  std::deque<std::wstring> types;
  // The result is not tested; if types stays empty, the list is just the basic types.
  calls.cateGetDataTypeList(category, types);
  std::vector<std::wstring> sorted(types.begin(), types.end());
  // Sorted by UTF-16 code unit, which for text outside the supplementary
  // planes is the order of the code points as well.
  std::sort(sorted.begin(), sorted.end(), [](const std::wstring& a, const std::wstring& b) {
    // A character such as U+1F600 starts with unit D83D and so sorts before U+FF01, although its
    // code point is higher. Case counts: "Z" comes before "a".
    return plat::toUtf16(a) < plat::toUtf16(b);
  });
  list.insert(list.end(), sorted.begin(), sorted.end());
  return list;
}

std::vector<std::wstring> SettingInputTypeList(ISettingCalls& calls, const std::wstring& category) {
  std::vector<std::wstring> names;
  if (!calls.cateGetInputModuleString(category, names)) names.clear();
  // Keeps the list at 15 entries with the empty one at index 14. Three names from the client are
  // followed by "languageid" and the rest of the table; sixteen are cut to 14.
  names.resize(std::min<std::size_t>(names.size(), kInputModuleNames.size()));
  for (std::size_t k = names.size(); k < kInputModuleNames.size(); ++k) names.emplace_back(kInputModuleNames[k]);
  names.emplace_back();  // 14: none
  return names;
}

std::wstring SettingDefaultInputType(ISettingCalls& calls, const std::wstring& category, const std::wstring& type) {
  // Has to come before the basic type test, since "boolean" is in that list too and would be
  // answered with "numeric".
  if (plat::foldCase(type) == L"boolean") return L"bool";
  if (plat::foldCase(type) == L"enum") return L"enum";
  if (IsSettingBasicTypeName(type)) return L"numeric";
  _VKT_SETTING_NODEDATA data{};
  if (!calls.cateGetDataTypeNodeData(category, type, data)) return {};
  const std::wstring display = plat::fromField(data.name, 260);
  // Takes the name up to its first blank: "textid abc" gives "textid". Without a blank, find
  // returns npos and the whole name is used.
  return display.substr(0, display.find(L' '));
}

int SettingInputTypeIndex(const std::vector<std::wstring>& entries, const std::wstring& text) {
  if (text.empty()) return 0;  // no default: the first entry, not the empty "none"
  const auto it = std::find(entries.begin(), entries.end(), text);
  // Unknown text also selects entry 0, so the result is no proof of a match.
  return it == entries.end() ? 0 : static_cast<int>(it - entries.begin());
}

std::uint32_t SettingTypeKind(ISettingCalls& calls, const std::wstring& category, const std::wstring& type) {
  if (IsSettingBasicTypeName(type)) return 1;
  _VKT_SETTING_NODEDATA data{};
  if (!calls.cateGetDataTypeNodeData(category, type, data)) return 0;
  return data.kind;
}

SettingDimensionUse SettingDimensionsOf(std::uint32_t typeKind) {
  if (typeKind == static_cast<std::uint32_t>(VKT_SETTING_NODE_STRUCT)) return {true, false};
  if (typeKind == static_cast<std::uint32_t>(VKT_SETTING_NODE_ENUM)) return {false, false};
  return {true, true};
}

bool SettingDimensionPasses(ISettingCalls& calls, const std::wstring& category, const std::wstring& text) {
  long value = 0;
  // The value counts only after a successful calculation, and it must be positive: "0" and "-1"
  // fail.
  return calls.cateCalculateStatementValue(category, text, value) && value > 0;
}

std::wstring SettingCheckDimensions(ISettingCalls& calls, const std::wstring& category, const std::wstring& dim1,
                                    const std::wstring& dim2) {
  // An empty dimension is skipped. Dim 1 is tested first, so only its message appears if both
  // fail; an empty result means no failure.
  if (!dim1.empty() && !SettingDimensionPasses(calls, category, dim1)) return L"The value of Dim 1 fail!";
  if (!dim2.empty() && !SettingDimensionPasses(calls, category, dim2)) return L"The value of Dim 2 fail!";
  return {};
}

MultiCOUnitMap MakeSettingCOUnits(ISettingCalls& calls, std::vector<std::wstring> offered, const std::wstring& text,
                                  const std::wstring& name) {
  const std::vector<std::wstring> used = splitOptions(text);
  // Options in the text that are not offered are added, so that the dialog still shows them.
  for (const std::wstring& o : used) {
    if (std::find(offered.begin(), offered.end(), o) == offered.end()) offered.push_back(o);
  }
  MultiCOUnitMap units;
  for (const std::wstring& o : offered) {
    if (units.count(o) != 0) continue;
    auto unit = std::make_unique<_MULTI_CO_UNIT>();
    unit->option = o;
    if (!calls.optionComment(o, unit->description)) unit->description.clear();
    const auto count = std::count(used.begin(), used.end(), o);
    // One use gives 0, none gives 6, more gives 3. With the text "A,B,B" and A and C offered, A
    // gets 0, C gets 6 and B gets 3.
    const std::int32_t state = count == 1 ? 0 : count == 0 ? 6 : 3;
    unit->originalState = unit->prevState = unit->state = state;
    // Neither 0 (add) nor 1 (remove), so ApplySettingCOUnits leaves an untouched unit alone when
    // keepOriginal is set.
    unit->action = 2;
    for (long i = 0; i < count; ++i) {
      unit->items.push_back(name);
      unit->baseItems.push_back(name);
    }
    units.emplace(o, std::move(unit));
  }
  return units;
}

bool ApplySettingCOUnits(const MultiCOUnitMap& units, bool keepOriginal, const std::wstring& text, std::wstring& out) {
  std::vector<std::wstring> list = splitOptions(text);
  bool moved = false;
  for (const auto& [option, unit] : units) {
    // Searched anew for each unit, because push_back and erase invalidate earlier iterators.
    const auto at = std::find(list.begin(), list.end(), option);
    const bool held = at != list.end();
    // With keepOriginal the unit's action decides, otherwise its state, where 6 means the option
    // is not used. From "A,B", removing A and adding C gives "B,C".
    const bool add = keepOriginal ? unit->action == 0 : unit->state != 6;
    const bool remove = keepOriginal ? unit->action == 1 : unit->state == 6;
    if (add && !held) {
      list.push_back(option);
      moved = true;
    } else if (remove && held) {
      list.erase(at);
      moved = true;
    }
  }
  // With no option added or removed, out stays untouched and the text keeps its own spacing.
  if (!moved) return false;
  std::wstring joined;
  for (const std::wstring& o : list) {
    if (!joined.empty()) joined += L',';
    joined += o;
  }
  out = joined;
  return true;
}

SettingCOEdit EditSettingCompileOptions(ISettingCalls& calls, const SettingCODialogRunner& run,
                                        const std::wstring& name, std::wstring& text) {
  std::vector<std::wstring> offered;
  // The dialog still opens on failure, with just the options already in the text.
  if (!calls.globalOptions(offered)) offered.clear();
  MultiCOUnitMap units = MakeSettingCOUnits(calls, std::move(offered), text, name);
  bool keepOriginal = true;
  if (!run(name, units, keepOriginal)) return SettingCOEdit::Unchanged;
  std::wstring joined;
  if (!ApplySettingCOUnits(units, keepOriginal, text, joined)) return SettingCOEdit::Unchanged;
  // Counted in UTF-16 units, which can exceed the wstring's size where wchar_t is 32 bits. Tested
  // before the assignment, so text keeps its old value when the result is too long.
  if (plat::utf16Length(joined) > kSettingCompileOptionsMax) return SettingCOEdit::TooLong;
  text = joined;
  return SettingCOEdit::Changed;
}

std::wstring SettingCompileConditionText(const std::wstring& text) {
  std::wstring out;
  commMakeCompileCondition(L"#if ", text, out);
  return out;
}

}  // namespace vkt::ui
