// Every file and folder chooser of the studio goes through these functions,
// so the window tests answer them instead of a user (as they answer message
// boxes through SetMessageBoxHandler).
#pragma once

#include <functional>

#include <wx/string.h>
#include <wx/window.h>

namespace vkt::ui {

// A file chooser: `style` is the toolkit's wxFD_* flags (wxFD_OPEN or
// wxFD_SAVE, ...). Answers the chosen path, empty when cancelled.
wxString ChooseFile(wxWindow* parent, const wxString& title, const wxString& wildcard, long style,
                    const wxString& defaultPath = wxEmptyString);
// A folder chooser "Select a Folder" that preselects `current`. Answers the
// chosen folder, empty when cancelled.
wxString ChooseFolder(wxWindow* parent, const wxString& current, const wxString& title = "Select a Folder");

using FileChooserHandler =
    std::function<wxString(const wxString& title, const wxString& wildcard, long style, const wxString& defaultPath)>;
using FolderChooserHandler = std::function<wxString(const wxString& title, const wxString& current)>;
// Replace the choosers (an empty handler restores them).
void SetFileChooserHandler(FileChooserHandler handler);
void SetFolderChooserHandler(FolderChooserHandler handler);

}  // namespace vkt::ui
