// The label records of a language item: where they live and how an ID finds
// its record.
//
// A large table holds tens of thousands of labels per item, all made at once
// when the item loads. So records are made in blocks (one allocation for a
// whole label list) and never move, and the IDs are found through one open
// table of record pointers (linear probing) rather than a node per ID. A
// record's key is a view of its own ID bytes, so a record is renamed only
// through the store.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "model/lang/xlabelrecord.h"

class CLabelStore {
 public:
  CLabelStore() = default;
  CLabelStore(const CLabelStore&) = delete;
  CLabelStore& operator=(const CLabelStore&) = delete;

  // Room for `count` more records without a new block or a larger table.
  void Reserve(std::size_t count) {
    if (m_used + count > m_blockSize) {
      m_blockSize = count < kMinBlock ? kMinBlock : count;
      m_blocks.push_back(std::make_unique<CLabelRecord[]>(m_blockSize));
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

  // Makes the record findable under its ID (which no other record holds).
  void Insert(CLabelRecord* record) {
    growTable(m_count + 1);
    std::size_t at = slotOf(record->Key());
    while (m_slots[at]) at = (at + 1) & (m_slots.size() - 1);
    m_slots[at] = record;
    ++m_count;
  }

  CLabelRecord* Find(std::string_view key) const {
    if (m_slots.empty()) return nullptr;
    for (std::size_t at = slotOf(key);; at = (at + 1) & (m_slots.size() - 1)) {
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
    m_slots.clear();
    m_free.clear();
    m_used = m_blockSize = m_count = 0;
  }

 private:
  static constexpr std::size_t kMinBlock = 16;

  std::size_t slotOf(std::string_view key) const {
    return std::hash<std::string_view>{}(key) & (m_slots.size() - 1);
  }

  // At most half the slots are held.
  void growTable(std::size_t count) {
    if (count * 2 <= m_slots.size()) return;
    std::size_t size = 16;
    while (size < count * 2) size *= 2;
    std::vector<CLabelRecord*> old(size, nullptr);
    old.swap(m_slots);
    for (CLabelRecord* record : old) {
      if (!record) continue;
      std::size_t at = slotOf(record->Key());
      while (m_slots[at]) at = (at + 1) & (size - 1);
      m_slots[at] = record;
    }
  }

  std::vector<std::unique_ptr<CLabelRecord[]>> m_blocks;
  std::size_t m_used = 0, m_blockSize = 0;
  std::vector<CLabelRecord*> m_slots;
  std::size_t m_count = 0;
  std::vector<CLabelRecord*> m_free;
};
