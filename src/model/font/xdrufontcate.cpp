// CXDRUFontCate: what the DRU font category does differently from the font
// category.
#include "model/font/xdrufontcate.h"

#include "libcommon/comm_paths.h"
#include "libcommon/comm_text.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

CXDRUFontCate::CXDRUFontCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext)
    : CXItemListCateOf(VKT_CATE_DRUFONT, XListKind{L"drufont", L"CXDRUFontCate", false}, fullName, ownerContext) {}

// The type table lives with the object only: a type list in the file is
// neither read nor written back.
VKT_RESULT CXDRUFontCate::_LoadExtra(XmlDoc*, std::wstring&) { return VKT_SUCCESS; }
VKT_RESULT CXDRUFontCate::_AppendExtra(std::string&) { return VKT_SUCCESS; }

VKT_RESULT CXDRUFontCate::BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) {
  return CXResBase::BuildAll(context, names);
}

VKT_RESULT CXDRUFontCate::GenReport(std::wstring& outFile) {
  std::wstring folder;
  CXResBase* global = CXSolution::GetProject(nullptr);
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  const std::wstring base = context ? plat::toNativeSeparators(plat::fromField(context->baseFolder, 1024)) : L"";
  if (!global || !commMakeAbsolutePathW(base, global->GetRelativeFolder(Side::Base), folder, kCommPathChars))
    folder = base;
  std::string rows;
  for (CXResBase* child : m_children)
    rows += "<tr>\n<td>" + HtmlText(child->GetDisplayName()) + "</td>\n<td>" +
            plat::toUtf8(commReportLinkW(folder + L"/drufonts/", L"")) +
            "</td>\n<td></td>\n<td>Unknown</td>\n<td></td>\n<td></td>\n<td></td>\n<td></td>\n</tr>\n";
  return _WriteReportPage(L"drufonts.html", "DRUFont", rows, outFile);
}

VKT_RESULT CXDRUFontCate::GenReportCusSizeOfList(std::ostream& stream, const std::vector<std::wstring>& names,
                                                 const std::wstring& cusFolder) {
  return CXResBase::GenReportCusSizeOfList(stream, names, cusFolder);
}

// The category file names its items: they come along as in the base export,
// so the translation version opens (the file set the translation tool
// reads stays the project's).
VKT_RESULT CXDRUFontCate::ExportTranlationVersion(const std::wstring& folder, const std::wstring&) {
  return ExportBase(folder) == VKT_SUCCESS ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}
