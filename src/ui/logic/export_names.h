// The names and paths of the export and new-delta-project dialogs, without a
// window: the checks of a typed project name, the target folder of an export,
// the new delta project's file, the export's link line, what the studio says
// of a new project file and the message that lists the hooks to set up again
// on a new base.
#pragma once

#include <array>
#include <string>

namespace vkt::ui {

// Only the letters A to Z and a to z, the digits and "_" (true for "").
bool isProjectNameText(const std::wstring& name);
// Without leading and trailing white space.
std::wstring trimBlanks(const std::wstring& text);

// The outcome of a name check: a refusal (its message, caption "Warning") or
// the path the name gives.
struct NameCheck {
  std::wstring refusal;
  std::wstring path;
};

// The export dialog: the target folder is the name beside the base project's
// folder ("…/p/Base/Base.xml" and "NewBase" give "…/p/NewBase").
NameCheck checkExportProjectName(const std::wstring& baseLocation, const std::wstring& typed);
// The new delta project dialog: the new project's file is
// "<parent of the base folder>/<name>/<name>.xml".
NameCheck checkDeltaProjectName(const std::wstring& baseFolder, const std::wstring& baseTitle,
                                const std::wstring& typed);

// The line that names the exported project's file: the target, "/", its last
// component, ".xml", "\r\n".
std::wstring exportLinkLine(const std::wstring& target);
// The pane's lines after a finished base export: what the new file is (a
// project, which the studio cannot open as a solution), the line its group
// file needs before a solution shows it, and the link line. `groupFile`:
// the resource group file of the folder that holds the export (empty when
// unknown).
std::wstring exportProjectFileLines(const std::wstring& target, const std::wstring& groupFile);

// The box after File > New Delta Project made its project: the new project
// file, the solution it was made in, which stays open (a project file is no
// solution the studio could open instead), and the line its group file
// needs (`groupFile` as above).
std::wstring newDeltaProjectMessage(const std::wstring& projectFile, const std::wstring& solutionFile,
                                    const std::wstring& groupFile);

// The hook files of the global project: preload, postload, prebuild and
// postbuild of its base part, then the same four of its delta part.
using HookFiles = std::array<std::wstring, 8>;
// The box after a successful export. Without a delta part only the success
// line; else the request to set the set hooks up again (the base export
// without its success line).
std::wstring exportHookMessage(bool tw3, bool hasDelta, const HookFiles& hooks);

}  // namespace vkt::ui
