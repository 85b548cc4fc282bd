/*
 * Keeps an open theme item editor in step with two outside changes: another theme document saving
 * into its item, and a switch of the solution's active theme. A save arrives through the model's
 * onCustomerSynced callback, which looks up the open document by node path and has its view read
 * its records again. A theme switch arrives through ReloadActiveTheme, which stores the name in
 * activeTheme_. OverridePath turns that name into the path of the matching item, and
 * OverrideOptions reads the record to show from there.
 */
#include "ui/editors/theme/xtheme_view.h"

#include "platform/text.h"
#include "ui/logic/record_list_logic.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/msgbox.h"

namespace vkt::ui {

wxIMPLEMENT_DYNAMIC_CLASS(CXThemeDoc, CAPDoc);
wxIMPLEMENT_DYNAMIC_CLASS(CXThemeFormView, CAPFormView);

namespace {

// The pieces of a node path after "\Solution": group, project, category, item.
std::wstring partOf(const std::wstring& path, std::size_t index) {
  // Index 0 is "Solution" itself, so the group is 1. In \Solution\A\P\theme\X, index 1 starts at
  // offset 10 and gives "A", index 4 gives "X". A path with too few pieces gives an empty string.
  std::size_t start = 0;
  for (std::size_t i = 0; i <= index; ++i) {
    start = path.find(L'\\', start);
    if (start == std::wstring::npos) return {};
    ++start;
  }
  const std::size_t end = path.find(L'\\', start);
  return path.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
}

}  // namespace

CXThemeDoc::CXThemeDoc() : CSourceDoc(SourceDocKind::Theme) {
  model_.onCustomerSynced = [](const std::wstring& itemPath, const std::vector<SourceChange>&) {
    // The open editors of the customer item read what it now holds.
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (manager == nullptr) return;
    for (wxDocument* doc : manager->GetDocumentsVector()) {
      auto* theme = dynamic_cast<CXThemeDoc*>(doc);
      if (theme == nullptr || !plat::equalsNoCase(theme->GetNodePath(), itemPath)) continue;
      if (auto* view = dynamic_cast<CXThemeFormView*>(theme->FirstView())) view->SyncBaseRecord();
    }
  };
}

CAPMDIFrm* CXThemeFormView::MakeFrame(wxDocument* doc, wxAuiMDIParentFrame* parent) {
  return new CXThemeMDIFrm(doc, this, parent, doc->GetUserReadableName());
}

bool CXThemeFormView::SyncBaseRecord() {
  // Answering anything but Yes keeps the unsaved edits and leaves the shown records as they were.
  if (GetDocument()->IsModified() &&
      ShowMessageBox(wxString::Format("%s was changed by another editor.\nReload it and drop your unsaved changes?",
                                      Doc().NodePath()),
                     "Confirm", wxYES_NO | wxICON_QUESTION, GetFrame()) != wxYES) {
    return true;
  }
  OnDeltaListScan();
  GetDocument()->Modify(false);
  return true;
}

std::wstring CXThemeFormView::OverridePath() const {
  const std::wstring& path = Doc().NodePath();
  // With GroupB active, \Solution\GroupA\Proj\theme\Main gives \Solution\GroupB\Proj\theme\Main.
  if (activeTheme_.empty() || plat::equalsNoCase(activeTheme_, L"default") ||
      plat::equalsNoCase(activeTheme_, L"system") || activeTheme_ == partOf(path, 1)) {
    return {};
  }
  return L"\\Solution\\" + activeTheme_ + L"\\" + partOf(path, 2) + L"\\theme\\" + partOf(path, 4);
}

void CXThemeFormView::ReloadActiveTheme() {
  // Emptied first, so that a read which leaves the string untouched ends with no active theme, not
  // with the previous one.
  activeTheme_.clear();
  Solution_GetActiveTheme(Solution_rootNode(GetSolutionHandle()), activeTheme_);
  if (const std::wstring shown = ShownId(); !shown.empty()) OnDeltaListSelChange(shown);
}

bool CXThemeFormView::OverrideOptions(const std::wstring& id, std::optional<Side> side,
                                      std::vector<std::wstring>& options, SourceDocRecord* record) {
  const std::wstring path = OverridePath();
  if (path.empty()) return false;
  // Base records take an override only on the LIST_ACTIVE tab. Delta records take it on any tab,
  // and an ID without a side takes none.
  if (side == Side::Base && GetTabs()->GetSelection() != LIST_ACTIVE) return false;
  if (side != Side::Base && side != Side::Delta) return false;
  SourceDocRecord other;
  CXResBase* root = Solution_rootNode(GetSolutionHandle());
  _VKT_FILE_CONTEXT context{};
  // options is filled even when the caller passes no record, because that pointer is tested last.
  // The result is true even if the theme's item has no such record: it tells that an override
  // applies, not that one was found.
  if (VKT_SUCCEEDED(Project_getContext(root, context, path)) &&
      CSourceRecordDoc::GetModelRecord(root, path, id, other, options) && record != nullptr) {
    *record = other;
  }
  return true;
}

}  // namespace vkt::ui
