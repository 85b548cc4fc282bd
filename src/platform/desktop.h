// The desktop's services: opening a file in the program the desktop
// associates with its type, as a file manager's double-click does.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// Hands `path` to the desktop's opener: "xdg-open", else "gio open", the
// first of them found on PATH. The opener runs in a session of its own, so
// what it starts outlives this program. Answers empty when the opener took
// the file (it ended with 0, or it still runs after a few seconds: it is
// busy showing the file); else why nothing opens, in words that follow the
// file name ("no program opens files here: neither xdg-open nor gio is
// installed", or the opener's own first error line and exit code).
std::wstring openInDefaultProgram(std::wstring_view path);

}  // namespace plat
