// The example solution's roads past what an item keeps as read or reads
// from parts, with texts near the XML library's own limit (ten million
// bytes in one text): the plain build only (the unit tests take the same
// roads under a small limit in the sanitizer build). Each road's rows are
// spread over a few cases, ctest entries of their own: a row reads and
// writes files of ten million bytes several times, so a case of every row
// came near its limit on a loaded machine.
#include <gtest/gtest.h>

#include "support/example_solution.h"
#include "support/kept_entry_edits.h"

namespace {

constexpr std::size_t kParts = 4;

class CategoryKindsNearLimit : public vkt_test::ExampleCopyTest, public ::testing::WithParamInterface<std::size_t> {
 protected:
  vkt_test::RowShare share() const { return {GetParam(), kParts}; }
};

// An entity that stands for nearly ten million bytes in a theme record's
// text and a menu node's attribute is written out so beside the edit and
// loads again; one of ten million bytes and one more is refused at the
// open, naming the file.
TEST_P(CategoryKindsNearLimit, AnEditBesideAKeptEntryKeepsItsBytes) {
  vkt_test::editBesideKeptEntries(root, true, share());
}

// A loaded field read from two parts of five million bytes and one each is
// named at the open, and the save of an edit beside it is refused by name,
// the file byte for byte: a few rows, each parting and each field once
// (every row of it runs under a small limit among the unit tests).
TEST_P(CategoryKindsNearLimit, AFieldReadFromPartsTooLongForOneTextIsNeverSavedAsOne) {
  vkt_test::editFieldsReadFromParts(root, false, share());
}

INSTANTIATE_TEST_SUITE_P(Rows, CategoryKindsNearLimit, ::testing::Range<std::size_t>(0, kParts));

}  // namespace
