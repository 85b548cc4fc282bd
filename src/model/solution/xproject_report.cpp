// CXProject: the project's HTML report page, the rows of the .cus size
// report, and the conversion to the next phase. Each answers the first
// failure of its categories (a later success never hides it).
#include "libcommon/comm_text.h"
#include "libcommon/xlangpack.h"
#include "model/solution/xcategory_factory.h"
#include "model/solution/xproject.h"
#include "platform/fs.h"
#include "platform/text.h"

// Each report walks the rows of its column (XCateKind::report).
VKT_RESULT CXProject::GenReport(std::wstring& outFile) {
  // The project's own folder, beside its category pages: a customize
  // project's base folder holds its base project's page.
  const std::wstring file = GetContextFolder(Side::Active) + L"/index.html";
  outFile = file;
  // Text lines end in CR LF on disk.
  std::string text = "<html>\r\n<head>\r\n<title>Project</title>\r\n</head>\r\n<body>\r\n<h2>Solution</h2>\r\n";
  VKT_RESULT result = VKT_SUCCESS;
  for (const XCateKind* kind : XCateOrdered([](const XCateKind& row) { return row.report.page; })) {
    CXCategory* category = GetCategory(kind->type);
    if (!category) continue;
    std::wstring report;
    const VKT_RESULT r = category->GenReport(report);
    if (r == VKT_SUCCESS)
      text += "<a href=\"" + plat::toUtf8(commFileUrlW(report)) + "\">" + kind->report.pageLabel + "</a><p>\r\n";
    else if (result == VKT_SUCCESS)
      result = VKT_FAILED(r) ? r : VKT_ERR_UNSUCCESSFUL;
  }
  text += "</body>\r\n</html>\r\n";
  if (!plat::writeFileAtomic(file, text)) {
    OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR, L"Write file " + file + L" fail!", true);
    return VKT_ERR_UNSUCCESSFUL;
  }
  return result;
}

VKT_RESULT CXProject::GenReportCusSizeSummary(std::ostream& stream, const std::wstring& langPackFile,
                                              const std::wstring& prefix) {
  const std::wstring rowPrefix = prefix + L"\\" + GetName();
  CXLangPack pack;
  const bool withPack = !langPackFile.empty();
  if (withPack && !pack.Load(langPackFile)) return VKT_ERR_UNSUCCESSFUL;
  for (const XCateKind* kind : XCateOrdered([](const XCateKind& row) { return row.report.cusSizeSummary; })) {
    CXCategory* category = GetCategory(kind->type);
    if (!category) continue;
    VKT_RESULT r = VKT_SUCCESS;
    if (kind->report.summaryOfPackFonts) {
      std::vector<std::wstring> fonts;
      if (withPack)
        pack.GetFontList(fonts);
      else
        category->GetChildNameList(fonts);
      r = category->GenReportCusSizeOfList(stream, fonts, rowPrefix);
    } else {
      r = category->GenReportCusSize(stream, rowPrefix);
    }
    if (r != VKT_SUCCESS) return r;
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXProject::GenReportCusSize(std::ostream& stream, const std::wstring& prefix) {
  const std::wstring rowPrefix = prefix + L"\\" + GetName();
  for (const XCateKind* kind : XCateOrdered([](const XCateKind& row) { return row.report.cusSize; })) {
    CXCategory* category = GetCategory(kind->type);
    if (!category) continue;
    const VKT_RESULT r = category->GenReportCusSize(stream, rowPrefix);
    if (r != VKT_SUCCESS) return r;
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXProject::ConvertToNextPhase(const std::wstring& argument) {
  CXCategory* menu = GetCategory(VKT_CATE_MENU);
  return menu ? menu->ConvertToNextPhase(argument) : VKT_SUCCESS;
}
