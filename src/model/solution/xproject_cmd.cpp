// CXProject: the command table of a project (the VKT_PRJ_* words) and
// the build, clean and link commands that take a build context.
#include <cstring>
#include <memory>

#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/str_util.h"
#include "libcommon/wformat.h"
#include "libcommon/xlangpack.h"
#include "model/core/vkt_command_words.h"
#include "model/core/xcommand_rows.h"
#include "model/solution/xcategory_factory.h"
#include "model/solution/xproject.h"
#include "model/core/xwrite_scope.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// Width in WCHARs of the folder fields in a build context as these commands handle them. The same
// number bounds the read and the write back, so a changed field width has to be followed here.
constexpr std::size_t kProjectCmdFolderUnits = 512;
constexpr std::size_t kRecordUnits = 1024;
// Bytes from one record to the next in a list reply: 1024 units of a two-byte WCHAR make 2048.
// writeList and GetCustomizeInfo both multiply an index by it, so record 3 starts 6144 bytes after
// the first.
constexpr std::uint64_t kRecordSize = kRecordUnits * sizeof(WCHAR);

// The context arrives as raw bytes in the request's args and is copied out, so folders that a
// command later fills in or extends stay in the copy and the caller's request is unchanged. args
// must hold at least a whole _VKT_BUILD_CONTEXT, as its full size is copied unconditionally.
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
  // The count goes out before any record. When it reports that the records do not fit, nothing
  // past it may be written, and the caller can ask again with a larger buffer.
  if (!CXResBase::_WriteReplyCount(reply, replySize, names.size(), kRecordSize)) return VKT_ERR_BUFFER_TOO_SMALL;
  std::uint8_t* records = vktReplyRecords(reply);
  std::vector<WCHAR> field(kRecordUnits);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // One buffer serves all names and each record is copied out at full width, so it is cleared
    // first. Otherwise the end of a long name could travel along behind a shorter one that follows
    // it.
    std::fill(field.begin(), field.end(), 0);
    plat::copyToField(field.data(), kRecordUnits, names[i]);
    std::memcpy(records + i * kRecordSize, field.data(), kRecordSize);
  }
  return VKT_SUCCESS;
}

// Reads the first four bytes of args as a number. The copy through memcpy works whatever the
// alignment or declared type of args.
std::uint32_t argWord(const _VKT_CMD_REQUEST& request) {
  std::uint32_t word = 0;
  std::memcpy(&word, request.args, sizeof(word));
  return word;
}

// The enabled packs' INI files of the project's solution, in list order.
std::vector<std::wstring> packFiles(CXResBase& node) {
  // The list stays empty when the root of the tree is not a CXSolution. The build commands treat
  // that like a solution without enabled packs and build once, with no pack.
  std::vector<std::wstring> files;
  if (auto* solution = dynamic_cast<CXSolution*>(node.GetRoot())) solution->GetBuildContext(files);
  return files;
}

// Handlers of the project's command table (model/core/xcommand_rows.h) that
// read or set one text.
using ProjectCall = XCommandCall;

VKT_RESULT replyText(const ProjectCall& call, const std::wstring& value) {
  CXResBase::_WriteReplyText(call.reply, call.size, value);
  return VKT_SUCCESS;
}

// The getter is a template argument, so each use in the command table becomes a plain function
// with the signature a row needs, and a new text property takes only a new row.
template <VKT_RESULT (CXProject::*Getter)(std::wstring&) const>
VKT_RESULT getText(CXProject& project, const ProjectCall& call) {
  std::wstring value;
  (project.*Getter)(value);
  return replyText(call, value);
}

template <VKT_RESULT (CXProject::*Setter)(const std::wstring&)>
VKT_RESULT setText(CXProject& project, const ProjectCall& call) {
  // The setter's code is narrowed to two answers: any success code becomes VKT_SUCCESS and any
  // failure VKT_ERR_UNSUCCESSFUL, so callers do not see the finer codes.
  return VKT_SUCCEEDED((project.*Setter)(argText(*call.request))) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

// A report of the project's string tables: the page's file is the reply.
template <VKT_RESULT (CXCategory::*Report)(std::wstring&)>
VKT_RESULT langReport(CXProject& project, const ProjectCall& call) {
  CXCategory* lang = project.GetCategory(VKT_CATE_LANG);
  if (!lang) return VKT_ERR_UNSUCCESSFUL;
  std::wstring file;
  const VKT_RESULT result = (lang->*Report)(file);
  // The file name is written before the result is returned, and also when the report did not
  // succeed, so a caller has to look at the result and not only at the text.
  CXResBase::_WriteReplyText(call.reply, call.size, file);
  return result;
}

}  // namespace

// ----- build, clean and link commands -------------------------------------------------------------

VKT_RESULT CXProject::_BuildAllCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  auto context = contextOf(*request);
  // A folder given by the caller is the section level: the project adds the
  // same <solution>/<group> levels a group build adds, and BuildAll its own
  // name. An empty one becomes the project's own folder in BuildAll.
  const std::wstring given =
      plat::toNativeSeparators(plat::fromField(context->projectCusFolder, kProjectCmdFolderUnits));
  if (!given.empty()) {
    const OutputFolders folders = GetOutputFolders();
    // Takes what the group folder has beyond the section folder. With /out/S and /out/S/sol/grp
    // the levels are /sol/grp, and a given D:/x becomes D:/x/sol/grp. Only lengths are compared,
    // so the section folder must be a prefix of the group folder. The min keeps substr from
    // throwing when the group folder is the shorter one; the levels are then empty.
    std::wstring levels =
        folders.groupCusFolder.substr(std::min(folders.sectionCusFolder.size(), folders.groupCusFolder.size()));
    plat::copyToField(context->projectCusFolder, kProjectCmdFolderUnits, given + levels);
  }
  const std::vector<std::wstring> packs = packFiles(*this);
  if (packs.empty()) return BuildAll(context.get(), nullptr, nullptr);
  // BuildAll runs the prebuild and postbuild hooks of each pack itself; the
  // loop does not run them again.
  VKT_RESULT result = VKT_SUCCESS;
  for (const std::wstring& pack : packs) {
    // The current pack is set before the build that uses it. All packs share one context, and the
    // first failing pack ends the loop, so the packs after it are not built.
    SetCurrentLangPack(pack);
    result = BuildAll(context.get(), pack.c_str(), nullptr);
    if (VKT_FAILED(result)) return result;
  }
  return result;
}

// Unlike _BuildAllCMD, this command runs the hooks itself, around each pack, because it calls
// BuildCUS directly and not BuildAll. A solution without enabled packs gets a single BuildCUS call
// with no hooks from here.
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
    // A failed pack returns before its postbuild hook, so that hook runs only after a BuildCUS
    // that succeeded.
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
  // Linking needs only the output folders, so just these are completed, in the copied context,
  // before Link reads them.
  FillOutputFolders(*context);
  return Link(context.get(), nullptr, nullptr);
}

VKT_RESULT CXProject::_CleanCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  // The context goes to Clean with its folders as the caller gave them. _CleanInside has to tell
  // an empty folder from a given one; filled in here, the project's own folder would look given
  // and get the project name appended a second time.
  auto context = contextOf(*request);
  return Clean(context.get());
}

VKT_RESULT CXProject::Clean(_VKT_BUILD_CONTEXT* context) {
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  // The clean removes files only inside the solution and the folders its caller gave.
  XSolutionWriteScope bounds(this, VKT_MSG_CLEAN);
  // The caller's folders are allowed as they stand in the context, before _CleanInside appends the
  // project name. The deletes must run while bounds is alive, which is why _CleanInside is called
  // inside the argument of Result.
  bounds.AllowBuildFolders(*context);
  return bounds.Result(_CleanInside(context));
}

VKT_RESULT CXProject::_CleanInside(_VKT_BUILD_CONTEXT* context) {
  // A folder given by the caller (the group's) gets the project level, as
  // the build adds it; an empty one becomes the project's own folder.
  const std::wstring given =
      plat::toNativeSeparators(plat::fromField(context->projectCusFolder, kProjectCmdFolderUnits));
  // A given D:/out/grp for project P1 becomes D:/out/grp/P1. This has to come before
  // FillOutputFolders, after which an empty folder can no longer be told from a given one. The
  // longer path is stored in the context because CleanCus reads it from there.
  if (!given.empty()) plat::copyToField(context->projectCusFolder, kProjectCmdFolderUnits, given + L"/" + GetName());
  FillOutputFolders(*context);
  const std::wstring dataFolder =
      plat::toNativeSeparators(plat::fromField(context->dataFolder, kProjectCmdFolderUnits));
  // Read after the fill, so this is the completed data folder. The header deleted here is the one
  // in the data folder; CleanCus deletes a file of the same name in the CUS folder.
  if (!dataFolder.empty()) {
    const std::wstring header = dataFolder + L"/" + GetName() + L"_resource.h";
    // A header that does not exist is no error, so cleaning twice raises no message.
    if (plat::findExisting(header) && !DeleteFileForce(header, true)) {
      const VKT_RESULT answer =
          OutputMessage(VKT_MSG_CLEAN, VKT_SEVERITY_ERROR,
                        L"Cannot delete file: " + header + L". This file might be read-only", true);
      // Only a cancel stops the clean. After any other answer the categories are still cleaned,
      // and the command's result is then that of CleanCus, not of this delete.
      if (answer == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
    }
  }
  return CleanCus(context);
}

// ----- list and record commands ----------------------------------------------------------------------

VKT_RESULT CXProject::_GetCompileOptionsCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  std::vector<std::wstring> options;
  // A number that names no side leaves the list empty, and the reply is then a count of zero
  // rather than an error.
  if (const std::optional<Side> side = SideFromNumber(argWord(*request)))
    m_compileOptions.GetCompileOptionList(*side, options);
  return writeList(reply, replySize, options);
}

// Lists the names of all labels in m_mresLabels, not only the active one. These names are the keys
// that _deleteMResLabel and _getMResLabelAttr look up.
VKT_RESULT CXProject::_getActiveMResLabelList(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  std::vector<std::wstring> names;
  for (const auto& entry : m_mresLabels) names.push_back(entry.first);
  return writeList(reply, replySize, names);
}

VKT_RESULT CXProject::_deleteMResLabel(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  auto it = m_mresLabels.find(argText(*request));
  // An unknown label is a failure, so deleting the same label twice succeeds once and then fails.
  if (it == m_mresLabels.end()) return VKT_ERR_UNSUCCESSFUL;
  m_mresLabels.erase(it);
  return VKT_SUCCESS;
}

VKT_RESULT CXProject::_getMResLabelAttr(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (!request || !reply || replySize < 4096) return VKT_ERR_UNSUCCESSFUL;
  auto it = m_mresLabels.find(argText(*request));
  if (it == m_mresLabels.end()) return VKT_ERR_UNSUCCESSFUL;
  auto* bytes = static_cast<std::uint8_t*>(reply);
  // The reply is a fixed block of 4096 bytes without a count in front: the width in the first 2048
  // bytes, the height in the second. Zeroing it first leaves no old bytes behind the two fields. A
  // width array larger than 2048 bytes would run into the height.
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
  // Clears the text an earlier build may have left, so that a failure of this one is not explained
  // with an old reason.
  SetBuildErrorText(nullptr);
  VKT_RESULT result = _RefuseUnloadedItems();
  // The build runs only if the check for unloaded items gave exactly VKT_SUCCESS. Either way the
  // result passes through _ExplainBuildResult, so a refusal is explained like a failed build.
  if (result == VKT_SUCCESS) result = _BuildOneCategory(code, *request);
  return _ExplainBuildResult(result, L"The category build");
}

// Maps a build word to a category and builds it. The BuildWPB word is handled by itself; the
// others are looked up in the kind rows, whose build.single field picks the case. Each case checks
// that its categories exist before it creates a context, so a missing one ends with a message and
// nothing built.
VKT_RESULT CXProject::_BuildOneCategory(std::uint32_t code, const _VKT_CMD_REQUEST& request) {
  auto buildContext = [&]() {
    auto context = contextOf(request);
    _FillBuildContext(context.get());
    return context;
  };
  auto fail = [](const wchar_t* text) {
    SetBuildErrorText(text);
    return VKT_ERR_UNSUCCESSFUL;
  };
  auto missing = [&](const wchar_t* kind) {
    SetBuildErrorText(
        vkt::wformat(L"The project %s has no %s category to build.", GetName(), kind ? kind : L"requested").c_str());
    return VKT_ERR_UNSUCCESSFUL;
  };
  constexpr const wchar_t* kSettingNotLoaded = L": Please load Setting module for build. ";
  const std::vector<std::wstring> noNames;
  // A kind whose data holds text numbers builds with the language category.
  auto buildWithLanguage = [&](const XCateKind& kind, CXCategory& category, _VKT_BUILD_CONTEXT* context,
                               CXCategory* lang) {
    // The language category is passed on only for kinds with text numbers; the others are built
    // through the shorter call and do not get it.
    if (kind.build.textNumbers) return category.BuildAll(context, &noNames, lang);
    return category.BuildAll(context, &noNames);
  };
  if (vktProjectWord(code) == VKT_PRJ_BUILD_WPB) {
    CXCategory* setting = GetCategory(VKT_CATE_SETTING);
    if (!setting) return fail(kSettingNotLoaded);
    auto context = buildContext();
    return setting->BuildWPB(context.get(), &noNames);
  }
  const XCateKind* kind = XCateKindOfBuildWord(vktProjectWord(code));
  // A word without a kind row counts as Refused. The cases that read kind->build can therefore
  // rely on kind being set, while target may still be null and is checked in each of them.
  const XCateSingleBuild single = kind ? kind->build.single : XCateSingleBuild::Refused;
  CXCategory* target = kind ? GetCategory(kind->type) : nullptr;
  const XCateKind* langKind = XCateKindOf(VKT_CATE_LANG);
  CXCategory* lang = GetCategory(VKT_CATE_LANG);
  switch (single) {
    case XCateSingleBuild::Alone: {
      if (!target) return missing(kind->build.shownName);
      auto context = buildContext();
      return target->BuildAll(context.get(), &noNames);
    }
    case XCateSingleBuild::Setting: {
      if (!target) return fail(kSettingNotLoaded);
      auto context = buildContext();
      return target->BuildAll(context.get(), &noNames);
    }
    case XCateSingleBuild::AfterLanguage: {
      if (!lang) return missing(langKind->build.shownName);
      if (!target) return missing(kind->build.shownName);
      auto context = buildContext();
      // The language is built first, in the same context, and any success code lets the target
      // follow. A failure returns at once, so the target is not built on a language build that
      // failed.
      const VKT_RESULT r = lang->BuildAll(context.get(), &noNames);
      if (VKT_FAILED(r)) return r;
      return buildWithLanguage(*kind, *target, context.get(), lang);
    }
    case XCateSingleBuild::Language: {
      if (!target) return missing(kind->build.shownName);
      auto context = buildContext();
      VKT_RESULT r = target->BuildAll(context.get(), &noNames);
      // Only VKT_SUCCESS_REBUILT means the language data changed. A plain success or a failure is
      // returned as it is, and the other categories are left alone.
      if (r != VKT_SUCCESS_REBUILT) return r;
      // New text numbers: the data of every kind built after the language
      // is stale; all of it is cleaned first, then built again in row order.
      std::vector<std::pair<const XCateKind*, CXCategory*>> after;
      // Kinds that the project has no category for are skipped. If none remain, both loops below
      // do nothing and the language's own VKT_SUCCESS_REBUILT is returned.
      for (const XCateKind& row : XCateKinds())
        if (row.build.single == XCateSingleBuild::AfterLanguage)
          if (CXCategory* category = GetCategory(row.type)) after.emplace_back(&row, category);
      for (auto& [row, category] : after) category->CleanCus(context.get());
      for (auto& [row, category] : after) r = buildWithLanguage(*row, *category, context.get(), target);
      return r;
    }
    case XCateSingleBuild::None:
    case XCateSingleBuild::Refused: break;
  }
  return fail(L"This category build is not supported.");
}

// The named handlers of the project's command table: the commands that are
// not a member of the project already. A friend of CXProject, since some
// answer from the project's settings directly.
struct XProjectCommands {
  using Call = ProjectCall;

  // Every category's SaveAll, then the project's save, which lists the
  // categories whose files that wrote (SaveAllForGroup).
  static VKT_RESULT SaveAll(CXProject& p, const Call&) { return p.SaveAllForGroup(); }
  static VKT_RESULT GenReport(CXProject& p, const Call&) { return p._BuildMapForComiplerOption(); }
  static VKT_RESULT GetCOBuildPath(CXProject& p, const Call& c) { return replyText(c, p.m_coBuildPath); }
  // The request is not read and m_coBuildPath stays as it is. Having a row keeps the word from
  // being logged as an unknown command.
  static VKT_RESULT SetCOBuildPath(CXProject&, const Call&) { return VKT_ERR_UNSUCCESSFUL; }
  static VKT_RESULT GetCOBuildList(CXProject& p, const Call& c) {
    return writeList(c.reply, c.size, std::vector<std::wstring>(p.m_definedOptions.begin(), p.m_definedOptions.end()));
  }
  // Replies with the keys of m_optionComments. A caller can send one of these names to
  // GetCOInputComment to get its comment.
  static VKT_RESULT GetOptionMakList(CXProject& p, const Call& c) {
    std::vector<std::wstring> names;
    for (const auto& entry : p.m_optionComments) names.push_back(entry.first);
    return writeList(c.reply, c.size, names);
  }
  static VKT_RESULT GetCOInputPath(CXProject& p, const Call& c) { return replyText(c, p.m_coReadme); }
  static VKT_RESULT GetCOInputComment(CXProject& p, const Call& c) {
    auto it = p.m_optionComments.find(argText(*c.request));
    if (it == p.m_optionComments.end()) return VKT_ERR_UNSUCCESSFUL;
    return replyText(c, it->second);
  }
  static VKT_RESULT GetProduct(CXProject& p, const Call& c) { return replyText(c, p.m_sectionName); }
  static VKT_RESULT HasDeltaFile(CXProject& p, const Call&) {
    // Both answers are success codes, so a caller must compare the value; a test for success alone
    // cannot tell yes from no.
    return p.HasDeltaFile() ? VKT_SUCCESS_YES : VKT_SUCCESS_NO;
  }
  static VKT_RESULT GetImageExt(CXProject& p, const Call& c) { return replyText(c, p.m_imageExt); }
  static VKT_RESULT GetMelodyExt(CXProject& p, const Call& c) { return replyText(c, p.m_melodyExt); }
  static VKT_RESULT SetTW3Mode(CXProject&, const Call&) {
    // The mode is set through a static member of CXSolution and not on p, so it is not tied to the
    // project that got the command. This handler only switches it on.
    CXSolution::SetTW3Mode(true);
    return VKT_SUCCESS;
  }
  static VKT_RESULT SetPrjSettingFile(CXProject& p, const Call& c) {
    // The file is loaded first and its path stored only after exactly VKT_SUCCESS, so a file that
    // does not load does not replace the stored path.
    if (p._LoadxBaseProjectSetting(argText(*c.request)) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
    return setText<&CXProject::SetPrjSettingFullFileName>(p, c);
  }
  static VKT_RESULT GetCustomizeInfo(CXProject& p, const Call& c) {
    // The reply is 32 bytes of header and eight records of 2048 bytes, 16384 in all: four hooks
    // for each of two sides.
    if (!c.reply || c.size < 32 + 16384) return VKT_ERR_BUFFER_TOO_SMALL;
    std::uint8_t* records = vktReplyRecords(c.reply);
    std::memset(records, 0, 16384);
    std::vector<WCHAR> field(kRecordUnits);
    int index = 0;
    for (Side kind : {Side::Base, Side::Delta}) {
      for (CXProject::Hook hook :
           {CXProject::kPreload, CXProject::kPostload, CXProject::kPrebuild, CXProject::kPostbuild}) {
        std::wstring file;
        const std::wstring& stored = p.GetRawHookCommand(hook, kind);
        // Both sides resolve their paths against the base folder. A record stays empty when no
        // command is stored, when the path cannot be made absolute, or, for Side::Delta, when the
        // project has no delta file.
        if ((kind == Side::Base || p.HasDeltaFile()) && !stored.empty() &&
            !commMakeAbsolutePathW(p.GetContextFolder(Side::Base), stored, file, kCommPathChars))
          file.clear();
        std::fill(field.begin(), field.end(), 0);
        plat::copyToField(field.data(), kRecordUnits, file);
        std::memcpy(records + index * kRecordSize, field.data(), kRecordSize);
        // Counts up for empty records too, because a caller finds a hook by position: 0 to 3 for
        // Side::Base and 4 to 7 for Side::Delta. The delta prebuild hook is thus record 6, at byte
        // 12288 of the records.
        ++index;
      }
    }
    return VKT_SUCCESS;
  }
  static VKT_RESULT GetCusAlignment(CXProject& p, const Call& c) {
    // 36 bytes are the 32 of the header and a four-byte number. GetImageRowPadding asks for 33,
    // since its answer is a single byte.
    if (!c.reply || c.size < 36) return VKT_ERR_BUFFER_TOO_SMALL;
    const std::int32_t alignment = p.GetCUSAlignmentSize();
    std::memcpy(vktReplyRecords(c.reply), &alignment, sizeof(alignment));
    return VKT_SUCCESS;
  }
  static VKT_RESULT GetImageRowPadding(CXProject& p, const Call& c) {
    if (!c.reply || c.size < 33) return VKT_ERR_BUFFER_TOO_SMALL;
    *vktReplyRecords(c.reply) = p.m_imageRowPadding ? 1 : 0;
    return VKT_SUCCESS;
  }
  static VKT_RESULT AddCompileOption(CXProject& p, const Call& c) {
    const std::wstring name = argText(*c.request);
    const std::optional<Side> mode = SideFromNumber(c.request->mode2);
    if (!mode) return VKT_ERR_UNSUCCESSFUL;
    p.m_compileOptions.AddCompileOption(*mode, name);
    // The answer comes from looking the option up again after the call, so success means that the
    // side now holds it.
    return p.m_compileOptions.HasCompileOption(*mode, name) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
  }
  static VKT_RESULT DeleteCompileOption(CXProject& p, const Call& c) {
    const std::wstring name = argText(*c.request);
    // No side holds an option under a number that names none.
    const std::optional<Side> mode = SideFromNumber(c.request->mode2);
    if (!mode) return VKT_SUCCESS;
    p.m_compileOptions.RemoveCompileOption(*mode, name);
    // Success means that the option is absent afterwards, which also covers one that was never
    // there.
    return p.m_compileOptions.HasCompileOption(*mode, name) ? VKT_ERR_UNSUCCESSFUL : VKT_SUCCESS;
  }
  // No file: the menu category writes beside its own file.
  static VKT_RESULT ConvertNextPhase(CXProject& p, const Call&) { return p.ConvertToNextPhase(L""); }
};

namespace {

// One row per word; a project answers by the operation alone (the kind byte
// of the word is not read).
constexpr XCommandRow<CXProject> kProjectCommands[] = {
    {VKT_PRJ_GET_CHILD_INFO, &XForwardCommand<CXProject, &CXProject::_getChildNodeInfoCMD>},
    {VKT_PRJ_GET_NODE_INFO, &XForwardCommand<CXProject, &CXProject::_getNodeInfoCMD>},
    {VKT_PRJ_SAVE_ALL, &XProjectCommands::SaveAll},
    {VKT_PRJ_BUILD_ALL, &XForwardCommand<CXProject, &CXProject::_BuildAllCMD>},
    {VKT_PRJ_GET_CONTEXT, &XForwardCommand<CXProject, &CXProject::_getContextCMD>},
    {VKT_PRJ_CLEAN, &XForwardCommand<CXProject, &CXProject::_CleanCMD>},
    {VKT_PRJ_BUILD_WPB, &XForwardCommand<CXProject, &CXProject::_BuildCategoryCMD>},
    {VKT_PRJ_BUILD_UNKNOWN_KIND, &XForwardCommand<CXProject, &CXProject::_BuildCategoryCMD>},
    {VKT_PRJ_LINK, &XForwardCommand<CXProject, &CXProject::_LinkCMD>},
    {VKT_PRJ_BUILD_CUS, &XForwardCommand<CXProject, &CXProject::_BuildCUSCMD>},
    {VKT_PRJ_GET_APPEND_DATA_FILE, &getText<&CXProject::GetAppendDataFullFileName>},
    {VKT_PRJ_SET_APPEND_DATA_FILE, &setText<&CXProject::SetAppendDataFullFileName>},
    {VKT_PRJ_GET_RES_BASE_DIR, &XForwardCommand<CXProject, &CXProject::_getResBaseDirectory>},
    {VKT_PRJ_GET_ACTIVE_MRES_LABEL, &XForwardCommand<CXProject, &CXProject::_getActiveMResLabel>},
    {VKT_PRJ_SET_ACTIVE_MRES_LABEL, &XForwardCommand<CXProject, &CXProject::_setActiveMResLabel>},
    {VKT_PRJ_GET_MRES_LABELS, &XForwardCommand<CXProject, &CXProject::_getActiveMResLabelList>},
    {VKT_PRJ_ADD_MRES_LABEL, &XForwardCommand<CXProject, &CXProject::_addMResLabel>},
    {VKT_PRJ_DELETE_MRES_LABEL, &XForwardCommand<CXProject, &CXProject::_deleteMResLabel>},
    {VKT_PRJ_GET_MRES_LABEL_ATTR, &XForwardCommand<CXProject, &CXProject::_getMResLabelAttr>},
    {VKT_PRJ_GEN_REPORT, &XProjectCommands::GenReport},
    {VKT_PRJ_GET_CO_BUILD_PATH, &XProjectCommands::GetCOBuildPath},
    {VKT_PRJ_SET_CO_BUILD_PATH, &XProjectCommands::SetCOBuildPath},
    {VKT_PRJ_GET_CO_BUILD_LIST, &XProjectCommands::GetCOBuildList},
    {VKT_PRJ_GET_OPTION_MAK_LIST, &XProjectCommands::GetOptionMakList},
    {VKT_PRJ_GET_CO_INPUT_PATH, &XProjectCommands::GetCOInputPath},
    {VKT_PRJ_GET_CO_INPUT_COMMENT, &XProjectCommands::GetCOInputComment},
    {VKT_PRJ_GET_PRODUCT, &XProjectCommands::GetProduct},
    {VKT_PRJ_HAS_DELTA_FILE, &XProjectCommands::HasDeltaFile},
    {VKT_PRJ_VERIFY_STRING_TABLE, &langReport<&CXCategory::GenReportVerifyStringTable>},
    {VKT_PRJ_VERIFY_STRING_LENGTH, &langReport<&CXCategory::GenReportVerifyStringLength>},
    {VKT_PRJ_GET_IMAGE_EXT, &XProjectCommands::GetImageExt},
    {VKT_PRJ_GET_MELODY_EXT, &XProjectCommands::GetMelodyExt},
    {VKT_PRJ_SET_TW3_MODE, &XProjectCommands::SetTW3Mode},
    {VKT_PRJ_EXPORT_BASE, &XForwardCommand<CXProject, &CXProject::_exportBaseProject>},
    {VKT_PRJ_EXPORT_TW3, &XForwardCommand<CXProject, &CXProject::_exportTW3Project>},
    {VKT_PRJ_EXPORT_TRANSLATION, &XForwardCommand<CXProject, &CXProject::_exportTranlationVersion>},
    {VKT_PRJ_EXPORT_DELTA, &XForwardCommand<CXProject, &CXProject::_exportDeltaProject>},
    {VKT_PRJ_GET_PRJ_SETTING_FILE, &getText<&CXProject::GetPrjSettingFullFileName>},
    {VKT_PRJ_SET_PRJ_SETTING_FILE, &XProjectCommands::SetPrjSettingFile},
    {VKT_PRJ_GET_CO_README_FILE, &getText<&CXProject::GetCOReadmeFullFileName>},
    {VKT_PRJ_SET_CO_README_FILE, &setText<&CXProject::SetCOReadmeFullFileName>},
    {VKT_PRJ_GET_CO_FILE, &getText<&CXProject::GetCOFullFileName>},
    {VKT_PRJ_GET_OUT_CUS_PATH, &getText<&CXProject::GetOutCUSPath>},
    {VKT_PRJ_SET_OUT_CUS_PATH, &setText<&CXProject::SetOutCUSPath>},
    {VKT_PRJ_GET_OUT_DATA_PATH, &getText<&CXProject::GetOutDataPath>},
    {VKT_PRJ_SET_OUT_DATA_PATH, &setText<&CXProject::SetOutDataPath>},
    {VKT_PRJ_GET_CUSTOMIZE_INFO, &XProjectCommands::GetCustomizeInfo},
    {VKT_PRJ_BUILD_ONE_VDF, &XForwardCommand<CXProject, &CXProject::_BuildOneVDFCMD>},
    {VKT_PRJ_GET_STUDIO_FILE, &getText<&CXProject::GetPavoStudioFullFileName>},
    {VKT_PRJ_SET_STUDIO_FILE, &setText<&CXProject::SetPavoStudioFullFileName>},
    {VKT_PRJ_GET_CUS_ALIGNMENT, &XProjectCommands::GetCusAlignment},
    {VKT_PRJ_GET_IMAGE_ROW_PADDING, &XProjectCommands::GetImageRowPadding},
    {VKT_PRJ_CREATE_CATE, &XForwardCommand<CXProject, &CXProject::_CreateCateCMD>},
    {VKT_PRJ_GET_COMPILE_OPTIONS, &XForwardCommand<CXProject, &CXProject::_GetCompileOptionsCMD>},
    {VKT_PRJ_ADD_COMPILE_OPTION, &XProjectCommands::AddCompileOption},
    {VKT_PRJ_DELETE_COMPILE_OPTION, &XProjectCommands::DeleteCompileOption},
    {VKT_PRJ_CONVERT_NEXT_PHASE, &XProjectCommands::ConvertNextPhase},
};

}  // namespace

// Entry point for all project commands. The table is searched first and the kind rows after it, so
// a table row wins over a kind row with the same word. Both sides of the comparison go through
// VKT_CMD_CODE, so bits of the command outside the code do not affect the match.
VKT_RESULT CXProject::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  const std::uint32_t code = VKT_CMD_CODE(request->command);
  // Bundles the caller's pointers without copying what they point to, so a handler must not keep
  // the call after it returns.
  const ProjectCall call{request, reply, replySize};
  for (const XCommandRow<CXProject>& row : kProjectCommands)
    if (VKT_CMD_CODE(row.word) == code) return row.handle(*this, call);
  // The single-category builds are the words of the kind rows.
  if (XCateKindOfBuildWord(vktProjectWord(code)) != nullptr) return _BuildCategoryCMD(request, reply, replySize);
  // Logs the command as it was sent, not the reduced code, so the bits that the lookup ignores can
  // be seen too.
  VKT_LOG(VKT_LOG_DEBUG, L"CXProject::_ExcueteCMD()", L"unknown CMD ID=0x%x", request->command);
  return VKT_ERR_UNSUCCESSFUL;
}
