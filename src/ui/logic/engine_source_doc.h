// The part shared by the IME, handwriting and DRU-font item documents: the
// item's source folder, its ordered source files and, per source file, the
// ordered data-array names; the rules of the data-array input, the row
// arithmetic of a drag, the folder checks of the file choices and the
// button flows of the source and data-array grids.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "client/client_calls_font_records.h"

namespace vkt::ui {

class EngineSourceDoc {
 public:
  // Called with true on every change (the document's "*").
  std::function<void(bool)> onModified;

  void Reset(std::wstring folder, std::deque<std::wstring> sources, VktDataArrayMap arrays);
  void Clear();

  // The absolute source folder as the model answers it (native, closing "/").
  const std::wstring& Folder() const { return folder_; }
  const std::deque<std::wstring>& Sources() const { return sources_; }
  const VktDataArrayMap& DataArrays() const { return arrays_; }
  std::deque<std::wstring> GetDataArrayList(const std::wstring& source) const;
  // The folder followed by the name; a recorded "\" between subfolders is
  // shown as the native separator.
  std::wstring GetSourceFullPath(const std::wstring& name) const;

  bool AddSource(const std::wstring& name);
  bool RemoveSource(const std::wstring& name);
  bool AddDataArray(const std::wstring& source, const std::wstring& name);
  bool RemoveDataArray(const std::wstring& source, const std::wstring& name);
  // Moves the name at `from` to just before the name at `to`. True without
  // a change for an unknown source; false for an index outside the list.
  bool MoveDataArray(const std::wstring& source, int from, int to);

  bool IsModified() const { return modified_; }
  void SetModified(bool modified);

 protected:
  void touch() { SetModified(true); }

 private:
  std::wstring folder_;
  std::deque<std::wstring> sources_;
  VktDataArrayMap arrays_;
  bool modified_ = false;
};

// The data-array name rule on the trimmed input: letters, "_" and digits,
// not starting with a digit, at least one character.
bool IsValidDataArrayName(const std::wstring& input);

enum class DataArrayInput { Add, Illegal, NullName, Duplicate, AskNull };
// What the "Add" of a data array does with the input as typed.
DataArrayInput CheckDataArrayInput(const std::deque<std::wstring>& present, const std::wstring& input);

// The current row after a drop of row `from` on row `to`.
inline int RowAfterMove(int from, int to) { return from < to ? to - 1 : to; }

// A row drop on the data-array grid, applied only when that grid sent the
// last notification: the move and the row that follows it (`row`). False
// when nothing moved.
bool ApplyDataArrayDrop(EngineSourceDoc& doc, bool fromArrayGrid, const std::wstring& source, int dragged,
                        int target, int& row);

// The name of a chosen file below the editor's source folder, subfolders
// joined with "\" as the model records them; false when the file does not
// lie below the folder (compared ignoring case).
bool SourceNameBelowFolder(const std::wstring& folder, const std::wstring& chosen, std::wstring& name);

// A new item's source file chosen below `folder` (compared exactly): the
// subfolder between them ("\"-joined; with `leadingSeparator` it begins
// with "\") and the file name. False when the file lies elsewhere.
bool SplitNewItemSource(const std::wstring& folder, const std::wstring& chosen, bool leadingSeparator,
                        std::wstring& subFolder, std::wstring& file);

// The folder warning of the file choices.
std::wstring InvalidFolderText(const std::wstring& folder);

inline constexpr const wchar_t* kSelectSourceText = L"Please select a source code!";
inline constexpr const wchar_t* kSelectDataArrayText = L"Please select a data array!";

// The dialogs the button flows need; the view answers them with windows,
// the tests with scripts.
struct EngineFlowUi {
  // The data-array input; false on Cancel.
  std::function<bool(std::wstring& input)> askDataArray;
  // The null question; true for Yes.
  std::function<bool()> confirmNull;
  std::function<void(const std::wstring& text)> warn;
};

// The "Add" of a data array for `source` (not empty): asks until a name is
// added, refused or cancelled. True when a name was added.
bool RunAddDataArray(EngineSourceDoc& doc, const std::wstring& source, const EngineFlowUi& ui);
// The "Add" of a source file chosen at `chosen`: the folder check, the
// duplicate checks. True when the source was added.
bool RunAddSource(EngineSourceDoc& doc, const std::wstring& chosen, const EngineFlowUi& ui);

}  // namespace vkt::ui
