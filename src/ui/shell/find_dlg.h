// The one modeless Find dialog of the program (dialog 108). It searches
// nothing itself: "Find Next" and Enter send EVT_VKT_FINDREPLACE to the main
// window, whose handler reads the fields through the query operations and
// dispatches the search by scope. Cancel and the close box only hide it, so
// the next use keeps text, scope and options.
#pragma once

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

namespace vkt::ui {

class CAPFindReplaceDialog : public wxDialog {
 public:
  enum Scope { ScopeDocument = 0, ScopeWorkspace = 1, ScopeSolution = 2 };

  CAPFindReplaceDialog() = default;
  // Creates the window owned by `parent`, with `text` in "Find what:" and the
  // scope "Document". The find-only flag, replacement and flags are unused.
  virtual bool Create(bool findOnly, const wxString& text, const wxString& replace, long flags, wxWindow* parent);

  bool IsTerminating() const { return false; }
  bool FindNext() const { return true; }
  wxString GetFindString() const { return find_->GetValue(); }
  wxString GetReplaceString() const { return find_->GetValue(); }
  bool MatchCase() const { return matchCase_->GetValue(); }
  bool MatchWholeWord() const { return wholeWord_->GetValue(); }
  bool SearchDown() const { return !searchUp_->GetValue(); }
  bool ReplaceCurrent() const { return false; }
  bool ReplaceAll() const { return false; }
  int GetScope() const { return scope_->GetSelection(); }

  wxTextCtrl* GetFindEdit() const { return find_; }
  wxChoice* GetScopeList() const { return scope_; }
  wxCheckBox* GetMatchCaseBox() const { return matchCase_; }
  wxCheckBox* GetSearchUpBox() const { return searchUp_; }

  // "Find Next" (and Enter): one search.
  void OnFindNext(wxCommandEvent& event);

 private:
  void OnCancel(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);

  wxTextCtrl* find_ = nullptr;
  wxChoice* scope_ = nullptr;
  wxCheckBox* matchCase_ = nullptr;
  wxCheckBox* wholeWord_ = nullptr;
  wxCheckBox* searchUp_ = nullptr;
};

}  // namespace vkt::ui
