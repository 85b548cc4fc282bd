// What the declaration dialogs of the settings editor share: the type list
// (the nine basic types, then the category's data types), the input type
// list, the default input type of a type, the dimension check, the type kind
// that decides which dimensions a type takes, and the editing of a
// declaration's compile-option text through the multiple compile option
// dialog (the dialog behind a seam, so the procedure runs without a window).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/logic/multi_co_logic.h"
#include "ui/logic/setting_calls.h"

namespace vkt::ui {

// "boolean", "u8", "u16", "u32", "u64", "s8", "s16", "s32", "s64": always
// positions 0 to 8 of a type list.
inline constexpr std::size_t kSettingBasicTypeCount = 9;
const std::array<const wchar_t*, kSettingBasicTypeCount>& SettingBasicTypes();
bool IsSettingBasicTypeName(const std::wstring& type);

// The basic types, then the category's data types sorted by code unit.
std::vector<std::wstring> SettingTypeList(ISettingCalls& calls, const std::wstring& category);

// Entry k stands for value kind k (0 to 13), entry 14 (empty) for none. The
// names are the model's; a short or failed answer is completed with the
// input-module names the setting files carry.
std::vector<std::wstring> SettingInputTypeList(ISettingCalls& calls, const std::wstring& category);

// The input type a new declarator of `type` starts with: "bool" for
// "boolean", "numeric" for u8 to s64, "enum" for "enum", for a data type the
// declaring node's display text up to its first blank.
std::wstring SettingDefaultInputType(ISettingCalls& calls, const std::wstring& category, const std::wstring& type);
// The position of the first entry equal to a non-empty `text`; else 0.
int SettingInputTypeIndex(const std::vector<std::wstring>& entries, const std::wstring& text);

// The type kind of a type-list entry: 1 for a basic type, else the node kind
// of the node declaring it (0 when it cannot be read).
std::uint32_t SettingTypeKind(ISettingCalls& calls, const std::wstring& category, const std::wstring& type);
// Which dimension edits a type kind leaves usable: a struct (9) only the
// first, an enum (10) none, any other both. Disabled edits are emptied.
struct SettingDimensionUse {
  bool dim1 = true;
  bool dim2 = true;
};
SettingDimensionUse SettingDimensionsOf(std::uint32_t typeKind);

// A dimension text passes when the category evaluates it above 0. Empty
// texts are not checked. Answers the message of the first failing text
// ("The value of Dim 1 fail!" / "The value of Dim 2 fail!") or empty.
bool SettingDimensionPasses(ISettingCalls& calls, const std::wstring& category, const std::wstring& text);
std::wstring SettingCheckDimensions(ISettingCalls& calls, const std::wstring& category, const std::wstring& dim1,
                                    const std::wstring& dim2);

// ----- compile options -----

// The longest option text a declaration record keeps.
inline constexpr std::size_t kSettingCompileOptionsMax = 1023;

// The dialog's units for one declaration named `name` with option text
// `text`: every option `offered` holds, then every option of the text the
// offer lacks; state 0 for an option the text holds once, 3 for more, 6 for
// none; descriptions from `calls.optionComment` (empty when it fails).
MultiCOUnitMap MakeSettingCOUnits(ISettingCalls& calls, std::vector<std::wstring> offered, const std::wstring& text,
                                  const std::wstring& name);

// The option text after the dialog closed with OK. With keep-original the
// units' actions decide (0 appends an option the text lacks, 1 removes its
// first occurrence), else their states (6 removes, any other appends). True
// with the comma-joined list when an option was appended or removed; false
// (and `out` untouched) when nothing moved.
bool ApplySettingCOUnits(const MultiCOUnitMap& units, bool keepOriginal, const std::wstring& text, std::wstring& out);

enum class SettingCOEdit { Unchanged, Changed, TooLong };
// Runs the dialog over the units (selected: the one name); true for OK, and
// `keepOriginal` tells how the dialog ended.
using SettingCODialogRunner =
    std::function<bool(const std::wstring& name, MultiCOUnitMap& units, bool& keepOriginal)>;
// The whole edit of one declaration's option text: the global project's
// options, the units, the dialog, the new text. A new text over 1,023
// characters is not taken (TooLong; `text` keeps its old value).
SettingCOEdit EditSettingCompileOptions(ISettingCalls& calls, const SettingCODialogRunner& run,
                                        const std::wstring& name, std::wstring& text);

// "#if " and the C condition of an option text; empty for an empty text.
std::wstring SettingCompileConditionText(const std::wstring& text);

}  // namespace vkt::ui
