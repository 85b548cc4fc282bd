// CXLangCate: the handlers that change the category. The string editors send
// their edits as change lists of _VKT_LANG_SYNCINFO entries; the category
// applies label entries to its list and hands the same list to every item of
// that list's type, and layout entries to its layouts, renaming or deleting
// the labels and strings whose IDs carry a layout's name after "TXT_".
// Nothing here writes the category file; new and deleted items write or
// delete their own files.
#include <algorithm>
#include <cwctype>

#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/core/xshared_file.h"
#include "model/lang/xlangcate.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kIdFieldUnits = 256;
constexpr std::size_t kEditTextUnits = 1024;
constexpr std::size_t kItemNameChars = 259;
constexpr std::size_t kLangCodeChars = 31;
constexpr std::size_t kCsvFileChars = 511;
constexpr std::size_t kImportFileChars = 259;

// One name and font pair of the replace-all-layouts command.
struct LayoutFontPair {
  WCHAR name[256];
  WCHAR font[256];
};
static_assert(sizeof(LayoutFontPair) == 1024);

const _VKT_LANG_SYNCINFO* syncEntries(const _VKT_CMD_REQUEST& request, std::uint32_t& count) {
  const auto* records = static_cast<const _VKT_LANG_SYNCINFO*>(vktGetArgPointer(request));
  count = records ? request.argCount : 0;
  return records;
}

void applyLabelChange(CLabelList& list, const _VKT_LANG_SYNCINFO& entry) {
  const std::wstring id = plat::fromField(entry.id, kIdFieldUnits);
  const std::wstring text = plat::fromField(entry.text, VKT_LANG_TEXT_UNITS);
  // A number that names no side changes nothing.
  const std::optional<Side> side = SideFromNumber(entry.labelSide[0]);
  switch (entry.action) {
    case VKT_LANG_ACT_ADD_BEFORE: list.InsertLabel(text, id, false); break;
    case VKT_LANG_ACT_ADD_AFTER: list.InsertLabel(text, id, true); break;
    case VKT_LANG_ACT_REMOVE: list.RemoveLabel(id); break;
    case VKT_LANG_ACT_ENABLE: list.SetLabelDisabled(id, false); break;
    // Refused by the list for a label with customize data.
    case VKT_LANG_ACT_DISABLE: list.SetLabelDisabled(id, true); break;
    case VKT_LANG_ACT_RENAME: list.RenameLabel(text, id); break;
    case VKT_LANG_ACT_DESCRIPTION:
      if (side) list.SetDescription(*side, id, text);
      break;
    case VKT_LANG_ACT_SET_REFERENCE: list.SetRefId(id, text); break;
    case VKT_LANG_ACT_CLEAR_PARAMS: list.ClearStringParams(id); break;
    case VKT_LANG_ACT_ADD_PARAM: list.AddStringParam(id, text); break;
    case VKT_LANG_ACT_ADD_OPTION:
      if (side) list.AddCompileOption(*side, id, text);
      break;
    case VKT_LANG_ACT_REMOVE_OPTION:
      if (side) list.RemoveCompileOption(*side, id, text);
      break;
    default: break;  // 8 (a string) and the rest concern the items only
  }
}

// A row index as decimal text: leading blanks and a sign, then digits; a text
// without digits is 0. Negative indexes answer false.
bool rowIndex(const std::wstring& text, std::size_t& index) {
  std::size_t i = 0;
  while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  std::uint64_t value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    value = value * 10 + static_cast<std::uint64_t>(text[i] - L'0');
    if (value > 0xFFFFFFFFull) value = 0xFFFFFFFFull;
  }
  if (negative && value != 0) return false;
  index = static_cast<std::size_t>(value);
  return true;
}

std::wstring editLayoutName(const CLangLayout& layout) {
  std::wstring name;
  layout.GetAttribute(Side::Active, L"id", name, true);
  return name;
}

}  // namespace

// ----- label change lists ----------------------------------------------------------------------

VKT_RESULT CXLangCate::SyncLabels(CLabelList& list, std::int32_t langType, const _VKT_LANG_SYNCINFO* records,
                                  std::uint32_t count) {
  for (std::uint32_t i = 0; records && i < count; ++i) applyLabelChange(list, records[i]);
  VKT_RESULT result = VKT_ERR_UNSUCCESSFUL;
  for (CXResBase* child : m_children) {
    auto* item = dynamic_cast<CXLangItem*>(child);
    if (item && item->GetLangType() == langType) result = item->SyncRecords(records, count);
  }
  return result;
}

VKT_RESULT CXLangCate::_syncLangCommonAll(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  std::uint32_t count = 0;
  const _VKT_LANG_SYNCINFO* records = syncEntries(*request, count);
  return SyncLabels(m_commonLabels, VKT_LANG_TYPE_COMMON, records, count);
}

VKT_RESULT CXLangCate::_syncLangNTAll(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  std::uint32_t count = 0;
  const _VKT_LANG_SYNCINFO* records = syncEntries(*request, count);
  return SyncLabels(m_ntLabels, VKT_LANG_TYPE_NT, records, count);
}

// ----- layouts ---------------------------------------------------------------------------------

bool CXLangCate::ApplyLayoutChange(const _VKT_LANG_SYNCINFO& entry) {
  const std::wstring name = plat::fromField(entry.id, kIdFieldUnits);
  const std::wstring text = plat::fromField(entry.text, VKT_LANG_TEXT_UNITS);
  // A number that names no side changes no side's font or rows.
  const std::optional<Side> side = SideFromNumber(entry.layoutSide);
  std::size_t index = 0;
  const bool found = FindLayout(name, index);

  switch (entry.action) {
    case VKT_LANG_ACT_LAYOUT_SET: {
      if (found && side == Side::Base) return false;
      if (found) {
        if (side) m_layouts[index].SetAttribute(*side, L"font", text);
        return true;
      }
      CLangLayout layout;
      layout.SetAttribute(Side::Base, L"id", name);
      if (side) layout.SetAttribute(*side, L"font", text);
      m_layouts.push_back(std::move(layout));
      return true;
    }
    case VKT_LANG_ACT_LAYOUT_DELETE: {
      if (!found || (side != Side::Base && side != Side::Delta)) return false;
      if (side == Side::Delta && m_layouts[index].HasBase()) {
        // The base layout stays; only the customer's changes to it go.
        m_layouts[index].ClearDelta();
        return true;
      }
      m_layouts.erase(m_layouts.begin() + static_cast<std::ptrdiff_t>(index));
      m_commonLabels.RemoveIdSegment(name);
      m_ntLabels.RemoveIdSegment(name);
      for (CXResBase* child : m_children)
        if (auto* item = dynamic_cast<CXLangItem*>(child)) item->RemoveIdSegment(name);
      return true;
    }
    case VKT_LANG_ACT_LAYOUT_RENAME: {
      // An empty name would turn "TXT_OLD_X" into "TXT__X" in every list and item.
      if (!found || text.empty()) return false;
      RenameLayout(name, text);
      m_commonLabels.ReplaceIdSegment(name, text);
      m_ntLabels.ReplaceIdSegment(name, text);
      for (CXResBase* child : m_children)
        if (auto* item = dynamic_cast<CXLangItem*>(child)) item->ReplaceIdSegment(name, text);
      return true;
    }
    case VKT_LANG_ACT_LAYOUT_FONT:
      if (!found) return false;
      if (side) m_layouts[index].SetAttribute(*side, L"font", text);
      return true;
    case VKT_LANG_ACT_ROW_ADD:
      if (!found) return false;
      if (side) m_layouts[index].AddRow(*side, text);
      return true;
    case VKT_LANG_ACT_ROW_REMOVE: {
      if (!found) return false;
      std::size_t row = 0;
      if (side && rowIndex(text, row)) m_layouts[index].RemoveRow(*side, row);
      return true;
    }
    case VKT_LANG_ACT_ROW_REPLACE: {
      if (!found) return false;
      std::size_t row = 0;
      if (side && rowIndex(text, row)) m_layouts[index].SetRow(*side, row, plat::fromField(entry.text2, kIdFieldUnits));
      return true;
    }
    default:
      return true;
  }
}

VKT_RESULT CXLangCate::_syncLangLayout(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  std::uint32_t count = 0;
  const _VKT_LANG_SYNCINFO* records = syncEntries(*request, count);
  for (std::uint32_t i = 0; i < count; ++i)
    if (!ApplyLayoutChange(records[i])) return VKT_ERR_UNSUCCESSFUL;  // the entries before it stay
  return VKT_SUCCESS;
}

VKT_RESULT CXLangCate::_setLayoutNameFontList(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  const auto* pairs = static_cast<const LayoutFontPair*>(vktGetArgPointer(*request));
  const std::uint32_t count = pairs ? request->argCount : 0;
  ClearLayouts();
  for (std::uint32_t i = 0; i < count; ++i) {
    CLangLayout layout;
    layout.SetAttribute(Side::Active, L"id", plat::fromField(pairs[i].name, 256));
    layout.SetAttribute(Side::Active, L"font", plat::fromField(pairs[i].font, 256));
    layout.ClearRows(Side::Active);
    m_layouts.push_back(std::move(layout));
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXLangCate::_setRowByLayoutName(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  const auto* records = static_cast<const _VKT_STRING_RECORD*>(vktGetArgPointer(*request));
  if (!records) return VKT_SUCCESS;
  const std::wstring name = plat::cutUtf16(plat::fromField(records[0].text, kEditTextUnits), kEditTextUnits - 1);
  for (CLangLayout& layout : m_layouts) {
    if (!plat::equalsNoCase(editLayoutName(layout), name)) continue;
    layout.ClearRows(Side::Active);
    for (std::uint32_t i = 1; i <= request->argCount; ++i)
      layout.AddRow(Side::Active, plat::fromField(records[i].text, kEditTextUnits));
    break;
  }
  return VKT_SUCCESS;
}

// ----- saving ----------------------------------------------------------------------------------

VKT_RESULT CXLangCate::_saveAll(_VKT_CMD_REQUEST*, void*, std::uint32_t) {
  // Every file gets its chance to be written; the first failure is the answer.
  const VKT_RESULT answer = SaveAll();
  return VKT_FAILED(answer) ? answer : VKT_SUCCESS;
}

// ----- items -----------------------------------------------------------------------------------

VKT_RESULT CXLangCate::_newItemCommon(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  const auto* records = static_cast<const _VKT_STRING_RECORD*>(vktGetArgPointer(*request));
  if (!records || request->argCount < 2) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring name = plat::cutUtf16(plat::fromField(records[0].text, kEditTextUnits), kItemNameChars);
  const std::wstring code = plat::cutUtf16(plat::fromField(records[1].text, kEditTextUnits), kLangCodeChars);
  if (GetChildByName(name)) return VKT_ERR_EXISTS;
  const std::wstring nodePath = GetFullName() + L"\\" + name;
  if (_RefuseChildName(L"Create", name) || plat::utf16Length(nodePath) >= 260) return VKT_ERR_UNSUCCESSFUL;

  // Items lie in "lang" beside the category file of the side they are made on.
  const bool delta = HasDeltaFile();
  std::wstring folder = plat::toNativeSeparators(GetFilePath(delta ? Side::Delta : Side::Base));
  if (!folder.empty()) {
    commRemoveFileSpecW(folder);
  } else if (GetParentContext()) {
    const _VKT_FILE_CONTEXT& context = *GetParentContext();
    folder = plat::toNativeSeparators(plat::fromField(delta ? context.deltaFolder : context.baseFolder, 1024)) +
             L"/project";
  }
  if (folder.empty()) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring file = folder + L"/lang/" + name + L".xml";
  // A table file no category lists (left behind, or another program's) is
  // not written over.
  if (plat::exists(file)) return _RefuseFound(nodePath, {file});
  // What is written for the item goes again when it cannot be made or listed.
  plat::CreationJournal created;
  commCreateDirectoryW(file);

  const std::vector<std::wstring> ids = m_commonLabels.GetIds();
  auto* item = new CXLangItem(nodePath.c_str(), GetParentContext(), VKT_LANG_TYPE_COMMON, false, nullptr);
  item->SetCategory(this);
  VKT_RESULT result = VKT_SUCCESS;
  {
    // The item's file lands only where none is: one another program makes
    // there meanwhile is not written over. (The category file that lists
    // the item is written over, below.)
    plat::CreationJournal fresh(plat::CreationJournal::Replacing::kRefused);
    result = item->Create(delta ? Side::Delta : Side::Base, file, code, nullptr);
    if (const VKT_RESULT found = _RefuseFound(nodePath, fresh.refused()); VKT_FAILED(found)) result = found;
  }
  if (result != VKT_SUCCESS) {
    delete item;
    created.takeBack();
    VKT_LOG(VKT_LOG_DEBUG, L"CXLangCate::_newItemCommon()", L"New item failed, file: %ws", name);
    return VKT_FAILED(result) ? result : VKT_ERR_UNSUCCESSFUL;
  }
  // Loaded from the file just written: a new item of a customer project has
  // only its customize file.
  result = item->Load(file, &ids);
  if (result != VKT_SUCCESS) {
    delete item;
    created.takeBack();
    VKT_LOG(VKT_LOG_DEBUG, L"CXLangCate::_newItemCommon()", L"Load item failed, file: %ws", name);
    return VKT_FAILED(result) ? result : VKT_ERR_UNSUCCESSFUL;
  }
  AddChild(item, name);
  if (VKT_FAILED(_ListNewChild(item, created))) return VKT_ERR_UNSUCCESSFUL;
  _PassNewTableOn(*item);
  return VKT_SUCCESS;
}

// No-translation items come with the category (CreateItem and loading).
VKT_RESULT CXLangCate::_newItemNT(_VKT_CMD_REQUEST*, void*, std::uint32_t) { return VKT_ERR_UNSUCCESSFUL; }

VKT_RESULT CXLangCate::_deleteItemCommon(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  return _DeleteItemCMD(request, reply, replySize);
}

VKT_RESULT CXLangCate::_DeleteItemCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring name = GetFileNameOfPath(plat::fromField(request->nodePath, 260));
  if (const CXResBase* child = GetChildByName(name)) {
    if (RefuseItemDelete(name)) return VKT_ERR_UNSUCCESSFUL;
    if (const VKT_RESULT answer = _DeleteCustomerCounterparts(*request, child->GetName()); VKT_FAILED(answer))
      return answer;
  }
  return CXCategory::_DeleteItemCMD(request, reply, replySize);
}

bool CXLangCate::RefuseItemDelete(const std::wstring& name) {
  // A customer category that kept the table's line as read (its customize
  // file did not load) cannot tell what it customizes.
  auto kepts = [&](const CXLangCate& cate) {
    const std::vector<KeptItemLine>& kept = cate.GetKeptItemLines(true);
    return std::any_of(kept.begin(), kept.end(), [&](const KeptItemLine& line) { return line.text == name; });
  };
  std::vector<Customization> unread = _UnreadCustomizers();
  const std::vector<Customization> keeping =
      _Customizers<CXLangCate>(kepts, [](const CXLangCate& cate) { return cate.GetFilePath(Side::Delta); });
  unread.insert(unread.end(), keeping.begin(), keeping.end());
  if (!unread.empty()) return _RefuseUnread(L"delete " + name, unread);
  // A customer table that customizes nothing goes with the base table.
  const std::vector<Customization> projects = _Customizers<CXLangCate>(
      [&](const CXLangCate& cate) {
        const CXResBase* item = cate.GetChildByName(name);
        return item && item->HasDeltaFile() && item->CustomizesAnything();
      },
      [&](const CXLangCate& cate) { return cate.GetChildByName(name)->GetFilePath(Side::Delta); });
  // The tree deletes a string table of the global project, and a default
  // project's category of strings, in the customer projects first.
  return !projects.empty() &&
         _RefuseCustomized(L"delete " + name, projects, L"it", L"their base item", [&](const std::wstring& files) {
           return vkt::wformat(
               L"delete the string table %s of the global project in the workspace tree, which "
               L"deletes it in the customer projects first (with their customize file(s) %s)",
               name, files);
         });
}

VKT_RESULT CXLangCate::_reloadItem(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  const std::wstring path = plat::fromField(request->nodePath, 260);
  for (CXResBase* child : m_children) {
    auto* item = dynamic_cast<CXLangItem*>(child);
    if (!item || !plat::equalsNoCase(item->GetFullName(), path)) continue;
    const CLabelList& list = item->GetLangType() == VKT_LANG_TYPE_COMMON ? m_commonLabels : m_ntLabels;
    const CLabelKeys& keys = list.GetKeys();
    const std::wstring base = item->GetFilePath(Side::Base);
    const std::wstring delta = item->GetFilePath(Side::Delta);
    item->ClearStrings();
    // An item of a customer project reads its base file before its customize
    // file, as the category's loader does; the customize file alone would
    // leave every base string empty.
    if (!base.empty()) {
      item->LoadWithKeys(base, &keys);
      if (!delta.empty()) item->LoadWithKeys(delta, nullptr);
    } else if (!delta.empty()) {
      item->LoadWithKeys(delta, &keys);
    }
    // What the item holds now is what its files say.
    XSharedFile::KeepAsLoaded(*item);
    return VKT_SUCCESS;
  }
  return VKT_ERR_UNSUCCESSFUL;
}

// ----- the reference language ------------------------------------------------------------------

VKT_RESULT CXLangCate::_setRefLang(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  const std::wstring path = plat::fromField(request->nodePath, 260);
  auto matches = [&](const CXResBase* child) { return plat::equalsNoCase(child->GetFullName(), path); };
  // A path that names no item changes no flag.
  if (std::none_of(m_children.begin(), m_children.end(), matches)) return VKT_ERR_UNSUCCESSFUL;
  for (CXResBase* child : m_children)
    if (auto* item = dynamic_cast<CXLangItem*>(child)) item->SetNative(matches(child));
  return VKT_SUCCESS;
}

// ----- CSV hand-over ---------------------------------------------------------------------------

VKT_RESULT CXLangCate::_exportCSV(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  const auto* records = static_cast<const _VKT_STRING_RECORD*>(vktGetArgPointer(*request));
  if (!records || request->argCount < 1) return VKT_ERR_UNSUCCESSFUL;
  std::vector<std::wstring> texts;
  for (std::uint32_t i = 0; i + 1 < request->argCount; ++i)
    texts.push_back(plat::fromField(records[i].text, kEditTextUnits));
  const std::wstring file =
      plat::cutUtf16(plat::fromField(records[request->argCount - 1].text, kEditTextUnits), kCsvFileChars);
  return ExportToCSV(file, texts);
}

VKT_RESULT CXLangCate::_importCSV(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  return ImportFromCSV(plat::cutUtf16(plat::fromField(vktArgText(*request), kEditTextUnits), kImportFileChars));
}
