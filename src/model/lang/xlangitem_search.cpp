// CXLangItem::Search: the item's name, then every label ID and the label's
// record. Strings held as escape text are searched and reported as the text
// the user reads, so a translated word is found.
#include <algorithm>
#include <vector>

#include "libcommon/str_util.h"
#include "model/lang/lang_text.h"
#include "model/lang/xlangitem.h"
#include "model/core/xrecordlogger.h"

int CXLangItem::Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase,
                       bool wholeWord, int depth) {
  int count = CXResBase::Search(pattern, output, matchCase, wholeWord, 0);
  if (depth == 0) return count;
  XSearch::CRecordLogger logger(output, GetFullName());
  // Labels in ID order.
  std::vector<const CLabelRecord*> records(m_records.begin(), m_records.end());
  std::sort(records.begin(), records.end(), [](const CLabelRecord* a, const CLabelRecord* b) {
    return _IdLess(*a, *b);
  });
  for (const CLabelRecord* record : records) {
    const std::wstring id = record->GetID();
    if (MatchSearchText(id, pattern, matchCase, wholeWord)) {
      if (output) output->Output(GetFullName(), L"Label: " + id);
      ++count;
    }
    CXResRecord readable = record->ToPlain();
    for (Side side : {Side::Base, Side::Delta}) {
      auto it = readable.GetAttributes(side).find(std::wstring(L"string"));
      if (it == readable.GetAttributes(side).end()) continue;
      const std::wstring& value = it->second;
      if (LangText_isEmpty(value))
        readable.RemoveAttribute(side, L"string");  // no string: nothing to find
      else if (LangText_isEscaped(value))
        readable.SetAttribute(side, L"string", LangText_decode(value));
    }
    count += readable.Search(pattern, &logger, matchCase, wholeWord, depth - 1);
  }
  return count;
}
