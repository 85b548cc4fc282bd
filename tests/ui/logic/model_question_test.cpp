// How the studio answers the model's Yes/No questions: a worker's question
// goes to its progress window (which puts it to the user on the UI thread),
// a question on the UI thread to the question box, through an error capture
// or the idle question callback alike; with nothing to ask, No.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "libcommon/client_state.h"
#include "platform/text.h"
#include "ui/logic/ui_callback.h"

namespace {

using vkt::ui::IProgressTarget;
using vkt::ui::ProgressThreadParam;

struct AskingProgress : IProgressTarget {
  std::vector<std::wstring> asked;
  bool yes = false;
  bool alive = true;
  void postText(const std::optional<std::wstring>&) override {}
  void postDone(int) override {}
  void postCancel() override {}
  bool exists() const override { return alive; }
  bool askYesNo(const std::wstring& text) override {
    asked.push_back(text);
    return yes;
  }
};

const std::wstring kQuestion = L"/s/menu.xml was changed by another program since it was read. Overwrite it?";

class ModelQuestion : public ::testing::Test {
 protected:
  void SetUp() override { param.progress = &progress; }
  void TearDown() override {
    Client_clearUICallback();
    Client_setIdleQuestionCallback(nullptr, nullptr);
    vkt::ui::SetQuestionBox({});
    vkt::ui::SetProgressCancelled(false);
  }
  // The box answers `yes` and lists what it was asked.
  void box(bool yes) {
    vkt::ui::SetQuestionBox([this, yes](const std::wstring& text) {
      boxed.push_back(text);
      return yes;
    });
  }

  AskingProgress progress;
  ProgressThreadParam param;
  std::vector<std::wstring> boxed;
};

TEST_F(ModelQuestion, AWorkersQuestionGoesToItsProgressWindow) {
  struct Case {
    const char* what;
    bool yes, alive, withWindow;
    bool answer;
    std::size_t asked;
  };
  const Case cases[] = {
      {"Yes", true, true, true, true, 1},
      {"No", false, true, true, false, 1},
      {"the window is gone", true, false, true, false, 0},
      {"no window", true, true, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    progress.asked.clear();
    progress.yes = c.yes;
    progress.alive = c.alive;
    param.progress = c.withWindow ? &progress : nullptr;
    vkt::ui::RegisterUICallback(&param);
    // A cancel already asked for does not answer the question.
    vkt::ui::SetProgressCancelled(true);
    EXPECT_EQ(Client_askYesNo(kQuestion), c.answer);
    ASSERT_EQ(progress.asked.size(), c.asked);
    if (c.asked == 1) {
      EXPECT_EQ(progress.asked[0], kQuestion);
    }
  }
}

TEST_F(ModelQuestion, AQuestionOnTheUiThreadGoesToTheBox) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    boxed.clear();
    box(yes);
    // Outside any worker: the idle question callback.
    Client_setIdleQuestionCallback(&vkt::ui::QuestionBoxCallback, nullptr);
    EXPECT_EQ(Client_askYesNo(kQuestion), yes);
    // A document's save within Save Solution's, while a worker's callback
    // was registered before: the box, not the worker's window; a No is
    // listed by both captures.
    vkt::ui::RegisterUICallback(&param);
    const std::vector<std::wstring> declined = yes ? std::vector<std::wstring>{} : std::vector{kQuestion};
    {
      vkt::ui::ModelErrorCapture outer;
      {
        vkt::ui::ModelErrorCapture capture;
        EXPECT_EQ(Client_askYesNo(kQuestion), yes);
        EXPECT_EQ(capture.DeclinedQuestions(), declined);
        EXPECT_TRUE(capture.Lines().empty());
      }
      EXPECT_EQ(outer.DeclinedQuestions(), declined);
    }
    EXPECT_EQ(boxed, (std::vector<std::wstring>{kQuestion, kQuestion}));
    EXPECT_TRUE(progress.asked.empty());
    Client_clearUICallback();
  }
  // No box: No.
  vkt::ui::SetQuestionBox({});
  EXPECT_FALSE(Client_askYesNo(kQuestion));
  _VKT_UI_MESSAGE report{};
  EXPECT_EQ(vkt::ui::QuestionBoxCallback(0, &report, nullptr), 1u);
}

}  // namespace
