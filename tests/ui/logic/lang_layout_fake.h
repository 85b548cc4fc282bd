// A scripted layout model on the recording root: the layouts of one string
// category, the IDs of its strings, the font types of the global font
// category and the global project's context, answered as the client calls
// read them. The layout document's tests and the manager's window tests load
// and save against it.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "client/client.h"
#include "platform/text.h"
#include "support/recording_root.h"

namespace vkt_ui_test {

// The row vectors set the record's counts as well as its width arrays, so an empty vector is sent
// as count 0 with a null pointer.
struct FakeLayout {
  std::wstring name, baseFont, deltaFont;
  std::vector<std::int32_t> baseRows, deltaRows;
};

// Replies are built from these fields at the moment a request arrives, so a test may change them
// between two calls of the code under test.
struct FakeLayoutModel {
  static constexpr std::uint32_t kLabelsCommon = 0x04020001, kLabelsNT = 0x04020002, kLayouts = 0x0402001A,
                                 kSync = 0x0402001B, kSave = 0x0402000D, kFontTypes = 0x0405000C,
                                 kContext = 0x03000004;

  std::vector<FakeLayout> layouts;
  std::vector<std::wstring> commonIds, ntIds;
  std::vector<std::wstring> fontTypes;
  std::wstring deltaFolder;      // of the global project's context
  // Each flag makes its own request return VKT_ERR_UNSUCCESSFUL. The two queries test their flag
  // before anything else, so a failed one leaves the reply buffer as it was.
  bool contextFails = false;
  bool layoutsFail = false;
  bool syncFails = false;
  bool saveFails = false;

  void install(vkt_test::RecordingRoot& root) {
    // The script holds a pointer to this model, not a copy. The model must therefore stay at its
    // address for as long as the root may receive requests.
    root.script = [this](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t size) {
      return answer(r, reply, size);
    };
  }

  // The words of the sync and save requests, in order.
  static std::vector<std::uint32_t> saves(const vkt_test::RecordingRoot& root) {
    std::vector<std::uint32_t> out;
    for (const vkt_test::Sent& s : root.sent) {
      // Other requests are skipped, so a test can compare the order of sync and save without
      // listing the queries between them.
      if (s.word() == kSync || s.word() == kSave) out.push_back(s.word());
    }
    return out;
  }

 private:
  // Tells whether the payload plus 40 bytes fits the reply. Two texts of 2048 bytes need 4136: a
  // size of 4135 stores 4136 in bytesNeeded and returns false. A null reply also returns false,
  // with nothing written, and the callers report both cases as VKT_ERR_BUFFER_TOO_SMALL.
  static bool room(std::uint8_t* reply, std::uint32_t size, std::uint64_t bytes) {
    if (reply == nullptr) return false;
    if (bytes + 40 > size) {
      reinterpret_cast<_VKT_CMD_REPLY*>(reply)->bytesNeeded = bytes + 40;
      return false;
    }
    return true;
  }
  // Allocates a new array with new[] on every call, so two replies never share one. The pointer
  // leaves in the record; the model neither keeps nor deletes it.
  static std::int32_t* widths(const std::vector<std::int32_t>& rows) {
    if (rows.empty()) return nullptr;
    auto* out = new std::int32_t[rows.size()];
    std::copy(rows.begin(), rows.end(), out);
    return out;
  }
  VKT_RESULT labels(const std::vector<std::wstring>& ids, std::uint8_t* reply, std::uint32_t size) {
    if (!room(reply, size, ids.size() * sizeof(_VKT_LANG_LABELINFO))) return VKT_ERR_BUFFER_TOO_SMALL;
    reinterpret_cast<_VKT_CMD_REPLY*>(reply)->recordCount = ids.size();
    for (std::size_t i = 0; i < ids.size(); ++i) {
      // Zeroed first, so the fields not filled here go out as zeros. The finished record is copied
      // bytewise into its slot of the reply.
      _VKT_LANG_LABELINFO info{};
      plat::copyToField(info.id, 256, ids[i]);
      std::memcpy(vktReplyRecords(reply) + i * sizeof info, &info, sizeof info);
    }
    return VKT_SUCCESS;
  }
  VKT_RESULT layoutRecords(std::uint8_t* reply, std::uint32_t size) {
    if (layoutsFail) return VKT_ERR_UNSUCCESSFUL;
    if (!room(reply, size, layouts.size() * sizeof(_VKT_LANGLAYOUT_RECORD))) return VKT_ERR_BUFFER_TOO_SMALL;
    reinterpret_cast<_VKT_CMD_REPLY*>(reply)->recordCount = layouts.size();
    for (std::size_t i = 0; i < layouts.size(); ++i) {
      const FakeLayout& l = layouts[i];
      _VKT_LANGLAYOUT_RECORD rec{};
      plat::copyToField(rec.name, 256, l.name);
      plat::copyToField(rec.baseFont, 256, l.baseFont);
      plat::copyToField(rec.deltaFont, 256, l.deltaFont);
      rec.baseRowCount = static_cast<std::uint32_t>(l.baseRows.size());
      rec.baseRowWidths = widths(l.baseRows);
      rec.deltaRowCount = static_cast<std::uint32_t>(l.deltaRows.size());
      rec.deltaRowWidths = widths(l.deltaRows);
      std::memcpy(vktReplyRecords(reply) + i * sizeof rec, &rec, sizeof rec);
    }
    return VKT_SUCCESS;
  }
  VKT_RESULT texts(std::uint8_t* reply, std::uint32_t size, const std::vector<std::wstring>& list) {
    // Each text takes a fixed slot of 2048 bytes, which holds the 1024 characters given as the
    // limit below. The third text thus starts 4096 bytes into the records.
    if (!room(reply, size, list.size() * 2048)) return VKT_ERR_BUFFER_TOO_SMALL;
    reinterpret_cast<_VKT_CMD_REPLY*>(reply)->recordCount = list.size();
    for (std::size_t i = 0; i < list.size(); ++i)
      plat::copyToField(reinterpret_cast<WCHAR*>(vktReplyRecords(reply) + i * 2048), 1024, list[i]);
    return VKT_SUCCESS;
  }
  VKT_RESULT context(std::uint8_t* reply, std::uint32_t size) {
    if (contextFails) return VKT_ERR_UNSUCCESSFUL;
    if (!room(reply, size, sizeof(_VKT_FILE_CONTEXT))) return VKT_ERR_BUFFER_TOO_SMALL;
    // Held on the heap because the structure contains at least a 1024-character folder field. All
    // its fields but deltaFolder are sent as zeros.
    auto ctx = std::make_unique<_VKT_FILE_CONTEXT>();
    *ctx = {};
    plat::copyToField(ctx->deltaFolder, 1024, deltaFolder);
    reinterpret_cast<_VKT_CMD_REPLY*>(reply)->recordCount = 1;
    std::memcpy(vktReplyRecords(reply), ctx.get(), sizeof *ctx);
    return VKT_SUCCESS;
  }

  // Only the command word picks the reply. The request's node path is not read, so every category
  // asked about gets the same lists.
  VKT_RESULT answer(const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t size) {
    switch (r.command) {
      case kLabelsCommon: return labels(commonIds, reply, size);
      case kLabelsNT: return labels(ntIds, reply, size);
      case kLayouts: return layoutRecords(reply, size);
      case kSync: return syncFails ? VKT_ERR_UNSUCCESSFUL : VKT_SUCCESS;
      case kSave: return saveFails ? VKT_ERR_UNSUCCESSFUL : VKT_SUCCESS;
      case kFontTypes: return texts(reply, size, fontTypes);
      case kContext: return context(reply, size);
      // Unlisted commands succeed with the reply untouched, so a request this model does not know
      // cannot be noticed by its result.
      default: return VKT_SUCCESS;
    }
  }
};

}  // namespace vkt_ui_test
