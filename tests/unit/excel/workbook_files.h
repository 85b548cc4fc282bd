// Files of the workbook converters' tests, made in the test: translation CSV
// bytes as the string tables write them, and zip packages written byte by
// byte, so an entry can claim any size and any compression method.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs.h"
#include "platform/text.h"

namespace vkt_excel_test {

using Rows = std::vector<std::vector<std::wstring>>;

// The names of the entries of a folder: a converter that failed or was
// ended leaves none behind.
inline std::set<std::string> entriesOf(const std::wstring& folder) {
  std::set<std::string> out;
  std::vector<plat::DirEntry> listed;
  plat::listDirectory(folder, listed);
  for (const auto& e : listed) out.insert(plat::toUtf8(e.name));
  return out;
}

inline std::wstring quoteField(const std::wstring& f) {
  if (f.find_first_of(L",\"\r\n") == std::wstring::npos) return f;
  std::wstring out = L"\"";
  for (wchar_t c : f) out += c == L'"' ? std::wstring(L"\"\"") : std::wstring(1, c);
  return out + L"\"";
}

// The bytes the string tables write for these rows.
inline std::string csvBytes(const Rows& rows) {
  std::wstring text;
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) text += (i ? L"," : L"") + quoteField(row[i]);
    text += L"\r\n";
  }
  return "\xFF\xFE" + plat::toUtf16LEBytes(text);
}

// Raw deflate (as a zip entry holds it) of `repeat` copies of `bytes`: each
// copy is one block that starts afresh, so a large text costs one
// compression of `bytes`.
inline std::string deflated(std::string_view bytes, std::size_t repeat = 1) {
  auto run = [](z_stream& z, std::string_view in, int flush) {
    std::string out;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    char piece[65536];
    do {
      z.next_out = reinterpret_cast<Bytef*>(piece);
      z.avail_out = sizeof piece;
      deflate(&z, flush);
      out.append(piece, sizeof piece - z.avail_out);
    } while (z.avail_out == 0);
    return out;
  };
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  const std::string block = run(z, bytes, Z_FULL_FLUSH);
  std::string out;
  out.reserve(block.size() * repeat + 8);
  for (std::size_t i = 0; i < repeat; ++i) out += block;
  out += run(z, {}, Z_FINISH);
  deflateEnd(&z);
  return out;
}

inline std::uint32_t crcOf(std::string_view bytes, std::size_t repeat = 1) {
  const uLong one = crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
  uLong all = 0;
  for (std::size_t i = 0; i < repeat; ++i) all = crc32_combine(all, one, static_cast<z_off_t>(bytes.size()));
  return static_cast<std::uint32_t>(all);
}

struct ZipEntry {
  std::string name;
  std::string data;  // as stored in the file
  std::uint16_t method = 8;
  std::uint32_t crc = 0;
  std::uint64_t size = 0;                     // unpacked, as claimed
  std::optional<std::uint64_t> packedClaim;   // the packed size claimed, when not data.size()
};

// An entry of `repeat` copies of `text`, deflated, claiming its true sizes.
inline ZipEntry deflatedEntry(std::string name, std::string_view text, std::size_t repeat = 1) {
  return {std::move(name), deflated(text, repeat), 8, crcOf(text, repeat), text.size() * repeat, std::nullopt};
}

// A zip package of the entries in order; sizes of 4 GiB and more are written
// in the zip64 extra field.
inline std::string zipPackage(const std::vector<ZipEntry>& entries) {
  auto put16 = [](std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
  };
  auto put32 = [&](std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
  };
  auto put64 = [&](std::string& out, std::uint64_t v) {
    put32(out, static_cast<std::uint32_t>(v));
    put32(out, static_cast<std::uint32_t>(v >> 32));
  };
  std::string file, directory;
  for (const ZipEntry& e : entries) {
    const std::uint64_t packed = e.packedClaim.value_or(e.data.size());
    const bool wide = e.size >= 0xFFFFFFFFu || packed >= 0xFFFFFFFFu;
    const auto offset = static_cast<std::uint32_t>(file.size());
    std::string extra;
    if (wide) {
      put16(extra, 1);
      put16(extra, 16);
      put64(extra, e.size);
      put64(extra, packed);
    }
    auto header = [&](std::string& out, bool central) {
      put32(out, central ? 0x02014b50 : 0x04034b50);
      if (central) put16(out, 45);  // made by
      put16(out, wide ? 45 : 20);   // needed to extract
      put16(out, 0);                // flags
      put16(out, e.method);
      put16(out, 0);  // time
      put16(out, 0x21);  // date: 1980-01-01
      put32(out, e.crc);
      put32(out, wide ? 0xFFFFFFFFu : static_cast<std::uint32_t>(packed));
      put32(out, wide ? 0xFFFFFFFFu : static_cast<std::uint32_t>(e.size));
      put16(out, static_cast<std::uint32_t>(e.name.size()));
      put16(out, static_cast<std::uint32_t>(extra.size()));
      if (central) {
        put16(out, 0);  // comment
        put16(out, 0);  // disk
        put16(out, 0);  // internal attributes
        put32(out, 0);  // external attributes
        put32(out, offset);
      }
      out += e.name;
      out += extra;
    };
    header(file, false);
    file += e.data;
    header(directory, true);
  }
  const auto directoryAt = static_cast<std::uint32_t>(file.size());
  file += directory;
  put32(file, 0x06054b50);
  put16(file, 0);
  put16(file, 0);
  put16(file, static_cast<std::uint32_t>(entries.size()));
  put16(file, static_cast<std::uint32_t>(entries.size()));
  put32(file, static_cast<std::uint32_t>(directory.size()));
  put32(file, directoryAt);
  put16(file, 0);
  return file;
}

inline constexpr const char* kWorkbookXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
inline constexpr const char* kWorkbookRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
    "Target=\"sharedStrings.xml\"/></Relationships>";

// A worksheet part around `rows` (the <row> elements).
inline std::string sheetXml(std::string_view rows) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
         std::string(rows) + "</sheetData></worksheet>";
}
inline std::string sharedStringsXml(std::string_view items) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
         std::string(items) + "</sst>";
}

// The entries a workbook needs besides its worksheet and shared strings.
inline std::vector<ZipEntry> workbookFrame() {
  return {deflatedEntry("xl/workbook.xml", kWorkbookXml), deflatedEntry("xl/_rels/workbook.xml.rels", kWorkbookRels)};
}

// A workbook of one worksheet and its shared strings, each deflated.
inline std::string workbookPackage(std::string_view sheet, std::string_view sharedStrings = sharedStringsXml("")) {
  std::vector<ZipEntry> entries = workbookFrame();
  entries.push_back(deflatedEntry("xl/worksheets/sheet1.xml", sheet));
  entries.push_back(deflatedEntry("xl/sharedStrings.xml", sharedStrings));
  return zipPackage(entries);
}

}  // namespace vkt_excel_test
