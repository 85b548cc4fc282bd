// The message pane: the text window in the "Message" pane that shows the
// model's log lines, the banners of the workspace commands and search
// results. Other code never touches the text control: it posts (from any
// thread) through the IMessageTarget operations.
#pragma once

#include <atomic>

#include <wx/panel.h>
#include <wx/textctrl.h>

#include "ui/logic/ui_callback.h"

namespace vkt::ui {

class CMSFrame : public wxPanel, public IMessageTarget {
 public:
  explicit CMSFrame(wxWindow* parent);
  ~CMSFrame() override;

  // IMessageTarget (any thread).
  void postClear() override;
  void postAppend(const std::wstring& text, bool trim) override;
  bool exists() const override { return alive_.load(); }

  // UI thread.
  void AppendText(const std::wstring& text, bool trim);
  void ClearText();
  std::wstring GetText() const;
  wxTextCtrl* GetEdit() const { return edit_; }

 private:
  void OnPane(wxThreadEvent& event);
  void OnKey(wxKeyEvent& event);

  wxTextCtrl* edit_ = nullptr;
  std::wstring text_;  // what the edit shows
  std::atomic<bool> alive_{true};
};

}  // namespace vkt::ui
