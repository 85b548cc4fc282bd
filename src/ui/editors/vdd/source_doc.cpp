/*
 * Carries one record document between the solution tree and its editor. Loading fills the model
 * from the node, saving first pulls the shown text out of the view into the model and then writes
 * the model back, and closing drops the copies and records it holds. The single build goes through
 * a save of its own first and stops when that fails.
 */
#include "ui/editors/vdd/source_doc.h"

#include "libcommon/vkt_ini.h"
#include "ui/editors/vdd/source_form_view.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/workers.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/ms_frame.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/progress_window.h"

namespace vkt::ui {

wxIMPLEMENT_DYNAMIC_CLASS(CXVDDDoc, CAPDoc);

namespace {
CXResBase* docRootNode() { return Solution_rootNode(GetSolutionHandle()); }
}  // namespace

CSourceDoc::CSourceDoc(SourceDocKind kind) : model_(kind) { SetCategoryType(VKT_CATE_VDD); }

CSourceFormView* CSourceDoc::FirstView() const {
  for (wxView* view : GetViewsVector()) {
    if (auto* v = dynamic_cast<CSourceFormView*>(view)) return v;
  }
  return nullptr;
}

bool CSourceDoc::OnLoadDocument(const std::wstring&, const std::wstring& node) {
  // The view waits for this path: its OnUpdate builds the lists only once the model's node path is
  // non-empty.
  model_.SetNodePath(node);
  model_.ReadModes();
  return model_.LoadRecords(docRootNode());
}

bool CSourceDoc::OnNewDocument(const std::wstring& file, const std::wstring& node, int c, int d) {
  CAPDoc::OnNewDocument(file, node, c, d);
  // The new-resource road closes the new editor again; the workspace opens
  // the item afterwards.
  return false;
}

bool CSourceDoc::OnSaveDocument(const wxString&) {
  CSourceFormView* view = FirstView();
  // The commit has to precede Save, which writes the model and knows nothing of the editor's text.
  // A failed save returns early, so the modified flag and the list marks stay.
  if (view != nullptr) view->CommitSourceText();
  std::wstring error;
  if (!model_.Save(docRootNode(), &error)) {
    if (!error.empty()) ShowMessageBox(error, "Warning", wxOK | wxICON_WARNING, view ? view->GetFrame() : nullptr);
    return false;
  }
  Modify(false);
  if (view != nullptr) view->ClearModifiedMarks();
  return true;
}

bool CSourceDoc::OnCloseDocument() {
  // Closed without a save that took them: the copies made for it go.
  model_.TakeBackMadeCopies();
  model_.ClearRecords();
  return CAPDoc::OnCloseDocument();
}

bool CSourceDoc::BuildOne(const std::wstring& id) {
  CSourceFormView* view = FirstView();
  wxWindow* parent = view != nullptr ? view->GetFrame() : nullptr;
  if (!SaveToModel(wxString())) {
    ShowMessageBox("The document could not be saved, so the record is not built.", "Warning",
                   wxOK | wxICON_WARNING, parent);
    return false;
  }
  const BuildOneTexts& texts = BuildOneTextsOf(model_.Kind());
  _VKT_BUILD_CONTEXT context;
  FillBuildOneContext(context, readVktIni(L"CATAGORY_CUS_NAME", L"VDF_NAME", 260), id);
  ProgressParam param;
  param.title = texts.title;
  param.hideCancel = true;
  param.spin = true;
  param.message = GetMessageWnd();
  const SourceDocKind kind = model_.Kind();
  // The worker gets copies of kind and context, so it needs neither the model nor the view.
  CProgressWindow win(nullptr, param, [kind, context](ProgressThreadParam* p) {
    return BuildOneWorker(p, kind, context);
  });
  return win.ShowModal() == 0;
}

}  // namespace vkt::ui
