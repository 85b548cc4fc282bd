// Feeds files to one harness's entry point without a fuzzing engine:
// `replay_fuzz <harness> <file or folder>...`. Each folder's regular files
// (sorted, not recursive; README files skipped) are fed one by one. A crash
// ends the program as it would under the fuzzer; a missing folder is no input.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "replay_harnesses.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const ReplayHarness* harness = kReplayHarnesses;
  while (harness->name && (argc < 2 || std::string(harness->name) != argv[1])) ++harness;
  if (!harness->name) {
    std::fprintf(stderr, "usage: replay_fuzz <harness> <file or folder>...\nharnesses:");
    for (const ReplayHarness* h = kReplayHarnesses; h->name; ++h) std::fprintf(stderr, " %s", h->name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  std::vector<fs::path> files;
  for (int i = 2; i < argc; ++i) {
    const fs::path arg(argv[i]);
    std::error_code error;
    if (fs::is_directory(arg, error)) {
      for (const auto& entry : fs::directory_iterator(arg))
        if (entry.is_regular_file() && entry.path().filename().string().rfind("README", 0) != 0)
          files.push_back(entry.path());
    } else if (fs::is_regular_file(arg, error)) {
      files.push_back(arg);
    }
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "replay %s (%zu bytes)\n", file.string().c_str(), bytes.size());
    harness->run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  std::fprintf(stderr, "%zu inputs replayed\n", files.size());
  return 0;
}
