// Compile-option condition texts in their two notations. Records and
// categories hold lists of conditions in the expression language of
// CXCompileOption; the settings model and its editor hold a simpler comma
// form ("A&&B,C": groups joined by commas, options within a group joined by
// "&&"), which these functions clean up, split and print as a C
// preprocessor condition.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// True when the list is empty or when any non-empty entry holds for the
// global project's compile options. Entries are tested in order and the
// first that holds ends the test; empty entries are skipped.
bool commCheckCompileOptions(const std::vector<std::wstring>& conditions);

// Splits a comma-form text into its groups, every blank (U+0020) removed.
// Without a comma the whole text is appended to `groups` as one group; with
// commas `groups` is cleared first and every non-empty piece appended.
// False for an empty text, a text of more than 1,024 characters, or one of
// blanks only.
bool commSplitCompileOptionText(std::wstring_view text, std::vector<std::wstring>& groups);

// Appends the C condition of the groups to `out`: the groups A&&B and C give
// "(defined (A) && defined (B)) || defined (C)". True.
bool commMakeConditionFromList(const std::vector<std::wstring>& groups, std::wstring& out);

// out = prefix followed by the C condition of the comma-form text, cut to
// 1,023 characters. A text that gives no condition (empty, blanks only) gives
// the empty out, without the prefix; so does a text of more than 1,024
// characters, which answers false. Otherwise true.
bool commMakeCompileCondition(std::wstring_view prefix, std::wstring_view text, std::wstring& out);

// True when every character of a typed condition text is a letter or digit
// of code up to 255, or one of blank, "!", "&", "(", ")", "_" and "|". The
// empty text is valid.
bool commIsValidCompileOptionW(std::wstring_view text);
