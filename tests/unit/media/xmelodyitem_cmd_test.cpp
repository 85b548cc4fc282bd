// The melody item's media location, record queries and change lists, and
// the client calls over an opened solution.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "client/client.h"
#include "client/client_calls_media.h"
#include "client/client_solution.h"
#include "melody_test_support.h"
#include "model/solution/xsolution.h"
#include "support/requests.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace xmelodyitem_cmd_test {

using namespace melody_test;

// Drives a melody item by its command words, by change lists and through the client calls, and
// checks the replies, the record order and the files on disk. Request makes a zeroed request with
// one text argument; _ExcueteCMD answers into a byte buffer that starts with a header followed by
// fixed-size records. List replies own option blocks that have to be freed by FreeOptions.
// SyncRecords takes an array of entries, each an action number with its texts, and the tests read
// the result back from the item. Where a delta side is needed, the base document is loaded first
// and ring_delta.xml after it.
std::unique_ptr<_VKT_CMD_REQUEST> Request(std::uint32_t word, const std::wstring& text = {}) {
  auto r = std::make_unique<_VKT_CMD_REQUEST>();
  std::memset(r.get(), 0, sizeof(*r));
  r->command = word;
  plat::copyToField(vktArgText(*r), 1024, text);
  return r;
}

// Frees the option blocks of the records a list reply holds.
void FreeOptions(std::vector<std::uint8_t>& reply) {
  // The count is trusted as it stands, so pass complete replies only: a buffer that was too small
  // also carries the full count, though not the room for the records.
  const auto count = vktReplyHeader(reply.data())->recordCount;
  for (std::uint64_t i = 0; i < count; ++i) {
    _VKT_MELODY_ITEMINFO info;
    // Copied out because the records lie in a byte buffer, where the struct's alignment isn't
    // assured.
    std::memcpy(&info, vktReplyRecords(reply.data()) + i * sizeof(info), sizeof(info));
    // The pointer inside the reply is left as it was, so a reply may be passed here only once.
    std::free(info.options);
  }
}

TEST(MelodyItemMedia, MediaFilesResolveBelowTheProjectsMelodyFolders) {
  Tree tree({}, true);
  tree.dir.write(L"sol/res/melody/tone.mid", "t");
  // The folder is RING on disk and ring in the record: the lookup ignores case, turns the
  // backslash and answers with the spelling on disk.
  tree.dir.write(L"sol/res/melody/RING/tone.mid", "r");
  ASSERT_EQ(tree.Load(File(List("common", Record("T", "tone.mid") + Record("R", "ring\\tone.mid") +
                                              Record("E", "x.mid")))),
            VKT_SUCCESS);
  // Emptied on the loaded record, so that the lookup finds the record but no file name.
  tree.item->GetRecord(L"E")->SetAttribute(Side::Base, L"file", L"");
  // The failures differ in what they leave: a file missing from the delta folder still answers the
  // path it should have, while an empty name or an unknown ID answers an empty text. On the active
  // side T falls back to the base folder, as it has no delta side.
  struct Case {
    Side mode;
    std::wstring id;
    VKT_RESULT result;
    std::wstring out;
  } cases[] = {
      {Side::Base, L"T", VKT_SUCCESS, tree.media(L"tone.mid")},
      {Side::Base, L"R", VKT_SUCCESS, tree.media(L"RING/tone.mid")},
      {Side::Active, L"T", VKT_SUCCESS, tree.media(L"tone.mid")},
      {Side::Delta, L"T", VKT_ERR_UNSUCCESSFUL, tree.deltaMedia(L"tone.mid")},
      {Side::Base, L"E", VKT_ERR_UNSUCCESSFUL, {}},
      {Side::Base, L"missing", VKT_ERR_UNSUCCESSFUL, {}},
  };
  ASSERT_EQ(tree.Load(File(List("common"), List("install"), List("theme"), true), L"ring_delta.xml"), VKT_SUCCESS);
  for (const Case& c : cases) {
    // Starts with a leftover text so that a failing call which doesn't touch the output is
    // noticed.
    std::wstring out = L"stale";
    EXPECT_EQ(tree.item->GetMediaFullFileName(c.mode, c.id, out), c.result) << c.id << SideNumber(c.mode);
    EXPECT_EQ(out, c.out) << c.id << SideNumber(c.mode);
  }
  std::wstring folder;
  ASSERT_EQ(tree.item->GetMediaFolder(Side::Delta, folder), VKT_SUCCESS);
  EXPECT_EQ(folder, tree.dir.file(L"sol/dres/melody"));

  // A relative folder in a drive form resolves to nothing.
  tree.project->SetBaseFolder(L"C:\\res");
  std::wstring out = L"stale";
  EXPECT_EQ(tree.item->GetMediaFullFileName(Side::Base, L"T", out), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(out, L"");
}

TEST(MelodyItemCommands, ListRepliesAnswerTheirSizeAndSingleRecordsTheirFields) {
  Tree tree({}, true);
  ASSERT_EQ(tree.Load(File(List("common", Record("A", "a.mid", "TRUE") + Record("B", "b.mid", "1") +
                                              Record("C", "c.mid")))),
            VKT_SUCCESS);
  // A list reply needs 40 bytes beside its records; a single record needs 32, as checked further
  // down. A buffer of exactly this size must be enough.
  const std::uint32_t exact = 3 * sizeof(_VKT_MELODY_ITEMINFO) + 40;
  std::vector<std::uint8_t> reply(exact);
  ASSERT_EQ(tree.item->_ExcueteCMD(Request(VKT_CMD_MELODYITEM_RECORDS_ACTIVE).get(), reply.data(), exact), VKT_SUCCESS);
  _VKT_MELODY_ITEMINFO info;
  std::memcpy(&info, vktReplyRecords(reply.data()), sizeof(info));
  EXPECT_EQ(plat::fromField(info.id, 256), L"A");
  // TRUE counts as set, but the text 1 of record B doesn't, as the second record shows.
  EXPECT_EQ(info.ec, 1);
  EXPECT_EQ(info.type, 1u);
  EXPECT_EQ(plat::fromField(info.file, 512), tree.media(L"a.mid"));
  std::memcpy(&info, vktReplyRecords(reply.data()) + sizeof(info), sizeof(info));
  EXPECT_EQ(info.ec, 0);
  FreeOptions(reply);

  // One byte short. The call fails but still fills in the size needed and the number of records,
  // so a caller can come back with a fitting buffer.
  std::vector<std::uint8_t> small(exact - 1);
  EXPECT_EQ(tree.item->_ExcueteCMD(Request(VKT_CMD_MELODYITEM_RECORDS_ACTIVE).get(), small.data(), exact - 1),
            VKT_ERR_BUFFER_TOO_SMALL);
  EXPECT_EQ(vktReplyHeader(small.data())->bytesNeeded, exact);
  EXPECT_EQ(vktReplyHeader(small.data())->recordCount, 3u);

  // Room for the header but not for a record, so the size needed can still be answered.
  std::vector<std::uint8_t> hundred(100);
  EXPECT_EQ(tree.item->_ExcueteCMD(Request(VKT_CMD_MELODYITEM_RECORD_ACTIVE, L"A").get(), hundred.data(), 100),
            VKT_ERR_BUFFER_TOO_SMALL);
  EXPECT_EQ(vktReplyHeader(hundred.data())->bytesNeeded, 32 + sizeof(_VKT_MELODY_ITEMINFO));
  std::vector<std::uint8_t> big(65536);
  // Here the ID must match in case: a doesn't find A, although the buffer is large enough. Change
  // lists are looser and take b for B.
  EXPECT_EQ(tree.item->_ExcueteCMD(Request(VKT_CMD_MELODYITEM_RECORD_ACTIVE, L"a").get(), big.data(), 65536),
            VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(tree.item->_ExcueteCMD(Request(VKT_CMD_MELODYITEM_GET_DATA).get(), big.data(), 65536),
            VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(tree.item->_ExcueteCMD(Request(0x0504000E).get(), big.data(), 65536), VKT_ERR_UNSUCCESSFUL);

  // A record disabled by the delta side comes in mode 2 only while its media
  // lies in the delta folder, never in modes 1 and 3.
  ASSERT_EQ(tree.Load(File(List("common", Record("B", "", "false", "\t\t<record flag=\"disable\">\r\n")),
                           List("install"), List("theme"), true),
                      L"ring_delta.xml"),
            VKT_SUCCESS);
  // Asks for one list in a fresh buffer and tells whether B is in it. It frees the option blocks
  // itself, so each call stands alone.
  auto modeHasB = [&](std::uint32_t word) {
    std::vector<std::uint8_t> r(65536);
    EXPECT_EQ(tree.item->_ExcueteCMD(Request(word).get(), r.data(), 65536), VKT_SUCCESS);
    bool found = false;
    // Reads the ID from the very start of each record, which relies on id being the first field of
    // the struct.
    for (std::uint64_t i = 0; i < vktReplyHeader(r.data())->recordCount; ++i)
      found |= plat::fromField(reinterpret_cast<const WCHAR*>(vktReplyRecords(r.data()) + i * sizeof(info)), 256) == L"B";
    FreeOptions(r);
    return found;
  };
  EXPECT_FALSE(modeHasB(VKT_CMD_MELODYITEM_RECORDS_DELTA));
  // The delta entry of B names no file, so it is the base side's name, b.mid, that is looked for
  // in the delta folder.
  tree.dir.write(L"sol/dres/melody/b.mid", "b");
  EXPECT_TRUE(modeHasB(VKT_CMD_MELODYITEM_RECORDS_DELTA));
  EXPECT_FALSE(modeHasB(VKT_CMD_MELODYITEM_RECORDS_BASE));
  EXPECT_FALSE(modeHasB(VKT_CMD_MELODYITEM_RECORDS_ACTIVE));
}

TEST(MelodyItemSync, ChangeListsApplyInOrderAllOrNothing) {
  const std::string base = File(List("common", Record("A", "a.mid") + Record("B", "b.mid") + Record("C", "c.mid")));
  struct Case {
    const char* name;
    // For adds and moves an entry names an anchor, found without regard to case. Adding after b
    // gives A, B, X, C, and an anchor that doesn't exist, like zz, leaves the order alone and
    // still succeeds. So do an unknown action and an ID that is already there; a bad ID or a
    // rename onto another record fails.
    std::vector<_VKT_MELODY_SYNCINFO> entries;
    VKT_RESULT result;
    std::vector<std::wstring> order;
  } cases[] = {
      {"add after b in delta mode", {Entry(2, L"b", L"X", L"2")}, VKT_SUCCESS, {L"A", L"B", L"X", L"C"}},
      {"add before B", {Entry(1, L"B", L"X")}, VKT_SUCCESS, {L"A", L"X", L"B", L"C"}},
      {"add of an existing ID", {Entry(1, L"B", L"A")}, VKT_SUCCESS, {L"A", L"B", L"C"}},
      {"add of an ID that cannot be a file name", {Entry(2, L"A", L"x/y")}, VKT_ERR_UNSUCCESSFUL, {L"A", L"B", L"C"}},
      {"move C after a", {Entry(12, L"C", L"a")}, VKT_SUCCESS, {L"A", L"C", L"B"}},
      {"move C after zz", {Entry(12, L"C", L"zz")}, VKT_SUCCESS, {L"A", L"B", L"C"}},
      {"rename onto another record", {Entry(6, L"B", L"C")}, VKT_ERR_UNSUCCESSFUL, {L"A", L"B", L"C"}},
      {"rename moves to the end", {Entry(6, L"B", L"Y")}, VKT_SUCCESS, {L"A", L"C", L"Y"}},
      {"unknown action", {Entry(15, L"B", L"Y")}, VKT_SUCCESS, {L"A", L"B", L"C"}},
      {"a failing entry undoes the earlier ones",
       {Entry(2, L"a", L"Y", L"2"), Entry(8, L"Y", L"2", L"2"), Entry(6, L"missing", L"Z")},
       VKT_ERR_UNSUCCESSFUL,
       {L"A", L"B", L"C"}},
  };
  for (const Case& c : cases) {
    // A new tree for each case, so the changes of one can't show in the next.
    Tree tree;
    ASSERT_EQ(tree.Load(base), VKT_SUCCESS);
    EXPECT_EQ(tree.item->SyncRecords(c.entries.data(), static_cast<std::int32_t>(c.entries.size())), c.result)
        << c.name;
    EXPECT_EQ(tree.Ids(), c.order) << c.name;
    // The order and the lookup by ID must agree, also after a rename or after a failed list has
    // been taken back.
    for (const std::wstring& id : c.order) EXPECT_NE(tree.item->GetRecord(id), nullptr) << c.name;
  }
}

TEST(MelodyItemSync, SidesTypesAndMediaChangeAsTheActionsSay) {
  const std::string base = File(List("common", Record("A", "a.mid") + Record("B", "b.mid")));
  Tree tree({}, true);
  tree.dir.write(L"sol/res/melody/b.mid", "base");
  tree.dir.write(L"sol/dres/melody/db.mid", "delta");
  ASSERT_EQ(tree.Load(base), VKT_SUCCESS);
  ASSERT_EQ(tree.Load(File(List("common", Record("B", "db.mid", "true", "\t\t<record flag=\"delta\">\r\n")),
                           List("install"), List("theme"), true),
                      L"ring_delta.xml"),
            VKT_SUCCESS);
  // Entries work on the result of those before them: action 5 and then 4 on B leave it enabled,
  // with its delta attributes in place. The type change on A, given in mode 2, reaches both its
  // sides.
  std::vector<_VKT_MELODY_SYNCINFO> list = {Entry(8, L"A", L"2", L"2"), Entry(5, L"B", L""), Entry(4, L"B", L"")};
  ASSERT_EQ(tree.item->SyncRecords(list.data(), 3), VKT_SUCCESS);
  EXPECT_EQ(tree.item->GetRecord(L"A")->GetBaseType(), 2);
  EXPECT_EQ(tree.item->GetRecord(L"A")->GetDeltaType(), 2);
  EXPECT_FALSE(tree.item->GetRecord(L"B")->IsDisabled());
  EXPECT_EQ(tree.Attr(L"B", Side::Delta, L"ec"), L"true");

  // Deleting the delta side keeps the base side; the delta media goes only
  // with the next successful save.
  ASSERT_EQ(tree.Load(File(List("common", Record("B", "db.mid", "true", "\t\t<record flag=\"delta\">\r\n")),
                           List("install"), List("theme"), true),
                      L"ring_delta.xml"),
            VKT_SUCCESS);
  // Mode 2 limits the delete to the delta side; the record and its base file name stay.
  list = {Entry(3, L"B", L"", L"2")};
  ASSERT_EQ(tree.item->SyncRecords(list.data(), 1), VKT_SUCCESS);
  EXPECT_EQ(tree.Attr(L"B", Side::Base, L"file"), L"b.mid");
  EXPECT_FALSE(tree.item->GetRecord(L"B")->HasDelta());
  EXPECT_TRUE(plat::exists(tree.deltaMedia(L"db.mid")));
  // Save is what carries out the pending removal of db.mid; b.mid belongs to the base side and
  // must survive it.
  ASSERT_EQ(tree.item->Save(), VKT_SUCCESS);
  EXPECT_FALSE(plat::exists(tree.deltaMedia(L"db.mid")));
  EXPECT_TRUE(plat::exists(tree.media(L"b.mid")));
}

TEST(MelodyItemSync, MediaFileNamesAreTakenBelowTheMelodyFolder) {
  Tree tree;
  tree.dir.write(L"sol/res/melody/sub/birthday_melody.mid", "m");
  tree.dir.write(L"elsewhere/x.mid", "x");
  tree.dir.write(L"sol/res/melody/tone.mp3", "old");
  tree.dir.write(L"pick/new.wav", "wav");
  ASSERT_EQ(tree.Load(File(List("common", Record("A", "a.mid") + Record("O", "o.mid") +
                                              Record("T", "tone.mp3")))),
            VKT_SUCCESS);
  // The full path is split at the melody folder: sub goes to the path attribute and the rest to
  // file. The file already lies in place, so nothing has to be copied.
  std::vector<_VKT_MELODY_SYNCINFO> list = {Entry(7, L"A", tree.media(L"sub/birthday_melody.mid"))};
  ASSERT_EQ(tree.item->SyncRecords(list.data(), 1), VKT_SUCCESS);
  EXPECT_EQ(tree.Attr(L"A", Side::Base, L"path"), L"sub");
  EXPECT_EQ(tree.Attr(L"A", Side::Base, L"file"), L"birthday_melody.mid");

  // A file from elsewhere is copied into the melody folder, under its name.
  list = {Entry(7, L"O", tree.dir.file(L"elsewhere/x.mid"))};
  ASSERT_EQ(tree.item->SyncRecords(list.data(), 1), VKT_SUCCESS);
  EXPECT_EQ(tree.Attr(L"O", Side::Base, L"path"), L"");
  EXPECT_EQ(tree.Attr(L"O", Side::Base, L"file"), L"x.mid");
  EXPECT_EQ(tree.dir.read(L"sol/res/melody/x.mid"), "x");

  // Another extension: a copy beside the old file, which stays.
  list = {Entry(7, L"T", tree.dir.file(L"pick/new.wav"))};
  ASSERT_EQ(tree.item->SyncRecords(list.data(), 1), VKT_SUCCESS);
  EXPECT_EQ(tree.Attr(L"T", Side::Base, L"file"), L"tone.wav");
  EXPECT_EQ(tree.dir.read(L"sol/res/melody/tone.wav"), "wav");
  EXPECT_EQ(tree.dir.read(L"sol/res/melody/tone.mp3"), "old");
}

// The real road: the example solution opened through the client, an item in
// the default project's melody folder, the editor's calls and the file.
TEST(MelodyItemCalls, EditorCallsReadChangeAndSaveAnItemOfAnOpenedSolution) {
  vkt_test::SolutionDir folder;
  // Works on a copy, since the test adds a folder and files to the solution.
  vkt_test::copyExampleSolution(plat::toUtf8(folder.file(L"demo")));
  CXSolution* solution = Solution_create();
  // The client calls take the root, and closing takes its address, so it is held in a variable of
  // its own.
  CXSolutionRoot* root = solution;
  ASSERT_EQ(Solution_open(root, folder.file(L"demo/demo.xml")), VKT_SUCCESS);
  CXResBase* project = CXSolution::GetProject(L"\\Solution\\default\\Common");
  ASSERT_NE(project, nullptr);
  const std::wstring catePath = project->GetFullName() + L"\\melodytest";
  // The example has no such category, so a plain node is put in. The names given to AddChild must
  // equal the last parts of the full paths, because the client calls find the item by its path.
  auto* cate = new core_test::TestNode(4, VKT_CATE_MELODY, catePath);
  project->AddChild(cate, L"melodytest");
  const std::wstring itemPath = catePath + L"\\tones";
  auto* item = new CXMelodyItem(itemPath.c_str(), project->GetContext());
  cate->AddChild(item, L"tones");
  std::wstring media;
  ASSERT_EQ(item->GetMediaFolder(Side::Base, media), VKT_SUCCESS);
  // The item file and its media are written by hand, so their folder has to exist first.
  plat::createDirectories(media);
  ASSERT_TRUE(plat::writeFileAtomic(media + L"/a.mid", "a"));
  const std::wstring file = media + L"/tones.xml";
  ASSERT_TRUE(plat::writeFileAtomic(file, File(List("common", Record("A", "a.mid") + Record("B", "b.mid")))));
  // Loaded directly, because the item was added after the solution had been opened.
  ASSERT_EQ(item->Load(file), VKT_SUCCESS);

  std::deque<std::unique_ptr<CVKTMelodyRecord>> records;
  ASSERT_EQ(MelodyItem_getRecordAll(root, itemPath, Side::Active, records), VKT_SUCCESS);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]->file, media + L"/a.mid");
  // The description holds characters that XML must escape, and the second entry puts C behind B.
  const std::vector<_VKT_MELODY_SYNCINFO> changes = {Entry(10, L"B", L"a<b & c"), Entry(2, L"B", L"C")};
  ASSERT_EQ(MelodyItem_syncRecord(root, itemPath, changes), VKT_SUCCESS);
  ASSERT_EQ(MelodyItem_save(root, itemPath), VKT_SUCCESS);
  std::string text;
  ASSERT_TRUE(plat::readFile(file, text));
  // On disk the text is escaped, while the record read back through the client below gives the
  // plain characters again.
  EXPECT_NE(text.find("<description>a&lt;b &amp; c</description>"), std::string::npos);
  std::vector<std::wstring> ids;
  ASSERT_EQ(MelodyItem_getRecordList(root, itemPath, ids), VKT_SUCCESS);
  EXPECT_EQ(ids, (std::vector<std::wstring>{L"A", L"B", L"C"}));
  CVKTMelodyRecord one;
  ASSERT_EQ(MelodyItem_getRecord(root, itemPath, L"B", Side::Base, &one), VKT_SUCCESS);
  EXPECT_EQ(one.description, L"a<b & c");
  // Closing comes last: project, cate and item belong to the opened solution and are not used
  // after it.
  EXPECT_EQ(Solution_close(&root), VKT_SUCCESS);
}

}  // namespace xmelodyitem_cmd_test
