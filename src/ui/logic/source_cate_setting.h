// The "VDF Setting" and "RS Setting" dialogs without windows: the three
// lists of a VDD or theme category (include paths, include files, compiler
// options), the row edits of the dialog and the OK sequence: the lists
// written (for a theme category first to its "_L" group's twin when that has
// a customised theme_list), the solution marked modified, the category's
// generated files cleaned.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>

#include "client/client.h"

namespace vkt::ui {

using CateSettingLists = std::array<std::deque<std::wstring>, 3>;

// The position a new value goes to for the current row, or nullopt when the
// Value Editor does not even open: no click yet (nullopt) or a row with an
// empty text. A click beside the rows (-1) counts as row 0; after the last
// row the value is appended. A position past the end (Add After a click
// beside the rows of an empty list) still asks for the value, which
// CateInsertValue then does not add.
std::optional<std::size_t> CateInsertPosition(const std::deque<std::wstring>& list, std::optional<int> row, bool after);
// Inserts at the position (appends at the list's length; nothing beyond).
bool CateInsertValue(std::deque<std::wstring>& list, std::size_t position, const std::wstring& value);
// The row an Edit or Delete works on, or nullopt.
std::optional<std::size_t> CateEditRow(const std::deque<std::wstring>& list, std::optional<int> row);

// "\Solution\G\P\theme" gives "\Solution\G_L\P\theme\theme_list".
std::wstring CateMirrorThemeListPath(const std::wstring& catePath);

// Reads the lists; the ones after a failing read stay empty.
void LoadCateSettingLists(CXResBase* root, bool theme, const std::wstring& path, CateSettingLists& lists);

struct CateSaveOutcome {
  bool closes = false;   // the dialog may close
  bool wroteAny = false;
  std::wstring error;    // a message for the user, empty when none
  std::wstring caption;
};
// Writes the lists and cleans the category's generated files. The solution
// is marked modified as soon as anything was written. A value with a
// character the category file could not be read back with, or longer than
// kVktSettingValueUnits (the category's own rule), is refused by name (the
// value and its list) before anything is written.
CateSaveOutcome SaveCateSettingLists(CXResBase* root, bool theme, const std::wstring& path,
                                     const CateSettingLists& lists);

}  // namespace vkt::ui
