// The user interface's one row per category kind, keyed by the same
// VKT_CATE_* constants as the model's kind table
// (src/model/solution/xcategory_factory.h): the name the workspace tree shows,
// the image of the category in the tree and the description of the kind's
// document template. The workspace tree and the document templates read
// these rows; adding a kind to the studio is one row here. The kind's editor
// fills its template slot in RegisterEditors() (ui/shell/editor_registry.h).
#pragma once

#include <cstdint>
#include <span>

#include "client/client.h"

namespace vkt::ui {

struct CategoryUi {
  std::uint32_t type;        // VKT_CATE_*
  const wchar_t* treeName;   // the category's name in the workspace tree
  int treeImage;             // its image in the tree's image list
  bool shownInTree;          // false: the tree keeps no item for the category
  bool itemsShownInTree;     // false: nor for its items
  const char* templateName;  // the document template of the kind (at position `type`)
};

// Every row in the order of the types; the row of a type, or null for a type
// outside VKT_CATE_FIRST..VKT_CATE_LAST.
std::span<const CategoryUi> categoryKinds();
const CategoryUi* categoryUiOf(std::uint32_t type);

}  // namespace vkt::ui
