// CXResGroup: the group file (load and save), the creation of its projects
// in their fixed order, the projects' folders and the hook environment.
#include "model/solution/xresgroup.h"

#include <algorithm>
#include <map>

#include "libcommon/comm_folder_of.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/str_util.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/xmodel_xml.h"
#include "model/core/xml_holders.h"
#include "model/core/xresrecord.h"
#include "model/solution/xcategory.h"
#include "model/solution/xproject.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kFullNameUnits = 260;
constexpr std::size_t kFileUnits = 1024;

}  // namespace

CXResGroup::CXResGroup(std::int32_t kind, const wchar_t* fullName, _VKT_FILE_CONTEXT* solutionContext)
    : CXResBase(VKT_LEVEL_GROUP, 0, fullName, nullptr, kind) {
  SetSolutionContext(solutionContext);
  // One category is always present at the start; loadCommon replaces it only when the group file
  // lists names of its own.
  m_themeCategories.assign(1, L"Default");
}

CXResGroup::~CXResGroup() = default;

// ----- load -------------------------------------------------------------------------------

VKT_RESULT CXResGroup::reportLoad(const std::wstring& text, VKT_RESULT failure) {
  // The user's answer to the message outranks the caller's failure code, so a cancel is not lost
  // as an ordinary load error.
  return OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR, text, false) == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL
                                                                                              : failure;
}

// The postload hook runs only after the whole load has succeeded, when the projects are already
// children of the group. The preload hook belongs to _LoadBase, because it needs the hook content
// read from the file.
VKT_RESULT CXResGroup::Load(const std::wstring& file) {
  VKT_RESULT result = CXResBase::Load(file);
  if (VKT_SUCCEEDED(result)) RunPostloadHook();
  return result;
}

VKT_RESULT CXResGroup::_CheckFileType(const std::wstring& file) { return _ProbeDeltaForm(file, L"xres_group"); }

// The theme settings come from the xbase or xdelta part, while the project list is under xdata in
// both forms. The projects are gathered and checked completely before the first one is created, so
// a bad entry late in the list fails the load without leaving earlier projects behind. The node
// list must be released on every way out.
VKT_RESULT CXResGroup::loadCommon(XmlDoc* doc, const std::wstring& part, bool delta) {
  // Theme category list.
  XmlNodeList* list = nullptr;
  long count = 0;
  if (!XmlDom_selectNodesQuiet(doc, L"/xres_group/" + part + L"/theme_category/name", &list, &count))
    return reportLoad(L"[Resource Group]: Get theme category list fail!\r\n", VKT_ERR_UNSUCCESSFUL);
  // A file without category names keeps the list as it is, so the initial "Default" survives.
  if (count > 0) m_themeCategories.clear();
  for (long i = 0; i < count; ++i) {
    std::wstring text;
    if (!XmlDom_getListItemText(list, i, text) || text.empty()) {
      XmlDom_releaseList(&list);
      return VKT_ERR_UNSUCCESSFUL;
    }
    m_themeCategories.push_back(text);
  }
  XmlDom_releaseList(&list);

  // Theme colour headers.
  XmlDom_getNodeText(doc, L"/xres_group/" + part + L"/theme_color/hfile", m_hfile);
  XmlDom_getNodeText(doc, L"/xres_group/" + part + L"/theme_color/palette_hfile", m_paletteHfile);

  // Projects: name -> text, ordered by name (UTF-16 units, with case).
  if (!XmlDom_selectNodesQuiet(doc, L"/xres_group/xdata/ap_list/ap", &list, &count))
    return reportLoad(L"[Resource Group]: Get list of AP fail! Invalid resource group file!\r\n",
                      VKT_ERR_UNSUCCESSFUL);
  // The text of an entry must not be empty, but it is not used to find the project: loadProject
  // derives the file from the name alone. When a name occurs twice, the map keeps one entry, so
  // the project is created once.
  std::map<std::wstring, std::wstring, CXUtf16Less> projects;
  for (long i = 0; i < count; ++i) {
    XmlNode* node = nullptr;
    std::wstring name, text;
    // The tests run from left to right, so the attribute and text are read only from a node that
    // was obtained. The node is released before the outcome is looked at, which covers both cases.
    const bool ok = XmlDom_getListItem(list, i, &node) && XmlDom_getAttribute(node, L"name", name) &&
                    XmlDom_getText(node, text) && !text.empty();
    XmlDom_releaseNode(&node);
    if (!ok) {
      XmlDom_releaseList(&list);
      return VKT_ERR_UNSUCCESSFUL;
    }
    // A name becomes a folder and a file name: one that could leave the
    // group's folder is refused.
    if (!XIsValidNodeName(name)) {
      XmlDom_releaseList(&list);
      return reportLoad(vkt::wformat(L"[Resource Group]: Invalid AP name \"%s\"!\r\n", name), VKT_ERR_UNSUCCESSFUL);
    }
    projects[name] = text;
  }
  XmlDom_releaseList(&list);
  if (projects.empty()) return VKT_SUCCESS;

  // In a customize file "global" gets no special place: it stays in the map and loads with kind 2
  // in name order. loadRank follows the same rule and must change together with this one.
  if (!delta) {
    // Erasing does two jobs: it tells whether the project is listed and takes it out of the map,
    // so the last loop does not load it a second time.
    if (projects.erase(L"global")) {
      if (VKT_FAILED(loadProject(L"global", 0, true))) return VKT_ERR_UNSUCCESSFUL;
    }
  }
  if (projects.erase(L"Common")) {
    if (VKT_FAILED(loadProject(L"Common", 1, false))) return VKT_ERR_UNSUCCESSFUL;
  }
  for (const auto& entry : projects) {
    if (VKT_FAILED(loadProject(entry.first, 2, false))) return VKT_ERR_UNSUCCESSFUL;
  }
  return VKT_SUCCESS;
}

// Kind 0 is "global", 1 is "Common" and 2 any other project. With addFirst the project is a child
// of the group before its file is read; otherwise it becomes one only after its load succeeded.
VKT_RESULT CXResGroup::loadProject(const std::wstring& name, std::int32_t kind, bool addFirst) {
  // The cut applies to the group's name before the project's name is added. For the group
  // "\Solution\default" and the name "Common" the result is "\Solution\default\Common".
  const std::wstring fullName = plat::cutUtf16(m_fullName, kFullNameUnits) + L"\\" + name;
  auto* project = new CXProject(kind, fullName.c_str(), m_solutionContext);
  // Each project has a folder and a file of its own name beside the group file: with the group
  // file in /s/default, "Common" is read from /s/default/Common/Common.xml.
  const std::wstring file =
      plat::cutUtf16(commFolderOfW(GetFilePath(Side::Active)) + L"/" + name + L"/" + name + L".xml", kFileUnits - 1);
  if (const CXResBase* owner = FindNodeOfFile(file)) {
    // Saving the project would overwrite the other node's file.
    delete project;
    return reportLoad(vkt::wformat(L"[Resource Group]: The AP %s names the file %s, which is the file of %s!\r\n", name,
                                   file, owner->GetFullName()),
                      VKT_ERR_UNSUCCESSFUL);
  }
  // Folders, relative root and parent are all set before LoadProject, so they are in place while
  // the project reads its file and creates its own nodes.
  SetChildFolders(project, name);
  project->SetRelativeRoot(L"..\\" + m_relativeRoot);
  if (addFirst) {
    AddChild(project, name);
  } else {
    // Not a child yet, but lookups by node path already reach the tree.
    project->SetParent(this);
  }
  const VKT_RESULT result = project->LoadProject(file);
  if (VKT_FAILED(result)) {
    // A project that was added first already belongs to the child list, so deleting it here would
    // leave a dangling pointer there. One that was only given a parent is still owned by this
    // method.
    if (!addFirst) delete project;
    return VKT_ERR_UNSUCCESSFUL;
  }
  if (!addFirst) AddChild(project, name);
  return VKT_SUCCESS;
}

// The group's name_id, when its file has one.
void CXResGroup::readNameId(XmlDoc* doc) {
  // Without the element the current identifier stays. With an empty element it is cleared, because
  // the local string starts empty and is assigned in either case.
  if (!XmlHasNode(doc, L"/xres_group/xdata/name_id")) return;
  std::wstring nameId;
  XmlDom_getNodeText(doc, L"/xres_group/xdata/name_id", nameId);
  m_nameId = nameId;
}

// The order matters: the file context comes first, then the hook content, then the preload hook,
// and only then loadCommon, which creates the projects. The hook thus runs before any project
// exists.
VKT_RESULT CXResGroup::_LoadBase(const std::wstring& file) {
  SetContextFile(file);
  VKT_LOG(VKT_LOG_DEBUG, L"CXResGroup::_LoadBase", L"Load resource group base %ws", file);
  XmlDoc* doc = XLoadModelFile(file, 1, nullptr, ReadTexts());
  if (!doc) return VKT_ERR_UNSUCCESSFUL;
  SetBaseFile(file);
  if (!_LoadHookContent(doc, L"//xres_group//xbase", Side::Base)) {
    XmlDom_releaseDoc(&doc);
    return VKT_ERR_UNSUCCESSFUL;
  }
  readNameId(doc);
  RunPreloadHook();
  const VKT_RESULT result = loadCommon(doc, L"xbase", false);
  XmlDom_releaseDoc(&doc);
  return result;
}

VKT_RESULT CXResGroup::_LoadDelta(const std::wstring& file) {
  VKT_LOG(VKT_LOG_DEBUG, L"CXResGroup::_LoadDelta", L"Load resource group base %ws", file);
  XmlDoc* doc = XLoadModelFile(file, 1, nullptr, ReadTexts());
  if (!doc) return VKT_ERR_UNSUCCESSFUL;
  SetDeltaFile(file);
  // The context files and the hook content are taken only from a customize file that names a base.
  // Its text is kept for BuildFileText, which may have to write it back.
  if (XmlHasNode(doc, L"/xres_group/xdelta/base")) {
    XmlDom_getNodeText(doc, L"/xres_group/xdelta/base", m_storedBaseText);
    std::wstring defaultFile;
    // The base is looked up as a node of the tree, not through the stored path. This needs the
    // group to have its parent already. If the node is not found, the base file name passed on is
    // empty.
    if (CXResBase* def = FindNode(L"\\Solution\\default")) defaultFile = def->GetFilePath(Side::Active);
    SetContextFiles(file, defaultFile);
    if (!_LoadHookContent(doc, L"//xres_group//xdelta", Side::Delta)) {
      XmlDom_releaseDoc(&doc);
      return VKT_ERR_UNSUCCESSFUL;
    }
  }
  readNameId(doc);
  const VKT_RESULT result = loadCommon(doc, L"xdelta", true);
  XmlDom_releaseDoc(&doc);
  return result;
}

// ----- save --------------------------------------------------------------------------------

std::wstring CXResGroup::solutionFolder() const {
  return m_solutionContext ? plat::fromField(m_solutionContext->baseFolder, 1024) : std::wstring();
}

// The file's path is made relative to the solution folder plus the group name, then loses its last
// part: Common\Common.xml becomes Common. If no relative path can be made, the folder of the
// file's own path is written instead.
std::wstring CXResGroup::projectFolderText(const CXResBase& project) const {
  std::wstring relative;
  const std::wstring& file = project.GetFilePath(Side::Active);
  if (!commMakeRelativePathW(solutionFolder() + L"/" + GetName(), file, relative, kCommNameChars))
    relative = file;
  const std::size_t pos = relative.find_last_of(L"\\/");
  if (pos != std::wstring::npos) relative.resize(pos);
  return relative;
}

std::string CXResGroup::BuildFileText(bool delta) const {
  std::string text;
  _AppendThe1stLine(text);
  text += "<xres_group>\r\n";
  text += "\t<xheader>\r\n";
  text += "\t</xheader>\r\n";
  text += delta ? "\t<xdelta>\r\n" : "\t<xbase>\r\n";
  if (delta) {
    std::wstring base;
    const std::wstring deltaFolder = GetContextFolder(Side::Delta);
    // There are three cases. When the base folder or title is unknown, the text read from the file
    // goes back unchanged. When both are known along with the delta folder, the path is computed
    // anew. When only the delta folder is missing, the element is written empty.
    if (GetContextFolder(Side::Base).empty() || m_context->baseTitle[0] == 0) {
      base = m_storedBaseText;
    } else if (!deltaFolder.empty()) {
      std::wstring relative;
      const std::wstring baseFolder = GetContextFolder(Side::Base);
      if (!commMakeRelativePathW(deltaFolder, baseFolder, relative, kCommNameChars)) relative = baseFolder;
      // With the relative folder ..\default and the title default this gives
      // ..\default\default.xml.
      base = relative + L"\\" + plat::fromField(m_context->baseTitle, 260) + L".xml";
    }
    text += "\t<base>" + ToModelText(base) + "</base>\r\n";
  }
  // The element is left out when both names are empty, and each name is written only when it is
  // set.
  if (!m_hfile.empty() || !m_paletteHfile.empty()) {
    text += "\t<theme_color>\r\n";
    if (!m_hfile.empty()) text += "\t\t<hfile>" + ToModelText(m_hfile) + "</hfile>\r\n";
    if (!m_paletteHfile.empty())
      text += "\t\t<palette_hfile>" + ToModelText(m_paletteHfile) + "</palette_hfile>\r\n";
    text += "\t</theme_color>\r\n";
  }
  // The cast lets this const method call the hook writer. The hook content must stay inside the
  // xbase or xdelta element, because the loaders look for it there.
  const_cast<CXResGroup*>(this)->_AppendHookContent(text);
  text += delta ? "\t</xdelta>\r\n" : "\t</xbase>\r\n";
  text += "\t<xdata>\r\n";
  text += "\t\t<name_id>" + ToModelText(m_nameId) + "</name_id>\r\n";
  text += "\t\t<ap_list>\r\n";
  // The list follows the child order, but a load goes by names, so the order in the file carries
  // no meaning. The text must not come out empty, since loadCommon refuses an entry without text.
  for (const CXResBase* project : m_children) {
    text += "\t\t\t<ap name=\"" + CXResBase::ToModelAttribute(project->GetName()) + "\">" +
            ToModelText(projectFolderText(*project)) + "</ap>\r\n";
  }
  text += "\t\t</ap_list>\r\n";
  text += "\t</xdata>\r\n";
  text += "</xres_group>\r\n";
  return text;
}

VKT_RESULT CXResGroup::saveFile(bool delta, const std::wstring& file) {
  // The complete text exists in memory before the save step receives the file name.
  const std::string text = BuildFileText(delta);
  return _SaveFileText(delta, file, text);
}

VKT_RESULT CXResGroup::_SaveBase(const std::wstring& file) { return saveFile(false, file); }
VKT_RESULT CXResGroup::_SaveDelta(const std::wstring& file) { return saveFile(true, file); }

VKT_RESULT CXResGroup::Save(const wchar_t* file) { return CXResBase::Save(file); }

VKT_RESULT CXResGroup::SaveAll() {
  VKT_RESULT result = Save(nullptr);
  // Every project is saved even after an earlier failure. The first failure is kept as the answer,
  // and the group's own save counts as the first in line.
  for (CXResBase* project : m_children) vktKeepFirstFailure(result, project->SaveAll());
  // Other success codes are folded into VKT_SUCCESS, so callers see either that or a failure.
  return VKT_FAILED(result) ? result : VKT_SUCCESS;
}

// A project's SaveAll is its categories' SaveAll and then its own save,
// which lists only the categories whose files were written.
VKT_RESULT CXResGroup::SaveTree() { return SaveAll(); }

// ----- folders -------------------------------------------------------------------------------

void CXResGroup::SetChildFolders(CXResBase* project, const std::wstring& name) {
  if (!project) return;
  // A project's file is one folder below the group's, so a path that counts from the group needs
  // one more "..\" in front. A group base folder of Res and the name Common give
  // ..\Res\Common_Res.
  project->SetBaseFolder(L"..\\" + m_baseFolder + L"\\" + name + L"_Res");
  const std::wstring group = GetName();
  if (!plat::equalsNoCase(group, L"system") && !plat::equalsNoCase(group, L"default"))
    project->SetDeltaFolder(L"..\\" + m_deltaFolder + L"\\" + name + L"_Res");
}

// Run after the group's own folders have changed, this derives the projects' folders again. Unlike
// SetChildFolders it sets the delta folder by whether the project has a delta file, not by the
// group's name.
VKT_RESULT CXResGroup::UpdateFolders() {
  for (CXResBase* project : m_children) {
    const std::wstring name = project->GetName();
    project->SetBaseFolder(L"..\\" + m_baseFolder + L"\\" + name + L"_Res");
    if (project->HasDeltaFile()) project->SetDeltaFolder(L"..\\" + m_deltaFolder + L"\\" + name + L"_Res");
  }
  return VKT_SUCCESS;
}

// The projects move out first, then the group's present folder is removed if nothing is left in
// it. The other order would find the folder still filled. The group's own folder setting is not
// changed here, so the relative folder read below is still the old one.
VKT_RESULT CXResGroup::MoveFolder(const std::wstring& newFolder) {
  for (CXResBase* project : m_children)
    project->MoveFolder(L"..\\" + newFolder + L"\\" + project->GetName() + L"_Res");
  const std::wstring relative = GetRelativeFolder(Side::Active);
  // The relative folder counts from the folder of the file in use: the customize file if there is
  // one, else the base file.
  const std::wstring against = HasDeltaFile() ? commFolderOfW(m_deltaFile) : GetContextFolder(Side::Base);
  std::wstring folder;
  // When no absolute path can be made, nothing is removed and the move still succeeds.
  if (commMakeAbsolutePathW(against, relative, folder, 512)) RemoveEmptyDirectoryTree(folder + L"/", true);
  return VKT_SUCCESS;
}

bool CXResGroup::IsCustomerGroup() const {
  const std::wstring name = GetName();
  return name != L"default" && name != L"system";
}

VKT_RESULT CXResGroup::CheckNewProjectName(const std::wstring& name) {
  // The name is checked for validity before duplicates are looked for, so an invalid name is
  // answered as refused and never as existing.
  if (_RefuseChildName(L"Create", name)) return VKT_ERR_UNSUCCESSFUL;
  return HasChildName(name) ? VKT_ERR_EXISTS : VKT_SUCCESS;
}

int CXResGroup::GetAPIndex(const std::wstring& fullPath) const {
  for (std::size_t i = 0; i < m_children.size(); ++i)
    if (m_children[i]->GetFullName() == fullPath) return static_cast<int>(i);
  return -1;
}

namespace {

// The place a project takes when the group file is loaded: "global" (in a
// base group file), then "Common", then the others by name.
int loadRank(const std::wstring& name, bool delta) {
  // This mirrors the order in loadCommon; if the two part, AP numbers change when a solution is
  // reopened.
  if (!delta && name == L"global") return 0;
  if (name == L"Common") return 1;
  return 2;
}

// The rank decides first and the name only within a rank, so "Common" precedes "Audio" although it
// sorts after it.
bool loadsBefore(const std::wstring& a, const std::wstring& b, bool delta) {
  const int ra = loadRank(a, delta), rb = loadRank(b, delta);
  if (ra != rb) return ra < rb;
  return XUtf16Less(a, b);
}

}  // namespace

// Adding "B" to Common, A, C first gives Common, A, C, B. The search stops at C, the first child
// that "B" loads before, and the rotation yields Common, A, B, C.
void CXResGroup::AddProjectInLoadOrder(CXProject* project, const std::wstring& name) {
  AddChild(project, name);
  // AddChild appends; move the project to where the next load puts it.
  const bool delta = HasDeltaFile();
  // The iterators are taken after AddChild, because appending can invalidate earlier ones.
  auto last = m_children.end() - 1;
  auto place = m_children.begin();
  while (place != last && !loadsBefore(name, (*place)->GetName(), delta)) ++place;
  // Rotating moves the new project and keeps the others in their order. If no child comes after
  // it, place equals last and nothing moves.
  std::rotate(place, last, m_children.end());
}

// ----- environment ---------------------------------------------------------------------------

VKT_RESULT CXResGroup::_SetPreloadEnv() { return CXResBase::_SetPreloadEnv(); }

// The base class sets its variables first, then the theme variables are added. The title comes
// from the customize file when the group has one.
VKT_RESULT CXResGroup::_SetPostloadEnv() {
  CXResBase::_SetPostloadEnv();
  const _VKT_FILE_CONTEXT& c = *m_context;
  SetEnvironmentVariable(L"VKT_THEME_NAME",
                         HasDeltaFile() ? plat::fromField(c.deltaTitle, 260) : plat::fromField(c.baseTitle, 260));
  SetEnvironmentVariable(L"VKT_THEME_PATH", GetContextFolder(Side::Active));
  return VKT_SUCCESS;
}

namespace {

std::wstring langPackTitle(const std::wstring& file) {
  std::wstring name = file;
  const std::size_t sep = name.find_last_of(L"\\/");
  if (sep != std::wstring::npos) name.erase(0, sep + 1);
  // The cut is at the first dot, so lang/Pack.en.xml gives Pack.
  const std::size_t dot = name.find(L'.');
  if (dot != std::wstring::npos) name.resize(dot);
  return name;
}

}  // namespace

// The postload variables are set again, so a build hook sees the present theme name and path. The
// current language pack must be set before this runs, since VKT_LP_NAME is derived from it.
VKT_RESULT CXResGroup::_SetPrebuildEnv() {
  CXResBase::_SetPrebuildEnv();
  _SetPostloadEnv();
  SetEnvironmentVariable(L"VKT_LP_NAME", langPackTitle(m_currentLangPack));
  // Without a global project the path stays empty, and the variable is still set, so no value from
  // an earlier run remains.
  std::wstring out;
  if (IXGlobalProject* global = _GetGlobalProject())
    out = global->GetOutCUSPath() + L"/" + global->GetSectionName() + plat::toNativeSeparators(RemovePathHeadCopy(m_fullName, 1));
  SetEnvironmentVariable(L"VKT_SOL_OUT_PATH", out);
  return VKT_SUCCESS;
}

VKT_RESULT CXResGroup::_SetPostbuildEnv() { return _SetPrebuildEnv(); }

// This lists the variables for a stage and sets none. The theme and output values appear only for
// the postload stage itself, and later stages get the language-pack entry instead.
VKT_RESULT CXResGroup::GetEnvironmentList(CommEnvironment& list, std::uint32_t stage) {
  CXResBase::GetEnvironmentList(list, stage);
  if (stage == VKT_STAGE_POSTLOAD) {
    const _VKT_FILE_CONTEXT& c = *m_context;
    list.emplace_back(L"VKT_THEME_NAME",
                      HasDeltaFile() ? plat::fromField(c.deltaTitle, 260) : plat::fromField(c.baseTitle, 260));
    list.emplace_back(L"VKT_THEME_PATH", GetContextFolder(Side::Active));
    std::wstring out;
    if (IXGlobalProject* global = _GetGlobalProject())
      out = global->GetOutCUSPath() + L"/" + global->GetSectionName() +
            plat::toNativeSeparators(RemovePathHeadCopy(m_fullName, 1));
    list.emplace_back(L"VKT_SOL_OUT_PATH", out);
  } else if (stage > VKT_STAGE_POSTLOAD) {
    // The value is a fixed sample text, as the real title depends on the pack being built.
    list.emplace_back(L"VKT_LP_NAME", L"LangPack0000, LangPack0001, LangPack0002, LangPack0003, ......");
  }
  return VKT_SUCCESS;
}

