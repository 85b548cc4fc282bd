// "ID Enum" of the VDF editor, without windows: the C enumerations of the
// view and widget IDs that a VDF file (or a studio project, through the
// studio's converter first) defines, made by the outside VDF-to-header
// converter from an input template. Every file of the run lives in a private
// temporary folder that is removed afterwards, so no file of the user's is
// touched; each converter is awaited and its exit code checked, and a result
// whose tagged regions the converter did not fill is refused.
#pragma once

#include <string>

namespace vkt::ui {

// The converter's input: the two enumerations with their tagged regions,
// each line ended by CR LF.
std::string IdEnumTemplate();

struct IdEnumResult {
  bool ok = false;
  std::wstring text;           // the enumerations (line feeds), when ok
  std::wstring error;          // the warning to show otherwise
};

// Runs the converters for `source` with the program folder `programDir`;
// `theme` words a missing source as the theme view does.
IdEnumResult GenerateIdEnum(const std::wstring& source, const std::wstring& programDir, bool theme = false);

// Whether a source file is a studio project (".pavoproj" in any case).
bool IsStudioProjectFile(const std::wstring& path);

// The box text of a successful run.
std::wstring IdEnumResultText(const std::wstring& text);

}  // namespace vkt::ui
