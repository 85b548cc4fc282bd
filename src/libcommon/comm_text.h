// Small text, number, date and type helpers of the common library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// --- blanks, trims and splitting ------------------------------------------------------

// Removes every blank (code 32) in place.
void commRemoveBlanksW(std::wstring& text);
// The text with "&", "<", ">" and '"' written as entities and "'" as
// `apostrophe` (HTML has no "&apos;", XML has it).
std::wstring commEscapeMarkupW(std::wstring_view text, std::wstring_view apostrophe);
// The text with "&", "<", ">", '"' and "'" written as HTML entities, for the
// cells of the HTML reports.
std::wstring commHtmlEscapeW(std::wstring_view text);
// The file URL of a path for the links of the HTML reports: "file://" and the
// absolute path (a relative one gets a "/" before it), its UTF-8 bytes
// percent-encoded except letters, digits, "-", ".", "_", "~" and "/". The
// result holds no character that needs escaping in an HTML attribute.
std::wstring commFileUrlW(std::wstring_view path);
// A link of a report cell: "<a href=" URL ">" text "</a>" when the file or
// folder at `path` exists, the text alone otherwise (a file a build has not
// written yet), so no link of a report leads nowhere. The text is escaped.
std::wstring commReportLinkW(std::wstring_view path, std::wstring_view text);
// Keeps the first `length` characters (all when the text is shorter) without
// their leading and trailing blanks; a text of blanks only becomes empty.
// Answers the new length.
std::size_t commTrimW(std::wstring& text, std::size_t length);
std::size_t commTrimW(std::wstring& text);
// Erases the leading (trailing) characters that belong to `set`.
void commTrimLeftA(std::string& text, std::string_view set);
void commTrimRightA(std::string& text, std::string_view set);
// Appends every maximal run of characters that are not delimiters, in order;
// the list is not cleared first.
void commSplitStringW(std::wstring_view text, std::vector<std::wstring>& out,
                      std::wstring_view delimiters);
void commSplitStringW(std::string_view text, std::vector<std::string>& out,
                      std::string_view delimiters);

// --- numbers -------------------------------------------------------------------------

// Hexadecimal: skips leading blanks and tabs, then one "0", then one "x" or
// "X"; the rest must be one or more digits 0-9, a-f, A-F and nothing else
// (no trailing blank). The value keeps the low 32 bits. So "1A", "01A", "x1A"
// and "0x1A" give 26, while "0" and "0x" are refused. `value` is only written
// on success.
bool commHexToIntW(std::wstring_view text, std::uint32_t& value);
bool commHexToIntW(std::wstring_view text, std::int32_t& value);
// Decimal: the text must be one or more digits 0-9 and nothing else (no sign,
// no blank). The value keeps the low 32 bits. `value` is only written on
// success.
// The leading decimal number of a text as the C run time's wide atoi reads
// it: blanks and tabs, an optional sign, digits up to the first other
// character; 0 when there is none. Saturates at the 64-bit range.
std::int64_t commLeadingDecimalW(std::wstring_view text);

bool commDecToIntW(std::wstring_view text, std::uint32_t& value);
bool commDecToIntW(std::wstring_view text, std::int32_t& value);

// --- file types ----------------------------------------------------------------------

// The imaging kit's format code of a file name's extension, without regard to
// case: 1 bmp, 2 gif, 3 jpg/jpeg, 4 png, 5 mng, 6 ico, 7 tif, 8 tga, 9 pcx,
// 10 wbmp, 11 wmf, 12 j2k, 13 jbg, 14 jp2, 15 jpc, 16 pgx, 17 pnm, 18 ras;
// 0 for anything else and for names shorter than four characters.
int commGetImageTypeW(std::wstring_view fileName);
// The file extension of a media kind (1 "bmp" ... 16 "3gp"); nullptr for any
// other kind.
const wchar_t* GetMediaFileExt(std::uint16_t mediaKind);

// --- date records --------------------------------------------------------------------

// Ten bytes, seven used. Times are seconds since 1970-01-01 00:00:00 taken
// without any time-zone conversion.
struct CommDateRecord {
  std::uint8_t year;      // year - 1900, 70 to 139 (1970 to 2039)
  std::uint8_t month;     // 1 to 12
  std::uint8_t day;       // 1 to 31
  std::uint8_t reserved;  // not used; left as it is by commSecondsToDateTime
  std::uint8_t hour;
  std::uint8_t minute;
  std::uint8_t second;
  std::uint8_t unused[3];
};
static_assert(sizeof(CommDateRecord) == 10);

// Seconds since 1970; 0 when the year byte lies outside 70 to 139.
std::uint32_t commDateTimeToSeconds(const CommDateRecord& record);
// Fills year, month, day, hour, minute and second of the record.
void commSecondsToDateTime(std::uint32_t seconds, CommDateRecord& record);

// --- narrow text ---------------------------------------------------------------------

// The text as UTF-8 with a terminator into `out`, which may hold `size` bytes
// (terminator included). Answers the number of bytes including the
// terminator; with size 0 only the number needed, `out` untouched. A text that
// does not fit answers 0 and leaves `out` empty. `out` holds the bytes without
// the terminator.
int commWideToAnsi(std::string& out, std::wstring_view text, std::size_t size);
