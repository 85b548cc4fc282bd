// The document framework, the editor frames and views, the new-resource
// dialogs and the Find dialog, in the running studio with the example
// solution open.
#include <gtest/gtest.h>

#include <filesystem>

#include <wx/clipbrd.h>
#include <wx/dataview.h>
#include <wx/eventfilter.h>
#include <wx/uiaction.h>
#include <wx/listctrl.h>
#include <wx/treectrl.h>

#include "client/client.h"
#include "support/recording_root.h"
#include "model/core/xsolution_root.h"
#include "platform/text.h"
#include "studio_fixture.h"
#include "ui/controls/delta_tree_list.h"
#include "ui/logic/category_kinds.h"
#include "ui/logic/commands.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/ap_doc.h"
#include "ui/shell/editor_registry.h"
#include "ui/shell/events.h"
#include "ui/shell/find_dlg.h"
#include "ui/shell/new_res_dlg.h"
#include "ui/studio/editor_registration.h"

namespace vkt_ui_test {

// A document that counts its saves.
class CountingDoc : public CAPDoc {
 public:
  // Counts the call and reports success without calling the base class, so a save key pressed in a
  // test writes nothing into the example solution.
  bool OnSaveDocument(const wxString&) override {
    ++saves;
    return true;
  }
  // Shared by all instances and alive after a document closes, so a test sets it back to 0 before
  // it counts.
  static int saves;

 private:
  wxDECLARE_DYNAMIC_CLASS(CountingDoc);
};
int CountingDoc::saves = 0;
wxIMPLEMENT_DYNAMIC_CLASS(CountingDoc, CAPDoc);

// A view that counts what the shell asks of it.
class CountingView : public CAPFormView {
 public:
  // Keeps the keyword and the direction as one string: "abc" searched upwards is kept as "abc up".
  // The two unnamed flags are dropped, so a test cannot check them here. The return value 1
  // reports a hit.
  int Find(const wxString& keyword, bool, bool, bool down) override {
    finds.push_back(keyword + (down ? " down" : " up"));
    return 1;
  }
  void ReloadActiveTheme() override { ++reloads; }
  // Keeps both names in the order they came, as "old>new", so swapped arguments would show in the
  // comparison.
  void RenameVendor(const std::wstring& oldName, const std::wstring& newName) override {
    renames.push_back(oldName + L">" + newName);
  }
  // These three records are static and collect from all instances of the view. A test clears them
  // after opening its editor and before the calls it wants to see.
  static std::vector<wxString> finds;
  static int reloads;
  static std::vector<std::wstring> renames;

 private:
  wxDECLARE_DYNAMIC_CLASS(CountingView);
};
std::vector<wxString> CountingView::finds;
int CountingView::reloads = 0;
std::vector<std::wstring> CountingView::renames;
wxIMPLEMENT_DYNAMIC_CLASS(CountingView, CAPFormView);

}  // namespace vkt_ui_test

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;

// The node path of the example's language category. Item paths are made from it by appending a
// backslash and the item's name, as in kLang + L"\\ENGLISH".
const std::wstring kLang = L"\\Solution\\system\\global\\lang";

// A new-resource dialog that creates its item through the client instead of
// asking a user.
class ScriptedNewResDlg : public CAPNewResDlg {
 public:
  // The callback gets the dialog itself, because it has to call Confirm on it before it returns
  // wxID_OK.
  explicit ScriptedNewResDlg(std::function<int(ScriptedNewResDlg&)> run)
      : CAPNewResDlg(nullptr, 162), run_(std::move(run)) {}
  // No modal loop runs: whatever the callback returns is the dialog's result at once, so
  // NewResource goes straight on with it.
  int ShowModal() override { return run_(*this); }
  // Sets the file and node that the manager opens afterwards. A callback that returns wxID_OK
  // without this call leaves the editor nothing to open, which the font test uses.
  void Confirm(const std::wstring& file, const std::wstring& node) { SetResults(file, node); }

 private:
  std::function<int(ScriptedNewResDlg&)> run_;
};

// Keeps the requests posted to the workspace instead of letting it run them
// (while added as an event filter).
struct WorkspaceCapture : wxEventFilter {
  // In order of arrival, so a test can match the entries with the keys it pressed.
  std::vector<WorkspaceRequest> posted;
  // The type is checked before the cast, since the filter sees the application's other events too
  // and lets them pass. Event_Processed ends the handling of a request here. The filter works on
  // delivery, not on posting, so a test has to run the event loop before it removes the filter.
  // Removal must also come before the object goes out of scope.
  int FilterEvent(wxEvent& e) override {
    if (e.GetEventType() != EVT_VKT_WS) return Event_Skip;
    posted.push_back(static_cast<wxThreadEvent&>(e).GetPayload<WorkspaceRequest>());
    return Event_Processed;
  }
};

// The base fixture supplies the solution path, the event pumping and the message boxes: a box
// raised by the studio is recorded in boxes and answered with the value in answer, so a test sets
// answer before the step that asks.
class EditorFrameworkTest : public StudioTest {
 protected:
  void TearDown() override {
    // Without an application there are no registrations, documents or windows to put back, and
    // only the base class's own clean-up runs.
    if (g_app != nullptr) {
      for (int type : {2, 5}) RegisterNewResourceDialog(type, {});
      // An empty function replaces the scripted one. The dialog a test registers for type 13
      // refers to that test's local counter, so it must not stay registered after the test.
      RegisterNewResourceDialog(13, {});
      // The editors the tests replaced come back as the program registers them.
      RegisterEditors();
      GetAPDocManager()->CloseDocuments(true);
      // Hiding keeps the dialog's text, scope and options, so a test that searches sets these
      // itself instead of relying on the starting values.
      if (CAPFindReplaceDialog* find = GetMainFrame()->GetFindDialog()) find->Hide();
    }
    StudioTest::TearDown();
  }

  // The file behind a language item: "ENGLISH" gives system/global_Res/lang/ENGLISH.xml beside the
  // solution file. The folder is global_Res although the project's node is called global.
  std::wstring itemFile(const std::wstring& name) {
    return plat::fromUtf8((std::filesystem::path(plat::toUtf8(solution)).parent_path() / "system" / "global_Res" /
                           "lang" / plat::toUtf8(name + L".xml"))
                              .string());
  }
  // Takes a path relative to the solution file's folder, for items outside the language category.
  std::wstring demoFileOf(const std::wstring& relative) {
    return plat::fromUtf8((std::filesystem::path(plat::toUtf8(solution)).parent_path() / plat::toUtf8(relative))
                              .string());
  }
  // Holds the second copy of the example. It is a member, not a local of the test, so it lasts
  // until TearDown has closed the documents.
  vkt_test::TempDir other;
  // The type picks the registered editor, not the file: the tests with their own document class
  // pass 4 and open the same language file in it, leaving the editor of type 2 alone. Callers
  // check the result for null.
  CAPDoc* openEnglish(int type = 2) {
    return GetAPDocManager()->OpenResource(itemFile(L"ENGLISH"), kLang + L"\\ENGLISH", type);
  }
  // The example open with the English, then the Chinese language as tabs.
  std::pair<CAPDoc*, CAPDoc*> openTwoTabs() {
    openDemo();
    CAPDoc* english = openEnglish();
    // Opened last, the Chinese tab is the active one, and the tab tests start from there.
    return {english, GetAPDocManager()->OpenResource(itemFile(L"CHINESE"), kLang + L"\\CHINESE", 2)};
  }
  wxTreeItemId treeItem(const std::wstring& path) {
    return GetWorkspaceWnd()->GetTreeWrapper()->GetItemByPath(path);
  }
  // A path that is not in the tree gives an invalid colour, which equals neither red nor black, so
  // a missing item fails the comparison instead of being dereferenced.
  wxColour treeColour(const std::wstring& path) {
    const wxTreeItemId item = treeItem(path);
    return item.IsOk() ? GetWorkspaceWnd()->GetTree()->GetCusItemData(item)->crText : wxColour();
  }
};

TEST_F(EditorFrameworkTest, ATypeWithoutDialogIsNotSupported) {
  // No dialog is registered for type 1, so the call returns 0 and shows one message box.
  EXPECT_EQ(GetAPDocManager()->NewResource(1), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Not support yet !");
  EXPECT_EQ(boxes[0].caption, "Message");
}

TEST_F(EditorFrameworkTest, ANewStringTableItemOpensItsEditorAndTurnsItsBranchRed) {
  openDemo();
  RegisterNewResourceDialog(2, [] {
    return new ScriptedNewResDlg([](ScriptedNewResDlg& dlg) {
      const std::wstring node = kLang + L"\\FRENCH";
      // A failure in the client ends as a cancelled dialog. NewResource then does not return 1,
      // and the test stops being green there instead of opening an editor for an item that was not
      // made.
      if (LangCate_newItemCommon(GetSolutionHandle(), kLang, L"FRENCH", L"fr") != VKT_SUCCESS) return wxID_CANCEL;
      _VKT_NODE_INFO info{};
      if (!LangItem_getInfo(GetSolutionHandle(), node, info)) return wxID_CANCEL;
      // The file path is read back from the model, not built here, so the editor opens the file
      // the model chose. The field is a fixed array of 1024 characters and is converted with that
      // bound.
      dlg.Confirm(plat::fromField(info.file, 1024), node);
      return wxID_OK;
    });
  });
  // The example starts unmodified; without this check the 1 expected at the end could be left from
  // loading.
  ASSERT_EQ(Solution_isModified(), 0);
  EXPECT_EQ(GetAPDocManager()->NewResource(2), 1);
  // The streamed boxes[0] is evaluated only when the check fails, and then there is at least one
  // box to read.
  EXPECT_TRUE(boxes.empty()) << boxes[0].text;
  auto* doc = dynamic_cast<CAPDoc*>(GetAPDocManager()->GetCurrentDocument());
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetNodePath(), kLang + L"\\FRENCH");
  // The document's title is the file name with its extension, while the frame shows the item's
  // name alone.
  EXPECT_EQ(doc->GetTitle(), "FRENCH.xml");
  auto* frame = dynamic_cast<CAPMDIFrm*>(doc->GetFirstView()->GetFrame());
  EXPECT_EQ(frame->GetTitle(), "FRENCH");
  // The item and every ancestor red, the rest black; the solution modified.
  const wxColour red(255, 0, 0);
  for (const std::wstring& path : {kLang + L"\\FRENCH", kLang, std::wstring(L"\\Solution\\system\\global"),
                                   std::wstring(L"\\Solution\\system"), std::wstring(L"\\Solution")}) {
    EXPECT_EQ(treeColour(path), red) << plat::toUtf8(path);
  }
  // The colour goes up to the ancestors, not sideways: an untouched item of the same category
  // stays black.
  EXPECT_EQ(treeColour(kLang + L"\\ENGLISH"), *wxBLACK);
  EXPECT_EQ(Solution_isModified(), 1);

  // A notice for an image item changes neither the tree nor the flag.
  Solution_setModified(0);
  APNewItemNotice notice{};
  notice.cateType = 3;
  plat::copyToField(notice.nodePath, 260, L"\\Solution\\default\\Common\\image\\logo");
  plat::copyToField(notice.filePath, 1024, L"/x/logo.xml");
  // The whole tree is kept as text, so an item added or renamed anywhere by the notice would show
  // in the comparison below.
  const std::wstring before = treeText(GetWorkspaceWnd()->GetTree(), GetWorkspaceWnd()->GetTree()->GetRootItem());
  EXPECT_EQ(GetWorkspaceWnd()->OnAPNotify(2, &notice), 0);
  EXPECT_EQ(treeText(GetWorkspaceWnd()->GetTree(), GetWorkspaceWnd()->GetTree()->GetRootItem()), before);
  EXPECT_EQ(Solution_isModified(), 0);
}

TEST_F(EditorFrameworkTest, TheFontHintFollowsTheEditorEvenWhenItFailedToOpen) {
  openDemo();
  // Confirmed without a file: the editor cannot open.
  RegisterNewResourceDialog(5, [] { return new ScriptedNewResDlg([](ScriptedNewResDlg&) { return wxID_OK; }); });
  // The 1 stands for the confirmed dialog, not for an open editor: the document list is empty
  // afterwards.
  EXPECT_EQ(GetAPDocManager()->NewResource(5), 1);
  // Two boxes in a fixed order: first the failure to create the document, then the hint about the
  // font type, which does not depend on the editor.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, kFailedToCreateDoc);
  EXPECT_EQ(boxes[1].text, "Please assign type of new font in Font-Type Manager.");
  EXPECT_EQ(boxes[1].caption, "Message");
  EXPECT_TRUE(GetAPDocManager()->GetDocumentsVector().empty());
  // A cancelled dialog creates nothing.
  RegisterNewResourceDialog(5, [] { return new ScriptedNewResDlg([](ScriptedNewResDlg&) { return wxID_CANCEL; }); });
  EXPECT_EQ(GetAPDocManager()->NewResource(5), 0);
  // Still the two boxes from before: cancelling shows neither the failure nor the hint.
  EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(EditorFrameworkTest, OpenRequestsOfAnOpenFileOnlyActivateItsTab) {
  openDemo();
  CAPDoc* doc = openEnglish();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetTitle(), "ENGLISH.xml");
  // The whole path is put in upper case, folders and extension included. It still names the same
  // file on Windows, so the manager has to return the document it already has.
  std::wstring upper = itemFile(L"ENGLISH");
  for (auto& c : upper) c = static_cast<wchar_t>(std::towupper(c));
  EXPECT_EQ(GetAPDocManager()->OpenResource(upper, kLang + L"\\ENGLISH", 2), doc);
  // Quotes around the path are no part of the name either, and must not lead to a second document.
  EXPECT_EQ(GetAPDocManager()->OpenResource(L"\"" + itemFile(L"ENGLISH") + L"\"", kLang + L"\\ENGLISH", 2), doc);
  EXPECT_EQ(GetAPDocManager()->GetDocumentsVector().size(), 1u);
  EXPECT_EQ(doc->GetProjectName(), L"global");
}

TEST_F(EditorFrameworkTest, CloseDocumentByPathAsksAboutAModifiedDocument) {
  openDemo();
  CAPDoc* doc = openEnglish();
  ASSERT_NE(doc, nullptr);
  auto* frame = dynamic_cast<CAPMDIFrm*>(doc->GetFirstView()->GetFrame());
  doc->Modify(true);
  // The second call must not add a second asterisk to the titles checked below.
  doc->Modify(true);
  EXPECT_EQ(doc->GetTitle(), "ENGLISH.xml*");
  EXPECT_EQ(frame->GetTitle(), "ENGLISH*");

  const std::wstring path = doc->GetFilename().ToStdWstring();
  std::wstring other = path;
  // "ENGLISH.xml" has 11 characters, 7 of them the name, so position size - 11 with length 7
  // covers exactly the name. The path then differs from the open one in case alone.
  other.replace(other.size() - 11, 7, L"english");
  EXPECT_FALSE(GetAPDocManager()->CloseDocumentByPath(other));  // the exact path only
  EXPECT_TRUE(boxes.empty());

  // Cancel comes first because it leaves the document open and modified, ready for the second
  // attempt with No.
  answer = wxCANCEL;
  EXPECT_FALSE(GetAPDocManager()->CloseDocumentByPath(path));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Do you want to save changes to ENGLISH.xml?");
  EXPECT_EQ(GetAPDocManager()->GetDocumentsVector().size(), 1u);

  answer = wxNO;
  EXPECT_TRUE(GetAPDocManager()->CloseDocumentByPath(path));
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(GetAPDocManager()->GetDocumentsVector().empty());

  // A caller that deletes the item discards without a question.
  doc = openEnglish();
  doc->Modify(true);
  EXPECT_TRUE(GetAPDocManager()->CloseDocumentByPath(path, true));
  // The count stays at 2: the flag true closes a modified document without a third question.
  EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(EditorFrameworkTest, EditorKeysActAndGoOnToTheChildWindow) {
  openDemo();
  RegisterCategoryEditor(4, CLASSINFO(CountingDoc), nullptr);
  CAPDoc* doc = openEnglish(4);
  ASSERT_NE(dynamic_cast<CountingDoc*>(doc), nullptr);
  wxWindow* frame = doc->GetFirstView()->GetFrame();
  // Placed inside the editor's own panel, so a key sent to the list passes through the editor's
  // key handling on its way up the parents.
  auto* list = new wxListCtrl(frame->GetChildren().front(), wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                              wxLC_REPORT);
  int listKeys = 0;
  // Skip leaves the event unhandled after counting it. Without it ProcessEvent would return true
  // and the check in press would fail.
  list->Bind(wxEVT_CHAR_HOOK, [&](wxKeyEvent& e) {
    ++listKeys;
    e.Skip();
  });
  // The workspace commands are caught before the workspace runs them.
  WorkspaceCapture capture;
  wxEvtHandler::AddFilter(&capture);
  // A reference to the live list, so it also shows the later clearing and the request of the real
  // key press.
  const std::vector<WorkspaceRequest>& posted = capture.posted;

  auto press = [&](int key, int modifiers) {
    wxKeyEvent hook(wxEVT_CHAR_HOOK);
    hook.m_keyCode = key;
    hook.SetControlDown(modifiers & wxMOD_CONTROL);
    hook.SetAltDown(modifiers & wxMOD_ALT);
    hook.SetEventObject(list);
    hook.ResumePropagation(wxEVENT_PROPAGATE_MAX);  // as the toolkit sends a key hook
    // Not consumed: the key goes on to the list.
    EXPECT_FALSE(list->GetEventHandler()->ProcessEvent(hook)) << key;
  };
  press(WXK_F5, 0);
  press(WXK_F6, 0);
  press(WXK_F7, 0);
  press(WXK_F8, 0);
  // The requests are posted, not run at once. They must arrive while the filter is still in place,
  // or the workspace would start real builds.
  pumpFor(50);
  wxEvtHandler::RemoveFilter(&capture);
  ASSERT_EQ(posted.size(), 4u);
  // One row for each of F5, F6, F7 and F8, in that order: the first two address the whole solution
  // without a category, the last two a category. The fourth field is not compared.
  const WorkspaceRequest expected[4] = {{WS_BUILD, VKT_LEVEL_SOLUTION, VKT_CATE_NONE, {}},
                                        {WS_BUILD_CUS, VKT_LEVEL_SOLUTION, VKT_CATE_NONE, {}},
                                        {WS_BUILD, VKT_LEVEL_CATEGORY, VKT_CATE_SETTING, {}},
                                        {WS_BUILD_WPB, VKT_LEVEL_CATEGORY, VKT_CATE_SETTING, {}}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(posted[i].message, expected[i].message);
    EXPECT_EQ(posted[i].nodeLevel, expected[i].nodeLevel);
    EXPECT_EQ(posted[i].cateType, expected[i].cateType);
  }

  CountingDoc::saves = 0;
  press('S', wxMOD_CONTROL);
  // No pumping is needed here: the save runs inside the key handling, before press returns.
  EXPECT_EQ(CountingDoc::saves, 1);

  // The pane may be shown or hidden at the start, so its state is noted first. Pressing Alt+M
  // twice brings that state back for the tests that follow.
  const bool shown = GetMainFrame()->IsPaneShown("Message");
  press('M', wxMOD_ALT);
  EXPECT_EQ(GetMainFrame()->IsPaneShown("Message"), !shown);
  press('M', wxMOD_ALT);
  EXPECT_EQ(GetMainFrame()->IsPaneShown("Message"), shown);
  // Seven hooks reached the list: four function keys, Ctrl+S and Alt+M twice. The keys that acted
  // were passed on like the others.
  EXPECT_EQ(listKeys, 7);

  // A real F5 on the focused list: one Build All, not a second one from the
  // main frame's own key.
  list->SetFocus();
  pumpFor(100);
  // The desktop may refuse the focus, and the simulated key would then go to another window. This
  // last part is left out in that case, while the checks above still count.
  if (wxWindow::FindFocus() == list) {
    wxEvtHandler::AddFilter(&capture);
    capture.posted.clear();
    wxUIActionSimulator sim;
    sim.KeyDown(WXK_F5);
    sim.KeyUp(WXK_F5);
    pumpFor(200);
    wxEvtHandler::RemoveFilter(&capture);
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_EQ(listKeys, 8);
  }
}

TEST_F(EditorFrameworkTest, CopyFromAFocusedTreeWithoutSelectionEmptiesTheClipboard) {
  openDemo();
  CAPDoc* doc = openEnglish();
  ASSERT_NE(doc, nullptr);
  wxWindow* panel = doc->GetFirstView()->GetFrame()->GetChildren().front();
  auto* tree = new wxTreeCtrl(panel, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                              wxTR_HAS_BUTTONS | wxTR_SINGLE | wxTR_HIDE_ROOT);
  const wxTreeItemId root = tree->AddRoot("root");
  const wxTreeItemId leaf = tree->AppendItem(root, "leaf text");
  GetMainFrame()->Raise();
  tree->SetFocus();
  pumpFor(100);
  // Copy works on the focused control, so without the focus the test has nothing to check.
  if (wxWindow::FindFocus() != tree) GTEST_SKIP() << "the tree did not get the keyboard focus";

  // An empty string stands for an empty text, for a clipboard without Unicode text and for one
  // that could not be opened. Open and Close are paired because an open clipboard is locked for
  // other programs.
  auto clipboardText = [] {
    wxString text;
    if (wxTheClipboard->Open()) {
      wxTextDataObject data;
      if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data)) text = data.GetText();
      wxTheClipboard->Close();
    }
    return text;
  };
  // Sends the menu command straight to the main frame. No menu opens, so the tree keeps the focus
  // that the command depends on.
  auto copy = [] {
    wxCommandEvent e(wxEVT_MENU, ID_EDIT_COPY);
    GetMainFrame()->GetEventHandler()->ProcessEvent(e);
  };
  tree->SelectItem(leaf);
  copy();
  EXPECT_EQ(clipboardText(), "leaf text");
  // The clipboard holds "leaf text" from the first copy, so the empty result below shows that the
  // second copy replaced it.
  tree->Unselect();
  copy();
  EXPECT_EQ(clipboardText(), "");
}

TEST_F(EditorFrameworkTest, NextTabWithCtrlTab) {
  auto [english, chinese] = openTwoTabs();
  ASSERT_NE(chinese, nullptr);
  ASSERT_NE(english, nullptr);
  EXPECT_EQ(GetMainFrame()->GetActiveChild(), chinese->GetFirstView()->GetFrame());
  // Calls the view's key handling directly, so the test does not depend on the keyboard focus.
  // Chinese is the last of the two tabs, so the next one is English, at the start.
  dynamic_cast<CAPFormView*>(chinese->GetFirstView())->PreTranslateKey(kVkTab, true, false);
  pumpFor(20);
  EXPECT_EQ(GetMainFrame()->GetActiveChild(), english->GetFirstView()->GetFrame());
}

TEST_F(EditorFrameworkTest, CtrlFInARecordListOpensFindOnlyWithAnActiveEditor) {
  // Sends the release of F with Ctrl held, not the press, to the inner window of the list, where
  // the toolkit delivers the keys of a data view.
  auto ctrlF = [](CDeltaTreeList* list) {
    wxKeyEvent up(wxEVT_KEY_UP);
    up.m_keyCode = 'F';
    up.SetControlDown(true);
    wxWindow* body = list->GetTreeCtrl()->GetDataView()->GetMainWindow();
    up.SetEventObject(body);
    body->GetEventHandler()->ProcessEvent(up);
  };
  openDemo();
  // This list hangs in the main frame with no editor open. The Find dialog may not exist yet or
  // may be left hidden from earlier use, and both count as not opened.
  auto* loose = new CDeltaTreeList(GetMainFrame());
  ctrlF(loose);
  CAPFindReplaceDialog* find = GetMainFrame()->GetFindDialog();
  EXPECT_TRUE(find == nullptr || !find->IsShown());
  loose->Destroy();

  CAPDoc* doc = openEnglish();
  ASSERT_NE(doc, nullptr);
  auto* list = new CDeltaTreeList(doc->GetFirstView()->GetFrame()->GetChildren().front());
  ctrlF(list);
  find = GetMainFrame()->GetFindDialog();
  ASSERT_NE(find, nullptr);
  EXPECT_TRUE(find->IsShown());
}

TEST_F(EditorFrameworkTest, KeysOfARecordListReachTheEditorKeyTable) {
  openDemo();
  CAPDoc* doc = openEnglish();
  ASSERT_NE(doc, nullptr);
  auto* list = new CDeltaTreeList(doc->GetFirstView()->GetFrame()->GetChildren().front());
  list->SetSize(0, 0, 200, 200);
  wxWindow* body = list->GetTreeCtrl()->GetDataView()->GetMainWindow();
  GetMainFrame()->Raise();
  // The focus goes to the list's inner window, as that is the one that receives its keys, not the
  // outer control.
  body->SetFocus();
  pumpFor(100);
  if (wxWindow::FindFocus() != body) GTEST_SKIP() << "the list did not get the focus";
  WorkspaceCapture capture;
  wxEvtHandler::AddFilter(&capture);
  // A real key press, unlike the hand-made events of the test above, so the toolkit's own way from
  // the focused window to the editor is part of the check.
  wxUIActionSimulator sim;
  sim.KeyDown(WXK_F7);
  sim.KeyUp(WXK_F7);
  pumpFor(200);
  wxEvtHandler::RemoveFilter(&capture);
  // Exactly one request: the key must be neither lost in the list nor handled a second time by the
  // main frame.
  ASSERT_EQ(capture.posted.size(), 1u);
  EXPECT_EQ(capture.posted[0].message, WS_BUILD);
  EXPECT_EQ(capture.posted[0].nodeLevel, VKT_LEVEL_CATEGORY);
}

// Ctrl+W and Ctrl+F4 close the active editor as its tab's close button
// does: a modified one asks the close's question first, and Cancel keeps it.
TEST_F(EditorFrameworkTest, CtrlWAndCtrlF4CloseTheActiveEditorAskingAsItsCloseDoes) {
  auto [english, chinese] = openTwoTabs();
  ASSERT_NE(chinese, nullptr);
  ASSERT_NE(english, nullptr);
  GetMainFrame()->Raise();
  wxWindow* frame = chinese->GetFirstView()->GetFrame();
  frame->SetFocus();
  pumpFor(100);
  // The focus may settle on a child of the editor frame, so the test asks for the main window as
  // its top-level parent, not for the frame itself.
  if (wxGetTopLevelParent(wxWindow::FindFocus()) != GetMainFrame()) {
    GTEST_SKIP() << "the main window did not get the keyboard focus";
  }
  auto open = [] { return GetAPDocManager()->GetDocumentsVector().size(); };
  wxUIActionSimulator keys;
  chinese->Modify(true);
  answer = wxCANCEL;
  keys.Char('W', wxMOD_CONTROL);
  pumpFor(100);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Do you want to save changes to CHINESE.xml?");
  EXPECT_EQ(open(), 2u);

  answer = wxNO;
  keys.Char('W', wxMOD_CONTROL);
  // The close runs from the event loop after the key, so the test waits for the count to drop, for
  // at most two seconds.
  ASSERT_TRUE(pumpUntil([&] { return open() == 1u; }, 2000));
  EXPECT_EQ(boxes.size(), 2u);
  // The remaining document is English, so the key closed the active editor and not the other one.
  EXPECT_EQ(GetAPDocManager()->GetDocumentsVector()[0], english);

  // The unmodified English goes without a question.
  english->GetFirstView()->GetFrame()->SetFocus();
  pumpFor(50);
  // Needs the focus set again above, since the frame that had it went with the Chinese editor.
  keys.Char(WXK_F4, wxMOD_CONTROL);
  ASSERT_TRUE(pumpUntil([&] { return open() == 0u; }, 2000));
  EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(EditorFrameworkTest, MainCaptionFollowsTheActiveTab) {
  auto [english, chinese] = openTwoTabs();
  ASSERT_NE(chinese, nullptr);
  ASSERT_NE(english, nullptr);
  pumpFor(20);
  // The caption is the node path with each backslash written as "::", followed by " - VKT":
  // \Solution\system becomes ::Solution::system.
  EXPECT_EQ(GetMainFrame()->GetTitle(), "::Solution::system::global::lang::CHINESE - VKT");
  dynamic_cast<CAPFormView*>(chinese->GetFirstView())->PreTranslateKey(kVkTab, true, false);
  pumpFor(20);
  EXPECT_EQ(GetMainFrame()->GetTitle(), "::Solution::system::global::lang::ENGLISH - VKT");
  // From English the next tab is Chinese again, so the caption is seen to follow in both
  // directions.
  dynamic_cast<CAPFormView*>(english->GetFirstView())->PreTranslateKey(kVkTab, true, false);
  pumpFor(20);
  EXPECT_EQ(GetMainFrame()->GetTitle(), "::Solution::system::global::lang::CHINESE - VKT");
  // Closing the solution closes the tabs, and the caption names none.
  g_app->OnCloseSolution();
  pumpFor(20);
  EXPECT_EQ(GetMainFrame()->GetTitle(), "VKT");
}

// A tab shows the item's name as the workspace tree does, with the node
// path as its tooltip (tabs once showed the raw "::" path); when the last
// tab closes, the caption names no editor (it kept the closed one's path),
// and opening another solution starts with the bare caption.
TEST_F(EditorFrameworkTest, TabsShowTheItemsNameAndTheCaptionForgetsAClosedEditor) {
  openDemo();
  CAPDoc* vdf = GetAPDocManager()->OpenResource(
      demoFileOf(L"system/global_Res/vdd/vdf_list.xml"), L"\\Solution\\system\\global\\vdd\\vdf_list", 7);
  // Opened second, English is the active tab, and the first tab stays in the background with its
  // own name.
  CAPDoc* english = openEnglish();
  ASSERT_NE(english, nullptr);
  pumpFor(20);
  wxAuiMDIClientWindow* tabs = GetMainFrame()->GetClientWindow();
  wxWindow* frame = english->GetFirstView()->GetFrame();
  const int page = tabs->GetPageIndex(frame);
  ASSERT_NE(page, wxNOT_FOUND);
  EXPECT_EQ(tabs->GetPageText(page), "ENGLISH");
  EXPECT_EQ(tabs->GetPageToolTip(page), "::Solution::system::global::lang::ENGLISH");
  // The checks of this tab run only if the file opened; the rest of the test needs just the
  // English one.
  if (vdf != nullptr) {
    // The tree's name of the node, not the last part of its path.
    const int vdfPage = tabs->GetPageIndex(vdf->GetFirstView()->GetFrame());
    EXPECT_EQ(tabs->GetPageText(vdfPage),
              GetWorkspaceWnd()->GetTree()->GetItemText(
                  FindWorkspaceItem(L"\\Solution\\system\\global\\vdd\\vdf_list")));
  }
  english->Modify(true);
  pumpFor(20);
  EXPECT_EQ(tabs->GetPageText(tabs->GetPageIndex(frame)), "ENGLISH*");
  // The mark is taken back before the documents are closed below, as this test is about the names
  // and not about saving.
  english->Modify(false);

  GetAPDocManager()->CloseDocuments(true);
  pumpFor(50);
  EXPECT_EQ(GetMainFrame()->GetTitle(), "VKT");

  english = openEnglish();
  ASSERT_NE(english, nullptr);
  pumpFor(20);
  EXPECT_EQ(GetMainFrame()->GetTitle(), "::Solution::system::global::lang::ENGLISH - VKT");
  // Emptied so that the "Load finished." awaited below comes from the second solution and not from
  // the first.
  GetMessageWnd()->ClearText();
  ASSERT_EQ(GetMainFrame()->OpenSolution(copyDemo(other)), 1);
  // The caption is checked right after the call and again after loading has finished, because
  // loading goes on in the event loop and could bring an old path back.
  EXPECT_EQ(GetMainFrame()->GetTitle(), "VKT");
  pumpUntil([] { return GetMessageWnd()->GetText().find(L"Load finished.\r\n") != std::wstring::npos; });
  pumpFor(50);
  EXPECT_EQ(GetMainFrame()->GetTitle(), "VKT");
}

TEST_F(EditorFrameworkTest, RegisteredEditorsGetTheFindAndTheShellHooks) {
  openDemo();
  RegisterCategoryEditor(4, CLASSINFO(CountingDoc), CLASSINFO(CountingView));
  CAPDoc* doc = openEnglish(4);
  ASSERT_NE(dynamic_cast<CountingView*>(doc->GetFirstView()), nullptr);
  CountingView::finds.clear();
  CountingView::reloads = 0;
  CountingView::renames.clear();

  const wxString text = "abc";
  GetMainFrame()->ShowFindDialog(&text);
  CAPFindReplaceDialog* find = GetMainFrame()->GetFindDialog();
  // Set again although the text was passed to ShowFindDialog: a dialog that was used before keeps
  // its earlier text.
  find->GetFindEdit()->SetValue("abc");
  // Scope 0 is the document, so the search goes to the active editor's view, here the counting
  // one.
  find->GetScopeList()->SetSelection(0);
  find->GetSearchUpBox()->SetValue(true);
  wxCommandEvent next(wxEVT_BUTTON, 1493);
  find->FindWindow(1493)->GetEventHandler()->ProcessEvent(next);
  pumpFor(30);
  // Back to searching down, since the dialog keeps its options when it is hidden.
  find->GetSearchUpBox()->SetValue(false);
  EXPECT_EQ(CountingView::finds, std::vector<wxString>{"abc up"});

  GetAPDocManager()->ReloadActiveThemeInEditors();
  GetAPDocManager()->RenameVendorInEditors(L"old", L"new");
  EXPECT_EQ(CountingView::reloads, 1);
  EXPECT_EQ(CountingView::renames, std::vector<std::wstring>{L"old>new"});

  int runs = 0;
  const NodeDialogRunner* registered = RegisteredNodeDialog(2, NodeDialogKind::StringIdManager);
  // Keeps the runner that was registered, or an empty one if there was none, for the last line of
  // the test.
  const NodeDialogRunner saved = registered != nullptr ? *registered : NodeDialogRunner{};
  RegisterNodeDialog(2, NodeDialogKind::StringIdManager, [&](wxWindow*, const std::wstring& node) {
    ++runs;
    // Answers wxID_OK only for the expected node, so the result below also proves that the path
    // arrived unchanged.
    return node == kLang ? wxID_OK : wxID_CANCEL;
  });
  const NodeDialogRunner* run = RegisteredNodeDialog(2, NodeDialogKind::StringIdManager);
  ASSERT_NE(run, nullptr);
  EXPECT_EQ((*run)(GetMainFrame(), kLang), wxID_OK);
  // The registration counts for the pair of type and kind: the same type with another kind finds
  // nothing.
  EXPECT_EQ(RegisteredNodeDialog(2, NodeDialogKind::FontTypeManager), nullptr);
  // The test's runner refers to the local counter runs, so it has to be replaced before the test
  // returns.
  RegisterNodeDialog(2, NodeDialogKind::StringIdManager, saved);
}

TEST_F(EditorFrameworkTest, FileNewOffersByTheGlobalProjectsDeltaFile) {
  // The model is scripted: the global project has a delta file.
  auto* root = new vkt_test::RecordingRoot;
  // One command gets the answer yes and the others plain success. That command is the question on
  // which the dialog's offer depends.
  root->script = [](const _VKT_CMD_REQUEST& r, std::uint8_t*, std::uint32_t) {
    return r.command == 0x03000022u ? VKT_SUCCESS_YES : VKT_SUCCESS;
  };
  AdoptSolutionHandle(root);
  int created = 0;
  RegisterNewResourceDialog(13, [&] {
    return new ScriptedNewResDlg([&](ScriptedNewResDlg&) {
      ++created;
      return wxID_CANCEL;
    });
  });
  // In the dialog: "Font" cannot be confirmed, "Third Party" can.
  std::vector<bool> okSeen;
  // Queued before the menu command, because the command opens a modal dialog and does not return
  // until it ends. The queued call then runs inside the dialog's own event loop.
  wxTheApp->CallAfter([&] {
    for (wxWindow* w : wxTopLevelWindows) {
      auto* dlg = dynamic_cast<CAPMainNewResDlg*>(w);
      if (dlg == nullptr) continue;
      // Entry 11 has to come last: it is still selected when the dialog ends with OK, so it is its
      // new-resource dialog, type 13, that runs next.
      for (long entry : {5L, 11L}) {
        dlg->GetList()->SetItemState(entry, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        okSeen.push_back(dlg->GetOkButton()->IsEnabled());
      }
      dlg->EndModal(wxID_OK);
    }
  });
  wxCommandEvent fileNew(wxEVT_MENU, ID_FILE_NEW);
  GetMainFrame()->GetEventHandler()->ProcessEvent(fileNew);
  EXPECT_EQ(okSeen, (std::vector<bool>{false, true}));
  EXPECT_EQ(created, 1);  // the Third Party dialog ran
  // Asserted, not expected, because the next lines read the first request.
  ASSERT_FALSE(root->sent.empty());
  EXPECT_EQ(root->sent[0].word(), 0x03000022u);
  EXPECT_EQ(root->sent[0].path(), L"\\Solution\\system\\global");
  RegisterNewResourceDialog(13, {});
}

TEST_F(EditorFrameworkTest, MainNewResourceDialogEnablesOkByTheOffer) {
  // One selection in the dialog: the offer it is built with, the index of the entry, and whether
  // OK may then be pressed. Entry 5 is listed with both offers and is allowed only with full = 1.
  struct Case {
    int full;
    int entry;
    bool ok;
  };
  const Case cases[] = {{1, 5, true}, {1, 3, false}, {0, 2, true}, {0, 11, true}, {0, 5, false}, {1, 0, false}};
  for (const Case& c : cases) {
    // A new dialog for each case, so OK starts disabled and no selection is carried over.
    CAPMainNewResDlg dlg(GetMainFrame(), c.full);
    EXPECT_FALSE(dlg.GetOkButton()->IsEnabled());
    // A keyboard selection: the list's own selection, no mouse.
    dlg.GetList()->SetItemState(c.entry, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    pumpFor(10);
    EXPECT_EQ(dlg.GetOkButton()->IsEnabled(), c.ok) << c.full << " " << c.entry;
    if (c.ok) {
      EXPECT_EQ(dlg.GetChosenType(), NewResEntries()[static_cast<std::size_t>(c.entry)].type);
    }
  }
  // The base class answers true to both questions even for an "x" that this test never created.
  ScriptedNewResDlg base([](ScriptedNewResDlg&) { return wxID_CANCEL; });
  EXPECT_TRUE(base.IsNameExisted("x"));
  EXPECT_TRUE(base.IsIDExisted("x"));
  base.Destroy();
}

// The dialog's entries and their icons come from the kind rows: a kind past
// the thirteen listed ones gets its entry, its icon and its offer (the icons
// were once a fixed list of thirteen, so a further entry showed none).
TEST_F(EditorFrameworkTest, MainNewResourceDialogListsAnAddedKindWithItsIconAndOffer) {
  constexpr std::uint32_t kFakeType = 0x60;
  CategoryUi fake{kFakeType, L"Fake", 4, true, true, "Fake", {}, nullptr, nullptr, nullptr, 0, {},
                  {.order = 40, .colour = 0x112233, .full = true}, {}};
  // Has to stand before the dialogs are built, as they read the kind rows when they fill their
  // list.
  CategoryUiScope row(fake);
  for (const int full : {1, 0}) {
    CAPMainNewResDlg dlg(GetMainFrame(), full);
    wxListCtrl* list = dlg.GetList();
    // The thirteen standard kinds and the added one make 14 entries. Order 40 puts the new one at
    // the end, at index 13.
    ASSERT_EQ(list->GetItemCount(), 14);
    EXPECT_EQ(list->GetItemText(13), "Fake");
    EXPECT_EQ(list->GetImageList(wxIMAGE_LIST_NORMAL)->GetImageCount(), 14);
    list->SetItemState(13, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    pumpFor(10);
    // The entry is listed with both offers, but its row is marked full, so OK accepts it only with
    // full = 1.
    EXPECT_EQ(dlg.GetOkButton()->IsEnabled(), full == 1);
    if (full == 1) {
      EXPECT_EQ(dlg.GetChosenType(), static_cast<int>(kFakeType));
    }
  }
}

TEST_F(EditorFrameworkTest, FindScopes) {
  openDemo();
  CMainFrame* main = GetMainFrame();
  {
    // A new dialog: the given text, scope "Document", searching down.
    auto* fresh = new CAPFindReplaceDialog;
    ASSERT_TRUE(fresh->Create(true, "Comm", wxEmptyString, 0, main));
    EXPECT_EQ(fresh->GetFindString(), "Comm");
    EXPECT_EQ(fresh->GetScope(), 0);
    EXPECT_EQ(fresh->GetScopeList()->GetString(2), "Solution");
    EXPECT_TRUE(fresh->SearchDown());
    EXPECT_FALSE(fresh->MatchCase());
    fresh->Destroy();
  }
  const wxString first = "Comm";
  main->ShowFindDialog(&first);
  CAPFindReplaceDialog* find = main->GetFindDialog();
  ASSERT_NE(find, nullptr);
  find->GetScopeList()->SetSelection(0);
  find->GetMatchCaseBox()->SetValue(false);
  find->GetSearchUpBox()->SetValue(false);

  // Document scope without an editor: nothing.
  find->GetFindEdit()->SetValue("common");
  // Kept in a variable because the same event is sent again below with the workspace scope.
  wxCommandEvent enter(wxEVT_TEXT_ENTER, find->GetFindEdit()->GetId());
  find->GetFindEdit()->GetEventHandler()->ProcessEvent(enter);
  pumpFor(30);
  EXPECT_TRUE(boxes.empty());

  // Workspace scope: case ignored, continuing after the last hit, no wrap.
  CCusTreeCtrl* tree = GetWorkspaceWnd()->GetTree();
  // The search continues after the selected item, so the selection is cleared to make the first
  // hit the one under default.
  tree->UnselectAll();
  find->GetScopeList()->SetSelection(1);
  auto selectedPath = [&] { return GetWorkspaceWnd()->SelectedNodePath(); };
  find->GetFindEdit()->GetEventHandler()->ProcessEvent(enter);  // Enter searches like Find Next
  pumpFor(30);
  EXPECT_EQ(selectedPath(), L"\\Solution\\default\\Common");
  EXPECT_EQ(GetWorkspaceWnd()->FindInTree(L"common", false, false, true), 1);
  EXPECT_EQ(selectedPath(), L"\\Solution\\Gold\\Common");
  // Gold's item is the last hit. Asking twice shows that a failed search neither starts again at
  // the top nor moves the selection.
  EXPECT_EQ(GetWorkspaceWnd()->FindInTree(L"common", false, false, true), 0);
  EXPECT_EQ(GetWorkspaceWnd()->FindInTree(L"common", false, false, true), 0);
  EXPECT_EQ(selectedPath(), L"\\Solution\\Gold\\Common");
  EXPECT_EQ(GetWorkspaceWnd()->FindInTree(L"COMMON", true, false, true), 0);

  // Hidden and shown again: text, scope and options stay.
  find->GetMatchCaseBox()->SetValue(true);
  wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
  find->GetEventHandler()->ProcessEvent(cancel);
  EXPECT_FALSE(find->IsShown());
  const wxString other = "other";
  main->ShowFindDialog(&other);
  EXPECT_EQ(main->GetFindDialog(), find);
  EXPECT_TRUE(find->IsShown());
  // The text given to the second ShowFindDialog is not taken over, because the dialog already
  // exists and keeps "common".
  EXPECT_EQ(find->GetFindString(), "common");
  EXPECT_EQ(find->GetScope(), 1);
  EXPECT_TRUE(find->MatchCase());

  // Solution scope: the model's search, framed in the message pane.
  find->GetMatchCaseBox()->SetValue(false);
  find->GetScopeList()->SetSelection(2);
  find->GetFindEdit()->SetValue("english");
  // The pane has to be empty before the search, since the heading is expected at its very first
  // character.
  GetMainFrame()->ClearMessagePane();
  pumpFor(20);
  wxCommandEvent next(wxEVT_BUTTON, 1493);
  find->FindWindow(1493)->GetEventHandler()->ProcessEvent(next);
  // The results come in while the event loop runs. The line with the count closes the output, so
  // once it is there the pane is complete enough to check.
  ASSERT_TRUE(pumpUntil([] { return GetMessageWnd()->GetText().find(L"Matched items: ") != std::wstring::npos; }));
  const std::wstring pane = GetMessageWnd()->GetText();
  // Searching backwards from position 0 can match at the start only, so this tests how the pane
  // begins.
  EXPECT_EQ(pane.rfind(L"Finding english...\r\n", 0), 0u) << plat::toUtf8(pane);
  EXPECT_NE(pane.find(L"[::Solution::system::global::lang"), std::wstring::npos) << plat::toUtf8(pane);
  // The number of hits is left open; it just must not be 0.
  EXPECT_EQ(pane.find(L"Matched items: 0"), std::wstring::npos) << plat::toUtf8(pane);
}

TEST_F(EditorFrameworkTest, ScreenshotOfAnEditorTabWithTheFindDialog) {
  openDemo();
  ASSERT_NE(openEnglish(), nullptr);
  const wxString text = "ENGLISH";
  GetMainFrame()->ShowFindDialog(&text);
  // Set explicitly, because a dialog kept from an earlier search would show its old text in the
  // picture.
  GetMainFrame()->GetFindDialog()->GetFindEdit()->SetValue(text);
  GetMainFrame()->GetFindDialog()->GetScopeList()->SetSelection(0);
  EXPECT_TRUE(saveMainWindowShot("find.png", GetMainFrame()->GetFindDialog()));
}

}  // namespace
