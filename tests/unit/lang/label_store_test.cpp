// CLabelStore: every record held stays findable by its ID through inserts,
// renames and removals in any order, and a removed ID is not found.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "model/lang/label_store.h"

namespace {

std::string key(const std::wstring& id) {
  std::string buffer;
  return std::string(CLabelRecord::KeyOf(id, buffer));
}

TEST(LabelStoreTest, EveryHeldIdIsFoundThroughRemovalsAndRenames) {
  CLabelStore store;
  std::map<std::wstring, CLabelRecord*> held;
  auto add = [&](const std::wstring& id) {
    CLabelRecord* record = store.Make();
    record->SetAttribute(Side::Base, L"id", id);
    store.Insert(record);
    held[id] = record;
  };
  store.Reserve(50);
  for (int i = 0; i < 300; ++i) add(L"TXT_" + std::to_wstring(i));  // past the first block and table
  add(L"TXT_\u00E9");                                                // a key that is not ASCII

  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    auto it = std::next(held.begin(), static_cast<long>(random() % held.size()));
    if (round % 3 == 0) {
      // Renamed through the store: unlinked, given the new ID, inserted.
      CLabelRecord* record = it->second;
      const std::wstring renamed = it->first + L"_R";
      held.erase(it);
      store.Unlink(record);
      record->SetAttribute(Side::Base, L"id", renamed);
      store.Insert(record);
      held[renamed] = record;
    } else {
      const std::wstring gone = it->first;
      store.Drop(it->second);
      held.erase(it);
      EXPECT_EQ(store.Find(key(gone)), nullptr) << round;
    }
    if (round % 4 == 0) add(L"NEW_" + std::to_wstring(round));  // takes a dropped place
    for (const auto& [id, record] : held) {
      ASSERT_EQ(store.Find(key(id)), record) << round;
      ASSERT_EQ(record->GetID(), id);
    }
  }
  store.Clear();
  EXPECT_EQ(store.Find(key(L"TXT_1")), nullptr);
}

}  // namespace
