// CXVDDItem: the record tool chain. A record's VDF source is copied into the
// program folder with its document type pointing at the program's DTD, the
// outside parser turns the copy into C data, a generated C source including
// that data is compiled with the program's VddGen.c into VddGen.exe (through
// a generated sh script), the generator writes the record's VDD file and the
// optional zip tool packs it; the bytes become the record .cus.
//
// Everything the chain makes lives in the program folder or the VDD output
// folder: the folders of the user's VDF source and item file are never
// written, so no file of the user's is replaced or deleted by a build.
#include <cstdlib>

#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/comm_process.h"
#include "libcommon/comm_vdf.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/xmodel_xml.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "model/core/comm_compile.h"
#include "model/solution/xsourcecate.h"
#include "model/solution/xsourceitem_build.h"
#include "model/solution/xsourcexml.h"
#include "model/vdd/xvdditem.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "platform/text.h"

namespace {

using namespace xsource;  // the pieces the theme and VDD builds share

// A program of the program folder: "X.exe" that is not there runs "X".
std::wstring programFile(const std::wstring& name) {
  return CXVDDItem::_RunnableProgram(plat::programDir() + L"/" + plat::toNativeSeparators(name));
}

void removeIfThere(const std::wstring& file) {
  if (file.empty()) return;
  if (const auto existing = plat::findExisting(file)) plat::removeFile(*existing);
}

}  // namespace

std::wstring CXVDDItem::_RunnableProgram(const std::wstring& path) {
  if (plat::isRegularFile(path) || path.size() <= 4 || !plat::equalsNoCase(path.substr(path.size() - 4), L".exe"))
    return path;
  return path.substr(0, path.size() - 4);
}

std::wstring CXVDDItem::_KeptCDataName(const std::wstring& folder, const std::wstring& file) {
  return folder + L"/VDF/" + CXVDDItem::_FileTitle(file) + L".c";
}

VKT_RESULT CXVDDItem::_ExecuteExternalProcess(const std::vector<std::wstring>& argv, bool errorPrefixCheck,
                                              bool capture) {
  // The parser and the studio converter are outside programs: one that is
  // not there is named with the folder it was looked for in.
  return commExecuteOutsideProgram(argv, capture, VKT_WAIT_INFINITE, errorPrefixCheck);
}

// ----- the item ----------------------------------------------------------------------------------

VKT_RESULT CXVDDItem::GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>*) {
  return _GenItemVDFCus(context, false);
}

VKT_RESULT CXVDDItem::GenOneCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>*) {
  if (context)
    OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO,
                  vkt::wformat(L":Genertate one VDD %ws.\r\n", plat::fromField(context->oneResourceId, 768)), true);
  return _GenItemVDFCus(context, true);
}

VKT_RESULT CXVDDItem::CleanCus(_VKT_BUILD_CONTEXT* context) { return _CleanAllVdfVdd(context, true); }

VKT_RESULT CXVDDItem::_GenItemVDFCus(_VKT_BUILD_CONTEXT* context, bool oneRecord) {
  static const wchar_t* const kFunction = L"CXVDDItem::_GenItemVDFCus()";
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring out = outFolder(*context);
  commCreateDirectoryW(out + L"/VDF/");
  const std::wstring itemData = commJoinBuildName(out, plat::fromField(context->vdfCusName, 512));
  VKT_LOG(VKT_LOG_DEBUG, kFunction, L"Out VDFCusName=%ws.", itemData);
  const bool studio = _IsPAVOStudioBuildEnabled();
  const bool keepTemporary = std::wcstol(iniValue(L"PAVOSTUDIO", L"NOT_DELETE_TMP_VDF").c_str(), nullptr, 10) > 0;
  VKT_LOG(VKT_LOG_DEBUG, kFunction, L"wzPavoStudioBuildVdfProgram=%ws. wzOutTmpDorletVdfFile=%ws",
          plat::programDir() + L"/PAVOStudio/Wendrak.exe", plat::programWriteDir() + L"/TmpDorletVdf.vdf");
  VKT_LOG(VKT_LOG_DEBUG, kFunction, L"bEnablePAVOStudioBuild=%d , bNotDeletePAVOVdfTempFile=%d.", studio ? 1 : 0,
          keepTemporary ? 1 : 0);

  // The item's own category: the one whose build called it, wherever the project puts it.
  std::vector<std::wstring> related;
  const VKT_RESULT collected = _StartOwnCompareList(&CXSolution::GetVDDCate, L"VKTLib_GetVDDCategory return NULL.",
                                                    context, kFunction, related, !studio);
  if (VKT_FAILED(collected)) return collected;
  const std::wstring oneId = plat::fromField(context->oneResourceId, 768);
  if (studio) {
    // Each studio project is converted when its compile items are newer than
    // its studio VDF, which then stands for the project in the comparison.
    std::vector<std::wstring> ids;
    GetRecordIDList(Side::Active, ids);
    for (const std::wstring& id : ids) {
      if (id.empty() || (oneRecord && !plat::equalsNoCase(id, oneId))) continue;
      std::wstring project;
      if (GetMediaFullFileName(Side::Active, id, project) != VKT_SUCCESS) continue;
      const std::wstring studioVdf = out + L"/VDF/" + CXVDDItem::_FileTitle(project) + L".vdf";
      std::vector<std::wstring> includes;
      std::vector<std::wstring> sources;
      if (XReadModelAttributeList(project, L"/Project/ItemGroup/Compile", L"Include", includes))
        for (const std::wstring& include : includes)
          sources.push_back(plat::resolvePath(XSourceFolderOf(project) + L"/" + plat::toNativeSeparators(include)));
      // A project without compile items is converted when its VDF is missing.
      if (_compareRelativeFileMTime(sources, studioVdf) != VKT_SUCCESS_NOT_NEWER || !plat::isRegularFile(studioVdf)) {
        const VKT_RESULT converted = _DorletToVdf(context, project, plat::programDir() + L"/PAVOStudio/Wendrak.exe",
                                                  plat::programWriteDir() + L"/TmpDorletVdf.vdf", studioVdf);
        if (VKT_FAILED(converted)) return converted;
      }
      related.push_back(studioVdf);
    }
  }

  bool link = _StartRebuild(related, itemData, oneRecord, out + L"/" + oneId + L".cus",
                            [&] { _CleanAllVdfVdd(context, false); }, kFunction, L"Vdf", L"Vdf");
  VKT_RESULT result = link ? VKT_SUCCESS_REBUILT : VKT_SUCCESS;
  const VKT_RESULT header = GenHeader(context);
  if (header == VKT_ERR_UNSUCCESSFUL || header == VKT_ERR_USER_CANCEL) return header;

  const std::deque<std::wstring> order = m_order;  // sorted by GenHeader
  for (const std::wstring& id : order) {
    CXVDDRecord* record = GetRecord(id);
    if (!_IsRecordToBuild(record, id, oneRecord, oneId, kFunction, L"VDD")) continue;
    if (!record->IsDisabled()) {
      if (_IsIncluded(*record)) {
        result = _GenResCus(*record, context);
        if (result == VKT_ERR_UNSUCCESSFUL || result == VKT_ERR_USER_CANCEL) return result;
        if (result == VKT_SUCCESS_REBUILT) link = true;
      } else {
        OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO,
                      vkt::wformat(L"[%s]: : Skip Generate cus file. Compile option not match.\r\n", id), true);
      }
    }
    if (oneRecord) break;
  }

  if (!oneRecord && link) result = _AfterLink(Link(context, itemData), itemData);
  return result;
}

VKT_RESULT CXVDDItem::_CleanAllVdfVdd(_VKT_BUILD_CONTEXT* context, bool deleteStudioVdf) {
  if (!context) return VKT_SUCCESS;
  const std::wstring out = outFolder(*context);
  const bool studio = _IsPAVOStudioBuildEnabled();
  const std::wstring zipExtension = iniValue(L"TOOL", L"ZIP_EXT");
  const bool zipped = !zipExtension.empty() && !iniValue(L"TOOL", L"ZIP_EXE").empty();
  // Removed together at the end: each folder is listed once.
  std::vector<std::wstring> files;
  auto remove = [&](const std::wstring& file) { files.push_back(file); };
  for (const auto& [key, record] : m_records) {
    if (record->IsDisabled()) continue;
    const std::wstring file = attribute(*record, L"file");
    if (studio && deleteStudioVdf) remove(out + L"/VDF/" + CXVDDItem::_FileTitle(file) + L".vdf");
    std::wstring vdd;
    _GetVddFileName(out, file, vdd);
    remove(vdd);
    if (zipped) remove(vdd + zipExtension);
    remove(out + L"/" + attribute(*record, L"id") + L".cus");
  }
  remove(plat::toNativeSeparators(plat::fromField(context->dataFolder, 512)) + L"/vdf_data.h");
  remove(out + L"/vdf_data.h");
  const std::wstring itemData = commJoinBuildName(out, plat::fromField(context->vdfCusName, 512));
  if (!plat::isDirectory(itemData)) remove(itemData);
  plat::removeFiles(files);
  return VKT_SUCCESS;
}

// ----- one record -------------------------------------------------------------------------------

VKT_RESULT CXVDDItem::_GenResCus(CXResRecord& record, _VKT_BUILD_CONTEXT* context) {
  static const wchar_t* const kFunction = L"CXVDDItem::_GenResCus()";
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring id = attribute(record, L"id");
  const std::wstring out = outFolder(*context);
  const std::wstring cusFile = out + L"/" + id + L".cus";
  auto report = [&](const std::wstring& text) { return _BuildError(kFunction, text); };
  if (_PostBuild(VKT_SEVERITY_INFO, vkt::wformat(L"[%s]: : Generate file %s\r\n", id, cusFile)) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  commCreateDirectoryW(out + L"/VDF/");

  const std::wstring hfile = attribute(record, L"hfile");
  const std::wstring header = _RecordHeaderFile(record);
  std::vector<std::wstring> related;
  const VKT_RESULT collected = _CollectRelativeFileList(hfile, header, related);
  if (collected == VKT_ERR_USER_CANCEL) return collected;
  if (collected == VKT_ERR_UNSUCCESSFUL) {
    report(vkt::wformat(L"[%s]: [%s]: File %s not found.\r\n", L"VDF", id, header));
    return VKT_ERR_UNSUCCESSFUL;
  }
  related.push_back(header);
  std::wstring missing;
  if (FileIsExist(related, missing) != VKT_SUCCESS) {
    report(vkt::wformat(L"[%s]: [%s]: Cannot open file %s.\r\n", L"VDF", id, missing));
    return VKT_ERR_UNSUCCESSFUL;
  }
  if (_compareRelativeFileMTime(related, cusFile) == VKT_SUCCESS_NOT_NEWER) {
    _PostBuild(VKT_SEVERITY_INFO, vkt::wformat(L"[%s]: : The file is updated now. No need to build it. %s\r\n", id, cusFile));
    return VKT_SUCCESS;
  }

  std::wstring cOutput;
  std::wstring cSource;
  std::wstring vddFile;
  VKT_RESULT result = _quornelOperation(context, record, cOutput);
  if (result != VKT_ERR_UNSUCCESSFUL && result != VKT_ERR_USER_CANCEL) {
    removeIfThere(cOutput);
    result = _genVDDGenOperation(context, record, cSource);
    if (result == VKT_ERR_UNSUCCESSFUL) {
      report(vkt::wformat(L"[%s]: [%s]: Generate vdd.exe fail.\r\n", L"VDF", id));
    } else if (result != VKT_ERR_USER_CANCEL) {
      removeIfThere(cSource);
      plat::removeDirectory(cSource.substr(0, cSource.find_last_of(L'/')));  // when nothing else is there
      result = _genVDDFileOperation(context, record, vddFile);
      if (result == VKT_ERR_UNSUCCESSFUL) {
        report(vkt::wformat(L"[%s]: [%s]: Generate VDD failed.\r\n", L"VDF", id));
      } else if (result != VKT_ERR_USER_CANCEL) {
        result = _CreateResCus(context, vddFile, cusFile);
        if (result == VKT_ERR_UNSUCCESSFUL) report(vkt::wformat(L"[%s]: [%s]: Generate cus failed.\r\n", L"VDF", id));
      }
    }
  }
  if (result == VKT_ERR_UNSUCCESSFUL) removeIfThere(cusFile);
  if (result == VKT_SUCCESS_REBUILT) {
    // Only what the chain made goes; the source's folder is left as it was.
    const std::wstring work = plat::programWriteDir();
    for (const wchar_t* name : {L"/VddGen.exe", L"/DTBC_I.log", L"/DTBC_O.log"}) removeIfThere(work + name);
    removeIfThere(cSource);
    removeIfThere(cOutput);
    removeIfThere(_KeptCDataName(out, attribute(record, L"file")));
  }
  return result;
}

// ----- step 1: the parser -------------------------------------------------------------------------

VKT_RESULT CXVDDItem::_BuildVDFPreProcess(const std::wstring& id, const std::wstring& source,
                                          const std::wstring& target) {
  static const wchar_t* const kFunction = L"CXVDDItem::_BuildVDFPreProcess()";
  const auto existing = plat::findExisting(source);
  if (!existing || !plat::isRegularFile(*existing)) {
    const std::wstring text = vkt::wformat(L"[%s]: [%s]: VDF file %s not exist.", L"VDF", id, source);
    SetBuildErrorText(text.c_str());
    VKT_LOG(VKT_LOG_DEBUG, kFunction, L"%s", text);
    return VKT_ERR_UNSUCCESSFUL;
  }
  std::string text;
  if (!plat::readFile(*existing, text)) return VKT_ERR_UNSUCCESSFUL;
  const std::string dtd = plat::toUtf8(plat::programDir() + L"/ViewDefinitionLanguage.dtd");
  const std::optional<std::string> rewritten = commRewriteVdfDoctype(text, dtd);
  if (!plat::writeFileAtomic(target, rewritten ? *rewritten : text)) {
    const std::wstring message = vkt::wformat(L"[%s]: [%s]: Create file %s fail.\r\n", L"VDF", id, target);
    SetBuildErrorText(message.c_str());
    VKT_LOG(VKT_LOG_DEBUG, kFunction, L"%s", message);
    return VKT_ERR_UNSUCCESSFUL;
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXVDDItem::_quornelOperation(_VKT_BUILD_CONTEXT* context, CXResRecord& record, std::wstring& cOut) {
  static const wchar_t* const kFunction = L"CXVDDItem::_quornelOperation()";
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring id = attribute(record, L"id");
  std::wstring source;
  if (GetMediaFullFileName(Side::Active, id, source) != VKT_SUCCESS) {
    OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, vkt::wformat(L"[%s]: [%s]: Get media file fail!\r\n", L"VDF", id),
                  true);
    return VKT_ERR_UNSUCCESSFUL;
  }
  // In studio mode the parser reads the VDF converted from the studio project.
  const std::wstring input =
      _IsPAVOStudioBuildEnabled() ? outFolder(*context) + L"/VDF/" + CXVDDItem::_FileTitle(source) + L".vdf" : source;
  const std::size_t cut = input.find_last_of(L"/\\");
  if (cut == std::wstring::npos) return VKT_ERR_UNSUCCESSFUL;
  // The working copies lie beside the program, or in the user's folder when
  // the program folder is read-only.
  const std::wstring preprocessed = plat::programWriteDir() + L"/" + input.substr(cut + 1);
  if (_BuildVDFPreProcess(id, input, preprocessed) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  std::wstring stem = preprocessed;
  stemOf(preprocessed, stem);
  const std::wstring cData = stem + L".c";
  const std::wstring log = stem + L".log";
  const std::wstring xml = stem + L".xml";
  // Outputs of an earlier run must never pass for this one's.
  for (const std::wstring& file : {cData, log, xml}) removeIfThere(file);

  const std::vector<std::wstring> argv = {programFile(L"Quornel.exe"), preprocessed,
                                          plat::programDir() + L"/id.txt"};
  auto report = [&](const std::wstring& text) { return _BuildError(kFunction, text); };
  const VKT_RESULT ran = _ExecuteExternalProcess(argv, false, true);
  if (ran == VKT_ERR_USER_CANCEL) return ran;
  if (ran != VKT_SUCCESS) {
    std::string text;
    if (plat::readFile(log, text))
      OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR,
                    plat::cutUtf16(vkt::wformat(L"[%s]: [%s]: %s\r\n", L"VDF", id, plat::fromUtf8(text)), 16383), true);
    report(vkt::wformat(L"[%s]: [%s]: Quornel parse fail! Command: %s.\r\n", L"VDF", id, joinCommand(argv)));
    return VKT_ERR_UNSUCCESSFUL;
  }
  if (!plat::isRegularFile(cData)) {
    report(vkt::wformat(L"[%s]: [%s]: Quornel parse fail! File %s not exist.\r\n", L"VDF", id, cData));
    return VKT_ERR_UNSUCCESSFUL;
  }
  cOut = cData;
  std::string data;
  if (!plat::readFile(cData, data) ||
      !plat::writeFileAtomic(_KeptCDataName(outFolder(*context), attribute(record, L"file")), data)) {
    report(vkt::wformat(L"[%s]: [%s]: Create file %s fail.\r\n", L"VDF", id,
                        _KeptCDataName(outFolder(*context), attribute(record, L"file"))));
    return VKT_ERR_UNSUCCESSFUL;
  }
  for (const std::wstring& file : {log, xml, cData, preprocessed}) removeIfThere(file);
  return VKT_SUCCESS;
}

// ----- step 2: the generator program -------------------------------------------------------------

VKT_RESULT CXVDDItem::_genTempCFileOperation(_VKT_BUILD_CONTEXT* context, CXResRecord& record, std::wstring& out) {
  static const wchar_t* const kFunction = L"CXVDDItem::_genTempCFileOperation()";
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring id = attribute(record, L"id");
  auto fail = [&](const std::wstring& text) { return _BuildError(kFunction, text); };
  const std::wstring templateFile = commGetTemplateDirW() + L"/mmi_vdd_data_C.tmp";
  std::string text;
  if (!commReadTemplateHeaderW(templateFile, text))
    return fail(vkt::wformat(L"[%s]: [%s]: Read template file %s failed.", L"VDF", id, templateFile));
  // The kept C data is named after "file" in the output folder, so only the
  // source's presence matters here.
  std::wstring source;
  if (GetMediaFullFileName(Side::Active, id, source) != VKT_SUCCESS)
    return fail(vkt::wformat(L"[%s]: [%s]: File not found. Invalid VDF file %s.\r\n", L"VDF", id, source));
  const std::wstring out2 = outFolder(*context);
  // The kept C data lies in the folder above the generated program, which
  // includes it by its path, or by "../" and its name where the folders'
  // names hold what an #include line cannot (a double quote, a line break).
  const std::wstring kept = _KeptCDataName(out2, attribute(record, L"file"));
  std::string keptText;
  if (!ansiText(commFitIncludeLines({kept}) ? kept : L"../" + kept.substr(kept.find_last_of(L'/') + 1), keptText))
    return fail(vkt::wformat(L"[%s]: [%s]: Can't convert %s to multiByte data.\r\n", L"VDF", id, kept));
  std::wstring fileStem;
  if (!stemOf(attribute(record, L"file"), fileStem)) return fail(vkt::wformat(L"[%s]: [%s]: Invalid VDF file.", L"VDF", id));
  const std::wstring dataName = fileStem + L"_Data";
  std::string dataText;
  if (!ansiText(dataName, dataText))
    return fail(vkt::wformat(L"[%s]: [%s]: Can't convert %s to multiByte data.", L"VDF", id, dataName));
  std::string includes;
  if (const std::wstring unquotable = _UnquotableName(L"VDF", id, m_incFiles, record); !unquotable.empty())
    return fail(unquotable);
  for (const std::wstring& file : m_incFiles) {
    std::string name;
    if (!ansiText(file, name))
      return fail(vkt::wformat(L"[%s]: [%s]: Can't convert %s to multiByte data.", L"VDF", id, file));
    includes += "#include \"" + name + "\"\r\n";
  }
  const std::wstring hfile = attribute(record, L"hfile");
  std::string headerText;
  if (!ansiText(hfile, headerText))
    return fail(vkt::wformat(L"[%s]: [%s]: Can't convert %s to multiByte data.", L"VDF", id, hfile));
  // Written in the output folder, not beside the item file, where a user's
  // file of that name would be replaced and then deleted; and in a folder of
  // its own there, as a record whose file has the item file's title keeps its
  // C data under the very name the program would take beside it.
  std::wstring itemFile = GetFilePath(HasDeltaFile() ? Side::Delta : Side::Base);
  std::wstring itemStem;
  if (!stemOf(itemFile, itemStem)) return fail(vkt::wformat(L"[%s]: [%s]: Invalid xml file.", L"VDF", id));
  const std::wstring generatedFolder = out2 + L"/VDF/VddGen/";
  commCreateDirectoryW(generatedFolder);
  const std::wstring generated = generatedFolder + CXVDDItem::_FileTitle(itemFile) + L".c";
  commReplaceStringA(text, "####VKT_INCLUDE_FILE####", includes, true);
  commReplaceStringA(text, "####VKT_HEADER_FILE_PATH####", headerText, true);
  commReplaceStringA(text, "####VKT_SOURCE_FILE####", keptText, true);
  commReplaceStringA(text, "####VKT_SOURCE_DATA####", dataText, true);
  VKT_LOG(VKT_LOG_DEBUG, kFunction, L"Write Temp C file on %ws", generated);
  _WriteFile(generated, text, true);  // a failure is posted by the writer
  out = generated;
  return VKT_SUCCESS;
}

VKT_RESULT CXVDDItem::_genVDDGenOperation(_VKT_BUILD_CONTEXT* context, CXResRecord& record, std::wstring& out) {
  static const wchar_t* const kFunction = L"CXVDDItem::_genVDDGenOperation()";
  const std::wstring id = attribute(record, L"id");
  std::wstring generated;
  if (_genTempCFileOperation(context, record, generated) == VKT_ERR_UNSUCCESSFUL) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring program = plat::programDir();
  // The generator and its script are written where the program may write.
  const std::wstring work = plat::programWriteDir();
  const std::wstring generator = work + L"/VddGen.exe";

  std::wstring compiler = iniValue(L"TOOL", L"CL");
  if (compiler.empty() || compiler == L"gcc.exe") compiler = L"gcc";
  std::vector<std::wstring> arguments = {plat::toNativeSeparators(compiler)};
  for (const std::wstring& flag : commTargetCFlags()) arguments.push_back(flag);
  arguments.push_back(generated);
  arguments.push_back(program + L"/VddGen.c");
  arguments.push_back(L"-D_WIN32");
  std::vector<std::wstring> options;
  if (auto* global = dynamic_cast<CXProject*>(CXSolution::GetProject(nullptr))) global->GetCompileOptionList(options);
  for (const std::wstring& option : options) arguments.push_back(L"-D" + option);
  for (const std::wstring& path : m_incPaths)
    if (!path.empty()) arguments.push_back(L"-I" + plat::toNativeSeparators(path));
  for (const std::wstring& folder : _RecordFolders(record, {L"hpath"}, 1024)) arguments.push_back(L"-I" + folder);
  arguments.push_back(L"-o");
  arguments.push_back(generator);

  // Every stored text is one single-quoted argument the shell takes literally.
  std::wstring text = L"#!/bin/sh\ncd " + commShellQuote(_ItemFolder()) + L" || exit 1\n";
  std::wstring call;
  for (const std::wstring& argument : arguments) call += (call.empty() ? L"" : L" ") + commShellQuote(argument);
  text += call + L"\n";
  const std::wstring script = work + L"/vs.sh";
  removeIfThere(generator);
  if (!plat::writeFileAtomic(script, plat::toUtf8(text))) {
    const std::wstring message = vkt::wformat(L"[%s]: [%s]: Create file %s failed.", L"VDF", id, L"./vs.sh");
    SetBuildErrorText(message.c_str());
    VKT_LOG(VKT_LOG_DEBUG, kFunction, L"%s", message);
    return VKT_ERR_UNSUCCESSFUL;
  }
  commPrepareTargetRunner();
  const VKT_RESULT ran = _ExecuteExternalProcess({L"/bin/sh", script}, false, true);
  if (ran == VKT_ERR_USER_CANCEL) return ran;
  if (ran != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  if (!plat::isRegularFile(generator)) {
    const std::wstring message = vkt::wformat(L"[%s]: [%s]: File VddGen.exe not Found.", L"VDF", id);
    SetBuildErrorText(message.c_str());
    VKT_LOG(VKT_LOG_DEBUG, kFunction, L"%s", message);
    return VKT_ERR_UNSUCCESSFUL;
  }
  // gcc compiles and links in one call and leaves no object file behind.
  plat::removeFile(script);
  out = generated;
  return VKT_SUCCESS;
}

// ----- steps 3 and 4: the VDD file and the record .cus ---------------------------------------------

VKT_RESULT CXVDDItem::_genVDDFileOperation(_VKT_BUILD_CONTEXT* context, CXResRecord& record, std::wstring& out) {
  static const wchar_t* const kFunction = L"CXVDDItem::_genVDDFileOperation()";
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring id = attribute(record, L"id");
  std::wstring vddFile;
  _GetVddFileName(outFolder(*context), attribute(record, L"file"), vddFile);
  auto failed = [&](const std::wstring& text) { return _BuildFailed(kFunction, text); };
  if (const auto existing = plat::findExisting(vddFile))
    if (!plat::removeFile(*existing)) return failed(vkt::wformat(L"[%s]: : File lock! Delete file %s fail.\r\n", id, vddFile));
  std::vector<std::wstring> argv = commTargetCommand(plat::programWriteDir() + L"/VddGen.exe");
  argv.push_back(vddFile);
  const VKT_RESULT ran = _ExecuteExternalProcess(argv, false, true);
  if (ran == VKT_ERR_USER_CANCEL) return ran;
  if (ran != VKT_SUCCESS) {
    OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO, vkt::wformat(L":Genertate VDD fail. %ws.\r\n", joinCommand(argv)),
                  true);
    return VKT_ERR_UNSUCCESSFUL;
  }
  if (!plat::isRegularFile(vddFile))
    return failed(vkt::wformat(L"[%s]: [%s] Generate file %s failed.", L"VDF", id, vddFile));
  out = vddFile;
  return VKT_SUCCESS_REBUILT;
}

VKT_RESULT CXVDDItem::_CreateResCus(_VKT_BUILD_CONTEXT*, const std::wstring& vddFile, const std::wstring& cusFile) {
  static const wchar_t* const kFunction = L"CXVDDItem::_CreateResCus()";
  if (cusFile.empty()) {
    VKT_LOG(VKT_LOG_DEBUG, kFunction, L"[%s]: Null file name to generate cus.", L"VDF");
    return VKT_ERR_UNSUCCESSFUL;
  }
  auto posted = [&](const std::wstring& text) {
    return OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, text, true) == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL
                                                                                              : VKT_ERR_UNSUCCESSFUL;
  };
  auto report = [&](const std::wstring& text) { return _BuildError(kFunction, text); };
  std::wstring copied = vddFile;
  const std::wstring zipExe = iniValue(L"TOOL", L"ZIP_EXE");
  if (!zipExe.empty()) {
    const std::wstring zip = programFile(zipExe);
    if (!plat::isRegularFile(zip))
      return posted(vkt::wformat(L"[%s]: Cann't find zip file %s\r\n", L"VDF",
                                 plat::programDir() + L"/" + plat::toNativeSeparators(zipExe)));
    // The stored arguments split as one command line would; the VDD path stays one argument.
    std::vector<std::wstring> argv = {zip};
    for (const std::wstring& argument : plat::splitWindowsCommandLine(iniValue(L"TOOL", L"ZIP_ARGS")))
      argv.push_back(argument);
    argv.push_back(vddFile);
    const VKT_RESULT ran = _ExecuteExternalProcess(argv, false, true);
    if (ran == VKT_ERR_USER_CANCEL) return ran;
    if (ran != VKT_SUCCESS) return posted(vkt::wformat(L"[%s]: zip cmd: %s fail.\r\n", L"VDF", joinCommand(argv)));
    const std::wstring extension = iniValue(L"TOOL", L"ZIP_EXT");
    if (!extension.empty()) copied = vddFile + extension;
  }
  std::string bytes;
  const auto existing = plat::findExisting(copied);
  if (!existing) return report(vkt::wformat(L"[%s]: Open file %s failed.\r\n", L"VDF", copied));
  if (!plat::readFile(*existing, bytes))
    return report(vkt::wformat(L"[%s]: Get file size failed. File: %s\r\n", L"VDF", copied));
  if (commWriteCusToFile(cusFile, bytes.data(), bytes.size()) != VKT_SUCCESS)
    return report(vkt::wformat(L"[%s]: Write cus file %s failed.\r\n", L"VDF", cusFile));
  return VKT_SUCCESS_REBUILT;
}
