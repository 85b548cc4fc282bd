// CXImageItem::GenReport: the page "image.html" of the item's records.
#include "model/media/image_report.h"
#include "model/media/ximageitem.h"

// Turns the records that are not disabled into table rows, using their active values, and hands
// the rows to WriteImageReport. A record whose media file is not found still gets a row, with the
// media field emptied, and is the last one listed.
VKT_RESULT CXImageItem::GenReport(std::wstring& outFile) {
  std::vector<media_io::ImageReportRow> rows;
  for (const CXImageRecord* record : m_records) {
    if (record->IsDisabled()) continue;
    media_io::ImageReportRow row;
    record->GetAttribute(Side::Active, L"id", row.id);
    const bool found = GetMediaFullFileName(Side::Active, row.id, row.media) == VKT_SUCCESS;
    if (!found) row.media.clear();
    record->GetAttribute(Side::Active, L"file", row.file);
    record->GetAttribute(Side::Active, L"text_id", row.textId);
    const std::wstring type = record->GetType(Side::Active);
    // Types other than these two, including those a customer project added, appear as "Common".
    row.typeCell = type == L"theme" ? L"Theme" : type == L"install" ? L"Install" : L"Common";
    rows.push_back(std::move(row));
    if (!found) break;
  }
  return media_io::WriteImageReport(m_parentContext, rows, outFile);
}
