// The two directions of the workbook exchange of the string tables' CSV
// files (UTF-16LE with the byte-order mark, CR LF record ends, the field form
// of libcommon/comm_csv.h):
//   - a CSV file becomes one worksheet holding every record as a row and
//     every field as a text cell, the first row bold and frozen, the columns
//     as wide as a sample of their texts;
//   - the first worksheet of a workbook (.xlsx) becomes that CSV file again.
// CSV -> workbook -> CSV gives the same bytes. Every row is read back at
// least as wide as the first row (a spreadsheet program does not store empty
// cells at the end of a row).
//
// A target is written to a temporary file beside it and replaces the old
// one only when the conversion succeeded whole: a new workbook must read
// back cell for cell as written first. A cell that a workbook cannot hold
// (U+0000, U+FFFE, U+FFFF, half a surrogate pair, more than kMaxCellUnits)
// refuses the conversion by its name (A1 form).
//
// The reader trusts no size in the file: a part's sizes are checked against
// the file and a fixed ceiling before it is unpacked, parts are unpacked as
// they are parsed, columns end at XFD and rows at 1,048,576, and what it
// holds stays within a multiple of the file's size. Every failure is one
// line; parser messages are never printed.
#pragma once

#include <optional>
#include <string>

namespace vkt::excel {

// A cell holds at most this many UTF-16 units.
inline constexpr std::size_t kMaxCellUnits = 32767;

// Both answer nothing on success, else one line naming the file and the reason.
std::optional<std::string> csvToWorkbook(const std::string& book, const std::string& csv);
std::optional<std::string> workbookToCsv(const std::string& csv, const std::string& book);

// The converters' common entry: "<program> -o OUTPUT INPUT". `toWorkbook`
// true: CSV to workbook. Exit codes: 0 success, 1 failed conversion (one
// line on standard error), 2 usage. A write beyond the file-size limit
// (SIGXFSZ) fails the conversion instead of ending the program.
int runConverter(int argc, char** argv, bool toWorkbook);

}  // namespace vkt::excel
