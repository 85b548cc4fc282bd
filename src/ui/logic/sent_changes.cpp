#include "ui/logic/sent_changes.h"

#include "client/client.h"

namespace vkt::ui {

namespace {

std::optional<NodeTexts> textsOf(CXSolutionRoot* root, const std::wstring& path) {
  NodeTexts texts;
  if (root == nullptr || path.empty() || !Node_texts(Solution_rootNode(root), path, texts)) return std::nullopt;
  return texts;
}

// The files whose texts the send changed.
std::vector<std::wstring> filesSent(const NodeTexts& before, const NodeTexts& sent) {
  std::vector<std::wstring> files;
  for (std::size_t i = 0; i < sent.files.size(); ++i)
    if (i >= before.files.size() || before.files[i] != sent.files[i]) files.push_back(sent.files[i].file);
  return files;
}

}  // namespace

void SentChanges::reset() {
  before_.reset();
  sent_.reset();
  kept_.clear();
}

void SentChanges::BeforeSave(CXSolutionRoot* root, const std::wstring& path) {
  if (path != path_) reset();
  path_ = path;
  std::optional<NodeTexts> now = textsOf(root, path);
  // A node that holds nothing unsaved has had what was sent written by a
  // save of another road since: that stays, and this send starts afresh.
  if (before_ && sent_ && now && Node_holdsUnsaved(Solution_rootNode(root), path)) {
    // Another try after a failed save: the node holds what that save sent,
    // and what reached it by another road since; without the send, it is
    // what this save's sending replaces. A send that cannot be told apart
    // from the other change stays, and is named when declined.
    if (std::optional<NodeTexts> without = NodeTexts_takeBack(*before_, *sent_, *now)) {
      now = std::move(without);
    } else {
      for (const std::wstring& file : filesSent(*before_, *sent_)) kept_.push_back(file);
    }
  }
  before_ = std::move(now);
  sent_.reset();
}

void SentChanges::AfterSave(CXSolutionRoot* root, bool saved) {
  if (saved) {
    reset();
    return;
  }
  sent_ = textsOf(root, path_);
  // Nothing of the sends is in the node (the save failed before it sent),
  // or its file holds them already (the node's own write went through, the
  // save failed after it): nothing is left to take back.
  const bool sentNothing = !before_ || (sent_ && *sent_ == *before_);
  if (sentNothing || !Node_holdsUnsaved(Solution_rootNode(root), path_)) sent_.reset();
}

bool SentChanges::Save(CXSolutionRoot* root, const std::wstring& path, const std::function<bool()>& save) {
  BeforeSave(root, path);
  const bool saved = save();
  AfterSave(root, saved);
  return saved;
}

bool SentChanges::Send(CXSolutionRoot* root, const std::wstring& path, const std::function<bool()>& send) {
  BeforeSave(root, path);
  const bool sent = send();
  // The node keeps what was sent, as after a failed save.
  AfterSave(root, false);
  return sent;
}

std::vector<std::wstring> SentChanges::Decline(CXSolutionRoot* root) {
  std::vector<std::wstring> kept = std::move(kept_);
  const std::optional<NodeTexts> before = std::move(before_), sent = std::move(sent_);
  reset();
  // What a save wrote since stays written.
  if (!before || !sent || !Node_holdsUnsaved(Solution_rootNode(root), path_)) return kept;
  const std::optional<NodeTexts> now = textsOf(root, path_);
  if (!now) return kept;
  const std::optional<NodeTexts> back = NodeTexts_takeBack(*before, *sent, *now);
  if (!back || (*back != *now && Node_holdTexts(Solution_rootNode(root), path_, *back) != VKT_SUCCESS)) {
    for (const std::wstring& file : filesSent(*before, *sent)) kept.push_back(file);
  }
  return kept;
}

std::wstring DeclinedEditKeptText(const std::wstring& file) {
  return L"[Warning]: The declined changes to " + file +
         L" could not be taken back: they stay in the model, and the next save of the file writes them.\r\n";
}

}  // namespace vkt::ui
