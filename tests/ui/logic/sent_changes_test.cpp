// What a document's failed save left in its node is taken back when the user
// declines the edit, and only that: an unsaved change that reached the node
// by another road, before the failed save or after it, is never dropped with
// it, and what a later save wrote stays written. The example's ENGLISH table
// stands for any node; its file cannot be written during the failed save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "client/client.h"
#include "demo_solution.h"
#include "platform/fs.h"
#include "ui/logic/sent_changes.h"

namespace {

using namespace vkt::ui;
namespace fs = std::filesystem;

const std::wstring kEnglish = L"\\Solution\\system\\global\\lang\\ENGLISH";

struct Case {
  const char* what;
  bool otherBefore = false;  // another road changed the table before the failed save
  bool savedBetween = false;  // Save Solution wrote the table after the failed save
  bool otherAfter = false;   // another road changed it after
  bool failsTwice = false;   // the document's save failed twice before the decline
  bool sentGone = false;     // the declined text is not in the file at the end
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

TEST_F(SentChangesTest, ADeclineTakesBackWhatFailedSavesLeftAndNothingElse) {
  const Case cases[] = {
      {"nothing else reached the table", false, false, false, false, true},
      {"the save failed twice", false, false, false, true, true},
      {"another change came before the failed save", true, false, false, false, false},
      {"another change came after it", false, false, true, false, false},
      {"Save Solution wrote the table in between", false, true, false, false, false},
  };
  // The texts are set in the form the file stores.
  const std::string declined = "<string>Declined</string>";
  const std::string other = "<string>Other</string>";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReleaseSolutionHandle();
    fs::remove_all(demo());
    vkt_test::copyExampleSolution(demo());
    reopen();
    const std::string before = readFile(english());
    SentChanges sent;
    if (c.otherBefore) set(L"TXT_LIL_N_HELLO", L"Other");
    failedSave(sent);
    if (c.failsTwice) failedSave(sent);
    ASSERT_EQ(readFile(english()), before);
    if (c.savedBetween) {
      ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
    }
    if (c.otherAfter) set(L"TXT_LIL_N_HELLO", L"Other");
    EXPECT_EQ(sent.Decline(GetSolutionHandle()), c.sentGone);
    ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
    const std::string after = readFile(english());
    if (c.sentGone) {
      EXPECT_EQ(after, before);
    }
    if (c.savedBetween) {
      EXPECT_NE(after.find(declined), std::string::npos);
    }
    if (c.otherBefore || c.otherAfter) {
      EXPECT_NE(after.find(other), std::string::npos) << after;
    }
  }
}

}  // namespace
