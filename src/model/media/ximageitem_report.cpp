// CXImageItem::GenReport: the page "image.html" of the item's records.
#include "model/media/image_report.h"
#include "model/media/ximageitem.h"

VKT_RESULT CXImageItem::GenReport(std::wstring& outFile) {
  std::vector<media_io::ImageReportRow> rows;
  for (const CXImageRecord* record : m_records) {
    if (record->IsDisabled()) continue;
    media_io::ImageReportRow row;
    record->GetAttribute(XREC_MODE_ACTIVE, L"id", row.id);
    const bool found = GetMediaFullFileName(XREC_MODE_ACTIVE, row.id, row.media) == VKT_SUCCESS;
    if (!found) row.media.clear();
    record->GetAttribute(XREC_MODE_ACTIVE, L"file", row.file);
    record->GetAttribute(XREC_MODE_ACTIVE, L"text_id", row.textId);
    const std::wstring type = record->GetType(XREC_MODE_ACTIVE);
    row.typeCell = type == L"theme" ? L"Theme" : type == L"install" ? L"Install" : L"Common";
    rows.push_back(std::move(row));
    if (!found) break;
  }
  return media_io::WriteImageReport(m_parentContext, rows, outFile);
}
