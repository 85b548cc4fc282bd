// CXThemeItem: the item build. Every record out of date gets a small C
// program from the templates (header and source), written into the THEME
// folder of the .cus output folder, compiled by a generated sh script and
// run with the record data file as its only argument; the record data files
// are then linked into the item data file (xthemeitem_link.cpp).
#include <algorithm>
#include <cstdlib>

#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/comm_process.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "model/solution/xsourceitem_build.h"
#include "model/theme/xthemecate.h"
#include "model/theme/xthemeitem.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

using namespace xsource;  // the pieces the theme and VDD builds share

// Units of a generated name, its terminator included.
constexpr std::size_t kNameUnits = 512;

// Generation and cleaning both take the folder from here, so that what one writes the other finds.
std::wstring themeFolder(const _VKT_BUILD_CONTEXT& context) { return outFolder(context) + L"/THEME"; }

// [RS] HEADER_GEN read as a decimal number above 0.
bool rsHeaderWanted() { return std::wcstol(iniValue(L"RS", L"HEADER_GEN").c_str(), nullptr, 10) > 0; }

// A folder value made absolute against `base` (at most `units` - 1 units);
// empty when it is empty or cannot be resolved.
std::wstring absoluteFolder(const std::wstring& base, const std::wstring& value, std::size_t units) {
  // The empty result doubles as the failure mark. Callers have to test for it before they append
  // "/" and a name, or the name would lie at the file-system root.
  std::wstring folder;
  if (value.empty() || !commMakeAbsolutePathW(base, value, folder, units)) return {};
  return folder;
}

}  // namespace

VKT_RESULT CXThemeItem::_GenerateFailed(const wchar_t* function, const std::wstring& text) {
  VKT_LOG(VKT_LOG_DEBUG, function, L"%s", text);
  _PostBuild(VKT_SEVERITY_ERROR, text);
  return VKT_ERR_UNSUCCESSFUL;
}

// An attribute that is not set leaves its string empty. A group named "default" is built even with
// the option "false", while a group named "A" with no option is not, since just one of the two
// strings is empty.
bool CXThemeItem::_IsGroupBuilt(const CXThemeGroup& group) const {
  std::wstring option;
  std::wstring name;
  group.GetAttribute(Side::Active, L"option", option);
  group.GetAttribute(Side::Active, L"name", name);
  return option == L"true" || name == L"default" || (option.empty() && name.empty());
}

// Replaces the earlier list. The files become `#include` lines in the generated header and the
// paths below become "-I" arguments, so both have to be set before a record is generated.
VKT_RESULT CXThemeItem::SetGlobalIncludeFile(const std::vector<std::wstring>& files) {
  m_globalIncFiles = files;
  return VKT_SUCCESS;
}

VKT_RESULT CXThemeItem::SetGlobalIncudePath(const std::vector<std::wstring>& paths) {
  m_globalIncPaths = paths;
  return VKT_SUCCESS;
}

VKT_RESULT CXThemeItem::GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) {
  return _GenItemThemeCus(context, names, false);
}

VKT_RESULT CXThemeItem::GenOneCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) {
  // The null check guards the message alone; `_GenItemThemeCus` refuses a null context itself.
  if (context)
    _PostBuild(VKT_SEVERITY_INFO,
               vkt::wformat(L":Genertate one THEME %ws.\r\n", plat::fromField(context->oneResourceId, 768)));
  return _GenItemThemeCus(context, names, true);
}

VKT_RESULT CXThemeItem::CleanCus(_VKT_BUILD_CONTEXT* context) { return _CleanAll(context); }

// ----- the item -----------------------------------------------------------------------------------

VKT_RESULT CXThemeItem::_GenItemThemeCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names,
                                         bool oneRecord) {
  static const wchar_t* const kFunction = L"CXThemeItem::_GenItemThemeCus()";
  // The build has three stages: decide whether everything has to be rebuilt, bring each record's
  // data file up to date, then link the data files into the item data file. A one-record build
  // leaves out the last stage.
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring out = outFolder(*context);
  const std::wstring theme = themeFolder(*context);
  commCreateDirectoryW(theme + L"/");
  commCreateDirectoryW(out + L"/");
  const std::wstring itemData = commJoinBuildName(out, plat::fromField(context->themeCusName, 512));
  VKT_LOG(VKT_LOG_DEBUG, kFunction, L"Out ThemeCusName=%ws.", itemData);

  std::vector<std::wstring> related;
  const VKT_RESULT collected = _StartOwnCompareList(&CXSolution::GetThemeCate, L"VKTLib_GetTHEMECategory return NULL.",
                                                    context, kFunction, related);
  if (VKT_FAILED(collected)) return collected;
  // The file of the default resource group joins the files the outputs are checked against,
  // provided the group exists and has a file name.
  if (CXResBase* group = CXSolution::GetResGroup(L"\\Solution\\default"))
    if (!group->GetFilePath(Side::Active).empty()) related.push_back(group->GetFilePath(Side::Active));

  const std::wstring oneId = plat::fromField(context->oneResourceId, 768);
  // `link` starts true when a rebuild is due, so the item data file is written again even if no
  // record reports a change. The cleaning callback deletes the old outputs, and with them gone the
  // records below no longer count as up to date.
  bool link = _StartRebuild(related, itemData, oneRecord, theme + L"/" + oneId + L".cus",
                            [&] { _CleanAll(context); }, kFunction, L"resource file", L"RS");
  VKT_RESULT result = link ? VKT_SUCCESS_REBUILT : VKT_SUCCESS;

  for (const auto& [name, group] : m_themeMap) {
    if (!_IsGroupBuilt(*group)) continue;
    for (const std::wstring& id : group->GetRecordIDList()) {
      CXThemeRecord* record = group->GetRecord(id);
      if (!_IsRecordToBuild(record, id, oneRecord, oneId, kFunction, L"THEME")) continue;
      if (!record->IsDisabled()) {
        // The first record that fails or is cancelled ends the item's build before the link. Data
        // files of records done so far stay and can be reused by the next build.
        result = _GenResCus(*record, context, names);
        if (VKT_FAILED(result)) return result;
        // `result` holds the last record's outcome alone, so the need to link is gathered
        // separately. If the first record is rebuilt and the second is up to date, `result` ends
        // as VKT_SUCCESS but `link` is true.
        if (result == VKT_SUCCESS_REBUILT) link = true;
      }
      // This leaves the current group's records only. The outer loop still looks through the
      // remaining built groups, as another theme may hold the same ID.
      if (oneRecord) break;
    }
  }

  // The outcome of the link replaces that of the last record.
  if (!oneRecord && link) result = _AfterLink(Link(context, itemData), itemData);
  return result;
}

// ----- one record -----------------------------------------------------------------------------------

VKT_RESULT CXThemeItem::_GenResCus(CXResRecord& record, _VKT_BUILD_CONTEXT* context,
                                   const std::vector<std::wstring>*) {
  static const wchar_t* const kFunction = L"CXThemeItem::_GenResCus()";
  // Brings one record's data file up to date: compare times, generate and compile the program, run
  // it, and write the RS header if the settings ask for it. Each step uses files the step before
  // left in the THEME folder, so the order is fixed.
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring id = attribute(record, L"id");
  const std::wstring dataFile = themeFolder(*context) + L"/" + id + L".cus";
  if (_PostBuild(VKT_SEVERITY_INFO, vkt::wformat(L"[%s]: : Generate file %s\r\n", id, dataFile)) ==
      VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  auto logAndPost = [&](std::uint32_t severity, const std::wstring& text) {
    VKT_LOG(VKT_LOG_DEBUG, kFunction, L"%s", text);
    return _PostBuild(severity, text);
  };
  const std::wstring upToDate =
      vkt::wformat(L"[%s]: : The file is updated now. No need to build it. %s\r\n", id, dataFile);

  // The time check rests on the record's header and the files it draws in. A record without a
  // header therefore counts as up to date for as long as its data file exists.
  if (plat::findExisting(dataFile)) {
    const std::wstring hfile = attribute(record, L"hfile");
    if (hfile.empty()) {
      _PostBuild(VKT_SEVERITY_INFO, upToDate);
      return VKT_SUCCESS;
    }
    const std::wstring header = _RecordHeaderFile(record);
    std::vector<std::wstring> related;
    const VKT_RESULT collected = _CollectRelativeFileList(hfile, header, related);
    if (collected == VKT_ERR_USER_CANCEL) return collected;
    // This return, like the one for a missing file below, skips the removal at the end, so the
    // existing data file stays in place.
    if (collected == VKT_ERR_UNSUCCESSFUL) {
      logAndPost(VKT_SEVERITY_INFO, vkt::wformat(L"[%s]: [%s]: File %s not found.\r\n", L"RS", id, header));
      return VKT_ERR_UNSUCCESSFUL;
    }
    // The header itself has to be compared too, besides the files collected from it.
    related.push_back(header);
    std::wstring missing;
    if (FileIsExist(related, missing) != VKT_SUCCESS) {
      logAndPost(VKT_SEVERITY_INFO, vkt::wformat(L"[%s]: [%s]: Cannot open file %s.\r\n", L"RS", id, missing));
      return VKT_ERR_UNSUCCESSFUL;
    }
    // Any other outcome than "not newer" falls through to the generation below.
    if (_compareRelativeFileMTime(related, dataFile) == VKT_SUCCESS_NOT_NEWER) {
      _PostBuild(VKT_SEVERITY_INFO, upToDate);
      return VKT_SUCCESS;
    }
  }

  std::wstring header;
  std::wstring cFile;
  VKT_RESULT result = _genTHEMEGenOperation(context, record, header, cFile);
  if (VKT_FAILED(result)) {
    logAndPost(VKT_SEVERITY_ERROR, vkt::wformat(L"[%s]: [%s]: Generate theme.exe fail.\r\n", L"RS", id));
  } else {
    // The sources are deleted once the program is compiled. When the compile step fails they are
    // left in the THEME folder.
    plat::removeFile(header);
    plat::removeFile(cFile);
    std::wstring produced;
    std::wstring program;
    result = _genTHEMEFileOperation(context, record, produced, program);
    if (VKT_FAILED(result)) {
      logAndPost(VKT_SEVERITY_ERROR, vkt::wformat(L"[%s]: [%s]: Generate THEME failed.\r\n", L"RS", id));
    } else {
      // The program is deleted after it ran. Its name comes from the source's stem, so another
      // record with the same stem uses the same name.
      plat::removeFile(program);
      if (rsHeaderWanted()) {
        std::wstring rsHeader;
        const VKT_RESULT written = _genRSHeaderFileOperation(context, record, rsHeader);
        if (VKT_FAILED(written)) {
          logAndPost(VKT_SEVERITY_ERROR, vkt::wformat(L"[%s]: [%s]: Generate RS header file failed.\r\n", L"RS", id));
          // A failed RS header fails the whole record, so the data file just made is removed below
          // and the next build does the record again.
          result = written;
        }
      }
    }
  }
  // A data file left after a failure could look newer than the headers and pass the time check
  // next time. A cancel is a different result and leaves the file alone.
  if (result == VKT_ERR_UNSUCCESSFUL) plat::removeFile(plat::resolvePath(dataFile));
  return result;
}

// ----- compile ----------------------------------------------------------------------------------------

VKT_RESULT CXThemeItem::_ExecuteExternalProcess(const std::vector<std::wstring>& argv, bool errorPrefixCheck,
                                                bool capture, const std::wstring& workingFolder) {
  CommProcessOptions options;
  options.workingFolder = workingFolder;
  // The two flags change places here: this method takes the error prefix check before the capture
  // flag, while the called function takes capture first. No time limit is set, so a program that
  // does not end holds up the build.
  return commExecuteExternalProcess(argv, capture, VKT_WAIT_INFINITE, errorPrefixCheck, options);
}

VKT_RESULT CXThemeItem::_genTHEMEGenOperation(_VKT_BUILD_CONTEXT* context, CXResRecord& record,
                                              std::wstring& header, std::wstring& cFile) {
  static const wchar_t* const kFunction = L"CXThemeItem::_genTHEMEGenOperation()";
  // Writes the record's C sources, composes the compiler call, puts it into a shell script and
  // runs that. Success means the program file exists, not merely that the script returned well.
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  // Only the exact value "0" selects the other kind; a missing setting counts as GNU. The setting
  // below works the same way, with "1" turning the project's options off.
  const bool gnuKind = iniValue(L"COMPILER", L"GNU") != L"0";
  const bool projectDefines = iniValue(L"FEATURE", L"USE_OPTION_HEADER") != L"1";
  const std::wstring id = attribute(record, L"id");

  const VKT_RESULT generated = _genTempHCFileOperation(context, record, header, cFile);
  if (VKT_FAILED(generated)) {
    _PostBuild(VKT_SEVERITY_ERROR, L"Generate temporary header or C file fail!");
    return generated;
  }
  std::wstring stemPath;
  // Script and program share the stem of the C file: "out/THEME/a.c" gives "out/THEME/a.sh" and
  // "out/THEME/a.exe". `_genTHEMEFileOperation` builds the program name again from the record, so
  // a change here has to be made there too.
  stemOf(cFile, stemPath);
  const std::wstring script = stemPath + L".sh";
  const std::wstring program = stemPath + L".exe";

  // Only the CL kind's environment script differs: no cl exists here, gcc
  // (or [TOOL] CL) compiles for either kind.
  std::wstring compiler = iniValue(L"TOOL", L"CL");
  if (compiler.empty()) compiler = L"gcc";
  std::vector<std::wstring> arguments = {compiler};
  for (const std::wstring& flag : commTargetCFlags()) arguments.push_back(flag);
  arguments.push_back(cFile);
  // Item options are macro definitions, so "A=1" becomes "-DA=1". The switch "/nologo" is no macro
  // and is left out.
  for (const std::wstring& option : m_clOptions)
    if (option != L"/nologo") arguments.push_back(L"-D" + option);
  arguments.push_back(L"-D_WIN32");
  if (projectDefines) {
    std::vector<std::wstring> options;
    // The cast gives null when there is no such project or it is of another class, and the call
    // then simply has no project options.
    if (auto* global = dynamic_cast<CXProject*>(CXSolution::GetProject(nullptr))) global->GetCompileOptionList(options);
    for (const std::wstring& option : options) arguments.push_back(L"-D" + option);
  }
  // An empty folder leaves its "-I" out: a bare "-I" would take the next
  // argument as its folder.
  for (const auto* list : {&m_globalIncPaths, &m_incPaths})
    for (const std::wstring& path : *list)
      if (!path.empty()) arguments.push_back(L"-I" + plat::toNativeSeparators(path));
  // The record's own folders come after the global and the item's paths. The compiler searches
  // "-I" folders from left to right, so a header name found in several of them is taken from a
  // global path first.
  for (const std::wstring& folder : _RecordFolders(record, {L"hpath", L"path"}, 1024))
    arguments.push_back(L"-I" + folder);
  arguments.push_back(L"-o");
  arguments.push_back(program);

  // Every stored text is one single-quoted argument the shell takes literally.
  std::wstring baseFolder = GetFilePath(Side::Base);
  commRemoveFileSpecW(baseFolder);
  std::wstring text = L"#!/bin/sh\n" + commToolchainSetupLines(gnuKind);
  // The compiler runs in the folder of the base item file, from which relative names in the
  // arguments are counted. If that folder cannot be entered the script ends before compiling,
  // instead of working in some other folder.
  text += L"cd " + commShellQuote(plat::toNativeSeparators(baseFolder)) + L" || exit 1\n";
  std::wstring call;
  for (const std::wstring& argument : arguments) call += (call.empty() ? L"" : L" ") + commShellQuote(argument);
  text += call + L"\n";

  // The compiler writes the program where the model names it: inside the
  // solution like every file the model writes itself.
  if (!plat::insideWriteBoundary(program, plat::WriteAction::kWrite)) return VKT_ERR_UNSUCCESSFUL;
  // A program left by an earlier run must never pass for this record's.
  plat::removeFile(program);
  // The script is written after the boundary check and the removal above, so a program path
  // outside the solution leaves no script behind.
  if (!plat::writeFileAtomic(script, plat::toUtf8(text))) {
    const std::wstring message = vkt::wformat(L"[%s]: [%s]: Create file %s failed.", L"RS", id, script);
    SetBuildErrorText(message.c_str());
    VKT_LOG(VKT_LOG_DEBUG, kFunction, L"%s", message);
    _PostBuild(VKT_SEVERITY_ERROR, message);
    return VKT_ERR_UNSUCCESSFUL;
  }
  commPrepareTargetRunner();
  // The script is passed to the shell as an argument, so it needs no execute permission.
  const VKT_RESULT ran = _ExecuteExternalProcess({L"/bin/sh", script}, false, true);
  // A cancel is handed on as such, because `_GenResCus` removes the data file for a plain failure
  // but not for a cancel.
  if (ran != VKT_SUCCESS) return ran == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
  // With the old program deleted before the run, a file found here was made by this run.
  if (!plat::isRegularFile(program)) {
    const std::wstring message = vkt::wformat(L"[%s]: [%s]: File %s not Found.", L"RS", id, program);
    VKT_LOG(VKT_LOG_DEBUG, kFunction, L"%s", message);
    _PostBuild(VKT_SEVERITY_ERROR, message);
    return VKT_ERR_UNSUCCESSFUL;
  }
  // The script is deleted on success alone. After a failed compile it stays until `_CleanAll`
  // removes it.
  plat::removeFile(script);
  return generated;
}

VKT_RESULT CXThemeItem::_genTHEMEFileOperation(_VKT_BUILD_CONTEXT* context, CXResRecord& record,
                                               std::wstring& dataFile, std::wstring& program) {
  static const wchar_t* const kFunction = L"CXThemeItem::_genTHEMEFileOperation()";
  // Runs the compiled program so that it writes the record's data file. `_GenResCus` calls this
  // after a successful compile, as the program has to lie in the THEME folder already.
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring id = attribute(record, L"id");
  std::wstring file;
  _GetRecordCusFileName(outFolder(*context), id, file);
  auto failed = [&](const std::wstring& text) { return _BuildFailed(kFunction, text); };
  // The old data file has to go first. The test after the run looks only for existence, so an old
  // file would pass for a new one; one that cannot be deleted is therefore an error.
  if (const auto existing = plat::findExisting(file))
    if (!plat::removeFile(*existing))
      return failed(vkt::wformat(L"[%s]: : File lock! Delete file %s fail.\r\n", id, file));
  std::wstring stem;
  // The stem comes from the record's source, as in `_genTempHCFileOperation`: the source "a.rs"
  // leads to "a.exe".
  stemOf(attribute(record, L"file"), stem);
  program = themeFolder(*context) + L"/" + stem + L".exe";

  // The program writes the record data file where the model names it.
  if (!plat::insideWriteBoundary(file, plat::WriteAction::kWrite)) return VKT_ERR_UNSUCCESSFUL;
  std::vector<std::wstring> argv = commTargetCommand(program);
  // The data file has to come last, behind the program and whatever the target command puts before
  // it.
  argv.push_back(file);
  // The program runs in the THEME folder. Every failing result, a cancel included, is returned as
  // VKT_ERR_UNSUCCESSFUL.
  if (VKT_FAILED(_ExecuteExternalProcess(argv, false, true, themeFolder(*context)))) {
    _PostBuild(VKT_SEVERITY_ERROR, vkt::wformat(L":Genertate THEME fail. Cmd: %ws.\r\n", joinCommand(argv)));
    return VKT_ERR_UNSUCCESSFUL;
  }
  if (!plat::findExisting(file)) return failed(vkt::wformat(L"[%s]: [%s] Generate file %s failed.", L"RS", id, file));
  dataFile = file;
  return VKT_SUCCESS_REBUILT;
}

// ----- generated sources ------------------------------------------------------------------------------

VKT_RESULT CXThemeItem::_genTempHCFileOperation(_VKT_BUILD_CONTEXT* context, CXResRecord& record,
                                                std::wstring& header, std::wstring& cFile) {
  static const wchar_t* const kFunction = L"CXThemeItem::_genTempHCFileOperation()";
  // Fills the two templates and writes them as "<stem>.h" and "<stem>.c" in the THEME folder. The
  // C file includes the header, and the header includes the record's header and the collected
  // include files.
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring id = attribute(record, L"id");
  auto fail = [&](const std::wstring& text) { return _GenerateFailed(kFunction, text); };
  const std::wstring templates = commGetTemplateDirW();
  std::string text;
  const std::wstring headerTemplate = templates + L"/theme_gen_H.tmp";
  if (!commReadTemplateHeaderW(headerTemplate, text))
    return fail(vkt::wformat(L"[%s]: [%s]: Read template file %s failed.", L"RS", id, headerTemplate));

  // A global include file that the item list holds too comes at the item list's place.
  std::string includes;
  // With the global files g.h and a.h and the item files a.h and b.h, the order becomes g.h, a.h,
  // b.h. The order matters in C, as a later header may rely on what an earlier one defines.
  std::vector<std::wstring> lines;
  for (const std::wstring& file : m_globalIncFiles)
    if (std::find(m_incFiles.begin(), m_incFiles.end(), file) == m_incFiles.end()) lines.push_back(file);
  lines.insert(lines.end(), m_incFiles.begin(), m_incFiles.end());
  // The names are put between double quotes below, so one that cannot be written that way has to
  // stop the generation before any file is written.
  if (const std::wstring unquotable = _UnquotableName(L"RS", id, lines, record); !unquotable.empty())
    return fail(unquotable);
  for (const std::wstring& file : lines) {
    std::string name;
    if (!ansiText(file, name))
      return fail(vkt::wformat(L"[%s]: [%s]: Can't convert %s to multiByte data.", L"RS", id, file));
    includes += "#include \"" + name + "\"\r\n";
  }
  std::string headerLine;
  const std::wstring hfile = attribute(record, L"hfile");
  // A header is optional. Without one `headerLine` stays empty and its mark in the template is
  // replaced by nothing.
  if (!hfile.empty()) {
    std::string name;
    if (!ansiText(hfile, name))
      return fail(vkt::wformat(L"[%s]: [%s]: Can't convert %s to multiByte data.", L"RS", id, hfile));
    headerLine = "#include \"" + name + "\"\r\n";
  }
  const std::wstring file = attribute(record, L"file");
  std::string resource;
  if (!ansiText(file, resource))
    return fail(vkt::wformat(L"[%s]: [%s]: Can't convert %s to multiByte data.", L"RS", id, file));
  std::wstring stem;
  if (!stemOf(file, stem)) return fail(vkt::wformat(L"[%s]: [%s]: Invalid xml file.", L"RS", id));
  const std::wstring headerName = themeFolder(*context) + L"/" + stem + L".h";
  const std::wstring cName = themeFolder(*context) + L"/" + stem + L".c";
  // The limit of 512 includes the terminator, so 511 units are the most allowed. The header name
  // has the same length as the C name, so one test covers both, and it comes before either is
  // written.
  if (cName.size() >= kNameUnits) return fail(vkt::wformat(L"[%s]: [%s]: Invalid xml file.", L"RS", id));

  commReplaceStringA(text, "####VKT_TAG_THEME_INC_FILE####", headerLine, true);
  commReplaceStringA(text, "####VKT_INCLUDE_FILE####", includes, true);
  commReplaceStringA(text, "####VKT_TAG_THEME_RES_FILE####", resource, true);
  VKT_LOG(VKT_LOG_DEBUG, kFunction, L"Write Temp H file on %ws", headerName);
  _WriteFile(headerName, text, true);  // a failure is posted by the writer
  header = headerName;

  const std::wstring sourceTemplate = templates + L"/theme_gen_C.tmp";
  if (!commReadTemplateHeaderW(sourceTemplate, text))
    return fail(vkt::wformat(L"[%s]: [%s]: Read template file %s failed.", L"RS", id, sourceTemplate));
  std::wstring headerFile = stem + L".h";
  // The header lies beside the C file, so the include line needs the bare name: a stem of "sub/a"
  // gives "sub/a.h", cut to "a.h". A quoted include is looked up in the including file's own
  // folder first.
  const std::size_t slash = headerFile.find_last_of(L"/\\");
  if (slash != std::wstring::npos) headerFile.erase(0, slash + 1);
  std::string headerText;
  if (!ansiText(headerFile, headerText))
    return fail(vkt::wformat(L"[%s]: [%s]: Can't convert %s to multiByte data.", L"RS", id, headerFile));
  commReplaceStringA(text, "####VKT_TAG_THEME_INI_DATA_INC_FILE####", headerText, true);
  VKT_LOG(VKT_LOG_DEBUG, kFunction, L"Write Temp H file on %ws", cName);
  // Unlike the header, a C file that cannot be written ends the step here, and `cFile` is set only
  // once it exists.
  if (!_WriteFile(cName, text, true)) return fail(vkt::wformat(L"Write file %s fail!", cName));
  cFile = cName;
  return VKT_SUCCESS;
}

VKT_RESULT CXThemeItem::_genRSHeaderFileOperation(_VKT_BUILD_CONTEXT* context, CXResRecord& record,
                                                  std::wstring& rsHeader) {
  static const wchar_t* const kFunction = L"CXThemeItem::_genRSHeaderFileOperation()";
  // Writes "<ID>_rs.h" from its own template, with the upper-case ID and the source name filled
  // in. It runs after the data file was made.
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring id = attribute(record, L"id");
  auto fail = [&](const std::wstring& text) { return _GenerateFailed(kFunction, text); };
  const std::wstring rsTemplate = commGetTemplateDirW() + L"/theme_rs_H.tmp";
  std::string text;
  if (!commReadTemplateHeaderW(rsTemplate, text))
    return fail(vkt::wformat(L"[%s]: [%s]: Read template file %s failed.", L"RS", id, rsTemplate));
  std::wstring apName = id;
  for (wchar_t& c : apName)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  const std::string apText = plat::toUtf8(apName);
  const std::wstring file = attribute(record, L"file");
  const std::string resource = plat::toUtf8(file);
  // The limit counts UTF-8 bytes, not characters, so an accented letter takes two or more of them.
  if (apText.size() >= kAnsiBytes)
    return fail(vkt::wformat(L"[%s]: [%s]: Can't convert %s to multiByte data.", L"RS", id, apName));
  if (resource.size() >= kAnsiBytes)
    return fail(vkt::wformat(L"[%s]: [%s]: Can't convert %s to multiByte data.", L"RS", id, file));
  // Written beside the record's source, counted from the base file's folder
  // even when the item has a customize file.
  const std::wstring folder = absoluteFolder(_BaseFolder(), attribute(record, L"path"), 260);
  // The folder "/w/src" and the ID "a" give "/w/src/a_rs.h". `_CleanAll` puts the name together in
  // the same way, so both have to change together.
  const std::wstring name = folder + L"/" + id + L"_rs.h";
  commReplaceStringA(text, "####VKT_TAG_AP_NAME_ID####", apText, true);
  commReplaceStringA(text, "####VKT_TAG_THEME_RES_FILE####", resource, true);
  VKT_LOG(VKT_LOG_DEBUG, kFunction, L"Write Temp H file on %ws", name);
  // A `path` that does not resolve names no folder: the header is not
  // written at the file-system root but reported as a failed write.
  if (folder.empty())
    OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR, L"Write file " + name + L" fail!", true);
  else
    _WriteFile(name, text, true);
  // A failed write is posted above but does not fail the record, so its data file stays. Only a
  // template that cannot be read or a text that is too long does that.
  rsHeader = name;
  return VKT_SUCCESS;
}

// ----- clean ---------------------------------------------------------------------------------------------

VKT_RESULT CXThemeItem::_CleanAll(_VKT_BUILD_CONTEXT* context, int) {
  // Collects the names first and deletes them in one go at the end. There is nothing to clean
  // without a context, which counts as success.
  if (!context) return VKT_SUCCESS;
  const std::wstring out = outFolder(*context);
  const std::wstring theme = themeFolder(*context);
  const bool rsHeaders = rsHeaderWanted();
  std::vector<std::wstring> files;
  auto remove = [&](const std::wstring& file) { files.push_back(file); };
  // The build flag is not asked here, so outputs of a group that was built before and has been
  // switched off since are removed as well.
  for (const auto& [name, group] : m_themeMap) {
    for (const std::wstring& id : group->GetRecordIDList()) {
      const CXThemeRecord* record = group->GetRecord(id);
      if (!record || record->IsDisabled()) continue;
      // The RS header is removed where it is written: the `path` folder.
      if (rsHeaders) {
        // Uses the same base folder and the same limit of 260 as the writing of the header, so
        // that both arrive at one name. An unresolved folder names no file to delete.
        const std::wstring folder = absoluteFolder(_BaseFolder(), attribute(*record, L"path"), 260);
        if (!folder.empty()) remove(folder + L"/" + id + L"_rs.h");
      }
      remove(theme + L"/" + id + L".cus");
      // `_GenResCus` joins the ID to the folder directly, while `_genTHEMEFileOperation` takes the
      // ID's base name. Both forms are listed because they can differ; where they agree the name
      // is merely listed twice.
      std::wstring cusName;
      _GetRecordCusFileName(out, id, cusName);
      remove(cusName);
      // The names that generation makes: the source's stem with ".h", ".c" and ".sh".
      std::wstring stem;
      if (stemOf(attribute(*record, L"file"), stem))
        for (const wchar_t* extension : {L".h", L".c", L".sh"}) remove(theme + L"/" + stem + extension);
    }
  }
  const std::wstring itemData = commJoinBuildName(out, plat::fromField(context->themeCusName, 512));
  // The item data name comes from the context. A name that turns out to be a directory is left
  // alone.
  if (!itemData.empty() && !plat::isDirectory(itemData)) remove(itemData);
  plat::removeFiles(files);
  return VKT_SUCCESS;
}
