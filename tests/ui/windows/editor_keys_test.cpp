// The keys a user expects in every editor and dialog, pressed for real on a
// copy of the example: Ctrl+Z takes back what was typed into a text field
// (through Edit > Undo in the main window, from the dialog itself elsewhere),
// Enter presses a dialog's default button and Escape cancels it, and a
// double-click edits a PLMN cell.
#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <string>

#include <wx/uiaction.h>

#include "studio_fixture.h"
#include "ui/controls/combo_dlg.h"
#include "ui/controls/control_of.h"
#include "ui/controls/input_dlg.h"
#include "ui/editors/lang/xlang_form_view.h"
#include "ui/editors/media/xmedia_form_view.h"
#include "ui/editors/menu/xmenu_form_view.h"
#include "ui/editors/plmn/xplmn_form_view.h"
#include "ui/editors/setting/xsetting_form_view.h"
#include "ui/editors/setting/xsetting_value_dlg.h"
#include "ui/editors/vdd/cate_setting_dlg.h"
#include "ui/logic/ws_popup.h"
#include "ui/shell/new_delta_dlg.h"

namespace {

using namespace vkt_ui_test;

const std::wstring kKeysGlobal = L"\\Solution\\system\\global";

class EditorKeysTest : public StudioTest {
 protected:
  void TearDown() override {
    if (g_app != nullptr) {
      CWSFrame::SetDialogRunner({});
      GetAPDocManager()->CloseDocuments(true);
    }
    StudioTest::TearDown();
  }
  // Gives `field` the keyboard focus of the real display.
  static bool focus(wxWindow* field) {
    wxGetTopLevelParent(field)->Raise();
    field->SetFocus();
    pumpFor(100);
    return wxWindow::FindFocus() == field;
  }
  // Types `text` at the end of the focused field and presses Ctrl+Z.
  static void typeThenUndo(const wxString& text) {
    wxUIActionSimulator sim;
    sim.Char(WXK_END);
    sim.Text(text.utf8_str());
    pumpFor(100);
    sim.Char('z', wxMOD_CONTROL);
    pumpFor(100);
  }
};

TEST_F(EditorKeysTest, CtrlZRestoresWhatWasTypedIntoATextFieldOfEveryEditor) {
  openDemo();
  struct Field {
    const char* editor;
    std::function<wxTextCtrl*()> open;  // the editor opened, the field editable
  };
  const Field fields[] = {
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
  for (const Field& f : fields) {
    SCOPED_TRACE(f.editor);
    wxTextCtrl* field = f.open();
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->IsEditable());
    const wxString before = field->GetValue();
    ASSERT_TRUE(focus(field));
    typeThenUndo("typed");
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
    if (focus(dlg->GetTextEdit())) {
      typeThenUndo("9");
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
    ASSERT_TRUE(focus(from));
    wxUIActionSimulator().Char(WXK_RETURN);
    pumpFor(100);
    EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
    EXPECT_FALSE(dlg->IsShown());
  }
}

TEST_F(EditorKeysTest, ADoubleClickOnAPlmnCellEditsIt) {
  openDemo();
  auto* view = OpenItemView<CXPLMNFormView>(kKeysGlobal + L"\\plmn\\PLMN_00");
  ASSERT_NE(view, nullptr);
  CGridList* grid = view->GetGrid();
  pumpFor(100);
  wxRect cell;
  ASSERT_TRUE(grid->GetSubItemRect(1, 4, cell));
  wxUIActionSimulator sim;
  // The cell's rectangle is the grid's, below its header.
  sim.MouseMove(grid->ClientToScreen(cell.GetPosition() + wxPoint(8, cell.height / 2)));
  pumpFor(50);
  sim.MouseDblClick();
  pumpUntil([&] { return grid->IsEditing(); }, 2000);
  ASSERT_TRUE(grid->IsEditing());
  ASSERT_NE(grid->GetEditor(), nullptr);
  EXPECT_EQ(grid->GetEditor()->GetValue(), "Chunghwa Telecom");
}

}  // namespace
