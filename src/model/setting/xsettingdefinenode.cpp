/*
 * Renders one #define line from an id, a token and a format name, which GetFormat first maps to an
 * index that GenCode switches on.
 */
#include "model/setting/xsettingdefinenode.h"

CXSettingDefineNode::CXSettingDefineNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingFieldNode(VKT_SETTING_NODE_DEFINE, _Shape(), parent, context) {}

int CXSettingDefineNode::GetFormat() const {
  static const wchar_t* const kFormats[] = {L"", L"string", L"wstring", L"char", L"wchar", L"numeric", L"macro"};
  // The position in kFormats is the Format value, for example "char" at 3 is kChar, so table, enum
  // and the bound 7 must change together.
  for (int i = 0; i < 7; ++i)
    if (m_format == kFormats[i]) return i;
  return kUnknown;
}

std::wstring CXSettingDefineNode::GetDisplayName() const { return L"#define " + m_id; }

std::wstring CXSettingDefineNode::GenCode(bool) {
  const std::wstring head = L"#define " + m_id;
  switch (GetFormat()) {
    case kNone: return head;
    case kString: return head + L" \"" + m_token + L"\"";
    case kWString: return head + L" L\"" + m_token + L"\"";
    case kChar: return head + L" '" + m_token + L"'";
    case kWChar: return head + L" L'" + m_token + L"'";
    case kNumeric: return head + L" (" + m_token + L")";
    case kMacro: return head + L" " + m_token;
    default: return {};
  }
}
