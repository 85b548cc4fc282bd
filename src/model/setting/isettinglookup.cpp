/*
 * Picks which setting lookup is in force and resolves a member path to the declarator it names. An
 * installed lookup wins over the open solution's category. Path resolution goes through the
 * virtual node and type lookups, so it works with whichever lookup it is called on.
 */
#include "model/setting/isettinglookup.h"

#include <vector>

#include "model/setting/xsettingnode.h"
#include "model/solution/xsolution.h"
#include "platform/text.h"

namespace {
ISettingLookup* g_installed = nullptr;
}

ISettingLookup* XSettingLookup() {
  if (g_installed) return g_installed;
  return dynamic_cast<ISettingLookup*>(CXSolution::GetSettingCate());
}

void XSettingSetLookup(ISettingLookup* lookup) { g_installed = lookup; }

CXSettingNode* ISettingLookup::FindInitializerValueDeclarator(const _VKT_SETTING_INITVALUEINFO& info) const {
  const CXSettingNode* initializer = GetNodeByHandle(info.initializer);
  if (!initializer || initializer->GetType() != VKT_SETTING_NODE_INITIALIZER) return nullptr;
  const CXSettingNode* type = GetDataTypeNode(initializer->GetText(CXSettingNode::Text::kType));
  const std::wstring path = plat::fromField(info.memberPath, 260);
  if (!type || path.empty() || path[0] != L'\\') return nullptr;
  std::vector<std::wstring> names;
  for (std::size_t at = 1;;) {
    const std::size_t next = path.find(L'\\', at);
    names.push_back(path.substr(at, next == std::wstring::npos ? std::wstring::npos : next - at));
    if (next == std::wstring::npos) break;
    at = next + 1;
  }
  // For "\b\a" the list is {b, a}. The reverse walk finds a in the initializer's type, then b in
  // the type of a; an empty name or a missing type gives null.
  CXSettingNode* member = nullptr;
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    if (name->empty()) return nullptr;
    if (member) type = GetDataTypeNode(member->GetText(CXSettingNode::Text::kType));
    if (!type) return nullptr;
    member = type->FindDeclarator(*name);
    if (!member) return nullptr;
  }
  return member;
}
