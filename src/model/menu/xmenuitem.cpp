// CXMenuItem: the item file, the editor's commands and the report.
#include "model/menu/xmenuitem.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "libcommon/client_state.h"
#include "libcommon/comm_paths.h"
#include "libcommon/comm_record_fields.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/xml_holders.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// Reply texts of the AP list: WCHAR[1024] per name.
constexpr std::size_t kAPNameUnits = 1024;
// The columns of the report that hold label IDs.
constexpr std::size_t kReportLevels = 8;

// The eight attributes of a node line, in the file's order.
constexpr const wchar_t* kFileKeys[] = {VKT_MENU_NAME,   VKT_MENU_SKL, VKT_MENU_SKM,  VKT_MENU_SKR,
                                        VKT_MENU_TEXTID, VKT_MENU_AP,  VKT_MENU_LOCK, VKT_MENU_LOCKINFO};

// The offset counts bytes, and the four bytes behind it must lie inside args. They are copied
// because an argument need not be aligned for a 32-bit read.
std::uint32_t argValue(const _VKT_CMD_REQUEST& request, std::size_t offset) {
  std::uint32_t value = 0;
  std::memcpy(&value, request.args + offset, sizeof value);
  return value;
}

// The offset counts bytes but units counts characters, so a field of 260 units takes 260 *
// sizeof(WCHAR) bytes of the request.
std::wstring argText(const _VKT_CMD_REQUEST& request, std::size_t offset, std::size_t units) {
  return plat::fromField(reinterpret_cast<const WCHAR*>(request.args + offset), units);
}

using vkt_record_fields::field;

// The handler of a command on the menu's nodes: none answers but
// VKT_ERR_UNSUCCESSFUL while the item has no tree.
template <auto Handle>
VKT_RESULT onTree(CXMenuItem& item, const XCommandCall& call) {
  // This check is what lets the handlers behind it use m_tree and its root without testing them. A
  // handler that needs the tree must be entered in the command table through this wrapper.
  if (!item.Tree() || !item.Tree()->GetRoot()) return VKT_ERR_UNSUCCESSFUL;
  return Handle(item, call);
}

// A reply of one fixed record at +32: false (the caller answers
// VKT_ERR_BUFFER_TOO_SMALL, with the bytes needed when the header fits) when
// the buffer cannot hold it.
bool fixedReplyFits(void* reply, std::uint32_t replySize, std::size_t recordBytes) {
  // The sum is made in 64 bits so that it cannot wrap. For a 4-byte record behind the 32-byte
  // header it is 36: a reply of 35 bytes is refused but still gets bytesNeeded = 36, so the caller
  // can ask again with enough room.
  const std::uint64_t needed = VKT_REPLY_RECORDS_OFFSET + recordBytes;
  if (reply && replySize >= needed) return true;
  if (reply && replySize >= sizeof(_VKT_CMD_REPLY)) vktReplyHeader(reply)->bytesNeeded = needed;
  return false;
}

// Writes without a size check, so fixedReplyFits must have accepted the reply for a 32-bit record
// first.
void putValue(void* reply, std::uint32_t value) { std::memcpy(vktReplyRecords(reply), &value, sizeof value); }

// The text is escaped before the cell tags are put around it, so the tags themselves stay markup.
std::string htmlCell(const std::wstring& text) {
  std::wstring escaped;
  XmlDom_escapeW(escaped, text, 1);
  return "<td>" + plat::toUtf8(escaped) + "</td>\n";
}

// The key of a loaded node among the kept ones: its handle, which stays
// with it through renames and moves.
std::wstring menuNodeKey(const CMenuNode* node) { return L"#" + std::to_wstring(node->GetHandle()); }

// Declared ahead because appendNode and appendChildren call each other, one level deeper each
// time.
void appendNode(std::string& text, const CMenuNode* node, int depth, const XKeptEntries<std::string>& kept);

// The children of `parent` at `depth`, the kept ones in their places.
void appendChildren(std::string& text, const CMenuNode* parent, int depth, const XKeptEntries<std::string>& kept) {
  const auto& children = parent->GetChildren();
  // The group is the parent's handle key, the same one _LoadMenuNode files a kept node under.
  // Merge works on keys, so loaded children are named by handle and not by index, which would no
  // longer fit after a move or delete.
  kept.Merge(
      menuNodeKey(parent), children.size(), [&](std::size_t i) { return menuNodeKey(children[i]); },
      [&](std::size_t i) { appendNode(text, children[i], depth, kept); },
      [&](const std::string& markup) {
        // Only the indent and the line end are added; the markup itself goes out exactly as it was
        // read.
        text.append(static_cast<std::size_t>(depth), '\t');
        text += markup + "\r\n";
      });
}

void appendNode(std::string& text, const CMenuNode* node, int depth, const XKeptEntries<std::string>& kept) {
  text.append(static_cast<std::size_t>(depth), '\t');
  text += "<node";
  for (const wchar_t* key : kFileKeys) {
    std::wstring value = node->GetAttribute(key);
    if (key == VKT_MENU_LOCK) value = node->IsLocked() ? L"true" : L"false";
    text += ' ';
    text += plat::toUtf8(key);
    text += "=\"";
    text += CXResBase::ToModelAttribute(value);
    text += '"';
  }
  text += ">";
  // A node without loaded children may still have kept ones. It then has to take the long form
  // below, or the kept markup would be lost on this save.
  if (!node->HasChildren() && !kept.HasGroup(menuNodeKey(node))) {
    text += "</node>\r\n";
    return;
  }
  text += "\r\n";
  appendChildren(text, node, depth + 1, kept);
  text.append(static_cast<std::size_t>(depth), '\t');
  text += "</node>\r\n";
}

// The rows of a node's children at column `column` (nested before the
// parent's "</tr>", as the report has always been written).
void appendReportRows(std::string& html, const CMenuNode* node, std::size_t column) {
  // The column is the depth below the root. A child at column 2 gets two empty cells, its label ID
  // and five more empty cells, then its soft keys and text ID. From column 8 on no cell matches,
  // so the row shows eight empty cells before the other four.
  for (const CMenuNode* child : node->GetChildren()) {
    html += "<tr>\n";
    std::wstring id;
    child->GetLabelID(id);
    for (std::size_t c = 0; c < kReportLevels; ++c) html += c == column ? htmlCell(id) : "<td></td>\n";
    for (const wchar_t* key : {VKT_MENU_SKL, VKT_MENU_SKM, VKT_MENU_SKR, VKT_MENU_TEXTID})
      html += htmlCell(child->GetAttribute(key));
    if (child->HasChildren()) appendReportRows(html, child, column + 1);
    html += "</tr>\n";
  }
}

}  // namespace

CXMenuItem::CXMenuItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext)
    : CXItemListItem(VKT_CATE_MENU, fullName, parentContext) {}

// ----- Load --------------------------------------------------------------------------------------

VKT_RESULT CXMenuItem::Load(const std::wstring& file) {
  XmlDoc* doc = nullptr;
  const VKT_RESULT opened = _OpenItemDocument(file, L"CXMenuItem::Load()", &doc);
  if (opened != VKT_SUCCESS) return opened;

  // The file is read into a new tree; the item keeps its tree unless the
  // whole load succeeds, so a later save never writes a half-read menu.
  VKT_RESULT result = VKT_ERR_UNSUCCESSFUL;
  // The tree and the kept entries are built as a pair in locals, because the keys of the kept
  // entries hold handles of nodes in this very tree.
  auto tree = std::make_unique<CMenuTree>();
  XKeptEntries<std::string> kept;
  XmlNode* xdata = nullptr;
  XmlNodeList* list = nullptr;
  long count = 0;
  // The reason is set in advance and cleared once <xdata> is found. _LoadMenuNode fills it again
  // when a node lacks an attribute, and the end of this method turns whatever is left into the
  // fault text.
  m_lacking = L"It has no <xdata>.";
  if (XmlDom_selectNode(reinterpret_cast<XmlNode*>(doc), L"/xmenu/xdata", &xdata) && xdata) {
    m_lacking.clear();
    if (!XmlDom_getChildNodes(xdata, &list, &count)) {
      if (!_PostItemLoadError(L"[Error]: Get menu root fail! Invalid item file!\r\n", false))
        result = VKT_ERR_USER_CANCEL;
    } else {
      // This root does not come from the file. It only gives the top-level nodes a parent, and
      // BuildFileText writes its children without it, so loading and saving do not add a level.
      tree->SetRoot(new CMenuNode(nullptr, L"Menu", nullptr, nullptr, nullptr, nullptr, nullptr));
      result = _LoadMenuChildren(*tree, kept, tree->GetRoot(), xdata);
    }
  }
  // All paths come through here, also those that never got a list or an <xdata> element, so the
  // three pointers start as null.
  XmlDom_releaseList(&list);
  XmlDom_releaseNode(&xdata);
  XmlDom_releaseDoc(&doc);
  // Tree, kept entries and base file change together and only on full success. Moving the tree
  // pointer leaves the nodes and their handles as they are, so the kept keys still match.
  if (result == VKT_SUCCESS) {
    m_tree = std::move(tree);
    m_keptNodes = std::move(kept);
    SetBaseFile(file);
  } else if (result == VKT_ERR_UNSUCCESSFUL && !m_lacking.empty()) {
    result = _ItemFileFault(file, m_lacking);
  }
  return result;
}

// Loads the "node" children of one element below parent and stops at the first result that is not
// success. It takes turns with _LoadMenuNode, which calls it for the children of every node that
// entered the tree, so the file is read depth first. Elements with other names are passed over and
// are not kept for the save.
VKT_RESULT CXMenuItem::_LoadMenuChildren(CMenuTree& tree, XKeptEntries<std::string>& kept, CMenuNode* parent,
                                         XmlNode* element) {
  XmlNodeList* list = nullptr;
  long count = 0;
  if (!XmlDom_getChildNodes(element, &list, &count)) return VKT_ERR_UNSUCCESSFUL;
  VKT_RESULT result = VKT_SUCCESS;
  std::wstring previous;  // the key of the sibling before, loaded or kept
  for (long i = 0; i < count && result == VKT_SUCCESS; ++i) {
    XmlNode* child = nullptr;
    std::wstring childName;
    if (!XmlDom_getListItem(list, i, &child) || !child)
      result = _PostItemLoadError(L"[Error]: Get menu list fail! Invalid item file!\r\n", false) ? VKT_ERR_UNSUCCESSFUL
                                                                                                 : VKT_ERR_USER_CANCEL;
    else if (!XmlDom_getNodeName(child, childName))
      result = VKT_ERR_UNSUCCESSFUL;
    else if (childName == L"node") {
      // The key of the sibling before is copied because previous is also the output of the call:
      // _LoadMenuNode would otherwise overwrite its own input while placing the node.
      const std::wstring after = previous;
      result = _LoadMenuNode(tree, kept, parent, child, after, previous);
    }
    // Runs for a failed child as well, since the loop looks at the result only after the release.
    XmlDom_releaseNode(&child);
  }
  XmlDom_releaseList(&list);
  return result;
}

// Makes one node from its element and enters it in the tree, or keeps its markup when the data is
// refused. Either way key tells the caller what stands at this place, so the next sibling can be
// placed behind it. Success therefore does not mean that the node is in the tree.
VKT_RESULT CXMenuItem::_LoadMenuNode(CMenuTree& tree, XKeptEntries<std::string>& kept, CMenuNode* parent,
                                     XmlNode* element, const std::wstring& after, std::wstring& key) {
  // The indexes follow kFileKeys: 0 is the name, 1 to 3 are the soft keys, 4 the text ID, 5 the
  // AP, 6 the lock and 7 its text. Changing the order there means changing the indexes used here.
  std::wstring values[8];
  for (std::size_t i = 0; i < 8; ++i)
    if (!XmlDom_getAttribute(element, kFileKeys[i], values[i])) {
      // An attribute that cannot be read fails the whole item, unlike refused values, which only
      // set this one node aside.
      m_lacking = XLacksAttribute(element, L"node", kFileKeys);
      return VKT_ERR_UNSUCCESSFUL;
    }
  const std::wstring& name = values[0];
  const std::wstring& ap = values[5];
  // The node stays in the unique pointer until the tree has accepted it, so each refusal below
  // frees it without further steps.
  auto node = std::make_unique<CMenuNode>(parent, name.c_str(), values[1].c_str(), values[2].c_str(), values[3].c_str(),
                                          values[4].c_str(), ap.c_str());
  node->SetLock(values[6]);
  node->SetLockInfo(values[7]);

  const std::wstring title = GetName();
  // Starts as true and is cleared only where the tree takes the node, so every other branch leads
  // to the keeping step below.
  bool fault = true;
  // The AP names a file beside the item's own when the menu is converted.
  const std::wstring leaves = _LeavingValue(GetFilePath(Side::Base), name, {{L"ap", ap, XPathPart::kName}});
  if (ap.empty() || name.empty()) {
    _PostItemLoadError(vkt::wformat(L"[Error][%s]: : Invalid menu data.\r\n", title), false);
  } else if (!leaves.empty()) {
    _PostItemLoadError(leaves, false);
  } else if (parent) {
    if (tree.AddNode(node.get()))
      fault = false;
    else {
      std::wstring id;
      // The tree refused the node because its label ID is taken, so the ID is asked from the node
      // itself for the message.
      node->GetLabelID(id);
      _PostItemLoadError(vkt::wformat(L"[Error][%s]: : Duplicate menu ID: %s\r\n", title, id), false);
    }
  } else if (tree.SetRoot(node.get())) {
    fault = false;
  } else {
    _PostItemLoadError(vkt::wformat(L"[Error][%s]: : Invalid menu data. (The menu root already exists.)\r\n", title),
                       false);
  }
  if (fault) {
    // The node and its subtree stay out of the tree but are kept as read,
    // so the next save writes them back in their place; the rest of the
    // file loads on.
    if (Client_isStopOnError()) return VKT_ERR_UNSUCCESSFUL;
    // The markup is taken from the whole element. The children of a refused node are not visited,
    // so they are written back with it and do not show up in the tree.
    std::string markup;
    if (!XKeptMarkupOf(element, markup)) return VKT_ERR_UNSUCCESSFUL;
    const std::wstring group = parent ? menuNodeKey(parent) : std::wstring();
    // The count before the entry is added makes the key unique: the first kept node of the file is
    // "kept0", the next "kept1". Loaded nodes have keys that begin with "#", so the two kinds
    // cannot be mistaken for each other.
    key = L"kept" + std::to_wstring(kept.Entries().size());
    kept.Keep(group, after, key, std::move(markup));
    const std::wstring message =
        vkt::wformat(L"[Error][%s]: : Add menu node fail. AP: %s, Name: %s\r\n", title, ap, name);
    // Going on after a refused node is reported as success, so the siblings behind it still load.
    // Only a cancel of the message ends the load here.
    return _PostItemLoadError(message, false) ? VKT_SUCCESS : VKT_ERR_USER_CANCEL;
  }
  CMenuNode* entered = node.release();  // the tree owns it now
  // The key is set before the children load, and they get a previous key of their own, so it still
  // names this node when the caller moves on to the next sibling.
  key = menuNodeKey(entered);
  VKT_LOG(VKT_LOG_DEBUG, L"CXMenuItem::_LoadMenuNode()", L"Load menu node=%ws.", entered->GetPath());
  return _LoadMenuChildren(tree, kept, entered, element);
}

// ----- Save --------------------------------------------------------------------------------------

bool CXMenuItem::BuildFileText(std::string& text) const {
  if (!m_tree) return false;
  text = "<xmenu>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n";
  // The walk starts with the children of the root at depth 0, so top-level nodes have no indent
  // and their children have one tab. A tree without a root gives an empty <xdata>.
  if (const CMenuNode* root = m_tree->GetRoot()) appendChildren(text, root, 0, m_keptNodes);
  text += "</xdata>\r\n</xmenu>\r\n";
  return true;
}

VKT_RESULT CXMenuItem::_WriteItemFile(const std::wstring& file) {
  std::string text;
  // The full text is made before the status message and the write, so an item without a tree or a
  // path fails with nothing posted or touched.
  if (!BuildFileText(text) || file.empty()) return VKT_ERR_UNSUCCESSFUL;
  if (OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_STATUS, m_baseFile, true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  return _WriteFile(file, text, true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXMenuItem::Save(const wchar_t* file) {
  if (!m_tree) return VKT_ERR_UNSUCCESSFUL;
  // A given file becomes the base file before the write, so it is the one written now and by later
  // saves without an argument.
  if (file && *file) SetBaseFile(file);
  return _WriteItemFile(m_baseFile);
}

// Writes to the target but leaves the base file as it is, unlike Save with a path.
VKT_RESULT CXMenuItem::_SaveActive(const std::wstring& target, const std::wstring&) { return _WriteItemFile(target); }

// ----- data and report ----------------------------------------------------------------------------

VKT_RESULT CXMenuItem::GetAllNodeData(std::deque<_VKT_MENU_NODEDATA>& out) const {
  // An item without a tree is an error and adds nothing, while a tree whose root has no children
  // is a success with no records.
  if (!m_tree || !m_tree->GetRoot()) return VKT_ERR_UNSUCCESSFUL;
  std::deque<_VKT_MENU_NODEDATA> records;
  _GetChildrenData(m_tree->GetRoot(), records);
  out.insert(out.end(), records.begin(), records.end());
  return VKT_SUCCESS;
}

// Puts each node before its own children: for A with a child A1, followed by B, the order is A,
// A1, B. The category numbers its labels in this order, so a change here changes the values in the
// generated header.
VKT_RESULT CXMenuItem::_GetChildrenData(const CMenuNode* node, std::deque<_VKT_MENU_NODEDATA>& out) const {
  if (!m_tree || !node) return VKT_ERR_UNSUCCESSFUL;
  for (const CMenuNode* child : node->GetChildren()) {
    // The record is added empty and filled in place, and this has to be done before the recursion,
    // which adds further records and moves back() on to them.
    out.emplace_back();
    m_tree->GetNodeData(child->GetHandle(), out.back());
    if (child->HasChildren()) _GetChildrenData(child, out);
  }
  return VKT_SUCCESS;
}

std::size_t CXMenuItem::GetAPNameList(std::vector<std::wstring>& list) const {
  // The list is emptied when there is no tree, so a caller that reuses a vector does not go on
  // with old names.
  if (!m_tree) {
    list.clear();
    return 0;
  }
  return m_tree->GetAPNameList(list);
}

VKT_RESULT CXMenuItem::GenReport(std::wstring& outFile) {
  if (!m_tree || !m_tree->GetRoot()) return VKT_ERR_UNSUCCESSFUL;
  std::string html =
      "<html>\n<head>\n<title>Menu</title>\n</head>\n<body>\n<h2>Menu</h2>\n"
      "<table border=\"1\" width=\"99%\">\n<tr>\n";
  // The headings and the cells of each row both count to kReportLevels; four more columns follow
  // in the order appendReportRows writes them.
  for (std::size_t level = 1; level <= kReportLevels; ++level)
    html += "<td><div align=\"center\"><h3>Level " + std::to_string(level) + "</h3></div></td>\n";
  for (const char* head : {"Softkey Left", "Softkey Middle", "Softkey Right", "Text ID"})
    html += std::string("<td><div align=\"center\"><h3>") + head + "</h3></div></td>\n";
  html += "</tr>\n";
  // The top-level nodes are the children of the root: column 0.
  appendReportRows(html, m_tree->GetRoot(), 0);
  html += "</table>\n</body>\n</html>\n";
  return _WriteReportPage(L"menu.html", html, outFile);
}

// An item has no build step of its own. The category collects its records through GetAllNodeData
// and writes the header for all items at once.
VKT_RESULT CXMenuItem::GenCus(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXMenuItem::Link(_VKT_BUILD_CONTEXT*, const std::wstring&, const std::vector<std::wstring>*) {
  return VKT_ERR_UNSUCCESSFUL;
}
VKT_RESULT CXMenuItem::CleanCus(_VKT_BUILD_CONTEXT*) { return VKT_ERR_UNSUCCESSFUL; }

// ----- commands -----------------------------------------------------------------------------------

XNodeCommands<CXMenuItem> CXMenuItem::Commands() {
  using C = CXMenuItem;
  using Call = XCommandCall;
  // The menu tree is the item's base file, written by its save: every
  // change of it is the base project's.
  static constexpr XNodeCommand<C> kRows[] = {
      {VKT_CMD_CODE(VKT_CMD_MENUITEM_CHILD_INFO), XChange::kNothing, &XForwardCommand<C, &C::_getChildNodeInfoCMD>},
      {VKT_CMD_CODE(VKT_CMD_MENUITEM_SAVE), XChange::kSave, &XForwardCommand<C, &C::_SaveCMD>},
      {VKT_CMD_CODE(VKT_CMD_MENUITEM_RELOAD), XChange::kNothing, &XForwardCommand<C, &C::_ReloadCMD>},
      {VKT_CMD_CODE(VKT_CMD_MENUITEM_GET_ROOT), XChange::kNothing,
       &onTree<[](C& c, const Call& call) { return c._getRootCMD(call.reply, call.size); }>},
      {VKT_CMD_CODE(VKT_CMD_MENUITEM_GET_NODE_DATA), XChange::kNothing,
       &onTree<[](C& c, const Call& call) { return c._getNodeDataCMD(call.request, call.reply, call.size); }>},
      {VKT_CMD_CODE(VKT_CMD_MENUITEM_GET_CHILDREN), XChange::kNothing,
       &onTree<[](C& c, const Call& call) { return c._getChildrenListCMD(call.request, call.reply, call.size); }>},
      {VKT_CMD_CODE(VKT_CMD_MENUITEM_UPDATE_NAME), XChange::kBaseOnly,
       &onTree<[](C& c, const Call& call) { return c._UpdateCMD(call.request, VKT_MENU_NAME); }>,
       L"rename a menu node"},
      {VKT_CMD_CODE(VKT_CMD_MENUITEM_UPDATE_SKL), XChange::kBaseOnly,
       &onTree<[](C& c, const Call& call) { return c._UpdateCMD(call.request, VKT_MENU_SKL); }>,
       L"change a menu node's soft key"},
      {VKT_CMD_CODE(VKT_CMD_MENUITEM_UPDATE_SKM), XChange::kBaseOnly,
       &onTree<[](C& c, const Call& call) { return c._UpdateCMD(call.request, VKT_MENU_SKM); }>,
       L"change a menu node's soft key"},
      {VKT_CMD_CODE(VKT_CMD_MENUITEM_UPDATE_SKR), XChange::kBaseOnly,
       &onTree<[](C& c, const Call& call) { return c._UpdateCMD(call.request, VKT_MENU_SKR); }>,
       L"change a menu node's soft key"},
      {VKT_CMD_CODE(VKT_CMD_MENUITEM_UPDATE_TEXTID), XChange::kBaseOnly,
       &onTree<[](C& c, const Call& call) { return c._UpdateCMD(call.request, VKT_MENU_TEXTID); }>,
       L"change a menu node's text ID"},
      {VKT_CMD_CODE(VKT_CMD_MENUITEM_UPDATE_AP), XChange::kBaseOnly,
       &onTree<[](C& c, const Call& call) { return c._UpdateCMD(call.request, VKT_MENU_AP); }>,
       L"change a menu node's AP"},
      {VKT_CMD_CODE(VKT_CMD_MENUITEM_MOVE), XChange::kBaseOnly,
       &onTree<[](C& c, const Call& call) { return c._MoveCMD(call.request); }>, L"move a menu node"},
      {VKT_CMD_CODE(VKT_CMD_MENUITEM_NEW), XChange::kBaseOnly,
       &onTree<[](C& c, const Call& call) { return c._NewCMD(call.request, call.reply, call.size, false); }>,
       L"add a menu node"},
      {VKT_CMD_CODE(VKT_CMD_MENUITEM_DELETE), XChange::kBaseOnly,
       &onTree<[](C& c, const Call& call) { return c._DeleteCMD(call.request); }>, L"delete a menu node"},
      {VKT_CMD_CODE(VKT_CMD_MENUITEM_NEW_SUB), XChange::kBaseOnly,
       &onTree<[](C& c, const Call& call) { return c._NewCMD(call.request, call.reply, call.size, true); }>,
       L"add a menu node"},
      {VKT_CMD_CODE(VKT_CMD_MENUITEM_LOCK), XChange::kBaseOnly,
       &onTree<[](C& c, const Call& call) { return c._LockCMD(call.request); }>, L"lock or unlock a menu node"},
      {VKT_CMD_CODE(VKT_CMD_MENUITEM_GET_LOCK), XChange::kNothing,
       &onTree<[](C& c, const Call& call) { return c._getLockInfoCMD(call.request, call.reply, call.size); }>},
      {VKT_CMD_CODE(VKT_CMD_MENUITEM_LABEL_USED), XChange::kNothing,
       &onTree<[](C& c, const Call& call) { return c._ExistedMenuNameIDCMD(call.request); }>},
      {VKT_CMD_CODE(VKT_CMD_MENUITEM_RENAME_AP), XChange::kBaseOnly,
       &onTree<[](C& c, const Call& call) { return c._ExistedMenuAPNameIDCMD(call.request); }>, L"rename an AP"},
      {VKT_CMD_CODE(VKT_CMD_MENUITEM_GET_AP_LIST), XChange::kNothing,
       &onTree<[](C& c, const Call& call) { return c._getAPListCMD(call.reply, call.size); }>},
      {VKT_CMD_CODE(VKT_CMD_MENUITEM_GET_MODEL_CODE), XChange::kNothing,
       &onTree<[](C& c, const Call& call) { return c._getMenuModelCodeCMD(call.request, call.reply, call.size); }>},
  };
  // The rows are static, so they outlive this call. Child info, save and reload are entered
  // without onTree and so also reach an item that has no tree, which a reload after a failed load
  // needs.
  return kRows;
}

VKT_RESULT CXMenuItem::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  return XDispatchOwn(Commands(), *this, {request, reply, replySize}, L"CXMenuItem::_ExcueteCMD()");
}
std::optional<XCommandInfo> CXMenuItem::CommandChange(std::uint32_t op) const {
  return XCommandChange<CXItemListItem>(*this, op);
}
std::vector<std::uint32_t> CXMenuItem::CommandOps() const { return XCommandOps<CXItemListItem>(*this); }

// Relies on onTree for a tree with a root, which is why neither is tested here.
VKT_RESULT CXMenuItem::_getRootCMD(void* reply, std::uint32_t replySize) {
  if (!fixedReplyFits(reply, replySize, sizeof(std::uint32_t))) return VKT_ERR_BUFFER_TOO_SMALL;
  putValue(reply, m_tree->GetRoot()->GetHandle());
  return VKT_SUCCESS;
}

VKT_RESULT CXMenuItem::_getNodeDataCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  _VKT_MENU_NODEDATA data;
  // The node is looked up before the buffer is checked, so an unknown handle answers
  // VKT_ERR_UNSUCCESSFUL even when the reply is too small as well.
  if (!m_tree->GetNodeData(argValue(*request, 0), data)) return VKT_ERR_UNSUCCESSFUL;
  if (!fixedReplyFits(reply, replySize, sizeof data)) return VKT_ERR_BUFFER_TOO_SMALL;
  std::memcpy(vktReplyRecords(reply), &data, sizeof data);
  return VKT_SUCCESS;
}

VKT_RESULT CXMenuItem::_getChildrenListCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  const CMenuNode* node = m_tree->FindNode(argValue(*request, 0));
  if (!node) return VKT_ERR_UNSUCCESSFUL;
  // The count is checked and written first; the loop below then relies on room for four bytes per
  // child. Three children need 12 bytes behind the header, and a node without children is a
  // success with a count of 0.
  if (!_WriteReplyCount(reply, replySize, node->GetChildCount(), sizeof(std::uint32_t)))
    return VKT_ERR_BUFFER_TOO_SMALL;
  std::uint8_t* out = vktReplyRecords(reply);
  for (const CMenuNode* child : node->GetChildren()) {
    const std::uint32_t handle = child->GetHandle();
    std::memcpy(out, &handle, sizeof handle);
    out += sizeof handle;
  }
  return VKT_SUCCESS;
}

// The request holds the node's handle in its first four bytes and a text of up to 1024 characters
// right behind it. The key comes from the command table, so one method serves the name, the soft
// keys, the text ID and the AP.
VKT_RESULT CXMenuItem::_UpdateCMD(_VKT_CMD_REQUEST* request, const wchar_t* key) {
  const std::wstring text = argText(*request, sizeof(std::uint32_t), 1024);
  return m_tree->SetNodeAttribute(argValue(*request, 0), key, text) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXMenuItem::_MoveCMD(_VKT_CMD_REQUEST* request) {
  _VKT_MENU_MOVEINFO move;
  std::memcpy(&move, request->args, sizeof move);
  CMenuNode* node = m_tree->FindNode(move.hNode);
  CMenuNode* parent = m_tree->FindNode(move.hParent);
  // Both the node and its new parent must exist; only hAfter may be a handle that is not found.
  if (!node || !parent) return VKT_ERR_UNSUCCESSFUL;
  // A handle of no node makes the node the first child.
  return m_tree->MoveNode(node, m_tree->FindNode(move.hAfter), parent) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

// With sub the anchor is the parent of the new node; without it the anchor is a sibling and the
// new node gets the anchor's parent. The reply carries the handle of the new node, which the
// caller needs to address it in later commands.
VKT_RESULT CXMenuItem::_NewCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize, bool sub) {
  auto record = std::make_unique<_VKT_MENU_NEWNODE>();
  std::memcpy(record.get(), request->args, sizeof(_VKT_MENU_NEWNODE));
  CMenuNode* anchor = m_tree->FindNode(sub ? record->hParent : record->hNode);
  // The root has no parent, so nothing can be added beside it, only below it.
  if (!anchor || (!sub && !anchor->GetParent())) return VKT_ERR_UNSUCCESSFUL;
  // Checked before the tree changes, so a reply that cannot hold the handle never leaves behind a
  // node the caller does not know of.
  if (!fixedReplyFits(reply, replySize, sizeof(std::uint32_t))) return VKT_ERR_BUFFER_TOO_SMALL;
  const std::wstring texts[] = {field(record->name), field(record->skl),    field(record->skm),
                                field(record->skr),  field(record->textid), field(record->ap)};
  auto node = std::make_unique<CMenuNode>(sub ? anchor : anchor->GetParent(), texts[0].c_str(), texts[1].c_str(),
                                          texts[2].c_str(), texts[3].c_str(), texts[4].c_str(), texts[5].c_str());
  const bool added = sub ? m_tree->AddNode(node.get()) : m_tree->NewNode(anchor, node.get());
  if (!added) return VKT_ERR_UNSUCCESSFUL;
  // The tree has accepted the node, so the pointer gives it up here; the handle is read from the
  // node the tree now holds.
  putValue(reply, node.release()->GetHandle());
  return VKT_SUCCESS;
}

VKT_RESULT CXMenuItem::_DeleteCMD(_VKT_CMD_REQUEST* request) {
  CMenuNode* node = m_tree->FindNode(argValue(*request, 0));
  // The null test belongs to the condition, so an unknown handle fails without calling DeleteNode.
  return node && m_tree->DeleteNode(node) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXMenuItem::_LockCMD(_VKT_CMD_REQUEST* request) {
  auto record = std::make_unique<_VKT_MENU_LOCKINFO>();
  std::memcpy(record.get(), request->args, sizeof(_VKT_MENU_LOCKINFO));
  CMenuNode* node = m_tree->FindNode(record->hNode);
  if (!node) return VKT_ERR_UNSUCCESSFUL;
  // Only the value 1 locks; every other value unlocks. The lock text is stored when locking and is
  // left in place by an unlock, so _getLockInfoCMD can still return it then.
  if (record->lock == 1) {
    node->SetLock(L"true");
    node->SetLockInfo(field(record->lockinfo));
  } else {
    node->SetLock(L"false");
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXMenuItem::_getLockInfoCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  const CMenuNode* node = m_tree->FindNode(argValue(*request, 0));
  if (!node) return VKT_ERR_UNSUCCESSFUL;
  if (!fixedReplyFits(reply, replySize, sizeof(_VKT_MENU_LOCKINFO))) return VKT_ERR_BUFFER_TOO_SMALL;
  auto* out = reinterpret_cast<_VKT_MENU_LOCKINFO*>(vktReplyRecords(reply));
  // The reserved bytes keep what the buffer held.
  const std::uint32_t handle = node->GetHandle();
  // The handle is copied by bytes, so its place in the reply need not be aligned. Its value is the
  // one the request asked for.
  std::memcpy(&out->hNode, &handle, sizeof handle);
  out->lock = node->IsLocked() ? 1 : 0;
  plat::copyToField(out->lockinfo, 1024, node->GetAttribute(VKT_MENU_LOCKINFO));
  return VKT_SUCCESS;
}

// Success means that the label ID is already in use in this item's tree and failure that it is
// not. Other items are not asked, so a duplicate across items shows up only when the category
// makes its header.
VKT_RESULT CXMenuItem::_ExistedMenuNameIDCMD(_VKT_CMD_REQUEST* request) {
  return m_tree->IsLabelIDUsed(argText(*request, 0, 1024)) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

// Despite its name this changes the tree: it renames an AP. The first four bytes of the request
// are not read; the old name starts at byte 4 and the new one follows its 260 characters, at byte
// 524 when WCHAR has two bytes.
VKT_RESULT CXMenuItem::_ExistedMenuAPNameIDCMD(_VKT_CMD_REQUEST* request) {
  const std::wstring oldAP = argText(*request, 4, 260);
  const std::wstring newAP = argText(*request, 4 + 260 * sizeof(WCHAR), 260);
  return m_tree->RenameAP(oldAP, newAP) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXMenuItem::_getAPListCMD(void* reply, std::uint32_t replySize) {
  // Only the top-level nodes are asked. The set drops repeated names and sorts the rest, so the
  // reply does not follow the order of the menu, and VKT_MENU_MAIN_AP is left out.
  std::set<std::wstring> names;
  for (const CMenuNode* child : m_tree->GetRoot()->GetChildren()) {
    std::wstring ap = child->GetAttribute(VKT_MENU_AP);
    if (ap != VKT_MENU_MAIN_AP) names.insert(std::move(ap));
  }
  return _WriteNameFields(reply, replySize, names, kAPNameUnits) ? VKT_SUCCESS : VKT_ERR_BUFFER_TOO_SMALL;
}

VKT_RESULT CXMenuItem::_getMenuModelCodeCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  const CMenuNode* menu = m_tree->FindNode(argValue(*request, 0));
  std::wstring code;
  // The second argument, at byte 4, is handed on unchanged to _GenMenuModelCode. The code must
  // exist before the reply is looked at, because its length decides how many bytes are needed.
  if (!menu || !_GenMenuModelCode(menu, argValue(*request, 4), code)) return VKT_ERR_UNSUCCESSFUL;
  const std::u16string wide = plat::toUtf16(code);
  if (!reply || replySize < sizeof(_VKT_CMD_REPLY)) return VKT_ERR_BUFFER_TOO_SMALL;
  _VKT_CMD_REPLY* header = vktReplyHeader(reply);
  // The header is filled before the full size is tested, so a caller whose buffer holds just the
  // header learns from bytesNeeded how much to provide for the next try.
  header->recordCount = 1;
  header->bytesNeeded = 2 * wide.size() + 40;
  if (replySize < header->bytesNeeded) return VKT_ERR_BUFFER_TOO_SMALL;
  // One unit more than the length is copied, so the text arrives with its terminator. For 10 units
  // that is 22 bytes from offset 32, ending at 54, within the 2 * 10 + 40 = 60 bytes asked for
  // above.
  std::memcpy(vktReplyRecords(reply), wide.c_str(), (wide.size() + 1) * sizeof(char16_t));
  return VKT_SUCCESS;
}
