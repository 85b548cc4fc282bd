// XRelatedFiles: the #include chain of theme and view-definition sources.
#include "model/solution/xrelatedfiles.h"

#include <utility>

#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/include_patterns.h"
#include "libcommon/wformat.h"
#include "model/core/xresbase.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// Bytes of an include line looked at (its terminator included).
constexpr std::size_t kLineBytes = 1024;

}  // namespace

XRelatedFiles::XRelatedFiles(CXResBase& poster, Form form, const std::vector<std::wstring>& includePaths,
                             std::wstring baseFolder)
    : m_poster(poster), m_form(form), m_includePaths(includePaths), m_baseFolder(std::move(baseFolder)) {}

// The scan finds the first quote and copies up to the next one. In #include "a.h" the opening
// quote is at index 9, so indexes 10 to 12 are copied and the name is a.h.
VKT_RESULT XRelatedFiles::ExtractIncludeFile(const char* line, std::size_t length, std::wstring& name) {
  std::size_t open = 0;
  while (open < length && line[open] != '"') ++open;
  if (open >= length) return VKT_ERR_UNSUCCESSFUL;
  std::wstring found;
  // Going through unsigned char keeps a byte from 0x80 up positive where char is signed, so 0xE9
  // becomes unit 0x00E9 and not a sign-extended value.
  for (std::size_t i = open + 1; i < length && line[i] != '"' && found.size() < kLineBytes - 1; ++i)
    found.push_back(static_cast<wchar_t>(static_cast<unsigned char>(line[i])));
  // The output is assigned only after this check. ParserFile ignores the answer and tests its own,
  // initially empty, string instead, so a failure here must leave the name untouched.
  if (found.empty()) return VKT_ERR_UNSUCCESSFUL;
  name = std::move(found);
  return VKT_SUCCESS;
}

VKT_RESULT XRelatedFiles::SearchAndCheckFilePath(const std::wstring& name, std::wstring& fullPath) const {
  // The order of the include paths decides: when two folders hold a file of the same name, the
  // earlier folder wins.
  for (const std::wstring& listed : m_includePaths) {
    std::wstring path = plat::cutUtf16(listed, 511);
    if (path.empty()) continue;  // no folder: never the file-system root
    // This covers both "." and ".." forms. If no absolute path can be made, the path is tried as
    // it was written.
    if (path.front() == L'.') {
      std::wstring resolved;
      if (commMakeAbsolutePathW(m_baseFolder, path, resolved, 512)) path = resolved;
    }
    const std::wstring candidate = plat::toNativeSeparators(path + L"/" + name);
    if (plat::findExisting(candidate)) {
      fullPath = candidate;
      return VKT_SUCCESS;
    }
  }
  fullPath.clear();
  return VKT_ERR_UNSUCCESSFUL;
}

// The walk is depth first: the names of one file are gathered, then each new one is looked up,
// entered and parsed by a recursive call with the same map. Only a user cancel travels up through
// the levels; a nested file that can't be read posts its message and the loop goes on with the
// next name.
VKT_RESULT XRelatedFiles::ParserFile(const std::wstring& file, XRelatedFileMap& map) const {
  const bool item = m_form == Form::kItem;
  auto fail = [&](const std::wstring& text) {
    return m_poster.OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, text, true) == VKT_ERR_USER_CANCEL
               ? VKT_ERR_USER_CANCEL
               : VKT_ERR_UNSUCCESSFUL;
  };
  if (item && file.empty()) return fail(L"[Error]: Parse null file!\r\n");
  const auto existing = plat::findExisting(file);
  std::string bytes;
  if (!existing || !plat::isRegularFile(*existing) || !plat::readFile(*existing, bytes))
    return fail(vkt::wformat(item ? L"[Error]: Parse file %s fail.\r\n" : L"[Warning]: Parse file %s failed.\r\n",
                             file));

  // A line runs up to the next line feed (a carriage return before it stays
  // in the line); a last line without a line feed is examined too.
  std::vector<std::wstring> names;
  std::size_t start = 0;
  // For the bytes "a\nb" the lines start at 0 and 2, and the next start, 4, ends the loop. When
  // the file ends in a line feed, start equals the size, so no empty last line is examined.
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    const std::size_t length = end - start;
    if (commMatchIncludePatterns(bytes.data() + start, length) == COMM_INCLUDE_QUOTED) {
      std::wstring name;
      // The pattern test saw the whole line, but the name is sought only in its first 1,023 bytes.
      ExtractIncludeFile(bytes.data() + start, length < kLineBytes ? length : kLineBytes - 1, name);
      // Quotes that hold no name add nothing.
      if (!name.empty()) names.push_back(name);
    }
    start = end + 1;
  }
  if (names.empty()) return VKT_SUCCESS;

  VKT_RESULT result = VKT_SUCCESS;
  for (const std::wstring& name : names) {
    std::wstring fullPath;
    result = SearchAndCheckFilePath(name, fullPath);
    if (result != VKT_SUCCESS || map.count(name)) continue;
    // The key is the spelling between the quotes, not the path, so one file included under two
    // spellings is entered twice.
    map.emplace(name, fullPath);
    if (ParserFile(fullPath, map) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
  }
  // An included file that no path holds is no error of an item's start file.
  return item ? VKT_SUCCESS : result;
}

VKT_RESULT XRelatedFiles::CollectIncludeFiles(const std::vector<std::wstring>& includeFiles,
                                              std::vector<std::wstring>& out) const {
  // Clearing first means that a cancel leaves the caller with an empty list, not with old entries.
  out.clear();
  XRelatedFileMap map;
  for (const std::wstring& name : includeFiles) {
    std::wstring fullPath;
    if (SearchAndCheckFilePath(name, fullPath) != VKT_SUCCESS) continue;
    map[name] = fullPath;
    // The file was entered before it is parsed, so one that exists but can't be read still appears
    // in the result. Only a cancel stops the collection.
    if (ParserFile(fullPath, map) == VKT_ERR_USER_CANCEL) {
      CXResBase::SetBuildErrorText(L"User canceled!");
      return VKT_ERR_USER_CANCEL;
    }
  }
  for (const auto& entry : map) out.push_back(entry.second);
  return VKT_SUCCESS;
}

VKT_RESULT XRelatedFiles::CollectStartFile(const std::wstring& key, const std::wstring& startFile,
                                           std::vector<std::wstring>& out) const {
  out.clear();
  XRelatedFileMap map;
  // Entering the start file first puts it in the result and keeps an include line that spells the
  // same key from replacing its path or parsing it again.
  map[key] = startFile;
  const VKT_RESULT result = ParserFile(startFile, map);
  if (result == VKT_ERR_USER_CANCEL) {
    CXResBase::SetBuildErrorText(L"User canceled!");
    return VKT_ERR_USER_CANCEL;
  }
  if (result == VKT_ERR_UNSUCCESSFUL) return VKT_ERR_UNSUCCESSFUL;
  for (const auto& entry : map) out.push_back(entry.second);
  return result;
}
