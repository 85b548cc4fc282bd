/*
 * Shows language items as rows under group folders, with a description and a reference ID beside
 * each. FillList and PutRow both find a row by its ID, so putting a known ID again updates it
 * instead of adding a second row. Column widths live in idWidth_ and descriptionWidth_, which
 * start the columns and then only grow. Clear, query and delete requests do not change the tree
 * here; they go out as events carrying the row's name.
 */
#include "ui/editors/lang/lang_cate_delta_tree_list.h"

#include <utility>

#include <wx/dataview.h>

#include "ui/controls/control_events.h"
#include "ui/controls/text_fit.h"

namespace vkt::ui {

CLangCateDeltaTreeList::CLangCateDeltaTreeList(wxWindow* parent, int listMode, bool sort) : CDeltaTreeList(parent) {
  SetListMode(listMode);
  SetSort(sort);
  SetTitle(kLangCateTitle);
  if (wxDataViewColumn* col = tree_->GetDataView()->GetColumn(0)) {
    col->SetWidth(idWidth_);
    col->SetTitle(kLangCateTitle);
  }
  tree_->AppendColumn("Description", descriptionWidth_);
  tree_->AppendColumn("Ref ID", 200);
}

// Does not clear the tree first: rows already there but missing from the input remain. Freeze and
// Thaw must stay paired, so do not return between them.
bool CLangCateDeltaTreeList::FillList(const std::vector<LangCateRow>& rows) {
  tree_->Freeze();
  // The two folders come first and in this order, even when empty.
  GetFolderItem(LangCatePathOf(LANGCATE_GROUP_COMMON, L"-"), false);
  GetFolderItem(LangCatePathOf(LANGCATE_GROUP_NT, L"-"), false);
  for (const LangCateRow& row : rows) PutRow(row, false);
  tree_->Expand(root_);
  tree_->Thaw();
  return true;
}

// A row that already exists keeps its folder and position, even when row.path names another
// folder; only its state and texts are refreshed.
void CLangCateDeltaTreeList::PutRow(const LangCateRow& row, bool expand) {
  wxTreeListItem item = FindLeafItem(row.id);
  if (!item.IsOk()) {
    const wxTreeListItem folder = GetFolderItem(row.path, expand);
    item = sorted_ ? tree_->InsertItemSorted(row.id, folder, -1) : tree_->AppendItem(folder, row.id);
  }
  setRowState(item, row.state);
  // The ID column grows to its longest ID, which sits two levels in and
  // after its state image, and the description column to its longest text;
  // neither narrows while the list is shown.
  // (The widths are kept here: the toolkit answers the shown width, which
  // is nothing before the list is laid out.)
  constexpr int kLeafIndentAndImage = 3 * 24 + 24;
  const std::pair<int, int*> fits[] = {{0, &idWidth_}, {COL_DESCRIPTION, &descriptionWidth_}};
  for (const auto& [index, kept] : fits) {
    // The ID is measured with 3 * 24 + 24 + 24 = 120 of extra room, the description with none.
    const int width = index == 0 ? WidthForText(tree_, row.id, 0, kLeafIndentAndImage + 24)
                                 : WidthForText(tree_, row.description, 0);
    wxDataViewColumn* col = tree_->GetDataView()->GetColumn(static_cast<unsigned>(index));
    // Keeps the widest fit so far: from a kept 200, fits of 180, 240 and 210 give 200, 240 and
    // 240. Without a column the kept width stays too, so a later row can still set it.
    if (col == nullptr || width <= *kept) continue;
    *kept = width;
    col->SetWidth(width);
  }
  tree_->SetItemText(item, COL_DESCRIPTION, row.description);
  tree_->SetItemText(item, COL_REFID, row.refId);
}

// The answer is false both for an unknown ID and for an empty cell; the text is cleared first, so
// no old value survives.
bool CLangCateDeltaTreeList::column(const std::wstring& id, int col, wxString& out) const {
  const wxTreeListItem item = FindItem(id, true);
  out.clear();
  if (!item.IsOk()) return false;
  out = tree_->GetItemText(item, col);
  return !out.empty();
}

// Unlike the reader above, this answers true for an empty text, which blanks the cell.
bool CLangCateDeltaTreeList::setColumn(const std::wstring& id, int col, const wxString& text) {
  const wxTreeListItem item = FindItem(id, true);
  if (!item.IsOk()) return false;
  tree_->SetItemText(item, col, text);
  return true;
}

// Replaces the row by a new one under the same folder, so that a sorted list places it by its new
// ID. An unsorted list puts it last in the folder. An unknown old ID changes nothing.
bool CLangCateDeltaTreeList::RenameItemKeepColumns(const std::wstring& oldPath, const std::wstring& newId) {
  const std::wstring oldId = LeafOfNamePath(oldPath);
  const wxTreeListItem item = FindItem(oldId, true);
  if (!item.IsOk()) return false;
  LangCateRow row;
  row.id = newId;
  row.path = oldPath.substr(0, oldPath.size() - oldId.size()) + newId;
  row.state = GetRowState(item);
  row.description = tree_->GetItemText(item, COL_DESCRIPTION).ToStdWstring();
  row.refId = tree_->GetItemText(item, COL_REFID).ToStdWstring();
  // State, texts and parent must all be read before DeleteItem, after which the old item can no
  // longer be asked.
  const wxTreeListItem folder = tree_->GetItemParent(item);
  tree_->DeleteItem(item);
  const wxTreeListItem renamed =
      sorted_ ? tree_->InsertItemSorted(newId, folder, -1) : tree_->InsertItem(folder, wxTLI_LAST, newId);
  setRowState(renamed, row.state);
  tree_->SetItemText(renamed, COL_DESCRIPTION, row.description);
  tree_->SetItemText(renamed, COL_REFID, row.refId);
  return true;
}

std::vector<std::wstring> CLangCateDeltaTreeList::RowIds() const {
  std::vector<std::wstring> out;
  for (wxTreeListItem i = tree_->GetFirstChild(root_); i.IsOk(); i = tree_->GetNextTreeItem(i, true)) {
    // Folders are told from records by their image alone, so a record must never carry the folder
    // image.
    if (GetImage(i) != REC_IMAGE_FOLDER) out.push_back(tree_->GetItemText(i).ToStdWstring());
  }
  return out;
}

// Answers -1 when the ID has no path in the tree.
int CLangCateDeltaTreeList::GroupOf(const std::wstring& id) const {
  wxString path;
  if (!GetItemPath(id, path)) return -1;
  return LangCateGroupOfPath(path.ToStdWstring());
}

// With no selection or an empty name, no event is sent.
void CLangCateDeltaTreeList::OnClearStringCommand() {
  wxString name;
  if (GetSelectedItemName(name) && !name.empty()) sendName(EVT_DELTALIST_CLEAR_STRING, name);
}

void CLangCateDeltaTreeList::OnQueryStringCommand() {
  wxString name;
  if (GetSelectedItemName(name) && !name.empty()) sendName(EVT_DELTALIST_QUERY_STRING, name);
}

// Handles the two string commands itself and passes the rest to the base list.
void CLangCateDeltaTreeList::HandleCommand(int command) {
  if (command == ID_LANGCATE_CLEAR_STRING) {
    OnClearStringCommand();
  } else if (command == ID_LANGCATE_QUERY_STRING) {
    OnQueryStringCommand();
  } else {
    CDeltaTreeList::HandleCommand(command);
  }
}

bool CLangCateDeltaTreeList::HandleKeyDown(int keyCode) {
  switch (keyCode) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_ESCAPE:
      // Enter and Escape are answered as handled although nothing is done.
      return true;
    case WXK_DELETE:
      // Delete only asks for the removal by event, and not for a folder; the key counts as handled
      // either way.
      if (const wxTreeListItem r = selectedRecord(); r.IsOk() && ImageToState(GetImage(r)) != REC_IMAGE_FOLDER) {
        sendName(EVT_DELTALIST_DELETE, tree_->GetItemText(r));
      }
      return true;
    default:
      return false;
  }
}

std::vector<RecordMenuEntry> CLangCateDeltaTreeList::BuildContextMenu(const RecordMenuQuery& q) const {
  // The last argument tells the menu builder whether the query is for the root.
  return BuildLangCateMenu(q.mode, q.title, q.state, q.selected, q.state == REC_IMAGE_ROOT);
}

}  // namespace vkt::ui
