// CXResGroup: the group's HTML index and its rows of the .cus size report.
#include <string>
#include <vector>

#include "libcommon/comm_text.h"
#include "model/core/comm_compile.h"
#include "model/solution/xproject.h"
#include "model/solution/xresgroup.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// Decides whether a child takes part in the size reports: a project does when
// commCheckCompileOptions accepts its options, collected for both sides. A child that is not a
// CXProject passes unchecked.
bool combinedOptionsHold(const CXResBase* node) {
  const auto* project = dynamic_cast<const CXProject*>(node);
  if (!project) return true;
  std::vector<std::wstring> list;
  project->CompileOptionRecord().GetCompileOptionList(Side::Both, list);
  return commCheckCompileOptions(list);
}

}  // namespace

VKT_RESULT CXResGroup::GenReport(std::wstring& outFile) {
  // The group's own folder: a customize group's base folder is its base
  // group's, whose page it would overwrite.
  const std::wstring file = GetContextFolder(Side::Active) + L"/index.html";
  // Set before the page is written, so the caller has the name even when writing fails.
  outFile = file;
  return _GenChildIndexPage(file, "Resource Group", false);
}

VKT_RESULT CXResGroup::GenReportCusSize(std::ostream& stream, const std::wstring& prefix) {
  // Each level extends the prefix: "A" and a group named "system" give "A\system".
  const std::wstring projectPrefix = prefix + L"\\" + GetName();
  VKT_RESULT result = VKT_SUCCESS;
  for (CXResBase* project : m_children) {
    // A skipped project is no failure; a group with none left answers VKT_SUCCESS.
    if (!combinedOptionsHold(project)) continue;
    const VKT_RESULT r = project->GenReportCusSize(stream, projectPrefix);
    // Keeps the first failure but goes on, so later projects still write their lines.
    if (r != VKT_SUCCESS && result == VKT_SUCCESS) result = r;
  }
  return result;
}

VKT_RESULT CXResGroup::GenReportCusSizeSummary(std::ostream& stream, const std::wstring& argument,
                                               const std::wstring& prefix) {
  const std::wstring projectPrefix = prefix + L"\\" + GetName();
  VKT_RESULT result = VKT_SUCCESS;
  for (CXResBase* project : m_children) {
    if (!combinedOptionsHold(project)) continue;
    // The argument reaches each project unchanged; only the prefix grows.
    const VKT_RESULT r = project->GenReportCusSizeSummary(stream, argument, projectPrefix);
    if (r != VKT_SUCCESS && result == VKT_SUCCESS) result = r;
  }
  return result;
}
