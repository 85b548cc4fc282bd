#include "ui/logic/sent_changes.h"

#include "client/client.h"

namespace vkt::ui {

namespace {
std::optional<std::string> unsavedContent(CXSolutionRoot* root, const std::wstring& path) {
  std::string content;
  if (root == nullptr || path.empty() || !Node_unsavedContent(Solution_rootNode(root), path, content))
    return std::nullopt;
  return content;
}
}  // namespace

void SentChanges::BeforeSave(CXSolutionRoot* root, const std::wstring& path) {
  const std::optional<std::string> now = unsavedContent(root, path);
  // Still just what the earlier failed saves left: they are what a decline
  // takes back, this save's sending included.
  if (left_ && path == path_ && now == left_) return;
  path_ = path;
  heldNothing_ = now && now->empty();
  left_.reset();
}

void SentChanges::AfterSave(CXSolutionRoot* root, bool saved) {
  if (saved || !heldNothing_) {
    left_.reset();
  } else {
    left_ = unsavedContent(root, path_);
  }
}

bool SentChanges::Decline(CXSolutionRoot* root) {
  const std::optional<std::string> left = std::move(left_);
  left_.reset();
  if (!left || left->empty() || unsavedContent(root, path_) != left) return false;
  return Node_readFilesAgain(Solution_rootNode(root), path_) == VKT_SUCCESS;
}

}  // namespace vkt::ui
