// The translation CSV exchange of the string category: the record and field
// syntax, the export of the common labels of one project, and the import of
// the rows of the loaded file into the category's items (xlangcate_csv.h).
#include "model/lang/xlangcate_csv.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "libcommon/comm_csv.h"
#include "libcommon/comm_files.h"
#include "libcommon/wformat.h"
#include "model/core/xfile_memory.h"
#include "model/lang/label_store.h"
#include "model/lang/lang_text.h"
#include "model/lang/xlangcate.h"
#include "platform/fs.h"
#include "platform/text.h"

std::vector<std::wstring> g_ImportCSVLines;
bool g_ImportMatchThemeAP = true;
std::vector<std::wstring> g_ImportMissingIDs;

namespace {

constexpr std::wstring_view kHeaderStart = L"Theme,AP,ID,";
constexpr std::wstring_view kRecordEnd = L"\r\n";

// The bytes of a UTF-16LE file with its byte-order mark; false for a missing
// or unreadable file or one without the mark. Read into room that is not
// cleared first: an exchange file is tens of megabytes large.
bool readUtf16Bytes(const std::wstring& file, plat::ReadBuffer& bytes) {
  if (!plat::readFile(file, bytes)) return false;
  const std::string_view read = bytes.view();
  return read.size() >= 2 && static_cast<unsigned char>(read[0]) == 0xFF && static_cast<unsigned char>(read[1]) == 0xFE;
}

// Appends a language's field of one label (its record, or null) to `row`;
// answers whether the language counts for the row. `text` is the caller's
// buffer, kept over every cell.
bool appendExportField(const CLabelRecord* record, bool categoryHasDelta, std::wstring& row, std::wstring& text) {
  if (!record) return false;
  // A customer project exports only what the customer changed.
  const bool given = categoryHasDelta ? record->HasDelta() && record->GetPlainString(Side::Delta, false, text)
                                      : record->GetPlainString(Side::Active, true, text);
  if (!given) return !categoryHasDelta;
  commCsvAppendField(text, row);
  return true;
}

// What the record reader does with a surrogate that is not half of a pair.
enum class LoneSurrogate {
  kReplaced,  // read as U+FFFD, as the text reader does
  kKept,      // kept as it is, for the import to name
};

// Appends the records of `n` UTF-16LE code units at `data` (no byte-order
// mark), each with its record end, as UTF-16LE bytes; the first record (a
// header) is left out when `skipHeader`. The records are split on the code
// units themselves (the characters that delimit them are never part of a
// surrogate pair) and copied as they are, an unpaired surrogate as `lone`
// says: a large file is never decoded into wide text and encoded again.
// `ends`, when given, gets where each record appended ends in `out` (after
// its record end).
void appendCSVRecords(const unsigned char* data, std::size_t n, bool skipHeader, std::string& out,
                      std::vector<std::size_t>* ends = nullptr, LoneSurrogate lone = LoneSurrogate::kReplaced) {
  auto raw = [&](std::size_t i) -> std::uint16_t {
    return static_cast<std::uint16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  };
  auto isHigh = [](std::uint16_t u) { return u >= 0xD800 && u <= 0xDBFF; };
  auto isLow = [](std::uint16_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
  auto unit = [&](std::size_t i) -> std::uint16_t {
    const std::uint16_t u = raw(i);
    if (isHigh(u)) return i + 1 < n && isLow(raw(i + 1)) ? u : 0xFFFD;
    if (isLow(u)) return i > 0 && isHigh(raw(i - 1)) ? u : 0xFFFD;
    return u;
  };
  // Runs of units that pass unchanged go over in one copy; a record is
  // written straight into `out` and taken back when it is the header.
  std::size_t runStart = 0;          // first unit of the pending run
  std::size_t recordStart = out.size();
  bool header = skipHeader;
  auto flush = [&](std::size_t end) {
    if (end > runStart) out.append(reinterpret_cast<const char*>(data) + 2 * runStart, 2 * (end - runStart));
    runStart = end;
  };
  auto endRecord = [&] {
    if (out.size() != recordStart) {
      if (header) {
        header = false;
        out.resize(recordStart);
      } else {
        out.append("\r\0\n\0", 4);
        if (ends) ends->push_back(out.size());
      }
    }
    recordStart = out.size();
  };
  // The record syntax of CSV_splitRecords.
  bool quoted = false, fieldStart = true, afterClose = false;
  std::size_t i = 0;
  for (; i < n; ++i) {
    std::uint16_t c = raw(i);
    if (c >= 0xD800 && c <= 0xDFFF) {
      const std::uint16_t u = unit(i);
      if (u != c) {
        if (lone == LoneSurrogate::kReplaced) {
          flush(i);
          out.append("\xFD\xFF", 2);
          runStart = i + 1;
        }
        c = u;
      } else if (c <= 0xDBFF) {
        ++i;  // a pair is one character: its low half goes along in the run
      }
    }
    if (c == 0) break;
    if (quoted) {
      if (c != u'"') continue;
      if (i + 1 < n && raw(i + 1) == u'"') {
        ++i;
        continue;
      }
      quoted = false;
      afterClose = true;
      continue;
    }
    if (c == u'\r') {
      flush(i);
      runStart = i + 1;
      continue;
    }
    if (c == u'\n') {
      flush(i);
      runStart = i + 1;
      endRecord();
      fieldStart = true;
      afterClose = false;
      continue;
    }
    if (afterClose) {
      afterClose = false;
      fieldStart = true;
    } else if (fieldStart && c == u'"') {
      quoted = true;
      fieldStart = false;
    } else {
      fieldStart = c == u',';
    }
  }
  flush(i);
  endRecord();
}

// Whether UTF-16LE `records` read back as records are the same bytes: then
// appendCSVRecords would copy them as they are, and they end between records.
bool isSettledCSV(std::string_view records) {
  std::string again;
  again.reserve(records.size());
  appendCSVRecords(reinterpret_cast<const unsigned char*>(records.data()), records.size() / 2, false, again);
  return again == records;
}

// Where the first record of `n` UTF-16LE code units ends (the unit after its
// LF), read as appendCSVRecords reads it; npos when that record is empty or
// holds a NUL or a surrogate, which leave the file to the full read.
std::size_t headerEnd(const unsigned char* data, std::size_t n) {
  bool quoted = false, fieldStart = true, afterClose = false, any = false;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint16_t c = static_cast<std::uint16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    if (c == 0 || (c >= 0xD800 && c <= 0xDFFF)) return std::string::npos;
    if (quoted) {
      if (c != u'"') continue;
      if (i + 1 < n && data[2 * i + 2] == '"' && data[2 * i + 3] == 0) {
        ++i;
        continue;
      }
      quoted = false;
      afterClose = true;
      continue;
    }
    if (c == u'\r') continue;
    if (c == u'\n') return any ? i + 1 : std::string::npos;
    any = true;
    if (afterClose) {
      afterClose = false;
      fieldStart = true;
    } else if (fieldStart && c == u'"') {
      quoted = true;
      fieldStart = false;
    } else {
      fieldStart = c == u',';
    }
  }
  return std::string::npos;
}

// What the exports into one file wrote after its header, when each one's
// records read back as the same bytes (isSettledCSV): the file, and each
// export's records by size and hash, the newest first (as the file holds
// them). Exports of a solution's projects into one file each take over the
// records of the ones before: a file that still holds exactly these records
// needs no record-by-record read, and each export hashes only its own rows.
struct SettledRecords {
  std::wstring file;
  std::vector<XFileFingerprint> parts;
};
std::mutex g_settledMutex;
std::optional<SettledRecords> g_settled;

// Whether `body` is exactly the parts, one after another.
bool holdsParts(std::string_view body, const std::vector<XFileFingerprint>& parts) {
  std::size_t total = 0;
  for (const XFileFingerprint& part : parts) total += part.size;
  if (total != body.size()) return false;
  std::size_t at = 0;
  for (const XFileFingerprint& part : parts) {
    if (XFileFingerprint::of(body.substr(at, part.size)) != part) return false;
    at += part.size;
  }
  return true;
}

// The records of an earlier export in a file (without its header), each
// with its record end, as UTF-16LE bytes (appendCSVRecords): `records`
// views them in `held`. `settled` tells whether they read back as the same
// bytes (none are settled), and `parts` then says what they are made of.
struct EarlierRecords {
  plat::ReadBuffer file;  // the file as read
  std::string held;       // the records read record by record
  std::string_view records;
  bool settled = true;
  std::vector<XFileFingerprint> parts;
};

// Reads the earlier export in `file` into `earlier`; VKT_ERR_UNSUCCESSFUL
// when there was none (nothing to append).
VKT_RESULT _AppendCSVFile(const std::wstring& file, EarlierRecords& earlier) {
  earlier = EarlierRecords();
  if (!readUtf16Bytes(file, earlier.file)) return VKT_ERR_UNSUCCESSFUL;
  const std::string_view bytes = earlier.file.view();
  const std::size_t n = (bytes.size() - 2) / 2;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data()) + 2;
  const std::size_t bodyStart = headerEnd(data, n);
  if (bodyStart != std::string::npos) {
    const std::size_t at = 2 + 2 * bodyStart;
    const std::string_view body = bytes.substr(at, 2 * (n - bodyStart));
    std::vector<XFileFingerprint> parts;
    {
      const std::lock_guard<std::mutex> lock(g_settledMutex);
      if (g_settled && g_settled->file == file) parts = g_settled->parts;
    }
    if (!parts.empty() && holdsParts(body, parts)) {
      // What the exports before wrote after the header: taken whole.
      earlier.records = body;
      earlier.parts = std::move(parts);
      return VKT_SUCCESS;
    }
  }
  earlier.held.reserve(bytes.size() + bytes.size() / 8 + 4);
  appendCSVRecords(data, n, true, earlier.held);
  earlier.file.shrink(0);
  earlier.records = earlier.held;
  earlier.settled = isSettledCSV(earlier.records);
  if (earlier.settled && !earlier.records.empty()) earlier.parts.push_back(XFileFingerprint::of(earlier.records));
  return VKT_SUCCESS;
}

// Whether a record's first two fields are surely not `group` and `project`,
// told without a copy while the fields it needs are unquoted (such a field is
// the text up to the next comma); false leaves it to the full parse. An import
// offers every record to every category, and most belong to other projects.
bool isSurelyOtherProject(std::wstring_view line, std::wstring_view group, std::wstring_view project) {
  std::size_t start = 0;
  for (const std::wstring_view wanted : {group, project}) {
    if (start >= line.size() || line[start] == L'"') return false;
    const std::size_t comma = line.find(L',', start);
    if (line.substr(start, comma == std::wstring_view::npos ? comma : comma - start) != wanted) return true;
    if (comma == std::wstring_view::npos) return false;
    start = comma + 1;
  }
  return false;
}

}  // namespace

// ----- record and field syntax ----------------------------------------------------------------

void CSV_splitRecords(std::wstring_view text, std::vector<std::wstring>& records) {
  commCsvForEachRecord(text, [&](const std::wstring& record) { records.push_back(record); });
}

std::wstring CSV_quoteField(std::wstring_view text) { return commCsvQuoteField(text); }

VKT_RESULT _ParseCSVText(const std::wstring& line, std::vector<std::wstring>& fields) {
  commCsvParseFields(line, fields, static_cast<std::size_t>(-1));
  return VKT_SUCCESS;
}

// ----- the import file -------------------------------------------------------------------------

bool LoadImportCSVFile(const std::wstring& file) {
  g_ImportCSVLines.clear();
  // Split on the file's code units (CSV_splitRecords's syntax), then each
  // record decoded on its own: the whole text is never held decoded at once.
  // Half a surrogate pair alone stays in its line as its own value, so the
  // import can name the cell that holds it instead of taking U+FFFD.
  plat::ReadBuffer read;
  if (!readUtf16Bytes(file, read)) return false;
  const std::string_view bytes = read.view();
  std::string records;
  std::vector<std::size_t> ends;
  records.reserve(bytes.size() + bytes.size() / 8 + 4);
  appendCSVRecords(reinterpret_cast<const unsigned char*>(bytes.data()) + 2, (bytes.size() - 2) / 2, false, records,
                   &ends, LoneSurrogate::kKept);
  read.shrink(0);
  g_ImportCSVLines.reserve(ends.size());
  std::size_t start = 0;
  for (const std::size_t end : ends) {
    g_ImportCSVLines.push_back(
        plat::fromUtf16LEBytesKeepingLoneSurrogates(std::string_view(records).substr(start, end - 4 - start)));
    start = end;
  }
  return true;
}

bool FilterImportCSVFile(std::vector<std::wstring> ids) {
  std::vector<std::wstring> kept;
  if (g_ImportCSVLines.empty()) {
    g_ImportCSVLines.swap(kept);
    return true;
  }
  const std::unordered_map<std::wstring, bool> wanted = [&] {
    std::unordered_map<std::wstring, bool> map;
    for (std::wstring& id : ids) map.emplace(std::move(id), true);
    return map;
  }();
  kept.push_back(std::move(g_ImportCSVLines.front()));
  std::vector<std::wstring> fields;
  for (std::size_t i = 1; i < g_ImportCSVLines.size(); ++i) {
    fields.clear();
    _ParseCSVText(g_ImportCSVLines[i], fields);
    if (fields.size() > 2 && wanted.count(fields[2])) kept.push_back(std::move(g_ImportCSVLines[i]));
  }
  g_ImportCSVLines.swap(kept);
  return true;
}

// ----- export ----------------------------------------------------------------------------------

VKT_RESULT CXLangCate::ExportToCSV(const std::wstring& file, const std::vector<std::wstring>& texts) {
  std::vector<const CXLangItem*> all;
  for (CXResBase* child : m_children)
    if (const auto* item = dynamic_cast<const CXLangItem*>(child)) all.push_back(item);
  if (all.empty()) {
    // Nothing to export: the file keeps what it holds; a missing one starts
    // with the byte-order mark alone.
    if (plat::exists(file)) return VKT_SUCCESS;
    return commWriteFileW(file, L"", true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
  }

  const std::wstring prefix = texts.empty() ? std::wstring() : texts.front();
  std::vector<const CXLangItem*> languages;
  std::wstring text(kHeaderStart);
  for (std::size_t i = 1; i < texts.size(); ++i) {
    const CXLangItem* found = nullptr;
    for (const CXLangItem* item : all)
      if (item->GetName() == texts[i]) {
        found = item;
        break;
      }
    if (!found) return VKT_ERR_UNSUCCESSFUL;
    languages.push_back(found);
    if (i > 1) text += L',';
    text += texts[i];
  }
  text += kRecordEnd;

  const bool hasDelta = HasDeltaFile();
  if (file.empty()) return VKT_ERR_UNSUCCESSFUL;
  // The rows go straight into the file's bytes, one row at a time: the
  // export never holds its whole text twice.
  std::string bytes("\xFF\xFE", 2);
  plat::appendUtf16LEBytes(text, bytes);
  const std::size_t recordsStart = bytes.size();
  const CLabelKeys& keys = m_commonLabels.GetKeys();
  std::vector<std::size_t> next(languages.size(), 0);
  std::wstring row, cell;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    row = prefix;
    commCsvAppendField(m_commonLabels.GetIds()[i], row);
    row += L',';
    bool anyContributes = false;
    for (std::size_t k = 0; k < languages.size(); ++k) {
      if (appendExportField(languages[k]->FindInOrder(keys, i, next[k]), hasDelta, row, cell)) anyContributes = true;
      if (k + 1 < languages.size()) row += L',';
    }
    if (!anyContributes) continue;
    row += kRecordEnd;
    plat::appendUtf16LEBytes(row, bytes);
  }

  // The next export into this file may take these records over whole when
  // they read back as they are and the file still holds them.
  const std::string_view rows = std::string_view(bytes).substr(recordsStart);
  const bool rowsSettled = isSettledCSV(rows);
  EarlierRecords earlier;
  _AppendCSVFile(file, earlier);
  // The earlier records are written from where they were read, after the rows.
  const bool written = plat::writeFileAtomic(file, {bytes, earlier.records});
  const std::lock_guard<std::mutex> lock(g_settledMutex);
  if (written && rowsSettled && earlier.settled) {
    SettledRecords settled{file, {}};
    if (!rows.empty()) settled.parts.push_back(XFileFingerprint::of(rows));
    settled.parts.insert(settled.parts.end(), earlier.parts.begin(), earlier.parts.end());
    g_settled = std::move(settled);
  } else {
    g_settled.reset();
  }
  return written ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

// ----- import ----------------------------------------------------------------------------------

VKT_RESULT CXLangCate::ImportFromCSV(const std::wstring& file) {
  std::wstring value;
  ReadIniValue(nullptr, L"LANG", L"WCCODE", value);
  const bool wcCode = value != L"0";
  if (g_ImportCSVLines.empty()) return VKT_SUCCESS;

  std::vector<std::wstring> fields;
  _ParseCSVText(g_ImportCSVLines.front(), fields);
  const std::size_t expected = fields.size();
  const std::vector<std::wstring> columns(fields.begin() + std::min<std::size_t>(3, fields.size()), fields.end());
  // The rows' IDs, and each language's cells as written, one column's one
  // after another in one text. Kept by row, not by ID: a look-up per cell
  // into a table of every ID costs more, per cell, the more IDs there are.
  // Neither a string per cell nor the escape form (eight characters a
  // character) is held for the whole file: the escape text is made as each
  // label takes it.
  struct Column {
    std::wstring text;
    std::vector<std::size_t> ends;  // each row's cell ends there; kRefused: none
  };
  constexpr std::size_t kRefused = static_cast<std::size_t>(-1);
  std::vector<std::wstring> ids;
  std::vector<Column> cells(columns.size());
  std::vector<std::wstring> rejected;
  std::vector<std::wstring> refusedCells;
  CsvFields row;

  // The group and the project are whole components of the node path
  // ("\Solution\<group>\<project>\lang"): "AP1" does not take the rows of "AP10".
  const std::wstring group = GetPathPart(GetFullName(), 1);
  const std::wstring project = GetPathPart(GetFullName(), 2);
  for (std::size_t i = 1; i < g_ImportCSVLines.size(); ++i) {
    // The group and the project first: most rows belong to other projects.
    if (g_ImportMatchThemeAP && isSurelyOtherProject(g_ImportCSVLines[i], group, project)) continue;
    commCsvSplitFields(g_ImportCSVLines[i], row, static_cast<std::size_t>(-1));
    if (row.size() < 2) continue;
    if (g_ImportMatchThemeAP && (row[0] != group || row[1] != project)) continue;
    if (row.size() != expected) {
      rejected.push_back(g_ImportCSVLines[i]);
      continue;
    }
    // A header of three fields or fewer names no language: nothing to take.
    if (expected <= 3) continue;
    const std::wstring_view id = row[2];
    ids.emplace_back(id);
    for (std::size_t k = 0; k < columns.size(); ++k) {
      const std::wstring_view cell = row[3 + k];
      // Never cut or changed: the label keeps its string and the import says why.
      if (plat::utf16Length(cell) > kLangMaxUnits) {
        refusedCells.push_back(vkt::wformat(
            L"[Fail] [%s]: [%s] The string has %d characters; a string holds at most 65535. It is not imported.",
            columns[k], id, static_cast<long long>(plat::utf16Length(cell))));
        cells[k].ends.push_back(kRefused);
        continue;
      }
      if (const std::size_t at = plat::findLoneSurrogate(cell); at != std::wstring_view::npos) {
        refusedCells.push_back(vkt::wformat(
            L"[Fail] [%s]: [%s] The string \"%s\" in %s holds U+%04X at character %d: half of a surrogate pair "
            L"without its other half, which is no character. It is not imported.",
            columns[k], id, plat::cutUtf16(cell, 1024), file, static_cast<std::uint32_t>(cell[at]),
            static_cast<long long>(at + 1)));
        cells[k].ends.push_back(kRefused);
        continue;
      }
      cells[k].text.append(cell);
      cells[k].ends.push_back(cells[k].text.size());
    }
  }

  for (const std::wstring& line : rejected) {
    if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, L"[Fail] Error record format:[" + line + L"]", true) ==
        VKT_ERR_USER_CANCEL)
      return VKT_ERR_USER_CANCEL;
  }
  VKT_RESULT answer = VKT_SUCCESS;
  for (const std::wstring& line : refusedCells) {
    answer = VKT_ERR_UNSUCCESSFUL;
    if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, line, true) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
  }
  if (ids.empty()) return answer;

  // An ID on several rows takes, for each language, the text of its last row
  // that gives one, at each of its rows. The rows of one ID are chained:
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::vector<std::size_t> nextOfId(ids.size(), kNone), previousOfId(ids.size(), kNone);
  {
    std::unordered_map<std::wstring_view, std::size_t> laterRow;
    for (std::size_t row = ids.size(); row-- > 0;) {
      const auto [at, first] = laterRow.try_emplace(ids[row], row);
      if (first) continue;
      nextOfId[row] = at->second;
      previousOfId[at->second] = row;
      at->second = row;
    }
  }
  std::vector<std::optional<std::wstring_view>> texts(ids.size()), given(ids.size());
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const Column& column = cells[k];
    for (std::size_t at = 0, start = 0; at < ids.size(); ++at) {
      if (column.ends[at] == kRefused) {
        given[at].reset();
        continue;
      }
      given[at] = std::wstring_view(column.text).substr(start, column.ends[at] - start);
      start = column.ends[at];
    }
    // Backwards the text of the row or of a later row of its ID, the last
    // that gives one; then forwards the first row's, which has seen them all.
    for (std::size_t at = ids.size(); at-- > 0;) {
      const bool later = nextOfId[at] != kNone && texts[nextOfId[at]];
      texts[at] = later ? texts[nextOfId[at]] : given[at];
    }
    for (std::size_t at = 0; at < ids.size(); ++at)
      if (previousOfId[at] != kNone) texts[at] = texts[previousOfId[at]];
    for (CXResBase* child : m_children) {
      auto* item = dynamic_cast<CXLangItem*>(child);
      if (!item || item->GetName() != columns[k]) continue;
      const VKT_RESULT result = item->ImportCSV(ids, texts, wcCode);
      if (answer == VKT_SUCCESS && VKT_FAILED(result)) answer = result;
    }
  }
  return answer;
}
