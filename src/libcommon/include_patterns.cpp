#include "libcommon/include_patterns.h"

#include <regex.h>

#include <climits>
#include <cstring>
#include <mutex>

namespace {

// RE_BACKSLASH_ESCAPE_IN_LISTS | RE_CHAR_CLASSES | RE_CONTEXT_INDEP_ANCHORS |
// RE_CONTEXT_INDEP_OPS | RE_HAT_LISTS_NOT_NEWLINE | RE_INTERVALS |
// RE_NEWLINE_ALT | RE_NO_BK_PARENS | RE_NO_BK_VBAR
constexpr reg_syntax_t kSyntax = 0xAB1D;

struct PatternEntry {
  std::uint32_t typeId;
  const char* pattern;
  re_pattern_buffer compiled;
  char fastmap[256];
  bool ready;
};

PatternEntry g_patterns[] = {
    {COMM_INCLUDE_QUOTED, "^#include[[:blank:]]*[\"][[:alnum:]_.]*[\"]", {}, {}, false},
};

std::mutex g_patternMutex;

void freeEntry(PatternEntry& e) {
  if (!e.ready) return;
  // regfree also frees the fast map; detach ours first, it is not the heap's.
  e.compiled.fastmap = nullptr;
  regfree(&e.compiled);
  e.compiled.allocated = 0;
  e.compiled.used = 0;
  e.compiled.fastmap_accurate = 0;
  e.ready = false;
}

}  // namespace

bool commCompileIncludePatterns() {
  std::lock_guard lock(g_patternMutex);
  // The engine's syntax is process-wide: set ours only for the compile.
  reg_syntax_t previous = re_set_syntax(kSyntax);
  for (PatternEntry& e : g_patterns) {
    freeEntry(e);
    std::memset(&e.compiled, 0, sizeof e.compiled);
    e.compiled.fastmap = e.fastmap;
    if (re_compile_pattern(e.pattern, std::strlen(e.pattern), &e.compiled) != nullptr) {
      // A pattern that does not compile matches nothing.
      e.compiled.fastmap = nullptr;
      regfree(&e.compiled);
      continue;
    }
    re_compile_fastmap(&e.compiled);
    e.ready = true;
  }
  re_set_syntax(previous);
  return true;
}

std::uint32_t commMatchIncludePatterns(const char* text, std::size_t length) {
  if (text == nullptr) return 0;
  const regoff_t size = length > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<regoff_t>(length);
  std::lock_guard lock(g_patternMutex);
  for (PatternEntry& e : g_patterns) {
    if (!e.ready) continue;
    // No registers asked for: nothing to free after the search.
    if (re_search(&e.compiled, text, size, 0, size, nullptr) >= 0) return e.typeId;
  }
  return 0;
}

bool commFreeIncludePatterns() {
  std::lock_guard lock(g_patternMutex);
  for (PatternEntry& e : g_patterns) freeEntry(e);
  return true;
}
