/*
 * Generates and opens solutions for the benchmarks, sends them client commands and records which
 * files an operation touched. The process-wide state sits in function-local statics: the workspace
 * caches the generated solutions, and the error list is filled by the callback that startClient()
 * registers. openSolution() starts the client and clears the errors first, so lastError()
 * afterwards tells about that open. A build runs from buildProjects() through makeRequest(),
 * buildContext() and send(). Snapshots taken before and after an operation are compared, and
 * hashOf() reduces a list of files to one number.
 */
#include "bench_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>

#include "client/client.h"
#include "client/client_build_context.h"
#include "client/client_solution.h"
#include "libcommon/client_state.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/changed_keys.h"

namespace fs = std::filesystem;

namespace vkt_bench {

namespace {

// The folder of this process's generated solutions; removed at exit unless
// the user named it.
struct Workspace {
  // Empty until the first solutionFor() call; the destructor tests this, so a process that
  // generated nothing removes nothing.
  fs::path root;
  bool keep = false;
  // Owns the solutions through pointers, so what solutionFor() handed out stays valid while later
  // entries are added.
  std::map<std::string, std::unique_ptr<GeneratedSolution>> solutions;
  ~Workspace() {
    std::error_code ec;
    if (!keep && !root.empty()) fs::remove_all(root, ec);
  }
};

Workspace& workspace() {
  static Workspace space;
  return space;
}

std::vector<std::wstring>& errors() {
  static std::vector<std::wstring> list;
  return list;
}

// Counts on when old messages are dropped from errors(); clearErrors() resets both together.
std::size_t& posted() {
  static std::size_t count = 0;
  return count;
}

std::uint32_t collect(std::uint32_t, _VKT_UI_MESSAGE* message, void*) {
  if (message && message->severity == 3) {
    ++posted();
    auto& list = errors();
    // Drops the oldest message, so a failing run cannot grow the list without bound and
    // errors().back() stays the latest.
    if (list.size() > 100) list.erase(list.begin());
    list.push_back(plat::fromField(message->text, 16384));
  }
  return 1;  // go on
}

}  // namespace

std::string narrow(const std::wstring& text) { return plat::toUtf8(text); }

// The first call settles the root folder for the whole process. Later calls with the same three
// numbers, such as 1000, 2 and 3 (key "ids1000_l2_p3"), return the cached solution without
// writing. A failed generation is not cached, so the next call tries again.
const GeneratedSolution* solutionFor(int ids, int languages, int projects, std::string* error) {
  Workspace& space = workspace();
  if (space.root.empty()) {
    if (const char* dir = std::getenv("VKT_BENCH_DIR"); dir && *dir) {
      space.root = dir;
      space.keep = true;
      std::error_code ec;
      fs::create_directories(space.root, ec);
    } else {
      // mkdtemp replaces the X characters in place, so the string must be writable and afterwards
      // holds the real path.
      std::string pattern = (fs::temp_directory_path() / "vkt-bench-XXXXXX").string();
      if (!::mkdtemp(pattern.data())) {
        if (error) *error = "cannot create a temporary folder";
        return nullptr;
      }
      space.root = pattern;
    }
  }
  const std::string key = "ids" + std::to_string(ids) + "_l" + std::to_string(languages) + "_p" + std::to_string(projects);
  if (auto it = space.solutions.find(key); it != space.solutions.end()) return it->second.get();

  SolutionSpec spec;
  spec.ids = ids;
  spec.languages = languages;
  spec.projects = projects;
  // One group per project up to three: 2 projects give 2 groups, 5 give 3.
  spec.groups = projects >= 3 ? 3 : projects;
  auto out = std::make_unique<GeneratedSolution>();
  const fs::path folder = space.root / key;
  std::error_code ec;
  fs::remove_all(folder, ec);  // a kept folder of an earlier run is written afresh
  if (!generateSolution(spec, folder, *out, error)) return nullptr;
  // Taken before the move: the map receives the pointer, while the object itself stays where it
  // is.
  const GeneratedSolution* result = out.get();
  space.solutions[key] = std::move(out);
  return result;
}

void startClient() {
  static std::once_flag once;
  std::call_once(once, [] {
    Client_init(0, 0);
    Client_setUICallback(&collect, nullptr);
  });
}

std::wstring lastError() { return errors().empty() ? std::wstring() : errors().back(); }
void clearErrors() {
  errors().clear();
  posted() = 0;
}
const std::vector<std::wstring>& errorMessages() { return errors(); }
std::size_t errorCount() { return posted(); }

CXSolution* openSolution(const fs::path& file, std::string* error) {
  startClient();
  clearErrors();
  CXSolution* solution = Solution_create();
  if (!solution) {
    if (error) *error = "Solution_create failed";
    return nullptr;
  }
  // Solution_close takes the address of a base-class pointer, and a CXSolution** does not convert
  // to that, hence the separate variable.
  CXSolutionRoot* root = solution;
  const VKT_RESULT result = Solution_open(root, file.wstring());
  if (result != VKT_SUCCESS) {
    if (error) *error = "Solution_open answered " + resultText(result) + ": " + narrow(lastError());
    Solution_close(&root);
    return nullptr;
  }
  return solution;
}

void closeSolution(CXSolution*& solution) {
  CXSolutionRoot* root = solution;
  Solution_close(&root);
  solution = nullptr;
}

std::unique_ptr<_VKT_CMD_REQUEST> makeRequest(std::uint32_t word, const std::wstring& nodePath) {
  auto request = std::make_unique<_VKT_CMD_REQUEST>();
  std::memset(request.get(), 0, sizeof(_VKT_CMD_REQUEST));
  request->command = word;
  plat::copyToField(request->nodePath, 260, nodePath);
  return request;
}

VKT_RESULT send(CXSolution* solution, _VKT_CMD_REQUEST& request) {
  // One buffer serves every call, so each reply overwrites the last and calls must not overlap.
  static std::vector<std::uint8_t> reply(VKT_REPLY_DEFAULT_SIZE);
  return Client_sendCMD(solution, &request, reply.data(), static_cast<std::uint32_t>(reply.size()));
}

_VKT_BUILD_CONTEXT buildContext(const std::wstring& nodePath) {
  // The studio's context: the .cus names of VKT.INI in the program folder.
  _VKT_BUILD_CONTEXT context;
  Client_fillBuildContext(context, nodePath);
  // Set after the fill, so these two values hold whatever the fill wrote.
  context.buildFlag = 1;
  context.link = 1;
  return context;
}

std::string resultText(VKT_RESULT result) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(result));
  return text;
}

// Stops at the first project that fails; the later ones are not built.
std::string buildProjects(CXSolution* solution, const std::vector<std::wstring>& projectPaths) {
  for (const auto& path : projectPaths) {
    auto request = makeRequest(0x03000003, path);
    const _VKT_BUILD_CONTEXT context = buildContext(path);
    // The context travels as raw bytes inside the request, with argSize giving its length.
    std::memcpy(request->args, &context, sizeof context);
    request->argCount = 1;
    request->argSize = sizeof context;
    const VKT_RESULT result = send(solution, *request);
    if (result != VKT_SUCCESS && result != VKT_SUCCESS_REBUILT)
      return "build of " + narrow(path) + " answered " + resultText(result) + ": " + narrow(lastError());
  }
  return {};
}

Snapshot snapshot(const fs::path& folder) {
  Snapshot out;
  std::error_code ec;
  if (!fs::exists(folder, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // An error here only skips the entry: the increment resets ec, so the loop ends early only
    // when the walk itself fails.
    if (!it->is_regular_file(ec)) continue;
    struct stat st {};
    if (::stat(it->path().c_str(), &st) != 0) continue;
    // Seconds and nanoseconds joined into one number: 2 s and 5 ns give 2000000005.
    out[it->path().string()] = {st.st_ino, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
  }
  return out;
}

std::size_t countChanged(const Snapshot& before, const Snapshot& after) {
  return vkt_test::changedKeys(before, after).size();
}

namespace {

constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// Takes the running hash, so data can be fed in pieces: the result equals one pass over all the
// bytes.
std::uint64_t fnv(std::uint64_t hash, const char* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    // Without the cast, a byte from 0x80 up could be sign-extended and flip the high bits too.
    hash ^= static_cast<unsigned char>(data[i]);
    hash *= kFnvPrime;
  }
  return hash;
}

std::uint64_t hashFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::uint64_t hash = kFnvOffset;
  char buffer[1 << 16];
  while (in) {
    in.read(buffer, sizeof buffer);
    // The last read usually comes up short and fails the stream; gcount() still tells how many
    // bytes arrived, so they are hashed before the loop tests the stream.
    hash = fnv(hash, buffer, static_cast<std::size_t>(in.gcount()));
  }
  return hash;
}

}  // namespace

HashedSnapshot hashedSnapshot(const fs::path& folder) {
  HashedSnapshot out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    struct stat st {};
    if (::stat(it->path().c_str(), &st) != 0) continue;
    out[it->path().string()] = {static_cast<std::uint64_t>(st.st_size),
                                st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec, hashFile(it->path())};
  }
  return out;
}

std::vector<std::string> changedFiles(const HashedSnapshot& before, const HashedSnapshot& after) {
  return vkt_test::changedKeys(before, after);
}

// With folder "/tmp/a/sol", the file "/tmp/a/sol/out/sol/g1/x" is hashed under the name
// "/out/<solution>/g1/x".
std::uint64_t hashOf(const HashedSnapshot& snapshot, const std::vector<std::string>& files, const fs::path& folder) {
  std::uint64_t hash = kFnvOffset;
  const std::string root = folder.string();
  const std::string own = folder.filename().string();
  std::vector<std::pair<std::string, std::string>> named;  // hashed name, snapshot key
  for (const auto& file : files) {
    const std::string relative = file.rfind(root, 0) == 0 ? file.substr(root.size()) : file;
    std::string name;
    for (const auto& part : fs::path(relative)) {
      if (part == "/") continue;
      name += "/" + (part.string() == own ? std::string("<solution>") : part.string());
    }
    named.emplace_back(std::move(name), file);
  }
  // Sorted by the replaced names, since the order of the full paths could change with the solution
  // folder's name.
  std::sort(named.begin(), named.end());
  for (const auto& [name, file] : named) {
    // The extra byte is the terminating zero, which separates the name from the hash bytes that
    // follow.
    hash = fnv(hash, name.data(), name.size() + 1);
    auto it = snapshot.find(file);
    // A listed file that the snapshot lacks, such as a deleted one, counts as 0, so its name still
    // affects the result.
    const std::uint64_t bytes = it == snapshot.end() ? 0 : it->second.hash;
    hash = fnv(hash, reinterpret_cast<const char*>(&bytes), sizeof bytes);
  }
  return hash;
}

std::uint64_t peakRssKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // Skips the six characters of the label; strtoull passes over the blanks and stops at the
    // unit, so "VmHWM:  5120 kB" gives 5120.
    if (line.rfind("VmHWM:", 0) == 0) return std::strtoull(line.c_str() + 6, nullptr, 10);
  }
  return 0;
}

}  // namespace vkt_bench
