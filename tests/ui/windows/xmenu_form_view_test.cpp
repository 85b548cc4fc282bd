// The menu editor in the running studio: the example's menu opened from the
// workspace tree, nodes created, edited and deleted with the node dialog,
// saved with Ctrl+S, read back after reopening and built into the label
// header; the widget templates, the refusals (lock, copy drags, other
// applications), Find Next, and the Menu Setting dialog with its Softkey
// Editor.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/fs.h"
#include "platform/text.h"
#include "spy_studio_fixture.h"
#include "studio_fixture.h"
#include "ui/controls/ap_edit_dlg.h"
#include "ui/controls/control_of.h"
#include "ui/controls/input_dlg.h"
#include "ui/editors/menu/xmenu_dialogs.h"
#include "ui/editors/menu/xmenu_form_view.h"
#include "ui/logic/ws_popup.h"
#include "ui/shell/ws_tree.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;
namespace fs = std::filesystem;

const std::wstring kMenu = L"\\Solution\\system\\global\\menu\\main_menu";
const std::wstring kMenuCate = L"\\Solution\\system\\global\\menu";
constexpr int kMenuTreeBuild = 32884;  // the tree's "Build" command
constexpr std::uint32_t kNodeCode = 0x05060015, kDelete = 0x0506000D, kMove = 0x0506000B, kRenameAP = 0x05060013,
                        kLock = 0x0506000F, kSetSoftKeys = 0x04060004;

// Double-clicks the tree item of a node path and waits for its editor.
CXMenuFormView* openFromTree(const std::wstring& nodePath) {
  CCusTreeCtrl* tree = GetWorkspaceWnd()->GetTree();
  const wxTreeItemId item = GetWorkspaceWnd()->GetTreeWrapper()->GetItemByPath(nodePath);
  if (!item.IsOk()) return nullptr;
  wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, tree, item);
  tree->GetEventHandler()->ProcessEvent(activate);
  CXMenuFormView* view = nullptr;
  pumpUntil([&] {
    for (wxDocument* d : GetAPDocManager()->GetDocumentsVector()) {
      auto* menu = dynamic_cast<CXMenuDoc*>(d);
      if (menu != nullptr && menu->GetNodePath() == nodePath) view = dynamic_cast<CXMenuFormView*>(menu->GetFirstView());
    }
    return view != nullptr;
  }, 5000);
  return view;
}

// Ctrl+S as the editor frame's key hook receives it.
void pressCtrlS(CXMenuFormView* view) {
  wxWindow* frame = view->GetFrame();
  wxWindow* child = frame->GetChildren().empty() ? frame : frame->GetChildren().front();
  wxKeyEvent hook(wxEVT_CHAR_HOOK);
  hook.m_keyCode = 'S';
  hook.SetControlDown(true);
  hook.SetEventObject(child);
  hook.ResumePropagation(wxEVENT_PROPAGATE_MAX);
  child->GetEventHandler()->ProcessEvent(hook);
}

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::wstring treeOf(CXMenuFormView* view, MenuTreeKind kind) {
  CXMenuTreeCtrl* tree = view->GetTree(kind);
  return tree->GetRootItem().IsOk() ? treeText(tree, tree->GetRootItem()) : std::wstring();
}

// The item of that text under `parent` (direct children).
wxTreeItemId childOf(CCusTreeCtrl* tree, const wxTreeItemId& parent, const wxString& text) {
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = tree->GetFirstChild(parent, cookie); c.IsOk(); c = tree->GetNextChild(parent, cookie)) {
    if (tree->GetItemText(c) == text) return c;
  }
  return {};
}

// Fills the node dialog as a user types and presses OK; answers its end.
int fillNodeDialog(CXMenuNewMenuDlg& dlg, const MenuNodeTexts& t) {
  if (dlg.GetNameBox()->IsEnabled()) dlg.GetNameBox()->SetValue(t.name);
  dlg.GetBox(CXMenuNewMenuDlg::IDC_SKL)->SetValue(t.skl);
  dlg.GetBox(CXMenuNewMenuDlg::IDC_SKM)->SetValue(t.skm);
  dlg.GetBox(CXMenuNewMenuDlg::IDC_SKR)->SetValue(t.skr);
  dlg.GetBox(CXMenuNewMenuDlg::IDC_TEXT_ID)->SetValue(t.textid);
  if (dlg.GetBox(CXMenuNewMenuDlg::IDC_AP)->IsEnabled()) dlg.GetBox(CXMenuNewMenuDlg::IDC_AP)->SetValue(t.ap);
  dlg.OnOK();
  return dlg.GetFinishCode();
}

// A program folder with what ships beside the program (the widget templates,
// the label header's template, the language numbers) for the scope's life.
struct ProgramFiles {
  vkt_test::TempDir folder;
  std::wstring previous = plat::programDir();
  ProgramFiles() {
    vkt_test::copyProgramFiles(plat::toUtf8(folder.path()));
    plat::setProgramDirOverride(folder.path());
    LangCode_load();
  }
  ~ProgramFiles() {
    plat::setProgramDirOverride(previous);
    LangCode_load();
  }
};

class MenuEditorTest : public StudioTest {
 protected:
  void TearDown() override {
    if (g_app != nullptr) {
      CWSFrame::SetDialogRunner({});
      GetAPDocManager()->CloseDocuments(true);
    }
    StudioTest::TearDown();
  }
};

TEST_F(MenuEditorTest, NodesCreatedEditedAndDeletedAreSavedReopenedAndBuilt) {
  openDemo();
  ProgramFiles programFiles;

  CXMenuFormView* view = openFromTree(kMenu);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(treeOf(view, MenuTreeKind::Main), L"Main\n  Phone Book\n  Settings\n");
  EXPECT_EQ(treeOf(view, MenuTreeKind::AP), L"Applications\n  Camera\n    Camera\n      Take Photo\n");
  EXPECT_EQ(view->GetTabs()->GetPageText(0), "AP Menu");
  EXPECT_TRUE(view->GetTree(MenuTreeKind::AP)->IsShown());
  EXPECT_FALSE(view->GetTree(MenuTreeKind::Main)->IsShown());

  // The widget template of the Camera menu, shown with its style's caption.
  CXMenuTreeCtrl* ap = view->GetTree(MenuTreeKind::AP);
  const wxTreeItemId cameraGroup = childOf(ap, ap->GetRootItem(), "Camera");
  const wxTreeItemId camera = childOf(ap, cameraGroup, "Camera");
  ASSERT_TRUE(camera.IsOk());
  view->OnItemClick(MenuTreeKind::AP, camera);
  EXPECT_EQ(view->GetBox(CXMenuFormView::IDC_MENU_ID)->GetValue(), "MNU_CAMERA_CAMERA");
  EXPECT_EQ(view->PopupPositionOf(MenuTreeKind::AP, camera), 5);
  wxString caption, text;
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    auto* edit = dynamic_cast<CAPEditDlg*>(&d);
    if (edit == nullptr) return static_cast<int>(wxID_CANCEL);
    caption = edit->GetTitle();
    text = edit->GetEdit()->GetValue();
    return static_cast<int>(wxID_OK);
  });
  view->OnCommand(33007);
  EXPECT_EQ(caption, "Image widget style template");
  EXPECT_NE(text.Find("MNU_CAMERA_TAKE_PHOTO"), wxNOT_FOUND) << text;
  EXPECT_FALSE(view->GetDocument()->IsModified());

  // "Messages" under "Main" with the node dialog.
  CXMenuTreeCtrl* main = view->GetTree(MenuTreeKind::Main);
  view->SelectTab(1);
  EXPECT_TRUE(main->IsShown());
  main->SelectItem(main->GetRootItem());
  wxString liveId;
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    auto* node = dynamic_cast<CXMenuNewMenuDlg*>(&d);
    if (node == nullptr) return static_cast<int>(wxID_CANCEL);
    EXPECT_EQ(node->GetTitle(), "Create a new menu node");
    node->GetBox(CXMenuNewMenuDlg::IDC_AP)->SetValue("MAIN");
    node->GetNameBox()->SetValue("Messages");
    liveId = node->GetMenuIdBox()->GetValue();
    return fillNodeDialog(*node, {L"Messages", L"SK_OK", L"SK_OK", L"SK_BACK", L"TXT_MESSAGES", L"MAIN"});
  });
  view->OnCommand(MENUCMD_MAIN_ADD_SUB);
  EXPECT_EQ(liveId, "MNU_MAIN_MESSAGES");
  EXPECT_EQ(treeOf(view, MenuTreeKind::Main), L"Main\n  Phone Book\n  Settings\n  Messages\n");
  EXPECT_TRUE(view->GetDocument()->IsModified());

  // The text ID of "Settings" with Edit.
  main->SelectItem(view->FindByText(MenuTreeKind::Main, "Settings"));
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    auto* info = dynamic_cast<CXMenuMenuDlg*>(&d);
    if (info == nullptr) return static_cast<int>(wxID_CANCEL);
    EXPECT_EQ(info->GetTitle(), "Menu Information");
    EXPECT_EQ(info->GetNameBox()->GetValue(), "Settings");
    EXPECT_EQ(info->GetMenuIdBox()->GetValue(), "MNU_MAIN_SETTINGS");
    // Every node of the example has all three soft keys, so its edit goes
    // through; a middle soft key taken away is refused and the dialog stays.
    EXPECT_EQ(info->GetBox(CXMenuNewMenuDlg::IDC_SKM)->GetValue(), "SK_OK");
    boxes.clear();
    EXPECT_NE(fillNodeDialog(*info, {L"Settings", L"SK_OK", L"", L"SK_BACK", L"TXT_SETUP", L"MAIN"}), wxID_OK);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.empty() ? wxString() : boxes[0].text, "Please fill SKM of menu");
    return fillNodeDialog(*info, {L"Settings", L"SK_OK", L"SK_OK", L"SK_BACK", L"TXT_SETUP", L"MAIN"});
  });
  view->OnCommand(MENUCMD_MAIN_EDIT);
  EXPECT_EQ(view->GetBox(CXMenuFormView::IDC_TEXT_ID)->GetValue(), "TXT_SETUP");

  // "Take Photo" goes from the Camera menu.
  view->SelectTab(0);
  ap->SelectItem(view->FindByText(MenuTreeKind::AP, "Take Photo"));
  answer = wxYES;
  boxes.clear();
  view->OnCommand(MENUCMD_AP_DELETE);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Delete menu?");
  EXPECT_EQ(treeOf(view, MenuTreeKind::AP), L"Applications\n  Camera\n    Camera\n");
  EXPECT_TRUE(saveWindowShot("menu-editor.png", view->GetFrame()));

  pressCtrlS(view);
  EXPECT_FALSE(view->GetDocument()->IsModified());
  GetAPDocManager()->CloseDocuments(true);
  pumpFor(50);

  view = openFromTree(kMenu);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(treeOf(view, MenuTreeKind::Main), L"Main\n  Phone Book\n  Settings\n  Messages\n");
  EXPECT_EQ(treeOf(view, MenuTreeKind::AP), L"Applications\n  Camera\n    Camera\n");
  view->OnItemClick(MenuTreeKind::Main, view->FindByText(MenuTreeKind::Main, "Settings"));
  EXPECT_EQ(view->GetBox(CXMenuFormView::IDC_TEXT_ID)->GetValue(), "TXT_SETUP");
  const fs::path demo = fs::path(plat::toUtf8(solution)).parent_path();
  const std::string file = readAll(demo / "system/global_Res/menu/main_menu.xml");
  EXPECT_NE(file.find("name=\"Messages\""), std::string::npos) << file;
  EXPECT_NE(file.find("name=\"Settings\" skl=\"SK_OK\" skm=\"SK_OK\" skr=\"SK_BACK\" textid=\"TXT_SETUP\""),
            std::string::npos)
      << file;
  EXPECT_NE(file.find("textid=\"TXT_SETUP\""), std::string::npos) << file;
  EXPECT_EQ(file.find("Take Photo"), std::string::npos) << file;
  GetAPDocManager()->CloseDocuments(true);

  // The project's build writes the label header with the new menu.
  GetWorkspaceWnd()->GetTree()->SelectItem(
      GetWorkspaceWnd()->GetTreeWrapper()->GetItemByPath(L"\\Solution\\system\\global"));
  GetMessageWnd()->ClearText();
  wxCommandEvent build(wxEVT_MENU, toWxId(kMenuTreeBuild));
  GetMainFrame()->GetEventHandler()->ProcessEvent(build);
  ASSERT_TRUE(pumpUntil([] { return GetMessageWnd()->GetText().find(L"succeeded !\r\n") != std::wstring::npos; }))
      << plat::toUtf8(GetMessageWnd()->GetText());
  fs::path header;
  for (const auto& e : fs::recursive_directory_iterator(demo)) {
    if (e.path().filename() == "zel_menulabel.h" && e.path().string().find("out_data") != std::string::npos) {
      header = e.path();
    }
  }
  ASSERT_FALSE(header.empty());
  const std::string labels = readAll(header);
  EXPECT_NE(labels.find("MNU_MAIN_MESSAGES"), std::string::npos) << labels;
  EXPECT_EQ(labels.find("MNU_CAMERA_TAKE_PHOTO"), std::string::npos) << labels;
}

// ---- over the spy: what reaches the model ------------------------------------------------------

class MenuEditorSpyTest : public SpyStudioTest {
 protected:
  void TearDown() override {
    if (g_app != nullptr) GetAPDocManager()->CloseDocuments(true);
    SpyStudioTest::TearDown();
  }
  CXMenuFormView* open() {
    openSpy();
    CXMenuDoc* doc = nullptr;
    auto* opened = GetAPDocManager()->OpenResource(solutionFolder() + L"/system/global_Res/menu/main_menu.xml",
                                                   kMenu, static_cast<int>(VKT_CATE_MENU));
    doc = dynamic_cast<CXMenuDoc*>(opened);
    if (doc == nullptr) return nullptr;
    pumpFor(30);
    spy->seen.clear();
    return dynamic_cast<CXMenuFormView*>(doc->GetFirstView());
  }
  std::wstring solutionFolder() const { return plat::fromUtf8(fs::path(plat::toUtf8(solution)).parent_path().string()); }
  std::size_t count(std::uint32_t word) const { return spy->pathsOf(word).size(); }
};

TEST_F(MenuEditorSpyTest, EachTemplateCommandSendsItsStyleAndShowsTheAnswer) {
  ProgramFiles programFiles;
  CXMenuFormView* view = open();
  ASSERT_NE(view, nullptr);
  CXMenuTreeCtrl* ap = view->GetTree(MenuTreeKind::AP);
  const wxTreeItemId camera = childOf(ap, childOf(ap, ap->GetRootItem(), "Camera"), "Camera");
  ASSERT_TRUE(camera.IsOk());
  ap->SelectItem(camera);
  std::vector<std::uint32_t> styles;
  spy->answer = [&styles](const _VKT_CMD_REQUEST& r) -> std::optional<VKT_RESULT> {
    if (r.command == kNodeCode) {
      _VKT_MENU_NODECODE request{};
      std::memcpy(&request, r.args, sizeof request);
      styles.push_back(request.model);
    }
    return std::nullopt;
  };
  std::vector<wxString> captions;
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    captions.push_back(d.GetTitle());
    return static_cast<int>(wxID_OK);
  });
  for (const MenuTemplateStyle& s : MenuTemplateStyles()) view->OnCommand(s.command);
  std::vector<std::uint32_t> expected;
  for (std::uint32_t i = 0; i < 14; ++i) expected.push_back(i);
  EXPECT_EQ(styles, expected);
  ASSERT_EQ(captions.size(), 14u);
  EXPECT_EQ(captions[0], "Text widget style template");
  EXPECT_EQ(captions[13], "Image-Text-Pick-Image-Text widget style template");

  // A menu without entries offers no templates; project mode 2 no popup.
  const wxTreeItemId photo = view->FindByText(MenuTreeKind::AP, "Take Photo");
  EXPECT_EQ(view->PopupPositionOf(MenuTreeKind::AP, photo), 4);
  EXPECT_EQ(view->PopupPositionOf(MenuTreeKind::AP, ap->GetRootItem()), 2);
  view->GetDocument()->Model().SetProjectMode(Side::Delta);
  EXPECT_EQ(view->PopupPositionOf(MenuTreeKind::AP, photo), -1);
}

TEST_F(MenuEditorSpyTest, LockedNodesCopyDragsAndOtherApplicationsAreRefused) {
  CXMenuFormView* view = open();
  ASSERT_NE(view, nullptr);
  CXMenuTreeCtrl* ap = view->GetTree(MenuTreeKind::AP);
  CXMenuTreeCtrl* main = view->GetTree(MenuTreeKind::Main);
  const wxTreeItemId photo = view->FindByText(MenuTreeKind::AP, "Take Photo");

  // Lock acts on the node shown, here the Main Menu's "Settings" while the
  // AP Menu's selection is elsewhere.
  ap->SelectItem(photo);
  const wxTreeItemId settings = view->FindByText(MenuTreeKind::Main, "Settings");
  view->OnItemClick(MenuTreeKind::Main, settings);
  view->GetLockBox()->SetValue(true);
  view->OnLockClicked();
  ASSERT_EQ(count(kLock), 1u);
  EXPECT_TRUE(main->GetCusItemData(settings)->bNoDrag);
  EXPECT_FALSE(ap->GetCusItemData(photo)->bNoDrag);
  EXPECT_FALSE(main->BeginDrag(settings, false));
  main->SelectItem(settings);
  boxes.clear();
  view->OnCommand(MENUCMD_MAIN_DELETE);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Locked menu!");
  EXPECT_EQ(count(kDelete), 0u);

  // A drag with Ctrl held, from the start or pressed on the way, moves nothing.
  const wxTreeItemId phone = view->FindByText(MenuTreeKind::Main, "Phone Book");
  main->SetDragFlags(main->GetDragFlags() | CUS_DRAG_CTRL_COPY);
  EXPECT_FALSE(main->BeginDrag(phone, true));
  ASSERT_TRUE(main->BeginDrag(phone, false));
  EXPECT_FALSE(main->DropOn(settings, true, false).IsOk());
  EXPECT_EQ(count(kMove), 0u);
  EXPECT_EQ(treeOf(view, MenuTreeKind::Main), L"Main\n  Phone Book\n  Settings\n");

  // In the Main Menu tree a plain drop goes to the model.
  ASSERT_TRUE(main->BeginDrag(phone, false));
  EXPECT_TRUE(main->DropOn(settings, false, false).IsOk());
  EXPECT_EQ(count(kMove), 1u);
  EXPECT_EQ(treeOf(view, MenuTreeKind::Main), L"Main\n  Settings\n  Phone Book\n");

  // A node of the AP Menu may not go under a node of another application.
  const wxTreeItemId camera = childOf(ap, childOf(ap, ap->GetRootItem(), "Camera"), "Camera");
  CusTreeCtrlEvent hover(EVT_CUS_TREECTRL_DROP_HOVER);
  hover.SetEventObject(ap);
  hover.dragged = photo;
  ASSERT_TRUE(ap->BeginDrag(photo, false));
  hover.target = camera;  // its parent is the group "Camera": same application
  EXPECT_TRUE(view->OnDropHover(hover));
  ap->CancelDrag();
  ASSERT_TRUE(view->OnBeginDrag([&] {
    CusTreeCtrlEvent begin(EVT_CUS_TREECTRL_BEGIN_DRAG);
    begin.SetEventObject(ap);
    begin.dragged = photo;
    return begin;
  }()));
  CusTreeCtrlEvent drop(EVT_CUS_TREECTRL_END_DRAG);
  drop.SetEventObject(ap);
  drop.item = drop.dragged = photo;
  drop.newParent = childOf(ap, ap->GetRootItem(), "Camera");
  drop.insertAt = CusTreeCtrlEvent::INSERT_FIRST;
  EXPECT_FALSE(view->OnEndDrag(drop));  // the first place under a group
  drop.newParent = ap->GetRootItem();
  drop.insertAt = CusTreeCtrlEvent::INSERT_AFTER;
  drop.target = childOf(ap, ap->GetRootItem(), "Camera");
  EXPECT_FALSE(view->OnEndDrag(drop));  // under "Applications"
  EXPECT_EQ(count(kMove), 1u);

  // Renaming an application to its own name sends nothing.
  ap->SelectItem(childOf(ap, ap->GetRootItem(), "Camera"));
  CWSFrame::SetDialogRunner([](wxDialog& d) {
    auto* input = dynamic_cast<CInputDlg*>(&d);
    if (input == nullptr) return static_cast<int>(wxID_CANCEL);
    EXPECT_FALSE(input->GetOKButton()->IsEnabled());
    input->OnOK();
    return static_cast<int>(wxID_OK);
  });
  view->OnCommand(MENUCMD_AP_RENAME);
  EXPECT_EQ(count(kRenameAP), 0u);
}

// Find Next starts at the selected item and compares it, unless it is the
// item the menu trees' searches found last: that one is stepped over. At
// the end it finds nothing, says nothing and keeps the selection, and the
// same search from there finds nothing again: it never starts again at the
// top. Both trees share the one item found last.
TEST_F(MenuEditorSpyTest, FindNextComparesTheSelectionStopsAtTheEndAndSharesItsLastHit) {
  CXMenuFormView* view = open();
  ASSERT_NE(view, nullptr);
  CXMenuTreeCtrl* ap = view->GetTree(MenuTreeKind::AP);
  CXMenuTreeCtrl* main = view->GetTree(MenuTreeKind::Main);
  const wxTreeItemId group = childOf(ap, ap->GetRootItem(), "Camera");
  const wxTreeItemId camera = childOf(ap, group, "Camera");
  const wxTreeItemId photo = childOf(ap, camera, "Take Photo");
  const wxTreeItemId settings = childOf(main, main->GetRootItem(), "Settings");
  ASSERT_TRUE(photo.IsOk());
  ASSERT_TRUE(settings.IsOk());
  const wxTreeItemId kept;  // the user leaves the selection as it is
  const struct {
    const char* step;
    int tab;
    wxTreeItemId select;
    const char* keyword;
    bool down;
    wxTreeItemId selected;
  } steps[] = {
      {"from the root", 0, ap->GetRootItem(), "camera", true, group},
      {"on from the last hit", 0, kept, "camera", true, camera},
      {"nothing left", 0, kept, "camera", true, camera},
      {"the same search from there", 0, kept, "camera", true, camera},
      {"the other tree's search", 1, settings, "settings", true, settings},
      // The item found last is now the Main Menu's: the selection is compared.
      {"back in the AP tree, up", 0, kept, "camera", false, camera},
      {"up from the last hit", 0, kept, "camera", false, group},
      {"a selected item", 0, photo, "photo", true, photo},
      {"nothing after it", 0, kept, "photo", true, photo},
  };
  boxes.clear();
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    view->SelectTab(s.tab);
    CXMenuTreeCtrl* tree = s.tab == 0 ? ap : main;
    if (s.select.IsOk()) tree->SelectItem(s.select);
    EXPECT_EQ(view->Find(s.keyword, false, false, s.down), 1);
    EXPECT_EQ(tree->GetItemText(tree->GetSelection()), tree->GetItemText(s.selected));
    EXPECT_TRUE(tree->GetSelection() == s.selected);
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(MenuEditorSpyTest, AFailedEditOrGroupDeleteIsReportedAndStops) {
  CXMenuFormView* view = open();
  ASSERT_NE(view, nullptr);
  CXMenuTreeCtrl* main = view->GetTree(MenuTreeKind::Main);
  CXMenuTreeCtrl* ap = view->GetTree(MenuTreeKind::AP);
  constexpr std::uint32_t kUpdateSKL = 0x05060006;
  spy->answer = [](const _VKT_CMD_REQUEST& r) -> std::optional<VKT_RESULT> {
    if (r.command == kUpdateSKL || r.command == kDelete) return VKT_ERR_UNSUCCESSFUL;
    return std::nullopt;
  };

  // The updates stop at the refused one; the item and the boxes show what
  // the model holds.
  const wxTreeItemId phone = view->FindByText(MenuTreeKind::Main, "Phone Book");
  main->SelectItem(phone);
  CWSFrame::SetDialogRunner([](wxDialog& d) {
    auto* info = dynamic_cast<CXMenuMenuDlg*>(&d);
    if (info == nullptr) return static_cast<int>(wxID_CANCEL);
    return fillNodeDialog(*info, {L"Phones", L"SK_BACK", L"SK_OK", L"SK_OK", L"TXT_PHONES", L"MAIN"});
  });
  boxes.clear();
  view->OnCommand(MENUCMD_MAIN_EDIT);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Update menu failed !");
  EXPECT_EQ(count(0x05060005), 1u);
  EXPECT_EQ(count(0x05060009), 0u);
  EXPECT_EQ(main->GetItemText(phone), "Phones");
  EXPECT_EQ(view->GetBox(CXMenuFormView::IDC_SKL)->GetValue(), "SK_OK");
  EXPECT_EQ(view->GetBox(CXMenuFormView::IDC_TEXT_ID)->GetValue(), "TXT_PHONE_BOOK");

  // A group whose node the model keeps stays, and the loop ends.
  const wxTreeItemId group = childOf(ap, ap->GetRootItem(), "Camera");
  ap->SelectItem(group);
  answer = wxYES;
  boxes.clear();
  view->OnCommand(MENUCMD_AP_DELETE_GROUP);
  EXPECT_EQ(count(kDelete), 1u);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Delete menu group?");
  EXPECT_EQ(boxes[1].text, "Delete menu failed: Camera");
  EXPECT_EQ(treeOf(view, MenuTreeKind::AP), L"Applications\n  Camera\n    Camera\n      Take Photo\n");
}

TEST_F(MenuEditorSpyTest, MenuSettingEditsTheSoftKeysFromTheCategoryNode) {
  openSpy();
  const wxTreeItemId cate = tree()->GetItemByPath(kMenuCate);
  ASSERT_TRUE(cate.IsOk());
  int openedEditors = 0;
  // The Softkey Editor as the user fills it.
  auto editorStep = [&](CXMenuSKEditDlg& editor) {
    ++openedEditors;
    if (openedEditors == 1) {
      // A name of another row is refused and keeps the editor open.
      ControlOf<wxTextCtrl>(editor, CXMenuSKEditDlg::IDC_NAME)->SetValue("SK_BACK");
      editor.OnOK();
      EXPECT_EQ(editor.GetFinishCode(), 0);
      EXPECT_EQ(boxes.back().text, "Existed Name!");
    }
    ControlOf<wxTextCtrl>(editor, CXMenuSKEditDlg::IDC_NAME)->SetValue("SK_MENU");
    ControlOf<wxTextCtrl>(editor, CXMenuSKEditDlg::IDC_VALUE)->SetValue("3");
    editor.OnOK();
    return editor.GetFinishCode();
  };
  auto settingStep = [&](CXMenuSettingDlg& setting) {
    EXPECT_EQ(setting.GetTitle(), "Menu Setting");
    EXPECT_EQ(setting.GetList()->GetItemCount(), 2);
    EXPECT_FALSE(setting.GetOKButton()->IsEnabled());
    setting.OnAdd(true);  // no row clicked: the second place
    EXPECT_TRUE(setting.GetOKButton()->IsEnabled());
    std::vector<std::wstring> names;
    for (const SoftKeyRow& r : setting.Rows()) names.push_back(r.name);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"SK_OK", L"SK_MENU", L"SK_BACK"}));
    setting.OnDrop(2, 0);
    EXPECT_EQ(setting.Rows()[0].name, L"SK_BACK");
    // A refused list is reported and the dialog stays.
    spy->answer = [](const _VKT_CMD_REQUEST& r) -> std::optional<VKT_RESULT> {
      if (r.command == kSetSoftKeys) return VKT_ERR_UNSUCCESSFUL;
      return std::nullopt;
    };
    boxes.clear();
    setting.OnOK();
    EXPECT_EQ(setting.GetFinishCode(), 0);
    EXPECT_EQ(boxes.size(), 1u);
    spy->answer = {};
    setting.OnOK();
    return setting.GetFinishCode();
  };
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    if (auto* editor = dynamic_cast<CXMenuSKEditDlg*>(&d)) return editorStep(*editor);
    if (auto* setting = dynamic_cast<CXMenuSettingDlg*>(&d)) return settingStep(*setting);
    return static_cast<int>(wxID_CANCEL);
  });
  // "Open" of the category's popup menu.
  ws()->GetTree()->SelectItem(cate);
  ws()->OnTreeCommand(WSCMD_OPEN_MENU);
  EXPECT_EQ(count(kSetSoftKeys), 2u);
  std::vector<_VKT_MENU_SKINFO> stored;
  ASSERT_EQ(MenuCate_getSKFunList(Solution_rootNode(spy), kMenuCate, stored), VKT_SUCCESS);
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(plat::fromField(stored[0].name, 256), L"SK_BACK");
  EXPECT_EQ(plat::fromField(stored[2].value, 256), L"3");
}

}  // namespace
