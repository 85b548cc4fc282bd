// The declaration dialogs' shared lists, the dimension check and the
// compile-option edit.
#include "ui/logic/setting_decl_lists.h"

#include <gtest/gtest.h>

#include "platform/text.h"
#include "setting_fake_calls.h"

namespace {

using namespace vkt::ui;
using vkt_ui_test::FakeSettingCalls;

const std::wstring kSettingCate = L"\\Solution\\system\\global\\setting";

// Builds the record the fake returns for a data type name. The rest stays zero; the name field
// carries the display text, from which the default input type is read: "numeric color" is expected
// to give "numeric".
_VKT_SETTING_NODEDATA nodeData(std::uint32_t kind, const std::wstring& display) {
  _VKT_SETTING_NODEDATA d{};
  d.kind = kind;
  plat::copyToField(d.name, 260, display);
  return d;
}

TEST(SettingDeclLists, TypeListKeepsTheBasicTypesFirstThenSortsTheDataTypes) {
  FakeSettingCalls calls;
  calls.dataTypes = {L"zeta_t", L"Alpha_t", L"beta_t"};
  // The nine basic types keep their fixed order; a sort over the whole list would put Alpha_t
  // first and the s types ahead of the u types.
  const std::vector<std::wstring> expected = {L"boolean", L"u8",  L"u16",     L"u32",     L"u64",   L"s8",
                                              L"s16",     L"s32", L"s64",     L"Alpha_t", L"beta_t", L"zeta_t"};
  EXPECT_EQ(SettingTypeList(calls, kSettingCate), expected);
}

TEST(SettingDeclLists, InputTypesAreTheModelsNamesThenAnEmptyEntry) {
  FakeSettingCalls calls;
  // With modules empty the fake returns false, so the list falls back to 14 built-in names plus
  // the empty entry, 15 in total.
  std::vector<std::wstring> list = SettingInputTypeList(calls, kSettingCate);  // the model answered nothing
  ASSERT_EQ(list.size(), 15u);
  EXPECT_EQ(list[2], L"bool");
  EXPECT_EQ(list[13], L"predefine_melody_url");
  EXPECT_EQ(list[14], L"");
  // Names from the model replace the built-in ones by position. Two names change entries 0 and 1,
  // while the length stays 15 and entry 7 is still "enum".
  calls.modules = {L"s0", L"s1"};
  list = SettingInputTypeList(calls, kSettingCate);
  ASSERT_EQ(list.size(), 15u);
  EXPECT_EQ(list[0], L"s0");
  EXPECT_EQ(list[7], L"enum");
}

TEST(SettingDeclLists, DefaultInputTypeOfEachKindOfType) {
  FakeSettingCalls calls;
  calls.typeNodes[L"color_t"] = nodeData(VKT_SETTING_NODE_TYPEDEF, L"numeric color");
  calls.typeNodes[L"mode_e"] = nodeData(VKT_SETTING_NODE_ENUM, L"enum");
  const std::vector<std::wstring> entries = SettingInputTypeList(calls, kSettingCate);
  const struct {
    std::wstring type, text;
    // Expected position in the input type list. An unknown type has the empty text and gets 0, not
    // 14, where the list has its own empty entry.
    int index;
  } table[] = {
      {L"boolean", L"bool", 2}, {L"BOOLEAN", L"bool", 2}, {L"u8", L"numeric", 1}, {L"s64", L"numeric", 1},
      {L"enum", L"enum", 7},    {L"color_t", L"numeric", 1}, {L"mode_e", L"enum", 7}, {L"unknown_t", L"", 0},
  };
  for (const auto& c : table) {
    const std::wstring text = SettingDefaultInputType(calls, kSettingCate, c.type);
    EXPECT_EQ(text, c.text) << c.type;
    EXPECT_EQ(SettingInputTypeIndex(entries, text), c.index) << c.type;
  }
}

TEST(SettingDeclLists, TypeKindDecidesTheUsableDimensions) {
  FakeSettingCalls calls;
  calls.typeNodes[L"cfg_t"] = nodeData(VKT_SETTING_NODE_STRUCT, L"cfg");
  calls.typeNodes[L"mode_e"] = nodeData(VKT_SETTING_NODE_ENUM, L"enum");
  calls.typeNodes[L"color_t"] = nodeData(VKT_SETTING_NODE_TYPEDEF, L"numeric");
  const struct {
    std::wstring type;
    // The u16 row has no entry in typeNodes, so its kind comes from the basic types; the other
    // three come from the records scripted above.
    std::uint32_t kind;
    bool dim1, dim2;
  } table[] = {
      {L"u16", 1, true, true},
      {L"cfg_t", 9, true, false},
      {L"mode_e", 10, false, false},
      {L"color_t", 8, true, true},
  };
  for (const auto& c : table) {
    const std::uint32_t kind = SettingTypeKind(calls, kSettingCate, c.type);
    EXPECT_EQ(kind, c.kind) << c.type;
    EXPECT_EQ(SettingDimensionsOf(kind).dim1, c.dim1) << c.type;
    EXPECT_EQ(SettingDimensionsOf(kind).dim2, c.dim2) << c.type;
  }
}

TEST(SettingDeclLists, DimensionsPassOnlyWhenTheyEvaluateAboveZero) {
  FakeSettingCalls calls;
  // "oops" is left out on purpose: the fake then fails the calculation, and the check reports that
  // with the same message as a result of 0 or below.
  calls.statements = {{L"4", 4}, {L"MAX_N", 3}, {L"0", 0}, {L"-2", -2}};
  const struct {
    std::wstring dim1, dim2, message;
  } table[] = {
      {L"", L"", L""},
      {L"4", L"MAX_N", L""},
      {L"0", L"4", L"The value of Dim 1 fail!"},
      {L"oops", L"", L"The value of Dim 1 fail!"},
      {L"4", L"-2", L"The value of Dim 2 fail!"},
      {L"", L"MAX_N", L""},  // a lone second dimension is checked too, taken only with the first
  };
  for (const auto& c : table) {
    EXPECT_EQ(SettingCheckDimensions(calls, kSettingCate, c.dim1, c.dim2), c.message) << c.dim1 << "/" << c.dim2;
  }
}

// The dialog stand-in: sets each named unit's action (keep-original) or state.
SettingCODialogRunner answer(bool ok, std::map<std::wstring, std::int32_t> actions, bool keep = true,
                             std::map<std::wstring, std::int32_t> states = {}) {
  // Captures by copy, so the runner stays usable after the argument maps are gone. The at() calls
  // throw when an option has no unit, which fails the test instead of passing over a mistyped
  // name.
  return [=](const std::wstring&, MultiCOUnitMap& units, bool& keepOriginal) {
    for (const auto& [o, a] : actions) units.at(o)->action = a;
    for (const auto& [o, s] : states) units.at(o)->state = s;
    // Tells the edit what to go by: true means the units' actions, false their states.
    keepOriginal = keep;
    return ok;
  };
}

TEST(SettingDeclLists, UnitsOfferTheGlobalOptionsAndThoseTheItemUses) {
  FakeSettingCalls calls;
  calls.options = {L"B", L"A"};
  calls.comments = {{L"A", L"option a"}, {L"B", L"option b"}};
  // The text is split at commas and the blank before Z is dropped. B and Z occur once and B2
  // twice, which gives the item counts 1, 1 and 2; A is offered by the project but not used, so it
  // has 0.
  const MultiCOUnitMap units = MakeSettingCOUnits(calls, calls.options, L"B, Z,B2,B2", L"vol");
  // Taken in map order, so the options come out sorted although the project lists B before A.
  std::vector<std::wstring> order;
  for (const auto& [o, u] : units) order.push_back(o);
  EXPECT_EQ(order, (std::vector<std::wstring>{L"A", L"B", L"B2", L"Z"}));
  const struct {
    std::wstring option, description;
    std::int32_t state;
    std::size_t items;
  } table[] = {{L"A", L"option a", 6, 0}, {L"B", L"option b", 0, 1}, {L"B2", L"", 3, 2}, {L"Z", L"", 0, 1}};
  for (const auto& c : table) {
    const _MULTI_CO_UNIT& u = *units.at(c.option);
    EXPECT_EQ(u.description, c.description) << c.option;
    EXPECT_EQ(u.state, c.state) << c.option;
    // The state at the start is kept a second time in originalState, and action 2 is the starting
    // value that asks for no change; in the edit test below 0 adds and 1 removes.
    EXPECT_EQ(u.originalState, c.state) << c.option;
    EXPECT_EQ(u.action, 2) << c.option;
    EXPECT_EQ(u.items.size(), c.items) << c.option;
    EXPECT_EQ(u.baseItems.size(), c.items) << c.option;
  }
}

TEST(SettingDeclLists, CompileOptionEditAppliesTheDialogsAnswer) {
  const struct {
    std::wstring text;
    SettingCODialogRunner run;
    SettingCOEdit result;
    std::wstring after;
  } table[] = {
      // keep-original: A added, B removed
      {L"B,Z", answer(true, {{L"A", 0}, {L"B", 1}}), SettingCOEdit::Changed, L"Z,A"},
      // nothing moved: the text stays as it was, blanks included
      {L"B , Z", answer(true, {}), SettingCOEdit::Unchanged, L"B , Z"},
      {L"B , Z", answer(true, {{L"B", 0}}), SettingCOEdit::Unchanged, L"B , Z"},
      // Cancel changes nothing whatever the units say
      {L"B,Z", answer(false, {{L"A", 0}}), SettingCOEdit::Unchanged, L"B,Z"},
      // only the first of two occurrences goes
      {L"B,Z,B", answer(true, {{L"B", 1}}), SettingCOEdit::Changed, L"Z,B"},
      // keep-original off: the states decide
      {L"B,Z", answer(true, {}, false, {{L"A", 0}, {L"Z", 6}}), SettingCOEdit::Changed, L"B,A"},
      {L"", answer(true, {{L"B", 0}, {L"A", 0}}), SettingCOEdit::Changed, L"A,B"},
  };
  // Each row gets its own fake and a copy of the text, as the edit writes into it. In the first
  // row B is taken out of "B,Z" and A appended, giving "Z,A". In the row with states, B keeps the
  // state it had, A becomes used with 0 and Z unused with 6, giving "B,A". The last row names B
  // first, yet the result is "A,B" because the units are walked in sorted order.
  for (const auto& c : table) {
    FakeSettingCalls calls;
    calls.options = {L"A", L"B"};
    std::wstring text = c.text;
    EXPECT_EQ(EditSettingCompileOptions(calls, c.run, L"vol", text), c.result) << c.text;
    EXPECT_EQ(text, c.after) << c.text;
  }
}

TEST(SettingDeclLists, AnOptionTextOverTheRecordsLengthIsNotTaken) {
  FakeSettingCalls calls;
  // With its digit each option has 601 characters; the two joined by a comma make 1203, and it is
  // this joined text that is refused. The caller's text then stays empty.
  const std::wstring longOption(600, L'X');
  calls.options = {longOption + L"1", longOption + L"2"};
  std::wstring text;
  const auto run = answer(true, {{calls.options[0], 0}, {calls.options[1], 0}});
  EXPECT_EQ(EditSettingCompileOptions(calls, run, L"vol", text), SettingCOEdit::TooLong);
  EXPECT_EQ(text, L"");
}

TEST(SettingDeclLists, ConditionTextOfAnOptionText) {
  EXPECT_EQ(SettingCompileConditionText(L""), L"");
  // A comma separates alternatives joined with ||, and && binds the options within one of them.
  // The pair A&&B gets parentheses around it, the single C does not.
  EXPECT_EQ(SettingCompileConditionText(L"A&&B,C"), L"#if (defined (A) && defined (B)) || defined (C)");
}

}  // namespace
