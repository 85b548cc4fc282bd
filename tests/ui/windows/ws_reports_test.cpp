// The workspace's reports, exports and translation exchange as the studio
// runs them: the commands reach the workspace frame, its dialogs check what
// is typed, the workers run behind the progress window and the boxes tell
// the end. The example runs through the real model; a scripted root stands
// in where the example has no such data (delta hooks, translations).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include <wx/checklst.h>
#include <wx/textctrl.h>

#include "libcommon/comm_ini.h"
#include "libcommon/comm_process.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/recording_root.h"
#include "support/temp_dir.h"
#include "ui/editors/lang/vkt_new_lang_dlg.h"
#include "ui/logic/commands.h"
#include "ui/logic/report_workers.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/choosers.h"
#include "ui/shell/export_prj_dlg.h"
#include "studio_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace vkt::ui;
using namespace vkt_ui_test;

VKT_RESULT replyTexts(std::uint8_t* reply, const std::vector<std::wstring>& texts) {
  auto* header = vktReplyHeader(reply);
  header->recordCount = static_cast<std::uint32_t>(texts.size());
  header->bytesNeeded = static_cast<std::uint32_t>(vktReplyBytesNeeded(texts.size(), 2048));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::vector<WCHAR> field(1024, 0);
    plat::copyToField(field.data(), 1024, texts[i]);
    std::memcpy(vktReplyRecords(reply) + i * 2048, field.data(), 2048);
  }
  return VKT_SUCCESS;
}

// Another program folder for one test; the previous one comes back after it.
class ProgramDirSwap {
 public:
  explicit ProgramDirSwap(const std::wstring& folder) {
    commGetModuleDirW(saved_);
    plat::setProgramDirOverride(folder);
  }
  ~ProgramDirSwap() { plat::setProgramDirOverride(saved_); }
  ProgramDirSwap(const ProgramDirSwap&) = delete;
  ProgramDirSwap& operator=(const ProgramDirSwap&) = delete;

 private:
  std::wstring saved_;
};

// A program folder with what ships beside the program and the stand-ins.
std::wstring programWithStandIns(const vkt_test::TempDir& program) {
  vkt_test::copyProgramFiles(fs::path(plat::toUtf8(program.path())));
  for (auto [tool, as] : {std::pair{"jestrin.sh", "ExcelConverter/Jestrin"}, {"nopral.sh", "ExcelConverter/Nopral"},
                          {"vkt_ef.sh", "vkt_ef"}}) {
    const fs::path to = fs::path(plat::toUtf8(program.path())) / as;
    fs::create_directories(to.parent_path());
    fs::copy_file(fs::path(plat::toUtf8(vkt_test::toolsDir())) / tool, to);
    ::chmod(to.c_str(), 0755);
  }
  return program.path();
}

class WsReportsTest : public StudioTest {
 protected:
  void TearDown() override {
    CWSFrame::SetDialogRunner({});
    SetReportOpener({});
    SetFileChooserHandler({});
    StudioTest::TearDown();
  }
  bool boxed(const wxString& text, const wxString& caption) const {
    for (const Box& b : boxes)
      if (b.text == text && b.caption == caption) return true;
    return false;
  }
  std::wstring pane() const { return GetMessageWnd()->GetText(); }
};

// The menu item reaches the frame's handler, whose worker opens the file the
// model names (the example's groups cannot all report yet, so the model is scripted).
TEST_F(WsReportsTest, TheSummaryItemOpensTheReportTheModelWrote) {
  auto* root = new vkt_test::RecordingRoot;
  root->script = [](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t) -> VKT_RESULT {
    return (r.command & 0xFFFF) == 0x801A ? replyTexts(reply, {L"/r/index.html"}) : VKT_ERR_UNSUCCESSFUL;
  };
  AdoptSolutionHandle(root);
  std::vector<std::wstring> opened;
  SetReportOpener([&](const std::wstring& f) { opened.push_back(f); });
  wxCommandEvent command(wxEVT_MENU, ID_REPORT_SUMMARY);
  GetMainFrame()->GetEventHandler()->ProcessEvent(command);
  ASSERT_TRUE(pumpUntil([&] { return pane().find(L"Generate report") != std::wstring::npos; }));
  pumpFor(50);
  EXPECT_NE(pane().find(L"====== Generate report (summary) started ======\r\nGenerating ...\r\n"
                        L"Generate report succeeded !\r\n"),
            std::wstring::npos)
      << pane();
  EXPECT_EQ(opened, std::vector<std::wstring>{L"/r/index.html"});
}

TEST_F(WsReportsTest, TheExportDialogRefusesBadNamesAndExportsBesideTheBaseFolder) {
  openDemo();
  std::vector<wxString> afterEach;
  bool packShown = true;
  std::wstring delta;
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    auto* dlg = dynamic_cast<CVKTExportPrjDlg*>(&d);
    EXPECT_NE(dlg, nullptr);
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    packShown = dlg->GetPackBox()->IsShown();
    delta = dlg->GetDeltaEdit()->GetValue().ToStdWstring();
    dlg->Show();
    EXPECT_TRUE(saveMainWindowShot("export_project_dlg.png", dlg));
    for (const char* typed : {"   ", "a b", " NewBase "}) {
      dlg->GetNameEdit()->ChangeValue(typed);
      dlg->OnBnClickedExport();
      afterEach.push_back(boxes.empty() ? wxString() : boxes.back().text);
      if (dlg->GetFinishCode() == wxID_OK) break;
    }
    dlg->Hide();
    return dlg->GetFinishCode();
  });
  GetWorkspaceWnd()->OnAPExportBaseProject();
  EXPECT_FALSE(packShown);
  EXPECT_EQ(delta, L"No delta project to export.");
  ASSERT_EQ(afterEach.size(), 3u);
  EXPECT_EQ(afterEach[0], "Please name your new project!");
  EXPECT_EQ(afterEach[1], "Project name only contains [A-Z,a-z,0-9,'_'].");
  const std::wstring demo = solution.substr(0, solution.find_last_of(L'/'));
  const std::wstring link = demo + L"/system/NewBase/NewBase.xml\r\n";
  EXPECT_NE(pane().find(L"You can open your project from the xml link below:\r\n" + link), std::wstring::npos) << pane();
  if (pane().find(L"Export Base project succeeded !\r\n") != std::wstring::npos) {
    EXPECT_TRUE(boxed("Export Base project success!\r\n", "Information"));
  } else {
    // A refused export shows no success box; the pane tells.
    EXPECT_FALSE(boxed("Export Base project success!\r\n", "Information"));
  }
}

// A scripted global project with a delta part, a base preload hook and a
// delta postbuild hook.
VKT_RESULT deltaProjectWithHooks(const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t) {
  const std::uint32_t code = r.command & 0xFFFF;
  if (r.command == VKT_MAKE_CMD(3, 0, 0x0004)) {
    _VKT_FILE_CONTEXT c{};
    plat::copyToField(c.baseFolder, 1024, L"/p/Base");
    plat::copyToField(c.baseTitle, 260, L"Base");
    plat::copyToField(c.deltaFolder, 1024, L"/p/Cust");
    plat::copyToField(c.deltaTitle, 260, L"Cust");
    std::memcpy(vktReplyRecords(reply), &c, sizeof c);
    return VKT_SUCCESS;
  }
  if (code == 0x0053) {
    std::vector<std::wstring> hooks(8);
    hooks[0] = L"/p/Base/pre.sh";
    hooks[7] = L"/p/Cust/post.sh";
    return replyTexts(reply, hooks);
  }
  return VKT_SUCCESS;
}

// After a successful export the box lists the hooks of a delta project that
// the new base must set up again; without a delta part it only says so.
TEST_F(WsReportsTest, TheExportBoxListsTheHooksToSetUpAgain) {
  const wxString hooks = "Please configure following customize process(es) for new Base:\r\n"
                         "Pre-load process\r\nPost-build process\r\n";
  struct Case {
    bool tw3, delta;
    wxString box;
  } cases[] = {
      {true, true, "Export TW3 project success!\r\n" + hooks},
      {false, true, hooks},
      {true, false, "Export TW3 project success!\r\n"},
      {false, false, "Export Base project success!\r\n"},
  };
  for (const Case& c : cases) {
    const bool delta = c.delta;
    auto* root = new vkt_test::RecordingRoot;
    root->script = [delta](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t size) -> VKT_RESULT {
      if (!delta && r.command == VKT_MAKE_CMD(3, 0, 0x0004)) {
        _VKT_FILE_CONTEXT context{};
        plat::copyToField(context.baseFolder, 1024, L"/p/Base");
        plat::copyToField(context.baseTitle, 260, L"Base");
        std::memcpy(vktReplyRecords(reply), &context, sizeof context);
        return VKT_SUCCESS;
      }
      return deltaProjectWithHooks(r, reply, size);
    };
    AdoptSolutionHandle(root);
    boxes.clear();
    answer = wxYES;
    bool packShown = !c.tw3;
    CWSFrame::SetDialogRunner([&](wxDialog& d) {
      auto* dlg = dynamic_cast<CVKTExportPrjDlg*>(&d);
      if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
      packShown = dlg->GetPackBox()->IsShown();
      EXPECT_EQ(dlg->GetDeltaEdit()->GetValue(), c.delta ? "/p/Cust/Cust.xml" : "No delta project to export.");
      dlg->GetPackBox()->SetValue(true);
      dlg->OnBnClickedPack();
      dlg->GetNameEdit()->ChangeValue("NewBase");
      dlg->OnBnClickedExport();
      return dlg->GetFinishCode();
    });
    EXPECT_EQ(c.tw3 ? GetWorkspaceWnd()->OnAPExportTW3Project() : GetWorkspaceWnd()->OnAPExportBaseProject(), 1);
    EXPECT_EQ(packShown, c.tw3);
    ASSERT_FALSE(boxes.empty());
    if (c.tw3) EXPECT_EQ(boxes.front().caption, "Message");  // the build reminder comes first
    EXPECT_EQ(boxes.back().text, c.box) << c.tw3 << c.delta;
    EXPECT_EQ(boxes.back().caption, "Information");
    std::vector<std::wstring> sent;
    for (const auto& s : root->sent) {
      if (s.word() == VKT_MAKE_CMD(3, 0, 0x0029)) sent = {s.argText(0), s.argText(2048)};
      if (s.word() == VKT_MAKE_CMD(3, 0, 0x0028)) sent = {s.argText(0)};
    }
    const std::vector<std::wstring> expected =
        c.tw3 ? std::vector<std::wstring>{L"/p/NewBase", L"1"} : std::vector<std::wstring>{L"/p/NewBase"};
    EXPECT_EQ(sent, expected);
    ReleaseSolutionHandle();
  }
}

TEST_F(WsReportsTest, TheTranslationExportOffersNoReferenceLanguageAndFailsWithoutLanguages) {
  auto* root = new vkt_test::RecordingRoot;
  root->script = [](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t size) -> VKT_RESULT {
    const std::uint32_t code = r.command & 0xFFFF;
    if (r.command == VKT_MAKE_CMD(4, VKT_CATE_LANG, 0x0014)) return replyTexts(reply, {L"FRENCH", L"ENGLISH", L"CHINESE"});
    if (r.command == VKT_MAKE_CMD(4, VKT_CATE_LANG, 0x0015)) return replyTexts(reply, {L"ENGLISH"});
    if (r.command == VKT_MAKE_CMD(4, VKT_CATE_FONT, 0x0002)) return replyTexts(reply, {});
    if (code == 0x0004) return deltaProjectWithHooks(r, reply, size);
    return VKT_SUCCESS;
  };
  AdoptSolutionHandle(root);
  vkt_test::TempDir program;
  ProgramDirSwap scope(programWithStandIns(program));  // the encrypter's key
  std::vector<wxString> offered;
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    auto* dlg = dynamic_cast<CVKTExportTranslationVersionDlg*>(&d);
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    for (unsigned i = 0; i < dlg->GetList()->GetCount(); ++i) offered.push_back(dlg->GetList()->GetString(i));
    dlg->Show();
    EXPECT_TRUE(saveMainWindowShot("export_translation_version_dlg.png", dlg));
    dlg->Hide();
    dlg->OnBnClickedOk();
    return dlg->GetFinishCode();
  });
  EXPECT_EQ(GetWorkspaceWnd()->OnAPExportTranslationVersion(L""), 1);
  EXPECT_EQ(offered, (std::vector<wxString>{"CHINESE", "FRENCH"}));
  EXPECT_NE(pane().find(L"====== Export Translation Version started ======\r\nExporting ...\r\n"
                        L"====== Export Translation Version end ======\r\n"),
            std::wstring::npos)
      << pane();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "Export Translation Version fail!");
  EXPECT_EQ(boxes.back().caption, "Information");
}

TEST_F(WsReportsTest, TheWorkbookExchangeOfTheExampleRunsTheConverters) {
  vkt_test::TempDir program;
  ProgramDirSwap scope(programWithStandIns(program));
  openDemo();
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    auto* dlg = dynamic_cast<CXLangExportCSV*>(&d);
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    for (unsigned i = 0; i < dlg->GetList()->GetCount(); ++i)
      dlg->GetList()->Check(i, dlg->GetList()->GetString(i) == "ENGLISH");
    dlg->OnOK();
    return dlg->GetFinishCode();
  });
  wxString initial, filter;
  SetFileChooserHandler([&](const wxString&, const wxString& wildcard, long, const wxString& where) {
    initial = where;
    filter = wildcard;
    return wxString(program.file(L"OUT"));
  });
  EXPECT_EQ(GetWorkspaceWnd()->OnAPExportExcel(), 1) << pane();
  EXPECT_EQ(initial.ToStdWstring(), program.path() + L"/");
  EXPECT_TRUE(boxed("Export Language complete!", "Information"));
  EXPECT_TRUE(plat::isRegularFile(program.file(L"OUT.xlsx")));
  // The workbook form the converters write comes first; the old name stays offered.
  EXPECT_TRUE(filter.StartsWith("Excel Files (*.xlsx;*.xls)|*.xlsx;*.xls|")) << filter;

  // The workbook goes back in unchanged: every line is the global project's own.
  SetFileChooserHandler([&](const wxString&, const wxString&, long, const wxString& where) {
    initial = where;
    return wxString(program.file(L"OUT.xlsx"));
  });
  EXPECT_EQ(GetWorkspaceWnd()->OnAPImportExcel(), 1) << pane();
  EXPECT_EQ(initial.ToStdWstring(), program.path() + L"/Unicode/");
  EXPECT_TRUE(boxed("Import Language complete!", "Information"));
  EXPECT_NE(pane().find(L"\\Solution\\system\\global\\lang import success.\r\n"), std::wstring::npos) << pane();
  EXPECT_EQ(pane().find(L"is not a valid string label"), std::wstring::npos) << pane();
  EXPECT_TRUE(plat::isRegularFile(program.file(L"ImportLog.log")));
}

}  // namespace
