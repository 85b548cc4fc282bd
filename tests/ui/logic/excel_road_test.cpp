// The translation exchange on a copy of the example with the real workbook
// converters in the program folder: the studio's Export Excel writes a
// workbook, one translation changed in it comes back through Import Excel as
// exactly that string, an unchanged workbook changes no file, a file that
// is not a workbook fails the import with the converter's reason, and an
// export the converter refuses keeps the workbook it would have replaced.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "client/client.h"
#include "excel/workbook_exchange.h"
#include "libcommon/comm_paths.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"
#include "ui/logic/report_workers.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/workers.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

struct Pane : vkt::ui::IMessageTarget {
  std::wstring text;
  void postClear() override {}
  void postAppend(const std::wstring& t, bool) override { text += t; }
};

Files snapshot(const fs::path& root) {
  Files files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::string bytes;
    plat::readFile(plat::fromUtf8(e.path().string()), bytes);
    files[fs::relative(e.path(), root).string()] = bytes;
  }
  return files;
}

std::vector<std::string> changed(const Files& before, const Files& after) {
  std::vector<std::string> out;
  for (const auto& [name, bytes] : after) {
    const auto it = before.find(name);
    if (it == before.end() || it->second != bytes) out.push_back(name);
  }
  for (const auto& [name, bytes] : before) {
    if (!after.count(name)) out.push_back(name + " (gone)");
  }
  return out;
}

class ExcelRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    vkt::ui::SetUICallbackPauseMs(0);
    const fs::path program = plat::toUtf8(dir.path());
    vkt_test::copyProgramFiles(program);
    fs::create_directories(program / "ExcelConverter");
    for (const char* tool : {VKT_JESTRIN_PROGRAM, VKT_NOPRAL_PROGRAM}) {
      fs::copy_file(tool, program / "ExcelConverter" / fs::path(tool).filename());
    }
    scope_ = std::make_unique<vkt_test::ProgramDirScope>(dir.path());
    demo = program / "work" / "demo";
    fs::create_directories(demo.parent_path());
    vkt_test::copyExampleSolution(demo);
    Client_init(0, 0);
    vkt::ui::CreateSolutionHandle();
    param.message = &pane;
    ASSERT_EQ(vkt::ui::LoadSolutionWorker(&param, plat::fromUtf8((demo / "demo.xml").string())), 0);
  }
  void TearDown() override {
    vkt::ui::ReleaseSolutionHandle();
    Client_term();
    scope_.reset();
    LangCode_load();
  }
  // Export Excel as the tree's command runs it, into `book`.
  void exportTo(const std::wstring& book) {
    commCreateDirectoryW(vkt::ui::excelConverterFolder());
    plat::removeFile(vkt::ui::excelExportCsv());
    ASSERT_EQ(vkt::ui::ExportExcelWorker(&param, {L"ENGLISH", L"CHINESE"}, vkt::ui::excelExportCsv(), book), 0)
        << plat::toUtf8(pane.text);
  }
  // Import, then Save as the user saves.
  int importAndSave(const std::wstring& book) {
    const int r = vkt::ui::ImportExcelWorker(&param, book);
    EXPECT_EQ(vkt::ui::SaveSolutionWorker(&param), 0);
    return r;
  }
  std::wstring chinese(const std::wstring& id) {
    std::wstring base, delta, text;
    LangItem_getStringByID(Solution_rootNode(vkt::ui::GetSolutionHandle()),
                           L"\\Solution\\system\\global\\lang\\CHINESE", id, base, delta);
    Text_decodeEscaped(base, text);
    return Text_isEscaped(base) ? text : base;
  }

  vkt_test::TempDir dir;
  std::unique_ptr<vkt_test::ProgramDirScope> scope_;
  fs::path demo;
  Pane pane;
  vkt::ui::ProgressThreadParam param;
};

TEST_F(ExcelRoad, OneChangedTranslationComesBackAndNothingElse) {
  const std::wstring book = dir.file(L"exchange.xlsx");
  exportTo(book);
  // A real workbook: a zip package, not the CSV under another name.
  std::string head;
  ASSERT_TRUE(plat::readFile(book, head));
  ASSERT_EQ(head.rfind("PK", 0), 0u);

  // Unchanged, it changes no file.
  const Files original = snapshot(demo);
  EXPECT_EQ(importAndSave(book), 0) << plat::toUtf8(pane.text);
  EXPECT_EQ(changed(original, snapshot(demo)), std::vector<std::string>{});
  EXPECT_NE(pane.text.find(L"\\Solution\\system\\global\\lang import success."), std::wstring::npos);

  // The translator changes one cell (a new workbook through the writer).
  const std::string csv = plat::toUtf8(dir.file(L"edit.csv"));
  ASSERT_EQ(vkt::excel::workbookToCsv(csv, plat::toUtf8(book)), std::nullopt);
  std::string bytes;
  ASSERT_TRUE(plat::readFile(plat::fromUtf8(csv), bytes));
  std::wstring text = plat::fromUtf16LEBytes(bytes.substr(2));
  const std::size_t row = text.find(L"system,global,TXT_LIL_N_OK,");
  ASSERT_NE(row, std::wstring::npos) << plat::toUtf8(text);
  const std::size_t end = text.find(L"\r\n", row);
  const std::size_t lastComma = text.rfind(L',', end);
  const std::wstring translation = L"好的, \"确定\"";
  text.replace(lastComma + 1, end - lastComma - 1, L"\"好的, \"\"确定\"\"\"");
  plat::writeFileAtomic(plat::fromUtf8(csv), "\xFF\xFE" + plat::toUtf16LEBytes(text));
  ASSERT_EQ(vkt::excel::csvToWorkbook(plat::toUtf8(book), csv), std::nullopt);

  EXPECT_EQ(importAndSave(book), 0) << plat::toUtf8(pane.text);
  EXPECT_EQ(chinese(L"TXT_LIL_N_OK"), translation);
  EXPECT_EQ(changed(original, snapshot(demo)), std::vector<std::string>{"system/global_Res/lang/CHINESE.xml"});
}

// The export once deleted the old workbook before it ran the converter, so
// a refused conversion lost it.
TEST_F(ExcelRoad, AnExportTheConverterRefusesKeepsTheOldWorkbookByteForByte) {
  const std::wstring book = dir.file(L"exchange.xlsx");
  exportTo(book);
  std::string old;
  ASSERT_TRUE(plat::readFile(book, old));
  const std::wstring lang = L"\\Solution\\system\\global\\lang\\ENGLISH";
  ASSERT_EQ(LangItem_setStringByLabel(Solution_rootNode(vkt::ui::GetSolutionHandle()), lang, L"TXT_LIL_N_OK", L"O\uFFFFK"),
            VKT_SUCCESS);
  // The workbook's folder: nothing is left beside the workbook.
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(plat::toUtf8(dir.path()))) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  };
  const std::vector<std::string> before = names();
  pane.text.clear();
  commCreateDirectoryW(vkt::ui::excelConverterFolder());
  plat::removeFile(vkt::ui::excelExportCsv());
  EXPECT_EQ(vkt::ui::ExportExcelWorker(&param, {L"ENGLISH", L"CHINESE"}, vkt::ui::excelExportCsv(), book), -1);
  EXPECT_NE(pane.text.find(L"holds U+FFFF, a character a workbook cannot hold"), std::wstring::npos)
      << plat::toUtf8(pane.text);
  std::string after;
  ASSERT_TRUE(plat::readFile(book, after));
  EXPECT_TRUE(after == old);
  EXPECT_EQ(names(), before);
}

TEST_F(ExcelRoad, AFileThatIsNoWorkbookImportsNothing) {
  const std::wstring fake = dir.write(L"Unicode/notes.xlsx", "these are notes, not a workbook\n");
  const Files original = snapshot(demo);
  pane.text.clear();
  EXPECT_EQ(importAndSave(fake), -1);
  EXPECT_NE(pane.text.find(L"not a workbook"), std::wstring::npos) << plat::toUtf8(pane.text);
  EXPECT_EQ(changed(original, snapshot(demo)), std::vector<std::string>{});
}

}  // namespace
