// What the user did and what the solution folder holds afterwards: each row
// drives the studio on a copy of the example (the editor's own controls,
// Ctrl+S or Save Solution) and compares every file of the copy, line by
// line, with the copy as it was before the studio opened it. A save writes
// exactly the lines the user edited; a refused edit writes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "libcommon/comm_ini.h"
#include "libcommon/langcode.h"
#include "media_fixture.h"
#include "menu_choice.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/solution_dir.h"
#include "ui/controls/control_events.h"
#include "ui/controls/control_of.h"
#include "ui/controls/input_dlg.h"
#include "ui/controls/multi_co_dlg.h"
#include "ui/editors/font/xfont_form_view.h"
#include "ui/editors/media/xmedia_form_view.h"
#include "ui/editors/melody/vkt_new_melody_dlg.h"
#include "ui/editors/menu/xmenu_dialogs.h"
#include "ui/editors/plmn/xplmn_form_view.h"
#include "ui/editors/vdd/source_form_view.h"
#include "ui/logic/commands.h"
#include "ui/logic/ws_popup.h"

namespace silent_changes {

using namespace vkt::ui;
using namespace vkt_ui_test;

// The lines of a text; a line keeps its "\r", so a changed line end shows.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find('\n', from);
    lines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
    if (end == std::string::npos) break;
    from = end + 1;
  }
  return lines;
}

// The lines that went ("-") and came ("+") from `before` to `after`, in file
// order (a longest-common-subsequence diff). A "\r" at a line's end is not
// shown, so the table reads as the file does.
std::string lineDiff(const std::string& before, const std::string& after) {
  const std::vector<std::string> a = linesOf(before), b = linesOf(after);
  std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1, 0));
  for (std::size_t i = a.size(); i-- > 0;)
    for (std::size_t j = b.size(); j-- > 0;)
      common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
  auto shown = [](const std::string& line) {
    return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
  };
  std::string out;
  std::size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && j < b.size() && a[i] == b[j]) {
      ++i;
      ++j;
    } else if (i < a.size() && (j == b.size() || common[i + 1][j] >= common[i][j + 1])) {
      out += "-" + shown(a[i++]) + "\n";
    } else {
      out += "+" + shown(b[j++]) + "\n";
    }
  }
  return out;
}

// Every file that differs between two readings of a folder, with its diff;
// a file that moved with its bytes unchanged names the place it left.
std::map<std::string, std::string> folderDiff(const std::map<std::string, std::string>& before,
                                              const std::map<std::string, std::string>& after) {
  std::map<std::string, std::string> out;
  std::map<std::string, std::string> gone;
  for (const auto& [path, bytes] : before) {
    if (after.count(path) == 0) gone[path] = bytes;
  }
  for (const auto& [path, bytes] : after) {
    const auto old = before.find(path);
    if (old != before.end()) {
      if (old->second != bytes) out[path] = lineDiff(old->second, bytes);
      continue;
    }
    const auto moved = std::find_if(gone.begin(), gone.end(), [&](const auto& g) { return g.second == bytes; });
    if (moved != gone.end() && !bytes.empty()) {
      out[path] = "(moved from " + moved->first + ")\n";
      gone.erase(moved);
    } else {
      out[path] = "(new)\n" + lineDiff({}, bytes);
    }
  }
  for (const auto& [path, bytes] : gone) out[path] = "(gone)\n";
  return out;
}

class SilentChangeTest;

struct SilentChange {
  const char* name;  // the test's name
  const char* what;  // what the user did
  // Before the studio opens the copy (the folder's reading is taken after).
  std::function<void(SilentChangeTest&)> prepare;
  std::function<void(SilentChangeTest&)> act;
  // What the folder holds afterwards: file -> its lines gone and come.
  std::map<std::string, std::string> after;
  // What else the row checks once the folder was compared.
  std::function<void(SilentChangeTest&)> then;
};

void PrintTo(const SilentChange& c, std::ostream* os) { *os << c.what; }

class SilentChangeTest : public MediaTest, public ::testing::WithParamInterface<SilentChange> {
 public:
  using MediaTest::answerNewMelody;
  using MediaTest::boxes;
  using MediaTest::buildNode;
  using MediaTest::findOutput;
  using MediaTest::readAll;
  void SetUp() override {
    MediaTest::SetUp();
    if (g_app == nullptr) return;
    programFiles_.emplace();
    LangCode_load();
  }
  void TearDown() override {
    MediaTest::TearDown();
    if (g_app == nullptr) return;
    programFiles_.reset();
    LangCode_load();
  }

  fs::path folder() const { return demoFolder(); }
  void write(const std::string& relative, const std::string& text) const {
    fs::create_directories((folder() / relative).parent_path());
    ASSERT_TRUE(plat::writeFileAtomic(plat::fromUtf8((folder() / relative).string()), text));
  }
  std::wstring programFile(const std::wstring& name) const { return programFiles_->folder.file(name); }

  // Ctrl+S in an editor.
  static void ctrlS(CAPFormView* view) { view->PreTranslateKey('S', true, false); }
  // A click on a record of a list, as the list reports it.
  static void click(CDeltaTreeList* list, const wxString& name) {
    const wxTreeListItem item = list->FindItem(name, true);
    ASSERT_TRUE(item.IsOk()) << name;
    list->SelectItem(name);
    list->HandleLButtonUp(item, false);
  }
  // A right click on a record and the menu entry `command` chosen.
  static void rightClick(CDeltaTreeList* list, const wxString& name, int command) {
    MenuChoice popup(command);
    list->HandleRightClick(list->FindItem(name, true));
  }
  // Closes the solution and opens it again.
  void reopen() {
    GetAPDocManager()->CloseDocuments(true);
    g_app->OnCloseSolution();
    pumpFor(20);
    GetMessageWnd()->ClearText();
    openSolution();
  }

  int multiEditDialogs = 0;

 private:
  std::optional<ProgramFilesScope> programFiles_;
};

const std::wstring kGlobal = L"\\Solution\\system\\global";
const std::wstring kVdfList = kGlobal + L"\\vdd\\vdf_list";

// Types `text` into a box one character at a time, each inserted at the
// caret as a key press inserts it.
void typeText(wxTextCtrl* into, const char* text) {
  for (const char* c = text; *c != '\0'; ++c) into->WriteText(wxString(*c));
}

const SilentChange kRows[] = {
    {"VdfEditSurvivesReselect",
     "types a line into VDD_DEMO_MAIN's code page, clicks the shown record again, types a second line, "
     "submits a filter, presses Ctrl+S",
     {},
     [](SilentChangeTest& t) {
       // The fault: the second click reloaded the page from the file (and
       // Submit emptied it) and the save then found nothing to write, while
       // the record kept its "*".
       auto* view = OpenItemView<CSourceFormView>(kVdfList);
       ASSERT_NE(view, nullptr);
       CDeltaTreeList* list = view->GetList(CSourceFormView::LIST_BASE);
       t.click(list, "VDD_DEMO_MAIN");
       view->GetCodePage()->AppendText("<!-- kept -->\n");
       t.click(list, "VDD_DEMO_MAIN");
       EXPECT_NE(view->GetCodePage()->GetText().Find("<!-- kept -->"), wxNOT_FOUND);
       view->GetCodePage()->AppendText("<!-- kept too -->\n");
       view->GetFilterEdit()->ChangeValue("DEMO");
       view->OnSubmitFilter();
       EXPECT_TRUE(view->ShownId().empty());
       t.ctrlS(view);
       EXPECT_FALSE(view->GetDocument()->IsModified());
     },
     {{"system/global_Res/vdf/main/demo_main.vdf", "+<!-- kept -->\n+<!-- kept too -->\n"}},
     {}},

    {"PlmnSaveKeepsUnlistedLanguage",
     "changes Chunghwa Telecom's short name to CHT2 in the PLMN table, presses Ctrl+S",
     {},
     [](SilentChangeTest& t) {
       // The fault: China Mobile's local names carry the language "0x04",
       // which the language table does not list; every save stored "".
       auto* view = OpenItemView<CXPLMNFormView>(kGlobal + L"\\plmn\\PLMN_00");
       ASSERT_NE(view, nullptr);
       CGridList* grid = view->GetGrid();
       ASSERT_EQ(grid->GetItemText(1, 5), "CHT");
       view->OnBeginEdit(1, 5);
       ASSERT_NE(grid->GetEditor(), nullptr);
       grid->GetEditor()->SetValue("CHT2");
       view->OnEditEnded();
       t.ctrlS(view);
       EXPECT_FALSE(view->GetDocument()->IsModified());
     },
     {{"system/global_Res/plmn/PLMN_00.xml",
       "-\t\t\t<ename_short>CHT</ename_short>\n+\t\t\t<ename_short>CHT2</ename_short>\n"}},
     {}},

    {"FontSaveKeepsEmptyFormat",
     "changes FONT_00's description, presses Ctrl+S",
     {},
     [](SilentChangeTest& t) {
       // The fault: the empty format, which checks neither spacing button,
       // was saved as 0xf0.
       auto* view = OpenItemView<CXFontFormView>(kGlobal + L"\\font\\FONT_00");
       ASSERT_NE(view, nullptr);
       auto* description = ControlOf<wxTextCtrl>(*view->GetPanel(), CXFontFormView::IDC_DESCRIPTION);
       description->SetValue("The demo font, edited");
       EXPECT_TRUE(view->GetDocument()->IsModified());
       t.ctrlS(view);
       EXPECT_FALSE(view->GetDocument()->IsModified());
     },
     {{"system/global_Res/font/FONT_00.xml",
       "-\t\t<description>The demo font</description>\n+\t\t<description>The demo font, edited</description>\n"}},
     {}},

    {"SoftKeyNameKeepsItsLetters",
     "adds the soft key sk_menu = 3 in Menu Setting, typing the name, and saves the solution",
     {},
     [](SilentChangeTest& t) {
       // The fault: the Name box reversed what was typed ("UNEM_KS").
       CWSFrame::SetDialogRunner([](wxDialog& d) {
         if (auto* editor = dynamic_cast<CXMenuSKEditDlg*>(&d)) {
           typeText(ControlOf<wxTextCtrl>(*editor, CXMenuSKEditDlg::IDC_NAME), "sk_menu");
           EXPECT_EQ(ControlOf<wxTextCtrl>(*editor, CXMenuSKEditDlg::IDC_NAME)->GetValue(), "SK_MENU");
           ControlOf<wxTextCtrl>(*editor, CXMenuSKEditDlg::IDC_VALUE)->SetValue("3");
           editor->OnOK();
           return editor->GetFinishCode();
         }
         if (auto* setting = dynamic_cast<CXMenuSettingDlg*>(&d)) {
           setting->OnAdd(true);
           setting->OnOK();
           return setting->GetFinishCode();
         }
         return static_cast<int>(wxID_CANCEL);
       });
       const wxTreeItemId cate = GetWorkspaceWnd()->GetTreeWrapper()->GetItemByPath(kGlobal + L"\\menu");
       ASSERT_TRUE(cate.IsOk());
       GetWorkspaceWnd()->GetTree()->SelectItem(cate);
       GetWorkspaceWnd()->OnTreeCommand(WSCMD_OPEN_MENU);
       EXPECT_NE(Solution_isModified(), 0) << "closing the studio now must ask to save the soft keys";
       wxCommandEvent save(wxEVT_MENU, ID_SAVE_SOLUTION);
       GetMainFrame()->GetEventHandler()->ProcessEvent(save);
       pumpFor(100);
     },
     {{"system/global_Res/menu.xml", "+<skfun value=\"3\">SK_MENU</skfun>\n"}},
     {}},

    {"RenamedItemKeepsTheTypedName",
     "renames the VDF item vdf_list with F2, typing vdf_main",
     {},
     [](SilentChangeTest& t) {
       // The fault: the rename box reversed what was typed, as the Softkey
       // Editor's Name box did ("NIAM_FDV").
       CWSFrame::SetDialogRunner([](wxDialog& d) {
         auto* input = dynamic_cast<CInputDlg*>(&d);
         if (input == nullptr) return static_cast<int>(wxID_CANCEL);
         input->GetEdit()->Clear();
         typeText(input->GetEdit(), "vdf_main");
         EXPECT_EQ(input->GetEdit()->GetValue(), "VDF_MAIN");
         input->OnOK();
         return static_cast<int>(wxID_OK);
       });
       GetWorkspaceWnd()->GetTree()->SelectItem(GetWorkspaceWnd()->GetTreeWrapper()->GetItemByPath(kVdfList));
       GetWorkspaceWnd()->OnTreeCommand(WSCMD_RENAME);
     },
     {{"system/global_Res/vdd.xml", "-\t\t<item>vdf_list</item>\n+\t\t<item>VDF_MAIN</item>\n"},
      {"system/global_Res/vdd/VDF_MAIN.xml", "(moved from system/global_Res/vdd/vdf_list.xml)\n"}},
     {}},

    {"PureDeltaMelodySurvivesReopenAndBuild",
     "adds the melody MELODY_GOLD_ONLY to Gold only (Add pure delta), presses Ctrl+S; reopens, builds Gold",
     [](SilentChangeTest& t) {
       fs::copy_file(t.folder() / "Gold/Common_Res/melody/gold_hello.mid",
                     t.folder() / "Gold/Common_Res/melody/gold_only.mid");
     },
     [](SilentChangeTest& t) {
       auto* view = OpenItemView<CXMediaFormView>(kGoldMelody);
       ASSERT_NE(view, nullptr);
       t.answerNewMelody(t.folder() / "Gold/Common_Res/melody/gold_only.mid", [](CVKTNewMelodyDlg& dlg) {
         ControlOf<wxTextCtrl>(dlg, CVKTNewMelodyDlg::IDC_MELODY_ID)->SetValue("MELODY_GOLD_ONLY");
       });
       CDeltaTreeList* active = view->GetList(MEDIA_TAB_ACTIVE);
       ASSERT_TRUE(active->SelectItem("MELODY_HELLO"));
       active->HandleCommand(ID_DELTALIST_ADD_DELTA_PURE);
       ASSERT_EQ(active->GetItemState("MELODY_GOLD_ONLY"), MEDIA_STATE_PURE_DELTA);
       t.ctrlS(view);
       EXPECT_FALSE(view->GetDocument()->IsModified());
     },
     // (The diff pairs the new record's opening line with the placeholder's
     // that follows it: the block reads from the ID on.)
     {{"Gold/Common/project/melody/melody_list.xml",
       "+\t\t\t<id>MELODY_GOLD_ONLY</id>\n"
       "+\t\t\t<file_list>\n"
       "+\t\t\t\t<file>gold_only.mid</file>\n"
       "+\t\t\t</file_list>\n"
       "+\t\t\t<text_id></text_id>\n"
       "+\t\t\t<description></description>\n"
       "+\t\t\t<ec>false</ec>\n"
       "+\t\t\t<compile_option>\n"
       "+\t\t\t</compile_option>\n"
       "+\t\t</record>\n"
       "+\t\t<record flag=\"delta\" insert_after=\"\">\n"}},
     [](SilentChangeTest& t) {
       // The fault: the reader refused the record at the next open ("Logic
       // error!"), the editor lost it and every build of Gold stopped.
       t.reopen();
       EXPECT_EQ(GetMessageWnd()->GetText().find(L"Logic error"), std::wstring::npos)
           << plat::toUtf8(GetMessageWnd()->GetText());
       auto* view = OpenItemView<CXMediaFormView>(kGoldMelody);
       ASSERT_NE(view, nullptr);
       EXPECT_EQ(view->Doc().GetRecordState(L"MELODY_GOLD_ONLY"), MEDIA_STATE_PURE_DELTA);
       EXPECT_TRUE(view->GetList(MEDIA_TAB_ACTIVE)->FindItem("MELODY_GOLD_ONLY", true).IsOk());
       EXPECT_TRUE(t.buildNode(L"\\Solution\\Gold")) << plat::toUtf8(GetMessageWnd()->GetText());
       const std::string header = t.readAll(t.findOutput(t.folder(), "Common_melody_data.h", "Gold/Common"));
       EXPECT_NE(header.find("MELODY_GOLD_ONLY"), std::string::npos) << header;
       EXPECT_FALSE(t.findOutput(t.folder(), "MELODY_GOLD_ONLY.cus", "Gold/Common").empty());
     }},

    {"StudioCodeFileRefusesMultipleOptionEdit",
     "in studio mode, picks Compile Options Edit on a selection holding a studio code file, presses Ctrl+S",
     [](SilentChangeTest& t) {
       Ini_setString(t.programFile(L"VKT.INI"), L"PAVOSTUDIO", L"ENABLE_PAVOSTUIDO_BUILD", L"1");
       t.write("system/global_Res/vdf/studio/Demo.pavoproj",
               "<?xml version=\"1.0\"?>\r\n<Project><ItemGroup><Compile Include=\"Main.view.xml\">"
               "<SubType>Code</SubType></Compile></ItemGroup></Project>\r\n");
       t.write("system/global_Res/vdf/studio/Main.view.xml", "<App name=\"Studio\">\r\n</App>\r\n");
       std::string items;
       ASSERT_TRUE(plat::readFile(plat::fromUtf8((t.folder() / "system/global_Res/vdd/vdf_list.xml").string()), items));
       const std::string end = "\t</record_list>";
       ASSERT_NE(items.find(end), std::string::npos);
       items.insert(items.find(end),
                    "\t\t<record>\r\n\t\t\t<id>VDD_STUDIO</id>\r\n\t\t\t<path>studio</path>\r\n"
                    "\t\t\t<file>Demo.pavoproj</file>\r\n\t\t\t<hpath>.\\vdd</hpath>\r\n"
                    "\t\t\t<hfile>demo_main_vdf.h</hfile>\r\n\t\t\t<compile_option>\r\n"
                    "\t\t\t</compile_option>\r\n\t\t</record>\r\n");
       t.write("system/global_Res/vdd/vdf_list.xml", items);
     },
     [](SilentChangeTest& t) {
       // The fault: the edit went ahead, its changes named a record the model
       // does not hold, and the save failed.
       CWSFrame::SetDialogRunner([&t](wxDialog&) {
         ++t.multiEditDialogs;
         return static_cast<int>(wxID_OK);
       });
       auto* view = OpenItemView<CSourceFormView>(kVdfList);
       ASSERT_NE(view, nullptr);
       CDeltaTreeList* list = view->GetList(CSourceFormView::LIST_BASE);
       const wxString dorlet = "[VDD_STUDIO]_Main";
       ASSERT_TRUE(list->FindItem(dorlet, true).IsOk());
       // The code file clicked; then a project record clicked with the code
       // file still selected.
       t.rightClick(list, dorlet, ID_DELTALIST_EDIT_CO);
       list->GetTreeCtrl()->Select(list->FindItem("VDD_DEMO_MAIN", true));
       t.rightClick(list, "VDD_DEMO_MAIN", ID_DELTALIST_EDIT_CO);
       t.ctrlS(view);
       EXPECT_FALSE(view->GetDocument()->IsModified());
     },
     {},
     [](SilentChangeTest& t) {
       EXPECT_EQ(t.multiEditDialogs, 0);
       ASSERT_EQ(t.boxes.size(), 2u);
       for (const Box& box : t.boxes) {
         EXPECT_EQ(box.text, "You can not add compile option to PAVO Studio Dorlet file!");
         EXPECT_EQ(box.caption, "Warning");
       }
     }},
};

TEST_P(SilentChangeTest, TheFolderHoldsExactlyWhatTheUserChanged) {
  const SilentChange& row = GetParam();
  solution = copyDemo(dir);
  if (row.prepare) row.prepare(*this);
  const std::map<std::string, std::string> before = vkt_test::treeContents(plat::fromUtf8(folder().string()));
  openSolution();
  row.act(*this);
  pumpFor(50);
  // Build outputs are not the user's edit; the rows that build compare first.
  EXPECT_EQ(folderDiff(before, vkt_test::treeContents(plat::fromUtf8(folder().string()))), row.after) << row.what;
  if (row.then) row.then(*this);
}

INSTANTIATE_TEST_SUITE_P(UserEdits, SilentChangeTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<SilentChange>& info) { return info.param.name; });

}  // namespace silent_changes
