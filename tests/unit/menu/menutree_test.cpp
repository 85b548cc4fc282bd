// The menu tree: label IDs, handles and the index through adds, moves,
// deletes and AP renames, and the AP lists.
#include <gtest/gtest.h>

#include "client/client_calls_menu_plmn.h"
#include "model/menu/menutree.h"

namespace {

struct Tree {
  CMenuTree tree;
  // The root has a name but no AP, which is why its path begins with an underscore and it adds
  // nothing to the AP list.
  Tree() { tree.SetRoot(new CMenuNode(nullptr, L"Menu", nullptr, nullptr, nullptr, nullptr, nullptr)); }
  CMenuNode* root() { return tree.GetRoot(); }
  // A node entered under `parent`; null when the tree refused it.
  CMenuNode* add(CMenuNode* parent, const wchar_t* ap, const wchar_t* name) {
    // The constructor takes the parent, but the node is not among the parent's children until
    // AddNode accepts it. The AP goes last here, while this helper takes it before the name.
    auto* node = new CMenuNode(parent, name, L"skl", nullptr, nullptr, L"TXT", ap);
    if (tree.AddNode(node)) return node;
    // A refused node still belongs to the caller and has to be freed here. One that was accepted
    // is left to the tree, and the tests do not delete it.
    delete node;
    return nullptr;
  }
  std::vector<std::wstring> names(CMenuNode* parent) {
    std::vector<std::wstring> out;
    for (CMenuNode* child : parent->GetChildren()) out.push_back(child->GetAttribute(VKT_MENU_NAME));
    return out;
  }
};

TEST(MenuLabelID, UpperCasesAsciiLettersAndWritesBlanksAsUnderscores) {
  struct Case {
    const wchar_t* ap;
    const wchar_t* name;
    const wchar_t* id;  // empty: none
  };
  // The ID is MNU_, the AP, an underscore and the name. An empty name still leaves the underscore,
  // as in MNU_ABC_; with both parts empty there is no ID. The é stays small because just ASCII
  // letters are raised.
  for (const Case& c : {Case{L"Phone Book", L"Add new", L"MNU_PHONE_BOOK_ADD_NEW"},
                        Case{L"Call log", L"missed calls", L"MNU_CALL_LOG_MISSED_CALLS"},
                        Case{L"abc", L"", L"MNU_ABC_"}, Case{L"x", L"café", L"MNU_X_CAFé"}, Case{L"", L"", L""}}) {
    EXPECT_EQ(MenuLabelID(c.ap, c.name), c.id) << c.name;
    EXPECT_EQ(MenuItem_makeLabelID(c.ap, c.name), c.id);
    CMenuNode node(nullptr, c.name, nullptr, nullptr, nullptr, nullptr, c.ap);
    // The preset text shows that GetLabelID leaves its output alone when it returns false.
    std::wstring id = L"untouched";
    EXPECT_EQ(node.GetLabelID(id), *c.id != 0);
    EXPECT_EQ(id, *c.id ? c.id : L"untouched");
  }
}

TEST(MenuTree, AddNodeRefusesMissingAndTakenLabelIDsAnywhereInTheTree) {
  Tree t;
  CMenuNode* main = t.add(t.root(), L"MAIN", L"Main");
  CMenuNode* game = t.add(t.root(), L"Game", L"Game");
  ASSERT_TRUE(main && game);
  EXPECT_NE(main->GetHandle(), 0u);
  EXPECT_NE(main->GetHandle(), game->GetHandle());
  EXPECT_NE(t.add(main, L"MAIN", L"Play"), nullptr);
  EXPECT_EQ(t.add(game, L"MAIN", L"Play"), nullptr);  // same ID under another parent
  EXPECT_EQ(t.add(game, L"", L""), nullptr);
  // Both refused nodes were constructed with this parent, yet neither may have been left in its
  // child list.
  EXPECT_EQ(t.names(game), std::vector<std::wstring>{});
  EXPECT_EQ(t.tree.FindNode(0), nullptr);
  EXPECT_TRUE(t.tree.IsLabelIDUsed(L"MNU_MAIN_PLAY"));
  EXPECT_EQ(t.root()->GetPath(), L"\\_Menu");
  EXPECT_EQ(t.root()->GetChild(0)->GetChild(0)->GetPath(), L"\\_Menu\\MAIN_Main\\MAIN_Play");
}

// The tree is A and B under the root, A1 under A, and A11 under A1. Moving a node below itself or
// its own descendant would cut the branch off from the root in a loop. The cases share one tree,
// so a refused move that changed something would show.
TEST(MenuTree, RefusedMovesLeaveTheTreeAsItWas) {
  Tree t;
  CMenuNode* a = t.add(t.root(), L"MAIN", L"A");
  CMenuNode* a1 = t.add(a, L"MAIN", L"A1");
  CMenuNode* a11 = t.add(a1, L"MAIN", L"A11");
  CMenuNode* b = t.add(t.root(), L"MAIN", L"B");
  struct Case {
    const char* what;
    CMenuNode* node;
    CMenuNode* after;
    CMenuNode* parent;
  };
  for (const Case& c : {Case{"under its own child", a, nullptr, a1}, Case{"under its grandchild", a, nullptr, a11},
                        Case{"under itself", a, nullptr, a}, Case{"the root", t.root(), nullptr, b},
                        Case{"after a node of another parent", a11, b, a}, Case{"after itself", b, b, t.root()}}) {
    EXPECT_FALSE(t.tree.MoveNode(c.node, c.after, c.parent)) << c.what;
    EXPECT_EQ(t.names(t.root()), (std::vector<std::wstring>{L"A", L"B"})) << c.what;
    EXPECT_EQ(a11->GetParent(), a1);
    EXPECT_EQ(t.names(a1), std::vector<std::wstring>{L"A11"});
  }
  // Allowed: first under a new parent, after a sibling, last.
  EXPECT_TRUE(t.tree.MoveNode(a11, nullptr, t.root()));
  // A null anchor means first among the new siblings, not last.
  EXPECT_EQ(t.names(t.root()), (std::vector<std::wstring>{L"A11", L"A", L"B"}));
  EXPECT_TRUE(t.tree.MoveNode(a11, b, t.root()));
  EXPECT_EQ(t.names(t.root()), (std::vector<std::wstring>{L"A", L"B", L"A11"}));
  // A move changes the parent and the position; the handle still finds the same node.
  EXPECT_EQ(t.tree.FindNode(a11->GetHandle()), a11);
}

TEST(MenuTree, NewNodeStandsRightAfterItsAnchor) {
  Tree t;
  CMenuNode* a = t.add(t.root(), L"MAIN", L"A");
  t.add(t.root(), L"MAIN", L"B");
  auto* n = new CMenuNode(t.root(), L"N", nullptr, nullptr, nullptr, nullptr, L"MAIN");
  // The new node goes directly behind the anchor, giving A, N, B, whereas AddNode would have put
  // it behind B.
  ASSERT_TRUE(t.tree.NewNode(a, n));
  EXPECT_EQ(t.names(t.root()), (std::vector<std::wstring>{L"A", L"N", L"B"}));
}

TEST(MenuTree, DeletingASubtreeFreesEveryHandleAndLabelID) {
  Tree t;
  CMenuNode* a = t.add(t.root(), L"MAIN", L"A");
  CMenuNode* a1 = t.add(a, L"MAIN", L"A1");
  CMenuNode* a11 = t.add(a1, L"MAIN", L"A11");
  CMenuNode* b = t.add(t.root(), L"MAIN", L"B");
  // The handles are copied out first because the nodes themselves cannot be read once the subtree
  // is deleted.
  const std::uint32_t handles[] = {a->GetHandle(), a1->GetHandle(), a11->GetHandle()};
  EXPECT_FALSE(t.tree.DeleteNode(t.root()));
  ASSERT_TRUE(t.tree.DeleteNode(a));
  for (std::uint32_t h : handles) EXPECT_EQ(t.tree.FindNode(h), nullptr);
  for (const wchar_t* id : {L"MNU_MAIN_A", L"MNU_MAIN_A1", L"MNU_MAIN_A11"}) EXPECT_FALSE(t.tree.IsLabelIDUsed(id));
  EXPECT_TRUE(t.tree.IsLabelIDUsed(L"MNU_MAIN_B"));
  EXPECT_NE(t.add(b, L"MAIN", L"A11"), nullptr);  // a freed ID may be taken again
}

// A label ID derives from the AP and the name, so a new name has to free the old ID and take the
// new one in the same step. A soft-key attribute is not part of the ID.
TEST(MenuTree, NameAndApChangesMoveTheLabelID) {
  Tree t;
  CMenuNode* a = t.add(t.root(), L"MAIN", L"A");
  ASSERT_TRUE(t.tree.SetNodeAttribute(a->GetHandle(), VKT_MENU_NAME, L"Renamed"));
  EXPECT_FALSE(t.tree.IsLabelIDUsed(L"MNU_MAIN_A"));
  EXPECT_TRUE(t.tree.IsLabelIDUsed(L"MNU_MAIN_RENAMED"));
  ASSERT_TRUE(t.tree.SetNodeAttribute(a->GetHandle(), VKT_MENU_SKR, L"Back"));
  EXPECT_EQ(a->GetAttribute(VKT_MENU_SKR), L"Back");
  EXPECT_FALSE(t.tree.SetNodeAttribute(12345, VKT_MENU_NAME, L"x"));
}

TEST(MenuTree, RenameAPChangesAllOrNothing) {
  Tree t;
  t.add(t.root(), L"MAIN", L"Main");
  CMenuNode* phone = t.add(t.root(), L"Phone", L"Book");
  CMenuNode* entry = t.add(phone, L"Phone", L"Add");
  t.add(t.root(), L"Game", L"Play");
  t.add(t.root(), L"Other", L"x");
  t.add(t.root(), L"Camera", L"Add");  // the ID the renamed entry would get
  // Two nodes carry the AP, and a refusal must leave both the attributes and the indexed IDs of
  // both. For Camera, Book alone would have found a free ID, so a rename that went node by node
  // could stop half way.
  auto unchanged = [&] {
    EXPECT_EQ(phone->GetAttribute(VKT_MENU_AP), L"Phone");
    EXPECT_EQ(entry->GetAttribute(VKT_MENU_AP), L"Phone");
    EXPECT_TRUE(t.tree.IsLabelIDUsed(L"MNU_PHONE_BOOK"));
    EXPECT_TRUE(t.tree.IsLabelIDUsed(L"MNU_PHONE_ADD"));
  };
  EXPECT_FALSE(t.tree.RenameAP(L"Phone", L"Game"));  // taken by another menu
  unchanged();
  EXPECT_FALSE(t.tree.RenameAP(L"Phone", L"Camera"));  // MNU_CAMERA_ADD exists
  unchanged();
  ASSERT_TRUE(t.tree.RenameAP(L"Phone", L"Contacts"));
  EXPECT_EQ(entry->GetAttribute(VKT_MENU_AP), L"Contacts");
  EXPECT_FALSE(t.tree.IsLabelIDUsed(L"MNU_PHONE_ADD"));
  EXPECT_TRUE(t.tree.IsLabelIDUsed(L"MNU_CONTACTS_ADD"));
  EXPECT_TRUE(t.tree.IsLabelIDUsed(L"MNU_CONTACTS_BOOK"));
}

TEST(MenuTree, APListsKeepFirstAppearanceAndNodesInOrder) {
  Tree t;
  t.add(t.root(), L"MAIN", L"m");
  CMenuNode* p1 = t.add(t.root(), L"Phone", L"a");
  CMenuNode* p2 = t.add(t.root(), L"Phone", L"b");
  t.add(t.root(), L"Game", L"c");
  // The stale entry shows that the call replaces the list instead of appending. Phone stands on
  // two nodes but counts once, so the result is 3.
  std::vector<std::wstring> aps{L"stale"};
  EXPECT_EQ(t.tree.GetAPNameList(aps), 3u);
  EXPECT_EQ(aps, (std::vector<std::wstring>{L"MAIN", L"Phone", L"Game"}));
  std::vector<CMenuNode*> nodes;
  EXPECT_EQ(t.tree.GetAPNodes(L"Phone", nodes), 2u);
  EXPECT_EQ(nodes, (std::vector<CMenuNode*>{p1, p2}));
}

TEST(MenuTree, NodeDataCarriesTheExactLockCompare) {
  Tree t;
  CMenuNode* a = t.add(t.root(), L"MAIN", L"A");
  t.add(a, L"MAIN", L"A1");
  _VKT_MENU_NODEDATA data;
  using Case = std::pair<const wchar_t*, int>;
  // Just the exact lower-case word gives 1. The checks after the loop read the data filled by the
  // last row.
  for (const auto& [lock, expected] : {Case{L"true", 1}, Case{L"TRUE", 0}, Case{L"", 0}}) {
    a->SetLock(lock);
    a->SetLockInfo(L"pin");
    ASSERT_TRUE(t.tree.GetNodeData(a->GetHandle(), data));
    EXPECT_EQ(data.lock, expected) << lock;
  }
  EXPECT_EQ(data.hParent, t.root()->GetHandle());
  EXPECT_EQ(data.childCount, 1u);
  EXPECT_EQ(data.hasChildren, 1);
  // The name field holds UTF-16 text ended by a zero, so it is compared as a u16string and not as
  // a wide string.
  EXPECT_EQ(std::u16string(data.name), u"A");
  EXPECT_EQ(std::u16string(data.lockinfo), u"pin");
  EXPECT_FALSE(t.tree.GetNodeData(99999, data));
}

}  // namespace
