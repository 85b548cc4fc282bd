// The keys a user expects in every editor and dialog, pressed for real on a
// copy of the example: Ctrl+Z takes back what was typed into a text field
// (through Edit > Undo in the main window, from the dialog itself elsewhere),
// Enter presses a dialog's default button and Escape cancels it, a
// double-click edits a PLMN cell, Ctrl+S typed in that cell (still open, or
// after Enter) saves it and the studio goes on, and Edit > Undo is offered
// only where there is typing to take back.
#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <string>

#include <wx/uiaction.h>

#include "real_input.h"
#include "studio_fixture.h"
#include "support/solution_dir.h"
#include "ui/controls/combo_dlg.h"
#include "ui/controls/control_of.h"
#include "ui/controls/input_dlg.h"
#include "ui/editors/ime/xime_form_view.h"
#include "ui/editors/lang/xlang_form_view.h"
#include "ui/editors/media/xmedia_form_view.h"
#include "ui/editors/menu/xmenu_form_view.h"
#include "ui/editors/plmn/xplmn_form_view.h"
#include "ui/editors/setting/xsetting_form_view.h"
#include "ui/editors/setting/xsetting_value_dlg.h"
#include "ui/editors/vdd/cate_setting_dlg.h"
#include "ui/logic/commands.h"
#include "ui/logic/ws_popup.h"
#include "ui/shell/new_delta_dlg.h"

namespace {

using namespace vkt_ui_test;

const std::wstring kKeysGlobal = L"\\Solution\\system\\global";

// Types `text` at the end of `field`, which has the keyboard, and once it
// shows there presses Ctrl+Z, waiting until the field's text is as before.
void typeThenUndo(wxTextCtrl* field, const wxString& text) {
  const wxString before = field->GetValue();
  wxUIActionSimulator sim;
  sim.Char(WXK_END);
  sim.Text(text.utf8_str());
  EXPECT_TRUE(pumpUntil([&] { return field->GetValue() == before + text; }, 2000)) << "the typing did not arrive";
  sim.Char('z', wxMOD_CONTROL);
  pumpUntil([&] { return field->GetValue() == before; }, 2000);
}

// The text field of every editor that has one: each row opens its editor and
// answers the field, made editable.
struct EditorTextField {
  const char* editor;
  std::function<wxTextCtrl*()> open;  // the editor opened, the field editable
};
const EditorTextField kEditorTextFields[] = {
    {"string",
     [] {
       auto* v = OpenItemView<CXLangFormView>(kKeysGlobal + L"\\lang\\ENGLISH");
       if (v == nullptr) return static_cast<wxTextCtrl*>(nullptr);
       v->GetList(0)->SelectItem("TXT_LIL_N_HELLO");
       v->OnSelChange(L"TXT_LIL_N_HELLO");
       return v->GetStringEdit();
     }},
    {"PLMN",
     [] {
       auto* v = OpenItemView<CXPLMNFormView>(kKeysGlobal + L"\\plmn\\PLMN_00");
       if (v == nullptr || !v->GetGrid()->EditSubItem(0, 4)) return static_cast<wxTextCtrl*>(nullptr);
       return v->GetGrid()->GetEditor();
     }},
    {"menu",
     [] {
       auto* v = OpenItemView<CXMenuFormView>(kKeysGlobal + L"\\menu\\main_menu");
       if (v == nullptr) return static_cast<wxTextCtrl*>(nullptr);
       v->SelectTab(0);
       CXMenuTreeCtrl* ap = v->GetTree(MenuTreeKind::AP);
       ap->SelectItem(TreeItemNamed(ap, ap->GetRootItem(), "Take Photo"));
       auto* lock = dynamic_cast<wxCheckBox*>(v->GetPanel()->FindWindow(CXMenuFormView::IDC_LOCK));
       if (lock == nullptr) return static_cast<wxTextCtrl*>(nullptr);
       lock->SetValue(true);
       v->OnLockClicked();
       return v->GetBox(CXMenuFormView::IDC_COMMENT);
     }},
    {"image",
     [] {
       auto* v = OpenItemView<CXMediaFormView>(L"\\Solution\\default\\Common\\image\\image_list");
       if (v == nullptr) return static_cast<wxTextCtrl*>(nullptr);
       v->GetList(MEDIA_TAB_DEFAULT)->SelectItem("IMG_LOGO");
       v->OnDeltaListSelChange(L"IMG_LOGO");
       return ControlOf<wxTextCtrl>(*v->GetFrame(), MediaControlId(v->Kind(), MC_DESC));
     }},
};

class EditorKeysTest : public StudioTest {
 protected:
  void TearDown() override {
    if (g_app != nullptr) {
      CWSFrame::SetDialogRunner({});
      GetAPDocManager()->CloseDocuments(true);
    }
    StudioTest::TearDown();
  }
};

TEST_F(EditorKeysTest, CtrlZRestoresWhatWasTypedIntoATextFieldOfEveryEditor) {
  openDemo();
  for (const EditorTextField& f : kEditorTextFields) {
    SCOPED_TRACE(f.editor);
    wxTextCtrl* field = f.open();
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->IsEditable());
    const wxString before = field->GetValue();
    ASSERT_TRUE(FocusWindow(field));
    typeThenUndo(field, "typed");
    EXPECT_EQ(field->GetValue(), before);
    // Ctrl+Y brings the typing back.
    wxUIActionSimulator().Char('y', wxMOD_CONTROL);
    pumpFor(100);
    EXPECT_EQ(field->GetValue(), before + "typed");
    GetAPDocManager()->CloseDocuments(true);
    boxes.clear();
  }

  // The setting editor's value dialog, a window of its own: the same keys.
  wxTreeItemId volume;
  CXSettingFormView* setting = nullptr;
  {
    const wxTreeItemId category = FindWorkspaceItem(kKeysGlobal + L"\\setting");
    ASSERT_TRUE(category.IsOk());
    GetWorkspaceWnd()->GetTree()->SelectItem(category);
    CWSFrame::SetDialogRunner([](wxDialog& d) {
      auto* combo = dynamic_cast<CComboDlg*>(&d);
      if (combo == nullptr) return static_cast<int>(wxID_CANCEL);
      combo->GetList()->SetStringSelection("demo");
      combo->OnOK();
      return static_cast<int>(wxID_OK);
    });
    GetWorkspaceWnd()->OnTreeCommand(WSCMD_OPEN_SETTING_ITEM);
    for (wxDocument* doc : GetAPDocManager()->GetDocumentsVector()) {
      if (auto* view = dynamic_cast<CXSettingFormView*>(doc->GetFirstView())) setting = view;
    }
    ASSERT_NE(setting, nullptr);
    volume = TreeItemNamed(setting->GetTree(), setting->GetTree()->GetRootItem(), "volume");
    ASSERT_TRUE(volume.IsOk());
  }
  wxString typedBack = "unset", undone = "unset";
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    auto* dlg = dynamic_cast<CXSettingValueNodeDlg*>(&d);
    if (dlg == nullptr || dlg->GetTextEdit() == nullptr) return static_cast<int>(wxID_CANCEL);
    dlg->Show();
    if (FocusWindow(dlg->GetTextEdit())) {
      typeThenUndo(dlg->GetTextEdit(), "9");
      undone = dlg->GetTextEdit()->GetValue();
      wxUIActionSimulator().Char('y', wxMOD_CONTROL);
      pumpFor(100);
      typedBack = dlg->GetTextEdit()->GetValue();
    }
    dlg->Hide();
    return static_cast<int>(wxID_CANCEL);
  });
  setting->OnTreeDblClick(volume);
  EXPECT_EQ(undone, "5");
  EXPECT_EQ(typedBack, "59");
}

TEST_F(EditorKeysTest, EveryDialogHasADefaultButtonForEnterAndEscapeCancelsIt) {
  openDemo();
  wxString result;
  const std::list<std::wstring> items{L"demo"};
  struct Row {
    const char* dialog;
    std::function<std::unique_ptr<CAPDialog>()> make;
    std::function<wxWindow*(CAPDialog&)> enterFrom;  // null: Enter is not tried
  };
  const Row rows[] = {
      {"Value Editor", [] { return std::make_unique<CVddCateEditDlgDlg>("value", false, GetMainFrame()); },
       [](CAPDialog& d) { return static_cast<wxWindow*>(static_cast<CVddCateEditDlgDlg&>(d).GetEdit()); }},
      {"setting item chooser",
       [&] {
         return std::make_unique<CComboDlg>(GetMainFrame(), "Setting", wxEmptyString, &result, 260, &items, false,
                                            wxEmptyString);
       },
       [](CAPDialog& d) { return static_cast<wxWindow*>(static_cast<CComboDlg&>(d).GetList()); }},
      {"input", [&] { return std::make_unique<CInputDlg>(GetMainFrame(), "Input", "text", &result, 260, false, false, false); },
       [](CAPDialog& d) { return static_cast<wxWindow*>(static_cast<CInputDlg&>(d).GetEdit()); }},
      {"New Delta Project", [] { return std::unique_ptr<CAPDialog>(CVKTNewDeltaPrjDlg::Make(GetMainFrame())); },
       nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dialog);
    // Escape, pressed in the dialog's first field, cancels it.
    std::unique_ptr<CAPDialog> dlg = row.make();
    ASSERT_NE(dlg, nullptr);
    dlg->Show();
    pumpFor(50);
    EXPECT_NE(dlg->GetDefaultItem(), nullptr);
    wxWindow* field = dlg->GetChildren().front();
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(field);
    escape.ResumePropagation(wxEVENT_PROPAGATE_MAX);
    field->GetEventHandler()->ProcessEvent(escape);
    EXPECT_EQ(dlg->GetReturnCode(), wxID_CANCEL);
    EXPECT_FALSE(dlg->IsShown());
    if (!row.enterFrom) continue;

    // Enter in its field presses OK.
    dlg = row.make();
    dlg->Show();
    wxWindow* from = row.enterFrom(*dlg);
    ASSERT_TRUE(FocusWindow(from));
    wxUIActionSimulator().Char(WXK_RETURN);
    pumpFor(100);
    EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
    EXPECT_FALSE(dlg->IsShown());
  }
}

// Opens the cell (row, column) of the PLMN grid with a real double-click.
bool doubleClickCell(CGridList* grid, int row, int column) {
  wxRect cell;
  if (!grid->GetSubItemRect(row, column, cell)) return false;
  wxUIActionSimulator sim;
  // The cell's rectangle is the grid's, below its header.
  sim.MouseMove(grid->ClientToScreen(cell.GetPosition() + wxPoint(8, cell.height / 2)));
  pumpFor(50);
  sim.MouseDblClick();
  return pumpUntil([&] { return grid->IsEditing() && wxWindow::FindFocus() == grid->GetEditor(); }, 2000);
}

TEST_F(EditorKeysTest, ADoubleClickOnAPlmnCellEditsIt) {
  openDemo();
  auto* view = OpenItemView<CXPLMNFormView>(kKeysGlobal + L"\\plmn\\PLMN_00");
  ASSERT_NE(view, nullptr);
  CGridList* grid = view->GetGrid();
  pumpFor(100);
  ASSERT_TRUE(doubleClickCell(grid, 1, 4));
  ASSERT_NE(grid->GetEditor(), nullptr);
  EXPECT_EQ(grid->GetEditor()->GetValue(), "Chunghwa Telecom");
}

// The fault pinned: Ctrl+S typed in the open cell saved the cell from the
// editor frame's key hook, which closed (deleted) the cell editor while its
// own key was still being handled, and the toolkit then read the deleted
// window: the studio died. After Enter the closed editor left the keyboard
// focus nowhere, so Ctrl+S did nothing until the grid was clicked. The main
// window's own Ctrl+S (the focus in the workspace tree) saved nothing.
TEST_F(EditorKeysTest, CtrlSSavesThePlmnTableFromTheOpenCellAfterEnterAndFromTheTree) {
  openDemo();
  auto* view = OpenItemView<CXPLMNFormView>(kKeysGlobal + L"\\plmn\\PLMN_00");
  ASSERT_NE(view, nullptr);
  auto* doc = static_cast<CAPDoc*>(view->GetDocument());
  CGridList* grid = view->GetGrid();
  pumpFor(100);
  ASSERT_EQ(grid->GetItemText(1, 5), "CHT");
  const std::wstring folder = plat::fromUtf8(std::filesystem::path(plat::toUtf8(solution)).parent_path().string());
  const std::string plmnFile = "system/global_Res/plmn/PLMN_00.xml";
  const auto before = vkt_test::treeContents(folder);
  wxGetTopLevelParent(grid)->Raise();

  struct Road {
    const char* name;
    int column;
    const char* typed;
    bool enterFirst;
  } roads[] = {{"Ctrl+S with the cell open", 5, "CHT Mobile", false},
               {"Enter, then Ctrl+S", 4, "Chunghwa Mobile", true}};
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    ASSERT_TRUE(doubleClickCell(grid, 1, road.column));
    wxUIActionSimulator keys;
    keys.Text(road.typed);  // over the whole text, which the open cell selects
    pumpFor(100);
    ASSERT_EQ(grid->GetEditor()->GetValue(), road.typed);
    if (road.enterFirst) {
      keys.Char(WXK_RETURN);
      ASSERT_TRUE(pumpUntil([&] { return !grid->IsEditing(); }, 2000));
      EXPECT_TRUE(doc->IsModified());
    }
    keys.Char('s', wxMOD_CONTROL);
    EXPECT_TRUE(pumpUntil([&] { return !doc->IsModified(); }, 2000));
    pumpFor(100);  // the studio is still here once the key is over
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->GetItemText(1, road.column), road.typed);
    // The keys still reach the editor: the grid has the focus back.
    wxWindow* focus = wxWindow::FindFocus();
    EXPECT_TRUE(focus != nullptr && (focus == grid || grid->IsDescendant(focus)));
  }

  // Ctrl+S with the focus in the workspace tree saves the active editor.
  view->OnBeginEdit(1, 1);
  ASSERT_NE(grid->GetEditor(), nullptr);
  grid->GetEditor()->SetValue("Taiwan ROC");
  view->OnEditEnded();
  ASSERT_TRUE(doc->IsModified());
  ASSERT_TRUE(FocusWindow(GetWorkspaceWnd()->GetTree()));
  wxUIActionSimulator().Char('s', wxMOD_CONTROL);
  EXPECT_TRUE(pumpUntil([&] { return !doc->IsModified(); }, 2000));

  // Only the PLMN file was written, with every text.
  const auto after = vkt_test::treeContents(folder);
  EXPECT_EQ(vkt_test::changedContents(before, after), std::vector<std::string>{plmnFile});
  const std::string written = after.count(plmnFile) != 0 ? after.at(plmnFile) : std::string();
  EXPECT_NE(written.find("<ename_short>CHT Mobile</ename_short>"), std::string::npos) << written;
  EXPECT_NE(written.find("<ename_long>Chunghwa Mobile</ename_long>"), std::string::npos) << written;
  EXPECT_NE(written.find("<country_init>Taiwan ROC</country_init>"), std::string::npos) << written;
  EXPECT_TRUE(boxes.empty());
}

// Opens Edit from the keyboard (F10 opens the menu bar's first menu, Right
// the next) and answers whether Undo is enabled in it; with `choose` Undo is
// chosen (Down, Enter), else the menu is closed (Escape). Each key waits for
// the menu it opens or closes.
bool editUndoOffered(bool choose = false) {
  CMainFrame* frame = GetMainFrame();
  wxMenuBar* bar = frame->GetMenuBar();
  wxMenu* edit = nullptr;
  bar->FindItem(ID_EDIT_UNDO, &edit);
  wxMenu* shown = nullptr;  // the menu that shows
  const auto opened = [&](wxMenuEvent& e) {
    shown = e.GetMenu();
    e.Skip();
  };
  const auto closed = [&](wxMenuEvent& e) {
    if (e.GetMenu() == shown) shown = nullptr;
    e.Skip();
  };
  frame->Bind(wxEVT_MENU_OPEN, opened);
  frame->Bind(wxEVT_MENU_CLOSE, closed);
  wxUIActionSimulator keys;
  keys.Char(WXK_F10);
  EXPECT_TRUE(pumpUntil([&] { return shown == bar->GetMenu(0); }, 2000)) << "F10 opened no menu";
  keys.Char(WXK_RIGHT);
  EXPECT_TRUE(pumpUntil([&] { return shown == edit; }, 2000)) << "Right did not open Edit";
  const bool enabled = bar->FindItem(ID_EDIT_UNDO)->IsEnabled();
  if (choose) {
    keys.Char(WXK_DOWN);
    keys.Char(WXK_RETURN);
  } else {
    keys.Char(WXK_ESCAPE);
  }
  EXPECT_TRUE(pumpUntil([&] { return shown == nullptr; }, 2000)) << "Edit stayed open";
  EXPECT_TRUE(frame->Unbind(wxEVT_MENU_OPEN, opened) && frame->Unbind(wxEVT_MENU_CLOSE, closed));
  return enabled;
}

// The fault pinned: Undo was enabled wherever a solution was open and did
// nothing in the PLMN grid (which keeps no history of its cells) and in a
// field with nothing typed.
// The engine editors need the program's own files: the example's fixture.
using EditUndoTest = ExampleStudioTest;

TEST_F(EditUndoTest, EditUndoIsOfferedOnlyWhereThereIsTypingToTakeBack) {
  auto* plmn = OpenItemView<CXPLMNFormView>(kKeysGlobal + L"\\plmn\\PLMN_00");
  ASSERT_NE(plmn, nullptr);
  CGridList* grid = plmn->GetGrid();
  pumpFor(100);
  auto inGrid = [grid] {
    wxWindow* f = wxWindow::FindFocus();
    return f != nullptr && (f == grid || grid->IsDescendant(f));
  };
  wxGetTopLevelParent(grid)->Raise();
  grid->SetFocus();
  ASSERT_TRUE(pumpUntil(inGrid, 2000));
  EXPECT_FALSE(editUndoOffered()) << "the grid";
  // A cell typed into offers it; once Enter applied the text, the grid has
  // nothing to take back.
  ASSERT_TRUE(doubleClickCell(grid, 1, 4));
  wxUIActionSimulator().Text("Telecom");
  pumpFor(100);
  EXPECT_TRUE(editUndoOffered()) << "the open cell";
  wxUIActionSimulator().Char(WXK_RETURN);
  ASSERT_TRUE(pumpUntil([&] { return !grid->IsEditing(); }, 2000));
  EXPECT_TRUE(inGrid());
  EXPECT_FALSE(editUndoOffered()) << "the grid after Enter";
  GetAPDocManager()->CloseDocuments(true);
  boxes.clear();

  auto* ime = OpenItemView<CXIMEFormView>(kKeysGlobal + L"\\ime\\IME_00");
  ASSERT_NE(ime, nullptr);
  auto* description = ControlOf<wxTextCtrl>(*ime->GetFrame(), CXIMEFormView::IDC_DESCRIPTION);
  ASSERT_NE(description, nullptr);
  const wxString stored = description->GetValue();
  ASSERT_TRUE(FocusWindow(description));
  EXPECT_FALSE(editUndoOffered()) << "the description, nothing typed";
  wxUIActionSimulator keys;
  keys.Char(WXK_END);
  keys.Text("abc");
  pumpFor(100);
  ASSERT_EQ(description->GetValue(), stored + "abc");
  EXPECT_TRUE(editUndoOffered(true)) << "the description, typed into";
  EXPECT_EQ(description->GetValue(), stored);
}

// The fault pinned: an editor opened while another was open never became the
// current view, so Ctrl+Z and Edit > Undo reached no editor and took nothing
// back. The IME editor is opened first and typed into, then each editor with
// a text field: the keys and the menu reach the field typed in last, the
// IME description keeps its typing.
TEST_F(EditUndoTest, UndoReachesTheFieldOfTheEditorOpenedSecondInEveryEditor) {
  for (const EditorTextField& f : kEditorTextFields) {
    SCOPED_TRACE(f.editor);
    auto* ime = OpenItemView<CXIMEFormView>(kKeysGlobal + L"\\ime\\IME_00");
    ASSERT_NE(ime, nullptr);
    auto* description = ControlOf<wxTextCtrl>(*ime->GetFrame(), CXIMEFormView::IDC_DESCRIPTION);
    ASSERT_NE(description, nullptr);
    ASSERT_TRUE(TypeAtEnd(description, "abc"));
    const wxString typedThere = description->GetValue();

    wxTextCtrl* field = f.open();
    ASSERT_NE(field, nullptr);
    const wxString before = field->GetValue();
    ASSERT_TRUE(FocusWindow(field));
    typeThenUndo(field, "typed");
    EXPECT_EQ(field->GetValue(), before) << "Ctrl+Z";
    wxUIActionSimulator().Char('y', wxMOD_CONTROL);
    EXPECT_TRUE(pumpUntil([&] { return field->GetValue() == before + "typed"; }, 2000)) << "Ctrl+Y";
    EXPECT_TRUE(editUndoOffered(true));
    EXPECT_TRUE(pumpUntil([&] { return field->GetValue() == before; }, 2000)) << "Edit > Undo";
    EXPECT_EQ(description->GetValue(), typedThere);
    GetAPDocManager()->CloseDocuments(true);
    boxes.clear();
  }
}

}  // namespace
