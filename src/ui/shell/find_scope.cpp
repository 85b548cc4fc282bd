/*
 * Searches a snapshot of rows for Find. The tree variant copies the texts of its items once, when
 * the scope is made, so a search compares those copies and the control is touched again only to
 * show a hit. A row number indexes the copied texts and the saved items alike.
 */
#include "ui/shell/find_scope.h"

#include "ui/controls/delta_tree_list.h"

namespace vkt::ui {

int CRowsFindScope::Next(int from, const FindQuery& query) {
  return NextFindRow(static_cast<int>(rows_.size()), from, query.down, [&](int row) {
    for (const std::wstring& text : rows_[static_cast<std::size_t>(row)]) {
      if (FindRowHolds(text, query)) return true;
    }
    return false;
  });
}

std::unique_ptr<CFindScope> DeltaListFindScope(CDeltaTreeList* list, std::function<void(const wxString&)> show,
                                               const std::vector<unsigned>& columns) {
  CCusTreeListCtrl* tree = list->GetTreeCtrl();
  const std::vector<wxTreeListItem> selected = tree->GetSelectedItems();
  std::vector<wxTreeListItem> items;
  std::vector<std::vector<std::wstring>> rows;
  int current = -1;
  const wxTreeListItem root = list->GetRoot();
  for (wxTreeListItem item = tree->GetFirstItem(); item.IsOk(); item = tree->GetNextItem(item)) {
    // items.size() is the number this item is about to get. With several rows selected, the first
    // one the control reports is the start.
    if (!selected.empty() && item == selected.front()) current = static_cast<int>(items.size());
    const bool record = item != root && list->GetImage(item) != REC_IMAGE_FOLDER;
    std::vector<std::wstring> found;
    if (record) {
      found.push_back(tree->GetItemText(item).ToStdWstring());
      for (unsigned c : columns) found.push_back(tree->GetItemText(item, c).ToStdWstring());
    }
    // Folders and the root go in with no texts, which Next cannot match, so row numbers stay the
    // same in both vectors.
    items.push_back(item);
    rows.push_back(std::move(found));
  }
  return std::make_unique<CRowsFindScope>(std::move(rows), current,
                                          [list, tree, items, show = std::move(show)](int row) {
                                            const wxTreeListItem item = items[static_cast<std::size_t>(row)];
                                            tree->UnselectAll();
                                            list->ShowItem(item);
                                            tree->Select(item);
                                            show(tree->GetItemText(item));
                                          });
}

}  // namespace vkt::ui
