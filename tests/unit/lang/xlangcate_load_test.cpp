// String category loading: the base file with its labels, layouts and items,
// the customize file over it, and the files the loader refuses.
#include <gtest/gtest.h>

#include "libcommon/client_state.h"
#include "model/lang/lang_text.h"
#include "xlangcate_test_support.h"

namespace {

using namespace langcate_test;
using lang_test::Messages;

// Turns the client's stop-on-error flag on for one scope. The destructor clears the flag instead
// of putting back an earlier value, so guards must not be nested: the inner one would switch the
// flag off for the rest of the outer scope. Being a guard, it also clears the flag when an ASSERT
// leaves the test early, so later tests start without it.
struct StopOnError {
  explicit StopOnError(bool on) { Client_setStopOnError(on); }
  ~StopOnError() { Client_setStopOnError(false); }
};

// Returns the description by value so that it fits into one EXPECT_EQ. The status of
// GetDescription is not passed on; an ID without a description has to be told by the text itself.
std::wstring Description(const CLabelList& list, const std::wstring& id, Side side) {
  std::wstring text;
  list.GetDescription(side, id, text);
  return text;
}

TEST(LangCateLoadTest, BaseFileGivesLabelsLayoutsAndItems) {
  CateFolder folder;
  const std::wstring prj = folder.Copy(L"base", L"prj");
  Messages messages;
  auto cate = MakeCate();
  ASSERT_EQ(cate->Load(prj + L"/lang.xml"), VKT_SUCCESS);
  // Only the items' progress lines, no warning or error.
  EXPECT_FALSE(messages.Has(L"[Error]") || messages.Has(L"[Warning]"));

  // The path is expected back exactly as it was given to Load, with the forward slash.
  EXPECT_EQ(cate->GetFilePath(Side::Base), prj + L"/lang.xml");
  EXPECT_EQ(cate->GetNTLabels().GetIds(), std::vector<std::wstring>{L"TXT_NT_VERSION"});
  // The IDs come in reading order. Sorted by name TXT_HELLO would lead, so this also shows that
  // nothing is sorted unless the feature is switched on.
  EXPECT_EQ(cate->GetCommonLabels().GetIds(),
            (std::vector<std::wstring>{L"TXT_MAIN_TITLE", L"TXT_MAIN_OK", L"TXT_HELLO"}));
  EXPECT_EQ(cate->GetCommonLabels().GetStart(), L"256");
  const CLabelList& common = cate->GetCommonLabels();
  // An ampersand cannot stand bare in XML text, so this checks that the loader hands out the
  // resolved characters, and that a non-ASCII letter survives the reading.
  EXPECT_EQ(Description(common, L"TXT_MAIN_OK", Side::Base), L"Softkey & \"OK\" \u00E9");
  std::wstring refId;
  common.GetRefId(L"TXT_MAIN_OK", refId);
  EXPECT_EQ(refId, L"TXT_MAIN_TITLE");
  std::vector<std::wstring> params, options;
  common.GetStringParams(L"TXT_MAIN_OK", params);
  common.GetCompileOptionList(Side::Base, L"TXT_MAIN_OK", options);
  // The parameters are split into two entries, while the compile option below stays one entry: the
  // && belongs to the expression and does not separate options.
  EXPECT_EQ(params, (std::vector<std::wstring>{L"%d", L"5"}));
  EXPECT_EQ(options, std::vector<std::wstring>{L"FEATURE_A && !FEATURE_B"});
  // HasLabel looks beyond the common list: this ID is in the NT list alone.
  EXPECT_TRUE(cate->HasLabel(L"TXT_NT_VERSION"));
  EXPECT_FALSE(cate->HasLabel(L"TXT_NONE"));

  // An ASSERT, since the next line takes element 0.
  ASSERT_EQ(cate->GetLayouts().size(), 1u);
  const CLangLayout& layout = cate->GetLayouts()[0];
  std::wstring font;
  layout.GetAttribute(Side::Base, L"font", font, true);
  EXPECT_EQ(font, L"Font16");
  EXPECT_EQ(layout.baseRows, (std::vector<std::wstring>{L"120", L"96"}));

  EXPECT_EQ(ChildNames(*cate), (std::vector<std::wstring>{L"LANGUAGE_NT", L"ENGLISH", L"CHINESE"}));
  CXLangItem* english = Item(*cate, L"ENGLISH");
  ASSERT_NE(english, nullptr);
  // Compares pointers: the native item is the child object itself, not a copy of it.
  EXPECT_EQ(cate->GetNativeItem(), english);
  EXPECT_EQ(english->GetFullName(), lang_test::kCatePath + L"\\ENGLISH");
  EXPECT_EQ(english->GetLangCode(), L"0x0409");
  // An item's IDs follow the label list of its type: a common item has the common labels,
  // LANGUAGE_NT further down has the NT labels.
  EXPECT_EQ(english->GetIdList(), cate->GetCommonLabels().GetIds());
  // An item holds its strings in encoded form, so they are decoded before they are compared.
  EXPECT_EQ(LangText_decode(lang_test::String(*english, L"TXT_MAIN_TITLE")), L"Hi");
  EXPECT_EQ(Item(*cate, L"LANGUAGE_NT")->GetLangType(), VKT_LANG_TYPE_NT);
  EXPECT_EQ(Item(*cate, L"LANGUAGE_NT")->GetIdList(), std::vector<std::wstring>{L"TXT_NT_VERSION"});
}

TEST(LangCateLoadTest, SortResourceSortsTheListsAfterReading) {
  // The setting has to be in place before Load, because the sorting is part of loading. The files
  // are those of the test above, whose order is TITLE, OK, HELLO; by name H comes before M, and
  // MAIN_OK before MAIN_TITLE.
  CateFolder folder("[FEATURE]\r\nSORT_RESOURCE=1\r\n");
  const std::wstring prj = folder.Copy(L"base", L"prj");
  auto cate = MakeCate();
  ASSERT_EQ(cate->Load(prj + L"/lang.xml"), VKT_SUCCESS);
  const std::vector<std::wstring> sorted = {L"TXT_HELLO", L"TXT_MAIN_OK", L"TXT_MAIN_TITLE"};
  EXPECT_EQ(cate->GetCommonLabels().GetIds(), sorted);
  EXPECT_EQ(Item(*cate, L"ENGLISH")->GetIdList(), sorted);
}

// Files the loader refuses: each fails the load; none writes anything.
struct RefusedCase {
  // Name inside the copied errors folder.
  const wchar_t* file;
  const wchar_t* message;  // a part of a posted line, or null for none
};

// Holds no state of its own; each case builds its folder and category in the test body.
class LangCateRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(LangCateRefusedTest, LoadFailsAndWritesNothing) {
  CateFolder folder;
  const std::wstring prj = folder.Copy(L"errors", L"prj");
  // Taken after the copy and before the load, so that a difference at the end can come from Load
  // alone.
  const auto before = Snapshot(prj);
  Messages messages;
  auto cate = MakeCate();
  EXPECT_EQ(cate->Load(prj + L"/" + GetParam().file), VKT_ERR_UNSUCCESSFUL);
  // A null message leaves the posted lines unchecked; it does not claim that nothing was posted.
  if (GetParam().message) {
    EXPECT_TRUE(messages.Has(GetParam().message));
  }
  EXPECT_EQ(Snapshot(prj), before);
}

// A new case needs its file in the errors folder and a row here. No name generator is given, so
// gtest numbers the cases by position, and a row put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Files, LangCateRefusedTest,
    ::testing::Values(RefusedCase{L"malformed.xml", L"[Error] Load category file "},
                      RefusedCase{L"missing.xml", L"[Error] Load category file "},
                      RefusedCase{L"no_description.xml", nullptr},
                      RefusedCase{L"two_nt_items.xml", nullptr},
                      RefusedCase{L"empty_items.xml", nullptr}));

// A failed load does not leave an empty category: the labels and layouts read before the item list
// stay in it. A caller must go by the status and not by whether there is content.
TEST(LangCateLoadTest, EmptyItemListStillReadsLabelsAndLayouts) {
  CateFolder folder;
  const std::wstring prj = folder.Copy(L"errors", L"prj");
  auto cate = MakeCate();
  EXPECT_EQ(cate->Load(prj + L"/empty_items.xml"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(cate->HasLabel(L"TXT_A"));
  EXPECT_EQ(cate->GetLayouts().size(), 1u);
}

TEST(LangCateLoadTest, DuplicatedLabelKeepsTheFirstDefinition) {
  CateFolder folder;
  const std::wstring prj = folder.Copy(L"errors", L"prj");
  {
    Messages messages;
    auto cate = MakeCate();
    ASSERT_EQ(cate->Load(prj + L"/duplicate_label.xml"), VKT_SUCCESS);
    EXPECT_TRUE(messages.Has(L"[Warning]: Duplicated common label TXT_A!\r\n"));
    // An ID of the NT list is a duplicate in the common list as well.
    EXPECT_TRUE(messages.Has(L"[Warning]: Duplicated common label TXT_X!\r\n"));
    // TXT_X is dropped from the common list and stays in the NT list, so an ID lives in one of the
    // two.
    EXPECT_EQ(cate->GetCommonLabels().GetIds(), std::vector<std::wstring>{L"TXT_A"});
    EXPECT_EQ(Description(cate->GetCommonLabels(), L"TXT_A", Side::Base), L"first");
    EXPECT_EQ(cate->GetNTLabels().GetIds(), std::vector<std::wstring>{L"TXT_X"});
  }
  StopOnError stop(true);
  Messages messages;
  auto cate = MakeCate();
  EXPECT_EQ(cate->Load(prj + L"/duplicate_label.xml"), VKT_ERR_UNSUCCESSFUL);
  // The load ends at the first duplicate, so the second one, reported in the run above, is no
  // longer posted.
  EXPECT_EQ(messages.lines.size(), 1u);
}

TEST(LangCateLoadTest, ItemNamesThatLeaveTheFolderAreRefused) {
  CateFolder folder;
  const std::wstring prj = folder.Copy(L"errors", L"prj");
  // Files the names would reach if they were taken as they stand.
  folder.dir.write(L"evil.xml", ReadBytes(prj + L"/lang/ENGLISH.xml"));
  // Both targets exist, so a refusal can only come from the name and not from a missing file. Seen
  // from prj/lang, ..\..\evil climbs over prj to evil.xml in the test folder, and sub/ENGLISH goes
  // down into lang/sub. Backslash and slash are both covered.
  folder.dir.write(L"prj/lang/sub/ENGLISH.xml", ReadBytes(prj + L"/lang/ENGLISH.xml"));
  {
    Messages messages;
    auto cate = MakeCate();
    ASSERT_EQ(cate->Load(prj + L"/bad_item_name.xml"), VKT_SUCCESS);
    EXPECT_EQ(ChildNames(*cate), std::vector<std::wstring>{L"ENGLISH"});
    EXPECT_TRUE(messages.Has(L"[Error]: Load item ..\\..\\evil fail! Invalid item name!\r\n"));
    EXPECT_TRUE(messages.Has(L"[Error]: Load item sub/ENGLISH fail! Invalid item name!\r\n"));
  }
  StopOnError stop(true);
  auto cate = MakeCate();
  EXPECT_EQ(cate->Load(prj + L"/bad_item_name.xml"), VKT_ERR_UNSUCCESSFUL);
}

TEST(LangCateLoadTest, AStopOnErrorInTheItemLoopIsAFailure) {
  CateFolder folder;
  const std::wstring prj = folder.Copy(L"errors", L"prj");
  {
    // Without the flag the missing GERMAN file and the second ENGLISH are
    // reported and skipped.
    Messages messages;
    auto cate = MakeCate();
    ASSERT_EQ(cate->Load(prj + L"/missing_item.xml"), VKT_SUCCESS);
    EXPECT_EQ(ChildNames(*cate), std::vector<std::wstring>{L"ENGLISH"});
    EXPECT_TRUE(messages.Has(L"[Error]: Load item GERMAN fail!\r\n"));
    EXPECT_TRUE(messages.Has(L"[Error]: Duplicate item ENGLISH!\r\n"));
  }
  StopOnError stop(true);
  Messages messages;
  auto cate = MakeCate();
  // The first item loaded, then the loop stopped: the category is
  // incomplete, so the load must not answer success.
  EXPECT_EQ(cate->Load(prj + L"/missing_item.xml"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"[Error]: Load item GERMAN fail!\r\n"));
  // The second ENGLISH stands after GERMAN in the list, so the stopped loop never gets to it.
  EXPECT_FALSE(messages.Has(L"Duplicate item"));
}

// A table's item files are read together, on several threads; what each load
// posts still reaches the user in the order of the item list, an item's own
// lines before the category's line about it, and a cancel stops the same
// items a load of one file after another stops.
TEST(LangCateLoadTest, ItemFilesReadTogetherPostTheirLinesInListOrder) {
  CateFolder folder;
  const std::wstring prj = folder.Copy(L"errors", L"prj");
  const std::string english = ReadBytes(prj + L"/lang/ENGLISH.xml");
  for (const wchar_t* name : {L"ITALIAN", L"SPANISH", L"DUTCH"})
    ASSERT_TRUE(plat::writeFileAtomic(prj + L"/lang/" + name + L".xml", english));
  // Well-formed up to its end, but never closed. The two tags are 7 characters each, 14 together,
  // which is why the parser's message below names column 15.
  ASSERT_TRUE(plat::writeFileAtomic(prj + L"/lang/FRENCH.xml", "<xlang><xdata>"));
  std::string list = ReadBytes(prj + L"/missing_item.xml");
  const std::string items = "<item_list>";
  // Puts the four new items in front of the existing ones, giving ITALIAN, FRENCH, SPANISH, DUTCH,
  // ENGLISH, GERMAN, ENGLISH. The search text must match the tag in missing_item.xml exactly,
  // since the result of find is used unchecked.
  list.insert(list.find(items) + items.size(),
              "\n\t\t<item type=\"common\">ITALIAN</item><item type=\"common\">FRENCH</item>"
              "<item type=\"common\">SPANISH</item><item type=\"common\">DUTCH</item>");
  ASSERT_TRUE(plat::writeFileAtomic(prj + L"/many.xml", list));

  // Left without its closing bracket: an item's line goes on with :: and the item name, the
  // category's own line closes the bracket at once.
  const std::wstring at = L"[::Solution::system::global::lang";
  auto progress = [&](const std::wstring& name) { return at + L"::" + name + L"] " + prj + L"/lang/" + name + L".xml"; };
  // The file's failure and its reason are posted as one entry, so they count as one line in the
  // list and for cancelFrom.
  auto unread = [&](const std::wstring& name, const std::wstring& why) {
    return at + L"::" + name + L"] Load item file " + prj + L"/lang/" + name + L".xml fail!\r\n" + why + L"\r\n";
  };
  // The second ENGLISH has the category's line but no progress line of its own.
  const std::vector<std::wstring> posted = {
      progress(L"ITALIAN"),
      unread(L"FRENCH", L"Premature end of data in tag xdata line 1 (line 1, column 15)"),
      at + L"] [Error]: Load item FRENCH fail!\r\n",
      progress(L"SPANISH"),
      progress(L"DUTCH"),
      progress(L"ENGLISH"),
      unread(L"GERMAN", L"Cannot read the file \"" + prj + L"/lang/GERMAN.xml\": it is not there."),
      at + L"] [Error]: Load item GERMAN fail!\r\n",
      at + L"] [Error]: Duplicate item ENGLISH!\r\n",
  };
  {
    Messages messages;
    auto cate = MakeCate();
    ASSERT_EQ(cate->Load(prj + L"/many.xml"), VKT_SUCCESS);
    EXPECT_EQ(ChildNames(*cate), (std::vector<std::wstring>{L"ITALIAN", L"SPANISH", L"DUTCH", L"ENGLISH"}));
    // Comparing the whole list catches a missing, an extra and a swapped line alike.
    EXPECT_EQ(messages.lines, posted);
  }
  // Cancelled at SPANISH's progress line: SPANISH is not taken, the
  // category's line about it is the last, and the load answers the cancel.
  Messages messages;
  // Counts from zero: entries 0 to 2 are ITALIAN's progress and FRENCH's two lines, entry 3 is
  // SPANISH's progress.
  messages.cancelFrom = 3;
  auto cate = MakeCate();
  EXPECT_EQ(cate->Load(prj + L"/many.xml"), VKT_ERR_USER_CANCEL);
  EXPECT_EQ(ChildNames(*cate), std::vector<std::wstring>{L"ITALIAN"});
  // Entries 0 to 3, up to and including the line that was answered with the cancel.
  std::vector<std::wstring> untilCancel(posted.begin(), posted.begin() + 4);
  untilCancel.push_back(at + L"] [Error]: Load item SPANISH fail!\r\n");
  EXPECT_EQ(messages.lines, untilCancel);
}

TEST(LangCateLoadTest, NoTranslationItemLeadsTheChildOrder) {
  CateFolder folder;
  const std::wstring prj = folder.Copy(L"errors", L"prj");
  auto cate = MakeCate();
  ASSERT_EQ(cate->Load(prj + L"/nt_last.xml"), VKT_SUCCESS);
  EXPECT_EQ(ChildNames(*cate), (std::vector<std::wstring>{L"LANGUAGE_NT", L"ENGLISH"}));
}

TEST(LangCateLoadTest, CustomizeFileIsReadOverTheBase) {
  CateFolder folder;
  const std::wstring base = folder.Copy(L"base", L"base");
  const std::wstring delta = folder.Copy(L"delta", L"cust");
  Messages messages;
  auto cate = MakeCate();
  ASSERT_EQ(cate->Load(base + L"/lang.xml"), VKT_SUCCESS);
  // The base has to be loaded first, into the same object. The first posted line is added to a
  // failure's output; the empty check keeps lines[0] from being read when nothing was posted.
  ASSERT_EQ(cate->Load(delta + L"/lang.xml"), VKT_SUCCESS) << (messages.lines.empty() ? L"" : messages.lines[0]);
  EXPECT_EQ(cate->GetFilePath(Side::Delta), delta + L"/lang.xml");
  EXPECT_EQ(cate->GetFilePath(Side::Base), base + L"/lang.xml");

  const CLabelList& common = cate->GetCommonLabels();
  // New labels go to the end; placeholders are never taken.
  EXPECT_EQ(common.GetIds(),
            (std::vector<std::wstring>{L"TXT_MAIN_TITLE", L"TXT_MAIN_OK", L"TXT_HELLO", L"TXT_CUST_NEW"}));
  EXPECT_EQ(Description(common, L"TXT_MAIN_OK", Side::Delta), L"Custom OK");
  EXPECT_EQ(Description(common, L"TXT_MAIN_OK", Side::Base), L"Softkey & \"OK\" \u00E9");
  std::wstring refId;
  common.GetRefId(L"TXT_MAIN_OK", refId);
  EXPECT_EQ(refId, L"");  // a customize entry without refid empties it
  std::vector<std::wstring> options;
  common.GetCompileOptionList(Side::Delta, L"TXT_MAIN_OK", options);
  EXPECT_EQ(options, std::vector<std::wstring>{L"FEATURE_C"});
  // A disabled label keeps its place in the ID list, as the check above shows.
  EXPECT_TRUE(common.IsLabelDisabled(L"TXT_HELLO"));
  EXPECT_TRUE(common.LabelHasDelta(L"TXT_CUST_NEW"));

  const CLangLayout& layout = cate->GetLayouts()[0];
  std::wstring font;
  layout.GetAttribute(Side::Delta, L"font", font, true);
  EXPECT_EQ(font, L"Font20");
  // The customize rows are held apart from the two base rows and are not merged with them.
  EXPECT_EQ(layout.deltaRows, std::vector<std::wstring>{L"100"});

  // ENGLISH reads the listed customize file; the others get one written.
  CXLangItem* english = Item(*cate, L"ENGLISH");
  EXPECT_EQ(english->GetFilePath(Side::Delta), delta + L"/lang/ENGLISH.xml");
  EXPECT_EQ(LangText_decode(lang_test::String(*english, L"TXT_CUST_NEW", Side::Delta)), L"Hi");
  for (const wchar_t* name : {L"CHINESE", L"LANGUAGE_NT"}) {
    const std::wstring file = delta + L"/lang/" + name + L".xml";
    EXPECT_EQ(Item(*cate, name)->GetFilePath(Side::Delta), file);
    // Load itself writes these files; no save is called here.
    EXPECT_TRUE(plat::isRegularFile(file)) << name;
  }
  // The new label also reaches a table whose customize file was not in the list.
  EXPECT_EQ(Item(*cate, L"CHINESE")->GetIdList().back(), L"TXT_CUST_NEW");
}

TEST(LangCateLoadTest, CustomizeItemOfAnUnknownLanguageIsReported) {
  CateFolder folder;
  const std::wstring base = folder.Copy(L"base", L"base");
  const std::wstring delta = folder.Copy(L"delta", L"cust");
  std::string text = ReadBytes(delta + L"/lang.xml");
  // The length 9 is the seven letters and the two angle brackets. The brackets tie the match to an
  // element's whole text, so a longer name that contains ENGLISH is left alone.
  text.replace(text.find(">ENGLISH<"), 9, ">GERMAN<");
  folder.dir.write(L"cust/lang.xml", text);
  Messages messages;
  auto cate = MakeCate();
  ASSERT_EQ(cate->Load(base + L"/lang.xml"), VKT_SUCCESS);
  // The unknown language is reported and skipped without failing the load, and the three base
  // items remain.
  EXPECT_EQ(cate->Load(delta + L"/lang.xml"), VKT_SUCCESS);
  EXPECT_TRUE(messages.Has(L"Do not support pure customize item. Load customize item GERMAN fail."));
  EXPECT_EQ(ChildNames(*cate).size(), 3u);
}

}  // namespace
