// The deciding rules of the VDF code page, without windows: the element
// templates offered while typing (which name the caret stands after, the tip
// and the rest of the template inserted on Tab or Enter), the Id attribute
// of a line for the "View" and "Model" lists, and the text handed to Find.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vkt::ui {

// The longest part of a line the page reads (a caret at this column or
// further offers no tip) and the longest selection handed to Find.
inline constexpr int kVddLineBuffer = 1024;

// The element names of the view-definition language and their templates,
// in the order the page knows them.
const std::vector<std::pair<std::string, std::string>>& VddSnippets();
// The names as the completion list shows them (space-separated).
const char* VddElementList();

// A template tip: the element name the caret stands after, its template,
// and the offset in the template from which the rest is inserted.
struct VddTip {
  std::string name;
  std::string templ;
  int offset = 0;
  // What the page shows: the name directly followed by the template.
  std::string text() const { return name + templ; }
  // What Tab or Enter inserts.
  std::string rest() const;
};

// The tip for the character just typed: `line` is the current line up to
// and including it (the caret's column is its length). Nothing when the
// caret stands at column 0 or at kVddLineBuffer or further, or when the
// letters before the character name no element (case-sensitive).
std::optional<VddTip> VddTipFor(std::string_view line);

// The Id of a line: the text after the first "Id" (so "ClsID" does not
// count), between the next two double quotes, trimmed of blanks.
std::optional<std::string> VddParseIdAttribute(std::string_view line);

// The text the code page hands to Find: the selection when it is shorter
// than kVddLineBuffer bytes, else nothing.
std::wstring VddFindText(std::string_view selection);

}  // namespace vkt::ui
