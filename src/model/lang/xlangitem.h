// CXLangItem: the strings of one language of a string table (level 5,
// category type 2, a child of its string category). For every label ID of
// its category the item holds a CLabelRecord whose attribute "string" is the
// text on the base and on the customize side.
//
// String form: with VKT.INI [LANG] WCCODE on (anything but "0") strings are
// held as "\x90" escape text and the item files are narrow ("ascii") files;
// with "0" they are plain text and the files UTF-16LE with a byte-order mark.
// "\x90\x00\x00" marks a label without a string in both forms.
//
// The item's ID order is the order of its entries in the generated string
// table; it follows the category's label order (IXLangCategory).
//
// Sources: xlangitem.cpp (content and loading), xlangitem_file.cpp (the item
// file writers, exports, moving the file), xlangitem_cmd.cpp (commands and
// change lists), xlangitem_search.cpp (search).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/core/vkt_command_words.h"
#include "model/core/xresbase.h"
#include "model/lang/ixlangcategory.h"
#include "model/lang/label_store.h"
#include "model/lang/vkt_lang_records.h"
#include "model/lang/xlabellist.h"  // the label lists of the reports
#include "model/lang/xlabelrecord.h"

// Language types.
inline constexpr std::int32_t VKT_LANG_TYPE_NT = 0;
inline constexpr std::int32_t VKT_LANG_TYPE_COMMON = 1;

// Reply sizes.
inline constexpr std::uint32_t VKT_LANGITEM_STRING_RECORD_BYTES = VKT_LANG_TEXT_UNITS * 2;  // 65,562
inline constexpr std::uint32_t VKT_LANGITEM_GET_STRING_BYTES = 40 + 2 * VKT_LANGITEM_STRING_RECORD_BYTES;
inline constexpr std::uint32_t VKT_LANGITEM_GET_TYPE_BYTES = 44;
inline constexpr std::uint32_t VKT_LANGITEM_TEXT_REPLY_BYTES = 2088;

class CXLangItem : public CXResBase {
 public:
  // `langCode` null keeps the code empty until a load or Create sets it.
  CXLangItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext, std::int32_t langType, bool native,
             const wchar_t* langCode = nullptr);
  ~CXLangItem() override;

  // ----- CXResBase operations --------------------------------------------------------
  // Items load only with a label list: the one-argument forms answer VKT_ERR_UNSUCCESSFUL.
  VKT_RESULT Load(const std::wstring& file) override;
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* nameList) override;
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  int Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase, bool wholeWord,
             int depth) override;
  bool CreateEmptyDelta(const std::wstring& file) override;
  // A string the customize file writes: one the customer project changes,
  // or one it kept for a label the category does not list.
  bool CustomizesAnything() const override;
  VKT_RESULT ExportDelta(const std::wstring& file) override;
  VKT_RESULT ExportBase(const std::wstring& targetFolder) override;
  VKT_RESULT ExportTW3Delta(const std::wstring& target) override;
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  std::optional<XCommandInfo> CommandChange(std::uint32_t op) const override;
  std::vector<std::uint32_t> CommandOps() const override;
  // A string set (or a label added) on a side: the side the change list's
  // entry names; its other entries change no side.
  ChangeSides SidesOfChange(const _VKT_CMD_REQUEST& request) const override;
  // Whether an empty customize string of `record` would hide a base text:
  // a customize file writes no empty string, so that base text would show
  // again after the next open. And the line that refuses such a change of
  // the label `id` of the node `where`.
  static bool EmptyTextHidesBase(const CLabelRecord& record);
  static std::wstring EmptyTextRefusal(const std::wstring& id, const std::wstring& where);
  VKT_RESULT _CheckFileType(const std::wstring& file) override;
  VKT_RESULT _LoadBase(const std::wstring& file) override;
  VKT_RESULT _LoadDelta(const std::wstring& file) override;
  // An empty name writes the stored file; a given one is stored first.
  VKT_RESULT _SaveBase(const std::wstring& file) override;
  VKT_RESULT _SaveDelta(const std::wstring& file) override;
  VKT_RESULT Import(const std::wstring& file) override;
  // A string table's files are checked for markup no reader knows while
  // they are scanned (the load names it): a save at open to compare would
  // cost as much as the load.
  bool NamesUnknownMarkupItself() const override { return true; }
  void PrepareSave() override;
  void ForgetPreparedSave() override { m_prepared.reset(); }
  VKT_RESULT _ImportBase(const std::wstring& file) override;
  VKT_RESULT _ImportDelta(const std::wstring& file) override;

  // ----- the item's own operations ------------------------------------------------
  VKT_RESULT Load(const std::wstring& file, const std::vector<std::wstring>* labelIds);
  // The same with the keys of the label list made already (a category's
  // items all take its list's keys).
  VKT_RESULT LoadWithKeys(const std::wstring& file, const CLabelKeys* labelKeys);
  VKT_RESULT _LoadBase(const std::wstring& file, const CLabelKeys* labelKeys);
  VKT_RESULT _LoadDelta(const std::wstring& file, const CLabelKeys* labelKeys);
  // The merged content in base form; `targetFolder` is not needed for the file.
  VKT_RESULT _SaveActive(const std::wstring& file, const std::wstring& targetFolder);
  VKT_RESULT _SaveTW3Delta(const std::wstring& file, const std::wstring& unused = {});
  bool CreateEmptyTW3Delta(const std::wstring& file);
  // Base writes the base file, any other the customize file.
  VKT_RESULT Create(Side side, const std::wstring& file, const std::wstring& langCode,
                    const std::vector<std::wstring>* labelIds);

  // Appends the IDs with "\x90\x00\x00" on that side; an ID the item holds
  // already keeps its place and gets the empty string on that side.
  void InitStrings(Side side, const std::vector<std::wstring>& labelIds);
  void InitStrings(Side side, const CLabelKeys& labelKeys);
  VKT_RESULT ClearStrings();
  bool SetLabelString(Side side, const std::wstring& id, const std::wstring& text);
  // The record of an ID, or null. Its ID is the item's key for it: rename a
  // label through the item (SyncRecords, ReplaceIdSegment), never through
  // the record.
  CLabelRecord* GetLabelRecord(std::wstring_view id) const;
  // The record of the list's `i`th key, or null, as GetLabelRecord answers.
  // A walk over a label list in its order passes one `next` for all its
  // keys: an item's records mostly stand in that order, so each is found
  // where the one before it was rather than through the item's table (a
  // look-up per cell into a table of every ID costs more, per cell, the
  // more IDs there are).
  const CLabelRecord* FindInOrder(const CLabelKeys& keys, std::size_t i, std::size_t& next) const;
  // Reads with the base fall-back; true whenever the record exists.
  bool GetLabelAttribute(Side side, const std::wstring& id, const std::wstring& name, std::wstring& out) const;
  // The IDs in the item's order (made on each call: the item holds them in
  // its records only).
  std::vector<std::wstring> GetIdList() const;
  std::size_t GetLabelCount() const { return m_records.size(); }

  // Applies a change list to the strings (actions 1, 2, 3, 6, 8, 9, 15);
  // always VKT_SUCCESS.
  VKT_RESULT SyncRecords(const _VKT_LANG_SYNCINFO* records, std::uint32_t count);
  // Layout rename and delete: the strings whose ID segment after the prefix
  // is the whole layout name. Always true.
  bool ReplaceIdSegment(const std::wstring& oldName, const std::wstring& newName);
  bool RemoveIdSegment(const std::wstring& name);
  // Reference-ID copy after an import; the reports issue fills it in.
  VKT_RESULT CheckRefID();

  // Probes of an item file (for the import).
  static VKT_RESULT IsNTFile(const std::wstring& file);
  static VKT_RESULT ReadFileLangCode(const std::wstring& file, std::wstring& code);

  std::int32_t GetLangType() const { return m_langType; }
  const std::wstring& GetLangCode() const { return m_langCode; }
  bool IsNative() const { return m_native; }
  bool SetNative(bool native) {
    m_native = native;
    return true;
  }
  bool IsWCCode() const { return m_wcCode; }
  bool IsNullRes() const { return m_nullRes; }
  bool IsSortResource() const { return m_sortResource; }
  void SetBuildIndex(std::int32_t index) { m_buildIndex = index; }
  std::int32_t GetBuildIndex() const { return m_buildIndex; }
  std::wstring GetItemName() const { return GetName(); }

  // The category whose label order the item follows; null: the parent node
  // when it implements IXLangCategory.
  void SetCategory(IXLangCategory* category) { m_category = category; }
  IXLangCategory* GetCategory() const;

  // ----- command handlers ------------------------------------------------------------
  VKT_RESULT _getStringByID(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getLangType(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _setStringByLabel(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _save(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _syncLangItemCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getLangCode(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);

  // ----- build, .cus and reports -----
  // xlangitem_cus.cpp: the item .cus file (GenCus, CleanCus above);
  // xlangitem_report.cpp: the report pages, the .cus size line, CheckRefID.
  // The size in bytes and the content of the string area and the offset
  // table, by the same rules (`activeValues`: the build context's third word).
  VKT_RESULT _getDataSize(std::size_t& bytes, bool activeValues);
  VKT_RESULT _fillData(std::u16string& area, std::vector<std::uint16_t>& offsets, bool activeValues);
  // The data form of a string: escape text decoded, cut to 32,780 units,
  // "\n" as a line feed; `units` counts the 0 unit that ends it.
  static VKT_RESULT _getDataString(const std::wstring& text, std::size_t& units, std::u16string* out);
  // The same for a text that must be escape text (VKT_ERR_UNSUCCESSFUL otherwise).
  static VKT_RESULT _getEscapedDataString(const std::wstring& text, std::size_t& units, std::u16string* out);
  // The same for a record's packed escape text, read from its bytes.
  static void _getPackedDataString(std::string_view packed, std::size_t& units, std::u16string& out);
  // The whole .cus file of the item for the context.
  VKT_RESULT _MakeCusData(const _VKT_BUILD_CONTEXT& context, std::string& data);
  // GenCus in two halves, so that a category writes its items' files side
  // by side: what the item would write (nothing is written or posted yet),
  // then its answer once the file was written (`written`) or not.
  struct CusPlan {
    std::wstring target;  // empty when the item failed before it had one
    std::string data;
    bool write = false;    // `data` must be written to `target`
    bool changed = false;  // the file is rebuilt
    VKT_RESULT result = VKT_SUCCESS;
  };
  void PlanCus(_VKT_BUILD_CONTEXT* context, CusPlan& plan);
  VKT_RESULT EndCus(const CusPlan& plan, bool written);
  // PlanCus in its three steps: the target and whether it is out of date;
  // the data (only reads the item and its category, so items of one
  // category may make theirs on several threads); the comparison with the
  // file of an item that is not out of date.
  void _PlanCusTarget(_VKT_BUILD_CONTEXT* context, CusPlan& plan);
  void _PlanCusCompare(CusPlan& plan);

  using CXResBase::GenReport;
  // The item page "<report name>.html" and the length check
  // "<report name>_verifystringlength.html" of the labels of `labels`.
  VKT_RESULT GenReport(std::wstring& outFile, const CLabelList& labels);
  VKT_RESULT GenReportVerifyStringLength(std::wstring& outFile, const CLabelList& labels);
  VKT_RESULT GenReportCusSize(std::ostream& stream, const std::wstring& cusFolder) override;
  // The language-code table's name of the item's code; empty when unknown.
  std::wstring GetReportName() const;
  // HTML text of a report cell, and the cell "<td>...</td>\n".
  static std::wstring HtmlEscape(std::wstring_view text);
  static std::wstring HtmlCell(std::wstring_view text);
  // Helpers of the two sources above.
  VKT_RESULT _buildData(std::vector<std::uint16_t>* offsets, std::u16string* area, std::size_t& units,
                        bool activeValues);
  std::wstring _ReportFolder() const;
  VKT_RESULT _ReportWriteFailed(const std::wstring& file);
  // ----- end of build, .cus and reports -----

  // ----- item-file and CSV import (xlangitem_import.cpp) ---------------------------------
  // The strings of another item file of this language: into the base strings
  // (delta false) or, where they differ from the base, the customize strings.
  VKT_RESULT _ImportItemFile(const std::wstring& file, bool delta);
  // Each ID's cell as the CSV file gives it (cells[i] for ids[i]; none
  // takes nothing, an empty cell clears the string) becomes the active
  // "string" of its label, in the escape form when `escape` (a label an item
  // with a customize file shows from its base: see _ImportCustomizeCell);
  // IDs the item holds no record for go to g_ImportMissingIDs. Then the item
  // saves.
  VKT_RESULT ImportCSV(const std::vector<std::wstring>& ids, const std::vector<std::optional<std::wstring_view>>& cells,
                       bool escape);
  // One cell for a label this item (one with a customize file) shows from
  // its base.
  static void _ImportCustomizeCell(CLabelRecord& record, std::wstring_view cell, bool escape);
  // ----- end of item-file and CSV import ------------------------------------------------

 private:
  enum class Form { kBase, kDelta, kActive, kTW3Delta };
  // The whole file text of a form (narrow or UTF-16 content without BOM).
  std::string _BuildTextA(Form form) const;
  std::wstring _BuildTextW(Form form) const;
  struct UnplacedString;
  // One label a form writes: a record with the packed text it writes, or a
  // string kept from the file (see m_unplaced).
  struct LabelOut {
    const CLabelRecord* record = nullptr;
    std::string_view packed;
    const UnplacedString* kept = nullptr;
  };
  // The labels a form writes with their texts, in file order.
  std::vector<LabelOut> _CollectLabels(Form form) const;
  // The label blocks of a form, appended to the file text (narrow or wide).
  template <class Out>
  void _AppendLabels(Out& out, Form form) const;
  // The bytes of a form's file (UTF-16 with its byte-order mark unless the
  // item is narrow).
  std::string _FileBytes(Form form) const;
  VKT_RESULT _WriteForm(const std::wstring& file, Form form);
  // The bytes PrepareSave made, for the save that writes that form to that
  // file.
  struct PreparedSave {
    std::wstring file;
    Form form = Form::kBase;
    std::string bytes;
    XFileFingerprint print;
  };
  std::optional<PreparedSave> m_prepared;
  VKT_RESULT _LoadFile(Side side, const std::wstring& file, const CLabelKeys* labelKeys);
  // The document Load has parsed already, or the flat reading it made of a
  // plain file, for the _LoadFile it calls (not owned).
  XmlDoc* m_preloadedDoc = nullptr;
  const struct XmlDom_FlatFile* m_preloadedFlat = nullptr;
  // Posts a loader warning; VKT_ERR_USER_CANCEL on cancel.
  VKT_RESULT _PostWarning(const std::wstring& text);
  void _ReadIniFlags();
  std::ptrdiff_t _IndexOf(const std::wstring& id) const;
  // A new record of the ID with the empty escape text on the side (no text
  // without a side), placed at `position` of the order (the end when beyond it).
  CLabelRecord* _AddRecord(std::wstring_view id, std::optional<Side> side, std::size_t position);
  void _RemoveRecord(std::size_t position);
  // Gives the record at `position` a new ID that no other record holds.
  void _RenameRecord(std::size_t position, std::wstring_view id);
  // The records in ID order (UTF-16 code units), for sorting and search.
  static bool _IdLess(const CLabelRecord& a, const CLabelRecord& b);
  static bool _IdLessHeld(const CLabelRecord* a, const CLabelRecord* b) { return _IdLess(*a, *b); }
  CLabelRecord* _FindKey(std::string_view key) const;
  // Reorders the IDs by the category's label order (or sorts them with
  // SORT_RESOURCE when no category is known).
  void _FollowCategoryOrder();

  bool m_wcCode = true;
  std::int32_t m_langType = VKT_LANG_TYPE_COMMON;
  bool m_native = false;
  std::wstring m_langCode;
  std::int32_t m_buildIndex = 0;
  bool m_nullRes = true;
  // The records in the item's order (held by m_store, which finds them by ID).
  std::vector<CLabelRecord*> m_records;
  CLabelStore m_store;
  // Strings of the base and customize file whose label the category does
  // not list (its entry damaged, say): written back unchanged, at the place
  // they had, until a label of that ID exists again.
  struct UnplacedString {
    std::size_t position = 0;  // number of labels before it in the file
    std::wstring id, text;
  };
  std::vector<UnplacedString> m_unplaced[2];
  bool m_sortResource = false;
  IXLangCategory* m_category = nullptr;

 public:
  // The command table the dispatcher runs on.
  static XNodeCommands<CXLangItem> Commands();
};
