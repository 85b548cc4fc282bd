// The settings editor reaches the model through this one interface: one
// virtual per setting item or setting category call it uses, plus the few
// lists the value dialogs offer (language codes, text labels, predefined
// images and melodies). SettingClientCalls forwards to src/client with the
// process's solution handle; tests put a recording fake in its place.
//
// `item` is the node path of a setting item; `category` the node path of the
// setting category (for calls the category answers).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "client/client.h"

namespace vkt::ui {

class ISettingCalls {
 public:
  virtual ~ISettingCalls() = default;

  // ----- setting item (VKT_CMD_SETTINGITEM_*) -----
  virtual std::uint32_t itemGetRoot(const std::wstring& item) = 0;
  virtual bool itemGetNodeData(const std::wstring& item, std::uint32_t node, _VKT_SETTING_NODEDATA& data) = 0;
  virtual bool itemGetChildren(const std::wstring& item, std::uint32_t node,
                               std::vector<_VKT_SETTING_NODEDATA>& children) = 0;
  virtual bool itemGetNodeCode(const std::wstring& item, std::uint32_t node, std::wstring& code) = 0;
  virtual bool itemGetValue(const std::wstring& item, std::uint32_t node, std::uint32_t kind, void* buffer,
                            std::size_t size) = 0;
  virtual bool itemSetValue(const std::wstring& item, std::uint32_t node, std::uint32_t kind, const void* data,
                            std::size_t size) = 0;
  virtual std::uint32_t itemAddSubNode(const std::wstring& item, std::uint32_t parent, std::uint32_t kind,
                                       const void* data, std::size_t size) = 0;
  virtual bool itemDeleteNode(const std::wstring& item, std::uint32_t node) = 0;
  virtual bool itemGetArrayValue(const std::wstring& item, std::uint32_t node, std::vector<std::wstring>& values,
                                 std::uint32_t mode) = 0;
  virtual bool itemSetArrayValue(const std::wstring& item, std::uint32_t node, const std::vector<std::wstring>& values,
                                 std::uint32_t mode) = 0;
  virtual std::uint32_t itemGetMainInitializerId(const std::wstring& item) = 0;
  virtual bool itemGetInitializerValueInfo(const std::wstring& item, std::uint32_t node,
                                           _VKT_SETTING_VALUEINFO& info) = 0;
  virtual std::uint32_t itemCreateInitializer(const std::wstring& item, const _VKT_SETTING_INITIALIZERINFO& info) = 0;
  virtual bool itemSave(const std::wstring& item) = 0;

  // ----- setting category (VKT_CMD_SETTINGCATE_*) -----
  virtual bool cateGetValue(const std::wstring& category, std::uint32_t node, std::uint32_t kind, void* buffer,
                            std::size_t size) = 0;
  virtual bool cateSetValue(const std::wstring& category, std::uint32_t node, std::uint32_t kind, const void* data,
                            std::size_t size) = 0;
  virtual std::uint32_t cateAddSubNode(const std::wstring& category, std::uint32_t parent, std::uint32_t kind,
                                       const void* data, std::size_t size) = 0;
  virtual bool cateGetInputModuleString(const std::wstring& category, std::vector<std::wstring>& names) = 0;
  virtual bool cateGetDataTypeList(const std::wstring& category, std::deque<std::wstring>& types) = 0;
  virtual bool cateGetEnumTypeList(const std::wstring& category, const std::wstring& type,
                                   std::vector<_VKT_SETTING_ENUMLIST_NODEVALUE>& members) = 0;
  virtual bool cateCalculateStatementValue(const std::wstring& category, const std::wstring& statement,
                                           long& value) = 0;
  virtual std::uint32_t cateFindInitializerValueNode(const std::wstring& category,
                                                     const _VKT_SETTING_VALUEINFO& info) = 0;
  virtual bool cateGetDeclaratorInfo(const std::wstring& category, std::uint32_t node,
                                     _VKT_SETTING_DECLARATORINFO& info) = 0;
  virtual bool cateGetValueDim(const std::wstring& category, std::uint32_t node, std::int32_t& dim) = 0;
  virtual bool cateExistedDataZone(const std::wstring& category, const std::wstring& zone) = 0;

  // ----- the data rule and library editors -----
  // These answer "nothing" unless overridden, so a fake need only script the
  // ones its test drives.
  // The node paths of the category's setting items (its data zones), in order.
  virtual bool cateDataZones(const std::wstring& category, std::vector<std::wstring>& zones) {
    (void)category, (void)zones;
    return false;
  }
  // The category's own tree (declarations shared by its items).
  virtual bool cateGetNodeData(const std::wstring& category, std::uint32_t node, _VKT_SETTING_NODEDATA& data) {
    (void)category, (void)node, (void)data;
    return false;
  }
  virtual bool cateGetChildren(const std::wstring& category, std::uint32_t node,
                               std::vector<_VKT_SETTING_NODEDATA>& children) {
    (void)category, (void)node, (void)children;
    return false;
  }
  virtual bool cateDeleteNode(const std::wstring& category, std::uint32_t node) {
    (void)category, (void)node;
    return false;
  }
  // The node data of the node that declares a data type.
  virtual bool cateGetDataTypeNodeData(const std::wstring& category, const std::wstring& type,
                                       _VKT_SETTING_NODEDATA& data) {
    (void)category, (void)type, (void)data;
    return false;
  }
  // The declarator a value node stands for; 0 for none.
  virtual std::uint32_t cateGetValueDeclarator(const std::wstring& category, std::uint32_t value) {
    (void)category, (void)value;
    return 0;
  }
  virtual bool cateSync(const std::wstring& category, const std::vector<_VKT_SETTING_SYNCINFO>& changes) {
    (void)category, (void)changes;
    return false;
  }
  virtual bool cateSave(const std::wstring& category) {
    (void)category;
    return false;
  }
  virtual bool cateReload(const std::wstring& category) {
    (void)category;
    return false;
  }
  virtual std::uint32_t itemGetMainStructId(const std::wstring& item) {
    (void)item;
    return 0;
  }
  virtual std::uint32_t itemGetHeadTextId(const std::wstring& item) {
    (void)item;
    return 0;
  }
  virtual std::uint32_t itemGetTailTextId(const std::wstring& item) {
    (void)item;
    return 0;
  }
  // True when the global project is a customize project (its delta folder is
  // set); false when it is not or its context cannot be read.
  virtual bool globalIsCustomize() { return false; }
  // The global project's compile options, in the order the project gives.
  virtual bool globalOptions(std::vector<std::wstring>& options) {
    (void)options;
    return false;
  }
  virtual bool optionComment(const std::wstring& option, std::wstring& comment) {
    (void)option, (void)comment;
    return false;
  }
  // The category's own tree, as the library editor walks and changes it.
  virtual std::uint32_t cateGetRoot(const std::wstring& category) {
    (void)category;
    return 0;
  }
  // The uses of a declaration in the setting items.
  virtual bool cateGetReference(const std::wstring& category, std::uint32_t node,
                                std::vector<_VKT_SETTING_REFINFO>& uses) {
    (void)category, (void)node, (void)uses;
    return false;
  }
  // Moves `node` to the place of `next` within `parent` (the items' values follow).
  virtual bool cateMove(const std::wstring& category, std::uint32_t node, std::uint32_t next, std::uint32_t parent) {
    (void)category, (void)node, (void)next, (void)parent;
    return false;
  }

  // ----- lists of other categories the value dialogs offer -----
  // The names of the global project's string-table items, in their order.
  virtual bool languageNames(std::vector<std::wstring>& names) = 0;
  // The common labels of the global string category.
  virtual bool textLabels(std::vector<std::wstring>& labels) = 0;
  // The node paths of the global project's image (or melody) items.
  virtual bool predefineItems(bool image, std::vector<std::wstring>& items) = 0;
  // The enabled IDs of the predefine list (list type 2) of one item, merged.
  virtual bool predefineIds(bool image, const std::wstring& item, std::vector<std::wstring>& ids) = 0;
};

// The category path of a setting item's path: the path up to its last "\".
std::wstring settingCategoryOf(const std::wstring& item);

// Forwards every call to src/client with GetSolutionHandle().
class SettingClientCalls : public ISettingCalls {
 public:
  std::uint32_t itemGetRoot(const std::wstring& item) override;
  bool itemGetNodeData(const std::wstring& item, std::uint32_t node, _VKT_SETTING_NODEDATA& data) override;
  bool itemGetChildren(const std::wstring& item, std::uint32_t node,
                       std::vector<_VKT_SETTING_NODEDATA>& children) override;
  bool itemGetNodeCode(const std::wstring& item, std::uint32_t node, std::wstring& code) override;
  bool itemGetValue(const std::wstring& item, std::uint32_t node, std::uint32_t kind, void* buffer,
                    std::size_t size) override;
  bool itemSetValue(const std::wstring& item, std::uint32_t node, std::uint32_t kind, const void* data,
                    std::size_t size) override;
  std::uint32_t itemAddSubNode(const std::wstring& item, std::uint32_t parent, std::uint32_t kind, const void* data,
                               std::size_t size) override;
  bool itemDeleteNode(const std::wstring& item, std::uint32_t node) override;
  bool itemGetArrayValue(const std::wstring& item, std::uint32_t node, std::vector<std::wstring>& values,
                         std::uint32_t mode) override;
  bool itemSetArrayValue(const std::wstring& item, std::uint32_t node, const std::vector<std::wstring>& values,
                         std::uint32_t mode) override;
  std::uint32_t itemGetMainInitializerId(const std::wstring& item) override;
  bool itemGetInitializerValueInfo(const std::wstring& item, std::uint32_t node, _VKT_SETTING_VALUEINFO& info) override;
  std::uint32_t itemCreateInitializer(const std::wstring& item, const _VKT_SETTING_INITIALIZERINFO& info) override;
  bool itemSave(const std::wstring& item) override;

  bool cateGetValue(const std::wstring& category, std::uint32_t node, std::uint32_t kind, void* buffer,
                    std::size_t size) override;
  bool cateSetValue(const std::wstring& category, std::uint32_t node, std::uint32_t kind, const void* data,
                    std::size_t size) override;
  std::uint32_t cateAddSubNode(const std::wstring& category, std::uint32_t parent, std::uint32_t kind,
                               const void* data, std::size_t size) override;
  bool cateGetInputModuleString(const std::wstring& category, std::vector<std::wstring>& names) override;
  bool cateGetDataTypeList(const std::wstring& category, std::deque<std::wstring>& types) override;
  bool cateGetEnumTypeList(const std::wstring& category, const std::wstring& type,
                           std::vector<_VKT_SETTING_ENUMLIST_NODEVALUE>& members) override;
  bool cateCalculateStatementValue(const std::wstring& category, const std::wstring& statement, long& value) override;
  std::uint32_t cateFindInitializerValueNode(const std::wstring& category, const _VKT_SETTING_VALUEINFO& info) override;
  bool cateGetDeclaratorInfo(const std::wstring& category, std::uint32_t node,
                             _VKT_SETTING_DECLARATORINFO& info) override;
  bool cateGetValueDim(const std::wstring& category, std::uint32_t node, std::int32_t& dim) override;
  bool cateExistedDataZone(const std::wstring& category, const std::wstring& zone) override;

  bool cateDataZones(const std::wstring& category, std::vector<std::wstring>& zones) override;
  bool cateGetNodeData(const std::wstring& category, std::uint32_t node, _VKT_SETTING_NODEDATA& data) override;
  bool cateGetChildren(const std::wstring& category, std::uint32_t node,
                       std::vector<_VKT_SETTING_NODEDATA>& children) override;
  bool cateDeleteNode(const std::wstring& category, std::uint32_t node) override;
  bool cateGetDataTypeNodeData(const std::wstring& category, const std::wstring& type,
                               _VKT_SETTING_NODEDATA& data) override;
  std::uint32_t cateGetValueDeclarator(const std::wstring& category, std::uint32_t value) override;
  bool cateSync(const std::wstring& category, const std::vector<_VKT_SETTING_SYNCINFO>& changes) override;
  bool cateReload(const std::wstring& category) override;
  bool cateSave(const std::wstring& category) override;
  std::uint32_t itemGetMainStructId(const std::wstring& item) override;
  std::uint32_t itemGetHeadTextId(const std::wstring& item) override;
  std::uint32_t itemGetTailTextId(const std::wstring& item) override;
  bool globalIsCustomize() override;
  bool globalOptions(std::vector<std::wstring>& options) override;
  bool optionComment(const std::wstring& option, std::wstring& comment) override;
  std::uint32_t cateGetRoot(const std::wstring& category) override;
  bool cateGetReference(const std::wstring& category, std::uint32_t node,
                        std::vector<_VKT_SETTING_REFINFO>& uses) override;
  bool cateMove(const std::wstring& category, std::uint32_t node, std::uint32_t next, std::uint32_t parent) override;

  bool languageNames(std::vector<std::wstring>& names) override;
  bool textLabels(std::vector<std::wstring>& labels) override;
  bool predefineItems(bool image, std::vector<std::wstring>& items) override;
  bool predefineIds(bool image, const std::wstring& item, std::vector<std::wstring>& ids) override;
};

// The calls the editors use unless a test installs others (null restores).
ISettingCalls& GetSettingCalls();
void SetSettingCalls(ISettingCalls* calls);

}  // namespace vkt::ui
