// The main window: the frame of every editor (tabs), with its menus, keys,
// toolbar, status bar and the two docking panes "Workspace" and "Message".
// It turns the solution-level commands into workspace commands, opens and
// saves the solution and asks before closing. The global accessors reach the
// panes and the document manager from anywhere in the shell.
#pragma once

#include <string>

#include <wx/aui/framemanager.h>
#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>

#include "ui/logic/command_table.h"

namespace vkt::ui {

class CAPDocManager;
class CAPFindReplaceDialog;
class CMSFrame;
class ModelErrorCapture;
class CWSFrame;

// Its menus, tool bar and accelerators are built from the command rows
// (ui/logic/command_table.h); it answers wxEVT_UPDATE_UI from their rules and
// runs their handlers as the rows' ICommandHost.
class CMainFrame : public wxAuiMDIParentFrame, private ICommandHost {
 public:
  explicit CMainFrame(CAPDocManager* manager);
  ~CMainFrame() override;

  // 1 when the open was started, 2 when the user cancelled, 0 when the file
  // was refused (it cannot be a solution; the open solution stays). An empty
  // path asks for one.
  int OpenSolution(const std::wstring& path = {});
  // What a Save Solution came to: whether every open document saved (one
  // that failed said why in its own box) and whether the solution's run
  // did (when it failed, `why` holds what the run wrote to the message
  // pane).
  struct SaveOutcome {
    bool documents = true;
    bool solution = true;
    std::wstring why;
    bool Saved() const { return documents && solution; }
  };
  // Saves the open documents, then the solution, which runs whatever the
  // documents answered.
  SaveOutcome SaveSolution();
  // The box of a failed solution save: "Save project failed!" and why.
  static void ShowSaveProjectFailed(const std::wstring& why);
  // The roads on which the open solution's editors close.
  enum class CloseRoad { CloseSolution, OpenOther, Exit };
  // The one close sequence of Close Solution, Open Solution and the
  // studio's close: the solution's save question first (Yes saves it), then
  // every modified editor's, all asked before any editor closes. Cancel
  // anywhere keeps everything, and so does a save that failed or was
  // refused: after its box the solution and every editor stay as they
  // were. True once the editors are closed. Without `mayCancel` (the
  // session ends) nothing stops it.
  bool CloseEditorsOfSolution(CloseRoad road, bool mayCancel = true);
  bool ReleaseWorkspace();
  void ClearMessagePane();

  // The no-solution (false) and solution-open (true) tool bar; the menus and
  // tools are then asked for their states again.
  void SetSolutionUI(bool open);
  // What the command rules look at now.
  UiState CurrentUiState();
  void UpdateRecentMenu();

  CWSFrame* GetWorkspace() const { return workspace_; }
  CMSFrame* GetMessages() const { return messages_; }
  wxAuiManager& GetAuiManager() { return aui_; }
  bool IsPaneShown(const char* name);

  // The one Find dialog: shown again unchanged when it exists, else made
  // with `text` (cut to 259 characters) in "Find what:". Editors call it for
  // their own Ctrl+F.
  void ShowFindDialog(const wxString* text = nullptr);
  void OnFindRequest(wxCommandEvent& event);
  CAPFindReplaceDialog* GetFindDialog() const { return find_; }
  // "Find Next" of the dialog: the search of its scope.
  void OnFindReplace(wxCommandEvent& event);

 protected:
  bool TryBefore(wxEvent& event) override;

 private:
  void CreateMenus();
  void CreateAccelerators();
  void CreateToolbarFor(bool open);
  void OnClose(wxCloseEvent& event);
  void OnCommand(wxCommandEvent& event);
  void OnUpdateCommand(wxUpdateUIEvent& event);
  void TogglePane(const char* name);

  // ICommandHost
  void openSolution() override;
  void closeSolution() override;
  void saveSolution() override;
  void closeAllDocuments() override;
  void showAbout() override;
  void exitProgram() override;
  void post(const WorkspaceRequest& request) override;
  void togglePane(Pane pane) override;
  void toggleToolbar() override;
  void toggleStatusBar() override;
  void tileWindows() override;
  void newResource() override;
  void showFind() override;
  void newDeltaProject() override;
  void closeActiveEditor() override;

  CAPDocManager* docManager_;
  wxAuiManager aui_;
  CWSFrame* workspace_ = nullptr;
  CMSFrame* messages_ = nullptr;
  wxMenu* fileMenu_ = nullptr;
  wxString recentPlaceholder_ = "Recent Solutions";
  int recentShown_ = 0;
  CAPFindReplaceDialog* find_ = nullptr;
};

CMainFrame* GetMainFrame();
CWSFrame* GetWorkspaceWnd();
CMSFrame* GetMessageWnd();
// A failure the model said why of while `capture` lived: its lines go to the
// message pane, and the box shows `head` with the same lines under it.
void ShowModelFailure(const std::wstring& head, const wxString& caption, const ModelErrorCapture& capture,
                      wxWindow* parent, long icon = wxICON_ERROR);
CAPDocManager* GetAPDocManager();

}  // namespace vkt::ui
