// The one recorder of the messages the model posts to the user-interface
// callback (log lines, status texts, questions). While it lives it is the
// registered callback; it answers every message with `answer` (2 cancels).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vkt_test {

struct UiMessages {
  struct Entry {
    std::uint32_t kind;      // the callback's message kind
    std::uint32_t severity;  // of the message record
    std::wstring text;
  };
  std::vector<std::wstring> lines;  // the texts, in order
  std::vector<Entry> entries;       // the same with kind and severity
  std::uint32_t answer = 1;
  // From this message on (counted from 0) the answer is 2: the user cancels.
  std::size_t cancelFrom = static_cast<std::size_t>(-1);
  // Called with each text as it comes, before it is answered.
  std::function<void(const std::wstring& text)> onText;

  UiMessages();
  ~UiMessages();
  UiMessages(const UiMessages&) = delete;
  UiMessages& operator=(const UiMessages&) = delete;
  // True when a text holds `part`.
  bool Has(const std::wstring& part) const;
};

}  // namespace vkt_test
