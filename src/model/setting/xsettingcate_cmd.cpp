// CXSettingCate: the dispatcher of the category's commands (0x0408xxxx),
// the handlers that search the category's tree and its items' trees, the
// change list and the reordering of values after a member moved.
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "model/setting/xsettingcate.h"
#include "model/setting/xsettinginitializernode.h"
#include "model/setting/xsettingtree_cmd.h"
#include "model/setting/xsettingvaluenode.h"
#include "model/solution/xitemlistitem.h"
#include "platform/text.h"

using namespace xsetting_cmd;

namespace {

enum : std::uint32_t {
  kChildInfo = 0x0000,
  kRoot = 0x0001,
  kNodeData = 0x0002,
  kChildren = 0x0003,
  kItemList = 0x0004,
  kNodeCode = 0x0005,
  kMoveItem = 0x0006,
  kGetValue = 0x0007,
  kSetValue = 0x0008,
  kSave = 0x000B,
  kAddSubNode = 0x000C,
  kDeleteNode = 0x000D,
  kInputModules = 0x000E,
  kDataTypes = 0x000F,
  kEnumValues = 0x0010,
  kCalculate = 0x0012,
  kReload = 0x0013,
  kSync = 0x0014,
  kNodeInfo = 0x0015,
  kMemberDeclarator = 0x0A02,
  kDeclaratorInfo = 0x0A03,
  kDataTypeNodeData = 0x0A04,
  kDimensionCount = 0x0A05,
  kValueDim = 0x0A06,
  kValueIndex = 0x0A07,
  kValueDeclarator = 0x0A08,
  kInitializerValue = 0x0A09,
  kReferences = 0x0A0A,
  kMove = 0x0A0B,
  kDataZone = 0x0A0C,
};

constexpr std::size_t kTextUnits = 1024;
constexpr std::size_t kNameUnits = 260;
constexpr std::size_t kValueKinds = 14;

VKT_RESULT answerWord(void* reply, std::uint32_t replySize, std::uint32_t word) {
  return WriteBare(reply, replySize, &word, sizeof word) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

bool isKind(const CXSettingNode* node, std::int32_t kind) { return node && node->GetType() == kind; }

std::vector<_VKT_STRING_RECORD> nameRecords(const std::vector<std::wstring>& names) {
  std::vector<_VKT_STRING_RECORD> records(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) plat::copyToField(records[i].text, kTextUnits, names[i]);
  return records;
}

}  // namespace

VKT_RESULT CXSettingCate::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  const std::uint32_t code = VKT_CMD_CODE(request->command);
  CXSettingTree* tree = m_tree.get();
  switch (code) {
    case kChildInfo: return _getChildNodeInfoCMD(request, reply, replySize);
    case kMoveItem: return _MoveItemCMD(request, reply, replySize);
    case kNodeInfo: return _getNodeInfoCMD(request, reply, replySize);
    case kItemList: return VKT_ERR_UNSUCCESSFUL;
    case kSave: return Save(nullptr);
    case kRoot: return xsetting_cmd::GetRoot(tree, reply, replySize);
    case kNodeData: return xsetting_cmd::GetNodeData(tree, *request, reply, replySize);
    case kChildren: return xsetting_cmd::GetChildren(tree, *request, reply, replySize);
    case kNodeCode: return xsetting_cmd::GetNodeCode(tree, *request, reply, replySize);
    case kGetValue: return xsetting_cmd::GetValue(tree, *request, reply, replySize);
    case kSetValue: return xsetting_cmd::SetValue(tree, *request);
    case kAddSubNode: return xsetting_cmd::AddSubNode(tree, *request, reply, replySize);
    case kDeleteNode: return xsetting_cmd::DeleteNode(tree, *request);
    case kInputModules: {
      std::vector<std::wstring> names;
      for (std::uint32_t kind = 0; kind < kValueKinds; ++kind) names.push_back(CXSettingNode::InputKindToModule(kind));
      return WriteRecords(reply, replySize, nameRecords(names));
    }
    case kReload: {
      const VKT_RESULT result = Reload(m_baseFile, true);
      InitializerValueAfterLoad();
      return result;
    }
    case kSync: return _syncCMD(request, reply, replySize);
    default: break;
  }
  const bool known = code == kDataTypes || code == kEnumValues || code == kCalculate ||
                     (code >= kMemberDeclarator && code <= kDataZone);
  if (!known) return XUnknownCMD(request, L"CXSettingCate::_ExcueteCMD()");
  // The rest search the category's tree (and its items'): none without it.
  if (!tree) return VKT_ERR_UNSUCCESSFUL;
  const std::vector<CXSettingItem*> items = GetItems();
  const std::uint32_t id = ArgWord(*request, 0);
  switch (code) {
    case kDataTypes: {
      std::vector<std::wstring> names;
      tree->GetDataTypeList(&names);
      for (CXSettingItem* item : items)
        if (item->GetTree()) item->GetTree()->GetDataTypeList(&names);
      return WriteRecords(reply, replySize, nameRecords(names));
    }
    case kEnumValues: {
      const std::wstring name = ArgText(*request, 0, kNameUnits - 1);
      std::vector<_VKT_SETTING_ENUMLIST_NODEVALUE> members;
      tree->GetEnumValues(name, &members);
      for (CXSettingItem* item : items)
        if (item->GetTree()) item->GetTree()->GetEnumValues(name, &members);
      return WriteRecords(reply, replySize, members);
    }
    case kCalculate: {
      std::int32_t value = 0;
      if (!_CalculateStatement(ArgText(*request, 0, kTextUnits), value)) return VKT_ERR_UNSUCCESSFUL;
      _WriteReplyText(reply, replySize, std::to_wstring(value));
      return VKT_SUCCESS;
    }
    case kMemberDeclarator: {
      _VKT_SETTING_INITVALUEINFO info{};
      std::memcpy(&info, request->args, sizeof info);
      const CXSettingNode* declarator = FindMemberDeclarator(info);
      return declarator ? answerWord(reply, replySize, declarator->GetId()) : VKT_ERR_UNSUCCESSFUL;
    }
    case kDataTypeNodeData: {
      const CXSettingNode* node = GetDataTypeNode(ArgText(*request, 0, kNameUnits - 1));
      _VKT_SETTING_NODEDATA data{};
      if (!node || !node->GetNodeData(data)) return VKT_ERR_UNSUCCESSFUL;
      return WriteBare(reply, replySize, &data, sizeof data) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
    }
    case kDataZone: {
      const std::wstring name = ArgText(*request, 0, kTextUnits);
      auto holds = [&name](const CXSettingTree* zones) {
        std::vector<CXSettingNode*> files;
        if (zones) zones->GetFileNodes(files);
        for (const CXSettingNode* file : files)
          if (file->GetDisplayName() == name) return true;
        return false;
      };
      if (holds(tree)) return VKT_SUCCESS;
      for (CXSettingItem* item : items)
        if (holds(item->GetTree())) return VKT_SUCCESS;
      return VKT_ERR_UNSUCCESSFUL;
    }
    default: break;
  }
  // The node commands resolve the id in any of the trees.
  CXSettingNode* node = GetNode(id);
  if (!node) return VKT_ERR_UNSUCCESSFUL;
  switch (code) {
    case kDeclaratorInfo: {
      _VKT_SETTING_DECLARATOR_NODEVALUE data{};
      if (!isKind(node, VKT_SETTING_NODE_DECLARATOR) || !node->GetData(&data)) return VKT_ERR_UNSUCCESSFUL;
      return WriteBare(reply, replySize, &data, sizeof data) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
    }
    case kDimensionCount:
      if (!isKind(node, VKT_SETTING_NODE_DECLARATOR)) return VKT_ERR_UNSUCCESSFUL;
      return answerWord(reply, replySize, static_cast<std::uint32_t>(node->GetArrayDimensionCount()));
    case kValueDim: {
      if (!isKind(node, VKT_SETTING_NODE_VALUE)) return VKT_ERR_UNSUCCESSFUL;
      const std::wstring& dim = static_cast<CXSettingValueNode*>(node)->GetDim();
      return answerWord(reply, replySize, static_cast<std::uint32_t>(dim.empty() ? -1 : std::wcstol(dim.c_str(), nullptr, 10)));
    }
    case kValueIndex:
      if (!isKind(node, VKT_SETTING_NODE_VALUE) || !node->GetParent()) return VKT_ERR_UNSUCCESSFUL;
      return answerWord(reply, replySize, static_cast<std::uint32_t>(node->GetParent()->IndexOfChild(node)));
    case kValueDeclarator: {
      // Other kinds answer success and leave the caller's bytes.
      if (!isKind(node, VKT_SETTING_NODE_VALUE)) return VKT_SUCCESS;
      const CXSettingNode* declarator = static_cast<CXSettingValueNode*>(node)->GetDeclarator();
      return answerWord(reply, replySize, declarator ? declarator->GetId() : 0);
    }
    case kInitializerValue: {
      if (!isKind(node, VKT_SETTING_NODE_INITIALIZER)) return VKT_ERR_UNSUCCESSFUL;
      const CXSettingNode* value =
          static_cast<CXSettingInitializerNode*>(node)->GetValueByName(ArgText(*request, 4, kNameUnits - 1));
      return value ? answerWord(reply, replySize, value->GetId()) : VKT_ERR_UNSUCCESSFUL;
    }
    case kReferences: {
      std::vector<_VKT_SETTING_REFINFO> references;
      if (!NodeReferences(tree, node, references)) return VKT_ERR_UNSUCCESSFUL;
      for (CXSettingItem* item : items) item->GetReferences(id, references);
      return WriteRecords(reply, replySize, references);
    }
    case kMove: {
      const std::uint32_t before = ArgWord(*request, 4);
      const std::uint32_t parent = ArgWord(*request, 8);
      CXSettingNode* anchor = GetNode(before);
      if (!anchor || !node->GetParent() || node->GetParent()->GetId() != parent) return VKT_ERR_UNSUCCESSFUL;
      CXSettingNode* owner = node->GetParent();
      VKT_RESULT result = owner->MoveChild(node, anchor);
      if (result != VKT_SUCCESS) return result;
      if (isKind(owner, VKT_SETTING_NODE_STRUCT)) {
        result = _MoveInitializerValues(id, before, parent);
        if (result != VKT_SUCCESS) return result;
      }
      for (CXSettingItem* item : items) {
        result = item->_MoveInitializerValues(id, before, parent);
        if (result != VKT_SUCCESS) return result;
      }
      return VKT_SUCCESS;
    }
    default: return VKT_ERR_UNSUCCESSFUL;
  }
}

// ----- synchronisation --------------------------------------------------------------------------------

VKT_RESULT CXSettingCate::_syncCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  if (!request || !m_tree) return VKT_ERR_UNSUCCESSFUL;
  const std::size_t count = request->argCount;
  const auto* records = static_cast<const _VKT_SETTING_SYNCINFO*>(vktGetArgPointer(*request));
  if (count > 0 && !records) return VKT_ERR_UNSUCCESSFUL;
  if (_SyncCmds(records, count) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  for (CXSettingItem* item : GetItems())
    if (item->SyncCmds(records, count) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  return VKT_SUCCESS;
}

VKT_RESULT CXSettingCate::_SyncCmds(const _VKT_SETTING_SYNCINFO* records, std::size_t count) {
  if (!m_tree) return VKT_SUCCESS;
  for (std::size_t i = 0; i < count; ++i) {
    if (records[i].operation != 2) continue;
    const std::wstring oldName = plat::fromField(records[i].oldName, 1024);
    const std::wstring newName = plat::fromField(records[i].newName, 1024);
    if (!GetDataTypeNode(newName) || !m_tree->RenameDataTypeReferences(oldName, newName))
      return VKT_ERR_UNSUCCESSFUL;
  }
  return VKT_SUCCESS;
}

// ----- lookups ----------------------------------------------------------------------------------------

VKT_RESULT CXSettingCate::_MoveInitializerValues(std::uint32_t moved, std::uint32_t before, std::uint32_t parent) {
  return MoveInitializerValues(
      m_tree.get(), moved, before, parent, [this](std::uint32_t id) { return GetNode(id); },
      [this](const std::wstring& name) { return GetDataTypeNode(name); });
}

VKT_RESULT CXSettingCate::GetDataTypeDeclarators(const std::wstring& typeName,
                                                 std::vector<CXSettingNode*>& list) const {
  if (m_tree) m_tree->GetDataTypeDeclarators(typeName, list);
  for (CXSettingItem* item : GetItems()) item->GetDataTypeDeclarators(typeName, list);
  return VKT_SUCCESS;
}
