// What the client interface needs of the root of the resource tree beyond
// the command entry every node has: loading the solution file into it and its
// global file context. The solution class implements it; the client reaches
// the root only through this interface and the command records.
#pragma once

#include <string>
#include <vector>

#include "libcommon/vkt_result.h"
#include "model/core/vkt_records.h"
#include "model/core/xnew_nodes.h"
#include "model/core/xresbase.h"

class CXSolutionRoot : public CXResBase {
 public:
  using CXResBase::CXResBase;

  // Loads the solution file into this (empty) root.
  virtual VKT_RESULT Open(const std::wstring& file) = 0;
  // The folders and titles of the solution's global files.
  virtual const _VKT_FILE_CONTEXT& GetGlobalContext() const = 0;
  // The folders the model may change files in for this solution
  // (XSolutionWriteScope), the solution's own folder first: by default the
  // folder of the root's file.
  virtual std::vector<std::wstring> WriteFolders() const;

  // The new nodes no saved file lists yet (XNewNodes).
  XNewNodes& NewNodes() { return m_newNodes; }
  // The solution closes: what was written for new nodes that no saved file
  // lists is taken back, inside the solution's folders. Answers how many
  // files and folders went.
  std::size_t TakeBackNewNodes();

 private:
  XNewNodes m_newNodes;
};
