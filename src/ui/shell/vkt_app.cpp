/*
 * Starts and stops the studio's shell and turns the solution commands into calls on the main
 * frame. OnInit makes the document manager and the frame, then brings up the model client, and
 * shows the window last with the solution UI off. OnExit takes the client down before it deletes
 * the document manager. Opening a solution switches the solution UI on only when the frame answers
 * 1, and a completed close switches it off.
 */
#include "ui/shell/vkt_app.h"

#include <wx/fileconf.h>
#include <wx/thread.h>
#include <wx/utils.h>

#include "client/client.h"
#include "libcommon/vkt_ini.h"
#include "platform/fs.h"
#include "ui/logic/commands.h"
#include "ui/logic/report_workers.h"
#include "ui/logic/ui_callback.h"
#include "ui/logic/workers.h"
#include "ui/shell/about_dlg.h"
#include "ui/shell/ap_doc.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/text_undo.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

namespace {

// Presents an ini file as an IProfile. The leading "/" makes each path absolute, so section "A"
// and key "B" become "/A/B" whatever group is current. A missing key reads as an empty string,
// since the target string stays untouched.
class FileConfigProfile : public IProfile {
 public:
  explicit FileConfigProfile(const std::wstring& path)
      : config_(wxEmptyString, wxEmptyString, wxString(path), wxEmptyString, wxCONFIG_USE_LOCAL_FILE) {}
  std::wstring read(const std::wstring& section, const std::wstring& key) override {
    wxString v;
    config_.Read("/" + wxString(section) + "/" + wxString(key), &v);
    return v.ToStdWstring();
  }
  void write(const std::wstring& section, const std::wstring& key, const std::wstring& value) override {
    config_.Write("/" + wxString(section) + "/" + wxString(key), wxString(value));
  }
  void remove(const std::wstring& section, const std::wstring& key) override {
    // With false the section stays, even when its last entry goes.
    config_.DeleteEntry("/" + wxString(section) + "/" + wxString(key), false);
  }
  void flush() { config_.Flush(); }

 private:
  wxFileConfig config_;
};

}  // namespace

// Null when no application object exists or it is of another class, so callers test the result.
CVKTApp* GetVKTApp() { return dynamic_cast<CVKTApp*>(wxTheApp); }

void ResetSolutionUI() {
  if (CVKTApp* app = GetVKTApp()) app->DisableSolutionUI();
}

std::wstring CVKTApp::ProfilePath() { return plat::programWriteDir() + L"/VKT_Profile.ini"; }

void CVKTApp::LoadRecentProjectList(std::size_t entries) {
  recent_ = RecentSolutionList(entries);
  FileConfigProfile profile(ProfilePath());
  recent_.readList(profile);
}

void CVKTApp::SaveRecentProjectList() {
  FileConfigProfile profile(ProfilePath());
  recent_.writeList(profile);
  // wxFileConfig holds writes in memory; this puts them in the file.
  profile.flush();
}

bool CVKTApp::OnInit() {
  // The command line is not acted on: nothing opens at start (and the base
  // class's parsing, which refuses unknown arguments, is not run).
  SetAppName("VKT");
  LoadRecentProjectList(RecentSolutionList::kDefaultSize);

  if (wxDocManager::GetDocumentManager() == nullptr) docManager_ = new CAPDocManager;
  docManager_->RegisterTemplates();

  InstallTypingHistory();
  auto* frame = new CMainFrame(docManager_);
  SetTopWindow(frame);
  frame->UpdateRecentMenu();

  const bool log = readVktIni(L"DEBUG", L"LOGGER", 32) == L"1";
  Client_init(log ? 1 : 0, 0);
  // OnExit calls Client_term only when this is set.
  clientUp_ = true;
  // The model's questions: a Yes/No box on the UI thread, whether a worker
  // asks (through its progress window) or a call on the UI thread does.
  SetQuestionBox([](const std::wstring& text) {
    // On a thread other than the main one the test stops at IsMain: no box opens and the answer is
    // No.
    return wxThread::IsMain() && ShowMessageBox(text, "Message", wxYES_NO | wxICON_QUESTION) == wxYES;
  });
  Client_setIdleQuestionCallback(&QuestionBoxCallback, nullptr);

  DisableSolutionUI();
  frame->Maximize(true);
  frame->Show(true);
  return true;
}

int CVKTApp::OnExit() {
  // The callback and the box go before Client_term, so the model's shutdown does not call back
  // into the UI.
  Client_setIdleQuestionCallback(nullptr, nullptr);
  SetQuestionBox({});
  if (clientUp_) Client_term();
  clientUp_ = false;
  DeleteTempVdfFiles();
  delete docManager_;
  docManager_ = nullptr;
  return wxApp::OnExit();
}

void CVKTApp::DeleteTempVdfFiles() {
  const std::wstring dir = plat::programDir();
  std::vector<plat::DirEntry> entries;
  if (!plat::listDirectory(dir, entries)) return;
  const std::wstring suffix = L".vdf.xml";
  for (const auto& e : entries) {
    // The size test keeps the subtraction below from wrapping round on short names. For
    // "view.vdf.xml" it is 12 - 8 = 4, and the tail from there is ".vdf.xml".
    if (e.isDirectory || e.name.size() < suffix.size()) continue;
    std::wstring tail = e.name.substr(e.name.size() - suffix.size());
    // Lower-casing the tail makes the match ignore case, so "A.VDF.XML" goes too.
    for (auto& c : tail) c = static_cast<wchar_t>(std::towlower(c));
    if (tail == suffix) plat::removeFile(dir + L"/" + e.name);
  }
}

void CVKTApp::EnableSolutionUI() {
  solutionUI_ = true;
  if (CMainFrame* f = GetMainFrame()) f->SetSolutionUI(true);
}

void CVKTApp::DisableSolutionUI() {
  solutionUI_ = false;
  if (CMainFrame* f = GetMainFrame()) f->SetSolutionUI(false);
}

void CVKTApp::OnOpenSolution() {
  CMainFrame* f = GetMainFrame();
  if (f != nullptr && f->OpenSolution() == 1) EnableSolutionUI();
}

void CVKTApp::OnOpenRecentSolution(int index) {
  std::wstring path;
  if (!recent_.getEntry(index, &path) || path.empty()) return;
  CMainFrame* f = GetMainFrame();
  if (f != nullptr && f->OpenSolution(path) == 1) EnableSolutionUI();
}

void CVKTApp::OnCloseSolution() {
  CMainFrame* f = GetMainFrame();
  if (f == nullptr) return;
  // The editors close first: when that is refused, the workspace, the title and the modified flag
  // are still as they were.
  if (!f->CloseEditorsOfSolution(CMainFrame::CloseRoad::CloseSolution)) return;
  // The caption named the last active tab; no editor is left to name.
  f->SetTitle("VKT");
  f->ReleaseWorkspace();
  DisableSolutionUI();
  // Cleared last, so the steps above cannot leave the flag set.
  Solution_setModified(0);
}

bool CVKTApp::OnSaveSolution() {
  CMainFrame* f = GetMainFrame();
  if (f == nullptr) return false;
  const CMainFrame::SaveOutcome saved = f->SaveSolution();
  if (saved.solution) {
    if (CWSFrame* ws = GetWorkspaceWnd()) ws->Post(WorkspaceRequest{WS_REFRESH_MARKS});
  } else {
    // Said in a box as well as the pane, as an editor's failed save is.
    CMainFrame::ShowSaveProjectFailed(saved.why);
  }
  // Can be false although the solution itself was written, when an open document was not saved.
  return saved.Saved();
}

void CVKTApp::OnCloseAllDocuments() {
  if (docManager_ == nullptr || docManager_->GetDocumentsVector().empty()) return;
  // Asks for every modified document; a Cancel keeps them all open.
  docManager_->CloseAllDocumentsAsking();
}

void CVKTApp::OnAppAbout() {
  CAboutDlg dlg(GetMainFrame());
  dlg.ShowModal();
}

void CVKTApp::AddToRecentFileList(const std::wstring& path) {
  recent_.add(path);
  // Written at each addition, because OnExit does not save the list.
  SaveRecentProjectList();
  if (CMainFrame* f = GetMainFrame()) f->UpdateRecentMenu();
}

}  // namespace vkt::ui
