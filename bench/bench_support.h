// What the benchmark programs share: generated solutions cached per size in
// one temporary folder of the process, the model's messages, command records
// and the file snapshots that tell which files an operation wrote.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gen_solution.h"
#include "libcommon/vkt_result.h"
#include "model/core/vkt_records.h"

class CXSolution;
class CXSolutionRoot;

namespace vkt_bench {

// A generated solution of (IDs, languages, projects), written on first use
// into "<root>/ids<N>_l<N>_p<N>" and reused by every benchmark of the
// process. The root is $VKT_BENCH_DIR when set (kept after the run, written
// afresh each run), else a new folder under the system's temporary folder,
// removed at exit. Null with a reason
// in `error` when generation failed.
const GeneratedSolution* solutionFor(int ids, int languages, int projects, std::string* error);

// Starts the client once (no log file, go on after errors) and collects the
// model's error messages; lastError() is the latest one.
void startClient();
std::wstring lastError();
void clearErrors();
// Error messages posted since the last clearErrors() (the latest hundred
// kept) and how many were posted in all.
const std::vector<std::wstring>& errorMessages();
std::size_t errorCount();

// Opens the solution file through Solution_create/Solution_open. Null with
// the model's last error in `error` when it fails.
CXSolution* openSolution(const std::filesystem::path& file, std::string* error);
void closeSolution(CXSolution*& solution);

// A zeroed request for `word` at `nodePath`.
std::unique_ptr<_VKT_CMD_REQUEST> makeRequest(std::uint32_t word, const std::wstring& nodePath);
// Client_sendCMD with a reply buffer of the default size.
VKT_RESULT send(CXSolution* solution, _VKT_CMD_REQUEST& request);
// A build context as the user interface fills it: the link on, folders
// empty (the project completes them), the .cus names from VKT.INI.
_VKT_BUILD_CONTEXT buildContext(const std::wstring& nodePath);

// "0x20000000": a result code as the model's messages show it.
std::string resultText(VKT_RESULT result);

// Sends the project build with the link (0x03000003) to every project in
// order; empty when every build answered success, else what failed.
std::string buildProjects(CXSolution* solution, const std::vector<std::wstring>& projectPaths);

// (inode, mtime) of every regular file below `folder`; a file written in
// place or replaced through a rename changes its stamp.
using Snapshot = std::map<std::string, std::pair<ino_t, std::int64_t>>;
Snapshot snapshot(const std::filesystem::path& folder);
// Files whose stamp changed, that appeared or that vanished.
std::size_t countChanged(const Snapshot& before, const Snapshot& after);

// Size, mtime and a 64-bit FNV-1a hash of the bytes of every regular file
// below `folder`: the strict form of the snapshot, for checking that an
// operation wrote nothing or wrote the same bytes.
struct FileStamp {
  std::uint64_t size = 0;
  std::int64_t mtime = 0;
  std::uint64_t hash = 0;
  bool operator==(const FileStamp&) const = default;
};
using HashedSnapshot = std::map<std::string, FileStamp>;
HashedSnapshot hashedSnapshot(const std::filesystem::path& folder);
// Files of `after` that differ from `before` in any of the three or are new,
// and files of `before` that are gone.
std::vector<std::string> changedFiles(const HashedSnapshot& before, const HashedSnapshot& after);
// One hash over the names (relative to `folder`) and bytes of the listed
// files, in name order: equal outputs give equal hashes from run to run.
// The output folders name the solution's folder (<section>/<solution
// folder>/<group>/...): in the names that folder's own name counts as
// "<solution>", so the same solution built in any folder gives one hash.
std::uint64_t hashOf(const HashedSnapshot& snapshot, const std::vector<std::string>& files,
                     const std::filesystem::path& folder);

// Peak resident set size of this process in KiB (VmHWM of
// /proc/self/status); 0 when unknown.
std::uint64_t peakRssKiB();

std::string narrow(const std::wstring& text);

}  // namespace vkt_bench
