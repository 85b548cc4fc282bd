// What a record change list changes, entry by entry: the items whose
// editors send such lists answer CXResBase::SidesOfChange through it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "libcommon/side.h"
#include "model/core/vkt_records.h"
#include "model/core/xresbase.h"

// The sides the `Entry` list of `request` (a list command) changes when
// its command is `command`; `classify` answers the side one entry changes
// (none for an entry that changes no record) and the record it names.
template <class Entry, class Classify>
CXResBase::ChangeSides XSidesOfList(const _VKT_CMD_REQUEST& request, std::uint32_t command, Classify classify) {
  CXResBase::ChangeSides sides;
  if (request.command != command) return sides;
  const auto* entries = static_cast<const Entry*>(vktGetArgPointer(request));
  if (!entries) return sides;
  sides.entries = reinterpret_cast<const std::uint8_t*>(entries);
  sides.entrySize = sizeof(Entry);
  sides.entryCount = request.argCount;
  for (std::size_t i = 0; i < request.argCount; ++i) {
    const std::pair<std::optional<Side>, std::wstring> change = classify(entries[i]);
    // An entry on the active side reaches the base side of a record that
    // holds no customize values, and one on both sides reaches it always:
    // only the customize side is the customer's.
    if (change.first && *change.first != Side::Delta && !sides.baseRecord) sides.baseRecord = change.second;
    if (change.first == Side::Delta) sides.customize = true;
  }
  return sides;
}
