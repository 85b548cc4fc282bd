// The workbook reader of the converter Nopral on any file. The input is the
// workbook itself, or, when it begins with "@@ ", a text archive of its
// parts ("@@ <part name>" lines, each followed by the part's bytes) that the
// harness packs first, stored, so every change the fuzzer makes reaches the
// XML of a part whole. The conversion ends in a CSV with the byte-order
// mark, or in one line naming the workbook and no CSV at all.
#include <zip.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "excel/workbook_exchange.h"
#include "fuzz_support.h"

namespace {

// The entries of a text archive packed into a zip package at `book`; false
// when libzip refused a name.
bool packWorkbookParts(std::string_view input, const std::string& book) {
  int error = 0;
  zip_t* archive = zip_open(book.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) std::abort();
  bool packed = true;
  vkt_fuzz::forEachArchiveEntry(input, 32, [&](std::string_view name, std::string_view bytes) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (source == nullptr) std::abort();
    const zip_int64_t index = zip_file_add(archive, std::string(name).c_str(), source, ZIP_FL_OVERWRITE);
    if (index < 0) {
      zip_source_free(source);
      packed = false;
      return false;
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    return true;
  });
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    return false;
  }
  return packed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vkt_fuzz::Workspace workspace;
  const std::string_view input = vkt_fuzz::bytesOf(data, size);
  const std::string book = plat::toUtf8(workspace.file(L"in.xlsx"));
  const std::wstring csv = workspace.file(L"out.csv");
  plat::removeFile(plat::fromUtf8(book));
  plat::removeFile(csv);
  if (input.rfind("@@ ", 0) == 0) {
    if (!packWorkbookParts(input, book)) return 0;
  } else {
    plat::writeFileAtomic(plat::fromUtf8(book), input);
  }
  const std::optional<std::string> failure = vkt::excel::workbookToCsv(plat::toUtf8(csv), book);
  if (failure) {
    if (failure->rfind("\"" + book + "\": ", 0) != 0 || plat::exists(csv)) std::abort();
    return 0;
  }
  std::string bytes;
  if (!plat::readFile(csv, bytes) || bytes.rfind("\xFF\xFE", 0) != 0 || bytes.size() % 2 != 0) std::abort();
  return 0;
}
