// The layout segment of a string ID.
#include "libcommon/lang_id.h"

#include <algorithm>

namespace {
constexpr std::size_t kPrefixChars = 4;  // "TXT_"
}  // namespace

bool LangId_hasSegment(std::wstring_view id, std::wstring_view segment) {
  // The length test also protects substr, which throws when its start lies past the end, as for an
  // ID of three characters.
  if (segment.empty() || id.size() < kPrefixChars + segment.size()) return false;
  if (id.substr(kPrefixChars, segment.size()) != segment) return false;
  const std::size_t end = kPrefixChars + segment.size();
  return end == id.size() || id[end] == L'_';
}

std::wstring LangId_replaceSegment(std::wstring_view id, std::wstring_view oldSegment,
                                   std::wstring_view newSegment) {
  std::wstring out(id.substr(0, kPrefixChars));
  out += newSegment;
  // Clamped so that substr cannot throw: "TXT_AB" with a five-character old segment would start at
  // 9, and starts at 6 with nothing left to append.
  out += id.substr(std::min(id.size(), kPrefixChars + oldSegment.size()));
  return out;
}
