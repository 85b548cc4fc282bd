// Benchmarks of the model on generated solutions (bench/gen_solution.h).
// Each size is generated once per process into a temporary folder, outside
// every timed loop. Sizes are the arguments: IDs of the solution, common
// languages, projects; the ID steps 5,000 / 10,000 / 20,000 at 30 languages
// show how the cost grows with the number of strings.
//
//   BM_Open            Solution_open: every file loaded into the tree
//   BM_SaveUnchanged   0x01000003 on the unchanged tree; files_written must be 0
//   BM_StringTableBuild  full build with link of every project (0x03000003)
//   BM_StringTableRebuild  the same build again without a change
//   BM_CsvExport / BM_CsvImport  all common strings of every project
//   BM_CsvToWorkbook / BM_WorkbookToCsv  that CSV through the workbook
//                      converters (Jestrin, Nopral), each way
//
// The build and CSV benchmarks stop with a message when the string table
// does not build or its commands are not answered.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "client/client.h"
#include "excel/workbook_exchange.h"
#include "model/solution/xcategory.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/heap.h"
#include "platform/text.h"

// The CSV import reads its file into the model's line list first (the user
// interface calls it directly, before it sends the import to each category).
// Weak, so the benchmark links before the CSV exchange exists; it switches
// on by itself once the model defines it with this signature.
bool LoadImportCSVFile(const std::wstring& file) __attribute__((weak));

namespace {

namespace fs = std::filesystem;
using vkt_bench::GeneratedSolution;

constexpr std::uint32_t kLangExportCsv = 0x0402001E;
constexpr std::uint32_t kLangImportCsv = 0x0402001F;

// (IDs, common languages, projects): small, then the doubling steps up to large.
void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"ids", "langs", "projects"});
  b->Args({100, 3, 2});
  b->Args({5000, 30, 10});
  b->Args({10000, 30, 10});
  b->Args({20000, 30, 10});
  b->Unit(benchmark::kMillisecond);
  b->UseRealTime();
}

const GeneratedSolution* solutionOf(benchmark::State& state) {
  std::string error;
  const GeneratedSolution* solution = vkt_bench::solutionFor(static_cast<int>(state.range(0)),
                                                             static_cast<int>(state.range(1)),
                                                             static_cast<int>(state.range(2)), &error);
  if (!solution) state.SkipWithError(("generating the solution failed: " + error).c_str());
  return solution;
}

void describe(benchmark::State& state, const GeneratedSolution& solution) {
  state.counters["files"] = static_cast<double>(solution.files);
  state.counters["strings"] = static_cast<double>(solution.strings);
  state.counters["disk_MiB"] = static_cast<double>(solution.bytes) / (1024.0 * 1024.0);
}

// Null (and the benchmark skipped) when the solution does not open.
CXSolution* open(benchmark::State& state, const GeneratedSolution& generated) {
  std::string error;
  CXSolution* solution = vkt_bench::openSolution(generated.solutionFile, &error);
  if (!solution) state.SkipWithError(error.c_str());
  return solution;
}

// The reason the string-table features cannot run yet, or empty.
std::string stringTableMissing(const GeneratedSolution& generated) {
  for (const auto& project : generated.projects) {
    auto* lang = dynamic_cast<CXCategory*>(CXSolution::GetLangCate((project.nodePath + L"\\lang").c_str()));
    if (!lang) return "no string table at " + vkt_bench::narrow(project.nodePath) + "\\lang";
  }
  return {};
}

// ----- open and save ----------------------------------------------------------------------

void BM_Open(benchmark::State& state) {
  const GeneratedSolution* generated = solutionOf(state);
  if (!generated) return;
  vkt_bench::startClient();
  for (auto _ : state) {
    std::string error;
    CXSolution* solution = vkt_bench::openSolution(generated->solutionFile, &error);
    state.PauseTiming();
    if (!solution) {
      state.SkipWithError(error.c_str());
      break;
    }
    vkt_bench::closeSolution(solution);
    state.ResumeTiming();
  }
  describe(state, *generated);
}
BENCHMARK(BM_Open)->Apply(Sizes);

void BM_SaveUnchanged(benchmark::State& state) {
  const GeneratedSolution* generated = solutionOf(state);
  if (!generated) return;
  CXSolution* solution = open(state, *generated);
  if (!solution) return;
  std::size_t written = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const vkt_bench::Snapshot before = vkt_bench::snapshot(generated->folder);
    auto request = vkt_bench::makeRequest(VKT_SOL_SAVE_ALL, L"\\Solution");
    state.ResumeTiming();
    const VKT_RESULT result = vkt_bench::send(solution, *request);
    state.PauseTiming();
    written += vkt_bench::countChanged(before, vkt_bench::snapshot(generated->folder));
    if (result != VKT_SUCCESS) {
      state.SkipWithError(("save answered " + vkt_bench::resultText(result) + ": " + vkt_bench::narrow(vkt_bench::lastError())).c_str());
      state.ResumeTiming();
      break;
    }
    state.ResumeTiming();
  }
  // Files whose stamp changed, per save: the target is 0.
  state.counters["files_written"] = benchmark::Counter(static_cast<double>(written), benchmark::Counter::kAvgIterations);
  describe(state, *generated);
  vkt_bench::closeSolution(solution);
}
BENCHMARK(BM_SaveUnchanged)->Apply(Sizes);

// ----- string-table build -------------------------------------------------------------------

void removeOutputs(const GeneratedSolution& generated) {
  std::error_code ec;
  for (const auto& project : generated.projects) {
    fs::remove_all(project.outDataFolder, ec);
    fs::remove_all(project.outDataFolder.parent_path() / "out_cus", ec);
  }
}

// Builds every project with the link; empty when it worked.
std::string buildAll(CXSolution* solution, const GeneratedSolution& generated) {
  std::vector<std::wstring> paths;
  for (const auto& project : generated.projects) paths.push_back(project.nodePath);
  if (std::string failure = vkt_bench::buildProjects(solution, paths); !failure.empty()) return failure;
  // Every project writes <AP>_textlabel.h into its .cus folder and copies
  // it into the data folder (the global project's out_data), the global
  // project also <AP>_all_lang_data.c.
  for (const auto& project : generated.projects) {
    auto* node = dynamic_cast<CXProject*>(CXSolution::GetProject(project.nodePath.c_str()));
    if (!node) return "found no project " + vkt_bench::narrow(project.nodePath);
    const CXProject::OutputFolders folders = node->GetOutputFolders();
    std::vector<std::string> suffixes = {"_textlabel.h"};
    if (&project == &generated.projects.front()) suffixes.push_back("_all_lang_data.c");
    for (const auto& suffix : suffixes)
      for (const std::wstring& folder : {folders.projectCusFolder, folders.dataFolder}) {
        const fs::path file = fs::path(vkt_bench::narrow(folder)) / (project.name + suffix);
        if (!fs::exists(file)) return "wrote no " + file.string();
      }
  }
  return {};
}

// Opens the solution and checks that the string table can build; null (and
// skipped) otherwise.
CXSolution* openForStringTable(benchmark::State& state, const GeneratedSolution& generated) {
  CXSolution* solution = open(state, generated);
  if (!solution) return nullptr;
  if (const std::string missing = stringTableMissing(generated); !missing.empty()) {
    state.SkipWithError(("string-table build " + missing).c_str());
    vkt_bench::closeSolution(solution);
    return nullptr;
  }
  return solution;
}

void BM_StringTableBuild(benchmark::State& state) {
  const GeneratedSolution* generated = solutionOf(state);
  if (!generated) return;
  CXSolution* solution = openForStringTable(state, *generated);
  if (!solution) return;
  for (auto _ : state) {
    state.PauseTiming();
    removeOutputs(*generated);
    state.ResumeTiming();
    const std::string failure = buildAll(solution, *generated);
    if (!failure.empty()) {
      state.SkipWithError(("string-table build " + failure).c_str());
      break;
    }
  }
  describe(state, *generated);
  vkt_bench::closeSolution(solution);
}
BENCHMARK(BM_StringTableBuild)->Apply(Sizes);

void BM_StringTableRebuild(benchmark::State& state) {
  const GeneratedSolution* generated = solutionOf(state);
  if (!generated) return;
  CXSolution* solution = openForStringTable(state, *generated);
  if (!solution) return;
  removeOutputs(*generated);
  if (const std::string failure = buildAll(solution, *generated); !failure.empty()) {
    state.SkipWithError(("string-table build " + failure).c_str());
    vkt_bench::closeSolution(solution);
    return;
  }
  std::size_t written = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const vkt_bench::Snapshot before = vkt_bench::snapshot(generated->folder);
    state.ResumeTiming();
    const std::string failure = buildAll(solution, *generated);
    state.PauseTiming();
    written += vkt_bench::countChanged(before, vkt_bench::snapshot(generated->folder));
    state.ResumeTiming();
    if (!failure.empty()) {
      state.SkipWithError(("string-table rebuild " + failure).c_str());
      break;
    }
  }
  // Output files a rebuild without a change still rewrites.
  state.counters["files_written"] = benchmark::Counter(static_cast<double>(written), benchmark::Counter::kAvgIterations);
  describe(state, *generated);
  vkt_bench::closeSolution(solution);
}
BENCHMARK(BM_StringTableRebuild)->Apply(Sizes);

// ----- CSV exchange -----------------------------------------------------------------------

// Exports the common strings of every project into one file (each export
// appends the rows of the earlier ones); empty when it worked.
std::string exportCsv(CXSolution* solution, const GeneratedSolution& generated, const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
  for (const auto& project : generated.projects) {
    std::vector<std::wstring> texts = {plat::fromUtf8(project.group + "," + project.name + ",")};
    for (const auto& language : generated.languages) texts.push_back(plat::fromUtf8(language));
    texts.push_back(file.wstring());
    std::vector<_VKT_STRING_RECORD> records(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) plat::copyToField(records[i].text, 1024, texts[i]);
    auto request = vkt_bench::makeRequest(kLangExportCsv, project.nodePath + L"\\lang");
    request->argCount = static_cast<std::uint32_t>(records.size());
    request->argSize = records.size() * sizeof(_VKT_STRING_RECORD);
    vktSetArgPointer(*request, records.data());
    const VKT_RESULT result = vkt_bench::send(solution, *request);
    if (result != VKT_SUCCESS)
      return "not answered yet: export of " + vkt_bench::narrow(project.nodePath) + " answered " +
             vkt_bench::resultText(result) + " " + vkt_bench::narrow(vkt_bench::lastError());
  }
  if (!fs::exists(file, ec) || fs::file_size(file, ec) <= 2) return "not available yet: no rows were written";
  return {};
}

void BM_CsvExport(benchmark::State& state) {
  const GeneratedSolution* generated = solutionOf(state);
  if (!generated) return;
  CXSolution* solution = openForStringTable(state, *generated);
  if (!solution) return;
  const fs::path file = generated->folder / "export.csv";
  // One export untimed first (see BM_CsvImport).
  if (const std::string failure = exportCsv(solution, *generated, file); !failure.empty()) {
    state.SkipWithError(("CSV export " + failure).c_str());
    vkt_bench::closeSolution(solution);
    return;
  }
  for (auto _ : state) {
    const std::string failure = exportCsv(solution, *generated, file);
    if (!failure.empty()) {
      state.SkipWithError(("CSV export " + failure).c_str());
      break;
    }
  }
  std::error_code ec;
  state.counters["csv_MiB"] = static_cast<double>(fs::file_size(file, ec)) / (1024.0 * 1024.0);
  describe(state, *generated);
  vkt_bench::closeSolution(solution);
}
BENCHMARK(BM_CsvExport)->Apply(Sizes);

// One import of `file` into every project: its lines loaded, then each
// project's string table sent the import; the failure, or empty.
std::string importCsv(CXSolution* solution, const GeneratedSolution& generated, const fs::path& file) {
  if (!LoadImportCSVFile(file.wstring())) return "CSV import: LoadImportCSVFile refused the exported file";
  for (const auto& project : generated.projects) {
    auto request = vkt_bench::makeRequest(kLangImportCsv, project.nodePath + L"\\lang");
    plat::copyToField(vktArgText(*request), 1024, file.wstring());
    const VKT_RESULT result = vkt_bench::send(solution, *request);
    if (result != VKT_SUCCESS)
      return "CSV import of " + vkt_bench::narrow(project.nodePath) + " answered " + vkt_bench::resultText(result);
  }
  return {};
}

void BM_CsvImport(benchmark::State& state) {
  const GeneratedSolution* generated = solutionOf(state);
  if (!generated) return;
  if (!LoadImportCSVFile) {
    state.SkipWithError("CSV import not available yet: LoadImportCSVFile(const std::wstring&) is not in the model");
    return;
  }
  CXSolution* solution = openForStringTable(state, *generated);
  if (!solution) return;
  const fs::path file = generated->folder / "import.csv";
  if (const std::string failure = exportCsv(solution, *generated, file); !failure.empty()) {
    state.SkipWithError(("CSV import needs the export, which is " + failure).c_str());
    vkt_bench::closeSolution(solution);
    return;
  }
  // One import untimed first: the first exchange after the open grows the
  // process's memory to what the exchange holds, which the timed ones then
  // reuse. A large size runs fewer timed iterations than a small one, so
  // that first one would weigh more in its average and bend the growth.
  if (const std::string failure = importCsv(solution, *generated, file); !failure.empty()) {
    state.SkipWithError(failure.c_str());
    vkt_bench::closeSolution(solution);
    return;
  }
  for (auto _ : state) {
    if (const std::string failure = importCsv(solution, *generated, file); !failure.empty()) {
      state.SkipWithError(failure.c_str());
      break;
    }
  }
  describe(state, *generated);
  vkt_bench::closeSolution(solution);
}
BENCHMARK(BM_CsvImport)->Apply(Sizes);

// The exported CSV through the workbook converters: `toWorkbook` times
// CSV -> workbook, else workbook -> CSV.
void convertWorkbook(benchmark::State& state, bool toWorkbook) {
  const GeneratedSolution* generated = solutionOf(state);
  if (!generated) return;
  CXSolution* solution = openForStringTable(state, *generated);
  if (!solution) return;
  const fs::path csv = generated->folder / "exchange.csv";
  const fs::path book = generated->folder / "exchange.xlsx";
  const fs::path back = generated->folder / "exchange_back.csv";
  std::string failure = exportCsv(solution, *generated, csv);
  vkt_bench::closeSolution(solution);
  if (failure.empty()) failure = vkt::excel::csvToWorkbook(book.string(), csv.string()).value_or("");
  for (auto _ : state) {
    if (!failure.empty()) break;
    failure = (toWorkbook ? vkt::excel::csvToWorkbook(book.string(), csv.string())
                          : vkt::excel::workbookToCsv(back.string(), book.string()))
                  .value_or("");
  }
  if (!failure.empty()) {
    state.SkipWithError(("workbook conversion: " + failure).c_str());
    return;
  }
  std::error_code ec;
  state.counters["csv_MiB"] = static_cast<double>(fs::file_size(csv, ec)) / (1024.0 * 1024.0);
  state.counters["xlsx_MiB"] = static_cast<double>(fs::file_size(book, ec)) / (1024.0 * 1024.0);
  describe(state, *generated);
}
void BM_CsvToWorkbook(benchmark::State& state) { convertWorkbook(state, true); }
void BM_WorkbookToCsv(benchmark::State& state) { convertWorkbook(state, false); }
BENCHMARK(BM_CsvToWorkbook)->Apply(Sizes);
BENCHMARK(BM_WorkbookToCsv)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
  plat::restartWithHeapSettings(argv);
  plat::applyHeapSettings();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
