// Undo in the string editor's String field with the user's own keys and
// clicks: a record clicked in the list, the field reached by a click or by
// Enter in the list (which selects the whole string), a text typed. Ctrl+Z
// and Edit > Undo take the typing back, before Enter and after it; after
// Enter, which set the string in the record, the record takes it back too.
// Undo and Redo reach the record at once, as Enter does. Edit > Undo is
// offered exactly while there is typing to take back. With another editor
// opened before it, the same keys and menu items reach the string editor's
// field and leave the other editor's field as it was.
#include <gtest/gtest.h>

#include <functional>

#include <wx/dataview.h>
#include <wx/uiaction.h>

#include "real_input.h"
#include "record_rows.h"
#include "studio_fixture.h"
#include "ui/controls/control_of.h"
#include "ui/editors/ime/xime_form_view.h"
#include "ui/editors/lang/xlang_form_view.h"
#include "ui/logic/commands.h"

namespace {

using namespace vkt_ui_test;

const std::wstring kEnglish = L"\\Solution\\system\\global\\lang\\ENGLISH";

// The IME editor needs the program's own files: the example's fixture.
class StringFieldUndoTest : public ExampleStudioTest {
 protected:
  static void clickAt(wxWindow* window, const wxPoint& at) {
    wxGetTopLevelParent(window)->Raise();
    wxUIActionSimulator sim;
    sim.MouseMove(window->ClientToScreen(at));
    pumpFor(30);
    sim.MouseClick();
    pumpFor(150);
  }
  static void clickRecord(CXLangFormView* view, const wxString& id) {
    CDeltaTreeList* list = view->GetList(0);
    const wxTreeListItem item = list->FindLeafItem(id);
    ASSERT_TRUE(item.IsOk()) << id;
    wxDataViewCtrl* rows = list->GetTreeCtrl()->GetDataView();
    const wxRect r = LaidOutRowRect(rows, wxDataViewItem(item.GetID()));
    ASSERT_FALSE(r.IsEmpty());
    clickAt(rows->GetMainWindow(), wxPoint(r.x + r.width / 3, r.y + r.height / 2));
  }
  // The String column of the record's row: what the record holds.
  static wxString listed(CXLangFormView* view, const wxString& id) {
    CDeltaTreeList* list = view->GetList(0);
    return list->GetTreeCtrl()->GetItemText(list->FindLeafItem(id), LANG_COL_STRING);
  }
  static bool undoOffered() { return GetMainFrame()->CurrentUiState().canUndo; }
  // Edit > Undo (Redo) from the keyboard: F10 opens the menu bar's first
  // menu, Right the next; Down to its first enabled item, Enter. Answers
  // whether the item was enabled (Redo is chosen only while Undo is not).
  static bool editMenu(bool redo) {
    wxUIActionSimulator keys;
    keys.Char(WXK_F10);
    pumpFor(200);
    keys.Char(WXK_RIGHT);
    pumpFor(200);
    const bool enabled = GetMainFrame()->GetMenuBar()->FindItem(redo ? ID_EDIT_REDO : ID_EDIT_UNDO)->IsEnabled();
    keys.Char(WXK_DOWN);
    pumpFor(100);
    keys.Char(WXK_RETURN);
    pumpFor(200);
    return enabled;
  }
  // Each road of typing into the String field of `view` (the active
  // editor) and taking it back, with Redo after.
  void takeBackRoads(CXLangFormView* view) {
    wxTextCtrl* field = view->GetStringEdit();
    const struct {
      const char* road;
      const char* record;
      bool clickField;  // else Enter in the list, which selects the whole string
      bool enter;       // Enter after the typing sets it in the record
      bool menu;        // Edit > Undo and Redo, else Ctrl+Z and Ctrl+Y
    } roads[] = {
        {"clicked, Ctrl+Z", "TXT_LIL_N_HELLO", true, false, false},
        {"clicked, Edit > Undo", "TXT_LIL_N_OK", true, false, true},
        {"Enter in the list, Ctrl+Z", "TXT_LIL_N_FEATURE", false, false, false},
        {"clicked, Enter, Ctrl+Z", "TXT_LIL_N_HELLO", true, true, false},
        {"Enter in the list, Enter, Edit > Undo", "TXT_LIL_N_OK", false, true, true},
    };
    for (const auto& r : roads) {
      SCOPED_TRACE(r.road);
      clickRecord(view, r.record);
      const wxString stored = listed(view, r.record);
      ASSERT_EQ(field->GetValue(), stored);
      wxUIActionSimulator keys;
      if (r.clickField) {
        clickAt(field, wxPoint(field->GetClientSize().x / 2, field->GetClientSize().y / 2));
        keys.Char(WXK_END);
      } else {
        keys.Char(WXK_RETURN);
      }
      ASSERT_TRUE(pumpUntil([&] { return wxWindow::FindFocus() == field; }));
      EXPECT_FALSE(undoOffered()) << "nothing typed yet";
      keys.Text("xyz");
      const wxString typed = r.clickField ? stored + "xyz" : wxString("xyz");
      ASSERT_TRUE(pumpUntil([&] { return field->GetValue() == typed; })) << field->GetValue();
      if (r.enter) {
        keys.Char(WXK_RETURN);
        ASSERT_TRUE(pumpUntil([&] { return listed(view, r.record) == typed; })) << "Enter sets the string";
      }
      EXPECT_TRUE(undoOffered());
      // Ctrl+Z and Ctrl+Y, or Edit > Undo and Redo.
      const auto takeBack = [&](bool redo) {
        if (r.menu) {
          EXPECT_TRUE(editMenu(redo));
          return;
        }
        keys.Char(redo ? 'y' : 'z', wxMOD_CONTROL);
      };
      takeBack(false);
      EXPECT_TRUE(pumpUntil([&] { return field->GetValue() == stored; })) << field->GetValue();
      EXPECT_EQ(listed(view, r.record), stored);
      EXPECT_FALSE(undoOffered()) << "all typing taken back";
      takeBack(true);
      EXPECT_TRUE(pumpUntil([&] { return field->GetValue() == typed; })) << field->GetValue();
      EXPECT_EQ(listed(view, r.record), typed) << "Redo reaches the record as Undo does";
      EXPECT_TRUE(boxes.empty());
    }
  }
};

TEST_F(StringFieldUndoTest, CtrlZAndEditUndoTakeTheTypingBackFromTheFieldAndAfterEnterFromTheRecord) {
  auto* view = OpenItemView<CXLangFormView>(kEnglish);
  ASSERT_NE(view, nullptr);
  pumpFor(200);
  takeBackRoads(view);
}

// The fault pinned: the editor opened second was never the current view, so
// with two editors open Ctrl+Z and Edit > Undo (enabled) reached no editor
// and took nothing back.
TEST_F(StringFieldUndoTest, UndoReachesTheStringFieldOfTheEditorOpenedSecondAndLeavesTheFirstOnesField) {
  const struct {
    const char* editor;
    std::function<wxTextCtrl*()> open;  // the editor opened first, its field
  } firsts[] = {
      {"IME",
       [] {
         auto* v = OpenItemView<CXIMEFormView>(L"\\Solution\\system\\global\\ime\\IME_00");
         return v == nullptr ? nullptr : ControlOf<wxTextCtrl>(*v->GetFrame(), CXIMEFormView::IDC_DESCRIPTION);
       }},
      {"another string table",
       [] {
         auto* v = OpenItemView<CXLangFormView>(L"\\Solution\\system\\global\\lang\\CHINESE");
         if (v == nullptr) return static_cast<wxTextCtrl*>(nullptr);
         pumpFor(200);
         clickRecord(v, "TXT_LIL_N_OK");
         return v->GetStringEdit();
       }},
  };
  for (const auto& first : firsts) {
    SCOPED_TRACE(first.editor);
    wxTextCtrl* other = first.open();
    ASSERT_NE(other, nullptr);
    // Typing in the first editor's field, which an Undo sent astray would
    // take back.
    ASSERT_TRUE(TypeAtEnd(other, "abc")) << other->GetValue();
    const wxString typedThere = other->GetValue();

    auto* view = OpenItemView<CXLangFormView>(kEnglish);
    ASSERT_NE(view, nullptr);
    pumpFor(200);
    takeBackRoads(view);
    EXPECT_EQ(other->GetValue(), typedThere);
    GetAPDocManager()->CloseDocuments(true);
    boxes.clear();
  }
}

// Three edits of one string, each set in the record by Enter: each Undo
// takes back one of them, the last first, in the field and in the record;
// Redo gives them again one at a time.
TEST_F(StringFieldUndoTest, EachUndoTakesBackOneEditOfTheString) {
  auto* view = OpenItemView<CXLangFormView>(kEnglish);
  ASSERT_NE(view, nullptr);
  pumpFor(200);
  const wxString record = "TXT_LIL_N_HELLO";
  clickRecord(view, record);
  wxTextCtrl* field = view->GetStringEdit();
  const wxString stored = listed(view, record);
  clickAt(field, wxPoint(field->GetClientSize().x / 2, field->GetClientSize().y / 2));
  ASSERT_TRUE(pumpUntil([&] { return wxWindow::FindFocus() == field; }));
  wxUIActionSimulator keys;
  keys.Char(WXK_END);
  std::vector<wxString> texts = {stored};
  for (const char* edit : {"a", "b", "c"}) {
    keys.Text(edit);
    keys.Char(WXK_RETURN);
    texts.push_back(texts.back() + edit);
    ASSERT_TRUE(pumpUntil([&] { return listed(view, record) == texts.back(); })) << listed(view, record);
  }
  for (std::size_t at = texts.size() - 1; at > 0; --at) {
    keys.Char('z', wxMOD_CONTROL);
    EXPECT_TRUE(pumpUntil([&] { return field->GetValue() == texts[at - 1]; })) << field->GetValue();
    EXPECT_EQ(listed(view, record), texts[at - 1]);
  }
  EXPECT_FALSE(undoOffered());
  keys.Char('y', wxMOD_CONTROL);
  EXPECT_TRUE(pumpUntil([&] { return field->GetValue() == texts[1]; })) << field->GetValue();
  EXPECT_EQ(listed(view, record), texts[1]);
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
