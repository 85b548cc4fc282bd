// CXSettingStructNode: "typedef struct <tag> { members } <declarator>;",
// guarded by its compile options when it has any. Members are declarators,
// possibly inside #ifdef/#ifndef blocks; a member with compile options of
// its own stands between its own guard lines.
#pragma once

#include <vector>

#include "model/setting/isettinglookup.h"
#include "model/setting/xsettingtypenode.h"

class CXSettingStructNode : public CXSettingTypeNode {
 public:
  CXSettingStructNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GenCode(bool flag) override;

  int GetCompileOptions(std::vector<std::wstring>& options) const;
  // The first direct member declarator of that name (exact), or null.
  CXSettingNode* FindMember(const std::wstring& name) const;
  // Appends the direct member declarators of that type; VKT_SUCCESS.
  VKT_RESULT GetDataTypeDeclarators(const std::wstring& typeName, std::vector<CXSettingNode*>& list) const;
  // Appends prefix + "\member" for every member, at any depth of nested
  // structs, with an array dimension that uses the #define (a whole
  // identifier); once per matching dimension. False when a member's type is
  // declared nowhere.
  bool GetDefineReference(const std::wstring& prefix, const std::wstring& define, std::vector<std::wstring>& list,
                          const ISettingLookup& lookup) const;

 private:
  // kName: the declarator; kMappingIdStart.
  static const Shape& _Shape();

  std::wstring m_tag, m_mappingIdStart, m_co;
};
