// The user interface's one row per category kind, keyed by the same
// VKT_CATE_* constants as the model's kind table
// (src/model/solution/xcategory_factory.h): the name the workspace tree shows,
// the image of the category in the tree, the description of the kind's
// document template, and the slot where the kind's editor registers its
// document and view. The workspace tree and the document templates read
// these rows; adding a kind to the studio is one row here.
#pragma once

#include <cstdint>
#include <span>

#include "client/client.h"

namespace vkt::ui {

// What an editor hands the document templates for its kind. The shell
// completes the type (ui/shell/ap_doc.h); the rows only hold the slot.
struct EditorFactory;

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

// The editor slot of a kind: set by the kind's editor when it registers
// (before the document templates are made), null while the kind opens the
// generic document. Setting a type outside the table does nothing.
void setEditorFactory(std::uint32_t type, const EditorFactory* factory);
const EditorFactory* editorFactoryOf(std::uint32_t type);

}  // namespace vkt::ui
