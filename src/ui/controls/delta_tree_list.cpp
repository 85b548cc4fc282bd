/*
 * Shows named records as a tree below one root row and turns input into events for the owner. A
 * row's image and modified flag live in a RowStateData attached to the row, and setRowState and
 * setImage keep the display in step with it. Owners address rows by leaf name or by path:
 * GetFolderItem builds the folders, walkFind and childNamed find rows again. The Handle methods
 * change selection and expansion but no record; they send a name to the parent, which then calls
 * back to add, delete or mark. ResetList must have made root_ before rows are added, and the
 * constructor sees to that.
 */
#include "ui/controls/delta_tree_list.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include <wx/dataview.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include "libcommon/vkt_ini.h"
#include "ui/controls/popup_menu.h"

namespace vkt::ui {

namespace {

// Each row keeps its state beside the tree's own image and texts.
class RowStateData : public wxClientData {
 public:
  explicit RowStateData(const DeltaRowState& s) : state(s) {}
  DeltaRowState state;
};

// The nine 16-pixel record images: root, base (blank), crossed base, delta
// over base, the same crossed, pure delta, disabled base, folder, cross.
wxImageList* makeRecordImages() {
  // The order of the images is fixed by their use: setImage passes a record state straight on as
  // the index into this list.
  auto* list = new wxImageList(16, 16, true, 9);
  const wxColour green(0, 160, 0), grey(150, 150, 150), red(220, 0, 0), magenta(255, 0, 255);
  for (int i = 0; i <= 8; ++i) {
    wxBitmap bmp(16, 16);
    {
      // The inner block ends the DC's life before the bitmap is added to the list, as a bitmap
      // still selected into a DC cannot be used elsewhere.
      wxMemoryDC dc(bmp);
      // Magenta is the mask colour given to Add, so whatever stays unpainted turns transparent;
      // image 1 draws nothing and is therefore fully blank. Image 8 has a white ground and stays
      // opaque.
      dc.SetBackground(wxBrush(i == 8 ? *wxWHITE : magenta));
      dc.Clear();
      dc.SetPen(*wxBLACK_PEN);
      auto block = [&](const wxColour& c, int x, int y) {
        dc.SetBrush(wxBrush(c));
        dc.DrawRectangle(x, y, 9, 9);
      };
      // Leaves the red pen selected, so it has to be the last thing drawn into an image.
      auto cross = [&] {
        dc.SetPen(wxPen(red, 2));
        dc.DrawLine(3, 3, 13, 13);
        dc.DrawLine(13, 3, 3, 13);
      };
      switch (i) {
        case 0:
          dc.DrawLine(3, 2, 3, 13);
          dc.DrawLine(3, 6, 9, 6);
          dc.DrawLine(3, 12, 9, 12);
          dc.SetBrush(*wxBLACK_BRUSH);
          dc.DrawRectangle(9, 4, 4, 4);
          dc.DrawRectangle(9, 10, 4, 4);
          break;
        case 2:  // crossed base
        case 8:  // the cross alone, on white
          cross();
          break;
        case 3:
        case 4:
          // Grey goes first and the green square covers it up to 3 pixels from its right and lower
          // edges, which gives the look of one record lying over another.
          block(grey, 5, 5);
          block(green, 2, 2);
          if (i == 4) cross();
          break;
        case 5:
          block(green, 3, 3);
          break;
        case 6:
          block(grey, 3, 3);
          cross();
          break;
        case 7:
          dc.SetBrush(wxBrush(wxColour(240, 200, 80)));
          dc.DrawRectangle(1, 4, 14, 10);
          dc.DrawRectangle(1, 2, 6, 3);
          break;
        default:
          break;
      }
    }
    list->Add(bmp, magenta);
  }
  return list;
}

// True for a value that starts with a positive number, such as "1". An empty value, "0" or text
// that is no number gives false, the last through the exception of stol.
bool readStudioFlag() {
  const std::wstring value = vkt::readVktIni(L"PAVOSTUDIO", L"ENABLE_PAVOSTUIDO_BUILD", 260);
  try {
    return !value.empty() && std::stol(value) > 0;
  } catch (...) {
    return false;
  }
}

// Widens the first column to the rows shown: each row's cell (which starts
// after its folder indent) must hold the picture, a gap and the name.
void fitNameColumn(CCusTreeListCtrl* tree, int least) {
  wxDataViewCtrl* view = tree->GetDataView();
  if (view == nullptr || view->GetColumnCount() == 0) return;
  int icon = 0, iconHeight = 0;
  if (tree->GetImageList() != nullptr) tree->GetImageList()->GetSize(0, icon, iconHeight);
  int need = least;
  std::function<void(const wxTreeListItem&)> walk = [&](const wxTreeListItem& parent) {
    for (wxTreeListItem c = tree->GetFirstChild(parent); c.IsOk(); c = tree->GetNextSibling(c)) {
      const wxRect cell = view->GetItemRect(wxDataViewItem(c.GetID()), view->GetColumn(0));
      // With a cell at x 40, a 16-pixel image and a 120-pixel name the column needs 40 + 16 + 120
      // + 16 = 192 pixels. A row with an empty rectangle does not count.
      if (!cell.IsEmpty()) need = std::max(need, cell.x + icon + view->GetTextExtent(tree->GetItemText(c)).x + 16);
      // Rows inside a collapsed folder are not shown and must not widen the column.
      if (tree->IsExpanded(c)) walk(c);
    }
  };
  walk(tree->GetRootItem());
  // Grows the column but never narrows it, so a width the user dragged wider survives.
  if (need > tree->GetColumnWidth(0)) tree->SetColumnWidth(0, need);
}

}  // namespace

CDeltaTreeList::CDeltaTreeList(wxWindow* parent, wxWindowID id, bool checkBoxes)
    : wxPanel(parent, id), checkBoxes_(checkBoxes) {
  // Read once per list; it decides whether DeleteItem and SetItemModified may hit a folder of the
  // given name.
  studio_ = readStudioFlag();
  long style = wxTL_MULTIPLE;
  if (checkBoxes_) style |= wxTL_CHECKBOX;
  tree_ = new CCusTreeListCtrl(this, IDC_TREELIST, style);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(tree_, 1, wxEXPAND);
  SetSizer(sizer);
  // The tree takes ownership of the image list.
  tree_->AssignImageList(makeRecordImages());
  if (checkBoxes_) {
    tree_->AppendColumn(title_, 630);
  } else {
    tree_->AppendColumn(title_, 180);
    // The "*" column exists just without check boxes, which is why the code that writes column 1
    // tests checkBoxes_ first.
    tree_->AppendColumn("*", 20, wxALIGN_CENTER);
  }
  // The record's name column grows with the longest name shown (never below
  // its first width), so a long ID in a deep folder is not cut.
  const int leastNameWidth = tree_->GetColumnWidth(0);
  tree_->Bind(wxEVT_TREELIST_ITEM_EXPANDED, [this, leastNameWidth](wxTreeListEvent& e) {
    e.Skip();
    // Measured after the event has been dealt with, when the rows just opened have their places.
    CallAfter([this, leastNameWidth] { fitNameColumn(tree_, leastNameWidth); });
  });
  // The root row is made before the selection handlers are bound, so setting up the list reports
  // nothing to the owner.
  ResetList();

  tree_->Bind(wxEVT_TREELIST_SELECTION_CHANGED, [this](wxTreeListEvent& e) {
    HandleLButtonUp(e.GetItem(), wxGetKeyState(WXK_SHIFT));
  });
  tree_->Bind(wxEVT_TREELIST_ITEM_CONTEXT_MENU, [this](wxTreeListEvent& e) { HandleRightClick(e.GetItem()); });
  if (wxWindow* main = tree_->GetDataView() != nullptr ? tree_->GetDataView()->GetMainWindow() : nullptr) {
    // The keys arrive at the view's main window, not at the tree-list. A key that HandleKeyDown
    // answers with true is not skipped and so does not reach the control's own handling.
    main->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
      if (!HandleKeyDown(e.GetKeyCode())) e.Skip();
    });
    main->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) {
      if (!HandleKeyUp(e.GetKeyCode())) e.Skip();
    });
  }
  Bind(wxEVT_MENU, [this](wxCommandEvent& e) { HandleCommand(CommandOfMenuEvent(e)); });
  tree_->Bind(wxEVT_IDLE, &CDeltaTreeList::followShownItem, this);
  // Ctrl+F in the list opens the studio's Find dialog while an editor is active.
  Bind(EVT_TREELIST_FIND, [](TreeListEvent&) { RaiseFindRequest(true); });
}

// Keeps the title, cut to 255 characters, because ResetList needs it for the next root row. With
// check boxes the column header shows it as well; otherwise the header reads "Item".
void CDeltaTreeList::SetTitle(const wxString& title) {
  title_ = title.Left(255);
  if (root_.IsOk()) tree_->SetItemText(root_, title_);
  if (wxDataViewColumn* col = tree_->GetDataView() != nullptr ? tree_->GetDataView()->GetColumn(0) : nullptr) {
    col->SetTitle(checkBoxes_ ? title_ : wxString("Item"));
  }
}

wxString CDeltaTreeList::GetTitle() const { return root_.IsOk() ? tree_->GetItemText(root_) : wxString(); }

// Two answers for "nothing known": an invalid item gives REC_IMAGE_MISSING, a row that has no
// record attached gives image -1. Neither counts as modified.
DeltaRowState CDeltaTreeList::GetRowState(const wxTreeListItem& item) const {
  if (!item.IsOk()) return {REC_IMAGE_MISSING, false};
  auto* d = dynamic_cast<RowStateData*>(tree_->GetItemData(item));
  return d != nullptr ? d->state : DeltaRowState{-1, false};
}

void CDeltaTreeList::setRowState(const wxTreeListItem& item, const DeltaRowState& state) {
  if (!item.IsOk()) return;
  // The tree owns the record and frees the one it replaces, so callers work on the copy that
  // GetRowState returns.
  tree_->SetItemData(item, new RowStateData(state));
  // An image of -1 is stored as the state but leaves the picture on screen as it was.
  if (state.image >= 0) tree_->SetItemImage(item, state.image, state.image);
  if (!checkBoxes_) tree_->SetItemText(item, 1, state.modified ? "*" : "");
}

// Changes the image and carries the modified flag over, where setRowState replaces both.
void CDeltaTreeList::setImage(const wxTreeListItem& item, int image) {
  if (!item.IsOk()) return;
  DeltaRowState state = GetRowState(item);
  state.image = image;
  tree_->SetItemData(item, new RowStateData(state));
  tree_->SetItemImage(item, image, image);
}

// Row items kept from before are dead after this. root_ is renewed at once, and followShownItem
// looks its item up before using it.
bool CDeltaTreeList::ResetList() {
  tree_->DeleteAllItems();
  root_ = tree_->AppendItem(tree_->GetRootItem(), title_);
  setImage(root_, REC_IMAGE_ROOT);
  return true;
}

// Counts the root and the folders too: a root with one folder holding two records gives 4.
int CDeltaTreeList::GetItemCount() const {
  int n = 0;
  for (wxTreeListItem i = root_; i.IsOk(); i = tree_->GetNextTreeItem(i, false)) ++n;
  return n;
}

// Looks at direct children, with case, and takes the first match; a folder and a record of the
// same name are not told apart.
wxTreeListItem CDeltaTreeList::childNamed(const wxTreeListItem& parent, const wxString& text) const {
  for (wxTreeListItem c = tree_->GetFirstChild(parent); c.IsOk(); c = tree_->GetNextSibling(c)) {
    if (tree_->GetItemText(c) == text) return c;
  }
  return {};
}

// The last part of the path is the record, so the loop stops before it: parts A, B, rec lead to
// folder B below A, made where missing. Writing the test as i + 1 < size keeps it right for an
// empty list, and a path without folders answers the root.
wxTreeListItem CDeltaTreeList::GetFolderItem(const wxString& path, bool expand) {
  const std::vector<std::wstring> parts = SplitNamePath(path.ToStdWstring());
  wxTreeListItem cur = root_;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    wxTreeListItem found = childNamed(cur, parts[i]);
    if (!found.IsOk()) {
      found = sorted_ ? tree_->InsertItemSorted(parts[i], cur, REC_IMAGE_FOLDER) : tree_->AppendItem(cur, parts[i]);
      setImage(found, REC_IMAGE_FOLDER);
      // Opened after the insertion, since a row without children has nothing to expand.
      if (expand) tree_->Expand(cur);
    }
    if (expand) tree_->Expand(found);
    cur = found;
  }
  return cur;
}

void CDeltaTreeList::ShowItem(const wxTreeListItem& item) {
  if (!item.IsOk()) return;
  for (wxTreeListItem p = tree_->GetItemParent(item); p.IsOk(); p = tree_->GetItemParent(p)) tree_->Expand(p);
  tree_->EnsureVisible(item);
  // One call to EnsureVisible may come before the opened rows have been laid out, so
  // followShownItem repeats it in idle time for up to 1000 ms.
  shownItem_ = item;
  shownUntil_ = wxGetLocalTimeMillis() + 1000;
}

// Gives up as soon as the row is gone, fully in view or no longer selected, or when the time is
// over. The selection test keeps it from scrolling back after the user has picked something else.
void CDeltaTreeList::followShownItem(wxIdleEvent& event) {
  event.Skip();
  if (!shownItem_.IsOk()) return;
  // The row may have gone since: it is looked for, not trusted.
  wxTreeListItem item = tree_->GetFirstItem();
  while (item.IsOk() && item != shownItem_) item = tree_->GetNextItem(item);
  wxDataViewCtrl* view = tree_->GetDataView();
  const wxRect rect = item.IsOk() ? view->GetItemRect(wxDataViewItem(item.GetID())) : wxRect();
  const wxRect client = view->GetClientRect();
  // The whole row has to fit: in a client area 200 pixels high, a 20-pixel row at y 190 ends at
  // 209 and does not count as shown.
  const bool shown = !rect.IsEmpty() && rect.y >= client.y && rect.GetBottom() <= client.GetBottom();
  if (!item.IsOk() || shown || !tree_->IsSelected(item) || wxGetLocalTimeMillis() > shownUntil_) {
    shownItem_ = wxTreeListItem();
    return;
  }
  tree_->EnsureVisible(item);
  // Asks for another idle event, as none need follow while the user does nothing.
  event.RequestMore();
}

// Adds to the rows already there; for a fresh list call ResetList first. A name given twice makes
// two rows.
bool CDeltaTreeList::LoadItems(const std::vector<DeltaListRecord>& records) {
  for (const DeltaListRecord& r : records) {
    const wxTreeListItem folder = GetFolderItem(r.name, false);
    const wxString leaf = LeafOfNamePath(r.name);
    // The -1 asks for sorted insertion without an image; setImage then sets the real one from the
    // record's state.
    const wxTreeListItem item = sorted_ ? tree_->InsertItemSorted(leaf, folder, -1) : tree_->AppendItem(folder, leaf);
    setImage(item, static_cast<int>(r.state));
  }
  tree_->Expand(root_);
  return true;
}

// The path names a neighbour, not the new row: path "A\x" with name "y" puts y into folder A right
// after x, or at the end of A when x is not there. The append flag counts just for an unsorted
// list and an empty path. In a sorted list the name alone decides the place.
bool CDeltaTreeList::AddItem(const wxString& name, const wxString& path, bool append) {
  wxTreeListItem item;
  if (!path.empty()) {
    wxTreeListItem folder = GetFolderItem(path, true);
    if (!folder.IsOk()) folder = root_;
    if (sorted_) {
      item = tree_->InsertItemSorted(name, folder, -1);
    } else {
      const wxTreeListItem after = childNamed(folder, LeafOfNamePath(path.ToStdWstring()));
      item = after.IsOk() ? tree_->InsertItem(folder, after, name) : tree_->AppendItem(folder, name);
    }
  } else if (sorted_) {
    item = tree_->InsertItemSorted(name, root_, -1);
  } else {
    item = append ? tree_->AppendItem(root_, name) : tree_->PrependItem(root_, name);
  }
  if (!item.IsOk()) return false;
  // A name just added is a change not saved yet; its image comes with its state.
  setRowState(item, {-1, true});
  return true;
}

// Starts below the root, so the title never matches. The first hit in depth-first order wins: of
// two folders holding the same leaf name, the upper one answers.
wxTreeListItem CDeltaTreeList::walkFind(const wxString& name, bool skipFolders) const {
  for (wxTreeListItem i = tree_->GetFirstChild(root_); i.IsOk(); i = tree_->GetNextTreeItem(i, false)) {
    if (tree_->GetItemText(i) == name && !(skipFolders && GetRowState(i).IsFolder())) return i;
  }
  return {};
}

// Without `exact` the answer is the row before the match, or the root for the first record. That
// step can expand folders, as GetPrevTreeItem opens what it descends into.
wxTreeListItem CDeltaTreeList::FindItem(const wxString& name, bool exact) const {
  const wxTreeListItem found = walkFind(name, false);
  if (!found.IsOk() || exact) return found;
  const wxTreeListItem prev = tree_->GetPrevTreeItem(found);
  return prev.IsOk() ? prev : root_;
}

wxTreeListItem CDeltaTreeList::FindLeafItem(const wxString& name) const { return walkFind(name, true); }

bool CDeltaTreeList::DeleteItem(const wxString& name) {
  const wxTreeListItem item = studio_ ? FindItem(name, true) : FindLeafItem(name);
  if (!item.IsOk()) return false;
  // Fetched before the deletion, after which the item can no longer be asked for its parent.
  const wxTreeListItem parent = tree_->GetItemParent(item);
  tree_->DeleteItem(item);
  // Looks one level up and no further: a folder left empty by the removal of its last subfolder
  // stays.
  if (parent.IsOk() && RemovesEmptiedFolder(parent == root_, tree_->GetItemText(parent).ToStdWstring(),
                                            tree_->GetFirstChild(parent).IsOk() ? 1 : 0)) {
    tree_->DeleteItem(parent);
  }
  return true;
}

// Takes the full old path but just the new leaf name, so a record cannot change folders here.
bool CDeltaTreeList::RenameItem(const wxString& oldPath, const wxString& newName) {
  wxTreeListItem folder = oldPath.empty() ? root_ : GetFolderItem(oldPath, false);
  if (!folder.IsOk()) folder = root_;
  const wxTreeListItem item = childNamed(folder, LeafOfNamePath(oldPath.ToStdWstring()));
  if (!item.IsOk()) return false;
  if (sorted_) {
    // The row comes back with its record state (plain) and without "*":
    // the owner marks the renamed record.
    const DeltaRowState state{GetRowState(item).State(), false};
    // A sorted list needs the row at its new place, so it is removed and inserted again. The state
    // was copied first because the deletion frees the record attached to the row.
    tree_->DeleteItem(item);
    setRowState(tree_->InsertItemSorted(newName, folder, -1), state);
  } else {
    tree_->SetItemText(item, newName);
  }
  return true;
}

bool CDeltaTreeList::SelectItem(const wxString& name) {
  const wxTreeListItem item = FindItem(name, true);
  if (!item.IsOk()) return false;
  // Select adds to a multiple selection, so the old one is cleared first. A name that is not found
  // returns earlier and leaves the selection alone.
  tree_->UnselectAll();
  tree_->Select(item);
  return true;
}

bool CDeltaTreeList::GetSelectedItemName(wxString& out) const {
  const std::vector<wxTreeListItem> sel = tree_->GetSelectedItems();
  out.clear();
  if (sel.empty()) return false;
  out = tree_->GetItemText(sel.front());
  return true;
}

// Appends to `out` without clearing it. The set sorts the names and drops doubles: with a folder
// holding a and b selected together with a itself, the result is a, b. Equal names from different
// folders also become one.
bool CDeltaTreeList::GetSelectedItems(std::list<std::wstring>& out, bool expandFolders) const {
  std::set<std::wstring> names;
  for (const wxTreeListItem& s : tree_->GetSelectedItems()) {
    // A row with children is replaced by the leaves below it; a folder without children falls to
    // the other branch and gives its own name.
    if (expandFolders && tree_->GetFirstChild(s).IsOk()) {
      std::vector<wxTreeListItem> stack{s};
      while (!stack.empty()) {
        const wxTreeListItem i = stack.back();
        stack.pop_back();
        bool leaf = true;
        for (wxTreeListItem c = tree_->GetFirstChild(i); c.IsOk(); c = tree_->GetNextSibling(c)) {
          stack.push_back(c);
          leaf = false;
        }
        if (leaf) names.insert(tree_->GetItemText(i).ToStdWstring());
      }
    } else {
      names.insert(tree_->GetItemText(s).ToStdWstring());
    }
  }
  out.insert(out.end(), names.begin(), names.end());
  return true;
}

int CDeltaTreeList::GetItemState(const wxString& name) const {
  const wxTreeListItem item = FindItem(name, true);
  return item.IsOk() ? GetRowState(item).State() : REC_IMAGE_MISSING;
}

bool CDeltaTreeList::SetItemState(const wxString& name, int state) {
  const wxTreeListItem item = FindItem(name, true);
  if (!item.IsOk()) return false;
  setImage(item, state);
  return true;
}

bool CDeltaTreeList::SetItemModified(const wxString& name, bool modified) {
  const wxTreeListItem item = studio_ ? FindItem(name, true) : FindLeafItem(name);
  // With check boxes there is no "*" column to show the flag in, so the call is refused.
  if (!item.IsOk() || checkBoxes_) return false;
  DeltaRowState state = GetRowState(item);
  state.modified = modified;
  setRowState(item, state);
  return true;
}

bool CDeltaTreeList::ClearModified() {
  if (checkBoxes_) return true;
  // Walking with `true` expands each folder that has rows as it is passed.
  for (wxTreeListItem i = tree_->GetFirstChild(root_); i.IsOk(); i = tree_->GetNextTreeItem(i, true)) {
    DeltaRowState state = GetRowState(i);
    state.modified = false;
    setRowState(i, state);
  }
  return true;
}

bool CDeltaTreeList::GetItemPath(const wxString& name, wxString& out) const {
  out.clear();
  wxTreeListItem item = FindItem(name, true);
  if (!item.IsOk()) return false;
  for (; item.IsOk() && item != root_; item = tree_->GetItemParent(item)) {
    // Built from the leaf upwards, without the root: "rec", then "B\rec", then "A\B\rec".
    out = out.empty() ? tree_->GetItemText(item) : tree_->GetItemText(item) + "\\" + out;
  }
  return true;
}

wxString CDeltaTreeList::GetFirstItemName() const {
  const wxTreeListItem first = tree_->GetFirstChild(root_);
  return first.IsOk() ? tree_->GetItemText(first) : wxString();
}

// The answer may be a folder's name, whereas GetNextItemName steps over folders. Reaching the root
// counts as having no previous item.
wxString CDeltaTreeList::GetPrevItemName(const wxString& name) const {
  const wxTreeListItem item = FindItem(name, true);
  if (!item.IsOk()) return {};
  const wxTreeListItem prev = tree_->GetPrevTreeItem(item);
  return prev.IsOk() && prev != root_ ? tree_->GetItemText(prev) : wxString();
}

wxString CDeltaTreeList::GetNextItemName(const wxString& name, bool expand) const {
  wxTreeListItem item = FindItem(name, true);
  if (!item.IsOk()) return {};
  for (item = tree_->GetNextTreeItem(item, expand); item.IsOk(); item = tree_->GetNextTreeItem(item, expand)) {
    if (!GetRowState(item).IsFolder()) return tree_->GetItemText(item);
  }
  return {};
}

wxString CDeltaTreeList::GetPrevDeltaItemName(const wxString& name) const {
  wxTreeListItem item = FindItem(name, true);
  if (!item.IsOk()) return {};
  // The walk goes upwards through the tree and ends at the root row, which GetPrevTreeItem hands
  // out as the parent of the first record.
  for (item = tree_->GetPrevTreeItem(item); item.IsOk() && item != root_; item = tree_->GetPrevTreeItem(item)) {
    const int s = GetRowState(item).State();
    if (s == REC_IMAGE_DELTA_ON_BASE || s == REC_IMAGE_PURE_DELTA) return tree_->GetItemText(item);
  }
  return {};
}

// Without check boxes there is nothing to collect, and that is still a success. The results are
// appended to `out`.
bool CDeltaTreeList::GetCheckedFiles(std::vector<CheckedFileRecord>& out) const {
  if (!checkBoxes_) return true;
  for (wxTreeListItem i = root_; i.IsOk(); i = tree_->GetNextTreeItem(i, true)) {
    // Folders are passed over whatever their box says, as their files are judged by their own
    // boxes.
    if (tree_->GetFirstChild(i).IsOk() || tree_->GetCheckedState(i) == wxCHK_UNCHECKED) continue;
    const std::wstring text = tree_->GetItemText(i).ToStdWstring();
    const std::size_t dot = text.find(L'.');
    // A file needs a name before its first dot: "notes" and ".cfg" are both left out.
    if (dot == std::wstring::npos || dot == 0) continue;
    std::wstring folder;
    // Stops at the hidden root, so unlike in GetItemPath the title row is part of the path. A file
    // "a.b.txt" in folder F under the title T gives the name "a" and the path "T\F\a.b.txt".
    for (wxTreeListItem p = tree_->GetItemParent(i); p.IsOk() && p != tree_->GetRootItem();
         p = tree_->GetItemParent(p)) {
      folder = tree_->GetItemText(p).ToStdWstring() + L"\\" + folder;
    }
    out.push_back({text.substr(0, dot), folder + text, L"", text, 1});
  }
  return true;
}

// --- input ---

void CDeltaTreeList::sendName(const wxEventType& type, const wxString& name) {
  DeltaListEvent e(type);
  // Longer names reach the parent cut to 255 characters.
  e.name = name.Left(255);
  SendToParent(this, e);
}

// The first selected row, or an invalid item when that is the root. Folders do pass, so a caller
// that wants records alone has to test for them.
wxTreeListItem CDeltaTreeList::selectedRecord() const {
  const std::vector<wxTreeListItem> sel = tree_->GetSelectedItems();
  if (sel.empty() || sel.front() == root_) return {};
  return sel.front();
}

void CDeltaTreeList::HandleLButtonUp(const wxTreeListItem& item, bool shiftDown) {
  // The control can hand out its hidden root for a selection of several rows, which names no
  // record.
  if (!tree_->IsRow(item) || item == root_) return;
  if (!shiftDown) {
    sendName(EVT_DELTALIST_SELCHANGE, tree_->GetItemText(item));
    return;
  }
  // With Shift no event is sent. The first two selected rows are the ends, and the rows strictly
  // between them are toggled: ends a and d flip b and c.
  const std::vector<wxTreeListItem> sel = tree_->GetSelectedItems();
  if (sel.size() < 2) return;
  const wxTreeListItem a = sel[0], b = sel[1];
  const wxTreeListItem pa = tree_->GetItemParent(a), pb = tree_->GetItemParent(b);
  if (!pa.IsOk() || !pb.IsOk()) return;
  const auto ends = OrderRangeEnds(tree_->GetItemText(pa).ToStdWstring(), tree_->GetItemText(pb).ToStdWstring(),
                                   tree_->GetItemText(a).ToStdWstring(), tree_->GetItemText(b).ToStdWstring());
  if (ends) {
    // The ends come back as texts in walking order and are matched to their rows by text; the walk
    // likewise stops at the first row bearing the second text.
    const wxTreeListItem from = tree_->GetItemText(a) == ends->first ? a : b;
    for (wxTreeListItem i = tree_->GetNextTreeItem(from, true); i.IsOk() && tree_->GetItemText(i) != ends->second;
         i = tree_->GetNextTreeItem(i, true)) {
      if (tree_->IsSelected(i)) {
        tree_->Unselect(i);
      } else {
        tree_->Select(i);
      }
    }
  }
}

void CDeltaTreeList::showMenu(const std::vector<RecordMenuEntry>& entries) {
  wxMenu menu;
  // Entries with the same popup text share one submenu, placed where the first of them stands. The
  // menu owns the submenus; the map merely points to them.
  std::map<std::wstring, wxMenu*> popups;
  for (const RecordMenuEntry& e : entries) {
    wxMenu* into = &menu;
    if (!e.popup.empty()) {
      auto it = popups.find(e.popup);
      if (it == popups.end()) {
        auto* sub = new wxMenu;
        menu.AppendSubMenu(sub, e.popup);
        it = popups.emplace(e.popup, sub).first;
      }
      into = it->second;
    }
    if (e.command == 0) {
      into->AppendSeparator();
    } else {
      AppendCommand(*into, e.command, e.text)->Enable(e.enabled);
    }
  }
  ShowPopupMenu(this, menu);
}

void CDeltaTreeList::HandleRightClick(const wxTreeListItem& item) {
  // Below the rows (the control's hidden root, or no item at all): nothing.
  if (!tree_->IsRow(item)) return;
  // A click inside a selection of several rows keeps it, so that a command can apply to all of
  // them; a click outside selects the clicked row alone.
  if (!tree_->IsSelected(item)) {
    tree_->UnselectAll();
    tree_->Select(item);
  }
  // Sent before the menu's query is filled in. The root row is reported here as well, unlike on a
  // left click.
  sendName(EVT_DELTALIST_SELCHANGE, tree_->GetItemText(item));
  RecordMenuQuery q;
  q.mode = mode_;
  q.title = title_.ToStdWstring();
  q.state = GetRowState(item).State();
  q.selected = static_cast<int>(tree_->GetSelectedItems().size());
  q.itemCount = GetItemCount();
  q.nodePath = ownerPath_;
  const std::vector<RecordMenuEntry> entries = BuildContextMenu(q);
  if (entries.empty()) return;
  showMenu(entries);
}

// Translates a menu command into the list's event. Scan and the check of reference ids concern no
// single row, so they go out without a name and need no selection; the other events are dropped
// when nothing is selected.
void CDeltaTreeList::HandleCommand(int command) {
  wxEventType type = wxEVT_NULL;
  bool named = true;
  switch (command) {
    case ID_DELTALIST_ADD: type = EVT_DELTALIST_ADD; break;
    case ID_DELTALIST_ADD_DELTA_ON_BASE: type = EVT_DELTALIST_ADD_DELTA_ON_BASE; break;
    case ID_DELTALIST_ADD_DELTA_PURE: type = EVT_DELTALIST_ADD_DELTA_PURE; break;
    case ID_DELTALIST_DELETE: type = EVT_DELTALIST_DELETE; break;
    case ID_DELTALIST_DISABLE_BASE:
    case ID_DELTALIST_DISABLE_BASE_ALT: type = EVT_DELTALIST_DISABLE_BASE; break;
    case ID_DELTALIST_ENABLE_BASE: type = EVT_DELTALIST_ENABLE_BASE; break;
    case ID_DELTALIST_SCAN: type = EVT_DELTALIST_SCAN; named = false; break;
    case ID_DELTALIST_ADD_MULTI: type = EVT_DELTALIST_ADD_MULTI; break;
    case ID_DELTALIST_ADD_DELTA_PURE_MULTI: type = EVT_DELTALIST_ADD_DELTA_PURE_MULTI; break;
    case ID_DELTALIST_EDIT_CO: type = EVT_DELTALIST_EDIT_CO; break;
    case ID_DELTALIST_CHECK_REFID: type = EVT_DELTALIST_CHECK_REFID; named = false; break;
    case ID_DELTALIST_BUILD_ONE: type = EVT_DELTALIST_BUILD_ONE; break;
    default: {
      // A command of a derived list's own menu goes to the owner as a menu
      // command, and no further: the frames' menus use the same numbers.
      wxCommandEvent e(wxEVT_MENU, command);
      e.SetEventObject(this);
      e.StopPropagation();
      // Handed to the parent rather than to this panel, whose own menu handler would bring it
      // straight back here.
      if (GetParent() != nullptr) GetParent()->ProcessWindowEvent(e);
      return;
    }
  }
  if (!named) {
    sendName(type, wxString());
    return;
  }
  const std::vector<wxTreeListItem> sel = tree_->GetSelectedItems();
  if (sel.empty()) return;
  // Just the first selected name is sent, for the commands on several records too;
  // GetSelectedItems gives the owner the rest.
  sendName(type, tree_->GetItemText(sel.front()));
}

// True means the key is used up, even if there was no record to act on.
bool CDeltaTreeList::HandleKeyDown(int keyCode) {
  switch (keyCode) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      if (const wxTreeListItem r = selectedRecord(); r.IsOk()) sendName(EVT_DELTALIST_SELCHANGE, tree_->GetItemText(r));
      return true;
    case WXK_ESCAPE:
      return true;
    case WXK_DELETE:
      if (const wxTreeListItem r = selectedRecord(); r.IsOk() && !GetRowState(r).IsFolder()) {
        // Asks for the deletion; the row stays until the owner calls DeleteItem.
        sendName(EVT_DELTALIST_DELETE, tree_->GetItemText(r));
      }
      return true;
    default:
      return false;
  }
}

bool CDeltaTreeList::HandleKeyUp(int keyCode) {
  switch (keyCode) {
    case WXK_TAB: {
      const wxTreeListItem r = selectedRecord();
      if (!r.IsOk()) return true;
      // Tab steps to the next row in depth-first order and opens folders on the way. On the last
      // row the selection stays and nothing is sent.
      const wxTreeListItem next = tree_->GetNextTreeItem(r, true);
      if (next.IsOk() && next != root_) {
        tree_->UnselectAll();
        tree_->Select(next);
        sendName(EVT_DELTALIST_SELCHANGE, tree_->GetItemText(next));
      }
      return true;
    }
    case WXK_ESCAPE:
      return true;
    case WXK_UP:
    case WXK_DOWN:
      // Reported at the key's release, when the control has already moved the selection on the
      // press.
      if (const wxTreeListItem r = selectedRecord(); r.IsOk()) sendName(EVT_DELTALIST_SELCHANGE, tree_->GetItemText(r));
      return true;
    default:
      return false;
  }
}

}  // namespace vkt::ui
