// INI profile files: every call reads the whole file, and every write
// rewrites it through writeFileAtomic, changing only the lines it must.
#include "platform/ini.h"

#include <algorithm>
#include <unordered_set>

#include "platform/fs.h"
#include "platform/text.h"

namespace plat {
namespace {

// Detected by loadProfile from the leading bytes and used by saveProfile to write the same form
// back. Utf8 is the default, so it also stands for a file without a mark and for a new one.
enum class Encoding { Utf8, Utf8Bom, Utf16LE };

// Other covers blank lines, comments starting with ";" and lines without "=". Lookups skip them,
// but their text is still written back.
enum class LineKind { Other, Section, Key };

// Saving writes only `text`, while lookups use only kind, name and value. An edit must therefore
// build a new Line with parseLine, or the two would disagree.
struct Line {
  std::wstring text;  // as read, without its line end
  LineKind kind = LineKind::Other;
  std::wstring name;  // section or key name, trimmed
  std::wstring value; // key value, trimmed and unquoted
};

struct Profile {
  Encoding encoding = Encoding::Utf8;
  std::vector<Line> lines;
};

bool isBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring_view trim(std::wstring_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The size check keeps a lone quote from counting as both ends of a pair. Only one matching pair
// goes: "'a'" in double quotes keeps its single ones.
std::wstring unquote(std::wstring_view s) {
  if (s.size() >= 2 && (s.front() == L'"' || s.front() == L'\'') && s.back() == s.front()) {
    s.remove_prefix(1);
    s.remove_suffix(1);
  }
  return std::wstring(s);
}

Line parseLine(std::wstring text) {
  Line line;
  std::wstring_view body = trim(text);
  if (!body.empty() && body.front() == L'[') {
    body.remove_prefix(1);
    // Without a closing bracket `close` is npos and substr takes the rest, so "[abc" still opens
    // section abc. Text after the bracket is ignored for the name.
    std::size_t close = body.find(L']');
    line.kind = LineKind::Section;
    line.name = std::wstring(trim(body.substr(0, close)));
  } else if (!body.empty() && body.front() != L';') {
    // Splits at the first "=", so "path=a=b" is key path with value "a=b".
    std::size_t eq = body.find(L'=');
    if (eq != std::wstring_view::npos) {
      line.kind = LineKind::Key;
      line.name = std::wstring(trim(body.substr(0, eq)));
      // Trimmed before unquoting, so blanks inside the quotes survive: k = " a " reads as a with a
      // blank on each side.
      line.value = unquote(trim(body.substr(eq + 1)));
    }
  }
  // `body` is a view into `text`, so the move has to wait until name and value have been copied
  // out.
  line.text = std::move(text);
  return line;
}

// Reads and parses the file; false when it is missing or cannot be read.
bool loadProfile(std::wstring_view file, Profile& profile) {
  std::string bytes;
  if (file.empty() || !readFile(file, bytes)) return false;
  // The casts matter where char is signed: 0xFF would otherwise compare as -1 and never match.
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    profile.encoding = Encoding::Utf16LE;
  } else if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    profile.encoding = Encoding::Utf8Bom;
  }
  std::wstring text = decodeTextFile(bytes);
  // A mark left in the text would hide a "[" or key on the first line, and saving would write it a
  // second time.
  if (!text.empty() && text.front() == L'\uFEFF') text.erase(0, 1);
  profile.lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), L'\n')) + 1);
  std::size_t start = 0;
  // A final line break ends its line and starts no new one: "a\nb\n" gives two lines. Since
  // saveProfile ends each line itself, repeated writes add no blank lines at the end.
  while (start < text.size()) {
    std::size_t end = text.find(L'\n', start);
    std::size_t next = end == std::wstring::npos ? text.size() : end + 1;
    if (end == std::wstring::npos) end = text.size();
    std::size_t stop = end;
    if (stop > start && text[stop - 1] == L'\r') --stop;
    profile.lines.push_back(parseLine(text.substr(start, stop - start)));
    start = next;
  }
  return true;
}

bool saveProfile(std::wstring_view file, const Profile& profile) {
  std::wstring text;
  for (const Line& line : profile.lines) {
    text += line.text;
    text += L"\r\n";
  }
  std::string bytes;
  switch (profile.encoding) {
    case Encoding::Utf16LE:
      bytes = "\xFF\xFE" + toUtf16LEBytes(text);
      break;
    case Encoding::Utf8Bom:
      bytes = "\xEF\xBB\xBF" + toUtf8(text);
      break;
    case Encoding::Utf8:
      bytes = toUtf8(text);
      break;
  }
  return writeFileAtomic(file, bytes);
}

// The first line of the first [section]; npos when there is none.
std::size_t findSection(const Profile& profile, std::wstring_view section) {
  for (std::size_t i = 0; i < profile.lines.size(); ++i) {
    const Line& l = profile.lines[i];
    if (l.kind == LineKind::Section && equalsNoCase(l.name, section)) return i;
  }
  return std::wstring::npos;
}

// One past the last line that belongs to the section starting at `header`.
std::size_t sectionEnd(const Profile& profile, std::size_t header) {
  // The result may equal lines.size(), for the last section, or header + 1 for a section without
  // lines.
  std::size_t i = header + 1;
  while (i < profile.lines.size() && profile.lines[i].kind != LineKind::Section) ++i;
  return i;
}

// `header` must be a valid index from findSection, not npos. A later section of the same name is
// not searched.
std::size_t findKey(const Profile& profile, std::size_t header, std::wstring_view key) {
  std::size_t end = sectionEnd(profile, header);
  for (std::size_t i = header + 1; i < end; ++i) {
    const Line& l = profile.lines[i];
    if (l.kind == LineKind::Key && equalsNoCase(l.name, key)) return i;
  }
  return std::wstring::npos;
}

bool hasLineBreak(std::wstring_view s) { return s.find_first_of(L"\r\n") != std::wstring_view::npos; }

bool setValue(std::wstring_view file, std::wstring_view section, std::wstring_view key,
              std::wstring_view value) {
  Profile profile;
  loadProfile(file, profile);  // a missing file starts empty
  std::wstring keyText = std::wstring(trim(key));
  std::wstring newLine = keyText + L"=" + std::wstring(value);
  std::size_t header = findSection(profile, section);
  if (header == std::wstring::npos) {
    profile.lines.push_back(parseLine(L"[" + std::wstring(section) + L"]"));
    profile.lines.push_back(parseLine(newLine));
    return saveProfile(file, profile);
  }
  std::size_t at = findKey(profile, header, keyText);
  if (at != std::wstring::npos) {
    // Keep the indentation, the key's spelling and the blanks around "=".
    Line& old = profile.lines[at];
    // A Key line has an "=", so find succeeds. With "  Key =  old" it is at 6, `keep` moves from 7
    // to 9, and the value new gives "  Key =  new".
    std::size_t keep = old.text.find(L'=') + 1;
    while (keep < old.text.size() && isBlank(old.text[keep])) ++keep;
    std::wstring replaced = old.text.substr(0, keep) + std::wstring(value);
    // Compares the raw text, so an unchanged value leaves the file untouched, while adding quotes
    // counts as a change.
    if (old.text == replaced) return true;
    old = parseLine(std::move(replaced));
    return saveProfile(file, profile);
  }
  // After the last non-blank line of the section, so a blank line that
  // separates it from the next section stays where it is.
  std::size_t end = sectionEnd(profile, header);
  // With the header at 0, a key at 1, a blank at 2 and the next section at 3, this goes from 3 to
  // 2 and the blank moves down to 3. The header + 1 bound puts the key right under the header when
  // the section holds only blanks.
  std::size_t insert = end;
  while (insert > header + 1 && trim(profile.lines[insert - 1].text).empty()) --insert;
  profile.lines.insert(profile.lines.begin() + static_cast<std::ptrdiff_t>(insert), parseLine(newLine));
  return saveProfile(file, profile);
}

// True means the key needed no deleting or the write succeeded. Only the first match goes, so a
// later duplicate in the section becomes the one that reads find.
bool deleteKey(std::wstring_view file, std::wstring_view section, std::wstring_view key) {
  Profile profile;
  if (!loadProfile(file, profile)) return true;
  std::size_t header = findSection(profile, section);
  if (header == std::wstring::npos) return true;
  std::size_t at = findKey(profile, header, trim(key));
  if (at == std::wstring::npos) return true;
  profile.lines.erase(profile.lines.begin() + static_cast<std::ptrdiff_t>(at));
  return saveProfile(file, profile);
}

bool deleteSection(std::wstring_view file, std::wstring_view section) {
  Profile profile;
  if (!loadProfile(file, profile)) return true;
  std::size_t header = findSection(profile, section);
  if (header == std::wstring::npos) return true;
  // Comments and blank lines up to the next header count as the section's and go with it.
  std::size_t end = sectionEnd(profile, header);
  profile.lines.erase(profile.lines.begin() + static_cast<std::ptrdiff_t>(header),
                      profile.lines.begin() + static_cast<std::ptrdiff_t>(end));
  return saveProfile(file, profile);
}

}  // namespace

std::optional<std::wstring> findProfileString(std::wstring_view file, std::wstring_view section,
                                              std::wstring_view key) {
  Profile profile;
  if (!loadProfile(file, profile)) return std::nullopt;
  std::size_t header = findSection(profile, trim(section));
  if (header == std::wstring::npos) return std::nullopt;
  std::size_t at = findKey(profile, header, trim(key));
  if (at == std::wstring::npos) return std::nullopt;
  // A key with nothing after "=" gives an empty string, not nullopt, so getProfileString returns
  // that rather than its default.
  return profile.lines[at].value;
}

std::wstring getProfileString(std::wstring_view file, std::wstring_view section, std::wstring_view key,
                              std::wstring_view defaultValue) {
  auto value = findProfileString(file, section, key);
  return value ? *value : std::wstring(defaultValue);
}

bool writeProfileString(std::wstring_view file, std::optional<std::wstring_view> section,
                        std::optional<std::wstring_view> key, std::optional<std::wstring_view> value) {
  if (!section) {
    flushProfile(file);
    return false;
  }
  // parseLine stores names trimmed, so an untrimmed one would never match. Trimming takes only
  // blanks and tabs, which leaves line breaks at the ends for the check below.
  std::wstring_view name = trim(*section);
  // "a]b" would be written as "[a]b]" and read back as section a.
  if (file.empty() || hasLineBreak(name) || name.find(L']') != std::wstring_view::npos) return false;
  if (!key) return deleteSection(file, name);
  std::wstring_view keyName = trim(*key);
  // Written at the start of a line, "[" would make the key a section header and ";" a comment. The
  // empty test comes first because front() needs a character.
  if (keyName.empty() || hasLineBreak(keyName) || keyName.find(L'=') != std::wstring_view::npos ||
      keyName.front() == L'[' || keyName.front() == L';') {
    return false;
  }
  if (!value) return deleteKey(file, name, keyName);
  // An "=" in the value is fine, since parsing splits at the first one, which follows the key.
  if (hasLineBreak(*value)) return false;
  return setValue(file, name, keyName, *value);
}

bool setProfileString(std::wstring_view file, std::wstring_view section, std::wstring_view key,
                      std::wstring_view value) {
  // The views become optionals that hold a value even when empty, so this never deletes: an empty
  // value writes "key=".
  return writeProfileString(file, section, key, value);
}

bool deleteProfileKey(std::wstring_view file, std::wstring_view section, std::wstring_view key) {
  return writeProfileString(file, section, key, std::nullopt);
}

bool deleteProfileSection(std::wstring_view file, std::wstring_view section) {
  return writeProfileString(file, section, std::nullopt, std::nullopt);
}

std::vector<std::wstring> profileKeys(std::wstring_view file, std::wstring_view section) {
  std::vector<std::wstring> keys;
  Profile profile;
  if (!loadProfile(file, profile)) return keys;
  std::size_t header = findSection(profile, trim(section));
  if (header == std::wstring::npos) return keys;
  std::size_t end = sectionEnd(profile, header);
  std::unordered_set<std::wstring> seen;  // case-folded
  for (std::size_t i = header + 1; i < end; ++i) {
    const Line& l = profile.lines[i];
    // insert reports true only for the first spelling of a folded name, which keeps file order and
    // drops later duplicates.
    if (l.kind == LineKind::Key && seen.insert(foldCase(l.name)).second) keys.push_back(l.name);
  }
  return keys;
}

std::vector<std::wstring> profileSections(std::wstring_view file) {
  std::vector<std::wstring> sections;
  Profile profile;
  if (!loadProfile(file, profile)) return sections;
  std::unordered_set<std::wstring> seen;  // case-folded
  for (const Line& l : profile.lines) {
    if (l.kind == LineKind::Section && seen.insert(foldCase(l.name)).second) sections.push_back(l.name);
  }
  return sections;
}

// Nothing can be pending here, as a write has gone through writeFileAtomic before its call
// returns.
void flushProfile(std::wstring_view) {}

}  // namespace plat
