// CXListCate: reading the item lines of a list category, keeping those whose
// item did not load, and writing every line back in its place.
#include "model/solution/xlistcate.h"

#include <algorithm>
#include <memory>

#include "libcommon/client_state.h"
#include "libcommon/comm_folder_of.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "libcommon/xmldom_in_place.h"
#include "model/core/xml_holders.h"
#include "model/core/xmodel_xml.h"
#include "model/core/xunread.h"
#include "model/solution/xcategory_factory.h"
#include "platform/fs.h"
#include "platform/text.h"

CXListCate::CXListCate(std::uint32_t cateType, const XListKind& kind, const wchar_t* fullName,
                       _VKT_FILE_CONTEXT* ownerContext)
    : CXCategory(cateType, fullName, ownerContext), m_listKind(kind) {}

CXListCate::~CXListCate() = default;

const wchar_t* CXListCate::RootElement() const { return XCateRootOf(GetCateType(), XCateFile::Category); }

std::vector<std::wstring> CXListCate::GetUnloadedItems() const {
  std::vector<std::wstring> texts;
  for (const auto& side : m_kept)
    for (const auto& entry : side.Entries()) texts.push_back(entry.text);
  texts.insert(texts.end(), m_unloadedCustomize.begin(), m_unloadedCustomize.end());
  for (const CXResBase* child : m_children)
    if (child->HasUnloadedParts()) texts.push_back(child->GetName());
  return texts;
}

std::wstring CXListCate::ChildKey(const CXResBase* child) const {
  for (const auto& [key, node] : GetChildMap())
    if (node == child) return key;
  return {};
}

bool CXListCate::_PostLoadError(const std::wstring& text) {
  return OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR, plat::cutUtf16(text, VKT_MESSAGE_UNITS),
                       m_listKind.addLineEnd) != VKT_ERR_USER_CANCEL;
}

std::wstring CXListCate::_ItemFileOf(const std::wstring& folder, const std::wstring& entry) const {
  return plat::resolvePath(folder + L"/" + m_listKind.itemFolder + L"/" + entry + L".xml");
}

std::wstring CXListCate::_NewItemFile(const std::wstring& folder, const std::wstring& name) const {
  const std::wstring items = plat::toNativeSeparators(folder) + L"/" + m_listKind.itemFolder;
  // A folder that cannot be made shows as the item file's failed write.
  if (!plat::isDirectory(items)) plat::createDirectories(items);
  return items + L"/" + name + L".xml";
}

VKT_RESULT CXListCate::_Report(const std::wstring& text, VKT_RESULT posted, VKT_RESULT cancelled,
                               std::wstring& pending, bool& stop) {
  if (Client_isStopOnError()) {
    pending = text;
    stop = true;
    return VKT_ERR_UNSUCCESSFUL;
  }
  return _PostLoadError(text) ? posted : cancelled;
}

VKT_RESULT CXListCate::_CheckFileType(const std::wstring& file) {
  std::wstring reason;
  XmlDoc* doc = XLoadModelFile(plat::resolvePath(file), 1, &reason, ReadTexts());
  if (!doc) {
    _PostLoadError(vkt::wformat(L"[Error] Load category file %s fail!\r\n%s", file, plat::cutUtf16(reason, 1023)));
    return VKT_ERR_LOAD_FILE;
  }
  VKT_RESULT answer = VKT_ERR_LOAD_FILE;
  if (_CheckRootElement(doc, file, RootElement())) {
    XmlNode* delta = nullptr;
    answer = XmlDom_selectNode(reinterpret_cast<XmlNode*>(doc), std::wstring(L"/") + RootElement() + L"/xdelta",
                               &delta) &&
                     delta
                 ? VKT_SUCCESS_NO
                 : VKT_SUCCESS_YES;
    XmlDom_releaseNode(&delta);
  }
  XmlDom_releaseDoc(&doc);
  return answer;
}

VKT_RESULT CXListCate::_ExportWithItems(const std::wstring& folder, bool tw3) {
  std::wstring title;
  GetFileTitle(title);
  const std::wstring target = plat::toNativeSeparators(folder) + L"/project/" + title + L".xml";
  commCreateDirectoryW(target);
  const VKT_RESULT written = tw3 ? _SaveTW3Delta(target) : _SaveActive(target);
  if (written != VKT_SUCCESS) return written;
  for (CXResBase* child : m_children) {
    const VKT_RESULT answer = tw3 ? child->ExportTW3Delta(folder) : child->ExportBase(folder);
    if (_ItemExportFails(answer, tw3)) return answer;
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXListCate::ExportDeltaItems(const std::wstring& categoryFile) {
  const std::wstring folder = commFolderOfW(plat::toNativeSeparators(categoryFile));
  for (CXResBase* child : m_children) {
    const std::wstring file = folder + L"/" + m_listKind.itemFolder + L"/" + _EntryOf(*child) + L".xml";
    commCreateDirectoryW(file);
    const VKT_RESULT answer = child->ExportDelta(file);
    if (answer != VKT_SUCCESS) return answer;
  }
  return VKT_SUCCESS;
}

// ----- what did not load -------------------------------------------------------------------

void CXListCate::ListUnread(XUnread& into) const {
  for (EntrySide side : {kBaseSide, kCustomizeSide}) {
    const Side fileSide = side == kBaseSide ? Side::Base : Side::Delta;
    const std::wstring& own = GetFilePath(fileSide);
    if (own.empty()) continue;
    const std::wstring folder = commFolderOfW(plat::toNativeSeparators(own));
    auto add = [&](const std::wstring& entry) {
      into.Add(XUnread::File{this, _ItemFileOf(folder, entry), fileSide, GetCateType(), entry});
    };
    for (const auto& kept : m_kept[side].Entries()) {
      const std::wstring& entry = kept.text;
      if (!XNodeNameFault(entry).empty() || !XNodeNameFault(_NodeNameOf(entry)).empty()) continue;
      // A second line of a loaded item names the file that item read.
      const CXResBase* loaded = GetChildByName(_NodeNameOf(entry));
      if (!loaded) loaded = GetChildByName(entry);
      const std::wstring file = _ItemFileOf(folder, entry);
      if (loaded && loaded->GetFilePath(fileSide) == file) continue;
      add(entry);
    }
    if (side == kCustomizeSide)
      for (const std::wstring& entry : m_unloadedCustomize) add(entry);
  }
  if (!m_endedCustomizeLoad.empty())
    into.Add(XUnread::File{this, m_endedCustomizeLoad, Side::Delta, GetCateType(), {}});
}

// ----- what customer projects customize ----------------------------------------------------

bool CXListCate::CustomizesItem(const std::wstring& entry) const {
  if (!_UnreadItemFiles(*this, entry).empty()) return true;
  const auto it = GetChildMap().find(entry);
  return it != GetChildMap().end() && it->second->HasDeltaFile();
}

std::vector<CXListCate::Customization> CXListCate::CustomizingProjects(const std::wstring& entry) const {
  return _Customizers<CXListCate>([&](const CXListCate& cate) { return cate.CustomizesItem(entry); },
                                  [](const CXListCate& cate) { return cate.GetFilePath(Side::Delta); });
}

std::vector<std::wstring> CXListCate::_UnreadItemFiles(const CXListCate& cate, const std::wstring& entry) {
  std::vector<std::wstring> files;
  const XUnread unread = XUnread::Of(cate);
  for (const XUnread::File& file : unread.Files())
    if (file.holder == &cate && file.side == Side::Delta && file.entry == entry) files.push_back(file.file);
  return files;
}

std::vector<CXListCate::Customization> CXListCate::UnreadCustomizers(const std::wstring& entry) const {
  std::vector<Customization> unread = _UnreadCustomizers();
  const std::vector<Customization> items =
      _Customizers<CXListCate>([&](const CXListCate& cate) { return !_UnreadItemFiles(cate, entry).empty(); },
                               [&](const CXListCate& cate) { return _UnreadItemFiles(cate, entry).front(); });
  unread.insert(unread.end(), items.begin(), items.end());
  return unread;
}

const CXResBase* CXListCate::_CustomizeItemOf(const CXListCate& cate, const std::wstring& entry) {
  // An item whose customize file did not load holds its base content only;
  // a second line of the item kept as read may customize what the loaded
  // one does not: neither tells what the customer project customizes.
  if (!_UnreadItemFiles(cate, entry).empty()) return nullptr;
  const auto it = cate.GetChildMap().find(entry);
  return it != cate.GetChildMap().end() && it->second->HasDeltaFile() ? it->second : nullptr;
}

std::vector<CXListCate::Customization> CXListCate::_ItemCustomizers(
    const std::wstring& entry, const std::function<bool(const CXResBase&)>& customizes) const {
  return _Customizers<CXListCate>(
      [&](const CXListCate& cate) {
        const CXResBase* item = _CustomizeItemOf(cate, entry);
        return item && customizes(*item);
      },
      [&](const CXListCate& cate) { return _CustomizeItemOf(cate, entry)->GetFilePath(Side::Delta); });
}

bool CXListCate::_RefuseCustomizedItem(const wchar_t* verb, const std::wstring& entry,
                                       const std::vector<Customization>& projects) {
  const bool remove = std::wstring_view(verb) == L"delete";
  return _RefuseCustomized(
      vkt::wformat(L"%s %s", verb, entry), projects, L"it", L"their base item", [&](const std::wstring& files) {
        // A customer project's item goes by the Delete of its own node in
        // the tree, with its customize file and line. A delete may also go
        // once the customizations are taken back; a rename may not: the
        // customer item, customizing nothing, still names its base item.
        return remove ? vkt::wformat(
                            L"delete %s of those customer projects in the workspace tree (its Delete takes "
                            L"their customizations, the customize file(s) %s) or take the customizations "
                            L"back in their editors",
                            entry, files)
                      : vkt::wformat(
                            L"delete %s of those customer projects in the workspace tree (its Delete takes "
                            L"their customize file(s) %s, with whatever they customize, and the line of %s "
                            L"in their category file)",
                            entry, files, entry);
      });
}

bool CXListCate::RefuseItemRename(const std::wstring& entry) {
  if (HasDeltaFile()) {
    OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
                  plat::cutUtf16(vkt::wformat(L"[Error]: Cannot rename %s in a customer project: its base item "
                                              L"belongs to the base project.",
                                              entry),
                                 VKT_MESSAGE_UNITS),
                  true);
    return true;
  }
  if (const std::vector<Customization> unread = UnreadCustomizers(entry); !unread.empty())
    return _RefuseUnread(L"rename " + entry, unread);
  // Named with their items' customize files, which the way out takes.
  const std::vector<Customization> projects = _ItemCustomizers(entry, [](const CXResBase&) { return true; });
  return !projects.empty() && _RefuseCustomizedItem(L"rename", entry, projects);
}

bool CXListCate::RefuseItemDelete(const std::wstring& entry) {
  if (const std::vector<Customization> unread = UnreadCustomizers(entry); !unread.empty())
    return _RefuseUnread(L"delete " + entry, unread);
  const std::vector<Customization> projects =
      _ItemCustomizers(entry, [&](const CXResBase& item) { return item.CustomizesAnything(); });
  return !projects.empty() && _RefuseCustomizedItem(L"delete", entry, projects);
}

bool CXListCate::_RefuseRecordChange(const wchar_t* verb, const std::wstring& entry, const std::wstring& list,
                                     const std::vector<std::wstring>& ids) {
  if (ids.empty()) return false;
  auto records = [&](const std::vector<std::wstring>& named) {
    return vkt::wformat(L"%s %s %s of %s", verb, named.size() == 1 ? L"the record" : L"the records", _JoinedOnce(named),
                        entry);
  };
  auto object = [](const std::vector<std::wstring>& named) { return named.size() == 1 ? L"it" : L"them"; };
  // A customer project whose customize file of the item did not load may
  // customize any of its records ...
  if (const std::vector<Customization> unread = UnreadCustomizers(entry); !unread.empty())
    return _RefuseUnread(records(ids), unread, object(ids));
  // The records `ids` of which `customizes` says a customer project's item
  // may customize them, once each, with those projects.
  auto customized = [&](const std::function<bool(const CXResBase&, const std::wstring&)>& customizes) {
    std::pair<std::vector<std::wstring>, std::vector<Customization>> found;
    for (const std::wstring& id : ids) {
      const std::vector<Customization> projects =
          _ItemCustomizers(entry, [&](const CXResBase& item) { return customizes(item, id); });
      if (projects.empty() || std::find(found.first.begin(), found.first.end(), id) != found.first.end()) continue;
      found.first.push_back(id);
      found.second.insert(found.second.end(), projects.begin(), projects.end());
    }
    return found;
  };
  // ... and one that kept a record as read, the record of its ID.
  const auto [doubtful, keeping] =
      customized([](const CXResBase& item, const std::wstring& id) { return item.KeepsCustomizeRecord(id); });
  if (!doubtful.empty()) return _RefuseUnread(records(doubtful), keeping, object(doubtful));
  const auto [refused, customizers] =
      customized([&](const CXResBase& item, const std::wstring& id) { return item.CustomizesRecord(list, id); });
  if (refused.empty()) return false;
  // Nothing changes: a customize record whose base record is gone or was
  // renamed no longer loads, and the customer project would not build.
  return _RefuseCustomized(
      records(refused), customizers, object(refused), refused.size() == 1 ? L"its base record" : L"their base record",
      [&](const std::wstring& files) {
        return vkt::wformat(
            L"in the customer project's editor of %s, delete the customization "
            L"or enable the record again, and save (the customize file(s) %s)",
            entry, files);
      });
}

bool CXListCate::RefuseRecordDelete(const std::wstring& entry, const std::wstring& list,
                                    const std::vector<std::wstring>& ids) {
  return _RefuseRecordChange(L"delete", entry, list, ids);
}

bool CXListCate::RefuseRecordRename(const std::wstring& entry, const std::wstring& list,
                                    const std::vector<std::wstring>& ids) {
  return _RefuseRecordChange(L"rename", entry, list, ids);
}

bool CXListCate::RefuseRecordDelete(const CXResBase& item, const std::wstring& list,
                                    const std::vector<std::wstring>& ids) {
  auto* cate = dynamic_cast<CXListCate*>(item.GetParent());
  return cate && cate->RefuseRecordDelete(cate->ChildKey(&item), list, ids);
}

bool CXListCate::RefuseRecordRename(const CXResBase& item, const std::wstring& list,
                                    const std::vector<std::wstring>& ids) {
  auto* cate = dynamic_cast<CXListCate*>(item.GetParent());
  return cate && cate->RefuseRecordRename(cate->ChildKey(&item), list, ids);
}

VKT_RESULT CXListCate::_DeleteItemCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  const CXResBase* child = GetChildByName(GetFileNameOfPath(plat::fromField(request->nodePath, 260)));
  if (child && RefuseItemDelete(ChildKey(child))) return VKT_ERR_UNSUCCESSFUL;
  if (child) {
    if (const VKT_RESULT answer = _DeleteCustomerCounterparts(*request, child->GetName()); VKT_FAILED(answer))
      return answer;
  }
  // A customer project's item with a customize file of its own stands over
  // its base project's item: its delete takes the customizations, and the
  // base item is what the customer project shows from then on, in its
  // place, as the next open shows it.
  std::unique_ptr<CXResBase> base;
  std::size_t at = 0;
  if (child && IsCustomizeGroup() && child->HasDeltaFile() && !m_baseItemGoes) {
    const std::wstring entry = ChildKey(child);
    const std::wstring baseFile = child->GetFilePath(Side::Base);
    if (!entry.empty() && !baseFile.empty() && plat::exists(baseFile)) {
      base.reset(_MakeItem(child->GetFullName(), entry));
      if (base && base->LoadAs(baseFile, XFileForm::Base, ReadTexts()) != VKT_SUCCESS) base.reset();
      at = static_cast<std::size_t>(std::find(m_children.begin(), m_children.end(), child) - m_children.begin());
    }
  }
  const std::wstring entry = child ? ChildKey(child) : std::wstring();
  const std::wstring name = child ? child->GetName() : std::wstring();
  const VKT_RESULT answer = CXCategory::_DeleteItemCMD(request, reply, replySize);
  if (VKT_SUCCEEDED(answer) && !IsCustomizeGroup() && !name.empty()) _DropCustomerViews(name);
  if (VKT_FAILED(answer) || !base) return answer;
  AddChild(base.release(), entry);
  if (at < m_children.size())
    std::rotate(m_children.begin() + static_cast<std::ptrdiff_t>(at), m_children.end() - 1, m_children.end());
  return answer;
}

void CXListCate::RenameCustomerViews(const std::wstring& oldName, const CXResBase& renamed) {
  const std::wstring entry = ChildKey(&renamed);
  const std::wstring baseFile = renamed.GetFilePath(Side::Base);
  for (const auto& [project, category] : _CustomerCategories()) {
    auto* cate = dynamic_cast<CXListCate*>(category);
    CXResBase* view = cate != nullptr ? cate->GetChildByName(oldName) : nullptr;
    if (view == nullptr || view->HasDeltaFile()) continue;
    std::unique_ptr<CXResBase> fresh(cate->_MakeItem(cate->GetFullName() + L"\\" + renamed.GetName(), entry));
    if (!fresh || fresh->LoadAs(baseFile, XFileForm::Base, cate->ReadTexts()) != VKT_SUCCESS) {
      cate->_DestroyChild(view);
      continue;
    }
    CXResBase* shown = fresh.release();
    cate->_SwapChild(view, shown).reset();
    std::erase_if(cate->m_childMap, [&](const auto& key) { return key.second == shown; });
    cate->m_childMap[entry] = shown;
  }
}

// ----- reading ---------------------------------------------------------------------------------

VKT_RESULT CXListCate::_LoadEntries(EntrySide side, XmlNodeList* list, long count, const std::wstring& folder,
                                    std::wstring& pending) {
  m_kept[side].Clear();
  if (side == kCustomizeSide) {
    m_unloadedCustomize.clear();
    m_endedCustomizeLoad.clear();
  }
  std::wstring previous;  // the line before, for lines kept in place
  for (long i = 0; i < count; ++i) {
    std::wstring entry;
    if (!XmlDom_getListItemText(list, i, entry)) {
      pending = L"[Error]: Get item list fail!\r\n";
      return VKT_ERR_UNSUCCESSFUL;
    }
    if (entry.empty()) {
      pending = L"[Error]: Invalid item data!\r\n";
      return VKT_ERR_UNSUCCESSFUL;
    }
    bool stop = false;
    const VKT_RESULT answer = side == kBaseSide ? _LoadBaseEntry(folder, entry, previous, pending, stop)
                                                : _LoadCustomizeEntry(folder, entry, previous, pending, stop);
    if (stop || answer != VKT_SUCCESS) return answer == VKT_SUCCESS ? VKT_ERR_UNSUCCESSFUL : answer;
    previous = entry;
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXListCate::_LoadBaseEntry(const std::wstring& folder, const std::wstring& entry,
                                      const std::wstring& after, std::wstring& pending, bool& stop) {
  const std::wstring name = _NodeNameOf(entry);
  if (GetChildByName(name) || GetChildByName(entry) || m_kept[kBaseSide].HasKey(entry)) {
    // The second line is kept, so a save does not drop what the user wrote
    // twice; a cancel here ends the load as a failure.
    m_kept[kBaseSide].Keep({}, after, entry, entry);
    return _Report(vkt::wformat(L"[Error]: Duplicate item %s.\r\n", entry), VKT_SUCCESS, VKT_ERR_UNSUCCESSFUL,
                   pending, stop);
  }
  // The line becomes node and file names: one that cannot be would lead
  // outside the item folder and fails like an item that does not load.
  std::unique_ptr<CXResBase> item;
  if (XIsValidNodeName(name) && XIsValidNodeName(entry)) item.reset(_MakeItem(m_fullName + L"\\" + name, entry));
  // Not a child yet: it reads what this category's load reads.
  if (item && item->LoadAs(_ItemFileOf(folder, entry), XFileForm::Base, ReadTexts()) == VKT_SUCCESS) {
    AddChild(item.release(), entry);
    return VKT_SUCCESS;
  }
  item.reset();
  m_kept[kBaseSide].Keep({}, after, entry, entry);
  VKT_LOG(VKT_LOG_DEBUG, m_listKind.className, L"Load item %s fail!", entry);
  // A name that cannot be a file says why; an item file that did not load
  // said so itself.
  std::wstring why = XNodeNameFault(entry);
  if (why.empty()) why = XNodeNameFault(name);
  return _Report(
      vkt::wformat(L"[Error]: Load item %s fail!\r\n", entry) +
          (why.empty() ? std::wstring() : vkt::wformat(L"The item line %s names no item file: %s.\r\n", entry, why)),
      VKT_SUCCESS, VKT_ERR_USER_CANCEL, pending, stop);
}

VKT_RESULT CXListCate::_LoadCustomizeEntry(const std::wstring& folder, const std::wstring& entry,
                                           const std::wstring& after, std::wstring& pending, bool& stop) {
  const bool errorLines = m_listKind.errorCustomizeLines;
  const std::wstring name = _NodeNameOf(entry);
  CXResBase* child = GetChildByName(name);
  if (!child) child = GetChildByName(entry);
  // A customize line without its base item, or a second line of one item,
  // is kept: the save writes back what it read.
  if (!child || child->HasDeltaFile() || m_kept[kCustomizeSide].HasKey(entry)) {
    m_kept[kCustomizeSide].Keep({}, after, entry, entry);
    const wchar_t* format = !child ? (errorLines ? L"[Error]: Cannot find base item %s!\r\n"
                                                 : L"Cannot find base item %s.")
                                   : (errorLines ? L"[Error]: Duplicate delta item %s.\r\n"
                                                 : L"Duplicate customize item %s.");
    if (!child) VKT_LOG(VKT_LOG_DEBUG, m_listKind.className, L"Can not find base item %s.", entry);
    // A line that cannot name an item file (one that climbs, a drive) has
    // no base item to find: the line, its file and why are named.
    std::wstring why = child ? std::wstring() : XNodeNameFault(entry);
    if (!child && why.empty()) why = XNodeNameFault(name);
    std::wstring text = vkt::wformat(format, name);
    if (!why.empty()) {
      if (text.empty() || text.back() != L'\n') text += L"\r\n";
      text += vkt::wformat(L"The item line %s of %s names no item file: %s.\r\n", entry,
                           GetFilePath(Side::Delta), why);
    }
    return _Report(text, VKT_SUCCESS, VKT_ERR_USER_CANCEL, pending, stop);
  }
  const std::wstring itemFile = _ItemFileOf(folder, entry);
  XFileFormScope form(*child, XFileForm::Customize);  // the child stays in the tree whatever the load answers
  if (!errorLines && child->_CheckFileType(itemFile) != VKT_SUCCESS_NO) {
    pending = vkt::wformat(L"Invalid document type! Fail to load customize item file %s", itemFile);
    m_endedCustomizeLoad = itemFile;
    stop = true;
    return VKT_ERR_LENGTH_MISMATCH;
  }
  const VKT_RESULT loaded = child->Load(itemFile);
  if (errorLines ? loaded == VKT_SUCCESS : !VKT_FAILED(loaded)) return VKT_SUCCESS;
  // The item keeps its base content and its line; a build would leave its
  // customizations out, so the item counts as not loaded.
  m_unloadedCustomize.push_back(entry);
  VKT_LOG(VKT_LOG_DEBUG, m_listKind.className, errorLines ? L"Load delta item %s fail!" : L"Load customize item %s fail!",
          name);
  // The item keeps its line (and its customize file name): nothing is lost.
  if (Client_isStopOnError()) m_endedCustomizeLoad = itemFile;
  return _Report(vkt::wformat(errorLines ? L"[Error]: Load delta item %s fail.\r\n" : L"Load customize item %s fail.",
                              name),
                 VKT_SUCCESS, VKT_ERR_USER_CANCEL, pending, stop);
}

CXResBase* CXListCate::_ReloadChild(CXResBase* child, const XReadTexts* texts) {
  const std::wstring entry = ChildKey(child);
  if (entry.empty()) return nullptr;
  std::unique_ptr<CXResBase> fresh(_MakeItem(child->GetFullName(), entry));
  if (!fresh || fresh->LoadAs(child->GetFilePath(Side::Base), XFileForm::Base, texts) != VKT_SUCCESS) return nullptr;
  if (child->HasDeltaFile()) {
    // A customize file loads over an item in the tree, as at the open.
    fresh->SetParent(this);
    if (fresh->LoadAs(child->GetFilePath(Side::Delta), XFileForm::Customize, texts) != VKT_SUCCESS) return nullptr;
  }
  _ReplaceChild(child, fresh.get());
  return fresh.release();
}

// ----- a customer project's category ---------------------------------------------------------

std::wstring CXListCate::UnreadCustomizeFile(const CXResBase* item) const {
  if (!m_endedCustomizeLoad.empty()) return m_endedCustomizeLoad;
  if (!item || !HasDeltaFile()) return {};
  const std::wstring entry = ChildKey(item);
  const bool unread =
      m_kept[kCustomizeSide].HasKey(entry) ||
      std::find(m_unloadedCustomize.begin(), m_unloadedCustomize.end(), entry) != m_unloadedCustomize.end();
  if (!unread) return {};
  return _ItemFileOf(commFolderOfW(plat::toNativeSeparators(GetFilePath(Side::Delta))), entry);
}

CXResBase* CXListCate::MakeCustomizeItem(CXResBase& item, plat::CreationJournal& made, VKT_RESULT& answer) {
  answer = VKT_ERR_UNSUCCESSFUL;
  const std::wstring entry = ChildKey(&item);
  if (entry.empty() || !HasDeltaFile() || item.HasDeltaFile()) return nullptr;
  const std::wstring folder = commFolderOfW(plat::toNativeSeparators(GetFilePath(Side::Delta)));
  const std::wstring file = plat::toNativeSeparators(folder) + L"/" + m_listKind.itemFolder + L"/" + entry + L".xml";
  if (plat::exists(file) || plat::isSymbolicLink(file)) {
    answer = _RefuseFound(item.GetFullName(), {file});
    return nullptr;
  }
  commCreateDirectoryW(file);
  // The item writes the customize form of what it holds, as Add AP
  // (Customization) has every item write it; a file another program puts
  // there meanwhile is not written over.
  const bool written = item.CreateEmptyDelta(file);
  if (const VKT_RESULT found = _RefuseFound(item.GetFullName(), made.refused()); VKT_FAILED(found)) {
    answer = found;
    return nullptr;
  }
  if (!written || !plat::exists(file)) return nullptr;
  std::unique_ptr<CXResBase> fresh(_MakeItem(item.GetFullName(), entry));
  if (!fresh || fresh->LoadAs(item.GetFilePath(Side::Base), XFileForm::Base) != VKT_SUCCESS) return nullptr;
  fresh->SetParent(this);
  if (fresh->LoadAs(file, XFileForm::Customize) != VKT_SUCCESS || !fresh->HasDeltaFile()) return nullptr;
  answer = VKT_SUCCESS;
  return fresh.release();
}

bool CXListCate::ListCustomizeItem(const CXResBase& item) {
  const std::wstring entry = ChildKey(&item);
  if (entry.empty() || !HasDeltaFile() || !item.HasDeltaFile()) return true;
  const std::string root = plat::toUtf8(RootElement());
  const std::string path = root + "/xdata/item_list";
  const std::wstring item_path = L"/" + std::wstring(RootElement()) + L"/xdata/item_list/item";
  // The item lines of a document, as the loader reads them.
  auto linesOf = [&](std::string_view bytes, std::vector<std::wstring>& lines) {
    XmlDocHolder doc;
    doc.doc = XmlDom_loadMemory(bytes, 1, nullptr);
    if (doc.doc == nullptr) return false;
    lines.clear();
    XmlForEachNode(reinterpret_cast<XmlNode*>(doc.doc), item_path, [&lines](XmlNode* node, long) {
      std::wstring text;
      if (node != nullptr) XmlDom_getText(node, text);
      lines.push_back(text);
      return true;
    });
    return true;
  };
  const auto edit = [&](std::string_view bytes) -> std::optional<std::string> {
    std::vector<std::wstring> lines;
    if (!linesOf(bytes, lines)) return std::nullopt;
    if (std::find(lines.begin(), lines.end(), entry) != lines.end()) return std::string(bytes);
    std::optional<std::string> edited =
        XmlDom_appendLinesInPlace(bytes, path, "\t\t<item>" + ToModelText(entry) + "</item>\r\n");
    // Written only as the loader reads it back: the lines it held, then this one.
    std::vector<std::wstring> after;
    lines.push_back(entry);
    if (!edited || !linesOf(*edited, after) || after != lines) return std::nullopt;
    return edited;
  };
  // The texts the save writes without the line and with it: the file holds
  // the second once the line is in, when it held the first.
  const std::optional<std::string> before = _CustomizeFileText(&item);
  const std::optional<std::string> after = _CustomizeFileText(nullptr);
  return _WriteOwnFileInPlace(true, before.value_or(std::string()), after.value_or(std::string()), edit,
                              L"The line of the customize item " + entry, L"category");
}

// ----- writing ---------------------------------------------------------------------------------

void CXListCate::_AppendItemList(std::string& text, EntrySide side, const std::string& indent,
                                 const CXResBase* leftOut) const {
  std::vector<std::wstring> lines;
  // A customer category's file lists the items that have a customize file
  // of their own: a base item the customer project does not customize
  // (added to the base project later, or its customer item deleted) has
  // none to load. The customize form a base category writes for a new
  // customer project lists every item.
  // An item whose customize file did not load keeps its line: the file is
  // still there, with what it customizes.
  const bool customer = side == kCustomizeSide && HasDeltaFile();
  const auto unread = [&](const CXResBase& child) {
    return std::find(m_unloadedCustomize.begin(), m_unloadedCustomize.end(), _EntryOf(child)) !=
           m_unloadedCustomize.end();
  };
  for (const CXResBase* child : m_children)
    if ((!customer || child->HasDeltaFile() || unread(*child)) && child != leftOut) lines.push_back(_EntryOf(*child));
  auto write = [&](const std::wstring& line) { text += indent + "<item>" + ToModelText(line) + "</item>\r\n"; };
  m_kept[side].Merge(
      {}, lines.size(), [&](std::size_t i) { return lines[i]; }, [&](std::size_t i) { write(lines[i]); }, write);
}
