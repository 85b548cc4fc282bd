// vkt_gen_solution: writes a generated solution of a given size into a new
// folder, for the benchmarks and for trying the studio on large data.
//
//   vkt_gen_solution [--size small|medium|large] [--ids N] [--langs N]
//                    [--projects N] [--groups N] [--layouts N] [--nt-percent N]
//                    [--missing-percent N] [--seed N] [--name NAME]
//                    [--strings-only | --all-kinds] FOLDER
//
// The size preset is applied first; the other options change it. "large"
// writes every kind (images, melodies, menus, PLMN, theme, view definitions,
// setting, engine items) beside the string tables; --strings-only leaves the
// other kinds out, --all-kinds adds them to any size. FOLDER must be missing
// or empty. Prints the solution file and what was written.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gen_solution.h"

namespace {

void usage(std::FILE* to) {
  std::fputs(
      "usage: vkt_gen_solution [--size small|medium|large] [--ids N] [--langs N] [--projects N]\n"
      "                        [--groups N] [--layouts N] [--nt-percent N] [--missing-percent N]\n"
      "                        [--seed N] [--name NAME] [--strings-only | --all-kinds] FOLDER\n",
      to);
}

bool parseInt(const char* text, int& value) {
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || parsed < 0 || parsed > 100000000) return false;
  value = static_cast<int>(parsed);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  vkt_bench::SolutionSpec spec;
  std::string folder;
  int kinds = -1;  // -1: as the size preset says
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      usage(stdout);
      return 0;
    }
    if (arg == "--strings-only" || arg == "--all-kinds") {
      kinds = arg == "--all-kinds" ? 1 : 0;
      continue;
    }
    if (arg.rfind("--", 0) != 0) {
      if (!folder.empty()) {
        usage(stderr);
        return 2;
      }
      folder = argv[i];
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "vkt_gen_solution: %s needs a value\n", argv[i]);
      return 2;
    }
    const char* value = argv[++i];
    int number = 0;
    bool ok = true;
    if (arg == "--size") {
      ok = vkt_bench::sizePreset(value, spec);
    } else if (arg == "--name") {
      spec.name = value;
    } else if (!(ok = parseInt(value, number))) {
    } else if (arg == "--ids") {
      spec.ids = number;
    } else if (arg == "--langs") {
      spec.languages = number;
    } else if (arg == "--projects") {
      spec.projects = number;
    } else if (arg == "--groups") {
      spec.groups = number;
    } else if (arg == "--layouts") {
      spec.layouts = number;
    } else if (arg == "--nt-percent") {
      spec.ntPercent = number;
    } else if (arg == "--missing-percent") {
      spec.missingPercent = number;
    } else if (arg == "--seed") {
      spec.seed = static_cast<std::uint32_t>(number);
    } else {
      std::fprintf(stderr, "vkt_gen_solution: unknown option %s\n", argv[i - 1]);
      usage(stderr);
      return 2;
    }
    if (!ok) {
      std::fprintf(stderr, "vkt_gen_solution: invalid value \"%s\" for %s\n", value, argv[i - 1]);
      return 2;
    }
  }
  if (folder.empty()) {
    usage(stderr);
    return 2;
  }

  if (kinds >= 0) spec.allKinds = kinds == 1;

  const auto start = std::chrono::steady_clock::now();
  vkt_bench::GeneratedSolution out;
  std::string error;
  if (!vkt_bench::generateSolution(spec, folder, out, &error)) {
    std::fprintf(stderr, "vkt_gen_solution: %s\n", error.c_str());
    return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s\n", out.solutionFile.string().c_str());
  // The projects written: more than asked when the IDs need more string tables.
  std::fprintf(stderr, "%d IDs x %d languages in %zu projects: %zu files, %llu strings, %.1f MiB in %.2f s\n", spec.ids,
               spec.languages, out.projects.size(), out.files, static_cast<unsigned long long>(out.strings),
               static_cast<double>(out.bytes) / (1024.0 * 1024.0), seconds);
  if (!out.kinds.empty()) {
    std::fputs("other kinds:", stderr);
    for (const auto& [kind, count] : out.kinds) std::fprintf(stderr, " %s %d", kind.c_str(), count);
    std::fputs("\n", stderr);
  }
  return 0;
}
