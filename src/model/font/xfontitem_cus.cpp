// CXFontItem: the font's conversion into the font binary, its "FONT" chunk,
// the clean step, the size line and the exports.
#include <cstring>

#include "libcommon/comm_files.h"
#include "libcommon/comm_ini.h"
#include "libcommon/comm_paths.h"
#include "libcommon/comm_process.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/core/comm_compile.h"
#include "model/core/xcontext_folder.h"
#include "model/font/xfontitem.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

constexpr const wchar_t* kFontCusLabel = L"Font";


// The path up to its last "." (the whole path when the name has none).
std::wstring stem(const std::wstring& path) {
  // A dot before the last slash belongs to a folder name: "/p/v1.2/font" is returned whole, while
  // "/p/v1.2/a.bmp" gives "/p/v1.2/a". The path must use "/" separators for this to work.
  const std::size_t dot = path.rfind(L'.');
  const std::size_t slash = path.rfind(L'/');
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

// Reads the record's text as hexadecimal: "18" is 24. Parsing stops at the first character that
// does not fit, and an empty text gives 0.
unsigned long hexValue(const std::wstring& text) { return std::wcstoul(text.c_str(), nullptr, 16); }

std::wstring programFolder() {
  // The separators are converted because the callers append names with "/".
  std::wstring folder;
  commGetModuleDirW(folder);
  return plat::toNativeSeparators(folder);
}

// The converter in the program folder: "Name.exe" when there is one, else "Name".
std::wstring converter(const wchar_t* name) {
  const std::wstring base = programFolder() + L"/" + name;
  if (plat::isRegularFile(plat::resolvePath(base + L".exe"))) return base + L".exe";
  return base;
}

// A folder of that name does not count as existing.
bool exists(const std::wstring& file) { return plat::isRegularFile(plat::resolvePath(file)); }

void removeIfThere(const std::wstring& file) { plat::removeFile(plat::resolvePath(file)); }

}  // namespace

std::wstring CXFontItem::CusFile(const _VKT_BUILD_CONTEXT* context) const {
  return XContextFolder(context->projectCusFolder) + L"/" + GetName() + L".cus";
}

VKT_RESULT CXFontItem::_Fail(const std::wstring& text) {
  // Returns what _BuildError returns, so callers can report a failure and leave the step in one
  // statement.
  return _BuildError(L"CXFontItem", text);
}

// ----- build -------------------------------------------------------------------------------------

VKT_RESULT CXFontItem::GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>*, int index,
                              bool force) {
  // The build has three stages: decide whether the chunk is out of date, convert the font to a
  // ".qad" file, and wrap that file in the chunk. LinkChunk is not reached when the conversion
  // fails.
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  // A disabled item counts as done; a chunk left from an earlier build is not touched here.
  if (!IsBuildEnabled()) return VKT_SUCCESS;
  const std::wstring title = _Title();
  const std::wstring cus = CusFile(context);
  if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_STATUS, cus, true) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
  VKT_RESULT result = VKT_SUCCESS;
  // A forced build skips the existence and time tests, so a missing font is then reported by the
  // conversion instead.
  bool convert = force;
  if (!force) {
    // The test looks at the font that is converted: the customize copy when
    // the global project has one.
    std::wstring font;
    if (!FontFile(Side::Active, font))
      return _Fail(vkt::wformat(L"[%s]: [%s] Can't find the fonts folder of %s.\r\n", kFontCusLabel, title, GetName()));
    // The item file counts as a source beside the font, because a change of its metrics or format
    // changes the converter's arguments even when the font itself is unchanged.
    const std::vector<std::wstring> files = {GetFilePath(Side::Active), font};
    std::wstring missing;
    if (FileIsExist(files, missing) != VKT_SUCCESS) {
      result = _Fail(vkt::wformat(L"[%s]: [%s] Can't open %s file.\r\n", kFontCusLabel, title, missing));
    } else {
      const VKT_RESULT compared = _compareRelativeFileMTime(files, cus);
      // The chunk is up to date: convert stays false and the plain success below passes without a
      // closing message.
      if (compared == VKT_SUCCESS_NOT_NEWER) {
        result = VKT_SUCCESS;
      } else if (compared == VKT_SUCCESS_NEWER) {
        result = VKT_SUCCESS_REBUILT;
        convert = true;
      } else {
        result = compared;
      }
    }
  }
  if (convert) {
    std::wstring qad;
    // LinkChunk is not given this path: it derives the same ".qad" name from the active font
    // again, so both must keep the same naming rule.
    result = _ConvertToQAD(qad);
    if (result == VKT_ERR_UNSUCCESSFUL) {
      VKT_LOG(VKT_LOG_DEBUG, L"CXFontItem::GenCus", L"[%s]: [%s] Generate QAD Failed.\r\n", kFontCusLabel, title);
    } else if (result == VKT_SUCCESS) {
      result = LinkChunk(context, cus, index);
      if (result == VKT_ERR_UNSUCCESSFUL)
        VKT_LOG(VKT_LOG_DEBUG, L"CXFontItem::GenCus", L"[%s]: [%s] Link failed.\r\n", kFontCusLabel, title);
    }
  }
  // A failed build removes the old chunk, so that a stale one is not joined into the category's
  // data. A cancel leaves it alone.
  if (result == VKT_ERR_UNSUCCESSFUL) removeIfThere(cus);
  // Tells the caller that the chunk was written anew; plain success is left for a chunk that was
  // already up to date.
  if (convert && result == VKT_SUCCESS) result = VKT_SUCCESS_REBUILT;
  if (result != VKT_SUCCESS) {
    // A rebuilt chunk is posted as information and a failure as an error; other results, such as a
    // cancel, go out as status.
    const std::uint32_t severity = result == VKT_SUCCESS_REBUILT     ? VKT_SEVERITY_INFO
                                   : result == VKT_ERR_UNSUCCESSFUL ? VKT_SEVERITY_ERROR
                                                                    : VKT_SEVERITY_STATUS;
    if (OutputMessage(VKT_MSG_BUILD, severity, GetFilePath(Side::Active) + L"\r\n", false) == VKT_ERR_USER_CANCEL)
      return VKT_ERR_USER_CANCEL;
  }
  return result;
}

VKT_RESULT CXFontItem::_ConvertToQAD(std::wstring& qad) {
  // Four kinds already have the form the binary needs and are copied; bitmap and BDF fonts, both
  // kOther, take the default branch to the external converters.
  switch (GetFileKind()) {
    case kFTG:
    case kVUX:
    case kTTF:
    case kFNT:
      return _CopyOperation(qad);
    default:
      return _QADOperation(qad);
  }
}

// FTG, VUX, TrueType and vector fonts go into the binary unchanged.
VKT_RESULT CXFontItem::_CopyOperation(std::wstring& qad) {
  const std::wstring title = _Title();
  std::wstring font;
  // The active side is used, so a customize copy is built in place of the base font.
  if (!FontFile(Side::Active, font) || !exists(font))
    return _Fail(vkt::wformat(L"[%s]: [%s] %s not exist!\r\n", kFontCusLabel, title, font));
  // The copy lies beside the font with its extension replaced: "a.ttf" gives "a.qad", the name
  // LinkChunk looks for.
  qad = stem(font) + L".qad";
  std::string bytes;
  // The steps run from left to right and stop at the first failure, so nothing is written when the
  // font cannot be read.
  if (!plat::readFile(plat::resolvePath(font), bytes) || !plat::writeFileAtomic(qad, bytes) || !exists(qad))
    return _Fail(vkt::wformat(L"[%s]: [%s] %s QAD not exist!\r\n", kFontCusLabel, title, qad));
  return VKT_SUCCESS;
}

VKT_RESULT CXFontItem::_QADOperation(std::wstring& qad) {
  const std::wstring title = _Title();
  std::wstring font;
  if (!FontFile(Side::Active, font)) return _Fail(vkt::wformat(L"[%s]: [%s] %s not exist!\r\n", kFontCusLabel, title, font));
  // Resolved before the converter gets it, and the ".qad" name is derived from the resolved path,
  // beside the font.
  font = plat::resolvePath(font);
  qad = stem(font) + L".qad";
  // The number is compared, not the text, so "1" and "01" both choose the fixed option; an empty
  // format is 0 and does not.
  const bool fixed = hexValue(plat::fromField(m_data.format, 32)) == 1;
  const VKT_RESULT cancelOrFail = VKT_ERR_UNSUCCESSFUL;
  if (Extension() == L".bdf") {
    std::vector<std::wstring> argv = {converter(L"Yarrick")};
    if (fixed) argv.push_back(L"-f");
    argv.push_back(font);
    VKT_LOG(VKT_LOG_DEBUG, L"CXFontItem::_GenBDFToQAD", L"BDF=%s, fixed=%d", font, fixed ? 1 : 0);
    if (commExecuteOutsideProgram(argv, true, VKT_WAIT_INFINITE, false) != VKT_SUCCESS) {
      // The result of _Fail is dropped here and a plain failure is returned in its place, so
      // GenCus removes the old chunk.
      _Fail(vkt::wformat(L"[%s]: [%s] Generate QAD fail!\r\n", kFontCusLabel, title));
      return cancelOrFail;
    }
    // Clears the side files beside the font after a successful run; the ".qad" file must stay for
    // LinkChunk.
    removeIfThere(stem(font) + L".wid");
    removeIfThere(stem(font) + L".map");
  } else {
    // The record holds hexadecimal texts, but the converter gets decimal numbers: width "10" and
    // height "18" give "16x24".
    const std::wstring dimension = vkt::wformat(L"%dx%d", static_cast<int>(hexValue(plat::fromField(m_data.width, 32))),
                                                static_cast<int>(hexValue(plat::fromField(m_data.height, 32))));
    // The row stays hexadecimal text and is extended to a character code: row "4E" starts at
    // "4E00".
    const std::wstring start = plat::fromField(m_data.row_start, 32) + L"00";
    if (!exists(font)) return _Fail(vkt::wformat(L"[%s]: [%s] %s not exist!\r\n", kFontCusLabel, title, font));
    std::vector<std::wstring> argv = {converter(L"Ulvane"), font};
    if (fixed) argv.push_back(L"-f");
    // The font comes right after the program name and the options follow, for example: font, -f,
    // -d 16x24, -s 4E00.
    argv.insert(argv.end(), {L"-d", dimension, L"-s", start});
    VKT_LOG(VKT_LOG_DEBUG, L"CXFontItem::_GenQAD", L"BMPFile=%s, bIsFixed =%d, wzDiemension=%s", font, fixed ? 1 : 0,
            dimension);
    if (commExecuteOutsideProgram(argv, true, VKT_WAIT_INFINITE, false) != VKT_SUCCESS) {
      _Fail(vkt::wformat(L"[%s]: [%s] Generate QAD fail!\r\n", kFontCusLabel, title));
      return cancelOrFail;
    }
    // Compression is optional and reports success on all its paths, so the result is not tested;
    // the check for the ".qad" file below also covers what the console leaves behind.
    _QADCompression(qad);
    // The suffix is added to the full name, so for "a.bmp" this removes "a.bmp.bmp" and not the
    // source font.
    removeIfThere(font + L".bmp");
    removeIfThere(font + L".txt");
  }
  // A converter can end with success and still write no file, so the output itself is checked
  // before LinkChunk needs it.
  if (!exists(qad)) return _Fail(vkt::wformat(L"[%s]: [%s] %s QAD not exist!\r\n", kFontCusLabel, title, qad));
  return VKT_SUCCESS;
}

VKT_RESULT CXFontItem::_QADCompression(const std::wstring& qad) {
  std::wstring condition, limit, console;
  if (ReadIniValue(nullptr, L"COMPRESS", L"FONT_CO", condition) != VKT_SUCCESS) condition.clear();
  // Without a condition in the INI file, or when its compile option does not hold, the binary
  // stays uncompressed.
  if (condition.empty() || !commCheckCompileOptions({condition})) return VKT_SUCCESS;
  if (ReadIniValue(nullptr, L"COMPRESS", L"QAD_SIZE_LIMIT", limit) != VKT_SUCCESS) limit.clear();
  const std::uint64_t size = plat::fileSize(plat::resolvePath(qad)).value_or(0);
  // A file of exactly the limit is compressed: with "4096", 4095 bytes return here and 4096 go on.
  // A missing limit parses as 0 and excludes no file.
  if (size < std::wcstoull(limit.c_str(), nullptr, 10)) return VKT_SUCCESS;
  if (ReadIniValue(nullptr, L"COMPRESS", L"FONT_CONSOLE", console) != VKT_SUCCESS) console.clear();
  const std::wstring folder = programFolder();
  std::wstring path;
  // Falls back to the configured text, so that the warning below can show what was looked for.
  if (console.empty() || !commMakeAbsolutePathW(folder, console, path, 260)) path = console;
  if (console.empty() || !commIsFileExistW(path)) {
    OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO,
                  vkt::wformat(L"[Warning]: Can not find font compress file console (%s)\r\n", path), true);
    return VKT_SUCCESS;
  }
  path = plat::toNativeSeparators(path);
  // The script changes to the console's own folder before running it. For a console directly under
  // the root this text is empty, and the line below uses "/" instead.
  const std::wstring consoleFolder = path.substr(0, path.rfind(L'/'));
  const std::wstring script = folder + L"/font_compres.sh";
  // Every path is one quoted word, so no name can change what the line does.
  const std::wstring line = L"cd " + commShellQuote(consoleFolder.empty() ? L"/" : consoleFolder) + L" && " +
                            commShellQuote(path) + L" " + commShellQuote(qad);
  // The script runs only if it could be written. Either failure gives the same warning, not an
  // error, and the build goes on with the ".qad" file as it is.
  if (!_WriteFile(script, plat::toUtf8(line), true) ||
      commExecuteExternalProcess({L"/bin/sh", script}, true, VKT_WAIT_INFINITE, false) != VKT_SUCCESS)
    OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO,
                  vkt::wformat(L"[Warning]: Compress qad file failed. (Batch file: %s)\r\n", script), true);
  return VKT_SUCCESS;
}

VKT_RESULT CXFontItem::LinkChunk(_VKT_BUILD_CONTEXT*, const std::wstring& cusFile, int index) {
  const std::wstring title = _Title();
  if (cusFile.empty()) return _Fail(vkt::wformat(L"[%s]: [%s] Null file name for link.", kFontCusLabel, title));
  std::wstring font;
  if (!FontFile(Side::Active, font)) return _Fail(vkt::wformat(L"[%s]: [%s] Can't open %s file.", kFontCusLabel, title, font));
  // Must give the name that _CopyOperation and _QADOperation write, since the path is not handed
  // over.
  const std::wstring qad = plat::resolvePath(stem(font) + L".qad");
  std::string data;
  if (!exists(qad)) return _Fail(vkt::wformat(L"[%s]: [%s] Can't open %s file.", kFontCusLabel, title, qad));
  if (!plat::readFile(qad, data)) return _Fail(vkt::wformat(L"[%s]: [%s] Can't read %s file.", kFontCusLabel, title, qad));
  std::string chunk = "FONT";
  // Counts the two words and the data, but not the tag or the length field itself: 100 bytes of
  // data give a length of 104 in a chunk of 112 bytes.
  const std::uint32_t length = static_cast<std::uint32_t>(data.size() + 4);
  // The first word is the item's place in the category and must fit in 16 bits; the second is
  // zero.
  const std::uint16_t words[2] = {static_cast<std::uint16_t>(index), 0};
  // The number is appended as it lies in memory, so the chunk has the byte order of the building
  // machine.
  chunk.append(reinterpret_cast<const char*>(&length), 4);
  chunk.append(reinterpret_cast<const char*>(words), 4);
  chunk += data;
  const VKT_RESULT written = commWriteCusToFile(cusFile, chunk.data(), chunk.size());
  if (written == VKT_ERR_UNSUCCESSFUL)
    return _Fail(vkt::wformat(L"[%s]: [%s] Can't write file %s", kFontCusLabel, title, cusFile));
  // The ".qad" file is an intermediate and goes once the chunk is written; when writing fails it
  // stays beside the font.
  removeIfThere(qad);
  return written;
}

VKT_RESULT CXFontItem::CleanCus(_VKT_BUILD_CONTEXT* context) {
  // An item disabled in TW3 mode keeps its chunk, just as GenCus does not write one for it.
  if (context && IsBuildEnabled()) removeIfThere(CusFile(context));
  // The encrypted font (".enc") beside the font is the user's, not a build
  // output: the clean leaves it.
  std::wstring font;
  // The result tells whether the font's path can be formed, not whether the font exists or a chunk
  // was removed.
  return FontFile(Side::Base, font) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXFontItem::GenReportCusSize(std::ostream& stream, const std::wstring& cusFolder) {
  return _ReportItemCusSize(stream, cusFolder, "font");
}

// ----- exports --------------------------------------------------------------------------------------

bool CXFontItem::_ExportPair(const std::wstring& exportFolder, std::wstring& from, std::wstring& to) const {
  std::wstring fonts;
  if (!FontsFolder(Side::Active, fonts)) return false;
  // The same relative path is applied to both roots, so the export keeps the font's subfolder and
  // the item file's path stays right there.
  const std::wstring relative = plat::fromField(m_data.Path, 1024) + L"\\" + plat::fromField(m_data.FRFile, 256);
  // "_Res" is joined to the export folder's name without a separator: "/out/Proj" gives
  // "/out/Proj_Res/fonts".
  return commMakeAbsolutePathW(fonts, relative, from, kCommPathChars) &&
         commMakeAbsolutePathW(plat::toNativeSeparators(exportFolder) + L"_Res/fonts", relative, to, kCommPathChars);
}

VKT_RESULT CXFontItem::_SaveActive(const std::wstring& target, const std::wstring& exportFolder) {
  if (OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_STATUS, m_baseFile, true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  std::wstring from, to;
  // When both paths resolve to the same file there is nothing to copy, and the step is skipped
  // instead of writing the font over itself.
  if (_ExportPair(exportFolder, from, to) && plat::resolvePath(from) != plat::resolvePath(to)) {
    commCreateDirectoryW(to);
    std::string bytes;
    if (!plat::readFile(plat::resolvePath(from), bytes) || !plat::writeFileAtomic(to, bytes)) {
      OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
                    vkt::wformat(L"[%s]: [%s] Can't copy %s to %s.\r\n", kFontCusLabel, _Title(), from, to), false);
      return VKT_ERR_UNSUCCESSFUL;
    }
  }
  // The item file is written after the font, so a failed copy returns before an item that names a
  // missing font is exported.
  return _WriteFile(target, BuildFileText(false), true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXFontItem::ExportTranlationVersion(const std::wstring& exportFolder, const std::wstring& argument) {
  std::wstring title = _Title();
  // Unlike the fonts, the item file goes inside the export folder: "/out/Proj" gives
  // "/out/Proj/project/font/<title>.xml".
  const std::wstring target = plat::toNativeSeparators(exportFolder) + L"/project/font/" + title + L".xml";
  commCreateDirectoryW(target);
  return _SaveTranslationVersion(target, exportFolder, argument);
}

VKT_RESULT CXFontItem::_SaveTranslationVersion(const std::wstring& target, const std::wstring& exportFolder,
                                               const std::wstring&) {
  if (OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_STATUS, m_baseFile, true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  std::wstring from, to;
  if (!_ExportPair(exportFolder, from, to)) return VKT_ERR_UNSUCCESSFUL;
  // The translation version takes the encrypted font in place of the plain one: for "a.ttf" the
  // file "a.enc" beside it is copied. The item file still names the original font.
  from = stem(from) + L".enc";
  to = stem(to) + L".enc";
  std::string bytes;
  // Without its encrypted font the translation version of the item is not
  // complete: say which file is missing and fail.
  if (!plat::readFile(plat::resolvePath(from), bytes)) {
    OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR,
                  vkt::wformat(L"[Font]: [%s] %s not exist!\r\n", _Title(), from), false);
    return VKT_ERR_UNSUCCESSFUL;
  }
  commCreateDirectoryW(to);
  // The source has been read before this test, so a missing ".enc" file is reported even when the
  // export goes to the same place; just the write is skipped then.
  if (plat::resolvePath(from) != plat::resolvePath(to) && !plat::writeFileAtomic(to, bytes)) {
    OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
                  vkt::wformat(L"[%s]: [%s] Can't copy %s to %s.\r\n", kFontCusLabel, _Title(), from, to), false);
    return VKT_ERR_UNSUCCESSFUL;
  }
  return _WriteFile(target, BuildFileText(false), true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXFontItem::ExportTW3Delta(const std::wstring&) {
  // A font adds nothing to the delta: the status message gives the user the chance to cancel, and
  // no file is written.
  if (OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_STATUS, m_baseFile, true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  return VKT_SUCCESS;
}
