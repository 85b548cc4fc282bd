// Every message box of the studio goes through this one function, so the
// window tests can answer the boxes instead of a user (SetMessageBoxHandler).
// Texts, captions and buttons are the system's own.
#pragma once

#include <functional>

#include <wx/string.h>
#include <wx/window.h>

namespace vkt::ui {

// wxYES_NO, wxYES_NO | wxCANCEL or wxOK, with an icon flag; answers wxYES,
// wxNO, wxCANCEL or wxOK.
int ShowMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent = nullptr);

using MessageBoxHandler = std::function<int(const wxString& text, const wxString& caption, long style)>;
// Replaces the box (an empty handler restores it).
void SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace vkt::ui
