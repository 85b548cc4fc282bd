/*
 * Cuts, searches and narrows texts, and wraps the platform's file calls with a check for empty
 * paths. The path cutters share one separator test that takes both slashes, and the narrow and
 * wide stripping functions run the same template. The copying forms work on their own string and
 * leave the caller's untouched. Forced deletion and folder-tree creation are built from the
 * single-step functions beside them.
 */
#include "libcommon/str_util.h"

#include "platform/fs.h"
#include "platform/text.h"

namespace {

template <typename Ch>
constexpr bool isSeparator(Ch c) {
  return c == Ch('\\') || c == Ch('/');
}

template <typename Ch>
std::size_t findLastSeparator(std::basic_string_view<Ch> text) {
  // Counts one above the index, so the unsigned counter can stop at 0 without wrapping and
  // position 0 is still examined.
  for (std::size_t i = text.size(); i > 0; --i) {
    if (isSeparator(text[i - 1])) return i - 1;
  }
  return std::basic_string_view<Ch>::npos;
}

// Cuts from the end, one node per round: "/a/b/c" with 2 becomes "/a" and answers 2. "a/b" with 3
// becomes "a", then empty, and answers 2 because nothing is left for the third round.
template <typename Ch>
int stripPathNodes(std::basic_string<Ch>& path, int count) {
  int removed = 0;
  for (; removed < count; ++removed) {
    if (path.empty()) break;
    std::size_t pos = findLastSeparator(std::basic_string_view<Ch>(path));
    // No separator left: the whole text is the last node.
    path.erase(pos == std::basic_string<Ch>::npos ? 0 : pos);
  }
  return removed;
}

wchar_t lowerAsciiOnly(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

std::wstring lowerAsciiOnly(std::wstring_view text) {
  std::wstring out(text);
  for (wchar_t& c : out) c = lowerAsciiOnly(c);
  return out;
}

bool startsWithDriveLetter(std::wstring_view path) {
  return path.size() >= 2 && path[1] == L':' &&
         ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
}

}  // namespace

// --- search test ----------------------------------------------------------------

bool _MatchSearchText(std::wstring_view text, std::wstring_view pattern, bool wholeWord) {
  if (wholeWord) return text == pattern;
  return text.find(pattern) != std::wstring_view::npos;
}

bool MatchSearchText(std::wstring_view text, std::wstring_view pattern, bool matchCase, bool wholeWord) {
  if (text.empty()) return false;
  if (matchCase) return _MatchSearchText(text, pattern, wholeWord);
  // The folded copies are temporaries that last until the call has returned, so the views passed
  // on stay valid.
  return _MatchSearchText(lowerAsciiOnly(text), lowerAsciiOnly(pattern), wholeWord);
}

// --- narrowing ------------------------------------------------------------------

std::string WStringToString(std::wstring_view text) {
  std::u16string units = plat::toUtf16(text);
  std::string out(units.size(), '\0');
  // U+20AC becomes the byte 0xAC, so different characters can give the same byte.
  for (std::size_t i = 0; i < units.size(); ++i) out[i] = static_cast<char>(units[i] & 0xFF);
  return out;
}

// --- path texts -----------------------------------------------------------------

std::string GetFileNameFromPath(std::string_view path) {
  std::size_t pos = findLastSeparator(path);
  if (pos == std::string_view::npos) return std::string(path);
  return std::string(path.substr(pos + 1));
}

bool commTextPart(std::wstring_view text, wchar_t separator, int index, std::wstring& out) {
  if (index < 0) return false;
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    const std::size_t next = text.find(separator, start);
    if (next == std::wstring_view::npos) return false;
    start = next + 1;
  }
  const std::size_t end = text.find(separator, start);
  // A separator at the very end still opens a part: "1.2." with '.' and index 2 answers true with
  // an empty text.
  out = std::wstring(text.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start));
  return true;
}

std::wstring GetPathTail(std::wstring_view path, int count) {
  if (count <= 0) return std::wstring();
  int seen = 0;
  for (std::size_t i = path.size(); i > 0; --i) {
    // Walks back from the end and returns what follows the count-th separator: in "\a\b" with 2
    // the hits are at 2 and 0, which leaves "a\b". A trailing separator counts too, so "a\b\" with
    // 1 gives an empty text.
    if (isSeparator(path[i - 1]) && ++seen == count) return std::wstring(path.substr(i));
  }
  return std::wstring(path);
}

void RemovePathHead(std::wstring& path, int count) {
  if (count <= 0) return;
  std::size_t hit = 0;
  // Because of this, "\a\b" and "a\b" with 1 both become "\b".
  std::size_t from = 1;  // the first character may be the leading separator itself
  for (int k = 0; k < count; ++k) {
    hit = std::wstring::npos;
    for (std::size_t i = from; i < path.size(); ++i) {
      if (isSeparator(path[i])) {
        hit = i;
        break;
      }
    }
    if (hit == std::wstring::npos) {
      path.clear();
      return;
    }
    from = hit + 1;
  }
  // hit is the separator that begins the rest, and it is kept: in "\a\b\c" with 2 the hits are 2
  // and then 4, so four characters go and "\c" remains.
  path.erase(0, hit);
}

std::wstring RemovePathHeadCopy(std::wstring_view path, int count) {
  std::wstring copy(path);
  RemovePathHead(copy, count);
  return copy;
}

int commStripPathNodesA(std::string& path, int count) { return stripPathNodes(path, count); }

int commStripPathNodes(std::wstring& path, int count) { return stripPathNodes(path, count); }

std::string commGetStrippedPathA(std::string_view path, int count) {
  std::string copy(path);
  commStripPathNodesA(copy, count);
  return copy;
}

std::wstring commGetStrippedPath(std::wstring_view path, int count) {
  std::wstring copy(path);
  commStripPathNodes(copy, count);
  return copy;
}

// --- files and folders --------------------------------------------------------------

bool DeleteFileNormal(std::wstring_view path) { return !path.empty() && plat::removeFile(path); }

bool ClearFileReadOnly(std::wstring_view path) { return !path.empty() && plat::setReadOnly(path, false); }

bool DeleteFileForce(std::wstring_view path, bool force) {
  // Tried first as it stands, so the read-only state is touched only when a plain delete has
  // failed.
  if (DeleteFileNormal(path)) return true;
  if (!force || !ClearFileReadOnly(path)) return false;
  return DeleteFileNormal(path);
}

bool CreateFolder(std::wstring_view path) { return !path.empty() && plat::createDirectory(path); }

bool CreateFolderTree(std::wstring_view path) {
  if (startsWithDriveLetter(path)) return true;
  std::wstring native = plat::toNativeSeparators(path);
  // Starting at 1 skips a leading "/", which is the root and needs no creating. For "/a/b/f.txt"
  // the calls are "/a/" and then "/a/b/", each parent before its child.
  for (std::size_t i = 1; i < native.size(); ++i) {
    if (native[i] == L'/') CreateFolder(std::wstring_view(native).substr(0, i + 1));
  }
  return true;
}
