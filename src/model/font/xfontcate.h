// CXFontCate: the font category of a project (category type 5). Its items
// are font items (CXFontItem) in the "font" folder; its file holds, before
// the item list, the font types: named lists of fonts that the firmware picks
// its fonts from. The build makes every item's "FONT" chunk and joins the
// type table and the chunks of the fonts the language pack names into the
// "MFCF" data file (VKT.INI FONT_NAME), which the project links as block 11.
// GenReport writes "fonts.html".
#pragma once

#include <memory>

#include "model/core/vkt_command_words.h"
#include "model/font/xfontitem.h"
#include "model/font/xfonttypemanager.h"
#include "model/solution/xitemlistcate.h"

class CXFontCate : public CXItemListCateOf<CXFontItem> {
 public:
  CXFontCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext);

  Layout FileLayout() const override { return Layout::kIndented; }
  std::size_t NewItemRecordSize() const override { return sizeof(_VKT_FONT_NEWITEM); }
  VKT_RESULT _LoadExtra(XmlDoc* doc, std::wstring& reason) override;
  VKT_RESULT _AppendExtra(std::string& text) override;

  CXFontTypeManager& Types() { return *m_types; }
  // The item of a short name (case ignored), or null.
  CXFontItem* FindFont(const std::wstring& name) const;

  // ----- the layout renderer's font questions ----------------------------------------------
  bool GetFontsOfType(const std::wstring& type, std::vector<std::wstring>& fonts) override;
  bool GetFontBlock(const std::wstring& item, VktFontBlockTexts& block) override;
  bool GetFontFile(const std::wstring& item, std::wstring& file) override;

  // ----- commands -------------------------------------------------------------------------
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  std::optional<XCommandInfo> CommandChange(std::uint32_t op) const override;
  std::vector<std::uint32_t> CommandOps() const override;
  // The command table the dispatcher runs on.
  static XNodeCommands<CXFontCate> Commands();
  VKT_RESULT _DeleteItemCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  VKT_RESULT _saveAll();

  // ----- build and reports ----------------------------------------------------------------------
  using CXItemListCate::BuildAll;
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  VKT_RESULT GenReport(std::wstring& outFile) override;
  VKT_RESULT GenReportCusSize(std::ostream& stream, const std::wstring& cusFolder) override;
  VKT_RESULT GenReportCusSizeOfList(std::ostream& stream, const std::vector<std::wstring>& names,
                                    const std::wstring& cusFolder) override;
  // The linked fonts of the link names: each item once per name that matches it.
  VKT_RESULT _getAllCusSize(const std::vector<std::wstring>& names, std::vector<CXFontItem*>& linked);
  // Writes the "MFCF" data file from the linked fonts' chunks.
  VKT_RESULT LinkFonts(_VKT_BUILD_CONTEXT* context, const std::wstring& target, const std::vector<CXFontItem*>& linked);
  // The FONT_NAME file of the context (VKT.INI when the context has no name).
  static std::wstring DataFile(const _VKT_BUILD_CONTEXT* context);

  // ----- exports --------------------------------------------------------------------------------
  VKT_RESULT ExportTranlationVersion(const std::wstring& folder, const std::wstring& exportName) override;
  VKT_RESULT ExportTW3Delta(const std::wstring& target) override;

 protected:
  std::wstring _CategoryTarget(const std::wstring& folder) const;

 private:
  VKT_RESULT _Fail(const std::wstring& text);

  std::unique_ptr<CXFontTypeManager> m_types;

 protected:
  // For the DRU font category: the same machinery on its own category type
  // (its command words are 0x0400 | type).
  CXFontCate(std::uint32_t cateType, const XListKind& kind, const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext);
  // The report page `name` in the project folder: the title and heading, the
  // column heads, then `rows`.
  VKT_RESULT _WriteReportPage(const wchar_t* name, const char* title, const std::string& rows, std::wstring& outFile);
  static std::string HtmlText(const std::wstring& text);
};
