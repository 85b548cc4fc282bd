/*
 * Builds the main window from the command table and carries its commands to the workspace, the
 * documents and the application. Menus, keys and tool bar are made from the same rows; an update
 * event asks a row's rule with a freshly gathered UiState, and a menu event runs the row's handler
 * on this frame. Opening and closing share one order: ask and save, close the editors, release the
 * workspace, and only then post the load or destroy the frame. Find requests lead to one kept
 * dialog, whose settings are read again at each search.
 */
#include "ui/shell/main_frame.h"

#include <algorithm>
#include <mutex>

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <string>
#include <vector>

#include "client/client.h"
#include "ui/controls/control_events.h"
#include "ui/logic/commands.h"
#include "ui/logic/recent_list.h"
#include "ui/logic/workers.h"
#include "ui/shell/ap_doc.h"
#include "ui/shell/choosers.h"
#include "ui/shell/find_dlg.h"
#include "ui/logic/find_rules.h"
#include "ui/logic/solution_file.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ui_callback.h"
#include "ui/logic/ui_client.h"
#include "platform/text.h"
#include "ui/shell/ms_frame.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/new_delta_dlg.h"
#include "ui/shell/progress_window.h"
#include "ui/shell/text_undo.h"
#include "ui/shell/toolbar_icons.h"
#include "ui/shell/vkt_app.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

namespace {
CMainFrame* g_main = nullptr;
}  // namespace

CMainFrame* GetMainFrame() { return g_main; }
CWSFrame* GetWorkspaceWnd() { return g_main != nullptr ? g_main->GetWorkspace() : nullptr; }
CMSFrame* GetMessageWnd() { return g_main != nullptr ? g_main->GetMessages() : nullptr; }
CAPDocManager* GetAPDocManager() { return dynamic_cast<CAPDocManager*>(wxDocManager::GetDocumentManager()); }

void ShowModelFailure(const std::wstring& head, const wxString& caption, const ModelErrorCapture& capture,
                      wxWindow* parent, long icon) {
  if (CMSFrame* pane = GetMessageWnd(); pane != nullptr && !capture.PaneLines().empty())
    pane->AppendText(capture.PaneLines(), true);
  ShowMessageBox(FailureText(head, capture.Lines()), caption, wxOK | icon, parent);
}

CMainFrame::CMainFrame(CAPDocManager* manager)
    : wxAuiMDIParentFrame(nullptr, wxID_ANY, "VKT", wxDefaultPosition, wxSize(1200, 800)),
      docManager_(manager) {
  // Set first so that code run while the panes are built can find the frame; GetWorkspaceWnd and
  // GetMessageWnd still give null until their pane is assigned below.
  g_main = this;
  CreateMenus();
  CreateToolbarFor(false);
  wxStatusBar* status = CreateStatusBar(4);
  const int widths[4] = {-1, 50, 50, 50};
  status->SetStatusWidths(4, widths);
  SetStatusText("Ready", 0);

  aui_.SetManagedWindow(this);
  workspace_ = new CWSFrame(this);
  messages_ = new CMSFrame(this);
  // Name is the key GetPane looks up, so IsPaneShown, TogglePane and CurrentUiState depend on
  // these exact strings. The centre pane takes the room the docked ones leave.
  aui_.AddPane(GetClientWindow(), wxAuiPaneInfo().Name("Editors").CenterPane().PaneBorder(false));
  aui_.AddPane(workspace_, wxAuiPaneInfo()
                               .Name("Workspace")
                               .Caption("Workspace")
                               .Left()
                               .BestSize(300, 600)
                               .MinSize(150, 100)
                               .CloseButton(true)
                               .Floatable(true));
  aui_.AddPane(messages_, wxAuiPaneInfo()
                              .Name("Message")
                              .Caption("Message")
                              .Bottom()
                              .BestSize(800, 200)
                              .MinSize(100, 80)
                              .CloseButton(true)
                              .Floatable(true));
  aui_.Update();

  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
  // The system's commands, by the menu ids of their ranges.
  for (const CommandRange& r : kCommandRanges) {
    // The ranges hold the system's numbers, and subtracting shift gives the menu ids: a range of
    // 1000 to 1009 with shift 400 would bind 600 to 609. A range with shift 0 is not bound here.
    if (r.shift != 0) Bind(wxEVT_MENU, &CMainFrame::OnCommand, this, r.first - r.shift, r.last - r.shift);
  }
  for (const CommandRow& row : commandRows()) {
    if (row.state != nullptr) Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateCommand, this, row.id);
  }
  Bind(EVT_VKT_FINDREPLACE, &CMainFrame::OnFindReplace, this);
  // The lists' Ctrl+F reaches the frame through the application.
  if (wxTheApp != nullptr) wxTheApp->Bind(EVT_FIND_REQUEST, &CMainFrame::OnFindRequest, this);
  CreateAccelerators();
}

CMainFrame::~CMainFrame() {
  if (wxTheApp != nullptr) wxTheApp->Unbind(EVT_FIND_REQUEST, &CMainFrame::OnFindRequest, this);
  // The toolkit requires a manager to let go of its window before that window is destroyed.
  aui_.UnInit();
  if (g_main == this) g_main = nullptr;
  // The program ends with its main window, whatever other top-level window
  // is left (a kept dialog, a floating pane): nothing can reach it any more.
  if (wxTheApp != nullptr) wxTheApp->ExitMainLoop();
}

bool CMainFrame::TryBefore(wxEvent& event) {
  // The active editor first (the MDI frame routes to it), then the document
  // manager, as a document frame does.
  if (wxAuiMDIParentFrame::TryBefore(event)) return true;
  // Only the toolkit's stock ids are offered to the document manager; ids outside that range go on
  // to the frame's own handlers. Close events are held back from it and are left to OnClose.
  return docManager_ != nullptr && event.GetEventType() != wxEVT_CLOSE_WINDOW &&
         event.GetId() >= wxID_LOWEST && event.GetId() <= wxID_HIGHEST &&
         docManager_->ProcessEventLocally(event);
}

// The command table keeps its own copies of toolkit values, and accelerator flags and keys are
// passed on here untranslated, so a mismatch has to stop the build.
static_assert(kNoMenuId == wxID_NONE && kToolkitStockFirst == wxID_LOWEST && kToolkitStockLast == wxID_HIGHEST);
static_assert(ACCEL_NONE == wxACCEL_NORMAL && ACCEL_ALT == wxACCEL_ALT && ACCEL_CTRL == wxACCEL_CTRL);
static_assert(KEY_F4 == WXK_F4 && KEY_F5 == WXK_F5 && KEY_F6 == WXK_F6 && KEY_F7 == WXK_F7 && KEY_F8 == WXK_F8);

// Reads a flat list in one pass. While sub is set, entries go into it, else into the current menu.
// For Menu, Item, Submenu, Item, EndSubmenu the first item lands in the menu and the second in the
// submenu, which then follows the first item. The layout must open a Menu before its first item
// and end each Submenu before the next Menu begins.
void CMainFrame::CreateMenus() {
  auto* bar = new wxMenuBar;
  wxMenu* menu = nullptr;
  wxMenu* sub = nullptr;
  const char* subTitle = nullptr;
  for (const MenuEntry& entry : mainMenuLayout()) {
    wxMenu* target = sub != nullptr ? sub : menu;
    switch (entry.kind) {
      case MenuEntryKind::Menu:
        menu = new wxMenu;
        bar->Append(menu, entry.title);
        // UpdateRecentMenu works through this pointer, so the title in the layout must stay
        // exactly this text or the recent list is not shown.
        if (std::string(entry.title) == "&File") fileMenu_ = menu;
        break;
      case MenuEntryKind::Submenu:
        sub = new wxMenu;
        subTitle = entry.title;
        break;
      case MenuEntryKind::EndSubmenu:
        menu->AppendSubMenu(sub, subTitle);
        sub = nullptr;
        break;
      case MenuEntryKind::Separator: target->AppendSeparator(); break;
      case MenuEntryKind::Item: {
        const CommandRow* row = commandRow(entry.id);
        if (row == nullptr) break;
        const char* help = commandHelp(row->id);
        if (row->checkItem) {
          target->AppendCheckItem(row->id, row->label, help != nullptr ? help : "");
        } else {
          target->Append(row->id, row->label, help != nullptr ? help : "");
        }
        if (row->id == ID_FILE_MRU_FIRST) recentPlaceholder_ = row->label;
        break;
      }
    }
  }
  // The shell's own Window menu replaces the one the tab frame would add.
  SetWindowMenu(nullptr);
  SetMenuBar(bar);
}

void CMainFrame::CreateAccelerators() {
  std::vector<wxAcceleratorEntry> keys;
  for (const CommandRow& row : commandRows()) {
    if (row.accel.key != 0) keys.emplace_back(row.accel.flags, row.accel.key, row.id);
  }
  for (const KeyAlias& alias : commandKeyAliases()) keys.emplace_back(alias.accel.flags, alias.accel.key, alias.id);
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));
}

void CMainFrame::CreateToolbarFor(bool open) {
  wxToolBar* tb = GetToolBar();
  if (tb == nullptr) tb = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
  // The bar is reused when the solution state changes: its tools are cleared and added anew, and
  // the toolkit shows added tools only after Realize.
  tb->ClearTools();
  const wxSize size(16, 16);
  for (int id : toolbarLayout(open)) {
    const CommandRow* row = id != 0 ? commandRow(id) : nullptr;
    if (row == nullptr || row->art == nullptr) {
      tb->AddSeparator();
      continue;
    }
    // The studio's own icon; the toolkit's stock art only where it has none
    // or its drawing does not load.
    wxBitmapBundle icon = toolbarIcon(row->id, size);
    if (!icon.IsOk()) icon = wxArtProvider::GetBitmapBundle(wxString(row->art), wxART_TOOLBAR, size);
    tb->AddTool(row->id, row->toolLabel, icon, row->toolTip);
  }
  tb->Realize();
  // Also brings back a bar that toggleToolbar hid, since each SetSolutionUI call comes through
  // here.
  tb->Show();
}

void CMainFrame::SetSolutionUI(bool open) {
  CreateToolbarFor(open);
  // Ask for every state now rather than at the next idle time.
  DoMenuUpdates();
  if (wxToolBar* tb = GetToolBar()) tb->UpdateWindowUI();
}

UiState CMainFrame::CurrentUiState() {
  UiState s;
  if (CVKTApp* app = GetVKTApp()) s.solutionOpen = app->IsSolutionUIEnabled();
  s.editorActive = GetActiveChild() != nullptr;
  if (workspace_ != nullptr) {
    if (const WSNodeRecord* node = workspace_->SelectedNode()) {
      s.selectionLevel = node->level;
      s.selectionType = node->cateType;
    }
  }
  s.workspaceShown = IsPaneShown("Workspace");
  s.messageShown = IsPaneShown("Message");
  s.toolbarShown = GetToolBar() != nullptr && GetToolBar()->IsShown();
  s.statusBarShown = GetStatusBar() != nullptr && GetStatusBar()->IsShown();
  // Undo and redo follow the control that has the keyboard focus, so the answer can change without
  // any change in the solution.
  wxWindow* focus = wxWindow::FindFocus();
  s.canUndo = CanUndoTyping(focus, false);
  s.canRedo = CanUndoTyping(focus, true);
  return s;
}

void CMainFrame::OnUpdateCommand(wxUpdateUIEvent& event) {
  const CommandRow* row = commandRow(event.GetId());
  if (row == nullptr || row->state == nullptr) {
    event.Skip();
    return;
  }
  // The state is gathered anew for each command asked about, so anything slow added to
  // CurrentUiState is paid once per row at every update.
  const CommandState state = row->state(CurrentUiState());
  event.Enable(state.enabled);
  if (state.checked.has_value()) event.Check(*state.checked);
}

void CMainFrame::UpdateRecentMenu() {
  CVKTApp* app = GetVKTApp();
  if (app == nullptr || fileMenu_ == nullptr) return;
  const RecentSolutionList& list = app->GetRecentList();
  // Remove what was shown, then show the list at the placeholder's place.
  for (int id = ID_FILE_MRU_FIRST; id <= ID_FILE_MRU_LAST; ++id) {
    // The placeholder uses ID_FILE_MRU_FIRST too, so it goes the same way as real entries.
    if (fileMenu_->FindItem(id) != nullptr) fileMenu_->Delete(id);
  }
  // Positions count from 0, so the first recent entry is at 4 and the next at 5. A change to the
  // entries ahead of it in the File layout must change this number.
  int pos = 4;  // after Open, Close, Save and the separator
  if (list.count() == 0) {
    fileMenu_->Insert(static_cast<size_t>(pos), ID_FILE_MRU_FIRST, recentPlaceholder_);
    fileMenu_->Enable(ID_FILE_MRU_FIRST, false);
    return;
  }
  for (std::size_t i = 0; i < list.count(); ++i) {
    const std::wstring name = RecentSolutionList::displayName(list.entries()[i]);
    if (name.empty()) break;
    // The id carries the list index: entry 2 gets ID_FILE_MRU_FIRST + 2, and OnCommand subtracts
    // it back. The list must therefore fit between the first and last id.
    fileMenu_->Insert(static_cast<size_t>(pos++), ID_FILE_MRU_FIRST + static_cast<int>(i),
                      wxString(RecentSolutionList::menuLabel(i, name)));
  }
}

bool CMainFrame::IsPaneShown(const char* name) { return aui_.GetPane(name).IsShown(); }

void CMainFrame::TogglePane(const char* name) {
  wxAuiPaneInfo& pane = aui_.GetPane(name);
  pane.Show(!pane.IsShown());
  aui_.Update();
}

// Each step that can refuse or be cancelled comes before the first one that lets go of the open
// solution. The load itself is only posted to the workspace, so 1 does not mean that the file
// loaded.
int CMainFrame::OpenSolution(const std::wstring& given) {
  std::wstring path = given;
  if (path.empty()) {
    const wxString chosen =
        ChooseFile(this, "Open", "VKT Project Files (*.xml)|*.xml|All Files (*.*)|*.*", wxFD_OPEN);
    if (chosen.empty()) return 2;
    path = chosen.ToStdWstring();
  }
  // A file that cannot be a solution is refused before anything closes.
  if (const std::wstring refusal = SolutionFileRefusal(path); !refusal.empty()) {
    ShowMessageBox(GetSolutionHandle() != nullptr ? refusal + L"\n\nThe open solution stays open." : refusal, "Error",
                   wxOK | wxICON_ERROR, this);
    return 0;
  }
  if (!CloseEditorsOfSolution(CloseRoad::OpenOther)) return 2;
  // The solution open now is opened again should the new one fail to load.
  const std::wstring current = OpenSolutionFile();
  ReleaseWorkspace();
  if (workspace_ != nullptr) workspace_->Post(WorkspaceRequest{WS_OPEN_PROJECT, 0, VKT_CATE_NONE, path, current});
  return 1;
}

namespace {
// The message pane, and a copy of what a run posts to it (from the worker's
// thread), so a failure can be told in a box as well.
class RecordingPane : public IMessageTarget {
 public:
  explicit RecordingPane(IMessageTarget* pane) : pane_(pane) {}
  // A clear empties the pane but not the copy, so Text still holds what was posted before it.
  void postClear() override {
    if (pane_ != nullptr) pane_->postClear();
  }
  void postAppend(const std::wstring& text, bool trim) override {
    {
      // The lock covers the copy alone and is released before the pane is called, so no foreign
      // code runs while it is held.
      std::lock_guard<std::mutex> lock(mutex_);
      text_ += text;
    }
    if (pane_ != nullptr) pane_->postAppend(text, trim);
  }
  bool exists() const override { return pane_ == nullptr || pane_->exists(); }
  std::wstring Text() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return text_;
  }

 private:
  IMessageTarget* pane_;
  mutable std::mutex mutex_;
  std::wstring text_;
};
}  // namespace

CMainFrame::SaveOutcome CMainFrame::SaveSolution() {
  SaveOutcome outcome;
  ProgressParam param;
  if (docManager_ != nullptr) {
    // A question a document's save asks (a file another program changed)
    // is asked once: the solution's save after it takes a No as given.
    ModelErrorCapture capture;
    for (wxDocument* doc : docManager_->GetDocumentsVector()) {
      if (!doc->Save()) outcome.documents = false;
    }
    param.declined = capture.DeclinedQuestions();
  }
  RecordingPane pane(messages_);
  param.title = L"Saving project...";
  param.hideCancel = true;
  param.message = &pane;
  // param and pane are locals, so whatever the run does with them has to end before this method
  // returns; ShowModal holds it here.
  CProgressWindow dlg(this, param, SaveSolutionWorker);
  if (dlg.ShowModal() == -1) {
    outcome.solution = false;
    outcome.why = pane.Text();
    return outcome;
  }
  // Reached only when the run did not fail, so after a failed save this method leaves the modified
  // mark as it was.
  Solution_setModified(0);
  return outcome;
}

void CMainFrame::ShowSaveProjectFailed(const std::wstring& why) {
  ShowMessageBox(SaveProjectFailedText(why), "Message", wxOK | wxICON_INFORMATION, nullptr);
}

bool CMainFrame::ReleaseWorkspace() {
  if (workspace_ != nullptr) workspace_->ReleaseWorkspace();
  // No editor is left of the solution that went.
  CAPMDIFrm::ShowActiveEditorCaption(this);
  return true;
}

void CMainFrame::ClearMessagePane() {
  // Goes through the event queue, so it also wipes text a worker posted earlier that is not yet
  // shown, and text posted later stays.
  if (messages_ != nullptr) messages_->postClear();
}

bool CMainFrame::CloseEditorsOfSolution(CloseRoad road, bool mayCancel) {
  if (mayCancel && SolutionHoldsUnsaved()) {
    const bool exit = road == CloseRoad::Exit;
    const int answer = ShowMessageBox(exit ? "Workspace has been modified. Do you want to save worksapce ?"
                                           : "Project has been modified. Do you want to save project ?",
                                      "Message", wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (answer == wxCANCEL) return false;
    if (answer == wxYES) {
      const SaveOutcome saved = SaveSolution();
      // Only a failed solution run gets a box here. With documents false and solution true there
      // is none, since the document's own box told why, yet Saved() is false and everything stays
      // open.
      if (!saved.solution) ShowSaveProjectFailed(saved.why);
      // Nothing closes after a failed or refused save, so nothing the
      // user asked to keep goes with the solution.
      if (!saved.Saved()) return false;
    }
  }
  // A No comes here too, as does a full save. mayCancel goes along, so that the editors' own
  // questions follow the same rule.
  return docManager_ == nullptr || docManager_->CloseAllDocumentsAsking(mayCancel);
}

void CMainFrame::OnClose(wxCloseEvent& event) {
  if (!CloseEditorsOfSolution(CloseRoad::Exit, event.CanVeto())) {
    event.Veto();
    return;
  }
  ReleaseWorkspace();
  Destroy();
}

namespace {
bool isTreeBuildCommand(int systemCommand) {
  return std::find(kTreeBuildCommands.begin(), kTreeBuildCommands.end(), systemCommand) != kTreeBuildCommands.end();
}
}  // namespace

void CMainFrame::OnCommand(wxCommandEvent& event) {
  const int id = event.GetId();
  // A row's own handler wins over the id ranges below, so giving a recent or build id a handler
  // would take it away from them.
  if (const CommandRow* row = commandRow(id); row != nullptr && row->handler != nullptr) {
    row->handler(*this);
  } else if (id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST) {
    if (CVKTApp* app = GetVKTApp()) app->OnOpenRecentSolution(id - ID_FILE_MRU_FIRST);
  } else if (isTreeBuildCommand(fromWxId(id))) {
    if (workspace_ != nullptr) workspace_->PostSelectedBuild(WS_BUILD);
  } else if (fromWxId(id) == kTreeBuildWPBCommand) {
    if (workspace_ != nullptr) workspace_->PostSelectedBuild(WS_BUILD_WPB);
  } else {
    event.Skip();
  }
}

void CMainFrame::openSolution() {
  if (CVKTApp* app = GetVKTApp()) app->OnOpenSolution();
}
void CMainFrame::closeSolution() {
  if (CVKTApp* app = GetVKTApp()) app->OnCloseSolution();
}
void CMainFrame::saveSolution() {
  if (CVKTApp* app = GetVKTApp()) app->OnSaveSolution();
}
void CMainFrame::closeAllDocuments() {
  if (CVKTApp* app = GetVKTApp()) app->OnCloseAllDocuments();
}
void CMainFrame::showAbout() {
  if (CVKTApp* app = GetVKTApp()) app->OnAppAbout();
}
// Sends the close event, so leaving by the menu asks the same questions in OnClose as the window's
// own close button.
void CMainFrame::exitProgram() { Close(); }
void CMainFrame::post(const WorkspaceRequest& request) {
  if (workspace_ != nullptr) workspace_->Post(request);
}
void CMainFrame::togglePane(Pane pane) { TogglePane(pane == Pane::Workspace ? "Workspace" : "Message"); }
void CMainFrame::toggleToolbar() {
  if (GetToolBar() != nullptr) {
    GetToolBar()->Show(!GetToolBar()->IsShown());
    // Makes the frame lay itself out again, so the editors and panes take up or give back the
    // bar's room.
    SendSizeEvent();
  }
}
void CMainFrame::toggleStatusBar() {
  if (GetStatusBar() != nullptr) {
    GetStatusBar()->Show(!GetStatusBar()->IsShown());
    SendSizeEvent();
  }
}
void CMainFrame::tileWindows() { Tile(); }
void CMainFrame::newResource() {
  if (docManager_ != nullptr) docManager_->OnFileNew();
}
void CMainFrame::showFind() {
  auto* child = dynamic_cast<CAPMDIFrm*>(GetActiveChild());
  // Either cast can give null, for an active child of another kind or a view that is not a form;
  // the dialog is then asked for without a text.
  auto* view = child != nullptr ? dynamic_cast<CAPFormView*>(child->GetView()) : nullptr;
  wxString text;
  if (view != nullptr && view->FindDialogText(text)) {
    ShowFindDialog(&text);
  } else {
    ShowFindDialog();
  }
}
void CMainFrame::newDeltaProject() { RunNewDeltaProject(this); }
void CMainFrame::closeActiveEditor() {
  if (wxAuiMDIChildFrame* child = GetActiveChild()) child->Close();
}

// ---- Find ---------------------------------------------------------------------

void CMainFrame::OnFindRequest(wxCommandEvent& event) {
  // A nonzero int marks a request that counts only while an editor is active; with 0 the dialog
  // opens regardless.
  if (event.GetInt() != 0 && GetActiveChild() == nullptr) return;
  ShowFindDialog();
}

void CMainFrame::ShowFindDialog(const wxString* text) {
  if (find_ != nullptr) {
    find_->Show();
    find_->SetFocus();
    return;
  }
  const wxString given = text != nullptr ? wxString(plat::cutUtf16(text->ToStdWstring(), 259)) : wxString();
  find_ = new CAPFindReplaceDialog;
  find_->Create(true, given, wxEmptyString, 0, this);
  // The dialog is placed in screen coordinates, so the client origin is converted first: with the
  // client area at (100, 80) it opens at (460, 440).
  find_->Move(ClientToScreen(wxPoint(0, 0)) + wxPoint(360, 360));
  find_->Show();
}

void CMainFrame::OnFindReplace(wxCommandEvent&) {
  if (find_ == nullptr) return;
  const wxString text = find_->GetFindString();
  const bool matchCase = find_->MatchCase();
  const bool wholeWord = find_->MatchWholeWord();
  const bool down = find_->SearchDown();
  switch (find_->GetScope()) {
    case CAPFindReplaceDialog::ScopeDocument:
      if (auto* child = dynamic_cast<CAPMDIFrm*>(GetActiveChild())) child->Find(text, matchCase, wholeWord, down);
      break;
    case CAPFindReplaceDialog::ScopeWorkspace:
      // A search that ends without a hit says so, as the other scopes do.
      if (workspace_ != nullptr && workspace_->FindInTree(text.ToStdWstring(), matchCase, wholeWord, down) == 0) {
        ShowMessageBox(wxString::Format("Cannot find \"%s\".", text), "Find", wxOK | wxICON_INFORMATION, find_);
      }
      break;
    case CAPFindReplaceDialog::ScopeSolution: {
      // The search gets the address of this local, which is good only until the case ends; the
      // logger is built on the message pane.
      CLogger logger(text.ToStdWstring(), messages_);
      client::solutionSearch(GetSolutionHandle(), text.ToStdWstring(), &logger, matchCase, wholeWord);
      break;
    }
    default:
      break;
  }
}

}  // namespace vkt::ui
