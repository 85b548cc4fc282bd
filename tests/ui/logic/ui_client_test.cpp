/*
 * Checks that asking for a new item's record sends one command for the category types that have
 * such a record, and that other types fail before anything is sent.
 */
#include "ui/logic/ui_client.h"

#include <gtest/gtest.h>

#include "support/recording_root.h"

namespace {

using namespace vkt::ui;

TEST(UiClientTest, NewItemRecordsAreAskedByCategoryType) {
  vkt_test::RecordingRoot root;
  _VKT_NODE_INFO info{};
  for (std::uint32_t type : {2u, 5u, 9u, 10u, 13u, 14u}) {
    root.sent.clear();
    client::newItemInfo(&root, type, L"\\Solution\\system\\global\\cat\\item", info);
    ASSERT_EQ(root.sent.size(), 1u) << type;
    // Bits 16 to 23 of the command word carry the category type: type 9 shows up as 0x00090000.
    EXPECT_EQ((root.sent[0].word() >> 16) & 0xFF, type) << type;
    EXPECT_EQ(root.sent[0].path(), L"\\Solution\\system\\global\\cat\\item");
  }
  for (std::uint32_t type : {1u, 3u, 4u, 6u, 7u, 8u, 11u}) {
    root.sent.clear();
    EXPECT_FALSE(client::newItemInfo(&root, type, L"\\Solution\\x", info)) << type;
    EXPECT_TRUE(root.sent.empty()) << type;
  }
}

}  // namespace
