// CLangLayout: rows of a text layout per side.
#include "model/lang/xlanglayout.h"

CLangLayout::~CLangLayout() = default;

const std::vector<std::wstring>* CLangLayout::rows(Side side) const {
  switch (side) {
    case Side::Base: return &baseRows;
    case Side::Delta: return &deltaRows;
    case Side::Active: return HasDelta() ? &deltaRows : &baseRows;
    default: return nullptr;
  }
}

std::vector<std::wstring>* CLangLayout::rows(Side side) {
  // Borrows the const overload's choice of list so that both overloads agree on what a side
  // selects; dropping const is sound because this object is itself not const here.
  return const_cast<std::vector<std::wstring>*>(static_cast<const CLangLayout*>(this)->rows(side));
}

std::size_t CLangLayout::GetRowCount(Side side) const {
  const auto* list = rows(side);
  return list ? list->size() : 0;
}

bool CLangLayout::GetRow(Side side, std::size_t index, std::wstring& out) const {
  const auto* list = rows(side);
  if (!list || index >= list->size()) return false;
  out = (*list)[index];
  return true;
}

bool CLangLayout::SetRow(Side side, std::size_t index, const std::wstring& text) {
  auto* list = rows(side);
  // A row must already exist to be set, so a list grows through AddRow alone. With one row, index
  // 1 is refused.
  if (!list || index >= list->size()) return false;
  (*list)[index] = text;
  return true;
}

std::size_t CLangLayout::AddRow(Side side, const std::wstring& text) {
  auto* list = rows(side);
  if (!list) return 0;
  list->push_back(text);
  // The count is one past the index of the new row: the first row added answers 1 and sits at
  // index 0.
  return list->size();
}

std::size_t CLangLayout::RemoveRow(Side side, std::size_t index) {
  auto* list = rows(side);
  if (!list) return 0;
  // Erasing at or past end() would be undefined, hence the test before the iterator is formed.
  if (index < list->size()) list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
  return list->size();
}

void CLangLayout::ClearRows(Side side) {
  if (auto* list = rows(side)) list->clear();
}

void CLangLayout::ClearDelta() {
  // Other customize attributes of the record stay.
  RemoveAttribute(Side::Delta, L"font");
  deltaRows.clear();
}
