#include "ui/shell/ap_doc.h"

#include <wx/filename.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/logic/category_kinds.h"
#include "ui/shell/main_frame.h"

namespace vkt::ui {

wxIMPLEMENT_DYNAMIC_CLASS(CAPDoc, wxDocument);
wxIMPLEMENT_DYNAMIC_CLASS(CAPFormView, wxView);

std::wstring CAPDoc::GetProjectName() const {
  std::size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    pos = nodePath_.find(L'\\', pos);
    if (pos == std::wstring::npos) return L"";
    ++pos;
  }
  const std::size_t end = nodePath_.find(L'\\', pos);
  return nodePath_.substr(pos, end == std::wstring::npos ? std::wstring::npos : end - pos);
}

void CAPDoc::Modify(bool modified) {
  wxString title = GetTitle();
  if (!title.empty()) {
    const bool starred = title.EndsWith("*");
    if (modified && !starred) {
      SetTitle(title + "*");
    } else if (!modified && starred) {
      title.Replace("*", "");
      SetTitle(title);
    }
  }
  wxDocument::Modify(modified);
}

bool CAPDoc::OnOpenDocument(const std::wstring& file, const std::wstring& node, int, int) {
  SetFilename(wxString(file), false);
  nodePath_ = node;
  wxDocument::Modify(false);
  return OnLoadDocument(file, node);
}

bool CAPDoc::OnCloseDocument() {
  if (IsModified()) OnCloseModified();
  return wxDocument::OnCloseDocument();
}

bool CAPFormView::OnCreate(wxDocument* doc, long) {
  CMainFrame* main = GetMainFrame();
  if (main == nullptr) return false;
  auto* frame = new CAPMDIFrm(doc, this, main, doc->GetUserReadableName());
  auto* panel = new wxPanel(frame);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  if (auto* ap = dynamic_cast<CAPDoc*>(doc)) {
    sizer->Add(new wxStaticText(panel, wxID_ANY, wxString(ap->GetNodePath())), 0, wxALL, 8);
  }
  panel->SetSizer(sizer);
  SetFrame(frame);
  frame->Show(true);
  return true;
}

bool CAPFormView::OnClose(bool deleteWindow) {
  if (!wxView::OnClose(deleteWindow)) return false;
  Activate(false);
  return true;
}

CAPMDIFrm::CAPMDIFrm(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent, const wxString& title,
                     int minWidth, int minHeight)
    : CAPMDIFrmBase(doc, view, parent, wxID_ANY, title) {
  SetMinSize(wxSize(minWidth, minHeight));
}

CAPDocTemplate::CAPDocTemplate(wxDocManager* manager, const wxString& description, const wxString& filter,
                               wxClassInfo* docClass, wxClassInfo* viewClass, long flags)
    : wxDocTemplate(manager, description, filter, wxEmptyString, "xml", "VKT.Document", "VKT.View", docClass,
                    viewClass, flags) {}

CAPDoc* CAPDocTemplate::OpenResource(const std::wstring& file, const std::wstring& node, int c, int d,
                                     bool visible) {
  wxDocument* created = DoCreateDocument();
  auto* doc = dynamic_cast<CAPDoc*>(created);
  if (doc == nullptr) {
    delete created;
    return nullptr;
  }
  doc->SetDocumentTemplate(this);
  GetDocumentManager()->AddDocument(doc);
  doc->SetCommandProcessor(doc->OnCreateCommandProcessor());
  // The node path is known before the view builds its frame.
  doc->SetNodePath(node);
  doc->SetTitle(wxFileName(wxString(file)).GetName());
  if (!doc->OnCreate(wxString(file), wxDOC_SILENT) || !doc->OnOpenDocument(file, node, c, d)) {
    doc->DeleteAllViews();
    return nullptr;
  }
  doc->SetFilename(wxString(file), true);
  doc->UpdateAllViews();
  if (wxView* view = doc->GetFirstView()) {
    if (wxWindow* frame = view->GetFrame()) frame->Show(visible);
  }
  return doc;
}

bool CAPDocTemplate::CloseDocumentByPath(const std::wstring& path) {
  for (wxDocument* doc : GetDocumentManager()->GetDocumentsVector()) {
    if (doc->GetDocumentTemplate() == this && doc->GetFilename().ToStdWstring() == path) {
      doc->DeleteAllViews();
      return true;
    }
  }
  return false;
}

CAPDocTemplate* CAPDocManager::TemplateOf(int cateType) {
  const wxList& list = GetTemplates();
  if (cateType < 0 || static_cast<std::size_t>(cateType) >= list.GetCount()) return nullptr;
  return dynamic_cast<CAPDocTemplate*>(static_cast<wxDocTemplate*>(list.Item(cateType)->GetData()));
}

CAPDoc* CAPDocManager::OpenResource(const std::wstring& file, const std::wstring& node, int cateType) {
  for (wxDocument* doc : GetDocumentsVector()) {
    if (doc->GetFilename().Lower() == wxString(file).Lower()) {
      if (wxView* v = doc->GetFirstView()) {
        if (auto* frame = dynamic_cast<wxAuiMDIChildFrame*>(v->GetFrame())) frame->Activate();
      }
      return dynamic_cast<CAPDoc*>(doc);
    }
  }
  CAPDocTemplate* t = TemplateOf(cateType);
  if (t == nullptr) return nullptr;
  CAPDoc* doc = t->OpenResource(file, node, 0, 0, true);
  if (doc != nullptr) doc->SetCategoryType(cateType);
  return doc;
}

bool CAPDocManager::CloseDocumentByPath(const std::wstring& path) {
  for (int i = 0; static_cast<std::size_t>(i) < GetTemplates().GetCount(); ++i) {
    if (CAPDocTemplate* t = TemplateOf(i)) {
      if (t->CloseDocumentByPath(path)) return true;
    }
  }
  return false;
}

void CAPDocManager::RegisterTemplates() {
  // The position of a template is the category type of its documents: the
  // generic "VKT" template first, one per kind row (its editor's document and
  // view once the editor has registered, the generic ones until then), and a
  // last generic one.
  auto add = [this](const char* name, const EditorFactory* editor, long flags, const char* filter) {
    new CAPDocTemplate(this, name, filter, editor != nullptr ? editor->docClass : CLASSINFO(CAPDoc),
                       editor != nullptr ? editor->viewClass : CLASSINFO(CAPFormView), flags);
  };
  add("VKT", nullptr, wxTEMPLATE_VISIBLE, "VKT Files (*.xml)|*.xml");
  for (std::uint32_t type = VKT_CATE_FIRST; type <= VKT_CATE_LAST; ++type) {
    const CategoryUi* kind = categoryUiOf(type);
    add(kind != nullptr ? kind->templateName : "VKT", editorFactoryOf(type), wxTEMPLATE_INVISIBLE, "*.xml");
  }
  add("VKT", nullptr, wxTEMPLATE_INVISIBLE, "*.xml");
}

}  // namespace vkt::ui
