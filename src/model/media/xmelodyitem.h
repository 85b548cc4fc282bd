// CXMelodyItem: one melody item (level 5, category type 4, a child of a
// melody category). It keeps its melody records in one sequence (file order,
// or ID order with [FEATURE] SORT_RESOURCE) with an index by ID; each record
// belongs to one of three lists by its list type: common 1, install 2,
// theme 3, each list with a start number. A record names its media file by
// its "path" and "file" values; the folder comes from the project.
//
// Stored media names keep "\" ("SND\x.mid"); the path layer turns them into
// "/" at the file-system call and finds existing media without regard to case.
//
// Sources: xmelodyitem.cpp (construction, flags, order, rename, media
// location), xmelodyitem_load.cpp (the file reader), xmelodyitem_file.cpp
// (the file writers, exports, search), xmelodyitem_cmd.cpp (commands and
// record queries), xmelodyitem_sync.cpp (change lists).
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/core/vkt_command_words.h"
#include "model/core/xmediarecords.h"
#include "model/core/xresbase.h"
#include "model/media/media_record_io.h"
#include "model/media/vkt_media_sync.h"
#include "model/media/vkt_melody_records.h"
#include "model/media/xmediaitembase.h"
#include "model/media/xmediarecorditem.h"

struct XmlNode;

// Reply sizes: a list reply needs count x record + 40 bytes; a single record
// 32 bytes of header before it.
inline constexpr std::uint32_t VKT_MELODY_ID_RECORD_BYTES = 2048;
inline constexpr std::uint32_t VKT_MELODY_RECORD_BYTES = sizeof(_VKT_MELODY_ITEMINFO);
inline constexpr std::uint32_t VKT_MELODY_ONE_RECORD_BYTES = 32 + VKT_MELODY_RECORD_BYTES;

class CXMelodyItem;

// The melody kind of the record-list frame: records in the lists common (1),
// install (2) and theme (3). A customer project may add melodies of its own
// (the editor's pure delta records): its customize file brings them back.
struct XMelodyKind {
  using Item = CXMelodyItem;
  using Record = CXMelodyRecord;
  using ListType = std::int32_t;
  using Info = _VKT_MELODY_ITEMINFO;
  static constexpr XMediaKindTraits kTraits{L"customize", L"melody", false, false, true, false, false,
      {L"[Error] Load item file %s fail!\r\n%s", L"[Error] Load customize item file %s fail!\r\n%s"}};
  // The change lists (XMediaSyncCopy): actions 1 to 14; a melody keeps the
  // folders of its file in "path", and a new file under another extension
  // is renamed in the file list of either side.
  using SyncEntry = _VKT_MELODY_SYNCINFO;
  static constexpr WCHAR (SyncEntry::*kSyncValue)[256] = &SyncEntry::value;
  static constexpr WCHAR (SyncEntry::*kSyncSide)[256] = &SyncEntry::mode;
  static constexpr std::uint32_t kLastSyncAction = SYNC_REMOVE_OPTION;
  static constexpr bool kSyncSplitsPath = true;
  static constexpr bool kSyncRenamesDeltaFiles = true;
};

class CXMelodyItem : public CXMediaRecordItem<XMelodyKind> {
 public:
  CXMelodyItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext);

  // ----- CXResBase operations --------------------------------------------------------
  // Loads, then sorts by ID with the sort flag.
  VKT_RESULT Load(const std::wstring& file) override;
  // The build is the three-argument GenCus; this form answers VKT_ERR_UNSUCCESSFUL.
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* nameList) override;
  // Deletes the record .cus files, the melody .cus file and (outside TW3
  // mode) the headers; always VKT_SUCCESS.
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  // Writes "melody.html" in the project's (customize, else base) folder.
  VKT_RESULT GenReport(std::wstring& outFile) override;
  // One ",!!!melody," row per record that takes part, sizes added to cussize.txt.
  VKT_RESULT GenReportCusSize(std::ostream& stream, const std::wstring& cusFolder) override;
  bool CreateEmptyDelta(const std::wstring& file) override;
  VKT_RESULT ExportDelta(const std::wstring& target) override;
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  std::optional<XCommandInfo> CommandChange(std::uint32_t op) const override;
  std::vector<std::uint32_t> CommandOps() const override;
  ChangeSides SidesOfChange(const _VKT_CMD_REQUEST& request) const override;

  // The writers of the exported shapes (the target file; media copies go
  // below "<export root>_Res").

  // ----- lifecycle ----------------------------------------------------------------------
  // New items are made by the category: always VKT_ERR_UNSUCCESSFUL.
  VKT_RESULT New(const std::wstring& file, const std::wstring& argument);

  bool IsNullResEnabled() const { return m_nullRes; }
  bool IsSortResource() const { return m_sortResource; }
  static bool IsTW3Mode();
  // Outside TW3 mode always; in TW3 mode when "ec" of the mode is "true"
  // (case ignored).
  static bool IsRecordInTW3(Side mode, const CXMelodyRecord& record) { return IsClientModeRecord(mode, record); }

  // ----- records ---------------------------------------------------------------------
  const std::map<std::wstring, std::int32_t>& GetStartNumbers() const { return m_startNumbers; }
  // The list name of a list type ("common", "install", "theme"); empty else.
  static std::wstring ListName(std::int32_t listType);
  // The start number of a list; 0 when the item has none.
  std::int32_t GetStartNumber(const std::wstring& listName) const;
  // Sorts the sequence by the active IDs in UTF-16 order.
  void SortRecords();

  // ----- media files ---------------------------------------------------------------------
  // The melody folder of the project for the mode (base, delta, or active:
  // delta when the item has a delta file); `out` unchanged on failure.
  VKT_RESULT GetMediaFolder(Side mode, std::wstring& out) const override;
  // The melody values of a reply record (its list type).
  void FillRecordInfo(const CXMelodyRecord& record, Side mode, _VKT_MELODY_ITEMINFO& info) const;

  // ----- commands ---------------------------------------------------------------------
  VKT_RESULT _saveCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getDataCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _setDataCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _syncRecordCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  // Applies a change list: all or nothing.
  VKT_RESULT SyncRecords(const _VKT_MELODY_SYNCINFO* entries, std::int32_t count);
  // The list type of a record element from its parent's "type"; 4 when unknown.
  static std::int32_t _GetXMLParentNodeType(XmlNode* recordElement);

  // ----- build (xmelodyitem_build.cpp, xmelodyitem_header.cpp) ----------------------------
  // The item build: up-to-date check, header, record .cus files, link.
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* languages,
                    CXCategory* languageCategory) override;
  VKT_RESULT _GenResCus(const CXMelodyRecord& record, const _VKT_BUILD_CONTEXT& context);
  VKT_RESULT _CreateResCus(const CXMelodyRecord& record, const _VKT_BUILD_CONTEXT& context, const std::wstring& cusPath);
  // A record's .cus file made and not yet written, or why it could not be
  // made (`ready` the failure, `mediaError` the text still to post).
  struct RecordCus {
    std::wstring id, path;
    std::string data;
    VKT_RESULT ready = VKT_SUCCESS;
    std::wstring mediaError;
  };
  // The checks and bytes of _GenResCus; nothing is posted yet.
  void _MakeResCus(const CXMelodyRecord& record, const _VKT_BUILD_CONTEXT& context, RecordCus& made);
  // The same for _CreateResCus, to the given path.
  VKT_RESULT _MakeResCusData(const CXMelodyRecord& record, const _VKT_BUILD_CONTEXT& context,
                             const std::wstring& cusPath, std::string& data);
  // Writes the made files side by side, then answers and reports each in
  // order as _GenResCus would; stops at the first failure or cancel.
  VKT_RESULT _WriteResCus(std::vector<RecordCus>& made);
  // What _GenResCus does once the file is written (`written`) or not.
  VKT_RESULT _EndResCus(const RecordCus& made, VKT_RESULT written);
  // IDs (read in the mode) of the records of a list type (0 all): enabled
  // ones in every mode, disabled ones in the base mode; the TW3 filter applies
  // IsRecordInTW3.
  VKT_RESULT GetMelodyRecordIDList(Side mode, int listType, std::vector<std::wstring>& ids, bool tw3Filter) const;
  // The IDs the header and the link number: with NULL_RES every record of
  // the list type; else the enabled ones whose conditions hold.
  VKT_RESULT _GetResIDListByCompileOption(Side mode, int listType, std::vector<std::wstring>& ids) const;
  using CXResBase::Link;
  // Writes the melody .cus file; VKT_SUCCESS_REBUILT or VKT_ERR_UNSUCCESSFUL.
  VKT_RESULT Link(_VKT_BUILD_CONTEXT* context, const std::wstring& target);
  VKT_RESULT _GetAllResCusSize(const _VKT_BUILD_CONTEXT& context, std::uint64_t& total, std::uint32_t& count);
  VKT_RESULT _FillResCusData(const _VKT_BUILD_CONTEXT& context, std::string& data, std::size_t dataAt,
                             std::size_t tableAt, std::uint64_t size);
  // <section>/<title>_melody_data.h from Template/melody_data_H.tmp, copied
  // to the data folder when it differs.
  VKT_RESULT GenHeader(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* languages);
  // One record's ID line with its guard; VKT_ERR_LOAD_FILE for an option
  // that does not parse.
  VKT_RESULT _GenIDDefine(Side mode, const CXMelodyRecord& record, std::int64_t number, std::string& line) const;
  std::int32_t GetStartNumber(std::int32_t listType) const;
  // "ad:/SOUND/<number>.<ext>"; answers its length, 0 when there is none.
  std::size_t GetMelodyURL(const std::wstring& id, std::wstring& out) const override;

  // ----- IXMediaItem ----------------------------------------------------------------------
  void AddCategoryRecordIDs(IdSet& ids) const override;

  // ----- the reader's parts (xmelodyitem_load.cpp) ---------------------------------------
  VKT_RESULT _LoadFileList(CXMelodyRecord& record, Side side, XmlNode* element, const std::wstring& prefix);
  VKT_RESULT _LoadCompileOpt(CXMelodyRecord& record, Side side, XmlNode* element);

 private:
  enum class Shape { kBase, kDelta, kActive, kTW3 };
  VKT_RESULT _LoadFile(bool delta, const std::wstring& file) override;
  std::string _FileText(bool delta) override { return _BuildText(delta ? Shape::kDelta : Shape::kBase, {}); }
  std::string _ExportText(bool tw3, const std::wstring& exportRoot) override {
    return _BuildText(tw3 ? Shape::kTW3 : Shape::kActive, exportRoot);
  }
  // The whole text of a shape; the active and TW3 shapes copy media below
  // `exportRoot` + "_Res".
  std::string _BuildText(Shape shape, const std::wstring& exportRoot);
  void _AppendList(Shape shape, std::int32_t listType, const std::wstring& exportRoot, std::string& text);
  // The project of the item (its own tree first, then the open solution).
  CXResBase* _FindProject() const;
  // The absolute folder "<relative folder>\melody" of a side (base or delta).
  bool _MelodyFolderOf(Side side, std::wstring& out) const;
  // Posts a status or error line of the reader; VKT_ERR_USER_CANCEL on cancel.
  static std::wstring _SectionFolder(const _VKT_BUILD_CONTEXT& context);
  std::wstring _HeaderName() const;
  // Sets the build error text, logs it; VKT_ERR_UNSUCCESSFUL.
  VKT_RESULT _FailRecord(const std::wstring& text);
  Side _LinkMode(const _VKT_BUILD_CONTEXT& context) const;
  // Whether a record has data in the link (and its ID in the link mode).
  bool _TakesPart(const CXMelodyRecord& record, const _VKT_BUILD_CONTEXT& context, std::wstring& id) const;
  // Whether a record without data keeps a numbered (empty) entry.
  bool _KeepsEntry(const CXMelodyRecord& record) const;

  std::map<std::wstring, std::int32_t> m_startNumbers;
  std::map<std::wstring, std::int32_t> m_listTypes;
  bool m_nullRes = true;
  bool m_sortResource = false;

 public:
  // The command table the dispatcher runs on.
  static XNodeCommands<CXMelodyItem> Commands();
};
