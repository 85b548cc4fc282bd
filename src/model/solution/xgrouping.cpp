// CXGrouping: the grouping table of the solution.
#include "model/solution/xgrouping.h"

#include <algorithm>
#include <climits>

// Keeps named groups in two maps keyed by name, one for the items and one for the theme type, plus
// a vector of the names in the order they came. A group's position is its index in that vector, so
// AddGroup fills all three together and Clear empties them together. GetAt turns a position into a
// name and hands over to GetGroup; FindItem goes from an item to its group's position.
bool CXGrouping::AddGroup(const std::wstring& name, const ItemMap& items, const std::wstring& themeType) {
  if (m_items.count(name)) return false;
  if (name.empty()) return true;
  m_items[name] = items;
  m_themeTypes[name] = themeType;
  m_order.push_back(name);
  return true;
}

bool CXGrouping::GetGroup(const std::wstring& name, ItemMap& items, std::wstring& themeType) const {
  auto it = m_items.find(name);
  if (it == m_items.end()) return false;
  // What the caller's map already holds stays, but an item of the same name takes this group's
  // angle.
  for (const auto& [item, angle] : it->second) items[item] = angle;
  auto type = m_themeTypes.find(name);
  if (type != m_themeTypes.end()) themeType = type->second;
  return true;
}

bool CXGrouping::GetAt(std::size_t position, std::wstring& name, ItemMap& items, std::wstring& themeType) const {
  if (position >= m_order.size()) return false;
  name = m_order[position];
  return GetGroup(name, items, themeType);
}

std::size_t CXGrouping::GetNames(std::vector<std::wstring>& out) const {
  out.insert(out.end(), m_order.begin(), m_order.end());
  return out.size();
}

void CXGrouping::Clear() {
  m_items.clear();
  m_themeTypes.clear();
  m_order.clear();
}

bool CXGrouping::FindItem(const std::wstring& item, std::size_t& position, int& angle) const {
  for (const auto& [name, items] : m_items) {
    auto found = items.find(item);
    if (found == items.end()) continue;
    // The map is walked by name while positions follow the adding order: with "b" added before "a"
    // and the item in both, "a" is found first and the position is 1.
    position = static_cast<std::size_t>(std::find(m_order.begin(), m_order.end(), name) - m_order.begin());
    angle = ParseAngle(found->second);
    return true;
  }
  return false;
}

int CXGrouping::ParseAngle(const std::wstring& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  long long value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    // The value is at most INT_MAX before this step, so ten times it plus a digit fits a long
    // long.
    value = value * 10 + (text[i] - L'0');
    if (value > INT_MAX) value = INT_MAX;  // an absurd angle saturates instead of overflowing
  }
  return static_cast<int>(negative ? -value : value);
}
