// The compile-option editing of one setting declaration through the multiple
// compile option dialog, for every dialog that edits a declarator's or a
// struct's options.
#pragma once

#include <string>

#include <wx/window.h>

namespace vkt::ui {

// Offers the global project's options (and those the text uses) to the item
// named `name`. True when `text` changed. A joined text over 1,023 characters
// keeps the old text and shows "The compile options are too long!".
bool RunSettingCompileOptionEdit(wxWindow* parent, const std::wstring& name, std::wstring& text);

}  // namespace vkt::ui
