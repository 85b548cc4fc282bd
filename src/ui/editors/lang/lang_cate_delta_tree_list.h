// The record list of the String ID Manager: one leaf per string ID under the
// folders "Common" and "No Translation", its state as the image and the
// columns "*", "Description" and "Ref ID". The rows come from
// BuildLangCateRows; menu 251 opens by list mode, and "Clear String" and
// "Query String" go to the owner as list events.
#pragma once

#include <string>
#include <vector>

#include "ui/controls/delta_tree_list.h"
#include "ui/logic/lang_cate_doc_model.h"

namespace vkt::ui {

class CLangCateDeltaTreeList : public CDeltaTreeList {
 public:
  enum Column { COL_MODIFIED = 1, COL_DESCRIPTION = 2, COL_REFID = 3 };

  CLangCateDeltaTreeList(wxWindow* parent, int listMode, bool sort);

  // Fills the list (the caller empties it with ResetList first).
  bool FillList(const std::vector<LangCateRow>& rows);
  // Adds (in name order when sorted, else last) or updates the row of an ID.
  void PutRow(const LangCateRow& row, bool expand);
  bool HasRow(const std::wstring& id) const { return FindLeafItem(id).IsOk(); }

  bool GetItemDescription(const std::wstring& id, wxString& out) const { return column(id, COL_DESCRIPTION, out); }
  bool GetItemRefID(const std::wstring& id, wxString& out) const { return column(id, COL_REFID, out); }
  bool SetItemDescription(const std::wstring& id, const wxString& text) { return setColumn(id, COL_DESCRIPTION, text); }
  bool SetItemRefID(const std::wstring& id, const wxString& text) { return setColumn(id, COL_REFID, text); }
  // Renames the leaf of the path's last part, keeping its columns and image.
  bool RenameItemKeepColumns(const std::wstring& oldPath, const std::wstring& newId);
  // The leaves in tree order (folders expanded), as their texts.
  std::vector<std::wstring> RowIds() const;
  // The group of an item as its path names it (-1 when the item is missing).
  int GroupOf(const std::wstring& id) const;

  void OnClearStringCommand();
  void OnQueryStringCommand();
  void HandleCommand(int command) override;
  bool HandleKeyDown(int keyCode) override;

 protected:
  std::vector<RecordMenuEntry> BuildContextMenu(const RecordMenuQuery& q) const override;

 private:
  bool column(const std::wstring& id, int col, wxString& out) const;
  bool setColumn(const std::wstring& id, int col, const wxString& text);

  int idWidth_ = 250;
  int descriptionWidth_ = 200;
};

}  // namespace vkt::ui
