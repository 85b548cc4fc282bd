// CXProject: the project's HTML report page, the rows of the .cus size
// report, and the conversion to the next phase. Each answers the first
// failure of its categories (a later success never hides it).
#include "libcommon/comm_text.h"
#include "libcommon/xlangpack.h"
#include "model/solution/xproject.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// A category that takes part in reports: kinds not built yet have none.
bool reports(const CXCategory* category) { return category && !category->IsPlaceholder(); }

}  // namespace

VKT_RESULT CXProject::GenReport(std::wstring& outFile) {
  // The project's own folder, beside its category pages: a customize
  // project's base folder holds its base project's page.
  const std::wstring file = GetContextFolder(VKT_KIND_ACTIVE) + L"/index.html";
  outFile = file;
  static const struct {
    std::uint32_t type;
    const char* label;
  } kLinks[] = {{VKT_CATE_LANG, "String Table"}, {VKT_CATE_BOOT, "Boot"},     {VKT_CATE_FONT, "Font"},
                {VKT_CATE_DRUFONT, "Font"},       {VKT_CATE_PLMN, "PLMN Table"}, {VKT_CATE_IMAGE, "Image"},
                {VKT_CATE_MELODY, "Melody"},      {VKT_CATE_MENU, "Menu"},    {VKT_CATE_VDD, "VDF"}};
  // Text lines end in CR LF on disk.
  std::string text = "<html>\r\n<head>\r\n<title>Project</title>\r\n</head>\r\n<body>\r\n<h2>Solution</h2>\r\n";
  VKT_RESULT result = VKT_SUCCESS;
  for (const auto& link : kLinks) {
    CXCategory* category = GetCategory(link.type);
    if (!reports(category)) continue;
    std::wstring report;
    const VKT_RESULT r = category->GenReport(report);
    if (r == VKT_SUCCESS)
      text += "<a href=\"" + plat::toUtf8(commFileUrlW(report)) + "\">" + link.label + "</a><p>\r\n";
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
  auto rows = [&](std::uint32_t type) -> VKT_RESULT {
    CXCategory* category = GetCategory(type);
    if (!reports(category)) return VKT_SUCCESS;
    if (type != VKT_CATE_FONT) return category->GenReportCusSize(stream, rowPrefix);
    std::vector<std::wstring> fonts;
    if (withPack)
      pack.GetFontList(fonts);
    else
      category->GetChildNameList(fonts);
    return category->GenReportCusSizeOfList(stream, fonts, rowPrefix);
  };
  for (std::uint32_t type : {VKT_CATE_BOOT, VKT_CATE_LANG, VKT_CATE_FONT, VKT_CATE_PLMN, VKT_CATE_IMAGE,
                             VKT_CATE_MELODY, VKT_CATE_THEME, VKT_CATE_IME, VKT_CATE_HANDWRITING}) {
    const VKT_RESULT r = rows(type);
    if (r != VKT_SUCCESS) return r;
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXProject::GenReportCusSize(std::ostream& stream, const std::wstring& prefix) {
  const std::wstring rowPrefix = prefix + L"\\" + GetName();
  for (std::uint32_t type : {VKT_CATE_BOOT, VKT_CATE_LANG, VKT_CATE_FONT, VKT_CATE_DRUFONT, VKT_CATE_PLMN,
                             VKT_CATE_IMAGE, VKT_CATE_MELODY}) {
    CXCategory* category = GetCategory(type);
    if (!reports(category)) continue;
    const VKT_RESULT r = category->GenReportCusSize(stream, rowPrefix);
    if (r != VKT_SUCCESS) return r;
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXProject::ConvertToNextPhase(const std::wstring& argument) {
  CXCategory* menu = GetCategory(VKT_CATE_MENU);
  return menu ? menu->ConvertToNextPhase(argument) : VKT_SUCCESS;
}
