// CXThemeItem: a theme (RS) item, the level-5 node under a theme category.
// Its records name an RS source and a resource header with compile options
// and are held in theme groups, one per `record_list` of the item file
// (root "xtheme"), in a base and a customize form. The customize form only
// overlays values and options of base records.
//
// Groups are written under their own theme name and build flag, so a
// customize project finds its themes again on the next load; a base file
// naming one theme twice (files of older versions) merges into one group.
//
// A record that does not load (a second record of an ID, a customize record
// whose base record is gone, a second customize record of an ID, a record
// without an ID in either form) and a customize record list whose theme the base lacks are
// kept as read and written back in their places by every save; the item
// then counts as not loaded for a build.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "model/core/xmediarecords.h"
#include "model/solution/xsourceitem.h"

struct XmlNode;

class CXThemeItem : public CXSourceItem {
 public:
  CXThemeItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext);

  int Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase, bool wholeWord,
             int depth) override;
  bool HasUnloadedParts() const override { return CXSourceItem::HasUnloadedParts() || !m_keptLists.Empty(); }
  // The kept records, and the record lists of the customize file kept as read.
  void ListUnread(XUnread& into) const override {
    CXSourceItem::ListUnread(into);
    into.AddRecords(this, Side::Delta, m_keptLists);
  }
  // A record of the theme `list` (of any theme for an empty list) that the
  // customize file changes.
  bool CustomizesRecord(const std::wstring& list, const std::wstring& id) const override;
  bool CustomizesAnything() const override;
  bool CreateEmptyDelta(const std::wstring& file) override;
  // Writes the empty customize file to `file`; the item's names stay.
  VKT_RESULT ExportDelta(const std::wstring& file) override;
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  std::optional<XCommandInfo> CommandChange(std::uint32_t op) const override;
  std::vector<std::uint32_t> CommandOps() const override;
  ChangeSides SidesOfChange(const _VKT_CMD_REQUEST& request) const override;
  VKT_RESULT _SaveBase(const std::wstring& file) override;
  VKT_RESULT _SaveDelta(const std::wstring& file) override;
  VKT_RESULT _SaveDeltaEx(const std::wstring& file, int flag);

  // The item file's text: base form, customize form, or the empty customize file.
  enum class Form { kBase, kDelta, kEmptyDelta };
  std::string BuildFileText(Form form) const;

  // The absolute RS source of a record (base, customize or active mode);
  // VKT_SUCCESS when that file exists (the name stays in `out` otherwise).
  VKT_RESULT GetMediaFullFileName(Side mode, const std::wstring& id, std::wstring& out) const override;
  // The IDs of the groups built ("option" exactly "true"); disabled records only in the base mode.
  VKT_RESULT GetRecordIDList(Side mode, std::vector<std::wstring>& list) const override;
  // "<folder>/THEME/<base name of the source>.cus".
  static void _GetRecordCusFileName(const std::wstring& folder, const std::wstring& source, std::wstring& out);

  const std::vector<std::wstring>& GetThemeList() const { return m_themeList; }
  CXThemeGroup* GetGroup(const std::wstring& theme);
  // Each record's source and header on the sides asked, as the one-record
  // reply and the build find them.
  void ListNamedFiles(bool base, bool customize, std::vector<XNamedFile>& out) override;

  // ----- build (xthemeitem_build.cpp) ------------------------------------------------------
  // Each record out of date becomes "<.cus output folder>/THEME/<ID>.cus":
  // a C program generated from the templates, compiled and run; then every
  // record data file is linked into the item data file (the context's
  // THEME_NAME in the .cus output folder).
  VKT_RESULT SetGlobalIncludeFile(const std::vector<std::wstring>& files) override;
  VKT_RESULT SetGlobalIncudePath(const std::vector<std::wstring>& paths) override;
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT GenOneCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  VKT_RESULT _GenItemThemeCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names, bool oneRecord);
  VKT_RESULT _GenResCus(CXResRecord& record, _VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names);
  // Runs the compiled program with the record data file as its argument;
  // VKT_SUCCESS_REBUILT when the file was written.
  VKT_RESULT _genTHEMEFileOperation(_VKT_BUILD_CONTEXT* context, CXResRecord& record, std::wstring& dataFile,
                                    std::wstring& program);
  // Deletes every output of the item's records and the item data file; VKT_SUCCESS.
  VKT_RESULT _CleanAll(_VKT_BUILD_CONTEXT* context, int flag = 0);
  // Generates the program sources, writes "<THEME folder>/<stem>.sh" and
  // runs it; VKT_SUCCESS when "<stem>.exe" was made.
  VKT_RESULT _genTHEMEGenOperation(_VKT_BUILD_CONTEXT* context, CXResRecord& record, std::wstring& header,
                                   std::wstring& cFile);
  VKT_RESULT _ExecuteExternalProcess(const std::vector<std::wstring>& argv, bool errorPrefixCheck, bool capture,
                                     const std::wstring& workingFolder = {});
  VKT_RESULT _genTempHCFileOperation(_VKT_BUILD_CONTEXT* context, CXResRecord& record, std::wstring& header,
                                     std::wstring& cFile);
  VKT_RESULT _genRSHeaderFileOperation(_VKT_BUILD_CONTEXT* context, CXResRecord& record, std::wstring& rsHeader);

  // ----- link (xthemeitem_link.cpp) -----------------------------------------------------------
  using CXResBase::Link;
  // Writes the item data file from the record data files; VKT_SUCCESS_REBUILT
  // when written, else VKT_ERR_UNSUCCESSFUL (nothing written).
  VKT_RESULT Link(_VKT_BUILD_CONTEXT* context, const std::wstring& file);
  VKT_RESULT _getAllResCusSize(_VKT_BUILD_CONTEXT* context, std::uint32_t& total, std::uint32_t& records,
                               std::vector<std::uint32_t>& groupCounts);
  // Fills `out` (at most `length` bytes plus the zero bytes); `length` comes
  // back as the bytes written.
  VKT_RESULT _FillResCusData(_VKT_BUILD_CONTEXT* context, std::string& out, std::uint32_t& length,
                             const std::vector<std::uint32_t>& groupCounts);
  VKT_RESULT GenReportCusSize(std::ostream& stream, const std::wstring& folder) override;

  // ----- command handlers -----------------------------------------------------------------
  VKT_RESULT _getRecordList(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getRecord(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getRecordCO(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize, Side mode);
  VKT_RESULT _syncRecord(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getThemeList(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);

 private:
  // The base or customize load: every record_list and its records. The
  // groups' ID lists are sorted once the file is read.
  VKT_RESULT _ReadFile(const std::wstring& file, bool delta) override;
  // One record of the list of `theme`; `previous` is the key a kept record
  // after it follows. A missing value element leaves its name in `missing`.
  VKT_RESULT _LoadRecord(XmlNode* element, const std::wstring& theme, CXThemeGroup& group, std::wstring& previous,
                         std::wstring& missing);
  VKT_RESULT _LoadDeltaRecord(XmlNode* element, const std::wstring& theme, CXThemeGroup& group, std::wstring& previous,
                              std::wstring& missing);
  // A record's "id" text; empty without an "id" child.
  static std::wstring _ReadRecordId(XmlNode* element);
  // A record without an ID (no "id" child, or an empty one) in either form:
  // kept as read after `previous` and posted, like a record of a taken ID.
  VKT_RESULT _KeepNameless(bool delta, const std::wstring& theme, XmlNode* element, std::wstring& previous);
  // The list of kept records of a form's record list of a theme.
  static std::wstring _KeptList(bool delta, const std::wstring& theme);
  // The group of a theme, made (and listed) when missing.
  CXThemeGroup& _GroupFor(const std::wstring& theme);
  // The context's base folder (native form).
  std::wstring _BaseFolder() const;
  // A theme record's `path` is resolved from the base project's folder on
  // either side (a customer group's own sources are "..\..\<group>\…"),
  // its `hpath` from the item's folder (the customize project's once the
  // item has a customize file): each may climb as far as the solution's
  // folder, for base and customize records alike.
  std::size_t _FolderClimb(const wchar_t* field) const override;
  // "<absolute folder>/<file>" of a side's folder and file values; empty
  // when the folder value is empty.
  std::wstring _AbsoluteName(const std::wstring& folder, const std::wstring& file) const;

  // The record's entry rule of the link: 0 none, 1 full entry, 2 placeholder.
  int _LinkEntryKind(_VKT_BUILD_CONTEXT* context, const CXResRecord& record) const;
  // A built group: "option" "true", "name" "default", or both empty.
  bool _IsGroupBuilt(const CXThemeGroup& group) const;
  // Logs the text at level 40 and posts it as an error line; VKT_ERR_UNSUCCESSFUL.
  VKT_RESULT _GenerateFailed(const wchar_t* function, const std::wstring& text);

  std::vector<std::wstring> m_globalIncFiles;
  std::vector<std::wstring> m_globalIncPaths;
  std::vector<std::wstring> m_themeList;
  std::map<std::wstring, std::unique_ptr<CXThemeGroup>, CXUtf16Less> m_themeMap;
  // Customize record lists whose theme the base lacks, as read, each after
  // the theme (or kept list) before it.
  XKeptEntries<std::string> m_keptLists;

 public:
  // The command table the dispatcher runs on.
  static XNodeCommands<CXThemeItem> Commands();
};
