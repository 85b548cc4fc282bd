// CXSolution: the two report families headed by the solution. The summary
// page "index.html" in the solution folder links the pages of the resource
// groups; the .cus size report writes CSV lines to a stream, the solution's
// header and, for the summary, the closing lines about the final .cus file.
//
// The size report counts the bytes its categories and items report in the
// counter file "cussize.txt"; each report starts the count from 0, so the
// closing lines compare the final file with this report's count alone.
#include <ostream>
#include <sstream>
#include <string>

#include "libcommon/comm_ini.h"
#include "libcommon/comm_paths.h"
#include "libcommon/comm_text.h"
#include "model/core/vkt_node_paths.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

void resetCusSizeCounter() {
  commSetIniStringW(CXResBase::_GetCusSizeFileName(), L"CUS_SIZE", L"SIZE", L"0");
}

constexpr const char* kSizeHeader = "ResGroup,App,category,item,size (bytes)";

}  // namespace

// ----- summary page ---------------------------------------------------------------------------

VKT_RESULT CXSolution::GenReport(std::wstring& outFile) {
  const std::wstring file = GetSolutionFolder() + L"/index.html";
  outFile = file;
  return _GenChildIndexPage(file, "Solution", true);
}

VKT_RESULT CXSolution::_genReportSummary(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  std::wstring file;
  const VKT_RESULT result = GenReport(file);
  if (result == VKT_SUCCESS) _WriteReplyText(reply, replySize, file, kCommPathChars);
  return result;
}

// ----- .cus size report -----------------------------------------------------------------------

VKT_RESULT CXSolution::GenReportCusSize(std::ostream& stream, const std::wstring& argument) {
  resetCusSizeCounter();
  stream << kSizeHeader << '\n';
  VKT_RESULT result = VKT_SUCCESS;
  for (CXResBase* group : m_children) {
    const VKT_RESULT groupResult = group->GenReportCusSize(stream, argument);
    if (groupResult != VKT_SUCCESS && result == VKT_SUCCESS) result = groupResult;
  }
  return result;
}

VKT_RESULT CXSolution::_WriteCusSizeReport() {
  auto* global = dynamic_cast<CXProject*>(FindNode(VKT_PATH_GLOBAL_PROJECT));
  if (!global) {
    OutputMessage(
        VKT_MSG_BUILD, VKT_SEVERITY_ERROR,
        vkt::wformat(L"Cannot report the .cus sizes: the solution has no project %s.", VKT_PATH_GLOBAL_PROJECT), true);
    return VKT_ERR_UNSUCCESSFUL;
  }
  // The level of the .cus tree that holds the groups' folders: each group
  // and project adds its own name below it, as the builds do.
  std::wstring level = global->GetOutputFolders().groupCusFolder;
  commRemoveFileSpecW(level);
  std::ostringstream lines;
  const VKT_RESULT result = GenReportCusSize(lines, level);
  const std::string text = lines.str();
  const std::wstring file = level + L"/cus_size_report.csv";
  if (!plat::writeFileAtomic(file, text)) {
    OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, L"Write file " + file + L" fail!", true);
    return VKT_ERR_UNSUCCESSFUL;
  }
  std::istringstream rows(text);
  for (std::string row; std::getline(rows, row);) {
    if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO, plat::fromUtf8(row), true) == VKT_ERR_USER_CANCEL)
      return VKT_ERR_USER_CANCEL;
  }
  OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO, L"The .cus size report: " + file, true);
  return result;
}

VKT_RESULT CXSolution::GenReportCusSizeSummary(std::ostream& stream, const std::wstring& argument,
                                               const std::wstring& prefix) {
  resetCusSizeCounter();
  stream << kSizeHeader << '\n';
  VKT_RESULT result = VKT_SUCCESS;
  for (CXResBase* group : m_children) {
    const VKT_RESULT groupResult = group->GenReportCusSizeSummary(stream, argument, prefix);
    if (groupResult != VKT_SUCCESS && result == VKT_SUCCESS) result = groupResult;
  }
  const std::int64_t counted = _GetCusSize();
  const std::wstring finalFile = _GetCusFileName();
  std::int64_t fileSize = 0;
  if (!finalFile.empty()) {
    if (auto size = plat::fileSize(plat::resolvePath(finalFile))) fileSize = static_cast<std::int64_t>(*size);
  }
  stream << "header_and_padding,,,," << (fileSize - counted) << '\n';
  stream << "total_size,,,," << fileSize << '\n';
  return result;
}
