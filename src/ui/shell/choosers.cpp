/*
 * Asks an installed handler first and opens the toolkit's modal dialog only when the handler is
 * empty. Both handlers sit in function-local statics, made on first use, so a setter may run
 * before any chooser.
 */
#include "ui/shell/choosers.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

namespace vkt::ui {

namespace {
FileChooserHandler& fileHandler() {
  static FileChooserHandler h;
  return h;
}
FolderChooserHandler& folderHandler() {
  static FolderChooserHandler h;
  return h;
}
}  // namespace

wxString ChooseFile(wxWindow* parent, const wxString& title, const wxString& wildcard, long style,
                    const wxString& defaultPath) {
  if (fileHandler()) return fileHandler()(title, wildcard, style, defaultPath);
  // The dialog takes folder and name separately: "/a/b.xml" becomes "/a" and "b.xml", while an
  // empty default leaves both empty.
  const wxFileName given(defaultPath);
  wxFileDialog dlg(parent, title, given.GetPath(), given.GetFullName(), wildcard, style);
  return dlg.ShowModal() == wxID_OK ? dlg.GetPath() : wxString();
}

wxString ChooseFolder(wxWindow* parent, const wxString& current, const wxString& title) {
  if (folderHandler()) return folderHandler()(title, current);
  wxDirDialog dlg(parent, title, current, wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  return dlg.ShowModal() == wxID_OK ? dlg.GetPath() : wxString();
}

void SetFileChooserHandler(FileChooserHandler handler) { fileHandler() = std::move(handler); }
void SetFolderChooserHandler(FolderChooserHandler handler) { folderHandler() = std::move(handler); }

}  // namespace vkt::ui
