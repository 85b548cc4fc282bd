// A scripted setting tree behind ISettingCalls: nodes with kinds, names and
// children, node records by handle, value records per mode, array elements
// per mode; every write is recorded so tests can read what the editor sent.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/text.h"
#include "ui/logic/setting_calls.h"

namespace vkt_ui_test {

// One node of the scripted tree. A parent of 0 marks the root, so 0 cannot be a real handle. The
// children are handles in display order, the order in which they are listed and which cateMove
// changes.
struct FakeSettingNode {
  std::uint32_t kind = 0;
  std::uint32_t parent = 0;
  std::wstring name;
  std::vector<std::uint32_t> children;
};

// One attempted write. It is recorded before the refusal flag is looked at, so a refused write
// shows up here too while the stored data stays as it was. For an array write the elements are
// filled and bytes is empty; for the others it is the reverse.
struct FakeSettingWrite {
  std::uint32_t node = 0, kind = 0, mode = 0;
  std::vector<unsigned char> bytes;
  std::vector<std::wstring> elements;  // array writes
  bool array = false;
};

class FakeSettingCalls : public vkt::ui::ISettingCalls {
 public:
  // Set by add() when a node has no parent; itemGetRoot answers it for paths without an entry in
  // roots.
  std::uint32_t root = 0;
  std::map<std::uint32_t, FakeSettingNode> nodes;
  std::map<std::uint32_t, std::vector<unsigned char>> records;      // node records (non-value kinds)
  std::map<std::pair<std::uint32_t, std::uint32_t>, VKT_SETTING_VALUE_DATA> values;  // (node, mode)
  std::map<std::pair<std::uint32_t, std::uint32_t>, std::vector<std::wstring>> arrays;
  // Answers cateGetDeclaratorInfo by handle. A declarator written through itemSetValue updates an
  // entry that exists but does not create one.
  std::map<std::uint32_t, _VKT_SETTING_DECLARATORINFO> declarators;
  // Result by statement text. A text without an entry makes the calculation fail, which is how
  // tests script an expression that cannot be evaluated.
  std::map<std::wstring, long> statements;
  std::vector<std::wstring> modules, dataTypes, languages, labels, zones;
  std::vector<_VKT_SETTING_ENUMLIST_NODEVALUE> enums;
  // Generated handles count up from 1000, so tests can give their own low handles without a clash.
  std::uint32_t mainInitializer = 0, nextHandle = 1000;
  // refuseSet fails value and array writes after recording them; refuseAdd makes the add and
  // create calls return 0 and leaves the tree alone.
  bool refuseSet = false, refuseAdd = false;
  std::vector<FakeSettingWrite> writes;
  std::vector<_VKT_SETTING_INITIALIZERINFO> created;

  // Adds a node at the end of its parent's children and returns its handle. Handle 0 asks for a
  // generated one and parent 0 makes the node the root: on a new fake, add(0, 0, L"root") returns
  // 1000 and the next node gets 1001.
  std::uint32_t add(std::uint32_t parent, std::uint32_t kind, const std::wstring& name, std::uint32_t handle = 0) {
    if (handle == 0) handle = nextHandle++;
    // Reusing a handle replaces the node and empties its list of children.
    nodes[handle] = {kind, parent, name, {}};
    if (parent != 0) nodes[parent].children.push_back(handle);
    else root = handle;
    return handle;
  }
  // Builds the record from the node on each call, so the child count follows later adds, moves and
  // deletes. An unknown handle throws from at(), hence the check in itemGetNodeData before the
  // call.
  _VKT_SETTING_NODEDATA dataOf(std::uint32_t h) const {
    _VKT_SETTING_NODEDATA d{};
    const FakeSettingNode& n = nodes.at(h);
    d.kind = n.kind;
    d.id = h;
    d.parentId = n.parent;
    plat::copyToField(d.name, 260, n.name);
    d.hasChildren = n.children.empty() ? 0 : 1;
    d.childCount = static_cast<std::uint32_t>(n.children.size());
    return d;
  }
  // Creates the value record on first use, so a test can fill it in place. The mode is stamped
  // into the record because itemGetValue copies the whole record over the caller's, mode included;
  // it has to agree with the key.
  VKT_SETTING_VALUE_DATA& value(std::uint32_t node, std::uint32_t mode = 0) {
    VKT_SETTING_VALUE_DATA& v = values[{node, mode}];
    v.mode = mode;
    return v;
  }

  std::map<std::wstring, std::uint32_t> roots;  // by item path; `root` for the others
  std::uint32_t itemGetRoot(const std::wstring& item) override {
    auto it = roots.find(item);
    return it == roots.end() ? root : it->second;
  }
  bool itemGetNodeData(const std::wstring&, std::uint32_t node, _VKT_SETTING_NODEDATA& data) override {
    if (!nodes.count(node)) return false;
    data = dataOf(node);
    return true;
  }
  bool itemGetChildren(const std::wstring&, std::uint32_t node, std::vector<_VKT_SETTING_NODEDATA>& out) override {
    if (!nodes.count(node)) return false;
    // Appends without clearing, so the caller passes an empty vector if it wants just these
    // children.
    for (std::uint32_t c : nodes[node].children) out.push_back(dataOf(c));
    return true;
  }
  bool itemGetNodeCode(const std::wstring&, std::uint32_t node, std::wstring& code) override {
    code = L"code of " + std::to_wstring(node);
    return true;
  }
  // For a value the buffer is input as well: its mode must be set before the call, as it picks the
  // record together with the node. Other kinds are looked up by node alone, and the kind is not
  // compared with the stored one.
  bool itemGetValue(const std::wstring&, std::uint32_t node, std::uint32_t kind, void* buffer,
                    std::size_t size) override {
    if (kind == VKT_SETTING_NODE_VALUE) {
      auto* v = static_cast<VKT_SETTING_VALUE_DATA*>(buffer);
      auto it = values.find({node, v->mode});
      if (it == values.end()) return false;
      *v = it->second;
      return true;
    }
    auto it = records.find(node);
    if (it == records.end()) return false;
    // Copies the shorter of the two lengths; a short record leaves the rest of the caller's buffer
    // as it was.
    std::memcpy(buffer, it->second.data(), std::min(size, it->second.size()));
    return true;
  }
  // Records the write, then refuses or stores it. A value goes under node and mode, another kind
  // replaces the node's bytes, so a later itemGetValue returns what was written.
  bool itemSetValue(const std::wstring&, std::uint32_t node, std::uint32_t kind, const void* data,
                    std::size_t size) override {
    const auto* bytes = static_cast<const unsigned char*>(data);
    FakeSettingWrite w{node, kind, 0, {bytes, bytes + size}, {}, false};
    if (kind == VKT_SETTING_NODE_VALUE) w.mode = static_cast<const VKT_SETTING_VALUE_DATA*>(data)->mode;
    // Comes before the refusal so that tests can see what the editor tried to send.
    writes.push_back(w);
    if (refuseSet) return false;
    if (kind == VKT_SETTING_NODE_VALUE) {
      values[{node, w.mode}] = *static_cast<const VKT_SETTING_VALUE_DATA*>(data);
    } else {
      records[node] = w.bytes;
      // A declarator written is what the category answers for it afterwards.
      if (kind == VKT_SETTING_NODE_DECLARATOR && declarators.count(node) && size >= sizeof(_VKT_SETTING_DECLARATORINFO))
        std::memcpy(&declarators[node], data, sizeof(_VKT_SETTING_DECLARATORINFO));
    }
    return true;
  }
  std::uint32_t itemAddSubNode(const std::wstring&, std::uint32_t parent, std::uint32_t kind, const void* data,
                               std::size_t size) override {
    if (refuseAdd) return 0;
    // The node is named "new" whatever the data says; a test that wants the name reads it from the
    // stored record.
    const std::uint32_t h = add(parent, kind, L"new");
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Kept as raw bytes under the new handle, so the record can be read back like one the test put
    // there itself.
    records[h] = {bytes, bytes + size};
    return h;
  }
  // Takes the node out of its parent's children and out of the table. Its record stays in records,
  // and nodes below it stay in nodes, so tests judge a delete by nodes and by the parent's list.
  bool itemDeleteNode(const std::wstring&, std::uint32_t node) override {
    auto it = nodes.find(node);
    if (it == nodes.end()) return false;
    if (nodes.count(it->second.parent)) {
      auto& siblings = nodes[it->second.parent].children;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
    }
    // Has to come last, since the lines above still read the parent through this iterator.
    nodes.erase(it);
    return true;
  }
  bool itemGetArrayValue(const std::wstring&, std::uint32_t node, std::vector<std::wstring>& out,
                         std::uint32_t mode) override {
    auto it = arrays.find({node, mode});
    // An array that was not scripted fails the call; an empty one that was scripted succeeds.
    if (it == arrays.end()) return false;
    out = it->second;
    return true;
  }
  bool itemSetArrayValue(const std::wstring&, std::uint32_t node, const std::vector<std::wstring>& elements,
                         std::uint32_t mode) override {
    // The last field marks the entry as an array write, whose content is in elements.
    writes.push_back({node, VKT_SETTING_NODE_VALUE, mode, {}, elements, true});
    if (refuseSet) return false;
    arrays[{node, mode}] = elements;
    return true;
  }
  std::uint32_t itemGetMainInitializerId(const std::wstring&) override { return mainInitializer; }
  // Succeeds without touching the info, so the caller keeps what it passed in.
  bool itemGetInitializerValueInfo(const std::wstring&, std::uint32_t, _VKT_SETTING_VALUEINFO&) override {
    return true;
  }
  // The new initializer hangs below the node named in the info, and the info is kept so that tests
  // can check what was asked for.
  std::uint32_t itemCreateInitializer(const std::wstring&, const _VKT_SETTING_INITIALIZERINFO& info) override {
    if (refuseAdd) return 0;
    created.push_back(info);
    return add(info.node, VKT_SETTING_NODE_INITIALIZER, L"init");
  }
  bool itemSave(const std::wstring&) override { return true; }

  bool cateGetValue(const std::wstring& c, std::uint32_t node, std::uint32_t kind, void* buffer,
                    std::size_t size) override {
    // Shares the item's tables, so a record written through the item call can be read through the
    // category call and the other way round.
    return itemGetValue(c, node, kind, buffer, size);
  }
  bool cateSetValue(const std::wstring& c, std::uint32_t node, std::uint32_t kind, const void* data,
                    std::size_t size) override {
    return itemSetValue(c, node, kind, data, size);
  }
  std::uint32_t cateAddSubNode(const std::wstring& c, std::uint32_t parent, std::uint32_t kind, const void* data,
                               std::size_t size) override {
    return itemAddSubNode(c, parent, kind, data, size);
  }
  bool cateGetInputModuleString(const std::wstring&, std::vector<std::wstring>& out) override {
    out = modules;
    // No modules counts as a failed call, which sends the callers to their built-in names.
    return !modules.empty();
  }
  bool cateGetDataTypeList(const std::wstring&, std::deque<std::wstring>& out) override {
    out.assign(dataTypes.begin(), dataTypes.end());
    return true;
  }
  // Gives the same scripted list whichever type is asked for.
  bool cateGetEnumTypeList(const std::wstring&, const std::wstring&,
                           std::vector<_VKT_SETTING_ENUMLIST_NODEVALUE>& out) override {
    out = enums;
    return true;
  }
  bool cateCalculateStatementValue(const std::wstring&, const std::wstring& statement, long& value) override {
    auto it = statements.find(statement);
    if (it == statements.end()) return false;
    value = it->second;
    return true;
  }
  std::uint32_t cateFindInitializerValueNode(const std::wstring&, const _VKT_SETTING_VALUEINFO&) override {
    // The map is ordered, so this is the lowest declarator handle; the value info plays no part.
    // With no declarators the answer is 0.
    return declarators.empty() ? 0 : declarators.begin()->first;
  }
  bool cateGetDeclaratorInfo(const std::wstring&, std::uint32_t node, _VKT_SETTING_DECLARATORINFO& info) override {
    auto it = declarators.find(node);
    if (it == declarators.end()) return false;
    info = it->second;
    return true;
  }
  bool cateGetValueDim(const std::wstring&, std::uint32_t, std::int32_t& dim) override {
    dim = 0;
    return true;
  }
  bool cateExistedDataZone(const std::wstring&, const std::wstring& zone) override {
    return std::find(zones.begin(), zones.end(), zone) != zones.end();
  }
  bool languageNames(std::vector<std::wstring>& out) override {
    out = languages;
    return true;
  }
  bool textLabels(std::vector<std::wstring>& out) override {
    out = labels;
    return true;
  }
  // ----- data rule and library editors -----
  std::vector<std::wstring> zonePaths;                       // cateDataZones
  std::map<std::wstring, _VKT_SETTING_NODEDATA> typeNodes;   // by data type name
  std::map<std::uint32_t, std::uint32_t> valueDeclarators;   // value -> declarator
  std::map<std::wstring, std::uint32_t> mainStructs, headTexts, tailTexts;  // by item path
  // One entry for each cateSync call, refused ones included; the inner vector holds the changes
  // sent together.
  std::vector<std::vector<_VKT_SETTING_SYNCINFO>> syncs;
  std::vector<std::wstring> options;                         // the global project's
  std::map<std::wstring, std::wstring> comments;
  bool refuseSync = false, refuseReload = false, customize = false;
  int reloads = 0;

  bool cateDataZones(const std::wstring&, std::vector<std::wstring>& out) override {
    out = zonePaths;
    return true;
  }
  // One node table serves the item and the category alike.
  bool cateGetNodeData(const std::wstring& c, std::uint32_t node, _VKT_SETTING_NODEDATA& data) override {
    return itemGetNodeData(c, node, data);
  }
  bool cateGetChildren(const std::wstring& c, std::uint32_t node, std::vector<_VKT_SETTING_NODEDATA>& out) override {
    return itemGetChildren(c, node, out);
  }
  bool cateDeleteNode(const std::wstring& c, std::uint32_t node) override { return itemDeleteNode(c, node); }
  bool cateGetDataTypeNodeData(const std::wstring&, const std::wstring& type, _VKT_SETTING_NODEDATA& data) override {
    auto it = typeNodes.find(type);
    if (it == typeNodes.end()) return false;
    data = it->second;
    return true;
  }
  std::uint32_t cateGetValueDeclarator(const std::wstring&, std::uint32_t value) override {
    auto it = valueDeclarators.find(value);
    return it == valueDeclarators.end() ? 0 : it->second;
  }
  std::function<void(const std::vector<_VKT_SETTING_SYNCINFO>&)> onSync;  // what the model would do
  // The changes are recorded first, then the refusal is checked, and the hook runs last, so onSync
  // does not see a refused batch.
  bool cateSync(const std::wstring&, const std::vector<_VKT_SETTING_SYNCINFO>& changes) override {
    syncs.push_back(changes);
    if (refuseSync) return false;
    if (onSync) onSync(changes);
    return true;
  }
  int cateSaves = 0;
  bool saveOk = true;
  bool cateSave(const std::wstring&) override {
    // Counted before the result is given, so failed saves count too; cateReload counts its calls
    // in the same way.
    ++cateSaves;
    return saveOk;
  }
  bool cateReload(const std::wstring&) override {
    ++reloads;
    return !refuseReload;
  }
  // Returns 0, the value for no node, when the item path has no entry.
  static std::uint32_t lookup(const std::map<std::wstring, std::uint32_t>& m, const std::wstring& item) {
    auto it = m.find(item);
    return it == m.end() ? 0 : it->second;
  }
  std::uint32_t itemGetMainStructId(const std::wstring& item) override { return lookup(mainStructs, item); }
  std::uint32_t itemGetHeadTextId(const std::wstring& item) override { return lookup(headTexts, item); }
  std::uint32_t itemGetTailTextId(const std::wstring& item) override { return lookup(tailTexts, item); }
  bool globalIsCustomize() override { return customize; }
  bool globalOptions(std::vector<std::wstring>& out) override {
    out = options;
    return true;
  }
  bool optionComment(const std::wstring& option, std::wstring& comment) override {
    auto it = comments.find(option);
    // An option without a comment fails the call and leaves the caller's text alone.
    if (it == comments.end()) return false;
    comment = it->second;
    return true;
  }

  // ----- the library editor: the category's own tree -----
  std::map<std::uint32_t, std::vector<_VKT_SETTING_REFINFO>> references;
  std::vector<std::vector<std::uint32_t>> moves;  // {node, next, parent}
  bool refuseMove = false;
  std::uint32_t cateGetRoot(const std::wstring& c) override { return itemGetRoot(c); }
  // A node without an entry has no uses. The call still succeeds, so tests script only the nodes
  // that are meant to be in use.
  bool cateGetReference(const std::wstring&, std::uint32_t node, std::vector<_VKT_SETTING_REFINFO>& out) override {
    auto it = references.find(node);
    if (it != references.end()) out = it->second;
    return true;
  }
  // Places the node in front of next among the children of parent. With children {a, b}, moving b
  // before a gives {b, a}. A next that is not in the list puts the node at the end. The node's own
  // parent field is not changed, so this models a move among siblings.
  bool cateMove(const std::wstring&, std::uint32_t node, std::uint32_t next, std::uint32_t parent) override {
    moves.push_back({node, next, parent});
    if (refuseMove) return false;
    auto& siblings = nodes[parent].children;
    // The node is taken out before next is looked up; an iterator found earlier could be made
    // invalid by the erase.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
    siblings.insert(std::find(siblings.begin(), siblings.end(), next), node);
    return true;
  }

  bool predefineItems(bool, std::vector<std::wstring>&) override { return true; }
  bool predefineIds(bool, const std::wstring&, std::vector<std::wstring>&) override { return true; }
};

}  // namespace vkt_ui_test
