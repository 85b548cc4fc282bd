// Texts the model writes into generated C sources.
#pragma once

#include <string>
#include <string_view>

#include "platform/text.h"

// The inside of a C string literal for a text (a path in an #include line,
// say): its UTF-8 bytes with backslashes and double quotes escaped.
inline std::string XCStringLiteralBody(const std::wstring& text) {
  std::string out;
  for (char c : plat::toUtf8(text)) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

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
