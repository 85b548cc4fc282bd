// The command tables of the model's nodes: one row per command word with the
// handler that answers it, looked up instead of a switch over the words.
#pragma once

#include <cstdint>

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
