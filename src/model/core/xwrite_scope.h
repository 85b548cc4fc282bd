// The write boundary of an open solution: while an XSolutionWriteScope
// lives, every file the model writes, copies, renames or removes on this
// thread, and every folder it makes or removes, must lie inside the
// solution's folders (CXSolutionRoot::WriteFolders), the program's own
// write folder (plat::programWriteDir), a folder made for the work alone
// (plat::makePrivateTempFolder) or a folder the scope was told to allow (a
// build's output folders, an export target the user chose). Anything else
// is refused where the platform would change it (plat::WriteBoundary), the
// refusal is posted naming the file, and the scope's step fails. A value
// read from a file therefore never leads a change out of the solution, even
// one that no load-time check foresaw.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "libcommon/vkt_result.h"
#include "model/core/vkt_records.h"
#include "platform/fs.h"
#include "platform/noncopyable.h"

class CXResBase;

class XSolutionWriteScope : private plat::NonCopyable {
 public:
  // Arms the boundary of the open solution that `node` belongs to, posting
  // refusals through the node with message kind `kind`. Nothing is armed
  // for a node of no open solution.
  XSolutionWriteScope(CXResBase* node, std::uint32_t kind);
  // Lets changes inside `folder` pass too while the scope lives.
  void Allow(const std::wstring& folder);
  // The output folders of a build context, which the caller chose.
  void AllowBuildFolders(const _VKT_BUILD_CONTEXT& context);
  // Lets changes inside `folder` pass in every scope open on this thread
  // until they end: a target the user chose (an export's folder or file).
  static void AllowChosen(const std::wstring& folder);
  // `result`, or VKT_ERR_UNSUCCESSFUL when the scope refused a change and
  // `result` tells of no failure: a step that could not write is not done.
  VKT_RESULT Result(VKT_RESULT result) const;

 private:
  std::optional<plat::WriteBoundary> m_boundary;
};
