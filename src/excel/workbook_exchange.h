// The two directions of the workbook exchange of the string tables' CSV
// files (UTF-16LE with the byte-order mark, CR LF record ends, the field form
// of libcommon/comm_csv.h):
//   - a CSV file becomes one worksheet holding every record as a row and
//     every field as a text cell, the first row bold and frozen, the columns
//     as wide as a sample of their texts;
//   - the first worksheet of a workbook (.xlsx) becomes that CSV file again.
// CSV -> workbook -> CSV gives the same bytes. Every row is read back at
// least as wide as the first row (a spreadsheet program does not store empty
// cells at the end of a row). A target is written to a temporary file beside
// it and renamed, so a failed conversion leaves no half file.
#pragma once

#include <optional>
#include <string>

namespace vkt::excel {

// A cell holds at most this many UTF-16 units.
inline constexpr std::size_t kMaxCellUnits = 32767;

// Both answer nothing on success, else one line naming the file and the reason.
std::optional<std::string> csvToWorkbook(const std::string& book, const std::string& csv);
std::optional<std::string> workbookToCsv(const std::string& csv, const std::string& book);

// The converters' common entry: "<program> -o OUTPUT INPUT". `forward` true:
// CSV to workbook. Exit codes: 0 success, 1 failed conversion, 2 usage.
int runConverter(int argc, char** argv, bool toWorkbook);

}  // namespace vkt::excel
