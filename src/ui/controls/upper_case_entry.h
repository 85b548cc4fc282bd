// Fields whose text is kept in upper case as it is typed (IDs, compile
// option statements, language codes).
#pragma once

#include <wx/string.h>
#include <wx/textentry.h>

namespace vkt::ui {

// Called from the field's text event: puts the field's text in upper case
// with the caret where it was, and returns that text. ChangeValue raises no
// second text event.
inline wxString KeepUpperCase(wxTextEntry& entry) {
  const wxString value = entry.GetValue();
  const wxString upper = value.Upper();
  if (upper != value) {
    const long at = entry.GetInsertionPoint();
    entry.ChangeValue(upper);
    entry.SetInsertionPoint(at);
  }
  return upper;
}

}  // namespace vkt::ui
