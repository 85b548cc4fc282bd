// Shared pieces of the language-item tests: a program folder with VKT.INI,
// an item under a string category path, change-list entries and a recorder
// of the messages the model posts.
#pragma once

#include <string>
#include <vector>

#include "libcommon/client_state.h"
#include "model/lang/xlangitem.h"
#include "platform/text.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace lang_test {

inline const std::wstring kCatePath = L"\\Solution\\system\\global\\lang";

// The solution-folder fixture (vkt_test::SolutionDir) without a VKT.INI
// unless `ini` is given; `dir` is its folder.
struct ProgramFolder : vkt_test::SolutionDir {
  explicit ProgramFolder(const std::string& ini = {}) : vkt_test::SolutionDir(ini) {}
  const vkt_test::TempDir& dir = SolutionDir::dir();
};

inline std::unique_ptr<CXLangItem> MakeItem(const std::wstring& name, std::int32_t type = VKT_LANG_TYPE_COMMON,
                                            bool native = false) {
  return std::make_unique<CXLangItem>((kCatePath + L"\\" + name).c_str(), nullptr, type, native, nullptr);
}

inline _VKT_LANG_SYNCINFO Entry(std::uint32_t action, const std::wstring& id, const std::wstring& text,
                                int side = 1) {
  _VKT_LANG_SYNCINFO entry{};
  entry.action = action;
  plat::copyToField(entry.id, 256, id);
  plat::copyToField(entry.text, VKT_LANG_TEXT_UNITS, text);
  entry.labelSide[0] = static_cast<WCHAR>(side);
  return entry;
}

inline std::wstring String(const CXLangItem& item, const std::wstring& id, Side side = Side::Base) {
  std::wstring value;
  if (const CLabelRecord* record = item.GetLabelRecord(id)) record->GetAttribute(side, L"string", value, false);
  return value;
}

// The one UI-message recorder under its old name; goes once the parallel
// branches have landed (new code names vkt_test::UiMessages).
using Messages = vkt_test::UiMessages;

}  // namespace lang_test
