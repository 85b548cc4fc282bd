// The value dialogs of the settings editor, window-free: the text forms of
// the value kinds (string and password arrays, dates and times, booleans,
// enums, language IDs), the password scrambling both editors share, and
// SettingValueEditor, which reads a value for its mode, writes it back and
// keeps the Visible flags of the enclosing values in step.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "libcommon/comm_text.h"
#include "ui/logic/setting_calls.h"
#include "ui/logic/setting_node_form.h"

namespace vkt::ui {

// Value kinds.
enum SettingValueKind : std::uint32_t {
  SVK_STRING = 0,
  SVK_NUMERIC = 1,
  SVK_BOOL = 2,
  SVK_LANGID = 3,
  SVK_TEXTID = 4,
  SVK_IMAGE_HASH = 5,
  SVK_MELODY_HASH = 6,
  SVK_ENUM = 7,
  SVK_DATE = 8,
  SVK_TIME = 9,
  SVK_DATETIME = 10,
  SVK_PASSWORD = 11,
  SVK_IMAGE_URL = 12,
  SVK_MELODY_URL = 13,
};

// ----- passwords -----
// Byte y = (x * factor + i * step - offset) mod 256 at position i. The
// constants are VKT.INI [SETTING] PASSWORD_FACTOR, PASSWORD_STEP and
// PASSWORD_OFFSET (7, 13 and 29 when missing); an even factor cannot be
// undone and falls back to 7.
struct SettingPasswordKey {
  unsigned factor = 7;
  unsigned step = 13;
  unsigned offset = 29;
};
SettingPasswordKey settingPasswordKey();
// Characters above 255 cannot be scrambled (the password edit refuses them).
std::vector<std::uint8_t> scrambleSettingPassword(const std::wstring& text, const SettingPasswordKey& key);
std::wstring unscrambleSettingPassword(const std::vector<std::uint8_t>& bytes, const SettingPasswordKey& key);

// ----- arrays -----
// The question when a text is longer than an array of `dim` holds.
bool settingTextTooLong(const std::wstring& text, int dim);
std::wstring settingTooLongQuestion(int dim);
// "0x%x" per character of the first dim - 1, then "0x00".
std::vector<std::wstring> settingStringElements(const std::wstring& text, int dim);
// The code units up to the first zero, at most `dim`.
std::wstring settingStringOfElements(const std::vector<std::wstring>& elements, int dim);
std::vector<std::wstring> settingPasswordElements(const std::wstring& text, int dim, const SettingPasswordKey& key);
// Every element but the last, unscrambled.
std::wstring settingPasswordOfElements(const std::vector<std::wstring>& elements, const SettingPasswordKey& key);
// An element text read as a number: "0x" hexadecimal, else decimal.
unsigned long settingElementNumber(const std::wstring& text);

// ----- dates and times -----
// The stored seconds as a date record; an empty or non-numeric text is 0.
CommDateRecord settingDateOf(const std::wstring& text);
// The unsigned decimal seconds of a date and time; nothing when the year
// lies outside 1970 to 2039.
std::optional<std::wstring> settingSecondsText(int year, int month, int day, int hour, int minute, int second);
inline constexpr const wchar_t* kSettingYearMessage = L"Year must be between 1970 and 2039";

// ----- lists -----
// "TRUE" for "TRUE", "true" or "1" (letter case ignored).
bool settingBoolIsTrue(const std::wstring& text);
// The enum members offered: those whose display holds none of "_BEGIN",
// "_END", "_MAX", "_MIN" (exact case).
std::vector<_VKT_SETTING_ENUMLIST_NODEVALUE> settingEnumOffered(
    const std::vector<_VKT_SETTING_ENUMLIST_NODEVALUE>& members);
// The value text of a shown display text: first as a value, then as a display.
std::optional<std::wstring> settingEnumValueOf(const std::wstring& shown,
                                               const std::vector<_VKT_SETTING_ENUMLIST_NODEVALUE>& members);
// "ZEL_LANG_" + each name in capitals, then "ZEL_LANG_INVALID".
std::vector<std::wstring> settingLanguageEntries(const std::vector<std::wstring>& names);

// ----- one value being edited -----
class SettingValueEditor {
 public:
  explicit SettingValueEditor(ISettingCalls& calls) : calls_(calls) {}

  void SetNode(std::uint32_t value, std::uint32_t declarator, std::wstring item, bool engineer, bool clientDefault);
  // The record's mode: 2 client, 0 value, 1 client default.
  std::uint32_t Mode() const;
  // " (Client Default)" when the client default is edited.
  std::wstring CaptionSuffix() const;
  bool ShowsDisplayName() const { return engineer_; }
  // The text beside "Coding Name:".
  std::wstring CodingName() const;

  // Sets the mode, reads the record when `opening`, the dimension and the
  // element values.
  void LoadValue(bool opening);
  // Writes the record (then the elements of an array). `askDefault` answers
  // "Write the value for client default?" in engineer mode.
  bool SaveValue(const std::wstring& display, bool visible, const std::function<bool()>& askDefault);
  void UpdateParentVisible(bool visible);

  VKT_SETTING_VALUE_DATA record{};
  std::vector<std::wstring> elements;
  int dim = 0;
  std::uint32_t ValueKind() const { return kind_; }
  void SetValueKind(std::uint32_t kind) { kind_ = kind; }
  std::uint32_t Declarator() const { return declarator_; }
  const std::wstring& Item() const { return item_; }
  // The text the record carries for its mode.
  std::wstring Text() const;
  void SetText(const std::wstring& text);

 private:
  ISettingCalls& calls_;
  std::uint32_t value_ = 0, declarator_ = 0;
  std::wstring item_;
  bool engineer_ = true, clientDefault_ = false;
  std::uint32_t kind_ = SVK_STRING;
};

// Opening a value from the item tree: the value kind its dialog edits
// (the declarator's input kind, overridden by the value's own), or nothing
// when a read fails. `declarator` receives the declarator's handle.
std::optional<std::uint32_t> settingValueKindOf(ISettingCalls& calls, const std::wstring& item, std::uint32_t value,
                                                std::uint32_t& declarator);

// The input parameter written with an input type: "image" for a type whose
// name holds "_image" after its first character, else "melody" for one that
// holds "_melody" so, else `param` as given.
std::wstring settingInputParamFor(const std::wstring& typeText, const std::wstring& param);

// Input Config's OK on a value node: the value kind is the position of the
// chosen type entry (the empty last entry is 14, none), the parameter
// "image" or "melody" by the type's name. An unreadable record is not
// written back, and neither is one whose type the user left as it opened
// (`openedIndex`): writing it back would add a parameter and a reference
// the user never chose. `wrote` tells whether the record was written.
SettingOutcome settingInputConfigOK(ISettingCalls& calls, const std::wstring& item, std::uint32_t node, int typeIndex,
                                    int openedIndex, const std::wstring& typeText, const std::wstring& param,
                                    bool* wrote = nullptr);

}  // namespace vkt::ui
