// CXSettingCate: the setting category of a project (level 4, category type
// 8). It owns one setting tree kept in the category file and has setting
// items (CXSettingItem) as children, each with a tree of its own in
// "setting/<item>.xml" beside the category file.
//
// Category file (narrow ASCII with character references, CR LF, no
// declaration, no line end after the last line; an unchanged save writes
// nothing):
//
//   <xsetting_cate>
//   <xheader>
//   </xheader>
//   <xdata>
//   <item_list>
//   <item>NAME</item>           one per item, the text it was listed with
//   </item_list>
//   <node_list>
//   the tree (file elements indented by one tab)
//   </node_list>
//   </xdata>
//   </xsetting_cate>
//
// The lookups across the category and its items search the category's tree
// first, then each item's tree in item order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/setting/isettinglookup.h"
#include "model/setting/xsettingfile_slots.h"
#include "model/setting/xsettingitem.h"
#include "model/setting/xsettingtree.h"
#include "model/solution/xcategory.h"
#include "model/solution/xkeptlines.h"

struct XmlNode;

// The title of a file name: its name without the text from its last ".".
std::wstring XSettingFileTitle(const std::wstring& file);

class CXSettingCate : public CXSettingFileSlots<CXCategory>, public ISettingLookup {
 public:
  CXSettingCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext);
  ~CXSettingCate() override;

  // ----- files --------------------------------------------------------------------------------
  VKT_RESULT Load(const std::wstring& file) override;
  std::vector<std::wstring> GetUnloadedItems() const override { return m_keptLines.Texts(); }
  // The item files of kept lines that did not load (a line that names no
  // file, or a second line of a loaded item, adds none).
  void ListUnread(XUnread& into) const override;
  // Load again; with `reloadItems` the items are dropped and loaded again too.
  VKT_RESULT Reload(const std::wstring& file, bool reloadItems);
  VKT_RESULT _LoadChildren(XmlNode* itemList);
  // The item loaded again from its file in its place; the values of the
  // category and its items are bound again, as after the category's load.
  CXResBase* _ReloadChild(CXResBase* child, const XReadTexts* texts) override;
  // Writes the base file (the argument is not used), then every item.
  VKT_RESULT Save(const wchar_t* file = nullptr) override;
  // The category's file and each item's once (Save writes the items too).
  VKT_RESULT SaveAll() override;
  // The category file's text written to `file`; no item is saved.
  VKT_RESULT _SaveActive(const std::wstring& file);
  VKT_RESULT _SaveSettingTree(std::string& text);

  // ----- binding values to their members ------------------------------------------------------
  VKT_RESULT AfterLoad() override { return InitializerValueAfterLoad(); }
  // Binds the category's tree, then each item's (the first failing item
  // ends it); an unknown data type in the category's tree fails at once.
  VKT_RESULT InitializerValueAfterLoad();

  // ----- build, clean and export (xsettingcate_build.cpp) -------------------------------------
  using CXCategory::BuildAll;
  // The tree's generated files, then each item's GenCus.
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  // The main initializer's mapping header, the tree's files, each item's.
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  // Generates the tree's files, then each item's settings package with the
  // WPB-build flag raised (lowered on every way out).
  VKT_RESULT BuildWPB(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT _WPBLink(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names);
  // The tree's backups, each item's outputs, then {out}/RAI.
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  // Copies the tree's generated files into {target}include/ and lists their
  // sources in HFileList.txt there.
  VKT_RESULT ExportTW3HFile(const std::wstring& target) override;
  // The category file into {target}/project/, then each item's export.
  VKT_RESULT ExportBase(const std::wstring& target) override;

  // ----- commands 0x0408xxxx (xsettingcate_cmd.cpp) -------------------------------------------------
  // A word no handler names is logged ("unknown CMD ID=0x%x") and answered
  // VKT_ERR_UNSUCCESSFUL. Commands of the own tree, or that search the
  // trees, answer VKT_ERR_UNSUCCESSFUL while the category has no tree.
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  std::optional<XCommandInfo> CommandChange(std::uint32_t op) const override;
  std::vector<std::uint32_t> CommandOps() const override;
  // The command table the dispatcher runs on.
  static XNodeCommands<CXSettingCate> Commands();
  // The change list (pointer at +544, owned by the sender; count at +524):
  // the category's tree, then each item (the first failure ends it).
  VKT_RESULT _syncCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  // Applies the renames of data types (operation 2) to the category's tree.
  VKT_RESULT _SyncCmds(const _VKT_SETTING_SYNCINFO* records, std::size_t count);
  // After member `moved` of struct `parent` moved before member `before`,
  // the bound values of the category's initializers follow.
  VKT_RESULT _MoveInitializerValues(std::uint32_t moved, std::uint32_t before, std::uint32_t parent);
  // Appends the struct members whose type text is the name: the category's
  // tree first, then each item's. VKT_SUCCESS.
  VKT_RESULT GetDataTypeDeclarators(const std::wstring& typeName, std::vector<CXSettingNode*>& list) const;

  // ----- the WPB-build flag (process-wide) -------------------------------------------------------
  static void SetWPBBuilding(std::uint8_t building);
  static std::uint8_t GetWPBBuilding();

  // ----- lookups across the category and its items -------------------------------------------
  CXSettingTree* GetTree() const { return m_tree.get(); }
  // The items, in item order.
  std::vector<CXSettingItem*> GetItems() const;
  CXSettingNode* GetNode(std::uint32_t id) const;
  CXSettingNode* GetNodeByHandle(std::uint32_t handle) const override { return GetNode(handle); }
  bool IsWPBBuilding() const override { return g_wpbBuildingFlag != 0; }
  CXSettingNode* GetDataTypeNode(const std::wstring& name) const override;
  // The tree that holds the id deletes the node; false when none holds it.
  bool DeleteNode(std::uint32_t id) override;
  // The tree that holds the node's parent appends and indexes it.
  bool AddNode(CXSettingNode* node) override;
  // Built by the items' trees only (the category's own tree is not asked).
  bool GetInitializerValueInfo(std::uint32_t id, _VKT_SETTING_INITVALUEINFO& info) const override;
  // The member declarator the record names, or null
  // (ISettingLookup::FindInitializerValueDeclarator).
  CXSettingNode* FindMemberDeclarator(const _VKT_SETTING_INITVALUEINFO& info) const {
    return FindInitializerValueDeclarator(info);
  }
  // The generated files of the category's tree, each the file node's
  // path (or "." when empty), a backslash and its file name; the list is
  // emptied first.
  void GetFileNameList(std::vector<std::wstring>& list) const;
  // The melody category of the global project answers the device path.
  std::wstring GetMelodyURL(const std::wstring& id) const override;
  // A statement whose #define operands are the category's (then its items').
  bool _CalculateStatement(const std::wstring& statement, std::int32_t& value) const override;
  // A numeric #define of the category's tree; when the tree has none of
  // that name, the first item that has a numeric one answers.
  bool GetDefineValue(const std::wstring& name, std::int32_t& value) const;

 private:
  // Loads the document's node list into a new tree; false leaves no tree.
  bool _LoadTree(XmlNode* top);
  // Posts an error line; VKT_ERR_USER_CANCEL when the user cancels.
  VKT_RESULT _PostError(const std::wstring& text);
  bool _BuildFileText(std::string& text);
  void _DeleteItems();

  std::unique_ptr<CXSettingTree> m_tree;
  // Item lines whose item did not load (or that name an item twice).
  XKeptLines m_keptLines;
  static inline std::uint8_t g_wpbBuildingFlag = 0;

  // The handlers of the command table (xsettingcate_cmd.cpp).
  friend struct XSettingCateCommands;
};
