// The program's tree control: a tree whose items carry their own drawing
// data (text colour, bold, whether the item may be dragged) and the owner's
// record, with depth-first stepping for searches. Controls never change the
// data behind them: the owner changes its data, then the control.
#pragma once

#include <wx/treectrl.h>

namespace vkt::ui {

struct CUSTREECTRLDATA {
  bool bNoDrag = false;
  wxColour crText = *wxBLACK;
  bool bBold = false;
  void* owner = nullptr;  // the owner's record of the item
};

class CCusTreeCtrl : public wxTreeCtrl {
 public:
  CCusTreeCtrl(wxWindow* parent, wxWindowID id, long style);

  wxTreeItemId InsertItem(const wxString& text, const wxTreeItemId& parent, int image,
                          const CUSTREECTRLDATA& data);
  CUSTREECTRLDATA* GetCusItemData(const wxTreeItemId& item) const;
  void* GetOwnerData(const wxTreeItemId& item) const;
  // Applies the item's colour and bold flag to the screen.
  void ApplyItemLook(const wxTreeItemId& item);
  // The next item in depth-first order (children first), or an invalid id.
  wxTreeItemId GetNextTreeItem(const wxTreeItemId& item) const;
  wxTreeItemId GetPrevTreeItem(const wxTreeItemId& item) const;
};

}  // namespace vkt::ui
