// The commands that a setting category and a setting item answer alike on
// their own tree (node listings, node data, edits), and the helpers both
// dispatchers share: argument words, replies without a header, references
// to a declaration, and the reordering of values after a member moved.
//
// Replies: a handler that announces a size writes the bytes needed (+16)
// and the record count (+24) before it checks the reply size, and answers
// VKT_ERR_BUFFER_TOO_SMALL when the reply is smaller; the caller then sends
// again with the announced size. A tree that is missing (its load failed)
// answers VKT_ERR_UNSUCCESSFUL.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "libcommon/vkt_result.h"
#include "model/core/vkt_records.h"
#include "model/core/xresbase.h"
#include "model/setting/setting_records.h"
#include "model/setting/xsettingnode.h"

class CXSettingTree;

namespace xsetting_cmd {

// True when there is a node and it is of the kind.
inline bool IsKind(const CXSettingNode* node, std::int32_t kind) { return node && node->GetType() == kind; }
// The 32-bit word at `offset` bytes into the argument area.
std::uint32_t ArgWord(const _VKT_CMD_REQUEST& request, std::size_t offset);
// The inline text at `offset` bytes into the argument area.
std::wstring ArgText(const _VKT_CMD_REQUEST& request, std::size_t offset, std::size_t maxUnits);
// A record at reply +32 without a header; false when the reply cannot hold it.
bool WriteBare(void* reply, std::uint32_t replySize, const void* record, std::size_t size);
// One 32-bit word at reply +32 without a header; VKT_ERR_UNSUCCESSFUL when
// the reply cannot hold it.
VKT_RESULT WriteWord(void* reply, std::uint32_t replySize, std::uint32_t word);
// A list of records after the announced size; VKT_ERR_BUFFER_TOO_SMALL when
// the reply is smaller.
template <typename Record>
VKT_RESULT WriteRecords(void* reply, std::uint32_t replySize, const std::vector<Record>& records);

VKT_RESULT GetRoot(const CXSettingTree* tree, void* reply, std::uint32_t replySize);
VKT_RESULT GetNodeData(const CXSettingTree* tree, const _VKT_CMD_REQUEST& request, void* reply,
                       std::uint32_t replySize);
VKT_RESULT GetChildren(const CXSettingTree* tree, const _VKT_CMD_REQUEST& request, void* reply,
                       std::uint32_t replySize);
VKT_RESULT GetNodeCode(const CXSettingTree* tree, const _VKT_CMD_REQUEST& request, void* reply,
                       std::uint32_t replySize);
// The caller's bytes at reply +32 stay until the node fills its record (a
// value node reads its mode there).
VKT_RESULT GetValue(const CXSettingTree* tree, const _VKT_CMD_REQUEST& request, void* reply, std::uint32_t replySize);
VKT_RESULT SetValue(CXSettingTree* tree, const _VKT_CMD_REQUEST& request);
// The new id at reply +8 (0 when no node was made).
VKT_RESULT AddSubNode(CXSettingTree* tree, const _VKT_CMD_REQUEST& request, void* reply, std::uint32_t replySize);
VKT_RESULT DeleteNode(CXSettingTree* tree, const _VKT_CMD_REQUEST& request);

// Appends the references that `tree` holds to the declaration `node`
// (#define, typedef, struct, enum, union, enum member); true for those
// kinds (a declarator of another parent appends nothing), false for any
// other kind. A null tree appends nothing.
bool NodeReferences(const CXSettingTree* tree, const CXSettingNode* node, std::vector<_VKT_SETTING_REFINFO>& list);

// After member A of struct P moved before member B: the values of the
// tree's initializers bound to A move before those bound to B, directly in
// an initializer of P and wherever P is a nested member. Nodes and data
// types come through the lookups of the owner.
using NodeLookup = std::function<CXSettingNode*(std::uint32_t id)>;
using TypeLookup = std::function<CXSettingNode*(const std::wstring& name)>;
VKT_RESULT MoveInitializerValues(const CXSettingTree* tree, std::uint32_t moved, std::uint32_t before,
                                 std::uint32_t parent, const NodeLookup& nodes, const TypeLookup& types);

}  // namespace xsetting_cmd

template <typename Record>
VKT_RESULT xsetting_cmd::WriteRecords(void* reply, std::uint32_t replySize, const std::vector<Record>& records) {
  if (!CXResBase::_WriteReplyCount(reply, replySize, records.size(), sizeof(Record))) return VKT_ERR_BUFFER_TOO_SMALL;
  std::uint8_t* out = vktReplyRecords(reply);
  for (const Record& record : records) {
    std::memcpy(out, &record, sizeof(Record));
    out += sizeof(Record);
  }
  return VKT_SUCCESS;
}
