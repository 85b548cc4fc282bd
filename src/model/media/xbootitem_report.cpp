// The boot item's report page, size report and exports (base and TW3
// delta, pictures copied to "<export root>_Res/boot"). A boot item has no
// delta export and imports nothing.
#include <algorithm>
#include <ostream>

#include "libcommon/wformat.h"
#include "model/media/image_report.h"
#include "model/media/media_record_io.h"
#include "model/media/xbootitem.h"
#include "libcommon/comm_paths.h"
#include "platform/fs.h"
#include "platform/text.h"

using media_io::FileText;
using media_io::ValueText;

// Collects one row for each record that is not disabled, up to and including the first whose
// picture cannot be found, then writes the page from the rows gathered so far.
VKT_RESULT CXBootItem::GenReport(std::wstring& outFile) {
  std::vector<media_io::ImageReportRow> rows;
  for (const CXBootRecord* record : m_records) {
    if (record->IsDisabled()) continue;
    media_io::ImageReportRow row;
    row.id = record->GetID();
    const bool found = GetMediaFullFileName(Side::Active, row.id, row.media) == VKT_SUCCESS;
    // Drops whatever the failed lookup may have left in the path, so the row carries no picture.
    if (!found) row.media.clear();
    record->GetAttribute(Side::Active, L"file", row.file);
    const std::int32_t type = record->GetListType();
    // Any code other than 2 and 3 reads "Common", including the 0 under which _LoadFile reads its
    // records.
    row.typeCell = type == 3 ? L"Theme" : type == 2 ? L"Install" : L"Common";
    rows.push_back(std::move(row));
    // The break comes after the push, so the record with the missing picture is the last row of
    // the page.
    if (!found) break;
  }
  return media_io::WriteImageReport(m_parentContext, rows, outFile);
}

VKT_RESULT CXBootItem::GenReportCusSize(std::ostream& stream, const std::wstring& cusFolder) {
  const std::string group = plat::toUtf8(GetPathPart(m_fullName, 1));
  const std::string project = plat::toUtf8(GetPathPart(m_fullName, 2));
  for (const CXBootRecord* record : m_records) {
    if (record->IsDisabled()) continue;
    const std::wstring& id = record->GetID();
    std::uint64_t size = 0;
    // An ID that is not a valid node name is never joined into a path. Its row is still written
    // with size 0, as is the row of a record whose .cus file is missing.
    if (XIsValidNodeName(id)) size = plat::fileSize(plat::toNativeSeparators(cusFolder) + L"/" + id + L".cus").value_or(0);
    std::string narrowId;
    // Only the low byte of each character is kept: U+0141 is written as 0x41, "A". The group and
    // project columns are UTF-8 instead.
    for (wchar_t c : id) narrowId.push_back(static_cast<char>(c & 0xFF));
    stream << group << "," << project << ",boot image," << narrowId << "," << size << "\n";
    _AddCusSize(static_cast<std::int64_t>(size));
  }
  return VKT_SUCCESS;
}

std::string CXBootItem::_ExportText(bool tw3, const std::wstring& exportRoot) {
  // _FrameHead sorts the records, so it has to run before the loop walks them.
  std::string text = _FrameHead(tw3) + "\t<record_list type=\"img\">\r\n";
  // The suffix is joined straight to the root: "out/p" gives "out/p_Res/boot/", a folder beside
  // the export and not inside it.
  const std::wstring resRoot = plat::toNativeSeparators(exportRoot) + L"_Res/boot/";
  for (const CXBootRecord* record : m_records) {
    if (record->GetListType() != 0 || record->IsDisabled()) continue;
    std::wstring ec, file, description, rd;
    record->GetAttribute(Side::Active, L"ec", ec);
    // One rule with the build's client-mode test: "ec" ignores case.
    if (tw3 && !plat::equalsNoCase(ec, L"true")) continue;
    record->GetAttribute(Side::Active, L"file", file);
    record->GetAttribute(Side::Active, L"description", description);
    record->GetAttribute(Side::Active, L"rd_flag", rd);
    text += tw3 ? "\t\t<record flag=\"delta\" insert_after=\"" + FileText(record->GetInsertAfter()) + "\">\r\n"
                : std::string("\t\t<record>\r\n");
    text += "\t\t\t<id>" + ValueText(record->GetID()) + "</id>\r\n";
    text += "\t\t\t\t\t\t<file>" + FileText(file) + "</file>\r\n";
    std::wstring source;
    // Building the text also copies the pictures. When the picture is not found, the file element
    // stays as written and nothing is copied.
    if (!file.empty() && GetMediaFullFileName(Side::Active, record->GetID(), source) == VKT_SUCCESS)
      media_io::CopyMediaBelow(source, resRoot, file);
    text += "\t\t\t<description>" + ValueText(description) + "</description>\r\n";
    text += "\t\t\t<ec>" + ValueText(ec) + "</ec>\r\n";
    if (!rd.empty()) text += "\t\t\t<rd_flag>" + ValueText(rd) + "</rd_flag>\r\n";
    // The TW3 form keeps the option elements but leaves out their values.
    media_io::AppendOptions(text, *record, Side::Active, !tw3);
    text += "\t\t</record>\r\n";
  }
  text += "\t</record_list>\r\n</xdata>\r\n</xboot>\r\n";
  return text;
}

