// Every build step of the example that runs an outside program (the font
// converters, the view-definition parser and the studio converter, the
// settings packer and converter) with that program missing from the
// program folder, the others there as the tests' stand-ins: the step says
// in one line which program is missing and the folder it was looked for
// in, beside its own failure line, and the build fails.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_calls_font.h"
#include "client/client_calls_solution.h"
#include "client/client_solution.h"
#include "model/core/xresbase.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/build_context.h"
#include "support/example_solution.h"
#include "support/temp_dir.h"
#include "support/ui_messages.h"

namespace {

namespace fs = std::filesystem;

constexpr const wchar_t* kGlobalProject = L"\\Solution\\system\\global";

class OutsidePrograms : public vkt_test::ExampleCopyTest {
 protected:
  // The stand-ins of the outside programs, each where the build looks for it.
  void installStandIns() {
    const fs::path program = plat::toUtf8(dir.path());
    vkt_test::copyViewDefinitionTools(program);
    fs::create_directories(program / "PAVOStudio");
    for (const auto& [tool, name] : std::vector<std::pair<std::string, std::string>>{
             {"yarrick", "Yarrick"}, {"ulvane", "Ulvane"}, {"wendrak", "PAVOStudio/Wendrak"},
             {"trovik", "trovik"}, {"dalvex", "Dalvex"}}) {
      fs::copy_file(plat::toUtf8(vkt_test::toolsDir()) + "/" + tool + ".sh", program / name,
                    fs::copy_options::overwrite_existing);
    }
    for (const char* name : {"Yarrick", "Ulvane", "Quornel", "PAVOStudio/Wendrak", "trovik", "Dalvex"})
      ::chmod((program / name).c_str(), 0755);
  }
  // A new font of the global project made from `source` (as the font
  // category's New command makes it), then the global project built.
  VKT_RESULT newFontAndBuild(CXSolutionRoot* solution, const std::wstring& source) {
    _VKT_FONT_NEWITEM item{};
    plat::copyToField(item.name, 260, L"TOUR");
    plat::copyToField(item.id, 256, L"ID TOUR");
    plat::copyToField(item.source, 256, dir.write(source, "font"));
    EXPECT_TRUE(FontCate_NewItem(solution, std::wstring(kGlobalProject) + L"\\font", item));
    return Project_BuildAll(solution, vkt_test::buildContext(kGlobalProject));
  }
  // The view-definition record of the global project let in (and in
  // studio mode its source converted first), then the project built.
  VKT_RESULT viewDefinitionBuild(CXSolutionRoot* solution, bool studio) {
    if (studio) CXResBase::WriteIniValue(nullptr, L"PAVOSTUDIO", L"ENABLE_PAVOSTUIDO_BUILD", L"1");
    dir.write(L"demo/system/global/demo_options.rte", "\"VKT_DEMO_VDF_PARSER\"\r\n");
    return Project_BuildAll(solution, vkt_test::buildContext(kGlobalProject));
  }
  // The example's settings item given a range, then the settings package built.
  VKT_RESULT settingsPackage(CXSolutionRoot* solution, bool converter) {
    if (converter) CXResBase::WriteIniValue(nullptr, L"CUS_EXTENDED_HEADER", L"CUS_CONVERTER", L"1");
    return Project_buildWPB(solution, vkt_test::buildContext(kGlobalProject));
  }
};

TEST_F(OutsidePrograms, AStepWhoseProgramIsMissingNamesItAndTheFolderLookedIn) {
  struct Step {
    const char* what;
    std::wstring program, folder;  // the missing program and where it lies below the program folder
    std::function<VKT_RESULT(CXSolutionRoot*)> run;
    std::wstring own;  // a part of the step's own failure line
  };
  const std::vector<Step> steps = {
      {"a new font from a BDF file", L"Yarrick", L"",
       [&](CXSolutionRoot* solution) { return newFontAndBuild(solution, L"in/tour.bdf"); },
       L"[Font]: [TOUR] Generate QAD fail!"},
      {"a new font from a bitmap", L"Ulvane", L"",
       [&](CXSolutionRoot* solution) { return newFontAndBuild(solution, L"in/tour.bmp"); },
       L"[Font]: [TOUR] Generate QAD fail!"},
      {"the view definition's parser", L"Quornel", L"",
       [&](CXSolutionRoot* solution) { return viewDefinitionBuild(solution, false); }, L"Quornel parse fail!"},
      {"the studio project's converter", L"Wendrak", L"/PAVOStudio",
       [&](CXSolutionRoot* solution) { return viewDefinitionBuild(solution, true); },
       L"Generate VDF file failed"},
      {"the settings packer", L"trovik", L"",
       [&](CXSolutionRoot* solution) { return settingsPackage(solution, false); }, L"/demo.wpb"},
      {"the settings converter", L"Dalvex", L"",
       [&](CXSolutionRoot* solution) { return settingsPackage(solution, true); }, L": Dalvex.exe fail!"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    freshCopy();
    vkt_test::copyProgramFiles(plat::toUtf8(dir.path()));
    installStandIns();
    ASSERT_TRUE(plat::removeFile(dir.file(step.folder.empty() ? step.program : step.folder.substr(1) + L"/" +
                                                                                    step.program)));
    std::string setting;
    ASSERT_TRUE(plat::readFile(at(L"system/global_Res/setting/demo.xml"), setting));
    setting.replace(setting.find("\t<range_list>\r\n"), 15,
                    "\t<range_list>\r\n\t\t<range start=\"0x20\" end=\"0x30\"/>\r\n");
    ASSERT_TRUE(plat::writeFileAtomic(at(L"system/global_Res/setting/demo.xml"), setting));

    VKT_RESULT answer = VKT_SUCCESS;
    CXSolutionRoot* solution = open(answer);
    ASSERT_NE(solution, nullptr) << std::hex << answer;
    vkt_test::UiMessages messages;
    EXPECT_NE(step.run(solution), VKT_SUCCESS);
    Solution_close(&solution);
    EXPECT_TRUE(messages.Has(L"[Error]: The outside program " + step.program + L" is not in " + dir.path() +
                             step.folder + L".\r\n"))
        << plat::toUtf8(messages.lines.empty() ? L"" : messages.lines.back());
    EXPECT_TRUE(messages.Has(step.own)) << plat::toUtf8(step.own);
  }
}

}  // namespace
