/*
 * Shows the strings of a language node as rows in group folders, one column per property. Callers
 * name a row by its path, but the lookup uses only the leaf, so a leaf name has to identify one
 * row in the whole list. FillList loads rows in bulk, and PutRow updates or inserts a single one.
 * The layout operations walk a copy of the IDs from RowIds and change rows through the same column
 * and row methods. Keys and menu choices are passed on as events or commands.
 */
#include "ui/editors/lang/lang_item_delta_tree_list.h"

#include <wx/dataview.h>

#include "client/client_comm.h"
#include "libcommon/lang_id.h"
#include "ui/controls/control_events.h"
#include "ui/controls/text_fit.h"
#include "ui/logic/ws_popup.h"

namespace vkt::ui {

CLangItemDeltaTreeList::CLangItemDeltaTreeList(wxWindow* parent, int listMode, bool sort, const std::wstring& ownerPath)
    : CDeltaTreeList(parent) {
  SetListMode(listMode);
  SetSort(sort);
  SetOwnerNodePath(ownerPath);
  tree_->GetDataView()->GetColumn(0)->SetWidth(250);
  // The order of these calls fixes the column indexes. showRow uses the LANG_COL_ values directly
  // as indexes, so the two orders must stay in step.
  tree_->AppendColumn("Length", WidthForText(tree_, "Length", 50), wxALIGN_CENTER);
  tree_->AppendColumn("Description", 200);
  tree_->AppendColumn("Reference", 200);
  tree_->AppendColumn("String", 200);
  tree_->AppendColumn("Ref ID", 200);
}

void CLangItemDeltaTreeList::SetListTitle(const wxString& title) {
  SetTitle(title);
  // The header is filled from title_, not from the argument, so SetTitle has to run first.
  if (wxDataViewColumn* col = tree_->GetDataView()->GetColumn(0)) col->SetTitle(title_);
}

wxTreeListItem CLangItemDeltaTreeList::itemOf(const std::wstring& id) const {
  return FindLeafItem(LeafOfNamePath(id));
}

void CLangItemDeltaTreeList::showRow(const wxTreeListItem& item, const LangItemRow& row) {
  // The "*" column is the row state's mark; the other columns are the row's texts.
  setRowState(item, {row.image, !row.cols[LANG_COL_MODIFIED].empty()});
  for (int c = LANG_COL_MODIFIED + 1; c < LANG_COL_COUNT; ++c) tree_->SetItemText(item, c, row.cols[c]);
}

// Only adds: it neither empties the list nor looks for existing rows, so an ID loaded twice gives
// two rows. Use PutRow to update.
bool CLangItemDeltaTreeList::FillList(const std::vector<LangItemRow>& rows) {
  tree_->Freeze();
  for (const LangItemRow& row : rows) {
    const wxTreeListItem folder = GetFolderItem(row.id, false);
    const wxString leaf = LeafOfNamePath(row.id);
    const wxTreeListItem item = sorted_ ? tree_->InsertItemSorted(leaf, folder, -1) : tree_->AppendItem(folder, leaf);
    showRow(item, row);
  }
  tree_->Expand(root_);
  tree_->Thaw();
  return true;
}

// An existing row is rewritten where it stands, even if row.id names another folder; only a new
// row is placed by its folder and opens it.
void CLangItemDeltaTreeList::PutRow(const LangItemRow& row) {
  wxTreeListItem item = itemOf(row.id);
  if (!item.IsOk()) {
    const wxTreeListItem folder = GetFolderItem(row.id, true);
    const wxString leaf = LeafOfNamePath(row.id);
    item = sorted_ ? tree_->InsertItemSorted(leaf, folder, -1) : tree_->AppendItem(folder, leaf);
    tree_->Expand(folder);
  }
  showRow(item, row);
}

// False means either no such row or an empty cell; out is empty in both cases.
bool CLangItemDeltaTreeList::GetColumn(const std::wstring& id, int column, wxString& out) const {
  const wxTreeListItem item = itemOf(id);
  out.clear();
  if (!item.IsOk()) return false;
  out = tree_->GetItemText(item, column);
  return !out.empty();
}

bool CLangItemDeltaTreeList::SetColumn(const std::wstring& id, int column, const wxString& text) {
  const wxTreeListItem item = itemOf(id);
  if (!item.IsOk()) return false;
  tree_->SetItemText(item, column, text);
  return true;
}

// Returns paths in tree order without the folders, built by climbing from each row to the root:
// row "X" in folder "B" inside "A" gives "A\B\X", and a row directly under the root just "X". The
// strings are copies, so callers may delete or rename rows while looping over them.
std::vector<std::wstring> CLangItemDeltaTreeList::RowIds() const {
  std::vector<std::wstring> out;
  for (wxTreeListItem i = tree_->GetFirstChild(root_); i.IsOk(); i = tree_->GetNextTreeItem(i, true)) {
    if (GetImage(i) == REC_IMAGE_FOLDER) continue;
    std::wstring path = tree_->GetItemText(i).ToStdWstring();
    for (wxTreeListItem p = tree_->GetItemParent(i); p.IsOk() && p != root_; p = tree_->GetItemParent(p)) {
      path = tree_->GetItemText(p).ToStdWstring() + L"\\" + path;
    }
    out.push_back(path);
  }
  return out;
}

std::map<std::wstring, std::wstring> CLangItemDeltaTreeList::StringsById() const {
  std::map<std::wstring, std::wstring> out;
  for (const std::wstring& id : RowIds()) {
    // A fresh string for each row, and the result of GetColumn is ignored: a row without text
    // still gets an entry, with an empty value.
    wxString text;
    GetColumn(id, LANG_COL_STRING, text);
    out[id] = text.ToStdWstring();
  }
  return out;
}

// The row is removed and inserted again because its folder and sorted place depend on the ID. All
// cells are read first, since the item is gone after the deletion. If newId already has a row,
// PutRow overwrites that one.
bool CLangItemDeltaTreeList::RenameRow(const std::wstring& id, const std::wstring& newId) {
  const wxTreeListItem item = itemOf(id);
  if (!item.IsOk()) return false;
  LangItemRow row;
  row.id = newId;
  row.image = GetImage(item);
  for (int c = LANG_COL_MODIFIED; c < LANG_COL_COUNT; ++c) row.cols[c] = tree_->GetItemText(item, c).ToStdWstring();
  DeleteItem(LeafOfNamePath(id));
  PutRow(row);
  return true;
}

// Rows of other layouts stay but lose a Ref ID that points into the deleted layout. True means the
// list was searched, not that a row matched.
bool CLangItemDeltaTreeList::DeleteLayoutRows(const std::wstring& layout) {
  if (GetItemCount() <= 1) return false;
  for (const std::wstring& id : RowIds()) {
    wxString refId;
    if (GetColumn(id, LANG_COL_REFID, refId) && LangId_hasSegment(refId.ToStdWstring(), layout)) {
      SetColumn(id, LANG_COL_REFID, "");
    }
    if (LangId_hasSegment(LeafOfNamePath(id), layout)) DeleteItem(LeafOfNamePath(id));
  }
  return true;
}

bool CLangItemDeltaTreeList::RenameLayoutRows(const std::wstring& oldLayout, const std::wstring& newLayout) {
  if (GetItemCount() <= 1) return false;
  for (const std::wstring& id : RowIds()) {
    wxString refId;
    if (GetColumn(id, LANG_COL_REFID, refId) && LangId_hasSegment(refId.ToStdWstring(), oldLayout)) {
      SetColumn(id, LANG_COL_REFID, LangId_replaceSegment(refId.ToStdWstring(), oldLayout, newLayout));
    }
    const std::wstring leaf = LeafOfNamePath(id);
    // Has to follow the Ref ID change: RenameRow carries the updated cell along, and afterwards
    // the old id no longer finds the row.
    if (LangId_hasSegment(leaf, oldLayout)) RenameRow(id, LangId_replaceSegment(leaf, oldLayout, newLayout));
  }
  return true;
}

bool CLangItemDeltaTreeList::HandleKeyDown(int keyCode) {
  switch (keyCode) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      sendName(EVT_DELTALIST_EDIT_FOCUS, wxString());
      return true;
    // Delete applies only to a delta over a base string in the active list, and the event carries
    // the bare name without its folder. The key counts as handled even when nothing is sent.
    case WXK_DELETE:
      if (const wxTreeListItem r = selectedRecord();
          r.IsOk() && ImageToState(GetImage(r)) == REC_IMAGE_DELTA_ON_BASE && mode_ == LANG_LIST_ACTIVE) {
        sendName(EVT_DELTALIST_DELETE, tree_->GetItemText(r));
      }
      return true;
    case WXK_ESCAPE:
      return true;
    default:
      return false;
  }
}

bool CLangItemDeltaTreeList::HandleKeyUp(int keyCode) {
  // Only the key code arrives here, so Ctrl is read at the moment F is released; if Ctrl went up
  // first, the key goes to the base class.
  if (keyCode == 'F' && wxGetKeyState(WXK_CONTROL)) {
    RaiseFindRequest(false);
    return true;
  }
  return CDeltaTreeList::HandleKeyUp(keyCode);
}

std::vector<RecordMenuEntry> CLangItemDeltaTreeList::BuildContextMenu(const RecordMenuQuery& q) const {
  if (q.state == REC_IMAGE_FOLDER) return {};
  std::vector<RecordMenuEntry> entries = BuildLangItemMenu(LangItemMenuPopup(q.mode), q.state, GroupOfNodePath(ownerPath_));
  // Every string list reaches the layouts of its category.
  if (!entries.empty()) entries.push_back({0, L"", true, {}});
  entries.push_back({WSCMD_STRING_LAYOUT, L"String Layout Manager...", true, {}});
  return entries;
}

}  // namespace vkt::ui
