// CXProject: its categories (one per type, children named by their type
// name, with a typed reference each), their removal, the project clean and
// the activity flag.
#include "libcommon/comm_paths.h"
#include "libcommon/str_util.h"
#include "libcommon/wformat.h"
#include "libcommon/xlangpack.h"
#include "model/core/comm_compile.h"
#include "model/core/xunread.h"
#include "model/solution/xcategory_factory.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

// The typed references cover the listed kinds; a row added at run time (a
// test's kind) has a type past them and is found among the children.
CXCategory* CXProject::GetCategory(std::uint32_t type) const {
  if (type < std::size(m_categories)) return m_categories[type];
  for (CXResBase* child : m_children)
    if (auto* category = dynamic_cast<CXCategory*>(child); category && category->GetCateType() == type)
      return category;
  return nullptr;
}

std::uint32_t CXProject::GetCateType(const std::wstring& name) { return XCateTypeFromName(name); }

void CXProject::AttachCategory(CXCategory* category) {
  if (!category) return;
  const std::uint32_t type = category->GetCateType();
  const wchar_t* name = XCateTypeName(type);
  if (!name) return;
  AddChild(category, name);
  if (type < std::size(m_categories)) m_categories[type] = category;
}

void CXProject::ListUnread(XUnread& into) const {
  for (const KeptCategoryLine& line : m_keptDelta)
    if (line.unloaded || !line.file.empty())
      into.Add(XUnread::File{this, line.file.empty() ? line.text : line.file, Side::Delta, GetCateType(line.type), {}});
}

VKT_RESULT CXProject::RemoveCategory(const std::wstring& childPath) {
  CXResBase* child = GetChildByName(GetFileNameOfPath(childPath));
  if (child) {
    const std::uint32_t type = child->GetCateType();
    if (type < std::size(m_categories) && m_categories[type] == child) m_categories[type] = nullptr;
    _DestroyChild(child);
  }
  return VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXProject::_DeleteItemCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  CXResBase* child = GetChildByName(GetFileNameOfPath(plat::fromField(request->nodePath, 260)));
  if (!child) return VKT_ERR_UNSUCCESSFUL;
  // A customer project's category goes by the gate's rule: one without a
  // customize file of its own shows its base project's (deleting it would
  // delete the base's file), and what a customize file that did not load
  // holds is not known (its delete would leave that file with nothing
  // naming it).
  if (const std::wstring why = CustomerDeleteRefusal(*child); !why.empty()) return refuse(why);
  const std::uint32_t type = child->GetCateType();
  const std::wstring name = child->GetName();
  // A customer project's category goes with its items' customize files: no
  // line names them any more, and a later first customization of the
  // category would find them in its way.
  std::vector<std::wstring> itemFiles;
  if (IsCustomizeGroup())
    for (const CXResBase* item : child->GetChildren())
      if (item->HasDeltaFile()) itemFiles.push_back(item->GetFilePath(Side::Delta));
  const VKT_RESULT result = CXResBase::_DeleteItemCMD(request, reply, replySize);
  if (VKT_FAILED(result)) return result;
  XFileKeepers::RemoveUnnamed(*this, itemFiles);
  if (type < std::size(m_categories)) m_categories[type] = nullptr;
  // The customer projects over this one that showed the category from its
  // files, without customize files of their own, show it no longer.
  CXResBase* group = GetParent();
  CXResBase* solution = group ? group->GetParent() : nullptr;
  if (!IsCustomizeGroup() && solution)
    for (CXResBase* other : solution->GetChildren())
      if (auto* project = other != group ? dynamic_cast<CXProject*>(other->GetChildByName(GetName())) : nullptr;
          project && project->IsCustomizeGroup())
        if (const CXResBase* shown = project->GetChildByName(name); shown && !shown->HasDeltaFile())
          project->RemoveCategory(shown->GetFullName());
  return result;
}

VKT_RESULT CXProject::CleanCus(_VKT_BUILD_CONTEXT* context) {
  // What a build left is gone: so is what it reported.
  m_lastBuild = {};
  // The categories in their rows' clean order.
  for (const XCateKind* kind : XCateOrdered([](const XCateKind& row) { return row.clean; }))
    if (CXCategory* category = GetCategory(kind->type)) category->CleanCus(context);
  if (!context) return VKT_SUCCESS;
  const std::wstring folder = plat::toNativeSeparators(plat::fromField(context->projectCusFolder, 512));
  if (folder.empty()) return VKT_SUCCESS;
  // What the build of this project leaves in its folder: the .CUS file of
  // every language pack and of the project, the header and the stamp.
  std::wstring title;
  GetFileTitle(title);
  std::vector<std::wstring> names = {std::wstring(L"VKT_AUTOMAX") + VKT_CUS_EXT, title + VKT_CUS_EXT,
                                     GetName() + L"_resource.h", L"verification.ini"};
  if (auto* solution = dynamic_cast<CXSolution*>(GetRoot())) {
    std::vector<std::wstring> packs;
    solution->GetBuildContext(packs);
    for (const std::wstring& file : packs) {
      CXLangPack pack;
      if (pack.Load(file) && !pack.GetCusFile().empty()) names.push_back(pack.GetCusFile() + VKT_CUS_EXT);
    }
  }
  for (const std::wstring& name : names) DeleteFileNormal(folder + L"/" + name);
  return VKT_SUCCESS;
}

void CXProject::updateActiveFlag() {
  std::vector<std::wstring> conditions;
  m_compileOptions.GetCompileOptionList(Side::Both, conditions);
  SetActive(commCheckCompileOptions(conditions));
}
