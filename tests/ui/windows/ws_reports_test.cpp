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

#include "libcommon/client_state.h"
#include "libcommon/comm_ini.h"
#include "libcommon/comm_process.h"
#include "libcommon/langcode.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/desktop_opener.h"
#include "support/recording_root.h"
#include "support/report_links.h"
#include "support/solution_dir.h"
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

// A program folder with what ships beside the program and the stand-ins;
// `below` puts it in a folder of its own inside `program` (a TW3 export
// writes beside the program folder).
std::wstring programWithStandIns(const vkt_test::TempDir& program, const std::wstring& below = {}) {
  const std::wstring folder = below.empty() ? program.path() : program.file(below);
  vkt_test::copyProgramFiles(fs::path(plat::toUtf8(folder)));
  for (auto [tool, as] : {std::pair{"jestrin.sh", "ExcelConverter/Jestrin"}, {"nopral.sh", "ExcelConverter/Nopral"},
                          {"vkt_ef.sh", "vkt_ef"}}) {
    const fs::path to = fs::path(plat::toUtf8(folder)) / as;
    fs::create_directories(to.parent_path());
    fs::copy_file(fs::path(plat::toUtf8(vkt_test::toolsDir())) / tool, to);
    ::chmod(to.c_str(), 0755);
  }
  return folder;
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
  // What the reports hand to the desktop goes to `opened` instead.
  void recordOpenedFiles() {
    SetReportOpener([this](const std::wstring& f) {
      opened.push_back(f);
      return std::wstring();
    });
  }
  std::vector<std::wstring> opened;
};

// The menu item reaches the frame's handler, whose worker opens the file the
// model names (the example's groups cannot all report yet, so the model is scripted).
TEST_F(WsReportsTest, TheSummaryItemOpensTheReportTheModelWrote) {
  auto* root = new vkt_test::RecordingRoot;
  root->script = [](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t) -> VKT_RESULT {
    return (r.command & 0xFFFF) == 0x801A ? replyTexts(reply, {L"/r/index.html"}) : VKT_ERR_UNSUCCESSFUL;
  };
  AdoptSolutionHandle(root);
  recordOpenedFiles();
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

// On the example, the string table checks write their pages, post their
// banner and result and open the first page.
TEST_F(WsReportsTest, TheStringTableChecksOfTheExamplePostAndOpenTheirFirstPage) {
  openDemo();
  recordOpenedFiles();
  struct Case {
    int menu;
    const wchar_t* page;
  } cases[] = {{ID_VERIFY_STRING_TABLE, L"verifystringtable.html"}, {ID_VERIFY_STRING_LENGTH, L"verifystringlength.html"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::toUtf8(c.page));
    GetMessageWnd()->ClearText();
    opened.clear();
    wxCommandEvent command(wxEVT_MENU, c.menu);
    GetMainFrame()->GetEventHandler()->ProcessEvent(command);
    ASSERT_TRUE(pumpUntil([&] { return pane().find(L"Generate report") != std::wstring::npos; }));
    pumpFor(50);
    ASSERT_EQ(opened.size(), 1u) << pane();
    EXPECT_EQ(opened[0].substr(opened[0].find_last_of(L'/') + 1), c.page);
    EXPECT_TRUE(plat::isRegularFile(opened[0]));
    EXPECT_NE(pane().find(L"Generating ...\r\nGenerate report succeeded !\r\n"), std::wstring::npos) << pane();
    EXPECT_EQ(pane().find(opened[0]), std::wstring::npos) << pane();
    if (c.menu == ID_VERIFY_STRING_TABLE) {
      // Every ID of the example passes (they once all failed to parse,
      // under a final line that said the check succeeded).
      std::string page;
      ASSERT_TRUE(plat::readFile(opened[0], page));
      EXPECT_EQ(page.find("ID Error"), std::string::npos) << page;
    }
  }
  // Every table's length page is named after it.
  const std::wstring folder = opened[0].substr(0, opened[0].find_last_of(L'/'));
  EXPECT_TRUE(plat::isRegularFile(folder + L"/LANGUAGE_NT_verifystringlength.html"));
  EXPECT_FALSE(plat::exists(folder + L"/_verifystringlength.html"));
}

// Tools > Report > Summary on the example as its reader meets it: the page
// the studio opens leads to every group's page, the customize group Gold's
// included, and no link of any page leads nowhere.
TEST_F(WsReportsTest, EveryLinkOfTheExamplesSummaryLeadsToAFile) {
  openDemo();
  recordOpenedFiles();
  wxCommandEvent command(wxEVT_MENU, ID_REPORT_SUMMARY);
  GetMainFrame()->GetEventHandler()->ProcessEvent(command);
  ASSERT_TRUE(pumpUntil([&] { return pane().find(L"Generate report") != std::wstring::npos; }));
  pumpFor(50);
  ASSERT_EQ(opened.size(), 1u) << plat::toUtf8(pane());
  EXPECT_EQ(opened[0], dir.file(L"demo/index.html"));
  const vkt_test::ReportWalk walk = vkt_test::walkReportLinks(plat::toUtf8(opened[0]));
  EXPECT_EQ(walk.broken, std::vector<std::string>{});
  for (const wchar_t* group : {L"system", L"default", L"Gold"}) {
    EXPECT_EQ(walk.pages.count(plat::toUtf8(dir.file(L"demo/" + std::wstring(group) + L"/index.html"))), 1u)
        << plat::toUtf8(group);
  }
}

// A finished report goes to the desktop's opener; when there is none, or it
// cannot open the page, the pane says so and names the page, so the user
// knows where the report is.
TEST_F(WsReportsTest, AReportThatDoesNotOpenSaysWhyInThePane) {
  openDemo();
  SetReportOpener({});
  const std::wstring page = dir.file(L"demo/system/global/verifystringtable.html");
  struct Case {
    const char* what;
    const char* opener;
    const char* error;
    std::wstring line;  // empty: no line about opening
  } cases[] = {
      {"the desktop opens it", "xdg-open", "", L""},
      {"no opener", "", "",
       L"Cannot open " + page + L": no program opens files here: neither xdg-open nor gio is installed.\r\n"},
      {"the opener fails", "gio", "gio: No application is registered as handling this file",
       L"Cannot open " + page +
           L": gio could not open it (exit code 4): gio: No application is registered as handling this file.\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vkt_test::DesktopOpenerScope opener(c.opener, c.error);
    GetMessageWnd()->ClearText();
    wxCommandEvent command(wxEVT_MENU, ID_VERIFY_STRING_TABLE);
    GetMainFrame()->GetEventHandler()->ProcessEvent(command);
    ASSERT_TRUE(pumpUntil([&] { return pane().find(L"Generate report succeeded !\r\n") != std::wstring::npos; }));
    pumpFor(50);
    if (c.line.empty()) {
      EXPECT_EQ(pane().find(L"Cannot open"), std::wstring::npos) << plat::toUtf8(pane());
    } else {
      EXPECT_NE(pane().find(c.line), std::wstring::npos) << plat::toUtf8(pane());
    }
    if (*c.opener != '\0') {
      EXPECT_NE(opener.log().find(plat::toUtf8(page) + "\n"), std::string::npos) << opener.log();
    }
  }
}

// The dialog forms the target beside the base project's folder; a base
// export there succeeds, and so does a TW3 export once the project is built
// (its .cus files are part of the export). Each export then opens as a
// project of the system group, with its string table.
TEST_F(WsReportsTest, TheExportDialogRefusesBadNamesAndExportsBesideTheBaseFolder) {
  vkt_test::TempDir program;
  // The language table is read from the program folder: it is this one's
  // for the build, and the studio's own again once the folder comes back.
  struct LanguageTable {
    ~LanguageTable() { LangCode_load(); }
  } languages;
  ProgramDirSwap scope(programWithStandIns(program, L"tools/VKT"));
  LangCode_load();
  // The studio's own build, not the console tool's.
  Ini_setString(program.file(L"tools/VKT/VKT.INI"), L"VKT2", L"VKT2_BUILD", L"0");
  for (const bool tw3 : {false, true}) {
    SCOPED_TRACE(tw3 ? "TW3" : "base");
    plat::removeTree(dir.file(L"demo"));  // a fresh copy for each
    openDemo();
    if (tw3) {
      GetWorkspaceWnd()->GetTree()->SelectItem(FindWorkspaceItem(L"\\Solution\\system\\global"));
      GetMessageWnd()->ClearText();
      wxCommandEvent build(wxEVT_MENU, toWxId(32884));  // the tree's Build
      GetMainFrame()->GetEventHandler()->ProcessEvent(build);
      ASSERT_TRUE(pumpUntil([&] {
        return pane().find(L"Build succeeded !\r\n") != std::wstring::npos ||
               pane().find(L"Build failed !\r\n") != std::wstring::npos;
      }));
      ASSERT_NE(pane().find(L"Build succeeded !\r\n"), std::wstring::npos) << plat::toUtf8(pane());
      pumpFor(50);
    }
    GetMessageWnd()->ClearText();
    boxes.clear();
    answer = wxYES;
    std::vector<wxString> afterEach;
    bool packShown = !tw3;
    std::wstring delta;
    CWSFrame::SetDialogRunner([&](wxDialog& d) {
      auto* dlg = dynamic_cast<CVKTExportPrjDlg*>(&d);
      EXPECT_NE(dlg, nullptr);
      if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
      packShown = dlg->GetPackBox()->IsShown();
      delta = dlg->GetDeltaEdit()->GetValue().ToStdWstring();
      if (!tw3) {
        dlg->Show();
        EXPECT_TRUE(saveMainWindowShot("export_project_dlg.png", dlg));
        dlg->Hide();
      }
      for (const char* typed : {"   ", "a b", " NewBase "}) {
        dlg->GetNameEdit()->ChangeValue(typed);
        dlg->OnBnClickedExport();
        afterEach.push_back(boxes.empty() ? wxString() : boxes.back().text);
        if (dlg->GetFinishCode() == wxID_OK) break;
      }
      return dlg->GetFinishCode();
    });
    EXPECT_EQ(tw3 ? GetWorkspaceWnd()->OnAPExportTW3Project() : GetWorkspaceWnd()->OnAPExportBaseProject(), 1);
    EXPECT_EQ(packShown, tw3);
    EXPECT_EQ(delta, L"No delta project to export.");
    ASSERT_EQ(afterEach.size(), 3u);
    EXPECT_EQ(afterEach[0], "Please name your new project!");
    EXPECT_EQ(afterEach[1], "Project name only contains [A-Z,a-z,0-9,'_'].");
    const std::wstring demo = solution.substr(0, solution.find_last_of(L'/'));
    std::wstring exported;  // the project the system group is given
    if (!tw3) {
      // The pane names the new project's file and the line the system
      // group's file needs (which this test adds below); opening the
      // project file as a solution is refused and the solution stays open.
      const std::wstring file = demo + L"/system/NewBase/NewBase.xml";
      const std::wstring after = pane().substr(pane().find(L"Export Base project succeeded !\r\n"));
      EXPECT_NE(after.find(L"It is a project, not a solution"), std::wstring::npos) << plat::toUtf8(after);
      EXPECT_NE(after.find(L"add <ap name=\"NewBase\">.\\NewBase</ap> to the ap_list of the resource group file " +
                           demo + L"/system/system.xml"),
                std::wstring::npos)
          << plat::toUtf8(after);
      EXPECT_NE(after.find(L".\r\n" + file + L"\r\n"), std::wstring::npos) << plat::toUtf8(after);
      EXPECT_TRUE(boxed("Export Base project success!\r\n", "Information"));
      boxes.clear();
      EXPECT_EQ(GetMainFrame()->OpenSolution(file), 0);
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, file + L" is a project file, not a solution file: the studio opens solution files "
                                      L"(root element <xsolution>) only.\n\nThe open solution stays open.");
      EXPECT_TRUE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(L"\\Solution\\system\\global"));
      exported = L"NewBase";
    } else {
      EXPECT_TRUE(boxed("Export TW3 project success!\r\n", "Information")) << plat::toUtf8(pane());
      // The program folder has no client: the last line of the export says
      // so instead of linking a file that was never there.
      EXPECT_EQ(pane().find(L"VKTClient.exe"), std::wstring::npos) << plat::toUtf8(pane());
      EXPECT_NE(pane().find(L"[Export TW3 Project]: The client program VKTClient is not installed (" +
                            program.file(L"tools/VKT") + L"/VKTClient does not exist)"),
                std::wstring::npos)
          << plat::toUtf8(pane());
      // The built .cus files went with it, and the delta names its base.
      bool cusCopied = false;
      for (const auto& entry : fs::recursive_directory_iterator(plat::toUtf8(demo)))
        cusCopied = cusCopied || entry.path().string().ends_with("/default_section/NewBase/global.CUS");
      EXPECT_TRUE(cusCopied);
      std::string deltaFile;
      ASSERT_TRUE(plat::readFile(demo + L"/system/NewBase_TW3Delta/NewBase.xml", deltaFile));
      EXPECT_NE(deltaFile.find("<base>..\\NewBase_TW3Base\\global.xml</base>"), std::string::npos) << deltaFile;
      EXPECT_TRUE(plat::isDirectory(program.file(L"tools/NewBase")));
      // A group names a project's file after its folder.
      exported = L"NewBase_TW3Base";
      ASSERT_TRUE(plat::renameFile(demo + L"/system/NewBase_TW3Base/global.xml",
                                   demo + L"/system/NewBase_TW3Base/NewBase_TW3Base.xml"));
    }
    // The system group lists the export beside the global project.
    g_app->OnCloseSolution();
    const std::wstring groupFile = demo + L"/system/system.xml";
    std::string group;
    ASSERT_TRUE(plat::readFile(groupFile, group));
    const std::string line = "<ap name=\"global\">.\\global</ap>";
    const std::size_t at = group.find(line);
    ASSERT_NE(at, std::string::npos);
    const std::string name = plat::toUtf8(exported);
    group.insert(at + line.size(), "\r\n\t\t\t<ap name=\"" + name + "\">.\\" + name + "</ap>");
    ASSERT_TRUE(plat::writeFileAtomic(groupFile, group));
    GetMessageWnd()->ClearText();
    ASSERT_EQ(GetMainFrame()->OpenSolution(solution), 1);
    ASSERT_TRUE(pumpUntil([&] {
      return pane().find(L"Load finished.\r\n") != std::wstring::npos ||
             pane().find(L"Load failed!\r\n") != std::wstring::npos;
    })) << plat::toUtf8(pane());
    pumpFor(50);
    EXPECT_TRUE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(L"\\Solution\\system\\" + exported + L"\\lang\\ENGLISH"))
        << plat::toUtf8(pane()) << plat::toUtf8(treeText(GetWorkspaceWnd()->GetTree(), GetWorkspaceWnd()->GetTree()->GetRootItem()));
    g_app->OnCloseSolution();
    CWSFrame::SetDialogRunner({});
    solution.clear();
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
    if (c.tw3) {
      EXPECT_EQ(boxes.front().caption, "Message");
    }  // the build reminder comes first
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

// The fonts of a translation version are encrypted by an outside program:
// where it is not installed, the menu's export refuses before any dialog or
// work, naming the program as it is looked for here (it once went through
// the dialog to stop at "Encrypt Fonts fail!").
TEST_F(WsReportsTest, TheTranslationExportRefusesUpFrontNamingTheMissingEncrypter) {
  vkt_test::TempDir program;
  ProgramDirSwap scope(programWithStandIns(program));
  plat::removeFile(program.file(L"vkt_ef"));
  openDemo();
  const auto before = vkt_test::snapshot(dir.path());
  bool dialogShown = false;
  CWSFrame::SetDialogRunner([&](wxDialog&) {
    dialogShown = true;
    return static_cast<int>(wxID_CANCEL);
  });
  GetMessageWnd()->ClearText();
  boxes.clear();
  wxCommandEvent command(wxEVT_MENU, ID_EXPORT_TRANSLATION);
  GetMainFrame()->GetEventHandler()->ProcessEvent(command);
  ASSERT_TRUE(pumpUntil([&] { return !boxes.empty(); }));
  EXPECT_FALSE(dialogShown);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The font encrypter vkt_ef is not installed: " + program.file(L"vkt_ef") +
                               " does not exist.\nA translation version carries its fonts encrypted by this outside "
                               "program, so it cannot be exported here.");
  EXPECT_EQ(boxes[0].caption, "Information");
  EXPECT_EQ(pane(), L"");
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.path())), std::vector<std::string>{});
}

TEST_F(WsReportsTest, TheWorkbookExchangeOfTheExampleRunsTheConverters) {
  vkt_test::TempDir program;
  ProgramDirSwap scope(programWithStandIns(program));
  openDemo();
  const auto hello = [] {
    std::wstring base, delta;
    LangItem_getStringByID(Solution_rootNode(GetSolutionHandle()), L"\\Solution\\system\\global\\lang\\ENGLISH",
                           L"TXT_LIL_N_HELLO", base, delta);
    return base;
  };
  const std::wstring helloBefore = hello();
  ASSERT_FALSE(helloBefore.empty());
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
  // Both dialogs start in the solution's folder (they once started in the
  // program folder, where the user keeps no workbook).
  const std::wstring solutionFolder = solution.substr(0, solution.rfind(L'/') + 1);
  EXPECT_EQ(initial.ToStdWstring(), solutionFolder);
  EXPECT_TRUE(boxed("Export Language complete!", "Information"));
  EXPECT_TRUE(plat::isRegularFile(program.file(L"OUT.xlsx")));
  EXPECT_NE(pane().find(L"\\Solution\\system\\global\\lang export success.\r\n"), std::wstring::npos) << pane();
  // The workbook form the converters write comes first; the old name stays offered.
  EXPECT_TRUE(filter.StartsWith("Excel Files (*.xlsx;*.xls)|*.xlsx;*.xls|")) << filter;

  // The workbook goes back in unchanged: every line is the global project's own.
  SetFileChooserHandler([&](const wxString&, const wxString&, long, const wxString& where) {
    initial = where;
    return wxString(program.file(L"OUT.xlsx"));
  });
  EXPECT_EQ(GetWorkspaceWnd()->OnAPImportExcel(), 1) << pane();
  EXPECT_EQ(initial.ToStdWstring(), solutionFolder);
  EXPECT_TRUE(boxed("Import Language complete!", "Information"));
  EXPECT_NE(pane().find(L"\\Solution\\system\\global\\lang import success.\r\n"), std::wstring::npos) << pane();
  EXPECT_EQ(pane().find(L"is not a valid string label"), std::wstring::npos) << pane();
  EXPECT_TRUE(plat::isRegularFile(program.file(L"ImportLog.log")));
  EXPECT_EQ(hello(), helloBefore);

  // A translated workbook whose table cannot be written: the import says it
  // failed and the pane names the file; the text stays in the model and the
  // next save writes it.
  const std::wstring table = solution.substr(0, solution.rfind(L'/')) + L"/system/global_Res/lang/ENGLISH.xml";
  std::string tableBefore;
  ASSERT_TRUE(plat::readFile(table, tableBefore));
  const std::wstring translated = program.file(L"IN.xlsx");
  plat::writeFileAtomic(translated, "\xFF\xFE" + plat::toUtf16LEBytes(L"Theme,AP,ID,ENGLISH\r\n"
                                                                      L"system,global,TXT_LIL_N_HELLO,Howdy\r\n"));
  SetFileChooserHandler([&](const wxString&, const wxString&, long, const wxString&) { return wxString(translated); });
  boxes.clear();
  GetMessageWnd()->ClearText();
  plat::setWriteFaultForTesting([table](std::wstring_view path) { return plat::isSamePath(path, table); });
  const int failed = GetWorkspaceWnd()->OnAPImportExcel();
  plat::setWriteFaultForTesting({});
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(boxed("Import Language fail!", "Information"));
  EXPECT_FALSE(boxed("Import Language complete!", "Information"));
  EXPECT_NE(pane().find(L"Write file " + table + L" fail!"), std::wstring::npos) << pane();
  EXPECT_NE(pane().find(L"\\Solution\\system\\global\\lang import fail.\r\n"), std::wstring::npos) << pane();
  EXPECT_EQ(pane().find(L"\\Solution\\system\\global\\lang no such object."), std::wstring::npos) << pane();
  std::string tableAfter;
  ASSERT_TRUE(plat::readFile(table, tableAfter));
  EXPECT_EQ(tableAfter, tableBefore);
  EXPECT_EQ(hello(), LR"(\x90\x00\x05\x00\x48\x00\x6F\x00\x77\x00\x64\x00\x79)");
  ASSERT_EQ(Solution_saveAll(GetSolutionHandle()), VKT_SUCCESS);
  ASSERT_TRUE(plat::readFile(table, tableAfter));
  EXPECT_NE(tableAfter.find(R"(\x90\x00\x05\x00\x48\x00\x6F\x00\x77\x00\x64\x00\x79)"), std::string::npos);
}

}  // namespace
