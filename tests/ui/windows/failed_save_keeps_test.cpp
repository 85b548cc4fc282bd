// A save that fails or is refused ends nothing: on a copy of the example,
// after the failure's box the solution and every editor stay as they were on
// every road that saves and then closes (Close Solution, Open Solution, the
// main window's close, Close All Documents), and a build that asked to save
// first does not start. And "No" still discards after a failed save: an
// editor whose save failed and which is then closed with No leaves every
// file byte for byte at the next Save Solution, as it does when no save
// failed first, and leaves another road's change to the item to be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "client/client.h"
#include "example_edits.h"
#include "grid_clicks.h"
#include "libcommon/comm_files.h"
#include "menu_choice.h"
#include "platform/fs.h"
#include "real_input.h"
#include "record_rows.h"
#include "setting_item_open.h"
#include "studio_fixture.h"
#include "support/record_edits.h"
#include "support/setting_values.h"
#include "support/solution_dir.h"
#include "ui/controls/input_dlg.h"
#include "ui/editors/drufont/xdrufont_form_view.h"
#include "ui/editors/font/xfont_cate_dlg.h"
#include "ui/editors/font/xfont_form_view.h"
#include "ui/editors/handwriting/xhandwriting_form_view.h"
#include "ui/editors/ime/xime_form_view.h"
#include "ui/editors/lang/lang_cate_dlg.h"
#include "ui/editors/lang/lang_cate_edit_layout_dlg.h"
#include "ui/editors/lang/xlang_layout_dlg.h"
#include "ui/editors/lang/xlang_layout_list.h"
#include "ui/editors/media/xmedia_form_view.h"
#include "ui/editors/menu/xmenu_form_view.h"
#include "ui/editors/plmn/xplmn_form_view.h"
#include "ui/editors/setting/xsetting_form_view.h"
#include "ui/editors/setting/xsetting_value_dlg.h"
#include "ui/editors/third/xthird_form_view.h"
#include "ui/editors/vdd/source_form_view.h"
#include "ui/logic/category_kinds.h"
#include "ui/logic/commands.h"
#include "ui/logic/sent_changes.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ws_popup.h"
#include "ui/shell/choosers.h"
#include "ui/shell/editor_registry.h"

namespace failed_save_keeps {

using namespace vkt::ui;
using namespace vkt_ui_test;
namespace fs = std::filesystem;

const std::wstring kGlobal = L"\\Solution\\system\\global";
const std::wstring kEnglish = kEnglishTable;
const std::wstring kRsDefault = L"\\Solution\\default\\Common\\theme";
const std::wstring kRsGold = L"\\Solution\\Gold\\Common\\theme";
const char* const kThemes = "default/Common/project/Themes.xml";
// Gold's own, made by the first customization of its RS Setting.
const char* const kGoldThemes = "Gold/Common/project/Themes.xml";
const char* const kEnglishFile = "system/global_Res/lang/ENGLISH.xml";
constexpr int kTreeBuild = 32884;  // the tree's "Build" command

bool isFailureBox(const Box& box) {
  return box.text.StartsWith("Save project failed!") ||
         (box.text.StartsWith("Save ") && box.text.Contains(" failed! Its changes are kept unsaved."));
}

struct ManagerRow;

class FailedSaveTest : public ExampleStudioTest {
 public:
  void SetUp() override {
    ExampleStudioTest::SetUp();
    if (g_app == nullptr) return;
    const fs::path other = fs::path(plat::toUtf8(dir.path())) / "other";
    vkt_test::copyExampleSolution(other);
    otherSolution = plat::fromUtf8((other / "demo.xml").string());
    SetFileChooserHandler(
        [this](const wxString&, const wxString&, long, const wxString&) { return wxString(otherSolution); });
    // An editor's save question is answered `documentAnswer`, every other
    // question Yes, every notice OK.
    SetMessageBoxHandler([this](const wxString& text, const wxString& caption, long style) {
      boxes.push_back({text, caption});
      if ((style & wxYES_NO) == 0) return static_cast<int>(wxOK);
      return text.StartsWith("Do you want to save changes to ") ? documentAnswer : static_cast<int>(wxYES);
    });
  }
  void TearDown() override {
    if (g_app != nullptr) {
      plat::setWriteFaultForTesting({});
      SetFileChooserHandler({});
    }
    ExampleStudioTest::TearDown();
  }

  fs::path folder() const { return fs::path(plat::toUtf8(solution)).parent_path(); }
  std::wstring fileOf(const char* relative) const { return plat::fromUtf8((folder() / relative).string()); }
  std::map<std::string, std::string> files() const {
    return vkt_test::treeContents(plat::fromUtf8(folder().string()));
  }
  // A fresh copy of the example, open, with no editor.
  void freshCopy() {
    plat::setWriteFaultForTesting({});
    GetAPDocManager()->CloseDocuments(true);
    Solution_setModified(0);
    g_app->OnCloseSolution();
    fs::remove_all(folder());
    vkt_test::copyExampleSolution(folder());
    openSolution();
  }
  void refuseWrites(const char* relative, const char* also = nullptr) {
    const std::wstring file = fileOf(relative), other = also ? fileOf(also) : std::wstring();
    plat::setWriteFaultForTesting([file, other](std::wstring_view path) {
      return plat::isSamePath(path, file) || (!other.empty() && plat::isSamePath(path, other));
    });
  }
  // The item open in its editor, the editor's view.
  CAPFormView* openEditor(std::uint32_t type, const std::wstring& node, const char* file) {
    CAPDoc* doc = GetAPDocManager()->OpenResource(fileOf(file), node, static_cast<int>(type));
    auto* view = doc != nullptr ? dynamic_cast<CAPFormView*>(doc->GetFirstView()) : nullptr;
    pumpFor(20);
    return view;
  }
  // Ctrl+S in the editor while the item's file cannot be written: its
  // failure box shows.
  void failedCtrlS(CAPFormView* view, const char* file) {
    refuseWrites(file);
    boxes.clear();
    view->PreTranslateKey('S', true, false);
    pumpFor(20);
    plat::setWriteFaultForTesting({});
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(isFailureBox(boxes.back())) << boxes.back().text;
    // One box, and it names the file.
    EXPECT_EQ(boxes.size(), 1u) << boxes.front().text;
    EXPECT_TRUE(boxes.back().text.Contains(wxString(fileOf(file)))) << boxes.back().text;
  }
  static void menu(int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(GetMainFrame());
    GetMainFrame()->ProcessWindowEvent(command);
  }

  // The RS Setting of a theme category opened from the tree, `value` added
  // before the first row, OK.
  static void addRsValue(const std::wstring& cate, const wxString& value) { AddCategorySettingValue(cate, value); }
  // What the category's RS Setting dialog lists, opened from the tree and
  // cancelled.
  static std::deque<std::wstring> rsValues(const std::wstring& cate) {
    std::deque<std::wstring> shown;
    EXPECT_TRUE(RunCategorySetting(cate, [] { return wxString(); },
                                   [&](CSourceCateDlg& dlg) {
                                     shown = dlg.Lists()[0];
                                     PressButton(dlg, "Cancel");
                                   }));
    return shown;
  }
  static CXLangFormView* editEnglish() { return EditEnglishOk("Fine"); }
  static wxString englishOk() {
    CAPDoc* doc = OpenDocOf(kEnglish);
    auto* view = doc != nullptr ? dynamic_cast<CXLangFormView*>(doc->GetFirstView()) : nullptr;
    if (view == nullptr || !view->OnSelChange(L"TXT_LIL_N_OK")) return "(no editor)";
    return view->GetStringEdit()->GetValue();
  }

  int failedOkThen(const ManagerRow& row, int button, const char* alsoRefused = nullptr);

  std::wstring otherSolution;
  int documentAnswer = wxYES;
};

// How a save fails, and what the user had that must survive it.
struct Failure {
  const char* what;
  std::function<void(FailedSaveTest&)> prepare;
  std::function<void(FailedSaveTest&)> expectKept;
};

// The fault pinned: Close Solution and File > Open Solution went on after
// "Save project failed!" and the solution closed with the edits no save
// had taken; only the main window's close kept the studio open.
TEST_F(FailedSaveTest, NoRoadClosesAnythingAfterAFailedOrRefusedSave) {
  const Failure failures[] = {
      {"Gold's RS Setting: its own Themes.xml, made by its first customization, cannot be written",
       [](FailedSaveTest& t) {
         t.addRsValue(kRsGold, "rs_gold");
         t.refuseWrites(kGoldThemes);
       },
       [](FailedSaveTest&) { EXPECT_EQ(rsValues(kRsGold), std::deque<std::wstring>{L"rs_gold"}); }},
      {"default's RS Setting: Themes.xml cannot be written",
       [](FailedSaveTest& t) {
         t.refuseWrites(kThemes);
         t.addRsValue(kRsDefault, "rs_default");
       },
       [](FailedSaveTest&) { EXPECT_EQ(rsValues(kRsDefault), std::deque<std::wstring>{L"rs_default"}); }},
      {"ENGLISH's editor holds an edit: ENGLISH.xml cannot be written",
       [](FailedSaveTest& t) {
         t.refuseWrites(kEnglishFile);
         ASSERT_NE(editEnglish(), nullptr);
       },
       [](FailedSaveTest&) {
         CAPDoc* doc = OpenDocOf(kEnglish);
         ASSERT_NE(doc, nullptr);
         EXPECT_TRUE(doc->IsModified());
         EXPECT_EQ(englishOk(), "Fine");
       }},
  };
  struct Road {
    const char* name;
    std::function<void()> run;
    bool savesSolution;  // it asks to save the solution, not only the editors
  } roads[] = {
      {"File > Close Solution", [] { menu(ID_CLOSE_SOLUTION); }, true},
      {"File > Open Solution", [] { menu(ID_OPEN_SOLUTION); }, true},
      {"the main window's close", [] { GetMainFrame()->Close(); }, true},
      {"Window > Close All Documents", [] { menu(ID_CLOSE_ALL_DOCUMENTS); }, false},
  };
  bool first = true;
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.what);
    // A fresh copy for each failure.
    if (!first) freshCopy();
    first = false;
    failure.prepare(*this);
    if (HasFatalFailure()) return;
    const auto files = this->files();
    CXSolutionRoot* handle = GetSolutionHandle();
    const std::size_t editors = GetAPDocManager()->GetDocumentsVector().size();
    for (const Road& road : roads) {
      SCOPED_TRACE(road.name);
      boxes.clear();
      road.run();
      pumpFor(50);
      // A road that asks to save meets the failure, says so, and stops there.
      if ((road.savesSolution && Solution_isModified() != 0) || editors != 0) {
        ASSERT_FALSE(boxes.empty());
        EXPECT_TRUE(isFailureBox(boxes.back())) << boxes.back().text;
      }
      EXPECT_TRUE(GetMainFrame()->IsShown());
      EXPECT_EQ(GetSolutionHandle(), handle);
      EXPECT_EQ(OpenSolutionFile(), solution);
      EXPECT_TRUE(g_app->IsSolutionUIEnabled());
      EXPECT_EQ(GetAPDocManager()->GetDocumentsVector().size(), editors);
      failure.expectKept(*this);
      EXPECT_EQ(vkt_test::changedContents(files, this->files()), std::vector<std::string>{});
    }
  }
}

// The fault pinned: "Save solution before build ?" > Yes went on to build
// after the save was refused, and the build cleared the pane that said why.
TEST_F(FailedSaveTest, ABuildWhoseSaveFailedDoesNotStartAndThePaneKeepsWhy) {
  addRsValue(kRsGold, "rs_gold");
  refuseWrites(kGoldThemes);
  GetWorkspaceWnd()->GetTree()->SelectItem(GetWorkspaceWnd()->GetTreeWrapper()->GetItemByPath(L"\\Solution\\Gold"));
  GetMessageWnd()->ClearText();
  boxes.clear();
  const std::size_t windows = wxTopLevelWindows.GetCount();
  wxCommandEvent build(wxEVT_MENU, toWxId(kTreeBuild));
  GetMainFrame()->GetEventHandler()->ProcessEvent(build);
  ASSERT_TRUE(pumpUntil([&] { return !boxes.empty() && wxTopLevelWindows.GetCount() == windows; }, 10000));
  pumpFor(300);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].text, "Save solution before build ?");
  const std::wstring pane = GetMessageWnd()->GetText();
  EXPECT_NE(pane.find(L"Write file " + fileOf(kGoldThemes) + L" fail!"), std::wstring::npos) << plat::toUtf8(pane);
  EXPECT_EQ(pane.find(L"====== Build"), std::wstring::npos) << plat::toUtf8(pane);
  plat::setWriteFaultForTesting({});
  EXPECT_EQ(rsValues(kRsGold), std::deque<std::wstring>{L"rs_gold"});
}

CXResBase* modelRoot() { return Solution_rootNode(GetSolutionHandle()); }

// The forms a string takes in a string table's file: as it was typed, and
// in its stored form.
std::vector<std::string> stringForms(const std::wstring& text) {
  std::wstring stored;
  commEncodeEscapeStringW(text, stored);
  return {"<string>" + plat::toUtf8(text) + "</string>", "<string>" + plat::toUtf8(stored) + "</string>"};
}

// An editor of each kind, one edit made through its controls, and a change
// another road (a command) makes to the same item.
struct EditorRow {
  std::uint32_t type;
  const char* kind;
  std::wstring node;
  const char* file;  // the item's file, below the solution's folder
  std::function<void(CAPFormView*)> edit;
  // What the edit puts in the file (any of them); empty: it takes away.
  std::vector<std::string> declined;
  // The other road's change, the `run`th: what it puts in the file (one of
  // them). None where only the item's editor changes the item.
  std::function<std::vector<std::string>(int run)> other;
};

void describe(CAPFormView* view) {
  auto* panelView = dynamic_cast<CXPanelFormView*>(view);
  ASSERT_NE(panelView, nullptr);
  ASSERT_NE(panelView->GetDescriptionEdit(), nullptr);
  panelView->GetDescriptionEdit()->SetValue("Declined");
}

void describeMedia(CAPFormView* view, const char* id) {
  auto* media = dynamic_cast<CXMediaFormView*>(view);
  ASSERT_NE(media, nullptr);
  ASSERT_TRUE(media->GetList(MEDIA_TAB_DEFAULT)->SelectItem(id));
  media->OnDeltaListSelChange(plat::fromUtf8(id));
  dynamic_cast<wxTextCtrl*>(media->GetControl(MC_DESC))->SetValue("Declined");
}

void addSourceOption(CAPFormView* view, const char* id) {
  auto* source = dynamic_cast<CSourceFormView*>(view);
  ASSERT_NE(source, nullptr);
  CDeltaTreeList* list = source->GetList(CSourceFormView::LIST_BASE);
  const wxTreeListItem item = list->FindItem(id, true);
  ASSERT_TRUE(item.IsOk()) << id;
  list->SelectItem(id);
  list->HandleLButtonUp(item, false);
  source->GetOptionPanel().AssignEntry(L"OPT_DECLINED");
}

// A record added after the last one of a theme or view-definition item,
// with a compile option.
std::vector<std::string> addRecord(const std::wstring& path, const wchar_t* after, const std::wstring& id) {
  vkt_test::syncBaseRecord(GetSolutionHandle(), path, 2, after, id.c_str());
  vkt_test::addBaseOption(GetSolutionHandle(), path, id.c_str(), L"OPT_OTHER");
  return {"<id>" + plat::toUtf8(id) + "</id>"};
}

// The item's record read, changed by `change` and sent back whole, as its
// kind's command sends it.
template <typename Info, typename Get, typename Set, typename Change>
void resend(Get get, Set set, const std::wstring& path, Change change) {
  Info info{};
  ASSERT_EQ(get(modelRoot(), path, info), VKT_SUCCESS);
  change(info);
  ASSERT_EQ(set(modelRoot(), path, info), VKT_SUCCESS);
}

const wchar_t* const kRunNames[] = {L"0", L"1"};

const std::wstring kSettingDemo = kGlobal + L"\\setting\\demo";
const char* const kSettingDemoFile = "system/global_Res/setting/demo.xml";

// Another road's change of the example's setting item: the last element of
// its `ring` (six lines below `volume`) set to `text` through the client.
void setRingLast(const std::wstring& text) {
  const std::vector<std::uint32_t> ring = vkt_test::settingChildren(
      modelRoot(), kSettingDemo, vkt_test::settingNodeNamed(modelRoot(), kSettingDemo, L"ring"));
  ASSERT_FALSE(ring.empty());
  EXPECT_TRUE(vkt_test::setSettingValue(modelRoot(), kSettingDemo, ring.back(), text));
}

// The fault pinned: after an editor's save failed (its file could not be
// written), the editor closed with No dropped its edit from the editor only:
// the failed save had handed it to the model, and the next Save Solution
// wrote the text the user had declined; and once the item held another
// change too (another road's, before the failed save or after it), it still
// did. Now the close takes back what the editor sent and keeps the other
// change. Every kind with an editor has its row.
TEST_F(FailedSaveTest, NoAfterAFailedSaveDiscardsInEveryEditor) {
  const std::wstring common = L"\\Solution\\default\\Common\\";
  const std::vector<EditorRow> rows = {
      {VKT_CATE_LANG, "string table", kEnglish, kEnglishFile, [](CAPFormView*) { ASSERT_NE(editEnglish(), nullptr); },
       stringForms(L"Fine"),
       [](int run) {
         const std::wstring text = std::wstring(L"Other") + kRunNames[run];
         EXPECT_EQ(LangItem_setStringByLabel(modelRoot(), kEnglish, L"TXT_LIL_N_EXTRA", text), VKT_SUCCESS);
         return stringForms(text);
       }},
      {VKT_CATE_IMAGE, "image", common + L"image\\image_list", "default/Common/project/image/image_list.xml",
       [](CAPFormView* v) { describeMedia(v, "IMG_LOGO"); }, {"Declined"},
       [common](int run) {
         const std::wstring text = std::wstring(L"Other picture ") + kRunNames[run];
         vkt_test::describeBase(GetSolutionHandle(), common + L"image\\image_list", L"IMG_SETUP", text.c_str());
         return std::vector<std::string>{plat::toUtf8(text)};
       }},
      {VKT_CATE_MELODY, "melody", common + L"melody\\melody_list", "default/Common/project/melody/melody_list.xml",
       [](CAPFormView* v) { describeMedia(v, "MELODY_HELLO"); }, {"Declined"},
       [common](int run) {
         const std::wstring text = std::wstring(L"Other tune ") + kRunNames[run];
         vkt_test::describeBase(GetSolutionHandle(), common + L"melody\\melody_list", L"MELODY_CHIME", text.c_str());
         return std::vector<std::string>{plat::toUtf8(text)};
       }},
      {VKT_CATE_THEME, "theme", common + L"theme\\rs_list", "default/Common/project/theme/rs_list.xml",
       [](CAPFormView* v) { addSourceOption(v, "RS_DEMO_MAIN"); }, {"OPT_DECLINED"},
       [common](int run) {
         return addRecord(common + L"theme\\rs_list", L"RS_DEMO_MAIN", std::wstring(L"RS_OTHER_") + kRunNames[run]);
       }},
      {VKT_CATE_VDD, "view definitions", kGlobal + L"\\vdd\\vdf_list", "system/global_Res/vdd/vdf_list.xml",
       [](CAPFormView* v) { addSourceOption(v, "VDD_DEMO_MAIN"); }, {"OPT_DECLINED"},
       [](int run) {
         return addRecord(kGlobal + L"\\vdd\\vdf_list", L"VDD_DEMO_MAIN", std::wstring(L"VDD_OTHER_") + kRunNames[run]);
       }},
      {VKT_CATE_PLMN, "PLMN", kGlobal + L"\\plmn\\PLMN_00", "system/global_Res/plmn/PLMN_00.xml",
       [](CAPFormView* v) {
         auto* plmn = dynamic_cast<CXPLMNFormView*>(v);
         ASSERT_NE(plmn, nullptr);
         plmn->OnBeginEdit(1, 4);
         ASSERT_NE(plmn->GetGrid()->GetEditor(), nullptr);
         plmn->GetGrid()->GetEditor()->SetValue("Declined");
         plmn->OnEditEnded();
       },
       {"Declined"},
       [](int run) {
         const std::wstring text = std::wstring(L"Other Mobile ") + kRunNames[run];
         std::vector<_VKT_PLMN_ITEMINFO> entries;
         EXPECT_EQ(PLMNItem_getItemAll(modelRoot(), kGlobal + L"\\plmn\\PLMN_00", entries), VKT_SUCCESS);
         if (!entries.empty()) plat::copyToField(entries[0].ename_long, 64, text);
         EXPECT_EQ(PLMNItem_setItemAll(modelRoot(), kGlobal + L"\\plmn\\PLMN_00", entries), VKT_SUCCESS);
         return std::vector<std::string>{"<ename_long>" + plat::toUtf8(text) + "</ename_long>"};
       }},
      {VKT_CATE_FONT, "font", kGlobal + L"\\font\\FONT_00", "system/global_Res/font/FONT_00.xml", describe,
       {"Declined"},
       [](int run) {
         const std::wstring width = run == 0 ? L"0x09" : L"0x0A";
         _VKT_FONT_DATABLOCK block{};
         EXPECT_TRUE(FontItem_GetDataBlock(modelRoot(), kGlobal + L"\\font\\FONT_00", block));
         plat::copyToField(block.width, 32, width);
         EXPECT_TRUE(FontItem_SetDataBlock(modelRoot(), kGlobal + L"\\font\\FONT_00", block));
         return std::vector<std::string>{"<width>" + plat::toUtf8(width) + "</width>"};
       }},
      {VKT_CATE_IME, "IME", kGlobal + L"\\ime\\IME_00", "system/global_Res/ime/IME_00.xml", describe, {"Declined"},
       [](int run) {
         const std::wstring data = std::wstring(L"demo_ime_other_") + kRunNames[run];
         resend<_VKT_IME_ITEMINFO>(IMEItem_getData, IMEItem_setData, kGlobal + L"\\ime\\IME_00",
                                   [&](_VKT_IME_ITEMINFO& info) { info.dataArrays[L"demo_ime.c"].push_back(data); });
         return std::vector<std::string>{"<data>" + plat::toUtf8(data) + "</data>"};
       }},
      {VKT_CATE_HANDWRITING, "handwriting", kGlobal + L"\\handwriting\\HW_00",
       "system/global_Res/handwriting/HW_00.xml", describe, {"Declined"},
       [](int run) {
         const std::wstring language = run == 0 ? L"FRENCH" : L"GERMAN";
         resend<_VKT_HANDWRITING_ITEMINFO>(HandwritingItem_getData, HandwritingItem_setData,
                                           kGlobal + L"\\handwriting\\HW_00",
                                           [&](_VKT_HANDWRITING_ITEMINFO& info) { info.languages.push_back(language); });
         return std::vector<std::string>{"<lang>" + plat::toUtf8(language) + "</lang>"};
       }},
      {VKT_CATE_DRUFONT, "DRU font", kGlobal + L"\\drufont\\DRU_00", "system/global_Res/drufont/DRU_00.xml",
       [](CAPFormView* v) {
         auto* dru = dynamic_cast<CXDRUFontFormView*>(v);
         ASSERT_NE(dru, nullptr);
         CWSFrame::SetDialogRunner([](wxDialog& dlg) {
           auto* input = dynamic_cast<CInputDlg*>(&dlg);
           if (input == nullptr) return static_cast<int>(wxID_CANCEL);
           input->GetEdit()->SetValue("dru_declined");
           input->OnOK();
           return static_cast<int>(wxID_OK);
         });
         dru->OnClickSourceList(0);
         dru->OnAddDataArray();
         CWSFrame::SetDialogRunner({});
       },
       {"dru_declined"},
       [](int run) {
         const std::wstring width = run == 0 ? L"17" : L"18";
         resend<_VKT_DRUFONT_ITEMINFO>(DRUFontItem_getData, DRUFontItem_setData, kGlobal + L"\\drufont\\DRU_00",
                                       [&](_VKT_DRUFONT_ITEMINFO& info) { info.width = width; });
         return std::vector<std::string>{"<width>" + plat::toUtf8(width) + "</width>"};
       }},
      {VKT_CATE_3RD, "third party", L"\\Solution\\default\\Phone\\3rd\\THIRD_TABLE",
       "default/Phone/project/3rd/THIRD_TABLE.xml", describe, {"Declined"},
       [](int run) {
         const std::wstring option = std::wstring(L"OPT_OTHER_") + kRunNames[run];
         resend<_VKT_THIRD_ITEMINFO>(ThirdItem_getData, ThirdItem_setData, L"\\Solution\\default\\Phone\\3rd\\THIRD_TABLE",
                                     [&](_VKT_THIRD_ITEMINFO& info) { info.compileOptions.push_back(option); });
         return std::vector<std::string>{"<option>" + plat::toUtf8(option) + "</option>"};
       }},
      // The menu editor changes its item as the user edits, and No reads the
      // item's file again; nothing but its editor changes a menu item.
      {VKT_CATE_MENU, "menu", kGlobal + L"\\menu\\main_menu", "system/global_Res/menu/main_menu.xml",
       [](CAPFormView* v) {
         auto* menuView = dynamic_cast<CXMenuFormView*>(v);
         ASSERT_NE(menuView, nullptr);
         menuView->SelectTab(0);
         CXMenuTreeCtrl* ap = menuView->GetTree(MenuTreeKind::AP);
         const wxTreeItemId photo = menuView->FindByText(MenuTreeKind::AP, "Take Photo");
         ASSERT_TRUE(photo.IsOk());
         ap->SelectItem(photo);
         menuView->OnCommand(MENUCMD_AP_DELETE);
       },
       {}, nullptr},
      // The setting editor changes its item as the user edits: No takes each
      // of its changes back out of the item.
      {VKT_CATE_SETTING, "setting", kSettingDemo, kSettingDemoFile,
       [](CAPFormView* v) {
         auto* setting = dynamic_cast<CXSettingFormView*>(v);
         ASSERT_NE(setting, nullptr);
         CXSettingTreeCtrl* tree = setting->GetTree();
         const wxTreeItemId volume = TreeItemNamed(tree, tree->GetRootItem(), "volume");
         ASSERT_TRUE(volume.IsOk());
         CWSFrame::SetDialogRunner([](wxDialog& d) {
           auto* dlg = dynamic_cast<CXSettingValueNodeDlg*>(&d);
           if (dlg == nullptr || dlg->GetTextEdit() == nullptr) return static_cast<int>(wxID_CANCEL);
           dlg->GetTextEdit()->SetValue("7");
           dlg->OnUpdate();
           return dlg->GetFinishCode();
         });
         setting->OnTreeDblClick(volume);
         CWSFrame::SetDialogRunner({});
       },
       {">7</node>"},
       [](int run) {
         const std::wstring text = run == 0 ? L"90" : L"91";
         setRingLast(text);
         return std::vector<std::string>{">" + plat::toUtf8(text) + "</node>"};
       }},
  };
  for (const CategoryUi& kind : categoryKinds()) {
    if (RegisteredViewClass(static_cast<int>(kind.type)) == nullptr) continue;
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const EditorRow& row) { return row.type == kind.type; }))
        << kind.templateName << " has no row";
  }
  bool first = true;
  for (const EditorRow& row : rows) {
    // Without another change, with one made before the failed save, and
    // with one made after it.
    for (int run = -1; run < (row.other ? 2 : 0); ++run) {
      SCOPED_TRACE(std::string(row.kind) + (run < 0 ? "" : run == 0 ? ", another change before" : ", another change after"));
      if (!first) freshCopy();
      first = false;
      const auto before = files();
      CAPFormView* view = openEditor(row.type, row.node, row.file);
      ASSERT_NE(view, nullptr);
      wxDocument* doc = view->GetDocument();
      std::vector<std::string> other;
      if (run == 0) other = row.other(run);
      row.edit(view);
      if (HasFatalFailure()) return;
      ASSERT_TRUE(doc->IsModified());

      // Ctrl+S while the file cannot be written.
      failedCtrlS(view, row.file);
      if (HasFatalFailure()) return;
      EXPECT_TRUE(doc->IsModified());
      if (run == 1) other = row.other(run);

      // The tab closed, No to its question: nothing is written, and no line
      // says that the edit stays.
      GetMessageWnd()->ClearText();
      documentAnswer = wxNO;
      boxes.clear();
      EXPECT_TRUE(view->GetFrame()->Close());
      pumpFor(50);
      documentAnswer = wxYES;
      ASSERT_FALSE(boxes.empty());
      EXPECT_TRUE(boxes.back().text.StartsWith("Do you want to save changes to ")) << boxes.back().text;
      EXPECT_EQ(OpenDocOf(row.node), nullptr);
      EXPECT_TRUE(vkt_test::changedContents(before, files()).empty());
      const std::wstring pane = GetMessageWnd()->GetText();
      const std::wstring line = DeclinedEditKeptText(fileOf(row.file));
      EXPECT_EQ(pane.find(line.substr(0, line.size() - 2)), std::wstring::npos) << plat::toUtf8(pane);

      // Save Solution: the declined edit is not in the file; the other
      // change is.
      menu(ID_SAVE_SOLUTION);
      pumpFor(20);
      const auto after = files();
      const std::vector<std::string> changed = vkt_test::changedContents(before, after);
      if (other.empty()) {
        EXPECT_TRUE(changed.empty());
        continue;
      }
      EXPECT_EQ(changed, std::vector<std::string>{row.file});
      const std::string text = after.count(row.file) ? after.at(row.file) : std::string();
      for (const std::string& declined : row.declined)
        EXPECT_EQ(text.find(declined), std::string::npos) << declined << "\n" << text;
      if (!other.empty()) {
        EXPECT_TRUE(std::any_of(other.begin(), other.end(),
                                [&](const std::string& shown) { return text.find(shown) != std::string::npos; }))
            << other[0] << "\n" << text;
      }
    }
  }
}

// ---- the setting editor, driven by hand ------------------------------------------------------------

// `volume` of the setting editor double-clicked with the pointer; in its
// value dialog `typed` replaces the text with the keyboard, and Update is
// clicked with the pointer (the client default question is answered Yes).
void editVolumeByHand(CXSettingFormView* view, const char* typed) {
  CXSettingTreeCtrl* tree = view->GetTree();
  const wxTreeItemId volume = TreeItemNamed(tree, tree->GetRootItem(), "volume");
  ASSERT_TRUE(volume.IsOk());
  tree->EnsureVisible(volume);
  pumpFor(50);
  wxRect label;
  ASSERT_TRUE(tree->GetBoundingRect(volume, label, true));
  bool updated = false;
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    auto* dlg = dynamic_cast<CXSettingValueNodeDlg*>(&d);
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    return RunModalWith(d, [&] {
      wxTextCtrl* text = dlg->GetTextEdit();
      ASSERT_NE(text, nullptr);
      ASSERT_TRUE(FocusWindow(text));
      wxUIActionSimulator keys;
      keys.Char(WXK_END);
      for (std::size_t i = text->GetValue().size(); i > 0; --i) keys.Char(WXK_BACK);
      keys.Text(typed);
      ASSERT_TRUE(pumpUntil([&] { return text->GetValue() == typed; }, 2000)) << text->GetValue();
      ClickWithPointer(dlg->GetUpdateButton());
      updated = !d.IsModal();
    });
  });
  wxGetTopLevelParent(tree)->Raise();
  wxUIActionSimulator sim;
  sim.MouseMove(tree->ClientToScreen(wxPoint(label.x + label.width / 2, label.y + label.height / 2)));
  pumpFor(30);
  sim.MouseDblClick();
  pumpUntil([&] { return updated; }, 5000);
  CWSFrame::SetDialogRunner({});
  ASSERT_TRUE(updated) << "the value dialog did not take the edit";
}

// The keys `key` with Ctrl pressed while the setting editor's tree has the
// keyboard.
void ctrlKeyInTree(CXSettingFormView* view, int key) {
  ASSERT_TRUE(FocusWindow(view->GetTree()));
  wxUIActionSimulator().Char(key, wxMOD_CONTROL);
}

// The fault pinned: the setting editor writes into its item as the user
// edits, and its No took nothing back: after a failed Ctrl+S (or with no
// save at all) the close named the file in the message pane and the next
// Save Solution wrote the edit the user had declined. Now No takes back
// every change the window made and keeps another road's change of the item;
// only a change on the line next to the edit cannot be told apart, and the
// pane names the file for it. Afterwards the item opens, edits and saves
// as before.
TEST_F(FailedSaveTest, NoOnTheSettingEditorTakesBackWhatTheWindowChangedByHand) {
  struct Case {
    const char* what;
    bool failedSave;
    int other;       // another road's change: -1 none, 0 before the edit, 1 after the failed save
    bool neighbour;  // that change is of `timeout`, the line next to `volume`
  };
  const Case cases[] = {
      {"a failed save", true, -1, false},
      {"another change before the edit", true, 0, false},
      {"another change after the failed save", true, 1, false},
      {"no save tried, another change after the edit", false, 1, false},
      {"another change of the next line", true, 1, true},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!first) freshCopy();
    first = false;
    const auto before = files();
    auto* view = OpenSettingItemView<CXSettingFormView>("demo");
    ASSERT_NE(view, nullptr);
    wxDocument* doc = view->GetDocument();
    pumpFor(20);
    const auto otherChange = [&] {
      if (!c.neighbour) return setRingLast(L"90");
      const std::uint32_t timeout = vkt_test::settingNodeNamed(modelRoot(), kSettingDemo, L"timeout");
      EXPECT_TRUE(vkt_test::setSettingValue(modelRoot(), kSettingDemo, timeout, L"301"));
    };
    if (c.other == 0) otherChange();
    editVolumeByHand(view, "7");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(doc->IsModified());

    if (c.failedSave) {
      refuseWrites(kSettingDemoFile);
      boxes.clear();
      ctrlKeyInTree(view, 's');
      ASSERT_TRUE(pumpUntil([&] { return !boxes.empty(); }, 3000));
      EXPECT_TRUE(isFailureBox(boxes.back())) << boxes.back().text;
      EXPECT_TRUE(doc->IsModified());
      plat::setWriteFaultForTesting({});
    }
    if (c.other == 1) otherChange();

    // Ctrl+W, No to the question.
    GetMessageWnd()->ClearText();
    documentAnswer = wxNO;
    boxes.clear();
    ctrlKeyInTree(view, 'W');
    EXPECT_TRUE(pumpUntil([&] { return OpenDocOf(kSettingDemo) == nullptr; }, 3000));
    documentAnswer = wxYES;
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(boxes.back().text.StartsWith("Do you want to save changes to ")) << boxes.back().text;
    EXPECT_TRUE(vkt_test::changedContents(before, files()).empty());
    const std::wstring pane = GetMessageWnd()->GetText();
    const std::wstring line = DeclinedEditKeptText(fileOf(kSettingDemoFile));
    EXPECT_EQ(pane.find(line.substr(0, line.size() - 2)) != std::wstring::npos, c.neighbour) << plat::toUtf8(pane);

    // Save Solution writes the other change, and the declined edit only
    // where the pane named the file.
    menu(ID_SAVE_SOLUTION);
    pumpFor(20);
    const auto after = files();
    if (c.other < 0) {
      EXPECT_TRUE(vkt_test::changedContents(before, after).empty());
      continue;
    }
    EXPECT_EQ(vkt_test::changedContents(before, after), std::vector<std::string>{kSettingDemoFile});
    const std::string& text = after.at(kSettingDemoFile);
    EXPECT_EQ(text.find(">7</node>") != std::string::npos, c.neighbour) << text;
    EXPECT_NE(text.find(c.neighbour ? ">301</node>" : ">90</node>"), std::string::npos) << text;
  }

  // The item read again opens, edits and saves.
  auto* view = OpenSettingItemView<CXSettingFormView>("demo");
  ASSERT_NE(view, nullptr);
  pumpFor(20);
  editVolumeByHand(view, "6");
  if (HasFatalFailure()) return;
  ctrlKeyInTree(view, 's');
  EXPECT_TRUE(pumpUntil([&] { return !view->GetDocument()->IsModified(); }, 3000));
  const std::string text = files().at(kSettingDemoFile);
  EXPECT_NE(text.find(">6</node>"), std::string::npos) << text;
}

// ---- the managers that save their own document at OK -------------------------------------------

// A right click on the row `item` of a record list, "Add" chosen in its menu.
void addFromRow(CDeltaTreeList* list, const wxTreeListItem& item) {
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(item.IsOk());
  MenuChoice popup(ID_DELTALIST_ADD);
  wxDataViewCtrl* rows = list->GetTreeCtrl()->GetDataView();
  const wxRect row = LaidOutRowRect(rows, wxDataViewItem(item.GetID()));
  ASSERT_FALSE(row.IsEmpty());
  wxUIActionSimulator sim;
  sim.MouseMove(rows->GetMainWindow()->ClientToScreen(wxPoint(row.x + row.width / 3, row.y + row.height / 2)));
  pumpFor(30);
  sim.MouseClick(wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(pumpUntil([&] { return popup.menus > 0; }, 3000))
      << "no menu on " << list->GetTreeCtrl()->GetItemText(item);
  pumpFor(80);
}

// Right click on the tree's node, `command` chosen in its menu.
void runTreeMenu(const std::wstring& node, const char* command) {
  const wxTreeItemId item = FindWorkspaceItem(node);
  ASSERT_TRUE(item.IsOk()) << plat::toUtf8(node);
  SetPopupMenuRunner([command](wxWindow& window, wxMenu& menu) {
    const int id = menu.FindItem(command);
    EXPECT_TRUE(id != wxNOT_FOUND && ChoosePopupMenuItem(window, menu, id)) << "no " << command << " to choose";
  });
  ClickTreeItem(GetWorkspaceWnd()->GetTree(), item, wxMOUSE_BTN_RIGHT);
  SetPopupMenuRunner({});
}

// A manager dialog that keeps its edits in a document of its own and sends
// them to its category at OK, where the category writes its file.
struct ManagerRow {
  const char* name;
  const char* file;  // the category's file, below the solution's folder
  std::function<void()> open;
  int ok;                                 // the OK button's id
  std::function<void(wxDialog&)> edit;    // one edit, made with the pointer
  std::function<bool(wxDialog&)> edited;  // the edit shows
  const char* failure;                    // the box of the failed OK starts so
  bool namesFile;                         // and names the file, as the pane does
  std::string added;                      // what the edit puts in the file
};

bool holdsAnyOf(const std::string& text, const std::vector<std::string>& forms) {
  return std::any_of(forms.begin(), forms.end(),
                     [&](const std::string& form) { return text.find(form) != std::string::npos; });
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// The three managers, each opened from the tree, with one edit made with
// the pointer and the box its failed OK shows.
std::vector<ManagerRow> managerRows() {
  const std::wstring lang = kGlobal + L"\\lang";
  return {
      {"String ID Manager", "system/global_Res/lang.xml", [lang] { runTreeMenu(lang, "String ID Manager..."); },
       CLangCateDlg::IDC_OK,
       [](wxDialog& d) {
         CDeltaTreeList* list = dynamic_cast<CLangCateDlg&>(d).GetList(0);
         addFromRow(list, list->FindItem("Common", true));
       },
       [](wxDialog& d) { return !dynamic_cast<CLangCateDlg&>(d).GetCurrentId().empty(); }, "Sync to library fail.", true,
       "<id>TXT_LIL_N_GLOBAL_NEW_STRING_1</id>"},
      {"String Layout Manager", "system/global_Res/lang.xml", [lang] { GetWorkspaceWnd()->OnAPStringLayout(lang); },
       CXLangLayoutDlg::IDC_OK,
       [](wxDialog& d) {
         CDeltaTreeList* list = dynamic_cast<CXLangLayoutDlg&>(d).GetList(CXLangLayoutDlg::TAB_BASE);
         addFromRow(list, list->GetRoot());
       },
       [](wxDialog& d) {
         CDeltaTreeList* list = dynamic_cast<CXLangLayoutDlg&>(d).GetList(CXLangLayoutDlg::TAB_BASE);
         return list->FindItem("NEW_LAYOUT", true).IsOk();
       },
       "Sync to library fail.", true, "<name>NEW_LAYOUT</name>"},
      {"Font Type Manager", "system/global_Res/font.xml",
       [] { runTreeMenu(kGlobal + L"\\font", "Font Type Manager..."); }, wxID_OK,
       [](wxDialog& d) { ClickWithPointer(d.FindWindow(CXFontCateDlg::IDC_ADD)); },
       [](wxDialog& d) { return dynamic_cast<CXFontCateDlg&>(d).GetDoc().IsModified(); }, "Save font types fail!", false,
       "<type name=\"NEW_TYPE\""},
  };
}

// The nested dialogs of a manager's edit answer at once: the Layout Editor
// a new layout, the input box a new font type.
int answerNested(wxDialog& d) {
  if (auto* editor = dynamic_cast<CLangCateEditLayoutDlg*>(&d)) {
    editor->GetNameEdit()->ChangeValue("NEW_LAYOUT");
    editor->GetFontCombo()->SetStringSelection("main");
    editor->OnOK();
    return editor->GetFinishCode();
  }
  if (auto* input = dynamic_cast<CInputDlg*>(&d)) {
    input->GetEdit()->ChangeValue("NEW_TYPE");
    input->OnOK();
    return input->GetFinishCode();
  }
  return static_cast<int>(wxID_CANCEL);
}

// The manager of the row opened, its edit made, OK clicked while the
// category's file (and `alsoRefused`, when given) cannot be written, then
// `button` clicked once it can: the dialog's answer.
int FailedSaveTest::failedOkThen(const ManagerRow& row, int button, const char* alsoRefused) {
  bool ran = false, failed = false;
  int code = 0;
  const auto run = [&](wxDialog& d) {
    if (ran) return answerNested(d);
    ran = true;
    code = RunModalWith(
        d,
        [&] {
          row.edit(d);
          ASSERT_TRUE(pumpUntil([&] { return row.edited(d); }, 3000)) << "the edit did not show";
          refuseWrites(row.file, alsoRefused);
          boxes.clear();
          ClickWithPointer(d.FindWindow(row.ok));
          failed = pumpUntil([&] { return !boxes.empty(); }, 3000) && boxes.back().text.StartsWith(row.failure);
          ASSERT_TRUE(failed) << (boxes.empty() ? wxString("no box") : boxes.back().text);
          if (row.namesFile) {
            // The box and the pane name the file that was not written.
            const wxString file(fileOf(row.file));
            EXPECT_TRUE(boxes.back().text.Contains(file)) << boxes.back().text;
            EXPECT_TRUE(wxString(GetMessageWnd()->GetText()).Contains(file)) << GetMessageWnd()->GetText();
          }
          ASSERT_TRUE(d.IsModal());
          plat::setWriteFaultForTesting({});
          ClickWithPointer(d.FindWindow(button));
        },
        wxID_ABORT);
    return code;
  };
  CWSFrame::SetDialogRunner(run);
  SetLayoutDialogRunner(run);
  row.open();
  CWSFrame::SetDialogRunner({});
  SetLayoutDialogRunner({});
  plat::setWriteFaultForTesting({});
  EXPECT_TRUE(ran) << "the manager did not open";
  EXPECT_TRUE(failed);
  return code;
}

// The fault pinned: the String ID Manager sent its lists to the category at
// OK; when the category's file could not be written ("Sync to library
// fail.") the category kept them, and Cancel only dropped the dialog's
// copy: the next Save Solution wrote the cancelled ID, without a word. The
// String Layout Manager did the same; the font category answered that its
// file was written when it was not, so the Font Type Manager's OK closed as
// if it had been. Now a failed OK says so, Cancel takes back what it sent,
// and an OK tried again once the file can be written writes the edit once.
TEST_F(FailedSaveTest, CancelAfterAFailedOKOfAManagerWritesNothingOfItsEdit) {
  bool first = true;
  for (const ManagerRow& row : managerRows()) {
    // Cancel after the failed OK, and OK again once the file can be written.
    for (const bool retry : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (retry ? ", OK again" : ", Cancel"));
      if (!first) freshCopy();
      first = false;
      const auto before = files();
      ASSERT_EQ(before.at(row.file).find(row.added), std::string::npos);
      GetMessageWnd()->ClearText();
      EXPECT_EQ(failedOkThen(row, retry ? row.ok : wxID_CANCEL), retry ? wxID_OK : wxID_CANCEL);
      if (HasFatalFailure()) return;
      const std::wstring pane = GetMessageWnd()->GetText();
      EXPECT_EQ(pane.find(L"could not be taken back"), std::wstring::npos) << plat::toUtf8(pane);

      menu(ID_SAVE_SOLUTION);
      pumpFor(20);
      const auto after = files();
      if (!retry) {
        EXPECT_EQ(vkt_test::changedContents(before, after), std::vector<std::string>{});
        continue;
      }
      EXPECT_EQ(occurrences(after.at(row.file), row.added), 1u) << after.at(row.file);
    }
  }
}

// The fault pinned: a manager's Cancel read the category's files again to
// take its sends back, but the string tables of a category are read on
// helper threads, which read them from disk: an unsaved change of a table
// (an editor's whose save had failed) left the model without a word. Now
// the decline keeps every other change of every item of the category: the
// model holds it after Cancel, and Save Solution writes it, and nothing of
// the cancelled edit.
TEST_F(FailedSaveTest, CancelAfterAFailedOKOfAManagerKeepsAnotherUnsavedChangeOfTheCategory) {
  // An editor's change of an item of the manager's category, made through
  // its controls, and what it puts in the item's file (any of them).
  struct Other {
    std::uint32_t type;
    std::wstring node;
    const char* file;
    std::function<void(CAPFormView*)> edit;
    std::vector<std::string> kept;
  };
  // The last of the category's tables, which its load is least likely to
  // read on the loading thread itself.
  const std::wstring kChinese = kGlobal + L"\\lang\\CHINESE";
  const Other chinese{VKT_CATE_LANG, kChinese, "system/global_Res/lang/CHINESE.xml",
                      [&](CAPFormView* v) {
                        auto* view = dynamic_cast<CXLangFormView*>(v);
                        ASSERT_NE(view, nullptr);
                        ASSERT_TRUE(view->GetList(CXLangFormView::LIST_FIRST)->SelectItem("TXT_LIL_N_OK"));
                        ASSERT_TRUE(view->OnSelChange(L"TXT_LIL_N_OK"));
                        view->GetStringEdit()->ChangeValue("Fine");
                        ASSERT_TRUE(view->CommitEdit(-1));
                      },
                      stringForms(L"Fine")};
  const Other font{VKT_CATE_FONT,
                   kGlobal + L"\\font\\FONT_00",
                   "system/global_Res/font/FONT_00.xml",
                   [](CAPFormView* v) {
                     auto* panelView = dynamic_cast<CXPanelFormView*>(v);
                     ASSERT_NE(panelView, nullptr);
                     panelView->GetDescriptionEdit()->SetValue("Kept");
                   },
                   {"<description>Kept</description>"}};
  const std::vector<ManagerRow> managers = managerRows();
  bool first = true;
  for (const ManagerRow& row : managers) {
    const Other& other = std::string(row.file) == "system/global_Res/font.xml" ? font : chinese;
    SCOPED_TRACE(row.name);
    if (!first) freshCopy();
    first = false;
    const auto before = files();
    // The editor's change reaches the model by its save, whose file cannot
    // be written: it stays there unsaved, the editor open.
    CAPFormView* view = openEditor(other.type, other.node, other.file);
    ASSERT_NE(view, nullptr);
    other.edit(view);
    if (HasFatalFailure()) return;
    failedCtrlS(view, other.file);
    if (HasFatalFailure()) return;
    // What the item's next save writes.
    const auto holds = [&] {
      NodeTexts texts;
      EXPECT_TRUE(Node_texts(modelRoot(), other.node, texts));
      return !texts.files.empty() && holdsAnyOf(texts.files[0].text, other.kept);
    };
    ASSERT_TRUE(holds());

    // The item's file cannot be written at the OK either, so the
    // category's save leaves the change unsaved.
    GetMessageWnd()->ClearText();
    EXPECT_EQ(failedOkThen(row, wxID_CANCEL, other.file), wxID_CANCEL);
    if (HasFatalFailure()) return;
    const std::wstring pane = GetMessageWnd()->GetText();
    EXPECT_EQ(pane.find(L"could not be taken back"), std::wstring::npos) << plat::toUtf8(pane);
    EXPECT_TRUE(holds()) << "the model lost the editor's change";

    // Save Solution, and the files as a fresh read finds them.
    menu(ID_SAVE_SOLUTION);
    pumpFor(20);
    const auto after = files();
    EXPECT_EQ(vkt_test::changedContents(before, after), std::vector<std::string>{other.file});
    EXPECT_EQ(after.at(row.file).find(row.added), std::string::npos) << after.at(row.file);
    EXPECT_TRUE(holdsAnyOf(after.at(other.file), other.kept)) << other.kept[0] << "\n" << after.at(other.file);
  }
}

}  // namespace failed_save_keeps
