// vkt_bench_peak: one open (or open and build) of a solution in a fresh
// process, for measuring its peak memory from outside (/usr/bin/time -v) or,
// without that tool, from the process's own VmHWM.
//
//   vkt_bench_peak open  SOLUTION.xml   open, then save unchanged
//   vkt_bench_peak open-only SOLUTION.xml  open alone (then close)
//   vkt_bench_peak build SOLUTION.xml   open, then build every project with the link
//   vkt_bench_peak rebuild SOLUTION.xml open, build, then five builds without a
//                                       change (for a profiler: they dominate)
//   vkt_bench_peak load SOLUTION.xml    open, then each kind's load time alone
//   vkt_bench_peak kinds SOLUTION.xml   open with each kind's share of it, the
//                                       unchanged save checked file by file
//                                       (size, mtime, hash), the build with a
//                                       hash of its outputs, then a build
//                                       without a change checked the same way
//
// Prints the wall times, the files the unchanged save wrote, the error
// messages the open posted and "Peak resident set size (VmHWM): N kB". Exit
// code 1 when the open fails; in "kinds" mode 4 when the open posted an
// error, the save wrote a file or a build without a change wrote other bytes.
#include <algorithm>
#include <array>
#include <ctime>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "model/solution/xcategory.h"
#include "model/solution/xcategory_factory.h"
#include "model/solution/xproject.h"
#include "model/solution/xresgroup.h"
#include "model/solution/xsolution.h"
#include "platform/heap.h"
#include "support/fixed_build_stamp.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Every project node, in tree order.
std::vector<CXResBase*> projects(CXSolution* solution) {
  std::vector<CXResBase*> out;
  for (CXResBase* group : solution->GetChildren())
    for (CXResBase* project : group->GetChildren()) out.push_back(project);
  return out;
}

// "\Solution\<group>\<project>" of every project, in tree order.
std::vector<std::wstring> projectPaths(CXSolution* solution) {
  std::vector<std::wstring> paths;
  for (CXResBase* project : projects(solution)) paths.push_back(project->GetFullName());
  return paths;
}

struct KindLoad {
  int categories = 0;
  double seconds = 0;
};

// The processor time this process has used, in seconds, its helper threads
// included (a string table's item files are read on several): a load
// measured in it is not lengthened by other programs that share the machine.
double processSeconds() {
  struct timespec now {};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Each category of the open tree loaded once more on its own, as the project
// loads it (a fresh object of its kind under the same name and project, the
// same file), and dropped: the processor time each kind's loading takes, by
// the kind's type name. The product has no timer of its own; this keeps it
// so.
std::map<std::wstring, KindLoad> loadByKind(CXSolution* solution) {
  std::map<std::wstring, KindLoad> out;
  for (CXResBase* project : projects(solution)) {
    for (CXResBase* node : project->GetChildren()) {
      auto* category = dynamic_cast<CXCategory*>(node);
      const XCateKind* kind = category ? XCateKindOf(category->GetCateType()) : nullptr;
      if (kind == nullptr || category->GetFilePath(Side::Base).empty()) continue;
      const double start = processSeconds();
      CXCategory* fresh = CXCategoryFactory::Create(kind->type, category->GetFullName(), project->GetContext());
      if (fresh == nullptr) continue;
      fresh->SetParent(project);
      const VKT_RESULT loaded = fresh->Load(category->GetFilePath(Side::Base));
      if (VKT_SUCCEEDED(loaded) && kind->type == VKT_CATE_SETTING) fresh->AfterLoad();
      fresh->SetParent(nullptr);
      delete fresh;
      KindLoad& entry = out[kind->name];
      entry.seconds += processSeconds() - start;
      ++entry.categories;
    }
  }
  return out;
}

void printErrors(const char* when) {
  const std::size_t count = vkt_bench::errorCount();
  std::printf("errors posted %s: %zu\n", when, count);
  const auto& messages = vkt_bench::errorMessages();
  for (std::size_t i = 0; i < messages.size() && i < 5; ++i)
    std::printf("  %s\n", vkt_bench::narrow(messages[i]).c_str());
}

// The open's share of each kind, the unchanged save checked by size, mtime
// and hash of every file, the build with the hash of what it wrote, and a
// build without a change checked the same way. False when a check failed.
// The median over `runs` of each kind's load time.
std::map<std::wstring, KindLoad> medianLoadByKind(CXSolution* solution, int runs) {
  std::map<std::wstring, std::vector<double>> times;
  std::map<std::wstring, KindLoad> out;
  for (int run = 0; run < runs; ++run)
    for (const auto& [kind, load] : loadByKind(solution)) {
      times[kind].push_back(load.seconds);
      out[kind].categories = load.categories;
    }
  for (auto& [kind, list] : times) {
    std::sort(list.begin(), list.end());
    out[kind].seconds = list[list.size() / 2];
  }
  return out;
}

// The time of each kind inside the open itself: every category's creation
// is stamped (through the factory's own replacement hook, each kind's
// creator wrapped), and the time from one creation to the next, which is
// the load of that category, counts for its kind. The time before the first
// creation, and the project files read between categories, count for the
// kind before; what follows the last category (the links after the load)
// counts for it too. A category loaded apart (made on another thread than
// the open's, beside its project's other lines) is counted, but its time is
// in the share of what loaded in turn meanwhile (its own cost is the
// "alone" column). The wrappers are removed after the open.
class OpenStamps {
 public:
  void install() {
    opener_ = std::this_thread::get_id();
    for (const XCateKind& kind : XCateKinds()) {
      if (kind.create == nullptr) continue;
      CXCategoryFactory::Register(kind.type, [this, &kind](const wchar_t* name, _VKT_FILE_CONTEXT* context) {
        {
          const std::lock_guard lock(mutex_);  // made on several threads
          stamps_.push_back({&kind, name, Clock::now(), std::this_thread::get_id() != opener_});
        }
        return kind.create(name, context);
      });
    }
  }
  void remove() {
    for (const XCateKind& kind : XCateKinds()) CXCategoryFactory::Register(kind.type, {});
  }
  // By kind: categories created and seconds until the next creation in
  // turn (the last one until `end`).
  std::map<std::wstring, KindLoad> byKind(Clock::time_point end) const {
    std::vector<Stamp> stamps = stamps_;
    std::stable_sort(stamps.begin(), stamps.end(), [](const Stamp& a, const Stamp& b) { return a.at < b.at; });
    std::map<std::wstring, KindLoad> out;
    std::set<std::wstring> seen;  // the categories made
    std::vector<const Stamp*> inTurn;
    for (const Stamp& stamp : stamps) {
      if (seen.insert(stamp.fullName).second) ++out[stamp.kind->name].categories;
      if (!stamp.apart) inTurn.push_back(&stamp);
    }
    for (std::size_t i = 0; i < inTurn.size(); ++i) {
      const auto until = i + 1 < inTurn.size() ? inTurn[i + 1]->at : end;
      out[inTurn[i]->kind->name].seconds += std::chrono::duration<double>(until - inTurn[i]->at).count();
    }
    return out;
  }
  Clock::time_point first(Clock::time_point otherwise) const {
    Clock::time_point at = otherwise;
    for (const Stamp& stamp : stamps_) at = std::min(at, stamp.at);
    return at;
  }

 private:
  struct Stamp {
    const XCateKind* kind;
    std::wstring fullName;
    Clock::time_point at;
    bool apart;  // made on another thread than the open's
  };
  std::thread::id opener_;
  std::mutex mutex_;
  std::vector<Stamp> stamps_;
};

// "kind: <name> <categories> <seconds in the open> <share> <seconds alone>"
// lines, for bench/run.sh.
void printShares(const std::map<std::wstring, KindLoad>& inOpen, double before,
                 const std::map<std::wstring, KindLoad>& alone, double openSeconds) {
  std::printf("each kind in the open (creation to the next creation; the kinds loaded apart count in\n"
              "the share of what loaded in turn meanwhile) and loaded again alone (processor time, median of five):\n");
  std::printf("      %-12s %4s %10s    in the open   share      alone\n", "", "", "");
  for (const auto& [kind, load] : inOpen) {
    auto again = alone.find(kind);
    std::printf("kind: %-12s %4d categories %9.4f s %5.1f%% %9.4f s\n", vkt_bench::narrow(kind).c_str(),
                load.categories, load.seconds, 100.0 * load.seconds / openSeconds,
                again == alone.end() ? 0.0 : again->second.seconds);
  }
  std::printf("kind: %-12s %4s            %9.4f s %5.1f%% (the solution, group and first project files)\n",
              "(before)", "", before, 100.0 * before / openSeconds);
}

bool checkKinds(CXSolution* solution, const std::filesystem::path& folder, double openSeconds) {
  const bool ok = vkt_bench::errorCount() == 0;

  const vkt_bench::HashedSnapshot before = vkt_bench::hashedSnapshot(folder);
  auto save = vkt_bench::makeRequest(VKT_SOL_SAVE_ALL, L"\\Solution");
  auto start = std::chrono::steady_clock::now();
  const VKT_RESULT saved = vkt_bench::send(solution, *save);
  const double saveSeconds = secondsSince(start);
  bool passed = ok;
  const vkt_bench::HashedSnapshot afterSave = vkt_bench::hashedSnapshot(folder);
  const auto written = vkt_bench::changedFiles(before, afterSave);
  std::printf("save unchanged: %.3f s, answer %s, %zu files compared by size, mtime and hash, %zu changed%s\n",
              saveSeconds, vkt_bench::resultText(saved).c_str(), before.size(), written.size(),
              written.empty() ? "" : " (FAILED)");
  for (std::size_t i = 0; i < written.size() && i < 5; ++i) std::printf("  written: %s\n", written[i].c_str());
  passed = passed && written.empty() && saved == VKT_SUCCESS;

  start = std::chrono::steady_clock::now();
  std::string failure = vkt_bench::buildProjects(solution, projectPaths(solution));
  const double buildSeconds = secondsSince(start);
  const vkt_bench::HashedSnapshot built = vkt_bench::hashedSnapshot(folder);
  const auto outputs = vkt_bench::changedFiles(afterSave, built);
  std::printf("build: %.3f s%s%s\n", buildSeconds, failure.empty() ? "" : ", ", failure.c_str());
  std::printf("build outputs: %zu files, hash %016" PRIx64 "\n", outputs.size(),
              vkt_bench::hashOf(built, outputs, folder));
  passed = passed && failure.empty();

  start = std::chrono::steady_clock::now();
  failure = vkt_bench::buildProjects(solution, projectPaths(solution));
  const double againSeconds = secondsSince(start);
  const vkt_bench::HashedSnapshot rebuilt = vkt_bench::hashedSnapshot(folder);
  const auto rewritten = vkt_bench::changedFiles(built, rebuilt);
  std::size_t otherBytes = 0;
  for (const auto& file : rewritten) {
    auto a = built.find(file), b = rebuilt.find(file);
    if (a == built.end() || b == rebuilt.end() || a->second.hash != b->second.hash) ++otherBytes;
  }
  std::printf("build without a change: %.3f s, %zu files rewritten, %zu with other bytes%s%s%s\n", againSeconds,
              rewritten.size(), otherBytes, otherBytes ? " (FAILED)" : "", failure.empty() ? "" : ", ", failure.c_str());
  for (const auto& file : rewritten) {
    auto a = built.find(file), b = rebuilt.find(file);
    if (a == built.end() || b == rebuilt.end() || a->second.hash != b->second.hash) std::printf("  other bytes: %s\n", file.c_str());
  }
  return passed && failure.empty() && otherBytes == 0;
}

}  // namespace

int main(int argc, char** argv) {
  plat::restartWithHeapSettings(argv);
  plat::applyHeapSettings();
  const std::string_view mode = argc == 3 ? argv[1] : "";
  if (mode != "open" && mode != "open-only" && mode != "build" && mode != "rebuild" && mode != "kinds" &&
      mode != "load") {
    std::fputs("usage: vkt_bench_peak open|open-only|build|rebuild|kinds|load SOLUTION.xml\n", stderr);
    return 2;
  }
  const bool build = mode == "build" || mode == "rebuild";
  const int rebuilds = mode == "rebuild" ? 5 : 0;
  const std::filesystem::path file = argv[2];
  const std::filesystem::path folder = file.parent_path();
  vkt_bench::startClient();
  // What differs between two builds of the same tree by design (the build
  // information's adapter address and time, the group identifier) is fixed
  // for "kinds", so that the output hash is the same from run to run.
  std::optional<vkt_test::FixedBuildStamp> stamp;
  if (mode == "kinds") stamp.emplace();
  std::printf("Peak before open (VmHWM): %llu kB\n", static_cast<unsigned long long>(vkt_bench::peakRssKiB()));

  const bool byKind = mode == "kinds" || mode == "load";
  OpenStamps stamps;
  if (byKind) stamps.install();
  auto start = std::chrono::steady_clock::now();
  std::string error;
  CXSolution* solution = vkt_bench::openSolution(file, &error);
  const auto opened = Clock::now();
  stamps.remove();
  if (!solution) {
    std::fprintf(stderr, "vkt_bench_peak: %s\n", error.c_str());
    return 1;
  }
  const double openSeconds = secondsSince(start);
  std::printf("open: %.3f s\n", openSeconds);
  std::printf("Peak after open (VmHWM): %llu kB\n", static_cast<unsigned long long>(vkt_bench::peakRssKiB()));
  printErrors("during the open");

  int exitCode = 0;
  if (byKind)
    printShares(stamps.byKind(opened), std::chrono::duration<double>(stamps.first(opened) - start).count(),
                medianLoadByKind(solution, 5), openSeconds);
  if (mode == "kinds") {
    if (!checkKinds(solution, folder, openSeconds)) exitCode = 4;
  } else if (mode == "load" || mode == "open-only") {
  } else {
    const vkt_bench::Snapshot before = vkt_bench::snapshot(folder);
    auto save = vkt_bench::makeRequest(VKT_SOL_SAVE_ALL, L"\\Solution");
    start = std::chrono::steady_clock::now();
    const VKT_RESULT saved = vkt_bench::send(solution, *save);
    std::printf("save unchanged: %.3f s, answer %s, files written %zu\n", secondsSince(start),
                vkt_bench::resultText(saved).c_str(), vkt_bench::countChanged(before, vkt_bench::snapshot(folder)));
  }

  if (build) {
    start = std::chrono::steady_clock::now();
    const std::string failure = vkt_bench::buildProjects(solution, projectPaths(solution));
    std::printf("build: %.3f s%s%s\n", secondsSince(start), failure.empty() ? "" : ", ", failure.c_str());
    if (!failure.empty()) exitCode = 3;
    for (int i = 0; i < rebuilds && exitCode == 0; ++i) {
      const vkt_bench::Snapshot built = vkt_bench::snapshot(folder);
      start = std::chrono::steady_clock::now();
      const std::string again = vkt_bench::buildProjects(solution, projectPaths(solution));
      std::printf("rebuild without a change: %.3f s, files written %zu%s%s\n", secondsSince(start),
                  vkt_bench::countChanged(built, vkt_bench::snapshot(folder)), again.empty() ? "" : ", ", again.c_str());
      if (!again.empty()) exitCode = 3;
    }
  }
  std::printf("Peak resident set size (VmHWM): %llu kB\n", static_cast<unsigned long long>(vkt_bench::peakRssKiB()));
  start = std::chrono::steady_clock::now();
  vkt_bench::closeSolution(solution);
  std::printf("close: %.3f s\n", secondsSince(start));
  return exitCode;
}
