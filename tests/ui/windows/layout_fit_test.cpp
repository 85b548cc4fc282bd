// Every editor of the studio, the dialogs the workspace opens for its nodes,
// the new-resource dialogs and the shell's project dialogs as a user sees
// them on a small screen: with a copy of the example open, each screen is
// looked at in its default size and at 900 x 600, and nothing on it may be
// cut. A label, check box, radio button or button whose text needs more room
// than it was given, a list, tree or grid squeezed to nothing, a column
// narrower than its header: each is a fault named with the screen and the
// size. Each screen leaves one picture per size in the screenshots folder
// ("fit-<screen>-<size>.png").
//
// The editors are walked by the kind rows the studio registers its editors
// from, the dialogs of the workspace's nodes and the new-resource dialogs by
// what the editor registry holds, so a new kind or dialog is looked at
// without an edit here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dataview.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/imaglist.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include "client/client.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "studio_fixture.h"
#include "ui/editors/lang/xlang_layout_dlg.h"
#include "ui/editors/media/xmedia_form_view.h"
#include "ui/logic/category_kinds.h"
#include "ui/logic/doc_rules.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/workspace_tree.h"
#include "ui/shell/about_dlg.h"
#include "ui/shell/editor_registry.h"
#include "ui/shell/export_prj_dlg.h"
#include "ui/shell/new_delta_dlg.h"
#include "ui/shell/new_res_dlg.h"
#include "window_shot.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;

// The small screen every window must still serve.
const wxSize kSmallScreen(900, 600);
// A list, tree or grid lower or narrower than this shows no row.
constexpr int kLeastListSide = 24;
// Room the header of a column takes beside its text (the toolkit's margins).
constexpr int kListHeaderMargin = 8;
constexpr int kViewHeaderMargin = 12;

// The size a button needs to show its label whole: the toolkit's best size
// of a button that fits its label (a plain button's best size is the
// toolkit's default button width, which says nothing about its label).
wxSize buttonNeed(wxButton* button) {
  auto* probe = new wxButton(button->GetParent(), wxID_ANY, button->GetLabel(), wxDefaultPosition, wxDefaultSize,
                             wxBU_EXACTFIT);
  probe->SetFont(button->GetFont());
  const wxSize need = probe->GetBestSize();
  probe->Destroy();
  return need;
}

std::string describe(wxWindow* w) {
  std::string kind = w->GetClassInfo() != nullptr ? std::string(wxString(w->GetClassInfo()->GetClassName()).utf8_str())
                                                   : std::string("window");
  return kind + " \"" + std::string(w->GetLabel().utf8_str()) + "\" (id " + std::to_string(w->GetId()) + ")";
}

std::string sizeText(const wxSize& s) { return std::to_string(s.x) + " x " + std::to_string(s.y); }

// What is cut or squeezed on the window `w` (not its children).
void checkWindow(wxWindow* w, std::vector<std::string>& faults) {
  const wxSize given = w->GetSize();
  const bool label = dynamic_cast<wxStaticText*>(w) != nullptr || dynamic_cast<wxCheckBox*>(w) != nullptr ||
                     dynamic_cast<wxRadioButton*>(w) != nullptr;
  if ((label || dynamic_cast<wxButton*>(w) != nullptr) && !w->GetLabel().empty()) {
    auto* button = dynamic_cast<wxButton*>(w);
    const wxSize need = button != nullptr ? buttonNeed(button) : w->GetBestSize();
    if (need.x > given.x || need.y > given.y) {
      faults.push_back(describe(w) + " needs " + sizeText(need) + ", has " + sizeText(given));
    }
    return;
  }
  const bool list = dynamic_cast<wxListCtrl*>(w) != nullptr || dynamic_cast<wxTreeCtrl*>(w) != nullptr ||
                    dynamic_cast<wxDataViewCtrl*>(w) != nullptr || dynamic_cast<wxGrid*>(w) != nullptr ||
                    dynamic_cast<wxListBox*>(w) != nullptr;
  if (!list) return;
  if (given.x < kLeastListSide || given.y < kLeastListSide) {
    faults.push_back(describe(w) + " is squeezed to " + sizeText(given));
  }
  auto header = [&](const wxString& title, int width, int margin) {
    if (title.empty()) return;
    const int need = w->GetTextExtent(title).x + margin;
    if (width < need) {
      faults.push_back(describe(w) + " column \"" + std::string(title.utf8_str()) + "\" is " + std::to_string(width) +
                       " wide, its header needs " + std::to_string(need));
    }
  };
  if (auto* l = dynamic_cast<wxListCtrl*>(w); l != nullptr && l->InReportView()) {
    for (int c = 0; c < l->GetColumnCount(); ++c) {
      wxListItem item;
      item.SetMask(wxLIST_MASK_TEXT);
      l->GetColumn(c, item);
      header(item.GetText(), l->GetColumnWidth(c), kListHeaderMargin);
    }
  } else if (auto* v = dynamic_cast<wxDataViewCtrl*>(w)) {
    for (unsigned c = 0; c < v->GetColumnCount(); ++c) {
      wxDataViewColumn* column = v->GetColumn(c);
      if (column->IsHidden()) continue;
      header(column->GetTitle(), column->GetWidth(), kViewHeaderMargin);
    }
  } else if (auto* g = dynamic_cast<wxGrid*>(w); g != nullptr && g->GetColLabelSize() > 0) {
    for (int c = 0; c < g->GetNumberCols(); ++c) header(g->GetColLabelValue(c), g->GetColSize(c), kListHeaderMargin);
  }
}

// The faults of every shown window below `top` (other top-level windows are
// screens of their own).
std::vector<std::string> layoutFaults(wxWindow* top) {
  std::vector<std::string> faults;
  std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
    if (!w->IsShown() || (w != top && w->IsTopLevel())) return;
    checkWindow(w, faults);
    for (wxWindow* child : w->GetChildren()) walk(child);
  };
  walk(top);
  return faults;
}

// A file-name form of a screen's name.
std::string shotName(const std::string& screen, const std::string& size) {
  std::string out = "fit-";
  for (const char c : screen + "-" + size) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
  return out + ".png";
}

// The picture with the screen's name above it: two screens that happen to
// paint alike (the IME and handwriting vendor managers) still leave two
// pictures that say which is which.
wxImage withCaption(const wxImage& picture, const std::string& caption) {
  constexpr int kBand = 24;
  wxBitmap bitmap(std::max(picture.GetWidth(), 1), picture.GetHeight() + kBand, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(wxString::FromUTF8(caption), 4, 4);
    dc.DrawBitmap(wxBitmap(picture), 0, kBand);
  }
  return bitmap.ConvertToImage();
}

class LayoutFitTest : public StudioTest {
 protected:
  void SetUp() override {
    StudioTest::SetUp();
    if (g_app == nullptr) return;
    programFiles_.emplace();
    openDemo();
  }
  void TearDown() override {
    if (g_app == nullptr) return;
    CWSFrame::SetDialogRunner({});
    SetLayoutDialogRunner({});
    GetAPDocManager()->CloseDocuments(true);
    setMainSize(std::nullopt);
    StudioTest::TearDown();
    programFiles_.reset();
  }

  // The main window at `size`, or back as the studio started it.
  void setMainSize(std::optional<wxSize> size) {
    CMainFrame* frame = GetMainFrame();
    if (size) {
      if (!started_) started_ = Started{frame->GetRect(), frame->IsMaximized()};
      frame->Maximize(false);
      frame->SetSize(wxRect(frame->GetPosition(), *size));
      pumpUntil([&] { return frame->GetSize() == *size; }, 2000);
    } else if (started_) {
      frame->SetSize(started_->rect);
      if (started_->maximized) frame->Maximize(true);
      pumpUntil([&] { return frame->GetRect() == started_->rect; }, 2000);
      started_.reset();
    }
    frame->SendSizeEvent();
    pumpFor(100);
  }

  // Looks at one screen: its faults are the test's failures, its picture
  // (`shown`, with the screen's name above it) goes to the screenshots.
  void look(const std::string& screen, const std::string& size, wxWindow* checked, wxWindow* shown) {
    checked->Layout();
    pumpFor(50);
    for (const std::string& fault : layoutFaults(checked)) ADD_FAILURE() << screen << " at " << size << ": " << fault;
    EXPECT_TRUE(saveShot(shotName(screen, size).c_str(), withCaption(grabWindow(shown), screen + " at " + size)));
    ++screens_;
  }

  // A dialog at its own size, then as a 900 x 600 screen shows it (only when
  // that differs: a dialog that fits is the same screen there).
  void lookAtDialog(const std::string& screen, wxDialog& dlg) {
    dlg.Show();
    pumpFor(50);
    look(screen, "default", &dlg, &dlg);
    const wxSize own = dlg.GetSize();
    const wxSize small(std::min(own.x, kSmallScreen.x), std::min(own.y, kSmallScreen.y));
    if (small != own) {
      dlg.SetSize(small);
      EXPECT_TRUE(dlg.GetSize() == small) << screen << " does not fit a screen of " << sizeText(kSmallScreen)
                                          << ": it keeps " << sizeText(dlg.GetSize());
      look(screen, "900x600", &dlg, &dlg);
    }
    dlg.Hide();
  }

  // The dialog runner of the walks: every dialog is looked at and cancelled.
  int lookAndCancel(const std::string& screen, wxDialog& dlg) {
    lookAtDialog(screen + " " + std::string(dlg.GetTitle().utf8_str()), dlg);
    return wxID_CANCEL;
  }

  // The first node of the tree with this level and kind (any kind with 0).
  static const WSNodeRecord* firstNode(std::uint32_t level, std::uint32_t type) {
    CCusTreeCtrl* tree = GetWorkspaceWnd()->GetTree();
    std::function<const WSNodeRecord*(const wxTreeItemId&)> find = [&](const wxTreeItemId& item) -> const WSNodeRecord* {
      const WSNodeRecord* node = NodeOfItem(tree, item);
      if (node != nullptr && node->level == level && (type == 0 || node->cateType == type)) return node;
      wxTreeItemIdValue cookie;
      for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk(); c = tree->GetNextChild(item, cookie))
        if (const WSNodeRecord* found = find(c)) return found;
      return nullptr;
    };
    return find(tree->GetRootItem());
  }

  struct Started {
    wxRect rect;
    bool maximized;
  };
  std::optional<Started> started_;
  int screens_ = 0;
  std::optional<ProgramFilesScope> programFiles_;
};

TEST_F(LayoutFitTest, EveryEditorKindShowsItsControlsWholeAtTheDefaultSizeAndAt900x600) {
  int kinds = 0;
  for (const CategoryUi& kind : categoryKinds()) {
    if (RegisteredViewClass(static_cast<int>(kind.type)) == nullptr) continue;
    SCOPED_TRACE(kind.templateName);
    ++kinds;
    // The first item of the kind: from the tree, or (for a kind whose items
    // the tree does not show) from its first category.
    std::wstring file, node;
    if (const WSNodeRecord* item = firstNode(VKT_LEVEL_ITEM, kind.type)) {
      file = item->filePath;
      node = item->nodePath;
    } else if (const WSNodeRecord* cate = firstNode(VKT_LEVEL_CATEGORY, kind.type)) {
      std::vector<_VKT_NODE_INFO> items;
      client::getChildrenInfo(GetSolutionHandle(), cate->nodePath, VKT_LEVEL_CATEGORY, kind.type, items);
      if (!items.empty()) {
        file = plat::fromField(items.front().file, 1024);
        node = plat::fromField(items.front().fullName, 260);
      }
    }
    ASSERT_FALSE(node.empty()) << "the example has no item of the kind " << kind.templateName;
    CAPDoc* doc = GetAPDocManager()->OpenResource(file, node, static_cast<int>(kind.type));
    ASSERT_NE(doc, nullptr) << plat::toUtf8(node);
    wxWindow* frame = doc->GetFirstView()->GetFrame();
    const std::string screen = std::string("editor ") + kind.templateName;
    pumpFor(100);
    look(screen, "default", frame, GetMainFrame());
    setMainSize(kSmallScreen);
    look(screen, "900x600", frame, GetMainFrame());
    setMainSize(std::nullopt);
    doc->Modify(false);
    GetAPDocManager()->CloseDocuments(true);
    pumpFor(50);
  }
  EXPECT_GT(kinds, 0);
}

TEST_F(LayoutFitTest, EveryNodeDialogAndNewResourceDialogShowsItsControlsWhole) {
  // The node each dialog is opened for.
  auto nodeFor = [&](std::uint32_t type, NodeDialogKind kind) -> std::wstring {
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
  std::string screen;
  CWSFrame::SetDialogRunner([&](wxDialog& d) { return lookAndCancel(screen, d); });
  SetLayoutDialogRunner([&](wxDialog& d) { return lookAndCancel(screen, d); });
  std::vector<std::uint32_t> types{VKT_CATE_NONE};
  for (const CategoryUi& kind : categoryKinds()) types.push_back(kind.type);
  for (const std::uint32_t type : types) {
    for (int k = 0; k <= static_cast<int>(NodeDialogKind::ThemeGroupManager); ++k) {
      const auto kind = static_cast<NodeDialogKind>(k);
      const NodeDialogRunner* run = RegisteredNodeDialog(static_cast<int>(type), kind);
      if (run == nullptr) continue;
      const CategoryUi* row = categoryUiOf(type);
      screen = std::string("node dialog ") + (row != nullptr ? row->templateName : "solution");
      const int before = screens_;
      (*run)(GetMainFrame(), nodeFor(type, kind));
      EXPECT_GT(screens_, before) << screen << " showed no dialog";
      boxes.clear();
    }
  }
  for (int type = 0; type < kNewResSlotCount; ++type) {
    if (RegisteredNewResourceDialog(type) == nullptr) continue;
    const CategoryUi* row = categoryUiOf(static_cast<std::uint32_t>(type));
    screen = std::string("new resource ") + (row != nullptr ? row->templateName : std::to_string(type).c_str());
    GetAPDocManager()->NewResource(type);
    boxes.clear();
  }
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
  pumpFor(200);
  ASSERT_FALSE(rows.empty());
  wxDataViewCtrl* data = tree->GetDataView();
  int icon = 0, iconHeight = 0;
  if (tree->GetImageList() != nullptr) tree->GetImageList()->GetSize(0, icon, iconHeight);
  for (const wxTreeListItem& row : rows) {
    const wxString name = tree->GetItemText(row);
    const wxRect cell = data->GetItemRect(wxDataViewItem(row.GetID()), data->GetColumn(0));
    if (cell.IsEmpty()) continue;  // scrolled out of sight
    // The cell holds the record's picture, a gap and the name.
    EXPECT_GE(cell.width, icon + 4 + data->GetTextExtent(name).x) << name;
  }
}

}  // namespace
