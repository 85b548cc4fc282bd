// The PLMN editor's modified flag on a copy of the example, worked with
// double-clicks on cells, the cell editor's Enter and Escape, clicks on rows
// and the Add and Delete buttons: every applied cell change marks the table
// ("*" on the tab), also one that brings a cell back to its saved text and
// one the duplicate check refuses; so do Add and a confirmed Delete, and a
// cancelled Delete does not. Only a save that went through clears it.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "grid_clicks.h"
#include "platform/text.h"
#include "studio_fixture.h"
#include "support/solution_dir.h"
#include "ui/editors/plmn/xplmn_form_view.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;

const std::wstring kPlmnItem = L"\\Solution\\system\\global\\plmn\\PLMN_00";

class PlmnModifiedFlagTest : public ExampleStudioTest {
 protected:
  void SetUp() override {
    ExampleStudioTest::SetUp();
    if (g_app == nullptr) return;
    view = OpenItemView<CXPLMNFormView>(kPlmnItem);
    ASSERT_NE(view, nullptr);
    doc = static_cast<CAPDoc*>(view->GetDocument());
    grid = view->GetGrid();
    pumpFor(100);
    ASSERT_EQ(grid->GetItemCount(), 2);
    ASSERT_EQ(grid->GetItemText(0, 4), "China Mobile");
    ASSERT_EQ(grid->GetItemText(1, 4), "Chunghwa Telecom");
  }
  // The flag and the tab's "*" agree; the answer is the flag.
  bool marked() const {
    EXPECT_EQ(doc->IsModified(), doc->GetTitle().Contains("*")) << doc->GetTitle();
    return doc->IsModified();
  }
  wxTextCtrl* cellEditor() const { return grid->GetEditor(); }
  // A double-click on the cell opens its editor.
  void open(int row, int column) {
    DoubleClickGrid(grid, row, column);
    ASSERT_TRUE(pumpUntil([&] { return cellEditor() != nullptr; }, 2000)) << row << "," << column;
  }
  // The editor's text replaced by `text`, then Enter; the cell's edit ends
  // a moment later.
  void enter(const wxString& text) {
    wxTextCtrl* editor = cellEditor();
    ASSERT_NE(editor, nullptr);
    editor->SetValue(text);
    wxCommandEvent e(wxEVT_TEXT_ENTER, editor->GetId());
    e.SetEventObject(editor);
    editor->ProcessWindowEvent(e);
    pumpFor(50);
  }
  void edit(int row, int column, const wxString& text) {
    open(row, column);
    enter(text);
    EXPECT_FALSE(grid->IsEditing());
  }
  // Escape in the open cell editor: the cell keeps its text.
  void escape() {
    wxTextCtrl* editor = cellEditor();
    ASSERT_NE(editor, nullptr);
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(editor);
    editor->ProcessWindowEvent(key);
    pumpFor(50);
    EXPECT_FALSE(grid->IsEditing());
  }
  void press(int button) {
    auto* b = dynamic_cast<wxButton*>(view->GetPanel()->FindWindow(button));
    ASSERT_NE(b, nullptr);
    wxCommandEvent e(wxEVT_BUTTON, b->GetId());
    e.SetEventObject(b);
    b->ProcessWindowEvent(e);
    pumpFor(20);
  }
  void ctrlS() {
    view->PreTranslateKey('S', true, false);
    pumpFor(20);
  }
  std::string table() const { return dir.read(L"demo/system/global_Res/plmn/PLMN_00.xml"); }

  CXPLMNFormView* view = nullptr;
  CAPDoc* doc = nullptr;
  CGridList* grid = nullptr;
};

TEST_F(PlmnModifiedFlagTest, EveryAppliedChangeMarksTheTableAndOnlyASaveClearsIt) {
  EXPECT_FALSE(marked());

  // A name changed and typed back as it was saved: two changes, still marked.
  edit(1, 4, "Chunghwa");
  EXPECT_TRUE(marked());
  edit(1, 4, "Chunghwa Telecom");
  EXPECT_EQ(grid->GetItemText(1, 4), "Chunghwa Telecom");
  EXPECT_TRUE(marked());
  // An editor closed with its text unchanged is no change, and no save.
  open(1, 4);
  escape();
  EXPECT_TRUE(marked());
  ctrlS();
  EXPECT_FALSE(marked());
  open(1, 5);
  enter(grid->GetItemText(1, 5));
  EXPECT_FALSE(marked());

  // The MNC of Chunghwa's row made "0", saved; its MCC made China Mobile's
  // "460" is refused (the same MCC + MNC), the cell keeps its text, and the
  // table is marked all the same, also once the reopened editor is left.
  edit(1, 3, "0");
  ctrlS();
  ASSERT_FALSE(marked());
  boxes.clear();
  open(1, 2);
  enter("460");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "MCC + MNC existed!");
  EXPECT_EQ(boxes[0].caption, "Warning");
  EXPECT_EQ(grid->GetItemText(1, 2), "466");
  EXPECT_TRUE(marked());
  ASSERT_TRUE(grid->IsEditing()) << "the cell's editor opens again";
  escape();
  EXPECT_TRUE(marked());
  ctrlS();
  EXPECT_FALSE(marked());

  // Delete asks; Cancel changes nothing, OK deletes and marks.
  ClickGrid(grid, 0, 0);
  boxes.clear();
  answer = wxCANCEL;
  press(CXPLMNFormView::IDC_DELETE);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Delete 460 - 00 ?");
  EXPECT_EQ(boxes[0].caption, "Confirm");
  EXPECT_EQ(grid->GetItemCount(), 2);
  EXPECT_FALSE(marked());
  answer = wxOK;
  press(CXPLMNFormView::IDC_DELETE);
  EXPECT_EQ(grid->GetItemCount(), 1);
  EXPECT_TRUE(marked());
  ctrlS();
  EXPECT_FALSE(marked());
  EXPECT_EQ(table().find("China Mobile"), std::string::npos) << table();
  EXPECT_NE(table().find("Chunghwa Telecom"), std::string::npos) << table();

  // Add marks the table at once, its new row's editor still open.
  press(CXPLMNFormView::IDC_ADD);
  EXPECT_EQ(grid->GetItemCount(), 2);
  EXPECT_TRUE(marked());
  if (grid->IsEditing()) escape();
  EXPECT_TRUE(marked());
  doc->Modify(false);
}

}  // namespace
