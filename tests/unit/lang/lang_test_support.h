// Shared pieces of the language-item tests: a program folder with VKT.INI,
// an item under a string category path, change-list entries and a recorder
// of the messages the model posts.
#pragma once

#include <string>
#include <vector>

#include "libcommon/client_state.h"
#include "model/lang/xlangitem.h"
#include "platform/text.h"
#include "support/temp_dir.h"

namespace lang_test {

inline const std::wstring kCatePath = L"\\Solution\\system\\global\\lang";

// A temporary program folder; `ini` is written as its VKT.INI when not empty.
struct ProgramFolder {
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope{dir.path()};
  explicit ProgramFolder(const std::string& ini = {}) { SetIni(ini); }
  void SetIni(const std::string& ini) const {
    if (!ini.empty()) dir.write(L"VKT.INI", ini);
  }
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

inline std::wstring String(const CXLangItem& item, const std::wstring& id, int side = 1) {
  std::wstring value;
  if (const CLabelRecord* record = item.GetLabelRecord(id)) record->GetAttribute(side, L"string", value, false);
  return value;
}

// Records every message posted to the user interface.
using Messages = vkt_test::UiMessages;

}  // namespace lang_test
