// The label definitions of a string category: CLabelData (one label) and
// CLabelList (the ordered labels of one list type, "common" or "nt").
//
// The list order (`ids`) is the order of the generated label numbers and of
// every list the editors receive, so it must stay the same in the category
// and in its language items. With VKT.INI [FEATURE] SORT_RESOURCE = "1" it
// is the ordinal order of the IDs (Sort); otherwise the order of the file
// and of insertion.
//
// Sides: 1 base, 2 customize, 3 active, as CXResRecord's modes.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "libcommon/lang_id.h"  // LangId_hasSegment, LangId_replaceSegment
#include "libcommon/vkt_result.h"
#include "model/core/xresrecord.h"
#include "platform/noncopyable.h"

// One label definition. Its ID is the key under which its list holds it; the
// record's own ID stays empty. Description is the attribute "description" of
// each side; compile options are the record's option sets.
class CLabelData : public CXResRecord {
 public:
  CLabelData() = default;
  ~CLabelData() override;

  // Sample values of the "%d", "%02d", "%.2f" of a string (both sides).
  std::vector<std::wstring> stringParams;
  // The ID of the label this label refers to (both sides).
  std::wstring refId;
};

class CLabelKeys;

class CLabelList : private plat::NonCopyable {
 public:
  // Reads SORT_RESOURCE from VKT.INI in the program folder.
  CLabelList();
  explicit CLabelList(bool sortEnabled);
  ~CLabelList();

  const std::wstring& GetStart() const { return m_start; }
  bool SetStart(const std::wstring& start);
  std::size_t GetCount() const { return m_ids.size(); }
  // Null when the index is not below the count.
  const std::wstring* GetIdAt(std::size_t index) const;
  const std::vector<std::wstring>& GetIds() const { return m_ids; }
  // The store keys of GetIds, made when first asked after a change of the
  // IDs or their order and kept for every item that loads meanwhile.
  const CLabelKeys& GetKeys() const;
  bool HasLabel(std::wstring_view id) const;
  bool IsSortEnabled() const { return m_sortEnabled; }
  // The definition, or null.
  CLabelData* GetLabel(std::wstring_view id) const;

  // False when the ID is empty or present; else a new empty label at the end.
  bool AddLabel(const std::wstring& id);
  // With sorting on the new ID goes before the anchor (after it with
  // `after`), at the front for an empty anchor; with sorting off at the end.
  // False, nothing created, when a non-empty anchor is absent and when the
  // new ID is empty or present already (an ID is never held twice).
  bool InsertLabel(const std::wstring& newId, const std::wstring& anchorId, bool after);
  bool RemoveLabel(const std::wstring& id);
  // The label keeps its place and data under the new ID. False when the old
  // ID is absent or the new one empty or present already.
  bool RenameLabel(const std::wstring& newId, const std::wstring& oldId);
  bool Clear();
  // Sorts the IDs by UTF-16 code units when sorting is on.
  bool Sort();

  // Appends IDs in list order: Base those without customize data (disabled
  // labels included), Delta those with, Active all. Answers the list's size.
  std::size_t GetIdList(Side side, std::vector<std::wstring>& out) const;
  std::size_t GetDisabledIdList(std::vector<std::wstring>& out) const;

  bool GetDescription(Side side, std::wstring_view id, std::wstring& out) const;
  bool SetDescription(Side side, std::wstring_view id, const std::wstring& text);
  bool GetRefId(std::wstring_view id, std::wstring& out) const;
  bool SetRefId(std::wstring_view id, const std::wstring& text);
  // Appends, in ID order, every label whose refId equals the text.
  bool FindLabelsByRefId(std::wstring_view text, std::vector<CLabelData*>& out) const;
  bool GetStringParams(std::wstring_view id, std::vector<std::wstring>& out) const;
  bool ClearStringParams(std::wstring_view id);
  bool AddStringParam(std::wstring_view id, const std::wstring& text);
  std::size_t GetCompileOptionList(Side side, std::wstring_view id, std::vector<std::wstring>& out) const;
  bool AddCompileOption(Side side, std::wstring_view id, const std::wstring& option);
  bool RemoveCompileOption(Side side, std::wstring_view id, const std::wstring& option);
  bool LabelHasBase(std::wstring_view id) const;
  bool LabelHasDelta(std::wstring_view id) const;
  bool IsLabelDisabled(std::wstring_view id) const;
  // False for an absent ID and for a label with customize data.
  bool SetLabelDisabled(std::wstring_view id, bool disabled);

  // Layout renames and deletes: the labels (and reference IDs) whose segment
  // after the prefix is the whole old text. A renamed ID that another label
  // holds already is left as it is.
  bool ReplaceIdSegment(const std::wstring& oldText, const std::wstring& newText);
  bool RemoveIdSegment(const std::wstring& text);

 private:
  std::ptrdiff_t indexOf(std::wstring_view id) const;

  // Every change of m_ids ends with this.
  void idsChanged() { m_keys.reset(); }

  std::wstring m_start;
  std::vector<std::wstring> m_ids;
  mutable std::unique_ptr<const CLabelKeys> m_keys;
  // Found by hash (every load, save and edit looks labels up by ID many
  // times); the ID order, where one is asked for, is sorted when asked.
  struct IdHash {
    using is_transparent = void;
    std::size_t operator()(std::wstring_view id) const { return std::hash<std::wstring_view>{}(id); }
  };
  struct IdEqual {
    using is_transparent = void;
    bool operator()(std::wstring_view a, std::wstring_view b) const { return a == b; }
  };
  std::unordered_map<std::wstring, std::unique_ptr<CLabelData>, IdHash, IdEqual> m_labels;
  bool m_sortEnabled = false;
};

// VKT.INI [FEATURE] SORT_RESOURCE is "1".
bool LangIsSortResource();

// A VKT.INI value of the string kind, as CXResBase::ReadIniValue answers it
// (nullptr: the program folder's VKT.INI). [LANG] WCCODE, [BUILD] NULL_RES
// and [FEATURE] SORT_RESOURCE come from the thread's CLangIniSnapshot while
// one lives; everything else, and everything without one, from the file.
VKT_RESULT LangReadIniValue(const std::wstring& section, const std::wstring& key, std::wstring& out);

// Those three values read once for a category's load: every item of a
// large table used to read the file four times. Made on the stack around
// one load (which writes no INI); a snapshot inside another reuses the
// outer one.
class CLangIniSnapshot : private plat::NonCopyable {
 public:
  struct Value {
    VKT_RESULT result;
    std::wstring text;
  };

  CLangIniSnapshot();
  // Serves this thread with the values that serve another (Active() there,
  // which outlives this one): a helper thread of a load reads no INI file.
  explicit CLangIniSnapshot(const Value* shared);
  ~CLangIniSnapshot();

  // The values serving this thread; null when no snapshot lives.
  static const Value* Active();

 private:
  friend VKT_RESULT LangReadIniValue(const std::wstring&, const std::wstring&, std::wstring&);
  bool m_owner = false;  // this one set the thread's values (made or shared)
  Value m_values[3];
};
