// CXSettingTypeNode: a setting node that declares a C type: a typedef, a
// struct, an enum or a union. Each names its type by a declarator and may
// carry a "display" text that the tree shows instead of the keyword and the
// type's name.
#pragma once

#include <cstddef>
#include <string>

#include "model/setting/xsettingfieldnode.h"

class CXSettingTypeNode : public CXSettingFieldNode {
 public:
  // The display text; without one, the keyword, two spaces and the shown
  // name (the tag of a struct or enum, the declarator of the others).
  std::wstring GetDisplayName() const override;

 protected:
  // `shownName` is the member the display name falls back to.
  CXSettingTypeNode(std::int32_t kind, const Shape& shape, const wchar_t* keyword,
                    std::wstring CXSettingFieldNode::*shownName, CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
      : CXSettingFieldNode(kind, shape, parent, context), m_keyword(keyword), m_shownName(shownName) {}

  // The rows every type's shape holds: the declarator (required, the node's
  // name) and the display text, in the fields of the kind's record.
  template <typename Record>
  static constexpr Field DeclaratorField() {
    return {.member = Member(&CXSettingTypeNode::m_declarator), .attribute = L"declarator", .rule = Rule::kRequired,
            .offset = offsetof(Record, declarator), .units = 260, .text = Text::kName};
  }
  template <typename Record>
  static constexpr Field DisplayField() {
    return {.member = Member(&CXSettingTypeNode::m_display), .attribute = L"display",
            .offset = offsetof(Record, display), .units = 256};
  }

  std::wstring m_declarator, m_display;

 private:
  const wchar_t* m_keyword;
  std::wstring CXSettingFieldNode::*m_shownName;
};
