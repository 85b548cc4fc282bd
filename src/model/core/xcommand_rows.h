// The command tables of the model's nodes: one row per command word with the
// handler that answers it, looked up instead of a switch over the words.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "libcommon/vkt_result.h"
#include "model/core/vkt_records.h"

// What a row's handler gets: the request and the reply buffer.
struct XCommandCall {
  _VKT_CMD_REQUEST* request;
  void* reply;
  std::uint32_t size;
};

template <class Node>
struct XCommandRow {
  std::uint32_t word;
  VKT_RESULT (*handle)(Node& node, const XCommandCall& call);
};

// The handler of a row that only hands the call to a member of the node.
template <class Node, auto Member>
VKT_RESULT XForwardCommand(Node& node, const XCommandCall& call) {
  return (node.*Member)(call.request, call.reply, call.size);
}

// What a command of a category or an item changes. A customer project's
// nodes take only what lands in the customer's own files: its gate
// (CXProject::_RouteToChild) decides every command sent to them by this
// column of the node's command table, and a word the table does not hold
// is refused there.
enum class XChange : std::uint8_t {
  kNothing,    // reads; builds, cleans, reports and exports write outputs, no model file
  kRecords,    // a record change list: each entry's side decides (CXResBase::SidesOfChange)
  kCustomize,  // values the node's customize file holds (a category's setting lists)
  kBaseOnly,   // what only the base project's files hold: the item list (new, rename, move), imports
  kNotKept,    // nothing of the node's files keeps it
  kSave,       // writes the node's own files
  kDelete,     // deletes the node the command's path names, with its files
};

// What a row says of its command: what it changes and what it does.
struct XCommandInfo {
  XChange change;
  const wchar_t* what = nullptr;
};

// One row of a category's or an item's command table: the operation (the
// low 16 bits of the word: the router hands a node only the words of its
// level and kind), what it changes, and its handler.
template <class Node>
struct XNodeCommand {
  std::uint32_t op;
  XChange change;
  VKT_RESULT (*handle)(Node& node, const XCommandCall& call);
  // What it does, as a refusal names it ("rename an item"); rows that a
  // customer project's gate may refuse by their change name it.
  const wchar_t* what = nullptr;
};

template <class Node>
using XNodeCommands = std::span<const XNodeCommand<Node>>;

// The row of `op`, or null.
template <class Node>
const XNodeCommand<Node>* XFindCommand(XNodeCommands<Node> rows, std::uint32_t op) {
  for (const XNodeCommand<Node>& row : rows)
    if (row.op == op) return &row;
  return nullptr;
}

// The answer to a command word no handler of the node takes: the log line
// "unknown CMD ID=0x%x" and VKT_ERR_UNSUCCESSFUL.
VKT_RESULT XUnknownCMD(const _VKT_CMD_REQUEST* request, const wchar_t* where);

// The handler of the request's operation, or the unknown word's answer.
template <class Node>
VKT_RESULT XDispatch(XNodeCommands<Node> rows, Node& node, const XCommandCall& call, const wchar_t* where) {
  if (call.request == nullptr) return VKT_ERR_UNSUCCESSFUL;
  if (const XNodeCommand<Node>* row = XFindCommand(rows, VKT_CMD_CODE(call.request->command)))
    return row->handle(node, call);
  return XUnknownCMD(call.request, where);
}

// The dispatch of a node that answers only the words of its own level and
// kind: a word of another level or kind (sent to the dispatcher itself, past
// the router, which hands a node only its own) is the unknown word's answer.
template <class Node>
VKT_RESULT XDispatchOwn(XNodeCommands<Node> rows, Node& node, const XCommandCall& call, const wchar_t* where) {
  if (call.request != nullptr &&
      call.request->command >> 16 != VKT_MAKE_CMD(node.GetLevel(), node.GetCateType(), 0) >> 16)
    return XUnknownCMD(call.request, where);
  return XDispatch(rows, node, call, where);
}

// What the row of the operation `op` says; none when the table holds no row.
template <class Node>
std::optional<XCommandInfo> XChangeOf(XNodeCommands<Node> rows, std::uint32_t op) {
  if (const XNodeCommand<Node>* row = XFindCommand(rows, op)) return XCommandInfo{row->change, row->what};
  return std::nullopt;
}

// The operations of the table, added to `ops`.
template <class Node>
void XAppendOps(XNodeCommands<Node> rows, std::vector<std::uint32_t>& ops) {
  for (const XNodeCommand<Node>& row : rows) ops.push_back(row.op);
}

// A node's answers from its own table, `Node::Commands()`, before those of
// its base class `Base` (the base commands every node answers, at the
// bottom): its CommandChange and its CommandOps.
template <class Base, class Node>
std::optional<XCommandInfo> XCommandChange(const Node& node, std::uint32_t op) {
  if (const std::optional<XCommandInfo> info = XChangeOf(Node::Commands(), op)) return info;
  return node.Base::CommandChange(op);
}
template <class Base, class Node>
std::vector<std::uint32_t> XCommandOps(const Node& node) {
  std::vector<std::uint32_t> ops = node.Base::CommandOps();
  XAppendOps(Node::Commands(), ops);
  return ops;
}
