// CXResBase: the tree search that reports matching node names to the user
// interface's search output, the node of a file (with each node's files
// resolved once), and the running total of generated .cus sizes
// kept in "cussize.txt" in the program folder (the user's folder when that
// is read-only, plat::programWriteDir) for the size report.
#include <filesystem>
#include <limits>
#include <mutex>
#include <unordered_map>

#include "libcommon/comm_ini.h"
#include "libcommon/comm_text.h"
#include "libcommon/str_util.h"
#include "model/core/xresbase.h"
#include "model/core/xresbase_identity.h"
#include "platform/fs.h"
#include "platform/text.h"

int CXResBase::Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase,
                      bool wholeWord, int depth) {
  int count = 0;
  const std::wstring name = GetName();
  if (IsTextMatched(name, pattern, matchCase, wholeWord)) {
    if (output) output->Output(m_fullName, L"Object name = " + name);
    count = 1;
  }
  if (depth == 0) return count;
  for (CXResBase* child : m_children) count += child->Search(pattern, output, matchCase, wholeWord, depth - 1);
  return count;
}

namespace {

struct KeptIdentity {
  std::wstring file[2];      // the file each form was resolved from
  std::wstring identity[2];  // empty: not kept
};
std::mutex g_identityMutex;
std::unordered_map<const CXResBase*, KeptIdentity> g_identities;

}  // namespace

std::wstring NodeFileIdentity(const CXResBase* node, int which, const std::wstring& file) {
  {
    std::lock_guard<std::mutex> lock(g_identityMutex);
    const auto it = g_identities.find(node);
    if (it != g_identities.end() && !it->second.identity[which].empty() && it->second.file[which] == file)
      return it->second.identity[which];
  }
  // A file that exists has no name folded in its key.
  const std::wstring identity = plat::identityKey(file);
  std::error_code error;
  if (identity.empty() || !std::filesystem::exists(plat::narrowPath(identity), error)) return identity;
  std::lock_guard<std::mutex> lock(g_identityMutex);
  KeptIdentity& kept = g_identities[node];
  kept.file[which] = file;
  kept.identity[which] = identity;
  return identity;
}

void ForgetNodeFileIdentity(const CXResBase* node) {
  std::lock_guard<std::mutex> lock(g_identityMutex);
  g_identities.erase(node);
}

CXResBase* CXResBase::FindNodeOfFile(const std::wstring& file) {
  return FindNodeOfFileBelowLevel(this, file, std::numeric_limits<std::uint32_t>::max());
}

namespace {

// The node below `top` (itself included) whose base or customize file is
// `wanted` (its identity form), among the levels under `belowLevel`.
CXResBase* findNodeOfIdentity(CXResBase* top, const std::wstring& wanted, std::uint32_t belowLevel) {
  std::vector<CXResBase*> pending{top};
  while (!pending.empty()) {
    CXResBase* at = pending.back();
    pending.pop_back();
    if (at->GetLevel() >= belowLevel) continue;
    const Side kinds[2] = {Side::Base, Side::Delta};
    for (int which = 0; which < 2; ++which) {
      const std::wstring& own = at->GetFilePath(kinds[which]);
      if (!own.empty() && NodeFileIdentity(at, which, own) == wanted) return at;
    }
    pending.insert(pending.end(), at->GetChildren().begin(), at->GetChildren().end());
  }
  return nullptr;
}

// As plat::isSamePath compares, with the searched file resolved once and
// each node's file once while it exists; empty when it cannot be resolved.
std::wstring wantedIdentity(const std::wstring& file) {
  return file.empty() ? std::wstring() : plat::identityKey(file);
}

}  // namespace

CXResBase* FindNodeOfFileBelowLevel(CXResBase* node, const std::wstring& file, std::uint32_t belowLevel) {
  const std::wstring wanted = wantedIdentity(file);
  return wanted.empty() ? nullptr : findNodeOfIdentity(node->GetRoot(), wanted, belowLevel);
}

CXResBase* FindNodeOfFileNear(CXResBase* node, const std::wstring& file, std::uint32_t belowLevel) {
  const std::wstring wanted = wantedIdentity(file);
  if (wanted.empty()) return nullptr;
  for (CXResBase* at = node; at; at = at->GetParent())
    if (CXResBase* found = findNodeOfIdentity(at, wanted, belowLevel)) return found;
  return nullptr;
}

bool CXResBase::IsTextMatched(std::wstring_view text, std::wstring_view pattern, bool matchCase, bool wholeWord) {
  if (text.empty()) return false;
  return MatchSearchText(text, pattern, matchCase, wholeWord);
}

std::wstring CXResBase::_GetCusSizeFileName() { return plat::programWriteDir() + L"/cussize.txt"; }

void CXResBase::_AddCusSize(std::int64_t bytes) {
  // Kept in 64 bits: a solution's .cus files together can pass 2 GiB.
  commSetIniStringW(_GetCusSizeFileName(), L"CUS_SIZE", L"SIZE", std::to_wstring(_GetCusSize() + bytes));
}

std::uint64_t CXResBase::_CountCusFile(const std::wstring& file) {
  std::uint64_t size = 0;
  if (const auto found = plat::findExisting(file))
    if (const auto bytes = plat::fileSize(*found)) size = *bytes;
  _AddCusSize(static_cast<std::int64_t>(size));
  return size;
}

std::int64_t CXResBase::_GetCusSize() {
  std::wstring value;
  std::uint32_t size = 260;
  if (!commGetIniStringW(_GetCusSizeFileName(), L"CUS_SIZE", L"SIZE", value, &size)) return 0;
  return commLeadingDecimalW(value);
}

std::wstring CXResBase::_GetCusFileName() {
  std::wstring value;
  std::uint32_t size = 260;
  if (!commGetIniStringW(_GetCusSizeFileName(), L"CUS_FILE", L"NAME", value, &size)) return {};
  return value;
}
