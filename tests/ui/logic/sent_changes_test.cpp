// What a document's failed saves sent to its node is taken back when the user
// declines the edit, and only that: an unsaved change that reached the node
// by another road, before the failed save, between two of them or after
// them, stays and is written by the next save; a change of the very string
// the edit sent cannot be taken apart from it, and the decline names the
// file; what a save wrote meanwhile stays written. The example's ENGLISH
// table stands for any node; its file cannot be written during the failed
// save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/client.h"
#include "demo_solution.h"
#include "libcommon/comm_files.h"
#include "platform/fs.h"
#include "ui/logic/sent_changes.h"

namespace {

using namespace vkt::ui;
namespace fs = std::filesystem;

const std::wstring kEnglish = L"\\Solution\\system\\global\\lang\\ENGLISH";

struct Case {
  const char* what;
  bool otherBefore = false;   // another road changed the table before the failed save
  bool failsTwice = false;    // the document's save failed twice before the decline
  bool otherBetween = false;  // another road changed it between the two failed saves
  bool savedBetween = false;  // Save Solution wrote the table after the failed save
  bool otherAfter = false;    // another road changed it after
  const wchar_t* otherLabel = L"TXT_LIL_N_HELLO";  // the label the other road changed
  bool kept = false;          // the declined text cannot be taken apart and stays, named
};

class SentChangesTest : public vkt_ui_test::ProgramDemo {
 protected:
  void TearDown() override {
    plat::setWriteFaultForTesting({});
    ProgramDemo::TearDown();
  }
  CXResBase* root() const { return Solution_rootNode(GetSolutionHandle()); }
  fs::path english() const { return demo() / "system/global_Res/lang/ENGLISH.xml"; }
  void set(const wchar_t* label, const wchar_t* text) {
    ASSERT_EQ(LangItem_setStringByLabel(root(), kEnglish, label, text), VKT_SUCCESS);
  }
  // The string the file holds, read by a fresh open of the solution (which
  // stays open).
  std::wstring read(const wchar_t* label) {
    reopen();
    std::wstring base, delta, text;
    EXPECT_EQ(LangItem_getStringByID(root(), kEnglish, label, base, delta), VKT_SUCCESS);
    if (!commIsEscapeStringW(base)) return base;
    commDecodeEscapeStringW(base, text);
    return text;
  }
  // The document's save while the file cannot be written: it hands its
  // edit to the node, whose write fails.
  void failedSave(SentChanges& sent) {
    sent.BeforeSave(GetSolutionHandle(), kEnglish);
    set(L"TXT_LIL_N_OK", L"Declined");
    const std::wstring file = plat::fromUtf8(english().string());
    plat::setWriteFaultForTesting([file](std::wstring_view path) { return plat::isSamePath(path, file); });
    const bool saved = LangItem_save(root(), kEnglish) == VKT_SUCCESS;
    plat::setWriteFaultForTesting({});
    EXPECT_FALSE(saved);
    sent.AfterSave(GetSolutionHandle(), saved);
  }
};

TEST_F(SentChangesTest, ADeclineTakesBackWhatFailedSavesSentWhateverElseTheTableHolds) {
  const Case cases[] = {
      {"nothing else reached the table"},
      {"the save failed twice", false, true},
      {"another change came before the failed save", true},
      {"another change came after it", false, false, false, false, true},
      {"another change came between two failed saves", false, true, true},
      {"Save Solution wrote the table in between", false, false, false, true},
      {"another change came before and another after", true, false, false, false, true, L"TXT_LIL_N_EXTRA"},
      {"another change of the same string came after it", false, false, false, false, true, L"TXT_LIL_N_OK", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReleaseSolutionHandle();
    fs::remove_all(demo());
    vkt_test::copyExampleSolution(demo());
    reopen();
    const std::string before = readFile(english());
    SentChanges sent;
    if (c.otherBefore) set(L"TXT_LIL_N_FEATURE", L"First");
    failedSave(sent);
    if (c.otherBetween) set(c.otherLabel, L"Other");
    if (c.failsTwice) failedSave(sent);
    ASSERT_EQ(readFile(english()), before);
    if (c.savedBetween) {
      ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
      ASSERT_NE(readFile(english()), before);
    }
    if (c.otherAfter) set(c.otherLabel, L"Other");
    const std::vector<std::wstring> kept = sent.Decline(GetSolutionHandle());
    if (c.kept) {
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_TRUE(plat::isSamePath(kept[0], plat::fromUtf8(english().string()))) << plat::toUtf8(kept[0]);
    } else {
      EXPECT_TRUE(kept.empty());
    }
    ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
    if (!c.otherBefore && !c.otherBetween && !c.otherAfter && !c.savedBetween) {
      EXPECT_EQ(readFile(english()), before);
    }
    // What the file holds now, read by another open.
    EXPECT_EQ(read(L"TXT_LIL_N_OK"), c.kept ? L"Other" : c.savedBetween ? L"Declined" : L"OK");
    if (c.otherBefore) {
      EXPECT_EQ(read(L"TXT_LIL_N_FEATURE"), L"First");
    }
    if (c.otherBetween || c.otherAfter) {
      EXPECT_EQ(read(c.otherLabel), L"Other");
    }
  }
}

}  // namespace
