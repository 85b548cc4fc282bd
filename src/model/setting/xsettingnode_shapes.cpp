// The shapes of the field nodes, side by side: for every text of a node
// kind, its member, its attribute (in the element's order), its field in the
// kind's record and the node text it answers (CXSettingFieldNode).
#include "model/setting/xsettingblocknode.h"
#include "model/setting/xsettingdeclaratornode.h"
#include "model/setting/xsettingdefinenode.h"
#include "model/setting/xsettingenumnode.h"
#include "model/setting/xsettingincludenode.h"
#include "model/setting/xsettinginitializernode.h"
#include "model/setting/xsettingstructnode.h"
#include "model/setting/xsettingtypedefnode.h"
#include "model/setting/xsettingunionnode.h"

// Describes node classes as constant data instead of code: each _Shape function returns a table
// with one entry per text, tying a class member to its XML attribute, its place in the kind's
// record and the node text it answers. The Record alias feeds both the offsets and the size, so
// the two describe the same struct. Entry order is the order of the attributes in the element, so
// moving an entry changes saved files. The tables are static because the functions return
// references to them.
const CXSettingFieldNode::Shape& CXSettingDefineNode::_Shape() {
  using Self = CXSettingDefineNode;
  using Record = _VKT_SETTING_DEFINE_NODEVALUE;
  // Self::m_id is the define's own text and hides the numeric node id of the same name in
  // CXSettingNode. Designated initializers must follow the order in which Field declares its
  // members, and those left out take their defaults. With fullEscape, a token string 'A' is saved
  // as &apos;A&apos;, while an apostrophe in the format stays plain.
  static constexpr Field kFields[] = {
      {.member = Member(&Self::m_id), .attribute = L"id", .rule = Rule::kRequired,
       .offset = offsetof(Record, id), .units = 260, .text = Text::kName},
      {.member = Member(&Self::m_token), .attribute = L"token_string", .rule = Rule::kIfSet,
       .offset = offsetof(Record, tokenString), .units = 1024, .text = Text::kValue, .fullEscape = true},
      {.member = Member(&Self::m_format), .attribute = L"token_format", .rule = Rule::kIfSet,
       .offset = offsetof(Record, tokenFormat), .units = 32},
  };
  static constexpr Shape kShape{sizeof(Record), false, kFields};
  return kShape;
}

const CXSettingFieldNode::Shape& CXSettingTypedefNode::_Shape() {
  using Self = CXSettingTypedefNode;
  using Record = _VKT_SETTING_TYPEDEF_NODEVALUE;
  // DeclaratorField and DisplayField are templates on the record because the same text can sit at
  // a different offset in each kind's struct. The offset follows a change of the record's layout
  // by itself; units is a literal and changes only by hand.
  static constexpr Field kFields[] = {
      {.member = Member(&Self::m_type), .attribute = L"type", .rule = Rule::kRequired,
       .offset = offsetof(Record, type), .units = 260, .text = Text::kType, .renamable = true},
      DeclaratorField<Record>(),
      DisplayField<Record>(),
  };
  static constexpr Shape kShape{sizeof(Record), false, kFields};
  return kShape;
}

const CXSettingFieldNode::Shape& CXSettingStructNode::_Shape() {
  using Self = CXSettingStructNode;
  using Record = _VKT_SETTING_STRUCT_NODEVALUE;
  // The tag is required but answers no node text: a struct's kName is its declarator, so a lookup
  // by name does not see the tag. The compile options are escaped in full, as the declarator's
  // are, so both write an apostrophe the same way.
  static constexpr Field kFields[] = {
      {.member = Member(&Self::m_tag), .attribute = L"tag", .rule = Rule::kRequired,
       .offset = offsetof(Record, tag), .units = 260},
      DeclaratorField<Record>(),
      DisplayField<Record>(),
      {.member = Member(&Self::m_mappingIdStart), .attribute = L"mapping_idstart",
       .offset = offsetof(Record, mappingIdStart), .units = 256, .text = Text::kMappingIdStart},
      {.member = Member(&Self::m_co), .attribute = L"co", .rule = Rule::kIfSet,
       .offset = offsetof(Record, compileOptions), .units = 1024, .fullEscape = true},
  };
  static constexpr Shape kShape{sizeof(Record), true, kFields};
  return kShape;
}

const CXSettingFieldNode::Shape& CXSettingEnumNode::_Shape() {
  using Self = CXSettingEnumNode;
  using Record = _VKT_SETTING_ENUM_NODEVALUE;
  // The storage type stands between the two shared fields, which sets its place among the saved
  // attributes. It is not marked required and has the fallback u8. It answers kType as a typedef's
  // type does, but without the renamable mark.
  static constexpr Field kFields[] = {
      {.member = Member(&Self::m_tag), .attribute = L"tag", .rule = Rule::kRequired,
       .offset = offsetof(Record, tag), .units = 260},
      DeclaratorField<Record>(),
      {.member = Member(&Self::m_type), .attribute = L"type", .offset = offsetof(Record, storageType),
       .units = 260, .text = Text::kType, .fallback = L"u8"},
      DisplayField<Record>(),
  };
  static constexpr Shape kShape{sizeof(Record), true, kFields};
  return kShape;
}

// A union adds no text of its own to the two shared fields, so it has no tag entry and needs no
// Self alias.
const CXSettingFieldNode::Shape& CXSettingUnionNode::_Shape() {
  using Record = _VKT_SETTING_UNION_NODEVALUE;
  static constexpr Field kFields[] = {
      DeclaratorField<Record>(),
      DisplayField<Record>(),
  };
  static constexpr Shape kShape{sizeof(Record), true, kFields};
  return kShape;
}

const CXSettingFieldNode::Shape& CXSettingIncludeNode::_Shape() {
  using Self = CXSettingIncludeNode;
  using Record = _VKT_SETTING_INCLUDE_NODEVALUE;
  static constexpr Field kFields[] = {
      {.member = Member(&Self::m_file), .attribute = L"file", .rule = Rule::kRequired,
       .offset = offsetof(Record, file), .units = 512},
  };
  static constexpr Shape kShape{sizeof(Record), false, kFields};
  return kShape;
}

// The block class keeps its condition in the #ifdef record. The condition answers kName, so code
// that reads names from nodes of mixed kinds gets the condition text from a block and has to check
// the kind first.
const CXSettingFieldNode::Shape& CXSettingBlockNode::_Shape() {
  using Self = CXSettingBlockNode;
  using Record = _VKT_SETTING_IFDEF_NODEVALUE;
  static constexpr Field kFields[] = {
      {.member = Member(&Self::m_def), .attribute = L"def", .rule = Rule::kRequired,
       .offset = offsetof(Record, def), .units = 1024, .text = Text::kName},
  };
  static constexpr Shape kShape{sizeof(Record), true, kFields};
  return kShape;
}

const CXSettingFieldNode::Shape& CXSettingDeclaratorNode::_Shape() {
  using Self = CXSettingDeclaratorNode;
  using Record = _VKT_SETTING_DECLARATOR_NODEVALUE;
  // The position of an entry matters beyond the order of the attributes here, because
  // kCommentField is an index into this table.
  static constexpr Field kFields[] = {
      {.member = Member(&Self::m_type), .attribute = L"type", .rule = Rule::kRequired,
       .offset = offsetof(Record, type), .units = 260, .text = Text::kType, .renamable = true},
      {.member = Member(&Self::m_name), .attribute = L"name", .rule = Rule::kRequired,
       .offset = offsetof(Record, name), .units = 260, .text = Text::kName},
      // The record carries the input module as its kind (GetData).
      {.member = Member(&Self::m_inputModule), .attribute = L"input_module", .rule = Rule::kIfSet},
      {.member = Member(&Self::m_inputParam), .attribute = L"input_param", .rule = Rule::kIfSet,
       .offset = offsetof(Record, inputParam), .units = 260},
      {.member = Member(&Self::m_groupId), .attribute = L"groupid", .rule = Rule::kIfSet,
       .offset = offsetof(Record, groupId), .units = 260},
      {.member = Member(&Self::m_comment), .attribute = L"comment", .rule = Rule::kIfSet,
       .offset = offsetof(Record, comment), .units = 256, .text = Text::kComment, .fullEscape = true},
      {.member = Member(&Self::m_min), .attribute = L"min", .rule = Rule::kIfSet,
       .offset = offsetof(Record, minimum), .units = 32},
      {.member = Member(&Self::m_max), .attribute = L"max", .rule = Rule::kIfSet,
       .offset = offsetof(Record, maximum), .units = 32},
      {.member = Member(&Self::m_mappingId), .attribute = L"mappingid", .rule = Rule::kIfSet,
       .offset = offsetof(Record, mappingId), .units = 260},
      {.member = Member(&Self::m_co), .attribute = L"co", .rule = Rule::kIfSet,
       .offset = offsetof(Record, compileOptions), .units = 1024, .fullEscape = true},
  };
  // Stops the build when kCommentField no longer points at the comment. Counting from 0, the
  // entries run type, name, input_module, input_param, groupid, comment, so the index must be 5; a
  // new entry placed before the comment makes it 6.
  static_assert(kFields[kCommentField].text == Text::kComment);
  static constexpr Shape kShape{sizeof(Record), false, kFields};
  return kShape;
}

const CXSettingFieldNode::Shape& CXSettingInitializerNode::_Shape() {
  using Self = CXSettingInitializerNode;
  using Record = VKT_SETTING_INITIALIZER_DATA;
  // An entry may have only one side of the pairing. The mapping path and file have an attribute
  // but no offset, so a plain copy by offset cannot fill them from the record. The wpb file has an
  // offset but no attribute, so a node loaded from its element gets no value for it there.
  static constexpr Field kFields[] = {
      {.member = Member(&Self::m_type), .attribute = L"type", .rule = Rule::kRequired,
       .offset = offsetof(Record, type), .units = 260, .text = Text::kType, .renamable = true},
      {.member = Member(&Self::m_name), .attribute = L"name", .rule = Rule::kRequired,
       .offset = offsetof(Record, name), .units = 260, .text = Text::kName},
      {.member = Member(&Self::m_mappingType), .attribute = L"mapping_type",
       .offset = offsetof(Record, mappingType), .units = 260},
      {.member = Member(&Self::m_mappingName), .attribute = L"mapping_name",
       .offset = offsetof(Record, mappingName), .units = 260, .text = Text::kMappingName},
      {.member = Member(&Self::m_mappingMacro), .attribute = L"mapping_macro",
       .offset = offsetof(Record, mappingMacro), .units = 260},
      // The record carries the mapping header as one full path (GetData).
      {.member = Member(&Self::m_mappingPath), .attribute = L"mapping_path"},
      {.member = Member(&Self::m_mappingFile), .attribute = L"mapping_file"},
      {.member = Member(&Self::m_mappingStart), .attribute = L"mapping_start",
       .offset = offsetof(Record, mappingStart), .units = 260},
      {.member = Member(&Self::m_mappingEnd), .attribute = L"mapping_end",
       .offset = offsetof(Record, mappingEnd), .units = 260},
      // The settings-package file travels in the record only.
      {.member = Member(&Self::m_wpbFile), .offset = offsetof(Record, wpbFile), .units = 512},
  };
  static constexpr Shape kShape{sizeof(Record), true, kFields};
  return kShape;
}
