// Initializers created in an item from their data type, and change lists
// sent to the category that the item's initializers follow, through the
// client calls of the settings editor.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client/client_calls_setting.h"
#include "model/setting/xsettingvaluenode.h"
#include "platform/text.h"
#include "setting_cmd_fixture.h"

using namespace setting_cmd_test;

namespace {

// Counts the node itself as well, so a leaf is 1. Comparing totals shows whether a refused
// creation left nodes behind.
std::size_t countNodes(const CXSettingNode* node) {
  std::size_t count = 1;
  for (std::size_t i = 0; i < node->GetChildCount(); ++i) count += countNodes(node->GetChild(i));
  return count;
}

std::wstring valueText(CXSettingNode* node, std::uint32_t mode) {
  VKT_SETTING_VALUE_DATA data{};
  data.mode = mode;
  // A null node or a failed read gives "?", so a comparison fails with a readable text instead of
  // a crash.
  if (!node || !node->GetData(&data)) return L"?";
  return plat::fromField(data.value, 1024);
}

// "name:dim=value" of a value and, in braces, of its children.
std::wstring shape(CXSettingNode* node) {
  // The outermost node is an initializer, not a value, so the cast may give null and the dimension
  // is then left out. Array elements have an empty name and show the dimension they belong to, not
  // their index: three elements of one array all read ":0".
  auto* value = dynamic_cast<CXSettingValueNode*>(node);
  std::wstring text = node->GetText(CXSettingNode::Text::kName);
  if (value && !value->GetDim().empty()) text += L":" + value->GetDim();
  if (node->GetChildCount() == 0) return text + L"=" + valueText(node, VKT_SETTING_MODE_VALUE);
  text += L"{";
  for (std::size_t i = 0; i < node->GetChildCount(); ++i) text += (i ? L"," : L"") + shape(node->GetChild(i));
  return text + L"}";
}

_VKT_SETTING_SYNCINFO change(std::uint32_t operation, std::uint32_t handle, const std::wstring& first = L"",
                             const std::wstring& second = L"") {
  // The cases below use operation 1 to delete by handle, 2 to rename a type by name, 3 for a
  // changed struct, 4 for a changed member and 6 to replace value text. Operations that work by
  // name leave the handle 0.
  _VKT_SETTING_SYNCINFO record{};
  record.operation = operation;
  record.handle = handle;
  plat::copyToField(record.oldName, 1024, first);
  plat::copyToField(record.newName, 1024, second);
  return record;
}

}  // namespace

TEST_F(SettingCommands, CreatedInitializersTakeTheShapeOfTheirType) {
  const std::uint32_t file = idIn(inItem(VKT_SETTING_NODE_FILE, L"zone.c"));
  struct Case {
    const wchar_t* type;
    const wchar_t* values;  // empty: the creation fails
  };
  // G2 shows the nesting: two rows marked :0, each holding three cells marked :1, all starting at
  // 0. The last six types are refused.
  const std::vector<Case> cases = {
      {L"u32", L"{=0}"},
      {L"E", L"{=0}"},  // an enum without members
      {L"ARR", L"{a{a{:0=0,:0=0,:0=0}}}"},
      {L"N", L"{x=0,y=0}"},
      {L"Q", L"{q=0,p{A=0,B=0}}"},
      {L"G2", L"{g{:0{:1=0,:1=0,:1=0},:0{:1=0,:1=0,:1=0}}}"},
      {L"EM", L""},
      {L"STD", L""},
      {L"SU", L""},
      {L"SIF", L""},
      {L"GS", L""},
      {L"unknown", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::toUtf8(c.type));
    // Taken before the call, so a refused type can be shown to leave no half-built nodes in the
    // tree.
    const std::size_t before = countNodes(item->GetTree()->GetRoot());
    _VKT_SETTING_INITIALIZERINFO info{};
    // The file node that receives the new initializer.
    info.node = file;
    plat::copyToField(info.data.type, 260, c.type);
    plat::copyToField(info.data.name, 260, L"made");
    plat::copyToField(info.data.mappingName, 260, L"made_table");
    const std::uint32_t made = SettingItem_createInitializer(category.get(), kItemPath, info);
    if (std::wstring(c.values).empty()) {
      EXPECT_EQ(made, 0u);
      EXPECT_EQ(countNodes(item->GetTree()->GetRoot()), before);
      continue;
    }
    ASSERT_NE(made, 0u);
    CXSettingNode* initializer = item->GetNode(made);
    ASSERT_NE(initializer, nullptr);
    EXPECT_EQ(initializer->GetText(CXSettingNode::Text::kType), c.type);
    EXPECT_EQ(initializer->GetText(CXSettingNode::Text::kMappingName), L"made_table");
    EXPECT_EQ(shape(initializer).substr(4), c.values);  // after "made"
    // The client call must report as many children as the model node has.
    std::vector<_VKT_SETTING_NODEDATA> children;
    ASSERT_TRUE(SettingItem_getChildren(category.get(), kItemPath, made, children));
    EXPECT_EQ(children.size(), initializer->GetChildCount());
    // Scalars read "0" as value, default and customer text.
    CXSettingNode* first = initializer->GetChild(0);
    while (first->GetChildCount() > 0) first = first->GetChild(0);
    for (std::uint32_t mode : {VKT_SETTING_MODE_DEFAULT, VKT_SETTING_MODE_CUSTOMER}) EXPECT_EQ(valueText(first, mode), L"0");
    // Removes the initializer again, so the next type can reuse the name "made" and start from the
    // same tree.
    ASSERT_TRUE(SettingItem_deleteNode(category.get(), kItemPath, made));
  }
}

TEST_F(SettingCommands, ChangeListsReachTheCategoryThenEveryItem) {
  // Fetched once at the start, because later cases rename A and P and a lookup by the old names
  // would then fail.
  CXSettingNode* a = inCate(VKT_SETTING_NODE_DECLARATOR, L"A");
  CXSettingNode* p = inCate(VKT_SETTING_NODE_STRUCT, L"P");
  const std::uint32_t threeDims = idIn(inCate(VKT_SETTING_NODE_DECLARATOR, L"c"));
  struct Case {
    const char* claim;
    std::function<void()> prepare;
    std::vector<_VKT_SETTING_SYNCINFO> changes;
    bool answer;
    std::function<void()> check;
  };
  // Both texts are taken before any change, so unchanged() fits only the cases ahead of the first
  // real rename.
  const std::string cateBefore = cateTreeText();
  const std::string itemBefore = itemFileText();
  auto unchanged = [&] {
    EXPECT_EQ(cateTreeText(), cateBefore);
    EXPECT_EQ(itemFileText(), itemBefore);
  };
  // The cases run in this order on one category and item, and each builds on the last: P becomes
  // P2, A becomes A2, the value 1 becomes 7, then members are deleted. Moving a case changes what
  // the later ones must expect.
  const std::vector<Case> cases = {
      {"an empty list", {}, {}, true, unchanged},
      {"a seventh operation", {}, {change(7, a->GetId())}, true, unchanged},
      {"a rename to no known type", {}, {change(2, 0, L"P", L"NOPE")}, false, unchanged},
      {"a rename of a data type",
       [&] {
         // The struct gets its new name in the category first. The change list then carries that
         // name to the types that refer to it; the case above shows that a name no type has is
         // refused.
         _VKT_SETTING_STRUCT_NODEVALUE record{};
         ASSERT_TRUE(p->GetData(&record));
         plat::copyToField(record.declarator, 260, L"P2");
         ASSERT_EQ(category->GetTree()->SetValue(p->GetId(), VKT_SETTING_NODE_STRUCT, &record), VKT_SUCCESS);
       },
       {change(2, 0, L"P", L"P2")}, true,
       [&] {
         EXPECT_EQ(inCate(VKT_SETTING_NODE_INITIALIZER, L"cp")->GetText(CXSettingNode::Text::kType), L"P2");
         EXPECT_EQ(inItem(VKT_SETTING_NODE_INITIALIZER, L"ip")->GetText(CXSettingNode::Text::kType), L"P2");
         EXPECT_EQ(inCate(VKT_SETTING_NODE_DECLARATOR, L"p")->GetText(CXSettingNode::Text::kType), L"P2");
       }},
      {"a renamed member",
       [&] {
         // As the editor renames it: the declarator's record through the category.
         _VKT_SETTING_DECLARATOR_NODEVALUE record{};
         ASSERT_TRUE(a->GetData(&record));
         plat::copyToField(record.name, 260, L"A2");
         // The request's arguments are the node kind at offset 0, the node id at 4 and the raw
         // record from 8 on.
         const Sent set = send(cateWord(0x0008), [&](_VKT_CMD_REQUEST& r) {
           putWord(r, 0, VKT_SETTING_NODE_DECLARATOR);
           putWord(r, 4, a->GetId());
           std::memcpy(r.args + 8, &record, sizeof record);
         });
         ASSERT_EQ(set.result, VKT_SUCCESS);
       },
       {change(4, a->GetId())}, true,
       [&] {
         // The values take the new name both directly under ip and inside the nested member p of
         // another initializer.
         EXPECT_EQ(childNames(inItem(VKT_SETTING_NODE_INITIALIZER, L"ip")), L"A2,B");
         EXPECT_EQ(childNames(inItem(VKT_SETTING_NODE_VALUE, L"p")), L"A2,B");
       }},
      {"a member of three dimensions", {}, {change(4, threeDims)}, false, {}},
      {"a failing struct change before a good text change", {},
       {change(3, 0xFFFFFFF0u), change(6, 0, L"1", L"7")}, false,
       [&] { EXPECT_EQ(shape(inItem(VKT_SETTING_NODE_INITIALIZER, L"ip")), L"ip{A2=7,B=2}"); }},
      // Deleting struct P: only the item's values bound to members of type
      // P go; the declarators stay in the category.
      {"a deleted struct", {}, {change(1, p->GetId())}, true,
       [&] {
         // The member p of type P2 leaves iq, while ip, itself of that type, keeps its values.
         EXPECT_EQ(childNames(inItem(VKT_SETTING_NODE_INITIALIZER, L"iq")), L"q");
         EXPECT_EQ(childNames(inItem(VKT_SETTING_NODE_INITIALIZER, L"ip")), L"A2,B");
         EXPECT_NE(inCate(VKT_SETTING_NODE_DECLARATOR, L"p"), nullptr);
         EXPECT_NE(inItem(VKT_SETTING_NODE_DECLARATOR, L"lp"), nullptr);
       }},
      {"a deleted member", {}, {change(1, a->GetId())}, true,
       [&] { EXPECT_EQ(childNames(inItem(VKT_SETTING_NODE_INITIALIZER, L"ip")), L"B"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.claim);
    // Both steps are optional; an empty std::function tests false and must not be called.
    if (c.prepare) c.prepare();
    EXPECT_EQ(SettingCate_sync(category.get(), kCatePath, c.changes), c.answer);
    if (c.check) c.check();
  }
}

TEST_F(SettingCommands, AMemberPathOfSeveralNamesResolvesFromTheOutside) {
  // Member B of member p's struct, as the item's init-value info names it.
  CXSettingNode* nested = find(inItem(VKT_SETTING_NODE_INITIALIZER, L"iq"), VKT_SETTING_NODE_VALUE, L"B");
  ASSERT_NE(nested, nullptr);
  _VKT_SETTING_VALUEINFO info{};
  ASSERT_TRUE(SettingItem_getInitializerValueInfo(category.get(), kItemPath, nested->GetId(), info));
  // The path lists the innermost name first, B and then its holder p, so resolving it starts at
  // the far end. The info goes to the category just as the item filled it, and the answer is the
  // id of the declarator B there.
  EXPECT_EQ(plat::fromField(info.memberPath, 260), L"\\B\\p");
  EXPECT_EQ(SettingCate_findInitializerValueNode(category.get(), kCatePath, info),
            idIn(inCate(VKT_SETTING_NODE_DECLARATOR, L"B")));
}
