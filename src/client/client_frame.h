// The common frame of every client wrapper: one request record and one reply
// buffer per call, filled and read in the few forms the wrappers share.
//
//   vkt::client::Command cmd(VKT_MAKE_CMD(4, VKT_CATE_LANG, 0x21), path);
//   cmd.text(labelId);
//   VKT_RESULT r = cmd.sendGrow(root);
//   if (r == VKT_SUCCESS) cmd.outTextList(list);
//
// The record and the 65,536-byte reply buffer live inside the Command, which a
// wrapper keeps on its own stack; only a larger reply (grow-and-retry) or an
// array argument goes to the heap, and the Command frees it when it goes out
// of scope, after the send. Fields that no form names stay zero.
//
// Every copy into a fixed field is cut to the field (never inside a surrogate
// pair) and terminated, so no text can run into the next field. "Whole"
// copies of a single inline text may use the rest of the argument area.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "libcommon/vkt_result.h"
#include "model/core/vkt_records.h"
#include "platform/memory.h"

class CXResBase;

namespace vkt::client {

inline constexpr std::uint32_t kReplySize = static_cast<std::uint32_t>(VKT_REPLY_DEFAULT_SIZE);
inline constexpr std::size_t kPathUnits = 260;
inline constexpr std::size_t kTextUnits = 1024;  // one _VKT_STRING_RECORD

// How a text goes into its field: cut to the field, or (for the last text of
// the argument area) kept whole up to the end of the area.
enum class Copy { Bounded, Whole };
// How a text longer than its record's field goes into it: cut and
// terminated, or filling the field with no terminator, so that a receiver
// that judges the values whole sees that it did not fit and refuses it.
enum class Overlong { Cut, Fill };

// The word of a base command (a VKT_BASE_* code) for a node path: type 0, level =
// number of backslashes of the path.
std::uint32_t baseWord(std::uint32_t code, std::wstring_view path);

// The reply buffer of one call: 65,536 zeroed bytes of its own, or a heap
// buffer with a zeroed header once grown. A send does not clear it: some
// commands find their input at its start (InReplyInput).
class ReplyBuffer {
 public:
  ReplyBuffer();
  ReplyBuffer(const ReplyBuffer&) = delete;
  ReplyBuffer& operator=(const ReplyBuffer&) = delete;

  void* data() { return heap_ ? heap_.get() : fixed_; }
  const void* data() const { return heap_ ? heap_.get() : fixed_; }
  std::uint32_t size() const { return heap_ ? heapSize_ : kReplySize; }
  const _VKT_CMD_REPLY& header() const { return *static_cast<const _VKT_CMD_REPLY*>(data()); }
  const std::uint8_t* records() const {
    return static_cast<const std::uint8_t*>(data()) + VKT_REPLY_RECORDS_OFFSET;
  }
  // Bytes from the first record to the end of the buffer.
  std::size_t recordBytes() const { return size() - VKT_REPLY_RECORDS_OFFSET; }

  // Switches to a heap buffer of `bytes`; false when it cannot be had
  // (the own buffer then stays in use).
  bool grow(std::uint32_t bytes);

 private:
  alignas(8) std::uint8_t fixed_[VKT_REPLY_DEFAULT_SIZE];
  std::unique_ptr<std::uint8_t[]> heap_;
  std::uint32_t heapSize_ = 0;
};

class Command {
 public:
  // The word and the node path (cut to 259 characters).
  Command(std::uint32_t word, std::wstring_view path);
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  _VKT_CMD_REQUEST& request() { return request_; }
  ReplyBuffer& reply() { return reply_; }
  const ReplyBuffer& reply() const { return reply_; }

  // ----- request forms ---------------------------------------------------------
  // InText: one text field of 1,024 characters at the start of the argument
  // area (bounded: at most 1,023 reach the model).
  Command& text(std::wstring_view text, Copy copy = Copy::Bounded);
  // InTwoTexts(n): the first text in a field of `firstUnits` (256, 260 or
  // 1,024), the second right behind it in a field of `secondUnits`.
  Command& twoTexts(std::wstring_view first, std::wstring_view second, std::size_t firstUnits,
                    Copy secondCopy = Copy::Bounded, std::size_t secondUnits = kTextUnits);
  // InValue: a value at the start of the argument area; further fields with
  // argText/argValue at their byte offsets.
  Command& value32(std::uint32_t value) { return argValue32(0, value); }
  Command& value16(std::uint16_t value);
  Command& argValue32(std::size_t byteOffset, std::uint32_t value);
  Command& argText(std::size_t byteOffset, std::size_t fieldUnits, std::wstring_view text);
  // InMode(1), InMode(2).
  Command& mode1(std::uint32_t value) {
    request_.mode1 = value;
    return *this;
  }
  Command& mode2(std::uint32_t value) {
    request_.mode2 = value;
    return *this;
  }
  Command& argCount(std::uint32_t count) {
    request_.argCount = count;
    return *this;
  }
  // InRecord(N): a record copied whole into the argument area.
  Command& record(const void* data, std::size_t size);
  template <typename Record>
  Command& record(const Record& r) {
    return record(&r, sizeof(Record));
  }
  // InBuildContext: the context's node path, the whole context, count 1.
  Command& buildContext(const _VKT_BUILD_CONTEXT& context);
  // InTextArray: a block of _VKT_STRING_RECORD, one per text, owned by this
  // command; its address at the start of the argument area, count = texts.
  Command& textArray(const std::vector<std::wstring>& texts, Overlong overlong = Overlong::Cut);
  // InRecordArray(N): `count` records of `recordSize` bytes, each filled by
  // fill(index, slot) on a zeroed slot.
  template <typename Fill>
  Command& recordArray(std::size_t count, std::size_t recordSize, Fill fill) {
    std::uint8_t* block = allocateArray(count, recordSize);
    if (block == nullptr && count > 0) return *this;
    for (std::size_t i = 0; i < count; ++i) fill(i, static_cast<void*>(block + i * recordSize));
    return *this;
  }
  // InRecordArray(N) copying whole records in the container's order.
  template <typename Record>
  Command& recordArray(const std::vector<Record>& records) {
    return recordArray(records.size(), sizeof(Record), [&](std::size_t i, void* slot) {
      std::memcpy(slot, &records[i], sizeof(Record));
    });
  }
  // InReplyInput: a text written at `byteOffset` of the reply buffer, in a
  // field of `fieldUnits`; other entries through replyInput().
  Command& replyText(std::size_t byteOffset, std::size_t fieldUnits, std::wstring_view text);
  std::uint8_t* replyInput() { return static_cast<std::uint8_t*>(reply_.data()); }

  // ----- sending ------------------------------------------------------------------
  // With the reply buffer (65,536 bytes unless grown).
  VKT_RESULT send(CXResBase* root);
  // No reply buffer (null, size 0).
  VKT_RESULT sendNoReply(CXResBase* root);
  // Grow-and-retry: on VKT_ERR_BUFFER_TOO_SMALL the bytes needed of the reply
  // header (low 32 bits) are allocated and the request is sent once more.
  // When they cannot be allocated the answer stays VKT_ERR_BUFFER_TOO_SMALL.
  VKT_RESULT sendGrow(CXResBase* root);

  // ----- reply forms (from the buffer of the last send) ------------------------------
  // OutText: the text of the first record; `maxUnits` cuts it (the caller's
  // buffer of L characters keeps L - 1).
  std::wstring outText(std::size_t maxUnits = static_cast<std::size_t>(-1)) const;
  // OutRecord(N): N bytes of the first record; false when the buffer holds fewer.
  bool outRecord(void* out, std::size_t size) const;
  template <typename Record>
  bool outRecord(Record& out) const {
    return outRecord(&out, sizeof(Record));
  }
  // OutValue.
  std::uint32_t outValue32() const;
  std::uint8_t outByte() const { return reply_.records()[0]; }
  void* outPointer() const;
  // The record count of the header, limited to what the buffer can hold.
  std::size_t recordCount(std::size_t recordSize) const;
  // OutTextList: appends each _VKT_STRING_RECORD in reply order.
  void outTextList(std::vector<std::wstring>& list) const;
  // OutRecordList(N): calls each(record) for each N-byte record in reply order.
  template <typename Each>
  void forEachRecord(std::size_t recordSize, Each each) const {
    const std::size_t n = recordCount(recordSize);
    for (std::size_t i = 0; i < n; ++i) each(reply_.records() + i * recordSize);
  }
  // OutRecordList(N) appending whole records.
  template <typename Record>
  void outRecordList(std::vector<Record>& list) const {
    // Large records: one allocation, no moves, advised before its first write.
    const std::size_t before = list.size();
    list.reserve(before + recordCount(sizeof(Record)));
    if (before == 0) plat::adviseLargeBlock(list.data(), list.capacity() * sizeof(Record));
    forEachRecord(sizeof(Record), [&](const std::uint8_t* p) {
      Record r;
      std::memcpy(&r, p, sizeof(Record));
      list.push_back(r);
    });
  }

 private:
  // A zeroed array block owned by this command; null (and the command marked
  // failed) when it cannot be allocated.
  std::uint8_t* allocateArray(std::size_t count, std::size_t recordSize);
  void putText(std::uint8_t* area, std::size_t areaBytes, std::size_t byteOffset,
               std::size_t fieldUnits, std::wstring_view text);

  _VKT_CMD_REQUEST request_;
  ReplyBuffer reply_;
  std::unique_ptr<std::uint8_t[]> array_;
  std::uint32_t word_;
  WCHAR path_[kPathUnits];
  bool failed_ = false;
};

}  // namespace vkt::client
