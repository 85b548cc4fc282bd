// What the client interface needs of the root of the resource tree beyond
// the command entry every node has: loading the solution file into it and its
// global file context. The solution class implements it; the client reaches
// the root only through this interface and the command records.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "libcommon/vkt_result.h"
#include "model/core/vkt_records.h"
#include "model/core/xnew_nodes.h"
#include "model/core/xresbase.h"
#include "platform/fs.h"

class CXSolutionRoot : public CXResBase {
 public:
  using CXResBase::CXResBase;

  // Loads the solution file into this (empty) root.
  virtual VKT_RESULT Open(const std::wstring& file) = 0;
  // The folders and titles of the solution's global files.
  virtual const _VKT_FILE_CONTEXT& GetGlobalContext() const = 0;
  // The folders the model may change files in for this solution
  // (XSolutionWriteScope): by default the folder of the root's file.
  virtual std::vector<plat::BoundaryFolder> WriteFolders() const;
  // The folder of the root's file, as the refusals of the boundary name it.
  std::wstring SolutionFileFolder() const;

  // The new nodes no saved file lists yet (XNewNodes).
  XNewNodes& NewNodes() { return m_newNodes; }
  // The solution closes: what was written for new nodes that no saved file
  // lists is taken back, inside the solution's folders. Answers how many
  // files and folders went.
  std::size_t TakeBackNewNodes();
  // The same now for the new node `node` alone (XNewNodes::TakeBackNode).
  std::size_t TakeBackNewNode(const std::wstring& node);
  // Makes `folder` (every missing folder along it, the last one when it
  // ends with "/") for the node `nodePath`; what it makes is noted with
  // that node's new nodes (XNewNodes::NoteFor). False when the folder is
  // not there after.
  bool MakeFolderFor(const std::wstring& nodePath, const std::wstring& folder);
  // Every folder of the solution's (WriteFolders) not resolved yet is
  // resolved where it lies now: the open asks for them all, and a command
  // that makes one (a new group or project, a moved base) asks again, so a
  // folder turned into a link later is judged like any other link, not
  // followed wherever it leads then.
  void ResolveOpenedFolders() const { WriteFolders(); }

 protected:
  // `folder` resolved (plat::identityPath) where it lay the first time it
  // was asked for (ResolveOpenedFolders).
  plat::BoundaryFolder OpenedFolder(const std::wstring& folder) const;
  // `folder` is resolved again when next asked for: the user chose it anew.
  void ForgetOpenedFolder(const std::wstring& folder);

 private:
  XNewNodes m_newNodes;
  mutable std::mutex m_openedMutex;
  mutable std::unordered_map<std::wstring, std::wstring> m_openedFolders;
};
