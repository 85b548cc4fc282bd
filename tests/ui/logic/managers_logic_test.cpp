// The window-free logic of the workspace's managers: which dialog a
// category's Open runs, the vendor manager, the theme pack manager and the
// image type groups, against copies of the example solution.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/client.h"
#include "demo_solution.h"
#include "libcommon/xthemepack.h"
#include "platform/fs.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "settings_model.h"
#include "support/forwarding_root.h"
#include "ui/logic/image_type_group_logic.h"
#include "ui/logic/node_dialogs.h"
#include "ui/logic/theme_pack_logic.h"
#include "ui/logic/vendor_mgr_logic.h"

namespace {

using namespace vkt::ui;
using vkt_ui_test::DemoRoot;
using vkt_ui_test::Prompts;

constexpr const wchar_t* kImeCate = L"\\Solution\\system\\global\\ime";
constexpr const wchar_t* kImageItem = L"\\Solution\\default\\Common\\image\\image_list";

// The result of the read is not looked at, so use this to find text that must be present. A check
// that some text is absent could also pass on a file that was not read.
std::string fileText(const std::wstring& path) {
  std::string bytes;
  plat::readFile(path, bytes);
  return bytes;
}

// ----- what Open on a category runs ------------------------------------------------------

TEST(NodeDialogs, CategoryOpenRunsItsManagerAndOnlySettingsDialogsMark) {
  // Rows with opens false carry a default kind and mark only to fill the structure; the loop
  // leaves them before these are compared.
  const struct {
    std::uint32_t type;
    bool opens;
    NodeDialogKind kind;
    NodeMark mark;
  } rows[] = {
      {VKT_CATE_LANG, true, NodeDialogKind::StringIdManager, NodeMark::Never},
      {VKT_CATE_FONT, true, NodeDialogKind::FontTypeManager, NodeMark::Never},
      {VKT_CATE_MENU, true, NodeDialogKind::MenuSetting, NodeMark::Never},
      {VKT_CATE_VDD, true, NodeDialogKind::VdfSetting, NodeMark::AfterOKWhenModified},
      {VKT_CATE_IME, true, NodeDialogKind::VendorManager, NodeMark::Never},
      {VKT_CATE_HANDWRITING, true, NodeDialogKind::VendorManager, NodeMark::Never},
      {VKT_CATE_THEME, true, NodeDialogKind::RsSetting, NodeMark::AfterOKWhenModified},
      {VKT_CATE_PLMN, false, {}, {}},
      {VKT_CATE_IMAGE, false, {}, {}},
      {VKT_CATE_MELODY, false, {}, {}},
      {VKT_CATE_SETTING, false, {}, {}},
      {VKT_CATE_BOOT, false, {}, {}},
      {VKT_CATE_3RD, false, {}, {}},
      {VKT_CATE_DRUFONT, false, {}, {}},
  };
  for (const auto& r : rows) {
    const auto dialog = categoryOpenDialog(r.type);
    // An ASSERT, because a dialog returned for a row with opens false would otherwise be compared
    // with that row's filler values. It also ends the test, so rows after a wrong one are not
    // judged.
    ASSERT_EQ(dialog.has_value(), r.opens) << r.type;
    if (!dialog) continue;
    EXPECT_EQ(dialog->kind, r.kind) << r.type;
    EXPECT_EQ(dialog->mark, r.mark) << r.type;
  }
  // The second argument is whether OK was chosen and the third whether something was modified.
  // AfterOKWhenModified needs both, WhenModified is content with the modification alone, and Never
  // stays false even with both.
  EXPECT_TRUE(marksNode(NodeMark::AfterOKWhenModified, true, true));
  EXPECT_FALSE(marksNode(NodeMark::AfterOKWhenModified, false, true));
  EXPECT_FALSE(marksNode(NodeMark::AfterOKWhenModified, true, false));
  EXPECT_TRUE(marksNode(NodeMark::WhenModified, false, true));
  EXPECT_FALSE(marksNode(NodeMark::Never, true, true));
}

// ----- vendor manager ----------------------------------------------------------------------

TEST(VendorManager, EditorChecksComeInOrder) {
  // The lengths sit on the limits: a name of 259 characters is accepted and one of 260 refused,
  // and an ID of 256 characters is one over its limit of 255.
  const std::wstring longName(260, L'n'), okName(259, L'n'), longId(256, L'i');
  const struct {
    // The code "0" is reported as too short, not as lacking its prefix, so the length is judged
    // first. The prefix needs a small x, while the digits may be in either case. Letters after the
    // digits do not refuse a code by themselves, as 0x1Fzz shows, yet the 34-character code
    // starting with 0x1 is refused with the range message.
    std::wstring code, name, id;
    const wchar_t* message;  // empty: accepted
  } rows[] = {
      {L"0", L"n", L"i", L"The length of Vendor Code is too short"},
      {L"0X1F", L"n", L"i", L"The prefix of Vendor Code must be 0x"},
      {L"0x", L"n", L"i", L"Vendor Code must be between 0x01 and 0xFF"},
      {L"0x0", L"n", L"i", L"Vendor Code must be between 0x01 and 0xFF"},
      {L"0x100", L"n", L"i", L"Vendor Code must be between 0x01 and 0xFF"},
      {L"0x1" + std::wstring(31, L'z'), L"n", L"i", L"Vendor Code must be between 0x01 and 0xFF"},
      {L"0x1F", L"n", L"i", L""},
      {L"0x1f", L"n", L"i", L""},
      {L"0x1Fzz", L"n", L"i", L""},
      {L"0x01", longName, L"i", L"The length of Vendor Name is over 259"},
      {L"0x01", okName, L"i", L""},
      {L"0x01", L"n", L"", L"The length of Vendor ID must be between 1 and 255"},
      {L"0x01", L"n", longId, L"The length of Vendor ID must be between 1 and 255"},
  };
  for (const auto& r : rows) EXPECT_EQ(checkVendorValues(r.code, r.name, r.id), r.message) << r.code;
}

// One dialog is carried through all steps, and each step relies on the rows the one before left.
// After the only successful Add, row 0 is the example's vendor and row 1 is VENDOR_DEMO_TWO; the
// indices below depend on that.
TEST(VendorManager, ClashesDeletesMovesAndOKOnTheExampleIme) {
  DemoRoot demo;
  Prompts prompts;
  VendorManagerLogic logic(&demo.root, VendorManagerLogic::Ime, kImeCate, prompts.prompt());
  EXPECT_EQ(logic.Caption(), L"IME Vendor Manager");
  logic.Open();
  ASSERT_TRUE(logic.Editable());
  ASSERT_EQ(logic.Rows(), (std::vector<VendorRow>{{L"0x01", L"Demo Input", L"VENDOR_DEMO_INPUT"}}));

  // The first Add clashes only in its code and the second only in its ID, so each of the two
  // messages has a single cause.
  EXPECT_FALSE(logic.Add({L"0x01", L"Two", L"VENDOR_DEMO_TWO"}));
  EXPECT_FALSE(logic.Add({L"0x03", L"Two", L"VENDOR_DEMO_INPUT"}));
  EXPECT_TRUE(logic.Add({L"0x1", L"Two", L"VENDOR_DEMO_TWO"}));  // another text than 0x01
  EXPECT_EQ(prompts.shown, (std::vector<std::wstring>{L"Error: Vendor Code (0x01) exist already!",
                                                      L"Error: Vendor ID (VENDOR_DEMO_INPUT) exist already!"}));
  // An edit keeping its own code and ID does not clash with itself.
  EXPECT_TRUE(logic.Edit(0, {L"0x01", L"Demo Keys", L"VENDOR_DEMO_INPUT"}));
  // Row 1 asks for the code that row 0 holds. The refusal leaves row 1 with its code 0x1; its
  // message is not compared, as the list of prompts is cleared next.
  EXPECT_FALSE(logic.Edit(1, {L"0x01", L"Two", L"VENDOR_DEMO_TWO"}));

  prompts.shown.clear();
  EXPECT_FALSE(logic.Delete(0));  // IME_00 names 0x01
  EXPECT_EQ(prompts.shown, (std::vector<std::wstring>{
                               L"Warning: Can not delete the vendor because the following item(s) used now:\n\nIME_00\n"}));
  // A no to the confirmation must leave the row in place, since the move below still needs row 1.
  prompts.yes = false;
  EXPECT_FALSE(logic.Delete(1));
  prompts.yes = true;
  logic.Move(1, 0);
  EXPECT_EQ(logic.Rows()[0].id, L"VENDOR_DEMO_TWO");

  demo.root.clearSent();
  ASSERT_TRUE(logic.OK());
  // Only a vendor that existed before and changed its name is listed, as old name and new name.
  // The added vendor and the change of order do not appear.
  EXPECT_EQ(logic.Renames(), (std::vector<std::pair<std::wstring, std::wstring>>{{L"Demo Input", L"Demo Keys"}}));
  std::vector<_VKT_VENDOR_INFO> stored;
  // The result is read back twice, from the model and then from the file, so a change that reached
  // only one of them fails the test.
  ASSERT_EQ(IMECate_GetVendorItem(&demo.root, kImeCate, stored), VKT_SUCCESS);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(plat::fromField(stored[0].id, 256), L"VENDOR_DEMO_TWO");
  EXPECT_EQ(plat::fromField(stored[1].name, 1024), L"Demo Keys");
  const std::string file = fileText(demo.demoFolder() + L"/system/global_Res/ime.xml");
  // The smaller position shows that the file keeps the moved order. If VENDOR_DEMO_TWO were
  // absent, find would return npos, the largest value, and the check would fail.
  EXPECT_LT(file.find("VENDOR_DEMO_TWO"), file.find("VENDOR_DEMO_INPUT"));
  EXPECT_NE(file.find("Demo Keys"), std::string::npos);

  // A refused replacement keeps the dialog open and shows nothing.
  demo.root.fail = [](const _VKT_CMD_REQUEST&) { return true; };
  EXPECT_FALSE(logic.OK());
}

// ----- theme pack manager ---------------------------------------------------------------------

struct ManagersPackDemo : DemoRoot {
  // The base class is constructed first, so the example's folder already exists when the program
  // files are copied into it.
  ManagersPackDemo() { vkt_test::copyProgramFiles(std::filesystem::path(plat::toUtf8(dir.path()))); }
  std::wstring folder() const { return demoFolder() + L"/theme_pack/demo"; }
  // Creates the folder first, so a test can write a pack without knowing whether the example
  // brings the folder along. The name is given with its extension.
  void writePack(const std::wstring& name, const std::string& text) const {
    plat::createDirectories(folder());
    plat::writeFileAtomic(folder() + L"/" + name, text);
  }
  // A star marks a checked pack, so one comparison covers the order, the names and the check
  // marks: "Dark*" is checked and "dark2" is not.
  std::vector<std::wstring> names(const ThemePackLogic& logic) const {
    std::vector<std::wstring> out;
    for (const auto& e : logic.Packs()) out.push_back(e.name + (e.checked ? L"*" : L""));
    return out;
  }
};

// Gives out the typed names one by one, each once. The queue is shared, so copies of the returned
// function go on from the same place instead of starting again at the first name.
ThemePackLogic::NameAsker answers(std::vector<std::wstring> typed) {
  auto queue = std::make_shared<std::vector<std::wstring>>(std::move(typed));
  return [queue]() -> std::optional<std::wstring> {
    // An empty queue answers like a user who cancels, which gives a caller that asks again after
    // each refused name a way to end.
    if (queue->empty()) return std::nullopt;
    std::wstring next = queue->front();
    queue->erase(queue->begin());
    return next;
  };
}

TEST(ThemePackManager, ListsPackFilesAndChecksTheSolutionsPacksWithoutCase) {
  ManagersPackDemo demo;
  demo.writePack(L"Dark.ini", "[ATTRI]\r\nACTIVE=default\r\n[THM_LIST]\r\nTHM_00=default\r\n");
  demo.writePack(L"dark2.INI", "[ATTRI]\r\nACTIVE=default\r\n");
  demo.writePack(L"notes.txt", "");
  ASSERT_EQ(Solution_AddThemePack(&demo.root, {{L"false", L"DARK.ini"}}), VKT_SUCCESS);
  // Taken before the packs are listed and compared afterwards: filling the list must leave the
  // permissions of the pack file as they were.
  const auto mode = std::filesystem::status(plat::narrowPath(demo.folder() + L"/Dark.ini")).permissions();
  Prompts prompts;
  ThemePackLogic logic(&demo.root, prompts.prompt());
  logic.FillPacks();
  // The extension is matched without case, so dark2.INI counts as a pack, while notes.txt is left
  // out. The solution names DARK.ini, and this is what checks the file Dark.ini.
  EXPECT_EQ(demo.names(logic), (std::vector<std::wstring>{L"Dark*", L"dark2", L"Standard"}));
  // The active list keeps the solution's spelling, whereas the pack list above shows the spelling
  // of the file.
  EXPECT_EQ(logic.ActivePacks(), std::vector<std::wstring>{L"DARK"});
  EXPECT_EQ(std::filesystem::status(plat::narrowPath(demo.folder() + L"/Dark.ini")).permissions(), mode);

  // The theme list offers every group but "system"; a held default stays.
  ASSERT_TRUE(logic.Show(L"Dark"));
  const auto themes = logic.Themes();
  ASSERT_EQ(themes.size(), 2u);
  EXPECT_EQ(themes[0].name, L"default");
  EXPECT_TRUE(themes[0].checked);
  // Checked but not enabled: the entry is shown as part of the pack, but is not offered for a
  // change.
  EXPECT_FALSE(themes[0].enabled);
  EXPECT_EQ(themes[1].name, L"Gold");
  EXPECT_FALSE(themes[1].checked);
  // A pack without themes gets "default" at its first show.
  ASSERT_TRUE(logic.Show(L"dark2"));
  EXPECT_EQ(logic.ActiveThemes(), std::vector<std::wstring>{L"default"});
  // A second object loads the file anew, which proves that showing the pack wrote "default" to
  // disk and not only into the dialog's list.
  CXThemePack reread;
  ASSERT_TRUE(reread.Load(demo.folder() + L"/dark2.INI"));
  EXPECT_EQ(reread.GetThemes(), std::vector<std::wstring>{L"default"});
}

TEST(ThemePackManager, AddChecksActivatesRenamesAndDeletesThroughTheSolution) {
  ManagersPackDemo demo;
  Prompts prompts;
  ThemePackLogic logic(&demo.root, prompts.prompt());
  logic.FillPacks();
  // Names: an existing one in other case, one that cannot be a file name,
  // then a new one made from the template.
  const auto added = logic.Add(answers({L"STANDARD", L"a/b", L"Da"}));
  // A single Add used up all three answers: each refused name brought one prompt and another
  // question, and the third name was taken.
  ASSERT_EQ(added, std::optional<std::wstring>(L"Da"));
  EXPECT_EQ(prompts.shown, (std::vector<std::wstring>{L": The file name is exist.",
                                                      L": Invalid characters in Theme Pack File Name."}));
  EXPECT_TRUE(plat::isRegularFile(demo.folder() + L"/Da.ini"));
  // Adding a pack only creates and lists it. Neither entry has a star, so the solution does not
  // use the new pack yet.
  EXPECT_EQ(demo.names(logic), (std::vector<std::wstring>{L"Da", L"Standard"}));

  // Checking Standard makes the solution use it; choosing it makes it active.
  logic.CheckPack(L"Standard", true);
  logic.ChooseActivePack(L"Standard");
  EXPECT_EQ(logic.SelectedActivePack(), L"Standard");
  // The solution file already names the pack at this point, without an OK or Close in between.
  EXPECT_NE(fileText(demo.demoFolder() + L"/demo.xml").find("Standard.ini"), std::string::npos);
  ASSERT_TRUE(logic.Show(L"Standard"));
  logic.ChooseActiveTheme(L"Gold");
  std::wstring theme;
  // Read from the model and not from the dialog, to show that the chosen theme has reached the
  // solution.
  ASSERT_EQ(Solution_GetActiveTheme(&demo.root, theme), VKT_SUCCESS);
  EXPECT_EQ(theme, L"Gold");
  // Unchecking the active theme makes "default" active.
  logic.CheckTheme(L"Gold", false);
  EXPECT_EQ(logic.ActiveTheme(), L"default");
  CXThemePack pack;
  // Unchecking Gold also took it out of the pack's file, so only "default" is left in the list
  // read from disk.
  ASSERT_TRUE(pack.Load(demo.folder() + L"/Standard.ini"));
  EXPECT_EQ(pack.GetThemes(), std::vector<std::wstring>{L"default"});

  // A failed move changes nothing, the solution's list included.
  demo.root.clearSent();
  // Makes writes to paths containing Standard.ini fail until the hook is reset. Only an EXPECT
  // stands in between, because a failing ASSERT would leave the test early with the fault still
  // set for whatever runs next.
  plat::setWriteFaultForTesting([](std::wstring_view p) { return p.find(L"Standard.ini") != std::wstring_view::npos; });
  prompts.shown.clear();
  EXPECT_FALSE(logic.Rename(L"Standard", answers({L"Night"})));
  plat::setWriteFaultForTesting(nullptr);
  EXPECT_EQ(prompts.shown,
            std::vector<std::wstring>{L": The Theme Pack file is read-only and the changes will not update."});
  // The sent list was cleared just before the failed rename, so these two checks see that rename
  // alone and not the requests of the earlier steps.
  EXPECT_TRUE(demo.root.pathsOf(0x000F).empty());
  EXPECT_TRUE(demo.root.pathsOf(0x0010).empty());

  // Renaming the active pack keeps it used and active under its new name.
  ASSERT_EQ(logic.Rename(L"Standard", answers({L"Night"})), std::optional<std::wstring>(L"Night"));
  std::wstring active;
  ASSERT_EQ(Solution_GetActiveThemePack(&demo.root, active), VKT_SUCCESS);
  // The model holds the pack with its extension, while the dialog's methods take and return the
  // name without it.
  EXPECT_EQ(active, L"Night.ini");
  EXPECT_EQ(demo.names(logic), (std::vector<std::wstring>{L"Da", L"Night*"}));

  // Deleting the last entry selects the one before; Close then reminds.
  prompts.shown.clear();
  // Night is the last of the two entries, so the selection falls back to Da. The confirmation is
  // answered with yes, as this test leaves the prompts at their default.
  EXPECT_EQ(logic.Delete(L"Night"), std::optional<std::wstring>(L"Da"));
  EXPECT_FALSE(plat::exists(demo.folder() + L"/Night.ini"));
  std::vector<std::wstring> used;
  ASSERT_EQ(Solution_GetThemePacks(&demo.root, used), VKT_SUCCESS);
  // Da was never checked, so deleting Night leaves the solution without a used pack. That is the
  // state in which Close shows its reminder.
  EXPECT_TRUE(used.empty());
  logic.Close();
  EXPECT_EQ(prompts.shown, (std::vector<std::wstring>{L"Confirm: Delete Theme Pack file Night?",
                                                      L": No active theme pack is selected, Set default theme as active"}));
}

// ----- image type groups ------------------------------------------------------------------------

TEST(ImageTypeGroup, StartsAreCheckedAgainstTheOtherRangesOfTheGroupSize) {
  // The leading number counts and the rest is ignored: "7x" gives 7. Text that does not start with
  // a number gives 0, and blanks before a sign are skipped.
  EXPECT_EQ(ImageTypeGroupLogic::ReadStart(L"7x"), 7);
  EXPECT_EQ(ImageTypeGroupLogic::ReadStart(L"x7"), 0);
  EXPECT_EQ(ImageTypeGroupLogic::ReadStart(L"  -5"), -5);
  const struct {
    // Without the key, 2901 is refused and 2900 accepted, so the border lies exactly between them.
    // The row with "0" shows that a size of zero does not switch the check off.
    const wchar_t* group;  // VKT.INI [IMAGE] GROUP, null: no key
    // Kept as text, as typed into the dialog, so that an empty entry and a negative one can be
    // told apart by their messages.
    const wchar_t* start;
    const wchar_t* message;  // empty: accepted
  } rows[] = {
      {nullptr, L"3099", L"Start can not be in the other group range!"},
      {nullptr, L"2901", L"Start can not be in the other group range!"},
      {L"0", L"2950", L"Start can not be in the other group range!"},
      // The list accepts what its group size allows; the item judges with at
      // least its loader's spacing of 100 and refuses.
      {L"50", L"2950", L"Add Image Type Map Error!"},
      {L"50", L"2850", L""},
      {nullptr, L"-1", L"Start can not be a negative number!"},
      {nullptr, L"", L"Start can not be empty!"},
      {nullptr, L"2900", L""},
  };
  for (const auto& r : rows) {
    // Each row gets its own example. An accepted start adds a type whose range could refuse a
    // later row, and a GROUP key written for one row would still be there for the next.
    DemoRoot fresh;
    vkt_test::copyProgramFiles(std::filesystem::path(plat::toUtf8(fresh.dir.path())));
    const std::wstring ini = fresh.dir.path() + L"/VKT.INI";
    // Written before the logic is constructed and opened, so the size is in place whenever it is
    // read. A null group leaves the copied VKT.INI as it is.
    if (r.group != nullptr) plat::setProfileString(ini, L"IMAGE", L"GROUP", r.group);
    Prompts prompts;
    ImageTypeGroupLogic logic(&fresh.root, kImageItem, prompts.prompt());
    logic.Open();
    // The first argument is false for a new type, and the old type name is then empty. An update
    // passes true and the name it replaces.
    const bool ok = logic.Submit(false, L"", L"extra", r.start);
    EXPECT_EQ(ok, std::wstring(r.message).empty()) << r.start;
    if (!ok) {
      // The whole list is compared, so a refused start has to bring exactly one warning, with no
      // second message from a later check.
      EXPECT_EQ(prompts.shown, std::vector<std::wstring>{std::wstring(L"Warning: ") + r.message}) << r.start;
    }
  }
}

TEST(ImageTypeGroup, AddUpdateAndDeleteReachTheItemFileInStartOrder) {
  DemoRoot demo;
  Prompts prompts;
  ImageTypeGroupLogic logic(&demo.root, kImageItem, prompts.prompt());
  logic.Open();
  EXPECT_TRUE(logic.Counterpart().empty());
  // The higher start is added first on purpose: if rows were kept in the order of adding, "late"
  // would come before "early" in the comparison below.
  ASSERT_TRUE(logic.Submit(false, L"", L"late", L"5000"));
  ASSERT_TRUE(logic.Submit(false, L"", L"early", L"1000"));
  std::vector<std::wstring> order;
  for (const auto& row : logic.Rows()) order.push_back(row.type);
  EXPECT_EQ(order, (std::vector<std::wstring>{L"common", L"early", L"install", L"late"}));
  // An update within the type's own range is no clash with itself.
  ASSERT_TRUE(logic.Submit(true, L"early", L"first", L"1050"));
  // The update renames the type as well, so the old name must be gone and the new one hold 1050.
  // That start is only 50 away from the old 1000, which would be a clash if the type's own former
  // entry were counted.
  EXPECT_EQ(logic.Types().count(L"early"), 0u);
  EXPECT_EQ(logic.Types().at(L"first"), 1050);
  // The submits alone have brought the types into the item's file; no closing step is called
  // before it is read.
  const std::string file = fileText(demo.demoFolder() + L"/default/Common/project/image/image_list.xml");
  EXPECT_NE(file.find("first"), std::string::npos);
  EXPECT_NE(file.find("late"), std::string::npos);
  // A type with records stays.
  EXPECT_FALSE(logic.Delete(L"common"));
  EXPECT_EQ(prompts.shown, std::vector<std::wstring>{L"Warning: The type has records!"});
  EXPECT_TRUE(logic.Delete(L"late"));
  EXPECT_EQ(logic.Types().count(L"late"), 0u);
}

}  // namespace
