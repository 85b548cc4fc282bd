// The tool bar's icons: the studio's own set, drawn as SVG in resources/icons
// (one file per tool's command, in the program icon's palette and stroke) and
// built into the program as byte arrays (cmake/embed_icons.cmake), so drawing
// the tool bar looks up no file at run time.
#pragma once

#include <span>

#include <wx/bmpbndl.h>
#include <wx/gdicmn.h>

namespace vkt::ui {

struct EmbeddedIcon {
  const char* name;  // the file name without ".svg"
  const char* svg;   // the file's text, NUL-terminated
};
// Every icon of resources/icons, in file-name order (generated at build time).
std::span<const EmbeddedIcon> embeddedIcons();

// The icon name of a tool's command; null: the set draws none for it.
const char* toolbarIconName(int commandId);
// The command's icon from the set at `size`; an invalid bundle when the set
// has none for it or its drawing does not load.
wxBitmapBundle toolbarIcon(int commandId, const wxSize& size);

}  // namespace vkt::ui
