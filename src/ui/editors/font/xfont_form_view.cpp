/*
 * Shows a font item with its properties, languages and font types, and previews its glyphs one row
 * of 256 cells at a time. The first OnUpdate with a document fills the controls from the model,
 * and PreparePreview then builds the row list and shows a row through showRow and fillGlyphList.
 * Edits go back through OnPropertyChanged, which ignores them until `initialised_` is set. Row and
 * size fields are hexadecimal texts in the data block and become numbers through hexOf. Merging a
 * character changes the bitmap, so the preview is prepared again and the row and cell are selected
 * anew.
 */
#include "ui/editors/font/xfont_form_view.h"

#include <algorithm>
#include <list>

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/statbox.h>

#include "libcommon/comm_text.h"
#include "libcommon/imagekit.h"
#include "ui/controls/popup_menu.h"
#include "ui/logic/commands.h"
#include "libcommon/langcode.h"
#include "libcommon/side.h"
#include "ui/editors/ime/engine_form_view.h"
#include "ui/logic/engine_item_docs.h"
#include "ui/logic/font_glyphs.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/stringutllib.h"
#include "ui/shell/choosers.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/find_scope.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

wxIMPLEMENT_DYNAMIC_CLASS(CXFontDoc, CAPDoc);
wxIMPLEMENT_DYNAMIC_CLASS(CXFontFormView, CAPFormView);

namespace {

// Negative results become 0, so callers can treat the answer as a size or a row code and need only
// check for 0.
std::int32_t hexOf(const std::wstring& text) {
  const std::int32_t v = CStringUtlLib().HexCStrToInt(text);
  return v < 0 ? 0 : v;
}

// Focus goes along with the selection, so the keyboard continues from the glyph that was found.
constexpr long kFoundState = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;

}  // namespace

// ----- the glyph list ------------------------------------------------------------------------------

CFontListCtrl::CFontListCtrl(wxWindow* parent, wxWindowID id)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxLC_ICON | wxLC_SINGLE_SEL | wxLC_AUTOARRANGE) {
  // The pressed cell is remembered because the merge command arrives later from a menu, with no
  // mouse position to test; OnMergeCharacter and MergeCharacter read it with GetHitItem.
  Bind(wxEVT_LEFT_DOWN, &CFontListCtrl::onPress, this);
  Bind(wxEVT_RIGHT_DOWN, &CFontListCtrl::onPress, this);
}

void CFontListCtrl::onPress(wxMouseEvent& e) {
  int flags = 0;
  const long item = HitTest(e.GetPosition(), flags);
  // A press beside the glyphs forgets the earlier cell and leaves -1. The icon view has no columns
  // to tell apart, so the column is 0 on a hit.
  hitItem_ = item == wxNOT_FOUND ? -1 : static_cast<int>(item);
  hitColumn_ = hitItem_ == -1 ? -1 : 0;
  // The list needs the press itself to select the item.
  e.Skip();
}

// ----- the view --------------------------------------------------------------------------------------

void CXFontFormView::BuildControls() {
  new wxStaticBox(panel_, IDC_PROPERTIES, "Properties ");
  const std::pair<const char*, int> values[] = {{"File:", IDC_FILE},
                                                {"Starting-Row:", IDC_ROW_START},
                                                {"Continuous-Row:", IDC_ROW_COUNT},
                                                {"Height:", IDC_HEIGHT},
                                                {"Width:", IDC_WIDTH}};
  // Runs in step with `values`: the label at index i names the field at index i. LayoutControls
  // repeats both orders, so a new row must be added there too.
  const int labelIds[] = {1078, 1079, 1080, 1083, 1084};
  for (std::size_t i = 0; i < 5; ++i) {
    new wxStaticText(panel_, labelIds[i], values[i].first);
    new wxStaticText(panel_, values[i].second, wxEmptyString);
  }
  new wxStaticText(panel_, 1085, "Description:");
  // The new text is ignored here because the handler collects all the properties afresh from their
  // controls.
  AddDescriptionEdit(IDC_DESCRIPTION, [this](const std::wstring&) { OnPropertyChanged(); });
  // Both buttons may be off (a format of neither kind): a hidden third
  // button of the group holds that state.
  fixed_ = new wxRadioButton(panel_, IDC_FIXED, "Fixed", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  proportional_ = new wxRadioButton(panel_, IDC_PROPORTIONAL, "Proportional");
  neither_ = new wxRadioButton(panel_, wxID_ANY, wxEmptyString);
  neither_->Hide();
  clientMode_ = new wxCheckBox(panel_, IDC_CLIENT_MODE, "Enable Client Mode");
  new wxStaticBox(panel_, IDC_LANGUAGE_GROUP, "Language");
  languages_ = new wxListBox(panel_, IDC_LANGUAGES, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SORT);
  new wxButton(panel_, IDC_ADD_LANGUAGE, "ADD");
  new wxButton(panel_, IDC_REMOVE_LANGUAGE, "REMOVE");
  new wxStaticBox(panel_, IDC_TYPE_GROUP, "Font Type");
  types_ = new wxListBox(panel_, IDC_TYPES, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SORT);
  // Types are assigned in the Font Type Manager only.
  new wxButton(panel_, IDC_ADD_TYPE, "ADD");
  new wxButton(panel_, IDC_REMOVE_TYPE, "REMOVE");
  panel_->FindWindow(IDC_ADD_TYPE)->Hide();
  panel_->FindWindow(IDC_REMOVE_TYPE)->Hide();
  new wxStaticBox(panel_, IDC_PREVIEW, " Preview ");
  // Sorted as text, so an index in this list is not a row number. Handlers take the row's code
  // from the item's text.
  rows_ = new wxListBox(panel_, IDC_ROWS, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SORT);
  glyphs_ = new CFontListCtrl(panel_, IDC_GLYPHS);
  noPreview_ = new wxStaticText(panel_, IDC_NO_PREVIEW, wxEmptyString);
  noPreview_->Hide();

  fixed_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnPropertyChanged(); });
  proportional_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnPropertyChanged(); });
  clientMode_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnPropertyChanged(); });
  panel_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddLanguage(); }, IDC_ADD_LANGUAGE);
  panel_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemoveLanguage(); }, IDC_REMOVE_LANGUAGE);
  rows_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelChangeRowList(); });
  glyphs_->Bind(wxEVT_RIGHT_UP, &CXFontFormView::onRightClickGlyph, this);
  panel_->Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnMergeCharacter(); }, menuIdOfCommand(ID_MERGE_CHARACTER));
}

void CXFontFormView::OnUpdate(wxView*, wxObject*) {
  if (filled_ || GetDocument() == nullptr) return;
  // Set before the fills, so an update that arrives while they run returns at once, and later
  // updates do not overwrite what the user has typed.
  filled_ = true;
  fillProperties();
  fillLanguages();
  fillTypes();
  if (!PreparePreview()) return;  // the view stays not initialised
  // From here on changes of the properties reach the model. A source file of no known kind never
  // gets this far, so its properties are shown but not collected.
  initialised_ = true;
  const bool editable = Model().EditMode() != Side::Delta;
  if (Model().EditMode() == Side::Base) {
    tooltip_.AddTool(types_,
                     "Add font type in Font Type Manager.\n(Right-click on Font node in workspace to trigger Font "
                     "Type Manager)");
  }
  Relayout();
  // Has to follow PreparePreview, which enables the client mode box for a font without glyphs; the
  // other order would leave that box open in a delta project.
  for (int id : {IDC_DESCRIPTION, IDC_FIXED, IDC_PROPORTIONAL, IDC_CLIENT_MODE, IDC_ADD_LANGUAGE, IDC_REMOVE_LANGUAGE}) {
    if (!editable) panel_->FindWindow(id)->Disable();
  }
}

void CXFontFormView::fillProperties() {
  const _VKT_FONT_DATABLOCK& b = Model().DataBlock();
  const std::pair<int, std::wstring> values[] = {{IDC_FILE, field(b.FRFile, 256)},
                                                 {IDC_ROW_START, field(b.row_start, 32)},
                                                 {IDC_ROW_COUNT, field(b.row_cont_num, 32)},
                                                 {IDC_HEIGHT, field(b.height, 32)},
                                                 {IDC_WIDTH, field(b.width, 32)}};
  for (const auto& [id, text] : values) panel_->FindWindow(id)->SetLabel(text);
  // ChangeValue raises no text event, so the fill is not taken for an edit.
  description_->ChangeValue(field(b.Description, 1024));
  const FontFormat format = ParseFontFormat(field(b.format, 32));
  // No control here shows this flag; it is kept so that OnPropertyChanged can hand it back
  // unchanged with the rest of the format.
  autoBlank_ = format.autoBlank;
  // Choosing the hidden button first clears both visible ones, so a format of neither kind shows
  // neither. Should a format name both kinds, the one set last, proportional, is shown.
  neither_->SetValue(true);
  if (format.fixed) fixed_->SetValue(true);
  if (format.proportional) proportional_->SetValue(true);
  clientMode_->SetValue(b.ec != 0);
}

void CXFontFormView::fillLanguages() {
  languages_->Clear();
  for (const std::wstring& l : Model().Languages()) languages_->Append(l);
  // A first selection gives the remove button a target without a click.
  if (languages_->GetCount() > 0) languages_->SetSelection(0);
}

void CXFontFormView::fillTypes() {
  types_->Clear();
  for (const std::wstring& t : Model().FontTypes()) types_->Append(t);
  if (types_->GetCount() > 0) types_->SetSelection(0);
}

void CXFontFormView::OnPropertyChanged() {
  if (!initialised_) return;
  Model().CollectProperties(description_->GetValue().ToStdWstring(), fixed_->GetValue(), proportional_->GetValue(),
                            clientMode_->GetValue(), autoBlank_);
}

void CXFontFormView::OnAddLanguage() {
  const std::vector<std::wstring> added = AskLanguagesToAdd(panel_, Model().Languages());
  // An empty answer leaves the model untouched, so it is not changed for nothing.
  if (added.empty()) return;
  Model().AddLanguages(added);
  fillLanguages();
}

void CXFontFormView::OnRemoveLanguage() {
  const int selected = languages_->GetSelection();
  const std::wstring name = selected == wxNOT_FOUND ? std::wstring() : languages_->GetString(selected).ToStdWstring();
  // Without a selection the name is empty. The model decides on that and on the number of
  // languages left, and a non-empty answer is its reason for refusing.
  const std::wstring refusal = Model().RemoveLanguage(name, languages_->GetCount());
  if (!refusal.empty()) {
    ShowMessageBox(refusal, "Information", wxOK, panel_);
    return;
  }
  fillLanguages();
}

bool CXFontFormView::RefreshFontTypes(const FontTypeMap& map) {
  // The answer is true even without a document, because the caller in the Font Type Manager stops
  // its walk over the open editors at the first false.
  if (GetDocument() == nullptr) return true;
  Model().RefreshFontTypes(map);
  fillTypes();
  return true;
}

// ----- preview -----------------------------------------------------------------------------------

bool CXFontFormView::PreparePreview(std::optional<int> row) {
  const _VKT_FONT_DATABLOCK& b = Model().DataBlock();
  rowCount_ = hexOf(field(b.row_cont_num, 32));
  rowStart_ = hexOf(field(b.row_start, 32));
  // Off while the rows are rebuilt, so that the layout made below for a font without glyphs does
  // not try to show a row. It goes on again once the font is known to have glyphs.
  rowsPreviewed_ = false;
  rows_->Clear();
  for (const std::wstring& text : FontRowTexts(rowStart_, rowCount_)) rows_->Append(text);
  // A caller that passes a row selects it afterwards itself, as OnMergeCharacter does.
  if (!row && rows_->GetCount() > 0) rows_->SetSelection(0);
  const std::wstring file = field(b.FRFile, 256);
  FontSourceKind kind = FontSourceKindOf(file);
  if (kind == FontSourceKind::None) return false;
  if (kind == FontSourceKind::Bdf) {
    const std::wstring bitmap = Model().FontBitmapPath(GetSolutionHandle());
    const std::size_t slash = bitmap.find_last_of(L"/\\");
    // The BDF file is taken from the bitmap's folder. For a bitmap "x/font.bmp" and the file
    // "font.bdf" the slash is at 1, the first two characters "x/" are kept, and the result is
    // "x/font.bdf"; without a slash it is the bare file name.
    const std::wstring bdf = (slash == std::wstring::npos ? std::wstring() : bitmap.substr(0, slash + 1)) + file;
    // A conversion that failed leaves the bitmap as it was (an older one, or
    // none): the selected row shows what there is at once, as picking the
    // row would, rather than an empty list beside a selected row.
    ConvertBdfToBitmap(bdf, bitmap);
    // The rest of the preview works on the converted bitmap and needs no BDF case of its own.
    kind = FontSourceKind::Bitmap;
  }
  const bool glyphs = HasGlyphPreview(kind);
  // A font without glyphs says why in the glyph list's place.
  glyphs_->Show(glyphs);
  noPreview_->Show(!glyphs);
  if (!glyphs) {
    // The escape makes an "&" in the text appear as such instead of underlining the next letter.
    // The text is kept unwrapped, since each layout wraps it to a new width.
    noPreviewText_ = wxControl::EscapeMnemonics(wxString(NoGlyphPreviewText(kind)));
    LayoutControls();
    rows_->Disable();
    glyphs_->Disable();
    fixed_->Disable();
    proportional_->Disable();
    clientMode_->Enable();
    return true;
  }
  rowsPreviewed_ = true;
  // This asks whether a row was given, not whether it is nonzero, so row 0 counts as given.
  showRow(row ? *row : rowStart_, true);
  return true;
}

void CXFontFormView::showRow(int row, bool tell) {
  VktImage image;
  std::wstring error;
  if (!LoadFontRowImage(Model().FontBitmapPath(GetSolutionHandle()), row, rowStart_,
                        hexOf(field(Model().DataBlock().height, 32)), image, error)) {
    if (tell && !error.empty()) ShowMessageBox(error, "Message", wxOK, panel_);
    // The row's 256 cells are still listed, with blank pictures, so the list's labels match the
    // selected row even when its bitmap cannot be read.
    fillGlyphList(nullptr, row);
    return;
  }
  fillGlyphList(&image, row);
}

bool CXFontFormView::fillGlyphList(const VktImage* image, int row) {
  const int w = hexOf(field(Model().DataBlock().width, 32));
  const int h = hexOf(field(Model().DataBlock().height, 32));
  // An image list cannot have cells of no size. The present images are taken off and the items
  // stay as they are.
  if (w <= 0 || h <= 0) {
    glyphs_->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    return false;
  }
  // The list owns its images, so they live exactly as long as it does.
  auto* images = new wxImageList(w, h, true, 256);
  // Cell i of the top band is image i. What the bitmap does not cover (no
  // bitmap, or one too small) stays magenta, the transparent colour: an
  // empty cell, never an item whose image is missing.
  const bool picture = image != nullptr && image->IsValid();
  const int height = picture ? std::min<int>(h, static_cast<int>(image->GetHeight())) : 0;
  for (int cell = 0; cell < 256; ++cell) {
    wxImage glyph(w, h);
    glyph.SetRGB(wxRect(0, 0, w, h), 255, 0, 255);
    const int left = cell * w;
    // How many columns of this cell the bitmap covers. With cells 16 wide and a bitmap 40 wide,
    // cell 2 starts at 32 and gets 8 columns, while cell 3 starts at 48 and gets -8, clamped to 0.
    // The cast to int comes before the subtraction because an unsigned difference would wrap round
    // instead of going negative.
    const int width = picture ? std::clamp(static_cast<int>(image->GetWidth()) - left, 0, w) : 0;
    for (int y = 0; width > 0 && y < height; ++y) {
      // The bitmap's rows are counted from the bottom, so the glyph's top line y = 0 is row 63 of
      // an image 64 high. A pixel takes three bytes in the order blue, green, red, hence the
      // offset 3 * left and the reversed indexes below.
      const std::uint8_t* line = image->GetRow(image->GetHeight() - 1 - static_cast<std::uint32_t>(y)) + 3 * left;
      for (int x = 0; x < width; ++x) glyph.SetRGB(x, y, line[3 * x + 2], line[3 * x + 1], line[3 * x]);
    }
    // The mask makes magenta transparent, so a glyph pixel of exactly that colour vanishes as
    // well.
    images->Add(wxBitmap(glyph), wxColour(255, 0, 255));
  }
  glyphs_->AssignImageList(images, wxIMAGE_LIST_NORMAL);
  glyphs_->DeleteAllItems();
  const std::vector<std::wstring> texts = GlyphTexts(row);
  // GlyphTexts must give at least 256 texts, as the index is not checked. Item, text and image
  // share one number, which lets a hit item serve directly as the cell to merge.
  for (int i = 0; i < 256; ++i) glyphs_->InsertItem(i, texts[static_cast<std::size_t>(i)], i);
  return true;
}

void CXFontFormView::OnSelChangeRowList() {
  const int selected = rows_->GetSelection();
  if (selected == wxNOT_FOUND) return;
  // The code is read from the text because the sorted position does not give it.
  showRow(hexOf(rows_->GetString(selected).ToStdWstring()), true);
}

bool CXFontFormView::CanMerge() const {
  const std::wstring file = field(Model().DataBlock().FRFile, 256);
  // A BDF font has no ".bmp" in its file name and so gets no merge menu, although its preview is
  // drawn from a converted bitmap.
  return file.find(L".bmp") != std::wstring::npos || file.find(L".BMP") != std::wstring::npos;
}

void CXFontFormView::onRightClickGlyph(wxMouseEvent& e) {
  int flags = 0;
  const long item = glyphs_->HitTest(e.GetPosition(), flags);
  // The click must be on a glyph's icon or label; the space around them opens no menu.
  if (item == wxNOT_FOUND || (flags & (wxLIST_HITTEST_ONITEMICON | wxLIST_HITTEST_ONITEMLABEL)) == 0 || !CanMerge()) {
    return;
  }
  wxMenu menu;
  AppendCommand(menu, ID_MERGE_CHARACTER, "Merge character...");
  ShowPopupMenu(glyphs_, menu, e.GetPosition());
}

void CXFontFormView::OnMergeCharacter() {
  // The menu is offered in a delta project too, so the refusal has to be made here, before a file
  // is asked for.
  if (Model().EditMode() == Side::Delta) {
    ShowMessageBox("Not allow to merge character in delta project!", "Information", wxOK, panel_);
    return;
  }
  const wxString chosen =
      ChooseFile(panel_, "Open", "Font Bitmap Files (*.bmp)|*.bmp", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (chosen.empty()) return;
  // Cell and row are noted before the preview is rebuilt, because that clears the row list and
  // refills the glyph list, dropping both selections.
  const int cell = glyphs_->GetHitItem();
  const int band = rows_->GetSelection();
  const wxString rowText = band == wxNOT_FOUND ? wxString() : rows_->GetString(band);
  if (!MergeCharacter(chosen.ToStdWstring())) return;
  std::int32_t row = -1;
  // A text that does not parse sets the row to -1, whatever the call may have left in it.
  if (!commHexToIntW(rowText.ToStdWstring(), row)) row = -1;
  PreparePreview(row);
  // PreparePreview selects nothing when it is given a row. The old index still fits, since the
  // list was rebuilt from the same start and count.
  if (band != wxNOT_FOUND) rows_->SetSelection(band);
  glyphs_->Refresh();
  // The pressed cell may be -1, and the list may hold no items when the font has no usable size.
  if (cell >= 0 && cell < glyphs_->GetItemCount()) {
    glyphs_->EnsureVisible(cell);
    glyphs_->SetItemState(cell, kFoundState, kFoundState);
  }
}

bool CXFontFormView::MergeCharacter(const std::wstring& bitmapFile) {
  const _VKT_FONT_DATABLOCK& b = Model().DataBlock();
  GlyphMerge m;
  m.sourcePath = bitmapFile;
  m.bitmapPath = Model().FontBitmapPath(GetSolutionHandle());
  m.widthText = field(b.width, 32);
  m.heightText = field(b.height, 32);
  // This may be -1 when no glyph was pressed; like a band of -1 it is passed on, and MergeGlyph
  // has to judge it.
  m.cell = glyphs_->GetHitItem();
  // The band of the selected row's code: the sorted list puts "0x100" before
  // "0xff", so its index is not always the band.
  const int selected = rows_->GetSelection();
  // With the rows 0xff and 0x100 and a start of 255, "0x100" stands at index 0 but gives 256 -
  // 255, band 1.
  m.band = selected == wxNOT_FOUND ? -1 : hexOf(rows_->GetString(selected).ToStdWstring()) - rowStart_;
  std::wstring error;
  if (!MergeGlyph(m, error)) {
    ShowMessageBox(error, "Message", wxOK, panel_);
    return false;
  }
  return true;
}

std::unique_ptr<CFindScope> CXFontFormView::FindScopeNow() {
  std::vector<std::vector<std::wstring>> rows;
  // One entry for each glyph in list order, so the index the search hands back is the glyph's own
  // index. The texts are copied now; a later change of row needs a new scope.
  for (int i = 0; i < glyphs_->GetItemCount(); ++i) rows.push_back({glyphs_->GetItemText(i).ToStdWstring()});
  const int current = static_cast<int>(glyphs_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
  // The callback uses this view and its glyph list, so the scope must not be used after the view
  // is gone.
  return std::make_unique<CRowsFindScope>(std::move(rows), current, [this](int row) {
    glyphs_->EnsureVisible(row);
    glyphs_->SetItemState(row, kFoundState, kFoundState);
  });
}

// ----- layout ------------------------------------------------------------------------------------

void CXFontFormView::LayoutControls() {
  if (panel_ == nullptr) return;
  const wxSize c = panel_->GetClientSize();
  // Below 860 by 600 the layout stops shrinking. For a client width of 1000, W is 986 and h2 is
  // 691 / 2 = 345: the language box spans 290 to 635 and the type box 640 to 985.
  const int W = std::max(c.x - 14, 860), H = std::max(c.y - 14, 600);
  const int h2 = (W - 295) / 2;
  Place(IDC_PROPERTIES, 5, 5, 280, 200);
  const int x0 = 25, y0 = 25;
  const int labels[] = {1078, 1079, 1080, 1083, 1084};
  const int fields[] = {IDC_FILE, IDC_ROW_START, IDC_ROW_COUNT, IDC_HEIGHT, IDC_WIDTH};
  for (int i = 0; i < 5; ++i) {
    Place(labels[i], x0, y0 + 20 * i, 100, 20);
    Place(fields[i], x0 + 100, y0 + 20 * i, 100, 20);
  }
  Place(1085, x0, y0 + 100, 100, 20);
  Place(IDC_DESCRIPTION, x0 + 100, y0 + 100, 280 - 125, 20);
  Place(IDC_FIXED, x0, y0 + 125, 100, 20);
  Place(IDC_PROPORTIONAL, x0 + 100, y0 + 125, 100, 20);
  Place(IDC_CLIENT_MODE, x0, y0 + 150, 160, 20);
  Place(IDC_LANGUAGE_GROUP, 290, 5, h2, 200);
  Place(IDC_LANGUAGES, 315, 30, h2 - 50, 140);
  Place(IDC_ADD_LANGUAGE, 315, 170, (h2 - 50) / 2, 30);
  Place(IDC_REMOVE_LANGUAGE, 315 + (h2 - 50) / 2, 170, (h2 - 50) / 2, 30);
  Place(IDC_TYPE_GROUP, 295 + h2, 5, h2, 200);
  Place(IDC_TYPES, 320 + h2, 30, h2 - 50, 170);
  // Leaves 5 pixels under the preview: a client height of 800 gives 585, from 210 to 795.
  const int previewH = std::min(H - 200, c.y - 215);
  Place(IDC_PREVIEW, 5, 210, std::min(W, c.x - 10), previewH);
  // Rows and glyphs share the box's inner width at 15 to 85. At a client width of 1000, C is 986 -
  // 50 = 936, so the rows take 140 from 25 to 165 and the glyphs 795 from 170 to 965.
  const int C = std::min(W, c.x - 10) - 50, D = previewH - 50;
  Place(IDC_ROWS, 25, 235, static_cast<int>(0.15 * C), D);
  // A row selected while the list had no height yet scrolled the list under
  // it: the first rows went out of sight above its top.
  if (rows_ != nullptr && rows_->GetSelection() != wxNOT_FOUND) rows_->EnsureVisible(rows_->GetSelection());
  Place(IDC_GLYPHS, 30 + static_cast<int>(0.15 * C), 235, static_cast<int>(0.85 * C), D);
  // Wrapping sizes the line to its text, so it is placed afterwards to keep the glyph list's box.
  if (noPreview_ != nullptr && noPreview_->IsShown()) {
    // The full text is set again first, because the last Wrap left its line breaks in the label.
    noPreview_->SetLabel(noPreviewText_);
    noPreview_->Wrap(static_cast<int>(0.85 * C));
  }
  Place(IDC_NO_PREVIEW, 30 + static_cast<int>(0.15 * C), 235, static_cast<int>(0.85 * C), D);
  // The selected row's glyphs are shown again after every layout. A layout
  // comes with each size change, so a bitmap that cannot be read is not
  // told here: the user was told when the row was picked.
  if (rowsPreviewed_ && rows_->GetSelection() != wxNOT_FOUND)
    showRow(hexOf(rows_->GetString(rows_->GetSelection()).ToStdWstring()), false);
}

}  // namespace vkt::ui
