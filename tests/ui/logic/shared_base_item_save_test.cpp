// The example's customer project Gold\Common has no theme or VDD category of
// its own: it reads default\Common's rs_list and vdf_list into item objects
// of its own, on the same files. An edit saved in default's RS or VDF editor
// must outlive the studio's Save Solution, whose save of Gold's copy comes
// after default's, and be there when the solution is opened again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "demo_solution.h"
#include "support/solution_dir.h"
#include "ui/logic/source_record_doc.h"
#include "ui/logic/ui_callback.h"
#include "ui/logic/workers.h"

namespace {

using namespace vkt::ui;

class SharedBaseItemSave : public vkt_ui_test::ProgramDemo {
 protected:
  static CXResBase* root() { return Solution_rootNode(GetSolutionHandle()); }
  // Whether the record has the base option as an editor opened on `item` now reads it.
  static bool hasOption(SourceDocKind kind, const std::wstring& item, const std::wstring& id,
                        const std::wstring& option) {
    CSourceRecordDoc doc(kind);
    openAsEditor(doc, item);
    const SourceDocRecord* record = doc.Find(id);
    EXPECT_NE(record, nullptr) << plat::toUtf8(item);
    if (record == nullptr) return false;
    return std::find(record->baseOptions.begin(), record->baseOptions.end(), option) != record->baseOptions.end();
  }
  // What the editor's document does when it opens a node.
  static void openAsEditor(CSourceRecordDoc& doc, const std::wstring& item) {
    doc.SetNodePath(item);
    if (doc.IsTheme())
      doc.ReadModeFromNodePath();
    else
      doc.ReadModesFromGlobalProject(root());
    ASSERT_TRUE(doc.LoadRecords(root())) << plat::toUtf8(item);
  }
  // Save Solution as the studio's worker runs it.
  static void saveSolution() {
    SetUICallbackPauseMs(0);
    ProgressThreadParam param;
    ASSERT_EQ(SaveSolutionWorker(&param), 0);
  }
};

TEST_F(SharedBaseItemSave, AnItemEditSavedInDefaultOutlivesSaveSolutionAndReopen) {
  struct Case {
    const char* what;
    SourceDocKind kind;
    const wchar_t* item;      // default's item, as the editor opens it
    const wchar_t* goldCopy;  // the customer project's copy of it
    const char* file;         // the file both read
    const wchar_t* id;
  } cases[] = {
      {"RS item", SourceDocKind::Theme, L"\\Solution\\default\\Common\\theme\\rs_list",
       L"\\Solution\\Gold\\Common\\theme\\rs_list", "default/Common/project/theme/rs_list.xml", L"RS_DEMO_MAIN"},
      {"VDF item", SourceDocKind::Vdd, L"\\Solution\\default\\Common\\vdd\\vdf_list",
       L"\\Solution\\Gold\\Common\\vdd\\vdf_list", "default/Common/project/vdd/vdf_list.xml", L"VDD_DEMO_MAIN"},
  };
  const std::wstring option = L"OPT_KEPT_BY_SAVE_SOLUTION";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring folder = plat::fromUtf8(demo().string());
    const auto before = vkt_test::treeContents(folder);
    // Gold's copy is there, read from the same file.
    ASSERT_FALSE(hasOption(c.kind, c.goldCopy, c.id, option));

    CSourceRecordDoc doc(c.kind);
    openAsEditor(doc, c.item);
    ASSERT_TRUE(doc.ChangeRecord(c.id, Side::Base, SRC_CHANGE_ADD_OPTION, option));
    std::wstring error;
    ASSERT_TRUE(doc.Save(root(), &error)) << plat::toUtf8(error);
    const std::string line = "<option>" + plat::toUtf8(option) + "</option>";
    ASSERT_NE(readFile(demo() / c.file).find(line), std::string::npos);

    // Twice: a later Save Solution must not bring the old text back either.
    for (int save = 0; save < 2; ++save) {
      saveSolution();
      EXPECT_NE(readFile(demo() / c.file).find(line), std::string::npos) << readFile(demo() / c.file);
    }
    EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(folder)), std::vector<std::string>{c.file});

    reopen();
    for (const wchar_t* node : {c.item, c.goldCopy}) EXPECT_TRUE(hasOption(c.kind, node, c.id, option)) << plat::toUtf8(node);
  }
}

}  // namespace
