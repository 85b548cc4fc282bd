// Elements' texts written into a document's bytes where they lie
// (xmldom_in_place.h).
#include "libcommon/xmldom_in_place.h"

#include <map>
#include <vector>

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// An element found at one length of the path: where its start tag ends
// (after the ">"), where the "/" of a "/>" stands (npos for an element with
// an end tag) and where its end tag starts.
struct Place {
  std::size_t tagEnd = npos, slash = npos, contentEnd = npos;
};

// What the bytes hold along the path: every element at its whole length, in
// document order, and the first element at each length (the last of them is
// the first at the whole length, when there is one).
struct Found {
  std::vector<Place> places;
  std::vector<std::size_t> firstAt;  // by length, into places; npos when none
  std::vector<std::size_t> atPath;   // into places
};

// An element open while the bytes are read: its name as written, whether it
// and every element around it stand on the path, and its place in Found
// (npos when it has none).
struct Open {
  std::string_view name;
  bool onPath = false;
  std::size_t place = npos;
};

// One stretch of the bytes [from, to) replaced.
struct Splice {
  std::size_t from, to;
  std::string with;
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

// What the bytes hold along the path; false when the bytes are not read to
// the end as a document of balanced markup whose root is the path's first
// step.
bool findPlaces(std::string_view bytes, const std::vector<std::string_view>& steps, Found& found) {
  found.firstAt.assign(steps.size(), npos);
  std::vector<Open> open;
  bool rootSeen = false;
  std::size_t at = 0;
  // Passes over markup that holds no element: from `start` to past `end`.
  const auto skip = [&](std::size_t start, std::string_view end) {
    const std::size_t next = bytes.find(end, start);
    if (next == npos) return false;
    at = next + end.size();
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
      if (open.back().place != npos) found.places[open.back().place].contentEnd = at;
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
      std::size_t place = npos;
      const bool whole = onPath && depth + 1 == steps.size();
      if (whole || (onPath && found.firstAt[depth] == npos)) {
        place = found.places.size();
        found.places.push_back({close + 1, empty ? close - 1 : npos, npos});
        if (found.firstAt[depth] == npos) found.firstAt[depth] = place;
        if (whole) found.atPath.push_back(place);
      }
      if (!empty) open.push_back({name, onPath, place});
      at = close + 1;
    }
  }
  return rootSeen && open.empty();
}

// The content of the element `name` at `place` replaced by `content`, or,
// at `add`, `content` put before what it holds; "<c/>" becomes
// "<c>content</c>", its attributes kept.
Splice contentSplice(const Place& place, std::string_view name, std::string content, bool add) {
  if (place.slash != npos) return {place.slash, place.tagEnd, ">" + content + "</" + std::string(name) + ">"};
  return {place.tagEnd, add ? place.tagEnd : place.contentEnd, std::move(content)};
}

// The bytes with the splices made; they lie apart, in the order of the bytes.
std::string spliced(std::string_view bytes, const std::vector<Splice>& splices) {
  std::string out;
  std::size_t copied = 0;
  for (const Splice& splice : splices) {
    out.append(bytes.substr(copied, splice.from - copied));
    out += splice.with;
    copied = splice.to;
  }
  out.append(bytes.substr(copied));
  return out;
}

}  // namespace

std::optional<std::string> XmlDom_setElementTextInPlace(std::string_view bytes, std::string_view path,
                                                         std::string_view markup) {
  const std::vector<std::string_view> steps = stepsOf(path);
  if (steps.empty()) return std::nullopt;
  Found found;
  if (!findPlaces(bytes, steps, found)) return std::nullopt;
  if (!found.atPath.empty())
    return spliced(bytes,
                   {contentSplice(found.places[found.atPath.front()], steps.back(), std::string(markup), false)});
  // The deepest step whose element is there; the root is. The missing
  // elements are added into it, before what it holds.
  std::size_t deepest = steps.size() - 1;
  while (found.firstAt[deepest] == npos) --deepest;
  std::string content(markup);
  for (std::size_t step = steps.size() - 1; step > deepest; --step)
    content = "<" + std::string(steps[step]) + ">" + content + "</" + std::string(steps[step]) + ">";
  return spliced(bytes, {contentSplice(found.places[found.firstAt[deepest]], steps[deepest], content, true)});
}

std::optional<std::string> XmlDom_setElementTextsInPlace(std::string_view bytes, std::string_view path,
                                                         const std::map<std::size_t, std::string>& markups) {
  const std::vector<std::string_view> steps = stepsOf(path);
  if (steps.empty()) return std::nullopt;
  Found found;
  if (!findPlaces(bytes, steps, found)) return std::nullopt;
  std::vector<Splice> splices;
  for (const auto& [index, markup] : markups) {
    if (index >= found.atPath.size()) return std::nullopt;
    splices.push_back(contentSplice(found.places[found.atPath[index]], steps.back(), markup, false));
  }
  return spliced(bytes, splices);
}

std::optional<std::string> XmlDom_appendLinesInPlace(std::string_view bytes, std::string_view path,
                                                     std::string_view lines) {
  const std::vector<std::string_view> steps = stepsOf(path);
  if (steps.empty()) return std::nullopt;
  Found found;
  if (!findPlaces(bytes, steps, found) || found.atPath.empty()) return std::nullopt;
  const Place& place = found.places[found.atPath.front()];
  if (place.slash != npos) {
    const std::string lineEnd = bytes.find("\r\n") != npos ? "\r\n" : "\n";
    return spliced(bytes, {{place.slash, place.tagEnd,
                            ">" + lineEnd + std::string(lines) + "</" + std::string(steps.back()) + ">"}});
  }
  // The end tag's line: after the last line end before it when only blanks
  // stand between them.
  std::size_t at = place.contentEnd;
  while (at > place.tagEnd && (bytes[at - 1] == ' ' || bytes[at - 1] == '\t')) --at;
  if (at == place.tagEnd || bytes[at - 1] != '\n') at = place.contentEnd;
  return spliced(bytes, {{at, at, std::string(lines)}});
}
