/*
 * Runs the whole setting tree against one loaded document: lookups by id and name, edits,
 * reference searches, array values and file generation. The fixture loads the document afresh for
 * each test, so edits do not carry over. Tests find a node by walking the tree, pass its id to a
 * tree method, then compare the answer with the node or with the name indexes. Those indexes are
 * kept apart from the nodes, so each edit that renames or deletes a node has to update both, and
 * several tests look at both sides.
 */
#include "model/setting/xsettingtree.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "setting_test_nodes.h"

using namespace setting_test;

namespace {

// Several names are chosen to collide: MAXLEN contains LEN, "arr" is both a struct member and an
// initializer value, and T is used as a type but declared nowhere. The member "hidden" uses T
// below an ifdef, one level deeper than the direct members. The initializer nests inner in outer
// and gives arr three elements.
const char* const kTree =
    "<node_list>\r\n"
    "<node class=\"file\" filename=\"cfg.h\" path=\".\">\r\n"
    " <node class=\"text\" name=\"head\"/>\r\n"
    " <node class=\"define\" id=\"LEN\" token_string=\"4\"/>\r\n"
    " <node class=\"define\" id=\"MAXLEN\" token_string=\"8\"/>\r\n"
    " <node class=\"struct\" declarator=\"A\" mapping_idstart=\"10\">\r\n"
    "  <node class=\"declarator\" type=\"u8\" name=\"a\"/>\r\n"
    "  <node class=\"declarator\" type=\"T\" name=\"t\"/>\r\n"
    "  <node class=\"declarator\" type=\"u8\" name=\"arr\" array=\"true\"><node class=\"array\">"
    "<node class=\"array_value\" value=\"LEN\"/><node class=\"array_value\" value=\"LEN*2\"/></node></node>\r\n"
    "  <node class=\"declarator\" type=\"u8\" name=\"arr2\" array=\"true\"><node class=\"array\">"
    "<node class=\"array_value\" value=\"MAXLEN\"/></node></node>\r\n"
    "  <node class=\"ifdef\" macro=\"X\"><node class=\"declarator\" type=\"T\" name=\"hidden\"/></node>\r\n"
    " </node>\r\n"
    " <node class=\"struct\" declarator=\"B\" mapping_idstart=\"20\"/>\r\n"
    " <node class=\"typedef\" type=\"T\" declarator=\"T2\"/>\r\n"
    " <node class=\"union\" declarator=\"U\"><node class=\"declarator\" type=\"T\" name=\"um\"/></node>\r\n"
    " <node class=\"enum\" declarator=\"E\">"
    "<node class=\"declarator\" name=\"E_ONE\" comment=\"first\"><node class=\"value\" value=\"1\"/></node>"
    "<node class=\"declarator\" name=\"E_TWO\"><node class=\"value\" value=\"2\"/></node></node>\r\n"
    " <node class=\"initializer\" type=\"A\" name=\"cfg\" mapping_name=\"m\">\r\n"
    "  <node class=\"value\" name=\"a\" value=\"E_ONE\"/>\r\n"
    "  <node class=\"value\" name=\"outer\"><node class=\"value\" name=\"inner\" value=\"E_ONE|E_TWO\"/></node>\r\n"
    "  <node class=\"value\" name=\"arr\"><node class=\"value\" value=\"1\"/><node class=\"value\" value=\"2\"/>"
    "<node class=\"value\" value=\"3\"/></node>\r\n"
    " </node>\r\n"
    " <node class=\"text\" name=\"tail\"/>\r\n"
    "</node>\r\n"
    "</node_list>";

class SettingTree : public ::testing::Test {
 protected:
  setting_test::KindTableGuard kindTable_;  // first in, last out
  void SetUp() override {
    // Load creates its nodes through the kind table, so the test kinds have to be in place first.
    installTestKinds();
    tree = std::make_unique<CXSettingTree>(&context);
    XmlText xml(kTree);
    ASSERT_NE(xml.top, nullptr);
    ASSERT_TRUE(tree->Load(xml.top));
  }

  // The first node in document order that the test accepts.
  CXSettingNode* find(const std::function<bool(CXSettingNode*)>& test, CXSettingNode* from = nullptr) {
    // Null stands for the root. The node is tested before its children, which gives document
    // order, and a test that rejects everything makes this a walk over the whole tree.
    if (!from) from = tree->GetRoot();
    if (test(from)) return from;
    for (std::size_t i = 0; i < from->GetChildCount(); ++i)
      if (CXSettingNode* found = find(test, from->GetChild(i))) return found;
    return nullptr;
  }
  // Kind and name together are needed, since "arr" and "A" alone would not say which node is
  // meant. The name text comes from whichever attribute the kind uses, such as declarator for a
  // struct. Gives null if nothing matches, and callers dereference the result directly, so they
  // ask for names that exist in the document.
  CXSettingNode* named(std::int32_t kind, const std::wstring& name) {
    return find([&](CXSettingNode* n) { return n->GetType() == kind && n->GetText(CXSettingNode::Text::kName) == name; });
  }

  // Members are destroyed in reverse order: the tree goes first, then the context it points to,
  // and the kind table guard last.
  _VKT_FILE_CONTEXT context{};
  std::unique_ptr<CXSettingTree> tree;
};

// Uses no fixture, so nothing is loaded and the basic types can only come from the constructor.
// They are found by name but not counted in the data type list, which is why the count is 0.
TEST(SettingTreeNew, ANewTreeHasItsBasicTypesAndNoRoot) {
  _VKT_FILE_CONTEXT context{};
  CXSettingTree tree(&context);
  EXPECT_EQ(tree.GetRoot(), nullptr);
  EXPECT_NE(tree.FindDataType(L"u8"), 0u);
  EXPECT_NE(tree.FindDataType(L"double"), 0u);
  EXPECT_EQ(tree.GetDataTypeList(nullptr), 0);
  EXPECT_EQ(tree.GetHeadTextId(), 0u);
  std::string text;
  EXPECT_FALSE(tree.Save(text, 0));
}

TEST_F(SettingTree, EveryLoadedNodeIsFoundByItsId) {
  int count = 0;
  find([&](CXSettingNode* n) {
    ++count;
    EXPECT_EQ(tree->GetNode(n->GetId()), n);
    // Rejecting each node keeps the search going until all have been visited.
    return false;
  });
  EXPECT_GT(count, 30);
  EXPECT_EQ(tree->GetNode(tree->GetRoot()->GetId()), tree->GetRoot());
  // The list holds the types the document declares. The basic types are left out, and so is T,
  // which is only used; the typedef counts under its new name T2.
  EXPECT_EQ(tree->GetDataTypeList(nullptr), 5);  // A, B, E, T2, U
  std::vector<std::wstring> names;
  tree->GetDataTypeList(&names);
  // Sorted by name, not by position: E comes before T2 and U although it is declared after them.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"A", L"B", L"E", L"T2", L"U"}));
}

TEST_F(SettingTree, NodeDataSitsAtItsOffsets) {
  CXSettingNode* structA = named(VKT_SETTING_NODE_STRUCT, L"A");
  // Longer than the 260-character name field, so the copy must be cut to 259 characters and a
  // terminator.
  asTest(structA)->Put(L"declarator", std::wstring(300, L'n'));
  auto data = std::make_unique<_VKT_SETTING_NODEDATA>();
  ASSERT_TRUE(tree->GetNodeData(structA->GetId(), *data));
  // Reads the record as raw bytes to pin its layout, independent of the field names. The name
  // starts at 12 and takes 260 two-byte characters, so it ends at 532, where the one-byte child
  // flag stands; the count is aligned to 536.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.get());
  std::uint32_t kind, id, parent, count;
  std::memcpy(&kind, bytes + 0, 4);
  std::memcpy(&id, bytes + 4, 4);
  std::memcpy(&parent, bytes + 8, 4);
  std::memcpy(&count, bytes + 536, 4);
  EXPECT_EQ(kind, 9u);
  EXPECT_EQ(id, structA->GetId());
  EXPECT_EQ(parent, structA->GetParent()->GetId());
  EXPECT_EQ(bytes[532], 1);
  // The members a, t, arr and arr2 plus the ifdef; "hidden" belongs to the ifdef and is not
  // counted.
  EXPECT_EQ(count, 5u);
  EXPECT_EQ(plat::fromField(reinterpret_cast<const WCHAR*>(bytes + 12), 260), std::wstring(259, L'n'));
  EXPECT_FALSE(tree->GetNodeData(0, *data));
}

TEST_F(SettingTree, DeletingKeepsTheIndexesTrue) {
  // Deleting the root fails and keeps the tree.
  EXPECT_FALSE(tree->DeleteNode(tree->GetRoot()->GetId()));
  EXPECT_NE(tree->GetRoot(), nullptr);

  CXSettingNode* file = tree->GetRoot()->GetChild(0);
  // Keeps the id rather than the pointer, which dangles once the file is deleted.
  const std::uint32_t memberId = named(VKT_SETTING_NODE_DECLARATOR, L"a")->GetId();
  ASSERT_NE(tree->FindDefine(L"LEN"), 0u);
  // Deleting the file frees everything below it, so the types, defines and ids of all those
  // descendants must leave the indexes too. The basic type u8 belongs to no node and stays.
  ASSERT_TRUE(tree->DeleteNode(file->GetId()));
  for (const wchar_t* name : {L"A", L"B", L"E", L"T2", L"U"}) EXPECT_EQ(tree->FindDataType(name), 0u) << name;
  EXPECT_EQ(tree->FindDefine(L"LEN"), 0u);
  EXPECT_EQ(tree->GetNode(memberId), nullptr);
  EXPECT_EQ(CXSettingNode::FindLive(memberId), nullptr);
  EXPECT_NE(tree->FindDataType(L"u8"), 0u);
}

TEST_F(SettingTree, DeletingOneOfTwoNamesakesKeepsTheSurvivorsEntry) {
  CXSettingNode* file = tree->GetRoot()->GetChild(0);
  TestRecord s{{{L"declarator", L"S"}}};
  const std::uint32_t first = tree->AddSubNode(file->GetId(), VKT_SETTING_NODE_STRUCT, &s);
  const std::uint32_t second = tree->AddSubNode(file->GetId(), VKT_SETTING_NODE_STRUCT, &s);
  // The name index has one entry per name, and the struct added later takes it over.
  ASSERT_EQ(tree->FindDataType(L"S"), second);
  // The entry for S now holds the second id, so deleting the first node must compare ids before
  // removing anything. Removing by name alone would make the surviving struct impossible to find.
  ASSERT_TRUE(tree->DeleteNode(first));
  EXPECT_EQ(tree->FindDataType(L"S"), second);
  ASSERT_TRUE(tree->DeleteNode(second));
  EXPECT_EQ(tree->FindDataType(L"S"), 0u);
}

TEST_F(SettingTree, SetValueMovesTheIndexEntryOfARenamedType) {
  CXSettingNode* structA = named(VKT_SETTING_NODE_STRUCT, L"A");
  TestRecord renamed{{{L"declarator", L"A2"}}};
  // The kind passed in must match the node's own, and a mismatch has its own error code, different
  // from that of an unknown id. Neither failure may touch the index, since A is renamed only by
  // the call that succeeds.
  EXPECT_EQ(tree->SetValue(structA->GetId(), VKT_SETTING_NODE_DEFINE, &renamed), VKT_ERR_MISMATCH);
  EXPECT_EQ(tree->SetValue(0, VKT_SETTING_NODE_STRUCT, &renamed), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(tree->SetValue(structA->GetId(), VKT_SETTING_NODE_STRUCT, &renamed), VKT_SUCCESS);
  EXPECT_EQ(tree->FindDataType(L"A"), 0u);
  // The node keeps its id through the rename; only the name leading to it changes.
  EXPECT_EQ(tree->FindDataType(L"A2"), structA->GetId());
  EXPECT_TRUE(tree->RenameDefine(L"LEN", L"SIZE"));
  // Fails because the call before already took LEN out of the index.
  EXPECT_FALSE(tree->RenameDefine(L"LEN", L"SIZE2"));
  EXPECT_NE(tree->FindDefine(L"SIZE"), 0u);
}

TEST_F(SettingTree, TheMainStructIsTheFirstInDocumentOrder) {
  CXSettingNode* structA = named(VKT_SETTING_NODE_STRUCT, L"A");
  CXSettingNode* structB = named(VKT_SETTING_NODE_STRUCT, L"B");
  EXPECT_EQ(tree->GetMainStructId(), structA->GetId());
  // Puts B in front of A without adding or deleting a node. The main struct has to follow this
  // order, so an answer remembered from loading would be wrong afterwards.
  ASSERT_EQ(structA->GetParent()->MoveChild(structB, structA), VKT_SUCCESS);
  EXPECT_EQ(tree->GetMainStructId(), structB->GetId());
  EXPECT_EQ(tree->GetMainInitializerId(), named(VKT_SETTING_NODE_INITIALIZER, L"cfg")->GetId());
  // Head and tail are the text nodes that open and close the file.
  EXPECT_EQ(tree->GetHeadTextId(), named(VKT_SETTING_NODE_TEXT, L"head")->GetId());
  EXPECT_EQ(tree->GetTailTextId(), named(VKT_SETTING_NODE_TEXT, L"tail")->GetId());
}

TEST_F(SettingTree, RenamingATypeChangesDirectMembersAndInitializersOnly) {
  // Changes members directly inside a struct or union. The member below the ifdef and the
  // typedef's source type keep T.
  ASSERT_TRUE(tree->RenameDataTypeReferences(L"T", L"T3"));
  EXPECT_EQ(named(VKT_SETTING_NODE_DECLARATOR, L"t")->GetText(CXSettingNode::Text::kType), L"T3");
  EXPECT_EQ(named(VKT_SETTING_NODE_DECLARATOR, L"um")->GetText(CXSettingNode::Text::kType), L"T3");
  EXPECT_EQ(named(VKT_SETTING_NODE_DECLARATOR, L"hidden")->GetText(CXSettingNode::Text::kType), L"T");
  EXPECT_EQ(named(VKT_SETTING_NODE_TYPEDEF, L"T2")->GetText(CXSettingNode::Text::kType), L"T");
  // A is the type of the initializer cfg, which is the other place where a rename takes effect.
  ASSERT_TRUE(tree->RenameDataTypeReferences(L"A", L"A9"));
  EXPECT_EQ(named(VKT_SETTING_NODE_INITIALIZER, L"cfg")->GetText(CXSettingNode::Text::kType), L"A9");
}

TEST_F(SettingTree, ReferenceSearchesFillTheirRecords) {
  struct Expected {
    std::uint32_t kind;
    const wchar_t* first;
    const wchar_t* second;
    const wchar_t* third;
  };
  auto check = [](const std::vector<_VKT_SETTING_REFINFO>& list, const std::vector<Expected>& expected) {
    // A failed ASSERT returns from the lambda only, which is enough to keep the loop from indexing
    // past the shorter list.
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(list[i].kind, expected[i].kind) << i;
      EXPECT_EQ(plat::fromField(list[i].first, 260), expected[i].first) << i;
      EXPECT_EQ(plat::fromField(list[i].second, 260), expected[i].second) << i;
      EXPECT_EQ(plat::fromField(list[i].third, 260), expected[i].third) << i;
    }
  };
  std::vector<_VKT_SETTING_REFINFO> types;
  // The fields depend on the kind: a struct or union gives its name, the type and the member,
  // while a typedef gives the type and its new name. The use below the ifdef is not reported.
  EXPECT_EQ(tree->GetTypeReferences(L"T", types), 3);
  check(types, {{9, L"A", L"T", L"t"}, {8, L"T", L"T2", L""}, {11, L"U", L"T", L"um"}});

  std::vector<_VKT_SETTING_REFINFO> defines;
  // Matches by text, so MAXLEN counts as a use of LEN. The member arr yields two records because
  // both its dimensions, LEN and LEN*2, contain the name; the second record carries the first
  // dimension as well and puts its own in the third field.
  EXPECT_EQ(tree->GetDefineReferences(L"LEN", defines), 3);
  check(defines, {{9, L"A", L"u8 arr[LEN]", L""},
                  {9, L"A", L"u8 arr[LEN]", L"u8 arr[LEN*2]"},
                  {9, L"A", L"u8 arr2[MAXLEN]", L""}});

  std::vector<_VKT_SETTING_REFINFO> members;
  // Finds the member inside the combined value "E_ONE|E_TWO". Only the first field is filled, with
  // the full path of the value node.
  EXPECT_EQ(tree->GetEnumMemberReferences(L"E_TWO", members), 1);
  check(members, {{16, L"\\Settings\\cfg.h\\cfg\\outer\\inner", L"", L""}});
}

TEST_F(SettingTree, InitializerValuePathsListNamesInnermostFirst) {
  _VKT_SETTING_INITVALUEINFO info{};
  CXSettingNode* inner = named(VKT_SETTING_NODE_VALUE, L"inner");
  ASSERT_TRUE(tree->GetInitializerValueInfo(inner->GetId(), info));
  EXPECT_EQ(info.initializer, named(VKT_SETTING_NODE_INITIALIZER, L"cfg")->GetId());
  EXPECT_EQ(plat::fromField(info.dataType, 260), L"A");
  // The path is collected while climbing from the value to the initializer, so inner comes before
  // outer, and the initializer's own name is not part of it.
  EXPECT_EQ(plat::fromField(info.memberPath, 260), L"\\inner\\outer");
  // Enum member values stand below no initializer.
  CXSettingNode* enumValue = named(VKT_SETTING_NODE_DECLARATOR, L"E_ONE")->GetChild(0);
  EXPECT_FALSE(tree->GetInitializerValueInfo(enumValue->GetId(), info));
  // Two steps up from inner is the initializer itself, which is not a value and so has no path.
  EXPECT_FALSE(tree->GetInitializerValueInfo(inner->GetParent()->GetParent()->GetId(), info));
}

TEST_F(SettingTree, EnumMembersAndElementValues) {
  std::vector<_VKT_SETTING_ENUMLIST_NODEVALUE> members;
  ASSERT_EQ(tree->GetEnumValues(L"E", &members), 2);
  EXPECT_EQ(plat::fromField(members[0].comment, 256), L"first");
  EXPECT_EQ(plat::fromField(members[1].name, 260), L"E_TWO");
  // A member without a comment gets its own name in that field, so the text is not left empty.
  EXPECT_EQ(plat::fromField(members[1].comment, 256), L"E_TWO");
  // A is a struct, so it has no enum values, and the list may be null when only the count matters.
  EXPECT_EQ(tree->GetEnumValues(L"A", nullptr), 0);

  const std::uint32_t arr = named(VKT_SETTING_NODE_VALUE, L"arr")->GetId();
  std::wstring text;
  EXPECT_EQ(tree->GetArrayCount(arr), 3);
  // A node that is not a value answers -1, which keeps it apart from an array with 0 elements.
  EXPECT_EQ(tree->GetArrayCount(named(VKT_SETTING_NODE_STRUCT, L"A")->GetId()), -1);
  ASSERT_TRUE(tree->GetArrayValue(arr, 1, text, VKT_SETTING_MODE_VALUE));
  EXPECT_EQ(text, L"2");
  // Indexes start at 0, so 3 is one past the last of the three elements.
  EXPECT_FALSE(tree->GetArrayValue(arr, 3, text, VKT_SETTING_MODE_VALUE));
  ASSERT_TRUE(tree->SetArrayValue(arr, 0, L"7", VKT_SETTING_MODE_CUSTOMER));
  ASSERT_TRUE(tree->GetArrayValue(arr, 0, text, VKT_SETTING_MODE_CUSTOMER));
  EXPECT_EQ(text, L"7");
  // Reset overwrites the text of each element but keeps the elements, so all three can still be
  // read.
  ASSERT_TRUE(tree->ResetArrayValues(arr, VKT_SETTING_MODE_VALUE));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(tree->GetArrayValue(arr, i, text, VKT_SETTING_MODE_VALUE));
    EXPECT_EQ(text, L"0x00");
  }
}

TEST_F(SettingTree, FilesAreGeneratedInOrderUntilOneFails) {
  // The log is static and may hold writes from earlier tests.
  TestNode::writes().clear();
  // The path "fail" makes the test node report a failed write, while the third file would succeed
  // if it were reached.
  TestRecord second{{{L"filename", L"b.c"}, {L"path", L"fail"}}}, third{{{L"filename", L"c.c"}}};
  tree->AddSubNode(tree->GetRoot()->GetId(), VKT_SETTING_NODE_FILE, &second);
  tree->AddSubNode(tree->GetRoot()->GetId(), VKT_SETTING_NODE_FILE, &third);
  EXPECT_FALSE(tree->GenFiles(nullptr, true));
  // The failing file is logged because it was tried; c.c is missing because generation stops at
  // the first failure.
  EXPECT_EQ(TestNode::writes(), (std::vector<std::wstring>{L"cfg.h wpb", L"b.c wpb"}));
  EXPECT_TRUE(tree->DeleteBackups(nullptr));

  std::vector<std::uint32_t> ids;
  ASSERT_TRUE(tree->GetChildIds(tree->GetRoot()->GetId(), ids));
  // The ids come in child order, so ids[1] below is b.c.
  EXPECT_EQ(ids.size(), 3u);
  EXPECT_FALSE(tree->GetChildIds(0, ids));
  std::wstring code;
  ASSERT_TRUE(tree->GetNodeCode(ids[1], code));
  EXPECT_EQ(code, L"/* b.c */");
  TestRecord record;
  EXPECT_EQ(tree->GetValue(ids[1], VKT_SETTING_NODE_FILE, &record), VKT_SUCCESS);
  EXPECT_EQ(record.attributes[L"path"], L"fail");
  // As with SetValue, the requested kind must be that of the node, here a file.
  EXPECT_EQ(tree->GetValue(ids[1], VKT_SETTING_NODE_TEXT, &record), VKT_ERR_MISMATCH);
  EXPECT_EQ(tree->GetValueSize(0), -1);
}

}  // namespace
