// The modal progress window: runs one worker function on a worker thread,
// shows the status texts the worker's reports post and a bar they move,
// offers Cancel, and ends with the worker's exit code (-1 after a cancel).
// While it is up the UI thread runs only its modal loop, which keeps the
// model to one thread at a time.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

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
};

}  // namespace vkt::ui
