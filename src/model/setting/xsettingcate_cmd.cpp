// CXSettingCate: the table of the category's commands (VKT_CMD_SETTINGCATE_*),
// the handlers that search the category's tree and its items' trees, the
// change list and the reordering of values after a member moved.
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "model/core/vkt_command_words.h"
#include "model/core/xshared_file.h"
#include "model/setting/xsettingcate.h"
#include "model/setting/xsettinginitializernode.h"
#include "model/setting/xsettingtree_cmd.h"
#include "model/setting/xsettingvaluenode.h"
#include "model/solution/xitemlistitem.h"
#include "platform/text.h"

using namespace xsetting_cmd;

namespace {

// Answers the category's commands from one constant table. The dispatcher calls a row's Run
// instance, which packs the request into a SettingCall, looks up what the row needs (nothing, the
// trees, or one node) and only then enters the handler. Handlers either pass the category's own
// tree to the shared xsetting_cmd helpers or search that tree first and the items' trees after it,
// and write their reply as a word, a text or records. Changes that reach beyond one node, such as
// a moved struct member or a renamed data type, are applied to the category first and then passed
// on to each item.
constexpr std::size_t kTextUnits = 1024;
constexpr std::size_t kSettingNameUnits = 260;
constexpr std::size_t kValueKinds = 14;

// Record i holds name i, so a receiver can match names by position; an empty list gives no
// records.
std::vector<_VKT_STRING_RECORD> nameRecords(const std::vector<std::wstring>& names) {
  std::vector<_VKT_STRING_RECORD> records(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) plat::copyToField(records[i].text, kTextUnits, names[i]);
  return records;
}

// What a handler of the category's table gets: the request and reply, and
// what the row asked the dispatcher to find first.
struct SettingCall {
  _VKT_CMD_REQUEST* request;
  void* reply;
  std::uint32_t size;
  CXSettingTree* tree;                // the category's own tree (null: none loaded)
  std::vector<CXSettingItem*> items;  // Tree and Node rows: the items, whose trees are searched too
  std::uint32_t id = 0;               // Node rows: the node id at +0
  CXSettingNode* node = nullptr;      // Node rows: the node of that id in any of the trees
};

// What a row needs before its handler runs: nothing; the category's tree
// (and its items); or the node of the id at +0 in any of the trees. A row
// whose need is not met answers unsuccessful.
enum class SettingCateNeeds { Nothing, Tree, Node };

}  // namespace

// The named handlers of the category's command table. A friend of
// CXSettingCate: the reload reads the category's base file.
struct XSettingCateCommands {
  using Call = SettingCall;

  // A row's handler: what the row needs found first, then `Handle`.
  template <SettingCateNeeds Needs, VKT_RESULT (*Handle)(CXSettingCate&, Call&)>
  static VKT_RESULT Run(CXSettingCate& s, const XCommandCall& command) {
    // The tree pointer is borrowed from the category and is good only while the category keeps
    // that tree. Items, id and node start empty and stay so for Nothing rows, so a handler that
    // reads them must be registered as Tree or Node.
    Call call{command.request, command.reply, command.size, s.m_tree.get(), {}};
    // Needs is a template argument, so each pairing of need and handler is a function of its own
    // that a table row can point to.
    if (Needs != SettingCateNeeds::Nothing) {
      if (!call.tree) return VKT_ERR_UNSUCCESSFUL;
      call.items = s.GetItems();
      // The word is read for Tree rows too, where the same bytes may begin a text; the handlers of
      // those rows do not use the id.
      call.id = ArgWord(*command.request, 0);
    }
    if (Needs == SettingCateNeeds::Node) {
      // The node may belong to an item's tree although call.tree is still the category's own, so
      // the two need not go together.
      call.node = s.GetNode(call.id);
      if (!call.node) return VKT_ERR_UNSUCCESSFUL;
    }
    return Handle(s, call);
  }

  // ChildInfo, MoveItem and NodeInfo hand the raw request to methods inherited from the base
  // classes. As Nothing rows they are reached even when no tree is loaded.
  static VKT_RESULT ChildInfo(CXSettingCate& s, Call& c) { return s._getChildNodeInfoCMD(c.request, c.reply, c.size); }
  static VKT_RESULT MoveItem(CXSettingCate& s, Call& c) { return s._MoveItemCMD(c.request, c.reply, c.size); }
  static VKT_RESULT NodeInfo(CXSettingCate& s, Call& c) { return s._getNodeInfoCMD(c.request, c.reply, c.size); }
  static VKT_RESULT ItemList(CXSettingCate&, Call&) { return VKT_ERR_UNSUCCESSFUL; }
  static VKT_RESULT Save(CXSettingCate& s, Call&) { return s.Save(nullptr); }
  // From here to DeleteNode the handlers pass on c.tree without testing it, and it can be null
  // because their rows need Nothing; refusing a missing tree is left to the helpers. Only the
  // category's tree is passed, so these commands do not search the items' trees.
  static VKT_RESULT Root(CXSettingCate&, Call& c) { return xsetting_cmd::GetRoot(c.tree, c.reply, c.size); }
  static VKT_RESULT NodeData(CXSettingCate&, Call& c) {
    return xsetting_cmd::GetNodeData(c.tree, *c.request, c.reply, c.size);
  }
  static VKT_RESULT Children(CXSettingCate&, Call& c) {
    return xsetting_cmd::GetChildren(c.tree, *c.request, c.reply, c.size);
  }
  static VKT_RESULT NodeCode(CXSettingCate&, Call& c) {
    return xsetting_cmd::GetNodeCode(c.tree, *c.request, c.reply, c.size);
  }
  static VKT_RESULT GetValue(CXSettingCate&, Call& c) {
    return xsetting_cmd::GetValue(c.tree, *c.request, c.reply, c.size);
  }
  static VKT_RESULT SetValue(CXSettingCate&, Call& c) { return xsetting_cmd::SetValue(c.tree, *c.request); }
  static VKT_RESULT AddSubNode(CXSettingCate&, Call& c) {
    return xsetting_cmd::AddSubNode(c.tree, *c.request, c.reply, c.size);
  }
  static VKT_RESULT DeleteNode(CXSettingCate&, Call& c) { return xsetting_cmd::DeleteNode(c.tree, *c.request); }
  static VKT_RESULT InputModules(CXSettingCate&, Call& c) {
    std::vector<std::wstring> names;
    // Kinds count from 0, so the reply holds the modules of kinds 0 to 13 in that order, and the
    // record's index is the kind.
    for (std::uint32_t kind = 0; kind < kValueKinds; ++kind) names.push_back(CXSettingNode::InputKindToModule(kind));
    return WriteRecords(c.reply, c.size, nameRecords(names));
  }
  static VKT_RESULT Reload(CXSettingCate& s, Call&) {
    const VKT_RESULT result = s.Reload(s.m_baseFile, true);
    // Values are bound again whatever the reload returned, and the reply carries the reload's
    // result, not that of the binding. KeepAsLoaded has to come last, so that the state it keeps
    // includes the bound values.
    s.InitializerValueAfterLoad();
    // What the category holds now is what its files say.
    if (result == VKT_SUCCESS) XSharedFile::KeepAsLoaded(s);
    return result;
  }
  static VKT_RESULT Sync(CXSettingCate& s, Call& c) { return s._syncCMD(c.request, c.reply, c.size); }

  // Tree rows: the category's tree, then its items'.
  static VKT_RESULT DataTypes(CXSettingCate&, Call& c) {
    // One vector goes through the category's tree and then the items' trees in item order; an item
    // without a tree is skipped.
    std::vector<std::wstring> names;
    c.tree->GetDataTypeList(&names);
    for (CXSettingItem* item : c.items)
      if (item->GetTree()) item->GetTree()->GetDataTypeList(&names);
    return WriteRecords(c.reply, c.size, nameRecords(names));
  }
  static VKT_RESULT EnumValues(CXSettingCate&, Call& c) {
    // The limit passed is 259, one less than the 260 units of a setting name.
    const std::wstring name = ArgText(*c.request, 0, kSettingNameUnits - 1);
    std::vector<_VKT_SETTING_ENUMLIST_NODEVALUE> members;
    c.tree->GetEnumValues(name, &members);
    // The search does not stop at the first tree that knows the name; each loaded item tree is
    // asked as well.
    for (CXSettingItem* item : c.items)
      if (item->GetTree()) item->GetTree()->GetEnumValues(name, &members);
    return WriteRecords(c.reply, c.size, members);
  }
  static VKT_RESULT Calculate(CXSettingCate& s, Call& c) {
    std::int32_t value = 0;
    if (!s._CalculateStatement(ArgText(*c.request, 0, kTextUnits), value)) return VKT_ERR_UNSUCCESSFUL;
    // The result goes back as decimal text, not as a word: the value 12 is sent as "12".
    CXResBase::_WriteReplyText(c.reply, c.size, std::to_wstring(value));
    return VKT_SUCCESS;
  }
  static VKT_RESULT MemberDeclarator(CXSettingCate& s, Call& c) {
    _VKT_SETTING_INITVALUEINFO info{};
    // The record is copied out of the argument bytes instead of being read through a cast pointer,
    // so their alignment does not matter.
    std::memcpy(&info, c.request->args, sizeof info);
    const CXSettingNode* declarator = s.FindMemberDeclarator(info);
    return declarator ? WriteWord(c.reply, c.size, declarator->GetId()) : VKT_ERR_UNSUCCESSFUL;
  }
  static VKT_RESULT DataTypeNodeData(CXSettingCate& s, Call& c) {
    const CXSettingNode* node = s.GetDataTypeNode(ArgText(*c.request, 0, kSettingNameUnits - 1));
    // Zeroed first, so that a field GetNodeData does not set is not sent with stray stack
    // contents.
    _VKT_SETTING_NODEDATA data{};
    if (!node || !node->GetNodeData(data)) return VKT_ERR_UNSUCCESSFUL;
    return WriteBare(c.reply, c.size, &data, sizeof data) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
  }
  static VKT_RESULT DataZone(CXSettingCate&, Call& c) {
    const std::wstring name = ArgText(*c.request, 0, kTextUnits);
    // Takes a null tree as one that holds no files, because an item may have none. The answer of
    // this command is its result code alone; the reply buffer is not written.
    auto holds = [&name](const CXSettingTree* zones) {
      std::vector<CXSettingNode*> files;
      if (zones) zones->GetFileNodes(files);
      for (const CXSettingNode* file : files)
        if (file->GetDisplayName() == name) return true;
      return false;
    };
    if (holds(c.tree)) return VKT_SUCCESS;
    for (CXSettingItem* item : c.items)
      if (holds(item->GetTree())) return VKT_SUCCESS;
    return VKT_ERR_UNSUCCESSFUL;
  }

  // Node rows: the id resolved in any of the trees.
  static VKT_RESULT DeclaratorInfo(CXSettingCate&, Call& c) {
    _VKT_SETTING_DECLARATOR_NODEVALUE data{};
    // The kind is tested before GetData, so that the declarator record is filled only from a
    // declarator.
    if (!IsKind(c.node, VKT_SETTING_NODE_DECLARATOR) || !c.node->GetData(&data)) return VKT_ERR_UNSUCCESSFUL;
    return WriteBare(c.reply, c.size, &data, sizeof data) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
  }
  static VKT_RESULT DimensionCount(CXSettingCate&, Call& c) {
    if (!IsKind(c.node, VKT_SETTING_NODE_DECLARATOR)) return VKT_ERR_UNSUCCESSFUL;
    return WriteWord(c.reply, c.size, static_cast<std::uint32_t>(c.node->GetArrayDimensionCount()));
  }
  static VKT_RESULT ValueDim(CXSettingCate&, Call& c) {
    if (!IsKind(c.node, VKT_SETTING_NODE_VALUE)) return VKT_ERR_UNSUCCESSFUL;
    // The cast is not checked at run time; the kind test above is what makes it valid.
    const std::wstring& dim = static_cast<CXSettingValueNode*>(c.node)->GetDim();
    // An empty dimension is sent as -1, which the receiver sees as 0xFFFFFFFF. Otherwise wcstol
    // reads the leading number: "3" gives 3, and text that does not start with a number gives 0,
    // the same as a real "0".
    return WriteWord(c.reply, c.size,
                     static_cast<std::uint32_t>(dim.empty() ? -1 : std::wcstol(dim.c_str(), nullptr, 10)));
  }
  static VKT_RESULT ValueIndex(CXSettingCate&, Call& c) {
    // The index is a position among the parent's children, so a value node without a parent has
    // none to report.
    if (!IsKind(c.node, VKT_SETTING_NODE_VALUE) || !c.node->GetParent()) return VKT_ERR_UNSUCCESSFUL;
    return WriteWord(c.reply, c.size, static_cast<std::uint32_t>(c.node->GetParent()->IndexOfChild(c.node)));
  }
  static VKT_RESULT ValueDeclarator(CXSettingCate&, Call& c) {
    // Other kinds answer success and leave the caller's bytes.
    if (!IsKind(c.node, VKT_SETTING_NODE_VALUE)) return VKT_SUCCESS;
    const CXSettingNode* declarator = static_cast<CXSettingValueNode*>(c.node)->GetDeclarator();
    // A value without a declarator answers the word 0 instead of failing, so the caller has to
    // test the word as well as the result code.
    return WriteWord(c.reply, c.size, declarator ? declarator->GetId() : 0);
  }
  static VKT_RESULT InitializerValue(CXSettingCate&, Call& c) {
    if (!IsKind(c.node, VKT_SETTING_NODE_INITIALIZER)) return VKT_ERR_UNSUCCESSFUL;
    // The node id takes the four bytes at +0, so the name starts at +4.
    const CXSettingNode* value = static_cast<CXSettingInitializerNode*>(c.node)->GetValueByName(
        ArgText(*c.request, 4, kSettingNameUnits - 1));
    return value ? WriteWord(c.reply, c.size, value->GetId()) : VKT_ERR_UNSUCCESSFUL;
  }
  static VKT_RESULT References(CXSettingCate&, Call& c) {
    std::vector<_VKT_SETTING_REFINFO> references;
    // The category's references are gathered first and the items add theirs to the same list. The
    // items are given the id, not the node, since the node may live in another tree.
    if (!NodeReferences(c.tree, c.node, references)) return VKT_ERR_UNSUCCESSFUL;
    for (CXSettingItem* item : c.items) item->GetReferences(c.id, references);
    return WriteRecords(c.reply, c.size, references);
  }
  static VKT_RESULT Move(CXSettingCate& s, Call& c) {
    // The request holds three words: the moved node at +0, the node it goes before at +4 and the
    // expected parent at +8.
    const std::uint32_t before = ArgWord(*c.request, 4);
    const std::uint32_t parent = ArgWord(*c.request, 8);
    CXSettingNode* anchor = s.GetNode(before);
    // The parent that was sent must be the node's parent now. A request made against another shape
    // of the tree is thus refused before anything changes.
    if (!anchor || !c.node->GetParent() || c.node->GetParent()->GetId() != parent) return VKT_ERR_UNSUCCESSFUL;
    CXSettingNode* owner = c.node->GetParent();
    // The member moves before any bound value does, so a refused move leaves the initializers as
    // they were. A failure further down does not move the member back.
    VKT_RESULT result = owner->MoveChild(c.node, anchor);
    if (result != VKT_SUCCESS) return result;
    if (IsKind(owner, VKT_SETTING_NODE_STRUCT)) {
      result = s._MoveInitializerValues(c.id, before, parent);
      if (result != VKT_SUCCESS) return result;
    }
    for (CXSettingItem* item : c.items) {
      result = item->_MoveInitializerValues(c.id, before, parent);
      if (result != VKT_SUCCESS) return result;
    }
    return VKT_SUCCESS;
  }
};

XNodeCommands<CXSettingCate> CXSettingCate::Commands() {
  using C = CXSettingCate;
  using H = XSettingCateCommands;
  using N = SettingCateNeeds;
  // The setting tree is the category's base file, written by its save:
  // every change of it is the base project's.
  static constexpr XNodeCommand<C> kRows[] = {
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_CHILD_INFO), XChange::kNothing, &H::Run<N::Nothing, &H::ChildInfo>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_MOVE_ITEM), XChange::kBaseOnly, &H::Run<N::Nothing, &H::MoveItem>,
       L"move an item"},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_NODE_INFO), XChange::kNothing, &H::Run<N::Nothing, &H::NodeInfo>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_ITEM_LIST), XChange::kNothing, &H::Run<N::Nothing, &H::ItemList>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_SAVE), XChange::kSave, &H::Run<N::Nothing, &H::Save>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_ROOT), XChange::kNothing, &H::Run<N::Nothing, &H::Root>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_NODE_DATA), XChange::kNothing, &H::Run<N::Nothing, &H::NodeData>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_CHILDREN), XChange::kNothing, &H::Run<N::Nothing, &H::Children>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_NODE_CODE), XChange::kNothing, &H::Run<N::Nothing, &H::NodeCode>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_GET_VALUE), XChange::kNothing, &H::Run<N::Nothing, &H::GetValue>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_SET_VALUE), XChange::kBaseOnly, &H::Run<N::Nothing, &H::SetValue>,
       L"change a setting value"},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_ADD_SUB_NODE), XChange::kBaseOnly, &H::Run<N::Nothing, &H::AddSubNode>,
       L"add a setting node"},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_DELETE_NODE), XChange::kBaseOnly, &H::Run<N::Nothing, &H::DeleteNode>,
       L"delete a setting node"},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_INPUT_MODULES), XChange::kNothing, &H::Run<N::Nothing, &H::InputModules>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_RELOAD), XChange::kNothing, &H::Run<N::Nothing, &H::Reload>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_SYNC), XChange::kRecords, &H::Run<N::Nothing, &H::Sync>},
      // The rest search the category's tree (and its items'): none without it.
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_DATA_TYPES), XChange::kNothing, &H::Run<N::Tree, &H::DataTypes>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_ENUM_VALUES), XChange::kNothing, &H::Run<N::Tree, &H::EnumValues>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_CALCULATE), XChange::kNothing, &H::Run<N::Tree, &H::Calculate>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_MEMBER_DECLARATOR), XChange::kNothing, &H::Run<N::Tree, &H::MemberDeclarator>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_DATA_TYPE_NODE_DATA), XChange::kNothing,
       &H::Run<N::Tree, &H::DataTypeNodeData>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_DATA_ZONE), XChange::kNothing, &H::Run<N::Tree, &H::DataZone>},
      // The node commands resolve the id in any of the trees.
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_DECLARATOR_INFO), XChange::kNothing, &H::Run<N::Node, &H::DeclaratorInfo>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_DIMENSION_COUNT), XChange::kNothing, &H::Run<N::Node, &H::DimensionCount>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_VALUE_DIM), XChange::kNothing, &H::Run<N::Node, &H::ValueDim>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_VALUE_INDEX), XChange::kNothing, &H::Run<N::Node, &H::ValueIndex>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_VALUE_DECLARATOR), XChange::kNothing, &H::Run<N::Node, &H::ValueDeclarator>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_INITIALIZER_VALUE), XChange::kNothing, &H::Run<N::Node, &H::InitializerValue>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_REFERENCES), XChange::kNothing, &H::Run<N::Node, &H::References>},
      {VKT_CMD_CODE(VKT_CMD_SETTINGCATE_MOVE), XChange::kBaseOnly, &H::Run<N::Node, &H::Move>, L"move a struct member"},
  };
  // The rows have static storage, so a result that refers to them stays valid after the return.
  return kRows;
}

VKT_RESULT CXSettingCate::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  // The braces build the XCommandCall that Run later unpacks into a SettingCall.
  return XDispatch(Commands(), *this, {request, reply, replySize}, L"CXSettingCate::_ExcueteCMD()");
}
std::optional<XCommandInfo> CXSettingCate::CommandChange(std::uint32_t op) const {
  return XCommandChange<CXCategory>(*this, op);
}
std::vector<std::uint32_t> CXSettingCate::CommandOps() const { return XCommandOps<CXCategory>(*this); }

// ----- synchronisation --------------------------------------------------------------------------------

VKT_RESULT CXSettingCate::_syncCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  // The command's row needs Nothing, so the tree is tested here and not by Run.
  if (!request || !m_tree) return VKT_ERR_UNSUCCESSFUL;
  const std::size_t count = request->argCount;
  const auto* records = static_cast<const _VKT_SETTING_SYNCINFO*>(vktGetArgPointer(*request));
  // A count of 0 needs no pointer and ends in success unless an item fails; with records present a
  // null pointer is refused before it is read.
  if (count > 0 && !records) return VKT_ERR_UNSUCCESSFUL;
  // The category's references are renamed before the items see the list. Records applied before a
  // failure stay applied.
  if (_SyncCmds(records, count) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  for (CXSettingItem* item : GetItems())
    if (item->SyncCmds(records, count) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  return VKT_SUCCESS;
}

VKT_RESULT CXSettingCate::_SyncCmds(const _VKT_SETTING_SYNCINFO* records, std::size_t count) {
  // A missing tree has no references to rename and so counts as success here, although _syncCMD
  // has already refused that case for its own callers.
  if (!m_tree) return VKT_SUCCESS;
  for (std::size_t i = 0; i < count; ++i) {
    // Records of other operations are passed over for the category's tree only; the items receive
    // the whole list from _syncCMD.
    if (records[i].operation != 2) continue;
    const std::wstring oldName = plat::fromField(records[i].oldName, 1024);
    const std::wstring newName = plat::fromField(records[i].newName, 1024);
    // The new name must already be found in one of the trees, so the data type itself has to carry
    // it before its references can follow. For a rename from A to B, a missing B fails here and
    // the records after it are not applied.
    if (!GetDataTypeNode(newName) || !m_tree->RenameDataTypeReferences(oldName, newName)) return VKT_ERR_UNSUCCESSFUL;
  }
  return VKT_SUCCESS;
}

// ----- lookups ----------------------------------------------------------------------------------------

VKT_RESULT CXSettingCate::_MoveInitializerValues(std::uint32_t moved, std::uint32_t before, std::uint32_t parent) {
  // Only the values in the category's tree are handled, but both lookups search the items as well,
  // because an initializer here can depend on a struct that an item's tree defines.
  return MoveInitializerValues(
      m_tree.get(), moved, before, parent, [this](std::uint32_t id) { return GetNode(id); },
      [this](const std::wstring& name) { return GetDataTypeNode(name); });
}

VKT_RESULT CXSettingCate::GetDataTypeDeclarators(const std::wstring& typeName,
                                                 std::vector<CXSettingNode*>& list) const {
  // A missing tree adds nothing and is no failure; the items are still asked.
  if (m_tree) m_tree->GetDataTypeDeclarators(typeName, list);
  for (CXSettingItem* item : GetItems()) item->GetDataTypeDeclarators(typeName, list);
  return VKT_SUCCESS;
}
