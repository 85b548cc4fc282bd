// What an editor's Find searches: the one walk behind every editor's answer
// to the Find dialog. A view hands CAPFormView::Find the scope of the moment
// (its current list, grid, tree or code page); the base walks it and, where
// the kind's row says so, says when nothing is left.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

#include "ui/logic/find_rules.h"

namespace vkt::ui {

class CDeltaTreeList;

class CFindScope {
 public:
  virtual ~CFindScope() = default;
  // Where the search starts: the selected row (a text position), -1 with none.
  virtual int Current() const = 0;
  // The first hit after `from` (before it searching up); from -1 the first
  // (last) one. -1 when none is left.
  virtual int Next(int from, const FindQuery& query) = 0;
  // Selects the hit, scrolls it into view and shows its details.
  virtual void Show(int hit) = 0;
};

// Rows, each found by any of its texts.
class CRowsFindScope : public CFindScope {
 public:
  CRowsFindScope(std::vector<std::vector<std::wstring>> rows, int current, std::function<void(int row)> show)
      : rows_(std::move(rows)), current_(current), show_(std::move(show)) {}
  int Current() const override { return current_; }
  int Next(int from, const FindQuery& query) override;
  void Show(int hit) override { show_(hit); }

 private:
  std::vector<std::vector<std::wstring>> rows_;
  int current_;
  std::function<void(int row)> show_;
};

// The records of a record list in tree order (folders are walked over, not
// found), each found by its name and the texts of its `columns`. Show opens
// the record's folders, selects it, scrolls to it and hands its name to
// `show` (the view's details).
std::unique_ptr<CFindScope> DeltaListFindScope(CDeltaTreeList* list, std::function<void(const wxString& name)> show,
                                               const std::vector<unsigned>& columns = {});

}  // namespace vkt::ui
