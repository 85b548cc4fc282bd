// The workspace frame's reports, font encryption, project exports and the
// translation exchange through a workbook: each asks what it needs (dialog,
// file), runs its worker (ui/logic/report_workers.h) behind a progress
// window and ends with its box.
#include <wx/filedlg.h>

#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "ui/logic/export_names.h"
#include "ui/logic/lang_new_table.h"
#include "ui/logic/report_workers.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ui_client.h"
#include "ui/shell/choosers.h"
#include "ui/shell/editor_registry.h"
#include "ui/shell/export_prj_dlg.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/ms_frame.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/progress_window.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

namespace {

// The converters write and read .xlsx workbooks; *.xls stays offered for
// files named the old way.
constexpr const char* kExcelFilter = "Excel Files (*.xlsx;*.xls)|*.xlsx;*.xls|Excel Workbook (*.xlsx)|*.xlsx|"
                                     "Excel 97-2003 Files (*.xls)|*.xls";

// Where the workbook dialogs start: the open solution's folder, where the
// user keeps the solution's files (the program folder may not even be
// writable).
wxString WorkbookFolder() {
  // The path is cut after its last slash, which stays: "/work/phone/a.sln" gives "/work/phone/".
  // An empty name, or one without a slash, gives the program's writable folder instead.
  const std::wstring solution = OpenSolutionFile();
  const std::size_t slash = solution.find_last_of(L'/');
  return wxString(slash == std::wstring::npos ? plat::programWriteDir() + L"/" : solution.substr(0, slash + 1));
}

void Information(const wxString& text, wxWindow* parent) {
  ShowMessageBox(text, "Information", wxOK | wxICON_INFORMATION, parent);
}

// The start and end lines of an export handler in the log (level 40).
class ExportLog {
 public:
  // Logs the start line at once and keeps the raw pointers for the end line, so the texts must
  // outlive the object; the handlers pass string literals.
  ExportLog(const wchar_t* function, const wchar_t* start, const wchar_t* end) : function_(function), end_(end) {
    VKT_LOG(VKT_LOG_DEBUG, function_, start);
  }
  // Runs on each way out of a handler, so a cancelled or failed export also gets its end line.
  ~ExportLog() { VKT_LOG(VKT_LOG_DEBUG, function_, end_); }
  // A copy would write the end line a second time.
  ExportLog(const ExportLog&) = delete;
  ExportLog& operator=(const ExportLog&) = delete;

 private:
  const wchar_t* function_;
  const wchar_t* end_;
};


}  // namespace

// Blocks until the progress window closes and hands back its modal result. The callers read that
// number by two conventions: the reports take -1 as the only failure, while the exports, the
// import and the font encryption take 0 as the only success. The worker is moved into the window,
// so it must own what it uses; the lambdas here capture by value for that reason.
int CWSFrame::RunProgress(const std::wstring& title, bool hideCancel, bool spin,
                          std::function<int(ProgressThreadParam*)> worker) {
  ProgressParam param;
  param.title = title;
  param.hideCancel = hideCancel;
  param.spin = spin;
  param.message = GetMessageWnd();
  CProgressWindow dlg(GetMainFrame(), param, std::move(worker));
  return dlg.ShowModal();
}

// ----- reports ------------------------------------------------------------------------------

int CWSFrame::OnAPReportSummary() { return RunProgress(L"Reporting...", true, true, ReportSummaryWorker) == -1 ? 0 : 1; }
// Any result but -1 counts as done, a nonzero one included.
int CWSFrame::OnAPReportCusSize() { return RunProgress(L"Reporting...", true, true, ReportCusSizeWorker) == -1 ? 0 : 1; }
int CWSFrame::OnAPVerifyStringTable() {
  return RunProgress(L"Reporting...", true, true, VerifyStringTableWorker) == -1 ? 0 : 1;
}
// The length check reports its steps, so its bar follows them and it can be cancelled.
int CWSFrame::OnAPVerifyStringLength() {
  return RunProgress(L"Reporting...", false, false, VerifyStringLengthWorker) == -1 ? 0 : 1;
}

// Turns the worker's 0 for success into the handlers' 1, which is why OnAPExportTranslationVersion
// tests for 0 to find a failure.
int CWSFrame::OnAPEncryptFonts(const std::wstring& fontCategory) {
  // The category is settled before the worker starts and captured by value, so the worker doesn't
  // depend on the caller's string.
  const std::wstring category = encryptionCategory(fontCategory);
  const int r = RunProgress(L"Generating...", true, true,
                            [category](ProgressThreadParam* p) { return EncryptFontsWorker(p, category); });
  return r == 0 ? 1 : 0;
}

// ----- project exports ----------------------------------------------------------------------

void CWSFrame::ShowExportHookMessage(bool tw3) {
  CXSolutionRoot* root = GetSolutionHandle();
  _VKT_FILE_CONTEXT context{};
  // Both must hold: the context could be read and it names a delta folder. Otherwise the customize
  // information isn't asked for and the message is built with empty hooks.
  const bool hasDelta = VKT_SUCCEEDED(client::projectGetContext(root, context)) &&
                        !plat::fromField(context.deltaFolder, 1024).empty();
  HookFiles hooks;
  if (hasDelta) {
    std::vector<std::uint8_t> block;
    if (VKT_SUCCEEDED(Project_getCustomizeInformation(Solution_rootNode(root), block))) {
      constexpr std::size_t kUnits = 1024;
      // The block is a row of fixed fields of 1024 units, one for each hook. The bound lets a
      // field be read only when it lies wholly inside the block: with 2-byte units a field takes
      // 2048 bytes, so a block of 5000 bytes fills two hooks (4096) and the third, which would
      // need 6144, stays empty.
      for (std::size_t i = 0; i < hooks.size() && (i + 1) * kUnits * sizeof(WCHAR) <= block.size(); ++i) {
        hooks[i] = plat::fromField(reinterpret_cast<const WCHAR*>(block.data()) + i * kUnits, kUnits);
      }
    }
  }
  Information(exportHookMessage(tw3, hasDelta, hooks), this);
}

// Closing the dialog without OK, or having none to show, returns 1, since nothing failed. 0 is
// kept for a worker that didn't end with 0, and then no hook message follows.
int CWSFrame::OnAPExportBaseProject() {
  ExportLog log(L"CWSFrame::OnAPExportBaseProject()", L"Export Base Project Start.", L"Export Base Project End.");
  std::unique_ptr<CVKTExportPrjDlg> dlg = CVKTExportPrjDlg::Make(nullptr, false);
  if (!dlg || RunDialog(*dlg) != wxID_OK) return 1;
  // The target is read before the dialog is destroyed, and the dialog goes before the progress
  // window opens. The same order holds in the other exports with a dialog.
  const std::wstring target = dlg->GetTarget();
  dlg.reset();
  if (RunProgress(L"Exporting...", true, true,
                  [target](ProgressThreadParam* p) { return ExportBaseProjectWorker(p, target); }) != 0) {
    return 0;
  }
  ShowExportHookMessage(false);
  return 1;
}

// Asks about the build first, so a refusal ends the command before the export dialog is made.
// Unlike the base export it returns 1 after a failed worker too; there the box is what tells of
// the failure.
int CWSFrame::OnAPExportTW3Project() {
  ExportLog log(L"CWSFrame::OnAPExportTW3Project()", L"Export TW3 Project Start.", L"Export TW3 Project End.");
  if (ShowMessageBox("Need to build project before export.\nOtherwise, export project may be incomplete\n\n"
                     "Do you want to continue?",
                     "Message", wxYES_NO | wxICON_QUESTION, this) != wxYES) {
    return 1;
  }
  std::unique_ptr<CVKTExportPrjDlg> dlg = CVKTExportPrjDlg::Make(nullptr, true);
  if (!dlg || RunDialog(*dlg) != wxID_OK) return 1;
  // The target is limited to 1023 UTF-16 units before the worker gets it.
  const std::wstring target = plat::cutUtf16(dlg->GetTarget(), 1023);
  const bool pack = dlg->GetPack();
  dlg.reset();
  if (RunProgress(L"Exporting...", true, true, [target, pack](ProgressThreadParam* p) {
        return ExportTW3ProjectWorker(p, target, pack);
      }) == 0) {
    ShowExportHookMessage(true);
  } else {
    Information("Export TW3 project fail!", this);
  }
  return 1;
}

// The steps run from cheapest to costliest: refusal, choice of languages, encryption, export.
// Cancelling the choice therefore leaves the fonts untouched, and a failed encryption stops the
// export from starting.
int CWSFrame::OnAPExportTranslationVersion(const std::wstring& fontCategory) {
  ExportLog log(L"CWSFrame::OnAPExportTranslationVersion()", L"Export Translation Version Start.",
                L"Export Translation Version End.");
  // The fonts are encrypted by an outside program; without it the export
  // cannot succeed, so it is refused before anything is asked or written.
  if (const std::wstring refusal = translationExportRefusal(); !refusal.empty()) {
    Information(refusal, this);
    return 0;
  }
  std::unique_ptr<CVKTExportTranslationVersionDlg> dlg = CVKTExportTranslationVersionDlg::Make(nullptr);
  if (!dlg || RunDialog(*dlg) != wxID_OK) return 1;
  const std::vector<std::wstring> languages = dlg->GetChosen();
  dlg.reset();
  // A translation version carries its fonts encrypted.
  if (OnAPEncryptFonts(fontCategory) == 0) {
    Information("Encrypt Fonts fail!", this);
    return 0;
  }
  const int r = RunProgress(L"Exporting...", true, true, [languages](ProgressThreadParam* p) {
    return ExportTranslationVersionWorker(p, languages);
  });
  // The result of the export itself is told only in this box; the handler returns 1 either way.
  Information(r == 0 ? "Export Translation Version success!" : "Export Translation Version fail!", this);
  return 1;
}

// ----- translation exchange -----------------------------------------------------------------

int CWSFrame::OnAPExportExcel() {
  const NodeDialogRunner* languageDialog = RegisteredNodeDialog(VKT_CATE_LANG, NodeDialogKind::LanguageExport);
  if (languageDialog == nullptr) {
    ShowMessageBox("Not support yet !", "Message", wxOK | wxICON_INFORMATION, this);
    return 0;
  }
  if ((*languageDialog)(nullptr, Path_getGlobalCategory(VKT_CATE_LANG)) != wxID_OK) return 0;
  // The dialog runner returns only its button, so the chosen languages are fetched from the
  // last-choice list, which counts only after OK. They are copied so that the worker has its own
  // list.
  const std::vector<std::wstring> languages(LastExportChosenNames().begin(), LastExportChosenNames().end());
  const wxString chosen =
      ChooseFile(this, "Save As", kExcelFilter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT, WorkbookFolder());
  if (chosen.empty()) return 0;
  // The name for the workbook is derived from the chosen one, so the file written need not be
  // called exactly what was typed.
  const std::wstring xls = excelWorkbookName(chosen.ToStdWstring());
  const std::wstring csv = excelExportCsv();
  // The CSV is the export's intermediate file. One left by an earlier run is removed first, so its
  // rows can't be taken for this run's.
  plat::removeFile(csv);
  const int r = RunProgress(L"Exporting...", true, true, [languages, csv, xls](ProgressThreadParam* p) {
    return ExportExcelWorker(p, languages, csv, xls);
  });
  Information(r == 0 ? "Export Language complete!" : "Export Language fail!", this);
  return r == 0 ? 1 : 0;
}

// Needs an existing file and passes its name on unchanged, without the renaming the export does. A
// cancelled chooser returns 0, the same as a failed import, but shows no box.
int CWSFrame::OnAPImportExcel() {
  const wxString chosen = ChooseFile(this, "Open", kExcelFilter, wxFD_OPEN | wxFD_FILE_MUST_EXIST, WorkbookFolder());
  if (chosen.empty()) return 0;
  const std::wstring xls = chosen.ToStdWstring();
  const int r = RunProgress(L"Importing...", true, true,
                            [xls](ProgressThreadParam* p) { return ImportExcelWorker(p, xls); });
  Information(r == 0 ? "Import Language complete!" : "Import Language fail!", this);
  return r == 0 ? 1 : 0;
}

}  // namespace vkt::ui
