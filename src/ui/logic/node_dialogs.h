// What a node of the workspace tree opens besides an item's editor: the
// managers and settings dialogs, named by kind, and the rule that picks the
// dialog of a category node's Open together with when the workspace marks the
// node as changed afterwards. The dialogs themselves plug in through the
// shell's editor registry (RegisterNodeDialog), keyed by category type and
// kind; solution-level dialogs use VKT_CATE_NONE.
#pragma once

#include <cstdint>
#include <optional>

namespace vkt::ui {

enum class NodeDialogKind {
  StringIdManager,
  FontTypeManager,
  MenuSetting,
  VdfSetting,
  RsSetting,
  StringLayoutManager,
  SettingMode1,  // "Setting - Client Mode"
  SettingMode2,  // "Setting - Engineer Mode"
  SettingMode3,  // "Setting - Library"
  SettingItems,  // the setting category's item list ("Open Item...")
  LanguageExport,
  VendorManager,     // IME (mode 0) or handwriting (mode 1) by the category type
  ThemePackManager,  // VKT_CATE_NONE
  LangPackManager,   // VKT_CATE_FONT: the regular packs; VKT_CATE_DRUFONT: the DRU-font packs
  ImageTypeGroup,    // VKT_CATE_IMAGE, for an image item's node path
  // The settings dialogs of the solution's nodes, all under VKT_CATE_NONE.
  ProjectSetting,     // a project's node path
  GroupSetting,       // a resource group's node path
  SolutionSetting,    // the solution's node path
  ThemeGroupManager,  // no node
};

// When the workspace marks the node (and its ancestors) red after a dialog:
// never; after OK when the solution counts as modified; after any end when
// it counts as modified.
enum class NodeMark { Never, AfterOKWhenModified, WhenModified };

struct CategoryDialog {
  NodeDialogKind kind;
  NodeMark mark;
};

// The dialog that Open on a category node of this type runs; none for the
// kinds without one (PLMN, image, melody, setting, boot image, third party,
// DRU font): Open then opens nothing.
std::optional<CategoryDialog> categoryOpenDialog(std::uint32_t cateType);

// The mark after a dialog ended with `ok`, the solution counting as modified
// or not.
bool marksNode(NodeMark mark, bool ok, bool solutionModified);

}  // namespace vkt::ui
