// CLangLayout: one text layout of a string category. Its name is the record
// ID, its font the attribute "font" of a side, and its rows (the pixel width
// of each text line, top to bottom, as decimal text) are kept per side.
// Layouts are held by value; copies carry the whole record and both row lists.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/core/xresrecord.h"

class CLangLayout : public CXResRecord {
 public:
  CLangLayout() = default;
  CLangLayout(const CLangLayout&) = default;
  CLangLayout& operator=(const CLangLayout&) = default;
  ~CLangLayout() override;

  // Base the base rows, Delta the customize rows, Active the customize rows when the layout has
  // customize data (HasDelta), else base rows; any other side selects nothing.
  std::size_t GetRowCount(Side side) const;
  bool GetRow(Side side, std::size_t index, std::wstring& out) const;
  bool SetRow(Side side, std::size_t index, const std::wstring& text);
  // Answers the new count (0 for a side that selects nothing).
  std::size_t AddRow(Side side, const std::wstring& text);
  // An index at or past the count changes nothing.
  std::size_t RemoveRow(Side side, std::size_t index);
  void ClearRows(Side side);
  // Drops the customize side: the customize "font" and the customize rows.
  void ClearDelta();

  std::vector<std::wstring> baseRows;
  std::vector<std::wstring> deltaRows;

 private:
  std::vector<std::wstring>* rows(Side side);
  const std::vector<std::wstring>* rows(Side side) const;
};
