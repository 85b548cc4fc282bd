// CMenuNode and CMenuTree: the phone's menus of one menu item as a tree of
// entries (name, three soft keys, text ID, application "ap", optional lock).
//
// The tree owns its root and every node owns its children. The user
// interface names a node by its handle, a 32-bit ID the tree hands out when
// the node enters it (SetRoot, AddNode): never 0, unique among the tree's
// live nodes, not an address. A node that has not entered a tree has handle 0.
//
// The tree keeps two indexes: every node by handle, and every node but the
// root by its label ID (the identifier of the generated menu header,
// MenuLabelID). Operations answer false and leave the tree as it was on a
// fault (unknown handle, duplicate label ID, a node without label ID, a move
// into its own subtree); none posts a message. Not thread-safe: a tree is
// edited on the thread that sends the item's commands.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/core/vkt_menu_plmn_records.h"
#include "platform/noncopyable.h"

// Attribute keys of a menu node.
inline constexpr const wchar_t* VKT_MENU_NAME = L"name";
inline constexpr const wchar_t* VKT_MENU_SKL = L"skl";
inline constexpr const wchar_t* VKT_MENU_SKM = L"skm";
inline constexpr const wchar_t* VKT_MENU_SKR = L"skr";
inline constexpr const wchar_t* VKT_MENU_TEXTID = L"textid";
inline constexpr const wchar_t* VKT_MENU_AP = L"ap";
inline constexpr const wchar_t* VKT_MENU_LOCK = L"lock";
inline constexpr const wchar_t* VKT_MENU_LOCKINFO = L"lockinfo";
// The `ap` of the main menu.
inline constexpr const wchar_t* VKT_MENU_MAIN_AP = L"MAIN";

// The label ID of a menu entry: "MNU_" + ap + "_" + name with `a`-`z`
// upper-cased (every other character kept) and every blank written "_";
// empty (no label ID) when ap and name are both empty.
// ("Phone Book", "Add new") -> "MNU_PHONE_BOOK_ADD_NEW".
std::wstring MenuLabelID(std::wstring_view ap, std::wstring_view name);

class CMenuTree;

class CMenuNode : private plat::NonCopyable {
 public:
  // The parent pointer is set, but the node is not yet one of its children.
  // Null texts are stored as empty texts.
  CMenuNode(CMenuNode* parent, const wchar_t* name, const wchar_t* skl, const wchar_t* skm, const wchar_t* skr,
            const wchar_t* textid, const wchar_t* ap);
  // Destroys the whole subtree.
  ~CMenuNode();

  // Key null: false; value null: the empty text.
  bool SetAttribute(const wchar_t* key, const wchar_t* value);
  bool SetAttribute(const wchar_t* key, const std::wstring& value) { return SetAttribute(key, value.c_str()); }
  // The empty text for a key that is not set.
  std::wstring GetAttribute(const wchar_t* key) const;
  bool SetLock(const std::wstring& text) { return SetAttribute(VKT_MENU_LOCK, text); }
  bool SetLockInfo(const std::wstring& text) { return SetAttribute(VKT_MENU_LOCKINFO, text); }
  // True only when the lock text is exactly "true".
  bool IsLocked() const;
  // Sets `ap` (recursive: on the whole subtree); touches no index.
  bool SetAP(const std::wstring& ap, bool recursive);
  // False (out untouched) when ap and name are both empty.
  bool GetLabelID(std::wstring& out) const;
  // The parent's path, then "\" + ap + "_" + name with blanks written "_"
  // (the root's path is "\_Menu").
  std::wstring GetPath() const;
  // Whether the subtree (recursive) may take `ap` without a label-ID clash.
  bool CheckNewAP(const std::wstring& ap, const CMenuTree* tree, bool recursive) const;

  CMenuNode* GetParent() const { return m_parent; }
  std::uint32_t GetHandle() const { return m_handle; }
  std::size_t GetChildCount() const { return m_children.size(); }
  bool HasChildren() const { return !m_children.empty(); }
  // Null when the index is not below the count.
  CMenuNode* GetChild(std::size_t index) const;
  const std::deque<CMenuNode*>& GetChildren() const { return m_children; }
  // True when `node` is this node or lies below it.
  bool IsSelfOrAncestorOf(const CMenuNode* node) const;

  // False when the node is already a child; else appends it (the parent
  // pointer is not changed).
  bool AddChild(CMenuNode* node);
  // After `after` (null: first); sets the node's parent. False, nothing
  // changed, when `after` is not a child.
  bool InsertChild(CMenuNode* node, CMenuNode* after);
  // Takes the node out without destroying it; false when it is not a child.
  bool RemoveChild(CMenuNode* node);
  // Takes the node out and destroys its subtree; false when it is not a child.
  bool DeleteChild(CMenuNode* node);

 private:
  friend class CMenuTree;

  CMenuNode* m_parent;
  std::deque<CMenuNode*> m_children;  // owned
  std::map<std::wstring, std::wstring> m_attributes;
  std::uint32_t m_handle = 0;
};

class CMenuTree : private plat::NonCopyable {
 public:
  CMenuTree();
  ~CMenuTree();

  // False when a root is set; else takes the node over as the root.
  bool SetRoot(CMenuNode* node);
  CMenuNode* GetRoot() const { return m_root.get(); }
  // Null for 0 and unknown handles.
  CMenuNode* FindNode(std::uint32_t handle) const;

  // Enters a node whose parent pointer names a node of this tree and
  // appends it as the parent's last child; the tree then owns it. False
  // (nothing entered, the caller keeps the node) when the node is in the tree
  // already, has no label ID, its label ID is taken or its parent is not in
  // the tree.
  bool AddNode(CMenuNode* node);
  // AddNode, then the new node placed right after `after`, whose parent the
  // new node was constructed with.
  bool NewNode(CMenuNode* after, CMenuNode* node);
  // Moves the node (with its subtree) under `newParent`, right after `after`
  // (null: first). Checked before anything moves: the node and the new parent
  // in the tree, the node not the root, the new parent neither the node nor
  // below it, `after` a child of the new parent (or null) and not the node.
  bool MoveNode(CMenuNode* node, CMenuNode* after, CMenuNode* newParent);
  // Destroys the node and its subtree and frees their handles and label IDs;
  // false for the root and nodes not in the tree.
  bool DeleteNode(CMenuNode* node);
  bool IsLabelIDUsed(const std::wstring& labelID) const;
  // Sets one attribute; `name` and `ap` re-enter the node's label ID (no
  // check against other nodes: the editor asks IsLabelIDUsed first).
  bool SetNodeAttribute(std::uint32_t handle, const wchar_t* key, const std::wstring& value);
  bool GetNodeData(std::uint32_t handle, _VKT_MENU_NODEDATA& data) const;
  // Gives every top-level menu of application `oldAP` (not the main menu)
  // the application `newAP`; false, nothing changed, when another top-level
  // menu has `newAP` or a renamed node's label ID would clash.
  bool RenameAP(const std::wstring& oldAP, const std::wstring& newAP);
  // The distinct `ap` texts of the top-level nodes in order of first
  // appearance ("MAIN" included); answers the count.
  std::size_t GetAPNameList(std::vector<std::wstring>& list) const;
  // The top-level nodes whose `ap` equals `ap` exactly, in order.
  std::size_t GetAPNodes(const std::wstring& ap, std::vector<CMenuNode*>& list) const;

 private:
  std::uint32_t _DrawHandle();
  void _EraseLabel(CMenuNode* node);
  void _EnterLabel(CMenuNode* node);

  std::unique_ptr<CMenuNode> m_root;
  std::map<std::uint32_t, CMenuNode*> m_handles;
  std::map<std::wstring, CMenuNode*> m_labels;
  std::uint32_t m_nextHandle = 1;
};
