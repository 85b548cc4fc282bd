// CXProject: the command table of a project (command words 0x0300xxxx) and
// the build, clean and link commands that take a build context.
#include <cstring>
#include <memory>

#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/str_util.h"
#include "libcommon/wformat.h"
#include "libcommon/xlangpack.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kProjectCmdFolderUnits = 512;
constexpr std::size_t kRecordUnits = 1024;
constexpr std::uint64_t kRecordSize = kRecordUnits * sizeof(WCHAR);

std::unique_ptr<_VKT_BUILD_CONTEXT> contextOf(const _VKT_CMD_REQUEST& request) {
  auto context = std::make_unique<_VKT_BUILD_CONTEXT>();
  std::memcpy(context.get(), request.args, sizeof(_VKT_BUILD_CONTEXT));
  return context;
}

std::wstring argText(const _VKT_CMD_REQUEST& request) {
  return plat::fromField(vktArgText(request), VKT_ARG_TEXT_UNITS);
}

// A list reply of WCHAR[1024] records; too small a buffer gets the count and
// the bytes needed only.
VKT_RESULT writeList(void* reply, std::uint32_t replySize, const std::vector<std::wstring>& names) {
  if (!CXResBase::_WriteReplyCount(reply, replySize, names.size(), kRecordSize)) return VKT_ERR_BUFFER_TOO_SMALL;
  std::uint8_t* records = vktReplyRecords(reply);
  std::vector<WCHAR> field(kRecordUnits);
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::fill(field.begin(), field.end(), 0);
    plat::copyToField(field.data(), kRecordUnits, names[i]);
    std::memcpy(records + i * kRecordSize, field.data(), kRecordSize);
  }
  return VKT_SUCCESS;
}

std::uint32_t argWord(const _VKT_CMD_REQUEST& request) {
  std::uint32_t word = 0;
  std::memcpy(&word, request.args, sizeof(word));
  return word;
}

// The enabled packs' INI files of the project's solution, in list order.
std::vector<std::wstring> packFiles(CXResBase& node) {
  std::vector<std::wstring> files;
  if (auto* solution = dynamic_cast<CXSolution*>(node.GetRoot())) solution->GetBuildContext(files);
  return files;
}

}  // namespace

// ----- build, clean and link commands -------------------------------------------------------------

VKT_RESULT CXProject::_BuildAllCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  auto context = contextOf(*request);
  // A folder given by the caller is the section level: the project adds the
  // same <solution>/<group> levels a group build adds, and BuildAll its own
  // name. An empty one becomes the project's own folder in BuildAll.
  const std::wstring given = plat::toNativeSeparators(plat::fromField(context->projectCusFolder, kProjectCmdFolderUnits));
  if (!given.empty()) {
    const OutputFolders folders = GetOutputFolders();
    std::wstring levels = folders.groupCusFolder.substr(
        std::min(folders.sectionCusFolder.size(), folders.groupCusFolder.size()));
    plat::copyToField(context->projectCusFolder, kProjectCmdFolderUnits, given + levels);
  }
  const std::vector<std::wstring> packs = packFiles(*this);
  if (packs.empty()) return BuildAll(context.get(), nullptr, nullptr);
  // BuildAll runs the prebuild and postbuild hooks of each pack itself; the
  // loop does not run them again.
  VKT_RESULT result = VKT_SUCCESS;
  for (const std::wstring& pack : packs) {
    SetCurrentLangPack(pack);
    result = BuildAll(context.get(), pack.c_str(), nullptr);
    if (VKT_FAILED(result)) return result;
  }
  return result;
}

VKT_RESULT CXProject::_BuildCUSCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  auto context = contextOf(*request);
  _FillBuildContext(context.get());
  const std::vector<std::wstring> packs = packFiles(*this);
  if (packs.empty()) return BuildCUS(context.get(), nullptr);
  VKT_RESULT result = VKT_SUCCESS;
  for (const std::wstring& pack : packs) {
    SetCurrentLangPack(pack);
    RunPrebuildHook();
    result = BuildCUS(context.get(), pack.c_str());
    if (VKT_FAILED(result)) return result;
    RunPostbuildHook();
  }
  return result;
}

VKT_RESULT CXProject::_BuildOneVDFCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  auto context = contextOf(*request);
  _FillBuildContext(context.get());
  return BuildOneVDF(context.get());
}

VKT_RESULT CXProject::_LinkCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  auto context = contextOf(*request);
  FillOutputFolders(*context);
  return Link(context.get(), nullptr, nullptr);
}

VKT_RESULT CXProject::_CleanCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  auto context = contextOf(*request);
  return Clean(context.get());
}

VKT_RESULT CXProject::Clean(_VKT_BUILD_CONTEXT* context) {
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  // A folder given by the caller (the group's) gets the project level, as
  // the build adds it; an empty one becomes the project's own folder.
  const std::wstring given = plat::toNativeSeparators(plat::fromField(context->projectCusFolder, kProjectCmdFolderUnits));
  if (!given.empty()) plat::copyToField(context->projectCusFolder, kProjectCmdFolderUnits, given + L"/" + GetName());
  FillOutputFolders(*context);
  const std::wstring dataFolder = plat::toNativeSeparators(plat::fromField(context->dataFolder, kProjectCmdFolderUnits));
  if (!dataFolder.empty()) {
    const std::wstring header = dataFolder + L"/" + GetName() + L"_resource.h";
    if (plat::findExisting(header) && !DeleteFileForce(header, true)) {
      const VKT_RESULT answer = OutputMessage(
          VKT_MSG_CLEAN, VKT_SEVERITY_ERROR, L"Cannot delete file: " + header + L". This file might be read-only", true);
      if (answer == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
    }
  }
  return CleanCus(context);
}

// ----- list and record commands ----------------------------------------------------------------------

VKT_RESULT CXProject::_GetCompileOptionsCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  std::vector<std::wstring> options;
  m_compileOptions.GetCompileOptionList(static_cast<int>(argWord(*request)), options);
  return writeList(reply, replySize, options);
}

VKT_RESULT CXProject::_getActiveMResLabelList(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  std::vector<std::wstring> names;
  for (const auto& entry : m_mresLabels) names.push_back(entry.first);
  return writeList(reply, replySize, names);
}

VKT_RESULT CXProject::_deleteMResLabel(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  auto it = m_mresLabels.find(argText(*request));
  if (it == m_mresLabels.end()) return VKT_ERR_UNSUCCESSFUL;
  m_mresLabels.erase(it);
  return VKT_SUCCESS;
}

VKT_RESULT CXProject::_getMResLabelAttr(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (!request || !reply || replySize < 4096) return VKT_ERR_UNSUCCESSFUL;
  auto it = m_mresLabels.find(argText(*request));
  if (it == m_mresLabels.end()) return VKT_ERR_UNSUCCESSFUL;
  auto* bytes = static_cast<std::uint8_t*>(reply);
  std::memset(bytes, 0, 4096);
  std::memcpy(bytes, it->second.width, sizeof(it->second.width));
  std::memcpy(bytes + 2048, it->second.height, sizeof(it->second.height));
  return VKT_SUCCESS;
}

// ----- the dispatcher ------------------------------------------------------------------------------------

// Single-category builds of the global project's categories: no hooks, the
// context's empty output folders filled as the project's own build fills
// them, and every failure explained by a line before the caller's last word.
VKT_RESULT CXProject::_BuildCategoryCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  const std::uint32_t code = VKT_CMD_CODE(request->command);
  SetBuildErrorText(nullptr);
  VKT_RESULT result = _RefuseUnloadedItems();
  if (result == VKT_SUCCESS) result = _BuildOneCategory(code, *request);
  return _ExplainBuildResult(result, L"The category build");
}

VKT_RESULT CXProject::_BuildOneCategory(std::uint32_t code, const _VKT_CMD_REQUEST& request) {
  auto single = [&](std::uint32_t type) -> CXCategory* { return GetCategory(type); };
  auto buildContext = [&]() {
    auto context = contextOf(request);
    _FillBuildContext(context.get());
    return context;
  };
  auto fail = [](const wchar_t* text) {
    SetBuildErrorText(text);
    return VKT_ERR_UNSUCCESSFUL;
  };
  auto missing = [&](const std::wstring& kind) {
    SetBuildErrorText(vkt::wformat(L"The project %s has no %s category to build.", GetName(), kind).c_str());
    return VKT_ERR_UNSUCCESSFUL;
  };
  auto kindName = [](std::uint32_t type) -> std::wstring {
    switch (type) {
      case VKT_CATE_IMAGE: return L"Image";
      case VKT_CATE_MELODY: return L"Melody";
      case VKT_CATE_VDD: return L"VDD";
      case VKT_CATE_THEME: return L"Theme";
      case VKT_CATE_MENU: return L"Menu";
      case VKT_CATE_3RD: return L"Third Party";
      default: return L"requested";
    }
  };
  const std::vector<std::wstring> noNames;
  switch (code) {
    case 0x06: {
      CXCategory* plmn = single(VKT_CATE_PLMN);
      if (!plmn) return missing(L"PLMN");
      auto context = buildContext();
      return plmn->BuildAll(context.get(), &noNames);
    }
    case 0x07: {
      CXCategory* lang = single(VKT_CATE_LANG);
      if (!lang) return missing(L"String Table");
      auto context = buildContext();
      VKT_RESULT r = lang->BuildAll(context.get(), &noNames);
      if (r != VKT_SUCCESS_REBUILT) return r;
      for (std::uint32_t type : {VKT_CATE_IMAGE, VKT_CATE_MELODY, VKT_CATE_VDD, VKT_CATE_THEME})
        if (CXCategory* category = single(type)) category->CleanCus(context.get());
      if (CXCategory* image = single(VKT_CATE_IMAGE)) r = image->BuildAll(context.get(), &noNames, lang);
      if (CXCategory* melody = single(VKT_CATE_MELODY)) r = melody->BuildAll(context.get(), &noNames, lang);
      if (CXCategory* vdd = single(VKT_CATE_VDD)) r = vdd->BuildAll(context.get(), &noNames);
      if (CXCategory* theme = single(VKT_CATE_THEME)) r = theme->BuildAll(context.get(), &noNames);
      return r;
    }
    case 0x08:
    case 0x09:
    case 0x0C:
    case 0x5A: {
      CXCategory* lang = single(VKT_CATE_LANG);
      const std::uint32_t type = code == 0x08   ? VKT_CATE_IMAGE
                                 : code == 0x09 ? VKT_CATE_MELODY
                                 : code == 0x0C ? VKT_CATE_VDD
                                                : VKT_CATE_THEME;
      CXCategory* target = single(type);
      if (!lang) return missing(L"String Table");
      if (!target) return missing(kindName(type));
      auto context = buildContext();
      const VKT_RESULT r = lang->BuildAll(context.get(), &noNames);
      if (VKT_FAILED(r)) return r;
      if (type == VKT_CATE_IMAGE || type == VKT_CATE_MELODY) return target->BuildAll(context.get(), &noNames, lang);
      return target->BuildAll(context.get(), &noNames);
    }
    case 0x0B:
    case 0x5C: {
      CXCategory* category = single(code == 0x0B ? VKT_CATE_MENU : VKT_CATE_3RD);
      if (!category) return missing(kindName(code == 0x0B ? VKT_CATE_MENU : VKT_CATE_3RD));
      auto context = buildContext();
      return category->BuildAll(context.get(), &noNames);
    }
    case 0x10:
    case 0x2B: {
      CXCategory* setting = single(VKT_CATE_SETTING);
      if (!setting) return fail(L": Please load Setting module for build. ");
      auto context = buildContext();
      if (code == 0x10) return setting->BuildAll(context.get(), &noNames);
      return setting->BuildWPB(context.get(), &noNames);
    }
    default:
      // 0x0D and 0x57: builds of a kind this model does not build.
      return fail(L"This category build is not supported.");
  }
}

VKT_RESULT CXProject::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  const std::uint32_t code = VKT_CMD_CODE(request->command);
  auto text = [&](const std::wstring& value) {
    _WriteReplyText(reply, replySize, value);
    return VKT_SUCCESS;
  };
  auto setText = [&](VKT_RESULT (CXProject::*setter)(const std::wstring&)) {
    return VKT_SUCCEEDED((this->*setter)(argText(*request))) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
  };
  auto getText = [&](VKT_RESULT (CXProject::*getter)(std::wstring&) const) {
    std::wstring value;
    (this->*getter)(value);
    return text(value);
  };
  switch (code) {
    case 0x00:
      return _getChildNodeInfoCMD(request, reply, replySize);
    case 0x01:
      return _getNodeInfoCMD(request, reply, replySize);
    case 0x02: {
      VKT_RESULT result = VKT_SUCCESS;
      for (CXResBase* category : m_children) {
        vktKeepFirstFailure(result, category->SaveAll());
        vktKeepFirstFailure(result, category->Save(nullptr));
      }
      vktKeepFirstFailure(result, Save(nullptr));
      return result;
    }
    case 0x03:
      return _BuildAllCMD(request, reply, replySize);
    case 0x04:
      return _getContextCMD(request, reply, replySize);
    case 0x05:
      return _CleanCMD(request, reply, replySize);
    case 0x06:
    case 0x07:
    case 0x08:
    case 0x09:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x10:
    case 0x2B:
    case 0x57:
    case 0x5A:
    case 0x5C:
      return _BuildCategoryCMD(request, reply, replySize);
    case 0x0E:
      return _LinkCMD(request, reply, replySize);
    case 0x11:
      return _BuildCUSCMD(request, reply, replySize);
    case 0x12:
      return getText(&CXProject::GetAppendDataFullFileName);
    case 0x13:
      return setText(&CXProject::SetAppendDataFullFileName);
    case 0x14:
      return _getResBaseDirectory(request, reply, replySize);
    case 0x15:
      return _getActiveMResLabel(request, reply, replySize);
    case 0x16:
      return _setActiveMResLabel(request, reply, replySize);
    case 0x17:
      return _getActiveMResLabelList(request, reply, replySize);
    case 0x18:
      return _addMResLabel(request, reply, replySize);
    case 0x19:
      return _deleteMResLabel(request, reply, replySize);
    case 0x2A:
      return _getMResLabelAttr(request, reply, replySize);
    case 0x1A:
      return _BuildMapForComiplerOption();
    case 0x1B:
      return text(m_coBuildPath);
    case 0x1C:
      return VKT_ERR_UNSUCCESSFUL;
    case 0x1D:
    case 0x1F: {
      std::vector<std::wstring> names;
      if (code == 0x1D)
        names.assign(m_definedOptions.begin(), m_definedOptions.end());
      else
        for (const auto& entry : m_optionComments) names.push_back(entry.first);
      return writeList(reply, replySize, names);
    }
    case 0x1E:
      return text(m_coReadme);
    case 0x20: {
      auto it = m_optionComments.find(argText(*request));
      if (it == m_optionComments.end()) return VKT_ERR_UNSUCCESSFUL;
      return text(it->second);
    }
    case 0x21:
      return text(m_sectionName);
    case 0x22:
      return HasDeltaFile() ? VKT_SUCCESS_YES : VKT_SUCCESS_NO;
    case 0x23:
    case 0x24: {
      CXCategory* lang = GetCategory(VKT_CATE_LANG);
      if (!lang) return VKT_ERR_UNSUCCESSFUL;
      std::wstring file;
      const VKT_RESULT r =
          code == 0x23 ? lang->GenReportVerifyStringTable(file) : lang->GenReportVerifyStringLength(file);
      _WriteReplyText(reply, replySize, file);
      return r;
    }
    case 0x25:
      return text(m_imageExt);
    case 0x26:
      return text(m_melodyExt);
    case 0x27:
      CXSolution::SetTW3Mode(true);
      return VKT_SUCCESS;
    case 0x28:
      return _exportBaseProject(request, reply, replySize);
    case 0x29:
      return _exportTW3Project(request, reply, replySize);
    case 0x2C:
      return _exportTranlationVersion(request, reply, replySize);
    case 0x52:
      return _exportDeltaProject(request, reply, replySize);
    case 0x36:
      return getText(&CXProject::GetPrjSettingFullFileName);
    case 0x43: {
      const std::wstring file = argText(*request);
      if (_LoadxBaseProjectSetting(file) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
      return setText(&CXProject::SetPrjSettingFullFileName);
    }
    case 0x37:
      return getText(&CXProject::GetCOReadmeFullFileName);
    case 0x44:
      return setText(&CXProject::SetCOReadmeFullFileName);
    case 0x38:
      return getText(&CXProject::GetCOFullFileName);
    case 0x39:
      return getText(&CXProject::GetOutCUSPath);
    case 0x45:
      return setText(&CXProject::SetOutCUSPath);
    case 0x3A:
      return getText(&CXProject::GetOutDataPath);
    case 0x46:
      return setText(&CXProject::SetOutDataPath);
    case 0x53: {
      if (!reply || replySize < 32 + 16384) return VKT_ERR_BUFFER_TOO_SMALL;
      std::uint8_t* records = vktReplyRecords(reply);
      std::memset(records, 0, 16384);
      std::vector<WCHAR> field(kRecordUnits);
      int index = 0;
      for (int kind : {VKT_KIND_BASE, VKT_KIND_DELTA}) {
        for (Hook hook : {kPreload, kPostload, kPrebuild, kPostbuild}) {
          std::wstring file;
          const std::wstring& stored = GetRawHookCommand(hook, kind);
          if ((kind == VKT_KIND_BASE || HasDeltaFile()) && !stored.empty() &&
              !commMakeAbsolutePathW(GetContextFolder(VKT_KIND_BASE), stored, file, kCommPathChars))
            file.clear();
          std::fill(field.begin(), field.end(), 0);
          plat::copyToField(field.data(), kRecordUnits, file);
          std::memcpy(records + index * kRecordSize, field.data(), kRecordSize);
          ++index;
        }
      }
      return VKT_SUCCESS;
    }
    case 0x54:
      return _BuildOneVDFCMD(request, reply, replySize);
    case 0x55:
      return getText(&CXProject::GetPavoStudioFullFileName);
    case 0x56:
      return setText(&CXProject::SetPavoStudioFullFileName);
    case 0x58: {
      if (!reply || replySize < 36) return VKT_ERR_BUFFER_TOO_SMALL;
      const std::int32_t alignment = GetCUSAlignmentSize();
      std::memcpy(vktReplyRecords(reply), &alignment, sizeof(alignment));
      return VKT_SUCCESS;
    }
    case 0x59: {
      if (!reply || replySize < 33) return VKT_ERR_BUFFER_TOO_SMALL;
      *vktReplyRecords(reply) = m_imageRowPadding ? 1 : 0;
      return VKT_SUCCESS;
    }
    case 0x5B:
      return _CreateCateCMD(request, reply, replySize);
    case 0x5D:
      return _GetCompileOptionsCMD(request, reply, replySize);
    case 0x5E: {
      const std::wstring name = argText(*request);
      const int mode = static_cast<int>(request->mode2);
      m_compileOptions.AddCompileOption(mode, name);
      return m_compileOptions.HasCompileOption(mode, name) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
    }
    case 0x5F: {
      const std::wstring name = argText(*request);
      const int mode = static_cast<int>(request->mode2);
      m_compileOptions.RemoveCompileOption(mode, name);
      return m_compileOptions.HasCompileOption(mode, name) ? VKT_ERR_UNSUCCESSFUL : VKT_SUCCESS;
    }
    case 0x99:
      // No file: the menu category writes beside its own file.
      return ConvertToNextPhase(L"");
    default:
      VKT_LOG(VKT_LOG_DEBUG, L"CXProject::_ExcueteCMD()", L"unknown CMD ID=0x%x", request->command);
      return VKT_ERR_UNSUCCESSFUL;
  }
}
