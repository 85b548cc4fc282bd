// CXResGroup: the group build over the language packs, the group .CUS file,
// <group>_ap_data.h and the group clean.
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>

#include "libcommon/comm_ascii.h"
#include "libcommon/comm_bytes.h"
#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/wformat.h"
#include "model/core/xwrite_scope.h"
#include "model/core/comm_compile.h"
#include "model/core/vkt_node_paths.h"
#include "model/core/xcompileoption.h"
#include "libcommon/xlangpack.h"
#include "model/solution/xproject.h"
#include "model/solution/xresgroup.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/guid.h"
#include "platform/text.h"

namespace {

// Builds a resource group for each language pack and joins the projects' output files into one
// group file behind a table of offsets. _BuildAllCMD prepares a copy of the build context and
// hands it to BuildForLangPacks, which has the enum header made once and then builds the projects
// and calls Link for each pack. All these steps read the output folder from the context's
// projectCusFolder, so the group's name must be appended to it exactly once, before the first of
// them. _CleanCMD appends the name the same way to find what to delete. The one state shared
// between groups is the identifier source, which a mutex guards.
constexpr std::size_t kGroupFolderUnits = 512;

std::mutex g_idMutex;
CXResGroup::GroupIdSource g_idSource;

std::wstring field512(const WCHAR* field) { return plat::fromField(field, kGroupFolderUnits); }

// An empty field would become "/part", a path at the file system's root, so the callers test the
// field for empty first.
void appendFolder(WCHAR* field, const std::wstring& part) {
  plat::copyToField(field, kGroupFolderUnits, field512(field) + L"/" + part);
}

// Both separators: the texts come from the context and from stored files.
std::size_t lastSeparator(const std::wstring& path, std::size_t before = std::wstring::npos) {
  return path.find_last_of(L"\\/", before);
}

// The name of the folder that holds the file (between its last two separators).
std::wstring holdingFolderName(const std::wstring& file) {
  // "out/phone/Lib/English.x" gives "Lib", and "Lib/English.x" gives "Lib" too, as the name then
  // starts at 0. A file with no separator, or with only a leading one, has no folder name;
  // returning early for the latter also keeps last - 1 from wrapping round.
  const std::size_t last = lastSeparator(file);
  if (last == std::wstring::npos || last == 0) return {};
  const std::size_t previous = lastSeparator(file, last - 1);
  const std::size_t start = previous == std::wstring::npos ? 0 : previous + 1;
  return file.substr(start, last - start);
}

bool isBaseGroupName(const std::wstring& name) {
  return plat::equalsNoCase(name, L"system") || plat::equalsNoCase(name, L"default");
}

// Whether the project's options of `mode` hold; a node that is not a
// project has none.
bool optionsHold(const CXResBase* node, Side mode) {
  const auto* project = dynamic_cast<const CXProject*>(node);
  if (!project) return true;
  std::vector<std::wstring> list;
  project->CompileOptionRecord().GetCompileOptionList(mode, list);
  return commCheckCompileOptions(list);
}

std::uint32_t newGroupIdentifier() {
  {
    // The lock is held while the source runs, so a source must not call SetGroupIdSource itself:
    // the mutex is not recursive.
    std::lock_guard<std::mutex> lock(g_idMutex);
    if (g_idSource) return g_idSource();
  }
  plat::Guid guid;
  if (plat::newGuid(guid)) return guid.data1;
  // No random source at all: the identifier only has to differ between
  // links, so the clock does.
  return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                    std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

// Replaces the GUID as the origin of identifiers; an empty source brings the GUID back. The system
// and default groups never ask it, since groupIdentifier gives them fixed numbers.
void CXResGroup::SetGroupIdSource(GroupIdSource source) {
  std::lock_guard<std::mutex> lock(g_idMutex);
  g_idSource = std::move(source);
}

// The folder goes first, so a dot in a folder name cannot cut the title. Only the last extension
// is dropped: "packs/English.v2.xml" gives "English.v2".
std::wstring CXResGroup::LangPackTitle(const std::wstring& packFile) {
  std::wstring name = packFile;
  const std::size_t sep = lastSeparator(name);
  if (sep != std::wstring::npos) name.erase(0, sep + 1);
  const std::size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos) name.resize(dot);
  return name;
}

// Null when the child is missing or is not a project; BuildForLangPacks then goes on without a
// shared project.
CXProject* CXResGroup::commonProject() const {
  const wchar_t* name = m_fullName == L"\\Solution\\system" ? L"global" : L"Common";
  return dynamic_cast<CXProject*>(GetChildByName(name));
}

// Groups other than system and default get a new number on each call, so two links of the same
// customer group normally differ in these header bytes even when their data is equal.
std::uint32_t CXResGroup::groupIdentifier() const {
  const std::wstring name = GetName();
  if (plat::equalsNoCase(name, L"system")) return 0;
  if (plat::equalsNoCase(name, L"default")) return 1;
  return newGroupIdentifier();
}

bool CXResGroup::groupingOf(std::uint16_t& index, std::uint16_t& value) const {
  // Both values are preset because Link ignores the return value: 0xFFFF in both fields is what
  // the group file carries when no grouping is found.
  index = 0xFFFF;
  value = 0xFFFF;
  auto* solution = dynamic_cast<CXSolution*>(const_cast<CXResGroup*>(this)->GetRoot());
  if (!solution) return false;
  std::size_t position = 0;
  int angle = 0;
  if (!solution->GetGroupingOf(GetName(), position, angle)) return false;
  index = static_cast<std::uint16_t>(position & 0xFFFF);
  // Only the low 16 bits are kept, so a negative angle is stored in two's complement: -90 becomes
  // 0xFFA6.
  value = static_cast<std::uint16_t>(static_cast<std::uint32_t>(angle) & 0xFFFF);
  return true;
}

// ----- build -----------------------------------------------------------------------------------

VKT_RESULT CXResGroup::_BuildAllCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  auto context = std::make_unique<_VKT_BUILD_CONTEXT>();
  // Work goes on in a copy, because the folder fields are rewritten below and again in
  // BuildForLangPacks; the caller's request stays as it was.
  std::memcpy(context.get(), request->args, sizeof(_VKT_BUILD_CONTEXT));
  // The group build changes files only inside the solution and the folders its caller gave.
  XSolutionWriteScope bounds(this, VKT_MSG_BUILD);
  bounds.AllowBuildFolders(*context);

  // Without a folder from the caller the group builds into the solution's
  // output tree as the project builds derive it: <section>/<solution
  // folder name>, to which BuildForLangPacks adds the group's name.
  bool derived = false;
  if (auto* global = dynamic_cast<CXProject*>(FindNode(VKT_PATH_GLOBAL_PROJECT))) {
    if (field512(context->projectCusFolder).empty()) {
      std::wstring folder = global->GetOutputFolders().groupCusFolder;
      // Cuts the last folder off, since BuildForLangPacks appends this group's own name:
      // "out/phone/system" becomes "out/phone", and the default group then builds into
      // "out/phone/default". A path with no separator becomes empty, which counts as not derived.
      const std::size_t sep = lastSeparator(folder);
      folder.resize(sep == std::wstring::npos ? 0 : sep);
      plat::copyToField(context->projectCusFolder, kGroupFolderUnits, folder);
      derived = !folder.empty();
    }
    global->_FillBuildContext(context.get());
  }

  std::vector<std::wstring> packs;
  if (auto* solution = dynamic_cast<CXSolution*>(GetRoot())) solution->GetBuildContext(packs);

  if (!derived) {
    // The folder the caller gave gets the solution folder's name: the
    // group file lies in <solution>/<group>/.
    std::wstring file = GetFilePath(Side::Active);
    // Two cuts lead from the group file to the solution folder: "work/phone/default/default.xml"
    // becomes "work/phone/default", then "work/phone", whose last part "phone" is appended.
    for (int i = 0; i < 2; ++i) {
      const std::size_t sep = lastSeparator(file);
      file.resize(sep == std::wstring::npos ? 0 : sep);
    }
    if (!field512(context->projectCusFolder).empty())
      appendFolder(context->projectCusFolder, GetFileNameOfPath(plat::toStoredSeparators(file)));
  }

  std::vector<std::wstring> names;
  // The projects of the group share output folders: one set of folder
  // listings serves the whole group build.
  const plat::FolderListingScope listings;
  // Both scope objects live until the return expression has been evaluated, so they cover the
  // header, the projects of every pack and the links. They must stay declared before that call.
  const plat::FolderFlushScope flushes;
  // Asked a second time because the context has changed since the first call: its output folder
  // may have been derived or extended, and the global project may have filled in more.
  bounds.AllowBuildFolders(*context);
  return bounds.Result(BuildForLangPacks(context.get(), packs, names));
}

// The output name is added only after a successful build, so files keeps the build order. Link
// relies on that order for base groups.
VKT_RESULT CXResGroup::buildProject(CXProject* project, _VKT_BUILD_CONTEXT* context, const std::wstring& pack,
                                    std::vector<std::wstring>& files) {
  std::wstring out;
  const VKT_RESULT result = project->BuildAll(context, pack.c_str(), &out);
  if (VKT_FAILED(result)) return result;
  files.push_back(out);
  return result;
}

// Changes the context by appending the group's name, so a context must be passed in only once and
// without that name. The first failure ends the whole build; outNames then holds the group files
// of the packs linked before it.
VKT_RESULT CXResGroup::BuildForLangPacks(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>& packs,
                                         std::vector<std::wstring>& outNames) {
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  // Without an output folder every path below would start at the file
  // system's root.
  if (field512(context->projectCusFolder).empty()) {
    OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR,
                  vkt::wformat(L"[Resource Group]: %s has no .cus output folder!", m_fullName), true);
    return VKT_ERR_UNSUCCESSFUL;
  }
  appendFolder(context->projectCusFolder, GetName());
  if (VKT_FAILED(GenAPDataHeader(context))) return VKT_ERR_UNSUCCESSFUL;

  // This value is returned when the pack list is empty: a build that links nothing counts as
  // failed, though the header may have been written by then.
  VKT_RESULT result = VKT_ERR_UNSUCCESSFUL;
  CXProject* common = commonProject();
  CXResBase* defaultGroup = FindNode(L"\\Solution\\default");
  // Default projects stand in only for a customer group whose context asks for them, and never
  // when this group is itself the default one.
  const bool takeDefaults = context->defaultProjects != 0 && IsCustomerGroup() && defaultGroup && defaultGroup != this;
  for (const std::wstring& pack : packs) {
    // The pack is set before the hook and the projects run, so that they work with the current
    // pack and not the previous one.
    SetCurrentLangPack(pack);
    RunPrebuildHook();
    const std::wstring title = LangPackTitle(pack);
    std::wstring packCusName;
    if (takeDefaults) {
      CXLangPack langPack;
      if (langPack.Load(pack)) packCusName = langPack.GetCusFile();
    }

    std::vector<std::wstring> files;
    // The shared project is built before the others, so its file comes first in the list. For a
    // base group Link pairs files with children by position, which needs the same order among the
    // children.
    if (common) {
      const VKT_RESULT r = buildProject(common, context, pack, files);
      if (VKT_FAILED(r)) return r;
    }
    if (takeDefaults) {
      for (CXResBase* defaultProject : defaultGroup->GetChildren()) {
        const std::wstring name = defaultProject->GetName();
        if (CXResBase* own = GetChildByName(name)) {
          // Already built above; a second build would add its file to the list twice.
          if (own == common) continue;
          auto* project = dynamic_cast<CXProject*>(own);
          if (!project) continue;
          const VKT_RESULT r = buildProject(project, context, pack, files);
          if (VKT_FAILED(r)) return r;
        } else {
          // What the default group's build of this pack left behind, named as
          // the project link names it: the pack's .cus name, else the
          // project file's title.
          std::wstring folder = field512(context->projectCusFolder);
          // Swaps the group's folder for the default group's: from "out/phone/acme" the file of
          // project Lib is looked for in "out/phone/default/Lib/". Nothing is built here, so the
          // default group must have been built for this pack before, or Link fails on the missing
          // file.
          const std::size_t sep = lastSeparator(folder);
          folder.resize(sep == std::wstring::npos ? 0 : sep);
          std::wstring cusName = packCusName;
          if (cusName.empty()) defaultProject->GetFileTitle(cusName);
          files.push_back(folder + L"/default/" + name + L"/" + cusName + VKT_CUS_EXT);
        }
      }
    } else {
      for (CXResBase* child : m_children) {
        auto* project = dynamic_cast<CXProject*>(child);
        if (!project || project == common) continue;
        const VKT_RESULT r = buildProject(project, context, pack, files);
        if (VKT_FAILED(r)) return r;
      }
    }

    std::wstring out;
    result = Link(context, title, files, out);
    if (VKT_FAILED(result)) return result;
    outNames.push_back(out);
    RunPostbuildHook();
  }
  return result;
}

// ----- link ------------------------------------------------------------------------------------

VKT_RESULT CXResGroup::Link(_VKT_BUILD_CONTEXT* context, const std::wstring& packTitle,
                            const std::vector<std::wstring>& files, std::wstring& outName) {
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring folder = field512(context->projectCusFolder);
  outName = folder + L"/" + packTitle + VKT_CUS_EXT;

  // Entries: a base group's i-th child with the i-th file; a customer
  // group's entries follow the default group's projects, so a project has
  // the same entry number in every group.
  struct Entry {
    const CXResBase* project = nullptr;
    std::wstring file;
  };
  std::vector<Entry> entries;
  // In a base group a file beyond the last child gets a null project and so no data. In a customer
  // group the default group's children set the number and order of entries, and a project whose
  // name is not among them gets no entry.
  if (isBaseGroupName(GetName())) {
    for (std::size_t i = 0; i < files.size(); ++i)
      entries.push_back({i < m_children.size() ? m_children[i] : nullptr, files[i]});
  } else if (CXResBase* defaultGroup = FindNode(L"\\Solution\\default")) {
    for (const CXResBase* defaultProject : defaultGroup->GetChildren()) {
      const std::wstring name = defaultProject->GetName();
      Entry entry;
      entry.project = GetChildByName(name);
      // The project that supplies the data is also the one whose compile options decide below
      // whether the entry is linked.
      if (!entry.project && context->defaultProjects != 0) entry.project = defaultProject;
      for (const std::wstring& file : files) {
        // Files are matched by folder and not by position, because some defaults may have no file
        // in the list. This needs each project's output to lie in a folder named exactly like the
        // project, letter case included.
        if (holdingFolderName(file) == name) {
          entry.file = file;
          break;
        }
      }
      entries.push_back(entry);
    }
  }

  std::uint16_t groupingIndex = 0xFFFF, groupingValue = 0xFFFF;
  groupingOf(groupingIndex, groupingValue);

  // The group file is put together in one buffer sized by its parts up
  // front: a file of many megabytes is held once while it is linked, not
  // grown by doubling and then copied again behind its header.
  auto linked = [](const Entry& entry) { return entry.project && optionsHold(entry.project, Side::Both); };
  // The fixed fields appended below add up to 16 bytes and each entry adds a 4-byte offset, so
  // three entries make 28 bytes. The constant must agree with those fields, or replacing the
  // placeholder would shift the data.
  const std::size_t headerSize = VKT_GROUP_CUS_HEADER_SIZE + 4 * entries.size();
  std::size_t expected = headerSize;
  for (const Entry& entry : entries) {
    if (!linked(entry) || entry.file.empty()) continue;
    // A file whose size cannot be read only makes the reservation smaller; the append loop below
    // reports the error.
    if (const auto size = plat::fileSize(entry.file)) expected += static_cast<std::size_t>(*size);
  }
  std::string text;
  text.reserve(expected + 1);  // appendFile's room to see a file's end
  // Zero bytes hold the header's place, as the offsets are known only after the files have been
  // appended.
  text.assign(headerSize, '\0');

  std::vector<std::uint32_t> offsets(entries.size(), VKT_GROUP_CUS_NO_ENTRY);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    if (!linked(entry)) continue;
    // A project whose data is missing must not leave an entry that silently
    // shares the next entry's data: the link fails instead.
    const std::size_t dataSize = text.size() - headerSize;
    if (entry.file.empty() || !plat::appendFile(entry.file, text)) {
      OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR,
                    vkt::wformat(L"[Resource Group]: Open file %s fail!", entry.file.empty() ? entry.project->GetFullName() : entry.file),
                    true);
      return VKT_ERR_UNSUCCESSFUL;
    }
    // Testing the total after each append keeps every later offset below the value that marks an
    // empty entry, and within 32 bits.
    if (text.size() - headerSize >= VKT_GROUP_CUS_NO_ENTRY) {
      OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR,
                    vkt::wformat(L"[Resource Group]: %s is too large!", outName), true);
      return VKT_ERR_UNSUCCESSFUL;
    }
    offsets[i] = static_cast<std::uint32_t>(dataSize);
  }

  // The firmware reads this header: every field, its width, its order and
  // its little-endian byte order are fixed. Do not change them.
  const std::uint32_t identifier = groupIdentifier();
  std::string header;
  header.reserve(headerSize);
  commAppendLe16(header, VKT_GROUP_CUS_MAGIC);
  commAppendLe16(header, VKT_GROUP_CUS_VERSION);
  header += static_cast<char>(VKT_GROUP_CUS_KIND);
  header += '\0';
  commAppendLe16(header, groupingIndex);
  commAppendLe16(header, groupingValue);
  commAppendLe16(header, static_cast<std::uint16_t>(entries.size() & 0xFFFF));
  commAppendLe32(header, identifier);
  for (std::uint32_t offset : offsets) commAppendLe32(header, offset);
  text.replace(0, headerSize, header);

  // The output is first touched here, so a link that failed above leaves an earlier group file as
  // it was.
  plat::createDirectories(folder);
  if (!plat::writeFileAtomic(outName, text)) {
    OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, L"Write file " + outName + L" fail!", true);
    return VKT_ERR_UNSUCCESSFUL;
  }
  return VKT_SUCCESS;
}

// ----- ap_data.h ------------------------------------------------------------------------------

VKT_RESULT CXResGroup::_GetAPEnumLine(const std::wstring& upperName, const std::vector<std::wstring>& options,
                                      int number, std::wstring& out) {
  out.clear();
  // An empty name fails with out empty, so no nameless constant reaches the enum.
  if (upperName.empty()) return VKT_ERR_UNSUCCESSFUL;
  std::vector<std::wstring> conditions;
  for (const std::wstring& option : options)
    if (!option.empty()) conditions.push_back(option);
  const bool guarded = !conditions.empty();
  const bool hold = commCheckCompileOptions(conditions);
  if (guarded) {
    CXCompileOption parser;
    // When the conditions do not hold, the guard is written as a comment and the enum line stays
    // active. Each line carries its number, so no value depends on which guards are in force.
    out += hold ? L"#if " : L"/* #if ";
    for (std::size_t i = 0; i < conditions.size(); ++i) {
      if (i) out += L" || ";
      out += parser.GetCondition(conditions[i]);
    }
    if (!hold) out += L" */";
    out += L"\r\n";
  }
  out += L"AP_ID_" + upperName + L"=" + std::to_wstring(number) + L", \r\n";
  if (guarded) out += hold ? L"#endif\r\n" : L"/* #endif */\r\n";
  return VKT_SUCCESS;
}

// Numbers follow global, Common, then the other children in their order: children Lib, Common,
// global give global 0, Common 1, Lib 2. If global or Common is missing, the rest move up.
std::wstring CXResGroup::BuildAPEnumText() const {
  std::vector<const CXProject*> order;
  const CXResBase* global = GetChildByName(L"global");
  const CXResBase* common = GetChildByName(L"Common");
  if (global) order.push_back(dynamic_cast<const CXProject*>(global));
  if (common) order.push_back(dynamic_cast<const CXProject*>(common));
  for (const CXResBase* child : m_children)
    if (child != global && child != common) order.push_back(dynamic_cast<const CXProject*>(child));

  std::wstring text;
  int number = 0;
  for (const CXProject* project : order) {
    // A child that is not a project takes no number, while a project whose line could not be made
    // still uses one up.
    if (!project) continue;
    std::vector<std::wstring> options;
    project->CompileOptionRecord().GetCompileOptionList(Side::Base, options);
    std::wstring line;
    if (VKT_SUCCEEDED(_GetAPEnumLine(commUpperAscii(project->GetName()), options, number, line))) text += line;
    ++number;
  }
  return text;
}

VKT_RESULT CXResGroup::GenAPDataHeader(_VKT_BUILD_CONTEXT* context) {
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring name = GetName();
  // Other groups have no such header, and success lets their build go on.
  if (!isBaseGroupName(name)) return VKT_SUCCESS;

  const std::wstring dataFolder = field512(context->dataFolder);
  const std::wstring cusFolder = field512(context->projectCusFolder);
  const std::wstring fileName = name + L"_ap_data.h";
  const std::wstring dataCopy = dataFolder + L"/" + fileName;
  const std::wstring primary = cusFolder + L"/" + fileName;
  // An empty folder would put the file at the file system's root.
  if (cusFolder.empty()) return VKT_ERR_UNSUCCESSFUL;
  if (!dataFolder.empty()) commCreateDirectoryW(dataCopy);
  commCreateDirectoryW(primary);

  VKT_RESULT result = VKT_ERR_UNSUCCESSFUL;
  const std::wstring templateFile = commGetTemplateDirW() + L"/ap_data_H.tmp";
  std::string text;
  if (!commReadTemplateHeaderW(templateFile, text)) {
    OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, L"Read template file " + templateFile + L" fail!", true);
  } else {
    commReplaceStringA(text, "####HEADER_FILE_NAME####", "ap_data.h", false);
    commReplaceStringA(text, "####VKT_VERSION####", "0.5.6.9a", false);
    // The time is replaced by a blank and the version by a constant, so the text changes only with
    // the template, the group's name or its projects.
    commReplaceStringA(text, "####VKT_FILE_GENTIME####", " ", false);
    commReplaceStringA(text, "####VKT_ENUM_CODE####", plat::toUtf8(BuildAPEnumText()), false);
    commReplaceStringA(text, "###RG###", commUpperAscii(plat::toUtf8(name)), true);
    result = _WriteFile(primary, text, true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
  }

  if (plat::isRegularFile(primary) && !dataFolder.empty()) {
    // A copy that already matches is not written again and keeps its modification time.
    if (commIsFileDifferentW(dataCopy, primary) && !plat::copyFile(primary, dataCopy, true)) {
      OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, L"Write file " + dataCopy + L" fail!", true);
      return VKT_ERR_UNSUCCESSFUL;
    }
    if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO, dataCopy + L"\r\n", false) == VKT_ERR_USER_CANCEL)
      return VKT_ERR_USER_CANCEL;
  }
  return result;
}

// ----- clean -----------------------------------------------------------------------------------

VKT_RESULT CXResGroup::_CleanCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  auto projectRequest = std::make_unique<_VKT_CMD_REQUEST>();
  // The copy serves as the request for every child: its command and node path are rewritten in the
  // loop, and the context is a view into its args, so the extended folder reaches the children
  // too.
  std::memcpy(projectRequest.get(), request, sizeof(_VKT_CMD_REQUEST));
  auto* context = reinterpret_cast<_VKT_BUILD_CONTEXT*>(projectRequest->args);
  // Unlike the build, the clean derives no folder: without one from the caller it stops before
  // anything is deleted.
  if (field512(context->projectCusFolder).empty()) return VKT_ERR_UNSUCCESSFUL;
  appendFolder(context->projectCusFolder, GetName());

  for (CXResBase* child : m_children) {
    projectRequest->command = VKT_PRJ_CLEAN;
    plat::copyToField(projectRequest->nodePath, 260, child->GetFullName());
    // The first child that fails ends the clean, with the group's own files still in place.
    if (VKT_FAILED(child->ExcueteCMD(projectRequest.get(), reply, replySize))) return VKT_ERR_UNSUCCESSFUL;
  }

  const std::wstring cusFolder = field512(context->projectCusFolder);
  const std::wstring name = GetName();
  if (isBaseGroupName(name)) {
    const std::wstring dataFolder = field512(context->dataFolder);
    if (!dataFolder.empty()) plat::removeFile(dataFolder + L"/" + name + L"_ap_data.h");
    plat::removeFile(cusFolder + L"/" + name + L"_ap_data.h");
  }
  std::vector<std::wstring> packs;
  if (auto* solution = dynamic_cast<CXSolution*>(GetRoot())) solution->GetLangPackList(packs);
  // Link names its files by the pack's title, so the list must hold bare titles for these names to
  // match. The results of the removals are ignored, so a pack that was never built does not fail
  // the clean.
  for (const std::wstring& pack : packs) plat::removeFile(cusFolder + L"/" + pack + VKT_CUS_EXT);
  plat::removeFile(cusFolder + L"/VKT_AUTOMAX" + VKT_CUS_EXT);
  return VKT_SUCCESS;
}
