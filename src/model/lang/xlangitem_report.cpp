// CXLangItem: the report pages of one language (every string with its
// label, and the check that every string fits its layout), the item's line
// of the .cus size report, and the reference-ID copy that an item import
// runs: a label with a reference ID takes the string of the label it
// refers to.
//
// The pages are UTF-16LE after the byte-order mark, lines end in LF. Every
// cell is HTML-escaped, so a string holding "<" or "&" shows as written.
#include "libcommon/comm_text.h"
#include "libcommon/langcode.h"
#include "libcommon/str_util.h"
#include "libcommon/wformat.h"
#include "model/core/layout_renderer.h"
#include "model/lang/lang_text.h"
#include "model/lang/xlangcate.h"
#include "model/lang/xlangitem.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

const wchar_t* const kHeaderCells[] = {
    L"<td><div align=\"center\"><h3>Label</h3></div></td>\n",
    L"<td><div align=\"center\"><h3>Description</h3></div></td>\n",
    L"<td><div align=\"center\"><h3>String</h3></div></td>\n",
    L"<td><div align=\"center\"><h3>Reference ID</h3></div></td>\n",
    L"<td><div align=\"center\"><h3>Result</h3></div></td>\n",
};
enum HeaderCell { kLabel, kDescription, kString, kReference, kResult };

std::wstring tableStart(std::initializer_list<HeaderCell> cells) {
  std::wstring text = L"<table border=\"1\" width=\"99%\">\n<tr>\n";
  for (HeaderCell cell : cells) text += kHeaderCells[cell];
  return text + L"</tr>\n";
}

std::wstring pageStart(const std::wstring& name) {
  const std::wstring escaped = CXLangItem::HtmlEscape(name);
  return L"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<html>\n<head>\n<title>" + escaped +
         L"</title>\n</head>\n<body>\n<h2>" + escaped + L"</h2>\n";
}

// The item's active string of the label as plain text.
std::wstring plainString(const CXLangItem& item, const std::wstring& id) {
  std::wstring text;
  item.GetLabelAttribute(Side::Active, id, L"string", text);
  return LangText_isEscaped(text) ? LangText_decode(text) : text;
}

bool writeWidePage(const std::wstring& file, const std::wstring& text) {
  return plat::writeFileAtomic(file, std::string("\xFF\xFE", 2) + plat::toUtf16LEBytes(text));
}

}  // namespace

std::wstring CXLangItem::HtmlEscape(std::wstring_view text) { return commHtmlEscapeW(text); }

std::wstring CXLangItem::HtmlCell(std::wstring_view text) { return L"<td>" + HtmlEscape(text) + L"</td>\n"; }

std::wstring CXLangItem::GetReportName() const {
  std::wstring name;
  // The untranslated table's code (0x0000) and codes the code list does not
  // know have no language name: the item's own name keeps its page apart.
  if (LangCode_getCodeByName(GetLangCode(), name) != VKT_SUCCESS || name.empty()) name = GetName();
  return name;
}

std::wstring CXLangItem::_ReportFolder() const {
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  return context ? plat::toNativeSeparators(plat::fromField(context->baseFolder, 1024)) : std::wstring();
}

VKT_RESULT CXLangItem::_ReportWriteFailed(const std::wstring& file) {
  OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR, L"Write file" + file + L" fail!", true);
  return VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXLangItem::GenReport(std::wstring& outFile, const CLabelList& labels) {
  const std::wstring name = GetReportName();
  outFile = _ReportFolder() + L"/" + name + L".html";
  std::wstring text = pageStart(name) + tableStart({kLabel, kDescription, kString, kReference});
  for (const std::wstring& id : labels.GetIds()) {
    std::wstring description;
    labels.GetDescription(Side::Active, id, description);
    std::wstring refId;
    labels.GetRefId(id, refId);
    text += L"<tr>\n" + HtmlCell(id) + HtmlCell(description);
    text += GetLabelRecord(id) ? HtmlCell(plainString(*this, id)) : std::wstring(L"<td></td>\n");
    text += HtmlCell(refId) + L"</tr>\n";
  }
  text += L"</table>\n</body>\n</html>\n";
  if (!writeWidePage(outFile, text)) return _ReportWriteFailed(outFile);
  return VKT_SUCCESS;
}

VKT_RESULT CXLangItem::GenReportVerifyStringLength(std::wstring& outFile, const CLabelList& labels) {
  const std::wstring name = GetReportName();
  outFile = _ReportFolder() + L"/" + name + L"_verifystringlength.html";
  std::wstring text = pageStart(name) + tableStart({kLabel, kString, kResult});
  // The page is made in memory and written at the end, or where a cancel
  // stopped it; a folder that takes no file is known before the long check.
  if (!writeWidePage(outFile, text)) return _ReportWriteFailed(outFile);
  const std::vector<std::wstring>& ids = labels.GetIds();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::wstring& id = ids[i];
    if (!GetLabelRecord(id)) continue;
    const std::wstring value = plainString(*this, id);
    if (value.empty()) {
      text += L"<tr>\n" + HtmlCell(id) + HtmlCell(value) + L"<td>empty string</td>\n</tr>\n";
    } else {
      // The layout is the ID's part between its first and second "_"; an ID
      // without it names no layout and is not measured.
      const std::size_t first = id.find(L'_');
      const std::size_t second = first == std::wstring::npos ? first : id.find(L'_', first + 1);
      if (second != std::wstring::npos) {
        const std::wstring layout = id.substr(first + 1, second - first - 1);
        std::wstring filled = value;
        std::wstring out;
        if (commFormatStringParams(id, value, out, GetLangType())) filled = out;
        std::vector<int> rows;
        std::vector<int> used;
        VktImage image;
        if (!commDrawLayoutString(layout, filled, rows, used, image))
          text += L"<tr>\n" + HtmlCell(id) + HtmlCell(filled) + L"<td>over length</td>\n</tr>\n";
      }
    }
    if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_STATUS,
                      vkt::wformat(L"%s (%d / %d) Checking %s...\r\n", name, static_cast<int>(i),
                                   static_cast<int>(ids.size()), id),
                      true) == VKT_ERR_USER_CANCEL) {
      writeWidePage(outFile, text);
      return VKT_ERR_USER_CANCEL;
    }
  }
  text += L"</table>\n</body>\n</html>\n";
  if (!writeWidePage(outFile, text)) return _ReportWriteFailed(outFile);
  return VKT_SUCCESS;
}

VKT_RESULT CXLangItem::GenReportCusSize(std::ostream& stream, const std::wstring& cusFolder) {
  const std::uint64_t size = _CountCusFile(plat::toNativeSeparators(cusFolder) + L"/" + GetItemName() + L".cus");
  if (!IsCustomizeGroup()) {
    std::string path = WStringToString(m_fullName);
    std::string project = path;
    commStripPathNodesA(project, 2);
    std::string group = path;
    commStripPathNodesA(group, 3);
    stream << GetFileNameFromPath(group) << "," << GetFileNameFromPath(project) << ",string table,"
           << WStringToString(GetItemName()) << "," << size << "\n";
  }
  return VKT_SUCCESS;
}

// ----- reference-ID copy ------------------------------------------------------------------

VKT_RESULT CXLangItem::CheckRefID() {
  CXLangCate* category = dynamic_cast<CXLangCate*>(GetParent());
  if (!category) {
    std::wstring parent = m_fullName;
    if (const std::size_t cut = parent.rfind(L'\\'); cut != std::wstring::npos) parent.resize(cut);
    category = dynamic_cast<CXLangCate*>(CXSolution::GetLangCate(parent.c_str()));
  }
  if (!category) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring name = GetItemName();
  OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR, vkt::wformat(L"[%s]:  Checking Ref ID ...please wait\r\n", name),
                true);
  const CLabelList& common = category->GetCommonLabels();
  // A copy of the ID order: setting strings does not change it, but the
  // loop must not depend on that.
  const std::vector<std::wstring> ids = GetIdList();
  for (const std::wstring& id : ids) {
    std::wstring refId;
    if (!common.HasLabel(id) || !common.GetRefId(id, refId) || refId.empty()) continue;
    std::wstring text;
    if (!GetLabelAttribute(Side::Active, refId, L"string", text)) return VKT_ERR_UNSUCCESSFUL;
    CLabelRecord* record = GetLabelRecord(id);
    if (!record) return VKT_ERR_UNSUCCESSFUL;
    if (HasDeltaFile()) {
      std::wstring base;
      record->GetAttribute(Side::Base, L"string", base, false);
      if (record->HasDelta() || text != base) SetLabelString(Side::Delta, id, text);
    } else {
      SetLabelString(Side::Base, id, text);
    }
  }
  OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR, vkt::wformat(L"[%s]:  Checking Ref ID ...Finish!\r\n", name), true);
  return VKT_SUCCESS;
}
