// The rows of the category kinds on one side of the client (the model's, the
// user interface's): the rows listed in the code, then any a test adds for a
// while (a fake kind). Room is kept so that adding a row never moves the
// others: pointers to rows stay good while rows come and go.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

template <typename Row>
class KindRows {
 public:
  template <std::size_t N>
  explicit KindRows(const Row (&listed)[N]) {
    m_rows.reserve(N + 16);
    m_rows.assign(std::begin(listed), std::end(listed));
  }

  std::span<const Row> all() const { return m_rows; }
  // The row of a type, or null for a type no row has.
  const Row* of(std::uint32_t type) const {
    for (const Row& row : m_rows)
      if (row.type == type) return &row;
    return nullptr;
  }
  // Adds a row of a new type; false (nothing added) for a type a row has, or
  // when the room is used up.
  bool add(const Row& row) {
    if (of(row.type) != nullptr || m_rows.size() == m_rows.capacity()) return false;
    m_rows.push_back(row);
    return true;
  }
  void remove(std::uint32_t type) {
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), [&](const Row& row) { return row.type == type; }),
                 m_rows.end());
  }

 private:
  std::vector<Row> m_rows;
};
