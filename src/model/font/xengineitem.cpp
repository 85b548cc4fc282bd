// CXEngineItem: generated programs, their scripts, the array pieces and the
// item data file.
#include "model/font/xengineitem.h"

#include "libcommon/comm_bytes.h"
#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/comm_process.h"
#include "libcommon/commlog.h"
#include "libcommon/vkt_ini.h"
#include "libcommon/wformat.h"
#include "model/core/c_source_text.h"
#include "model/core/xcontext_folder.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// Marks a placeholder in both the data list and the piece list, where it stands in place of a
// path.
constexpr const wchar_t* kNull = L"NULL";

}  // namespace

CXEngineItem::CXEngineItem(std::uint32_t cateType, const XEngineKind& kind, const wchar_t* fullName,
                           _VKT_FILE_CONTEXT* parentContext)
    : CXItemListItem(cateType, fullName, parentContext), m_kind(kind) {}

CXEngineItem::~CXEngineItem() = default;

VKT_RESULT CXEngineItem::_Fail(const std::wstring& text) {
  return _BuildError(L"CXEngineItem", text);
}

std::wstring CXEngineItem::ItemDataFile(const _VKT_BUILD_CONTEXT* context) const {
  return XContextFolder(context->projectCusFolder) + L"/" + GetName() + L".bin";
}

std::wstring CXEngineItem::WorkFolder(const _VKT_BUILD_CONTEXT* context) const {
  return XContextFolder(context->projectCusFolder) + L"/" + GetName() + L"/";
}

bool CXEngineItem::SourceFolder(std::wstring& folder) {
  CXResBase* global = CXSolution::GetProject(nullptr);
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  if (!global || !context) return false;
  const std::wstring base = plat::toNativeSeparators(plat::fromField(context->baseFolder, 1024));
  return commMakeAbsolutePathW(base, global->GetRelativeFolder(Side::Base), folder, kCommPathChars);
}

// Builds folder, folder word, item path and source name into one path. With folder /p/res, word
// "ime", path "v1" and source "a.c" the text is /p/res/ime/v1/a.c before resolvePath. Paths are
// appended to `out` without clearing it, and a false answer leaves it as it was.
bool CXEngineItem::_GetSourceFileList(std::vector<std::wstring>& out) {
  std::wstring folder;
  if (!SourceFolder(folder)) return false;
  std::wstring below = std::wstring(L"/") + FolderWord() + L"/";
  if (const std::wstring path = plat::toNativeSeparators(SourcePath()); !path.empty()) below += path + L"/";
  for (const std::wstring& source : m_sources)
    out.push_back(plat::resolvePath(folder + below + plat::toNativeSeparators(source)));
  return true;
}

void CXEngineItem::ListNamedFiles(bool base, bool, std::vector<XNamedFile>& out) {
  std::vector<std::wstring> files;
  if (!base || !_GetSourceFileList(files)) return;
  for (const std::wstring& file : files) out.push_back({{}, file});
}

bool CXEngineItem::_GetDataListOfSource(const std::wstring& source, std::vector<std::wstring>& out) const {
  const auto it = m_dataMap.find(source);
  if (it == m_dataMap.end()) return false;
  out.insert(out.end(), it->second.begin(), it->second.end());
  return true;
}

std::size_t CXEngineItem::_GetAllDataList(std::vector<std::wstring>& out) const {
  for (const auto& [source, arrays] : m_dataMap) out.insert(out.end(), arrays.begin(), arrays.end());
  return out.size();
}

// The position in this list becomes the index word in the data file. With sources b.c (X, NULL)
// and a.c (Y) the list is X, NULL, Y with indexes 0, 1, 2, whereas key order would put Y first. A
// source without a map entry adds nothing.
std::vector<std::wstring> CXEngineItem::DataList() const {
  std::vector<std::wstring> list;
  for (const std::wstring& source : m_sources) _GetDataListOfSource(source, list);
  return list;
}

// ----- GenCus ---------------------------------------------------------------------------------------

VKT_RESULT CXEngineItem::GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* selection) {
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring name = GetName();
  const std::wstring dataFile = ItemDataFile(context);
  const std::wstring work = WorkFolder(context);
  commCreateDirectoryW(work);
  std::vector<std::wstring> sources;
  _GetSourceFileList(sources);

  // Selection entries read "name:flag". The first entry whose name matches decides, and one
  // character after the first colon counts: for item "pinyin", "pinyin:N" gives N. An item that is
  // not listed keeps Y, and a flag other than N acts like Y.
  std::wstring flag = L"Y";
  if (ReadsSelection() && selection) {
    for (const std::wstring& entry : *selection) {
      const std::size_t colon = entry.find(L':');
      if (colon == std::wstring::npos) continue;
      if (entry.substr(0, colon) == name) {
        flag = entry.substr(colon + 1, 1);
        break;
      }
    }
    if (flag == L"N") sources.clear();
  }

  // The item file is compared too, so that a change of its array names or their order makes the
  // data file out of date even when no C source changed.
  std::vector<std::wstring> related = {GetFilePath(Side::Active)};
  bool missing = false;
  for (const std::wstring& source : sources) {
    if (commIsFileExistW(source)) {
      related.push_back(source);
      continue;
    }
    missing = true;
    if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO,
                      vkt::wformat(L"[%s]:  Cannot find resource file %s\r\n", name, source), true) ==
        VKT_ERR_USER_CANCEL)
      return VKT_ERR_USER_CANCEL;
  }
  if (_compareRelativeFileMTime(related, dataFile) == VKT_SUCCESS_NOT_NEWER) return VKT_SUCCESS_NOT_NEWER;
  // A project may ship built engine data without the vendor's sources.
  if (missing && plat::findExisting(dataFile)) return VKT_SUCCESS_NOT_NEWER;

  std::vector<std::wstring> dataList = DataList();
  // Empty sources here mean a deselected item, an unknown source folder or an empty source list.
  // For kinds that read the selection the list is dropped, so _GenDataBin does not look for pieces
  // that may not exist.
  if (ReadsSelection() && sources.empty()) dataList.clear();
  std::vector<std::wstring> pieces;
  const VKT_RESULT r = _GenDataBin(sources, dataList, work, pieces);
  if (r != VKT_SUCCESS) return r;
  // A deselected item ends here, so an existing data file is left as it is rather than replaced by
  // an empty one.
  if (flag == L"N") return VKT_SUCCESS;
  return _MergeDataBin(dataFile, pieces);
}

// Works in two passes: the first checks the names, so a bad one fails before a program is written;
// the second makes or reuses the pieces. `pieces` runs parallel to `dataList`, NULL entries
// included, because the merge takes indexes from positions. On failure or cancel it holds just the
// entries done so far.
VKT_RESULT CXEngineItem::_GenDataBin(const std::vector<std::wstring>& sources, const std::vector<std::wstring>& dataList,
                                     const std::wstring& work, std::vector<std::wstring>& pieces) {
  const std::wstring label = KindLabel();
  const std::wstring name = GetName();
  // Names reach the generated C and script only as identifiers.
  for (const std::wstring& array : dataList)
    if (array != kNull && !XIsCIdentifier(array))
      return _Fail(vkt::wformat(L"[%s][%s] Invalid data array name %s\r\n", label, name, array));

  for (std::size_t i = 0; i < dataList.size(); ++i) {
    const std::wstring& array = dataList[i];
    if (array == kNull) {
      pieces.push_back(kNull);
      continue;
    }
    const std::wstring piece = work + array + L".bin";
    // A piece that is no older than the sources is reused, and without sources the existing piece
    // is taken as it is. The item file plays no part here: after a mere reordering of arrays the
    // pieces stay and _MergeDataBin renumbers them.
    if (!sources.empty() && _compareRelativeFileMTime(sources, piece) != VKT_SUCCESS_NOT_NEWER) {
      const std::wstring program = work + L"xiGenBin_" + array + L".c";
      if (!plat::writeFileAtomic(program, _ProgramText(sources, array, static_cast<int>(i))))
        return _Fail(vkt::wformat(L"[%s][%s] Cannot create xiGenBin_%s.c for %s\r\n", label, name, array, array));
      const std::wstring script = work + L"xiGenBin_" + array + L".sh";
      if (!plat::writeFileAtomic(script, _ScriptText(work, sources, array)))
        return _Fail(vkt::wformat(L"[%s][%s] Cannot create xiGenBin.bat for %s\r\n", label, name, array));
      CommProcessOptions options;
      // The script expands this variable without quotes, so an empty runner disappears from the
      // command line and one made of several words is split into them.
      options.environment = {{L"VKT_TARGET_RUNNER", commTargetRunner()}};
      if (commExecuteExternalProcess({L"/bin/sh", script}, true, VKT_WAIT_INFINITE, false, options) != VKT_SUCCESS)
        return _Fail(vkt::wformat(L"[%s][%s] Cannot create xiGenBin.exe for %s\r\n", label, name, array));
    }
    // This check also covers the skipped build: with no sources there is no program to make the
    // piece, so it must be left from an earlier run.
    if (!plat::isRegularFile(plat::resolvePath(piece)))
      return _Fail(vkt::wformat(L"[%s][%s] Cannot create %s.bin for %s\r\n", label, name, array, array));
    pieces.push_back(piece);
    if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO, vkt::wformat(L"[%s]:  Generate file %s\r\n", name, piece),
                      true) == VKT_ERR_USER_CANCEL)
      return VKT_ERR_USER_CANCEL;
  }
  return VKT_SUCCESS;
}

// The array name serves both as a C expression and as the piece's file name. sizeof needs the
// array's full definition, so the sources must be compiled in one unit with main. The fields are
// written one by one, which keeps padding out: a 100-byte array gives 2 + 4 + 100 = 106 bytes.
std::string CXEngineItem::_ProgramText(const std::vector<std::wstring>& sources, const std::wstring& array,
                                       int index) const {
  const std::string a = plat::toUtf8(array);
  std::string text;
  // _ScriptText makes the same test on the same list. The two must agree, or the sources would be
  // compiled in twice or not at all.
  if (commFitIncludeLines(sources)) {
    text = "#include <stdio.h>\n#include <string.h>\n";
    for (const std::wstring& source : sources) text += "#include \"" + plat::toUtf8(source) + "\"\n";
  } else {
    text =
        "/* The item's sources come before this text: the script names them to the\n"
        "   compiler, after <stdio.h> and <string.h>. */\n"
        "#include <stdio.h>\n#include <string.h>\n";
  }
  text += "\n#define u8 unsigned char\n#define u16 unsigned short\n#define u32 unsigned int\n\nint main()\n{\n\tu8 *p = (u8*) " + a;
  text += ";\n\tu16 u16Index = " + std::to_string(index);
  text += ";\n\tu8 u8Terminal = 0x00;\n\tu8 u8SizeName = strlen(\"" + a;
  text += "\") + 1;\n\tu32 u32SizeData = sizeof(" + a;
  text += ");\n\tFILE *f = NULL;\n\n\tf = fopen(\"" + a;
  if (ProgramFailCode() == 1) {
    text +=
        ".bin\", \"w+b\");\n\tif (f == NULL)\n\t{\n\t\treturn 1;\n\n\t}\n\tfwrite(&u16Index, sizeof(u16), 1, f); //write "
        "array index\n\tfwrite(&u32SizeData, sizeof(u32), 1, f); //write size of array data\n\tfwrite(p, sizeof(u8), "
        "u32SizeData, f); //write array data\n\n\tfclose(f);\n\t\n\treturn 0;\n}\n";
  } else {
    text +=
        ".bin\", \"w+b\");\n\tif (f == NULL)\n\t{\n\t\treturn 3;\n\t}\n\t\n\tfwrite(&u16Index, sizeof(u16), 1, f); //write "
        "array index\n\tfwrite(&u32SizeData, sizeof(u32), 1, f); //write size of array data\n\tfwrite(p, sizeof(u8), "
        "u32SizeData, f); //write array data\n\n\tfclose(f);\n\n\treturn 0;\n}\n";
  }
  return text;
}

std::string CXEngineItem::_ScriptText(const std::wstring& work, const std::vector<std::wstring>& sources,
                                      const std::wstring& array) const {
  const std::wstring program = plat::programDir();
  const std::wstring compiler = vkt::readVktIni(L"COMPILER", L"GNU", 32);
  const bool gnu = compiler != L"0";
  const std::wstring source = work + L"xiGenBin_" + array + L".c";
  const std::wstring exe = work + L"xiGenBin_" + array + L".exe";
  std::wstring flags;
  for (const std::wstring& flag : commTargetCFlags()) flags += L" " + flag;
  // Sources whose paths an #include line cannot name go to the compiler as
  // arguments instead, after the headers the program's text starts with.
  if (!commFitIncludeLines(sources)) {
    std::vector<std::wstring> included = {L"stdio.h", L"string.h"};
    included.insert(included.end(), sources.begin(), sources.end());
    for (const std::wstring& argument : commIncludeArguments(included)) flags += L" " + commShellQuote(argument);
  }
  std::wstring text = L"#!/bin/sh\n" + commToolchainSetupLines(gnu);
  text += L"cd " + commShellQuote(program) + L" || exit 1\n";
  text += L"gcc" + flags + L" " + commShellQuote(source) + L" -o " + commShellQuote(exe) + L"\n";
  // $? must be read right after gcc, before another command replaces it. A failed compile then
  // ends the script with gcc's own code, and an old program is not run.
  text += L"code=$?\n[ \"$code\" -eq 0 ] || exit \"$code\"\n";
  text += L"cd " + commShellQuote(work) + L" || exit 1\n";
  // The program writes its piece into the current folder; the piece's name
  // as argument serves stand-in programs that are told where to write.
  text += L"$VKT_TARGET_RUNNER " + commShellQuote(exe) + L" " + commShellQuote(array + L".bin") + L"\n";
  text += L"exit $?\n";
  return plat::toUtf8(text);
}

// ----- merge and clean ---------------------------------------------------------------------------------

VKT_RESULT CXEngineItem::_MergeDataBin(const std::wstring& file, const std::vector<std::wstring>& pieces) {
  const std::wstring label = KindLabel();
  const std::wstring name = GetName();
  std::string data;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    if (pieces[k] == kNull) {
      // A placeholder still takes an index: at k = 3 its bytes are 03 00, followed by four zeros
      // for size 0.
      commAppendLe16(data, static_cast<std::uint32_t>(k));
      data.append(4, '\0');
      continue;
    }
    std::string bytes;
    // At least two bytes are needed because the index word is overwritten in place below.
    if (!plat::readFile(plat::resolvePath(pieces[k]), bytes) || bytes.size() < 2)
      return _Fail(vkt::wformat(L"[%s][%s] Cannot read %s\r\n", label, name, pieces[k]));
    // The index word is the entry's position now: a piece kept from a build
    // with another order carries its old one.
    bytes[0] = static_cast<char>(k & 0xFF);
    bytes[1] = static_cast<char>((k >> 8) & 0xFF);
    data += bytes;
  }
  // The data is gathered in memory first, so an unreadable piece fails before the old data file is
  // touched.
  if (!plat::writeFileAtomic(file, data))
    return _Fail(vkt::wformat(L"[%s][%s] Cannot create %s\r\n", label, name, file));
  if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO, vkt::wformat(L"[%s]:  Generate file %s\r\n", name, file),
                    true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  return VKT_SUCCESS;
}

// File names come from the current DataList, so clean before arrays are dropped from the item;
// files of names no longer listed stay. A null context counts as success.
VKT_RESULT CXEngineItem::CleanCus(_VKT_BUILD_CONTEXT* context) {
  if (!context) return VKT_SUCCESS;
  const std::wstring work = WorkFolder(context);
  for (const std::wstring& array : DataList()) {
    // Same name rule as in _GenDataBin: other names have no generated files, and one such as ../x
    // would point outside the work folder.
    if (array == kNull || !XIsCIdentifier(array)) continue;
    for (const std::wstring& file : {work + L"xiGenBin_" + array + L".sh", work + L"xiGenBin_" + array + L".c",
                                     work + L"xiGenBin_" + array + L".exe", work + array + L".bin"})
      plat::removeFile(plat::resolvePath(file));
  }
  plat::removeFile(plat::resolvePath(ItemDataFile(context)));
  return VKT_SUCCESS;
}
