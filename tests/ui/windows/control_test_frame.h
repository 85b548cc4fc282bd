// The frame the control and dialog tests put their windows in, with every
// message box answered OK and recorded as "caption: text". Without a display
// the test skips itself.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>

#include "ui/shell/msgbox.h"

namespace vkt_test {

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (wxTheApp == nullptr) GTEST_SKIP() << "no display: run under xvfb-run";
    frame = new wxFrame(nullptr, wxID_ANY, "controls", wxDefaultPosition, wxSize(600, 400));
    vkt::ui::SetMessageBoxHandler([this](const wxString& text, const wxString& caption, long) {
      boxes.push_back(caption.ToStdWstring() + L": " + text.ToStdWstring());
      return wxOK;
    });
  }
  void TearDown() override {
    if (frame == nullptr) return;
    vkt::ui::SetMessageBoxHandler({});
    frame->Destroy();
  }

  wxFrame* frame = nullptr;
  std::vector<std::wstring> boxes;
};

}  // namespace vkt_test
