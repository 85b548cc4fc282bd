// What a document's failed saves left in its model node. An editor keeps its
// edits to itself and sends them to its node only when it saves, just before
// the node writes its file; when that write fails or is refused the node
// keeps what was sent. Declining the edits afterwards ("No" to the save
// question) must leave the node as if it had never had them, as it does
// when no save failed, whatever else the node holds: what its first send
// replaced is kept, and the decline gives it back, line by line, keeping
// every line that reached the node by another road before or since. Where
// that cannot be told apart (the other change meets the edit's lines), the
// node keeps both, and the decline says so, naming the file, before
// anything is written. What a save wrote meanwhile (the node holds nothing
// unsaved) stays written. An editor that writes into its node as the user
// edits sends each edit on its own (Send), and each is taken back alike.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/client_calls_unsaved.h"

class CXSolutionRoot;

namespace vkt::ui {

class SentChanges {
 public:
  // Before a save of the document's node `path`.
  void BeforeSave(CXSolutionRoot* root, const std::wstring& path);
  // After it: whether it saved.
  void AfterSave(CXSolutionRoot* root, bool saved);
  // The save `save` of the node `path`, between the two; whether it saved.
  bool Save(CXSolutionRoot* root, const std::wstring& path, const std::function<bool()>& save);
  // An edit `send` that writes into the node `path` at once, outside any
  // save (an editor that edits its node as the user edits); whether it
  // changed anything, as `send` answers. What it writes is taken back by a
  // decline as what a failed save sent is.
  bool Send(CXSolutionRoot* root, const std::wstring& path, const std::function<bool()>& send);
  // The document's edits are declined: its node gives back what the failed
  // saves replaced. The files whose declined edit stays in the node (it
  // could not be taken apart from another change); empty when nothing
  // declined stays.
  std::vector<std::wstring> Decline(CXSolutionRoot* root);

 private:
  void reset();

  std::wstring path_;
  // The node's texts before the first of the failed saves now tracked, with
  // what reached it by other roads since; and just after the last of them.
  std::optional<NodeTexts> before_;
  std::optional<NodeTexts> sent_;
  // The files of an edit that can no longer be taken back.
  std::vector<std::wstring> kept_;
};

// The line the message pane shows for a file whose declined changes stay in
// the model (they could not be taken apart from another change, or its
// editor cannot undo its changes).
std::wstring DeclinedEditKeptText(const std::wstring& file);

}  // namespace vkt::ui
