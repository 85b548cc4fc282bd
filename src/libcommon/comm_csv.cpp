#include "libcommon/comm_csv.h"

void commCsvParseFields(const std::wstring& line, std::vector<std::wstring>& fields, std::size_t limit) {
  const std::size_t n = line.size();
  std::size_t i = 0;
  while (i < n && fields.size() < limit) {
    if (line[i] == L'"') {
      std::wstring field;
      bool closed = false;
      for (++i; i < n; ++i) {
        if (line[i] != L'"') {
          field += line[i];
        } else if (i + 1 < n && line[i + 1] == L'"') {
          field += L'"';
          ++i;
        } else {
          closed = true;
          ++i;
          break;
        }
      }
      fields.push_back(std::move(field));
      if (!closed || i >= n) return;
      // The character after the closing quote is the separator, whatever it is.
      const bool comma = line[i] == L',';
      ++i;
      if (i == n && comma) fields.emplace_back();
      continue;
    }
    const std::size_t comma = line.find(L',', i);
    if (comma == std::wstring::npos) {
      fields.push_back(line.substr(i));
      return;
    }
    fields.push_back(line.substr(i, comma - i));
    i = comma + 1;
    if (i == n) fields.emplace_back();  // a last comma is followed by an empty field
  }
}

std::wstring commCsvQuoteField(std::wstring_view text) {
  if (text.find_first_of(L",\"\r\n") == std::wstring_view::npos) return std::wstring(text);
  std::wstring out;
  out.reserve(text.size() + 2);
  out += L'"';
  for (wchar_t c : text) {
    if (c == L'"') out += L'"';
    out += c;
  }
  out += L'"';
  return out;
}
