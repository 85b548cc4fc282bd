// The application object: start-up (document templates, main frame, log
// switch, model client) and shut-down (model client, temporary view files),
// the application-level commands (open, close and save of the solution, the
// recent-solution list, about) and the two UI states of the shell. It knows
// no editor: the program starts CStudioApp (ui/studio/studio_app.h), which
// registers them before this start-up runs.
#pragma once

#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/fileconf.h>

#include "ui/logic/recent_list.h"

namespace vkt::ui {

class CAPDocManager;
class CMainFrame;

inline constexpr const char* kProgramVersion = "1.8.0.3";

class CVKTApp : public wxApp {
 public:
  bool OnInit() override;
  int OnExit() override;

  void EnableSolutionUI();
  void DisableSolutionUI();
  bool IsSolutionUIEnabled() const { return solutionUI_; }

  void OnOpenSolution();
  void OnOpenRecentSolution(int index);
  void OnCloseSolution();
  // True when every open document and the solution were saved.
  bool OnSaveSolution();
  void OnCloseAllDocuments();
  void OnAppAbout();

  void AddToRecentFileList(const std::wstring& path);
  const RecentSolutionList& GetRecentList() const { return recent_; }

  // The application profile: "VKT_Profile.ini" in the program folder (the
  // portable, writable home of the studio), or in the user's folder when the
  // program folder is read-only (an installed studio; plat::programWriteDir).
  static std::wstring ProfilePath();
  // Deletes every file of the program folder matching "*.vdf.xml".
  static void DeleteTempVdfFiles();

 private:
  void LoadRecentProjectList(std::size_t entries);
  void SaveRecentProjectList();

  RecentSolutionList recent_;
  CAPDocManager* docManager_ = nullptr;
  bool solutionUI_ = false;
  bool clientUp_ = false;
};

CVKTApp* GetVKTApp();
// After a failed open: back to the no-solution state.
void ResetSolutionUI();

}  // namespace vkt::ui
