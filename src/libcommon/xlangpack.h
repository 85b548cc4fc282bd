// CXLangPack: one language pack in memory. A pack is an INI file in the
// solution's "lang_pack" folder that selects what one build puts into the
// phone: the .cus file name, the string tables and the default one, the
// fonts, the input-method engines with the default writing language and the
// handwriting engines. The class knows nothing of the solution or the
// projects: callers give it the file's full path and interpret the names.
#pragma once

#include <string>
#include <vector>

class CXLangPack {
 public:
  CXLangPack() = default;
  virtual ~CXLangPack() = default;

  // True when the file exists. A missing file empties the .cus name, the
  // default string table and the lists (the default writing language stays)
  // and answers false.
  bool Load(const std::wstring& file);
  // Writes the pack to `file`, or to the file of the last Load when null.
  // The whole file is replaced at once (written to a temporary file and
  // renamed), so no stale key of a longer old list survives. False when the
  // file cannot be written (the old file then stays as it was) or when a
  // value holds a line break, which the INI form cannot carry.
  bool Save(const wchar_t* file = nullptr);

  const std::wstring& GetFileName() const { return m_fileName; }
  const std::wstring& GetCusFile() const { return m_cusFile; }
  const std::wstring& GetDefaultStringTable() const { return m_defaultStringTable; }
  const std::wstring& GetDefaultWritingLanguage() const { return m_defaultWritingLanguage; }
  void SetCusFile(const std::wstring& text) { m_cusFile = text; }
  void SetDefaultStringTable(const std::wstring& text) { m_defaultStringTable = text; }
  void SetDefaultWritingLanguage(const std::wstring& text) { m_defaultWritingLanguage = text; }

  // Get appends to `out` and answers its size afterwards; Set replaces the
  // list and answers the new count; Add appends; Remove drops the first entry
  // equal to the name (exact) and answers true also when there is none.
#define VKT_LANGPACK_LIST(NAME)                                       \
  std::size_t Get##NAME##List(std::vector<std::wstring>& out) const;  \
  std::size_t Set##NAME##List(const std::vector<std::wstring>& list); \
  bool Add##NAME(const std::wstring& name);                           \
  bool Remove##NAME(const std::wstring& name);
  // GetStringTableList, SetStringTableList, AddStringTable, RemoveStringTable;
  // the same for Font, IME and Handwriting.
  VKT_LANGPACK_LIST(StringTable)
  VKT_LANGPACK_LIST(Font)
  VKT_LANGPACK_LIST(IME)
  VKT_LANGPACK_LIST(Handwriting)
#undef VKT_LANGPACK_LIST

  // The key of list entry `index`: the prefix and at least two digits
  // ("String_Table_07", "String_Table_100").
  static std::wstring NumberedKey(const std::wstring& prefix, std::size_t index);

 private:
  std::wstring m_fileName;
  std::wstring m_cusFile;
  std::wstring m_defaultStringTable;
  std::wstring m_defaultWritingLanguage;
  std::vector<std::wstring> m_stringTables;
  std::vector<std::wstring> m_fonts;
  std::vector<std::wstring> m_imes;
  std::vector<std::wstring> m_handwritings;
};
