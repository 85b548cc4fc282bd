// The one check of values read from a file that become part of a path the
// program writes, copies or removes (a record's ID that names its .cus file,
// a source or media file it copies): a value that would lead its file out of
// its folder (XStaysInFolder) is refused by a line naming the item, the
// record, the file, the field and the value. A kind keeps a refused record
// as read (or refuses the item when it has no records of its own), so no
// writer or remover ever sees the value. CXResBase calls these for its kinds.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

#include "libcommon/comm_paths.h"  // XPathPart

struct XmlNode;

// A value of a record: the field that holds it, its text and how it joins
// the folder it belongs in.
struct XPathValue {
  const wchar_t* field;
  std::wstring value;
  XPathPart part;
};

// A field of a record and how its value joins a folder: `climb` lets ".."
// parts of a path reach that many folders above the folder the value is
// joined to (XStaysInFolder), as far as the solution's folder lies above it.
// `quoted`: the value is also written between the double quotes of a line
// of a generated C program (an #include line), where a double quote or a
// line break, which no Windows file name holds, would end the name and
// start a line of the value's own: such a value is refused as well.
struct XRecordField {
  const wchar_t* field;
  XPathPart part;
  std::size_t climb = 0;
  bool quoted = false;
};

// The refusal line of the first value of `record` (of item `item`, read
// from `file`) that does not stay in its folder; empty when every value
// stays inside. `climb`: how far ".." parts of a path value may reach above
// its folder; names never climb.
std::wstring XLeavingValue(const std::wstring& item, const std::wstring& file, const std::wstring& record,
                           std::initializer_list<XPathValue> values, std::size_t climb = 0);

// The same for a record element (or an item's document, whose one record
// the item is): each field names child elements below it
// ("file_list/file") or is an XPath from the document's root
// ("/*/xdata/source_list/source/@file"); every node it names is checked
// (none named passes), and its "id" child names the record (else `item`
// does). The fields are checked in their order, each field's values in
// document order; the record's children are walked once for all its
// one-step fields and its ID.
std::wstring XLeavingRecordValue(XmlNode* element, const std::wstring& item, const std::wstring& file,
                                 std::initializer_list<XRecordField> fields);
