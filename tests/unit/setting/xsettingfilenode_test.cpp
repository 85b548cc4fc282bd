/*
 * Exercises file nodes from loading to the bytes on disk: guard and package names, the order of
 * generated children, when a target is rewritten, which names are refused, and whether gcc accepts
 * the result. Trees come either from the fixture item through load() or from an inline node list
 * through treeOf(), and both use a context whose base folder is a temporary directory. SetUp has
 * to run before a tree is loaded, since it fills the type maps and writes the two templates whose
 * text ends up at the top of written files.
 */
#include "model/setting/xsettingfilenode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "libcommon/comm_process.h"
#include "libcommon/xmldom.h"
#include "model/setting/xsettingitem.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"

namespace {

// The same bytes are the input of load() and the expected text after Save, so the fixture must
// already have the exact form that Save writes, line ends included.
std::string fixture() {
  std::string bytes;
  plat::readFile(vkt_test::fixturesDir() + L"/setting/item_kinds.xml", bytes);
  return bytes;
}

// A solution folder with the fixture item and the two templates.
class SettingFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    CXSettingNode::InitTypeMaps();
    // Base folder and program folder are the same temporary directory, so the templates and the
    // generated targets are found side by side in it.
    plat::copyToField(context.baseFolder, 1024, dir.path());
    dir.write(L"Template/setting_header.tmp", "/* ####HEADER_FILE_NAME#### ####VKT_VERSION####*/");
    dir.write(L"Template/setting_source.tmp", "/* ####SOURCE_FILE_NAME####*/");
  }

  std::unique_ptr<CXSettingItem> load() {
    auto item = std::make_unique<CXSettingItem>(L"\\Solution\\system\\global\\setting\\kinds", &context, nullptr);
    // EXPECT rather than ASSERT, because ASSERT macros return void and cannot stand in a function
    // that returns a value. The item is therefore handed back even after a failed load.
    EXPECT_EQ(item->Load(dir.write(L"setting/kinds.xml", fixture())), VKT_SUCCESS);
    return item;
  }

  // The file node of that name under the item's root.
  static CXSettingFileNode* file(CXSettingItem& item, const std::wstring& name) {
    // Looks at the root's direct children and not deeper. The cast is unchecked, so the name asked
    // for must belong to a file node; an unknown name gives null.
    CXSettingNode* root = item.GetTree()->GetRoot();
    for (std::size_t i = 0; i < root->GetChildCount(); ++i)
      if (root->GetChild(i)->GetDisplayName() == name) return static_cast<CXSettingFileNode*>(root->GetChild(i));
    return nullptr;
  }

  // Declared before program, whose initializer reads dir.path(). Members are destroyed in reverse,
  // so the program folder setting ends before the directory object does.
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope program{dir.path()};
  _VKT_FILE_CONTEXT context{};
};

// A file node loaded alone from a node list.
std::unique_ptr<CXSettingTree> treeOf(_VKT_FILE_CONTEXT& context, const std::string& files) {
  auto tree = std::make_unique<CXSettingTree>(&context);
  // The wrapping element gives several sibling file nodes one common parent, which a well-formed
  // document needs.
  XmlDoc* doc = XmlDom_loadMemory("<node_list>" + files + "</node_list>", 1, nullptr);
  XmlNode* top = nullptr;
  XmlDom_selectNode(reinterpret_cast<XmlNode*>(doc), L"/node_list", &top);
  EXPECT_TRUE(tree->Load(top));
  // The selected node is released before its document. Callers go on using the tree after both are
  // gone, so a loaded tree must not depend on the XML.
  XmlDom_releaseNode(&top);
  XmlDom_releaseDoc(&doc);
  return tree;
}

TEST_F(SettingFiles, AnItemOfEveryKindSavesItsBytesBack) {
  auto item = load();
  // Without the old file, the comparison below can pass only if Save really wrote it again.
  std::filesystem::remove(std::filesystem::path(dir.file(L"setting/kinds.xml")));
  ASSERT_EQ(item->Save(), VKT_SUCCESS);
  EXPECT_EQ(dir.read(L"setting/kinds.xml"), fixture());
}

TEST_F(SettingFiles, HeaderNamesGuardsAndPackageNames) {
  struct Case {
    const wchar_t* name;
    bool header;
    const wchar_t* guard;
    const wchar_t* wpb;
  };
  // The guard splits at the last dot, upper-cases both parts and turns remaining dots and hyphens
  // into underscores: b.c.h has the stem b.c and the extension h, giving __B_C__H__. The package
  // name swaps that last extension for .w, or appends .w if there is none. The header test is case
  // sensitive, so cfg.H is no header although its guard still ends in H.
  const Case cases[] = {
      {L"net.h", true, L"__NET__H__", L"net.w"},
      {L"cfg-v2.h", true, L"__CFG_V2__H__", L"cfg-v2.w"},
      {L"b.c.h", true, L"__B_C__H__", L"b.c.w"},
      {L"my.hist.c", false, L"__MY_HIST__C__", L"my.hist.w"},
      {L"cfg.c", false, L"__CFG__C__", L"cfg.w"},
      {L"cfg", false, L"__CFG__", L"cfg.w"},
      {L"cfg.H", false, L"__CFG__H__", L"cfg.w"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CXSettingFileNode::IsHeaderName(c.name), c.header) << c.name;
    EXPECT_EQ(CXSettingFileNode::GuardName(c.name), c.guard) << c.name;
    EXPECT_EQ(CXSettingFileNode::WpbFileName(c.name), c.wpb) << c.name;
  }
}

TEST_F(SettingFiles, AHeaderOrdersItsChildrenBetweenTheGuardLines) {
  // The header's children are listed in scrambled order on purpose. The expected text sorts them
  // as include, text, define, enum, typedef, struct, union, so that macros and simple types stand
  // before the types that may use them.
  auto tree = treeOf(context,
                     "<node class=\"file\" filename=\"net.h\" path=\".\">"
                     "<node class=\"union\" declarator=\"U\"/><node class=\"struct\" tag=\"S\" declarator=\"S\"/>"
                     "<node class=\"typedef\" type=\"u8\" declarator=\"T\"/>"
                     "<node class=\"enum\" tag=\"E\" declarator=\"E\"/>"
                     "<node class=\"define\" id=\"D\"/><node class=\"text\"><node class=\"text_line\">t</node></node>"
                     "<node class=\"include\" file=\"i.h\"/></node>"
                     "<node class=\"file\" filename=\"net.c\" path=\".\">"
                     "<node class=\"define\" id=\"D\"/><node class=\"include\" file=\"i.h\"/></node>");
  auto* header = static_cast<CXSettingFileNode*>(tree->GetRoot()->GetChild(0));
  EXPECT_EQ(header->GenChildrenCode(true, false),
            L"#ifndef __NET__H__\r\n#define __NET__H__\r\n\r\n"
            L"#include \"i.h\"\r\nt\r\n#define D\r\nenum\r\n{\r\n};\r\ntypedef u8 E;\r\ntypedef u8 T;\r\n"
            L"typedef struct S\r\n{\r\n} S;\r\ntypedef union \r\n{\r\n} U;\r\n"
            L"\r\n#endif /* __NET__H__ */");
  auto* source = static_cast<CXSettingFileNode*>(tree->GetRoot()->GetChild(1));
  // A source gets no guard and keeps the document order: its define stays ahead of the include,
  // the reverse of what the header does.
  EXPECT_EQ(source->GenChildrenCode(true, false), L"#define D\r\n#include \"i.h\"\r\n");
}

TEST_F(SettingFiles, WritingReplacesOnlyChangedTargetsUnderTheirNames) {
  auto tree =
      treeOf(context,
             "<node class=\"file\" filename=\"cfg.c\" path=\".\\out.d\"><node class=\"define\" id=\"A\"/></node>"
             "<node class=\"file\" filename=\"cfg\" path=\".\\out.d\"><node class=\"define\" id=\"B\"/></node>"
             "<node class=\"file\" filename=\"wrap.h\" path=\".\" wrapper=\"true\"/>"
             "<node class=\"file\" filename=\"empty.h\" path=\".\"/>"
             "<node class=\"file\" filename=\"hex.h\" path=\".\">"
             "<node class=\"define\" id=\"H\" token_format=\"hex\"/></node>");
  CXSettingNode* root = tree->GetRoot();
  // Indexes follow the list above: 0 is cfg.c, 1 is cfg, 2 the wrapper, 3 the empty header, 4 the
  // hex define. The cast holds because every child of this root is a file node.
  auto node = [&](int i) { return static_cast<CXSettingFileNode*>(root->GetChild(static_cast<std::size_t>(i))); };
  vkt_test::UiMessages messages;

  // With true as second argument the package name is the target. cfg.c and cfg both map to
  // out.d\cfg.w, so the next call replaces what this one wrote.
  ASSERT_TRUE(node(0)->WriteFile(nullptr, true));
  ASSERT_TRUE(node(1)->WriteFile(nullptr, true));
  // The folder did not exist before; writing creates it, and the dot in its name is not taken for
  // a file extension.
  EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(dir.file(L"out.d"))));
  EXPECT_EQ(dir.read(L"out.d/cfg.w"), "/* cfg*/\r\n#define B\r\n\r\n");  // the later write wins
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.file(L"out.d/cfg.c"))));
  ASSERT_TRUE(node(0)->WriteFile(nullptr, false));
  EXPECT_EQ(dir.read(L"out.d/cfg.c"), "/* cfg.c*/\r\n#define A\r\n\r\n");

  // An unchanged target is left alone and not reported.
  messages.lines.clear();
  ASSERT_TRUE(node(0)->WriteFile(nullptr, false));
  EXPECT_TRUE(messages.lines.empty());

  // A file under the backup name shows that a wrapper node is passed over completely: both calls
  // answer true, yet no wrap.h appears and the .bk file survives.
  dir.write(L"wrap.h.bk", "keep");
  EXPECT_TRUE(node(2)->WriteFile(nullptr, false));
  EXPECT_TRUE(node(2)->DeleteBackup(nullptr));
  EXPECT_EQ(dir.read(L"wrap.h.bk"), "keep");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.file(L"wrap.h"))));

  // A header without children is a failure, not a file holding just its guard lines.
  EXPECT_FALSE(node(3)->WriteFile(nullptr, false));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.file(L"empty.h"))));

  messages.lines.clear();
  // The hex format without a token string cannot be generated, whereas node 0 shows that a bare
  // define without a format can. The message quotes the line concerned, and no partial target is
  // left.
  EXPECT_FALSE(node(4)->WriteFile(nullptr, false));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.file(L"hex.h"))));
  EXPECT_TRUE(messages.Has(L"#define H"));

  // A file node whose name or folder leads elsewhere does not load at all.
  for (const char* attributes : {"filename=\"..\\x.h\" path=\".\"", "filename=\"x.h\" path=\"..\"",
                                 "filename=\"x.h\" path=\"/tmp\"", "filename=\"C:x.h\" path=\".\""}) {
    SCOPED_TRACE(attributes);
    CXSettingTree refused(&context);
    XmlDoc* doc = XmlDom_loadMemory(std::string("<node_list><node class=\"file\" ") + attributes +
                                        "><node class=\"define\" id=\"X\"/></node></node_list>",
                                    1, nullptr);
    XmlNode* top = nullptr;
    XmlDom_selectNode(reinterpret_cast<XmlNode*>(doc), L"/node_list", &top);
    EXPECT_FALSE(refused.Load(top));
    // LoadFault is a static call not tied to one tree, so the reason is read straight after the
    // load that failed.
    EXPECT_NE(CXSettingNode::LoadFault().find(L"leads out of its folder"), std::wstring::npos);
    XmlDom_releaseNode(&top);
    XmlDom_releaseDoc(&doc);
  }
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.file(L"x.h"))));
}

TEST_F(SettingFiles, AChangedDefineRewritesTheTargetAndReportsOneLine) {
  auto tree = treeOf(context, "<node class=\"file\" filename=\"d.h\" path=\".\"><node class=\"define\" id=\"N\" "
                              "token_string=\"1\" token_format=\"numeric\"/></node>");
  auto* file = static_cast<CXSettingFileNode*>(tree->GetRoot()->GetChild(0));
  ASSERT_TRUE(file->WriteFile(nullptr, false));
  // The record starts zeroed and describes the whole define, so the unchanged id and format are
  // filled in along with the new token string.
  _VKT_SETTING_DEFINE_NODEVALUE record{};
  plat::copyToField(record.id, 260, L"N");
  plat::copyToField(record.tokenString, 1024, L"2");
  plat::copyToField(record.tokenFormat, 32, L"numeric");
  ASSERT_EQ(tree->SetValue(file->GetChild(0)->GetId(), VKT_SETTING_NODE_DEFINE, &record), VKT_SUCCESS);
  // Created after the first write, so the count of one covers the rewrite alone.
  vkt_test::UiMessages messages;
  ASSERT_TRUE(file->WriteFile(nullptr, false));
  ASSERT_EQ(messages.lines.size(), 1u);
  EXPECT_NE(messages.lines[0].find(L"Generate setting file " + dir.file(L"d.h") + L"\r\n"), std::wstring::npos);
  // A numeric token is written in parentheses: 2 becomes (2).
  EXPECT_NE(dir.read(L"d.h").find("#define N (2)"), std::string::npos);
}

TEST_F(SettingFiles, TheGeneratedHeaderAndSourceCompileForTheTarget) {
  auto item = load();
  ASSERT_TRUE(item->GetTree()->GenFiles(nullptr, false));
  // Supplies the u8 and u16 types that the generated code uses, so the compiler can check it.
  dir.write(L"out/base.h", "typedef unsigned char u8;\ntypedef unsigned short u16;\n");
  const std::wstring header = dir.file(L"out/cfg.h");
  const std::string text = dir.read(L"out/cfg.h");
  EXPECT_NE(text.find("extern int only_plain;"), std::string::npos);
  EXPECT_NE(text.find("    E_ONE/*first \"one\" & only*/, \r\n"), std::string::npos);
  EXPECT_NE(text.find("#if defined (A) || (defined (B) && defined (C))\r\n"), std::string::npos);
  EXPECT_NE(text.find("    u16 grid[MAX_RING][8];\r\n"), std::string::npos);
  EXPECT_NE(text.find("#ifdef FEATURE_X\r\n    u8 x_on; \r\n#else\r\n    u8 x_off; \r\n#endif /* FEATURE_X */\r\n"),
            std::string::npos);
  for (const wchar_t* source : {L"out/cfg.h", L"out/cfg.c"}) {
    // Two passes per file, one with FEATURE_X and one without, so both branches of the #ifdef
    // checked above get compiled.
    for (const wchar_t* option : {L"-DUNUSED", L"-DFEATURE_X"}) {
      std::vector<std::wstring> argv = {L"gcc"};
      argv.insert(argv.end(), commTargetCFlags().begin(), commTargetCFlags().end());
      // "-x c" makes gcc treat cfg.h as ordinary C input instead of a header to precompile, and
      // -fsyntax-only stops it before any output is written.
      for (const std::wstring& arg : {std::wstring(L"-fsyntax-only"), std::wstring(L"-DA"), std::wstring(option),
                                      L"-I" + dir.file(L"out"), std::wstring(L"-x"), std::wstring(L"c"),
                                      dir.file(source)})
        argv.push_back(arg);
      EXPECT_EQ(commExecuteExternalProcess(argv, true, 60000, false), VKT_SUCCESS)
          << plat::toUtf8(source) << " " << plat::toUtf8(option) << "\n" << dir.read(source);
    }
  }
  // The package form of the source takes its ".w" name and leaves out the
  // text marked for the ordinary build.
  ASSERT_TRUE(item->GetTree()->GenFiles(nullptr, true));
  // Both forms are equal byte for byte here, so the heading of cfg.w still names cfg.c.
  EXPECT_EQ(dir.read(L"out/cfg.w"), dir.read(L"out/cfg.c"));
  _VKT_SETTING_FILE_NODEVALUE record{};
  ASSERT_TRUE(file(*item, L"cfg.c")->GetFullPath(record, true));
  EXPECT_EQ(plat::fromField(record.fullPath, 512), dir.file(L"out/cfg.w"));
  std::wstring relative;
  // Takes no package flag and answers with the ordinary name, relative to the base folder and with
  // backslashes.
  file(*item, L"cfg.c")->GetRelativePath(relative);
  EXPECT_EQ(relative, L".\\out\\cfg.c");
  (void)header;
}

}  // namespace
