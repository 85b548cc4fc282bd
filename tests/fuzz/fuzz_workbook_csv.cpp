// The CSV reader and workbook writer of the converter Jestrin on any file:
// the input is the CSV. A conversion either fails, naming the CSV or the
// workbook in its line and leaving the workbook it would have replaced as it
// was with nothing beside it, or it succeeds, and the workbook then reads
// back through Nopral into a CSV that goes through both converters again to
// the same bytes (unless it holds an empty line, which the next read skips).
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "excel/workbook_exchange.h"
#include "fuzz_support.h"

namespace {

std::vector<std::wstring> workbookCsvFolder(const std::wstring& folder) {
  std::vector<plat::DirEntry> entries;
  plat::listDirectory(folder, entries);
  std::vector<std::wstring> names;
  for (const plat::DirEntry& e : entries) names.push_back(e.name);
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vkt_fuzz::Workspace workspace;
  const std::wstring folder = workspace.file(L"book");
  auto at = [&](const wchar_t* name) { return plat::toUtf8(folder + L"/" + name); };
  static const bool made = [&] {
    plat::createDirectories(folder);
    plat::writeFileAtomic(plat::fromUtf8(at(L"in.csv")), std::string("\xFF\xFE" "A\0,\0B\0\r\0\n\0", 12));
    return !vkt::excel::csvToWorkbook(at(L"book.xlsx"), at(L"in.csv"));
  }();
  if (!made) std::abort();
  plat::writeFileAtomic(plat::fromUtf8(at(L"in.csv")), vkt_fuzz::bytesOf(data, size));
  std::string old;
  plat::readFile(plat::fromUtf8(at(L"book.xlsx")), old);
  const std::vector<std::wstring> before = workbookCsvFolder(folder);

  if (const auto failure = vkt::excel::csvToWorkbook(at(L"book.xlsx"), at(L"in.csv"))) {
    std::string now;
    plat::readFile(plat::fromUtf8(at(L"book.xlsx")), now);
    const bool named = failure->rfind("\"" + at(L"in.csv") + "\": ", 0) == 0 ||
                       failure->rfind("\"" + at(L"book.xlsx") + "\": ", 0) == 0;
    if (!named || now != old || workbookCsvFolder(folder) != before) std::abort();
    return 0;
  }
  std::string once, twice;
  if (vkt::excel::workbookToCsv(at(L"back.csv"), at(L"book.xlsx")) ||
      vkt::excel::csvToWorkbook(at(L"again.xlsx"), at(L"back.csv")) ||
      vkt::excel::workbookToCsv(at(L"again.csv"), at(L"again.xlsx")) ||
      !plat::readFile(plat::fromUtf8(at(L"back.csv")), once) || !plat::readFile(plat::fromUtf8(at(L"again.csv")), twice))
    std::abort();
  // A row of one empty cell comes back as an empty line, which a CSV reader
  // skips (crashes/workbook_csv/): the next round then differs by design.
  const std::string emptyLine("\n\0\r\0\n\0", 6), emptyFirst("\xFF\xFE\r\0\n\0", 6);
  const bool lineSkipped = once.find(emptyLine) != std::string::npos || once.rfind(emptyFirst, 0) == 0;
  if (!lineSkipped && once != twice) std::abort();
  return 0;
}
