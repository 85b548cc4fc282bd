/*
 * Ties each named value of a struct initializer to the struct's member of the same name by storing
 * that member's node id in the value. BindTree picks the struct-typed initializers and hands them
 * to InitializerStructValues; conditional blocks are followed through IfValues and ElseValues, and
 * a member that is itself a struct leads down through StructMemberValues. These methods recurse
 * into one another and share m_members, whose cached node pointers hold only while the nodes
 * exist.
 */
#include "model/setting/xsettingbinding.h"

#include <vector>

#include "libcommon/commlog.h"
#include "model/setting/xsettingtree.h"
#include "model/setting/xsettingvaluenode.h"

namespace {

const wchar_t* const kStruct = L"_InitializerStructValueAfterLoad()";
using Text = CXSettingNode::Text;

bool isBranch(std::int32_t kind) { return kind == VKT_SETTING_NODE_IFDEF || kind == VKT_SETTING_NODE_IFNDEF; }

}  // namespace

// A struct gets its index entry on the first request even if it has no declarators, so it is
// scanned once. Since try_emplace does not overwrite, the first declarator of a repeated name
// stays.
CXSettingNode* XSettingBinder::memberOf(const CXSettingNode* structNode, const std::wstring& name) {
  auto [at, fresh] = m_members.try_emplace(structNode);
  if (fresh) {
    for (std::size_t i = 0; i < structNode->GetChildCount(); ++i) {
      CXSettingNode* child = structNode->GetChild(i);
      if (child->GetType() == VKT_SETTING_NODE_DECLARATOR) at->second.try_emplace(child->GetText(Text::kName), child);
    }
  }
  const auto member = at->second.find(name);
  return member == at->second.end() ? nullptr : member->second;
}

// The node must be a value node, because the cast is unchecked; each caller tests the kind first.
VKT_RESULT XSettingBinder::_BindValue(CXSettingNode* node, CXSettingNode* structNode) {
  auto* value = static_cast<CXSettingValueNode*>(node);
  const std::wstring name = value->GetDisplayName();
  const std::wstring structName = structNode->GetText(Text::kName);
  if (name.empty()) return VKT_ERR_UNSUCCESSFUL;
  CXSettingNode* member = memberOf(structNode, name);
  if (!member) return VKT_ERR_UNSUCCESSFUL;
  value->SetDeclarator(member->GetId());
  VKT_LOG(VKT_LOG_DEBUG, kStruct, L"struct %ws::%ws %x", structName, name, member->GetId());
  const std::wstring typeName = member->GetText(Text::kType);
  CXSettingNode* type = m_types(typeName);
  // The id is already stored here, so an unknown member type costs only the descent into the child
  // values and still counts as success.
  if (!type) {
    VKT_LOG(VKT_LOG_DEBUG, kStruct, L"Cannot find data-type %ws of struct %ws::%ws", typeName, structName, name);
    return VKT_SUCCESS;
  }
  if (type->GetType() == VKT_SETTING_NODE_STRUCT) return StructMemberValues(value, type);
  return VKT_SUCCESS;
}

VKT_RESULT XSettingBinder::InitializerStructValues(CXSettingNode* initializer, CXSettingNode* structNode) {
  for (std::size_t i = 0; i < initializer->GetChildCount(); ++i) {
    CXSettingNode* child = initializer->GetChild(i);
    VKT_RESULT result = VKT_SUCCESS;
    if (child->GetType() == VKT_SETTING_NODE_VALUE)
      result = _BindValue(child, structNode);
    else if (isBranch(child->GetType()))
      result = IfValues(child, structNode);
    if (result != VKT_SUCCESS) return result;
  }
  return VKT_SUCCESS;
}

// For an item, an unnamed child with a dimension and children is an array element, so the walk
// re-enters with the same struct: in { [0] = { x, y } } both x and y bind to the element type's
// members. Other unnamed values are passed over.
VKT_RESULT XSettingBinder::StructMemberValues(CXSettingNode* value, CXSettingNode* structNode) {
  for (std::size_t i = 0; i < value->GetChildCount(); ++i) {
    CXSettingNode* child = value->GetChild(i);
    if (child->GetType() != VKT_SETTING_NODE_VALUE) continue;
    auto* member = static_cast<CXSettingValueNode*>(child);
    VKT_RESULT result = VKT_SUCCESS;
    if (!member->GetDisplayName().empty()) {
      result = _BindValue(child, structNode);
    } else if (!m_item) {
      result = VKT_ERR_UNSUCCESSFUL;
    } else if (!member->GetDim().empty() && member->GetChildCount() > 0) {
      // An element of an array of structs.
      result = StructMemberValues(child, structNode);
    }
    if (result != VKT_SUCCESS) return result;
  }
  return VKT_SUCCESS;
}

VKT_RESULT XSettingBinder::IfValues(CXSettingNode* branch, CXSettingNode* structNode) {
  return _BranchValues(branch, structNode, true);
}

// An #else inside an #else is refused like any other kind.
VKT_RESULT XSettingBinder::ElseValues(CXSettingNode* branch, CXSettingNode* structNode) {
  return _BranchValues(branch, structNode, false);
}

VKT_RESULT XSettingBinder::_BranchValues(CXSettingNode* branch, CXSettingNode* structNode, bool allowElse) {
  for (std::size_t i = 0; i < branch->GetChildCount(); ++i) {
    CXSettingNode* child = branch->GetChild(i);
    const std::int32_t kind = child->GetType();
    // Starting from failure refuses each kind not matched below, whereas InitializerStructValues
    // skips such children. An #ifdef nested in an #else goes through IfValues and may therefore
    // have an #else of its own.
    VKT_RESULT result = VKT_ERR_UNSUCCESSFUL;
    if (kind == VKT_SETTING_NODE_VALUE)
      result = _BindValue(child, structNode);
    else if (isBranch(kind))
      result = IfValues(child, structNode);
    else if (allowElse && kind == VKT_SETTING_NODE_ELSE)
      result = ElseValues(child, structNode);
    if (result != VKT_SUCCESS) return result;
  }
  return VKT_SUCCESS;
}

VKT_RESULT XSettingBinder::BindTree(CXSettingTree* tree, const wchar_t* function, bool& stopped) {
  // Set first so that each early return reports a stopped walk; only reaching the end clears it.
  stopped = true;
  if (!tree) return VKT_ERR_UNSUCCESSFUL;
  std::vector<CXSettingNode*> initializers;
  tree->GetInitializerNodes(initializers);
  VKT_RESULT result = VKT_SUCCESS;
  for (CXSettingNode* initializer : initializers) {
    const std::wstring typeName = initializer->GetText(Text::kType);
    CXSettingNode* type = m_types(typeName);
    if (!type) {
      VKT_LOG(VKT_LOG_DEBUG, function, L"Can't find data-type node:%ws", typeName);
      return VKT_ERR_UNSUCCESSFUL;
    }
    // Skipping leaves result as it was: a failed struct followed by a u8 initializer still returns
    // the failure, with stopped false.
    if (type->GetType() != VKT_SETTING_NODE_STRUCT) continue;
    result = InitializerStructValues(initializer, type);
    if (result == VKT_SUCCESS) continue;
    if (m_item) {
      VKT_LOG(VKT_LOG_DEBUG, function, L"Load struct data-type node failed!:%ws", typeName);
      return result;
    }
    VKT_LOG(VKT_LOG_DEBUG, function, L"Setting Category InitializerValueAfterLoad data-type %ws filed!", typeName);
  }
  stopped = false;
  return result;
}
