// The String Layout Manager and the Layout Editor on a copy of the example:
// a layout added through the editor, its rows and the save into the global
// string category's file; the template pictures; the delta tabs.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include <wx/notebook.h>

#include "libcommon/imagekit.h"
#include "platform/fs.h"
#include "menu_choice.h"
#include "spy_studio_fixture.h"
#include "ui/controls/grid_list.h"
#include "ui/controls/input_dlg.h"
#include "ui/editors/lang/lang_cate_edit_layout_dlg.h"
#include "ui/editors/lang/xlang_layout_dlg.h"
#include "ui/editors/lang/xlang_layout_list.h"
#include "ui/editors/lang/xlang_form_view.h"
#include "ui/logic/ws_popup.h"
#include "ui/shell/ap_doc.h"
#include "ui/shell/choosers.h"

namespace vkt_ui_test {
namespace {

// Node path of the global string category. The managers are opened on it, the tree nodes are
// looked up by it, and with \ENGLISH appended it names the language table.
const std::wstring kLang = L"\\Solution\\system\\global\\lang";
// The spy hook in SetUp answers this command itself, which gives the font combos their two
// entries, Small and Large.
constexpr std::uint32_t kFontTypes = 0x0405000C;
// The hook can put a delta folder into the reply to this command, and that switches a manager into
// delta editing.
constexpr std::uint32_t kContext = 0x03000004;

// Every dialog that goes through the layout dialog runner is answered by answerDialog, so no modal
// loop waits for a user. A test scripts the answers by setting editorName, editorFont and typed
// before the call that opens the dialog, and reads afterwards what editorReadOnly and managersRun
// recorded.
class LayoutManagerTest : public SpyStudioTest {
 protected:
  void SetUp() override {
    SpyStudioTest::SetUp();
    if (g_app == nullptr) return;
    // gifTemplates walks this folder, also from TearDown, and directory_iterator throws when the
    // folder does not exist.
    plat::createDirectories(LayoutTemplateDir());
    openSpy();
    // The example has no font category yet: the font types are scripted.
    spy->after = [this](const _VKT_CMD_REQUEST& r, void* reply, std::uint32_t size, VKT_RESULT result) {
      // Two records of 2048 bytes are written, each a name field of 1024 WCHARs, so the reply must
      // hold at least 40 + 2 * 2048 = 4136 bytes. A smaller reply keeps its own content and
      // result.
      if (r.command == kFontTypes && size >= 40 + 2 * 2048) {
        reinterpret_cast<_VKT_CMD_REPLY*>(reply)->recordCount = 2;
        plat::copyToField(reinterpret_cast<WCHAR*>(vktReplyRecords(reply)), 1024, L"Small");
        plat::copyToField(reinterpret_cast<WCHAR*>(vktReplyRecords(reply) + 2048), 1024, L"Large");
        return VKT_SUCCESS;
      }
      // deltaFolder is read when the request comes, not when the hook is installed, so a test may
      // set it after SetUp as long as no manager has been built yet. While it is empty, the
      // context passes through unchanged.
      if (r.command == kContext && !deltaFolder.empty() && result == VKT_SUCCESS) {
        auto* context = reinterpret_cast<_VKT_FILE_CONTEXT*>(vktReplyRecords(reply));
        plat::copyToField(context->deltaFolder, 1024, deltaFolder);
      }
      return result;
    };
    SetLayoutDialogRunner([this](wxDialog& d) { return answerDialog(d); });
  }
  void TearDown() override {
    if (g_app != nullptr) {
      // The runner captures the fixture, or locals of a test body that has already ended, and the
      // chooser handlers capture such locals too. Both are dropped before anything else is torn
      // down.
      SetLayoutDialogRunner({});
      SetFileChooserHandler({});
      GetAPDocManager()->CloseDocuments(true);
      // The template folder is outside the copied example, so pictures left here would show up in
      // the exact lists another test compares. The names are collected first, so nothing is
      // removed while the folder is being walked.
      for (const std::string& name : gifTemplates()) {
        std::filesystem::remove(std::filesystem::path(plat::narrowPath(LayoutTemplateDir())) / name);
      }
    }
    SpyStudioTest::TearDown();
  }

  // The pictures of the template folder (other templates live there too).
  static std::vector<std::string> gifTemplates() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(plat::narrowPath(LayoutTemplateDir()))) {
      if (e.path().extension() == ".gif") names.push_back(e.path().filename().string());
    }
    // A directory walk has no defined order, and the tests compare the whole vector.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The editor gets `editorName` and the font `editorFont`; an input dialog gets `typed`.
  int answerDialog(wxDialog& d) {
    if (auto* editor = dynamic_cast<CLangCateEditLayoutDlg*>(&d)) {
      editorReadOnly.push_back(!editor->GetNameEdit()->IsEditable());
      // An editor with a fixed name keeps it: its name is taken over into editorName, so the next
      // line writes back the same text. editorName stays changed afterwards, and a later editor
      // with a free name needs it set again.
      if (editorReadOnly.back()) editorName = editor->GetNameEdit()->GetValue().ToStdWstring();
      editor->GetNameEdit()->ChangeValue(editorName);
      editor->GetFontCombo()->SetStringSelection(editorFont);
      // OnOK is called directly, as no button is pressed. If the editor refuses its input, its
      // finish code is still 0 and the caller gets that.
      editor->OnOK();
      return editor->GetFinishCode();
    }
    if (auto* manager = dynamic_cast<CXLangLayoutDlg*>(&d)) {
      // A manager that reaches this point is only noted and cancelled, so it saves nothing. A test
      // that wants to work in it installs its own runner.
      managersRun.push_back(manager->Doc().NodePath());
      return wxID_CANCEL;
    }
    if (auto* input = dynamic_cast<CInputDlg*>(&d)) {
      input->GetEdit()->ChangeValue(typed);
      input->OnOK();
      return input->GetFinishCode();
    }
    return wxID_CANCEL;
  }
  // Reads the copy's file from disk at each call, so it shows what has been saved and not what a
  // dialog still holds.
  std::string globalLangFile() const {
    std::string text;
    plat::readFile(plat::widePath((std::filesystem::path(plat::toUtf8(dir.path())) / "demo/system/global_Res/lang.xml")
                                      .string()),
                   text);
    return text;
  }
  // Writes an animated picture of two 20 x 10 frames and returns its path for the file chooser to
  // hand out. The first colour component is f * 200, so frame 0 gets 0 and frame 1 gets 200, which
  // still fits into eight bits.
  std::wstring writeGif(const std::wstring& name) const {
    std::vector<VktImage> frames(2);
    for (int f = 0; f < 2; ++f) frames[f].Create(20, 10, 24, VktRgb{static_cast<std::uint8_t>(f * 200), 10, 10});
    std::string bytes;
    EXPECT_TRUE(VktImage::EncodeGifFrames(frames, {5, 5}, bytes));
    return dir.write(name, bytes);
  }

  // The string list of the example's ENGLISH table in its opened editor.
  CLangItemDeltaTreeList* englishList() const {
    const std::wstring file = plat::fromUtf8(
        (std::filesystem::path(plat::toUtf8(solution)).parent_path() / "system/global_Res/lang/ENGLISH.xml").string());
    CAPDoc* doc = GetAPDocManager()->OpenResource(file, kLang + L"\\ENGLISH", 2);
    auto* view = doc == nullptr ? nullptr : dynamic_cast<CXLangFormView*>(doc->GetFirstView());
    return view == nullptr ? nullptr : view->GetList(CXLangFormView::LIST_FIRST);
  }

  std::wstring editorName = L"MAIN", editorFont = L"Small";
  wxString typed = "12";
  std::wstring deltaFolder;
  std::vector<bool> editorReadOnly;         // whether each editor came with a fixed name
  std::vector<std::wstring> managersRun;  // the category of each manager the workspace ran
};

TEST_F(LayoutManagerTest, TheStringEditorsMenuOpensTheManagerOfItsCategory) {
  CLangItemDeltaTreeList* list = englishList();
  ASSERT_NE(list, nullptr);
  MenuChoice popup(WSCMD_STRING_LAYOUT);
  list->HandleRightClick(list->FindItem("TXT_LIL_N_OK", true));
  ASSERT_FALSE(popup.shown.empty());
  EXPECT_EQ(popup.shown.back().text, L"String Layout Manager...");
  // The menu command need not have run when the right click returns, so events are pumped until
  // answerDialog has noted a manager. The path noted is that of the category, not of the ENGLISH
  // table the click was made in.
  ASSERT_TRUE(pumpUntil([this] { return !managersRun.empty(); }));
  EXPECT_EQ(managersRun, (std::vector<std::wstring>{kLang}));
}

// The example's category with its layout list emptied before it opens.
class FirstLayoutTest : public LayoutManagerTest {
 protected:
  // Cuts from the first layout up to the closing tag of the list, so the list element itself
  // stays, but empty. Both marks are asserted first, because erase throws when its start is npos.
  void prepareCopy() override {
    const std::wstring file = dir.file(L"demo/system/global_Res/lang.xml");
    std::string text;
    ASSERT_TRUE(plat::readFile(file, text));
    const std::size_t from = text.find("\t\t<layout>");
    const std::size_t to = text.find("\t</layout_list>");
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos);
    text.erase(from, to - from);
    ASSERT_TRUE(plat::writeFileAtomic(file, text));
  }
};

// An empty layout list shows only its root, whose menu adds the first
// layout (it once opened no menu, so no layout could ever be added); OK
// saves it and marks the category node as changed, as the workspace marks
// the nodes of the other setting dialogs.
TEST_F(FirstLayoutTest, TheRootsMenuAddsTheFirstLayoutAndOKMarksTheCategoryNode) {
  std::vector<ShownMenuItem> rootMenu;
  bool ran = false;
  // Replaces the fixture's runner but passes other dialogs on to answerDialog. The editor that Add
  // opens from inside the manager therefore still gets the name MAIN and the font Small.
  SetLayoutDialogRunner([&](wxDialog& d) {
    auto* manager = dynamic_cast<CXLangLayoutDlg*>(&d);
    if (manager == nullptr) return answerDialog(d);
    ran = true;
    CXLangLayoutDeltaTreeList* list = manager->GetList(CXLangLayoutDlg::TAB_BASE);
    // The one item is the root.
    EXPECT_EQ(list->GetItemCount(), 1);
    {
      MenuChoice popup(ID_DELTALIST_ADD);
      list->HandleRightClick(list->GetRoot());
      rootMenu = popup.shown;
    }
    EXPECT_TRUE(list->FindItem("MAIN", true).IsOk());
    EXPECT_EQ(manager->GetNameEdit()->GetValue(), "MAIN");
    manager->OnOKButton();
    return manager->GetFinishCode();
  });
  CLangItemDeltaTreeList* strings = englishList();
  ASSERT_NE(strings, nullptr);
  {
    MenuChoice popup(WSCMD_STRING_LAYOUT);
    strings->HandleRightClick(strings->FindItem("TXT_LIL_N_OK", true));
  }
  ASSERT_TRUE(pumpUntil([&] { return ran; }));

  std::vector<std::pair<std::wstring, bool>> offered;
  for (const ShownMenuItem& e : rootMenu) offered.emplace_back(e.text, e.enabled);
  EXPECT_EQ(offered, (std::vector<std::pair<std::wstring, bool>>{{L"Add", true}, {L"Delete", false}}));
  const std::string text = globalLangFile();
  // The font has to follow the name directly, line break and indentation included, which proves
  // that both were written into the same layout.
  EXPECT_NE(text.find("<name>MAIN</name>\r\n\t\t\t<font>Small</font>"), std::string::npos) << text;
  EXPECT_EQ(tree()->GetNode(kLang)->textColour, 255u);
  // The mark also reaches the parent of the category node.
  EXPECT_EQ(tree()->GetNode(L"\\Solution\\system\\global")->textColour, 255u);
}

TEST_F(LayoutManagerTest, ALayoutAddedThroughTheEditorIsListedAndSavedIntoTheCategoryFile) {
  CXLangLayoutDlg dlg(GetMainFrame(), kLang);
  ASSERT_EQ(dlg.GetTabs()->GetPageCount(), 1u);
  EXPECT_EQ(dlg.GetTabs()->GetPageText(0), "Base");
  EXPECT_FALSE(dlg.GetButton(CXLangLayoutDlg::IDC_OK)->IsEnabled());
  EXPECT_FALSE(dlg.GetNameEdit()->IsEditable());

  // The runner answers the editor with MAIN and Small. The new layout becomes the current one, so
  // the row added below goes to it without a selection in between.
  dlg.OnAddLayout();
  CXLangLayoutDeltaTreeList* list = dlg.GetList(CXLangLayoutDlg::TAB_BASE);
  ASSERT_TRUE(list->FindItem("MAIN", true).IsOk());
  EXPECT_EQ(list->GetColumnText("MAIN", CXLangLayoutDeltaTreeList::COL_FONT), "Small");
  EXPECT_EQ(list->GetColumnText("MAIN", CXLangLayoutDeltaTreeList::COL_ROWS), "0");
  EXPECT_TRUE(dlg.GetButton(CXLangLayoutDlg::IDC_OK)->IsEnabled());

  // The input dialog for the row is answered with typed, here 12.
  dlg.OnAddRow();
  ASSERT_EQ(dlg.GetPixelList()->GetItemCount(), 1);
  EXPECT_EQ(dlg.GetPixelList()->GetItemText(0), "12");
  EXPECT_EQ(list->GetColumnText("MAIN", CXLangLayoutDeltaTreeList::COL_ROWS), "1");

  // A second layout, then the rename checks of the edit zone.
  editorName = L"HOME";
  editorFont = L"Large";
  dlg.OnAddLayout();
  dlg.OnSelChange("MAIN");
  EXPECT_EQ(dlg.GetNameEdit()->GetValue(), "MAIN");
  dlg.GetNameEdit()->ChangeValue("HOME");
  // HOME belongs to the other layout, so the commit is refused and reports failure.
  EXPECT_FALSE(dlg.CommitEdits());
  dlg.GetNameEdit()->ChangeValue("");
  dlg.GetNameEdit()->SetFocus();
  // An empty name is handled differently from a duplicate: the box appears, but the old name is
  // put back into the edit and the commit counts as successful.
  EXPECT_TRUE(dlg.CommitEdits());
  EXPECT_EQ(dlg.GetNameEdit()->GetValue(), "MAIN");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Existed layout name!");
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(boxes[1].text, "Null layout name!");
  EXPECT_EQ(boxes[1].caption, "Error");

  dlg.CentreOnScreen();
  dlg.Show();
  // The dialog was built without being shown; it needs some time with events running to paint
  // itself before the picture is taken.
  pumpFor(300);
  EXPECT_TRUE(saveMainWindowShot("layout-manager.png", &dlg));
  dlg.OnOKButton();
  EXPECT_EQ(dlg.GetFinishCode(), wxID_OK);
  const std::string file = globalLangFile();
  EXPECT_NE(file.find("<name>MAIN</name>"), std::string::npos) << file;
  EXPECT_NE(file.find("<font>Small</font>"), std::string::npos);
  EXPECT_NE(file.find("<row>12</row>"), std::string::npos);
  EXPECT_NE(file.find("<name>HOME</name>"), std::string::npos);
}

TEST_F(LayoutManagerTest, DeletingTheLastLayoutClearsAndDisablesTheEditZoneAndCancelSendsNothing) {
  CXLangLayoutDlg dlg(GetMainFrame(), kLang);
  dlg.OnAddLayout();
  dlg.OnDeleteLayout("MAIN");
  EXPECT_FALSE(dlg.GetList(CXLangLayoutDlg::TAB_BASE)->FindItem("MAIN", true).IsOk());
  EXPECT_EQ(dlg.GetNameEdit()->GetValue(), "");
  EXPECT_FALSE(dlg.GetNameEdit()->IsEditable());
  EXPECT_FALSE(dlg.GetFontCombo()->IsEnabled());
  // Forgets the requests sent while the dialog was opened and edited, so the checks below cover
  // the cancel alone.
  spy->seen.clear();
  dlg.OnCancelCommand();
  EXPECT_EQ(dlg.GetFinishCode(), wxID_CANCEL);
  EXPECT_TRUE(spy->pathsOf(0x0402001B).empty());
  EXPECT_TRUE(spy->pathsOf(0x0402000D).empty());
}

TEST_F(LayoutManagerTest, SetImageWritesTheCurrentLayoutsTemplateNotTheOneOfTheTypedName) {
  const std::wstring source = writeGif(L"pic.gif");
  // Any write to the template of Y would replace this text, so comparing it afterwards shows that
  // the file was left alone.
  const std::string yBefore = "not a picture";
  plat::writeFileAtomic(LayoutTemplatePath(L"Y"), yBefore);
  SetFileChooserHandler([&](const wxString&, const wxString&, long, const wxString&) { return wxString(source); });
  CXLangLayoutDlg dlg(GetMainFrame(), kLang);
  dlg.OnAddLayout();
  // The typed name is not committed, so the current layout is still MAIN, and both the picture set
  // and the one cleaned belong to MAIN.
  dlg.GetNameEdit()->ChangeValue("Y");
  dlg.OnSetImage();
  EXPECT_TRUE(plat::isRegularFile(LayoutTemplatePath(L"MAIN")));
  std::string y;
  plat::readFile(LayoutTemplatePath(L"Y"), y);
  EXPECT_EQ(y, yBefore);
  dlg.OnCleanImage();
  EXPECT_FALSE(plat::exists(LayoutTemplatePath(L"MAIN")));
}

TEST_F(LayoutManagerTest, TheEditorPutsItsTemplateUnderTheFinalNameAndCancelLeavesNoFile) {
  const std::wstring source = writeGif(L"pic.gif");
  int chooserCalls = 0;
  SetFileChooserHandler([&](const wxString&, const wxString&, long, const wxString&) {
    ++chooserCalls;
    return wxString(source);
  });
  const auto templates = [] { return gifTemplates(); };
  {
    CLangCateEditLayoutDlg editor(nullptr, 1, nullptr, {L"OLD"});
    // The empty name is refused before the file chooser is asked, hence no chooser call.
    editor.OnSetImage();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Layout name can not be empty!");
    EXPECT_EQ(boxes[0].caption, "Warning");
    EXPECT_EQ(chooserCalls, 0);

    editor.GetNameEdit()->ChangeValue("FIRST");
    editor.OnSetImage();
    EXPECT_EQ(chooserCalls, 1);
    // The picture was chosen while the name was FIRST. The exact list after OK shows that it was
    // stored as FINAL.gif and that no FIRST.gif stayed behind.
    editor.GetNameEdit()->ChangeValue("FINAL");
    editor.GetFontCombo()->SetSelection(0);
    editor.OnOK();
    EXPECT_EQ(editor.GetFinishCode(), wxID_OK);
  }
  EXPECT_EQ(templates(), (std::vector<std::string>{"FINAL.gif"}));
  {
    CLangCateEditLayoutDlg editor(nullptr, 1, nullptr, {});
    editor.GetNameEdit()->ChangeValue("OTHER");
    // The editor goes out of scope without OnOK, which must leave no OTHER.gif.
    editor.OnSetImage();
  }  // Cancel
  EXPECT_EQ(templates(), (std::vector<std::string>{"FINAL.gif"}));
}

TEST_F(LayoutManagerTest, TheEditorRefusesAnEmptyOrExistingNameAndAMissingFont) {
  struct Case {
    std::wstring name;
    int font;  // selection, -1 none
    std::wstring message;
  };
  // The first case lacks both name and font and gets the name's message, so the name is checked
  // before the font. The last one is accepted beside MAIN because names are compared with case. An
  // empty message stands for acceptance.
  const Case cases[] = {
      {L"", -1, L"Layout name can not be empty!"},
      {L"MAIN", 0, L"Existed Layout!"},
      {L"NEW", -1, L"Please select a Font-Category."},
      {L"main", 0, L""},
  };
  for (const Case& c : cases) {
    boxes.clear();
    CLangCateEditLayoutDlg editor(nullptr, 1, nullptr, {L"MAIN"});
    editor.GetNameEdit()->ChangeValue(c.name);
    editor.GetFontCombo()->SetSelection(c.font);
    editor.OnOK();
    if (c.message.empty()) {
      EXPECT_TRUE(boxes.empty());
      EXPECT_EQ(editor.GetFinishCode(), wxID_OK);
    } else {
      ASSERT_EQ(boxes.size(), 1u) << c.message;
      EXPECT_EQ(boxes[0].text, c.message);
      // A refused OK leaves the finish code at 0, so the dialog has not ended.
      EXPECT_EQ(editor.GetFinishCode(), 0);
    }
  }
}

TEST_F(LayoutManagerTest, InDeltaEditingTheManagerShowsThreeTabsAndEditsTheDeltaPart) {
  // Must be set before the manager is built, since the tabs and the edit mode follow from the
  // context it reads.
  deltaFolder = L"/sol/delta";
  CXLangLayoutDlg dlg(GetMainFrame(), kLang);
  ASSERT_EQ(dlg.GetTabs()->GetPageCount(), 3u);
  EXPECT_EQ(dlg.GetTabs()->GetPageText(0), "Base");
  EXPECT_EQ(dlg.GetTabs()->GetPageText(1), "Delta");
  EXPECT_EQ(dlg.GetTabs()->GetPageText(2), "Active");
  EXPECT_EQ(dlg.GetTabs()->GetSelection(), CXLangLayoutDlg::TAB_ACTIVE);
  EXPECT_EQ(dlg.Doc().GetEditMode(), Side::Delta);

  // A base layout, then a delta over it from the Active list.
  ASSERT_TRUE(dlg.Doc().AddLayout(Side::Base, {L"L", L"Small"}));
  // A delta over a base layout must carry the same name, so the editor comes with L fixed and
  // answerDialog leaves it so. Only the font is chosen.
  dlg.OnAddDelta(true, "L");
  EXPECT_EQ(editorReadOnly, (std::vector<bool>{true}));
  EXPECT_EQ(dlg.Doc().GetLayoutState(L"L"), LAYOUT_STATE_DELTA_ON_BASE);
  EXPECT_EQ(dlg.Doc().Changes().back(), (LayoutChange{16, Side::Delta, L"L", L"Small", L""}));
  EXPECT_EQ(dlg.GetList(CXLangLayoutDlg::TAB_ACTIVE)->GetItemState("L"), LAYOUT_STATE_DELTA_ON_BASE);

  dlg.OnSelChange("L");
  dlg.OnAddRow();
  // The manager is in delta mode, so the row lands in the delta part of L and not in its base.
  EXPECT_EQ(dlg.Doc().GetRowCount(Side::Delta, L"L"), 1u);
  EXPECT_EQ(dlg.Doc().Changes().back().layer, Side::Delta);

  // The fixed editor before left editorName at L. This editor has a free name, and M has no base
  // layout, so the result is a pure delta.
  editorName = L"M";
  dlg.OnAddDelta(false, "L");
  EXPECT_EQ(dlg.Doc().GetLayoutState(L"M"), LAYOUT_STATE_PURE_DELTA);

  dlg.OnSelChange("L");  // a right click shows the layout first
  // Deleting a layout that has a delta over a base takes away just the delta: L falls back to its
  // base state and no box appears.
  dlg.OnDeleteLayout("L");
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(dlg.Doc().GetLayoutState(L"L"), LAYOUT_STATE_BASE);
  EXPECT_EQ(dlg.GetList(CXLangLayoutDlg::TAB_ACTIVE)->GetItemState("L"), LAYOUT_STATE_BASE);
  const std::size_t changes = dlg.Doc().Changes().size();
  // Now L is a base record alone. The same call is refused, and the unchanged count shows that no
  // change was recorded for it.
  dlg.OnDeleteLayout("L");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Can not delete Base record.");
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(dlg.Doc().Changes().size(), changes);
}

}  // namespace
}  // namespace vkt_ui_test
