// The compile-option panel without its window, walked over every host's row:
// the joins and typed statements with each kind's limits and refusal texts,
// the Assigned Result, the rows of a record's base and delta options, and
// what clicks, ">>", "-->" and "<<" change.
// Code under test
#include "ui/logic/compile_option_panel_logic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"

namespace {

using namespace vkt::ui;
using H = CompileOptionHost;

const std::vector<H> kAllHosts = {H::Media, H::StringIds, H::Vdf, H::Theme, H::Third, H::MultiRecord, H::Project};

std::string nameOf(H host) { return plat::toUtf8(CompileOptionKindOf(host).name); }

TEST(CompileOptionPanelLogic, EveryHostHasItsRowInOrder) {
  ASSERT_EQ(CompileOptionKinds().size(), kAllHosts.size());
  for (std::size_t i = 0; i < kAllHosts.size(); ++i) {
    EXPECT_EQ(CompileOptionKinds()[i].host, kAllHosts[i]) << i;
    // Every kind shows the same texts; only the duplicate's caption differs.
    const CompileOptionLimits& l = CompileOptionKinds()[i].limits;
    EXPECT_EQ(std::wstring(l.tooLong), L"Your compile option length > 1024") << nameOf(kAllHosts[i]);
    EXPECT_EQ(std::wstring(l.invalid), L"Invalid characters in compile option statement.") << nameOf(kAllHosts[i]);
  }
}

// ">>" and "-->" over the Assigned rows "A && B" and "C".
TEST(CompileOptionPanelLogic, JoinsAndTypedStatementsFollowEachKindsLimits) {
  const std::wstring x1019(1019, L'X');
  const std::wstring x1023(1023, L'X');
  const std::wstring x1024(1024, L'X');
  struct Case {
    const char* name;
    H host;
    bool typed;
    std::vector<std::wstring> input;  // the selected options, or the statement alone
    std::wstring entry, refusal, caption;
  };
  const std::wstring tooLong = L"Your compile option length > 1024";
  const std::wstring invalid = L"Invalid characters in compile option statement.";
  const std::vector<Case> cases = {
      {"three joined", H::Media, false, {L"A", L"B", L"D"}, L"A && B && D", {}, {}},
      {"one alone", H::StringIds, false, {L"D"}, L"D", {}, {}},
      {"nothing selected", H::Media, false, {}, {}, {}, {}},
      {"media 1,024 fit", H::Media, false, {x1019, L"Y"}, x1019 + L" && Y", {}, {}},
      {"media 1,025 refused", H::Media, false, {x1019, L"YZ"}, {}, tooLong, L"Warning"},
      {"string ids 1,025 refused", H::StringIds, false, {x1024 + L"X"}, {}, tooLong, L"Warning"},
      {"theme 1,025 refused", H::Theme, false, {x1024 + L"X"}, {}, tooLong, L"Warning"},
      {"vdf has no limit", H::Vdf, false, {x1024, L"Y"}, x1024 + L" && Y", {}, {}},
      {"multiple records have no limit", H::MultiRecord, false, {x1024, L"Y"}, x1024 + L" && Y", {}, {}},
      // Third party and project entries travel in 1,024-character fields with their terminator.
      {"third 1,023 fit", H::Third, false, {x1023}, x1023, {}, {}},
      {"third 1,024 refused", H::Third, false, {x1024}, {}, tooLong, L"Warning"},
      {"project 1,023 fit", H::Project, false, {std::wstring(510, L'A'), std::wstring(509, L'C')},
       std::wstring(510, L'A') + L" && " + std::wstring(509, L'C'), {}, {}},
      {"project 1,024 refused", H::Project, false, {std::wstring(510, L'A'), std::wstring(510, L'B')}, {}, tooLong,
       L"Warning"},
      {"duplicate", H::Media, false, {L"C"}, {}, L"C has been in assigned list already.", L"Confirm"},
      {"duplicate joined", H::StringIds, false, {L"A", L"B"}, {}, L"A && B has been in assigned list already.",
       L"Confirm"},
      {"third duplicate warns", H::Third, false, {L"C"}, {}, L"C has been in assigned list already.", L"Warning"},
      {"project duplicate", H::Project, false, {L"C"}, {}, L"C has been in assigned list already.", L"Confirm"},
      {"theme duplicate", H::Theme, false, {L"C"}, {}, L"C has been in assigned list already.", L"Confirm"},
      // The units of the multiple-record dialog decide.
      {"multiple records leave duplicates to the units", H::MultiRecord, false, {L"C"}, L"C", {}, {}},
      {"typed", H::Media, true, {L"FEATURE_X"}, L"FEATURE_X", {}, {}},
      {"typed expression", H::StringIds, true, {L"(A || B) && !C_1"}, L"(A || B) && !C_1", {}, {}},
      {"typed expression media", H::Media, true, {L"!(A || B) && C_1"}, L"!(A || B) && C_1", {}, {}},
      {"typed minus", H::Media, true, {L"A-B"}, {}, invalid, L"Error"},
      {"typed dot", H::Media, true, {L"A.B"}, {}, invalid, L"Error"},
      {"typed equals", H::StringIds, true, {L"A=B"}, {}, invalid, L"Error"},
      {"typed plus", H::Third, true, {L"A+B"}, {}, invalid, L"Error"},
      {"typed duplicate", H::StringIds, true, {L"A && B"}, {}, L"A && B has been in assigned list already.",
       L"Confirm"},
      {"typed duplicate third confirms", H::Third, true, {L"A && B"}, {},
       L"A && B has been in assigned list already.", L"Confirm"},
      {"typed empty", H::Third, true, {L""}, {}, {}, {}},
      {"typed media has no limit", H::Media, true, {x1024}, x1024, {}, {}},
      {"typed third 1,023 fit", H::Third, true, {x1023}, x1023, {}, {}},
      {"typed third 1,024 refused", H::Third, true, {x1024}, {}, tooLong, L"Warning"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CompileOptionPanelLogic logic(c.host);
    logic.SetAssigned({{L"A && B"}, {L"C"}});
    const CompileOptionEntry out = c.typed ? logic.CheckTyped(c.input.front()) : logic.Join(c.input);
    EXPECT_EQ(out.entry, c.entry);
    EXPECT_EQ(out.refusal.text, c.refusal);
    EXPECT_EQ(out.refusal.caption, c.caption);
  }
}

TEST(CompileOptionPanelLogic, AssignedResultPutsEachRowInParentheses) {
  const std::wstring long300(300, L'L');
  struct Case {
    std::vector<std::wstring> rows;
    std::size_t rowChars;
    std::wstring result;
  };
  const std::vector<Case> cases = {
      {{}, 0, L""},
      {{L"A"}, 0, L"(A)"},
      {{L"A && B", L"C"}, 0, L"(A && B) || (C)"},
      {{L"A", L"B && C"}, 256, L"(A) || (B && C)"},
      {{L"A && B && C", L"D"}, 256, L"(A && B && C) || (D)"},
      {{long300, L"D"}, 256, L"(" + std::wstring(256, L'L') + L") || (D)"},
      {{long300}, 0, L"(" + long300 + L")"},
  };
  for (const Case& c : cases) EXPECT_EQ(CompileOptionPanelLogic::ResultOf(c.rows, c.rowChars), c.result) << c.rows.size();
  // The melody and image view, the source view and the multiple-record
  // dialog cut each row to 256 characters; the others show it whole.
  for (H host : kAllHosts) {
    const bool cut = host == H::Media || host == H::Vdf || host == H::Theme || host == H::MultiRecord;
    CompileOptionPanelLogic logic(host);
    logic.SetAssigned({{long300}});
    EXPECT_EQ(logic.CurrentResult().size(), (cut ? 256u : 300u) + 2) << nameOf(host);
  }
}

TEST(CompileOptionPanelLogic, RecordRowsListBaseOptionsThenTheDeltaOnesNotYetListed) {
  struct Case {
    H host;
    bool deltaSide;
    std::vector<CompileOptionRow> rows;
  };
  // Base A, B; delta b, C, C: the media view and the project page list "b"
  // no more (it differs only in case), the others do; the delta "C" comes once.
  const std::vector<Case> cases = {
      {H::StringIds, true, {{L"A", true}, {L"B", true}, {L"b", false}, {L"C", false}}},
      {H::Vdf, true, {{L"A", true}, {L"B", true}, {L"b", false}, {L"C", false}}},
      {H::Media, true, {{L"A", true}, {L"B", true}, {L"C", false}}},
      {H::Project, true, {{L"A", true}, {L"B", true}, {L"C", false}}},
      {H::Media, false, {{L"A", false}, {L"B", false}}},
      {H::StringIds, false, {{L"A", false}, {L"B", false}}},
  };
  for (const Case& c : cases) {
    const CompileOptionPanelLogic logic(c.host);
    EXPECT_EQ(logic.MergeRows({L"A", L"B"}, {L"b", L"C", L"C"}, c.deltaSide), c.rows)
        << nameOf(c.host) << (c.deltaSide ? " delta" : " base");
  }
}

// A host over the Available rows A, B, C and the Assigned rows GREY (grey)
// and OWN; its record takes everything and says so.
struct Host {
  std::vector<std::wstring> taken, givenUp;
  std::vector<CompileOptionRefusal> warned;
  bool editable = true;
  CompileOptionPanelLogic logic;

  explicit Host(H host) : logic(host) {
    CompileOptionHooks hooks;
    hooks.describe = [](const std::wstring& option) { return L"about " + option; };
    hooks.editable = [this] { return editable; };
    hooks.take = [this](const std::wstring& entry) {
      taken.push_back(entry);
      return OptionTake::Taken;
    };
    hooks.giveUp = [this](const std::wstring& entry) {
      givenUp.push_back(entry);
      return OptionGiveUp::Removed;
    };
    hooks.warn = [this](const CompileOptionRefusal& r) { warned.push_back(r); };
    logic.SetHooks(std::move(hooks));
    logic.SetAvailable({L"A", L"B", L"C"});
    logic.SetAssigned({{L"GREY", true}, {L"OWN", false}});
  }
};

TEST(CompileOptionPanelLogic, EveryHostAssignsTheSelectedOptionsAndShowsTheResult) {
  for (H host : kAllHosts) {
    SCOPED_TRACE(nameOf(host));
    Host h(host);
    h.logic.ClickAvailable(2);
    EXPECT_TRUE(h.logic.AssignEnabled());
    EXPECT_FALSE(h.logic.RemoveEnabled());
    EXPECT_EQ(h.logic.Description(), L"about C");
    const OptionPanelChanges c = h.logic.Assign({2, 0});
    ASSERT_TRUE(c.added);
    EXPECT_EQ(c.added->text, L"A && C");
    EXPECT_EQ(h.taken, std::vector<std::wstring>{L"A && C"});
    EXPECT_TRUE(c.resultChanged);
    EXPECT_EQ(h.logic.Result(), L"(GREY) || (OWN) || (A && C)");
    // The project page keeps the last click's description; the others empty it.
    EXPECT_EQ(h.logic.Description(), host == H::Project ? L"about C" : L"");
    const bool reselects = host == H::StringIds || host == H::Third || host == H::Project;
    EXPECT_EQ(c.selectAvailable, reselects ? std::optional<int>(2) : std::nullopt);
    // The second time the entry is a duplicate (the multiple-record dialog's units decide it).
    if (host != H::MultiRecord) {
      EXPECT_FALSE(h.logic.Assign({0, 2}).added);
      ASSERT_EQ(h.warned.size(), 1u);
      EXPECT_EQ(h.warned[0].text, L"A && C has been in assigned list already.");
    }
  }
}

TEST(CompileOptionPanelLogic, GreyRowsAndReadOnlyRecordsKeepBothButtonsOff) {
  for (H host : kAllHosts) {
    SCOPED_TRACE(nameOf(host));
    Host h(host);
    h.logic.ClickAssigned(1);
    EXPECT_FALSE(h.logic.AssignEnabled());
    EXPECT_TRUE(h.logic.RemoveEnabled());
    // A grey row is fixed, except in the multiple-record dialog (some records carry it).
    h.logic.ClickAssigned(0);
    EXPECT_EQ(h.logic.RemoveEnabled(), host == H::MultiRecord);
    EXPECT_EQ(h.logic.Description(), L"about GREY");
    h.editable = false;
    h.logic.ClickAvailable(0);
    EXPECT_FALSE(h.logic.AssignEnabled());
    h.logic.ClickAssigned(1);
    EXPECT_FALSE(h.logic.RemoveEnabled());
  }
}

TEST(CompileOptionPanelLogic, AClickBesideTheRowsFollowsTheHostsRule) {
  struct Case {
    H host;
    bool assigned;  // which list
    std::optional<bool> assign, remove;
  };
  const std::vector<Case> cases = {
      {H::Media, false, std::nullopt, std::nullopt},
      {H::Theme, false, std::nullopt, std::nullopt},
      {H::Theme, true, false, false},
      {H::Vdf, true, std::nullopt, std::nullopt},
      {H::MultiRecord, false, true, false},
      {H::MultiRecord, true, false, true},
  };
  for (const Case& c : cases) {
    Host h(c.host);
    const OptionPanelChanges changes = c.assigned ? h.logic.ClickAssigned(-1) : h.logic.ClickAvailable(-1);
    EXPECT_EQ(changes.assignEnabled, c.assign) << nameOf(c.host) << c.assigned;
    EXPECT_EQ(changes.removeEnabled, c.remove) << nameOf(c.host) << c.assigned;
    EXPECT_FALSE(changes.description) << nameOf(c.host);
  }
}

TEST(CompileOptionPanelLogic, RemovingTheLastRowSelectsAsTheHostDoes) {
  struct Case {
    H host;
    std::optional<int> selected;
  };
  // The project page steps back to the row before; the views select the
  // row now at the index (none past the end); the source view and the
  // multiple-record dialog select nothing.
  const std::vector<Case> cases = {{H::Media, std::nullopt}, {H::Third, std::nullopt}, {H::Project, 0},
                                   {H::MultiRecord, std::nullopt}, {H::Vdf, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(nameOf(c.host));
    Host h(c.host);
    h.logic.ClickAssigned(1);
    const OptionPanelChanges changes = h.logic.Remove(1);
    EXPECT_EQ(changes.erasedRow, 1);
    EXPECT_EQ(h.givenUp, std::vector<std::wstring>{L"OWN"});
    EXPECT_EQ(changes.selectAssigned, c.selected);
    EXPECT_EQ(h.logic.Result(), L"(GREY)");
  }
  // The source view removes the selected row, never a grey one.
  Host vdf(H::Vdf);
  EXPECT_EQ(vdf.logic.Remove(0).erasedRow, -1);
  EXPECT_TRUE(vdf.givenUp.empty());
  // Removing the first of two rows selects the row that moved up.
  Host media(H::Media);
  media.logic.SetAssigned({{L"X"}, {L"Y"}});
  media.logic.ClickAssigned(0);
  EXPECT_EQ(media.logic.Remove().selectAssigned, 0);
  // A row the record keeps (the multiple-record dialog's base option of a
  // delta project) comes back at the end with its grey flag from the host.
  Host kept(H::MultiRecord);
  CompileOptionHooks keepAll;
  keepAll.giveUp = [](const std::wstring&) { return OptionGiveUp::Kept; };
  keepAll.grey = [](const std::wstring& entry) { return entry == L"GREY"; };
  kept.logic.SetHooks(keepAll);
  kept.logic.ClickAssigned(0);
  const OptionPanelChanges back = kept.logic.Remove();
  EXPECT_EQ(back.erasedRow, 0);
  EXPECT_EQ(back.added, (std::optional<CompileOptionRow>{{L"GREY", true}}));
  EXPECT_EQ(kept.logic.Assigned(), (std::vector<CompileOptionRow>{{L"OWN", false}, {L"GREY", true}}));
  EXPECT_EQ(kept.logic.AssignedRow(), -1);
  // The project page disables "<<" once nothing is left.
  Host project(H::Project);
  project.logic.SetAssigned({{L"ONLY"}});
  project.logic.ClickAssigned(0);
  EXPECT_TRUE(project.logic.RemoveEnabled());
  project.logic.Remove();
  EXPECT_FALSE(project.logic.RemoveEnabled());
}

TEST(CompileOptionPanelLogic, TypedStatementsGoInWhereTheKindHasThem) {
  for (H host : kAllHosts) {
    SCOPED_TRACE(nameOf(host));
    Host h(host);
    const OptionPanelChanges c = h.logic.AssignTyped(L"FEATURE_X");
    const bool typed = host == H::Media || host == H::StringIds || host == H::Third;
    EXPECT_EQ(c.added.has_value(), typed);
    EXPECT_EQ(c.statementCleared, typed);
    if (!typed) continue;
    EXPECT_EQ(h.logic.Result(), L"(GREY) || (OWN) || (FEATURE_X)");
    // The third party view selects every Available row when none was clicked.
    EXPECT_EQ(c.selectAvailable, host == H::Third ? std::optional<int>(-1) : std::nullopt);
    // The String ID Manager keeps the description.
    EXPECT_EQ(c.description.has_value(), host != H::StringIds);
  }
}

TEST(CompileOptionPanelLogic, ARefusedEntryChangesNoRow) {
  // The record refuses (the host said why), or the units call it a duplicate.
  Host h(H::MultiRecord);
  CompileOptionHooks hooks;
  hooks.take = [](const std::wstring& entry) { return entry == L"A" ? OptionTake::Duplicate : OptionTake::Refused; };
  hooks.warn = [&h](const CompileOptionRefusal& r) { h.warned.push_back(r); };
  h.logic.SetHooks(hooks);
  h.logic.ClickAvailable(0);
  EXPECT_FALSE(h.logic.Assign({0}).added);
  EXPECT_EQ(h.warned, (std::vector<CompileOptionRefusal>{{L"A has been in assigned list already.", L"Confirm"}}));
  EXPECT_FALSE(h.logic.Assign({1}).added);
  EXPECT_EQ(h.warned.size(), 1u);
  EXPECT_EQ(h.logic.AssignedTexts(), (std::vector<std::wstring>{L"GREY", L"OWN"}));
  // An option some records carry, assigned to all, takes its row's place at the end.
  Host all(H::MultiRecord);
  all.logic.SetAvailable({L"GREY"});
  all.logic.ClickAvailable(0);
  const OptionPanelChanges c = all.logic.Assign({0});
  EXPECT_EQ(c.erasedRow, 0);
  EXPECT_EQ(all.logic.AssignedTexts(), (std::vector<std::wstring>{L"OWN", L"GREY"}));
}

}  // namespace
