/*
 * Turns one declared name into C text, a fixed record and an XML element, and reads it back from
 * the last two. GetData, SetData and LoadAttributes let the base class move the texts of the shape
 * first, then add the flags, input module and child nodes that the shape can't describe. Two tests
 * steer the paths: a type text of "enum" makes the node a constant whose value sits in its first
 * child, and the array flag makes the first child the list of dimensions. The element form depends
 * instead on the owner found by climbing the tree.
 */
#include "model/setting/xsettingdeclaratornode.h"

#include <memory>

#include "model/core/comm_compile.h"
#include "model/setting/xsettingnode_kind.h"
#include "platform/text.h"

CXSettingDeclaratorNode::CXSettingDeclaratorNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingFieldNode(VKT_SETTING_NODE_DECLARATOR, _Shape(), parent, context) {}

// Climbs from the parent and steps over block kinds, so a constant two conditional blocks deep in
// an enum still yields the enum's kind.
std::int32_t CXSettingDeclaratorNode::_OwnerKind() const {
  for (const CXSettingNode* node = GetParent(); node; node = node->GetParent())
    if (!XSettingIsBlockKind(node->GetType())) return node->GetType();
  return -1;
}

std::wstring CXSettingDeclaratorNode::GetDisplayName() const {
  if (IsEnumConstant()) return m_name;
  if (m_array && GetChildCount() > 0) return m_name + GetChild(0)->GenCode(false);
  return m_type + L" " + m_name;
}

std::wstring CXSettingDeclaratorNode::GenCode(bool flag) {
  if (IsEnumConstant()) {
    // The comment is wrapped once here because both the bare constant and each valued form below
    // end with it.
    const std::wstring comment = m_comment.empty() ? std::wstring() : L"/*" + m_comment + L"*/";
    if (GetChildCount() == 0) return m_name + comment;
    std::wstring code;
    for (std::size_t i = 0; i < GetChildCount(); ++i) {
      const std::wstring value = GetChild(i)->GenCode(flag);
      code += m_name + (value.empty() ? std::wstring() : L"=" + value) + comment;
    }
    return code;
  }
  std::wstring code;
  if (m_static) code += L"static ";
  if (m_const) code += L"const ";
  // Arrays return from this branch, so the macro flag has no effect on them; the dimension text
  // comes from the first child.
  if (m_array) {
    code += m_type + L" " + (m_pointer ? L"*" : L"") + m_name;
    if (GetChildCount() > 0) code += GetChild(0)->GenCode(flag);
    return code;
  }
  // A macro drops only its type: the separating space stays, so a macro named M without other
  // flags gives " M".
  return code + (m_macro ? std::wstring() : m_type) + L" " + (m_pointer ? L"*" : L"") + m_name;
}

// A false result can come after the texts and flags were copied, so the record may then be partly
// filled.
bool CXSettingDeclaratorNode::GetData(void* record) {
  if (!CXSettingFieldNode::GetData(record)) return false;
  auto* data = static_cast<_VKT_SETTING_DECLARATOR_NODEVALUE*>(record);
  data->isStatic = m_static ? 1 : 0;
  data->isConst = m_const ? 1 : 0;
  data->isMacro = m_macro ? 1 : 0;
  data->isPointer = m_pointer ? 1 : 0;
  data->isArray = m_array ? 1 : 0;
  data->inputModule = InputModuleToKind(m_inputModule);
  // Cleared before the kind is looked at, so a reused record keeps no value or dimensions from an
  // earlier node.
  plat::copyToField(data->enumValue, 260, L"");
  plat::copyToField(data->dimension1, 260, L"");
  plat::copyToField(data->dimension2, 260, L"");
  if (IsEnumConstant()) {
    if (GetChildCount() == 0 || GetChild(0)->GetType() != VKT_SETTING_NODE_VALUE) return false;
    plat::copyToField(data->enumValue, 260, GetChild(0)->GetText(Text::kValue));
  }
  if (m_array) {
    if (GetChildCount() == 0) return false;
    const CXSettingNode* dims = GetChild(0);
    // The sizes are passed on as display texts, not numbers; an array with one dimension leaves
    // dimension2 empty.
    if (dims->GetChildCount() > 0) plat::copyToField(data->dimension1, 260, dims->GetChild(0)->GetDisplayName());
    if (dims->GetChildCount() > 1) plat::copyToField(data->dimension2, 260, dims->GetChild(1)->GetDisplayName());
  }
  return true;
}

bool CXSettingDeclaratorNode::SetData(const void* record) {
  if (!CXSettingFieldNode::SetData(record)) return false;
  const auto* data = static_cast<const _VKT_SETTING_DECLARATOR_NODEVALUE*>(record);
  // Runs after the base has taken the record's texts, so this test and the name passed on below
  // use the node's state after that copy.
  if (IsEnumConstant() && GetChildCount() > 0 && GetChild(0)->GetType() == VKT_SETTING_NODE_VALUE) {
    auto value = std::make_unique<VKT_SETTING_VALUE_DATA>();
    *value = {};
    plat::copyToField(value->name, 260, m_name);
    plat::copyToField(value->value, 1024, plat::fromField(data->enumValue, 260));
    plat::copyToField(value->display, 256, plat::fromField(data->comment, 256));
    // The value child gets the kind number itself, while this node keeps the module text converted
    // from the same number.
    value->valueKind = data->inputModule;
    value->visible = 1;
    value->mode = VKT_SETTING_MODE_VALUE;
    GetChild(0)->SetData(value.get());
  }
  m_inputModule = InputKindToModule(data->inputModule);
  m_array = data->isArray != 0;
  m_const = data->isConst != 0;
  m_macro = data->isMacro != 0;
  m_pointer = data->isPointer != 0;
  m_static = data->isStatic != 0;
  if (m_array) {
    // The flags are already stored when this fails; an array flag set on a node without children
    // stays set.
    if (GetChildCount() == 0) return false;
    // Each dimension node receives the plain text field as its record, unlike the value child
    // above, which receives a whole struct.
    CXSettingNode* dims = GetChild(0);
    // Dimension nodes are neither added nor removed here.
    if (dims->GetChildCount() > 0) dims->GetChild(0)->SetData(data->dimension1);
    if (dims->GetChildCount() > 1) dims->GetChild(1)->SetData(data->dimension2);
  }
  return true;
}

// Returns false and leaves the text untouched when the nearest owner is no file, struct, union or
// enum.
bool CXSettingDeclaratorNode::Save(std::string& text, int level) {
  const std::int32_t owner = _OwnerKind();
  std::string attributes = _Attributes(0, kHeadFields);
  if (owner == VKT_SETTING_NODE_ENUM) {
    // The range [5, 6) picks the comment alone, so input texts, limits and flags don't reach an
    // enum member's element.
    attributes += _Attributes(kCommentField, kCommentField + 1);
    return SaveElement(text, level, attributes, true);
  }
  if (owner != VKT_SETTING_NODE_FILE && owner != VKT_SETTING_NODE_STRUCT && owner != VKT_SETTING_NODE_UNION)
    return false;
  // Flags are written only when set, and between the head fields and the rest, to keep the
  // attribute order of the member form.
  if (m_const) attributes += Attribute("const", L"true");
  if (m_static) attributes += Attribute("static", L"true");
  if (m_pointer) attributes += Attribute("pointer", L"true");
  if (m_array) attributes += Attribute("array", L"true");
  if (m_macro) attributes += Attribute("macro", L"true");
  attributes += _Attributes(kHeadFields);
  // Values below a plain declarator are kept too: they were lost on reload.
  return SaveElement(text, level, attributes, m_array || GetChildCount() > 0);
}

bool CXSettingDeclaratorNode::LoadAttributes(XmlNode* element) {
  if (!CXSettingFieldNode::LoadAttributes(element)) return false;
  m_static = ReadFlag(element, L"static");
  m_const = ReadFlag(element, L"const");
  m_pointer = ReadFlag(element, L"pointer");
  m_array = ReadFlag(element, L"array");
  m_macro = ReadFlag(element, L"macro");
  return true;
}

int CXSettingDeclaratorNode::GetArrayDimensionCount() const {
  if (!m_array || GetChildCount() == 0) return -1;
  const CXSettingNode* first = GetChild(0);
  return first->GetType() == VKT_SETTING_NODE_ARRAY ? static_cast<int>(first->GetChildCount()) : 0;
}

// Searches for the first array child, where GetArrayDimensionCount looks at the first child only.
// With two dimensions, indexes 0 and 1 answer and -1 or 2 give an empty text, the same as having
// no array child.
std::wstring CXSettingDeclaratorNode::GetArrayDimension(int index) const {
  for (std::size_t i = 0; i < GetChildCount(); ++i) {
    const CXSettingNode* child = GetChild(i);
    if (child->GetType() != VKT_SETTING_NODE_ARRAY) continue;
    if (index < 0 || static_cast<std::size_t>(index) >= child->GetChildCount()) return {};
    return child->GetChild(static_cast<std::size_t>(index))->GetDisplayName();
  }
  return {};
}

int CXSettingDeclaratorNode::GetCompileOptions(std::vector<std::wstring>& options) const {
  options.clear();
  // Up to 1024 UTF-16 units are split; a longer text leaves the list empty and the result 0.
  if (plat::utf16Length(m_co) < 1025) commSplitCompileOptionText(m_co, options);
  return static_cast<int>(options.size());
}

std::wstring CXSettingDeclaratorNode::GetCompileCondition() const { return CompileCondition(m_co); }
