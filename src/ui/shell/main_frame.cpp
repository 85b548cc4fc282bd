#include "ui/shell/main_frame.h"

#include <algorithm>

#include <wx/artprov.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "client/client.h"
#include "ui/logic/commands.h"
#include "ui/logic/recent_list.h"
#include "ui/logic/workers.h"
#include "ui/shell/ap_doc.h"
#include "ui/shell/choosers.h"
#include "ui/shell/find_dlg.h"
#include "ui/logic/find_rules.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ui_client.h"
#include "platform/text.h"
#include "ui/shell/ms_frame.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/progress_window.h"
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

CMainFrame::CMainFrame(CAPDocManager* manager)
    : wxAuiMDIParentFrame(nullptr, wxID_ANY, "VKT", wxDefaultPosition, wxSize(1200, 800)),
      docManager_(manager) {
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
  Bind(wxEVT_MENU, &CMainFrame::OnCommand, this, toWxId(32000), toWxId(59999));
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateViewPane, this, ID_VIEW_WORKSPACE);
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateViewPane, this, ID_VIEW_MESSAGE);
  Bind(EVT_VKT_FINDREPLACE, &CMainFrame::OnFindReplace, this);

  wxAcceleratorEntry keys[] = {
      {wxACCEL_NORMAL, WXK_F5, ID_BUILD_ALL},      {wxACCEL_NORMAL, WXK_F6, ID_BUILD_CUS},
      {wxACCEL_NORMAL, WXK_F7, ID_BUILD_SETTING},  {wxACCEL_NORMAL, WXK_F8, ID_BUILD_WPB},
      {wxACCEL_CTRL, 'O', ID_FILE_OPEN},           {wxACCEL_CTRL, 'N', ID_FILE_NEW},
      {wxACCEL_CTRL, 'S', ID_FILE_SAVE},           {wxACCEL_CTRL, 'F', ID_EDIT_FIND},
      {wxACCEL_ALT, 'M', ID_VIEW_MESSAGE},         {wxACCEL_ALT, 'W', ID_VIEW_WORKSPACE},
  };
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(sizeof keys / sizeof keys[0]), keys));
}

CMainFrame::~CMainFrame() {
  aui_.UnInit();
  if (g_main == this) g_main = nullptr;
}

bool CMainFrame::TryBefore(wxEvent& event) {
  // The active editor first (the MDI frame routes to it), then the document
  // manager, as a document frame does.
  if (wxAuiMDIParentFrame::TryBefore(event)) return true;
  return docManager_ != nullptr && event.GetEventType() != wxEVT_CLOSE_WINDOW &&
         event.GetId() >= wxID_LOWEST && event.GetId() <= wxID_HIGHEST &&
         docManager_->ProcessEventLocally(event);
}

void CMainFrame::CreateMenus() {
  auto* bar = new wxMenuBar;
  fileMenu_ = new wxMenu;
  fileMenu_->Append(ID_OPEN_SOLUTION, "&Open Solution...\tCtrl+O");
  fileMenu_->Append(ID_CLOSE_SOLUTION, "Close Solution");
  fileMenu_->Append(ID_SAVE_SOLUTION, "Save Solution");
  fileMenu_->AppendSeparator();
  fileMenu_->Append(ID_FILE_MRU_FIRST, recentPlaceholder_);
  fileMenu_->AppendSeparator();
  fileMenu_->Append(ID_APP_EXIT, "E&xit");
  bar->Append(fileMenu_, "&File");

  auto* edit = new wxMenu;
  edit->Append(ID_EDIT_CUT, "&Cut\tCtrl+X");
  edit->Append(ID_EDIT_COPY, "&Copy\tCtrl+C");
  edit->Append(ID_EDIT_PASTE, "&Paste\tCtrl+V");
  edit->Append(ID_EDIT_FIND, "&Find\tCtrl+F");
  bar->Append(edit, "Edit");

  auto* view = new wxMenu;
  view->AppendCheckItem(ID_VIEW_TOOLBAR, "&Toolbar");
  view->AppendCheckItem(ID_VIEW_STATUS_BAR, "&Status Bar");
  view->AppendCheckItem(ID_VIEW_WORKSPACE, "Workspace\tAlt+W");
  view->AppendCheckItem(ID_VIEW_MESSAGE, "Message Space\tAlt+M");
  view->Check(ID_VIEW_TOOLBAR, true);
  view->Check(ID_VIEW_STATUS_BAR, true);
  bar->Append(view, "&View");

  auto* build = new wxMenu;
  build->Append(ID_BUILD_ALL, "Build All\tF5");
  build->AppendSeparator();
  build->Append(ID_REBUILD_ALL, "Rebuild All");
  build->Append(ID_CLEAN, "Clean");
  build->AppendSeparator();
  auto* packs = new wxMenu;
  packs->Append(ID_LANGPACK_REGULAR, "Regular Lang Pack");
  packs->Append(ID_LANGPACK_DRU, "DRU Font Lang Pack");
  build->AppendSubMenu(packs, "Language Pack Manager");
  build->Append(ID_THEMEPACK_MANAGER, "Theme Pack Manager");
  bar->Append(build, "Build");

  auto* window = new wxMenu;
  window->Append(ID_WINDOW_CASCADE, "&Cascade");
  window->Append(ID_WINDOW_TILE, "&Tile");
  window->Append(ID_CLOSE_ALL_DOCUMENTS, "Close All Documents");
  bar->Append(window, "Window");

  auto* tools = new wxMenu;
  auto* report = new wxMenu;
  report->Append(ID_REPORT_SUMMARY, "Summary");
  report->Append(ID_REPORT_CUS_SIZE, "CUS Size");
  tools->AppendSubMenu(report, "Report");
  bar->Append(tools, "Tools");

  auto* help = new wxMenu;
  help->Append(ID_APP_ABOUT, "&About...");
  bar->Append(help, "&Help");
  // The shell's own Window menu replaces the one the tab frame would add.
  SetWindowMenu(nullptr);
  SetMenuBar(bar);
}

void CMainFrame::CreateToolbarFor(bool open) {
  wxToolBar* tb = GetToolBar();
  if (tb == nullptr) tb = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
  tb->ClearTools();
  const wxSize size(16, 16);
  auto art = [&](const wxArtID& id) { return wxArtProvider::GetBitmap(id, wxART_TOOLBAR, size); };
  if (open) {
    tb->AddTool(ID_SAVE_SOLUTION, "Save Solution", art(wxART_FILE_SAVE), "Save All");
    tb->AddSeparator();
    tb->AddTool(ID_EDIT_CUT, "Cut", art(wxART_CUT), "Cut");
    tb->AddTool(ID_EDIT_COPY, "Copy", art(wxART_COPY), "Copy");
    tb->AddTool(ID_EDIT_PASTE, "Paste", art(wxART_PASTE), "Paste");
    tb->AddSeparator();
    tb->AddTool(ID_TOOLBAR_BUILD_ALL, "Build All", art(wxART_EXECUTABLE_FILE), "Build All");
    tb->AddTool(ID_TOOLBAR_REBUILD_ALL, "Rebuild All", art(wxART_REDO), "Rebuild All");
    tb->AddTool(ID_TOOLBAR_LANGPACK, "Language Pack Manager", art(wxART_LIST_VIEW), "Language Pack Manager");
    tb->AddSeparator();
    tb->AddTool(ID_APP_ABOUT, "About", art(wxART_INFORMATION), "About");
  } else {
    tb->AddTool(ID_OPEN_SOLUTION, "Open Solution", art(wxART_FILE_OPEN), "Open Solution");
    tb->AddTool(ID_APP_ABOUT, "About", art(wxART_INFORMATION), "About");
  }
  tb->Realize();
  tb->Show();
}

void CMainFrame::SetSolutionUI(bool open) {
  wxMenuBar* bar = GetMenuBar();
  if (bar != nullptr) {
    for (int id : kSolutionCommands) {
      if (bar->FindItem(toWxId(id)) != nullptr) bar->Enable(toWxId(id), open);
    }
    // The editors are tabs: cascading has no meaning there.
    if (bar->FindItem(ID_WINDOW_CASCADE) != nullptr) bar->Enable(ID_WINDOW_CASCADE, false);
  }
  CreateToolbarFor(open);
}

void CMainFrame::UpdateRecentMenu() {
  CVKTApp* app = GetVKTApp();
  if (app == nullptr || fileMenu_ == nullptr) return;
  const RecentSolutionList& list = app->GetRecentList();
  // Remove what was shown, then show the list at the placeholder's place.
  for (int id = ID_FILE_MRU_FIRST; id <= ID_FILE_MRU_LAST; ++id) {
    if (fileMenu_->FindItem(id) != nullptr) fileMenu_->Delete(id);
  }
  int pos = 4;  // after Open, Close, Save and the separator
  if (list.count() == 0) {
    fileMenu_->Insert(static_cast<size_t>(pos), ID_FILE_MRU_FIRST, recentPlaceholder_);
    fileMenu_->Enable(ID_FILE_MRU_FIRST, false);
    return;
  }
  for (std::size_t i = 0; i < list.count(); ++i) {
    const std::wstring name = RecentSolutionList::displayName(list.entries()[i]);
    if (name.empty()) break;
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

void CMainFrame::OnUpdateViewPane(wxUpdateUIEvent& event) {
  event.Enable(true);
  event.Check(IsPaneShown(event.GetId() == ID_VIEW_WORKSPACE ? "Workspace" : "Message"));
}

int CMainFrame::OpenSolution(const std::wstring& given) {
  std::wstring path = given;
  if (path.empty()) {
    const wxString chosen =
        ChooseFile(this, "Open", "VKT Project Files (*.xml)|*.xml|All Files (*.*)|*.*", wxFD_OPEN);
    if (chosen.empty()) return 2;
    path = chosen.ToStdWstring();
  }
  if (Solution_isModified() != 0) {
    const int answer = ShowMessageBox("Project has been modified. Do you want to save project ?", "Message",
                                      wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (answer == wxCANCEL) return 2;
    if (answer == wxYES && !SaveSolution()) {
      ShowMessageBox("Save project failed!", "Message", wxOK | wxICON_INFORMATION, nullptr);
    }
  }
  if (docManager_ != nullptr) docManager_->CloseDocuments(true);
  ReleaseWorkspace();
  if (workspace_ != nullptr) workspace_->Post(WS_OPEN_PROJECT, 0, 0, path);
  return 1;
}

bool CMainFrame::SaveSolution() {
  if (docManager_ != nullptr) {
    for (wxDocument* doc : docManager_->GetDocumentsVector()) doc->Save();
  }
  ProgressParam param;
  param.title = L"Saving project...";
  param.hideCancel = true;
  param.message = messages_;
  CProgressWindow dlg(this, param, SaveSolutionWorker, nullptr);
  if (dlg.ShowModal() == -1) return false;
  Solution_setModified(0);
  return true;
}

bool CMainFrame::ReleaseWorkspace() {
  if (workspace_ != nullptr) workspace_->ReleaseWorkspace();
  return true;
}

void CMainFrame::ClearMessagePane() {
  if (messages_ != nullptr) messages_->postClear();
}

void CMainFrame::OnClose(wxCloseEvent& event) {
  if (Solution_isModified() != 0 && event.CanVeto()) {
    const int answer = ShowMessageBox("Workspace has been modified. Do you want to save worksapce ?", "Message",
                                      wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (answer == wxCANCEL) {
      event.Veto();
      return;
    }
    if (answer == wxYES) SaveSolution();
  }
  // Every modified document asks for itself; its Cancel keeps the program.
  if (docManager_ != nullptr && !docManager_->Clear(!event.CanVeto())) {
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
  CVKTApp* app = GetVKTApp();
  const int id = event.GetId();
  auto post = [&](int n, long w, long l) {
    if (workspace_ != nullptr) workspace_->Post(n, w, l);
  };
  switch (id) {
    case ID_OPEN_SOLUTION: if (app) app->OnOpenSolution(); break;
    case ID_CLOSE_SOLUTION: if (app) app->OnCloseSolution(); break;
    case ID_SAVE_SOLUTION: if (app) app->OnSaveSolution(); break;
    case ID_CLOSE_ALL_DOCUMENTS: if (app) app->OnCloseAllDocuments(); break;
    case ID_APP_ABOUT: if (app) app->OnAppAbout(); break;
    case ID_APP_EXIT: Close(); break;
    case ID_FILE_OPEN: {
      wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
      if (docManager_ != nullptr) docManager_->ProcessEvent(open);
      break;
    }
    case ID_BUILD_ALL: case ID_TOOLBAR_BUILD_ALL: post(WS_BUILD, 1, 0); break;
    case ID_BUILD_CUS: post(WS_BUILD_CUS, 1, 0); break;
    case ID_BUILD_SETTING: post(WS_BUILD, 4, 8); break;
    case ID_BUILD_WPB: post(WS_BUILD_WPB, 4, 8); break;
    case ID_LINK: post(WS_LINK, 0, 0); break;
    case ID_REBUILD_ALL: case ID_TOOLBAR_REBUILD_ALL: post(WS_REBUILD, 1, 0); break;
    case ID_CLEAN: post(WS_CLEAN, 0, 0); break;
    case ID_VIEW_WORKSPACE: TogglePane("Workspace"); break;
    case ID_VIEW_MESSAGE: TogglePane("Message"); break;
    case ID_VIEW_TOOLBAR:
      if (GetToolBar() != nullptr) {
        GetToolBar()->Show(!GetToolBar()->IsShown());
        SendSizeEvent();
      }
      break;
    case ID_VIEW_STATUS_BAR:
      if (GetStatusBar() != nullptr) {
        GetStatusBar()->Show(!GetStatusBar()->IsShown());
        SendSizeEvent();
      }
      break;
    case ID_WINDOW_TILE: Tile(); break;
    case ID_FILE_NEW: if (docManager_ != nullptr) docManager_->OnFileNew(); break;
    case ID_EDIT_FIND: ShowFindDialog(); break;
    default:
      if (id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST) {
        if (app) app->OnOpenRecentSolution(id - ID_FILE_MRU_FIRST);
      } else if (isTreeBuildCommand(fromWxId(id))) {
        if (workspace_ != nullptr) workspace_->PostSelectedBuild(WS_BUILD);
      } else if (fromWxId(id) == kTreeBuildWPBCommand) {
        if (workspace_ != nullptr) workspace_->PostSelectedBuild(WS_BUILD_WPB);
      } else {
        event.Skip();
      }
      break;
  }
}

// ---- Find ---------------------------------------------------------------------

void CMainFrame::ShowFindDialog(const wxString* text) {
  if (find_ != nullptr) {
    find_->Show();
    find_->SetFocus();
    return;
  }
  const wxString given = text != nullptr ? wxString(plat::cutUtf16(text->ToStdWstring(), 259)) : wxString();
  find_ = new CAPFindReplaceDialog;
  find_->Create(true, given, wxEmptyString, 0, this);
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
      if (workspace_ != nullptr) workspace_->FindInTree(text.ToStdWstring(), matchCase, wholeWord, down);
      break;
    case CAPFindReplaceDialog::ScopeSolution: {
      CLogger logger(text.ToStdWstring(), messages_);
      client::solutionSearch(GetSolutionHandle(), text.ToStdWstring(), &logger, matchCase, wholeWord);
      break;
    }
    default:
      break;
  }
}

}  // namespace vkt::ui
