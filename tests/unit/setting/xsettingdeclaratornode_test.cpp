#include "model/setting/xsettingdeclaratornode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "libcommon/xmldom.h"
#include "setting_test_nodes.h"
#include "model/setting/xsettingstructnode.h"
#include "model/setting/xsettingtextnode.h"
#include "model/setting/xsettingtree.h"
#include "platform/text.h"

namespace {

// A value node enough for an enum constant: its text in "value".
class TestValue : public CXSettingNode {
 public:
  TestValue(CXSettingNode* parent, _VKT_FILE_CONTEXT* context) : CXSettingNode(VKT_SETTING_NODE_VALUE, parent, context) {}
  std::wstring value;
  // Gives the bare text; the equals sign in E_ONE=1 is put there by the code that writes the enum
  // constant.
  std::wstring GenCode(bool) override { return value; }
  // The result of ReadAttribute is dropped on purpose by the "or true": a value node without the
  // attribute still loads, with empty text.
  bool LoadAttributes(XmlNode* element) override { return ReadAttribute(element, L"value", value) || true; }
  std::wstring GetText(Text which) const override { return which == Text::kValue ? value : std::wstring(); }
  // A null record is refused and leaves the value as it was. Otherwise at most 1024 units are read
  // from the field.
  bool SetData(const void* record) override {
    if (record) value = plat::fromField(static_cast<const VKT_SETTING_VALUE_DATA*>(record)->value, 1024);
    return record != nullptr;
  }
};

// Also implements ISettingLookup, so a test can pass itself where a node needs to resolve a type
// name.
class SettingKinds : public ::testing::Test, public ISettingLookup {
 protected:
  setting_test::KindTableGuard kindTable_;  // first in, last out
  void SetUp() override {
    CXSettingNode::InitTypeMaps();
    // The guard declared above brackets this change to the kind table, which reaches beyond this
    // fixture.
    CXSettingNode::SetKindCreator(VKT_SETTING_NODE_VALUE, &XSettingCreate<TestValue>);
  }

  // The nodes of one file element.
  CXSettingNode* load(const std::string& children) {
    // Replaces the tree of an earlier load, so node pointers from that load must not be used
    // afterwards.
    tree = std::make_unique<CXSettingTree>(&context);
    setting_test::XmlText xml("<node_list><node class=\"file\" filename=\"a.h\" path=\".\">" + children +
                              "</node></node_list>");
    // Text that does not parse has no top element and counts as not loaded. The check is not
    // fatal, so callers have to test the returned pointer for null themselves.
    const bool loaded = xml.top && tree->Load(xml.top);
    EXPECT_TRUE(loaded) << children;
    return loaded ? tree->GetRoot()->GetChild(0) : nullptr;
  }

  CXSettingNode* GetDataTypeNode(const std::wstring& name) const override {
    // FindDataType answers an id, which GetNode turns into the node. A load must come first, since
    // there is no tree before it.
    return tree->GetNode(tree->FindDataType(name));
  }

  _VKT_FILE_CONTEXT context{};
  std::unique_ptr<CXSettingTree> tree;
};

// The token format decides how a define's text is written: quoted, with an L prefix, as a
// character, in parentheses or bare. With no format just the name is written, and with an unknown
// one such as hex there is no code at all. Flags count when they read exactly "true", so
// static="True" is ignored.
TEST_F(SettingKinds, EachKindGivesItsCode) {
  struct Case {
    const char* element;
    const wchar_t* code;
  };
  // In a compile option a comma means or and && means and: "A, B&&C" becomes defined (A) ||
  // (defined (B) && defined (C)). A struct member with its own option gets its own guard, while
  // the union's member a, with option Z, gets none. Enum constants are parted by commas even
  // across an ifdef block, and the last one has none. An enum without a storage type uses u8, and
  // its tag does not appear in the code.
  const Case cases[] = {
      {"<node class=\"define\" id=\"X\" token_string=\"5\" token_format=\"string\"/>", L"#define X \"5\""},
      {"<node class=\"define\" id=\"X\" token_string=\"5\" token_format=\"wstring\"/>", L"#define X L\"5\""},
      {"<node class=\"define\" id=\"X\" token_string=\"5\" token_format=\"char\"/>", L"#define X '5'"},
      {"<node class=\"define\" id=\"X\" token_string=\"5\" token_format=\"numeric\"/>", L"#define X (5)"},
      {"<node class=\"define\" id=\"X\" token_string=\"5\" token_format=\"macro\"/>", L"#define X 5"},
      {"<node class=\"define\" id=\"X\" token_string=\"5\"/>", L"#define X"},
      {"<node class=\"define\" id=\"X\" token_string=\"5\" token_format=\"hex\"/>", L""},
      {"<node class=\"declarator\" type=\"u8\" name=\"count\" static=\"true\" const=\"true\" pointer=\"true\"/>",
       L"static const u8 *count"},
      {"<node class=\"declarator\" type=\"u8\" name=\"count\" static=\"True\"/>", L"u8 count"},
      {"<node class=\"declarator\" type=\"u8\" name=\"grid\" array=\"true\"><node class=\"array\">"
       "<node class=\"array_value\">4</node><node class=\"array_value\">8</node></node></node>",
       L"u8 grid[4][8]"},
      {"<node class=\"typedef\" type=\"u8\" declarator=\"B\"/>", L"typedef u8 B;"},
      {"<node class=\"enum\" tag=\"E\" declarator=\"E_T\"><node class=\"declarator\" type=\"enum\" name=\"E_ONE\" "
       "comment=\"first\"><node class=\"value\" value=\"1\"/></node></node>",
       L"enum\r\n{\r\n    E_ONE=1/*first*/\r\n};\r\ntypedef u8 E_T;"},
      {"<node class=\"enum\" tag=\"E\" declarator=\"E_T\" type=\"u16\">"
       "<node class=\"declarator\" type=\"enum\" name=\"A\"/>"
       "<node class=\"ifdef\" def=\"X\"><node class=\"declarator\" type=\"enum\" name=\"B\"/></node>"
       "<node class=\"declarator\" type=\"enum\" name=\"C\"/></node>",
       L"enum\r\n{\r\n    A, \r\n#ifdef X\r\n    B, \r\n#endif /* X */\r\n    C\r\n};\r\ntypedef u16 E_T;"},
      {"<node class=\"union\" declarator=\"U\"><node class=\"declarator\" type=\"u8\" name=\"a\" co=\"Z\"/>"
       "<node class=\"ifdef\" def=\"X\"><node class=\"declarator\" type=\"u16\" name=\"b\"/></node></node>",
       L"typedef union \r\n{\r\n    u8 a;\r\n#ifdef X\r\n    u16 b; \r\n#endif /* X */\r\n} U;"},
      {"<node class=\"struct\" tag=\"S\" declarator=\"S_T\" co=\"A, B&amp;&amp;C\">"
       "<node class=\"declarator\" type=\"u8\" name=\"x\" co=\"Z\"/></node>",
       L"#if defined (A) || (defined (B) && defined (C))\r\ntypedef struct S\r\n{\r\n#if defined (Z)\r\n    u8 x;\r\n"
       L"#endif /* #if defined (Z) */\r\n} S_T;\r\n#endif /* #if defined (A) || (defined (B) && defined (C)) */\r\n"},
      {"<node class=\"ifndef\" def=\"X\"><node class=\"include\" file=\"a.h\"/><node class=\"else\">"
       "<node class=\"define\" id=\"A\"/><node class=\"define\" id=\"B\"/></node></node>",
       L"#ifndef X\r\n#include \"a.h\"\r\n#else\r\n#define A\r\n#define B\r\n#endif /* X */"},
  };
  for (const Case& c : cases) {
    CXSettingNode* file = load(c.element);
    ASSERT_NE(file, nullptr);
    // Compares the first element under the file node; an else is written as part of the block that
    // holds it, before the closing #endif.
    EXPECT_EQ(file->GetChild(0)->GenCode(true), c.code) << c.element;
  }
}

TEST_F(SettingKinds, DeclaratorRecordsCarryTheirFieldsAtTheirOffsets) {
  CXSettingNode* file = load(
      "<node class=\"declarator\" type=\"u8\" name=\"grid\" array=\"true\" input_module=\"NUMERIC\" const=\"true\">"
      "<node class=\"array\"><node class=\"array_value\">4</node><node class=\"array_value\">8</node>"
      "<node class=\"array_value\">16</node></node></node>"
      "<node class=\"declarator\" type=\"u8\" name=\"flag\" input_module=\"other\"/>");
  ASSERT_NE(file, nullptr);
  auto* grid = static_cast<CXSettingDeclaratorNode*>(file->GetChild(0));
  // Held on the heap because the record takes 6860 bytes, as checked at the end.
  auto record = std::make_unique<_VKT_SETTING_DECLARATOR_NODEVALUE>();
  ASSERT_TRUE(grid->GetData(record.get()));
  // Fields are read at fixed byte offsets instead of by member name, so a change to the record's
  // layout fails here. The offsets also show the unit size: 4288 - 3768 = 520 bytes for a field of
  // 260 units, which is two bytes a unit.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(record.get());
  EXPECT_EQ(plat::fromField(reinterpret_cast<const WCHAR*>(bytes + 520), 260), L"grid");
  EXPECT_EQ(plat::fromField(reinterpret_cast<const WCHAR*>(bytes + 3768), 260), L"4");
  EXPECT_EQ(plat::fromField(reinterpret_cast<const WCHAR*>(bytes + 4288), 260), L"8");
  // The input module is stored as a number and matched without regard to case: NUMERIC gives 1.
  EXPECT_EQ(record->inputModule, 1u);
  EXPECT_EQ(bytes[3765], 1);
  EXPECT_EQ(bytes[6856], 1);
  EXPECT_EQ(grid->GetArrayDimensionCount(), 3);

  // The record counts dimensions from one and GetArrayDimension from zero, so dimension2 is read
  // back as index 1. The third dimension was not changed in the record and must still be 16.
  plat::copyToField(record->dimension2, 260, L"MAX");
  record->inputModule = 2;
  ASSERT_TRUE(grid->SetData(record.get()));
  EXPECT_EQ(grid->GetArrayDimension(1), L"MAX");
  EXPECT_EQ(grid->GetArrayDimension(2), L"16");
  std::string saved;
  grid->Save(saved, 0);
  // The number 2 set above is written back as the word bool.
  EXPECT_NE(saved.find("input_module=\"bool\""), std::string::npos);

  ASSERT_TRUE(file->GetChild(1)->GetData(record.get()));
  // A word that is not known, here "other", is stored as 14.
  EXPECT_EQ(record->inputModule, 14u);
  EXPECT_EQ(file->GetChild(1)->GetDataSize(), 6860);
}

TEST_F(SettingKinds, ATextTakesItsLinesFromOneRecord) {
  CXSettingNode* file = load("<node class=\"text\"><node class=\"text_line\">old</node></node>");
  ASSERT_NE(file, nullptr);
  CXSettingNode* text = file->GetChild(0);
  auto record = std::make_unique<_VKT_SETTING_TEXT_NODEVALUE>();
  // Breaks into three lines: a, an empty one and b. The empty line must be kept as a node of its
  // own.
  plat::copyToField(record->text, 16384, L"a\r\n\r\nb");
  // Set through the tree rather than on the node, because this replaces the text's children and
  // the tree has to be able to find the new ones by id.
  ASSERT_EQ(tree->SetValue(text->GetId(), VKT_SETTING_NODE_TEXT, record.get()), VKT_SUCCESS);
  ASSERT_EQ(text->GetChildCount(), 3u);
  EXPECT_EQ(text->GetChild(1)->GetDisplayName(), L"");
  EXPECT_EQ(tree->GetNode(text->GetChild(2)->GetId()), text->GetChild(2));  // the new lines are indexed
  std::string saved;
  text->Save(saved, 0);
  // The empty line is saved as an opening and a closing tag, and the former line "old" is gone.
  EXPECT_EQ(saved,
            "<node class=\"text\">\r\n\t<node class=\"text_line\">a</node>\r\n\t<node class=\"text_line\"></node>\r\n"
            "\t<node class=\"text_line\">b</node>\r\n</node>");
}

// MAX_LEN*2 refers to MAX_LEN because the name ends at the star, while MAX_LEN2 is a different
// name and gives no path.
TEST_F(SettingKinds, DefineReferencesMatchWholeNamesAtAnyDepth) {
  CXSettingNode* file = load(
      "<node class=\"struct\" tag=\"I\" declarator=\"INNER\">"
      "<node class=\"declarator\" type=\"u8\" name=\"inner\" array=\"true\"><node class=\"array\">"
      "<node class=\"array_value\">MAX_LEN*2</node></node></node>"
      "<node class=\"declarator\" type=\"u8\" name=\"other\" array=\"true\"><node class=\"array\">"
      "<node class=\"array_value\">MAX_LEN2</node></node></node></node>"
      "<node class=\"struct\" tag=\"O\" declarator=\"OUTER\">"
      "<node class=\"declarator\" type=\"INNER\" name=\"outer\"/></node>"
      "<node class=\"struct\" tag=\"L\" declarator=\"LOST\">"
      "<node class=\"declarator\" type=\"NOWHERE\" name=\"x\"/></node>");
  ASSERT_NE(file, nullptr);
  std::vector<std::wstring> paths;
  // The search starts in OUTER, whose member has the type INNER. The lookup finds that struct, and
  // its member inner uses the name, so the path is \outer\inner.
  ASSERT_TRUE(static_cast<CXSettingStructNode*>(file->GetChild(1))->GetDefineReference(L"", L"MAX_LEN", paths, *this));
  EXPECT_EQ(paths, std::vector<std::wstring>{L"\\outer\\inner"});
  // The type NOWHERE cannot be resolved, so the search ends there and answers false instead of
  // failing.
  EXPECT_FALSE(static_cast<CXSettingStructNode*>(file->GetChild(2))->GetDefineReference(L"", L"MAX_LEN", paths, *this));
}

}  // namespace
