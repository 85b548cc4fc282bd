// CXSolution: the object, Open, loading and writing the solution file, the
// folders of the groups and the process-wide lookups.
#include "model/solution/xsolution.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/vkt_ini.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "libcommon/xmldom_in_place.h"
#include "model/core/xmodel_xml.h"
#include "model/core/logicparser.h"
#include "model/core/vkt_node_paths.h"
#include "model/core/xml_holders.h"
#include "model/core/xsave_probe.h"
#include "model/solution/xcategory.h"
#include "model/solution/xproject.h"
#include "model/solution/xresgroup.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

CXSolution* g_root = nullptr;
_VKT_FILE_CONTEXT g_context{};
bool g_tw3Mode = false;

constexpr std::size_t kNodePathUnits = 259;
constexpr std::size_t kSolutionFileUnits = 1023;
const wchar_t* const kProgramVersion = L"1.8.0.3";

// Texts inside attribute values: the model text form with the double quote
// escaped as well.
std::string solutionAttributeText(std::wstring_view text) { return CXResBase::ToModelAttribute(text); }

std::wstring nodeText(XmlDoc* doc, const wchar_t* xpath, bool& found) {
  std::wstring value;
  found = XmlDom_getNodeText(reinterpret_cast<XmlNode*>(doc), xpath, value);
  return value;
}

// Compile-option conditions anywhere in the model ask the global project of
// the open solution; the solution that opens answers them until it closes.
void installGlobalProjectLookup(CXSolution* solution) {
  LogicVarList::SetGlobalProjectLookup([solution]() -> const IXGlobalProject* {
    CXResBase* global = solution->FindNode(VKT_PATH_GLOBAL_PROJECT);
    return global != nullptr ? global->AsGlobalProject() : nullptr;
  });
}

void removeGlobalProjectLookup() { LogicVarList::SetGlobalProjectLookup(nullptr); }

}  // namespace

// ----- object ---------------------------------------------------------------------------------

CXSolution::CXSolution() : CXSolutionRoot(VKT_LEVEL_SOLUTION, VKT_CATE_NONE, nullptr, nullptr, 0) {
  m_fullName = L"\\Solution";
}

CXSolution::~CXSolution() {
  // Another solution that is open keeps the process-wide data.
  if (g_root == this || g_root == nullptr) {
    g_root = nullptr;
    std::memset(&g_context, 0, sizeof(g_context));
    removeGlobalProjectLookup();
  }
  m_langPacks.clear();
  m_grouping.Clear();
  m_themePacks.clear();
}

CXSolution* CXSolution::GetSolution() { return g_root; }
_VKT_FILE_CONTEXT& CXSolution::GlobalContext() { return g_context; }
const _VKT_FILE_CONTEXT& CXSolution::GetGlobalContext() const { return g_context; }
bool CXSolution::IsTW3Mode() { return g_tw3Mode; }
void CXSolution::SetTW3Mode(bool on) { g_tw3Mode = on; }

// ----- operations a solution does not have ------------------------------------------------------

VKT_RESULT CXSolution::_CheckFileType(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }

VKT_RESULT CXSolution::SetGlobalRSSetting(const std::wstring& text) {
  m_rsSettingFile = text;
  return VKT_SUCCESS;
}

// ----- open and load ----------------------------------------------------------------------------

VKT_RESULT CXSolution::Open(const std::wstring& fileIn) {
  const std::time_t start = std::time(nullptr);
  // Every path the model forms (groups, projects, the ones it writes back)
  // hangs off the solution file's folder: a name relative to the working
  // folder would make them relative to themselves and a save would write
  // them so.
  std::wstring file = plat::cutUtf16(fileIn, kSolutionFileUnits);
  if (!file.empty() && !plat::isAbsolutePath(file)) {
    std::error_code error;
    const std::filesystem::path whole =
        std::filesystem::absolute(plat::narrowPath(plat::toNativeSeparators(file)), error).lexically_normal();
    if (!error) file = plat::cutUtf16(plat::widePath(whole.string()), kSolutionFileUnits);
  }
  SetContextFile(file);
  std::memset(&g_context, 0, sizeof(g_context));
  std::memcpy(g_context.baseFolder, m_context->baseFolder, sizeof(g_context.baseFolder));
  std::memcpy(g_context.baseTitle, m_context->baseTitle, sizeof(g_context.baseTitle));
  m_solutionContext = &g_context;
  g_root = this;
  // Before the load: loading a project already evaluates its conditions.
  installGlobalProjectLookup(this);

  // An open that fails leaves the tree as it found it: what its loaders
  // wrote (customize files made for a customer project) goes again.
  plat::CreationJournal created;
  // Each open names every file it reads as Windows-1252 once.
  XForgetEncodingNotices();
  // What the load reads is noted for the markup naming below.
  const XOpenReads::Scope noteReads;
  const VKT_RESULT result = Load(file);
  if (VKT_SUCCEEDED(result)) {
    // The solution's folders are where they lie now: a folder turned into a
    // link later is no folder of the solution's.
    ResolveOpenedFolders();
    AfterLoad();
    LinkDependencies();
    // Markup no reader knows is named now, before a save could drop it.
    XNameMarkupNotKept([this] { _SaveAllCMD(nullptr, nullptr, 0); });
  } else {
    created.takeBack();
  }
  const std::time_t end = std::time(nullptr);
  for (const auto& [format, t] : {std::pair{L"Load time start: %02d:%02d:%02d", start},
                                  std::pair{L"Load time end: %02d:%02d:%02d", end}}) {
    std::tm tm{};
    localtime_r(&t, &tm);
    const std::wstring line = vkt::wformat(format, tm.tm_hour, tm.tm_min, tm.tm_sec);
    VKT_LOG(VKT_LOG_DEBUG, L"CXSolution::Open", L"%s", line);
    OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_INFO, line, true);
  }
  return result;
}

bool CXSolution::reportLoadError(const std::wstring& text) {
  if (OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR, text, true) == VKT_ERR_USER_CANCEL) m_loadCancelled = true;
  return m_loadCancelled;
}

VKT_RESULT CXSolution::Load(const std::wstring& file) {
  m_loadCancelled = false;
  VKT_LOG(VKT_LOG_DEBUG, L"CXSolution::Load", L"VKT version: %ws", kProgramVersion);
  VKT_LOG(VKT_LOG_DEBUG, L"CXSolution::Load", L"Load solution base %ws", file);

  auto fail = [this]() {
    g_root = nullptr;
    removeGlobalProjectLookup();
    return m_loadCancelled ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
  };

  XmlDocHolder doc;
  std::wstring error;
  doc.doc = XLoadModelFile(file, 1, &error, ReadTexts());
  if (!doc.doc) {
    // The user learns which file failed and why instead of a bare failure.
    reportLoadError(plat::cutUtf16(
        vkt::wformat(L"[Solution]: Load solution file %s fail!\r\n%s", file, plat::cutUtf16(error, 1023)), 16383));
    return fail();
  }
  if (!_CheckRootElement(doc.doc, file, L"xsolution")) return fail();
  XmlNode* root = doc.doc;

  bool found = false;
  std::wstring value = nodeText(doc.doc, L"/xsolution/xbase/res_base", found);
  // An empty resource base is the solution's folder (it would otherwise
  // resolve at the file-system root); the file keeps its empty text.
  m_resBaseEmptyInFile = found && value.empty();
  SetBaseFolder(found && !value.empty() ? value : L".");
  value = nodeText(doc.doc, L"/xsolution/xbase/magic_number", found);
  m_magicNumber = found ? value : L".";

  m_themeCategories.clear();
  {
    XmlListHolder list;
    long count = 0;
    if (!XmlDom_selectNodes(root, L"/xsolution/xbase/theme_category/name", &list.list, &count)) {
      reportLoadError(L"[Solution]: Get theme category list fail!\r\n");
      return fail();
    }
    for (long i = 0; i < count; ++i) {
      std::wstring name;
      if (!XmlDom_getListItemText(list.list, i, name) || name.empty()) return fail();
      m_themeCategories.push_back(name);
    }
  }

  value = nodeText(doc.doc, L"/xsolution/xbase/string_id_base", found);
  m_relativeRoot = found ? value : L".";
  value = nodeText(doc.doc, L"/xsolution/xbase/global_rs_setting", found);
  m_rsSettingFile = found ? value : L".";
  const bool rsFound = found;
  SetBaseFile(file);
  m_resolvedRSSetting.clear();
  if (rsFound) {
    std::wstring folder = file;
    commRemoveFileSpecW(folder);
    std::wstring resolved;
    if (commMakeAbsolutePathW(folder, m_rsSettingFile, resolved, 512)) m_resolvedRSSetting = resolved;
  }

  _LoadHookContent(doc.doc, L"//xsolution//xbase", Side::Base);
  RunPreloadHook();

  std::map<std::wstring, std::wstring> groups;
  {
    XmlListHolder list;
    long count = 0;
    if (!XmlDom_selectNodes(root, L"/xsolution/xdata/res_group_list/res_group", &list.list, &count)) {
      reportLoadError(L"[Solution]: Get list of resource group fail! Invalid solution file!\r\n");
      return fail();
    }
    for (long i = 0; i < count; ++i) {
      XmlNodeHolder node;
      std::wstring name, folder;
      if (!XmlDom_getListItem(list.list, i, &node.node) || !XmlDom_getAttribute(node.node, L"name", name) ||
          !XmlDom_getText(node.node, folder) || folder.empty())
        return fail();
      // The name becomes a node of the tree and a file name: one that could
      // reach outside the solution folder is refused.
      if (!XIsValidNodeName(name)) {
        reportLoadError(vkt::wformat(L"[Solution]: Invalid resource group name \"%s\"!\r\n", name));
        return fail();
      }
      groups[name] = folder;
    }
  }

  const std::wstring rule = vkt::readVktIni(L"FEATURE", L"DEFAULT_L_RULE", 260);
  if (rule == L"1" && !groups.count(L"default_L")) {
    reportLoadError(L"[Solution]: The solution dose not have the default_L theme!\r\n");
    return fail();
  }

  if (groups.empty()) return VKT_SUCCESS;

  if (auto it = groups.find(L"system"); it != groups.end()) {
    if (!loadGroup(it->first, it->second, VKT_GROUP_SYSTEM)) return fail();
    groups.erase(it);
  }
  if (auto it = groups.find(L"default"); it != groups.end()) {
    if (!loadGroup(it->first, it->second, VKT_GROUP_DEFAULT)) return fail();
    groups.erase(it);
  }
  for (const auto& [name, folder] : groups)
    if (!loadGroup(name, folder, VKT_GROUP_CUSTOMER)) return fail();

  _LoadLangPacksFromXML(doc.doc);
  _LoadGroupingFromXML(doc.doc);
  _LoadThemePacksFromXML(doc.doc);

  if (!_LoadHookContent(doc.doc, L"//xsolution//xbase", Side::Base)) return fail();
  RunPostloadHook();
  return VKT_SUCCESS;
}

bool CXSolution::loadGroup(const std::wstring& name, const std::wstring& folderText, std::int32_t kind) {
  const std::wstring fullName = m_fullName + L"\\" + name;
  auto* group = new CXResGroup(kind, fullName.c_str(), &g_context);
  std::wstring folder;
  if (!commMakeAbsolutePathW(GetSolutionFolder(), folderText, folder, kCommPathChars)) {
    // An empty folder would put the group file at the file-system root.
    reportLoadError(vkt::wformat(L"[Solution]: The folder %s of resource group %s cannot be resolved!\r\n",
                                 folderText, name));
    delete group;
    return false;
  }
  const std::wstring file = folder + L"/" + name + L".xml";
  _SetGroupFolders(group, name);
  group->SetRelativeRoot(L"..\\" + m_relativeRoot);
  group->SetParent(this);

  if (!plat::isRegularFile(file)) {
    // Said plainly: a missing group file is not a parse error.
    reportLoadError(vkt::wformat(L"[Solution]: The resource group file %s does not exist!\r\n", file));
    delete group;
    return false;
  }
  if (const CXResBase* owner = FindNodeOfFile(file)) {
    // Saving the group would overwrite the other node's file.
    reportLoadError(vkt::wformat(L"[Solution]: The resource group %s names the file %s, which is the file of %s!\r\n",
                                 name, file, owner->GetFullName()));
    delete group;
    return false;
  }
  if (kind == VKT_GROUP_SYSTEM) {
    AddChild(group, name);
    if (VKT_FAILED(group->Load(file))) {
      _DestroyChild(group);
      return false;
    }
    return true;
  }
  if (VKT_FAILED(group->Load(file))) {
    delete group;
    return false;
  }
  AddChild(group, name);
  return true;
}

void CXSolution::_SetGroupFolders(CXResBase* group, const std::wstring& name) {
  const std::wstring base = L"..\\" + m_baseFolder + L"\\";
  if (name == L"system" || name == L"default") {
    group->SetBaseFolder(base + name);
  } else {
    group->SetBaseFolder(base + L"default");
    group->SetDeltaFolder(base + name);
  }
}

// ----- writing ------------------------------------------------------------------------------------

std::string CXSolution::BuildFileText() {
  std::string text;
  _AppendThe1stLine(text);
  text += "<xsolution>\r\n";
  text += "\t<xheader>\r\n";
  text += "\t</xheader>\r\n";
  text += "<xbase>\r\n";
  const bool keepEmpty = m_resBaseEmptyInFile && m_baseFolder == L".";
  text += "\t<res_base>" + (keepEmpty ? std::string() : ToModelText(m_baseFolder)) + "</res_base>\r\n";
  text += "\t<string_id_base>" + ToModelText(m_relativeRoot) + "</string_id_base>\r\n";
  text += "\t<global_rs_setting>" + ToModelText(m_rsSettingFile) + "</global_rs_setting>\r\n";
  // The theme-category list is read from the file and changed by command;
  // writing it back keeps it (a file without one stays without one).
  if (!m_themeCategories.empty()) {
    text += "\t<theme_category>\r\n";
    for (const std::wstring& name : m_themeCategories) text += "\t\t<name>" + ToModelText(name) + "</name>\r\n";
    text += "\t</theme_category>\r\n";
  }
  _AppendHookContent(text);
  text += "</xbase>\r\n";
  text += "\t<xdata>\r\n";
  text += "\t\t<res_group_list>\r\n";
  const std::wstring solutionFolder = GetSolutionFolder();
  for (const CXResBase* group : m_children) {
    std::wstring folder;
    if (!commMakeRelativePathW(solutionFolder, group->GetFilePath(Side::Active), folder, 260)) folder.clear();
    const std::size_t cut = folder.rfind(L'\\');
    if (cut != std::wstring::npos) folder.resize(cut);
    text += "\t\t\t<res_group name=\"" + solutionAttributeText(group->GetName()) + "\">" + ToModelText(folder) +
            "</res_group>\r\n";
  }
  text += "\t\t</res_group_list>\r\n";
  text += "\t\t<grouping>\r\n";
  for (std::size_t i = 0; i < m_grouping.GetCount(); ++i) {
    std::wstring name, themeType;
    CXGrouping::ItemMap items;
    if (!m_grouping.GetAt(i, name, items, themeType)) continue;
    text += "\t\t\t<group name=\"" + solutionAttributeText(name) + "\">\r\n";
    for (const auto& [item, angle] : items)
      text += "\t\t\t\t<item angle=\"" + solutionAttributeText(angle) + "\">" + ToModelText(item) + "</item>\r\n";
    text += "\t\t\t</group>\r\n";
  }
  text += "\t\t</grouping>\r\n";
  text += "\t\t<pack_list>\r\n";
  for (const auto& [name, active] : m_themePacks)
    text += "\t\t\t<pack active=\"" + solutionAttributeText(active) + "\">" + ToModelText(name) + "</pack>\r\n";
  text += "\t\t</pack_list>\r\n";
  text += "\t<xlangpack_list>\r\n";
  for (const std::wstring& name : m_langPacks) text += "\t\t<xlangpack>" + ToModelText(name) + "</xlangpack>\r\n";
  text += "\t</xlangpack_list>\r\n";
  text += "\t</xdata>\r\n";
  text += "</xsolution>\r\n";
  return text;
}

VKT_RESULT CXSolution::Save(const wchar_t* file) { return _SaveBase(file ? std::wstring(file) : std::wstring()); }

VKT_RESULT CXSolution::_SaveBase(const std::wstring& file) {
  return _SaveFileText(false, file, BuildFileText());
}

bool CXSolution::_WriteStringIdBaseAlone(const std::string& before) {
  const auto edit = [this](std::string_view bytes) -> std::optional<std::string> {
    std::optional<std::string> edited =
        XmlDom_setElementTextInPlace(bytes, "xsolution/xbase/string_id_base", ToModelText(m_relativeRoot));
    if (!edited) return edited;
    // Written only as the open reads it back: the new base where it looks.
    XmlDocHolder doc;
    doc.doc = XmlDom_loadMemory(*edited, 1, nullptr);
    bool found = false;
    if (doc.doc == nullptr || nodeText(doc.doc, L"/xsolution/xbase/string_id_base", found) != m_relativeRoot || !found)
      return std::nullopt;
    return edited;
  };
  return _WriteOwnFileInPlace(false, before, BuildFileText(), edit, L"The String ID base", L"solution");
}

// ----- folders ------------------------------------------------------------------------------------

std::wstring CXSolution::GetSolutionFolder() const { return GetContextFolder(Side::Base); }

std::wstring CXSolution::GetResBaseFolder() const {
  std::wstring folder;
  if (!commMakeAbsolutePathW(GetSolutionFolder(), m_baseFolder, folder, kCommPathChars)) folder = m_baseFolder;
  return folder;
}

std::wstring CXSolution::GetStringIDBaseFolder() const {
  std::wstring folder;
  if (!commMakeAbsolutePathW(GetSolutionFolder(), m_relativeRoot, folder, kCommPathChars)) return {};
  return plat::toNativeSeparators(folder);
}

std::vector<plat::BoundaryFolder> CXSolution::WriteFolders() const {
  std::vector<plat::BoundaryFolder> folders;
  auto opened = [&](const std::wstring& folder) {
    if (!folder.empty()) folders.push_back(OpenedFolder(folder));
  };
  auto chosen = [&](const std::wstring& folder) {
    if (!folder.empty()) folders.push_back({folder});
  };
  auto folderOf = [](const std::wstring& file) {
    std::wstring folder = plat::toNativeSeparators(file);
    const std::size_t slash = folder.rfind(L'/');
    folder.resize(slash == std::wstring::npos ? 0 : slash);
    return folder;
  };
  opened(GetSolutionFolder());
  opened(GetResBaseFolder());
  opened(GetStringIDBaseFolder());
  for (const CXResBase* group : GetChildren()) {
    opened(folderOf(group->GetFilePath(Side::Base)));
    for (const CXResBase* node : group->GetChildren()) {
      const auto* project = dynamic_cast<const CXProject*>(node);
      if (!project) continue;
      opened(project->GetProjectFolder());
      chosen(project->GetOutCUSPath());
      chosen(project->GetOutDataPath());
    }
  }
  return folders;
}

namespace {

// Whether the folder exists or can be created: every part that exists along
// the way must be a folder.
bool canHoldFolder(const std::wstring& folder) {
  std::wstring path = folder;
  while (!path.empty() && !plat::exists(path)) {
    const std::size_t cut = path.rfind(L'/');
    if (cut == std::wstring::npos) return false;
    path.resize(cut == 0 ? 1 : cut);
    if (cut == 0) break;
  }
  return !path.empty() && plat::isDirectory(path);
}

}  // namespace

VKT_RESULT CXSolution::MoveFolder(const std::wstring& newFolder) {
  if (newFolder == m_baseFolder) return VKT_SUCCESS;
  // A new base that cannot be resolved, cannot be created, or lies inside a
  // folder the move takes along (a pack folder or a group's folder) would
  // move a tree into itself or lose it: refuse before anything moves.
  std::wstring newBase;
  if (!commMakeAbsolutePathW(GetSolutionFolder(), newFolder, newBase, kCommPathChars)) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring oldBase = GetResBaseFolder();
  if (newBase == oldBase) {
    // Another spelling of the same folder: only the stored text changes.
    SetBaseFolder(newFolder);
    for (CXResBase* group : m_children) _SetGroupFolders(group, group->GetName());
    UpdateFolders();
    return VKT_SUCCESS;
  }
  std::vector<std::wstring> moved = {oldBase + L"/theme_pack", oldBase + L"/lang_pack"};
  for (const CXResBase* group : m_children) moved.push_back(oldBase + L"/" + group->GetName());
  for (const std::wstring& folder : moved)
    if (plat::isSameOrInside(folder, newBase)) return VKT_ERR_UNSUCCESSFUL;
  if (!canHoldFolder(newBase)) return VKT_ERR_UNSUCCESSFUL;
  commCreateDirectoryW(newBase + L"/");
  if (!plat::isDirectory(newBase)) return VKT_ERR_UNSUCCESSFUL;
  for (const wchar_t* sub : {L"/theme_pack/", L"/lang_pack/"}) {
    commCreateDirectoryW(newBase + sub);
    MoveDirectoryTree(oldBase + sub, newBase + sub, true);
  }
  for (CXResBase* group : m_children) group->MoveFolder(L"..\\" + newFolder + L"\\" + group->GetName());
  SetBaseFolder(newFolder);
  for (CXResBase* group : m_children) _SetGroupFolders(group, group->GetName());
  UpdateFolders();
  // The folders the move made are the solution's where they lie now.
  ResolveOpenedFolders();
  return VKT_SUCCESS;
}

VKT_RESULT CXSolution::UpdateFolders() {
  for (CXResBase* group : m_children) group->UpdateFolders();
  return VKT_SUCCESS;
}

// ----- environment --------------------------------------------------------------------------------

VKT_RESULT CXSolution::_SetPostloadEnv() {
  CXResBase::_SetPostloadEnv();
  SetEnvironmentVariable(L"VKT_SOL_NAME", plat::fromField(m_context->baseTitle, 260));
  SetEnvironmentVariable(L"VKT_SOL_PATH", GetContextFolder(Side::Active));
  return VKT_SUCCESS;
}

VKT_RESULT CXSolution::_SetPrebuildEnv() {
  CXResBase::_SetPrebuildEnv();
  return CXSolution::_SetPostloadEnv();
}

VKT_RESULT CXSolution::_SetPostbuildEnv() { return CXSolution::_SetPrebuildEnv(); }

VKT_RESULT CXSolution::GetEnvironmentList(CommEnvironment& list, std::uint32_t stage) {
  CXResBase::GetEnvironmentList(list, stage);
  if (stage == VKT_STAGE_POSTLOAD) {
    list.emplace_back(L"VKT_SOL_NAME", plat::fromField(m_context->baseTitle, 260));
    list.emplace_back(L"VKT_SOL_PATH", GetContextFolder(Side::Active));
  }
  return VKT_SUCCESS;
}

// ----- lookups ------------------------------------------------------------------------------------

CXResBase* CXSolution::GetResGroup(const std::wstring& path) {
  if (!g_root) return nullptr;
  return g_root->FindChild(plat::cutUtf16(path, kNodePathUnits));
}

CXResBase* CXSolution::GetProject(const wchar_t* path) {
  const std::wstring full = plat::cutUtf16(path ? std::wstring_view(path) : VKT_PATH_GLOBAL_PROJECT, kNodePathUnits);
  const std::size_t cut = full.rfind(L'\\');
  if (cut == std::wstring::npos || cut == 0) return nullptr;
  CXResBase* group = GetResGroup(full.substr(0, cut));
  return group ? group->FindChild(full) : nullptr;
}

CXResBase* CXSolution::GetCategory(const wchar_t* path) {
  if (!g_root || !path) return nullptr;
  const std::wstring full = plat::cutUtf16(path, kNodePathUnits);
  const std::size_t cut = full.rfind(L'\\');
  if (cut == std::wstring::npos || cut == 0) return nullptr;
  const std::wstring projectPath = full.substr(0, cut);
  CXResBase* project = GetProject(projectPath.c_str());
  return project ? project->FindChild(full) : nullptr;
}

namespace {
CXResBase* globalCategory(const wchar_t* path, const wchar_t* type) {
  if (!CXSolution::GetSolution()) return nullptr;
  if (path) return CXSolution::GetCategory(path);
  const std::wstring full = std::wstring(VKT_PATH_GLOBAL_PROJECT) + L"\\" + type;
  return CXSolution::GetCategory(full.c_str());
}
}  // namespace

CXResBase* CXSolution::GetImageCate(const wchar_t* path) { return globalCategory(path, L"image"); }
CXResBase* CXSolution::GetMelodyCate(const wchar_t* path) { return globalCategory(path, L"melody"); }
CXResBase* CXSolution::GetSettingCate(const wchar_t* path) { return globalCategory(path, L"setting"); }
CXResBase* CXSolution::GetVDDCate(const wchar_t* path) { return globalCategory(path, L"vdd"); }
CXResBase* CXSolution::GetThemeCate(const wchar_t* path) { return globalCategory(path, L"theme"); }
CXResBase* CXSolution::GetLangCate(const wchar_t* path) { return globalCategory(path, L"lang"); }
CXResBase* CXSolution::GetMenuCate(const wchar_t* path) { return globalCategory(path, L"menu"); }
