// The example solution examples/demo builds its string tables: the global
// project's build command with the solution's enabled language pack writes
// the label header, the language table source, the item .cus files and the
// String Table file under the names the system gives them, and a second
// build changes none of them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "libcommon/client_state.h"
#include "libcommon/langcode.h"
#include "model/core/vkt_records.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kProjectBuildAll = 0x03000003;

class DemoBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path root = plat::toUtf8(dir.path());
    vkt_test::copyExampleSolution(root / "demo");
    vkt_test::copyProgramFiles(root);
    LangCode_load();
    Client_setUICallback(&DemoBuild::Callback, this);
  }
  void TearDown() override {
    Client_clearUICallback();
    solution.reset();
    LangCode_clear();
  }
  static std::uint32_t Callback(std::uint32_t, _VKT_UI_MESSAGE* message, void* context) {
    static_cast<DemoBuild*>(context)->lines.push_back(plat::fromField(message->text, 16384));
    return 1;
  }
  VKT_RESULT Build() {
    auto request = std::make_unique<_VKT_CMD_REQUEST>();
    std::memset(request.get(), 0, sizeof(*request));
    request->command = kProjectBuildAll;
    plat::copyToField(request->nodePath, 260, L"\\Solution\\system\\global");
    auto context = std::make_unique<_VKT_BUILD_CONTEXT>();
    std::memset(context.get(), 0, sizeof(*context));
    context->buildFlag = 1;
    context->link = 1;
    plat::copyToField(context->languageCusName, 512, L"LANGUAGE.CUS");
    std::memcpy(request->args, context.get(), sizeof(*context));
    return project->ExcueteCMD(request.get(), nullptr, 0);
  }
  std::wstring Log() const {
    std::wstring text;
    for (const auto& line : lines) text += line;
    return text;
  }

  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope{dir.path()};
  std::unique_ptr<CXSolution> solution;
  CXProject* project = nullptr;
  std::vector<std::wstring> lines;
};

TEST_F(DemoBuild, GlobalProjectBuildsItsStringTables) {
  solution = std::make_unique<CXSolution>();
  ASSERT_EQ(solution->Open(dir.file(L"demo/demo.xml")), VKT_SUCCESS);
  project = dynamic_cast<CXProject*>(CXSolution::GetProject(L"\\Solution\\system\\global"));
  ASSERT_NE(project, nullptr);

  ASSERT_EQ(Build(), VKT_SUCCESS) << plat::toUtf8(Log());
  const CXProject::OutputFolders folders = project->GetOutputFolders();
  const std::wstring cus = folders.projectCusFolder;
  const std::wstring data = folders.dataFolder;
  EXPECT_EQ(data, dir.file(L"demo/system/global/out_data"));
  for (const std::wstring& file :
       {cus + L"/global_textlabel.h", cus + L"/global_all_lang_data.c", cus + L"/LANGUAGE_NT.cus",
        cus + L"/ENGLISH.cus", cus + L"/CHINESE.cus", cus + L"/LANGUAGE.CUS", cus + L"/LP_DEFAULT.CUS",
        data + L"/global_textlabel.h", data + L"/global_all_lang_data.c"})
    EXPECT_TRUE(plat::isRegularFile(file)) << plat::toUtf8(file);

  std::string header;
  ASSERT_TRUE(plat::readFile(data + L"/global_textlabel.h", header));
  EXPECT_NE(header.find("\tTXT_NT_VERSION=(AP_ID_GLOBAL << 16) + (FORMAT_LANGUAGE << 12) + 1, "
                        "/* Version text shown untranslated */ \r\n"),
            std::string::npos)
      << header;
  EXPECT_NE(header.find("\tTXT_OK=(AP_ID_GLOBAL << 16) + (FORMAT_LANGUAGE << 12) + 257, /* Softkey OK */ \r\n"),
            std::string::npos);
  EXPECT_NE(header.find("#define GLOBAL_TEXT_LABEL_NUM 6\r\n"), std::string::npos) << header;
  std::string source;
  ASSERT_TRUE(plat::readFile(data + L"/global_all_lang_data.c", source));
  EXPECT_NE(source.find("2, \r\nZEL_LANG_ENGLISH, 1, \r\nZEL_LANG_CHINESE, 2, "), std::string::npos) << source;
  EXPECT_EQ(project->GetTextID(L"TXT_HELLO"), (project->GetTextID(L"TXT_OK") - 1));

  // A second build with no change leaves the header as it was.
  const auto time = fs::last_write_time(plat::toUtf8(cus + L"/global_textlabel.h"));
  ASSERT_EQ(Build(), VKT_SUCCESS) << plat::toUtf8(Log());
  EXPECT_EQ(fs::last_write_time(plat::toUtf8(cus + L"/global_textlabel.h")), time);
}

}  // namespace
