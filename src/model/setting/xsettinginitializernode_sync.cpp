// CXSettingInitializerNode: the values of an initializer follow its struct.
#include <memory>

#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/setting/isettinglookup.h"
#include "model/setting/xsettingnode_kind.h"
#include "model/setting/xsettinginitializernode.h"
#include "model/setting/xsettingvaluenode.h"

namespace {

const wchar_t* const kSync = L"CXSettingInitializerNode::Sync()";

CXSettingNode* syncDataType(const std::wstring& name) {
  const ISettingLookup* lookup = XSettingLookup();
  return lookup ? lookup->FindDataTypeNode(name) : nullptr;
}

}  // namespace

VKT_RESULT CXSettingInitializerNode::_SyncCreateStructValues(CXSettingNode* parent, CXSettingNode* member) {
  return CXSettingValueNode::CreateStructMemberValue(parent, GetContext(), member);
}

VKT_RESULT CXSettingInitializerNode::_SyncCreateArrayValues(CXSettingNode* parent, CXSettingNode* member) {
  return CXSettingValueNode::CreateArrayValue(parent, GetContext(), member);
}

bool CXSettingInitializerNode::Sync() {
  CXSettingNode* type = syncDataType(m_type);
  if (!type) return false;
  // A type that is no struct has no members to follow, which counts as success.
  if (!XSettingIsStruct(type)) return true;
  const std::size_t members = type->GetChildCount();
  const std::size_t values = GetChildCount();
  // Works strictly by index. With 3 members and 1 value, i = 0 updates the existing value while 1
  // and 2 get new ones; the value count was read before the loop, so additions do not move that
  // boundary. Values beyond the last member are not visited, and an early return keeps the changes
  // made so far.
  for (std::size_t i = 0; i < members; ++i) {
    CXSettingNode* member = type->GetChild(i);
    if (member->GetType() != VKT_SETTING_NODE_DECLARATOR) return false;
    const std::wstring memberTypeName = member->GetText(Text::kType);
    CXSettingNode* memberType = syncDataType(memberTypeName);
    if (!memberType) {
      PostUIMessage(2, 3, vkt::wformat(L"Can not find member data-type %s of struct %s!\r\n", memberTypeName, m_type));
      return false;
    }
    if (i < values) {
      CXSettingNode* child = GetChild(i);
      const std::int32_t kind = child->GetType();
      if (kind == VKT_SETTING_NODE_IFDEF || kind == VKT_SETTING_NODE_IFNDEF) {
        VKT_LOG(VKT_LOG_DEBUG, kSync, L"Not support ifdef or ifndef sync of struct sync.");
        continue;
      }
      if (kind != VKT_SETTING_NODE_VALUE) continue;
      auto* value = static_cast<CXSettingValueNode*>(child);
      // The value must already be bound to this member. Otherwise its position says nothing about
      // where it belongs, and going on could rename the wrong value.
      if (value->GetDeclaratorHandle() != member->GetId()) return false;
      if (XSettingIsStruct(memberType) && member->IsArray()) {
        if (member->GetArrayDimensionCount() != 1) {
          VKT_LOG(VKT_LOG_DEBUG, kSync, L"Not support two-dim struct sync.");
          return false;
        }
        // For an array of structs the children are the elements, and each is updated by itself.
        for (std::size_t k = 0; k < value->GetChildCount(); ++k) {
          CXSettingNode* element = value->GetChild(k);
          if (element->GetType() != VKT_SETTING_NODE_VALUE) {
            VKT_LOG(VKT_LOG_DEBUG, kSync, L"Not support ifdef or ifndef sync of struct sync.");
            return false;
          }
          if (!static_cast<CXSettingValueNode*>(element)->SyncStructUpdate(member->GetId())) return false;
        }
      } else if (XSettingIsStruct(memberType)) {
        if (!value->SyncStructUpdate(0)) return false;
      } else {
        // Plain values and arrays of plain types have no member values below them to follow, so
        // only the name is refreshed.
        value->SetName(member->GetText(Text::kName));
      }
      continue;
    }
    // The member has no value yet.
    if (member->IsArray()) {
      // The array test comes before the struct test, so an array of structs is created as an array
      // and not as one struct value.
      if (_SyncCreateArrayValues(this, member) != VKT_SUCCESS) return false;
    } else if (XSettingIsStruct(memberType)) {
      if (_SyncCreateStructValues(this, member) != VKT_SUCCESS) return false;
    } else {
      const std::wstring name = member->GetText(Text::kName);
      auto value = CXSettingValueNode::NewValue(this, GetContext(), L"0", name.empty() ? nullptr : member);
      ISettingLookup* lookup = XSettingLookup();
      if (!lookup || !lookup->AddNode(value.get())) return false;
      // Ownership is given up only after AddNode has succeeded; on the failure return above the
      // smart pointer still frees the node.
      value.release();
    }
  }
  return true;
}

bool CXSettingInitializerNode::SyncValueByPath(const std::wstring& path, const _VKT_SETTING_SYNCINFO& change) {
  if (path.empty() || path[0] != L'\\') return false;
  std::wstring first;
  // The path is cut to 259 characters before it is split. An empty remainder becomes null, so the
  // callee sees a single form of "no further path".
  const std::unique_ptr<std::wstring> rest = CXSettingValueNode::_SplitPathItem(path.substr(0, 259), first);
  return _SyncValueByPath(rest && !rest->empty() ? rest.get() : nullptr, first, change);
}

bool CXSettingInitializerNode::_SyncValueByPath(const std::wstring* rest, const std::wstring& name,
                                                const _VKT_SETTING_SYNCINFO& change) {
  for (std::size_t i = 0; i < GetChildCount(); ++i) {
    CXSettingNode* child = GetChild(i);
    // The first child that is no value ends the walk with success.
    if (child->GetType() != VKT_SETTING_NODE_VALUE) return true;
    auto* value = static_cast<CXSettingValueNode*>(child);
    if (!value->GetDim().empty() || value->GetDisplayName().empty()) return false;
    // The walk goes on after a match, so a later value of the same name takes the change too; the
    // first refusal ends it.
    if (value->GetDisplayName() == name && !value->SyncValueByPath(rest, change)) return false;
  }
  return true;
}
