/*
 * Builds the two pages of an XML record view: a Scintilla editor with code help and a web preview.
 * Typed characters reach OnCharAdded(), which opens the element list or shows a template tip and
 * stores its remaining text; a later Enter or Tab leads to InsertTemplateRest(), which uses that
 * stored text and position. The ID lists and the jump to an ID share one text search,
 * forEachElement(), and work in byte positions of the UTF-8 text. The preview creates its web view
 * on the first target it can show, and otherwise puts a note in its place.
 */
#include "ui/editors/vdd/vdd_pages.h"

#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/webview.h>

#include "platform/fs.h"
#include "ui/logic/vdf_code_logic.h"
#include "ui/shell/main_frame.h"

namespace vkt::ui {

namespace {

// The page's colours, written as the system's 0x00BBGGRR values.
wxColour fromColorRef(unsigned long bgr) { return wxColour(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace

// Studio mode creates the labels and lists too and then hides them, because the bindings below and
// the getters use them in both modes.
CVddPageCode::CVddPageCode(wxWindow* parent, bool pavo) : wxPanel(parent) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  viewLabel_ = new wxStaticText(this, wxID_ANY, "View ID:");
  viewList_ = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(160, -1), 0, nullptr,
                             wxCB_READONLY | wxCB_SORT);
  modelLabel_ = new wxStaticText(this, wxID_ANY, "Model ID:");
  modelList_ = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(160, -1), 0, nullptr,
                              wxCB_READONLY | wxCB_SORT);
  row->Add(viewLabel_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 3);
  row->Add(viewList_, 0, wxRIGHT, 13);
  row->Add(modelLabel_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
  row->Add(modelList_, 0);
  column->Add(row, 0, wxEXPAND | wxTOP | wxBOTTOM, 2);
  editor_ = new wxStyledTextCtrl(this, wxID_ANY);
  column->Add(editor_, 1, wxEXPAND);
  SetSizer(column);
  applySettings();
  if (pavo) {
    for (wxWindow* w : {static_cast<wxWindow*>(viewLabel_), static_cast<wxWindow*>(viewList_),
                        static_cast<wxWindow*>(modelLabel_), static_cast<wxWindow*>(modelList_)}) {
      w->Hide();
    }
  }

  // The handler may insert and delete text itself, so it runs after the editor has put the typed
  // character in.
  editor_->Bind(wxEVT_STC_CHARADDED, [this](wxStyledTextEvent& e) {
    e.Skip();
    OnCharAdded(e.GetKey());
  });
  editor_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    CancelCompletion();
    e.Skip();
  });
  // Margin 1 is the fold margin; applySettings() makes it sensitive, without which no click event
  // arrives here.
  editor_->Bind(wxEVT_STC_MARGINCLICK, [this](wxStyledTextEvent& e) {
    if (e.GetMargin() == 1) editor_->ToggleFold(editor_->LineFromPosition(e.GetPosition()));
  });
  // Tab is handled on release: the press has put the tab into the text by then, and
  // InsertTemplateRest() counts on a typed character to delete.
  editor_->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) {
    e.Skip();
    if (e.GetKeyCode() == WXK_TAB && tipPending_) InsertTemplateRest();
  });
  // Ctrl+F returns without Skip(), so the editor does not handle the key as well; every other key
  // passes through.
  editor_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    if (e.ControlDown() && (e.GetKeyCode() == 'F' || e.GetKeyCode() == 'f')) {
      OnFindKey();
      return;
    }
    e.Skip();
  });
  // The lists are filled each time they drop down, so they show the IDs of the text as it is at
  // that moment.
  viewList_->Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent&) { FillIdList(viewList_, "View"); });
  modelList_->Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent&) { FillIdList(modelList_, "Model"); });
  viewList_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
    GotoId("View", viewList_->GetStringSelection().utf8_string());
  });
  modelList_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
    GotoId("Model", modelList_->GetStringSelection().utf8_string());
  });
}

// Colours are in blue-green-red order: 0xFF0000 for tags becomes wxColour(0, 0, 255), blue, and
// 0x000080 for attributes becomes wxColour(128, 0, 0), dark red.
void CVddPageCode::applySettings() {
  wxStyledTextCtrl* e = editor_;
  e->SetLexer(wxSTC_LEX_XML);
  const struct {
    int style;
    unsigned long colour;
  } colours[] = {{wxSTC_H_DEFAULT, 0x000000},        {wxSTC_H_TAG, 0xFF0000},
                 {wxSTC_H_ATTRIBUTE, 0x000080},      {wxSTC_H_COMMENT, 0x008000},
                 {wxSTC_H_NUMBER, 0xFF0080},         {wxSTC_H_DOUBLESTRING, 0x4080FF},
                 {wxSTC_H_SINGLESTRING, 0x86C2FF},   {wxSTC_H_CDATA, 0x008080},
                 {wxSTC_H_VALUE, 0xFF80FF}};
  for (const auto& c : colours) e->StyleSetForeground(c.style, fromColorRef(c.colour));
  e->SetMarginType(0, wxSTC_MARGIN_NUMBER);
  // The width is measured in the line number style: room for five digits and one more character.
  e->SetMarginWidth(0, e->TextWidth(wxSTC_STYLE_LINENUMBER, "_99999"));
  // The lexer computes fold levels only with "fold" on, and for markup "fold.html" as well; with
  // "fold.compact" off, blank lines after an element stay visible when it is folded.
  e->SetProperty("fold", "1");
  e->SetProperty("fold.compact", "0");
  e->SetProperty("fold.html", "1");
  e->SetMarginType(1, wxSTC_MARGIN_SYMBOL);
  e->SetMarginMask(1, wxSTC_MASK_FOLDERS);
  e->SetMarginWidth(1, 20);
  e->MarkerDefine(wxSTC_MARKNUM_FOLDER, wxSTC_MARK_PLUS);
  e->MarkerDefine(wxSTC_MARKNUM_FOLDEROPEN, wxSTC_MARK_MINUS);
  // These markers draw the connecting lines of a fold tree; left empty, they leave just the plus
  // and minus signs in the margin.
  for (int marker : {wxSTC_MARKNUM_FOLDEREND, wxSTC_MARKNUM_FOLDERMIDTAIL, wxSTC_MARKNUM_FOLDEROPENMID,
                     wxSTC_MARKNUM_FOLDERSUB, wxSTC_MARKNUM_FOLDERTAIL}) {
    e->MarkerDefine(marker, wxSTC_MARK_EMPTY);
  }
  e->SetFoldFlags(wxSTC_FOLDFLAG_LINEAFTER_CONTRACTED);
  e->SetMarginSensitive(1, true);
}

// A line feed with a tip pending completes the template and returns before the undo action opens,
// so the Begin and End calls below stay paired.
void CVddPageCode::OnCharAdded(int c) {
  if (c == '\n' && tipPending_) {
    InsertTemplateRest();
    return;
  }
  editor_->BeginUndoAction();
  if (c == '<') {
    editor_->AutoCompSetIgnoreCase(true);
    // Zero characters count as already typed, so the list opens on all its names and narrows as
    // the user types.
    editor_->AutoCompShow(0, VddElementList());
  }
  int column = 0;
  const wxCharBuffer line = editor_->GetCurLineRaw(&column);
  // The column is the caret's byte offset in the line. Only the bytes left of the caret are looked
  // up; a caret at the line start, or at kVddLineBuffer bytes or beyond, gets no tip.
  if (column > 0 && column < kVddLineBuffer && line.data() != nullptr &&
      static_cast<std::size_t>(column) <= line.length()) {
    if (const std::optional<VddTip> tip = VddTipFor(std::string_view(line.data(), static_cast<std::size_t>(column)))) {
      const int at = editor_->GetCurrentPos();
      // The tip is anchored the length of the name and one byte more before the caret: with a
      // four-byte name and the caret at 20, it stands at 15.
      editor_->CallTipShow(at - static_cast<int>(tip->name.size()) - 1, wxString::FromUTF8(tip->text()));
      tipRest_ = tip->rest();
      tipPos_ = at;
      tipPending_ = true;
    }
  }
  editor_->EndUndoAction();
}

void CVddPageCode::CancelCompletion() {
  if (editor_->AutoCompActive()) editor_->AutoCompCancel();
}

// The insertion comes first because it pushes the caret, which stands after the typed character,
// along with it. With the tip at 20 and a line feed typed, the caret is at 21; eight inserted
// bytes move it to 29, and DeleteBack() removes the line feed at 28, leaving the caret behind the
// template. Deleting first would leave the caret in front of it.
void CVddPageCode::InsertTemplateRest() {
  editor_->InsertText(tipPos_, wxString::FromUTF8(tipRest_));
  editor_->DeleteBack();
  editor_->CallTipCancel();
  tipPending_ = false;
}

// Calls visit(position, byte length, line) for each whole-word, case-sensitive match until it
// returns false. A match is not checked to be a start tag, so the visitor judges by the line,
// which is cut to kVddLineBuffer - 1 bytes. Each search begins one byte after the last hit, which
// guarantees progress; the first begins at 1, as an element name has at least "<" before it.
template <typename Visit>
void CVddPageCode::forEachElement(const std::string& element, Visit visit) {
  const int length = editor_->GetLength();
  const int size = static_cast<int>(element.size());
  for (int p = 0;;) {
    const int hit =
        editor_->FindText(p + 1, length, wxString::FromUTF8(element), wxSTC_FIND_MATCHCASE | wxSTC_FIND_WHOLEWORD);
    if (hit < 0) return;
    const wxCharBuffer raw = editor_->GetLineRaw(editor_->LineFromPosition(hit));
    std::string line(raw.data() == nullptr ? "" : raw.data());
    if (line.size() > static_cast<std::size_t>(kVddLineBuffer - 1)) line.resize(kVddLineBuffer - 1);
    if (!visit(hit, size, line)) return;
    p = hit;
  }
}

// An occurrence whose line yields no ID is passed over. The selection is then reduced to a caret
// at its anchor and scrolled into view.
void CVddPageCode::FillIdList(wxComboBox* list, const std::string& element) {
  list->Clear();
  const int anchor = editor_->GetAnchor();
  forEachElement(element, [list](int, int, const std::string& line) {
    if (const std::optional<std::string> id = VddParseIdAttribute(line)) list->Append(wxString::FromUTF8(*id));
    return true;
  });
  editor_->SetSelection(anchor, anchor);
  editor_->EnsureCaretVisible();
}

// Each occurrence is selected before its line is tested, and the visitor returns false on the
// wanted ID to stop there. With no match the last occurrence stays selected; with no occurrence
// the selection does not change.
void CVddPageCode::GotoId(const std::string& element, const std::string& id) {
  forEachElement(element, [this, &id](int hit, int size, const std::string& line) {
    editor_->SetSelection(hit, hit + size);
    const std::optional<std::string> found = VddParseIdAttribute(line);
    return !(found && *found == id);
  });
  editor_->EnsureCaretVisible();
}

// The length comes from the selection's byte positions, not from a terminator, so a zero byte
// inside the selection does not shorten it.
wxString CVddPageCode::FindText() const {
  const wxCharBuffer raw = editor_->GetSelectedTextRaw();
  const std::string selection(raw.data() == nullptr ? "" : raw.data(),
                              static_cast<std::size_t>(editor_->GetSelectionEnd() - editor_->GetSelectionStart()));
  return wxString(VddFindText(selection));
}

void CVddPageCode::OnFindKey() {
  const wxString text = FindText();
  if (CMainFrame* main = GetMainFrame()) main->ShowFindDialog(&text);
}

// ---- preview ----------------------------------------------------------------------------------

CVddPageBrowser::CVddPageBrowser(wxWindow* parent) : wxPanel(parent) {
  SetSizer(new wxBoxSizer(wxVERTICAL));
  note_ = new wxStaticText(this, wxID_ANY, wxEmptyString);
  GetSizer()->Add(note_, 0, wxEXPAND | wxALL, 5);
  note_->Hide();
}

// The web view lets go of the page before its folder goes.
CVddPageBrowser::~CVddPageBrowser() { DestroyChildren(); }

// The folder is made on first use. After a failure the path is empty and the next call tries again
// with a new object, so a reference from an earlier call must not be kept.
const std::wstring& CVddPageBrowser::GetPreviewFolder() {
  if (folder_ == nullptr || folder_->path().empty()) folder_ = std::make_unique<PrivateFolder>("preview");
  return folder_->path();
}

// The target is recorded before the checks, so GetLastTarget() also names one that could not be
// shown. Only a target starting with "/" is checked as a file; others go to the engine as URLs.
void CVddPageBrowser::Navigate(const std::wstring& target) {
  last_ = target;
  const bool local = !target.empty() && target[0] == L'/';
  wxString missing;
  if (target.empty()) {
    missing = "No preview: the preview page could not be written to the temporary folder.";
  } else if (local && !plat::isRegularFile(target)) {
    missing = wxString("No preview: ") + wxString(target) + " does not exist.";
  } else if (web_ == nullptr && !wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) {
    missing = wxString("No preview: the web view engine (WebKitGTK) is not installed; the page would show ") +
              wxString(target) + ".";
  }
  // Escaping keeps an "&" in a path visible instead of marking a shortcut letter.
  note_->SetLabel(wxControl::EscapeMnemonics(missing));
  note_->Show(!missing.empty());
  if (!missing.empty()) {
    // The web view is hidden, not destroyed, so a later target that can be shown reuses it.
    if (web_ != nullptr) web_->Hide();
    Layout();
    return;
  }
  const wxString url = local ? wxFileName::FileNameToURL(wxFileName(target)) : wxString(target);
  if (web_ == nullptr) {
    // Without a GPU (a remote or virtual display) the engine's compositing
    // draws nothing at all; the preview needs none of it. A value the user
    // set is kept. The engine's helper processes inherit it when they start.
    if (!wxGetEnv("WEBKIT_DISABLE_COMPOSITING_MODE", nullptr)) wxSetEnv("WEBKIT_DISABLE_COMPOSITING_MODE", "1");
    web_ = wxWebView::New(this, wxID_ANY, url);
    GetSizer()->Add(web_, 1, wxEXPAND);
  } else {
    web_->Show();
    web_->LoadURL(url);
  }
  Layout();
}

}  // namespace vkt::ui
