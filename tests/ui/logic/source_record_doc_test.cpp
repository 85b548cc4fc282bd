// The record document of the VDF and theme editors without windows: change
// entries, states and lists, texts and the save over the example's items,
// the theme save's customer items, the monitor pass and the single build's
// context.
#include "ui/logic/source_record_doc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "demo_solution.h"
#include "model/core/vkt_command_words.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/forwarding_root.h"
#include "support/recording_root.h"
#include "support/temp_dir.h"
#include "ui/logic/solution_handle.h"

namespace {

using namespace vkt::ui;

const std::wstring kVdfItem = L"\\Solution\\system\\global\\vdd\\vdf_list";
const std::wstring kRsItem = L"\\Solution\\default\\Common\\theme\\rs_list";
const std::wstring kGoldRs = L"\\Solution\\Gold\\Common\\theme\\rs_list";

SourceDocRecord baseRecord(const std::wstring& id) {
  SourceDocRecord r;
  r.id = id;
  r.baseFile = L"/r/" + id + L".vdf";
  r.baseHeader = L"/r/" + id + L".h";
  return r;
}

SourceDocRecord deltaRecord(const std::wstring& id) {
  SourceDocRecord r;
  r.id = id;
  r.deltaFile = L"/d/" + id + L".vdf";
  r.deltaHeader = L"/d/" + id + L".h";
  return r;
}

// A document holding the base records B and D with no change recorded.
CSourceRecordDoc withBD(Side mode) {
  CSourceRecordDoc doc(SourceDocKind::Vdd);
  doc.AddRecord({}, Side::Base, baseRecord(L"B"));
  doc.AddRecord({}, Side::Base, baseRecord(L"D"));
  doc.SetProjectMode(mode);
  doc.ClearChanges();
  doc.ClearMarks();
  return doc;
}

TEST(SourceRecordDoc, ChangeEntriesOfEachEdit) {
  struct Case {
    const char* name;
    Side mode;
    std::function<bool(CSourceRecordDoc&, std::wstring&)> act;
    bool ok;
    std::vector<SourceChange> entries;
    std::wstring error;
  };
  const std::vector<Case> cases = {
      {"base C goes after B", Side::Base, [](CSourceRecordDoc& d, std::wstring&) { return d.AddRecord(L"B", Side::Base, baseRecord(L"C")); },
       true,
       {{SRC_ACT_ADD_AFTER, L"B", L"C", Side::Base}, {SRC_ACT_FILE, L"C", L"/r/C.vdf", Side::Base}, {SRC_ACT_HEADER, L"C", L"/r/C.h", Side::Base}},
       {}},
      {"base A goes first, before B", Side::Base,
       [](CSourceRecordDoc& d, std::wstring&) { return d.AddRecord({}, Side::Base, baseRecord(L"A")); }, true,
       {{SRC_ACT_ADD_BEFORE, L"B", L"A", Side::Base}, {SRC_ACT_FILE, L"A", L"/r/A.vdf", Side::Base}, {SRC_ACT_HEADER, L"A", L"/r/A.h", Side::Base}},
       {}},
      {"a pure delta anchored at B moves after it", Side::Delta,
       [](CSourceRecordDoc& d, std::wstring&) { return d.AddRecord(L"B", Side::Delta, deltaRecord(L"C")); }, true,
       {{SRC_ACT_ADD_AFTER, L"B", L"C", Side::Delta},
        {SRC_ACT_FILE, L"C", L"/d/C.vdf", Side::Delta},
        {SRC_ACT_HEADER, L"C", L"/d/C.h", Side::Delta},
        {SRC_ACT_MOVE, L"C", L"B", Side::Delta}},
       {}},
      {"a delta over B tells its files", Side::Delta,
       [](CSourceRecordDoc& d, std::wstring&) { return d.AddRecord(L"B", Side::Delta, deltaRecord(L"B")); }, true,
       {{SRC_ACT_FILE, L"B", L"/d/B.vdf", Side::Delta}, {SRC_ACT_HEADER, L"B", L"/d/B.h", Side::Delta}}, {}},
      {"a base record already there is refused", Side::Base,
       [](CSourceRecordDoc& d, std::wstring&) { return d.AddRecord({}, Side::Base, baseRecord(L"B")); }, false, {}, {}},
      {"removing an option not in the list is still sent", Side::Base,
       [](CSourceRecordDoc& d, std::wstring& e) { return d.ChangeRecord(L"B", Side::Base, SRC_CHANGE_REMOVE_OPTION, L"X", false, &e); },
       true, {{SRC_ACT_REMOVE_OPTION, L"B", L"X", Side::Base}}, {}},
      {"renaming onto another record's ID is refused", Side::Base,
       [](CSourceRecordDoc& d, std::wstring& e) { return d.ChangeRecord(L"B", Side::Base, SRC_CHANGE_RENAME, L"D", false, &e); },
       false, {}, L"ID existed!"},
      {"a file name longer than the entry is refused", Side::Base,
       [](CSourceRecordDoc& d, std::wstring& e) {
         return d.ChangeRecord(L"B", Side::Base, SRC_CHANGE_FILE, std::wstring(256, L'f'), false, &e);
       },
       false, {}, L"The text is too long (at most 255 characters):\n\n" + std::wstring(256, L'f')},
      {"disable and enable carry no side", Side::Delta,
       [](CSourceRecordDoc& d, std::wstring&) { return d.DisableBase(L"B") && d.EnableBase(L"B"); }, true,
       {{SRC_ACT_DISABLE, L"B", L"", std::nullopt}, {SRC_ACT_ENABLE, L"B", L"", std::nullopt}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSourceRecordDoc doc = withBD(c.mode);
    std::wstring error;
    EXPECT_EQ(c.act(doc, error), c.ok);
    EXPECT_EQ(doc.Changes(), c.entries);
    EXPECT_EQ(error, c.error);
  }

  CSourceRecordDoc empty(SourceDocKind::Vdd);
  ASSERT_TRUE(empty.AddRecord({}, Side::Base, baseRecord(L"A")));
  EXPECT_EQ(empty.Changes().front(), (SourceChange{SRC_ACT_ADD_BEFORE, L"", L"A", Side::Base}));

  // The theme entry's value holds an absolute name of 1,023 units.
  CSourceRecordDoc theme(SourceDocKind::Theme);
  ASSERT_TRUE(theme.AddRecord({}, Side::Base, baseRecord(L"R")));
  EXPECT_TRUE(theme.ChangeRecord(L"R", Side::Base, SRC_CHANGE_FILE, std::wstring(1023, L'f')));
  EXPECT_FALSE(theme.ChangeRecord(L"R", Side::Base, SRC_CHANGE_FILE, std::wstring(1024, L'f')));

  // A theme's customize side changes only the records of its base file: a
  // record of its own would be placed nowhere by the save, so its add is
  // refused by name with no entry; a customization of a base record goes.
  theme.SetProjectMode(Side::Delta);
  theme.ClearChanges();
  std::wstring refusal;
  EXPECT_FALSE(theme.AddRecord(L"R", Side::Delta, deltaRecord(L"OWN"), &refusal));
  EXPECT_EQ(refusal, ThemeCustomizeAddRefusal(L"OWN"));
  EXPECT_EQ(theme.Find(L"OWN"), nullptr);
  EXPECT_TRUE(theme.Changes().empty());
  EXPECT_TRUE(theme.AddRecord(L"R", Side::Delta, deltaRecord(L"R"), &refusal));
  EXPECT_FALSE(theme.Changes().empty());
}

TEST(SourceRecordDoc, StatesListsAndFilter) {
  CSourceRecordDoc doc = withBD(Side::Delta);
  ASSERT_TRUE(doc.AddRecord(L"B", Side::Delta, deltaRecord(L"XABCY")));  // pure delta
  ASSERT_TRUE(doc.AddRecord(L"D", Side::Delta, deltaRecord(L"D")));      // delta over D
  SourceDocRecord e = baseRecord(L"E");
  doc.SetProjectMode(Side::Base);
  ASSERT_TRUE(doc.AddRecord({}, Side::Base, e));
  doc.SetProjectMode(Side::Delta);
  ASSERT_TRUE(doc.DisableBase(L"E"));
  EXPECT_EQ(doc.GetRecordState(L"none"), SRC_STATE_UNKNOWN);
  EXPECT_EQ(doc.GetRecordState(L"E"), SRC_STATE_DISABLED);
  EXPECT_EQ(doc.GetRecordState(L"D"), SRC_STATE_DELTA_ON_BASE);
  EXPECT_EQ(doc.GetRecordState(L"XABCY"), SRC_STATE_PURE_DELTA);
  EXPECT_EQ(doc.GetRecordState(L"B"), SRC_STATE_BASE);

  auto list = [&](Side kind, const std::wstring& filter) {
    std::vector<SourceListEntry> out;
    EXPECT_TRUE(doc.ListRecords(kind, filter, out));
    std::vector<std::pair<std::wstring, int>> pairs;
    for (const auto& entry : out) pairs.emplace_back(entry.name, entry.state);
    return pairs;
  };
  using P = std::vector<std::pair<std::wstring, int>>;
  // E took its sorted place before XABCY, which was moved after its anchor B.
  EXPECT_EQ(list(Side::Base, {}), (P{{L"B", 1}, {L"E", 1}, {L"D", 1}}));
  EXPECT_EQ(list(Side::Delta, {}), (P{{L"E", 6}, {L"XABCY", 5}, {L"D", 3}}));
  EXPECT_EQ(list(Side::Active, {}), (P{{L"B", 1}, {L"XABCY", 5}, {L"D", 3}}));
  EXPECT_EQ(list(Side::Active, L"abc"), (P{{L"XABCY", 5}}));
  EXPECT_EQ(list(Side::Active, L"*"), (P{{L"XABCY", 5}, {L"D", 3}}));
  doc.ClearMarks();
  EXPECT_TRUE(list(Side::Active, L"*").empty());
  std::vector<SourceListEntry> none;
  EXPECT_FALSE(doc.ListRecords(Side::Both, {}, none));

  // Deleting the delta side of D leaves its base record; a base record has
  // no delta side to delete.
  EXPECT_TRUE(doc.DeleteRecord(L"D", Side::Delta));
  EXPECT_EQ(doc.GetRecordState(L"D"), SRC_STATE_BASE);
  std::vector<std::wstring> options;
  EXPECT_TRUE(doc.GetRecordCOs(L"D", Side::Delta, options));
  EXPECT_TRUE(options.empty());
  EXPECT_FALSE(doc.DeleteRecord(L"B", Side::Delta));
  EXPECT_FALSE(doc.DeleteRecord(L"E", Side::Delta));
  EXPECT_TRUE(doc.DeleteRecord(L"XABCY", Side::Delta));
  EXPECT_EQ(doc.GetRecordState(L"XABCY"), SRC_STATE_UNKNOWN);
}

// The example opened through a recording root in front of the real model.
struct Demo {
  vkt_test::TempDir dir;
  std::wstring solution = vkt_ui_test::copyDemo(dir);
  vkt_test::ForwardingRoot root{solution};
  std::wstring folder = plat::toNativeSeparators(solution.substr(0, solution.rfind(L'/')));
  CXResBase* node() { return Solution_rootNode(&root); }
};

TEST(SourceRecordDoc, SaveWritesChangedTextsThenSendsListAndSave) {
  Demo demo;
  ASSERT_TRUE(demo.root.Opened());
  CSourceRecordDoc doc(SourceDocKind::Vdd);
  doc.SetNodePath(kVdfItem);
  doc.ReadModes();
  EXPECT_EQ(doc.GetProjectMode(), Side::Base);
  ASSERT_TRUE(doc.LoadRecords(demo.node()));
  ASSERT_EQ(doc.Records().size(), 1u);
  const SourceDocRecord& rec = doc.Records().front();
  EXPECT_EQ(rec.id, L"VDD_DEMO_MAIN");
  EXPECT_EQ(rec.baseOptions, std::vector<std::wstring>{L"VKT_DEMO_VDF_PARSER"});
  const std::wstring file = plat::toNativeSeparators(rec.baseFile);
  std::string original;
  ASSERT_TRUE(plat::readFile(file, original));

  // The file's own bytes: nothing cached, nothing written, no longer watched.
  std::string text;
  ASSERT_TRUE(doc.LoadText(L"VDD_DEMO_MAIN", Side::Base, text, false));
  EXPECT_EQ(text, original);
  EXPECT_NE(doc.Records().front().fileTime, 0);
  ASSERT_TRUE(doc.StoreText(L"VDD_DEMO_MAIN", Side::Base, original));
  EXPECT_FALSE(doc.Records().front().text.has_value());
  EXPECT_EQ(doc.Records().front().fileTime, 0);

  // An unwritable file: the save fails naming it and keeps the edit.
  ASSERT_TRUE(doc.StoreText(L"VDD_DEMO_MAIN", Side::Base, "changed\r\n"));
  ASSERT_TRUE(doc.ChangeRecord(L"VDD_DEMO_MAIN", Side::Base, SRC_CHANGE_ADD_OPTION, L"OPT_NEW"));
  plat::setWriteFaultForTesting([&](std::wstring_view p) { return plat::isSamePath(p, file); });
  std::wstring error;
  EXPECT_FALSE(doc.Save(demo.node(), &error));
  plat::setWriteFaultForTesting(nullptr);
  EXPECT_NE(error.find(rec.baseFile), std::wstring::npos);
  EXPECT_EQ(doc.Records().front().text, std::optional<std::string>("changed\r\n"));
  EXPECT_TRUE(doc.IsRecordModified(L"VDD_DEMO_MAIN"));

  // A failing sync keeps the list and the marks (the text is on disk now).
  demo.root.clearSent();
  demo.root.fail = [](const _VKT_CMD_REQUEST& r) { return (r.command & 0xFFFF) == 0x0008; };
  EXPECT_FALSE(doc.Save(demo.node(), &error));
  demo.root.fail = nullptr;
  EXPECT_EQ(doc.Changes().size(), 1u);
  EXPECT_TRUE(doc.IsRecordModified(L"VDD_DEMO_MAIN"));

  demo.root.clearSent();
  ASSERT_TRUE(doc.Save(demo.node(), &error));
  EXPECT_EQ(demo.root.codes(), (std::vector<std::uint32_t>{0x0008, 0x0002}));
  EXPECT_EQ(demo.root.sent[0].word(), 0x05070008u);
  EXPECT_TRUE(doc.Changes().empty());
  EXPECT_FALSE(doc.IsRecordModified(L"VDD_DEMO_MAIN"));
  std::string now;
  ASSERT_TRUE(plat::readFile(file, now));
  EXPECT_EQ(now, "changed\r\n");

  // An emptied text is written too, and a missing file takes its text.
  ASSERT_TRUE(doc.StoreText(L"VDD_DEMO_MAIN", Side::Base, ""));
  ASSERT_TRUE(doc.Save(demo.node(), &error));
  ASSERT_TRUE(plat::readFile(file, now));
  EXPECT_EQ(now, "");
  ASSERT_TRUE(plat::removeFile(file));
  ASSERT_TRUE(doc.LoadText(L"VDD_DEMO_MAIN", Side::Base, text, true));
  EXPECT_EQ(text, "");
  ASSERT_TRUE(doc.StoreText(L"VDD_DEMO_MAIN", Side::Base, "new"));
  ASSERT_TRUE(doc.Save(demo.node(), &error));
  ASSERT_TRUE(plat::readFile(file, now));
  EXPECT_EQ(now, "new");

  // The option reached the item: a fresh document reads it.
  CSourceRecordDoc again(SourceDocKind::Vdd);
  again.SetNodePath(kVdfItem);
  ASSERT_TRUE(again.LoadRecords(demo.node()));
  const std::vector<std::wstring>& saved = again.Records().front().baseOptions;
  EXPECT_EQ(saved.size(), 2u);
  EXPECT_NE(std::find(saved.begin(), saved.end(), L"OPT_NEW"), saved.end());
}

TEST(SourceRecordDoc, ThemeSaveReachesCustomerItemsOnce) {
  Demo demo;
  ASSERT_TRUE(demo.root.Opened());
  // The example's customer group Gold gets a stand-in item of the same name.
  auto forward = demo.root.script;
  bool goldFails = true;
  std::vector<std::uint32_t> goldCodes;
  demo.root.script = [&](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t size) -> VKT_RESULT {
    if (plat::fromField(r.nodePath, 260) == kGoldRs) {
      goldCodes.push_back(r.command & 0xFFFF);
      if ((r.command & 0xFFFF) == 0x0008 && goldFails && r.mode2 != VKT_SYNC_FOLLOWS_BASE_CHECK)
        return VKT_ERR_UNSUCCESSFUL;
      return VKT_SUCCESS;
    }
    return forward(r, reply, size);
  };
  CSourceRecordDoc doc(SourceDocKind::Theme);
  doc.SetNodePath(kRsItem);
  doc.ReadModeFromNodePath();
  EXPECT_EQ(doc.GetProjectMode(), Side::Base);
  ASSERT_TRUE(doc.LoadRecords(demo.node()));
  ASSERT_EQ(doc.Records().size(), 1u);
  EXPECT_EQ(doc.Records().front().parent, L"default");
  ASSERT_TRUE(doc.ChangeRecord(L"RS_DEMO_MAIN", Side::Base, SRC_CHANGE_ADD_OPTION, L"OPT_T"));

  std::vector<std::wstring> told;
  doc.onCustomerSynced = [&](const std::wstring& path, const std::vector<SourceChange>&) { told.push_back(path); };
  demo.root.clearSent();
  std::wstring error;
  EXPECT_FALSE(doc.Save(demo.node(), &error));
  EXPECT_NE(error.find(kGoldRs), std::wstring::npos);
  // Gold said first it would follow (its check), then failed its list.
  EXPECT_EQ(demo.root.pathsOf(0x0008), (std::vector<std::wstring>{kGoldRs, kRsItem, kGoldRs}));
  EXPECT_TRUE(doc.HasPendingCustomerItems());

  // The retry sends the list only to the item that did not take it.
  goldFails = false;
  demo.root.clearSent();
  ASSERT_TRUE(doc.Save(demo.node(), &error));
  EXPECT_EQ(demo.root.pathsOf(0x0008), (std::vector<std::wstring>{kGoldRs}));
  EXPECT_EQ(told, (std::vector<std::wstring>{kGoldRs}));
  EXPECT_TRUE(doc.Changes().empty());
  EXPECT_FALSE(doc.HasPendingCustomerItems());
}

TEST(SourceRecordDoc, MonitorAsksOnceForAnOutsideChange) {
  vkt_test::TempDir dir;
  const std::wstring base = dir.path() + L"/b.vdf";
  const std::wstring delta = dir.path() + L"/d.vdf";
  for (const auto& f : {base, delta}) ASSERT_TRUE(plat::writeFileAtomic(f, "x"));
  std::map<std::wstring, std::int64_t> times{{base, 100}, {delta, 200}};

  CSourceRecordDoc doc(SourceDocKind::Vdd);
  SourceDocRecord r = baseRecord(L"R");
  r.baseFile = base;
  ASSERT_TRUE(doc.AddRecord({}, Side::Base, r));
  std::vector<std::wstring> asked, reloaded;
  bool answer = false;
  MonitorHooks hooks{[&](const std::wstring& p) -> std::optional<std::int64_t> {
                       auto it = times.find(p);
                       if (it == times.end()) return std::nullopt;
                       return it->second;
                     },
                     [&](const std::wstring& id, const std::wstring& file) {
                       asked.push_back(MonitorQuestion(id, file));
                       return answer;
                     },
                     [&](const std::wstring& id) { reloaded.push_back(id); }};
  std::string text;
  ASSERT_TRUE(doc.LoadText(L"R", Side::Base, text, true));
  const_cast<SourceDocRecord*>(doc.Find(L"R"))->fileTime = 100;  // what the fake stat says
  MonitorPass(doc, hooks);
  EXPECT_TRUE(asked.empty());  // same second
  times[base] = 101;
  MonitorPass(doc, hooks);
  MonitorPass(doc, hooks);
  ASSERT_EQ(asked.size(), 1u);  // No: not asked again
  EXPECT_EQ(asked[0], L"ID: R\n" + base + L" has been modified.\n\nDo you want to reload this file?");
  EXPECT_TRUE(reloaded.empty());

  // Read again and answered Yes: the cached text goes and the view reloads.
  ASSERT_TRUE(doc.StoreText(L"R", Side::Base, "edited"));
  const_cast<SourceDocRecord*>(doc.Find(L"R"))->fileTime = 50;
  answer = true;
  MonitorPass(doc, hooks);
  EXPECT_EQ(reloaded, std::vector<std::wstring>{L"R"});
  EXPECT_FALSE(doc.Find(L"R")->text.has_value());

  // A deleted file asks nothing.
  const_cast<SourceDocRecord*>(doc.Find(L"R"))->fileTime = 50;
  times.erase(base);
  asked.clear();
  MonitorPass(doc, hooks);
  EXPECT_TRUE(asked.empty());

  // In delta mode reading the base text does not watch the record.
  CSourceRecordDoc deltaDoc(SourceDocKind::Vdd);
  SourceDocRecord d = baseRecord(L"D");
  d.baseFile = base;
  ASSERT_TRUE(deltaDoc.AddRecord({}, Side::Base, d));
  deltaDoc.SetProjectMode(Side::Delta);
  ASSERT_TRUE(plat::writeFileAtomic(base, "x"));
  ASSERT_TRUE(deltaDoc.LoadText(L"D", Side::Base, text, true));
  EXPECT_EQ(deltaDoc.Find(L"D")->fileTime, 0);

  // A saved record is no longer watched.
  ASSERT_TRUE(doc.StoreText(L"R", Side::Base, "saved"));
  ASSERT_TRUE(doc.WriteTexts());
  EXPECT_EQ(doc.Find(L"R")->fileTime, 0);
}

TEST(SourceRecordDoc, BuildOneContext) {
  _VKT_BUILD_CONTEXT context;
  FillBuildOneContext(context, L"VDF.CUS", L"VDD_DEMO_MAIN");
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&context);
  std::uint32_t first = 0, second = 0;
  std::memcpy(&first, bytes, 4);
  std::memcpy(&second, bytes + 4, 4);
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(second, 1u);
  EXPECT_EQ(plat::fromField(context.vdfCusName, 512), L"VDF.CUS");
  EXPECT_EQ(plat::fromField(reinterpret_cast<const WCHAR*>(bytes + 16916), 256), L"VDD_DEMO_MAIN");
  EXPECT_EQ(plat::fromField(context.nodePath, 260), L"");
  EXPECT_STREQ(BuildOneTextsOf(SourceDocKind::Theme).failed, L"Generate one Theme failed !\r\n");
}

}  // namespace

namespace {

struct PaneRecorder : vkt::ui::IMessageTarget, vkt::ui::IProgressTarget {
  std::vector<std::wstring> lines;
  int done = -1;
  void postClear() override { lines.push_back(L"clear"); }
  void postAppend(const std::wstring& t, bool) override { lines.push_back(t); }
  void postText(const std::optional<std::wstring>&) override {}
  void postDone(int s) override { done = s; }
  void postCancel() override {}
};

TEST(SourceRecordDoc, BuildOneWorkerReportsAroundTheOneCommand) {
  using namespace vkt::ui;
  struct Case {
    SourceDocKind kind;
    VKT_RESULT answer;
    std::size_t sent;
    std::wstring result;
    int code;
  };
  const std::vector<Case> cases = {
      {SourceDocKind::Vdd, VKT_SUCCESS, 1, L"Generate one VDD succeeded !\r\n", 0},
      {SourceDocKind::Vdd, VKT_ERR_UNSUCCESSFUL, 1, L"Generate one VDD failed !\r\n", -1},
      {SourceDocKind::Theme, VKT_SUCCESS, 0, L"Generate one Theme failed !\r\n", -1},
  };
  for (const Case& c : cases) {
    auto* root = new vkt_test::RecordingRoot;
    root->script = [&](const _VKT_CMD_REQUEST&, std::uint8_t*, std::uint32_t) { return c.answer; };
    AdoptSolutionHandle(root);
    PaneRecorder rec;
    ProgressThreadParam param{&rec, &rec};
    _VKT_BUILD_CONTEXT context;
    FillBuildOneContext(context, L"VDF.CUS", L"VDD_DEMO_MAIN");
    EXPECT_EQ(BuildOneWorker(&param, c.kind, context), c.code);
    ASSERT_EQ(root->sent.size(), c.sent);
    if (c.sent == 1) {
      EXPECT_EQ(root->sent[0].word(), 0x03000054u);
      EXPECT_EQ(root->sent[0].argText(16916), L"VDD_DEMO_MAIN");
    }
    ASSERT_EQ(rec.lines.size(), 3u);
    EXPECT_EQ(rec.lines[0], BuildOneTextsOf(c.kind).banner);
    EXPECT_EQ(rec.lines[1], L"Generating ...\r\n");
    EXPECT_EQ(rec.lines[2], c.result);
    EXPECT_EQ(rec.done, 1);
    ReleaseSolutionHandle();
  }
}

}  // namespace

namespace {

TEST(SourceRecordDoc, CompileOptionExpressionsAndMultipleEditStates) {
  using namespace vkt::ui;
  // Three records, two carrying X in their base lists; the third in its
  // delta list only (delta project).
  CSourceRecordDoc doc(SourceDocKind::Vdd);
  for (const wchar_t* id : {L"R1", L"R2", L"R3"}) {
    SourceDocRecord r;
    r.id = id;
    r.baseFile = L"/f";
    ASSERT_TRUE(doc.AddRecord({}, Side::Base, r));
    if (std::wstring(id) != L"R3") {
      ASSERT_TRUE(doc.ChangeRecord(id, Side::Base, SRC_CHANGE_ADD_OPTION, L"X"));
    }
  }
  const std::deque<std::wstring> ids{L"R1", L"R2", L"R3"};
  MultiCOUnitMap units;
  BuildMultiEditUnits(doc, {L"P"}, ids, nullptr, units);
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units.at(L"X")->state, 3);
  EXPECT_EQ(units.at(L"P")->state, 6);
  EXPECT_EQ(units.at(L"X")->baseItems.size(), 2u);

  doc.SetProjectMode(Side::Delta);
  ASSERT_TRUE(doc.AddRecord(L"R3", Side::Delta, deltaRecord(L"R3")));
  ASSERT_TRUE(doc.ChangeRecord(L"R3", Side::Delta, SRC_CHANGE_ADD_OPTION, L"X"));
  MultiCOUnitMap deltaUnits;
  BuildMultiEditUnits(doc, {}, ids, nullptr, deltaUnits);
  EXPECT_EQ(deltaUnits.at(L"X")->state, 2);

  // Assigning P to all adds it where it is missing; removing X in a delta
  // project takes it from the delta lists only.
  units.at(L"P")->action = 0;
  units.at(L"X")->action = 1;
  doc.SetProjectMode(Side::Delta);
  const std::vector<MultiEditChange> changes = MultiEditChanges(doc, units, ids, true);
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes[0].kind, SRC_CHANGE_ADD_OPTION);
  EXPECT_EQ(changes[3].id, L"R3");
  EXPECT_EQ(changes[3].kind, SRC_CHANGE_REMOVE_OPTION);
}

}  // namespace

namespace {

TEST(SourceRecordDoc, StudioProjectRecordsListTheirCodeFiles) {
  using namespace vkt::ui;
  vkt_test::TempDir dir;
  const std::wstring project = dir.path() + L"/p/Proj.pavoproj";
  ASSERT_TRUE(plat::createDirectories(dir.path() + L"/p"));
  ASSERT_TRUE(plat::writeFileAtomic(project,
                                    "<?xml version=\"1.0\"?>\n<Project><ItemGroup>"
                                    "<Compile Include=\"views\\Main.view.xml\"><SubType>code</SubType></Compile>"
                                    "<Compile Include=\"Other.xml\"><SubType>Designer</SubType></Compile>"
                                    "<Compile Include=\"/abs/Skip.xml\"><SubType>Code</SubType></Compile>"
                                    "</ItemGroup></Project>\n"));
  std::vector<std::wstring> files;
  ASSERT_EQ(CSourceRecordDoc::ParsePavoProject(project, files), 0);
  EXPECT_EQ(files, std::vector<std::wstring>{dir.path() + L"/p/views/Main.view.xml"});
  EXPECT_EQ(CSourceRecordDoc::ParsePavoProject(L"", files), -1);
  EXPECT_EQ(CSourceRecordDoc::ParsePavoProject(dir.path() + L"/none.pavoproj", files), -1);

  // In studio mode the project's code file follows it as a Dorlet record,
  // listed in its folder, renamed with it and never sent to the model.
  CSourceRecordDoc doc(SourceDocKind::Vdd);
  doc.SetPavoMode(true);
  SourceDocRecord r;
  r.id = L"P";
  r.baseFile = project;
  r.baseHeader = L"/h.h";
  ASSERT_TRUE(doc.AddRecord({}, Side::Base, r));
  std::vector<SourceListEntry> list;
  ASSERT_TRUE(doc.ListRecords(Side::Base, {}, list));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].name, L"P\\[P]_Main");
  std::string text;
  EXPECT_FALSE(doc.LoadText(L"P", Side::Base, text, false));  // the project file has no text here
  ASSERT_TRUE(doc.ChangeRecord(L"P", Side::Base, SRC_CHANGE_RENAME, L"Q"));
  EXPECT_EQ(doc.Find(L"[P]_Main")->parent, L"Q");
  for (const SourceChange& c : doc.Changes()) EXPECT_NE(c.s1, L"[P]_Main");
}

}  // namespace

namespace {

// Gold's first view-definition customization of VDD_DEMO_MAIN over a copy
// of the base record's source, as Add Gold (On Default) makes it: the
// model refuses the change list, and the copy (with the folders made for
// it) is gone; the next save makes it again and lands; a customization
// closed without a save leaves no copy either.
TEST(SourceRecordDoc, ACopyMadeForARefusedCustomizationIsTakenBack) {
  const std::wstring item = L"\\Solution\\Gold\\Common\\vdd\\vdf_list";
  for (const bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed without a save" : "saved");
    Demo demo;
    ASSERT_TRUE(demo.root.Opened());
    CSourceRecordDoc doc(SourceDocKind::Vdd);
    doc.SetNodePath(item);
    doc.ReadModes();
    ASSERT_EQ(doc.GetProjectMode(), Side::Delta);
    ASSERT_TRUE(doc.LoadRecords(demo.node()));
    SourceDocRecord base;
    ASSERT_TRUE(doc.GetRecord(L"VDD_DEMO_MAIN", base));
    const std::wstring source = plat::toNativeSeparators(base.baseFile);
    // Where the dialog puts it: below Gold's resource folder, as the base
    // file lies below default's.
    const std::wstring baseFolder = plat::toNativeSeparators(doc.MediaFolder(Side::Base));
    const std::wstring deltaFolder = plat::toNativeSeparators(doc.MediaFolder(Side::Delta));
    ASSERT_TRUE(source.starts_with(baseFolder + L"/")) << plat::toUtf8(source) << " " << plat::toUtf8(baseFolder);
    const std::wstring target = deltaFolder + source.substr(baseFolder.size());
    const std::wstring folder = target.substr(0, target.rfind(L"/main/"));
    ASSERT_FALSE(plat::exists(folder));
    // The dialog's copy.
    std::vector<plat::CreationJournal::Entry> made;
    {
      plat::CreationJournal journal;
      ASSERT_TRUE(plat::createDirectories(target.substr(0, target.rfind(L'/'))));
      ASSERT_TRUE(plat::copyFile(source, target, true));
      made = journal.handOver();
    }
    SourceDocRecord customization;
    customization.id = L"VDD_DEMO_MAIN";
    customization.deltaFile = target;
    customization.deltaHeader = base.baseHeader;
    ASSERT_TRUE(doc.AddRecord(L"VDD_DEMO_MAIN", Side::Delta, customization));
    doc.NoteMadeCopies({{source, target}}, made);
    if (closed) {
      doc.TakeBackMadeCopies();
      EXPECT_FALSE(plat::exists(folder));
      continue;
    }
    const std::uint32_t sync = VKT_CMD_VDDITEM_SYNC;
    demo.root.fail = [sync](const _VKT_CMD_REQUEST& request) { return request.command == sync; };
    EXPECT_FALSE(doc.Save(demo.node()));
    EXPECT_FALSE(plat::exists(folder));
    demo.root.fail = nullptr;
    ASSERT_TRUE(doc.Save(demo.node()));
    EXPECT_TRUE(plat::exists(target));
    // Taken: a close leaves it.
    doc.TakeBackMadeCopies();
    EXPECT_TRUE(plat::exists(target));
    CSourceRecordDoc again(SourceDocKind::Vdd);
    again.SetNodePath(item);
    again.ReadModes();
    ASSERT_TRUE(again.LoadRecords(demo.node()));
    SourceDocRecord read;
    ASSERT_TRUE(again.GetRecord(L"VDD_DEMO_MAIN", read));
    EXPECT_TRUE(plat::isSamePath(plat::toNativeSeparators(read.deltaFile), target)) << plat::toUtf8(read.deltaFile);
  }
}

}  // namespace
