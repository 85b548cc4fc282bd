// The model's reading of its XML files: the XML wrapper's loads, and the
// user told once per open of every narrow file that is not valid UTF-8 and
// is read as Windows-1252 (the wrapper gives the offset of its first invalid
// byte), because a save of a change writes its characters above 127 as
// character references. A file is parsed more than once in an open (its
// type probe, then its load) and loads run on helper threads too: the files
// already named are kept until the next open forgets them.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "libcommon/xmldom.h"

class XReadTexts;

// XmlDom_loadFile, naming a file read as Windows-1252; a file `texts` holds
// a text for is read as that text (null: every file is read from disk).
XmlDoc* XLoadModelFile(const std::wstring& file, int keepWhiteSpace, std::wstring* errorText, const XReadTexts* texts);
// XmlDom_scanFile, the same.
bool XScanModelFile(const std::wstring& file, XmlDom_FlatFile& flat, const XReadTexts* texts);
// XmlDom_readAttributeList, the same.
bool XReadModelAttributeList(const std::wstring& file, const std::wstring& xpath, const std::wstring& attributeName,
                             std::vector<std::wstring>& values);
// The warning that `file` is read as Windows-1252 from the byte at `offset`
// on (npos: none), on the load channel, once per file until
// XForgetEncodingNotices; thread-safe.
void XNoticeWindows1252(const std::wstring& file, std::size_t offset);
// The solution open calls it first, so each open says it once per file.
void XForgetEncodingNotices();

// What a reload reads in place of files: each file with the text it is read
// as, so a node is loaded again from what it held, not from what its file
// says. A reload hands it to the node it loads (CXResBase::ReadTexts), and
// every load below that node reads through it, on whatever thread it runs.
class XReadTexts {
 public:
  void Add(std::wstring file, std::string text);
  // The text `file` is read as (found by where the path leads); null when
  // it is read from disk.
  const std::string* Of(const std::wstring& file) const;

 private:
  std::vector<std::pair<std::wstring, std::string>> m_texts;
};
