/*
 * Turns comma-form option texts into C preprocessor conditions and tests stored condition lists.
 * For a condition, commMakeCompileCondition has the text split into groups, the groups printed as
 * "defined (...)" terms, and the result put behind the prefix and cut to length. The list test
 * takes a separate path, handing each entry to CXCompileOption. The character check stands apart
 * from both, and no state is kept between calls.
 */
#include "model/core/comm_compile.h"

#include <cstdint>

#include "model/core/xcompileoption.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kMaxCommaTextUnits = 1024;
constexpr std::size_t kMaxConditionUnits = 1023;

// Letters and digits among the codes up to 255, as the wide-character
// classification of the Latin-1 range sees them; fixed here so the answer
// does not depend on the process locale.
bool isLatin1LetterOrDigit(wchar_t c) {
  if ((c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z')) return true;
  if (c == 0xAA || c == 0xB5 || c == 0xBA) return true;
  // U+00D7 and U+00F7 are the multiplication and division signs, which lie among the accented
  // letters.
  return c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7;
}

}  // namespace

// An empty list holds, but a list with nothing except empty entries does not: each is skipped and
// the loop falls through to false.
bool commCheckCompileOptions(const std::vector<std::wstring>& conditions) {
  if (conditions.empty()) return true;
  for (const std::wstring& condition : conditions) {
    if (condition.empty()) continue;
    const CXCompileOption option;
    if (option.Evaluate(condition)) return true;
  }
  return false;
}

bool commSplitCompileOptionText(std::wstring_view text, std::vector<std::wstring>& groups) {
  // Measured before the blanks are removed, so they count towards the limit.
  if (text.empty() || plat::utf16Length(text) > kMaxCommaTextUnits) return false;
  std::wstring clean;
  clean.reserve(text.size());
  for (wchar_t c : text)
    if (c != L' ') clean.push_back(c);
  if (clean.empty()) return false;

  if (clean.find(L',') == std::wstring::npos) {
    groups.push_back(clean);
    return true;
  }
  groups.clear();
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = clean.find(L',', start);
    const std::size_t end = comma == std::wstring::npos ? clean.size() : comma;
    // Skips empty pieces: "A,,B" gives A and B, and "," alone gives no group yet still answers
    // true.
    if (end > start) groups.push_back(clean.substr(start, end - start));
    if (comma == std::wstring::npos) break;
    start = comma + 1;
  }
  return true;
}

bool commMakeConditionFromList(const std::vector<std::wstring>& groups, std::wstring& out) {
  static constexpr std::wstring_view kAnd = L"&&";
  static constexpr std::wstring_view kAndGuard = L") && defined (";
  bool first = true;
  for (const std::wstring& group : groups) {
    if (!first) out += L" || ";
    first = false;
    std::wstring text = group;
    const bool compound = text.find(kAnd) != std::wstring::npos;
    if (compound) {
      out += L"(";
      // The inserted text itself contains "&&", so the search resumes behind it; resuming at pos
      // would match it again without end. "A&&B&&C" becomes "A) && defined (B) && defined (C",
      // which the code below closes on both sides.
      for (std::size_t pos = text.find(kAnd); pos != std::wstring::npos; pos = text.find(kAnd, pos + kAndGuard.size()))
        text.replace(pos, kAnd.size(), kAndGuard);
    }
    out += L"defined (";
    out += text;
    out += L")";
    if (compound) out += L")";
  }
  return true;
}

bool commMakeCompileCondition(std::wstring_view prefix, std::wstring_view text, std::wstring& out) {
  out.clear();
  if (text.empty()) return true;
  std::vector<std::wstring> groups;
  if (!commSplitCompileOptionText(text, groups)) {
    // Blanks only mean no condition, like the empty text; an over-long text
    // is a failure. Either way a bare prefix ("#if ") would be no condition
    // a compiler accepts.
    return plat::utf16Length(text) <= kMaxCommaTextUnits;
  }
  std::wstring condition;
  commMakeConditionFromList(groups, condition);
  // Reached with a text of commas only, which splits successfully into no groups.
  if (condition.empty()) return true;
  std::wstring full(prefix);
  full += condition;
  out = plat::cutUtf16(full, kMaxConditionUnits);
  return true;
}

// Judges single characters, not syntax: "&&(" passes, while "A,B" fails because the comma is not
// in the set.
bool commIsValidCompileOptionW(std::wstring_view text) {
  for (wchar_t c : text) {
    if (static_cast<std::uint32_t>(c) > 255) return false;
    if (isLatin1LetterOrDigit(c)) continue;
    switch (c) {
      case L' ':
      case L'!':
      case L'&':
      case L'(':
      case L')':
      case L'_':
      case L'|':
        continue;
      default:
        return false;
    }
  }
  return true;
}
