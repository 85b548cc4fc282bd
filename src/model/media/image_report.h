// The report page "image.html" that image and boot items write: one row per
// record with its type, ID, file, the picture's pixel size, text ID and the
// picture itself.
#pragma once

#include <string>
#include <vector>

#include "libcommon/vkt_result.h"
#include "model/core/vkt_records.h"

namespace media_io {

struct ImageReportRow {
  std::wstring typeCell;  // "Theme", "Install" or "Common"
  std::wstring id;
  std::wstring file;
  std::wstring textId;
  std::wstring media;  // the picture's full name; empty: not found
};

// Writes the page in the context's delta folder (else its base folder) and
// names it in `outFile`. A row without a picture stops the page there (the
// rows before stay) and answers VKT_ERR_UNSUCCESSFUL, as does a failed write.
VKT_RESULT WriteImageReport(const _VKT_FILE_CONTEXT* context, const std::vector<ImageReportRow>& rows,
                            std::wstring& outFile);

}  // namespace media_io
