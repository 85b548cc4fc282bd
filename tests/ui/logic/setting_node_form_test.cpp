// The node dialogs' checks, record filling, stores and creations.
#include "ui/logic/setting_node_form.h"

#include <gtest/gtest.h>

#include "setting_fake_calls.h"

namespace {

using namespace vkt::ui;
using vkt_ui_test::FakeSettingCalls;

// The editors in this suite get this item path, except the last one, which passes an empty path
// and a category path instead.
const std::wstring kFormItemName = L"\\Solution\\system\\global\\setting\\demo";

// Rows of one kind grow by one filled control, which pins the order of the checks. For the enum
// kind, nothing filled reports Type, 1289 filled reports Tag, and 1289 with 1288 reports
// Declarator.
TEST(SettingNodeForm, ChecksComeInTheirOrderAndStopAtTheFirst) {
  struct Case {
    int kind;
    // Keys are control ids. A control that is not listed keeps what Open put there.
    std::map<int, std::wstring> texts;
    std::wstring message;
  };
  // The two initializer rows fill one control each, so Type and Name are shown to be checked
  // separately.
  const Case table[] = {
      {VKT_SETTING_NODE_DECLARATOR, {}, L"Type can not be empty!"},
      {VKT_SETTING_NODE_DECLARATOR, {{1298, L"u8"}}, L"Name can not be empty!"},
      {VKT_SETTING_NODE_ENUM, {}, L"Type can not be empty!"},
      {VKT_SETTING_NODE_ENUM, {{1289, L"u8"}}, L"Tag can not be empty!"},
      {VKT_SETTING_NODE_ENUM, {{1289, L"u8"}, {1288, L"t"}}, L"Declarator can not be empty!"},
      {VKT_SETTING_NODE_DEFINE, {}, L"ID can not be empty!"},
      {VKT_SETTING_NODE_INCLUDE, {}, L"File can not be empty!"},
      {VKT_SETTING_NODE_FILE, {}, L"File can not be empty!"},
      {VKT_SETTING_NODE_IFNDEF, {}, L"Define can not be empty!"},
      {VKT_SETTING_NODE_UNION, {}, L"Declarator can not be empty!"},
      {VKT_SETTING_NODE_INITIALIZER, {{1348, L"n"}}, L"Type can not be empty!"},
      {VKT_SETTING_NODE_INITIALIZER, {{1347, L"T"}}, L"Name can not be empty!"},
  };
  for (const Case& c : table) {
    FakeSettingCalls calls;
    // The third argument is the node the dialog is opened on and the fourth selects add (true) or
    // edit (false). In add mode that node is the parent of the one to be created.
    SettingNodeEditor editor(calls, c.kind, 1, true, kFormItemName, {});
    editor.Open();
    // The texts go in after Open, because Open fills controls itself, as the file and declarator
    // tests below show.
    for (const auto& [id, text] : c.texts) editor.texts[id] = text;
    const SettingOutcome out = editor.OK();
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.message, c.message) << c.kind;
    EXPECT_EQ(out.caption, L"Warning");
    // The checks must finish before anything is stored, so a refused OK leaves the tree as it was.
    EXPECT_TRUE(calls.writes.empty());
  }
}

// Type and Name are filled first so that their own checks pass. The .wpb path in 1349 then makes
// the six mapping fields mandatory.
TEST(SettingNodeForm, TheWpbFileAsksForEveryMappingFieldInOrder) {
  FakeSettingCalls calls;
  SettingNodeEditor editor(calls, VKT_SETTING_NODE_INITIALIZER, 1, true, kFormItemName, {});
  editor.Open();
  editor.texts[1347] = L"T";
  editor.texts[1348] = L"n";
  editor.texts[1349] = L"/x/a.wpb";
  const std::pair<int, std::wstring> steps[] = {
      {1357, L"Mapping type can not be empty when you selected the WPB file!"},
      {1358, L"Mapping name can not be empty when you selected the WPB file!"},
      {1359, L"Mapping macro can not be empty when you selected the WPB file!"},
      {1360, L"Mapping start tag can not be empty when you selected the WPB file!"},
      {1361, L"Mapping end tag can not be empty when you selected the WPB file!"},
      {1362, L"Mapping output file can not be empty when you selected the WPB file!"},
  };
  // Each pass presses OK, expects the complaint about the first empty field, then fills it. In the
  // second pass 1357 holds "v1357", so the message must be the one for 1358. After the last pass
  // nothing is left to ask for and the next OK succeeds.
  for (const auto& [id, message] : steps) {
    EXPECT_EQ(editor.OK().message, message);
    editor.texts[id] = L"v" + std::to_wstring(id);
  }
  // Added with its tags: the created initializer is stored whole afterwards.
  ASSERT_TRUE(editor.OK().ok);
  ASSERT_EQ(calls.created.size(), 1u);
  // The creation is addressed to node 1, the parent the editor was opened on.
  EXPECT_EQ(calls.created[0].node, 1u);
  EXPECT_EQ(calls.created[0].data.constFlag, 1);  // a new initializer shows Const ticked
  // After a successful add the editor answers with the created node, no longer with the parent.
  EXPECT_NE(editor.GetNode(), 1u);
  ASSERT_EQ(calls.writes.size(), 1u);
  EXPECT_EQ(calls.writes[0].kind, static_cast<std::uint32_t>(VKT_SETTING_NODE_INITIALIZER));
  // The write is kept as raw bytes, so it can be read as a record only if the kind checked above
  // is the right one.
  const auto* stored = reinterpret_cast<const VKT_SETTING_INITIALIZER_DATA*>(calls.writes[0].bytes.data());
  // The expected texts are those the loop typed: "v" and the control id.
  EXPECT_EQ(plat::fromField(stored->mappingStart, 260), L"v1360");
  EXPECT_EQ(plat::fromField(stored->mappingEnd, 260), L"v1361");
  EXPECT_EQ(plat::fromField(stored->outputFile, 512), L"v1362");
}

TEST(SettingNodeForm, FileZoneKeepsItsNameInEditAndRefusesAnExistingZoneInAdd) {
  FakeSettingCalls calls;
  _VKT_SETTING_FILE_NODEVALUE file{};
  plat::copyToField(file.fullPath, 512, L"/sol/system/global/demo_cfg.c");
  // The pointers to the record and one past it span all its bytes, which is the form in which the
  // calls hold records.
  calls.records[5].assign(reinterpret_cast<unsigned char*>(&file), reinterpret_cast<unsigned char*>(&file + 1));
  SettingNodeEditor edit(calls, VKT_SETTING_NODE_FILE, 5, false, kFormItemName, {});
  edit.Open();
  EXPECT_EQ(edit.texts[kSettingFilePath], L"/sol/system/global/demo_cfg.c");
  // Editing compares the part after the last separator with the stored file name. "other.c"
  // differs from "demo_cfg.c" and is refused, while "/elsewhere/demo_cfg.c" passes below although
  // its folder is another one.
  edit.texts[kSettingFilePath] = L"/sol/other.c";
  EXPECT_EQ(edit.OK().message, L"Existed data zone!");
  edit.texts[kSettingFilePath] = L"no_separator.c";
  const SettingOutcome silent = edit.OK();
  EXPECT_FALSE(silent.ok);
  // A path without a separator is refused without a text, so a caller has to look at ok and not at
  // the message.
  EXPECT_TRUE(silent.message.empty());
  edit.texts[kSettingFilePath] = L"/elsewhere/demo_cfg.c";
  EXPECT_TRUE(edit.OK().ok);

  // Adding compares with the list of existing zones instead: "/x/b.c" ends in a listed name and is
  // refused, "/x/c.c" is not.
  calls.zones = {L"b.c"};
  SettingNodeEditor add(calls, VKT_SETTING_NODE_FILE, 1, true, kFormItemName, {});
  add.Open();
  add.texts[kSettingFilePath] = L"/x/b.c";
  const SettingOutcome refused = add.OK();
  EXPECT_EQ(refused.message, L"Existed data zone!");
  EXPECT_EQ(refused.caption, L"Message");
  add.texts[kSettingFilePath] = L"/x/c.c";
  ASSERT_TRUE(add.OK().ok);
  EXPECT_NE(add.GetNode(), 1u);
}

TEST(SettingNodeForm, DeclaratorDimensionsFlagsAndInputKind) {
  FakeSettingCalls calls;
  // The position in this list is the stored input module: 2 shows as "bool", and choosing
  // "numeric" stores 1.
  calls.modules = {L"string", L"numeric", L"bool"};
  calls.dataTypes = {L"zeta", L"alpha"};
  _VKT_SETTING_DECLARATOR_NODEVALUE d{};
  plat::copyToField(d.type, 260, L"u8");
  plat::copyToField(d.name, 260, L"n");
  plat::copyToField(d.compileOptions, 1024, L"A,B");
  d.isStatic = d.isConst = 1;
  d.inputModule = 2;
  calls.records[7].assign(reinterpret_cast<unsigned char*>(&d), reinterpret_cast<unsigned char*>(&d + 1));

  SettingNodeEditor editor(calls, VKT_SETTING_NODE_DECLARATOR, 7, false, kFormItemName, {});
  editor.Open();
  // Nine entries come ahead of the two data types. Those two are sorted, so "alpha" stands at
  // index 9 although it was given last.
  EXPECT_EQ(editor.lists[1298].size(), 11u);
  EXPECT_EQ(editor.lists[1298][9], L"alpha");
  EXPECT_EQ(editor.texts[kSettingDeclInputType], L"bool");
  EXPECT_TRUE(editor.AddDim(0, L"4").ok);
  EXPECT_FALSE(editor.AddDim(1, L"").ok);  // an empty row text adds nothing
  // The refused empty text used up no place, so this is the second dimension and the next add hits
  // the limit.
  EXPECT_TRUE(editor.AddDim(1, L"NUM").ok);
  EXPECT_EQ(editor.AddDim(2, L"9").message, L"Max dim is 2");
  // Stored static and const: unchanged flags pass, the record keeps its options.
  editor.texts[kSettingDeclInputType] = L"numeric";
  ASSERT_TRUE(editor.OK().ok);
  const auto* stored = reinterpret_cast<const _VKT_SETTING_DECLARATOR_NODEVALUE*>(calls.records[7].data());
  // The loaded record was no array; the flag follows from the dimensions added in the dialog.
  EXPECT_EQ(stored->isArray, 1);
  EXPECT_EQ(plat::fromField(stored->dimension2, 260), L"NUM");
  EXPECT_EQ(stored->inputModule, 1u);
  // No control was touched for the compile options. They survive because the edit starts from the
  // loaded record.
  EXPECT_EQ(plat::fromField(stored->compileOptions, 1024), L"A,B");

  // A declarator without an input kind keeps none through an edit.
  d.inputModule = VKT_SETTING_VALUEKIND_NONE;
  // The edit above has changed the stored record, so it is replaced before the second round.
  calls.records[7].assign(reinterpret_cast<unsigned char*>(&d), reinterpret_cast<unsigned char*>(&d + 1));
  SettingNodeEditor none(calls, VKT_SETTING_NODE_DECLARATOR, 7, false, kFormItemName, {});
  none.Open();
  // One entry more than the three modules.
  EXPECT_EQ(none.lists[kSettingDeclInputType].size(), 4u);
  EXPECT_EQ(none.texts[kSettingDeclInputType], L"");
  ASSERT_TRUE(none.OK().ok);
  // The empty choice has to turn back into the "none" value and not into a position in the list.
  EXPECT_EQ(reinterpret_cast<const _VKT_SETTING_DECLARATOR_NODEVALUE*>(calls.records[7].data())->inputModule,
            VKT_SETTING_VALUEKIND_NONE);

  SettingNodeEditor fresh(calls, VKT_SETTING_NODE_DECLARATOR, 1, true, kFormItemName, {});
  fresh.Open();
  fresh.texts[1298] = L"u8";
  fresh.texts[1297] = L"m";
  // Newly ticking both flags is refused, unlike the record above, which already held both.
  fresh.checks[kSettingDeclStatic] = fresh.checks[kSettingDeclConst] = true;
  EXPECT_EQ(fresh.OK().message, L"Static and Const can not be selected at the same time!");
}

TEST(SettingNodeForm, TheDimensionGridPlacesAddsAndMovesRows) {
  const std::vector<std::wstring> one{L"4"}, emptyRow{L""};
  struct Case {
    std::vector<std::wstring> dims;
    bool clicked;
    int row;
    // An empty optional means that no row may be added at that place, as after a clicked row that
    // is still empty.
    std::optional<std::size_t> at;
  } cases[] = {
      {one, false, -1, 1u},      // before any click: the end
      {{}, false, -1, 0u},
      {one, true, -1, 1u},       // a click on no row: index 1
      {{}, true, -1, 1u},        // (clamped to the start by the add)
      {one, true, 0, 1u},        // just after the clicked row
      {emptyRow, true, 0, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(settingDimInsertIndex(c.dims, c.clicked, c.row), c.at);

  std::vector<std::wstring> rows{L"a", L"b", L"c"};
  // Moving up puts the row at the target's own index: "c" goes from 2 to 0 and the others shift
  // down.
  EXPECT_TRUE(settingMoveRow(rows, 2, 0));
  EXPECT_EQ(rows, (std::vector<std::wstring>{L"c", L"a", L"b"}));
  EXPECT_TRUE(settingMoveRow(rows, 0, 2));  // from above: one above the target
  EXPECT_EQ(rows, (std::vector<std::wstring>{L"a", L"c", L"b"}));
  // A move onto itself succeeds and changes nothing. A source index past the end, as in the next
  // call, fails and must leave the rows alone too.
  EXPECT_TRUE(settingMoveRow(rows, 1, 1));
  EXPECT_FALSE(settingMoveRow(rows, 3, 0));
  EXPECT_EQ(rows, (std::vector<std::wstring>{L"a", L"c", L"b"}));
}

TEST(SettingNodeForm, RefusedStoresAndCreationsKeepTheDialogOpen) {
  FakeSettingCalls calls;
  calls.refuseAdd = calls.refuseSet = true;
  // With adding and storing both refused, the define and initializer kinds report different
  // messages.
  SettingNodeEditor define(calls, VKT_SETTING_NODE_DEFINE, 1, true, kFormItemName, {});
  define.Open();
  define.texts[1280] = L"ID";
  const SettingOutcome out = define.OK();
  EXPECT_EQ(out.message, L"Set setting data failed!");
  EXPECT_EQ(out.caption, L"Message");
  // The node is still the parent, so the same dialog can be confirmed again.
  EXPECT_EQ(define.GetNode(), 1u);

  SettingNodeEditor init(calls, VKT_SETTING_NODE_INITIALIZER, 1, true, kFormItemName, {});
  init.Open();
  init.texts[1347] = L"T";
  init.texts[1348] = L"n";
  EXPECT_EQ(init.OK().message, L"Add sub initializer node fail!");

  // The library's own tree: an empty item path uses the category's calls.
  calls.refuseAdd = calls.refuseSet = false;
  SettingNodeEditor text(calls, VKT_SETTING_NODE_TEXT, 1, true, {}, L"\\cat");
  text.Open();
  ASSERT_TRUE(text.OK().ok);  // an empty text is stored too
}

}  // namespace
