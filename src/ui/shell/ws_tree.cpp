/*
 * Keeps the workspace tree and a map from node path to node record in step. The map owns the
 * records; each tree item holds a bare pointer to its record and each record holds its item's id,
 * so lookups work in both directions. Parents must be inserted before their children, because a
 * node finds its place through its parent's path. Removal goes the other way, children first, and
 * colour changes are written to the record and then copied to the item. The delta variant adds an
 * image to each kind of node that has one.
 */
#include "ui/shell/ws_tree.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "platform/text.h"
#include "ui/logic/ws_popup.h"

namespace vkt::ui {

namespace {
// Unpacks 0x00BBGGRR, red in the low byte: 255 becomes (255, 0, 0).
wxColour colourOf(std::uint32_t c) {
  return wxColour(static_cast<unsigned char>(c & 0xFF), static_cast<unsigned char>((c >> 8) & 0xFF),
                  static_cast<unsigned char>((c >> 16) & 0xFF));
}
wxTreeItemId idOf(void* p) { return wxTreeItemId(p); }
}  // namespace

// The record belongs to the map, so the pointer is good only until its node is removed. An invalid
// item or a missing tree gives null.
WSNodeRecord* NodeOfItem(CCusTreeCtrl* tree, const wxTreeItemId& item) {
  if (tree == nullptr || !item.IsOk()) return nullptr;
  return static_cast<WSNodeRecord*>(tree->GetOwnerData(item));
}

// The optional root made here has no entry in the map: paths can't reach it, and nodes with an
// empty parent path are hung below it.
CWSTreeCtrl::CWSTreeCtrl(CCusTreeCtrl* tree, const wxString* rootText) : tree_(tree) {
  if (rootText != nullptr && tree_ != nullptr) {
    CUSTREECTRLDATA data;
    data.bNoDrag = true;
    tree_->InsertItem(*rootText, wxTreeItemId(), 0, data);
  }
}

// The tree items stay: the owner empties the tree itself.
CWSTreeCtrl::~CWSTreeCtrl() = default;

WSNodeRecord* CWSTreeCtrl::GetNode(const std::wstring& path) const {
  auto it = map_.find(path);
  return it == map_.end() ? nullptr : it->second.get();
}

wxTreeItemId CWSTreeCtrl::GetItemByPath(const std::wstring& path) const {
  WSNodeRecord* n = GetNode(path);
  return n != nullptr ? idOf(n->treeItem) : wxTreeItemId();
}

bool CWSTreeCtrl::InsertNode(const _VKT_NODE_INFO& info, std::uint32_t colour) {
  return insert(info, colour, false);
}

// Returns false for a path already in the map and for a parent that has no record.
bool CWSTreeCtrl::insert(const _VKT_NODE_INFO& info, std::uint32_t colour, bool withImages) {
  const std::wstring path = plat::fromField(info.fullName, 260);
  if (map_.count(path) != 0) return false;
  const std::wstring parentPath = parentNodePath(path);
  wxTreeItemId parent;
  if (parentPath.empty()) {
    parent = tree_->GetRootItem();  // may be invalid: the node becomes the root
  } else {
    WSNodeRecord* p = GetNode(parentPath);
    if (p == nullptr) return false;
    parent = idOf(p->treeItem);
  }
  auto node = std::make_unique<WSNodeRecord>(makeNodeRecord(info, colour));
  // Without images a theme category is labelled as an item of its type would be, not with the name
  // its record was made with.
  if (!withImages && info.level == VKT_LEVEL_CATEGORY && info.cateType == VKT_CATE_THEME) {
    node->displayName = nodeDisplayName(VKT_LEVEL_ITEM, VKT_CATE_THEME, path);  // the folder name
  }
  // A hidden node counts as inserted but leaves neither item nor record, so a child that names it
  // as parent is refused later.
  if (!isShownNode(info)) return true;

  CUSTREECTRLDATA data;
  // Only items can be dragged; solution, groups, projects and categories stay put.
  data.bNoDrag = info.level != VKT_LEVEL_ITEM;
  data.crText = colourOf(colour);
  // The tree gets a bare pointer. It stays valid when the unique_ptr moves into the map below,
  // because the record itself doesn't move on the heap.
  data.owner = node.get();
  const wxTreeItemId item = tree_->InsertItem(wxString(node->displayName), parent, 0, data);
  if (withImages) {
    // A negative index means the kind has no image, and the item keeps none.
    const int image = nodeImage(info, node->state);
    if (image >= 0) {
      tree_->SetItemImage(item, image, wxTreeItemIcon_Normal);
      tree_->SetItemImage(item, image, wxTreeItemIcon_Selected);
    }
  }
  node->treeItem = item.GetID();
  node->parentItem = parent.GetID();
  map_[path] = std::move(node);
  return true;
}

// An unknown path counts as removed. The subtree goes depth first, and a child that fails stops
// the removal with its parent still in place, though siblings before it are already gone.
bool CWSTreeCtrl::RemoveNode(const std::wstring& path) {
  auto it = map_.find(path);
  if (it == map_.end()) return true;
  if (!it->second) return false;
  const wxTreeItemId item = idOf(it->second->treeItem);
  // The paths are gathered before anything is deleted, since deleting items during the walk would
  // break the child cookie.
  std::vector<std::wstring> children;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = tree_->GetFirstChild(item, cookie); c.IsOk(); c = tree_->GetNextChild(item, cookie)) {
    if (WSNodeRecord* n = NodeOfItem(tree_, c)) children.push_back(plat::cutUtf16(n->nodePath, 511));
  }
  for (const auto& child : children) {
    if (!RemoveNode(child)) return false;
  }
  // The item goes first: its record stays valid while the tree tells of it.
  tree_->Delete(item);
  map_.erase(path);
  return true;
}

void CWSTreeCtrl::applyColour(WSNodeRecord& node) {
  const wxTreeItemId item = idOf(node.treeItem);
  if (CUSTREECTRLDATA* d = tree_->GetCusItemData(item)) {
    d->crText = colourOf(node.textColour);
    d->bBold = node.bold;
    tree_->ApplyItemLook(item);
  }
}

// Climbs by cutting the path and stops at the first one without a record, so it ends above the
// root. The result speaks only for the node itself.
bool CWSTreeCtrl::MarkNodeAndParents(const std::wstring& path, std::uint32_t colour) {
  WSNodeRecord* n = GetNode(path);
  if (n == nullptr) return false;
  n->textColour = colour;
  applyColour(*n);
  MarkNodeAndParents(parentNodePath(path), colour);
  return true;
}

bool CWSTreeCtrl::RenameNode(const wxTreeItemId& item, const std::wstring& newName) {
  WSNodeRecord* rec = NodeOfItem(tree_, item);
  if (rec == nullptr) return false;
  // The map entry must be this very record, not merely one with the same path, before it is taken
  // out.
  auto it = map_.find(rec->nodePath);
  if (it == map_.end() || it->second.get() != rec) return false;
  // The path is the map's key, so the record leaves the map, changes its name and paths, and
  // returns under the new key. It is the same object throughout, and the item's pointer to it
  // stays good.
  std::unique_ptr<WSNodeRecord> node = std::move(it->second);
  map_.erase(it);
  node->displayName = newName;
  node->nodePath = renamedNodePath(node->nodePath, newName);
  node->filePath = renamedFilePath(node->filePath, newName);
  tree_->SetItemText(item, wxString(newName));
  map_[node->nodePath] = std::move(node);
  return true;
}

// Gives copies in the tree's order, so a caller may remove or move nodes while going through them.
std::vector<std::wstring> CWSTreeCtrl::ChildPaths(const std::wstring& path) const {
  std::vector<std::wstring> out;
  const wxTreeItemId item = GetItemByPath(path);
  if (!item.IsOk()) return out;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = tree_->GetFirstChild(item, cookie); c.IsOk(); c = tree_->GetNextChild(item, cookie)) {
    if (WSNodeRecord* n = NodeOfItem(tree_, c)) out.push_back(n->nodePath);
  }
  return out;
}

// Points the record at another item for the same path, as is needed when an item was made anew
// elsewhere. The parent is read from the tree, so the item must already be in its place.
bool CWSTreeCtrl::RelinkNode(const std::wstring& path, const wxTreeItemId& item) {
  WSNodeRecord* n = GetNode(path);
  if (n == nullptr || !item.IsOk()) return false;
  n->treeItem = item.GetID();
  n->parentItem = tree_->GetItemParent(item).GetID();
  return true;
}

// Colours this node alone; MarkNodeAndParents is the one that climbs.
bool CWSTreeCtrl::SetNodeColor(const std::wstring& path, std::uint32_t colour) {
  WSNodeRecord* n = GetNode(path);
  if (n == nullptr) return false;
  n->textColour = colour;
  applyColour(*n);
  return true;
}

bool CWSTreeCtrl::SetAllNodeColors(std::uint32_t colour) {
  for (auto& [path, node] : map_) {
    node->textColour = colour;
    applyColour(*node);
  }
  return true;
}

CWSDeltaTreeCtrl::CWSDeltaTreeCtrl(CCusTreeCtrl* tree) : CWSTreeCtrl(tree, nullptr) {
  // AssignImageList hands the list to the tree, which then deletes it.
  if (tree_ != nullptr) tree_->AssignImageList(CreateWorkspaceImages());
}

bool CWSDeltaTreeCtrl::InsertNode(const _VKT_NODE_INFO& info, std::uint32_t colour) {
  return insert(info, colour, true);
}

wxImageList* CreateWorkspaceImages() {
  // Small drawn glyphs: a colour per kind of node, a letter for categories.
  struct Glyph {
    unsigned colour;
    const char* letter;
  };
  const Glyph glyphs[21] = {
      {0x3060C0, "S"}, {0xC08020, "G"}, {0x20A040, "P"}, {0x808080, "P"}, {0x6040A0, "N"},
      {0x2080C0, "T"}, {0xC04040, "I"}, {0xC06090, "M"}, {0x404040, "F"}, {0x008080, "V"},
      {0x606000, "S"}, {0x805000, "M"}, {0x4060A0, "E"}, {0x607040, "H"}, {0xA04080, "R"},
      {0x808080, ""},  {0x507070, "3"}, {0x2060E0, ""},  {0xE08020, ""},  {0x808080, ""},
      {0x40A040, ""}};
  auto* list = new wxImageList(16, 16, true, 21);
  for (const Glyph& g : glyphs) {
    wxBitmap bmp(16, 16, 24);
    {
      wxMemoryDC dc(bmp);
      dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
      dc.Clear();
      // These colours are 0xRRGGBB, the reverse of the node colours: 0x3060C0 is red 0x30, green
      // 0x60, blue 0xC0.
      const wxColour c((g.colour >> 16) & 0xFF, (g.colour >> 8) & 0xFF, g.colour & 0xFF);
      dc.SetBrush(wxBrush(c));
      dc.SetPen(wxPen(c.ChangeLightness(70)));
      if (g.letter[0] == 0) {
        dc.DrawRectangle(3, 2, 10, 12);  // a document
      } else {
        dc.DrawRoundedRectangle(1, 1, 14, 14, 3);
        dc.SetTextForeground(*wxWHITE);
        wxFont font(wxFontInfo(7).Bold());
        dc.SetFont(font);
        const wxSize s = dc.GetTextExtent(g.letter);
        // Centres the letter in the 16-pixel square: one 6 wide starts at x = 5.
        dc.DrawText(g.letter, (16 - s.x) / 2, (16 - s.y) / 2);
      }
    }
    // The drawing context has gone out of scope by now, which frees the bitmap for use. The
    // magenta background becomes the transparent part.
    list->Add(bmp, wxColour(255, 0, 255));
  }
  return list;
}

namespace {
// One last hit for the whole program, kept between searches. It is only
// compared with items, never read.
void* g_lastHit = nullptr;
}  // namespace

// The search continues from the shared last hit, which the tree updates through the reference.
bool CWSTreeCtrl::FindText(const std::wstring& text, bool matchCase, bool, bool down) {
  return tree_->FindNextText(text, matchCase, down, g_lastHit);
}

}  // namespace vkt::ui
