// CXLangCate: the string-table category of a project (level 4, category
// type 2, short name "lang"). It holds the project's label definitions in a
// no-translation ("nt") list and a common list, its text layouts, and one
// language item (CXLangItem) per language as its children.
//
// Files: the category file (root "xlang_cate") in base or customize form;
// a customize file, told by its empty "xdelta" element, is read over the
// base content. The items live in the folder "lang" beside the category
// file, one "<item text>.xml" each.
//
// Label order: a label ID is held in at most one of the two lists; the list
// order is the numbering order of the generated table, so every item follows
// it (IXLangCategory). With VKT.INI [FEATURE] SORT_RESOURCE = "1" the lists
// are kept in ordinal ID order.
//
// Sources: xlangcate.cpp (object, labels, layouts, items, the category
// interface), xlangcate_load.cpp (loading both files), xlangcate_file.cpp
// (the file text in its six forms, saving, exports, moving the file),
// xlangcate_customer.cpp (what a customer project's change reaches and where
// its customize files keep it).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/lang/ixlangcategory.h"
#include "model/lang/xlabellist.h"
#include "model/lang/xlangitem.h"
#include "model/lang/xlanglayout.h"
#include "model/solution/xcategory.h"
#include "model/solution/xkeptentries.h"

struct XmlNode;
struct XmlNodeList;

// The language type of an unknown type text.
inline constexpr std::int32_t VKT_LANG_TYPE_INVALID = 2;

class CXLangCate : public CXCategory, public IXLangCategory {
 public:
  // The forms of the category file.
  enum class FileMode {
    kBase,         // the base file: labels without customize data, Base
    kDelta,        // the customize file: customize data, disabled labels, placeholders
    kDeltaExport,  // the customize file's text written elsewhere
    kActive,       // base and customize merged into one base-type file
    kTW3Delta,     // the customize-type file of a TW3 delivery
    kTranslation,  // the active file of one language, the native one and the no-translation one
  };

  CXLangCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext);
  ~CXLangCate() override;

  // ----- loading --------------------------------------------------------------------
  // The base file or a customize file over it; at most one no-translation
  // item, which then leads the child order.
  VKT_RESULT Load(const std::wstring& file) override;
  std::vector<std::wstring> GetUnloadedItems() const override;
  // The item files of kept lines that did not load, and the label entries
  // kept as read.
  void ListUnread(XUnread& into) const override;
  std::wstring CustomizeLoadEndedAt() const override { return m_endedCustomizeLoad; }
  VKT_RESULT _CheckFileType(const std::wstring& file) override;
  VKT_RESULT _LoadBase(const std::wstring& file) override;
  VKT_RESULT _LoadDelta(const std::wstring& file) override;

  // ----- saving and exports ---------------------------------------------------------
  VKT_RESULT Save(const wchar_t* file = nullptr) override;
  // The category file, then every item; the first failure, else VKT_SUCCESS.
  VKT_RESULT SaveAll() override;
  // Empty: the stored file. Nothing is written when the file holds the bytes already.
  VKT_RESULT _SaveBase(const std::wstring& file) override;
  VKT_RESULT _SaveDelta(const std::wstring& file) override;
  VKT_RESULT ExportDelta(const std::wstring& target) override;
  // The customize file of every item the customize category file lists (the
  // items with customize data), in "lang" beside it.
  VKT_RESULT ExportDeltaItems(const std::wstring& categoryFile) override;
  VKT_RESULT _SaveActive(const std::wstring& target);
  VKT_RESULT _SaveTW3Delta(const std::wstring& target);
  VKT_RESULT _SaveTranslationVersion(const std::wstring& target, const std::wstring& language);
  // <folder>/project/<title>.xml (merged) and each item's merged file.
  VKT_RESULT ExportBase(const std::wstring& targetFolder) override;
  VKT_RESULT ExportTW3Delta(const std::wstring& targetFolder) override;
  bool CreateEmptyTW3Delta(const std::wstring& categoryFile);
  // Whether the translation version of `language` carries the item.
  static bool _InTranslationVersion(const CXLangItem& item, const std::wstring& language);
  VKT_RESULT ExportTranlationVersion(const std::wstring& targetFolder, const std::wstring& language) override;
  // The customize category of a new customer project at `file`, with the
  // items' customize files in "lang" beside it, each listed.
  bool CreateEmptyDelta(const std::wstring& file) override;
  // Not supported: VKT_ERR_UNSUCCESSFUL, nothing read.
  VKT_RESULT Import(const std::wstring& file) override;
  VKT_RESULT _ImportBase(const std::wstring& file) override;
  VKT_RESULT _ImportDelta(const std::wstring& file) override;

  // The whole file text of a form; `language` only for kTranslation. With
  // SORT_RESOURCE on the label lists are sorted in memory first. False when
  // a layout row cannot be read.
  bool BuildFileText(FileMode mode, std::string& text, const std::wstring& language = {});
  // The path an export into the folder gives: <folder>/project/<title>.xml.
  std::wstring ExportPath(const std::wstring& targetFolder) const;

  // ----- build, .cus and reports -----
  // xlangcate_build.cpp: the build entry, the languages of a build, the
  // label header "<AP>_textlabel.h" and the language table source
  // "<AP>_all_lang_data.c"; xlangcate_cus.cpp: the String Table .cus file;
  // xlangcate_report.cpp: the report pages and the .cus size line.
  // Names of a build's language list match item names without regard to
  // case, in every lookup.
  using CXCategory::BuildAll;
  // Without a list or with an empty one (the category's own build
  // commands): every item, the default language given, else the native
  // item, else the first common item.
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  // GenCode (not in TW3 mode), then GenCus; the answer of GenCus.
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names,
                      const std::wstring& defaultStringTable) override;
  // VKT_SUCCESS_REBUILT when the label header was rewritten.
  VKT_RESULT GenCode(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names);
  // Appends the items named by the list, in child order; posts
  // ": <name> not found." for a name without an item.
  VKT_RESULT _CollectBuildItem(const std::vector<std::wstring>* names, std::vector<CXLangItem*>& items);
  // The virtual slot answers VKT_ERR_UNSUCCESSFUL: the String Table needs a default language.
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names,
                    const std::wstring& defaultName);
  using CXCategory::Link;
  VKT_RESULT Link(_VKT_BUILD_CONTEXT* context, const std::wstring& target, const std::vector<std::wstring>* names,
                  const std::wstring& defaultName);
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  VKT_RESULT _buildItemCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names);
  // `missing` gets the first name without an item (the step then fails).
  VKT_RESULT _getDisplayNameSize(const std::vector<std::wstring>* names, std::size_t& bytes,
                                 std::wstring* missing = nullptr);
  VKT_RESULT _getAllItemCusSize(const _VKT_BUILD_CONTEXT* context, const std::vector<CXLangItem*>& items,
                                std::uint64_t& bytes);
  VKT_RESULT _fillLangBlockData(const std::vector<CXLangItem*>& items, std::string& out);
  VKT_RESULT _fillCateCusData(const _VKT_BUILD_CONTEXT* context, const std::vector<CXLangItem*>& items,
                              std::string& offsets, std::string& area);
  // Numbers the labels: NT label i gets start + i + 1, common label j start + j.
  VKT_RESULT _BuildTextIDMap() override;
  int GetTextIDNumber(const std::wstring& labelId) const override;

  // Report pages in the project's folder; each answers its file.
  VKT_RESULT GenReport(std::wstring& outFile) override;
  // VKT_SUCCESS once the page is written; the page lists the faulty labels.
  VKT_RESULT GenReportVerifyStringTable(std::wstring& outFile) override;
  VKT_RESULT GenReportVerifyStringLength(std::wstring& outFile) override;
  // The line "<group>,<project>,string table,LANGUAGE,<size>" for the
  // String Table file in `cusFolder`.
  VKT_RESULT GenReportCusSize(std::ostream& stream, const std::wstring& cusFolder) override;
  // The label list an item of the language type reports on.
  const CLabelList& LabelsForType(std::int32_t langType) const;
  // The project name: the base title of the project's context.
  std::wstring GetAPName() const;
  // ----- end of build, .cus and reports -----

  // ----- labels ------------------------------------------------------------------------
  bool HasLabel(const std::wstring& labelId) const override;
  void GetLabelOrder(std::int32_t langType, std::vector<std::wstring>& ids) override;
  CLabelList& GetNTLabels() { return m_ntLabels; }
  CLabelList& GetCommonLabels() { return m_commonLabels; }
  const CLabelList& GetNTLabels() const { return m_ntLabels; }
  const CLabelList& GetCommonLabels() const { return m_commonLabels; }
  bool IsSortEnabled() const { return m_sortEnabled; }

  // An item line of the category file whose item did not load (its file is
  // damaged, missing, of the wrong kind, or the line itself is): written
  // back unchanged by the next save, so the item is there again once its
  // file is repaired.
  struct KeptItemLine {
    std::size_t position = 0;  // number of item elements before it in the file
    std::optional<std::wstring> type, native;
    std::wstring text;
    // The item file it names that did not load; empty when it names none,
    // or one a loaded item holds (a second line of it).
    std::wstring file = {};
  };
  const std::vector<KeptItemLine>& GetKeptItemLines(bool delta) const { return m_keptItems[delta ? 1 : 0]; }
  // 1 "common", 0 "nt", VKT_LANG_TYPE_INVALID for any other text.
  std::int32_t GetLangType(const std::wstring& typeText) const;

  bool _AddCommLabel(Side side, const std::wstring& id, const std::wstring& description, const std::wstring& refId,
                     const std::vector<std::wstring>& params, const std::vector<std::wstring>& options);

  // ----- layouts -----------------------------------------------------------------------
  bool FindLayout(const std::wstring& name, std::size_t& index) const;
  bool RenameLayout(const std::wstring& oldName, const std::wstring& newName);
  void ClearLayouts() { m_layouts.clear(); }
  std::vector<CLangLayout>& GetLayouts() { return m_layouts; }
  const std::vector<CLangLayout>& GetLayouts() const { return m_layouts; }

  // ----- items -------------------------------------------------------------------------
  // Writes the new item's empty base file in "lang" beside the category file
  // and adds it; null for a taken or invalid name or a failed write.
  CXLangItem* CreateItem(const std::wstring& name, std::int32_t langType, bool native, const std::wstring& code);
  // The project's form: "LANGUAGE_NT" is the no-translation item (its code
  // is `languageName`); any other name is a common item whose code is
  // `languageName` when given, else that of the global string table's item
  // of the name, else the language-code table's entry of the upper-cased
  // name. The item is native when the global string table's native item has
  // the name.
  CXResBase* CreateItem(const std::wstring& name, const std::wstring& languageName = {}) override;
  CXResBase* GetNativeItem() const override;
  // The folder of the category's current file plus "/lang".
  std::wstring ItemFolder() const;

  // ----- commands, editing and CSV exchange ---------------------------------------------
  // xlangcate_cmd.cpp: the dispatcher of 0x04020000-0x04020021 and the queries;
  // xlangcate_edit.cpp: the change lists, layouts, items, reference language
  // and saving; xlangcate_csv.cpp: the CSV export and import.
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  // ----- a customer project's category (xlangcate_customer.cpp) -------------------------
  // The label and layout change lists: the side each entry changes, as the
  // customize files keep it. A label or layout the customer project added
  // is its own; any other is the base table's, whose name, order and
  // parameters only the base project's file holds. A change the customize
  // files cannot keep is refused by its line (`refusal`).
  ChangeSides SidesOfChange(const _VKT_CMD_REQUEST& request) const override;
  // A change of the category reaches every table: the customize file of a
  // table that did not load (its line kept as read) blocks every change of
  // the category and of that table.
  std::wstring UnreadCustomizeFile(const CXResBase* item) const override;
  // The customize file of a table the customer category has none of,
  // written as the open writes it, with the table loaded again over it.
  CXResBase* MakeCustomizeItem(CXResBase& item, plat::CreationJournal& made, VKT_RESULT& answer) override;
  bool ListCustomizeItem(const CXResBase& item) override;
  std::optional<XCommandInfo> CommandChange(std::uint32_t op) const override;
  std::vector<std::uint32_t> CommandOps() const override;
  VKT_RESULT _getLabelCommonAll(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getLabelNTAll(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getLabelCommon(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getLabelNT(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getLayoutList(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getFontByLayoutName(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getRowByLayoutName(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getLayoutRecords(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getRefObjName(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getRefLang(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  // The reference item's full or short name; with several flagged items the
  // last one in child order is answered.
  VKT_RESULT _replyRefItemName(bool fullName, void* reply, std::uint32_t replySize) const;
  // The items of the common type, in child order.
  std::vector<const CXLangItem*> _CommonItems() const;
  VKT_RESULT _getSupportISO639(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getLangCommon(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getStrParamCommon(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getStrParamNT(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getLabelCommonListByRefID(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getLabelNTListByRefID(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);

  VKT_RESULT _syncLangCommonAll(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _syncLangNTAll(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _syncLangLayout(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _setLayoutNameFontList(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _setRowByLayoutName(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _saveAll(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _newItemCommon(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _newItemNT(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _deleteItemCommon(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  // Deletes the string table the request names, unless RefuseItemDelete
  // refuses it, with the customer projects' tables over it first (they
  // customize nothing then).
  VKT_RESULT _DeleteItemCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  // Asked before the string table `name` of this base category is deleted,
  // before anything changes: true (with an error line naming the customer
  // projects, their customize files and the way) when a customer project's
  // category of strings changes a string of it, or cannot be told not to
  // (its customize file did not load). Every customer project keeps a
  // customize item of each of its base project's string tables, which
  // would no longer load without its base table, and the customer project
  // would not build: one that customizes nothing goes with the base table.
  bool RefuseItemDelete(const std::wstring& name);
  VKT_RESULT _reloadItem(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _setRefLang(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _exportCSV(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _importCSV(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);

  // A label change list on one list (refused entries are skipped), then on
  // every item of `langType`. VKT_ERR_UNSUCCESSFUL when no item has that type.
  VKT_RESULT SyncLabels(CLabelList& list, std::int32_t langType, const _VKT_LANG_SYNCINFO* records,
                        std::uint32_t count);
  // One entry of a layout change list; false when it fails (nothing changed).
  bool ApplyLayoutChange(const _VKT_LANG_SYNCINFO& entry);

  // The common labels of the items named in `texts` (the row prefix first,
  // then item short names) as UTF-16 CSV, ahead of the rows an earlier export
  // left in the file.
  VKT_RESULT ExportToCSV(const std::wstring& file, const std::vector<std::wstring>& texts);
  // The rows of g_ImportCSVLines meant for this category into its items
  // (xlangcate_csv.h); `file` is not opened.
  VKT_RESULT ImportFromCSV(const std::wstring& file);
  // ----- end of commands, editing and CSV exchange --------------------------------------

 private:
  // Calls `create` for every item with the file beside `categoryFile`
  // (<its folder>/lang/<item title>.xml), creating that folder first.
  void forEachItemBeside(const std::wstring& categoryFile,
                         const std::function<void(CXLangItem*, const std::wstring&)>& create);

  VKT_RESULT _LoadLabels(Side side, XmlDoc* doc, std::vector<std::wstring>& ntAdded,
                         std::vector<std::wstring>& commonAdded);
  VKT_RESULT _LoadNTLabels(Side side, XmlNodeList* items, long count, std::vector<std::wstring>& added);
  VKT_RESULT _LoadCommLabels(Side side, XmlNodeList* items, long count, std::vector<std::wstring>& added);
  VKT_RESULT _LoadLabelEntries(bool nt, Side side, XmlNodeList* items, long count, std::vector<std::wstring>& added);
  VKT_RESULT _LoadCompileOpt(std::vector<std::wstring>& options, XmlNode* node);
  VKT_RESULT _LoadLayout(Side side, XmlDoc* doc);
  VKT_RESULT _LoadLayoutItem(Side side, XmlNode* node);
  VKT_RESULT _LoadItem(XmlDoc* doc, const std::wstring& folder);
  struct ReadAhead;
  // The item files the base item list names, read on several threads, by line.
  std::map<long, ReadAhead> _ReadItemsAhead(XmlNodeList* items, long count, const std::wstring& folder);
  // An item's Load with the form its role asks of the file, reading `texts`
  // in place of the files it holds texts for (the category's ReadTexts: an
  // item read ahead is no child yet, and is loaded on another thread).
  static VKT_RESULT _LoadItemInForm(CXLangItem& item, XFileForm form, const std::wstring& file,
                                    const CLabelKeys* labelKeys, const XReadTexts* texts);
  VKT_RESULT _LoadDeltaItem(XmlDoc* doc, const std::wstring& folder, const std::vector<std::wstring>& ntAdded,
                            const std::vector<std::wstring>& commonAdded);
  VKT_RESULT _LoadFile(Side side, const std::wstring& file);
  // Posts a loader message (kind 0, severity 3); VKT_ERR_USER_CANCEL on cancel.
  VKT_RESULT _PostLoadMessage(const std::wstring& text);

  bool _AddLabel(CLabelList& list, Side side, const std::wstring& id, const std::wstring& description,
                 const std::wstring& refId, const std::vector<std::wstring>& params,
                 const std::vector<std::wstring>& options);
  bool _UpdateLabel(CLabelList& list, Side side, const std::wstring& id, const std::wstring& description,
                    const std::wstring& refId, const std::vector<std::wstring>& params,
                    const std::vector<std::wstring>& options);

  void _AppendLabelList(FileMode mode, bool nt, std::string& text);
  // The line of the item list that names `item` ("\t\t<item ...>text</item>"
  // and its line feed).
  static std::string _ItemLine(const CXLangItem& item);
  // The category document `bytes` with the lines of `items` it does not
  // list yet added at the end of its item list, every other byte as it
  // lies; none when the result would not read back so.
  static std::optional<std::string> _WithItemLines(std::string_view bytes, const std::vector<const CXLangItem*>& items);
  // The file of a customize item line's text: "lang/<text>.xml" beside the
  // customize category file.
  std::wstring _CustomizeItemFile(const std::wstring& text) const;
  // The table of this customer category over the base project's `item`:
  // its customize file written as the open writes it and the table loaded
  // over it (not attached); null, with `answer`, when it cannot be made.
  CXLangItem* _CustomizeTableOf(const CXLangItem& item, plat::CreationJournal& made, VKT_RESULT& answer);
  // A new table of this base category reaches at once every customer
  // category over it with a customize file of its own: its customize file
  // written and listed. A category that cannot take it gets it at its next
  // open, and a line says so.
  void _PassNewTableOn(const CXLangItem& table);
  // The sides of a label change list on `list` (the NT one when `nt`), and
  // of a layout change list.
  ChangeSides _SidesOfLabelChange(const _VKT_CMD_REQUEST& request, bool nt) const;
  ChangeSides _SidesOfLayoutChange(const _VKT_CMD_REQUEST& request) const;
  // A base label (of either list) whose ID or reference ID holds `layout`
  // as its segment: a layout's rename or delete changes it. Empty for none.
  std::wstring _BaseLabelOfLayout(const std::wstring& layout) const;
  VKT_RESULT _WriteMode(FileMode mode, const std::wstring& target, const std::wstring& language = {});
  // ----- build, .cus and reports (private) -----
  static std::wstring _ContextFolder(const WCHAR* field);
  static std::int64_t _StartNumber(const CLabelList& list);
  // Refuses (a build error) label numbers out of range or shared by an NT
  // and a common label.
  VKT_RESULT _CheckLabelNumbers();
  static bool _IsNTItem(const CXLangItem* item);
  std::wstring _BuildTitle() const;
  // Stores the build error text, logs it; VKT_ERR_UNSUCCESSFUL.
  VKT_RESULT _FailBuild(const std::wstring& text);
  VKT_RESULT _CheckBuildItems(const std::vector<CXLangItem*>& items);
  void _DefaultBuildList(std::vector<std::wstring>& names, std::wstring& defaultName) const;
  VKT_RESULT _AppendLabelBlock(const CLabelList& list, bool nt, const std::string& idPrefix, std::string& block);
  VKT_RESULT _WriteGenerated(const std::wstring& file, const std::string& text, bool& written);
  VKT_RESULT _CopyGenerated(const std::wstring& sectionFile, const std::wstring& dataFile);
  // The child item whose short name equals `name` exactly (the link's
  // display names and default language; collecting the build's items
  // ignores case).
  CXLangItem* _FindItem(const std::wstring& name) const;
  static std::wstring _ItemCusFile(const _VKT_BUILD_CONTEXT* context, const CXLangItem& item);
  std::wstring _ReportFolder() const;
  VKT_RESULT _WriteReportPage(const std::wstring& file, const std::wstring& text);
  // An index page that starts with `head`, links every item's own page that
  // `itemPage` writes, and answers the last item's result.
  VKT_RESULT _WriteItemIndexPage(
      const std::wstring& outFile, const std::wstring& head,
      const std::function<VKT_RESULT(CXLangItem&, const CLabelList&, std::wstring&)>& itemPage);
  // Appends one row per label that fails the ID checks.
  void _VerifyLabels(const CLabelList& list, bool nt, std::wstring& text) const;

  std::map<std::wstring, std::int32_t> m_langTypes;
  std::vector<CLangLayout> m_layouts;
  CLabelList m_ntLabels;
  CLabelList m_commonLabels;
  std::map<std::wstring, std::uint16_t> m_labelNumbers;
  bool m_sortEnabled = false;
  // During Load: the document _CheckFileType parsed, handed to the
  // _LoadFile of the same file that follows (one parse of a large category
  // file, not two). Owned; released when Load returns.
  bool m_keepCheckedDoc = false;
  XmlDoc* m_checkedDoc = nullptr;
  std::wstring m_checkedFile;
  std::vector<KeptItemLine> m_keptItems[2];  // base file, customize file
  // The table file whose failure ended the last customize load; empty when
  // none did.
  std::wstring m_endedCustomizeLoad;
  // Label entries the load could not take, as their file held them ([base,
  // customize][common, NT]): an entry without a usable ID, and a base entry
  // of an ID that one of the two lists holds already. The load warns about
  // them and every save writes them back in their places, so such an entry
  // is never silently dropped.
  XKeptEntries<std::string> m_keptLabels[2][2];
  // The base-file lines of the loaded items, by item text: an item whose
  // customize file then fails to load leaves the tree and its line is kept.
  std::map<std::wstring, KeptItemLine> m_baseLines;
  // Refuses (with a message) an export that would leave out kept item lines.
  VKT_RESULT _RefuseExportWithKeptItems();
  // Remembers an item line that did not become an item.
  void _KeepItemLine(bool delta, std::size_t position, XmlNode* node, const std::wstring& text,
                     const std::wstring& unreadFile);
  // Takes an item whose customize file did not load out of the tree; both
  // of its lines stay in the files.
  void _DropItemKeepingLines(CXLangItem* item);
  // The resolved files of the items during one load, each resolved once
  // (resolving reads every link on the way): by item and kind, the file
  // and its identity.
  using FileIdentities = std::map<std::pair<const CXResBase*, Side>, std::pair<std::wstring, std::wstring>>;
  // The item whose base or customize file is `file` (as the file system
  // finds it), or null.
  const CXResBase* _ItemOfFile(const std::wstring& file, FileIdentities& known) const;

 public:
  // The command table the dispatcher runs on.
  static XNodeCommands<CXLangCate> Commands();
};
