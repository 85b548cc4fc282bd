// The string editor in the running studio: the example's global string
// table opened, edited, saved and read back; and, on a scripted model, the
// edit zone and the commands of a customer table's Active list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <wx/dataview.h>

#include "../logic/lang_fake_model.h"
#include "libcommon/comm_ini.h"
#include "libcommon/langcode.h"
#include "platform/text.h"
#include "studio_fixture.h"
#include "ui/controls/control_of.h"
#include "ui/editors/lang/vkt_new_lang_dlg.h"
#include "ui/editors/lang/xlang_form_view.h"
#include "ui/logic/lang_new_table.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/stringutllib.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;

const std::wstring kLangCate = L"\\Solution\\system\\global\\lang";
// Both the key of the scripted strings in the fake model and the node path the document is opened
// with; the two have to be the same for the editor to find its texts.
const std::wstring kGold = L"\\Solution\\Gold\\P\\lang\\ENGLISH";

std::wstring esc(const std::wstring& text) { return vkt_ui_test::escText(text); }

class LangEditorTest : public StudioTest {
 protected:
  // Tests leave edited documents open, so they are closed by force, without a question about
  // saving. This comes before the base tear-down and while the model member still exists. Without
  // an application there is no document manager to ask.
  void TearDown() override {
    if (g_app != nullptr) GetAPDocManager()->CloseDocuments(true);
    StudioTest::TearDown();
  }
  // Builds the path from the folder of the solution file: ENGLISH becomes
  // system/global_Res/lang/ENGLISH.xml below it.
  std::wstring itemFile(const std::wstring& name) {
    return plat::fromUtf8((std::filesystem::path(plat::toUtf8(solution)).parent_path() / "system" / "global_Res" /
                           "lang" / plat::toUtf8(name + L".xml"))
                              .string());
  }
  // Gives null both for a document that did not open and for one whose first view is of another
  // kind, so a test needs only one assertion on the result.
  static CXLangFormView* viewOf(CAPDoc* doc) {
    return doc == nullptr ? nullptr : dynamic_cast<CXLangFormView*>(doc->GetFirstView());
  }
  static wxString column(CLangItemDeltaTreeList* list, const std::wstring& id, int col) {
    wxString text;
    list->GetColumn(id, col, text);
    return text;
  }

  // A customer table of the group Gold on the scripted model: a folder SUB
  // with three base strings, TXT_A_SRC referred to by TXT_A_R1 and TXT_A_R2,
  // and TXT_A_DELTA with a delta over its base.
  CXLangFormView* openScriptedGoldTable() {
    // Not deleted in this fixture: the root is passed on through AdoptSolutionHandle once the
    // model has been installed on it and filled.
    auto* root = new vkt_test::RecordingRoot;
    model.install(*root);
    model.refObj = kGold;
    model.tables.insert(kGold);
    // Each string goes to two places: the common record holds its Ref ID and description, and the
    // Gold table holds its base and delta texts. An empty delta means the string has only its
    // base.
    auto add = [&](const std::wstring& id, const std::wstring& base, const std::wstring& delta = {},
                   const std::wstring& refId = {}) {
      model.common.push_back({id, refId, L"desc " + id});
      model.strings[kGold][id] = {base, delta};
    };
    // The part before the backslash becomes the folder row SUB, which the tests select as a whole.
    add(L"SUB\\TXT_S_1", esc(L"one"));
    add(L"SUB\\TXT_S_2", esc(L"two"));
    add(L"SUB\\TXT_S_3", esc(L"three"));
    add(L"TXT_A_SRC", esc(L"source"));
    // The referring strings repeat their source's text exactly; the Ref ID check has nothing to
    // change only as long as this holds.
    add(L"TXT_A_R1", esc(L"source"), {}, L"TXT_A_SRC");
    add(L"TXT_A_R2", esc(L"source"), {}, L"TXT_A_SRC");
    // This source starts with a delta equal to its base while its two referring strings have none,
    // so one edit of it has to reach strings in a different state from its own.
    add(L"TXT_B_SRC", esc(L"b source"), esc(L"b source"));
    add(L"TXT_B_R1", esc(L"b source"), {}, L"TXT_B_SRC");
    add(L"TXT_B_R2", esc(L"b source"), {}, L"TXT_B_SRC");
    add(L"TXT_A_DELTA", esc(L"base text"), esc(L"delta text"));
    add(L"TXT_A_DELTA2", esc(L"base 2"), esc(L"delta 2"));
    add(L"TXT_A_LAST", esc(L"last"));
    // The reverse of the Ref IDs given above, kept by hand. A referring string added there must be
    // listed here too, or the model will not report it for its source.
    model.byRef[L"TXT_A_SRC"] = {L"TXT_A_R1", L"TXT_A_R2"};
    model.byRef[L"TXT_B_SRC"] = {L"TXT_B_R1", L"TXT_B_R2"};
    AdoptSolutionHandle(root);
    // The file holds no strings of its own; the texts the tests read come from the model under
    // kGold.
    CAPDoc* doc = GetAPDocManager()->OpenResource(dir.write(L"ENGLISH.xml", "<x/>"), kGold, 2);
    return viewOf(doc);
  }

  // A member and not a local of openScriptedGoldTable, because the editor goes on using the root
  // it was installed on after that function has returned.
  FakeLangModel model;
};

TEST_F(LangEditorTest, TheGlobalEnglishTableOpensEditsSavesAndWritesItsFile) {
  openDemo();
  const std::wstring file = itemFile(L"ENGLISH");
  CAPDoc* doc = GetAPDocManager()->OpenResource(file, kLangCate + L"\\ENGLISH", 2);
  CXLangFormView* view = viewOf(doc);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->GetTabs()->GetPageCount(), 1u);
  EXPECT_EQ(view->GetTabs()->GetPageText(0), "Default");
  CLangItemDeltaTreeList* list = view->GetList(CXLangFormView::LIST_FIRST);
  ASSERT_NE(list, nullptr);
  std::vector<wxString> headers;
  wxDataViewCtrl* data = list->GetTreeCtrl()->GetDataView();
  for (unsigned i = 0; i < data->GetColumnCount(); ++i) headers.push_back(data->GetColumn(i)->GetTitle());
  EXPECT_EQ(headers, (std::vector<wxString>{"String Table", "*", "Length", "Description", "Reference", "String",
                                            "Ref ID"}));
  const std::vector<std::wstring> ids = list->RowIds();
  EXPECT_NE(std::find(ids.begin(), ids.end(), L"TXT_LIL_N_OK"), ids.end());
  EXPECT_EQ(column(list, L"TXT_LIL_N_OK", LANG_COL_STRING), "OK");

  ASSERT_TRUE(list->SelectItem("TXT_LIL_N_OK"));
  // Selecting the row and filling the edit zone are two steps here: the view's handler is called
  // directly instead of waiting for the list's selection event.
  ASSERT_TRUE(view->OnSelChange(L"TXT_LIL_N_OK"));
  EXPECT_EQ(view->GetStringEdit()->GetValue(), "OK");
  EXPECT_TRUE(view->GetStringEdit()->IsEditable());
  EXPECT_TRUE(view->GetPreview()->GetDisplayImage().IsOk());
  // Labels and headers are as wide as their texts.
  for (int id : {CXLangFormView::IDC_DESC_LABEL, CXLangFormView::IDC_REF_LABEL}) {
    wxWindow* label = view->GetPreview()->GetGrandParent()->FindWindow(id);
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->GetSize().x, label->GetBestSize().x) << label->GetLabel();
  }
  // Column 2 is "Length", the third of the headers checked above.
  EXPECT_GT(data->GetColumn(2)->GetWidth(), data->GetTextExtent("Length").x);
  view->GetStringEdit()->ChangeValue("Fine");
  // ChangeValue sends no text event, so it is this call that takes the new text over into the
  // document and the list.
  ASSERT_TRUE(view->CommitEdit(-1));
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(column(list, L"TXT_LIL_N_OK", LANG_COL_MODIFIED), "*");
  EXPECT_EQ(column(list, L"TXT_LIL_N_OK", LANG_COL_STRING), "Fine");
  EXPECT_TRUE(saveMainWindowShot("string-editor.png"));

  // Ctrl+S: the framework's save of the document.
  ASSERT_TRUE(doc->OnSaveDocument(wxEmptyString));
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(column(list, L"TXT_LIL_N_OK", LANG_COL_MODIFIED), "");
  // The temporary folder reads by a path relative to itself, so the absolute file path is cut down
  // first.
  const std::string written = dir.read(std::filesystem::path(plat::toUtf8(file))
                                           .lexically_relative(plat::toUtf8(dir.path()))
                                           .wstring());
  // The file stores strings in their escaped form, so both searches use it. The second covers the
  // whole file: it holds only while no other string of the example's table contains "OK".
  EXPECT_NE(written.find(plat::toUtf8(esc(L"Fine"))), std::string::npos);
  EXPECT_EQ(written.find(plat::toUtf8(esc(L"OK"))), std::string::npos);
}

TEST_F(LangEditorTest, TheExamplesHelloIsPreviewedInItsLayoutWithItsWidthAndCheckLengthReports) {
  openDemo();
  CAPDoc* doc = GetAPDocManager()->OpenResource(itemFile(L"ENGLISH"), kLangCate + L"\\ENGLISH", 2);
  CXLangFormView* view = viewOf(doc);
  ASSERT_NE(view, nullptr);
  CLangItemDeltaTreeList* list = view->GetList(CXLangFormView::LIST_FIRST);
  ASSERT_TRUE(list->SelectItem("TXT_LIL_N_HELLO"));
  ASSERT_TRUE(view->OnSelChange(L"TXT_LIL_N_HELLO"));
  // Lets pending events run, so the preview and its note are up to date when they are read.
  pumpFor(50);
  // The layout LIL's font "main" is the example's FTG font, which has no
  // glyph sheet: the string is drawn with the system font, and the zone says so.
  const wxImage& shown = view->GetPreview()->GetDisplayImage();
  ASSERT_TRUE(shown.IsOk());
  // Counts the dark pixels, those with red below 128. An empty preview is a valid image too, so
  // IsOk alone would not show that text was drawn.
  int ink = 0;
  for (int y = 0; y < shown.GetHeight(); ++y)
    for (int x = 0; x < shown.GetWidth(); ++x) ink += shown.GetRed(x, y) < 128 ? 1 : 0;
  EXPECT_GT(ink, 20);
  const wxString note = view->GetPreviewNote()->GetLabel();
  EXPECT_TRUE(note.StartsWith("Drawn with the system font ")) << note;
  EXPECT_NE(note.Find("\"main\""), wxNOT_FOUND) << note;
  EXPECT_TRUE(view->GetPreviewNote()->IsShownOnScreen());
  // Length shows the width in pixels; "Hello" fits the row of 176.
  long width = 0;
  // ToLong accepts nothing but a number, so this also shows that the cell has no "! " mark in
  // front.
  ASSERT_TRUE(column(list, L"TXT_LIL_N_HELLO", LANG_COL_LENGTH).ToLong(&width))
      << column(list, L"TXT_LIL_N_HELLO", LANG_COL_LENGTH);
  EXPECT_GT(width, 10);
  EXPECT_LT(width, 176);

  // A text too long for the row is marked, with its width.
  view->GetStringEdit()->ChangeValue(std::wstring(60, L'W'));
  ASSERT_TRUE(view->CommitEdit(-1));
  // To fit the row of 176 pixels, sixty letters could be less than 3 pixels wide each, so the text
  // is too long in whatever system font is used.
  EXPECT_FALSE(view->CheckFit(L"TXT_LIL_N_HELLO", std::wstring(60, L'W'), true));
  EXPECT_TRUE(column(list, L"TXT_LIL_N_HELLO", LANG_COL_LENGTH).StartsWith("! "));
  EXPECT_TRUE(saveMainWindowShot("string-editor-preview.png"));

  // Check Length from the list's menu: every row measured, and a report.
  answer = wxYES;
  boxes.clear();
  list->HandleCommand(ID_DELTALIST_SCAN);
  // The first box is the question, answered with Yes; the second is the report.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].caption, "Check Length");
  // The one over length is TXT_LIL_N_HELLO, which still holds the sixty letters committed above;
  // the other three are checked below.
  EXPECT_TRUE(boxes[1].text.StartsWith("4 strings checked: 1 over length, 0 could not be measured.")) << boxes[1].text;
  EXPECT_NE(boxes[1].text.Find("Measured with the system font"), wxNOT_FOUND);
  for (const wchar_t* id : {L"TXT_LIL_N_OK", L"TXT_LIL_N_FEATURE", L"TXT_LIL_N_EXTRA"})
    EXPECT_TRUE(column(list, id, LANG_COL_LENGTH).ToLong(&width)) << id;
}

TEST_F(LangEditorTest, TheEditZoneRefusesOverlongTextsAndCommitsOnlyChanges) {
  CXLangFormView* view = openScriptedGoldTable();
  ASSERT_NE(view, nullptr);
  CXLangDocModel& doc = view->Doc();
  ASSERT_EQ(view->GetSelectedTab(), CXLangFormView::LIST_ACTIVE);

  // A base string shown on the Active tab is read-only; its delta is edited on the group's tab.
  ASSERT_TRUE(view->SelectAndShow(L"TXT_A_DELTA"));
  EXPECT_EQ(view->GetStringEdit()->GetValue(), "delta text");
  EXPECT_TRUE(view->GetStringEdit()->IsEditable());

  // One character more than the 4096 allowed. The refused text must not be recorded as a change.
  view->GetStringEdit()->ChangeValue(wxString(std::wstring(4097, L'x')));
  EXPECT_FALSE(view->CommitEdit(-1));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Invalid string! The string length is over 4096 characters.");
  EXPECT_EQ(boxes[0].caption, "Warning");
  EXPECT_EQ(doc.GetChangeCount(), 0u);

  view->GetStringEdit()->ChangeValue("delta text");
  // Committing the text the string already has succeeds but records nothing, so true does not mean
  // that something changed.
  EXPECT_TRUE(view->CommitEdit(-1));
  EXPECT_EQ(doc.GetChangeCount(), 0u);

  // The source of two Ref IDs: three changes, three "*" rows.
  ASSERT_TRUE(view->SelectAndShow(L"TXT_B_SRC"));
  EXPECT_TRUE(view->GetStringEdit()->IsEditable());
  view->GetStringEdit()->ChangeValue("changed");
  ASSERT_TRUE(view->CommitEdit(-1));
  // One change for the source and one for each of its two referring strings.
  EXPECT_EQ(doc.GetChangeCount(), 3u);
  CLangItemDeltaTreeList* active = view->GetList(CXLangFormView::LIST_ACTIVE);
  for (const wchar_t* id : {L"TXT_B_SRC", L"TXT_B_R1", L"TXT_B_R2"}) {
    EXPECT_EQ(column(active, id, LANG_COL_MODIFIED), "*") << id;
    EXPECT_EQ(column(active, id, LANG_COL_STRING), "changed") << id;
  }
}

TEST_F(LangEditorTest, AddingDeltasOnAFolderAndItsReferringStrings) {
  CXLangFormView* view = openScriptedGoldTable();
  ASSERT_NE(view, nullptr);
  CXLangDocModel& doc = view->Doc();
  CLangItemDeltaTreeList* active = view->GetList(CXLangFormView::LIST_ACTIVE);
  CLangItemDeltaTreeList* delta = view->GetList(CXLangFormView::LIST_DELTA);

  ASSERT_TRUE(active->SelectItem("SUB"));
  ASSERT_TRUE(view->AddDeltaOnBase());
  // The folder stands for the strings below it: three rows, three changes.
  ASSERT_EQ(doc.GetChangeCount(), 3u);
  for (const LangChange& c : doc.Changes()) {
    EXPECT_EQ(c.mode, Side::Delta);
    // A new delta starts as the escaped form of an empty text and not as an empty string, which is
    // what the change for a deleted delta carries.
    EXPECT_EQ(c.text, kLangEmptyEscText);
  }
  for (const wchar_t* id : {L"SUB\\TXT_S_1", L"SUB\\TXT_S_2", L"SUB\\TXT_S_3"}) {
    EXPECT_TRUE(delta->HasRow(id)) << id;
    EXPECT_EQ(column(delta, id, LANG_COL_MODIFIED), "*") << id;
    // A record with a delta over its base reports 3; the test on deleting deltas expects 1 once
    // only the base is left.
    EXPECT_EQ(doc.GetRecordState(id), 3) << id;
  }

  // Starts the count again, so the three changes below are those of TXT_A_SRC and its two
  // referring strings alone.
  doc.ClearChanges();
  ASSERT_TRUE(active->SelectItem("TXT_A_SRC"));
  ASSERT_TRUE(view->AddDeltaOnBase());
  EXPECT_EQ(doc.GetChangeCount(), 3u);
  EXPECT_TRUE(delta->HasRow(L"TXT_A_R1"));
  EXPECT_TRUE(delta->HasRow(L"TXT_A_R2"));

  // Nothing valid selected.
  ASSERT_TRUE(active->SelectItem("TXT_A_SRC"));  // now a delta on base
  EXPECT_FALSE(view->AddDeltaOnBase());
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "No valid ID to add delta on base!");
}

TEST_F(LangEditorTest, DeletingDeltasAsksFirstAndShowsTheBaseText) {
  CXLangFormView* view = openScriptedGoldTable();
  ASSERT_NE(view, nullptr);
  CXLangDocModel& doc = view->Doc();
  CLangItemDeltaTreeList* active = view->GetList(CXLangFormView::LIST_ACTIVE);
  CLangItemDeltaTreeList* delta = view->GetList(CXLangFormView::LIST_DELTA);

  // Clears the row selected on opening, if there is one; it would otherwise be counted in the
  // question about 2 items.
  active->GetTreeCtrl()->UnselectAll();
  active->GetTreeCtrl()->Select(active->FindLeafItem("TXT_A_DELTA"));
  active->GetTreeCtrl()->Select(active->FindLeafItem("TXT_A_DELTA2"));
  answer = wxNO;
  // True although the user said No, so the result does not tell whether anything was deleted; the
  // change count and the rows do.
  EXPECT_TRUE(view->DeleteDeltaOnBase());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Delete the 2 item(s)?");
  EXPECT_EQ(boxes[0].caption, "Confirm");
  EXPECT_EQ(doc.GetChangeCount(), 0u);
  EXPECT_TRUE(delta->HasRow(L"TXT_A_DELTA"));

  // Narrows the selection to one string and loads its delta into the edit zone, which the deletion
  // then has to refresh.
  ASSERT_TRUE(view->SelectAndShow(L"TXT_A_DELTA"));
  EXPECT_EQ(view->GetStringEdit()->GetValue(), "delta text");
  answer = wxYES;
  ASSERT_TRUE(view->DeleteDeltaOnBase());
  EXPECT_EQ(view->GetStringEdit()->GetValue(), "base text");
  EXPECT_FALSE(delta->HasRow(L"TXT_A_DELTA"));
  EXPECT_EQ(doc.GetRecordState(L"TXT_A_DELTA"), 1);
  ASSERT_EQ(doc.GetChangeCount(), 1u);
  // An empty text in a change stands for the removal of the delta.
  EXPECT_EQ(doc.Changes()[0].text, L"");
  EXPECT_EQ(column(active, L"TXT_A_DELTA", LANG_COL_STRING), "base text");
  EXPECT_TRUE(view->GetDocument()->IsModified());
}

TEST_F(LangEditorTest, ChecksAskFirstAndTheRefIdCheckOfEqualStringsChangesNothing) {
  CXLangFormView* view = openScriptedGoldTable();
  ASSERT_NE(view, nullptr);
  answer = wxNO;
  // Unlike the deletion above, a check that is declined returns false.
  EXPECT_FALSE(view->OnCheckLength());
  EXPECT_FALSE(view->OnCheckRefID());
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Maybe a few minutes\nDo you still want to check length?");
  EXPECT_EQ(boxes[1].text, "Maybe a few minutes\nDo you still want to check Ref ID?");
  EXPECT_EQ(boxes[1].caption, "Confirm");

  // Every referring string already carries its source's text.
  answer = wxYES;
  EXPECT_TRUE(view->OnCheckRefID());
  EXPECT_EQ(view->Doc().GetChangeCount(), 0u);
  EXPECT_FALSE(view->GetDocument()->IsModified());
}

// A language-code table beside the program for one test: the program's own
// when it ships one, else a small one written (and removed) here.
class LangCodeScope {
 public:
  explicit LangCodeScope(const std::wstring& programDir) : file_(programDir + L"/VKT_Language_Code.INI") {
    std::vector<std::wstring> codes;
    // A list that is already filled means the program has its own table. Nothing is written then,
    // and the destructor leaves that table alone.
    LangCode_getList(codes);
    if (!codes.empty()) return;
    written_ = true;
    // The stream is a temporary, closed at the end of this statement, so LangCode_load below reads
    // a complete file.
    std::ofstream(std::filesystem::path(plat::toUtf8(file_)), std::ios::binary)
        << "[ISO639]\r\nLANG_000=CHINESE:Chinese\r\nLANG_001=ENGLISH:English\r\nLANG_002=FRENCH:French\r\n";
    LangCode_load();
  }
  ~LangCodeScope() {
    if (!written_) return;
    // With an error code the removal does not throw, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove(plat::toUtf8(file_), ec);
    // The file is gone by now, so clearing and loading again drops the three languages written
    // here and later tests do not see them.
    LangCode_clear();
    LangCode_load();
  }

 private:
  std::wstring file_;
  bool written_ = false;
};

TEST_F(LangEditorTest, ANewStringTableIsCreatedInTheGlobalCategoryAndOpensInTheEditor) {
  openDemo();
  std::wstring programDir;
  ASSERT_TRUE(commGetModuleDirW(programDir));
  // Has to come before Prepare, since the list filled there is expected to offer FRENCH.
  LangCodeScope codes(programDir);
  CVKTNewLangDlg dlg(nullptr, 162);
  dlg.Prepare();
  // The demo holds CHINESE and ENGLISH already.
  wxComboBox* combo = ControlOf<wxComboBox>(dlg, CVKTNewLangDlg::IDC_LANGUAGE_ID);
  for (unsigned i = 0; i < combo->GetCount(); ++i) {
    EXPECT_NE(combo->GetString(i).Upper(), "ENGLISH");
    EXPECT_NE(combo->GetString(i).Upper(), "CHINESE");
  }
  ASSERT_NE(combo->FindString("FRENCH"), wxNOT_FOUND);

  // Nothing has been chosen yet, so the dialog warns and stays unfinished with end code 0.
  dlg.OnOK();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "File name can not be empty!");
  EXPECT_EQ(dlg.GetEndCode(), 0);

  // Typed in small letters on purpose: the file name and the node path below must both come out as
  // FRENCH.
  ControlOf<wxComboBox>(dlg, CVKTNewLangDlg::IDC_LANGUAGE_ID)->SetValue("french");
  EXPECT_EQ(ControlOf<wxTextCtrl>(dlg, CVKTNewLangDlg::IDC_FILE_NAME)->GetValue(), "FRENCH");
  dlg.CentreOnScreen();
  dlg.Show();
  pumpFor(300);
  EXPECT_TRUE(saveMainWindowShot("new-string-table.png", &dlg));
  // The dialog was shown without a modal loop, so the end code is read from it directly and the
  // test hides it itself.
  dlg.OnOK();
  ASSERT_EQ(dlg.GetEndCode(), wxID_OK);
  EXPECT_EQ(dlg.GetNodePath(), kLangCate + L"\\FRENCH");
  EXPECT_TRUE(std::filesystem::exists(plat::toUtf8(dlg.GetFilePath())));
  dlg.Hide();

  // The dialog has only made the file and its node path; opening the table in the editor is this
  // separate step.
  CAPDoc* doc = GetAPDocManager()->TemplateOf(VKT_CATE_LANG)->NewResource(dlg.GetFilePath(), dlg.GetNodePath(), 0, 0,
                                                                          true);
  ASSERT_NE(viewOf(doc), nullptr);
  EXPECT_EQ(viewOf(doc)->Doc().NodePath(), kLangCate + L"\\FRENCH");
}

TEST_F(LangEditorTest, TheExportPickerHandsOnTheTickedLanguagesInListOrder) {
  openDemo();
  CXLangExportCSV dlg(nullptr);
  wxCheckListBox* list = dlg.GetList();
  ASSERT_GE(list->GetCount(), 2u);
  dlg.OnOK();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Please select one or more language!");
  EXPECT_EQ(boxes[0].caption, "Message");
  EXPECT_EQ(dlg.GetFinishCode(), 0);
  // Ticked in reverse, so the order of the result can only come from the list and not from the
  // clicks.
  list->Check(1);
  list->Check(0);
  dlg.OnOK();
  EXPECT_EQ(dlg.GetFinishCode(), wxID_OK);
  EXPECT_EQ(dlg.GetChosen(), (std::deque<std::wstring>{list->GetString(0).ToStdWstring(),
                                                      list->GetString(1).ToStdWstring()}));
  // The choice is also kept outside the dialog, where it can be read without the dialog object.
  EXPECT_EQ(LastExportChosenNames(), dlg.GetChosen());
}

}  // namespace
