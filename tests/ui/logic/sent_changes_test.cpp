// What a document's failed saves sent to its node is taken back when the user
// declines the edit, and only that: an unsaved change that reached the node
// by another road, before the failed save, between two of them or after
// them, stays and is written by the next save; a change of the very string
// the edit sent cannot be taken apart from it, and the decline names the
// file; what a save wrote meanwhile stays written. The example's ENGLISH
// table stands for any node; its file cannot be written during the failed
// save. The example's setting item stands for an editor that writes into
// its node as the user edits: each edit is a send of its own. The managers
// that save a whole category (string IDs, string layouts, font types)
// decline the same way, keeping the other changes of every item of the
// category.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/client.h"
#include "demo_solution.h"
#include "libcommon/comm_files.h"
#include "platform/fs.h"
#include "support/setting_values.h"
#include "ui/logic/font_docs.h"
#include "ui/logic/lang_cate_doc_model.h"
#include "ui/logic/lang_layout_doc.h"
#include "ui/logic/sent_changes.h"
#include "ui/logic/setting_calls.h"
#include "ui/logic/setting_values.h"

namespace {

using namespace vkt::ui;
namespace fs = std::filesystem;

const std::wstring kEnglish = L"\\Solution\\system\\global\\lang\\ENGLISH";

struct Case {
  const char* what;
  bool otherBefore = false;   // another road changed the table before the failed save
  bool failsTwice = false;    // the document's save failed twice before the decline
  bool otherBetween = false;  // another road changed it between the two failed saves
  bool savedBetween = false;  // Save Solution wrote the table after the failed save
  bool otherAfter = false;    // another road changed it after
  const wchar_t* otherLabel = L"TXT_LIL_N_HELLO";  // the label the other road changed
  bool kept = false;          // the declined text cannot be taken apart and stays, named
};

class SentChangesTest : public vkt_ui_test::ProgramDemo {
 protected:
  void TearDown() override {
    plat::setWriteFaultForTesting({});
    ProgramDemo::TearDown();
  }
  CXResBase* root() const { return Solution_rootNode(GetSolutionHandle()); }
  fs::path english() const { return demo() / "system/global_Res/lang/ENGLISH.xml"; }
  void set(const wchar_t* label, const wchar_t* text, const std::wstring& table = kEnglish) {
    ASSERT_EQ(LangItem_setStringByLabel(root(), table, label, text), VKT_SUCCESS);
  }
  // The string the file holds, read by a fresh open of the solution (which
  // stays open).
  std::wstring read(const wchar_t* label, const std::wstring& table = kEnglish) {
    reopen();
    std::wstring base, delta, text;
    EXPECT_EQ(LangItem_getStringByID(root(), table, label, base, delta), VKT_SUCCESS);
    if (!commIsEscapeStringW(base)) return base;
    commDecodeEscapeStringW(base, text);
    return text;
  }
  // A fresh copy of the example, open.
  void freshCopy() {
    ReleaseSolutionHandle();
    fs::remove_all(demo());
    vkt_test::copyExampleSolution(demo());
    reopen();
  }
  // Writes of the files fail until the fault is cleared.
  static void refuseWrites(const std::vector<fs::path>& files) {
    std::vector<std::wstring> refused;
    for (const fs::path& file : files) refused.push_back(plat::fromUtf8(file.string()));
    plat::setWriteFaultForTesting([refused](std::wstring_view path) {
      return std::any_of(refused.begin(), refused.end(),
                         [&](const std::wstring& file) { return plat::isSamePath(path, file); });
    });
  }
  // `save` while `file` cannot be written; whether it saved.
  static bool whileUnwritable(const fs::path& file, const std::function<bool()>& save) {
    refuseWrites({file});
    const bool saved = save();
    plat::setWriteFaultForTesting({});
    return saved;
  }
  // The edits noted in `sent` declined: the decline names `file` (its edit
  // stays) when `kept`, else nothing.
  void decline(SentChanges& sent, bool kept, const fs::path& file) {
    const std::vector<std::wstring> named = sent.Decline(GetSolutionHandle());
    if (!kept) {
      EXPECT_TRUE(named.empty());
      return;
    }
    ASSERT_EQ(named.size(), 1u);
    EXPECT_TRUE(plat::isSamePath(named[0], plat::fromUtf8(file.string()))) << plat::toUtf8(named[0]);
  }
  // The document's save while the file cannot be written: it hands its
  // edit to the node, whose write fails.
  void failedSave(SentChanges& sent) {
    sent.BeforeSave(GetSolutionHandle(), kEnglish);
    set(L"TXT_LIL_N_OK", L"Declined");
    const bool saved = whileUnwritable(english(), [&] { return LangItem_save(root(), kEnglish) == VKT_SUCCESS; });
    EXPECT_FALSE(saved);
    sent.AfterSave(GetSolutionHandle(), saved);
  }
};

TEST_F(SentChangesTest, ADeclineTakesBackWhatFailedSavesSentWhateverElseTheTableHolds) {
  const Case cases[] = {
      {"nothing else reached the table"},
      {"the save failed twice", false, true},
      {"another change came before the failed save", true},
      {"another change came after it", false, false, false, false, true},
      {"another change came between two failed saves", false, true, true},
      {"Save Solution wrote the table in between", false, false, false, true},
      {"another change came before and another after", true, false, false, false, true, L"TXT_LIL_N_EXTRA"},
      {"another change of the same string came after it", false, false, false, false, true, L"TXT_LIL_N_OK", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshCopy();
    const std::string before = readFile(english());
    SentChanges sent;
    if (c.otherBefore) set(L"TXT_LIL_N_FEATURE", L"First");
    failedSave(sent);
    if (c.otherBetween) set(c.otherLabel, L"Other");
    if (c.failsTwice) failedSave(sent);
    ASSERT_EQ(readFile(english()), before);
    if (c.savedBetween) {
      ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
      ASSERT_NE(readFile(english()), before);
    }
    if (c.otherAfter) set(c.otherLabel, L"Other");
    decline(sent, c.kept, english());
    ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
    if (!c.otherBefore && !c.otherBetween && !c.otherAfter && !c.savedBetween) {
      EXPECT_EQ(readFile(english()), before);
    }
    // What the file holds now, read by another open.
    EXPECT_EQ(read(L"TXT_LIL_N_OK"), c.kept ? L"Other" : c.savedBetween ? L"Declined" : L"OK");
    if (c.otherBefore) {
      EXPECT_EQ(read(L"TXT_LIL_N_FEATURE"), L"First");
    }
    if (c.otherBetween || c.otherAfter) {
      EXPECT_EQ(read(c.otherLabel), L"Other");
    }
  }
}

// ---- an editor that writes into its node as the user edits ----------------------------------

const std::wstring kSettingItem = L"\\Solution\\system\\global\\setting\\demo";

// The steps of a setting case, in order:
//   v  the editor sets `volume` (7, then 8, ...), a send of its own
//   d  the editor deletes `timeout`, a send of its own
//   f  the editor's save while the item's file cannot be written
//   o  another road sets the last element of `ring` (six lines below
//      `volume`) to 9
//   n  another road sets `timeout`, the line next to `volume`, to 301
//   s  another road saves the item
struct SettingCase {
  const char* what;
  const char* steps;
  // What the item's file holds after the decline and a Save Solution.
  const char* volume;
  const char* timeout;
  const char* ringLast;
  bool kept = false;  // the decline names the item's file
};

class SettingSentChangesTest : public SentChangesTest {
 protected:
  fs::path itemFile() const { return demo() / "system/global_Res/setting/demo.xml"; }
  std::uint32_t node(const wchar_t* name) { return vkt_test::settingNodeNamed(root(), kSettingItem, name); }
  void setValue(std::uint32_t value, const std::wstring& text) {
    ASSERT_NE(value, 0u);
    ASSERT_TRUE(vkt_test::setSettingValue(root(), kSettingItem, value, text));
  }
  // The text of the value line named `name` (or of the last unnamed one
  // below it) in `text`; "(none)" without one.
  static std::string valueIn(const std::string& text, const std::string& name, bool lastElement = false) {
    std::size_t at = text.find("name=\"" + name + "\"");
    if (at == std::string::npos) return "(none)";
    if (lastElement) at = text.rfind("dim=\"0\"", text.find("</node>\r\n\t\t\t</node>", at));
    const std::size_t open = text.find('>', at) + 1;
    return text.substr(open, text.find('<', open) - open);
  }
};

TEST_F(SettingSentChangesTest, ADeclineTakesBackEveryEditTheWindowSentAndKeepsTheOtherRoads) {
  const SettingCase cases[] = {
      {"one edit", "v", "5", "300", "4"},
      {"two edits, a failed save between", "vfv", "5", "300", "4"},
      {"another change before the first edit", "ov", "5", "300", "9"},
      {"another change between two edits", "vov", "5", "300", "9"},
      {"another change after a failed save", "vfo", "5", "300", "9"},
      {"a deleted value", "dof", "5", "300", "9"},
      {"another change of the next line", "vn", "7", "301", "4", true},
      {"another road saved the item between two edits", "vsv", "7", "300", "4"},
  };
  for (const SettingCase& c : cases) {
    SCOPED_TRACE(c.what);
    freshCopy();
    const std::string before = readFile(itemFile());
    SentChanges sent;
    int edits = 0;
    for (const char* step = c.steps; *step != 0; ++step) {
      switch (*step) {
        case 'v':
          ASSERT_TRUE(sent.Send(GetSolutionHandle(), kSettingItem, [&] {
            setValue(node(L"volume"), std::to_wstring(7 + edits++));
            return true;
          }));
          break;
        case 'd':
          ASSERT_TRUE(sent.Send(GetSolutionHandle(), kSettingItem,
                                [&] { return SettingItem_deleteNode(root(), kSettingItem, node(L"timeout")); }));
          break;
        case 'f':
          EXPECT_FALSE(sent.Save(GetSolutionHandle(), kSettingItem, [&] {
            return whileUnwritable(itemFile(), [&] { return SettingItem_save(root(), kSettingItem) == VKT_SUCCESS; });
          }));
          break;
        case 'o': setValue(vkt_test::settingChildren(root(), kSettingItem, node(L"ring")).back(), L"9"); break;
        case 'n': setValue(node(L"timeout"), L"301"); break;
        case 's': ASSERT_EQ(SettingItem_save(root(), kSettingItem), VKT_SUCCESS); break;
      }
      if (HasFatalFailure()) return;
    }
    decline(sent, c.kept, itemFile());
    // The item read again has its values bound to their members, and opens
    // them in their dialogs.
    const std::uint32_t volume = node(L"volume");
    EXPECT_NE(SettingCate_getValueDeclarator(root(), settingCategoryOf(kSettingItem), volume), 0u);
    std::uint32_t declarator = 0;
    EXPECT_TRUE(settingValueKindOf(GetSettingCalls(), kSettingItem, volume, declarator).has_value());
    ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
    const std::string after = readFile(itemFile());
    if (std::string(c.steps).find_first_of("ons") == std::string::npos) {
      EXPECT_EQ(after, before);
    }
    EXPECT_EQ(valueIn(after, "volume"), c.volume) << after;
    EXPECT_EQ(valueIn(after, "timeout"), c.timeout) << after;
    EXPECT_EQ(valueIn(after, "ring", true), c.ringLast) << after;
  }
}

// A manager saves the whole string-table category: a decline after its
// failed OK gives the category back what it held before, table by table,
// and keeps what another road changed in any of its tables, before the
// failed OK or after it. At the OK the category file cannot be written
// (the tables are, with what they hold), or none of its files can.
struct ManagerCase {
  const char* what;
  bool layouts;                               // the String Layout Manager, else the String ID Manager
  std::vector<const wchar_t*> before, after;  // the tables another road changed
  bool tablesRefused = false;                 // the tables' files cannot be written either
};

TEST_F(SentChangesTest, ADeclineOfAManagerKeepsTheOtherChangesOfEveryTableOfTheCategory) {
  const std::wstring category = L"\\Solution\\system\\global\\lang";
  const std::vector<ManagerCase> cases = {
      {"String ID Manager, English changed before", false, {L"ENGLISH"}, {}},
      {"String ID Manager, English changed before, no file written", false, {L"ENGLISH"}, {}, true},
      {"String ID Manager, Chinese changed after", false, {}, {L"CHINESE"}},
      {"String ID Manager, Chinese before and English after, no file written", false, {L"CHINESE"}, {L"ENGLISH"}, true},
      {"String Layout Manager, Chinese changed before, no file written", true, {L"CHINESE"}, {}, true},
      {"String Layout Manager, Chinese changed after", true, {}, {L"CHINESE"}},
      {"String Layout Manager, English before and Chinese after", true, {L"ENGLISH"}, {L"CHINESE"}},
  };
  const fs::path cateFile = demo() / "system/global_Res/lang.xml";
  const std::string declined = "DECLINED";
  for (const ManagerCase& c : cases) {
    SCOPED_TRACE(c.what);
    freshCopy();
    std::map<std::wstring, std::wstring> unchanged;
    for (const wchar_t* table : {L"ENGLISH", L"CHINESE"})
      unchanged[table] = read(L"TXT_LIL_N_HELLO", category + L"\\" + table);
    const auto other = [&](const std::vector<const wchar_t*>& tables) {
      for (const wchar_t* table : tables) set(L"TXT_LIL_N_HELLO", table, category + L"\\" + table);
    };
    other(c.before);
    CXLangCateDocModel ids(false);
    CXLangLayoutDocModel layouts;
    if (c.layouts) {
      ASSERT_TRUE(layouts.OnLoadDocument(GetSolutionHandle(), category));
      ASSERT_TRUE(layouts.AddLayout(Side::Base, {L"DECLINED", L"main"}));
    } else {
      ASSERT_TRUE(ids.Load(GetSolutionHandle(), category));
      ASSERT_TRUE(
          ids.AddRecord({}, Side::Base, {L"TXT_LIL_N_DECLINED", {}, L"Declined", {}}, LANGCATE_GROUP_COMMON, true));
    }
    std::vector<fs::path> refused{cateFile};
    if (c.tablesRefused)
      for (const char* table : {"ENGLISH", "CHINESE", "LANGUAGE_NT"})
        refused.push_back(demo() / "system/global_Res/lang" / (std::string(table) + ".xml"));
    refuseWrites(refused);
    SentChanges sent;
    EXPECT_FALSE(sent.Save(GetSolutionHandle(), category,
                           [&] { return c.layouts ? layouts.OnSaveDocument() : ids.Save(GetSolutionHandle()); }));
    plat::setWriteFaultForTesting({});
    other(c.after);
    EXPECT_EQ(sent.Decline(GetSolutionHandle()), std::vector<std::wstring>{});
    ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);

    // Every file of the category as another open reads it.
    for (const fs::path& file :
         {cateFile, demo() / "system/global_Res/lang/ENGLISH.xml", demo() / "system/global_Res/lang/CHINESE.xml"}) {
      EXPECT_EQ(readFile(file).find(declined), std::string::npos) << file;
    }
    for (const wchar_t* table : {L"ENGLISH", L"CHINESE"}) {
      bool changed = false;
      for (const auto* tables : {&c.before, &c.after})
        for (const wchar_t* one : *tables) changed = changed || std::wstring(one) == table;
      EXPECT_EQ(read(L"TXT_LIL_N_HELLO", category + L"\\" + table), changed ? table : unchanged[table])
          << plat::toUtf8(table);
    }
  }
}

// The Font Type Manager saves the font category the same way: its decline
// keeps another road's change of a font of the category, made before the
// failed OK (none of the category's files could be written) or after it.
TEST_F(SentChangesTest, ADeclineOfTheFontTypeManagerKeepsTheOtherChangesOfItsFonts) {
  const std::wstring category = L"\\Solution\\system\\global\\font";
  const std::wstring font = category + L"\\FONT_00";
  const fs::path cateFile = demo() / "system/global_Res/font.xml";
  const fs::path fontFile = demo() / "system/global_Res/font/FONT_00.xml";
  for (const bool before : {true, false}) {
    SCOPED_TRACE(before ? "the font changed before" : "the font changed after");
    freshCopy();
    const auto other = [&] { ASSERT_TRUE(FontItem_SetFontLang(root(), font, {L"ENGLISH", L"CHINESE"})); };
    if (before) other();
    FontCateDoc types;
    ASSERT_TRUE(types.Load(GetSolutionHandle(), category));
    ASSERT_TRUE(types.AddFontType(L"DECLINED"));
    refuseWrites(before ? std::vector<fs::path>{cateFile, fontFile} : std::vector<fs::path>{cateFile});
    SentChanges sent;
    EXPECT_FALSE(sent.Save(GetSolutionHandle(), category, [&] { return types.Save(GetSolutionHandle(), nullptr); }));
    plat::setWriteFaultForTesting({});
    if (!before) other();
    EXPECT_EQ(sent.Decline(GetSolutionHandle()), std::vector<std::wstring>{});
    ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
    EXPECT_EQ(readFile(cateFile).find("DECLINED"), std::string::npos) << readFile(cateFile);
    EXPECT_NE(readFile(fontFile).find("<lang>CHINESE</lang>"), std::string::npos) << readFile(fontFile);
  }
}

}  // namespace
