// CXSettingTree: loading, indexes, lookups, lists, references and edits.
#include "model/setting/xsettingtree.h"

#include <functional>
#include <utility>

#include "model/setting/xsettingbasictypenode.h"
#include "model/setting/xsettingnode_kind.h"
#include "platform/text.h"

namespace {

using Text = CXSettingNode::Text;

struct BasicType {
  const wchar_t* name;
  int size;
};
constexpr BasicType kBasicTypes[] = {{L"u8", 1},  {L"u16", 2}, {L"u32", 4},     {L"s8", 1},
                                     {L"s16", 2}, {L"s32", 4}, {L"boolean", 4}, {L"double", 8}};

// These four kinds share the m_dataTypes name index. Basic types are in it too, but the
// constructor enters them itself, so _IndexOf has no index for their kind.
bool isDataTypeKind(std::int32_t kind) {
  return kind == VKT_SETTING_NODE_TYPEDEF || kind == VKT_SETTING_NODE_STRUCT || kind == VKT_SETTING_NODE_ENUM ||
         kind == VKT_SETTING_NODE_UNION;
}

// Visits the node and every node below it in document order until the visit
// answers true; answers the node that ended the walk, or null.
CXSettingNode* findInOrder(CXSettingNode* node, const std::function<bool(CXSettingNode*)>& visit) {
  // A node is visited before its children and the walk stops at the first true, so of two matches
  // the earlier one in the document is returned.
  if (!node) return nullptr;
  if (visit(node)) return node;
  for (std::size_t i = 0; i < node->GetChildCount(); ++i)
    if (CXSettingNode* found = findInOrder(node->GetChild(i), visit)) return found;
  return nullptr;
}

void setReference(_VKT_SETTING_REFINFO& record, std::uint32_t kind, const std::wstring& first,
                  const std::wstring& second, const std::wstring& third) {
  // Clearing first lets callers pass an uninitialised record and leaves nothing stale in it.
  record = {};
  record.kind = kind;
  plat::copyToField(record.first, 260, first);
  plat::copyToField(record.second, 260, second);
  plat::copyToField(record.third, 260, third);
}

// The leaf values below a node, reached through values and conditional blocks.
void collectLeafValues(CXSettingNode* node, std::vector<CXSettingNode*>& leaves) {
  // A value without children is a leaf; one with children, like a conditional block, is only
  // passed through. Children of other kinds are skipped together with what lies below them.
  for (std::size_t i = 0; i < node->GetChildCount(); ++i) {
    CXSettingNode* child = node->GetChild(i);
    const std::int32_t kind = child->GetType();
    if (kind == VKT_SETTING_NODE_VALUE && child->GetChildCount() == 0)
      leaves.push_back(child);
    else if (kind == VKT_SETTING_NODE_VALUE || XSettingIsBlockKind(kind))
      collectLeafValues(child, leaves);
  }
}

}  // namespace

// Basic types live outside the node tree, in m_basicTypes, but are entered in both indexes, so
// FindDataType and GetNode can find "u16" even before Load has given the tree a root.
CXSettingTree::CXSettingTree(_VKT_FILE_CONTEXT* context) : m_context(context) {
  for (const BasicType& type : kBasicTypes) {
    auto node = std::make_unique<CXSettingBasicTypeNode>(type.name, type.size);
    m_dataTypes[type.name] = node->GetId();
    m_ids[node->GetId()] = node.get();
    m_basicTypes.push_back(std::move(node));
  }
}

CXSettingTree::~CXSettingTree() {
  m_root.reset();
  m_basicTypes.clear();
}

// ----- load and save ---------------------------------------------------------------------------

bool CXSettingTree::Load(XmlNode* element) {
  // The old tree is dropped before the new one is read, so a failed Load leaves no root rather
  // than the former content. Its entries leave the indexes first because _UnindexNode reads ids
  // and names from the nodes.
  if (m_root) {
    _UnindexNode(m_root.get());
    m_root.reset();
  }
  std::unique_ptr<CXSettingNode> root(CXSettingNode::CreateRoot(m_context));
  CXSettingNode::LoadFault().clear();
  if (!root || !root->Load(element)) return false;
  m_root = std::move(root);
  // _IndexNode stops at the first repeated id, with the nodes before it already entered.
  // _UnindexNode takes them out again while the nodes still exist; only then may the root go.
  if (!_IndexNode(m_root.get())) {
    CXSettingNode::LoadFault() = L"Two of its nodes share one ID.";
    _UnindexNode(m_root.get());
    m_root.reset();
    return false;
  }
  return true;
}

bool CXSettingTree::Save(std::string& text, int level) { return m_root && m_root->Save(text, level); }

// ----- indexes ---------------------------------------------------------------------------------------

CXSettingTree::NameIndex* CXSettingTree::_IndexOf(std::int32_t kind) {
  if (kind == VKT_SETTING_NODE_DEFINE) return &m_defines;
  if (isDataTypeKind(kind)) return &m_dataTypes;
  return nullptr;
}

bool CXSettingTree::_IndexNode(CXSettingNode* node) {
  // Ids must be unique in the whole tree, while names may repeat: a later namesake overwrites the
  // name entry. Two structs "T" with ids 5 and 9 leave "T" pointing to 9, and node 5 is then
  // reached by id but not by name.
  if (m_ids.count(node->GetId())) return false;
  m_ids[node->GetId()] = node;
  if (NameIndex* index = _IndexOf(node->GetType())) (*index)[node->GetText(Text::kName)] = node->GetId();
  for (std::size_t i = 0; i < node->GetChildCount(); ++i)
    if (!_IndexNode(node->GetChild(i))) return false;
  return true;
}

void CXSettingTree::_UnindexNode(CXSettingNode* node) {
  for (std::size_t i = 0; i < node->GetChildCount(); ++i) _UnindexNode(node->GetChild(i));
  auto it = m_ids.find(node->GetId());
  // Comparing the pointer keeps the entry of another node with the same id, which matters when
  // _IndexNode refused this node as a duplicate.
  if (it != m_ids.end() && it->second == node) m_ids.erase(it);
  // A name entry goes only when it names this node: a same-named type
  // indexed after it keeps its entry.
  if (NameIndex* index = _IndexOf(node->GetType())) {
    auto entry = index->find(node->GetText(Text::kName));
    if (entry != index->end() && entry->second == node->GetId()) index->erase(entry);
  }
}

// ----- lookups -------------------------------------------------------------------------------------------

CXSettingNode* CXSettingTree::GetNode(std::uint32_t id) const {
  auto it = m_ids.find(id);
  // An entry whose node is gone (changed behind the tree's back) finds nothing.
  if (it == m_ids.end() || CXSettingNode::FindLive(id) != it->second) return nullptr;
  return it->second;
}

std::uint32_t CXSettingTree::FindDataType(const std::wstring& name) const {
  auto it = m_dataTypes.find(name);
  // 0 stands for "no such node", here as in FindDefine, AddSubNode and the methods that look for
  // the main nodes and the head and tail texts.
  return it == m_dataTypes.end() ? 0 : it->second;
}

std::uint32_t CXSettingTree::FindDefine(const std::wstring& name) const {
  auto it = m_defines.find(name);
  return it == m_defines.end() ? 0 : it->second;
}

bool CXSettingTree::GetNodeData(std::uint32_t id, _VKT_SETTING_NODEDATA& data) const {
  const CXSettingNode* node = GetNode(id);
  return node && node->GetNodeData(data);
}

bool CXSettingTree::GetChildIds(std::uint32_t id, std::vector<std::uint32_t>& ids) const {
  // An unknown id answers false and leaves ids as it was; the list is emptied only once the node
  // is found.
  const CXSettingNode* node = id ? GetNode(id) : nullptr;
  if (!node) return false;
  ids.clear();
  for (std::size_t i = 0; i < node->GetChildCount(); ++i) ids.push_back(node->GetChild(i)->GetId());
  return true;
}

bool CXSettingTree::GetNodeCode(std::uint32_t id, std::wstring& code) const {
  CXSettingNode* node = GetNode(id);
  if (!node) return false;
  code = node->GenCode(false);
  return true;
}

int CXSettingTree::GetValueSize(std::uint32_t id) const {
  const CXSettingNode* node = GetNode(id);
  // -1 tells an unknown id from a node whose data size is 0.
  return node ? node->GetDataSize() : -1;
}

VKT_RESULT CXSettingTree::GetValue(std::uint32_t id, std::int32_t kind, void* record) const {
  CXSettingNode* node = GetNode(id);
  if (!node) return VKT_ERR_UNSUCCESSFUL;
  // The record is untyped, so kind is the caller's statement of which layout it points to; a
  // different node type must be refused before GetData writes into it.
  if (node->GetType() != kind) return VKT_ERR_MISMATCH;
  node->GetData(record);
  return VKT_SUCCESS;
}

bool CXSettingTree::GetInitializerValueInfo(std::uint32_t id, _VKT_SETTING_INITVALUEINFO& info) const {
  const CXSettingNode* node = GetNode(id);
  if (!node || node->GetType() != VKT_SETTING_NODE_VALUE) return false;
  std::wstring path;
  // Climbs from the value to its initializer. Conditional blocks on the way and values without a
  // name add nothing to the path; running out of parents before an initializer gives false with
  // info untouched.
  for (; node && node->GetType() != VKT_SETTING_NODE_INITIALIZER; node = node->GetParent()) {
    if (node->GetType() != VKT_SETTING_NODE_VALUE) continue;
    const std::wstring name = node->GetText(Text::kName);
    if (!name.empty()) path += L"\\" + name;
  }
  if (!node) return false;
  info = {};
  info.initializer = node->GetId();
  plat::copyToField(info.dataType, 260, node->GetText(Text::kType));
  plat::copyToField(info.memberPath, 260, path);
  return true;
}

std::uint32_t CXSettingTree::GetMainStructId() const {
  // The main struct is the first one in document order whose mapping id start is not empty;
  // GetMainInitializerId picks its initializer the same way by mapping name.
  const CXSettingNode* found = findInOrder(m_root.get(), [](CXSettingNode* node) {
    return node->GetType() == VKT_SETTING_NODE_STRUCT && !node->GetText(Text::kMappingIdStart).empty();
  });
  return found ? found->GetId() : 0;
}

std::uint32_t CXSettingTree::GetMainInitializerId() const {
  const CXSettingNode* found = findInOrder(m_root.get(), [](CXSettingNode* node) {
    return node->GetType() == VKT_SETTING_NODE_INITIALIZER && !node->GetText(Text::kMappingName).empty();
  });
  return found ? found->GetId() : 0;
}

std::uint32_t CXSettingTree::GetHeadTextId() const {
  if (!m_root || m_root->GetChildCount() == 0) return 0;
  // Only the first child of the root is searched, and only its direct children. With a single text
  // there, GetHeadTextId and GetTailTextId return the same id.
  const CXSettingNode* file = m_root->GetChild(0);
  for (std::size_t i = 0; i < file->GetChildCount(); ++i)
    if (file->GetChild(i)->GetType() == VKT_SETTING_NODE_TEXT) return file->GetChild(i)->GetId();
  return 0;
}

std::uint32_t CXSettingTree::GetTailTextId() const {
  if (!m_root || m_root->GetChildCount() == 0) return 0;
  const CXSettingNode* file = m_root->GetChild(0);
  for (std::size_t i = file->GetChildCount(); i-- > 0;)
    if (file->GetChild(i)->GetType() == VKT_SETTING_NODE_TEXT) return file->GetChild(i)->GetId();
  return 0;
}

VKT_RESULT CXSettingTree::GetDataTypeDeclarators(const std::wstring& typeName,
                                                 std::vector<CXSettingNode*>& list) const {
  // Going through the type index also reaches structs inside conditional blocks, since _IndexNode
  // descends into every child; the members, however, are taken from a struct's direct children.
  for (const auto& [name, id] : m_dataTypes) {
    const CXSettingNode* node = GetNode(id);
    if (!node || node->GetType() != VKT_SETTING_NODE_STRUCT) continue;
    for (std::size_t i = 0; i < node->GetChildCount(); ++i) {
      CXSettingNode* member = node->GetChild(i);
      if (member->GetType() == VKT_SETTING_NODE_DECLARATOR && member->GetText(Text::kType) == typeName)
        list.push_back(member);
    }
  }
  return VKT_SUCCESS;
}

// ----- lists ------------------------------------------------------------------------------------------------

int CXSettingTree::GetFileNodes(std::vector<CXSettingNode*>& list) const {
  int count = 0;
  if (!m_root) return 0;
  for (std::size_t i = 0; i < m_root->GetChildCount(); ++i) {
    if (m_root->GetChild(i)->GetType() != VKT_SETTING_NODE_FILE) continue;
    list.push_back(m_root->GetChild(i));
    ++count;
  }
  return count;
}

int CXSettingTree::GetInitializerNodes(std::vector<CXSettingNode*>& list) const {
  std::vector<CXSettingNode*> files;
  GetFileNodes(files);
  for (const CXSettingNode* file : files)
    for (std::size_t i = 0; i < file->GetChildCount(); ++i)
      if (file->GetChild(i)->GetType() == VKT_SETTING_NODE_INITIALIZER) list.push_back(file->GetChild(i));
  return static_cast<int>(list.size());
}

int CXSettingTree::GetDataTypeList(std::vector<std::wstring>* names) const {
  int count = 0;
  for (const auto& [name, id] : m_dataTypes) {
    const CXSettingNode* node = GetNode(id);
    // Basic types share this index and are passed over. With names null the method only counts.
    if (!node || node->GetType() == VKT_SETTING_NODE_BASICTYPE) continue;
    if (names) names->push_back(name);
    ++count;
  }
  return count;
}

int CXSettingTree::GetEnumValues(const std::wstring& name,
                                 std::vector<_VKT_SETTING_ENUMLIST_NODEVALUE>* members) const {
  const CXSettingNode* node = GetNode(FindDataType(name));
  // Unknown names and types other than enums give 0, the same as an enum without members.
  if (!node || node->GetType() != VKT_SETTING_NODE_ENUM) return 0;
  if (members) {
    for (std::size_t i = 0; i < node->GetChildCount(); ++i) {
      const CXSettingNode* member = node->GetChild(i);
      const std::wstring display = member->GetDisplayName();
      std::wstring comment = member->GetText(Text::kComment);
      if (comment.empty()) comment = display;
      _VKT_SETTING_ENUMLIST_NODEVALUE record{};
      plat::copyToField(record.name, 260, display);
      plat::copyToField(record.comment, 256, comment);
      members->push_back(record);
    }
  }
  return static_cast<int>(node->GetChildCount());
}

int CXSettingTree::GetTypeReferences(const std::wstring& name, std::vector<_VKT_SETTING_REFINFO>& list) const {
  // The list is appended to, and the result counts this call's records only. A struct or union
  // member is reported as owner, type, member; a typedef as type, own name and an empty third
  // text.
  const std::size_t before = list.size();
  for (const auto& [typeName, id] : m_dataTypes) {
    const CXSettingNode* node = GetNode(id);
    if (!node) continue;
    const std::int32_t kind = node->GetType();
    if (kind == VKT_SETTING_NODE_STRUCT || kind == VKT_SETTING_NODE_UNION) {
      for (std::size_t i = 0; i < node->GetChildCount(); ++i) {
        const CXSettingNode* member = node->GetChild(i);
        if (member->GetType() != VKT_SETTING_NODE_DECLARATOR || member->GetText(Text::kType) != name) continue;
        _VKT_SETTING_REFINFO record;
        setReference(record, static_cast<std::uint32_t>(kind), node->GetText(Text::kName), member->GetText(Text::kType),
                     member->GetText(Text::kName));
        list.push_back(record);
      }
    } else if (kind == VKT_SETTING_NODE_TYPEDEF && node->GetText(Text::kType) == name) {
      _VKT_SETTING_REFINFO record;
      setReference(record, VKT_SETTING_NODE_TYPEDEF, node->GetText(Text::kType), node->GetText(Text::kName), {});
      list.push_back(record);
    }
  }
  return static_cast<int>(list.size() - before);
}

int CXSettingTree::GetDefineReferences(const std::wstring& name, std::vector<_VKT_SETTING_REFINFO>& list) const {
  const std::size_t before = list.size();
  for (const auto& [typeName, id] : m_dataTypes) {
    const CXSettingNode* node = GetNode(id);
    if (!node || (node->GetType() != VKT_SETTING_NODE_STRUCT && node->GetType() != VKT_SETTING_NODE_UNION)) continue;
    for (std::size_t i = 0; i < node->GetChildCount(); ++i) {
      const CXSettingNode* member = node->GetChild(i);
      if (member->GetType() != VKT_SETTING_NODE_DECLARATOR || !member->IsArray()) continue;
      // Both texts start empty per member; a later dimension keeps what an
      // earlier one of the same member set.
      std::wstring second, third;
      const int dimensions = member->GetArrayDimensionCount();
      // For "u8 buf[LEN][LEN+1]" and the name LEN, the first record has second "u8 buf[LEN]" and
      // an empty third; the next keeps that second and adds third "u8 buf[LEN+1]". From the third
      // dimension on, a match repeats the two texts already set.
      for (int d = 0; d < dimensions; ++d) {
        const std::wstring dimension = plat::cutUtf16(member->GetArrayDimension(d), 31);
        if (dimension.empty() || dimension.find(name) == std::wstring::npos) continue;
        const std::wstring text = plat::cutUtf16(
            member->GetText(Text::kType) + L" " + member->GetText(Text::kName) + L"[" + dimension + L"]", 259);
        if (d == 0)
          second = text;
        else if (d == 1)
          third = text;
        _VKT_SETTING_REFINFO record;
        setReference(record, static_cast<std::uint32_t>(node->GetType()), node->GetText(Text::kName), second, third);
        list.push_back(record);
      }
    }
  }
  // Initializer values can use the name as well; their records are part of the returned count
  // because the starting size was taken ahead of the loop.
  GetEnumMemberReferences(name, list);
  return static_cast<int>(list.size() - before);
}

int CXSettingTree::GetEnumMemberReferences(const std::wstring& name, std::vector<_VKT_SETTING_REFINFO>& list) const {
  const std::size_t before = list.size();
  std::vector<CXSettingNode*> initializers;
  GetInitializerNodes(initializers);
  for (CXSettingNode* initializer : initializers) {
    std::vector<CXSettingNode*> leaves;
    collectLeafValues(initializer, leaves);
    for (const CXSettingNode* leaf : leaves) {
      // A leaf gives one record however often its value holds the name. The record carries the
      // leaf's path as its first text and leaves the other two empty.
      if (leaf->GetText(Text::kValue).find(name) == std::wstring::npos) continue;
      _VKT_SETTING_REFINFO record;
      setReference(record, VKT_SETTING_NODE_VALUE, plat::cutUtf16(leaf->GetPath(), 259), {}, {});
      list.push_back(record);
    }
  }
  return static_cast<int>(list.size() - before);
}

// ----- edits ---------------------------------------------------------------------------------------------------

bool CXSettingTree::AddNode(CXSettingNode* node) {
  if (!node || !node->GetParent()) return false;
  // The node must already name its parent, and that parent must be the very object this tree
  // indexes under its id, so a node meant for another tree is refused before it is attached.
  CXSettingNode* parent = GetNode(node->GetParent()->GetId());
  if (!parent || parent != node->GetParent()) return false;
  parent->AddChild(node);
  return _IndexNode(node);
}

std::uint32_t CXSettingTree::AddSubNode(std::uint32_t parentId, std::int32_t kind, const void* record) {
  CXSettingNode* parent = GetNode(parentId);
  if (!parent) return 0;
  CXSettingNode* node = nullptr;
  const std::uint32_t id = parent->AddSubNode(kind, record, &node);
  if (id == 0 || !node) return 0;
  // If an id in the new subtree is already taken, the add is undone: the entries made so far go
  // first, then the node is deleted, since _UnindexNode still has to read it.
  if (!_IndexNode(node)) {
    _UnindexNode(node);
    parent->DeleteChild(node);
    return 0;
  }
  return id;
}

bool CXSettingTree::DeleteNode(std::uint32_t id) {
  CXSettingNode* node = GetNode(id);
  if (!node || !node->GetParent()) return false;
  CXSettingNode* parent = node->GetParent();
  // Checked before the indexes are touched, so a refusal here leaves them complete.
  if (parent->IndexOfChild(node) < 0) return false;
  // Must precede DeleteChild: _UnindexNode walks the subtree and reads its ids and names.
  _UnindexNode(node);
  return parent->DeleteChild(node);
}

bool CXSettingTree::_RenameEntry(NameIndex& index, const std::wstring& oldName, const std::wstring& newName) {
  auto it = index.find(oldName);
  if (it == index.end()) return false;
  // The id is copied first because erase invalidates the iterator. An entry already filed under
  // newName is overwritten below.
  const std::uint32_t id = it->second;
  index.erase(it);
  index[newName] = id;
  return true;
}

VKT_RESULT CXSettingTree::SetValue(std::uint32_t id, std::int32_t kind, const void* record) {
  CXSettingNode* node = GetNode(id);
  if (!node) return VKT_ERR_UNSUCCESSFUL;
  if (node->GetType() != kind) return VKT_ERR_MISMATCH;
  NameIndex* index = _IndexOf(kind);
  // Taken before SetData, which may change the name that the index entry is filed under.
  const std::wstring oldName = index ? node->GetText(Text::kName) : std::wstring();
  // A record may replace the node's children (the lines of a text): they
  // leave the indexes first and the new ones are entered after.
  for (std::size_t i = 0; i < node->GetChildCount(); ++i) _UnindexNode(node->GetChild(i));
  const bool set = node->SetData(record);
  // Runs after a failed SetData too, because the children left the indexes above and must be
  // findable again.
  for (std::size_t i = 0; i < node->GetChildCount(); ++i) _IndexNode(node->GetChild(i));
  if (!set) return VKT_ERR_UNSUCCESSFUL;
  if (!index) return VKT_SUCCESS;
  const std::wstring newName = node->GetText(Text::kName);
  if (oldName == newName) return VKT_SUCCESS;
  auto entry = index->find(oldName);
  // With structs 5 and 9 both named "T", the index holds T = 9. Renaming 5 to "U" adds U = 5 and
  // leaves T = 9, where _RenameEntry would have moved 9 to "U".
  if (entry != index->end() && entry->second != id) {
    // The old name belongs to another node (a later namesake): that entry
    // stays, and this node is entered under its new name.
    (*index)[newName] = id;
    return VKT_SUCCESS;
  }
  return _RenameEntry(*index, oldName, newName) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

// Moves the index entry only; the node's own text and the references to the type stay as they are.
// SetValue moves the entry itself when a record changes the name, so oldName is then missing here
// and the answer is false, unless a namesake holds it.
bool CXSettingTree::RenameDataType(const std::wstring& oldName, const std::wstring& newName) {
  return _RenameEntry(m_dataTypes, oldName, newName);
}

bool CXSettingTree::RenameDefine(const std::wstring& oldName, const std::wstring& newName) {
  return _RenameEntry(m_defines, oldName, newName);
}

bool CXSettingTree::RenameDataTypeReferences(const std::wstring& oldName, const std::wstring& newName) {
  std::vector<CXSettingNode*> files;
  GetFileNodes(files);
  // Works on the direct children of each file: the type of an initializer, and the type of each
  // declarator directly in a struct or union. Type texts are not index keys, so the indexes need
  // no change; the result is true even when nothing matched.
  for (CXSettingNode* file : files) {
    for (std::size_t i = 0; i < file->GetChildCount(); ++i) {
      CXSettingNode* node = file->GetChild(i);
      const std::int32_t kind = node->GetType();
      if (kind == VKT_SETTING_NODE_INITIALIZER) {
        if (node->GetText(Text::kType) == oldName) node->SetText(Text::kType, newName);
      } else if (kind == VKT_SETTING_NODE_STRUCT || kind == VKT_SETTING_NODE_UNION) {
        for (std::size_t m = 0; m < node->GetChildCount(); ++m) {
          CXSettingNode* member = node->GetChild(m);
          if (member->GetType() == VKT_SETTING_NODE_DECLARATOR && member->GetText(Text::kType) == oldName)
            member->SetText(Text::kType, newName);
        }
      }
    }
  }
  return true;
}

// ----- element values ---------------------------------------------------------------------------------------

CXSettingNode* CXSettingTree::_Element(std::uint32_t id, int index) const {
  const CXSettingNode* node = GetNode(id);
  if (!node || node->GetType() != VKT_SETTING_NODE_VALUE) return nullptr;
  // Counts from 0: with 4 children, 0 to 3 are accepted, while -1 and 4 both give null.
  if (index < 0 || static_cast<std::size_t>(index) >= node->GetChildCount()) return nullptr;
  return node->GetChild(static_cast<std::size_t>(index));
}

int CXSettingTree::GetArrayCount(std::uint32_t id) const {
  const CXSettingNode* node = GetNode(id);
  // -1 means the id is unknown or not a value; 0 is a value without elements.
  if (!node || node->GetType() != VKT_SETTING_NODE_VALUE) return -1;
  return static_cast<int>(node->GetChildCount());
}

bool CXSettingTree::GetArrayValue(std::uint32_t id, int index, std::wstring& text, std::uint32_t mode) const {
  CXSettingNode* element = _Element(id, index);
  if (!element) return false;
  auto record = std::make_unique<VKT_SETTING_VALUE_DATA>();
  // Set before the call so that GetData receives the caller's mode in the record.
  record->mode = mode;
  if (!element->GetData(record.get())) return false;
  text = plat::fromField(record->value, 1024);
  return true;
}

bool CXSettingTree::SetArrayValue(std::uint32_t id, int index, const std::wstring& text, std::uint32_t mode) {
  CXSettingNode* element = _Element(id, index);
  if (!element) return false;
  auto record = std::make_unique<VKT_SETTING_VALUE_DATA>();
  record->mode = mode;
  // The element's present record is read first, so that SetData gets its other fields as GetData
  // gave them and only the value text is replaced.
  if (!element->GetData(record.get())) return false;
  // Repeated because GetData writes into the same record and may have replaced the mode.
  record->mode = mode;
  plat::copyToField(record->value, 1024, text);
  return element->SetData(record.get());
}

bool CXSettingTree::ResetArrayValues(std::uint32_t id, std::uint32_t mode) {
  const int count = GetArrayCount(id);
  if (count < 0) return false;
  for (int i = 0; i < count; ++i) SetArrayValue(id, i, L"0x00", mode);
  return true;
}

// ----- generation ----------------------------------------------------------------------------------------------

bool CXSettingTree::GenFiles(_VKT_BUILD_CONTEXT* context, bool wpb) {
  std::vector<CXSettingNode*> files;
  GetFileNodes(files);
  // Stops at the first file that fails: files written before it are not rolled back here, and
  // those after it are not attempted. DeleteBackups ends its loop in the same way.
  for (CXSettingNode* file : files)
    if (!file->WriteFile(context, wpb)) return false;
  return true;
}

bool CXSettingTree::DeleteBackups(_VKT_BUILD_CONTEXT* context) {
  std::vector<CXSettingNode*> files;
  GetFileNodes(files);
  for (CXSettingNode* file : files)
    if (!file->DeleteBackup(context)) return false;
  return true;
}
