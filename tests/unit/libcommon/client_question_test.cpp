// The model's Yes/No question goes to the registered callback, or while none
// is registered to the idle question callback; only the answer Yes is Yes,
// so a client that cannot ask (no callback, one that answers reports, a
// cancel) answers No. Work whose messages are kept for later is never asked.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "libcommon/client_state.h"
#include "platform/text.h"

namespace {

struct Asked {
  std::uint32_t kind = 0;
  std::wstring text;
  int calls = 0;
};

std::uint32_t g_answer = 0;

std::uint32_t answering(std::uint32_t kind, _VKT_UI_MESSAGE* message, void* context) {
  auto* asked = static_cast<Asked*>(context);
  asked->kind = kind;
  asked->text = plat::fromField(message->text, 16384);
  ++asked->calls;
  return g_answer;
}

class ClientQuestion : public ::testing::Test {
 protected:
  void TearDown() override {
    Client_clearUICallback();
    Client_setIdleQuestionCallback(nullptr, nullptr);
  }
};

TEST_F(ClientQuestion, OnlyYesIsYesWhoeverAnswers) {
  struct Case {
    const char* what;
    bool registered, idle;
    std::uint32_t answer;
    bool yes;
    int registeredCalls, idleCalls;
  };
  const Case cases[] = {
      {"the callback says Yes", true, true, VKT_ANSWER_YES, true, 1, 0},
      {"the callback says No", true, true, VKT_ANSWER_NO, false, 1, 0},
      {"the callback answers as to a report", true, false, 0, false, 1, 0},
      {"the callback answers go on", true, false, 1, false, 1, 0},
      {"the callback answers cancel", true, false, 2, false, 1, 0},
      {"no callback: the idle one says Yes", false, true, VKT_ANSWER_YES, true, 0, 1},
      {"no callback: the idle one says No", false, true, VKT_ANSWER_NO, false, 0, 1},
      {"nothing to ask", false, false, VKT_ANSWER_YES, false, 0, 0},
  };
  const std::wstring question = L"/s/a.xml was changed by another program since it was read. Overwrite it?";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Asked registered, idle;
    g_answer = c.answer;
    if (c.registered) Client_setUICallback(&answering, &registered);
    else Client_clearUICallback();
    Client_setIdleQuestionCallback(c.idle ? &answering : nullptr, c.idle ? &idle : nullptr);
    EXPECT_EQ(Client_askYesNo(question), c.yes);
    EXPECT_EQ(registered.calls, c.registeredCalls);
    EXPECT_EQ(idle.calls, c.idleCalls);
    const Asked& reached = c.registered ? registered : idle;
    if (reached.calls == 1) {
      EXPECT_EQ(reached.kind, VKT_MSG_QUESTION);
      EXPECT_EQ(reached.text, question);
    }
  }
}

// Work on a helper thread keeps its messages to post later; a question
// cannot wait for that: it is answered No unasked and is not kept, nor does
// it take an answer given to a kept message before.
TEST_F(ClientQuestion, KeptOrReplayedWorkIsNeverAsked) {
  Asked registered;
  g_answer = VKT_ANSWER_YES;
  Client_setUICallback(&answering, &registered);
  std::vector<ClientKeptMessage> kept;
  {
    ClientMessageCapture capture(kept);
    EXPECT_FALSE(Client_askYesNo(L"Overwrite it?"));
  }
  EXPECT_TRUE(kept.empty());
  EXPECT_EQ(registered.calls, 0);
  {
    ClientGivenAnswers given({2});
    EXPECT_TRUE(Client_askYesNo(L"Overwrite it?"));
    EXPECT_EQ(registered.calls, 1);
    std::uint32_t left = 0;
    ASSERT_TRUE(given.Next(left));
    EXPECT_EQ(left, 2u);
  }
}

}  // namespace
