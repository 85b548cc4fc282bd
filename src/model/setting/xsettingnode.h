// CXSettingNode: the base of every node of a setting tree, a tree of C
// declarations (files, defines, conditionals, types, initializers, values)
// kept in the XML of a setting category or a setting item.
//
// What every node shares lives here: the node kinds and their XML class
// tags, the value-kind vocabulary, the table of which kinds a node may hold,
// the loading of a node element, the operations on the children, and the
// node's 32-bit id.
//
// Node ids: one process-wide counter hands out every id (never 0, never
// reused while the process runs), and one process-wide table maps each live
// node's id to the node. So ids are unique across all trees, and an id kept
// by a caller can never reach a freed node (CXSettingNode::FindLive).
//
// Node classes: CreateNode finds the class of a kind in one kind table that
// InitTypeMaps fills from XSettingFillKindTable (xsettingnode_kinds.cpp), one
// line per kind. A kind without a class creates nothing, so its element fails
// a load like an unknown tag.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "libcommon/vkt_result.h"
#include "model/core/vkt_records.h"
#include "model/setting/setting_records.h"

struct XmlNode;

class CXSettingNode {
 public:
  // Makes a node of one kind (parent, context); the new node is not yet a
  // child of its parent.
  using Creator = CXSettingNode* (*)(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);
  using KindTable = std::array<Creator, VKT_SETTING_NODE_KINDS>;

  // The texts of a node that the tree and its owners read; a kind answers
  // the empty text for a text it does not have.
  enum class Text {
    kName,            // define: id; typedef, struct, enum, union: declarator; declarator, value: name
    kType,            // typedef, declarator, initializer: the type text
    kComment,         // declarator: its comment
    kValue,           // value: its value text
    kMappingIdStart,  // struct: mapping_idstart
    kMappingName,     // initializer: mapping_name
  };

  CXSettingNode(std::int32_t kind, CXSettingNode* parent, _VKT_FILE_CONTEXT* context);
  CXSettingNode(const CXSettingNode&) = delete;
  CXSettingNode& operator=(const CXSettingNode&) = delete;
  // Clear, then every child, first to last.
  virtual ~CXSettingNode();

  // ----- process-wide tables ----------------------------------------------------------------
  // Fills the kind table once per process; later calls change nothing.
  static void InitTypeMaps();
  // Why the last node load of this thread failed ("A <node> has no "id"
  // attribute."), for the failure line of the file it read; empty when the
  // reader gave no reason. The tree's load empties it first.
  static std::wstring& LoadFault();
  // The kind of an XML class tag (exact case); -1 for an unknown tag.
  static std::int32_t GetTypeByClass(std::wstring_view tag);
  // The XML class tag of a kind; empty for kinds 0, 1 and any other value.
  static std::wstring_view GetClassByType(std::int32_t kind);
  // The value kind of an input-module name (without regard to case); 14 for
  // an empty or unknown name.
  static std::uint32_t InputModuleToKind(std::wstring_view name);
  // The name of a value kind; empty for 14 and any kind outside the table.
  static std::wstring InputKindToModule(std::uint32_t kind);
  // The allowed-children table: may a node of parentKind hold childKind?
  static bool IsKindAllowed(std::int32_t parentKind, std::int32_t childKind);
  // Installs (or replaces) the class of a kind in the kind table.
  static void SetKindCreator(std::int32_t kind, Creator creator);
  // The class installed for a kind; null for a kind without one.
  static Creator KindCreator(std::int32_t kind);
  // The live node of an id, whatever tree holds it; null for 0 and for the
  // id of a destroyed node.
  static CXSettingNode* FindLive(std::uint32_t id);
  // A new root node (kind 0) through the kind table; null without a root class.
  static CXSettingNode* CreateRoot(_VKT_FILE_CONTEXT* context);

  // ----- the virtual operations ---------------------------------------------------------------
  // Loads the node from its element: every child element is validated
  // (a "class" the node may hold) before LoadAttributes, then each child is
  // loaded in document order. No class replaces it.
  bool Load(XmlNode* element);
  virtual std::wstring GetDisplayName() const;
  virtual std::wstring GenCode(bool flag);
  // The node's record; a node without one (the root, an #else branch)
  // answers false, false and 0.
  virtual bool GetData(void* record);
  virtual bool SetData(const void* record);
  virtual int GetDataSize() const;
  // Appends the node's element, indented by `level` tabs.
  virtual bool Save(std::string& text, int level);
  virtual void Clear();
  virtual bool LoadAttributes(XmlNode* element);
  // Creates the child of that kind, loads it and appends it; false (nothing
  // appended) for a kind this node does not hold or whose class is missing.
  virtual bool LoadChildNode(std::int32_t kind, XmlNode* element);
  // File nodes: write the generated file; delete its backup. Other kinds
  // have no file and answer false.
  virtual bool WriteFile(_VKT_BUILD_CONTEXT* context, bool wpb);
  virtual bool DeleteBackup(_VKT_BUILD_CONTEXT* context);
  // The texts the tree reads and renames (see Text).
  virtual std::wstring GetText(Text which) const;
  virtual bool SetText(Text which, const std::wstring& text);
  // Declarators: the array flag and the dimension expressions.
  virtual bool IsArray() const;
  virtual int GetArrayDimensionCount() const;
  virtual std::wstring GetArrayDimension(int index) const;

  // ----- accessors ------------------------------------------------------------------------------
  std::int32_t GetType() const { return m_kind; }
  std::uint32_t GetId() const { return m_id; }
  CXSettingNode* GetParent() const { return m_parent; }
  _VKT_FILE_CONTEXT* GetContext() const { return m_context; }
  std::size_t GetChildCount() const { return m_children.size(); }
  // `index` must exist.
  CXSettingNode* GetChild(std::size_t index) const { return m_children[index].get(); }
  // The position of a child; -1 when it is none of the children.
  int IndexOfChild(const CXSettingNode* child) const;

  // ----- children -------------------------------------------------------------------------------
  // Appends (and owns) the node unless it is a child already; true.
  bool AddChild(CXSettingNode* node);
  // Takes the child out and destroys it with its subtree; false when it is
  // not a child.
  bool DeleteChild(CXSettingNode* node);
  // Takes the child out without destroying it; null when it is not a child.
  CXSettingNode* ReleaseChild(CXSettingNode* node);
  bool IsChildAllowed(std::int32_t kind) const;
  // A new node of kind 2 .. 18 below `parent` with this node's context; null
  // for other kinds and for a kind without a class. Not yet anyone's child.
  CXSettingNode* CreateNode(std::int32_t kind, CXSettingNode* parent) const;
  // Creates, fills (SetData with the record, which may be null) and appends
  // a child; an enum member gets its value child, an array declarator its
  // array and dimension children. The new id, or 0 when nothing was made.
  std::uint32_t AddSubNode(std::int32_t kind, const void* record, CXSettingNode** outNode);
  bool GetNodeData(_VKT_SETTING_NODEDATA& data) const;
  // The declarator child of that name (exact), also inside #ifdef, #ifndef
  // and #else children; null when there is none.
  CXSettingNode* FindDeclarator(const std::wstring& name) const;
  // "\" + display name, after the parent's path.
  std::wstring GetPath() const;
  // The nearest ancestor initializer (kind 12), or null.
  CXSettingNode* GetInitializer() const;
  // Every child at level + 1, "\r\n" between two children.
  bool SaveChildren(std::string& text, int level);
  // Puts the child `node` just before the child `anchor`.
  VKT_RESULT MoveChild(CXSettingNode* node, CXSettingNode* anchor);

  // ----- writing helpers of the node classes ------------------------------------------------------
  // ` name="value"` with the value escaped for a narrow model file. The
  // texts the files have always escaped in full (comments, compile options,
  // token strings) write an apostrophe as "&apos;"; the others keep it plain.
  static std::string Attribute(std::string_view name, std::wstring_view value, bool fullEscape = false);
  // The node's element: `level` tabs, "<node class=\"tag\"", the attributes,
  // then "/>" for a node that holds no children, or ">", "\r\n", the
  // children, "\r\n", the tabs and "</node>" for a container (an empty line
  // when it has no child yet).
  bool SaveElement(std::string& text, int level, std::string_view attributes, bool container);
  // A line element: tabs, "<node class=\"tag\">", the escaped text, "</node>".
  bool SaveLine(std::string& text, int level, std::wstring_view content);
  // An attribute of an element; false when it is missing.
  static bool ReadAttribute(XmlNode* element, const wchar_t* name, std::wstring& value);
  // A flag attribute: true only for the text "true".
  static bool ReadFlag(XmlNode* element, const wchar_t* name);
  // The C condition of a comma-form compile-option text ("A,B&&C" gives
  // "defined (A) || (defined (B) && defined (C))"); empty when the text gives
  // no option or holds 1,025 characters or more.
  static std::wstring CompileCondition(const std::wstring& options);
  // The guard lines around a text: "#if C\r\n" and "#endif /* #if C */\r\n".
  static std::wstring GuardOpen(const std::wstring& condition);
  static std::wstring GuardClose(const std::wstring& condition);
  // The same guard lines appended to a text that may not end with a line
  // break (the directive then starts a line of its own); nothing for an
  // empty condition.
  static void AppendGuardOpen(std::wstring& code, const std::wstring& condition);
  static void AppendGuardClose(std::wstring& code, const std::wstring& condition);
  // The head of a generated file: the template of the Template folder with
  // its file-name placeholder, version and time filled; empty without one.
  static std::string TemplateHead(const wchar_t* templateName, const char* namePlaceholder,
                                  const std::wstring& fileName);
  // A line of a build for the message pane (message kind 1).
  static void PostBuildLine(std::uint32_t severity, const std::wstring& text);
  // A message to the UI callback on a channel; its answer is ignored.
  static void PostUIMessage(std::uint32_t channel, std::uint32_t severity, const std::wstring& text);

 protected:
  // Loads one child of an allowed kind (the base LoadChildNode).
  bool _LoadChild(std::int32_t kind, XmlNode* element);

 private:
  std::int32_t m_kind;
  std::uint32_t m_id;
  CXSettingNode* m_parent;
  _VKT_FILE_CONTEXT* m_context;
  std::vector<std::unique_ptr<CXSettingNode>> m_children;
};

// One line per node kind that has a class: table[kind] = creator. Called once
// by CXSettingNode::InitTypeMaps.
void XSettingFillKindTable(CXSettingNode::KindTable& table);

// Makes a node of class T for the kind table.
template <typename T>
CXSettingNode* XSettingCreate(CXSettingNode* parent, _VKT_FILE_CONTEXT* context) {
  return new T(parent, context);
}
