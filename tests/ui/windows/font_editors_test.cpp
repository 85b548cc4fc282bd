// The font editors in the running studio on a copy of the example solution:
// new fonts made with the new-font dialog (a BDF source converted by the
// stand-in converter, a font-row image), a glyph merged into the bitmap, a
// language added to FONT_00 and saved, the Font Type Manager run from the
// tree's "Font Type Manager..." with an editor open, and the global
// project's build read back from FONT.CUS.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <wx/imaglist.h>
#include <wx/treebase.h>
#include <wx/uiaction.h>

#include "client/client.h"
#include "libcommon/comm_process.h"
#include "libcommon/imagekit.h"
#include "libcommon/langcode.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "studio_fixture.h"
#include "support/forwarding_root.h"
#include "support/recording_root.h"
#include "ui/controls/ap_menu_add_dlg.h"
#include "ui/controls/control_of.h"
#include "ui/controls/input_dlg.h"
#include "ui/editors/font/vkt_new_font_dlg.h"
#include "ui/editors/font/xfont_cate_dlg.h"
#include "ui/editors/font/xfont_form_view.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ws_popup.h"
#include "ui/shell/choosers.h"
#include "ui/shell/ws_tree.h"
#include "window_shot.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;
namespace fs = std::filesystem;

const std::wstring kFontCate = L"\\Solution\\system\\global\\font";
constexpr int kFontTreeBuild = 32884;  // the tree's "Build" command

class FontEditorsTest : public StudioTest {
 protected:
  void SetUp() override {
    StudioTest::SetUp();
    if (g_app == nullptr) return;
    previousProgramDir_ = plat::programDir();
    const fs::path programs = plat::toUtf8(programFiles_.path());
    vkt_test::copyProgramFiles(programs);
    for (const char* tool : {"Ostrel", "Ulvane", "Yarrick"}) {
      std::string stem = tool;
      for (char& c : stem) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      fs::copy_file(fs::path(plat::toUtf8(vkt_test::toolsDir())) / (stem + ".sh"), programs / tool);
      ::chmod((programs / tool).c_str(), 0755);
    }
    commSetEnvironmentOverlay({{L"VKT_STUB_LOG", programFiles_.file(L"stub.log")}});
    plat::setProgramDirOverride(programFiles_.path());
    LangCode_load();
    openDemo();
  }
  void TearDown() override {
    if (g_app != nullptr) GetAPDocManager()->CloseDocuments(true);
    SetFileChooserHandler({});
    CWSFrame::SetDialogRunner({});
    StudioTest::TearDown();
    if (g_app == nullptr) return;
    commSetEnvironmentOverlay({});
    plat::setProgramDirOverride(previousProgramDir_);
    LangCode_load();
  }
  fs::path globalRes() const { return fs::path(plat::toUtf8(solution)).parent_path() / "system" / "global_Res"; }
  static std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static CXFontFormView* openFromTree(const std::wstring& node) { return OpenItemView<CXFontFormView>(node); }
  // The new-font dialog on a chosen file, confirmed; the created item's editor.
  CXFontFormView* createFont(const fs::path& file, const char* shot = nullptr,
                             const std::function<void(CVKTNewFontDlg&)>& adjust = {}) {
    CVKTNewFontDlg dlg(GetMainFrame());
    dlg.Prepare();
    EXPECT_EQ(ControlOf<wxChoice>(dlg, CVKTNewFontDlg::IDC_LANGUAGE)->GetStringSelection(), "ENGLISH");
    dlg.TakeFile(plat::fromUtf8(file.string()));
    if (adjust) adjust(dlg);
    if (shot != nullptr) {
      EXPECT_TRUE(saveDialogShot(shot, dlg));
    }
    dlg.OnOK();
    EXPECT_EQ(dlg.GetEndCode(), wxID_OK) << (boxes.empty() ? "" : boxes.back().text.ToStdString());
    if (dlg.GetEndCode() != wxID_OK) return nullptr;
    CAPDoc* doc = GetAPDocManager()->TemplateOf(VKT_CATE_FONT)->NewResource(dlg.GetFilePath(), dlg.GetNodePath(), 0,
                                                                            0, true);
    return doc == nullptr ? nullptr : dynamic_cast<CXFontFormView*>(doc->GetFirstView());
  }
  vkt_test::TempDir programFiles_;
  std::wstring previousProgramDir_;
};

TEST_F(FontEditorsTest, NewFontsMergeLanguagesTypesAndTheBuild) {
  // A BDF source in a folder whose name holds a blank: converted once.
  const fs::path bdf = globalRes() / "fonts" / "my fonts" / "row.bdf";
  fs::create_directories(bdf.parent_path());
  std::ofstream(bdf) << "STARTFONT 2.1\nFONTBOUNDINGBOX 8 16 0 -2\nCHARS 0\nENDFONT\n";
  CXFontFormView* row = createFont(bdf, "new-font-dialog.png", [](CVKTNewFontDlg& dlg) {
    EXPECT_EQ(ControlOf<wxSpinCtrl>(dlg, CVKTNewFontDlg::IDC_WIDTH)->GetValue(), 8);
    EXPECT_EQ(ControlOf<wxSpinCtrl>(dlg, CVKTNewFontDlg::IDC_HEIGHT)->GetValue(), 16);
    EXPECT_FALSE(ControlOf<wxSpinCtrl>(dlg, CVKTNewFontDlg::IDC_WIDTH)->IsEnabled());
    EXPECT_EQ(ControlOf<wxTextCtrl>(dlg, CVKTNewFontDlg::IDC_ID)->GetValue(), "ROW");
  });
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(read(plat::toUtf8(programFiles_.file(L"stub.log"))), "-f\n" + bdf.string() + "\n\n");
  EXPECT_FALSE(fs::exists(bdf.parent_path() / "row.map"));
  EXPECT_EQ(row->GetRowList()->GetCount(), 256u);
  ASSERT_EQ(row->GetGlyphList()->GetItemCount(), 256);
  EXPECT_EQ(row->GetGlyphList()->GetItemText(255), "0x00ff");
  EXPECT_FALSE(row->CanMerge());
  boxes.clear();
  EXPECT_EQ(row->Find("FF", false, false, true), 1);
  EXPECT_TRUE(boxes.empty());
  const long found = row->GetGlyphList()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  EXPECT_EQ(row->GetGlyphList()->GetItemText(found), "0x00ff");
  // With match case no glyph text holds it: the search ends without a word.
  EXPECT_EQ(row->Find("FF", true, false, true), 1);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(row->GetGlyphList()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), found);

  // The converted bitmap as a font-row image font, and a glyph merged into it.
  const fs::path bitmap = globalRes() / "fonts" / "glyphs.bmp";
  fs::copy_file(bdf.parent_path() / "row.bmp", bitmap);
  CXFontFormView* glyphs = createFont(bitmap, nullptr, [](CVKTNewFontDlg& dlg) {
    EXPECT_TRUE(ControlOf<wxSpinCtrl>(dlg, CVKTNewFontDlg::IDC_WIDTH)->IsEnabled());
    ControlOf<wxSpinCtrl>(dlg, CVKTNewFontDlg::IDC_WIDTH)->SetValue(8);
  });
  ASSERT_NE(glyphs, nullptr);
  EXPECT_EQ(glyphs->GetRowList()->GetCount(), 1u);
  ASSERT_TRUE(glyphs->CanMerge());
  VktImage glyph;
  glyph.Create(8, 16);
  glyph.SetPixelColor(0, 0, kVktBlack);
  const std::wstring glyphFile = programFiles_.file(L"glyph.bmp");
  ASSERT_TRUE(glyph.Save(glyphFile, VKT_IMAGE_FORMAT_BMP));
  SetFileChooserHandler([&](const wxString&, const wxString&, long, const wxString&) { return wxString(glyphFile); });
  const std::string before = read(bitmap);
  glyphs->GetGlyphList()->SetHitItem(0x41);
  glyphs->OnMergeCharacter();
  const std::string after = read(bitmap);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_NE(after, before);
  VktImage merged;
  ASSERT_TRUE(merged.Decode(plat::fromUtf8(bitmap.string()), VKT_IMAGE_FORMAT_BMP));
  EXPECT_EQ(merged.GetBpp(), 1u);
  EXPECT_EQ(merged.GetPixelColor(0x41 * 8, 0), kVktBlack);
  EXPECT_EQ(glyphs->GetGlyphList()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0x41);
  const auto radio = [](CXFontFormView* v, int id) {
    return static_cast<wxRadioButton*>(v->GetPanel()->FindWindow(id))->GetValue();
  };
  EXPECT_TRUE(radio(glyphs, CXFontFormView::IDC_FIXED));
  EXPECT_FALSE(radio(glyphs, CXFontFormView::IDC_PROPORTIONAL));
  EXPECT_TRUE(saveWindowShot("font-editor.png", glyphs->GetPanel()));

  // FONT_00 gains CHINESE and stays open while the Font Type Manager runs.
  const std::wstring font00 = kFontCate + L"\\FONT_00";
  CXFontFormView* view = openFromTree(font00);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetTypeList()->GetCount(), 1u);
  EXPECT_FALSE(view->GetGlyphList()->IsEnabled());  // an FTG font has no preview
  // ... and says why in the glyph list's place.
  EXPECT_FALSE(view->GetGlyphList()->IsShown());
  ASSERT_TRUE(view->GetNoPreviewLine()->IsShown());
  EXPECT_TRUE(view->GetNoPreviewLine()->GetLabel().StartsWith("An FTG font has no preview: "))
      << view->GetNoPreviewLine()->GetLabel();
  EXPECT_EQ(view->GetNoPreviewLine()->GetRect(), view->GetGlyphList()->GetRect());
  EXPECT_TRUE(saveWindowShot("font-editor-ftg.png", view->GetPanel()));
  EXPECT_FALSE(radio(view, CXFontFormView::IDC_FIXED));  // an empty format checks neither
  EXPECT_FALSE(radio(view, CXFontFormView::IDC_PROPORTIONAL));
  CWSFrame::SetDialogRunner([&](wxDialog& d) -> int {
    auto* add = dynamic_cast<CAPMenuAddDlg*>(&d);
    if (add == nullptr) return wxID_CANCEL;
    add->OnInitDialog();
    const int at = add->GetList()->FindString("CHINESE");
    if (at == wxNOT_FOUND) return wxID_CANCEL;
    add->GetList()->Check(static_cast<unsigned>(at), true);
    add->OnOK();
    return wxID_OK;
  });
  view->OnAddLanguage();
  ASSERT_EQ(view->GetLanguageList()->GetCount(), 2u);
  EXPECT_TRUE(view->GetDocument()->IsModified());

  // The manager: a new type "Extra" holding the three sized fonts.
  std::vector<std::wstring> seenTypes, seenAssigned;
  CWSFrame::SetDialogRunner([&](wxDialog& d) -> int {
    if (auto* input = dynamic_cast<CInputDlg*>(&d)) {
      EXPECT_EQ(input->GetEdit()->GetValue(), "Put your ID here.");
      input->GetEdit()->SetValue(" Extra ");
      input->OnOK();
      return wxID_OK;
    }
    auto* manager = dynamic_cast<CXFontCateDlg*>(&d);
    if (manager == nullptr) return wxID_CANCEL;
    seenTypes.clear();
    for (int i = 0; i < manager->GetTypeList()->GetItemCount(); ++i) {
      seenTypes.push_back(manager->GetTypeList()->GetItemText(i).ToStdWstring());
    }
    const long extra = manager->GetTypeList()->FindItem(-1, "Extra");
    if (extra != wxNOT_FOUND) {  // the second opening looks and cancels
      manager->OnClickTypeList(static_cast<int>(extra));
      seenAssigned.clear();
      for (int i = 0; i < manager->GetAssignedList()->GetItemCount(); ++i) {
        seenAssigned.push_back(manager->GetAssignedList()->GetItemText(i).ToStdWstring());
      }
      manager->OnCancel();
      return manager->GetFinishCode();
    }
    manager->OnAdd();
    manager->OnClickTypeList(manager->GetTypeList()->GetItemCount() - 1);
    for (const char* font : {"FONT_00", "ROW", "GLYPHS"}) {
      manager->OnClickAvailable(static_cast<int>(manager->GetAvailableList()->FindItem(-1, font)));
      EXPECT_TRUE(manager->FindWindow(CXFontCateDlg::IDC_ASSIGN)->IsEnabled()) << font;
      manager->OnAssign();
    }
    EXPECT_TRUE(saveDialogShot("font-type-manager.png", *manager));
    manager->OnOK();
    return manager->GetFinishCode();
  });
  ASSERT_TRUE(GetWorkspaceWnd()->GetTree()->GetRootItem().IsOk());
  GetWorkspaceWnd()->GetTree()->SelectItem(GetWorkspaceWnd()->GetTreeWrapper()->GetItemByPath(kFontCate));
  GetWorkspaceWnd()->OnTreeCommand(WSCMD_FONT_TYPE_MANAGER);
  EXPECT_EQ(seenTypes, (std::vector<std::wstring>{L"main"}));
  EXPECT_TRUE(boxes.empty()) << boxes.back().text;
  // The open editor took the new types and kept its "*".
  ASSERT_EQ(view->GetTypeList()->GetCount(), 2u);
  EXPECT_EQ(view->GetTypeList()->GetString(0), "Extra");
  EXPECT_TRUE(view->GetDocument()->IsModified());
  GetWorkspaceWnd()->OnTreeCommand(WSCMD_FONT_TYPE_MANAGER);
  EXPECT_EQ(seenTypes, (std::vector<std::wstring>{L"main", L"Extra"}));
  EXPECT_EQ(seenAssigned, (std::vector<std::wstring>{L"FONT_00", L"ROW", L"GLYPHS"}));

  // Ctrl+S, close, reopen: the language stays.
  view->PreTranslateKey('S', true, false);
  EXPECT_FALSE(view->GetDocument()->IsModified());
  ASSERT_TRUE(GetAPDocManager()->CloseDocumentByPath(view->GetDocument()->GetFilename().ToStdWstring()));
  pumpFor(20);
  view = openFromTree(font00);
  ASSERT_NE(view, nullptr);
  EXPECT_NE(view->GetLanguageList()->FindString("CHINESE"), wxNOT_FOUND);
  GetAPDocManager()->CloseDocuments(true);

  // The global project's build writes both type blocks into FONT.CUS.
  GetWorkspaceWnd()->GetTree()->SelectItem(
      GetWorkspaceWnd()->GetTreeWrapper()->GetItemByPath(L"\\Solution\\system\\global"));
  GetMessageWnd()->ClearText();
  wxCommandEvent build(wxEVT_MENU, toWxId(kFontTreeBuild));
  GetMainFrame()->GetEventHandler()->ProcessEvent(build);
  ASSERT_TRUE(pumpUntil([] { return GetMessageWnd()->GetText().find(L"succeeded !\r\n") != std::wstring::npos; },
                        20000))
      << plat::toUtf8(GetMessageWnd()->GetText());
  fs::path cus;
  for (const auto& e : fs::recursive_directory_iterator(globalRes().parent_path())) {
    if (e.path().filename() == "FONT.CUS") cus = e.path();
  }
  ASSERT_FALSE(cus.empty());
  const std::string bytes = read(cus);
  ASSERT_GE(bytes.size(), 16u);
  EXPECT_EQ(bytes.substr(0, 4), "MFCF");
  EXPECT_EQ(static_cast<unsigned char>(bytes[8]), 2u);  // two types
  // The second type block ("Extra") holds the linked fonts it names: the
  // language pack links FONT_00 only.
  const std::size_t second = bytes.find("FCAT", bytes.find("FCAT") + 4);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(static_cast<unsigned char>(bytes[second + 8]), 1u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[second + 10]), 1u);
}

// Font > New... with a small BDF file, the converter leaving no glyph
// picture: the editor tells that the picture is missing at the opening and
// at each row the user clicks, and those rows (0x00, where the file's glyphs
// are, among them) show 256 empty cells that repaint without a failed check
// of the toolkit. A layout shows the selected row again without a word:
// the picture put in place meanwhile shows up, and is gone again at the
// next layout once it is removed; each such fill empties the glyph list and
// inserts the row's items again, so the glyph the user selected is not.
TEST_F(FontEditorsTest, ABdfFontWithoutItsGlyphPictureTellsAtEachPickedRowAndShowsEmptyCells) {
  if (g_app == nullptr) return;
  const fs::path bdf = fs::path(plat::toUtf8(programFiles_.path())) / "outside" / "tour.bdf";
  fs::create_directories(bdf.parent_path());
  fs::copy_file(fs::path(plat::toUtf8(vkt_test::fixturesDir())) / "font" / "tour.bdf", bdf);
  commSetEnvironmentOverlay({{L"VKT_STUB_LOG", programFiles_.file(L"stub.log")}, {L"VKT_STUB_NOOUT", L"1"}});

  // The font category's New..., the file chosen with "...", OK.
  SetFileChooserHandler([&](const wxString&, const wxString&, long, const wxString&) { return wxString(bdf.string()); });
  CWSFrame::SetDialogRunner([](wxDialog& d) -> int {
    auto* dlg = dynamic_cast<CVKTNewFontDlg*>(&d);
    if (dlg == nullptr) return wxID_CANCEL;
    dlg->Prepare();
    wxCommandEvent browse(wxEVT_BUTTON, CVKTNewFontDlg::IDC_BROWSE);
    dlg->FindWindow(CVKTNewFontDlg::IDC_BROWSE)->GetEventHandler()->ProcessEvent(browse);
    dlg->OnOK();
    return dlg->GetEndCode();
  });
  GetWorkspaceWnd()->GetTree()->SelectItem(GetWorkspaceWnd()->GetTreeWrapper()->GetItemByPath(kFontCate));
  GetWorkspaceWnd()->OnTreeCommand(WSCMD_NEW);
  CWSFrame::SetDialogRunner({});
  pumpFor(50);
  CAPDoc* doc = OpenDocOf(kFontCate + L"\\TOUR");
  ASSERT_NE(doc, nullptr) << (boxes.empty() ? "" : boxes.back().text.ToStdString());
  auto* view = dynamic_cast<CXFontFormView*>(doc->GetFirstView());
  ASSERT_NE(view, nullptr);
  const std::string missing = "Cannot find file " + (globalRes() / "fonts" / "tour.bmp").string();
  const auto told = [&] {
    return std::count_if(boxes.begin(), boxes.end(), [&](const Box& b) { return b.text == missing; });
  };
  ASSERT_EQ(told(), 1) << boxes.back().text;

  // The rows from 0x00 on; clicks on the second row and on the first.
  wxListBox* rows = view->GetRowList();
  ASSERT_EQ(rows->GetCount(), 256u);
  EXPECT_EQ(rows->GetString(0), "0x00");
  CFontListCtrl* glyphs = view->GetGlyphList();
  pumpFor(100);
  // A point of the list box's entry `n`, found with the list's own hit test.
  const auto pointOf = [rows](int n) {
    const wxSize size = rows->GetClientSize();
    for (int y = 1; y < size.y; ++y)
      if (rows->HitTest(wxPoint(size.x / 2, y)) == n) return rows->ClientToScreen(wxPoint(size.x / 2, y + 2));
    return wxPoint(-1, -1);
  };
  EXPECT_NE(pointOf(0), wxPoint(-1, -1)) << "the row 0x00 is out of sight";
  wxUIActionSimulator sim;
  for (int n : {1, 0}) {
    SCOPED_TRACE(n);
    const wxPoint at = pointOf(n);
    ASSERT_NE(at, wxPoint(-1, -1));
    sim.MouseMove(at);
    pumpFor(30);
    const long before = told();
    sim.MouseClick();
    ASSERT_TRUE(pumpUntil([&] { return rows->GetSelection() == n; }, 3000));
    pumpFor(50);
    EXPECT_EQ(told(), before + 1);
    EXPECT_EQ(boxes.back().caption, "Message");
    ASSERT_EQ(glyphs->GetItemCount(), 256);
    EXPECT_EQ(glyphs->GetItemText(0), n == 0 ? "0x0000" : "0x0100");
    ASSERT_NE(glyphs->GetImageList(wxIMAGE_LIST_NORMAL), nullptr);
    EXPECT_EQ(glyphs->GetImageList(wxIMAGE_LIST_NORMAL)->GetImageCount(), 256);
    // Painted now: a cell whose image is missing is a failed check here.
    glyphs->Refresh();
    glyphs->Update();
    pumpFor(50);
  }
  // A click on an empty cell of row 0x00 takes it as the hit glyph.
  wxRect cell;
  ASSERT_TRUE(glyphs->GetItemRect(0x41, cell, wxLIST_RECT_ICON));
  glyphs->EnsureVisible(0x41);
  pumpFor(50);
  ASSERT_TRUE(glyphs->GetItemRect(0x41, cell, wxLIST_RECT_ICON));
  sim.MouseMove(glyphs->ClientToScreen(cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2)));
  pumpFor(30);
  sim.MouseClick();
  ASSERT_TRUE(pumpUntil([&] { return glyphs->GetHitItem() == 0x41; }, 3000));
  glyphs->Update();
  pumpFor(50);
  EXPECT_EQ(glyphs->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0x41);
  const std::size_t shown = boxes.size();

  // Cell 0 of row 0x00 in the glyph picture: its left column black on white.
  int w = 0, h = 0;
  ASSERT_TRUE(glyphs->GetImageList(wxIMAGE_LIST_NORMAL)->GetSize(0, w, h));
  const auto cellZeroIsBlack = [glyphs] {
    const wxImage cell = glyphs->GetImageList(wxIMAGE_LIST_NORMAL)->GetBitmap(0).ConvertToImage();
    return cell.GetRed(0, 0) == 0 && cell.GetGreen(0, 0) == 0 && cell.GetBlue(0, 0) == 0;
  };
  EXPECT_FALSE(cellZeroIsBlack());
  VktImage picture;
  ASSERT_TRUE(picture.Create(static_cast<std::uint32_t>(256 * w), static_cast<std::uint32_t>(h)));
  for (int y = 0; y < h; ++y) picture.SetPixelColor(0, y, kVktBlack);
  const std::wstring pictureFile = plat::fromUtf8((globalRes() / "fonts" / "tour.bmp").string());
  ASSERT_TRUE(picture.Save(pictureFile, VKT_IMAGE_FORMAT_BMP));
  // The studio's window grows and shrinks: the editor's layouts.
  wxFrame* main = GetMainFrame();
  const wxSize size = main->GetSize();
  main->SetSize(size + wxSize(64, 48));
  EXPECT_TRUE(pumpUntil(cellZeroIsBlack, 3000));
  ASSERT_TRUE(plat::removeFile(pictureFile));
  main->SetSize(size);
  EXPECT_TRUE(pumpUntil([&] { return !cellZeroIsBlack(); }, 3000));
  pumpFor(50);
  EXPECT_EQ(boxes.size(), shown) << boxes.back().text;
  // The layouts filled the list again: the row's 256 items, none selected.
  ASSERT_EQ(glyphs->GetItemCount(), 256);
  EXPECT_EQ(glyphs->GetItemText(0), "0x0000");
  EXPECT_EQ(glyphs->GetItemText(255), "0x00ff");
  EXPECT_EQ(glyphs->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), -1);
}

// The studio keeps one new-font dialog: a second Font > New... starts with
// an empty ID, name and file, not with what the cancelled first run chose.
TEST_F(FontEditorsTest, EachNewFontRunStartsEmpty) {
  if (g_app == nullptr) return;
  const fs::path bdf = fs::path(plat::toUtf8(vkt_test::fixturesDir())) / "font" / "tour.bdf";
  SetFileChooserHandler([&](const wxString&, const wxString&, long, const wxString&) { return wxString(bdf.string()); });
  std::vector<std::wstring> seen;  // ID, name and file as each run starts
  CWSFrame::SetDialogRunner([&](wxDialog& d) -> int {
    auto* dlg = dynamic_cast<CVKTNewFontDlg*>(&d);
    if (dlg == nullptr) return wxID_CANCEL;
    dlg->Prepare();
    for (int id : {CVKTNewFontDlg::IDC_ID, CVKTNewFontDlg::IDC_FILE_NAME, CVKTNewFontDlg::IDC_FONT_FILE})
      seen.push_back(ControlOf<wxTextCtrl>(*dlg, id)->GetValue().ToStdWstring());
    wxCommandEvent browse(wxEVT_BUTTON, CVKTNewFontDlg::IDC_BROWSE);
    dlg->FindWindow(CVKTNewFontDlg::IDC_BROWSE)->GetEventHandler()->ProcessEvent(browse);
    EXPECT_EQ(ControlOf<wxTextCtrl>(*dlg, CVKTNewFontDlg::IDC_FILE_NAME)->GetValue(), "TOUR");
    return wxID_CANCEL;
  });
  GetWorkspaceWnd()->GetTree()->SelectItem(GetWorkspaceWnd()->GetTreeWrapper()->GetItemByPath(kFontCate));
  GetWorkspaceWnd()->OnTreeCommand(WSCMD_NEW);
  GetWorkspaceWnd()->OnTreeCommand(WSCMD_NEW);
  EXPECT_EQ(seen, std::vector<std::wstring>(6, std::wstring()));
}

// The manager on the example behind a recording root that fails chosen requests.
class FontManagerFaultsTest : public StudioTest {
 protected:
  void TearDown() override {
    CWSFrame::SetDialogRunner({});
    StudioTest::TearDown();
    ReleaseSolutionHandle();
  }
  static void typeX() {
    CWSFrame::SetDialogRunner([](wxDialog& d) -> int {
      auto* input = dynamic_cast<CInputDlg*>(&d);
      if (input == nullptr) return wxID_CANCEL;
      input->GetEdit()->SetValue("X");
      input->OnOK();
      return wxID_OK;
    });
  }
  static void expectReadOnly(CXFontCateDlg& dlg) {
    for (int id : {static_cast<int>(CXFontCateDlg::IDC_ADD), static_cast<int>(CXFontCateDlg::IDC_REMOVE),
                   static_cast<int>(CXFontCateDlg::IDC_ASSIGN), static_cast<int>(CXFontCateDlg::IDC_UNASSIGN),
                   static_cast<int>(wxID_OK)}) {
      EXPECT_FALSE(dlg.FindWindow(id)->IsEnabled()) << id;
    }
  }
};

TEST_F(FontManagerFaultsTest, AFailedSaveKeepsTheDialogAndAnUnreadContextIsReadOnly) {
  if (g_app == nullptr) return;
  solution = copyDemo(dir);
  auto* root = new vkt_test::ForwardingRoot(solution);
  ASSERT_TRUE(root->Opened());
  AdoptSolutionHandle(root);
  const std::uint32_t setFonts = VKT_MAKE_CMD(4, VKT_CATE_FONT, 0x0010);
  root->fail = [setFonts](const _VKT_CMD_REQUEST& r) { return r.command == setFonts; };
  {
    CXFontCateDlg dlg(GetMainFrame(), kFontCate);
    EXPECT_EQ(dlg.GetDoc().GetEditMode(), Side::Base);
    typeX();
    dlg.OnAdd();
    dlg.OnOK();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "Save font types fail!");
    EXPECT_EQ(boxes.back().caption, "Error");
    EXPECT_EQ(dlg.GetFinishCode(), 0);
    EXPECT_EQ(dlg.GetTypeList()->GetItemCount(), 2);
    root->fail = {};
    dlg.OnOK();
    EXPECT_EQ(dlg.GetFinishCode(), wxID_OK);
  }
  // The global project's context cannot be read: nothing can change.
  root->fail = [](const _VKT_CMD_REQUEST& r) { return r.command == VKT_MAKE_CMD(3, 0, 0x0004); };
  CXFontCateDlg unread(GetMainFrame(), kFontCate);
  EXPECT_EQ(unread.GetDoc().GetEditMode(), std::nullopt);
  expectReadOnly(unread);
  unread.OnClickTypeList(0);
  EXPECT_FALSE(unread.FindWindow(CXFontCateDlg::IDC_REMOVE)->IsEnabled());
  EXPECT_EQ(unread.GetAssignedList()->GetItemCount(), 1);
}

TEST_F(FontManagerFaultsTest, ADeltaFileOnTheGlobalProjectMakesTheManagerReadOnly) {
  if (g_app == nullptr) return;
  auto* root = new vkt_test::RecordingRoot;
  root->script = [](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t) -> VKT_RESULT {
    if (r.command == VKT_MAKE_CMD(3, 0, 0x0004)) {
      _VKT_FILE_CONTEXT context{};
      plat::copyToField(context.deltaFolder, 1024, L"/delta");
      std::memcpy(vktReplyRecords(reply), &context, sizeof context);
    }
    return VKT_SUCCESS;
  };
  AdoptSolutionHandle(root);
  CXFontCateDlg dlg(GetMainFrame(), kFontCate);
  EXPECT_EQ(dlg.GetDoc().GetEditMode(), Side::Delta);
  expectReadOnly(dlg);
}

// A new BDF font opens on its first row with the row's cells shown, without
// a click on the row list: with the converted glyphs, with the glyphs of an
// earlier bitmap when the converter fails, and as empty cells (the missing
// bitmap named once) when there is no bitmap at all.
TEST_F(FontEditorsTest, ANewBdfFontShowsItsFirstRowsCellsAtOnce) {
  const struct {
    const char* road;
    bool converterFails;
    bool earlierBitmap;
    bool glyphs;  // the cells hold the glyphs' bars, else they are empty
  } roads[] = {
      {"converted", false, false, true},
      {"converter failed, an earlier bitmap", true, true, true},
      {"converter failed, no bitmap", true, false, false},
  };
  int n = 0;
  for (const auto& r : roads) {
    SCOPED_TRACE(r.road);
    const std::string stem = "new" + std::to_string(n++);
    const fs::path bdf = globalRes() / "fonts" / (stem + ".bdf");
    const fs::path bitmap = globalRes() / "fonts" / (stem + ".bmp");
    std::ofstream(bdf) << "STARTFONT 2.1\nFONTBOUNDINGBOX 8 16 0 -2\nCHARS 0\nENDFONT\n";
    if (r.earlierBitmap) {
      // What an earlier run of the converter left, older than the BDF file.
      ASSERT_EQ(commExecuteExternalProcess({programFiles_.file(L"Ostrel"), L"-f", plat::fromUtf8(bdf.string())}, true,
                                           VKT_WAIT_INFINITE, false),
                VKT_SUCCESS);
      fs::last_write_time(bitmap, fs::last_write_time(bdf) - std::chrono::hours(1));
    }
    commSetEnvironmentOverlay({{L"VKT_STUB_LOG", programFiles_.file(L"stub.log")},
                               {L"VKT_STUB_FAIL", r.converterFails ? L"1" : L""}});
    // File > New on the font category, the BDF file chosen.
    CWSFrame::SetDialogRunner([&](wxDialog& d) -> int {
      auto* dlg = dynamic_cast<CVKTNewFontDlg*>(&d);
      if (dlg == nullptr) return wxID_CANCEL;
      dlg->TakeFile(plat::fromUtf8(bdf.string()));
      dlg->OnOK();
      return dlg->GetEndCode();
    });
    GetWorkspaceWnd()->GetTree()->SelectItem(FindWorkspaceItem(kFontCate));
    boxes.clear();
    ASSERT_EQ(GetAPDocManager()->NewResource(VKT_CATE_FONT), 1);
    pumpFor(100);
    CXFontFormView* view = nullptr;
    for (wxDocument* doc : GetAPDocManager()->GetDocumentsVector()) {
      auto* font = dynamic_cast<CXFontFormView*>(doc->GetFirstView());
      if (font != nullptr && font->GetPanel()->FindWindow(CXFontFormView::IDC_FILE)->GetLabel() == stem + ".bdf") {
        view = font;
      }
    }
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetRowList()->GetSelection(), 0);
    EXPECT_EQ(view->GetRowList()->GetStringSelection(), "0x00");
    wxListCtrl* cells = view->GetGlyphList();
    ASSERT_EQ(cells->GetItemCount(), 256);
    EXPECT_EQ(cells->GetItemText(0), "0x0000");
    EXPECT_EQ(cells->GetItemText(255), "0x00ff");
    wxImageList* images = cells->GetImageList(wxIMAGE_LIST_NORMAL);
    ASSERT_NE(images, nullptr);
    ASSERT_EQ(images->GetImageCount(), 256);
    // The stand-in converter draws a bar in columns 3 and 4 of every cell.
    const wxImage cell = images->GetBitmap(0x41).ConvertToImage();
    const bool bar = cell.GetRed(3, 8) == 0 && cell.GetGreen(3, 8) == 0 && cell.GetBlue(3, 8) == 0;
    EXPECT_EQ(bar, r.glyphs);
    std::vector<std::string> said;
    for (const Box& b : boxes) said.push_back(b.text.ToStdString());
    std::vector<std::string> expected;
    if (!r.glyphs) expected.push_back("Cannot find file " + bitmap.string());
    expected.push_back("Please assign type of new font in Font-Type Manager.");
    EXPECT_EQ(said, expected);
    view->GetDocument()->Modify(false);
    GetAPDocManager()->CloseDocuments(true);
  }
}

}  // namespace
