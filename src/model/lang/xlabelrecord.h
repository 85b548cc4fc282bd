// CLabelRecord: one string of a language item. The record ID is the label ID
// and the string is the attribute "string" of each side.
//
// A large solution holds hundreds of thousands of these, nearly all of them
// "\x90" escape texts (eight characters per UTF-16 unit) that nobody reads
// until a save or a build. So the record keeps the value of its attribute
// "string" packed in the attribute map: an escape text of upper-case groups
// as one byte per group, any other ASCII text as bytes, four to a wide
// character, behind a marker character that no text begins with (a text that
// does is kept behind the marker too). Every other text stays as it is. What
// the record answers is exactly the text that was set; which attributes a
// side holds, and so HasBase, HasDelta and every mode-3 decision, is what it
// would be without packing.
//
// GetAttribute, SetAttribute and GetAttributes hide CXResRecord's of the same
// signatures: reach a label record through CLabelRecord (as CXLangItem hands
// it out), not through a CXResRecord reference, to read or write its strings.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "model/core/xresrecord.h"

class CXLangItem;

class CLabelRecord : public CXResRecord {
 public:
  CLabelRecord() = default;
  CLabelRecord(const CLabelRecord& other);
  CLabelRecord& operator=(const CLabelRecord& other);
  ~CLabelRecord() override;

  // The same contracts as CXResRecord's, with "string" unpacked and packed.
  bool GetAttribute(int mode, std::wstring_view name, std::wstring& value, bool fallback = true) const;
  void SetAttribute(int mode, std::wstring_view name, std::wstring_view value);
  // The attributes of one side with the real "string" text. The map stays
  // valid while the record lives; its content follows the record's at each
  // call, and entries that stay keep their place.
  const AttributeMap& GetAttributes(int mode) const;
  int Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase, bool wholeWord,
             int depth) override;

 private:
  friend class CXLangItem;
  // For the item loader: SetAttribute(mode, "string", text) for a text read
  // from a file as UTF-8, without a wide copy of it on the way.
  void SetStringUtf8(int mode, std::string_view text);

  // GetAttributes' answer, made on demand.
  mutable std::unique_ptr<AttributeMap[]> m_view;
};
