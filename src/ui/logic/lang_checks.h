// The string editor's whole-list checks and its fit check, without windows:
// a progress worker computes the answers here and the editor applies them
// to its lists on the UI thread.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/client_comm.h"  // IFallbackGlyphs
#include "libcommon/imagekit.h"
#include "ui/logic/lang_doc_model.h"

namespace vkt::ui {

// The fit of a text in its ID's layout: `answered` false when the renderer
// gave no rows or no valid image (nothing is marked then).
struct LangFit {
  bool answered = false;
  bool fits = false;
  int width = -1;          // the widest row drawn, in pixels
  bool systemFont = false;  // drawn with the fallback glyphs: the layout's font has no glyph sheet
  std::wstring fontType;    // the layout's font type
  VktImage image;
};
// With `fallback`, a layout whose font type has no glyph sheet (an FTG font)
// is measured with those glyphs.
LangFit LangCheckFit(const std::wstring& id, const std::wstring& text, std::uint32_t langType,
                     IFallbackGlyphs* fallback = nullptr);
// What the preview says when the string of `id` cannot be measured: its ID
// names no layout, or the layout and its font cannot be read.
std::wstring LangUnmeasuredText(const std::wstring& id);
// What the preview says under a string drawn with the system font `fontName`
// because no font of the type has glyphs the studio can draw.
std::wstring LangSystemFontNote(const std::wstring& fontName, const std::wstring& fontType);

// Reports one step ("(%d / %d) Checking %s..."); false: the user cancelled.
using LangCheckReport = std::function<bool(const std::wstring& status)>;
using LangFitFn = std::function<LangFit(const std::wstring& id, const std::wstring& text)>;

// One answer of the length check.
struct LangLengthAnswer {
  bool fits = false;
  int width = -1;
  bool systemFont = false;
};
// The length check over the rows of the shown list: each row's String text
// (cut to 256 characters and "..." when it has 256 or more) goes to `fit`;
// answered rows set the record's overLength and width. The answers by ID.
// False when the list is empty or the user cancelled (the answers so far
// stay).
bool LangCheckLength(CXLangDocModel& doc, const std::vector<LangItemRow>& rows, const LangFitFn& fit,
                     const LangCheckReport& report, std::map<std::wstring, LangLengthAnswer>& answers);
// What the length check tells when it ends: how many of `checked` strings
// are over length and how many could not be measured, and the system font
// `fontName` when some were measured with it.
std::wstring LangCheckLengthReport(std::size_t checked, const std::map<std::wstring, LangLengthAnswer>& answers,
                                   const std::wstring& fontName);

// One string the Ref ID check changes: its ID and the readable text P of its
// Ref ID; `newDeltaRow` when a customer table's row gets its delta here.
struct LangRefIdFix {
  std::wstring id;
  std::wstring text;
  bool newDeltaRow = false;
};
// The Ref ID check over the shown list's rows. `first` and `delta` are the
// String texts of the first and the delta list by ID. Each fix is also
// recorded in the document (operation 1, quiet) with the escape form of P.
bool LangCheckRefId(CXLangDocModel& doc, const std::vector<LangItemRow>& shown,
                    const std::map<std::wstring, std::wstring>& first,
                    const std::map<std::wstring, std::wstring>& delta, const LangCheckReport& report,
                    std::vector<LangRefIdFix>& fixes);

// The status text of a check step.
std::wstring LangCheckStatus(std::size_t step, std::size_t count, const std::wstring& id);

}  // namespace vkt::ui
