// The melody and image documents without windows, on copies of the example
// solution (some with their item files rewritten to a few records), through
// the client calls: record operations and their change entries, the record
// lists, and the save with its customer groups, retries and open documents.
#include "ui/logic/media_doc_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "client/client.h"
#include "demo_solution.h"
#include "platform/text.h"
#include "support/forwarding_root.h"
#include "support/temp_dir.h"

namespace {

using namespace vkt::ui;
namespace fs = std::filesystem;

// Node paths inside the solution, not file paths. The documents are opened by them, and the save
// tests compare them with the node paths of the requests that reach the root.
const std::wstring kMelody = L"\\Solution\\default\\Common\\melody\\melody_list";
const std::wstring kImage = L"\\Solution\\default\\Common\\image\\image_list";
const std::wstring kGoldImage = L"\\Solution\\Gold\\Common\\image\\image_list";
const std::wstring kGoldMelody = L"\\Solution\\Gold\\Common\\melody\\melody_list";
// Compared with the low 16 bits of a request's command, so it is matched whatever the upper bits
// hold.
constexpr std::uint32_t kSyncCode = 0x0009;

// One record of a generated melody list. The type has to be common, install or theme, because
// melodyXml writes lists for these three only.
struct Rec {
  std::string id, file, type = "common";
};

// Builds a whole melody_list.xml, with the records grouped by type and kept in the given order
// within a type. The text ID is written empty, so a test that needs one has to set it through the
// document first.
std::string melodyXml(const std::vector<Rec>& records) {
  std::string out = "<?xml version=\"1.0\" encoding=\"ascii\"?>\n<xmelody>\n<xheader>\n</xheader>\n<xdata>\n";
  for (const char* type : {"common", "install", "theme"}) {
    out += std::string("<record_list type=\"") + type + "\" start=\"0\">\n";
    for (const Rec& r : records) {
      // A record with a type outside the loop's three matches no pass and is left out without an
      // error.
      if (r.type != type) continue;
      out += "<record><id>" + r.id + "</id><file_list><file>" + r.file +
             "</file></file_list><text_id></text_id><description>d</description><ec>false</ec>"
             "<compile_option></compile_option></record>\n";
    }
    // Each list is written even when it has no records, so an empty input still gives a
    // well-formed file with three empty lists.
    out += "</record_list>\n";
  }
  return out + "</xdata>\n</xmelody>\n";
}

// A copy of the example; `edit` may rewrite its files before it is opened.
struct Demo {
  // The member order matters: scope is initialised from dir.path(), so dir must come first.
  // Destruction runs in reverse, so the root goes before the program folder scope, and the
  // temporary folder goes last.
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope{dir.path()};
  std::wstring file;
  fs::path folder;
  std::unique_ptr<vkt_test::ForwardingRoot> root;

  explicit Demo(const std::function<void(const fs::path&)>& edit = {}) {
    file = vkt_ui_test::copyDemo(dir);
    folder = fs::path(plat::toUtf8(file)).parent_path();
    // Runs after the copy and before the root is made, so the root opens the rewritten files and
    // not the example's own.
    if (edit) edit(folder);
    root = std::make_unique<vkt_test::ForwardingRoot>(file);
  }
  CXSolutionRoot* handle() { return root.get(); }
  // Replaces the whole file. The folder must exist already, and a failed write is not reported
  // here.
  static void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  // Takes a path below the solution's folder and gives the file's exact bytes, or an empty string
  // when the file can't be opened.
  std::string read(const std::string& relative) const {
    std::ifstream in(folder / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

// The returned function holds its own copy of the records, so it stays usable after the caller's
// list is gone.
std::function<void(const fs::path&)> melodyRecords(const std::vector<Rec>& records) {
  return [records](const fs::path& f) { Demo::write(f / "default/Common/project/melody/melody_list.xml", melodyXml(records)); };
}

// Derives each text value from the ID: data(L"B") has the file /res/melody/B.mid, the text ID
// TXT_B and the description "about B". The text ID is never empty, which lets the tests see when a
// type makes the document clear it. Image tests pass a type name as well.
MediaRecordData data(const std::wstring& id, int type = MEDIA_TYPE_PREDEFINE, const std::wstring& typeName = {}) {
  MediaRecordData d;
  d.id = id;
  d.file = L"/res/melody/" + id + L".mid";
  d.type = type;
  d.typeName = typeName;
  d.textId = L"TXT_" + id;
  d.description = L"about " + id;
  return d;
}

// Reduces change entries to their action codes, starting at index `from`. A start at or past the
// end gives an empty list.
std::vector<std::uint32_t> actions(const MediaChangeList& changes, std::size_t from = 0) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = from; i < changes.size(); ++i) out.push_back(changes[i].action);
  return out;
}

// ---- additions ------------------------------------------------------------------------------------

TEST(MediaDocModel, AddRecordPlacesItAndRecordsItsEntries) {
  // `first` is compared field by field, since it holds the anchor and the new ID. The entries
  // after it are compared by action only, in order.
  struct Case {
    const char* name;
    std::vector<Rec> records;
    MediaRecordData add;
    std::vector<std::wstring> order;
    MediaChange first;
    std::vector<std::uint32_t> rest;
  };
  // The entries that follow the placement entry when a predefine record is added, so such an
  // addition makes six entries in all.
  const std::vector<std::uint32_t> predefine = {SYNC_SET_FILE, SYNC_SET_TYPE, SYNC_SET_TEXT_ID, SYNC_SET_DESCRIPTION,
                                                SYNC_SET_CLIENT_MODE};
  // Records are placed by ID. B between A and C is added after A, and D after C, but 0 sorts
  // before A and has no predecessor, so it is added before A. An empty document gives an empty
  // anchor. The system type has one entry more, because its text ID is set, then emptied just
  // before the type is set.
  const std::vector<Case> cases = {
      {"between", {{"A", "hello.mid"}, {"C", "extra.mid"}}, data(L"B"), {L"A", L"B", L"C"},
       {SYNC_ADD_AFTER, L"A", L"B", L"", L"1"}, predefine},
      {"front", {{"A", "hello.mid"}, {"C", "extra.mid"}}, data(L"0"), {L"0", L"A", L"C"},
       {SYNC_ADD_BEFORE, L"A", L"0", L"", L"1"}, predefine},
      {"end", {{"A", "hello.mid"}, {"C", "extra.mid"}}, data(L"D"), {L"A", L"C", L"D"},
       {SYNC_ADD_AFTER, L"C", L"D", L"", L"1"}, predefine},
      {"empty document", {}, data(L"B"), {L"B"}, {SYNC_ADD_BEFORE, L"", L"B", L"", L"1"}, predefine},
      {"system type empties the text ID first", {{"A", "hello.mid"}}, data(L"B", MEDIA_TYPE_SYSTEM), {L"A", L"B"},
       {SYNC_ADD_AFTER, L"A", L"B", L"", L"1"},
       {SYNC_SET_FILE, SYNC_SET_TEXT_ID, SYNC_SET_TYPE, SYNC_SET_TEXT_ID, SYNC_SET_DESCRIPTION, SYNC_SET_CLIENT_MODE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own copy of the solution, so no record or change entry carries over from
    // the row before.
    Demo demo(melodyRecords(c.records));
    CXMediaDocModel doc(MediaKind::Melody);
    doc.Open(kMelody);
    ASSERT_TRUE(doc.LoadRecords(demo.handle()));
    ASSERT_TRUE(doc.AddRecord(Side::Base, c.add));
    EXPECT_EQ(doc.Ids(), c.order);
    // Stops the case here if no entry was made, because the next line reads the first one.
    ASSERT_FALSE(doc.Changes().empty());
    EXPECT_EQ(doc.Changes()[0], c.first);
    EXPECT_EQ(actions(doc.Changes(), 1), c.rest);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.IsRecordModified(c.add.id), 1);
    EXPECT_FALSE(doc.AddRecord(Side::Base, c.add)) << "an ID the document holds is refused";
  }
}

// For images the type's name decides whether a text ID may stay: "install" keeps it and "common"
// clears it. The clearing touches the edited side only, so setting the type on the delta of
// IMG_LOGO leaves its base text ID in place.
TEST(MediaDocModel, ImageTypeNameDecidesTheTextId) {
  Demo demo;
  CXMediaDocModel doc(MediaKind::Image);
  doc.Open(kImage);
  ASSERT_TRUE(doc.LoadRecords(demo.handle()));
  // IMG_SETUP is of type "install", IMG_LOGO of "common".
  ASSERT_TRUE(doc.UpdateRecord(L"IMG_SETUP", Side::Base, MEDIA_FIELD_TEXT_ID, L"TXT_SETUP"));
  ASSERT_TRUE(doc.UpdateRecord(L"IMG_LOGO", Side::Base, MEDIA_FIELD_TEXT_ID, L"TXT_LOGO"));
  ASSERT_TRUE(doc.UpdateRecord(L"IMG_SETUP", Side::Base, MEDIA_FIELD_TYPE, L"install"));
  ASSERT_TRUE(doc.UpdateRecord(L"IMG_LOGO", Side::Delta, MEDIA_FIELD_TYPE, L"common"));
  EXPECT_EQ(doc.FindRecord(L"IMG_SETUP")->base.textId, L"TXT_SETUP");
  EXPECT_EQ(doc.FindRecord(L"IMG_LOGO")->base.textId, L"TXT_LOGO");
  EXPECT_EQ(doc.FindRecord(L"IMG_LOGO")->delta.textId, L"");
  // Skips the two text ID updates. The first type entry is IMG_SETUP's and stands alone;
  // IMG_LOGO's type comes after an entry that empties the text ID.
  EXPECT_EQ(actions(doc.Changes(), 2),
            (std::vector<std::uint32_t>{SYNC_SET_TYPE, SYNC_SET_TEXT_ID, SYNC_SET_TYPE}));

  // Serves twice: it shows that the refused update adds no entry, and it is the index of the new
  // record's first entry below. So before + 1 is the file entry and before + 2 the type entry,
  // which carries the type's name in t2.
  const std::size_t before = doc.Changes().size();
  EXPECT_FALSE(doc.UpdateRecord(L"IMG_LOGO", Side::Base, 11, L"x"));
  EXPECT_EQ(doc.Changes().size(), before);

  ASSERT_TRUE(doc.AddRecord(Side::Base, data(L"IMG_NEW", 1, L"install")));
  EXPECT_EQ(actions(doc.Changes(), before + 1),
            (std::vector<std::uint32_t>{SYNC_SET_FILE, SYNC_SET_TYPE, SYNC_SET_TEXT_ID, SYNC_SET_DESCRIPTION,
                                        SYNC_SET_CONVERT_FORMAT, SYNC_SET_CLIENT_MODE}));
  EXPECT_EQ(doc.Changes()[before + 2].t2, L"install");
  EXPECT_EQ(doc.FindRecord(L"IMG_NEW")->base.textId, L"TXT_IMG_NEW");
}

// ---- lists ----------------------------------------------------------------------------------------

TEST(MediaDocModel, ListPathsFollowTypesAndMediaFolders) {
  // The list's paths are built from the start number of the record's type, the type's name, the
  // folders below the media folder and the ID. The start numbers are changed first, so the
  // expected paths show that they are read from the file.
  Demo demo([](const fs::path& f) {
    std::ifstream in(f / "default/Common/project/image/image_list.xml");
    std::string xml{std::istreambuf_iterator<char>(in), {}};
    // The replaced lengths are those of the searched texts, 9 and 12 characters. If the example no
    // longer held one of them, find would give npos and replace would throw.
    xml.replace(xml.find("start=\"0\""), 9, "start=\"1\"");
    xml.replace(xml.find("start=\"3000\""), 12, "start=\"1000\"");
    Demo::write(f / "default/Common/project/image/image_list.xml", xml);
  });
  CXMediaDocModel image(MediaKind::Image);
  image.Open(kImage);
  ASSERT_TRUE(image.LoadRecords(demo.handle()));
  MediaRecordData icon = data(L"IMG_ICON", 1, L"install");
  icon.file = plat::fromUtf8((demo.folder / "default/Common_Res/image/icons/icon.png").string());
  MediaRecordData stray = icon;
  // The stray record shares the icon's file and differs in ID and type name only. No list has the
  // type "other", so its path lacks the number and name and starts with the backslash before
  // icons.
  stray.id = L"IMG_STRAY";
  stray.typeName = L"other";
  ASSERT_TRUE(image.AddRecord(Side::Base, icon));
  ASSERT_TRUE(image.AddRecord(Side::Base, stray));
  std::vector<DeltaListRecord> list;
  ASSERT_TRUE(image.GetRecordList(demo.handle(), list, Side::Base, std::nullopt));
  std::map<std::wstring, std::uint32_t> paths;
  for (const DeltaListRecord& r : list) paths[r.name] = r.state;
  EXPECT_EQ(paths.count(L"1000. install\\icons\\IMG_ICON"), 1u);
  EXPECT_EQ(paths.count(L"\\icons\\IMG_STRAY"), 1u);
  EXPECT_EQ(paths.count(L"1. common\\IMG_LOGO"), 1u);
  EXPECT_EQ(paths.count(L"1000. install\\INSTALL\\IMG_SETUP"), 1u);

  CXMediaDocModel melody(MediaKind::Melody);
  melody.Open(kMelody);
  ASSERT_TRUE(melody.LoadRecords(demo.handle()));
  MediaRecordData outside = data(L"MELODY_OUT", MEDIA_TYPE_SYSTEM);
  // No folder of this path is named melody, so the expected list path has no subfolder between the
  // type and the ID.
  outside.file = L"/elsewhere/tunes/out.mid";
  ASSERT_TRUE(melody.AddRecord(Side::Base, outside));
  list.clear();
  ASSERT_TRUE(melody.GetRecordList(demo.handle(), list, Side::Base, std::wstring(L"*")));
  ASSERT_EQ(list.size(), 1u) << "the filter \"*\" lists the changed records only";
  EXPECT_EQ(list[0].name, L"1. System\\MELODY_OUT");
  list.clear();
  // Other filter text selects by a part of the name, and unchanged records are listed too: CHIME
  // finds MELODY_CHIME, which was not edited.
  ASSERT_TRUE(melody.GetRecordList(demo.handle(), list, Side::Base, std::wstring(L"CHIME")));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, L"2. Predefine\\MELODY_CHIME");
  // A list is made for one side at a time, so asking for both is refused.
  EXPECT_FALSE(melody.GetRecordList(demo.handle(), list, Side::Both, std::nullopt));
}

TEST(MediaDocModel, SubFolderIsBelowTheWholeMediaComponent) {
  // Both kinds of slash are accepted, and a result that isn't empty uses backslashes and ends with
  // one: /a/melody/b/c/x.mid gives b\c\. Folders such as melodyx or my_melody only contain the
  // word and don't count.
  const std::vector<std::pair<std::wstring, std::wstring>> cases = {
      {L"/a/melody/x.mid", L""},
      {L"/a/melody/b/c/x.mid", L"b\\c\\"},
      {L"C:\\r\\melody\\b\\x.mid", L"b\\"},
      {L"/a/melodyx/b/x.mid", L""},
      {L"/a/my_melody/b/x.mid", L""},
      {L"", L""},
  };
  for (const auto& [file, sub] : cases) EXPECT_EQ(MediaSubFolderOf(file, L"melody"), sub) << plat::toUtf8(file);
}

// ---- record edits ---------------------------------------------------------------------------------

TEST(MediaDocModel, RecordEdits) {
  // `act` makes the edits and checks their results itself. `order` and `changes` then describe the
  // whole document after it, so a refused edit shows as an unchanged order and no entries.
  struct Case {
    const char* name;
    std::wstring path;
    std::function<void(CXMediaDocModel&)> act;
    std::vector<std::wstring> order;  // empty: unchanged
    std::size_t changes;
  };
  const std::vector<Rec> abc = {{"A", "hello.mid"}, {"B", "extra.mid"}, {"C", "chime.wav"}};
  const std::vector<Case> cases = {
      {"rename onto a held ID fails", kMelody,
       [](CXMediaDocModel& d) { EXPECT_FALSE(d.UpdateRecord(L"A", Side::Base, MEDIA_FIELD_ID, L"B")); }, {}, 0},
      {"rename moves into order", kMelody,
       [](CXMediaDocModel& d) {
         // AA sorts between A and B, so the renamed record leaves the end of the list. The rename
         // and the move together make one entry.
         EXPECT_TRUE(d.UpdateRecord(L"C", Side::Base, MEDIA_FIELD_ID, L"AA"));
         EXPECT_EQ(d.FindRecord(L"C"), nullptr);
       },
       {L"A", L"AA", L"B"}, 1},
      {"move after an anchor ignoring case", kMelody,
       [](CXMediaDocModel& d) { EXPECT_TRUE(d.UpdateRecord(L"A", Side::Base, MEDIA_FIELD_MOVE, L"b")); }, {L"B", L"A", L"C"},
       1},
      {"move onto itself or nowhere keeps the record", kMelody,
       [](CXMediaDocModel& d) {
         EXPECT_FALSE(d.UpdateRecord(L"A", Side::Base, MEDIA_FIELD_MOVE, L"A"));
         EXPECT_FALSE(d.UpdateRecord(L"A", Side::Base, MEDIA_FIELD_MOVE, L"Z"));
       },
       {}, 0},
      {"unknown ID and field", kMelody,
       [](CXMediaDocModel& d) {
         EXPECT_FALSE(d.UpdateRecord(L"Z", Side::Base, MEDIA_FIELD_FILE, L"x"));
         // The convert format belongs to images, so a melody document refuses it even for a record
         // it holds.
         EXPECT_FALSE(d.UpdateRecord(L"A", Side::Base, MEDIA_FIELD_CONVERT_FORMAT, L"x"));
         EXPECT_FALSE(d.RemoveRecord(L"Z", Side::Base));
         EXPECT_FALSE(d.EnableRecord(L"Z"));
       },
       {}, 0},
      {"predefine set to theme loses its text ID", kMelody,
       [](CXMediaDocModel& d) {
         // The generated file has an empty text ID, so one is set first to have something to lose.
         // That is one entry, and the type change adds two, the emptied text ID and the type,
         // which makes three.
         EXPECT_TRUE(d.UpdateRecord(L"B", Side::Base, MEDIA_FIELD_TEXT_ID, L"TXT_B"));
         EXPECT_TRUE(d.UpdateRecord(L"B", Side::Base, MEDIA_FIELD_TYPE, L"3"));
         EXPECT_EQ(d.FindRecord(L"B")->base.textId, L"");
         EXPECT_EQ(d.FindRecord(L"B")->base.type, MEDIA_TYPE_THEME);
       },
       {}, 3},
      {"removal in mode 2 of a base-only record fails", kGoldMelody,
       [](CXMediaDocModel& d) {
         EXPECT_EQ(d.GetRecordState(L"MELODY_CHIME"), MEDIA_STATE_BASE);
         EXPECT_FALSE(d.RemoveRecord(L"MELODY_CHIME", Side::Delta));
       },
       {}, 0},
      {"a delta over a base record adds no addition entry", kGoldMelody,
       [](CXMediaDocModel& d) {
         // The base already holds this ID, so no placement entry is needed and the five value
         // entries stand alone, with the file first.
         EXPECT_TRUE(d.AddRecord(Side::Delta, data(L"MELODY_CHIME")));
         EXPECT_EQ(d.GetRecordState(L"MELODY_CHIME"), MEDIA_STATE_DELTA_ON_BASE);
         EXPECT_EQ(d.Changes().front().action, SYNC_SET_FILE);
       },
       {}, 5},
      {"removing a delta on base leaves the base", kGoldMelody,
       [](CXMediaDocModel& d) {
         EXPECT_EQ(d.GetRecordState(L"MELODY_HELLO"), MEDIA_STATE_DELTA_ON_BASE);
         EXPECT_TRUE(d.RemoveRecord(L"MELODY_HELLO", Side::Delta));
         EXPECT_EQ(d.GetRecordState(L"MELODY_HELLO"), MEDIA_STATE_BASE);
         EXPECT_EQ(d.GetRecordMode(L"MELODY_HELLO"), Side::Base);
       },
       {}, 1},
      {"disable clears the delta and keeps its options", kGoldMelody,
       [](CXMediaDocModel& d) {
         // Two entries are expected, the option and the disabling. Clearing the delta's file makes
         // no entry of its own.
         EXPECT_TRUE(d.UpdateRecord(L"MELODY_HELLO", Side::Delta, MEDIA_FIELD_ADD_OPTION, L"OPT"));
         EXPECT_TRUE(d.DisableRecord(L"MELODY_HELLO"));
         EXPECT_EQ(d.GetRecordState(L"MELODY_HELLO"), MEDIA_STATE_DISABLED_BASE);
         EXPECT_EQ(d.FindRecord(L"MELODY_HELLO")->delta.file, L"");
         EXPECT_EQ(d.FindRecord(L"MELODY_HELLO")->delta.compileOptions.size(), 1u);
         EXPECT_EQ(d.Changes().back(), (MediaChange{SYNC_DISABLE, L"MELODY_HELLO", L"", L"", L""}));
       },
       {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gold's cases run on the example's own records.
    Demo demo(c.path == kMelody ? melodyRecords(abc) : std::function<void(const fs::path&)>());
    CXMediaDocModel doc(MediaKind::Melody);
    doc.Open(c.path);
    ASSERT_TRUE(doc.LoadRecords(demo.handle()));
    // Taken before the edits, as the expected order for the rows that leave theirs empty.
    const std::vector<std::wstring> before = doc.Ids();
    c.act(doc);
    EXPECT_EQ(doc.Ids(), c.order.empty() ? before : c.order);
    EXPECT_EQ(doc.Changes().size(), c.changes);
  }
}

// ---- the save -------------------------------------------------------------------------------------

TEST(MediaDocModel, SaveReachesCustomerItemsAndOpenDocumentsOnce) {
  Demo demo;
  // Silver gets no customization here, so the save must not send it anything, unlike Gold.
  ASSERT_EQ(Solution_newItem(Solution_rootNode(demo.handle()), L"Silver"), VKT_SUCCESS);
  CXMediaDocModel doc(MediaKind::Image);
  doc.Open(kImage);
  ASSERT_TRUE(doc.LoadRecords(demo.handle()));
  // A second document stays open on Gold's item during the save, to show that it picks up the new
  // base values without being loaded again by the test.
  CXMediaDocModel gold(MediaKind::Image);
  gold.Open(kGoldImage);
  ASSERT_TRUE(gold.LoadRecords(demo.handle()));

  ASSERT_TRUE(doc.UpdateRecord(L"IMG_SETUP", Side::Base, MEDIA_FIELD_DESCRIPTION, L"Set up anew"));
  // Drops the requests sent by the setup and the loading, so the paths compared below come from
  // the save alone.
  demo.root->clearSent();
  ASSERT_TRUE(doc.Save(demo.handle()));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(doc.Changes().empty());
  // Gold's check whether it would follow, the own item's list, Gold's.
  EXPECT_EQ(demo.root->pathsOf(kSyncCode), (std::vector<std::wstring>{kGoldImage, kImage, kGoldImage}));
  for (const std::wstring& p : demo.root->pathsOf(kSyncCode)) EXPECT_EQ(p.find(L"Silver"), std::wstring::npos);
  CVKTImageRecord rec;
  // Read through the client and not from a document, so it shows what Gold's item holds after the
  // save.
  ASSERT_FALSE(VKT_FAILED(ImageItem_getRecord(Solution_rootNode(demo.handle()), kGoldImage, L"IMG_SETUP", Side::Base, &rec)));
  EXPECT_EQ(rec.description, L"Set up anew");
  EXPECT_EQ(gold.FindRecord(L"IMG_SETUP")->base.description, L"Set up anew") << "the open Gold document re-read";
  EXPECT_NE(demo.read("default/Common/project/image/image_list.xml").find("Set up anew"), std::string::npos);

  // Nothing to save: nothing is sent.
  demo.root->clearSent();
  const std::string bytes = demo.read("default/Common/project/image/image_list.xml");
  // A save without changes succeeds, but it sends no request and leaves the file's bytes alone.
  ASSERT_TRUE(doc.Save(demo.handle()));
  EXPECT_TRUE(demo.root->sent.empty());
  EXPECT_EQ(demo.read("default/Common/project/image/image_list.xml"), bytes);
  std::vector<DeltaListRecord> list;
  ASSERT_TRUE(doc.GetRecordList(demo.handle(), list, Side::Base, std::wstring(L"*")));
  EXPECT_TRUE(list.empty());
}

TEST(MediaDocModel, FailedCustomerSyncIsRetriedThereOnly) {
  Demo demo;
  CXMediaDocModel doc(MediaKind::Image);
  doc.Open(kImage);
  ASSERT_TRUE(doc.LoadRecords(demo.handle()));
  // An added option shows whether the own item was synced twice: a repeat could leave a second
  // entry, where a replaced value would look the same.
  ASSERT_TRUE(doc.UpdateRecord(L"IMG_SETUP", Side::Base, MEDIA_FIELD_ADD_OPTION, L"OPT_X"));
  bool refuse = true;
  // Refuses only the sync to Gold. The preceding check whether Gold would follow is let through,
  // so the save gets past it and fails at the sync itself. `refuse` is captured by reference, so
  // clearing it later lets the retry pass.
  demo.root->fail = [&](const _VKT_CMD_REQUEST& request) {
    return refuse && (request.command & 0xFFFF) == kSyncCode && request.mode2 != VKT_SYNC_FOLLOWS_BASE_CHECK &&
           plat::fromField(request.nodePath, 260) == kGoldImage;
  };
  EXPECT_FALSE(doc.Save(demo.handle()));
  // The own item is saved by now, yet the document stays modified and keeps its entry, because the
  // retry needs it for Gold.
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.Changes().size(), 1u);

  refuse = false;
  demo.root->clearSent();
  ASSERT_TRUE(doc.Save(demo.handle()));
  // The retry goes straight to Gold's sync, with neither the follow check nor a second sync of the
  // own item.
  EXPECT_EQ(demo.root->pathsOf(kSyncCode), std::vector<std::wstring>{kGoldImage});
  EXPECT_TRUE(demo.root->pathsOf(0x0003).empty()) << "the own item was saved already";
  CVKTImageRecord rec;
  ASSERT_FALSE(VKT_FAILED(ImageItem_getRecord(Solution_rootNode(demo.handle()), kImage, L"IMG_SETUP", Side::Base, &rec)));
  EXPECT_EQ(rec.compileOptions, std::deque<std::wstring>{L"OPT_X"}) << "the own item took the option once";
  EXPECT_FALSE(doc.IsModified());
}

}  // namespace
