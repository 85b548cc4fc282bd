// XSearch::CRecordLogger: passes the hits of an object's records on to the
// search output with the object's node path in front of the record's own
// path text (a record reports its ID there): "<node path> <ID>".
#pragma once

#include <string>

#include "model/core/xsearch.h"

namespace XSearch {

class CRecordLogger : public IXSearchOutput {
 public:
  // `next` is not owned and must outlive the adaptor.
  CRecordLogger(IXSearchOutput* next, const std::wstring& prefix);
  ~CRecordLogger() override;

  void Output(const std::wstring& path, const std::wstring& text) override;

 private:
  IXSearchOutput* next;
  std::wstring prefix;
};

}  // namespace XSearch
