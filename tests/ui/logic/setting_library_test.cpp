// The library editor's logic over a scripted category: the zone walk, the
// name check, the reference message, find, close, and the define, enum and
// struct dialogs with the change records they send; then the real road on a
// copy of the example solution.
#include "ui/logic/setting_library.h"

#include <gtest/gtest.h>

#include "demo_solution.h"
#include "platform/text.h"
#include "setting_fake_calls.h"
#include "ui/logic/setting_decl_lists.h"

namespace {

using namespace vkt::ui;
using vkt_ui_test::FakeSettingCalls;

const std::wstring kLibraryCateName = L"\\Solution\\system\\global\\setting";

// Puts a record into the fake as raw bytes, the form itemGetValue copies from. This suits plain
// records with fixed character fields, not types that own memory.
template <class Record>
void store(FakeSettingCalls& f, std::uint32_t node, const Record& r) {
  const auto* b = reinterpret_cast<const unsigned char*>(&r);
  f.records[node] = {b, b + sizeof(Record)};
}
// Reads a record back the way an editor would. The result starts zeroed, so a shorter stored
// record leaves the tail at zero; a node without a record throws and fails the test.
template <class Record>
Record recordOf(FakeSettingCalls& f, std::uint32_t node) {
  Record r{};
  std::memcpy(&r, f.records.at(node).data(), std::min(sizeof(Record), f.records.at(node).size()));
  return r;
}
// Takes the length of the field from its type, so the same helper serves the fields of 32, 260 and
// 1024 characters.
template <std::size_t N>
std::wstring text(const WCHAR (&w)[N]) {
  return plat::fromField(w, N);
}

// One scripted use of a declaration. Parts that are left empty do not show in the reference
// message.
_VKT_SETTING_REFINFO use(const std::wstring& a, const std::wstring& b = {}, const std::wstring& c = {}) {
  _VKT_SETTING_REFINFO r{};
  plat::copyToField(r.first, 260, a);
  plat::copyToField(r.second, 260, b);
  plat::copyToField(r.third, 260, c);
  return r;
}

// One zone "lib.h" with a define, an enum COLOR_T shown as "Colour" with two
// members, a struct S with options and two members, a typedef, then a union
// and a define after it; an empty zone "empty.h".
class LibraryFixture : public ::testing::Test {
 protected:
  // The order of the adds is the order of the zone's children: define, enum, struct, typedef,
  // union, define. One test picks the union by its position 4, so a node added in between would
  // shift it.
  void SetUp() override {
    root = f.add(0, 0, L"root");
    zone = f.add(root, VKT_SETTING_NODE_FILE, L"lib.h");
    _VKT_SETTING_FILE_NODEVALUE file{};
    plat::copyToField(file.fullPath, 512, L"c:\\x\\lib.h");
    store(f, zone, file);
    define = addDefine(L"MAX_LEN", L"4", L"numeric");
    colour = f.add(zone, VKT_SETTING_NODE_ENUM, L"COLOR_T");
    _VKT_SETTING_ENUM_NODEVALUE e{};
    plat::copyToField(e.declarator, 260, L"COLOR_T");
    plat::copyToField(e.display, 256, L"Colour");
    plat::copyToField(e.storageType, 260, L"u8");
    store(f, colour, e);
    red = addMember(colour, L"RED", L"0");
    green = addMember(colour, L"GREEN", L"1");
    strukt = f.add(zone, VKT_SETTING_NODE_STRUCT, L"S");
    _VKT_SETTING_STRUCT_NODEVALUE s{};
    plat::copyToField(s.tag, 260, L"_S");
    plat::copyToField(s.declarator, 260, L"S");
    plat::copyToField(s.compileOptions, 1024, L"OPT_A");
    store(f, strukt, s);
    memberA = addMember(strukt, L"a", L"", L"u8");
    memberB = addMember(strukt, L"b", L"", L"u16");
    tdef = f.add(zone, VKT_SETTING_NODE_TYPEDEF, L"word");
    _VKT_SETTING_TYPEDEF_NODEVALUE t{};
    plat::copyToField(t.type, 260, L"u16");
    plat::copyToField(t.declarator, 260, L"word");
    store(f, tdef, t);
    // Its handle is not kept and no record is stored, because the library has no group for unions;
    // it is there to be stepped over by the zone walk and to be counted on a delete.
    f.add(zone, VKT_SETTING_NODE_UNION, L"U");
    after = addDefine(L"after_union", L"1", L"macro");
    empty = f.add(root, VKT_SETTING_NODE_FILE, L"empty.h");
  }
  // Adds a define at the end of the zone, record included. Called before Load(), it becomes part
  // of what the walk finds.
  std::uint32_t addDefine(const std::wstring& id, const std::wstring& value, const std::wstring& format) {
    const std::uint32_t h = f.add(zone, VKT_SETTING_NODE_DEFINE, id);
    _VKT_SETTING_DEFINE_NODEVALUE d{};
    plat::copyToField(d.id, 260, id);
    plat::copyToField(d.tokenString, 1024, value);
    plat::copyToField(d.tokenFormat, 32, format);
    store(f, h, d);
    return h;
  }
  // Serves enum members, which keep the default type and carry a value, and struct members, which
  // pass their own type and an empty value.
  std::uint32_t addMember(std::uint32_t parent, const std::wstring& name, const std::wstring& value,
                          const std::wstring& type = L"enum") {
    const std::uint32_t h = f.add(parent, VKT_SETTING_NODE_DECLARATOR, name);
    _VKT_SETTING_DECLARATOR_NODEVALUE d{};
    plat::copyToField(d.type, 260, type);
    plat::copyToField(d.name, 260, name);
    plat::copyToField(d.enumValue, 260, value);
    store(f, h, d);
    return h;
  }
  // The shown names in the order of the group, so that a test compares content and sorting at
  // once.
  std::vector<std::wstring> names(std::uint32_t kind) {
    std::vector<std::wstring> out;
    for (const SettingLibInfo* i : library.Group(kind)) out.push_back(i->name);
    return out;
  }

  FakeSettingCalls f;
  // Declared after the fake because it is built on it and members are initialised in this order.
  // It reads nothing until a test calls Load(), which leaves room to change the scripted tree
  // first.
  SettingLibrary library{f, kLibraryCateName};
  std::uint32_t root = 0, zone = 0, define = 0, colour = 0, red = 0, green = 0, strukt = 0, memberA = 0, memberB = 0,
                tdef = 0, after = 0, empty = 0;
};

TEST_F(LibraryFixture, TheZoneWalkGroupsSortsAndShowsWhatFollowsAUnion) {
  // Lower case on purpose: sorted by character code MAX_LEN would come first, but the expected
  // order ignores case and puts it last.
  addDefine(L"abc", L"2", L"macro");
  ASSERT_TRUE(library.Load());
  ASSERT_EQ(library.Zones().size(), 2u);
  EXPECT_EQ(library.Zones()[0].name, L"lib.h");
  const auto& groups = settingLibGroups();
  EXPECT_EQ(std::wstring(groups[0].name) + groups[1].name + groups[2].name + groups[3].name, L"DefineEnumStructTypedef");
  EXPECT_EQ(names(VKT_SETTING_NODE_DEFINE), (std::vector<std::wstring>{L"abc", L"after_union", L"MAX_LEN"}));
  // The enum appears under its display name, while CheckName goes by the coding name COLOR_T.
  EXPECT_EQ(names(VKT_SETTING_NODE_ENUM), std::vector<std::wstring>{L"Colour"});
  EXPECT_EQ(library.Info(define)->value, L"4");
  EXPECT_EQ(library.Info(tdef)->value, L"u16");
  EXPECT_TRUE(library.Info(strukt)->compileOption);
  // The define after the union still belongs to the zone, so the walk does not stop at a kind it
  // does not show.
  EXPECT_EQ(library.Info(after)->zone, zone);

  // An edit that removes the options empties the column.
  auto s = recordOf<_VKT_SETTING_STRUCT_NODEVALUE>(f, strukt);
  // A zero in the first character makes the text empty. UpdateLibInfo then has to read the record
  // again and not keep the flag from Load().
  s.compileOptions[0] = 0;
  store(f, strukt, s);
  EXPECT_FALSE(library.UpdateLibInfo(strukt)->compileOption);
}

TEST(SettingLibraryTest, AnEmptyCategoryShowsNoZonesAndEmptyGroups) {
  FakeSettingCalls f;
  f.add(0, 0, L"root");
  SettingLibrary library(f, kLibraryCateName);
  ASSERT_TRUE(library.Load());
  EXPECT_TRUE(library.Zones().empty());
  for (const SettingLibGroup& g : settingLibGroups()) EXPECT_TRUE(library.Group(g.kind).empty());
}

TEST(SettingLibraryTest, TheReferenceMessageListsTheUses) {
  // The uses are numbered from 1 and their parts joined with " :: ". The first use has one part
  // and so gets no separator.
  EXPECT_EQ(settingReferenceMessage(settingUsesHead(L"T"), {use(L"x"), use(L"a", L"b", L"c")}),
            L"Following item(s) use this type (T)\n\n[1] x\n[2] a :: b :: c\n\nPlease delete the item(s) first!");
}

TEST_F(LibraryFixture, DeletesAreRefusedWhileUsedEvenForAHiddenDeclaration) {
  ASSERT_TRUE(library.Load());
  // The union is the fifth child added in SetUp; the library does not list it, so the handle comes
  // from the fake.
  const std::uint32_t unionNode = f.nodes[zone].children.at(4);
  f.references[unionNode] = {use(L"demo", L"u")};
  const SettingOutcome zoneOut = library.DeleteZone(zone);
  EXPECT_FALSE(zoneOut.ok);
  // rfind with position 0 finds the text only at the very start, so this checks the beginning of
  // the message and leaves its end open.
  EXPECT_EQ(zoneOut.message.rfind(L"Following item(s) in this library zone (lib.h)\n\n[1] demo :: u", 0), 0u);
  EXPECT_TRUE(f.nodes.count(zone));

  f.references[define] = {use(L"demo")};
  EXPECT_FALSE(library.DeleteData(define).ok);
  EXPECT_TRUE(library.Info(define));
  // This define has no scripted use, so it goes, and its entry in the library with it; the delete
  // also marks the library as modified.
  EXPECT_TRUE(library.DeleteData(after).ok);
  EXPECT_FALSE(library.Info(after));
  EXPECT_TRUE(library.IsModified());

  EXPECT_TRUE(library.DeleteZone(empty).ok);
  EXPECT_EQ(library.Zones().size(), 1u);
}

TEST_F(LibraryFixture, CheckNameComparesCodingNames) {
  ASSERT_TRUE(library.Load());
  // Each case gives the add flag, the name before, the name wanted and the message expected, empty
  // for a free name. Both the tag _S and the declarator S of the struct are taken. The comparison
  // minds case, so max_len is free beside MAX_LEN, and an edit may keep its own name.
  struct Case {
    bool add;
    std::wstring oldName, newName, message;
  } cases[] = {
      {true, L"", L"COLOR_T", L"The name existed in enum zone!"},  // not the shown "Colour"
      {true, L"", L"Colour", L""},
      {true, L"", L"_S", L"The name existed in struct zone!"},
      {true, L"", L"S", L"The name existed in struct zone!"},
      {true, L"", L"MAX_LEN", L"The name existed in define zone!"},
      {true, L"", L"word", L"The name existed in typedef zone!"},
      {true, L"", L"max_len", L""},
      {false, L"word", L"word", L""},
      {false, L"word", L"MAX_LEN", L"The name existed in define zone!"},
  };
  for (const Case& c : cases) {
    const SettingOutcome out = library.CheckName(c.add, c.oldName, c.newName);
    EXPECT_EQ(out.ok, c.message.empty()) << c.newName;
    EXPECT_EQ(out.message, c.message) << c.newName;
    EXPECT_EQ(out.caption, out.ok ? L"" : L"Error") << c.newName;
  }
}

TEST_F(LibraryFixture, FindMatchesCriteriaCaseSensitivelyAndStopsAtTheRoot) {
  ASSERT_TRUE(library.Load());
  // The tree's depth-first order: root, Define and its items, Enum ...
  std::vector<std::uint32_t> order{0};
  for (const SettingLibGroup& g : settingLibGroups()) {
    // A 0 stands for a tree line that is not a declaration, here the root and the group headings.
    // The list becomes root, Define, after_union, MAX_LEN, Enum, Colour, Struct, S, Typedef, word,
    // so the results are positions from 0 to 9, or -1 for no match.
    order.push_back(0);
    for (const SettingLibInfo* i : library.Group(g.kind)) order.push_back(i->node);
  }
  LIB_FIND_CONDITION any;
  // A condition with nothing set matches any declaration but no heading: the search from the root
  // passes the Define line and stops at position 2.
  EXPECT_EQ(order[settingLibFindItem(library, order, 0, true, any)], after);
  LIB_FIND_CONDITION byKind;
  byKind.kind = VKT_SETTING_NODE_STRUCT;
  EXPECT_EQ(order[settingLibFindItem(library, order, 0, true, byKind)], strukt);
  // The criteria have to hold together. S is a struct but lies in the other zone, so nothing is
  // found.
  byKind.zone = empty;
  EXPECT_EQ(settingLibFindItem(library, order, 0, true, byKind), -1);
  LIB_FIND_CONDITION byName;
  byName.name = L"max";
  EXPECT_EQ(settingLibFindItem(library, order, 0, true, byName), -1);
  // Part of a name is enough, but its case has to agree: "MAX" finds MAX_LEN where "max" found
  // nothing.
  byName.name = L"MAX";
  EXPECT_EQ(order[settingLibFindItem(library, order, 0, true, byName)], define);
  LIB_FIND_CONDITION byValue;
  byValue.value = L"u16";
  EXPECT_EQ(order[settingLibFindItem(library, order, 0, true, byValue)], tdef);
  // Going back from position 1 leaves only the root, which is no match, and the search does not
  // wrap round to the end.
  EXPECT_EQ(settingLibFindItem(library, order, 1, false, any), -1);  // Previous from the first group
}

TEST_F(LibraryFixture, CloseSavesOrReloadsAModifiedLibrary) {
  ASSERT_TRUE(library.Load());
  std::vector<std::wstring> shown;
  bool answer = false;
  // The steps in order: the answer to the save question, the reload, and the showing of a message.
  // They capture by reference, so changing answer or the fake's flags later in the test changes
  // what the same steps do.
  const SettingLibCloseSteps steps{[&] { return answer; }, [&] { return f.cateReload(kLibraryCateName); },
                                   [&](const SettingOutcome& o) { shown.push_back(o.message); }};
  EXPECT_TRUE(settingLibClose(library, steps));  // unmodified: at once
  EXPECT_EQ(f.reloads, 0);

  library.SetModified(true);
  f.refuseReload = true;
  // The answer is no, so the changes are to be dropped by a reload. As that is refused, the close
  // is refused as well and the library stays modified.
  EXPECT_FALSE(settingLibClose(library, steps));
  EXPECT_EQ(shown, std::vector<std::wstring>{L"Reload setting failed!"});
  EXPECT_TRUE(library.IsModified());

  answer = true;
  // The reload is still refused here, yet the close succeeds: a good save needs no reload and
  // clears the modified mark.
  EXPECT_TRUE(settingLibClose(library, steps));
  EXPECT_EQ(f.cateSaves, 1);
  EXPECT_FALSE(library.IsModified());

  library.SetModified(true);
  f.saveOk = false;
  f.refuseReload = false;
  shown.clear();
  // The save is attempted and its failure shown; the reload that follows now works, so the editor
  // may close.
  EXPECT_TRUE(settingLibClose(library, steps));  // a failed save reloads
  EXPECT_EQ(shown, std::vector<std::wstring>{L"Save fail!"});
}

TEST_F(LibraryFixture, TheDefineDialogChecksAndSendsItsChangeRecord) {
  ASSERT_TRUE(library.Load());
  SettingLibDefineEditor add(library, 0, true);
  add.Open();
  EXPECT_EQ(add.format, L"macro");
  add.id = L"NEW";
  add.format = L"numeric";
  // The format is numeric, so a trailing letter, a bare prefix, a bare sign and a wrong hex digit
  // are each turned down although the zone is valid.
  for (const wchar_t* bad : {L"12a", L"0x", L"-", L"0xG1"}) {
    add.text = bad;
    EXPECT_EQ(add.OK(zone).message, L"The value in string can not convert to a number!") << bad;
  }
  for (const wchar_t* good : {L"12", L"-3", L"+7", L"0x1F"}) EXPECT_TRUE(settingNumericText(good)) << good;
  // The text is still the last bad one, "0xG1", so this also shows that the zone is checked before
  // the number.
  EXPECT_EQ(add.OK(0).message, L"Please select a library zone!");
  add.text = L"12";
  ASSERT_TRUE(add.OK(zone).ok);
  EXPECT_EQ(text(recordOf<_VKT_SETTING_DEFINE_NODEVALUE>(f, add.GetNode()).id), L"NEW");
  // A new define has no uses yet, so nothing is sent to the model.
  EXPECT_TRUE(f.syncs.empty());

  // Leaving "numeric" while used: the reference message, back at numeric.
  f.references[define] = {use(L"demo")};
  SettingLibDefineEditor edit(library, define, false);
  edit.Open();
  // The refusal names the uses and puts the format back, so the dialog and the record agree again.
  const SettingOutcome refused = edit.ChangeFormat(L"macro");
  EXPECT_EQ(refused.message.rfind(L"Following item(s) use this type\n\n[1] demo", 0), 0u);
  EXPECT_EQ(edit.format, L"numeric");

  edit.id = L"RING_LEN";
  // The define is in use, so the rename sends one change, operation 2 with the old and the new
  // name, for the users to follow.
  ASSERT_TRUE(edit.OK(zone).ok);
  ASSERT_EQ(f.syncs.size(), 1u);
  ASSERT_EQ(f.syncs[0].size(), 1u);
  EXPECT_EQ(f.syncs[0][0].operation, 2u);
  EXPECT_EQ(text(f.syncs[0][0].oldName), L"MAX_LEN");
  EXPECT_EQ(text(f.syncs[0][0].newName), L"RING_LEN");

  SettingLibDefineEditor value(library, define, false);
  value.Open();
  value.text = L"5";
  // The value change is sent as operation 5 and refused. The fake records it all the same, so it
  // can be checked, while the define's record must still hold the old value 4.
  f.refuseSync = true;
  const SettingOutcome failed = value.OK(zone);
  EXPECT_EQ(failed.message, L"Sync setting data failed!");
  EXPECT_EQ(failed.caption, L"Message");
  EXPECT_EQ(f.syncs.back()[0].operation, 5u);
  EXPECT_EQ(text(recordOf<_VKT_SETTING_DEFINE_NODEVALUE>(f, define).tokenString), L"4");  // kept as it was

  // An unused define is renamed without a change record.
  f.refuseSync = false;
  // Counted just before the rename, so that the changes sent above do not matter.
  const std::size_t sent = f.syncs.size();
  SettingLibDefineEditor unused(library, after, false);
  unused.Open();
  unused.id = L"AFTER";
  ASSERT_TRUE(unused.OK(zone).ok);
  EXPECT_EQ(f.syncs.size(), sent);
}

TEST_F(LibraryFixture, AnEditedTypedefMarksTheEditorChanged) {
  ASSERT_TRUE(library.Load());
  SettingLibTypedefEditor edit(library, tdef, false);
  edit.Open();
  EXPECT_EQ(edit.type, L"u16");
  // Only the display text changes; the dialog must still count as changed, and the library shows
  // the new name after it reads the record again.
  edit.display = L"Word";
  ASSERT_TRUE(edit.OK(zone).ok);
  EXPECT_TRUE(edit.changed);
  EXPECT_EQ(library.UpdateLibInfo(tdef)->name, L"Word");
}

TEST_F(LibraryFixture, TheEnumDialogRenamesEditsDeletesAndOrdersMembers) {
  ASSERT_TRUE(library.Load());
  SettingLibEnumEditor edit(library, colour, false);
  edit.Open();
  ASSERT_EQ(edit.rows.size(), 2u);
  EXPECT_EQ(edit.rows[1].name, L"GREEN");
  // Compare the new enum below, whose rows can be reordered until OK() creates their nodes.
  EXPECT_FALSE(edit.Drop(1, 0));  // an existing enum keeps its order

  edit.display = L"Colours";
  ASSERT_TRUE(edit.OK(zone).ok);
  // A display name is not a coding name, so changing it sends nothing; the change of the coding
  // name that follows sends operation 2.
  EXPECT_TRUE(f.syncs.empty());
  edit.name = L"COLOUR_T";
  ASSERT_TRUE(edit.OK(zone).ok);
  ASSERT_EQ(f.syncs.size(), 1u);
  EXPECT_EQ(f.syncs[0][0].operation, 2u);
  EXPECT_EQ(text(f.syncs[0][0].oldName), L"COLOR_T");
  EXPECT_EQ(text(f.syncs[0][0].newName), L"COLOUR_T");

  // For an enum that exists, a member edit goes to the model at once and not on OK(). RED keeps
  // its name and gets 5, sent as operation 6 with the member's own handle.
  ASSERT_TRUE(edit.EditMember(0, L"RED", L"5", L"", true).ok);
  ASSERT_EQ(f.syncs.size(), 2u);
  const _VKT_SETTING_SYNCINFO& member = f.syncs[1][0];
  EXPECT_EQ(member.operation, 6u);
  EXPECT_EQ(member.handle, red);
  EXPECT_EQ(text(member.newName), L"RED");
  EXPECT_EQ(text(member.value), L"5");
  EXPECT_EQ(text(recordOf<_VKT_SETTING_DECLARATOR_NODEVALUE>(f, red).enumValue), L"5");

  f.references[green] = {use(L"demo")};
  // GREEN is in use, so the row and its node stay.
  EXPECT_FALSE(edit.DeleteMember(1).ok);
  EXPECT_EQ(edit.rows.size(), 2u);

  // The arguments are the names in the dialog, the name before, the name wanted, and the messages
  // for an empty and for a duplicate name. Renaming RED to GREEN hits the other row; keeping RED
  // does not collide with itself.
  EXPECT_EQ(settingLibCheckMember(edit.RowNames(), L"RED", L"GREEN", L"Name can not be empty!",
                                  L"Name existed in this enum!")
                .message,
            L"Name existed in this enum!");
  EXPECT_TRUE(settingLibCheckMember(edit.RowNames(), L"RED", L"RED", L"", L"").ok);

  SettingLibEnumEditor add(library, 0, true);
  add.Open();
  add.type = L"u8";
  add.name = L"DIR";
  add.AddMember(L"UP", L"0", L"");
  add.AddMember(L"DOWN", L"1", L"");
  // Moves DOWN from row 1 to row 0. The nodes are created from the rows on OK(), so DOWN becomes
  // the first child even though it was added second.
  ASSERT_TRUE(add.Drop(1, 0));
  ASSERT_TRUE(add.OK(zone).ok);
  const auto& created = f.nodes[add.GetNode()].children;
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(text(recordOf<_VKT_SETTING_DECLARATOR_NODEVALUE>(f, created[0]).name), L"DOWN");
  // The dialog was given no tag; it is made from the name with an underscore in front.
  EXPECT_EQ(text(recordOf<_VKT_SETTING_ENUM_NODEVALUE>(f, add.GetNode()).tag), L"_DIR");
}

// A member record with just a type and a name, built by the same function the dialog uses so that
// the derived fields are right.
_VKT_SETTING_DECLARATOR_NODEVALUE member(const std::wstring& name, const std::wstring& type = L"u8") {
  SettingLibMemberFields fields;
  fields.type = type;
  fields.name = name;
  return settingLibMakeMemberRecord(fields);
}

TEST_F(LibraryFixture, ANewStructCreatesItsMembersInRowOrder) {
  ASSERT_TRUE(library.Load());
  SettingLibStructEditor add(library, 0, true);
  add.Open();
  add.name = L"T";
  ASSERT_TRUE(add.AddMember(member(L"a")).ok);
  ASSERT_TRUE(add.AddMember(member(L"b")).ok);
  _VKT_SETTING_DECLARATOR_NODEVALUE edited = member(L"bb", L"u16");
  ASSERT_TRUE(add.EditMember(1, edited).ok);
  // Until the struct exists its member records wait in kept. The edit replaced the second one, so
  // there are still two and not three.
  EXPECT_EQ(add.kept.size(), 2u);
  ASSERT_TRUE(add.Drop(1, 0));
  EXPECT_EQ(add.rows[0].name, L"bb");
  ASSERT_TRUE(add.OK(zone).ok);
  // On OK() the waiting records become nodes in row order, bb before a, and kept is emptied. As
  // the struct is new, no change is sent.
  EXPECT_TRUE(add.kept.empty());
  EXPECT_TRUE(f.syncs.empty());
  const auto record = recordOf<_VKT_SETTING_STRUCT_NODEVALUE>(f, add.GetNode());
  EXPECT_EQ(text(record.tag), L"_T");
  const auto& created = f.nodes[add.GetNode()].children;
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(text(recordOf<_VKT_SETTING_DECLARATOR_NODEVALUE>(f, created[0]).name), L"bb");
  EXPECT_EQ(text(recordOf<_VKT_SETTING_DECLARATOR_NODEVALUE>(f, created[1]).name), L"a");
}

// Here the struct exists already, so adding, editing, moving and deleting a member each act on the
// model at once, and OK() is left with the struct's own fields.
TEST_F(LibraryFixture, AStructInTheModelSendsEveryMemberChange) {
  ASSERT_TRUE(library.Load());
  SettingLibStructEditor edit(library, strukt, false);
  edit.Open();
  ASSERT_EQ(edit.rows.size(), 2u);
  EXPECT_EQ(edit.compileOptions, L"OPT_A");

  ASSERT_TRUE(edit.AddMember(member(L"c")).ok);
  // Operation 3 adds a member: the handle is the struct's, the old name carries the struct's name
  // and the new name the member's.
  EXPECT_EQ(f.syncs.back()[0].operation, 3u);
  EXPECT_EQ(f.syncs.back()[0].handle, strukt);
  EXPECT_EQ(text(f.syncs.back()[0].oldName), L"S");
  EXPECT_EQ(text(f.syncs.back()[0].newName), L"c");
  EXPECT_EQ(f.nodes[strukt].children.size(), 3u);

  f.refuseSync = true;  // a refused add record takes the new node back
  EXPECT_EQ(edit.AddMember(member(L"d")).message, L"Sync setting data failed!");
  // The node is added before the change is sent, so a refusal has to delete it again; the count
  // stays at the 3 reached with c, in the tree and in the rows.
  EXPECT_EQ(f.nodes[strukt].children.size(), 3u);
  EXPECT_EQ(edit.rows.size(), 3u);

  // An edit that is refused leaves both the row and the stored record at the old name, so the
  // dialog shows what the model holds.
  EXPECT_EQ(edit.EditMember(0, member(L"aa")).message, L"Setting data sync failed!");
  EXPECT_EQ(edit.rows[0].name, L"a");
  EXPECT_EQ(text(recordOf<_VKT_SETTING_DECLARATOR_NODEVALUE>(f, memberA).name), L"a");
  f.refuseSync = false;
  ASSERT_TRUE(edit.EditMember(0, member(L"aa")).ok);
  EXPECT_EQ(f.syncs.back()[0].operation, 4u);
  EXPECT_EQ(text(f.syncs.back()[0].oldName), L"a");
  EXPECT_EQ(text(f.syncs.back()[0].newName), L"aa");

  ASSERT_TRUE(edit.Drop(1, 0));
  // The move names the node, the one it goes in front of, and their parent: b before a inside the
  // struct.
  EXPECT_EQ(f.moves.back(), (std::vector<std::uint32_t>{memberB, memberA, strukt}));
  EXPECT_EQ(edit.rows[0].name, L"b");

  // After the move row 0 is b, so it is memberB that has to be gone and not the member that stood
  // there first.
  ASSERT_TRUE(edit.DeleteMember(0).ok);
  EXPECT_EQ(f.syncs.back()[0].operation, 1u);
  EXPECT_EQ(f.syncs.back()[0].handle, memberB);
  EXPECT_FALSE(f.nodes.count(memberB));

  edit.name = L"S2";
  ASSERT_TRUE(edit.OK(zone).ok);
  EXPECT_EQ(f.syncs.back()[0].operation, 2u);
  // OK() writes the whole struct record again for the rename; the options that were not touched
  // must come through.
  EXPECT_EQ(text(recordOf<_VKT_SETTING_STRUCT_NODEVALUE>(f, strukt).compileOptions), L"OPT_A");
  EXPECT_TRUE(edit.changed);
}

TEST(SettingLibraryTest, TheMemberRecordAndTheTypeChoice) {
  SettingLibMemberFields fields;
  fields.type = L"u8";
  fields.name = L"m";
  fields.dim2 = L"3";
  // A second dimension alone is enough to mark the member as an array; with both empty it is none.
  EXPECT_EQ(settingLibMakeMemberRecord(fields).isArray, 1);
  fields.dim2.clear();
  EXPECT_EQ(settingLibMakeMemberRecord(fields).isArray, 0);

  FakeSettingCalls f;
  _VKT_SETTING_NODEDATA e{}, s{};
  e.kind = VKT_SETTING_NODE_ENUM;
  s.kind = VKT_SETTING_NODE_STRUCT;
  f.typeNodes[L"colour"] = e;
  f.typeNodes[L"pair"] = s;
  // Nine basic types take positions 0 to 8, so colour lands at 9 and pair at 10, the selections
  // used below.
  std::vector<std::wstring> types(SettingBasicTypes().begin(), SettingBasicTypes().end());
  types.push_back(L"colour");
  types.push_back(L"pair");
  const std::vector<std::wstring> inputs = SettingInputTypeList(f, kLibraryCateName);
  // An enum allows no dimension, so both fields are disabled and cleared, and the input type moves
  // to entry 7, "enum". A struct keeps the first dimension and has no input type to choose.
  const SettingLibTypeEffect en = settingLibTypeChanged(f, kLibraryCateName, types, 9, inputs);
  EXPECT_FALSE(en.dim1Enabled || en.dim2Enabled);
  EXPECT_TRUE(en.clearDim1 && en.clearDim2);
  EXPECT_EQ(en.inputSelection, 7);
  const SettingLibTypeEffect st = settingLibTypeChanged(f, kLibraryCateName, types, 10, inputs);
  EXPECT_TRUE(st.dim1Enabled);
  EXPECT_FALSE(st.dim2Enabled || st.inputEnabled);
}

// ----- the real road on the example ----------------------------------------------------------------

class LibraryDemo : public vkt_ui_test::OpenDemo {
 protected:
  // Uses the client calls in place of the fake, so the steps below act on the opened copy of the
  // example and end up in its files.
  SettingClientCalls calls;
};

TEST_F(LibraryDemo, DefineStructAndNewDefineReachTheFilesAndTheItem) {
  SettingLibrary library(calls, kLibraryCateName);
  ASSERT_TRUE(library.Load());
  ASSERT_EQ(library.Zones().size(), 2u);
  // Both are looked up by shown name, as the handles in the example are not known beforehand.
  const SettingLibInfo* ring = nullptr;
  const SettingLibInfo* cfg = nullptr;
  for (const auto& [node, info] : library.Table()) {
    if (info.name == L"DEMO_RING_LEN") ring = &info;
    if (info.name == L"demo_cfg_struct") cfg = &info;
  }
  ASSERT_TRUE(ring && cfg);
  EXPECT_EQ(library.EditingMode(), Side::Base);

  SettingLibDefineEditor define(library, ring->node, false);
  define.Open();
  EXPECT_EQ(define.format, L"numeric");
  define.text = L"5";
  ASSERT_TRUE(define.OK(ring->zone).ok);

  SettingLibStructEditor strukt(library, cfg->node, false);
  strukt.Open();
  ASSERT_EQ(strukt.rows.size(), 3u);
  // Sent to the model at once, as the struct exists; the item's file is checked for this member
  // further down.
  ASSERT_TRUE(strukt.AddMember(member(L"level")).ok);
  ASSERT_TRUE(strukt.OK(cfg->zone).ok);

  SettingLibDefineEditor add(library, 0, true);
  add.Open();
  add.id = L"DEMO_NEW";
  add.text = L"7";
  add.format = L"numeric";
  ASSERT_TRUE(add.OK(cfg->zone).ok);
  // OK() creates the node but does not list it in the library; this call enters it under its zone
  // and group.
  ASSERT_TRUE(library.AddLibInfo(add.GetNode(), cfg->zone, VKT_SETTING_NODE_DEFINE));

  // An enum with its members, then a member added to it in the model.
  SettingLibEnumEditor colour(library, 0, true);
  colour.Open();
  colour.type = L"u8";
  colour.name = L"demo_colour";
  ASSERT_TRUE(colour.AddMember(L"RED", L"0", L"Red").ok);
  ASSERT_TRUE(colour.OK(cfg->zone).ok);
  // Opened on the handle the first dialog created, this editor treats the enum as existing, so its
  // member changes go straight to the model.
  SettingLibEnumEditor existing(library, colour.GetNode(), false);
  existing.Open();
  ASSERT_EQ(existing.rows.size(), 1u);
  EXPECT_EQ(existing.rows[0].display, L"Red");
  ASSERT_TRUE(existing.AddMember(L"BLUE", L"1", L"").ok);
  ASSERT_TRUE(existing.EditMember(0, L"RED", L"2", L"Red", true).ok);
  ASSERT_TRUE(library.AddLibInfo(colour.GetNode(), cfg->zone, VKT_SETTING_NODE_ENUM));
  // The category and the item are saved separately and into different files, so both saves must be
  // done before either file is read.
  ASSERT_TRUE(library.Save().ok);
  ASSERT_TRUE(calls.itemSave(kLibraryCateName + L"\\demo"));

  const std::string cate = read("system/global_Res/setting.xml");
  EXPECT_NE(cate.find("token_string=\"5\""), std::string::npos) << cate;
  EXPECT_NE(cate.find("name=\"level\""), std::string::npos) << cate;
  EXPECT_NE(cate.find("DEMO_NEW"), std::string::npos) << cate;
  EXPECT_NE(cate.find("BLUE"), std::string::npos) << cate;
  const std::string item = read("system/global_Res/setting/demo.xml");
  // The new struct member also has to appear in the item's own file, which shows that the change
  // in the category reached the item built on that struct.
  EXPECT_NE(item.find("name=\"level\""), std::string::npos) << item;

  // A second library with its own table: DEMO_NEW can be found here only if Load() gets it from
  // the category, not from the entry made by hand above.
  SettingLibrary again(calls, kLibraryCateName);
  ASSERT_TRUE(again.Load());
  bool found = false;
  for (const auto& [node, info] : again.Table()) found = found || info.name == L"DEMO_NEW";
  EXPECT_TRUE(found);
}

}  // namespace
