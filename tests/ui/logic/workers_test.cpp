/*
 * Runs the load, save, build, link and clean workers on a copy of the demo solution and checks
 * what they post to the windows, what they send to the model and what they return. A worker
 * reports through ProgressThreadParam, and here one recorder serves as both pane and progress
 * window. A solution handle must exist before a worker runs. The handle, the command observer and
 * the file system faults are shared by the process, so they are reset between tests.
 */
#include "ui/logic/workers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "client/client.h"
#include "demo_solution.h"
#include "platform/fs.h"
#include "platform/lock.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ui_client.h"

namespace {

using vkt::ui::ProgressThreadParam;

// Taking both roles puts pane texts and progress posts into one list, so a test can check their
// order relative to each other.
struct WorkerRecorder : vkt::ui::IMessageTarget, vkt::ui::IProgressTarget {
  std::vector<std::wstring> events;  // "clear", "+text" (trim), "=text" (no trim), "done N"
  void postClear() override { events.push_back(L"clear"); }
  void postAppend(const std::wstring& t, bool trim) override { events.push_back((trim ? L"+" : L"=") + t); }
  void postText(const std::optional<std::wstring>&) override {}
  void postDone(int s) override { events.push_back(L"done " + std::to_wstring(s)); }
  void postCancel() override {}
};

class WorkersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vkt::ui::SetUICallbackPauseMs(0);
    solution = vkt_ui_test::copyDemo(dir);
    param.progress = &rec;
    param.message = &rec;
  }
  void TearDown() override {
    vkt::ui::ReleaseSolutionHandle();
    // The observers are lambdas that refer to locals of a test; taking them out here keeps a later
    // command from calling into variables that are gone.
    vkt::ui::client::setCommandObserver({});
    plat::setLockFaultForTesting(0);
  }
  bool has(const std::wstring& e) const {
    for (const auto& x : rec.events)
      if (x == e) return true;
    return false;
  }
  int load() {
    vkt::ui::CreateSolutionHandle();
    return vkt::ui::LoadSolutionWorker(&param, solution);
  }

  vkt_test::TempDir dir;
  // Declared after dir because it is built from dir's path; it is also destroyed first, while the
  // folder still exists.
  vkt_test::ProgramDirScope programDir{dir.path()};
  std::wstring solution;
  WorkerRecorder rec;
  ProgressThreadParam param;
};

TEST_F(WorkersTest, LoadPostsBannerAndResult) {
  EXPECT_EQ(load(), 0);
  const std::vector<std::wstring> expected = {L"clear", L"+====== Load solution started ======\r\n",
                                              L"+Loading ...\r\n"};
  // Three events are checked from the front and two from the back. With at least five the two
  // groups cannot overlap, and whatever the model reports in between is left open.
  ASSERT_GE(rec.events.size(), 5u);
  EXPECT_EQ(std::vector<std::wstring>(rec.events.begin(), rec.events.begin() + 3), expected);
  // The progress window is told it is done before the closing line goes to the pane.
  EXPECT_EQ(rec.events[rec.events.size() - 2], L"done 1");
  EXPECT_EQ(rec.events.back(), L"+Load finished.\r\n");
  // The worker must leave the client's slot empty, or later reports would go to a param that may
  // no longer exist.
  EXPECT_EQ(Client_getUICallback(), nullptr);

  rec.events.clear();
  std::wstring missing = dir.file(L"nothing.xml");
  vkt::ui::CreateSolutionHandle();
  // A failed load returns -1 and still posts its end, as "done 0", so the progress window is not
  // left waiting.
  EXPECT_EQ(vkt::ui::LoadSolutionWorker(&param, missing), -1);
  EXPECT_EQ(rec.events.back(), L"+Load failed!\r\n");
  EXPECT_TRUE(has(L"done 0"));
}

// An item file that cannot be written fails the save, and the pane says so.
TEST_F(WorkersTest, SaveReportsAFileThatCouldNotBeWritten) {
  // A string changed: the save writes the item file.
  ASSERT_EQ(load(), 0);
  ASSERT_EQ(LangItem_setStringByLabel(Solution_rootNode(vkt::ui::GetSolutionHandle()),
                                      L"\\Solution\\system\\global\\lang\\ENGLISH", L"TXT_LIL_N_OK", L"Fine"),
            VKT_SUCCESS);
  // Only writes to ENGLISH.xml fail; other files of the solution can still be written.
  plat::setWriteFaultForTesting([](std::wstring_view path) { return path.ends_with(L"ENGLISH.xml"); });
  rec.events.clear();
  const int answer = vkt::ui::SaveSolutionWorker(&param);
  // Lifted before the checks, because TearDown resets the lock fault but not this one.
  plat::setWriteFaultForTesting({});
  EXPECT_EQ(answer, -1);
  EXPECT_TRUE(has(L"done 0"));
  EXPECT_EQ(rec.events.back(), L"+Save failed! Files above could not be written; the solution keeps its unsaved changes.\r\n");

  rec.events.clear();
  // No new edit is made: the same solution is saved again after the failure, now without the
  // fault.
  EXPECT_EQ(vkt::ui::SaveSolutionWorker(&param), 0);
  EXPECT_TRUE(has(L"done 1"));
}

TEST_F(WorkersTest, BuildAllWithoutConsoleBuilderIsNotSupported) {
  ASSERT_EQ(load(), 0);
  std::vector<std::pair<std::uint32_t, std::wstring>> sent;
  // Sees the command word, path and context of what is sent, so the test can tell a request the
  // model turned down from one that never went out.
  vkt::ui::client::setCommandObserver([&](std::uint32_t word, const std::wstring& path, const _VKT_BUILD_CONTEXT& c) {
    sent.emplace_back(word, path);
    EXPECT_EQ(c.buildFlag, 1u);
    EXPECT_EQ(c.link, 1u);
    EXPECT_EQ(plat::fromField(c.nodePath, 260), L"\\Solution");
  });
  rec.events.clear();
  // A request left at its defaults builds the whole solution, hence the path \Solution below.
  vkt::ui::WSBuildParam request;  // F5 with nothing selected
  EXPECT_EQ(vkt::ui::BuildWorker(&param, request), -1);
  // The command did go out, so the -1 comes from the model's answer and not from a refusal in the
  // worker.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, 0x01000002u);
  EXPECT_EQ(sent[0].second, L"\\Solution");
  ASSERT_GE(rec.events.size(), 4u);
  EXPECT_EQ(rec.events[0], L"clear");
  EXPECT_EQ(rec.events[1], L"+====== Build all ======\r\n");
  EXPECT_EQ(rec.events[2], L"+Compling ...\r\n");
  EXPECT_TRUE(has(L"done 0"));
  EXPECT_EQ(rec.events.back(), L"=Not support this feature.\r\n");
}

// While another build of the solution file or of another solution file in
// its folder runs (another studio's, a console build: here a lock held as
// they hold it), no build, link or clean sends anything: each fails and the
// pane names the solution file that is building and what holds it. Where
// no lock can be taken (a file system that keeps none) they run, and the
// pane says they run unguarded. Once the other build is over they run
// again.
TEST_F(WorkersTest, ABuildLinkOrCleanWhileAnotherBuildOfTheSolutionRunsIsRefusedByName) {
  ASSERT_EQ(load(), 0);
  int sends = 0;
  vkt::ui::client::setCommandObserver([&](std::uint32_t, const std::wstring&, const _VKT_BUILD_CONTEXT&) { ++sends; });
  vkt::ui::WSBuildParam group;
  group.nodeKind = VKT_LEVEL_GROUP;
  group.nodePath = L"\\Solution\\default";
  vkt::ui::WSBuildParam project;
  project.nodeKind = VKT_LEVEL_PROJECT;
  project.nodePath = L"\\Solution\\system\\global";
  // The four ways to start work on the solution, wrapped alike so each goes through the same
  // checks under each holder.
  const std::pair<const char*, std::function<int()>> runs[] = {
      {"a build", [&] { return vkt::ui::BuildWorker(&param, group); }},
      {"a .cus build", [&] { return vkt::ui::BuildCUSWorker(&param, project); }},
      {"a link", [&] { return vkt::ui::LinkWorker(&param); }},
      {"a clean", [&] { return vkt::ui::CleanWorker(&param); }},
  };
  const std::wstring solutionFile = plat::toNativeSeparators(solution);
  // The lock is held by this test itself, so the refusal names its own process id and program. It
  // also shows that a lock held within the same process keeps a build out.
  auto refusalOf = [](const std::wstring& file) {
    return L"+[Error]: Another build of " + plat::toNativeSeparators(file) + L" is running (process " +
           std::to_wstring(::getpid()) + L", test_ui_logic).\r\n";
  };
  const std::wstring refusal = refusalOf(solution);
  const std::wstring unguarded = L"+[Warning]: No build lock could be taken on " + solutionFile +
                                 L" (Operation not supported): another build of it is not kept out.\r\n";
  // A second solution file with the same content in the same folder, because builds exclude each
  // other by folder and not just by file.
  const std::wstring otherFile = dir.write(L"demo/other.xml", dir.read(L"demo/demo.xml"));
  struct Holder {
    const char* what;
    std::wstring file;  // the solution file another build holds
    int fault;          // what the file system answers a lock
    bool refused, warned;
  };
  const Holder holders[] = {
      {"another build of the solution file", solution, 0, true, false},
      {"a build of another solution file in its folder", otherFile, 0, true, false},
      {"no lock kept by the file system", solution, EOPNOTSUPP, false, true},
  };
  for (const Holder& holder : holders) {
    SCOPED_TRACE(holder.what);
    // Set before the lock is taken, so in the last row the holder cannot get one either; it is not
    // refused, it simply holds nothing.
    plat::setLockFaultForTesting(holder.fault);
    // Lives for one round of the loop, so its lock is released before the next row takes its own.
    const ClientBuildLock other(holder.file);
    ASSERT_EQ(other.refusal(), L"");
    for (const auto& [what, run] : runs) {
      SCOPED_TRACE(what);
      rec.events.clear();
      sends = 0;
      const int answer = run();
      EXPECT_EQ(has(refusalOf(holder.file)), holder.refused);
      EXPECT_EQ(has(unguarded), holder.warned);
      // In the unguarded case the answer is left unchecked; what counts there is that the command
      // was sent.
      if (holder.refused) {
        EXPECT_EQ(answer, -1);
        EXPECT_TRUE(has(L"done 0"));
      }
      EXPECT_EQ(sends, holder.refused ? 0 : 1);
    }
    plat::setLockFaultForTesting(0);
  }
  rec.events.clear();
  sends = 0;
  // The last holder is gone and the fault is lifted, so this build must show neither the refusal
  // nor the warning.
  vkt::ui::BuildWorker(&param, group);
  EXPECT_EQ(sends, 1);
  EXPECT_FALSE(has(refusal));
  EXPECT_FALSE(has(unguarded));
}

// A prebuild hook that leaves a program running: the build ends as it
// would, the pane says once that the program still runs, and the next
// build right after runs.
TEST_F(WorkersTest, AProgramAHookLeftRunningIsSaidOnceAndKeepsNoBuildOut) {
  vkt_test::copyProgramFiles(plat::toUtf8(dir.path()));
  // The program the hook leaves waits until the test lets it go (or its
  // folder is gone).
  const std::string go = plat::toUtf8(dir.file(L"go"));
  // The trailing & puts the loop in the background, so the hook itself returns at once. The loop
  // ends when the file go appears, or when the folder is removed, so a failing test leaves no
  // program behind.
  const std::wstring hook = dir.write(L"hook.sh", "(while [ ! -f '" + go + "' ] && [ -d '" + plat::toUtf8(dir.path()) +
                                                      "' ]; do sleep 0.05; done) &\n");
  const std::wstring group = dir.file(L"demo/default/default.xml");
  std::string text = dir.read(L"demo/default/default.xml");
  const std::string empty = "<prebuild>\r\n\t\t<cmd></cmd>";
  // Needed before the replace, which would throw if the empty prebuild command were not found.
  ASSERT_NE(text.find(empty), std::string::npos);
  text.replace(text.find(empty), empty.size(), "<prebuild>\r\n\t\t<cmd>" + plat::toUtf8(hook) + "</cmd>");
  // Written before load(), since the model has to read the hook from the group's file.
  dir.write(L"demo/default/default.xml", text);
  ASSERT_EQ(load(), 0);
  vkt::ui::WSBuildParam request;
  request.nodeKind = VKT_LEVEL_GROUP;
  request.nodePath = L"\\Solution\\default";
  const std::wstring left =
      L"+[Warning]: A program a hook of this build started is still running; it does not keep the next build "
      L"out.\r\n";
  // The second round starts while the first hook's program still waits. It must succeed as well
  // and give the warning once, not once per program.
  for (const char* which : {"the build", "the build right after"}) {
    SCOPED_TRACE(which);
    rec.events.clear();
    EXPECT_EQ(vkt::ui::BuildWorker(&param, request), 0);
    EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), left), 1);
    EXPECT_EQ(rec.events.back(), L"+Build succeeded !\r\n");
  }
  // Lets the waiting programs end.
  dir.write(L"go", "");
}

TEST_F(WorkersTest, CategoryBuildOfUnknownTypeFailsWithoutSending) {
  ASSERT_EQ(load(), 0);
  int sends = 0;
  vkt::ui::client::setCommandObserver([&](std::uint32_t, const std::wstring&, const _VKT_BUILD_CONTEXT&) { ++sends; });
  rec.events.clear();
  vkt::ui::WSBuildParam request;
  request.nodeKind = VKT_LEVEL_CATEGORY;
  // This type has no build command, so the worker fails on its own. The count of sends stays 0,
  // and the pane names the type as 11.
  request.cateType = VKT_CATE_THEME;
  EXPECT_EQ(vkt::ui::BuildWorker(&param, request), -1);
  EXPECT_EQ(sends, 0);
  EXPECT_EQ(rec.events[1], L"+====== Build resource ======\r\n");
  EXPECT_TRUE(has(L"+The category type 11 has no build command.\r\n"));
  EXPECT_EQ(rec.events.back(), L"=Build failed !\r\n");
}

TEST(BuildText, BannersAndEnds) {
  struct Case {
    std::uint32_t kind, type;
    int wpb;
    const wchar_t* banner;
  };
  // A kind of 1 decides alone: the row with type 8 and wpb 1 still says "Build all". With kind 4
  // the type counts, and wpb matters for type 8, where it switches "setting" to "WPB".
  const Case cases[] = {{1, 0, 0, L"====== Build all ======\r\n"},
                        {1, 8, 1, L"====== Build all ======\r\n"},
                        {2, 0, 0, L"====== Build resource group ======\r\n"},
                        {4, 8, 1, L"====== Build WPB ======\r\n"},
                        {4, 8, 0, L"====== Build setting ======\r\n"},
                        {4, 2, 0, L"====== Build resource ======\r\n"},
                        {3, 0, 0, L"====== Build resource ======\r\n"}};
  for (const Case& c : cases) {
    vkt::ui::WSBuildParam r;
    r.nodeKind = c.kind;
    r.cateType = c.type;
    r.wpb = c.wpb;
    EXPECT_EQ(vkt::ui::buildBanner(r), c.banner) << c.kind << "/" << c.type << "/" << c.wpb;
  }
  // The exit code is not read off the word success: VKT_SUCCESS_REBUILT gives 0, but
  // VKT_SUCCESS_YES gives -1.
  EXPECT_EQ(vkt::ui::buildEnd(VKT_SUCCESS).line, L"Build succeeded !\r\n");
  EXPECT_EQ(vkt::ui::buildEnd(VKT_SUCCESS_REBUILT).exitCode, 0);
  EXPECT_EQ(vkt::ui::buildEnd(VKT_ERR_NOT_SUPPORTED).line, L"Not support this feature.\r\n");
  // An untrimmed end line is what the recorder notes with "=", as in the failing builds above.
  EXPECT_FALSE(vkt::ui::buildEnd(VKT_ERR_NOT_SUPPORTED).trim);
  EXPECT_EQ(vkt::ui::buildEnd(VKT_ERR_USER_CANCEL).line, L"Build failed !\r\n");
  EXPECT_EQ(vkt::ui::buildEnd(VKT_SUCCESS_YES).exitCode, -1);
}

TEST(BuildContext, NamesComeFromTheProgramFoldersIni) {
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope(dir.path());
  dir.write(L"VKT.INI",
            "[CATAGORY_CUS_NAME]\r\nIMAGE_NAME=img.cus\r\nTHEME_NAME=theme.cus\r\nMENU_NAME=/abs/menu.cus\r\n"
            "BOOT_NAME=boot.cus\r\n");
  // No initial value is given here, so the empty melody name must come from the fill or from the
  // type itself.
  _VKT_BUILD_CONTEXT c;
  vkt::ui::fillBuildContext(c, L"\\Solution\\default");
  EXPECT_EQ(plat::fromField(c.nodePath, 260), L"\\Solution\\default");
  EXPECT_EQ(plat::fromField(c.imageCusName, 512), L"img.cus");
  EXPECT_EQ(plat::fromField(c.bootCusName, 512), L"boot.cus");
  // The ini has no entry for this name, and it comes out empty instead of as some default.
  EXPECT_EQ(plat::fromField(c.melodyCusName, 512), L"");
  EXPECT_EQ(c.defaultProjects, 0u);

  // The link's names are the build's: the model finds the files where the
  // build wrote them.
  vkt::ui::fillLinkContext(c);
  EXPECT_EQ(plat::fromField(c.nodePath, 260), L"");
  EXPECT_EQ(plat::fromField(c.imageCusName, 512), L"img.cus");
  EXPECT_EQ(plat::fromField(c.themeCusName, 512), L"theme.cus");
  // An absolute path in the ini is passed on as written, without a folder put in front.
  EXPECT_EQ(plat::fromField(c.menuCusName, 512), L"/abs/menu.cus");
  EXPECT_EQ(plat::fromField(c.bootCusName, 512), L"boot.cus");
  EXPECT_EQ(plat::fromField(c.thirdCusName, 512), L"");  // no third-party file is built
}

}  // namespace
