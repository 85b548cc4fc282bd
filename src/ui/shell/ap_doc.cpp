/*
 * Ties the wxWidgets document and view classes to the editors of a solution's nodes. The manager
 * finds an open document or picks a template by category type; the template creates the document,
 * its view and its tab, and then loads the file or announces the new item. What a document sends
 * to the model goes through its sent_ record, so closing without saving can decline it. Key and
 * menu commands reach the view, which acts on the document or on the control with the focus. A
 * title change runs from the document through its views to the tab and the main caption.
 */
#include "ui/shell/ap_doc.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/filedlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textentry.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include "client/client.h"
#include "platform/text.h"
#include "ui/controls/grid_list.h"
#include "ui/logic/category_kinds.h"
#include "ui/logic/commands.h"
#include "ui/logic/message_text.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ui_callback.h"
#include "ui/logic/ui_client.h"
#include "ui/shell/choosers.h"
#include "ui/shell/editor_registry.h"
#include "ui/shell/events.h"
#include "ui/shell/find_scope.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/ms_frame.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/new_res_dlg.h"
#include "ui/shell/text_undo.h"
#include "ui/shell/ws_frame.h"
#include "ui/shell/ws_tree.h"

namespace vkt::ui {

// The run-time class information lets a template create documents and views from a CLASSINFO
// pointer, which takes a default constructor.
wxIMPLEMENT_DYNAMIC_CLASS(CAPDoc, wxDocument);
wxIMPLEMENT_DYNAMIC_CLASS(CAPFormView, wxView);

// ---- CAPDoc -------------------------------------------------------------------------

void CAPDoc::NotifyTitleChanged() {
  for (wxView* view : GetViewsVector()) view->OnChangeFilename();
}

// Keeps the mark in the title and the modified flag in step. `changed` is worked out before the
// flag is overwritten, as IsModified would report the new state afterwards. The views are told
// only if title or flag really changed, so repeated calls with the same value, as while typing,
// redraw nothing.
void CAPDoc::Modify(bool modified) {
  const wxString title = GetTitle();
  const wxString marked = wxString(TitleWithModifiedMark(title.ToStdWstring(), modified));
  const bool changed = marked != title || modified != IsModified();
  if (marked != title) SetTitle(marked);
  m_documentModified = modified;
  if (changed) NotifyTitleChanged();
}

// Makes the path absolute and tidy and derives the title from it: with the working directory /w,
// "a/../b.xml" becomes "/w/b.xml". A path of 260 or more UTF-16 units is refused, 259 still
// passes, and an empty one is refused too. All refusals come before the first change, so the
// document then stays as it was.
bool CAPDoc::SetPathName(const std::wstring& path) {
  if (plat::utf16Length(path) >= 260) return false;
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(std::filesystem::path(plat::toUtf8(path)), ec);
  if (ec || path.empty()) return false;
  const std::wstring fullPath = plat::fromUtf8(full.lexically_normal().string());
  // False holds back the notice to the views; they are told once below, when the title fits the
  // new name as well.
  SetFilename(wxString(fullPath), false);
  SetDocumentSaved(true);
  const std::wstring title = DocumentTitleOf(fullPath);
  if (!title.empty()) SetTitle(wxString(TitleWithModifiedMark(title, IsModified())));
  NotifyTitleChanged();
  return true;
}

// Asks for a name only if the document has none. A cancelled question or a refused save returns
// false with the modified mark still on, which AskToSave turns into a cancel.
bool CAPDoc::DoFileSave() {
  wxString path = GetFilename();
  if (path.empty()) {
    path = ChooseFile(GetDocumentWindow(), "Save As", "*.xml", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (path.empty()) return false;
  }
  if (!SaveReporting(path)) return false;
  Modify(false);
  return true;
}

// Open cell editors are committed first, as their text has not reached the document yet and would
// be missing from the save.
bool CAPDoc::SaveReporting(const wxString& path) {
  for (wxView* view : GetViewsVector()) {
    if (auto* form = dynamic_cast<CAPFormView*>(view)) form->CommitOpenEdit();
  }
  // Must exist before the save starts, since it collects what the model reports in the meantime.
  ModelErrorCapture capture;
  if (SaveToModel(path)) {
    // What the model said of a save that succeeded (a file it kept because
    // another record names it) goes to the message pane.
    if (CMSFrame* pane = GetMessageWnd(); pane != nullptr && !capture.PaneLines().empty())
      pane->AppendText(capture.PaneLines(), true);
    return true;
  }
  // A customer node's editor names the node: its file may be the base
  // project's, which the save did not touch.
  const wxString file = path.empty() ? GetFilename() : path;
  const std::wstring name =
      SavedDocumentName(file.ToStdWstring(), nodePath_, static_cast<std::uint32_t>(GetCategoryType()));
  // The refusal stays in the message pane after the box is gone, as a
  // refused rename or delete does.
  if (CMSFrame* pane = GetMessageWnd()) pane->AppendText(paneLinesOf(SaveFailedText(name, capture.Lines())), true);
  ShowMessageBox(SaveFailedText(name, capture.Lines()), "Error", wxOK | wxICON_ERROR, GetDocumentWindow());
  return false;
}

bool CAPDoc::SaveToModel(const wxString& path) {
  // A document without changes sends nothing.
  if (!IsModified()) return OnSaveDocument(path);
  return sent_.Save(GetSolutionHandle(), nodePath_, [&] { return OnSaveDocument(path); });
}

// Runs an edit under the same record that saving and declining use. A change sent around it would
// be unknown to declineModelChanges when the document closes unsaved.
bool CAPDoc::EditModel(const std::function<bool()>& edit) { return sent_.Send(GetSolutionHandle(), nodePath_, edit); }

// Gives the document its names and tells the workspace about the new item. The braces zero the
// notice, and the texts are copied into fields of fixed size. The workspace gets the address of a
// local, which is valid only during the call. Without a workspace window the notice is skipped and
// the result is still true.
bool CAPDoc::OnNewDocument(const std::wstring& file, const std::wstring& node, int, int) {
  SetFilename(wxString(file), false);
  nodePath_ = node;
  APNewItemNotice notice{};
  notice.level = 5;
  notice.cateType = static_cast<std::uint32_t>(cateType_);
  plat::copyToField(notice.nodePath, 260, node);
  plat::copyToField(notice.filePath, 1024, file);
  if (CWSFrame* ws = GetWorkspaceWnd()) ws->OnAPNotify(2, &notice);
  return true;
}

// Name, node path and a cleared mark are in place before the load, so OnLoadDocument can rely on
// them. Its result decides the outcome.
bool CAPDoc::OnOpenDocument(const std::wstring& file, const std::wstring& node, int, int) {
  SetFilename(wxString(file), false);
  nodePath_ = node;
  Modify(false);
  return OnLoadDocument(file, node);
}

bool CAPDoc::OnOpenNewDocument(const std::wstring& file) {
  std::ifstream in(std::filesystem::path(plat::toUtf8(file)), std::ios::binary);
  if (!in) {
    ShowMessageBox("Sorry, could not open this file.", wxEmptyString, wxOK | wxICON_ERROR);
  } else {
    Modify(false);
  }
  return true;
}

// Declining comes before the base class closes the document, because it still needs the file name,
// the node path and the sent_ record.
bool CAPDoc::OnCloseDocument() {
  if (IsModified()) declineModelChanges();
  return wxDocument::OnCloseDocument();
}

// When OnCloseModified returns false, the document's own file joins the list of files reported as
// kept.
void CAPDoc::declineModelChanges() {
  std::vector<std::wstring> kept;
  if (!OnCloseModified()) kept.push_back(GetFilename().ToStdWstring());
  DeclineSentChanges(sent_, std::move(kept));
}

// Joins the caller's files with those the decline returns and writes one pane line for each.
// Sorting comes first because unique drops only neighbouring duplicates: b, a, b becomes a, b, b
// and then a, b. Without a message pane the decline still takes place and only the lines are lost.
void DeclineSentChanges(SentChanges& sent, std::vector<std::wstring> kept) {
  for (std::wstring& file : sent.Decline(GetSolutionHandle())) kept.push_back(std::move(file));
  std::sort(kept.begin(), kept.end());
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  CMSFrame* pane = GetMessageWnd();
  for (const std::wstring& file : kept)
    if (pane != nullptr) pane->AppendText(DeclinedEditKeptText(file), true);
}

// False keeps the document open. Unlike AskToSave, this carries out the answer No at once by
// dropping the changes.
bool CAPDoc::OnSaveModified() {
  switch (AskToSave()) {
    case SaveAnswer::Saved:
      return true;
    case SaveAnswer::Drop:
      DropUnsavedChanges();
      return true;
    case SaveAnswer::Cancel:
      break;
  }
  return false;
}

// Only asks, and saves on Yes; No is reported but not acted on, so CloseAllDocumentsAsking can
// question every document before it drops anything. An unmodified document counts as saved without
// a question. A save that fails counts as Cancel, so the changes are not lost with the closing.
CAPDoc::SaveAnswer CAPDoc::AskToSave() {
  if (!IsModified()) return SaveAnswer::Saved;
  const wxString name(TitleWithModifiedMark(GetTitle().ToStdWstring(), false));
  switch (ShowMessageBox(wxString::Format("Do you want to save changes to %s?", name), wxEmptyString,
                         wxYES_NO | wxCANCEL | wxICON_QUESTION, GetDocumentWindow())) {
    case wxYES:
      return DoFileSave() ? SaveAnswer::Saved : SaveAnswer::Cancel;
    case wxNO:
      return SaveAnswer::Drop;
    default:
      return SaveAnswer::Cancel;
  }
}

// Clearing the mark after the decline keeps a following close from asking about the same changes
// or declining them again.
void CAPDoc::DropUnsavedChanges() {
  if (!IsModified()) return;
  declineModelChanges();
  Modify(false);
}

// ---- CAPFormView ------------------------------------------------------------------------

CAPFormView::CAPFormView() {
  Bind(wxEVT_MENU, &CAPFormView::OnEditCommand, this, ID_EDIT_CUT);
  Bind(wxEVT_MENU, &CAPFormView::OnEditCommand, this, ID_EDIT_COPY);
  Bind(wxEVT_MENU, &CAPFormView::OnEditCommand, this, ID_EDIT_PASTE);
  Bind(wxEVT_MENU, &CAPFormView::OnEditCommand, this, ID_EDIT_UNDO);
  Bind(wxEVT_MENU, &CAPFormView::OnEditCommand, this, ID_EDIT_REDO);
  // The main window's Ctrl+S (the focus outside the editor) saves the
  // active editor's document, as the editor's own key does.
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { SaveDocument(); }, ID_FILE_SAVE);
}

// The empty path stands for the document's own file, which SaveReporting then names if the save is
// refused. Documents of other classes are saved directly, without the report; without a document
// nothing happens.
void CAPFormView::SaveDocument() {
  if (auto* doc = dynamic_cast<CAPDoc*>(GetDocument())) {
    doc->SaveReporting(wxEmptyString);
  } else if (wxDocument* other = GetDocument()) {
    other->OnSaveDocument(wxEmptyString);
  }
}

// The model's check is passed as a function so that it runs inside the error capture of
// mayChangeBaseRecords. True means the caller may go ahead with the deletion.
bool CAPFormView::MayDeleteBaseRecords(const std::wstring& itemPath, const std::wstring& list,
                                       const std::vector<std::wstring>& ids) {
  return mayChangeBaseRecords(
      [&] { return VKT_FAILED(Item_checkRecordDelete(Solution_rootNode(GetSolutionHandle()), itemPath, list, ids)); });
}

// Works as the delete check does, for the one record to be renamed.
bool CAPFormView::MayRenameBaseRecord(const std::wstring& itemPath, const std::wstring& list, const std::wstring& id) {
  return mayChangeBaseRecords(
      [&] { return VKT_FAILED(Item_checkRecordRename(Solution_rootNode(GetSolutionHandle()), itemPath, list, id)); });
}

// Runs the check and, if it refuses, shows the model's reasons in the pane and in a box. The inner
// block ends the capture before any window opens, so the texts are copied out of it first. Line
// ends at the tail are cut off for the box only.
bool CAPFormView::mayChangeBaseRecords(const std::function<bool()>& refused) {
  std::wstring why, paneLines;
  {
    ModelErrorCapture capture;
    if (!refused()) return true;
    why = capture.Lines();
    paneLines = capture.PaneLines();
  }
  if (CMSFrame* pane = GetMessageWnd(); pane != nullptr && !paneLines.empty()) pane->AppendText(paneLines, true);
  while (!why.empty() && why.back() == L'\n') why.pop_back();
  ShowMessageBox(why, "Warning", wxOK | wxICON_WARNING, GetFrame());
  return false;
}

// Collects the grids that are being edited first and commits them afterwards. A commit can add or
// remove child windows, which would disturb a walk still going through the same lists. The walk is
// a std::function because it calls itself.
void CAPFormView::CommitOpenEdit() {
  wxWindow* frame = GetFrame();
  if (frame == nullptr) return;
  std::vector<CGridList*> grids;
  std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
    if (auto* grid = dynamic_cast<CGridList*>(w); grid != nullptr && grid->IsEditing()) grids.push_back(grid);
    for (wxWindow* child : w->GetChildren()) walk(child);
  };
  walk(frame);
  for (CGridList* grid : grids) grid->CommitEdit();
}

// Returns 0 only when there is no scope to search; 1 means the request was dealt with, even
// without a hit. A negative `current` stands for no selected record, and the category's rules
// decide what happens then: ask for a start point, run out at once, or search anyway.
int CAPFormView::Find(const wxString& keyword, bool matchCase, bool wholeWord, bool down) {
  std::unique_ptr<CFindScope> scope = FindScopeNow();
  if (!scope) return 0;
  const FindQuery query{keyword.ToStdWstring(), matchCase, wholeWord, down};
  const int current = scope->Current();
  const EditorFind rules = FindRules();
  if (current < 0 && rules.fromNothing == FindFromNothing::AskStartPoint) {
    ShowMessageBox("Please select an item as a start point!", "Warning", wxOK | wxICON_WARNING, GetFrame());
    return 1;
  }
  // A list that steps from its selected record has nothing to step from
  // without one.
  const bool nothingToStepFrom =
      current < 0 && (rules.fromNothing == FindFromNothing::RunsOut ||
                      (rules.fromNothing == FindFromNothing::UpRunsOut && !down));
  // With UpRunsOut and nothing selected, searching up gives -1 without a search, while searching
  // down calls Next with the negative position.
  const int hit = nothingToStepFrom ? -1 : scope->Next(current, query);
  if (hit < 0) {
    if (rules.saysRanOut) ShowMessageBox(FindRanOutText(down), "Warning", wxOK | wxICON_WARNING, GetFrame());
    return 1;
  }
  scope->Show(hit);
  return 1;
}

// A document of another class, or a category without a kind row, gets the default rules.
EditorFind CAPFormView::FindRules() const {
  const auto* doc = dynamic_cast<CAPDoc*>(GetDocument());
  const CategoryUi* kind = doc != nullptr ? categoryUiOf(static_cast<std::uint32_t>(doc->GetCategoryType())) : nullptr;
  return kind != nullptr ? kind->find : EditorFind{};
}

// Builds the plain editor, a panel that shows the node path. Without a main window it fails and
// the document gets no view. The frame is shown through ShowInFrame because that also installs the
// key hook.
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
  ShowInFrame(frame);
  return true;
}

// The base class may refuse, and then nothing is undone. The hook from ShowInFrame has to come off
// because the frame can outlive the view and would call into a deleted object.
bool CAPFormView::OnClose(bool deleteWindow) {
  if (!wxView::OnClose(deleteWindow)) return false;
  if (wxWindow* frame = GetFrame()) frame->Unbind(wxEVT_CHAR_HOOK, &CAPFormView::OnCharHook, this);
  Activate(false);
  return true;
}

void CAPFormView::OnChangeFilename() {
  if (auto* frame = dynamic_cast<CAPMDIFrm*>(GetFrame())) frame->OnUpdateFrameTitle(true);
}

// The layout function, if given along with a panel, runs at each size event of the panel; Skip
// lets the usual size handling continue. It is moved into the handler, which keeps it for as long
// as the binding lives.
void CAPFormView::ShowInFrame(wxWindow* frame, wxWindow* panel, std::function<void()> layout) {
  if (panel != nullptr && layout) {
    panel->Bind(wxEVT_SIZE, [layout = std::move(layout)](wxSizeEvent& e) {
      layout();
      e.Skip();
    });
  }
  SetFrame(frame);
  frame->Bind(wxEVT_CHAR_HOOK, &CAPFormView::OnCharHook, this);
  frame->Show(true);
}

// Turns toolkit key codes into the virtual key numbers EditorKeyOf expects. WXK_F6 becomes kVkF5 +
// 1, and 'a' (97) becomes 'A' (65).
void CAPFormView::OnCharHook(wxKeyEvent& event) {
  int key = event.GetKeyCode();
  if (key >= WXK_F5 && key <= WXK_F8) {
    key = kVkF5 + (key - WXK_F5);
  } else if (key >= 'a' && key <= 'z') {
    key -= 'a' - 'A';
  }
  PreTranslateKey(key, event.ControlDown(), event.AltDown());
  event.Skip();  // the key goes on to the child window
}

// EditorKeyOf maps the key to an action and this carries it out. Actions that need the main or
// workspace window do nothing while it is missing.
void CAPFormView::PreTranslateKey(int virtualKey, bool ctrl, bool alt) {
  const EditorKey k = EditorKeyOf(virtualKey, ctrl, alt);
  CMainFrame* main = GetMainFrame();
  switch (k.action) {
    case EditorKeyAction::None: break;
    case EditorKeyAction::NextWindow:
      if (main != nullptr) main->ActivateNext();
      break;
    case EditorKeyAction::Save:
      SaveDocument();
      break;
    case EditorKeyAction::PostWorkspace:
      if (CWSFrame* ws = GetWorkspaceWnd()) ws->Post(k.request);
      break;
    case EditorKeyAction::ToggleMessagePane:
    case EditorKeyAction::ToggleWorkspacePane:
      if (main != nullptr) {
        // The toggle is sent as the menu command, so the key and the menu item run the same
        // handler.
        wxCommandEvent toggle(wxEVT_MENU, k.action == EditorKeyAction::ToggleMessagePane ? ID_VIEW_MESSAGE
                                                                                         : ID_VIEW_WORKSPACE);
        main->GetEventHandler()->ProcessEvent(toggle);
      }
      break;
  }
}

// Undo and Redo go to the typing history of the focused control and end there. The clipboard
// commands act on a focused text control, while Copy also works on a focused tree, where it takes
// the text of one item.
void CAPFormView::OnEditCommand(wxCommandEvent& event) {
  wxWindow* focus = wxWindow::FindFocus();
  auto* edit = dynamic_cast<wxTextEntry*>(focus);
  const int id = event.GetId();
  if (id == ID_EDIT_UNDO || id == ID_EDIT_REDO) {
    UndoTyping(focus, id == ID_EDIT_REDO);
    return;
  }
  if (edit != nullptr) {
    if (id == ID_EDIT_CUT) edit->Cut();
    if (id == ID_EDIT_COPY) edit->Copy();
    if (id == ID_EDIT_PASTE) edit->Paste();
  }
  auto* tree = dynamic_cast<wxTreeCtrl*>(focus);
  if (id != ID_EDIT_COPY || tree == nullptr) return;
  // GetSelection is meant for single-selection trees, so a tree with multiple selection is asked
  // for its focused item.
  wxTreeItemId selected = tree->HasFlag(wxTR_MULTIPLE) ? tree->GetFocusedItem() : tree->GetSelection();
  const wxString text = selected.IsOk() ? tree->GetItemText(selected) : wxString();
  // Opening fails while another program holds the clipboard, and its content is then left alone.
  // SetData passes the data object to the clipboard, which frees it, and Close has to follow every
  // successful Open.
  if (!wxTheClipboard->Open()) return;
  wxTheClipboard->Clear();
  // A tree without a selection leaves the clipboard empty.
  if (!text.empty()) wxTheClipboard->SetData(new wxTextDataObject(text));
  wxTheClipboard->Close();
}

// ---- CAPMDIFrm ---------------------------------------------------------------------------

namespace {
// The command of the editor keys once the view's hook has handled them.
constexpr int kEditorKeyDone = 4990;
}  // namespace

CAPMDIFrm::CAPMDIFrm(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent, const wxString& title,
                     int minWidth, int minHeight)
    : CAPMDIFrmBase(doc, view, parent, wxID_ANY, title), least_(minWidth, minHeight) {
  // Editor frames are tabs: the minimum size is all that is left of the
  // frame's edge clamp.
  SetMinSize(wxSize(minWidth, minHeight));
  // The view's key hook has already acted on the shared editor keys; after
  // the child window had them they stop here, so the main frame's keys do
  // not run the same command a second time.
  wxAcceleratorEntry keys[] = {
      {wxACCEL_NORMAL, WXK_F5, kEditorKeyDone}, {wxACCEL_NORMAL, WXK_F6, kEditorKeyDone},
      {wxACCEL_NORMAL, WXK_F7, kEditorKeyDone}, {wxACCEL_NORMAL, WXK_F8, kEditorKeyDone},
      {wxACCEL_CTRL, 'S', kEditorKeyDone},      {wxACCEL_ALT, 'M', kEditorKeyDone},
      {wxACCEL_ALT, 'W', kEditorKeyDone},
  };
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(sizeof keys / sizeof keys[0]), keys));
  // Without Skip, the empty handler uses the command up, so it does not travel on to the main
  // frame.
  Bind(wxEVT_MENU, [](wxCommandEvent&) {}, kEditorKeyDone);
  // The main frame's caption follows the tab that becomes active.
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& e) {
    // The argument makes showCaption set the main caption without asking which tab is active.
    if (e.GetActive()) showCaption(true);
    e.Skip();
  });
  // The new tab became the active one while the toolkit's frame was being
  // made, before the frame listened for activation, and the tab it replaced
  // gave up being the current view: its view is made current here, or the
  // commands routed to the active view (Undo, Redo, Cut, Paste, Save) would
  // reach no editor at all once two are open.
  if (view != nullptr && parent->GetActiveChild() == this) view->Activate(true);
}

// Passing false leaves the main caption alone unless this tab is the active one, so a change in a
// background document updates only its own tab.
void CAPMDIFrm::OnUpdateFrameTitle(bool addToTitle) {
  if (addToTitle) showCaption(false);
}

CAPMDIFrm::~CAPMDIFrm() {
  // Once this tab is gone the caption follows the tab that is left active,
  // or names none.
  if (CMainFrame* main = GetMainFrame()) {
    // The call is put off until this tab has been removed; done now, it could still find the tab
    // being destroyed. The function captures nothing and looks the main frame up again, as that
    // may be gone by then.
    main->CallAfter([] {
      if (CMainFrame* m = GetMainFrame()) ShowActiveEditorCaption(m);
    });
  }
}

// With no tab left, or an active tab of another class, the caption falls back to the bare program
// name.
void CAPMDIFrm::ShowActiveEditorCaption(CMainFrame* main) {
  if (auto* active = dynamic_cast<CAPMDIFrm*>(main->GetActiveChild())) {
    active->showCaption(true);
  } else {
    main->SetTitle("VKT");
  }
}

namespace {
// The tab's text: the name the workspace tree shows for the node (the last
// part of its path where the tree has none), "*" while modified.
wxString EditorTabText(const CAPDoc& doc) {
  const std::wstring& node = doc.GetNodePath();
  // Takes the part after the last backslash: "A\B\C" gives "C", and a path without one is used
  // whole. The tree's own text replaces it below when the node is found there.
  wxString name(node.substr(node.find_last_of(L'\\') == std::wstring::npos ? 0 : node.find_last_of(L'\\') + 1));
  if (CWSFrame* ws = GetWorkspaceWnd(); ws != nullptr && ws->GetTreeWrapper() != nullptr) {
    if (const wxTreeItemId item = ws->GetTreeWrapper()->GetItemByPath(node); item.IsOk()) {
      name = ws->GetTree()->GetItemText(item);
    }
  }
  return doc.IsModified() ? name + "*" : name;
}
}  // namespace

// Without a CAPDoc or a caption for it, the old texts stay. The tab may not be among the pages,
// hence the test before the tooltip is set. The main window's title changes only for a tab being
// activated or already active.
void CAPMDIFrm::showCaption(bool activated) {
  auto* doc = dynamic_cast<CAPDoc*>(GetDocument());
  if (doc == nullptr) return;
  const auto caption = EditorFrameCaption(doc->GetFilename().ToStdWstring(), doc->GetTitle().ToStdWstring(),
                                          doc->GetNodePath());
  if (!caption) return;
  // The tab shows the item's name, its tooltip and the main frame's caption
  // the whole node path.
  SetTitle(doc->GetNodePath().empty() ? wxString(*caption) : EditorTabText(*doc));
  if (CMainFrame* main = GetMainFrame()) {
    if (wxAuiMDIClientWindow* tabs = main->GetClientWindow()) {
      if (const int page = tabs->GetPageIndex(this); page != wxNOT_FOUND) tabs->SetPageToolTip(page, *caption);
    }
    if (activated || main->GetActiveChild() == this) main->SetTitle(wxString(*caption) + " - VKT");
  }
}

// The result says only whether the tab holds a view that can search, not whether anything was
// found.
int CAPMDIFrm::Find(const wxString& keyword, bool matchCase, bool wholeWord, bool down) {
  auto* view = dynamic_cast<CAPFormView*>(GetView());
  if (view == nullptr) return 0;
  view->Find(keyword, matchCase, wholeWord, down);
  return 1;
}

// ---- CAPDocTemplate -----------------------------------------------------------------------

namespace {
// A CAPDoc may have changes in the model that must be declined; for other documents clearing the
// flag is enough to close them without a question.
void dropUnsavedChanges(wxDocument* doc) {
  if (auto* ap = dynamic_cast<CAPDoc*>(doc)) {
    ap->DropUnsavedChanges();
  } else {
    doc->Modify(false);
  }
}
}  // namespace

CAPDocTemplate::CAPDocTemplate(wxDocManager* manager, const wxString& description, const wxString& filter,
                               wxClassInfo* docClass, wxClassInfo* viewClass, long flags)
    : wxDocTemplate(manager, description, filter, wxEmptyString, "xml", "VKT.Document", "VKT.View", docClass,
                    viewClass, flags) {}

// A null class stands for the generic one, so RegisterTemplates can pass the result of its lookups
// on unchecked.
void CAPDocTemplate::SetClasses(wxClassInfo* docClass, wxClassInfo* viewClass) {
  m_docClassInfo = docClass != nullptr ? docClass : CLASSINFO(CAPDoc);
  m_viewClassInfo = viewClass != nullptr ? viewClass : CLASSINFO(CAPFormView);
}

// Creates the document step by step so that node path, title and file name are set before OnCreate
// builds the view. The file is not read here; OpenResource and NewResource do their part
// afterwards.
CAPDoc* CAPDocTemplate::CreateDocAndFrame(const std::wstring& file, const std::wstring& node, bool visible) {
  wxDocument* created = DoCreateDocument();
  auto* doc = dynamic_cast<CAPDoc*>(created);
  if (doc == nullptr) {
    delete created;
    ShowMessageBox(kFailedToCreateDoc, wxEmptyString, wxOK | wxICON_ERROR);
    return nullptr;
  }
  doc->SetDocumentTemplate(this);
  // A type the document's class has set for itself is kept; only 0 is replaced by the template's
  // type.
  if (doc->GetCategoryType() == 0) doc->SetCategoryType(cateType_);
  GetDocumentManager()->AddDocument(doc);
  doc->SetCommandProcessor(doc->OnCreateCommandProcessor());
  // The node path and title are known before the view builds its frame.
  doc->SetNodePath(node);
  doc->SetTitle(wxString(DocumentTitleOf(file)));
  doc->SetFilename(wxString(file), false);
  if (!doc->OnCreate(wxString(file), wxDOC_SILENT) || doc->GetFirstView() == nullptr) {
    ShowMessageBox(kFailedToCreateDoc, wxEmptyString, wxOK | wxICON_ERROR);
    // DeleteAllViews also deletes the document, which the manager already lists, so there is no
    // separate delete and `doc` must not be used afterwards.
    doc->DeleteAllViews();
    return nullptr;
  }
  if (wxWindow* frame = doc->GetFirstView()->GetFrame()) frame->Show(visible);
  return doc;
}

// An empty file name gives an editor without loading anything. If loading or setting the path
// fails, the views and the document are removed and null is returned.
CAPDoc* CAPDocTemplate::OpenResource(const std::wstring& file, const std::wstring& node, int c, int d,
                                     bool visible) {
  CAPDoc* doc = CreateDocAndFrame(file, node, visible);
  if (doc == nullptr) return nullptr;
  if (!file.empty()) {
    wxBusyCursor wait;
    if (!doc->OnOpenDocument(file, node, c, d) || !doc->SetPathName(file)) {
      doc->DeleteAllViews();
      return nullptr;
    }
  }
  doc->UpdateAllViews();
  // Runs after the views have been updated. If there is a read-only line for this node and
  // category, each form view gets it to show.
  if (const auto line =
          CustomerReadOnlyLine(node, static_cast<std::uint32_t>(doc->GetCategoryType()),
                               Category_kindHasCustomize(static_cast<std::uint32_t>(doc->GetCategoryType()))))
    for (wxView* view : doc->GetViewsVector())
      if (auto* form = dynamic_cast<CAPFormView*>(view)) form->ShowReadOnly(*line);
  return doc;
}

// A new item must have a file. OnNewDocument comes first and tells the workspace, then the file is
// opened and its full path set; a failure at any of these steps removes the document again.
CAPDoc* CAPDocTemplate::NewResource(const std::wstring& file, const std::wstring& node, int c, int d,
                                    bool visible) {
  if (file.empty()) {
    ShowMessageBox(kFailedToCreateDoc, wxEmptyString, wxOK | wxICON_ERROR);
    return nullptr;
  }
  CAPDoc* doc = CreateDocAndFrame(file, node, visible);
  if (doc == nullptr) return nullptr;
  if (!doc->OnNewDocument(file, node, c, d)) {
    doc->DeleteAllViews();
    return nullptr;
  }
  bool opened = false;
  {
    wxBusyCursor wait;
    opened = doc->OnOpenNewDocument(file);
  }
  if (!opened || !doc->SetPathName(file)) {
    doc->DeleteAllViews();
    return nullptr;
  }
  doc->UpdateAllViews();
  return doc;
}

// ---- CAPDocManager ------------------------------------------------------------------------

void CAPDocManager::DialogCloser::operator()(CAPNewResDlg* dlg) const {
  // Windows are freed through Destroy, which lets a dialog's pending events finish before it is
  // deleted.
  if (dlg != nullptr) dlg->Destroy();
}

CAPDocManager::CAPDocManager() : wxDocManager(0, true) {
  // The cast picks the event version among the two OnFileNew overloads.
  Bind(wxEVT_MENU, static_cast<void (CAPDocManager::*)(wxCommandEvent&)>(&CAPDocManager::OnFileNew), this,
       wxID_NEW);
}

CAPDocManager::~CAPDocManager() = default;

// A template's position in the list is its category type, so the order in which RegisterTemplates
// creates them must hold. A type out of range, or a template of another class, gives null.
CAPDocTemplate* CAPDocManager::TemplateOf(int cateType) {
  const wxList& list = GetTemplates();
  if (cateType < 0 || static_cast<std::size_t>(cateType) >= list.GetCount()) return nullptr;
  return dynamic_cast<CAPDocTemplate*>(static_cast<wxDocTemplate*>(list.Item(cateType)->GetData()));
}

void CAPDocManager::OnFileNew(wxCommandEvent&) { OnFileNew(); }

// Works in two passes so that nothing closes until every document has been asked. Cancel on the
// third of five leaves all five open, though those answered with Yes are saved by then. If
// cancelling is not allowed, the answer is ignored and the changes are dropped. The second pass
// clears the modified state first, so closing does not ask again.
bool CAPDocManager::CloseAllDocumentsAsking(bool mayCancel) {
  for (wxDocument* doc : GetDocumentsVector()) {
    auto* ap = dynamic_cast<CAPDoc*>(doc);
    const bool cancelled = ap != nullptr ? ap->AskToSave() == CAPDoc::SaveAnswer::Cancel : !doc->OnSaveModified();
    if (cancelled && mayCancel) return false;
  }
  for (wxDocument* doc : GetDocumentsVector()) {
    dropUnsavedChanges(doc);
    CloseDocument(doc, true);
  }
  return true;
}

void CAPDocManager::OnFileNew() {
  const bool delta = client::projectHasDeltaFile(GetSolutionHandle());
  CAPMainNewResDlg dlg(delta ? GetMainFrame() : nullptr, delta ? 0 : 1);
  if (dlg.ShowModal() == wxID_OK) NewResource(dlg.GetChosenType());
}

// Makes the dialog on first use and keeps it in its slot, so later calls get the same one. A type
// out of range or without a registered factory gives null; in the latter case the slot stays empty
// and the next call looks again.
CAPNewResDlg* CAPDocManager::GetNewResourceDialog(int type) {
  if (type < 0 || type >= kNewResSlotCount) return nullptr;
  auto& slot = newRes_[static_cast<std::size_t>(type)];
  if (!slot) {
    if (const NewResDialogFactory* make = RegisteredNewResourceDialog(type)) slot.reset((*make)());
  }
  return slot.get();
}

// Pointers handed out earlier by GetNewResourceDialog must not be used after this; the next
// request builds a fresh dialog.
void CAPDocManager::DropNewResourceDialog(int type) {
  if (type >= 0 && type < kNewResSlotCount) newRes_[static_cast<std::size_t>(type)].reset();
}

// Returns 1 once the dialog's result has been passed on and 0 if the user left the dialog or the
// type has no usable dialog or template. A dialog that commits to a document itself ends the work
// there, and no template is needed.
int CAPDocManager::NewResource(int type) {
  CAPNewResDlg* dlg = GetNewResourceDialog(type);
  if (dlg == nullptr || !dlg->PrepareForManager(GetCurrentDocument())) {
    ShowMessageBox("Not support yet !", "Message", wxOK);
    return 0;
  }
  const int result = CWSFrame::RunDialog(*dlg);
  if (result == -1 || result != wxID_OK) return 0;
  if (dlg->CommitToDocument()) return 1;
  CAPDocTemplate* t = TemplateOf(type);
  if (t == nullptr) {
    ShowMessageBox(kFailedToCreateDoc, wxEmptyString, wxOK | wxICON_ERROR);
    return 0;
  }
  // The dialog's second result goes in ahead of the first, matching argB before argA in
  // OpenResource.
  t->NewResource(dlg->GetFilePath(), dlg->GetNodePath(), dlg->GetSecondResult(), dlg->GetFirstResult(), true);
  const CategoryUi* kind = categoryUiOf(static_cast<std::uint32_t>(type));
  if (kind != nullptr && kind->newResource.note != nullptr) ShowMessageBox(kind->newResource.note, "Message", wxOK);
  return 1;
}

CAPDoc* CAPDocManager::OpenResource(const std::wstring& file, const std::wstring& node, int cateType) {
  APOpenRes request;
  request.file = file;
  request.node = node;
  request.cateType = cateType;
  return OpenResource(request);
}

CAPDoc* CAPDocManager::OpenResource(const APOpenRes& request) {
  const auto full = OpenRequestFullPath(request.file);
  if (!full) return nullptr;
  // An open document of the same file (the system compares paths without
  // regard to case) and the same node is only activated.
  const int last = std::min<int>(request.cateType, static_cast<int>(GetTemplates().GetCount()) - 1);
  // The search covers template 0 up to the requested type, capped at the last template: type 12
  // with ten templates searches 0 to 9. A negative type searches none, so `reached` stays false
  // and the request ends in the error box.
  bool reached = false;
  for (int i = 0; i <= last; ++i) {
    CAPDocTemplate* t = TemplateOf(i);
    if (t == nullptr) continue;
    reached = true;
    for (wxDocument* doc : GetDocumentsVector()) {
      const auto* ap = dynamic_cast<CAPDoc*>(doc);
      if (doc->GetDocumentTemplate() != t ||
          !SameOpenDocument(doc->GetFilename().ToStdWstring(), ap != nullptr ? ap->GetNodePath() : std::wstring(),
                            *full, request.node))
        continue;
      // The document is returned even if it has no frame to activate.
      if (wxView* v = doc->GetFirstView()) {
        if (auto* frame = dynamic_cast<wxAuiMDIChildFrame*>(v->GetFrame())) frame->Activate();
      }
      return dynamic_cast<CAPDoc*>(doc);
    }
  }
  // A type beyond the templates gets this far after a search without a match, and TemplateOf then
  // returns null.
  CAPDocTemplate* t = reached ? TemplateOf(request.cateType) : nullptr;
  if (t == nullptr) {
    ShowMessageBox(kFailedToOpenDoc, wxEmptyString, wxOK | wxICON_ERROR);
    return nullptr;
  }
  return t->OpenResource(*full, request.node, request.argB, request.argA, true);
}

// With `discard` the changes are dropped without a question; otherwise each document may ask, and
// Cancel returns false even if an earlier one has already closed. Either way the document is no
// longer modified when its views are deleted. The path must match exactly, case included, and
// false also means no editor had the file.
bool CAPDocManager::CloseDocumentByPath(const std::wstring& path, bool discard) {
  // Every editor of the file: a customer item over its base project's item
  // opens one of its own on the same file.
  bool closed = false;
  for (wxDocument* doc : GetDocumentsVector()) {
    if (dynamic_cast<CAPDocTemplate*>(doc->GetDocumentTemplate()) == nullptr ||
        doc->GetFilename().ToStdWstring() != path)
      continue;
    if (discard) {
      dropUnsavedChanges(doc);
    } else if (!doc->OnSaveModified()) {
      return false;  // Cancel: this one and the rest stay open
    }
    doc->DeleteAllViews();
    closed = true;
  }
  return closed;
}

void CAPDocManager::ReloadActiveThemeInEditors() {
  for (wxDocument* doc : GetDocumentsVector()) {
    for (wxView* view : doc->GetViewsVector()) {
      if (auto* v = dynamic_cast<CAPFormView*>(view)) v->ReloadActiveTheme();
    }
  }
}

// A negative type addresses the editors of every category; otherwise a document counts only if it
// was made by that type's template.
void CAPDocManager::RenameVendorInEditors(const std::wstring& oldName, const std::wstring& newName, int cateType) {
  for (wxDocument* doc : GetDocumentsVector()) {
    if (cateType >= 0 && doc->GetDocumentTemplate() != TemplateOf(cateType)) continue;
    for (wxView* view : doc->GetViewsVector()) {
      if (auto* v = dynamic_cast<CAPFormView*>(view)) v->RenameVendor(oldName, newName);
    }
  }
}

void CAPDocManager::RegisterTemplates() {
  // The position of a template is the category type of its documents: the
  // generic "VKT" template first, one per kind row (categoryUiOf), and a last
  // generic one. The category editors registered in RegisterEditors()
  // replace the generic document and view of their type.
  for (std::uint32_t i = 0; i <= VKT_CATE_LAST + 1; ++i) {
    // With VKT_CATE_LAST at 3 the loop would make five templates, at positions 0 to 4. A position
    // without a kind row gets the generic name.
    const CategoryUi* kind = categoryUiOf(i);
    const long flags = i == 0 ? wxTEMPLATE_VISIBLE : wxTEMPLATE_INVISIBLE;
    // The template adds itself to the manager, which then owns it, so creating them in this order
    // is what fixes their positions. Only the first is visible and thus offered to the user.
    auto* t = new CAPDocTemplate(this, kind != nullptr ? kind->templateName : "VKT",
                                 i == 0 ? "VKT Files (*.xml)|*.xml" : "*.xml", CLASSINFO(CAPDoc),
                                 CLASSINFO(CAPFormView), flags);
    t->SetClasses(RegisteredDocClass(static_cast<int>(i)), RegisteredViewClass(static_cast<int>(i)));
    t->SetCategoryType(static_cast<int>(i));
  }
}

}  // namespace vkt::ui
