// CXProject: where a project's outputs go, the preparation of a build
// context, and the build itself: the categories in their fixed order, the
// project header <AP>_resource.h, then the link.
//
// Every command, the resource-group build and the hook environment take the
// output folders from GetOutputFolders, so a clean or a stand-alone link
// meets exactly the files a build wrote.
#include <memory>
#include <optional>

#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/client_state.h"
#include "libcommon/commlog.h"
#include "libcommon/str_util.h"
#include "libcommon/wformat.h"
#include "libcommon/xlangpack.h"
#include "model/core/vkt_node_paths.h"
#include "model/solution/xcategory_factory.h"
#include "model/solution/xproject.h"
#include "model/core/xwrite_scope.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kFolderUnits = 512;

std::wstring field(const WCHAR* text) { return plat::toNativeSeparators(plat::fromField(text, kFolderUnits)); }

void setField(WCHAR* target, const std::wstring& text) { plat::copyToField(target, kFolderUnits, text); }

// The last component of a folder path ("/a/b/" gives "b").
std::wstring lastComponent(std::wstring path) {
  while (!path.empty() && (path.back() == L'/' || path.back() == L'\\')) path.pop_back();
  const std::size_t pos = path.find_last_of(L"/\\");
  return pos == std::wstring::npos ? path : path.substr(pos + 1);
}

std::wstring join(const std::wstring& folder, const std::wstring& name) {
  if (name.empty()) return folder;
  if (folder.empty()) return name;
  return folder + L"/" + name;
}

bool passed(VKT_RESULT r) { return r == VKT_SUCCESS || r == VKT_SUCCESS_REBUILT; }

}  // namespace

// ----- output folders ----------------------------------------------------------------------------

CXProject::OutputFolders CXProject::GetOutputFolders() const {
  const CXProject* rootProject = this;
  if (CXResBase* node = const_cast<CXProject*>(this)->FindNode(VKT_PATH_GLOBAL_PROJECT))
    if (auto* global = dynamic_cast<const CXProject*>(node)) rootProject = global;

  OutputFolders folders;
  folders.cusFolder = plat::toNativeSeparators(rootProject->GetOutCUSPath());
  folders.dataFolder = plat::toNativeSeparators(rootProject->GetOutDataPath());
  const std::wstring section = rootProject->GetSectionName();
  folders.sectionCusFolder = join(folders.cusFolder, section);
  folders.dataSectionFolder = join(folders.dataFolder, section);

  // <solution folder name>/<group name>: the solution folder of the tree;
  // without one, the folder two levels above the project file.
  std::wstring solutionName = lastComponent(GetSolutionFolder());
  if (solutionName.empty()) {
    std::wstring file = plat::toNativeSeparators(GetFilePath(Side::Active));
    commStripPathNodes(file, 3);
    solutionName = lastComponent(file);
  }
  folders.groupCusFolder = join(join(folders.sectionCusFolder, solutionName), GetPathPart(m_fullName, 1));
  folders.projectCusFolder = join(folders.groupCusFolder, GetName());
  return folders;
}

void CXProject::FillOutputFolders(_VKT_BUILD_CONTEXT& context) const {
  const OutputFolders folders = GetOutputFolders();
  auto fill = [](WCHAR* target, const std::wstring& value) {
    if (target[0] == 0) setField(target, value);
  };
  fill(context.cusFolder, folders.cusFolder);
  fill(context.projectCusFolder, folders.projectCusFolder);
  fill(context.dataSectionFolder, folders.dataSectionFolder);
  fill(context.dataFolder, folders.dataFolder);
}

VKT_RESULT CXProject::_FillBuildContext(_VKT_BUILD_CONTEXT* context) {
  if (!context) return VKT_SUCCESS;
  FillOutputFolders(*context);
  // A caller that left a category file name empty gets the one the user
  // interface passes, VKT.INI [CATAGORY_CUS_NAME] (the rows' cus column).
  for (const XCateKind& kind : XCateKinds()) {
    if (kind.cus.field == nullptr) continue;
    WCHAR* name = context->*kind.cus.field;
    std::wstring value;
    if (name[0] == 0 && ReadIniValue(nullptr, L"CATAGORY_CUS_NAME", kind.cus.iniKey, value) == VKT_SUCCESS)
      setField(name, value);
  }
  commCreateDirectoryW(field(context->cusFolder) + L"/");
  commCreateDirectoryW(field(context->projectCusFolder) + L"/");
  return VKT_SUCCESS;
}

VKT_RESULT CXProject::_PrepareBuildContext(_VKT_BUILD_CONTEXT* context, bool reloadCompileOptions) {
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  _FillBuildContext(context);
  // Outputs of another format version are removed once; the stamp then says
  // the folder holds outputs of this version.
  const std::wstring stamp = field(context->projectCusFolder) + L"/verification.ini";
  std::wstring version;
  std::uint32_t size = 32;
  if (!Ini_getString(stamp, L"VERIFICATION", L"VERSION", version, &size)) version.clear();
  if (version != VKT_PROJECT_FILE_VERSION) {
    CleanCus(context);
    commCreateDirectoryW(stamp);
    if (!Ini_setString(stamp, L"VERIFICATION", L"VERSION", VKT_PROJECT_FILE_VERSION)) {
      SetBuildErrorText(vkt::wformat(L"Write file %s fail!", stamp).c_str());
      return VKT_ERR_UNSUCCESSFUL;
    }
  }
  if (reloadCompileOptions && _BuildMapForComiplerOption() != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  return VKT_SUCCESS;
}

// ----- <AP>_resource.h -----------------------------------------------------------------------------

std::wstring CXProject::ResourceHeaderTemplateName() const {
  return GetName() == L"Common" ? L"commonap_resource_H.tmp" : L"ap_resource_H.tmp";
}

VKT_RESULT CXProject::_GenResourceHeader(_VKT_BUILD_CONTEXT* context) {
  const std::wstring name = GetName();
  const std::wstring templateFile = commGetTemplateDirW() + L"/" + ResourceHeaderTemplateName();
  std::string text;
  if (!commReadTemplateHeaderW(templateFile, text)) {
    SetBuildErrorText(vkt::wformat(L"Cannot read the template file %s of %s_resource.h.", templateFile, name).c_str());
    return VKT_ERR_UNSUCCESSFUL;
  }
  std::string includes;
  auto include = [&](const wchar_t* suffix) { includes += "#include \"" + WStringToString(name + suffix) + "\"\r\n"; };
  if (GetCategory(VKT_CATE_IMAGE)) include(L"_img_data.h");
  if (GetCategory(VKT_CATE_MELODY)) include(L"_melody_data.h");
  if (GetCategory(VKT_CATE_LANG)) include(L"_textlabel.h");
  commReplaceStringA(text, "####HEADER_FILE_NAME####", WStringToString(name + L".h"), false);
  commReplaceStringA(text, "###AP###", WStringToString(name), true);
  commReplaceStringA(text, "###CONTENT1###", includes, false);

  const auto writeFailed = [this](const std::wstring& target) {
    const std::wstring message = L"Write file " + target + L" fail!";
    OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR, message, true);
    SetBuildErrorText(message.c_str());
    return VKT_ERR_UNSUCCESSFUL;
  };
  const std::wstring file = field(context->projectCusFolder) + L"/" + name + L"_resource.h";
  commCreateDirectoryW(file);
  if (!plat::writeFileIfChanged(file, text)) return writeFailed(file);
  const std::wstring dataFolder = field(context->dataFolder);
  if (!dataFolder.empty()) {
    const std::wstring copy = dataFolder + L"/" + name + L"_resource.h";
    if (commIsFileDifferentW(copy, file)) {
      commCreateDirectoryW(copy);
      if (!plat::writeFileAtomic(copy, text)) return writeFailed(copy);
    }
  }
  return VKT_SUCCESS;
}

// ----- the build -------------------------------------------------------------------------------------

namespace {

// What one build run does beyond the category steps both builds share.
struct BuildMode {
  bool full;             // BuildAll: setting step, header, theme only where it applies
  const wchar_t* where;  // log function name
};

}  // namespace

static VKT_RESULT runSteps(CXProject& project, _VKT_BUILD_CONTEXT& context, const wchar_t* packFile,
                           const BuildMode& mode, std::wstring* outCus) {
  std::optional<CXLangPack> pack;
  if (packFile) {
    pack.emplace();
    if (!pack->Load(packFile)) {
      CXResBase::SetBuildErrorText(vkt::wformat(L"Load language pack %s failed!", std::wstring(packFile)).c_str());
      return VKT_ERR_UNSUCCESSFUL;
    }
  }
  if (const VKT_RESULT refused = project._RefuseUnloadedItems(); refused != VKT_SUCCESS) return refused;
  auto log = [&](const wchar_t* text, VKT_RESULT r) {
    VKT_LOG(VKT_LOG_DEBUG, mode.where, text, static_cast<int>(r));
  };
  // A step that does not pass ends the build; a non-negative answer other
  // than success still counts as a failure of the build.
  auto fail = [](VKT_RESULT r) { return VKT_FAILED(r) ? r : VKT_ERR_UNSUCCESSFUL; };
  std::vector<std::wstring> names;
  auto childNames = [&](CXCategory* category) {
    names.clear();
    category->GetChildNameList(names);
  };

  CXCategory* lang = project.GetCategory(VKT_CATE_LANG);
  // One step of a kind's category, as its row's build column says.
  auto step = [&](const XCateKind& kind, CXCategory* category) -> VKT_RESULT {
    switch (kind.build.step) {
      case XCateBuildStep::Language: {
        if (!pack) {
          CXResBase::SetBuildErrorText(L"Enable at least one language package before build!\r\n");
          return VKT_ERR_UNSUCCESSFUL;
        }
        names.clear();
        names.push_back(L"LANGUAGE_NT");
        pack->GetStringTableList(names);
        const VKT_RESULT r = category->BuildAll(&context, &names, pack->GetDefaultStringTable());
        log(kind.build.log, r);
        if (!passed(r)) return r;
        if (r == VKT_SUCCESS_REBUILT) {
          // New text numbers: the data that holds them is built again in this run.
          for (const XCateKind& row : XCateKinds())
            if (row.build.textNumbers)
              if (CXCategory* stale = project.GetCategory(row.type)) stale->CleanCus(&context);
        }
        category->_BuildTextIDMap();
        return r;
      }
      case XCateBuildStep::PackFonts:
      case XCateBuildStep::PackHandwriting: {
        if (pack) {
          names.clear();
          if (kind.build.step == XCateBuildStep::PackFonts)
            pack->GetFontList(names);
          else
            pack->GetHandwritingList(names);
        } else {
          childNames(category);
        }
        const VKT_RESULT r = category->BuildAll(&context, &names);
        log(kind.build.log, r);
        return r;
      }
      case XCateBuildStep::PackIme: {
        std::wstring code;
        if (pack) {
          code = pack->GetDefaultWritingLanguage();
          names.clear();
          pack->GetIMEList(names);
        } else {
          category->GetFirstItemLangCode(code);
          childNames(category);
        }
        const VKT_RESULT r = category->BuildAll(&context, code, &names);
        log(kind.build.log, r);
        return r;
      }
      case XCateBuildStep::SettingWithWpb: {
        if (!mode.full) return VKT_SUCCESS;
        VKT_RESULT r = category->BuildAll(&context, &names);
        log(L"Call Setting Category BuildAll. Ret=%d", r);
        if (!passed(r)) return r;
        r = category->BuildWPB(&context, &names);
        log(L"Call Setting Category BuildWPB. Ret=%d", r);
        return r;
      }
      case XCateBuildStep::ThemeOverCustomize:
        // A customer project builds its theme only over a customize theme.
        if (mode.full && project.HasDeltaFile() && !category->HasDeltaFile()) return VKT_SUCCESS;
        [[fallthrough]];
      case XCateBuildStep::Plain: {
        const VKT_RESULT r =
            kind.build.textNumbers ? category->BuildAll(&context, &names, lang) : category->BuildAll(&context, &names);
        log(kind.build.log, r);
        return r;
      }
      case XCateBuildStep::None: break;
    }
    return VKT_SUCCESS;
  };
  // The kinds in their rows' build order, the project header at its place;
  // every step after the pack's lists gets the list the steps before left.
  bool headerDone = !mode.full;
  for (const XCateKind* kind : XCateBuildOrder()) {
    if (!headerDone && kind->build.order > kHeaderBuildOrder) {
      headerDone = true;
      const VKT_RESULT r = project._GenResourceHeader(&context);
      if (!passed(r)) return fail(r);
    }
    CXCategory* category = project.GetCategory(kind->type);
    if (!category) continue;
    const VKT_RESULT r = step(*kind, category);
    if (!passed(r)) return fail(r);
  }
  if (!headerDone) {
    const VKT_RESULT r = project._GenResourceHeader(&context);
    if (!passed(r)) return fail(r);
  }
  VKT_RESULT r = VKT_SUCCESS;

  if (pack) {
    std::wstring linked;
    r = project.Link(&context, pack->GetCusFile().c_str(), &linked);
    if (VKT_SUCCEEDED(r) && outCus) *outCus = linked;
  } else {
    std::wstring linked;
    r = project.Link(&context, nullptr, &linked);
    if (VKT_SUCCEEDED(r) && outCus) *outCus = linked;
  }
  return r;
}

std::wstring CXProject::_UnloadedItemsText() const {
  for (const KeptCategoryLine& line : m_keptDelta) {
    if (!line.unloaded) continue;
    return vkt::wformat(L"The customize %s category %s of project %s did not load; the project is not built.",
                        line.type, line.text, GetName());
  }
  for (const XCateKind& kind : XCateKinds()) {
    const CXCategory* category = GetCategory(kind.type);
    if (!category) continue;
    const std::vector<std::wstring> items = category->GetUnloadedItems();
    if (items.empty()) continue;
    return vkt::wformat(L"Item %s of the %s category of project %s did not load; the project is not built.",
                        items.front(), std::wstring(kind.name), GetName());
  }
  return {};
}

VKT_RESULT CXProject::_RefuseUnloadedItems() {
  const std::wstring text = _UnloadedItemsText();
  if (text.empty()) return VKT_SUCCESS;
  SetBuildErrorText((L"[Error]: " + text + L"\r\n").c_str());
  return VKT_ERR_UNSUCCESSFUL;
}

void CXProject::_NoteBuildEnd(VKT_RESULT result, std::wstring_view reported) {
  m_lastBuild = {};
  if (passed(result)) return;
  m_lastBuild.failed = true;
  m_lastBuild.cancelled = result == VKT_ERR_USER_CANCEL;
  // The first line that says something, without its closing mark.
  for (std::size_t start = 0; start < reported.size() && m_lastBuild.reason.empty();) {
    std::size_t end = reported.find_first_of(L"\r\n", start);
    if (end == std::wstring_view::npos) end = reported.size();
    std::wstring_view line = reported.substr(start, end - start);
    while (!line.empty() && (line.back() == L' ' || line.back() == L'.' || line.back() == L'!')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == L' ' || line.front() == L':')) line.remove_prefix(1);
    m_lastBuild.reason = plat::cutUtf16(line, 1024);
    start = end + 1;
  }
}

std::wstring CXProject::_FailedBuildText() const {
  if (!m_lastBuild.failed) return {};
  if (m_lastBuild.cancelled)
    return vkt::wformat(L"the last build of project %s was cancelled before it wrote it; build the project again",
                        GetName());
  if (m_lastBuild.reason.empty())
    return vkt::wformat(L"the last build of project %s failed; mend what it reported and build the project again",
                        GetName());
  return vkt::wformat(L"the last build of project %s failed (%s); mend that and build the project again", GetName(),
                      m_lastBuild.reason);
}

// Posts the build error text of a failed build once (and notes it as the
// project's last build). Cancel answers VKT_ERR_USER_CANCEL and keeps the text.
static VKT_RESULT reportBuildError(CXProject& project, VKT_RESULT result, bool keepOnCancel) {
  std::wstring text;
  CXResBase::GetBuildErrorText(text);
  project._NoteBuildEnd(VKT_FAILED(result) ? result : VKT_ERR_UNSUCCESSFUL, text);
  if (!text.empty()) {
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r')) text.pop_back();
    if (project.OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, plat::cutUtf16(text, 16383), true) ==
        VKT_ERR_USER_CANCEL) {
      if (!keepOnCancel) CXResBase::SetBuildErrorText(nullptr);
      return VKT_ERR_USER_CANCEL;
    }
  }
  CXResBase::SetBuildErrorText(nullptr);
  return result;
}

VKT_RESULT CXProject::_ExplainBuildResult(VKT_RESULT result, const std::wstring& what) {
  if (!VKT_FAILED(result) || result == VKT_ERR_USER_CANCEL) {
    _NoteBuildEnd(result, {});
    return result;
  }
  std::wstring text;
  GetBuildErrorText(text);
  // A failure nobody explained still names what failed.
  if (text.empty()) SetBuildErrorText((what + L" failed.").c_str());
  return reportBuildError(*this, result, false);
}

VKT_RESULT CXProject::BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>*) {
  return BuildAll(context, nullptr, nullptr);
}

VKT_RESULT CXProject::BuildAll(_VKT_BUILD_CONTEXT* context, const wchar_t* langPackFile, std::wstring* outCus) {
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  // The build changes files only inside the solution and the folders its caller gave.
  XSolutionWriteScope bounds(this, VKT_MSG_BUILD);
  bounds.AllowBuildFolders(*context);
  return bounds.Result(_BuildAllInside(bounds, context, langPackFile, outCus));
}

VKT_RESULT CXProject::_BuildAllInside(XSolutionWriteScope& bounds, _VKT_BUILD_CONTEXT* context,
                                      const wchar_t* langPackFile, std::wstring* outCus) {
  // The clean and every step write into a few output folders: each is
  // listed once for the whole build, not once for every file it looks for
  // or writes anew.
  const plat::FolderListingScope listings;
  // The folder flush after each file written is done beside the next step.
  const plat::FolderFlushScope flushes;
  auto copy = std::make_unique<_VKT_BUILD_CONTEXT>(*context);
  // A caller's folder (the group's) gets the project level; an empty one
  // becomes the project's own folder.
  const std::wstring given = field(copy->projectCusFolder);
  if (!given.empty()) setField(copy->projectCusFolder, given + L"/" + GetName());
  SetBuildErrorText(nullptr);
  if (_PrepareBuildContext(copy.get(), true) != VKT_SUCCESS)
    return reportBuildError(*this, VKT_ERR_UNSUCCESSFUL, true);
  bounds.AllowBuildFolders(*copy);

  SetCurrentLangPack(langPackFile ? std::wstring(langPackFile) : std::wstring());
  RunPrebuildHook();
  SetBuildErrorText(nullptr);
  m_lastBuild = {};  // this build's own link does not blame an earlier one
  VKT_RESULT result = runSteps(*this, *copy, langPackFile, BuildMode{true, L"CXProject::BuildAll()"}, outCus);
  if (VKT_FAILED(result)) return reportBuildError(*this, result, true);
  _NoteBuildEnd(result, {});
  RunPostbuildHook();
  return result;
}

VKT_RESULT CXProject::BuildCUS(_VKT_BUILD_CONTEXT* context, const wchar_t* langPackFile) {
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  XSolutionWriteScope bounds(this, VKT_MSG_BUILD);  // as BuildAll
  bounds.AllowBuildFolders(*context);
  const plat::FolderListingScope listings;
  const plat::FolderFlushScope flushes;
  SetBuildErrorText(nullptr);
  m_lastBuild = {};  // as BuildAll
  VKT_RESULT result =
      bounds.Result(runSteps(*this, *context, langPackFile, BuildMode{false, L"CXProject::BuildCUS()"}, nullptr));
  if (!passed(result)) return reportBuildError(*this, VKT_FAILED(result) ? result : VKT_ERR_UNSUCCESSFUL, false);
  _NoteBuildEnd(result, {});
  return result;
}

VKT_RESULT CXProject::BuildOneVDF(_VKT_BUILD_CONTEXT* context) {
  XSolutionWriteScope bounds(this, VKT_MSG_BUILD);  // as BuildAll
  if (context) bounds.AllowBuildFolders(*context);
  return bounds.Result(_BuildOneVDFInside(context));
}

VKT_RESULT CXProject::_BuildOneVDFInside(_VKT_BUILD_CONTEXT* context) {
  SetBuildErrorText(nullptr);
  if (const VKT_RESULT refused = _RefuseUnloadedItems(); refused != VKT_SUCCESS)
    return reportBuildError(*this, refused, true);
  CXCategory* vdd = GetCategory(VKT_CATE_VDD);
  if (!vdd || !context) return VKT_ERR_UNSUCCESSFUL;
  const std::vector<std::wstring> empty;
  const VKT_RESULT result = vdd->BuildOneVDF(context, &empty);
  VKT_LOG(VKT_LOG_DEBUG, L"CXProject::BuildOneVDF()", L"Call VDD Category BuildAll. Ret=%d", static_cast<int>(result));
  if (!passed(result)) return reportBuildError(*this, VKT_FAILED(result) ? result : VKT_ERR_UNSUCCESSFUL, true);
  _NoteBuildEnd(result, {});
  return result;
}
