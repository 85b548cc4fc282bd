// A small family of node classes for the tests of the node base, the tree,
// the category and the item: one class for every kind, reading and writing
// the few attributes the tree uses, so those tests do not depend on the
// real node kinds.
//
// Records: a declarator takes _VKT_SETTING_DECLARATOR_NODEVALUE (type, name,
// comment), a value VKT_SETTING_VALUE_DATA (its texts by mode), an array
// value a zero-terminated WCHAR text; every other kind takes a TestRecord.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "libcommon/xmldom.h"
#include "model/setting/xsettingnode.h"
#include "platform/text.h"

namespace setting_test {

// name -> value; an empty value removes the attribute.
struct TestRecord {
  std::map<std::wstring, std::wstring> attributes;
};

// The kinds whose LoadAttributes ran, in call order, over all test nodes.
inline std::vector<std::int32_t>& attributeReads() {
  static std::vector<std::int32_t> kinds;
  return kinds;
}

// The attributes each kind reads and writes, in writing order.
inline std::vector<std::wstring> attributesOf(std::int32_t kind) {
  switch (kind) {
    case VKT_SETTING_NODE_FILE: return {L"filename", L"path"};
    case VKT_SETTING_NODE_INCLUDE: return {L"file"};
    case VKT_SETTING_NODE_DEFINE: return {L"id", L"token_string"};
    case VKT_SETTING_NODE_IFDEF:
    case VKT_SETTING_NODE_IFNDEF: return {L"macro"};
    case VKT_SETTING_NODE_TYPEDEF: return {L"type", L"declarator"};
    case VKT_SETTING_NODE_STRUCT: return {L"declarator", L"mapping_idstart"};
    case VKT_SETTING_NODE_ENUM:
    case VKT_SETTING_NODE_UNION: return {L"declarator"};
    case VKT_SETTING_NODE_INITIALIZER: return {L"type", L"name", L"mapping_name"};
    case VKT_SETTING_NODE_TEXT: return {L"name"};
    case VKT_SETTING_NODE_DECLARATOR: return {L"type", L"name", L"comment", L"array"};
    case VKT_SETTING_NODE_VALUE: return {L"name", L"value", L"def_client", L"cus_client"};
    case VKT_SETTING_NODE_ARRAYVALUE: return {L"value"};
    default: return {};
  }
}

class TestNode : public CXSettingNode {
 public:
  TestNode(std::int32_t kind, CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
      : CXSettingNode(kind, parent, context) {}

  std::map<std::wstring, std::wstring> attributes;

  std::wstring Get(const std::wstring& name) const {
    auto it = attributes.find(name);
    return it == attributes.end() ? std::wstring() : it->second;
  }
  void Put(const std::wstring& name, const std::wstring& value) {
    if (value.empty())
      attributes.erase(name);
    else
      attributes[name] = value;
  }

  std::wstring GetDisplayName() const override {
    switch (GetType()) {
      case VKT_SETTING_NODE_ROOT: return L"Settings";
      case VKT_SETTING_NODE_FILE: return Get(L"filename");
      case VKT_SETTING_NODE_ARRAY: return L"array";
      case VKT_SETTING_NODE_IFDEF:
      case VKT_SETTING_NODE_IFNDEF: return Get(L"macro");
      default: return GetText(Text::kName);
    }
  }
  std::wstring GenCode(bool) override { return L"/* " + GetDisplayName() + L" */"; }
  int GetDataSize() const override { return static_cast<int>(sizeof(TestRecord)); }

  bool GetData(void* record) override {
    if (!record) return false;
    if (GetType() == VKT_SETTING_NODE_VALUE) {
      auto* data = static_cast<VKT_SETTING_VALUE_DATA*>(record);
      plat::copyToField(data->name, 260, Get(L"name"));
      plat::copyToField(data->value, 1024, Get(modeAttribute(data->mode)));
      return true;
    }
    if (GetType() == VKT_SETTING_NODE_DECLARATOR || GetType() == VKT_SETTING_NODE_ARRAYVALUE) return false;
    static_cast<TestRecord*>(record)->attributes = attributes;
    return true;
  }

  bool SetData(const void* record) override {
    if (!record) return GetType() == VKT_SETTING_NODE_ARRAY || GetType() == VKT_SETTING_NODE_ROOT;
    switch (GetType()) {
      case VKT_SETTING_NODE_DECLARATOR: {
        const auto* data = static_cast<const _VKT_SETTING_DECLARATOR_NODEVALUE*>(record);
        Put(L"type", plat::fromField(data->type, 260));
        Put(L"name", plat::fromField(data->name, 260));
        Put(L"comment", plat::fromField(data->comment, 256));
        Put(L"array", data->isArray ? L"true" : L"");
        return true;
      }
      case VKT_SETTING_NODE_VALUE: {
        const auto* data = static_cast<const VKT_SETTING_VALUE_DATA*>(record);
        Put(modeAttribute(data->mode), plat::fromField(data->value, 1024));
        return true;
      }
      case VKT_SETTING_NODE_ARRAYVALUE:
        Put(L"value", plat::fromField(static_cast<const WCHAR*>(record), 1024));
        return true;
      default:
        attributes = static_cast<const TestRecord*>(record)->attributes;
        return true;
    }
  }

  bool Save(std::string& text, int level) override {
    if (GetType() == VKT_SETTING_NODE_ROOT) return SaveChildren(text, level);
    std::string attributeText;
    for (const std::wstring& name : attributesOf(GetType())) {
      auto it = attributes.find(name);
      if (it != attributes.end()) attributeText += Attribute(plat::toUtf8(name), it->second);
    }
    bool container = false;
    for (std::int32_t kind = 0; kind < VKT_SETTING_NODE_KINDS; ++kind) container |= IsChildAllowed(kind);
    return SaveElement(text, level, attributeText, container);
  }

  bool LoadAttributes(XmlNode* element) override {
    attributeReads().push_back(GetType());
    for (const std::wstring& name : attributesOf(GetType())) {
      std::wstring value;
      if (XmlDom_getAttribute(element, name, value)) attributes[name] = value;
    }
    return true;
  }

  std::wstring GetText(Text which) const override {
    const std::int32_t kind = GetType();
    switch (which) {
      case Text::kName:
        if (kind == VKT_SETTING_NODE_DEFINE) return Get(L"id");
        if (kind >= VKT_SETTING_NODE_TYPEDEF && kind <= VKT_SETTING_NODE_UNION) return Get(L"declarator");
        return Get(L"name");
      case Text::kType: return Get(L"type");
      case Text::kComment: return Get(L"comment");
      case Text::kValue: return Get(L"value");
      case Text::kMappingIdStart: return Get(L"mapping_idstart");
      case Text::kMappingName: return Get(L"mapping_name");
    }
    return {};
  }
  bool SetText(Text which, const std::wstring& text) override {
    if (which != Text::kType) return false;
    Put(L"type", text);
    return true;
  }

  bool IsArray() const override { return Get(L"array") == L"true"; }
  int GetArrayDimensionCount() const override {
    return GetChildCount() > 0 && GetChild(0)->GetType() == VKT_SETTING_NODE_ARRAY
               ? static_cast<int>(GetChild(0)->GetChildCount())
               : 0;
  }
  std::wstring GetArrayDimension(int index) const override {
    if (index < 0 || index >= GetArrayDimensionCount()) return {};
    return static_cast<const TestNode*>(GetChild(0)->GetChild(static_cast<std::size_t>(index)))->Get(L"value");
  }

  // File nodes record the writes and backup deletions asked of them.
  static std::vector<std::wstring>& writes() {
    static std::vector<std::wstring> list;
    return list;
  }
  bool WriteFile(_VKT_BUILD_CONTEXT*, bool wpb) override {
    if (GetType() != VKT_SETTING_NODE_FILE) return false;
    writes().push_back(GetDisplayName() + (wpb ? L" wpb" : L""));
    return Get(L"path") != L"fail";
  }
  bool DeleteBackup(_VKT_BUILD_CONTEXT*) override { return GetType() == VKT_SETTING_NODE_FILE; }

 private:
  static std::wstring modeAttribute(std::uint32_t mode) {
    return mode == VKT_SETTING_MODE_DEFAULT ? L"def_client" : mode == VKT_SETTING_MODE_CUSTOMER ? L"cus_client" : L"value";
  }
};

template <std::int32_t Kind>
CXSettingNode* makeTestNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context) {
  return new TestNode(Kind, parent, context);
}

// Puts the process-wide kind table back as it was when the guard was made.
// Every fixture that installs classes of its own holds one, so the next test
// (in any order, in the same process) finds the product's classes.
class KindTableGuard {
 public:
  KindTableGuard() {
    for (std::int32_t kind = 0; kind < VKT_SETTING_NODE_KINDS; ++kind) saved_[kind] = CXSettingNode::KindCreator(kind);
  }
  ~KindTableGuard() {
    for (std::int32_t kind = 0; kind < VKT_SETTING_NODE_KINDS; ++kind) CXSettingNode::SetKindCreator(kind, saved_[kind]);
  }
  KindTableGuard(const KindTableGuard&) = delete;
  KindTableGuard& operator=(const KindTableGuard&) = delete;

 private:
  CXSettingNode::KindTable saved_{};
};

// Installs the test classes for every kind but the basic type (hold a
// KindTableGuard for as long as they are in).
inline void installTestKinds() {
  CXSettingNode::InitTypeMaps();
  CXSettingNode::SetKindCreator(0, &makeTestNode<0>);
  CXSettingNode::SetKindCreator(2, &makeTestNode<2>);
  CXSettingNode::SetKindCreator(3, &makeTestNode<3>);
  CXSettingNode::SetKindCreator(4, &makeTestNode<4>);
  CXSettingNode::SetKindCreator(5, &makeTestNode<5>);
  CXSettingNode::SetKindCreator(6, &makeTestNode<6>);
  CXSettingNode::SetKindCreator(7, &makeTestNode<7>);
  CXSettingNode::SetKindCreator(8, &makeTestNode<8>);
  CXSettingNode::SetKindCreator(9, &makeTestNode<9>);
  CXSettingNode::SetKindCreator(10, &makeTestNode<10>);
  CXSettingNode::SetKindCreator(11, &makeTestNode<11>);
  CXSettingNode::SetKindCreator(12, &makeTestNode<12>);
  CXSettingNode::SetKindCreator(13, &makeTestNode<13>);
  CXSettingNode::SetKindCreator(14, &makeTestNode<14>);
  CXSettingNode::SetKindCreator(15, &makeTestNode<15>);
  CXSettingNode::SetKindCreator(16, &makeTestNode<16>);
  CXSettingNode::SetKindCreator(17, &makeTestNode<17>);
  CXSettingNode::SetKindCreator(18, &makeTestNode<18>);
}

inline TestNode* asTest(CXSettingNode* node) { return static_cast<TestNode*>(node); }

// A loaded XML document for a node list; released with the holder.
struct XmlText {
  XmlDoc* doc = nullptr;
  XmlNode* top = nullptr;
  explicit XmlText(const std::string& text) {
    doc = XmlDom_loadMemory(text, 1, nullptr);
    if (doc) XmlDom_selectNode(reinterpret_cast<XmlNode*>(doc), L"/node_list", &top);
  }
  ~XmlText() {
    XmlDom_releaseNode(&top);
    XmlDom_releaseDoc(&doc);
  }
};

}  // namespace setting_test
