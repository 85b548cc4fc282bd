// The record list of the resource editors: a child panel with one tree-list
// control (1510) showing the records of one category item under a root item
// titled with the list title, grouped in folders taken from the names
// ("IMAGE\1. System\logo"), each leaf's image telling its record state and
// column "*" whether it changed. Records are addressed by name: the first
// item in tree order with that text (case-sensitive) is the one meant.
//
// The list never changes its owner's data: keys, clicks and the context menu
// become DeltaListEvent events to the parent (EVT_DELTALIST_SELCHANGE, …),
// and the owner then updates the list through these operations.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include <wx/longlong.h>
#include <wx/panel.h>

#include "ui/controls/cus_tree_list_ctrl.h"
#include "ui/logic/record_list_logic.h"

namespace vkt::ui {

// One checked file of a multi-add list.
struct CheckedFileRecord {
  std::wstring id;        // the file name up to its first "."
  std::wstring fullPath;  // the folders from the list title down, and the name
  std::wstring relFolder;
  std::wstring fileName;
  std::uint32_t flag = 1;
};

class CDeltaTreeList : public wxPanel {
 public:
  enum { IDC_TREELIST = 1510 };

  CDeltaTreeList(wxWindow* parent, wxWindowID id = wxID_ANY, bool checkBoxes = false);

  void SetTitle(const wxString& title);
  wxString GetTitle() const;
  void SetListMode(int mode) { mode_ = mode; }
  int GetListMode() const { return mode_; }
  void SetSort(bool sorted) { sorted_ = sorted; }
  // The node path of the owner's document (the group of menu 249's texts).
  void SetOwnerNodePath(const std::wstring& path) { ownerPath_ = path; }
  // On: DeleteItem and SetItemModified find folders too ([PAVOSTUDIO]).
  void SetStudioFlag(bool on) { studio_ = on; }

  bool LoadItems(const std::vector<DeltaListRecord>& records);
  bool ResetList();
  int GetItemCount() const;
  bool AddItem(const wxString& name, const wxString& path, bool append);
  bool DeleteItem(const wxString& name);
  bool RenameItem(const wxString& oldPath, const wxString& newName);
  bool SelectItem(const wxString& name);
  bool GetSelectedItemName(wxString& out) const;
  bool GetSelectedItems(std::list<std::wstring>& out, bool expandFolders) const;
  int GetItemState(const wxString& name) const;
  bool SetItemState(const wxString& name, int state);
  bool SetItemModified(const wxString& name, bool modified);
  bool ClearModified();
  wxTreeListItem FindItem(const wxString& name, bool exact) const;
  wxTreeListItem FindLeafItem(const wxString& name) const;
  bool GetItemPath(const wxString& name, wxString& out) const;
  wxString GetFirstItemName() const;
  wxString GetPrevItemName(const wxString& name) const;
  wxString GetNextItemName(const wxString& name, bool expand) const;
  wxString GetPrevDeltaItemName(const wxString& name) const;
  bool GetCheckedFiles(std::vector<CheckedFileRecord>& out) const;
  wxTreeListItem GetFolderItem(const wxString& path, bool expand);
  // Opens the item's folders and scrolls it into view. A list that has just
  // opened or changed measures its rows a moment later and a scroll asked
  // before then stops short, so the list scrolls to the item again while it
  // is idle until it shows it, it is no longer the selected row, or a second
  // has passed.
  void ShowItem(const wxTreeListItem& item);

  // The row's image and "*" (an invalid item: REC_IMAGE_MISSING, not changed).
  DeltaRowState GetRowState(const wxTreeListItem& item) const;
  int GetImage(const wxTreeListItem& item) const { return GetRowState(item).image; }
  wxTreeListItem GetRoot() const { return root_; }
  CCusTreeListCtrl* GetTreeCtrl() const { return tree_; }

  // The user's input (the window's events come here).
  void HandleLButtonUp(const wxTreeListItem& item, bool shiftDown);
  void HandleRightClick(const wxTreeListItem& item);
  // Virtual: a derived list may have keys of its own.
  virtual bool HandleKeyDown(int keyCode);
  virtual bool HandleKeyUp(int keyCode);
  virtual void HandleCommand(int command);

 protected:
  // The row shows `state`: its image and, in lists with the "*" column, the mark.
  void setRowState(const wxTreeListItem& item, const DeltaRowState& state);
  // A new image; the "*" stays.
  void setImage(const wxTreeListItem& item, int image);
  wxTreeListItem walkFind(const wxString& name, bool skipFolders) const;
  // The first child of `parent` with the text; none when no child has it.
  wxTreeListItem childNamed(const wxTreeListItem& parent, const wxString& text) const;
  void sendName(const wxEventType& type, const wxString& name);
  wxTreeListItem selectedRecord() const;
  // The entries of the right click's menu (menu 249 here; a derived list
  // may show its own).
  virtual std::vector<RecordMenuEntry> BuildContextMenu(const RecordMenuQuery& q) const {
    return BuildRecordListMenu(q);
  }
  // Shows the context menu (popup_menu.h); the choice arrives as a menu event.
  void showMenu(const std::vector<RecordMenuEntry>& entries);

  // The row ShowItem still scrolls to, and until when.
  void followShownItem(wxIdleEvent& event);
  wxTreeListItem shownItem_;
  wxLongLong shownUntil_;

  CCusTreeListCtrl* tree_ = nullptr;
  wxTreeListItem root_;
  wxString title_;
  int mode_ = REC_MODE_BASE;
  bool sorted_ = true;
  bool studio_ = false;
  bool checkBoxes_ = false;
  std::wstring ownerPath_;
};

}  // namespace vkt::ui
