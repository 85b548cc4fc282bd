// The record classes of the categories: theme sources, view definitions,
// melodies, images and boot pictures, all of them CXResRecord with at most a
// list type of their own; the theme group, a record that holds the records
// of one theme; and the media kind of a file name.
//
// Media kinds (shared with GetMediaFileExt): 1 bmp, 2 gif, 3 png, 4 jpg,
// 5 mp1, 6 mp2, 7 mp3, 8 aac, 9 amr, 10 wav, 11 mid, 12 imy, 13 wma, 14 wmv,
// 15 mp4, 16 3gp; 0 for any other extension.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "libcommon/vkt_result.h"
#include "model/core/xresrecord.h"

// The media kind of a file name by the extension after its last ".",
// compared without regard to case. VKT_SUCCESS with the kind (0 for an
// extension outside the table); VKT_ERR_LOAD_FILE for a null name or a name
// without "." (the kind is then left as it was).
VKT_RESULT GetMediaType(const wchar_t* fileName, std::uint16_t& kind);
VKT_RESULT GetMediaType(std::wstring_view fileName, std::uint16_t& kind);

// Melody list types.
inline constexpr std::int32_t XMELODY_TYPE_COMMON = 1;
inline constexpr std::int32_t XMELODY_TYPE_INSTALL = 2;
inline constexpr std::int32_t XMELODY_TYPE_THEME = 3;
inline constexpr std::int32_t XMELODY_TYPE_NOT_SET = 4;

class CXThemeRecord : public CXResRecord {
 public:
  ~CXThemeRecord() override;
};

class CXVDDRecord : public CXResRecord {
 public:
  ~CXVDDRecord() override;
};

// The media kind of a record's file: of the given name, or with null of the
// record's active "file" attribute (VKT_ERR_UNSUCCESSFUL when it has none).
// Shared by the melody, image and boot records.
VKT_RESULT XGetRecordMediaType(const CXResRecord& record, const wchar_t* fileName, std::uint16_t& kind);

class CXBootRecord : public CXResRecord {
 public:
  // The record-list type index read with the record (0 for the list "img").
  explicit CXBootRecord(std::int32_t listType = 0) : m_nListType(listType) {}
  ~CXBootRecord() override;

  std::int32_t GetListType() const { return m_nListType; }
  void SetListType(std::int32_t listType) { m_nListType = listType; }

  VKT_RESULT GetMediaType(const wchar_t* fileName, std::uint16_t& kind) const {
    return XGetRecordMediaType(*this, fileName, kind);
  }

 private:
  std::int32_t m_nListType;
};

class CXMelodyRecord : public CXResRecord {
 public:
  ~CXMelodyRecord() override;

  // The list type (1 common, 2 install, 3 theme, 4 not set) of a side:
  // Base the base; Delta the delta, or base when the delta is not set; Active the
  // delta when HasDelta and it is set, else base; any other Both.
  std::int32_t GetType(Side mode) const;
  std::int32_t GetBaseType() const { return m_nBaseType; }
  std::int32_t GetDeltaType() const { return m_nDeltaType; }
  void SetBaseType(std::int32_t type) { m_nBaseType = type; }
  void SetDeltaType(std::int32_t type) { m_nDeltaType = type; }

  VKT_RESULT GetMediaType(const wchar_t* fileName, std::uint16_t& kind) const {
    return XGetRecordMediaType(*this, fileName, kind);
  }

 private:
  std::int32_t m_nBaseType = XMELODY_TYPE_NOT_SET;
  std::int32_t m_nDeltaType = XMELODY_TYPE_NOT_SET;
};

class CXImageRecord : public CXResRecord {
 public:
  ~CXImageRecord() override;

  // The type name (the entry of the image item's type map) of a side, as
  // CXMelodyRecord::GetType with an empty name for "not set"; any other mode
  // gives an empty name.
  std::wstring GetType(Side mode) const;
  void GetType(std::wstring& type, Side mode) const { type = GetType(mode); }
  const std::wstring& GetBaseType() const { return m_strBaseType; }
  const std::wstring& GetDeltaType() const { return m_strDeltaType; }
  void SetBaseType(std::wstring_view type) { m_strBaseType = type; }
  void SetDeltaType(std::wstring_view type) { m_strDeltaType = type; }

  VKT_RESULT GetMediaType(const wchar_t* fileName, std::uint16_t& kind) const {
    return XGetRecordMediaType(*this, fileName, kind);
  }

 private:
  std::wstring m_strBaseType;
  std::wstring m_strDeltaType;
};

// The records of one theme of a theme item. Its own attributes carry the
// theme: base "name" and "option" (the build flag), delta "option". It owns
// its records, keeps them in a map by ID and lists their IDs in the group's
// order (the order of writing, listing and building). Every record
// operation goes by ID; an ID the group does not hold answers false, 0 or
// null and changes nothing.
class CXThemeGroup : public CXResRecord {
 public:
  CXThemeGroup() = default;
  // A copy holds copies of the records.
  CXThemeGroup(const CXThemeGroup& other);
  CXThemeGroup& operator=(const CXThemeGroup& other);
  ~CXThemeGroup() override;

  // Takes the record under its ID (its "id"). Refuses (false, the record is
  // dropped) an empty ID and an ID the group already holds. Index -1 or one
  // not below the count appends the ID to the list; a smaller index inserts
  // it at that position.
  bool AddRecord(std::unique_ptr<CXThemeRecord> record, int index = -1);
  // Removes the ID from the list and the map and destroys the record.
  bool RemoveRecord(std::wstring_view id);
  // Sorts the ID list in UTF-16 ordinal order (the loader's order).
  void SortRecordIDs();

  int GetRecordCount() const { return static_cast<int>(m_listIDs.size()); }
  const std::vector<std::wstring>& GetRecordIDList() const { return m_listIDs; }
  CXThemeRecord* GetRecord(std::wstring_view id);
  const CXThemeRecord* GetRecord(std::wstring_view id) const;

  // The record at that position of the ID list; false past the end.
  bool GetRecordAttributeAt(int index, Side mode, std::wstring_view name, std::wstring& value) const;
  // Reads with the fallback on: in Delta a name missing on the delta side
  // gives the base value. False (value emptied) when nothing was found.
  bool GetRecordAttribute(std::wstring_view id, Side mode, std::wstring_view name, std::wstring& value) const;
  bool SetRecordAttribute(std::wstring_view id, Side mode, std::wstring_view name, std::wstring_view value);
  bool RemoveRecordAttribute(std::wstring_view id, Side mode, std::wstring_view name);
  bool HasRecord(std::wstring_view id) const;
  bool RecordHasBase(std::wstring_view id) const;
  bool RecordHasDelta(std::wstring_view id) const;
  // The record's insert-after ID; null when the group does not hold the ID.
  const std::wstring* GetRecordInsertAfter(std::wstring_view id) const;
  bool IsRecordDisabled(std::wstring_view id) const;
  bool RecordHasCompileOption(std::wstring_view id, Side mode, std::wstring_view option) const;
  std::size_t GetRecordCompileOptionCount(std::wstring_view id, Side mode) const;
  // Empties `list` first, also for an ID the group does not hold.
  std::size_t GetRecordCompileOptionList(std::wstring_view id, Side mode, std::vector<std::wstring>& list) const;
  bool AddRecordCompileOption(std::wstring_view id, Side mode, std::wstring_view option, int value = 1);
  // True whether or not the record had the option.
  bool RemoveRecordCompileOption(std::wstring_view id, Side mode, std::wstring_view option);

 private:
  std::vector<std::wstring> m_listIDs;
  std::map<std::wstring, std::unique_ptr<CXThemeRecord>, CXUtf16Less> m_mapRecords;
};
