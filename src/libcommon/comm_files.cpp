/*
 * Compares, reads and writes files through the platform layer, and does text work that needs no
 * file: placeholder replacement, dummy IDs and the escape codec. Nothing is kept between calls, so
 * each comparison asks the file system again. A single .cus write is a batch of one, so both forms
 * share the same checks and log lines. The escape encoder and decoder depend on one layout, a
 * 12-character head followed by 8 characters for each UTF-16 unit, and have to change together.
 */
#include "libcommon/comm_files.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "libcommon/commlog.h"
#include "platform/fs.h"
#include "platform/workers.h"
#include "platform/text.h"

namespace {

// Greatest number of UTF-16 units the two length bytes of an escape text count.
constexpr std::size_t kEscapeMaxUnits = 0xFFFF;

template <typename Str, typename View>
std::size_t replaceFromEnd(Str& text, View placeholder, View replacement, bool all) {
  // An empty placeholder would match at any position, so it is turned away before the search.
  if (text.empty() || placeholder.empty()) return 0;
  std::size_t count = 0;
  std::size_t pos = text.rfind(placeholder);
  while (pos != Str::npos) {
    text.replace(pos, placeholder.size(), replacement);
    ++count;
    // The next occurrence must end where this one began, so a replacement is
    // never searched again.
    if (!all || pos < placeholder.size()) break;
    // The position is at least the placeholder's length here, so the subtraction cannot wrap. For
    // "ab" in "abab" the first match is at 2, the next search starts at 0 and matches there, and 0
    // < 2 then ends the loop.
    pos = text.rfind(placeholder, pos - placeholder.size());
  }
  return count;
}

void appendHexByte(std::wstring& out, unsigned byte) {
  static const wchar_t digits[] = L"0123456789ABCDEF";
  out += L"\\x";
  out += digits[(byte >> 4) & 0xF];
  out += digits[byte & 0xF];
}

// High byte first: the unit 0x0041 becomes \x00\x41, eight characters.
void appendUnit(std::wstring& out, unsigned unit) {
  appendHexByte(out, (unit >> 8) & 0xFF);
  appendHexByte(out, unit & 0xFF);
}

}  // namespace

std::int64_t commGetFileMTimeW(std::wstring_view file) {
  if (file.empty()) return COMM_FILE_TIME_INVALID;
  return plat::modificationTime(file).value_or(COMM_FILE_TIME_INVALID);
}

// The target is examined first, so the answer is true when both files are missing.
bool commIsFileNewerW(std::wstring_view source, std::wstring_view target) {
  std::optional<std::int64_t> targetTime = target.empty() ? std::nullopt : plat::modificationTime(target);
  if (!targetTime) return true;
  std::optional<std::int64_t> sourceTime = source.empty() ? std::nullopt : plat::modificationTime(source);
  if (!sourceTime) return false;
  // A size that cannot be read counts as 0, so such a target is out of date as well.
  if (plat::fileSize(target).value_or(0) == 0) return true;
  return *sourceTime > *targetTime;
}

bool commIsFileDifferentW(std::wstring_view target, std::wstring_view source) {
  if (target.empty() || !plat::exists(target)) return true;
  if (source.empty() || !plat::exists(source)) return false;
  std::optional<std::uint64_t> targetSize = plat::fileSize(target);
  std::optional<std::uint64_t> sourceSize = plat::fileSize(source);
  if (!targetSize || !sourceSize) return false;
  // Files of different length are told apart here without reading either of them.
  if (*targetSize != *sourceSize) return true;
  std::string targetBytes;
  std::string sourceBytes;
  if (!plat::readFile(target, targetBytes) || !plat::readFile(source, sourceBytes)) return false;
  return targetBytes != sourceBytes;
}

bool commIsFileExistW(std::wstring_view path) { return !path.empty() && plat::exists(path); }

std::wstring commGetTemplateDirW() {
  // Never cached: tests and tools may point the program folder elsewhere.
  std::wstring dir = plat::programDir();
  // A folder already ending in a slash gets no second one; an empty program folder gives the
  // relative name "Template".
  if (!dir.empty() && dir.back() != L'/') dir += L'/';
  return dir + L"Template";
}

bool commReadTemplateHeaderW(std::wstring_view file, std::string& text) {
  if (file.empty()) return false;
  std::string bytes;
  if (!plat::readFile(file, bytes)) return false;
  // A template is a terminated narrow text: a zero byte ends it.
  std::size_t zero = bytes.find('\0');
  if (zero != std::string::npos) bytes.resize(zero);
  text = std::move(bytes);
  return true;
}

bool commAppendTabs(std::string& text, int count) {
  if (count > 0) text.append(static_cast<std::size_t>(count), '\t');
  return true;
}

std::size_t commReplaceStringA(std::string& text, std::string_view placeholder, std::string_view replacement,
                               bool all) {
  return replaceFromEnd(text, placeholder, replacement, all);
}

std::size_t commReplaceStringW(std::wstring& text, std::wstring_view placeholder,
                               std::wstring_view replacement, bool all) {
  return replaceFromEnd(text, placeholder, replacement, all);
}

bool commWriteFileAnsiStrW(std::wstring_view file, std::string_view text, bool /*overwrite*/) {
  if (file.empty()) return false;
  return plat::writeFileAtomic(file, text);
}

bool commWriteFileW(std::wstring_view file, std::wstring_view text, bool /*overwrite*/) {
  if (file.empty()) return false;
  // FF FE is the UTF-16LE byte order mark; an empty text therefore still gives a file of two
  // bytes.
  std::string bytes("\xFF\xFE", 2);
  bytes += plat::toUtf16LEBytes(text);
  return plat::writeFileAtomic(file, bytes);
}

VKT_RESULT commWriteCusToFile(std::wstring_view file, const void* buffer, std::size_t size) {
  // A null buffer becomes size 0 and takes the no-data path of commWriteCusFiles, whatever size
  // the caller passed.
  if (buffer == nullptr) size = 0;
  return commWriteCusFiles({{file, std::string_view(static_cast<const char*>(buffer), size)}}).front();
}

std::vector<VKT_RESULT> commWriteCusFiles(const std::vector<plat::FileToWrite>& files) {
  static const wchar_t* const kFunction = L"commWriteCusToFile";
  // At most this many files are in flight at once: more threads gain little
  // once the disk's queue is full.
  constexpr unsigned kMostWriters = 4;
  // Each answer starts as a failure and only a completed write changes it, so every early continue
  // below already leaves the right answer.
  std::vector<VKT_RESULT> answers(files.size(), VKT_ERR_UNSUCCESSFUL);
  std::vector<std::wstring> resolved(files.size());
  std::vector<plat::FileToWrite> writable;
  // Maps each entry of writable back to its index in files. When the second of three files is
  // rejected, at holds 0 and 2, and written[1] belongs to answers[2].
  std::vector<std::size_t> at;
  for (std::size_t k = 0; k < files.size(); ++k) {
    const plat::FileToWrite& file = files[k];
    if (file.bytes.empty()) {
      VKT_LOG(VKT_LOG_DEBUG, kFunction, L"%s no data or size=0", file.path);
      continue;
    }
    // The target must be creatable: a missing folder, a folder of that name
    // or a read-only file is "cannot open"; anything failing later "cannot write".
    if (file.path.empty()) {
      VKT_LOG(VKT_LOG_DEBUG, kFunction, L"Can't open %s file", file.path);
      continue;
    }
    resolved[k] = plat::resolvePath(file.path);
    const std::size_t slash = resolved[k].find_last_of(L'/');
    // The folder of the resolved path: "a.cus" gives ".", "/a.cus" gives "/" and "/x/a.cus" gives
    // "/x". The root needs its own case because cutting at slash 0 would leave an empty name.
    const std::wstring folder = slash == std::wstring::npos ? std::wstring(L".")
                                : slash == 0                ? std::wstring(L"/")
                                                            : resolved[k].substr(0, slash);
    if (!plat::isDirectory(folder) || plat::isDirectory(resolved[k]) || plat::isReadOnly(resolved[k])) {
      VKT_LOG(VKT_LOG_DEBUG, kFunction, L"Can't open %s file", file.path);
      continue;
    }
    writable.push_back({resolved[k], file.bytes});
    at.push_back(k);
  }
  const std::vector<bool> written =
      plat::writeFilesAtomic(writable, std::min(plat::processorCount(), kMostWriters));
  for (std::size_t n = 0; n < at.size(); ++n) {
    if (written[n]) {
      answers[at[n]] = VKT_SUCCESS;
    } else {
      VKT_LOG(VKT_LOG_DEBUG, kFunction, L"Can't write %s file", files[at[n]].path);
    }
  }
  return answers;
}

bool commGetDummyIDList(std::wstring_view text, int mode, std::vector<std::wstring>& list) {
  if (mode != 0 && mode != 1 && mode != 2) return true;
  for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
    std::wstring id(1, letter);
    id += L"000000DUMMY_ID";
    if (mode == 0) {
      list.push_back(std::move(id));
    } else if (mode == 1) {
      list.push_back(std::wstring(text) + id);
    } else {
      list.push_back(id + std::wstring(text));
    }
  }
  return true;
}

// The search covers the whole text, so IDs with text before or after them (modes 1 and 2 of
// commGetDummyIDList) are recognised too.
bool commIsDummyID(std::wstring_view text) { return text.find(L"000000DUMMY_ID") != std::wstring_view::npos; }

int commEncodeEscapeStringW(std::wstring_view text, std::wstring& out) {
  std::u16string units = plat::toUtf16(text);
  // The limit counts UTF-16 units, not wchar_t, since a character above U+FFFF takes two units.
  // When the limit falls inside a surrogate pair the cut leaves 65,534 units, so the length below
  // is taken after the cut.
  if (units.size() > kEscapeMaxUnits) units = plat::toUtf16(plat::cutUtf16(text, kEscapeMaxUnits));
  out.clear();
  // The head takes 12 characters (marker 4, length 8) and each unit 8: "AB" fills 28, and the
  // function answers 29.
  out.reserve(12 + units.size() * 8);
  out += L"\\x90";
  appendUnit(out, static_cast<unsigned>(units.size()));
  for (char16_t unit : units) appendUnit(out, unit);
  return static_cast<int>(out.size() + 1);
}

bool commIsEscapeStringW(std::wstring_view text) { return text.starts_with(L"\\x90"); }

namespace {

// Answers -1 for a character that is no hexadecimal digit, which keeps damage apart from the valid
// digit 0.
int escapeHexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// One group "\xHH" (either case of digits), or -1 when the text holds no
// well-formed group there: a cut or damaged text ends at the damage instead
// of turning into control characters.
int readEscapeGroup(std::wstring_view text, std::size_t at) {
  // The length is tested first, which keeps the reads that follow inside the text; a group cut off
  // at the end counts as malformed.
  if (at + 4 > text.size() || text[at] != L'\\' || (text[at + 1] != L'x' && text[at + 1] != L'X')) return -1;
  int high = escapeHexDigit(text[at + 2]), low = escapeHexDigit(text[at + 3]);
  if (high < 0 || low < 0) return -1;
  return high * 16 + low;
}

}  // namespace

void commDecodeEscapeStringW(std::wstring_view escaped, std::wstring& out) {
  std::u16string units;
  // Starts behind the head without looking at the marker or the stored length. In
  // \x90\x00\x01\x00\x41 the groups at 12 and 16 give 0x0041, "A"; an input of 12 characters or
  // fewer gives an empty text.
  for (std::size_t at = 12; at < escaped.size(); at += 8) {
    int high = readEscapeGroup(escaped, at);
    int low = readEscapeGroup(escaped, at + 4);
    if (high < 0 || low < 0 || (high == 0 && low == 0)) break;
    units.push_back(static_cast<char16_t>((high << 8) | low));
  }
  // Assigned only after the whole input has been read, so escaped may be a view of out itself.
  out = plat::fromUtf16(units);
}
