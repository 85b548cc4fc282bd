// The user interface's one row per category kind, keyed by the same
// VKT_CATE_* constants as the model's kind table
// (src/model/solution/xcategory_factory.h): the name the workspace tree shows,
// the image of the category in the tree, the description of the kind's
// document template, the kind's popups, its names in the resource finder and
// the rename rule, its single-category build, what the workspace does with
// its items through the client, its entry in the File > New dialog, the
// node dialogs it opens and where its editor's Find starts. The workspace tree, its popups and commands, the
// document templates and the New dialog read these rows; adding a kind to
// the studio is one row here. The kind's editor fills its template slot in
// RegisterEditors() (ui/studio/editor_registration.h).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "client/client.h"
#include "ui/logic/popup_id.h"

namespace vkt::ui {

// A kind's popups: for its category node and for its item nodes, on the
// base side (a node with a base file only) and on the delta side.
struct CategoryPopups {
  PopupId baseCategory = PopupId::None;
  PopupId baseItem = PopupId::None;
  PopupId deltaCategory = PopupId::None;
  PopupId deltaItem = PopupId::None;
};

// What the workspace does with a kind's items through the client; null where
// the kind has no such operation.
struct CategoryOps {
  bool (*deleteItem)(CXResBase* root, std::wstring_view itemPath) = nullptr;
  bool tellDeleteFailure = true;        // "Can not delete resource!" after a failed delete
  const char* deleteRefusal = nullptr;  // shown in place of a delete the kind refuses
  bool (*renameItem)(CXResBase* root, std::wstring_view category, std::wstring_view oldName,
                     std::wstring_view newName) = nullptr;
  bool (*moveItem)(CXResBase* root, std::wstring_view category, std::wstring_view itemPath,
                   std::wstring_view afterPath) = nullptr;
  bool draggable = false;  // the tree lets the user drag its items (while the global project has no delta)
  // The tree record of an item the kind's editor made.
  bool (*itemInfo)(CXResBase* root, std::wstring_view itemPath, _VKT_NODE_INFO& info) = nullptr;
};

// The kind in the File > New dialog: its place in the list (0: not listed;
// the entries stand in ascending order after "Project" and show the tree
// name), its icon's colour (0xRRGGBB), the offers in which OK confirms it
// (the full offer: the global project has no delta file; the delta offer)
// and the message shown once its new resource is made (null: none).
struct NewResourceOffer {
  int order = 0;
  unsigned colour = 0;
  bool full = false;
  bool delta = false;
  const char* note = nullptr;
};

// The node dialogs the kind's nodes open beside its editor.
struct CategoryDialogs {
  int vendorMode = -1;     // the vendor manager's mode for the kind's vendors; -1: none
  bool langPacks = false;  // the language pack manager for the kind's packs
};

// What the kind's editor's Find does without a selected record.
enum class FindFromNothing : std::uint8_t {
  Top,            // it searches from the top (from the bottom searching up)
  AskStartPoint,  // it asks for one and searches nothing
  RunsOut,        // there is nothing to step from: it finds nothing
  UpRunsOut,      // down it searches from the top; up it finds nothing
};

// How the kind's editor finds.
struct EditorFind {
  FindFromNothing fromNothing = FindFromNothing::Top;
  // A search that finds nothing says so ("Search Down: No data found!");
  // false: it ends without a word.
  bool saysRanOut = true;
};

struct CategoryUi {
  std::uint32_t type;        // VKT_CATE_*
  const wchar_t* treeName;   // the category's name in the workspace tree
  int treeImage;             // its image in the tree's image list
  bool shownInTree;          // false: the tree keeps no item for the category
  bool itemsShownInTree;     // false: nor for its items
  const char* templateName;  // the document template of the kind (at position `type`)
  CategoryPopups popups;
  const wchar_t* finderName = nullptr;     // the kind in the resource finder; null: the finder skips it
  const wchar_t* renameRefusal = nullptr;  // the kind named in "Can not rename the item in ...!"
  const wchar_t* renameCaption = nullptr;  // the rename dialog's caption of a kind that renames
  std::uint32_t buildWord = 0;             // the command word of the single-category build; 0: none
  CategoryOps ops;
  NewResourceOffer newResource;
  CategoryDialogs dialogs;
  EditorFind find = {};
};

// Every row in the order of the types; the row of a type, or null for a type
// no row has.
std::span<const CategoryUi> categoryKinds();
const CategoryUi* categoryUiOf(std::uint32_t type);

// Adds a row for as long as the guard lives: a kind that is no VKT_CATE_*
// constant (a test's fake kind) reaches every walk of the rows as a listed
// kind does. The type must be new.
class CategoryUiScope {
 public:
  explicit CategoryUiScope(const CategoryUi& kind);
  ~CategoryUiScope();
  CategoryUiScope(const CategoryUiScope&) = delete;
  CategoryUiScope& operator=(const CategoryUiScope&) = delete;

 private:
  std::uint32_t m_type;
};

}  // namespace vkt::ui
