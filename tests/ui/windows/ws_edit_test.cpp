// The structure edits of the workspace tree run as a user runs them (a node
// selected, the tree's command, the questions answered) on a copy of the
// example behind a spying root: what reached the model, what the tree shows,
// what the files hold afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <list>

#include <wx/choice.h>
#include <wx/checklst.h>
#include <wx/textctrl.h>

#include "client/client.h"
#include "libcommon/vkt_ini.h"
#include "platform/fs.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "support/temp_dir.h"
#include "ui/controls/ap_multi_select_dlg.h"
#include "ui/controls/ap_multi_select_ex_dlg.h"
#include "ui/controls/combo_dlg.h"
#include "ui/controls/input_dlg.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/workers.h"
#include "ui/logic/ws_popup.h"
#include "ui/shell/ap_doc.h"
#include "ui/shell/choosers.h"
#include "ui/shell/main_frame.h"
#include "demo_customizations.h"
#include "spy_studio_fixture.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;
namespace fs = std::filesystem;

// What a modal dialog of the handlers was shown with, and how it was answered.
struct Shown {
  wxString caption;
  wxString initial;                // CInputDlg: the text it started with
  wxString prompt;                 // CInputDlg: the label above its text box
  std::vector<std::wstring> list;  // CComboDlg, CAPMultiSelectDlg: the offered texts
};

// Fixture for the tree edits. A test sets `prepare` if the copy has to change first, calls
// openSpy(), queues replies with answerDialogs() and then run()s a command; `shown` and `boxes`
// then tell which dialogs and message boxes came up, in order.
class WsEditTest : public SpyStudioTest {
 protected:
  // The import test's chooser handler holds references to locals of that test, so it must not
  // outlive it.
  void TearDown() override {
    SetFileChooserHandler({});
    SpyStudioTest::TearDown();
  }

  bool shows(const std::wstring& path) { return tree()->HasNode(path); }
  // The node is dereferenced unchecked, so the path must be in the tree; the tests ask shows()
  // with an ASSERT before they call this.
  std::uint32_t colour(const std::wstring& path) { return tree()->GetNode(path)->textColour; }
  // OnTreeCommand takes no node and works on the selection, hence the SelectItem before it. The
  // ASSERT leaves this helper alone: after a path that is not found the calling test records the
  // failure and goes on.
  void run(const std::wstring& path, int command) {
    const wxTreeItemId item = tree()->GetItemByPath(path);
    ASSERT_TRUE(item.IsOk()) << plat::toUtf8(path);
    ws()->GetTree()->SelectItem(item);
    ws()->OnTreeCommand(command);
  }
  // Answers the dialogs in turn: each reply names the text to type or
  // choose; an empty reply cancels.
  void answerDialogs(std::vector<wxString> replies) {
    // The runner owns its copy of the replies and uses them up across calls: with {"gold", "Blue"}
    // the first dialog gets "gold", the second "Blue", and a third would find none and be
    // cancelled. A new answerDialogs() replaces the queue but leaves `shown` as it is.
    CWSFrame::SetDialogRunner([this, replies](wxDialog& d) mutable {
      Shown s;
      s.caption = d.GetTitle();
      const wxString reply = replies.empty() ? wxString() : replies.front();
      if (!replies.empty()) replies.erase(replies.begin());
      // Cancel is the result unless a branch below accepts the dialog. A dialog of another class,
      // such as a settings dialog, is recorded by its caption and cancelled.
      int code = wxID_CANCEL;
      if (auto* in = dynamic_cast<CInputDlg*>(&d)) {
        // Read before the reply goes in, so it is the text the handler put there and not the
        // test's own.
        s.initial = in->GetEdit()->GetValue();
        if (in->GetPrompt() != nullptr && in->GetPrompt()->IsShown()) s.prompt = in->GetPrompt()->GetLabel();
        if (!reply.empty()) {
          // ChangeValue sets the text without sending a text event. OnOK is called directly
          // because no modal loop runs here to press the button, and the returned code stands in
          // for the loop's result.
          in->GetEdit()->ChangeValue(reply);
          in->OnOK();
          code = wxID_OK;
        }
      } else if (auto* combo = dynamic_cast<CComboDlg*>(&d)) {
        for (unsigned i = 0; i < combo->GetList()->GetCount(); ++i)
          s.list.push_back(combo->GetList()->GetString(i).ToStdWstring());
        if (!reply.empty()) {
          combo->GetList()->SetStringSelection(reply);
          combo->OnOK();
          code = wxID_OK;
        }
      } else if (auto* multi = dynamic_cast<CAPMultiSelectDlg*>(&d)) {
        wxCheckListBox* list = multi->GetPanel()->GetList();
        for (unsigned i = 0; i < list->GetCount(); ++i) {
          s.list.push_back(list->GetString(i).ToStdWstring());
          // Checks the entry equal to the reply and leaves the other marks alone. A reply that is
          // not in the list checks nothing, yet the dialog is still accepted below.
          if (list->GetString(i) == reply) list->Check(i);
        }
        if (!reply.empty()) {
          multi->OnOK();
          code = wxID_OK;
        }
      }
      // Cancelled dialogs are recorded too, so the size of `shown` is the number of dialogs that
      // came up.
      shown.push_back(s);
      return code;
    });
  }
  std::vector<std::wstring> boxTexts() const {
    std::vector<std::wstring> out;
    for (const Box& b : boxes) out.push_back(b.text.ToStdWstring());
    return out;
  }

  void prepareCopy() override {
    // Calling an empty std::function throws, and only the image rename test sets one.
    if (prepare) prepare();
  }

  std::vector<Shown> shown;
  std::function<void()> prepare;  // changes the copy before it opens
};

// The command word by which the tests search the spy's record for string table deletions. It is
// built at category level, although the paths recorded with it are those of items.
constexpr std::uint32_t kLangDelete = cmdWord(VKT_LEVEL_CATEGORY, VKT_CATE_LANG, 0x001C);

// The category is added to default's Common alone; Gold's Common is expected to gain the same node
// with no command of its own.
TEST_F(WsEditTest, AddingAStringTableToADefaultProjectFollowsInTheCustomerProject) {
  openSpy();
  // Phone has no category yet; Common has its images, melodies and theme.
  answerDialogs({});
  run(L"\\Solution\\default\\Phone", WSCMD_ADD_CATEGORY);
  answerDialogs({"String Table"});
  run(L"\\Solution\\default\\Common", WSCMD_ADD_CATEGORY);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, "Add a resource category");
  std::vector<std::wstring> offered = shown[0].list;
  std::sort(offered.begin(), offered.end());  // the dialog sorts them
  EXPECT_EQ(offered, (std::vector<std::wstring>{L"Image", L"Melody", L"RS", L"String Table"}));
  offered = shown[1].list;
  std::sort(offered.begin(), offered.end());
  EXPECT_EQ(offered, (std::vector<std::wstring>{L"String Table"}));
  for (const std::wstring path : {L"\\Solution\\default\\Common\\lang", L"\\Solution\\Gold\\Common\\lang"}) {
    ASSERT_TRUE(shows(path)) << plat::toUtf8(path);
    EXPECT_EQ(colour(path), 255u) << plat::toUtf8(path);
  }
  // Phone's dialog was cancelled, so the addition to Common must not have spread to its sibling.
  EXPECT_FALSE(shows(L"\\Solution\\default\\Phone\\lang"));
  EXPECT_NE(Solution_isModified(), 0);
}

TEST_F(WsEditTest, TheOfferedCategoriesFollowTheProjectAndTheThirdPartySwitch) {
  openSpy();
  // This INI is looked up without the solution's path, so it is not part of the temporary copy.
  // Its bytes are kept here and written back after the loop, or the switch would stay set for
  // later tests.
  const std::wstring ini = vkt::vktIniPath();
  std::string saved;
  plat::readFile(ini, saved);
  for (const char* value : {"0", "1"}) {
    plat::setProfileString(ini, L"FEATURE", L"THIRD_PARTY", plat::fromUtf8(value));
    // Emptied on each pass, so that the size check and shown[0] speak of this pass's dialog.
    shown.clear();
    answerDialogs({});
    run(L"\\Solution\\system\\global", WSCMD_ADD_CATEGORY);
    ASSERT_EQ(shown.size(), 1u);
    const auto& list = shown[0].list;
    // The switch decides the one entry: "0" expects no "Third Party" in the list, "1" expects it
    // exactly once.
    EXPECT_EQ(std::count(list.begin(), list.end(), L"Third Party"), value[0] == '1' ? 1 : 0) << value;
    // The global project has its PLMN table, string table, font and DRU font already.
    EXPECT_EQ(std::count(list.begin(), list.end(), L"String Table"), 0);
    EXPECT_EQ(std::count(list.begin(), list.end(), L"Font"), 0);
    EXPECT_EQ(std::count(list.begin(), list.end(), L"DRU Font"), 0);
  }
  plat::writeFileAtomic(ini, saved);
  shown.clear();
  // The runner from the loop's last pass is still installed, so a dialog opened here would be
  // recorded and the check below would fail.
  run(L"\\Solution\\Gold\\Common", WSCMD_ADD_CATEGORY);
  EXPECT_TRUE(shown.empty());  // customer projects get no dialog
}

// The solution already has Gold, so "gold" collides in another case. The refusal must bring the
// dialog back, and "Blue" then answers the second one.
TEST_F(WsEditTest, AThemeNameTakenInAnyCaseIsRefusedAndAskedAgain) {
  openSpy();
  answerDialogs({"gold", "Blue"});
  run(L"\\Solution", WSCMD_ADD_THEME);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, "Add a Customization Theme");
  EXPECT_EQ(shown[0].prompt, "Theme name:");  // it used to be a bare text box
  // The second dialog starts with the refused name, so the user can correct it instead of typing
  // it again.
  EXPECT_EQ(shown[1].initial, "gold");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Existed theme!");
  EXPECT_EQ(boxes[0].caption, "Error");
  ASSERT_TRUE(shows(L"\\Solution\\Blue"));
  EXPECT_EQ(colour(L"\\Solution\\Blue"), 255u);
  EXPECT_NE(Solution_isModified(), 0);
}

// The project `global` stands under system, not under default where the new one is asked for, so
// the name check has to look beyond the chosen parent and ignore case.
TEST_F(WsEditTest, ANewProjectCannotTakeTheGlobalProjectsName) {
  openSpy();
  answerDialogs({"Global"});  // then cancelled
  run(L"\\Solution\\default", WSCMD_NEW_AP);
  // Two dialogs for one reply: "Global" is refused, and the repeated question finds the queue
  // empty and is cancelled.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, "Add a Project");
  EXPECT_EQ(shown[0].prompt, "Project name:");  // it used to be a bare text box
  EXPECT_EQ(boxTexts(), (std::vector<std::wstring>{L"Existed project!"}));
  EXPECT_EQ(Solution_isModified(), 0);
}

TEST_F(WsEditTest, ANewProjectTheModelRefusesSaysWhyInItsBox) {
  openSpy();
  answerDialogs({"../evil"});
  run(L"\\Solution\\default", WSCMD_NEW_AP);
  // This local hides the fixture's `boxes` for the rest of the test; boxTexts() still reads the
  // member.
  const std::vector<std::wstring> boxes = boxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  // The fixed headline and the model's reason are matched separately, so the text around the
  // reason may vary.
  EXPECT_TRUE(boxes[0].starts_with(L"Add application project fail!\n\n")) << plat::toUtf8(boxes[0]);
  EXPECT_NE(boxes[0].find(L"The name \"../evil\" cannot be used: it holds \"/\" or \"\\\""), std::wstring::npos)
      << plat::toUtf8(boxes[0]);
  EXPECT_FALSE(shows(L"\\Solution\\default\\../evil"));
  EXPECT_EQ(Solution_isModified(), 0);
}

TEST_F(WsEditTest, ACustomizationProjectIsCreatedBehindTheProgressWindowAndShownAfterIt) {
  openSpy();
  answerDialogs({"Phone"});
  run(L"\\Solution\\Gold", WSCMD_NEW_AP);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Add Customization Projects");
  EXPECT_EQ(shown[0].list, (std::vector<std::wstring>{L"Phone"}));  // Common exists there
  // The pane is read straight after run() with no pumping, so the test relies on the work being
  // finished when the command returns.
  const std::wstring pane = GetMessageWnd()->GetText();
  EXPECT_NE(pane.find(L"====== Creating Customize Project(s) ======\r\n"), std::wstring::npos);
  EXPECT_NE(pane.find(L"Create customize project(s) finish.\r\n"), std::wstring::npos);
  ASSERT_TRUE(shows(L"\\Solution\\Gold\\Phone"));
  EXPECT_EQ(colour(L"\\Solution\\Gold\\Phone"), 255u);
  EXPECT_NE(Solution_isModified(), 0);
}

// Adds two theme pack files to the fixture: `listing` names the theme Gold, `other` names just
// "gold". The second one's bytes and time are kept to prove that it was left alone.
class WsDeleteGroupTest : public WsEditTest {
 protected:
  void writePacks() {
    std::wstring folder;
    // The model names the pack folder, so openSpy() must have run before writePacks().
    ASSERT_EQ(Solution_GetThemePackDirectory(Solution_rootNode(spy), folder), VKT_SUCCESS);
    ASSERT_FALSE(folder.empty());
    plat::createDirectories(folder);
    // The extension is in capitals here and in small letters below; the rewrite expected of this
    // file shows that the search for packs takes ".INI" too.
    listing = folder + L"/Pack1.INI";
    other = folder + L"/pack2.ini";
    plat::writeFileAtomic(listing,
                          "[ATTRI]\r\nACTIVE=Gold\r\n[THM_LIST]\r\nTHM_00=default\r\nTHM_01=Gold\r\nTHM_02=Blue\r\n");
    plat::writeFileAtomic(other, "[ATTRI]\r\nACTIVE=default\r\n[THM_LIST]\r\nTHM_00=default\r\nTHM_01=gold\r\n");
    plat::readFile(other, otherBytes);
    // Taken after the write, so that even a rewrite with the same bytes could show up as a changed
    // time.
    otherTime = plat::modificationTime(other);
  }
  std::wstring listing, other;
  std::string otherBytes;
  std::optional<std::int64_t> otherTime;
};

TEST_F(WsDeleteGroupTest, DeletingAThemeRewritesOnlyThePacksThatListIt) {
  openSpy();
  writePacks();
  const std::wstring goldFolder = plat::fromUtf8((fs::path(plat::toUtf8(solution)).parent_path() / "Gold").string());
  // Makes sure that the folder is there beforehand; without this the check that it is gone could
  // pass for nothing.
  ASSERT_TRUE(plat::isDirectory(goldFolder));
  answer = wxYES;
  run(L"\\Solution\\Gold", WSCMD_DELETE);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].text, "Delete Gold ?");
  EXPECT_EQ(boxes[0].caption, "Confirm");
  EXPECT_FALSE(shows(L"\\Solution\\Gold"));
  EXPECT_FALSE(plat::exists(goldFolder));
  EXPECT_NE(Solution_isModified(), 0);
  EXPECT_EQ(plat::getProfileString(listing, L"THM_LIST", L"THM_00"), L"default");
  // The list closes up after the deletion: default, Gold, Blue becomes default, Blue, so Blue
  // moves from THM_01's successor to THM_01 and THM_02 goes. ACTIVE named the deleted theme and
  // falls back to default.
  EXPECT_EQ(plat::getProfileString(listing, L"THM_LIST", L"THM_01"), L"Blue");
  EXPECT_FALSE(plat::findProfileString(listing, L"THM_LIST", L"THM_02"));
  EXPECT_EQ(plat::getProfileString(listing, L"ATTRI", L"ACTIVE"), L"default");
  std::string now;
  plat::readFile(other, now);
  EXPECT_EQ(now, otherBytes);  // "gold" is another name
  EXPECT_EQ(plat::modificationTime(other), otherTime);
}

TEST_F(WsDeleteGroupTest, AThemeTheModelKeepsStaysInEveryPack) {
  openSpy();
  writePacks();
  std::string before;
  plat::readFile(listing, before);
  // The group itself refuses its deletion.
  spy->answer = [](const _VKT_CMD_REQUEST& r) -> std::optional<VKT_RESULT> {
    if (plat::fromField(r.nodePath, 260) == L"\\Solution\\Gold" &&
        r.command == Cmd_makeWord(VKT_BASE_DELETE_ITEM, VKT_LEVEL_SOLUTION)) {
      return VKT_ERR_UNSUCCESSFUL;
    }
    return std::nullopt;
  };
  answer = wxYES;
  run(L"\\Solution\\Gold", WSCMD_DELETE);
  std::string after;
  plat::readFile(listing, after);
  // The packs may change only once the model has let the theme go; rewriting them earlier would
  // drop Gold from a pack while the tree still shows it.
  EXPECT_EQ(after, before);
  EXPECT_TRUE(shows(L"\\Solution\\Gold"));
}

TEST_F(WsEditTest, DeletingAGlobalStringTableDeletesItInEveryProjectOutsideSystem) {
  openSpy();
  answer = wxYES;
  const std::wstring item = L"\\Solution\\system\\global\\lang\\CHINESE";
  ASSERT_TRUE(shows(item));
  run(item, WSCMD_DELETE);
  EXPECT_FALSE(shows(item));
  // The customer groups' tables go before those of the default projects,
  // their base.
  EXPECT_EQ(spy->pathsOf(kLangDelete), (std::vector<std::wstring>{item, L"\\Solution\\Gold\\Common\\lang\\CHINESE",
                                                                  L"\\Solution\\default\\Common\\lang\\CHINESE",
                                                                  L"\\Solution\\default\\Phone\\lang\\CHINESE"}));
  // The example's other projects have no string tables: each says so and the
  // next one follows.
  const auto texts = boxTexts();
  // Two of the projects asked are called Common, Gold's and default's, and one is called Phone,
  // which gives the counts 2 and 1.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), L"Deleate String-Table CHINESE in Common project."), 2);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), L"Deleate String-Table CHINESE in Phone project."), 1);
  EXPECT_NE(Solution_isModified(), 0);
}

TEST_F(WsEditTest, NoAnswerButYesDeletesNothing) {
  openSpy();
  answer = wxNO;
  run(L"\\Solution\\system\\global\\lang\\CHINESE", WSCMD_DELETE);
  EXPECT_TRUE(shows(L"\\Solution\\system\\global\\lang\\CHINESE"));
  // The spy's record shows that no deletion was even sent, which the node still being in the tree
  // would not prove.
  EXPECT_TRUE(spy->pathsOf(kLangDelete).empty());
}

TEST_F(WsEditTest, MenuAndSettingItemsAreNotDeleted) {
  openSpy();
  _VKT_NODE_INFO cate{}, item{};
  cate.level = VKT_LEVEL_CATEGORY;
  cate.cateType = VKT_CATE_MENU;
  plat::copyToField(cate.fullName, 260, L"\\Solution\\default\\Common\\menu");
  item.level = VKT_LEVEL_ITEM;
  item.cateType = VKT_CATE_MENU;
  plat::copyToField(item.fullName, 260, L"\\Solution\\default\\Common\\menu\\MAIN");
  // The nodes are put straight into the tree, the category first because the item hangs below it.
  ASSERT_TRUE(tree()->InsertNode(cate, 0));
  ASSERT_TRUE(tree()->InsertNode(item, 0));
  answer = wxYES;
  run(L"\\Solution\\default\\Common\\menu\\MAIN", WSCMD_DELETE);
  // The refusal comes after the question: Yes is accepted first, and then the second box says that
  // nothing will be done.
  EXPECT_EQ(boxTexts(), (std::vector<std::wstring>{L"Delete MAIN ?", L"Not support yet!"}));
  EXPECT_TRUE(shows(L"\\Solution\\default\\Common\\menu\\MAIN"));
  EXPECT_EQ(Solution_isModified(), 0);
}

TEST_F(WsEditTest, RenamingAnImageItemPassesTheNameInUpperCaseAndMovesTheNode) {
  // An item a customer project customizes is not renamed: Gold lets go first.
  prepare = [this] { dropGoldImageCustomization(solution); };
  openSpy();
  const auto children = tree()->ChildPaths(L"\\Solution\\default\\Common\\image");
  ASSERT_FALSE(children.empty());
  const std::wstring old = children.front();
  // Copied, not referenced, because the old node is gone from the tree after the rename.
  const std::wstring oldFile = tree()->GetNode(old)->filePath;
  answerDialogs({"logo2"});
  run(old, WSCMD_RENAME);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Rename image item");
  const std::wstring renamed = L"\\Solution\\default\\Common\\image\\LOGO2";
  ASSERT_TRUE(shows(renamed)) << (boxes.empty() ? "" : boxes[0].text.ToStdString());
  EXPECT_FALSE(shows(old));
  const std::wstring file = tree()->GetNode(renamed)->filePath;
  // The file must stay in its folder and change its name alone: "logo2" becomes LOGO2.xml beside
  // where the old file was. Both separators are looked for, as the path may hold either.
  EXPECT_EQ(file.substr(0, file.find_last_of(L"\\/")), oldFile.substr(0, oldFile.find_last_of(L"\\/")));
  EXPECT_EQ(file.substr(file.find_last_of(L"\\/") + 1), L"LOGO2.xml");
}

TEST_F(WsEditTest, StringTableItemsAreNotRenamed) {
  openSpy();
  // A reply is ready although no dialog is expected: if one did open, `shown` would not be empty.
  answerDialogs({"X"});
  run(L"\\Solution\\system\\global\\lang\\CHINESE", WSCMD_RENAME);
  EXPECT_TRUE(shown.empty());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Can not rename the item in String Table!");
  EXPECT_EQ(boxes[0].caption, "Warning");
}

TEST_F(WsEditTest, ImportIntoAnOpenStringTableAsksToCloseItFirst) {
  openSpy();
  const std::wstring item = L"\\Solution\\system\\global\\lang\\CHINESE";
  const wxTreeItemId id = tree()->GetItemByPath(item);
  ASSERT_EQ(ws()->OnAPOpenNode(id), 1);
  bool chooserAsked = false;
  // The chooser writes a small file and answers with its path. The flag tells whether the import
  // got as far as asking for a file.
  SetFileChooserHandler([&](const wxString&, const wxString& wildcard, long, const wxString&) {
    chooserAsked = true;
    EXPECT_EQ(wildcard, "Resource Files (*.xml)|*.xml");
    return wxString(plat::toUtf8(dir.write(L"in/new.xml", "<x/>")));
  });
  // Cancel at the close question must end the import before the chooser opens and leave the
  // document open.
  answer = wxCANCEL;
  EXPECT_EQ(ws()->OnAPImportResource(id), 0);
  EXPECT_FALSE(chooserAsked);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Close document before import?");
  EXPECT_EQ(GetAPDocManager()->GetDocumentsVector().size(), 1u);

  boxes.clear();
  answer = wxOK;
  // The spy answers the import command itself, so the outcome does not depend on whether the model
  // would accept "<x/>".
  spy->answer = [](const _VKT_CMD_REQUEST& r) -> std::optional<VKT_RESULT> {
    if (r.command == cmdWord(VKT_LEVEL_ITEM, VKT_CATE_LANG, 0x000B)) return VKT_SUCCESS;
    return std::nullopt;
  };
  EXPECT_EQ(ws()->OnAPImportResource(id), 1);
  EXPECT_TRUE(chooserAsked);
  EXPECT_TRUE(GetAPDocManager()->GetDocumentsVector().empty());
  std::wstring pane = GetMessageWnd()->GetText();
  EXPECT_NE(pane.find(L"====== Import resource started ======\r\nLoading ...\r\n"), std::wstring::npos);
  EXPECT_NE(pane.find(L"Import finished.\r\n"), std::wstring::npos);

  // The same import with the spy now failing it. The document was closed by the run before, so
  // this one starts with no editor open.
  spy->answer = [](const _VKT_CMD_REQUEST& r) -> std::optional<VKT_RESULT> {
    if (r.command == cmdWord(VKT_LEVEL_ITEM, VKT_CATE_LANG, 0x000B)) return VKT_ERR_UNSUCCESSFUL;
    return std::nullopt;
  };
  EXPECT_EQ(ws()->OnAPImportResource(id), 0);
  pane = GetMessageWnd()->GetText();
  EXPECT_NE(pane.find(L"Import failed!\r\n"), std::wstring::npos);
  EXPECT_EQ(boxes.back().text, "Import reosurce failed!");
}

// Gold's Common is built over default's Common and must go with it. The sibling Phone and the
// parent folder `default` are checked as well, since a deletion one level too high would take them
// along.
TEST_F(WsEditTest, DeletingADefaultProjectDeletesItsCustomerProjectsAndOnlyTheirOwnFolders) {
  openSpy();
  const fs::path demo = fs::path(plat::toUtf8(solution)).parent_path();
  ASSERT_TRUE(fs::exists(demo / "Gold" / "Common"));
  answer = wxYES;
  run(L"\\Solution\\default\\Common", WSCMD_DELETE);
  EXPECT_FALSE(shows(L"\\Solution\\default\\Common"));
  EXPECT_FALSE(shows(L"\\Solution\\Gold\\Common"));
  EXPECT_TRUE(shows(L"\\Solution\\default\\Phone"));
  EXPECT_FALSE(fs::exists(demo / "default" / "Common"));
  EXPECT_FALSE(fs::exists(demo / "Gold" / "Common"));
  EXPECT_TRUE(fs::exists(demo / "default" / "Phone"));
  EXPECT_TRUE(fs::exists(demo / "default"));
  EXPECT_NE(Solution_isModified(), 0);
}

TEST_F(WsEditTest, ACancelledSaveQuestionEndsTheRenameWithNothingChanged) {
  openSpy();
  const std::wstring old = tree()->ChildPaths(L"\\Solution\\default\\Common\\image").front();
  ASSERT_EQ(ws()->OnAPOpenNode(tree()->GetItemByPath(old)), 1);
  ASSERT_EQ(GetAPDocManager()->GetDocumentsVector().size(), 1u);
  // Marks the document as changed without a real edit, which is enough to bring up the save
  // question.
  GetAPDocManager()->GetDocumentsVector()[0]->Modify(true);
  // The new name is ready, so a rename that ignored the cancelled question would go through and be
  // noticed.
  answerDialogs({"logo2"});
  answer = wxCANCEL;  // the save question
  run(old, WSCMD_RENAME);
  EXPECT_TRUE(shows(old));
  EXPECT_EQ(GetAPDocManager()->GetDocumentsVector().size(), 1u);
  // No rename request reached the model, so the cancel took effect before the model was asked and
  // not through a failure there.
  EXPECT_TRUE(spy->pathsOf(cmdWord(VKT_LEVEL_CATEGORY, VKT_CATE_IMAGE, 0x0006)).empty());
  // Clears the mark so that the document does not reach the teardown as modified.
  GetAPDocManager()->GetDocumentsVector()[0]->Modify(false);
}

TEST_F(WsEditTest, ImportExcelClosesTheEditorsAskingAboutEachModifiedOne) {
  openSpy();
  const wxTreeItemId item = tree()->GetItemByPath(L"\\Solution\\system\\global\\lang\\CHINESE");
  ASSERT_EQ(ws()->OnAPOpenNode(item), 1);
  GetAPDocManager()->GetDocumentsVector()[0]->Modify(true);
  std::vector<wxString> asked;
  // The fixture's single `answer` cannot reply differently to two questions, so this handler goes
  // by how many have been asked. It takes the place of the fixture's handler, so these boxes are
  // found in `asked`.
  SetMessageBoxHandler([&](const wxString& text, const wxString&, long) {
    asked.push_back(text);
    // Yes to the first question, Cancel to the document's own.
    return asked.size() == 1 ? wxYES : wxCANCEL;
  });
  EXPECT_FALSE(ws()->CloseEditorsBeforeImport());
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], "Will close all window before next step. Do you want to proceed?");
  EXPECT_EQ(GetAPDocManager()->GetDocumentsVector().size(), 1u);  // kept with its changes
  // With the mark cleared the second attempt starts from an unmodified document, and Yes to
  // whatever is asked must close it.
  GetAPDocManager()->GetDocumentsVector()[0]->Modify(false);
  asked.clear();
  SetMessageBoxHandler([&](const wxString& text, const wxString&, long) {
    asked.push_back(text);
    return wxYES;
  });
  EXPECT_TRUE(ws()->CloseEditorsBeforeImport());
  EXPECT_TRUE(GetAPDocManager()->GetDocumentsVector().empty());
}

TEST_F(WsEditTest, TheSettingCommandsOfTheTreeOpenTheirDialogs) {
  openSpy();
  // The three settings dialogs are cancelled as they open; their captions, in the order of the
  // commands, show that each command reached its own dialog.
  answerDialogs({});
  run(L"\\Solution\\default\\Common", WSCMD_PROJECT_SETTING);
  run(L"\\Solution", WSCMD_SOLUTION_SETTING);
  run(L"\\Solution", WSCMD_THEME_GROUP_MANAGER);
  std::vector<wxString> captions;
  for (const Shown& s : shown) captions.push_back(s.caption);
  EXPECT_EQ(captions, (std::vector<wxString>{"Project Setting", "Solution Setting", "Theme Group Manager"}));
  EXPECT_EQ(Solution_isModified(), 0);  // cancelled: nothing changed
}

}  // namespace
