/*
 * Exercises single setting nodes without a tree around them: the kind and tag lookups, the rules
 * for which kind may stand below which, and adding, loading, moving, saving and freeing nodes.
 * Creators for the test kinds sit in a table that the whole process shares, so the fixture
 * installs them before each test. AddSubNode and Load make children that belong to their parent,
 * so a test holds only the topmost node in a unique_ptr and reaches the others through raw
 * pointers that die with it.
 */
#include "model/setting/xsettingnode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "setting_test_nodes.h"

using namespace setting_test;

namespace {

class SettingNode : public ::testing::Test {
 protected:
  // As a member it is built before SetUp installs the test kinds, and destroyed only after the
  // test body and its local nodes are gone.
  setting_test::KindTableGuard kindTable_;  // first in, last out
  void SetUp() override { installTestKinds(); }
};

// Constructs the node directly instead of asking the kind table for a creator, so it also works
// for kinds that AddSubNode refuses, such as 0 and 1. The caller owns the result.
std::unique_ptr<CXSettingNode> node(std::int32_t kind) {
  return std::unique_ptr<CXSettingNode>(new TestNode(kind, nullptr, nullptr));
}

TEST_F(SettingNode, VocabulariesAnswerBothWays) {
  struct Case {
    const wchar_t* name;
    std::uint32_t kind;
  };
  // Module names match in any case. Kind 14 is the answer for a name outside the vocabulary and
  // for the empty name; "boolean" misses because the word for kind 2 is "bool".
  const Case modules[] = {{L"numeric", 1}, {L"NUMERIC", 1}, {L"Numeric", 1}, {L"string", 0},
                          {L"predefine_melody_url", 13},     {L"number", 14}, {L"boolean", 14}, {L"", 14}};
  for (const Case& c : modules) EXPECT_EQ(CXSettingNode::InputModuleToKind(c.name), c.kind) << c.name;
  // In the other direction 14 and numbers beyond it give an empty name, so a miss is never an
  // error.
  EXPECT_EQ(CXSettingNode::InputKindToModule(2), L"bool");
  EXPECT_EQ(CXSettingNode::InputKindToModule(14), L"");
  EXPECT_EQ(CXSettingNode::InputKindToModule(99), L"");

  struct Tag {
    const wchar_t* tag;
    std::int32_t kind;
  };
  // Unlike module names, class tags are case-sensitive, and a miss is -1 rather than a kind of its
  // own. The root has no tag, so an element cannot ask to become one.
  const Tag tags[] = {{L"struct", 9}, {L"Struct", -1}, {L"array_value", 17}, {L"text_line", 18},
                      {L"file", 2},   {L"", -1},       {L"root", -1}};
  for (const Tag& t : tags) EXPECT_EQ(CXSettingNode::GetTypeByClass(t.tag), t.kind) << t.tag;
}

TEST_F(SettingNode, AllowedChildrenFollowTheKindTable) {
  // The first argument is the parent's kind, the second the child's. A root takes files and
  // nothing else.
  for (std::int32_t kind = 0; kind < VKT_SETTING_NODE_KINDS; ++kind)
    EXPECT_EQ(CXSettingNode::IsKindAllowed(VKT_SETTING_NODE_ROOT, kind), kind == VKT_SETTING_NODE_FILE) << kind;
  auto initializer = node(VKT_SETTING_NODE_INITIALIZER);
  // Runs one step past both ends of the kind range, so -1 and the count itself must be refused
  // instead of indexing outside the table.
  for (std::int32_t kind = -1; kind <= VKT_SETTING_NODE_KINDS; ++kind)
    EXPECT_EQ(initializer->IsChildAllowed(kind), kind == 5 || kind == 6 || kind == 16) << kind;
  // An else is accepted directly inside an ifdef, but neither in another else nor straight in a
  // file.
  EXPECT_TRUE(CXSettingNode::IsKindAllowed(VKT_SETTING_NODE_IFDEF, VKT_SETTING_NODE_ELSE));
  EXPECT_FALSE(CXSettingNode::IsKindAllowed(VKT_SETTING_NODE_ELSE, VKT_SETTING_NODE_ELSE));
  EXPECT_FALSE(CXSettingNode::IsKindAllowed(VKT_SETTING_NODE_FILE, VKT_SETTING_NODE_ELSE));
}

TEST_F(SettingNode, AddSubNodeOfKindZeroOrOneMakesNothingUnderAnyNode) {
  // The result 0 means that nothing was made, and the out pointer must then be null as well. The
  // refusal holds whatever the parent's own kind allows.
  for (std::int32_t parentKind = 0; parentKind < VKT_SETTING_NODE_KINDS; ++parentKind) {
    auto parent = node(parentKind);
    for (std::int32_t kind : {0, 1}) {
      CXSettingNode* out = nullptr;
      EXPECT_EQ(parent->AddSubNode(kind, nullptr, &out), 0u) << parentKind;
      EXPECT_EQ(out, nullptr);
    }
    EXPECT_EQ(parent->GetChildCount(), 0u);
  }
}

TEST_F(SettingNode, AddedDeclaratorsGetTheirValueOrArrayChildren) {
  auto enumNode = node(VKT_SETTING_NODE_ENUM);
  CXSettingNode* member = nullptr;
  // A null record is accepted, and the enum member still gets its value child at once, so callers
  // need not add one.
  ASSERT_NE(enumNode->AddSubNode(VKT_SETTING_NODE_DECLARATOR, nullptr, &member), 0u);
  ASSERT_EQ(member->GetChildCount(), 1u);
  EXPECT_EQ(member->GetChild(0)->GetType(), VKT_SETTING_NODE_VALUE);

  struct Case {
    const wchar_t* first;
    const wchar_t* second;
    std::size_t elements;
  };
  // Dimensions are taken in order up to the first blank one. A blank first dimension therefore
  // gives 0 elements even though the second is "8", "4" alone gives 1, and "4" with "8" gives 2.
  const Case cases[] = {{L"", L"8", 0}, {L"4", L"", 1}, {L"4", L"8", 2}};
  for (const Case& c : cases) {
    auto structNode = node(VKT_SETTING_NODE_STRUCT);
    auto record = std::make_unique<_VKT_SETTING_DECLARATOR_NODEVALUE>();
    *record = {};
    record->isArray = 1;
    plat::copyToField(record->name, 260, L"list");
    plat::copyToField(record->dimension1, 260, c.first);
    plat::copyToField(record->dimension2, 260, c.second);
    CXSettingNode* declarator = nullptr;
    const std::uint32_t id = structNode->AddSubNode(VKT_SETTING_NODE_DECLARATOR, record.get(), &declarator);
    // Stops the test here on failure, because the lines below dereference declarator.
    ASSERT_NE(id, 0u);
    EXPECT_EQ(declarator->GetId(), id);
    EXPECT_EQ(declarator->GetText(CXSettingNode::Text::kName), L"list");
    ASSERT_EQ(declarator->GetChildCount(), 1u);
    ASSERT_EQ(declarator->GetChild(0)->GetType(), VKT_SETTING_NODE_ARRAY);
    EXPECT_EQ(declarator->GetChild(0)->GetChildCount(), c.elements) << c.first << "/" << c.second;
    // With a blank first dimension the array node has no element to read from.
    if (c.elements > 0) {
      EXPECT_EQ(declarator->GetArrayDimension(0), c.first);
    }
  }
}

TEST_F(SettingNode, LoadFailsOnAStructuralFaultBeforeTheParentReadsItsAttributes) {
  struct Case {
    const char* name;
    const char* body;
    std::vector<std::int32_t> reads;  // the kinds that read their attributes
  };
  // A node checks the classes of its children before it reads its own attributes, and loads the
  // children after that. With an else directly in a file, the root (0) has read but the file (2)
  // has not; with the fault one level deeper, inside the ifdef, the file has read too.
  const Case cases[] = {
      {"initializer inside ifdef",
       "<node class=\"file\"><node class=\"ifdef\"><node class=\"initializer\"/></node></node>", {0, 2}},
      {"else directly in a file", "<node class=\"file\"><node class=\"else\"/></node>", {0}},
      {"file below a file", "<node class=\"file\"><node class=\"file\"/></node>", {0}},
      {"child without class", "<node class=\"file\"><node/></node>", {0}},
      {"tag with another case", "<node class=\"file\"><node class=\"Struct\"/></node>", {0}},
      {"kind without a class", "<node class=\"file\"><node class=\"include\"/></node>", {0, 2}},
  };
  for (const Case& c : cases) {
    installTestKinds();
    // Only the last case uses include. Its tag is known and allowed in a file, so the file passes
    // the check and reads its attributes, and the load fails when the child has to be made.
    CXSettingNode::SetKindCreator(VKT_SETTING_NODE_INCLUDE, nullptr);
    XmlText xml(std::string("<node_list>") + c.body + "</node_list>");
    ASSERT_NE(xml.top, nullptr) << c.name;
    auto root = std::unique_ptr<CXSettingNode>(CXSettingNode::CreateRoot(nullptr));
    // The log is shared between rounds, so it is emptied right before Load to hold the reads of
    // this case alone.
    attributeReads().clear();
    EXPECT_FALSE(root->Load(xml.top)) << c.name;
    // The parent of a faulty element never reads its attributes.
    EXPECT_EQ(attributeReads(), c.reads) << c.name;
  }
  // Puts back the include creator that the last round removed.
  installTestKinds();
}

TEST_F(SettingNode, ChildrenMoveFindAndSave) {
  auto root = std::unique_ptr<CXSettingNode>(CXSettingNode::CreateRoot(nullptr));
  TestRecord fileRecord{{{L"filename", L"cfg.h"}}};
  CXSettingNode* file = nullptr;
  root->AddSubNode(VKT_SETTING_NODE_FILE, &fileRecord, &file);
  TestRecord a{{{L"declarator", L"A"}}}, b{{{L"declarator", L"B"}}}, macro{{{L"macro", L"X"}}};
  CXSettingNode *structA = nullptr, *structB = nullptr, *block = nullptr, *member = nullptr;
  file->AddSubNode(VKT_SETTING_NODE_STRUCT, &a, &structA);
  file->AddSubNode(VKT_SETTING_NODE_STRUCT, &b, &structB);
  structA->AddSubNode(VKT_SETTING_NODE_IFDEF, &macro, &block);
  auto record = std::make_unique<_VKT_SETTING_DECLARATOR_NODEVALUE>();
  *record = {};
  plat::copyToField(record->name, 260, L"inner");
  block->AddSubNode(VKT_SETTING_NODE_DECLARATOR, record.get(), &member);

  // The search goes down into ifdef blocks, and the name must match in case.
  EXPECT_EQ(structA->FindDeclarator(L"inner"), member);
  EXPECT_EQ(structA->FindDeclarator(L"Inner"), nullptr);
  // Each ancestor adds one step, the ifdef included, which appears under its macro X.
  EXPECT_EQ(member->GetPath(), L"\\Settings\\cfg.h\\A\\X\\inner");
  EXPECT_EQ(member->GetInitializer(), nullptr);

  EXPECT_TRUE(file->AddChild(structA));  // already a child: nothing changes
  EXPECT_EQ(file->GetChildCount(), 2u);
  // A node cannot be moved onto itself, and the node to move must be a direct child: member sits
  // two levels further down. The valid call puts the first argument in front of the second,
  // turning A, B into B, A.
  EXPECT_EQ(file->MoveChild(structA, structA), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(file->MoveChild(member, structA), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(file->MoveChild(structB, structA), VKT_SUCCESS);
  EXPECT_EQ(file->GetChild(0), structB);

  std::string text;
  // The root writes no element of its own, so the file starts at one tab for depth 0. A childless
  // node still gets a closing tag after a blank line, and no line break follows the last tag.
  ASSERT_TRUE(root->Save(text, 0));
  EXPECT_EQ(text,
            "\t<node class=\"file\" filename=\"cfg.h\">\r\n"
            "\t\t<node class=\"struct\" declarator=\"B\">\r\n\r\n\t\t</node>\r\n"
            "\t\t<node class=\"struct\" declarator=\"A\">\r\n"
            "\t\t\t<node class=\"ifdef\" macro=\"X\">\r\n"
            "\t\t\t\t<node class=\"declarator\" name=\"inner\">\r\n\r\n\t\t\t\t</node>\r\n"
            "\t\t\t</node>\r\n"
            "\t\t</node>\r\n"
            "\t</node>");

  _VKT_SETTING_NODEDATA data;
  ASSERT_TRUE(structA->GetNodeData(data));
  EXPECT_EQ(data.kind, 9u);
  EXPECT_EQ(data.parentId, file->GetId());
  EXPECT_EQ(data.hasChildren, 1);
  // Counts direct children only: the ifdef, not the declarator inside it.
  EXPECT_EQ(data.childCount, 1u);
}

TEST_F(SettingNode, IdsAreUniqueAndNeverReachAFreedNode) {
  auto first = node(VKT_SETTING_NODE_FILE);
  const std::uint32_t firstId = first->GetId();
  EXPECT_NE(firstId, 0u);
  EXPECT_EQ(CXSettingNode::FindLive(firstId), first.get());
  first.reset();
  EXPECT_EQ(CXSettingNode::FindLive(firstId), nullptr);
  // The allocator may give this node the address of the freed one, so an id tied to the address
  // could repeat here.
  auto second = node(VKT_SETTING_NODE_FILE);
  EXPECT_NE(second->GetId(), firstId);
  EXPECT_EQ(CXSettingNode::FindLive(0), nullptr);
}

TEST_F(SettingNode, AttributesAreEscapedForANarrowFile) {
  // The narrow file cannot rely on a code page, so U+00E9 is written as its decimal reference,
  // 233. The apostrophe stays as it is because the value stands in double quotes.
  EXPECT_EQ(CXSettingNode::Attribute("comment", L"a<b & \"c\" it's \x00e9"),
            " comment=\"a&lt;b &amp; &quot;c&quot; it's &#233;\"");
}

}  // namespace
