// CXSettingNode: vocabularies, ids, loading and the operations on children.
#include "model/setting/xsettingnode.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "libcommon/xmldom.h"
#include "model/core/xml_holders.h"
#include "libcommon/client_state.h"
#include "libcommon/comm_files.h"
#include "model/core/comm_compile.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// Sizes both the tag table and the mask table, whose entries are positional: a new kind needs its
// entry at its own index in each of them. Too many entries fail to compile, while a forgotten last
// one silently leaves an empty tag or an empty mask. The masks are 32 bits wide, so a kind must
// stay below 32.
constexpr std::int32_t kNodeKinds = VKT_SETTING_NODE_KINDS;

// The XML class tag of each kind; kinds 0 and 1 never stand as an element.
constexpr std::array<std::wstring_view, kNodeKinds> kClassTags = {
    L"",       L"",         L"file",        L"include", L"define",      L"ifdef",  L"ifndef",
    L"else",   L"typedef",  L"struct",      L"enum",    L"union",       L"initializer",
    L"text",   L"declarator", L"array",     L"value",   L"array_value", L"text_line",
};

// The value kinds 0 .. 13 by name; 14 has none.
constexpr std::array<std::wstring_view, 14> kInputModules = {
    L"string",   L"numeric",  L"bool",     L"languageid",          L"textid",
    L"predefine_image_hash",  L"predefine_melody_hash",            L"enum",
    L"date",     L"time",     L"datetime", L"password",            L"predefine_image_url",
    L"predefine_melody_url",
};

// Which kinds a node of each kind may hold: one row per parent kind, bit k
// set when a child of kind k is allowed.
constexpr std::uint32_t bit(int kind) { return 1u << kind; }
// Shared by ifdef, ifndef and else. Else itself (bit 7) is left out and added back for the first
// two, so an else cannot directly hold another else. Value (bit 16) is in because an initializer
// may hold conditions, and its values then stand inside them.
constexpr std::uint32_t kBlockChildren = bit(3) | bit(4) | bit(5) | bit(6) | bit(8) | bit(9) | bit(10) | bit(11) |
                                         bit(13) | bit(14) | bit(16);
constexpr std::array<std::uint32_t, kNodeKinds> kAllowed = {
    bit(2),                                                                                 // 0 root
    0,                                                                                      // 1 basic type
    bit(3) | bit(4) | bit(5) | bit(6) | bit(8) | bit(9) | bit(10) | bit(11) | bit(12) | bit(13) | bit(14),  // 2 file
    0,                                                                                      // 3 include
    0,                                                                                      // 4 define
    kBlockChildren | bit(7),                                                                // 5 ifdef
    kBlockChildren | bit(7),                                                                // 6 ifndef
    kBlockChildren,                                                                         // 7 else
    0,                                                                                      // 8 typedef
    bit(5) | bit(6) | bit(14),                                                              // 9 struct
    bit(5) | bit(6) | bit(14),                                                              // 10 enum
    bit(5) | bit(6) | bit(14),                                                              // 11 union
    bit(5) | bit(6) | bit(16),                                                              // 12 initializer
    bit(18),                                                                                // 13 text
    bit(15) | bit(16),                                                                      // 14 declarator
    bit(17),                                                                                // 15 array
    bit(16),                                                                                // 16 value
    0, 0,                                                                                   // 17, 18
};

// Guards table indexing and the shift in bit(): the -1 that stands for an unknown kind has to be
// stopped here.
bool validKind(std::int32_t kind) { return kind >= 0 && kind < kNodeKinds; }

// The table starts zeroed, so a kind nobody registered has a null creator; the code that calls a
// creator tests for that first.
CXSettingNode::KindTable& kindTable() {
  static CXSettingNode::KindTable table{};
  return table;
}

std::once_flag& kindTableOnce() {
  static std::once_flag once;
  return once;
}

// The live nodes by id, and the counter that hands out the ids.
struct IdTable {
  // Guards both fields below; the three functions that touch them each take it.
  std::mutex mutex;
  std::uint32_t next = 0;
  std::unordered_map<std::uint32_t, CXSettingNode*> live;
};

IdTable& idTable() {
  static IdTable table;
  return table;
}

// Counting starts at 1 because the counter is raised before it is used. An id is not handed out
// again until the counter wraps, so a stale id held by a caller finds nothing rather than some
// newer node.
std::uint32_t registerNode(CXSettingNode* node) {
  IdTable& table = idTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  do {
    ++table.next;  // wraps only after four billion nodes; 0 and live ids are skipped
  } while (table.next == 0 || table.live.count(table.next));
  table.live.emplace(table.next, node);
  return table.next;
}

void unregisterNode(std::uint32_t id) {
  IdTable& table = idTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.live.erase(id);
}

// The kind named by the "class" attribute of an element; -1 when the
// attribute is missing or names no kind.
// Why the node at `index` of `list` may not stand where it stands.
std::wstring kindFault(XmlNodeList* list, long index) {
  XmlNodeHolder item;
  std::wstring tag;
  if (!XmlDom_getListItem(list, index, &item.node) || !item.node) return {};
  // Separates the two ways a child is refused. An unknown class and a known class in the wrong
  // place share the second message, since the kind is not looked at again here.
  if (!XmlDom_getAttribute(item.node, L"class", tag)) return L"A <node> has no \"class\" attribute.";
  return L"A <node> of class \"" + tag + L"\" stands where its parent allows none.";
}

// An element that cannot be fetched also gives -1. Load needs no separate test for it, because
// IsKindAllowed refuses -1 under any parent.
std::int32_t kindOfElement(XmlNodeList* list, long index) {
  XmlNodeHolder item;
  if (!XmlDom_getListItem(list, index, &item.node) || !item.node) return -1;
  std::wstring tag;
  if (!XmlDom_getAttribute(item.node, L"class", tag)) return -1;
  return CXSettingNode::GetTypeByClass(tag);
}

}  // namespace

// ----- process-wide tables ------------------------------------------------------------------------

std::wstring& CXSettingNode::LoadFault() {
  // One text per thread, so loads running on different threads do not overwrite each other's
  // reason. Load sets it just for a child that is not allowed; after another kind of failure it
  // still holds whatever was there before.
  thread_local std::wstring fault;
  return fault;
}

void CXSettingNode::InitTypeMaps() {
  // The fill runs once per process, even when several threads create their first nodes together;
  // late callers wait until the table is complete.
  std::call_once(kindTableOnce(), [] { XSettingFillKindTable(kindTable()); });
}

std::int32_t CXSettingNode::GetTypeByClass(std::wstring_view tag) {
  if (tag.empty()) return -1;
  // Starts at 2 because the first two tags are empty. The comparison is exact, case included:
  // "array" gives 15, "Array" gives -1.
  for (std::int32_t kind = 2; kind < kNodeKinds; ++kind)
    if (kClassTags[kind] == tag) return kind;
  return -1;
}

std::wstring_view CXSettingNode::GetClassByType(std::int32_t kind) {
  return validKind(kind) ? kClassTags[kind] : std::wstring_view();
}

std::uint32_t CXSettingNode::InputModuleToKind(std::wstring_view name) {
  if (name.empty()) return VKT_SETTING_VALUEKIND_NONE;
  // The position in the table is the kind, so "date" gives 8. Unlike the class tags, these names
  // match whatever their case, and reordering the table would change the meaning of stored kinds.
  for (std::uint32_t kind = 0; kind < kInputModules.size(); ++kind)
    if (plat::equalsNoCase(name, kInputModules[kind])) return kind;
  return VKT_SETTING_VALUEKIND_NONE;
}

std::wstring CXSettingNode::InputKindToModule(std::uint32_t kind) {
  return kind < kInputModules.size() ? std::wstring(kInputModules[kind]) : std::wstring();
}

bool CXSettingNode::IsKindAllowed(std::int32_t parentKind, std::int32_t childKind) {
  // Both kinds are checked before the shift, since shifting by -1 would be undefined. Example: a
  // declarator (14) has the mask 0x18000; a value (16) tests 0x10000 and passes, an array_value
  // (17) tests 0x20000 and fails.
  return validKind(parentKind) && validKind(childKind) && (kAllowed[parentKind] & bit(childKind)) != 0;
}

void CXSettingNode::SetKindCreator(std::int32_t kind, Creator creator) {
  // The default fill has to come first: run later, it could write over the creator set here.
  InitTypeMaps();
  if (validKind(kind)) kindTable()[kind] = creator;
}

CXSettingNode::Creator CXSettingNode::KindCreator(std::int32_t kind) {
  InitTypeMaps();
  return validKind(kind) ? kindTable()[kind] : nullptr;
}

CXSettingNode* CXSettingNode::FindLive(std::uint32_t id) {
  // 0 means "no node" throughout: registerNode skips it, GetNodeData reports it as the parent of a
  // root, and AddSubNode returns it on failure. The pointer returned is borrowed; the caller must
  // not delete it.
  if (id == 0) return nullptr;
  IdTable& table = idTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto it = table.live.find(id);
  return it == table.live.end() ? nullptr : it->second;
}

CXSettingNode* CXSettingNode::CreateRoot(_VKT_FILE_CONTEXT* context) {
  InitTypeMaps();
  // Reads the table directly because CreateNode refuses kinds below file. The root has no parent
  // to own it, so it belongs to the caller.
  const Creator creator = kindTable()[VKT_SETTING_NODE_ROOT];
  return creator ? creator(nullptr, context) : nullptr;
}

// ----- construction -------------------------------------------------------------------------------

CXSettingNode::CXSettingNode(std::int32_t kind, CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : m_kind(kind), m_id(registerNode(this)), m_parent(parent), m_context(context) {}

CXSettingNode::~CXSettingNode() {
  // Children go first to last while this node's id is still live.
  for (auto& child : m_children) child.reset();
  m_children.clear();
  unregisterNode(m_id);
}

// ----- base behaviour of the virtual operations -------------------------------------------------

std::wstring CXSettingNode::GetDisplayName() const { return {}; }
std::wstring CXSettingNode::GenCode(bool) { return {}; }
bool CXSettingNode::GetData(void*) { return false; }
bool CXSettingNode::SetData(const void*) { return false; }
int CXSettingNode::GetDataSize() const { return 0; }
// A class that does not override this makes SaveChildren fail, and with it the save of the whole
// tree above.
bool CXSettingNode::Save(std::string&, int) { return false; }
void CXSettingNode::Clear() {}
// True, unlike most defaults here, so that a kind without attributes of its own still loads.
bool CXSettingNode::LoadAttributes(XmlNode*) { return true; }
// The hook through which Load passes each child; a class that treats some children differently
// overrides this and can still call _LoadChild for the rest.
bool CXSettingNode::LoadChildNode(std::int32_t kind, XmlNode* element) { return _LoadChild(kind, element); }
bool CXSettingNode::WriteFile(_VKT_BUILD_CONTEXT*, bool) { return false; }
bool CXSettingNode::DeleteBackup(_VKT_BUILD_CONTEXT*) { return false; }
std::wstring CXSettingNode::GetText(Text) const { return {}; }
bool CXSettingNode::SetText(Text, const std::wstring&) { return false; }
bool CXSettingNode::IsArray() const { return false; }
int CXSettingNode::GetArrayDimensionCount() const { return 0; }
std::wstring CXSettingNode::GetArrayDimension(int) const { return {}; }

// ----- loading ------------------------------------------------------------------------------------

bool CXSettingNode::Load(XmlNode* element) {
  XmlListHolder children;
  long count = 0;
  if (!element || !XmlDom_selectNodesQuiet(element, L"node", &children.list, &count)) return false;
  // A structural fault anywhere among the children fails the node before
  // anything of it is read; the kinds found are the ones the load uses.
  std::vector<std::int32_t> kinds(static_cast<std::size_t>(count));
  // First pass: kinds only. It looks at direct children, so a fault further down shows up when
  // that child runs its own Load, after its earlier siblings have been read.
  for (long i = 0; i < count; ++i) {
    kinds[static_cast<std::size_t>(i)] = kindOfElement(children.list, i);
    if (!IsChildAllowed(kinds[static_cast<std::size_t>(i)])) {
      LoadFault() = kindFault(children.list, i);
      return false;
    }
  }
  // Attributes come before children, so a child being loaded can already rely on its parent's own
  // data.
  if (!LoadAttributes(element)) return false;
  // A failure here leaves the children read so far in place. For a nested node that does not
  // matter, because _LoadChild discards the half-loaded node; whoever calls Load on the top node
  // has to deal with it.
  for (long i = 0; i < count; ++i) {
    XmlNodeHolder item;
    if (!XmlDom_getListItem(children.list, i, &item.node) || !item.node) return false;
    if (!LoadChildNode(kinds[static_cast<std::size_t>(i)], item.node)) return false;
  }
  return true;
}

bool CXSettingNode::_LoadChild(std::int32_t kind, XmlNode* element) {
  if (!IsChildAllowed(kind)) return false;
  // The child knows its parent from the start but is not in m_children until its whole subtree has
  // loaded, so IndexOfChild does not find it meanwhile. On failure the unique_ptr deletes it and
  // its subtree.
  std::unique_ptr<CXSettingNode> child(CreateNode(kind, this));
  if (!child || !child->Load(element)) return false;
  // A node just made is no child yet: appended without AddChild's search
  // of the children (which made a struct of thousands of members load in
  // quadratic time).
  m_children.push_back(std::move(child));
  return true;
}

// ----- children -----------------------------------------------------------------------------------

int CXSettingNode::IndexOfChild(const CXSettingNode* child) const {
  // Compares addresses, not content, and takes time proportional to the number of children.
  for (std::size_t i = 0; i < m_children.size(); ++i)
    if (m_children[i].get() == child) return static_cast<int>(i);
  return -1;
}

bool CXSettingNode::AddChild(CXSettingNode* node) {
  // Adding a node twice has to be a no-op: two unique_ptrs to the same node would delete it twice.
  // Null also counts as success.
  if (!node || IndexOfChild(node) >= 0) return true;
  // Takes ownership. The node's m_parent is not touched, so it should have been created with this
  // node as its parent.
  m_children.emplace_back(node);
  return true;
}

bool CXSettingNode::DeleteChild(CXSettingNode* node) {
  const int index = IndexOfChild(node);
  if (index < 0) return false;
  // Destroys the node with its whole subtree and drops their ids; the caller's pointer is dead
  // afterwards.
  m_children.erase(m_children.begin() + index);
  return true;
}

CXSettingNode* CXSettingNode::ReleaseChild(CXSettingNode* node) {
  const int index = IndexOfChild(node);
  if (index < 0) return nullptr;
  // Released before the erase, which would otherwise delete the node. It now belongs to the
  // caller, keeps its id in the live table, and its m_parent still points here.
  CXSettingNode* released = m_children[index].release();
  m_children.erase(m_children.begin() + index);
  return released;
}

bool CXSettingNode::IsChildAllowed(std::int32_t kind) const { return IsKindAllowed(m_kind, kind); }

CXSettingNode* CXSettingNode::CreateNode(std::int32_t kind, CXSettingNode* parent) const {
  // Root and basic type are refused, so neither can be made as a child. The new node shares this
  // node's context and is not yet in the child list; the caller owns it.
  if (kind < VKT_SETTING_NODE_FILE || kind >= kNodeKinds) return nullptr;
  InitTypeMaps();
  const Creator creator = kindTable()[kind];
  return creator ? creator(parent, m_context) : nullptr;
}

std::uint32_t CXSettingNode::AddSubNode(std::int32_t kind, const void* record, CXSettingNode** outNode) {
  if (!IsChildAllowed(kind)) return 0;
  // The node is built completely before it joins the children, so the early returns drop it and
  // leave this node unchanged.
  std::unique_ptr<CXSettingNode> node(CreateNode(kind, this));
  if (!node) return 0;
  if (kind == VKT_SETTING_NODE_DECLARATOR) {
    CXSettingNode* sub = nullptr;
    if (m_kind == VKT_SETTING_NODE_ENUM) {
      // An enum member always carries its value.
      if (node->AddSubNode(VKT_SETTING_NODE_VALUE, nullptr, &sub) == 0) return 0;
    } else if (record) {
      const auto* declarator = static_cast<const _VKT_SETTING_DECLARATOR_NODEVALUE*>(record);
      // A declarator record flagged as an array gets an array node with one array_value per
      // dimension: "4" and "8" give two, "4" and an empty second give one. With an empty first
      // dimension the second is not looked at and the array stays without values.
      if (declarator->isArray == 1 && node->AddSubNode(VKT_SETTING_NODE_ARRAY, nullptr, &sub) != 0 && sub) {
        const std::wstring first = plat::fromField(declarator->dimension1, 260);
        if (!first.empty()) {
          CXSettingNode* element = nullptr;
          sub->AddSubNode(VKT_SETTING_NODE_ARRAYVALUE, declarator->dimension1, &element);
          if (plat::utf16Length(plat::fromField(declarator->dimension2, 260)) > 0)
            sub->AddSubNode(VKT_SETTING_NODE_ARRAYVALUE, declarator->dimension2, &element);
        }
      }
    }
  }
  // The classes that accept no record (value, array) take the null.
  node->SetData(record);
  CXSettingNode* added = node.release();
  AddChild(added);
  if (outNode) *outNode = added;
  return added->GetId();
}

bool CXSettingNode::GetNodeData(_VKT_SETTING_NODEDATA& data) const {
  // Cleared first, so nothing of the caller's earlier record remains in the unused part of the
  // name.
  data = {};
  data.kind = static_cast<std::uint32_t>(m_kind);
  data.id = m_id;
  data.parentId = m_parent ? m_parent->GetId() : 0;
  plat::copyToField(data.name, 260, GetDisplayName());
  data.hasChildren = m_children.empty() ? 0 : 1;
  data.childCount = static_cast<std::uint32_t>(m_children.size());
  return true;
}

// Searches depth first in child order and returns the first exact match. Conditional blocks are
// looked through, as their members belong to the surrounding scope; a struct or other container is
// not entered, so its members are not found from outside. If both branches of a condition declare
// the name, the earlier one is returned.
CXSettingNode* CXSettingNode::FindDeclarator(const std::wstring& name) const {
  for (const auto& child : m_children) {
    switch (child->GetType()) {
      case VKT_SETTING_NODE_DECLARATOR:
        if (child->GetText(Text::kName) == name) return child.get();
        break;
      case VKT_SETTING_NODE_IFDEF:
      case VKT_SETTING_NODE_IFNDEF:
      case VKT_SETTING_NODE_ELSE:
        if (CXSettingNode* found = child->FindDeclarator(name)) return found;
        break;
      default:
        break;
    }
  }
  return nullptr;
}

std::wstring CXSettingNode::GetPath() const {
  // Recurses up to the root, and each level adds a backslash and its name: Root, a.h and S give
  // \Root\a.h\S. A node with an empty name still adds its backslash.
  std::wstring path = m_parent ? m_parent->GetPath() : std::wstring();
  return path + L"\\" + GetDisplayName();
}

CXSettingNode* CXSettingNode::GetInitializer() const {
  // Starts at the parent, so an initializer does not find itself, and passes through any
  // conditions in between.
  for (CXSettingNode* node = m_parent; node; node = node->GetParent())
    if (node->GetType() == VKT_SETTING_NODE_INITIALIZER) return node;
  return nullptr;
}

bool CXSettingNode::SaveChildren(std::string& text, int level) {
  for (std::size_t i = 0; i < m_children.size(); ++i) {
    // Line breaks go between children, not after the last one; SaveElement adds the one before its
    // closing tag. On failure the text keeps what was already written.
    if (i > 0) text += "\r\n";
    if (!m_children[i]->Save(text, level + 1)) return false;
  }
  return true;
}

VKT_RESULT CXSettingNode::MoveChild(CXSettingNode* node, CXSettingNode* anchor) {
  const int from = IndexOfChild(node);
  const int to = IndexOfChild(anchor);
  if (from < 0 || to < 0 || from == to) return VKT_ERR_UNSUCCESSFUL;
  std::unique_ptr<CXSettingNode> moved = std::move(m_children[from]);
  m_children.erase(m_children.begin() + from);
  // The anchor's index is looked up again because the erase may have shifted it. Moving A before C
  // in A B C D: the erase leaves B C D, C is now at 1, and the result is B A C D. The node lands
  // directly before the anchor, whichever direction it came from.
  m_children.insert(m_children.begin() + IndexOfChild(anchor), std::move(moved));
  return VKT_SUCCESS;
}

// ----- writing helpers ----------------------------------------------------------------------------

std::string CXSettingNode::Attribute(std::string_view name, std::wstring_view value, bool fullEscape) {
  // The leading blank lets callers join several attributes and hand them to SaveElement as they
  // are.
  std::string text = " ";
  text += name;
  text += "=\"";
  std::wstring escaped;
  XmlDom_escapeW(escaped, value, 1);
  // An apostrophe needs no escape inside double quotes; keeping it plain
  // keeps the bytes of files written before.
  for (std::size_t at = fullEscape ? std::wstring::npos : escaped.find(L"&apos;"); at != std::wstring::npos;
       at = escaped.find(L"&apos;", at + 1))
    escaped.replace(at, 6, L"'");
  text += XmlDom_toAsciiText(escaped);
  text += "\"";
  return text;
}

bool CXSettingNode::SaveElement(std::string& text, int level, std::string_view attributes, bool container) {
  // A negative level counts as 0; cast unchecked, it would ask for an enormous string.
  const std::string tabs(static_cast<std::size_t>(std::max(level, 0)), '\t');
  text += tabs;
  text += "<node class=\"";
  text += plat::toUtf8(GetClassByType(m_kind));
  text += "\"";
  text += attributes;
  if (!container) {
    text += "/>";
    return true;
  }
  text += ">\r\n";
  // A container without children still gets its opening and closing tags, with an empty line
  // between them.
  if (!SaveChildren(text, level)) return false;
  text += "\r\n";
  text += tabs;
  text += "</node>";
  return true;
}

bool CXSettingNode::SaveLine(std::string& text, int level, std::wstring_view content) {
  std::wstring escaped;
  XmlDom_escapeW(escaped, content, 1);
  text += std::string(static_cast<std::size_t>(std::max(level, 0)), '\t');
  text += "<node class=\"";
  text += plat::toUtf8(GetClassByType(m_kind));
  text += "\">";
  // No line break or indentation may go around the content: it would become part of the text that
  // is read back as the line.
  text += XmlDom_toAsciiText(escaped);
  text += "</node>";
  return true;
}

bool CXSettingNode::ReadAttribute(XmlNode* element, const wchar_t* name, std::wstring& value) {
  // Cleared first, so a missing attribute cannot leave the caller's old value in place.
  value.clear();
  return XmlDom_getAttribute(element, name, value);
}

bool CXSettingNode::ReadFlag(XmlNode* element, const wchar_t* name) {
  std::wstring value;
  // Just the exact text "true" counts; "True", "1" and a missing attribute all read as false.
  return ReadAttribute(element, name, value) && value == L"true";
}

std::wstring CXSettingNode::CompileCondition(const std::wstring& options) {
  // Up to 1024 units are compiled. An empty result means "no condition", and the two Append
  // helpers then write no guard.
  if (options.empty() || plat::utf16Length(options) >= 1025) return {};
  std::wstring condition;
  commMakeCompileCondition(L"", options, condition);
  return condition;
}

std::wstring CXSettingNode::GuardOpen(const std::wstring& condition) { return L"#if " + condition + L"\r\n"; }

std::wstring CXSettingNode::GuardClose(const std::wstring& condition) {
  return L"#endif /* #if " + condition + L" */\r\n";
}

void CXSettingNode::AppendGuardOpen(std::wstring& code, const std::wstring& condition) {
  if (condition.empty()) return;
  // A preprocessor directive must begin its own line, so a break is added unless the code already
  // ends with one. After "int a;" it is added, after "int a;" plus CR LF it is not. The size test
  // keeps the subtraction from wrapping; empty code counts as not at a line start and gets the
  // break too.
  const bool lineStart = code.size() >= 2 && code.compare(code.size() - 2, 2, L"\r\n") == 0;
  code += (lineStart ? L"" : L"\r\n") + GuardOpen(condition);
}

void CXSettingNode::AppendGuardClose(std::wstring& code, const std::wstring& condition) {
  // Skips on the same test as AppendGuardOpen, so given the same condition both write or neither
  // does, and the #if and #endif stay paired.
  if (condition.empty()) return;
  const bool lineStart = code.size() >= 2 && code.compare(code.size() - 2, 2, L"\r\n") == 0;
  code += (lineStart ? L"" : L"\r\n") + GuardClose(condition);
}

std::string CXSettingNode::TemplateHead(const wchar_t* templateName, const char* namePlaceholder,
                                        const std::wstring& fileName) {
  std::string head;
  // A template that cannot be read gives an empty head, with no message posted from here.
  if (!plat::readFile(plat::resolvePath(commGetTemplateDirW() + L"/" + templateName), head)) return {};
  // Replaces just the last occurrence; earlier ones stay as they are, and a template without the
  // placeholder is left unchanged.
  auto replaceLast = [&head](const std::string& placeholder, const std::string& value) {
    const std::size_t at = head.rfind(placeholder);
    if (at != std::string::npos) head.replace(at, placeholder.size(), value);
  };
  replaceLast(namePlaceholder, plat::toUtf8(fileName));
  replaceLast("####VKT_VERSION####", "0.5.6.9a");
  // One blank instead of the time, so an unchanged tree gives the same bytes.
  replaceLast("####VKT_FILE_GENTIME####", " ");
  return head;
}

void CXSettingNode::PostBuildLine(std::uint32_t severity, const std::wstring& text) { PostUIMessage(1, severity, text); }

void CXSettingNode::PostUIMessage(std::uint32_t channel, std::uint32_t severity, const std::wstring& text) {
  auto message = std::make_unique<_VKT_UI_MESSAGE>();
  message->severity = severity;
  message->reserved = 0;
  plat::copyToField(message->text, 16384, text);
  // The message is freed as soon as this returns, so a callback that needs the text later has to
  // copy it.
  Client_callUICallback(channel, message.get());
}
