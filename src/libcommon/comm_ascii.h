// 'a'-'z' to upper case and nothing else: the comparison of names and the
// macro names written into generated headers, whatever the locale.
#pragma once

#include <string>

inline std::wstring commUpperAscii(std::wstring text) {
  for (wchar_t& c : text)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  return text;
}

inline std::string commUpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}
