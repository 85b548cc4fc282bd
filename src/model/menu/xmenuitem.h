// CXMenuItem: one menu item of a menu category: a tree of menu nodes
// (menutree.h) kept in an "<xmenu>" file in the category's "menu" folder.
// The item answers the menu editor's commands (0x0506xxxx), writes the
// report "menu.html", hands every node's record to the category's label
// header, generates a menu's widget template text on request and writes its
// menus in the next-phase format (one "<AP>.xml" per application).
//
// The tree is null until the first successful load; a failed (re)load keeps
// the tree it had. Without a tree Save, _SaveActive, GenReport and every node
// command answer VKT_ERR_UNSUCCESSFUL and write nothing. The item has no
// binary data: GenCus, Link and CleanCus answer VKT_ERR_UNSUCCESSFUL.
//
// A node that does not load (its label ID taken by a node before it, no
// name or ap) is kept, with its subtree, as read and written back after the
// sibling it followed by every save; the item then counts as not loaded for
// a build.
//
// Sources: xmenuitem.cpp (file, commands, report), xmenuitem_code.cpp (widget
// template text, next-phase files).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "model/core/vkt_command_words.h"
#include "model/core/vkt_menu_plmn_records.h"
#include "model/menu/menutree.h"
#include "model/solution/xitemlistitem.h"
#include "model/solution/xkeptentries.h"

struct XmlNode;

// Widget models of the menu model code: 0 .. VKT_MENU_MODEL_COUNT - 1.
inline constexpr std::uint32_t VKT_MENU_MODEL_COUNT = 14;

class CXMenuItem : public CXItemListItem {
 public:
  CXMenuItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext);

  const wchar_t* ItemFolder() const override { return L"menu"; }
  // Null until a load succeeded.
  CMenuTree* Tree() const { return m_tree.get(); }

  // ----- file ------------------------------------------------------------------------
  VKT_RESULT Load(const std::wstring& file) override;
  VKT_RESULT Save(const wchar_t* file = nullptr) override;
  VKT_RESULT _SaveActive(const std::wstring& target, const std::wstring& exportFolder) override;
  // The whole item file text; false without a tree.
  bool BuildFileText(std::string& text) const;
  bool HasUnloadedParts() const override { return !m_keptNodes.Empty(); }
  void ListUnread(XUnread& into) const override { into.AddRecords(this, Side::Base, m_keptNodes); }

  // ----- data for the category and the report --------------------------------------------
  // One record per node but the root, depth first (a node before its
  // children); VKT_ERR_UNSUCCESSFUL without a tree.
  VKT_RESULT GetAllNodeData(std::deque<_VKT_MENU_NODEDATA>& out) const;
  VKT_RESULT _GetChildrenData(const CMenuNode* node, std::deque<_VKT_MENU_NODEDATA>& out) const;
  // The distinct `ap` texts of the top-level nodes in order of first appearance.
  std::size_t GetAPNameList(std::vector<std::wstring>& list) const;
  // "menu.html" in the base folder of the parent context (UTF-16LE).
  VKT_RESULT GenReport(std::wstring& outFile) override;

  // ----- no binary data -------------------------------------------------------------------
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* nameList) override;
  VKT_RESULT Link(_VKT_BUILD_CONTEXT* context, const std::wstring& target,
                  const std::vector<std::wstring>* nameList) override;
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;

  // ----- commands ---------------------------------------------------------------------------
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  std::optional<XCommandInfo> CommandChange(std::uint32_t op) const override;
  std::vector<std::uint32_t> CommandOps() const override;
  // The command table the dispatcher runs on.
  static XNodeCommands<CXMenuItem> Commands();

  // ----- menu model code (xmenuitem_code.cpp) ------------------------------------------------
  // The frame template "menu_model_basic.tmp" with the menu's name put in;
  // false when it cannot be read.
  bool _GenMenuModelBasic(const CMenuNode* menu, std::wstring& text) const;
  // The frame with one filled widget template per child of the menu, joined
  // by CRLF; false for a missing template, a model above 13 (looked at only
  // when the menu has children) or a child without label ID.
  bool _GenMenuModelCode(const CMenuNode* menu, std::uint32_t model, std::wstring& text) const;

  // ----- next phase (xmenuitem_code.cpp) -----------------------------------------------------
  // One "<AP>.xml" per AP beside the item file. An AP that is not a valid
  // node name or equals the item's file title is refused with a message;
  // VKT_ERR_UNSUCCESSFUL then or when a write fails.
  VKT_RESULT ConvertToNextPhase(const std::wstring& argument) override;
  // VKT_SUCCESS when every AP may name its file; else posts why and answers
  // VKT_ERR_UNSUCCESSFUL (nothing is written).
  VKT_RESULT CheckNextPhaseAPs();
  VKT_RESULT ConvertToNextPhaseSaveItem(const std::wstring& file, const std::vector<CMenuNode*>& nodes);

 private:
  // Loads the "node" children of `element` under `parent`, keeping those
  // that do not load in `kept`.
  VKT_RESULT _LoadMenuChildren(CMenuTree& tree, XKeptEntries<std::string>& kept, CMenuNode* parent,
                               XmlNode* element);
  // One node and its subtree; `key` is what a kept sibling after it follows.
  VKT_RESULT _LoadMenuNode(CMenuTree& tree, XKeptEntries<std::string>& kept, CMenuNode* parent, XmlNode* element,
                           const std::wstring& after, std::wstring& key);
  VKT_RESULT _WriteItemFile(const std::wstring& file);
  // The folder of the item file.
  std::wstring _BaseFolder() const;

  VKT_RESULT _getRootCMD(void* reply, std::uint32_t replySize);
  VKT_RESULT _getNodeDataCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getChildrenListCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _UpdateCMD(_VKT_CMD_REQUEST* request, const wchar_t* key);
  VKT_RESULT _MoveCMD(_VKT_CMD_REQUEST* request);
  VKT_RESULT _NewCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize, bool sub);
  VKT_RESULT _DeleteCMD(_VKT_CMD_REQUEST* request);
  VKT_RESULT _LockCMD(_VKT_CMD_REQUEST* request);
  VKT_RESULT _getLockInfoCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _ExistedMenuNameIDCMD(_VKT_CMD_REQUEST* request);
  VKT_RESULT _ExistedMenuAPNameIDCMD(_VKT_CMD_REQUEST* request);
  VKT_RESULT _getAPListCMD(void* reply, std::uint32_t replySize);
  VKT_RESULT _getMenuModelCodeCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);

  std::unique_ptr<CMenuTree> m_tree;
  // The nodes that did not load, grouped by their parent's handle.
  XKeptEntries<std::string> m_keptNodes;
  // What the file lacks where the last load stopped, for its failure line.
  std::wstring m_lacking;
};
