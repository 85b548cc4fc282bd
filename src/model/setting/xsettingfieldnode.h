// CXSettingFieldNode: a setting node whose data is a row of texts, each kept
// in a member, copied to and from a wide field of the node's record, and
// written to and read from an attribute of its element. The node classes
// describe their texts once in a Shape; the record copy, the element's
// attributes, the load and the texts the tree reads all follow from it.
//
// A Shape's fields stand in the order of the element's attributes; the
// required ones come first, since a load stops at the first one missing.
// A class with more than texts (flags, numbers, derived fields) overrides
// the operation and calls this class's for the texts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "model/setting/xsettingnode.h"

class CXSettingFieldNode : public CXSettingNode {
 public:
  // How a text stands in the element.
  enum class Rule {
    kRequired,  // a load fails without it; always written
    kAlways,    // optional, always written
    kIfSet,     // optional, written only when not empty
  };

  struct Field {
    std::wstring CXSettingFieldNode::*member = nullptr;
    // Its attribute; null when the element does not carry it.
    const wchar_t* attribute = nullptr;
    Rule rule = Rule::kAlways;
    // Its wide field in the record: offset and units; 0 units when the
    // record does not carry it.
    std::size_t offset = 0;
    std::size_t units = 0;
    // The text of the node it answers to GetText, and whether SetText may
    // replace it (a type renamed).
    std::optional<Text> text = std::nullopt;
    bool renamable = false;
    // Written with an apostrophe as "&apos;" (see CXSettingNode::Attribute).
    bool fullEscape = false;
    // The text a load gives it when the attribute is missing.
    const wchar_t* fallback = nullptr;
  };

  struct Shape {
    template <std::size_t N>
    constexpr Shape(int size, bool holdsChildren, const Field (&rows)[N])
        : recordSize(size), container(holdsChildren), fields(rows), count(N) {}

    int recordSize;
    // The element holds the children (see SaveElement).
    bool container;
    const Field* fields;
    std::size_t count;
  };

  // The member of a derived class as a field's member.
  template <typename Node>
  static constexpr std::wstring CXSettingFieldNode::*Member(std::wstring Node::*member) {
    return static_cast<std::wstring CXSettingFieldNode::*>(member);
  }

  CXSettingFieldNode(std::int32_t kind, const Shape& shape, CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  // The texts to and from the record; false for a null record.
  bool GetData(void* record) override;
  bool SetData(const void* record) override;
  int GetDataSize() const override;
  // The element with every field's attribute.
  bool Save(std::string& text, int level) override;
  // Every field's attribute; false when a required one is missing.
  bool LoadAttributes(XmlNode* element) override;
  std::wstring GetText(Text which) const override;
  bool SetText(Text which, const std::wstring& text) override;

 protected:
  // The attributes of the fields [first, last) as Save writes them; up to
  // the last field without `last`.
  std::string _Attributes(std::size_t first, std::size_t last = static_cast<std::size_t>(-1)) const;

 private:
  const Shape& m_shape;
};
