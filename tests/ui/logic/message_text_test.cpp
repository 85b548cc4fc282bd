/*
 * Pins down how text reaches the message pane, namely the cut at the pane's limit and the line
 * endings it gets, and how the progress bar counts.
 */
#include "ui/logic/message_text.h"

#include <gtest/gtest.h>

namespace {

using vkt::ui::appendMessageText;
using vkt::ui::kMessagePaneLimit;

TEST(MessageText, TrimKeepsTheLastCharacters) {
  std::wstring current(65530, L'a');
  current[0] = L'0';
  current[3] = L'3';
  current[4] = L'4';
  const std::wstring added = L"0123456789";
  // 65,530 + 10 makes 65,540 units, four over the limit of 65,536, so indexes 0 to 3 go and the
  // '4' leads.
  const std::wstring trimmed = appendMessageText(current, added, true);
  EXPECT_EQ(trimmed.size(), kMessagePaneLimit);
  EXPECT_EQ(trimmed[0], L'4');  // the first four of the old text are gone
  EXPECT_EQ(trimmed.substr(trimmed.size() - 10), added);
  EXPECT_EQ(appendMessageText(current, added, false).size(), 65540u);
  EXPECT_EQ(appendMessageText(L"", L"abc\r\n", true), L"abc\r\n");
}

TEST(MessageText, TrimNeverSplitsASurrogatePair) {
  // 65,535 units of 'a' after one character outside the BMP: 65,537 units.
  std::wstring text = std::wstring(1, static_cast<wchar_t>(0x1F600)) + std::wstring(65535, L'a');
  // One unit too many, but cutting one would leave half a pair, so both go and 65,535 remain.
  const std::wstring trimmed = appendMessageText(text, L"", true);
  EXPECT_EQ(trimmed, std::wstring(65535, L'a'));
}

TEST(MessageText, ABoxsLinesReachThePaneEachEndedAndWithoutBlankOnes) {
  EXPECT_EQ(paneLinesOf(L"Save a failed!\n\nwhy one\nwhy two\n"), L"Save a failed!\r\nwhy one\r\nwhy two\r\n");
  // An existing \r\n is not doubled, and an unended last line gets its ending.
  EXPECT_EQ(paneLinesOf(L"one\r\ntwo"), L"one\r\ntwo\r\n");
  EXPECT_EQ(paneLinesOf(L""), L"");
}

TEST(ProgressBar, StepsWrapFromHundredToOneAndFinishAtHundred) {
  vkt::ui::ProgressBarState bar;
  // Step 100 shows 100, step 101 shows 1, step 150 shows 50.
  for (int i = 0; i < 150; ++i) bar.step();
  EXPECT_EQ(bar.position(), 50);
  bar.finish();
  EXPECT_EQ(bar.position(), 100);
  bar.step();
  EXPECT_EQ(bar.position(), 1);
  EXPECT_EQ(vkt::ui::progressStatusText(std::nullopt), L"Process ...");
  EXPECT_EQ(vkt::ui::progressTitle(std::wstring(300, L't')).size(), 259u);
}

}  // namespace
