/*
 * Walks a set of HTML pages from a first one, keeping a list of pages still to read. Links are
 * found by a regular expression and turned into file paths by pathOfUrl, and targets that don't
 * exist are reported.
 */
#include "support/report_links.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace vkt_test {

namespace {

// The path of a file URL, its %XX escapes and the HTML entities of the
// attribute undone; empty for anything else.
std::string pathOfUrl(std::string url) {
  for (const auto& [entity, c] : {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}}) {
    // The search resumes after the replaced character, so a new "&" isn't matched again:
    // "&amp;amp;" becomes "&amp;".
    for (std::size_t at = url.find(entity); at != std::string::npos; at = url.find(entity, at + 1))
      url.replace(at, std::string(entity).size(), c);
  }
  const std::string scheme = "file://";
  if (url.compare(0, scheme.size(), scheme) != 0) return {};
  std::string path;
  for (std::size_t i = scheme.size(); i < url.size(); ++i) {
    // "a%20b" becomes "a b". A "%" with fewer than two characters after it is kept as it is, and
    // two that don't start with a hex digit make stoi throw.
    if (url[i] == '%' && i + 2 < url.size()) {
      path += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      path += url[i];
    }
  }
  return path;
}

}  // namespace

ReportWalk walkReportLinks(const std::string& firstPage) {
  namespace fs = std::filesystem;
  ReportWalk walk;
  std::vector<std::string> todo{firstPage};
  const std::regex link("(?:href|src)=\"([^\"]*)\"");
  while (!todo.empty()) {
    const std::string page = todo.back();
    todo.pop_back();
    // A page already read is skipped, which ends the walk when pages link to each other.
    if (!walk.pages.insert(page).second) continue;
    std::ifstream in(page, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string html = text.str();
    for (std::sregex_iterator it(html.begin(), html.end(), link), end; it != end; ++it) {
      const std::string url = (*it)[1].str();
      const std::string path = pathOfUrl(url);
      if (path.empty()) continue;
      std::error_code ec;
      // "file:////x" names the path "//x", not the file "/x".
      if (path.rfind("//", 0) == 0 || !fs::exists(path, ec)) {
        walk.broken.push_back(page + " -> " + url);
        continue;
      }
      // Other files and folders only have to exist; they aren't read for links.
      if (fs::path(path).extension() == ".html") todo.push_back(path);
    }
  }
  return walk;
}

}  // namespace vkt_test
