// The example solution examples/demo builds its string tables: the global
// project's build command with the solution's enabled language pack writes
// the label header, the language table source, the item .cus files and the
// String Table file under the names the system gives them, and a second
// build changes none of them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "libcommon/client_state.h"
#include "client/client_calls_lang.h"
#include "libcommon/langcode.h"
#include "model/lang/xlangcate.h"
#include "model/lang/xlangcate_csv.h"
#include "model/core/vkt_records.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Works on a temporary copy of the example solution and drives it through the calls the program
// itself uses: a project build command, the length report and the CSV import. The tests open the
// solution and look up the project, which has to happen before Build() is called. Messages arrive
// through the UI callback and are gathered in lines, while build errors are kept in a separate
// static text, so a refusal may have to be looked for in both. The last test rewrites the category
// file and opens the solution again for each of its cases.
constexpr std::uint32_t kProjectBuildAll = 0x03000003;

// project only borrows a node of the opened solution. It must be looked up again after each open
// and not used once solution has been reset.
class DemoBuild : public ::testing::Test {
 protected:
  // The files are copied before the language codes are loaded and before a test opens the
  // solution. The members already exist at this point, so dir and scope are ready to use.
  void SetUp() override {
    const fs::path root = plat::toUtf8(dir.path());
    vkt_test::copyExampleSolution(root / "demo");
    vkt_test::copyProgramFiles(root);
    LangCode_load();
    Client_setUICallback(&DemoBuild::Callback, this);
  }
  // The callback goes first because it holds a raw pointer to this fixture. The solution is then
  // closed while the language codes are still loaded.
  void TearDown() override {
    Client_clearUICallback();
    solution.reset();
    LangCode_clear();
  }
  // The context is the fixture passed at registration. The answer 1 lets the work go on, so a
  // build is not cancelled by its own messages.
  static std::uint32_t Callback(std::uint32_t, _VKT_UI_MESSAGE* message, void* context) {
    static_cast<DemoBuild*>(context)->lines.push_back(plat::fromField(message->text, 16384));
    return 1;
  }
  VKT_RESULT Build() {
    auto request = std::make_unique<_VKT_CMD_REQUEST>();
    // Both structures are zeroed before use, so the fields not named here reach the command as
    // zero.
    std::memset(request.get(), 0, sizeof(*request));
    request->command = kProjectBuildAll;
    plat::copyToField(request->nodePath, 260, L"\\Solution\\system\\global");
    auto context = std::make_unique<_VKT_BUILD_CONTEXT>();
    std::memset(context.get(), 0, sizeof(*context));
    context->buildFlag = 1;
    context->link = 1;
    plat::copyToField(context->languageCusName, 512, L"LANGUAGE.CUS");
    plat::copyToField(context->plmnCusName, 512, L"PLMN.CUS");
    // The context travels as raw bytes inside the request. It must therefore be filled in
    // completely before this copy; later changes to it would not reach the command.
    std::memcpy(request->args, context.get(), sizeof(*context));
    return project->ExcueteCMD(request.get(), nullptr, 0);
  }
  std::wstring Log() const {
    std::wstring text;
    for (const auto& line : lines) text += line;
    return text;
  }

  // The order of these members matters. scope is initialised from dir, and destruction runs in
  // reverse, so the folder outlives both the scope and the solution opened from it.
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope{dir.path()};
  std::unique_ptr<CXSolution> solution;
  CXProject* project = nullptr;
  std::vector<std::wstring> lines;
};

TEST_F(DemoBuild, GlobalProjectBuildsItsStringTables) {
  solution = std::make_unique<CXSolution>();
  ASSERT_EQ(solution->Open(dir.file(L"demo/demo.xml")), VKT_SUCCESS);
  // The lookup returns a general node, so the cast also checks that the path leads to a project. A
  // null result ends the test before the pointer is used.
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
  // The untranslated label gets number 1 although its group starts at 0, while the common labels
  // begin at their start value itself: 256 for the first and 257 for TXT_LIL_N_OK.
  EXPECT_NE(header.find("\tTXT_LIL_N_NT_VERSION=(AP_ID_GLOBAL << 16) + (FORMAT_LANGUAGE << 12) + 1, "
                        "/* Version text shown untranslated */ \r\n"),
            std::string::npos)
      << header;
  EXPECT_NE(header.find("\tTXT_LIL_N_OK=(AP_ID_GLOBAL << 16) + (FORMAT_LANGUAGE << 12) + 257, /* Softkey OK */ \r\n"),
            std::string::npos);
  EXPECT_NE(header.find("#define GLOBAL_TEXT_LABEL_NUM 6\r\n"), std::string::npos) << header;
  std::string source;
  ASSERT_TRUE(plat::readFile(data + L"/global_all_lang_data.c", source));
  EXPECT_NE(source.find("2, \r\nZEL_LANG_ENGLISH, 1, \r\nZEL_LANG_CHINESE, 2, "), std::string::npos) << source;
  // The project hands out label ids in the same sequence as the header, so two neighbouring common
  // labels differ by exactly one.
  EXPECT_EQ(project->GetTextID(L"TXT_LIL_N_HELLO"), (project->GetTextID(L"TXT_LIL_N_OK") - 1));

  // A second build with no change leaves the header as it was.
  const auto time = fs::last_write_time(plat::toUtf8(cus + L"/global_textlabel.h"));
  ASSERT_EQ(Build(), VKT_SUCCESS) << plat::toUtf8(Log());
  // An unchanged file time shows that the header was not written again, which a comparison of its
  // content could not tell.
  EXPECT_EQ(fs::last_write_time(plat::toUtf8(cus + L"/global_textlabel.h")), time);
}

// The length check writes one page per table of the example, each named
// after its language, the untranslated table (which has no language code)
// after itself.
TEST_F(DemoBuild, LengthCheckNamesEveryTablesPage) {
  solution = std::make_unique<CXSolution>();
  ASSERT_EQ(solution->Open(dir.file(L"demo/demo.xml")), VKT_SUCCESS);
  project = dynamic_cast<CXProject*>(CXSolution::GetProject(L"\\Solution\\system\\global"));
  ASSERT_NE(project, nullptr);
  auto* cate = dynamic_cast<CXLangCate*>(project->GetCategory(VKT_CATE_LANG));
  ASSERT_NE(cate, nullptr);
  std::wstring file;
  // The call fills in the path of the report file. The folder is cut from it at the last slash,
  // and the pages of the tables are expected beside it.
  cate->GenReportVerifyStringLength(file);
  const std::wstring folder = file.substr(0, file.rfind(L'/'));
  for (const wchar_t* name : {L"LANGUAGE_NT", L"ENGLISH", L"CHINESE"})
    EXPECT_TRUE(plat::isRegularFile(folder + L"/" + name + L"_verifystringlength.html")) << plat::toUtf8(name);
  // A page with nothing before the underscore would mean that a table's empty language code had
  // been used as its name.
  EXPECT_FALSE(plat::exists(folder + L"/_verifystringlength.html"));
}

// Input the string table cannot take as it stands: a CSV header that names
// no language, a string too long to hold, and label starts that are no
// number, out of range or that give two labels one number. None crashes or
// cuts; each says what it refused.
TEST_F(DemoBuild, CsvHeadersAndLabelStartsThatCannotBeTakenAreRefusedWithAReason) {
  const std::wstring langFile = dir.file(L"demo/system/global_Res/lang.xml");
  std::string original;
  // The untouched text stays in memory as the source for the variants below and is written back at
  // the end.
  ASSERT_TRUE(plat::readFile(langFile, original));
  // Makes a copy of the category file with other start values. The lengths 19 and 25 are those of
  // the searched texts and must change with them. If the example file no longer holds these exact
  // texts, find returns npos and replace throws.
  auto withStarts = [&](const std::string& nt, const std::string& common) {
    std::string text = original;
    text.replace(text.find("type=\"nt\" start=\"0\""), 19, "type=\"nt\" start=\"" + nt + "\"");
    text.replace(text.find("type=\"common\" start=\"256\""), 25, "type=\"common\" start=\"" + common + "\"");
    return text;
  };
  const std::wstring englishPath = L"\\Solution\\system\\global\\lang\\ENGLISH";
  // One row describes either an import or a build, depending on whether csv is empty. An empty
  // message in an import row means that only the answer and the unchanged string are checked.
  struct Case {
    const char* name;
    std::string lang;         // the category file to open
    std::wstring csv;         // empty: build the project instead of importing
    VKT_RESULT answer;
    std::wstring message;     // part of a posted line or of the build error
  };
  const std::wstring longCell(70000, L'x');
  // The untranslated label gets its start plus one; TXT_LIL_N_HELLO gets the common start and
  // TXT_LIL_N_OK the number after it. So 255 gives 256, which meets the common start 256, and -7
  // gives -6. The start abc behaves like 0, so TXT_LIL_N_OK gets 1 and meets the untranslated
  // label. The largest start is already refused at the first common label. Rows the import cannot
  // read are posted as failed while the call still answers success; the oversized string makes it
  // fail.
  const std::vector<Case> cases = {
      {"header of two fields", original, L"Theme,AP\r\nsystem,global\r\nsystem,global,TXT_LIL_N_OK,x", VKT_SUCCESS,
       L"[Fail] Error record format:[system,global,TXT_LIL_N_OK,x]"},
      {"header of three fields", original, L"Theme,AP,ID\r\nsystem,global,TXT_LIL_N_OK", VKT_SUCCESS, L""},
      {"header of one field", original, L"Theme\r\nsystem,global,TXT_LIL_N_OK,x", VKT_SUCCESS,
       L"[Fail] Error record format:"},
      {"string longer than a string holds", original, L"Theme,AP,ID,ENGLISH\r\nsystem,global,TXT_LIL_N_OK," + longCell,
       VKT_ERR_UNSUCCESSFUL, L"[Fail] [ENGLISH]: [TXT_LIL_N_OK] The string has 70000 characters"},
      {"start that is no number", withStarts("0", "abc"), L"", VKT_ERR_UNSUCCESSFUL,
       L"Labels TXT_LIL_N_NT_VERSION and TXT_LIL_N_OK both get the number 1"},
      {"starts whose numbers meet", withStarts("255", "256"), L"", VKT_ERR_UNSUCCESSFUL,
       L"Labels TXT_LIL_N_NT_VERSION and TXT_LIL_N_HELLO both get the number 256"},
      {"largest start", withStarts("0", "9223372036854775807"), L"", VKT_ERR_UNSUCCESSFUL,
       L"Label TXT_LIL_N_HELLO gets the number 9223372036854775807, outside 0 to 4095"},
      {"negative start", withStarts("-7", "256"), L"", VKT_ERR_UNSUCCESSFUL, L"Label TXT_LIL_N_NT_VERSION gets the number -6,"},
      {"start past the last number", withStarts("0", "4095"), L"", VKT_ERR_UNSUCCESSFUL,
       L"Label TXT_LIL_N_OK gets the number 4096,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lines.clear();
    // The error text is static and would otherwise still hold the reason from the case before.
    CXResBase::SetBuildErrorText(nullptr);
    // The variant must be on disk before the solution is opened, since opening is what reads it.
    ASSERT_TRUE(plat::writeFileAtomic(langFile, c.lang));
    solution = std::make_unique<CXSolution>();
    ASSERT_EQ(solution->Open(dir.file(L"demo/demo.xml")), VKT_SUCCESS) << plat::toUtf8(Log());
    project = dynamic_cast<CXProject*>(CXSolution::GetProject(L"\\Solution\\system\\global"));
    ASSERT_NE(project, nullptr);
    std::wstring before, beforeDelta;
    // The English text is read before the input is tried, so the end of the case can show that a
    // refusal changed nothing.
    ASSERT_EQ(LangItem_getStringByID(solution.get(), englishPath, L"TXT_LIL_N_OK", before, beforeDelta), VKT_SUCCESS);
    if (c.csv.empty()) {
      if (c.lang.find("abc") != std::string::npos) {
        // This message is looked for before the build starts, because it is posted while the
        // solution opens.
        EXPECT_NE(Log().find(L"The start \"abc\" of the common labels is not a number"), std::wstring::npos);
      }
      EXPECT_EQ(Build(), c.answer);
      std::wstring error;
      CXResBase::GetBuildErrorText(error);
      // The reason may arrive as a posted line or as the build error, so both are searched as one
      // text.
      EXPECT_NE((Log() + error).find(c.message), std::wstring::npos) << plat::toUtf8(Log() + error);
    } else {
      // The two bytes in front are the UTF-16 little-endian byte order mark. They are followed by
      // the text in that same encoding.
      const std::wstring csv = dir.write(L"import.csv", std::string("\xFF\xFE", 2) + plat::toUtf16LEBytes(c.csv));
      // The file is loaded into the shared line list before the import call. The list is cleared
      // afterwards, so the next case does not start with these rows.
      ASSERT_TRUE(LoadImportCSVFile(csv));
      EXPECT_EQ(LangCate_importCSV(solution.get(), L"\\Solution\\system\\global\\lang", csv), c.answer);
      if (!c.message.empty()) {
        EXPECT_NE(Log().find(c.message), std::wstring::npos) << plat::toUtf8(Log());
      }
      g_ImportCSVLines.clear();
    }
    std::wstring after, afterDelta;
    ASSERT_EQ(LangItem_getStringByID(solution.get(), englishPath, L"TXT_LIL_N_OK", after, afterDelta), VKT_SUCCESS);
    // Whether the input was refused as a whole or row by row, the stored string must be the one
    // read before.
    EXPECT_EQ(after, before);
    // Closed here so that the next case rewrites the category file and opens its own solution with
    // no earlier one still alive. The project pointer is invalid from this point until it is
    // looked up again.
    solution.reset();
  }
  ASSERT_TRUE(plat::writeFileAtomic(langFile, original));
}

}  // namespace
