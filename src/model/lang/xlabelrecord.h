// CLabelRecord: one string of a language item. The record ID is the label ID
// and the string is the attribute "string" of each side.
//
// A large solution holds hundreds of thousands of these, nearly all of them
// "\x90" escape texts (eight characters per UTF-16 unit) that nobody reads
// until a save or a build. So a record is small: the ID as bytes, the two
// "string" texts packed in one buffer, and nothing else. The texts an item
// file holds are packed at its load into room its store lends (one block
// for the whole file); a record owns its buffer only once a text of it is
// set otherwise, and every copy of a record owns its own. An escape text of
// upper-case groups is kept as one byte per group, any other ASCII text as
// its bytes, any other text as its wide characters; the escape text of the
// empty string takes no buffer at all. Everything else a plain record can
// hold (other attributes, compile options, files, the disabled flag) lives in
// a plain record beside it, made only when first needed. What the record
// answers is exactly what a plain CXResRecord given the same calls answers:
// which attributes a side holds, and so HasBase, HasDelta and every Active
// decision, is what it would be there.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/core/xresrecord.h"

class CLabelStore;
class CXLangItem;

class CLabelRecord {
 public:
  using AttributeMap = CXResRecord::AttributeMap;

  CLabelRecord();
  CLabelRecord(const CLabelRecord& other);
  CLabelRecord& operator=(const CLabelRecord& other);
  ~CLabelRecord();

  // The same contracts as CXResRecord's operations of the same names.
  std::wstring GetID() const;
  bool IsDisabled() const;
  void SetDisabled(bool disabled);
  bool HasBase() const;
  bool HasDelta() const;
  bool GetAttribute(Side mode, std::wstring_view name, std::wstring& value, bool fallback = true) const;
  void SetAttribute(Side mode, std::wstring_view name, std::wstring_view value);
  // The "string" that GetAttribute(mode, "string", …, fallback) answers, as
  // plain text: false for none and for an empty text (LangText_isEmpty);
  // otherwise the decoded text of an escape text, else the text itself, in
  // `out`. An escape text held packed is decoded from its bytes, without
  // its wide escape form on the way (the CSV export reads every label so).
  bool GetPlainString(Side mode, bool fallback, std::wstring& out) const;
  // SetAttribute(mode, "string", LangText_encode(plain)), packed straight
  // from the plain text without the escape text (eight characters a
  // character) on the way: the CSV import sets every label so.
  void SetStringAsEscape(Side mode, std::wstring_view plain);
  void RemoveAttribute(Side mode, std::wstring_view name);
  void ClearAttributes(Side mode);
  bool ResetDelta();
  bool AddCompileOption(Side mode, std::wstring_view option, int value = 1);
  // The attributes of one side with the real "string" text. The map stays
  // valid while the record lives; its content follows the record's at each
  // call, and entries that stay keep their place.
  const AttributeMap& GetAttributes(Side mode) const;
  int Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase, bool wholeWord,
             int depth);
  // A plain record that holds what this one holds, texts unpacked.
  CXResRecord ToPlain() const;

  // A packed text, as the item writers meet it. kEscape: the payload is one
  // byte per group after the marker; kAscii: the text's characters; kWide:
  // only unpack reads it.
  enum class Packed { kEscape, kAscii, kWide };
  static Packed formOf(std::string_view packed);
  static std::string_view payloadOf(std::string_view packed) { return packed.substr(1); }
  // True for the packed "" and the packed escape text of the empty string.
  static bool isEmptyText(std::string_view packed);
  static void unpack(std::string_view packed, std::wstring& out);
  // The byte form of an ID under which a store finds its record: ASCII as
  // it stands, anything else behind a byte no ASCII text holds.
  static std::string_view KeyOf(std::wstring_view id, std::string& buffer);

 private:
  friend class CXLangItem;
  friend class CLabelStore;
  std::string_view Key() const { return m_id; }
  // The key of an ASCII ID is the ID's own bytes.
  static bool isAsciiKey(std::string_view key) { return key.empty() || key[0] != '\xFF'; }
  // For the item loader: SetAttribute(mode, "string", text) for a text read
  // from a file as UTF-8, without a wide copy of it on the way.
  void SetStringUtf8(Side mode, std::string_view text);
  // The same for an escape text of upper-case groups (nearly every text of a
  // large table), packed straight from the file's bytes into room the store
  // lends. False, the record unchanged, for any other text.
  bool SetEscapeText(Side mode, std::string_view text, CLabelStore& store);
  // The packed size of an escape text of upper-case groups (what
  // SetEscapeText takes of a store for one side); 0 for any other text.
  static std::size_t escapeTextRoom(std::string_view text);

  // For the item writers: the packed "string" that a read of the mode with
  // fallback answers from (empty when none) and what it holds.
  std::string_view packedString(Side mode) const;

  struct Extra;
  // Which of the two held sides a word of m_length (and a view) belongs to.
  enum Slot : int { kBaseSlot = 0, kDeltaSlot = 1 };
  static constexpr Slot otherSlot(Slot slot) { return slot == kBaseSlot ? kDeltaSlot : kBaseSlot; }
  static constexpr Side sideOfSlot(Slot slot) { return slot == kBaseSlot ? Side::Base : Side::Delta; }
  // The slot a write of the mode goes to; none for a mode that writes nothing.
  std::optional<Slot> slotForWrite(Side mode) const;
  bool hasAttributes(Slot slot) const;
  // The packed text of a side, empty when the side holds no "string".
  std::string_view packed(Slot slot) const;
  void setPacked(Slot slot, std::string_view bytes);
  void setText(Slot slot, std::wstring_view text);
  // SetAttribute(mode, "string", the escape text of the empty string).
  void setEmptyText(Side mode);
  Extra& extra() const;

  // The side's word of m_length without the lent flag.
  std::uint32_t lengthOf(Slot slot) const;
  // Frees the bytes unless they are lent; no side holds bytes afterwards.
  void releaseBytes();

  std::string m_id;
  // The packed texts of both sides, base first: a buffer of new[] that the
  // record owns, or room its store lent (kLent in m_length[kBaseSlot]).
  char* m_bytes = nullptr;
  // Per side, the low 31 bits: 0 no "string", kEmptyText the empty escape
  // text (no bytes), otherwise the number of bytes in m_bytes.
  std::uint32_t m_length[2] = {0, 0};  // by Slot
  mutable std::unique_ptr<Extra> m_extra;
};
