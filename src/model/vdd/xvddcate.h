// CXVDDCate: the view-definition (VDF) category of a project. Its file,
// items and commands are those of CXSourceCate; it adds the empty customize
// files of a new customize project.
#pragma once

#include <string>

#include "model/solution/xsourcecate.h"

class CXVDDCate : public CXSourceCate {
 public:
  CXVDDCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext);
  ~CXVDDCate() override;

  CXSourceItem* _CreateItemObject(const std::wstring& fullName) override;
  bool CreateEmptyDelta(const std::wstring& file) override;
};
