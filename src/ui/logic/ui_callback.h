// The one UI callback through which the model reports progress and log lines
// and learns of a cancel, and the targets it posts to. The callback runs on
// the worker thread: it never touches a window, it only hands texts to the
// progress window and the message pane through their thread-safe post
// operations (in the studio, queued wx events).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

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
// a ProgressThreadParam for channels 0, 1, 3, 4 and 5 and an IProgressTarget
// for channel 2. Answers 2 to cancel, else 0.
std::uint32_t VKTUICallback(std::uint32_t channel, _VKT_UI_MESSAGE* message, void* context);
// Registers VKTUICallback with the worker's parameter as its context.
void RegisterUICallback(ProgressThreadParam* param);

// How long the callback pauses after some reports (30 ms in the studio);
// tests may set 0.
void SetUICallbackPauseMs(int ms);

// While it lives, the model's error lines (severity 3, any channel) are
// collected instead of going to the callback registered before, which comes
// back at its end. For a model call on the UI thread with no progress
// window (a document's own save): what the model said can then be shown.
class ModelErrorCapture : private plat::NonCopyable {
 public:
  ModelErrorCapture();
  ~ModelErrorCapture();
  // The lines in the order they came, each ended by "\n".
  const std::wstring& Lines() const { return lines_; }
  // The same lines as the message pane takes them, each ended by "\r\n".
  std::wstring PaneLines() const;

 private:
  static std::uint32_t collect(std::uint32_t channel, _VKT_UI_MESSAGE* message, void* context);
  VKT_UI_CALLBACK previous_;
  void* previousContext_;
  std::wstring lines_;
};

// The message of a save that failed: the file (or, for the solution, the
// system's "Save project failed!") and the model's lines that tell why;
// without any, that the model gave no reason.
std::wstring SaveFailedText(const std::wstring& file, const std::wstring& why);
std::wstring SaveProjectFailedText(const std::wstring& why);

}  // namespace vkt::ui
