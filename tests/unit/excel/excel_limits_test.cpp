// The converter programs under the limits of a hostile world: a file-size
// limit (as on a full disk) fails the write and keeps the old workbook, and
// small crafted workbooks (lying zip sizes, endless column names, parts that
// unpack to hundreds of megabytes) end in one line and exit 1 within a
// memory limit, never in an abort or an exhausted machine.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "excel/workbook_exchange.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"
#include "unit/excel/workbook_files.h"

namespace {

using namespace vkt_excel_test;

struct Limits {
  rlim_t fileSize = RLIM_INFINITY;
  rlim_t memory = RLIM_INFINITY;  // the data segment: heap and private mappings
  // The C library's own heap instead of the program's heap settings (a heap
  // tunable of the caller's stands, and this one keeps the defaults): the
  // memory limit then weighs what the converter holds, not the free room the
  // settings keep in the heap.
  bool libraryHeap = false;
};

struct Outcome {
  int exitCode = -1;  // -1: ended by a signal
  int signal = 0;
  std::string err;
  long peakKiB = 0;  // the child's peak resident size
};

// Runs `program argv...` in a child under the limits, SIGXFSZ at its default
// (the converter must see to it itself), standard error into a file.
Outcome runUnder(const std::string& program, const std::vector<std::string>& args, const Limits& limits,
                 const std::string& errFile) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // The child's environment, made before the fork: the caller's, with what
  // the run sets instead.
  std::vector<std::string> set;
  if (limits.libraryHeap) set.push_back("GLIBC_TUNABLES=glibc.malloc.check=0");
#if defined(__SANITIZE_ADDRESS__)
  // Freed memory goes back at once rather than into the sanitizer's
  // quarantine (up to 256 MiB), so the peak is what the converter holds.
  set.push_back(std::string("ASAN_OPTIONS=") + (std::getenv("ASAN_OPTIONS") != nullptr ? std::getenv("ASAN_OPTIONS") : "") +
                ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0");
#endif
  std::vector<char*> envp;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    const bool replaced = std::any_of(set.begin(), set.end(), [&](const std::string& s) {
      return entry.substr(0, entry.find('=') + 1) == std::string_view(s).substr(0, s.find('=') + 1);
    });
    if (!replaced) envp.push_back(*e);
  }
  for (std::string& s : set) envp.push_back(s.data());
  envp.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err < 0 || ::dup2(err, 2) < 0) ::_exit(126);
    ::signal(SIGXFSZ, SIG_DFL);
    const rlimit fsize{limits.fileSize, limits.fileSize};
    const rlimit data{limits.memory, limits.memory};
    if (::setrlimit(RLIMIT_FSIZE, &fsize) != 0 || ::setrlimit(RLIMIT_DATA, &data) != 0) ::_exit(126);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  Outcome out;
  int status = 0;
  rusage usage{};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return out;
  if (WIFEXITED(status)) out.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) out.signal = WTERMSIG(status);
  out.peakKiB = usage.ru_maxrss;
  plat::readFile(plat::fromUtf8(errFile), out.err);
  return out;
}

std::string rows(std::size_t count, std::string_view row) {
  std::string out;
  out.reserve(count * row.size());
  for (std::size_t i = 0; i < count; ++i) out += row;
  return out;
}

class ConverterLimits : public ::testing::Test {
 protected:
  std::string path(const std::wstring& name) const { return plat::toUtf8(dir.file(name)); }
  // The child's standard error, outside the folder it works in.
  std::string errFile() const { return plat::toUtf8(logs.file(L"err.txt")); }
  vkt_test::TempDir dir, logs;
};

// A short write under the file-size limit used to go unseen: the converter
// answered 0 and the old workbook was replaced by one whose sheet ended in
// the middle of a cell.
TEST_F(ConverterLimits, AWriteBeyondTheFileSizeLimitKeepsTheOldWorkbookAndExits1) {
  std::mt19937 random(7);
  Rows plain = {{L"Theme", L"AP", L"ID", L"ENGLISH"}}, noisy = plain;
  for (int i = 0; i < 4000; ++i) {
    const std::wstring id = L"ID_" + std::to_wstring(i);
    plain.push_back({L"g", L"p", id, L"The same words in every row"});
    std::wstring text;
    for (int k = 0; k < 40; ++k) text += static_cast<wchar_t>(0x4E00 + random() % 0x5000);
    noisy.push_back({L"g", L"p", id, text});
  }
  dir.write(L"old.csv", csvBytes({{L"Theme", L"AP", L"ID", L"ENGLISH"}, {L"g", L"p", L"OLD", L"old"}}));
  struct Case {
    const char* what;
    Rows rows;
  } cases[] = {
      // The worksheet the library assembles in its own temporary file passes
      // the limit; the packed workbook would not.
      {"a worksheet that packs well", plain},
      // The packed workbook itself passes the limit.
      {"a worksheet of texts that do not pack", noisy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write(L"in.csv", csvBytes(c.rows));
    ASSERT_EQ(vkt::excel::csvToWorkbook(path(L"book.xlsx"), path(L"old.csv")), std::nullopt);
    const std::string old = dir.read(L"book.xlsx");
    const std::set<std::string> before = entriesOf(dir.path());
    const Outcome run = runUnder(VKT_JESTRIN_PROGRAM, {"-o", path(L"book.xlsx"), path(L"in.csv")},
                                 Limits{64 * 1024, RLIM_INFINITY}, errFile());
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("book.xlsx\": the file cannot be written (File too large)"), std::string::npos) << run.err;
    EXPECT_TRUE(dir.read(L"book.xlsx") == old);
    EXPECT_EQ(entriesOf(dir.path()), before);
  }
  // Without the limit the same conversion succeeds.
  const Outcome free = runUnder(VKT_JESTRIN_PROGRAM, {"-o", path(L"book.xlsx"), path(L"in.csv")}, Limits{}, errFile());
  EXPECT_EQ(free.exitCode, 0) << free.err;
}

// Each of these workbooks once ended in std::bad_alloc or std::length_error
// (SIGABRT), or cost gigabytes before it failed.
TEST_F(ConverterLimits, CraftedWorkbooksEndInOneLineWithinAMemoryLimit) {
  const std::string oneRow = sheetXml("<row><c r=\"A1\" t=\"inlineStr\"><is><t>x</t></is></c></row>");
  const ZipEntry sheet = deflatedEntry("xl/worksheets/sheet1.xml", oneRow);
  auto withSheet = [&](ZipEntry entry) {
    std::vector<ZipEntry> entries = workbookFrame();
    entries.push_back(std::move(entry));
    return zipPackage(entries);
  };
  auto claiming = [&](std::uint64_t size) {
    ZipEntry lying = sheet;
    lying.size = size;
    return withSheet(lying);
  };
  ZipEntry unknownMethod = sheet, bzip2 = sheet, aesWithoutItsField = sheet;
  unknownMethod.method = 77;
  bzip2.method = 12;
  aesWithoutItsField.method = 99;
  ZipEntry packedLie = sheet;
  packedLie.packedClaim = std::uint64_t{1} << 40;
  // 1 MiB of rows claiming 1,000 bytes.
  ZipEntry shortClaim = deflatedEntry("xl/worksheets/sheet1.xml", sheetXml(rows(40000, "<row><c/></row>")));
  shortClaim.size = 1000;
  // A workbook whose second row holds `cells`; text("x") is cell B2 holding x.
  auto secondRow = [](const std::string& cells) {
    return workbookPackage(sheetXml("<row><c r=\"A1\"/></row><row>" + cells + "</row>"));
  };
  auto text = [](const std::string& t) { return "<c r=\"B2\" t=\"inlineStr\"><is><t>" + t + "</t></is></c>"; };
  // 512 MiB of shared strings from about a megabyte.
  const std::string item = "<si><t>x</t></si>";
  const std::string mebibyte = rows((1 << 20) / item.size(), item);
  std::vector<ZipEntry> hugeShared = workbookFrame();
  hugeShared.push_back(sheet);
  hugeShared.push_back(deflatedEntry("xl/sharedStrings.xml", mebibyte, 512));
  // Parts that fit, but whose CSV would be gigabytes: one long shared string
  // in every cell, and rows as wide as the last column.
  const std::string sharedEverywhere = workbookPackage(
      sheetXml(rows(20000, "<row><c t=\"s\"><v>0</v></c></row>")),
      sharedStringsXml("<si><t>" + std::string(32767, 'w') + "</t></si>"));
  const std::string widestRows = workbookPackage(sheetXml("<row><c r=\"XFD1\"/></row>" + rows(100000, "<row><c/></row>")));

  struct Case {
    const char* what;
    std::string book;
    const char* reason;
  } cases[] = {
      {"a worksheet claiming 2^40 bytes", claiming(std::uint64_t{1} << 40), "claims 1099511627776 bytes from"},
      {"a worksheet claiming 2^62 bytes", claiming(std::uint64_t{1} << 62), "claims 4611686018427387904 bytes from"},
      {"a worksheet claiming 4 GiB", claiming(std::uint64_t{1} << 32), "claims 4294967296 bytes from"},
      {"a worksheet claiming more packed bytes than the file has", withSheet(packedLie), "xl/worksheets/sheet1.xml"},
      {"a worksheet unpacking to more than it claims", withSheet(shortClaim), "xl/worksheets/sheet1.xml"},
      {"an unknown compression method", withSheet(unknownMethod), "is packed by compression method 77"},
      {"a method no workbook uses", withSheet(bzip2), "is packed by compression method 12"},
      {"the encryption method without its field", withSheet(aesWithoutItsField), "the zip package is damaged"},
      {"a 10-letter column", secondRow(text("x") + "<c r=\"ABCDEFGHIJ2\"><v>1</v></c>"),
       "names cell ABCDEFGHIJ2, beyond the last column XFD"},
      {"a 20-letter column", secondRow(text("x") + "<c r=\"ABCDEFGHIJABCDEFGHIJ2\"><v>1</v></c>"),
       "names cell ABCDEFGHIJABCDEFGHIJ2, beyond the last column XFD"},
      {"the column after XFD", secondRow(text("x") + "<c r=\"XFE2\"><v>1</v></c>"),
       "names cell XFE2, beyond the last column XFD"},
      {"512 MiB of shared strings", zipPackage(hugeShared), "more than a workbook part may hold (268435456)"},
      {"one long shared string in 20,000 cells", sharedEverywhere, "more than a file of"},
      {"100,000 rows as wide as XFD", widestRows, "more than a file of"},
      {"a worksheet that is not well-formed", workbookPackage(sheetXml("<row><c r=\"A1\"></row>")),
       "xl/worksheets/sheet1.xml is not well-formed XML (line 1: "},
      {"an escaped U+0000", secondRow(text("a_x0000_b")), "holds cell B2 with U+0000"},
      {"an escaped U+FFFE", secondRow(text("_xFFFE_")), "holds cell B2 with U+FFFE"},
      {"an escaped U+FFFF", secondRow(text("_xffff_")), "holds cell B2 with U+FFFF"},
      {"an escaped half surrogate pair", secondRow(text("_xD800_x")), "holds cell B2 with U+D800"},
  };
  // The limit is on what the converter allocates (its data segment), on the
  // C library's own heap (see Limits): a crafted workbook may make it hold
  // its allowance of 32 MiB of text, beside the half as large buffer that
  // grew into it, and the program's own libraries and parsers, some 70 MiB
  // in all. Its peak resident size must stay under the limit too. Under the
  // sanitizer, whose own memory starts the program at some 50 MB, the peak
  // counts from that of a run on a small good workbook.
  constexpr rlim_t kLimit = 80 << 20;
  long startKiB = 0;
#if defined(__SANITIZE_ADDRESS__)
  logs.write(L"good.xlsx", workbookPackage(oneRow));
  const Outcome good = runUnder(VKT_NOPRAL_PROGRAM, {"-o", plat::toUtf8(logs.file(L"good.csv")),
                                                     plat::toUtf8(logs.file(L"good.xlsx"))}, Limits{}, errFile());
  ASSERT_EQ(good.exitCode, 0) << good.err;
  startKiB = good.peakKiB;
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write(L"crafted.xlsx", c.book);
    EXPECT_LT(c.book.size(), std::size_t{2} << 20);
    const std::set<std::string> before = entriesOf(dir.path());
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer maps terabytes of shadow memory: no limit on the data
    // segment here; the peak is still checked (the quarantine off, see runUnder).
    const Limits limits{};
#else
    const Limits limits{RLIM_INFINITY, kLimit, true};
#endif
    const Outcome run =
        runUnder(VKT_NOPRAL_PROGRAM, {"-o", path(L"out.csv"), path(L"crafted.xlsx")}, limits, errFile());
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.err.rfind("Nopral: \"" + path(L"crafted.xlsx") + "\": ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_LT(run.peakKiB - startKiB, long{kLimit >> 10});
    EXPECT_EQ(entriesOf(dir.path()), before);
  }
}

}  // namespace
