// The melody and image editor views in the running studio, on copies of the
// example: opened from the workspace tree, edited through their controls and
// the record lists' menus, saved with Ctrl+S, reopened and built; the keys of
// a record list; the display rules, list operations and refusals; the player
// (a fake, and the desktop's own on the Play button's road) and the preview;
// the multiple add.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <wx/dataview.h>
#include <wx/uiaction.h>

#include "client/client.h"
#include "media_fixture.h"
#include "menu_choice.h"
#include "platform/audio.h"
#include "platform/text.h"
#include "support/picture_files.h"
#include "ui/controls/control_events.h"
#include "ui/controls/control_of.h"
#include "ui/controls/msg_list.h"
#include "ui/editors/image/ximage_form_view.h"
#include "ui/editors/media/vkt_new_multi_media_dlg.h"
#include "ui/editors/melody/vkt_new_melody_dlg.h"
#include "ui/editors/melody/xmelody_form_view.h"
#include "ui/shell/find_dlg.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;

// A property control of the view by its role's id in the view's kind.
template <class T>
T* Part(const CXMediaFormView* view, MediaCtl role) {
  return ControlOf<T>(*view->GetFrame(), MediaControlId(view->Kind(), role));
}

// The player of the tests: records what it was asked and ends on demand.
struct FakePlayer : MediaPlayer {
  static inline std::vector<std::wstring> played;
  static inline FakePlayer* last = nullptr;
  static inline bool loads = true;
  static inline std::wstring silence;
  FakePlayer() { last = this; }
  ~FakePlayer() override {
    if (last == this) last = nullptr;
  }
  bool Play(const std::wstring& path) override {
    if (!loads) return false;
    played.push_back(path);
    return true;
  }
  void Stop() override {}
  std::wstring Silence() const override { return silence; }
};

struct EventCapture : wxEventFilter {
  std::vector<WorkspaceRequest> posted;
  int FilterEvent(wxEvent& e) override {
    if (e.GetEventType() != EVT_VKT_WS) return Event_Skip;
    posted.push_back(static_cast<wxThreadEvent&>(e).GetPayload<WorkspaceRequest>());
    return Event_Processed;
  }
};

class MediaEditorsTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    FakePlayer::played.clear();
    FakePlayer::loads = true;
    FakePlayer::silence.clear();
    previous_ = SetMediaPlayerFactory([](wxWindow*) { return std::make_unique<FakePlayer>(); });
  }
  void TearDown() override {
    SetMediaPlayerFactory(previous_);
    if (g_app != nullptr) {
      if (CAPFindReplaceDialog* find = GetMainFrame()->GetFindDialog()) find->Hide();
    }
    MediaTest::TearDown();
  }

  static CXMediaFormView* viewOf(CXMediaDoc* doc) {
    return doc == nullptr ? nullptr : dynamic_cast<CXMediaFormView*>(doc->GetFirstView());
  }
  // A click on a record: the list selects it and tells the view.
  static void click(CDeltaTreeList* list, const wxString& name) {
    ASSERT_TRUE(list->SelectItem(name)) << name;
    list->HandleLButtonUp(list->FindItem(name, true), false);
  }
  // A right click on an item and the menu entry `command` chosen.
  static void menu(CDeltaTreeList* list, const wxString& name, int command) {
    MenuChoice popup(command);
    const wxTreeListItem item = name == list->GetTitle() ? list->GetRoot() : list->FindItem(name, true);
    list->HandleRightClick(item);
  }
  static void press(wxWindow* button) {
    wxCommandEvent e(wxEVT_BUTTON, button->GetId());
    e.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(e);
  }
  static std::vector<std::wstring> tabTexts(CXMediaFormView* view) {
    std::vector<std::wstring> out;
    for (size_t i = 0; i < Part<wxNotebook>(view, MC_TABS)->GetPageCount(); ++i) {
      out.push_back(Part<wxNotebook>(view, MC_TABS)->GetPageText(i).ToStdWstring());
    }
    return out;
  }

  MediaPlayerFactory previous_;
};

TEST_F(MediaEditorsTest, BothEditorsEditSaveReopenAndBuildFromTheTree) {
  openDemo();
  CXMediaDoc* doc = openFromTree(kMelody);
  CXMediaFormView* view = viewOf(doc);
  ASSERT_NE(dynamic_cast<CXMelodyFormView*>(view), nullptr);
  EXPECT_EQ(tabTexts(view), (std::vector<std::wstring>{L"Default"}));
  CDeltaTreeList* list = view->GetList(MEDIA_TAB_DEFAULT);
  EXPECT_EQ(list->GetListMode(), REC_MODE_BASE);

  // The description typed in its box and an option through "-->".
  click(list, "MELODY_CHIME");
  EXPECT_EQ(view->ShownId(), L"MELODY_CHIME");
  Part<wxTextCtrl>(view, MC_DESC)->SetValue("Chime anew");
  Part<wxTextCtrl>(view, MC_STATEMENT)->SetValue("feature_x");
  EXPECT_EQ(Part<wxTextCtrl>(view, MC_STATEMENT)->GetValue(), "FEATURE_X");
  press(view->GetControl(MC_ARROW));
  EXPECT_EQ(view->GetOptionPanel().AssignedRows(), (std::vector<std::wstring>{L"FEATURE_X"}));
  EXPECT_EQ(Part<wxTextCtrl>(view, MC_RESULT)->GetValue(), "(FEATURE_X)");

  // A record added from the list's menu with the new-melody dialog.
  const fs::path tune = demoFolder() / "default/Common_Res/melody/ring.mid";
  fs::copy_file(demoFolder() / "default/Common_Res/melody/hello.mid", tune);
  answerNewMelody(tune, [](CVKTNewMelodyDlg& dlg) {
    ControlOf<wxTextCtrl>(dlg, CVKTNewMelodyDlg::IDC_MELODY_DESCRIPTION)->ChangeValue("Ring tone");
  });
  menu(list, "MELODY_EXTRA", ID_DELTALIST_ADD);
  EXPECT_EQ(view->ShownId(), L"RING");
  EXPECT_EQ(list->GetItemState("RING"), MEDIA_STATE_BASE);

  // One deleted through "Delete %s ?" (one that Gold does not customize).
  answer = wxYES;
  menu(list, "MELODY_EXTRA", ID_DELTALIST_DELETE);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "Delete 1 ?");
  EXPECT_FALSE(list->FindItem("MELODY_EXTRA", true).IsOk());
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(saveWindowShot("melody-editor.png", view->GetFrame()));

  // Ctrl+S in the record list saves; the tab closes and opens again.
  pressKey(list->GetTreeCtrl()->GetDataView()->GetMainWindow(), 'S', true);
  EXPECT_FALSE(doc->IsModified());
  GetAPDocManager()->CloseDocuments(true);
  doc = openFromTree(kMelody);
  view = viewOf(doc);
  ASSERT_NE(view, nullptr);
  list = view->GetList(MEDIA_TAB_DEFAULT);
  EXPECT_FALSE(list->FindItem("MELODY_EXTRA", true).IsOk());
  EXPECT_TRUE(list->FindItem("RING", true).IsOk());
  click(list, "MELODY_CHIME");
  EXPECT_EQ(Part<wxTextCtrl>(view, MC_DESC)->GetValue(), "Chime anew");
  EXPECT_EQ(view->GetOptionPanel().AssignedRows(), (std::vector<std::wstring>{L"FEATURE_X"}));
  GetAPDocManager()->CloseDocuments(true);

  // The build of Common names the new record and not the deleted one.
  ProgramFilesScope programFiles;
  ASSERT_TRUE(buildNode(L"\\Solution\\default\\Common")) << plat::toUtf8(GetMessageWnd()->GetText());
  const std::string header = readAll(findOutput(demoFolder(), "Common_melody_data.h", ""));
  EXPECT_NE(header.find("RING"), std::string::npos);
  EXPECT_EQ(header.find("MELODY_EXTRA"), std::string::npos);
  const fs::path cus = findOutput(demoFolder(), "MELODY.CUS", "Common");
  ASSERT_FALSE(cus.empty());
  EXPECT_GT(fs::file_size(cus), 0u);

  // Gold's image item: its disabled base enabled from the group's tab, an
  // option given to the delta IMG_LOGO in "Active".
  doc = openFromTree(kGoldImage);
  view = viewOf(doc);
  ASSERT_NE(dynamic_cast<CXImageFormView*>(view), nullptr);
  EXPECT_EQ(tabTexts(view), (std::vector<std::wstring>{L"Default", L"Gold", L"Active"}));
  EXPECT_EQ(Part<wxNotebook>(view, MC_TABS)->GetSelection(), MEDIA_TAB_ACTIVE);
  Part<wxNotebook>(view, MC_TABS)->SetSelection(MEDIA_TAB_DELTA);
  click(view->GetList(MEDIA_TAB_DELTA), "IMG_BUSY");
  EXPECT_TRUE(view->ShownId().empty()) << "a disabled base shows nothing";
  EXPECT_FALSE(Part<wxTextCtrl>(view, MC_DESC)->IsEditable());
  boxes.clear();
  menu(view->GetList(MEDIA_TAB_DELTA), "IMG_BUSY", ID_DELTALIST_ENABLE_BASE);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "Enable Base: IMG_BUSY ?");
  EXPECT_EQ(view->GetList(MEDIA_TAB_ACTIVE)->GetItemState("IMG_BUSY"), MEDIA_STATE_BASE);
  EXPECT_FALSE(view->GetList(MEDIA_TAB_DELTA)->FindItem("IMG_BUSY", true).IsOk());
  Part<wxNotebook>(view, MC_TABS)->SetSelection(MEDIA_TAB_ACTIVE);
  click(view->GetList(MEDIA_TAB_ACTIVE), "IMG_LOGO");
  // A delta on its base keeps the base's description: only its own options change.
  EXPECT_FALSE(Part<wxTextCtrl>(view, MC_DESC)->IsEditable());
  Part<wxTextCtrl>(view, MC_STATEMENT)->SetValue("GOLD_ONLY");
  press(view->GetControl(MC_ARROW));
  EXPECT_TRUE(saveWindowShot("image-editor.png", view->GetFrame()));
  pressCtrlS(doc);
  EXPECT_FALSE(doc->IsModified());
  GetAPDocManager()->CloseDocuments(true);
  doc = openFromTree(kGoldImage);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->Model().GetRecordState(L"IMG_BUSY"), MEDIA_STATE_BASE);
  const std::string gold = readAll(demoFolder() / "Gold/Common/project/image/image_list.xml");
  EXPECT_EQ(gold.find("flag=\"disable\""), std::string::npos);
  EXPECT_NE(gold.find("GOLD_ONLY"), std::string::npos);
}

// Gold's image item switches off the base record IMG_BUSY: its lists keep
// it in the type folder it has in the default project (it once sat at the
// list's root, having no type), in both tabs that show it.
TEST_F(MediaEditorsTest, ABaseRecordACustomerProjectSwitchedOffStaysInItsTypeFolder) {
  openDemo();
  CXMediaFormView* base = viewOf(openFromTree(kImage));
  ASSERT_NE(base, nullptr);
  wxString expected;
  ASSERT_TRUE(base->GetList(MEDIA_TAB_DEFAULT)->GetItemPath("IMG_BUSY", expected));
  ASSERT_NE(expected.find('\\'), wxString::npos) << expected;
  CXMediaFormView* gold = viewOf(openFromTree(kGoldImage));
  ASSERT_NE(gold, nullptr);
  for (int tab : {MEDIA_TAB_DEFAULT, MEDIA_TAB_DELTA}) {
    wxString path;
    ASSERT_TRUE(gold->GetList(tab)->GetItemPath("IMG_BUSY", path)) << tab;
    EXPECT_EQ(path, expected) << tab;
  }
  EXPECT_EQ(gold->GetList(MEDIA_TAB_DELTA)->GetItemState("IMG_BUSY"), MEDIA_STATE_DISABLED_BASE);
}

TEST_F(MediaEditorsTest, EditorKeysInARecordListActOnce) {
  openDemo();
  CXMediaDoc* doc = openFromTree(kMelody);
  CXMediaFormView* view = viewOf(doc);
  ASSERT_NE(view, nullptr);
  wxWindow* body = view->GetList(MEDIA_TAB_DEFAULT)->GetTreeCtrl()->GetDataView()->GetMainWindow();
  struct Case {
    const char* what;
    int key;
    bool ctrl;
  };
  const Case cases[] = {{"Ctrl+S saves", 'S', true}, {"F7 builds once", WXK_F7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    doc->Modify(true);
    EventCapture capture;
    wxEvtHandler::AddFilter(&capture);
    pressKey(body, c.key, c.ctrl);
    pumpFor(50);
    wxEvtHandler::RemoveFilter(&capture);
    if (c.key == 'S') {
      EXPECT_FALSE(doc->IsModified());
      EXPECT_TRUE(capture.posted.empty());
    } else {
      ASSERT_EQ(capture.posted.size(), 1u);
      EXPECT_EQ(capture.posted[0].message, WS_BUILD);
    }
  }
  // Ctrl+F in the list opens the Find dialog; Find walks the current list.
  wxKeyEvent up(wxEVT_KEY_UP);
  up.m_keyCode = 'F';
  up.SetControlDown(true);
  up.SetEventObject(body);
  body->GetEventHandler()->ProcessEvent(up);
  ASSERT_NE(GetMainFrame()->GetFindDialog(), nullptr);
  EXPECT_TRUE(GetMainFrame()->GetFindDialog()->IsShown());
  doc->Modify(false);
}

TEST_F(MediaEditorsTest, DisplayRulesAndListOperations) {
  openDemo();
  // A default project's melody item and Gold's: each view keeps its own list.
  CXMediaFormView* base = viewOf(openFromTree(kMelody));
  CXMediaFormView* gold = viewOf(openFromTree(kGoldMelody));
  ASSERT_NE(base, nullptr);
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->GetCurrentList(), MEDIA_TAB_ACTIVE);
  click(base->GetList(MEDIA_TAB_DEFAULT), "MELODY_EXTRA");
  EXPECT_EQ(base->GetCurrentList(), MEDIA_TAB_DEFAULT);
  EXPECT_EQ(gold->GetCurrentList(), MEDIA_TAB_ACTIVE);

  // Submit filters the lists; Find walks the current one.
  Part<wxTextCtrl>(base, MC_FILTER)->ChangeValue("CHI");
  base->OnSubmit();
  EXPECT_FALSE(base->GetList(MEDIA_TAB_DEFAULT)->FindItem("MELODY_EXTRA", true).IsOk());
  EXPECT_TRUE(base->GetList(MEDIA_TAB_DEFAULT)->FindItem("MELODY_CHIME", true).IsOk());
  Part<wxTextCtrl>(base, MC_FILTER)->ChangeValue("");
  base->OnSubmit();
  base->GetList(MEDIA_TAB_DEFAULT)->SelectItem("MELODY_HELLO");
  EXPECT_EQ(base->Find("chime", false, false, true), 1);
  wxString found;
  base->GetList(MEDIA_TAB_DEFAULT)->GetSelectedItemName(found);
  EXPECT_EQ(found, "MELODY_CHIME");
  boxes.clear();
  EXPECT_EQ(base->Find("chime", false, false, true), 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Search Down: No data found!");

  // The half shown, by tab and record state.
  click(gold->GetList(MEDIA_TAB_ACTIVE), "MELODY_HELLO");
  EXPECT_FALSE(Part<wxComboBox>(gold, MC_TEXT_ID)->IsEnabled());
  EXPECT_FALSE(Part<wxTextCtrl>(gold, MC_DESC)->IsEditable());
  EXPECT_FALSE(Part<wxChoice>(gold, MC_TYPE)->IsEnabled());
  EXPECT_EQ(Part<wxTextCtrl>(gold, MC_FILE)->GetValue().Find("gold_hello.mid") != wxNOT_FOUND, true);
  click(gold->GetList(MEDIA_TAB_ACTIVE), "MELODY_EXTRA");
  EXPECT_FALSE(Part<wxTextCtrl>(gold, MC_DESC)->IsEditable()) << "a base record in Active is read-only";

  // Deleting base records only is refused; the delta on base goes back to state 1.
  boxes.clear();
  answer = wxYES;
  click(gold->GetList(MEDIA_TAB_ACTIVE), "MELODY_EXTRA");
  gold->GetList(MEDIA_TAB_ACTIVE)->HandleKeyDown(WXK_DELETE);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "No valid ID to delete!");
  menu(gold->GetList(MEDIA_TAB_ACTIVE), "MELODY_HELLO", ID_DELTALIST_DELETE);
  EXPECT_EQ(gold->GetList(MEDIA_TAB_ACTIVE)->GetItemState("MELODY_HELLO"), MEDIA_STATE_BASE);
  EXPECT_FALSE(gold->GetList(MEDIA_TAB_DELTA)->FindItem("MELODY_HELLO", true).IsOk());
  // Saved, Gold customizes none of the default item's records any more.
  pressCtrlS(gold->GetDocument());
  EXPECT_FALSE(gold->GetDocument()->IsModified());

  // Drops refused in the base list and for a base record in Active.
  boxes.clear();
  Part<wxNotebook>(gold, MC_TABS)->SetSelection(MEDIA_TAB_DEFAULT);
  EXPECT_FALSE(gold->OnTreeListDrop(L"MELODY_EXTRA", L"MELODY_CHIME"));
  Part<wxNotebook>(gold, MC_TABS)->SetSelection(MEDIA_TAB_ACTIVE);
  EXPECT_FALSE(gold->OnTreeListDrop(L"MELODY_EXTRA", L"MELODY_HELLO"));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Can not drag and drop on Base and Delta.");
  EXPECT_EQ(boxes[1].text, "Can not drag and drop the record based on Base.");

  // "Add Gold (On Default)" gives a base record its delta.
  const fs::path goldTune = demoFolder() / "Gold/Common_Res/melody/gold_hello.mid";
  answerNewMelody(goldTune, [](CVKTNewMelodyDlg& dlg) {
    EXPECT_EQ(ControlOf<wxTextCtrl>(dlg, CVKTNewMelodyDlg::IDC_MELODY_ID)->GetValue(), "MELODY_EXTRA");
  });
  menu(gold->GetList(MEDIA_TAB_ACTIVE), "MELODY_EXTRA", ID_DELTALIST_ADD_DELTA_ON_BASE);
  EXPECT_EQ(gold->GetList(MEDIA_TAB_ACTIVE)->GetItemState("MELODY_EXTRA"), MEDIA_STATE_DELTA_ON_BASE);
  EXPECT_EQ(gold->GetList(MEDIA_TAB_DELTA)->GetItemState("MELODY_EXTRA"), MEDIA_STATE_DELTA_ON_BASE);
  EXPECT_EQ(gold->Doc().GetRecordState(L"MELODY_EXTRA"), MEDIA_STATE_DELTA_ON_BASE);

  // "Delete" on the root of the default item's three records removes them all.
  boxes.clear();
  CDeltaTreeList* list = base->GetList(MEDIA_TAB_DEFAULT);
  list->GetTreeCtrl()->UnselectAll();
  list->GetTreeCtrl()->Select(list->GetRoot());
  menu(list, "MELODY", ID_DELTALIST_DELETE);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "Delete 3 ?");
  EXPECT_TRUE(base->Doc().Ids().empty());
  EXPECT_TRUE(base->ShownId().empty());
}

TEST_F(MediaEditorsTest, PlayerPreviewAndConvertFormat) {
  openDemo();
  CXMediaFormView* melody = viewOf(openFromTree(kMelody));
  ASSERT_NE(melody, nullptr);
  click(melody->GetList(MEDIA_TAB_DEFAULT), "MELODY_HELLO");
  wxButton* play = Part<wxButton>(melody, MC_PLAY);
  EXPECT_TRUE(play->IsEnabled());
  press(play);
  EXPECT_EQ(play->GetLabel(), "Stop");
  EXPECT_FALSE(Part<wxButton>(melody, MC_BROWSE)->IsEnabled());
  ASSERT_EQ(FakePlayer::played.size(), 1u);
  EXPECT_NE(FakePlayer::played[0].find(L"hello.mid"), std::wstring::npos);
  ASSERT_NE(FakePlayer::last, nullptr);
  FakePlayer::last->onStopped();  // the piece ended
  EXPECT_EQ(play->GetLabel(), "Play");
  EXPECT_TRUE(Part<wxButton>(melody, MC_BROWSE)->IsEnabled());
  FakePlayer::loads = false;
  press(play);
  EXPECT_EQ(play->GetLabel(), "Play") << "a file the player cannot load";
  // Play used to give no sign at all when nothing could be heard: the status
  // line says why.
  EXPECT_TRUE(GetMainFrame()->GetStatusBar()->GetStatusText(0).StartsWith("The player cannot load "));
  FakePlayer::loads = true;
  FakePlayer::silence = L"No audio output was found: the melody plays without sound.";
  press(play);
  EXPECT_EQ(play->GetLabel(), "Stop");
  EXPECT_EQ(GetMainFrame()->GetStatusBar()->GetStatusText(0), "No audio output was found: the melody plays without sound.");
  press(play);
  EXPECT_EQ(GetMainFrame()->GetStatusBar()->GetStatusText(0), "Ready");
  // A file that loaded but never played (no decoder for it): the button
  // comes back and the status line keeps why.
  press(play);
  ASSERT_NE(FakePlayer::last, nullptr);
  FakePlayer::last->onFailed();
  EXPECT_EQ(play->GetLabel(), "Play");
  EXPECT_TRUE(Part<wxButton>(melody, MC_BROWSE)->IsEnabled());
  EXPECT_TRUE(GetMainFrame()->GetStatusBar()->GetStatusText(0).StartsWith("The player cannot play "));
  // The studio's own player on this machine tells the same when it has no
  // sound output.
  const MediaPlayerFactory fake = SetMediaPlayerFactory({});
  const std::unique_ptr<MediaPlayer> real = MakeMediaPlayer(melody->GetFrame());
  if (!plat::hasAudioOutput()) {
    EXPECT_FALSE(real->Silence().empty());
  }
  SetMediaPlayerFactory(fake);

  // The image view: convert entries, a three-frame GIF refuses the conversion.
  CXMediaFormView* image = viewOf(openFromTree(kImage));
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(Part<wxChoice>(image, MC_CONVERT)->GetCount(), 2u);
  EXPECT_EQ(Part<wxChoice>(image, MC_CONVERT)->GetString(0), "No convert");
  EXPECT_EQ(Part<wxChoice>(image, MC_CONVERT)->GetString(1), "RGB565_A8");
  const fs::path res = demoFolder() / "default/Common_Res/image";
  const std::vector<vkt_test::Rgba> palette = {{0, 0, 0}, {255, 255, 255}};
  vkt_test::GifFrameSpec frame;
  frame.width = 500;
  frame.height = 200;
  frame.indices = std::vector<std::uint8_t>(500 * 200, 1);
  std::ofstream(res / "busy.gif", std::ios::binary) << vkt_test::gifFile(500, 200, palette, {frame, frame, frame});
  click(image->GetList(MEDIA_TAB_DEFAULT), "IMG_BUSY");
  EXPECT_TRUE(Part<wxButton>(image, MC_PLAY)->IsEnabled()) << "a GIF plays";
  EXPECT_EQ(image->GetControl(MC_SIZE)->GetLabel(), "500 x 200");
  ASSERT_EQ(Part<wxChoice>(image, MC_ZOOM)->GetCount(), 2u);
  EXPECT_EQ(Part<wxChoice>(image, MC_ZOOM)->GetString(0), "50");
  Part<wxChoice>(image, MC_ZOOM)->SetSelection(1);
  image->OnZoom();
  boxes.clear();
  Part<wxChoice>(image, MC_CONVERT)->SetSelection(1);
  image->OnConvertChanged();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Only support one-frame GIF to convert to raw-data.");
  EXPECT_EQ(Part<wxChoice>(image, MC_CONVERT)->GetSelection(), 0);
  Part<wxChoice>(image, MC_CONVERT)->SetSelection(0);
  image->OnConvertChanged();
  const MediaChange& last = image->Doc().Changes().back();
  EXPECT_EQ(last.t1, L"IMG_BUSY");
  EXPECT_EQ(last.t2, L"");

  // An install picture shows its text ID box.
  click(image->GetList(MEDIA_TAB_DEFAULT), "IMG_SETUP");
  EXPECT_TRUE(Part<wxComboBox>(image, MC_TEXT_ID)->IsEnabled());
  click(image->GetList(MEDIA_TAB_DEFAULT), "IMG_LOGO");
  EXPECT_FALSE(Part<wxComboBox>(image, MC_TEXT_ID)->IsEnabled());
  EXPECT_FALSE(Part<wxButton>(image, MC_PLAY)->IsEnabled());
}

TEST_F(MediaEditorsTest, MultipleAdd) {
  // The extension lists come from the program's VKT.INI.
  ProgramFilesScope programFiles;
  openDemo();
  CXMediaFormView* view = viewOf(openFromTree(kMelody));
  ASSERT_NE(view, nullptr);
  const fs::path res = demoFolder() / "default/Common_Res/melody";
  fs::create_directories(res / "one");
  fs::create_directories(res / "two");
  fs::create_directories(res / "with blank");
  for (const char* f : {"one/tone.mid", "two/tone.mid", "fresh.mid", "with blank/odd.mid"}) {
    fs::copy_file(res / "hello.mid", res / f);
  }
  std::vector<std::string> tick;
  wxString success, error;
  CWSFrame::SetDialogRunner([&](wxDialog& dialog) {
    if (auto* results = dynamic_cast<CMsgList*>(&dialog)) {
      success = results->GetSuccessEdit()->GetValue();
      error = results->GetErrorEdit()->GetValue();
      return static_cast<int>(wxID_OK);
    }
    auto* dlg = dynamic_cast<CVKTNewMultiMediaDlg*>(&dialog);
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    dlg->Prepare();
    CDeltaTreeList* tree = dlg->GetFileTree();
    EXPECT_FALSE(dlg->GetUnits().empty()) << plat::toUtf8(dlg->GetScanRoot());
    for (const std::string& name : tick) {
      const wxTreeListItem item = tree->FindItem(name.substr(name.rfind('/') + 1), true);
      wxTreeListItem at = item;
      // The same file name may stand in two folders: find the one in `name`.
      for (wxTreeListItem i = tree->GetRoot(); i.IsOk(); i = tree->GetTreeCtrl()->GetNextTreeItem(i, true)) {
        const wxString parent = tree->GetTreeCtrl()->GetItemText(tree->GetTreeCtrl()->GetItemParent(i));
        const std::string folder = name.find('/') == std::string::npos ? "" : name.substr(0, name.find('/'));
        if (tree->GetTreeCtrl()->GetItemText(i) == name.substr(name.rfind('/') + 1) &&
            (folder.empty() || parent == folder)) {
          at = i;
        }
      }
      EXPECT_TRUE(at.IsOk()) << name;
      tree->GetTreeCtrl()->CheckItem(at);
    }
    dlg->OnOkButton();
    return dlg->GetFinishCode();
  });

  // Two files of one ID in different folders are both refused; the new file
  // is added under its type folder.
  tick = {"one/tone.mid", "two/tone.mid", "fresh.mid"};
  menu(view->GetList(MEDIA_TAB_DEFAULT), "MELODY_EXTRA", ID_DELTALIST_ADD_MULTI);
  EXPECT_TRUE(success.StartsWith("Total successful items: 1\r\nSuccess ID (fresh): ")) << success;
  EXPECT_TRUE(error.StartsWith("Total error items: 2\r\nDuplicate with multiple-add new Melody ID (tone): ")) << error;
  EXPECT_NE(view->Doc().FindRecord(L"fresh"), nullptr);
  EXPECT_TRUE(view->GetList(MEDIA_TAB_DEFAULT)->FindItem("fresh", true).IsOk());

  // Only the duplicates: nothing succeeds.
  tick = {"one/tone.mid", "two/tone.mid"};
  menu(view->GetList(MEDIA_TAB_DEFAULT), "MELODY_EXTRA", ID_DELTALIST_ADD_MULTI);
  EXPECT_TRUE(success.StartsWith("Total successful items: 0\r\n")) << success;

  // A ticked path with a blank cancels the dialog before anything is made.
  boxes.clear();
  success.clear();
  tick = {"odd.mid"};
  menu(view->GetList(MEDIA_TAB_DEFAULT), "MELODY_EXTRA", ID_DELTALIST_ADD_MULTI);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "Error file or folder name! Remove the space!");
  EXPECT_TRUE(success.empty());
  EXPECT_EQ(view->Doc().FindRecord(L"odd"), nullptr);

  // An image type without a start code stops the image multiple add.
  CXMediaFormView* image = viewOf(openFromTree(kImage));
  ASSERT_NE(image, nullptr);
  fs::copy_file(demoFolder() / "default/Common_Res/image/logo.bmp", demoFolder() / "default/Common_Res/image/extra.bmp");
  boxes.clear();
  success.clear();
  tick = {"extra.bmp"};
  CWSFrame::SetDialogRunner([&](wxDialog& dialog) {
    auto* dlg = dynamic_cast<CVKTNewMultiMediaDlg*>(&dialog);
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    dlg->Prepare();
    dlg->GetTypeList()->Append("ghost");
    dlg->GetTypeList()->SetSelection(static_cast<int>(dlg->GetTypeList()->GetCount()) - 1);
    dlg->GetFileTree()->GetTreeCtrl()->CheckItem(dlg->GetFileTree()->FindItem("extra.bmp", true));
    dlg->OnOkButton();
    return dlg->GetFinishCode();
  });
  menu(image->GetList(MEDIA_TAB_DEFAULT), "IMG_LOGO", ID_DELTALIST_ADD_MULTI);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "VKT can't find the start code number!");
  EXPECT_NE(image->Doc().FindRecord(L"EXTRA"), nullptr) << "the record made stays, upper-cased";
  EXPECT_TRUE(success.empty()) << "no results are shown";
}

// With no record to take a folder from (the list's title row), the image
// multiple add scans the project's folder (Common_Res) with every folder below
// it, not its image folder alone: a picture in another folder below it is
// offered and added.
TEST_F(MediaEditorsTest, ImageMultipleAddWithoutAPresetFileScansTheWholeProjectFolder) {
  ProgramFilesScope programFiles;
  openDemo();
  CXMediaFormView* image = viewOf(openFromTree(kImage));
  ASSERT_NE(image, nullptr);
  const fs::path res = demoFolder() / "default/Common_Res";
  fs::create_directories(res / "pictures");
  fs::copy_file(res / "image/logo.bmp", res / "pictures/fresh.bmp");
  std::wstring scanned;
  std::vector<std::wstring> offered;
  wxString success;
  CWSFrame::SetDialogRunner([&](wxDialog& dialog) {
    if (auto* results = dynamic_cast<CMsgList*>(&dialog)) {
      success = results->GetSuccessEdit()->GetValue();
      return static_cast<int>(wxID_OK);
    }
    auto* dlg = dynamic_cast<CVKTNewMultiMediaDlg*>(&dialog);
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    dlg->Prepare();
    scanned = dlg->GetScanRoot();
    for (const _MULTIADD_UNIT& u : dlg->GetUnits()) offered.push_back(u.relative);
    const wxTreeListItem fresh = dlg->GetFileTree()->FindItem("fresh.bmp", true);
    EXPECT_TRUE(fresh.IsOk());
    if (fresh.IsOk()) dlg->GetFileTree()->GetTreeCtrl()->CheckItem(fresh);
    dlg->OnOkButton();
    return dlg->GetFinishCode();
  });
  CDeltaTreeList* list = image->GetList(MEDIA_TAB_DEFAULT);
  menu(list, list->GetTitle(), ID_DELTALIST_ADD_MULTI);
  EXPECT_EQ(fs::path(plat::toUtf8(scanned)), res);
  EXPECT_EQ(offered, (std::vector<std::wstring>{L"image\\INSTALL\\setup.png", L"image\\busy.gif",
                                                 L"image\\logo.bmp", L"pictures\\fresh.bmp"}));
  EXPECT_TRUE(success.StartsWith("Total successful items: 1\r\nSuccess ID (fresh): ")) << success;
  EXPECT_NE(image->Doc().FindRecord(L"FRESH"), nullptr);
}

// Play with the desktop's own player, clicked as a user clicks it: the
// status line tells what became of the record's file. Here the media
// framework has no decoder for MIDI and no sound output, and Play on the
// example's tune used to flash past without a word ("Ready" again at once);
// a damaged file cannot play anywhere.
class MediaPlayRoadTest : public MediaTest {};

TEST_F(MediaPlayRoadTest, PlayOnAMelodySaysOnTheStatusLineWhatBecameOfIt) {
  openDemo();
  auto* view = dynamic_cast<CXMediaFormView*>(openFromTree(kMelody)->GetFirstView());
  ASSERT_NE(view, nullptr);
  const fs::path tune = demoFolder() / "default/Common_Res/melody/hello.mid";
  struct Case {
    const char* name;
    std::function<void()> prepare;
    bool mustFail;  // no desktop plays it
  } cases[] = {
      {"the example's MIDI tune", [] {}, false},
      {"a damaged file", [&] { std::ofstream(tune, std::ios::binary | std::ios::trunc) << "not a tune at all"; }, true},
  };
  wxButton* play = Part<wxButton>(view, MC_PLAY);
  auto status = [] { return GetMainFrame()->GetStatusBar()->GetStatusText(0); };
  const wxString silence = MakeMediaPlayer(view->GetFrame())->Silence();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    CDeltaTreeList* list = view->GetList(MEDIA_TAB_DEFAULT);
    ASSERT_TRUE(list->SelectItem("MELODY_HELLO"));
    list->HandleLButtonUp(list->FindItem("MELODY_HELLO", true), false);
    ASSERT_EQ(play->GetLabel(), "Play");
    ASSERT_TRUE(play->IsEnabled());
    GetMainFrame()->SetStatusText("Ready", 0);
    GetMainFrame()->Raise();
    pumpFor(100);
    wxUIActionSimulator sim;
    sim.MouseMove(play->GetScreenRect().GetPosition() + play->GetSize() / 2);
    pumpFor(30);
    sim.MouseClick();
    auto failed = [&] { return play->GetLabel() == "Play" && status().StartsWith("The player cannot play "); };
    auto playing = [&] {
      return play->GetLabel() == "Stop" && (status().StartsWith("Playing ") || (!silence.empty() && status() == silence));
    };
    EXPECT_TRUE(pumpUntil([&] { return failed() || (!c.mustFail && playing()); }, 10000))
        << "the button reads \"" << play->GetLabel() << "\", the status line \"" << status() << "\"";
    if (play->GetLabel() == "Stop") {
      sim.MouseClick();  // Stop
      pumpUntil([&] { return play->GetLabel() == "Play"; }, 3000);
    }
    EXPECT_TRUE(Part<wxButton>(view, MC_BROWSE)->IsEnabled());
  }
}

}  // namespace
