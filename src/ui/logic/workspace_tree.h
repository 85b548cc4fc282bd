// The workspace tree's node records and the rules that decide what a model
// node looks like in the tree (display name, state, image) and how the tree
// is filled from the model, without a window. The tree control wrapper of the
// shell implements IWorkspaceTreeSink on top of a real tree control.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/client.h"

class CXSolutionRoot;

namespace vkt::ui {

// One shown node (the item data of its tree item).
struct WSNodeRecord {
  void* treeItem = nullptr;
  void* parentItem = nullptr;
  std::uint32_t level = 0;
  std::uint32_t cateType = 0;
  std::wstring displayName;  // at most 255 characters
  std::wstring nodePath;     // at most 1,023 characters
  std::wstring filePath;     // at most 1,023 characters
  std::uint32_t textColour = 0;  // 0 black, 255 red (changed since the last save)
  bool bold = false;             // the resource group of the active theme
  std::uint32_t state = 0;       // 0 no file, 1 base, 2 base and delta, 3 delta only
};

// The category names of the tree (the kind table; boot images have none, they
// are not shown).
std::wstring categoryDisplayName(std::uint32_t cateType);
// A category (level 4) shows its type's name; every other node the last part
// of its node path.
std::wstring nodeDisplayName(std::uint32_t level, std::uint32_t cateType, const std::wstring& nodePath);
std::uint32_t nodeState(const _VKT_NODE_INFO& info);
// The image index of a node; -1 keeps the insert's image 0 (an item of state 0).
int nodeImage(const _VKT_NODE_INFO& info, std::uint32_t state);
// False for the nodes the tree does not show: boot-image categories and
// setting items.
bool isShownNode(const _VKT_NODE_INFO& info);
// The node path up to its last "\" (empty for "\Solution").
std::wstring parentNodePath(const std::wstring& nodePath);
// A new record for a model node (tree items not yet set).
WSNodeRecord makeNodeRecord(const _VKT_NODE_INFO& info, std::uint32_t colour);
// The root's text after the fill: its text, " (", the solution file's title, ")".
std::wstring rootTextWithTitle(const std::wstring& text, const std::wstring& solutionFile);

// What the fill needs of the tree.
class IWorkspaceTreeSink {
 public:
  virtual ~IWorkspaceTreeSink() = default;
  // True when the node was taken (shown, or accepted without an item); the
  // walk then goes into its children.
  virtual bool insertNode(const _VKT_NODE_INFO& info, std::uint32_t colour) = 0;
};

// Walks the model from `path` down, inserting every child in the model's
// order. A node without children (or whose children cannot be read) ends its
// branch; false when a nested walk failed.
bool loadToTree(CXSolutionRoot* root, const std::wstring& path, std::uint32_t level, std::uint32_t cateType,
                IWorkspaceTreeSink& sink, std::uint32_t colour);

}  // namespace vkt::ui
