/*
 * Checks the setting nodes whose content is a set of named attributes, by loading one element of a
 * kind and looking at it from several sides. Attributes are followed from the XML into the
 * fixed-size record, from there into a second node, and out again as saved text. The other tests
 * cover which attributes a load needs, which kinds let their type be renamed, and what name the
 * tree shows. They share a table of cases, a helper that builds a one-file tree, and one that
 * fetches its first element.
 */
#include "model/setting/xsettingfieldnode.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "model/setting/xsettingtree.h"
#include "platform/text.h"
#include "setting_test_nodes.h"

namespace field_node_test {

// One wide field of a record and the text it must hold.
struct Expected {
  // In bytes from the start of the record.
  std::size_t offset;
  // Length of the field in wide characters, not bytes.
  std::size_t units;
  // Just a pointer, so it must refer to text that lasts, such as a string literal.
  const wchar_t* text;
};

class SettingFieldNodes : public ::testing::Test {
 protected:
  // The kind table is shared beyond a single test, so the guard surrounds the call that fills it.
  setting_test::KindTableGuard kindTable_;  // first in, last out
  void SetUp() override { CXSettingNode::InitTypeMaps(); }

  // The tree of one file element holding `children`; null when it does not load.
  std::unique_ptr<CXSettingTree> treeOf(const std::string& children) {
    auto tree = std::make_unique<CXSettingTree>(&context);
    setting_test::XmlText xml("<node_list><node class=\"file\" filename=\"a.h\" path=\".\">" + children +
                              "</node></node_list>");
    // Text that does not parse and a tree that is refused both give null. A case that expects a
    // failed load therefore has to be well-formed XML, or it would pass for the wrong reason.
    if (!xml.top || !tree->Load(xml.top)) return nullptr;
    return tree;
  }

  // Goes from the root to the file node and then to the first element in it. The tree must have
  // loaded with at least one element, as there is no check here.
  static CXSettingNode* first(CXSettingTree& tree) { return tree.GetRoot()->GetChild(0)->GetChild(0); }

  _VKT_FILE_CONTEXT context{};
};

// The wide field `member` of a record and its expected text.
template <typename Record, std::size_t N>
Expected fieldOf(WCHAR (Record::*member)[N], const wchar_t* text) {
  // offsetof needs the member's name, and here the member is a pointer value, so the offset is
  // measured on a real object. The field's length N comes from the member's type and so cannot
  // disagree with the record.
  static const Record probe{};
  const auto* base = reinterpret_cast<const unsigned char*>(&probe);
  const auto* field = reinterpret_cast<const unsigned char*>(&(probe.*member));
  return {static_cast<std::size_t>(field - base), N, text};
}

}  // namespace field_node_test

using namespace field_node_test;

// Every attribute of an element reaches its own field of the kind's record,
// and a node of the kind given that record saves the element it came from.
TEST_F(SettingFieldNodes, EachAttributeReachesItsRecordFieldAndComesBack) {
  using Define = _VKT_SETTING_DEFINE_NODEVALUE;
  using Typedef = _VKT_SETTING_TYPEDEF_NODEVALUE;
  using Struct = _VKT_SETTING_STRUCT_NODEVALUE;
  using Enum = _VKT_SETTING_ENUM_NODEVALUE;
  using Union = _VKT_SETTING_UNION_NODEVALUE;
  using Include = _VKT_SETTING_INCLUDE_NODEVALUE;
  using Block = _VKT_SETTING_IFDEF_NODEVALUE;
  using Declarator = _VKT_SETTING_DECLARATOR_NODEVALUE;
  using Initializer = VKT_SETTING_INITIALIZER_DATA;
  struct Case {
    std::string element;
    // Another node of the kind, to be given the record.
    std::string other;
    // The size of the record's type, which GetDataSize must also report; the buffer below is
    // allocated from it.
    std::size_t size;
    // The fields to compare; flags and other fields that are not wide text are not listed here.
    std::vector<Expected> fields;
  };
  // The second element of a case starts with other values, such as O where the first has MAX, so a
  // field that SetData passes over shows up as a difference in the saved text. The token it's
  // checks that an apostrophe comes through unchanged. Attributes given as empty text are listed
  // as well, since an empty field also has to be written.
  const Case cases[] = {
      {"<node class=\"define\" id=\"MAX\" token_string=\"it's\" token_format=\"string\"/>",
       "<node class=\"define\" id=\"O\"/>",
       sizeof(Define),
       {fieldOf(&Define::id, L"MAX"), fieldOf(&Define::tokenString, L"it's"),
        fieldOf(&Define::tokenFormat, L"string")}},
      {"<node class=\"typedef\" type=\"u16\" declarator=\"T\" display=\"shown T\"/>",
       "<node class=\"typedef\" type=\"O\" declarator=\"O\"/>",
       sizeof(Typedef),
       {fieldOf(&Typedef::type, L"u16"), fieldOf(&Typedef::declarator, L"T"), fieldOf(&Typedef::display, L"shown T")}},
      {"<node class=\"struct\" tag=\"tS\" declarator=\"S\" display=\"shown S\" mapping_idstart=\"ID0\" co=\"A,B\">"
       "</node>",
       "<node class=\"struct\" tag=\"O\" declarator=\"O\"></node>",
       sizeof(Struct),
       {fieldOf(&Struct::tag, L"tS"), fieldOf(&Struct::declarator, L"S"), fieldOf(&Struct::mappingIdStart, L"ID0"),
        fieldOf(&Struct::display, L"shown S"), fieldOf(&Struct::compileOptions, L"A,B")}},
      {"<node class=\"enum\" tag=\"tE\" declarator=\"E\" type=\"u32\" display=\"shown E\"></node>",
       "<node class=\"enum\" tag=\"O\" declarator=\"O\"></node>",
       sizeof(Enum),
       {fieldOf(&Enum::tag, L"tE"), fieldOf(&Enum::storageType, L"u32"), fieldOf(&Enum::declarator, L"E"),
        fieldOf(&Enum::display, L"shown E")}},
      {"<node class=\"union\" declarator=\"U\" display=\"shown U\"></node>",
       "<node class=\"union\" declarator=\"O\"></node>",
       sizeof(Union),
       {fieldOf(&Union::declarator, L"U"), fieldOf(&Union::display, L"shown U")}},
      {"<node class=\"include\" file=\"a/b.h\"/>",
       "<node class=\"include\" file=\"o.h\"/>",
       sizeof(Include),
       {fieldOf(&Include::file, L"a/b.h")}},
      {"<node class=\"ifdef\" def=\"X\"></node>",
       "<node class=\"ifdef\" def=\"O\"></node>",
       sizeof(Block),
       {fieldOf(&Block::def, L"X")}},
      {"<node class=\"ifndef\" def=\"Y\"></node>",
       "<node class=\"ifndef\" def=\"O\"></node>",
       sizeof(Block),
       {fieldOf(&Block::def, L"Y")}},
      {"<node class=\"declarator\" type=\"u8\" name=\"n\" input_param=\"p\" groupid=\"g\" comment=\"c\" min=\"1\" "
       "max=\"9\" mappingid=\"ID_N\" co=\"Z\"/>",
       "<node class=\"declarator\" type=\"O\" name=\"o\" comment=\"o\"/>",
       sizeof(Declarator),
       {fieldOf(&Declarator::type, L"u8"), fieldOf(&Declarator::name, L"n"), fieldOf(&Declarator::comment, L"c"),
        fieldOf(&Declarator::inputParam, L"p"), fieldOf(&Declarator::groupId, L"g"),
        fieldOf(&Declarator::minimum, L"1"), fieldOf(&Declarator::maximum, L"9"),
        fieldOf(&Declarator::mappingId, L"ID_N"), fieldOf(&Declarator::compileOptions, L"Z")}},
      {"<node class=\"initializer\" type=\"S\" name=\"s\" mapping_type=\"MT\" mapping_name=\"mn\" "
       "mapping_macro=\"MM\" mapping_path=\"\" mapping_file=\"\" mapping_start=\"MS\" mapping_end=\"ME\"></node>",
       "<node class=\"initializer\" type=\"O\" name=\"o\" mapping_macro=\"O\"></node>",
       sizeof(Initializer),
       {fieldOf(&Initializer::type, L"S"), fieldOf(&Initializer::name, L"s"), fieldOf(&Initializer::wpbFile, L""),
        fieldOf(&Initializer::mappingType, L"MT"), fieldOf(&Initializer::mappingName, L"mn"),
        fieldOf(&Initializer::mappingMacro, L"MM"), fieldOf(&Initializer::mappingStart, L"MS"),
        fieldOf(&Initializer::mappingEnd, L"ME"), fieldOf(&Initializer::outputFile, L"")}},
  };
  for (const Case& c : cases) {
    // Names the element in the report of a failed check, since the cases share the same lines.
    SCOPED_TRACE(c.element);
    auto loaded = treeOf(c.element);
    auto given = treeOf(c.other);
    ASSERT_TRUE(loaded && given);
    CXSettingNode* node = first(*loaded);
    EXPECT_EQ(static_cast<std::size_t>(node->GetDataSize()), c.size);
    // The buffer is filled with a non-zero byte so that a field GetData leaves alone does not read
    // as empty text. Without it, the check that wpbFile is empty would pass even if nothing had
    // been written.
    std::vector<unsigned char> record(c.size, 0xA5);
    ASSERT_TRUE(node->GetData(record.data()));
    for (const Expected& field : c.fields)
      EXPECT_EQ(plat::fromField(reinterpret_cast<const WCHAR*>(record.data() + field.offset), field.units), field.text)
          << "field at " << field.offset;

    CXSettingNode* other = first(*given);
    // The record is the sole link between the two trees: what the second node saves can come from
    // there or from its own former values.
    ASSERT_TRUE(other->SetData(record.data()));
    std::string original, copy;
    ASSERT_TRUE(node->Save(original, 0));
    ASSERT_TRUE(other->Save(copy, 0));
    // Two saved texts are compared, not the text of the case, because a save may lay out the
    // element differently from the way it is typed above.
    EXPECT_EQ(copy, original);
  }
}

// A load stops at a missing required attribute; an optional one may be
// missing, and an enum without its storage type stores in "u8".
TEST_F(SettingFieldNodes, RequiredAttributesDecideTheLoad) {
  // Each row that must fail leaves out one attribute its kind needs, while the rows that must load
  // carry just the needed ones, which shows that the rest may be absent. A struct, for example,
  // needs both tag and declarator: either one alone is refused.
  const struct {
    const char* element;
    bool loads;
  } cases[] = {
      {"<node class=\"define\" token_string=\"1\"/>", false},
      {"<node class=\"define\" id=\"A\"/>", true},
      {"<node class=\"typedef\" declarator=\"T\"/>", false},
      {"<node class=\"typedef\" type=\"u8\"/>", false},
      {"<node class=\"typedef\" type=\"u8\" declarator=\"T\"/>", true},
      {"<node class=\"struct\" declarator=\"S\"></node>", false},
      {"<node class=\"struct\" tag=\"tS\"></node>", false},
      {"<node class=\"struct\" tag=\"tS\" declarator=\"S\"></node>", true},
      {"<node class=\"enum\" declarator=\"E\"></node>", false},
      {"<node class=\"enum\" tag=\"tE\"></node>", false},
      {"<node class=\"union\" display=\"U\"></node>", false},
      {"<node class=\"include\"/>", false},
      {"<node class=\"ifdef\"></node>", false},
      {"<node class=\"ifndef\"></node>", false},
      {"<node class=\"declarator\" name=\"n\"/>", false},
      {"<node class=\"declarator\" type=\"u8\"/>", false},
      {"<node class=\"initializer\" name=\"s\"></node>", false},
      {"<node class=\"initializer\" type=\"S\"></node>", false},
      {"<node class=\"initializer\" type=\"S\" name=\"s\"></node>", true},
  };
  for (const auto& c : cases) EXPECT_EQ(treeOf(c.element) != nullptr, c.loads) << c.element;

  auto tree = treeOf("<node class=\"enum\" tag=\"tE\" declarator=\"E\"></node>");
  ASSERT_TRUE(tree);
  // The default is in place as soon as the element is loaded, before any save.
  EXPECT_EQ(first(*tree)->GetText(CXSettingNode::Text::kType), L"u8");
  std::string saved;
  ASSERT_TRUE(first(*tree)->Save(saved, 0));
  // The default is written out too, so the saved element differs from the one loaded. The space in
  // front makes sure the match is the attribute type itself and not the end of a longer name.
  EXPECT_NE(saved.find(" type=\"u8\""), std::string::npos) << saved;
}

// The tree renames a type through SetText: the typedef, the declarator and
// the initializer take the new type; an enum's storage type is not renamed.
TEST_F(SettingFieldNodes, OnlyTheRenamedTypesTakeANewType) {
  // The name column shows what kName stands for in each kind: the id of a define, and the
  // declarator, not the tag, of an enum or a struct. Struct and define have no type, so their
  // kType text is empty.
  const struct {
    const char* element;
    const wchar_t* name;
    const wchar_t* type;
    // Both the answer expected from SetText and whether the type text changes.
    bool renamed;
  } cases[] = {
      {"<node class=\"typedef\" type=\"OLD\" declarator=\"T\"/>", L"T", L"OLD", true},
      {"<node class=\"declarator\" type=\"OLD\" name=\"n\"/>", L"n", L"OLD", true},
      {"<node class=\"initializer\" type=\"OLD\" name=\"s\"></node>", L"s", L"OLD", true},
      {"<node class=\"enum\" tag=\"tE\" declarator=\"E\" type=\"OLD\"></node>", L"E", L"OLD", false},
      {"<node class=\"struct\" tag=\"tS\" declarator=\"S\"></node>", L"S", L"", false},
      {"<node class=\"define\" id=\"D\"/>", L"D", L"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element);
    auto tree = treeOf(c.element);
    ASSERT_TRUE(tree);
    CXSettingNode* node = first(*tree);
    EXPECT_EQ(node->GetText(CXSettingNode::Text::kName), c.name);
    EXPECT_EQ(node->GetText(CXSettingNode::Text::kType), c.type);
    EXPECT_EQ(node->SetText(CXSettingNode::Text::kType, L"NEW"), c.renamed);
    // A refused change must leave the old text in place: the enum still answers OLD.
    EXPECT_EQ(node->GetText(CXSettingNode::Text::kType), c.renamed ? L"NEW" : c.type);
    // Renaming goes through the type alone; a new name is refused for each of the kinds listed,
    // including those that accept a new type.
    EXPECT_FALSE(node->SetText(CXSettingNode::Text::kName, L"OTHER"));
    EXPECT_EQ(node->GetText(CXSettingNode::Text::kName), c.name);
  }
}

// The type-declaring kinds share how the tree names them: the display text
// when there is one, else the keyword, two spaces and the tag (struct,
// enum) or the declarator (typedef, union).
TEST_F(SettingFieldNodes, ATypeIsShownByItsDisplayTextElseByKeywordAndName) {
  // Tag and declarator differ in the struct and enum rows, tS against S, so taking the wrong one
  // would show. A display text replaces the keyword as well: with "Config" the struct is shown as
  // Config, not as struct  Config.
  const struct {
    const char* element;
    const wchar_t* shown;
  } cases[] = {
      {"<node class=\"typedef\" type=\"u8\" declarator=\"T\"/>", L"typedef  T"},
      {"<node class=\"typedef\" type=\"u8\" declarator=\"T\" display=\"Counter\"/>", L"Counter"},
      {"<node class=\"struct\" tag=\"tS\" declarator=\"S\"></node>", L"struct  tS"},
      {"<node class=\"struct\" tag=\"tS\" declarator=\"S\" display=\"Config\"></node>", L"Config"},
      {"<node class=\"enum\" tag=\"tE\" declarator=\"E\"></node>", L"enum  tE"},
      {"<node class=\"enum\" tag=\"tE\" declarator=\"E\" display=\"Modes\"></node>", L"Modes"},
      {"<node class=\"union\" declarator=\"U\"></node>", L"union  U"},
      {"<node class=\"union\" declarator=\"U\" display=\"Either\"></node>", L"Either"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element);
    auto tree = treeOf(c.element);
    ASSERT_TRUE(tree);
    EXPECT_EQ(first(*tree)->GetDisplayName(), c.shown);
  }
}
