// The PLMN table editor without windows: the operator rows (twelve cells and
// the MCC x 1000 + MNC key each), the edit rules of the cells, Add, Delete,
// Find, and the entries a save sends.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/client_calls_menu_plmn.h"
#include "libcommon/side.h"

class CXSolutionRoot;

namespace vkt::ui {

inline constexpr int kPlmnColumns = 12;
inline constexpr const wchar_t* kPlmnFormat = L"Unicode";
// A local name's escape text must fit its 256-character field.
inline constexpr std::size_t kPlmnLocalNameChars = 30;

struct PlmnColumn {
  const wchar_t* header;
  int width;
};
const std::array<PlmnColumn, kPlmnColumns>& PlmnColumns();

struct PlmnRow {
  std::array<std::wstring, kPlmnColumns> cells;
  std::int32_t key = 0;
  // A local block's language as read when the language table does not list
  // it: its cell shows the code itself, and the save stores it back while
  // the cell still shows it.
  std::array<std::wstring, 2> unlistedCodes;
};

// The leading decimal number of a text as wtol reads it.
std::int32_t PlmnNumber(const std::wstring& text);
std::int32_t PlmnKey(const std::wstring& mcc, const std::wstring& mnc);

enum class PlmnEditor { None, Text, Digits, Language };

class PlmnTable {
 public:
  std::function<void(bool)> onModified;

  // Delta (the global project has a delta file) is read-only; Base when
  // the context cannot be read.
  static Side ReadEditMode(CXSolutionRoot* root);
  bool Load(CXSolutionRoot* root, const std::wstring& node);
  // Sorts the rows and sends them; nothing when clean.
  bool Save(CXSolutionRoot* root);

  const std::vector<PlmnRow>& Rows() const { return rows_; }
  void SetRows(std::vector<PlmnRow> rows) { rows_ = std::move(rows); }
  Side EditMode() const { return editMode_; }
  void SetEditMode(Side mode) { editMode_ = mode; }
  bool IsModified() const { return modified_; }
  void SetModified(bool modified);
  void Clear() { rows_.clear(); }

  void Sort();
  // The editor a cell opens (None in read-only mode or for a blocked cell).
  PlmnEditor EditorFor(int row, int column) const;
  // The language list: the table's IDs and a blank for none.
  static std::vector<std::wstring> LanguageChoices();

  // An in-place edit that closed with `text`. Answers the refusal text
  // ("MCC + MNC existed!") or empty; a changed text marks the table
  // modified before any check (also one the check refuses). Only a save
  // that went through makes the table clean again.
  std::wstring ApplyEdit(int row, int column, std::wstring text);
  // The refusal of Add, or empty after a row was appended.
  std::wstring Add();
  // The question of Delete for a row; empty when nothing can be deleted.
  std::wstring DeletePrompt(int row) const;
  void Delete(int row);

  std::vector<_VKT_PLMN_ITEMINFO> BuildEntries() const;

 private:
  bool keyUsedByOther(int row, std::int32_t key) const;
  std::wstring node_;
  std::vector<PlmnRow> rows_;
  Side editMode_ = Side::Base;
  bool modified_ = false;
};

}  // namespace vkt::ui
