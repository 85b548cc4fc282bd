// CXProject: creating a category by command, in a base project from
// nothing (with its first item) and in a customer project as a customize
// category over the default group's namesake.
#include <algorithm>
#include <cstring>
#include <memory>

#include "libcommon/client_state.h"
#include "libcommon/comm_paths.h"
#include "libcommon/langcode.h"
#include "libcommon/str_util.h"
#include "libcommon/wformat.h"
#include "model/core/vkt_command_words.h"
#include "model/core/vkt_node_paths.h"
#include "model/core/xsolution_root.h"
#include "model/solution/xcategory_factory.h"
#include "model/solution/xproject.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// The kind's row when the user may add the kind to a project.
const XCateCreate* creatable(std::uint32_t type) {
  const XCateKind* kind = XCateKindOf(type);
  return kind != nullptr && kind->creatable.allowed ? &kind->creatable : nullptr;
}

}  // namespace

// <relative root resolved against the folder> / <last two components of the
// folder> / project / Languages.xml
std::wstring CXProject::languageFile(Side kind) const {
  const std::wstring folder = GetContextFolder(kind);
  std::wstring root;
  if (!commMakeAbsolutePathW(folder, m_relativeRoot, root, kCommPathChars)) root = folder;
  return root + L"/" + plat::toNativeSeparators(GetPathTail(folder, 2)) + L"/project/Languages.xml";
}

VKT_RESULT CXProject::CreateCategory(const std::wstring& name, CXCategory** created) {
  if (created) *created = nullptr;
  if (!XIsValidNodeName(name)) return VKT_ERR_UNSUCCESSFUL;
  const std::uint32_t type = XCateTypeFromNameNoCase(name);
  if (type == 0) return VKT_ERR_UNSUCCESSFUL;
  if (HasChildName(XCateTypeName(type)) || GetCategory(type)) return VKT_ERR_EXISTS;
  std::wstring groupPath;
  commGetParentPathW(m_fullName, groupPath);
  const bool base = plat::equalsNoCase(groupPath, L"\\Solution\\system") ||
                    plat::equalsNoCase(groupPath, L"\\Solution\\default");
  if (!creatable(type)) return VKT_ERR_UNSUCCESSFUL;
  // A customer project takes its customize category from the default
  // group's project; a kind without customize files has none to take.
  if (!base && !XCateHasCustomize(type)) return VKT_ERR_UNSUCCESSFUL;
  return base ? createBaseCategory(type, created) : createDeltaCategory(type, created);
}

VKT_RESULT CXProject::createBaseCategory(std::uint32_t type, CXCategory** created) {
  const std::wstring name = XCateTypeName(type);
  std::wstring file;
  if (type == VKT_CATE_LANG)
    file = languageFile(Side::Base);
  else
    file = GetContextFolder(Side::Base) + L"/project/" + creatable(type)->file;
  const std::wstring node = m_fullName + L"\\" + name;
  if (plat::exists(file)) return _RefuseFound(node, {file});  // never overwrite a file of another category

  // The global project's string tables, in the order the new category takes them.
  std::vector<std::pair<std::wstring, std::wstring>> tables;  // name, language name
  if (type == VKT_CATE_LANG) {
    CXResBase* global = FindNode(VKT_PATH_GLOBAL_LANG);
    auto* globalLang = dynamic_cast<CXCategory*>(global);
    if (!globalLang) return VKT_ERR_UNSUCCESSFUL;
    std::vector<std::wstring> names;
    globalLang->GetChildNameList(names);
    auto take = [&](const std::wstring& table, const std::wstring& language) {
      tables.emplace_back(table, language);
      names.erase(std::remove(names.begin(), names.end(), table), names.end());
    };
    if (globalLang->GetChildByName(L"LANGUAGE_NT")) {
      std::wstring language;
      LangCode_getNameByCode(L"No_Translation", language);
      take(L"LANGUAGE_NT", language);
    }
    if (CXResBase* native = globalLang->GetNativeItem()) take(native->GetName(), {});
    for (const std::wstring& table : names) tables.emplace_back(table, std::wstring());
  }

  CXCategory* category = CXCategoryFactory::Create(type, node, m_context.get());
  if (!category) return VKT_ERR_UNSUCCESSFUL;
  if (type == VKT_CATE_LANG) category->SetRelativeRoot(L"..\\" + m_relativeRoot);
  category->SetParent(this);
  // The category's folders and files go again when it cannot be made or
  // listed in the project file; an item file found where it makes one (a
  // stray table of its name) is not written over, and it is not made.
  plat::CreationJournal made(plat::CreationJournal::Replacing::kRefused);
  CreateFolderTree(file);
  category->SetContextFile(file);
  category->SetBaseFile(file);
  bool ok = true;
  if (type == VKT_CATE_LANG) {
    for (const auto& [table, language] : tables)
      if (!category->CreateItem(table, language)) ok = false;
  } else if (const wchar_t* first = creatable(type)->firstItem) {
    ok = category->CreateItem(first) != nullptr;
  }
  if (ok) ok = VKT_SUCCEEDED(category->_SaveBase(file));
  const VKT_RESULT found = _RefuseFound(node, made.refused());
  if (!ok || VKT_FAILED(found)) {
    delete category;
    made.takeBack();
    return VKT_FAILED(found) ? found : VKT_ERR_UNSUCCESSFUL;
  }
  return listNewCategory(category, made, created);
}

VKT_RESULT CXProject::createDeltaCategory(std::uint32_t type, CXCategory** created) {
  plat::CreationJournal made(plat::CreationJournal::Replacing::kRefused);
  VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
  const wchar_t* fileName = creatable(type)->file;  // none for the string tables
  CXCategory* category = makeDeltaCategory(type, fileName ? fileName : L"", made, answer);
  if (!category) return answer;
  return listNewCategory(category, made, created);
}

CXCategory* CXProject::makeDeltaCategory(std::uint32_t type, const std::wstring& fileName,
                                         plat::CreationJournal& made, VKT_RESULT& answer) {
  answer = VKT_ERR_UNSUCCESSFUL;
  const std::wstring name = XCateTypeName(type);
  CXCategory* baseCategory = defaultCategoryOf(type);
  if (!baseCategory) return nullptr;
  std::wstring file;
  if (type == VKT_CATE_LANG)
    file = languageFile(Side::Delta);
  else
    file = GetContextFolder(Side::Delta) + L"/project/" + fileName;
  const std::wstring node = m_fullName + L"\\" + name;
  if (plat::exists(file)) {
    answer = _RefuseFound(node, {file});
    return nullptr;
  }
  // The customize files and their folders go again when the category cannot
  // be made or listed in the project's customize file; an item's customize
  // file found on the way is not written over, and it is not made.
  CreateFolderTree(file);
  const bool written = baseCategory->CreateEmptyDelta(file);
  if (const VKT_RESULT found = _RefuseFound(node, made.refused()); VKT_FAILED(found) || !written) {
    made.takeBack();
    if (VKT_FAILED(found)) answer = found;
    return nullptr;
  }
  std::unique_ptr<CXCategory> category(CXCategoryFactory::Create(type, node, m_context.get()));
  if (!category) {
    made.takeBack();
    return nullptr;
  }
  if (type == VKT_CATE_LANG) category->SetRelativeRoot(L"..\\" + m_relativeRoot);
  category->SetParent(this);
  if (VKT_FAILED(category->LoadAs(baseCategory->GetFilePath(Side::Base), XFileForm::Base)) ||
      VKT_FAILED(category->LoadAs(file, XFileForm::Customize))) {
    made.takeBack();
    return nullptr;
  }
  // Every item must have read the customize file written for it: a kind
  // that goes on past an item file it could not write (the view
  // definitions) would leave an item that writes its base project's file.
  const std::vector<CXResBase*>& items = category->GetChildren();
  if (!category->HasDeltaFile() || !category->UnreadCustomizeFile(nullptr).empty() ||
      std::any_of(items.begin(), items.end(), [&](const CXResBase* item) {
        return !item->HasDeltaFile() || !category->UnreadCustomizeFile(item).empty();
      })) {
    made.takeBack();
    return nullptr;
  }
  answer = VKT_SUCCESS;
  return category.release();
}

CXCategory* CXProject::defaultCategoryOf(std::uint32_t type) {
  const wchar_t* name = XCateTypeName(type);
  if (name == nullptr) return nullptr;
  return dynamic_cast<CXCategory*>(FindNode(L"\\Solution\\default\\" + GetName() + L"\\" + name));
}

bool CXProject::TakeBackNewCategory(const std::wstring& name) {
  CXResBase* child = GetChildByName(name);
  auto* root = dynamic_cast<CXSolutionRoot*>(GetRoot());
  if (child == nullptr || child->GetLevel() != VKT_LEVEL_CATEGORY || root == nullptr ||
      !root->NewNodes().Unlisted(child->GetFullName()))
    return false;
  root->TakeBackNewNode(child->GetFullName());
  RemoveCategory(child->GetFullName());
  return true;
}

VKT_RESULT CXProject::listNewCategory(CXCategory* category, plat::CreationJournal& made, CXCategory** created) {
  AttachCategory(category);
  _NoteNewChild(*category, made);
  if (created) *created = category;
  return VKT_SUCCESS;
}

VKT_RESULT CXProject::_CreateCateCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  if (!reply || replySize < VKT_REPLY_RECORDS_OFFSET + sizeof(_VKT_NODE_INFO)) return VKT_ERR_BUFFER_TOO_SMALL;
  CXCategory* category = nullptr;
  const VKT_RESULT result =
      CreateCategory(plat::fromField(vktArgText(*request), kCommNameChars), &category);
  if (VKT_FAILED(result)) return result;
  _VKT_NODE_INFO info{};
  category->GetNodeInfo(info);
  std::memcpy(vktReplyRecords(reply), &info, sizeof(info));
  return VKT_SUCCESS;
}
