/*
 * Runs a modal dialog that edits string layouts (name, font, pixel rows, template picture) in a
 * private document, with one list per tab showing a layer of it. Selecting a row loads that layout
 * into the edit zone; CommitEdits moves the name and font fields back into the document and must
 * run before another layout is shown. Row commands change the document directly, and refreshRows
 * then brings the lists up to date. currentName_, currentFont_ and currentRow_ say what the edit
 * zone stands for, so they have to change together with it. Record changes leave the dialog only
 * through OK, while template pictures are files written or removed at once.
 */
#include "ui/editors/lang/xlang_layout_dlg.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "libcommon/comm_paths.h"
#include "platform/fs.h"
#include "ui/controls/control_events.h"
#include "ui/controls/grid_list.h"
#include "ui/controls/input_dlg.h"
#include "ui/controls/x_static.h"
#include "ui/editors/lang/lang_cate_edit_layout_dlg.h"
#include "ui/editors/lang/xlang_layout_list.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/ap_doc.h"
#include "ui/logic/ui_callback.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/msgbox.h"

namespace vkt::ui {

namespace {

// The static is built on first use, so a runner can be set at any time, even during static
// initialisation. The reference lets the setter replace it in place.
LayoutDialogRunner& runner() {
  static LayoutDialogRunner r;
  return r;
}

}  // namespace

// Setting an empty runner brings back plain ShowModal.
void SetLayoutDialogRunner(LayoutDialogRunner r) { runner() = std::move(r); }

// The dialogs this one opens for input go through here, and their callers compare the result with
// wxID_OK, so a runner has to return the dialog's own result code.
int RunLayoutDialog(wxDialog& dialog) { return runner() ? runner()(dialog) : dialog.ShowModal(); }

// The document is loaded first because its edit mode decides how many tabs exist and fillList
// reads the rows from it. The edit zone's controls must all exist before enableEditZone runs at
// the end.
CXLangLayoutDlg::CXLangLayoutDlg(wxWindow* parent, const std::wstring& cateNodePath)
    : CAPDialog(parent, 256, "String Layout Manager"), cateNodePath_(cateNodePath) {
  doc_.OnLoadDocument(GetSolutionHandle(), cateNodePath_);
  const bool delta = doc_.GetEditMode() == Side::Delta;

  // The lists, one per tab.
  tabs_ = new wxNotebook(this, IDC_TAB, wxDefaultPosition, wxSize(420, 420));
  const char* titles[3] = {"Base", "Delta", "Active"};
  // Titles, list modes, lists_ and notebook pages share one index, the tab number. The base list
  // gets another mode when it serves as the background of a delta.
  const int listModes[3] = {delta ? REC_MODE_BASE_OF_DELTA : REC_MODE_BASE, REC_MODE_DELTA, REC_MODE_ACTIVE};
  // Base editing creates the first tab only. The other two entries of lists_ then stay unset,
  // which is why the loops over three tabs test each list for null.
  for (int t = 0; t < (delta ? 3 : 1); ++t) {
    auto* page = new wxPanel(tabs_);
    auto* list = new CXLangLayoutDeltaTreeList(page, 420 - 240);
    list->SetListTitle("String Table");
    list->SetSort(true);
    list->SetListMode(listModes[t]);
    auto* s = new wxBoxSizer(wxVERTICAL);
    s->Add(list, 1, wxEXPAND | wxALL, 3);
    page->SetSizer(s);
    tabs_->AddPage(page, titles[t]);
    // Stored before the fill, because fillList looks the list up again by its tab number.
    lists_[static_cast<std::size_t>(t)] = list;
    fillList(t);
  }

  // The edit zone.
  auto* zone = new wxStaticBoxSizer(wxVERTICAL, this, "Edit Zone ");
  wxWindow* box = zone->GetStaticBox();
  auto* grid = new wxFlexGridSizer(2, 4, 8);
  grid->Add(new wxStaticText(box, wxID_ANY, "Name:"), 0, wxALIGN_CENTER_VERTICAL);
  // Without wxTE_PROCESS_ENTER the field would send no wxEVT_TEXT_ENTER, and Enter could not
  // commit the name.
  nameEdit_ = new wxTextCtrl(box, IDC_NAME, wxEmptyString, wxDefaultPosition, wxSize(180, -1),
                             wxTE_PROCESS_ENTER);
  grid->Add(nameEdit_, 1, wxEXPAND);
  grid->Add(new wxStaticText(box, wxID_ANY, "Font Type:"), 0, wxALIGN_CENTER_VERTICAL);
  // The choice sorts its entries, so a position in it says nothing about the document's font
  // order. Fonts are therefore found and compared by their text.
  fontCombo_ = new wxChoice(box, IDC_FONT, wxDefaultPosition, wxSize(180, -1), 0, nullptr, wxCB_SORT);
  grid->Add(fontCombo_, 1, wxEXPAND);
  zone->Add(grid, 0, wxEXPAND | wxALL, 4);

  auto* rows = new wxStaticBoxSizer(wxHORIZONTAL, box, " #Pixel of rows ");
  pixels_ = new CGridList(rows->GetStaticBox(), IDC_PIXELS, wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
  pixels_->SetMinSize(wxSize(140, 120));
  pixels_->AppendColumn("#Pixel", wxLIST_FORMAT_LEFT, 135);
  rows->Add(pixels_, 1, wxEXPAND | wxALL, 2);
  auto* rowButtons = new wxBoxSizer(wxVERTICAL);
  const struct {
    int id;
    const char* text;
  } rowCommands[] = {{IDC_ADD_ROW, "Add"}, {IDC_DELETE_ROW, "Delete"}, {IDC_EDIT_ROW, "Edit"}};
  for (const auto& c : rowCommands) rowButtons->Add(new wxButton(rows->GetStaticBox(), c.id, c.text), 0, wxALL, 2);
  rows->Add(rowButtons);
  zone->Add(rows, 0, wxEXPAND | wxALL, 4);

  auto* previewBox = new wxStaticBoxSizer(wxHORIZONTAL, box, " Preview ");
  preview_ = new CxStatic(previewBox->GetStaticBox(), IDC_PREVIEW);
  preview_->SetImageWidth(static_cast<int>(kTemplateSide));
  preview_->SetImageHeight(static_cast<int>(kTemplateSide));
  previewBox->Add(preview_, 0, wxALL, 2);
  auto* imageButtons = new wxBoxSizer(wxVERTICAL);
  imageButtons->Add(new wxButton(previewBox->GetStaticBox(), IDC_SET_IMAGE, "Set Image"), 0, wxALL, 2);
  imageButtons->Add(new wxButton(previewBox->GetStaticBox(), IDC_CLEAN_IMAGE, "Clean Image"), 0, wxALL, 2);
  previewBox->Add(imageButtons);
  zone->Add(previewBox, 0, wxEXPAND | wxALL, 4);

  auto* body = new wxBoxSizer(wxHORIZONTAL);
  body->Add(tabs_, 1, wxEXPAND | wxALL, 6);
  body->Add(zone, 0, wxEXPAND | wxALL, 6);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  ok_ = new wxButton(this, IDC_OK, "OK");
  buttons->Add(ok_, 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(body, 1, wxEXPAND);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizerAndFit(top);

  // Button clicks are command events and travel up from the nested boxes, so one handler on the
  // dialog serves them all. Unknown ids are skipped to leave them to other handlers.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
    switch (e.GetId()) {
      case IDC_OK: OnOKButton(); break;
      case wxID_CANCEL: OnCancelCommand(); break;
      case IDC_ADD_ROW: OnAddRow(); break;
      case IDC_DELETE_ROW: OnDeleteRows(); break;
      case IDC_EDIT_ROW: OnEditRow(); break;
      case IDC_SET_IMAGE: OnSetImage(); break;
      case IDC_CLEAN_IMAGE: OnCleanImage(); break;
      default: e.Skip(); break;
    }
  });
  nameEdit_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnEnterCommand(); });
  fontCombo_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnFontTypeChange(); });
  pixels_->BindRowClick([this](int row) { OnRowClick(row); });
  // Activating a row works as the Edit button does. The button's enabled state is the permission
  // here, since OnEditRow itself does not ask whether the layout may be edited on this tab.
  pixels_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
    if (GetButton(IDC_EDIT_ROW)->IsEnabled()) OnEditRow();
  });
  // Notebook events travel up from child windows too, so only those sent by this notebook count.
  tabs_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
    if (e.GetEventObject() == tabs_) OnTabChange(e.GetSelection());
  });
  BindDeltaListRoutes(*this, {{EVT_DELTALIST_SELCHANGE, [this](const std::wstring& n) { OnSelChange(n); }},
                              {EVT_DELTALIST_ADD, [this](const std::wstring&) { OnAddLayout(); }},
                              {EVT_DELTALIST_DELETE, [this](const std::wstring& n) { OnDeleteLayout(n); }},
                              {EVT_DELTALIST_ADD_DELTA_ON_BASE, [this](const std::wstring& n) { OnAddDelta(true, n); }},
                              {EVT_DELTALIST_ADD_DELTA_PURE, [this](const std::wstring& n) { OnAddDelta(false, n); }}});
  // The char hook sees a key before the focused control does, so the arrows can be taken from the
  // text field. Paths that do not walk the list call Skip to let the key through; when CommitEdits
  // refuses, the key is consumed and the layout stays.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    // Up and Down in the name edit walk the current list.
    if (FindFocus() != nameEdit_ || (e.GetKeyCode() != WXK_UP && e.GetKeyCode() != WXK_DOWN) ||
        currentName_.empty()) {
      e.Skip();
      return;
    }
    const wxString next = e.GetKeyCode() == WXK_UP ? currentList()->GetPrevItemName(currentName_)
                                                   : currentList()->GetNextItemName(currentName_, true);
    if (next.empty()) {
      e.Skip();
      return;
    }
    // The edits are committed before the selection moves, so a refused name leaves list and fields
    // on the same layout.
    if (CommitEdits()) {
      currentList()->SelectItem(next);
      OnSelChange(next);
    }
  });

  std::deque<std::wstring> types;
  doc_.GetFontTypeList(types);
  for (const std::wstring& t : types) fontCombo_->Append(t);
  fontCombo_->SetSelection(wxNOT_FOUND);

  // In delta editing the Active tab comes first.
  if (delta) {
    tab_ = TAB_ACTIVE;
    // ChangeSelection sends no page event, so OnTabChange does not run and tab_ has to be set by
    // hand.
    tabs_->ChangeSelection(TAB_ACTIVE);
  }
  // No layout is selected yet: the preview starts without a picture, the edit zone is locked, and
  // OK waits for a first change.
  loadPreview();
  enableEditZone(false);
  ok_->Enable(false);
}

// Gives null for an id that is no button of this dialog. Callers use the result unchecked, so they
// may pass only ids the constructor has created.
wxButton* CXLangLayoutDlg::GetButton(int id) const { return wxDynamicCast(FindWindow(id), wxButton); }

// Fills a list in two passes: LoadItems creates the rows with their states, then the font and row
// count cells are set by name, which needs the rows to be there. Freshly loaded rows carry no
// modified mark.
void CXLangLayoutDlg::fillList(int tab) {
  CXLangLayoutDeltaTreeList* list = GetList(tab);
  const Side layer = layerOf(tab);
  std::vector<DeltaListRecord> records;
  for (const LayoutStatusRow& r : doc_.BuildStatusList(layer)) {
    records.push_back({r.name, static_cast<std::uint32_t>(r.state)});
  }
  list->LoadItems(records);
  for (const DeltaListRecord& r : records) {
    std::wstring font;
    if (!doc_.GetFont(layer, r.name, font)) break;
    list->SetFontType(r.name, font);
    list->SetRowCountText(r.name, std::to_wstring(doc_.GetRowCount(layer, r.name)));
    list->SetItemModified(r.name, false);
  }
}

// Switches the whole zone at once; callers then narrow single controls. CommitEdits reads the
// state of the name and font fields as its sign that there may be something to commit.
void CXLangLayoutDlg::enableEditZone(bool enable) {
  nameEdit_->SetEditable(enable);
  fontCombo_->Enable(enable);
  for (int id : {IDC_ADD_ROW, IDC_DELETE_ROW, IDC_EDIT_ROW, IDC_SET_IMAGE, IDC_CLEAN_IMAGE}) GetButton(id)->Enable(enable);
}

// Empties the fields but leaves currentName_ alone. Callers clear that as well, or the next
// CommitEdits would compare an empty field with the old name.
void CXLangLayoutDlg::clearEditZone() {
  nameEdit_->ChangeValue(wxEmptyString);
  fontCombo_->SetSelection(wxNOT_FOUND);
  fontCombo_->Enable(false);
  pixels_->DeleteAllItems();
  currentRow_ = -1;
}

// Loads the fields from the given layer without sending a text event. A font missing from the
// choice gives wxNOT_FOUND, which shows no selection and which CommitEdits takes as no font
// change.
void CXLangLayoutDlg::showLayout(Side layer, const std::wstring& name) {
  nameEdit_->ChangeValue(name);
  std::wstring font;
  doc_.GetFont(layer, name, font);
  fontCombo_->SetSelection(fontCombo_->FindString(font, true));
  pixels_->DeleteAllItems();
  currentRow_ = -1;
  for (std::size_t i = 0; i < doc_.GetRowCount(layer, name); ++i) {
    std::wstring row;
    doc_.GetRow(layer, name, i, row);
    pixels_->InsertItem(static_cast<long>(i), row);
  }
}

// Derives the picture from currentName_ and the disk each time, so it must run after the name
// changes. The name is checked before it becomes part of a path. imagePath_ stays empty when there
// is no template, and OnCleanImage then does nothing.
void CXLangLayoutDlg::loadPreview() {
  imagePath_.clear();
  if (!currentName_.empty() && XIsValidNodeName(currentName_) && plat::isRegularFile(LayoutTemplatePath(currentName_))) {
    imagePath_ = LayoutTemplatePath(currentName_);
  }
  ShowLayoutPreview(preview_, imagePath_);
}

// The list already marks the new row while the fields still hold the previous layout, so that one
// is committed first. Only then do currentName_, currentFont_ and the fields move on to the new
// one.
void CXLangLayoutDlg::OnSelChange(const wxString& nameText) {
  const std::wstring name = nameText.ToStdWstring();
  const Side layer = layerOfTab();
  const int state = currentList()->GetItemState(name);
  // Unlocks the zone so that the early exit in CommitEdits for locked fields does not apply. The
  // final state is set further down.
  enableEditZone(true);
  if (!CommitEdits()) {
    // The commit was refused, so the selection returns to the layout whose edits are still open.
    currentList()->SelectItem(currentName_);
    return;
  }
  if (state == REC_IMAGE_FOLDER || !doc_.HasLayout(name)) {
    // The root or a folder: no layout is shown, so none is left to commit to.
    clearEditZone();
    currentName_.clear();
    currentFont_.clear();
    enableEditZone(false);
    return;
  }
  currentName_ = name;
  std::wstring font;
  if (!doc_.GetFont(layer, name, font)) return;
  currentFont_ = font;
  showLayout(layer, name);
  loadPreview();
  // In delta editing only a layout's delta part is edited, on the Delta and
  // Active tabs; its name stays fixed while it has a base part too.
  if (doc_.GetEditMode() == Side::Delta) {
    const bool editable = tab_ != TAB_BASE && doc_.HasDelta(name);
    enableEditZone(editable);
    // The font choice stays enabled here, so CommitEdits still accepts a font change while the
    // name is fixed.
    if (editable && doc_.HasBase(name)) nameEdit_->SetEditable(false);
    if (!editable) return;
  }
  // Adding needs no row, but Delete and Edit wait until OnRowClick knows which one is meant.
  GetButton(IDC_ADD_ROW)->Enable(true);
  GetButton(IDC_DELETE_ROW)->Enable(false);
  GetButton(IDC_EDIT_ROW)->Enable(false);
}

// Rereads a layout's cells in each list that shows it, taking font and row count from the layer of
// that tab. Passing false for modified leaves an earlier mark as it is; it does not clear it.
void CXLangLayoutDlg::refreshRows(const std::wstring& name, bool modified) {
  for (int t = 0; t < 3; ++t) {
    CXLangLayoutDeltaTreeList* list = GetList(t);
    if (list == nullptr || !list->FindItem(name, true).IsOk()) continue;
    const Side layer = layerOf(t);
    std::wstring font;
    doc_.GetFont(layer, name, font);
    list->SetFontType(name, font);
    list->SetRowCountText(name, std::to_wstring(doc_.GetRowCount(layer, name)));
    if (t != TAB_BASE) list->SetItemState(name, doc_.GetLayoutState(name));
    if (modified) list->SetItemModified(name, true);
  }
}

// Does nothing when the tab does not exist or already has the name, so callers need not check. The
// new row has no font or row count until refreshRows fills them.
void CXLangLayoutDlg::addToList(int tab, const std::wstring& name) {
  CXLangLayoutDeltaTreeList* list = GetList(tab);
  if (list == nullptr || list->FindItem(name, true).IsOk()) return;
  list->AddItem(name, wxEmptyString, true);
  // The Base tab marks its rows as base whatever the delta holds; the other tabs show the layout's
  // overall state.
  list->SetItemState(name, tab == TAB_BASE ? LAYOUT_STATE_BASE : doc_.GetLayoutState(name));
}

void CXLangLayoutDlg::removeFromList(int tab, const std::wstring& name) {
  if (CXLangLayoutDeltaTreeList* list = GetList(tab)) list->DeleteItem(name);
}

void CXLangLayoutDlg::selectEverywhere(const std::wstring& name) {
  for (int t = 0; t < 3; ++t) {
    if (CXLangLayoutDeltaTreeList* list = GetList(t)) list->SelectItem(name);
  }
}

// An empty text means there is nothing to ask, and the change goes ahead. Otherwise only Cancel
// stops it.
bool CXLangLayoutDlg::confirmLayoutChange(const std::wstring& name) {
  const std::wstring text = LayoutConfirmText(doc_, name);
  if (text.empty()) return true;
  return ShowMessageBox(text, "Confirm", wxOK | wxCANCEL | wxICON_QUESTION, this) != wxCANCEL;
}

// Writes changed name and font fields into the document. The result tells the caller whether it
// may leave the layout: false comes only from a name that is already taken. A declined
// confirmation restores the old name and still returns true.
bool CXLangLayoutDlg::CommitEdits() {
  if (!nameEdit_->IsEditable() && !fontCombo_->IsEnabled()) return true;
  if (currentName_.empty()) return true;
  std::wstring text = nameEdit_->GetValue().ToStdWstring();
  // An empty name is reported and replaced by the current one. The commit then goes on, with only
  // the font left to compare.
  if (text.empty()) {
    ShowMessageBox("Null layout name!", "Error", wxOK | wxICON_ERROR, this);
    nameEdit_->ChangeValue(currentName_);
    text = currentName_;
  }
  const Side mode = doc_.GetEditMode();
  if (text != currentName_) {
    if (doc_.HasLayout(text)) {
      ShowMessageBox("Existed layout name!", "Error", wxOK | wxICON_ERROR, this);
      return false;
    }
    if (!confirmLayoutChange(currentName_)) {
      nameEdit_->ChangeValue(currentName_);
      return true;
    }
    // The number selects the field to change: 1 with the new name here, 2 with the new font below.
    if (doc_.ModifyLayout(currentName_, mode, 1, text)) {
      bool renamed = false;
      for (int t = 0; t < 3; ++t) {
        // RenameItem stands left of the || so that it runs for every list. The other way round, a
        // success in the first list would skip the rename in the rest.
        if (CXLangLayoutDeltaTreeList* list = GetList(t)) renamed = list->RenameItem(currentName_, text) || renamed;
      }
      if (renamed) {
        // Updated before the font step, which addresses the layout by currentName_.
        currentName_ = text;
        refreshRows(text, true);
        selectEverywhere(text);
      }
      ok_->Enable(true);
    }
  }
  const int sel = fontCombo_->GetSelection();
  if (sel != wxNOT_FOUND && fontCombo_->GetString(sel).ToStdWstring() != currentFont_) {
    const std::wstring font = fontCombo_->GetString(sel).ToStdWstring();
    if (doc_.ModifyLayout(currentName_, mode, 2, font)) {
      refreshRows(currentName_, true);
      currentFont_ = font;
    }
    ok_->Enable(true);
  }
  return true;
}

// The new layout goes into the base layer in both edit modes; in delta editing the Active list
// gets a row too. The rows are added before refreshRows, which passes over lists that lack the
// name.
void CXLangLayoutDlg::OnAddLayout() {
  std::vector<std::wstring> names;
  doc_.GetLayoutNames(Side::Active, names);
  CLangCateEditLayoutDlg dlg(this, 1, nullptr, names);
  if (RunLayoutDialog(dlg) != wxID_OK) return;
  const LayoutData data = dlg.GetLayoutData();
  if (!doc_.AddLayout(Side::Base, data)) return;
  addToList(TAB_BASE, data.name);
  if (doc_.GetEditMode() == Side::Delta) addToList(TAB_ACTIVE, data.name);
  refreshRows(data.name, true);
  nameEdit_->ChangeValue(data.name);
  fontCombo_->SetSelection(fontCombo_->FindString(data.fontType, true));
  pixels_->DeleteAllItems();
  currentRow_ = -1;
  GetButton(IDC_ADD_ROW)->Enable(true);
  GetList(TAB_BASE)->SelectItem(data.name);
  // Set before loadPreview, which looks for the template under this name.
  currentName_ = data.name;
  currentFont_ = data.fontType;
  loadPreview();
  ok_->Enable(true);
}

// With onBase, the delta is made for an existing base layout that has none yet, and the dialog
// starts with that layout's name and base font. Without it, the dialog starts empty and the result
// is a layout of the delta layer.
void CXLangLayoutDlg::OnAddDelta(bool onBase, const wxString& nameText) {
  if (doc_.GetEditMode() != Side::Delta) return;
  std::vector<std::wstring> names;
  doc_.GetLayoutNames(Side::Active, names);
  LayoutData preset;
  if (onBase) {
    preset.name = nameText.ToStdWstring();
    if (!doc_.HasBase(preset.name) || doc_.HasDelta(preset.name)) return;
    doc_.GetFont(Side::Base, preset.name, preset.fontType);
  }
  CLangCateEditLayoutDlg dlg(this, onBase ? 3 : 5, onBase ? &preset : nullptr, names);
  if (RunLayoutDialog(dlg) != wxID_OK) return;
  const LayoutData data = dlg.GetLayoutData();
  if (!doc_.AddLayout(Side::Delta, data)) return;
  addToList(TAB_DELTA, data.name);
  addToList(TAB_ACTIVE, data.name);
  refreshRows(data.name, true);
  currentList()->SelectItem(data.name);
  // The fields still show the previous layout. With no current name, the commit inside OnSelChange
  // returns early and does not hold them against the new one.
  currentName_.clear();
  OnSelChange(data.name);
  ok_->Enable(true);
}

// The layout's state decides what goes. A base layout in base editing, or a purely delta one,
// disappears from every list. A delta on a base loses only its delta part: its row leaves the
// Delta list, and the base values show again.
void CXLangLayoutDlg::OnDeleteLayout(const wxString& nameText) {
  const std::wstring name = nameText.ToStdWstring();
  const bool delta = doc_.GetEditMode() == Side::Delta;
  if (tab_ != TAB_BASE && !(delta && tab_ == TAB_ACTIVE)) return;
  const int state = doc_.GetLayoutState(name);
  CXLangLayoutDeltaTreeList* list = currentList();
  wxString next;
  if (state == LAYOUT_STATE_BASE && delta) {
    ShowMessageBox("Can not delete Base record.", "Error", wxOK | wxICON_ERROR, this);
    return;
  }
  if (state == LAYOUT_STATE_BASE || state == LAYOUT_STATE_PURE_DELTA) {
    if (!confirmLayoutChange(name)) return;
    if (!doc_.DeleteLayout(state == LAYOUT_STATE_BASE ? Side::Base : Side::Delta, name)) return;
    // The neighbour is looked up while the row still exists, because its position is lost with it.
    next = list->GetNextItemName(name, true);
    for (int t = 0; t < 3; ++t) removeFromList(t, name);
    clearEditZone();
    // With the name cleared, OnSelChange on the next row finds nothing to commit for the deleted
    // layout.
    currentName_.clear();
    currentFont_.clear();
    enableEditZone(false);
  } else if (state == LAYOUT_STATE_DELTA_ON_BASE) {
    if (!doc_.DeleteLayout(Side::Delta, name)) return;
    next = list->GetNextItemName(name, true);
    removeFromList(TAB_DELTA, name);
    refreshRows(name, true);
    showLayout(Side::Base, name);
    // currentFont_ has to follow the font now shown, or the commit inside OnSelChange would take
    // the base font for a user's edit.
    doc_.GetFont(Side::Base, name, currentFont_);
    enableEditZone(false);
  } else {
    return;
  }
  if (!next.empty()) {
    selectEverywhere(next.ToStdWstring());
    OnSelChange(next);
  }
  ok_->Enable(true);
}

void CXLangLayoutDlg::OnAddRow() {
  if (nameEdit_->GetValue().empty() || currentName_.empty()) return;
  wxString value;
  CInputDlg input(this, "Number of Pixel", wxEmptyString, &value, 32, false, true, true);
  if (RunLayoutDialog(input) != wxID_OK) return;
  // The document names the layer that may be edited for this layout; without one the input is
  // dropped.
  const std::optional<Side> layer = doc_.GetEditLayer(currentName_);
  if (!layer) return;
  const std::size_t count = doc_.GetRowCount(*layer, currentName_);
  // The row is placed relative to an existing one: with three rows the call passes index 2 and
  // false, with none 0 and true. The list appends at its end, so the document must put the row
  // last too, as both are addressed by the same index.
  const bool done = count == 0 ? doc_.InsertRow(*layer, currentName_, 0, value.ToStdWstring(), true)
                               : doc_.InsertRow(*layer, currentName_, count - 1, value.ToStdWstring(), false);
  if (!done) return;
  pixels_->InsertItem(pixels_->GetItemCount(), value);
  refreshRows(currentName_, true);
  GetButton(IDC_ADD_ROW)->Enable(true);
  ok_->Enable(true);
}

// Works on the row remembered by OnRowClick, which may be unset or beyond the end by now, hence
// the range check. The document is changed first, so a refused value leaves the list as it was.
void CXLangLayoutDlg::OnEditRow() {
  if (nameEdit_->GetValue().empty() || currentRow_ < 0 || currentRow_ >= pixels_->GetItemCount()) return;
  const wxString old = pixels_->GetItemText(currentRow_);
  if (old.empty()) return;
  wxString value;
  // The same digits-only input as "Add": a width is a number.
  CInputDlg input(this, "Number of Pixel", old, &value, 32, false, true, true);
  if (RunLayoutDialog(input) != wxID_OK || value.empty()) return;
  const std::optional<Side> layer = doc_.GetEditLayer(currentName_);
  if (!layer || !doc_.SetRow(*layer, currentName_, static_cast<std::size_t>(currentRow_), value.ToStdWstring())) {
    return;
  }
  refreshRows(currentName_, true);
  pixels_->SetItemText(currentRow_, value);
  ok_->Enable(true);
}

void CXLangLayoutDlg::OnDeleteRows() {
  if (nameEdit_->GetValue().empty() || pixels_->GetSelectedItemCount() == 0) return;
  if (ShowMessageBox("Are you sure?", "Confirm", wxOK | wxCANCEL | wxICON_QUESTION, this) == wxCANCEL) return;
  const std::optional<Side> layer = doc_.GetEditLayer(currentName_);
  // Goes from the bottom up because each deletion shifts the rows below it. With rows 1 and 3
  // selected, removing 3 first leaves 1 in place; from the top, 3 would have become 2. Without an
  // editable layer the loop does not run.
  for (long row = pixels_->GetItemCount() - 1; layer && row >= 0; --row) {
    if (!(pixels_->GetItemState(row, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED)) continue;
    if (pixels_->GetItemText(row).empty()) continue;
    if (doc_.DeleteRow(*layer, static_cast<std::size_t>(row), currentName_)) pixels_->DeleteItem(row);
  }
  refreshRows(currentName_, true);
  // The remembered index may now mean another row, so OnEditRow has to wait for a new click.
  currentRow_ = -1;
  if (pixels_->GetItemCount() == 0) {
    GetButton(IDC_DELETE_ROW)->Enable(false);
    GetButton(IDC_EDIT_ROW)->Enable(false);
  }
  ok_->Enable(true);
}

// Rows can be edited on the Base tab in base editing, and on the other tabs in delta editing if
// the layout has a delta part. A negative row means none was hit: Delete and Edit go off, while
// Add depends on the layout alone.
void CXLangLayoutDlg::OnRowClick(int row) {
  currentRow_ = row;
  const bool editable = doc_.GetEditMode() == Side::Base ? tab_ == TAB_BASE
                                                : tab_ != TAB_BASE && doc_.HasDelta(currentName_);
  GetButton(IDC_ADD_ROW)->Enable(editable);
  GetButton(IDC_DELETE_ROW)->Enable(editable && row >= 0);
  GetButton(IDC_EDIT_ROW)->Enable(editable && row >= 0);
}

// Converts the chosen picture into the layout's template file right away. It is no record change,
// so OK is not enabled by it. The preview is reloaded after a failure as well and shows what is on
// disk.
void CXLangLayoutDlg::OnSetImage() {
  const wxString source = ChooseTemplateSource(this, nameEdit_->GetValue(), preview_);
  if (source.empty()) return;
  // The current layout's committed name, never the text still being typed.
  const std::wstring target = LayoutTemplatePath(currentName_);
  if (currentName_.empty() || !XIsValidNodeName(currentName_)) {
    ShowMessageBox(L"Write file " + target + L" fail!", "Error", wxOK | wxICON_ERROR, this);
    return;
  }
  const TemplateResult r = ConvertLayoutTemplate(source.ToStdWstring(), target);
  if (!r.ok()) {
    // The text can be empty, in which case the failure is passed over without a box.
    const std::wstring text = TemplateFailureText(r, source.ToStdWstring(), target, false);
    if (!text.empty()) ShowMessageBox(text, "Error", wxOK | wxICON_ERROR, this);
  }
  loadPreview();
}

void CXLangLayoutDlg::OnCleanImage() {
  if (imagePath_.empty() || !plat::isRegularFile(imagePath_)) return;
  plat::removeFile(imagePath_);
  imagePath_.clear();
  // Looks at the disk again, so a file that could not be removed shows up once more.
  loadPreview();
}

// The layers differ between tabs, so a switch starts with no layout selected. Clearing
// currentName_ with the fields leaves the next OnSelChange nothing to commit.
void CXLangLayoutDlg::OnTabChange(int tab) {
  if (tab < 0 || tab >= static_cast<int>(tabs_->GetPageCount())) return;
  tab_ = tab;
  clearEditZone();
  enableEditZone(false);
  currentName_.clear();
  currentFont_.clear();
  loadPreview();
}

// Selecting the layout again after the commit reloads the fields and buttons from the document,
// under its new name if it was renamed.
void CXLangLayoutDlg::OnEnterCommand() {
  if (CommitEdits() && !currentName_.empty()) OnSelChange(currentName_);
}

// A name or font still in the fields is committed first, and a refused name keeps the dialog open.
// Only a successful save clears the document and closes.
void CXLangLayoutDlg::OnOKButton() {
  if (!CommitEdits()) return;
  // Created before the save so that the model's messages from it can be shown if it fails.
  ModelErrorCapture capture;
  if (!sent_.Save(GetSolutionHandle(), cateNodePath_, [this] { return doc_.OnSaveDocument(); })) {
    // The changes stay for another try; nothing reached the open editors.
    // The model's lines name the file and why.
    ShowModelFailure(L"Sync to library fail.", "Error", capture, this);
    return;
  }
  doc_.Clear();
  Finish(wxID_OK);
}

void CXLangLayoutDlg::OnCancelCommand() {
  // What a failed OK sent to the category is taken back.
  DeclineSentChanges(sent_);
  doc_.Clear();
  Finish(wxID_CANCEL);
}

}  // namespace vkt::ui
