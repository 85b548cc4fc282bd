// The small steps every settings page repeats: the success test of a model
// answer, the modified mark after an accepted change, and the messages.
#pragma once

#include <string>

#include "client/client.h"
#include "ui/logic/prj_setting_logic.h"

namespace vkt::ui::settings {

inline bool ok(VKT_RESULT r) { return r == VKT_SUCCESS; }

// Marks the solution modified after a change the model accepted, so it is
// not lost at exit without a question.
inline bool changed(VKT_RESULT r) {
  if (!ok(r)) return false;
  Solution_setModified(1);
  return true;
}

inline void say(const SettingsPrompt& prompt, const std::wstring& text, const std::wstring& caption) {
  if (prompt) prompt(text, caption, false);
}

// A Yes/No question captioned "Warning"; true for Yes.
inline bool ask(const SettingsPrompt& prompt, const std::wstring& text) {
  return prompt && prompt(text, L"Warning", true);
}

}  // namespace vkt::ui::settings
