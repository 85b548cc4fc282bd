// XRelatedFiles: the files a theme or view-definition source pulls in
// through `#include "name"` lines, directly or indirectly, so a build can
// compare their times with its output. One implementation serves the two
// categories (the related files of their include files) and the two items
// (those of one record's start file); they differ in the base folder of
// relative include paths and in the messages and answers of `ParserFile`.
//
// The line test is the `#include` pattern table of libcommon, which a
// category build compiles before its items build and frees afterwards.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "libcommon/vkt_result.h"

class CXResBase;

// Included name (as written between the quotes) -> the full path found,
// in ascending order of the names.
using XRelatedFileMap = std::map<std::wstring, std::wstring>;

class XRelatedFiles {
 public:
  enum class Form { kCategory, kItem };

  // `poster` posts the warnings and errors; include paths that begin with
  // "." count from `baseFolder`.
  XRelatedFiles(CXResBase& poster, Form form, const std::vector<std::wstring>& includePaths,
                std::wstring baseFolder);

  // The name between the first pair of double quotes of the line (widened
  // byte by byte, at most 1,023 units); VKT_ERR_UNSUCCESSFUL, `name`
  // unchanged, when no character results.
  static VKT_RESULT ExtractIncludeFile(const char* line, std::size_t length, std::wstring& name);
  // The first include path that holds the name; VKT_ERR_UNSUCCESSFUL with
  // `fullPath` empty when none does.
  VKT_RESULT SearchAndCheckFilePath(const std::wstring& name, std::wstring& fullPath) const;
  // Reads the file, follows each include line's name that is found and not
  // yet in the map (entering it first, so cycles end).
  VKT_RESULT ParserFile(const std::wstring& file, XRelatedFileMap& map) const;
  // Category form: the related files of the include files, in name order.
  VKT_RESULT CollectIncludeFiles(const std::vector<std::wstring>& includeFiles, std::vector<std::wstring>& out) const;
  // Item form: the start file (entered under `key`) and its related files, in name order.
  VKT_RESULT CollectStartFile(const std::wstring& key, const std::wstring& startFile,
                              std::vector<std::wstring>& out) const;

 private:
  CXResBase& m_poster;
  Form m_form;
  std::vector<std::wstring> m_includePaths;
  std::wstring m_baseFolder;
};
