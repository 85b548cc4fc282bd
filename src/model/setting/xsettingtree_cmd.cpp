// The own-tree commands of the setting category and the setting item.
#include "model/setting/xsettingtree_cmd.h"

#include <algorithm>

#include "model/setting/xsettinginitializernode.h"
#include "model/setting/xsettingtree.h"
#include "model/setting/xsettingvaluenode.h"
#include "platform/text.h"

namespace xsetting_cmd {

namespace {

// The node queries read their id at byte 0. GetValue, SetValue and AddSubNode carry the kind there
// instead and the id at byte 4, and the two edits find their record at byte 8. DeleteNode also
// takes its id from byte 4, so the offsets must stay in step with the sender's layout.
constexpr std::size_t kIdAt = 0;
constexpr std::size_t kSecondAt = 4;
constexpr std::size_t kRecordAt = 8;

}  // namespace

// Copying the bytes avoids a misaligned read, as the argument area is plain bytes. The caller
// keeps offset + 4 inside that area.
std::uint32_t ArgWord(const _VKT_CMD_REQUEST& request, std::size_t offset) {
  std::uint32_t word = 0;
  std::memcpy(&word, request.args + offset, sizeof word);
  return word;
}

std::wstring ArgText(const _VKT_CMD_REQUEST& request, std::size_t offset, std::size_t maxUnits) {
  const auto* text = reinterpret_cast<const WCHAR*>(request.args + offset);
  // The limit is the smaller of maxUnits and the units left after the offset, so a text without a
  // terminator ends with the area. The subtraction is unsigned, so the offset must not exceed
  // VKT_ARG_AREA_SIZE.
  return plat::fromField(text, std::min(maxUnits, (VKT_ARG_AREA_SIZE - offset) / sizeof(WCHAR)));
}

bool WriteBare(void* reply, std::uint32_t replySize, const void* record, std::size_t size) {
  if (!reply || replySize < VKT_REPLY_RECORDS_OFFSET + size) return false;
  std::memcpy(vktReplyRecords(reply), record, size);
  return true;
}

VKT_RESULT WriteWord(void* reply, std::uint32_t replySize, std::uint32_t word) {
  return WriteBare(reply, replySize, &word, sizeof word) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT GetRoot(const CXSettingTree* tree, void* reply, std::uint32_t replySize) {
  if (!tree || !tree->GetRoot()) return VKT_ERR_UNSUCCESSFUL;
  if (!CXResBase::_WriteReplyCount(reply, replySize, 1, sizeof(std::uint32_t))) return VKT_ERR_BUFFER_TOO_SMALL;
  const std::uint32_t id = tree->GetRoot()->GetId();
  std::memcpy(vktReplyRecords(reply), &id, sizeof id);
  return VKT_SUCCESS;
}

VKT_RESULT GetNodeData(const CXSettingTree* tree, const _VKT_CMD_REQUEST& request, void* reply,
                       std::uint32_t replySize) {
  if (!tree) return VKT_ERR_UNSUCCESSFUL;
  _VKT_SETTING_NODEDATA data{};
  if (!tree->GetNodeData(ArgWord(request, kIdAt), data)) return VKT_ERR_UNSUCCESSFUL;
  // A one-element list goes through WriteRecords so that the size and count are announced as for
  // any listing.
  return WriteRecords(reply, replySize, std::vector<_VKT_SETTING_NODEDATA>{data});
}

VKT_RESULT GetChildren(const CXSettingTree* tree, const _VKT_CMD_REQUEST& request, void* reply,
                       std::uint32_t replySize) {
  if (!tree) return VKT_ERR_UNSUCCESSFUL;
  const std::uint32_t id = ArgWord(request, kIdAt);
  _VKT_SETTING_NODEDATA data{};
  if (!tree->GetNodeData(id, data)) return VKT_ERR_UNSUCCESSFUL;
  // The size is announced from the node's own child count before the ids are fetched, so a caller
  // with a small reply learns it early. A node without children answers success with a count of 0.
  if (!CXResBase::_WriteReplyCount(reply, replySize, data.childCount, sizeof(_VKT_SETTING_NODEDATA)))
    return VKT_ERR_BUFFER_TOO_SMALL;
  std::vector<std::uint32_t> children;
  if (data.childCount > 0 && !tree->GetChildIds(id, children)) return VKT_ERR_UNSUCCESSFUL;
  std::uint8_t* out = vktReplyRecords(reply);
  // The second bound keeps the copies within the space that was checked for childCount records,
  // should the id list be longer.
  for (std::size_t i = 0; i < children.size() && i < data.childCount; ++i) {
    _VKT_SETTING_NODEDATA child{};
    if (!tree->GetNodeData(children[i], child)) return VKT_ERR_UNSUCCESSFUL;
    std::memcpy(out + i * sizeof child, &child, sizeof child);
  }
  return VKT_SUCCESS;
}

VKT_RESULT GetNodeCode(const CXSettingTree* tree, const _VKT_CMD_REQUEST& request, void* reply,
                       std::uint32_t replySize) {
  std::wstring code;
  if (!tree || !tree->GetNodeCode(ArgWord(request, kIdAt), code)) return VKT_ERR_UNSUCCESSFUL;
  const std::u16string units = plat::toUtf16(code);
  // Size and copy count UTF-16 units after the conversion, plus one for the terminator: the code
  // "ab" needs 3 units.
  if (!CXResBase::_WriteReplyCount(reply, replySize, 1, (units.size() + 1) * sizeof(WCHAR)))
    return VKT_ERR_BUFFER_TOO_SMALL;
  std::memcpy(vktReplyRecords(reply), units.c_str(), (units.size() + 1) * sizeof(WCHAR));
  return VKT_SUCCESS;
}

VKT_RESULT GetValue(const CXSettingTree* tree, const _VKT_CMD_REQUEST& request, void* reply, std::uint32_t replySize) {
  // The reply must hold at least the header, because bytesNeeded is written there before the full
  // size is compared.
  if (!tree || !reply || replySize < sizeof(_VKT_CMD_REPLY)) return VKT_ERR_UNSUCCESSFUL;
  const auto kind = static_cast<std::int32_t>(ArgWord(request, kIdAt));
  const std::uint32_t id = ArgWord(request, kSecondAt);
  // Signed 64-bit arithmetic keeps the size of -1 for an unknown id from turning into a huge
  // unsigned number. Here only bytesNeeded is written, no record count.
  const std::int64_t needed = static_cast<std::int64_t>(tree->GetValueSize(id)) + VKT_REPLY_OVERHEAD;
  vktReplyHeader(reply)->bytesNeeded = static_cast<std::uint64_t>(needed);
  if (needed > static_cast<std::int64_t>(replySize)) return VKT_ERR_BUFFER_TOO_SMALL;
  return tree->GetValue(id, kind, vktReplyRecords(reply));
}

VKT_RESULT SetValue(CXSettingTree* tree, const _VKT_CMD_REQUEST& request) {
  if (!tree) return VKT_ERR_UNSUCCESSFUL;
  return tree->SetValue(ArgWord(request, kSecondAt), static_cast<std::int32_t>(ArgWord(request, kIdAt)),
                        request.args + kRecordAt);
}

VKT_RESULT AddSubNode(CXSettingTree* tree, const _VKT_CMD_REQUEST& request, void* reply, std::uint32_t replySize) {
  const std::uint32_t id =
      tree ? tree->AddSubNode(ArgWord(request, kSecondAt), static_cast<std::int32_t>(ArgWord(request, kIdAt)),
                              request.args + kRecordAt)
           : 0;
  // The id is widened to eight bytes at +8, hence the minimum of 16. A failed add writes 0 there
  // too, so the caller never reads a stale id.
  if (reply && replySize >= 16) {
    const std::uint64_t wide = id;
    std::memcpy(static_cast<std::uint8_t*>(reply) + 8, &wide, sizeof wide);
  }
  return id ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT DeleteNode(CXSettingTree* tree, const _VKT_CMD_REQUEST& request) {
  return tree && tree->DeleteNode(ArgWord(request, kSecondAt)) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

// The name comes from the node and the search runs in the given tree, so the tree need not be the
// one that owns the node. The result tells whether the kind can have references, not whether any
// were found.
bool NodeReferences(const CXSettingTree* tree, const CXSettingNode* node, std::vector<_VKT_SETTING_REFINFO>& list) {
  if (!node) return false;
  const std::wstring name = node->GetText(CXSettingNode::Text::kName);
  switch (node->GetType()) {
    case VKT_SETTING_NODE_DEFINE:
      if (tree) tree->GetDefineReferences(name, list);
      return true;
    case VKT_SETTING_NODE_TYPEDEF:
    case VKT_SETTING_NODE_STRUCT:
    case VKT_SETTING_NODE_ENUM:
    case VKT_SETTING_NODE_UNION:
      if (tree) tree->GetTypeReferences(name, list);
      return true;
    case VKT_SETTING_NODE_DECLARATOR:
      if (tree && node->GetParent() && node->GetParent()->GetType() == VKT_SETTING_NODE_ENUM)
        tree->GetEnumMemberReferences(name, list);
      return true;
    default: return false;
  }
}

VKT_RESULT MoveInitializerValues(const CXSettingTree* tree, std::uint32_t moved, std::uint32_t before,
                                 std::uint32_t parent, const NodeLookup& nodes, const TypeLookup& types) {
  if (!tree) return VKT_SUCCESS;
  std::vector<CXSettingNode*> initializers;
  tree->GetInitializerNodes(initializers);
  for (CXSettingNode* node : initializers) {
    auto* initializer = static_cast<CXSettingInitializerNode*>(node);
    const CXSettingNode* owner = nodes(parent);
    const std::wstring typeName = initializer->GetText(CXSettingNode::Text::kType);
    // Only a moved struct member can reorder values, and only in a variable whose own type
    // resolves to a struct; every other initializer is left alone.
    if (!IsKind(owner, VKT_SETTING_NODE_STRUCT) || !IsKind(types(typeName), VKT_SETTING_NODE_STRUCT)) continue;
    // For a variable of the changed struct itself, the initializer reorders its own values and no
    // nested search follows.
    if (typeName == owner->GetText(CXSettingNode::Text::kName)) {
      if (!initializer->MoveValue(moved, before)) return VKT_ERR_UNSUCCESSFUL;
      continue;
    }
    std::vector<CXSettingNode*> values;
    if (!initializer->GetDeclaratorValues(moved, values)) continue;
    // The member can be bound once per nested instance, so each value's own parent list is
    // reordered: three nested instances give three moves. The first failure ends the command, and
    // moves already made stay.
    for (CXSettingNode* value : values)
      if (!CXSettingValueNode::MoveChildValue(value->GetParent(), moved, before)) return VKT_ERR_UNSUCCESSFUL;
  }
  return VKT_SUCCESS;
}

}  // namespace xsetting_cmd
