// Every message box of the studio goes through this one function, so the
// window tests can answer the boxes instead of a user (SetMessageBoxHandler).
// Texts, captions and buttons are the system's own.
#pragma once

#include <functional>
#include <memory>

#include <wx/dialog.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace vkt::ui {

// wxYES_NO, wxYES_NO | wxCANCEL, wxOK | wxCANCEL or wxOK, with an icon flag;
// answers wxYES, wxNO, wxCANCEL or wxOK.
int ShowMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent = nullptr);

// The box ShowMessageBox shows, made and not shown yet, for a screen whose
// room is `screen` (by default the client area of the display its parent is
// on): its text broken into lines that fit that screen, a text too tall for
// it in a read-only area that scrolls, its buttons always below; at least as
// wide as its caption needs in the window manager's title bar.
std::unique_ptr<wxDialog> MakeMessageBox(const wxString& text, const wxString& caption, long style,
                                         wxWindow* parent = nullptr, const wxSize& screen = wxDefaultSize);
// Room a title bar takes beside its caption: the window manager's buttons
// (close, minimize, maximize) and its margins.
inline constexpr int kMessageBoxTitleBarRoom = 140;
// The width a box needs to show `caption` whole in its title bar.
int MessageBoxCaptionNeed(const wxString& caption, const wxWindow& box);
// Widens `window`, laid out, to the width its caption needs in the title bar:
// a dialog as narrow as its controls showed a long caption cut ("Add
// Custom… ion Projects").
void FitCaption(wxTopLevelWindow& window);

using MessageBoxHandler = std::function<int(const wxString& text, const wxString& caption, long style)>;
// Replaces the box (an empty handler restores it).
void SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace vkt::ui
