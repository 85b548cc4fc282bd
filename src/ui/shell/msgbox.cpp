#include "ui/shell/msgbox.h"

#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/settings.h>
#include <wx/sizer.h>

namespace vkt::ui {

namespace {
MessageBoxHandler& handler() {
  static MessageBoxHandler h;
  return h;
}

// The box as the toolkit lays it out is as wide as its text and buttons; the
// window manager draws the caption in a title bar of that width beside its
// own buttons, so a short text ("Save fail!") left the caption cut to its
// first letter. The box is made at least as wide as the caption needs.
class CaptionedBox : public wxGenericMessageDialog {
 public:
  CaptionedBox(wxWindow* parent, const wxString& text, const wxString& caption, long style)
      : wxGenericMessageDialog(parent, text, caption, style) {
    DoCreateMsgdialog();
    // Escape in a question without Cancel answers No.
    if ((style & wxYES_NO) != 0 && (style & wxCANCEL) == 0) SetEscapeId(wxID_NO);
  }
  // Made in the constructor: shown as it is.
  int ShowModal() override { return wxDialog::ShowModal(); }

 protected:
  void AddMessageDialogCheckBox(wxSizer* sizer) override {
    sizer->Add(MessageBoxCaptionNeed(GetTitle(), *this), 0);
  }
};
}  // namespace

int MessageBoxCaptionNeed(const wxString& caption, const wxWindow& box) {
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  font.MakeBold();
  int width = 0, height = 0;
  box.GetTextExtent(caption, &width, &height, nullptr, nullptr, &font);
  return width + kMessageBoxTitleBarRoom;
}

std::unique_ptr<wxDialog> MakeMessageBox(const wxString& text, const wxString& caption, long style,
                                         wxWindow* parent) {
  return std::make_unique<CaptionedBox>(parent, text, caption.empty() ? wxString("VKT") : caption, style);
}

int ShowMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent) {
  if (handler()) return handler()(text, caption, style);
  const int answer = MakeMessageBox(text, caption, style, parent)->ShowModal();
  switch (answer) {
    case wxID_YES:
      return wxYES;
    case wxID_NO:
      return wxNO;
    case wxID_CANCEL:
      return wxCANCEL;
    default:
      return wxOK;
  }
}

void SetMessageBoxHandler(MessageBoxHandler h) { handler() = std::move(h); }

}  // namespace vkt::ui
