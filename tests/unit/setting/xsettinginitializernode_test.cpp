/*
 * Checks what an initializer does with the values below it: moving one before another, replacing
 * an identifier in their texts, and listing those bound to one declarator. The nodes are built in
 * memory without a tree. value() makes a value, binds it to a declarator by id and adds it to its
 * parent; read() fetches one of its texts by mode.
 */
#include "model/setting/xsettinginitializernode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/setting/xsettingdeclaratornode.h"
#include "model/setting/xsettingifdefnode.h"
#include "model/setting/xsettingvaluenode.h"
#include "platform/text.h"

namespace {

// Values bound to three declarators A, B and C.
class SettingInitializerValues : public ::testing::Test {
 protected:
  SettingInitializerValues()
      : a(nullptr, nullptr), b(nullptr, nullptr), c(nullptr, nullptr), initializer(nullptr, nullptr) {}

  CXSettingValueNode* value(CXSettingNode* parent, const CXSettingNode& declarator, const std::wstring& text) {
    auto* node = new CXSettingValueNode(parent, nullptr);
    VKT_SETTING_VALUE_DATA record{};
    // Kind 14 is one whose text ReplaceValueText changes; kind 13, used further down, is left
    // alone.
    record.valueKind = 14;
    plat::copyToField(record.value, 1024, text);
    node->SetData(&record);
    node->SetDeclarator(declarator.GetId());
    parent->AddChild(node);
    return node;
  }
  std::wstring read(CXSettingNode* node, std::uint32_t mode) {
    VKT_SETTING_VALUE_DATA record{};
    // The mode is input to GetData and selects which of the node's texts comes back, so it must be
    // set before the call.
    record.mode = mode;
    node->GetData(&record);
    return plat::fromField(record.value, 1024);
  }

  CXSettingDeclaratorNode a, b, c;
  CXSettingInitializerNode initializer;
};

TEST_F(SettingInitializerValues, MoveValuePutsTheMovedValueBeforeItsTarget) {
  CXSettingValueNode* vb = value(&initializer, b, L"b");
  CXSettingValueNode* vc = value(&initializer, c, L"c");
  CXSettingValueNode* va = value(&initializer, a, L"a");
  // The children go from b, c, a to a, b, c.
  ASSERT_TRUE(initializer.MoveValue(a.GetId(), b.GetId()));
  EXPECT_EQ(initializer.GetChild(0), va);
  EXPECT_EQ(initializer.GetChild(1), vb);
  EXPECT_EQ(initializer.GetChild(2), vc);
  EXPECT_TRUE(initializer.MoveValue(a.GetId(), a.GetId()));

  CXSettingInitializerNode other(nullptr, nullptr);
  CXSettingValueNode* only = value(&other, a, L"a");
  value(&other, c, L"c");
  // No value here is bound to b, so there is no target: the move fails and the order stays.
  EXPECT_FALSE(other.MoveValue(c.GetId(), b.GetId()));
  EXPECT_EQ(other.GetChild(0), only);
}

TEST_F(SettingInitializerValues, ReplacingANameChangesWholeIdentifiersOnly) {
  CXSettingValueNode* scalar = value(&initializer, a, L"ID_A|ID_A1");
  VKT_SETTING_VALUE_DATA record{};
  scalar->GetData(&record);
  // Gives mode 2 a text of its own. Mode 1 is never set and reads the same as mode 0.
  record.mode = 2;
  plat::copyToField(record.value, 1024, L"ID_A");
  scalar->SetData(&record);
  auto* block = new CXSettingIfdefNode(&initializer, nullptr);
  initializer.AddChild(block);
  CXSettingValueNode* guarded = value(block, b, L"(ID_A)+ID_AB");

  ASSERT_TRUE(initializer.ReplaceValueText(L"ID_A", L"ID_B"));
  EXPECT_EQ(read(scalar, 0), L"ID_B|ID_A1");
  EXPECT_EQ(read(scalar, 1), L"ID_B|ID_A1");
  EXPECT_EQ(read(scalar, 2), L"ID_B");
  EXPECT_EQ(read(guarded, 0), L"(ID_B)+ID_AB");
  // The new name contains the old one twice, yet each identifier is replaced just once and the
  // result does not keep growing.
  EXPECT_EQ(CXSettingValueNode::ReplaceIdentifier(L"ID_A ID_A", L"ID_A", L"ID_A_ID_A"), L"ID_A_ID_A ID_A_ID_A");

  // The references of the predefined kinds stay.
  CXSettingValueNode* melody = value(&initializer, c, L"x");
  // Drops the mode 2 left from the scalar, so the text is stored and read back under mode 0.
  record = {};
  record.valueKind = 13;
  plat::copyToField(record.value, 1024, L"ID_A");
  melody->SetData(&record);
  ASSERT_TRUE(initializer.ReplaceValueText(L"ID_A", L"ID_B"));
  record.mode = 0;
  melody->GetData(&record);
  EXPECT_EQ(plat::fromField(record.value, 1024), L"ID_A");
}

TEST_F(SettingInitializerValues, DeclaratorValuesListParentsBeforeChildren) {
  CXSettingValueNode* outer = value(&initializer, a, L"");
  CXSettingValueNode* inner = value(outer, a, L"1");
  auto* block = new CXSettingIfdefNode(outer, nullptr);
  outer->AddChild(block);
  CXSettingValueNode* guarded = value(block, a, L"2");
  auto* topBlock = new CXSettingIfdefNode(&initializer, nullptr);
  initializer.AddChild(topBlock);
  value(topBlock, a, L"3");

  std::vector<CXSettingNode*> list;
  ASSERT_TRUE(initializer.GetDeclaratorValues(a.GetId(), list));
  // The search goes through the conditional block inside outer, but the value "3" in the block
  // directly under the initializer is missing; it is found by asking that block itself.
  EXPECT_EQ(list, (std::vector<CXSettingNode*>{outer, inner, guarded}));
  list.clear();
  ASSERT_TRUE(topBlock->GetDeclaratorValues(a.GetId(), list));
  EXPECT_EQ(list.size(), 1u);
}

}  // namespace
