// The progress workers of the workspace's reports, font encryption, project
// exports and translation exchange, and the window-free decisions they rest
// on: the encrypter's files and argument vector, the converters' argument
// vectors, the workbook name a typed name gives and the import's rule that a
// string table takes part. Every worker follows the frame of the build
// workers (workers.h): banner, model call, "done" to the progress window,
// final line; it answers 0 for success and -1 for failure.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/logic/ui_callback.h"

namespace vkt::ui {

// ----- opening a finished report ----------------------------------------------------------
// Opens a report file in the desktop's default program. The studio installs
// the toolkit's launch; tests install a recorder. Called on the worker thread.
using ReportOpener = std::function<void(const std::wstring& file)>;
void SetReportOpener(ReportOpener opener);
void OpenReportFile(const std::wstring& file);

// ----- reports ------------------------------------------------------------------------------
int ReportSummaryWorker(ProgressThreadParam* param);
int ReportCusSizeWorker(ProgressThreadParam* param);
// Registers no UI callback: the model's lines of the check do not reach the pane.
// A check that found faulty IDs opens its page and says so in its last line.
int VerifyStringTableWorker(ProgressThreadParam* param);
int VerifyStringLengthWorker(ProgressThreadParam* param);

// ----- font encryption ----------------------------------------------------------------------
// The encrypter reads "<stem>.bmp" beside a ".bdf"/".BDF" font and the font
// itself otherwise; the rules look at the file name only, never at folders.
std::wstring encryptSourceFile(const std::wstring& fontFile);
// The source with its extension (of the file name) replaced by ".enc".
std::wstring encryptTargetFile(const std::wstring& sourceFile);
// The encrypter's argument vector: "<program folder>/vkt_ef.exe" (found as
// "vkt_ef"), the source, the target and the key.
std::vector<std::wstring> encrypterArgv(const std::wstring& programDir, const std::wstring& source,
                                        const std::wstring& target, const std::wstring& key);
// The encrypter as this platform names it, "<program folder>/vkt_ef": the
// path the argument vector's "vkt_ef.exe" is found as.
std::wstring encrypterPath();
// Empty when the encrypter is there; else why a translation version cannot
// be exported here (the encrypter is an outside program that does not ship
// with the studio), naming the program and the path looked for.
std::wstring translationExportRefusal();
// `text` with every occurrence of `secret` written "***".
std::wstring withSecretMasked(std::wstring text, const std::wstring& secret);
// VKT.INI [ENCRYPT] FONT_KEY (empty when missing).
std::wstring fontEncryptionKey();
// The font category an encryption request works on: the request's node path,
// else (the main menu's request) the global project's font category.
std::wstring encryptionCategory(const std::wstring& requestPath);
// Runs the encrypter once per font of the category, in order, and stops at the
// first failure. Registers no UI callback.
int EncryptFontsWorker(ProgressThreadParam* param, const std::wstring& categoryPath);

// ----- project exports ----------------------------------------------------------------------
int ExportBaseProjectWorker(ProgressThreadParam* param, const std::wstring& target);
int ExportTW3ProjectWorker(ProgressThreadParam* param, const std::wstring& target, bool pack);
// Success only when the list is not empty and every language succeeded.
int ExportTranslationVersionWorker(ProgressThreadParam* param, const std::vector<std::wstring>& languages);

// ----- translation exchange through a workbook ----------------------------------------------
// The workbook path of a typed name: ".xlsx" (the form the converter writes)
// appended unless the extension is "xlsx" or "xls" in any case.
std::wstring excelWorkbookName(const std::wstring& typed);
// Where the converter writes before the new workbook replaces `xls`: beside
// it, same extension.
std::wstring excelPendingWorkbook(const std::wstring& xls);
// "<program folder>/ExcelConverter", where the converters are; the two CSV
// files are in that folder's name below plat::programWriteDir() (the same
// folder unless the program folder is read-only).
std::wstring excelConverterFolder();
std::wstring excelExportCsv();
std::wstring excelImportCsv();
// "ImportLog.log" below plat::programWriteDir().
std::wstring excelImportLog();
// The converters' argument vectors: Jestrin -o <xls> <csv>, Nopral -o <csv> <xls>.
std::vector<std::wstring> csvToWorkbookArgv(const std::wstring& xls, const std::wstring& csv);
std::vector<std::wstring> workbookToCsvArgv(const std::wstring& csv, const std::wstring& xls);
// A string table takes part in the import when one folder or file name of
// one of its item files (either separator) is the group's name.
bool importTakesCategory(const std::vector<std::wstring>& itemFiles, const std::wstring& group);

// Writes each project's string table of the chosen languages into the export
// CSV, then converts it into the workbook.
int ExportExcelWorker(ProgressThreadParam* param, const std::vector<std::wstring>& languages,
                      const std::wstring& csv, const std::wstring& xls);
// Converts the workbook into the import CSV and imports it: rule 1 gives each
// project the lines of its own group and project, rule 2 offers the rest to
// every project; what no project took is reported and logged.
int ImportExcelWorker(ProgressThreadParam* param, const std::wstring& xls);

}  // namespace vkt::ui
