// A studio project as the view definitions read it: the input replaces the
// source of the example's global VDD record, whose GUID is read and whose
// base export, in studio mode, copies it with its compile items and writes
// the studio solution. Nothing may crash, and nothing outside the export's
// two folders may be written, whatever the project's Include values name.
#include <cstdint>
#include <filesystem>

#include "fuzz_support.h"
#include "model/vdd/xvdditem.h"

namespace {

// Every file below the workspace that lies outside the export's folders.
std::map<std::string, std::string> outsideExport(const vkt_fuzz::Workspace& workspace) {
  auto files = vkt_fuzz::treeContents(workspace.path());
  for (auto it = files.begin(); it != files.end();)
    it = it->first.rfind("out/F/", 0) == 0 || it->first.rfind("out/F_Res/", 0) == 0 ? files.erase(it) : std::next(it);
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vkt_fuzz::Workspace workspace;
  static CXSolutionRoot* solution = [] {
    workspace.copyExample(L"demo", L"system");
    std::filesystem::create_directories(plat::toUtf8(workspace.file(L"Template")));
    std::filesystem::copy_file(
        std::filesystem::path(VKT_SOURCE_DIR) / "resources" / "Template" / "pavo_studio_sln_exp.tmp",
        plat::toUtf8(workspace.file(L"Template/pavo_studio_sln_exp.tmp")));
    CXResBase::WriteIniValue(nullptr, L"PAVOSTUDIO", L"ENABLE_PAVOSTUIDO_BUILD", L"1");
    CXSolutionRoot* root = Solution_create();
    if (Solution_open(root, workspace.file(L"demo/demo.xml")) != VKT_SUCCESS) std::abort();
    return root;
  }();
  (void)solution;
  CXResBase* category = CXSolution::GetCategory(L"\\Solution\\system\\global\\vdd");
  auto* item = category ? dynamic_cast<CXVDDItem*>(category->GetChildByName(L"vdf_list")) : nullptr;
  if (!item) std::abort();
  const std::wstring project = workspace.file(L"demo/system/global_Res/vdf/main/demo_main.vdf");
  plat::writeFileAtomic(project, vkt_fuzz::bytesOf(data, size));
  const auto before = outsideExport(workspace);

  std::wstring guid;
  CXVDDItem::GetPAVOProjGUID(project, guid);
  item->ExportBase(workspace.file(L"out/F"));
  if (outsideExport(workspace) != before) std::abort();
  plat::removeTree(workspace.file(L"out"));
  return 0;
}
