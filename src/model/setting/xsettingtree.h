// CXSettingTree: one setting tree (the node list of a setting category's or
// a setting item's file) with the eight predefined basic types and three
// indexes: node id -> node (every node of the tree, the root and the basic
// types included), data-type name -> node id (basic types, typedefs,
// structs, enums, unions; ordered by UTF-16 code units) and #define name ->
// node id.
//
// The indexes follow every change made through the tree (load, AddNode,
// AddSubNode, DeleteNode, SetValue, the renames); a change made to a node
// directly does not update them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libcommon/vkt_result.h"
#include "model/core/vkt_records.h"
#include "model/core/xresrecord.h"  // CXUtf16Less
#include "model/setting/setting_records.h"
#include "model/setting/xsettingnode.h"

struct XmlNode;

class CXSettingTree {
 public:
  explicit CXSettingTree(_VKT_FILE_CONTEXT* context);
  CXSettingTree(const CXSettingTree&) = delete;
  CXSettingTree& operator=(const CXSettingTree&) = delete;
  virtual ~CXSettingTree();

  // Loads the node-list element into a new root; false leaves no root.
  virtual bool Load(XmlNode* element);
  // The root's children at level + 1; false without a root.
  virtual bool Save(std::string& text, int level);
  CXSettingNode* GetRoot() const { return m_root.get(); }
  _VKT_FILE_CONTEXT* GetContext() const { return m_context; }

  // ----- lookups -------------------------------------------------------------------------------
  CXSettingNode* GetNode(std::uint32_t id) const;
  std::uint32_t FindDataType(const std::wstring& name) const;
  std::uint32_t FindDefine(const std::wstring& name) const;
  bool GetNodeData(std::uint32_t id, _VKT_SETTING_NODEDATA& data) const;
  // False for 0 and unknown ids; else the children's ids in order.
  bool GetChildIds(std::uint32_t id, std::vector<std::uint32_t>& ids) const;
  bool GetNodeCode(std::uint32_t id, std::wstring& code) const;
  // The node's data size; -1 for an unknown id.
  int GetValueSize(std::uint32_t id) const;
  VKT_RESULT GetValue(std::uint32_t id, std::int32_t kind, void* record) const;
  // The initializer, its type and the member path of a value node.
  bool GetInitializerValueInfo(std::uint32_t id, _VKT_SETTING_INITVALUEINFO& info) const;
  // The first struct with a mapping_idstart / initializer with a
  // mapping_name, in document order; 0 when there is none.
  std::uint32_t GetMainStructId() const;
  std::uint32_t GetMainInitializerId() const;
  // The first / last text node among the children of the root's first child.
  std::uint32_t GetHeadTextId() const;
  std::uint32_t GetTailTextId() const;
  // Appends the struct members (direct declarators) whose type is the name.
  VKT_RESULT GetDataTypeDeclarators(const std::wstring& typeName, std::vector<CXSettingNode*>& list) const;

  // ----- lists ----------------------------------------------------------------------------------
  // The file nodes directly under the root; the number appended.
  int GetFileNodes(std::vector<CXSettingNode*>& list) const;
  // The initializers directly in those files; the list's length afterwards.
  int GetInitializerNodes(std::vector<CXSettingNode*>& list) const;
  // The declared data types (no basic type) in name order; the count. With
  // a list, the names are appended.
  int GetDataTypeList(std::vector<std::wstring>* names) const;
  // The members of the enum of that name; the count. With a list, one
  // record per member is appended.
  int GetEnumValues(const std::wstring& name, std::vector<_VKT_SETTING_ENUMLIST_NODEVALUE>* members) const;
  // Each appends records and answers the number appended.
  int GetTypeReferences(const std::wstring& name, std::vector<_VKT_SETTING_REFINFO>& list) const;
  int GetDefineReferences(const std::wstring& name, std::vector<_VKT_SETTING_REFINFO>& list) const;
  int GetEnumMemberReferences(const std::wstring& name, std::vector<_VKT_SETTING_REFINFO>& list) const;

  // ----- edits ----------------------------------------------------------------------------------
  // Appends a node (whose parent is set) to its parent and indexes it.
  bool AddNode(CXSettingNode* node);
  std::uint32_t AddSubNode(std::uint32_t parentId, std::int32_t kind, const void* record);
  bool DeleteNode(std::uint32_t id);
  VKT_RESULT SetValue(std::uint32_t id, std::int32_t kind, const void* record);
  bool RenameDataType(const std::wstring& oldName, const std::wstring& newName);
  bool RenameDefine(const std::wstring& oldName, const std::wstring& newName);
  bool RenameDataTypeReferences(const std::wstring& oldName, const std::wstring& newName);

  // ----- element values of a value node (modes of VKT_SETTING_VALUE_DATA) ----------------------
  int GetArrayCount(std::uint32_t id) const;
  bool GetArrayValue(std::uint32_t id, int index, std::wstring& text, std::uint32_t mode) const;
  bool SetArrayValue(std::uint32_t id, int index, const std::wstring& text, std::uint32_t mode);
  bool ResetArrayValues(std::uint32_t id, std::uint32_t mode);

  // ----- generation ------------------------------------------------------------------------------
  bool GenFiles(_VKT_BUILD_CONTEXT* context, bool wpb);
  bool DeleteBackups(_VKT_BUILD_CONTEXT* context);

 private:
  using NameIndex = std::map<std::wstring, std::uint32_t, CXUtf16Less>;

  bool _IndexNode(CXSettingNode* node);
  void _UnindexNode(CXSettingNode* node);
  // The index that names nodes of the kind (define or data type); null for
  // other kinds.
  NameIndex* _IndexOf(std::int32_t kind);
  static bool _RenameEntry(NameIndex& index, const std::wstring& oldName, const std::wstring& newName);
  // A value node's element, or null.
  CXSettingNode* _Element(std::uint32_t id, int index) const;

  std::vector<std::unique_ptr<CXSettingNode>> m_basicTypes;
  std::unique_ptr<CXSettingNode> m_root;
  NameIndex m_dataTypes;
  NameIndex m_defines;
  std::map<std::uint32_t, CXSettingNode*> m_ids;
  _VKT_FILE_CONTEXT* m_context;
};
