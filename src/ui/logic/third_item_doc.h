// The third party item editor without windows: the copy of the item's record
// (ID, file, description, compile options), its save, the rules of the
// assign buttons and the assigned result, and the new-item dialog's OK.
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

// "(A) || (B && C)" for the assigned options A and B && C; empty for none.
std::wstring AssignedResult(const std::vector<std::wstring>& options);
// The selected available names joined with " && ".
std::wstring JoinSelectedOptions(const std::vector<std::wstring>& names);

// What ">>" (typed false) or "-->" (typed true) does with an expression:
// refused with a message, nothing for an empty expression, else assigned.
enum class AssignVerdict { Assign, Nothing, Refused };
struct AssignCheck {
  AssignVerdict verdict = AssignVerdict::Assign;
  std::wstring text, caption;
};
AssignCheck CheckAssignExpression(const std::wstring& expression, const std::deque<std::wstring>& assigned,
                                  bool typed);

// The editor's "...": the new file must lie below the current file's folder
// (ignoring case); the refusal is the folder warning.
NewItemRefusal CheckOtherThirdFile(const std::wstring& current, const std::wstring& chosen);

// The new-item dialog's OK: ID, duplicate (ignoring case), file; then the
// item in the global third party category. `node` and `file` name it.
NewItemRefusal CreateThirdItem(CXSolutionRoot* root, const std::wstring& id, const std::wstring& chosenFile,
                               const std::wstring& description, std::wstring& node, std::wstring& file);

}  // namespace vkt::ui
