// CXFontItem: one font file of the project's fonts: a Font-Row bitmap
// (".bmp"), a BDF font, an FTG, VUX, TrueType or vector (".fnt") font. The
// item file "<xfont>" in the category's "font" folder says where the font
// lies below the fonts folder that every project shares, the metrics its
// kind needs and the languages it serves.
//
// The build turns the font into the firmware's font binary (a ".qad" file):
// FTG, VUX, TrueType and vector fonts are copied unchanged; bitmap fonts go
// through the converter Ulvane, BDF fonts through Yarrick, and bitmap fonts
// may then be compressed by the console VKT.INI [COMPRESS] names. The binary
// is wrapped in a "FONT" chunk, the item's "<name>.cus" in the CUS work
// folder, which the font category joins into its data file.
//
// Sources: xfontitem.cpp (file, commands, search), xfontitem_cus.cpp
// (conversion, chunk, clean, exports, size line).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "model/core/vkt_command_words.h"
#include "model/font/vkt_font_records.h"
#include "model/solution/xitemlistitem.h"

// A reply of name records (WCHAR[1024] each, the 1024th unit zero) from +32:
// VKT_ERR_BUFFER_TOO_SMALL with the count and the bytes needed when they do
// not fit.
VKT_RESULT XWriteNameRecords(void* reply, std::uint32_t replySize, const std::vector<std::wstring>& names);

class CXFontItem : public CXItemListItem {
 public:
  // The file kinds of the category's type entries (0 for bitmap and BDF fonts).
  enum FileKind { kOther = 0, kFTG = 1, kVUX = 2, kTTF = 3, kFNT = 4 };

  CXFontItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext);

  const wchar_t* ItemFolder() const override { return L"font"; }
  // The font file, in the base fonts folder and in the one the build reads.
  void ListNamedFiles(bool base, bool customize, std::vector<XNamedFile>& out) override;

  // ----- file ------------------------------------------------------------------------
  VKT_RESULT Load(const std::wstring& file) override;
  VKT_RESULT Save(const wchar_t* file = nullptr) override;
  // The new-font record: the font file is copied into the fonts folder when
  // it lies outside it.
  VKT_RESULT Create(const std::wstring& file, const void* record) override;
  // The item file's text; the export text leaves the description out.
  std::string BuildFileText(bool withDescription) const;

  // ----- commands and data --------------------------------------------------------------
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  std::optional<XCommandInfo> CommandChange(std::uint32_t op) const override;
  std::vector<std::uint32_t> CommandOps() const override;
  // The command table the dispatcher runs on.
  static XNodeCommands<CXFontItem> Commands();
  int Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase, bool wholeWord,
             int depth) override;
  // The record; an FTG font whose file does not begin with "FoNt" fails.
  VKT_RESULT GetFontData(_VKT_FONT_DATA& out);
  const _VKT_FONT_DATA& Data() const { return m_data; }
  // Appends the languages in set order; the list's size.
  std::size_t GetFontLangList(std::vector<std::wstring>& out) const;
  // Not in TW3 mode, or the item's own TW3 flag.
  bool IsBuildEnabled() const;
  // The extension of FRFile from its last "." (the whole name without one), lower case.
  std::wstring Extension() const;
  FileKind GetFileKind() const;

  // ----- folders ---------------------------------------------------------------------------
  // The fonts folder below the global project's base folder (Side::Base)
  // or its customize folder when it has one (Side::Active); false when
  // there is no global project or a path cannot be made absolute.
  bool FontsFolder(Side kind, std::wstring& out) const;
  // That folder with Path and FRFile.
  bool FontFile(Side kind, std::wstring& out) const;

  // ----- build -------------------------------------------------------------------------------
  using CXItemListItem::GenCus;
  // The font's chunk brought up to date; `index` is the item's place among
  // the category's items, `force` the category's rebuilt flag.
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names, int index, bool force);
  VKT_RESULT LinkChunk(_VKT_BUILD_CONTEXT* context, const std::wstring& cusFile, int index);
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  VKT_RESULT GenReportCusSize(std::ostream& stream, const std::wstring& cusFolder) override;
  // The item's chunk in the CUS work folder of the context.
  std::wstring CusFile(const _VKT_BUILD_CONTEXT* context) const;

  // ----- exports -------------------------------------------------------------------------------
  VKT_RESULT _SaveActive(const std::wstring& target, const std::wstring& exportFolder) override;
  VKT_RESULT ExportTranlationVersion(const std::wstring& exportFolder, const std::wstring& argument);
  VKT_RESULT _SaveTranslationVersion(const std::wstring& target, const std::wstring& exportFolder,
                                     const std::wstring& argument);
  VKT_RESULT ExportTW3Delta(const std::wstring& target) override;

 private:
  VKT_RESULT _LoadFields(XmlDoc* doc, std::wstring& message);
  VKT_RESULT _LoadBitmapFont(XmlDoc* doc);
  VKT_RESULT _ConvertToQAD(std::wstring& qad);
  VKT_RESULT _CopyOperation(std::wstring& qad);
  VKT_RESULT _QADOperation(std::wstring& qad);
  VKT_RESULT _QADCompression(const std::wstring& qad);
  VKT_RESULT _Fail(const std::wstring& text);
  // The font file's path below a folder of the export ("_Res/fonts/..." of it).
  bool _ExportPair(const std::wstring& exportFolder, std::wstring& from, std::wstring& to) const;

  std::set<std::wstring> m_languages;
  _VKT_FONT_DATA m_data;
};
