// The side vocabulary and the one place where a side meets the number that
// stored files and command requests carry.
#include "libcommon/side.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// These numbers are stored in files, so changing one would make existing data name another side.
TEST(SideNumbers, EachSideKeepsTheNumberFilesAndRequestsCarry) {
  EXPECT_EQ(SideNumber(Side::Base), 1);
  EXPECT_EQ(SideNumber(Side::Delta), 2);
  EXPECT_EQ(SideNumber(Side::Active), 3);
  EXPECT_EQ(SideNumber(Side::Both), 4);
  EXPECT_EQ(SideNumber(std::optional<Side>()), 0) << "a change of no side carries 0";
  EXPECT_EQ(SideNumber(std::optional<Side>(Side::Delta)), 2);
}

// The second argument is the highest side accepted: 4 gives Both when the limit is Both, but
// nothing when it is Active. The low 32 bits of 0x100000001 are 1, so narrowing the number before
// the range check would wrongly yield Base.
TEST(SideNumbers, ANumberOutsideTheSidesIsRefused) {
  struct Case {
    long long number;
    Side last;
    std::optional<Side> side;
  };
  const Case cases[] = {
      {1, Side::Both, Side::Base},     {2, Side::Both, Side::Delta},
      {3, Side::Both, Side::Active},   {4, Side::Both, Side::Both},
      {0, Side::Both, std::nullopt},   {5, Side::Both, std::nullopt},
      {-1, Side::Both, std::nullopt},  {4, Side::Active, std::nullopt},
      {3, Side::Active, Side::Active}, {0x100000001LL, Side::Both, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SideFromNumber(c.number, c.last), c.side) << c.number;
}

}  // namespace
