// Code under test
#include "libcommon/comm_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A path value may use ".." only as far as its folder lies below the folder
// it must stay in: a customer group's theme sources ("..\..\Gold\…" from the
// base project's folder) stay inside the solution, one more ".." does not.
TEST(CommPathsClimb, DotDotPartsReachNoHigherThanTheClimbAllows) {
  struct Case {
    const wchar_t* value;
    std::size_t climb;
    bool stays;
  } cases[] = {
      {L"rs\\a.rs", 0, true},
      {L"..\\a.rs", 0, false},
      {L"x\\..\\a.rs", 0, false},
      {L"..\\..\\Gold\\Common\\rs", 2, true},
      {L"../../Gold/Common/rs", 2, true},
      {L"..\\..\\..\\outside\\victim.rs", 2, false},
      {L"x/..\\..\\..\\..\\victim.vdf", 2, false},
      {L"x\\..\\..\\..\\y", 2, true},
      {L".\\.\\..\\..\\y", 2, true},
      {L"\\abs\\a.rs", 5, false},
      {L"C:\\a.rs", 5, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(XStaysInFolder(c.value, XPathPart::kBelow, c.climb), c.stays)
        << std::string(c.value, c.value + std::wcslen(c.value)) << " climb " << c.climb;
  // A name never climbs, whatever the allowance.
  EXPECT_FALSE(XStaysInFolder(L"..", XPathPart::kName, 3));
}

TEST(CommPathsClimb, FolderDepthBelowCountsOnlyFoldersInsideTheTop) {
  EXPECT_EQ(XFolderDepthBelow(L"/s/demo/default/Common", L"/s/demo"), 2u);
  EXPECT_EQ(XFolderDepthBelow(L"/s/demo/default/./x/../Common/", L"/s/demo/"), 2u);
  EXPECT_EQ(XFolderDepthBelow(L"/s/demo", L"/s/demo"), 0u);
  EXPECT_EQ(XFolderDepthBelow(L"/s/other/Common", L"/s/demo"), 0u);
  EXPECT_EQ(XFolderDepthBelow(L"/s", L"/s/demo"), 0u);
}

}  // namespace
