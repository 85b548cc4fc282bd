/*
 * Checks the list of recently opened solutions: its order and limit of six, its way to a profile
 * and back, and the labels it gives to menu items.
 */
#include "ui/logic/recent_list.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using vkt::ui::RecentSolutionList;

// Keeps a profile in memory under section and key joined by a slash; a missing key reads as empty
// text.
struct MapProfile : vkt::ui::IProfile {
  std::map<std::wstring, std::wstring> values;
  std::wstring read(const std::wstring& s, const std::wstring& k) override {
    auto it = values.find(s + L"/" + k);
    return it == values.end() ? L"" : it->second;
  }
  void write(const std::wstring& s, const std::wstring& k, const std::wstring& v) override { values[s + L"/" + k] = v; }
  void remove(const std::wstring& s, const std::wstring& k) override { values.erase(s + L"/" + k); }
};

TEST(RecentList, NewestFirstSixEntriesAndProfileKeys) {
  RecentSolutionList list;
  // Seven additions leave 7 to 2; adding 4 again gives 4, 7, 6, 5, 3, 2.
  for (int i = 1; i <= 7; ++i) list.add(L"/s/" + std::to_wstring(i) + L".xml");
  list.add(L"/s/4.xml");  // moves up, no duplicate
  ASSERT_EQ(list.count(), 6u);
  EXPECT_EQ(list.entries()[0], L"/s/4.xml");
  EXPECT_EQ(list.entries()[1], L"/s/7.xml");
  EXPECT_EQ(list.entries()[5], L"/s/2.xml");  // 1 fell off

  MapProfile profile;
  profile.values[L"Recent File List/File6"] = L"stale";
  // Five entries remain, so writing must also erase the stale sixth key.
  list.remove(5);
  list.writeList(profile);
  EXPECT_EQ(profile.values[L"Recent File List/File1"], L"/s/4.xml");
  EXPECT_EQ(profile.values.count(L"Recent File List/File6"), 0u);

  RecentSolutionList back;
  back.readList(profile);
  EXPECT_EQ(back.entries(), list.entries());

  std::wstring out = L"x";
  EXPECT_FALSE(back.getEntry(-1, &out));
  EXPECT_FALSE(back.getEntry(0, nullptr));
  EXPECT_TRUE(back.getEntry(0, &out));
  EXPECT_EQ(out, L"/s/4.xml");
}

TEST(RecentList, MenuLabels) {
  // An ampersand marks the access key, so one inside a path is doubled. Index 0 is labelled 1.
  EXPECT_EQ(RecentSolutionList::menuLabel(0, L"/a/R&D.xml"), L"&1 /a/R&&D.xml");
  EXPECT_EQ(RecentSolutionList::menuLabel(8, L"n"), L"&9 n");
  EXPECT_EQ(RecentSolutionList::menuLabel(9, L"n"), L"1&0 n");
  EXPECT_EQ(RecentSolutionList::menuLabel(10, L"n"), L"11 n");
  EXPECT_EQ(RecentSolutionList::menuLabel(15, L"n"), L"&0 n");
}

}  // namespace
