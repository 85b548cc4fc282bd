// A save takes what the editor shows: Ctrl+S right after a PLMN cell was
// typed into (the cell still open) writes the cell's text, and Ctrl+S after
// a string was typed into the string editor's box (no Enter) writes the
// string; nothing else in the solution's folder changes. An edit that brings
// the PLMN table or the string table back to what was saved is a change as
// any other: the "*" stays until the next save.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <wx/textctrl.h>

#include "platform/text.h"
#include "studio_fixture.h"
#include "support/solution_dir.h"
#include "ui/controls/grid_list.h"
#include "ui/editors/lang/lang_item_delta_tree_list.h"
#include "ui/editors/lang/xlang_form_view.h"
#include "ui/editors/plmn/xplmn_form_view.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;
namespace fs = std::filesystem;

const std::wstring kOpenEditGlobal = L"\\Solution\\system\\global";

class SaveTakesOpenEditTest : public ExampleStudioTest {
 protected:
  std::map<std::string, std::string> folderBytes() const {
    return vkt_test::treeContents(plat::fromUtf8(fs::path(plat::toUtf8(solution)).parent_path().string()));
  }
  static void ctrlS(CAPFormView* view) { view->PreTranslateKey('S', true, false); }
  static bool marked(CAPDoc* doc) { return doc->GetTitle().Contains("*"); }
  // An edit to `other` marks the document, and so does the edit back to
  // `stored`; Ctrl+S clears the mark. `rowMark`, when given, reads the
  // edited row's own mark, which goes the same way.
  static void expectMarkStaysUntilSaved(CAPFormView* view, const std::function<void(const wxString&)>& edit,
                                        const wxString& other, const wxString& stored,
                                        const std::function<wxString()>& rowMark = {}) {
    auto* doc = static_cast<CAPDoc*>(view->GetDocument());
    edit(other);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(marked(doc));
    edit(stored);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(marked(doc));
    if (rowMark) {
      EXPECT_EQ(rowMark(), "*");
    }
    ctrlS(view);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(marked(doc));
    if (rowMark) {
      EXPECT_EQ(rowMark(), "");
    }
  }
};

TEST_F(SaveTakesOpenEditTest, CtrlSRightAfterAPlmnCellEditSavesTheCell) {
  auto* view = OpenItemView<CXPLMNFormView>(kOpenEditGlobal + L"\\plmn\\PLMN_00");
  ASSERT_NE(view, nullptr);
  CAPDoc* doc = static_cast<CAPDoc*>(view->GetDocument());
  CGridList* grid = view->GetGrid();
  pumpFor(100);
  ASSERT_GE(grid->GetItemCount(), 2);
  ASSERT_EQ(grid->GetItemText(1, 4), "Chunghwa Telecom");
  const auto before = folderBytes();

  // The cell is opened and typed into; Ctrl+S comes before anything else.
  view->OnBeginEdit(1, 4);
  ASSERT_TRUE(grid->IsEditing());
  grid->GetEditor()->SetValue("Chunghwa Mobile");
  ctrlS(view);
  EXPECT_FALSE(grid->IsEditing());
  EXPECT_EQ(grid->GetItemText(1, 4), "Chunghwa Mobile");
  EXPECT_FALSE(doc->IsModified());
  EXPECT_FALSE(marked(doc));
  pumpFor(50);  // the editor's own end, on its way, finds nothing more to do

  const auto after = folderBytes();
  const std::vector<std::string> changed = vkt_test::changedContents(before, after);
  ASSERT_EQ(changed.size(), 1u) << "the save wrote more than the table: " << ::testing::PrintToString(changed);
  EXPECT_NE(after.at(changed.front()).find("Chunghwa Mobile"), std::string::npos) << changed.front();
  EXPECT_EQ(after.at(changed.front()).find("Chunghwa Telecom"), std::string::npos) << changed.front();

  // An edit marks the table, and so does an edit back to the saved text.
  auto edit = [&](const wxString& text) {
    view->OnBeginEdit(1, 4);
    ASSERT_TRUE(grid->IsEditing());
    grid->GetEditor()->SetValue(text);
    view->OnEditEnded();
  };
  expectMarkStaysUntilSaved(view, edit, "Chunghwa", "Chunghwa Mobile");
}

TEST_F(SaveTakesOpenEditTest, CtrlSAfterTypingAStringWithoutEnterSavesTheString) {
  auto* view = OpenItemView<CXLangFormView>(kOpenEditGlobal + L"\\lang\\ENGLISH");
  ASSERT_NE(view, nullptr);
  CAPDoc* doc = static_cast<CAPDoc*>(view->GetDocument());
  pumpFor(100);
  CLangItemDeltaTreeList* list = view->GetList(view->GetSelectedTab());
  ASSERT_NE(list, nullptr);
  const wxString first = list->GetFirstItemName();
  ASSERT_FALSE(first.empty());
  list->SelectItem(first);
  list->HandleLButtonUp(list->FindItem(first, true), false);
  ASSERT_EQ(view->GetCurrentId(), first.ToStdWstring());
  ASSERT_TRUE(view->GetStringEdit()->IsEditable());
  const auto before = folderBytes();

  view->GetStringEdit()->SetValue("Typed but not entered");
  ctrlS(view);
  EXPECT_FALSE(doc->IsModified());
  const auto after = folderBytes();
  const std::vector<std::string> changed = vkt_test::changedContents(before, after);
  EXPECT_FALSE(changed.empty()) << "the save wrote nothing";

  // The table opened again shows the string.
  GetAPDocManager()->CloseDocuments(true);
  pumpFor(50);
  view = OpenItemView<CXLangFormView>(kOpenEditGlobal + L"\\lang\\ENGLISH");
  ASSERT_NE(view, nullptr);
  pumpFor(100);
  list = view->GetList(view->GetSelectedTab());
  list->SelectItem(first);
  list->HandleLButtonUp(list->FindItem(first, true), false);
  EXPECT_EQ(view->GetStringEdit()->GetValue(), "Typed but not entered");

  // Another string entered marks the table, and so does the saved one
  // entered again (as Undo puts it back).
  auto enter = [&](const wxString& text) {
    wxTextCtrl* box = view->GetStringEdit();
    box->SetValue(text);
    wxCommandEvent e(wxEVT_TEXT_ENTER, box->GetId());
    e.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(e);
  };
  expectMarkStaysUntilSaved(view, enter, "Something else", "Typed but not entered", [&] {
    wxString mark;
    list->GetColumn(first.ToStdWstring(), LANG_COL_MODIFIED, mark);
    return mark;
  });
}

}  // namespace
