// CXSettingInitializerNode: one initialised C variable ("const type name =
// { values };") and, optionally, its mapping table (an array pairing an ID
// macro with every struct member, between a start and an end tag) and the
// mapping header that declares those IDs as an enum.
//
// Children: value nodes and #ifdef/#ifndef blocks. Data types are found
// through the global setting category (XSettingLookup).
#pragma once

#include <vector>

#include "model/setting/xsettingfieldnode.h"

class CXSettingInitializerNode : public CXSettingFieldNode {
 public:
  CXSettingInitializerNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GetDisplayName() const override;
  // The variable text, then "\r\n" and the mapping table when there is one.
  std::wstring GenCode(bool flag) override;
  // VKT_SETTING_INITIALIZER_DATA: the texts, the mapping header's full
  // path as the output file and the flags.
  bool GetData(void* record) override;
  bool SetData(const void* record) override;

  // Writes the mapping header; true without writing when mapping_path or
  // mapping_file is empty; false when the type is declared nowhere.
  bool GenMappingHeaderFile();
  // The first direct value child of that name, or null.
  CXSettingNode* GetValueByName(const std::wstring& name) const;

  // The values bound to the declarator among the direct values and inside
  // them (not inside #ifdef/#ifndef children); true.
  bool GetDeclaratorValues(std::uint32_t declarator, std::vector<CXSettingNode*>& list) const;
  // Puts the direct value bound to `moved` before the one bound to `target`.
  bool MoveValue(std::uint32_t moved, std::uint32_t target);
  // Replaces a renamed identifier throughout the values (whole identifiers).
  bool ReplaceValueText(const std::wstring& oldText, const std::wstring& newText);

  // ----- synchronisation with the declarations (xsettinginitializernode_sync.cpp) --------------
  // The value children follow the struct the type names, by position:
  // members without a value get one, values take their member's name.
  bool Sync();
  VKT_RESULT _SyncCreateStructValues(CXSettingNode* parent, CXSettingNode* member);
  VKT_RESULT _SyncCreateArrayValues(CXSettingNode* parent, CXSettingNode* member);
  // Hands a #define change to the values a member path ("\cfg\tab") names.
  bool SyncValueByPath(const std::wstring& path, const _VKT_SETTING_SYNCINFO& change);
  bool _SyncValueByPath(const std::wstring* rest, const std::wstring& name, const _VKT_SETTING_SYNCINFO& change);

  std::wstring _GenInitializerCode();
  std::wstring _GenMappingTableCode();

 private:
  // kName, kType (renamed), kMappingName.
  static const Shape& _Shape();

  std::wstring m_type, m_name, m_wpbFile, m_mappingType, m_mappingName, m_mappingMacro, m_mappingStart,
      m_mappingEnd, m_mappingPath, m_mappingFile;
  bool m_const = true, m_pointer = false, m_spare = false;
};
