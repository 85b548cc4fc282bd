// CXDRUFontCate: the DRU font category of a project (category type 14). It
// answers the font category's commands with its own words (0x040E) on DRU
// font items (CXDRUFontItem, folder "drufont"), and keeps a font type table
// that lives only as long as the object: its file holds the item list alone.
// No build road reaches it (no project block); it cleans, reports
// ("drufonts.html") and exports.
#pragma once

#include "model/core/vkt_command_words.h"
#include "model/font/xdrufontitem.h"
#include "model/font/xfontcate.h"

class CXDRUFontCate : public CXItemListCateOf<CXDRUFontItem, CXFontCate> {
 public:
  CXDRUFontCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext);

  std::size_t NewItemRecordSize() const override { return sizeof(_VKT_DRUFONT_ITEMDATA); }
  // The type table is never read from or written to the file.
  VKT_RESULT _LoadExtra(XmlDoc* doc, std::wstring& reason) override;
  VKT_RESULT _AppendExtra(std::string& text) override;

  // Nothing builds or links a DRU font category: BuildAll keeps the answer
  // of the frame. The clean is the font category's: the items, then the
  // FONT_NAME file of the build context (it names no file of its own).
  using CXFontCate::BuildAll;
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  // "drufonts.html": per item its display name and empty data cells.
  VKT_RESULT GenReport(std::wstring& outFile) override;
  VKT_RESULT GenReportCusSizeOfList(std::ostream& stream, const std::vector<std::wstring>& names,
                                    const std::wstring& cusFolder) override;
  // The category file and its items, as the base export writes them.
  VKT_RESULT ExportTranlationVersion(const std::wstring& folder, const std::wstring& exportName) override;
};
