#include "ui/shell/msgbox.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/controls/ap_dialog.h"

namespace vkt::ui {

namespace {
MessageBoxHandler& handler() {
  static MessageBoxHandler h;
  return h;
}

// Room the box leaves around its content, and between its icon and its
// text, as the toolkit's message box does.
constexpr int kBorder = 10;
constexpr int kIconGap = 20;
// Where the screen has room, a text runs this wide before it wraps (a line a
// reader's eye follows), unless one of its words is wider.
constexpr int kReadableWidth = 560;
// Room the window manager takes around a box on the screen: its frame on
// each side, and its title bar above.
constexpr int kFrameRoom = 16;
constexpr int kTitleBarHeight = 40;
// The least height of the area a text taller than the screen scrolls in:
// a few lines.
constexpr int kLeastScrolledHeight = 80;

int widthOf(const wxString& s, const wxWindow& w) { return w.GetTextExtent(s).x; }

// The widest word of `text` in the font of `w`.
int widestWord(const wxString& text, const wxWindow& w) {
  int widest = 0;
  for (const wxString& word : wxSplit(text, ' ', '\0')) {
    for (const wxString& piece : wxSplit(word, '\n', '\0')) widest = std::max(widest, widthOf(piece, w));
  }
  return widest;
}

// How many of the first characters of `word` (at least one) fit in `width`.
size_t fittingPrefix(const wxString& word, int width, const wxWindow& w) {
  size_t fits = 1, tooMany = word.size();
  while (tooMany - fits > 1) {
    const size_t middle = (fits + tooMany) / 2;
    if (widthOf(word.Left(middle), w) <= width) {
      fits = middle;
    } else {
      tooMany = middle;
    }
  }
  return fits;
}

// `text` in lines no wider than `width` in the font of `w`: each of its own
// lines broken before the word that would run past the width (the spaces
// there stay at the end of the line), a word wider than a whole line broken
// where it reaches the width. Only line breaks are added.
wxString wrapToWidth(const wxString& text, int width, const wxWindow& w) {
  wxString out;
  const wxArrayString lines = wxSplit(text, '\n', '\0');
  for (size_t n = 0; n < lines.size(); ++n) {
    if (n > 0) out += '\n';
    const wxString& own = lines[n];
    wxString line;
    for (size_t at = 0; at < own.size();) {
      size_t wordStart = at;
      while (wordStart < own.size() && own[wordStart] == ' ') ++wordStart;
      size_t wordEnd = wordStart;
      while (wordEnd < own.size() && own[wordEnd] != ' ') ++wordEnd;
      const wxString spaces = own.Mid(at, wordStart - at);
      wxString word = own.Mid(wordStart, wordEnd - wordStart);
      at = wordEnd;
      if (word.empty() || widthOf(line + spaces + word, w) <= width) {
        line += spaces + word;
        continue;
      }
      if (line.empty()) {
        word = spaces + word;
      } else {
        out += line + spaces + '\n';
      }
      while (word.size() > 1 && widthOf(word, w) > width) {
        const size_t fits = fittingPrefix(word, width, w);
        out += word.Left(fits) + '\n';
        word = word.Mid(fits);
      }
      line = word;
    }
    out += line;
  }
  return out;
}

// The room of the display the box's parent is on (the main window's when it
// has none).
wxSize screenOf(wxWindow* parent) {
  const wxWindow* on = parent != nullptr ? parent : wxTheApp->GetTopWindow();
  return (on != nullptr ? wxDisplay(on) : wxDisplay()).GetClientArea().GetSize();
}

// The toolkit's message box laid its text out as one line per line of the
// text and was as wide as its longest line: a long refusal ran past the
// screen's edge and the words that say why and what to do were out of
// sight. This box breaks its text into lines that fit the screen and,
// where they are more than the screen's height holds, shows them in a
// read-only area that scrolls, its buttons always below. It is at least as
// wide as its caption needs: the window manager draws the caption in a
// title bar of the box's width beside its own buttons, so a short text
// ("Save fail!") left the caption cut to its first letter.
class CMessageBox : public wxDialog {
 public:
  CMessageBox(wxWindow* parent, const wxString& text, const wxString& caption, long style, const wxSize& screen)
      : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE) {
    // A box with neither OK nor Yes is a notice: it has OK.
    if ((style & (wxOK | wxYES)) == 0) style |= wxOK;
    const wxSize room(screen.x - 2 * kFrameRoom, screen.y - kTitleBarHeight - 2 * kFrameRoom);
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    int textRoom = room.x - 2 * kBorder;
    if ((style & wxICON_MASK) != 0) {
      auto* icon = new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetMessageBoxIcon(style));
      row->Add(icon, wxSizerFlags().Top().Border(wxRIGHT, kIconGap));
      textRoom -= icon->GetBestSize().x + kIconGap;
    }
    wxString plain = text;
    plain.Replace("\r\n", "\n");
    auto* label = new wxStaticText(this, wxID_ANY, wxString());
    const int width = std::min(textRoom, std::max(kReadableWidth, widestWord(plain, *label)));
    label->SetLabelText(wrapToWidth(plain, width, *label));
    row->Add(label, wxSizerFlags().CentreVertical());
    top->Add(row, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT | wxTOP, kBorder));
    if (wxSizer* buttons =
            CreateSeparatedButtonSizer(style & (wxOK | wxCANCEL | wxYES_NO | wxNO_DEFAULT | wxCANCEL_DEFAULT))) {
      const int placed = (style & wxYES_NO) != 0 ? static_cast<int>(wxALIGN_CENTRE) : static_cast<int>(wxEXPAND);
      top->Add(buttons, 0, placed | wxALL, kBorder);
    }
    const int over = top->CalcMin().y - room.y;
    if (over > 0) {
      const int height = std::max(label->GetBestSize().y - over, kLeastScrolledHeight);
      const int areaWidth = std::min(textRoom, width + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + kBorder);
      auto* area = new wxTextCtrl(this, wxID_ANY, plain, wxDefaultPosition, wxSize(areaWidth, height),
                                  wxTE_MULTILINE | wxTE_READONLY | wxTE_BESTWRAP);
      row->Replace(label, area);
      label->Destroy();
    }
    SetSizerAndFit(top);
    FitCaption(*this);
    // Escape in a question without Cancel answers No.
    if ((style & wxYES_NO) != 0 && (style & wxCANCEL) == 0) SetEscapeId(wxID_NO);
    for (const int id : {wxID_OK, wxID_YES, wxID_NO, wxID_CANCEL}) {
      Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { FinishDialog(*this, id); }, id);
    }
    Centre(wxBOTH | wxCENTER_FRAME);
  }
};
}  // namespace

int MessageBoxCaptionNeed(const wxString& caption, const wxWindow& box) {
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  font.MakeBold();
  int width = 0, height = 0;
  box.GetTextExtent(caption, &width, &height, nullptr, nullptr, &font);
  return width + kMessageBoxTitleBarRoom;
}

void FitCaption(wxTopLevelWindow& window) {
  const int need = MessageBoxCaptionNeed(window.GetTitle(), window);
  const wxSize size = window.GetSize();
  if (size.x >= need) return;
  window.SetMinSize(wxSize(need, window.GetMinSize().y));
  window.SetSize(need, size.y);
}

std::unique_ptr<wxDialog> MakeMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent,
                                         const wxSize& screen) {
  return std::make_unique<CMessageBox>(parent, text, caption.empty() ? wxString("VKT") : caption, style,
                                       screen.IsFullySpecified() ? screen : screenOf(parent));
}

int ShowMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent) {
  if (handler()) return handler()(text, caption, style);
  const int answer = MakeMessageBox(text, caption, style, parent)->ShowModal();
  switch (answer) {
    case wxID_YES:
      return wxYES;
    case wxID_NO:
      return wxNO;
    case wxID_CANCEL:
      return wxCANCEL;
    default:
      return wxOK;
  }
}

void SetMessageBoxHandler(MessageBoxHandler h) { handler() = std::move(h); }

}  // namespace vkt::ui
