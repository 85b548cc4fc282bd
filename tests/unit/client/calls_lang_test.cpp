// The string-table calls end to end against the model: the example solution
// opened from a temporary copy, its global string category and items.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "client/client.h"
#include "client/client_calls_lang.h"
#include "client/client_frame.h"
#include "client/client_solution.h"
#include "model/lang/xlangcate_csv.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"
#include "support/ui_messages.h"

namespace {

namespace fs = std::filesystem;

// The node paths used throughout. They are initialized from top to bottom, so kLang has to stay
// above the two built from it.
const std::wstring kLang = L"\\Solution\\system\\global\\lang";
const std::wstring kEnglish = kLang + L"\\ENGLISH";
const std::wstring kChinese = kLang + L"\\CHINESE";

// Builds one entry of a change list. What id and text mean depends on the action: adding a label
// puts the new name in text and leaves id empty to append it, while setting a reference has the
// label in id and its target in text. A layoutSide of 2 addresses the customized side of a layout,
// as the Font20 change below shows.
_VKT_LANG_SYNCINFO Change(std::uint32_t action, const std::wstring& id, const std::wstring& text,
                          std::uint32_t layoutSide = 1, int labelSide = 1) {
  _VKT_LANG_SYNCINFO entry{};
  entry.action = action;
  entry.layoutSide = layoutSide;
  plat::copyToField(entry.id, 256, id);
  plat::copyToField(entry.text, VKT_LANG_TEXT_UNITS, text);
  entry.labelSide[0] = static_cast<WCHAR>(labelSide);
  return entry;
}

// Opens a private copy of the example solution for each test, so a test may change, save and
// delete its files without affecting another.
class LangCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write(L"VKT.INI", "[FEATURE]\r\nSORT_RESOURCE=0\r\n");
    vkt_test::copyExampleSolution(plat::toUtf8(dir.file(L"demo")));
    solution = Solution_create();
    ASSERT_NE(solution, nullptr);
    ASSERT_EQ(Solution_open(solution, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
  }
  void TearDown() override {
    // The close takes the address of a root pointer, and the member has the derived type, so a
    // local of the base type is passed.
    CXSolutionRoot* root = solution;
    Solution_close(&root);
  }
  // Appends labels TXT_GEN_<n> until the common list holds `total`.
  void FillCommonLabels(std::size_t total) {
    // The list is read only for its length. The loop below still uses labels.size() after the
    // free, so the free has to leave the records in the vector.
    std::vector<_VKT_LANG_LABELINFO> labels;
    ASSERT_EQ(LangCate_getLabelCommonAll(solution, kLang, labels), VKT_SUCCESS);
    LangCate_freeLabelList(labels);
    std::deque<_VKT_LANG_SYNCINFO> changes;
    // If the list holds 5 labels and total is 31, this adds TXT_GEN_5 to TXT_GEN_30. A later call
    // with 32 then adds only TXT_GEN_31.
    for (std::size_t n = labels.size(); n < total; ++n)
      changes.push_back(Change(VKT_LANG_ACT_ADD_BEFORE, L"", L"TXT_GEN_" + std::to_wstring(n)));
    // All labels go in one change list, so this is a single call however many are added.
    ASSERT_EQ(LangCate_syncLangCommonAll(solution, kLang, changes), VKT_SUCCESS);
  }

  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope{dir.path()};
  CXSolution* solution = nullptr;
};

// The label list fits the one 65,536-byte reply up to 31 labels; from 32 on
// the first send answers the size it needs and the call sends once more.
TEST_F(LangCalls, LabelListGrowsTheReplyOnce) {
  struct Case {
    std::size_t labels;
    bool fits;
  };
  // The rounds build on each other: the second adds one label to the 31 of the first.
  for (const Case& c : {Case{31, true}, Case{32, false}}) {
    FillCommonLabels(c.labels);
    // Built by hand in order to send exactly once. The client call further down hides the first
    // answer behind its second send.
    vkt::client::Command first(VKT_MAKE_CMD(4, VKT_CATE_LANG, 0x0001), kLang);
    const VKT_RESULT single = first.send(solution);
    // The records plus 40 bytes. For 31 to fit into 65,536 bytes and 32 not to, a record must have
    // between 2,047 and 2,112 bytes; a change of its layout beyond that moves the limit this test
    // expects.
    const std::uint64_t needed = c.labels * sizeof(_VKT_LANG_LABELINFO) + 40;
    if (c.fits) {
      ASSERT_EQ(single, VKT_SUCCESS);
      std::vector<_VKT_LANG_LABELINFO> sent;
      first.outRecordList(sent);
      // The records own memory of their own, so even a list read only to prove that it fits has to
      // be freed.
      LangCate_freeLabelList(sent);
    } else {
      ASSERT_EQ(single, VKT_ERR_BUFFER_TOO_SMALL);
      EXPECT_EQ(first.reply().header().bytesNeeded, needed);
    }
    std::vector<_VKT_LANG_LABELINFO> labels(1);  // appended to
    ASSERT_EQ(LangCate_getLabelCommonAll(solution, kLang, labels), VKT_SUCCESS) << c.labels;
    // Element 0 is the one that was there before the call, so the first label sent is at index 1.
    ASSERT_EQ(labels.size(), c.labels + 1);
    EXPECT_EQ(plat::fromField(labels[1].id, 256), L"TXT_LIL_N_HELLO");
    EXPECT_EQ(plat::fromField(labels.back().id, 256), L"TXT_GEN_" + std::to_wstring(c.labels - 1));
    LangCate_freeLabelList(labels);
  }
}

TEST_F(LangCalls, LabelsParametersAndReferences) {
  // Four kinds of change to the same label in one list, read back below as one record.
  std::deque<_VKT_LANG_SYNCINFO> changes{
      Change(VKT_LANG_ACT_ADD_PARAM, L"TXT_LIL_N_OK", L"%d"),
      Change(VKT_LANG_ACT_SET_REFERENCE, L"TXT_LIL_N_OK", L"TXT_LIL_N_HELLO"),
      Change(VKT_LANG_ACT_ADD_OPTION, L"TXT_LIL_N_OK", L"FEATURE_X", 1, 1),
      Change(VKT_LANG_ACT_DESCRIPTION, L"TXT_LIL_N_OK", L"Changed", 1, 1),
  };
  ASSERT_EQ(LangCate_syncLangCommonAll(solution, kLang, changes), VKT_SUCCESS);

  _VKT_LANG_LABELINFO label{};
  ASSERT_EQ(LangCate_getLabelCommon(solution, kLang, L"TXT_LIL_N_OK", label), VKT_SUCCESS);
  EXPECT_EQ(plat::fromField(label.baseDescription, 256), L"Changed");
  EXPECT_EQ(plat::fromField(label.refId, 256), L"TXT_LIL_N_HELLO");
  ASSERT_EQ(label.baseOptionCount, 1u);
  EXPECT_EQ(plat::fromField(label.baseOptions[0], 1024), L"FEATURE_X");
  // Releases the options the record points to and resets the pointer, so the record can be filled
  // again by the next call.
  LangCate_freeLabel(label);
  EXPECT_TRUE(label.baseOptions == nullptr);  // packed field: compared by value
  EXPECT_EQ(LangCate_getLabelCommon(solution, kLang, L"TXT_NONE", label), VKT_ERR_UNSUCCESSFUL);
  ASSERT_EQ(LangCate_getLabelNT(solution, kLang, L"TXT_LIL_N_NT_VERSION", label), VKT_SUCCESS);

  std::vector<std::wstring> texts;
  // This call and the two after it append to the same vector, so the final comparison checks all
  // three together: the parameter first, then the label that refers to TXT_LIL_N_HELLO.
  ASSERT_EQ(LangCate_getStrParamCommon(solution, kLang, L"TXT_LIL_N_OK", texts), VKT_SUCCESS);
  ASSERT_EQ(LangCate_getLabelCommonListByRefID(solution, kLang, L"TXT_LIL_N_HELLO", texts), VKT_SUCCESS);
  // An unknown label counts as one without parameters: the call succeeds and adds nothing.
  ASSERT_EQ(LangCate_getStrParamNT(solution, kLang, L"TXT_UNKNOWN", texts), VKT_SUCCESS);
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"%d", L"TXT_LIL_N_OK"}));
}

TEST_F(LangCalls, LayoutsAndRows) {
  // Names and fonts are matched by position, so SOFT gets Font12.
  ASSERT_EQ(LangCate_setLayoutNameFontList(solution, kLang, {L"MAIN", L"SOFT"}, {L"Font16", L"Font12"}),
            VKT_SUCCESS);
  // Layout names are found regardless of case: main reaches MAIN here, and soft reaches SOFT
  // below.
  ASSERT_EQ(LangCate_setRowByLayoutName(solution, kLang, L"main", {L"120", L" -4px"}), VKT_SUCCESS);
  std::vector<std::wstring> names;
  ASSERT_EQ(LangCate_getLayoutList(solution, L"", names), VKT_SUCCESS);  // the global category
  EXPECT_EQ(names, (std::vector<std::wstring>{L"MAIN", L"SOFT"}));
  std::vector<std::wstring> rows;
  ASSERT_EQ(LangCate_getRowByLayoutName(solution, kLang, L"MAIN", rows), VKT_SUCCESS);
  // Rows come back as the text that was set, including the leading space and the unit. Only the
  // layout records further down turn them into numbers.
  EXPECT_EQ(rows, (std::vector<std::wstring>{L"120", L" -4px"}));
  std::wstring font;
  ASSERT_EQ(LangCate_getFontByLayoutName(solution, kLang, L"soft", font), VKT_SUCCESS);
  EXPECT_EQ(font, L"Font12");

  // Layout changes travel in the same entry type as label changes, with the layout name in id and
  // the font in text.
  std::deque<_VKT_LANG_SYNCINFO> changes{Change(VKT_LANG_ACT_LAYOUT_FONT, L"SOFT", L"Font20", 2)};
  ASSERT_EQ(LangCate_syncLangLayout(solution, kLang, changes), VKT_SUCCESS);
  std::deque<_VKT_LANGLAYOUT_RECORD> layouts;
  ASSERT_EQ(LangCate_getLayoutRecords(solution, kLang, layouts), VKT_SUCCESS);
  ASSERT_EQ(layouts.size(), 2u);
  // Asserted before the widths are read through the pointer, since a shorter list would be read
  // past its end.
  ASSERT_EQ(layouts[0].baseRowCount, 2u);
  EXPECT_EQ(layouts[0].baseRowWidths[0], 120);
  // The number is taken from the text " -4px": the space and the unit are dropped, the sign is
  // kept.
  EXPECT_EQ(layouts[0].baseRowWidths[1], -4);
  EXPECT_EQ(plat::fromField(layouts[1].deltaFont, 256), L"Font20");
  // A layout that has no customized rows has a null pointer here, so code that reads the widths
  // must expect it.
  EXPECT_EQ(layouts[1].deltaRowWidths, nullptr);
  LangCate_freeLayoutRecords(layouts);
}

TEST_F(LangCalls, ItemsAndTheReferenceLanguage) {
  std::vector<std::wstring> names;
  ASSERT_EQ(LangCate_getLangCommon(solution, kLang, names), VKT_SUCCESS);
  // Only the translations are listed; LANGUAGE_NT is in the same category but is not among them.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"ENGLISH", L"CHINESE"}));
  std::vector<std::wstring> codes;
  ASSERT_EQ(LangCate_getSupportISO639(solution, kLang, codes), VKT_SUCCESS);
  EXPECT_EQ(codes.size(), 2u);

  // Set by full node path. It is read back in two forms: getRefLang gives the bare name,
  // getRefObjName the full path.
  ASSERT_EQ(LangCate_setRefLang(solution, kChinese), VKT_SUCCESS);
  std::wstring text;
  ASSERT_EQ(LangCate_getRefLang(solution, kLang, text), VKT_SUCCESS);
  EXPECT_EQ(text, L"CHINESE");
  // Naming an item that does not exist fails and leaves the reference as it was, which the next
  // query confirms.
  EXPECT_EQ(LangCate_setRefLang(solution, kLang + L"\\GERMAN"), VKT_ERR_UNSUCCESSFUL);
  ASSERT_EQ(LangCate_getRefObjName(solution, kLang, text), VKT_SUCCESS);
  EXPECT_EQ(text, kChinese);

  EXPECT_EQ(LangCate_newItemCommon(solution, kLang, L"ENGLISH", L"0x0409"), VKT_ERR_EXISTS);
  ASSERT_EQ(LangCate_newItemCommon(solution, kLang, L"FRENCH", L"0x040C"), VKT_SUCCESS);
  std::wstring file;
  ASSERT_EQ(LangItem_getFilePath(solution, kLang + L"\\FRENCH", file), VKT_SUCCESS);
  // The new item's file is on disk at once, without a save.
  EXPECT_TRUE(plat::exists(file));
  ASSERT_EQ(LangItem_getLangCode(solution, kLang + L"\\FRENCH", text), VKT_SUCCESS);
  EXPECT_EQ(text, L"0x040C");
  EXPECT_TRUE(LangCate_moveItem(solution, kLang, kLang + L"\\FRENCH", L""));
  EXPECT_TRUE(LangCate_deleteItemCommon(solution, kLang + L"\\FRENCH"));
  // Deleting the item removes its file too, not just the node. A second delete finds nothing and
  // returns false.
  EXPECT_FALSE(plat::exists(file));
  EXPECT_FALSE(LangCate_deleteItem(solution, kLang + L"\\FRENCH"));
  // The category already holds a LANGUAGE_NT item, whose type is read below, and asking for
  // another fails.
  EXPECT_EQ(LangCate_newItemNT(solution, kLang), VKT_ERR_UNSUCCESSFUL);

  _VKT_NODE_INFO info{};
  EXPECT_TRUE(LangCate_getInfo(solution, kLang, info));
  EXPECT_TRUE(LangItem_getInfo(solution, kEnglish, info));
  EXPECT_EQ(plat::fromField(info.fullName, 260), kEnglish);
  // Starts at a value other than the expected 0, so the check proves that the call wrote it.
  std::int32_t type = -1;
  ASSERT_EQ(LangItem_getLangType(solution, kLang + L"\\LANGUAGE_NT", type), VKT_SUCCESS);
  EXPECT_EQ(type, 0);  // no translation
}

TEST_F(LangCalls, StringsOfAnItem) {
  // The escaped text carries a character count, 00 02, and then each character with its high byte
  // first: 00 4F is O and 00 6B is k.
  ASSERT_EQ(LangItem_setStringByLabel(solution, kEnglish, L"TXT_LIL_N_OK", L"\\x90\\x00\\x02\\x00\\x4F\\x00\\x6B"),
            VKT_SUCCESS);
  // Filled in advance to show that the call empties the customized text when there is none, and
  // does not leave the caller's old value.
  std::wstring base, delta = L"unchanged";
  ASSERT_EQ(LangItem_getStringByID(solution, kEnglish, L"TXT_LIL_N_OK", base, delta), VKT_SUCCESS);
  EXPECT_EQ(base, L"\\x90\\x00\\x02\\x00\\x4F\\x00\\x6B");
  EXPECT_EQ(delta, L"");

  // A string longer than the request can carry is refused, not cut.
  const std::wstring tooLong(VKT_LANGITEM_SET_STRING_CHARS + 1, L'a');
  EXPECT_EQ(LangItem_setStringByLabel(solution, kEnglish, L"TXT_LIL_N_OK", tooLong), VKT_ERR_UNSUCCESSFUL);
  // The longest string allowed must be taken whole, one character more must be refused. The two
  // use different letters, so a leftover of the refused one would show.
  const std::wstring longest(VKT_LANGITEM_SET_STRING_CHARS, L'b');
  ASSERT_EQ(LangItem_setStringByLabel(solution, kEnglish, L"TXT_LIL_N_OK", longest), VKT_SUCCESS);
  ASSERT_EQ(LangItem_getStringByID(solution, kEnglish, L"TXT_LIL_N_OK", base, delta), VKT_SUCCESS);
  EXPECT_EQ(base, longest);

  // Change list, save, reload: the item file holds the change.
  std::deque<_VKT_LANG_SYNCINFO> changes{Change(VKT_LANG_ACT_SET_STRING, L"TXT_LIL_N_HELLO", L"\\x90\\x00\\x01\\x00\\x48")};
  ASSERT_EQ(LangItem_syncLangItem(solution, kEnglish, changes), VKT_SUCCESS);
  ASSERT_EQ(LangItem_save(solution, kEnglish), VKT_SUCCESS);
  // Changes the model after the save without saving again. The reload must drop this empty text
  // and bring back the one in the file.
  ASSERT_EQ(LangItem_setStringByLabel(solution, kEnglish, L"TXT_LIL_N_HELLO", L"\\x90\\x00\\x00"), VKT_SUCCESS);
  ASSERT_EQ(LangCate_reloadItem(solution, kEnglish), VKT_SUCCESS);
  ASSERT_EQ(LangItem_getStringByID(solution, kEnglish, L"TXT_LIL_N_HELLO", base, delta), VKT_SUCCESS);
  EXPECT_EQ(base, L"\\x90\\x00\\x01\\x00\\x48");
  EXPECT_EQ(LangCate_saveAll(solution, kLang), VKT_SUCCESS);
}

// The whole-table calls of the string editor answer what the one-label calls
// answer, label by label: the records of both lists with their options, and
// the strings of many IDs through one request (a long ID before a short one
// and a missing one among them).
TEST_F(LangCalls, WholeTableCallsMatchTheSingleCalls) {
  // Two options on one label, so that their order is compared as well as their presence.
  std::deque<_VKT_LANG_SYNCINFO> changes{
      Change(VKT_LANG_ACT_SET_REFERENCE, L"TXT_LIL_N_OK", L"TXT_LIL_N_HELLO"),
      Change(VKT_LANG_ACT_ADD_OPTION, L"TXT_LIL_N_OK", L"FEATURE_X", 1, 1),
      Change(VKT_LANG_ACT_ADD_OPTION, L"TXT_LIL_N_OK", L"FEATURE_Y", 1, 1),
      Change(VKT_LANG_ACT_DESCRIPTION, L"TXT_LIL_N_OK", L"Changed", 1, 1),
  };
  ASSERT_EQ(LangCate_syncLangCommonAll(solution, kLang, changes), VKT_SUCCESS);
  // The prefix has 29 characters, so the ID comes to 229 and still fits the 256-unit field of a
  // change entry.
  const std::wstring longId = L"TXT_A_RATHER_LONG_LABEL_NAME_" + std::wstring(200, L'Q');
  ASSERT_EQ(LangCate_syncLangCommonAll(solution, kLang, {Change(VKT_LANG_ACT_ADD_BEFORE, L"", longId)}), VKT_SUCCESS);
  ASSERT_EQ(LangItem_setStringByLabel(solution, kEnglish, longId, L"\\x90\\x00\\x01\\x00\\x4C"), VKT_SUCCESS);

  std::vector<std::wstring> ids;
  // Runs the same comparison over the common and the NT list, pairing the call that returns
  // fixed-size records with the one that returns strings.
  for (auto [fixed, records] : {std::pair{&LangCate_getLabelCommonAll, &LangCate_getLabelRecordsCommon},
                                std::pair{&LangCate_getLabelNTAll, &LangCate_getLabelRecordsNT}}) {
    std::vector<_VKT_LANG_LABELINFO> expected;
    ASSERT_EQ(fixed(solution, kLang, expected), VKT_SUCCESS);
    std::vector<CVKTLangLabel> labels(1);  // appended to
    ASSERT_EQ(records(solution, kLang, labels), VKT_SUCCESS);
    ASSERT_EQ(labels.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const _VKT_LANG_LABELINFO& e = expected[i];
      // Offset by one because of the element that was already in the vector.
      const CVKTLangLabel& l = labels[i + 1];
      SCOPED_TRACE(plat::toUtf8(l.id));
      EXPECT_EQ(l.id, plat::fromField(e.id, 256));
      EXPECT_EQ(l.disabled, e.disabled != 0);
      EXPECT_EQ(l.refId, plat::fromField(e.refId, 256));
      EXPECT_EQ(l.baseDescription, plat::fromField(e.baseDescription, 256));
      EXPECT_EQ(l.deltaDescription, plat::fromField(e.deltaDescription, 256));
      std::vector<std::wstring> base, delta;
      for (std::uint32_t k = 0; k < e.baseOptionCount; ++k) base.push_back(plat::fromField(e.baseOptions[k], 1024));
      for (std::uint32_t k = 0; k < e.deltaOptionCount; ++k) delta.push_back(plat::fromField(e.deltaOptions[k], 1024));
      EXPECT_EQ(l.baseOptions, base);
      EXPECT_EQ(l.deltaOptions, delta);
      // Without this check two empty option lists would agree and prove nothing about options.
      if (l.id == L"TXT_LIL_N_OK") {
        EXPECT_EQ(base, (std::vector<std::wstring>{L"FEATURE_X", L"FEATURE_Y"}));
      }
      ids.push_back(l.id);
    }
    // Not before this point: the options compared above are read from memory that the records own.
    LangCate_freeLabelList(expected);
  }
  ASSERT_NE(std::find(ids.begin(), ids.end(), longId), ids.end());
  // The missing ID goes between existing ones, so an answer that skipped it would shift all the
  // later ones. Its place, index 1, is checked by itself below.
  ids.insert(ids.begin() + 1, L"TXT_NONE");

  // The views point into ids, which must not change from here on.
  std::vector<std::wstring_view> views(ids.begin(), ids.end());
  std::vector<CVKTLangStrings> strings;
  // One missing ID makes the whole call report failure, yet every ID gets its own entry with its
  // own result.
  EXPECT_EQ(LangItem_getStringsByIDs(solution, kEnglish, views, strings), VKT_ERR_UNSUCCESSFUL);  // TXT_NONE
  ASSERT_EQ(strings.size(), ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(plat::toUtf8(ids[i]));
    std::wstring base, delta;
    // The IDs include NT labels, asked of the ENGLISH item here. Whatever the one-label call
    // answers for them is what the combined call has to answer.
    EXPECT_EQ(strings[i].result, LangItem_getStringByID(solution, kEnglish, ids[i], base, delta));
    EXPECT_EQ(strings[i].base, base);
    EXPECT_EQ(strings[i].delta, delta);
  }
  EXPECT_EQ(strings[1].result, VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(strings[1].base, L"");
  // The labels of the common list, in their order: the long ID first, then a short one.
  std::vector<CVKTLangStrings> pair;
  ASSERT_EQ(LangItem_getStringsByIDs(solution, kEnglish, {longId, L"TXT_LIL_N_OK"}, pair), VKT_SUCCESS);
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_EQ(pair[0].base, L"\\x90\\x00\\x01\\x00\\x4C");
  std::wstring base, delta;
  ASSERT_EQ(LangItem_getStringByID(solution, kEnglish, L"TXT_LIL_N_OK", base, delta), VKT_SUCCESS);
  EXPECT_EQ(pair[1].base, base);
}

TEST_F(LangCalls, CsvExportAndImport) {
  const std::wstring csv = dir.file(L"ExcelConverter/UniCodeExport.csv");
  plat::createDirectories(dir.file(L"ExcelConverter"));
  ASSERT_EQ(LangItem_setStringByLabel(solution, kEnglish, L"TXT_LIL_N_OK", L"\\x90\\x00\\x02\\x00\\x4F\\x00\\x4B"),
            VKT_SUCCESS);
  // The list holds the text that starts each row, then the languages in column order, then the
  // target file.
  ASSERT_EQ(LangCate_exportCSV(solution, kLang, {L"system,global,", L"ENGLISH", L"CHINESE", csv}), VKT_SUCCESS);
  // Puts the lines into the global g_ImportCSVLines, from which the import takes its rows.
  ASSERT_TRUE(LoadImportCSVFile(csv));
  ASSERT_GE(g_ImportCSVLines.size(), 2u);
  EXPECT_EQ(g_ImportCSVLines[0], L"Theme,AP,ID,ENGLISH,CHINESE");

  // Edit the English text of TXT_LIL_N_OK in the "spreadsheet" and import it back.
  for (std::wstring& line : g_ImportCSVLines)
    if (line.rfind(L"system,global,TXT_LIL_N_OK,", 0) == 0) line = L"system,global,TXT_LIL_N_OK,Yes,";
  // The edited lines exist only in memory; the file still has the old text. Reading the new one
  // back shows that the import uses the loaded lines.
  ASSERT_EQ(LangCate_importCSV(solution, kLang, csv), VKT_SUCCESS);
  std::wstring base, delta;
  ASSERT_EQ(LangItem_getStringByID(solution, kEnglish, L"TXT_LIL_N_OK", base, delta), VKT_SUCCESS);
  // The cell holds plain text and the import encodes it: Yes becomes the count 3 and the units 59,
  // 65 and 73.
  EXPECT_EQ(base, L"\\x90\\x00\\x03\\x00\\x59\\x00\\x65\\x00\\x73");
  // Both lists are global and outlive the test, so they are emptied for whoever imports next.
  g_ImportCSVLines.clear();
  g_ImportMissingIDs.clear();

  EXPECT_EQ(LangCate_importCSV(solution, kLang), VKT_SUCCESS);  // nothing loaded: nothing to do
  EXPECT_EQ(LangItem_import(solution, kChinese, dir.file(L"demo/system/global_Res/lang/ENGLISH.xml")),
            VKT_ERR_UNSUCCESSFUL);  // another language
}

// An import whose item file cannot be written fails (the model names the
// file): the item-file import once answered success whatever its save did.
// The file stays as it was and the imported text stays in the model for a
// later save.
TEST_F(LangCalls, AnImportWhoseItemFileCannotBeWrittenFails) {
  const std::wstring file = dir.file(L"demo/system/global_Res/lang/ENGLISH.xml");
  const std::wstring hello = L"\\x90\\x00\\x05\\x00\\x48\\x00\\x65\\x00\\x6C\\x00\\x6C\\x00\\x6F";
  const std::wstring howdy = L"\\x90\\x00\\x05\\x00\\x48\\x00\\x6F\\x00\\x77\\x00\\x64\\x00\\x79";
  std::string original;
  // The bytes before any import, which the file must still have after each failed one.
  ASSERT_TRUE(plat::readFile(file, original));
  // One way of bringing the new text in. Both have to fail alike when the item file cannot be
  // written.
  struct Road {
    const char* name;
    std::function<VKT_RESULT()> import;
  };
  const std::vector<Road> roads = {
      {"item file",
       [&] {
         // Makes an import file out of the item's own, with only the greeting changed. The escaped
         // text is plain ASCII, so its length in wide characters equals its length in bytes.
         std::string bytes = original;
         const std::size_t at = bytes.find(plat::toUtf8(hello));
         EXPECT_NE(at, std::string::npos);
         bytes.replace(at, hello.size(), plat::toUtf8(howdy));
         return LangItem_import(solution, kEnglish, dir.write(L"in/ENGLISH.xml", bytes));
       }},
      {"CSV",
       [&] {
         // The rows are set directly, without loading a file; in.csv is just a name and is never
         // created.
         g_ImportCSVLines = {L"Theme,AP,ID,ENGLISH", L"system,global,TXT_LIL_N_HELLO,Howdy"};
         const VKT_RESULT r = LangCate_importCSV(solution, kLang, L"in.csv");
         g_ImportCSVLines.clear();
         return r;
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    // The road before left the new greeting in the model, so the old one is put back. Otherwise
    // the last check could pass without an import.
    ASSERT_EQ(LangItem_setStringByLabel(solution, kEnglish, L"TXT_LIL_N_HELLO", hello), VKT_SUCCESS);
    // A new collector for each road, so a message from the first cannot satisfy the check of the
    // second.
    vkt_test::UiMessages messages;
    // Only writes to the ENGLISH item file fail. The import file that the first road writes has
    // another path and is not affected.
    plat::setWriteFaultForTesting([&](std::wstring_view path) { return plat::isSamePath(path, file); });
    const VKT_RESULT r = road.import();
    // Switched off before the checks, because the hook refers to locals of this test and a failing
    // assertion would leave the function with it still set.
    plat::setWriteFaultForTesting({});
    EXPECT_EQ(r, VKT_ERR_UNSUCCESSFUL);
    EXPECT_TRUE(messages.Has(L"Write file " + file + L" fail!"));
    std::string after;
    ASSERT_TRUE(plat::readFile(file, after));
    EXPECT_EQ(after, original);
    std::wstring base, delta;
    ASSERT_EQ(LangItem_getStringByID(solution, kEnglish, L"TXT_LIL_N_HELLO", base, delta), VKT_SUCCESS);
    // The text reached the model although the call failed, so a later save can still write it.
    EXPECT_EQ(base, howdy);
  }
}

// A cell holding half a surrogate pair alone (no character: a file written
// by another tool, cut in the middle of a pair) is refused by name: the
// file, the language, the label, the text and the unit. The label keeps its
// string in that language; the row's other cells and the other rows are
// taken. It used to be taken as U+FFFD without a word.
TEST_F(LangCalls, CsvImportNamesACellHoldingHalfASurrogatePair) {
  plat::createDirectories(dir.file(L"ExcelConverter"));
  // The file is put together from bytes, starting with the UTF-16LE byte order mark, so that the
  // lone halves can be placed between correctly encoded parts.
  std::string bytes("\xFF\xFE", 2);
  bytes += plat::toUtf16LEBytes(L"Theme,AP,ID,ENGLISH,CHINESE\r\nsystem,global,TXT_LIL_N_OK,Ok");
  // U+D83D with its low byte first.
  bytes += std::string("\x3D\xD8", 2);  // the high half of U+1F600 alone
  bytes += plat::toUtf16LEBytes(L"!,Zh\r\nsystem,global,TXT_LIL_N_HELLO,Hi,");
  // U+DE00 with its low byte first. The explicit length is required: the first byte is zero and
  // would end the string.
  bytes += std::string("\x00\xDE", 2);  // a low half alone
  bytes += plat::toUtf16LEBytes(L"\r\n");
  const std::wstring csv = dir.write(L"ExcelConverter/UniCodeImport.csv", bytes);
  // The two strings that must survive, read before the import because their cells are the ones
  // refused.
  std::wstring englishOk, chineseHello, unused;
  ASSERT_EQ(LangItem_getStringByID(solution, kEnglish, L"TXT_LIL_N_OK", englishOk, unused), VKT_SUCCESS);
  ASSERT_EQ(LangItem_getStringByID(solution, kChinese, L"TXT_LIL_N_HELLO", chineseHello, unused), VKT_SUCCESS);

  ASSERT_TRUE(LoadImportCSVFile(csv));
  vkt_test::UiMessages messages;
  // One refused cell makes the call fail, even though the other cells are imported.
  EXPECT_EQ(LangCate_importCSV(solution, kLang, csv), VKT_ERR_UNSUCCESSFUL);
  // The half shows as U+FFFD in the quoted text, and its real value is named after it. Characters
  // count from 1: O, k, then the half at 3.
  EXPECT_TRUE(messages.Has(L"[Fail] [ENGLISH]: [TXT_LIL_N_OK] The string \"Ok\xFFFD!\" in " + csv +
                           L" holds U+D83D at character 3: half of a surrogate pair without its other half, which is "
                           L"no character. It is not imported."));
  EXPECT_TRUE(messages.Has(L"[Fail] [CHINESE]: [TXT_LIL_N_HELLO] The string \"\xFFFD\" in " + csv +
                           L" holds U+DE00 at character 1"));

  std::wstring base;
  ASSERT_EQ(LangItem_getStringByID(solution, kEnglish, L"TXT_LIL_N_OK", base, unused), VKT_SUCCESS);
  EXPECT_EQ(base, englishOk);
  ASSERT_EQ(LangItem_getStringByID(solution, kChinese, L"TXT_LIL_N_HELLO", base, unused), VKT_SUCCESS);
  EXPECT_EQ(base, chineseHello);
  // From here on the cells that must have been taken: the other one in each of the two rows.
  ASSERT_EQ(LangItem_getStringByID(solution, kChinese, L"TXT_LIL_N_OK", base, unused), VKT_SUCCESS);
  EXPECT_EQ(base, L"\\x90\\x00\\x02\\x00\\x5A\\x00\\x68");  // "Zh"
  ASSERT_EQ(LangItem_getStringByID(solution, kEnglish, L"TXT_LIL_N_HELLO", base, unused), VKT_SUCCESS);
  EXPECT_EQ(base, L"\\x90\\x00\\x02\\x00\\x48\\x00\\x69");  // "Hi"
  g_ImportCSVLines.clear();
  g_ImportMissingIDs.clear();
}

}  // namespace

namespace {

// A customer table (Gold\Common's string table over default\Common's) shows
// the labels of its base table; a text set there on a label its customize
// file does not list yet, by the client's one-label call or by a CSV import,
// is written to the customize file (which then lists the label), reads back
// after the solution is opened again, and leaves the base table's file
// alone. Such a text was once set on the base side of the customer's item,
// which a save of that item never writes, so it was answered with success
// and lost. A CSV cell that is empty (as the export leaves a label the
// table does not customize) or holds the base text customizes nothing.
TEST_F(LangCalls, TextsSetOnACustomerTableAreWrittenToItsCustomizeFile) {
  // Gold's table customizes the one of default, so a label added to default becomes visible in
  // Gold without being listed there.
  const std::wstring defaultLang = L"\\Solution\\default\\Common\\lang";
  const std::wstring goldLang = L"\\Solution\\Gold\\Common\\lang";
  const std::wstring baseText = L"\\x90\\x00\\x01\\x00\\x42";  // "B"
  _VKT_NODE_INFO info{};
  ASSERT_EQ(Project_CreateCate(solution, L"\\Solution\\default\\Common", L"lang", info), VKT_SUCCESS);
  ASSERT_EQ(Project_CreateCate(solution, L"\\Solution\\Gold\\Common", L"lang", info), VKT_SUCCESS);
  // One way to set a customized text. Each uses its own label, so neither can profit from the
  // other's result.
  struct Road {
    const char* name;
    std::wstring id;
    std::function<VKT_RESULT(const std::wstring& id)> set;  // sets Gold's English text of `id` to "Gold"
  };
  const std::wstring gold = L"\\x90\\x00\\x04\\x00\\x47\\x00\\x6F\\x00\\x6C\\x00\\x64";
  const std::vector<Road> roads = {
      {"one label", L"TXT_LIL_N_TOUR",
       [&](const std::wstring& id) { return LangItem_setStringByLabel(solution, goldLang + L"\\ENGLISH", id, gold); }},
      {"CSV import", L"TXT_LIL_N_TRIP",
       [&](const std::wstring& id) {
         // The first row leaves the CHINESE cell empty, the second repeats the base text B.
         // Neither may customize anything; only the word Gold in the first row may.
         g_ImportCSVLines = {L"Theme,AP,ID,ENGLISH,CHINESE", L"Gold,Common," + id + L",Gold,",
                             L"Gold,Common,TXT_LIL_N_SAME,B,"};
         g_ImportMissingIDs.clear();
         const VKT_RESULT r = LangCate_importCSV(solution, goldLang, L"in.csv");
         // An ID shown from the base table counts as known, although the customize file does not
         // list it yet.
         EXPECT_TRUE(g_ImportMissingIDs.empty());
         g_ImportCSVLines.clear();
         return r;
       }},
  };
  // The labels go into the default table only, with the same text in both languages.
  for (const std::wstring id : {L"TXT_LIL_N_TOUR", L"TXT_LIL_N_TRIP", L"TXT_LIL_N_SAME"}) {
    ASSERT_EQ(LangCate_syncLangCommonAll(solution, defaultLang, {Change(VKT_LANG_ACT_ADD_BEFORE, L"", id)}),
              VKT_SUCCESS);
    for (const wchar_t* language : {L"\\ENGLISH", L"\\CHINESE"})
      ASSERT_EQ(LangItem_setStringByLabel(solution, defaultLang + language, id, baseText), VKT_SUCCESS);
  }
  ASSERT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
  // Assigns the fixture's member, so TearDown closes the solution opened last. An assertion that
  // fails in here leaves the lambda, not the test.
  const auto reopen = [&] {
    CXSolutionRoot* root = solution;
    Solution_close(&root);
    solution = Solution_create();
    ASSERT_NE(solution, nullptr);
    ASSERT_EQ(Solution_open(solution, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
  };
  // The solution is closed and opened so that Gold's table is loaded from the files with the new
  // labels already in its base.
  reopen();
  // Taken after the first save, so any later difference would come from the texts set on Gold.
  const std::string baseFile = dir.read(L"demo/default/Common/project/lang/ENGLISH.xml");
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    std::wstring base, delta;
    ASSERT_EQ(LangItem_getStringByID(solution, goldLang + L"\\ENGLISH", road.id, base, delta), VKT_SUCCESS);
    // Asserted before the change; otherwise the later checks could not tell a text that was set
    // from one that was already there.
    ASSERT_EQ(base, baseText);  // shown from the base, not customized yet
    ASSERT_EQ(delta, L"");
    EXPECT_EQ(road.set(road.id), VKT_SUCCESS);
    ASSERT_EQ(LangItem_getStringByID(solution, goldLang + L"\\ENGLISH", road.id, base, delta), VKT_SUCCESS);
    // The new text belongs on the customized side, and the base side must go on showing B.
    EXPECT_EQ(base, baseText);
    EXPECT_EQ(delta, gold);
  }
  // The two cells that customize nothing: the empty CHINESE one of TRIP and the ENGLISH one of
  // SAME, which equals its base.
  for (const auto& [item, id] :
       {std::pair{L"\\CHINESE", L"TXT_LIL_N_TRIP"}, std::pair{L"\\ENGLISH", L"TXT_LIL_N_SAME"}}) {
    std::wstring base, delta;
    ASSERT_EQ(LangItem_getStringByID(solution, goldLang + item, id, base, delta), VKT_SUCCESS);
    EXPECT_EQ(base, baseText) << plat::toUtf8(id);
    EXPECT_EQ(delta, L"") << plat::toUtf8(id);
  }
  ASSERT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
  // Read once after the save: here it must not list SAME, and in the loop below it must list both
  // labels that were set.
  const std::string customize = dir.read(L"demo/Gold/Common/project/lang/ENGLISH.xml");
  EXPECT_EQ(customize.find("TXT_LIL_N_SAME"), std::string::npos) << customize;
  EXPECT_EQ(dir.read(L"demo/Gold/Common/project/lang/CHINESE.xml").find("TXT_LIL_N_TRIP"), std::string::npos);
  EXPECT_EQ(dir.read(L"demo/default/Common/project/lang/ENGLISH.xml"), baseFile);
  // From here the texts can only come from the files, which is what shows that they were really
  // saved.
  reopen();
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    EXPECT_NE(customize.find(plat::toUtf8(road.id)), std::string::npos) << customize;
    std::wstring base, delta;
    ASSERT_EQ(LangItem_getStringByID(solution, goldLang + L"\\ENGLISH", road.id, base, delta), VKT_SUCCESS);
    EXPECT_EQ(base, baseText);
    EXPECT_EQ(delta, gold);
    // The default table's own item must not have taken over Gold's text.
    ASSERT_EQ(LangItem_getStringByID(solution, defaultLang + L"\\ENGLISH", road.id, base, delta), VKT_SUCCESS);
    EXPECT_EQ(base, baseText);
  }
}

}  // namespace
