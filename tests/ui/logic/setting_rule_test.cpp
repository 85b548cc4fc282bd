// The data rule editor's rows, commands, find and the Add Data and Edit Data
// records, over a scripted setting tree with two data zones.
#include "ui/logic/setting_rule.h"

#include <gtest/gtest.h>

#include "platform/text.h"
#include "setting_fake_calls.h"
#include "ui/logic/setting_values.h"

namespace {

using namespace vkt::ui;
using vkt_ui_test::FakeSettingCalls;

// The zone paths are the category path plus one more part, and that last part is the name the
// editor shows for a zone, such as "demo".
const std::wstring kCate = L"\\Solution\\system\\global\\setting";
const std::wstring kZone1 = kCate + L"\\demo";
const std::wstring kZone2 = kCate + L"\\extra";

// Two zones, each root > file > (FileVersion define, initializer > values).
// Declarators live in the category's struct `cfg_t`.
struct RuleTree {
  FakeSettingCalls calls;
  // The constructor fills these ids. Tests hang values below init1 or init2 to choose the zone,
  // and read define1 to see the version stamp of the first zone.
  std::uint32_t init1 = 0, init2 = 0, define1 = 0, structId = 0;
  // Declarators get ids from 500 upwards, apart from the struct's 400.
  std::uint32_t nextDecl = 500;

  // Builds everything but declarators and values, which tests add with the helpers below. They
  // must do so before the model's Load, or the rows will not contain them.
  RuleTree() {
    calls.zonePaths = {kZone1, kZone2};
    structId = calls.add(0, VKT_SETTING_NODE_STRUCT, L"cfg_t", 400);
    calls.root = 0;
    for (const std::wstring& zone : {kZone1, kZone2}) {
      const std::uint32_t root = calls.add(0, VKT_SETTING_NODE_ROOT, L"root");
      // Roots are found by zone path, so the key must be the very path listed in zonePaths.
      calls.roots[zone] = root;
      const std::uint32_t file = calls.add(root, VKT_SETTING_NODE_FILE, L"cfg.c");
      const std::uint32_t define = calls.add(file, VKT_SETTING_NODE_DEFINE, L"FileVersion");
      _VKT_SETTING_DEFINE_NODEVALUE d{};
      plat::copyToField(d.id, 260, L"FileVersion");
      plat::copyToField(d.tokenString, 1024, L"0x0");
      // The define starts at "0x0", so a stamp written later is easy to tell from the initial
      // text.
      record(define, d);
      const std::uint32_t init = calls.add(file, VKT_SETTING_NODE_INITIALIZER, L"cfg");
      VKT_SETTING_INITIALIZER_DATA data{};
      plat::copyToField(data.type, 260, L"cfg_t");
      record(init, data);
      (zone == kZone1 ? init1 : init2) = init;
      if (zone == kZone1) define1 = define;
      calls.mainStructs[zone] = 0;  // the zones hold no struct: the category's serves
    }
    // The first zone's initializer serves as the main one. Values below init2 therefore show how a
    // further zone is handled.
    calls.mainInitializer = init1;
    _VKT_SETTING_NODEDATA type = calls.dataOf(structId);
    // Types are looked up by name, so the struct has to be registered here in addition to being a
    // node.
    calls.typeNodes[L"cfg_t"] = type;
  }
  template <typename T>
  void record(std::uint32_t node, const T& r) {
    // T must be a plain record without pointers of its own, because only its bytes are kept and
    // read back.
    const auto* b = reinterpret_cast<const unsigned char*>(&r);
    // The braces hold two pointers, which selects the vector's range constructor and copies sizeof
    // r bytes.
    calls.records[node] = {b, b + sizeof r};
  }
  // Adds a member to the struct and returns its id. An array gets "4" as its first dimension. The
  // group is a path with backslashes, and an empty one puts the data below a folder with an empty
  // text.
  std::uint32_t declarator(const std::wstring& name, const std::wstring& type, const std::wstring& group,
                           std::uint32_t input = 1, bool array = false) {
    const std::uint32_t d = calls.add(structId, VKT_SETTING_NODE_DECLARATOR, name, nextDecl++);
    _VKT_SETTING_DECLARATOR_NODEVALUE r{};
    plat::copyToField(r.name, 260, name);
    plat::copyToField(r.type, 260, type);
    plat::copyToField(r.groupId, 260, group);
    r.inputModule = input;
    r.isArray = array ? 1 : 0;
    if (array) plat::copyToField(r.dimension1, 260, L"4");
    // The same record is kept in two places, as a decoded declarator and as node bytes. Both must
    // agree, or the result depends on which one a call reads.
    calls.declarators[d] = r;
    record(d, r);
    return d;
  }
  // A value below `parent` for declarator `decl` (0: none), with its texts.
  std::uint32_t value(std::uint32_t parent, std::uint32_t decl, const std::wstring& name, const std::wstring& text,
                      bool visible = true, std::uint32_t kind = VKT_SETTING_VALUEKIND_NONE) {
    const std::uint32_t v = calls.add(parent, VKT_SETTING_NODE_VALUE, name);
    // Mode 0 gets the plain text, modes 1 and 2 the text with a "d" behind it. A value of "5" thus
    // reads "5" or "5d", which tells a test which mode a cell was taken from.
    for (std::uint32_t mode : {0u, 1u, 2u}) {
      // This is a reference into the calls' storage, so the assignments below change the tree
      // itself.
      VKT_SETTING_VALUE_DATA& data = calls.value(v, mode);
      plat::copyToField(data.name, 260, name);
      plat::copyToField(data.value, 1024, mode == 0 ? text : text + L"d");
      data.visible = visible ? 1 : 0;
      data.valueKind = kind;
    }
    // Without a declarator no entry is made, as for the unnamed element that holds a string's
    // characters.
    if (decl != 0) calls.valueDeclarators[v] = decl;
    return v;
  }
  // The declarator record as written last.
  _VKT_SETTING_DECLARATOR_NODEVALUE written(std::uint32_t d) {
    _VKT_SETTING_DECLARATOR_NODEVALUE r{};
    // Copies the bytes out, so the result stays as it was when a later write replaces the record.
    // A node without a record makes at() throw and the test fail.
    std::memcpy(&r, calls.records.at(d).data(), sizeof r);
    return r;
  }
};

// Texts of the direct children only, in the order in which the model shows them.
std::vector<std::wstring> texts(const SettingRuleModel& m, int row) {
  std::vector<std::wstring> out;
  for (int c : m.Row(row).children) out.push_back(m.Row(c).text);
  return out;
}

// The secret value lies in the second zone and is not visible, while its group also holds a
// visible value of the first zone. The folders of both zones must merge into one "Sound".
TEST(SettingRule, RowsFollowTheGroupPathsAndLeaveOutHiddenValues) {
  RuleTree t;
  const std::uint32_t vol = t.declarator(L"volume", L"u8", L"Sound");
  const std::uint32_t ver = t.declarator(L"Version", L"u32", L"");
  const std::uint32_t secret = t.declarator(L"secret", L"u8", L"Sound");
  const std::uint32_t plain = t.declarator(L"plain", L"u8", L"");
  t.value(t.init1, vol, L"volume", L"5");
  t.value(t.init1, ver, L"Version", L"1");
  t.value(t.init1, ver, L"FILESIZE", L"1");
  t.value(t.init1, ver, L"lastitemid", L"1");
  t.value(t.init2, secret, L"secret", L"9", false);
  t.value(t.init2, plain, L"plain", L"7");
  // The same tree is loaded as engineer and as client.
  for (const bool engineer : {true, false}) {
    SettingRuleModel m(t.calls, kCate, engineer);
    ASSERT_TRUE(m.Load());
    EXPECT_FALSE(m.modified);
    // Data without a group gives a folder with an empty text, which sorts ahead of "Sound".
    EXPECT_EQ(texts(m, 0), (std::vector<std::wstring>{L"", L"Sound"})) << engineer;
    const int sound = m.FindRow({L"Sound"});
    // The engineer sees the hidden value too. "secret" comes before "volume" although it was
    // declared later, so the rows are sorted by text.
    EXPECT_EQ(texts(m, sound), engineer ? (std::vector<std::wstring>{L"secret", L"volume"})
                                        : (std::vector<std::wstring>{L"volume"}));
    const int row = m.FindRow({L"Sound", L"volume"});
    ASSERT_GE(row, 0);
    EXPECT_EQ(m.Row(row).kind, SRK_SCALAR);
    // The engineer's value column shows mode 0 ("5"), the client's a text with the "d" suffix.
    EXPECT_EQ(m.Cell(row, m.ValueColumn()), engineer ? L"5" : L"5d");
    EXPECT_EQ(m.FindRow({L"", L"plain"}) >= 0, true);
    if (engineer) {
      EXPECT_EQ(m.Cell(row, 1), L"u8");
      EXPECT_EQ(m.Cell(row, 2), L"volume");
      EXPECT_EQ(m.Cell(row, 4), L"v");
      EXPECT_EQ(m.Cell(row, m.DefaultColumn()), L"5d");
    }
    EXPECT_EQ(m.ZoneNames(), (std::vector<std::wstring>{L"demo", L"extra"}));
  }
}

TEST(SettingRule, ElementRowsShowTheFirstOfEqualTextsAndLongArraysAreCut) {
  RuleTree t;
  // A struct member with named sub-values (two of them share a name).
  const std::uint32_t pair = t.declarator(L"pair", L"pair_t", L"G");
  const std::uint32_t a = t.declarator(L"a", L"u8", L"");
  // The item has no text of its own. Its two elements share the name "a", and only the first, with
  // "1", may become a row.
  const std::uint32_t v = t.value(t.init1, pair, L"pair", L"");
  t.value(v, a, L"a", L"1");
  t.value(v, a, L"a", L"2");
  // A scalar string array of 300 characters.
  const std::uint32_t name = t.declarator(L"name", L"u16", L"G", SVK_STRING, true);
  const std::uint32_t s = t.value(t.init1, name, L"name", L"");
  t.value(s, 0, L"", L"0x41");
  // The characters are stored one per element as hexadecimal texts; 0x41 is "A". A closing 0x00
  // follows and must not be shown.
  t.calls.arrays[{s, 0}] = std::vector<std::wstring>(300, L"0x41");
  t.calls.arrays[{s, 0}].push_back(L"0x00");

  SettingRuleModel m(t.calls, kCate, true);
  ASSERT_TRUE(m.Load());
  const int item = m.FindRow({L"G", L"pair"});
  ASSERT_GE(item, 0);
  EXPECT_EQ(m.Row(item).kind, SRK_DATA);
  EXPECT_EQ(texts(m, item), (std::vector<std::wstring>{L"a"}));
  EXPECT_EQ(m.Cell(m.Row(item).children.front(), m.ValueColumn()), L"1");
  const int str = m.FindRow({L"G", L"name"});
  ASSERT_GE(str, 0);
  EXPECT_EQ(m.Row(str).kind, SRK_SCALAR);
  // Load cuts the 300 characters to 256 and adds three dots.
  EXPECT_EQ(m.Cell(str, m.ValueColumn()), std::wstring(256, L'A') + L"...");
  m.RefreshRow(str);
  // Refreshing a single row reads the text whole, so all 300 characters appear and the dots are
  // gone.
  EXPECT_EQ(m.Cell(str, m.ValueColumn()), std::wstring(300, L'A'));
}

TEST(SettingRule, ValueColumnTextsByValueType) {
  RuleTree t;
  const std::uint32_t nums = t.declarator(L"nums", L"u8", L"", SVK_NUMERIC, true);
  const std::uint32_t pin = t.declarator(L"pin", L"u8", L"", SVK_PASSWORD, true);
  const std::uint32_t mode = t.declarator(L"mode", L"mode_e", L"", SVK_ENUM);
  // The first part of the key is the node id used in the table below. The elements come from here,
  // which is why the array rows there pass an empty text.
  t.calls.arrays[{1, 0}] = {L"1", L"2", L"3"};
  const SettingPasswordKey key = settingPasswordKey();
  // The elements are made with the same key the formatter has to use to read them. Only the length
  // shows: four characters give four stars.
  t.calls.arrays[{2, 0}] = settingPasswordElements(L"1234", 5, key);
  t.calls.enums.resize(3);
  plat::copyToField(t.calls.enums[0].name, 260, L"MODE_BEGIN");
  // The first and last entries have their name as comment; only MODE_A has a comment that differs.
  plat::copyToField(t.calls.enums[0].comment, 256, L"MODE_BEGIN");
  plat::copyToField(t.calls.enums[1].name, 260, L"MODE_A");
  plat::copyToField(t.calls.enums[1].comment, 256, L"Mode A");
  plat::copyToField(t.calls.enums[2].name, 260, L"MODE_MAX");
  plat::copyToField(t.calls.enums[2].comment, 256, L"MODE_MAX");
  // For the time rows, 3661 seconds are 1 hour (3600), 1 minute (60) and 1 second. Parts of one
  // digit are padded with a space, not a zero. In the enum rows "mode_a" finds MODE_A in spite of
  // its letter case and shows the comment.
  const struct {
    std::uint32_t type, node, decl;
    std::wstring text, shown;
  } table[] = {
      {SVK_DATE, 9, 0, L"0", L"1970/ 1/ 1"},
      {SVK_TIME, 9, 0, L"3661", L" 1: 1: 1"},
      {SVK_DATETIME, 9, 0, L"3661", L"1970/ 1/ 1  1: 1: 1"},
      {SVK_NUMERIC, 1, nums, L"", L"{1, 2, 3}"},
      {SVK_NUMERIC, 1, 0, L"42", L"42"},  // not an array: the text as stored
      {SVK_PASSWORD, 2, pin, L"", L"****"},
      {SVK_ENUM, 3, mode, L"mode_a", L"Mode A"},
      {SVK_ENUM, 3, mode, L"MODE_MAX", L"MODE_MAX"},  // skipped entry: the text stays
      {SVK_BOOL, 4, 0, L"TRUE", L"TRUE"},
  };
  for (const auto& c : table) {
    _VKT_SETTING_CLIENTINFO rec;
    rec.dataZone = kZone1;
    rec.nodeId = c.node;
    rec.declaratorId = c.decl;
    rec.valueType = c.type;
    // The type name is the same for all rows; the valueType set above selects the format.
    rec.typeName = L"mode_e";
    EXPECT_EQ(SettingRuleFormatValue(t.calls, kCate, rec, c.text, false, true, 260), c.shown) << c.text;
  }
}

TEST(SettingRule, IsBasicTypeFollowsTypedefsAndStopsOnALoop) {
  RuleTree t;
  // Makes a typedef node whose record names the target type and registers it by name, so that one
  // typedef can lead to the next.
  const auto typedefNode = [&t](const std::wstring& name, const std::wstring& of) {
    const std::uint32_t n = t.calls.add(t.structId, VKT_SETTING_NODE_TYPEDEF, name);
    _VKT_SETTING_TYPEDEF_NODEVALUE r{};
    plat::copyToField(r.type, 260, of);
    t.record(n, r);
    t.calls.typeNodes[name] = t.calls.dataOf(n);
  };
  typedefNode(L"level_t", L"u8");
  // These two name each other. Following them has to end with "not basic" instead of running on.
  typedefNode(L"loop_a", L"loop_b");
  typedefNode(L"loop_b", L"loop_a");
  t.calls.typeNodes[L"mode_e"] = t.calls.dataOf(t.calls.add(t.structId, VKT_SETTING_NODE_ENUM, L"mode_e"));
  const struct {
    std::wstring type;
    // "level_t" is basic because it leads to u8, "U16" matches in any letter case, and an enum
    // counts as basic. A struct and an unknown name do not.
    bool basic;
  } table[] = {{L"U16", true},     {L"boolean", true}, {L"level_t", true}, {L"mode_e", true},
               {L"cfg_t", false}, {L"loop_a", false}, {L"nowhere", false}};
  for (const auto& c : table) EXPECT_EQ(SettingRuleIsBasicType(t.calls, kCate, kZone1, c.type), c.basic) << c.type;
}

TEST(SettingRule, AddDataAddsTheDeclaratorSyncsAndShowsTheNewValue) {
  RuleTree t;
  t.declarator(L"volume", L"u8", L"Sound");
  SettingRuleModel m(t.calls, kCate, true);
  ASSERT_TRUE(m.Load());
  // Step 2's name check: exact case against the main structure's declarators.
  EXPECT_EQ(SettingWizardStep2Check(t.calls, kCate, kZone1, L"volume", true).message,
            L"The name existed in this data zone!");
  EXPECT_TRUE(SettingWizardStep2Check(t.calls, kCate, kZone1, L"Volume", true).ok);
  EXPECT_EQ(SettingWizardStep2Check(t.calls, kCate, kZone1, L"", true).message, L"Name can not be empty!");
  // With the last argument false even an empty name passes.
  EXPECT_TRUE(SettingWizardStep2Check(t.calls, kCate, kZone1, L"", false).ok);

  SettingWizardFields f;
  f.dataZone = L"demo";
  f.type = L"u8";
  f.name = L"bright";
  f.display = L"Brightness";
  f.groupId = L"Screen";
  f.inputType = 1;
  const _VKT_SETTING_DECLARATOR_NODEVALUE record = SettingWizardRecord(f);
  std::uint32_t valueNode = 0;
  // Stands in for the library's sync, which gives the new member its value. AddData looks for that
  // value's row after syncing, so the hook must create it during the call. The new declarator is
  // the struct's last child at that moment.
  t.calls.onSync = [&](const std::vector<_VKT_SETTING_SYNCINFO>&) {
    const std::uint32_t added = t.calls.nodes.at(t.structId).children.back();
    // The added node has only its own record so far. The decoded declarator is set here, as the
    // declarator() helper does for the others.
    t.calls.declarators[added] = record;
    valueNode = t.value(t.init1, added, L"bright", L"0");
  };
  int row = -1;
  const SettingOutcome out = m.AddData(record, kZone1, row);
  ASSERT_TRUE(out.ok) << out.message;
  // One sync with one entry is expected. It is addressed to the struct and carries the struct's
  // name, not the new member's, and the other texts stay empty.
  ASSERT_EQ(t.calls.syncs.size(), 1u);
  ASSERT_EQ(t.calls.syncs[0].size(), 1u);
  const _VKT_SETTING_SYNCINFO& s = t.calls.syncs[0][0];
  EXPECT_EQ(s.operation, 3u);
  EXPECT_EQ(s.handle, t.structId);
  EXPECT_EQ(plat::fromField(s.text, 256), L"");
  EXPECT_EQ(plat::fromField(s.oldName, 1024), L"");
  EXPECT_EQ(plat::fromField(s.newName, 1024), L"cfg_t");
  EXPECT_EQ(plat::fromField(s.value, 1024), L"");
  // The row is found under the display text "Brightness" and not under the coding name "bright".
  EXPECT_EQ(row, m.FindRow({L"Screen", L"Brightness"}));
  EXPECT_EQ(m.RecordOf(row)->nodeId, valueNode);
  EXPECT_TRUE(m.modified);
}

TEST(SettingRule, AddDataThatFailsLeavesNothingBehind) {
  // The two passes fail at different steps: first the add itself is refused, then the add succeeds
  // and the sync is refused.
  for (const bool refuseAdd : {true, false}) {
    RuleTree t;
    SettingRuleModel m(t.calls, kCate, true);
    ASSERT_TRUE(m.Load());
    t.calls.refuseAdd = refuseAdd;
    t.calls.refuseSync = !refuseAdd;
    const std::size_t members = t.calls.nodes.at(t.structId).children.size();
    // Starts at 0 so that the -1 checked at the end must come from AddData.
    int row = 0;
    const SettingOutcome out = m.AddData(SettingWizardRecord({}), kZone1, row);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.message, refuseAdd ? L"Add Data failed!" : L"Sync command failed!");
    EXPECT_EQ(out.caption, L"Error");
    // A refused add must not reach the sync at all.
    EXPECT_EQ(t.calls.syncs.size(), refuseAdd ? 0u : 1u);
    // In the second pass the declarator was already added, so equal counts mean that it was taken
    // out again.
    EXPECT_EQ(t.calls.nodes.at(t.structId).children.size(), members);
    EXPECT_EQ(row, -1);
  }
}

TEST(SettingRule, WizardRecordOfAStructTypeHasNoInputAndNoRange) {
  SettingWizardFields f;
  f.type = L"cfg_t";
  // This kind alone makes the record drop the input type, its parameter and the range, although
  // all of them are filled in below.
  f.typeKind = VKT_SETTING_NODE_STRUCT;
  f.dim1 = L"";
  f.dim2 = L"3";
  f.inputType = 1;
  f.inputParam = L"p";
  f.minimum = L"1";
  f.maximum = L"9";
  f.compileOptions = L"A,B";
  _VKT_SETTING_DECLARATOR_NODEVALUE r = SettingWizardRecord(f);
  EXPECT_EQ(r.inputModule, 14u);
  EXPECT_EQ(plat::fromField(r.inputParam, 260), L"");
  EXPECT_EQ(plat::fromField(r.minimum, 32), L"");
  EXPECT_EQ(plat::fromField(r.maximum, 32), L"");
  EXPECT_EQ(plat::fromField(r.dimension2, 260), L"");  // Dim 2 only with Dim 1
  EXPECT_EQ(r.isArray, 0);
  EXPECT_EQ(plat::fromField(r.compileOptions, 1024), L"A,B");
  // The same fields with another kind and a first dimension: now the input type 1 and the second
  // dimension "3" come through.
  f.typeKind = 1;
  f.dim1 = L"4";
  r = SettingWizardRecord(f);
  EXPECT_EQ(r.inputModule, 1u);
  EXPECT_EQ(plat::fromField(r.dimension2, 260), L"3");
  EXPECT_EQ(r.isArray, 1);
  FakeSettingCalls calls;
  // The zone is asked for before the type; with a zone given, the type is the next complaint.
  EXPECT_EQ(SettingWizardStep1Check(calls, kCate, {}), L"Please select a data zone!");
  SettingWizardFields g;
  g.dataZone = L"demo";
  EXPECT_EQ(SettingWizardStep1Check(calls, kCate, g), L"Please select a type!");
}

// A drop changes the group stored in the declarator, moves the row and stamps the zone's version.
TEST(SettingRule, DropMovesADataItemToTheTargetsGroup) {
  RuleTree t;
  const std::uint32_t vol = t.declarator(L"volume", L"u8", L"Sound");
  t.value(t.init1, vol, L"volume", L"5");
  SettingRuleModel m(t.calls, kCate, true);
  // A fixed clock makes the stamp predictable: it is written as "0x1234ABCD".
  m.now = [] { return 0x1234ABCDu; };
  ASSERT_TRUE(m.Load());
  int folder = m.AddSubFolder(0, L"A");
  folder = m.AddSubFolder(folder, L"B");
  // The flag is cleared here and before later drops, so that the checks see only what the drop
  // itself does.
  m.modified = false;
  const int row = m.FindRow({L"Sound", L"volume"});
  // Onto a folder of the same path in other letter case: nothing changes.
  const int same = m.AddSubFolder(0, L"SOUND");
  m.modified = false;
  EXPECT_EQ(m.DropOn(row, same), SettingRuleModel::Drop::Unchanged);
  EXPECT_FALSE(m.modified);
  EXPECT_EQ(m.DropOn(row, folder), SettingRuleModel::Drop::Changed);
  // The new group is the path of the target folder, its parts joined with a backslash.
  EXPECT_EQ(plat::fromField(t.written(vol).groupId, 260), L"A\\B");
  const int moved = m.FindRow({L"A", L"B", L"volume"});
  ASSERT_GE(moved, 0);
  EXPECT_EQ(m.RecordOf(moved)->groupPath, L"A\\B");
  // The old row index is dead after the move. Callers must look the item up again, as done above.
  EXPECT_FALSE(m.Alive(row));
  EXPECT_TRUE(m.modified);
  _VKT_SETTING_DEFINE_NODEVALUE d{};
  std::memcpy(&d, t.calls.records.at(t.define1).data(), sizeof d);
  // The stamp went into the define of the first zone, where the moved value lies.
  EXPECT_EQ(plat::fromField(d.tokenString, 1024), L"0x1234ABCD");
  // An element or the root row as target: no data moves, the editor is modified.
  m.modified = false;
  EXPECT_EQ(m.DropOn(moved, 0), SettingRuleModel::Drop::Changed);
  EXPECT_TRUE(m.modified);
  // Dragging a folder is refused.
  EXPECT_EQ(m.DropOn(folder, same), SettingRuleModel::Drop::Refused);
}

// Both editors must refuse the drop, but only the client leaves the stamp alone: the engineer's
// call does write it.
TEST(SettingRule, ReadOnlyAndClientEditorsRefuseDropsAndWriteNoStamp) {
  for (const bool engineer : {true, false}) {
    RuleTree t;
    // This flag together with the engineer login gives editing mode 2; the client run has mode 1.
    t.calls.customize = engineer;
    const std::uint32_t vol = t.declarator(L"volume", L"u8", L"Sound");
    t.value(t.init1, vol, L"volume", L"5");
    SettingRuleModel m(t.calls, kCate, engineer);
    ASSERT_TRUE(m.Load());
    EXPECT_EQ(m.EditingMode(), engineer ? 2 : 1);
    const int folder = m.AddSubFolder(0, L"A");
    // Counted before the drop, so a write by the refused drop would show as well. The engineer's
    // single extra write is the stamp.
    const std::size_t writes = t.calls.writes.size();
    EXPECT_EQ(m.DropOn(m.FindRow({L"Sound", L"volume"}), folder), SettingRuleModel::Drop::Refused);
    m.UpdateFileVersion(kZone1);
    EXPECT_EQ(t.calls.writes.size(), engineer ? writes + 1 : writes);
  }
}

TEST(SettingRule, FoldersRenameTheirDataAndOnlyEmptyOnesGo) {
  RuleTree t;
  const std::uint32_t vol = t.declarator(L"volume", L"u8", L"Sound\\Ring");
  t.value(t.init1, vol, L"volume", L"5");
  SettingRuleModel m(t.calls, kCate, true);
  ASSERT_TRUE(m.Load());
  const int sound = m.FindRow({L"Sound"});
  // "Sound" has data further down, below "Ring", and so cannot be deleted.
  EXPECT_FALSE(m.DeleteFolder(sound));
  const int empty = m.AddSubFolder(sound, L"Empty");
  m.AddSubFolder(empty, L"Deeper");
  // A folder counts as empty when no data lies below it. The subfolder "Deeper" does not prevent
  // the deletion and goes with it.
  EXPECT_TRUE(m.DeleteFolder(empty));
  EXPECT_EQ(texts(m, sound), (std::vector<std::wstring>{L"Ring"}));
  m.EditFolder(sound, L"Audio");
  // Renaming rewrites the group of the data below the folder at any depth, here from "Sound\Ring"
  // to "Audio\Ring".
  EXPECT_EQ(plat::fromField(t.written(vol).groupId, 260), L"Audio\\Ring");
  EXPECT_EQ(m.GroupPathOf(m.FindRow({L"Audio", L"Ring"})), L"Audio\\Ring");
  // A folder with an empty text on the way stands for the empty path.
  EXPECT_EQ(m.GroupPathOf(m.AddSubFolder(m.AddSubFolder(0, L""), L"X")), L"");
  EXPECT_EQ(SettingRulePopup(true, SRK_FOLDER),
            (std::vector<int>{SRC_ADD_FOLDER, SRC_DELETE_FOLDER, SRC_EDIT_FOLDER, 0, SRC_ADD_DATA}));
  // With the first argument false a scalar offers only the value edit, and a folder offers
  // nothing.
  EXPECT_EQ(SettingRulePopup(false, SRK_SCALAR), (std::vector<int>{SRC_EDIT_VALUE}));
  EXPECT_TRUE(SettingRulePopup(false, SRK_FOLDER).empty());
}

TEST(SettingRule, DeleteDataSyncsThenDeletesTheDeclarator) {
  RuleTree t;
  const std::uint32_t vol = t.declarator(L"volume", L"u8", L"Sound");
  t.value(t.init1, vol, L"volume", L"5");
  SettingRuleModel m(t.calls, kCate, true);
  ASSERT_TRUE(m.Load());
  const int row = m.FindRow({L"Sound", L"volume"});
  EXPECT_EQ(m.DeleteQuestion(row), L"Delete volume ?");
  t.calls.refuseSync = true;
  EXPECT_EQ(m.DeleteData(row).message, L"Delete sync fail!");
  // The sync runs first. When it is refused the declarator has to stay, since values may still
  // refer to it.
  EXPECT_TRUE(t.calls.nodes.count(vol));
  t.calls.refuseSync = false;
  ASSERT_TRUE(m.DeleteData(row).ok);
  // Refused syncs are recorded as well, so the last one is the sync of the second attempt.
  ASSERT_EQ(t.calls.syncs.back().size(), 1u);
  EXPECT_EQ(t.calls.syncs.back()[0].operation, 1u);
  EXPECT_EQ(t.calls.syncs.back()[0].handle, vol);
  EXPECT_EQ(plat::fromField(t.calls.syncs.back()[0].oldName, 1024), L"volume");
  EXPECT_FALSE(t.calls.nodes.count(vol));
  // The row index is no longer valid once the data is deleted.
  EXPECT_FALSE(m.Alive(row));
}

TEST(SettingRule, EditDataRenamesChecksAndRestoresOnAFailedSync) {
  RuleTree t;
  const std::uint32_t vol = t.declarator(L"volume", L"u8", L"Sound");
  // A second member, needed as the name that the rename below collides with.
  t.declarator(L"timeout", L"predefine_image_x", L"");
  SettingEditDataFields f;
  ASSERT_TRUE(SettingEditDataOpen(t.calls, kCate, kZone1, vol, f));
  EXPECT_EQ(f.dataZone, L"demo");
  EXPECT_EQ(f.name, L"volume");
  EXPECT_FALSE(f.dim1Enabled);

  f.name = L"timeout";
  EXPECT_EQ(SettingEditDataUpdate(t.calls, kCate, kZone1, vol, f).message, L"The name existed in this data zone!");
  f.name = L"";
  EXPECT_EQ(SettingEditDataUpdate(t.calls, kCate, kZone1, vol, f).message, L"Name can not be empty!");
  f.dim1Enabled = true;
  // The name is still empty here, yet the dimension is reported, so that check comes first.
  EXPECT_EQ(SettingEditDataUpdate(t.calls, kCate, kZone1, vol, f).message, L"Dim 1 can not be empty!");
  f.dim1Enabled = false;
  // None of the refused updates may have reached the sync.
  EXPECT_TRUE(t.calls.syncs.empty());

  f.name = L"Timeout";  // other letter case: another name
  f.type = L"predefine_image_url";
  ASSERT_TRUE(SettingEditDataUpdate(t.calls, kCate, kZone1, vol, f).ok);
  EXPECT_EQ(plat::fromField(t.written(vol).name, 260), L"Timeout");
  // The parameter is derived from the type: "_image" inside "predefine_image_url" sets it to
  // "image".
  EXPECT_EQ(plat::fromField(t.written(vol).inputParam, 260), L"image");
  ASSERT_EQ(t.calls.syncs.size(), 1u);
  ASSERT_EQ(t.calls.syncs[0].size(), 1u);
  EXPECT_EQ(t.calls.syncs[0][0].operation, 4u);
  EXPECT_EQ(t.calls.syncs[0][0].handle, vol);

  // From here the record is written and then the sync fails. The name must go back to "Timeout",
  // the last one that was synced, and not stay "loudness".
  t.calls.refuseSync = true;
  f.name = L"loudness";
  const SettingOutcome out = SettingEditDataUpdate(t.calls, kCate, kZone1, vol, f);
  EXPECT_EQ(out.message, L"Sync setting data failed!");
  EXPECT_EQ(out.caption, L"Message");
  EXPECT_EQ(plat::fromField(t.written(vol).name, 260), L"Timeout");
  // A type that starts with "_image" keeps the parameter.
  t.calls.refuseSync = false;
  f.type = L"_image";
  f.inputParam = L"p";
  ASSERT_TRUE(SettingEditDataUpdate(t.calls, kCate, kZone1, vol, f).ok);
  EXPECT_EQ(plat::fromField(t.written(vol).inputParam, 260), L"p");
}

// Searches go row by row from the given start, which is itself not tested; -1 as start means from
// the top. "day" sorts before "volume", and the expected results depend on that.
TEST(SettingRule, FindStepsThroughTheRowsWithoutWrapping) {
  RuleTree t;
  const std::uint32_t vol = t.declarator(L"volume", L"u8", L"Sound");
  const std::uint32_t day = t.declarator(L"day", L"u32", L"Sound", SVK_DATE);
  t.value(t.init1, vol, L"volume", L"5");
  t.value(t.init1, day, L"day", L"86400");
  SettingRuleModel m(t.calls, kCate, true);
  ASSERT_TRUE(m.Load());
  const int volume = m.FindRow({L"Sound", L"volume"});
  const int dayRow = m.FindRow({L"Sound", L"day"});
  RULE_FIND_CONDITION c;
  // Part of the coding name is enough to match.
  c.codingName = L"vol";
  EXPECT_EQ(m.Find(c, true, -1), volume);
  EXPECT_EQ(m.Find(c, true, volume), -1);  // the end: no wrap
  EXPECT_EQ(m.Find(c, false, m.FindRow({L"Sound"})), -1);  // back to "Setting"
  EXPECT_EQ(m.Find({}, false, dayRow), -1);  // day is the first row with a record
  // An empty condition matches any row that has a record, so the step forward from "day" stops at
  // "volume".
  EXPECT_EQ(m.Find({}, true, dayRow), volume);
  RULE_FIND_CONDITION byValue;
  // 86400 seconds are exactly one day, which is shown as a date in 1970. Searching for "1970"
  // finds nothing, as the next search shows.
  byValue.value = L"86400";  // the stored seconds, not the shown date
  EXPECT_EQ(m.Find(byValue, true, -1), dayRow);
  byValue.value = L"1970";
  EXPECT_EQ(m.Find(byValue, true, -1), -1);
  RULE_FIND_CONDITION zone;
  zone.dataZone = L"demo";
  // The condition holds the short zone name, and the value was placed below the first zone's
  // initializer.
  EXPECT_TRUE(m.MatchRow(zone, volume));
  zone.dataZone = L"extra";
  EXPECT_FALSE(m.MatchRow(zone, volume));
}

TEST(SettingRule, ValueEditsExportsAndSaves) {
  RuleTree t;
  const std::uint32_t vol = t.declarator(L"volume", L"u8", L"Sound");
  const std::uint32_t v = t.value(t.init1, vol, L"volume", L"5");
  SettingRuleModel m(t.calls, kCate, true);
  ASSERT_TRUE(m.Load());
  const int row = m.FindRow({L"Sound", L"volume"});
  // The tree is changed first and the model is told afterwards, which is the order AfterValueEdit
  // expects.
  plat::copyToField(t.calls.value(v, 0).value, 1024, L"7");
  m.AfterValueEdit(row, false, L"7");
  EXPECT_EQ(m.Cell(row, m.ValueColumn()), L"7");
  EXPECT_TRUE(m.modified);
  // Export: every value becomes the client default, then the zones and the
  // category are saved.
  ASSERT_TRUE(m.ResetOrExport());
  // Mode 1 held "5d" until now; the export has replaced it with the edited mode 0 text.
  EXPECT_EQ(plat::fromField(t.calls.value(v, 1).value, 1024), L"7");
  // The export saves the category once by itself, and SaveDataZones saves it a second time.
  EXPECT_EQ(t.calls.cateSaves, 1);
  EXPECT_TRUE(m.SaveDataZones());
  EXPECT_EQ(t.calls.cateSaves, 2);
}

}  // namespace
