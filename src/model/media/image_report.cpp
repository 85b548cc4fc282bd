/*
 * Builds an HTML table as one UTF-8 string and writes it to disk in a single step at the end. Each
 * row's picture is decoded just to learn its pixel size; the page itself links to the picture
 * file. A row without a picture ends the loop early, yet the page built so far is still written.
 */
#include "model/media/image_report.h"

#include "libcommon/comm_text.h"
#include "libcommon/imagekit.h"
#include "libcommon/wformat.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

std::wstring cell(std::wstring_view text) { return L"<td>" + commHtmlEscapeW(text) + L"</td>\n"; }

}  // namespace

VKT_RESULT media_io::WriteImageReport(const _VKT_FILE_CONTEXT* context, const std::vector<ImageReportRow>& rows,
                                      std::wstring& outFile) {
  const std::wstring delta = context ? plat::fromField(context->deltaFolder, 1024) : std::wstring();
  // The customize folder wins whenever it is filled in.
  const std::wstring folder = !delta.empty() ? delta : (context ? plat::fromField(context->baseFolder, 1024) : std::wstring());
  outFile = plat::toNativeSeparators(folder) + L"/image.html";
  std::string page = "<html>\n<head>\n<title>Image</title>\n</head>\n<body>\n<h2>Image</h2>\n";
  page += "<table border=\"1\" width=\"99%\">\n<tr>\n";
  for (const char* heading : {"Type", "ID", "File", "Image_Size", "Text_ID", "Picture"})
    page += std::string("<td><div align=\"center\"><h3>") + heading + "</h3></div></td>\n";
  page += "</tr>\n";
  VKT_RESULT result = VKT_SUCCESS;
  for (const ImageReportRow& row : rows) {
    // Leaves the loop, not the function, so that the write below still happens.
    if (row.media.empty()) {
      result = VKT_ERR_UNSUCCESSFUL;
      break;
    }
    // A picture the kit does not decode shows no size rather than another
    // row's.
    VktImage picture;
    const int format = commGetImageTypeW(row.media);
    if (format == VKT_IMAGE_FORMAT_UNKNOWN || !picture.Decode(row.media, format)) picture.Destroy();
    page += "<tr>\n";
    page += plat::toUtf8(L"<td>" + row.typeCell + L"</td>\n");
    page += plat::toUtf8(cell(row.id));
    page += plat::toUtf8(cell(row.file));
    page += plat::toUtf8(vkt::wformat(L"<td>%d x %d</td>\n", picture.GetWidth(), picture.GetHeight()));
    page += plat::toUtf8(cell(row.textId));
    page += plat::toUtf8(L"<td><img src=\"" + commFileUrlW(row.media) + L"\"></td>\n");
    page += "</tr>\n";
  }
  // A page that stopped early is left without its closing tags.
  if (result == VKT_SUCCESS) page += "</table>\n</body>\n</html>\n";
  // A failed write hides the row result; otherwise the caller gets the result of the loop.
  if (!plat::writeFileAtomic(outFile, page)) return VKT_ERR_UNSUCCESSFUL;
  return result;
}
