// The document framework every editor plugs into: the base document CAPDoc
// (node path and category type of the resource it edits), the template of a
// category, the document manager that opens the editor of a model node, and
// the generic child frame and view (tabs of the main frame).
#pragma once

#include <string>

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

namespace vkt::ui {

// What a category editor registers for its kind (setEditorFactory,
// ui/logic/category_kinds.h): the document and view classes its template
// creates.
struct EditorFactory {
  wxClassInfo* docClass;
  wxClassInfo* viewClass;
};

class CAPDoc : public wxDocument {
 public:
  CAPDoc() = default;

  const std::wstring& GetNodePath() const { return nodePath_; }
  void SetNodePath(const std::wstring& path) { nodePath_ = path; }
  int GetCategoryType() const { return cateType_; }
  void SetCategoryType(int type) { cateType_ = type; }
  // The node path's part after its third "\" (the project); empty when short.
  std::wstring GetProjectName() const;

  // Keeps the title's "*" in step with the modified flag.
  void Modify(bool modified) override;
  // An existing resource: path, node path, modified flag cleared, then
  // OnLoadDocument (category documents read their records there).
  virtual bool OnOpenDocument(const std::wstring& file, const std::wstring& node, int c, int d);
  virtual bool OnLoadDocument(const std::wstring& file, const std::wstring& node) { return true; }
  // Category documents undo their unsaved model changes here.
  virtual void OnCloseModified() {}
  bool OnCloseDocument() override;
  // The generic document has no file format of its own.
  bool OnOpenDocument(const wxString&) override { return true; }
  bool OnSaveDocument(const wxString&) override { return true; }

 protected:
  std::wstring nodePath_;
  int cateType_ = 0;

 private:
  wxDECLARE_DYNAMIC_CLASS(CAPDoc);
};

class CAPFormView : public wxView {
 public:
  bool OnCreate(wxDocument* doc, long flags) override;
  void OnDraw(wxDC*) override {}
  bool OnClose(bool deleteWindow) override;
  // Searches the view's lists; the generic view finds nothing.
  virtual int Find(const wxString& keyword, bool matchCase, bool wholeWord, bool down) { return 0; }

 private:
  wxDECLARE_DYNAMIC_CLASS(CAPFormView);
};

using CAPMDIFrmBase = wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame>;
class CAPMDIFrm : public CAPMDIFrmBase {
 public:
  CAPMDIFrm(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent, const wxString& title,
            int minWidth = 500, int minHeight = 475);
};

class CAPDocTemplate : public wxDocTemplate {
 public:
  CAPDocTemplate(wxDocManager* manager, const wxString& description, const wxString& filter,
                 wxClassInfo* docClass, wxClassInfo* viewClass, long flags);
  CAPDoc* OpenResource(const std::wstring& file, const std::wstring& node, int c, int d, bool visible);
  bool CloseDocumentByPath(const std::wstring& path);
};

class CAPDocManager : public wxDocManager {
 public:
  CAPDocManager() : wxDocManager(0, true) {}
  // The template that serves category type `t` (its position in the list).
  CAPDocTemplate* TemplateOf(int cateType);
  // Opens the editor of a node; an open document of the same file (case
  // ignored) is only activated. Null when nothing was opened.
  CAPDoc* OpenResource(const std::wstring& file, const std::wstring& node, int cateType);
  bool CloseDocumentByPath(const std::wstring& path);
  // Registers the sixteen templates by category type (the kind rows of
  // ui/logic/category_kinds.h), after the editors have filled their slots.
  void RegisterTemplates();
};

}  // namespace vkt::ui
