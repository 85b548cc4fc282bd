// The side of a solution a file, a record list or an editor works on: the
// base files (system and default groups), the delta files of a customer
// group, the active one of the two (delta where the node has it, else base),
// or both. The model, the client records and the user interface share these
// names; the numbers are the ones stored files and command requests carry,
// so they never move.
#pragma once

namespace vkt_side {

// Unscoped (inside its own namespace) so that a Side still passes wherever
// the wire structs and older signatures take the number as an int; written
// Side::Base etc. everywhere.
enum Side : int {
  Base = 1,
  Delta = 2,
  Active = 3,
  Both = 4,
};

}  // namespace vkt_side

using vkt_side::Side;
