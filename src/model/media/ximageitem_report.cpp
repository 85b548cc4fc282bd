// CXImageItem::GenReport: the page "image.html" of the item's records, each
// row with its type, ID, file, the picture's pixel size, text ID and the
// picture itself.
#include "libcommon/comm_text.h"
#include "libcommon/imagekit.h"
#include "libcommon/wformat.h"
#include "model/lang/xlangitem.h"
#include "model/media/ximageitem.h"
#include "platform/fs.h"
#include "platform/text.h"

VKT_RESULT CXImageItem::GenReport(std::wstring& outFile) {
  const std::wstring delta = m_parentContext ? plat::fromField(m_parentContext->deltaFolder, 1024) : std::wstring();
  const std::wstring folder =
      !delta.empty() ? delta : (m_parentContext ? plat::fromField(m_parentContext->baseFolder, 1024) : std::wstring());
  outFile = plat::toNativeSeparators(folder) + L"/image.html";
  std::string page = "<html>\n<head>\n<title>Image</title>\n</head>\n<body>\n<h2>Image</h2>\n";
  page += "<table border=\"1\" width=\"99%\">\n<tr>\n";
  for (const char* heading : {"Type", "ID", "File", "Image_Size", "Text_ID", "Picture"})
    page += std::string("<td><div align=\"center\"><h3>") + heading + "</h3></div></td>\n";
  page += "</tr>\n";
  VKT_RESULT result = VKT_SUCCESS;
  for (const CXImageRecord* record : m_records) {
    if (record->IsDisabled()) continue;
    std::wstring id, file, textId, media;
    record->GetAttribute(XREC_MODE_ACTIVE, L"id", id);
    if (GetMediaFullFileName(XREC_MODE_ACTIVE, id, media) != VKT_SUCCESS) {
      // The rows before stay in the page.
      result = VKT_ERR_UNSUCCESSFUL;
      break;
    }
    record->GetAttribute(XREC_MODE_ACTIVE, L"file", file);
    record->GetAttribute(XREC_MODE_ACTIVE, L"text_id", textId);
    // A picture the kit does not decode shows no size rather than the
    // previous row's.
    VktImage picture;
    const int format = commGetImageTypeW(media);
    if (format == VKT_IMAGE_FORMAT_UNKNOWN || !picture.Decode(media, format)) picture.Destroy();
    const std::wstring type = record->GetType(XREC_MODE_ACTIVE);
    page += "<tr>\n";
    page += type == L"theme" ? "<td>Theme</td>\n" : type == L"install" ? "<td>Install</td>\n" : "<td>Common</td>\n";
    page += plat::toUtf8(CXLangItem::HtmlCell(id));
    page += plat::toUtf8(CXLangItem::HtmlCell(file));
    page += plat::toUtf8(vkt::wformat(L"<td>%d x %d</td>\n", picture.GetWidth(), picture.GetHeight()));
    page += plat::toUtf8(CXLangItem::HtmlCell(textId));
    page += plat::toUtf8(L"<td><img src=\"file://" + CXLangItem::HtmlEscape(media) + L"\"></td>\n");
    page += "</tr>\n";
  }
  if (result == VKT_SUCCESS) page += "</table>\n</body>\n</html>\n";
  if (!plat::writeFileAtomic(outFile, page)) return VKT_ERR_UNSUCCESSFUL;
  return result;
}
