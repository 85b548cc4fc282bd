/*
 * Drives the logic behind the project settings pages (hooks, output, input and compile options)
 * without windows. Each test gives a page object a root, a node path and mostly a prompt
 * collector, performs the user's steps, then compares the page's state with the requests in
 * root.sent and the texts in prompts.shown. The root either serves the example solution, with a
 * fail callback that refuses chosen requests, or answers from a script. The record of sent
 * requests grows until it is cleared, so tests clear it before a step whose requests they index.
 */
#include "ui/logic/prj_setting_logic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "client/client.h"
#include "demo_solution.h"
#include "libcommon/comm_paths.h"
#include "settings_model.h"
#include "support/forwarding_root.h"
#include "support/recording_root.h"

namespace {

using namespace vkt::ui;
using vkt_ui_test::DemoRoot;
using vkt_ui_test::Prompts;
using vkt_ui_test::prjWord;

constexpr wchar_t kCommon[] = L"\\Solution\\default\\Common";

// True if a recorded request changes a hook. It relies on the hook setters having consecutive
// codes from the preload file to the postbuild arguments, and it looks at the low 16 bits alone,
// so the half that tells project from solution commands plays no part.
bool sentSetter(const vkt_test::RecordingRoot& root) {
  for (const auto& s : root.sent) {
    const std::uint32_t code = s.word() & 0xFFFF;
    if (code >= VKT_BASE_SET_PRELOAD_FILE && code <= VKT_BASE_SET_POSTBUILD_ARGS) return true;
  }
  return false;
}

TEST(PrjSettingLogic, FileBoxShowsTheProjectFileOrNotAvailable) {
  DemoRoot demo;
  ASSERT_TRUE(demo.root.Opened());
  bool ok = false;
  EXPECT_EQ(SettingsFileText(&demo.root, kCommon, &ok), demo.demoFolder() + L"/default/Common/Common.xml");
  EXPECT_TRUE(ok);
  // Refusing just the context request is enough to lose the file name: the box then falls back to
  // its placeholder and ok turns false.
  demo.root.fail = [](const _VKT_CMD_REQUEST& r) { return (r.command & 0xFFFF) == VKT_BASE_GET_CONTEXT; };
  EXPECT_EQ(SettingsFileText(&demo.root, kCommon, &ok), L"(N/A)");
  EXPECT_FALSE(ok);
}

TEST(PrjSettingLogic, OKSavesTheNodeThenTheGlobalProjectAndStopsAtTheFirstFailure) {
  DemoRoot demo;
  EXPECT_TRUE(SaveProjectSettings(&demo.root, kCommon));
  EXPECT_EQ(demo.root.pathsOf(VKT_BASE_SAVE),
            (std::vector<std::wstring>{kCommon, L"\\Solution\\system\\global"}));
  // Each of the two saves fails once. With kCommon refused, the last save sent must be kCommon
  // itself, which proves the global project was not tried; with the global project refused, the
  // last one is the global project.
  for (const std::wstring& failing : {std::wstring(kCommon), std::wstring(L"\\Solution\\system\\global")}) {
    // Without this the saves of the previous run would still be in the record that back() reads.
    demo.root.clearSent();
    demo.root.fail = [&](const _VKT_CMD_REQUEST& r) {
      return (r.command & 0xFFFF) == VKT_BASE_SAVE && plat::fromField(r.nodePath, 260) == failing;
    };
    EXPECT_FALSE(SaveProjectSettings(&demo.root, kCommon)) << failing;
    EXPECT_EQ(demo.root.pathsOf(VKT_BASE_SAVE).back(), failing);
  }
}

TEST(PrjSettingLogic, HookPageSendsOnlyTheUsersEditsAndMarksTheSolutionModified) {
  DemoRoot demo;
  Prompts prompts;
  HookPageLogic build(&demo.root, kCommon, HookPageLogic::Build, prompts.prompt());
  ASSERT_TRUE(build.Open());
  // Opening may only read. A setter here would mean that filling the boxes was mistaken for
  // typing.
  EXPECT_FALSE(sentSetter(demo.root));
  EXPECT_FALSE(build.ShowBaseRows());
  EXPECT_EQ(Solution_isModified(), 0);

  demo.root.clearSent();
  // Two keystrokes in the argument box: each one sends the whole text so far, first "a", then
  // "ab", with no wait for the box to lose focus.
  EXPECT_TRUE(build.EditArgs(0, L"a"));
  EXPECT_TRUE(build.EditArgs(0, L"ab"));
  ASSERT_EQ(demo.root.pathsOf(VKT_BASE_SET_PREBUILD_ARGS), (std::vector<std::wstring>{kCommon, kCommon}));
  // Indexes count from the clearSent above, so these lines also prove that the first edit sent
  // nothing but its setter.
  EXPECT_EQ(demo.root.sent[0].argText(0), L"a");
  EXPECT_EQ(demo.root.sent[1].argText(0), L"ab");
  EXPECT_EQ(build.Args(0), L"ab");
  EXPECT_EQ(Solution_isModified(), 1);

  // Reset of a hook without a file still sends the empty text.
  demo.root.clearSent();
  EXPECT_TRUE(build.ResetFile(1));
  // Row 1 of a Build page is the postbuild hook and row 0 the prebuild hook, which is why
  // EditArgs(0) above reached the prebuild arguments.
  ASSERT_EQ(demo.root.pathsOf(VKT_BASE_SET_POSTBUILD_FILE).size(), 1u);
  EXPECT_EQ(demo.root.sent[0].argText(0), L"");

  EXPECT_NE(build.EnvironmentText(1), L"");
  EXPECT_EQ(HookPageLogic::EnvironmentTitle(build.Stage(1)), L"Setting Postbuild Environment Variable(s)");

  // The Load page also opens on the solution and on a group, neither of which is a project node,
  // and shows no base rows there.
  for (const wchar_t* path : {L"\\Solution", L"\\Solution\\default"}) {
    HookPageLogic load(&demo.root, path, HookPageLogic::Load, prompts.prompt());
    EXPECT_TRUE(load.Open()) << path;
    EXPECT_FALSE(load.ShowBaseRows()) << path;
  }
  EXPECT_TRUE(prompts.shown.empty());
}

TEST(PrjSettingLogic, HookPageRefusalsAndAFailedOpening) {
  DemoRoot demo;
  Prompts prompts;
  // One getter and one setter are refused: the postload file spoils the opening, the preload file
  // spoils a later change.
  demo.root.fail = [](const _VKT_CMD_REQUEST& r) {
    const std::uint32_t code = r.command & 0xFFFF;
    return code == VKT_BASE_GET_POSTLOAD_FILE || code == VKT_BASE_SET_PRELOAD_FILE;
  };
  HookPageLogic load(&demo.root, kCommon, HookPageLogic::Load, prompts.prompt());
  EXPECT_FALSE(load.Open());
  EXPECT_FALSE(load.Ready());
  demo.root.clearSent();
  // A page that is not ready ignores typing and sends nothing, so half-loaded boxes cannot
  // overwrite the project's hooks.
  EXPECT_FALSE(load.EditArgs(0, L"x"));
  EXPECT_TRUE(demo.root.sent.empty());
  // Choosing a file is still sent on such a page; here the root refuses it, which gives the one
  // prompt expected below. The failed opening itself shows none.
  EXPECT_FALSE(load.SetFile(0, L"/bin/true"));
  EXPECT_EQ(prompts.shown, (std::vector<std::wstring>{L"Error: Project preload file save error!"}));
  // A refused change must not mark the solution as modified.
  EXPECT_EQ(Solution_isModified(), 0);
  // "..." and Reset still work on a page whose opening failed.
  EXPECT_TRUE(load.ResetFile(1));
}

TEST(PrjSettingLogic, BaseCommandRowsFollowTheDeltaFolderOfTheRelevantProject) {
  vkt_test::RecordingRoot root;
  // The global project has a delta folder, the project AP1 has none.
  root.script = [](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t) {
    const std::wstring path = plat::fromField(r.nodePath, 260);
    // An empty second folder stands for a project without a delta folder, so the node path alone
    // decides which kind of project the page sees.
    if (r.command == prjWord(0x0004)) {
      return vkt_ui_test::putContext(reply, L"/b", path == L"\\Solution\\system\\global" ? L"/d" : L"");
    }
    // The reply holds four fields of 1024 two-byte characters, hence the step of 2048 bytes. The
    // Load page takes its rows from fields 0 and 1, the Build page from 2 and 3.
    if (r.command == prjWord(0x0053)) {
      const wchar_t* hooks[4] = {L"pre.sh", L"post.sh", L"prebuild.sh", L"postbuild.sh"};
      for (int i = 0; i < 4; ++i) vkt_ui_test::putField(vktReplyRecords(reply) + i * 2048, 1024, hooks[i]);
      return VKT_SUCCESS;
    }
    return VKT_SUCCESS;
  };
  HookPageLogic build(&root, L"\\Solution\\default\\AP1", HookPageLogic::Build, nullptr);
  ASSERT_TRUE(build.Open());
  // AP1 has no delta folder, yet its Build page shows the base rows: for build hooks the global
  // project decides. The Load page below goes by the opened project, so it shows them for the
  // global project and not for AP1.
  EXPECT_TRUE(build.ShowBaseRows());
  EXPECT_EQ(build.BaseCommand(0), L"prebuild.sh");
  EXPECT_EQ(build.BaseCommand(1), L"postbuild.sh");
  HookPageLogic load(&root, L"\\Solution\\default\\AP1", HookPageLogic::Load, nullptr);
  ASSERT_TRUE(load.Open());
  EXPECT_FALSE(load.ShowBaseRows());
  HookPageLogic global(&root, L"\\Solution\\system\\global", HookPageLogic::Load, nullptr);
  ASSERT_TRUE(global.Open());
  EXPECT_TRUE(global.ShowBaseRows());
  EXPECT_EQ(global.BaseCommand(0), L"pre.sh");
}

TEST(PrjSettingLogic, OutputPageReadsSendsAndKeepsARefusedFolder) {
  DemoRoot demo;
  Prompts prompts;
  OutputPageLogic output(&demo.root, kCommon, prompts.prompt());
  output.Open();
  EXPECT_FALSE(output.CusFolder().empty());
  EXPECT_TRUE(output.CusButtonEnabled());
  EXPECT_TRUE(output.DataButtonEnabled());
  const std::wstring folder = demo.dir.path() + L"/out";
  EXPECT_TRUE(output.SetCusFolder(folder));
  EXPECT_EQ(output.CusFolder(), folder);
  EXPECT_EQ(Solution_isModified(), 1);
  // From here on every request is refused. The page must keep its former data folder instead of
  // showing one that the solution never took.
  demo.root.fail = [](const _VKT_CMD_REQUEST&) { return true; };
  EXPECT_FALSE(output.SetDataFolder(L"/elsewhere"));
  EXPECT_NE(output.DataFolder(), L"/elsewhere");
  EXPECT_EQ(prompts.shown, (std::vector<std::wstring>{L"Error: Output data path save error!"}));

  vkt_test::RecordingRoot delta;
  delta.script = [](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t) {
    // A context with a delta folder is all it takes to turn both folder buttons off.
    return r.command == prjWord(0x0004) ? vkt_ui_test::putContext(reply, L"/b", L"/d") : VKT_SUCCESS;
  };
  OutputPageLogic deltaOutput(&delta, kCommon, nullptr);
  deltaOutput.Open();
  EXPECT_FALSE(deltaOutput.CusButtonEnabled());
  EXPECT_FALSE(deltaOutput.DataButtonEnabled());
}

TEST(PrjSettingLogic, InputPageLoadsTheGlobalSettingsAndAddsLayoutsWithTheirFolders) {
  namespace fs = std::filesystem;
  DemoRoot demo;
  Prompts prompts;
  InputPageLogic input(&demo.root, kCommon, prompts.prompt());
  ASSERT_TRUE(input.Open());
  EXPECT_TRUE(input.EditButtonsEnabled());
  EXPECT_EQ(fs::path(input.SettingFile()).filename(), "global_setting.ini");
  EXPECT_EQ(fs::path(input.COFile()).filename(), "demo_options.rte");
  ASSERT_FALSE(input.COOptions().empty());
  EXPECT_EQ(input.COOptions()[0].option, L"DEMO_FEATURE");
  EXPECT_EQ(input.Padding(), L"Disabled");
  // No prompt also means the .rte file was found; a missing one is reported during Open, as a
  // later test shows.
  EXPECT_TRUE(prompts.shown.empty());

  std::wstring relative, resFolder;
  // Asks the client for the resource folder, which is relative to the base folder of the global
  // project, so the checks below look where the layout folders belong without a fixed path.
  ASSERT_EQ(Project_getResBaseDirectory(&demo.root, Side::Base, relative, 512), VKT_SUCCESS);
  _VKT_FILE_CONTEXT global{};
  ASSERT_EQ(Project_getContext(&demo.root, global), VKT_SUCCESS);
  ASSERT_TRUE(commMakeAbsolutePathW(plat::fromField(global.baseFolder, 1024), relative, resFolder, 512));
  const fs::path res = plat::toUtf8(resFolder);

  const std::size_t rows = input.Layouts().size();
  EXPECT_TRUE(input.AddLayout(L"QVGA", L"176", L"220"));
  EXPECT_TRUE(fs::is_directory(res / "image" / "QVGA"));
  EXPECT_TRUE(fs::is_directory(res / "vdf" / "QVGA"));
  ASSERT_EQ(input.Layouts().size(), rows + 1);
  EXPECT_EQ(input.Layouts().back().name, L"QVGA");
  EXPECT_EQ(input.Layouts().back().width, L"176");
  EXPECT_EQ(input.Layouts().back().height, L"220");
  EXPECT_EQ(Solution_isModified(), 1);

  // The name alone makes a duplicate: other sizes do not help, and the existing row stays as it
  // was.
  EXPECT_FALSE(input.AddLayout(L"QVGA", L"1", L"1"));
  EXPECT_EQ(prompts.shown.back(), L"Warning: The layout existed already");
  EXPECT_EQ(input.Layouts().size(), rows + 1);

  // A name that cannot be a folder name is refused before anything is sent.
  for (const wchar_t* bad : {L"../x", L"", L".", L"a/b", L"c:d"}) {
    demo.root.clearSent();
    EXPECT_FALSE(input.AddLayout(bad, L"1", L"1")) << bad;
    EXPECT_EQ(prompts.shown.back(), L"Warning: Invalid characters in Layout Name.") << bad;
    EXPECT_TRUE(demo.root.sent.empty()) << bad;
  }
  // The name "../x" joined to the image folder would have ended here, one level above the layouts.
  EXPECT_FALSE(fs::exists(res / "x"));
}

TEST(PrjSettingLogic, InputPageActiveLayoutGuardsDeletion) {
  DemoRoot demo;
  Prompts prompts;
  InputPageLogic input(&demo.root, kCommon, prompts.prompt());
  ASSERT_TRUE(input.Open());
  ASSERT_TRUE(input.AddLayout(L"A", L"1", L"2"));
  ASSERT_TRUE(input.AddLayout(L"B", L"3", L"4"));
  // Finds a layout by name, because the example may bring rows of its own and a deletion shifts
  // those behind it. The -1 for an absent name is also a row that DeleteLayout must refuse.
  auto rowOf = [&](const std::wstring& name) {
    for (std::size_t i = 0; i < input.Layouts().size(); ++i) {
      if (input.Layouts()[i].name == name) return static_cast<int>(i);
    }
    return -1;
  };
  EXPECT_EQ(input.ActiveLayout(), L"");
  EXPECT_TRUE(input.SetActive(rowOf(L"B")));
  EXPECT_TRUE(input.SetActive(rowOf(L"A")));
  EXPECT_EQ(input.ActiveLayout(), L"A");
  // Activating the active layout again is refused with a warning, not silently accepted.
  EXPECT_FALSE(input.SetActive(rowOf(L"A")));
  EXPECT_EQ(prompts.shown.back(), L"Warning: It is an active layout!");
  EXPECT_FALSE(input.DeleteLayout(rowOf(L"A")));
  EXPECT_EQ(prompts.shown.back(), L"Warning: Can not delete the active layout!");
  // The collector answers the confirmation with this flag. "No" must leave the row in place, "yes"
  // removes it.
  prompts.yes = false;
  EXPECT_FALSE(input.DeleteLayout(rowOf(L"B")));
  EXPECT_EQ(prompts.shown.back(), L"Confirm: Delete B?");
  EXPECT_NE(rowOf(L"B"), -1);
  prompts.yes = true;
  EXPECT_TRUE(input.DeleteLayout(rowOf(L"B")));
  EXPECT_EQ(rowOf(L"B"), -1);
  EXPECT_FALSE(input.DeleteLayout(-1));

  demo.root.clearSent();
  input.ResetAppendFile();
  EXPECT_EQ(demo.root.pathsOf(0x0013), (std::vector<std::wstring>{kCommon}));
}

TEST(PrjSettingLogic, InputPageReportsAMissingRteFileAndHonoursTheDeltaMode) {
  vkt_test::RecordingRoot root;
  // The script names an .rte file that does not exist, gives the project a delta folder, and lists
  // the layouts out of order.
  root.script = [](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t) {
    if (r.command == prjWord(0x0004)) return vkt_ui_test::putContext(reply, L"/b", L"/d");
    if (r.command == prjWord(0x0038)) return vkt_ui_test::putText(reply, L"x.rte");
    if (r.command == prjWord(0x0017)) return vkt_ui_test::putTexts(reply, {L"B", L"A"});
    return VKT_SUCCESS;
  };
  Prompts prompts;
  InputPageLogic input(&root, kCommon, prompts.prompt());
  // A missing .rte file is reported but does not make the opening fail; the other settings remain
  // usable.
  ASSERT_TRUE(input.Open());
  EXPECT_EQ(prompts.shown, (std::vector<std::wstring>{L"Error: Cannot find RTE file x.rte"}));
  EXPECT_FALSE(input.EditButtonsEnabled());
  EXPECT_EQ(input.InitialFolder(), L"/d");
  ASSERT_EQ(input.Layouts().size(), 2u);
  EXPECT_EQ(input.Layouts()[0].name, L"A");
  // The page sorts the scripted "B", "A", so row 1 is B.
  EXPECT_TRUE(input.SetActive(1));
  EXPECT_EQ(input.ActiveLayout(), L"B");
}

// The scripted model of the compile option tests: groups system, default,
// Blue and Red, of which only Blue has a project AP1.
struct CompileOptionModel {
  vkt_test::RecordingRoot root;
  // The script reads this and the lists below at each request, so a test may change them after
  // construction, but before the Open that should see them.
  bool delta = false;
  std::vector<std::wstring> available{L"B", L"A"}, base, deltaOptions;
  CompileOptionModel() {
    // The lambda keeps the address of this model, so the model must stay where it was built.
    root.script = [this](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t) -> VKT_RESULT {
      const std::wstring path = plat::fromField(r.nodePath, 260);
      if (r.command == prjWord(0x0004)) return vkt_ui_test::putContext(reply, L"/b", delta ? L"/d" : L"");
      if (r.command == prjWord(0x001F)) return vkt_ui_test::putTexts(reply, available);
      if (r.command == prjWord(0x005D)) {
        // The list mode is the first four bytes of the arguments: 1 asks for the base options,
        // other values get the delta options.
        std::uint32_t mode = 0;
        std::memcpy(&mode, r.args, 4);
        return vkt_ui_test::putTexts(reply, mode == 1 ? base : deltaOptions);
      }
      if (r.command == vkt_ui_test::solWord(0x0005)) {
        return vkt_ui_test::putTexts(reply, {L"system", L"default", L"Blue", L"Red"});
      }
      // Only Blue answers that its AP1 exists. Red must therefore never receive a change.
      if (r.command == prjWord(0x0001)) {
        return path == L"\\Solution\\Blue\\AP1" ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
      }
      return VKT_SUCCESS;
    };
  }
  // "path mode text" of each add (0x5E) or delete (0x5F).
  std::vector<std::wstring> changes(std::uint32_t code) const {
    std::vector<std::wstring> out;
    for (const auto& s : root.sent) {
      // Compares the whole command word and keeps the order of sending, so the expected lists also
      // check that the project itself comes before its customer projects.
      if (s.word() == prjWord(code)) {
        out.push_back(s.path() + L" " + std::to_wstring(s.request->mode2) + L" " + s.argText(0));
      }
    }
    return out;
  }
};

TEST(PrjSettingLogic, CompileOptionsFollowedInTheCustomerProjects) {
  CompileOptionModel model;
  Prompts prompts;
  CompileOptionLogic co(&model.root, L"\\Solution\\default\\AP1", prompts.prompt());
  co.Open();
  ASSERT_EQ(co.Available(), (std::vector<std::wstring>{L"A", L"B"}));
  EXPECT_EQ(co.Result(), L"");

  // The two lists share one selection: a click in the available list enables Assign and disables
  // Remove, a click in the assigned list does the reverse.
  co.ClickAvailable(0);
  EXPECT_TRUE(co.AssignEnabled());
  EXPECT_FALSE(co.RemoveEnabled());
  ASSERT_TRUE(co.Assign({0}).added);
  EXPECT_EQ(model.changes(0x5E),
            (std::vector<std::wstring>{L"\\Solution\\default\\AP1 1 A", L"\\Solution\\Blue\\AP1 1 A"}));
  EXPECT_EQ(co.Result(), L"(A)");
  EXPECT_EQ(Solution_isModified(), 1);

  model.root.sent.clear();
  // A duplicate entry is stopped before anything is sent, so the customer projects are not touched
  // either.
  EXPECT_FALSE(co.Assign({0}).added);
  EXPECT_EQ(prompts.shown, (std::vector<std::wstring>{L"Confirm: A has been in assigned list already."}));
  EXPECT_TRUE(model.root.sent.empty());

  // Several selected options make one entry, in list order.
  co.ClickAvailable(1);
  ASSERT_TRUE(co.Assign({1, 0}).added);
  EXPECT_EQ(co.Assigned().back().text, L"A && B");
  // Each entry is put in brackets and the entries are joined with "||": any one of them satisfies
  // the result.
  EXPECT_EQ(co.Result(), L"(A) || (A && B)");

  model.root.sent.clear();
  co.ClickAssigned(0);
  EXPECT_FALSE(co.AssignEnabled());
  EXPECT_TRUE(co.RemoveEnabled());
  ASSERT_GE(co.Remove().erasedRow, 0);
  EXPECT_EQ(model.changes(0x5F),
            (std::vector<std::wstring>{L"\\Solution\\default\\AP1 1 A", L"\\Solution\\Blue\\AP1 1 A"}));
  EXPECT_EQ(co.Result(), L"(A && B)");
  // A selection remains after the removal, so the next Remove works without another click; only an
  // empty list disables it.
  EXPECT_TRUE(co.RemoveEnabled());
  ASSERT_GE(co.Remove().erasedRow, 0);
  EXPECT_TRUE(co.Assigned().empty());
  EXPECT_FALSE(co.RemoveEnabled());
}

TEST(PrjSettingLogic, CompileOptionEntriesOfTheFieldsLengthAreRefused) {
  CompileOptionModel model;
  // Joined with " && ": 510 + 4 + 510 characters fill the field with no room
  // for its terminator, 510 + 4 + 509 fit.
  model.available = {std::wstring(510, L'A'), std::wstring(510, L'B'), std::wstring(509, L'C')};
  Prompts prompts;
  CompileOptionLogic co(&model.root, L"\\Solution\\default\\AP1", prompts.prompt());
  co.Open();
  co.ClickAvailable(0);
  model.root.sent.clear();
  // Both options are assigned together, since the limit applies to the joined entry and not to a
  // single option.
  EXPECT_FALSE(co.Assign({0, 1}).added);
  EXPECT_EQ(prompts.shown, (std::vector<std::wstring>{L"Warning: Your compile option length > 1024"}));
  EXPECT_TRUE(model.root.sent.empty());
  EXPECT_TRUE(co.Assign({0, 2}).added);
  EXPECT_EQ(co.Assigned().back().text.size(), 1023u);
}

TEST(PrjSettingLogic, DeltaProjectKeepsItsBaseOptionsGreyAndFixed) {
  CompileOptionModel model;
  // Set before Open, which reads the mode from the context.
  model.delta = true;
  model.base = {L"B"};
  // The delta option "b" equals the base option "B" apart from case, so it gets no row of its own:
  // three scripted options give two rows.
  model.deltaOptions = {L"b", L"D"};
  CompileOptionLogic co(&model.root, L"\\Solution\\Blue\\AP1", nullptr);
  co.Open();
  ASSERT_EQ(co.Mode(), Side::Delta);
  ASSERT_EQ(co.Assigned().size(), 2u);
  EXPECT_EQ(co.Assigned()[0].text, L"B");
  EXPECT_TRUE(co.IsGrey(0));
  EXPECT_EQ(co.Assigned()[1].text, L"D");
  EXPECT_FALSE(co.IsGrey(1));
  co.ClickAssigned(0);
  // Base options are fixed in a delta project, so selecting the grey row must not offer Remove.
  EXPECT_FALSE(co.RemoveEnabled());
  co.ClickAssigned(1);
  EXPECT_TRUE(co.RemoveEnabled());
  model.root.sent.clear();
  ASSERT_GE(co.Remove().erasedRow, 0);
  EXPECT_EQ(model.changes(0x5F), (std::vector<std::wstring>{L"\\Solution\\Blue\\AP1 2 D"}));
  EXPECT_EQ(model.root.sent.size(), 1u);  // no customer projects follow a delta project
  co.ClickAvailable(0);
  ASSERT_TRUE(co.Assign({0}).added);
  // D is gone, so the newly assigned A takes row 1 behind the grey B and counts as a delta option.
  EXPECT_FALSE(co.IsGrey(1));
}

}  // namespace
