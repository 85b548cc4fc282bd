// Every editor of the studio (the first record of its record list shown),
// the dialogs the workspace opens for its nodes, the new-resource dialogs
// and the shell's project dialogs as a user sees them on a small screen:
// with a copy of the example open, each screen, and each of its tabs, is
// looked at in its default size and at 900 x 600, and nothing on it may be
// cut. A label, check box, radio button or button whose text needs more
// room than it was given, a choice that shows its text cut, a spin control
// without room for its buttons, a list, tree or grid too low to pick from, a
// column narrower than its header: each is a fault named with the screen and
// the size. Each screen leaves one picture per size and tab in the
// screenshots folder ("fit-<screen>-<size>.png",
// "fit-<screen>-tab-<tab>-<size>.png").
//
// The editors are walked by the kind rows the studio registers its editors
// from, the dialogs of the workspace's nodes and the new-resource dialogs by
// what the editor registry holds, so a new kind or dialog is looked at
// without an edit here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dataview.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "client/client.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "studio_fixture.h"
#include "ui/controls/delta_tree_list.h"
#include "ui/controls/input_dlg.h"
#include "ui/editors/lang/xlang_layout_dlg.h"
#include "ui/editors/media/xmedia_form_view.h"
#include "ui/logic/category_kinds.h"
#include "ui/logic/doc_rules.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/workspace_tree.h"
#include "ui/logic/ws_popup.h"
#include "ui/shell/about_dlg.h"
#include "ui/shell/editor_registry.h"
#include "ui/shell/export_prj_dlg.h"
#include "ui/shell/new_delta_dlg.h"
#include "ui/shell/new_res_dlg.h"
#include "layout_faults.h"
#include "spy_solution.h"
#include "window_shot.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;

class LayoutFitTest : public ExampleWalkTest {
 protected:
  void look(const std::string& screen, const std::string& size, wxWindow* checked, wxWindow* shown) {
    lookAtScreen(screen, size, checked, shown);
    ++screens_;
  }
  void lookAtDialog(const std::string& screen, wxDialog& dlg) {
    // The dialog walk measures each dialog class's content against the small
    // screen, knowing which may scroll there.
    vkt_ui_test::lookAtDialog(screen, dlg, false);
    ++screens_;
  }

  // A record of the editor's first record list shown as a click on it shows
  // it (the first record when no name is given): what a record fills (the
  // image editor's Zoom) is looked at filled. False when there is none.
  static bool showRecord(wxWindow* frame, wxString name = wxString()) {
    std::function<CDeltaTreeList*(wxWindow*)> find = [&](wxWindow* w) -> CDeltaTreeList* {
      if (auto* list = dynamic_cast<CDeltaTreeList*>(w); list != nullptr && list->IsShownOnScreen()) return list;
      for (wxWindow* child : w->GetChildren())
        if (CDeltaTreeList* found = find(child)) return found;
      return nullptr;
    };
    CDeltaTreeList* list = find(frame);
    if (list == nullptr) return false;
    if (name.empty()) name = list->GetNextItemName(list->GetFirstItemName(), true);
    const wxTreeListItem item = list->FindItem(name, true);
    if (!item.IsOk()) return false;
    list->SelectItem(name);
    list->HandleLButtonUp(item, false);
    pumpFor(100);
    return true;
  }

  // The editor of the kind `type` open on an item, its first record shown,
  // looked at in the default size and at 900 x 600, then closed unchanged;
  // the tabs of its tab controls.
  std::vector<wxString> lookAtEditor(const std::string& screen, std::uint32_t type, const std::wstring& file,
                                     const std::wstring& node) {
    CAPDoc* doc = GetAPDocManager()->OpenResource(file, node, static_cast<int>(type));
    EXPECT_NE(doc, nullptr) << plat::toUtf8(node);
    if (doc == nullptr) return {};
    wxWindow* frame = doc->GetFirstView()->GetFrame();
    pumpFor(100);
    showRecord(frame);
    const std::vector<wxString> tabs = tabsOf(frame);
    setMainSize(kDefaultScreen);
    look(screen, "default", frame, GetMainFrame());
    setMainSize(kSmallScreen);
    look(screen, "900x600", frame, GetMainFrame());
    setMainSize(std::nullopt);
    doc->Modify(false);
    GetAPDocManager()->CloseDocuments(true);
    pumpFor(50);
    return tabs;
  }

  // The titles of the tabs of the tab controls below `top`.
  static std::vector<wxString> tabsOf(wxWindow* top) {
    std::vector<wxString> titles;
    for (wxBookCtrlBase* tabs : tabControls(top))
      for (std::size_t page = 0; page < tabs->GetPageCount(); ++page) titles.push_back(tabs->GetPageText(page));
    return titles;
  }

  // The dialog runner of the walks: every dialog is looked at as one of
  // `screen_` and cancelled.
  int lookAndCancel(wxDialog& dlg) {
    lookAtDialog(screen_ + " " + std::string(dlg.GetTitle().utf8_str()), dlg);
    return wxID_CANCEL;
  }
  void lookAtEveryDialogShown() {
    CWSFrame::SetDialogRunner([this](wxDialog& d) { return lookAndCancel(d); });
    SetLayoutDialogRunner([this](wxDialog& d) { return lookAndCancel(d); });
  }

  // The dialogs the workspace opens for a node of the kind `type` (the
  // solution's for VKT_CATE_NONE), each on the node `nodeFor` names for it,
  // named with `name` (the dialog runners look at them).
  void lookAtNodeDialogs(std::uint32_t type, const std::string& name,
                         const std::function<std::wstring(NodeDialogKind)>& nodeFor) {
    for (int k = 0; k <= static_cast<int>(NodeDialogKind::ThemeGroupManager); ++k) {
      const auto kind = static_cast<NodeDialogKind>(k);
      const NodeDialogRunner* run = RegisteredNodeDialog(static_cast<int>(type), kind);
      if (run == nullptr) continue;
      screen_ = "node dialog " + name;
      const int before = screens_;
      (*run)(GetMainFrame(), nodeFor(kind));
      EXPECT_GT(screens_, before) << screen_ << " showed no dialog";
      boxes.clear();
    }
  }

  std::string screen_;
  int screens_ = 0;
};

TEST_F(LayoutFitTest, EveryEditorKindShowsItsControlsWholeAtTheDefaultSizeAndAt900x600) {
  int kinds = 0;
  for (const CategoryUi& kind : categoryKinds()) {
    if (RegisteredViewClass(static_cast<int>(kind.type)) == nullptr) continue;
    SCOPED_TRACE(kind.templateName);
    ++kinds;
    const auto [file, node] = firstItemOf(kind.type);
    ASSERT_FALSE(node.empty()) << "the example has no item of the kind " << kind.templateName;
    lookAtEditor(std::string("editor ") + kind.templateName, kind.type, file, node);
  }
  EXPECT_GT(kinds, 0);
}

// A picture over 400 x 220 shown at Zoom 100 takes the image editor's wide
// preview: the picture whole in a preview column on the right, the compile
// options beside it. Its lists keep their height and column, nothing covers its neighbour
// and nothing lies out of reach (the view scrolls on a small screen); the
// walk's relayouts and a resize of the main window keep the chosen zoom
// (each threw it back to 50 %). The example's pictures are all small: a
// wide and a tall phone picture take IMG_LOGO's file in turn.
TEST_F(LayoutFitTest, TheImageEditorsWidePreviewShowsItsControlsWhole) {
  const std::filesystem::path logo =
      std::filesystem::path(plat::toUtf8(solution)).parent_path() / "default/Common_Res/image/logo.bmp";
  for (const wxSize picture : {wxSize(600, 300), wxSize(240, 320)}) {
    const std::string name = std::to_string(picture.x) + "x" + std::to_string(picture.y);
    SCOPED_TRACE(name);
    wxImage drawn(picture);
    drawn.SetRGB(wxRect(picture), 40, 120, 200);
    ASSERT_TRUE(drawn.SaveFile(logo.string(), wxBITMAP_TYPE_BMP));
    auto* view = OpenItemView<CXMediaFormView>(L"\\Solution\\default\\Common\\image\\image_list");
    ASSERT_NE(view, nullptr);
    wxWindow* frame = view->GetFrame();
    auto* zoom = dynamic_cast<wxChoice*>(view->GetControl(MC_ZOOM));
    auto* preview = dynamic_cast<CxStatic*>(view->GetControl(MC_PREVIEW));
    ASSERT_TRUE(zoom != nullptr && preview != nullptr);
    setMainSize(kDefaultScreen);
    ASSERT_TRUE(showRecord(frame, "IMG_LOGO"));
    ASSERT_TRUE(zoom->SetStringSelection("100")) << "the zoom box offers no 100";
    wxCommandEvent chosen(wxEVT_CHOICE, zoom->GetId());
    chosen.SetEventObject(zoom);
    chosen.SetInt(zoom->GetSelection());
    chosen.SetString(zoom->GetStringSelection());
    zoom->ProcessWindowEvent(chosen);
    const auto atFullSize = [&] {
      return zoom->GetStringSelection() == "100" && preview->GetImageWidth() == picture.x &&
             preview->GetImageHeight() == picture.y;
    };
    ASSERT_TRUE(pumpUntil(atFullSize, 2000)) << "the picture is not shown at 100 %";
    // Beside the preview column the option lists keep their column's 300
    // pixels: more than the editor's area on the default screen too, where
    // the view then scrolls as on the small screen.
    for (const auto& [size, sizeName] : {std::pair{kDefaultScreen, "1600x1000"}, std::pair{kSmallScreen, "900x600"}}) {
      setMainSize(size);
      EXPECT_TRUE(atFullSize()) << "the zoom went back to " << zoom->GetStringSelection() << " at " << sizeName;
      look("editor image wide preview " + name, sizeName, frame, GetMainFrame());
      EXPECT_TRUE(atFullSize()) << "the walk's relayout set the zoom to " << zoom->GetStringSelection();
    }
    setMainSize(std::nullopt);
    GetAPDocManager()->CloseDocuments(true);
    pumpFor(50);
  }
}

// The melody editor asks no more width than its frame's least 500 pixels (it
// asked 1,010, and a small screen scrolled it sideways); its
// option lists narrower than their 300-pixel column show a column as wide as
// themselves, so its header and rows stay in sight.
TEST_F(LayoutFitTest, TheMelodyEditorNeedsNoMoreThanItsFrameAndItsOptionColumnsFitTheirLists) {
  auto* view = OpenItemView<CXMediaFormView>(L"\\Solution\\default\\Common\\melody\\melody_list");
  ASSERT_NE(view, nullptr);
  wxWindow* frame = view->GetFrame();
  ASSERT_TRUE(showRecord(frame));
  wxWindow* panel = view->GetControl(MC_AVAIL)->GetParent();
  EXPECT_LE(panel->GetMinSize().x, 500);
  for (const auto& [size, sizeName] : {std::pair{kDefaultScreen, "default"}, std::pair{kSmallScreen, "900x600"}}) {
    SCOPED_TRACE(sizeName);
    setMainSize(size);
    for (const MediaCtl role : {MC_AVAIL, MC_ASSIGNED}) {
      auto* list = dynamic_cast<wxListCtrl*>(view->GetControl(role));
      ASSERT_NE(list, nullptr);
      // The column within what the list shows, its own 300 pixels where the
      // list has room for them and a scroll bar.
      EXPECT_LE(list->GetColumnWidth(0), list->GetClientSize().x) << role;
      if (list->GetSize().x >= kMediaOptionColumn + 40) {
        EXPECT_EQ(list->GetColumnWidth(0), kMediaOptionColumn) << role;
      }
    }
    look("editor melody option columns", sizeName, frame, GetMainFrame());
  }
  // Lower than its least the view scrolls over a form of its least height,
  // which is no higher than its controls need: both option lists high
  // enough to pick from, "-->" right below "<<".
  setMainSize(wxSize(900, 400));
  ASSERT_LT(panel->GetParent()->GetClientSize().y, panel->GetMinSize().y);
  EXPECT_EQ(panel->GetSize().y, panel->GetMinSize().y);
  const int lowest = std::min(view->GetControl(MC_AVAIL)->GetSize().y, view->GetControl(MC_ASSIGNED)->GetSize().y);
  EXPECT_GE(lowest, kMediaOptionListLeast);
  const wxRect arrow = view->GetControl(MC_ARROW)->GetRect(), unassign = view->GetControl(MC_UNASSIGN)->GetRect();
  EXPECT_TRUE(lowest == kMediaOptionListLeast || arrow.y == unassign.GetBottom() + 1)
      << lowest << " " << arrow.y << " " << unassign.GetBottom();
  look("editor melody least height", "900x400", frame, GetMainFrame());
  setMainSize(std::nullopt);
  GetAPDocManager()->CloseDocuments(true);
  pumpFor(50);
}

// The image editor on a small screen shows each Convert format entry whole
// once a record takes it (the box showed "No c…" at 900 x 600; the walk's
// first record has a format the box holds no entry for, so it shows none).
TEST_F(LayoutFitTest, TheImageEditorShowsEachConvertFormatWholeAt900x600) {
  auto* view = OpenItemView<CXMediaFormView>(L"\\Solution\\default\\Common\\image\\image_list");
  ASSERT_NE(view, nullptr);
  wxWindow* frame = view->GetFrame();
  auto* convert = dynamic_cast<wxChoice*>(view->GetControl(MC_CONVERT));
  ASSERT_NE(convert, nullptr);
  setMainSize(kSmallScreen);
  ASSERT_TRUE(showRecord(frame, "IMG_LOGO"));
  ASSERT_GE(convert->GetCount(), 2u);
  for (unsigned entry = 0; entry < convert->GetCount(); ++entry) {
    const std::string text(convert->GetString(entry).utf8_str());
    SCOPED_TRACE(text);
    convert->SetSelection(static_cast<int>(entry));
    wxCommandEvent chosen(wxEVT_CHOICE, convert->GetId());
    chosen.SetEventObject(convert);
    chosen.SetInt(static_cast<int>(entry));
    chosen.SetString(convert->GetString(entry));
    convert->ProcessWindowEvent(chosen);
    pumpFor(50);
    EXPECT_EQ(convert->GetStringSelection(), convert->GetString(entry));
    look("editor image convert " + text, "900x600", frame, GetMainFrame());
  }
  setMainSize(std::nullopt);
  view->GetDocument()->Modify(false);
  GetAPDocManager()->CloseDocuments(true);
  pumpFor(50);
}

TEST_F(LayoutFitTest, EveryNodeDialogAndNewResourceDialogShowsItsControlsWhole) {
  // The node each dialog is opened for.
  auto nodeFor = [](std::uint32_t type, NodeDialogKind kind) -> std::wstring {
    switch (kind) {
      case NodeDialogKind::ImageTypeGroup:
        if (const WSNodeRecord* n = firstNode(VKT_LEVEL_ITEM, VKT_CATE_IMAGE)) return n->nodePath;
        return {};
      case NodeDialogKind::ProjectSetting:
        if (const WSNodeRecord* n = firstNode(VKT_LEVEL_PROJECT, 0)) return n->nodePath;
        return {};
      case NodeDialogKind::GroupSetting:
        if (const WSNodeRecord* n = firstNode(VKT_LEVEL_GROUP, 0)) return n->nodePath;
        return {};
      case NodeDialogKind::SolutionSetting:
        return Path_getSolution();
      default:
        if (const WSNodeRecord* n = firstNode(VKT_LEVEL_CATEGORY, type)) return n->nodePath;
        return {};
    }
  };
  lookAtEveryDialogShown();
  std::vector<std::uint32_t> types{VKT_CATE_NONE};
  for (const CategoryUi& kind : categoryKinds()) types.push_back(kind.type);
  for (const std::uint32_t type : types) {
    const CategoryUi* row = categoryUiOf(type);
    lookAtNodeDialogs(type, row != nullptr ? row->templateName : "solution",
                      [&](NodeDialogKind kind) { return nodeFor(type, kind); });
  }
  for (int type = 0; type < kNewResSlotCount; ++type) {
    if (RegisteredNewResourceDialog(type) == nullptr) continue;
    const CategoryUi* row = categoryUiOf(static_cast<std::uint32_t>(type));
    screen_ = std::string("new resource ") + (row != nullptr ? row->templateName : std::to_string(type).c_str());
    GetAPDocManager()->NewResource(type);
    boxes.clear();
  }
}

// A customer group's string table shows its strings on the Default tab, the
// group's own and Active; the String ID and String Layout Managers show
// theirs likewise in a delta of the global project. The example has neither
// (its one string table lies in the global project, a base one): the walk
// adds string tables to default\Common and Gold\Common of the copy as the
// studio's String Table command does, opens the copy again on a model that
// answers for the global project as a delta project's, and looks at each
// tab of the three screens at both sizes.
TEST_F(LayoutFitTest, TheStringScreensOfACustomerTableShowEveryTabWhole) {
  _VKT_NODE_INFO info{};
  for (const wchar_t* project : {L"\\Solution\\default\\Common", L"\\Solution\\Gold\\Common"}) {
    ASSERT_EQ(Project_CreateCate(GetSolutionHandle(), project, L"lang", info), VKT_SUCCESS) << plat::toUtf8(project);
  }
  ASSERT_EQ(Solution_saveAll(GetSolutionHandle()), VKT_SUCCESS);
  g_app->OnCloseSolution();
  auto* spy = new SpySolution;
  spy->after = [](const _VKT_CMD_REQUEST& r, void* reply, std::uint32_t, VKT_RESULT result) {
    if (r.command == VKT_PRJ_GET_CONTEXT && result == VKT_SUCCESS &&
        plat::fromField(r.nodePath, 260) == L"\\Solution\\system\\global") {
      auto* context = reinterpret_cast<_VKT_FILE_CONTEXT*>(vktReplyRecords(reply));
      plat::copyToField(context->deltaFolder, 1024, L"/delta/system/global");
    }
    return result;
  };
  AdoptSolutionHandle(spy);
  ASSERT_EQ(Solution_open(spy, solution), VKT_SUCCESS);
  ASSERT_TRUE(GetWorkspaceWnd()->BuildWorkspaceTree());
  g_app->EnableSolutionUI();
  Solution_setModified(0);

  const std::wstring table = L"\\Solution\\Gold\\Common\\lang";
  std::vector<_VKT_NODE_INFO> items;
  client::getChildrenInfo(GetSolutionHandle(), table, VKT_LEVEL_CATEGORY, VKT_CATE_LANG, items);
  ASSERT_FALSE(items.empty()) << "the new table has no language";
  EXPECT_EQ(lookAtEditor("editor lang of Gold", VKT_CATE_LANG, plat::fromField(items.front().file, 1024),
                         plat::fromField(items.front().fullName, 260)),
            (std::vector<wxString>{"Default", "Gold", "Active"}));
  std::map<wxString, std::vector<wxString>> tabs;
  const auto lookAtTabs = [&](wxDialog& d) {
    tabs[d.GetTitle()] = tabsOf(&d);
    return lookAndCancel(d);
  };
  CWSFrame::SetDialogRunner(lookAtTabs);
  SetLayoutDialogRunner(lookAtTabs);
  lookAtNodeDialogs(VKT_CATE_LANG, "lang of Gold", [&](NodeDialogKind) { return table; });
  EXPECT_EQ(tabs["String ID Manager"], (std::vector<wxString>{"Default", "Gold", "Active"}));
  EXPECT_EQ(tabs["String Layout Manager"], (std::vector<wxString>{"Base", "Delta", "Active"}));
}

TEST_F(LayoutFitTest, TheShellsOwnDialogsShowTheirControlsWhole) {
  {
    CAboutDlg dlg(GetMainFrame());
    lookAtDialog("about", dlg);
  }
  {
    CAPMainNewResDlg dlg(GetMainFrame(), 1);
    lookAtDialog("new resource chooser", dlg);
  }
  // The project dialogs open on the example as the shell's commands open them.
  if (auto dlg = CVKTExportPrjDlg::Make(GetMainFrame(), false)) lookAtDialog("export project", *dlg);
  if (auto dlg = CVKTExportTranslationVersionDlg::Make(GetMainFrame())) lookAtDialog("export translation version", *dlg);
  if (auto dlg = CVKTNewDeltaPrjDlg::Make(GetMainFrame())) lookAtDialog("new delta project", *dlg);
  EXPECT_EQ(screens_, 5) << "a project dialog did not open on the example";
}

// Every kind of message box the studio shows (a notice, a warning, an
// error, a question with Yes and No, one with Cancel too, OK and Cancel)
// with the longest texts it shows in one, and each of those texts in the box
// the studio shows it in: the refusals the model words, caught on their own
// roads on the copy (a base record a customer project customizes deleted in
// its editor, an item renamed to blanks, a new project named "../evil", a
// base item a customer project customizes renamed, a customer project's
// delete question, a tree delete refused), and a text taller than any
// screen. Each box is made for a screen of 1600 x 1000 and of 900 x 600
// and looked at there: every word of its text and its caption in sight, its
// buttons whole, the tall text in an area that scrolls
// ("fit-box-<kind>-<size>.png"). The toolkit's box laid a text out on one
// line: at 1600 x 1000 the first refusal ran to 1,598 pixels and ended
// "…Remove those customizations first: in the".
TEST_F(LayoutFitTest, EveryKindOfMessageBoxShowsItsWholeTextAndCaptionAt1600x1000AndAt900x600) {
  struct Caught {
    std::string road;
    wxString text;
    wxString caption;
    long style;
  };
  std::vector<Caught> caught;
  std::string road;
  SetMessageBoxHandler([&](const wxString& text, const wxString& caption, long style) {
    caught.push_back({road, text, caption, style});
    // The refused tree delete is asked for (Yes) to reach its refusal.
    if (road == "refused tree delete" && (style & wxYES_NO) != 0) return wxYES;
    return (style & wxCANCEL) != 0 ? wxCANCEL : (style & wxYES_NO) != 0 ? wxNO : wxOK;
  });
  // The name dialog of a tree command answered with `typed`.
  const auto typeIn = [](const wxString& typed) {
    CWSFrame::SetDialogRunner([typed](wxDialog& d) {
      auto* in = dynamic_cast<CInputDlg*>(&d);
      if (in == nullptr) return static_cast<int>(wxID_CANCEL);
      in->GetEdit()->ChangeValue(typed);
      in->OnOK();
      return in->GetFinishCode();
    });
  };
  const auto treeCommand = [](const std::wstring& node, int command) {
    const wxTreeItemId item = GetWorkspaceWnd()->GetTreeWrapper()->GetItemByPath(node);
    ASSERT_TRUE(item.IsOk()) << plat::toUtf8(node);
    GetWorkspaceWnd()->GetTree()->SelectItem(item);
    GetWorkspaceWnd()->OnTreeCommand(command);
    pumpFor(50);
  };
  road = "refused delete";
  if (auto* view = OpenItemView<CXMediaFormView>(L"\\Solution\\default\\Common\\image\\image_list")) {
    view->GetList(MEDIA_TAB_DEFAULT)->SelectItem("IMG_BUSY");
    view->OnDeltaListDelete();
  }
  GetAPDocManager()->CloseDocuments(true);
  road = "refused blank name";
  typeIn("   ");
  treeCommand(L"\\Solution\\default\\Common\\vdd\\vdf_list", WSCMD_RENAME);
  road = "refused new project";
  typeIn("../evil");
  treeCommand(L"\\Solution\\default", WSCMD_NEW_AP);
  road = "refused rename";
  typeIn("logo2");
  treeCommand(L"\\Solution\\default\\Common\\image\\image_list", WSCMD_RENAME);
  CWSFrame::SetDialogRunner({});
  ASSERT_EQ(caught.size(), 4u) << "a road showed no box, or more than one";
  const auto has = [&](std::size_t box, const wchar_t* says) {
    EXPECT_NE(caught[box].text.ToStdWstring().find(says), std::wstring::npos) << caught[box].text;
  };
  has(0, L"Cannot delete the record IMG_BUSY of image_list");
  has(1, L"cannot be used");
  has(2, L"The name \"../evil\" cannot be used");
  has(3, L"Cannot rename image_list");
  // A customer project's delete question, with its folders; a tree delete
  // refused, its question and its refusal.
  road = "customer project delete question";
  treeCommand(L"\\Solution\\Gold\\Common", WSCMD_DELETE);
  road = "refused tree delete";
  treeCommand(L"\\Solution\\default\\Common\\image\\image_list", WSCMD_DELETE);
  ASSERT_EQ(caught.size(), 7u) << "a road showed no box, or more than one";
  has(4, L"Gold/Common_Res. The base project's files stay.");
  has(6, L"Can not delete resource!\n\n[::Solution::default::Common::image] [Error]: Cannot delete image_list");

  // Every refusal of the walk, over and over: taller than any screen.
  wxString tall;
  for (int round = 0; round < 6; ++round)
    for (const Caught& c : caught) tall += c.text + "\n\n";
  const Caught* longest = &caught.front();
  for (const Caught& c : caught)
    if (c.text.size() > longest->text.size()) longest = &c;
  std::vector<Caught> shown = caught;
  const struct {
    const char* name;
    long style;
  } kinds[] = {
      {"notice", wxOK | wxICON_INFORMATION},
      {"warning", wxOK | wxICON_WARNING},
      {"error", wxOK | wxICON_ERROR},
      {"question Yes No", wxYES_NO | wxICON_QUESTION},
      {"question Yes No Cancel", wxYES_NO | wxCANCEL | wxICON_QUESTION},
      {"OK Cancel", wxOK | wxCANCEL},
  };
  for (const auto& kind : kinds)
    shown.push_back({kind.name, longest->text, "Language Pack Manager (DRUFont)", kind.style});
  shown.push_back({"text taller than the screen", tall, "Error", wxOK | wxICON_ERROR});
  for (const Caught& box : shown) {
    for (const auto& [screen, size] : {std::pair{kDefaultScreen, "1600x1000"}, std::pair{kSmallScreen, "900x600"}}) {
      SCOPED_TRACE(box.road + " at " + size);
      std::unique_ptr<wxDialog> dlg = MakeMessageBox(box.text, box.caption, box.style, GetMainFrame(), screen);
      lookAtBox("box " + box.road, *dlg, screen, size);
      if (&box == &shown.back()) {
        // The text whole in an area that scrolls.
        std::function<wxTextCtrl*(wxWindow*)> area = [&](wxWindow* w) -> wxTextCtrl* {
          if (auto* field = dynamic_cast<wxTextCtrl*>(w)) return field;
          for (wxWindow* child : w->GetChildren())
            if (wxTextCtrl* found = area(child)) return found;
          return nullptr;
        };
        wxTextCtrl* scrolled = area(dlg.get());
        EXPECT_TRUE(scrolled != nullptr && scrolled->IsMultiLine()) << "the tall text is not in an area that scrolls";
        if (scrolled != nullptr) {
          EXPECT_EQ(scrolled->GetValue(), tall);
        }
      }
    }
  }
}

}  // namespace

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;

// The fault: the record list's name column kept its first 180 pixels, so
// "MELODY_HELLO" in its folder read "MELODY_HEL".
TEST_F(LayoutFitTest, TheRecordListShowsEveryNameOfTheExampleWhole) {
  const WSNodeRecord* item = firstNode(VKT_LEVEL_ITEM, VKT_CATE_MELODY);
  ASSERT_NE(item, nullptr);
  auto* view = OpenItemView<CXMediaFormView>(item->nodePath);
  ASSERT_NE(view, nullptr);
  CCusTreeListCtrl* tree = view->GetList(MEDIA_TAB_DEFAULT)->GetTreeCtrl();
  std::vector<wxTreeListItem> rows;
  std::function<void(wxTreeListItem)> expandAll = [&](wxTreeListItem parent) {
    for (wxTreeListItem c = tree->GetFirstChild(parent); c.IsOk(); c = tree->GetNextSibling(c)) {
      tree->Expand(c);
      rows.push_back(c);
      expandAll(c);
    }
  };
  expandAll(tree->GetRootItem());
  ASSERT_FALSE(rows.empty());
  wxDataViewCtrl* data = tree->GetDataView();
  int icon = 0, iconHeight = 0;
  if (tree->GetImageList() != nullptr) tree->GetImageList()->GetSize(0, icon, iconHeight);
  // A row's cell (empty while scrolled out of sight) and the width its
  // picture, a gap and its name take.
  auto cellOf = [&](const wxTreeListItem& row) {
    return data->GetItemRect(wxDataViewItem(row.GetID()), data->GetColumn(0));
  };
  auto needs = [&](const wxTreeListItem& row) { return icon + 4 + data->GetTextExtent(tree->GetItemText(row)).x; };
  // The column is sized after the expansions are laid out: wait until a
  // row is shown and every row shown fits (or the wait's limit passes).
  pumpUntil(
      [&] {
        bool shown = false;
        for (const wxTreeListItem& row : rows) {
          const wxRect cell = cellOf(row);
          if (cell.IsEmpty()) continue;
          if (cell.width < needs(row)) return false;
          shown = true;
        }
        return shown;
      },
      10000);
  bool shown = false;
  for (const wxTreeListItem& row : rows) {
    const wxRect cell = cellOf(row);
    if (cell.IsEmpty()) continue;  // scrolled out of sight
    shown = true;
    EXPECT_GE(cell.width, needs(row)) << tree->GetItemText(row);
  }
  EXPECT_TRUE(shown) << "no row of the record list is shown";
}

}  // namespace
