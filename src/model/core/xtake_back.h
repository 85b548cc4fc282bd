// Taking one change back out of a text that has changed since: a node's
// file text before an editor's edit went into it (`before`), just after
// (`sent`), and now (`now`, which may hold what reached the node since by
// another road). The edit is taken back line by line: the lines it changed
// get back what they held before it, every other line stays as it is now.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// `now` without the change from `before` to `sent`: `before` when nothing
// changed since `sent`. None when a change made since `sent` touches the
// lines of that change or a line next to them (which of the two to keep
// cannot be told then).
std::optional<std::string> XTakeBackText(std::string_view before, std::string_view sent, std::string_view now);
