// Language item commands, change lists and search.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "lang_test_support.h"
#include "model/lang/lang_text.h"
#include "model/lang/xlabellist.h"
#include "model/core/xrecordlogger.h"
#include "platform/fs.h"

namespace {

using namespace lang_test;

// Reply buffer for one command, zero-filled so that whatever a test reads was put there by the
// command. The header sits at the front and the records start at byte 32. needed() and count()
// read the header without a size check, so a buffer must at least hold it, even when the test
// wants it too small.
struct Reply {
  std::vector<std::uint8_t> bytes;
  explicit Reply(std::size_t size) : bytes(size, 0) {}
  void* data() { return bytes.data(); }
  std::uint32_t size() const { return static_cast<std::uint32_t>(bytes.size()); }
  std::uint64_t needed() { return vktReplyHeader(data())->bytesNeeded; }
  std::uint64_t count() { return vktReplyHeader(data())->recordCount; }
  // The offset counts bytes from the start of the buffer, header included, while units counts
  // WCHARs. Both must stay inside the buffer, as nothing here checks them.
  std::wstring Text(std::size_t offset, std::size_t units) {
    return plat::fromField(reinterpret_cast<const WCHAR*>(bytes.data() + offset), units);
  }
};

// Each test starts with three labels that cover the different cases: TXT_A has a base text and no
// customize text, TXT_B has an empty base text and the customize text "custom", and TXT_C has only
// the empty base text.
class LangItemCmdTest : public ::testing::Test {
 protected:
  // Declared before the item, so the program folder exists when the item is made and is still
  // there when the item is destroyed.
  ProgramFolder program;
  std::unique_ptr<CXLangItem> item = MakeItem(L"English");

  void SetUp() override {
    item->InitStrings(Side::Base, {L"TXT_A", L"TXT_B", L"TXT_C"});
    item->SetLabelString(Side::Base, L"TXT_A", LangText_encode(L"Label base"));
    item->SetLabelString(Side::Delta, L"TXT_B", LangText_encode(L"custom"));
  }

  // Sends one command through the item's command entry, as a client request would. With text2 the
  // argument area is split: text takes the first 256 units and text2 starts at unit 256. Without
  // it, text may use 1024 units, so an empty second text can't be told from a missing one.
  VKT_RESULT Send(std::uint32_t word, Reply& reply, const std::wstring& text = {}, const std::wstring& text2 = {}) {
    auto request = std::make_unique<_VKT_CMD_REQUEST>();
    // Fields a command doesn't use must read as zero, not as leftover heap bytes.
    std::memset(request.get(), 0, sizeof(_VKT_CMD_REQUEST));
    request->command = word;
    plat::copyToField(request->nodePath, 260, item->GetFullName());
    if (!text2.empty()) {
      plat::copyToField(vktArgText(*request), 256, text);
      plat::copyToField(vktArgText(*request) + 256, VKT_ARG_TEXT_UNITS - 256, text2);
    } else {
      plat::copyToField(vktArgText(*request), 1024, text);
    }
    return item->ExcueteCMD(request.get(), reply.data(), reply.size());
  }
};

TEST_F(LangItemCmdTest, GetStringByIdNeedsRoomForBothRecords) {
  // Large enough for the header but short of the 131164 bytes the answer takes, so the command
  // must fail and still report the size it needs.
  Reply small(65536);
  EXPECT_EQ(Send(VKT_CMD_LANGITEM_GET_STRING, small, L"TXT_B"), VKT_ERR_BUFFER_TOO_SMALL);
  EXPECT_EQ(small.needed(), 131164u);

  Reply reply(131164);
  ASSERT_EQ(Send(VKT_CMD_LANGITEM_GET_STRING, reply, L"TXT_B"), VKT_SUCCESS);
  EXPECT_EQ(reply.count(), 2u);
  // The base record comes first, with its text at byte 32; the customize record's text starts at
  // 32 + 65562 = 65594. TXT_B was never given a base text, so the first one is the empty escape
  // text.
  EXPECT_EQ(reply.Text(32, VKT_LANG_TEXT_UNITS), std::wstring(kLangEmptyText));
  EXPECT_EQ(reply.Text(32 + 65562, VKT_LANG_TEXT_UNITS), LangText_encode(L"custom"));
  // The buffer still holds "custom" from the call before, so the empty text below shows that the
  // second record is written anew even without customize data.
  ASSERT_EQ(Send(VKT_CMD_LANGITEM_GET_STRING, reply, L"TXT_A"), VKT_SUCCESS);
  EXPECT_EQ(reply.Text(32 + 65562, VKT_LANG_TEXT_UNITS), L"");  // no customize data
  EXPECT_EQ(Send(VKT_CMD_LANGITEM_GET_STRING, reply, L"TXT_NONE"), VKT_ERR_UNSUCCESSFUL);
}

TEST_F(LangItemCmdTest, SingleRecordAnswersCheckTheirSize) {
  struct Case {
    std::uint32_t word;
    std::uint32_t needed;
  };
  for (const Case& c : {Case{VKT_CMD_LANGITEM_GET_TYPE, 44u}, Case{VKT_CMD_LANGITEM_GET_CODE, 2088u},
                        Case{VKT_CMD_LANGITEM_SET_STRING, 2088u}}) {
    // One byte short of the need, for example 43 for an answer of 44, pins the exact limit.
    Reply small(c.needed - 1);
    EXPECT_EQ(Send(c.word, small, L"TXT_A", L"changed"), VKT_ERR_BUFFER_TOO_SMALL) << std::hex << c.word;
    EXPECT_EQ(small.needed(), c.needed) << std::hex << c.word;
  }
  EXPECT_EQ(String(*item, L"TXT_A"), LangText_encode(L"Label base"));  // the short send changed nothing

  Reply type(44);
  ASSERT_EQ(Send(VKT_CMD_LANGITEM_GET_TYPE, type), VKT_SUCCESS);
  // The value lies right after the 32-byte header. It is copied out because the buffer is plain
  // bytes.
  std::int32_t value = -1;
  std::memcpy(&value, type.bytes.data() + 32, 4);
  EXPECT_EQ(value, 1);

  Reply set(2088);
  // The text is stored as sent: the check below finds plain "active", not escape text.
  EXPECT_EQ(Send(VKT_CMD_LANGITEM_SET_STRING, set, L"TXT_B", L"active"), VKT_SUCCESS);
  EXPECT_EQ(String(*item, L"TXT_B", Side::Delta), L"active");  // the customize side, as the label has one
  EXPECT_EQ(Send(VKT_CMD_LANGITEM_SET_STRING, set, L"TXT_NONE", L"x"), VKT_ERR_UNSUCCESSFUL);

  Reply none(65536);
  // The answer is no although TXT_B holds a customize text: no customize file was loaded or
  // created for this item.
  EXPECT_EQ(Send(VKT_CMD_LANGITEM_HAS_DELTA, none), VKT_SUCCESS_NO);
  EXPECT_EQ(Send(0x05020002, none), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(Send(0x05020006, none), VKT_ERR_UNSUCCESSFUL);
}

// Runs one change-list entry per case on a fresh item, then checks the ID order and, where given,
// the strings.
TEST_F(LangItemCmdTest, SyncRecordsActions) {
  using Check = std::function<void(const CXLangItem&)>;
  const std::wstring labelBase = LangText_encode(L"Label base");
  const std::wstring empty(kLangEmptyText);
  const Check newLabelIsEmpty = [&](const CXLangItem& i) {
    EXPECT_EQ(String(i, L"TXT_N"), empty);
    // The record keeps its own ID besides the key it is found under, so both have to agree.
    EXPECT_EQ(i.GetLabelRecord(L"TXT_N")->GetID(), L"TXT_N");
  };
  const Check aKeepsItsString = [&](const CXLangItem& i) { EXPECT_EQ(String(i, L"TXT_A"), labelBase); };
  struct Case {
    const char* name;
    _VKT_LANG_SYNCINFO entry;
    std::vector<std::wstring> order;
    Check check;
    bool native = false;
  };
  const std::vector<std::wstring> abc = {L"TXT_A", L"TXT_B", L"TXT_C"};
  const std::vector<std::wstring> abcn = {L"TXT_A", L"TXT_B", L"TXT_C", L"TXT_N"};
  // The meaning of an entry's two texts depends on its action. Adding takes the anchor and then
  // the new ID, renaming the old and then the new ID, setting a string the ID and the text, and a
  // reference the label to change and then the label to copy from. A missing or empty anchor puts
  // the new label at the end.
  const Case cases[] = {
      {"add before", Entry(1, L"TXT_B", L"TXT_N"), {L"TXT_A", L"TXT_N", L"TXT_B", L"TXT_C"}, newLabelIsEmpty},
      {"add after", Entry(2, L"TXT_B", L"TXT_N"), {L"TXT_A", L"TXT_B", L"TXT_N", L"TXT_C"}, newLabelIsEmpty},
      {"add before, missing anchor", Entry(1, L"TXT_X", L"TXT_N"), abcn, newLabelIsEmpty},
      {"add after, missing anchor", Entry(2, L"TXT_X", L"TXT_N"), abcn, newLabelIsEmpty},
      {"add before, empty anchor", Entry(1, L"", L"TXT_N"), abcn, newLabelIsEmpty},
      {"add an ID that exists", Entry(2, L"TXT_C", L"TXT_A"), abc, aKeepsItsString},
      {"remove", Entry(3, L"TXT_B", L""), {L"TXT_A", L"TXT_C"}, nullptr},
      {"remove unknown", Entry(3, L"TXT_X", L""), abc, nullptr},
      {"rename moves to the end",
       Entry(6, L"TXT_A", L"TXT_Z"),
       {L"TXT_B", L"TXT_C", L"TXT_Z"},
       [&](const CXLangItem& i) {
         // The string has to follow the label to its new ID.
         EXPECT_EQ(String(i, L"TXT_Z"), labelBase);
         EXPECT_EQ(i.GetLabelRecord(L"TXT_Z")->GetID(), L"TXT_Z");
       }},
      {"rename onto an ID that exists", Entry(6, L"TXT_A", L"TXT_C"), abc, aKeepsItsString},
      {"set string", Entry(8, L"TXT_C", L"new"), abc,
       [](const CXLangItem& i) { EXPECT_EQ(String(i, L"TXT_C"), L"new"); }},
      {"set empty string removes the side", Entry(8, L"TXT_A", L""), abc,
       [](const CXLangItem& i) {
         std::wstring value;
         // False means the base side is gone, not that it holds an empty text; the label itself
         // stays in the order.
         EXPECT_FALSE(i.GetLabelRecord(L"TXT_A")->GetAttribute(Side::Base, L"string", value, false));
       }},
      {"reference", Entry(9, L"TXT_C", L"TXT_A"), abc,
       [&](const CXLangItem& i) { EXPECT_EQ(String(i, L"TXT_C"), labelBase); }},
      {"clear translation", Entry(15, L"TXT_A", L""), abc,
       [&](const CXLangItem& i) { EXPECT_EQ(String(i, L"TXT_A"), empty); }},
      {"clear translation skips the native item", Entry(15, L"TXT_A", L""), abc, aKeepsItsString, true},
      {"category-only action", Entry(4, L"TXT_A", L""), abc, aKeepsItsString},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    item = MakeItem(L"English", VKT_LANG_TYPE_COMMON, c.native);
    // A new item has no labels, so the fixture's three are set again and no case sees the changes
    // of another.
    SetUp();
    ASSERT_EQ(item->SyncRecords(&c.entry, 1), VKT_SUCCESS);
    EXPECT_EQ(item->GetIdList(), c.order);
    // The ID order and the record table must stay in step: an ID left in the order without a
    // record fails here.
    for (const auto& id : item->GetIdList()) EXPECT_NE(item->GetLabelRecord(id), nullptr) << id;
    if (c.check) c.check(*item);
  }
}

TEST_F(LangItemCmdTest, RemovedStringSideIsLeftOutOfTheNextSave) {
  const std::wstring file = program.dir.file(L"English.xml");
  // Saving also makes this the item's base file, so the save command further down writes to the
  // same path.
  ASSERT_EQ(item->_SaveBase(file), VKT_SUCCESS);
  _VKT_LANG_SYNCINFO entry = Entry(8, L"TXT_A", L"");
  Reply reply(65536);
  // Built by hand because a change list travels as a count and a pointer, which Send has no way to
  // pass. The request only points at the entry, so the entry must live until the command returns.
  auto request = std::make_unique<_VKT_CMD_REQUEST>();
  std::memset(request.get(), 0, sizeof(_VKT_CMD_REQUEST));
  request->command = VKT_CMD_LANGITEM_SYNC;
  plat::copyToField(request->nodePath, 260, item->GetFullName());
  request->argCount = 1;
  vktSetArgPointer(*request, &entry);
  ASSERT_EQ(item->ExcueteCMD(request.get(), reply.data(), reply.size()), VKT_SUCCESS);
  EXPECT_EQ(Send(VKT_CMD_LANGITEM_SAVE, reply), VKT_SUCCESS);
  std::string bytes;
  plat::readFile(file, bytes);
  EXPECT_EQ(bytes.find("TXT_A"), std::string::npos);
}

// A category stand-in that numbers its labels through a CLabelList.
struct StandInCategory : IXLangCategory {
  // The tests change this list directly; the item sees it only through GetLabelOrder, which sorts
  // it and appends its IDs.
  CLabelList list{false};
  void GetLabelOrder(std::int32_t, std::vector<std::wstring>& ids) override {
    list.Sort();
    ids.insert(ids.end(), list.GetIds().begin(), list.GetIds().end());
  }
};

TEST_F(LangItemCmdTest, ItemOrderFollowsTheCategoryAfterChanges) {
  StandInCategory category;
  for (const wchar_t* id : {L"TXT_A", L"TXT_B", L"TXT_C"}) category.list.AddLabel(id);
  item->SetCategory(&category);
  const std::vector<_VKT_LANG_SYNCINFO> entries = {Entry(1, L"TXT_B", L"TXT_N"), Entry(6, L"TXT_A", L"TXT_Z")};
  // The category applies the list first, then hands it to its items.
  category.list.InsertLabel(L"TXT_N", L"TXT_B", false);
  category.list.RenameLabel(L"TXT_Z", L"TXT_A");
  item->SyncRecords(entries.data(), static_cast<std::uint32_t>(entries.size()));
  // Without a category the renamed TXT_Z would move to the end; with one, the item takes whatever
  // order the list gives.
  EXPECT_EQ(item->GetIdList(), category.list.GetIds());
  EXPECT_EQ(String(*item, L"TXT_Z"), LangText_encode(L"Label base"));
}

TEST_F(LangItemCmdTest, LayoutSegmentsMatchWholeSegments) {
  // These four are added after the fixture's three labels. TXT_MAIN_OK would become TXT_HOME_OK,
  // which is taken, so it keeps its ID and the other label keeps its string. TXT_MAIN2_OK stays
  // because MAIN is only part of its segment. TXT_MAIN becomes TXT_HOME in its old place, unlike a
  // rename from a change list.
  item->InitStrings(Side::Base, {L"TXT_MAIN_OK", L"TXT_MAIN2_OK", L"TXT_MAIN", L"TXT_HOME_OK"});
  item->SetLabelString(Side::Base, L"TXT_HOME_OK", LangText_encode(L"other"));
  item->ReplaceIdSegment(L"MAIN", L"HOME");
  EXPECT_EQ(item->GetIdList(), (std::vector<std::wstring>{L"TXT_A", L"TXT_B", L"TXT_C", L"TXT_MAIN_OK",
                                                          L"TXT_MAIN2_OK", L"TXT_HOME", L"TXT_HOME_OK"}));
  EXPECT_EQ(String(*item, L"TXT_HOME_OK"), LangText_encode(L"other"));
  EXPECT_EQ(item->GetLabelRecord(L"TXT_HOME")->GetID(), L"TXT_HOME");
  // Removes the label that could not be renamed above, and again leaves MAIN2 alone.
  item->RemoveIdSegment(L"MAIN");
  EXPECT_EQ(item->GetIdList(), (std::vector<std::wstring>{L"TXT_A", L"TXT_B", L"TXT_C", L"TXT_MAIN2_OK",
                                                          L"TXT_HOME", L"TXT_HOME_OK"}));
  EXPECT_EQ(item->GetLabelRecord(L"TXT_MAIN_OK"), nullptr);
}

TEST(LangItemSortTest, SortResourceKeepsTheItemSortedAfterAChangeList) {
  ProgramFolder program("[FEATURE]\r\nSORT_RESOURCE=1\r\n");
  auto item = MakeItem(L"English");
  ASSERT_TRUE(item->IsSortResource());
  item->InitStrings(Side::Base, {L"TXT_B", L"TXT_D"});
  // Unsorted, the steps would give B, D, A after the add and B, A, C after the rename, so the
  // expected A, B, C can only come from sorting.
  const std::vector<_VKT_LANG_SYNCINFO> entries = {Entry(2, L"TXT_D", L"TXT_A"), Entry(6, L"TXT_D", L"TXT_C")};
  item->SyncRecords(entries.data(), static_cast<std::uint32_t>(entries.size()));
  EXPECT_EQ(item->GetIdList(), (std::vector<std::wstring>{L"TXT_A", L"TXT_B", L"TXT_C"}));
}

// Collects the search output in order; Has needs both path and text to match exactly.
struct Hits : XSearch::IXSearchOutput {
  std::vector<std::pair<std::wstring, std::wstring>> lines;
  void Output(const std::wstring& path, const std::wstring& text) override { lines.emplace_back(path, text); }
  bool Has(const std::wstring& path, const std::wstring& text) const {
    for (const auto& line : lines)
      if (line.first == path && line.second == text) return true;
    return false;
  }
};

TEST_F(LangItemCmdTest, SearchReportsLabelsAndDecodedStrings) {
  Hits hits;
  const std::wstring path = item->GetFullName();
  // The ID matches: a "Label:" line under the item, the record's own lines
  // under the item's path and the ID.
  int count = item->Search(L"txt_a", &hits, false, false, 1);
  EXPECT_TRUE(hits.Has(path, L"Label: TXT_A"));
  EXPECT_TRUE(hits.Has(path + L" TXT_A", L"Object name = TXT_A"));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(hits.lines.size(), 2u);

  // Strings are searched as the user reads them, not as escape text.
  Hits text;
  // The single hit comes from the string "Label base"; the "Label: " put before an ID in the
  // output is not searched itself.
  count = item->Search(L"Label", &text, false, false, 1);
  EXPECT_TRUE(text.Has(path + L" TXT_A", L"string = Label base"));
  EXPECT_EQ(count, 1);
  Hits escaped;
  EXPECT_EQ(item->Search(L"\\x90", &escaped, false, false, 1), 0);

  Hits word;
  item->Search(L"custom", &word, true, true, -1);
  EXPECT_TRUE(word.Has(path + L" TXT_B", L"string = custom"));

  Hits shallow;
  // All three IDs contain TXT, yet depth 0 finds none of them. The item's own name is still
  // searched at that depth, as the next search shows.
  EXPECT_EQ(item->Search(L"TXT", &shallow, false, false, 0), 0);
  Hits name;
  EXPECT_EQ(item->Search(L"english", &name, false, false, 0), 1);
  EXPECT_TRUE(name.Has(path, L"Object name = English"));
}

// The logger joins its own path, a blank and the path it is given, the same form the search test
// expects for a record's lines.
TEST(RecordLoggerTest, PrefixesThePathWithABlank) {
  Hits hits;
  XSearch::CRecordLogger logger(&hits, L"\\Solution\\x");
  logger.Output(L"TXT_A", L"found");
  ASSERT_EQ(hits.lines.size(), 1u);
  EXPECT_EQ(hits.lines[0].first, L"\\Solution\\x TXT_A");
  EXPECT_EQ(hits.lines[0].second, L"found");
}

}  // namespace
