// Deleting what a customer project customizes, and changing the ID of a
// base record it customizes, as a user does it on a copy of the example: a
// click on the record in the editor's Default list and the Delete key, the
// list's own menu on its root, the Rename button, keys in the ID box, the
// workspace tree's Delete. A base record, item or string table that a
// customer project customizes stays, a box and the message pane say why
// (the record, the customer project, the way to let go), the editor's list
// and every file stay as they were, also after Save Solution; the customer
// project's item's own Delete in the tree is the way that lets a base item
// go. What nobody customizes still goes or takes its new ID, and a default project's
// category or the global project's string table goes with the customer
// groups' ones over it. A record's file that another record still names
// stays when the record goes, and the pane says which record keeps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <wx/dataview.h>
#include <wx/uiaction.h>

#include "client/client.h"
#include "menu_choice.h"
#include "platform/text.h"
#include "real_input.h"
#include "record_rows.h"
#include "studio_fixture.h"
#include "support/record_edits.h"
#include "support/solution_dir.h"
#include "ui/controls/input_dlg.h"
#include "ui/editors/media/xmedia_doc.h"
#include "ui/editors/media/xmedia_form_view.h"
#include "ui/editors/vdd/source_form_view.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ws_popup.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;
namespace fs = std::filesystem;

using FileBytes = std::map<std::string, std::string>;

const std::wstring kImage = L"\\Solution\\default\\Common\\image\\image_list";
const std::wstring kTheme = L"\\Solution\\default\\Common\\theme\\rs_list";
const std::wstring kVdd = L"\\Solution\\default\\Common\\vdd\\vdf_list";

class CustomizedDeleteWindowTest : public ExampleStudioTest {
 protected:
  FileBytes files() const {
    return vkt_test::treeContents(plat::fromUtf8(fs::path(plat::toUtf8(solution)).parent_path().string()));
  }
  static std::vector<std::string> changed(const FileBytes& before, const FileBytes& after) {
    return vkt_test::changedContents(before, after);
  }
  // The customer group "Silver" with its project Common, made through the
  // commands of Add Theme (Customization) and Add AP (Customization) and
  // saved, its editors' change of RS_DEMO_MAIN and VDD_DEMO_MAIN saved too;
  // the copy opened again.
  void addSilver() {
    makeSilver();
    vkt_test::customizeExampleSources(GetSolutionHandle(), L"Silver", L"SILVER_OPTION");
    reopen();
  }
  // The same group as Add AP (Customization) made it: it customizes nothing.
  void makeSilver() {
    CXResBase* root = Solution_rootNode(GetSolutionHandle());
    ASSERT_EQ(Solution_newItem(root, L"Silver"), VKT_SUCCESS);
    ASSERT_EQ(ResGroup_NewCustomizationAP(root, L"\\Solution\\Silver", L"Common"), VKT_SUCCESS);
    ASSERT_EQ(Solution_saveAll(root), VKT_SUCCESS);
    reopen();
  }
  // The tree's Delete of the selected default item rs_list.
  void deleteBaseTheme() {
    GetWorkspaceWnd()->GetTree()->SelectItem(FindWorkspaceItem(kTheme));
    pumpFor(20);
    GetWorkspaceWnd()->OnTreeCommand(WSCMD_DELETE);
    pumpFor(50);
  }
  // The item's editor, opened from the workspace tree; its view.
  template <class View>
  static View* openEditor(const std::wstring& node) {
    const wxTreeItemId item = FindWorkspaceItem(node);
    if (!item.IsOk() || GetWorkspaceWnd()->OnAPOpenNode(item) != 1) return nullptr;
    View* view = nullptr;
    pumpUntil(
        [&] {
          for (wxDocument* d : GetAPDocManager()->GetDocumentsVector())
            if (auto* ap = dynamic_cast<CAPDoc*>(d); ap != nullptr && ap->GetNodePath() == node)
              view = dynamic_cast<View*>(ap->GetFirstView());
          return view != nullptr;
        },
        5000);
    if (view != nullptr) wxGetTopLevelParent(view->GetFrame())->Raise();
    pumpFor(100);
    return view;
  }
  // The record names of a list, in its order.
  static std::vector<std::wstring> namesOf(CDeltaTreeList* list) {
    std::vector<std::wstring> names;
    CCusTreeListCtrl* tree = list->GetTreeCtrl();
    for (wxTreeListItem i = tree->GetNextTreeItem(list->GetRoot(), true); i.IsOk(); i = tree->GetNextTreeItem(i, true))
      names.push_back(tree->GetItemText(i).ToStdWstring());
    return names;
  }
  // A left click with the pointer on the row of `name`.
  static void clickRow(CDeltaTreeList* list, const wxString& name) { ClickRecordRow(list, name); }
  // The same, then the Delete key.
  static void clickAndDelete(CDeltaTreeList* list, const wxString& name) {
    clickRow(list, name);
    wxUIActionSimulator().Char(WXK_DELETE);
    pumpFor(150);
  }
  // The shown button labelled `label` below `window`; null when none.
  static wxButton* buttonOf(wxWindow* window, const wxString& label) {
    if (auto* button = dynamic_cast<wxButton*>(window); button && button->IsShown() && button->GetLabel() == label)
      return button;
    for (wxWindow* child : window->GetChildren())
      if (wxButton* found = buttonOf(child, label)) return found;
    return nullptr;
  }
  // The one box of a refused delete, and the pane's line of the same text.
  void expectRefused(const std::wstring& says) {
    ASSERT_EQ(boxes.size(), 1u) << (boxes.empty() ? std::string() : boxes.back().text.ToStdString());
    EXPECT_EQ(boxes[0].caption, "Warning");
    EXPECT_NE(boxes[0].text.ToStdWstring().find(says), std::wstring::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.ToStdWstring().find(L"Remove those customizations first"), std::wstring::npos);
    EXPECT_NE(GetMessageWnd()->GetText().find(boxes[0].text.ToStdWstring() + L"\r\n"), std::wstring::npos)
        << plat::toUtf8(GetMessageWnd()->GetText());
  }
};

// The road: IMG_BUSY, which Gold switches off, in default's image
// editor; then the whole list through the menu on its root; then IMG_SETUP,
// which nobody customizes, goes and is saved.
TEST_F(CustomizedDeleteWindowTest, TheImageEditorKeepsACustomizedRecordAndSaysWhy) {
  const FileBytes before = files();
  auto* view = openEditor<CXMediaFormView>(kImage);
  ASSERT_NE(view, nullptr);
  CDeltaTreeList* list = view->GetList(MEDIA_TAB_DEFAULT);
  const std::vector<std::wstring> shown = namesOf(list);
  GetMessageWnd()->ClearText();
  answer = wxYES;
  clickAndDelete(list, "IMG_BUSY");
  expectRefused(
      L"Cannot delete the record IMG_BUSY of image_list: the customer project(s) Gold\\Common customize "
      L"it, and would no longer find its base record.");
  EXPECT_EQ(namesOf(list), shown);
  EXPECT_FALSE(view->GetDocument()->IsModified());

  // Delete on the list's root takes every record: IMG_LOGO and IMG_BUSY are
  // Gold's, so none goes.
  boxes.clear();
  GetMessageWnd()->ClearText();
  list->GetTreeCtrl()->UnselectAll();
  list->GetTreeCtrl()->Select(list->GetRoot());
  {
    MenuChoice popup(ID_DELTALIST_DELETE);
    list->HandleRightClick(list->GetRoot());
  }
  expectRefused(L"Cannot delete the records IMG_BUSY, IMG_LOGO of image_list");
  EXPECT_EQ(namesOf(list), shown);
  EXPECT_FALSE(view->GetDocument()->IsModified());
  g_app->OnSaveSolution();
  EXPECT_EQ(changed(before, files()), std::vector<std::string>{});

  // A record nobody customizes goes, asked as ever, and is saved (its
  // picture with it).
  boxes.clear();
  clickAndDelete(list, "IMG_SETUP");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Delete the 1 item(s)?");
  EXPECT_FALSE(list->FindItem("IMG_SETUP", true).IsOk());
  g_app->OnSaveSolution();
  EXPECT_EQ(changed(before, files()), (std::vector<std::string>{"default/Common/project/image/image_list.xml",
                                                                "default/Common_Res/image/INSTALL/setup.png"}));
}

// One kind over: the theme and view-definition editors, over records a
// customer group Silver changes.
TEST_F(CustomizedDeleteWindowTest, TheThemeAndViewDefinitionEditorsKeepACustomizedRecord) {
  addSilver();
  const FileBytes before = files();
  struct Case {
    std::wstring item;
    const wchar_t* record;
    std::wstring says;
  } cases[] = {
      {kTheme, L"RS_DEMO_MAIN",
       L"Cannot delete the record RS_DEMO_MAIN of rs_list: the customer project(s) Silver\\Common customize it"},
      {kVdd, L"VDD_DEMO_MAIN",
       L"Cannot delete the record VDD_DEMO_MAIN of vdf_list: the customer project(s) Silver\\Common customize it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::toUtf8(c.item));
    auto* view = openEditor<CSourceFormView>(c.item);
    ASSERT_NE(view, nullptr);
    CDeltaTreeList* list = view->GetList(CSourceFormView::LIST_BASE);
    const std::vector<std::wstring> shown = namesOf(list);
    boxes.clear();
    GetMessageWnd()->ClearText();
    answer = wxYES;
    clickAndDelete(list, c.record);
    expectRefused(c.says);
    EXPECT_EQ(namesOf(list), shown);
    EXPECT_FALSE(view->GetDocument()->IsModified());
    GetAPDocManager()->CloseDocuments(true);
  }
  g_app->OnSaveSolution();
  EXPECT_EQ(changed(before, files()), std::vector<std::string>{});
}

// The workspace's Delete of the base view-definition item, which Silver
// customizes, is refused with the model's line (the tree's menu greys it:
// a base item of these kinds goes with its category); one level up, Delete
// on default's image category in the tree takes Gold's and Silver's with
// it, and the solution opens again without a customization that lost its
// base.
TEST_F(CustomizedDeleteWindowTest, TheTreeKeepsACustomizedItemAndDeletesTheCategoryWithItsCustomizations) {
  addSilver();
  const FileBytes before = files();
  GetMessageWnd()->ClearText();
  CWSFrame* ws = GetWorkspaceWnd();
  ws->GetTree()->SelectItem(FindWorkspaceItem(kVdd));
  pumpFor(20);
  answer = wxYES;
  ws->OnTreeCommand(WSCMD_DELETE);
  pumpFor(50);
  EXPECT_TRUE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(kVdd));
  EXPECT_NE(GetMessageWnd()->GetText().find(L"[::Solution::default::Common::vdd] [Error]: Cannot delete vdf_list: the "
                                            L"customer project(s) Silver\\Common customize it"),
            std::wstring::npos)
      << plat::toUtf8(GetMessageWnd()->GetText());
  std::vector<std::string> seen;
  for (const Box& box : boxes) seen.push_back(box.text.ToStdString());
  // The box says why, as the pane does.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "Delete vdf_list ?");
  EXPECT_EQ(seen[1].rfind("Can not delete resource!\n\n[::Solution::default::Common::vdd] [Error]: Cannot delete "
                          "vdf_list: the customer project(s) Silver\\Common customize it",
                          0),
            0u)
      << seen[1];
  g_app->OnSaveSolution();
  EXPECT_EQ(changed(before, files()), std::vector<std::string>{});

  ChooseFromTreeMenu(ws->GetTree(), FindWorkspaceItem(L"\\Solution\\default\\Common\\image"), "Delete");
  pumpFor(200);
  EXPECT_FALSE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(L"\\Solution\\default\\Common\\image"));
  EXPECT_FALSE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(L"\\Solution\\Gold\\Common\\image"));
  EXPECT_FALSE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(L"\\Solution\\Silver\\Common\\image"));
  g_app->OnSaveSolution();
  const FileBytes after = files();
  EXPECT_EQ(after.count("Gold/Common/project/image/image_list.xml"), 0u);
  EXPECT_EQ(after.count("Silver/Common/project/image/image_list.xml"), 0u);
  EXPECT_EQ(after.count("default/Common/project/image/image_list.xml"), 0u);
  reopen();
  EXPECT_EQ(GetMessageWnd()->GetText().find(L"[Error]"), std::wstring::npos)
      << plat::toUtf8(GetMessageWnd()->GetText());
}

// Delete on default's image category, chosen from its menu: the question
// keeps its words and names Gold, whose customizations of the category go
// with it, and Gold's customize files; No keeps every node, and every file
// byte for byte, also after Save Solution.
TEST_F(CustomizedDeleteWindowTest, TheCategoryDeleteNamesTheCustomerProjectsWhoseCustomizationsGoWithIt) {
  const FileBytes before = files();
  const std::wstring demo = solution.substr(0, solution.rfind(L'/'));
  boxes.clear();
  answer = wxNO;
  ChooseFromTreeMenu(GetWorkspaceWnd()->GetTree(), FindWorkspaceItem(L"\\Solution\\default\\Common\\image"), "Delete");
  pumpFor(200);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Confirm");
  EXPECT_EQ(boxes[0].text.ToStdWstring(),
            L"Delete Image ?\n\nThis also deletes the customizations of Image in the customer project(s) over it, "
            L"with their customize files: Gold\\Common (" +
                demo + L"/Gold/Common/project/Images.xml, " + demo + L"/Gold/Common/project/image/image_list.xml).");
  for (const wchar_t* node : {L"\\Solution\\default\\Common\\image", L"\\Solution\\Gold\\Common\\image",
                              L"\\Solution\\Gold\\Common\\image\\image_list"})
    EXPECT_TRUE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(node)) << plat::toUtf8(node);
  EXPECT_EQ(changed(before, files()), std::vector<std::string>{});
  g_app->OnSaveSolution();
  EXPECT_EQ(changed(before, files()), std::vector<std::string>{});
}

// The way the refusal of a base item's delete names: Silver changes
// rs_list, so the tree's Delete of default's rs_list is refused with the
// model's line naming Silver and its item's Delete, and no file changes. A
// right click on Silver's rs_list, Delete and Yes (the question says what
// goes) take Silver's customizations; then default's rs_list goes, and the
// view of it that Gold's category shows leaves the tree too. After Save
// Solution and a reopen nothing of rs_list is left and no line says an
// error.
TEST_F(CustomizedDeleteWindowTest, ACustomerItemsDeleteTakesItsCustomizationsAndThenTheBaseItemGoes) {
  addSilver();
  const FileBytes before = files();
  const std::wstring silver = L"\\Solution\\Silver\\Common\\theme\\rs_list";
  const std::wstring gold = L"\\Solution\\Gold\\Common\\theme\\rs_list";
  CWSFrame* ws = GetWorkspaceWnd();
  ASSERT_TRUE(ws->GetTreeWrapper()->HasNode(gold));
  GetMessageWnd()->ClearText();
  boxes.clear();
  answer = wxYES;
  deleteBaseTheme();
  EXPECT_TRUE(ws->GetTreeWrapper()->HasNode(kTheme));
  EXPECT_TRUE(ws->GetTreeWrapper()->HasNode(silver));
  for (const std::wstring part :
       {L"[Error]: Cannot delete rs_list: the customer project(s) Silver\\Common customize it",
        L"Remove those customizations first: delete rs_list of those customer projects in the workspace tree (its "
        L"Delete takes their customizations"}) {
    EXPECT_NE(GetMessageWnd()->GetText().find(part), std::wstring::npos) << plat::toUtf8(GetMessageWnd()->GetText());
  }
  g_app->OnSaveSolution();
  EXPECT_EQ(changed(before, files()), std::vector<std::string>{});

  boxes.clear();
  ChooseFromTreeMenu(ws->GetTree(), FindWorkspaceItem(silver), "Delete");
  pumpFor(200);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "Delete rs_list ?\n\nThis deletes the customizations of rs_list in Silver\\Common (its customize file); "
            "the base project's item stays.");
  // Silver shows default's rs_list again, at once.
  ASSERT_TRUE(ws->GetTreeWrapper()->HasNode(silver));
  EXPECT_EQ(ws->GetTreeWrapper()->GetNode(silver)->state, 1u);
  EXPECT_EQ(files().count("Silver/Common/project/theme/rs_list.xml"), 0u);

  GetMessageWnd()->ClearText();
  deleteBaseTheme();
  EXPECT_FALSE(ws->GetTreeWrapper()->HasNode(kTheme));
  EXPECT_FALSE(ws->GetTreeWrapper()->HasNode(gold));
  EXPECT_FALSE(ws->GetTreeWrapper()->HasNode(silver));
  EXPECT_EQ(GetMessageWnd()->GetText().find(L"[Error]"), std::wstring::npos)
      << plat::toUtf8(GetMessageWnd()->GetText());
  g_app->OnSaveSolution();
  const FileBytes after = files();
  EXPECT_EQ(after.count("default/Common/project/theme/rs_list.xml"), 0u);
  EXPECT_EQ(after.at("Silver/Common/project/Themes.xml").find("rs_list"), std::string::npos);
  reopen();
  EXPECT_EQ(GetMessageWnd()->GetText().find(L"[Error]"), std::wstring::npos)
      << plat::toUtf8(GetMessageWnd()->GetText());
  for (const std::wstring& node : {kTheme, silver, gold})
    EXPECT_FALSE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(node)) << plat::toUtf8(node);
}

// Silver's rs_list customizes nothing in the model, but its open editor
// holds changes not saved yet: the tree's Delete of default's rs_list asks
// to save them first. Cancel keeps everything (both items, the editor and
// its changes, every file); No drops them, and both items go.
TEST_F(CustomizedDeleteWindowTest, AnEditorOfACustomerItemWithUnsavedChangesAsksBeforeTheBaseItemGoes) {
  makeSilver();
  const std::wstring silver = L"\\Solution\\Silver\\Common\\theme\\rs_list";
  const FileBytes before = files();
  auto* view = openEditor<CSourceFormView>(silver);
  ASSERT_NE(view, nullptr);
  view->GetDocument()->Modify(true);
  int saveAnswer = wxCANCEL;
  SetMessageBoxHandler([&](const wxString& text, const wxString& caption, long) {
    boxes.push_back({text, caption});
    return text.StartsWith("Do you want to save changes") ? saveAnswer : static_cast<int>(wxYES);
  });
  boxes.clear();
  deleteBaseTheme();
  std::vector<std::string> seen;
  for (const Box& box : boxes) seen.push_back(box.text.ToStdString());
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "Delete rs_list ?");
  EXPECT_EQ(seen[1].rfind("Do you want to save changes to rs_list", 0), 0u) << seen[1];
  for (const std::wstring& node : {kTheme, silver}) EXPECT_TRUE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(node));
  EXPECT_TRUE(view->GetDocument()->IsModified());
  EXPECT_EQ(changed(before, files()), std::vector<std::string>{});

  saveAnswer = wxNO;
  deleteBaseTheme();
  for (const std::wstring& node : {kTheme, silver}) EXPECT_FALSE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(node));
  for (wxDocument* doc : GetAPDocManager()->GetDocumentsVector())
    EXPECT_NE(dynamic_cast<CAPDoc*>(doc)->GetNodePath(), silver);
  EXPECT_EQ(files().count("Silver/Common/project/theme/rs_list.xml"), 0u);
}

// The view-definition editor's Rename on VDD_DEMO_MAIN, which Silver
// changes: refused before the new ID is asked for, with the box and the
// pane's line; the ID box, the list and every file stay. One project over,
// the global project's VDD_DEMO_MAIN, which no customer project customizes,
// takes the ID typed into the dialog and is saved under it.
TEST_F(CustomizedDeleteWindowTest, TheViewDefinitionEditorKeepsTheIdOfACustomizedRecord) {
  addSilver();
  const FileBytes before = files();
  int asked = 0;
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    ++asked;
    auto* input = dynamic_cast<CInputDlg*>(&d);
    if (input == nullptr) return static_cast<int>(wxID_CANCEL);
    return RunModalWith(*input, [input] {
      ASSERT_TRUE(FocusWindow(input->GetEdit()));
      wxUIActionSimulator keys;
      keys.Text("VDD_DEMO_HOME");
      keys.Char(WXK_RETURN);
    });
  });
  auto* view = openEditor<CSourceFormView>(kVdd);
  ASSERT_NE(view, nullptr);
  CDeltaTreeList* list = view->GetList(CSourceFormView::LIST_BASE);
  const std::vector<std::wstring> shown = namesOf(list);
  clickRow(list, "VDD_DEMO_MAIN");
  ASSERT_EQ(view->ShownId(), L"VDD_DEMO_MAIN");
  boxes.clear();
  GetMessageWnd()->ClearText();
  ClickWithPointer(buttonOf(view->GetFrame(), "Rename"));
  expectRefused(
      L"Cannot rename the record VDD_DEMO_MAIN of vdf_list: the customer project(s) Silver\\Common customize it, and "
      L"would no longer find its base record.");
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(view->GetIdEdit()->GetValue(), "VDD_DEMO_MAIN");
  EXPECT_EQ(namesOf(list), shown);
  EXPECT_FALSE(view->GetDocument()->IsModified());
  g_app->OnSaveSolution();
  EXPECT_EQ(changed(before, files()), std::vector<std::string>{});
  GetAPDocManager()->CloseDocuments(true);

  view = openEditor<CSourceFormView>(L"\\Solution\\system\\global\\vdd\\vdf_list");
  ASSERT_NE(view, nullptr);
  list = view->GetList(CSourceFormView::LIST_BASE);
  clickRow(list, "VDD_DEMO_MAIN");
  boxes.clear();
  ClickWithPointer(buttonOf(view->GetFrame(), "Rename"));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  EXPECT_EQ(view->ShownId(), L"VDD_DEMO_HOME");
  EXPECT_TRUE(list->FindItem("VDD_DEMO_HOME", true).IsOk());
  g_app->OnSaveSolution();
  const FileBytes after = files();
  EXPECT_EQ(changed(before, after), std::vector<std::string>{"system/global_Res/vdd/vdf_list.xml"});
  EXPECT_NE(after.at("system/global_Res/vdd/vdf_list.xml").find("<id>VDD_DEMO_HOME</id>"), std::string::npos);
}

// The image and melody editors give no road to a record's ID: on IMG_BUSY
// and MELODY_HELLO, which Gold customizes, keys typed into the ID box change
// nothing, the Rename button stays hidden, and Save Solution writes nothing.
TEST_F(CustomizedDeleteWindowTest, TheImageAndMelodyEditorsChangeNoId) {
  const FileBytes before = files();
  struct Case {
    std::wstring item;
    const char* record;
  } cases[] = {{kImage, "IMG_BUSY"}, {L"\\Solution\\default\\Common\\melody\\melody_list", "MELODY_HELLO"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    auto* view = openEditor<CXMediaFormView>(c.item);
    ASSERT_NE(view, nullptr);
    CDeltaTreeList* list = view->GetList(MEDIA_TAB_DEFAULT);
    const std::vector<std::wstring> shown = namesOf(list);
    clickRow(list, c.record);
    auto* id = dynamic_cast<wxTextCtrl*>(view->GetControl(MC_ID));
    ASSERT_NE(id, nullptr);
    ASSERT_EQ(id->GetValue(), c.record);
    ClickWithPointer(id);
    wxUIActionSimulator keys;
    keys.Char(WXK_END);
    keys.Text("_IDLE");
    keys.Char(WXK_RETURN);
    keys.Char(WXK_TAB);
    pumpFor(150);
    EXPECT_EQ(id->GetValue(), c.record);
    EXPECT_FALSE(view->GetControl(MC_RENAME)->IsShown());
    EXPECT_EQ(namesOf(list), shown);
    EXPECT_FALSE(view->GetDocument()->IsModified());
    GetAPDocManager()->CloseDocuments(true);
  }
  g_app->OnSaveSolution();
  EXPECT_EQ(changed(before, files()), std::vector<std::string>{});
}

// The workspace tree's Delete of the global project's string table ENGLISH
// once default\Common and Gold\Common have a category of strings (Gold
// customizes every table of it): the table goes from every project, Gold's
// first, so the model takes default's after it; only the project without
// a category of strings says it has no such table, and the solution opens
// again without an error line.
TEST_F(CustomizedDeleteWindowTest, TheGlobalStringTablesDeleteTakesTheCustomerTablesFirst) {
  CXResBase* root = Solution_rootNode(GetSolutionHandle());
  _VKT_NODE_INFO info{};
  ASSERT_EQ(Project_CreateCate(GetSolutionHandle(), L"\\Solution\\default\\Common", L"lang", info), VKT_SUCCESS);
  ASSERT_EQ(Project_CreateCate(GetSolutionHandle(), L"\\Solution\\Gold\\Common", L"lang", info), VKT_SUCCESS);
  ASSERT_EQ(Solution_saveAll(root), VKT_SUCCESS);
  reopen();
  const std::vector<std::wstring> tables = {L"\\Solution\\system\\global\\lang\\ENGLISH",
                                            L"\\Solution\\default\\Common\\lang\\ENGLISH",
                                            L"\\Solution\\Gold\\Common\\lang\\ENGLISH"};
  for (const std::wstring& table : tables) ASSERT_TRUE(FindWorkspaceItem(table).IsOk()) << plat::toUtf8(table);
  boxes.clear();
  GetMessageWnd()->ClearText();
  answer = wxYES;
  ChooseFromTreeMenu(GetWorkspaceWnd()->GetTree(), FindWorkspaceItem(tables[0]), "Delete");
  pumpFor(200);
  for (const std::wstring& table : tables)
    EXPECT_FALSE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(table)) << plat::toUtf8(table);
  std::vector<std::string> seen;
  for (const Box& box : boxes) seen.push_back(box.text.ToStdString());
  EXPECT_EQ(seen, (std::vector<std::string>{"Delete ENGLISH ?", "Deleate String-Table ENGLISH in Phone project."}));
  EXPECT_EQ(GetMessageWnd()->GetText().find(L"[Error]"), std::wstring::npos)
      << plat::toUtf8(GetMessageWnd()->GetText());
  g_app->OnSaveSolution();
  const FileBytes after = files();
  EXPECT_EQ(after.count("default/Common/project/lang/ENGLISH.xml"), 0u);
  EXPECT_EQ(after.count("Gold/Common/project/lang/ENGLISH.xml"), 0u);
  reopen();
  EXPECT_EQ(GetMessageWnd()->GetText().find(L"[Error]"), std::wstring::npos)
      << plat::toUtf8(GetMessageWnd()->GetText());
}

// The view-definition editor's Delete of default's VDD_DEMO_MAIN, whose
// source the global project's record of that ID names too: a click on the
// record, the Delete key, Yes and Ctrl+S take the record, the source stays
// byte for byte and the pane says which record keeps it; after a reopen the
// global project's editor shows the whole source on its Code page.
TEST_F(CustomizedDeleteWindowTest, TheViewDefinitionEditorsDeleteKeepsASourceAnotherRecordNames) {
  const std::wstring source = plat::fromUtf8(
      (fs::path(plat::toUtf8(solution)).parent_path() / "system/global_Res/vdf/main/demo_main.vdf").string());
  std::string bytes;
  ASSERT_TRUE(plat::readFile(source, bytes));
  auto* view = openEditor<CSourceFormView>(kVdd);
  ASSERT_NE(view, nullptr);
  CDeltaTreeList* list = view->GetList(CSourceFormView::LIST_BASE);
  boxes.clear();
  GetMessageWnd()->ClearText();
  answer = wxYES;
  clickAndDelete(list, "VDD_DEMO_MAIN");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Delete 1 ?");
  EXPECT_FALSE(list->FindItem("VDD_DEMO_MAIN", true).IsOk());
  ASSERT_TRUE(view->GetDocument()->IsModified());
  wxUIActionSimulator().Char('s', wxMOD_CONTROL);
  EXPECT_TRUE(pumpUntil([&] { return !view->GetDocument()->IsModified(); }, 3000));
  std::string after;
  ASSERT_TRUE(plat::readFile(source, after));
  EXPECT_EQ(after, bytes);
  EXPECT_NE(
      GetMessageWnd()->GetText().find(L"The file " + source +
                                      L" stays: the record VDD_DEMO_MAIN of \\Solution\\system\\global\\vdd\\vdf_list "
                                      L"still names it.\r\n"),
      std::wstring::npos)
      << plat::toUtf8(GetMessageWnd()->GetText());
  EXPECT_EQ(files().at("default/Common/project/vdd/vdf_list.xml").find("VDD_DEMO_MAIN"), std::string::npos);

  reopen();
  view = openEditor<CSourceFormView>(L"\\Solution\\system\\global\\vdd\\vdf_list");
  ASSERT_NE(view, nullptr);
  clickRow(view->GetList(CSourceFormView::LIST_BASE), "VDD_DEMO_MAIN");
  ASSERT_EQ(view->ShownId(), L"VDD_DEMO_MAIN");
  EXPECT_EQ(view->GetCodePage()->GetText().ToStdString(), bytes);
}

}  // namespace
