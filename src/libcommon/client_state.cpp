/*
 * Routes messages and yes/no questions to whichever handler is in place. A message goes first to
 * the calling thread's capture list, else it uses up the next prepared answer, else it reaches the
 * registered callback; with none of these the answer is 1. The callbacks and the stop flag are
 * shared by all threads, while captures and prepared answers belong to one thread and nest as
 * scoped objects. Kept messages can be posted later along the same route.
 */
#include "libcommon/client_state.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "libcommon/vkt_result.h"
#include "platform/text.h"

namespace {
VKT_UI_CALLBACK g_callback = nullptr;
void* g_callbackContext = nullptr;
bool g_stopOnError = false;
VKT_UI_CALLBACK g_idleQuestions = nullptr;
void* g_idleQuestionsContext = nullptr;
// Both point at objects owned elsewhere, so a scope must end on the thread that began it,
// innermost first.
thread_local std::vector<ClientKeptMessage>* t_kept = nullptr;
thread_local ClientGivenAnswers* t_given = nullptr;
}  // namespace

std::uint32_t Client_setUICallback(VKT_UI_CALLBACK callback, void* context) {
  g_callback = callback;
  g_callbackContext = context;
  return VKT_SUCCESS;
}

void Client_clearUICallback() { Client_setUICallback(nullptr, nullptr); }
VKT_UI_CALLBACK Client_getUICallback() { return g_callback; }
void* Client_getUICallbackObject() { return g_callbackContext; }

std::uint32_t Client_callUICallback(std::uint32_t kind, _VKT_UI_MESSAGE* message) {
  if (t_kept) {
    ClientKeptMessage kept;
    kept.kind = kind;
    if (message) {
      kept.severity = message->severity;
      // The bound ends the count when the text fills the field without a terminator.
      std::size_t units = 0;
      while (units < VKT_MESSAGE_UNITS && message->text[units] != 0) ++units;
      kept.text.assign(message->text, units);
    }
    t_kept->push_back(std::move(kept));
    return 1;
  }
  // The callback does not see a message answered here. With two prepared answers, the third
  // message goes on to it.
  if (std::uint32_t given = 1; t_given && t_given->Next(given)) return given;
  if (!g_callback) return 1;
  return g_callback(kind, message, g_callbackContext);
}

bool Client_askYesNo(std::wstring_view text) {
  // During a capture nobody is asked: the answer is no, and the question is not kept.
  if (t_kept) return false;
  std::unique_ptr<_VKT_UI_MESSAGE> message(new _VKT_UI_MESSAGE);
  message->severity = 2;
  message->reserved = 0;
  plat::copyToField(message->text, 16384, text);
  // Answers given before (ClientGivenAnswers) are the answers of kept
  // messages, which a question never is.
  std::uint32_t answer = VKT_ANSWER_NO;
  if (g_callback)
    answer = g_callback(VKT_MSG_QUESTION, message.get(), g_callbackContext);
  else if (g_idleQuestions)
    answer = g_idleQuestions(VKT_MSG_QUESTION, message.get(), g_idleQuestionsContext);
  return answer == VKT_ANSWER_YES;
}

void Client_setIdleQuestionCallback(VKT_UI_CALLBACK callback, void* context) {
  g_idleQuestions = callback;
  g_idleQuestionsContext = context;
}

ClientMessageCapture::ClientMessageCapture(std::vector<ClientKeptMessage>& into) : m_outer(t_kept) { t_kept = &into; }
ClientMessageCapture::~ClientMessageCapture() { t_kept = m_outer; }

ClientGivenAnswers::ClientGivenAnswers(std::vector<std::uint32_t> answers)
    : m_answers(std::move(answers)), m_outer(t_given) {
  t_given = this;
}
ClientGivenAnswers::~ClientGivenAnswers() { t_given = m_outer; }
bool ClientGivenAnswers::Next(std::uint32_t& answer) {
  if (m_next >= m_answers.size()) return false;
  answer = m_answers[m_next++];
  return true;
}

std::uint32_t Client_postKeptMessage(const ClientKeptMessage& kept) {
  // The rest of the field cleared, as a message posted directly leaves it.
  std::unique_ptr<_VKT_UI_MESSAGE> message(new _VKT_UI_MESSAGE);
  message->severity = kept.severity;
  message->reserved = 0;
  const std::size_t units = std::min(kept.text.size(), VKT_MESSAGE_UNITS);
  std::copy_n(kept.text.data(), units, message->text);
  std::fill(message->text + units, message->text + 16384, WCHAR(0));
  // Inside an active capture this appends the message to that list, so an inner capture can be
  // passed outward.
  return Client_callUICallback(kept.kind, message.get());
}

bool Client_isStopOnError() { return g_stopOnError; }
void Client_setStopOnError(bool on) { g_stopOnError = on; }
