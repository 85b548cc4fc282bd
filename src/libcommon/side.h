// The side of a solution a file, a record list or an editor works on: the
// base files (system and default groups), the delta files of a customer
// group, the active one of the two (delta where the node has it, else base),
// or both. The model, the client records and the user interface share these
// names; the numbers are the ones stored files and command requests carry,
// so they never move.
#pragma once

#include <optional>

enum class Side : int {
  Base = 1,
  Delta = 2,
  Active = 3,
  Both = 4,
};

// Where a side crosses into a number (a command word or request field, a
// stored attribute, a control's client data) and back: the only two places
// that turn one into the other. A number outside Base..last is no side; a
// record whose change concerns no side carries 0.
constexpr int SideNumber(Side side) { return static_cast<int>(side); }
constexpr int SideNumber(std::optional<Side> side) { return side ? SideNumber(*side) : 0; }

constexpr std::optional<Side> SideFromNumber(long long number, Side last = Side::Both) {
  if (number < SideNumber(Side::Base) || number > SideNumber(last)) return std::nullopt;
  return static_cast<Side>(number);
}
