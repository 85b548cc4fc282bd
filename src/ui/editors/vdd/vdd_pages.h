// The VDF view's "Code" and "Preview" pages. The code page edits the
// record's source text as XML (colours, line numbers, folding), offers the
// element names after "<" and a template tip after a known element name
// (the rest inserted on Tab or Enter), and jumps to a View or Model element
// through the two ID lists. The preview page shows a page of the text the
// DTD check passed, written under the system's temporary folder (or the
// program's own page for a studio project record).
#pragma once

#include <memory>
#include <string>

#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>

#include "ui/logic/private_folder.h"

class wxWebView;

namespace vkt::ui {

class CVddPageCode : public wxPanel {
 public:
  // `pavo`: studio mode, which hides the two ID lists.
  CVddPageCode(wxWindow* parent, bool pavo);

  wxStyledTextCtrl* GetEditor() const { return editor_; }
  wxComboBox* GetViewList() const { return viewList_; }
  wxComboBox* GetModelList() const { return modelList_; }

  // The editor's handling of a typed character (the element list after "<",
  // the template tip after a known name, the rest of it on a line feed).
  void OnCharAdded(int c);
  // Inserts the rest of the pending template where the tip was shown and
  // removes the Tab or line break just typed.
  void InsertTemplateRest();
  bool IsTipPending() const { return tipPending_; }
  // The list of the Ids of the `element` ("View" or "Model") elements.
  void FillIdList(wxComboBox* list, const std::string& element);
  // Selects the first `element` whose Id is `id`.
  void GotoId(const std::string& element, const std::string& id);
  // The text Ctrl+F hands to Find: the selection when it is shorter than
  // 1,024 bytes, else nothing.
  wxString FindText() const;
  // Ctrl+F: Find with that text.
  void OnFindKey();
  // Closes the element list "<" opened. The list is a window of its own over
  // the others: it goes when the editor loses the focus, when the page is
  // left and when the editor's tab stops being the active one.
  void CancelCompletion();

 private:
  void applySettings();
  template <typename Visit>
  void forEachElement(const std::string& element, Visit visit);

  wxStyledTextCtrl* editor_ = nullptr;
  wxComboBox* viewList_ = nullptr;
  wxComboBox* modelList_ = nullptr;
  wxStaticText* viewLabel_ = nullptr;
  wxStaticText* modelLabel_ = nullptr;
  std::string tipRest_;
  int tipPos_ = 0;
  bool tipPending_ = false;
};

class CVddPageBrowser : public wxPanel {
 public:
  explicit CVddPageBrowser(wxWindow* parent);
  ~CVddPageBrowser() override;
  // Shows a local file (made a file URL) or a URL. An empty target, a local
  // file that does not exist or a missing web view engine leave one line
  // that says what is missing instead.
  void Navigate(const std::wstring& target);
  // The target of the last Navigate.
  const std::wstring& GetLastTarget() const { return last_; }
  // The folder under the system's temporary folder that the preview pages
  // are written to; it goes with the page. Empty when it cannot be made.
  const std::wstring& GetPreviewFolder();
  // The line shown instead of a page (hidden when the page is shown).
  wxStaticText* GetNoteLine() const { return note_; }

 private:
  wxWebView* web_ = nullptr;
  wxStaticText* note_ = nullptr;
  std::unique_ptr<PrivateFolder> folder_;
  std::wstring last_;
};

}  // namespace vkt::ui
