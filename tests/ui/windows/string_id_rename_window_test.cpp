// The String ID Manager's rename as the user makes it: a click on an ID,
// "_REN" typed at the end of its ID field, Tab, a click on another ID, OK.
// A new name that another label holds is refused in one box and nothing is
// renamed; with the keys taken back, a rename the manager takes shows no
// box, keeps its row in the list, goes to the document once, and after OK
// and a reopen the new ID stands in the category (and in Gold's, which
// follows default's). In the global project's manager and in default's with
// Gold over default.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <wx/uiaction.h>

#include "client/client.h"
#include "customer_group_road.h"
#include "platform/text.h"
#include "real_input.h"
#include "record_rows.h"
#include "string_id_manager_road.h"
#include "studio_fixture.h"
#include "ui/editors/lang/lang_cate_dlg.h"
#include "ui/logic/lang_cate_doc_model.h"
#include "ui/logic/lang_change_action.h"
#include "ui/logic/solution_handle.h"

namespace string_id_rename_window {

using namespace vkt::ui;
using namespace vkt_ui_test;

// "_REN" makes kKeep the name kKeepTaken that a label holds already, and
// kRenamed a name no label has.
const std::wstring kKeep = L"TXT_LIL_N_KEEP";
const std::wstring kKeepTaken = L"TXT_LIL_N_KEEP_REN";
const std::wstring kRenamed = L"TXT_LIL_N_RENAME_ME";
const std::wstring kNewId = L"TXT_LIL_N_RENAME_ME_REN";
const std::wstring kOther = L"TXT_LIL_N_CLICK_ME";

const std::wstring kGoldLang = L"\\Solution\\Gold\\Common\\lang";

std::wstring categoryOf(const wchar_t* project) { return L"\\Solution\\" + std::wstring(project) + L"\\lang"; }

struct RenameCase {
  const char* name;
  // The project whose manager renames; Gold stands over "default\Common".
  const wchar_t* project;
  // The project whose category holds kKeepTaken: the manager's own, or
  // Gold's as a label of its own that its base does not have.
  const wchar_t* takenIn;
};

const RenameCase kCases[] = {
    {"GlobalProject", L"system\\global", L"system\\global"},
    {"DefaultWithGoldOverIt", L"default\\Common", L"default\\Common"},
    {"DefaultWithGoldHoldingTheTakenName", L"default\\Common", L"Gold\\Common"},
};

bool hasLabel(const std::wstring& category, const std::wstring& id) {
  std::vector<CVKTLangLabel> labels;
  if (VKT_FAILED(LangCate_getLabelRecordsCommon(Solution_rootNode(GetSolutionHandle()), category, labels)))
    return false;
  return std::any_of(labels.begin(), labels.end(), [&](const CVKTLangLabel& label) { return label.id == id; });
}

// Labels of the Common group written into a category as an earlier session
// of its manager left them: base labels, or a customer project's own.
void seedLabels(const std::wstring& category, Side side, const std::vector<std::wstring>& ids) {
  CXLangCateDocModel doc(false);
  ASSERT_TRUE(doc.Load(GetSolutionHandle(), category));
  for (const std::wstring& id : ids) {
    std::wstring after;
    doc.FindInsertAfter(id, after, LANGCATE_GROUP_COMMON);
    const LangCateLabel label =
        side == Side::Base ? LangCateLabel{id, {}, L"Seeded", {}} : LangCateLabel{id, {}, {}, L"Own"};
    ASSERT_TRUE(doc.AddRecord(after, side, label, LANGCATE_GROUP_COMMON, true));
  }
  ASSERT_TRUE(doc.Save(GetSolutionHandle()));
}

void saveSolution() {
  wxCommandEvent save(wxEVT_MENU, ID_SAVE_SOLUTION);
  GetMainFrame()->GetEventHandler()->ProcessEvent(save);
  pumpFor(100);
}

class StringIdRenameWindowTest : public ExampleStudioTest, public ::testing::WithParamInterface<RenameCase> {
 protected:
  static std::size_t renamesSent(const CLangCateDlg& manager) {
    const LangChangeList& changes = manager.Model().CommonChanges();
    return static_cast<std::size_t>(
        std::count_if(changes.begin(), changes.end(), [](const LangChange& c) { return c.action == LANG_ACT_RENAME; }));
  }
};

TEST_P(StringIdRenameWindowTest, ARenameIsAnsweredOnceAndItsRowStaysInTheList) {
  const RenameCase& c = GetParam();
  const std::wstring category = categoryOf(c.project);
  const bool gold = category != categoryOf(L"system\\global");
  if (gold) {
    addStringTableCategory(L"\\Solution\\default\\Common");
    ASSERT_TRUE(FindWorkspaceItem(kGoldLang).IsOk());
  }
  const bool takenInGold = categoryOf(c.takenIn) == kGoldLang;
  std::vector<std::wstring> seeded{kKeep, kRenamed, kOther};
  if (!takenInGold) seeded.push_back(kKeepTaken);
  seedLabels(category, Side::Base, seeded);
  if (takenInGold) seedLabels(kGoldLang, Side::Delta, {kKeepTaken});
  if (HasFatalFailure()) return;
  saveSolution();

  // Each box notes whether both rows the renames start from stood in the
  // list while it was up.
  CLangCateDeltaTreeList* list = nullptr;
  std::vector<bool> rowsWhileBox;
  SetMessageBoxHandler([&](const wxString& text, const wxString& caption, long) {
    boxes.push_back({text, caption});
    rowsWhileBox.push_back(list != nullptr && list->HasRow(kKeep) && (list->HasRow(kRenamed) || list->HasRow(kNewId)));
    return wxOK;
  });

  const int code = RunStringIdManager(category, [&](CLangCateDlg& manager) {
    list = manager.GetList(0);
    auto* field = dynamic_cast<wxTextCtrl*>(manager.FindWindow(CLangCateDlg::IDC_ID));
    ASSERT_NE(field, nullptr);
    // To a name another label holds: one box, the ID stays shown and
    // keeps its row and its record.
    ClickRecordRow(list, kKeep);
    ASSERT_TRUE(pumpUntil([&] { return manager.GetCurrentId() == kKeep; }, 3000));
    ASSERT_TRUE(TypeAtEnd(field, "_REN"));
    wxUIActionSimulator().Char(WXK_TAB);
    pumpFor(100);
    ClickRecordRow(list, kOther, wxMOUSE_BTN_LEFT, true);
    pumpFor(200);
    EXPECT_EQ(boxes.size(), 1u);
    if (!boxes.empty()) {
      EXPECT_EQ(boxes[0].text, "Update fail: Duplicate Label ID with " + categoryOf(c.takenIn));
    }
    EXPECT_EQ(manager.GetCurrentId(), kKeep);
    EXPECT_TRUE(list->HasRow(kKeep));
    EXPECT_TRUE(manager.Model().HasRecord(kKeep));
    EXPECT_EQ(renamesSent(manager), 0u);

    // The keys taken back; another ID renamed to a free name: no box,
    // its row under the new name, one rename in the document.
    ASSERT_TRUE(EraseAtEnd(field, 4));
    ClickRecordRow(list, kRenamed);
    ASSERT_TRUE(pumpUntil([&] { return manager.GetCurrentId() == kRenamed; }, 3000));
    const std::size_t before = boxes.size();
    ASSERT_TRUE(TypeAtEnd(field, "_REN"));
    wxUIActionSimulator().Char(WXK_TAB);
    pumpFor(100);
    ClickRecordRow(list, kOther);
    pumpFor(200);
    for (std::size_t i = before; i < boxes.size(); ++i) ADD_FAILURE() << boxes[i].text;
    EXPECT_TRUE(list->HasRow(kNewId));
    EXPECT_FALSE(list->HasRow(kRenamed));
    EXPECT_EQ(manager.GetCurrentId(), kOther);
    EXPECT_EQ(renamesSent(manager), 1u);
    ClickWithPointer(manager.FindWindow(CLangCateDlg::IDC_OK));
  });
  EXPECT_EQ(code, wxID_OK);
  EXPECT_EQ(std::count(rowsWhileBox.begin(), rowsWhileBox.end(), false), 0);

  reopen();
  std::vector<std::wstring> categories{category};
  if (gold) categories.push_back(kGoldLang);
  for (const std::wstring& shown : categories) {
    EXPECT_TRUE(hasLabel(shown, kNewId)) << plat::toUtf8(shown);
    EXPECT_FALSE(hasLabel(shown, kRenamed)) << plat::toUtf8(shown);
    EXPECT_TRUE(hasLabel(shown, kKeep)) << plat::toUtf8(shown);
    EXPECT_TRUE(hasLabel(shown, kOther)) << plat::toUtf8(shown);
  }
  EXPECT_TRUE(hasLabel(categoryOf(c.takenIn), kKeepTaken));
}

INSTANTIATE_TEST_SUITE_P(Managers, StringIdRenameWindowTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RenameCase>& info) { return info.param.name; });

}  // namespace string_id_rename_window
