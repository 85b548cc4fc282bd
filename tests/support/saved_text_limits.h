// The limits of what a saved file may hold (XmlDom_savedTextLimits) and the
// cases the tests of texts near them share. At the XML library's own limit
// (ten million bytes in one text) the texts are too large for the sanitizer
// build: the unit tests take each road under a small limit set through
// SavedTextLimitsScope, and the plain build's program test_near_limit
// (tests/near_limit) takes the same road at the library's limit, where the
// parser itself can say whether a file loads. Every case is built from the
// limits in force when it is made.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "libcommon/xmldom.h"

namespace vkt_test {

// A hundredth of the library's limits: the texts of the sanitizer twins.
inline constexpr XmlDom_SavedTextLimits kSmallSavedTextLimits{100000, 655};

// Sets the limits while it lives (the open, its loads on other threads
// and the saves all see them), then restores the library's.
class SavedTextLimitsScope {
 public:
  explicit SavedTextLimitsScope(const XmlDom_SavedTextLimits& limits) { XmlDom_setSavedTextLimitsForTesting(limits); }
  ~SavedTextLimitsScope() { XmlDom_setSavedTextLimitsForTesting(std::nullopt); }
  SavedTextLimitsScope(const SavedTextLimitsScope&) = delete;
  SavedTextLimitsScope& operator=(const SavedTextLimitsScope&) = delete;
};

// `text` `count` times over.
std::string repeated(const std::string& text, std::size_t count);

// Bytes a writer may be about to write, and what XmlDom_readBackFault
// answers: a part of the fault, or empty for none. `parserAgrees`: the
// parser at the library's limit loads the bytes exactly when there is no
// fault (the start-tag rule keeps room the parser does not need, so at its
// edge it refuses what would still load).
struct ReadBackCase {
  const char* what;
  std::string bytes;
  std::wstring fault;
  bool parserAgrees = true;
};
std::vector<ReadBackCase> readBackCases();
// Each case of readBackCases() at the limits in force answers its fault;
// `againstParser` (at the library's limits only): the parser loads the
// bytes of each case it agrees with exactly when no fault is named.
void expectReadBackCases(bool againstParser);

// A document whose entity references stand for texts near the limits, and
// what the load answers: a part of the reason it is refused, or empty when
// it loads (and the markup of its element <x> loads again, written out).
struct EntityTextCase {
  const char* what;
  std::string bytes;
  std::wstring refused;
};
std::vector<EntityTextCase> entityTextCases();
// Each case of entityTextCases() at the limits in force loads or is
// refused with its reason.
void expectEntityTextCases();

}  // namespace vkt_test
