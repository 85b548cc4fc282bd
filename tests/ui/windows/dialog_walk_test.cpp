// Every dialog of the studio, opened on a copy of the example the way the
// studio opens it (its editor's command where it has one), looked at as a
// user sees it and pressed as a user presses it: at its own size and at
// 900 x 600, on each of its tabs as a user opens it, nothing on it may be
// cut, squeezed or covered by a neighbour (one picture per size and tab,
// "fit-dialog-<class>-<size>.png", "fit-dialog-<class>-tab-<tab>-<size>.png");
// Enter in its first one-line field presses its default button; Escape ends
// it with Cancel. One table names every dialog class with the way in to it,
// and a guard fails when a dialog class in the studio's sources is in no
// row, so a new dialog is walked from the day it is written.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include <wx/combobox.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "layout_faults.h"
#include "real_input.h"
#include "studio_fixture.h"
#include "ui/controls/ap_edit_dlg.h"
#include "ui/controls/ap_menu_add_dlg.h"
#include "ui/controls/ap_multi_select_dlg.h"
#include "ui/controls/combo_dlg.h"
#include "ui/controls/find_res_dlg.h"
#include "ui/controls/input_dlg.h"
#include "ui/controls/input_mres_dlg.h"
#include "ui/controls/msg_list.h"
#include "ui/controls/multi_co_dlg.h"
#include "ui/controls/small_screen_fit.h"
#include "ui/editors/drufont/vkt_new_drufont_dlg.h"
#include "ui/editors/font/vkt_new_font_dlg.h"
#include "ui/editors/font/xfont_cate_dlg.h"
#include "ui/editors/ime/vkt_new_engine_dlg.h"
#include "ui/editors/lang/lang_cate_dlg.h"
#include "ui/editors/lang/lang_cate_edit_layout_dlg.h"
#include "ui/editors/lang/vkt_new_lang_dlg.h"
#include "ui/editors/lang/xlang_layout_dlg.h"
#include "ui/editors/lang/xnew_multi_lang_dlg.h"
#include "ui/editors/media/xmedia_form_view.h"
#include "ui/editors/menu/xmenu_dialogs.h"
#include "ui/editors/menu/xmenu_form_view.h"
#include "ui/editors/setting/xsetting_form_view.h"
#include "ui/editors/setting/xsetting_lib_decl_dlg.h"
#include "ui/editors/setting/xsetting_lib_dlg.h"
#include "ui/editors/setting/xsetting_node_dlg.h"
#include "ui/editors/setting/xsetting_rule_dlg.h"
#include "ui/editors/setting/xsetting_rule_pages.h"
#include "ui/editors/setting/xsetting_value_dlg.h"
#include "ui/editors/third/vkt_new_third_dlg.h"
#include "ui/editors/vdd/cate_setting_dlg.h"
#include "ui/editors/vdd/new_record_dlg.h"
#include "ui/editors/vdd/source_form_view.h"
#include "ui/logic/image_type_group_logic.h"
#include "ui/logic/menu_editor.h"
#include "ui/logic/setting_tree.h"
#include "ui/settings/settings_common.h"
#include "ui/shell/about_dlg.h"
#include "ui/shell/export_prj_dlg.h"
#include "ui/shell/find_dlg.h"
#include "ui/shell/new_delta_dlg.h"
#include "ui/shell/new_res_dlg.h"
#include "ui/shell/choosers.h"
#include "ui/shell/progress_window.h"
#include "ui/settings/image_type_group_dlg.h"
#include "ui/settings/lang_pack_mgr_dlg.h"
#include "ui/settings/prj_setting_dlg.h"
#include "ui/settings/sol_setting_dlg.h"
#include "ui/settings/theme_pack_mgr_dlg.h"
#include "ui/settings/vendor_mgr_dlg.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;

const std::wstring kWalkGlobal = L"\\Solution\\system\\global";
const std::wstring kWalkSetting = kWalkGlobal + L"\\setting";
const std::wstring kWalkImage = L"\\Solution\\default\\Common\\image\\image_list";
const std::wstring kWalkMelody = L"\\Solution\\default\\Common\\melody\\melody_list";

// The class of a dialog as its source names it (no namespace).
std::string classOf(const wxDialog& dlg) {
  int status = 0;
  char* plain = abi::__cxa_demangle(typeid(dlg).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && plain != nullptr ? plain : typeid(dlg).name();
  std::free(plain);
  const std::size_t colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

// The part of `c` a user sees: its rectangle on the screen, cut by the
// windows around it that scroll (they show only what they scrolled to) and
// by its dialog's client area.
wxRect seenOf(wxWindow* c) {
  wxRect seen = c->GetScreenRect();
  for (wxWindow* w = c->GetParent(); w != nullptr; w = w->GetParent()) {
    if (dynamic_cast<wxScrollHelper*>(w) != nullptr || w->IsTopLevel()) {
      seen.Intersect(wxRect(w->ClientToScreen(wxPoint(0, 0)), w->GetClientSize()));
    }
    if (w->IsTopLevel()) break;
  }
  return seen;
}

bool wholeInSight(wxWindow* c) { return seenOf(c) == c->GetScreenRect(); }

// The buttons and fields of the tab shown in `dlg` that a user cannot bring
// into sight: out of it, and still out of it once it takes the keyboard
// (where the dialog scrolls, the one road to it). A control bigger than
// its dialog's client area is left out.
void unreachable(wxDialog& dlg, const std::string& where, std::vector<std::string>& faults) {
  const wxSize room = dlg.GetClientSize();
  std::function<void(wxWindow*)> visit = [&](wxWindow* parent) {
    for (wxWindow* c : parent->GetChildren()) {
      if (c->IsTopLevel() || !c->IsShownOnScreen()) continue;
      if (isField(c) && c->IsEnabled() && c->AcceptsFocusFromKeyboard() && c->GetSize().x <= room.x &&
          c->GetSize().y <= room.y && !wholeInSight(c)) {
        c->SetFocus();
        if (!pumpUntil([c] { return wholeInSight(c); }, 500)) {
          faults.push_back(where + ": " + describeWindow(c) + " at " + rectText(c->GetScreenRect()) +
                           " cannot be brought into sight: the dialog shows " + rectText(seenOf(c)) + " of it");
        }
      }
      visit(c);
    }
  };
  visit(&dlg);
}

// One-line fields that look other than they act: a field that takes no
// typing drawn like one that does (a user typed into it, and was told at OK
// that it was empty), or a field that takes typing drawn grey.
void misleadingFields(wxWindow* top, const std::string& where, std::vector<std::string>& faults) {
  const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  for (wxWindow* c : top->GetChildren()) {
    if (c->IsTopLevel() || !c->IsShownOnScreen()) continue;
    auto* text = dynamic_cast<wxTextCtrl*>(c);
    if (text != nullptr && !text->IsMultiLine() && text->IsEnabled() &&
        (text->GetBackgroundColour() == grey) == text->IsEditable()) {
      faults.push_back(where + ": " + describeWindow(text) +
                       (text->IsEditable() ? " takes typing but is grey" : " takes no typing but is not grey"));
    }
    misleadingFields(c, where, faults);
  }
}

// Every class of the studio's window code that is a dialog: derived, at any
// depth, from the toolkit's dialog.
std::set<std::string> dialogClassesInSources() {
  namespace fs = std::filesystem;
  const std::regex derived(R"(class\s+(\w+)(?:\s+final)?\s*:\s*public\s+(\w+))");
  std::multimap<std::string, std::string> basesOf;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(VKT_SOURCE_DIR) / "src" / "ui")) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    for (std::sregex_iterator m(s.begin(), s.end(), derived), end; m != end; ++m) basesOf.emplace((*m)[1], (*m)[2]);
  }
  std::set<std::string> dialogs{"wxDialog"};
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [cls, base] : basesOf) {
      if (dialogs.count(base) != 0 && dialogs.insert(cls).second) grew = true;
    }
  }
  dialogs.erase("wxDialog");
  return dialogs;
}

// The first one-line field a user types into: where Enter must press the
// dialog's default button.
wxWindow* firstOneLineField(wxWindow* w) {
  if (!w->IsShown() || !w->IsEnabled()) return nullptr;
  if (auto* text = dynamic_cast<wxTextCtrl*>(w)) {
    if (!text->IsMultiLine() && text->IsEditable() && !text->HasFlag(wxTE_PROCESS_ENTER)) return text;
    return nullptr;
  }
  if (auto* combo = dynamic_cast<wxComboBox*>(w)) {
    if (!combo->HasFlag(wxCB_READONLY) && !combo->HasFlag(wxTE_PROCESS_ENTER)) return combo;
    return nullptr;
  }
  for (wxWindow* child : w->GetChildren()) {
    if (child->IsTopLevel()) continue;
    if (wxWindow* found = firstOneLineField(child)) return found;
  }
  return nullptr;
}

// Takes a button's clicks for itself while it lives: a press is seen, and
// the dialog does not act on it.
class PressCatcher : public wxEvtHandler {
 public:
  explicit PressCatcher(wxWindow* button) : button_(button) {
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++presses; });
    button_->PushEventHandler(this);
  }
  ~PressCatcher() override { button_->PopEventHandler(); }
  int presses = 0;

 private:
  wxWindow* button_;
};

// How a dialog is reached: `open` brings it up on the example and hands it
// to `visit` (directly, or by the studio's own command through the dialog
// runner the walk installs).
using Visit = std::function<int(wxDialog&)>;
struct DialogRow {
  const char* dialog;                       // the class, as its source names it
  std::function<void(const Visit&)> open;
  const char* noEnter = nullptr;            // why Enter presses nothing, for a dialog with a one-line field
  const char* noEscape = nullptr;           // why Escape does not cancel it
  bool modeless = false;                    // a window that stays while the user works: Escape hides it
  const char* scrolls = nullptr;            // why its content may need more than a 900 x 600 screen
};

// A class no user sees by itself: the base of the rows that name its
// dialogs.
struct BaseRow {
  const char* dialog;
  const char* why;
};

class DialogWalkTest : public ExampleWalkTest {
 protected:
  void TearDown() override {
    DialogScreenRoom().reset();
    SetFileChooserHandler({});
    ExampleWalkTest::TearDown();
  }

  // A dialog as it opens on a screen of 900 x 600: no bigger than the
  // screen, and on each of its tabs every enabled button and field in sight
  // or brought into sight when it takes the keyboard.
  void opensOnTheSmallScreen(wxDialog& dlg) {
    const std::string cls = classOf(dlg);
    if (!walked_.insert(cls).second) return;
    SCOPED_TRACE(cls);
    const wxSize opens = dlg.GetSize();
    EXPECT_TRUE(opens.x <= kSmallScreen.x && opens.y <= kSmallScreen.y)
        << cls << " opens " << sizeText(opens) << " on a screen of " << sizeText(kSmallScreen)
        << ": what lies past the screen's edge cannot be reached";
    dlg.Show();
    dlg.Raise();
    pumpUntil([&] { return dlg.IsActive(); }, 1000);
    std::vector<std::string> faults;
    unreachable(dlg, cls, faults);
    misleadingFields(&dlg, cls, faults);
    for (wxBookCtrlBase* tabs : tabControls(&dlg)) {
      if (!tabs->IsShownOnScreen()) continue;
      const int first = tabs->GetSelection();
      for (std::size_t page = 0; page < tabs->GetPageCount(); ++page) {
        if (static_cast<int>(page) == first) continue;
        const std::string name = cls + " tab " + std::string(tabs->GetPageText(page).utf8_str());
        EXPECT_TRUE(openTab(tabs, page)) << name << " did not show its page";
        unreachable(dlg, name, faults);
        misleadingFields(&dlg, name, faults);
      }
      if (first != wxNOT_FOUND) openTab(tabs, static_cast<std::size_t>(first));
    }
    for (const std::string& fault : faults) ADD_FAILURE() << "at 900x600: " << fault;
    dlg.Hide();
  }

  // The walk of one dialog: looked at, Enter, Escape. Every dialog the row's
  // way in shows is walked once per class; the first of the row's own class
  // answers for the row.
  int walk(const DialogRow& row, wxDialog& dlg) {
    const std::string cls = classOf(dlg);
    if (!walked_.insert(cls).second) return wxID_CANCEL;
    const DialogRow* own = &row;
    for (const DialogRow& r : *rows_)
      if (cls == r.dialog) own = &r;
    SCOPED_TRACE(cls);
    lookAtDialog("dialog " + cls, dlg, own->scrolls == nullptr);

    dlg.Show();
    pumpFor(50);
    if (wxWindow* field = firstOneLineField(&dlg)) {
      auto* button = dynamic_cast<wxButton*>(dlg.GetDefaultItem());
      if (own->noEnter == nullptr) {
        EXPECT_NE(button, nullptr) << cls << " has a one-line field but no default button for Enter";
      }
      if (own->noEnter == nullptr && button != nullptr && button->IsEnabled()) {
        PressCatcher catcher(button);
        dlg.Raise();
        field->SetFocus();
        pumpFor(100);
        EXPECT_EQ(wxWindow::FindFocus(), field) << cls << ": the field did not take the focus";
        wxUIActionSimulator().Char(WXK_RETURN);
        pumpFor(100);
        EXPECT_EQ(catcher.presses, 1) << cls << ": Enter in its field did not press \""
                                      << button->GetLabel().utf8_str() << "\"";
      }
    }
    if (own->noEscape != nullptr) {
      pressEscape(dlg);
      EXPECT_TRUE(dlg.IsShown()) << cls << ": " << own->noEscape;
    } else if (own->modeless) {
      pressEscape(dlg);
      EXPECT_FALSE(dlg.IsShown()) << cls << ": Escape left it open";
    } else {
      // As the studio runs it: modally, Escape pressed once it is up.
      dlg.Hide();
      EXPECT_EQ(escapeModally(dlg), wxID_CANCEL) << cls << ": Escape did not end it with Cancel";
      EXPECT_FALSE(dlg.IsShown()) << cls << ": Escape left it open";
    }
    dlg.Hide();
    return wxID_CANCEL;
  }

  // Escape, as the toolkit hands it to the dialog from its first control.
  static void pressEscape(wxDialog& dlg) {
    wxWindow* from = dlg.GetChildren().empty() ? static_cast<wxWindow*>(&dlg) : dlg.GetChildren().front();
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(from);
    escape.ResumePropagation(wxEVENT_PROPAGATE_MAX);
    from->GetEventHandler()->ProcessEvent(escape);
    pumpFor(20);
  }

  // The code the dialog's modal run ends with when Escape is pressed in it;
  // kStuck when Escape did not end it (the walk ends it then).
  static constexpr int kStuck = -77;
  static int escapeModally(wxDialog& dlg) {
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (dlg.IsModal()) dlg.EndModal(kStuck);
    });
    guard.StartOnce(3000);
    wxTheApp->CallAfter([&dlg] { pressEscape(dlg); });
    const int code = dlg.ShowModal();
    guard.Stop();
    return code;
  }

  // The node path of the first node with this level and kind.
  static std::wstring firstNodePath(std::uint32_t level, std::uint32_t type) {
    const WSNodeRecord* node = firstNode(level, type);
    return node != nullptr ? node->nodePath : std::wstring();
  }

  // The setting editor of the example's setting category.
  static CXSettingFormView* openSetting() {
    std::vector<_VKT_NODE_INFO> items;
    client::getChildrenInfo(GetSolutionHandle(), kWalkSetting, VKT_LEVEL_CATEGORY, VKT_CATE_SETTING, items);
    if (items.empty()) return nullptr;
    CAPDoc* doc = GetAPDocManager()->OpenResource(plat::fromField(items.front().file, 1024),
                                                  plat::fromField(items.front().fullName, 260), VKT_CATE_SETTING);
    return doc == nullptr ? nullptr : dynamic_cast<CXSettingFormView*>(doc->GetFirstView());
  }

  struct WalkTable {
    std::vector<DialogRow> rows;
    std::vector<BaseRow> alongside;  // shown on a row's way, walked there
    std::vector<BaseRow> bases;      // no user sees one by itself
  };
  WalkTable table();

  const std::vector<DialogRow>* rows_ = nullptr;
  std::set<std::string> walked_;
  // What the rows' dialogs are given.
  wxString result_;
  const std::list<std::wstring> choices_{L"demo", L"other"};
  const std::map<std::wstring, wxTreeItemId> names_{{L"IMG_LOGO", wxTreeItemId()}};
  SettingWizardFields wizard_;
  const std::vector<std::wstring> zones_{L"demo_cfg.h"};
};

// The way in to every dialog of the studio, and the dialog classes no row
// opens by itself: the bases of the rows' dialogs and the dialogs a row
// shows on its way.
DialogWalkTest::WalkTable DialogWalkTest::table() {
  // The Find window of a library or rule editor opened on the example.
  auto findOf = [](auto& editor, const Visit& visit) {
    if (!editor.Open()) return;
    editor.ShowFind();
    if (editor.GetFindDialog() != nullptr) visit(*editor.GetFindDialog());
  };
  auto direct = [](auto make) {
    return [make](const Visit& visit) {
      auto dlg = make();
      visit(*dlg);
    };
  };
  WalkTable t;
  t.rows = {
      // The program's small shared dialogs.
      {"CAPEditDlg", direct([] { return std::make_unique<CAPEditDlg>(GetMainFrame(), "Code", "Code:", "int a;"); })},
      {"CComboDlg", direct([this] {
         return std::make_unique<CComboDlg>(GetMainFrame(), "Open Item", wxEmptyString, &result_, 261, &choices_, false,
                                            "Item:");
       })},
      {"CFindResDlg", direct([this] { return std::make_unique<CFindResDlg>(GetMainFrame(), &names_); }),
       "Enter ends the finder itself with the typed name: it has no OK button"},
      {"CAPMenuAddDlg", direct([] { return std::make_unique<CAPMenuAddDlg>(GetMainFrame()); })},
      // As Add AP (Customization) opens it, with its caption.
      {"CAPMultiSelectDlg", direct([this] {
         return std::make_unique<CAPMultiSelectDlg>(GetMainFrame(), "Add Customization Projects", choices_);
       })},
      {"CInputDlg", direct([this] {
         return std::make_unique<CInputDlg>(GetMainFrame(), "Rename", "initial", &result_, 10, false, false, true);
       })},
      {"CMsgList", direct([] { return std::make_unique<CMsgList>(GetMainFrame()); })},
      {"CInputMResDlg", direct([] { return std::make_unique<CInputMResDlg>(GetMainFrame()); })},
      // The message box, as the studio asks before a close (its boxes of
      // every kind and text: LayoutFitTest).
      {"CMessageBox", direct([] {
         return MakeMessageBox("Project has been modified. Do you want to save project ?", "Message",
                               wxYES_NO | wxCANCEL | wxICON_QUESTION, GetMainFrame());
       })},
      // The shell's dialogs.
      {"CAboutDlg", direct([] { return std::make_unique<CAboutDlg>(GetMainFrame()); })},
      {"CAPMainNewResDlg", direct([] { return std::make_unique<CAPMainNewResDlg>(GetMainFrame(), 1); })},
      {"CVKTNewDeltaPrjDlg", direct([] { return CVKTNewDeltaPrjDlg::Make(GetMainFrame()); })},
      {"CVKTExportPrjDlg", direct([] { return CVKTExportPrjDlg::Make(GetMainFrame(), false); })},
      {"CVKTExportTranslationVersionDlg", direct([] { return CVKTExportTranslationVersionDlg::Make(GetMainFrame()); })},
      {"CAPFindReplaceDialog",
       [](const Visit& visit) {
         GetMainFrame()->ShowFindDialog();
         if (CAPFindReplaceDialog* find = GetMainFrame()->GetFindDialog()) visit(*find);
       },
       nullptr, nullptr, true},
      {"CProgressWindow",
       [](const Visit& visit) {
         ProgressParam param;
         param.title = L"Building";
         CProgressWindow dlg(GetMainFrame(), param, [](ProgressThreadParam*) { return 0; });
         visit(dlg);
       },
       nullptr, "the window ends only by completion or by Cancel, so its worker's parameter stays valid"},
      // The settings of the solution, its groups and projects, and their managers.
      {"CAPSolSettingDlg", direct([] { return std::make_unique<CAPSolSettingDlg>(L"\\Solution", GetMainFrame()); })},
      {"CAPRGSettingDlg", direct([] {
         return std::make_unique<CAPRGSettingDlg>(L"\\Solution\\default", std::list<std::wstring>{L"Main", L"Sub"},
                                                  std::list<std::wstring>{L"Sub"}, GetMainFrame());
       })},
      {"CAPPrjSettingDlg", direct([this] {
         return std::make_unique<CAPPrjSettingDlg>(firstNodePath(VKT_LEVEL_PROJECT, 0), GetMainFrame());
       })},
      {"CMsgCommon", direct([] { return std::make_unique<CMsgCommon>(GetMainFrame()); })},
      {"CAPSolThemeGroupManagerDlg", direct([] { return std::make_unique<CAPSolThemeGroupManagerDlg>(GetMainFrame()); })},
      {"CAPImageTypeGroupDlg", direct([] { return std::make_unique<CAPImageTypeGroupDlg>(GetMainFrame(), kWalkImage); })},
      {"CAPImageTypeGroupInputDlg",
       [](const Visit& visit) {
         ImageTypeGroupLogic logic(SettingsRoot(), kWalkImage, WindowPrompt(GetMainFrame()));
         CAPImageTypeGroupInputDlg dlg(GetMainFrame(), logic, L"ADD");
         visit(dlg);
       }},
      // As the Build menu opens it for the regular packs, with a pack added:
      // its edit zone filled.
      {"CAPLangPackMgrDlg",
       [](const Visit& visit) {
         CAPLangPackMgrDlg dlg(GetMainFrame(), VKT_CATE_FONT);
         dlg.OnAdd();
         visit(dlg);
       }},
      {"CAPThemePackMgrDlg", direct([] { return std::make_unique<CAPThemePackMgrDlg>(GetMainFrame()); })},
      {"CAPVendorMgrDlg", direct([this] {
         return std::make_unique<CAPVendorMgrDlg>(GetMainFrame(), 0, firstNodePath(VKT_LEVEL_CATEGORY, VKT_CATE_IME));
       })},
      {"CAPVendorEditorDlg", direct([] { return std::make_unique<CAPVendorEditorDlg>(GetMainFrame()); })},
      // New resources.
      {"CVKTNewLangDlg", direct([] { return std::make_unique<CVKTNewLangDlg>(GetMainFrame()); })},
      {"CVKTNewFontDlg", direct([] { return std::make_unique<CVKTNewFontDlg>(GetMainFrame()); })},
      {"CVKTNewDRUFontDlg", direct([] { return std::make_unique<CVKTNewDRUFontDlg>(GetMainFrame()); })},
      {"CVKTNewIMEDlg", direct([] { return std::make_unique<CVKTNewIMEDlg>(GetMainFrame()); })},
      {"CVKTNewHandwritingDlg", direct([] { return std::make_unique<CVKTNewHandwritingDlg>(GetMainFrame()); })},
      {"CVKTNewThirdDlg", direct([] { return std::make_unique<CVKTNewThirdDlg>(GetMainFrame()); })},
      // The image and melody editors' own dialogs: New, multiple New, compile options.
      {"CVKTNewImageDlg",
       [](const Visit&) {
         if (auto* v = OpenItemView<CXMediaFormView>(kWalkImage)) v->OnDeltaListAdd(L"IMG_LOGO");
       }},
      {"CVKTNewMultiMediaDlg",
       [](const Visit&) {
         if (auto* v = OpenItemView<CXMediaFormView>(kWalkImage)) v->OnDeltaListAddMulti(L"IMG_LOGO");
       }},
      {"CMultiCODlg",
       [](const Visit&) {
         if (auto* v = OpenItemView<CXMediaFormView>(kWalkImage)) {
           v->GetList(MEDIA_TAB_DEFAULT)->SelectItem("IMG_LOGO");
           v->OnDeltaListSelChange(L"IMG_LOGO");
           v->OnDeltaListEditCO();
         }
       }},
      {"CVKTNewMelodyDlg",
       [](const Visit&) {
         if (auto* v = OpenItemView<CXMediaFormView>(kWalkMelody)) v->OnDeltaListAdd(L"MELODY_HELLO");
       }},
      // The string tables' managers.
      {"CLangCateDlg", direct([] { return std::make_unique<CLangCateDlg>(GetMainFrame(), kWalkGlobal + L"\\lang"); }),
       nullptr, nullptr, false, "the record list and the edit zone with its option lists need a large screen: they scroll"},
      {"CXNewMultiLangDlg",
       [](const Visit& visit) {
         CLangCateDlg manager(GetMainFrame(), kWalkGlobal + L"\\lang");
         CXNewMultiLangDlg dlg(&manager, manager.Model());
         visit(dlg);
       },
       nullptr, nullptr, false, "one field per string table: they scroll"},
      {"CXLangLayoutDlg", direct([] { return std::make_unique<CXLangLayoutDlg>(GetMainFrame(), kWalkGlobal + L"\\lang"); })},
      {"CLangCateEditLayoutDlg",
       direct([] { return std::make_unique<CLangCateEditLayoutDlg>(GetMainFrame(), 1, nullptr, std::vector<std::wstring>{}); })},
      {"CXLangExportCSV", direct([] { return std::make_unique<CXLangExportCSV>(GetMainFrame()); })},
      {"CXFontCateDlg", direct([] { return std::make_unique<CXFontCateDlg>(GetMainFrame(), kWalkGlobal + L"\\font"); })},
      // The menu editor's dialogs.
      {"CXMenuMenuDlg",
       [](const Visit&) {
         auto* v = OpenItemView<CXMenuFormView>(kWalkGlobal + L"\\menu\\main_menu");
         if (v == nullptr) return;
         v->SelectTab(0);
         CXMenuTreeCtrl* ap = v->GetTree(MenuTreeKind::AP);
         v->OnDoubleClick(MenuTreeKind::AP, TreeItemNamed(ap, ap->GetRootItem(), "Take Photo"));
       }},
      {"CXMenuNewMenuDlg",
       [](const Visit&) {
         auto* v = OpenItemView<CXMenuFormView>(kWalkGlobal + L"\\menu\\main_menu");
         if (v == nullptr) return;
         v->SelectTab(0);
         CXMenuTreeCtrl* ap = v->GetTree(MenuTreeKind::AP);
         ap->SelectItem(TreeItemNamed(ap, ap->GetRootItem(), "Take Photo"));
         v->OnCommand(MENUCMD_AP_ADD);
       }},
      {"CXMenuSettingDlg",
       direct([] { return std::make_unique<CXMenuSettingDlg>(GetMainFrame(), kWalkGlobal + L"\\menu"); })},
      {"CXMenuSKEditDlg", direct([] {
         return std::make_unique<CXMenuSKEditDlg>(SoftKeyRow{L"SK_OK", L"1"}, std::vector<std::wstring>{L"SK_OK"},
                                                  GetMainFrame());
       })},
      // The view definitions and themes.
      {"CVddCateDlg", direct([this] {
         return std::make_unique<CVddCateDlg>(GetMainFrame(), firstNodePath(VKT_LEVEL_CATEGORY, VKT_CATE_VDD));
       })},
      {"CThemeCateDlg", direct([this] {
         return std::make_unique<CThemeCateDlg>(GetMainFrame(), firstNodePath(VKT_LEVEL_CATEGORY, VKT_CATE_THEME));
       })},
      {"CVddCateEditDlgDlg", direct([] { return std::make_unique<CVddCateEditDlgDlg>("value", true, GetMainFrame()); })},
      {"CVKTNewRecordDlg",
       [](const Visit& visit) {
         auto* v = OpenItemView<CSourceFormView>(kWalkGlobal + L"\\vdd\\vdf_list");
         if (v == nullptr) return;
         CVKTNewRecordDlg dlg(v->GetFrame(), v->GetDocument()->Model(), {}, {});
         visit(dlg);
       }},
      // The setting editor and its library and rule editors.
      {"CXSettingValueNodeDlg",
       [this](const Visit&) {
         CXSettingFormView* v = openSetting();
         if (v == nullptr) return;
         v->OnTreeDblClick(TreeItemNamed(v->GetTree(), v->GetTree()->GetRootItem(), "volume"));
       }},
      {"CXSettingNodeDlg",
       [](const Visit& visit) { visit(*CXSettingNodeDlg::Create(GetMainFrame(), VKT_SETTING_NODE_DECLARATOR)); }},
      {"XSettingInputCfgDlg",
       [this](const Visit&) {
         if (CXSettingFormView* v = openSetting()) v->OnCommand(SCMD_INPUT_CONFIG);
       }},
      {"CXSettingLibExDlg",
       [](const Visit& visit) {
         CXSettingLibExDlg editor(GetMainFrame(), kWalkSetting);
         if (!editor.Open()) return;
         visit(editor);
         for (const int kind : {VKT_SETTING_NODE_DEFINE, VKT_SETTING_NODE_TYPEDEF, VKT_SETTING_NODE_ENUM,
                                VKT_SETTING_NODE_STRUCT, VKT_SETTING_NODE_UNION}) {
           CXSettingLibPrototypeDlg* dlg = editor.Dialog(static_cast<std::uint32_t>(kind));
           if (dlg == nullptr) continue;
           dlg->Init(0, 0, &editor.Library(), true);
           dlg->DoModal();
         }
         CXSettingLibEnumMemberDlg member(&editor);
         visit(member);
         CXSettingLibStructMemberDlg field(&editor, editor.Library());
         visit(field);
       }},
      {"CXSettingRdExDlg",
       [](const Visit& visit) {
         CXSettingRdExDlg editor(kWalkSetting);
         if (editor.Open()) visit(editor);
       }},
      {"CXSettingClientExDlg",
       [](const Visit& visit) {
         CXSettingClientExDlg editor(kWalkSetting);
         if (editor.Open()) visit(editor);
       }},
      {"CXSettingLibFindDlg",
       [findOf](const Visit& visit) {
         CXSettingLibExDlg editor(GetMainFrame(), kWalkSetting);
         findOf(editor, visit);
       },
       nullptr, nullptr, true},
      {"CXSettingRuleFindDlg",
       [findOf](const Visit& visit) {
         CXSettingRdExDlg editor(kWalkSetting);
         findOf(editor, visit);
       },
       nullptr, nullptr, true},
      {"CXSettingRuleEditTypeDlg",
       direct([] { return std::make_unique<CXSettingRuleEditTypeDlg>(GetMainFrame(), kWalkSetting); })},
      {"CXSettingRuleAddTypeWiz01Dlg",
       direct([this] { return std::make_unique<CXSettingRuleAddTypeWiz01Dlg>(kWalkSetting, zones_, wizard_); })},
      {"CXSettingRuleAddTypeWiz02Dlg",
       direct([this] { return std::make_unique<CXSettingRuleAddTypeWiz02Dlg>(kWalkSetting, L"demo_cfg.h", wizard_); })},
      {"CXSettingRuleAddTypeWiz03Dlg",
       direct([this] { return std::make_unique<CXSettingRuleAddTypeWiz03Dlg>(kWalkSetting, wizard_); })},
  };
  // Dialogs the rows above show on their way: named here, walked there.
  t.alongside = {
      {"CXSettingLibDefineDlg", "walked with CXSettingLibExDlg"},
      {"CXSettingLibTypedefDlg", "walked with CXSettingLibExDlg"},
      {"CXSettingLibEnumDlg", "walked with CXSettingLibExDlg"},
      {"CXSettingLibStructDlg", "walked with CXSettingLibExDlg"},
      {"CXSettingLibUnionDlg", "walked with CXSettingLibExDlg"},
      {"CXSettingLibEnumMemberDlg", "walked with CXSettingLibExDlg"},
      {"CXSettingLibStructMemberDlg", "walked with CXSettingLibExDlg"},
  };
  t.bases = {
      {"CAPDialog", "the base of the small dialogs"},
      {"CAPNewResDlg", "the base of the new-resource dialogs"},
      {"CVKTNewItemDlg", "the base of the new font, DRU font, IME, handwriting and third-party dialogs"},
      {"CVKTNewEngineDlg", "the base of the new IME and handwriting dialogs"},
      {"CVKTNewMediaDlg", "the base of the new image and melody dialogs"},
      {"CAPSettingsTabsDlg", "the base of the solution, group and project settings"},
      {"CAPPackListDlg", "the base of the language and theme pack managers"},
      {"CSourceCateDlg", "the base of the view definition and theme category dialogs"},
      {"CXSettingTreeEditorDlg", "the base of the library and rule editors"},
      {"CXSettingRuleExDlg", "the base of the engineer's and client's rule editors"},
      {"CXSettingRuleWizardPage", "the base of the add-type wizard's pages"},
      {"CXSettingLibPrototypeDlg", "the base of the library's declaration dialogs"},
      {"CXSettingLibMemberListDlg", "the base of the library's enum and struct dialogs"},
  };
  return t;
}

TEST_F(DialogWalkTest, EveryDialogClassOfTheSourcesIsNamedByTheWalk) {
  const WalkTable t = table();
  std::set<std::string> named;
  for (const DialogRow& r : t.rows) named.insert(r.dialog);
  for (const BaseRow& r : t.alongside) named.insert(r.dialog);
  for (const BaseRow& r : t.bases) named.insert(r.dialog);
  const std::set<std::string> inSources = dialogClassesInSources();
  EXPECT_GT(inSources.size(), 50u) << "the sources were not read";
  for (const std::string& cls : inSources) {
    EXPECT_EQ(named.count(cls), 1u) << cls << " is a dialog no row of the walk opens: add its way in to the table";
  }
}

TEST_F(DialogWalkTest, EveryDialogShowsItsControlsWholeTakesEnterAndCancelsOnEscape) {
  const WalkTable t = table();
  rows_ = &t.rows;

  for (const DialogRow& row : t.rows) {
    SCOPED_TRACE(row.dialog);
    CWSFrame::SetDialogRunner([&](wxDialog& d) { return walk(row, d); });
    SetLayoutDialogRunner([&](wxDialog& d) { return walk(row, d); });
    row.open([&](wxDialog& d) { return walk(row, d); });
    CWSFrame::SetDialogRunner({});
    SetLayoutDialogRunner({});
    EXPECT_EQ(walked_.count(row.dialog), 1u) << "the row's way in did not show " << row.dialog;
    GetAPDocManager()->CloseDocuments(true);
    boxes.clear();
  }
  for (const BaseRow& r : t.alongside) EXPECT_EQ(walked_.count(r.dialog), 1u) << r.dialog << " was not shown";
}

// Every dialog of the studio made for a screen of 900 x 600, as the studio
// opens it there: a dialog taller than the screen had its OK past the
// screen's edge, where no moving or scrolling brought it back. Its one-line
// fields that take no typing are grey, the others not.
TEST_F(DialogWalkTest, EveryDialogOpensOnA900x600ScreenWithEveryButtonAndFieldInReachAndLooksAsItActs) {
  const WalkTable t = table();
  DialogScreenRoom() = kSmallScreen;
  for (const DialogRow& row : t.rows) {
    SCOPED_TRACE(row.dialog);
    const Visit visit = [&](wxDialog& d) {
      opensOnTheSmallScreen(d);
      return static_cast<int>(wxID_CANCEL);
    };
    CWSFrame::SetDialogRunner(visit);
    SetLayoutDialogRunner(visit);
    row.open(visit);
    CWSFrame::SetDialogRunner({});
    SetLayoutDialogRunner({});
    EXPECT_EQ(walked_.count(row.dialog), 1u) << "the row's way in did not show " << row.dialog;
    GetAPDocManager()->CloseDocuments(true);
    boxes.clear();
  }
}

// A user on a screen of 900 x 600 opens a project's setting from the tree,
// chooses the append data file with the "..." at the bottom of the Input
// tab and clicks OK, every click with the pointer on the screen: the dialog
// closes, and after a reopen the project names the file chosen.
TEST_F(DialogWalkTest, ProjectSettingOnA900x600ScreenTakesAChangeAndClosesWithOK) {
  const std::wstring project = L"\\Solution\\default\\Common";
  const std::filesystem::path data = std::filesystem::path(solution).parent_path() / "theme_data.bin";
  std::ofstream(data) << "theme";
  setMainSize(kSmallScreen);
  DialogScreenRoom() = kSmallScreen;
  const wxRect screen = GetMainFrame()->GetScreenRect();
  SetFileChooserHandler(
      [&](const wxString&, const wxString&, long, const wxString&) { return wxString(data.wstring()); });

  // Clicks `w` where the screen shows it.
  const auto click = [&](wxWindow* w) {
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(wholeInSight(w) && screen.Contains(w->GetScreenRect()))
        << describeWindow(w) << " at " << rectText(w->GetScreenRect()) << " is not on the screen " << rectText(screen);
    ClickWithPointer(w);
  };
  int code = 0;
  std::wstring shown;
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    auto* dlg = dynamic_cast<CAPPrjSettingDlg*>(&d);
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    code = RunModalWith(
        *dlg,
        [&] {
          EXPECT_TRUE(screen.Contains(dlg->GetScreenRect()))
              << "the dialog at " << rectText(dlg->GetScreenRect()) << " is not on the screen " << rectText(screen);
          EXPECT_TRUE(saveShot("project-setting-900x600.png", grabWindow(dlg)));
          CAPPrjSettingInputDlg* input = dlg->GetInputPage();
          click(input->GetButton(CAPPrjSettingInputDlg::IDC_APPEND_BROWSE));
          shown = input->GetBox(CAPPrjSettingInputDlg::IDC_APPEND)->GetValue().ToStdWstring();
          click(dlg->FindWindow(wxID_OK));
        },
        kStuck);
    return code;
  });
  CCusTreeCtrl* tree = GetWorkspaceWnd()->GetTree();
  ChooseFromTreeMenu(tree, FindWorkspaceItem(project), "Setting ...");
  CWSFrame::SetDialogRunner({});
  EXPECT_EQ(shown, data.wstring());
  EXPECT_EQ(code, wxID_OK) << "OK did not close the dialog";
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;

  reopen();
  std::wstring file;
  EXPECT_EQ(Project_getAppendDataFullFileName(SettingsRoot(), project, file), VKT_SUCCESS);
  EXPECT_EQ(file, data.wstring());
  CAPPrjSettingDlg again(project, GetMainFrame());
  EXPECT_EQ(again.GetInputPage()->GetBox(CAPPrjSettingInputDlg::IDC_APPEND)->GetValue().ToStdWstring(), data.wstring());
}

// "Create a new VDF" and "Create a new IMAGE" as their editors open them:
// their file fields (and the image's ID, taken from the file) are filled by
// "..." only. Keys typed into them change nothing, and they look it: grey,
// unlike the field beside them that takes typing.
TEST_F(DialogWalkTest, TheNewRecordDialogsFieldsThatTakeNoTypingAreGrey) {
  const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  auto tryTyping = [&](wxDialog& dlg, const std::vector<wxTextCtrl*>& fixed, wxTextCtrl* typed) {
    return RunModalWith(dlg, [&] {
      for (wxTextCtrl* field : fixed) {
        ASSERT_NE(field, nullptr);
        const wxString before = field->GetValue();
        EXPECT_TRUE(FocusWindow(field));
        wxUIActionSimulator().Text("abc");
        pumpFor(150);
        EXPECT_EQ(field->GetValue(), before) << classOf(dlg) << ": " << describeWindow(field) << " took typing";
        EXPECT_EQ(field->GetBackgroundColour(), grey)
            << classOf(dlg) << ": " << describeWindow(field) << " is not grey";
      }
      ASSERT_NE(typed, nullptr);
      EXPECT_TRUE(TypeAtEnd(typed, "abc")) << classOf(dlg) << ": " << describeWindow(typed) << " took no typing";
      EXPECT_NE(typed->GetBackgroundColour(), grey) << classOf(dlg) << ": " << describeWindow(typed) << " is grey";
      dlg.EndModal(wxID_CANCEL);
    });
  };

  auto* source = OpenItemView<CSourceFormView>(kWalkGlobal + L"\\vdd\\vdf_list");
  ASSERT_NE(source, nullptr);
  {
    CVKTNewRecordDlg dlg(source->GetFrame(), source->GetDocument()->Model(), {}, {});
    tryTyping(dlg, {dlg.GetFileEdit(), dlg.GetHeaderEdit()}, dlg.GetIdEdit());
  }

  bool imageShown = false;
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    if (dynamic_cast<CVKTNewImageDlg*>(&d) == nullptr) return static_cast<int>(wxID_CANCEL);
    imageShown = true;
    auto field = [&d](int id) { return dynamic_cast<wxTextCtrl*>(d.FindWindow(id)); };
    return tryTyping(d, {field(CVKTNewImageDlg::IDC_IMAGE_FILE), field(CVKTNewImageDlg::IDC_IMAGE_ID)},
                     field(CVKTNewImageDlg::IDC_IMAGE_DESCRIPTION));
  });
  if (auto* v = OpenItemView<CXMediaFormView>(kWalkImage)) v->OnDeltaListAdd(L"IMG_LOGO");
  CWSFrame::SetDialogRunner({});
  EXPECT_TRUE(imageShown);
}

}  // namespace
