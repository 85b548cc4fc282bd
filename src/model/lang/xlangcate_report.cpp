// CXLangCate: the string-table reports: the index of the language pages
// ("languages.html"), the check of the label IDs ("verifystringtable.html"),
// the check that every string fits its layout ("verifystringlength.html"),
// and the category's line of the .cus size report.
//
// The category pages are UTF-8 text with CR LF line ends, written into the
// project's folder (the base folder of the project's context). Every cell
// is HTML-escaped.
#include <algorithm>

#include "libcommon/comm_text.h"
#include "libcommon/str_util.h"
#include "libcommon/wformat.h"
#include "model/lang/lang_layout_queries.h"
#include "model/lang/xlangcate.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// The page text as written: UTF-8 with CR LF line ends.
std::string pageBytes(const std::wstring& text) {
  std::wstring crlf;
  crlf.reserve(text.size() + text.size() / 16);
  for (wchar_t c : text) {
    if (c == L'\n') crlf += L'\r';
    crlf += c;
  }
  return plat::toUtf8(crlf);
}

std::wstring linkLine(const std::wstring& file, const std::wstring& text) {
  return L"<a href=\"" + commFileUrlW(file) + L"\">" + CXLangItem::HtmlEscape(text) + L"</a><p>\n";
}

const std::wstring kVerifyTableStart =
    L"<table border=\"1\" width=\"99%\">\n<tr>\n"
    L"<td><div align=\"center\"><h3>Label</h3></div></td>\n"
    L"<td><div align=\"center\"><h3>Result</h3></div></td>\n"
    L"</tr>\n";

// The part of the ID between its n-th and (n+1)-th "_" (n from 1); the ID
// has at least n + 1 of them.
std::wstring idPart(const std::wstring& id, int n) {
  std::size_t start = 0;
  for (int i = 0; i < n; ++i) start = id.find(L'_', start) + 1;
  const std::size_t end = id.find(L'_', start);
  return id.substr(start, end - start);
}

}  // namespace

std::wstring CXLangCate::_ReportFolder() const {
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  return context ? plat::toNativeSeparators(plat::fromField(context->baseFolder, 1024)) : std::wstring();
}

const CLabelList& CXLangCate::LabelsForType(std::int32_t langType) const {
  return langType == VKT_LANG_TYPE_COMMON ? m_commonLabels : m_ntLabels;
}

VKT_RESULT CXLangCate::_WriteReportPage(const std::wstring& file, const std::wstring& text) {
  if (plat::writeFileAtomic(file, pageBytes(text))) return VKT_SUCCESS;
  OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR, L"Write file" + file + L" fail!", true);
  return VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXLangCate::_WriteItemIndexPage(
    const std::wstring& outFile, const std::wstring& head,
    const std::function<VKT_RESULT(CXLangItem&, const CLabelList&, std::wstring&)>& itemPage) {
  std::wstring text = head;
  // Nothing else is written when the index itself cannot be.
  if (_WriteReportPage(outFile, text) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  VKT_RESULT result = VKT_ERR_UNSUCCESSFUL;
  for (CXResBase* child : m_children) {
    auto* item = dynamic_cast<CXLangItem*>(child);
    if (!item) continue;
    std::wstring page;
    result = itemPage(*item, LabelsForType(item->GetLangType()), page);
    text += linkLine(page, item->GetReportName());
  }
  text += L"</body>\n</html>\n";
  if (_WriteReportPage(outFile, text) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  return result;
}

VKT_RESULT CXLangCate::GenReport(std::wstring& outFile) {
  outFile = _ReportFolder() + L"/languages.html";
  return _WriteItemIndexPage(
      outFile, L"<html>\n<head>\n<title>String Table</title>\n</head>\n<body>\n<h2>String Table</h2>\n",
      [](CXLangItem& item, const CLabelList& labels, std::wstring& page) { return item.GenReport(page, labels); });
}

void CXLangCate::_VerifyLabels(const CLabelList& list, bool nt, std::wstring& text) const {
  for (const std::wstring& id : list.GetIds()) {
    const wchar_t* failure = nullptr;
    std::wstring description;
    std::size_t index = 0;
    const auto noDescription = [&](Side side) {
      return !list.GetDescription(side, id, description) || description.empty() ||
             (nt && description == L"No description.");
    };
    if (std::count(id.begin(), id.end(), L'_') < 3) {
      failure = L"ID Error: can not parse the ID";
    } else if (id.compare(0, 3, L"TXT") != 0) {
      failure = L"ID Error: prefix should be TXT_";
    } else if (!FindLayout(idPart(id, 1), index)) {
      failure = L"ID Error: no layout name";
    } else if (const std::wstring format = idPart(id, 2); format != L"N" && format != L"P") {
      failure = L"ID Error: format should be N or P";
    } else if (list.LabelHasDelta(id) && noDescription(Side::Delta)) {
      failure = L"ID Error: no description for delta";
    } else if (list.LabelHasBase(id) && noDescription(Side::Base)) {
      failure = L"ID Error: no description for base";
    }
    if (!failure) continue;
    text += L"<tr>\n" + CXLangItem::HtmlCell(id) + CXLangItem::HtmlCell(failure) + L"</tr>\n";
  }
}

VKT_RESULT CXLangCate::GenReportVerifyStringTable(std::wstring& outFile) {
  outFile = _ReportFolder() + L"/verifystringtable.html";
  std::wstring text = L"<html>\n<head>\n<title>Verify String Table</title>\n</head>\n<body>\n";
  text += L"<h2>Verify String Table (No Translation)</h2>\n" + kVerifyTableStart;
  _VerifyLabels(m_ntLabels, true, text);
  text += L"</table>\n<br>\n<br>\n<h2>Verify String Table (Common)</h2>\n" + kVerifyTableStart;
  _VerifyLabels(m_commonLabels, false, text);
  text += L"</table>\n</body>\n</html>\n";
  // The report is the result: a written page succeeded, whatever it lists.
  return _WriteReportPage(outFile, text);
}

VKT_RESULT CXLangCate::GenReportVerifyStringLength(std::wstring& outFile) {
  outFile = _ReportFolder() + L"/verifystringlength.html";
  // The renderer reads layouts and sample parameters through the installed
  // provider; without one, the model answers them itself.
  const LangLayoutQueriesScope queries;
  return _WriteItemIndexPage(
      outFile, L"<html>\n<head>\n<title>Verify String Length</title>\n</head>\n<body>\n<h2>String Table</h2>\n",
      [](CXLangItem& item, const CLabelList& labels, std::wstring& page) {
        return item.GenReportVerifyStringLength(page, labels);
      });
}

VKT_RESULT CXLangCate::GenReportCusSize(std::ostream& stream, const std::wstring& cusFolder) {
  const CXResBase* first = nullptr;
  for (CXResBase* child : m_children)
    if (dynamic_cast<CXLangItem*>(child)) {
      first = child;
      break;
    }
  if (!first) return VKT_ERR_UNSUCCESSFUL;
  const std::string path = WStringToString(first->GetFullName());
  std::string project = path;
  commStripPathNodesA(project, 2);
  std::string group = path;
  commStripPathNodesA(group, 3);
  stream << GetFileNameFromPath(group) << "," << GetFileNameFromPath(project) << ",string table,LANGUAGE,"
         << _CountCusFile(plat::toNativeSeparators(cusFolder) + L"/LANGUAGE.cus") << "\n";
  return VKT_SUCCESS;
}
