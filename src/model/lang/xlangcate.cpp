// CXLangCate: the object, its labels and layouts, its items and the
// category operations the project calls.
#include "model/lang/xlangcate.h"

#include <algorithm>
#include <cwctype>

#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/langcode.h"
#include "libcommon/str_util.h"
#include "model/core/vkt_node_paths.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

constexpr const wchar_t* kNTItemName = L"LANGUAGE_NT";

// Reads the leading digits only, so "12a" gives 12 and an empty text 0. The cast keeps the low 16
// bits: "65537" gives 1.
std::uint16_t startNumber(const std::wstring& start) {
  // Decimal text as the firmware tables number it; anything else counts as 0.
  std::uint32_t value = 0;
  for (wchar_t c : start) {
    if (c < L'0' || c > L'9') break;
    value = value * 10 + static_cast<std::uint32_t>(c - L'0');
  }
  return static_cast<std::uint16_t>(value);
}

}  // namespace

// With these starts the first NT label is numbered 1 and the first common label 256, so up to 255
// NT labels fit below the common ones. The sort setting is taken here, and both GetLabelOrder and
// _BuildTextIDMap go by the member.
CXLangCate::CXLangCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext)
    : CXCategory(VKT_CATE_LANG, fullName, ownerContext) {
  m_langTypes[L"common"] = VKT_LANG_TYPE_COMMON;
  m_langTypes[L"nt"] = VKT_LANG_TYPE_NT;
  m_ntLabels.SetStart(L"0");
  m_commonLabels.SetStart(L"256");
  m_sortEnabled = LangIsSortResource();
}

CXLangCate::~CXLangCate() = default;

std::int32_t CXLangCate::GetLangType(const std::wstring& typeText) const {
  auto it = m_langTypes.find(typeText);
  return it == m_langTypes.end() ? VKT_LANG_TYPE_INVALID : it->second;
}

// ----- labels -----------------------------------------------------------------------------

bool CXLangCate::HasLabel(const std::wstring& labelId) const {
  return m_ntLabels.HasLabel(labelId) || m_commonLabels.HasLabel(labelId);
}

// Appends to `ids` without clearing it. The sort works on a copy, so the list itself keeps its
// order here. Any type other than the common one is answered from the NT list.
void CXLangCate::GetLabelOrder(std::int32_t langType, std::vector<std::wstring>& ids) {
  const CLabelList& list = langType == VKT_LANG_TYPE_COMMON ? m_commonLabels : m_ntLabels;
  std::vector<std::wstring> order = list.GetIds();
  if (m_sortEnabled) std::stable_sort(order.begin(), order.end(), CXUtf16Less());
  ids.insert(ids.end(), order.begin(), order.end());
}

// Stops at the first step the list refuses, and what was set before that stays set. The
// description and the options go to `side`; the reference ID and the parameters are given without
// one.
bool CXLangCate::_UpdateLabel(CLabelList& list, Side side, const std::wstring& id, const std::wstring& description,
                              const std::wstring& refId, const std::vector<std::wstring>& params,
                              const std::vector<std::wstring>& options) {
  if (!list.SetDescription(side, id, description)) return false;
  if (!list.SetRefId(id, refId)) return false;
  // Parameters are replaced as a whole: without the clear, each update would append its parameters
  // to the earlier ones. Options are only added.
  if (!list.ClearStringParams(id)) return false;
  for (const std::wstring& param : params)
    if (!list.AddStringParam(id, param)) return false;
  for (const std::wstring& option : options)
    if (!list.AddCompileOption(side, id, option)) return false;
  return true;
}

bool CXLangCate::_AddLabel(CLabelList& list, Side side, const std::wstring& id, const std::wstring& description,
                           const std::wstring& refId, const std::vector<std::wstring>& params,
                           const std::vector<std::wstring>& options) {
  // The entry comes first because the setters in _UpdateLabel address it by its ID. When one of
  // them fails, the answer is false but the label stays in the list.
  if (!list.AddLabel(id)) return false;
  return _UpdateLabel(list, side, id, description, refId, params, options);
}

bool CXLangCate::_AddCommLabel(Side side, const std::wstring& id, const std::wstring& description,
                               const std::wstring& refId, const std::vector<std::wstring>& params,
                               const std::vector<std::wstring>& options) {
  return _AddLabel(m_commonLabels, side, id, description, refId, params, options);
}

// ----- layouts ----------------------------------------------------------------------------

bool CXLangCate::FindLayout(const std::wstring& name, std::size_t& index) const {
  // The first layout with the name wins; `index` is left untouched when none matches.
  for (std::size_t i = 0; i < m_layouts.size(); ++i) {
    // A fresh string for each layout: the answer of GetAttribute is not looked at, so a shared one
    // could carry the previous layout's id into this comparison.
    std::wstring id;
    m_layouts[i].GetAttribute(Side::Active, L"id", id, true);
    if (id == name) {
      index = i;
      return true;
    }
  }
  return false;
}

// Changes only the layout's own id; label IDs that hold the old name stay as they are.
bool CXLangCate::RenameLayout(const std::wstring& oldName, const std::wstring& newName) {
  std::size_t index = 0;
  if (!FindLayout(oldName, index)) return false;
  m_layouts[index].SetAttribute(Side::Active, L"id", newName);
  return true;
}

// ----- label numbers ------------------------------------------------------------------------

VKT_RESULT CXLangCate::_BuildTextIDMap() {
  // Starts from nothing, so a label deleted since the last run does not keep a number.
  m_labelNumbers.clear();
  // Sorts the lists themselves, and before GetIds is read, because a label's position becomes its
  // number.
  if (m_sortEnabled) {
    m_commonLabels.Sort();
    m_ntLabels.Sort();
  }
  const std::uint16_t ntStart = startNumber(m_ntLabels.GetStart());
  const std::vector<std::wstring>& nt = m_ntLabels.GetIds();
  // The NT start number itself goes to no NT label: with start 0 the labels get 1, 2, 3.
  for (std::size_t i = 0; i < nt.size(); ++i) m_labelNumbers[nt[i]] = static_cast<std::uint16_t>(ntStart + i + 1);
  const std::uint16_t commonStart = startNumber(m_commonLabels.GetStart());
  const std::vector<std::wstring>& common = m_commonLabels.GetIds();
  // Here the first label takes the start number itself: with start 256 the labels get 256, 257,
  // 258.
  for (std::size_t j = 0; j < common.size(); ++j)
    m_labelNumbers[common[j]] = static_cast<std::uint16_t>(commonStart + j);
  return VKT_SUCCESS;
}

// Answers from the last _BuildTextIDMap, so a label added since then gives -1. Stored numbers are
// unsigned 16-bit values, so -1 cannot be mistaken for one.
int CXLangCate::GetTextIDNumber(const std::wstring& labelId) const {
  auto it = m_labelNumbers.find(labelId);
  return it == m_labelNumbers.end() ? -1 : static_cast<int>(it->second);
}

// The build, the .cus data and the reports: xlangcate_build.cpp,
// xlangcate_cus.cpp and xlangcate_report.cpp.

// ----- items ---------------------------------------------------------------------------------

CXResBase* CXLangCate::GetNativeItem() const {
  for (CXResBase* child : m_children) {
    auto* item = dynamic_cast<CXLangItem*>(child);
    if (item && item->IsNative()) return item;
  }
  return nullptr;
}

// Needs a category that has a file; CreateItem checks for a non-empty path before it calls this.
std::wstring CXLangCate::ItemFolder() const {
  std::wstring folder = plat::toNativeSeparators(GetFilePath(Side::Active));
  commRemoveFileSpecW(folder);
  return folder + L"/lang";
}

// Name and type are checked before the disk is touched, and the item joins the tree only once its
// file is written, so a failure leaves the children as they were.
CXLangItem* CXLangCate::CreateItem(const std::wstring& name, std::int32_t langType, bool native,
                                   const std::wstring& code) {
  if (!XIsValidNodeName(name) || GetChildByName(name)) return nullptr;
  // Also stops VKT_LANG_TYPE_INVALID, which GetLangType answers for an unknown type text.
  if (langType != VKT_LANG_TYPE_COMMON && langType != VKT_LANG_TYPE_NT) return nullptr;

  // The item lies in "lang" beside the category file. A category without a
  // file yet takes the project's layout: its folder with the relative root
  // (first component dropped), the folder's last two components, "project".
  std::wstring folder;
  if (!GetFilePath(Side::Active).empty()) {
    folder = ItemFolder();
  } else {
    const std::wstring base =
        GetParentContext() ? plat::toNativeSeparators(plat::fromField(GetParentContext()->baseFolder, 1024)) : L"";
    if (base.empty()) return nullptr;
    // What remains can begin with a separator; the loop strips it so that the rest is joined to
    // the base as a relative path.
    std::wstring root = RemovePathHeadCopy(GetRelativeRoot(), 1);
    while (!root.empty() && (root.front() == L'\\' || root.front() == L'/')) root.erase(0, 1);
    std::wstring absolute;
    if (root.empty() || !commMakeAbsolutePathW(base, root, absolute, kCommPathChars)) absolute = base;
    // With base "/w/grp/prj" and no relative root this gives "/w/grp/prj/grp/prj/project/lang".
    folder = plat::toNativeSeparators(absolute + L"/" + GetPathTail(base, 2) + L"/project/lang");
  }
  const std::wstring file = folder + L"/" + name + L".xml";
  // The result is not checked here; if the folder is not there, the item's Create has to report
  // it.
  commCreateDirectoryW(file);

  // Until AddChild takes the item, this function owns it and must delete it on failure.
  auto* item = new CXLangItem((GetFullName() + L"\\" + name).c_str(), GetParentContext(), langType, native,
                              code.c_str());
  item->SetCategory(this);
  std::vector<std::wstring> ids;
  GetLabelOrder(langType, ids);
  if (item->Create(Side::Base, file, code, &ids) != VKT_SUCCESS) {
    delete item;
    return nullptr;
  }
  AddChild(item, name);
  return item;
}

CXResBase* CXLangCate::CreateItem(const std::wstring& name, const std::wstring& languageName) {
  // Returns ahead of the code lookup below, and the no-translation item is never native.
  if (name == kNTItemName) return CreateItem(name, VKT_LANG_TYPE_NT, false, languageName);

  std::wstring code = languageName;
  bool native = false;
  CXResBase* globalNode = FindNode(VKT_PATH_GLOBAL_LANG);
  // When this category is itself the global one, `global` stays null: the code then comes from the
  // caller or the code table, and the item is not native.
  auto* global = globalNode != this ? dynamic_cast<CXLangCate*>(globalNode) : nullptr;
  if (global) {
    if (auto* same = dynamic_cast<CXLangItem*>(global->GetChildByName(name))) {
      if (code.empty()) code = same->GetLangCode();
    }
    // Decided by name alone, whether or not the caller gave a code.
    if (CXResBase* nativeItem = global->GetNativeItem()) native = nativeItem->GetName() == name;
  }
  if (code.empty()) {
    // The last source of a code: the table is asked with the upper-cased name, so "english" is
    // looked up as "ENGLISH".
    std::wstring upper = name;
    for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    LangCode_getNameByCode(upper, code);
  }
  // An item file without a language code does not load again.
  if (code.empty()) {
    VKT_LOG(VKT_LOG_DEBUG, L"CXLangCate::CreateItem", L"No language code for item %ws", name);
    return nullptr;
  }
  return CreateItem(name, VKT_LANG_TYPE_COMMON, native, code);
}
