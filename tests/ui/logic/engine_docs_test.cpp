// The documents of the IME, handwriting and DRU-font editors without
// windows: the shared source and data-array rules on small fixtures, and the
// documents and new-item records through the client calls on a copy of the
// example solution.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/client.h"
#include "demo_solution.h"
#include "libcommon/langcode.h"
#include "platform/text.h"
#include "support/temp_dir.h"
#include "ui/logic/engine_item_docs.h"
#include "ui/logic/engine_source_doc.h"
#include "ui/logic/solution_handle.h"

namespace {

using namespace vkt::ui;
namespace fs = std::filesystem;

using Names = std::deque<std::wstring>;

// Gives a document in folder "/f/" with the single source x.c holding the given arrays. Reset
// leaves it unmodified, so a modified flag seen later comes from the call under test.
EngineSourceDoc docWith(Names arrays) {
  EngineSourceDoc doc;
  doc.Reset(L"/f/", {L"x.c"}, {{L"x.c", std::move(arrays)}});
  return doc;
}

// A scripted run of the data-array "Add": the inputs typed in turn, the
// answers to the null question, the warnings shown.
struct Script {
  // The defaults make a script without inputs, which cancels at the first prompt.
  explicit Script(std::vector<std::wstring> in = {}, std::vector<bool> nulls = {})
      : inputs(std::move(in)), nullAnswers(std::move(nulls)) {}
  std::vector<std::wstring> inputs;
  std::vector<bool> nullAnswers;
  std::vector<std::wstring> warnings;
  // Counts the prompts answered with an input and is also the index of the next input.
  int asked = 0;
  // The three callbacks are given in the order input, null question, warning. They capture this,
  // so the Script must outlive the returned object; the tests keep it as a local variable for the
  // whole run.
  EngineFlowUi ui() {
    return {[this](std::wstring& in) {
              // Running out of inputs acts as Cancel. This also ends a flow that prompts again
              // after a refusal, so a script cannot loop for ever.
              if (asked >= static_cast<int>(inputs.size())) return false;
              in = inputs[static_cast<std::size_t>(asked++)];
              return true;
            },
            [this] {
              // A question without a scripted answer counts as No.
              const bool yes = !nullAnswers.empty() && nullAnswers.front();
              if (!nullAnswers.empty()) nullAnswers.erase(nullAnswers.begin());
              return yes;
            },
            [this](const std::wstring& text) { warnings.push_back(text); }};
  }
};

TEST(EngineSourceDoc, DataArrayInputRule) {
  const std::wstring nullText =
      L"NULL array name is not allowed!\nIf you want to add a null to data array list, please leave input column "
      L"empty.";
  struct Case {
    std::wstring input;
    std::wstring warning;  // empty: added
    std::wstring stored;
  };
  // The rule is uneven about blanks: " a" passes and is stored with its leading space, while "a b"
  // is refused. The word null is refused in either spelling, since a null entry is asked for by an
  // empty input.
  const std::vector<Case> cases = {
      {L"_x1", {}, L"_x1"},
      {L"x1", {}, L"x1"},
      {L"1x", L"illegal array name", {}},
      {L"a-b", L"illegal array name", {}},
      {L"a.b", L"illegal array name", {}},
      {L"a b", L"illegal array name", {}},
      {L"null", nullText, {}},
      {L"Null", nullText, {}},
      {L" a", {}, L" a"},
      {L"KEYS", L"Duplicate data array name!", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::toUtf8(c.input));
    // The document already holds "keys", so the row "KEYS" shows that duplicates are found without
    // regard to case.
    EngineSourceDoc doc = docWith({L"keys"});
    Script s{{c.input}};
    // With one input in the script, a refused name is followed by Cancel at the latest, so the run
    // answers false exactly when a warning is expected.
    EXPECT_EQ(RunAddDataArray(doc, L"x.c", s.ui()), c.warning.empty());
    if (c.warning.empty()) {
      EXPECT_EQ(doc.GetDataArrayList(L"x.c").back(), c.stored);
      EXPECT_TRUE(doc.IsModified());
    } else {
      ASSERT_EQ(s.warnings.size(), 1u);
      EXPECT_EQ(s.warnings[0], c.warning);
      // The size is still 1: the refused name was not stored beside "keys".
      EXPECT_EQ(doc.GetDataArrayList(L"x.c").size(), 1u);
    }
  }
}

TEST(EngineSourceDoc, AnEmptyInputAsksForANullEntryAndNoAsksAgain) {
  EngineSourceDoc doc = docWith({});
  // No, then Yes: the input opens twice and stores "NULL" once.
  Script first{{L"", L""}, {false, true}};
  EXPECT_TRUE(RunAddDataArray(doc, L"x.c", first.ui()));
  EXPECT_EQ(first.asked, 2);
  // A second Yes stores another "NULL".
  Script second{{L""}, {true}};
  // The duplicate rule for names does not apply to null entries, so the list may hold "NULL" more
  // than once.
  EXPECT_TRUE(RunAddDataArray(doc, L"x.c", second.ui()));
  EXPECT_EQ(doc.GetDataArrayList(L"x.c"), (Names{L"NULL", L"NULL"}));
  // Cancel adds nothing.
  Script cancel;
  EXPECT_FALSE(RunAddDataArray(doc, L"x.c", cancel.ui()));
  EXPECT_TRUE(cancel.warnings.empty());
}

TEST(EngineSourceDoc, MoveDataArrayAndTheRowThatFollows) {
  struct Case {
    int from, to;
    bool moved;
    Names after;
    int row;
  };
  // The target is a gap counted in the list before the move: the entry goes in front of the one
  // now at that index. Moving 0 to 2 in a, b, c puts a before c, giving b, a, c and row 1, one
  // less than the target; moving 2 to 0 goes upwards and keeps row 0. A target of 3, the list's
  // length, is refused, so this call does not move an entry behind the last one.
  const std::vector<Case> cases = {
      {0, 2, true, {L"b", L"a", L"c"}, 1},
      {2, 0, true, {L"c", L"a", L"b"}, 0},
      {0, 1, true, {L"a", L"b", L"c"}, 0},
      {0, 3, false, {L"a", L"b", L"c"}, -1},
      {0, -1, false, {L"a", L"b", L"c"}, -1},
      {-1, 1, false, {L"a", L"b", L"c"}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    EngineSourceDoc doc = docWith({L"a", L"b", L"c"});
    EXPECT_EQ(doc.MoveDataArray(L"x.c", c.from, c.to), c.moved);
    EXPECT_EQ(doc.GetDataArrayList(L"x.c"), c.after);
    // Moving 0 to 1 leaves the order as it was and still counts as a move, so the document becomes
    // modified.
    EXPECT_EQ(doc.IsModified(), c.moved);
    if (c.moved) {
      // The -1 in the refused rows is a filler; the row is asked for after a successful move only.
      EXPECT_EQ(RowAfterMove(c.from, c.to), c.row);
    }
  }
  // A drop after a notification of the source grid changes nothing.
  EngineSourceDoc dropped = docWith({L"a", L"b", L"c"});
  int row = -1;
  EXPECT_FALSE(ApplyDataArrayDrop(dropped, false, L"x.c", 0, 2, row));
  EXPECT_FALSE(dropped.IsModified());
  // The same drop with the flag set goes through, which shows that the flag alone stopped the
  // first one. The row comes back as 2 - 1 = 1.
  ASSERT_TRUE(ApplyDataArrayDrop(dropped, true, L"x.c", 0, 2, row));
  EXPECT_EQ(row, 1);
  // An unknown source answers true and changes nothing.
  EngineSourceDoc doc = docWith({L"a"});
  // A true result therefore does not prove a change; the modified flag has to be asked for that.
  EXPECT_TRUE(doc.MoveDataArray(L"y.c", 0, 0));
  EXPECT_FALSE(doc.IsModified());
}

TEST(EngineSourceDoc, SourceChoicesAndFolderChecks) {
  EngineSourceDoc doc;
  doc.Reset(L"/p/ime/demo/", {L"a.c"}, {});
  struct Case {
    std::wstring chosen;
    std::wstring warning;
    std::wstring recorded;
  };
  // The rows share one document and build on each other, so their order matters. A source is
  // recorded relative to the editor's folder with backslashes, and "A.C" clashes with the "a.c"
  // given to Reset because names are compared without case.
  const std::vector<Case> cases = {
      {L"/p/ime/demo/sub/x.c", {}, L"sub\\x.c"},
      {L"/P/IME/Demo/y.c", {}, L"y.c"},  // the editor's own folder ignores case
      {L"/p/ime/other/x.c", InvalidFolderText(L"/p/ime/demo/"), {}},
      {L"/p/ime/demo/A.C", L"Duplicate source code!", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::toUtf8(c.chosen));
    Script s;
    EXPECT_EQ(RunAddSource(doc, c.chosen, s.ui()), c.warning.empty());
    if (c.warning.empty()) {
      EXPECT_EQ(doc.Sources().back(), c.recorded);
    } else {
      ASSERT_EQ(s.warnings.size(), 1u);
      EXPECT_EQ(s.warnings[0], c.warning);
    }
  }
  // The way back: the recorded backslash becomes a slash again behind the editor's folder.
  EXPECT_EQ(doc.GetSourceFullPath(L"sub\\x.c"), L"/p/ime/demo/sub/x.c");
  // A newly added source starts with an empty data-array list.
  EXPECT_EQ(doc.GetDataArrayList(L"sub\\x.c"), Names{});
  EXPECT_TRUE(doc.RemoveSource(L"sub\\x.c"));
  // The first call took the source out, so the second finds nothing and answers false.
  EXPECT_FALSE(doc.RemoveSource(L"sub\\x.c"));

  // New items: the folder compared exactly; handwriting keeps the leading "\".
  struct Split {
    std::wstring chosen;
    bool leading;
    bool ok;
    std::wstring sub, file;
  };
  // The subfolder is what lies between the item folder and the file name. "/g/imex/x.c" starts
  // with the same letters as "/g/ime" but is refused, since the folder name must end there. A file
  // directly in the folder gives an empty subfolder even when the leading backslash is kept.
  const std::vector<Split> splits = {
      {L"/g/ime/x.c", false, true, L"", L"x.c"},
      {L"/g/ime/a/b/x.c", false, true, L"a\\b", L"x.c"},
      {L"/g/ime/sub/x.c", true, true, L"\\sub", L"x.c"},
      {L"/g/ime/x.c", true, true, L"", L"x.c"},
      {L"/g/IME/x.c", false, false, {}, {}},
      {L"/g/imex/x.c", false, false, {}, {}},
  };
  for (const Split& c : splits) {
    SCOPED_TRACE(plat::toUtf8(c.chosen));
    std::wstring sub, file;
    EXPECT_EQ(SplitNewItemSource(L"/g/ime", c.chosen, c.leading, sub, file), c.ok);
    if (c.ok) {
      EXPECT_EQ(sub, c.sub);
      EXPECT_EQ(file, c.file);
    }
  }
}

TEST(EngineSourceDoc, SmallTexts) {
  // At least two lower-case hex digits, so 0 becomes "0x00".
  EXPECT_EQ(HexByteText(16), L"0x10");
  EXPECT_EQ(HexByteText(255), L"0xff");
  EXPECT_EQ(HexByteText(0), L"0x00");
  // Only the last extension is cut, so "big.font.bdf" keeps its inner dot. A name without an
  // extension gives no ID.
  EXPECT_EQ(IdOfFontFile(L"/d/big.font.bdf"), L"big.font");
  EXPECT_EQ(IdOfFontFile(L"/d/plain"), L"");
  // The choice is the index of English in any case, otherwise the first row, and -1 for an empty
  // list.
  EXPECT_EQ(PreselectedLanguage({L"CHINESE", L"english"}), 1);
  EXPECT_EQ(PreselectedLanguage({L"CHINESE", L"FRENCH"}), 0);
  EXPECT_EQ(PreselectedLanguage({}), -1);
  // "Add Language" offers the whole table with the item's languages locked.
  const LanguageOffer offer = OfferLanguages({L"CHINESE", L"ENGLISH", L"FRENCH"}, {L"english"});
  EXPECT_EQ(offer.candidates.size(), 3u);
  // The locked language is given in the table's spelling, "ENGLISH", not in the item's "english".
  EXPECT_EQ(offer.present, (std::vector<std::wstring>{L"ENGLISH"}));
  std::vector<_VKT_VENDOR_INFO> vendors(1);
  plat::copyToField(vendors[0].code, 32, L"0x01");
  plat::copyToField(vendors[0].name, 1024, L"Demo Input");
  // Codes and names are both matched without case. An unknown code gives a text to show in place
  // of the name, whereas an unknown name gives an empty code.
  EXPECT_EQ(VendorNameOf(vendors, L"0X01", L"IME"), L"Demo Input");
  EXPECT_EQ(VendorNameOf(vendors, L"V", L"IME"), L"(IME Vendor code is invalid [V]).");
  EXPECT_EQ(VendorCodeOf(vendors, L"demo input"), L"0x01");
  EXPECT_EQ(VendorCodeOf(vendors, L"Typed Vendor"), L"");
}

// ----- the example solution ----------------------------------------------------------------------

const std::wstring kIme = L"\\Solution\\system\\global\\ime\\IME_00";
const std::wstring kHw = L"\\Solution\\system\\global\\handwriting\\HW_00";
const std::wstring kDru = L"\\Solution\\system\\global\\drufont\\DRU_00";

// Adds access to the global item files on disk to the opened example. The documents work on the
// open solution, the file helpers on the copy's files, so a test can compare what a save wrote
// with what the document holds.
class EngineDocsDemo : public vkt_ui_test::ProgramDemo {
 protected:
  // Fetched anew on each call, because reopen releases the handle and creates another; a pointer
  // kept across it would be stale.
  CXSolutionRoot* root() { return GetSolutionHandle(); }
  fs::path globalRes() const { return demo() / "system" / "global_Res"; }
  std::string itemFile(const char* relative) const { return readFile(globalRes() / relative); }
  // Replaces the first occurrence of a text in an item's file. The open solution does not take
  // notice, so call reopen before loading a document. A failed assertion leaves the file as it was
  // but returns from this helper only, not from the calling test.
  void editItemFile(const char* relative, const std::string& from, const std::string& to) {
    std::string text = itemFile(relative);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // a following reopen reads it.
    std::ofstream(globalRes() / relative, std::ios::binary) << text;
  }
};

TEST_F(EngineDocsDemo, TheImeItemLoadsEditsAndSavesThroughTheClient) {
  ImeItemDoc doc;
  ASSERT_TRUE(doc.Load(root(), kIme));
  EXPECT_EQ(doc.VendorName(), L"Demo Input");
  EXPECT_EQ(doc.LanguageId(), L"ENGLISH");
  EXPECT_EQ(doc.DisplayName(), L"English");
  EXPECT_EQ(doc.Description(), L"English keypad input");
  EXPECT_EQ(doc.Sources(), Names{L"demo_ime.c"});
  const std::wstring folder = plat::fromUtf8((globalRes() / "ime" / "demo_input").string()) + L"/";
  EXPECT_EQ(doc.GetSourceFullPath(L"demo_ime.c"), folder + L"demo_ime.c");

  // A source in a subfolder is recorded with it, and the build finds it there.
  Script s;
  ASSERT_TRUE(RunAddSource(doc, folder + L"sub/x.c", s.ui()));
  EXPECT_EQ(doc.Sources().back(), L"sub\\x.c");
  EXPECT_EQ(doc.GetSourceFullPath(L"sub\\x.c"), folder + L"sub/x.c");
  // Puts the second array in front of the first; the search for demo_ime_words before
  // demo_ime_keys in the saved file depends on this.
  ASSERT_TRUE(doc.MoveDataArray(L"demo_ime.c", 1, 0));
  doc.SetDescription(L"Reordered");
  // The old name must be the one the document shows, compared without case. "Other" does not match
  // and changes nothing, while "demo input" does.
  EXPECT_FALSE(doc.RenameVendor(L"Other", L"New"));
  EXPECT_EQ(doc.VendorName(), L"Demo Input");
  EXPECT_TRUE(doc.RenameVendor(L"demo input", L"Renamed"));
  EXPECT_EQ(doc.VendorName(), L"Renamed");
  ASSERT_TRUE(doc.Save(root()));
  EXPECT_FALSE(doc.IsModified());

  const std::string text = itemFile("ime/IME_00.xml");
  EXPECT_NE(text.find("<description>Reordered</description>"), std::string::npos);
  EXPECT_LT(text.find("demo_ime_words"), text.find("demo_ime_keys"));
  EXPECT_NE(text.find("sub\\x.c"), std::string::npos);

  // A save of a clean document sends nothing: another document's save stays.
  ImeItemDoc other;
  ASSERT_TRUE(other.Load(root(), kIme));
  other.SetDescription(L"From the other");
  ASSERT_TRUE(other.Save(root()));
  // This document was saved above and is clean. Had it been written again, its "Reordered" would
  // have replaced the other document's description.
  ASSERT_TRUE(doc.Save(root()));
  EXPECT_NE(itemFile("ime/IME_00.xml").find("From the other"), std::string::npos);
}

TEST_F(EngineDocsDemo, ImeLoadingRules) {
  struct Case {
    const char* name;
    std::string from, to;
    bool opens;
    std::wstring vendor, display;
  };
  // The two faults are treated differently: an unknown vendor code still opens the item with a
  // text in place of the name, but a language the table lacks makes Load fail.
  const std::vector<Case> cases = {
      {"unknown vendor", "<vendor>0x01</vendor>", "<vendor>V</vendor>", true, L"(IME Vendor code is invalid [V]).",
       L"English"},
      {"language outside the table", "<lang_type>0x0409</lang_type>", "<lang_type>0x7777</lang_type>", false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editItemFile("ime/IME_00.xml", c.from, c.to);
    // The item is read from the solution as opened, so the edit made on disk shows only after
    // reopening.
    reopen();
    ImeItemDoc doc;
    EXPECT_EQ(doc.Load(root(), kIme), c.opens);
    if (c.opens) {
      EXPECT_EQ(doc.VendorName(), c.vendor);
      EXPECT_EQ(doc.DisplayName(), c.display);
    }
    // The reverse edit gives the next row the original file to search; without it, the faults of
    // the rows would add up.
    editItemFile("ime/IME_00.xml", c.to, c.from);
  }
  // A language without a display name.
  std::ofstream(plat::toUtf8(dir.file(L"LangDisplayString.ini"))) << "[Display]\nFRENCH=Francais\n";
  // Also needed because the solution is still open with the language 0x7777 of the last row, which
  // would keep the item from loading.
  reopen();
  ImeItemDoc doc;
  ASSERT_TRUE(doc.Load(root(), kIme));
  EXPECT_EQ(doc.DisplayName(), L"(No display name available.)");
}

TEST_F(EngineDocsDemo, HandwritingLanguagesAndSave) {
  // Writes the languages in the order German, English, so that the sorted list expected below
  // cannot come from the file's own order.
  editItemFile("handwriting/HW_00.xml", "<lang>ENGLISH</lang>", "<lang>GERMAN</lang>\r\n<lang>ENGLISH</lang>");
  reopen();
  HandwritingItemDoc doc;
  ASSERT_TRUE(doc.Load(root(), kHw));
  EXPECT_EQ(doc.VendorName(), L"Demo Ink");
  EXPECT_FALSE(doc.IsModified());
  // The list comes back sorted. Asking for it must not mark the document as modified, hence the
  // check of the flag before and after.
  EXPECT_EQ(doc.GetLanguageList(), (Names{L"ENGLISH", L"GERMAN"}));
  EXPECT_FALSE(doc.IsModified());
  // Languages already present are skipped without regard to case. The call answers true when at
  // least one is new: "english" alone gives false, while CHINESE beside "german" gives true and
  // adds just the one.
  EXPECT_FALSE(doc.AddLanguages({L"english"}));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(doc.AddLanguages({L"CHINESE", L"german"}));
  EXPECT_EQ(doc.GetLanguageList(), (Names{L"CHINESE", L"ENGLISH", L"GERMAN"}));
  EXPECT_TRUE(doc.RemoveLanguage(L"german"));
  doc.SetDescription(L"Strokes");
  ASSERT_TRUE(doc.Save(root()));
  const std::string text = itemFile("handwriting/HW_00.xml");
  EXPECT_NE(text.find("<description>Strokes</description>"), std::string::npos);
  EXPECT_NE(text.find("CHINESE"), std::string::npos);
  EXPECT_EQ(text.find("GERMAN"), std::string::npos);
}

TEST_F(EngineDocsDemo, DruFontLoadsAndSavesItsSources) {
  DruFontItemDoc doc;
  ASSERT_TRUE(doc.Load(root(), kDru));
  EXPECT_EQ(doc.Language(), L"ENGLISH");
  EXPECT_EQ(doc.Width(), L"16");
  EXPECT_EQ(doc.Height(), L"16");
  // The font document goes through the same "Add" flow as the bare source document, so the name
  // rules tested above hold here too.
  Script s{{L"dru_more"}};
  ASSERT_TRUE(RunAddDataArray(doc, L"dru_demo.c", s.ui()));
  ASSERT_TRUE(doc.Save(root()));
  EXPECT_NE(itemFile("drufont/DRU_00.xml").find("<data>dru_more</data>"), std::string::npos);
}

TEST_F(EngineDocsDemo, NewItemsAreCheckedAndCreatedInTheGlobalCategories) {
  const std::wstring imeFolder = GlobalEngineFolder(root(), L"ime");
  EXPECT_EQ(imeFolder, plat::fromUtf8((globalRes() / "ime").string()));
  std::vector<_VKT_VENDOR_INFO> vendors;
  // The vendor records come from the global category; creating an item uses them to turn the
  // vendor name into the code that is stored.
  ASSERT_EQ(IMECate_GetVendorItem(Solution_rootNode(root()), Path_getGlobalCategory(VKT_CATE_IME), vendors), VKT_SUCCESS);

  struct Case {
    const char* name;
    NewEngineItem item;
    std::wstring text;  // the refusal; empty: created
  };
  // The refused rows use the ID IME_01 as well, and the last row still creates it, so a refusal
  // must not leave an item behind. "ime_00" clashes with the example's IME_00 because IDs are
  // compared without case.
  const std::vector<Case> ime = {
      {"no ID", {L"", L"Demo Input", L"ENGLISH", L"", L"x.c", true}, L"Please give your new IME item an ID!"},
      {"ID of an item in another case", {L"ime_00", L"Demo Input", L"ENGLISH", L"", L"x.c", true},
       L"Duplicate IME ID!"},
      {"no file", {L"IME_01", L"Demo Input", L"ENGLISH", L"", L"", false},
       L"Please assign a file to your new IME item!"},
      {"unknown language", {L"IME_01", L"Demo Input", L"KLINGON", L"", L"x.c", true}, L"Invalid Language ID!"},
      {"created", {L"IME_01", L"Demo Input", L"ENGLISH", L"demo_input", L"demo_ime.c", true}, {}},
  };
  for (const Case& c : ime) {
    SCOPED_TRACE(c.name);
    std::wstring node, file;
    const NewItemRefusal r = CreateImeItem(root(), c.item, vendors, node, file);
    // A refusal converts to true and carries its text; a created item gives false and an empty
    // text.
    EXPECT_EQ(static_cast<bool>(r), !c.text.empty());
    EXPECT_EQ(r.text, c.text);
    if (!r) {
      EXPECT_EQ(node, L"\\Solution\\system\\global\\ime\\IME_01");
      ImeItemDoc doc;
      // Loads through the same open solution without reopening, so the new node must be in the
      // tree as soon as it is created.
      ASSERT_TRUE(doc.Load(root(), node));
      EXPECT_EQ(doc.VendorName(), L"Demo Input");
      EXPECT_EQ(doc.Sources(), Names{L"demo_ime.c"});
      EXPECT_TRUE(fs::exists(plat::toUtf8(file)));
    }
  }

  // Handwriting: a typed vendor that matches no record gives an empty code.
  std::vector<_VKT_VENDOR_INFO> inks;
  ASSERT_EQ(HandwritingCate_GetVendorItem(Solution_rootNode(root()), Path_getGlobalCategory(VKT_CATE_HANDWRITING), inks), VKT_SUCCESS);
  std::wstring node, file;
  // The subfolder is given with its leading backslash, the form SplitNewItemSource returns for
  // handwriting. A false result means created.
  ASSERT_FALSE(CreateHandwritingItem(root(), {L"HW_01", L"Typed Ink", L"ENGLISH", L"\\demo_ink", L"demo_hw.c", true},
                                     inks, node, file));
  EXPECT_NE(itemFile("handwriting/HW_01.xml").find("<vendor></vendor>"), std::string::npos);
  // The ID clashes with the HW_01 created just above, again without regard to case.
  EXPECT_EQ(CreateHandwritingItem(root(), {L"hw_01", L"", L"ENGLISH", L"", L"x.c", true}, inks, node, file).text,
            L"Duplicate Handwriting ID!");

  // DRU fonts: the ID another item shows, then a new one with its texts.
  const std::wstring bdf = plat::fromUtf8((globalRes() / "drufont" / "big.font.bdf").string());
  // The name has two dots on purpose: the ID taken from it is "big.font", and the item's file
  // becomes big.font.xml.
  std::ofstream(plat::toUtf8(bdf)) << "STARTFONT 2.1\n";
  // Both the ID and the file are empty here, and the file is the one reported, so it is checked
  // first.
  EXPECT_EQ(CreateDruFontItem(root(), {L"", {}, L"ENGLISH", {}, {}, false}, 16, 16, node, file).text,
            L"Invalid file name!");
  EXPECT_EQ(CreateDruFontItem(root(), {L"dru_00", {}, L"ENGLISH", {}, bdf, true}, 16, 16, node, file).text,
            L"Invalid ID!");
  // Sizes 16 and 255 are passed as numbers and end in the file as the hex texts 0x10 and 0xff;
  // different values would reveal swapped width and height.
  ASSERT_FALSE(CreateDruFontItem(root(), {IdOfFontFile(bdf), {}, L"ENGLISH", {}, bdf, true}, 16, 255, node, file));
  const std::string dru = itemFile("drufont/big.font.xml");
  EXPECT_NE(dru.find("<width>0x10</width>"), std::string::npos);
  EXPECT_NE(dru.find("<height>0xff</height>"), std::string::npos);
  EXPECT_NE(dru.find("big.font.bdf"), std::string::npos);
}

}  // namespace
