// The multiple compile option editor's rules without its window: the units
// the owner describes its options with, the state moves of assign, remove
// and " Apply All", and the texts the dialog shows. Texts are built whole (no
// fixed buffer): a long selection is never cut or overrun.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "libcommon/side.h"

namespace vkt::ui {

// One compile option as the dialog sees it. States: 0 every selected record
// carries it (mode 2: at its delta level), 1 every one through its base,
// 2 every one, partly through the base, 3 some (at the delta level), 4 some,
// all through the base, 5 some, mixed, 6 none. Action: 0 assign to all,
// 1 remove from all, 2 unchanged.
struct _MULTI_CO_UNIT {
  std::wstring option;       // one option, or several joined with " && "
  std::wstring description;
  std::int32_t originalState = 6;
  std::int32_t prevState = 6;
  std::int32_t state = 6;
  std::int32_t action = 2;
  std::deque<std::wstring> items;      // selected records carrying it
  std::deque<std::wstring> baseItems;  // selected records carrying it through their base
};

// The owner's units by option text (ascending). The owner keeps the map; the
// dialog adds units for entries that were not in it.
using MultiCOUnitMap = std::map<std::wstring, std::unique_ptr<_MULTI_CO_UNIT>>;

enum MultiCOProjectMode : int { MULTI_CO_MODE_PLAIN = 1, MULTI_CO_MODE_DELTA = 2 };
// The mode of an editor that edits the side: delta for the delta side.
constexpr MultiCOProjectMode MultiCOModeOf(Side side) {
  return side == Side::Delta ? MULTI_CO_MODE_DELTA : MULTI_CO_MODE_PLAIN;
}

// Listed under "Available": options without "&&" (one at the very start does
// not count). Listed under "Assigned": states 0 to 5. Grey: states 3 to 5.
bool MultiCOAvailable(std::wstring_view option);
bool MultiCOAssigned(std::int32_t state);
bool MultiCOGrey(std::int32_t state);

enum class MultiCOAssign { Nothing, AlreadyAssigned, Changed, Created };
// ">>" for an entry (the selected Available texts joined with " && ").
MultiCOAssign MultiCOAssignEntry(MultiCOUnitMap& units, const std::wstring& entry, int mode);

enum class MultiCORemove { Removed, KeptWithWarning, Kept };
// "<<" for an Assigned row's text; KeptWithWarning asks for the base warning.
MultiCORemove MultiCORemoveEntry(MultiCOUnitMap& units, const std::wstring& option, int mode);

// " Apply All" on (keep-original off): 3 becomes 0, 4 and 5 become 2.
// Off again: action 0 keeps, 1 takes back the previous, 2 the original state.
// Both answer the option texts that then have an Assigned row, in map order.
std::vector<std::wstring> MultiCOApplyAllOn(MultiCOUnitMap& units);
std::vector<std::wstring> MultiCOApplyAllOff(MultiCOUnitMap& units);

// "Total selected items: N\r\n" and the IDs joined with ", ", then "\r\n".
std::wstring MultiCOSelectedText(const std::deque<std::wstring>& selected);
// The "Item List" box of a double-click on an Assigned row.
std::wstring MultiCOItemListText(const _MULTI_CO_UNIT& unit, const std::deque<std::wstring>& selected);
// The delta project's refusal to remove a base option.
std::wstring MultiCOBaseWarningText(const _MULTI_CO_UNIT& unit);

// ---- the owner's side: units over records and the changes of the answer --------------------
// The state code for N records of which `base` carry the option in their base
// list and `delta` (mode 2) only in their delta list.
int MultiEditState(int projectMode, std::size_t n, std::size_t base, std::size_t delta);
// A record's option lists as the owner keeps them; false when it has no such
// record.
struct MultiCORecordOptions {
  std::vector<std::wstring> base, delta;
};
using MultiCOLookup = std::function<bool(const std::wstring& id, MultiCORecordOptions& out)>;
// The units over the records `ids`: the project's options, then each
// record's base and then delta options not yet listed. A missing record is
// passed over, or (`stopOnMissing`) fails the build with nothing built.
bool BuildMultiCOUnits(int projectMode, const std::vector<std::wstring>& projectOptions,
                       const std::deque<std::wstring>& ids, const MultiCOLookup& lookup,
                       const std::function<std::wstring(const std::wstring&)>& comment, MultiCOUnitMap& units,
                       bool stopOnMissing);
// What the answer does, in unit order: assign an option a record holds in
// neither list, remove one it holds in its own list (the delta list in mode
// 2, so a base option stays). Without keep-original a unit at state 6
// removes and any other assigns. A missing record is passed over, or
// (`missing` given) ends the list there with *missing set.
struct MultiCOChange {
  std::wstring id;
  bool add = true;
  std::wstring option;
  bool operator==(const MultiCOChange&) const = default;
};
std::vector<MultiCOChange> MultiCOChanges(int projectMode, const MultiCOUnitMap& units,
                                          const std::deque<std::wstring>& ids, bool keepOriginal,
                                          const MultiCOLookup& lookup, bool* missing = nullptr);

}  // namespace vkt::ui
