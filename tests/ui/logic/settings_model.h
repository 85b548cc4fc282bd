// Helpers of the settings tests: the example solution behind a recording
// root, a recorder of the logic's messages, and reply writers for a scripted
// model (texts, text lists, file contexts).
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "client/client.h"
#include "demo_solution.h"
#include "platform/text.h"
#include "support/forwarding_root.h"
#include "ui/logic/prj_setting_logic.h"

namespace vkt_ui_test {

// The example solution, copied and opened behind a recording root; the
// solution starts unmodified.
struct DemoRoot {
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope{dir.path()};
  std::wstring file = copyDemo(dir);
  vkt_test::ForwardingRoot root{file};
  DemoRoot() { Solution_setModified(0); }
  std::wstring demoFolder() const { return dir.path() + L"/demo"; }
};

// Keeps "Caption: text" of every message and answers questions with `yes`.
struct Prompts {
  std::vector<std::wstring> shown;
  bool yes = true;
  vkt::ui::SettingsPrompt prompt() {
    return [this](const std::wstring& text, const std::wstring& caption, bool) {
      shown.push_back(caption + L": " + text);
      return yes;
    };
  }
};

inline constexpr std::uint32_t prjWord(std::uint32_t code) { return VKT_MAKE_CMD(3, 0, code); }
inline constexpr std::uint32_t solWord(std::uint32_t code) { return VKT_MAKE_CMD(1, 0, code); }

inline void putField(std::uint8_t* at, std::size_t units, const std::wstring& text) {
  std::vector<WCHAR> field(units, 0);
  plat::copyToField(field.data(), units, text);
  std::memcpy(at, field.data(), units * sizeof(WCHAR));
}

// One text at the start of the records.
inline VKT_RESULT putText(std::uint8_t* reply, const std::wstring& text) {
  putField(vktReplyRecords(reply), 1024, text);
  return VKT_SUCCESS;
}

// A list of text records.
inline VKT_RESULT putTexts(std::uint8_t* reply, const std::vector<std::wstring>& texts) {
  auto* header = vktReplyHeader(reply);
  header->recordCount = texts.size();
  header->bytesNeeded = vktReplyBytesNeeded(texts.size(), sizeof(_VKT_STRING_RECORD));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    putField(vktReplyRecords(reply) + i * sizeof(_VKT_STRING_RECORD), 1024, texts[i]);
  }
  return VKT_SUCCESS;
}

// A file context with a base folder and, when given, a delta folder.
inline VKT_RESULT putContext(std::uint8_t* reply, const std::wstring& base, const std::wstring& delta = L"") {
  _VKT_FILE_CONTEXT c{};
  plat::copyToField(c.baseFolder, 1024, base);
  plat::copyToField(c.baseTitle, 260, L"base");
  plat::copyToField(c.deltaFolder, 1024, delta);
  plat::copyToField(c.deltaTitle, 260, delta.empty() ? L"" : L"delta");
  std::memcpy(vktReplyRecords(reply), &c, sizeof c);
  auto* header = vktReplyHeader(reply);
  header->recordCount = 1;
  header->bytesNeeded = vktReplyBytesNeeded(1, sizeof c);
  return VKT_SUCCESS;
}

}  // namespace vkt_ui_test
