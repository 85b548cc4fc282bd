// Edits through the client beside what an item keeps as read or reads from
// parts, on a copy of the example solution, at the limits of what a saved
// file may hold in force (support/saved_text_limits.h): the unit tests take
// these roads under a small limit, the plain build's test_near_limit at the
// library's. `root` is the copy's folder, below a program folder the caller
// has set up (ExampleCopyTest).
#pragma once

#include <cstddef>
#include <string>

namespace vkt_test {

// A share of the rows a road below takes: row n (counted among the rows it
// takes) goes to part n % parts, so the parts together take each row once
// and a long table runs as test cases of their own.
struct RowShare {
  std::size_t part = 0, parts = 1;
  bool takes(std::size_t row) const { return row % parts == part; }
};

// An edit beside a menu node, setting item line, operator row, theme,
// view-definition or media record kept unloaded (some of them through an
// entity of the file's document type, in one, two or three levels, or one
// that stands for nearly as much as a saved file holds in one text or one
// start tag, or more): the save writes the edit and the kept entry as it was
// read, and the file loads again; what stands for more is refused at the
// open by name. `limitLevelsOnly`: only the entities near and past the
// limit. `share`: the rows this call takes.
void editBesideKeptEntries(const std::wstring& root, bool limitLevelsOnly, RowShare share = {});

// A loaded field (no kept record) whose text the reader joins from two
// parts, each within what a saved file holds in one text and together
// past it: the open names the file and why, an unchanged save writes
// nothing, and the save of an edit of the item (its own, a customer
// group's sharing its file, or the whole solution) is refused by name
// with the file left byte for byte. Without `everyRow`, a few rows that
// take each parting and each field once. `share`: the rows this call takes.
void editFieldsReadFromParts(const std::wstring& root, bool everyRow, RowShare share = {});

}  // namespace vkt_test
