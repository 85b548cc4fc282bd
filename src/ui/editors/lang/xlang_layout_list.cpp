/*
 * Adds the layout columns to the tree list and adapts its title, keys and context menu. Cells are
 * reached by row name through one lookup, so a name without a row changes nothing and reads back
 * as empty text.
 */
#include "ui/editors/lang/xlang_layout_list.h"

#include <wx/dataview.h>

#include "ui/logic/lang_layout_doc.h"

namespace vkt::ui {

CXLangLayoutDeltaTreeList::CXLangLayoutDeltaTreeList(wxWindow* parent, int fontWidth) : CDeltaTreeList(parent) {
  tree_->GetDataView()->GetColumn(COL_NAME)->SetWidth(120);
  if (wxDataViewColumn* mark = tree_->GetDataView()->GetColumn(COL_MODIFIED)) mark->SetWidth(20);
  // Append order must match COL_FONT and COL_ROWS, which serve as column indices. A width under 20
  // is raised: 5 gives 20, 90 stays 90.
  tree_->AppendColumn("Font Type", fontWidth > 20 ? fontWidth : 20);
  tree_->AppendColumn("#Row", 60);
}

void CXLangLayoutDeltaTreeList::SetListTitle(const wxString& title) {
  SetTitle(title);
  if (wxDataViewColumn* col = tree_->GetDataView()->GetColumn(COL_NAME)) col->SetTitle(title_);
}

bool CXLangLayoutDeltaTreeList::setColumn(const wxString& name, int column, const wxString& text) {
  const wxTreeListItem item = FindItem(name, true);
  if (!item.IsOk()) return false;
  tree_->SetItemText(item, column, text);
  return true;
}

wxString CXLangLayoutDeltaTreeList::GetColumnText(const wxString& name, int column) const {
  const wxTreeListItem item = FindItem(name, true);
  return item.IsOk() ? tree_->GetItemText(item, column) : wxString();
}

bool CXLangLayoutDeltaTreeList::HandleKeyDown(int keyCode) {
  // Enter shows nothing here: the manager's own Enter commits the edit zone.
  if (keyCode == WXK_RETURN || keyCode == WXK_NUMPAD_ENTER) return true;
  return CDeltaTreeList::HandleKeyDown(keyCode);
}

std::vector<RecordMenuEntry> CXLangLayoutDeltaTreeList::BuildContextMenu(const RecordMenuQuery& q) const {
  // Two or more selected rows, or a row in no layout state, give an empty menu.
  if (q.selected >= 2 || q.state == LAYOUT_STATE_NONE) return {};
  return BuildLayoutMenu(LayoutMenuPopup(q.mode), q.state);
}

}  // namespace vkt::ui
