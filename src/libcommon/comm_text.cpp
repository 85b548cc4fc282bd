/*
 * Trims, splits, escapes and converts texts, and turns date records into seconds and back, for the
 * rest of the program. The functions keep no state between calls; they work on their arguments and
 * on constant tables, and only the report link asks the file system something. Wide and narrow
 * splitting share one template, and the signed number readers wrap the unsigned ones. The link
 * builder joins the URL encoder and the HTML escaper. The two date functions are inverses for
 * valid dates of 1970 to 2039, so their leap-year rules must change together.
 */
#include "libcommon/comm_text.h"

#include <limits>

#include <algorithm>
#include <array>

#include "platform/fs.h"
#include "platform/text.h"

// --- blanks, trims and splitting ------------------------------------------------------

void commRemoveBlanksW(std::wstring& text) {
  // std::remove only moves the kept characters forward and returns their new end; erase then drops
  // the leftover tail.
  text.erase(std::remove(text.begin(), text.end(), L' '), text.end());
}

std::wstring commFileUrlW(std::wstring_view path) {
  std::wstring out = L"file://";
  if (path.empty() || path.front() != L'/') out += L'/';
  static constexpr char kHex[] = "0123456789ABCDEF";
  // The bytes must be unsigned: a signed one above 127 would give a negative index into kHex. A
  // character outside ASCII becomes several escapes, so "é" (bytes C3 A9) gives "%C3%A9".
  for (unsigned char byte : plat::toUtf8(std::wstring(path))) {
    const bool kept = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                      byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/';
    if (kept) {
      out += static_cast<wchar_t>(byte);
    } else {
      out += L'%';
      out += static_cast<wchar_t>(kHex[byte >> 4]);
      out += static_cast<wchar_t>(kHex[byte & 0xF]);
    }
  }
  return out;
}

std::wstring commReportLinkW(std::wstring_view path, std::wstring_view text) {
  // The file is looked up when the link is built, so a report written before its file exists keeps
  // the plain text.
  if (path.empty() || !plat::exists(path)) return commHtmlEscapeW(text);
  return L"<a href=\"" + commFileUrlW(path) + L"\">" + commHtmlEscapeW(text) + L"</a>";
}

std::size_t commTrimW(std::wstring& text, std::size_t length) {
  // The cut comes before the trim, so leading blanks count towards `length`: "  ab cd" with 5 is
  // cut to "  ab " and ends as "ab", answer 2. Only code 32 is trimmed; tabs stay.
  if (length < text.size()) text.resize(length);
  std::size_t first = text.find_first_not_of(L' ');
  if (first == std::wstring::npos) {
    text.clear();
    return 0;
  }
  std::size_t last = text.find_last_not_of(L' ');
  text = text.substr(first, last - first + 1);
  return text.size();
}

std::size_t commTrimW(std::wstring& text) { return commTrimW(text, text.size()); }

void commTrimLeftA(std::string& text, std::string_view set) {
  std::size_t first = text.find_first_not_of(set);
  // When every character belongs to `set`, nothing is found and the whole text goes.
  text.erase(0, first == std::string::npos ? text.size() : first);
}

void commTrimRightA(std::string& text, std::string_view set) {
  std::size_t last = text.find_last_not_of(set);
  text.erase(last == std::string::npos ? 0 : last + 1);
}

namespace {

// Steps from run to run, so neighbouring delimiters yield no empty pieces: ",a,,b" split at ","
// finds "a" at 1 to 2, continues at 2, finds "b" at 4 and gives two entries. With no delimiters a
// non-empty text comes out whole.
template <typename Char>
void splitRuns(std::basic_string_view<Char> text, std::vector<std::basic_string<Char>>& out,
               std::basic_string_view<Char> delimiters) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t start = text.find_first_not_of(delimiters, i);
    if (start == text.npos) break;
    std::size_t end = text.find_first_of(delimiters, start);
    if (end == text.npos) end = text.size();
    out.emplace_back(text.substr(start, end - start));
    i = end;
  }
}

int hexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

}  // namespace

void commSplitStringW(std::wstring_view text, std::vector<std::wstring>& out,
                      std::wstring_view delimiters) {
  splitRuns(text, out, delimiters);
}

void commSplitStringW(std::string_view text, std::vector<std::string>& out,
                      std::string_view delimiters) {
  splitRuns(text, out, delimiters);
}

// --- numbers -------------------------------------------------------------------------

namespace {

// The signed reading of an unsigned parse keeps its 32 bits ("FFFFFFFF" is -1).
template <bool (*Parse)(std::wstring_view, std::uint32_t&)>
bool parseSigned(std::wstring_view text, std::int32_t& value) {
  // The template parameter's type picks the unsigned overload of the parser; the signed overload
  // would call itself. `value` stays untouched when the parse fails.
  std::uint32_t bits = 0;
  if (!Parse(text, bits)) return false;
  value = static_cast<std::int32_t>(bits);
  return true;
}

}  // namespace

bool commHexToIntW(std::wstring_view text, std::uint32_t& value) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
  if (i < text.size() && text[i] == L'0') ++i;
  if (i < text.size() && (text[i] == L'x' || text[i] == L'X')) ++i;
  // The skipped "0" does not count as a digit, which is why "0" alone ends here while "00" gives
  // 0.
  if (i >= text.size()) return false;
  std::uint32_t v = 0;
  for (; i < text.size(); ++i) {
    int d = hexDigit(text[i]);
    if (d < 0) return false;
    // Each digit pushes the earlier ones up by four bits, and those beyond 32 bits fall out:
    // "123456789" gives 0x23456789.
    v = (v << 4) | static_cast<std::uint32_t>(d);
  }
  value = v;
  return true;
}

bool commHexToIntW(std::wstring_view text, std::int32_t& value) { return parseSigned<commHexToIntW>(text, value); }

bool commDecToIntW(std::wstring_view text, std::uint32_t& value) {
  if (text.empty()) return false;
  std::uint32_t v = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return false;
    // Unsigned arithmetic wraps, so "4294967296" gives 0 and is not refused.
    v = v * 10u + static_cast<std::uint32_t>(c - L'0');
  }
  value = v;
  return true;
}

bool commDecToIntW(std::wstring_view text, std::int32_t& value) { return parseSigned<commDecToIntW>(text, value); }

// --- file types ----------------------------------------------------------------------

int commGetImageTypeW(std::wstring_view fileName) {
  struct Kind {
    const wchar_t* ext;
    int code;
  };
  static constexpr Kind kKinds[] = {
      {L"bmp", 1},  {L"gif", 2},  {L"jpg", 3},   {L"jpeg", 3}, {L"png", 4},
      {L"mng", 5},  {L"ico", 6},  {L"tif", 7},   {L"tga", 8},  {L"pcx", 9},
      {L"wbmp", 10}, {L"wmf", 11}, {L"j2k", 12}, {L"jbg", 13}, {L"jp2", 14},
      {L"jpc", 15}, {L"pgx", 16}, {L"pnm", 17}, {L"ras", 18},
  };
  // The shortest name that passes is a dot with three letters, such as ".bmp".
  if (fileName.size() < 4) return 0;
  std::size_t dot = fileName.rfind(L'.');
  if (dot == std::wstring_view::npos) return 0;
  std::wstring_view ext = fileName.substr(dot + 1);
  for (const auto& k : kKinds) {
    if (plat::equalsNoCase(ext, k.ext)) return k.code;
  }
  return 0;
}

// These kinds are numbered differently from the codes of commGetImageTypeW: 3 is "png" and 4 "jpg"
// here, the other way round there. The two must not be mixed.
const wchar_t* GetMediaFileExt(std::uint16_t mediaKind) {
  static constexpr const wchar_t* kExt[] = {
      L"bmp", L"gif", L"png", L"jpg", L"mp1", L"mp2", L"mp3", L"aac",
      L"amr", L"wav", L"mid", L"imy", L"wma", L"wmv", L"mp4", L"3gp",
  };
  if (mediaKind < 1 || mediaKind > std::size(kExt)) return nullptr;
  return kExt[mediaKind - 1];
}

// --- date records --------------------------------------------------------------------

namespace {
constexpr std::uint32_t kSecondsPerDay = 86400;
constexpr std::array<std::uint32_t, 12> kDaysBeforeMonth = {0,   31,  59,  90,  120, 151,
                                                            181, 212, 243, 273, 304, 334};
constexpr std::array<std::uint8_t, 12> kMonthDays = {31, 28, 31, 30, 31, 30,
                                                     31, 31, 30, 31, 30, 31};
}  // namespace

std::uint32_t commDateTimeToSeconds(const CommDateRecord& record) {
  std::uint32_t y = record.year;
  // Within these years every fourth one is a leap year, 2000 included, so the plain division by 4
  // below is enough. The refusal value 0 is also the proper answer for the first second of 1970.
  if (y < 70 || y > 139) return 0;
  // A month or day that no calendar has is refused like a bad year.
  if (record.month < 1 || record.month > 12 || record.day < 1) return 0;
  // (y - 69) / 4 counts the leap days of the finished years; the current year's is added below
  // once February is over. 1 March 1972: 2 * 365 + 0 + 59 = 789, plus 1 for the leap day, makes
  // 790 days.
  std::uint32_t days = (y - 70) * 365 + (y - 69) / 4 + kDaysBeforeMonth[record.month - 1];
  if (y % 4 == 0 && record.month > 2) ++days;
  days += record.day - 1u;
  return days * kSecondsPerDay + record.hour * 3600u + record.minute * 60u + record.second;
}

void commSecondsToDateTime(std::uint32_t seconds, CommDateRecord& record) {
  std::uint32_t days = seconds / kSecondsPerDay;
  std::uint32_t secondOfDay = seconds % kSecondsPerDay;
  std::uint32_t cycles = days / 1461;  // four-year cycles beginning with 1970
  std::uint32_t day = days % 1461;
  std::uint32_t month = 0;  // completed months of the cycle
  // Takes off whole months until the rest fits into one. The 48 months add up to 1461 days and
  // `day` is at most 1460, so the loop always leaves by the break. Day 790 loses 730 for two
  // years, 31 and 29, leaving 0 in month 26: March 1972.
  for (; month < 48; ++month) {
    std::uint32_t length = kMonthDays[month % 12];
    if (month == 25) length = 29;  // February of 1972, 1976, ...
    if (day < length) break;
    day -= length;
  }
  record.year = static_cast<std::uint8_t>(70 + 4 * cycles + month / 12);
  record.month = static_cast<std::uint8_t>(month % 12 + 1);
  record.day = static_cast<std::uint8_t>(day + 1);
  record.hour = static_cast<std::uint8_t>(secondOfDay / 3600);
  record.minute = static_cast<std::uint8_t>(secondOfDay / 60 % 60);
  record.second = static_cast<std::uint8_t>(secondOfDay % 60);
}

// --- narrow text ---------------------------------------------------------------------

int commWideToAnsi(std::string& out, std::wstring_view text, std::size_t size) {
  std::string bytes = plat::toUtf8(text);
  std::size_t needed = bytes.size() + 1;
  // Must stand before the fit test, which would clear `out` for a size of 0.
  if (size == 0) return static_cast<int>(needed);
  if (needed > size) {
    out.clear();
    return 0;
  }
  out = std::move(bytes);
  return static_cast<int>(needed);
}

std::int64_t commLeadingDecimalW(std::wstring_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    const int digit = text[i] - L'0';
    // Tests before multiplying, since signed overflow is undefined. The negative limit is -kMax,
    // one above the smallest 64-bit value, because the digits are gathered as a positive number.
    if (value > (kMax - digit) / 10) return negative ? -kMax : kMax;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

// One pass over the source, so the "&" of an entity just written is not escaped again: "<&"
// becomes "&lt;&amp;".
std::wstring commEscapeMarkupW(std::wstring_view text, std::wstring_view apostrophe) {
  std::wstring out;
  for (wchar_t c : text) {
    switch (c) {
      case L'&': out += L"&amp;"; break;
      case L'<': out += L"&lt;"; break;
      case L'>': out += L"&gt;"; break;
      case L'"': out += L"&quot;"; break;
      case L'\'': out += apostrophe; break;
      default: out += c;
    }
  }
  return out;
}

std::wstring commHtmlEscapeW(std::wstring_view text) { return commEscapeMarkupW(text, L"&#39;"); }
