// Shared pieces of the project build, link, command and report tests: a
// category that records what the build asks of it and writes a .cus file
// of a chosen size, a build context, and a small solution on disk with
// language packs and one global project.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/solution/xcategory.h"
#include "support/recording_cate.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/requests.h"
#include "support/solution_dir.h"

namespace pbuild_test {

using vkt_test::cusNameField;

// A build context with every category file named "<type>.cus" and the link on.
inline std::unique_ptr<_VKT_BUILD_CONTEXT> makeContext(const std::wstring& projectCusFolder = {}) {
  auto c = std::make_unique<_VKT_BUILD_CONTEXT>();
  std::memset(c.get(), 0, sizeof(*c));
  c->buildFlag = 1;
  c->link = 1;
  for (std::uint32_t type = 1; type <= 13; ++type)
    if (WCHAR* name = cusNameField(*c, type)) plat::copyToField(name, 512, std::wstring(XCateTypeName(type)) + L".cus");
  plat::copyToField(c->projectCusFolder, 512, projectCusFolder);
  return c;
}

// The one recording category (tests/support); this name goes once the
// parallel branches have landed.
using vkt_test::RecordingCate;

// A solution "sol" with the groups "system" (project "global") and
// "default" (project "P"), and the language packs A and B (enabled as
// given). The folder is also the program folder, with Template/.
class BuildSolution {
 public:
  explicit BuildSolution(const std::vector<std::string>& enabledPacks = {"A", "B"}) {
    folder.write(L"Template/ap_resource_H.tmp",
                 "// ####HEADER_FILE_NAME#### of ###AP###\r\n###CONTENT1###// end ###AP###\r\n");
    folder.write(L"Template/commonap_resource_H.tmp", "// common ####HEADER_FILE_NAME####\r\n###CONTENT1###");
    std::string packs;
    for (const auto& p : enabledPacks) packs += "\t\t<xlangpack>" + p + "</xlangpack>\r\n";
    folder.write(L"sol/sol.xml", solutionText(packs));
    folder.write(L"sol/system/system.xml", groupText("global"));
    folder.write(L"sol/default/default.xml", groupText("P"));
    folder.write(L"sol/system/global/global.xml", projectText());
    folder.write(L"sol/default/P/P.xml", projectText());
    for (const char* name : {"A", "B"})
      folder.write(plat::fromUtf8(std::string("sol/lang_pack/sol/") + name + ".ini"),
                   std::string("[Build]\r\nCUS_File=LP_") + name +
                       "\r\n[String_Table]\r\nDefault_String_Table=ENGLISH\r\nString_Table_00=ENGLISH\r\n");
  }
  ~BuildSolution() { solution.reset(); }

  bool open() {
    solution = std::make_unique<CXSolution>();
    return solution->Open(folder.file(L"sol/sol.xml")) == VKT_SUCCESS;
  }
  CXProject* project(const wchar_t* path) { return dynamic_cast<CXProject*>(CXSolution::GetProject(path)); }

  vkt_test::SolutionDir folder{"[FEATURE]\r\nSORT_RESOURCE=0\r\n"};
  std::unique_ptr<CXSolution> solution;

 private:
  static std::string hooks() {
    std::string text;
    for (const char* name : {"preload", "postload", "prebuild", "postbuild"})
      text += std::string("\t<") + name + ">\r\n\t\t<cmd></cmd>\r\n\t\t<args></args>\r\n\t</" + name + ">\r\n";
    return text;
  }
  static std::string solutionText(const std::string& packs) {
    return "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xsolution>\r\n\t<xheader>\r\n\t</xheader>\r\n<xbase>\r\n"
           "\t<res_base>.</res_base>\r\n\t<string_id_base>.</string_id_base>\r\n"
           "\t<global_rs_setting>.</global_rs_setting>\r\n" +
           hooks() +
           "</xbase>\r\n\t<xdata>\r\n\t\t<res_group_list>\r\n"
           "\t\t\t<res_group name=\"system\">.\\system</res_group>\r\n"
           "\t\t\t<res_group name=\"default\">.\\default</res_group>\r\n"
           "\t\t</res_group_list>\r\n\t\t<grouping>\r\n\t\t</grouping>\r\n\t\t<pack_list>\r\n\t\t</pack_list>\r\n"
           "\t<xlangpack_list>\r\n" +
           packs + "\t</xlangpack_list>\r\n\t</xdata>\r\n</xsolution>\r\n";
  }
  static std::string groupText(const std::string& project) {
    return "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xres_group>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xbase>\r\n" +
           hooks() + "\t</xbase>\r\n\t<xdata>\r\n\t\t<name_id></name_id>\r\n\t\t<ap_list>\r\n\t\t\t<ap name=\"" +
           project + "\">.\\" + project + "</ap>\r\n\t\t</ap_list>\r\n\t</xdata>\r\n</xres_group>\r\n";
  }
  static std::string projectText() {
    return "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xproject>\r\n<xheader>\r\n\t<ver>\r\n\t\t<major>0</major>\r\n"
           "\t\t<minor>5</minor>\r\n\t\t<build></build>\r\n\t\t<reserved></reserved>\r\n\t</ver>\r\n"
           "\t<in_dir type=\"theme\"></in_dir>\r\n</xheader>\r\n<xbase>\r\n\t<mres_label_active></mres_label_active>\r\n"
           "\t<mres_label_list>\r\n\t\t<mres_label width=\"\" height=\"\"></mres_label>\r\n\t</mres_label_list>\r\n"
           "\t<out_cus_dir>.\\out_cus</out_cus_dir>\r\n\t<out_data_dir>.\\out_data</out_data_dir>\r\n"
           "\t<prj_setting></prj_setting>\r\n\t<pavo_studio></pavo_studio>\r\n" +
           hooks() + "</xbase>\r\n<xdata>\r\n</xdata>\r\n</xproject>\r\n";
  }
};

}  // namespace pbuild_test
