// The value dialogs' text forms, modes, stores and the Visible walk.
#include "ui/logic/setting_values.h"

#include <gtest/gtest.h>

#include "setting_fake_calls.h"

namespace {

using namespace vkt::ui;
using vkt_ui_test::FakeSettingCalls;

const std::wstring kItem = L"\\Solution\\system\\global\\setting\\demo";

TEST(SettingValues, StringAndPasswordArrays) {
  // Five characters do not fit a limit of 4, while two fit a limit of 8.
  EXPECT_TRUE(settingTextTooLong(L"Hello", 4));
  EXPECT_FALSE(settingTextTooLong(L"AB", 8));
  EXPECT_EQ(settingTooLongQuestion(4), L"The length of string is too long, max is 4\nForce to write the data?");
  // The limit includes the terminator: with 4, "Hello" keeps three characters and then 0x00. Short
  // text is not padded, so "AB" with a limit of 8 gives just three elements.
  EXPECT_EQ(settingStringElements(L"Hello", 4), (std::vector<std::wstring>{L"0x48", L"0x65", L"0x6c", L"0x00"}));
  EXPECT_EQ(settingStringElements(L"AB", 8), (std::vector<std::wstring>{L"0x41", L"0x42", L"0x00"}));
  // Reading accepts hexadecimal and decimal elements (66 is B) and stops at the first zero, so
  // 0x43 is ignored.
  EXPECT_EQ(settingStringOfElements({L"0x41", L"66", L"0x0", L"0x43"}, 8), L"AB");
  // Without a zero element the limit ends the text, here after two characters.
  EXPECT_EQ(settingStringOfElements({L"0x41", L"0x42", L"0x43"}, 2), L"AB");

  // Runs the same round trip with a default key and an explicit one. Four characters must give
  // five elements, and the first must differ from the plain code of "1", which is 0x31.
  for (const SettingPasswordKey key : {SettingPasswordKey{}, SettingPasswordKey{201, 3, 250}}) {
    std::vector<std::wstring> elements = settingPasswordElements(L"1234", 8, key);
    ASSERT_EQ(elements.size(), 5u);
    EXPECT_NE(elements[0], L"0x31");
    // The model pads the array with "0x00" up to its dimension.
    elements.back() = L"0x00";
    elements.resize(8, L"0x00");
    EXPECT_EQ(settingPasswordOfElements(elements, key), L"1234") << key.factor;
  }
}

TEST(SettingValues, DatesTimesBooleansEnumsAndLanguages) {
  // A leap day: 11016 days after the epoch, times 86400 seconds, is 951782400.
  EXPECT_EQ(settingSecondsText(2000, 2, 29, 0, 0, 0).value_or(L"-"), L"951782400");
  // One second past the largest signed 32-bit value, so the conversion must not go through a
  // 32-bit signed integer.
  EXPECT_EQ(settingSecondsText(2038, 1, 19, 3, 14, 8).value_or(L"-"), L"2147483648");
  EXPECT_EQ(settingSecondsText(2039, 12, 31, 0, 0, 0).has_value(), true);
  // The accepted range ends with 2039 and does not reach back before 1970. Outside it there is no
  // value at all, rather than a clamped one.
  EXPECT_FALSE(settingSecondsText(2040, 1, 1, 0, 0, 0).has_value());
  EXPECT_FALSE(settingSecondsText(1969, 12, 31, 0, 0, 0).has_value());
  // The reverse direction must handle the same large number. The year field counts from 1900,
  // hence the addition.
  const CommDateRecord late = settingDateOf(L"2147483648");
  EXPECT_EQ(late.year + 1900, 2038);
  EXPECT_EQ(late.second, 8);
  // Text that is not a number falls back to the epoch year instead of failing.
  const CommDateRecord none = settingDateOf(L"abc");
  EXPECT_EQ(none.year + 1900, 1970);

  for (const wchar_t* t : {L"TRUE", L"true", L"1", L"True"}) EXPECT_TRUE(settingBoolIsTrue(t)) << t;
  for (const wchar_t* t : {L"FALSE", L"0", L"", L"yes"}) EXPECT_FALSE(settingBoolIsTrue(t)) << t;

  auto member = [](const wchar_t* name, const wchar_t* display) {
    _VKT_SETTING_ENUMLIST_NODEVALUE m{};
    plat::copyToField(m.name, 260, name);
    plat::copyToField(m.comment, 256, display);
    return m;
  };
  const std::vector<_VKT_SETTING_ENUMLIST_NODEVALUE> members = {
      member(L"RED", L"Red"), member(L"CMAX", L"COLOR_MAX"), member(L"Cmax", L"COLOR_max"),
      member(L"CBEGIN", L"X_BEGIN")};
  // Case matters in the filter: the member displayed as COLOR_MAX is dropped and COLOR_max stays.
  // X_BEGIN is dropped as well, which leaves two of the four.
  const auto offered = settingEnumOffered(members);
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(plat::fromField(offered[1].comment, 256), L"COLOR_max");
  // The lookup takes either the display text or the member name and returns the name in both
  // cases. Unknown text gives no value.
  EXPECT_EQ(settingEnumValueOf(L"Red", members).value_or(L"-"), L"RED");
  EXPECT_EQ(settingEnumValueOf(L"RED", members).value_or(L"-"), L"RED");
  EXPECT_FALSE(settingEnumValueOf(L"Blue", members).has_value());

  // Each language is upper-cased behind a fixed prefix, and an INVALID entry closes the list.
  EXPECT_EQ(settingLanguageEntries({L"English", L"zh_cn"}),
            (std::vector<std::wstring>{L"ZEL_LANG_ENGLISH", L"ZEL_LANG_ZH_CN", L"ZEL_LANG_INVALID"}));
}

// A main initializer 1 holding struct value 2, which holds 3 (visible) and
// 4, which holds the edited value 5.
struct ValueTree : FakeSettingCalls {
  // The last argument of add fixes the handle, so the tests can refer to nodes by the numbers in
  // the sketch above.
  ValueTree() {
    add(0, VKT_SETTING_NODE_ROOT, L"Settings", 100);
    add(100, VKT_SETTING_NODE_INITIALIZER, L"init", 1);
    add(1, VKT_SETTING_NODE_VALUE, L"outer", 2);
    add(2, VKT_SETTING_NODE_VALUE, L"sibling", 3);
    add(2, VKT_SETTING_NODE_VALUE, L"inner", 4);
    add(4, VKT_SETTING_NODE_VALUE, L"leaf", 5);
    mainInitializer = 1;
    for (std::uint32_t h : {2u, 3u, 4u, 5u}) plat::copyToField(value(h).name, 260, nodes[h].name);
    value(3).visible = 1;
    plat::copyToField(value(5).value, 1024, L"5");
    value(5, VKT_SETTING_MODE_DEFAULT);
    value(5, VKT_SETTING_MODE_CUSTOMER);
  }
};

TEST(SettingValues, VisibleWalksUpToTheMainInitializerAndStopsAtAVisibleSibling) {
  ValueTree tree;
  SettingValueEditor editor(tree);
  editor.SetNode(5, 0, kItem, true, false);
  // Starting from value 5, showing it must also mark its ancestors 4 and 2.
  editor.UpdateParentVisible(true);
  EXPECT_EQ(tree.value(4).visible, 1);
  EXPECT_EQ(tree.value(2).visible, 1);
  // Hiding clears 4, which has no other visible child, but must leave 2 alone.
  editor.UpdateParentVisible(false);
  EXPECT_EQ(tree.value(4).visible, 0);
  EXPECT_EQ(tree.value(2).visible, 1);  // 3 stays visible below it
}

TEST(SettingValues, ModesDecideTheRecordTheCaptionAndTheClientDefaultWrite) {
  struct Case {
    bool engineer, clientDefault, yes;
    std::vector<std::uint32_t> modesWritten;
    std::wstring caption;
  };
  // An engineer writes mode 0, and mode 1 as well if the question is answered yes. A non-engineer
  // writes only mode 2, and the client default view writes only mode 1.
  const Case table[] = {
      {true, false, true, {0, 1}, L""},
      {true, false, false, {0}, L""},
      {false, false, true, {2}, L""},
      {true, true, true, {1}, L" (Client Default)"},
  };
  for (const Case& c : table) {
    // A fresh tree per row keeps the write log and the stored records of one case out of the next.
    ValueTree tree;
    SettingValueEditor editor(tree);
    editor.SetNode(5, 0, kItem, c.engineer, c.clientDefault);
    editor.LoadValue(true);
    EXPECT_EQ(editor.CaptionSuffix(), c.caption);
    EXPECT_EQ(editor.ShowsDisplayName(), c.engineer);
    editor.SetText(L"7");
    int asked = 0;
    // The callback stands in for the question to the user and counts how often it is asked.
    ASSERT_TRUE(editor.SaveValue(L"", false, [&] { ++asked; return c.yes; }));
    std::vector<std::uint32_t> modes;
    for (const auto& w : tree.writes) {
      // Keeps only writes to the edited value, since saving can also write the Visible state of
      // its ancestors.
      if (w.node == 5) modes.push_back(w.mode);
    }
    EXPECT_EQ(modes, c.modesWritten) << c.engineer << c.clientDefault << c.yes;
    EXPECT_EQ(asked, c.engineer && !c.clientDefault ? 1 : 0);
  }
}

TEST(SettingValues, ArraysAreWrittenAfterTheRecordAndNotAtAllWhenItIsRefused) {
  ValueTree tree;
  _VKT_SETTING_DECLARATORINFO decl{};
  decl.isArray = 1;
  plat::copyToField(decl.dimension1, 260, L"4");
  // The second dimension is a name, which the fake resolves to 16. The editor must end up with
  // that as its dimension, not the 4 of the first.
  plat::copyToField(decl.dimension2, 260, L"NUM");
  tree.declarators[9] = decl;
  tree.statements[L"NUM"] = 16;
  tree.arrays[{5, 0}] = {L"0x41", L"0x00"};
  SettingValueEditor editor(tree);
  editor.SetNode(5, 9, kItem, true, false);
  editor.LoadValue(true);
  EXPECT_EQ(editor.dim, 16);
  EXPECT_EQ(settingStringOfElements(editor.elements, editor.dim), L"A");
  editor.elements = settingStringElements(L"AB", editor.dim);
  // Answering no limits the save to one mode, so the write count below stays exact.
  ASSERT_TRUE(editor.SaveValue(L"", true, [] { return false; }));
  ASSERT_EQ(tree.writes.size(), 4u);  // the record, the elements, then the Visible of 4 and 2
  EXPECT_FALSE(tree.writes[0].array);
  EXPECT_TRUE(tree.writes[1].array);
  const std::vector<std::wstring> written = tree.arrays[{5, 0}];
  EXPECT_EQ(written, (std::vector<std::wstring>{L"0x41", L"0x42", L"0x00"}));

  // The log is cleared so that the count after the refused save covers that attempt alone.
  tree.refuseSet = true;
  tree.writes.clear();
  editor.elements = settingStringElements(L"XY", editor.dim);
  EXPECT_FALSE(editor.SaveValue(L"", false, [] { return true; }));
  // The refused record is still logged as an attempt, but no array write may follow it, otherwise
  // elements and record would disagree.
  ASSERT_EQ(tree.writes.size(), 1u);
  EXPECT_FALSE(tree.writes[0].array);
}

}  // namespace

namespace {

using namespace vkt::ui;

TEST(SettingValues, InputConfigWritesKindAndParameterOnlyOverAReadableRecord) {
  vkt_ui_test::FakeSettingCalls calls;
  calls.add(0, VKT_SETTING_NODE_VALUE, L"v", 5);
  // Node 5 has no value yet, so the call must stop with an error before writing.
  auto first = settingInputConfigOK(calls, kItem, 5, 12, 14, L"predefine_image_url", L"");
  EXPECT_EQ(first.message, L"Setting error!");
  EXPECT_EQ(first.caption, L"Error");
  EXPECT_TRUE(calls.writes.empty());

  plat::copyToField(calls.value(5).value, 1024, L"text");
  // The kind being set comes first and the kind the dialog opened with second: 12 replaces 14. The
  // stored parameter is the middle word of the name, so predefine_image_url gives "image".
  ASSERT_TRUE(settingInputConfigOK(calls, kItem, 5, 12, 14, L"predefine_image_url", L"").ok);
  EXPECT_EQ(calls.value(5).valueKind, 12u);
  EXPECT_EQ(plat::fromField(calls.value(5).inputParam, 260), L"image");
  ASSERT_TRUE(settingInputConfigOK(calls, kItem, 5, 6, 12, L"predefine_melody_hash", L"").ok);
  EXPECT_EQ(plat::fromField(calls.value(5).inputParam, 260), L"melody");
  // The type left as it opened writes nothing: writing back used to add a
  // parameter and a reference the user never chose.
  const std::size_t writes = calls.writes.size();
  // Starts as true so that the check for false proves the call really set it.
  bool wrote = true;
  EXPECT_TRUE(settingInputConfigOK(calls, kItem, 5, 6, 6, L"predefine_melody_hash", L"", &wrote).ok);
  EXPECT_FALSE(wrote);
  EXPECT_EQ(calls.writes.size(), writes);
  calls.refuseSet = true;
  // The kinds differ, so a write is attempted and refused. Its message differs from the one for an
  // unreadable record.
  EXPECT_EQ(settingInputConfigOK(calls, kItem, 5, 14, 6, L"", L"").message, L"Save value failed!");
}

}  // namespace
