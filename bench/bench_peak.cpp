// vkt_bench_peak: one open (or open and build) of a solution in a fresh
// process, for measuring its peak memory from outside (/usr/bin/time -v) or,
// without that tool, from the process's own VmHWM.
//
//   vkt_bench_peak open  SOLUTION.xml   open, then save unchanged
//   vkt_bench_peak build SOLUTION.xml   open, then build every project with the link
//   vkt_bench_peak rebuild SOLUTION.xml open, build, then five builds without a
//                                       change (for a profiler: they dominate)
//
// Prints the wall times, the files the unchanged save wrote and
// "Peak resident set size (VmHWM): N kB". Exit code 1 when the open fails.
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bench_support.h"
#include "model/solution/xsolution.h"

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// "\Solution\<group>\<project>" of every project, in tree order.
std::vector<std::wstring> projectPaths(CXSolution* solution) {
  std::vector<std::wstring> paths, groups;
  solution->GetChildNameList(groups);
  for (const auto& group : groups) {
    CXResBase* node = CXSolution::GetResGroup(L"\\Solution\\" + group);
    if (!node) continue;
    std::vector<std::wstring> projects;
    node->GetChildNameList(projects);
    for (const auto& project : projects) paths.push_back(L"\\Solution\\" + group + L"\\" + project);
  }
  return paths;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc == 3 ? argv[1] : "";
  if (mode != "open" && mode != "build" && mode != "rebuild") {
    std::fputs("usage: vkt_bench_peak open|build|rebuild SOLUTION.xml\n", stderr);
    return 2;
  }
  const bool build = mode != "open";
  const int rebuilds = mode == "rebuild" ? 5 : 0;
  const std::filesystem::path file = argv[2];
  const std::filesystem::path folder = file.parent_path();
  vkt_bench::startClient();
  std::printf("Peak before open (VmHWM): %llu kB\n", static_cast<unsigned long long>(vkt_bench::peakRssKiB()));

  auto start = std::chrono::steady_clock::now();
  std::string error;
  CXSolution* solution = vkt_bench::openSolution(file, &error);
  if (!solution) {
    std::fprintf(stderr, "vkt_bench_peak: %s\n", error.c_str());
    return 1;
  }
  std::printf("open: %.3f s\n", secondsSince(start));
  std::printf("Peak after open (VmHWM): %llu kB\n", static_cast<unsigned long long>(vkt_bench::peakRssKiB()));

  const vkt_bench::Snapshot before = vkt_bench::snapshot(folder);
  auto save = vkt_bench::makeRequest(VKT_SOL_SAVE_ALL, L"\\Solution");
  start = std::chrono::steady_clock::now();
  const VKT_RESULT saved = vkt_bench::send(solution, *save);
  std::printf("save unchanged: %.3f s, answer %s, files written %zu\n", secondsSince(start),
              vkt_bench::resultText(saved).c_str(), vkt_bench::countChanged(before, vkt_bench::snapshot(folder)));

  int exitCode = 0;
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
