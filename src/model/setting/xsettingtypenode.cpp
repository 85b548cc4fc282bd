/*
 * Picks a type node's label, such as "union  U1" without a display text.
 */
#include "model/setting/xsettingtypenode.h"

std::wstring CXSettingTypeNode::GetDisplayName() const {
  return m_display.empty() ? m_keyword + std::wstring(L"  ") + this->*m_shownName : m_display;
}
