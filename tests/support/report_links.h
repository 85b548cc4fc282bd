// Follows the links of the HTML reports from their first page, as a reader
// of the report would: every href and src that is a file URL must name a file
// or folder that exists, and every linked .html page is read in turn.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace vkt_test {

struct ReportWalk {
  std::set<std::string> pages;   // every page read, as file paths
  std::vector<std::string> broken;  // "page -> link" of each link that leads nowhere
};

// `firstPage` is a file path; links that are not file URLs are not followed.
ReportWalk walkReportLinks(const std::string& firstPage);

}  // namespace vkt_test
