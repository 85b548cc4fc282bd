// CXSettingValueNode: one value of an initialised C variable: a scalar, or
// a braced list of further values (struct members, array elements, rows).
// Every value carries three texts: the value (mode 0), the client default
// (mode 1) and the client's own value (mode 2); the predefined image and
// melody kinds (5, 6, 12, 13) keep references in ref/def_ref/cus_ref and
// compute their elements from the referenced melody.
//
// The ordinary build writes the value; a settings-package (WPB) build
// writes the client value, or the client default when it has none.
// A value is bound after load to the declarator it initialises (by handle).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "model/setting/xsettingnode.h"

class CXSettingValueNode : public CXSettingNode {
 public:
  CXSettingValueNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GetDisplayName() const override;
  std::wstring GenCode(bool flag) override;
  // VKT_SETTING_VALUE_DATA for the record's mode; false for another mode.
  bool GetData(void* record) override;
  // False only without a record.
  bool SetData(const void* record) override;
  int GetDataSize() const override;
  bool Save(std::string& text, int level) override;
  bool LoadAttributes(XmlNode* element) override;
  // kName; kValue: the mode 0 text.
  std::wstring GetText(Text which) const override;

  static std::uint32_t InputModuleToKind(const std::wstring& name) { return CXSettingNode::InputModuleToKind(name); }
  static std::wstring InputKindToModule(std::uint32_t kind) { return CXSettingNode::InputKindToModule(kind); }
  std::uint32_t GetValueKind() const { return InputModuleToKind(m_inputModule); }

  int GetArraySize() const { return static_cast<int>(GetChildCount()); }
  bool GetArrayValue(int index, std::wstring& text, std::uint32_t mode) const;
  bool SetArrayValue(int index, const std::wstring& text, std::uint32_t mode);
  // The number of value children; -1 when a child is missing.
  int GetValueChildCount() const;
  // The melody kinds: element texts from the referenced melody's device path
  // (its MD5 digest with `hash`, else its UTF-16 code units and "0x00").
  void _FillPredefineValues(bool useReference, bool hash);
  void _SetValueText(const std::wstring& text, std::uint32_t mode);

  // The declarator the value initialises (by handle; 0 none).
  void SetDeclarator(std::uint32_t handle) { m_declarator = handle; }
  std::uint32_t GetDeclaratorHandle() const { return m_declarator; }
  CXSettingNode* GetDeclarator() const;
  const std::wstring& GetDim() const { return m_dim; }
  void SetDim(const std::wstring& dim) { m_dim = dim; }
  void SetName(const std::wstring& name) { m_name = name; }

  static bool IsPredefinedKind(std::uint32_t kind) { return kind == 5 || kind == 6 || kind == 12 || kind == 13; }

  // ----- values outside their types ------------------------------------------------------------
  // A leaf value whose text is a plain integer literal that does not fit
  // the basic integer type (u8 ... s64) of its declaration: the C source
  // would carry it as it stands and the compiler cut it. A field in the
  // words of a message, its type and the text.
  struct OutOfRange {
    std::wstring field, type, value;
  };
  // The first such value at or below this one, in document order, for the
  // texts the build writes (the value, or the client texts while a settings
  // package builds). Other texts (expressions, names) are the compiler's.
  std::optional<OutOfRange> FindValueOutsideItsType() const;
  // Whether the text, read as C reads an integer literal (decimal, octal,
  // hexadecimal, a sign, the suffixes u and l), fits a type of that many
  // bits as a signed or an unsigned number; true for a text that is no
  // plain literal.
  static bool LiteralFitsBits(const std::wstring& text, int bits);

  // ----- following declaration changes -------------------------------------------------------
  // Appends every value below this one bound to the declarator, parents
  // before their children, also inside #ifdef/#ifndef blocks; true.
  bool GetDeclaratorValues(std::uint32_t declarator, std::vector<CXSettingNode*>& list) const;
  // Replaces the identifier `oldText` (whole identifiers only) by `newText`
  // in the value and client texts here and below; references stay. False
  // for a child that is no value or #ifdef/#ifndef block.
  bool ReplaceValueText(const std::wstring& oldText, const std::wstring& newText);
  // Puts the first child bound to `moved` just before the first child bound
  // to `target`; false (nothing moves) when either is missing.
  bool MoveValue(std::uint32_t moved, std::uint32_t target);

  // ----- synchronisation with the declarations (xsettingvaluenode_sync.cpp) ------------------
  // This struct value follows its struct's member list; the declaration is
  // the bound declarator, else `declarator`.
  bool SyncStructUpdate(std::uint32_t declarator);
  // Creates and registers the value of a struct-typed member below `parent`.
  VKT_RESULT _SyncCreateStructMemberValues(CXSettingNode* parent, CXSettingNode* member);
  // Fills a new element of an array of structs with one value per member;
  // the caller registers it.
  VKT_RESULT _SyncCreateStructValues(CXSettingNode* element, CXSettingNode* declarator);
  // Creates and registers the value of an array member below `parent`.
  VKT_RESULT _SyncCreateArrayValues(CXSettingNode* parent, CXSettingNode* declarator);
  // This array value follows its declarator's dimensions.
  bool SyncOneDimArray(CXSettingNode* declarator);
  bool SyncTwoDimArray(CXSettingNode* declarator);
  bool SyncOneDimArray(CXSettingNode*, CXSettingNode* declarator, const _VKT_SETTING_SYNCINFO*) {
    return SyncOneDimArray(declarator);
  }
  bool SyncTwoDimArray(CXSettingNode*, CXSettingNode* declarator, const _VKT_SETTING_SYNCINFO*) {
    return SyncTwoDimArray(declarator);
  }
  // Deletes the value children from position `index` on.
  bool _RemoveValuesFrom(int index);
  // Appends elements (dim `dim`) until there are `count` value children.
  bool _AppendValues(CXSettingNode* declarator, int count, const std::wstring& dim);
  // Follows a member path ("\a\b", null at its end) and resizes the array
  // at its end after a #define change.
  bool SyncValueByPath(const std::wstring* path, const _VKT_SETTING_SYNCINFO& change);
  bool _SyncValueByPath(const std::wstring* rest, const std::wstring& name, const _VKT_SETTING_SYNCINFO& change);
  // The first component of a path; answers the rest (null when none).
  static std::unique_ptr<std::wstring> _SplitPathItem(const std::wstring& path, std::wstring& first);
  bool _SyncArrayByDefine(CXSettingNode* define, const _VKT_SETTING_SYNCINFO& change);
  bool GetInitializerValueInfo(_VKT_SETTING_INITVALUEINFO& info) const;

  // The creation steps shared with the initializer: a new value below
  // `parent` (not yet its child). With `text` the value, client default and
  // client value take it; `declarator` names and binds the value; `dim`
  // marks an array element.
  static std::unique_ptr<CXSettingValueNode> NewValue(CXSettingNode* parent, _VKT_FILE_CONTEXT* context,
                                                      const wchar_t* text, CXSettingNode* declarator,
                                                      const wchar_t* dim = nullptr);
  // The value of a struct-typed member, built and registered below `parent`.
  static VKT_RESULT CreateStructMemberValue(CXSettingNode* parent, _VKT_FILE_CONTEXT* context,
                                            CXSettingNode* member);
  // The value of an array member, built and registered below `parent`.
  static VKT_RESULT CreateArrayValue(CXSettingNode* parent, _VKT_FILE_CONTEXT* context, CXSettingNode* declarator);
  // Registers a built value with the global category (appended and indexed);
  // when no tree holds its parent, the parent takes it with AddChild.
  static void Register(std::unique_ptr<CXSettingValueNode> value);

  // Shared by the nodes that hold values (initializers, values, blocks).
  // The values among `parent`'s children bound to the declarator, searching
  // inside value children, and inside #ifdef/#ifndef children when asked.
  static void CollectDeclaratorValues(const CXSettingNode* parent, std::uint32_t declarator, bool searchBlocks,
                                      std::vector<CXSettingNode*>& list);
  // ReplaceValueText through `parent`'s children: values and #ifdef/#ifndef
  // children (and #else ones when `allowElse`); false for any other child.
  static bool ReplaceInChildren(CXSettingNode* parent, const std::wstring& oldText, const std::wstring& newText,
                                bool allowElse);
  // MoveValue among `parent`'s direct value children.
  static bool MoveChildValue(CXSettingNode* parent, std::uint32_t moved, std::uint32_t target);
  // Replaces whole identifiers: no letter, digit or "_" on either side.
  static std::wstring ReplaceIdentifier(const std::wstring& text, const std::wstring& oldText,
                                        const std::wstring& newText);

 private:
  std::wstring _GenListCode();
  // The text a leaf writes into the C source (before its name comment).
  std::wstring _LeafCodeText() const;
  // One value per member of the struct below `value` (members of struct,
  // array, basic, enum or union type).
  static bool _FillStructMembers(CXSettingNode* value, _VKT_FILE_CONTEXT* context, CXSettingNode* structNode);

  std::wstring m_name, m_dim, m_display, m_inputModule, m_inputParam;
  bool m_visible = false;
  std::wstring m_value, m_defClient, m_cusClient, m_ref, m_defRef, m_cusRef;
  std::uint32_t m_declarator = 0;
};
