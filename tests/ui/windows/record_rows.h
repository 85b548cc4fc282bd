// Clicks on the rows of a record list as the user makes them: the pointer
// moved onto the row, scrolled into sight first, and the button pressed.
#pragma once

#include <gtest/gtest.h>

#include <wx/dataview.h>
#include <wx/uiaction.h>

#include "pump.h"
#include "ui/controls/delta_tree_list.h"

namespace vkt_ui_test {

// The place of the row of `item` (its cell of `column`, or the whole row)
// once the list has laid it out: the event loop runs until it has one, or
// a generous limit passes (then it is empty).
inline wxRect LaidOutRowRect(wxDataViewCtrl* rows, const wxDataViewItem& item,
                             const wxDataViewColumn* column = nullptr) {
  pumpUntil([&] { return !rows->GetItemRect(item, column).IsEmpty(); }, 5000);
  return rows->GetItemRect(item, column);
}

// A click of `button` on the row of the record `name`; a left click must
// leave it selected unless the owner may refuse to leave the shown record
// (`ownerMayRefuse`).
inline void ClickRecordRow(vkt::ui::CDeltaTreeList* list, const wxString& name, int button = wxMOUSE_BTN_LEFT,
                           bool ownerMayRefuse = false) {
  const wxTreeListItem item = list->FindItem(name, true);
  ASSERT_TRUE(item.IsOk()) << name;
  list->GetTreeCtrl()->EnsureVisible(item);
  wxDataViewCtrl* rows = list->GetTreeCtrl()->GetDataView();
  const wxRect r = LaidOutRowRect(rows, wxDataViewItem(item.GetID()));
  ASSERT_FALSE(r.IsEmpty()) << name;
  wxUIActionSimulator sim;
  sim.MouseMove(rows->GetMainWindow()->ClientToScreen(wxPoint(r.x + r.width / 3, r.y + r.height / 2)));
  pumpFor(20);
  sim.MouseClick(button);
  if (button == wxMOUSE_BTN_LEFT && !ownerMayRefuse) {
    ASSERT_TRUE(pumpUntil([&] { return list->GetTreeCtrl()->IsSelected(item); }, 3000)) << name;
  }
  pumpFor(50);
}

}  // namespace vkt_ui_test
