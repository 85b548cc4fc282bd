// The label records of a language item: where they live and how an ID finds
// its record.
//
// A large table holds tens of thousands of labels per item, all made at once
// when the item loads. So records are made in blocks (one allocation for a
// whole label list) and never move, and the IDs are found through one open
// table of record pointers (linear probing) rather than a node per ID. A
// record's key is a view of its own ID bytes, so a record is renamed only
// through the store.
//
// The texts an item file holds are packed at its load into blocks of the
// store (one block sized for the whole file) and lent to the records: a
// large table then costs a handful of allocations for its texts instead of
// one per string. Lent room lives as long as the store; a record that is
// given another text later owns that one.
//
// Record blocks, text blocks and the table are bulk room (plat::allocateBulk):
// the stores of a solution's tables share regions the kernel may back with
// huge pages, so a table of a hundred megabytes does not cost a page fault
// per 4 KiB as it is first written.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/lang/xlabelrecord.h"
#include "platform/memory.h"

// `count` values of T in bulk room, destroyed and given back with the
// array: value-initialised, except bytes (room written before it is read).
template <class T>
class CBulkArray {
 public:
  CBulkArray() = default;
  explicit CBulkArray(std::size_t count)
      : m_data(static_cast<T*>(plat::allocateBulk(count * sizeof(T)))), m_count(count) {
    if constexpr (!std::is_same_v<T, char>) std::uninitialized_value_construct_n(m_data, count);
  }
  CBulkArray(CBulkArray&& other) noexcept : m_data(other.m_data), m_count(other.m_count) {
    other.m_data = nullptr;
    other.m_count = 0;
  }
  CBulkArray& operator=(CBulkArray&& other) noexcept {
    if (this != &other) {
      reset();
      std::swap(m_data, other.m_data);
      std::swap(m_count, other.m_count);
    }
    return *this;
  }
  CBulkArray(const CBulkArray&) = delete;
  CBulkArray& operator=(const CBulkArray&) = delete;
  ~CBulkArray() { reset(); }

  T* data() const { return m_data; }
  std::size_t size() const { return m_count; }
  bool empty() const { return m_count == 0; }
  T& operator[](std::size_t i) const { return m_data[i]; }
  T* begin() const { return m_data; }
  T* end() const { return m_data + m_count; }

 private:
  void reset() {
    if (!m_data) return;
    std::destroy_n(m_data, m_count);
    plat::releaseBulk(m_data, m_count * sizeof(T));
    m_data = nullptr;
    m_count = 0;
  }
  T* m_data = nullptr;
  std::size_t m_count = 0;
};

class CLabelStore {
 public:
  CLabelStore() = default;
  CLabelStore(const CLabelStore&) = delete;
  CLabelStore& operator=(const CLabelStore&) = delete;

  // Room for `count` more records without a new block or a larger table.
  void Reserve(std::size_t count) {
    if (m_used + count > m_blockSize) {
      m_blockSize = count < kMinBlock ? kMinBlock : count;
      m_blocks.emplace_back(m_blockSize);
      m_used = 0;
    }
    growTable(m_count + count);
  }

  // An empty record, not yet findable: give it its ID, then Insert it.
  CLabelRecord* Make() {
    if (!m_free.empty()) {
      CLabelRecord* record = m_free.back();
      m_free.pop_back();
      return record;
    }
    if (m_used == m_blockSize) Reserve(m_blockSize == 0 ? kMinBlock : m_blockSize);
    return &m_blocks.back()[m_used++];
  }

  // The hash under which Find and Insert place a key: a caller that both
  // looks an ID up and inserts it hashes its bytes once.
  static std::size_t HashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

  // Makes the record findable under its ID (which no other record holds).
  void Insert(CLabelRecord* record) { Insert(record, HashOf(record->Key())); }
  void Insert(CLabelRecord* record, std::size_t hash) {
    growTable(m_count + 1);
    std::size_t at = hash & (m_slots.size() - 1);
    while (m_slots[at]) at = (at + 1) & (m_slots.size() - 1);
    m_slots[at] = record;
    ++m_count;
  }

  CLabelRecord* Find(std::string_view key) const { return Find(key, HashOf(key)); }
  CLabelRecord* Find(std::string_view key, std::size_t hash) const {
    if (m_slots.empty()) return nullptr;
    for (std::size_t at = hash & (m_slots.size() - 1);; at = (at + 1) & (m_slots.size() - 1)) {
      CLabelRecord* record = m_slots[at];
      if (!record || record->Key() == key) return record;
    }
  }

  // No longer findable; the record keeps its content (to be renamed and
  // inserted again, or dropped).
  void Unlink(CLabelRecord* record) {
    if (m_slots.empty()) return;
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = slotOf(record->Key());
    while (m_slots[at] && m_slots[at] != record) at = (at + 1) & mask;
    if (!m_slots[at]) return;
    m_slots[at] = nullptr;
    --m_count;
    // Moves back the records after the gap that would no longer be found.
    for (std::size_t next = (at + 1) & mask; m_slots[next]; next = (next + 1) & mask) {
      const std::size_t home = slotOf(m_slots[next]->Key());
      const bool reachable = at <= next ? (home <= at || home > next) : (home <= at && home > next);
      if (reachable) {
        m_slots[at] = m_slots[next];
        m_slots[next] = nullptr;
        at = next;
      }
    }
  }

  // Unlinks the record and gives its place to the next Make, emptied.
  void Drop(CLabelRecord* record) {
    Unlink(record);
    *record = CLabelRecord();
    m_free.push_back(record);
  }

  void Clear() {
    m_blocks.clear();
    m_slots = CBulkArray<CLabelRecord*>();
    m_free.clear();
    m_used = m_blockSize = m_count = 0;
    m_texts.clear();
    m_textAt = nullptr;
    m_textLeft = 0;
  }

  // Room for `bytes` more bytes of lent texts in one block (a load asks for
  // what its file's texts take).
  void ReserveText(std::size_t bytes) {
    if (bytes > m_textLeft) newTextBlock(bytes);
  }

 private:
  friend class CLabelRecord;
  static constexpr std::size_t kMinBlock = 16;
  static constexpr std::size_t kMinTextBlock = std::size_t{16} << 10;

  // Room for `bytes` bytes that lives as long as the store.
  char* lendText(std::size_t bytes) {
    if (bytes > m_textLeft) newTextBlock(bytes < kMinTextBlock ? kMinTextBlock : bytes);
    char* room = m_textAt;
    m_textAt += bytes;
    m_textLeft -= bytes;
    return room;
  }
  // Gives back the room the last lendText gave.
  void takeBackText(char* room, std::size_t bytes) {
    if (room + bytes != m_textAt) return;
    m_textAt = room;
    m_textLeft += bytes;
  }
  void newTextBlock(std::size_t bytes) {
    m_texts.emplace_back(bytes);
    m_textAt = m_texts.back().data();
    m_textLeft = bytes;
  }

  std::size_t slotOf(std::string_view key) const { return HashOf(key) & (m_slots.size() - 1); }

  // At most half the slots are held.
  void growTable(std::size_t count) {
    if (count * 2 <= m_slots.size()) return;
    std::size_t size = 16;
    while (size < count * 2) size *= 2;
    CBulkArray<CLabelRecord*> old(size);
    std::swap(old, m_slots);
    for (CLabelRecord* record : old) {
      if (!record) continue;
      std::size_t at = slotOf(record->Key());
      while (m_slots[at]) at = (at + 1) & (size - 1);
      m_slots[at] = record;
    }
  }

  // Before the records: they go first (records never read lent room as
  // they go, but nothing of theirs outlives it either).
  std::vector<CBulkArray<char>> m_texts;
  char* m_textAt = nullptr;
  std::size_t m_textLeft = 0;
  std::vector<CBulkArray<CLabelRecord>> m_blocks;
  std::size_t m_used = 0, m_blockSize = 0;
  CBulkArray<CLabelRecord*> m_slots;
  std::size_t m_count = 0;
  std::vector<CLabelRecord*> m_free;
};

// The keys of a list of label IDs as an item's store finds its records: each
// ID's key bytes (all in one block) and its hash. Every language item of a
// category takes the same list, so the category makes the keys once and
// each item reads them in order rather than narrowing and hashing every ID
// of the list again from its own scattered copy.
class CLabelKeys {
 public:
  explicit CLabelKeys(const std::vector<std::wstring>& ids) {
    m_spans.reserve(ids.size());
    std::string buffer;
    for (const std::wstring& id : ids) {
      const std::string_view key = CLabelRecord::KeyOf(id, buffer);
      m_spans.push_back({m_bytes.size(), key.size(), CLabelStore::HashOf(key)});
      m_bytes.append(key);
    }
  }
  std::size_t size() const { return m_spans.size(); }
  std::string_view key(std::size_t i) const { return std::string_view(m_bytes).substr(m_spans[i].at, m_spans[i].size); }
  std::size_t hash(std::size_t i) const { return m_spans[i].hash; }

 private:
  struct Span {
    std::size_t at, size, hash;
  };
  std::string m_bytes;
  std::vector<Span> m_spans;
};
