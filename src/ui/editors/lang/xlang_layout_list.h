// The layout list of the String Layout Manager: one row per layout under the
// root titled with the list title, the layout's state as its image, and the
// columns "*", "Font Type" and "#Row". Its context menu is the layout popup
// of its list mode; Enter selects nothing, Delete asks the manager to delete
// the selected layout.
#pragma once

#include <string>
#include <vector>

#include "ui/controls/delta_tree_list.h"

namespace vkt::ui {

class CXLangLayoutDeltaTreeList : public CDeltaTreeList {
 public:
  enum Column { COL_NAME = 0, COL_MODIFIED = 1, COL_FONT = 2, COL_ROWS = 3 };
  // `fontWidth`: the width of the "Font Type" column.
  CXLangLayoutDeltaTreeList(wxWindow* parent, int fontWidth);

  void SetListTitle(const wxString& title);
  bool SetFontType(const wxString& name, const wxString& text) { return setColumn(name, COL_FONT, text); }
  bool SetRowCountText(const wxString& name, const wxString& text) { return setColumn(name, COL_ROWS, text); }
  wxString GetColumnText(const wxString& name, int column) const;

  bool HandleKeyDown(int keyCode) override;

 protected:
  std::vector<RecordMenuEntry> BuildContextMenu(const RecordMenuQuery& q) const override;

 private:
  bool setColumn(const wxString& name, int column, const wxString& text);
};

}  // namespace vkt::ui
