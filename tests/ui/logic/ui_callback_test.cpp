/*
 * Checks how a report from the model, made of a channel, a severity and a text, reaches the
 * message pane or the progress window. The callback picks the target from channel and severity,
 * posts through the interfaces faked here, and answers 0 to go on or 2 to cancel. The cancel flag
 * and the client's single callback slot are shared by the whole process, so the tests put them
 * back. ModelErrorCapture borrows that slot for its own lifetime.
 */
#include "ui/logic/ui_callback.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/text.h"

namespace {

using vkt::ui::IMessageTarget;
using vkt::ui::IProgressTarget;
using vkt::ui::ProgressThreadParam;

struct FakePane : IMessageTarget {
  std::vector<std::pair<std::wstring, bool>> appends;
  // Stands for the window being open; a test sets it to false to play a closed one.
  bool alive = true;
  void postClear() override {}
  void postAppend(const std::wstring& text, bool trim) override { appends.emplace_back(text, trim); }
  bool exists() const override { return alive; }
};

struct FakeProgress : IProgressTarget {
  // Optional, because a status posted without a value is a different result from one posted with
  // an empty text.
  std::vector<std::optional<std::wstring>> texts;
  int cancels = 0;
  bool alive = true;
  void postText(const std::optional<std::wstring>& t) override { texts.push_back(t); }
  void postDone(int) override {}
  void postCancel() override { ++cancels; }
  bool exists() const override { return alive; }
};

_VKT_UI_MESSAGE makeMessage(std::uint32_t severity, const std::wstring& text) {
  // The braces zero the struct, so fields that are not set below hold no leftovers.
  _VKT_UI_MESSAGE m{};
  m.severity = severity;
  plat::copyToField(m.text, 16384, text);
  return m;
}

class UICallbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vkt::ui::SetUICallbackPauseMs(0);
    // The flag outlives the fixture: left set by one test, it would turn the answers of the next
    // into 2. Hence the reset here and again in TearDown.
    vkt::ui::SetProgressCancelled(false);
    param.progress = &progress;
    param.message = &pane;
  }
  void TearDown() override { vkt::ui::SetProgressCancelled(false); }

  FakePane pane;
  FakeProgress progress;
  ProgressThreadParam param;
};

// Where each report goes, by channel and severity.
TEST_F(UICallbackTest, RoutesByChannelAndSeverity) {
  // PaneTrim and PaneNoTrim differ in the flag handed to postAppend; StatusNull is a status posted
  // without a value.
  enum Where { Nothing, PaneTrim, PaneNoTrim, Status, StatusNull, Cancel };
  struct Case {
    std::uint32_t channel, severity;
    const wchar_t* text;
    Where where;
    std::uint32_t answer;
  };
  // An empty text is where the channels part: with severity 1, channel 0 posts a status without a
  // value while channel 1 posts nothing. Severity 0 with no text on channel 1 is the one row that
  // cancels and answers 2.
  const Case cases[] = {
      {0, 2, L"info", PaneTrim, 0},     {0, 3, L"err", PaneTrim, 0},     {0, 3, L"", Nothing, 0},
      {0, 1, L"status", Status, 0},     {0, 1, L"", StatusNull, 0},      {0, 0, L"zero", Status, 0},
      {1, 0, L"", Cancel, 2},           {1, 2, L"info", PaneTrim, 0},    {1, 2, L"", Nothing, 0},
      {1, 3, L"err", PaneNoTrim, 0},    {1, 1, L"status", Status, 0},    {1, 1, L"", Nothing, 0},
      {3, 3, L"err", PaneTrim, 0},      {3, 2, L"info", Status, 0},      {4, 1, L"s", Status, 0},
      {4, 3, L"", Nothing, 0},          {5, 1, L"any", PaneTrim, 0},     {5, 3, L"", Nothing, 0},
      {7, 3, L"ignored", Nothing, 0},   {99, 2, L"ignored", Nothing, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "channel " << c.channel << " severity " << c.severity);
    pane.appends.clear();
    progress.texts.clear();
    progress.cancels = 0;
    _VKT_UI_MESSAGE m = makeMessage(c.severity, c.text);
    EXPECT_EQ(vkt::ui::VKTUICallback(c.channel, &m, &param), c.answer);
    // A row expects at most one post in total, so a report sent to both windows fails as well. The
    // ASSERTs on these counts also guard the [0] accesses below.
    const std::size_t paneCount = (c.where == PaneTrim || c.where == PaneNoTrim) ? 1 : 0;
    const std::size_t statusCount = (c.where == Status || c.where == StatusNull) ? 1 : 0;
    ASSERT_EQ(pane.appends.size(), paneCount);
    ASSERT_EQ(progress.texts.size(), statusCount);
    EXPECT_EQ(progress.cancels, c.where == Cancel ? 1 : 0);
    if (paneCount == 1) {
      EXPECT_EQ(pane.appends[0].first, c.text);
      EXPECT_EQ(pane.appends[0].second, c.where == PaneTrim);
    }
    if (c.where == Status) {
      EXPECT_EQ(progress.texts[0], std::optional<std::wstring>(c.text));
    }
    if (c.where == StatusNull) {
      EXPECT_FALSE(progress.texts[0].has_value());
    }
  }
}

TEST_F(UICallbackTest, ChannelTwoPostsToTheContextWindowItself) {
  _VKT_UI_MESSAGE m = makeMessage(3, L"found");
  // Channel 2 takes the context as the progress target itself, not as a ProgressThreadParam, so
  // the pointer must be cast to the interface first.
  EXPECT_EQ(vkt::ui::VKTUICallback(2, &m, static_cast<IProgressTarget*>(&progress)), 0u);
  ASSERT_EQ(progress.texts.size(), 1u);
  EXPECT_EQ(progress.texts[0], std::optional<std::wstring>(L"found"));
}

TEST_F(UICallbackTest, ClosedWindowsDropTextsButChannelOneSkipsTheTest) {
  pane.alive = false;
  progress.alive = false;
  _VKT_UI_MESSAGE info = makeMessage(2, L"x");
  _VKT_UI_MESSAGE status = makeMessage(1, L"y");
  vkt::ui::VKTUICallback(0, &info, &param);
  vkt::ui::VKTUICallback(3, &status, &param);
  vkt::ui::VKTUICallback(5, &info, &param);
  EXPECT_TRUE(pane.appends.empty());
  EXPECT_TRUE(progress.texts.empty());
  // Channel 1 posts without asking exists(), so the text arrives although the pane reports itself
  // closed.
  vkt::ui::VKTUICallback(1, &info, &param);
  EXPECT_EQ(pane.appends.size(), 1u);
}

TEST_F(UICallbackTest, EveryReportAnswersCancelOnceTheFlagIsSet) {
  vkt::ui::SetProgressCancelled(true);
  // Channel 7 is in the list because it ignores reports and would otherwise answer 0. Channel 2 is
  // left out, since it needs another kind of context than param.
  for (std::uint32_t channel : {0u, 1u, 3u, 5u, 7u}) {
    _VKT_UI_MESSAGE m = makeMessage(2, L"");
    EXPECT_EQ(vkt::ui::VKTUICallback(channel, &m, &param), 2u) << channel;
  }
}

TEST_F(UICallbackTest, RegisteredThroughTheClientSlot) {
  vkt::ui::RegisterUICallback(&param);
  _VKT_UI_MESSAGE m = makeMessage(2, L"via client");
  EXPECT_EQ(Client_callUICallback(0, &m), 0u);
  Client_clearUICallback();
  // With the slot empty the client answers 1, and the pane count below stays at the one text sent
  // before.
  EXPECT_EQ(Client_callUICallback(0, &m), 1u);
  ASSERT_EQ(pane.appends.size(), 1u);
  EXPECT_EQ(pane.appends[0].first, L"via client");
}

// A document's save on the UI thread collects the model's error lines (and
// nothing else) and gives the slot back to whoever had it, a progress run's
// callback included.
TEST_F(UICallbackTest, AnErrorCaptureCollectsErrorLinesAndGivesTheSlotBack) {
  vkt::ui::RegisterUICallback(&param);
  {
    vkt::ui::ModelErrorCapture capture;
    _VKT_UI_MESSAGE info = makeMessage(2, L"Saving ...\r\n");
    _VKT_UI_MESSAGE error = makeMessage(3, L"Write file /p/a.xml fail!\r\n");
    Client_callUICallback(0, &info);
    Client_callUICallback(3, &error);
    // The info line is left out, and the error's \r\n comes back as a plain \n.
    EXPECT_EQ(capture.Lines(), L"Write file /p/a.xml fail!\n");
    EXPECT_TRUE(pane.appends.empty());
  }
  // The capture's scope has ended, so this report must reach the pane again.
  _VKT_UI_MESSAGE after = makeMessage(2, L"back");
  Client_callUICallback(0, &after);
  ASSERT_EQ(pane.appends.size(), 1u);
  EXPECT_EQ(pane.appends[0].first, L"back");
  Client_clearUICallback();
  {
    vkt::ui::ModelErrorCapture capture;
  }
  // A capture made over an empty slot leaves it empty and must not leave its own callback behind.
  EXPECT_EQ(Client_getUICallback(), nullptr);
}

}  // namespace
