#include "libcommon/comm_csv.h"

void commCsvSplitFields(std::wstring_view line, CsvFields& fields, std::size_t limit) {
  fields.clear();
  const std::size_t n = line.size();
  std::size_t i = 0;
  while (i < n && fields.size() < limit) {
    if (line[i] == L'"') {
      bool closed = false;
      for (++i; i < n; ++i) {
        if (line[i] != L'"') {
          fields.text += line[i];
        } else if (i + 1 < n && line[i + 1] == L'"') {
          fields.text += L'"';
          ++i;
        } else {
          closed = true;
          ++i;
          break;
        }
      }
      fields.endField();
      if (!closed || i >= n) return;
      // The character after the closing quote is the separator, whatever it is.
      const bool comma = line[i] == L',';
      ++i;
      if (i == n && comma) fields.endField();
      continue;
    }
    const std::size_t comma = line.find(L',', i);
    if (comma == std::wstring_view::npos) {
      fields.text.append(line.substr(i));
      fields.endField();
      return;
    }
    fields.text.append(line.substr(i, comma - i));
    fields.endField();
    i = comma + 1;
    if (i == n) fields.endField();  // a last comma is followed by an empty field
  }
}

void commCsvParseFields(const std::wstring& line, std::vector<std::wstring>& fields, std::size_t limit) {
  if (fields.size() >= limit) return;
  thread_local CsvFields parsed;
  commCsvSplitFields(line, parsed, limit - fields.size());
  for (std::size_t k = 0; k < parsed.size(); ++k) fields.emplace_back(parsed[k]);
}

std::wstring commCsvQuoteField(std::wstring_view text) {
  std::wstring out;
  commCsvAppendField(text, out);
  return out;
}

void commCsvAppendField(std::wstring_view text, std::wstring& out) {
  // One pass over the characters: a search for any of a set of characters
  // looks each character up in the set, which costs more than the check.
  bool quote = false;
  for (const wchar_t c : text) {
    if (c == L',' || c == L'"' || c == L'\r' || c == L'\n') {
      quote = true;
      break;
    }
  }
  if (!quote) {
    out += text;
    return;
  }
  out.reserve(out.size() + text.size() + 2);
  out += L'"';
  for (const wchar_t c : text) {
    if (c == L'"') out += L'"';
    out += c;
  }
  out += L'"';
}
