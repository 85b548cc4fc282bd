// Where an export may write. An export must never write over what it reads
// or what the solution already holds, nor fill a folder someone else uses;
// a new folder anywhere else (beside the project's own folder, say) is fine.
#pragma once

#include <string>
#include <vector>

struct XExportSources {
  // Files and folders the solution holds (its own file, its groups' files
  // and folders): a target may not be one nor hold one, but may lie inside
  // such a folder as a new sibling of what is there.
  std::vector<std::wstring> held;
  // Folders the export reads whole (projects, categories, resource
  // folders): a target may not be one, hold one or lie inside one.
  std::vector<std::wstring> read;
};

// The refusal line for `target` ("[Error]: Export target ... refused: ...");
// empty when the export may write there. `mustBeNew` refuses a target that
// exists and is not an empty folder.
std::wstring XExportTargetRefusal(const std::wstring& target, const XExportSources& sources, bool mustBeNew);
