// CXProject: the object, its project-setting INI file, the accessors of the
// relative texts it stores, the global-project interface and the MRes label
// table.
#include "model/solution/xproject.h"

#include <cstring>
#include <vector>

#include "libcommon/client_state.h"
#include "libcommon/comm_folder_of.h"
#include "libcommon/comm_paths.h"
#include "libcommon/comm_text.h"
#include "libcommon/str_util.h"
#include "libcommon/vkt_ini.h"
#include "libcommon/wformat.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// Ini_getString takes the size by pointer, so iniValue gives it a fresh local copy for each read
// instead of this constant.
constexpr std::uint32_t kIniValueChars = 1024;

// A failed read and a key with no text both come back as empty text, so callers cannot tell them
// apart; they take empty as "not set" and choose their own default.
std::wstring iniValue(const std::wstring& file, const wchar_t* section, const wchar_t* key) {
  std::wstring value;
  std::uint32_t size = kIniValueChars;
  if (!Ini_getString(file, section, key, value, &size)) value.clear();
  return value;
}

// The text before the n-th "." of the version (n = 0 major, 1 minor).
std::wstring versionPart(std::wstring_view version, int index) {
  std::wstring part;
  commTextPart(version, L'.', index, part);
  return part;
}

}  // namespace

CXProject::CXProject(std::int32_t kind, const wchar_t* fullName, _VKT_FILE_CONTEXT* solutionContext)
    : CXResBase(VKT_LEVEL_PROJECT, 0, fullName, nullptr, kind) {
  // The project resolves its texts against its own folders and hands its
  // own context to the categories it creates.
  SetParentContext(m_context.get());
  SetSolutionContext(solutionContext);
  // A project starts with the version this program writes, split into major and minor text at the
  // first ".".
  m_baseVersion.major = versionPart(VKT_PROJECT_FILE_VERSION, 0);
  m_baseVersion.minor = versionPart(VKT_PROJECT_FILE_VERSION, 1);
}

CXProject::~CXProject() {
  SetBuildErrorText(nullptr);
  // The slots are only set to null; no category is deleted through them here.
  for (CXCategory*& category : m_categories) category = nullptr;
}

// ----- project-setting file ------------------------------------------------------------------

void CXProject::clearSettingsFromFile() {
  // Only the section name, the two file texts and the option tables are reset. The compiler
  // switch, header list, alignment and row padding keep the values they had before the failed
  // load.
  m_sectionName = L"default_section";
  m_coFile.clear();
  m_coReadme.clear();
  m_definedOptions.clear();
  m_optionComments.clear();
}

// Reads two INI files: the project's setting file and the program's own. The program's SWITCH
// decides where compiler options come from: "1" takes the header list named there, anything else
// takes the project's RTE_FILE. Fields are set as the reading goes on, so an early failure return
// leaves the later ones at their former values.
VKT_RESULT CXProject::_LoadxBaseProjectSetting(const std::wstring& file) {
  if (file.empty() || !plat::isRegularFile(file)) {
    clearSettingsFromFile();
    OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR,
                  plat::cutUtf16(vkt::wformat(L" Load project setting file %s fail.\r\n", file), 16383), false);
    return VKT_ERR_UNSUCCESSFUL;
  }
  m_sectionName = iniValue(file, L"SECTION", L"NAME");
  if (m_sectionName.empty()) m_sectionName = L"default_section";

  m_coSwitch = false;
  const std::wstring programIni = vkt::vktIniPath();
  if (iniValue(programIni, L"COMPILER_OPTION", L"SWITCH") == L"1") {
    m_coSwitch = true;
    // The list is rebuilt only with the switch on; with it off an earlier list stays, so
    // m_coSwitch tells whether the list counts.
    m_coHeaderFiles.clear();
    std::vector<std::wstring> pieces;
    commSplitStringW(iniValue(programIni, L"COMPILER_OPTION", L"FILE"), pieces, L";");
    for (const std::wstring& piece : pieces) {
      std::wstring absolute;
      // Header names are relative to the program folder, unlike the RTE files below, which are
      // relative to the setting file. A name that cannot be joined is tried as it stands.
      if (!commMakeAbsolutePathW(plat::programDir(), piece, absolute, 512)) absolute = piece;
      if (plat::isRegularFile(absolute)) {
        m_coHeaderFiles.push_back(absolute);
      } else {
        // A missing header is reported and left out, and the load goes on, even in stop-on-error
        // mode.
        OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_INFO,
                      plat::cutUtf16(vkt::wformat(L"[Warning]: Can not find compiler option header file (%s)\r\n",
                                                  absolute),
                                     16383),
                      false);
      }
    }
  } else {
    const std::wstring rte = iniValue(file, L"COMPILE_OPTION", L"RTE_FILE");
    if (rte.empty()) {
      m_coFile.clear();
    } else {
      std::wstring absolute;
      if (!commMakeAbsolutePathW(commFolderOfW(file), rte, absolute, kCommPathChars)) absolute.clear();
      // Stop-on-error mode ends the load here, before the readme, alignment and padding are read.
      // Otherwise the path is kept although no file is there, so a filled m_coFile does not prove
      // that the file exists.
      if (!plat::isRegularFile(absolute) && Client_isStopOnError()) return VKT_ERR_UNSUCCESSFUL;
      m_coFile = absolute;
    }
  }
  const std::wstring readme = iniValue(file, L"COMPILE_OPTION", L"RTE_README");
  if (readme.empty()) {
    m_coReadme.clear();
  } else {
    std::wstring absolute;
    if (!commMakeAbsolutePathW(commFolderOfW(file), readme, absolute, kCommPathChars)) absolute.clear();
    if (!plat::isRegularFile(absolute) && Client_isStopOnError()) return VKT_ERR_UNSUCCESSFUL;
    m_coReadme = absolute;
  }
  // Only the text "8" gives 8; a missing key, "4" or "16" all give 4.
  m_cusAlignment = iniValue(file, L"CUS_ALIGNMENT", L"SIZE") == L"8" ? 8 : 4;
  const std::wstring padding = iniValue(file, L"CUS_ALIGNMENT", L"IMAGE_ROW_PADDING");
  // Any text except "0" turns padding on, so "1" does, and so does "no"; a missing key leaves it
  // off.
  m_imageRowPadding = !padding.empty() && padding != L"0";
  return VKT_SUCCESS;
}

// The customize counterpart of _LoadxBaseProjectSetting is quieter: a missing setting file posts
// no message, the program's INI is not asked, and stop-on-error plays no part.
VKT_RESULT CXProject::_LoadxDeltaProjectSetting(const std::wstring& file) {
  if (file.empty() || !plat::isRegularFile(file)) {
    clearSettingsFromFile();
    return VKT_ERR_UNSUCCESSFUL;
  }
  m_sectionName = iniValue(file, L"SECTION", L"NAME");
  if (m_sectionName.empty()) m_sectionName = L"default_section";
  // Gives the absolute path only when the file exists. A missing key, a path that cannot be joined
  // and a missing file all give empty text, where the base load may keep the path of a missing
  // file.
  auto existing = [&](const wchar_t* key) {
    const std::wstring value = iniValue(file, L"COMPILE_OPTION", key);
    std::wstring absolute;
    if (value.empty() || !commMakeAbsolutePathW(commFolderOfW(file), value, absolute, kCommPathChars) ||
        !plat::isRegularFile(absolute))
      return std::wstring();
    return absolute;
  };
  m_coFile = existing(L"RTE_FILE");
  m_coReadme = existing(L"RTE_README");
  m_cusAlignment = iniValue(file, L"CUS_ALIGNMENT", L"SIZE") == L"8" ? 8 : 4;
  const std::wstring padding = iniValue(file, L"CUS_ALIGNMENT", L"IMAGE_ROW_PADDING");
  m_imageRowPadding = !padding.empty() && padding != L"0";
  return VKT_SUCCESS;
}

// ----- folders and stored relative texts ----------------------------------------------------------

std::wstring CXProject::GetProjectFolder() const {
  // The stored relative texts are read and written against this folder, so a text stored while the
  // project had no customize file resolves differently once it has one, if the two sides' folders
  // differ.
  return GetContextFolder(HasDeltaFile() ? Side::Delta : Side::Base);
}

std::wstring CXProject::GetSolutionFolder() const {
  CXResBase* root = const_cast<CXProject*>(this)->GetRoot();
  // A project outside a solution tree can be its own root or sit under another kind of root; it
  // then falls through to the folder in its solution context, or to empty text without one.
  if (root && root != this && root->GetLevel() == VKT_LEVEL_SOLUTION &&
      !root->GetContextFolder(Side::Active).empty()) {
    const std::wstring folder = root->GetContextFolder(Side::Active);
    const std::wstring relative = root->GetRelativeFolder(Side::Active);
    std::wstring joined;
    // Without a relative part, or when the join fails, the root's context folder itself is the
    // answer.
    if (!relative.empty() && commMakeAbsolutePathW(folder, relative, joined, kCommPathChars)) return joined;
    return folder;
  }
  return m_solutionContext ? plat::fromField(m_solutionContext->baseFolder, 1024) : std::wstring();
}

// Never fails: a text that cannot be joined comes back as stored. The path getters built on it
// therefore answer VKT_SUCCESS even then.
std::wstring CXProject::resolveText(const std::wstring& folder, const std::wstring& text) const {
  std::wstring out;
  if (!commMakeAbsolutePathW(folder, text, out, kCommPathChars)) return text;
  return out;
}

// The relative path is made in a local first, so a failure leaves the stored text as it was.
VKT_RESULT CXProject::storeText(const std::wstring& folder, const std::wstring& path, std::wstring& text) {
  std::wstring relative;
  if (!commMakeRelativePathW(folder, path, relative, kCommPathChars)) return VKT_ERR_UNSUCCESSFUL;
  text = relative;
  return VKT_SUCCESS;
}

VKT_RESULT CXProject::GetOutCUSPath(std::wstring& out) const {
  out = resolveText(GetProjectFolder(), m_outCusDir);
  return VKT_SUCCESS;
}
VKT_RESULT CXProject::SetOutCUSPath(const std::wstring& path) { return storeText(GetProjectFolder(), path, m_outCusDir); }
VKT_RESULT CXProject::GetOutDataPath(std::wstring& out) const {
  out = resolveText(GetProjectFolder(), m_outDataDir);
  return VKT_SUCCESS;
}
VKT_RESULT CXProject::SetOutDataPath(const std::wstring& path) {
  return storeText(GetProjectFolder(), path, m_outDataDir);
}
VKT_RESULT CXProject::GetPrjSettingFullFileName(std::wstring& out) const {
  out = resolveText(GetProjectFolder(), m_prjSetting);
  return VKT_SUCCESS;
}
VKT_RESULT CXProject::SetPrjSettingFullFileName(const std::wstring& path) {
  return storeText(GetProjectFolder(), path, m_prjSetting);
}
VKT_RESULT CXProject::GetCOReadmeFullFileName(std::wstring& out) const {
  out = resolveText(GetProjectFolder(), m_coReadme);
  return VKT_SUCCESS;
}
VKT_RESULT CXProject::SetCOReadmeFullFileName(const std::wstring& path) {
  return storeText(GetProjectFolder(), path, m_coReadme);
}
VKT_RESULT CXProject::GetPavoStudioFullFileName(std::wstring& out) const {
  out = resolveText(GetProjectFolder(), m_pavoStudio);
  return VKT_SUCCESS;
}
VKT_RESULT CXProject::SetPavoStudioFullFileName(const std::wstring& path) {
  return storeText(GetProjectFolder(), path, m_pavoStudio);
}
VKT_RESULT CXProject::GetAppendDataFullFileName(std::wstring& out) const {
  // This text is relative to the solution folder, not the project folder; getter and setter must
  // use the same one.
  out = resolveText(GetSolutionFolder(), m_appendData);
  return VKT_SUCCESS;
}
VKT_RESULT CXProject::SetAppendDataFullFileName(const std::wstring& path) {
  return storeText(GetSolutionFolder(), path, m_appendData);
}
VKT_RESULT CXProject::GetCOFullFileName(std::wstring& out) const {
  // No join is needed, as both setting loads store m_coFile as an absolute path or empty.
  out = m_coFile;
  return VKT_SUCCESS;
}

// ----- IXGlobalProject ----------------------------------------------------------------------------

std::wstring CXProject::GetOutCUSPath() const {
  std::wstring out;
  GetOutCUSPath(out);
  return out;
}

std::wstring CXProject::GetOutDataPath() const {
  std::wstring out;
  GetOutDataPath(out);
  return out;
}

bool CXProject::IsCompileOptionDefined(std::wstring_view name) const {
  return m_definedOptions.find(name) != m_definedOptions.end();
}

// ----- MRes labels ---------------------------------------------------------------------------------

VKT_RESULT CXProject::AddMResLabel(const std::wstring& name, const std::wstring& width, const std::wstring& height) {
  // The sizes go into fields of 32 units, so 31 units are accepted and 32 refused, which leaves
  // one unit free. Lengths are checked before duplicates, so an overlong name answers
  // VKT_ERR_UNSUCCESSFUL.
  if (plat::utf16Length(name) >= 260 || plat::utf16Length(width) >= 32 || plat::utf16Length(height) >= 32)
    return VKT_ERR_UNSUCCESSFUL;
  // A label already in the table keeps its sizes; the new ones are dropped.
  if (m_mresLabels.count(name)) return VKT_ERR_MISMATCH;
  _VKT_LAYOUT_PAIR pair{};
  plat::copyToField(pair.width, 32, width);
  plat::copyToField(pair.height, 32, height);
  m_mresLabels.emplace(name, pair);
  return VKT_SUCCESS;
}

VKT_RESULT CXProject::_getResBaseDirectory(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  std::uint16_t kind = 0;
  // The side number is the first two bytes of the raw argument area; copying them out avoids
  // relying on its alignment.
  std::memcpy(&kind, request->args, sizeof(kind));
  // A number that names no side reads the base folder, as Side::Both does.
  _WriteReplyText(reply, replySize, GetRelativeFolder(SideFromNumber(kind).value_or(Side::Base)));
  return VKT_SUCCESS;
}

VKT_RESULT CXProject::_getActiveMResLabel(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  _WriteReplyText(reply, replySize, L"");
  return VKT_SUCCESS;
}

VKT_RESULT CXProject::_setActiveMResLabel(_VKT_CMD_REQUEST*, void*, std::uint32_t) {
  m_activeMResLabel.clear();
  return VKT_SUCCESS;
}

VKT_RESULT CXProject::_addMResLabel(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  // The argument area holds the address of the block of three texts (the
  // caller's reply buffer), not the texts themselves.
  const void* block = vktGetArgPointer(*request);
  if (block == nullptr) return VKT_ERR_UNSUCCESSFUL;
  std::vector<WCHAR> texts(3 * 1024);
  // The whole block is copied whatever the texts' lengths, so the caller must supply all 3 * 1024
  // units: name at 0, width at 1024, height at 2048.
  std::memcpy(texts.data(), block, texts.size() * sizeof(WCHAR));
  // Each text may fill its 1024 units here; AddMResLabel then applies its tighter limits, and its
  // answer, including VKT_ERR_MISMATCH for a duplicate, goes back to the command's caller.
  return AddMResLabel(plat::fromField(texts.data(), 1024), plat::fromField(texts.data() + 1024, 1024),
                      plat::fromField(texts.data() + 2048, 1024));
}

// The command table is in xproject_cmd.cpp.

VKT_RESULT CXProject::ExportTW3Delta(const std::wstring& target) { return _exportTW3Delta(target); }
