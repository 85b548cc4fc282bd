// A record added since the last save and deleted again leaves nothing to
// send. Its entries go from the document's change list instead of a delete
// entry joining them: the model then neither makes the record (copying its
// picture in) only to remove it (and the picture) again, nor refuses the
// whole list for an add the item cannot hold, which would keep every other
// change of the document from being saved.
//
// The source documents (VDF, theme) and the media documents (image, melody)
// keep entries of different forms; each describes its entries to the one
// plan here and applies what the plan answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "libcommon/side.h"

namespace vkt::ui {

enum class ChangeRole { Add, Delete, Rename, Move, Other };

// One change entry as the plan reads it.
struct ChangeEntryView {
  ChangeRole role = ChangeRole::Other;
  // The record the entry changes; an add's is the new record.
  std::wstring record;
  // An add: the record it is placed against (empty where the entry names
  // none); a move: the record it goes after; a rename: the new ID.
  std::wstring other;
  bool before = false;  // an add placed before `other`
  std::optional<Side> side;
};

// What deleting the record drops from the list.
struct AddedRecordDrop {
  // The record's own entries, its add first, in list order.
  std::vector<std::size_t> entries;
  // Entries of other records placed against it (an add beside it, a move
  // after it): they are placed where it stood instead.
  struct Anchor {
    std::size_t entry;
    std::wstring other;
    bool before;
  };
  std::vector<Anchor> anchors;
};

// The plan for deleting the record `id` on `side`, when an entry at or after
// `firstUnsent` (the entries before it some item has taken already) added it
// on that side and it kept its ID (renames followed) up to now. None when it
// was not added since then: the delete is an entry of its own. None too when
// another record was moved after it while it stood before its neighbour (no
// "after" names its place then): the record's entries stay and the delete
// joins them.
std::optional<AddedRecordDrop> PlanAddedRecordDrop(const std::vector<ChangeEntryView>& entries, const std::wstring& id,
                                                   Side side, std::size_t firstUnsent);

// The action numbers of a document's entries.
struct ChangeActionCodes {
  std::uint32_t addBefore, addAfter, remove, rename, moveAfter;
  // Whether an add's first text names the neighbour it is placed against
  // (a theme add names the record's theme instead).
  bool addNamesNeighbour;
};

// The plan carried out on a document's own entries: each has `action`, and
// `first(entry)` and `second(entry)` give its two texts (an add's neighbour
// and new ID; a change's record and value), `sideOf(entry)` its side. False
// (the list unchanged) when the record was not added since the entries an
// item took.
template <class Entry, class First, class Second, class SideOf>
bool DropAddedRecord(std::vector<Entry>& entries, const ChangeActionCodes& codes, First first, Second second,
                     SideOf sideOf, const std::wstring& id, Side side, std::size_t firstUnsent) {
  std::vector<ChangeEntryView> views;
  views.reserve(entries.size());
  for (Entry& e : entries) {
    ChangeEntryView v;
    v.record = first(e);
    v.side = sideOf(e);
    if (e.action == codes.addBefore || e.action == codes.addAfter) {
      v.role = ChangeRole::Add;
      v.record = second(e);
      if (codes.addNamesNeighbour) v.other = first(e);
      v.before = e.action == codes.addBefore;
    } else if (e.action == codes.remove) {
      v.role = ChangeRole::Delete;
    } else if (e.action == codes.rename || e.action == codes.moveAfter) {
      v.role = e.action == codes.rename ? ChangeRole::Rename : ChangeRole::Move;
      v.other = second(e);
    }
    views.push_back(std::move(v));
  }
  const std::optional<AddedRecordDrop> plan = PlanAddedRecordDrop(views, id, side, firstUnsent);
  if (!plan) return false;
  for (const AddedRecordDrop::Anchor& a : plan->anchors) {
    Entry& e = entries[a.entry];
    if (e.action == codes.moveAfter) {
      second(e) = a.other;
    } else {
      e.action = a.before ? codes.addBefore : codes.addAfter;
      first(e) = a.other;
    }
  }
  for (auto at = plan->entries.rbegin(); at != plan->entries.rend(); ++at)
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(*at));
  return true;
}

}  // namespace vkt::ui
