// String category commands: the dispatcher, the label and layout change
// lists, new, reloaded and flagged items, and saving.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "platform/fs.h"

#include "model/lang/lang_text.h"
#include "xlangcate_test_support.h"

namespace {

using namespace langcate_test;
using lang_test::Entry;
using lang_test::Messages;

// Tests name a command by its code alone; this adds the category level and the string category
// type that the dispatcher expects around it.
std::uint32_t Word(std::uint32_t code) { return VKT_MAKE_CMD(VKT_LEVEL_CATEGORY, VKT_CATE_LANG, code); }

// One command with its argument and reply buffer. The setters return the object, so a request can
// be built and sent in one expression; a test that reads the reply afterwards has to keep the
// request in a variable.
struct Request {
  std::unique_ptr<_VKT_CMD_REQUEST> record = std::make_unique<_VKT_CMD_REQUEST>();
  std::vector<std::uint8_t> reply = std::vector<std::uint8_t>(VKT_REPLY_DEFAULT_SIZE, 0);
  Request(std::uint32_t code, const std::wstring& path) {
    std::memset(record.get(), 0, sizeof(_VKT_CMD_REQUEST));
    record->command = Word(code);
    plat::copyToField(record->nodePath, 260, path);
  }
  Request& Text(const std::wstring& text) {
    plat::copyToField(vktArgText(*record), 1024, text);
    return *this;
  }
  template <typename T>
  Request& Array(const std::vector<T>& entries, std::uint32_t count) {
    // The record takes the address of the entries and no copy, so the vector must live and keep
    // its size until Send has returned.
    vktSetArgPointer(*record, entries.data());
    record->argCount = count;
    return *this;
  }
  // The current size of the reply is what the command is told, so shrinking the vector before this
  // call is how a test offers too little room.
  VKT_RESULT Send(CXResBase& node) {
    return node.ExcueteCMD(record.get(), reply.data(), static_cast<std::uint32_t>(reply.size()));
  }
  _VKT_CMD_REPLY& Header() { return *vktReplyHeader(reply.data()); }
  // Fits only replies made of text records, each 1024 characters of two bytes: record 1 starts
  // 2048 bytes after record 0. Label lists have records of another size and are copied out by
  // hand.
  std::wstring Record(std::size_t index) {
    return plat::fromField(reinterpret_cast<const WCHAR*>(vktReplyRecords(reply.data()) + index * 2048), 1024);
  }
};

// Side 1 is the base side and 2 the customize side. What the text means depends on the action: a
// font for set and font, the new name for a rename, a row or a row index for the row actions.
_VKT_LANG_SYNCINFO LayoutEntry(std::uint32_t action, const std::wstring& name, const std::wstring& text,
                               std::uint32_t side = 1) {
  _VKT_LANG_SYNCINFO entry = Entry(action, name, text);
  entry.layoutSide = side;
  return entry;
}

std::vector<std::wstring> LayoutNames(const CXLangCate& cate) {
  std::vector<std::wstring> names;
  for (const CLangLayout& layout : cate.GetLayouts()) names.push_back(layout.GetID());
  return names;
}

class LangCateCmdTest : public ::testing::Test {
 protected:
  // The order of these members matters: prj is made by a call on folder, so folder has to be
  // declared first.
  CateFolder folder;
  std::wstring prj = folder.Copy(L"base", L"prj");
  std::unique_ptr<CXLangCate> cate = MakeCate();
  std::wstring Path(const std::wstring& item = {}) const {
    return item.empty() ? cate->GetFullName() : cate->GetFullName() + L"\\" + item;
  }
  // A fatal failure here keeps the test body from running, so the tests can rely on a loaded
  // category.
  void SetUp() override { ASSERT_EQ(cate->Load(prj + L"/lang.xml"), VKT_SUCCESS); }

  // Sends a change list to the category.
  VKT_RESULT Sync(std::uint32_t code, std::vector<_VKT_LANG_SYNCINFO> entries) {
    // The entries were taken by value and live until this function returns, which covers the
    // pointer that Array stores.
    return Request(code, Path()).Array(entries, static_cast<std::uint32_t>(entries.size())).Send(*cate);
  }
};

TEST_F(LangCateCmdTest, UnknownWordsAreRefused) {
  EXPECT_EQ(Request(0x0022, Path()).Send(*cate), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(Request(0x7FFF, Path()).Send(*cate), VKT_ERR_UNSUCCESSFUL);
}

TEST_F(LangCateCmdTest, ListAnswersAskForTheRoomTheyNeed) {
  Request request(0x0001, Path());
  // One byte less than the header of 40 bytes and the three label records need, which checks the
  // exact limit.
  request.reply.resize(40 + 3 * sizeof(_VKT_LANG_LABELINFO) - 1);
  EXPECT_EQ(request.Send(*cate), VKT_ERR_BUFFER_TOO_SMALL);
  // The header is filled even when the command fails for lack of room, so a caller can read the
  // size, enlarge the buffer and send again.
  EXPECT_EQ(request.Header().bytesNeeded, 40 + 3 * sizeof(_VKT_LANG_LABELINFO));

  Request labels(0x0001, Path());
  ASSERT_EQ(labels.Send(*cate), VKT_SUCCESS);
  ASSERT_EQ(labels.Header().recordCount, 3u);
  _VKT_LANG_LABELINFO second;
  // Record 1 is copied into a local variable before its fields are read, since the reply is only a
  // run of bytes.
  std::memcpy(&second, vktReplyRecords(labels.reply.data()) + sizeof second, sizeof second);
  EXPECT_EQ(plat::fromField(second.id, 256), L"TXT_MAIN_OK");
  EXPECT_EQ(plat::fromField(second.refId, 256), L"TXT_MAIN_TITLE");
  // The label's condition arrives as one option text, operators included, not as one record per
  // feature.
  ASSERT_EQ(second.baseOptionCount, 1u);
  EXPECT_EQ(plat::fromField(second.baseOptions[0], 1024), L"FEATURE_A && !FEATURE_B");
  EXPECT_EQ(second.deltaOptionCount, 0u);
  EXPECT_TRUE(second.deltaOptions == nullptr);  // packed field: compared by value
  // The option array is a separate allocation that the receiver of the reply has to free.
  std::free(second.baseOptions);

  // The room is worked out from all children, 40 + 3 * 2048 = 6184 bytes, while the nt child is
  // left out of the answer. A caller must go by recordCount and not derive the count from
  // bytesNeeded.
  Request languages(0x000A, Path());  // three children, two of them common
  ASSERT_EQ(languages.Send(*cate), VKT_SUCCESS);
  EXPECT_EQ(languages.Header().recordCount, 2u);
  EXPECT_EQ(languages.Header().bytesNeeded, 40u + 3 * 2048);
  EXPECT_EQ(languages.Record(0), L"0x0409");
}

TEST_F(LangCateCmdTest, LayoutQueriesFindNamesWithoutRegardToCase) {
  Request rows(0x0005, Path());
  // The layout is stored as MAIN, so both this query and the font query below differ from it in
  // case.
  ASSERT_EQ(rows.Text(L"main").Send(*cate), VKT_SUCCESS);
  EXPECT_EQ(rows.Header().recordCount, 2u);
  EXPECT_EQ(rows.Record(1), L"96");
  Request font(0x0004, Path());
  ASSERT_EQ(font.Text(L"Main").Send(*cate), VKT_SUCCESS);
  EXPECT_EQ(font.Record(0), L"Font16");
  EXPECT_EQ(Request(0x0004, Path()).Text(L"NONE").Send(*cate), VKT_ERR_UNSUCCESSFUL);
}

TEST_F(LangCateCmdTest, LabelChangesReachTheListAndTheItemsOfItsType) {
  // The entries build on each other: the last one describes the label that the first one added.
  // Removing an unknown label does not fail the list, unlike a failing entry of a layout change
  // list.
  ASSERT_EQ(Sync(0x0008, {Entry(VKT_LANG_ACT_ADD_AFTER, L"TXT_MAIN_TITLE", L"TXT_NEW"),
                          Entry(VKT_LANG_ACT_REMOVE, L"TXT_UNKNOWN", L""),
                          Entry(VKT_LANG_ACT_RENAME, L"TXT_HELLO", L"TXT_BYE"),
                          Entry(VKT_LANG_ACT_DESCRIPTION, L"TXT_NEW", L"new label", 1)}),
            VKT_SUCCESS);
  // The renamed label keeps its place. The new one stands at the end, although its entry named
  // TXT_MAIN_TITLE as the label to follow.
  EXPECT_EQ(cate->GetCommonLabels().GetIds(),
            (std::vector<std::wstring>{L"TXT_MAIN_TITLE", L"TXT_MAIN_OK", L"TXT_BYE", L"TXT_NEW"}));
  std::wstring description;
  cate->GetCommonLabels().GetDescription(Side::Base, L"TXT_NEW", description);
  EXPECT_EQ(description, L"new label");
  for (const wchar_t* name : {L"ENGLISH", L"CHINESE"}) {
    EXPECT_NE(Item(*cate, name)->GetLabelRecord(L"TXT_NEW"), nullptr) << name;
    EXPECT_NE(Item(*cate, name)->GetLabelRecord(L"TXT_BYE"), nullptr) << name;
  }
  // A change to the common labels must leave the nt item alone.
  EXPECT_EQ(Item(*cate, L"LANGUAGE_NT")->GetLabelRecord(L"TXT_NEW"), nullptr);
}

TEST_F(LangCateCmdTest, NTChangesWithoutAnNTItemStillChangeTheList) {
  const std::wstring ntFile = prj + L"/lang/LANGUAGE_NT.xml";
  ASSERT_TRUE(plat::exists(ntFile));
  // Command 0x0010 takes the item out of the category and also deletes its file.
  ASSERT_EQ(Request(0x0010, Path(L"LANGUAGE_NT")).Send(*cate), VKT_SUCCESS);
  EXPECT_FALSE(plat::exists(ntFile));
  EXPECT_EQ(ChildNames(*cate), (std::vector<std::wstring>{L"ENGLISH", L"CHINESE"}));
  // The item is gone by now, so the same request fails.
  EXPECT_EQ(Request(0x0010, Path(L"LANGUAGE_NT")).Send(*cate), VKT_ERR_UNSUCCESSFUL);

  // The error answer does not mean that nothing happened: the label has left the list, and the
  // failure comes from the missing item.
  EXPECT_EQ(Sync(0x0009, {Entry(VKT_LANG_ACT_REMOVE, L"TXT_NT_VERSION", L"")}), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(cate->GetNTLabels().GetCount(), 0u);
}

// The editors' layout list: each entry applies in order, the first failing
// one ends the list, and a layout's labels and strings follow its name.
TEST_F(LangCateCmdTest, LayoutChangeListStopsAtTheFirstFailure) {
  // The layouts must exist before their labels are added, and both before the list under test,
  // which refers to them.
  ASSERT_EQ(Sync(0x001B, {LayoutEntry(VKT_LANG_ACT_LAYOUT_SET, L"A", L"FontA"),
                          LayoutEntry(VKT_LANG_ACT_LAYOUT_SET, L"B", L"FontB")}),
            VKT_SUCCESS);
  ASSERT_EQ(Sync(0x0008, {Entry(VKT_LANG_ACT_ADD_BEFORE, L"", L"TXT_A_X"), Entry(VKT_LANG_ACT_ADD_BEFORE, L"", L"TXT_B_X"),
                          Entry(VKT_LANG_ACT_ADD_BEFORE, L"", L"TXT_AB_X")}),
            VKT_SUCCESS);
  CXLangItem* english = Item(*cate, L"ENGLISH");
  // Gives the label a text of its own, so that the check at the end can tell a moved string from a
  // newly made empty one.
  english->SetLabelString(Side::Base, L"TXT_B_X", LangText_encode(L"bee"));

  // Traced in order: A goes and takes TXT_A_X with it, B becomes C and TXT_B_X becomes TXT_C_X,
  // then Z is unknown and the list ends. What the first two entries did is not rolled back.
  EXPECT_EQ(Sync(0x001B, {LayoutEntry(VKT_LANG_ACT_LAYOUT_DELETE, L"A", L"", 1),
                          LayoutEntry(VKT_LANG_ACT_LAYOUT_RENAME, L"B", L"C"),
                          LayoutEntry(VKT_LANG_ACT_LAYOUT_FONT, L"Z", L"FontZ"),
                          LayoutEntry(VKT_LANG_ACT_ROW_ADD, L"C", L"100")}),
            VKT_ERR_UNSUCCESSFUL);

  EXPECT_EQ(LayoutNames(*cate), (std::vector<std::wstring>{L"MAIN", L"C"}));
  EXPECT_EQ(cate->GetLayouts()[1].GetRowCount(Side::Active), 0u);  // the fourth entry did not run
  const std::vector<std::wstring>& ids = cate->GetCommonLabels().GetIds();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), L"TXT_A_X"), 0);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), L"TXT_B_X"), 0);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), L"TXT_C_X"), 1);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), L"TXT_AB_X"), 1);  // "AB" is another layout's segment
  // The items have to follow the label list, otherwise they would hold strings under IDs that the
  // category no longer knows.
  for (const wchar_t* name : {L"ENGLISH", L"CHINESE"}) {
    CXLangItem* item = Item(*cate, name);
    EXPECT_EQ(item->GetLabelRecord(L"TXT_A_X"), nullptr) << name;
    EXPECT_EQ(item->GetLabelRecord(L"TXT_B_X"), nullptr) << name;
    EXPECT_NE(item->GetLabelRecord(L"TXT_C_X"), nullptr) << name;
  }
  // The pointer taken before the change list is still good: a rename works inside the item and
  // does not replace it.
  EXPECT_EQ(lang_test::String(*english, L"TXT_C_X"), LangText_encode(L"bee"));
}

TEST_F(LangCateCmdTest, LayoutEntriesOfEachSide) {
  // Setting the base side of an existing layout is refused; the customize side is taken.
  EXPECT_EQ(Sync(0x001B, {LayoutEntry(VKT_LANG_ACT_LAYOUT_SET, L"MAIN", L"Other", 1)}), VKT_ERR_UNSUCCESSFUL);
  // MAIN starts with two base rows, the second being 96. The text x counts as index 0 and removes
  // the first, index 7 removes nothing and is no error, so 96 remains; the row 80 goes to the
  // customize side only.
  ASSERT_EQ(Sync(0x001B, {LayoutEntry(VKT_LANG_ACT_LAYOUT_SET, L"MAIN", L"Custom", 2),
                          LayoutEntry(VKT_LANG_ACT_ROW_ADD, L"MAIN", L"80", 2),
                          LayoutEntry(VKT_LANG_ACT_ROW_REMOVE, L"MAIN", L"x", 1),  // no number: row 0
                          LayoutEntry(VKT_LANG_ACT_ROW_REMOVE, L"MAIN", L"7", 1)}),  // past the end
            VKT_SUCCESS);
  const CLangLayout& main = cate->GetLayouts()[0];
  EXPECT_EQ(main.baseRows, std::vector<std::wstring>{L"96"});
  EXPECT_EQ(main.deltaRows, std::vector<std::wstring>{L"80"});

  // Deleting the customize side of a base layout keeps the layout and its labels.
  ASSERT_EQ(Sync(0x001B, {LayoutEntry(VKT_LANG_ACT_LAYOUT_DELETE, L"MAIN", L"", 2)}), VKT_SUCCESS);
  ASSERT_EQ(LayoutNames(*cate), std::vector<std::wstring>{L"MAIN"});
  // Both the customize font entry and its rows are gone, so the layout is back to its base side.
  EXPECT_FALSE(cate->GetLayouts()[0].HasDelta());
  EXPECT_TRUE(cate->GetLayouts()[0].deltaRows.empty());
  EXPECT_TRUE(cate->GetCommonLabels().HasLabel(L"TXT_MAIN_OK"));
  // A delete with a side other than 1 or 2, here 3, is refused.
  EXPECT_EQ(Sync(0x001B, {LayoutEntry(VKT_LANG_ACT_LAYOUT_DELETE, L"MAIN", L"", 3)}), VKT_ERR_UNSUCCESSFUL);
}

TEST_F(LangCateCmdTest, NewCommonItemWritesAndLoadsItsFile) {
  // The command takes two text records, the item name and then its language code.
  std::vector<_VKT_STRING_RECORD> args(2);
  plat::copyToField(args[0].text, 1024, L"ENGLISH");
  plat::copyToField(args[1].text, 1024, L"0x0409");
  // A name already in use has an answer of its own, so a caller can tell it from the general
  // failure that the bad names below give.
  EXPECT_EQ(Request(0x000E, Path()).Array(args, 2).Send(*cate), VKT_ERR_EXISTS);

  plat::copyToField(args[0].text, 1024, L"FRENCH");
  plat::copyToField(args[1].text, 1024, L"0x040C");
  ASSERT_EQ(Request(0x000E, Path()).Array(args, 2).Send(*cate), VKT_SUCCESS);
  CXLangItem* french = Item(*cate, L"FRENCH");
  ASSERT_NE(french, nullptr);
  EXPECT_EQ(french->GetFilePath(Side::Base), prj + L"/lang/FRENCH.xml");
  EXPECT_EQ(french->GetLangCode(), L"0x040C");
  // A new item gets a record for each common label at once, in the order of the category's list.
  EXPECT_EQ(french->GetIdList(), cate->GetCommonLabels().GetIds());
  EXPECT_EQ(Request(0x000F, Path()).Send(*cate), VKT_ERR_UNSUCCESSFUL);

  // The name becomes a file name below the lang folder. A parent folder, a path separator or an
  // empty name would lead elsewhere or to no proper file, so the command has to refuse them.
  for (const wchar_t* bad : {L"..", L"a/b", L""}) {
    plat::copyToField(args[0].text, 1024, bad);
    EXPECT_EQ(Request(0x000E, Path()).Array(args, 2).Send(*cate), VKT_ERR_UNSUCCESSFUL) << bad;
  }
}

TEST_F(LangCateCmdTest, NewCommonItemOfACustomerProjectLoadsItsCustomizeFile) {
  const std::wstring cust = folder.Copy(L"delta", L"cust");
  // The category object is loaded a second time, now from the customer's folder, and from here on
  // has a customize side.
  ASSERT_EQ(cate->Load(cust + L"/lang.xml"), VKT_SUCCESS);
  std::vector<_VKT_STRING_RECORD> args(2);
  plat::copyToField(args[0].text, 1024, L"FRENCH");
  plat::copyToField(args[1].text, 1024, L"0x040C");
  ASSERT_EQ(Request(0x000E, Path()).Array(args, 2).Send(*cate), VKT_SUCCESS);
  CXLangItem* french = Item(*cate, L"FRENCH");
  ASSERT_NE(french, nullptr);
  EXPECT_EQ(french->GetFilePath(Side::Delta), cust + L"/lang/FRENCH.xml");
  // The file must be made in the customer's folder and not in the base project, which the customer
  // project only builds on.
  EXPECT_TRUE(plat::exists(cust + L"/lang/FRENCH.xml"));
  EXPECT_FALSE(plat::exists(prj + L"/lang/FRENCH.xml"));
  // Its labels are still the full common list of the category.
  EXPECT_EQ(french->GetIdList().size(), cate->GetCommonLabels().GetCount());
}

TEST_F(LangCateCmdTest, ReloadReadsTheItemFileAgain) {
  CXLangItem* english = Item(*cate, L"ENGLISH");
  // This change is only in memory, so the reload has to throw it away.
  english->SetLabelString(Side::Base, L"TXT_MAIN_OK", LangText_encode(L"changed"));
  ASSERT_EQ(Request(0x0011, Path(L"english")).Send(*cate), VKT_SUCCESS);  // any case
  // Read through the old pointer: a reload refills the same item object.
  EXPECT_EQ(LangText_decode(lang_test::String(*english, L"TXT_MAIN_OK")), L"OK");
  EXPECT_EQ(Request(0x0011, Path(L"GERMAN")).Send(*cate), VKT_ERR_UNSUCCESSFUL);
}

TEST_F(LangCateCmdTest, ReferenceLanguageMovesOnlyToAnItemThatExists) {
  // Reads the flags of the three items afresh at each call, so one comparison shows both the item
  // that gained the flag and the one that lost it.
  auto flags = [&] {
    std::vector<bool> out;
    for (const wchar_t* name : {L"LANGUAGE_NT", L"ENGLISH", L"CHINESE"}) out.push_back(Item(*cate, name)->IsNative());
    return out;
  };
  ASSERT_EQ(flags(), (std::vector<bool>{false, true, false}));
  // The target has to be found before the old flag is cleared; in the other order a wrong name
  // would leave the category without a reference language.
  EXPECT_EQ(Request(0x0016, Path(L"GERMAN")).Send(*cate), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(flags(), (std::vector<bool>{false, true, false}));

  ASSERT_EQ(Request(0x0016, Path(L"chinese")).Send(*cate), VKT_SUCCESS);
  EXPECT_EQ(flags(), (std::vector<bool>{false, false, true}));
  Request name(0x0015, Path());
  ASSERT_EQ(name.Send(*cate), VKT_SUCCESS);
  // The name comes back as the item stores it, not in the case of the request.
  EXPECT_EQ(name.Record(0), L"CHINESE");
  Request object(0x0007, Path());
  ASSERT_EQ(object.Send(*cate), VKT_SUCCESS);
  // Command 0x0007 answers the full tree path of the same item, where 0x0015 gives its bare name.
  EXPECT_EQ(object.Record(0), Path(L"CHINESE"));
}

TEST_F(LangCateCmdTest, SaveAllAnswersTheFirstFailureAndSavesTheRest) {
  // ENGLISH stands before CHINESE in the category, so a save that stopped at the first failure
  // would leave the second file without its new text.
  Item(*cate, L"ENGLISH")->SetLabelString(Side::Base, L"TXT_MAIN_OK", LangText_encode(L"one"));
  Item(*cate, L"CHINESE")->SetLabelString(Side::Base, L"TXT_MAIN_OK", LangText_encode(L"two"));
  const std::wstring english = prj + L"/lang/ENGLISH.xml";
  const std::wstring chinese = prj + L"/lang/CHINESE.xml";
  const std::string englishBefore = ReadBytes(english);
  // Makes writes fail for paths that contain ENGLISH. The hook is global and has to be taken out
  // again before the next save and before other tests.
  plat::setWriteFaultForTesting([&](std::wstring_view path) { return path.find(L"ENGLISH") != std::wstring_view::npos; });
  const VKT_RESULT answer = Request(0x000D, Path()).Send(*cate);
  plat::setWriteFaultForTesting(nullptr);
  EXPECT_TRUE(VKT_FAILED(answer));
  // A failed write must leave the earlier file whole, neither emptied nor half written.
  EXPECT_EQ(ReadBytes(english), englishBefore);
  EXPECT_NE(ReadBytes(chinese).find("\\x00\\x74\\x00\\x77\\x00\\x6F"), std::string::npos);  // "two"

  // With the hook gone the same command succeeds, so the failure left nothing behind that blocks a
  // later save.
  EXPECT_EQ(Request(0x000D, Path()).Send(*cate), VKT_SUCCESS);
}

// The items' texts of a Save All are made side by side before the saves run
// in turn: each file gets its own item's text, as it stands at that save.
TEST_F(LangCateCmdTest, SaveAllWritesEachItemAsItStandsThen) {
  // The word as the file holds it: each character in its escape form, in a
  // narrow or a UTF-16 file.
  const auto holds = [](const std::string& bytes, const std::string& word) {
    // For alpha the first escape is \x00\x61. The second form puts a zero byte after each
    // character of the escapes, which is how a little-endian UTF-16 file holds them.
    std::string escaped, wide;
    for (const char c : word) {
      char code[16];
      std::snprintf(code, sizeof code, "\\x00\\x%02X", static_cast<unsigned char>(c));
      escaped += code;
    }
    for (const char c : escaped) wide += std::string{c, '\0'};
    return bytes.find(escaped) != std::string::npos || bytes.find(wide) != std::string::npos;
  };
  const std::wstring languages[] = {L"ENGLISH", L"CHINESE"};
  // A null entry leaves that language unchanged in the round. The expected pairs are therefore
  // alpha and beta, then gamma and beta, then gamma and delta.
  const char* rounds[][2] = {{"alpha", "beta"}, {"gamma", nullptr}, {nullptr, "delta"}};
  std::string expected[2];
  for (const auto& round : rounds) {
    for (int i = 0; i < 2; ++i) {
      if (round[i] == nullptr) continue;
      const std::string word = round[i];
      Item(*cate, languages[i])
          ->SetLabelString(Side::Base, L"TXT_MAIN_OK", LangText_encode(std::wstring(word.begin(), word.end())));
      // Kept across rounds, since an item that was not changed must still hold its earlier word.
      expected[i] = word;
    }
    ASSERT_EQ(Request(0x000D, Path()).Send(*cate), VKT_SUCCESS);
    for (int i = 0; i < 2; ++i) {
      const std::string bytes = ReadBytes(prj + L"/lang/" + languages[i] + L".xml");
      // Looks for the words of all rounds in each file, so a text left over from an earlier round
      // or taken from the other item is found, not just a missing one.
      for (const auto& other : rounds) {
        for (const char* word : other) {
          if (word == nullptr) continue;
          EXPECT_EQ(holds(bytes, word), word == expected[i]) << word << " in " << i;
        }
      }
    }
  }
  // One item saved alone afterwards writes what it holds then.
  CXLangItem* english = Item(*cate, L"ENGLISH");
  // Changed after the last Save All, so a text prepared for that command and used again here would
  // show up as the old word.
  english->SetLabelString(Side::Base, L"TXT_MAIN_OK", LangText_encode(L"omega"));
  ASSERT_EQ(english->Save(nullptr), VKT_SUCCESS);
  EXPECT_TRUE(holds(ReadBytes(prj + L"/lang/ENGLISH.xml"), "omega"));
}

}  // namespace
