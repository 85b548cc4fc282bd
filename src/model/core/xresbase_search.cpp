// CXResBase: the tree search that reports matching node names to the user
// interface's search output, and the running total of generated .cus sizes
// kept in "cussize.txt" in the program folder for the size report.
#include "libcommon/comm_ini.h"
#include "libcommon/comm_text.h"
#include "libcommon/str_util.h"
#include "model/core/xresbase.h"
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

CXResBase* CXResBase::FindNodeOfFile(const std::wstring& file) {
  if (file.empty()) return nullptr;
  // As plat::isSamePath compares, with the searched file resolved once.
  const std::wstring wanted = plat::foldCase(plat::identityPath(file));
  if (wanted.empty()) return nullptr;
  std::vector<CXResBase*> pending{GetRoot()};
  while (!pending.empty()) {
    CXResBase* node = pending.back();
    pending.pop_back();
    for (const std::wstring* own : {&node->m_baseFile, &node->m_deltaFile})
      if (!own->empty() && plat::foldCase(plat::identityPath(*own)) == wanted) return node;
    pending.insert(pending.end(), node->m_children.begin(), node->m_children.end());
  }
  return nullptr;
}

bool CXResBase::IsTextMatched(std::wstring_view text, std::wstring_view pattern, bool matchCase, bool wholeWord) {
  if (text.empty()) return false;
  return MatchSearchText(text, pattern, matchCase, wholeWord);
}

std::wstring CXResBase::_GetCusSizeFileName() { return plat::programDir() + L"/cussize.txt"; }

void CXResBase::_AddCusSize(std::int64_t bytes) {
  const std::wstring file = _GetCusSizeFileName();
  std::wstring value;
  std::uint32_t size = 260;
  std::int64_t total = 0;
  if (commGetIniStringW(file, L"CUS_SIZE", L"SIZE", value, &size)) total = commLeadingDecimalW(value);
  // Kept in 64 bits: a solution's .cus files together can pass 2 GiB.
  total += bytes;
  commSetIniStringW(file, L"CUS_SIZE", L"SIZE", std::to_wstring(total));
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
