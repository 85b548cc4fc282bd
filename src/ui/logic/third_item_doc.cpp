/*
 * Edits a copy of one third party item's record and writes it back, and checks the input for
 * another file or a new item. Load fills the copy and remembers the node that Save writes to, so
 * it has to come first. Edits raise the modified flag through SetModified, which also calls
 * onModified, and Save sends the record only while the flag is up.
 */
#include "ui/logic/third_item_doc.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "client/client.h"
#include "platform/text.h"

namespace vkt::ui {

bool ThirdItemDoc::Load(CXSolutionRoot* root, const std::wstring& node) {
  // Reading into a local record leaves the document as it was when the call fails.
  _VKT_THIRD_ITEMINFO info;
  if (ThirdItem_getData(Solution_rootNode(root), node, info) != VKT_SUCCESS) return false;
  node_ = node;
  info_ = std::move(info);
  // The flag is set directly, so loading does not call onModified.
  modified_ = false;
  return true;
}

bool ThirdItemDoc::Save(CXSolutionRoot* root) {
  if (!modified_) return true;
  if (ThirdItem_setData(Solution_rootNode(root), node_, info_) != VKT_SUCCESS) return false;
  // If either call fails the flag stays up, so a later Save sends the record again.
  if (ThirdItem_Save(Solution_rootNode(root), node_) != VKT_SUCCESS) return false;
  SetModified(false);
  return true;
}

void ThirdItemDoc::SetFile(const std::wstring& file) {
  info_.source = file;
  SetModified(true);
}

void ThirdItemDoc::SetDescription(const std::wstring& text) {
  // 1023 characters and a terminator fill a 1024-character field, the size CreateThirdItem uses
  // for a description.
  info_.description = text.substr(0, 1023);
  SetModified(true);
}

void ThirdItemDoc::AddOption(const std::wstring& option) {
  info_.compileOptions.push_back(option);
  SetModified(true);
}

bool ThirdItemDoc::RemoveOption(const std::wstring& option) {
  auto& list = info_.compileOptions;
  auto it = std::find(list.begin(), list.end(), option);
  if (it == list.end()) return false;
  list.erase(it);
  SetModified(true);
  return true;
}

void ThirdItemDoc::SetModified(bool modified) {
  modified_ = modified;
  if (onModified) onModified(modified);
}

NewItemRefusal CheckOtherThirdFile(const std::wstring& current, const std::wstring& chosen) {
  const std::size_t cut = current.find_last_of(L"/\\");
  // A current path without a separator gives an empty folder, and then any chosen file passes.
  const std::wstring folder = cut == std::wstring::npos ? std::wstring() : current.substr(0, cut);
  if (chosen.size() < folder.size() || !plat::equalsNoCase(std::wstring_view(chosen).substr(0, folder.size()), folder)) {
    return {true, InvalidFolderText(folder), L"Warning"};
  }
  return {};
}

NewItemRefusal CreateThirdItem(CXSolutionRoot* root, const std::wstring& id, const std::wstring& chosenFile,
                               const std::wstring& description, std::wstring& node, std::wstring& file) {
  if (id.empty()) return {true, L"Please give your new 3rd party item an ID!", L"Information"};
  const std::wstring category = Path_getGlobalCategory(VKT_CATE_3RD);
  std::deque<std::wstring> names;
  // When the names cannot be read, the item is refused without a message text.
  if (!ThirdCate_getChildrenName(Solution_rootNode(root), category, names)) return {true, {}, {}};
  if (std::any_of(names.begin(), names.end(), [&](const std::wstring& n) { return plat::equalsNoCase(n, id); })) {
    return {true, L"Duplicate 3rd party item ID!", L"Information"};
  }
  if (chosenFile.empty()) return {true, L"Please assign a file to your new 3rd party item!", L"Information"};
  auto record = std::make_unique<_VKT_THIRD_ITEMDATA>();
  // Fields not filled below reach ThirdCate_NewItem as zero.
  std::memset(record.get(), 0, sizeof *record);
  plat::copyToField(record->id, 256, id);
  plat::copyToField(record->source, 512, chosenFile);
  plat::copyToField(record->description, 1024, description);
  if (!ThirdCate_NewItem(Solution_rootNode(root), category, *record)) {
    return {true, L"Create new 3rd party item error: " + chosenFile, L"Error", false};
  }
  // `node` and `file` are written only once the item exists; a refusal leaves both as the caller
  // passed them.
  node = category + L"\\" + id;
  file.clear();
  ThirdItem_getFilePath(Solution_rootNode(root), node, file);
  return {};
}

}  // namespace vkt::ui
