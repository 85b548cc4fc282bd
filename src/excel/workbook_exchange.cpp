#include "excel/workbook_exchange.h"

#include <fcntl.h>
#include <libxml/xmlreader.h>
#include <unistd.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <vector>

#include "libcommon/comm_csv.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace vkt::excel {

namespace {

namespace fs = std::filesystem;
using Record = std::vector<std::wstring>;

constexpr std::size_t kWidthSampleRows = 1000;
constexpr double kMinWidth = 8, kMaxWidth = 60;

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

// ----- the CSV side -------------------------------------------------------------------------

// True when the UTF-16LE bytes pair every surrogate (the only thing a
// workbook, whose text is UTF-8, cannot hold).
bool pairedSurrogates(std::string_view bytes, std::size_t& badUnit) {
  const std::size_t n = bytes.size() / 2;
  auto unit = [&](std::size_t i) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                      static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  };
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint16_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 < n && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
        ++i;
        continue;
      }
      badUnit = i;
      return false;
    }
    if (u >= 0xDC00 && u <= 0xDFFF) {
      badUnit = i;
      return false;
    }
  }
  return true;
}

std::optional<std::string> readCsv(const std::string& csv, std::vector<Record>& records) {
  const std::wstring path = plat::fromUtf8(csv);
  if (!plat::isRegularFile(path)) return quoted(csv) + ": the file does not exist";
  std::string bytes;
  if (!plat::readFile(path, bytes)) return quoted(csv) + ": the file cannot be read";
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xFE)
    return quoted(csv) + ": not a UTF-16 CSV file (no byte-order mark FF FE)";
  std::string_view body(bytes);
  body.remove_prefix(2);
  if (body.size() % 2 != 0) return quoted(csv) + ": not a UTF-16 CSV file (an odd number of bytes)";
  std::size_t bad = 0;
  if (!pairedSurrogates(body, bad)) {
    return quoted(csv) + ": a broken UTF-16 character at byte " + std::to_string(2 + 2 * bad);
  }
  const std::wstring text = plat::fromUtf16LEBytes(body);
  commCsvForEachRecord(text, [&](const std::wstring& line) {
    Record fields;
    commCsvParseFields(line, fields, static_cast<std::size_t>(-1));
    records.push_back(std::move(fields));
  });
  return std::nullopt;
}

std::optional<std::string> writeCsv(const std::string& csv, const std::vector<Record>& records) {
  std::wstring text;
  for (const Record& record : records) {
    for (std::size_t i = 0; i < record.size(); ++i) {
      if (i > 0) text += L',';
      text += commCsvQuoteField(record[i]);
    }
    text += L"\r\n";
  }
  const std::string bytes = std::string("\xFF\xFE") + plat::toUtf16LEBytes(text);
  if (!plat::writeFileAtomic(plat::fromUtf8(csv), bytes)) {
    return quoted(csv) + ": the file cannot be written (" + std::strerror(errno) + ")";
  }
  return std::nullopt;
}

// ----- cell texts ---------------------------------------------------------------------------

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// "_xHHHH_" at `i` of `s`.
bool escapeAt(std::string_view s, std::size_t i) {
  if (i + 7 > s.size() || s[i] != '_' || s[i + 1] != 'x' || s[i + 6] != '_') return false;
  return isHex(s[i + 2]) && isHex(s[i + 3]) && isHex(s[i + 4]) && isHex(s[i + 5]);
}

// A workbook writes a character it cannot hold as "_xHHHH_"; a text that
// holds such a run itself keeps it by escaping its "_" as "_x005F_".
std::string protectEscapes(const std::string& text) {
  if (text.find("_x") == std::string::npos) return text;
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (escapeAt(text, i)) out += "_x005F";
    out += text[i];
  }
  return out;
}

// The text of a workbook cell with its "_xHHHH_" runs decoded (pairs of
// escaped surrogates join into one character).
std::wstring decodeCellText(const std::string& utf8) {
  if (utf8.find("_x") == std::string::npos) return plat::fromUtf8(utf8);
  std::u16string units;
  std::string plain;
  std::wstring out;
  auto flushPlain = [&] {
    if (!plain.empty()) out += plat::fromUtf8(plain);
    plain.clear();
  };
  auto flushUnits = [&] {
    std::string bytes;
    for (char16_t u : units) {
      bytes += static_cast<char>(u & 0xFF);
      bytes += static_cast<char>(u >> 8);
    }
    if (!bytes.empty()) out += plat::fromUtf16LEBytes(bytes);
    units.clear();
  };
  for (std::size_t i = 0; i < utf8.size();) {
    if (escapeAt(utf8, i)) {
      flushPlain();
      units.push_back(static_cast<char16_t>(std::stoul(utf8.substr(i + 2, 4), nullptr, 16)));
      i += 7;
      continue;
    }
    flushUnits();
    plain += utf8[i++];
  }
  flushPlain();
  flushUnits();
  return out;
}

// The width a text asks for: its longest line, wide (East Asian) characters
// counted twice.
double displayWidth(const std::wstring& text) {
  double best = 0, line = 0;
  for (wchar_t c : text) {
    if (c == L'\n') {
      best = std::max(best, line);
      line = 0;
      continue;
    }
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                      (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
    line += wide ? 2 : 1;
  }
  return std::max(best, line);
}

std::string columnName(std::size_t col) {
  std::string name;
  for (std::size_t c = col + 1; c > 0; c = (c - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (c - 1) % 26));
  return name;
}

// A temporary file name beside the target.
std::string temporaryBeside(const std::string& target) {
  const fs::path t(target);
  return (t.parent_path() / ("." + t.filename().string() + "." + std::to_string(::getpid()) + ".tmp")).string();
}

// ----- reading the workbook --------------------------------------------------------------------

struct Zip {
  zip_t* archive = nullptr;
  ~Zip() {
    if (archive != nullptr) zip_discard(archive);
  }
  std::optional<std::string> read(const std::string& name) const {
    zip_stat_t st;
    if (zip_stat(archive, name.c_str(), 0, &st) != 0 || (st.valid & ZIP_STAT_SIZE) == 0) return std::nullopt;
    zip_file_t* file = zip_fopen(archive, name.c_str(), 0);
    if (file == nullptr) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(st.size), '\0');
    const zip_int64_t got = zip_fread(file, bytes.data(), st.size);
    zip_fclose(file);
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) return std::nullopt;
    return bytes;
  }
};

// A streaming reader over one part of the package.
class Xml {
 public:
  explicit Xml(const std::string& bytes)
      : reader_(xmlReaderForMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                   XML_PARSE_NONET | XML_PARSE_HUGE)) {}
  ~Xml() {
    if (reader_ != nullptr) xmlFreeTextReader(reader_);
  }
  bool ok() const { return reader_ != nullptr; }
  // 1: a node, 0: the end, -1: an error.
  int next() { return xmlTextReaderRead(reader_); }
  int type() const { return xmlTextReaderNodeType(reader_); }
  bool empty() const { return xmlTextReaderIsEmptyElement(reader_) == 1; }
  std::string name() const {
    const xmlChar* n = xmlTextReaderConstLocalName(reader_);
    return n != nullptr ? reinterpret_cast<const char*>(n) : "";
  }
  std::string value() const {
    const xmlChar* v = xmlTextReaderConstValue(reader_);
    return v != nullptr ? reinterpret_cast<const char*>(v) : "";
  }
  std::optional<std::string> attribute(const char* name, const char* ns = nullptr) const {
    xmlChar* v = ns != nullptr ? xmlTextReaderGetAttributeNs(reader_, BAD_CAST name, BAD_CAST ns)
                               : xmlTextReaderGetAttribute(reader_, BAD_CAST name);
    if (v == nullptr) return std::nullopt;
    std::string out = reinterpret_cast<const char*>(v);
    xmlFree(v);
    return out;
  }
  static bool isText(int t) { return t == XML_READER_TYPE_TEXT || t == XML_READER_TYPE_CDATA ||
                                     t == XML_READER_TYPE_WHITESPACE || t == XML_READER_TYPE_SIGNIFICANT_WHITESPACE; }

 private:
  xmlTextReaderPtr reader_;
};

constexpr const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kStrictRelNs = "http://purl.oclc.org/ooxml/officeDocument/relationships";

// The text of a string item (<si> or <is>): its <t> runs, phonetic runs left out.
// The reader stands on the item's start element.
std::string itemText(Xml& xml, const std::string& item) {
  std::string text;
  if (xml.empty()) return text;
  int skip = 0;   // inside <rPh> or <phoneticPr>
  bool inT = false;
  while (xml.next() == 1) {
    const int t = xml.type();
    const std::string n = t == XML_READER_TYPE_ELEMENT || t == XML_READER_TYPE_END_ELEMENT ? xml.name() : "";
    if (t == XML_READER_TYPE_ELEMENT) {
      if (n == "rPh" && !xml.empty()) ++skip;
      if (n == "t" && !xml.empty()) inT = true;
    } else if (t == XML_READER_TYPE_END_ELEMENT) {
      if (n == "rPh") --skip;
      if (n == "t") inT = false;
      if (n == item) break;
    } else if (inT && skip == 0 && Xml::isText(t)) {
      text += xml.value();
    }
  }
  return text;
}

// "AB12" -> column 27 (0-based); nullopt without letters.
std::optional<std::size_t> columnOf(const std::string& ref) {
  std::size_t col = 0, letters = 0;
  for (char c : ref) {
    if (c >= 'A' && c <= 'Z') {
      col = col * 26 + static_cast<std::size_t>(c - 'A' + 1);
      ++letters;
    } else {
      break;
    }
  }
  if (letters == 0) return std::nullopt;
  return col - 1;
}

// The package's relationship targets of workbook.xml by id, and the shared
// strings part.
struct Relations {
  std::vector<std::pair<std::string, std::string>> byId;
  std::string sharedStrings;
};

std::string partPath(const std::string& target) {
  if (!target.empty() && target[0] == '/') return target.substr(1);
  return "xl/" + target;
}

Relations readRelations(const std::string& bytes) {
  Relations out;
  Xml xml(bytes);
  while (xml.ok() && xml.next() == 1) {
    if (xml.type() != XML_READER_TYPE_ELEMENT || xml.name() != "Relationship") continue;
    const auto id = xml.attribute("Id");
    const auto target = xml.attribute("Target");
    const auto type = xml.attribute("Type");
    if (!id || !target) continue;
    out.byId.emplace_back(*id, partPath(*target));
    if (type && type->size() >= 14 && type->compare(type->size() - 14, 14, "/sharedStrings") == 0) {
      out.sharedStrings = partPath(*target);
    }
  }
  return out;
}

std::optional<std::string> readWorkbook(const std::string& book, std::vector<Record>& records) {
  const std::wstring path = plat::fromUtf8(book);
  if (!plat::isRegularFile(path)) return quoted(book) + ": the file does not exist";
  int error = 0;
  Zip zip;
  zip.archive = zip_open(book.c_str(), ZIP_RDONLY, &error);
  if (zip.archive == nullptr) {
    if (error == ZIP_ER_OPEN || error == ZIP_ER_READ) return quoted(book) + ": the file cannot be read";
    return quoted(book) + ": not a workbook (.xlsx): the file is no zip package";
  }
  const auto workbook = zip.read("xl/workbook.xml");
  const auto rels = zip.read("xl/_rels/workbook.xml.rels");
  if (!workbook || !rels) return quoted(book) + ": not a workbook (.xlsx): xl/workbook.xml is missing";

  // The first sheet in the workbook's order.
  std::optional<std::string> sheetId;
  {
    Xml xml(*workbook);
    while (xml.ok() && !sheetId && xml.next() == 1) {
      if (xml.type() != XML_READER_TYPE_ELEMENT || xml.name() != "sheet") continue;
      sheetId = xml.attribute("id", kRelNs);
      if (!sheetId) sheetId = xml.attribute("id", kStrictRelNs);
    }
  }
  const Relations relations = readRelations(*rels);
  std::string sheetPart;
  for (const auto& [id, target] : relations.byId) {
    if (sheetId && id == *sheetId) sheetPart = target;
  }
  if (sheetPart.empty()) return quoted(book) + ": the workbook has no worksheet";
  const auto sheet = zip.read(sheetPart);
  if (!sheet) return quoted(book) + ": the worksheet " + sheetPart + " is missing";

  std::vector<std::string> shared;
  if (!relations.sharedStrings.empty()) {
    if (const auto sst = zip.read(relations.sharedStrings)) {
      Xml xml(*sst);
      while (xml.ok() && xml.next() == 1) {
        if (xml.type() == XML_READER_TYPE_ELEMENT && xml.name() == "si") shared.push_back(itemText(xml, "si"));
      }
    }
  }

  Xml xml(*sheet);
  if (!xml.ok()) return quoted(book) + ": the worksheet cannot be read";
  std::vector<std::pair<std::size_t, std::wstring>> row;  // column, text
  bool inRow = false;
  std::size_t headerWidth = 0;
  bool first = true;
  auto endRow = [&] {
    inRow = false;
    if (row.empty()) return;
    std::size_t width = row.back().first + 1;
    if (first) headerWidth = width;
    first = false;
    width = std::max(width, headerWidth);
    Record record(width);
    for (auto& [col, text] : row) record[col] = std::move(text);
    records.push_back(std::move(record));
    row.clear();
  };
  int status = 0;
  while ((status = xml.next()) == 1) {
    const int t = xml.type();
    if (t == XML_READER_TYPE_END_ELEMENT && xml.name() == "row") {
      endRow();
      continue;
    }
    if (t != XML_READER_TYPE_ELEMENT) continue;
    const std::string n = xml.name();
    if (n == "row") {
      inRow = true;
      if (xml.empty()) inRow = false;
      continue;
    }
    if (n != "c" || !inRow) continue;
    std::size_t col = row.empty() ? 0 : row.back().first + 1;
    if (const auto ref = xml.attribute("r")) {
      if (const auto c = columnOf(*ref)) col = *c;
    }
    if (!row.empty() && col <= row.back().first) {
      return quoted(book) + ": the worksheet is damaged (cell " + xml.attribute("r").value_or("?") + " out of order)";
    }
    const std::string type = xml.attribute("t").value_or("n");
    std::string v, inline_;
    bool hasInline = false;
    if (!xml.empty()) {
      bool inV = false;
      while (xml.next() == 1) {
        const int ct = xml.type();
        if (ct == XML_READER_TYPE_ELEMENT) {
          const std::string cn = xml.name();
          if (cn == "v" && !xml.empty()) inV = true;
          if (cn == "is") {
            inline_ = itemText(xml, "is");
            hasInline = true;
          }
        } else if (ct == XML_READER_TYPE_END_ELEMENT) {
          const std::string cn = xml.name();
          if (cn == "v") inV = false;
          if (cn == "c") break;
        } else if (inV && Xml::isText(ct)) {
          v += xml.value();
        }
      }
    }
    std::wstring text;
    if (type == "s") {
      char* end = nullptr;
      const unsigned long index = std::strtoul(v.c_str(), &end, 10);
      if (v.empty() || *end != '\0' || index >= shared.size()) {
        return quoted(book) + ": the worksheet is damaged (a shared string that does not exist)";
      }
      text = decodeCellText(shared[index]);
    } else if (type == "inlineStr") {
      text = hasInline ? decodeCellText(inline_) : std::wstring();
    } else if (type == "str") {
      text = decodeCellText(v);
    } else if (type == "b") {
      text = v == "1" ? L"TRUE" : v.empty() ? L"" : L"FALSE";
    } else {
      text = plat::fromUtf8(v);
    }
    row.emplace_back(col, std::move(text));
  }
  if (status < 0) return quoted(book) + ": the worksheet is damaged (not well-formed XML)";
  endRow();
  return std::nullopt;
}

// ----- writing the workbook ------------------------------------------------------------------

std::optional<std::string> writeWorkbook(const std::string& book, const std::string& csv,
                                         const std::vector<Record>& records) {
  // Every cell is checked before anything is written: a cell the workbook
  // cannot hold fails the conversion, it is never cut.
  std::size_t columns = 0;
  for (std::size_t r = 0; r < records.size(); ++r) {
    columns = std::max(columns, records[r].size());
    for (std::size_t c = 0; c < records[r].size(); ++c) {
      std::size_t units = 0;
      for (wchar_t ch : records[r][c]) units += ch > 0xFFFF ? 2 : 1;
      if (units > kMaxCellUnits) {
        return quoted(csv) + ": cell " + columnName(c) + std::to_string(r + 1) + " holds " + std::to_string(units) +
               " characters; a workbook cell holds at most " + std::to_string(kMaxCellUnits);
      }
    }
  }
  if (records.size() > 1048576 || columns > 16384) {
    return quoted(csv) + ": " + std::to_string(records.size()) + " rows of " + std::to_string(columns) +
           " columns do not fit one worksheet";
  }

  const std::string temporary = temporaryBeside(book);
  // The library says why it cannot write only on standard error, in words of
  // its own: find out first, in the converter's one line.
  const int probe = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (probe < 0) return quoted(book) + ": the file cannot be written (" + std::strerror(errno) + ")";
  ::close(probe);
  const std::string tmpdir = fs::path(book).parent_path().string();
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  options.tmpdir = tmpdir.empty() ? nullptr : const_cast<char*>(tmpdir.c_str());
  options.use_zip64 = LXW_TRUE;
  lxw_workbook* workbook = workbook_new_opt(temporary.c_str(), &options);
  if (workbook == nullptr) return quoted(book) + ": the file cannot be written here";
  auto fail = [&](const std::string& why) {
    workbook_close(workbook);
    std::remove(temporary.c_str());
    return quoted(book) + ": " + why;
  };
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
  lxw_format* bold = workbook_add_format(workbook);
  format_set_bold(bold);
  // An empty cell at the end of a row is stored as a text-formatted blank,
  // so the row keeps its width.
  lxw_format* blank = workbook_add_format(workbook);
  format_set_num_format(blank, "@");

  std::vector<double> widths(columns, kMinWidth);
  for (std::size_t r = 0; r < records.size() && r < kWidthSampleRows; ++r) {
    for (std::size_t c = 0; c < records[r].size(); ++c) {
      widths[c] = std::max(widths[c], std::min(kMaxWidth, displayWidth(records[r][c]) + 1));
    }
  }
  for (std::size_t c = 0; c < columns; ++c) {
    worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), widths[c], nullptr);
  }
  worksheet_freeze_panes(sheet, 1, 0);

  for (std::size_t r = 0; r < records.size(); ++r) {
    const Record& record = records[r];
    lxw_format* format = r == 0 ? bold : nullptr;
    for (std::size_t c = 0; c < record.size(); ++c) {
      const auto row = static_cast<lxw_row_t>(r);
      const auto col = static_cast<lxw_col_t>(c);
      lxw_error e = LXW_NO_ERROR;
      if (!record[c].empty()) {
        e = worksheet_write_string(sheet, row, col, protectEscapes(plat::toUtf8(record[c])).c_str(), format);
      } else if (c + 1 == record.size()) {
        e = worksheet_write_blank(sheet, row, col, format != nullptr ? format : blank);
      }
      if (e != LXW_NO_ERROR) {
        return fail("cell " + columnName(c) + std::to_string(r + 1) + ": " + lxw_strerror(e));
      }
    }
  }
  const lxw_error closed = workbook_close(workbook);
  if (closed != LXW_NO_ERROR) {
    std::remove(temporary.c_str());
    return quoted(book) + ": " + lxw_strerror(closed);
  }
  std::error_code ec;
  fs::rename(temporary, book, ec);
  if (ec) {
    std::remove(temporary.c_str());
    return quoted(book) + ": the file cannot be replaced (" + ec.message() + ")";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> csvToWorkbook(const std::string& book, const std::string& csv) {
  std::vector<Record> records;
  if (auto error = readCsv(csv, records)) return error;
  return writeWorkbook(book, csv, records);
}

std::optional<std::string> workbookToCsv(const std::string& csv, const std::string& book) {
  std::vector<Record> records;
  if (auto error = readWorkbook(book, records)) return error;
  return writeCsv(csv, records);
}

int runConverter(int argc, char** argv, bool toWorkbook) {
  const std::string program = argc > 0 ? fs::path(argv[0]).filename().string() : "converter";
  if (argc != 4 || std::string(argv[1]) != "-o") {
    std::cerr << program << ": usage: " << program
              << (toWorkbook ? " -o \"BOOK.xlsx\" \"CSV\"" : " -o \"CSV\" \"BOOK.xlsx\"") << "\n";
    return 2;
  }
  const auto error = toWorkbook ? csvToWorkbook(argv[2], argv[3]) : workbookToCsv(argv[2], argv[3]);
  if (error) {
    std::cerr << program << ": " << *error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace vkt::excel
