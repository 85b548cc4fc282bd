// Taking one change back out of a text that has changed since (xtake_back.h).
#include "model/core/xtake_back.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Two texts that differ in more lines than this (lines taken out and put in)
// are not compared further: the shortest edit between them would cost too
// much to find, and the change is not taken back.
constexpr std::int32_t kMostDifferentLines = 1024;

using Lines = std::vector<std::string_view>;

// The lines of the text, each with its line end.
Lines linesOf(std::string_view text) {
  Lines lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(at, next - at));
    at = next;
  }
  return lines;
}

// Lines [from, to) of one text stand as lines [otherFrom, otherTo) of the other.
struct Hunk {
  std::size_t from = 0, to = 0, otherFrom = 0, otherTo = 0;
  const Lines* other = nullptr;
};

// Where `b` differs from `a`, as few lines as can be (the shortest edit
// between them); none when they differ in more than kMostDifferentLines.
std::optional<std::vector<Hunk>> differences(const Lines& a, const Lines& b) {
  std::size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  std::size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
  const std::size_t restA = a.size() - head - tail, restB = b.size() - head - tail;
  // Lines in one text but not in the other are at least their difference in number.
  if (std::max(restA, restB) - std::min(restA, restB) > kMostDifferentLines || restA > INT32_MAX / 4 ||
      restB > INT32_MAX / 4)
    return std::nullopt;
  const auto n = static_cast<std::int32_t>(restA), m = static_cast<std::int32_t>(restB);
  const auto same = [&](std::int32_t x, std::int32_t y) { return a[head + x] == b[head + y]; };

  // The furthest point reached on each diagonal k (x - y) after each number
  // of edits d, kept for the way back: trace[d][k + d].
  const std::int32_t most = std::min(n + m, kMostDifferentLines);
  std::vector<std::int32_t> furthest(2 * static_cast<std::size_t>(most) + 3, 0);
  const std::int32_t zero = most + 1;
  std::vector<std::vector<std::int32_t>> trace;
  std::int32_t edits = -1;
  for (std::int32_t d = 0; d <= most && edits < 0; ++d) {
    for (std::int32_t k = -d; k <= d; k += 2) {
      const bool down = k == -d || (k != d && furthest[zero + k - 1] < furthest[zero + k + 1]);
      std::int32_t x = down ? furthest[zero + k + 1] : furthest[zero + k - 1] + 1;
      std::int32_t y = x - k;
      while (x < n && y < m && same(x, y)) ++x, ++y;
      furthest[zero + k] = x;
      if (x >= n && y >= m) {
        edits = d;
        break;
      }
    }
    trace.emplace_back(furthest.begin() + zero - d, furthest.begin() + zero + d + 1);
  }
  if (edits < 0) return std::nullopt;

  // Back from the end: the lines both hold, last first.
  std::vector<std::pair<std::int32_t, std::int32_t>> kept;
  std::int32_t x = n, y = m;
  for (std::int32_t d = edits; d > 0; --d) {
    const std::vector<std::int32_t>& before = trace[static_cast<std::size_t>(d - 1)];
    const auto at = [&](std::int32_t k) { return before[static_cast<std::size_t>(k + d - 1)]; };
    const std::int32_t k = x - y;
    const bool down = k == -d || (k != d && at(k - 1) < at(k + 1));
    const std::int32_t fromK = down ? k + 1 : k - 1;
    const std::int32_t fromX = at(fromK);
    const std::int32_t snakeX = down ? fromX : fromX + 1;
    while (x > snakeX) kept.emplace_back(--x, --y);
    x = fromX;
    y = fromX - fromK;
  }
  while (x > 0 && y > 0) kept.emplace_back(--x, --y);
  std::reverse(kept.begin(), kept.end());

  std::vector<Hunk> hunks;
  std::int32_t atA = 0, atB = 0;
  const auto gap = [&](std::int32_t toA, std::int32_t toB) {
    if (toA > atA || toB > atB)
      hunks.push_back({head + static_cast<std::size_t>(atA), head + static_cast<std::size_t>(toA),
                       head + static_cast<std::size_t>(atB), head + static_cast<std::size_t>(toB), &b});
  };
  for (const auto& [keptA, keptB] : kept) {
    gap(keptA, keptB);
    atA = keptA + 1;
    atB = keptB + 1;
  }
  gap(n, m);
  return hunks;
}

}  // namespace

std::optional<std::string> XTakeBackText(std::string_view before, std::string_view sent, std::string_view now) {
  if (now == sent) return std::string(before);
  if (before == sent) return std::string(now);
  const Lines sentLines = linesOf(sent), beforeLines = linesOf(before), nowLines = linesOf(now);
  std::optional<std::vector<Hunk>> undo = differences(sentLines, beforeLines);
  const std::optional<std::vector<Hunk>> since = differences(sentLines, nowLines);
  if (!undo || !since) return std::nullopt;
  std::vector<Hunk>& all = *undo;
  all.insert(all.end(), since->begin(), since->end());
  std::sort(all.begin(), all.end(),
            [](const Hunk& l, const Hunk& r) { return l.from != r.from ? l.from < r.from : l.to < r.to; });
  // The two changes keep at least one line of the sent text between them.
  for (std::size_t i = 1; i < all.size(); ++i)
    if (all[i - 1].to >= all[i].from) return std::nullopt;
  std::string out;
  out.reserve(now.size());
  std::size_t at = 0;
  for (const Hunk& hunk : all) {
    for (; at < hunk.from; ++at) out += sentLines[at];
    for (std::size_t i = hunk.otherFrom; i < hunk.otherTo; ++i) out += (*hunk.other)[i];
    at = hunk.to;
  }
  for (; at < sentLines.size(); ++at) out += sentLines[at];
  return out;
}
