// Edits of a copy of the example before it opens, for the window tests
// whose road depends on what the customer group "Gold" customizes.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/text.h"

namespace vkt_ui_test {

// Gold's image category of Common customizes nothing: the line of its item
// is taken out of its category file, as the refusal of a rename tells the
// user to (the item's customize file is left where it is). `solution` is the
// copy's solution file.
inline void dropGoldImageCustomization(const std::wstring& solution) {
  const std::filesystem::path project =
      std::filesystem::path(plat::toUtf8(solution)).parent_path() / "Gold" / "Common" / "project";
  std::ofstream(project / "Images.xml", std::ios::binary)
      << "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<ximage_cate>\r\n<xheader>\r\n</xheader>\r\n<xdelta>\r\n"
         "</xdelta>\r\n<xdata>\r\n\t<item_list>\r\n\t</item_list>\r\n</xdata>\r\n</ximage_cate>\r\n";
}

}  // namespace vkt_ui_test
