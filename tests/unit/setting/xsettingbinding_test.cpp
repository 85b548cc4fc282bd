// Binding after load: a category and its item, with the real node kinds, on
// files in a temporary folder; the category serves as the global one.
#include "model/setting/xsettingbinding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/setting/isettinglookup.h"
#include "model/setting/xsettingcate.h"
#include "model/setting/xsettingvaluenode.h"
#include "support/temp_dir.h"

namespace {

// The items text must consist of whole item elements, each with its own line break, because the
// closing tag of the list follows directly.
std::string cateText(const std::string& items, const std::string& tree) {
  return "<xsetting_cate>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n<item_list>\r\n" + items +
         "</item_list>\r\n<node_list>\r\n" + tree + "\r\n</node_list>\r\n</xdata>\r\n</xsetting_cate>";
}

std::string itemText(const std::string& tree) {
  return "<xsetting>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n<wpb>\r\n\t<range_list>\r\n\t</range_list>\r\n</wpb>\r\n"
         "<node_list>\r\n" + tree + "\r\n</node_list>\r\n</xdata>\r\n</xsetting>";
}

std::string file(const std::string& name, const std::string& children) {
  return "<node class=\"file\" filename=\"" + name + "\" path=\".\">" + children + "</node>";
}

// N2 {x, y}; S {a, n of N2, arr of N2[2]}; and one type of each other kind.
const std::string kTypes =
    "<node class=\"enum\" tag=\"tE\" declarator=\"E\"/>"
    "<node class=\"typedef\" type=\"u8\" declarator=\"TD\"/>"
    "<node class=\"union\" declarator=\"U\"><node class=\"declarator\" type=\"u8\" name=\"a\"/></node>"
    "<node class=\"struct\" tag=\"tN2\" declarator=\"N2\"><node class=\"declarator\" type=\"u8\" name=\"x\"/>"
    "<node class=\"declarator\" type=\"u8\" name=\"y\"/></node>"
    "<node class=\"struct\" tag=\"tS\" declarator=\"S\"><node class=\"declarator\" type=\"u8\" name=\"a\"/>"
    "<node class=\"declarator\" type=\"N2\" name=\"n\"/>"
    "<node class=\"declarator\" type=\"N2\" name=\"arr\" array=\"true\"><node class=\"array\">"
    "<node class=\"array_value\">2</node></node></node></node>";

// x and y lie inside the value n, so they are matched against N2, the type of S's member n, and
// not against S itself.
const std::string kNested =
    "<node class=\"value\" name=\"n\"><node class=\"value\" name=\"x\">1</node>"
    "<node class=\"value\" name=\"y\">2</node></node>";
// The two elements of arr carry no name, only dim, and each sets one member: x in the first, y in
// the second. Binding has to pass through this unnamed level to reach N2; an item does so, while a
// category fails there.
const std::string kElements =
    "<node class=\"value\" name=\"arr\"><node class=\"value\" dim=\"0\"><node class=\"value\" name=\"x\">1</node>"
    "</node><node class=\"value\" dim=\"0\"><node class=\"value\" name=\"y\">2</node></node></node>";

// load writes and reads the files but does not bind, so each test starts the binding itself and
// can check its answer. boundOf then tells which declarator a value ended up with.
class SettingBinding : public ::testing::Test {
 protected:
  void SetUp() override { CXSettingNode::InitTypeMaps(); }
  void TearDown() override { XSettingSetLookup(nullptr); }

  CXSettingCate* load(const std::string& cateInits, const std::string& itemInits) {
    const std::wstring path =
        dir.write(L"setting.xml", cateText("<item>it</item>\r\n", file("g.h", kTypes + cateInits)));
    dir.write(L"setting/it.xml", itemText(file("i.c", itemInits)));
    category = std::make_unique<CXSettingCate>(L"\\Solution\\system\\global\\setting", &context);
    // The assignment above destroys the category of an earlier load, so the lookup has to be set
    // again each time.
    XSettingSetLookup(category.get());
    EXPECT_EQ(category->Load(path), VKT_SUCCESS);
    return category.get();
  }
  // The declarator a value named `name` (the first in document order below
  // `from`) is bound to, as "Struct::member"; "-" when unbound.
  std::wstring boundOf(CXSettingNode* from, const std::wstring& name, int skip = 0) {
    std::vector<CXSettingValueNode*> found;
    collect(from, name, found);
    // skip passes over earlier matches, so 1 means the second one. "?" says there is no such
    // value, which is kept apart from "-" for a value that exists but is unbound.
    if (found.size() <= static_cast<std::size_t>(skip)) return L"?";
    CXSettingNode* declarator = found[static_cast<std::size_t>(skip)]->GetDeclarator();
    if (!declarator) return L"-";
    return declarator->GetParent()->GetText(CXSettingNode::Text::kName) + L"::" +
           declarator->GetText(CXSettingNode::Text::kName);
  }
  // Visits a node before its children, which gives the document order that skip counts in. Nodes
  // of other classes fail the cast and are passed over, but their children are still searched, so
  // values inside ifdef and else nodes are found.
  void collect(CXSettingNode* node, const std::wstring& name, std::vector<CXSettingValueNode*>& out) {
    if (auto* value = dynamic_cast<CXSettingValueNode*>(node))
      if (value->GetDisplayName() == name) out.push_back(value);
    for (std::size_t i = 0; i < node->GetChildCount(); ++i) collect(node->GetChild(i), name, out);
  }
  CXSettingNode* categoryRoot() { return category->GetTree()->GetRoot(); }
  CXSettingNode* itemRoot() { return category->GetItems()[0]->GetTree()->GetRoot(); }

  vkt_test::TempDir dir;
  _VKT_FILE_CONTEXT context{};
  std::unique_ptr<CXSettingCate> category;
};

std::string init(const std::string& type, const std::string& name, const std::string& values) {
  return "<node class=\"initializer\" type=\"" + type + "\" name=\"" + name + "\">" + values + "</node>";
}

TEST_F(SettingBinding, ValuesAreBoundToTheirMembersToAnyDepthAndTwiceTheSame) {
  load(init("S", "c1", "<node class=\"value\" name=\"a\">1</node>" + kNested +
                          "<node class=\"ifdef\" def=\"F\"><node class=\"value\" name=\"a\">2</node>"
                          "<node class=\"else\"><node class=\"value\" name=\"a\">3</node></node></node>"),
       init("S", "i1", kNested + kElements));
  ASSERT_EQ(category->InitializerValueAfterLoad(), VKT_SUCCESS);
  // The three values named a lie directly in the initializer, in an ifdef and in its else. All
  // three must reach the same member of S, since the branches add no type level.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(boundOf(categoryRoot(), L"a", i), L"S::a") << i;
  EXPECT_EQ(boundOf(categoryRoot(), L"n"), L"S::n");
  EXPECT_EQ(boundOf(categoryRoot(), L"y"), L"N2::y");
  // An item descends into the unnamed elements of an array of structs.
  EXPECT_EQ(boundOf(itemRoot(), L"x"), L"N2::x");
  // The first x comes from kNested, the second from the first unnamed element in kElements.
  EXPECT_EQ(boundOf(itemRoot(), L"x", 1), L"N2::x");
  EXPECT_EQ(boundOf(itemRoot(), L"y", 1), L"N2::y");

  std::vector<CXSettingValueNode*> values;
  collect(itemRoot(), L"x", values);
  const std::uint32_t first = values[1]->GetDeclaratorHandle();
  // Binding a second time must lead to the same declarator; values[1] is the x inside an array
  // element, reached through the unnamed level.
  ASSERT_EQ(category->AfterLoad(), VKT_SUCCESS);
  EXPECT_EQ(values[1]->GetDeclaratorHandle(), first);
}

// Each row is judged by the first value named a. In the zz row that value belongs to c and comes
// after zz, so "-" shows that c was left at the failure. In the last row the category has no value
// a at all, hence "?", and the item's j stays unbound because i failed before it.
TEST_F(SettingBinding, WhatBindsAndWhatFailsInCategoryAndItem) {
  struct Case {
    const char* what;
    std::string cateInits;
    std::string itemInits;
    VKT_RESULT answer;
    const wchar_t* cateA;  // binding of the category's first value named a
    const wchar_t* itemA;  // binding of the item's first value named a
  };
  const std::string a = "<node class=\"value\" name=\"a\">1</node>";
  const std::vector<Case> cases = {
      {"values of basic, enum, typedef and union types bind nothing",
       init("u8", "b", a) + init("E", "e", a) + init("TD", "t", a) + init("U", "u", a), init("U", "u", a),
       VKT_SUCCESS, L"-", L"-"},
      {"an unknown data type fails at once and leaves the items unbound",
       init("Nope", "x", a) + init("S", "c", a), init("S", "i", a), VKT_ERR_UNSUCCESSFUL, L"-", L"-"},
      {"a value named after no member stops that initializer, the next is bound",
       init("S", "c", "<node class=\"value\" name=\"zz\">1</node>" + a) + init("S", "d", a), init("S", "i", a),
       VKT_SUCCESS, L"-", L"S::a"},
      {"a category fails on unnamed elements of an array of structs", init("S", "c", kElements + a), init("S", "i", a),
       VKT_SUCCESS, L"-", L"S::a"},
      {"an item's failing initializer fails the binding",
       "", init("S", "i", "<node class=\"value\" name=\"zz\">1</node>") + init("S", "j", a), VKT_ERR_UNSUCCESSFUL,
       L"?", L"-"},
  };
  for (const Case& c : cases) {
    load(c.cateInits, c.itemInits);
    ASSERT_EQ(category->GetItems().size(), 1u) << c.what;
    EXPECT_EQ(category->InitializerValueAfterLoad(), c.answer) << c.what;
    EXPECT_EQ(boundOf(categoryRoot(), L"a"), c.cateA) << c.what;
    EXPECT_EQ(boundOf(itemRoot(), L"a"), c.itemA) << c.what;
  }
}

TEST_F(SettingBinding, AnItemWithoutAGlobalCategoryBindsNothing) {
  load("", init("S", "i", "<node class=\"value\" name=\"a\">1</node>"));
  // The category is still alive and holds S; the item fails because it looks its types up through
  // the global pointer.
  XSettingSetLookup(nullptr);
  EXPECT_EQ(category->GetItems()[0]->InitializerValueAfterLoad(), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(boundOf(itemRoot(), L"a"), L"-");
}

TEST_F(SettingBinding, AnElseBranchBindsItsValuesButNoElseInsideIt) {
  // Loaded only for the type S and for a root that can create nodes; the branch below is built by
  // hand and is not part of the loaded tree.
  load("", "");
  CXSettingNode* structS = category->GetDataTypeNode(L"S");
  ASSERT_NE(structS, nullptr);
  CXSettingNode* root = categoryRoot();
  auto make = [&](std::int32_t kind, CXSettingNode* parent) {
    CXSettingNode* node = root->CreateNode(kind, parent);
    parent->AddChild(node);
    return node;
  };
  auto value = [&](CXSettingNode* parent) {
    auto* node = static_cast<CXSettingValueNode*>(make(VKT_SETTING_NODE_VALUE, parent));
    node->SetName(L"a");
    return node;
  };
  // Created without a parent and added to no tree, so the unique_ptr has to release the branch.
  std::unique_ptr<CXSettingNode> branch(root->CreateNode(VKT_SETTING_NODE_IFDEF, nullptr));
  CXSettingNode* outerElse = make(VKT_SETTING_NODE_ELSE, branch.get());
  CXSettingValueNode* bound = value(outerElse);
  XSettingBinder binder([this](const std::wstring& name) { return category->GetDataTypeNode(name); }, false);
  ASSERT_EQ(binder.IfValues(branch.get(), structS), VKT_SUCCESS);
  EXPECT_NE(bound->GetDeclarator(), nullptr);

  // The same branch is bound a second time, now with an else inside the else. That alone turns the
  // answer into a failure, and the value in the inner else gets no declarator.
  CXSettingValueNode* nested = value(make(VKT_SETTING_NODE_ELSE, outerElse));
  EXPECT_EQ(binder.IfValues(branch.get(), structS), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(nested->GetDeclarator(), nullptr);
}

}  // namespace
