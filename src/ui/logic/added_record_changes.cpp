#include "ui/logic/added_record_changes.h"

#include "platform/text.h"

namespace vkt::ui {

namespace {

// One added record followed through the entries after its add.
struct AddedTrail {
  AddedRecordDrop plan;
  std::wstring name;  // its ID now
  bool alive = true;  // not deleted, its ID not taken by another add
  // Where it stands: beside `at` (before it or after it); empty once that
  // record is gone.
  std::wstring at;
  bool before = false;
  // Another record was moved after it where no "after" names its place.
  bool unplaceable = false;
};

AddedTrail follow(const std::vector<ChangeEntryView>& entries, std::size_t added) {
  AddedTrail t;
  t.plan.entries.push_back(added);
  t.name = entries[added].record;
  t.at = entries[added].other;
  t.before = entries[added].before;
  for (std::size_t j = added + 1; j < entries.size() && t.alive; ++j) {
    const ChangeEntryView& e = entries[j];
    if (e.role == ChangeRole::Add) {
      // A record of its ID added again: this one was gone before.
      if (e.record == t.name) t.alive = false;
      if (!e.other.empty() && plat::equalsNoCase(e.other, t.name)) t.plan.anchors.push_back({j, t.at, t.before});
      continue;
    }
    if (e.record == t.name) {
      t.plan.entries.push_back(j);
      if (e.role == ChangeRole::Delete) t.alive = false;
      if (e.role == ChangeRole::Rename) t.name = e.other;
      if (e.role == ChangeRole::Move) {
        t.at = e.other;
        t.before = false;
      }
      continue;
    }
    if (e.role == ChangeRole::Move && plat::equalsNoCase(e.other, t.name)) {
      if (t.at.empty() || t.before) t.unplaceable = true;
      t.plan.anchors.push_back({j, t.at, false});
    }
    // The neighbour it stands beside keeps being its neighbour under a new
    // ID; gone, it names no place.
    if (!t.at.empty() && e.record == t.at) {
      if (e.role == ChangeRole::Rename) t.at = e.other;
      if (e.role == ChangeRole::Delete) t.at.clear();
    }
  }
  return t;
}

}  // namespace

std::optional<AddedRecordDrop> PlanAddedRecordDrop(const std::vector<ChangeEntryView>& entries, const std::wstring& id,
                                                   Side side, std::size_t firstUnsent) {
  for (std::size_t i = entries.size(); i-- > firstUnsent;) {
    if (entries[i].role != ChangeRole::Add || entries[i].side != side) continue;
    AddedTrail trail = follow(entries, i);
    if (!trail.alive || trail.name != id) continue;
    if (trail.unplaceable) return std::nullopt;
    return std::move(trail.plan);
  }
  return std::nullopt;
}

}  // namespace vkt::ui
