// The document framework every editor plugs into: the base document CAPDoc
// (node path and category type of the resource it edits), the template of a
// category, the document manager that creates new resources through the
// category's new-resource dialog, opens the editor of a model node and closes
// the editor of a file, and the bases of the editor frames (tabs of the main
// frame) and views, which give every editor the same keys, Cut/Copy/Paste,
// the "::" caption and the Find entry.
#pragma once

#include <functional>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

#include "ui/logic/doc_rules.h"
#include "ui/logic/sent_changes.h"
#include "ui/shell/find_scope.h"

namespace vkt::ui {

class CAPNewResDlg;
struct EditorFind;
class CMainFrame;

class CAPDoc : public wxDocument {
 public:
  CAPDoc() = default;

  const std::wstring& GetNodePath() const { return nodePath_; }
  void SetNodePath(const std::wstring& path) { nodePath_ = path; }
  int GetCategoryType() const { return cateType_; }
  void SetCategoryType(int type) { cateType_ = type; }
  // The node path's part after its third "\" (the project); empty when short.
  std::wstring GetProjectName() const { return ProjectNameOfNodePath(nodePath_); }

  // Keeps the title's "*" in step with the modified flag.
  void Modify(bool modified) override;
  // The full path (false when it is 260 characters or longer or cannot be
  // made full); the title becomes the file name with its extension. Never
  // adds to a recent list.
  bool SetPathName(const std::wstring& path);
  // Saves to the path name, or through a file chooser without one. False
  // when the save failed (a box then names the file and the model's why).
  bool DoFileSave();
  // The document's own save (Ctrl+S, the save question, Save All): false,
  // after a box that names the file and what the model said, when it failed.
  bool SaveReporting(const wxString& path);
  // Every save of the document: OnSaveDocument, noting what a failed one
  // leaves of the document's edits in its model node, so that declining
  // them afterwards takes them back (DropUnsavedChanges).
  bool SaveToModel(const wxString& path);
  // An edit that writes into the document's model node at once (an editor
  // that edits the model as the user edits), noted so that declining the
  // document's edits takes it back; whether it changed anything, as `edit`
  // answers.
  bool EditModel(const std::function<bool()>& edit);
  bool Save() override { return DoFileSave(); }
  // A resource just created by its new-resource dialog: path and node path
  // set, the new-item notice sent to the workspace (handled before this
  // returns). Category documents call the base first, then read their item.
  virtual bool OnNewDocument(const std::wstring& file, const std::wstring& node, int c, int d);
  // An existing resource: path, node path, modified flag cleared, then
  // OnLoadDocument (category documents read their records there).
  virtual bool OnOpenDocument(const std::wstring& file, const std::wstring& node, int c, int d);
  virtual bool OnLoadDocument(const std::wstring& file, const std::wstring& node) { return true; }
  // Opens the new file for reading; clears the modified flag when it could.
  // True in every case.
  virtual bool OnOpenNewDocument(const std::wstring& file);
  // Category documents that change the model as the user edits undo their
  // unsaved model changes here; false when they cannot (the changes stay in
  // the model, and the close names the file in the message pane).
  virtual bool OnCloseModified() { return true; }
  bool OnCloseDocument() override;
  // The save question of a modified document: Yes saves, No discards (the
  // model changes are undone), Cancel keeps it open.
  bool OnSaveModified() override;
  // The question alone: Yes saves now (Saved; also the answer of a document
  // with nothing to save), No answers Drop and drops nothing yet, Cancel or
  // a save that failed answers Cancel.
  enum class SaveAnswer { Saved, Drop, Cancel };
  SaveAnswer AskToSave();
  // The unsaved changes go: the model's are undone (OnCloseModified, and
  // what a failed save left in the node is taken back) and the flag is
  // cleared.
  void DropUnsavedChanges();
  // The generic document has no file format of its own.
  bool OnOpenDocument(const wxString&) override { return true; }
  bool OnSaveDocument(const wxString&) override { return true; }
  bool OnNewDocument() override { return true; }

  // Tells the views that the title changed (the frame caption follows).
  void NotifyTitleChanged();

 protected:
  std::wstring nodePath_;
  int cateType_ = 0;  // the generic document's type: 0 until a manager opens it

 private:
  // The model's side of declining the unsaved changes.
  void declineModelChanges();

  SentChanges sent_;

  wxDECLARE_DYNAMIC_CLASS(CAPDoc);
};

// What the failed saves noted in `sent` left in the model is declined; the
// message pane names each file whose declined changes stay there, and each
// of `kept` (files whose changes stay anyway). For the dialogs that save
// their own document to the model at OK and drop it at Cancel.
void DeclineSentChanges(SentChanges& sent, std::vector<std::wstring> kept = {});

// A document class that only fixes the kind of its base's document: NAME,
// over BASE, made with BASE(KIND).
#define VKT_KIND_DOC_CLASS(NAME, BASE, KIND) \
  class NAME : public BASE {                 \
   public:                                   \
    NAME() : BASE(KIND) {}                   \
                                             \
   private:                                  \
    wxDECLARE_DYNAMIC_CLASS(NAME);           \
  }

class CAPFormView : public wxView {
 public:
  CAPFormView();
  bool OnCreate(wxDocument* doc, long flags) override;
  void OnDraw(wxDC*) override {}
  bool OnClose(bool deleteWindow) override;
  void OnChangeFilename() override;
  // The editors' one Find: walks the scope the view names (FindScopeNow)
  // from its selection; without one the kind's row says what happens (from
  // the top, a box that asks for a start point, or nothing found). A hit is
  // selected, scrolled into view and its details shown; a search that runs
  // out leaves the selection and says so, unless the kind's row says its
  // Find ends without a word. A search that ran out runs out again from
  // there. 1 when a search ran; 0 when the view has nothing to search (the
  // generic view).
  virtual int Find(const wxString& keyword, bool matchCase, bool wholeWord, bool down);
  // The text Ctrl+F hands to a new Find dialog (a focused editor's
  // selection, say); false: the dialog opens empty.
  virtual bool FindDialogText(wxString&) const { return false; }
  // Hooks the shell calls on every open editor: the active theme changed, an
  // engine vendor was renamed. Empty in the base.
  virtual void ReloadActiveTheme() {}
  // The editor of a node its project cannot change (a customer project's
  // item of a kind without customize files): `line` says where to change
  // it, and nothing of the editor takes an edit. Empty in the base.
  virtual void ShowReadOnly(const std::wstring& line) {}
  virtual void RenameVendor(const std::wstring& oldName, const std::wstring& newName) {}
  // Before every save of the document: the cell or field still open is
  // taken into the document, as leaving it would take it. The base ends the
  // open cell edits of the view's grids; a view with a field of its own
  // that takes its text on leaving adds it.
  virtual void CommitOpenEdit();

  // The shared editor keys, for the key of a child window of the view
  // (system virtual key code); the key is never consumed here.
  void PreTranslateKey(int virtualKey, bool ctrl, bool alt);
  // The view's document saves itself (Ctrl+S); a failed save says why.
  void SaveDocument();
  // Asked before the view deletes the base records `ids` of the item at
  // `itemPath` (`list`: a theme record's theme; empty for the other kinds),
  // before anything changes: false, with the model's reason as its line in
  // the message pane and in a "Warning" box, when a customer project
  // customizes one of them; true when they may go.
  bool MayDeleteBaseRecords(const std::wstring& itemPath, const std::wstring& list,
                            const std::vector<std::wstring>& ids);
  // The same before the view changes the ID of the base record `id`.
  bool MayRenameBaseRecord(const std::wstring& itemPath, const std::wstring& list, const std::wstring& id);
  // Editor views end their OnCreate with it: the frame becomes the view's,
  // gets the shared editor keys and is shown. With `panel`, `layout` runs on
  // every size change of the panel.
  void ShowInFrame(wxWindow* frame, wxWindow* panel = nullptr, std::function<void()> layout = {});

 protected:
  // Cut, Copy, Paste, Undo and Redo of the focused edit; Copy of a focused
  // tree copies its selected item's text.
  void OnEditCommand(wxCommandEvent& event);
  // What Find searches now (the list, grid, tree or code page that had the
  // user's attention); null: nothing.
  virtual std::unique_ptr<CFindScope> FindScopeNow() { return nullptr; }

 private:
  void OnCharHook(wxKeyEvent& event);
  // How the document's kind finds (the kind row's; the defaults without one).
  EditorFind FindRules() const;
  // MayDeleteBaseRecords and MayRenameBaseRecord: `refused` asks the model
  // (true when it refuses, with its error line).
  bool mayChangeBaseRecords(const std::function<bool()>& refused);

  wxDECLARE_DYNAMIC_CLASS(CAPFormView);
};

// A record editor's view over its document `Document`, which keeps the
// editor's model (Model()).
template <class Document>
class CAPFormViewOf : public CAPFormView {
 public:
  Document* GetDocument() const { return dynamic_cast<Document*>(wxView::GetDocument()); }
  auto& Doc() const { return GetDocument()->Model(); }
};

using CAPMDIFrmBase = wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame>;
class CAPMDIFrm : public CAPMDIFrmBase {
 public:
  CAPMDIFrm(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent, const wxString& title,
            int minWidth = 500, int minHeight = 475);
  // The caption: the node path in the "::" form, "*" while modified.
  virtual void OnUpdateFrameTitle(bool addToTitle);
  // Hands the search to the active view; 0 without one.
  virtual int Find(const wxString& keyword, bool matchCase, bool wholeWord, bool down);
  ~CAPMDIFrm() override;
  // The least size the editor's placement is written for. (The tab's own
  // minimum does not keep it: the tabbed frame drops it.)
  wxSize GetLeastSize() const { return least_; }
  // The main frame's caption: the active editor's, "VKT" without one.
  static void ShowActiveEditorCaption(CMainFrame* main);

 private:
  // The caption of the frame, and of the main frame when this tab is (or,
  // with `activated`, has just become) the active one.
  void showCaption(bool activated);

  wxSize least_;
};

// An editor's frame: the editors' frames differ only in their least size.
template <int MinWidth, int MinHeight>
class CAPMDIFrmOf : public CAPMDIFrm {
 public:
  CAPMDIFrmOf(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent, const wxString& title)
      : CAPMDIFrm(doc, view, parent, title, MinWidth, MinHeight) {}
};

class CAPDocTemplate : public wxDocTemplate {
 public:
  CAPDocTemplate(wxDocManager* manager, const wxString& description, const wxString& filter,
                 wxClassInfo* docClass, wxClassInfo* viewClass, long flags);
  CAPDoc* OpenResource(const std::wstring& file, const std::wstring& node, int c, int d, bool visible);
  CAPDoc* NewResource(const std::wstring& file, const std::wstring& node, int c, int d, bool visible);
  void SetClasses(wxClassInfo* docClass, wxClassInfo* viewClass);
  // The category type the template serves (its position); a document that
  // sets no type of its own gets it.
  int GetCategoryType() const { return cateType_; }
  void SetCategoryType(int type) { cateType_ = type; }

 private:
  int cateType_ = 0;
  CAPDoc* CreateDocAndFrame(const std::wstring& file, const std::wstring& node, bool visible);
};

// The request to open the editor of a node.
struct APOpenRes {
  std::wstring file;  // may begin with a double quote
  std::wstring node;
  int cateType = 0;
  int argA = 0;  // the template's fourth argument
  int argB = 0;  // the template's third argument
};

class CAPDocManager : public wxDocManager {
 public:
  CAPDocManager();
  ~CAPDocManager() override;
  // The template that serves category type `t` (its position in the list).
  CAPDocTemplate* TemplateOf(int cateType);
  // File > New: the category chooser (the delta offer when the global
  // project has a delta file), then NewResource of the chosen type.
  void OnFileNew(wxCommandEvent& event);
  void OnFileNew();
  // 1 when the type's dialog was confirmed, else 0.
  int NewResource(int cateType);
  // Opens the editor of a node; an open document of the same file (case
  // ignored) is only activated. Null when nothing was opened.
  CAPDoc* OpenResource(const APOpenRes& request);
  CAPDoc* OpenResource(const std::wstring& file, const std::wstring& node, int cateType);
  // Closes every editor whose file is `path` exactly. A modified one is
  // asked about first unless `discard` (the caller deletes the item): then
  // its changes are dropped without a question. True when one was closed
  // and none was kept open by a Cancel.
  bool CloseDocumentByPath(const std::wstring& path, bool discard = false);
  // The one close of every open document (the studio's close, Open and
  // Close Solution, Close All Documents): every modified document is asked
  // first, Yes saving it at once; only when none answered Cancel (or failed
  // to save) are they all closed, the changes of those answered No dropped
  // then. False: nothing was closed and no edit was dropped. Without
  // `mayCancel` (the session ends) a Cancel counts as No.
  bool CloseAllDocumentsAsking(bool mayCancel = true);
  // Registers the sixteen templates by category type (the kind rows of
  // ui/logic/category_kinds.h), after RegisterEditors().
  void RegisterTemplates();
  // The new-resource dialog of a type, made on first use; null without one.
  CAPNewResDlg* GetNewResourceDialog(int cateType);
  void DropNewResourceDialog(int cateType);
  // Runs the shell's hooks on every open editor view.
  void ReloadActiveThemeInEditors();
  // Only the editors of `cateType` when it is not -1 (an IME vendor's rename
  // must not reach a handwriting editor that shows a vendor of that name).
  void RenameVendorInEditors(const std::wstring& oldName, const std::wstring& newName, int cateType = -1);

 private:
  struct DialogCloser {
    void operator()(CAPNewResDlg* dlg) const;
  };
  std::array<std::unique_ptr<CAPNewResDlg, DialogCloser>, kNewResSlotCount> newRes_;
};

// The message the toolkit's document framework shows when a document or its
// frame cannot be made, and when no template serves an open request.
inline constexpr const char* kFailedToCreateDoc = "Failed to create empty document.";
inline constexpr const char* kFailedToOpenDoc = "Failed to open document.";

}  // namespace vkt::ui
