// CMenuNode and CMenuTree: nodes, handles, label IDs and the tree edits.
#include "model/menu/menutree.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "libcommon/comm_record_fields.h"
#include "platform/text.h"

namespace {

// Blanks written "_".
std::wstring underscored(std::wstring text) {
  // Only spaces change and case is kept, so a path shows "Phone_Book" where the label ID has
  // "PHONE_BOOK".
  std::replace(text.begin(), text.end(), L' ', L'_');
  return text;
}

using vkt_record_fields::setField;

// Every node of the subtree of `node` (itself first, depth first).
void collect(CMenuNode* node, std::vector<CMenuNode*>& out) {
  out.push_back(node);
  for (CMenuNode* child : node->GetChildren()) collect(child, out);
}

}  // namespace

// Different pairs can share one ID: ap "A B" with name "C" and ap "A" with name "B C" both give
// "MNU_A_B_C". Uniqueness must therefore be tested on the ID, not on the two texts.
std::wstring MenuLabelID(std::wstring_view ap, std::wstring_view name) {
  if (ap.empty() && name.empty()) return {};
  std::wstring id = L"MNU_";
  id.append(ap);
  id += L'_';
  id.append(name);
  // Index 4 is the first character after "MNU_".
  for (std::size_t i = 4; i < id.size(); ++i) {
    wchar_t& c = id[i];
    if (c >= L'a' && c <= L'z')
      c = static_cast<wchar_t>(c - L'a' + L'A');
    else if (c == L' ')
      c = L'_';
  }
  return id;
}

// ----- CMenuNode ----------------------------------------------------------------------------------

CMenuNode::CMenuNode(CMenuNode* parent, const wchar_t* name, const wchar_t* skl, const wchar_t* skm, const wchar_t* skr,
                     const wchar_t* textid, const wchar_t* ap)
    : m_parent(parent) {
  SetAttribute(VKT_MENU_NAME, name);
  SetAttribute(VKT_MENU_SKL, skl);
  SetAttribute(VKT_MENU_SKM, skm);
  SetAttribute(VKT_MENU_SKR, skr);
  SetAttribute(VKT_MENU_TEXTID, textid);
  SetAttribute(VKT_MENU_AP, ap);
}

// The parent's child list is not touched here, so a node must be taken out of it before it is
// deleted, as DeleteChild does; otherwise the parent would delete it a second time.
CMenuNode::~CMenuNode() {
  for (CMenuNode* child : m_children) delete child;
}

// Writes the attribute map only. For `name` or `ap` of a node in a tree use
// CMenuTree::SetNodeAttribute, or the label index keeps the old ID.
bool CMenuNode::SetAttribute(const wchar_t* key, const wchar_t* value) {
  if (!key) return false;
  m_attributes[key] = value ? value : L"";
  return true;
}

std::wstring CMenuNode::GetAttribute(const wchar_t* key) const {
  if (!key) return {};
  const auto it = m_attributes.find(key);
  return it == m_attributes.end() ? std::wstring() : it->second;
}

bool CMenuNode::IsLocked() const { return GetAttribute(VKT_MENU_LOCK) == L"true"; }

bool CMenuNode::SetAP(const std::wstring& ap, bool recursive) {
  SetAttribute(VKT_MENU_AP, ap);
  if (recursive)
    for (CMenuNode* child : m_children) child->SetAP(ap, true);
  return true;
}

bool CMenuNode::GetLabelID(std::wstring& out) const {
  std::wstring id = MenuLabelID(GetAttribute(VKT_MENU_AP), GetAttribute(VKT_MENU_NAME));
  if (id.empty()) return false;
  out = std::move(id);
  return true;
}

// Recurses up to the root and appends on the way back: an entry with ap "MAIN" and name "Phone
// Book" under the root gives "\_Menu\MAIN_Phone_Book".
std::wstring CMenuNode::GetPath() const {
  std::wstring path = m_parent ? m_parent->GetPath() : std::wstring();
  if (!m_attributes.empty())
    path += L"\\" + underscored(GetAttribute(VKT_MENU_AP)) + L"_" + underscored(GetAttribute(VKT_MENU_NAME));
  return path;
}

// Each ID is tested against the tree's index only, so two nodes of the subtree that would end with
// the same ID go unnoticed here; RenameAP tests that itself. A node's own current ID counts as
// used too.
bool CMenuNode::CheckNewAP(const std::wstring& ap, const CMenuTree* tree, bool recursive) const {
  if (!tree) return false;
  const std::wstring id = MenuLabelID(ap, GetAttribute(VKT_MENU_NAME));
  if (id.empty() || tree->IsLabelIDUsed(id)) return false;
  if (recursive)
    for (const CMenuNode* child : m_children)
      if (!child || !child->CheckNewAP(ap, tree, true)) return false;
  return true;
}

CMenuNode* CMenuNode::GetChild(std::size_t index) const {
  return index < m_children.size() ? m_children[index] : nullptr;
}

bool CMenuNode::IsSelfOrAncestorOf(const CMenuNode* node) const {
  for (; node; node = node->m_parent)
    if (node == this) return true;
  return false;
}

bool CMenuNode::AddChild(CMenuNode* node) {
  if (!node || std::find(m_children.begin(), m_children.end(), node) != m_children.end()) return false;
  m_children.push_back(node);
  return true;
}

// The node must already be out of its old list, since duplicates are not looked for; MoveNode
// removes it first.
bool CMenuNode::InsertChild(CMenuNode* node, CMenuNode* after) {
  if (!node) return false;
  auto at = m_children.begin();
  if (after) {
    at = std::find(m_children.begin(), m_children.end(), after);
    if (at == m_children.end()) return false;
    // A deque inserts before the given position, so step past `after`.
    ++at;
  }
  node->m_parent = this;
  m_children.insert(at, node);
  return true;
}

// The node keeps its parent pointer; InsertChild sets the new one.
bool CMenuNode::RemoveChild(CMenuNode* node) {
  const auto it = std::find(m_children.begin(), m_children.end(), node);
  if (!node || it == m_children.end()) return false;
  m_children.erase(it);
  return true;
}

bool CMenuNode::DeleteChild(CMenuNode* node) {
  if (!RemoveChild(node)) return false;
  delete node;
  return true;
}

// ----- CMenuTree ----------------------------------------------------------------------------------

CMenuTree::CMenuTree() = default;
CMenuTree::~CMenuTree() = default;

std::uint32_t CMenuTree::_DrawHandle() {
  // Counts up, skipping 0 and handles still in use once the count wraps.
  while (m_nextHandle == 0 || m_handles.count(m_nextHandle)) ++m_nextHandle;
  // A deleted node's handle is not handed out again until the count wraps, so until then an old
  // handle finds nothing rather than a different node.
  return m_nextHandle++;
}

// Ownership passes only when the answer is true. The root's label ID is not entered, so it blocks
// no other entry.
bool CMenuTree::SetRoot(CMenuNode* node) {
  if (m_root || !node) return false;
  node->m_handle = _DrawHandle();
  m_handles[node->m_handle] = node;
  m_root.reset(node);
  return true;
}

CMenuNode* CMenuTree::FindNode(std::uint32_t handle) const {
  const auto it = m_handles.find(handle);
  return it == m_handles.end() ? nullptr : it->second;
}

// Comes after SetRoot and works top down, as the parent must be in the tree before its child. The
// tests precede the index changes, so a refusal leaves no handle or label behind.
bool CMenuTree::AddNode(CMenuNode* node) {
  if (!node || (node->m_handle != 0 && FindNode(node->m_handle) == node)) return false;
  CMenuNode* parent = node->GetParent();
  // Comparing the pointer as well as the handle rejects a parent from another tree whose handle
  // happens to exist here. A parent that has not entered a tree has handle 0, which finds nothing.
  if (!parent || FindNode(parent->m_handle) != parent) return false;
  std::wstring id;
  if (!node->GetLabelID(id) || m_labels.count(id)) return false;
  if (!parent->AddChild(node)) return false;
  node->m_handle = _DrawHandle();
  m_handles[node->m_handle] = node;
  m_labels[id] = node;
  return true;
}

bool CMenuTree::NewNode(CMenuNode* after, CMenuNode* node) {
  if (!after || !node || after->GetParent() != node->GetParent()) return false;
  if (!AddNode(node)) return false;
  // AddNode has appended the node as last child; the move brings it into place. With children A, B
  // and a new N after A, the list goes from A, B, N to A, N, B.
  MoveNode(node, after, after->GetParent());
  return true;
}

// Neither index changes, because handles and label IDs do not depend on a node's place.
bool CMenuTree::MoveNode(CMenuNode* node, CMenuNode* after, CMenuNode* newParent) {
  // Everything is checked first, so a refused move leaves the node where it was.
  if (!node || !newParent || FindNode(node->m_handle) != node || FindNode(newParent->m_handle) != newParent)
    return false;
  CMenuNode* oldParent = node->GetParent();
  // Without the ancestor test the node could end up below itself, in a loop cut off from the root.
  if (!oldParent || node->IsSelfOrAncestorOf(newParent)) return false;
  if (after) {
    const auto& siblings = newParent->GetChildren();
    // With `after` equal to the node, the removal below would take `after` out as well and the
    // insertion would then fail, leaving the node in no list.
    if (after == node || std::find(siblings.begin(), siblings.end(), after) == siblings.end()) return false;
  }
  if (!oldParent->RemoveChild(node)) return false;
  return newParent->InsertChild(node, after);
}

// Works out the ID from the current attributes, so call it before `name` or `ap` changes.
void CMenuTree::_EraseLabel(CMenuNode* node) {
  std::wstring id;
  // Two nodes may share a label ID after a rename; the entry stays with the other one.
  if (node->GetLabelID(id)) {
    const auto it = m_labels.find(id);
    if (it != m_labels.end() && it->second == node) m_labels.erase(it);
  }
}

// Replaces an entry another node has under the same ID: the node entered last holds it.
void CMenuTree::_EnterLabel(CMenuNode* node) {
  std::wstring id;
  if (node->GetLabelID(id)) m_labels[id] = node;
}

bool CMenuTree::DeleteNode(CMenuNode* node) {
  if (!node || FindNode(node->m_handle) != node || !node->GetParent()) return false;
  std::vector<CMenuNode*> subtree;
  collect(node, subtree);
  // The indexes are cleared while the nodes still exist, since _EraseLabel reads their attributes.
  for (CMenuNode* n : subtree) {
    _EraseLabel(n);
    m_handles.erase(n->m_handle);
  }
  return node->GetParent()->DeleteChild(node);
}

bool CMenuTree::IsLabelIDUsed(const std::wstring& labelID) const { return m_labels.count(labelID) != 0; }

bool CMenuTree::SetNodeAttribute(std::uint32_t handle, const wchar_t* key, const std::wstring& value) {
  CMenuNode* node = FindNode(handle);
  if (!node || !key) return false;
  // Copied to a string so that the comparison is by text and not by pointer.
  const std::wstring k = key;
  // The root has no label ID in the index.
  if ((k != VKT_MENU_NAME && k != VKT_MENU_AP) || node == m_root.get()) return node->SetAttribute(key, value);
  // The order matters: with ap "A", renaming "Old" to "New" must drop "MNU_A_OLD" before the
  // attribute changes and enter "MNU_A_NEW" after it.
  _EraseLabel(node);
  node->SetAttribute(key, value);
  _EnterLabel(node);
  return true;
}

bool CMenuTree::GetNodeData(std::uint32_t handle, _VKT_MENU_NODEDATA& data) const {
  const CMenuNode* node = FindNode(handle);
  if (!node) return false;
  std::memset(&data, 0, sizeof data);
  data.hNode = node->m_handle;
  // 0 stands for no parent, as the tree hands out no such handle.
  data.hParent = node->GetParent() ? node->GetParent()->m_handle : 0;
  setField(data.name, node->GetAttribute(VKT_MENU_NAME));
  setField(data.skl, node->GetAttribute(VKT_MENU_SKL));
  setField(data.skm, node->GetAttribute(VKT_MENU_SKM));
  setField(data.skr, node->GetAttribute(VKT_MENU_SKR));
  setField(data.textid, node->GetAttribute(VKT_MENU_TEXTID));
  setField(data.ap, node->GetAttribute(VKT_MENU_AP));
  setField(data.lockinfo, node->GetAttribute(VKT_MENU_LOCKINFO));
  data.lock = node->IsLocked() ? 1 : 0;
  data.hasChildren = node->HasChildren() ? 1 : 0;
  data.childCount = static_cast<std::uint32_t>(node->GetChildCount());
  return true;
}

// Tests everything first, then edits. A change of letter case alone, such as "Mail" to "MAIL", is
// refused when a menu matches, because its label ID stays the same and is already in use.
bool CMenuTree::RenameAP(const std::wstring& oldAP, const std::wstring& newAP) {
  if (!m_root) return false;
  std::vector<CMenuNode*> renamed;
  std::set<std::wstring> newIDs;
  for (CMenuNode* child : m_root->GetChildren()) {
    const std::wstring ap = child->GetAttribute(VKT_MENU_AP);
    if (ap == VKT_MENU_MAIN_AP) continue;
    if (ap == newAP) return false;
    if (ap != oldAP) continue;
    if (!child->CheckNewAP(newAP, this, true)) return false;
    // The whole subtree is taken, so nested nodes get the new `ap` even where theirs differed from
    // `oldAP`.
    collect(child, renamed);
  }
  // Two renamed nodes must not end with one label ID either.
  for (const CMenuNode* node : renamed)
    if (!newIDs.insert(MenuLabelID(newAP, node->GetAttribute(VKT_MENU_NAME))).second) return false;
  for (CMenuNode* node : renamed) _EraseLabel(node);
  for (CMenuNode* node : renamed) {
    node->SetAttribute(VKT_MENU_AP, newAP);
    _EnterLabel(node);
  }
  return true;
}

std::size_t CMenuTree::GetAPNameList(std::vector<std::wstring>& list) const {
  list.clear();
  if (!m_root) return 0;
  for (const CMenuNode* child : m_root->GetChildren()) {
    const std::wstring ap = child->GetAttribute(VKT_MENU_AP);
    // The linear search keeps the order of first appearance. Texts are compared exactly, so "Mail"
    // and "MAIL" are two entries.
    if (std::find(list.begin(), list.end(), ap) == list.end()) list.push_back(ap);
  }
  return list.size();
}

std::size_t CMenuTree::GetAPNodes(const std::wstring& ap, std::vector<CMenuNode*>& list) const {
  list.clear();
  if (!m_root) return 0;
  for (CMenuNode* child : m_root->GetChildren())
    if (child->GetAttribute(VKT_MENU_AP) == ap) list.push_back(child);
  return list.size();
}
