#include "ui/shell/progress_window.h"

#include <algorithm>

#include <wx/sizer.h>

#include "ui/shell/events.h"

namespace vkt::ui {

CProgressWindow::CProgressWindow(wxWindow* parent, const ProgressParam& param, ProgressWorker worker)
    : wxDialog(parent, wxID_ANY, wxString(progressTitle(param.title)), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU),
      param_(param),
      worker_(std::move(worker)),
      timer_(this, 100) {
  threadParam_.progress = this;
  threadParam_.message = param.message;

  status_ = new wxStaticText(this, 1004, wxEmptyString, wxDefaultPosition, wxSize(580, -1),
                             wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
  gauge_ = new wxGauge(this, 1003, 100, wxDefaultPosition, wxSize(600, 20));
  cancel_ = new wxButton(this, wxID_CANCEL, "Cancel");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(status_, 0, wxALL | wxEXPAND, 10);
  sizer->Add(gauge_, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
  sizer->Add(cancel_, 0, wxALL | wxALIGN_RIGHT, 10);
  SetSizerAndFit(sizer);
  if (param_.hideCancel) cancel_->Hide();
  // Escape neither cancels nor closes: the window ends only by completion or
  // by Cancel, so the worker's parameter stays valid for its whole run.
  SetEscapeId(wxID_NONE);
  SetAffirmativeId(wxID_NONE);

  Bind(EVT_VKT_PROGRESS, &CProgressWindow::OnProgress, this);
  Bind(wxEVT_BUTTON, &CProgressWindow::OnCancel, this, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, &CProgressWindow::OnClose, this);
  Bind(wxEVT_TIMER, &CProgressWindow::OnTimer, this, 100);
}

CProgressWindow::~CProgressWindow() {
  timer_.Stop();
  JoinWorker();
}

int CProgressWindow::ShowModal() {
  SetProgressCancelled(false);
  bar_.reset();
  ShowBar();
  ended_ = false;
  {
    std::lock_guard<std::mutex> hold(askLock_);
    askingStopped_ = false;
  }
  if (!worker_) {
    // Without a worker the window could only end by Cancel.
    worker_ = [](ProgressThreadParam*) { return -1; };
  }
  thread_ = std::thread([this] { exitCode_.store(worker_(&threadParam_)); });
  if (param_.spin) timer_.Start(20);
  CentreOnParent();
  return wxDialog::ShowModal();
}

void CProgressWindow::postText(const std::optional<std::wstring>& text) {
  auto* e = new wxThreadEvent(EVT_VKT_PROGRESS);
  e->SetInt(PROGRESS_TEXT);
  e->SetExtraLong(text ? 1 : 0);
  if (text) e->SetString(wxString(*text));
  wxQueueEvent(this, e);
}

void CProgressWindow::postDone(int success) {
  auto* e = new wxThreadEvent(EVT_VKT_PROGRESS);
  e->SetInt(PROGRESS_DONE);
  e->SetExtraLong(success);
  wxQueueEvent(this, e);
}

void CProgressWindow::postCancel() {
  auto* e = new wxThreadEvent(EVT_VKT_PROGRESS);
  e->SetInt(PROGRESS_CANCEL);
  wxQueueEvent(this, e);
}

bool CProgressWindow::askYesNo(const std::wstring& text) {
  if (std::find(param_.declined.begin(), param_.declined.end(), text) != param_.declined.end()) return false;
  {
    std::lock_guard<std::mutex> hold(askLock_);
    if (askingStopped_) return false;
    answer_.reset();
  }
  auto* e = new wxThreadEvent(EVT_VKT_PROGRESS);
  e->SetInt(PROGRESS_ASK);
  e->SetString(wxString(text));
  wxQueueEvent(this, e);
  std::unique_lock<std::mutex> hold(askLock_);
  asked_.wait(hold, [this] { return answer_.has_value() || askingStopped_; });
  return answer_.value_or(false);
}

void CProgressWindow::Answer(const std::wstring& question) {
  const bool yes = !ended_ && AskQuestionBox(question);
  {
    std::lock_guard<std::mutex> hold(askLock_);
    answer_ = yes;
  }
  asked_.notify_all();
}

void CProgressWindow::ShowBar() { gauge_->SetValue(bar_.position()); }

void CProgressWindow::OnProgress(wxThreadEvent& event) {
  // A worker waiting on a question is answered even after the end.
  if (event.GetInt() == PROGRESS_ASK) return Answer(event.GetString().ToStdWstring());
  if (ended_) return;
  switch (event.GetInt()) {
    case PROGRESS_TEXT: {
      std::optional<std::wstring> text;
      if (event.GetExtraLong() != 0) text = event.GetString().ToStdWstring();
      status_->SetLabel(wxString(progressStatusText(text)));
      if (!param_.spin) {
        bar_.step();
        ShowBar();
      }
      break;
    }
    case PROGRESS_DONE:
      JoinWorker();
      bar_.finish();
      ShowBar();
      Finish(exitCode_.load());
      break;
    case PROGRESS_CANCEL:
      Cancel();
      break;
    default:
      break;
  }
}

void CProgressWindow::OnCancel(wxCommandEvent&) {
  if (!ended_) Cancel();
}

void CProgressWindow::Cancel() {
  SetProgressCancelled(true);
  // The worker ends at the model's next report, which is answered "cancel";
  // it only ever posts to this thread, so waiting here cannot deadlock.
  JoinWorker();
  Finish(-1);
}

void CProgressWindow::OnClose(wxCloseEvent& event) {
  // Closing only tells the model to stop; the window stays until the worker
  // has finished.
  SetProgressCancelled(true);
  if (event.CanVeto()) event.Veto();
}

void CProgressWindow::OnTimer(wxTimerEvent&) {
  bar_.step();
  ShowBar();
}

void CProgressWindow::JoinWorker() {
  // A question still waiting for the UI thread, which now waits for the
  // worker, is answered No.
  {
    std::lock_guard<std::mutex> hold(askLock_);
    askingStopped_ = true;
  }
  asked_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void CProgressWindow::Finish(int code) {
  if (ended_) return;
  ended_ = true;
  timer_.Stop();
  EndModal(code);
}

}  // namespace vkt::ui
