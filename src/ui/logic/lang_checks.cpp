// The string editor's checks without windows.
#include "ui/logic/lang_checks.h"

#include <algorithm>

#include "client/client_calls_lang.h"
#include "client/client_comm.h"
#include "libcommon/wformat.h"
#include "ui/logic/stringutllib.h"

namespace vkt::ui {

// Works in three steps: fill the parameters of the text, draw it in the layout taken from the ID,
// then read the size from the rows the drawing gave.
LangFit LangCheckFit(const std::wstring& id, const std::wstring& text, std::uint32_t langType,
                     IFallbackGlyphs* fallback) {
  LangFit fit;
  std::wstring filled;
  // A text whose parameters cannot be filled is measured as it stands, so the check still gets an
  // answer.
  if (!commFormatStringParams(id, text, filled, static_cast<int>(langType))) filled = text;
  const std::wstring layout = LangLayoutOf(id);
  std::vector<int> rows, used;
  fit.fits = commDrawLayoutString(layout, filled, rows, used, fit.image, nullptr, fallback, &fit.systemFont);
  // Without this flag LangCheckLength would take a failed drawing for a measured one and mark the
  // record.
  fit.answered = !rows.empty() && fit.image.IsValid();
  if (fit.answered) fit.width = used.empty() ? 0 : *std::max_element(used.begin(), used.end());
  // Asked even when nothing was drawn; without layout queries the font type stays empty.
  if (ILayoutQueries* q = commGetLayoutQueries()) q->GetLayoutFont(std::wstring(VKT_PATH_GLOBAL_LANG), layout, fit.fontType);
  return fit;
}

std::wstring LangSystemFontNote(const std::wstring& fontName, const std::wstring& fontType) {
  return vkt::wformat(L"Drawn with the system font %s: no font of the type \"%s\" has glyphs to draw with.",
                      fontName, fontType);
}

std::wstring LangCheckLengthReport(std::size_t checked, const std::map<std::wstring, LangLengthAnswer>& answers,
                                   const std::wstring& fontName) {
  std::size_t over = 0;
  bool systemFont = false;
  for (const auto& [id, answer] : answers) {
    if (!answer.fits) ++over;
    systemFont = systemFont || answer.systemFont;
  }
  // Both counts are unsigned, so the comparison keeps the difference from wrapping. With 10
  // checked and 8 answers, 2 could not be measured.
  const std::size_t unmeasured = checked > answers.size() ? checked - answers.size() : 0;
  std::wstring text = vkt::wformat(L"%d strings checked: %d over length, %d could not be measured.",
                                   static_cast<int>(checked), static_cast<int>(over), static_cast<int>(unmeasured));
  if (systemFont) text += vkt::wformat(L"\nMeasured with the system font %s where the layout's font has no glyphs.", fontName);
  return text;
}

std::wstring LangUnmeasuredText(const std::wstring& id) {
  const std::wstring layout = LangLayoutOf(id);
  if (layout.empty()) return L"No preview: the ID " + id + L" names no layout.";
  return L"No preview: no font can measure the layout " + layout + L" of this string table.";
}

std::wstring LangCheckStatus(std::size_t step, std::size_t count, const std::wstring& id) {
  return vkt::wformat(L"(%d / %d) Checking %s...", static_cast<int>(step), static_cast<int>(count), id);
}

bool LangCheckLength(CXLangDocModel& doc, const std::vector<LangItemRow>& rows, const LangFitFn& fit,
                     const LangCheckReport& report, std::map<std::wstring, LangLengthAnswer>& answers) {
  if (rows.empty()) return false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const LangItemRow& row = rows[i];
    const LangFit answer = fit(row.id, LangCutForFit(row.cols[LANG_COL_STRING], L"..."));
    // A row without an answer keeps the mark it had and gets no entry, which is how
    // LangCheckLengthReport comes to count it as unmeasured.
    if (answer.answered) {
      doc.SetOverLength(row.id, !answer.fits, answer.width);
      answers[row.id] = {answer.fits, answer.width, answer.systemFont};
    }
    // The report runs after row i is done, so it names the row that comes next. For rows A and B
    // it says "(1 / 2) Checking B...", then "(2 / 2)" with an empty ID.
    const std::wstring next = i + 1 < rows.size() ? rows[i + 1].id : std::wstring();
    if (report && !report(LangCheckStatus(i + 1, rows.size(), next))) return false;
  }
  return true;
}

bool LangCheckRefId(CXLangDocModel& doc, const std::vector<LangItemRow>& shown,
                    const std::map<std::wstring, std::wstring>& first,
                    const std::map<std::wstring, std::wstring>& delta, const LangCheckReport& report,
                    std::vector<LangRefIdFix>& fixes) {
  if (shown.empty()) return false;
  std::map<std::wstring, const LangItemRow*> byId;
  // emplace keeps the first row of a repeated ID. The pointers lead into `shown`, which must stay
  // unchanged during the loop.
  for (const LangItemRow& row : shown) byId.emplace(row.id, &row);
  const CStringUtlLib esc;
  auto textOf = [](const std::map<std::wstring, std::wstring>& list, const std::wstring& id) {
    auto it = list.find(id);
    return it == list.end() ? std::wstring() : it->second;
  };
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const LangItemRow& row = shown[i];
    const std::wstring& refId = row.cols[LANG_COL_REFID];
    // A row with no Ref ID, or with one that is not among the shown rows, is left alone.
    auto ref = refId.empty() ? byId.end() : byId.find(refId);
    if (ref != byId.end()) {
      const std::wstring p = ref->second->cols[LANG_COL_STRING];
      std::wstring stored;
      // The document records the escape form, while the comparisons below and the fixes use the
      // readable text.
      esc.UnicodeToEscStr(p, stored, kLangChangeTextChars + 1);
      if (doc.GetEditMode() == Side::Base) {
        if (textOf(first, row.id) != p) {
          fixes.push_back({row.id, p, false});
          doc.ChangeRecord(row.id, Side::Base, LANG_OP_SET_STRING, stored, true);
        }
      } else {
        // A missing delta entry and an empty one both count as no delta text.
        const std::wstring own = textOf(delta, row.id);
        if (!own.empty()) {
          if (own != p) {
            fixes.push_back({row.id, p, false});
            // With no delta text the row shows the first list's string, so a delta is made only
            // where that differs. First "Go" and P "Go" change nothing; P "Stop" adds a fix with
            // newDeltaRow set.
            doc.ChangeRecord(row.id, Side::Delta, LANG_OP_SET_STRING, stored, true);
          }
        } else if (textOf(first, row.id) != p) {
          fixes.push_back({row.id, p, true});
          doc.ChangeRecord(row.id, Side::Delta, LANG_OP_SET_STRING, stored, true);
        }
      }
    }
    // Cancelling keeps the fixes made so far, both in `fixes` and in the document, so a caller
    // cannot take false to mean that nothing changed.
    if (report && !report(LangCheckStatus(i + 1, shown.size(), row.id))) return false;
  }
  return true;
}

}  // namespace vkt::ui
