// CXSettingItem: the item's initializers follow changed declarations of the
// global setting category (change lists of the category's sync command and
// moved members), and the item's share of the category's lookups.
#include <string>
#include <vector>

#include "model/setting/isettinglookup.h"
#include "model/setting/xsettingcate.h"
#include "model/setting/xsettinginitializernode.h"
#include "model/setting/xsettingitem.h"
#include "model/setting/xsettingstructnode.h"
#include "model/setting/xsettingtree_cmd.h"
#include "model/setting/xsettingvaluenode.h"
#include "platform/text.h"

using xsetting_cmd::IsKind;

namespace {

// The operations of a change record.
enum SyncOperation : std::uint32_t {
  // The numbers run on from 1, so kRenameText is 6. They are compared with the operation field of
  // records made elsewhere; inserting or reordering a name would change what existing records do.
  kDelete = 1,
  kRenameType,
  kStructChanged,
  kDeclaratorChanged,
  kDefineChanged,
  kRenameText,
};

// The global setting category (the one the lookup of the nodes answers).
CXSettingCate* globalCategory() { return dynamic_cast<CXSettingCate*>(XSettingLookup()); }

// Two operations use this pair of texts: a type rename reads them as type names, a text rename as
// the text to find and its replacement.
std::wstring firstText(const _VKT_SETTING_SYNCINFO& record) { return plat::fromField(record.oldName, 1024); }
std::wstring secondText(const _VKT_SETTING_SYNCINFO& record) { return plat::fromField(record.newName, 1024); }

}  // namespace

VKT_RESULT CXSettingItem::SyncCmds(const _VKT_SETTING_SYNCINFO* records, std::size_t count) {
  // An item without a tree has no values that could follow a change, so it must not fail the whole
  // list for the category.
  if (!m_tree) return VKT_SUCCESS;
  VKT_RESULT result = VKT_SUCCESS;
  for (std::size_t i = 0; i < count; ++i) {
    const _VKT_SETTING_SYNCINFO& record = records[i];
    // A type rename works on the whole tree at once and not initializer by initializer. The new
    // name must already be known to the global category, so the declaration has to be renamed
    // before the items are told. A failure here ends the list at once; other operations let the
    // following records run.
    if (record.operation == kRenameType) {
      const ISettingLookup* global = XSettingLookup();
      if (!global || !global->GetDataTypeNode(secondText(record)) ||
          !m_tree->RenameDataTypeReferences(firstText(record), secondText(record)))
        return VKT_ERR_UNSUCCESSFUL;
      continue;
    }
    // A later success must not hide an earlier failure.
    const VKT_RESULT step = SyncInitializer(record);
    if (result == VKT_SUCCESS) result = step;
  }
  return result;
}

VKT_RESULT CXSettingItem::SyncInitializer(const _VKT_SETTING_SYNCINFO& record) {
  if (!m_tree || !m_tree->GetRoot()) return VKT_SUCCESS;
  // The walk goes by ids and fetches a node only when its turn comes, since handling a change can
  // delete nodes of this tree. It covers two levels, the files below the root and their direct
  // children.
  std::vector<std::uint32_t> files;
  if (!m_tree->GetChildIds(m_tree->GetRoot()->GetId(), files)) return VKT_SUCCESS;
  for (std::uint32_t file : files) {
    std::vector<std::uint32_t> children;
    if (!m_tree->GetChildIds(file, children)) return VKT_SUCCESS;
    for (std::uint32_t child : children) {
      CXSettingNode* node = m_tree->GetNode(child);
      if (!IsKind(node, VKT_SETTING_NODE_INITIALIZER)) continue;
      const VKT_RESULT result = _SyncInitializerCmd(node, record);
      // The walk stops at the first failure; initializers handled before it keep their changes.
      if (result != VKT_SUCCESS) return result;
    }
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXSettingItem::_SyncInitializerCmd(CXSettingNode* node, const _VKT_SETTING_SYNCINFO& record) {
  CXSettingCate* global = globalCategory();
  auto* initializer = static_cast<CXSettingInitializerNode*>(node);
  // The record's handle is an id in the global category, not in this item's tree. The result can
  // be null, and the operations that need the declaration test it themselves.
  CXSettingNode* changed = global ? global->GetNode(record.handle) : nullptr;
  CXSettingNode* type = global ? global->GetDataTypeNode(initializer->GetText(CXSettingNode::Text::kType)) : nullptr;
  // Declaration changes matter for the members of a struct. An initializer of a basic or enum type
  // succeeds untouched, whatever the operation is.
  if (!IsKind(type, VKT_SETTING_NODE_STRUCT)) return VKT_SUCCESS;
  switch (record.operation) {
    case kDelete: return _SyncNodeDelete(initializer, record);
    case kStructChanged: {
      if (!changed) return VKT_ERR_UNSUCCESSFUL;
      const std::wstring name = changed->GetText(CXSettingNode::Text::kName);
      if (name.empty()) return VKT_ERR_UNSUCCESSFUL;
      // Two cases follow. If the initializer itself is of the changed struct, it is synced as a
      // whole. Otherwise the members declared with that struct are looked up and the values bound
      // to them are updated: when Inner changes, an initializer of Outer with a member "Inner in"
      // has the values of "in" updated.
      if (name == initializer->GetText(CXSettingNode::Text::kType))
        return initializer->Sync() ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
      std::vector<CXSettingNode*> declarators;
      if (global->GetDataTypeDeclarators(name, declarators) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
      for (CXSettingNode* declarator : declarators) {
        std::vector<CXSettingNode*> values;
        if (!initializer->GetDeclaratorValues(declarator->GetId(), values)) return VKT_ERR_UNSUCCESSFUL;
        for (CXSettingNode* value : values)
          if (!IsKind(value, VKT_SETTING_NODE_VALUE) ||
              !static_cast<CXSettingValueNode*>(value)->SyncStructUpdate(declarator->GetId()))
            return VKT_ERR_UNSUCCESSFUL;
      }
      return VKT_SUCCESS;
    }
    case kDeclaratorChanged: {
      std::vector<CXSettingNode*> values;
      if (!initializer->GetDeclaratorValues(record.handle, values) || !changed) return VKT_ERR_UNSUCCESSFUL;
      for (CXSettingNode* value : values)
        if (_SyncDeclaratorUpdate(value, changed) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
      return VKT_SUCCESS;
    }
    case kDefineChanged: {
      if (!changed) return VKT_ERR_UNSUCCESSFUL;
      std::vector<std::wstring> paths;
      // The cast relies on the struct check before the switch. The paths collected here lead to
      // the places in the initializer that depend on the define, and each is synced on its own.
      if (!static_cast<CXSettingStructNode*>(type)->GetDefineReference(
              L"", changed->GetText(CXSettingNode::Text::kName), paths, *global))
        return VKT_ERR_UNSUCCESSFUL;
      for (const std::wstring& path : paths)
        if (!initializer->SyncValueByPath(path, record)) return VKT_ERR_UNSUCCESSFUL;
      return VKT_SUCCESS;
    }
    case kRenameText:
      // Works on the value texts alone, so it does not need the declaration to exist under the
      // record's handle.
      return initializer->ReplaceValueText(firstText(record), secondText(record)) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
    // An operation unknown here counts as done. That includes kRenameType, which SyncCmds handles
    // before it gets this far.
    default: return VKT_SUCCESS;
  }
}

VKT_RESULT CXSettingItem::_SyncNodeDelete(CXSettingNode* node, const _VKT_SETTING_SYNCINFO& record) {
  CXSettingCate* global = globalCategory();
  auto* initializer = static_cast<CXSettingInitializerNode*>(node);
  CXSettingNode* changed = global ? global->GetNode(record.handle) : nullptr;
  // The declaration must still be in the global category when the delete record arrives, because
  // its kind and name are read from there. Items have to be told before the category deletes it.
  if (!changed) return VKT_ERR_UNSUCCESSFUL;
  std::vector<CXSettingNode*> declarators;
  // Deleting a struct takes the values of the members declared with it; deleting a member takes
  // the values bound to that one member. Other kinds have no values bound to them here.
  if (IsKind(changed, VKT_SETTING_NODE_STRUCT)) {
    const std::wstring name = changed->GetText(CXSettingNode::Text::kName);
    if (name.empty() || global->GetDataTypeDeclarators(name, declarators) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  } else if (IsKind(changed, VKT_SETTING_NODE_DECLARATOR)) {
    declarators.push_back(changed);
  } else {
    return VKT_SUCCESS;
  }
  // Only the item's own values go: the declarators live in the global
  // category, and their deletion is the editor's.
  for (CXSettingNode* declarator : declarators) {
    std::vector<CXSettingNode*> values;
    if (!initializer->GetDeclaratorValues(declarator->GetId(), values)) return VKT_ERR_UNSUCCESSFUL;
    // The pointers are turned into ids before the first deletion, since a deleted node leaves its
    // pointer dangling. Values deleted before a failure stay deleted.
    std::vector<std::uint32_t> ids;
    for (CXSettingNode* value : values) ids.push_back(value->GetId());
    for (std::uint32_t id : ids)
      if (!m_tree->DeleteNode(id)) return VKT_ERR_UNSUCCESSFUL;
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXSettingItem::_SyncDeclaratorUpdate(CXSettingNode* node, CXSettingNode* declarator) {
  if (!IsKind(node, VKT_SETTING_NODE_VALUE) || !declarator) return VKT_ERR_UNSUCCESSFUL;
  auto* value = static_cast<CXSettingValueNode*>(node);
  // The name is taken over first, for arrays as well as for plain values, so it has changed even
  // when fitting the array size fails afterwards.
  value->SetName(declarator->GetText(CXSettingNode::Text::kName));
  if (!declarator->IsArray()) return VKT_SUCCESS;
  switch (declarator->GetArrayDimensionCount()) {
    case 1: return value->SyncOneDimArray(declarator) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
    case 2: return value->SyncTwoDimArray(declarator) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
    default: return VKT_ERR_UNSUCCESSFUL;
  }
}

// ----- lookups ------------------------------------------------------------------------------------

bool CXSettingItem::GetReferences(std::uint32_t id, std::vector<_VKT_SETTING_REFINFO>& list) const {
  const ISettingLookup* global = XSettingLookup();
  const CXSettingNode* node = global ? global->GetNodeByHandle(id) : nullptr;
  // An unknown id is a failure, while a known one in an item without a tree is a success that
  // appends nothing.
  if (!node) return false;
  if (!m_tree) return true;
  return xsetting_cmd::NodeReferences(m_tree.get(), node, list);
}

VKT_RESULT CXSettingItem::GetDataTypeDeclarators(const std::wstring& typeName,
                                                 std::vector<CXSettingNode*>& list) const {
  return m_tree ? m_tree->GetDataTypeDeclarators(typeName, list) : VKT_SUCCESS;
}

VKT_RESULT CXSettingItem::_MoveInitializerValues(std::uint32_t moved, std::uint32_t before, std::uint32_t parent) {
  // The moved, before and parent ids belong to the global category. The two lambdas give the tree
  // helper its lookups there, by id and by type name; without a category there is nothing to
  // follow and the move succeeds.
  const ISettingLookup* global = XSettingLookup();
  if (!global) return VKT_SUCCESS;
  return xsetting_cmd::MoveInitializerValues(
      m_tree.get(), moved, before, parent, [global](std::uint32_t id) { return global->GetNodeByHandle(id); },
      [global](const std::wstring& name) { return global->GetDataTypeNode(name); });
}
