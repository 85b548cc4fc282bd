// CXSourceCate: the category side of a theme or view-definition build: the
// #include pattern table around the item builds, the lists handed to each
// item, the one-record build, the clean, the reports and the related files
// of the category's include files.
#include <ctime>

#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/comm_process.h"
#include "libcommon/commlog.h"
#include "libcommon/include_patterns.h"
#include "libcommon/str_util.h"
#include "model/solution/xsolution.h"
#include "model/solution/xsourcecate.h"
#include "platform/fs.h"
#include "platform/text.h"

// Runs a category build and answers the queries around it. BuildAll and BuildOneVDF both come
// through this method, which keeps the include pattern table compiled while GenCus or GenOneCus
// leads down to _buildItems. That loop copies the category's three lists into a source item and
// then builds it. The table is freed before the result is looked at, so a failing build releases
// it too. Related-file queries take another path: they make a new XRelatedFiles from the include
// paths and a base folder chosen by kind.
VKT_RESULT CXSourceCate::_BuildWithPatterns(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names,
                                            bool oneRecord) {
  // Taken before the patterns are compiled, so the logged time covers that step as well; std::time
  // usually counts whole seconds.
  const std::time_t start = std::time(nullptr);
  // Every item build in between follows #include lines.
  commCompileIncludePatterns();
  const VKT_RESULT result = oneRecord ? GenOneCus(context, names) : GenCus(context, names);
  commFreeIncludePatterns();
  if (VKT_FAILED(result)) return result;
  // A one-record build logs under the same BuildAll name, so this line alone does not tell which
  // of the two ran.
  _LogBuildTimes(IsTheme() ? L"CXThemeCate::BuildAll()" : L"CXVDDCate::BuildAll()", start, std::time(nullptr));
  return result;
}

VKT_RESULT CXSourceCate::BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) {
  return _BuildWithPatterns(context, names, false);
}

VKT_RESULT CXSourceCate::BuildOneVDF(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) {
  return _BuildWithPatterns(context, names, true);
}

// Does not compile the include pattern table itself; _BuildWithPatterns does that around the call.
VKT_RESULT CXSourceCate::GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) {
  return _buildItemCus(context, names);
}

VKT_RESULT CXSourceCate::GenOneCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) {
  return _buildItemOneCus(context, names);
}

VKT_RESULT CXSourceCate::_buildItemCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) {
  return _buildItems(context, names, false);
}

VKT_RESULT CXSourceCate::_buildItemOneCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) {
  return _buildItems(context, names, true);
}

VKT_RESULT CXSourceCate::_buildItems(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names, bool one) {
  // TW3 mode answers success with no item touched, so BuildAll still logs its times as for a
  // finished build.
  if (CXSolution::IsTW3Mode()) {
    VKT_LOG(VKT_LOG_DEBUG, one ? L"CXSourceCate::_buildItemOneCus()" : L"CXSourceCate::_buildItemCus()",
            L"TW3 mode enable, build header/cus file.");
    return VKT_SUCCESS;
  }
  // A one-record build keeps the global lists the last full build handed over.
  if (!one) _RefreshGlobalLists();
  VKT_RESULT result = VKT_SUCCESS;
  for (CXResBase* child : GetChildren()) {
    auto* item = dynamic_cast<CXSourceItem*>(child);
    if (!item) continue;
    // Items hold their own copies of the lists, so a list changed in the category reaches them
    // here, at the next build. This must come before the item's build call below, which works from
    // those copies.
    item->SetIncludeFile(m_incFiles);
    item->SetComplierOpt(m_clOptions);
    item->SetIncudePath(m_incPaths);
    if (!one) _HandGlobalLists(*item);
    result = one ? item->GenOneCus(context, names) : item->GenCus(context, names);
    // Any failure ends the build, so a later item's success never hides a
    // cancel or an error.
    if (VKT_FAILED(result)) return result;
  }
  // Without source items this is the initial success; otherwise it is the answer of the last item
  // built.
  return result;
}

VKT_RESULT CXSourceCate::CleanCus(_VKT_BUILD_CONTEXT* context) {
  if (CXSolution::IsTW3Mode()) {
    VKT_LOG(VKT_LOG_DEBUG, L"CXSourceCate::CleanCus()", L"TW3 mode enable, delete header/cus file.");
    return VKT_SUCCESS;
  }
  for (CXResBase* child : GetChildren()) child->CleanCus(context);
  return VKT_SUCCESS;
}

VKT_RESULT CXSourceCate::GenReport(std::wstring& outFile) {
  const auto& children = GetChildMap();
  if (children.empty() || !children.begin()->second) return VKT_ERR_UNSUCCESSFUL;
  return children.begin()->second->GenReport(outFile);
}

VKT_RESULT CXSourceCate::GenReportCusSize(std::ostream& stream, const std::wstring& folder) {
  if (!IsTheme()) {
    VKT_RESULT result = VKT_SUCCESS;
    for (CXResBase* child : GetChildren()) result = child->GenReportCusSize(stream, folder);
    return result;
  }
  // All theme items share one output file, so the category writes a single line for it: parts 1
  // and 2 of its full name, the fixed THEME_RES, its name and the size. With a size of 2048 the
  // line ends in ",2048".
  const std::uint64_t size = _CountCusFile(plat::toNativeSeparators(folder) + L"/THEME_RES.cus");
  stream << WStringToString(GetPathPart(m_fullName, 1)) << "," << WStringToString(GetPathPart(m_fullName, 2))
         << ",THEME_RES," << WStringToString(GetName()) << "," << size << "\n";
  return VKT_SUCCESS;
}

VKT_RESULT CXSourceCate::_ExecuteExternalProcess(const std::wstring& commandLine, bool errorPrefixCheck) {
  VKT_LOG(VKT_LOG_DEBUG, L"CXSourceCate::_ExecuteExternalProcess()", L"pCmdLine=%ws, bFromPavoStusio=%d",
          commandLine, errorPrefixCheck ? 1 : 0);
  // VKT_WAIT_INFINITE sets no time limit, so a long compile is not cut off.
  return commExecuteExternalProcess(commandLine, true, VKT_WAIT_INFINITE, errorPrefixCheck);
}

// ----- related files ---------------------------------------------------------------------------------

XRelatedFiles CXSourceCate::_RelatedFiles(_VKT_BUILD_CONTEXT* context) {
  // Stays empty for a theme without a build context. The VDD kind ignores that argument and takes
  // its folder from the parent context, so it resolves the same way with or without a build.
  std::wstring base;
  if (IsTheme()) {
    if (context) base = plat::toNativeSeparators(plat::fromField(context->projectCusFolder, 512)) + L"/THEME/";
  } else if (const _VKT_FILE_CONTEXT* files = GetParentContext()) {
    base = plat::toNativeSeparators(plat::fromField(HasDeltaFile() ? files->deltaFolder : files->baseFolder, 1024));
  }
  return XRelatedFiles(*this, XRelatedFiles::Form::kCategory, m_incPaths, base);
}

VKT_RESULT CXSourceCate::_CollectRelativeFileList(_VKT_BUILD_CONTEXT* context, std::vector<std::wstring>& out,
                                                  std::wstring*) {
  return _RelatedFiles(context).CollectIncludeFiles(m_incFiles, out);
}

VKT_RESULT CXSourceCate::ParserFile(_VKT_BUILD_CONTEXT* context, const std::wstring& file, XRelatedFileMap& map) {
  return _RelatedFiles(context).ParserFile(file, map);
}

VKT_RESULT CXSourceCate::_SearchAndCheckFilePath(_VKT_BUILD_CONTEXT* context, const std::wstring& name,
                                                 std::wstring& out) {
  return _RelatedFiles(context).SearchAndCheckFilePath(name, out);
}

VKT_RESULT CXSourceCate::_extractIncludeFile(const char* line, std::size_t length, std::wstring& name) {
  return XRelatedFiles::ExtractIncludeFile(line, length, name);
}
