// The String ID Manager in the running studio: opened from the workspace
// tree on the example's global string-table category, an ID added and
// accepted (read back through the client and from the category file), the
// same edit cancelled, and the Language Batch Editor's rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include "../logic/lang_fake_model.h"
#include "platform/text.h"
#include "spy_studio_fixture.h"
#include "ui/controls/control_of.h"
#include "ui/editors/lang/lang_cate_dlg.h"
#include "ui/editors/lang/xnew_multi_lang_dlg.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ws_popup.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;

// The same path serves twice: as the tree item the manager is opened on, and as the category asked
// for when the labels are read back through the client.
const std::wstring kDlgLang = L"\\Solution\\system\\global\\lang";
// The ID that OnAddString is expected to make on the root row of this category: the format part is
// N, and the rest of the name ends in a running number.
const std::wstring kNewId = L"TXT_LIL_N_GLOBAL_NEW_STRING_1";

// Runs the manager through the workspace tree and checks the outcome outside the dialog, through
// the client and on disk. Each test calls openSpy() first, since commonIds() and runManager() work
// on the solution it opens.
class LangCateDlgTest : public SpyStudioTest {
 protected:
  // Asks the client for the category's labels instead of reading the dialog's own model, so an
  // edit that was never accepted does not show up here.
  std::vector<std::wstring> commonIds() {
    std::vector<_VKT_LANG_LABELINFO> labels;
    EXPECT_EQ(LangCate_getLabelCommonAll(Solution_rootNode(spy), kDlgLang, labels), VKT_SUCCESS);
    std::vector<std::wstring> ids;
    // The id is a fixed field of 256 characters. It is copied into a string of its own here,
    // because the label list is freed before the IDs are returned.
    for (const _VKT_LANG_LABELINFO& l : labels) ids.push_back(plat::fromField(l.id, 256));
    LangCate_freeLabelList(labels);
    return ids;
  }
  std::string categoryFile() {
    // The category is "global" in the tree path but lies in the "global_Res" folder on disk,
    // beside the solution file whose name parent_path() drops.
    const std::filesystem::path file =
        std::filesystem::path(plat::toUtf8(solution)).parent_path() / "system" / "global_Res" / "lang.xml";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Opens the manager on the category node through the tree's command and
  // runs `drive` on it in place of the user; the dialogs it opens in turn
  // go to `nested`.
  std::function<int(wxDialog&)> nested;
  // `drive` has to end the dialog itself through OnOkButton or OnCancelButton, because the runner
  // passes the dialog's finish code on as the result. Dialogs opened while `drive` runs come back
  // into this same runner.
  void runManager(const std::function<void(CLangCateDlg&)>& drive) {
    bool ran = false;
    CWSFrame::SetDialogRunner([&](wxDialog& d) {
      // The first dialog has to be the manager. Once it has run, a dialog goes to `nested` if one
      // is set; without one it fails the type check below and is cancelled.
      if (ran && nested) return nested(d);
      auto* dlg = dynamic_cast<CLangCateDlg*>(&d);
      EXPECT_NE(dlg, nullptr);
      if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
      // Set before `drive`, not after it, so that a dialog opened from inside `drive` already
      // counts as nested.
      ran = true;
      drive(*dlg);
      return dlg->GetFinishCode();
    });
    // The command carries no path, so the category is chosen by selecting its tree item first.
    ws()->GetTree()->SelectItem(tree()->GetItemByPath(kDlgLang));
    ws()->OnTreeCommand(WSCMD_STRING_ID_MANAGER);
    // Without this check a command that opened no dialog would pass unnoticed, as the expectations
    // inside `drive` would not have run.
    EXPECT_TRUE(ran);
  }
  std::vector<std::wstring> boxTexts() const {
    std::vector<std::wstring> out;
    for (const Box& b : boxes) out.push_back(b.text.ToStdWstring());
    return out;
  }
};

// Texts of the root's children and of their children, one line each.
std::vector<std::wstring> listOutline(CLangCateDeltaTreeList* list) {
  std::vector<std::wstring> out;
  CCusTreeListCtrl* t = list->GetTreeCtrl();
  out.push_back(t->GetItemText(list->GetRoot()).ToStdWstring());
  // Only the direct children are visited, so the IDs inside a group add no lines: a table with two
  // groups gives three lines however many IDs it holds.
  for (wxTreeListItem f = t->GetFirstChild(list->GetRoot()); f.IsOk(); f = t->GetNextSibling(f)) {
    out.push_back(L" " + t->GetItemText(f).ToStdWstring());
  }
  return out;
}

// The example's IDs have the manager's form (layout, N or P, name): a click
// on one shows it in the edit zone, and an edit of its description reaches
// the category file at OK. (Its IDs once lacked the layout and N/P parts,
// and the manager refused every one of them.)
TEST_F(LangCateDlgTest, AnIdOfTheExampleIsShownAndItsEditReachesTheFile) {
  openSpy();
  const std::wstring kHello = L"TXT_LIL_N_HELLO";
  runManager([&](CLangCateDlg& dlg) {
    CLangCateDeltaTreeList* list = dlg.GetList(0);
    // A failed ASSERT in this lambda leaves only the lambda. The dialog's finish code is still
    // returned and the file checks after runManager() still run.
    ASSERT_TRUE(list->HasRow(kHello));
    list->HandleLButtonUp(list->FindItem(kHello, true), false);
    EXPECT_EQ(boxTexts(), std::vector<std::wstring>{});
    EXPECT_EQ(dlg.GetCurrentId(), kHello);
    EXPECT_EQ(ControlOf<wxTextCtrl>(dlg, CLangCateDlg::IDC_PREVIEW)->GetValue(), kHello);
    // The edit zone shows the ID in parts: of TXT_LIL_N_HELLO the name box holds HELLO, and the
    // format choice stands at 0 for N (1 is P).
    EXPECT_EQ(ControlOf<wxTextCtrl>(dlg, CLangCateDlg::IDC_ID)->GetValue(), "HELLO");
    EXPECT_EQ(ControlOf<wxChoice>(dlg, CLangCateDlg::IDC_FORMAT)->GetSelection(), 0);
    auto* description = ControlOf<wxTextCtrl>(dlg, CLangCateDlg::IDC_DESCRIPTION);
    EXPECT_EQ(description->GetValue(), "Greeting on the idle screen");
    EXPECT_TRUE(description->IsEditable());
    // ChangeValue sends no text event, so the new description reaches the model only if OnOkButton
    // reads the edit zone itself.
    description->ChangeValue("Greeting shown on the idle screen");
    dlg.OnOkButton();
    EXPECT_EQ(boxTexts(), std::vector<std::wstring>{});
  });
  const std::string file = categoryFile();
  // The description is matched together with the ID line before it, line ending and tabs included,
  // so the same text under another ID would not pass.
  EXPECT_NE(file.find("<id>TXT_LIL_N_HELLO</id>\r\n\t\t\t\t<description>Greeting shown on the idle screen</description>"),
            std::string::npos)
      << file;
}

TEST_F(LangCateDlgTest, AddingAnIdAndOKPutsItIntoTheCategoryAndItsFile) {
  openSpy();
  runManager([&](CLangCateDlg& dlg) {
    // One page only, because this category has no delta side; the delta tests below get three.
    ASSERT_EQ(ControlOf<wxNotebook>(dlg, CLangCateDlg::IDC_TABS)->GetPageCount(), 1u);
    EXPECT_EQ(ControlOf<wxNotebook>(dlg, CLangCateDlg::IDC_TABS)->GetPageText(0), "Default");
    EXPECT_EQ(listOutline(dlg.GetList(0)),
              (std::vector<std::wstring>{L"String Table", L" Common", L" No Translation"}));

    ASSERT_TRUE(dlg.OnAddString(L"String Table"));
    EXPECT_EQ(dlg.GetCurrentId(), kNewId);
    EXPECT_EQ(ControlOf<wxTextCtrl>(dlg, CLangCateDlg::IDC_PREVIEW)->GetValue(), kNewId);
    EXPECT_EQ(dlg.GetList(0)->GroupOf(kNewId), LANGCATE_GROUP_COMMON);
    ControlOf<wxTextCtrl>(dlg, CLangCateDlg::IDC_DESCRIPTION)->ChangeValue("Added by the manager");
    // Assign an option typed by hand and a parameter row order.
    ControlOf<wxTextCtrl>(dlg, CLangCateDlg::IDC_OPTION_TEXT)->ChangeValue("DEMO_FEATURE");
    // Takes the text from the option box and puts it in parentheses: DEMO_FEATURE becomes
    // (DEMO_FEATURE).
    dlg.GetOptionPanel().OnAssignTyped();
    EXPECT_EQ(ControlOf<wxTextCtrl>(dlg, CLangCateDlg::IDC_ASSIGNED_RESULT)->GetValue(), "(DEMO_FEATURE)");
    EXPECT_TRUE(saveDialogShot("string-id-manager.png", dlg));
    dlg.OnOkButton();
  });
  // Read after the manager has closed, so this is what OK handed over and not the dialog's working
  // copy.
  const std::vector<std::wstring> ids = commonIds();
  EXPECT_NE(std::find(ids.begin(), ids.end(), kNewId), ids.end());
  const std::string file = categoryFile();
  EXPECT_NE(file.find(plat::toUtf8(kNewId)), std::string::npos);
  EXPECT_NE(file.find("Added by the manager"), std::string::npos);
}

TEST_F(LangCateDlgTest, CancelAfterTheSameEditLeavesTheModelUntouched) {
  openSpy();
  // Both baselines are taken before the manager opens. The whole ID list and the whole file text
  // are compared afterwards, so a change of order alone would fail too.
  const std::vector<std::wstring> before = commonIds();
  const std::string file = categoryFile();
  runManager([&](CLangCateDlg& dlg) {
    ASSERT_TRUE(dlg.OnAddString(L"String Table"));
    spy->seen.clear();
    dlg.OnCancelButton();
    EXPECT_EQ(dlg.GetFinishCode(), wxID_CANCEL);
  });
  EXPECT_EQ(commonIds(), before);
  EXPECT_EQ(categoryFile(), file);
}

TEST_F(LangCateDlgTest, TheBatchEditorComposesPreviewsAndCollectsRowsByGroup) {
  openSpy();
  runManager([&](CLangCateDlg& dlg) {
    // Built directly on the manager's model and never shown modally, so the dialog runner plays no
    // part and the handlers are called by hand.
    CXNewMultiLangDlg batch(&dlg, dlg.Model());
    // SetValue sends a text event, which is enough to refresh the preview. SetSelection on the
    // format choice sends none, so OnRowChanged has to be called after it.
    batch.GetName(2)->SetValue("OPEN");
    EXPECT_EQ(batch.GetPreview(2)->GetValue(), "TXT_LIL_N_OPEN");
    batch.GetFormat(2)->SetSelection(1);
    batch.OnRowChanged(2);
    EXPECT_EQ(batch.GetPreview(2)->GetValue(), "TXT_LIL_P_OPEN");
    batch.GetTable()->SetSelection(LANGCATE_GROUP_NT);
    // Collects the filled rows under the group chosen at that moment, then clears the form and
    // sets the group back to Common. That is why OPEN lands in no translation and CLOSE, typed
    // afterwards, in Common.
    batch.OnAddMore();
    EXPECT_EQ(batch.GetTable()->GetSelection(), LANGCATE_GROUP_COMMON);
    EXPECT_EQ(batch.GetName(2)->GetValue(), "");
    batch.GetName(0)->SetValue("CLOSE");
    EXPECT_TRUE(saveDialogShot("language-batch-editor.png", batch));
    batch.OnSave();
    // OnSave adds the row still in the form to those collected earlier, and blank rows give no
    // record: OPEN and CLOSE make two.
    ASSERT_EQ(batch.Records().size(), 2u);
    EXPECT_EQ(batch.Records().at(L"TXT_LIL_P_OPEN").group, LANGCATE_GROUP_NT);
    EXPECT_EQ(batch.Records().at(L"TXT_LIL_N_CLOSE").group, LANGCATE_GROUP_COMMON);
    EXPECT_EQ(batch.Records().at(L"TXT_LIL_N_CLOSE").baseDescription, L"No description.");
    dlg.OnCancelButton();
  });
}

TEST_F(LangCateDlgTest, ListCommandsEditTheDocumentAndTheLists) {
  openSpy();
  runManager([&](CLangCateDlg& dlg) {
    // "Multiple" through the batch editor: Cancel adds nothing, Save adds its rows.
    nested = [](wxDialog& d) {
      auto* batch = dynamic_cast<CXNewMultiLangDlg*>(&d);
      if (batch == nullptr) return static_cast<int>(wxID_CANCEL);
      // A name is filled in before Cancel, so the unchanged count shows that a real row was
      // dropped, not that an empty form added nothing.
      batch->GetName(0)->SetValue("FIRST");
      batch->OnCancel();
      return batch->GetFinishCode();
    };
    const std::size_t count = dlg.Model().Ids().size();
    dlg.OnAddMultiple();
    EXPECT_EQ(dlg.Model().Ids().size(), count);
    // The runner looks at `nested` each time a dialog opens, so replacing it here changes how the
    // next batch editor is answered.
    nested = [](wxDialog& d) {
      auto* batch = dynamic_cast<CXNewMultiLangDlg*>(&d);
      if (batch == nullptr) return static_cast<int>(wxID_CANCEL);
      batch->GetName(0)->SetValue("FIRST");
      batch->GetName(1)->SetValue("SECOND");
      batch->OnSave();
      return batch->GetFinishCode();
    };
    dlg.OnAddMultiple();
    EXPECT_TRUE(dlg.GetList(0)->HasRow(L"TXT_LIL_N_FIRST"));
    EXPECT_TRUE(dlg.GetList(0)->HasRow(L"TXT_LIL_N_SECOND"));

    // Query String of a no-translation ID shows one line.
    boxes.clear();
    dlg.OnQueryString(L"TXT_LIL_N_NT_VERSION");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Result");
    EXPECT_TRUE(boxes[0].text.StartsWith("Language_NT: "));

    // Delete asks first; No keeps the ID.
    dlg.GetList(0)->SelectItem(L"TXT_LIL_N_FIRST");
    answer = wxNO;
    boxes.clear();
    dlg.OnDeleteStrings();
    EXPECT_EQ(boxTexts(), std::vector<std::wstring>{L"Delete the 1 item(s)?"});
    EXPECT_TRUE(dlg.Model().HasRecord(L"TXT_LIL_N_FIRST"));
    answer = wxYES;
    // The row is not selected again, so this also relies on the selection having survived the
    // answer No.
    dlg.OnDeleteStrings();
    EXPECT_FALSE(dlg.Model().HasRecord(L"TXT_LIL_N_FIRST"));
    EXPECT_FALSE(dlg.GetList(0)->HasRow(L"TXT_LIL_N_FIRST"));
    dlg.OnCancelButton();
  });
}

TEST_F(LangCateDlgTest, OptionsAndParametersCollectUntilTheCommit) {
  openSpy();
  runManager([&](CLangCateDlg& dlg) {
    ASSERT_TRUE(dlg.OnAddString(L"String Table"));
    // Typed conditions: bad characters and repeats are refused.
    ControlOf<wxTextCtrl>(dlg, CLangCateDlg::IDC_OPTION_TEXT)->ChangeValue("A=B");
    dlg.GetOptionPanel().OnAssignTyped();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Invalid characters in compile option statement.");
    EXPECT_EQ(boxes[0].caption, "Error");
    // Parameters: format "P", three rows, row 3 dragged onto row 1.
    ControlOf<wxChoice>(dlg, CLangCateDlg::IDC_FORMAT)->SetSelection(1);
    // Setting the choice in code sends no event, so the handler that rebuilds the ID with P in
    // place of N is called directly.
    dlg.OnFormatSelected();
    EXPECT_TRUE(ControlOf<wxTextCtrl>(dlg, CLangCateDlg::IDC_PREVIEW)->GetValue().StartsWith("TXT_LIL_P_"));
    auto* params = ControlOf<CGridList>(dlg, CLangCateDlg::IDC_PARAMS);
    for (const char* p : {"1", "2", "3"}) params->InsertItem(params->GetItemCount(), p);
    // Rows count from 0, and the drop moves a row instead of swapping two: 1, 2, 3 with row 2
    // dropped on row 0 gives 3, 1, 2, where a swap would give 3, 2, 1.
    dlg.OnParamDrop(2, 0);
    EXPECT_EQ(dlg.ParamRows(), (std::vector<std::wstring>{L"3", L"1", L"2"}));
    // The format is part of the ID, so the commit renames the record. The new name is taken from
    // the preview to find the record afterwards.
    const std::wstring renamed = ControlOf<wxTextCtrl>(dlg, CLangCateDlg::IDC_PREVIEW)->GetValue().ToStdWstring();
    ASSERT_TRUE(dlg.CommitEditZone());
    ASSERT_TRUE(dlg.Model().HasRecord(renamed));
    EXPECT_EQ(dlg.Model().FindRecord(renamed)->params, (std::deque<std::wstring>{L"3", L"1", L"2"}));
    // Back to "Pure String": the commit clears the parameters and adds none.
    ControlOf<wxChoice>(dlg, CLangCateDlg::IDC_FORMAT)->SetSelection(0);
    dlg.OnFormatSelected();
    // The change list keeps growing over the session; remembering its length lets the check below
    // look only at what the next commit adds.
    const std::size_t before = dlg.Model().CommonChanges().size();
    ASSERT_TRUE(dlg.CommitEditZone());
    std::vector<std::uint32_t> actions;
    for (std::size_t i = before; i < dlg.Model().CommonChanges().size(); ++i)
      actions.push_back(dlg.Model().CommonChanges()[i].action);
    // The codes and their order must match exactly, so a further change logged for any of the
    // three old rows would fail here.
    EXPECT_EQ(actions, (std::vector<std::uint32_t>{6, 10}));
    dlg.OnCancelButton();
  });
}

// A customer group's category on a scripted model whose global project has
// a delta folder: the manager edits deltas.
class LangCateDeltaDlgTest : public StudioTest {
 protected:
  // Puts a script in front of the fake model's own: it answers the one command that reports a
  // delta folder and passes the others on. The earlier script is copied first, since assigning the
  // new one replaces it.
  void adoptDeltaModel() {
    auto* root = new vkt_test::RecordingRoot;
    model.install(*root);
    auto base = root->script;
    root->script = [base](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t size) -> VKT_RESULT {
      if (r.command == 0x03000004) {  // the global project's context
        _VKT_FILE_CONTEXT context{};
        plat::copyToField(context.deltaFolder, 1024, L"/delta");
        std::memcpy(vktReplyRecords(reply), &context, sizeof context);
        return VKT_SUCCESS;
      }
      return base(r, reply, size);
    };
    // One label of each kind: base only, base with a delta on it, and delta only. The last two
    // arguments are the base and the delta description.
    model.common = {FakeLabel(L"TXT_LIL_N_BASE", {}, L"base"), FakeLabel(L"TXT_LIL_N_ONBASE", {}, L"b", L"d"),
                    FakeLabel(L"TXT_LIL_N_PURE", {}, {}, L"pure")};
    AdoptSolutionHandle(root);
  }
  FakeLangModel model;
};

TEST_F(LangCateDeltaDlgTest, DeltaEditingMovesDisabledBasesAndDeletesOnlyDeltas) {
  adoptDeltaModel();
  const std::wstring kBase = L"TXT_LIL_N_BASE", kOnBase = L"TXT_LIL_N_ONBASE", kPure = L"TXT_LIL_N_PURE";
  CLangCateDlg dlg(GetMainFrame(), L"\\Solution\\Gold\\P\\lang");
  // List 0 holds the base IDs, list 1 the group's deltas and disabled bases, and list 2 what is in
  // force, which is the page shown at the start.
  ASSERT_EQ(ControlOf<wxNotebook>(dlg, CLangCateDlg::IDC_TABS)->GetPageCount(), 3u);
  EXPECT_EQ(ControlOf<wxNotebook>(dlg, CLangCateDlg::IDC_TABS)->GetPageText(1), "Gold");
  EXPECT_EQ(ControlOf<wxNotebook>(dlg, CLangCateDlg::IDC_TABS)->GetPageText(2), "Active");
  EXPECT_EQ(ControlOf<wxNotebook>(dlg, CLangCateDlg::IDC_TABS)->GetSelection(), 2);
  EXPECT_EQ(dlg.GetList(2)->GetItemState(kPure), REC_IMAGE_PURE_DELTA);
  EXPECT_FALSE(dlg.GetList(0)->HasRow(kPure));

  // Stays in force for the whole test, so the questions asked by the deletions below are answered
  // Yes as well.
  answer = wxYES;
  // Disabling moves the row from the active list to the delta list, and enabling moves it back; an
  // enabled base without a delta has no row in the delta list.
  dlg.OnDisableBase(kBase);
  EXPECT_FALSE(dlg.GetList(2)->HasRow(kBase));
  EXPECT_EQ(dlg.GetList(1)->GetItemState(kBase), REC_IMAGE_DISABLED_BASE);
  dlg.OnEnableBase(kBase);
  EXPECT_FALSE(dlg.GetList(1)->HasRow(kBase));
  EXPECT_EQ(dlg.GetList(2)->GetItemState(kBase), REC_IMAGE_BASE);

  // A delta on base keeps its base record; the entry deletes only its delta part.
  dlg.GetList(2)->SelectItem(kOnBase);
  dlg.OnDeleteStrings();
  EXPECT_EQ(dlg.GetList(2)->GetItemState(kOnBase), REC_IMAGE_BASE);
  EXPECT_FALSE(dlg.GetList(1)->HasRow(kOnBase));
  // The last change logged names the delta side only, so the base record is left out of the
  // deletion.
  EXPECT_EQ(dlg.Model().CommonChanges().back(), (LangChange{3, kOnBase, L"", Side::Delta}));

  // A pure delta goes from every list, and a Ref ID set to it in this session is cleared.
  dlg.Model().ModifyRecord(kBase, Side::Delta, LANGCATE_FIELD_REFID, kPure);
  dlg.GetList(2)->SelectItem(kPure);
  dlg.OnDeleteStrings();
  EXPECT_FALSE(dlg.GetList(2)->HasRow(kPure));
  EXPECT_FALSE(dlg.Model().HasRecord(kPure));
  // The record that held the reference stays; only its Ref ID is emptied, so it does not point to
  // a deleted ID.
  EXPECT_EQ(dlg.Model().FindRecord(kBase)->refID, L"");
  dlg.OnCancelButton();
}

TEST_F(LangCateDeltaDlgTest, APureDeltaAddedFromTheListStandsInTheDeltaAndActiveListsWithADeltaDescription) {
  adoptDeltaModel();
  CLangCateDlg dlg(GetMainFrame(), L"\\Solution\\Gold\\P\\lang");
  ASSERT_TRUE(dlg.OnAddDeltaPure(L"TXT_LIL_N_PURE"));
  // The new name is made by the manager, so it is read back here instead of being compared with a
  // fixed one.
  const std::wstring added = dlg.GetCurrentId();
  ASSERT_FALSE(added.empty());
  EXPECT_EQ(ControlOf<wxTextCtrl>(dlg, CLangCateDlg::IDC_PREVIEW)->GetValue(), added);
  EXPECT_TRUE(dlg.GetList(1)->HasRow(added));
  EXPECT_TRUE(dlg.GetList(2)->HasRow(added));
  EXPECT_FALSE(dlg.GetList(0)->HasRow(added));
  EXPECT_EQ(dlg.GetList(2)->GroupOf(added), LANGCATE_GROUP_COMMON);
  const LangCateRecord* record = dlg.Model().FindRecord(added);
  ASSERT_NE(record, nullptr);
  // The default description goes to the delta side and the base side stays empty, in keeping with
  // the row's absence from the base list.
  EXPECT_EQ(record->baseDescription, L"");
  EXPECT_EQ(record->deltaDescription, kLangCateNoDescription);
  EXPECT_EQ(ControlOf<wxTextCtrl>(dlg, CLangCateDlg::IDC_DESCRIPTION)->GetValue(), kLangCateNoDescription);
  dlg.OnCancelButton();
}

}  // namespace
