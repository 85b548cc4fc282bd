// The IME, handwriting and DRU-font editors in the running studio: opened
// from the workspace tree on a copy of the example solution, edited, saved
// with Ctrl+S, closed and opened again, and the item files read back. And
// the new-item dialogs on the example.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <wx/treebase.h>

#include "client/client.h"
#include "libcommon/langcode.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "studio_fixture.h"
#include "ui/controls/control_of.h"
#include "ui/controls/input_dlg.h"
#include "ui/editors/drufont/vkt_new_drufont_dlg.h"
#include "ui/editors/drufont/xdrufont_form_view.h"
#include "ui/editors/handwriting/xhandwriting_form_view.h"
#include "ui/editors/image/vkt_new_image_dlg.h"
#include "ui/editors/ime/vkt_new_engine_dlg.h"
#include "ui/editors/ime/xime_form_view.h"
#include "ui/editors/plmn/xplmn_form_view.h"
#include "ui/editors/third/xthird_form_view.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/choosers.h"
#include "ui/shell/ws_tree.h"
#include "window_shot.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;
namespace fs = std::filesystem;

const std::wstring kEngineGlobal = L"\\Solution\\system\\global";

// Reads column 1 of each row from top to bottom, so comparing the result with a vector checks the
// names, their count and their order together. An empty grid gives an empty vector.
std::vector<std::wstring> gridNames(CGridList* grid) {
  std::vector<std::wstring> out;
  for (int i = 0; i < grid->GetItemCount(); ++i) out.push_back(grid->GetItemText(i, 1).ToStdWstring());
  return out;
}

// The tests built on this fixture call the views' and dialogs' handlers directly instead of
// simulating mouse and keys, so their steps do not depend on which window has the focus. Message
// boxes are checked through `boxes`, whose last entry is the latest one.
class EngineEditorsTest : public ExampleStudioTest {
 protected:
  // The chooser handler is set outside this object, so it is cleared here before the base class
  // takes the studio down; a handler left by one test would otherwise still be in place for the
  // next.
  void TearDown() override {
    SetFileChooserHandler({});
    ExampleStudioTest::TearDown();
  }
  // Worked out from the path of the solution file: its file name is dropped and system/global_Res
  // is appended. Item files are then found as for example ime/IME_00.xml below it.
  fs::path globalRes() const { return fs::path(plat::toUtf8(solution)).parent_path() / "system" / "global_Res"; }
  // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
  // string, so a search for an expected text in it ends in npos and the check fails without an
  // exception.
  std::string read(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The answer can be null, so each caller asserts on it before touching the view.
  template <typename View>
  View* openFromTree(const std::wstring& node) {
    return OpenItemView<View>(node);
  }
  // Closes the document by its file name, the key the manager looks it up with. The view passed in
  // must not be used afterwards: callers open the item again and take the new pointer. The ASSERT
  // leaves only this helper, not the test that called it.
  static void closeTab(wxView* view) {
    CAPDoc* doc = dynamic_cast<CAPDoc*>(view->GetDocument());
    ASSERT_TRUE(GetAPDocManager()->CloseDocumentByPath(doc->GetFilename().ToStdWstring()));
    pumpFor(20);
  }
  // Hands the key straight to the view's own key hook, so nothing has to be focused, and callers
  // look at IsModified right after the call without waiting for events.
  static void ctrlS(CAPFormView* view) { view->PreTranslateKey('S', true, false); }
};

TEST_F(EngineEditorsTest, TheThreeEditorsOpenFromTheTreeEditSaveAndReopen) {
  // IME: the second data array dragged above the first, a new description.
  const std::wstring ime = kEngineGlobal + L"\\ime\\IME_00";
  CXIMEFormView* view = openFromTree<CXIMEFormView>(ime);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetVendorEdit()->GetValue(), "Demo Input");
  EXPECT_EQ(gridNames(view->GetSourceGrid()), (std::vector<std::wstring>{L"demo_ime.c"}));
  EXPECT_EQ(gridNames(view->GetDataArrayGrid()), (std::vector<std::wstring>{L"demo_ime_keys", L"demo_ime_words"}));
  wxWindow* panel = view->GetPanel();
  for (int id : {1661, 1662, 1668, 1669}) EXPECT_NE(panel->FindWindow(id), nullptr) << id;
  EXPECT_FALSE(panel->FindWindow(1672)->IsEnabled());
  // Makes row 1 the current one, which the drag below relies on: the current row has to follow the
  // moved array from 1 to 0.
  view->OnClickDataArrayList(1);
  EXPECT_TRUE(panel->FindWindow(1673)->IsEnabled());
  CGridList* arrays = view->GetDataArrayGrid();
  // The three calls stand for press, move and release and must come in this order. Row 1
  // (demo_ime_words) is dropped at row 0, which pushes demo_ime_keys down to row 1.
  arrays->BeginRowDrag(1);
  arrays->DragToRow(0);
  arrays->DropRows();
  EXPECT_EQ(gridNames(arrays), (std::vector<std::wstring>{L"demo_ime_words", L"demo_ime_keys"}));
  EXPECT_EQ(view->GetCurrentDataArrayRow(), 0);
  // SetValue sends a text event as typing does, while ChangeValue would not, so the editor hears
  // of the change.
  view->GetDescriptionEdit()->SetValue("Words first");
  EXPECT_TRUE(view->GetDocument()->IsModified());
  EXPECT_TRUE(saveWindowShot("ime-editor.png", panel));
  ctrlS(view);
  EXPECT_FALSE(view->GetDocument()->IsModified());
  closeTab(view);
  view = openFromTree<CXIMEFormView>(ime);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(gridNames(view->GetDataArrayGrid()), (std::vector<std::wstring>{L"demo_ime_words", L"demo_ime_keys"}));
  EXPECT_EQ(view->GetDescriptionEdit()->GetValue(), "Words first");
  // Filling the controls while loading must not count as an edit, or a freshly opened item would
  // already be marked as changed.
  EXPECT_FALSE(view->GetDocument()->IsModified());

  // Handwriting: a description change.
  const std::wstring hw = kEngineGlobal + L"\\handwriting\\HW_00";
  auto* hwView = openFromTree<CXHandwritingFormView>(hw);
  ASSERT_NE(hwView, nullptr);
  EXPECT_EQ(hwView->GetLanguageList()->GetCount(), 1u);
  hwView->OnRemoveLanguage();
  // Asserted rather than expected, because back() on an empty container is undefined.
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "Can not remove last one language!");
  hwView->GetDescriptionEdit()->SetValue("Latin and more");
  EXPECT_TRUE(saveWindowShot("handwriting-editor.png", hwView->GetPanel()));
  ctrlS(hwView);
  closeTab(hwView);
  hwView = openFromTree<CXHandwritingFormView>(hw);
  ASSERT_NE(hwView, nullptr);
  EXPECT_EQ(hwView->GetDescriptionEdit()->GetValue(), "Latin and more");

  // DRU font: a data array added (the editor has no description).
  const std::wstring dru = kEngineGlobal + L"\\drufont\\DRU_00";
  auto* druView = openFromTree<CXDRUFontFormView>(dru);
  ASSERT_NE(druView, nullptr);
  EXPECT_EQ(dynamic_cast<wxTextCtrl*>(druView->GetPanel()->FindWindow(1917))->GetValue(), "ENGLISH");
  // Answers the dialog that OnAddDataArray opens, so it has to be set before that call. The input
  // dialog gets its text and its own OnOK, as if a user had confirmed it; a dialog of another type
  // is cancelled. The casts give both returns the type int, which the lambda needs to deduce a
  // single return type.
  CWSFrame::SetDialogRunner([](wxDialog& dlg) {
    auto* input = dynamic_cast<CInputDlg*>(&dlg);
    if (input == nullptr) return static_cast<int>(wxID_CANCEL);
    input->GetEdit()->SetValue("dru_extra");
    input->OnOK();
    return static_cast<int>(wxID_OK);
  });
  druView->OnClickSourceList(0);
  druView->OnAddDataArray();
  EXPECT_EQ(gridNames(druView->GetDataArrayGrid()), (std::vector<std::wstring>{L"dru_demo_glyphs", L"dru_extra"}));
  EXPECT_TRUE(saveWindowShot("drufont-editor.png", druView->GetPanel()));
  ctrlS(druView);
  closeTab(druView);
  druView = openFromTree<CXDRUFontFormView>(dru);
  ASSERT_NE(druView, nullptr);
  EXPECT_EQ(gridNames(druView->GetDataArrayGrid()), (std::vector<std::wstring>{L"dru_demo_glyphs", L"dru_extra"}));
  EXPECT_NE(read(globalRes() / "drufont" / "DRU_00.xml").find("<data>dru_extra</data>"), std::string::npos);

  // The item files hold what the editors saved.
  const std::string imeFile = read(globalRes() / "ime" / "IME_00.xml");
  // The order in the file is the order of the rows, so the array dragged to the top must be found
  // at the smaller offset.
  EXPECT_LT(imeFile.find("demo_ime_words"), imeFile.find("demo_ime_keys"));
  EXPECT_NE(imeFile.find("<description>Words first</description>"), std::string::npos);
  EXPECT_NE(read(globalRes() / "handwriting" / "HW_00.xml").find("<description>Latin and more</description>"),
            std::string::npos);
}

TEST_F(EngineEditorsTest, NewItemDialogsCheckTheirFoldersAndCreateOpenableItems) {
  // The dialog is never shown modally: Prepare fills it, the test sets its controls, and OnOK is
  // called directly, with GetEndCode telling how it ended.
  CVKTNewIMEDlg dlg(GetMainFrame());
  dlg.Prepare();
  EXPECT_EQ(ControlOf<wxComboBox>(dlg, CVKTNewIMEDlg::IDC_VENDOR)->GetValue(), "Demo Input");
  const fs::path imeFolder = globalRes() / "ime";
  // The lang folder lies beside the ime folder, so this path is refused for its place, and the
  // file field stays empty.
  dlg.TakeFile(plat::fromUtf8((globalRes() / "lang" / "x.c").string()));
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text,
            wxString("It is not the valid resource folder. Please select a file from the following folder:\n\n") +
                imeFolder.string());
  EXPECT_TRUE(ControlOf<wxTextCtrl>(dlg, CVKTNewIMEDlg::IDC_FILE)->GetValue().empty());
  // The example already has IME_00. The lower-case spelling must still be reported as a duplicate,
  // so IDs that differ only in case count as the same.
  ControlOf<wxTextCtrl>(dlg, CVKTNewIMEDlg::IDC_ID)->SetValue("ime_00");
  dlg.TakeFile(plat::fromUtf8((imeFolder / "demo_input" / "demo_ime.c").string()));
  dlg.OnOK();
  EXPECT_EQ(boxes.back().text, "Duplicate IME ID!");
  // The refused OnOK leaves the dialog usable: the file taken before is still in it, and a new ID
  // and a language are enough for the second OnOK to succeed.
  ControlOf<wxTextCtrl>(dlg, CVKTNewIMEDlg::IDC_ID)->SetValue("IME_NEW");
  ControlOf<wxComboBox>(dlg, CVKTNewIMEDlg::IDC_LANGUAGE)->SetStringSelection("ENGLISH");
  EXPECT_TRUE(saveDialogShot("new-ime-dialog.png", dlg));
  dlg.OnOK();
  ASSERT_EQ(dlg.GetEndCode(), wxID_OK);
  EXPECT_EQ(dlg.GetNodePath(), kEngineGlobal + L"\\ime\\IME_NEW");
  // Opens the new item from the file path and node path the dialog worked out. The checks below
  // then expect the chosen source in the editor's grid and the node in the workspace tree.
  CAPDoc* doc = GetAPDocManager()->TemplateOf(VKT_CATE_IME)->NewResource(dlg.GetFilePath(), dlg.GetNodePath(), 0, 0,
                                                                         true);
  ASSERT_NE(doc, nullptr);
  auto* view = dynamic_cast<CXIMEFormView*>(doc->GetFirstView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(gridNames(view->GetSourceGrid()), (std::vector<std::wstring>{L"demo_ime.c"}));
  EXPECT_TRUE(GetWorkspaceWnd()->GetTreeWrapper()->GetItemByPath(dlg.GetNodePath()).IsOk());
  // Removing the only source leaves the current row past the end: a second
  // Remove asks for a source and disables the three buttons.
  view->OnClickSourceList(0);
  view->OnRemoveSource();
  EXPECT_EQ(view->GetSourceGrid()->GetItemCount(), 0);
  view->OnRemoveSource();
  EXPECT_EQ(boxes.back().text, "Please select a source code!");
  for (int id : {1671, 1672, 1673}) EXPECT_FALSE(view->GetPanel()->FindWindow(id)->IsEnabled()) << id;

  // DRU font: a file outside the DRU-font folder creates nothing.
  CVKTNewDRUFontDlg dru(GetMainFrame());
  dru.Prepare();
  EXPECT_EQ(ControlOf<wxSpinCtrl>(dru, CVKTNewDRUFontDlg::IDC_WIDTH)->GetValue(), 16);
  EXPECT_EQ(ControlOf<wxChoice>(dru, CVKTNewDRUFontDlg::IDC_LANGUAGE)->GetStringSelection(), "ENGLISH");
  const fs::path outside = globalRes() / "ime" / "far.bdf";
  // The stream is a temporary, destroyed at the end of the statement, so the file is written and
  // closed before the dialog looks at it.
  std::ofstream(outside) << "STARTFONT 2.1\n";
  dru.TakeFile(plat::fromUtf8(outside.string()));
  EXPECT_EQ(boxes.back().text,
            wxString("It is not the valid resource folder. Please select a file from the following folder:\n\n") +
                (globalRes() / "drufont").string());
  EXPECT_TRUE(ControlOf<wxTextCtrl>(dru, CVKTNewDRUFontDlg::IDC_ID)->GetValue().empty());
  // The name has two dots to show that only the last extension is dropped: big.font.bdf gives the
  // ID big.font, and the item file becomes big.font.xml.
  const fs::path inside = globalRes() / "drufont" / "big.font.bdf";
  std::ofstream(inside) << "STARTFONT 2.1\n";
  dru.TakeFile(plat::fromUtf8(inside.string()));
  EXPECT_EQ(ControlOf<wxTextCtrl>(dru, CVKTNewDRUFontDlg::IDC_ID)->GetValue(), "big.font");
  EXPECT_EQ(ControlOf<wxTextCtrl>(dru, CVKTNewDRUFontDlg::IDC_FILE_NAME)->GetValue(), "big.font");
  dru.OnOK();
  ASSERT_EQ(dru.GetEndCode(), wxID_OK);
  // The width 16 offered by the dialog is stored in hexadecimal: 16 is 0x10.
  EXPECT_NE(read(globalRes() / "drufont" / "big.font.xml").find("<width>0x10</width>"), std::string::npos);
}

// The "..." of the New dialogs is as wide as its label needs: the narrow
// fixed buttons of the IME, handwriting and image dialogs showed no label.
TEST_F(EngineEditorsTest, TheBrowseButtonsOfTheNewDialogsShowTheirLabel) {
  CVKTNewIMEDlg ime(GetMainFrame());
  CVKTNewHandwritingDlg handwriting(GetMainFrame());
  CVKTNewImageDlg image(GetMainFrame());
  // The list type is spelled out because the three pointers have different types, from which no
  // common element type could be deduced.
  for (wxDialog* dlg : std::initializer_list<wxDialog*>{&ime, &handwriting, &image}) {
    SCOPED_TRACE(dlg->GetTitle().utf8_string());
    // The dialogs are not shown, so the layout is run by hand to give the buttons their final
    // sizes before they are measured.
    dlg->Layout();
    int dots = 0;
    for (wxWindow* w : dlg->GetChildren()) {
      auto* button = dynamic_cast<wxButton*>(w);
      if (button == nullptr || button->GetLabel() != "...") continue;
      ++dots;
      EXPECT_GE(button->GetSize().x, button->GetBestSize().x);
    }
    // Without this count the test would pass on a dialog in which no button matched the label.
    EXPECT_GE(dots, 1);
  }
}

TEST_F(EngineEditorsTest, TheThirdPartyEditorAssignsOptionsAndSaves) {
  const std::wstring node = L"\\Solution\\default\\Phone\\3rd\\THIRD_TABLE";
  auto* view = openFromTree<CXThirdFormView>(node);
  ASSERT_NE(view, nullptr);
  // Valid only until closeTab below; after reopening, the document is asked of the new view.
  CXThirdDoc* doc = view->GetDocument();
  EXPECT_EQ(view->GetDescriptionEdit()->GetValue(), "Lookup table and its extension");
  auto* available = ControlOf<CGridList>(*view->GetPanel(), CXThirdFormView::IDC_AVAILABLE);
  auto* assigned = ControlOf<CGridList>(*view->GetPanel(), CXThirdFormView::IDC_ASSIGNED);
  auto* expression = ControlOf<wxTextCtrl>(*view->GetPanel(), CXThirdFormView::IDC_EXPRESSION);
  auto* result = ControlOf<wxTextCtrl>(*view->GetPanel(), CXThirdFormView::IDC_RESULT);
  EXPECT_FALSE(doc->IsModified());
  // The example's readme offers three options; this one is typed.
  EXPECT_EQ(available->GetItemCount(), 3);
  // The field turns its text into upper case at once but does not judge it: the button is enabled
  // for A+B too, and the plus sign is refused only on assigning, which leaves the document
  // unmodified.
  expression->SetValue("a+b");
  EXPECT_EQ(expression->GetValue(), "A+B");
  EXPECT_TRUE(view->GetPanel()->FindWindow(CXThirdFormView::IDC_ADD_EXPRESSION)->IsEnabled());
  view->GetOptionPanel().OnAssignTyped();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "Invalid characters in compile option statement.");
  EXPECT_FALSE(doc->IsModified());
  expression->SetValue("demo_feature");
  view->GetOptionPanel().OnAssignTyped();
  EXPECT_EQ(result->GetValue(), "(DEMO_FEATURE)");
  EXPECT_TRUE(expression->GetValue().empty());
  EXPECT_TRUE(doc->IsModified());
  // The option is already assigned from its lower-case spelling, so this second attempt must end
  // in a message box.
  expression->SetValue("DEMO_FEATURE");
  view->GetOptionPanel().OnAssignTyped();
  EXPECT_EQ(boxes.back().text, "DEMO_FEATURE has been in assigned list already.");
  EXPECT_EQ(boxes.back().caption, "Confirm");
  expression->SetValue("");
  EXPECT_TRUE(saveWindowShot("third-editor.png", view->GetPanel()));
  ctrlS(view);
  EXPECT_FALSE(doc->IsModified());
  closeTab(view);
  view = openFromTree<CXThirdFormView>(node);
  ASSERT_NE(view, nullptr);
  // The reopened editor has controls of its own.
  assigned = ControlOf<CGridList>(*view->GetPanel(), CXThirdFormView::IDC_ASSIGNED);
  result = ControlOf<wxTextCtrl>(*view->GetPanel(), CXThirdFormView::IDC_RESULT);
  ASSERT_EQ(assigned->GetItemCount(), 1);
  EXPECT_EQ(assigned->GetItemText(0), "DEMO_FEATURE");
  // "<<" on the clicked row takes it off again.
  view->GetOptionPanel().OnAssignedClick(0);
  view->GetOptionPanel().OnRemove();
  EXPECT_EQ(assigned->GetItemCount(), 0);
  // With the last option gone the result is empty, not a pair of empty parentheses.
  EXPECT_EQ(result->GetValue(), "");
  EXPECT_TRUE(view->GetDocument()->IsModified());
}

TEST_F(EngineEditorsTest, ThePlmnEditorAddsEditsDeletesAndSaves) {
  const std::wstring node = kEngineGlobal + L"\\plmn\\PLMN_00";
  auto* view = openFromTree<CXPLMNFormView>(node);
  ASSERT_NE(view, nullptr);
  CGridList* grid = view->GetGrid();
  ASSERT_EQ(grid->GetColumnCount(), 12);
  wxListItem header;
  // GetColumn fills in only the fields named in the mask, so it is set before the first call.
  header.SetMask(wxLIST_MASK_TEXT);
  grid->GetColumn(0, header);
  EXPECT_EQ(header.GetText(), "Format");
  grid->GetColumn(11, header);
  EXPECT_EQ(header.GetText(), "Local Name (short) 2");
  ASSERT_EQ(grid->GetItemCount(), 2);
  EXPECT_TRUE(view->GetPanel()->FindWindow(CXPLMNFormView::IDC_ADD)->IsEnabled());

  // A cell edit as the grid runs it: the editor opens, takes a text, closes.
  auto edit = [&](int row, int column, const wxString& text) {
    view->OnBeginEdit(row, column);
    // A cell opens either a text editor or a combo box, depending on its column; the null checks
    // let the same helper serve both.
    if (grid->GetEditor() != nullptr) grid->GetEditor()->SetValue(text);
    if (grid->GetCombo() != nullptr) grid->GetCombo()->SetStringSelection(text);
    view->OnEditEnded();
  };
  view->OnAdd();
  // Adding may leave a cell of the new row open. It is closed first so that each edit below starts
  // from a grid at rest. The new row is row 2, below the two of the example.
  if (grid->IsEditing()) view->OnEditEnded();
  edit(2, 2, "262");
  edit(2, 3, "1");
  edit(2, 4, "Demo Net");
  edit(1, 4, "Chunghwa");
  // Selects row 0, the entry 460 - 00, as the one to delete. The click may also open the cell, and
  // that edit is ended before the deletion.
  grid->HandleLeftDown(0, 2, false, true);
  if (grid->IsEditing()) view->OnEditEnded();
  // The reply given to the confirmation box, so it must be set before OnDelete asks.
  answer = wxOK;
  view->OnDelete();
  EXPECT_EQ(boxes.back().text, "Delete 460 - 00 ?");
  // Two rows, one added and one deleted, make two again.
  EXPECT_EQ(grid->GetItemCount(), 2);
  EXPECT_TRUE(saveWindowShot("plmn-editor.png", view->GetPanel()));
  ctrlS(view);
  EXPECT_FALSE(view->GetDocument()->IsModified());
  closeTab(view);
  view = openFromTree<CXPLMNFormView>(node);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->GetGrid()->GetItemCount(), 2);
  // The new row was added below the Chunghwa row, yet it is expected above it after reopening. A
  // row's place in the reopened table is therefore not the order of adding, and row numbers from
  // before the save must not be reused.
  EXPECT_EQ(view->GetGrid()->GetItemText(0, 4), "Demo Net");
  EXPECT_EQ(view->GetGrid()->GetItemText(1, 4), "Chunghwa");
}

}  // namespace
