// Values that follow declaration changes: the initializer's Sync, struct
// updates, array resizes and #define changes along member paths, over one
// real tree that a fake global category serves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/setting/isettinglookup.h"
#include "model/setting/xsettinginitializernode.h"
#include "model/setting/xsettingstatement.h"
#include "model/setting/xsettingtree.h"
#include "model/setting/xsettingvaluenode.h"
#include "platform/text.h"
#include "setting_test_nodes.h"
#include "support/ui_messages.h"

namespace {

// The global category as the nodes see it: one tree with its #defines.
class TreeLookup : public ISettingLookup {
 public:
  // Borrowed from the fixture, which points it at a new tree in each load(). The methods below use
  // it without a null check, so a load has to come before the first lookup.
  CXSettingTree* tree = nullptr;
  CXSettingNode* GetDataTypeNode(const std::wstring& name) const override {
    return tree->GetNode(tree->FindDataType(name));
  }
  CXSettingNode* GetNodeByHandle(std::uint32_t handle) const override { return tree->GetNode(handle); }
  bool AddNode(CXSettingNode* node) override { return tree->AddNode(node); }
  bool DeleteNode(std::uint32_t id) override { return tree->DeleteNode(id); }
  bool GetInitializerValueInfo(std::uint32_t id, _VKT_SETTING_INITVALUEINFO& info) const override {
    return tree->GetInitializerValueInfo(id, info);
  }
  // The defines are read when the statement is evaluated, so a dimension written as N follows
  // whatever setDefine stored last.
  bool _CalculateStatement(const std::wstring& statement, std::int32_t& value) const override {
    return XSettingCalculate(statement, defines(), value);
  }
  XSettingDefineLookup defines() const {
    // Each lookup hands a fresh defines() on to the tree, so a token that names another #define
    // can be resolved the same way. The lambda captures this and must not outlive the lookup
    // object.
    return [this](const std::wstring& name, std::int32_t& out) {
      bool found = false;
      return XSettingTreeDefineValue(tree, name, defines(), out, found);
    };
  }
};

class SettingSync : public ::testing::Test {
 protected:
  // The type maps and the lookup have to be in place before load() builds nodes from XML.
  void SetUp() override {
    CXSettingNode::InitTypeMaps();
    XSettingSetLookup(&lookup);
  }
  // The lookup is a member of the fixture and dies with it, so the global pointer to it is cleared
  // first.
  void TearDown() override { XSettingSetLookup(nullptr); }

  // Loads one file of declarations and initializers; answers the file node.
  CXSettingNode* load(const std::string& children) {
    // The assignment destroys the tree of an earlier load, so lookup.tree is pointed at the new
    // one before Load runs. Nodes fetched before a second load must not be used after it.
    tree = std::make_unique<CXSettingTree>(&context);
    lookup.tree = tree.get();
    setting_test::XmlText xml("<node_list><node class=\"file\" filename=\"a.c\" path=\".\">" + children +
                              "</node></node_list>");
    const bool loaded = xml.top && tree->Load(xml.top);
    EXPECT_TRUE(loaded) << children;
    return loaded ? tree->GetRoot()->GetChild(0) : nullptr;
  }
  CXSettingInitializerNode* initializer(const std::wstring& name) {
    std::vector<CXSettingNode*> list;
    tree->GetInitializerNodes(list);
    // Takes the first initializer of that name. The static_cast relies on GetInitializerNodes
    // listing nothing but initializers.
    for (CXSettingNode* node : list)
      if (node->GetText(CXSettingNode::Text::kName) == name) return static_cast<CXSettingInitializerNode*>(node);
    ADD_FAILURE() << "no initializer";
    return nullptr;
  }
  CXSettingNode* type(const std::wstring& name) { return lookup.GetDataTypeNode(name); }
  CXSettingNode* member(const std::wstring& typeName, const std::wstring& name) {
    return type(typeName)->FindDeclarator(name);
  }
  // Replaces the token of a #define that the tree already holds, found by its name. An ASSERT in
  // this helper leaves just the helper, so the calling test would run on after a failure.
  void setDefine(const std::wstring& name, const std::wstring& token) {
    _VKT_SETTING_DEFINE_NODEVALUE record{};
    plat::copyToField(record.id, 260, name);
    plat::copyToField(record.tokenString, 1024, token);
    plat::copyToField(record.tokenFormat, 32, L"numeric");
    ASSERT_EQ(tree->SetValue(tree->FindDefine(name), VKT_SETTING_NODE_DEFINE, &record), VKT_SUCCESS);
  }
  // Answers null for a node that is not a value, such as an #ifdef, and the helpers below
  // dereference the result.
  static CXSettingValueNode* value(CXSettingNode* node) { return dynamic_cast<CXSettingValueNode*>(node); }
  static std::wstring text(CXSettingNode* node) { return node->GetText(CXSettingNode::Text::kValue); }
  // "dim:value" of each child, for compact comparisons.
  static std::vector<std::wstring> elements(CXSettingNode* node) {
    std::vector<std::wstring> out;
    // A plain element "0" of dimension 0 gives "0:0". A row of a two-dimensional array has no text
    // of its own and gives "0:".
    for (std::size_t i = 0; i < node->GetChildCount(); ++i)
      out.push_back(value(node->GetChild(i))->GetDim() + L":" + text(node->GetChild(i)));
    return out;
  }
  // Every node below `node` is in the tree's index.
  void expectIndexed(CXSettingNode* node) {
    // Compares pointers and not just ids, so a node that was created but never added to the tree,
    // or whose id leads to another node, fails here.
    EXPECT_EQ(tree->GetNode(node->GetId()), node);
    for (std::size_t i = 0; i < node->GetChildCount(); ++i) expectIndexed(node->GetChild(i));
  }
  // Stores the declarator's id in the value, which is how a test ties a value loaded from XML to
  // the struct member it stands for.
  void bind(CXSettingNode* valueNode, CXSettingNode* declarator) {
    value(valueNode)->SetDeclarator(declarator->GetId());
  }

  TreeLookup lookup;
  _VKT_FILE_CONTEXT context{};
  std::unique_ptr<CXSettingTree> tree;
};

// S covers three shapes of member: a is plain, b is an array of N elements and c is a struct with
// one enum member. With N at 3, a full sync of S therefore gives three children, of which b has
// three and c has one.
const std::string kSyncTypes =
    "<node class=\"define\" id=\"N\" token_string=\"3\" token_format=\"numeric\"/>"
    "<node class=\"define\" id=\"R\" token_string=\"2\" token_format=\"numeric\"/>"
    "<node class=\"define\" id=\"ZERO\" token_string=\"0\" token_format=\"numeric\"/>"
    "<node class=\"enum\" tag=\"tE\" declarator=\"E\"/>"
    "<node class=\"struct\" tag=\"tC2\" declarator=\"C2\">"
    "<node class=\"declarator\" type=\"E\" name=\"x\"/></node>"
    "<node class=\"struct\" tag=\"tS\" declarator=\"S\">"
    "<node class=\"declarator\" type=\"u8\" name=\"a\"/>"
    "<node class=\"declarator\" type=\"u8\" name=\"b\" array=\"true\"><node class=\"array\">"
    "<node class=\"array_value\">N</node></node></node>"
    "<node class=\"declarator\" type=\"C2\" name=\"c\"/></node>";

TEST_F(SettingSync, SyncGivesEveryNewMemberItsValueSubtree) {
  load(kSyncTypes +
       "<node class=\"initializer\" type=\"S\" name=\"cfg\"><node class=\"value\" name=\"old\">7</node></node>");
  CXSettingInitializerNode* cfg = initializer(L"cfg");
  // The loaded value is called "old" but is bound to a. Sync has to recognise it by that handle,
  // keep its text 7 and give it the member's name, so the total comes to three children and not
  // four.
  bind(cfg->GetChild(0), member(L"S", L"a"));
  ASSERT_TRUE(cfg->Sync());

  ASSERT_EQ(cfg->GetChildCount(), 3u);
  EXPECT_EQ(cfg->GetChild(0)->GetDisplayName(), L"a");  // the member's name
  EXPECT_EQ(text(cfg->GetChild(0)), L"7");
  CXSettingValueNode* b = value(cfg->GetChild(1));
  EXPECT_EQ(b->GetDisplayName(), L"b");
  EXPECT_EQ(b->GetDeclaratorHandle(), member(L"S", L"b")->GetId());
  // N is 3, so the new array holds three elements, each of dimension 0 with the text "0".
  EXPECT_EQ(elements(b), (std::vector<std::wstring>{L"0:0", L"0:0", L"0:0"}));
  // Array elements are told apart by position and carry no name, unlike struct members.
  EXPECT_EQ(b->GetChild(0)->GetDisplayName(), L"");
  CXSettingValueNode* c = value(cfg->GetChild(2));
  EXPECT_EQ(c->GetDisplayName(), L"c");
  EXPECT_EQ(c->GetDeclaratorHandle(), member(L"S", L"c")->GetId());
  ASSERT_EQ(c->GetChildCount(), 1u);
  EXPECT_EQ(c->GetChild(0)->GetDisplayName(), L"x");
  EXPECT_EQ(text(c->GetChild(0)), L"0");
  // The handle inside c has to lead to the declarator in C2, the struct that declares x, and not
  // to one in S.
  EXPECT_EQ(value(c->GetChild(0))->GetDeclaratorHandle(), member(L"C2", L"x")->GetId());
  // Client texts take the new text too.
  VKT_SETTING_VALUE_DATA record{};
  // GetData picks the text by the mode set in the record, so this reads the customer slot, where
  // text() above read the node's value.
  record.mode = VKT_SETTING_MODE_CUSTOMER;
  ASSERT_TRUE(c->GetChild(0)->GetData(&record));
  EXPECT_EQ(plat::fromField(record.value, 1024), L"0");
  expectIndexed(cfg);

  // Synchronising again changes nothing.
  ASSERT_TRUE(cfg->Sync());
  // b was fetched before the second Sync, so its count also shows that the existing array was kept
  // and did not grow from 3 to 6.
  EXPECT_EQ(cfg->GetChildCount(), 3u);
  EXPECT_EQ(b->GetChildCount(), 3u);
}

// Each case adds its declarations to kSyncTypes and syncs the initializer cfg. The answer and the
// number of values are checked apart, because a failed Sync may keep what it made before it
// stopped: with the member type Missing it answers false, yet the value for a stays.
TEST_F(SettingSync, SyncRefusesWhatItCannotFollow) {
  struct Case {
    const char* what;
    std::string tree;
    bool answer;
    // Counts value children only. In the #ifdef case U has two members and the #ifdef holds one
    // place, so a single value is expected.
    std::size_t valuesAfter;
    // Null means that the messages are not checked, not that none may appear.
    const wchar_t* message;
  };
  const std::vector<Case> cases = {
      {"a type that is no struct changes nothing", "<node class=\"initializer\" type=\"u8\" name=\"cfg\"/>", true, 0,
       nullptr},
      {"an unknown type", "<node class=\"initializer\" type=\"Nope\" name=\"cfg\"/>", false, 0, nullptr},
      {"a member type nobody declares",
       "<node class=\"struct\" tag=\"tU\" declarator=\"U\"><node class=\"declarator\" type=\"u8\" name=\"a\"/>"
       "<node class=\"declarator\" type=\"Missing\" name=\"m\"/></node>"
       "<node class=\"initializer\" type=\"U\" name=\"cfg\"/>",
       false, 1, L"Can not find member data-type Missing of struct U!\r\n"},
      {"an #ifdef at a member's place is passed over",
       "<node class=\"struct\" tag=\"tU\" declarator=\"U\"><node class=\"declarator\" type=\"u8\" name=\"a\"/>"
       "<node class=\"declarator\" type=\"u8\" name=\"b\"/></node>"
       "<node class=\"initializer\" type=\"U\" name=\"cfg\"><node class=\"ifdef\" def=\"F\"/></node>",
       true, 1, nullptr},
      {"a dimension that evaluates to 0 creates nothing",
       "<node class=\"struct\" tag=\"tU\" declarator=\"U\">"
       "<node class=\"declarator\" type=\"u8\" name=\"z\" array=\"true\"><node class=\"array\">"
       "<node class=\"array_value\">ZERO</node></node></node></node>"
       "<node class=\"initializer\" type=\"U\" name=\"cfg\"/>",
       false, 0, nullptr},
      {"a two-dimensional array of structs creates nothing",
       "<node class=\"struct\" tag=\"tU\" declarator=\"U\">"
       "<node class=\"declarator\" type=\"C2\" name=\"g\" array=\"true\"><node class=\"array\">"
       "<node class=\"array_value\">2</node><node class=\"array_value\">2</node></node></node></node>"
       "<node class=\"initializer\" type=\"U\" name=\"cfg\"/>",
       false, 0, nullptr},
      {"a struct member with a typedef-typed member creates nothing",
       "<node class=\"typedef\" type=\"u8\" declarator=\"TD\"/>"
       "<node class=\"struct\" tag=\"tV\" declarator=\"V\"><node class=\"declarator\" type=\"TD\" name=\"t\"/></node>"
       "<node class=\"struct\" tag=\"tU\" declarator=\"U\"><node class=\"declarator\" type=\"V\" name=\"v\"/></node>"
       "<node class=\"initializer\" type=\"U\" name=\"cfg\"/>",
       false, 0, nullptr},
  };
  for (const Case& c : cases) {
    // Built anew for each case and before the load, so the last entry cannot come from an earlier
    // case.
    vkt_test::UiMessages messages;
    load(kSyncTypes + c.tree);
    CXSettingInitializerNode* cfg = initializer(L"cfg");
    EXPECT_EQ(cfg->Sync(), c.answer) << c.what;
    std::size_t values = 0;
    for (std::size_t i = 0; i < cfg->GetChildCount(); ++i)
      if (cfg->GetChild(i)->GetType() == VKT_SETTING_NODE_VALUE) ++values;
    EXPECT_EQ(values, c.valuesAfter) << c.what;
    if (c.message) {
      // Must stop here when the list is empty, since back() on an empty vector is undefined.
      ASSERT_FALSE(messages.entries.empty()) << c.what;
      EXPECT_EQ(messages.entries.back().kind, 2u);
      EXPECT_EQ(messages.entries.back().severity, 3u);
      EXPECT_EQ(messages.entries.back().text, c.message);
    }
  }
}

// Walks one array and one grid through growing and shrinking sizes. Each setDefine is followed by
// an explicit sync call, and the expected counts depend on the order of these steps.
TEST_F(SettingSync, ArraysFollowTheirDimensions) {
  load(kSyncTypes +
       "<node class=\"struct\" tag=\"tG\" declarator=\"G\">"
       "<node class=\"declarator\" type=\"u8\" name=\"grid\" array=\"true\"><node class=\"array\">"
       "<node class=\"array_value\">R</node><node class=\"array_value\">N</node></node></node></node>"
       "<node class=\"initializer\" type=\"S\" name=\"cfg\"/><node class=\"initializer\" type=\"G\" name=\"g\"/>");
  CXSettingInitializerNode* cfg = initializer(L"cfg");
  ASSERT_TRUE(cfg->Sync());
  CXSettingValueNode* b = value(cfg->GetChild(1));
  CXSettingNode* declarator = member(L"S", L"b");

  setDefine(L"N", L"5");
  // N went from 3 to 5, so two elements are added, with the same dimension and text as the first
  // three.
  ASSERT_TRUE(b->SyncOneDimArray(declarator));
  EXPECT_EQ(elements(b), (std::vector<std::wstring>{L"0:0", L"0:0", L"0:0", L"0:0", L"0:0"}));
  expectIndexed(b);
  setDefine(L"N", L"2");
  ASSERT_TRUE(b->SyncOneDimArray(declarator));
  EXPECT_EQ(b->GetChildCount(), 2u);

  // Gives the grid three columns when g is synced. b is not synced again, so it stays at the two
  // elements of its last resize, which the final check of this test counts on.
  setDefine(L"N", L"3");
  CXSettingInitializerNode* g = initializer(L"g");
  ASSERT_TRUE(g->Sync());
  CXSettingValueNode* grid = value(g->GetChild(0));
  ASSERT_EQ(grid->GetChildCount(), 2u);
  // The first dimension R is 2 and gives two rows of dimension 0 without text. The second, N, is 3
  // and gives each row three cells of dimension 1.
  EXPECT_EQ(elements(grid), (std::vector<std::wstring>{L"0:", L"0:"}));
  EXPECT_EQ(elements(grid->GetChild(0)), (std::vector<std::wstring>{L"1:0", L"1:0", L"1:0"}));

  CXSettingNode* gridDeclarator = member(L"G", L"grid");
  setDefine(L"N", L"4");
  // The rows stay at two while each of them widens from 3 to 4 cells.
  ASSERT_TRUE(grid->SyncTwoDimArray(gridDeclarator));
  for (std::size_t row = 0; row < 2; ++row) EXPECT_EQ(grid->GetChild(row)->GetChildCount(), 4u) << row;
  setDefine(L"R", L"3");
  ASSERT_TRUE(grid->SyncTwoDimArray(gridDeclarator));
  ASSERT_EQ(grid->GetChildCount(), 3u);
  // The row added when R becomes 3 is built at the current width of four, not at the three columns
  // the grid began with.
  EXPECT_EQ(elements(grid->GetChild(2)), (std::vector<std::wstring>{L"1:0", L"1:0", L"1:0", L"1:0"}));
  setDefine(L"N", L"2");
  ASSERT_TRUE(grid->SyncTwoDimArray(gridDeclarator));
  // Shrinking N to 2 has to reach the new third row as well as the first two.
  for (std::size_t row = 0; row < 3; ++row) EXPECT_EQ(grid->GetChild(row)->GetChildCount(), 2u) << row;
  expectIndexed(grid);

  // A dimension that does not evaluate changes nothing.
  setDefine(L"N", L"abc");
  EXPECT_FALSE(b->SyncOneDimArray(declarator));
  EXPECT_EQ(b->GetChildCount(), 2u);
}

TEST_F(SettingSync, StructUpdatesAddMembersAndPassOnFailedResizes) {
  load(kSyncTypes +
       "<node class=\"struct\" tag=\"tW\" declarator=\"W\"><node class=\"declarator\" type=\"S\" name=\"s\"/></node>"
       "<node class=\"initializer\" type=\"W\" name=\"w\"><node class=\"value\" name=\"s\">"
       "<node class=\"value\" name=\"a\">1</node></node></node>");
  CXSettingInitializerNode* w = initializer(L"w");
  // Both levels are bound before the sync: s to its member in W, and the nested a to its member in
  // S. Sync can then go into the existing s and add just b and c beside a.
  bind(w->GetChild(0), member(L"W", L"s"));
  bind(w->GetChild(0)->GetChild(0), member(L"S", L"a"));
  ASSERT_TRUE(w->Sync());
  CXSettingNode* s = w->GetChild(0);
  ASSERT_EQ(s->GetChildCount(), 3u);
  EXPECT_EQ(s->GetChild(1)->GetDisplayName(), L"b");
  EXPECT_EQ(s->GetChild(1)->GetChildCount(), 3u);
  EXPECT_EQ(s->GetChild(2)->GetChild(0)->GetDisplayName(), L"x");
  expectIndexed(s);

  // A resize that fails fails the update.
  setDefine(L"N", L"abc");
  // The token abc does not evaluate to a number, so the array b inside s cannot be resized and
  // that failure has to come back through the struct.
  EXPECT_FALSE(value(s)->SyncStructUpdate(0));
  // A value bound to another member under another name stops the update.
  setDefine(L"N", L"3");
  // N evaluates again by now, so the array is no longer a reason to fail. The first value has
  // neither the name a nor the handle of a, which leaves the mismatch as the cause.
  value(s->GetChild(0))->SetName(L"renamed");
  bind(s->GetChild(0), member(L"S", L"c"));
  EXPECT_FALSE(value(s)->SyncStructUpdate(0));
}

// T holds an array cfg of two EL structs, and each EL holds an array tab of N elements. The path
// names members only and no index, so one call has to reach tab in both elements.
TEST_F(SettingSync, ADefineChangeResizesTheArrayInEveryElementAlongThePath) {
  load(kSyncTypes +
       "<node class=\"struct\" tag=\"tE2\" declarator=\"EL\">"
       "<node class=\"declarator\" type=\"u8\" name=\"tab\" array=\"true\"><node class=\"array\">"
       "<node class=\"array_value\">N</node></node></node></node>"
       "<node class=\"struct\" tag=\"tT\" declarator=\"T\">"
       "<node class=\"declarator\" type=\"EL\" name=\"cfg\" array=\"true\"><node class=\"array\">"
       "<node class=\"array_value\">2</node></node></node></node>"
       "<node class=\"initializer\" type=\"T\" name=\"t\"/>");
  CXSettingInitializerNode* t = initializer(L"t");
  ASSERT_TRUE(t->Sync());
  CXSettingNode* cfg = t->GetChild(0);
  ASSERT_EQ(cfg->GetChildCount(), 2u);
  // From cfg, GetChild(i) is one EL element and its child 0 is tab, so this counts the elements of
  // tab: 3 in each.
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(cfg->GetChild(i)->GetChild(0)->GetChildCount(), 3u) << i;

  setDefine(L"N", L"5");
  _VKT_SETTING_SYNCINFO change{};
  // The operation and the handle of the changed #define go together. The same path is refused
  // further down when the operation is 4.
  change.operation = 5;
  change.handle = tree->FindDefine(L"N");
  // Both tab arrays grow from 3 to 5 through this single call.
  ASSERT_TRUE(t->SyncValueByPath(L"\\cfg\\tab", change));
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(cfg->GetChild(i)->GetChild(0)->GetChildCount(), 5u) << i;

  EXPECT_FALSE(t->SyncValueByPath(L"cfg\\tab", change));  // no leading "\"
  // The path is the accepted one again, so the operation is what gets this call refused.
  change.operation = 4;
  EXPECT_FALSE(t->SyncValueByPath(L"\\cfg\\tab", change));  // no #define change
}

TEST(SettingSyncPath, SplittingAPathGivesTheFirstNameAndTheRest) {
  // A preset text, to show that a path without a leading backslash answers null and leaves the
  // output argument untouched.
  std::wstring first = L"kept";
  EXPECT_EQ(CXSettingValueNode::_SplitPathItem(L"cfg", first), nullptr);
  EXPECT_EQ(first, L"kept");
  // The rest keeps its leading backslash, so it can be passed straight back in: "\cfg\tab" gives
  // cfg and "\tab", and that gives tab and an empty rest.
  auto rest = CXSettingValueNode::_SplitPathItem(L"\\cfg\\tab", first);
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(first, L"cfg");
  EXPECT_EQ(*rest, L"\\tab");
  rest = CXSettingValueNode::_SplitPathItem(L"\\tab", first);
  // After the last name the rest is an empty string and not null, which keeps the end of a path
  // apart from a path that could not be split.
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(first, L"tab");
  EXPECT_EQ(*rest, L"");
}

}  // namespace
