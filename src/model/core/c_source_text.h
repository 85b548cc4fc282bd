// Names the model writes into generated C sources.
#pragma once

#include <cstddef>
#include <string_view>

// True for a C identifier: letters, digits and underscores, not empty and
// not starting with a digit.
inline bool XIsCIdentifier(std::wstring_view name) {
  if (name.empty()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const wchar_t c = name[i];
    const bool letter = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_';
    if (!letter && !(i > 0 && c >= L'0' && c <= L'9')) return false;
  }
  return true;
}
