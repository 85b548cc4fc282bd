// A scripted string-table model on the recording root: labels of one
// category, the strings of its tables, the reference table, the customer
// groups and the active theme, answered as the client calls read them. The
// string editor's logic tests load documents and save them against it.
#pragma once

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_calls_arrays.h"
#include "platform/text.h"
#include "support/recording_root.h"
#include "ui/logic/stringutllib.h"

namespace vkt_ui_test {

// The stored (escape) form of a text.
inline std::wstring escText(const std::wstring& text) {
  std::wstring out;
  CStringUtlLib().UnicodeToEscStr(text, out, 32781);
  return out;
}

// The constructor has no parameter for deltaOptions, so a test that needs them sets the member
// afterwards. Only the ID is required.
struct FakeLabel {
  FakeLabel(std::wstring id_, std::wstring refId_ = {}, std::wstring baseDesc_ = {}, std::wstring deltaDesc_ = {},
            bool disabled_ = false, std::vector<std::wstring> baseOptions_ = {})
      : id(std::move(id_)), refId(std::move(refId_)), baseDesc(std::move(baseDesc_)),
        deltaDesc(std::move(deltaDesc_)), disabled(disabled_), baseOptions(std::move(baseOptions_)) {}
  std::wstring id, refId, baseDesc, deltaDesc;
  bool disabled = false;
  std::vector<std::wstring> baseOptions, deltaOptions;
};

// A test fills the public fields and calls install. Requests read the fields at the moment they
// are answered, so a value changed after install shows up in the next reply.
struct FakeLangModel {
  // The two lists are kept apart because separate commands ask for them, one pair for whole lists
  // and one pair for a single label.
  std::vector<FakeLabel> common, nt;
  // table path -> ID -> {base, delta}
  std::map<std::wstring, std::map<std::wstring, std::pair<std::wstring, std::wstring>>> strings;
  std::set<std::wstring> tables;             // tables LangItem_getInfo finds
  std::map<std::wstring, int> langTypes;     // 1 when not listed
  std::wstring refObj;                       // the reference table's path
  std::wstring refLang;                      // its name
  std::vector<std::wstring> groups{L"system", L"default"};
  std::wstring theme;
  std::set<std::wstring> failSync;           // table paths whose sync fails
  std::map<std::wstring, std::vector<std::wstring>> byRef;  // Ref ID -> IDs naming it

  // These two have names because sends filters on them as well. kSave has no case of its own in
  // answer and succeeds through the default.
  static constexpr std::uint32_t kSync = 0x05020008, kSave = 0x05020005;

  // The script captures this, so the model must stay at its address and outlive the last request
  // made through the root.
  void install(vkt_test::RecordingRoot& root) {
    root.script = [this](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t size) {
      return answer(r, reply, size);
    };
  }

  // "<word>:<path>" of the sync and save requests, in order.
  static std::vector<std::wstring> sends(const vkt_test::RecordingRoot& root) {
    std::vector<std::wstring> out;
    // Requests with other command words are skipped, so the result shows how checks, syncs and
    // saves follow one another, whatever reads came between.
    for (const vkt_test::Sent& s : root.sent) {
      // A customer table's check whether it would follow: "check".
      if (s.word() == kSync)
        out.push_back((s.request->mode2 == VKT_SYNC_FOLLOWS_BASE_CHECK ? L"check:" : L"sync:") + s.path());
      if (s.word() == kSave) out.push_back(L"save:" + s.path());
    }
    return out;
  }

 private:
  // The argument bytes are read as one wide text field of up to 1024 units, which carries the ID
  // in the lookup commands.
  static std::wstring arg(const _VKT_CMD_REQUEST& r) {
    return plat::fromField(reinterpret_cast<const WCHAR*>(r.args), 1024);
  }
  // Checks that the records plus 40 bytes fit the reply. Two texts need 2 * 2048 + 40 = 4136
  // bytes; with a smaller buffer that figure goes into bytesNeeded and the result is false.
  static bool room(std::uint8_t* reply, std::uint32_t size, std::uint64_t records) {
    const std::uint64_t needed = records + 40;
    // This test comes first because the size branch below writes through the pointer.
    if (reply == nullptr) return false;
    if (needed > size) {
      reinterpret_cast<_VKT_CMD_REPLY*>(reply)->bytesNeeded = needed;
      return false;
    }
    return true;
  }
  // Record i starts at byte i * 2048, which is 1024 units of two bytes, however short the text is.
  // An empty list succeeds with a record count of 0.
  static VKT_RESULT texts(std::uint8_t* reply, std::uint32_t size, const std::vector<std::wstring>& list) {
    if (!room(reply, size, list.size() * 2048)) return VKT_ERR_BUFFER_TOO_SMALL;
    reinterpret_cast<_VKT_CMD_REPLY*>(reply)->recordCount = list.size();
    for (std::size_t i = 0; i < list.size(); ++i)
      plat::copyToField(reinterpret_cast<WCHAR*>(vktReplyRecords(reply) + i * 2048), 1024, list[i]);
    return VKT_SUCCESS;
  }
  static VKT_RESULT text(std::uint8_t* reply, std::uint32_t size, const std::wstring& t) {
    if (!room(reply, size, 2048)) return VKT_ERR_BUFFER_TOO_SMALL;
    plat::copyToField(reinterpret_cast<WCHAR*>(vktReplyRecords(reply)), 1024, t);
    return VKT_SUCCESS;
  }
  // An empty list gives null, which goes with the count of 0 set in label. Otherwise the array
  // comes from vktAllocReplyArray and leaves the model inside the record; nothing here keeps or
  // releases it.
  static WCHAR (*options(const std::vector<std::wstring>& list))[1024] {
    if (list.empty()) return nullptr;
    auto* out = static_cast<WCHAR(*)[1024]>(vktAllocReplyArray(list.size(), 2048));
    for (std::size_t i = 0; i < list.size(); ++i) plat::copyToField(out[i], 1024, list[i]);
    return out;
  }
  // Builds the record from zeroed memory, so fields not set below read as zero. Each call
  // allocates its own option arrays, so two replies do not share them.
  static _VKT_LANG_LABELINFO label(const FakeLabel& l) {
    _VKT_LANG_LABELINFO info{};
    plat::copyToField(info.id, 256, l.id);
    info.disabled = l.disabled ? 1 : 0;
    plat::copyToField(info.refId, 256, l.refId);
    plat::copyToField(info.baseDescription, 256, l.baseDesc);
    plat::copyToField(info.deltaDescription, 256, l.deltaDesc);
    info.baseOptions = options(l.baseOptions);
    info.baseOptionCount = static_cast<std::uint32_t>(l.baseOptions.size());
    info.deltaOptions = options(l.deltaOptions);
    info.deltaOptionCount = static_cast<std::uint32_t>(l.deltaOptions.size());
    return info;
  }
  VKT_RESULT labels(const std::vector<FakeLabel>& list, std::uint8_t* reply, std::uint32_t size) {
    // The size is checked before label runs, so a reply that is too small allocates no option
    // arrays.
    if (!room(reply, size, list.size() * sizeof(_VKT_LANG_LABELINFO))) return VKT_ERR_BUFFER_TOO_SMALL;
    reinterpret_cast<_VKT_CMD_REPLY*>(reply)->recordCount = list.size();
    for (std::size_t i = 0; i < list.size(); ++i) {
      const _VKT_LANG_LABELINFO info = label(list[i]);
      // The byte copy takes the option pointers along, so the record in the reply refers to the
      // arrays allocated for info.
      std::memcpy(vktReplyRecords(reply) + i * sizeof info, &info, sizeof info);
    }
    return VKT_SUCCESS;
  }
  // Compares whole IDs and answers with the first match, so a duplicate later in the list is not
  // reached. An unknown ID is an error, not an empty record.
  VKT_RESULT oneLabel(const std::vector<FakeLabel>& list, const std::wstring& id, std::uint8_t* reply,
                      std::uint32_t size) {
    for (const FakeLabel& l : list) {
      if (l.id != id) continue;
      if (!room(reply, size, sizeof(_VKT_LANG_LABELINFO))) return VKT_ERR_BUFFER_TOO_SMALL;
      const _VKT_LANG_LABELINFO info = label(l);
      std::memcpy(vktReplyRecords(reply), &info, sizeof info);
      return VKT_SUCCESS;
    }
    return VKT_ERR_UNSUCCESSFUL;
  }

  // Picks the reply by command number. The node path selects the table where a command works on
  // one, and the argument text carries the ID.
  VKT_RESULT answer(const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t size) {
    const std::wstring path = plat::fromField(r.nodePath, 260);
    switch (r.command) {
      case 0x04020001: return labels(common, reply, size);
      case 0x04020002: return labels(nt, reply, size);
      case 0x04020020: return oneLabel(common, arg(r), reply, size);
      case 0x04020021: return oneLabel(nt, arg(r), reply, size);
      // An empty path stands for having no reference table and fails the request. The name below
      // is answered even when empty.
      case 0x04020007: return refObj.empty() ? VKT_ERR_UNSUCCESSFUL : text(reply, size, refObj);
      case 0x04020015: return text(reply, size, refLang);
      case 0x04020018:
      case 0x04020019: {
        // Both commands read the same map. An ID that nothing refers to succeeds with zero
        // records.
        auto it = byRef.find(arg(r));
        return texts(reply, size, it == byRef.end() ? std::vector<std::wstring>{} : it->second);
      }
      case 0x05020001: {
        // An unknown table and an unknown ID in a known table give the same error, so a caller
        // cannot tell them apart.
        auto table = strings.find(path);
        if (table == strings.end()) return VKT_ERR_UNSUCCESSFUL;
        auto it = table->second.find(arg(r));
        if (it == table->second.end()) return VKT_ERR_UNSUCCESSFUL;
        const std::size_t units = VKT_LANG_TEXT_UNITS;
        // Two texts of units characters at two bytes each: base first, then delta.
        if (!room(reply, size, 2 * units * 2)) return VKT_ERR_BUFFER_TOO_SMALL;
        auto* out = reinterpret_cast<WCHAR*>(vktReplyRecords(reply));
        plat::copyToField(out, units, it->second.first);
        // The delta text starts at a fixed offset, whatever the length of the base text.
        plat::copyToField(out + units, units, it->second.second);
        return VKT_SUCCESS;
      }
      case 0x05020003: {
        auto it = langTypes.find(path);
        const std::uint32_t type = it == langTypes.end() ? 1u : static_cast<std::uint32_t>(it->second);
        std::memcpy(vktReplyRecords(reply), &type, 4);
        return VKT_SUCCESS;
      }
      case 0x0502000C: return text(reply, size, L"English");
      // This set is independent of strings: a table with strings is still not found here unless
      // its path is listed too.
      case 0x0502000A: return tables.count(path) != 0 ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
      case kSync:
        // A path in failSync fails only the real sync. The check whether the table would follow
        // its base still succeeds for it.
        return failSync.count(path) != 0 && r.mode2 != VKT_SYNC_FOLLOWS_BASE_CHECK ? VKT_ERR_UNSUCCESSFUL : VKT_SUCCESS;
      case 0x01000005: return texts(reply, size, groups);
      case 0x0100000D: return text(reply, size, theme);
      default: return VKT_SUCCESS;
    }
  }
};

}  // namespace vkt_ui_test
