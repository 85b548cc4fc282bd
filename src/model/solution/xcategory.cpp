// CXCategory: the type-name look-ups and the answers of the category
// interface for the operations a kind does not support.
#include "model/solution/xcategory.h"

#include <algorithm>
#include <memory>

#include "libcommon/client_state.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/core/xlog_time.h"
#include "model/core/xunread.h"
#include "model/solution/xcategory_factory.h"
#include "model/solution/xproject.h"
#include "model/solution/xresgroup.h"
#include "platform/text.h"

// The look-ups read the kind table of xcategory_factory.cpp, where
// XCateTypeName lives beside it.
std::uint32_t XCateTypeFromName(std::wstring_view name) {
  // The first row that matches exactly wins. No match gives 0, so callers must test for 0 before
  // using the answer as a type.
  for (const XCateKind& kind : XCateKinds())
    if (name == kind.name) return kind.type;
  return 0;
}

std::uint32_t XCateTypeFromNameNoCase(std::wstring_view name) {
  for (const XCateKind& kind : XCateKinds())
    if (plat::equalsNoCase(name, kind.name)) return kind.type;
  return 0;
}

// A type outside the kind table has a null name, which is replaced by "unknown" before a
// std::wstring is built from it.
std::wstring XCateUnexportableText(std::uint32_t type) {
  const wchar_t* name = XCateTypeName(type);
  return vkt::wformat(L"[Error]: The %s category is not supported by this version; it cannot be exported.",
                      std::wstring(name ? name : L"unknown"));
}

CXCategory::CXCategory(std::uint32_t cateType, const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext)
    : CXResBase(VKT_LEVEL_CATEGORY, cateType, fullName, ownerContext, 0) {}

CXCategory::~CXCategory() = default;

// A type without a row in the kind table counts as having no link block.
bool CXCategory::HasLinkBlock() const {
  const XCateKind* kind = XCateKindOf(GetCateType());
  return kind != nullptr && kind->link.block != 0;
}

// The base build operations answer a failure, so a kind that does not override the overload called
// reports an unsuccessful build instead of a success with nothing built.
VKT_RESULT CXCategory::BuildAll(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*, const std::wstring&) {
  return VKT_ERR_UNSUCCESSFUL;
}
VKT_RESULT CXCategory::BuildAll(_VKT_BUILD_CONTEXT*, const std::wstring&, const std::vector<std::wstring>*) {
  return VKT_ERR_UNSUCCESSFUL;
}
VKT_RESULT CXCategory::BuildAll(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*, CXCategory*) {
  return VKT_ERR_UNSUCCESSFUL;
}
// Answers success, unlike the builds around it: a kind that keeps no label map has nothing to
// rebuild.
VKT_RESULT CXCategory::_BuildTextIDMap() { return VKT_SUCCESS; }
VKT_RESULT CXCategory::BuildWPB(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) {
  return VKT_ERR_UNSUCCESSFUL;
}
VKT_RESULT CXCategory::BuildOneVDF(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) {
  return VKT_ERR_UNSUCCESSFUL;
}
// False leaves the out argument untouched, as do the font questions below, so a caller must check
// the answer before it reads the text.
bool CXCategory::GetFirstItemLangCode(std::wstring&) const { return false; }

void CXCategory::_LogBuildTimes(const wchar_t* function, std::time_t start, std::time_t end) {
  XLogTimeSpan(function, L"Build", XLocalTime(start), XLocalTime(end));
}

CXResBase* CXCategory::CreateItem(const std::wstring&, const std::wstring&) { return nullptr; }
bool CXCategory::HasRecord(const std::wstring&) const { return false; }
bool CXCategory::HasLabel(const std::wstring&) const { return false; }
int CXCategory::GetTextIDNumber(const std::wstring&) const { return -1; }
CXResBase* CXCategory::GetNativeItem() const { return nullptr; }

bool CXCategory::GetFontsOfType(const std::wstring&, std::vector<std::wstring>&) { return false; }
bool CXCategory::GetFontBlock(const std::wstring&, VktFontBlockTexts&) { return false; }
bool CXCategory::GetFontFile(const std::wstring&, std::wstring&) { return false; }

VKT_RESULT CXCategory::ExportTranlationVersion(const std::wstring&, const std::wstring&) {
  return VKT_ERR_UNSUCCESSFUL;
}
VKT_RESULT CXCategory::ExportTW3HFile(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXCategory::GenReportVerifyStringTable(std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXCategory::GenReportVerifyStringLength(std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }

VKT_RESULT CXCategory::GenCus(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) {
  return VKT_ERR_UNSUCCESSFUL;
}
VKT_RESULT CXCategory::CleanCus(_VKT_BUILD_CONTEXT*) { return VKT_SUCCESS; }
// Only the first unloaded item is named, however many there are; the others show up one at a time
// as each is repaired.
VKT_RESULT CXCategory::RefuseBuildOverUnloaded() {
  const std::vector<std::wstring> items = GetUnloadedItems();
  if (items.empty()) return VKT_SUCCESS;
  const wchar_t* kind = XCateTypeName(GetCateType());
  OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR,
                L"[Error]: Item " + items.front() + L" of the " + std::wstring(kind ? kind : L"") +
                    L" category did not load; the category is not built.",
                true);
  return VKT_ERR_UNSUCCESSFUL;
}

// A failure does not stop the saving. If the category and its first item save, the second item
// fails and the third saves, all are still attempted and the second item's failure is the answer.
VKT_RESULT CXCategory::SaveAll() {
  VKT_RESULT result = Save(nullptr);
  for (CXResBase* item : GetChildren()) vktKeepFirstFailure(result, item->Save(nullptr));
  return result;
}

// Has its own code, so a caller can tell a command nobody took from one that was tried and failed.
VKT_RESULT CXCategory::_ExcueteCMD(_VKT_CMD_REQUEST*, void*, std::uint32_t) { return VKT_ERR_NOT_HANDLED; }

// ----- what customer projects customize ----------------------------------------------------------

std::vector<std::pair<std::wstring, const CXResBase*>> CXCategory::_DerivedProjects() const {
  std::vector<std::pair<std::wstring, const CXResBase*>> projects;
  // A category with a customize file is itself on the customer side, so nothing is looked for
  // beneath it.
  if (HasDeltaFile()) return projects;
  // Climbs from category to project to group to solution. Each step allows for null, so a category
  // not yet placed in a full tree gets an empty list.
  const CXResBase* project = GetParent();
  const CXResBase* group = project ? project->GetParent() : nullptr;
  const CXResBase* solution = group ? group->GetParent() : nullptr;
  if (!solution) return projects;
  // A customer project derives from the base project of its name.
  for (const CXResBase* other : solution->GetChildren()) {
    // Without this skip the project would find itself by name and be listed as derived from
    // itself. Every other group adds at most one entry, such as "Gold\Common" for the project
    // Common in the group Gold.
    if (other == group) continue;
    if (const CXResBase* derived = other->GetChildByName(project->GetName()))
      projects.emplace_back(other->GetName() + L"\\" + derived->GetName(), derived);
  }
  return projects;
}

// The pointers are borrowed from the tree: take a fresh list after anything that may destroy
// categories.
std::vector<std::pair<std::wstring, CXCategory*>> CXCategory::_CustomerCategories() const {
  std::vector<std::pair<std::wstring, CXCategory*>> categories;
  for (const auto& [name, derived] : _DerivedProjects()) {
    // A derived project without a category of this name gives null here, which the cast passes on
    // and the next test drops.
    auto* cate = dynamic_cast<CXCategory*>(derived->GetChildByName(GetName()));
    if (cate && cate != this && cate->HasDeltaFile()) categories.emplace_back(name, cate);
  }
  return categories;
}

// Asks for the category itself first and then for its items in child order, stopping the questions
// at the first file found.
std::wstring CXCategory::UnreadCustomizeFileBelow() const {
  std::wstring unread = UnreadCustomizeFile(nullptr);
  for (const CXResBase* item : GetChildren())
    if (unread.empty()) unread = UnreadCustomizeFile(item);
  return unread;
}

std::vector<CXCategory::Customization> CXCategory::CustomerFilesOver() const {
  std::vector<Customization> files;
  // A customer project's category without a file of its own would count
  // the base project and the other customer projects as derived from it.
  const auto* group = GetParent() ? dynamic_cast<const CXResGroup*>(GetParent()->GetParent()) : nullptr;
  // Also ends here when the category has no project, or when the project's parent is not a
  // CXResGroup.
  if (!group || group->IsCustomerGroup()) return files;
  for (const auto& [project, category] : _CustomerCategories()) {
    files.push_back({project, category->GetFilePath(Side::Delta)});
    for (const CXResBase* item : category->GetChildren())
      if (item->HasDeltaFile()) files.push_back({project, item->GetFilePath(Side::Delta)});
  }
  return files;
}

// Goes by the load failures recorded for each derived project rather than by _CustomerCategories,
// so a file is found even when no category with a customize file stands in the tree for it. Just
// failures held by the project itself, on the customize side and of this category's type, count;
// those of single items have another holder.
std::vector<CXCategory::Customization> CXCategory::_UnreadCustomizers() const {
  std::vector<Customization> unread;
  for (const auto& [name, derived] : _DerivedProjects()) {
    const XUnread held = XUnread::Of(*derived);
    for (const XUnread::File& file : held.Files())
      if (file.holder == derived && file.side == Side::Delta && file.cateType == GetCateType())
        unread.push_back({name, file.file});
  }
  return unread;
}

// Does not test whether `unread` is empty: the caller asks first and calls this only with
// something to report. The constant true lets a caller post the line and refuse in one expression.
bool CXCategory::_RefuseUnread(const std::wstring& what, const std::vector<Customization>& unread,
                               const wchar_t* object) {
  std::vector<std::wstring> whys;
  for (const Customization& c : unread)
    whys.push_back(vkt::wformat(L"cannot tell whether %s customizes %s: %s did not load", c.project, object, c.file));
  const std::wstring why = vkt::wformat(
      L"[Error]: Cannot %s: %s. Nothing was changed: repair that file (or take its line out of its customer "
      L"project) and open the solution again.",
      what, _JoinedOnce(whys));
  // The list of projects and files has no limit of its own, so the text is cut to what a message
  // may hold.
  OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR, plat::cutUtf16(why, VKT_MESSAGE_UNITS), true);
  return true;
}

VKT_RESULT CXCategory::_DeleteCustomerCounterparts(const _VKT_CMD_REQUEST& request, const std::wstring& name) {
  // Works on a copy so that the caller's request keeps its own path. Each round overwrites
  // nodePath alone; the other fields reach every delete as they were given.
  auto counterpart = std::make_unique<_VKT_CMD_REQUEST>(request);
  for (const auto& [project, category] : _CustomerCategories()) {
    const CXResBase* item = category->GetChildByName(name);
    // An item without a customize file of its own is merely a view of the base item and has no
    // file to delete; _DropCustomerViews removes it once the base item is gone.
    if (!item || !item->HasDeltaFile()) continue;
    plat::copyToField(counterpart->nodePath, 260, item->GetFullName());
    // The flag must be up during the delete, or the base item about to go could be shown again in
    // the customer category. It is lowered before the answer is checked, so a failed delete does
    // not leave it set.
    category->m_baseItemGoes = true;
    const VKT_RESULT answer = category->_DeleteItemCMD(counterpart.get(), nullptr, 0);
    category->m_baseItemGoes = false;
    // Deletes already done are not undone. With three customer projects and a failure in the
    // second, the first has lost its item and the third is untouched.
    if (VKT_FAILED(answer)) return answer;
  }
  return VKT_SUCCESS;
}

// Call this after the base item is gone. Items that still have a customize file are kept, and each
// destroyed pointer is fetched anew from its category and not used again.
void CXCategory::_DropCustomerViews(const std::wstring& name) {
  for (const auto& [project, category] : _CustomerCategories())
    if (CXResBase* item = category->GetChildByName(name); item && category->HasDeltaFile() && !item->HasDeltaFile())
      category->_DestroyChild(item);
}

// Keeps the order of first appearance and compares exactly, so "a", "b", "a" gives "a, b" while
// texts that differ in case both stay.
std::wstring CXCategory::_JoinedOnce(const std::vector<std::wstring>& texts) {
  std::vector<std::wstring> seen;
  std::wstring out;
  for (const std::wstring& text : texts) {
    if (std::find(seen.begin(), seen.end(), text) != seen.end()) continue;
    seen.push_back(text);
    out += (out.empty() ? L"" : L", ") + text;
  }
  return out;
}

// One project may appear several times, once per file. Names and files are therefore collected
// apart and joined once each: Gold\Common with files x and y is named once, and `way` receives "x,
// y" to word the remedy. As in _RefuseUnread, the caller makes sure the list is not empty.
bool CXCategory::_RefuseCustomized(const std::wstring& what, const std::vector<Customization>& projects,
                                   const wchar_t* object, const wchar_t* lost,
                                   const std::function<std::wstring(const std::wstring& files)>& way) {
  std::vector<std::wstring> names, files;
  for (const Customization& c : projects) {
    names.push_back(c.project);
    files.push_back(c.file);
  }
  const std::wstring why = vkt::wformat(
      L"[Error]: Cannot %s: the customer project(s) %s customize %s, and would no longer find %s. Remove those "
      L"customizations first: %s, or delete those customer projects in the workspace tree (with all of their "
      L"customizations).",
      what, _JoinedOnce(names), object, lost, way(_JoinedOnce(files)));
  OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR, plat::cutUtf16(why, VKT_MESSAGE_UNITS), true);
  return true;
}
