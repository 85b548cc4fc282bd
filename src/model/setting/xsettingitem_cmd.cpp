// CXSettingItem: the dispatcher of the item's commands (VKT_CMD_SETTINGITEM_*), the
// element commands of value nodes and the creation of initializers.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "libcommon/comm_text.h"
#include "model/core/vkt_command_words.h"
#include "model/setting/xsettingcate.h"
#include "model/setting/xsettinginitializernode.h"
#include "model/setting/xsettingitem.h"
#include "model/setting/xsettingtree_cmd.h"
#include "model/setting/xsettingvaluenode.h"
#include "model/solution/xitemlistitem.h"
#include "platform/text.h"

using namespace xsetting_cmd;

namespace {

// Width in WCHAR units of one element text, in the reply records as well as in the sender's list.
// Element i of that list starts at unit i * 1024, so element 3 starts at unit 3072.
constexpr std::size_t kElementUnits = 1024;
// The value mode of the element commands, at +4160.
constexpr std::size_t kModeAt = 3616;
// Dimension texts hold fewer than 32 characters.
constexpr std::size_t kDimensionUnits = 31;

// An id at reply +32, header untouched; unsuccessful for 0.
VKT_RESULT answerId(void* reply, std::uint32_t replySize, std::uint32_t id) {
  // A zero id stands for a tree without the node asked for, so the sender gets a failure instead
  // of a number it might look up later.
  return id == 0 ? VKT_ERR_UNSUCCESSFUL : WriteWord(reply, replySize, id);
}

// A value with the element record (value, default and customer text "0").
std::unique_ptr<CXSettingValueNode> elementValue(CXSettingNode* parent, _VKT_FILE_CONTEXT* context,
                                                 const wchar_t* dim = nullptr) {
  // The dimension text tells the levels of an array apart: null for a plain value, "0" for an
  // element of a one-dimensional array, "1" for an element inside a row.
  return CXSettingValueNode::NewValue(parent, context, L"0", nullptr, dim);
}

// A value without value data.
std::unique_ptr<CXSettingValueNode> bareValue(CXSettingNode* parent, _VKT_FILE_CONTEXT* context,
                                              const wchar_t* dim = nullptr) {
  return CXSettingValueNode::NewValue(parent, context, nullptr, nullptr, dim);
}

}  // namespace

// Builds the table that ties an operation to its kind of change and its handler. The rows marked
// kBaseOnly also carry a short phrase that names the change. Rows that call an xsetting_cmd helper
// hand over the raw tree pointer, which is null for an item without a tree; rows that call the
// tree directly test it first. A command that changes the tree must not be entered as kNothing.
XNodeCommands<CXSettingItem> CXSettingItem::Commands() {
  using C = CXSettingItem;
  using Call = XCommandCall;
  // The setting tree is the item's base file, written by its save: every
  // change of it is the base project's.
  static constexpr XNodeCommand<C> kRows[] = {
      {VKT_CMD_CODE(VKT_CMD_SETTINGITEM_CHILD_INFO), XChange::kNothing, &XForwardCommand<C, &C::_getChildNodeInfoCMD>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGITEM_SAVE), XChange::kSave, [](C& c, const Call&) { return c.Save(nullptr); }},
      {VKT_CMD_CODE(VKT_CMD_SETTINGITEM_NODE_INFO), XChange::kNothing, &XForwardCommand<C, &C::_getNodeInfoCMD>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGITEM_ROOT), XChange::kNothing,
       [](C& c, const Call& call) { return xsetting_cmd::GetRoot(c.m_tree.get(), call.reply, call.size); }},
      {VKT_CMD_CODE(VKT_CMD_SETTINGITEM_NODE_DATA), XChange::kNothing,
       [](C& c, const Call& call) {
         return xsetting_cmd::GetNodeData(c.m_tree.get(), *call.request, call.reply, call.size);
       }},
      {VKT_CMD_CODE(VKT_CMD_SETTINGITEM_CHILDREN), XChange::kNothing,
       [](C& c, const Call& call) {
         return xsetting_cmd::GetChildren(c.m_tree.get(), *call.request, call.reply, call.size);
       }},
      {VKT_CMD_CODE(VKT_CMD_SETTINGITEM_NODE_CODE), XChange::kNothing,
       [](C& c, const Call& call) {
         return xsetting_cmd::GetNodeCode(c.m_tree.get(), *call.request, call.reply, call.size);
       }},
      {VKT_CMD_CODE(VKT_CMD_SETTINGITEM_GET_VALUE), XChange::kNothing,
       [](C& c, const Call& call) {
         return xsetting_cmd::GetValue(c.m_tree.get(), *call.request, call.reply, call.size);
       }},
      {VKT_CMD_CODE(VKT_CMD_SETTINGITEM_SET_VALUE), XChange::kBaseOnly,
       [](C& c, const Call& call) { return xsetting_cmd::SetValue(c.m_tree.get(), *call.request); },
       L"change a setting value"},
      {VKT_CMD_CODE(VKT_CMD_SETTINGITEM_ADD_SUB_NODE), XChange::kBaseOnly,
       [](C& c, const Call& call) {
         return xsetting_cmd::AddSubNode(c.m_tree.get(), *call.request, call.reply, call.size);
       },
       L"add a setting node"},
      {VKT_CMD_CODE(VKT_CMD_SETTINGITEM_DELETE_NODE), XChange::kBaseOnly,
       [](C& c, const Call& call) { return xsetting_cmd::DeleteNode(c.m_tree.get(), *call.request); },
       L"delete a setting node"},
      {VKT_CMD_CODE(VKT_CMD_SETTINGITEM_GET_ARRAY), XChange::kNothing, &XForwardCommand<C, &C::_getArrayValue>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGITEM_SET_ARRAY), XChange::kBaseOnly, &XForwardCommand<C, &C::_setArrayValue>,
       L"change a setting value"},
      // Change lists reach the items through their category only.
      {VKT_CMD_CODE(VKT_CMD_SETTINGITEM_SYNC), XChange::kNothing, [](C&, const Call&) { return VKT_ERR_UNSUCCESSFUL; }},
      {VKT_CMD_CODE(VKT_CMD_SETTINGITEM_MAIN_STRUCT), XChange::kNothing,
       [](C& c, const Call& call) {
         return c.m_tree ? answerId(call.reply, call.size, c.m_tree->GetMainStructId()) : VKT_ERR_UNSUCCESSFUL;
       }},
      {VKT_CMD_CODE(VKT_CMD_SETTINGITEM_MAIN_INITIALIZER), XChange::kNothing,
       [](C& c, const Call& call) {
         return c.m_tree ? answerId(call.reply, call.size, c.m_tree->GetMainInitializerId()) : VKT_ERR_UNSUCCESSFUL;
       }},
      {VKT_CMD_CODE(VKT_CMD_SETTINGITEM_HEAD_TEXT), XChange::kNothing,
       [](C& c, const Call& call) {
         return c.m_tree ? answerId(call.reply, call.size, c.m_tree->GetHeadTextId()) : VKT_ERR_UNSUCCESSFUL;
       }},
      {VKT_CMD_CODE(VKT_CMD_SETTINGITEM_TAIL_TEXT), XChange::kNothing,
       [](C& c, const Call& call) {
         return c.m_tree ? answerId(call.reply, call.size, c.m_tree->GetTailTextId()) : VKT_ERR_UNSUCCESSFUL;
       }},
      {VKT_CMD_CODE(VKT_CMD_SETTINGITEM_INIT_VALUE_INFO), XChange::kNothing,
       [](C& c, const Call& call) {
         // Value-initialized, so a field the tree leaves alone reaches the sender as zero and not
         // as stack content.
         _VKT_SETTING_INITVALUEINFO info{};
         if (!c.m_tree || !c.m_tree->GetInitializerValueInfo(ArgWord(*call.request, 0), info))
           return VKT_ERR_UNSUCCESSFUL;
         return WriteRecords(call.reply, call.size, std::vector<_VKT_SETTING_INITVALUEINFO>{info});
       }},
      {VKT_CMD_CODE(VKT_CMD_SETTINGITEM_CREATE_INITIALIZER), XChange::kBaseOnly,
       &XForwardCommand<C, &C::_createInitializerCMD>, L"add an initializer"},
  };
  // The rows have static storage, so a result that refers to them stays valid after the return.
  return kRows;
}

VKT_RESULT CXSettingItem::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  return XDispatch(Commands(), *this, {request, reply, replySize}, L"CXSettingItem::_ExcueteCMD()");
}
std::optional<XCommandInfo> CXSettingItem::CommandChange(std::uint32_t op) const {
  return XCommandChange<CXResBase>(*this, op);
}
std::vector<std::uint32_t> CXSettingItem::CommandOps() const { return XCommandOps<CXResBase>(*this); }

// ----- element values -----------------------------------------------------------------------------

VKT_RESULT CXSettingItem::_getArrayValue(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  // Offsets count in bytes from the start of args, which lies at +544 of the request: 544 + 4 =
  // 548 for the id and 544 + 3616 = 4160 for the mode.
  const std::uint32_t id = ArgWord(*request, 4);
  const std::uint32_t mode = ArgWord(*request, kModeAt);
  // A node that is no value node has no element count to answer.
  const int count = m_tree ? m_tree->GetArrayCount(id) : -1;
  // A count of -1 covers a missing tree too, so the tree can be used without a test below. A count
  // of 0 passes and answers an empty list.
  if (count < 0) return VKT_ERR_UNSUCCESSFUL;
  std::vector<_VKT_STRING_RECORD> records(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Starts empty for each element. The result of GetArrayValue is not looked at, so an element
    // it leaves alone goes out as an empty text and the positions of the others stay right.
    std::wstring text;
    m_tree->GetArrayValue(id, i, text, mode);
    plat::copyToField(records[i].text, kElementUnits, text);
  }
  return WriteRecords(reply, replySize, records);
}

VKT_RESULT CXSettingItem::_setArrayValue(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  const std::uint32_t id = ArgWord(*request, 4);
  const std::uint32_t mode = ArgWord(*request, kModeAt);
  const int elements = m_tree ? m_tree->GetArrayCount(id) : -1;
  // The negative count is tested first because it also stands for a missing tree. The reset comes
  // before the texts are read, so elements beyond the sender's list keep the reset value: with 8
  // elements and 3 texts, 0 to 2 are set and 3 to 7 stay reset.
  if (elements < 0 || !m_tree->ResetArrayValues(id, mode)) return VKT_ERR_UNSUCCESSFUL;
  const WCHAR* texts = nullptr;
  // The request carries the address of the list, not the texts. It is copied bytewise because args
  // gives no alignment for a pointer; the list is read here and stays the sender's.
  std::memcpy(&texts, request->args + 8, sizeof texts);
  // The smaller of both counts wins: 10 texts for 8 elements set 8, and the last two are ignored.
  // A null list sets none, which makes the command a plain reset that succeeds.
  std::size_t count = std::min<std::size_t>(request->argCount, static_cast<std::size_t>(elements));
  if (!texts) count = 0;
  for (std::size_t i = 0; i < count; ++i)
    m_tree->SetArrayValue(id, static_cast<int>(i), plat::fromField(texts + i * kElementUnits, kElementUnits), mode);
  // The reply is optional here. Without one, or with one too small for the header, the values are
  // set all the same and the command succeeds.
  if (reply && replySize >= sizeof(_VKT_CMD_REPLY)) vktReplyHeader(reply)->recordCount = count;
  return VKT_SUCCESS;
}

// ----- creating initializers ------------------------------------------------------------------------

VKT_RESULT CXSettingItem::_createInitializerCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  auto info = std::make_unique<_VKT_SETTING_INITIALIZERINFO>();
  std::memcpy(info.get(), request->args, sizeof *info);
  // The type is looked up in the owning category, not in the item's own tree. An item without a
  // category therefore gets no type and is refused below.
  CXSettingNode* type = m_category ? m_category->GetDataTypeNode(plat::fromField(info->data.type, 260)) : nullptr;
  CXSettingNode* parent = m_tree ? m_tree->GetNode(info->node) : nullptr;
  // A parent that cannot hold an initializer would write a file that no
  // longer loads.
  if (!type || !parent || !parent->IsChildAllowed(VKT_SETTING_NODE_INITIALIZER)) return VKT_ERR_UNSUCCESSFUL;

  // Until the tree has taken the node, this pointer owns it, so a return on the way drops it
  // together with the values already attached to it.
  auto initializer = std::make_unique<CXSettingInitializerNode>(parent, m_parentContext);
  auto data = std::make_unique<VKT_SETTING_INITIALIZER_DATA>();
  // The node's own record is read first and five fields are replaced in it. SetData writes the
  // whole record back, so fields the request does not supply keep what the node had.
  initializer->GetData(data.get());
  std::memcpy(data->type, info->data.type, sizeof data->type);
  std::memcpy(data->name, info->data.name, sizeof data->name);
  std::memcpy(data->mappingType, info->data.mappingType, sizeof data->mappingType);
  std::memcpy(data->mappingName, info->data.mappingName, sizeof data->mappingName);
  std::memcpy(data->mappingMacro, info->data.mappingMacro, sizeof data->mappingMacro);
  initializer->SetData(data.get());

  // The kind of type decides the shape: a basic type, or an enum without children, gets one value
  // "0"; a struct gets one value per member. An enum with children and other kinds are refused
  // before the tree is touched.
  const std::int32_t kind = type->GetType();
  if (kind == VKT_SETTING_NODE_BASICTYPE || (kind == VKT_SETTING_NODE_ENUM && type->GetChildCount() == 0)) {
    initializer->AddChild(elementValue(initializer.get(), m_parentContext).release());
  } else if (kind != VKT_SETTING_NODE_STRUCT || _CreateStructInitializer(initializer.get(), type) != VKT_SUCCESS) {
    return VKT_ERR_UNSUCCESSFUL;
  }
  if (!m_tree->AddNode(initializer.get())) {
    // The parent must let go of the node before the return, because the unique_ptr destroys it
    // there and the parent would keep a dangling pointer.
    parent->ReleaseChild(initializer.get());
    return VKT_ERR_UNSUCCESSFUL;
  }
  // Ownership is given up only after AddNode succeeded; from here on the node belongs to the tree.
  const std::uint32_t id = initializer.release()->GetId();
  WriteBare(reply, replySize, &id, sizeof id);
  return VKT_SUCCESS;
}

VKT_RESULT CXSettingItem::_CreateStructInitializer(CXSettingNode* parent, CXSettingNode* structNode) {
  // Walks the members in declaration order and appends one value for each. For a struct with int
  // a, int b[3] and a struct member c, a gets the value "0", b a value whose elements are made by
  // _CreateArraytInitializer, and c a value filled by calling this method again.
  for (std::size_t i = 0; i < structNode->GetChildCount(); ++i) {
    CXSettingNode* member = structNode->GetChild(i);
    // A child that is not a declarator refuses the whole struct; skipping it would leave values
    // that no longer match the members one to one.
    if (!IsKind(member, VKT_SETTING_NODE_DECLARATOR)) return VKT_ERR_UNSUCCESSFUL;
    const bool array = member->IsArray();
    // An array's value carries no value data of its own, since its elements hold the texts. A
    // member of a struct type does get the element record, although its members' values follow
    // below it.
    auto value = array ? bareValue(parent, m_parentContext) : elementValue(parent, m_parentContext);
    value->SetName(member->GetText(CXSettingNode::Text::kName));
    if (array) {
      if (_CreateArraytInitializer(value.get(), member) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
    } else {
      CXSettingNode* type =
          m_category ? m_category->GetDataTypeNode(member->GetText(CXSettingNode::Text::kType)) : nullptr;
      if (!type) return VKT_ERR_UNSUCCESSFUL;
      if (IsKind(type, VKT_SETTING_NODE_STRUCT)) {
        if (_CreateStructInitializer(value.get(), type) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
      } else if (!IsKind(type, VKT_SETTING_NODE_BASICTYPE) && !IsKind(type, VKT_SETTING_NODE_ENUM)) {
        return VKT_ERR_UNSUCCESSFUL;
      }
    }
    // Attached only when it is complete, so a failing member leaves the finished values before it
    // but no half-built one.
    parent->AddChild(value.release());
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXSettingItem::_CreateArraytInitializer(CXSettingNode* value, CXSettingNode* declarator) {
  // The declarator's first child is the array node, and that node has one child per dimension. One
  // or two dimensions are supported. The value tree differs by case: rows with elements for two
  // dimensions, a named list for one, and struct elements directly below the value.
  if (declarator->GetChildCount() == 0) return VKT_ERR_UNSUCCESSFUL;
  const CXSettingNode* array = declarator->GetChild(0);
  const std::size_t dimensions = array->GetChildCount();
  if (!IsKind(array, VKT_SETTING_NODE_ARRAY) || dimensions < 1 || dimensions > 2) return VKT_ERR_UNSUCCESSFUL;
  std::int32_t sizes[2] = {0, 0};
  for (std::size_t i = 0; i < dimensions; ++i) {
    // Blanks go before the length is tested, so they do not count towards the 31 characters. The
    // text may be an expression with #define operands and must come out above 0, which makes the
    // loops below run at least once.
    std::wstring text = array->GetChild(i)->GetDisplayName();
    commRemoveBlanksW(text);
    if (text.size() > kDimensionUnits || !_CalculateStatement(text, sizes[i]) || sizes[i] <= 0)
      return VKT_ERR_UNSUCCESSFUL;
  }
  CXSettingNode* type =
      m_category ? m_category->GetDataTypeNode(declarator->GetText(CXSettingNode::Text::kType)) : nullptr;
  if (!type) return VKT_ERR_UNSUCCESSFUL;
  const bool structs = IsKind(type, VKT_SETTING_NODE_STRUCT);
  if (dimensions == 2) {
    // Two-dimensional arrays are built for basic and enum types; a struct type is refused here
    // before a row is made.
    if (structs) return VKT_ERR_UNSUCCESSFUL;
    for (std::int32_t r = 0; r < sizes[0]; ++r) {
      auto row = bareValue(value, m_parentContext, L"0");
      // Keeps the row reachable after release() has emptied the unique_ptr. For x[2][3] this gives
      // two rows marked "0" with three elements marked "1" in each, 6 elements together.
      CXSettingNode* held = row.get();
      value->AddChild(row.release());
      for (std::int32_t c = 0; c < sizes[1]; ++c) held->AddChild(elementValue(held, m_parentContext, L"1").release());
    }
    return VKT_SUCCESS;
  }
  if (!structs) {
    // A one-dimensional array has one level more than its value: a list node that repeats the
    // declarator's name and holds the elements. For x[4] that is one list with four elements "0".
    auto list = bareValue(value, m_parentContext);
    list->SetName(declarator->GetText(CXSettingNode::Text::kName));
    for (std::int32_t n = 0; n < sizes[0]; ++n)
      list->AddChild(elementValue(list.get(), m_parentContext, L"0").release());
    value->AddChild(list.release());
    return VKT_SUCCESS;
  }
  // Struct elements sit directly below the value, without the list level of the plain case. An
  // element is attached only after its array members are built, so a failure leaves no half-built
  // element behind.
  for (std::int32_t n = 0; n < sizes[0]; ++n) {
    auto element = bareValue(value, m_parentContext, L"0");
    for (std::size_t m = 0; m < type->GetChildCount(); ++m) {
      CXSettingNode* member = type->GetChild(m);
      if (IsKind(member, VKT_SETTING_NODE_DECLARATOR) && member->IsArray() &&
          _CreateArraytInitializer(element.get(), member) != VKT_SUCCESS)
        return VKT_ERR_UNSUCCESSFUL;
    }
    value->AddChild(element.release());
  }
  return VKT_SUCCESS;
}
