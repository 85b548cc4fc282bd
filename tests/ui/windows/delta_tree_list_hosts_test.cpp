// The record list in every window that hosts it, clicked with the X server's
// own pointer on a copy of the example: the string editor, the String ID
// Manager, the String Layout Manager, the image, melody, VDF and theme
// editors and the multi-add dialog.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/dataview.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/uiaction.h>

#include "media_fixture.h"
#include "menu_choice.h"
#include "platform/text.h"
#include "record_rows.h"
#include "ui/controls/delta_tree_list.h"
#include "ui/editors/lang/lang_cate_dlg.h"
#include "ui/editors/lang/xlang_form_view.h"
#include "ui/editors/lang/xlang_layout_dlg.h"
#include "ui/editors/lang/xlang_layout_list.h"
#include "ui/editors/media/vkt_new_multi_media_dlg.h"
#include "ui/editors/media/xmedia_form_view.h"
#include "ui/editors/vdd/source_form_view.h"
#include "ui/logic/ws_popup.h"

namespace vkt_ui_test {
namespace {

using namespace vkt::ui;

const std::wstring kHostsLangCate = L"\\Solution\\system\\global\\lang";

// What one list did with the clicks: the names its owner was told were
// chosen and the menus it showed.
struct Seen {
  std::vector<std::wstring> chosen;
  int menus = 0;
};

class RecordListHostsTest : public MediaTest {
 protected:
  void TearDown() override {
    if (g_app != nullptr) SetLayoutDialogRunner({});
    MediaTest::TearDown();
  }

  // Clicks with the pointer at `at` (client coordinates of the list's rows).
  static void click(CDeltaTreeList* list, const wxPoint& at, int button) {
    wxDataViewCtrl* rows = list->GetTreeCtrl()->GetDataView();
    wxUIActionSimulator sim;
    sim.MouseMove(rows->GetMainWindow()->ClientToScreen(at));
    pumpFor(20);
    sim.MouseClick(button);
    pumpFor(80);
  }
  static wxPoint rowPoint(CDeltaTreeList* list, const wxTreeListItem& item) {
    const wxRect r = LaidOutRowRect(list->GetTreeCtrl()->GetDataView(), wxDataViewItem(item.GetID()));
    return {r.x + r.width / 3, r.y + r.height / 2};
  }
  static wxPoint blankPoint(CDeltaTreeList* list) {
    const wxSize size = list->GetTreeCtrl()->GetDataView()->GetMainWindow()->GetClientSize();
    return {size.x / 3, size.y - 8};
  }

  // The three clicks on one list at `item`, a record (or the root row): the right
  // click below the rows, the right click on the record, the left click on
  // the record, now selected, again.
  Seen drive(CDeltaTreeList* list, const wxTreeListItem& item) {
    const wxString row = list->GetTreeCtrl()->GetItemText(item);
    Seen seen;
    MenuChoice popup;
    wxWindow* owner = list->GetParent();
    auto spy = [&seen](DeltaListEvent& e) {
      seen.chosen.push_back(e.name.ToStdWstring());
      e.Skip();
    };
    owner->Bind(EVT_DELTALIST_SELCHANGE, spy);
    list->GetTreeCtrl()->UnselectAll();
    // A page that scrolls (an editor taller than the window) is scrolled to
    // its foot, as a user would, so the space below the rows is in sight.
    for (wxWindow* w = list->GetParent(); w != nullptr && !w->IsTopLevel(); w = w->GetParent()) {
      if (auto* page = dynamic_cast<wxScrolledWindow*>(w)) {
        page->Scroll(0, page->GetVirtualSize().y);
        break;
      }
    }
    pumpFor(50);
    click(list, blankPoint(list), wxMOUSE_BTN_RIGHT);
    EXPECT_EQ(popup.menus, 0) << "below the rows";
    EXPECT_TRUE(seen.chosen.empty()) << "below the rows";
    list->GetTreeCtrl()->EnsureVisible(item);
    click(list, rowPoint(list, item), wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(list->GetTreeCtrl()->IsSelected(item)) << row;
    click(list, rowPoint(list, item), wxMOUSE_BTN_LEFT);
    EXPECT_TRUE(list->GetTreeCtrl()->IsSelected(item)) << row;
    owner->Unbind(EVT_DELTALIST_SELCHANGE, spy);
    seen.menus = popup.menus;
    for (const std::wstring& name : seen.chosen) EXPECT_EQ(name, row.ToStdWstring());
    return seen;
  }
};

// The first record of the list in tree order (folders opened on the way),
// else its root row.
wxTreeListItem firstRecord(CDeltaTreeList* list) {
  CCusTreeListCtrl* t = list->GetTreeCtrl();
  for (wxTreeListItem i = t->GetNextTreeItem(list->GetRoot(), true); i.IsOk(); i = t->GetNextTreeItem(i, true)) {
    if (list->GetImage(i) != REC_IMAGE_FOLDER) return i;
  }
  return list->GetRoot();
}

// The fault pinned: a right click below the rows of any record list killed
// the studio, because the control hands out its hidden root for it and the
// list asked whether that root was selected.
TEST_F(RecordListHostsTest, AClickBelowTheRowsDoesNothingAndTheRowsStillAnswerInEveryHost) {
  ProgramFilesScope programFiles;  // the media kinds' extensions
  openDemo();
  // A host opens its window (a tab, or a dialog shown over the studio),
  // runs `clicks` on its list and closes again.
  using Clicks = std::function<void(CDeltaTreeList*)>;
  struct Host {
    const char* name;
    int menusOnRow;  // -1: whatever the record's state offers
    std::function<void(const Clicks&)> run;
  };
  auto inTab = [](const std::wstring& node, std::function<CDeltaTreeList*(wxView*)> listOf) {
    return [node, listOf](const Clicks& clicks) {
      const wxTreeItemId item = FindWorkspaceItem(node);
      ASSERT_TRUE(item.IsOk()) << plat::toUtf8(node);
      ASSERT_EQ(GetWorkspaceWnd()->OnAPOpenNode(item), 1) << plat::toUtf8(node);
      pumpFor(200);
      CAPDoc* doc = nullptr;
      for (wxDocument* d : GetAPDocManager()->GetDocumentsVector()) {
        if (auto* ap = dynamic_cast<CAPDoc*>(d); ap != nullptr && ap->GetNodePath() == node) doc = ap;
      }
      ASSERT_NE(doc, nullptr) << plat::toUtf8(node);
      clicks(listOf(doc->GetFirstView()));
      GetAPDocManager()->CloseDocuments(true);
      pumpFor(50);
    };
  };
  // A dialog the studio runs: shown over the main window while the clicks run.
  auto shown = [](wxDialog& dlg, CDeltaTreeList* list, const Clicks& clicks) {
    dlg.CentreOnScreen();
    dlg.Show();
    pumpFor(150);
    clicks(list);
    dlg.Hide();
    return static_cast<int>(wxID_CANCEL);
  };
  auto media = [](wxView* v) { return dynamic_cast<CXMediaFormView*>(v)->GetList(MEDIA_TAB_DEFAULT); };
  auto source = [](wxView* v) { return dynamic_cast<CSourceFormView*>(v)->GetList(CSourceFormView::LIST_BASE); };
  const Host hosts[] = {
      {"string editor", 1,
       inTab(kHostsLangCate + L"\\ENGLISH",
             [](wxView* v) { return dynamic_cast<CXLangFormView*>(v)->GetList(CXLangFormView::LIST_FIRST); })},
      {"String ID Manager", -1,
       [&](const Clicks& clicks) {
         CWSFrame::SetDialogRunner([&](wxDialog& d) {
           auto* dlg = dynamic_cast<CLangCateDlg*>(&d);
           return dlg == nullptr ? static_cast<int>(wxID_CANCEL) : shown(d, dlg->GetList(0), clicks);
         });
         GetWorkspaceWnd()->GetTree()->SelectItem(FindWorkspaceItem(kHostsLangCate));
         GetWorkspaceWnd()->OnTreeCommand(WSCMD_STRING_ID_MANAGER);
         CWSFrame::SetDialogRunner({});
       }},
      {"String Layout Manager", -1,
       [&](const Clicks& clicks) {
         SetLayoutDialogRunner([&](wxDialog& d) {
           auto* dlg = dynamic_cast<CXLangLayoutDlg*>(&d);
           return dlg == nullptr ? static_cast<int>(wxID_CANCEL) : shown(d, dlg->GetList(0), clicks);
         });
         GetWorkspaceWnd()->OnAPStringLayout(kHostsLangCate);
         SetLayoutDialogRunner({});
       }},
      {"image editor", 1, inTab(kImage, media)},
      {"melody editor", 1, inTab(kMelody, media)},
      {"VDF editor", 1, inTab(L"\\Solution\\system\\global\\vdd\\vdf_list", source)},
      {"theme editor", 1, inTab(L"\\Solution\\default\\Common\\theme\\rs_list", source)},
      {"multiple add", 0,
       [&](const Clicks& clicks) {
         inTab(kMelody, [&](wxView* v) {
           CWSFrame::SetDialogRunner([&](wxDialog& d) {
             auto* dlg = dynamic_cast<CVKTNewMultiMediaDlg*>(&d);
             if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
             dlg->Prepare();
             return shown(d, dlg->GetFileTree(), clicks);
           });
           CDeltaTreeList* list = media(v);
           dynamic_cast<CXMediaFormView*>(v)->OnDeltaListAddMulti(list->GetTreeCtrl()->GetItemText(firstRecord(list)).ToStdWstring());
           CWSFrame::SetDialogRunner({});
           return list;
         })([](CDeltaTreeList*) {});
       }},
  };
  for (const Host& host : hosts) {
    SCOPED_TRACE(host.name);
    bool ran = false;
    host.run([&](CDeltaTreeList* list) {
      ASSERT_NE(list, nullptr);
      ran = true;
      const wxTreeListItem row = firstRecord(list);
      const Seen seen = drive(list, row);
      EXPECT_FALSE(seen.chosen.empty()) << "the right click on " << list->GetTreeCtrl()->GetItemText(row)
                                        << " did not reach the list";
      if (host.menusOnRow >= 0) {
        EXPECT_EQ(seen.menus, host.menusOnRow);
      }
    });
    EXPECT_TRUE(ran);
  }
}

}  // namespace
}  // namespace vkt_ui_test
