// What a document's failed saves left in its model node. An editor keeps its
// edits to itself and sends them to its node only when it saves, just before
// the node writes its file; when that write fails or is refused the node
// keeps what was sent. Declining the edits afterwards ("No" to the save
// question) must leave the node as if it had never had them, as it does
// when no save failed: the node then reads its files again. It does so only
// when everything it holds unsaved came from those failed saves (it held
// nothing unsaved before the first, and nothing changed it since the last),
// so nothing that reached the node by another road is dropped with them.
#pragma once

#include <optional>
#include <string>

class CXSolutionRoot;

namespace vkt::ui {

class SentChanges {
 public:
  // Before a save of the document's node `path`.
  void BeforeSave(CXSolutionRoot* root, const std::wstring& path);
  // After it: whether it saved.
  void AfterSave(CXSolutionRoot* root, bool saved);
  // The document's edits are declined: its node drops what the failed
  // saves left in it. True when the node read its files again.
  bool Decline(CXSolutionRoot* root);

 private:
  std::wstring path_;
  // The node held nothing unsaved before the save now tracked.
  bool heldNothing_ = false;
  // What the node held unsaved after the last failed save, when all of it
  // came from the document.
  std::optional<std::string> left_;
};

}  // namespace vkt::ui
