/*
 * Turns the model's reports into posts to the progress window and the message pane, into Yes or No
 * answers and into a cancel code. RegisterUICallback installs VKTUICallback with a
 * ProgressThreadParam as its context; ModelErrorCapture takes the place of whatever callback is
 * registered and puts it back when it ends. Questions reach the user through the progress target
 * in the first case and through the shared question box in the second. The cancel flag and the
 * pause length are atomics, so another thread can change them while a report is being routed.
 */
#include "ui/logic/ui_callback.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/text.h"

namespace vkt::ui {

namespace {

std::atomic<bool> g_cancelled{false};
std::atomic<int> g_pauseMs{30};

// Sleeps on the calling thread, so the model call that made the report waits too; zero or a
// negative length skips the sleep.
void pause() {
  const int ms = g_pauseMs.load();
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool alive(const IMessageTarget* t) { return t != nullptr && t->exists(); }
bool alive(const IProgressTarget* t) { return t != nullptr && t->exists(); }

}  // namespace

bool IsProgressCancelled() { return g_cancelled.load(); }
void SetProgressCancelled(bool cancelled) { g_cancelled.store(cancelled); }
void SetUICallbackPauseMs(int ms) { g_pauseMs.store(ms); }

std::uint32_t VKTUICallback(std::uint32_t channel, _VKT_UI_MESSAGE* message, void* context) {
  std::optional<std::wstring> text;
  std::uint32_t severity = 0;
  if (message != nullptr) {
    severity = message->severity;
    std::wstring t = plat::fromField(message->text, sizeof message->text / sizeof message->text[0]);
    // An empty field leaves `text` without a value: status posts then pass nullopt on, while pane
    // appends, which need a text, are skipped.
    if (!t.empty()) text = std::move(t);
  }

  // Questions come before the context test because they need an answer even without a context: a
  // null param, a window that is gone or an empty text gives No.
  if (channel == VKT_MSG_QUESTION) {
    auto* param = static_cast<ProgressThreadParam*>(context);
    const bool yes = param != nullptr && alive(param->progress) && text && param->progress->askYesNo(*text);
    return yes ? VKT_ANSWER_YES : VKT_ANSWER_NO;
  }
  if (context != nullptr) {
    // Channel 2 has a context of another type, so it must be split off before the cast to
    // ProgressThreadParam below.
    if (channel == 2) {
      auto* target = static_cast<IProgressTarget*>(context);
      if (alive(target)) target->postText(text);
    } else if (channel <= 5) {
      auto* param = static_cast<ProgressThreadParam*>(context);
      IProgressTarget* progress = param->progress;
      IMessageTarget* pane = param->message;
      switch (channel) {
        case 0:
          // Severities 2 and 3 are lines for the pane, any other is a status text: severity 2 with
          // "x" appends "x", severity 0 with "x" posts it to the progress window.
          if (severity == 2 || severity == 3) {
            if (alive(pane) && text) pane->postAppend(*text, true);
          } else if (alive(progress)) {
            progress->postText(text);
          }
          break;
        case 1:
          // The handles of channel 1 are used without the existence test,
          // as long as they are set at all.
          if (severity == 0) {
            // The 2 answered here does not depend on the cancel flag, which this branch leaves as
            // it was.
            if (progress != nullptr) progress->postCancel();
            pause();
            return 2;
          }
          if (severity == 2) {
            if (text && pane != nullptr) {
              pane->postAppend(*text, true);
              pause();
            }
          } else if (severity == 3) {
            // The one append here that does not trim, so an error line on this channel leaves the
            // pane's older text in place.
            if (text && pane != nullptr) pane->postAppend(*text, false);
          } else if (text && progress != nullptr) {
            progress->postText(text);
          }
          break;
        case 3:
        case 4:
          // Only severity 3 goes to the pane on these channels; severity 2 is a status text here,
          // unlike on channel 0.
          if (severity == 3) {
            if (alive(pane) && text) pane->postAppend(*text, true);
          } else if (alive(progress)) {
            progress->postText(text);
          }
          break;
        case 5:
          if (alive(pane) && text) pane->postAppend(*text, true);
          break;
        default:
          break;
      }
    }
  }
  // The flag is read after the routing, so a report that arrives after a cancel is still posted
  // before the model is told to stop.
  return IsProgressCancelled() ? 2u : 0u;
}

// The callback later casts and reads this raw pointer, so `param` must outlive the registration.
void RegisterUICallback(ProgressThreadParam* param) { Client_setUICallback(&VKTUICallback, param); }

namespace {
QuestionBox& questionBox() {
  static QuestionBox box;
  return box;
}
}  // namespace

void SetQuestionBox(QuestionBox box) { questionBox() = std::move(box); }

// The box is tested first because calling an empty std::function throws.
bool AskQuestionBox(const std::wstring& text) { return questionBox() && questionBox()(text); }

std::uint32_t QuestionBoxCallback(std::uint32_t channel, _VKT_UI_MESSAGE* message, void*) {
  if (channel != VKT_MSG_QUESTION) return 1;
  const bool yes =
      message != nullptr && AskQuestionBox(plat::fromField(message->text, sizeof message->text / sizeof message->text[0]));
  return yes ? VKT_ANSWER_YES : VKT_ANSWER_NO;
}

// The initializers read the registered callback and context before the body replaces them; in the
// other order the capture would store itself as its predecessor.
ModelErrorCapture::ModelErrorCapture()
    : previous_(Client_getUICallback()), previousContext_(Client_getUICallbackObject()) {
  Client_setUICallback(&ModelErrorCapture::collect, this);
}

// Each capture restores the pair it found, so nested captures must end in the reverse order of
// their creation.
ModelErrorCapture::~ModelErrorCapture() {
  // A capture within another (a document's save within Save Solution's)
  // hands the questions answered No on to it.
  if (previous_ == &ModelErrorCapture::collect && previousContext_ != nullptr) {
    std::vector<std::wstring>& outer = static_cast<ModelErrorCapture*>(previousContext_)->declined_;
    outer.insert(outer.end(), declined_.begin(), declined_.end());
  }
  if (previous_ != nullptr) {
    Client_setUICallback(previous_, previousContext_);
  } else {
    Client_clearUICallback();
  }
}

std::uint32_t ModelErrorCapture::collect(std::uint32_t channel, _VKT_UI_MESSAGE* message, void* context) {
  if (channel == VKT_MSG_QUESTION) {
    const std::uint32_t answer = QuestionBoxCallback(channel, message, nullptr);
    // Any answer other than Yes counts as declined, which includes the No given when no question
    // box is set.
    if (answer != VKT_ANSWER_YES && message != nullptr && context != nullptr)
      static_cast<ModelErrorCapture*>(context)->declined_.push_back(
          plat::fromField(message->text, sizeof message->text / sizeof message->text[0]));
    return answer;
  }
  // Reports below or above severity 3 are dropped, not passed to the previous callback, and the
  // answer 0 lets the model go on.
  if (message == nullptr || context == nullptr || message->severity != 3) return 0;
  // Line ends at the tail are cut and one "\n" is put back, so "a\r\n\r\n" is kept as "a\n" and a
  // text of line ends alone adds nothing.
  std::wstring text = plat::fromField(message->text, sizeof message->text / sizeof message->text[0]);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r')) text.pop_back();
  if (!text.empty()) static_cast<ModelErrorCapture*>(context)->lines_ += text + L"\n";
  return 0;
}

std::wstring ModelErrorCapture::PaneLines() const {
  std::wstring out;
  // Puts "\r" before each "\n": "a\nb\n" becomes "a\r\nb\r\n".
  for (const wchar_t c : lines_) {
    if (c == L'\n') out += L'\r';
    out += c;
  }
  return out;
}

namespace {
// Joins head and reason with a blank line: "Save project failed!" with "x\n" gives "Save project
// failed!\n\nx". A reason made only of line ends counts as none.
std::wstring withReason(std::wstring head, const std::wstring& why) {
  std::wstring reason = why;
  while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r')) reason.pop_back();
  return head + L"\n\n" + (reason.empty() ? L"The model gave no reason." : reason);
}
}  // namespace

std::wstring SaveFailedText(const std::wstring& file, const std::wstring& why) {
  return withReason(L"Save " + file + L" failed! Its changes are kept unsaved.", why);
}

std::wstring SaveProjectFailedText(const std::wstring& why) { return withReason(L"Save project failed!", why); }

std::wstring FailureText(const std::wstring& head, const std::wstring& why) { return withReason(head, why); }

}  // namespace vkt::ui
