// CXImageItem: one image item (level 5, category type 3, a child of an image
// category). Its records are grouped by image type; every type has a start
// code and the types form the item's type map. A record names its picture by
// its "file" value below the project's image folder.
//
// Stored media names keep "\" ("COMMON\a.bmp"); existing media are found
// without regard to case; names with ".." parts or an absolute form are
// refused, so no delete, copy or export reaches outside the project.
//
// Sources: ximageitem.cpp (construction, order, rename, type map, media
// location), ximageitem_file.cpp (the file reader and writers, exports),
// ximageitem_cmd.cpp (commands and queries), ximageitem_sync.cpp (change
// lists), ximageitem_report.cpp (the report page).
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
#include "model/media/vkt_image_records.h"
#include "model/media/vkt_media_sync.h"
#include "model/media/xmediaitembase.h"
#include "model/media/xmediarecorditem.h"

struct XmlNode;

inline constexpr std::uint32_t VKT_IMAGE_RECORD_BYTES = sizeof(_VKT_IMAGE_RECORDINFO);

class CXImageItem;

// The image kind of the record-list frame: records grouped by type name.
struct XImageKind {
  using Item = CXImageItem;
  using Record = CXImageRecord;
  using ListType = std::wstring;
  using Info = _VKT_IMAGE_RECORDINFO;
  static constexpr XMediaKindTraits kTraits{L"customize", L"image", true, true, true, true, false,
      {L"Load item file %s fail!%s", L"Load customize item file %s fail!%s"}};
  // The change lists (XMediaSyncCopy): actions 1 to 15; an image keeps its
  // whole file name in "file", and its customize file list stays as it is
  // when a new file takes another extension.
  using SyncEntry = _VKT_IMAGE_SYNCINFO;
  static constexpr WCHAR (SyncEntry::*kSyncValue)[256] = &SyncEntry::text1;
  static constexpr WCHAR (SyncEntry::*kSyncSide)[256] = &SyncEntry::text3;
  static constexpr std::uint32_t kLastSyncAction = SYNC_SET_CONVERT_FORMAT;
  static constexpr bool kSyncSplitsPath = false;
  static constexpr bool kSyncRenamesDeltaFiles = false;
};

class CXImageItem : public CXMediaRecordItem<XImageKind> {
 public:
  using TypeMap = std::map<std::wstring, std::int32_t, CXUtf16Less>;

  CXImageItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext);

  // ----- CXResBase operations --------------------------------------------------------------
  VKT_RESULT Load(const std::wstring& file) override;
  // Both build forms write nothing and answer VKT_SUCCESS: no image .cus is
  // made in-process, and the project then links without an image block.
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* nameList) override;
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* languages,
                    CXCategory* languageCategory) override;
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  // The page "image.html" in the context's delta folder (else its base
  // folder); stops at a record whose picture cannot be found.
  VKT_RESULT GenReport(std::wstring& outFile) override;
  VKT_RESULT GenReportCusSize(std::ostream& stream, const std::wstring& cusFolder) override;
  bool CreateEmptyDelta(const std::wstring& file) override;
  VKT_RESULT ExportDelta(const std::wstring& file) override;
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  std::optional<XCommandInfo> CommandChange(std::uint32_t op) const override;
  std::vector<std::uint32_t> CommandOps() const override;
  ChangeSides SidesOfChange(const _VKT_CMD_REQUEST& request) const override;

  // ----- IXMediaItem --------------------------------------------------------------------------
  void AddCategoryRecordIDs(IdSet& ids) const override;
  VKT_RESULT GetMediaFolder(Side mode, std::wstring& out) const override;

  // ----- records and types ---------------------------------------------------------------------
  const TypeMap& GetTypeMap() const { return m_types; }
  bool IsGrouped() const { return m_grouped; }
  // The start code of a type; -1 when the map has none.
  std::int32_t _getStartCode(const std::wstring& type) const;
  // Active "path", then active ID, by UTF-16 code units.
  static bool RecordLess(const CXImageRecord* a, const CXImageRecord* b);
  void SortRecords();
  VKT_RESULT GetImageRecordIDList(Side mode, const std::wstring& typeName, std::vector<std::wstring>& ids,
                                  bool clientModeFilter) const;
  // True when a type of that name may start there: its range (the group
  // size, never below the loader's spacing) overlaps no other type's.
  bool _IsTypeRangeFree(const std::wstring& name, std::int32_t start) const;

  // ----- media files -----------------------------------------------------------------------------
  // The image values of a reply record (its type).
  void FillRecordInfo(const CXImageRecord& record, Side mode, _VKT_IMAGE_RECORDINFO& info) const;

  // ----- commands ---------------------------------------------------------------------------
  VKT_RESULT _getStartCodeListCMD(void* reply, std::uint32_t replySize);
  VKT_RESULT _addTypeMapCMD(_VKT_CMD_REQUEST* request);
  VKT_RESULT _updateTypeMapCMD(_VKT_CMD_REQUEST* request);
  VKT_RESULT _deleteTypeMapCMD(_VKT_CMD_REQUEST* request);
  // Applies a change list: all or nothing.
  VKT_RESULT SyncRecords(const _VKT_IMAGE_SYNCINFO* entries, std::int32_t count);

 private:
  enum class Shape { kBase, kDelta, kActive, kTW3 };
  VKT_RESULT _LoadFile(bool delta, const std::wstring& file) override;
  std::string _ExportText(bool tw3, const std::wstring& exportRoot) override {
    return _BuildText(tw3 ? Shape::kTW3 : Shape::kActive, exportRoot);
  }
  // Fix-up of three lists at 0 and the overlap check after a file read.
  VKT_RESULT _CheckStartCodes(const std::wstring& file);
  std::string _FileText(bool delta) override { return _BuildText(delta ? Shape::kDelta : Shape::kBase, {}); }
  std::string _BuildText(Shape shape, const std::wstring& exportRoot);
  void _AppendList(Shape shape, const std::wstring& type, bool first, const std::wstring& exportRoot,
                   std::string& text);
  bool _MediaFolderOf(Side side, std::wstring& out) const;
  CXResBase* _FindProject() const;

  bool m_grouped = false;
  TypeMap m_types;
  // The types the base file lists: a customer project's customize file
  // cannot take them away or rename them (the base file lists them again).
  std::set<std::wstring, CXUtf16Less> m_baseTypes;
  std::int32_t m_spacing = 100;
  bool m_sortResource = false;

 public:
  // The command table the dispatcher runs on.
  static XNodeCommands<CXImageItem> Commands();
};
