/*
 * Forwards each hit with the stored prefix and a space before its path; hits are dropped when next
 * is null.
 */
#include "model/core/xrecordlogger.h"

namespace XSearch {

CRecordLogger::CRecordLogger(IXSearchOutput* next, const std::wstring& prefix) : next(next), prefix(prefix) {}

CRecordLogger::~CRecordLogger() = default;

void CRecordLogger::Output(const std::wstring& path, const std::wstring& text) {
  if (next) next->Output(prefix + L" " + path, text);
}

}  // namespace XSearch
