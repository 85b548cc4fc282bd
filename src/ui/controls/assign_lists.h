// The available / assigned pair of option lists: the two lists, the assign
// (">>") and remove ("<<") buttons between them, the description of the
// clicked option and the assigned result. The multiple-record compile option
// dialog and the project's compile option page hold this set with the same
// meaning; each lays the controls out and answers the handlers itself.
#pragma once

#include <vector>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "ui/controls/grid_list.h"

namespace vkt::ui {

class CAssignLists {
 public:
  virtual ~CAssignLists() = default;

  // Handlers (the window's events come here; tests call them).
  virtual void OnAvailableClick(int row) = 0;
  virtual void OnAssignedClick(int row) = 0;
  virtual void OnAssign() = 0;
  virtual void OnRemove() = 0;

  CGridList* GetAvailable() const { return available_; }
  CGridList* GetAssigned() const { return assigned_; }
  wxTextCtrl* GetDescription() const { return description_; }
  wxTextCtrl* GetResult() const { return result_; }

 protected:
  // Once the controls exist: row clicks on either list and the two buttons
  // (their events bound on `buttonHost`) reach the handlers.
  void bindAssignLists(wxEvtHandler& buttonHost) {
    available_->BindRowClick([this](int row) { OnAvailableClick(row); });
    assigned_->BindRowClick([this](int row) { OnAssignedClick(row); });
    buttonHost.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAssign(); }, assign_->GetId());
    buttonHost.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); }, remove_->GetId());
  }
  // The selected rows of the available list, top down.
  std::vector<long> selectedAvailableRows() const {
    std::vector<long> rows;
    for (long i = available_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
         i = available_->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
      rows.push_back(i);
    }
    return rows;
  }

  CGridList *available_ = nullptr, *assigned_ = nullptr;
  wxButton *assign_ = nullptr, *remove_ = nullptr;
  wxTextCtrl *description_ = nullptr, *result_ = nullptr;
};

}  // namespace vkt::ui
