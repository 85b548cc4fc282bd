// The string list of the string editor: one row per string ID (folders from
// "\" in the ID), the state as the row image and the texts in the columns
// "*", "Length", "Description", "Reference", "String" and "Ref ID". The rows
// come from BuildLangItemRows; the list reports keys and clicks to the view
// as record-list events and opens menu 250 by its list mode.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui/controls/delta_tree_list.h"
#include "ui/logic/lang_doc_model.h"

namespace vkt::ui {

class CLangItemDeltaTreeList : public CDeltaTreeList {
 public:
  CLangItemDeltaTreeList(wxWindow* parent, int listMode, bool sort, const std::wstring& ownerPath);

  // The root's text and the first column's header.
  void SetListTitle(const wxString& title);
  // Adds the rows (the caller empties the list first with ResetList).
  bool FillList(const std::vector<LangItemRow>& rows);
  // Updates the row of the ID to `row` (added where missing).
  void PutRow(const LangItemRow& row);
  bool HasRow(const std::wstring& id) const { return FindLeafItem(LeafOfNamePath(id)).IsOk(); }

  bool GetColumn(const std::wstring& id, int column, wxString& out) const;
  bool SetColumn(const std::wstring& id, int column, const wxString& text);
  // The Length cell: "!" when over length, with the measured width (-1: not known).
  bool SetLengthMark(const std::wstring& id, bool over, int width = -1) {
    return SetColumn(id, LANG_COL_LENGTH, LangLengthText(over, width));
  }
  // The String texts of the rows by ID.
  std::map<std::wstring, std::wstring> StringsById() const;
  // The leaves in tree order (folders expanded).
  std::vector<std::wstring> RowIds() const;
  // Renames the row keeping its texts and image.
  bool RenameRow(const std::wstring& id, const std::wstring& newId);
  // The rows and Ref IDs of a layout: the whole layout segment decides.
  bool DeleteLayoutRows(const std::wstring& layout);
  bool RenameLayoutRows(const std::wstring& oldLayout, const std::wstring& newLayout);

  bool HandleKeyDown(int keyCode) override;
  bool HandleKeyUp(int keyCode) override;

 protected:
  std::vector<RecordMenuEntry> BuildContextMenu(const RecordMenuQuery& q) const override;

 private:
  wxTreeListItem itemOf(const std::wstring& id) const;
  // The row's state (image and "*") and its texts into `item`.
  void showRow(const wxTreeListItem& item, const LangItemRow& row);
};

}  // namespace vkt::ui
