// The benchmark generator writes solutions that the real model opens without
// a message, saves unchanged without writing a file, and whose item files the
// language item reads and writes back byte for byte.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "../../../bench/gen_solution.h"
#include "client/client.h"
#include "client/client_solution.h"
#include "libcommon/client_state.h"
#include "model/lang/xlangitem.h"
#include "model/solution/xcategory.h"
#include "model/solution/xsolution.h"
#include "platform/text.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings as they are on disk, which the byte comparisons below need. A
// file that cannot be opened reads as empty text.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// (inode, mtime) of every file: a rewrite through a temporary file and a
// rename changes both.
std::map<std::string, std::pair<ino_t, std::int64_t>> snapshot(const fs::path& folder) {
  // Keyed by path, so a file that appears or vanishes makes two snapshots differ just as a
  // rewritten one does.
  std::map<std::string, std::pair<ino_t, std::int64_t>> out;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    struct stat st {};
    ::stat(entry.path().c_str(), &st);
    // Seconds and nanoseconds are folded into one number: 2 s and 5 ns become 2000000005. Two
    // writes within the same second therefore still differ.
    out[entry.path().string()] = {st.st_ino, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
  }
  return out;
}

// Gives each test a small spec to adjust before it generates, a temporary program folder, and a
// list of the error messages the client posted meanwhile.
class GenSolution : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write(L"VKT.INI", "[FEATURE]\r\nSORT_RESOURCE=0\r\n[LANG]\r\nWCCODE=1\r\n");
    // The client keeps this fixture's address as the callback argument. TearDown has to clear the
    // callback, or a later message would reach a destroyed object.
    Client_setUICallback(&GenSolution::collect, this);
    spec.ids = 60;
    spec.languages = 3;
    spec.projects = 3;
    spec.groups = 3;
    spec.layouts = 2;
    spec.ntPercent = 10;
    spec.missingPercent = 20;
  }
  void TearDown() override { Client_clearUICallback(); }

  fs::path folder(const std::string& name) const { return fs::path(plat::toUtf8(dir.path())) / name; }

  // Static because the client takes a plain function; the fixture comes back through the last
  // argument. Messages of a severity other than 3 are answered with 1 as well but not kept.
  static std::uint32_t collect(std::uint32_t, _VKT_UI_MESSAGE* message, void* self) {
    if (message->severity == 3) static_cast<GenSolution*>(self)->errors.push_back(plat::fromField(message->text, 16384));
    return 1;
  }

  // Declared before the scope, whose initializer reads its path. The folder is thus made first and
  // removed last.
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope{dir.path()};
  // Saves the whole solution unchanged and expects no file written.
  void saveWritesNothing(const fs::path& folder, CXSolutionRoot* root);

  vkt_bench::SolutionSpec spec;
  std::vector<std::wstring> errors;
};

TEST_F(GenSolution, OpensThroughTheClientAndSavesUnchangedWithoutWriting) {
  vkt_bench::GeneratedSolution out;
  std::string error;
  ASSERT_TRUE(vkt_bench::generateSolution(spec, folder("sol"), out, &error)) << error;
  ASSERT_EQ(out.projects.size(), 3u);
  // Common and NT labels are counted separately for each project. Together they must give the 60
  // requested, so none is lost or counted twice when they are spread.
  EXPECT_EQ(out.projects[0].commonIds + out.projects[0].ntIds + out.projects[1].commonIds + out.projects[1].ntIds +
                out.projects[2].commonIds + out.projects[2].ntIds,
            60);

  CXSolution* solution = Solution_create();
  ASSERT_NE(solution, nullptr);
  CXSolutionRoot* root = solution;
  // If the open fails, the last collected error is printed as the reason.
  ASSERT_EQ(Solution_open(root, out.solutionFile.wstring()), VKT_SUCCESS) << (errors.empty() ? L"" : errors.back());
  EXPECT_EQ(errors, std::vector<std::wstring>{});
  std::vector<std::wstring> groups;
  solution->GetChildNameList(groups);
  EXPECT_EQ(groups, (std::vector<std::wstring>{L"system", L"default", L"Group3"}));
  for (const auto& project : out.projects) {
    SCOPED_TRACE(project.name);
    ASSERT_NE(CXSolution::GetProject(project.nodePath.c_str()), nullptr);
    // A node of another type makes the cast null, so the test stops here and not at the child
    // list.
    auto* lang = dynamic_cast<CXCategory*>(CXSolution::GetLangCate((project.nodePath + L"\\lang").c_str()));
    ASSERT_NE(lang, nullptr);
    std::vector<std::wstring> items;
    lang->GetChildNameList(items);
    // Three languages give four items, because the NT item comes in addition and stands first. The
    // comparison covers the order too.
    EXPECT_EQ(items, (std::vector<std::wstring>{L"LANGUAGE_NT", L"ENGLISH", L"CHINESE", L"FRENCH"}));
  }

  // Has to come before the close, since the save command is sent through the open root.
  saveWritesNothing(out.folder, root);
  EXPECT_EQ(Solution_close(&root), VKT_SUCCESS);
}

// Every other kind beside the string tables: each category is in its
// project, the open posts no error and the unchanged save writes nothing.
TEST_F(GenSolution, EveryKindOpensWithoutAnErrorAndSavesUnchangedWithoutWriting) {
  spec.ids = 400;
  spec.allKinds = true;
  vkt_bench::GeneratedSolution out;
  std::string error;
  ASSERT_TRUE(vkt_bench::generateSolution(spec, folder("kinds"), out, &error)) << error;
  // Worked out from the spec alone, so it can be held against what the generator reports having
  // written.
  const vkt_bench::KindCounts counts = vkt_bench::kindCounts(spec);
  EXPECT_EQ(counts.images, 100);
  EXPECT_EQ(counts.settingNodes, 100);

  CXSolution* solution = Solution_create();
  ASSERT_NE(solution, nullptr);
  CXSolutionRoot* root = solution;
  ASSERT_EQ(Solution_open(root, out.solutionFile.wstring()), VKT_SUCCESS) << (errors.empty() ? L"" : errors.back());
  EXPECT_EQ(errors, std::vector<std::wstring>{});
  struct Where {
    const wchar_t* project;
    std::vector<std::wstring> categories;
  };
  // The three projects carry different sets of categories, and the third only has its string
  // table. Names are compared in order, so an extra category fails as well as a missing one.
  for (const Where& where :
       {Where{L"\\Solution\\system\\global", {L"lang", L"plmn", L"setting", L"menu", L"ime", L"handwriting", L"font", L"3rd"}},
        Where{L"\\Solution\\default\\AP01", {L"lang", L"image", L"melody", L"theme", L"vdd"}},
        Where{L"\\Solution\\Group3\\AP02", {L"lang"}}}) {
    SCOPED_TRACE(plat::toUtf8(where.project));
    CXResBase* project = CXSolution::GetProject(where.project);
    ASSERT_NE(project, nullptr);
    std::vector<std::wstring> names;
    project->GetChildNameList(names);
    EXPECT_EQ(names, where.categories);
    for (CXResBase* category : project->GetChildren()) {
      // A category node that exists but loaded nothing would pass the name check above; this one
      // catches it.
      EXPECT_FALSE(category->GetChildren().empty()) << plat::toUtf8(category->GetName());
    }
  }
  // Every kind's records were counted, the media split over the base projects.
  std::map<std::string, int> written(out.kinds.begin(), out.kinds.end());
  EXPECT_EQ(written["image"], counts.images);
  EXPECT_EQ(written["melody"], counts.melodies);
  EXPECT_EQ(written["menu"], counts.menuNodes);
  EXPECT_EQ(written.size(), 11u);

  saveWritesNothing(out.folder, root);
  EXPECT_EQ(Solution_close(&root), VKT_SUCCESS);
}

// Sends the save-all command for the root node and compares the folder before and after. The
// solution must be open and unchanged when this is called.
void GenSolution::saveWritesNothing(const fs::path& folder, CXSolutionRoot* root) {
  const auto before = snapshot(folder);
  _VKT_CMD_REQUEST request{};
  request.command = VKT_SOL_SAVE_ALL;
  plat::copyToField(request.nodePath, 260, L"\\Solution");
  std::vector<std::uint8_t> reply(VKT_REPLY_DEFAULT_SIZE);
  EXPECT_EQ(Client_sendCMD(root, &request, reply.data(), static_cast<std::uint32_t>(reply.size())), VKT_SUCCESS);
  EXPECT_EQ(snapshot(folder), before);
}

// Loads the item files straight into CXLangItem objects without opening the solution, so the
// generator's files are checked against the item's reader and writer alone.
TEST_F(GenSolution, ItemFilesLoadCompleteAndWriteBackByteForByte) {
  vkt_bench::GeneratedSolution out;
  ASSERT_TRUE(vkt_bench::generateSolution(spec, folder("sol"), out));
  const auto& global = out.projects[0];
  const fs::path langFolder = out.folder / "system" / "global_Res" / "lang";
  std::vector<std::wstring> common, nt;
  // The label names are rebuilt with the generator's own padding function. Common and NT labels
  // are numbered from 0 independently of each other.
  for (int i = 0; i < global.commonIds; ++i) common.push_back(plat::fromUtf8("TXT_GLOBAL_" + vkt_bench::detail::pad5(i)));
  for (int i = 0; i < global.ntIds; ++i) nt.push_back(plat::fromUtf8("TXT_NT_GLOBAL_" + vkt_bench::detail::pad5(i)));
  // With no NT labels the NT case below would loop over nothing and pass.
  ASSERT_GT(global.ntIds, 0);

  struct Case {
    const char* name;
    std::int32_t type;
    bool complete;  // the native and the NT item hold every label
  };
  for (const Case& c : {Case{"LANGUAGE_NT", VKT_LANG_TYPE_NT, true}, Case{"ENGLISH", VKT_LANG_TYPE_COMMON, true},
                        Case{"CHINESE", VKT_LANG_TYPE_COMMON, false}}) {
    SCOPED_TRACE(c.name);
    const fs::path file = langFolder / (std::string(c.name) + ".xml");
    // An item is loaded against the label list of its own kind; the NT item shares no labels with
    // the languages.
    const auto& ids = c.type == VKT_LANG_TYPE_NT ? nt : common;
    CXLangItem item((L"\\Solution\\system\\global\\lang\\" + plat::fromUtf8(c.name)).c_str(), nullptr, c.type, false);
    ASSERT_EQ(item.Load(file.wstring(), &ids), VKT_SUCCESS);
    EXPECT_EQ(errors, std::vector<std::wstring>{});
    ASSERT_EQ(item.GetIdList().size(), ids.size());
    std::size_t withText = 0;
    for (const auto& id : ids) {
      std::wstring text, plain;
      ASSERT_TRUE(item.GetLabelAttribute(Side::Base, id, L"string", text));
      // A count of zero marks a label without a translation. Any other text has to decode to at
      // least two characters.
      if (text == L"\\x90\\x00\\x00") continue;
      ++withText;
      ASSERT_EQ(Text_decodeEscaped(text, plain), VKT_SUCCESS);
      EXPECT_GE(plain.size(), 2u) << id;
    }
    // The spec leaves 20 percent of the translations out, which may show in CHINESE but not in the
    // NT or ENGLISH item. CHINESE needs at least one text, or the decoding above would have
    // checked nothing.
    if (c.complete) EXPECT_EQ(withText, ids.size());
    else EXPECT_GT(withText, 0u);

    // The item's own writer gives the generator's bytes back.
    const fs::path copy = out.folder / (std::string(c.name) + "_copy.xml");
    ASSERT_EQ(item._SaveBase(copy.wstring()), VKT_SUCCESS);
    EXPECT_EQ(readFile(copy), readFile(file));
  }
}

// A size whose IDs outgrow the string tables of the projects asked for is
// spread over more projects: every table stays within its label numbers
// (common labels from 256, at most 4,095) and every item's strings within the
// 16-bit offsets of its data, as the model's build checks them.
TEST_F(GenSolution, IdsBeyondATablesLimitsMakeMoreTables) {
  struct Case {
    // Also the name of the output folder, so the two cases do not meet in one folder, which the
    // generator would refuse.
    const char* what;
    int ids, languages;
  };
  // Split evenly over two projects, 8000 IDs give 4000 each, 3920 of them common after 2 percent
  // NT, and a table has room for 3840. The second case stays below that with 3430, so there it is
  // the length of the strings that forces a further project.
  for (const Case& c : {Case{"label numbers", 8000, 1}, Case{"data offsets of the long German strings", 7000, 4}}) {
    SCOPED_TRACE(c.what);
    spec.ids = c.ids;
    spec.languages = c.languages;
    spec.projects = 2;
    spec.groups = 2;
    spec.ntPercent = 2;
    spec.missingPercent = 3;
    vkt_bench::GeneratedSolution out;
    std::string error;
    ASSERT_TRUE(vkt_bench::generateSolution(spec, folder(c.what), out, &error)) << error;
    EXPECT_GT(out.projects.size(), 2u);
    CXSolution* solution = Solution_create();
    ASSERT_NE(solution, nullptr);
    CXSolutionRoot* root = solution;
    ASSERT_EQ(Solution_open(root, out.solutionFile.wstring()), VKT_SUCCESS);
    int ids = 0;
    for (const auto& project : out.projects) {
      SCOPED_TRACE(project.name);
      ids += project.commonIds + project.ntIds;
      // Label numbers 256 to 4095 inclusive make 3840 labels.
      EXPECT_LE(project.commonIds, 4095 - 256 + 1);
      // The lookup takes a node path and no solution, so each round closes its solution before the
      // next one opens.
      auto* lang = CXSolution::GetLangCate((project.nodePath + L"\\lang").c_str());
      ASSERT_NE(lang, nullptr);
      for (CXResBase* child : lang->GetChildren()) {
        auto* item = dynamic_cast<CXLangItem*>(child);
        ASSERT_NE(item, nullptr);
        std::size_t bytes = 0;
        // Only the result matters here; the size itself is not compared.
        EXPECT_EQ(item->_getDataSize(bytes, false), VKT_SUCCESS) << plat::toUtf8(item->GetName());
      }
    }
    // Spreading over more projects must still hand out exactly the number of IDs requested.
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(Solution_close(&root), VKT_SUCCESS);
  }
}

TEST_F(GenSolution, SameSeedSameBytesAndBadRequestsRefused) {
  vkt_bench::GeneratedSolution a, b;
  ASSERT_TRUE(vkt_bench::generateSolution(spec, folder("a"), a));
  ASSERT_TRUE(vkt_bench::generateSolution(spec, folder("b"), b));
  // The totals are compared first, then the contents of three files from different places in the
  // tree.
  EXPECT_EQ(a.files, b.files);
  EXPECT_EQ(a.bytes, b.bytes);
  for (const char* file : {"default/AP01_Res/lang/CHINESE.xml", "Group3/AP02_Res/lang.xml", "bench.xml"})
    EXPECT_EQ(readFile(a.folder / file), readFile(b.folder / file)) << file;

  struct Bad {
    const char* what;
    vkt_bench::SolutionSpec spec;
    std::string folder;
  };
  // Changes a copy, so each bad case differs from the fixture's valid spec in one point.
  auto with = [this](auto change) {
    vkt_bench::SolutionSpec s = spec;
    change(s);
    return s;
  };
  // The first case reuses folder a, filled above, with a valid spec. The others name folder c,
  // which nothing has created; five groups are too many for the spec's three projects.
  const Bad cases[] = {
      {"folder holds files", spec, "a"},
      {"no IDs", with([](auto& s) { s.ids = 0; }), "c"},
      {"more languages than known", with([](auto& s) { s.languages = 1000; }), "c"},
      {"a group without project", with([](auto& s) { s.groups = 5; }), "c"},
      {"name with a separator", with([](auto& s) { s.name = "../x"; }), "c"},
  };
  for (const Bad& bad : cases) {
    vkt_bench::GeneratedSolution out;
    std::string error;
    EXPECT_FALSE(vkt_bench::generateSolution(bad.spec, folder(bad.folder), out, &error)) << bad.what;
    EXPECT_FALSE(error.empty()) << bad.what;
  }
  // A refused spec must be turned down before the output folder is made.
  EXPECT_FALSE(fs::exists(folder("c")));
}

}  // namespace
