// The translation CSV import on any file: loaded as the import file, then
// offered through the model to the string category of the example solution
// (its system group alone, where that category is) in both passes (rows of
// its own group and project, then the rest), as the studio's import does.
// Writes stay inside the temporary folder.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "model/core/xresbase.h"
#include "model/lang/xlangcate.h"
#include "model/lang/xlangcate_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vkt_fuzz::Workspace workspace;
  const std::wstring csv = workspace.file(L"import.csv");
  plat::writeFileAtomic(csv, vkt_fuzz::bytesOf(data, size));
  if (!LoadImportCSVFile(csv)) return 0;
  std::vector<std::wstring> fields;
  for (const std::wstring& line : g_ImportCSVLines) {
    fields.clear();
    _ParseCSVText(line, fields);
  }

  const std::wstring root = workspace.copyExample(L"demo", L"system");
  CXSolutionRoot* solution = Solution_create();
  if (Solution_open(solution, root + L"/demo.xml") == VKT_SUCCESS) {
    if (auto* lang = dynamic_cast<CXLangCate*>(solution->FindNode(L"\\Solution\\system\\global\\lang"))) {
      g_ImportMatchThemeAP = true;
      g_ImportMissingIDs.clear();
      lang->ImportFromCSV(csv);
      FilterImportCSVFile(g_ImportMissingIDs);
      g_ImportMatchThemeAP = false;
      lang->ImportFromCSV(csv);
    }
  }
  Solution_close(&solution);
  g_ImportCSVLines.clear();
  g_ImportMissingIDs.clear();
  g_ImportMatchThemeAP = true;
  return 0;
}
