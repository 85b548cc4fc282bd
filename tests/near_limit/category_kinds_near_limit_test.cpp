// The example solution's roads past what an item keeps as read or reads
// from parts, with texts near the XML library's own limit (ten million
// bytes in one text): the plain build only (the unit tests take the same
// roads under a small limit in the sanitizer build).
#include <gtest/gtest.h>

#include "support/example_solution.h"
#include "support/kept_entry_edits.h"

namespace {

class CategoryKindsNearLimit : public vkt_test::ExampleCopyTest {};

// An entity that stands for nearly ten million bytes in a theme record's
// text and a menu node's attribute is written out so beside the edit and
// loads again; one of ten million bytes and one more is refused at the
// open, naming the file.
TEST_F(CategoryKindsNearLimit, AnEditBesideAKeptEntryKeepsItsBytes) { vkt_test::editBesideKeptEntries(root, true); }

// A loaded field read from two parts of five million bytes and one each is
// named at the open, and the save of an edit beside it is refused by name,
// the file byte for byte: a few rows, each parting and each field once
// (every row of it runs under a small limit among the unit tests).
TEST_F(CategoryKindsNearLimit, AFieldReadFromPartsTooLongForOneTextIsNeverSavedAsOne) {
  vkt_test::editFieldsReadFromParts(root, false);
}

}  // namespace
