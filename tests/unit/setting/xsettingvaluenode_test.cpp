/*
 * Loads small XML declarations and initializers into a real tree and checks what their value nodes
 * read, save and generate as C code, up to the mapping table, the mapping header and the source
 * file on disk. The fixture installs a fake lookup for the nodes, and each load replaces the tree
 * behind it. Tests steer the code by changing the lookup's build flag and melody map between
 * GenCode calls on the same nodes. Those that write files first put a temporary folder into the
 * shared file context.
 */
#include "model/setting/xsettingvaluenode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "libcommon/xmldom.h"
#include "setting_test_nodes.h"
#include "model/setting/isettinglookup.h"
#include "model/setting/xsettinginitializernode.h"
#include "model/setting/xsettingtree.h"
#include "platform/text.h"
#include "support/temp_dir.h"

namespace {

// The global category as the nodes see it: one tree, a WPB flag, melodies.
class FakeLookup : public ISettingLookup {
 public:
  // Null until the first load, and the node lookups then answer null. Borrowed from the fixture,
  // which owns the tree.
  CXSettingTree* tree = nullptr;
  // Read at each call, so a test can flip it between two GenCode calls without loading again.
  bool wpb = false;
  std::map<std::wstring, std::wstring> melodies;
  CXSettingNode* GetDataTypeNode(const std::wstring& name) const override {
    return tree ? tree->GetNode(tree->FindDataType(name)) : nullptr;
  }
  CXSettingNode* GetNodeByHandle(std::uint32_t handle) const override { return tree ? tree->GetNode(handle) : nullptr; }
  bool IsWPBBuilding() const override { return wpb; }
  std::wstring GetMelodyURL(const std::wstring& id) const override {
    // An id that is not in the map gives an empty text. The method is const, so find is used where
    // operator[] would insert.
    auto it = melodies.find(id);
    return it == melodies.end() ? std::wstring() : it->second;
  }
};

class SettingValues : public ::testing::Test {
 protected:
  void SetUp() override {
    CXSettingNode::InitTypeMaps();
    XSettingSetLookup(&lookup);
  }
  // Clears the global pointer before the fixture's lookup goes away.
  void TearDown() override { XSettingSetLookup(nullptr); }

  // Loads one file's children; answers the file node.
  CXSettingNode* load(const std::string& children) {
    // Destroys the tree of an earlier load, so node pointers from before must not be used again.
    // Several tests load more than once and fetch their nodes anew each time.
    tree = std::make_unique<CXSettingTree>(&context);
    lookup.tree = tree.get();
    setting_test::XmlText xml("<node_list><node class=\"file\" filename=\"a.c\" path=\".\">" + children +
                              "</node></node_list>");
    const bool loaded = xml.top && tree->Load(xml.top);
    EXPECT_TRUE(loaded) << children;
    return loaded ? tree->GetRoot()->GetChild(0) : nullptr;
  }

  // The mode goes in through the record and the text comes back in it.
  static std::wstring read(CXSettingNode* value, std::uint32_t mode) {
    VKT_SETTING_VALUE_DATA record{};
    record.mode = mode;
    EXPECT_TRUE(value->GetData(&record));
    return plat::fromField(record.value, 1024);
  }
  static void write(CXSettingNode* value, std::uint32_t mode, const std::wstring& text, std::uint32_t kind = 14) {
    VKT_SETTING_VALUE_DATA record{};
    // Fills the record from the node first, so that SetData writes the fields not set below back
    // as they were. The mode, the kind and the text are then replaced.
    value->GetData(&record);
    record.mode = mode;
    record.valueKind = kind;
    plat::copyToField(record.value, 1024, text);
    ASSERT_TRUE(value->SetData(&record));
  }

  FakeLookup lookup;
  _VKT_FILE_CONTEXT context{};
  std::unique_ptr<CXSettingTree> tree;
};

// Leaves the initializer element open: each use adds the children and the closing tag.
const char* kInit = "<node class=\"initializer\" type=\"T\" name=\"v\">";

TEST_F(SettingValues, ModesFallBackOneStep) {
  CXSettingNode* file = load(std::string(kInit) + "<node class=\"value\" name=\"n\">5</node></node>");
  CXSettingNode* value = file->GetChild(0)->GetChild(0);
  for (std::uint32_t mode : {0u, 1u, 2u}) EXPECT_EQ(read(value, mode), L"5") << mode;
  // Empties modes 1 and 2 and leaves the 5 in mode 0. Mode 1 then falls back to mode 0 and reads
  // 5, while mode 2 falls back to mode 1, finds it empty and goes no further.
  write(value, 1, L"");
  write(value, 2, L"");
  EXPECT_EQ(read(value, 2), L"");
  EXPECT_EQ(read(value, 1), L"5");

  // A node with no tree or parent. Its first write, 7 in mode 0, fills the other two modes as
  // well. The second, 8, leaves mode 2 at 7.
  auto fresh = std::make_unique<CXSettingValueNode>(nullptr, nullptr);
  write(fresh.get(), 0, L"7", 1);
  for (std::uint32_t mode : {0u, 1u, 2u}) EXPECT_EQ(read(fresh.get(), mode), L"7") << mode;
  write(fresh.get(), 0, L"8", 1);
  EXPECT_EQ(read(fresh.get(), 2), L"7");
  EXPECT_EQ(fresh->GetValueKind(), 1u);
  write(fresh.get(), 0, L"8", 14);
  EXPECT_EQ(fresh->GetValueKind(), 14u);
  VKT_SETTING_VALUE_DATA record{};
  // Modes 0 to 2 were read above, and the next number up is refused.
  record.mode = 3;
  EXPECT_FALSE(fresh->GetData(&record));
}

TEST_F(SettingValues, TheFourElementFormsRoundTrip) {
  // Holds the exact tabs, line ends, attribute order and escapes that Save has to give back, since
  // the check compares text and not parsed XML.
  const std::string forms =
      "\t\t\t<node class=\"value\" name=\"s\" display=\"a &amp; b\" visible=\"true\">\r\n"
      "\t\t\t\t<node class=\"value\" dim=\"0\" input_module=\"numeric\" def_client=\"2\" cus_client=\"3\">1</node>\r\n"
      "\t\t\t\t<node class=\"value\" dim=\"0\" input_module=\"predefine_melody_hash\" ref=\"M1\" def_ref=\"M2\" "
      "cus_ref=\"M3\"></node>\r\n"
      "\t\t\t</node>\r\n"
      "\t\t\t<node class=\"value\" dim=\"1\" visible=\"true\">\r\n"
      "\t\t\t\t<node class=\"value\" name=\"x\" visible=\"true\" input_param=\"p\" def_client=\"a&lt;b\" "
      "cus_client=\"a&lt;b\">a&lt;b</node>\r\n"
      "\t\t\t</node>";
  CXSettingNode* file =
      load("<node class=\"initializer\" type=\"T\" name=\"v\" mapping_type=\"\" mapping_name=\"\" mapping_macro=\"\" "
           "mapping_path=\"\" mapping_file=\"\" mapping_start=\"\" mapping_end=\"\">\r\n" +
           forms + "\r\n\t\t</node>");
  std::string saved;
  // The 2 matches the two tabs before the initializer's closing tag in the loaded text, so its
  // children start at three tabs as in forms.
  ASSERT_TRUE(file->GetChild(0)->Save(saved, 2));
  EXPECT_NE(saved.find(forms), std::string::npos) << saved;
  auto* melody = static_cast<CXSettingValueNode*>(file->GetChild(0)->GetChild(0)->GetChild(1));
  EXPECT_EQ(melody->GetValueKind(), 6u);
  // A melody value keeps its choice in the ref attributes: the element has no text, and mode 2
  // answers M3 from cus_ref.
  EXPECT_EQ(read(melody, 2), L"M3");
  CXSettingNode* legacy = load(std::string(kInit) + "<node class=\"value\" input_module=\"predefine_image\"/></node>");
  EXPECT_EQ(static_cast<CXSettingValueNode*>(legacy->GetChild(0)->GetChild(0))->GetValueKind(), 5u);
}

// The code of a value depends on where it stands. Struct members are parted by a comma and a line
// break, array elements by a bare comma, and a value below an #ifdef brings its own trailing
// comma. An element without text turns the whole value into the error text.
TEST_F(SettingValues, EachPlaceGivesItsCode) {
  struct Case {
    const char* children;
    const wchar_t* code;
  };
  const Case cases[] = {
      {"<node class=\"value\" name=\"n\">5</node>", L"5/*n*/"},
      {"<node class=\"ifdef\" def=\"X\"><node class=\"value\" name=\"n\">5</node></node>", L"#ifdef X\r\n5/*n*/,\r\n"},
      {"<node class=\"value\" name=\"cfg\"><node class=\"value\" name=\"a\">1</node>"
       "<node class=\"value\" name=\"b\">2</node></node>",
       L"{1/*a*/,\r\n2/*b*/}/*cfg*/"},
      {"<node class=\"value\" name=\"tab\"><node class=\"value\" dim=\"0\">1</node>"
       "<node class=\"value\" dim=\"0\">2</node></node>",
       L"{1,2}/*tab*/"},
      {"<node class=\"ifdef\" def=\"X\"><node class=\"value\" name=\"tab\"><node class=\"value\" dim=\"0\">1</node>"
       "</node></node>",
       L"#ifdef X\r\n{1}/*tab*/,\r\n"},
      {"<node class=\"value\" name=\"e\"><node class=\"value\" dim=\"0\"></node></node>", L"!!! Null code data !!!"},
  };
  for (const Case& c : cases) {
    CXSettingNode* file = load(std::string(kInit) + c.children + "</node>");
    const std::wstring code = file->GetChild(0)->GetChild(0)->GenCode(false);
    // Compares the beginning only, as the expected texts for the #ifdef cases stop before the end
    // of the block. Code shorter than expected still fails, because substr then returns all of it.
    EXPECT_EQ(code.substr(0, std::wstring(c.code).size()), c.code) << c.children;
  }
  CXSettingNode* declared = load(
      "<node class=\"declarator\" type=\"u8\" name=\"d\"><node class=\"value\" name=\"n\">5</node></node>");
  // Below a declarator the same value gives its bare text, without the name comment.
  EXPECT_EQ(declared->GetChild(0)->GetChild(0)->GenCode(false), L"5");

  // A settings-package build writes the client value, else the client default.
  CXSettingNode* file = load(std::string(kInit) + "<node class=\"value\" name=\"n\" def_client=\"2\">1</node></node>");
  CXSettingNode* value = file->GetChild(0)->GetChild(0);
  // With the client text emptied, the three slots differ: the value is 1, the client default is 2
  // and the client value is empty. The flag therefore decides between 2 and 1.
  write(value, 2, L"");
  lookup.wpb = true;
  EXPECT_EQ(value->GenCode(false), L"2/*n*/");
  lookup.wpb = false;
  EXPECT_EQ(value->GenCode(false), L"1/*n*/");
}

TEST_F(SettingValues, LongListsBreakAfterCommasAndAlwaysEnd) {
  std::string elements;
  // Each element takes five characters with its comma, so 300 of them come to about 1500. With the
  // braces that is just over three lines of 500, which is why three breaks are expected.
  for (int i = 0; i < 300; ++i) elements += "<node class=\"value\" dim=\"0\">0x1F</node>";
  CXSettingNode* file = load(std::string(kInit) + "<node class=\"value\" name=\"big\">" + elements + "</node></node>");
  const std::wstring code = file->GetChild(0)->GetChild(0)->GenCode(false);
  std::size_t start = 0;
  int lines = 0;
  // Measures each line without its line end and checks that a comma stands before the break. The
  // text after the last break is not measured here.
  for (std::size_t end = code.find(L"\r\n"); end != std::wstring::npos; end = code.find(L"\r\n", start)) {
    EXPECT_LE(end - start, 500u);
    EXPECT_EQ(code[end - 1], L',');
    start = end + 2;
    ++lines;
  }
  EXPECT_EQ(lines, 3);
  // The last eight characters are the closing brace and the seven of the name comment, so the list
  // was not cut off.
  EXPECT_EQ(code.substr(code.size() - 8), L"}/*big*/");

  // An element of 600 digits is longer than a line may be. It has to stay whole, with the break
  // only after its comma.
  const std::string wide = "<node class=\"value\" dim=\"0\">" + std::string(600, '9') + "</node>";
  file = load(std::string(kInit) + "<node class=\"value\" name=\"w\">" + wide + wide + "</node></node>");
  const std::wstring longCode = file->GetChild(0)->GetChild(0)->GenCode(false);
  EXPECT_EQ(longCode, L"{" + std::wstring(600, L'9') + L",\r\n" + std::wstring(600, L'9') + L"}/*w*/");
}

TEST_F(SettingValues, PredefinedMelodiesFillTheirElements) {
  lookup.melodies[L"M12"] = L"ad:/SOUND/12.mp3";
  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += "<node class=\"value\" dim=\"0\">old</node>";
  CXSettingNode* file = load(std::string(kInit) +
                             "<node class=\"value\" name=\"url\" input_module=\"predefine_melody_url\" ref=\"M12\" "
                             "cus_ref=\"M12\">" +
                             twenty + "</node></node>");
  auto* url = static_cast<CXSettingValueNode*>(file->GetChild(0)->GetChild(0));
  // The returned code is not needed. The call is made because it writes the melody's characters
  // into the child elements.
  url->GenCode(false);
  std::wstring text;
  const wchar_t* expected[] = {L"0x61", L"0x64", L"0x3a", L"0x2f", L"0x53", L"0x4f", L"0x55", L"0x4e",
                               L"0x44", L"0x2f", L"0x31", L"0x32", L"0x2e", L"0x6d", L"0x70", L"0x33"};
  for (int i = 0; i < 16; ++i) {
    ASSERT_TRUE(url->GetArrayValue(i, text, 0));
    EXPECT_EQ(text, expected[i]) << i;
  }
  // The address has 16 characters, which fill elements 0 to 15. Element 16 takes the terminating
  // 0x00, and from 17 on the old texts stay.
  ASSERT_TRUE(url->GetArrayValue(16, text, 0));
  EXPECT_EQ(text, L"0x00");
  ASSERT_TRUE(url->GetArrayValue(17, text, 0));
  EXPECT_EQ(text, L"old");
  // With the flag set, GenCode works on the client side, so the result is read in mode 2, for
  // which cus_ref names the melody. The flag is reset at once because the hash part below reads
  // mode 0.
  lookup.wpb = true;
  url->GenCode(false);
  lookup.wpb = false;
  ASSERT_TRUE(url->GetArrayValue(0, text, 2));
  EXPECT_EQ(text, L"0x61");

  std::string twelve;
  for (int i = 0; i < 12; ++i) twelve += "<node class=\"value\" dim=\"0\">old</node>";
  file = load(std::string(kInit) + "<node class=\"value\" name=\"hash\" input_module=\"predefine_melody_hash\" ref=\"M12\">" +
              twelve + "</node></node>");
  auto* hash = static_cast<CXSettingValueNode*>(file->GetChild(0)->GetChild(0));
  hash->GenCode(false);
  const wchar_t* digest[] = {L"0xdf", L"0xe5", L"0x52", L"0xb0", L"0xfe", L"0xce",
                             L"0x3c", L"0x29", L"0x1a", L"0xaa", L"0x55", L"0xa4"};
  // The hash fills all twelve elements, with no terminator after it as the address has.
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(hash->GetArrayValue(i, text, 0));
    EXPECT_EQ(text, digest[i]) << i;
  }
}

TEST_F(SettingValues, InitializersWriteTheirVariableTableAndHeader) {
  CXSettingNode* file = load(
      "<node class=\"struct\" tag=\"S\" declarator=\"T\" mapping_idstart=\"10\">"
      "<node class=\"declarator\" type=\"u8\" name=\"a\" mappingid=\"ID_A\"/>"
      "<node class=\"declarator\" type=\"u8\" name=\"b\" mappingid=\"ID_B\" co=\"FEAT\"/>"
      "<node class=\"declarator\" type=\"u8\" name=\"c\"/></node>"
      "<node class=\"struct\" tag=\"S2\" declarator=\"T2\">"
      "<node class=\"declarator\" type=\"u8\" name=\"a\" mappingid=\"ID_A\"/>"
      "<node class=\"declarator\" type=\"u8\" name=\"b\"/></node>"
      "<node class=\"initializer\" type=\"T2\" name=\"cfg\" mapping_type=\"ITEM\" mapping_name=\"tab\" "
      "mapping_macro=\"MACRO\" mapping_start=\"START\" mapping_end=\"END\">"
      "<node class=\"value\" name=\"a\">A</node><node class=\"value\" name=\"b\">B</node></node>"
      "<node class=\"initializer\" type=\"T\" name=\"big\" mapping_type=\"ITEM\" mapping_name=\"tab\" "
      "mapping_macro=\"MACRO\" mapping_start=\"START\" mapping_end=\"END\" mapping_path=\".\" "
      "mapping_file=\"cfg_map.h\">"
      "<node class=\"value\" name=\"a\">1</node><node class=\"value\" name=\"b\">2</node></node>");
  // The two structs are children 0 and 1 of the file, so the initializers cfg and big are 2 and 3.
  auto* cfg = static_cast<CXSettingInitializerNode*>(file->GetChild(2));
  // T2 has two members and cfg two values, so a table follows the variable. Only a has a mapping
  // id, so b gets no MACRO line between the start and end items.
  EXPECT_EQ(cfg->GenCode(false),
            L"const T2 cfg = \r\n{\r\nA/*a*/,\r\nB/*b*/\r\n};\r\n"
            L"ITEM tab[] = \r\n{ \r\nCFGSRVTABLE_EMPTYITEM(START), \r\nMACRO(ID_A, a), \r\nCFGSRVTABLE_EMPTYITEM(END)\r\n};");
  auto* big = static_cast<CXSettingInitializerNode*>(file->GetChild(3));
  EXPECT_EQ(big->_GenMappingTableCode(), L"");  // three members, two values

  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope program(dir.path());
  // The mapping path "." is taken from this folder, so cfg_map.h ends up where dir.read looks for
  // it.
  plat::copyToField(context.baseFolder, 1024, dir.path());
  vkt_test::UiMessages messages;
  // The header is built although the table above came out empty, and it lists ID_B under its FEAT
  // condition. START gets the 10 from the struct's mapping_idstart, and c is left out for want of
  // a mapping id.
  ASSERT_TRUE(big->GenMappingHeaderFile());
  const std::string header = dir.read(L"cfg_map.h");
  // The guard comes from the file name: cfg_map.h becomes __CFG_MAP_H__.
  EXPECT_NE(header.find("#ifndef __CFG_MAP_H__\r\n"), std::string::npos);
  EXPECT_NE(header.find("enum\r\n{\r\nSTART=10, \r\nID_A, \r\n#if defined (FEAT)\r\nID_B, \r\n"
                        "#endif /* #if defined (FEAT) */\r\nEND\r\n};\r\n"),
            std::string::npos)
      << header;
  ASSERT_EQ(messages.lines.size(), 1u);
  EXPECT_NE(messages.lines[0].find(L"Generate setting file " + dir.file(L"cfg_map.h") + L".\r\n"), std::wstring::npos);
  EXPECT_TRUE(cfg->GenMappingHeaderFile());  // no mapping path: nothing to write
  VKT_SETTING_INITIALIZER_DATA record{};
  // Reads the whole record first so that SetData changes nothing but the type.
  ASSERT_TRUE(cfg->GetData(&record));
  plat::copyToField(record.type, 260, L"NOWHERE");
  ASSERT_TRUE(cfg->SetData(&record));
  // cfg still has no mapping path, which was enough for success before. A type that nobody
  // declares makes the same call fail.
  EXPECT_FALSE(cfg->GenMappingHeaderFile());
}

// When a value gives no code, WriteFile has to answer false, report it and leave no file behind,
// so that the error text never lands in a source file.
TEST_F(SettingValues, AFileWithValuesThatGiveNoCodeIsNotWritten) {
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope program(dir.path());
  plat::copyToField(context.baseFolder, 1024, dir.path());
  const char* cases[] = {
      "<node class=\"value\"></node>",
      "<node class=\"value\" name=\"tab\"><node class=\"value\" dim=\"0\"></node></node>",
  };
  for (const char* children : cases) {
    CXSettingNode* file = load(std::string(kInit) + children + "</node>");
    // Collects the messages of this case alone, so a failure reported for the first case cannot
    // satisfy the second.
    vkt_test::UiMessages messages;
    EXPECT_FALSE(file->WriteFile(nullptr, false)) << children;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.file(L"a.c")))) << children;
    EXPECT_TRUE(messages.Has(L"fail!")) << children;
  }
  // The same folder then takes a file with a usable value, which shows that the missing code, and
  // not the folder, stopped the writes above.
  CXSettingNode* file = load(std::string(kInit) + "<node class=\"value\" name=\"n\">5</node></node>");
  EXPECT_TRUE(file->WriteFile(nullptr, false));
  EXPECT_EQ(dir.read(L"a.c"), "const T v = \r\n{\r\n5/*n*/\r\n};\r\n\r\n");
}

}  // namespace
