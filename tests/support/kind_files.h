// Every model file a category kind owns in an open solution, found through
// the kind table, so the tests that walk it cover a new kind row without an
// edit.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/solution/xcategory_factory.h"
#include "support/example_solution.h"

class CXResBase;

namespace vkt_test {

// One file and the kind that owns it.
struct KindFile {
  std::wstring relative;  // below the solution folder, "/" separated
  std::uint32_t type;     // VKT_CATE_*
  XCateFile role;
  std::wstring project;  // full name of the project that owns it
  // The owning project's file and its group's file (relative, as above);
  // for a customize category file also its category's base file.
  std::wstring projectFile, groupFile, base;
};

// The files of every project's categories and items below `solution`, each
// once, in tree order; `folder` is the solution's folder (files outside it
// are left out).
std::vector<KindFile> kindFiles(CXResBase* solution, const std::wstring& folder);

// The fixture of the tests that walk the example's files by kind: the
// example copy (ExampleCopyTest) and the list of its files.
class KindFilesTest : public ExampleCopyTest {
 protected:
  // A fresh copy, opened to list its files (kindFiles) and closed.
  std::vector<KindFile> exampleKindFiles();
};

}  // namespace vkt_test
