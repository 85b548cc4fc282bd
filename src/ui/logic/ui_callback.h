// The one UI callback through which the model reports progress and log lines
// and learns of a cancel, and the targets it posts to. The callback runs on
// the worker thread: it never touches a window, it only hands texts to the
// progress window and the message pane through their thread-safe post
// operations (in the studio, queued wx events).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "libcommon/client_state.h"
#include "platform/noncopyable.h"

namespace vkt::ui {

// The message pane as seen from any thread.
class IMessageTarget {
 public:
  virtual ~IMessageTarget() = default;
  virtual void postClear() = 0;
  // Appends `text`; with `trim` only the last 65,536 characters remain.
  virtual void postAppend(const std::wstring& text, bool trim) = 0;
  // False once the window is gone; texts are then dropped.
  virtual bool exists() const { return true; }
};

// The progress window as seen from any thread.
class IProgressTarget {
 public:
  virtual ~IProgressTarget() = default;
  // A status line; nullopt shows the placeholder text.
  virtual void postText(const std::optional<std::wstring>& text) = 0;
  // The worker has finished (1 success, 0 failure).
  virtual void postDone(int success) = 0;
  // The model asks to cancel the window (as the Cancel button would).
  virtual void postCancel() = 0;
  // A question of the model, put to the user on the UI thread while the
  // worker waits: true for Yes. A target that cannot ask answers No.
  virtual bool askYesNo(const std::wstring& /*text*/) { return false; }
  virtual bool exists() const { return true; }
};

// What every progress worker receives and registers as the callback's
// context: the progress window and the message pane. A worker's own request
// is captured by the callable the caller hands the progress window.
struct ProgressThreadParam {
  IProgressTarget* progress = nullptr;
  IMessageTarget* message = nullptr;
};

// The process-wide cancel flag: set by Cancel, cleared when a progress
// window opens. Atomic, since the worker reads what the UI thread writes.
bool IsProgressCancelled();
void SetProgressCancelled(bool cancelled);

// The routing of the model's reports by channel and severity. The context is
// a ProgressThreadParam for channels 0, 1, 3, 4, 5 and the questions
// (VKT_MSG_QUESTION, put to the user through the progress window) and an
// IProgressTarget for channel 2. Answers 2 to cancel, else 0; a question
// VKT_ANSWER_YES or VKT_ANSWER_NO.
std::uint32_t VKTUICallback(std::uint32_t channel, _VKT_UI_MESSAGE* message, void* context);
// Registers VKTUICallback with the worker's parameter as its context.
void RegisterUICallback(ProgressThreadParam* param);

// How long the callback pauses after some reports (30 ms in the studio);
// tests may set 0.
void SetUICallbackPauseMs(int ms);

// How the studio puts a question of the model to the user on its UI thread
// (a Yes/No box): true for Yes. Until one is set every question is No.
using QuestionBox = std::function<bool(const std::wstring& text)>;
void SetQuestionBox(QuestionBox box);
bool AskQuestionBox(const std::wstring& text);
// The box's answer to a question message (VKT_ANSWER_YES or VKT_ANSWER_NO),
// any other message 1: the callback of the questions a model call on the UI
// thread asks outside any worker (Client_setIdleQuestionCallback).
std::uint32_t QuestionBoxCallback(std::uint32_t channel, _VKT_UI_MESSAGE* message, void* context);

// While it lives, the model's error lines (severity 3, any channel) are
// collected instead of going to the callback registered before, which comes
// back at its end; a question goes to the question box. For a model call
// on the UI thread with no progress window (a document's own save): what
// the model said can then be shown.
class ModelErrorCapture : private plat::NonCopyable {
 public:
  ModelErrorCapture();
  ~ModelErrorCapture();
  // The lines in the order they came, each ended by "\n".
  const std::wstring& Lines() const { return lines_; }
  // The same lines as the message pane takes them, each ended by "\r\n".
  std::wstring PaneLines() const;
  // The questions answered No while it lived (within a capture made inside
  // it too).
  const std::vector<std::wstring>& DeclinedQuestions() const { return declined_; }

 private:
  static std::uint32_t collect(std::uint32_t channel, _VKT_UI_MESSAGE* message, void* context);
  VKT_UI_CALLBACK previous_;
  void* previousContext_;
  std::wstring lines_;
  std::vector<std::wstring> declined_;
};

// The message of a save that failed: the file (or, for the solution, the
// system's "Save project failed!") and the model's lines that tell why;
// without any, that the model gave no reason.
std::wstring SaveFailedText(const std::wstring& file, const std::wstring& why);
std::wstring SaveProjectFailedText(const std::wstring& why);
// Any failure's message: `head`, then why, as the two above.
std::wstring FailureText(const std::wstring& head, const std::wstring& why);

}  // namespace vkt::ui
