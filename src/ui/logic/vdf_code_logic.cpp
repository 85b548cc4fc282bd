/*
 * Completes a tag from a fixed snippet table, reads the Id value out of a line and turns a
 * selection into search text. VddTipFor finds the snippet for the element name at the end of a
 * line and sets an offset, from which VddTip::rest gives the part still to be inserted. The
 * functions work on plain strings and share only the constant table.
 */
#include "ui/logic/vdf_code_logic.h"

#include "platform/text.h"

namespace vkt::ui {

// Each template must begin with "<", its key and one space, since the offset VddTipFor computes
// skips exactly that much.
const std::vector<std::pair<std::string, std::string>>& VddSnippets() {
  static const std::vector<std::pair<std::string, std::string>> table = {
      {"Ability", "<Ability Type=\"\"/>"},
      {"Binary", "<Binary Value=\"\"/>"},
      {"Flag", "<Flag Value=\"\"/>"},
      {"Image", "<Image Id=\"\"/>"},
      {"Model", "<Model ClsID=\"\">\n</Model>"},
      {"Position", "<Position Type=\"\" Value=\"\"/>"},
      {"Property", "<Property Id=\"\" Value=\"\"/>"},
      {"SoftKey", "<SoftKey Type=\"\" Value=\"\"/>"},
      {"String", "<String Id=\"\"/>"},
      {"View", "<View ClsID=\"\" Id=\"\" LayoutType=\"\">\n</View>"},
      {"Widget", "<Widget ClsID=\"\" Id=\"\">\n</Widget>"},
  };
  return table;
}

const char* VddElementList() {
  // Names the same eleven elements as the keys of VddSnippets; a new snippet needs its name here
  // too.
  return "Ability Binary Flag Image Model Position Property SoftKey String View Widget";
}

std::string VddTip::rest() const {
  // An offset that is negative or past the end gives an empty string; substr would throw for one
  // past the end.
  return offset >= 0 && static_cast<std::size_t>(offset) < templ.size() ? templ.substr(static_cast<std::size_t>(offset))
                                                                        : std::string();
}

std::optional<VddTip> VddTipFor(std::string_view line) {
  const int column = static_cast<int>(line.size());
  if (column <= 0 || column >= kVddLineBuffer) return std::nullopt;
  auto isNameChar = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  };
  // Starts at the line's last character, which is left out of the name whatever it is, and walks
  // back over letters and underscores.
  int k = column - 1;
  while (k > 0 && isNameChar(line[static_cast<std::size_t>(k - 1)])) --k;
  const std::string name(line.substr(static_cast<std::size_t>(k), static_cast<std::size_t>(column - 1 - k)));
  for (const auto& [key, templ] : VddSnippets()) {
    // The 2 counts the "<" and the space around the name. For "<Flag " column is 6 and k is 1, so
    // the name is "Flag" and the offset 6, and rest() gives Value=""/>.
    if (key == name) return VddTip{name, templ, (column - 1) - k + 2};
  }
  return std::nullopt;
}

std::optional<std::string> VddParseIdAttribute(std::string_view line) {
  // The search is case-sensitive, so "ClsID" does not match. The value lies between the next two
  // quotes and is trimmed: Id=" b " gives "b", while Id="" gives an empty string, not nullopt.
  const std::size_t id = line.find("Id");
  if (id == std::string_view::npos) return std::nullopt;
  const std::size_t open = line.find('"', id + 2);
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t close = line.find('"', open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view value = line.substr(open + 1, close - open - 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  return std::string(value);
}

std::wstring VddFindText(std::string_view selection) {
  // A selection that reaches the buffer size gives the same empty text as no selection; it is not
  // cut short.
  if (selection.size() >= static_cast<std::size_t>(kVddLineBuffer)) return {};
  return plat::fromNarrow(selection);
}

}  // namespace vkt::ui
