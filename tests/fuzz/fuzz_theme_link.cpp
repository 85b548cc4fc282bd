// The outside files a theme build reads itself: the input is at once a
// record's header, scanned for its #include chain, and the record data file
// that the item link gathers. Neither may crash; the link either writes the
// item data file or leaves it away, and nothing beside the output changes.
#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz_support.h"
#include "libcommon/include_patterns.h"
#include "model/theme/xthemeitem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vkt_fuzz::Workspace workspace;
  static _VKT_FILE_CONTEXT files = [] {
    _VKT_FILE_CONTEXT context;
    std::memset(&context, 0, sizeof context);
    plat::copyToField(context.baseFolder, 1024, workspace.file(L"prj"));
    return context;
  }();
  const std::wstring itemFile = workspace.file(L"prj/project/theme/rs_list.xml");
  plat::createDirectories(workspace.file(L"prj/project/theme"));
  plat::createDirectories(workspace.file(L"prj/inc"));
  plat::createDirectories(workspace.file(L"out/THEME"));
  plat::writeFileAtomic(itemFile,
                        "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xtheme>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n"
                        "\t<record_list theme=\"default\" build=\"true\">\r\n\t\t<record>\r\n\t\t\t<id>A</id>\r\n"
                        "\t\t\t<path>.\\inc</path>\r\n\t\t\t<file>a.rs</file>\r\n\t\t\t<hpath>.\\inc</hpath>\r\n"
                        "\t\t\t<hfile>a.h</hfile>\r\n\t\t\t<compile_option>\r\n\t\t\t</compile_option>\r\n"
                        "\t\t</record>\r\n\t</record_list>\r\n</xdata>\r\n</xtheme>\r\n");
  const std::string_view bytes = vkt_fuzz::bytesOf(data, size);
  plat::writeFileAtomic(workspace.file(L"prj/inc/a.h"), bytes);
  plat::writeFileAtomic(workspace.file(L"out/THEME/A.cus"), bytes);
  plat::removeFile(workspace.file(L"out/THEME.CUS"));
  const auto before = vkt_fuzz::treeContents(workspace.file(L"prj"));

  CXThemeItem item(L"\\Solution\\default\\Common\\theme\\rs_list", &files);
  if (item.Load(itemFile) != VKT_SUCCESS) std::abort();
  item.SetIncudePath({workspace.file(L"prj/inc"), L".\\inc"});
  commCompileIncludePatterns();
  std::vector<std::wstring> related;
  item._CollectRelativeFileList(L"a.h", workspace.file(L"prj/inc/a.h"), related);
  commFreeIncludePatterns();

  auto context = std::make_unique<_VKT_BUILD_CONTEXT>();
  std::memset(context.get(), 0, sizeof *context);
  plat::copyToField(context->projectCusFolder, 512, workspace.file(L"out"));
  const VKT_RESULT linked = item.Link(context.get(), workspace.file(L"out/THEME.CUS"));
  if ((linked == VKT_SUCCESS_REBUILT) != plat::exists(workspace.file(L"out/THEME.CUS"))) std::abort();
  if (vkt_fuzz::treeContents(workspace.file(L"prj")) != before) std::abort();
  return 0;
}
