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

  std::wstring m_name, m_dim, m_display, m_inputModule, m_inputParam;
  bool m_visible = false;
  std::wstring m_value, m_defClient, m_cusClient, m_ref, m_defRef, m_cusRef;
  std::uint32_t m_declarator = 0;
};
