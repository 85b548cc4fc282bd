/*
 * Moves a node's texts between its members, a binary record and XML attributes by walking one
 * table of fields. Each operation loops over the same shape and skips the fields that take no part
 * in it: zero units keep a field out of the record, a null attribute keeps it out of the element.
 * A new text therefore needs a table row rather than code here.
 */
#include "model/setting/xsettingfieldnode.h"

#include "model/core/xml_holders.h"
#include "platform/text.h"

namespace {

// The offset counts bytes from the start of the record, hence the step through char before the
// cast to wide units.
WCHAR* wideFieldOf(void* record, const CXSettingFieldNode::Field& field) {
  return reinterpret_cast<WCHAR*>(static_cast<char*>(record) + field.offset);
}

const WCHAR* wideFieldOf(const void* record, const CXSettingFieldNode::Field& field) {
  return reinterpret_cast<const WCHAR*>(static_cast<const char*>(record) + field.offset);
}

}  // namespace

// The shape is kept by reference, so it must outlive the node.
CXSettingFieldNode::CXSettingFieldNode(std::int32_t kind, const Shape& shape, CXSettingNode* parent,
                                       _VKT_FILE_CONTEXT* context)
    : CXSettingNode(kind, parent, context), m_shape(shape) {}

bool CXSettingFieldNode::GetData(void* record) {
  if (!record) return false;
  for (std::size_t i = 0; i < m_shape.count; ++i) {
    const Field& field = m_shape.fields[i];
    if (field.units > 0) plat::copyToField(wideFieldOf(record, field), field.units, this->*field.member);
  }
  return true;
}

bool CXSettingFieldNode::SetData(const void* record) {
  if (!record) return false;
  for (std::size_t i = 0; i < m_shape.count; ++i) {
    const Field& field = m_shape.fields[i];
    if (field.units > 0) this->*field.member = plat::fromField(wideFieldOf(record, field), field.units);
  }
  return true;
}

int CXSettingFieldNode::GetDataSize() const { return m_shape.recordSize; }

std::string CXSettingFieldNode::_Attributes(std::size_t first, std::size_t last) const {
  std::string attributes;
  // The second bound lets callers omit the end: the default is the largest size_t, and the loop
  // then stops at the field count.
  for (std::size_t i = first; i < last && i < m_shape.count; ++i) {
    const Field& field = m_shape.fields[i];
    const std::wstring& value = this->*field.member;
    if (!field.attribute || (field.rule == Rule::kIfSet && value.empty())) continue;
    // Attribute names are ASCII.
    const std::wstring_view wide(field.attribute);
    attributes += Attribute(std::string(wide.begin(), wide.end()), value, field.fullEscape);
  }
  return attributes;
}

bool CXSettingFieldNode::Save(std::string& text, int level) {
  return SaveElement(text, level, _Attributes(0), m_shape.container);
}

// Fields loaded before a missing required one keep their new values when this returns false.
bool CXSettingFieldNode::LoadAttributes(XmlNode* element) {
  for (std::size_t i = 0; i < m_shape.count; ++i) {
    const Field& field = m_shape.fields[i];
    if (!field.attribute) continue;
    std::wstring& value = this->*field.member;
    if (ReadAttribute(element, field.attribute, value)) continue;
    if (field.rule == Rule::kRequired) {
      LoadFault() = XLacksAttribute(element, L"node", {field.attribute});
      return false;
    }
    // Without a fallback the member isn't assigned here.
    if (field.fallback) value = field.fallback;
  }
  return true;
}

std::wstring CXSettingFieldNode::GetText(Text which) const {
  for (std::size_t i = 0; i < m_shape.count; ++i)
    if (m_shape.fields[i].text == which) return this->*m_shape.fields[i].member;
  return {};
}

bool CXSettingFieldNode::SetText(Text which, const std::wstring& text) {
  for (std::size_t i = 0; i < m_shape.count; ++i) {
    const Field& field = m_shape.fields[i];
    // A field that matches but can't be renamed is passed over, and the search goes on to a later
    // field with the same text role.
    if (field.text != which || !field.renamable) continue;
    this->*field.member = text;
    return true;
  }
  return false;
}
