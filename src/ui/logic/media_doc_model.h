// The melody and image editors' copy of one media item, without windows: the
// records in the item's order with their ID map, the item kind, the change
// list the save sends back, the record-tab lists and the save itself (own
// item, then the same-named items of the customer groups, then the other open
// editors of those items).
//
// Melody and image documents are one implementation; what differs (the
// client calls, the type folders, the image type names and convert formats,
// the field codes) is decided by the kind given at construction. Every model
// access goes through the client calls on the root handed in.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/client_calls_media.h"
#include "platform/noncopyable.h"
#include "ui/logic/record_list_logic.h"

class CXSolutionRoot;

namespace vkt::ui {

enum class MediaKind { Melody, Image };

// Item kinds: records of a base project only, or base and delta records.
inline constexpr int kMediaItemBase = 1;
inline constexpr int kMediaItemCustomer = 2;

// Record types of the melody records (image records are typed by name).
enum MediaRecordType : int {
  MEDIA_TYPE_SYSTEM = 1,
  MEDIA_TYPE_PREDEFINE = 2,
  MEDIA_TYPE_THEME = 3,
  MEDIA_TYPE_NONE = 4,
};

// Field codes of UpdateRecord.
enum MediaField : int {
  MEDIA_FIELD_ID = 1,
  MEDIA_FIELD_FILE = 2,
  MEDIA_FIELD_TYPE = 3,
  MEDIA_FIELD_TEXT_ID = 4,
  MEDIA_FIELD_DESCRIPTION = 5,
  MEDIA_FIELD_CLIENT_MODE = 6,
  MEDIA_FIELD_ADD_OPTION = 7,
  MEDIA_FIELD_REMOVE_OPTION = 8,
  MEDIA_FIELD_MOVE = 9,
  MEDIA_FIELD_CONVERT_FORMAT = 10,  // image documents only
};

// Record states (also the images of the record lists).
enum MediaRecordState : int {
  MEDIA_STATE_BASE = 1,
  MEDIA_STATE_BASE_OFF = 2,
  MEDIA_STATE_DELTA_ON_BASE = 3,
  MEDIA_STATE_DELTA_OFF = 4,
  MEDIA_STATE_PURE_DELTA = 5,
  MEDIA_STATE_DISABLED_BASE = 6,
  MEDIA_STATE_NONE = 7,
};

// The image type name whose records keep a text ID.
inline constexpr const wchar_t* kImageInstallType = L"install";
// The value a set client-mode flag travels as (the items test the first
// character for 1).
inline constexpr const wchar_t* kMediaClientModeOn = L"\x01";

// One half (base or delta) of a document record.
struct MediaHalf {
  std::wstring file;
  int type = MEDIA_TYPE_NONE;
  std::wstring typeName;       // image records
  std::wstring textId;
  std::wstring description;
  std::uint8_t clientMode = 0;
  std::deque<std::wstring> compileOptions;
  std::wstring convertFormat;  // image records: empty for no conversion
};

// One record of the document.
struct VKT_MEDIA_DOCRECORD {
  std::wstring ID;
  std::uint8_t disabled = 0;
  std::uint8_t modified = 0;
  MediaHalf base;
  MediaHalf delta;
};
using VKT_MELODY_DOCRECORD = VKT_MEDIA_DOCRECORD;
using VKT_IMAGE_DOCRECORD = VKT_MEDIA_DOCRECORD;

// A client record of either kind in one form (what AddRecord takes): the
// values of one side with the record's ID and its disabled flag.
struct MediaRecordData : MediaHalf {
  std::wstring id;
  std::uint8_t disabled = 0;
};
MediaRecordData MediaDataOf(const CVKTMelodyRecord& r);
MediaRecordData MediaDataOf(const CVKTImageRecord& r);

// One change-list entry: the action, then t1 (record or anchor ID), t2 (the
// value), t3 (empty) and t4 (the record mode as decimal text, empty for
// enable and disable).
struct MediaChange {
  std::uint32_t action = 0;
  std::wstring t1, t2, t3, t4;
  bool operator==(const MediaChange&) const = default;
};
using MediaChangeList = std::vector<MediaChange>;
std::vector<_VKT_MELODY_SYNCINFO> ToMelodySyncList(const MediaChangeList& changes);
std::vector<_VKT_IMAGE_SYNCINFO> ToImageSyncList(const MediaChangeList& changes);

// The folders below the media folder named `word` that hold `file` ("a\b\"
// for <...>/melody/a/b/x.mid), either separator accepted; empty when no
// component of the path is the word.
std::wstring MediaSubFolderOf(const std::wstring& file, const std::wstring& word);

// The string-table labels offered as text IDs: the global string category's
// (no-translation, then common labels), then the item's project's own when it
// is another category. `checkGlobal` / `checkProject`: a failing read of
// that category ends with false (ids as read so far).
bool MediaLabelIds(CXSolutionRoot* root, const std::wstring& itemNodePath, bool checkGlobal, bool checkProject,
                   std::vector<std::wstring>& ids);

class CXMediaDocModel : private plat::NonCopyable {
 public:
  explicit CXMediaDocModel(MediaKind kind);
  ~CXMediaDocModel();

  MediaKind Kind() const { return kind_; }
  // Stores the node path and fixes the item kind; the document is then
  // listed among the open media documents.
  void Open(const std::wstring& nodePath);
  const std::wstring& NodePath() const { return nodePath_; }
  int GetItemKind() const { return itemKind_; }
  // The side the item's edits go to: the delta side of a customer item.
  Side EditSide() const { return itemKind_ == kMediaItemCustomer ? Side::Delta : Side::Base; }

  bool LoadRecords(CXSolutionRoot* root);
  bool ClearRecords();
  // Appends one entry per listed record; mode Base "Default", Delta the
  // group's tab, Active "Active". Filter: none, "*" (modified records) or a part of the ID.
  bool GetRecordList(CXSolutionRoot* root, std::vector<DeltaListRecord>& out, Side mode,
                     const std::optional<std::wstring>& filter);
  bool FreeRecordList(std::vector<DeltaListRecord>& list) const;
  bool GetRecord(const std::wstring& id, VKT_MEDIA_DOCRECORD& out) const;
  bool ReadModelRecord(CXSolutionRoot* root, const std::wstring& itemPath, const std::wstring& id,
                       VKT_MEDIA_DOCRECORD& out) const;
  bool AddRecord(Side mode, const MediaRecordData& data);
  bool RemoveRecord(const std::wstring& id, Side mode);
  bool UpdateRecord(const std::wstring& id, Side mode, int field, const std::wstring& value);
  bool EnableRecord(const std::wstring& id);
  bool DisableRecord(const std::wstring& id);
  int IsRecordModified(const std::wstring& id) const;
  std::optional<Side> GetRecordMode(const std::wstring& id) const;
  int GetRecordState(const std::wstring& id) const;
  bool GetLabelList(CXSolutionRoot* root, std::vector<std::wstring>& ids) const;
  bool GetOptionMakList(CXSolutionRoot* root, std::list<std::wstring>& out) const;
  bool GetCOInputComment(CXSolutionRoot* root, const std::wstring& option, std::wstring& out) const;

  // The save: true when saved or nothing was to save. Only when every step
  // went through is the document clean; after a failure the change list and
  // the modified flag stay, and the next save sends each item only the
  // entries it has not taken yet.
  bool Save(CXSolutionRoot* root);
  bool RefreshRecords(CXSolutionRoot* root, const std::vector<std::wstring>& ids, Side mode);
  bool SyncCustomerItems(CXSolutionRoot* root, const std::wstring& project);
  bool SyncOpenViews(CXSolutionRoot* root, const std::wstring& project, const std::wstring& item);

  // The records in order, the start codes (image) and the change list.
  std::vector<std::wstring> Ids() const;
  const VKT_MEDIA_DOCRECORD* FindRecord(const std::wstring& id) const;
  const std::map<std::wstring, long>& StartCodes() const { return startCodes_; }
  const MediaChangeList& Changes() const { return changes_; }

  bool IsModified() const { return modified_; }
  void SetModified(bool modified);
  // Mirrors the modified flag to the window's document.
  std::function<void(bool)> onModified;
  // Runs after a successful save (the views clear their "*" marks).
  std::function<void()> onSaved;
  // Another document's save changed this item in the model: re-read the
  // records (the editor view's own reload when set). False stops that save.
  std::function<bool(const MediaChangeList&)> onSyncRecords;

 private:
  using Record = VKT_MEDIA_DOCRECORD;
  Record* find(const std::wstring& id) const;
  std::deque<std::unique_ptr<Record>>::iterator position(const Record* r);
  void insertOrdered(std::unique_ptr<Record> r);
  void append(std::uint32_t action, const std::wstring& t1, const std::wstring& t2, std::optional<Side> mode);
  void clearDelta(Record& r, bool options);
  bool switchBase(const std::wstring& id, bool disable);
  // The entries of a record added since the last save, removed now, leave
  // the list (see added_record_changes.h); false when it was not such a
  // record.
  bool dropAddedRecord(const std::wstring& id, Side mode);
  bool readStartCodes(CXSolutionRoot* root);
  // The same item of the default group's project (a customer item's base).
  std::wstring defaultItemPath() const;
  const wchar_t* word() const;
  int lastField() const;
  // The entries an item has not taken yet go to it; false when it refused.
  // `check`: a customer item only says whether it would follow (nothing
  // changes, nothing counts as sent).
  bool sendTo(CXSolutionRoot* root, const std::wstring& path, bool check = false);
  // The same item of the same project of every customer group that has an
  // item file of its own (the others read this item's file).
  std::vector<std::wstring> customerItems(CXSolutionRoot* root, const std::wstring& project) const;

  MediaKind kind_;
  std::wstring nodePath_;
  int itemKind_ = kMediaItemBase;
  std::deque<std::unique_ptr<Record>> records_;
  std::map<std::wstring, Record*> index_;
  std::map<std::wstring, long> startCodes_;
  MediaChangeList changes_;
  bool modified_ = false;
  // Per item path: how many entries of the change list it took; and whether
  // the own item was saved after its last entries.
  std::map<std::wstring, std::size_t> synced_;
  bool ownSaved_ = false;
};

// The open media documents (UI thread only); a saving document reaches the
// others through it.
class MediaDocRegistry {
 public:
  static void Add(CXMediaDocModel* doc);
  static void Remove(CXMediaDocModel* doc);
  static std::vector<CXMediaDocModel*> Documents();
};

}  // namespace vkt::ui
