// The third party item editor without windows: the copy of the item's record
// (ID, file, description, compile options), its save, the file check of
// "..." and the new-item dialog's OK. The compile-option rules are the
// shared panel's (compile_option_panel_logic.h).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "client/client_calls_font_records.h"
#include "ui/logic/engine_item_docs.h"

class CXSolutionRoot;

namespace vkt::ui {

class ThirdItemDoc {
 public:
  std::function<void(bool)> onModified;

  bool Load(CXSolutionRoot* root, const std::wstring& node);
  // Sends the record and has the item write its file; nothing when clean.
  bool Save(CXSolutionRoot* root);
  void Clear() { info_.compileOptions.clear(); }

  const std::wstring& GetID() const { return info_.id; }
  const std::wstring& GetFile() const { return info_.source; }
  const std::wstring& GetDescription() const { return info_.description; }
  void SetFile(const std::wstring& file);
  void SetDescription(const std::wstring& text);
  const std::deque<std::wstring>& GetAssignedOptions() const { return info_.compileOptions; }
  void AddOption(const std::wstring& option);
  // Removes the first option equal to the text; false when there is none.
  bool RemoveOption(const std::wstring& option);

  bool IsModified() const { return modified_; }
  void SetModified(bool modified);

 private:
  std::wstring node_;
  _VKT_THIRD_ITEMINFO info_;
  bool modified_ = false;
};

// The editor's "...": the new file must lie below the current file's folder
// (ignoring case); the refusal is the folder warning.
NewItemRefusal CheckOtherThirdFile(const std::wstring& current, const std::wstring& chosen);

// The new-item dialog's OK: ID, duplicate (ignoring case), file; then the
// item in the global third party category. `node` and `file` name it.
NewItemRefusal CreateThirdItem(CXSolutionRoot* root, const std::wstring& id, const std::wstring& chosenFile,
                               const std::wstring& description, std::wstring& node, std::wstring& file);

}  // namespace vkt::ui
