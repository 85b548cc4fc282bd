// The flat calls of the setting category and the setting items.
#include "client/client_calls_setting.h"

#include <cstring>
#include <cwchar>

#include "client/client_calls_common.h"
#include "client/client_frame.h"

using namespace vkt::client;

namespace {

// Inline value data starts at +8 of the argument area.
constexpr std::size_t kValueAt = 8;
// Largest value that still fits inline. A value of exactly this size ends on the last byte of the
// argument area, so setValue and addSubNode refuse only sizes above it.
constexpr std::size_t kMaxInline = VKT_ARG_AREA_SIZE - kValueAt;

// A handle at reply +32 on VKT_SUCCESS, else 0.
std::uint32_t handleOf(Command& cmd, VKT_RESULT r) { return r == VKT_SUCCESS ? cmd.outValue32() : 0; }

// With grow set, the send goes through sendGrow, otherwise it is a single plain send. In both
// cases a failed call reads as 0, so the caller cannot tell a failure from a missing node. The
// send is evaluated before handleOf runs, so the reply is already filled when the handle is read.
std::uint32_t getHandle(CXResBase* root, std::uint32_t word, std::wstring_view path, bool grow) {
  Command cmd(word, path);
  return handleOf(cmd, grow ? cmd.sendGrow(root) : cmd.send(root));
}

// Asks for one fixed-layout record about a node. Both the send and the extraction from the reply
// must succeed, so the model answering VKT_SUCCESS is not enough for true.
template <typename Record>
bool getNodeRecord(CXResBase* root, std::uint32_t word, std::wstring_view path, std::uint32_t node, Record& out) {
  Command cmd(word, path);
  cmd.value32(node);
  if (cmd.sendGrow(root) != VKT_SUCCESS) return false;
  return cmd.outRecord(out);
}

// List form of getNodeRecord. The list is not touched until the send has succeeded, so a false
// return leaves the entries the caller already had. Success with an empty answer is still true.
template <typename Record>
bool getNodeRecords(CXResBase* root, std::uint32_t word, std::wstring_view path, std::uint32_t node,
                    std::vector<Record>& list) {
  Command cmd(word, path);
  cmd.value32(node);
  if (cmd.sendGrow(root) != VKT_SUCCESS) return false;
  cmd.outRecordList(list);
  return true;
}

// Unlike the list calls, this one replaces the old contents of code, and only after a successful
// send.
bool getNodeCode(CXResBase* root, std::uint32_t word, std::wstring_view path, std::uint32_t node, std::wstring& code) {
  Command cmd(word, path);
  cmd.value32(node);
  if (cmd.sendGrow(root) != VKT_SUCCESS) return false;
  code = cmd.outText();
  return true;
}

// Value kind at +0, node at +4, the value bytes from +8.
Command& valueHeader(Command& cmd, std::uint32_t node, std::uint32_t kind) {
  // Both value helpers depend on these two slots ending at +8, where kValueAt places the data.
  // Another header field would have to move kValueAt and kMaxInline as well.
  return cmd.argValue32(0, kind).argValue32(4, node);
}

// The value get: exactly `size` bytes from reply +32. With `input` the
// caller's bytes are first put where the model reads its input, again before
// a second send into a grown buffer.
bool getValue(CXResBase* root, std::uint32_t word, std::wstring_view path, std::uint32_t node, std::uint32_t kind,
              void* buffer, std::size_t size, bool input) {
  // A null buffer is accepted only with size 0.
  if (buffer == nullptr && size > 0) return false;
  // Keeps the 32-bit sum below from wrapping. With the value at +32, the largest size let through
  // is 0xFFFFFFDF, which gives a fit of 0xFFFFFFFF; one byte more would wrap to 0 and pass the
  // size test on the reply.
  if (size > 0xFFFFFFFFull - VKT_REPLY_RECORDS_OFFSET) return false;
  Command cmd(word, path);
  valueHeader(cmd, node, kind);
  const auto fit = static_cast<std::uint32_t>(size + VKT_REPLY_RECORDS_OFFSET);
  // Input is written into the reply buffer before the first send, so the room must exist by then:
  // 16 value bytes need a reply of 48. Without input nothing is written beforehand, and the buffer
  // grows only if the model asks for it.
  if (input && fit > cmd.reply().size() && !cmd.reply().grow(fit)) return false;
  // Fetches the input address on each run instead of keeping a pointer, because grow may have
  // replaced the storage between the two sends.
  auto putInput = [&] {
    if (input && size > 0) std::memcpy(cmd.replyInput() + VKT_REPLY_RECORDS_OFFSET, buffer, size);
  };
  putInput();
  VKT_RESULT r = cmd.send(root);
  // Grow and retry is written out here because the input bytes must be put back between growing
  // and sending. There is one retry; a second too-small answer ends in false.
  if (r == VKT_ERR_BUFFER_TOO_SMALL) {
    const auto needed = static_cast<std::uint32_t>(cmd.reply().header().bytesNeeded);
    // A needed size that is no larger than the present buffer would make the second send fail in
    // the same way, so the call gives up instead of repeating it.
    if (needed <= cmd.reply().size() || !cmd.reply().grow(needed)) return false;
    putInput();
    r = cmd.send(root);
  }
  // The short circuit keeps the caller's buffer from being filled out of a failed reply.
  return r == VKT_SUCCESS && cmd.outRecord(buffer, size);
}

bool setValue(CXResBase* root, std::uint32_t word, std::wstring_view path, std::uint32_t node, std::uint32_t kind,
              const void* data, std::size_t size) {
  // Checked before the command is built, so a refused value sends nothing. Size 0 with null data
  // is allowed and sends the kind and node alone.
  if (size > kMaxInline || (data == nullptr && size > 0)) return false;
  Command cmd(word, path);
  valueHeader(cmd, node, kind);
  // The size test also keeps a null pointer away from memcpy, which may not be given one even for
  // zero bytes.
  if (size > 0) std::memcpy(cmd.request().args + kValueAt, data, size);
  return cmd.send(root) == VKT_SUCCESS;
}

// The new node's handle stands at reply +8.
std::uint32_t addSubNode(CXResBase* root, std::uint32_t word, std::wstring_view path, std::uint32_t parent,
                         std::uint32_t kind, const void* data, std::size_t size) {
  if (size > kMaxInline || (data == nullptr && size > 0)) return 0;
  Command cmd(word, path);
  valueHeader(cmd, parent, kind);
  if (size > 0) std::memcpy(cmd.request().args + kValueAt, data, size);
  if (cmd.send(root) != VKT_SUCCESS) return 0;
  // Read straight from the reply bytes, because handleOf would look at +32 and miss this handle.
  return readValue<std::uint32_t>(cmd.reply().data(), 8);
}

bool deleteNode(CXResBase* root, std::uint32_t word, std::wstring_view path, std::uint32_t node) {
  Command cmd(word, path);
  // The handle goes in the same +4 slot that valueHeader uses; no kind is written at +0.
  cmd.argValue32(4, node);
  return cmd.send(root) == VKT_SUCCESS;
}

// All changes travel as one record array in one request, so there is a single answer for the whole
// list and no report of which entry failed.
bool sync(CXResBase* root, std::uint32_t word, std::wstring_view path, const std::vector<_VKT_SETTING_SYNCINFO>& changes) {
  Command cmd(word, path);
  cmd.recordArray(changes);
  return cmd.send(root) == VKT_SUCCESS;
}

// A 32-bit answer at reply +32 about the node, without grow-and-retry.
bool getNodeValue(CXResBase* root, std::uint32_t word, std::wstring_view path, std::uint32_t node,
                  std::int32_t& value, bool minusOneOnFailure) {
  Command cmd(word, path);
  cmd.value32(node);
  if (cmd.send(root) != VKT_SUCCESS) {
    // Callers that ask for it get -1 as a visible marker; for the others the old value stays. The
    // return value is the same either way.
    if (minusOneOnFailure) value = -1;
    return false;
  }
  value = static_cast<std::int32_t>(cmd.outValue32());
  return true;
}

}  // namespace

// The node calls both levels answer alike, each with its own words.
#define VKT_SETTING_NODE_CALLS(PREFIX, LEVEL)                                                                          \
  std::uint32_t PREFIX##_getRoot(CXResBase* root, std::wstring_view path) {                                            \
    return getHandle(root, VKT_CMD_SETTING##LEVEL##_ROOT, path, true);                                                 \
  }                                                                                                                    \
  bool PREFIX##_getNodeData(CXResBase* root, std::wstring_view path, std::uint32_t node,                               \
                            _VKT_SETTING_NODEDATA& data) {                                                             \
    return getNodeRecord(root, VKT_CMD_SETTING##LEVEL##_NODE_DATA, path, node, data);                                  \
  }                                                                                                                    \
  bool PREFIX##_getChildren(CXResBase* root, std::wstring_view path, std::uint32_t node,                               \
                            std::vector<_VKT_SETTING_NODEDATA>& children) {                                            \
    return getNodeRecords(root, VKT_CMD_SETTING##LEVEL##_CHILDREN, path, node, children);                              \
  }                                                                                                                    \
  bool PREFIX##_getNodeCodeData(CXResBase* root, std::wstring_view path, std::uint32_t node, std::wstring& code) {     \
    return getNodeCode(root, VKT_CMD_SETTING##LEVEL##_NODE_CODE, path, node, code);                                    \
  }                                                                                                                    \
  bool PREFIX##_setValue(CXResBase* root, std::wstring_view path, std::uint32_t node, std::uint32_t kind,              \
                         const void* data, std::size_t size) {                                                         \
    return setValue(root, VKT_CMD_SETTING##LEVEL##_SET_VALUE, path, node, kind, data, size);                           \
  }                                                                                                                    \
  std::uint32_t PREFIX##_addSubNode(CXResBase* root, std::wstring_view path, std::uint32_t parent, std::uint32_t kind, \
                                    const void* data, std::size_t size) {                                              \
    return addSubNode(root, VKT_CMD_SETTING##LEVEL##_ADD_SUB_NODE, path, parent, kind, data, size);                    \
  }                                                                                                                    \
  bool PREFIX##_deleteNode(CXResBase* root, std::wstring_view path, std::uint32_t node) {                              \
    return deleteNode(root, VKT_CMD_SETTING##LEVEL##_DELETE_NODE, path, node);                                         \
  }

// The first argument forms the function names and the second is pasted into the command words, so
// CATE turns the root call into VKT_CMD_SETTINGCATE_ROOT. A call added to the macro needs a word
// for both levels. The value get is written out separately because only the item level passes
// input bytes.
VKT_SETTING_NODE_CALLS(SettingCate, CATE)
VKT_SETTING_NODE_CALLS(SettingItem, ITEM)
#undef VKT_SETTING_NODE_CALLS

// ===== setting category =========================================================================

bool SettingCate_moveItem(CXResBase* root, std::wstring_view path, std::wstring_view itemPath,
                          std::wstring_view afterPath) {
  return moveItem(root, VKT_CMD_SETTINGCATE_MOVE_ITEM, path, itemPath, afterPath) == VKT_SUCCESS;
}

bool SettingCate_getValue(CXResBase* root, std::wstring_view path, std::uint32_t node, std::uint32_t kind,
                          void* buffer, std::size_t size) {
  // The category never sends the buffer's contents, whatever the kind, so the buffer may be
  // uninitialised.
  return getValue(root, VKT_CMD_SETTINGCATE_GET_VALUE, path, node, kind, buffer, size, false);
}

VKT_RESULT SettingCate_save(CXResBase* root, std::wstring_view path) {
  return sendPath(root, VKT_CMD_SETTINGCATE_SAVE, path);
}

bool SettingCate_getInputModuleString(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& texts) {
  return getTexts(root, VKT_CMD_SETTINGCATE_INPUT_MODULES, path, texts) == VKT_SUCCESS;
}

bool SettingCate_getDataTypeList(CXResBase* root, std::wstring_view path, std::deque<std::wstring>& types) {
  return getTexts(root, VKT_CMD_SETTINGCATE_DATA_TYPES, path, types) == VKT_SUCCESS;
}

bool SettingCate_getEnumTypeList(CXResBase* root, std::wstring_view path, std::wstring_view text,
                                 std::vector<_VKT_SETTING_ENUMLIST_NODEVALUE>& enums) {
  Command cmd(VKT_CMD_SETTINGCATE_ENUM_VALUES, path);
  cmd.text(text, Copy::Whole);
  if (cmd.sendGrow(root) != VKT_SUCCESS) return false;
  cmd.outRecordList(enums);
  return true;
}

VKT_RESULT SettingCate_calculateStatementValue(CXResBase* root, std::wstring_view path, std::wstring_view statement,
                                               long& value) {
  Command cmd(VKT_CMD_SETTINGCATE_CALCULATE, path);
  cmd.text(statement, Copy::Whole);
  const VKT_RESULT r = cmd.send(root);
  // The result arrives as decimal text. Conversion stops at the first character that does not fit:
  // "12" gives 12, "0x10" gives 0, and text without a leading number also gives 0 while the call
  // still returns VKT_SUCCESS. Numbers outside the range of long are clamped to its limits.
  if (r == VKT_SUCCESS) value = std::wcstol(cmd.outText().c_str(), nullptr, 10);
  return r;
}

bool SettingCate_reload(CXResBase* root, std::wstring_view path, std::uint8_t flag) {
  Command cmd(VKT_CMD_SETTINGCATE_RELOAD, path);
  // The flag takes only the first byte of the argument area, not a 32-bit slot as in the node
  // calls.
  cmd.request().args[0] = flag;
  return cmd.send(root) == VKT_SUCCESS;
}

bool SettingCate_sync(CXResBase* root, std::wstring_view path, const std::vector<_VKT_SETTING_SYNCINFO>& changes) {
  return sync(root, VKT_CMD_SETTINGCATE_SYNC, path, changes);
}

bool SettingCate_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info) {
  return getRecord(root, VKT_CMD_SETTINGCATE_NODE_INFO, path, info) == VKT_SUCCESS;
}

// Here the whole record is the question and a node handle is the answer, the reverse of
// SettingItem_getInitializerValueInfo, which takes a node and fills such a record.
std::uint32_t SettingCate_findInitializerValueNode(CXResBase* root, std::wstring_view path,
                                                   const _VKT_SETTING_VALUEINFO& value) {
  Command cmd(VKT_CMD_SETTINGCATE_MEMBER_DECLARATOR, path);
  cmd.record(value);
  return handleOf(cmd, cmd.sendGrow(root));
}

bool SettingCate_gGetDeclaratorInfo(CXResBase* root, std::wstring_view path, std::uint32_t node,
                                    _VKT_SETTING_DECLARATORINFO& info) {
  return getNodeRecord(root, VKT_CMD_SETTINGCATE_DECLARATOR_INFO, path, node, info);
}

bool SettingCate_getDataTypeNodeData(CXResBase* root, std::wstring_view path, std::wstring_view typeName,
                                     _VKT_SETTING_NODEDATA& data) {
  Command cmd(VKT_CMD_SETTINGCATE_DATA_TYPE_NODE_DATA, path);
  cmd.text(typeName);
  if (cmd.sendGrow(root) != VKT_SUCCESS) return false;
  return cmd.outRecord(data);
}

bool SettingCate_getDeclaratorDimNB(CXResBase* root, std::wstring_view path, std::uint32_t node, std::int32_t& value) {
  // The last argument selects -1 on failure, for callers that look at the number without testing
  // the result.
  return getNodeValue(root, VKT_CMD_SETTINGCATE_DIMENSION_COUNT, path, node, value, true);
}

bool SettingCate_getValueDim(CXResBase* root, std::wstring_view path, std::uint32_t node, std::int32_t& value) {
  // Differs from its two neighbours: a failed call leaves the caller's number as it was, so the
  // result must be tested before the value is used.
  return getNodeValue(root, VKT_CMD_SETTINGCATE_VALUE_DIM, path, node, value, false);
}

bool SettingCate_getValueDimIndex(CXResBase* root, std::wstring_view path, std::uint32_t node, std::int32_t& value) {
  return getNodeValue(root, VKT_CMD_SETTINGCATE_VALUE_INDEX, path, node, value, true);
}

std::uint32_t SettingCate_getValueDeclarator(CXResBase* root, std::wstring_view path, std::uint32_t node) {
  // The reply starts zeroed: a node that is not a value node is answered
  // VKT_SUCCESS without a handle, and reads as 0, never as stale bytes.
  Command cmd(VKT_CMD_SETTINGCATE_VALUE_DECLARATOR, path);
  cmd.value32(node);
  // A node without a declarator and a failed call therefore both come back as 0.
  return handleOf(cmd, cmd.sendGrow(root));
}

std::uint32_t SettingCate_getInitializerValue(CXResBase* root, std::wstring_view path, std::uint32_t node,
                                              std::wstring_view pathText) {
  Command cmd(VKT_CMD_SETTINGCATE_INITIALIZER_VALUE, path);
  // The path text starts at +4, directly behind a 32-bit handle, and is limited to kPathUnits.
  cmd.value32(node).argText(4, kPathUnits, pathText);
  return handleOf(cmd, cmd.sendGrow(root));
}

bool SettingCate_getReference(CXResBase* root, std::wstring_view path, std::uint32_t node,
                              std::vector<_VKT_SETTING_REFINFO>& references) {
  return getNodeRecords(root, VKT_CMD_SETTINGCATE_REFERENCES, path, node, references);
}

bool SettingCate_move(CXResBase* root, std::wstring_view path, std::uint32_t node, std::uint32_t next,
                      std::uint32_t parent) {
  Command cmd(VKT_CMD_SETTINGCATE_MOVE, path);
  // The order of the slots is the contract: moved node, then the node whose place it takes, then
  // the parent. Swapping two handles still makes a well-formed request, only for another move.
  cmd.argValue32(0, node).argValue32(4, next).argValue32(8, parent);
  return cmd.send(root) == VKT_SUCCESS;
}

bool SettingCate_existedDataZone(CXResBase* root, std::wstring_view path, std::wstring_view zone) {
  // The result code itself is the answer, so false means either that the zone was not found or
  // that the call failed.
  return sendText(root, VKT_CMD_SETTINGCATE_DATA_ZONE, path, zone, Copy::Bounded) == VKT_SUCCESS;
}

// The list is left untouched, so callers keep whatever it held.
bool SettingCate_getItemList(CXResBase*, std::wstring_view, std::vector<std::wstring>&) { return false; }

// ===== setting item =============================================================================

VKT_RESULT SettingItem_save(CXResBase* root, std::wstring_view path) {
  return sendPath(root, VKT_CMD_SETTINGITEM_SAVE, path);
}

bool SettingItem_getValue(CXResBase* root, std::wstring_view path, std::uint32_t node, std::uint32_t kind,
                          void* buffer, std::size_t size) {
  // Only for this kind does the buffer carry data in both directions, so the caller must fill all
  // size bytes before the call. For other kinds its old contents are ignored.
  return getValue(root, VKT_CMD_SETTINGITEM_GET_VALUE, path, node, kind, buffer, size, kind == VKT_SETTING_KIND_VALUE);
}

// The array calls put the node at +4 and the further value at +3616.
inline constexpr std::size_t kArrayExtraAt = 3616;

bool SettingItem_getArrayValue(CXResBase* root, std::wstring_view path, std::uint32_t node,
                               std::vector<std::wstring>& values, std::uint32_t extra) {
  Command cmd(VKT_CMD_SETTINGITEM_GET_ARRAY, path);
  // Nothing is written at +0; the two values sit far apart, and the constant above must match
  // between the get and the set.
  cmd.argValue32(4, node).argValue32(kArrayExtraAt, extra);
  if (cmd.sendGrow(root) != VKT_SUCCESS) return false;
  appendTexts(cmd, values);
  return true;
}

bool SettingItem_setArrayValue(CXResBase* root, std::wstring_view path, std::uint32_t node,
                               const std::vector<std::wstring>& values, std::uint32_t extra) {
  Command cmd(VKT_CMD_SETTINGITEM_SET_ARRAY, path);
  // Must come first: it creates the block whose address is picked up and moved below.
  cmd.textArray(values);
  // This call carries the block's address at +8, not at the start.
  void* block = vktGetArgPointer(cmd.request());
  // Copies the address itself, not the texts, so the block has to stay alive until the send, which
  // it does as long as cmd is in scope.
  std::memcpy(cmd.request().args + 8, &block, sizeof block);
  // Clears the place where the address stood. This has to follow the copy to +8 and precede
  // writing the node at +4, which lies inside the cleared eight bytes and would otherwise be
  // wiped.
  std::memset(cmd.request().args, 0, 8);
  cmd.argValue32(4, node).argValue32(kArrayExtraAt, extra);
  return cmd.send(root) == VKT_SUCCESS;
}

bool SettingItem_sync(CXResBase* root, std::wstring_view path, const std::vector<_VKT_SETTING_SYNCINFO>& changes) {
  // The request is still sent, and the result comes from the model's answer rather than from a
  // fixed value here.
  return sync(root, VKT_CMD_SETTINGITEM_SYNC, path, changes);
}

std::uint32_t SettingItem_getMainStructId(CXResBase* root, std::wstring_view path) {
  // This and the three calls below use the plain send, so a reply reported as too small is not
  // retried and comes back as 0.
  return getHandle(root, VKT_CMD_SETTINGITEM_MAIN_STRUCT, path, false);
}
std::uint32_t SettingItem_getMainInitializerId(CXResBase* root, std::wstring_view path) {
  return getHandle(root, VKT_CMD_SETTINGITEM_MAIN_INITIALIZER, path, false);
}
std::uint32_t SettingItem_getHeadTextId(CXResBase* root, std::wstring_view path) {
  return getHandle(root, VKT_CMD_SETTINGITEM_HEAD_TEXT, path, false);
}
std::uint32_t SettingItem_getTailTextId(CXResBase* root, std::wstring_view path) {
  return getHandle(root, VKT_CMD_SETTINGITEM_TAIL_TEXT, path, false);
}

bool SettingItem_getInitializerValueInfo(CXResBase* root, std::wstring_view path, std::uint32_t node,
                                         _VKT_SETTING_VALUEINFO& value) {
  return getNodeRecord(root, VKT_CMD_SETTINGITEM_INIT_VALUE_INFO, path, node, value);
}

std::uint32_t SettingItem_createInitializer(CXResBase* root, std::wstring_view path,
                                            const _VKT_SETTING_INITIALIZERINFO& info) {
  Command cmd(VKT_CMD_SETTINGITEM_CREATE_INITIALIZER, path);
  cmd.record(info);
  // The new handle is read at reply +32 here, while addSubNode finds its handle at +8; the two
  // creation calls cannot share the reading code.
  return handleOf(cmd, cmd.sendGrow(root));
}
