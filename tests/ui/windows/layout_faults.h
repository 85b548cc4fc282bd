// What a user would see as broken on a screen: a label, check box, radio
// button or button whose text needs more room than it was given, a choice
// that shows its text cut, a spin control without room for its buttons, a
// list, tree or grid too low to pick a row from, a column narrower than its
// header, two controls side by side that cover each other, a dialog's text or
// caption that the screen it is shown on cuts. Every tab of a screen is
// looked at as a user opens it. Shared by the walks of the editors and of the
// dialogs, which also share the way they name and caption their pictures.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <wx/bitmap.h>
#include <wx/bookctrl.h>
#include <wx/dialog.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/dataview.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

#include "pump.h"
#include "studio_fixture.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ui_client.h"
#include "ui/editors/lang/xlang_layout_dlg.h"
#include "ui/shell/msgbox.h"
#include "window_shot.h"

namespace vkt_ui_test {

// A list, tree or grid narrower than this shows no row.
constexpr int kLeastListSide = 24;
// A list, tree or grid lower than this shows one row under its header at
// most: too little to pick from.
constexpr int kLeastListHeight = 60;
// Room the header of a column takes beside its text (the toolkit's margins).
constexpr int kListHeaderMargin = 8;
constexpr int kViewHeaderMargin = 12;

// The size a button needs to show its label whole: the toolkit's best size
// of a button that fits its label (a plain button's best size is the
// toolkit's default button width, which says nothing about its label).
inline wxSize buttonNeed(wxButton* button) {
  auto* probe = new wxButton(button->GetParent(), wxID_ANY, button->GetLabel(), wxDefaultPosition, wxDefaultSize,
                             wxBU_EXACTFIT);
  probe->SetFont(button->GetFont());
  const wxSize need = probe->GetBestSize();
  probe->Destroy();
  return need;
}

inline std::string describeWindow(wxWindow* w) {
  std::string kind = w->GetClassInfo() != nullptr ? std::string(wxString(w->GetClassInfo()->GetClassName()).utf8_str())
                                                   : std::string("window");
  return kind + " \"" + std::string(w->GetLabel().utf8_str()) + "\" (id " + std::to_string(w->GetId()) + ")";
}

inline std::string sizeText(const wxSize& s) { return std::to_string(s.x) + " x " + std::to_string(s.y); }

inline std::string rectText(const wxRect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + sizeText(r.GetSize());
}

// The width a choice needs to show `entry` whole: the toolkit's best width
// of a choice that holds that entry alone (its best width says what its
// longest entry needs).
inline int choiceNeed(wxChoice* choice, const wxString& entry) {
  auto* probe = new wxChoice(choice->GetParent(), wxID_ANY, wxDefaultPosition, wxDefaultSize, 1, &entry);
  probe->SetFont(choice->GetFont());
  const int need = probe->GetBestSize().x;
  probe->Destroy();
  return need;
}

// The entry of a choice whose text is the widest in its font.
inline wxString widestEntry(wxChoice* choice) {
  wxString widest;
  int most = -1;
  for (unsigned i = 0; i < choice->GetCount(); ++i) {
    const int width = choice->GetTextExtent(choice->GetString(i)).x;
    if (width > most) {
      most = width;
      widest = choice->GetString(i);
    }
  }
  return widest;
}

// A report list narrower than where its first column's header ends shows
// nothing of that column: a centred column wider than the list shows its
// header and its rows in its middle, out of the list's sight (the list looks
// like a line under its label).
inline void firstColumnInSight(wxListCtrl* l, std::vector<std::string>& faults) {
  if (l->GetColumnCount() == 0) return;
  wxListItem first;
  first.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT);
  l->GetColumn(0, first);
  if (first.GetText().empty()) return;
  const int text = l->GetTextExtent(first.GetText()).x;
  const int column = l->GetColumnWidth(0);
  const int ends = first.GetAlign() == wxLIST_FORMAT_CENTRE  ? (column + text + kListHeaderMargin) / 2
                   : first.GetAlign() == wxLIST_FORMAT_RIGHT ? column
                                                             : text + kListHeaderMargin;
  const int shows = l->GetClientSize().x;
  if (shows < std::min(ends, column)) {
    faults.push_back(describeWindow(l) + " shows " + std::to_string(shows) + " pixels of its column \"" +
                     std::string(first.GetText().utf8_str()) + "\", whose header ends at " + std::to_string(ends));
  }
}

// What is cut or squeezed on the window `w` (not its children).
inline void checkWindowFit(wxWindow* w, std::vector<std::string>& faults) {
  const wxSize given = w->GetSize();
  // A choice or combo box lower than the toolkit draws it shows its text
  // cut. A drop-down list narrower than its widest entry shows that entry
  // cut once a record or the user chooses it, whatever it shows now (an
  // entry that fits, or none); a combo box, whose field shows what is typed
  // or chosen, narrower than its chosen entry shows it cut.
  if (dynamic_cast<wxChoice*>(w) != nullptr || dynamic_cast<wxComboBox*>(w) != nullptr) {
    const int need = w->GetBestSize().y;
    if (given.y < need) {
      faults.push_back(describeWindow(w) + " is " + std::to_string(given.y) + " high, its text needs " +
                       std::to_string(need));
    }
    auto* choice = dynamic_cast<wxChoice*>(w);
    const wxString entry = choice == nullptr                              ? wxString()
                           : dynamic_cast<wxComboBox*>(w) == nullptr ? widestEntry(choice)
                                                                     : choice->GetStringSelection();
    if (!entry.empty()) {
      const int wide = choiceNeed(choice, entry);
      if (given.x < wide) {
        faults.push_back(describeWindow(w) + " is " + std::to_string(given.x) + " wide, its entry \"" +
                         std::string(entry.utf8_str()) + "\" needs " + std::to_string(wide));
      }
    }
    return;
  }
  // A spin control smaller than the toolkit draws it cuts its buttons or
  // its number.
  if (dynamic_cast<wxSpinCtrl*>(w) != nullptr || dynamic_cast<wxSpinCtrlDouble*>(w) != nullptr ||
      dynamic_cast<wxSpinButton*>(w) != nullptr) {
    const wxSize need = w->GetBestSize();
    if (need.x > given.x || need.y > given.y) {
      faults.push_back(describeWindow(w) + " is cut: its buttons and number need " + sizeText(need) + ", has " +
                       sizeText(given));
    }
    return;
  }
  const bool label = dynamic_cast<wxStaticText*>(w) != nullptr || dynamic_cast<wxCheckBox*>(w) != nullptr ||
                     dynamic_cast<wxRadioButton*>(w) != nullptr;
  if ((label || dynamic_cast<wxButton*>(w) != nullptr) && !w->GetLabel().empty()) {
    auto* button = dynamic_cast<wxButton*>(w);
    const wxSize need = button != nullptr ? buttonNeed(button) : w->GetBestSize();
    if (need.x > given.x || need.y > given.y) {
      faults.push_back(describeWindow(w) + " needs " + sizeText(need) + ", has " + sizeText(given));
    }
    return;
  }
  const bool list = dynamic_cast<wxListCtrl*>(w) != nullptr || dynamic_cast<wxTreeCtrl*>(w) != nullptr ||
                    dynamic_cast<wxDataViewCtrl*>(w) != nullptr || dynamic_cast<wxGrid*>(w) != nullptr ||
                    dynamic_cast<wxListBox*>(w) != nullptr;
  if (!list) return;
  if (given.x < kLeastListSide || given.y < kLeastListHeight) {
    faults.push_back(describeWindow(w) + " is squeezed to " + sizeText(given) + ", a list needs at least " +
                     sizeText(wxSize(kLeastListSide, kLeastListHeight)));
  }
  auto header = [&](const wxString& title, int width, int margin) {
    if (title.empty()) return;
    const int need = w->GetTextExtent(title).x + margin;
    if (width < need) {
      faults.push_back(describeWindow(w) + " column \"" + std::string(title.utf8_str()) + "\" is " +
                       std::to_string(width) + " wide, its header needs " + std::to_string(need));
    }
  };
  if (auto* l = dynamic_cast<wxListCtrl*>(w); l != nullptr && l->InReportView()) {
    firstColumnInSight(l, faults);
    for (int c = 0; c < l->GetColumnCount(); ++c) {
      wxListItem item;
      item.SetMask(wxLIST_MASK_TEXT);
      l->GetColumn(c, item);
      header(item.GetText(), l->GetColumnWidth(c), kListHeaderMargin);
    }
  } else if (auto* v = dynamic_cast<wxDataViewCtrl*>(w)) {
    for (unsigned c = 0; c < v->GetColumnCount(); ++c) {
      wxDataViewColumn* column = v->GetColumn(c);
      if (column->IsHidden()) continue;
      header(column->GetTitle(), column->GetWidth(), kViewHeaderMargin);
    }
  } else if (auto* g = dynamic_cast<wxGrid*>(w); g != nullptr && g->GetColLabelSize() > 0) {
    for (int c = 0; c < g->GetNumberCols(); ++c) header(g->GetColLabelValue(c), g->GetColSize(c), kListHeaderMargin);
  }
}

// Two shown children of `w` that cover each other. Only the children of a
// panel or a window of its own are compared: the pieces of a composite
// control (a grid's headers, a picker's button) are the toolkit's business,
// and a static box frames the controls it groups.
inline void checkOverlaps(wxWindow* w, std::vector<std::string>& faults) {
  if (dynamic_cast<wxPanel*>(w) == nullptr && dynamic_cast<wxTopLevelWindow*>(w) == nullptr) return;
  std::vector<wxWindow*> placed;
  for (wxWindow* child : w->GetChildren()) {
    if (!child->IsShown() || child->IsTopLevel() || dynamic_cast<wxStaticBox*>(child) != nullptr) continue;
    if (child->GetSize().x <= 0 || child->GetSize().y <= 0) continue;
    placed.push_back(child);
  }
  for (std::size_t a = 0; a < placed.size(); ++a) {
    for (std::size_t b = a + 1; b < placed.size(); ++b) {
      const wxRect common = placed[a]->GetRect().Intersect(placed[b]->GetRect());
      if (common.IsEmpty()) continue;
      faults.push_back(describeWindow(placed[a]) + " at " + rectText(placed[a]->GetRect()) + " and " +
                       describeWindow(placed[b]) + " at " + rectText(placed[b]->GetRect()) + " overlap by " +
                       sizeText(common.GetSize()));
    }
  }
}

// Shown children of `w` that lie (partly) outside its client area, where no
// one sees them. With `scrolling`, a window that scrolls may hold more than
// it shows: its children must then lie inside what it scrolls over. As for
// the overlaps, only the children of a panel, a static box or a window of
// its own are looked at.
inline void checkInside(wxWindow* w, bool scrolling, std::vector<std::string>& faults) {
  if (dynamic_cast<wxPanel*>(w) == nullptr && dynamic_cast<wxTopLevelWindow*>(w) == nullptr &&
      dynamic_cast<wxStaticBox*>(w) == nullptr) {
    return;
  }
  auto* scroller = dynamic_cast<wxScrollHelper*>(w);
  const bool scrolls = scrolling && scroller != nullptr;
  const wxRect area(wxPoint(0, 0), scrolls ? w->GetVirtualSize() : w->GetClientSize());
  for (wxWindow* child : w->GetChildren()) {
    if (!child->IsShown() || child->IsTopLevel()) continue;
    wxRect r = child->GetRect();
    if (r.width <= 0 || r.height <= 0) continue;
    if (scrolls) r.SetPosition(scroller->CalcUnscrolledPosition(r.GetPosition()));
    if (area.Contains(r)) continue;
    faults.push_back(describeWindow(child) + " at " + rectText(r) + " lies outside " + describeWindow(w) +
                     (scrolls ? ", which scrolls over " : ", which shows ") + sizeText(area.GetSize()));
  }
}

// The fields and buttons the reach check looks at. A choice is not among
// them: the toolkit gives its keyboard focus to an inner button it does not
// report, so no window learns of it (nor can the check).
inline bool isField(wxWindow* c) {
  return dynamic_cast<wxTextCtrl*>(c) != nullptr || dynamic_cast<wxComboBox*>(c) != nullptr ||
         dynamic_cast<wxButton*>(c) != nullptr || dynamic_cast<wxCheckBox*>(c) != nullptr ||
         dynamic_cast<wxRadioButton*>(c) != nullptr;
}

// Fields and buttons of a scrolled window `w` that lie out of sight and stay
// there when they take the keyboard. Where a window holds more than it
// shows, the keyboard is the road to a control that always exists (a list
// covering the window takes the mouse wheel, and the toolkit's overlay
// scroll bar shows only while the pointer moves over it): focusing the
// control must scroll at least half of it into sight. Controls bigger than
// what the window shows are left out; the window's scroll position and the
// focus are put back afterwards. The top-level window is raised first: the
// toolkit tells of a focus change only in the active window.
inline void checkReachable(wxWindow* w, std::vector<std::string>& faults) {
  auto* scroller = dynamic_cast<wxScrolledWindow*>(w);
  if (scroller == nullptr) return;
  const wxRect shown(wxPoint(0, 0), w->GetClientSize());
  auto placed = [w](wxWindow* c) { return wxRect(w->ScreenToClient(c->GetScreenPosition()), c->GetSize()); };
  auto inSight = [&](wxWindow* c) {
    const wxRect at = placed(c);
    const wxRect seen = at.Intersect(shown);
    return 2 * static_cast<long>(seen.width) * seen.height >= static_cast<long>(at.width) * at.height;
  };
  const wxPoint start = scroller->GetViewStart();
  wxWindow* before = wxWindow::FindFocus();
  bool raised = false;
  std::function<void(wxWindow*)> visit = [&](wxWindow* parent) {
    for (wxWindow* c : parent->GetChildren()) {
      if (!c->IsShown() || c->IsTopLevel()) continue;
      const wxRect at = placed(c);
      if (isField(c) && at.width <= shown.width && at.height <= shown.height && !inSight(c) && c->IsEnabled() &&
          c->AcceptsFocusFromKeyboard()) {
        if (!raised) {
          wxGetTopLevelParent(w)->Raise();
          pumpFor(100);
          raised = true;
        }
        c->SetFocus();
        if (!pumpUntil([&] { return inSight(c); }, 500) && wxWindow::FindFocus() == c) {
          faults.push_back(describeWindow(c) + " at " + rectText(at) + " lies where " + describeWindow(w) +
                           " scrolls to, and taking the keyboard leaves it out of sight at " +
                           rectText(placed(c)) + " of " + sizeText(shown.GetSize()));
        }
        scroller->Scroll(start);
      }
      visit(c);
    }
  };
  visit(w);
  if (before != nullptr && wxWindow::FindFocus() != before) before->SetFocus();
  scroller->Scroll(start);
}

// The faults of every shown window below `top` (other top-level windows are
// screens of their own); `scrolling`: a window that scrolls may hold more
// than it shows (a small screen) if the keyboard brings each of its fields
// into sight, else everything must be in sight.
inline std::vector<std::string> layoutFaults(wxWindow* top, bool scrolling = false) {
  std::vector<std::string> faults;
  std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
    if (!w->IsShown() || (w != top && w->IsTopLevel())) return;
    checkWindowFit(w, faults);
    checkOverlaps(w, faults);
    checkInside(w, scrolling, faults);
    if (scrolling) checkReachable(w, faults);
    for (wxWindow* child : w->GetChildren()) walk(child);
  };
  walk(top);
  return faults;
}

// The text of `label` as a fault names it: its start, on one line.
inline std::string labelStart(const wxString& label) {
  wxString start = label.Left(60);
  start.Replace("\n", " ");
  return std::string(start.utf8_str()) + (label.size() > 60 ? "…" : "");
}

// What a screen of `screen` cuts of the top-level window `top`, shown at the
// screen's top left corner (the best place it can have there): the window
// past the screen's edge, with the words of each label and text field that
// lie past it, and its caption where the title bar is too narrow for it. The
// test display has no window manager: the title bar is the window's width
// less what the window manager's buttons and margins are estimated to take
// beside the caption, which it draws in the bold form of the system's font.
inline void checkOnScreen(wxTopLevelWindow* top, const wxSize& screen, std::vector<std::string>& faults) {
  const wxSize size = top->GetSize();
  if (size.x > screen.x || size.y > screen.y) {
    faults.push_back(describeWindow(top) + " is " + sizeText(size) + ": a screen of " + sizeText(screen) + " cuts it");
  }
  // What a window that scrolls holds out of sight is checkReachable's.
  std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
    for (wxWindow* child : w->GetChildren()) {
      if (!child->IsShown() || child->IsTopLevel()) continue;
      if (dynamic_cast<wxScrollHelper*>(child) == nullptr) walk(child);
      auto* label = dynamic_cast<wxStaticText*>(child);
      auto* field = dynamic_cast<wxTextCtrl*>(child);
      if (label == nullptr && field == nullptr) continue;
      const wxPoint at = child->GetScreenPosition() - top->GetScreenPosition();
      const wxRect seen = wxRect(at, child->GetSize()).Intersect(wxRect(screen));
      if (seen == wxRect(at, child->GetSize())) continue;
      const wxString text = label != nullptr ? label->GetLabel() : field->GetValue();
      // The first words out of sight: on the first line that runs past the
      // screen's right edge, or the first line below its bottom.
      std::string cut;
      const int room = std::max(0, seen.GetRight() + 1 - at.x);
      int y = at.y;
      for (const wxString& line : wxSplit(text, '\n', '\0')) {
        const int high = std::max(1, child->GetTextExtent(line.empty() ? wxString("X") : line).y);
        if (y + high > screen.y) {
          cut = "from the line \"" + labelStart(line) + "\" on";
          break;
        }
        y += high;
        if (child->GetTextExtent(line).x <= room) continue;
        size_t shown = 0;
        while (shown < line.size() && child->GetTextExtent(line.Left(shown + 1)).x <= room) ++shown;
        cut = "it shows \"…" + std::string(line.Left(shown).Right(50).utf8_str()) + "\" and cuts \"" +
              labelStart(line.Mid(shown)) + "\"";
        break;
      }
      faults.push_back(std::string(wxString(child->GetClassInfo()->GetClassName()).utf8_str()) + " \"" +
                       labelStart(text) + "\" at " + rectText(wxRect(at, child->GetSize())) +
                       " runs past the edge of a screen of " + sizeText(screen) +
                       (cut.empty() ? std::string() : ": " + cut));
    }
  };
  walk(top);
  wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  bold.MakeBold();
  int caption = 0, high = 0;
  top->GetTextExtent(top->GetTitle(), &caption, &high, nullptr, nullptr, &bold);
  if (caption + vkt::ui::kMessageBoxTitleBarRoom > size.x) {
    faults.push_back(describeWindow(top) + ": its caption \"" + std::string(top->GetTitle().utf8_str()) + "\" needs " +
                     std::to_string(caption) + " pixels of a title bar " +
                     std::to_string(size.x - vkt::ui::kMessageBoxTitleBarRoom) + " wide");
  }
}

// A file-name form of a screen's name.
inline std::string fitShotName(const std::string& screen, const std::string& size) {
  std::string out = "fit-";
  for (const char c : screen + "-" + size) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
  return out + ".png";
}

// The picture with the screen's name above it: two screens that happen to
// paint alike (the IME and handwriting vendor managers) still leave two
// pictures that say which is which.
inline wxImage withCaption(const wxImage& picture, const std::string& caption) {
  constexpr int kBand = 24;
  wxBitmap bitmap(std::max(picture.GetWidth(), 1), picture.GetHeight() + kBand, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(wxString::FromUTF8(caption), 4, 4);
    dc.DrawBitmap(wxBitmap(picture), 0, kBand);
  }
  return bitmap.ConvertToImage();
}

// The small screen every window must still serve.
inline const wxSize kSmallScreen(900, 600);
// The main window as the studio opens it, maximized on a common screen (the
// test's X server has no window manager to maximize it).
inline const wxSize kDefaultScreen(1600, 1000);

// The tab controls below `top` (other top-level windows are screens of
// their own), outer ones first.
inline std::vector<wxBookCtrlBase*> tabControls(wxWindow* top) {
  std::vector<wxBookCtrlBase*> found;
  std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
    if (w != top && w->IsTopLevel()) return;
    if (auto* tabs = dynamic_cast<wxBookCtrlBase*>(w)) found.push_back(tabs);
    for (wxWindow* child : w->GetChildren()) walk(child);
  };
  walk(top);
  return found;
}

// Opens tab `page` as a user opens it (the tab control's own page change)
// and waits until its page shows and what the change posted has run; false
// when it does not show.
inline bool openTab(wxBookCtrlBase* tabs, std::size_t page) {
  tabs->SetSelection(page);
  return pumpUntil(
      [&] {
        return tabs->GetSelection() == static_cast<int>(page) && tabs->GetPage(page)->IsShownOnScreen() &&
               !wxTheApp->HasPendingEvents();
      },
      2000);
}

// Looks at one screen: its faults are the test's failures, its picture
// (`shown`, with the screen's name above it) goes to the screenshots.
// At its default size a screen shows every control; on the small screen a
// control may lie where its window scrolls to. Each further tab of the
// screen is then opened as a user opens it (the tab control's own page
// change, nothing laid out by the walk) and looked at as a screen of its own
// ("<screen> tab <title>"); the tab first shown is shown again at the end.
// A window of its own (a dialog) is looked at on a screen of `onScreen`
// where one is given: nothing of it past the screen's edge, its caption
// whole.
inline void lookAtScreen(const std::string& screen, const std::string& size, wxWindow* checked, wxWindow* shown,
                         std::optional<wxSize> onScreen = std::nullopt) {
  const auto look = [&](const std::string& name) {
    std::vector<std::string> faults = layoutFaults(checked, size != "default");
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(checked); top != nullptr && onScreen) {
      checkOnScreen(top, *onScreen, faults);
    }
    for (const std::string& fault : faults) ADD_FAILURE() << name << " at " << size << ": " << fault;
    EXPECT_TRUE(saveShot(fitShotName(name, size).c_str(), withCaption(grabWindow(shown), name + " at " + size)));
  };
  checked->Layout();
  pumpFor(50);
  look(screen);
  for (wxBookCtrlBase* tabs : tabControls(checked)) {
    if (!tabs->IsShownOnScreen()) continue;  // on a tab of another tab control
    const int first = tabs->GetSelection();
    for (std::size_t page = 0; page < tabs->GetPageCount(); ++page) {
      if (static_cast<int>(page) == first) continue;
      const std::string name = screen + " tab " + std::string(tabs->GetPageText(page).utf8_str());
      EXPECT_TRUE(openTab(tabs, page)) << name << " did not show its page";
      look(name);
    }
    if (first != wxNOT_FOUND) {
      EXPECT_TRUE(openTab(tabs, static_cast<std::size_t>(first))) << screen << " did not show its first tab again";
    }
  }
}

// The sizer of a dialog's content: the dialog's own, or, where the dialog
// holds its controls in a window that scrolls (a small screen), that
// window's.
inline wxSizer* contentSizer(wxDialog& dlg) {
  wxSizer* own = dlg.GetSizer();
  if (own == nullptr) return nullptr;
  for (wxSizerItem* item : own->GetChildren()) {
    auto* scroller = dynamic_cast<wxScrolledWindow*>(item->GetWindow());
    if (scroller != nullptr && scroller->GetSizer() != nullptr) return scroller->GetSizer();
  }
  return own;
}

// A dialog at its own size, then as a 900 x 600 screen shows it (only when
// that differs: a dialog that fits is the same screen there). Leaves it
// hidden.
inline void lookAtDialog(const std::string& screen, wxDialog& dlg, bool fits) {
  dlg.Show();
  pumpFor(50);
  lookAtScreen(screen, "default", &dlg, &dlg, kDefaultScreen);
  const wxSize own = dlg.GetSize();
  const wxSize small(std::min(own.x, kSmallScreen.x), std::min(own.y, kSmallScreen.y));
  if (small != own) {
    dlg.SetSize(small);
    EXPECT_TRUE(dlg.GetSize() == small) << screen << " does not fit a screen of " << sizeText(kSmallScreen)
                                        << ": it keeps " << sizeText(dlg.GetSize());
    lookAtScreen(screen, "900x600", &dlg, &dlg, kSmallScreen);
  }
  // What the dialog's content needs (its sizer's minimum) against what its
  // window gives it on the small screen: a sizer given less squeezes or cuts
  // the controls on its right and at its bottom, wherever they stand, or
  // leaves them where the window scrolls to. Only a dialog that `fits` not
  // is let scroll there.
  if (wxSizer* content = fits ? contentSizer(dlg) : nullptr) {
    dlg.SetSize(small);
    dlg.Layout();
    const wxSize need = content->CalcMin();
    const wxSize has = dlg.GetClientSize();
    if (need.x > has.x || need.y > has.y) {
      ADD_FAILURE() << screen << " at 900x600: its content needs " << sizeText(need) << ", its window gives "
                    << sizeText(has);
    }
    dlg.SetSize(own);
  }
  dlg.Hide();
}

// A message box made for a screen of `onScreen` (named `size`), looked at
// there as a user sees it: the faults of its window, every word of its text
// and its caption in sight on that screen, its picture
// ("fit-<screen>-<size>.png"). Leaves it hidden.
inline void lookAtBox(const std::string& screen, wxDialog& box, const wxSize& onScreen, const std::string& size) {
  box.Show();
  pumpFor(50);
  lookAtScreen(screen, size, &box, &box, onScreen);
  box.Hide();
}

// The walks' fixture: a copy of the example open with the program's own
// files, and nothing of a walk (dialog runners, open editors) left behind.
class ExampleWalkTest : public ExampleStudioTest {
 protected:
  void TearDown() override {
    if (g_app != nullptr) setMainSize(std::nullopt);
    SetLayoutDialogRunner({});
    ExampleStudioTest::TearDown();
  }

  // The main window at `size`, or back as the studio started it.
  void setMainSize(std::optional<wxSize> size) {
    CMainFrame* frame = GetMainFrame();
    if (size) {
      if (!started_) started_ = Started{frame->GetRect(), frame->IsMaximized()};
      frame->Maximize(false);
      frame->SetSize(wxRect(frame->GetPosition(), *size));
      pumpUntil([&] { return frame->GetSize() == *size; }, 2000);
    } else if (started_) {
      frame->SetSize(started_->rect);
      if (started_->maximized) frame->Maximize(true);
      pumpUntil([&] { return frame->GetRect() == started_->rect; }, 2000);
      started_.reset();
    }
    frame->SendSizeEvent();
    pumpFor(100);
  }

  // The file and node path of the first item of a kind: from the tree, or
  // (for a kind whose items the tree does not show) from its first
  // category; empty when the example has none.
  static std::pair<std::wstring, std::wstring> firstItemOf(std::uint32_t type) {
    if (const WSNodeRecord* item = firstNode(VKT_LEVEL_ITEM, type)) return {item->filePath, item->nodePath};
    if (const WSNodeRecord* cate = firstNode(VKT_LEVEL_CATEGORY, type)) {
      std::vector<_VKT_NODE_INFO> items;
      client::getChildrenInfo(GetSolutionHandle(), cate->nodePath, VKT_LEVEL_CATEGORY, type, items);
      if (!items.empty()) {
        return {plat::fromField(items.front().file, 1024), plat::fromField(items.front().fullName, 260)};
      }
    }
    return {};
  }

  // The first node of the workspace tree with this level and kind (any kind
  // with 0).
  static const WSNodeRecord* firstNode(std::uint32_t level, std::uint32_t type) {
    CCusTreeCtrl* tree = GetWorkspaceWnd()->GetTree();
    std::function<const WSNodeRecord*(const wxTreeItemId&)> find = [&](const wxTreeItemId& item) -> const WSNodeRecord* {
      const WSNodeRecord* node = NodeOfItem(tree, item);
      if (node != nullptr && node->level == level && (type == 0 || node->cateType == type)) return node;
      wxTreeItemIdValue cookie;
      for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk(); c = tree->GetNextChild(item, cookie))
        if (const WSNodeRecord* found = find(c)) return found;
      return nullptr;
    };
    return find(tree->GetRootItem());
  }

 private:
  struct Started {
    wxRect rect;
    bool maximized;
  };
  std::optional<Started> started_;
};

}  // namespace vkt_ui_test
