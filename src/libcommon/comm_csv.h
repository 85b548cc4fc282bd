// The record and field form of the translation CSV files: fields separated
// by commas, a field holding a comma, a double quote, a CR or a LF written
// between double quotes with its double quotes doubled, so a text with line
// breaks spans lines and is read back whole. The string tables write and read
// it; the workbook converters turn it into cells and back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Calls `sink` with every non-empty record of `text` in order: outside
// double quotes a CR is dropped and a LF ends the record; inside them both
// are kept. One buffer serves every record: a large file costs no
// allocation per record.
template <class Sink>
void commCsvForEachRecord(std::wstring_view text, Sink&& sink) {
  std::wstring current;
  bool quoted = false;      // inside a quoted field
  bool fieldStart = true;   // the next character begins a field
  bool afterClose = false;  // right after a closing quote: the next character is the separator
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c == L'\0') break;
    if (quoted) {
      current += c;
      if (c != L'"') continue;
      if (i + 1 < text.size() && text[i + 1] == L'"') {
        current += L'"';
        ++i;
        continue;
      }
      quoted = false;
      afterClose = true;
      continue;
    }
    if (c == L'\r') continue;
    if (c == L'\n') {
      if (!current.empty()) sink(current);
      current.clear();
      fieldStart = true;
      afterClose = false;
      continue;
    }
    current += c;
    if (afterClose) {
      afterClose = false;
      fieldStart = true;
    } else if (fieldStart && c == L'"') {
      quoted = true;
      fieldStart = false;
    } else {
      fieldStart = c == L',';
    }
  }
  if (!current.empty()) sink(current);
}

// The fields of one record, unquoted, one after another in one text: a
// caller that reads many records keeps one and its buffers serve them all.
struct CsvFields {
  std::wstring text;
  std::vector<std::size_t> ends;  // where each field ends in `text`

  std::size_t size() const { return ends.size(); }
  std::wstring_view operator[](std::size_t k) const {
    const std::size_t start = k == 0 ? 0 : ends[k - 1];
    return std::wstring_view(text).substr(start, ends[k] - start);
  }
  void clear() {
    text.clear();
    ends.clear();
  }
  void endField() { ends.push_back(text.size()); }
};

// The fields of one record into `fields` (cleared first), the first `limit`
// only, by the rules of commCsvParseFields.
void commCsvSplitFields(std::wstring_view line, CsvFields& fields, std::size_t limit);

// Appends the fields of one record to `fields`, the first `limit` only. A
// quoted field ends at its closing quote (the character after it is taken as
// the separator); a last comma is followed by an empty field.
void commCsvParseFields(const std::wstring& line, std::vector<std::wstring>& fields, std::size_t limit);
// One field as written: quoted when it holds a comma, a quote, a CR or a LF.
std::wstring commCsvQuoteField(std::wstring_view text);
// The same field appended to `out`.
void commCsvAppendField(std::wstring_view text, std::wstring& out);
