// The check of a file the user asks to open as the solution, made before the
// open solution closes: a file the studio cannot take as a solution (a
// missing file, one that is not XML, a project or resource group file) is
// refused with a message that names it, and the open solution stays. And
// where a project made beside the global project (an exported base, a new
// delta project) must be listed before a solution shows it.
#pragma once

#include <string>

class CXSolutionRoot;

namespace vkt::ui {

// The message that refuses `path` (caption "Error"), or empty when its root
// element is the solution file's (<xsolution>) and the model may try it.
std::wstring SolutionFileRefusal(const std::wstring& path);

// The file of the resource group whose folder holds `projectFolder` when
// that is the folder of the global project's group ("…/system/system.xml"
// for "…/system/NewBase"); empty when the folders differ or the group's
// context cannot be read.
std::wstring GroupFileHolding(CXSolutionRoot* root, const std::wstring& projectFolder);

}  // namespace vkt::ui
