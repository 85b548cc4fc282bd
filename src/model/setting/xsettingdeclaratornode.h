// CXSettingDeclaratorNode: one named thing of a type: a struct or union
// member, an enum constant (type "enum", its value in a value child), or a
// variable. An array declarator holds its array node as its first child.
//
// It is saved in the member form (type, name, flags, input texts, comment,
// limits, mapping id, compile options) or, below an enum, in the
// enum-member form (type, name, comment). The form follows the first file,
// struct, union or enum above it, through any number of conditional blocks.
#pragma once

#include <vector>

#include "model/setting/xsettingfieldnode.h"

class CXSettingDeclaratorNode : public CXSettingFieldNode {
 public:
  CXSettingDeclaratorNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GetDisplayName() const override;
  std::wstring GenCode(bool flag) override;
  // _VKT_SETTING_DECLARATOR_NODEVALUE; false for an enum constant without
  // its value child and for an array without its array child.
  bool GetData(void* record) override;
  bool SetData(const void* record) override;
  bool Save(std::string& text, int level) override;
  bool LoadAttributes(XmlNode* element) override;
  bool IsArray() const override { return m_array; }
  // -1 without the array flag or without children; 0 when the first child
  // is no array node; else its number of dimensions.
  int GetArrayDimensionCount() const override;
  std::wstring GetArrayDimension(int index) const override;

  // Fills the list from the compile options; the number of options.
  int GetCompileOptions(std::vector<std::wstring>& options) const;
  // The C condition of the compile options; empty when there is none.
  std::wstring GetCompileCondition() const;
  const std::wstring& GetType() const { return m_type; }
  const std::wstring& GetName() const { return m_name; }
  bool IsEnumConstant() const { return m_type == L"enum"; }

 private:
  // kName, kType (renamed), kComment.
  static const Shape& _Shape();
  // Places in the shape: type and name open both element forms (the member
  // form writes its flags after them); the comment.
  static constexpr std::size_t kHeadFields = 2;
  static constexpr std::size_t kCommentField = 5;
  // The kind of the first file, struct, union or enum above; -1 for none.
  std::int32_t _OwnerKind() const;

  std::wstring m_type, m_name, m_comment;
  bool m_static = false, m_const = false, m_pointer = false, m_array = false, m_macro = false;
  std::wstring m_inputModule, m_inputParam, m_groupId, m_min, m_max, m_mappingId, m_co;
};
