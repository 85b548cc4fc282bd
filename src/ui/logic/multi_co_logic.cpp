/*
 * Turns the option lists of the selected records into one unit per compile option, moves the units
 * between states, and derives the record changes from the result. BuildMultiCOUnits comes first
 * and sets all three states alike with action 2. Assign, remove and the two apply-all functions
 * then edit the same map, with prevState as their one step back. MultiCOChanges comes last and
 * checks the units against the records as lookup gives them at that moment.
 */
#include "ui/logic/multi_co_logic.h"

#include <algorithm>

namespace vkt::ui {

// Only the first "&&" is looked at, so a text starting with one passes even if another follows.
bool MultiCOAvailable(std::wstring_view option) {
  const std::size_t at = option.find(L"&&");
  return at == std::wstring_view::npos || at == 0;
}

bool MultiCOAssigned(std::int32_t state) { return state >= 0 && state <= 5; }

bool MultiCOGrey(std::int32_t state) { return state >= 3 && state <= 5; }

MultiCOAssign MultiCOAssignEntry(MultiCOUnitMap& units, const std::wstring& entry, int mode) {
  if (entry.empty()) return MultiCOAssign::Nothing;
  // A joined entry such as "A && B" is looked up as one key and is a unit of its own, apart from A
  // and B.
  auto it = units.find(entry);
  if (it == units.end()) {
    // originalState stays at its default 6, and the item lists stay empty.
    auto unit = std::make_unique<_MULTI_CO_UNIT>();
    unit->option = entry;
    unit->prevState = 0;
    unit->state = 0;
    unit->action = 0;
    units.emplace(entry, std::move(unit));
    return MultiCOAssign::Created;
  }
  _MULTI_CO_UNIT& u = *it->second;
  // Leaves before prevState and action are touched, so an option every record already had keeps
  // action 2, unchanged.
  if (u.state == 0) return MultiCOAssign::AlreadyAssigned;
  u.prevState = u.state;
  if (mode == MULTI_CO_MODE_PLAIN) {
    u.state = 0;
  } else if (u.state == 3 || u.state == 6) {
    // In delta mode the base share decides: 3 and 6 have none and become 0, while 2, 4 and 5 end
    // at 2. State 1 stays 1, as the base already covers every record.
    u.state = 0;
  } else if (u.state == 2 || u.state == 4 || u.state == 5) {
    u.state = 2;
  }
  u.action = 0;
  return MultiCOAssign::Changed;
}

MultiCORemove MultiCORemoveEntry(MultiCOUnitMap& units, const std::wstring& option, int mode) {
  auto it = units.find(option);
  if (it == units.end()) return MultiCORemove::Removed;
  _MULTI_CO_UNIT& u = *it->second;
  u.prevState = u.state;
  // Set even where the base keeps the option; in delta mode MultiCOChanges then removes it from
  // delta lists only.
  u.action = 1;
  if (mode == MULTI_CO_MODE_PLAIN) {
    u.state = 6;
    return MultiCORemove::Removed;
  }
  // States 1 and 4 rest on the base alone, so nothing can go. States 2 and 5 lose their delta
  // share and leave 4, some through the base. States 0 and 3 have no base share and drop to 6.
  switch (u.state) {
    case 1:
    case 4:
      return MultiCORemove::KeptWithWarning;
    case 2:
    case 5:
      u.state = 4;
      return MultiCORemove::Kept;
    default:
      u.state = 6;
      return MultiCORemove::Removed;
  }
}

std::vector<std::wstring> MultiCOApplyAllOn(MultiCOUnitMap& units) {
  std::vector<std::wstring> rows;
  for (auto& [key, unit] : units) {
    // Remembers the state for MultiCOApplyAllOff, replacing what assign or remove stored there.
    unit->prevState = unit->state;
    if (unit->state == 3) {
      unit->state = 0;
    } else if (unit->state == 4 || unit->state == 5) {
      unit->state = 2;
    }
    if (unit->state >= 0 && unit->state <= 2) rows.push_back(unit->option);
  }
  return rows;
}

std::vector<std::wstring> MultiCOApplyAllOff(MultiCOUnitMap& units) {
  std::vector<std::wstring> rows;
  for (auto& [key, unit] : units) {
    // A unit at 6 gets no row and is not restored, whatever its action.
    if (unit->state == 6) continue;
    if (unit->action == 1) {
      // Example: removing at state 5 gives state 4 and action 1; apply-all on stores 4 and moves
      // to 2; off brings back 4.
      unit->state = unit->prevState;
    } else if (unit->action == 2) {
      unit->state = unit->originalState;
    }
    rows.push_back(unit->option);
  }
  return rows;
}

namespace {
std::wstring joined(const std::deque<std::wstring>& ids, const wchar_t* sep) {
  std::wstring out;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i != 0) out += sep;
    out += ids[i];
  }
  return out;
}
}  // namespace

std::wstring MultiCOSelectedText(const std::deque<std::wstring>& selected) {
  return L"Total selected items: " + std::to_wstring(selected.size()) + L"\r\n" + joined(selected, L", ") + L"\r\n";
}

std::wstring MultiCOItemListText(const _MULTI_CO_UNIT& unit, const std::deque<std::wstring>& selected) {
  // In states 0 to 2 every selected record carries the option, so the whole selection is the list;
  // the partial states switch to the unit's own lists.
  const std::deque<std::wstring>* ids = &selected;
  if (unit.state == 3 || unit.state == 5) {
    ids = &unit.items;
  } else if (unit.state == 4) {
    ids = &unit.baseItems;
  }
  return L"Total " + std::to_wstring(ids->size()) + L" items has \"" + unit.option + L"\":\r\n" +
         joined(*ids, L",\r\n");
}

std::wstring MultiCOBaseWarningText(const _MULTI_CO_UNIT& unit) {
  return L"This compile option (" + unit.option + L") is built on Base project for following item(s):\n" +
         joined(unit.baseItems, L",\r\n") + L"\n\nYou can not remove it from Delta project!";
}

// ---- the owner's side --------------------------------------------------------------------------

int MultiEditState(int projectMode, std::size_t n, std::size_t base, std::size_t delta) {
  if (projectMode != MULTI_CO_MODE_DELTA) {
    // Tested before the comparison with n, so an empty selection gives 6 and not 0.
    if (base == 0) return 6;
    return base == n ? 0 : 3;
  }
  const std::size_t all = base + delta;
  if (all == 0) return 6;
  // Offset 0 stands for every record and 3 for some; the base and delta mix adds 0 to 2. With n =
  // 4, base = 1 and delta = 2, three records carry it, so the result is 3 + 2 = 5.
  const int offset = all == n ? 0 : 3;
  if (base == 0) return offset;
  if (delta == 0) return offset + 1;
  return offset + 2;
}

namespace {

bool carries(const std::vector<std::wstring>& list, const std::wstring& option) {
  return std::find(list.begin(), list.end(), option) != list.end();
}

}  // namespace

bool BuildMultiCOUnits(int projectMode, const std::vector<std::wstring>& projectOptions,
                       const std::deque<std::wstring>& ids, const MultiCOLookup& lookup,
                       const std::function<std::wstring(const std::wstring&)>& comment, MultiCOUnitMap& units,
                       bool stopOnMissing) {
  // Each record is looked up here, before units is touched, and the loops below work from this
  // copy.
  std::map<std::wstring, MultiCORecordOptions> records;
  for (const std::wstring& id : ids) {
    MultiCORecordOptions r;
    if (lookup(id, r)) {
      records.emplace(id, std::move(r));
    } else if (stopOnMissing) {
      return false;
    }
  }
  std::vector<std::wstring> options = projectOptions;
  auto add = [&](const std::vector<std::wstring>& list) {
    for (const std::wstring& o : list) {
      if (!carries(options, o)) options.push_back(o);
    }
  };
  for (const std::wstring& id : ids) {
    if (auto it = records.find(id); it != records.end()) add(it->second.base);
  }
  for (const std::wstring& id : ids) {
    if (auto it = records.find(id); it != records.end()) add(it->second.delta);
  }
  const bool delta = projectMode == MULTI_CO_MODE_DELTA;
  for (const std::wstring& o : options) {
    auto unit = std::make_unique<_MULTI_CO_UNIT>();
    unit->option = o;
    if (comment) unit->description = comment(o);
    std::size_t b = 0, d = 0;
    for (const std::wstring& id : ids) {
      auto it = records.find(id);
      if (it == records.end()) continue;
      // A record with the option in both lists counts as base only, which keeps b + d from
      // exceeding the number of records.
      if (carries(it->second.base, o)) {
        ++b;
        unit->items.push_back(id);
        unit->baseItems.push_back(id);
      } else if (delta && carries(it->second.delta, o)) {
        ++d;
        unit->items.push_back(id);
      }
    }
    // The count includes records that were passed over as missing: with three IDs, one of them
    // missing, an option on the other two is "some", not "every".
    unit->originalState = unit->prevState = unit->state = MultiEditState(projectMode, ids.size(), b, d);
    unit->action = 2;
    // Replaces a unit with the same option; other units already in the map stay.
    units[o] = std::move(unit);
  }
  return true;
}

std::vector<MultiCOChange> MultiCOChanges(int projectMode, const MultiCOUnitMap& units,
                                          const std::deque<std::wstring>& ids, bool keepOriginal,
                                          const MultiCOLookup& lookup, bool* missing) {
  std::vector<MultiCOChange> out;
  if (missing != nullptr) *missing = false;
  const bool delta = projectMode == MULTI_CO_MODE_DELTA;
  for (const auto& [option, unit] : units) {
    int action = unit->action;
    // With keepOriginal, action 2 matches neither branch below, so an untouched unit causes no
    // change.
    if (!keepOriginal) action = unit->state == 6 ? 1 : 0;
    for (const std::wstring& id : ids) {
      MultiCORecordOptions r;
      if (!lookup(id, r)) {
        if (missing == nullptr) continue;
        *missing = true;
        // The changes gathered before the missing record are still returned, so the caller has to
        // look at *missing before using them.
        return out;
      }
      const bool inBase = carries(r.base, option);
      const bool inDelta = carries(r.delta, option);
      if (action == 0 && !inBase && !(delta && inDelta)) {
        // In delta mode an option already in the base list is not added to the record again; in
        // plain mode the delta list is not considered.
        out.push_back({id, true, option});
      } else if (action == 1 && (delta ? inDelta : inBase)) {
        out.push_back({id, false, option});
      }
    }
  }
  return out;
}

}  // namespace vkt::ui
