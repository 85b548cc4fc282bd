/*
 * Builds on the wxWidgets generic tree by hanging a CUSTREECTRLDATA record on the items it
 * inserts; that record, not the widget, decides whether an item is enabled, checked, a separator
 * or open, and how it looks. Changes go into the record first and are then pushed to the tree as
 * state image, colours and font. Tree events pass through handlers that veto or swallow what a
 * disabled item or separator must not do, and the window's parent hears of the rest through
 * CusTreeCtrlEvent notices. A drag runs from BeginDrag over DragOver and a timer to DropOn, which
 * copies the branch and, for a move, deletes the original. Initialize empties the tree and sets up
 * the check boxes, so it belongs before the first insertion.
 */
#include "ui/controls/cus_tree_ctrl.h"

#include <algorithm>
#include <cstdint>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include "libcommon/comm_debug.h"
#include "ui/logic/find_rules.h"

namespace vkt::ui {

namespace {

// Time the pointer must stay on one accepted drop target before its branch opens. It is tested on
// the drag timer, so the branch opens at the first tick after 1500 ms.
constexpr int kHoverExpandMs = 1500;
// Period of the drag timer, which drives both opening on hover and automatic scrolling. Slow
// scrolling acts on every second tick, so once in 200 ms.
constexpr int kDragTickMs = 100;

// Wraps the record as client data, which the tree owns and deletes together with the item.
// GetCusItemData finds it again by a dynamic_cast.
class ItemData : public wxTreeItemData {
 public:
  explicit ItemData(const CUSTREECTRLDATA& d) : data(d) {}
  CUSTREECTRLDATA data;
};

// A drag cursor: an arrow with a page, with a plus for copying (hot spot 4, 3).
wxCursor pageCursor(bool plus) {
  wxBitmap bmp(32, 32);
  {
    // The inner block ends the DC's life, which releases the bitmap, before the bitmap is read as
    // an image.
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    const wxPoint arrow[] = {{4, 3}, {4, 17}, {8, 13}, {11, 19}, {13, 18}, {10, 12}, {15, 12}};
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawPolygon(7, arrow);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(12, 18, 10, 12);
    if (plus) {
      dc.SetPen(wxPen(*wxBLUE, 2));
      dc.DrawLine(24, 22, 24, 30);
      dc.DrawLine(20, 26, 28, 26);
    }
  }
  wxImage img = bmp.ConvertToImage();
  // White turns transparent, the filled inside of the page included, so the arrow, the page's
  // outline and the plus remain. The hot spot has to be set on the image before the cursor is made
  // from it; (4, 3) is the first corner of the arrow.
  img.SetMaskColour(255, 255, 255);
  img.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 4);
  img.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 3);
  return wxCursor(img);
}

}  // namespace

// Makes the control the owner of the drag timer, so its ticks arrive in onTimer. Handlers bound
// here run before the base class's own, and an event they do not skip reaches neither the base
// class nor the parent.
CCusTreeCtrl::CCusTreeCtrl(wxWindow* parent, wxWindowID id, long style)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize, style), dragTimer_(this) {
  Bind(wxEVT_TREE_SEL_CHANGING, &CCusTreeCtrl::onSelChanging, this);
  Bind(wxEVT_TREE_SEL_CHANGED, &CCusTreeCtrl::onSelChanged, this);
  Bind(wxEVT_TREE_DELETE_ITEM, &CCusTreeCtrl::onDeleteItem, this);
  Bind(wxEVT_TREE_ITEM_EXPANDING, &CCusTreeCtrl::onExpanding, this);
  // Collapsing shares the handler of expanding, since the rule for a disabled item is the same
  // both ways.
  Bind(wxEVT_TREE_ITEM_COLLAPSING, &CCusTreeCtrl::onExpanding, this);
  Bind(wxEVT_TREE_BEGIN_DRAG, &CCusTreeCtrl::onBeginDrag, this);
  Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, &CCusTreeCtrl::onBeginLabelEdit, this);
  Bind(wxEVT_TREE_STATE_IMAGE_CLICK, [this](wxTreeEvent& e) {
    const wxTreeItemId item = e.GetItem();
    if (!checkBoxes_ || readOnly_ || !IsEnabled(item) || IsSeparator(item)) return;  // kept from the parent
    // The click itself is not passed on; the parent learns of it from the notice that SetCheck
    // sends.
    SetCheck(item, !GetCheck(item));
    if (selectOnCheck_) SelectItem(item);
  });
  Bind(wxEVT_KEY_DOWN, &CCusTreeCtrl::onKeyDown, this);
  Bind(wxEVT_KEY_UP, &CCusTreeCtrl::onKeyUp, this);
  Bind(wxEVT_CHAR, &CCusTreeCtrl::onChar, this);
  Bind(wxEVT_LEFT_DOWN, &CCusTreeCtrl::onLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CCusTreeCtrl::onLeftUp, this);
  Bind(wxEVT_RIGHT_DOWN, &CCusTreeCtrl::onRightDown, this);
  Bind(wxEVT_MOTION, &CCusTreeCtrl::onMotion, this);
  Bind(wxEVT_TIMER, &CCusTreeCtrl::onTimer, this);
  Bind(wxEVT_PAINT, &CCusTreeCtrl::onPaint, this);
}

// Ends a running drag first: a window must not be destroyed while it holds the mouse capture.
CCusTreeCtrl::~CCusTreeCtrl() {
  dragTimer_.Stop();
  if (HasCapture()) ReleaseMouse();
  // The base class empties the tree after this object is gone.
  Unbind(wxEVT_TREE_DELETE_ITEM, &CCusTreeCtrl::onDeleteItem, this);
  // The registered variables belong to the callers of FindNextText and are written through here,
  // so they must still exist when the tree goes. One that names an item of this tree is set to
  // null, as the id is about to lose its meaning.
  for (void** hit : searchHits_) {
    for (wxTreeItemId item = GetRootItem(); *hit != nullptr && item.IsOk(); item = GetNextTreeItem(item)) {
      if (item.GetID() == *hit) *hit = nullptr;
    }
  }
}

// Starts the control over: the items go, and read-only and select-on-check return to their
// defaults. May be called again; the former state images are dropped before new ones are built.
void CCusTreeCtrl::Initialize(bool checkBoxes, bool tooltips) {
  DeleteAllItems();
  checkBoxes_ = checkBoxes;
  tooltips_ = tooltips;
  readOnly_ = false;
  selectOnCheck_ = true;
  SetStateImageList(nullptr);
  if (checkBoxes_) {
    // Index = state image: 1 unchecked, 2 checked, +4 disabled, +8 hot.
    const wxSize size(16, 16);
    auto* list = new wxImageList(size.x, size.y, true, 16);
    for (int i = 0; i < 16; ++i) {
      wxBitmap bmp(size);
      {
        wxMemoryDC dc(bmp);
        dc.SetBackground(wxBrush(GetBackgroundColour()));
        dc.Clear();
        // The low two bits pick the box: 0 stays blank, 2 is checked, the others unchecked. So
        // image 6 (2 + 4) is a checked, disabled box and image 9 (1 + 8) an unchecked, hot one.
        if ((i & 3) != 0) {
          int flags = 0;
          if ((i & 3) == 2) flags |= wxCONTROL_CHECKED;
          if ((i & 4) != 0) flags |= wxCONTROL_DISABLED;
          if ((i & 8) != 0) flags |= wxCONTROL_CURRENT;
          wxRendererNative::Get().DrawCheckBox(this, dc, wxRect(1, 1, 14, 14), flags);
        }
      }
      // Blank images are added too, so that the position in the list stays equal to the state
      // number.
      list->Add(bmp);
    }
    // Assigning, unlike setting, hands the list over to the tree, which deletes it.
    AssignStateImageList(list);
  }
  if (tooltips_) {
    CusTreeCtrlEvent e(EVT_CUS_TREECTRL_INIT_TOOLTIP);
    SendToParent(this, e);
  }
}

// --- items ---

wxTreeItemId CCusTreeCtrl::insertWith(const wxString& text, const wxTreeItemId& parent, const wxTreeItemId& after,
                                      CusTreeCtrlEvent::InsertAt at, int image, int selImage,
                                      const CUSTREECTRLDATA* copy) {
  // The new item gets a fresh record with chosen fields of the source. Expansion state, separator
  // count and note are left at their defaults: the item starts without children, and its count
  // grows as separators are put below it. The owner pointer is shared with the source, not
  // duplicated.
  CUSTREECTRLDATA rec;
  if (copy != nullptr) {
    rec.bNoDrag = copy->bNoDrag;
    rec.bChecked = copy->bChecked;
    rec.bEnabled = copy->bEnabled;
    rec.bSeparator = copy->bSeparator;
    rec.crText = copy->crText;
    rec.crBackground = copy->crBackground;
    rec.crTextBk = copy->crTextBk;
    rec.bBold = copy->bBold;
    rec.bItalic = copy->bItalic;
    rec.bUnderline = copy->bUnderline;
    rec.bStrikeOut = copy->bStrikeOut;
    rec.owner = copy->owner;
  }
  // Without an image list an index has nothing to refer to, so both are replaced by -1, meaning no
  // image.
  if (GetImageList() == nullptr) image = selImage = -1;
  auto* data = new ItemData(rec);
  wxTreeItemId item;
  // No parent means the item is to be the root. A tree has one root, so a second is refused, and
  // the record, which no item has taken over, is deleted here.
  if (!parent.IsOk()) {
    if (GetRootItem().IsOk()) {
      delete data;
      return {};
    }
    // From a successful insertion on, the record belongs to the tree.
    item = AddRoot(text, image, selImage, data);
  } else if (at == CusTreeCtrlEvent::INSERT_FIRST || (at == CusTreeCtrlEvent::INSERT_AFTER && !after.IsOk())) {
    item = wxTreeCtrl::InsertItem(parent, 0, text, image, selImage, data);
  } else if (at == CusTreeCtrlEvent::INSERT_LAST) {
    item = AppendItem(parent, text, image, selImage, data);
  } else {
    item = wxTreeCtrl::InsertItem(parent, after, text, image, selImage, data);
  }
  if (!item.IsOk()) return {};
  // Both calls look the record up through the item, so they can run only once the item exists.
  applyStateImage(item);
  ApplyItemLook(item);
  return item;
}

wxTreeItemId CCusTreeCtrl::InsertItem(const wxString& text, const wxTreeItemId& parent, int image,
                                      const CUSTREECTRLDATA& data) {
  wxTreeItemId item = insertWith(text, parent, {}, CusTreeCtrlEvent::INSERT_LAST, image, image, &data);
  return item;
}

// With a null `after` the item becomes the first child of the parent. A null `copy` gives it a
// default record.
wxTreeItemId CCusTreeCtrl::InsertItemAfter(const wxString& text, const wxTreeItemId& parent,
                                           const wxTreeItemId& after, int image, const CUSTREECTRLDATA* copy) {
  return insertWith(text, parent, after, CusTreeCtrlEvent::INSERT_AFTER, image, image, copy);
}

// Puts the separator where it shows directly below `item`: as first child of an open branch,
// otherwise as next sibling. A null item puts it at the very top, which needs a hidden root. A
// closed visible root yields nothing, since its missing parent makes insertWith refuse.
wxTreeItemId CCusTreeCtrl::InsertSeparator(const wxTreeItemId& item) {
  wxTreeItemId parent, after;
  CusTreeCtrlEvent::InsertAt at = CusTreeCtrlEvent::INSERT_AFTER;
  if (!item.IsOk()) {
    parent = GetRootItem();
    at = CusTreeCtrlEvent::INSERT_FIRST;
    if (!HasFlag(wxTR_HIDE_ROOT)) return {};  // a visible root has no siblings
  } else if (ItemHasChildren(item) && GetCusItemData(item) != nullptr && GetCusItemData(item)->bExpanded) {
    parent = item;
    at = CusTreeCtrlEvent::INSERT_FIRST;
  } else {
    parent = GetItemParent(item);
    after = item;
  }
  CUSTREECTRLDATA rec;
  rec.bSeparator = true;
  const wxTreeItemId sep = insertWith(wxEmptyString, parent, after, at, -1, -1, &rec);
  // Counted after the insertion, because the count climbs from the new item through its parents.
  if (sep.IsOk()) changeSeparatorsAbove(sep, 1);
  return sep;
}

// Keeps nSeparators of the ancestors equal to the number of separators anywhere below them. With A
// holding B and a separator added under B, both A and B go up by one, while the separator's own
// record is untouched. The item must be in the tree at the time of the call.
void CCusTreeCtrl::changeSeparatorsAbove(const wxTreeItemId& item, int delta) {
  for (wxTreeItemId p = GetItemParent(item); p.IsOk(); p = GetItemParent(p)) {
    if (CUSTREECTRLDATA* d = GetCusItemData(p)) d->nSeparators = std::max(0, d->nSeparators + delta);
  }
}

bool CCusTreeCtrl::DeleteItem(const wxTreeItemId& item) {
  if (!item.IsOk()) return false;
  // Children first, depth-first, so each record goes once with its item.
  wxTreeItemIdValue cookie;
  // Asks for the first child anew each round, since deleting that child makes the cookie useless
  // for going on.
  for (wxTreeItemId c = GetFirstChild(item, cookie); c.IsOk(); c = GetFirstChild(item, cookie)) {
    if (!DeleteItem(c)) return false;
  }
  // Must come before Delete, while the item still has parents to climb.
  if (IsSeparator(item)) changeSeparatorsAbove(item, -1);
  if (item == lastSelected_) lastSelected_ = wxTreeItemId();
  if (item == dropTarget_) dropTarget_ = wxTreeItemId();
  if (item == insertMark_) insertMark_ = wxTreeItemId();
  Delete(item);
  return true;
}

// Null for an invalid item or one without our record; callers read that as enabled, unchecked and
// not a separator. The pointer leads into the record owned by the item, so it must not be kept
// beyond the item's deletion.
CUSTREECTRLDATA* CCusTreeCtrl::GetCusItemData(const wxTreeItemId& item) const {
  if (!item.IsOk()) return nullptr;
  auto* d = dynamic_cast<ItemData*>(GetItemData(item));
  return d != nullptr ? &d->data : nullptr;
}

void* CCusTreeCtrl::GetOwnerData(const wxTreeItemId& item) const {
  CUSTREECTRLDATA* d = GetCusItemData(item);
  return d != nullptr ? d->owner : nullptr;
}

// Separators refuse a text, so they keep the empty one they were inserted with and nothing runs
// into their line.
bool CCusTreeCtrl::SetCusItemText(const wxTreeItemId& item, const wxString& text) {
  if (!item.IsOk() || IsSeparator(item)) return false;
  wxTreeCtrl::SetItemText(item, text);
  return true;
}

// Pushes the record's colours and font to the tree; whoever changes one of those fields calls this
// afterwards.
void CCusTreeCtrl::ApplyItemLook(const wxTreeItemId& item) {
  CUSTREECTRLDATA* d = GetCusItemData(item);
  if (d == nullptr) return;
  wxColour text = d->crText;
  // Grey replaces the colour in the widget only. crText keeps its value, so enabling the item
  // brings its own colour back.
  if (!d->bEnabled) text = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  wxTreeCtrl::SetItemTextColour(item, text);
  if (d->crTextBk.IsOk() || d->crBackground.IsOk()) {
    // The text background wins over the item background when both are set.
    wxTreeCtrl::SetItemBackgroundColour(item, d->crTextBk.IsOk() ? d->crTextBk : d->crBackground);
  }
  // Italic, underline and strike-out need a font of the item's own, derived from the tree's font,
  // and it has to carry the weight too. Bold alone is done by the tree's bold flag.
  if (d->bItalic || d->bUnderline || d->bStrikeOut) {
    wxFont f = GetFont();
    f.SetWeight(d->bBold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    f.SetStyle(d->bItalic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    f.SetUnderlined(d->bUnderline);
    f.SetStrikethrough(d->bStrikeOut);
    wxTreeCtrl::SetItemFont(item, f);
  } else {
    wxTreeCtrl::SetItemBold(item, d->bBold);
  }
}

// Chooses among the images built in Initialize: enabled gives 1 or 2, disabled 5 or 6. A disabled,
// checked item is 2 + 4 = 6. Separators get no box.
void CCusTreeCtrl::applyStateImage(const wxTreeItemId& item) {
  CUSTREECTRLDATA* d = GetCusItemData(item);
  if (!checkBoxes_ || d == nullptr || d->bSeparator) return;
  const int state = (d->bChecked ? 2 : 1) + (d->bEnabled ? 0 : 4);
  SetItemState(item, state);
}

// --- selection and expansion ---

void CCusTreeCtrl::SelectItem(const wxTreeItemId& item, bool select) {
  // Taking the selection away needs no check; setting it goes through SelectCusItem, which refuses
  // disabled items.
  if (!select) {
    wxTreeCtrl::SelectItem(item, false);
    return;
  }
  SelectCusItem(item);
}

// An item already selected counts as success without a new event. One that is disabled or has no
// record is refused.
bool CCusTreeCtrl::SelectCusItem(const wxTreeItemId& item) {
  if (item.IsOk() && IsSelected(item)) return true;
  CUSTREECTRLDATA* d = GetCusItemData(item);
  if (d == nullptr || !d->bEnabled) return false;
  // The qualified call matters: our own SelectItem leads back here and would recurse. The result
  // is read from the tree, since a handler may have vetoed the change.
  wxTreeCtrl::SelectItem(item, true);
  return IsSelected(item);
}

// Stops the selection of a disabled item when it comes from the tree itself, as by mouse, and so
// does not pass SelectCusItem.
void CCusTreeCtrl::onSelChanging(wxTreeEvent& e) {
  CUSTREECTRLDATA* d = GetCusItemData(e.GetItem());
  if (e.GetItem().IsOk() && d != nullptr && !d->bEnabled) {
    e.Veto();
    return;
  }
  e.Skip();
}

void CCusTreeCtrl::onSelChanged(wxTreeEvent& e) {
  const wxTreeItemId item = e.GetItem();
  CUSTREECTRLDATA* d = GetCusItemData(item);
  if (d != nullptr && !d->bEnabled) return;  // kept from the parent
  // onDeleteItem clears lastSelected_ with its item, so a new item at the same address still
  // counts as a change.
  if (item == lastSelected_) return;         // one notice per change
  lastSelected_ = item;
  e.Skip();
}

void CCusTreeCtrl::onDeleteItem(wxTreeEvent& e) {
  // An item id is an address: a later item may take it, so a remembered
  // deleted one would stand for that stranger.
  const wxTreeItemId item = e.GetItem();
  // A member that remembers an item across events belongs in this list.
  for (wxTreeItemId* kept : {&lastSelected_, &dragged_, &dropTarget_, &insertMark_, &tipItem_}) {
    if (*kept == item) *kept = wxTreeItemId();
  }
  for (void** hit : searchHits_) {
    if (*hit == item.GetID()) *hit = nullptr;
  }
  e.Skip();
}

// Carries out an expansion code on record and widget. The record changes and the notice goes out
// only for an enabled item with children; the widget is told in either case, so code can open a
// branch the user may not.
void CCusTreeCtrl::Expand(const wxTreeItemId& item, int code) {
  if (!item.IsOk()) return;
  CUSTREECTRLDATA* d = GetCusItemData(item);
  bool expand = false;
  switch (code) {
    case TVE_COLLAPSE:
    // Treated as a plain collapse: the children stay in the tree.
    case TVE_COLLAPSERESET:
      expand = false;
      break;
    case TVE_EXPAND:
      expand = true;
      break;
    case TVE_TOGGLE:
      expand = !wxTreeCtrl::IsExpanded(item);
      break;
    default:
      commDebugOutputW(L"ERROR bad nCode=%u", static_cast<unsigned>(code));
      return;
  }
  if (d != nullptr && d->bEnabled && ItemHasChildren(item)) {
    const bool was = d->bExpanded;
    d->bExpanded = code == TVE_TOGGLE ? !d->bExpanded : expand;
    if (d->bExpanded) d->bHasBeenExpanded = true;
    // The notice is tied to a real change of the record, so expanding an open branch again is
    // silent. The record is already up to date when the parent hears of it.
    if (was != d->bExpanded) {
      CusTreeCtrlEvent ev(EVT_CUS_TREECTRL_ITEM_EXPANDED);
      ev.item = item;
      ev.flag = d->bExpanded ? 1 : 0;
      SendToParent(this, ev);
    }
  }
  // While set, onExpanding does not veto and toggle goes straight to the base class. The old value
  // is put back rather than false, because a handler may call Expand within an outer Expand.
  const bool saved = programmatic_;
  programmatic_ = true;
  if (expand) {
    wxTreeCtrl::Expand(item);
  } else {
    wxTreeCtrl::Collapse(item);
  }
  programmatic_ = saved;
}

// The tree's own toggles (button, double click) come here too; a disabled
// item does not follow the user.
void CCusTreeCtrl::Expand(const wxTreeItemId& item) { toggle(item, true); }

void CCusTreeCtrl::Collapse(const wxTreeItemId& item) { toggle(item, false); }

// Common path of the one-argument Expand and Collapse. A call from outside is turned into a code,
// so record and notice follow; a call made while that code runs goes to the base class, which ends
// the loop.
void CCusTreeCtrl::toggle(const wxTreeItemId& item, bool expand) {
  if (programmatic_) {
    // The base class's own: no way back into the overrides.
    if (expand) {
      wxTreeCtrl::Expand(item);
    } else {
      wxTreeCtrl::Collapse(item);
    }
    return;
  }
  if (!IsEnabled(item) && GetCusItemData(item) != nullptr) return;
  Expand(item, expand ? TVE_EXPAND : TVE_COLLAPSE);
}

// Vetoes opening and closing of a disabled item unless Expand with a code is at work.
void CCusTreeCtrl::onExpanding(wxTreeEvent& e) {
  CUSTREECTRLDATA* d = GetCusItemData(e.GetItem());
  if (!programmatic_ && d != nullptr && !d->bEnabled) {
    e.Veto();
    return;
  }
  e.Skip();
}

// Opens the item and then its children, depth first. It uses the code form, so disabled branches
// below open as well.
void CCusTreeCtrl::ExpandBranch(const wxTreeItemId& item) {
  if (!item.IsOk() || !ItemHasChildren(item)) return;
  Expand(item, TVE_EXPAND);
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = GetFirstChild(item, cookie); c.IsOk(); c = GetNextChild(item, cookie)) ExpandBranch(c);
}

// Closes the branches inside too, so opening the item again shows its children closed.
void CCusTreeCtrl::CollapseBranch(const wxTreeItemId& item) {
  if (!item.IsOk() || !ItemHasChildren(item)) return;
  Expand(item, TVE_COLLAPSE);
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = GetFirstChild(item, cookie); c.IsOk(); c = GetNextChild(item, cookie)) CollapseBranch(c);
}

void CCusTreeCtrl::ExpandAll() {
  const wxTreeItemId sel = GetSelection();
  Freeze();
  // With a hidden root this visits the top-level items one after the other; with a visible root
  // there is just that one.
  for (wxTreeItemId r = GetFirstRootItem(); r.IsOk(); r = GetNextSibling(r)) ExpandBranch(r);
  if (sel.IsOk()) {
    SelectItem(sel);
  } else if (GetFirstRootItem().IsOk()) {
    SelectItem(GetFirstRootItem());
  }
  Thaw();
  // Scrolling waits until after Thaw.
  if (GetSelection().IsOk()) EnsureVisible(GetSelection());
}

void CCusTreeCtrl::CollapseAll() {
  for (wxTreeItemId r = GetFirstRootItem(); r.IsOk(); r = GetNextSibling(r)) CollapseBranch(r);
  // The former selection may now lie inside a closed branch, so the first top-level item takes
  // over, provided it is enabled.
  if (GetFirstRootItem().IsOk()) SelectItem(GetFirstRootItem());
}

// --- navigation and counts ---

wxTreeItemId CCusTreeCtrl::GetFirstRootItem() const {
  // A visible root is itself the first top-level item; a hidden one is skipped in favour of its
  // first child. Null for an empty tree.
  const wxTreeItemId root = GetRootItem();
  if (!root.IsOk() || !HasFlag(wxTR_HIDE_ROOT)) return root;
  wxTreeItemIdValue cookie;
  return GetFirstChild(root, cookie);
}

// True for top-level items, whether they have no parent or hang on the hidden root. Climbing loops
// stop here, so the hidden root does not turn up in a path, level or search step.
bool CCusTreeCtrl::hasRootParent(const wxTreeItemId& item) const {
  const wxTreeItemId p = GetItemParent(item);
  return !p.IsOk() || (HasFlag(wxTR_HIDE_ROOT) && p == GetRootItem());
}

// Next item from top to bottom, closed branches included: first child, else next sibling, else the
// next sibling of the nearest ancestor that has one. With A holding B and C, followed by D, the
// order is A, B, C, D; from C the climb to A finds D.
wxTreeItemId CCusTreeCtrl::GetNextTreeItem(const wxTreeItemId& item) const {
  if (!item.IsOk()) return {};
  wxTreeItemIdValue cookie;
  wxTreeItemId child = GetFirstChild(item, cookie);
  if (child.IsOk()) return child;
  wxTreeItemId cur = item;
  while (cur.IsOk()) {
    wxTreeItemId next = GetNextSibling(cur);
    if (next.IsOk()) return next;
    if (hasRootParent(cur)) return {};
    cur = GetItemParent(cur);
  }
  return {};
}

// The reverse of GetNextTreeItem: the deepest last item of the previous sibling, else the parent.
// With A holding B and C, followed by D, the step back from D gives C, not A.
wxTreeItemId CCusTreeCtrl::GetPrevTreeItem(const wxTreeItemId& item) const {
  if (!item.IsOk()) return {};
  wxTreeItemId prev = GetPrevSibling(item);
  if (prev.IsOk()) return GetLastItem(prev);
  if (hasRootParent(item)) return {};
  return GetItemParent(item);
}

// Deepest last item of a branch, or the item itself when it has no children. A null item stands
// for the whole tree and starts at its last top-level item.
wxTreeItemId CCusTreeCtrl::GetLastItem(const wxTreeItemId& item) const {
  wxTreeItemId cur = item;
  if (!cur.IsOk()) {
    cur = GetFirstRootItem();
    while (cur.IsOk() && GetNextSibling(cur).IsOk()) cur = GetNextSibling(cur);
  }
  while (cur.IsOk() && GetLastChild(cur).IsOk()) cur = GetLastChild(cur);
  return cur;
}

// Searches item texts from the neighbour of `start`, or of the selection when `start` is null, in
// the given direction. The starting item itself is not tested, so repeated calls move from hit to
// hit.
wxTreeItemId CCusTreeCtrl::FindItem(const wxString& text, bool matchCase, bool down, bool wholeWord, bool wrap,
                                    const wxTreeItemId& start) {
  if (text.empty()) return {};
  const wxTreeItemId from = start.IsOk() ? start : GetSelection();
  auto first = [&] { return down ? GetFirstRootItem() : GetLastItem({}); };
  auto step = [&](const wxTreeItemId& i) { return down ? GetNextTreeItem(i) : GetPrevTreeItem(i); };
  wxTreeItemId cur = from.IsOk() ? step(from) : first();
  if (!cur.IsOk()) {
    // The start was the last item in this direction, so without wrapping nothing is left to
    // search.
    if (!wrap && from.IsOk()) return {};
    cur = first();
  }
  const std::wstring needle = text.ToStdWstring();
  bool wrapped = false;
  // Coming back to the start ends a wrapped search. In a tree of one selected item the wrap lands
  // on that item at once and the result is null.
  while (cur.IsOk() && cur != from) {
    if (TreeTextMatches(GetItemText(cur).ToStdWstring(), needle, matchCase, wholeWord) && IsFindValid(cur)) {
      return cur;
    }
    wxTreeItemId next = step(cur);
    if (!next.IsOk()) {
      // Without a start there is no item to come back to, so `wrapped` limits the search to one
      // wrap.
      if (!wrap || wrapped) return {};
      wrapped = true;
      next = first();
    }
    cur = next;
  }
  return {};
}

namespace {
// Shows the tree to FindTreeText as plain void* ids, with null for no item. It holds a reference
// to the tree and is made for a single call.
class CusTreeNav : public ITreeSearchNav {
 public:
  explicit CusTreeNav(const CCusTreeCtrl& tree) : tree_(tree) {}
  void* Step(void* item, bool down) const override {
    const wxTreeItemId id(item);
    return (down ? tree_.GetNextTreeItem(id) : tree_.GetPrevTreeItem(id)).GetID();
  }
  std::wstring Text(void* item) const override { return tree_.GetItemText(wxTreeItemId(item)).ToStdWstring(); }

 private:
  const CCusTreeCtrl& tree_;
};
}  // namespace

// Remembers the address of lastHit, once per variable, so that deleting the item or the tree can
// set it to null. The variable must therefore stay in place as long as the tree lives; a
// short-lived local will not do.
bool CCusTreeCtrl::FindNextText(const std::wstring& text, bool matchCase, bool down, void*& lastHit) {
  if (std::find(searchHits_.begin(), searchHits_.end(), &lastHit) == searchHits_.end()) searchHits_.push_back(&lastHit);
  void* found =
      FindTreeText(CusTreeNav(*this), GetSelection().GetID(), GetRootItem().GetID(), lastHit, text, matchCase, down);
  if (found == nullptr) return false;
  // SelectItem refuses a disabled item; such a hit is still scrolled into view and reported as
  // found.
  SelectItem(wxTreeItemId(found));
  EnsureVisible(wxTreeItemId(found));
  return true;
}

// A null item stands for the first top-level item, not for the whole tree; with a hidden root the
// other top-level branches are not counted. The disabled and separator counts take null the same
// way.
size_t CCusTreeCtrl::GetChildrenCount(const wxTreeItemId& item, bool recursively) const {
  const wxTreeItemId of = item.IsOk() ? item : GetFirstRootItem();
  if (!of.IsOk()) return 0;
  return wxTreeCtrl::GetChildrenCount(of, recursively);
}

int CCusTreeCtrl::GetDisabledChildrenCount(const wxTreeItemId& item) const {
  const wxTreeItemId of = item.IsOk() ? item : GetFirstRootItem();
  if (!of.IsOk()) return 0;
  int n = 0;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = GetFirstChild(of, cookie); c.IsOk(); c = GetNextChild(of, cookie)) {
    if (GetCusItemData(c) != nullptr && !IsEnabled(c)) ++n;
    // The count goes on below enabled children too, so it covers all levels.
    n += GetDisabledChildrenCount(c);
  }
  return n;
}

// Reads the count kept by changeSeparatorsAbove instead of walking the branch; it covers all
// levels below the item.
int CCusTreeCtrl::GetSeparatorCount(const wxTreeItemId& item) const {
  const CUSTREECTRLDATA* d = GetCusItemData(item.IsOk() ? item : GetFirstRootItem());
  return d != nullptr ? d->nSeparators : 0;
}

// Top-level items are at level 0 with a visible and with a hidden root. Under a hidden root, C
// within B within A is at level 2. A null item also gives 0.
int CCusTreeCtrl::GetItemLevel(const wxTreeItemId& item) const {
  int level = 0;
  for (wxTreeItemId p = item; p.IsOk() && !hasRootParent(p); p = GetItemParent(p)) ++level;
  return level;
}

bool CCusTreeCtrl::GetItemPath(const wxTreeItemId& item, wxArrayString& texts,
                               std::vector<wxTreeItemId>& items) const {
  texts.clear();
  items.clear();
  wxTreeItemId cur = item.IsOk() ? item : GetFirstRootItem();
  if (!cur.IsOk()) return false;
  for (;;) {
    // The climb runs from the item upwards, so putting each entry in front yields the order from
    // the top down. Both lists grow together and share their indexes.
    texts.Insert(GetItemText(cur), 0);
    items.insert(items.begin(), cur);
    if (hasRootParent(cur)) break;
    cur = GetItemParent(cur);
  }
  return true;
}

// An item without a record counts as enabled, though SelectCusItem still refuses it.
bool CCusTreeCtrl::IsEnabled(const wxTreeItemId& item) const {
  const CUSTREECTRLDATA* d = GetCusItemData(item);
  return d == nullptr || d->bEnabled;
}

bool CCusTreeCtrl::IsSeparator(const wxTreeItemId& item) const {
  const CUSTREECTRLDATA* d = GetCusItemData(item);
  return d != nullptr && d->bSeparator;
}

// Stays true after the branch is closed again. A copied or moved branch starts without it, as
// insertWith does not carry it over.
bool CCusTreeCtrl::GetHasBeenExpanded(const wxTreeItemId& item) const {
  const CUSTREECTRLDATA* d = GetCusItemData(item);
  return d != nullptr && d->bHasBeenExpanded;
}

// Returns the former state, and true for an item without a record. Box and text colour both depend
// on the flag, so both are refreshed.
bool CCusTreeCtrl::EnableItem(const wxTreeItemId& item, bool enable) {
  CUSTREECTRLDATA* d = GetCusItemData(item);
  if (d == nullptr) return true;
  const bool old = d->bEnabled;
  d->bEnabled = enable;
  applyStateImage(item);
  ApplyItemLook(item);
  return old;
}

// Applies to the item and everything below except separators, which return false unchanged. The
// result is the former state of the item at the top.
bool CCusTreeCtrl::EnableBranch(const wxTreeItemId& item, bool enable) {
  if (!item.IsOk() || IsSeparator(item)) return false;
  const bool old = EnableItem(item, enable);
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = GetFirstChild(item, cookie); c.IsOk(); c = GetNextChild(item, cookie)) EnableBranch(c, enable);
  return old;
}

namespace {

// Sets one look field of the item's data and applies the look; the old
// value, or `none` for an item without data.
template <typename T>
T swapLook(CCusTreeCtrl& tree, const wxTreeItemId& item, T CUSTREECTRLDATA::*field, const T& value, const T& none) {
  CUSTREECTRLDATA* d = tree.GetCusItemData(item);
  if (d == nullptr) return none;
  const T old = d->*field;
  // Stored before the look is applied, because ApplyItemLook takes its values from the record.
  d->*field = value;
  tree.ApplyItemLook(item);
  return old;
}

// One look field of the item's data, or `none` for an item without data.
template <typename T>
T lookOf(const CCusTreeCtrl& tree, const wxTreeItemId& item, T CUSTREECTRLDATA::*field, const T& none) {
  const CUSTREECTRLDATA* d = tree.GetCusItemData(item);
  return d != nullptr ? d->*field : none;
}

}  // namespace

wxColour CCusTreeCtrl::GetItemTextColor(const wxTreeItemId& item) const {
  return lookOf<wxColour>(*this, item, &CUSTREECTRLDATA::crText, wxColour());
}

// On a disabled item the colour is stored but stays hidden behind the grey until EnableItem turns
// it on. A separator's line is drawn in this colour.
wxColour CCusTreeCtrl::SetItemTextColor(const wxTreeItemId& item, const wxColour& colour) {
  return swapLook<wxColour>(*this, item, &CUSTREECTRLDATA::crText, colour, wxColour());
}

wxColour CCusTreeCtrl::GetItemTextBkColor(const wxTreeItemId& item) const {
  return lookOf<wxColour>(*this, item, &CUSTREECTRLDATA::crTextBk, wxColour());
}

wxColour CCusTreeCtrl::SetItemTextBkColor(const wxTreeItemId& item, const wxColour& colour) {
  return swapLook<wxColour>(*this, item, &CUSTREECTRLDATA::crTextBk, colour, wxColour());
}

bool CCusTreeCtrl::GetItemBold(const wxTreeItemId& item) const {
  const CUSTREECTRLDATA* d = GetCusItemData(item);
  return d != nullptr && d->bBold;
}

bool CCusTreeCtrl::SetCusItemBold(const wxTreeItemId& item, bool bold) {
  return swapLook<bool>(*this, item, &CUSTREECTRLDATA::bBold, bold, false);
}

// The note serves as the item's tooltip in HoverItem. For an item without a record the call does
// nothing.
void CCusTreeCtrl::SetItemNote(const wxTreeItemId& item, const wxString& note, int width) {
  if (CUSTREECTRLDATA* d = GetCusItemData(item)) {
    d->pszNote = note;
    d->nNoteWidth = width;
  }
}

wxString CCusTreeCtrl::GetItemNote(const wxTreeItemId& item) const {
  return lookOf<wxString>(*this, item, &CUSTREECTRLDATA::pszNote, wxString());
}

// --- check boxes ---

bool CCusTreeCtrl::SetCheck(const wxTreeItemId& item, bool check) {
  // Refuses when boxes are off, or for a disabled item or a separator. Otherwise the notice goes
  // out even if the value stays the same or code made the call, so a handler that sets the same
  // item again calls itself.
  CUSTREECTRLDATA* d = GetCusItemData(item);
  if (!checkBoxes_ || d == nullptr || !d->bEnabled || d->bSeparator) return false;
  d->bChecked = check;
  applyStateImage(item);
  CusTreeCtrlEvent e(EVT_CUS_TREECTRL_CHECKBOX_CLICKED);
  e.item = item;
  e.flag = check ? 1 : 0;
  SendToParent(this, e);
  return true;
}

// False while check boxes are off, even if the record says checked.
bool CCusTreeCtrl::GetCheck(const wxTreeItemId& item) const {
  const CUSTREECTRLDATA* d = GetCusItemData(item);
  return checkBoxes_ && d != nullptr && d->bChecked;
}

// --- drag and drop ---

void CCusTreeCtrl::makeCursors() {
  // Drawn at the first drag and kept for later ones.
  if (!moveCursor_.IsOk()) moveCursor_ = pageCursor(false);
  if (!copyCursor_.IsOk()) copyCursor_ = pageCursor(true);
  if (!noDropCursor_.IsOk()) noDropCursor_ = wxCursor(wxCURSOR_NO_ENTRY);
}

// Starts a drag if the item allows it and none is running. The parent is asked before any drag
// state is set, so its refusal leaves nothing to undo.
bool CCusTreeCtrl::BeginDrag(const wxTreeItemId& item, bool ctrlDown) {
  CUSTREECTRLDATA* d = GetCusItemData(item);
  if (!item.IsOk() || (d != nullptr && d->bNoDrag) || dragging_) return false;
  dragCopy_ = DragCopies(dragFlags_, ctrlDown);
  CusTreeCtrlEvent e(EVT_CUS_TREECTRL_BEGIN_DRAG);
  e.item = item;
  e.dragged = item;
  e.copy = dragCopy_;
  if (!SendToParent(this, e)) return false;
  dragged_ = item;
  dragging_ = true;
  dropTarget_ = wxTreeItemId();
  // Starts the hover clock, which DragOver sets anew at each change of target.
  dropHoverTick_ = wxGetLocalTimeMillis();
  makeCursors();
  SetCursor(dragCopy_ ? copyCursor_ : moveCursor_);
  // The capture brings mouse moves and the release here even when the pointer leaves the window.
  if (IsShownOnScreen() && !HasCapture()) CaptureMouse();
  dragTimer_.Start(kDragTickMs);
  // Key events go to the focused window; without the focus, Escape and Ctrl would not reach the
  // drag.
  SetFocus();
  return true;
}

// Asks the parent on each move whether the target will do, and returns its answer. Outside a drag
// it does nothing.
bool CCusTreeCtrl::DragOver(const wxTreeItemId& target, bool shiftDown) {
  if (!dragging_) return false;
  bool accepted = target.IsOk();
  if (accepted) {
    CusTreeCtrlEvent e(EVT_CUS_TREECTRL_DROP_HOVER);
    e.item = dragged_;
    e.dragged = dragged_;
    e.target = target;
    e.copy = dragCopy_;
    accepted = SendToParent(this, e);
  }
  if (!accepted) {
    if (dropTarget_.IsOk()) SetItemDropHighlight(dropTarget_, false);
    // Forgetting the target makes the next accepted item count as new, even the same one, so
    // highlight, cursor and hover clock start afresh.
    dropTarget_ = wxTreeItemId();
    setInsertMark(wxTreeItemId());
    SetCursor(noDropCursor_);
    return false;
  }
  // Only a change of target gets here, so the hover clock runs on while the pointer stays on one
  // item.
  if (target != dropTarget_) {
    if (dropTarget_.IsOk()) SetItemDropHighlight(dropTarget_, false);
    SetCursor(dragCopy_ ? copyCursor_ : moveCursor_);
    dropTarget_ = target;
    dropHoverTick_ = wxGetLocalTimeMillis();
    const bool child = (dragFlags_ & CUS_DRAG_SHIFT_CHILD) != 0 && shiftDown && !IsSeparator(target);
    SetItemDropHighlight(target, child);
    // A branch that would become the target's child shows the highlight,
    // one that would follow it the insert mark.
    setInsertMark(child ? wxTreeItemId() : target);
  }
  return true;
}

// An item counts as part of its own branch, so a drop on the dragged item itself is caught as
// well.
bool CCusTreeCtrl::isInBranch(const wxTreeItemId& item, const wxTreeItemId& branch) const {
  for (wxTreeItemId p = item; p.IsOk(); p = GetItemParent(p)) {
    if (p == branch) return true;
  }
  return false;
}

// Uses the same event as a real drop but names no item; an empty dragged item marks the cancel.
void CCusTreeCtrl::sendCancel() {
  CusTreeCtrlEvent e(EVT_CUS_TREECTRL_END_DRAG);
  SendToParent(this, e);
}

// Takes back what BeginDrag and DragOver set up: timer, highlight, mark, capture and cursor. It
// sends no notice, which is left to the caller.
void CCusTreeCtrl::endDragScroll() {
  dragTimer_.Stop();
  scrollTicks_ = 0;
  if (dropTarget_.IsOk()) SetItemDropHighlight(dropTarget_, false);
  setInsertMark(wxTreeItemId());
  if (HasCapture()) ReleaseMouse();
  dragging_ = false;
  SetCursor(wxNullCursor);
}

void CCusTreeCtrl::CancelDrag() {
  // Cleaned up first, so the parent's handler finds no drag in progress.
  endDragScroll();
  sendCancel();
}

// Ends the drag on `target` and returns the new item, or null. Ctrl is taken from the moment of
// release. Each way out sends one END_DRAG notice, either the cancel or that of MoveBranch.
wxTreeItemId CCusTreeCtrl::DropOn(const wxTreeItemId& target, bool ctrlDown, bool shiftDown) {
  const wxTreeItemId dragged = dragged_;
  dragCopy_ = DragCopies(dragFlags_, ctrlDown);
  endDragScroll();
  // A branch cannot go into itself: the copying would meet its own copies and not come to an end.
  if (!target.IsOk() || !dragged.IsOk() || isInBranch(target, dragged)) {
    commDebugOutputW(L"ERROR can't drop on %X", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(target.GetID())));
    sendCancel();
    return {};
  }
  const wxTreeItemId p = GetItemParent(dragged);
  const CUSTREECTRLDATA* td = GetCusItemData(target);
  const bool expanded = ItemHasChildren(target) && td != nullptr && td->bExpanded;
  // The place follows from whether a child is wanted (flag and Shift), whether the target is a
  // separator, whether it is the dragged item's own parent, and whether it stands open with
  // children. The switch turns the answer into parent, predecessor and position.
  const DropPlace place = DecideDropPlace((dragFlags_ & CUS_DRAG_SHIFT_CHILD) != 0 && shiftDown,
                                          IsSeparator(target), target == p, expanded);
  switch (place) {
    case DropPlace::LastUnderTarget:
      return MoveBranch(dragged, target, {}, CusTreeCtrlEvent::INSERT_LAST, dragCopy_);
    case DropPlace::FirstUnderParent:
      return MoveBranch(dragged, p, {}, CusTreeCtrlEvent::INSERT_FIRST, dragCopy_);
    case DropPlace::FirstUnderTarget:
      return MoveBranch(dragged, target, {}, CusTreeCtrlEvent::INSERT_FIRST, dragCopy_);
    case DropPlace::AfterTarget:
      break;
  }
  const wxTreeItemId tp = GetItemParent(target);
  if (!tp.IsOk()) {  // a visible root has no siblings
    sendCancel();
    return {};
  }
  return MoveBranch(dragged, tp, target, CusTreeCtrlEvent::INSERT_AFTER, dragCopy_);
}

// Copies the item and then its children, appended in their old order. Only the top item uses
// `after` and `at`. The copies start closed, since the expansion state is not carried over.
wxTreeItemId CCusTreeCtrl::copyBranch(const wxTreeItemId& from, const wxTreeItemId& parent,
                                      const wxTreeItemId& after, CusTreeCtrlEvent::InsertAt at) {
  const CUSTREECTRLDATA* d = GetCusItemData(from);
  const wxTreeItemId copy = insertWith(GetItemText(from), parent, after, at, GetItemImage(from),
                                       GetItemImage(from, wxTreeItemIcon_Selected), d);
  if (!copy.IsOk()) return {};
  // Copies start with a count of 0, so each copied separator reports to its new ancestors. A
  // branch with two separators ends up with 2 on its copy and adds 2 to the parents above.
  if (IsSeparator(copy)) changeSeparatorsAbove(copy, 1);
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = GetFirstChild(from, cookie); c.IsOk(); c = GetNextChild(from, cookie)) {
    copyBranch(c, copy, {}, CusTreeCtrlEvent::INSERT_LAST);
  }
  return copy;
}

// Moves by copying and deleting, so a moved branch has new item ids and callers must go on with
// the returned one. Null means that nothing was changed.
wxTreeItemId CCusTreeCtrl::MoveBranch(const wxTreeItemId& dragged, const wxTreeItemId& newParent,
                                      const wxTreeItemId& after, CusTreeCtrlEvent::InsertAt at, bool copy) {
  CusTreeCtrlEvent e(EVT_CUS_TREECTRL_END_DRAG);
  e.item = dragged;
  e.dragged = dragged;
  e.newParent = newParent;
  e.target = after;
  e.insertAt = at;
  e.copy = copy;
  // The parent sees the planned place before the tree changes and can refuse it.
  if (!SendToParent(this, e)) return {};
  if (!newParent.IsOk() || isInBranch(newParent, dragged)) return {};
  const wxTreeItemId made = copyBranch(dragged, newParent, after, at);
  if (!made.IsOk()) return {};
  // The original goes only after the copy has succeeded; its deletion also takes its separators
  // off the old ancestors' counts.
  if (!copy) DeleteItem(dragged);
  SelectItem(made);
  return made;
}

// Scrolls one step when `y` is near the upper or lower edge, and returns the step decided on.
// Without a speed flag it stays at rest; with both flags set, slow wins.
AutoScrollStep CCusTreeCtrl::AutoScroll(int y) {
  AutoScrollStep step;
  const bool slow = (dragFlags_ & CUS_DRAG_SLOW_SCROLL) != 0;
  if (!slow && (dragFlags_ & CUS_DRAG_NORMAL_SCROLL) == 0) return step;
  if (slow && (dragFlags_ & CUS_DRAG_NORMAL_SCROLL) != 0) {
    commDebugOutputW(L"ERROR - only one speed flag should be set");
  }
  // The counter goes 1, 2, 3, 4, and only the even values pass, which halves the speed.
  if (slow && (++scrollTicks_ % 2) != 0) return step;
  int itemHeight = 0;
  if (GetFirstVisibleItem().IsOk()) {
    wxRect r;
    if (GetBoundingRect(GetFirstVisibleItem(), r)) itemHeight = r.height;
  }
  // The edge zone is one row plus 5 pixels: 25 for rows of 20, or just 5 when no row height is
  // known.
  step = DecideAutoScroll(y, GetClientSize().y, itemHeight + 5);
  if (step.direction != 0) {
    if (step.page) {
      ScrollPages(step.direction);
    } else {
      ScrollLines(step.direction * step.lines);
    }
  }
  return step;
}

// --- input ---

void CCusTreeCtrl::followCtrl(bool ctrlDown) {
  // Needs an accepted target; otherwise the copy or move cursor would replace the no-drop one.
  if (!dragging_ || !dropTarget_.IsOk() || (dragFlags_ & CUS_DRAG_CTRL_COPY) == 0) return;
  dragCopy_ = DragCopies(dragFlags_, ctrlDown);
  SetCursor(dragCopy_ ? copyCursor_ : moveCursor_);
}

bool CCusTreeCtrl::HandleKeyUp(int keyCode) {
  if (keyCode == WXK_CONTROL) followCtrl(false);
  return false;
}

// Returns true when the key is used up, which keeps the tree's own handling away from it. The Ctrl
// key is noted and passed on.
bool CCusTreeCtrl::HandleKeyDown(int keyCode, bool ctrlDown) {
  (void)ctrlDown;
  if (keyCode == WXK_CONTROL) {
    followCtrl(true);
    return false;
  }
  if (keyCode == WXK_ESCAPE && dragging_) {
    CancelDrag();
    return true;
  }
  if (keyCode == WXK_SPACE && checkBoxes_ && !readOnly_) {
    const wxTreeItemId sel = GetSelection();
    if (sel.IsOk() && !IsSeparator(sel)) SetCheck(sel, !GetCheck(sel));
    // Used up even when nothing could be toggled, so the tree does not act on the space bar in its
    // own way.
    return true;
  }
  const wxTreeItemId sel = GetSelection();
  if (!sel.IsOk()) return false;
  switch (keyCode) {
    case WXK_UP:
    case WXK_DOWN: {
      const bool down = keyCode == WXK_DOWN;
      // Walks over visible rows until an enabled one is found, so a run of disabled items is
      // jumped in one key press.
      for (wxTreeItemId i = down ? GetNextVisible(sel) : GetPrevVisible(sel); i.IsOk();
           i = down ? GetNextVisible(i) : GetPrevVisible(i)) {
        CUSTREECTRLDATA* d = GetCusItemData(i);
        if (d != nullptr && d->bEnabled) {
          SelectItem(i);
          EnsureVisible(i);
          return true;
        }
      }
      return true;  // nothing enabled that way: the selection stays
    }
    case WXK_NUMPAD_MULTIPLY:
      ExpandBranch(sel);
      EnsureVisible(sel);
      return true;
    case WXK_NUMPAD_ADD:
      Expand(sel, TVE_EXPAND);
      return true;
    case WXK_NUMPAD_SUBTRACT:
      Expand(sel, TVE_COLLAPSE);
      return true;
    default:
      return false;
  }
}

// For a real key press, wxWidgets sends no char event once the key down has been used up, so the
// box is not toggled twice.
bool CCusTreeCtrl::HandleChar(int keyCode) {
  if (keyCode == WXK_SPACE && checkBoxes_ && !readOnly_) return HandleKeyDown(WXK_SPACE, false);
  return false;
}

void CCusTreeCtrl::onKeyDown(wxKeyEvent& e) {
  if (!HandleKeyDown(e.GetKeyCode(), e.ControlDown())) e.Skip();
}

void CCusTreeCtrl::onKeyUp(wxKeyEvent& e) {
  if (!HandleKeyUp(e.GetKeyCode())) e.Skip();
}

void CCusTreeCtrl::onChar(wxKeyEvent& e) {
  if (!HandleChar(e.GetKeyCode())) e.Skip();
}

void CCusTreeCtrl::onBeginLabelEdit(wxTreeEvent& e) {
  if (readOnly_ || IsSeparator(e.GetItem()) || !IsEnabled(e.GetItem())) {
    e.Veto();
    return;
  }
  e.Skip();
}

// wxWidgets starts its own drag only if the handler allows the event, which is not done here.
void CCusTreeCtrl::onBeginDrag(wxTreeEvent& e) {
  // The drag runs by our own protocol, not the tree's.
  BeginDrag(e.GetItem(), wxGetKeyState(WXK_CONTROL));
}

void CCusTreeCtrl::onLeftDown(wxMouseEvent& e) {
  int flags = 0;
  const wxTreeItemId item = HitTest(e.GetPosition(), flags);
  // Swallows the click on the button of a disabled item, so its branch stays as it is.
  if (item.IsOk() && (flags & wxTREE_HITTEST_ONITEMBUTTON) != 0 && !IsEnabled(item)) return;
  if (item.IsOk() && IsSeparator(item)) {
    // Selected here without passing the click on, so the tree's own handling of a press does not
    // apply to separators.
    SelectItem(item);
    return;
  }
  e.Skip();
}

void CCusTreeCtrl::onLeftUp(wxMouseEvent& e) {
  if (dragging_) {
    int flags = 0;
    const wxTreeItemId target = HitTest(e.GetPosition(), flags);
    DropOn(target, wxGetKeyState(WXK_CONTROL), wxGetKeyState(WXK_SHIFT));
    return;
  }
  e.Skip();
}

void CCusTreeCtrl::onRightDown(wxMouseEvent& e) {
  if (dragging_) endDragScroll();
  sendCancel();
  e.Skip();
}

void CCusTreeCtrl::onMotion(wxMouseEvent& e) {
  int flags = 0;
  const wxTreeItemId item = HitTest(e.GetPosition(), flags);
  if (dragging_) {
    DragOver(item, wxGetKeyState(WXK_SHIFT));
    return;
  }
  // Only a change of item asks for a new tooltip, not each pixel of movement.
  if (item != tipItem_) HoverItem(item);
  e.Skip();
}

// The note comes first; without one, the item's text serves if it runs past the right edge, as
// with text ending at 230 in a window 200 wide. The parent can refuse the tip.
void CCusTreeCtrl::HoverItem(const wxTreeItemId& item) {
  if (!tooltips_) return;
  tipItem_ = item;
  wxString tip = GetItemNote(item);
  if (tip.empty() && item.IsOk()) {
    wxRect r;
    if (GetBoundingRect(item, r, true) && r.GetRight() > GetClientSize().x) tip = GetItemText(item);
  }
  CusTreeCtrlEvent ev(EVT_CUS_TREECTRL_DISPLAY_TOOLTIP);
  ev.item = item;
  ev.tooltip = tip;
  if (SendToParent(this, ev)) SetToolTip(tip);
}

void CCusTreeCtrl::onTimer(wxTimerEvent& e) {
  if (e.GetTimer().GetId() != dragTimer_.GetId() || !dragging_) return;
  // The position is asked for, since a resting pointer sends no motion events.
  const wxPoint pt = ScreenToClient(wxGetMousePosition());
  int flags = 0;
  const wxTreeItemId under = HitTest(pt, flags);
  // dropTarget_ holds accepted targets only, so a refused item does not open. Later ticks repeat
  // the call, but the record no longer changes and no second notice goes out.
  if ((dragFlags_ & CUS_DRAG_HOVER_EXPAND) != 0 && under.IsOk() && under == dropTarget_ &&
      wxGetLocalTimeMillis() - dropHoverTick_ > kHoverExpandMs) {
    Expand(under, TVE_EXPAND);
    setInsertMark(under);
  }
  if (autoScroll_) AutoScroll(pt.y);
}

// onPaint draws the mark, so a change needs a repaint; the early return spares one while the mark
// stays put.
void CCusTreeCtrl::setInsertMark(const wxTreeItemId& item) {
  if (item == insertMark_) return;
  insertMark_ = item;
  Refresh();
}

// Gives the lower edge of the marked row, where a branch dropped after it would go: 59 for a row
// at 40 with height 20. The result is -1 without a mark or when that edge is out of view.
int CCusTreeCtrl::GetInsertMarkY() const {
  wxRect rect;
  if (!insertMark_.IsOk() || !GetBoundingRect(insertMark_, rect)) return -1;
  if (rect.GetBottom() < 0 || rect.GetBottom() >= GetClientSize().y) return -1;
  return rect.GetBottom();
}

void CCusTreeCtrl::onPaint(wxPaintEvent& e) {
  // The base class paints the rows first; lines drawn before it would be painted over.
  wxGenericTreeCtrl::OnPaint(e);
  wxPaintDC dc(this);
  const int right = GetClientSize().x - 1;
  // A separator is a line through the middle of its row, in its text colour.
  for (wxTreeItemId item = GetFirstVisibleItem(); item.IsOk(); item = GetNextVisible(item)) {
    wxRect rect;
    if (!IsSeparator(item) || !GetBoundingRect(item, rect, true)) continue;
    const wxColour own = GetItemTextColor(item);
    dc.SetPen(wxPen(own.IsOk() ? own : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT), 1));
    // A row at 40 with height 20 gets its line at 50, from just left of the text position to the
    // right edge of the window.
    const int y = rect.y + rect.height / 2;
    dc.DrawLine(rect.x - 2, y, right, y);
  }
  const int y = GetInsertMarkY();
  if (y >= 0) {
    dc.SetPen(wxPen(*wxBLACK, 2));
    dc.DrawLine(0, y, right, y);
  }
}

}  // namespace vkt::ui
