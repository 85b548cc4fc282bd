// The language pack manager's logic on copies of the example: the pack list,
// the catalogue of the global project as the pack tree, the edit zone's
// checks, defaults and order, and OK's font check.
#include "ui/logic/lang_pack_logic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "client/client.h"
#include "libcommon/langcode.h"
#include "demo_solution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "settings_model.h"
#include "support/forwarding_root.h"

namespace {

using namespace vkt::ui;
using vkt_ui_test::DemoRoot;
using vkt_ui_test::Prompts;

// The example with the program's files beside it and their language table
// loaded (an IME's language name becomes its code through it).
// Reloads the table from the program folder in force once the example's
// folder is no longer it (destroyed after the example).
struct LangTableReload {
  ~LangTableReload() { LangCode_load(); }
};
struct PackDemo : LangTableReload, DemoRoot {
  PackDemo() {
    vkt_test::copyProgramFiles(std::filesystem::path(plat::toUtf8(dir.path())));
    LangCode_load();
  }
  std::wstring packs() const { return demoFolder() + L"/lang_pack/demo"; }
  std::string read(const std::wstring& file) const {
    std::string bytes;
    plat::readFile(file, bytes);
    return bytes;
  }
  // Rewrites a file of the example before it is opened again.
  void replaceIn(const std::wstring& file, const std::string& from, const std::string& to) const {
    std::string text = read(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    plat::writeFileAtomic(file, text);
  }
};

std::vector<std::wstring> texts(const LpmTree& tree) {
  std::vector<std::wstring> out;
  for (const LpmTree::Node* n : tree.Nodes()) {
    std::wstring indent(n->kind == LPM_LANGUAGE ? 0 : (n->kind % 2 == 0 && n->kind != LPM_STRING_TABLE ? 4 : 2), L' ');
    out.push_back(indent + n->text + (LpmTree::StateOf(*n) == LpmTree::Checked  ? L" [x]"
                                      : LpmTree::StateOf(*n) == LpmTree::Partly ? L" [-]"
                                                                                 : L""));
  }
  return out;
}

const LpmTree::Node* nodeOf(const LpmTree& tree, const std::wstring& text, int kind) {
  for (const LpmTree::Node* n : tree.Nodes()) {
    if (n->text == text && n->kind == kind) return n;
  }
  return nullptr;
}

TEST(LangPackLogic, TheExamplesPackShowsCheckedInTheCatalogueOfTheGlobalProject) {
  PackDemo demo;
  Prompts prompts;
  LangPackLogic logic(&demo.root, VKT_CATE_FONT, prompts.prompt());
  EXPECT_EQ(logic.Caption(), L"Language Pack Manager");
  logic.Open();
  ASSERT_EQ(logic.Packs().size(), 1u);
  EXPECT_EQ(logic.Packs()[0].name, L"LP_Default");
  EXPECT_TRUE(logic.Packs()[0].enabled);
  EXPECT_TRUE(logic.CatalogueComplete());
  logic.Show(L"LP_Default");
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_EQ(texts(logic.Tree()), (std::vector<std::wstring>{L"CHINESE [x]", L"  1.String Table [x]", L"ENGLISH [x]",
                                                            L"  1.String Table [x]", L"  2.Font [x]",
                                                            L"    FONT_00 (main)  [x]", L"  3.IME [x]",
                                                            L"    IME_00 [x]", L"  4.Handwriting [x]",
                                                            L"    HW_00 [x]"}));
  EXPECT_EQ(logic.StringTableChoices(), (std::vector<std::wstring>{L"CHINESE", L"ENGLISH"}));
  EXPECT_EQ(logic.SelectedStringTable(), L"ENGLISH");
  EXPECT_EQ(logic.WritingLanguageChoices(), std::vector<std::wstring>{L"ENGLISH"});
  EXPECT_EQ(logic.SelectedWritingLanguage(), L"ENGLISH");
  EXPECT_EQ(logic.SortRows(), (std::vector<std::wstring>{L"ENGLISH", L"CHINESE"}));

  // Unchecking the default string table makes the first remaining one the
  // default; dragging the last row to the top saves it first.
  ASSERT_TRUE(logic.OnEntryChecked(L"ENGLISH", LPM_STRING_TABLE, false));
  EXPECT_EQ(logic.SelectedStringTable(), L"CHINESE");
  ASSERT_TRUE(logic.OnEntryChecked(L"ENGLISH", LPM_STRING_TABLE, true));
  logic.MoveStringTable(1, 0);
  const std::string file = demo.read(demo.packs() + L"/LP_Default.ini");
  EXPECT_NE(file.find("String_Table_00=ENGLISH"), std::string::npos) << file;
  EXPECT_NE(file.find("Default_String_Table=CHINESE"), std::string::npos) << file;
  // A font entry reaches the pack by its name alone.
  ASSERT_TRUE(logic.OnEntryChecked(L"FONT_00 (main) ", LPM_FONT, false));
  EXPECT_EQ(demo.read(demo.packs() + L"/LP_Default.ini").find("FONT_00"), std::string::npos);
}

TEST(LangPackLogic, AddNumbersFromTheFirstFreeFileAndDeleteSelectsTheOneBefore) {
  PackDemo demo;
  Prompts prompts;
  LangPackLogic logic(&demo.root, VKT_CATE_FONT, prompts.prompt());
  plat::writeFileAtomic(demo.packs() + L"/LangPack0000.ini", "[Build]\r\nCUS_File=X\r\n");
  plat::writeFileAtomic(demo.packs() + L"/LangPack0002.ini", "[Build]\r\nCUS_File=Y\r\n");
  logic.Open();
  EXPECT_EQ(logic.Add(), L"LangPack0001");
  EXPECT_NE(demo.read(demo.packs() + L"/LangPack0001.ini").find("CUS_File=LangPack0001"), std::string::npos);
  ASSERT_EQ(logic.Packs().size(), 4u);
  EXPECT_FALSE(logic.Packs()[1].enabled);
  EXPECT_EQ(logic.Delete(L"LangPack0001"), std::optional<std::wstring>(L"LangPack0002"));
  EXPECT_EQ(logic.Delete(L"LP_Default"), std::optional<std::wstring>(L"LangPack0002"));
  prompts.yes = false;
  EXPECT_FALSE(logic.Delete(L"LangPack0000"));
  EXPECT_EQ(prompts.shown.back(), L"Confirm: Delete LangPack0000, are you sure?");
  // Enabling goes to the model at once, saved with the solution at OK.
  logic.SetAllEnabled(true);
  std::vector<std::wstring> enabled;
  ASSERT_EQ(Solution_getLangPackList(&demo.root, enabled), VKT_SUCCESS);
  EXPECT_EQ(enabled.size(), 2u);
  // A deleted pack's file is kept aside as "<pack>.ini.delete", its only
  // copy, also once OK has saved the solution file, which names it no more.
  const std::string defaultPack = demo.read(demo.packs() + L"/LP_Default.ini.delete");
  EXPECT_NE(defaultPack.find("String_Table_"), std::string::npos) << defaultPack;
  const auto keptAside = [&] {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(plat::toUtf8(demo.packs())))
      if (e.path().extension() == ".delete") names.insert(e.path().filename().string());
    return names;
  };
  const std::set<std::string> deleted = {"LP_Default.ini.delete", "LangPack0001.ini.delete"};
  EXPECT_EQ(keptAside(), deleted);
  ASSERT_TRUE(logic.OK());
  EXPECT_EQ(keptAside(), deleted);
  EXPECT_EQ(demo.read(demo.packs() + L"/LP_Default.ini.delete"), defaultPack);
  const std::string saved = demo.read(demo.demoFolder() + L"/demo.xml");
  EXPECT_EQ(saved.find("LP_Default"), std::string::npos) << saved;
  EXPECT_NE(saved.find("LangPack0002"), std::string::npos) << saved;
}

TEST(LangPackLogic, OKStopsAtAPackWhoseTrueTypeFontsServeNotEveryStringTable) {
  PackDemo demo;
  demo.replaceIn(demo.demoFolder() + L"/system/global_Res/font/FONT_00.xml", "demo.ftg", "demo.ttf");
  std::filesystem::copy_file(plat::toUtf8(demo.demoFolder() + L"/system/global_Res/fonts/demo.ftg"),
                             plat::toUtf8(demo.demoFolder() + L"/system/global_Res/fonts/demo.ttf"));
  vkt_test::ForwardingRoot root(demo.file);
  Prompts prompts;
  LangPackLogic logic(&root, VKT_CATE_FONT, prompts.prompt());
  logic.Open();
  EXPECT_EQ(logic.TrueTypeFonts().count(L"FONT_00"), 1u);
  EXPECT_FALSE(logic.OK());
  EXPECT_EQ(prompts.shown, std::vector<std::wstring>{
                               L"Warning: Language Pack (LP_Default) does not have font to support CHINESE language."});
  // DRU-font packs never warn about fonts.
  LangPackLogic dru(&root, VKT_CATE_DRUFONT, prompts.prompt());
  EXPECT_EQ(dru.Caption(), L"Language Pack Manager (DRUFont)");
  dru.Open();
  EXPECT_NE(dru.Folder().find(L"/dru"), std::wstring::npos);
  EXPECT_TRUE(dru.OK());
}

TEST(LangPackLogic, EntriesTheCatalogueLacksAreRemovedOnlyWhenEveryQueryAnswered) {
  PackDemo demo;
  demo.replaceIn(demo.packs() + L"/LP_Default.ini", "Font_00=FONT_00", "Font_00=FONT_00\r\nFont_01=GONE");
  {
    // A failing font query keeps the pack as it is.
    vkt_test::ForwardingRoot root(demo.file);
    root.fail = [](const _VKT_CMD_REQUEST& r) {
      return plat::fromField(r.nodePath, 260).find(L"\\font") != std::wstring::npos;
    };
    Prompts prompts;
    LangPackLogic logic(&root, VKT_CATE_FONT, prompts.prompt());
    logic.Open();
    EXPECT_FALSE(logic.CatalogueComplete());
    logic.Show(L"LP_Default");
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_NE(demo.read(demo.packs() + L"/LP_Default.ini").find("GONE"), std::string::npos);
  }
  Prompts prompts;
  vkt_test::ForwardingRoot again(demo.file);
  LangPackLogic logic(&again, VKT_CATE_FONT, prompts.prompt());
  logic.Open();
  EXPECT_TRUE(logic.CatalogueComplete());
  logic.Show(L"LP_Default");
  EXPECT_EQ(prompts.shown, std::vector<std::wstring>{
                               L"Warning: No the font (GONE) in this project\nAuto remove the item in language pack"});
  EXPECT_EQ(demo.read(demo.packs() + L"/LP_Default.ini").find("GONE"), std::string::npos);
}

TEST(LpmTree, NamesakesFollowAClickAndARefusalKeepsTheOldStates) {
  LpmTree tree;
  tree.Load({{LPM_STRING_TABLE, L"english", L""},
             {LPM_STRING_TABLE, L"ENGLISH", L""},
             {LPM_FONT, L"ARIAL (A) ", L"ENGLISH"},
             {LPM_FONT, L"ARIAL (A) ", L"CHINESE"},
             {LPM_FONT, L"ARIALBD (A) ", L"ENGLISH"},
             {LPM_IME, L"IME_A", L"ENGLISH"},
             {LPM_IME, L"IME_B", L"ENGLISH"}});
  int languages = 0;
  for (const LpmTree::Node* n : tree.Nodes()) languages += n->kind == LPM_LANGUAGE;
  EXPECT_EQ(languages, 2);  // "english" and "ENGLISH" are one language

  std::vector<std::wstring> sent;
  const auto accept = [&](const std::wstring& text, int kind, bool checked) {
    sent.push_back(text + (checked ? L"+" : L"-"));
    return true;
  };
  const LpmTree::Node* font = nullptr;
  for (const LpmTree::Node* n : tree.Nodes()) {
    if (n->kind == LPM_FONT && n->text == L"ARIAL (A) " && n->parent->parent->text == L"ENGLISH") font = n;
  }
  ASSERT_NE(font, nullptr);
  tree.Click(font, accept);
  EXPECT_EQ(sent, std::vector<std::wstring>{L"ARIAL (A) +"});
  int checkedFonts = 0;
  for (const LpmTree::Node* n : tree.Nodes()) checkedFonts += n->kind == LPM_FONT && n->checked;
  EXPECT_EQ(checkedFonts, 2);  // under both languages, not ARIALBD
  EXPECT_TRUE(tree.CheckFont(nullptr, L"ARIAL", true));
  EXPECT_FALSE(tree.CheckFont(nullptr, L"ARIA", true));

  // A group click stops at the first refusal; refused and unsent entries keep their state.
  const LpmTree::Node* imes = nodeOf(tree, L"3.IME", LPM_IME_GROUP);
  ASSERT_NE(imes, nullptr);
  sent.clear();
  tree.Click(imes, [&](const std::wstring& text, int, bool checked) {
    sent.push_back(text + (checked ? L"+" : L"-"));
    return false;
  });
  EXPECT_EQ(sent, std::vector<std::wstring>{L"IME_A+"});
  EXPECT_EQ(LpmTree::StateOf(*imes), LpmTree::Unchecked);
  // A partly checked group unchecks every entry, sending each.
  tree.CheckIME(nullptr, L"IME_A", true);
  EXPECT_EQ(LpmTree::StateOf(*imes), LpmTree::Partly);
  sent.clear();
  tree.Click(imes, accept);
  EXPECT_EQ(sent, (std::vector<std::wstring>{L"IME_A-", L"IME_B-"}));
  EXPECT_EQ(LpmTree::StateOf(*imes), LpmTree::Unchecked);
}

}  // namespace
