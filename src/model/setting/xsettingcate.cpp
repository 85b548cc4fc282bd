// CXSettingCate: the category file, its items and the lookups across trees.
#include "model/setting/xsettingcate.h"

#include <ctime>

#include "libcommon/client_state.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/xmodel_xml.h"
#include "model/core/xml_holders.h"
#include "model/core/xunread.h"
#include "model/setting/xsettingbinding.h"
#include "model/setting/xsettingstatement.h"
#include "model/solution/xcategory_factory.h"
#include "model/core/xlog_time.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// The item file of an item text: "setting/<text>.xml" beside the category
// file, found without regard to case (files authored on Windows).
std::wstring itemFile(const std::wstring& categoryFile, const std::wstring& text) {
  // For the category file p/a.xml and the text "main.c" the path looked up is
  // p/setting/main.c.xml; the text keeps its own extension.
  std::wstring folder = categoryFile;
  commRemoveFileSpecW(folder);
  return plat::resolvePath(plat::toNativeSeparators(folder) + L"/setting/" + text + L".xml");
}

}  // namespace

CXSettingCate::CXSettingCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext)
    : CXSettingFileSlots(VKT_CATE_SETTING, fullName, ownerContext) {}

CXSettingCate::~CXSettingCate() { m_tree.reset(); }

// ----- load -------------------------------------------------------------------------------------------

VKT_RESULT CXSettingCate::_PostError(const std::wstring& text) {
  // The text is cut to the message limit, and the result is handed back because a caller must tell
  // a user's cancel from an ordinary failure.
  return OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR, plat::cutUtf16(text, VKT_MESSAGE_UNITS), false);
}

// Replaces the present tree before reading the new one, so a failure leaves m_tree null rather
// than half loaded, and the former tree is gone either way.
bool CXSettingCate::_LoadTree(XmlNode* top) {
  m_tree = std::make_unique<CXSettingTree>(m_parentContext);
  XmlNodeHolder nodeList;
  if (!XmlDom_selectNode(top, L"/xsetting_cate/xdata/node_list", &nodeList.node) || !nodeList.node) {
    m_tree.reset();
    return false;
  }
  if (!m_tree->Load(nodeList.node)) {
    m_tree.reset();
    return false;
  }
  return true;
}

// Loads in a fixed order: document, root check, base file, tree, then items. The tree is dropped
// again when the final result counts as failed, even if the tree itself was read well.
VKT_RESULT CXSettingCate::Load(const std::wstring& file) {
  static const wchar_t* const kFunction = L"CXSettingCate::Load()";
  VKT_LOG(VKT_LOG_DEBUG, kFunction, L"Load %s", file);
  const std::tm start = XLocalNow();
  if (OutputMessage(VKT_MSG_LOAD, 0, plat::cutUtf16(file, VKT_MESSAGE_UNITS), false) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;

  XmlDocHolder document;
  std::wstring reason;
  document.doc = XLoadModelFile(file, 1, &reason, ReadTexts());
  if (!document.doc) {
    return _PostError(vkt::wformat(L"[Error] Load category file %s fail!\r\n%s", file, reason)) == VKT_ERR_USER_CANCEL
               ? VKT_ERR_USER_CANCEL
               : VKT_ERR_UNSUCCESSFUL;
  }
  if (!_CheckRootElement(document.doc, file, XCateRootOf(GetCateType(), XCateFile::Category)))
    return VKT_ERR_UNSUCCESSFUL;
  // Must come before _LoadChildren, which finds the item files from the base file's folder.
  SetBaseFile(plat::cutUtf16(file, kFileUnits));
  XmlNode* top = reinterpret_cast<XmlNode*>(document.doc);

  VKT_RESULT result = VKT_SUCCESS;
  XmlNodeHolder probe;
  // The probe separates a document without a node list, which fails with no message, from a list
  // the tree refuses, which is reported below.
  if (!XmlDom_selectNode(top, L"/xsetting_cate/xdata/node_list", &probe.node) || !probe.node) {
    m_tree.reset();
    result = VKT_ERR_UNSUCCESSFUL;
  } else if (!_LoadTree(top)) {
    // What the tree refused (a node's value that leads out of its folder)
    // is named with the file on a line of its own, after the failure line.
    const std::wstring fault = CXSettingNode::LoadFault();
    result = _PostError(L"[Error] Load setting data fail!\r\n") == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL
                                                                                     : VKT_ERR_UNSUCCESSFUL;
    // A cancel given at the first message suppresses the second one.
    if (result != VKT_ERR_USER_CANCEL && !fault.empty() &&
        _PostError(vkt::wformat(L"[Error] %s: %s\r\n", file, fault)) == VKT_ERR_USER_CANCEL)
      result = VKT_ERR_USER_CANCEL;
  } else {
    XmlNodeHolder itemList;
    if (!XmlDom_selectNode(top, L"/xsetting_cate/xdata/item_list", &itemList.node) || !itemList.node)
      result = VKT_ERR_UNSUCCESSFUL;
    else
      result = _LoadChildren(itemList.node);
  }
  if (VKT_FAILED(result)) m_tree.reset();
  XLogTimeSpan(kFunction, L"Load", start, XLocalNow());
  return result;
}

// If the document cannot be read, the present tree and items stay as they are. Once it is read,
// the old tree is replaced whatever follows, while the items are touched only if the new tree
// loaded and reloadItems is set.
VKT_RESULT CXSettingCate::Reload(const std::wstring& file, bool reloadItems) {
  static const wchar_t* const kFunction = L"CXSettingCate::Reload()";
  VKT_LOG(VKT_LOG_DEBUG, kFunction, L"Load %ws", file);
  const std::tm start = XLocalNow();
  XmlDocHolder document;
  document.doc = XLoadModelFile(file, 1, nullptr, ReadTexts());
  VKT_RESULT result = VKT_SUCCESS;
  if (!document.doc) {
    VKT_LOG(VKT_LOG_ERROR, kFunction, L"Can't Load file %ws", file);
    result = VKT_ERR_UNSUCCESSFUL;
  } else {
    SetBaseFile(plat::cutUtf16(file, kFileUnits));
    XmlNode* top = reinterpret_cast<XmlNode*>(document.doc);
    if (!_LoadTree(top)) {
      result = VKT_ERR_UNSUCCESSFUL;
    } else if (reloadItems) {
      // The old items have to go first, or _LoadChildren would find their short names taken and
      // treat the lines as duplicates.
      _DeleteItems();
      XmlNodeHolder itemList;
      if (!XmlDom_selectNode(top, L"/xsetting_cate/xdata/item_list", &itemList.node) || !itemList.node)
        result = VKT_ERR_UNSUCCESSFUL;
      else
        result = _LoadChildren(itemList.node);
    }
  }
  XLogTimeSpan(kFunction, L"Load", start, XLocalNow());
  return result;
}

// Builds and loads the replacement completely before the swap, so each null return leaves the old
// item in place. Only a direct child of this category that has a base file qualifies.
CXResBase* CXSettingCate::_ReloadChild(CXResBase* child, const XReadTexts* texts) {
  auto* item = dynamic_cast<CXSettingItem*>(child);
  if (!item || item->GetParent() != this || !item->HasBaseFile()) return nullptr;
  auto fresh = std::make_unique<CXSettingItem>(item->GetFullName().c_str(), m_parentContext, this);
  if (fresh->LoadAs(item->GetFilePath(Side::Base), XFileForm::Base, texts) != VKT_SUCCESS) return nullptr;
  // The list text is copied while the old item still exists; after _ReplaceChild that pointer must
  // not be used.
  fresh->SetListText(item->GetListText());
  CXSettingItem* placed = fresh.release();
  _ReplaceChild(child, placed);
  // The other trees' values may be bound to the item's declarations, whose
  // nodes went with the old item.
  if (VKT_FAILED(AfterLoad()))
    VKT_LOG(VKT_LOG_DEBUG, L"CXSettingCate::_ReloadChild()", L"Binding after the reload of %ws failed!",
            placed->GetFullName());
  return placed;
}

void CXSettingCate::ListUnread(XUnread& into) const {
  for (const std::wstring& text : m_keptLines.Texts()) {
    const std::wstring shortName = text.substr(0, text.find(L'.'));
    if (!XIsValidNodeName(text) || !XIsValidNodeName(shortName)) continue;
    const std::wstring file = itemFile(m_baseFile, text);
    // A matching short name is not enough, the file must match too. If "a.x" is loaded and "a.y"
    // was kept as a duplicate, both are called "a", yet "a.y" has its own file and is listed; a
    // repeated "a.x" is not.
    if (const CXResBase* loaded = GetChildByName(shortName); loaded && loaded->GetFilePath(Side::Base) == file)
      continue;
    into.Add(XUnread::File{this, file, Side::Base, GetCateType(), text});
  }
}

// The loop ends only when m_children is empty, so it relies on _DestroyChild taking the child out
// of that list.
void CXSettingCate::_DeleteItems() {
  m_keptLines.Clear();
  while (!m_children.empty()) _DestroyChild(m_children.back());
  m_children.clear();
  m_childMap.clear();
}

// Turns each item line into a child or a kept line. A failing line is reported and the loop goes
// on unless the user cancels or stop-on-error is set, so success does not mean that each item was
// loaded.
VKT_RESULT CXSettingCate::_LoadChildren(XmlNode* itemList) {
  XmlListHolder items;
  long count = 0;
  if (!XmlDom_selectNodes(itemList, L"item", &items.list, &count)) {
    return _PostError(L"[Error]: Get item list fail! Invalid Category file!\r\n") == VKT_ERR_USER_CANCEL
               ? VKT_ERR_USER_CANCEL
               : VKT_ERR_UNSUCCESSFUL;
  }
  m_keptLines.Clear();
  for (long i = 0; i < count; ++i) {
    std::wstring text;
    // A line whose text cannot be fetched is skipped, but an empty one ends the load at once
    // without a message.
    if (!XmlDom_getListItemText(items.list, i, text)) continue;
    if (text.empty()) return VKT_ERR_UNSUCCESSFUL;
    // The short name ends before the first dot: "main.c" gives "main", and a text without a dot is
    // taken whole.
    const std::wstring shortName = text.substr(0, text.find(L'.'));
    std::wstring failure;
    bool duplicate = false;
    if (GetChildByName(shortName)) {
      duplicate = true;
      failure = vkt::wformat(L"[Error]: Duplicate item %s.\r\n", text);
    } else if (!XIsValidNodeName(text) || !XIsValidNodeName(shortName)) {
      // The text becomes a file name: a separator or ".." could reach
      // outside the category's "setting" folder.
      std::wstring why = XNodeNameFault(text);
      // The fault of the whole text is preferred; the short name is asked only when the text has
      // none.
      if (why.empty()) why = XNodeNameFault(shortName);
      failure =
          vkt::wformat(L"[Error]: Load item %s fail!\r\nThe item line %s names no item file: %s.\r\n", text, text, why);
    } else {
      auto item = std::make_unique<CXSettingItem>((m_fullName + L"\\" + shortName).c_str(), m_parentContext, this);
      // Not a child yet: it reads what this category's load reads.
      if (item->LoadAs(itemFile(m_baseFile, text), XFileForm::Base, ReadTexts()) == VKT_SUCCESS) {
        // The child is registered under its short name, so the full line must be stored in the
        // item for _BuildFileText to write it back.
        item->SetListText(text);
        AddChild(item.release(), shortName);
        continue;
      }
      VKT_LOG(VKT_LOG_DEBUG, L"CXSettingCate::_LoadChildren()", L"Load item %s fail!", text);
      failure = vkt::wformat(L"[Error]: Load item %s fail!\r\n", text);
    }
    // The position is the number of children held so far: after two loaded items a failing third
    // line is kept at 2. _BuildFileText merges these lines with the loaded ones, so a save keeps
    // items that could not be read.
    m_keptLines.Keep(m_children.size(), text);
    const bool cancelled = _PostError(failure) == VKT_ERR_USER_CANCEL;
    // Stop-on-error is tested first, and there a cancel is returned as such. Without it, a cancel
    // on a duplicate line comes back as an ordinary failure.
    if (Client_isStopOnError()) return cancelled ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
    if (cancelled) return duplicate ? VKT_ERR_UNSUCCESSFUL : VKT_ERR_USER_CANCEL;
  }
  return VKT_SUCCESS;
}

// ----- save -------------------------------------------------------------------------------------------

VKT_RESULT CXSettingCate::_SaveSettingTree(std::string& text) {
  return m_tree && m_tree->Save(text, 0) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

// Works in a local string and moves it out at the end, so the caller's text is unchanged when the
// tree cannot be saved.
bool CXSettingCate::_BuildFileText(std::string& text) {
  std::string out = "<xsetting_cate>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n<item_list>\r\n";
  std::vector<std::wstring> listed;
  for (CXSettingItem* item : GetItems()) listed.push_back(item->GetListText());
  m_keptLines.Merge(listed, [&](const std::wstring& text) {
    std::wstring escaped;
    XmlDom_escapeW(escaped, text, 0);
    out += "<item>" + XmlDom_toAsciiText(escaped) + "</item>\r\n";
  });
  out += "</item_list>\r\n<node_list>\r\n";
  if (_SaveSettingTree(out) != VKT_SUCCESS) return false;
  out += "\r\n</node_list>\r\n</xdata>\r\n</xsetting_cate>";
  text = std::move(out);
  return true;
}

// Writes the category file, then the items, and stops at the first failure; items after the
// failing one are not written in this call.
VKT_RESULT CXSettingCate::Save(const wchar_t*) {
  if (const VKT_RESULT written = _SaveActive(m_baseFile); written != VKT_SUCCESS) return written;
  for (CXSettingItem* item : GetItems())
    if (item->Save(nullptr) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  return VKT_SUCCESS;
}

// Unlike Save, tries each item even after the category file failed or was cancelled.
VKT_RESULT CXSettingCate::SaveAll() {
  VKT_RESULT result = _SaveActive(m_baseFile);
  for (CXSettingItem* item : GetItems()) vktKeepFirstFailure(result, item->Save(nullptr));
  return result;
}

VKT_RESULT CXSettingCate::_SaveActive(const std::wstring& file) {
  if (OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_STATUS, m_baseFile, false) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  std::string text;
  // The whole text is built before the file is written, so a tree that cannot be saved leaves the
  // existing file untouched.
  if (!_BuildFileText(text) || file.empty()) return VKT_ERR_UNSUCCESSFUL;
  return _WriteFile(file, text, true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

// ----- the WPB-build flag ----------------------------------------------------------------------------

void CXSettingCate::SetWPBBuilding(std::uint8_t building) { g_wpbBuildingFlag = building; }
std::uint8_t CXSettingCate::GetWPBBuilding() { return g_wpbBuildingFlag; }

// ----- lookups ----------------------------------------------------------------------------------------

std::vector<CXSettingItem*> CXSettingCate::GetItems() const {
  // The list is built anew on each call and holds borrowed pointers; they become invalid once an
  // item is destroyed or replaced.
  std::vector<CXSettingItem*> items;
  for (CXResBase* child : m_children)
    if (auto* item = dynamic_cast<CXSettingItem*>(child)) items.push_back(item);
  return items;
}

// The category's own tree is asked before the items, and the first match wins.
CXSettingNode* CXSettingCate::GetNode(std::uint32_t id) const {
  if (m_tree)
    if (CXSettingNode* node = m_tree->GetNode(id)) return node;
  for (CXSettingItem* item : GetItems())
    if (CXSettingNode* node = item->GetNode(id)) return node;
  return nullptr;
}

// A data type of the category hides one of the same name in an item; among items, child order
// decides.
CXSettingNode* CXSettingCate::GetDataTypeNode(const std::wstring& name) const {
  if (m_tree)
    if (CXSettingNode* node = m_tree->GetNode(m_tree->FindDataType(name))) return node;
  for (CXSettingItem* item : GetItems())
    if (CXSettingNode* node = item->GetDataTypeNode(name)) return node;
  return nullptr;
}

// The deletion must go through the tree that holds the node, so the owner is looked up first.
bool CXSettingCate::DeleteNode(std::uint32_t id) {
  if (m_tree && m_tree->GetNode(id)) return m_tree->DeleteNode(id);
  for (CXSettingItem* item : GetItems())
    if (item->GetNode(id)) return item->GetTree()->DeleteNode(id);
  return false;
}

// The new node's parent must already be set: its id tells which tree, the category's or an item's,
// receives the node.
bool CXSettingCate::AddNode(CXSettingNode* node) {
  if (!node || !node->GetParent()) return false;
  const std::uint32_t parent = node->GetParent()->GetId();
  if (m_tree && m_tree->GetNode(parent)) return m_tree->AddNode(node);
  for (CXSettingItem* item : GetItems())
    if (item->GetNode(parent)) return item->GetTree()->AddNode(node);
  return false;
}

bool CXSettingCate::GetInitializerValueInfo(std::uint32_t id, _VKT_SETTING_INITVALUEINFO& info) const {
  for (CXSettingItem* item : GetItems())
    if (item->GetTree() && item->GetTree()->GetInitializerValueInfo(id, info)) return true;
  return false;
}

// The text stays empty when the solution's melody category is absent or is no CXCategory.
std::wstring CXSettingCate::GetMelodyURL(const std::wstring& id) const {
  const auto* melodies = dynamic_cast<const CXCategory*>(CXSolution::GetMelodyCate());
  std::wstring url;
  if (melodies) melodies->GetMelodyURL(id, url);
  return url;
}

// ----- statements -------------------------------------------------------------------------------------

bool CXSettingCate::GetDefineValue(const std::wstring& name, std::int32_t& value) const {
  bool found = false;
  // The lookup leads back into this method, so a name met while a define is worked out is searched
  // in the category and its items alike.
  const XSettingDefineLookup own = [this](const std::wstring& text, std::int32_t& out) {
    return GetDefineValue(text, out);
  };
  if (XSettingTreeDefineValue(m_tree.get(), name, own, value, found)) return true;
  // A define that the category's tree has but cannot evaluate ends the search; an item's define of
  // the same name does not stand in for it.
  if (found) return false;
  for (CXSettingItem* item : GetItems())
    if (item->GetDefineValue(name, value)) return true;
  return false;
}

bool CXSettingCate::_CalculateStatement(const std::wstring& statement, std::int32_t& value) const {
  return XSettingCalculate(
      statement, [this](const std::wstring& name, std::int32_t& out) { return GetDefineValue(name, out); }, value);
}

// ----- binding ----------------------------------------------------------------------------------------

VKT_RESULT CXSettingCate::InitializerValueAfterLoad() {
  static const wchar_t* const kFunction = L"CXSettingCate::InitializerValueAfterLoad()";
  if (!m_tree) return VKT_ERR_UNSUCCESSFUL;
  // Types are looked up through GetDataTypeNode, so the category's values can use a struct
  // declared in an item; false selects the category's rules for failures and unnamed values.
  XSettingBinder binder([this](const std::wstring& name) { return GetDataTypeNode(name); }, false);
  bool stopped = false;
  VKT_RESULT result = binder.BindTree(m_tree.get(), kFunction, stopped);
  // A failed struct initializer alone does not set stopped, so the items are still bound. Each
  // item's result then replaces the category's: a failure above followed by a successful item
  // returns success, and with no items the failure is returned.
  if (stopped) return result;
  for (CXSettingItem* item : GetItems()) {
    result = item->InitializerValueAfterLoad();
    // Only this one code ends the loop; another result is carried on and overwritten by the next
    // item.
    if (result == VKT_ERR_UNSUCCESSFUL) {
      VKT_LOG(VKT_LOG_DEBUG, kFunction, L"Setting item InitializerValueAfterLoad failed: %ws", item->GetFullName());
      return result;
    }
  }
  return result;
}
