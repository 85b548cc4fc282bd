// Small pieces the flat client calls share on top of the common frame
// (client_frame.h): default paths, the two "true" rules and the record copy
// helpers between std::wstring and fixed UTF-16 fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "client/client_frame.h"
#include "libcommon/vkt_result.h"
#include "model/core/vkt_command_words.h"  // every command word, named once
#include "platform/text.h"
#include "platform/types.h"

namespace vkt::client {

// An empty path stands for the call's default node.
inline std::wstring_view pathOr(std::wstring_view path, std::wstring_view fallback) {
  return path.empty() ? fallback : path;
}

inline bool isSuccess(VKT_RESULT r) { return r == VKT_SUCCESS; }

// A fixed text field at `byteOffset` of a record in memory (only 4-byte
// aligned in the argument area and the reply buffer, so copied through a
// local field). `maxUnits` cuts below the field's width where the call says so.
inline std::wstring readField(const void* base, std::size_t byteOffset, std::size_t fieldUnits,
                              std::size_t maxUnits = static_cast<std::size_t>(-1)) {
  std::u16string field(fieldUnits, u'\0');
  std::memcpy(field.data(), static_cast<const std::uint8_t*>(base) + byteOffset, fieldUnits * sizeof(WCHAR));
  std::wstring text = plat::fromField(field.data(), fieldUnits);
  if (maxUnits != static_cast<std::size_t>(-1)) text = plat::cutUtf16(text, maxUnits);
  return text;
}

// Writes `text` into a fixed field, cut to fieldUnits - 1 and terminated.
inline void writeField(void* base, std::size_t byteOffset, std::size_t fieldUnits, std::wstring_view text) {
  std::u16string field(fieldUnits, u'\0');
  plat::copyToField(field.data(), fieldUnits, text);
  std::memcpy(static_cast<std::uint8_t*>(base) + byteOffset, field.data(), fieldUnits * sizeof(WCHAR));
}

template <typename T>
inline T readValue(const void* base, std::size_t byteOffset) {
  T value{};
  std::memcpy(&value, static_cast<const std::uint8_t*>(base) + byteOffset, sizeof value);
  return value;
}

template <typename T>
inline void writeValue(void* base, std::size_t byteOffset, T value) {
  std::memcpy(static_cast<std::uint8_t*>(base) + byteOffset, &value, sizeof value);
}

// Appends each text record of the last reply to a vector or a deque.
template <typename Container>
void appendTexts(const Command& cmd, Container& list) {
  cmd.forEachRecord(sizeof(_VKT_STRING_RECORD), [&](const std::uint8_t* p) {
    list.push_back(readField(p, 0, kTextUnits));
  });
}

// PathOnly + StatusOnly.
inline VKT_RESULT sendPath(CXResBase* root, std::uint32_t word, std::wstring_view path) {
  Command cmd(word, path);
  return cmd.send(root);
}

// InText + StatusOnly.
inline VKT_RESULT sendText(CXResBase* root, std::uint32_t word, std::wstring_view path, std::wstring_view text,
                           Copy copy = Copy::Whole) {
  Command cmd(word, path);
  cmd.text(text, copy);
  return cmd.send(root);
}

// PathOnly + OutText, copied on VKT_SUCCESS; `maxUnits` cuts it as
// Command::outText does.
inline VKT_RESULT getOutText(CXResBase* root, std::uint32_t word, std::wstring_view path, std::wstring& out,
                             std::size_t maxUnits = static_cast<std::size_t>(-1)) {
  Command cmd(word, path);
  const VKT_RESULT r = cmd.send(root);
  if (r == VKT_SUCCESS) out = cmd.outText(maxUnits);
  return r;
}

// PathOnly (or InText when `text` is given) + OutTextList with grow-and-retry.
template <typename Container>
VKT_RESULT getTexts(CXResBase* root, std::uint32_t word, std::wstring_view path, Container& list) {
  Command cmd(word, path);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (r == VKT_SUCCESS) appendTexts(cmd, list);
  return r;
}

// InTextArray from any container of texts + StatusOnly.
template <typename Container>
VKT_RESULT sendTexts(CXResBase* root, std::uint32_t word, std::wstring_view path, const Container& texts,
                     Overlong overlong = Overlong::Cut) {
  Command cmd(word, path);
  cmd.textArray(std::vector<std::wstring>(texts.begin(), texts.end()), overlong);
  return cmd.send(root);
}

// OutRecord(N) with grow-and-retry, copied on VKT_SUCCESS.
template <typename Record>
VKT_RESULT getRecord(CXResBase* root, std::uint32_t word, std::wstring_view path, Record& out) {
  Command cmd(word, path);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (r == VKT_SUCCESS) cmd.outRecord(out);
  return r;
}

// OutRecordList(N) with grow-and-retry, appended on VKT_SUCCESS.
template <typename Record>
VKT_RESULT getRecords(CXResBase* root, std::uint32_t word, std::wstring_view path, std::vector<Record>& list) {
  Command cmd(word, path);
  const VKT_RESULT r = cmd.sendGrow(root);
  if (r == VKT_SUCCESS) cmd.outRecordList(list);
  return r;
}

// The move of an item behind another (empty: to the front): two node paths
// in fields of 260.
inline VKT_RESULT moveItem(CXResBase* root, std::uint32_t word, std::wstring_view path, std::wstring_view item,
                           std::wstring_view after) {
  Command cmd(word, path);
  cmd.twoTexts(item, after, kPathUnits, Copy::Bounded, kPathUnits);
  return cmd.send(root);
}

// The rename of an item: old and new name in fields of 1,024.
inline VKT_RESULT renameItem(CXResBase* root, std::uint32_t word, std::wstring_view path, std::wstring_view oldName,
                             std::wstring_view newName) {
  Command cmd(word, path);
  cmd.twoTexts(oldName, newName, kTextUnits, Copy::Bounded, kTextUnits);
  return cmd.send(root);
}

// Sends one record in the argument area.
template <typename Record>
VKT_RESULT sendRecord(CXResBase* root, std::uint32_t word, std::wstring_view path, const Record& record) {
  Command cmd(word, path);
  cmd.record(record);
  return cmd.send(root);
}

// A file name answered as the text of the first record.
inline bool getFile(CXResBase* root, std::uint32_t word, std::wstring_view path, std::wstring& file) {
  Command cmd(word, path);
  if (cmd.sendGrow(root) != VKT_SUCCESS) return false;
  file = readField(cmd.reply().records(), 0, kTextUnits);
  return true;
}

}  // namespace vkt::client
