// The modal progress window: runs one worker function on a worker thread,
// shows the status texts the worker's reports post and a bar they move,
// offers Cancel, and ends with the worker's exit code (-1 after a cancel).
// While it is up the UI thread runs only its modal loop, which keeps the
// model to one thread at a time.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "ui/logic/message_text.h"
#include "ui/logic/ui_callback.h"

namespace vkt::ui {

struct ProgressParam {
  std::wstring title;
  bool hideCancel = false;
  bool spin = false;  // the bar runs on a timer instead of by reports
  IMessageTarget* message = nullptr;
  // Questions the user answered No a moment before in the same command
  // (a document's save before the solution's): the worker's same question
  // is answered No again without a box.
  std::vector<std::wstring> declined;
};

using ProgressWorker = std::function<int(ProgressThreadParam*)>;

class CProgressWindow : public wxDialog, public IProgressTarget {
 public:
  CProgressWindow(wxWindow* parent, const ProgressParam& param, ProgressWorker worker);
  ~CProgressWindow() override;

  // Starts the worker and runs the modal loop; the worker's exit code, or -1.
  int ShowModal() override;

  // IProgressTarget (any thread).
  void postText(const std::optional<std::wstring>& text) override;
  void postDone(int success) override;
  void postCancel() override;
  // Waits on the worker thread for the question box on the UI thread; No
  // once the window stops waiting for its worker.
  bool askYesNo(const std::wstring& text) override;

  int GetBarPosition() const { return bar_.position(); }
  wxString GetStatusText() const { return status_->GetLabel(); }
  wxButton* GetCancelButton() const { return cancel_; }

 private:
  void OnProgress(wxThreadEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnTimer(wxTimerEvent& event);
  void Cancel();
  void JoinWorker();
  void Answer(const std::wstring& question);
  void Finish(int code);
  void ShowBar();

  ProgressParam param_;
  ProgressWorker worker_;
  ProgressThreadParam threadParam_;
  std::thread thread_;
  std::atomic<int> exitCode_{-1};
  ProgressBarState bar_;
  wxGauge* gauge_ = nullptr;
  wxStaticText* status_ = nullptr;
  wxButton* cancel_ = nullptr;
  wxTimer timer_;
  bool ended_ = false;
  // The question the worker waits on: its answer, or that no answer will come.
  std::mutex askLock_;
  std::condition_variable asked_;
  std::optional<bool> answer_;
  bool askingStopped_ = false;
};

}  // namespace vkt::ui
