// One element's text written into a document's bytes where it lies
// (xmldom_in_place.h).
#include "libcommon/xmldom_in_place.h"

#include <vector>

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The first element found at one length of the path: where its start tag
// ends (after the ">"), where the "/" of a "/>" stands (npos for an element
// with an end tag) and where its end tag starts.
struct Place {
  std::size_t tagEnd = npos, slash = npos, contentEnd = npos;
};

// An element open while the bytes are read: its name as written, whether it
// and every element around it stand on the path, and the step of the path
// whose first element it is (npos when it is not one).
struct Open {
  std::string_view name;
  bool onPath = false;
  std::size_t first = npos;
};

std::vector<std::string_view> stepsOf(std::string_view path) {
  std::vector<std::string_view> steps;
  while (!path.empty()) {
    const std::size_t cut = path.find('/');
    if (cut != 0) steps.push_back(path.substr(0, cut));
    if (cut == npos) break;
    path.remove_prefix(cut + 1);
  }
  return steps;
}

// The end of the name that starts at `at`: the first blank, "/" or ">".
std::size_t nameEnd(std::string_view bytes, std::size_t at) {
  while (at < bytes.size() && !isBlank(bytes[at]) && bytes[at] != '/' && bytes[at] != '>') ++at;
  return at;
}

// The ">" that ends the tag whose name ends at `at`, quoted attribute
// values passed over whole; npos when the bytes end first.
std::size_t tagClose(std::string_view bytes, std::size_t at) {
  while (at < bytes.size() && bytes[at] != '>') {
    if (bytes[at] == '"' || bytes[at] == '\'') {
      at = bytes.find(bytes[at], at + 1);
      if (at == npos) return npos;
    }
    ++at;
  }
  return at < bytes.size() ? at : npos;
}

// The first element at each length of the path; false when the bytes are
// not read to the end as a document of balanced markup whose root is the
// path's first step.
bool findPlaces(std::string_view bytes, const std::vector<std::string_view>& steps, std::vector<Place>& places) {
  std::vector<Open> open;
  bool rootSeen = false;
  std::size_t at = 0;
  // Passes over markup that holds no element: from `start` to past `end`.
  const auto skip = [&](std::size_t start, std::string_view end) {
    const std::size_t found = bytes.find(end, start);
    if (found == npos) return false;
    at = found + end.size();
    return true;
  };
  while ((at = bytes.find('<', at)) != npos) {
    const std::string_view rest = bytes.substr(at);
    if (rest.starts_with("<?")) {
      if (!skip(at + 2, "?>")) return false;
    } else if (rest.starts_with("<!--")) {
      if (!skip(at + 4, "-->")) return false;
    } else if (rest.starts_with("<![CDATA[")) {
      if (open.empty() || !skip(at + 9, "]]>")) return false;
    } else if (rest.starts_with("<!")) {
      // A document type may declare entities that stand for elements: the
      // elements are not all in the bytes.
      return false;
    } else if (rest.starts_with("</")) {
      const std::size_t end = nameEnd(bytes, at + 2);
      const std::size_t close = tagClose(bytes, end);
      if (open.empty() || close == npos || bytes.substr(at + 2, end - at - 2) != open.back().name) return false;
      for (std::size_t i = end; i < close; ++i)
        if (!isBlank(bytes[i])) return false;
      if (open.back().first != npos) places[open.back().first].contentEnd = at;
      open.pop_back();
      at = close + 1;
    } else {
      const std::size_t end = nameEnd(bytes, at + 1);
      const std::size_t close = tagClose(bytes, end);
      if (end == at + 1 || close == npos || (open.empty() && rootSeen)) return false;
      const std::string_view name = bytes.substr(at + 1, end - at - 1);
      const std::size_t depth = open.size();
      const bool onPath = (depth == 0 || open.back().onPath) && depth < steps.size() && name == steps[depth];
      if (depth == 0 && !onPath) return false;
      rootSeen = true;
      const bool empty = bytes[close - 1] == '/';
      std::size_t first = npos;
      if (onPath && places[depth].tagEnd == npos) {
        first = depth;
        places[depth].tagEnd = close + 1;
        if (empty) places[depth].slash = close - 1;
      }
      if (!empty) open.push_back({name, onPath, first});
      at = close + 1;
    }
  }
  return rootSeen && open.empty();
}

}  // namespace

std::optional<std::string> XmlDom_setElementTextInPlace(std::string_view bytes, std::string_view path,
                                                         std::string_view markup) {
  const std::vector<std::string_view> steps = stepsOf(path);
  if (steps.empty()) return std::nullopt;
  std::vector<Place> places(steps.size());
  if (!findPlaces(bytes, steps, places)) return std::nullopt;
  // The deepest step whose element is there; the root is.
  std::size_t deepest = steps.size() - 1;
  while (places[deepest].tagEnd == npos) --deepest;
  const Place& place = places[deepest];
  std::string content(markup);
  for (std::size_t step = steps.size() - 1; step > deepest; --step)
    content = "<" + std::string(steps[step]) + ">" + content + "</" + std::string(steps[step]) + ">";
  std::string out;
  out.reserve(bytes.size() + content.size() + steps[deepest].size() + 3);
  if (place.slash != npos) {
    // "<c/>" becomes "<c>content</c>", its attributes kept.
    out.append(bytes.substr(0, place.slash));
    out += '>';
    out += content;
    out += "</";
    out.append(steps[deepest]);
    out += '>';
  } else {
    out.append(bytes.substr(0, place.tagEnd));
    out += content;
  }
  // The element at the path loses what it held; an element added into
  // another keeps that one's content after it.
  const bool replaces = deepest == steps.size() - 1 && place.slash == npos;
  out.append(bytes.substr(replaces ? place.contentEnd : place.tagEnd));
  return out;
}
