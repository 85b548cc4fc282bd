// The editors' one Find, driven through the Find dialog's Find Next on a
// copy of the example whose record lists were made longer than a screen: a
// hit is selected, scrolled into view and its details are shown; a search
// that runs out says "Search Down: No data found!" (the font, PLMN and menu
// editors say nothing) and the same search again runs out again with the
// selection where it was, in every editor; a miss runs out the same way and
// changes nothing. Without
// a selected record the VDF and theme record lists find nothing, and the font
// and PLMN editors find nothing searching up.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/text.h"
#include "studio_fixture.h"
#include "ui/editors/font/xfont_form_view.h"
#include "ui/editors/lang/xlang_form_view.h"
#include "ui/editors/media/xmedia_form_view.h"
#include "ui/editors/menu/xmenu_form_view.h"
#include "ui/editors/plmn/xplmn_form_view.h"
#include "ui/editors/vdd/source_form_view.h"
#include "ui/shell/find_dlg.h"

namespace {

using namespace vkt_ui_test;
namespace fs = std::filesystem;

const std::wstring kFindGlobal = L"\\Solution\\system\\global";
const std::wstring kFindCommon = L"\\Solution\\default\\Common";

wxString selectedName(CDeltaTreeList* list) {
  wxString name;
  list->GetSelectedItemName(name);
  return name;
}

bool listRowShown(wxListCtrl* list, long row) {
  wxRect rect;
  return row >= 0 && list->GetItemRect(row, rect) && list->GetClientRect().Intersects(rect);
}

// Whether a record list shows the row whole: the toolkit gives no rectangle
// for a row outside the visible part.
bool recordRowShown(CDeltaTreeList* list, const wxTreeListItem& item) {
  wxDataViewCtrl* view = list->GetTreeCtrl()->GetDataView();
  const wxRect rect = item.IsOk() ? view->GetItemRect(wxDataViewItem(item.GetID())) : wxRect();
  const wxRect client = view->GetClientRect();
  return !rect.IsEmpty() && rect.y >= client.y && rect.GetBottom() <= client.GetBottom();
}

bool selectedRecordShown(CDeltaTreeList* list) {
  const std::vector<wxTreeListItem> selected = list->GetTreeCtrl()->GetSelectedItems();
  return selected.size() == 1 && recordRowShown(list, selected.front());
}

// The list shows its first rows but not the hit's, even with the hit's
// folders open, so that showing the hit takes a scroll.
bool hitOffTheFirstScreen(CDeltaTreeList* list, const wxString& name) {
  const wxTreeListItem item = list->FindLeafItem(name);
  CCusTreeListCtrl* tree = list->GetTreeCtrl();
  for (wxTreeListItem p = item.IsOk() ? tree->GetItemParent(item) : item; p.IsOk(); p = tree->GetItemParent(p))
    tree->Expand(p);
  pumpFor(100);
  return item.IsOk() && recordRowShown(list, tree->GetFirstItem()) && !recordRowShown(list, item);
}

// Writes `count` records made by `record(i)` into the copy's `file` right
// after `after`, so the example's short lists grow past one screen.
void addRecords(const fs::path& file, const std::string& after, int count,
                const std::function<std::string(int)>& record) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  std::string xml = text.str();
  const std::size_t at = xml.find(after);
  ASSERT_NE(at, std::string::npos) << file;
  std::string added;
  for (int i = 0; i < count; ++i) added += record(i);
  xml.insert(at + after.size(), added);
  std::ofstream(file, std::ios::trunc) << xml;
}

std::string fillerName(const char* prefix, int i) {
  char name[64];
  std::snprintf(name, sizeof name, "%s_AFILL_%02d", prefix, i);
  return name;
}

std::string mediaRecord(const char* prefix, const char* file, int i) {
  return "\n\t\t<record>\n\t\t\t<id>" + fillerName(prefix, i) + "</id>\n\t\t\t<file_list>\n\t\t\t\t<file>" + file +
         "</file>\n\t\t\t</file_list>\n\t\t\t<text_id></text_id>\n\t\t\t<description>Filler</description>\n"
         "\t\t\t<ec>false</ec>\n\t\t\t<compile_option>\n\t\t\t</compile_option>\n\t\t</record>";
}

std::string sourceRecord(const char* prefix, const char* path, const char* file, const char* hpath, const char* header,
                         int i) {
  return "\n\t\t<record>\n\t\t\t<id>" + fillerName(prefix, i) + "</id>\n\t\t\t<path>" + path + "</path>\n\t\t\t<file>" +
         file + "</file>\n\t\t\t<hpath>" + hpath + "</hpath>\n\t\t\t<hfile>" + header +
         "</hfile>\n\t\t\t<compile_option>\n\t\t\t</compile_option>\n\t\t</record>";
}

// One editor with Find: how it opens and shows its start, what a hit finds
// and what the editor then selects and shows.
struct FindRow {
  const char* editor;
  std::function<CAPFormView*()> open;
  wxString hit;
  wxString expected;  // the selection after the first hit begins with it
  std::function<wxString(CAPFormView*)> selected;
  std::function<wxString(CAPFormView*)> shown;  // the details pane's record
  std::function<bool(CAPFormView*)> visible;
  wxString miss;
  // The searched record list, for the editors that search one: its hit lies
  // off the first screen before Find, so that showing it takes a scroll.
  std::function<CDeltaTreeList*(CAPFormView*)> records = {};
  // Running out says "Search Down: No data found!"; false: nothing is said.
  bool saysRanOut = true;
};

class EditorFindTest : public StudioTest {
 protected:
  void TearDown() override {
    if (g_app != nullptr) {
      if (CAPFindReplaceDialog* find = GetMainFrame()->GetFindDialog()) find->Hide();
      GetAPDocManager()->CloseDocuments(true);
    }
    StudioTest::TearDown();
  }
  // The boxes shown, each as "<caption>: <text>".
  std::vector<std::string> said() const {
    std::vector<std::string> out;
    for (const Box& b : boxes) out.push_back((b.caption + ": " + b.text).ToStdString());
    return out;
  }
  // Find Next of the Find dialog on the active editor ("Document"), without
  // match case.
  void findNext(const wxString& text, bool down = true) {
    ASSERT_NE(dynamic_cast<CAPMDIFrm*>(GetMainFrame()->GetActiveChild()), nullptr);
    GetMainFrame()->ShowFindDialog(&text);
    CAPFindReplaceDialog* find = GetMainFrame()->GetFindDialog();
    ASSERT_NE(find, nullptr);
    find->GetFindEdit()->SetValue(text);
    find->GetScopeList()->SetSelection(CAPFindReplaceDialog::ScopeDocument);
    find->GetMatchCaseBox()->SetValue(false);
    find->GetSearchUpBox()->SetValue(!down);
    wxWindow* next = find->FindWindow(1493);
    ASSERT_NE(next, nullptr);
    pressButton(next);
    pumpFor(10);
  }
};

template <class View>
View* as(CAPFormView* v) {
  return dynamic_cast<View*>(v);
}

// The demo font as a font-row bitmap font, so its glyph list has rows.
void useGlyphFont(const std::wstring& solution) {
  const fs::path font = fs::path(plat::toUtf8(solution)).parent_path() / "system" / "global_Res" / "font" / "FONT_00.xml";
  std::stringstream text;
  text << std::ifstream(font).rdbuf();
  std::string xml = text.str();
  xml.replace(xml.find("demo.ftg"), 8, "glyphs.bmp");
  std::ofstream(font, std::ios::trunc) << xml;
  wxImage glyphs(256 * 8, 16);
  ASSERT_TRUE(glyphs.SaveFile(wxString((font.parent_path().parent_path() / "fonts" / "glyphs.bmp").string()),
                              wxBITMAP_TYPE_BMP));
}

wxString selectedGlyph(CAPFormView* v) {
  wxListCtrl* g = as<CXFontFormView>(v)->GetGlyphList();
  const long row = g->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  return row < 0 ? wxString() : g->GetItemText(row);
}

wxString selectedOperator(CAPFormView* v) {
  CGridList* g = as<CXPLMNFormView>(v)->GetGrid();
  const long row = g->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  return row < 0 ? wxString() : g->GetItemText(row, 4);
}

TEST_F(EditorFindTest, EveryEditorSelectsShowsAndScrollsToAHitStopsAtTheEndAndReportsAMiss) {
  solution = copyDemo(dir);
  useGlyphFont(solution);
  // Lists longer than a screen, the hit after the fillers.
  const fs::path root = fs::path(plat::toUtf8(solution)).parent_path();
  const int fillers = 40;
  addRecords(root / "system" / "global_Res" / "lang.xml", "<id_list type=\"common\" start=\"256\">", fillers,
             [](int i) {
               return "\n\t\t\t<id_item>\n\t\t\t\t<id>" + fillerName("TXT_LIL", i) +
                      "</id>\n\t\t\t\t<description>Filler</description>\n\t\t\t</id_item>";
             });
  addRecords(root / "system" / "global_Res" / "lang" / "ENGLISH.xml", "<label_list>", fillers, [](int i) {
    return "\n\t\t<label>\n\t\t\t<id>" + fillerName("TXT_LIL", i) +
           "</id>\n\t\t\t<string>\\x90\\x00\\x02\\x00\\x4F\\x00\\x4B</string>\n\t\t</label>";
  });
  const fs::path common = root / "default" / "Common" / "project";
  addRecords(common / "image" / "image_list.xml", "<record_list type=\"common\" start=\"0\">", fillers,
             [](int i) { return mediaRecord("IMG", "logo.bmp", i); });
  addRecords(common / "melody" / "melody_list.xml", "<record_list type=\"common\" start=\"0\">", fillers,
             [](int i) { return mediaRecord("MELODY", "hello.mid", i); });
  addRecords(root / "system" / "global_Res" / "vdd" / "vdf_list.xml", "<record_list>", fillers,
             [](int i) { return sourceRecord("VDD", "main", "demo_main.vdf", ".\\vdd", "demo_main_vdf.h", i); });
  addRecords(common / "theme" / "rs_list.xml", "<record_list theme=\"default\" build=\"true\">", fillers,
             [](int i) { return sourceRecord("RS", ".\\rs", "demo_main.rs", ".\\rs", "demo_main_rs.h", i); });
  openSolution();

  auto sourceRow = [](const std::wstring& node, const char* start) {
    return [node, start]() -> CAPFormView* {
      auto* v = OpenItemView<CSourceFormView>(node);
      if (v == nullptr) return nullptr;
      // A record list steps from its selected record: the first filler.
      v->SelectAndShow(wxString(start).ToStdWstring());
      v->SetFocusList(CSourceFormView::LIST_BASE);
      return v;
    };
  };
  auto sourceList = [](CAPFormView* v) -> CDeltaTreeList* {
    return as<CSourceFormView>(v)->GetList(CSourceFormView::LIST_BASE);
  };
  auto sourceSelected = [sourceList](CAPFormView* v) { return selectedName(sourceList(v)); };
  auto sourceShown = [](CAPFormView* v) { return wxString(as<CSourceFormView>(v)->ShownId()); };
  auto mediaRow = [](const std::wstring& node, const char* start) {
    return [node, start]() -> CAPFormView* {
      auto* v = OpenItemView<CXMediaFormView>(node);
      if (v == nullptr) return nullptr;
      // The media editors search from a selected record only: the start
      // stays selected.
      CDeltaTreeList* list = v->GetList(MEDIA_TAB_DEFAULT);
      list->SelectItem(start);
      v->OnDeltaListSelChange(wxString(start).ToStdWstring());
      return v;
    };
  };
  auto mediaList = [](CAPFormView* v) -> CDeltaTreeList* { return as<CXMediaFormView>(v)->GetList(MEDIA_TAB_DEFAULT); };
  auto mediaSelected = [mediaList](CAPFormView* v) { return selectedName(mediaList(v)); };
  auto mediaShown = [](CAPFormView* v) { return wxString(as<CXMediaFormView>(v)->ShownId()); };
  auto langList = [](CAPFormView* v) -> CDeltaTreeList* { return as<CXLangFormView>(v)->GetList(0); };
  auto recordShown = [](std::function<CDeltaTreeList*(CAPFormView*)> list) {
    return [list](CAPFormView* v) { return selectedRecordShown(list(v)); };
  };

  const FindRow rows[] = {
      {"string",
       [] {
         auto* v = OpenItemView<CXLangFormView>(kFindGlobal + L"\\lang\\ENGLISH");
         if (v != nullptr) v->GetList(0)->GetTreeCtrl()->UnselectAll();
         return static_cast<CAPFormView*>(v);
       },
       "N_EXTRA", "TXT_LIL_N_EXTRA", [](CAPFormView* v) { return selectedName(as<CXLangFormView>(v)->GetList(0)); },
       [](CAPFormView* v) {
         const std::wstring id = as<CXLangFormView>(v)->GetCurrentId();
         return wxString(id.substr(id.find_last_of(L'\\') + 1));
       },
       recordShown(langList), "NO SUCH STRING", langList},
      {"image", mediaRow(kFindCommon + L"\\image\\image_list", "IMG_LOGO"), "busy", "IMG_BUSY", mediaSelected,
       mediaShown, recordShown(mediaList), "NO SUCH IMAGE", mediaList},
      {"melody", mediaRow(kFindCommon + L"\\melody\\melody_list", "MELODY_HELLO"), "chime", "MELODY_CHIME",
       mediaSelected, mediaShown, recordShown(mediaList), "NO SUCH MELODY", mediaList},
      {"font", [] { return static_cast<CAPFormView*>(OpenItemView<CXFontFormView>(kFindGlobal + L"\\font\\FONT_00")); },
       "0x00F", "0x00f0", selectedGlyph,
       [](CAPFormView* v) {
         wxListCtrl* g = as<CXFontFormView>(v)->GetGlyphList();
         const long row = g->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
         return row < 0 ? wxString() : g->GetItemText(row);
       },
       [](CAPFormView* v) {
         wxListCtrl* g = as<CXFontFormView>(v)->GetGlyphList();
         return listRowShown(g, g->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
       },
       "0x01", {}, /*saysRanOut=*/false},
      {"PLMN", [] { return static_cast<CAPFormView*>(OpenItemView<CXPLMNFormView>(kFindGlobal + L"\\plmn\\PLMN_00")); },
       "telecom", "Chunghwa Telecom", selectedOperator,
       [](CAPFormView* v) {
         CGridList* g = as<CXPLMNFormView>(v)->GetGrid();
         return g->GetCurCell() < 0 ? wxString() : g->GetItemText(g->GetCurCell(), 4);
       },
       [](CAPFormView* v) {
         CGridList* g = as<CXPLMNFormView>(v)->GetGrid();
         return listRowShown(g, g->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
       },
       "no such operator", {}, /*saysRanOut=*/false},
      {"VDF records", sourceRow(kFindGlobal + L"\\vdd\\vdf_list", "VDD_AFILL_00"), "demo_main", "VDD_DEMO_MAIN",
       sourceSelected, sourceShown, recordShown(sourceList), "NO SUCH VIEW", sourceList},
      {"VDF code",
       [] {
         auto* v = OpenItemView<CSourceFormView>(kFindGlobal + L"\\vdd\\vdf_list");
         if (v == nullptr) return static_cast<CAPFormView*>(nullptr);
         v->SelectAndShow(L"VDD_DEMO_MAIN");
         v->SetFocusList(CSourceFormView::FOCUS_CODE);
         v->GetCodePage()->GotoPos(0);
         return static_cast<CAPFormView*>(v);
       },
       "demomain", "DemoMain",
       [](CAPFormView* v) {
         wxStyledTextCtrl* e = as<CSourceFormView>(v)->GetCodePage();
         return e->GetSelectedText() + wxString::Format("@%d", e->GetSelectionStart());
       },
       [](CAPFormView* v) { return as<CSourceFormView>(v)->GetCodePage()->GetSelectedText(); },
       [](CAPFormView* v) {
         wxStyledTextCtrl* e = as<CSourceFormView>(v)->GetCodePage();
         const int line = e->LineFromPosition(e->GetSelectionStart());
         return line >= e->GetFirstVisibleLine() && line < e->GetFirstVisibleLine() + e->LinesOnScreen();
       },
       "no such text"},
      {"theme records", sourceRow(kFindCommon + L"\\theme\\rs_list", "RS_AFILL_00"), "demo_main", "RS_DEMO_MAIN",
       sourceSelected, sourceShown, recordShown(sourceList), "NO SUCH RS", sourceList},
      {"menu",
       [] {
         auto* v = OpenItemView<CXMenuFormView>(kFindGlobal + L"\\menu\\main_menu");
         if (v == nullptr) return static_cast<CAPFormView*>(nullptr);
         v->SelectTab(0);
         v->GetTree(MenuTreeKind::AP)->SelectItem(v->GetTree(MenuTreeKind::AP)->GetRootItem());
         return static_cast<CAPFormView*>(v);
       },
       "photo", "Take Photo",
       [](CAPFormView* v) {
         CXMenuTreeCtrl* t = as<CXMenuFormView>(v)->GetTree(MenuTreeKind::AP);
         return t->GetSelection().IsOk() ? t->GetItemText(t->GetSelection()) : wxString();
       },
       [](CAPFormView* v) { return as<CXMenuFormView>(v)->GetBox(CXMenuFormView::IDC_MENU_ID)->GetValue(); },
       [](CAPFormView* v) {
         CXMenuTreeCtrl* t = as<CXMenuFormView>(v)->GetTree(MenuTreeKind::AP);
         return t->GetSelection().IsOk() && t->IsVisible(t->GetSelection());
       },
       "no such menu", {}, /*saysRanOut=*/false},
  };
  const std::map<std::string, wxString> details = {{"menu", "MNU_CAMERA_TAKE_PHOTO"}};

  for (const FindRow& row : rows) {
    SCOPED_TRACE(row.editor);
    CAPFormView* view = row.open();
    ASSERT_NE(view, nullptr);
    pumpFor(50);
    boxes.clear();
    if (row.records) {
      EXPECT_TRUE(hitOffTheFirstScreen(row.records(view), row.expected));
    }

    // A hit: selected, its details shown, scrolled into view.
    findNext(row.hit);
    // The fault pinned: a record list asked to scroll before it had
    // measured its rows (just after it opened) stopped short of the hit, and
    // stayed so. It now follows the hit until it shows it, a moment later.
    EXPECT_TRUE(pumpUntil([&] { return row.visible(view); }, 3000));
    const wxString first = row.selected(view);
    EXPECT_TRUE(first.StartsWith(row.expected)) << first;
    const auto detail = details.find(row.editor);
    EXPECT_EQ(row.shown(view), detail != details.end() ? detail->second : row.expected);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;

    // On to the end, which leaves the last hit selected and says so (or,
    // where nothing is said, is the search that moves nothing).
    const std::vector<std::string> ranOut =
        row.saysRanOut ? std::vector<std::string>{"Warning: Search Down: No data found!"} : std::vector<std::string>{};
    wxString last;
    for (int i = 0; i < 300 && boxes.empty(); ++i) {
      last = row.selected(view);
      findNext(row.hit);
      if (!row.saysRanOut && row.selected(view) == last) break;
    }
    EXPECT_EQ(said(), ranOut);
    EXPECT_EQ(row.selected(view), last);
    // The same search from there runs out again and the selection stays:
    // no editor starts again at the top.
    boxes.clear();
    findNext(row.hit);
    EXPECT_EQ(said(), ranOut);
    EXPECT_EQ(row.selected(view), last);
    const wxString before = row.selected(view);

    // A miss runs out the same way and keeps the selection.
    boxes.clear();
    findNext(row.miss);
    EXPECT_EQ(said(), ranOut);
    EXPECT_EQ(row.selected(view), before);
    GetAPDocManager()->CloseDocuments(true);
  }
}

// Without a selected record: the VDF and theme record lists step from the
// selected record, so there is nothing to step from and the search says so at
// once either way; the string, font and PLMN editors search down from the top
// (its first row included), and up they find nothing (the string editor says
// so, the others say nothing). Every keyword has a hit in its list.
TEST_F(EditorFindTest, WithoutASelectedRecordTheSteppingListsFindNothingAndTheOthersFindNothingUp) {
  solution = copyDemo(dir);
  useGlyphFont(solution);
  openSolution();
  auto sourceList = [](const std::wstring& node) {
    return [node]() -> CAPFormView* {
      auto* v = OpenItemView<CSourceFormView>(node);
      if (v == nullptr) return nullptr;
      v->SetFocusList(CSourceFormView::LIST_BASE);
      v->GetList(CSourceFormView::LIST_BASE)->GetTreeCtrl()->UnselectAll();
      return v;
    };
  };
  auto sourceSelected = [](CAPFormView* v) {
    return selectedName(as<CSourceFormView>(v)->GetList(CSourceFormView::LIST_BASE));
  };
  auto strings = []() -> CAPFormView* {
    auto* v = OpenItemView<CXLangFormView>(kFindGlobal + L"\\lang\\ENGLISH");
    if (v != nullptr) v->GetList(0)->GetTreeCtrl()->UnselectAll();
    return v;
  };
  auto stringSelected = [](CAPFormView* v) { return selectedName(as<CXLangFormView>(v)->GetList(0)); };
  auto font = [] { return static_cast<CAPFormView*>(OpenItemView<CXFontFormView>(kFindGlobal + L"\\font\\FONT_00")); };
  auto plmn = [] { return static_cast<CAPFormView*>(OpenItemView<CXPLMNFormView>(kFindGlobal + L"\\plmn\\PLMN_00")); };
  const struct {
    const char* editor;
    std::function<CAPFormView*()> open;
    std::function<wxString(CAPFormView*)> selected;
    wxString keyword;
    bool down;
    std::vector<std::string> said;
    wxString selectedAfter;
  } rows[] = {
      {"VDF records down", sourceList(kFindGlobal + L"\\vdd\\vdf_list"), sourceSelected, "demo_main", true,
       {"Warning: Search Down: No data found!"}, ""},
      {"VDF records up", sourceList(kFindGlobal + L"\\vdd\\vdf_list"), sourceSelected, "demo_main", false,
       {"Warning: Search Up: No data found!"}, ""},
      {"theme records down", sourceList(kFindCommon + L"\\theme\\rs_list"), sourceSelected, "demo_main", true,
       {"Warning: Search Down: No data found!"}, ""},
      {"theme records up", sourceList(kFindCommon + L"\\theme\\rs_list"), sourceSelected, "demo_main", false,
       {"Warning: Search Up: No data found!"}, ""},
      {"string up", strings, stringSelected, "TXT_LIL", false, {"Warning: Search Up: No data found!"}, ""},
      {"string down, first row", strings, stringSelected, "TXT_LIL", true, {}, "TXT_LIL_N_HELLO"},
      {"font up", font, selectedGlyph, "0x00F", false, {}, ""},
      {"font down", font, selectedGlyph, "0x00F", true, {}, "0x00f0"},
      {"PLMN up", plmn, selectedOperator, "telecom", false, {}, ""},
      {"PLMN down", plmn, selectedOperator, "telecom", true, {}, "Chunghwa Telecom"},
      // The first row is searched too.
      {"PLMN down, first row", plmn, selectedOperator, "CMCC", true, {}, "China Mobile"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.editor);
    CAPFormView* view = row.open();
    ASSERT_NE(view, nullptr);
    pumpFor(50);
    ASSERT_EQ(row.selected(view), "");
    boxes.clear();
    findNext(row.keyword, row.down);
    EXPECT_EQ(said(), row.said);
    EXPECT_EQ(row.selected(view), row.selectedAfter);
    GetAPDocManager()->CloseDocuments(true);
  }
}

}  // namespace
