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

// XmlDom_loadFile, naming a file read as Windows-1252.
XmlDoc* XLoadModelFile(const std::wstring& file, int keepWhiteSpace, std::wstring* errorText);
// XmlDom_scanFile, the same.
bool XScanModelFile(const std::wstring& file, XmlDom_FlatFile& flat);
// XmlDom_readAttributeList, the same.
bool XReadModelAttributeList(const std::wstring& file, const std::wstring& xpath, const std::wstring& attributeName,
                             std::vector<std::wstring>& values);
// The warning that `file` is read as Windows-1252 from the byte at `offset`
// on (npos: none), on the load channel, once per file until
// XForgetEncodingNotices; thread-safe.
void XNoticeWindows1252(const std::wstring& file, std::size_t offset);
// The solution open calls it first, so each open says it once per file.
void XForgetEncodingNotices();

// While an XReadTexts lives on a thread, the reads above of a file it holds
// a text for (by where the path leads) read that text instead: a node is
// loaded again from what it held, not from what its file says.
class XReadTexts {
 public:
  // Each file with the text it is read as.
  using Texts = std::vector<std::pair<std::wstring, std::string>>;
  explicit XReadTexts(const Texts& texts);
  ~XReadTexts();
  XReadTexts(const XReadTexts&) = delete;
  XReadTexts& operator=(const XReadTexts&) = delete;
  // The text `file` is read as on this thread; null when it is read from disk.
  static const std::string* Of(const std::wstring& file);

 private:
  const Texts& m_texts;
  XReadTexts* m_outer;
};
