// Every export of the example gives a project that opens and builds: each
// export runs through its command on a copy of the example, the project it
// wrote is placed in a fresh copy of the example where a solution finds it,
// and that solution opens without an error line and builds the project.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_build_context.h"
#include "client/client_calls_solution.h"
#include "client/client_solution.h"
#include "libcommon/langcode.h"
#include "model/core/vkt_command_words.h"
#include "model/core/xresbase.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/requests.h"
#include "support/temp_dir.h"
#include "support/ui_messages.h"

namespace {

namespace fs = std::filesystem;

std::string reopenRead(const std::wstring& file) {
  std::string bytes;
  plat::readFile(file, bytes);
  return bytes;
}

void reopenWrite(const std::wstring& file, const std::string& bytes) {
  plat::createDirectories(fs::path(plat::toUtf8(file)).parent_path().wstring());
  ASSERT_TRUE(plat::writeFileAtomic(file, bytes));
}

// Copies a folder's contents into `to` (made when missing).
void copyFolder(const std::wstring& from, const std::wstring& to) {
  ASSERT_TRUE(plat::isDirectory(from)) << plat::toUtf8(from);
  fs::create_directories(plat::toUtf8(to));
  fs::copy(plat::toUtf8(from), plat::toUtf8(to), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void insertAfter(const std::wstring& file, const std::string& anchor, const std::string& text) {
  std::string bytes = reopenRead(file);
  const std::size_t at = bytes.find(anchor);
  ASSERT_NE(at, std::string::npos) << anchor;
  bytes.insert(at + anchor.size(), text);
  reopenWrite(file, bytes);
}

// The error lines (severity 3) among the messages.
std::vector<std::wstring> errorLines(const vkt_test::UiMessages& messages) {
  std::vector<std::wstring> lines;
  for (const auto& entry : messages.entries)
    if (entry.severity == VKT_SEVERITY_ERROR) lines.push_back(entry.text);
  return lines;
}

std::string joined(const std::vector<std::wstring>& lines) {
  std::string text;
  for (const std::wstring& line : lines) text += plat::toUtf8(line) + "\n";
  return text;
}

// The program folder <tmp>/tools/VKT: the shipped files, the font
// encrypter's stand-in and the translation tool.
class ExportReopen : public ::testing::Test {
 protected:
  void SetUp() override {
    program = dir.path() + L"/tools/VKT";
    vkt_test::copyProgramFiles(plat::toUtf8(program));
    scope = std::make_unique<vkt_test::ProgramDirScope>(program);
    LangCode_load();
    const fs::path encrypter = plat::toUtf8(program + L"/vkt_ef");
    fs::copy_file(plat::toUtf8(vkt_test::toolsDir() + L"/vkt_ef.sh"), encrypter);
    ::chmod(encrypter.c_str(), 0755);
    for (const wchar_t* tool : {L"Tolvaran.exe", L"VKTClient.exe"}) reopenWrite(program + L"/" + tool, "tool");
  }
  void TearDown() override {
    scope.reset();
    LangCode_load();
  }

  // A copy of the example in <tmp>/<name>/demo.
  std::wstring freshExample(const std::wstring& name) const {
    const std::wstring folder = dir.path() + L"/" + name + L"/demo";
    fs::create_directories(plat::toUtf8(dir.path() + L"/" + name));
    vkt_test::copyExampleSolution(plat::toUtf8(folder));
    return folder;
  }
  // The project's build, or the build of one of its categories.
  static VKT_RESULT build(CXSolutionRoot* solution, const std::wstring& project, std::uint32_t category = 0) {
    _VKT_BUILD_CONTEXT context;
    Client_fillBuildContext(context, project);
    return category ? Project_buildCategory(Solution_rootNode(solution), category, context)
                    : Project_BuildAll(Solution_rootNode(solution), context);
  }
  // A customer group over "default" whose folder is <folder>: its projects
  // lie in <folder>/<project>, beside the projects of that folder.
  static void addCustomerGroup(const std::wstring& demo, const std::wstring& folder, const std::string& name,
                               const std::string& project) {
    std::string group = reopenRead(demo + L"/Gold/Gold.xml");
    const std::string ap = "<ap name=\"Common\">.\\Common</ap>";
    group.replace(group.find(ap), ap.size(), "<ap name=\"" + project + "\">.\\" + project + "</ap>");
    reopenWrite(demo + L"/" + folder + L"/" + plat::fromUtf8(name) + L".xml", group);
    insertAfter(demo + L"/demo.xml", "<res_group name=\"Gold\">.\\Gold</res_group>\r\n",
                "\t\t\t<res_group name=\"" + name + "\">.\\" + plat::toUtf8(folder) + "</res_group>\r\n");
  }

  vkt_test::TempDir dir;
  std::wstring program;
  std::unique_ptr<vkt_test::ProgramDirScope> scope;
};

// The exports the issue found unopenable: the delta export wrote customize
// category files without the item files they name ("Invalid document type!
// Fail to load customize item file ..."), the base and TW3 exports named the
// project's setting file without carrying it ("Load project setting file
// ... fail."), and the translation version named the DRU font item without
// writing it. Each export answered success.
TEST_F(ExportReopen, EveryExportOfTheExampleOpensInAFreshSolutionWithoutAnErrorLineAndBuilds) {
  struct Case {
    const char* name;
    // Runs the export on the open example in `source`; `fresh` is the
    // fresh solution's folder.
    std::function<VKT_RESULT(CXResBase* root, const std::wstring& source, const std::wstring& fresh)> run;
    // Places what the export wrote into the fresh solution.
    std::function<void(const std::wstring& source, const std::wstring& fresh)> place;
    std::wstring project;             // built in the fresh solution
    std::uint32_t category;           // only this category of it is built; 0: the whole project
    std::vector<std::wstring> files;  // written by the export, relative to the fresh solution
  };
  const std::wstring out = dir.path() + L"/out";
  auto replaceGlobal = [](const std::wstring& fresh, const std::wstring& project, const std::wstring& resources) {
    plat::removeTree(fresh + L"/system/global");
    plat::removeTree(fresh + L"/system/global_Res");
    copyFolder(project, fresh + L"/system/global");
    copyFolder(resources, fresh + L"/system/global_Res");
  };
  const std::vector<Case> cases = {
      {"base export of the global project",
       [](CXResBase* root, const std::wstring&, const std::wstring& fresh) {
         // It takes the global project's place.
         plat::removeTree(fresh + L"/system/global");
         plat::removeTree(fresh + L"/system/global_Res");
         return Project_exportBaseProject(root, fresh + L"/system/global");
       },
       [](const std::wstring&, const std::wstring&) {},
       L"\\Solution\\system\\global", 0,
       {L"system/global/global_setting.ini", L"system/global/demo_options.rte"}},
      {"delta export of Gold\\Common",
       [](CXResBase* root, const std::wstring&, const std::wstring&) {
         auto request = vkt_test::makeRequest(VKT_PRJ_EXPORT_DELTA, L"\\Solution\\Gold\\Common");
         vkt_test::setArgText(*request, L"Silver");
         std::vector<std::uint8_t> reply(65536);
         return root->ExcueteCMD(request.get(), reply.data(), reply.size());
       },
       [](const std::wstring& source, const std::wstring& fresh) {
         // The new project lies beside its base project, in a customer group
         // whose folder is the base group's. The export carries no
         // resources: a project finds them by its own folder and name
         // (<group>/<name>_Res, the theme sources below its folder), so the
         // fresh solution gives it those of its base project and of the
         // customer project it was exported from, where they stay.
         copyFolder(source + L"/default/Silver", fresh + L"/default/Silver");
         copyFolder(source + L"/default/Common/rs", fresh + L"/default/Silver/rs");
         copyFolder(source + L"/default/Common_Res", fresh + L"/default/Silver_Res");
         copyFolder(source + L"/Gold/Common_Res", fresh + L"/Plat/Silver_Res");
         addCustomerGroup(fresh, L"default", "Plat", "Silver");
       },
       L"\\Solution\\Plat\\Silver", 0,
       {L"default/Silver/project/image/image_list.xml", L"default/Silver/project/melody/melody_list.xml",
        L"default/Silver/project/theme/rs_list.xml"}},
      {"TW3 export of the global project",
       [&](CXResBase* root, const std::wstring&, const std::wstring&) {
         // It takes the built .cus files along.
         _VKT_BUILD_CONTEXT context;
         Client_fillBuildContext(context, L"\\Solution\\system\\global");
         if (!VKT_SUCCEEDED(Project_BuildAll(root, context))) return VKT_ERR_UNSUCCESSFUL;
         return Project_exportTW3Project(root, out + L"/Pack1", L"0");
       },
       [&](const std::wstring&, const std::wstring& fresh) {
         // The TW3 base project takes the global project's place.
         replaceGlobal(fresh, out + L"/Pack1_TW3Base", out + L"/Pack1_TW3Base_Res");
       },
       L"\\Solution\\system\\global", 0,
       {L"system/global/global_setting.ini", L"system/global/demo_options.rte"}},
      {"translation version of the global project",
       [](CXResBase* root, const std::wstring&, const std::wstring&) {
         return Project_exportTranlationVersion(root, L"CHINESE");
       },
       [&](const std::wstring&, const std::wstring& fresh) {
         replaceGlobal(fresh, program + L"/Translation/CHINESE/global", program + L"/Translation/CHINESE/global_Res");
       },
       // It carries its font encrypted only, the form the translation tool
       // reads, which the studio's font build does not: its string tables are
       // what it is built for.
       L"\\Solution\\system\\global", VKT_CATE_LANG,
       {L"system/global/project/lang/LANGUAGE_NT.xml", L"system/global/project/drufont/DRU_00.xml", L"system/global_Res/drufont/dru_demo.c"}},
  };
  int copies = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++copies;
    const std::wstring source = freshExample(L"source" + std::to_wstring(copies));
    const std::wstring fresh = freshExample(L"fresh" + std::to_wstring(copies));
    {
      // One solution is open at a time: the model's global lookups are the
      // open solution's.
      vkt_test::UiMessages messages;
      CXSolutionRoot* root = Solution_create();
      ASSERT_EQ(Solution_open(root, source + L"/demo.xml"), VKT_SUCCESS);
      const VKT_RESULT exported = c.run(Solution_rootNode(root), source, fresh);
      Solution_close(&root);
      ASSERT_EQ(exported, VKT_SUCCESS) << joined(messages.lines);
    }
    c.place(source, fresh);
    for (const std::wstring& file : c.files) EXPECT_TRUE(plat::isRegularFile(fresh + L"/" + file)) << plat::toUtf8(file);

    vkt_test::UiMessages messages;
    CXSolutionRoot* reopened = Solution_create();
    ASSERT_EQ(Solution_open(reopened, fresh + L"/demo.xml"), VKT_SUCCESS) << joined(messages.lines);
    EXPECT_EQ(joined(errorLines(messages)), "");
    EXPECT_NE(Solution_rootNode(reopened)->FindNode(c.project), nullptr);
    messages.lines.clear();
    messages.entries.clear();
    EXPECT_TRUE(VKT_SUCCEEDED(build(reopened, c.project, c.category))) << joined(messages.lines);
    EXPECT_EQ(joined(errorLines(messages)), "");
    Solution_close(&reopened);
  }
}

}  // namespace
