/*
 * Connects the settings editors to the client library. Callers get an ISettingCalls from
 * GetSettingCalls, which is either the installed object or one shared SettingClientCalls. That
 * class keeps no data of its own: a call fetches the solution's root node afresh and passes it on
 * with the caller's arguments. Where the client answers with a result code, the method reduces it
 * to true for VKT_SUCCESS and false for the rest, so the error code is lost here. The list methods
 * also turn client records into plain strings and append them to the caller's vector.
 */
#include "ui/logic/setting_calls.h"

#include <memory>

#include "platform/text.h"
#include "ui/logic/solution_handle.h"

namespace vkt::ui {

namespace {

// Looked up on each use rather than stored, so a call works with the handle that GetSolutionHandle
// gives at that moment.
CXResBase* root() { return Solution_rootNode(GetSolutionHandle()); }

// Null means the built-in client is used. The pointer is not owned, so whoever installs an object
// must keep it alive until it is replaced or reset.
ISettingCalls* g_installed = nullptr;

}  // namespace

// Cuts before the last backslash: "a\b\c" gives "a\b". A path without a backslash gives an empty
// string, and so does "\x", where the cut is at 0, so an empty result does not tell the two apart.
std::wstring settingCategoryOf(const std::wstring& item) {
  const std::size_t cut = item.find_last_of(L'\\');
  return cut == std::wstring::npos ? std::wstring() : item.substr(0, cut);
}

// The choice is made on each call. A caller that holds on to the reference does not notice a later
// SetSettingCalls, so fetch it again after a change. The static client is built on the first call,
// even if another object is installed by then.
ISettingCalls& GetSettingCalls() {
  static SettingClientCalls client;
  return g_installed != nullptr ? *g_installed : client;
}

// Only swaps the pointer; the object installed before is not deleted.
void SetSettingCalls(ISettingCalls* calls) { g_installed = calls; }

std::uint32_t SettingClientCalls::itemGetRoot(const std::wstring& item) { return SettingItem_getRoot(root(), item); }
bool SettingClientCalls::itemGetNodeData(const std::wstring& item, std::uint32_t node, _VKT_SETTING_NODEDATA& data) {
  return SettingItem_getNodeData(root(), item, node, data);
}
bool SettingClientCalls::itemGetChildren(const std::wstring& item, std::uint32_t node,
                                         std::vector<_VKT_SETTING_NODEDATA>& children) {
  return SettingItem_getChildren(root(), item, node, children);
}
bool SettingClientCalls::itemGetNodeCode(const std::wstring& item, std::uint32_t node, std::wstring& code) {
  return SettingItem_getNodeCodeData(root(), item, node, code);
}
// The buffer is untyped, and kind, buffer and size go through unchecked. The caller has to keep
// the three matching, as the compiler cannot.
bool SettingClientCalls::itemGetValue(const std::wstring& item, std::uint32_t node, std::uint32_t kind, void* buffer,
                                      std::size_t size) {
  return SettingItem_getValue(root(), item, node, kind, buffer, size);
}
bool SettingClientCalls::itemSetValue(const std::wstring& item, std::uint32_t node, std::uint32_t kind,
                                      const void* data, std::size_t size) {
  return SettingItem_setValue(root(), item, node, kind, data, size);
}
// Passes back the client's number as it is, not a bool, so callers get the value itself to work
// with.
std::uint32_t SettingClientCalls::itemAddSubNode(const std::wstring& item, std::uint32_t parent, std::uint32_t kind,
                                                 const void* data, std::size_t size) {
  return SettingItem_addSubNode(root(), item, parent, kind, data, size);
}
bool SettingClientCalls::itemDeleteNode(const std::wstring& item, std::uint32_t node) {
  return SettingItem_deleteNode(root(), item, node);
}
bool SettingClientCalls::itemGetArrayValue(const std::wstring& item, std::uint32_t node,
                                           std::vector<std::wstring>& values, std::uint32_t mode) {
  return SettingItem_getArrayValue(root(), item, node, values, mode);
}
bool SettingClientCalls::itemSetArrayValue(const std::wstring& item, std::uint32_t node,
                                           const std::vector<std::wstring>& values, std::uint32_t mode) {
  return SettingItem_setArrayValue(root(), item, node, values, mode);
}
std::uint32_t SettingClientCalls::itemGetMainInitializerId(const std::wstring& item) {
  return SettingItem_getMainInitializerId(root(), item);
}
bool SettingClientCalls::itemGetInitializerValueInfo(const std::wstring& item, std::uint32_t node,
                                                     _VKT_SETTING_VALUEINFO& info) {
  return SettingItem_getInitializerValueInfo(root(), item, node, info);
}
std::uint32_t SettingClientCalls::itemCreateInitializer(const std::wstring& item,
                                                        const _VKT_SETTING_INITIALIZERINFO& info) {
  return SettingItem_createInitializer(root(), item, info);
}
// The save function returns a result code, unlike most item calls here, so it needs the
// comparison: returning the code directly would convert it to bool by being nonzero, not by being
// VKT_SUCCESS.
bool SettingClientCalls::itemSave(const std::wstring& item) { return SettingItem_save(root(), item) == VKT_SUCCESS; }

bool SettingClientCalls::cateGetValue(const std::wstring& category, std::uint32_t node, std::uint32_t kind,
                                      void* buffer, std::size_t size) {
  return SettingCate_getValue(root(), category, node, kind, buffer, size);
}
bool SettingClientCalls::cateSetValue(const std::wstring& category, std::uint32_t node, std::uint32_t kind,
                                      const void* data, std::size_t size) {
  return SettingCate_setValue(root(), category, node, kind, data, size);
}
std::uint32_t SettingClientCalls::cateAddSubNode(const std::wstring& category, std::uint32_t parent,
                                                 std::uint32_t kind, const void* data, std::size_t size) {
  return SettingCate_addSubNode(root(), category, parent, kind, data, size);
}
// SettingInputTypeList relies on the bool: on false it drops whatever is in names and fills in its
// own table.
bool SettingClientCalls::cateGetInputModuleString(const std::wstring& category, std::vector<std::wstring>& names) {
  return SettingCate_getInputModuleString(root(), category, names);
}
bool SettingClientCalls::cateGetDataTypeList(const std::wstring& category, std::deque<std::wstring>& types) {
  return SettingCate_getDataTypeList(root(), category, types);
}
bool SettingClientCalls::cateGetEnumTypeList(const std::wstring& category, const std::wstring& type,
                                             std::vector<_VKT_SETTING_ENUMLIST_NODEVALUE>& members) {
  return SettingCate_getEnumTypeList(root(), category, type, members);
}
// SettingDimensionPasses reads value only after a true result; other callers should keep to that
// order too.
bool SettingClientCalls::cateCalculateStatementValue(const std::wstring& category, const std::wstring& statement,
                                                     long& value) {
  return SettingCate_calculateStatementValue(root(), category, statement, value) == VKT_SUCCESS;
}
std::uint32_t SettingClientCalls::cateFindInitializerValueNode(const std::wstring& category,
                                                               const _VKT_SETTING_VALUEINFO& info) {
  return SettingCate_findInitializerValueNode(root(), category, info);
}
bool SettingClientCalls::cateGetDeclaratorInfo(const std::wstring& category, std::uint32_t node,
                                               _VKT_SETTING_DECLARATORINFO& info) {
  return SettingCate_gGetDeclaratorInfo(root(), category, node, info);
}
bool SettingClientCalls::cateGetValueDim(const std::wstring& category, std::uint32_t node, std::int32_t& dim) {
  return SettingCate_getValueDim(root(), category, node, dim);
}
bool SettingClientCalls::cateExistedDataZone(const std::wstring& category, const std::wstring& zone) {
  return SettingCate_existedDataZone(root(), category, zone);
}

// Appends to zones without clearing it, so a caller that reuses a vector must empty it first. On
// failure zones is left as it was.
bool SettingClientCalls::cateDataZones(const std::wstring& category, std::vector<std::wstring>& zones) {
  std::vector<_VKT_NODE_INFO> items;
  if (Base_getChildrenInfo(root(), category, VKT_LEVEL_CATEGORY, VKT_CATE_SETTING, items) != VKT_SUCCESS) return false;
  // The second argument goes with the field being read: 260 for fullName, 256 for a label's id,
  // 1024 for deltaFolder. Keep it in step if a field's size changes.
  for (const _VKT_NODE_INFO& info : items) zones.push_back(plat::fromField(info.fullName, 260));
  return true;
}
bool SettingClientCalls::cateGetNodeData(const std::wstring& category, std::uint32_t node,
                                         _VKT_SETTING_NODEDATA& data) {
  return SettingCate_getNodeData(root(), category, node, data);
}
bool SettingClientCalls::cateGetChildren(const std::wstring& category, std::uint32_t node,
                                         std::vector<_VKT_SETTING_NODEDATA>& children) {
  return SettingCate_getChildren(root(), category, node, children);
}
bool SettingClientCalls::cateDeleteNode(const std::wstring& category, std::uint32_t node) {
  return SettingCate_deleteNode(root(), category, node);
}
// The filled record serves two callers: SettingDefaultInputType takes its name, SettingTypeKind
// its kind.
bool SettingClientCalls::cateGetDataTypeNodeData(const std::wstring& category, const std::wstring& type,
                                                 _VKT_SETTING_NODEDATA& data) {
  return SettingCate_getDataTypeNodeData(root(), category, type, data);
}
std::uint32_t SettingClientCalls::cateGetValueDeclarator(const std::wstring& category, std::uint32_t value) {
  return SettingCate_getValueDeclarator(root(), category, value);
}
bool SettingClientCalls::cateSync(const std::wstring& category, const std::vector<_VKT_SETTING_SYNCINFO>& changes) {
  return SettingCate_sync(root(), category, changes);
}
bool SettingClientCalls::cateSave(const std::wstring& category) {
  return SettingCate_save(root(), category) == VKT_SUCCESS;
}
// The last argument is fixed at 1 and is not offered through the interface, so callers have no say
// in it.
bool SettingClientCalls::cateReload(const std::wstring& category) { return SettingCate_reload(root(), category, 1); }
std::uint32_t SettingClientCalls::itemGetMainStructId(const std::wstring& item) {
  return SettingItem_getMainStructId(root(), item);
}
std::uint32_t SettingClientCalls::itemGetHeadTextId(const std::wstring& item) {
  return SettingItem_getHeadTextId(root(), item);
}
std::uint32_t SettingClientCalls::itemGetTailTextId(const std::wstring& item) {
  return SettingItem_getTailTextId(root(), item);
}
bool SettingClientCalls::globalIsCustomize() {
  _VKT_FILE_CONTEXT context{};
  // A failed read gives the same false as an empty deltaFolder, so callers cannot tell an error
  // from a plain project.
  if (Project_getContext(root(), context) != VKT_SUCCESS) return false;
  return !plat::fromField(context.deltaFolder, 1024).empty();
}
bool SettingClientCalls::globalOptions(std::vector<std::wstring>& options) {
  return Project_getOptionMakList(root(), options) == VKT_SUCCESS;
}
// On false MakeSettingCOUnits blanks the description, so an option without a readable comment is
// still listed.
bool SettingClientCalls::optionComment(const std::wstring& option, std::wstring& comment) {
  return Project_getCOInputComment(root(), option, comment) == VKT_SUCCESS;
}
std::uint32_t SettingClientCalls::cateGetRoot(const std::wstring& category) {
  return SettingCate_getRoot(root(), category);
}
bool SettingClientCalls::cateGetReference(const std::wstring& category, std::uint32_t node,
                                          std::vector<_VKT_SETTING_REFINFO>& uses) {
  return SettingCate_getReference(root(), category, node, uses);
}
// Node, next and parent are all plain 32-bit numbers, so swapped arguments compile without a
// warning; check the order at each call.
bool SettingClientCalls::cateMove(const std::wstring& category, std::uint32_t node, std::uint32_t next,
                                  std::uint32_t parent) {
  return SettingCate_move(root(), category, node, next, parent);
}

// Gives only the last part of each path, where predefineItems keeps the whole path. Appends to
// names, and adds nothing on failure.
bool SettingClientCalls::languageNames(std::vector<std::wstring>& names) {
  std::vector<_VKT_NODE_INFO> items;
  if (Base_getChildrenInfo(root(), std::wstring(VKT_PATH_GLOBAL_PROJECT) + L"\\lang", VKT_LEVEL_CATEGORY, VKT_CATE_LANG,
                           items) != VKT_SUCCESS) {
    return false;
  }
  for (const _VKT_NODE_INFO& info : items) {
    const std::wstring full = plat::fromField(info.fullName, 260);
    // For "p\lang\en" the last backslash is at 6, so the name starts at 7 and is "en". A name
    // without a backslash is taken whole.
    const std::size_t cut = full.find_last_of(L'\\');
    names.push_back(cut == std::wstring::npos ? full : full.substr(cut + 1));
  }
  return true;
}

bool SettingClientCalls::textLabels(std::vector<std::wstring>& labels) {
  std::vector<_VKT_LANG_LABELINFO> list;
  // The result is kept rather than tested at once, so that the list is freed on failure as well.
  // Labels therefore receives whatever the list holds even when the method returns false.
  const VKT_RESULT r = LangCate_getLabelCommonAll(root(), std::wstring(VKT_PATH_GLOBAL_PROJECT) + L"\\lang", list);
  for (const _VKT_LANG_LABELINFO& label : list) labels.push_back(plat::fromField(label.id, 256));
  // Must come after the loop, which reads the ids out of the list's entries.
  LangCate_freeLabelList(list);
  return r == VKT_SUCCESS;
}

bool SettingClientCalls::predefineItems(bool image, std::vector<std::wstring>& items) {
  std::vector<_VKT_NODE_INFO> list;
  // The flag picks the path here and the matching node kind in the call below; the two must change
  // together.
  const std::wstring category = std::wstring(VKT_PATH_GLOBAL_PROJECT) + (image ? L"\\image" : L"\\melody");
  if (Base_getChildrenInfo(root(), category, VKT_LEVEL_CATEGORY, image ? VKT_CATE_IMAGE : VKT_CATE_MELODY, list) !=
      VKT_SUCCESS) {
    return false;
  }
  // The full path is kept because predefineIds needs it as its item argument.
  for (const _VKT_NODE_INFO& info : list) items.push_back(plat::fromField(info.fullName, 260));
  return true;
}

// Both branches apply the same filter. They are written out twice because image and melody records
// are different types with different fetch functions, so a change to the rule has to be made in
// both. Ids are appended in record order, and repeated ones are not removed.
bool SettingClientCalls::predefineIds(bool image, const std::wstring& item, std::vector<std::wstring>& ids) {
  constexpr std::uint32_t kPredefineList = 2;
  if (image) {
    std::deque<std::unique_ptr<CVKTImageRecord>> records;
    // Fails before ids is touched. Only the records of the active side are asked for.
    if (ImageItem_getRecordAll(root(), item, Side::Active, records) != VKT_SUCCESS) return false;
    for (const auto& r : records) {
      // Both tests must hold: a record of type 2 with disabled 0 is taken, while type 2 with
      // disabled 1, or type 1, is passed over. The id is copied, as the records are destroyed when
      // the method returns.
      if (r->type == kPredefineList && r->disabled == 0) ids.push_back(r->id);
    }
    return true;
  }
  std::deque<std::unique_ptr<CVKTMelodyRecord>> records;
  if (MelodyItem_getRecordAll(root(), item, Side::Active, records) != VKT_SUCCESS) return false;
  for (const auto& r : records) {
    if (r->type == kPredefineList && r->disabled == 0) ids.push_back(r->id);
  }
  return true;
}

}  // namespace vkt::ui
