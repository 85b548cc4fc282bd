#include "ui/logic/report_workers.h"

#include <deque>
#include <mutex>
#include <set>
#include <utility>

#include "client/client.h"
#include "libcommon/comm_ini.h"
#include "libcommon/comm_paths.h"
#include "libcommon/comm_csv.h"
#include "libcommon/comm_process.h"
#include "libcommon/commlogfilewriter.h"
#include "libcommon/vkt_ini.h"
#include "libcommon/wformat.h"
#include "platform/desktop.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "platform/text.h"
#include "ui/logic/export_names.h"
#include "ui/logic/solution_file.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/workers.h"

namespace vkt::ui {

namespace {

void line(ProgressThreadParam* p, const std::wstring& text) {
  if (p->message != nullptr) p->message->postAppend(text, true);
}
void finish(ProgressThreadParam* p) {
  if (p->progress != nullptr) p->progress->postDone(1);
}
CXResBase* rootNode() { return Solution_rootNode(GetSolutionHandle()); }

std::mutex& openerMutex() {
  static std::mutex m;
  return m;
}
ReportOpener& opener() {
  static ReportOpener o;
  return o;
}

// Where the file name of a path starts (after the last "/" or "\").
std::size_t fileNameStart(const std::wstring& path) {
  const std::size_t cut = path.find_last_of(L"/\\");
  return cut == std::wstring::npos ? 0 : cut + 1;
}

std::wstring programDir() {
  std::wstring dir;
  commGetModuleDirW(dir);
  return dir;
}

// The banner, "Generating ...", the model's call, its final line; the report
// opens when the call succeeded and `open` says so.
int runReport(ProgressThreadParam* p, const wchar_t* kind, bool callback, bool registerAfterBanner,
              const std::function<VKT_RESULT(std::wstring&)>& call, bool open) {
  if (callback && !registerAfterBanner) RegisterUICallback(p);
  line(p, vkt::wformat(L"====== Generate report (%s) started ======\r\n", kind));
  line(p, L"Generating ...\r\n");
  if (callback && registerAfterBanner) RegisterUICallback(p);
  std::wstring file;
  const VKT_RESULT answer = call(file);
  // A written report succeeded; what it found is in the report.
  const bool ok = answer == VKT_SUCCESS;
  if (ok) {
    // A report that does not open says so, naming its file.
    line(p, L"Generate report succeeded !\r\n");
    if (open && !file.empty()) OpenReportFile(p, file);
  } else {
    line(p, L"Generate report failed !\r\n");
  }
  // A failed report ends the window like a finished one: the last line tells.
  finish(p);
  if (callback) Client_clearUICallback();
  return ok ? 0 : -1;
}

}  // namespace

// ----- opener -------------------------------------------------------------------------------

void SetReportOpener(ReportOpener o) {
  std::lock_guard<std::mutex> lock(openerMutex());
  opener() = std::move(o);
}

std::wstring OpenFileWithOpener(const std::wstring& file) {
  ReportOpener o;
  {
    std::lock_guard<std::mutex> lock(openerMutex());
    o = opener();
  }
  return o ? o(file) : plat::openInDefaultProgram(file);
}

std::wstring CannotOpenText(const std::wstring& file, const std::wstring& why) {
  return L"Cannot open " + file + L": " + why + L".";
}

void OpenReportFile(ProgressThreadParam* p, const std::wstring& file) {
  if (const std::wstring why = OpenFileWithOpener(file); !why.empty()) line(p, CannotOpenText(file, why) + L"\r\n");
}

// ----- reports ------------------------------------------------------------------------------

int ReportSummaryWorker(ProgressThreadParam* p) {
  return runReport(
      p, L"summary", true, false,
      [](std::wstring& file) { return Solution_genReportSummary(rootNode(), Path_getSolution(), file); }, true);
}

int ReportCusSizeWorker(ProgressThreadParam* p) {
  return runReport(
      p, L"CUS size", true, false,
      [](std::wstring&) {
        _VKT_BUILD_CONTEXT context;
        fillBuildContext(context, Path_getSolution());
        return Solution_genReportCusSize(rootNode(), context, Path_getSolution());
      },
      false);
}

int VerifyStringTableWorker(ProgressThreadParam* p) {
  return runReport(
      p, L"verify string table", false, false,
      [](std::wstring& file) { return Project_genReportVerifyStringTable(rootNode(), file); }, true);
}

int VerifyStringLengthWorker(ProgressThreadParam* p) {
  return runReport(
      p, L"verify string length", true, true,
      [](std::wstring& file) { return Project_genReportVerifyStringLength(rootNode(), file); }, true);
}

// ----- font encryption ----------------------------------------------------------------------

std::wstring encryptSourceFile(const std::wstring& fontFile) {
  const std::size_t start = fileNameStart(fontFile);
  for (const wchar_t* ext : {L".bdf", L".BDF"}) {
    const std::size_t at = fontFile.rfind(ext);
    if (at != std::wstring::npos && at >= start) {
      std::wstring source = fontFile;
      source.replace(at, 4, L".bmp");
      return source;
    }
  }
  return fontFile;
}

std::wstring encryptTargetFile(const std::wstring& sourceFile) {
  const std::size_t start = fileNameStart(sourceFile);
  const std::size_t dot = sourceFile.rfind(L'.');
  if (dot == std::wstring::npos || dot < start) return sourceFile + L".enc";
  return sourceFile.substr(0, dot) + L".enc";
}

std::vector<std::wstring> encrypterArgv(const std::wstring& dir, const std::wstring& source,
                                        const std::wstring& target, const std::wstring& key) {
  return {dir + L"/vkt_ef.exe", source, target, key};
}

std::wstring encrypterPath() { return programDir() + L"/vkt_ef"; }

std::wstring translationExportRefusal() {
  const std::wstring program = encrypterArgv(programDir(), {}, {}, {}).front();
  if (plat::resolveProgram(program)) return {};
  return L"The font encrypter vkt_ef is not installed: " + encrypterPath() +
         L" does not exist.\nA translation version carries its fonts encrypted by this outside program, "
         L"so it cannot be exported here.";
}

std::wstring fontEncryptionKey() { return readVktIni(L"ENCRYPT", L"FONT_KEY", 260); }

std::wstring encryptionCategory(const std::wstring& requestPath) {
  return requestPath.empty() ? Path_getGlobalCategory(VKT_CATE_FONT) : requestPath;
}

std::wstring withSecretMasked(std::wstring text, const std::wstring& secret) {
  if (secret.empty()) return text;
  for (std::size_t at = text.find(secret); at != std::wstring::npos; at = text.find(secret, at + 3))
    text.replace(at, secret.size(), L"***");
  return text;
}

namespace {

std::uint32_t collectOutput(std::uint32_t, _VKT_UI_MESSAGE* message, void* context) {
  if (message) *static_cast<std::wstring*>(context) += plat::fromField(message->text, std::size(message->text));
  return 0;
}

// Runs a program whose output goes to the caller instead of the pane.
VKT_RESULT runCollectingOutput(const std::vector<std::wstring>& argv, std::wstring& output) {
  Client_setUICallback(&collectOutput, &output);
  const VKT_RESULT r = commExecuteExternalProcess(argv, true, VKT_WAIT_INFINITE, false);
  Client_clearUICallback();
  return r;
}

}  // namespace

int EncryptFontsWorker(ProgressThreadParam* p, const std::wstring& categoryPath) {
  std::deque<std::wstring> names;
  const std::wstring key = fontEncryptionKey();
  bool ok = true;
  if (key.empty()) {
    line(p, L"The font key ([ENCRYPT] FONT_KEY of VKT.INI) is not set.\r\n");
    ok = false;
  } else if (categoryPath.empty() || !FontCate_getChildrenName(rootNode(), categoryPath, names)) {
    line(p, categoryPath + L" no such object.\r\n");
    ok = false;
  }
  const std::wstring dir = programDir();
  for (std::size_t i = 0; ok && i < names.size(); ++i) {
    const std::wstring& name = names[i];
    std::wstring fontFile;
    const bool known = FontItem_getFontFullPath(rootNode(), categoryPath + L"\\" + name, fontFile) && !fontFile.empty();
    line(p, vkt::wformat(L"Generating %s ...", name));
    std::wstring missing;
    std::wstring output;
    if (known) {
      const std::wstring source = encryptSourceFile(fontFile);
      const std::vector<std::wstring> argv = encrypterArgv(dir, source, encryptTargetFile(source), key);
      missing = commMissingProgramLine(argv.front());
      ok = missing.empty() && runCollectingOutput(argv, output) == VKT_SUCCESS;
    } else {
      ok = false;  // never run the encrypter on a path the model did not give
    }
    line(p, ok ? L"OK\r\n" : L"Fail!\r\n");
    if (!missing.empty()) line(p, missing);
    // The encrypter's own words tell why it failed; the key it was given
    // never reaches the pane.
    if (!output.empty()) line(p, withSecretMasked(output, key));
  }
  if (ok) line(p, L"....Finish\r\n");
  finish(p);
  return ok ? 0 : -1;
}

// ----- project exports ----------------------------------------------------------------------

int ExportBaseProjectWorker(ProgressThreadParam* p, const std::wstring& target) {
  RegisterUICallback(p);
  line(p, L"====== Export Base project started ======\r\n");
  line(p, L"Exporting ...\r\n");
  const bool ok = Project_exportBaseProject(rootNode(), target) == VKT_SUCCESS;
  line(p, ok ? L"Export Base project succeeded !\r\n" : L"Export Base project failed !\r\n");
  // Only a finished export has a project file to name.
  if (ok) line(p, exportProjectFileLines(target, GroupFileHolding(GetSolutionHandle(), target)));
  line(p, L"====== Export Base project end ======\r\n");
  finish(p);
  Client_clearUICallback();
  return ok ? 0 : -1;
}

int ExportTW3ProjectWorker(ProgressThreadParam* p, const std::wstring& target, bool pack) {
  RegisterUICallback(p);
  line(p, L"====== Export TW3 project started ======\r\n");
  line(p, L"Exporting ...\r\n");
  const bool ok = Project_exportTW3Project(rootNode(), target, pack ? L"1" : L"0") == VKT_SUCCESS;
  line(p, ok ? L"Export TW3 project success!\r\n" : L"Export TW3 project fail!\r\n");
  line(p, L"====== Export TW3 project end ======\r\n");
  finish(p);
  Client_clearUICallback();
  return ok ? 0 : -1;
}

int ExportTranslationVersionWorker(ProgressThreadParam* p, const std::vector<std::wstring>& languages) {
  RegisterUICallback(p);
  line(p, L"====== Export Translation Version started ======\r\n");
  line(p, L"Exporting ...\r\n");
  bool ok = !languages.empty();
  for (const std::wstring& language : languages) {
    const bool one = Project_exportTranlationVersion(rootNode(), language) == VKT_SUCCESS;
    line(p, one ? L"Export Translation Version success!\r\n" : L"Export Translation Version fail!\r\n");
    ok = ok && one;
  }
  line(p, L"====== Export Translation Version end ======\r\n");
  finish(p);
  Client_clearUICallback();
  return ok ? 0 : -1;
}

// ----- translation exchange -----------------------------------------------------------------

std::wstring excelWorkbookName(const std::wstring& typed) {
  const std::size_t start = fileNameStart(typed);
  const std::size_t dot = typed.rfind(L'.');
  if (dot != std::wstring::npos && dot >= start) {
    const std::wstring extension = plat::foldCase(typed.substr(dot + 1));
    if (extension == L"xlsx" || extension == L"xls") return typed;
  }
  return typed + L".xlsx";
}

std::wstring excelPendingWorkbook(const std::wstring& xls) {
  const std::size_t start = fileNameStart(xls);
  return xls.substr(0, start) + L"~new-" + xls.substr(start);
}

std::wstring excelConverterFolder() { return programDir() + L"/ExcelConverter"; }
// The working files lie where the program may write: beside the converters,
// or in the user's folder when the program folder is read-only.
std::wstring excelExportCsv() { return plat::programWriteDir() + L"/ExcelConverter/UniCodeExport.csv"; }
std::wstring excelImportCsv() { return plat::programWriteDir() + L"/ExcelConverter/UniCodeImport.csv"; }
std::wstring excelImportLog() { return plat::programWriteDir() + L"/ImportLog.log"; }

std::vector<std::wstring> csvToWorkbookArgv(const std::wstring& xls, const std::wstring& csv) {
  return {excelConverterFolder() + L"/Jestrin.exe", L"-o", xls, csv};
}

std::vector<std::wstring> workbookToCsvArgv(const std::wstring& csv, const std::wstring& xls) {
  return {excelConverterFolder() + L"/Nopral.exe", L"-o", csv, xls};
}

bool importTakesCategory(const std::vector<std::wstring>& itemFiles, const std::wstring& group) {
  for (const std::wstring& file : itemFiles) {
    std::size_t from = 0;
    while (from <= file.size()) {
      std::size_t to = file.find_first_of(L"/\\", from);
      if (to == std::wstring::npos) to = file.size();
      if (file.compare(from, to - from, group) == 0 && !group.empty()) return true;
      from = to + 1;
    }
  }
  return false;
}

namespace {

std::wstring langCategoryPath(const std::wstring& group, const std::wstring& project) {
  return Path_getSolution() + L"\\" + group + L"\\" + project + L"\\lang";
}

// Each project of each group, in the model's order; `go` says whether the
// walk goes on before each group and each project.
void walkProjects(const std::function<void(const std::wstring&, const std::wstring&)>& visit,
                  const std::function<bool()>& go = [] { return true; }) {
  std::vector<std::wstring> groups;
  if (VKT_FAILED(Solution_getChildrenName(rootNode(), groups))) return;
  for (const std::wstring& group : groups) {
    if (!go()) return;
    std::vector<std::wstring> projects;
    if (VKT_FAILED(ResGroup_getChildrenName(rootNode(), Path_getSolution() + L"\\" + group, projects))) continue;
    for (const std::wstring& project : projects) {
      if (!go()) return;
      visit(group, project);
    }
  }
}

enum class TableImport { kNotAsked, kImported, kFailed };

// Offers the loaded import lines to the project's string table when it takes
// part. The languages of a table asked go to `languages` when given. A table
// that took its rows but did not keep them (a file it could not write, a
// cell it refused, both named by the model above) failed: it is there, so
// it is not told as "no such object.", and the import does not end as
// complete.
TableImport importInto(ProgressThreadParam* p, const std::wstring& group, const std::wstring& project,
                       const std::wstring& csv, std::set<std::wstring>* languages = nullptr) {
  const std::wstring cate = langCategoryPath(group, project);
  std::vector<_VKT_NODE_INFO> items;
  if (VKT_FAILED(Base_getChildrenInfo(rootNode(), cate, VKT_LEVEL_CATEGORY, VKT_CATE_LANG, items))) {
    line(p, cate + L" no such object.\r\n");
    return TableImport::kNotAsked;
  }
  std::vector<std::wstring> files;
  for (const _VKT_NODE_INFO& item : items) files.push_back(plat::fromField(item.file, 1024));
  if (!importTakesCategory(files, group)) return TableImport::kNotAsked;
  for (const _VKT_NODE_INFO& item : items) {
    const std::wstring name = plat::fromField(item.fullName, 260);
    if (languages != nullptr) languages->insert(name.substr(fileNameStart(name)));
  }
  const bool ok = LangCate_importCSV(rootNode(), cate, csv) == VKT_SUCCESS;
  line(p, cate + (ok ? L" import success.\r\n" : L" import fail.\r\n"));
  return ok ? TableImport::kImported : TableImport::kFailed;
}

// Runs a workbook converter; a missing one is named with the path looked for.
bool converterRuns(ProgressThreadParam* p, const std::vector<std::wstring>& argv) {
  if (const std::wstring missing = commMissingProgramLine(argv.front()); !missing.empty()) {
    line(p, missing);
    return false;
  }
  return commExecuteExternalProcess(argv, true, VKT_WAIT_INFINITE, false) == VKT_SUCCESS;
}

void reportUnplaced(const std::wstring& text) {
  _VKT_UI_MESSAGE message{};
  message.severity = 3;
  plat::copyToField(message.text, 16384, text);
  Client_callUICallback(0, &message);
}

// What no string table takes, told (and logged) before the rows the first
// pass placed nowhere are dropped: a header column that names no language of
// the tables that took part, a row whose group and project name no project
// of the solution, and a row of a project whose own string table the import
// did not reach (`tabled` holds those it did). A row whose ID the first pass
// carries on (`carried`) is not dropped: the second pass offers it to every
// table.
void reportUntaken(const std::wstring& xls, const std::wstring& log,
                   const std::set<std::pair<std::wstring, std::wstring>>& projects,
                   const std::set<std::pair<std::wstring, std::wstring>>& tabled,
                   const std::set<std::wstring>& languages, const std::vector<std::wstring>& carried) {
  if (g_ImportCSVLines.empty()) return;
  const auto tell = [&](const std::wstring& text) {
    LogWritter_appendText(log, text);
    reportUnplaced(text);
  };
  CsvFields fields;
  commCsvSplitFields(g_ImportCSVLines.front(), fields, static_cast<std::size_t>(-1));
  for (std::size_t k = 3; k < fields.size(); ++k) {
    if (languages.count(std::wstring(fields[k])) != 0) continue;
    tell(vkt::wformat(L"[Fail] %s: the column \"%s\" is not imported: it names no language of the string "
                      L"tables the import reaches.\r\n",
                      xls, plat::cutUtf16(fields[k], 1024)));
  }
  const std::set<std::wstring> carriedIds(carried.begin(), carried.end());
  for (std::size_t i = 1; i < g_ImportCSVLines.size(); ++i) {
    commCsvSplitFields(g_ImportCSVLines[i], fields, 3);
    if (fields.size() < 2) continue;
    const std::pair<std::wstring, std::wstring> project{std::wstring(fields[0]), std::wstring(fields[1])};
    if (tabled.count(project) != 0) continue;
    if (fields.size() > 2 && carriedIds.count(std::wstring(fields[2])) != 0) continue;
    const wchar_t* why = projects.count(project) != 0 ? L"its project %s\\%s has no string table of its own"
                                                       : L"no group of the solution holds its project %s\\%s";
    tell(vkt::wformat(L"[Fail] %s: the row \"%s\" is not imported: ", xls, plat::cutUtf16(g_ImportCSVLines[i], 1024)) +
         vkt::wformat(why, plat::cutUtf16(fields[0], 1024), plat::cutUtf16(fields[1], 1024)) + L".\r\n");
  }
}

}  // namespace

int ExportExcelWorker(ProgressThreadParam* p, const std::vector<std::wstring>& languages, const std::wstring& csv,
                      const std::wstring& xls) {
  RegisterUICallback(p);
  line(p, L"====== Export Language started ======\r\n");
  line(p, L"Exporting...\r\n");
  // Every table appends its rows to the one file: its folder must be there
  // before the first table writes.
  commCreateDirectoryW(csv.substr(0, fileNameStart(csv)));
  walkProjects([&](const std::wstring& group, const std::wstring& project) {
    std::vector<std::wstring> texts{group + L"," + project + L","};
    texts.insert(texts.end(), languages.begin(), languages.end());
    texts.push_back(csv);
    const std::wstring cate = langCategoryPath(group, project);
    const bool ok = LangCate_exportCSV(rootNode(), cate, texts) == VKT_SUCCESS;
    line(p, cate + (ok ? L" export success.\r\n" : L" no such object.\r\n"));
  });
  // The converter writes a new file beside the workbook, which replaces the
  // old one only once it exists: a failed export keeps the old workbook, and a
  // converter that answers success without writing has not exported.
  const std::wstring fresh = excelPendingWorkbook(xls);
  plat::removeFile(fresh);
  const bool ok = converterRuns(p, csvToWorkbookArgv(fresh, csv)) && plat::isRegularFile(fresh) &&
                  plat::renameFile(fresh, xls);
  if (!ok) plat::removeFile(fresh);
  line(p, L"====== Export Language end ======\r\n");
  finish(p);
  Client_clearUICallback();
  return ok ? 0 : -1;
}

int ImportExcelWorker(ProgressThreadParam* p, const std::wstring& xls) {
  g_ImportCSVLines.clear();
  g_ImportMissingIDs.clear();
  g_ImportMatchThemeAP = true;
  RegisterUICallback(p);
  line(p, L"====== Import Language started ======\r\n");
  line(p, L"Importing...\r\n");
  const std::wstring csv = excelImportCsv();
  commCreateDirectoryW(csv.substr(0, fileNameStart(csv)));
  plat::removeFile(csv);
  // A converter that fails or writes no readable file imports nothing.
  if (!converterRuns(p, workbookToCsvArgv(csv, xls)) || !LoadImportCSVFile(csv)) {
    finish(p);
    Client_clearUICallback();
    return -1;
  }
  const std::wstring log = excelImportLog();

  line(p, L"====== Import Language Rule1 Start ======\r\n");
  LogWritter_appendText(log, L"===================  Import Language Start   ==================\r\n");
  std::set<std::pair<std::wstring, std::wstring>> projects, tabled;
  std::set<std::wstring> languages;
  bool failed = false;
  walkProjects([&](const std::wstring& group, const std::wstring& project) {
    projects.emplace(group, project);
    const TableImport taken = importInto(p, group, project, csv, &languages);
    if (taken != TableImport::kNotAsked) tabled.emplace(group, project);
    failed = failed || taken == TableImport::kFailed;
  });
  reportUntaken(xls, log, projects, tabled, languages, g_ImportMissingIDs);
  FilterImportCSVFile(g_ImportMissingIDs);
  g_ImportMissingIDs.clear();
  g_ImportMatchThemeAP = false;
  line(p, L"====== Import Language Rule1 End ======\r\n");

  line(p, L"====== Import Language Rule2 Start ======\r\n");
  walkProjects(
      [&](const std::wstring& group, const std::wstring& project) {
        const TableImport taken = importInto(p, group, project, csv);
        if (taken == TableImport::kNotAsked) return;
        failed = failed || taken == TableImport::kFailed;
        FilterImportCSVFile(g_ImportMissingIDs);
        g_ImportMissingIDs.clear();
      },
      [] { return g_ImportCSVLines.size() >= 2; });
  for (std::size_t i = g_ImportCSVLines.size(); i > 1; --i) {
    const std::wstring text =
        vkt::wformat(L"\"%s\" is not a valid string label.\r\n", plat::cutUtf16(g_ImportCSVLines[i - 1], 1024));
    LogWritter_appendText(log, text);
    reportUnplaced(text);
  }
  g_ImportMatchThemeAP = true;
  line(p, L"====== Import Language Rule2 End ======\r\n");
  LogWritter_appendText(log, std::wstring(61, L'=') + L"\r\n");
  finish(p);
  Client_clearUICallback();
  // Rows no table takes are told above and leave the import complete; a
  // table that did not keep what it took fails it.
  return failed ? -1 : 0;
}

}  // namespace vkt::ui
