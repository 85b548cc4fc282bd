// The files that differ between two snapshots of a folder, whatever a
// snapshot keeps of each file (a stamp, a hash): header only, so the
// benchmarks use it without the test support library.
#pragma once

#include <vector>

namespace vkt_test {

// The keys written or added since `before` (in `after`'s order), then the
// keys gone (in `before`'s order).
template <class Map>
std::vector<typename Map::key_type> changedKeys(const Map& before, const Map& after) {
  std::vector<typename Map::key_type> changed;
  for (const auto& [key, stamp] : after) {
    auto it = before.find(key);
    if (it == before.end() || !(it->second == stamp)) changed.push_back(key);
  }
  for (const auto& [key, stamp] : before)
    if (!after.count(key)) changed.push_back(key);
  return changed;
}

}  // namespace vkt_test
