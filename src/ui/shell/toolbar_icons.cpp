/*
 * Turns a tool's command id into its picture by two linear searches: id to icon name in a fixed
 * table, then name to SVG text among the embedded icons. The spelling of the name is the only link
 * between the two lists, so a row whose name matches no embedded icon gives an empty bundle.
 */
#include "ui/shell/toolbar_icons.h"

#include <cstring>

#include "ui/logic/commands.h"

namespace vkt::ui {

namespace {

struct ToolbarIconRow {
  int command;
  const char* name;
};

// clang-format off
constexpr ToolbarIconRow kToolbarIconRows[] = {
    {ID_OPEN_SOLUTION,       "open_solution"},
    {ID_SAVE_SOLUTION,       "save_solution"},
    {ID_EDIT_CUT,            "cut"},
    {ID_EDIT_COPY,           "copy"},
    {ID_EDIT_PASTE,          "paste"},
    {ID_TOOLBAR_BUILD_ALL,   "build_all"},
    {ID_TOOLBAR_REBUILD_ALL, "rebuild_all"},
    {ID_TOOLBAR_LANGPACK,    "language_pack"},
    {ID_APP_ABOUT,           "about"},
};
// clang-format on

}  // namespace

const char* toolbarIconName(int commandId) {
  for (const ToolbarIconRow& row : kToolbarIconRows) {
    if (row.command == commandId) return row.name;
  }
  return nullptr;
}

wxBitmapBundle toolbarIcon(int commandId, const wxSize& size) {
  const char* name = toolbarIconName(commandId);
  // A command outside the table leaves here, because strcmp below must not get null.
  if (name == nullptr) return {};
  for (const EmbeddedIcon& icon : embeddedIcons()) {
    // The const overload parses a copy: the embedded text stays as built.
    if (std::strcmp(icon.name, name) == 0) return wxBitmapBundle::FromSVG(static_cast<const char*>(icon.svg), size);
  }
  return {};
}

}  // namespace vkt::ui
