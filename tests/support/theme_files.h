// Texts of theme item files as the item writes them: one record, one
// record list (theme group) and the whole file.
#pragma once

#include <string>
#include <vector>

#include "support/solution_dir.h"

namespace vkt_test {

// One record as the writer puts it (values and options as given).
inline std::string themeRecord(const std::string& id, const std::string& path, const std::string& file,
                               const std::string& hpath = "", const std::string& hfile = "",
                               const std::vector<std::string>& options = {}) {
  std::string text = "\t\t<record>\r\n\t\t\t<id>" + id + "</id>\r\n\t\t\t<path>" + path + "</path>\r\n\t\t\t<file>" +
                     file + "</file>\r\n\t\t\t<hpath>" + hpath + "</hpath>\r\n\t\t\t<hfile>" + hfile +
                     "</hfile>\r\n\t\t\t<compile_option>\r\n";
  for (const std::string& option : options) text += "\t\t\t\t<option>" + option + "</option>\r\n";
  return text + "\t\t\t</compile_option>\r\n\t\t</record>\r\n";
}

inline std::string themeItemFile(const std::string& lists, bool delta = false) {
  return std::string("<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xtheme>\r\n<xheader>\r\n</xheader>\r\n") +
         (delta ? "<xdelta/>\r\n" : "") + "<xdata>\r\n" + lists + "</xdata>\r\n</xtheme>\r\n";
}

inline std::string themeRecordList(const std::string& theme, const std::string& build, const std::string& records) {
  return "\t<record_list theme=\"" + theme + "\" build=\"" + build + "\">\r\n" + records + "\t</record_list>\r\n";
}

// Gold's customize theme category and item of the example as the writers put
// them: the customize item changes the one record's source.
inline constexpr const wchar_t* kGoldThemeItem = L"demo/Gold/Common/project/theme/rs_list.xml";
inline void addGoldThemeCustomization(const SolutionDir& dir) {
  dir.write(L"demo/Gold/Common/project/Themes.xml",
            "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xtheme_cate>\r\n<xheader>\r\n</xheader>\r\n<xdelta>\r\n"
            "</xdelta>\r\n<xdata>\r\n\t<incpath_list>\r\n\t</incpath_list>\r\n\t<incfile_list>\r\n\t</incfile_list>\r\n"
            "\t<cloption_list>\r\n\t</cloption_list>\r\n\t<item_list>\r\n\t\t<item>rs_list</item>\r\n\t</item_list>\r\n"
            "</xdata>\r\n</xtheme_cate>\r\n");
  dir.write(
      kGoldThemeItem,
      themeItemFile(themeRecordList("default", "true",
                                    themeRecord("RS_DEMO_MAIN", ".\\rs", "gold_main.rs", ".\\rs", "demo_main_rs.h")),
                    true));
  std::string project = dir.read(L"demo/Gold/Common/Common.xml");
  const std::string melody = "\t<category type=\"melody\">.\\project\\Melodies</category>\r\n";
  project.insert(project.find(melody) + melody.size(), "\t<category type=\"theme\">.\\project\\Themes</category>\r\n");
  dir.write(L"demo/Gold/Common/Common.xml", project);
}

}  // namespace vkt_test
